// Short notation strings. The string is read left to right; a note is
// pending from its value until the next space, '+' or the end, when it
// joins the list and a fresh quarter note starts.
#include "BreNotationTexte.h"

#include "BREPOBJ.h"
#include "BreMemoire.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <string>

static const OSType kTagElements = TELO_FOURCC('s', 'r', 'p', 't');
static const OSType kTagReglages = TELO_FOURCC('s', 'r', 'p', 'r');

enum {
    kRonde = 161280,
    kNoire = 40320,
    kCarree = 322560,
    kHauteurDefaut = 60,
    kAucuneAlteration = 2,
    kCodeNolet = 1022,
    kMaxNolet = 15
};

static int32_t Valeur(int32_t n)
{
    switch (n) {
    case 0: return kCarree;
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
    case 128: return kRonde / n;
    default: return kNoire;
    }
}

static int HexChiffre(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = (char)tolower((unsigned char)c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

namespace {
struct Lecture {
    NotationTexte *n;
    EltPortee note;
    ReglageNoteTexte reglage;
    Boolean enAttente;
    Boolean lie;
};
} // namespace

static void NouvelleNote(Lecture &l)
{
    InitElement(&l.note, kHauteurDefaut, kNoire);
    l.note.orthographe = kAucuneAlteration;
    if (l.lie)
        l.note.drapeaux |= kDrapeauLie;
    memset(&l.reglage, 0, sizeof l.reglage);
    l.reglage.taille = l.n->taille;
    l.reglage.couleur = l.n->couleur;
    l.enAttente = false;
}

static Boolean FinNote(Lecture &l)
{
    if (!l.enAttente)
        return true;
    if (!TeloAppendPtrToHandle(&l.note, l.n->elements, sizeof l.note) ||
        !TeloAppendPtrToHandle(&l.reglage, l.n->reglages, sizeof l.reglage))
        return false;
    l.n->nb++;
    NouvelleNote(l);
    return true;
}

static int32_t LitNombre(const char *&p)
{
    int32_t v = 0;
    while (isdigit((unsigned char)*p) && v < 100000)
        v = v * 10 + (*p++ - '0');
    while (isdigit((unsigned char)*p))
        p++;
    return v;
}

Boolean AnalyseNotationTexte(const char *texte, float echelle, NotationTexte *out)
{
    if (!out)
        return false;
    memset(out, 0, sizeof *out);
    out->espaceW = 12;
    out->espaceG = 6;
    out->alteration = kAucuneAlteration;
    out->taille = (int16_t)(echelle * 75);
    out->elements = NewHandleMem(0, kTagElements);
    out->reglages = NewHandleMem(0, kTagReglages);
    if (!out->elements || !out->reglages) {
        LibereNotationTexte(out);
        return false;
    }
    Lecture l;
    memset(&l, 0, sizeof l);
    l.n = out;
    NouvelleNote(l);
    const char *p = texte ? texte : "";
    Boolean debutToken = true;
    while (*p) {
        const char c = *p;
        if (c == ' ' || c == '+') {
            if (!FinNote(l))
                return false;
            p++;
            debutToken = true;
            continue;
        }
        // A value starts the note: at the token's start or after the
        // marks written before it ("[8", "#4").
        if ((debutToken || !l.enAttente) && isdigit((unsigned char)c)) {
            int32_t base = Valeur(LitNombre(p));
            int32_t duree = base;
            if (*p == '.') {
                p++;
                duree += base / 2;
                if (*p == '.') {
                    p++;
                    duree += base / 4;
                }
            }
            l.note.duree = (uint32_t)duree;
            l.enAttente = true;
            debutToken = false;
            continue;
        }
        debutToken = false;
        p++;
        switch (c) {
        case ':': {
            int32_t n = LitNombre(p), m = 2;
            const Boolean deux = *p == ':';
            if (deux) {
                p++;
                m = LitNombre(p);
            }
            l.reglage.drapeauxNolet |= 2;
            if (deux)
                l.reglage.drapeauxNolet |= 1;
            l.reglage.codeNolet = kCodeNolet;
            char marque[32];
            if (n > kMaxNolet)
                snprintf(marque, sizeof marque, "/");
            else if (deux)
                snprintf(marque, sizeof marque, "%d:%d", (int)n, (int)(m % 100));
            else
                snprintf(marque, sizeof marque, "%d", (int)n);
            memcpy(l.reglage.marqueNolet, marque, sizeof l.reglage.marqueNolet - 1);
            l.reglage.marqueNolet[sizeof l.reglage.marqueNolet - 1] = 0;
            if (n > kMaxNolet)
                n = kMaxNolet;
            if (n > 0 && m > 0)
                l.note.duree = (uint32_t)((int64_t)l.note.duree * m / n);
            break;
        }
        case '#': l.note.orthographe = 1; break;
        case 'b': l.note.orthographe = 3; break;
        case 'n': l.note.orthographe = 0; break;
        case 'x': l.note.orthographe = 4; break;
        case 'd': l.note.orthographe = 5; break;
        case '/': l.reglage.drapeauxNolet |= 0x10; break;
        case '[':
            l.lie = true;
            l.note.drapeaux |= kDrapeauLie;
            break;
        case ']':
            // The note already begun keeps its beam; the next ones start
            // without.
            l.lie = false;
            if (!l.enAttente)
                l.note.drapeaux &= (uint8_t)~kDrapeauLie;
            break;
        case '_': l.reglage.souligne = 1; break;
        case 'B': out->joint = true; break;
        case 'C':
        case 'c':
            if (strlen(p) >= 6) {
                uint32_t rgb = 0;
                Boolean bon = true;
                for (int k = 0; k < 6; k++) {
                    const int h = HexChiffre(p[k]);
                    bon = bon && h >= 0;
                    rgb = rgb << 4 | (uint32_t)(h < 0 ? 0 : h);
                }
                if (bon) {
                    l.reglage.couleur = rgb;
                    out->couleur = rgb;
                }
                p += 6;
            }
            break;
        case 'G':
        case 'g':
            if (isdigit((unsigned char)*p))
                out->espaceG = (int16_t)(2 * (*p++ - '0') + 1);
            break;
        case 'W':
        case 'w':
            if (isdigit((unsigned char)*p))
                out->espaceW = (int16_t)(2 * (*p++ - '0') + 1);
            break;
        case 'H':
        case 'h':
            if (*p) {
                const char lettre = (char)tolower((unsigned char)*p++);
                l.reglage.forme = (int16_t)(lettre >= 'a' && lettre <= 'z' ? lettre - 'a' : 0);
            }
            break;
        case 'L':
        case 'l':
        case '-':
            if (isdigit((unsigned char)*p))
                l.reglage.ligne = (int16_t)(c == '-' ? -(*p++ - '0') : *p++ - '0');
            break;
        case 'R': l.note.hauteur = kHauteurSilence; break;
        case 'S':
        case 's':
            if (*p >= '0' && *p <= '3') {
                static const int16_t kTailles[] = {50, 75, 100, 150};
                l.reglage.taille = (int16_t)(echelle * kTailles[*p++ - '0']);
                out->taille = l.reglage.taille;
            }
            break;
        case 'V':
        case 'v': {
            const Boolean moins = *p == '-';
            while (*p == '-' || *p == '+')
                p++;
            const int32_t v = LitNombre(p);
            out->decalageV = moins ? -v : v;
            break;
        }
        default: break;
        }
        out->alteration = l.note.orthographe;
    }
    if (!FinNote(l))
        return false;
    return true;
}

void LibereNotationTexte(NotationTexte *n)
{
    if (!n)
        return;
    DisposeHandleMem(n->elements);
    DisposeHandleMem(n->reglages);
    n->elements = n->reglages = nullptr;
    n->nb = 0;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

enum {
    kGlypheBecarre = 110,
    kGlypheDiese = 35,
    kGlypheBemol = 98,
    kGlypheDoubleDiese = 220,
    kGlypheDoubleBemol = 186,
    kGlyphePoint = 46
};

// The plain values from the shortest, with the glyphs of their notes and
// rests in the music font.
struct GlypheValeur {
    int32_t ticks;
    uint8_t note, silence;
};
const GlypheValeur kGlyphesValeurs[] = {
    {2520, 198, 244},  {5040, 114, 168},   {10080, 120, 197},  {20160, 101, 228},
    {40320, 113, 206}, {80640, 104, 238}, {161280, 119, 183}, {322560, 87, 208},
};

uint8_t GlypheAlteration(int16_t alteration)
{
    switch (alteration) {
    case 0: return kGlypheBecarre;
    case 1: return kGlypheDiese;
    case 3: return kGlypheBemol;
    case 4: return kGlypheDoubleDiese;
    case 5: return kGlypheDoubleBemol;
    default: return 0;
    }
}

// The written value of a note and its dots: the duration with the tuplet
// taken back out (n over m, m = 2 alone), then the plain value it is, or
// that value and a half, or and three quarters; a duration none of these
// fits takes the nearest value above it.
const GlypheValeur &ValeurEcrite(const EltPortee &e, const ReglageNoteTexte &r, int16_t *points)
{
    int64_t duree = e.duree;
    if ((r.drapeauxNolet & 2) && r.marqueNolet[0] != '/') {
        int n = 0, m = 0;
        if (sscanf(r.marqueNolet, "%d:%d", &n, &m) < 2)
            m = 2;
        if (n > 0 && m > 0)
            duree = duree * n / m;
    }
    *points = 0;
    for (const GlypheValeur &v : kGlyphesValeurs) {
        if (duree == v.ticks)
            return v;
        if (duree * 2 == (int64_t)v.ticks * 3) {
            *points = 1;
            return v;
        }
        if (duree * 4 == (int64_t)v.ticks * 7) {
            *points = 2;
            return v;
        }
    }
    for (const GlypheValeur &v : kGlyphesValeurs)
        if (duree <= v.ticks)
            return v;
    return kGlyphesValeurs[sizeof kGlyphesValeurs / sizeof kGlyphesValeurs[0] - 1];
}

void Couleur(uint32_t rgb)
{
    RGBColor c;
    c.red = (uint16_t)(((rgb >> 16) & 0xFF) * 0x101);
    c.green = (uint16_t)(((rgb >> 8) & 0xFF) * 0x101);
    c.blue = (uint16_t)((rgb & 0xFF) * 0x101);
    RGBForeColor(&c);
}

// One music-font glyph at the pen at a size; the pen advances.
void Glyphe(uint8_t code, int16_t taille)
{
    const int16_t avant = SetTaillePoliceMusique(taille);
    DessineSymboleMusique(code);
    SetTaillePoliceMusique(avant);
}

int16_t TaillePoints(int32_t taille) { return (int16_t)std::max<int32_t>(1, taille * 72 / 100); }

} // namespace

int32_t DessineElementsTexte(const EltPortee *elements, const ReglageNoteTexte *reglages, int32_t n, int16_t espaceW,
                             int16_t espaceG, Boolean joint, float echelle)
{
    if (!elements || !reglages || n <= 0)
        return 0;
    (void)joint;
    RGBColor avantCouleur;
    GetForeColor(&avantCouleur);
    Point depart;
    GetPen(&depart);
    const int32_t largeurMin = (int32_t)(espaceW * echelle + 0.5f);
    const int32_t ecart = (int32_t)(espaceG * echelle + 0.5f);
    int32_t x = depart.h;
    for (int32_t i = 0; i < n; i++) {
        const EltPortee &e = elements[i];
        const ReglageNoteTexte &r = reglages[i];
        const int16_t taille = TaillePoints(r.taille > 0 ? r.taille : (int32_t)(echelle * 75));
        // A line offset moves the note up by half a space of its size.
        const int16_t y = (int16_t)(depart.v - r.ligne * taille / 16);
        Couleur(r.couleur);
        _MoveTo((int16_t)x, y);
        const uint8_t alteration = e.hauteur >= 0 ? GlypheAlteration((int16_t)(e.orthographe & 7)) : 0;
        if (alteration)
            Glyphe(alteration, taille);
        int16_t points = 0;
        const GlypheValeur &v = ValeurEcrite(e, r, &points);
        Point tete;
        GetPen(&tete);
        Glyphe(e.hauteur < 0 ? v.silence : v.note, taille);
        for (int16_t k = 0; k < points; k++) {
            Move((int16_t)std::max(1, taille / 24), 0);
            Glyphe(kGlyphePoint, taille);
        }
        Point fin;
        GetPen(&fin);
        if (r.marqueNolet[0]) {
            // The tuplet's mark, small, above the note.
            TextFont(0);
            TextFace(0);
            TextSize((float)std::max(6, taille / 4));
            _MoveTo(tete.h, (int16_t)(y - taille * 2 / 5));
            _DrawText(r.marqueNolet, 0, (int16_t)strlen(r.marqueNolet));
        }
        if (r.souligne) {
            PenSize(1, 1);
            _MoveTo(tete.h, (int16_t)(y + std::max(2, taille / 16)));
            _LineTo(fin.h, (int16_t)(y + std::max(2, taille / 16)));
        }
        x = std::max<int32_t>(fin.h, x + largeurMin);
        if (i + 1 < n)
            x += ecart;
    }
    _MoveTo((int16_t)x, depart.v);
    RGBForeColor(&avantCouleur);
    return x - depart.h;
}

void DessineAlterationTexte(int16_t alteration, float points, uint32_t couleur)
{
    const uint8_t glyphe = GlypheAlteration(alteration);
    if (!glyphe)
        return;
    RGBColor avant;
    GetForeColor(&avant);
    Couleur(couleur);
    if (alteration == 5)
        Move(-1, 0);
    Glyphe(glyphe, (int16_t)std::max(1.0f, points));
    RGBForeColor(&avant);
}

int32_t DessineNotationTexte(const char *texte, float echelle)
{
    NotationTexte n;
    if (!AnalyseNotationTexte(texte, echelle, &n))
        return 0;
    int32_t largeur = 0;
    if (n.nb > 0) {
        // The shift moves the notes up or down; the text goes on level
        // with where it was.
        const int16_t decalage = (int16_t)EchelleResolution(n.decalageV);
        Move(0, decalage);
        largeur = DessineElementsTexte((const EltPortee *)*n.elements, (const ReglageNoteTexte *)*n.reglages, n.nb,
                                       n.espaceW, n.espaceG, n.joint, echelle);
        Move(0, (int16_t)-decalage);
        largeur += std::abs(n.decalageV);
        if (largeur < 0)
            largeur = 0;
    } else if (n.alteration != kAucuneAlteration) {
        DessineAlterationTexte(n.alteration, (float)n.taille * 72.0f / 100.0f, n.couleur);
    }
    LibereNotationTexte(&n);
    return largeur;
}

int16_t DessineChampNotation(const char *champ, float echelle)
{
    if (!champ)
        return 0;
    // "$(" + the string + ")".
    std::string corps(champ);
    if (corps.compare(0, 2, "$(") == 0)
        corps.erase(0, 2);
    if (!corps.empty() && corps.back() == ')')
        corps.pop_back();
    GrafPtr port = qd.thePort;
    const int16_t police = port ? (int16_t)port->txFont : (int16_t)0;
    const float taille = port ? port->txSize : 0;
    const int16_t face = port ? (int16_t)port->txFace : (int16_t)0;
    Point avant;
    GetPen(&avant);
    const int32_t largeur = DessineNotationTexte(corps.c_str(), echelle);
    Point apres;
    GetPen(&apres);
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    if (largeur <= 0 && apres.h == avant.h)
        return 0;
    // The line takes the height of a note at the default size.
    return (int16_t)TaillePoints((int32_t)(echelle * 75));
}
