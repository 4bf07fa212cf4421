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
#include "RythmesTexte.h"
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

// Turns a short text into a list of notes and draws it at the pen. AnalyseNotationTexte fills two
// parallel handles, the elements and their per-note settings, plus values that hold for the whole
// string; Lecture carries the note being built. DessineNotationTexte then copies the settings into
// the elements, calls the rhythm drawer and frees both handles. A string with an accidental but no
// note value draws that accidental alone. DessineChampNotation wraps this for a text field and
// puts the port's font, size and face back.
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

// Only 0 and the powers of two up to 128 are note values: 8 gives 20160 and 0 a breve, while
// something like 3 falls back to a quarter note.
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
// The reader's state: enAttente turns true once the current note has a value, and lie stays on
// from '[' to ']' across notes.
struct Lecture {
    NotationTexte *n;
    EltPortee note;
    ReglageNoteTexte reglage;
    Boolean enAttente;
    Boolean lie;
};
} // namespace

// Beam state, size and colour carry over from the notes before; head shape, line offset, tie and
// tuplet start afresh for each note.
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
    // Without a value there is nothing to add, and the marks read so far stay on the note: in "#
    // 4" the sharp still reaches the quarter note.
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
    // Digits stop counting once the value reaches 100000, which keeps it at 999999 or less; the
    // rest are skipped so they are not read as another value. No digit at all gives 0.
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
            // Dots add to the undotted value: a quarter note of 40320 becomes 60480 with one dot
            // and 70560 with two.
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
            // One number means that many in the time of 2: "8:3" gives 20160 * 2 / 3 = 13440. A
            // second number replaces the 2, so "4:5:4" gives 40320 * 4 / 5 = 32256.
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
            l.reglage.nNolet = (int16_t)std::min<int32_t>(n, kMaxNolet);
            l.reglage.mNolet = (int16_t)std::min<int32_t>(m, kMaxNolet);
            char marque[32];
            // The printed mark is made before n is limited, so a count above 15 shows as "/"
            // rather than as 15.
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
            // A zero on either side leaves the duration unchanged and avoids dividing by zero. The
            // product is taken in 64 bits because a large m would overflow 32.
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
            // The current note was set up before the bracket was read, so it needs the flag
            // directly as well as through lie.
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
            // All six characters are consumed even when one is not a hex digit, in which case the
            // colour stays as it was. With fewer than six left, none is consumed and they are read
            // as ordinary marks.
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
                    // Kept on the whole string too, so the notes that follow start with this
                    // colour.
                    out->couleur = rgb;
                }
                p += 6;
            }
            break;
        case 'G':
        case 'g':
            // The digit maps to an odd number, 0 to 1 and 3 to 7; without a digit the earlier
            // value stands. W works the same way.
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
                // The letter's rank is the shape, a giving 0 and c giving 2; another character is
                // consumed and gives 0.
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
            // The digit picks 50, 75, 100 or 150, times the scale, for this note and the following
            // ones.
            if (*p >= '0' && *p <= '3') {
                static const int16_t kTailles[] = {50, 75, 100, 150};
                l.reglage.taille = (int16_t)(echelle * kTailles[*p++ - '0']);
                out->taille = l.reglage.taille;
            }
            break;
        case 'V':
        case 'v': {
            // Only the first character decides the sign, so "V-12" gives -12. The shift belongs to
            // the whole string, and the last one read wins.
            const Boolean moins = *p == '-';
            while (*p == '-' || *p == '+')
                p++;
            const int32_t v = LitNombre(p);
            out->decalageV = moins ? -v : v;
            break;
        }
        default: break;
        }
        // Remembers the accidental even if no value follows, which is what lets a lone "#" be
        // drawn.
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
    kBitCoupeBarre = 0x10, // the tuplet flag byte's bit that breaks the beam after the note
    kLienSuivant = 1       // any tie link but none: the drawer ties the note to the next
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

RGBColor RGBDe(uint32_t rgb)
{
    RGBColor c;
    // Multiplying by 0x101 repeats the byte in both halves, so 0xFF becomes 0xFFFF and 0x80
    // becomes 0x8080.
    c.red = (uint16_t)(((rgb >> 16) & 0xFF) * 0x101);
    c.green = (uint16_t)(((rgb >> 8) & 0xFF) * 0x101);
    c.blue = (uint16_t)((rgb & 0xFF) * 0x101);
    return c;
}

// One music-font glyph at the pen at a size; the pen advances.
void Glyphe(uint8_t code, int16_t taille)
{
    const int16_t avant = SetTaillePoliceMusique(taille);
    DessineSymboleMusique(code);
    SetTaillePoliceMusique(avant);
}

// A size of 75 gives 54 points; the result is at least 1.
int16_t TaillePoints(int32_t taille) { return (int16_t)std::max<int32_t>(1, taille * 72 / 100); }

// The string's settings written where the element list's drawer reads
// them: head shape, size, colour index, spacing, tie, the tuplet ratio and
// its flags.
void PrepareElementsTexte(EltPortee *e, const ReglageNoteTexte *r, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        e[i].styleTete = (uint8_t)std::max<int16_t>(0, r[i].forme);
        e[i].octet5 = (uint8_t)std::min<int32_t>(255, std::max<int32_t>(1, r[i].taille));
        // A colour of 0 leaves the element's own index alone, and so does black written out as
        // C000000.
        if (r[i].couleur) {
            const RGBColor c = RGBDe(r[i].couleur);
            e[i].octets1[1] = (uint8_t)std::max<int16_t>(1, CvtRGBEnIndexProche(&c));
        }
        // The line offset is the room the drawer leaves after the note
        // (negative draws the next one closer); an underscored note is
        // tied to the next one.
        e[i].decalageAccord = (uint8_t)(int8_t)r[i].ligne;
        if (r[i].souligne)
            e[i].attributs = kLienSuivant;
        e[i].nolet[1] = (uint8_t)(e[i].nolet[1] | (r[i].drapeauxNolet & (3 | kBitCoupeBarre)));
        // The ratio shares one byte, m in the high four bits and n in the low four: 3 in the time
        // of 2 is 0x23. This is why both are limited to 15 when read.
        if ((r[i].drapeauxNolet & 2) && r[i].nNolet > 0 && r[i].mNolet > 0)
            e[i].nolet[0] = (uint8_t)(r[i].mNolet << 4 | r[i].nNolet);
    }
}

} // namespace

void DessineAlterationTexte(int16_t alteration, float points, uint32_t couleur)
{
    const uint8_t glyphe = GlypheAlteration(alteration);
    // An accidental without a glyph returns before the pen or the colour is touched.
    if (!glyphe)
        return;
    RGBColor avant;
    GetForeColor(&avant);
    const RGBColor c = RGBDe(couleur);
    RGBForeColor(&c);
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
        Point avant;
        GetPen(&avant);
        RGBColor couleur;
        GetForeColor(&couleur);
        // The element block stays locked while a plain pointer into it is used across the drawing
        // calls.
        HLock(n.elements);
        EltPortee *elements = (EltPortee *)*n.elements;
        PrepareElementsTexte(elements, (const ReglageNoteTexte *)*n.reglages, n.nb);
        _MoveTo(avant.h, (int16_t)(avant.v + decalage));
        // W and G are the beams' thickness and gap; B draws flags as
        // strokes.
        DessineRythmeTexte(elements, n.nb, n.espaceW, n.espaceG, n.joint);
        HUnlock(n.elements);
        Point apres;
        GetPen(&apres);
        _MoveTo(apres.h, avant.v);
        RGBForeColor(&couleur);
        largeur = apres.h - avant.h + std::abs(n.decalageV);
        if (largeur < 0)
            largeur = 0;
    } else if (n.alteration != kAucuneAlteration) {
        // The width stays 0 here, so a caller can tell that something was drawn only from the
        // pen's movement.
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
    // "$(8 8)" becomes "8 8"; either delimiter may be missing, and only one closing parenthesis is
    // removed.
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
    // Both tests are needed, because a lone accidental reports no width yet moves the pen.
    if (largeur <= 0 && apres.h == avant.h)
        return 0;
    // The line takes the height of a note at the default size.
    return (int16_t)TaillePoints((int32_t)(echelle * 75));
}
