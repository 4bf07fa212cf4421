// Drawing of jump and repeat marks: bar lines by kind, the "$" markup of
// their texts, their rectangles, volta brackets and the stacking of texts.
// Lengths of the graphic setup are quarter units (1/288 inch); offsets of
// a mark are at the staff size. Main thread only.
#include "BreDessinRenvois.h"

#include "BreChantLecture.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BarresMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreLiaisonCoule.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreTablature.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "GroupesPortees.h"
#include "Events.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "CouleursPortee.h"
#include "PorteeTablature.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SPOSITIO.h"
#include "ServicesLecture.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : uint8_t { kCodeSegno = 37, kCodeCoda = 222, kCodeChiffre0 = 0x30, kCodePoint = 0x2E };
enum { kEpaisse = 0, kFine = 1, kEcartDouble = 2, kTiret = 4, kEcartTiret = 5 };
// The stem-down flag of an element.
enum : uint8_t { kHampeBasVolta = 0x04 };
// The baseline of mark texts above a tablature's top line, points.
const int16_t kBaseTexteTablature = 8;
// Room between a mark text's baseline and the highest line of a staff that
// draws its own choice of lines, points.
const int16_t kEcartTexteLignes = 4;
const RGBColor kNoir = {0, 0, 0};
const RGBColor kGrisInvisible = {0xC000, 0xC000, 0xC000};
// Room kept for a "$" size factor's digits.
const size_t kLongueurFacteur = 255;

int16_t Reglage(int k) { return ReglagesGraphiquesCourants.ReglagesMesures[k]; }
// A quarter-unit length in pixels of the current resolution.
float Quart(float v) { return v * (float)GetResolution() / 288.0f; }
float Unites(float v) { return EchelleResolutionFloat(v); }

int16_t TaillePortee(PartitionHdl partition, PorteeHdl portee)
{
    if (portee && (*portee)->taillePortee)
        return (int16_t)(*portee)->taillePortee;
    return GetTaillePorteePartition(partition);
}

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// The tablature record of a tablature staff (kind 7), or null.
TablaturePorteeHdl TablatureDe(PorteeHdl portee)
{
    return portee && (*portee)->type == kPorteeTablature ? GetTablaturePortee(portee) : nullptr;
}

// A tablature staff that shows the tablature alone: its marks stand on the
// tablature's lines. One that shows notation too writes no mark texts.
Boolean TablatureSeule(PorteeHdl portee)
{
    TablaturePorteeHdl t = TablatureDe(portee);
    return t && !((*t)->options & kTabOptionNotation);
}
Boolean TablatureAvecNotation(PorteeHdl portee)
{
    TablaturePorteeHdl t = TablatureDe(portee);
    return t && ((*t)->options & kTabOptionNotation);
}

// The window y of the top of a tablature's lines.
int32_t HautTablature(PorteeHdl portee)
{
    TablaturePorteeHdl t = TablatureDe(portee);
    return t ? (*portee)->bornes.top + (int32_t)(*t)->espacementResolution : 0;
}

// The highest and lowest line positions (line spaces above the bottom
// line) that a staff draws; a staff that draws none spans its usual five.
void LignesExtremes(PorteeHdl portee, int16_t *haute, int16_t *basse)
{
    *haute = 4;
    *basse = 0;
    Boolean une = false;
    for (int16_t position = -5; position <= 10; position++) {
        if (!(*portee)->lignes[position + 5])
            continue;
        if (!une || position > *haute)
            *haute = position;
        if (!une || position < *basse)
            *basse = position;
        une = true;
    }
}

// The line spacing of a staff in pixels of the current resolution (a
// twelfth of the music font's size without a staff).
float Interligne(PartitionHdl partition, PorteeHdl portee)
{
    if (portee && (*portee)->interligneFenetre > 0)
        return (*portee)->interligneFenetre;
    return Unites((float)TaillePortee(partition, portee) / 12.0f);
}

// The pass numbers of the pass list, in order.
int16_t PassagesListes(const Renvoi *r, int16_t *passages)
{
    int16_t n = 0;
    for (int16_t k = 0; k < kNbDrapeauxRenvoi; k++)
        if (r->passages[k])
            passages[n++] = (int16_t)(k + 1);
    return n;
}

// The text's state while it is walked: the run of plain text, the pen
// advance, the sizes the music-font signs are drawn at.
struct Marquage {
    const Renvoi *renvoi;
    const StyleTexte *style;
    Boolean dessine;
    Boolean lignesVolta;
    int16_t tailleBase;
    float taille;          // current symbol size
    float largeur = 0;
    float hauteur = 0;     // the tallest part: text ascent or a quarter of a sign's
    int16_t passage = 0;   // pass number for "$T"
    std::string run;
};

void AppliqueStyle(const Marquage &m)
{
    TextStyleResolution(m.style, m.style->taille ? m.style->taille : 12);
}

void VideRun(Marquage &m)
{
    if (m.run.empty())
        return;
    AppliqueStyle(m);
    if (m.dessine)
        TeloUTFDrawText(m.run.c_str(), 0, (int32_t)m.run.size());
    m.largeur += TeloUTFTextWidth(m.run.c_str(), 0, (int32_t)m.run.size());
    m.run.clear();
}

void ChoisitMusique(const Marquage &m) { FixePoliceMusique((int16_t)lroundf(m.taille)); }

// The music font's drawing size follows the text's current symbol size
// while a sign is drawn (signs are drawn at the size the staves last chose
// otherwise), so that it is drawn as it was measured.
struct TailleSignes {
    int16_t avant;
    explicit TailleSignes(const Marquage &m)
        : avant(SetTaillePoliceMusique((int16_t)EchelleResolution((int16_t)lroundf(m.taille))))
    {
    }
    ~TailleSignes() { SetTaillePoliceMusique(avant); }
};

void NoteHauteurSigne(Marquage &m)
{
    ChoisitMusique(m);
    TeloFontInfo info;
    GetFontInfo(&info);
    m.hauteur = std::max(m.hauteur, info.ascent / 4.0f);
}

void Signe(Marquage &m, uint8_t code)
{
    NoteHauteurSigne(m);
    ChoisitMusique(m);
    if (m.dessine) {
        TailleSignes taille(m);
        DessineSymboleMusique(code);
    }
    m.largeur += (float)LargeurSymboleMusique(code);
}

void ListePassagesMusique(Marquage &m)
{
    int16_t passages[kNbDrapeauxRenvoi];
    const int16_t n = PassagesListes(m.renvoi, passages);
    std::string codes;
    for (int16_t i = 0; i < n; i++) {
        char nombre[8];
        snprintf(nombre, sizeof nombre, "%d", passages[i]);
        for (const char *c = nombre; *c; c++)
            codes += (char)(kCodeChiffre0 + (*c - '0'));
        codes += (char)kCodePoint;
    }
    if (codes.empty())
        return;
    ChoisitMusique(m);
    if (m.dessine) {
        const float monte = Unites(m.taille / 14.0f);
        FMove(0, -monte);
        TailleSignes taille(m);
        DessineChaineMusique(codes.c_str());
        FMove(0, monte);
    }
    m.largeur += (float)LargeurChaineMusique(codes.c_str());
}

// An opening (sens 1) or closing (sens -1) hook of a volta bracket.
void Crochet(Marquage &m, float depart, float avance, float sens)
{
    const Boolean remplace = m.lignesVolta && ReglagesGraphiquesCourants.JoindreParties;
    if (m.dessine && !remplace) {
        FPoint pen;
        FGetPen(&pen);
        const float x = pen.x + Unites(depart), y = pen.y + Unites(m.taille / 30.0f);
        const float cote = Unites(m.taille / 4.0f);
        FPenSizeResolution(288, m.taille / 9.0f, m.taille / 9.0f);
        FMoveTo(x, y);
        FLineTo(x, y - cote);
        FLineTo(x + sens * cote, y - cote);
        FPenSize(1, 1);
        FMoveTo(pen.x, pen.y);
    }
    if (m.dessine)
        FMove(Unites(avance), 0);
    m.largeur += Unites(avance);
}

} // namespace

int32_t DessineTexteRenvoi(PartitionHdl partition, PorteeHdl portee, const Renvoi *renvoi, int16_t taille,
                           Boolean dessine, Boolean lignesVolta)
{
    if (!renvoi)
        return 0;
    char texte[kTailleTexteRenvoi + 1];
    memcpy(texte, renvoi->texte, kTailleTexteRenvoi);
    texte[kTailleTexteRenvoi] = 0;
    if (!texte[0])
        return 0;
    const int16_t resolution = GetResolution();
    if (partition)
        SetResolutionPartition(partition);
    (void)portee;
    // The saved text state holds a picture's recording off until it is
    // given back: a text drawn into a printed or exported page keeps the
    // port's state by hand instead.
    A_TextState etat;
    if (!dessine)
        A_GetTextState(&etat);
    GrafPort *port = qd.thePort;
    const int16_t police = port ? (int16_t)port->txFont : 0, face = port ? (int16_t)port->txFace : 0,
                  mode = port ? (int16_t)port->txMode : 0;
    const float tailleTexte = port ? (float)port->txSize : 0.0f;
    RGBColor couleur;
    GetForeColor(&couleur);

    Marquage m;
    m.renvoi = renvoi;
    m.style = &renvoi->style;
    m.dessine = dessine;
    m.lignesVolta = lignesVolta;
    m.tailleBase = taille;
    m.taille = taille;
    AppliqueStyle(m);
    {
        TeloFontInfo info;
        GetFontInfo(&info);
        m.hauteur = info.ascent;
    }
    const size_t n = strlen(texte);
    for (size_t i = 0; i < n; i++) {
        const char c = texte[i];
        if (c != '$') {
            m.run += c;
            continue;
        }
        if (i + 1 >= n)
            break; // a "$" that ends the text is dropped
        const char suivant = texte[++i];
        if (suivant >= '0' && suivant <= '9') {
            size_t fin = i;
            while (fin < n && fin - i < kLongueurFacteur && ((texte[fin] >= '0' && texte[fin] <= '9') || texte[fin] == '.'))
                fin++;
            const std::string nombre(texte + i, fin - i);
            VideRun(m);
            m.taille = (float)m.tailleBase * (float)strtod(nombre.c_str(), nullptr);
            i = fin - 1;
            continue;
        }
        const char k = (char)(suivant & ~0x20);
        if (k == ('$' & ~0x20)) {
            m.run += '$';
        } else if (k == 'N') {
            m.run += std::to_string(renvoi->cible + 1);
        } else if (k == 'P') {
            if (renvoi->condition == 1 || renvoi->condition == 2) {
                m.passage = (int16_t)(renvoi->nombre + 1);
                m.run += std::to_string(m.passage);
            } else {
                m.passage = 0;
                if (renvoi->condition == 3) {
                    int16_t passages[kNbDrapeauxRenvoi];
                    const int16_t nb = PassagesListes(renvoi, passages);
                    for (int16_t j = 0; j < nb; j++)
                        m.run += (j ? ", " : "") + std::to_string(passages[j]);
                }
            }
        } else if (k == 'T') {
            char suffixe[16];
            SuffixeOrdinalFois(m.passage, suffixe);
            m.run += suffixe;
        } else if (k == ('#' & ~0x20)) {
            VideRun(m);
            ListePassagesMusique(m);
        } else if (k == 'C' || k == 'S') {
            VideRun(m);
            Signe(m, k == 'C' ? kCodeCoda : kCodeSegno);
        } else if (k == '[') {
            VideRun(m);
            NoteHauteurSigne(m);
            Crochet(m, 2, 7.0f * m.taille / 72.0f, 1);
        } else if (k == ']') {
            VideRun(m);
            Crochet(m, 10, 12, -1);
        }
        // any other escape drops both characters
    }
    VideRun(m);
    if (!dessine) {
        A_SetTextState(&etat);
    } else if (port) {
        TextFont(police);
        TextSize(tailleTexte);
        TextFace(face);
        TextMode(mode);
    }
    RGBForeColor(&couleur);
    SetResolution(resolution);
    const int32_t largeur = (int32_t)lroundf(m.largeur);
    // The height is handed to the rectangles through the scratch below.
    return largeur;
}

// The height of a mark's text at the current resolution: its font's
// ascent, or a quarter of the music font's at the sizes its signs use.
static float HauteurTexteRenvoi(const Renvoi *renvoi, int16_t taille)
{
    TextStyleResolution(&renvoi->style, renvoi->style.taille ? renvoi->style.taille : 12);
    TeloFontInfo info;
    GetFontInfo(&info);
    float h = info.ascent;
    float symbole = taille;
    const char *t = renvoi->texte;
    const size_t n = strnlen(t, kTailleTexteRenvoi);
    for (size_t i = 0; i + 1 < n; i++) {
        if (t[i] != '$')
            continue;
        const char s = t[++i];
        if (s >= '0' && s <= '9') {
            size_t fin = i;
            while (fin < n && ((t[fin] >= '0' && t[fin] <= '9') || t[fin] == '.'))
                fin++;
            symbole = (float)taille * (float)strtod(std::string(t + i, fin - i).c_str(), nullptr);
            i = fin - 1;
            continue;
        }
        const char k = (char)(s & ~0x20);
        if (k == 'C' || k == 'S' || k == '[') {
            FixePoliceMusique((int16_t)lroundf(symbole));
            GetFontInfo(&info);
            h = std::max(h, info.ascent / 4.0f);
        }
    }
    return h;
}

// Bar b of the notated bar table, null when the table does not hold it.
static const EltMesure *MesureNotee(PartitionHdl partition, int32_t b)
{
    if (!partition || b < 0 || !(*partition)->tablesMesures[0])
        return nullptr;
    Handle h = (*partition)->tablesMesures[0];
    const int32_t n = std::min<int32_t>((*partition)->nbTablesMesures, GetTailleHandle(h) / (Size)sizeof(EltMesure));
    return b < n ? &((const EltMesure *)*h)[b] : nullptr;
}

// The bar whose x a mark's rectangles are measured from: its own, or the
// next one for a mark that ends its bar.
static int32_t BarreDe(const Renvoi *r) { return r->mesure + (r->position == kRenvoiFinMesure ? 1 : 0); }

// A mark's anchor on the notated bars, or -1 without them.
static int32_t AncreNotee(PartitionHdl partition, const Renvoi *r)
{
    const EltMesure *m = MesureNotee(partition, r->mesure), *b = MesureNotee(partition, BarreDe(r));
    if (!m || !b)
        return -1;
    switch (r->position) {
    case 1: return m->x + m->largeurEntete; // the first note less the space before it
    case 2: return m->x + m->debutNotes;
    default: return b->x;
    }
}

// The x, along the bars of the view shown, where a mark's text starts
// (before a right alignment): its horizontal offset is taken on the
// notated bars and carried over to the view's bars bar by bar, so that in
// a page, whose bars stretch their notes and not their headers, the text
// keeps its place against the notes. ancreVue is the mark's anchor in the
// view, used when the notated bars do not hold the mark.
static int32_t XTexteVue(PartitionHdl partition, const Renvoi *r, int32_t ancreVue)
{
    const int32_t decalage = EchelleResolution(r->decalageH);
    const int32_t ancre = AncreNotee(partition, r);
    if (ancre < 0)
        return ancreVue + decalage;
    return PositionXVersPositionVue(partition, ancre + decalage);
}

// The horizontal offset that puts a mark's text start at view x `x`.
static int16_t DecalageTexteVue(PartitionHdl partition, const Renvoi *r, int32_t ancreVue, int32_t x)
{
    const int32_t ancre = AncreNotee(partition, r);
    if (ancre < 0)
        return (int16_t)EchelleResolutionInverse(x - ancreVue);
    return (int16_t)EchelleResolutionInverse(PositionVueVersPositionX(partition, x) - ancre);
}

static const IndexRenvoisMesures *IndexDe(PartitionHdl partition);

// The bars a volta's bracket spans: from its start mark's bar to its end
// mark's; a mark without its partner spans its own bar.
static void MesuresVolta(PartitionHdl partition, const Renvoi *r, int32_t *debut, int32_t *fin)
{
    *debut = *fin = r->mesure;
    // Marks in the order of their bars: the start's first end mark on a
    // later bar, the end's last start mark on its bar or before.
    const IndexRenvoisMesures *index = IndexDe(partition);
    if (index && index->voltasRangees) {
        if (r->genre == kRenvoiDebutVolta) {
            const auto &b = index->barresFinsVoltas;
            const auto apres = std::upper_bound(b.begin(), b.end(), (int32_t)r->mesure);
            if (apres != b.end())
                *fin = *apres;
        } else if (r->genre == kRenvoiFinVolta) {
            const auto &b = index->barresDebutsVoltas;
            const auto apres = std::upper_bound(b.begin(), b.end(), (int32_t)r->mesure);
            if (apres != b.begin())
                *debut = *(apres - 1);
        }
        return;
    }
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi *v = GetRenvoi(partition, i);
        if (r->genre == kRenvoiDebutVolta && v->genre == kRenvoiFinVolta && v->mesure >= r->mesure &&
            (*fin == r->mesure || v->mesure < *fin))
            *fin = v->mesure;
        if (r->genre == kRenvoiFinVolta && v->genre == kRenvoiDebutVolta && v->mesure <= r->mesure &&
            (*debut == r->mesure || v->mesure > *debut))
            *debut = v->mesure;
    }
}

// The highest ink of the notes under a volta on a staff and the voices
// linked to it (heads, and the stems that go up), window y; false without
// notes. The staves must stand in their places of the view being drawn.
static Boolean HautNotesVolta(PartitionHdl partition, PorteeHdl portee, const Renvoi *r, int32_t *haut)
{
    int32_t b0, b1;
    MesuresVolta(partition, r, &b0, &b1);
    if (b0 < 0 || b1 >= (*partition)->nbMesures)
        return false;
    const uint32_t t0 = GetDebutMesure(partition, b0), t1 = GetDebutMesure(partition, b1 + 1);
    const float demi = (*portee)->interligneFenetre / 2.0f;
    Boolean trouve = false;
    // Every voice of the staff's linked group draws the bracket: each finds
    // the same height from the group's head on.
    int16_t tete = (*portee)->index;
    while (tete > 0 && tete < (*partition)->nbPortees && (*(*partition)->portees[tete - 1])->lienGroupe)
        tete--;
    for (int16_t s = tete; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (s > tete && !(*(*partition)->portees[s - 1])->lienGroupe)
            break;
        if (!p || !(*p)->elements || (*p)->type == kPorteeTablature || (*p)->type == kPorteeGraphique)
            continue;
        const int32_t n = (*p)->nbElements;
        for (int32_t i = std::max<int32_t>(0, GetPremierElementAuTemps(p, t0)); i < n; i++) {
            const uint32_t t = GetTempsElement(p, i);
            if (t >= t1)
                break;
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (t < t0 || e.hauteur < 0)
                continue;
            int32_t y = 0;
            if (!PositionAncrageLiaison(p, i, 1, 0, 0, 0, 1, nullptr, &y))
                continue;
            int32_t h = (int32_t)lroundf((float)y - demi);
            if (!(e.drapeaux & kHampeBasVolta) && e.duree < kTicksRonde)
                h = std::min(h, AjusteAncrageHampe(p, i, 0, 1, y));
            *haut = trouve ? std::min(*haut, h) : h;
            trouve = true;
        }
    }
    return trouve;
}

static void CalculeRectsResolution(Boolean aligneDroite, Boolean carte, PartitionHdl partition, PorteeHdl portee,
                                   const Renvoi *r, LongRect *ligne, LongRect *texte)
{
    const int16_t taille = TaillePortee(partition, portee);
    int32_t ancre = 0;
    if (partition && r->position == 1)
        ancre = GetDebutNotesMesure(partition, r->mesure) - GetEspaceEnteteNotes(partition, r->mesure);
    else if (partition && r->position == 2)
        ancre = GetDebutNotesMesure(partition, r->mesure);

    const int32_t largeurLigne = LargeurBarreGenre(1, partition, (uint32_t)r->styleBarre);
    ligne->left = ancre;
    ligne->right = ancre + largeurLigne;
    ligne->top = -EchelleResolution(taille / 3);
    ligne->bottom = 0;
    const float f = Interligne(partition, portee);
    int16_t ligneHaute = 4, ligneBasse = 0;
    const Boolean graphique = portee && (*portee)->type == kPorteeGraphique;
    if (graphique) {
        // Over the lines the staff draws, from its highest to its lowest.
        LignesExtremes(portee, &ligneHaute, &ligneBasse);
        ligne->top = -(int32_t)lroundf((float)ligneHaute * f);
        ligne->bottom = -(int32_t)lroundf((float)ligneBasse * f);
    } else if (TablatureDe(portee)) {
        // Down the tablature's lines, from the marks' origin.
        ligne->top = 0;
        ligne->bottom = HautTablature(portee) + GetHauteurTablature(portee, 0) - GetHautRenvoisPortee(portee);
    }
    if (r->position == kRenvoiFinMesure) {
        ligne->left -= largeurLigne;
        ligne->right -= largeurLigne;
    }

    A_TextState etat;
    A_GetTextState(&etat);
    int32_t base = (int32_t)lroundf(-5.0f * f);
    if (TablatureSeule(portee))
        base = -EchelleResolution(kBaseTexteTablature);
    else if (graphique)
        base = -(int32_t)lroundf((float)ligneHaute * f) - EchelleResolution(kEcartTexteLignes);
    base += EchelleResolution(r->decalageV);
    // A volta's label and bracket rise over the notes they cover: the
    // label's baseline half a line space above the highest.
    int32_t hautNotes = 0;
    if (carte && partition && portee && (r->genre == kRenvoiDebutVolta || r->genre == kRenvoiFinVolta) &&
        !graphique && !TablatureDe(portee) && HautNotesVolta(partition, portee, r, &hautNotes))
        base = std::min(base, hautNotes - GetHautRenvoisPortee(portee) - (int32_t)lroundf(f / 2.0f));
    const int32_t largeur = DessineTexteRenvoi(nullptr, portee, r, taille, false, false);
    const int32_t hauteur = largeur > 0 ? (int32_t)lroundf(HauteurTexteRenvoi(r, taille)) : 0;
    // On a page the whole volta, its label and the foot of its hook, stands
    // over the chord names of its bars, half a space clear of them.
    int32_t b0 = -1, b1 = -1;
    if (carte && partition && portee && (r->genre == kRenvoiDebutVolta || r->genre == kRenvoiFinVolta) &&
        !graphique && !TablatureDe(portee)) {
        MesuresVolta(partition, r, &b0, &b1);
        int32_t hautNoms = 0, basNoms = 0;
        if (b0 >= 0 && b1 >= b0 && b1 < (*partition)->nbMesures &&
            ZoneLigneAccordsPage(portee, 0, GetDebutMesure(partition, b0), GetDebutMesure(partition, b1 + 1) - 1,
                                 &hautNoms, &basNoms)) {
            const float s = (float)taille / 72.0f;
            const int32_t pied = std::max<int32_t>(0, (int32_t)lroundf(Unites(10.0f * s)) - hauteur);
            base = std::min(base, hautNoms - GetHautRenvoisPortee(portee) - (int32_t)lroundf(f / 2.0f) - pied);
        }
    }
    A_SetTextState(&etat);
    int32_t gauche = ancre + EchelleResolution(r->decalageH);
    if (carte && partition) {
        const int32_t xBarre = GetPositionMesure(partition, BarreDe(r));
        gauche = XTexteVue(partition, r, xBarre + ancre) - xBarre;
    }
    if (aligneDroite && r->position == kRenvoiFinMesure)
        gauche -= largeur;
    texte->left = gauche;
    texte->right = gauche + largeur;
    texte->bottom = base;
    texte->top = base - hauteur;
}

void CalculeRectsRenvoi(Boolean resolution, Boolean aligneDroite, PartitionHdl partition, PorteeHdl portee,
                        const Renvoi *renvoi, LongRect *ligne, LongRect *texte)
{
    *ligne = LongRect{0, 0, 0, 0};
    *texte = LongRect{0, 0, 0, 0};
    if (!renvoi)
        return;
    if (!partition)
        partition = PartitionDe(portee);
    const int16_t avant = GetResolution();
    // At the staff size the lengths are those of a resolution equal to it.
    if (!resolution)
        SetResolution(GetTaillePorteePartition(partition));
    CalculeRectsResolution(aligneDroite, resolution, partition, portee, renvoi, ligne, texte);
    SetResolution(avant);
}

static int16_t Borne16(int32_t v) { return (int16_t)std::clamp<int32_t>(v, -32000, 32000); }

void GetRectsRenvoi(PartitionHdl partition, PorteeHdl portee, const Renvoi *renvoi, Rect *ligne, Rect *texte)
{
    LongRect l, t;
    CalculeRectsRenvoi(true, true, partition, portee, renvoi, &l, &t);
    *ligne = Rect{Borne16(l.top), Borne16(l.left), Borne16(l.bottom), Borne16(l.right)};
    *texte = Rect{Borne16(t.top), Borne16(t.left), Borne16(t.bottom), Borne16(t.right)};
}

int32_t GetHautRenvoisPortee(PorteeHdl portee)
{
    if (!portee)
        return 0;
    if (TablatureSeule(portee))
        return HautTablature(portee);
    return (*portee)->bornes.top + (*portee)->ligneBaseFenetre;
}

static const IndexRenvoisMesures *IndexDe(PartitionHdl partition);

int32_t GetHautTextesRenvoisPortee(PartitionHdl partition, PorteeHdl portee)
{
    const int32_t haut = GetHautRenvoisPortee(portee);
    if (!partition || !portee || GetNbRenvois(partition) == 0 || !PorteeAfficheRenvois(partition, portee))
        return haut;
    IndexRenvoisMesures *index = const_cast<IndexRenvoisMesures *>(IndexDe(partition));
    const int16_t resolution = GetResolution();
    if (index)
        for (const IndexRenvoisMesures::Haut &h : index->hauts)
            if (h.portee == portee && h.resolution == resolution)
                return haut + h.valeur;
    // Room for a volta bracket above its text: its rise and its pen.
    const int32_t crochet = (int32_t)ceilf(Unites(13.0f * (float)TaillePortee(partition, portee) / 72.0f));
    int32_t plusHaut = 0;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi r = *GetRenvoi(partition, i);
        if (!r.texte[0])
            continue;
        LongRect l, t;
        CalculeRectsRenvoi(true, true, partition, portee, &r, &l, &t);
        plusHaut = std::min(plusHaut, t.top - crochet);
    }
    if (index)
        index->hauts.push_back({portee, resolution, plusHaut});
    return haut + plusHaut;
}

static void Decale(LongRect *r, int32_t dx, int32_t dy)
{
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

// The window point a mark's rectangles are measured from: x at its bar
// line, y at the marks' origin on the staff (GetHautRenvoisPortee). In the
// page views the staff is placed on the system that shows the mark's bar;
// false when no shown page holds it.
static Boolean OrigineRenvoiFenetre(SDoc *doc, PorteeHdl portee, const Renvoi *r, int32_t *x, int32_t *y)
{
    PartitionHdl partition = doc->partitionCourante;
    if (!FenetreEnModePage(doc) && !FenetreEnModeDeroulant(doc)) {
        *x = GetXDebutMesureFenetre(doc, BarreDe(r));
    } else {
        int32_t x1 = 0, x2 = 0;
        if (!GetRectSystemePortee(portee, r->mesure, false, &x1, &x2))
            return false;
        *x = x1 + GetPositionMesure(partition, r->mesure) +
             (r->position == kRenvoiFinMesure ? GetLargeurMesure(partition, r->mesure) : 0);
    }
    *y = GetHautRenvoisPortee(portee);
    return true;
}

void GetRectsRenvoiMesure(SDoc *doc, PorteeHdl portee, int16_t index, LongRect *ligne, LongRect *texte)
{
    *ligne = LongRect{0, 0, 0, 0};
    *texte = LongRect{0, 0, 0, 0};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const Renvoi *r = GetRenvoi(partition, index);
    if (!r || !portee)
        return;
    const Renvoi copie = *r;
    // In page view the staves are measured at the scale the page's content
    // is drawn at.
    Handle echelle = PrendEchelleContenuPage(doc);
    const int16_t avant = GetResolution();
    SetResolutionPartition(partition);
    CalculeRectsRenvoi(true, true, partition, portee, &copie, ligne, texte);
    int32_t x, y;
    const Boolean montre = OrigineRenvoiFenetre(doc, portee, &copie, &x, &y);
    SetResolution(avant);
    QuitteEchelleContenuPage(doc, echelle);
    if (!montre) {
        *ligne = LongRect{0, 0, 0, 0};
        *texte = LongRect{0, 0, 0, 0};
        return;
    }
    Decale(ligne, x, y);
    Decale(texte, x, y);
}

void GetRectTexteRenvoiPortee(PartitionHdl partition, PorteeHdl portee, int32_t x0, const Renvoi *renvoi,
                              int16_t mesure, Rect *rect)
{
    LongRect l, t;
    CalculeRectsRenvoi(true, true, partition, portee, renvoi, &l, &t);
    int32_t dx = x0 + GetPositionMesure(partition, mesure);
    if (renvoi->position == kRenvoiFinMesure)
        dx += GetLargeurMesure(partition, mesure);
    Decale(&t, dx, GetHautRenvoisPortee(portee));
    *rect = Rect{Borne16(t.top), Borne16(t.left), Borne16(t.bottom), Borne16(t.right)};
}

// ---- Bar lines ----

static void LigneFine(float x, float y1, float y2)
{
    FPenSizeResolution(288, (float)Reglage(kFine), 0);
    FMoveTo(x, y1);
    FLineTo(x, y2);
}

// The repeat dots of kinds 6 and 8 in the box of a bar line: right of the
// thin line of a start repeat, left of the thin line of an end repeat.
// The dots take the size of the staff they stand on.
static void PointsReprise(int16_t taille, uint32_t style, const Rect &boite, Boolean quatre)
{
    const float diametre = Unites(3.0f * (float)taille) / 72.0f;
    const float ecart = Unites(2.0f * (float)taille) / 72.0f;
    const float y1 = boite.top, y2 = boite.bottom;
    if (style == 6) {
        const int32_t w = DessineBarreEpaisseFine(&boite, 0, y1, y2);
        DessinePointsReprise(boite, (int16_t)(w + EchelleResolution(2)), quatre, diametre, ecart);
    } else if (style == 8) {
        const int32_t w = DessineBarreFineEpaisse(&boite, 0, y1, y2);
        const int32_t fine = (int32_t)std::max(1.0f, Quart(Reglage(kFine)));
        const int32_t dx = (boite.right - boite.left) - w - fine / 2 - EchelleResolution(2) - (int32_t)ceilf(diametre);
        DessinePointsReprise(boite, (int16_t)dx, quatre, diametre, ecart);
    }
}

static void DessineLigne(PartitionHdl partition, PorteeHdl portee, const Renvoi *r, const LongRect &l,
                         Boolean dansPortee, float y1, float y2)
{
    const Rect boite = {Borne16((int32_t)y1), Borne16(l.left), Borne16((int32_t)y2), Borne16(l.right)};
    // The repeat dots stand in the middle spaces of the staff itself, not
    // of a bar line that runs on through the gap to the staff below or
    // from the one above.
    Rect points = boite;
    if (portee && (*portee)->interligneFenetre > 0.0f) {
        const int32_t interlignes = (*portee)->NbInterlignes > 0 ? (*portee)->NbInterlignes : 4;
        const int32_t bas = (*portee)->bornes.top + (*portee)->ligneBaseFenetre;
        const int32_t haut = bas - (int32_t)lroundf(interlignes * (*portee)->interligneFenetre);
        if (haut >= (int32_t)y1 - 1 && bas <= (int32_t)y2 + 1 && bas - haut < (int32_t)(y2 - y1) - 1) {
            points.top = Borne16(haut);
            points.bottom = Borne16(bas);
        }
    }
    const float gauche = (float)l.left;
    if (!partition)
        partition = PartitionDe(portee);
    const Boolean quatre = portee && (*portee)->pointsDoubles != 0;
    switch (r->styleBarre) {
    case 0:
        if (!dansPortee)
            LigneFine(gauche, y1, y2);
        break;
    case 1:
        if (!dansPortee) {
            RGBForeColor(&kGrisInvisible);
            FPenSize(1, 0);
            FMoveTo(gauche, y1);
            FLineTo(gauche, y2);
        }
        break;
    case 2: {
        float tiret = Quart(Reglage(kTiret)), vide = Quart(Reglage(kEcartTiret));
        if (tiret + vide <= 0) {
            tiret = 1;
            vide = 1;
        }
        const int32_t periodes = (int32_t)((y2 - y1) / (tiret + vide));
        FPenSizeResolution(288, (float)Reglage(kFine), 0);
        float y = y1;
        for (int32_t k = 0; k < periodes; k++, y += tiret + vide) {
            FMoveTo(gauche, y);
            FLineTo(gauche, y + tiret);
        }
        FMoveTo(gauche, y);
        FLineTo(gauche, y2);
        break;
    }
    case 3: {
        LigneFine(gauche, y1, y2);
        const float ecartDouble = std::max(1.0f, Quart((float)(Reglage(kFine) + Reglage(kEcartDouble))));
        LigneFine(gauche + ecartDouble, y1, y2);
        break;
    }
    case 4: {
        const float w = std::max(1.0f, Quart(Reglage(kEpaisse)));
        FPenSize(w, 0);
        FMoveTo((float)l.right - w, y1);
        FLineTo((float)l.right - w, y2);
        break;
    }
    case 5:
        DessineBarreEpaisseFine(&boite, 1, y1, y2);
        break;
    case 6:
        DessineBarreEpaisseFine(&boite, 1, y1, y2);
        PointsReprise(TaillePortee(partition, portee), 6, points, quatre);
        break;
    case 7:
        DessineBarreFineEpaisse(&boite, 1, y1, y2);
        break;
    case 8:
        PointsReprise(TaillePortee(partition, portee), 8, points, quatre);
        DessineBarreFineEpaisse(&boite, 1, y1, y2);
        break;
    case 9:
        LigneFine(gauche, y1, y2);
        break;
    default:
        break;
    }
    FPenSize(1, 1);
    RGBForeColor(&kNoir);
}

void DessineRenvoi(PartitionHdl partition, PorteeHdl portee, const Renvoi *renvoi, Boolean dansPortee, int32_t x,
                   int32_t y, float hautLigne, float basLigne)
{
    if (!renvoi)
        return;
    if (!partition)
        partition = PartitionDe(portee);
    const Renvoi r = *renvoi;
    LongRect l, t;
    CalculeRectsRenvoi(true, true, partition, portee, &r, &l, &t);
    if (dansPortee) {
        Decale(&t, x, y);
        int32_t pousse = 0;
        const float fine = Quart(Reglage(kFine));
        if (r.styleBarre == 4 || r.styleBarre == 7 || r.styleBarre == 8)
            pousse = (int32_t)lroundf(fine / 4.0f);
        else if (r.position == kRenvoiFinMesure)
            pousse = (int32_t)lroundf(fine / 8.0f);
        Decale(&l, x + pousse, y);
    } else {
        const int32_t dx = x - l.left, dy = y - l.top;
        Decale(&l, dx, dy);
        Decale(&t, dx, dy);
    }
    if (r.couleur != 0) {
        RGBColor c;
        Index2Color(r.couleur, &c);
        RGBForeColor(&c);
    } else if (portee) {
        AppliqueCouleurPortee(portee);
    } else {
        RGBForeColor(&kNoir);
    }
    if (hautLigne == basLigne) {
        hautLigne = (float)l.top;
        basLigne = (float)l.bottom;
    }
    DessineLigne(partition, portee, &r, l, dansPortee, hautLigne, basLigne);
    if (t.right > t.left && !TablatureAvecNotation(portee)) {
        FMoveTo((float)t.left, (float)t.bottom);
        DessineTexteRenvoi(nullptr, portee, &r, TaillePortee(partition, portee), true, dansPortee);
    }
}

// A staff of a braced or bracketed group below the group's first
// instrument (a piano's lower staff, a choir's lower voices): printed music
// shows the group's volta brackets once, over its top.
static Boolean SousTeteGroupe(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = (*portee)->index, n = (*partition)->nbPortees;
    for (int16_t k = 0; k < GetNbGroupes((*partition)->groupesPortees); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (!g || g->symbole == kGroupeInvisible || g->premiere < 0 || i <= g->premiere)
            continue;
        // An instrument runs on through the staves linked to it (its other
        // voices): the first one's and the last one's.
        auto finLien = [&](int16_t k) {
            while (k + 1 < n && (*(*partition)->portees[k])->lienGroupe)
                k++;
            return k;
        };
        if (i > finLien(g->premiere) && i <= finLien(g->derniere))
            return true;
    }
    return false;
}

Boolean PorteeAfficheRenvois(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return false;
    // While a page is drawn, a score whose staves ask for the marks (an
    // imported score that prints its segno, coda and jumps once, over the
    // system's top staff) shows them only on those staves; otherwise every
    // staff shows them.
    if (!(*partition)->pageEnDessin)
        return true;
    Boolean demandees = false;
    for (int16_t i = 0; i < (*partition)->nbPortees && !demandees; i++)
        demandees = (*partition)->portees[i] && (*(*partition)->portees[i])->renvoisEnPage;
    if (!demandees)
        return true;
    return (*portee)->renvoisEnPage != 0;
}

// A page shows a volta's bracket and its label over the top staff of a
// staff group only, drawn by the head of its linked voices (the other
// voices are drawn over the head, and do not hold the system's place).
static Boolean VoltasSurPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!(*partition)->pageEnDessin)
        return true;
    const int16_t i = (*portee)->index;
    if (i > 0 && i < (*partition)->nbPortees && (*(*partition)->portees[i - 1])->lienGroupe)
        return false;
    return !SousTeteGroupe(partition, portee);
}

// A staff that shows a tablature of its linked group below its lines
// repeats the dots of a repeat sign on the tablature's lines, from the
// tablature's top down its height.
static void PointsRepriseTablatureLiee(PartitionHdl partition, PorteeHdl portee, const Renvoi *r, int32_t x)
{
    if ((*portee)->type == kPorteeTablature)
        return;
    TablaturePorteeHdl tab = GetTablaturePortee(portee);
    if (!tab)
        return;
    const int32_t hauteur = GetHauteurTablature(portee, 0);
    if (hauteur <= 0)
        return;
    const int32_t haut = (*portee)->bornes.top + (int32_t)(*tab)->espacementResolution;
    LongRect l, t;
    CalculeRectsRenvoi(true, true, partition, portee, r, &l, &t);
    int32_t dx = x;
    if (r->styleBarre == 8)
        dx += (int32_t)lroundf(Quart(Reglage(kFine)) / 4.0f);
    const Rect boite = {Borne16(haut), Borne16(l.left + dx), Borne16(haut + hauteur), Borne16(l.right + dx)};
    if (r->couleur != 0) {
        RGBColor c;
        Index2Color(r->couleur, &c);
        RGBForeColor(&c);
    } else {
        AppliqueCouleurPortee(portee);
    }
    PointsReprise(TaillePortee(partition, portee), (uint32_t)r->styleBarre, boite, false);
    RGBForeColor(&kNoir);
}

Boolean DessineRenvoisMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean debutSeulement,
                             uint8_t *barre, int16_t x, int16_t y)
{
    if (barre)
        *barre = 0;
    if (!partition || !portee)
        return false;
    const Boolean affiche = PorteeAfficheRenvois(partition, portee);
    float haut = (*portee)->bordsBarres[0], bas = (*portee)->bordsBarres[1];
    if (bas <= haut) {
        // Without the groups' extent: the staff's lines, from its top line
        // down to the bottom line at y (a tablature's lines from y down).
        const int16_t interlignes = (*portee)->NbInterlignes > 0 ? (*portee)->NbInterlignes : 4;
        const float hauteur = (float)interlignes * (*portee)->interligneFenetre;
        haut = TablatureSeule(portee) ? (float)y : (float)y - hauteur;
        bas = TablatureSeule(portee) ? (float)y + hauteur : (float)y;
    }
    Boolean ligne = false;
    // With an index only the marks of the bar or of its line are looked at.
    const IndexRenvoisMesures *index = IndexDe(partition);
    const std::vector<int32_t> *debuts = index ? (debutSeulement ? &index->debuts : &index->debutsLignes) : nullptr;
    const std::vector<int32_t> *marques = index ? (debutSeulement ? &index->marques : &index->marquesLignes) : nullptr;
    int32_t k = 0, dernier = GetNbRenvois(partition);
    if (debuts) {
        const bool dans = mesure >= 0 && (size_t)mesure + 1 < debuts->size();
        k = dans ? (*debuts)[(size_t)mesure] : 0;
        dernier = dans ? (*debuts)[(size_t)mesure + 1] : 0;
    }
    for (; k < dernier; k++) {
        const int16_t i = (int16_t)(marques ? (*marques)[(size_t)k] : k);
        const Renvoi r = *GetRenvoi(partition, i);
        const Boolean fin = r.position == kRenvoiFinMesure;
        if (debutSeulement ? (r.mesure != mesure || fin) : BarreDe(&r) != mesure)
            continue;
        if (r.styleBarre == 0 && !affiche)
            continue;
        if ((r.genre == kRenvoiDebutVolta || r.genre == kRenvoiFinVolta) && r.styleBarre == 0 &&
            !VoltasSurPortee(partition, portee))
            continue;
        if (!IsMesureVisible(portee, r.mesure))
            continue;
        DessineRenvoi(partition, portee, &r, true, x, y, haut, bas);
        if (r.styleBarre == 6 || r.styleBarre == 8)
            PointsRepriseTablatureLiee(partition, portee, &r, x);
        if (r.styleBarre != 0) {
            ligne = true;
            if (barre && !((r.styleBarre == 5 || r.styleBarre == 6) && !fin))
                *barre = 1;
        }
    }
    return ligne;
}

// ---- Volta brackets ----

static void CouleurTexte(const Renvoi *r, Boolean eclaircie)
{
    RGBColor c = r->style.couleur;
    if (eclaircie) {
        c.red = (uint16_t)(c.red / 4.0 + 49151.25);
        c.green = (uint16_t)(c.green / 4.0 + 49151.25);
        c.blue = (uint16_t)(c.blue / 4.0 + 49151.25);
    }
    RGBForeColor(&c);
}

void DessineCrochetVolta(PorteeHdl portee, int32_t origine, int32_t decalage, int16_t debut, int16_t fin)
{
    PartitionHdl partition = PartitionDe(portee);
    const Renvoi *pd = GetRenvoi(partition, debut), *pf = GetRenvoi(partition, fin);
    if (!pd && !pf)
        return;
    // Lengths at the staff's size, as its texts are.
    const float s = (float)TaillePortee(partition, portee) / 72.0f;
    const float bas = Unites(10.0f * s), haut = Unites(7.0f * s);
    const int32_t x0 = origine - decalage;
    Rect td = {}, tf = {};
    Renvoi rd = {}, rf = {};
    if (pd) {
        rd = *pd;
        GetRectTexteRenvoiPortee(partition, portee, x0, &rd, rd.mesure, &td);
    }
    if (pf) {
        rf = *pf;
        GetRectTexteRenvoiPortee(partition, portee, x0, &rf, rf.mesure, &tf);
    }
    FPenSizeResolution(288, 6.0f * s, 6.0f * s);
    if (pd && pf) {
        CouleurTexte(&rf, false);
        FMoveTo(td.left, (float)td.top + bas);
        FLineTo(td.left, (float)td.top - haut);
        FLineTo(tf.right, (float)td.top - haut);
        if (strstr(rf.texte, "$]"))
            FLineTo(tf.right, (float)td.top + bas);
    } else if (pd) {
        CouleurTexte(&rd, false);
        FMoveTo(td.left, (float)td.top + bas);
        FLineTo(td.left, (float)td.top - haut);
        float droite = (float)td.left + Unites(17.0f * s);
        if (ReglagesGraphiquesCourants.ExtendParts) {
            // To the end of the bar's notes: the text starts the space kept
            // before the first note ahead of them.
            const EltMesure *notee = MesureNotee(partition, rd.mesure);
            const float avantNotes = notee ? Unites((float)notee->espaceEnteteNotes) : 0.0f;
            droite = (float)td.left + (float)GetLargeurNotesMesure(partition, rd.mesure) + avantNotes - Unites(3);
        }
        FLineTo(droite, (float)td.top - haut);
    } else {
        // An end without its closing hook leaves the bracket open there.
        CouleurTexte(&rf, true);
        FMoveTo(tf.right, (float)tf.top - haut);
        if (strstr(rf.texte, "$]")) {
            FMoveTo(tf.right, (float)tf.top + bas);
            FLineTo(tf.right, (float)tf.top - haut);
        }
        FLineTo((float)tf.right - Unites(17.0f * s), (float)tf.top - haut);
    }
    FPenSize(1, 1);
    RGBForeColor(&kNoir);
}

void DessineVoltasPortee(PorteeHdl portee, int32_t origine, int32_t decalage, uint32_t debut, uint32_t fin)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || GetNbRenvois(partition) == 0 || !PorteeAfficheRenvois(partition, portee) ||
        !VoltasSurPortee(partition, portee) || !ReglagesGraphiquesCourants.JoindreParties)
        return;
    auto dans = [&](uint32_t t) { return t >= debut && t <= fin; };
    int16_t ouvert = -1;
    uint32_t tOuvert = 0;
    // Only the volta marks count. With them in the order of their bars,
    // those whose bar ends before the window draw nothing and leave open
    // the last start among them; after a start past the window nothing
    // more is drawn.
    const IndexRenvoisMesures *index = IndexDe(partition);
    const int32_t nb = index ? (int32_t)index->voltas.size() : GetNbRenvois(partition);
    int32_t k = 0;
    const Boolean saute = index && index->voltasRangees && debut <= fin;
    if (saute) {
        int32_t bas = 0, haut = nb;
        while (bas < haut) {
            const int32_t m = (bas + haut) / 2;
            if (GetDebutMesure(partition, GetRenvoi(partition, index->voltas[(size_t)m])->mesure + 1) < debut)
                bas = m + 1;
            else
                haut = m;
        }
        k = bas;
        const int32_t avant = index->debutAvant[(size_t)k];
        if (avant >= 0) {
            ouvert = index->voltas[(size_t)avant];
            tOuvert = GetDebutMesure(partition, GetRenvoi(partition, ouvert)->mesure);
        }
    }
    for (; k < nb; k++) {
        const int16_t i = index ? index->voltas[(size_t)k] : (int16_t)k;
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->genre == kRenvoiDebutVolta) {
            if (ouvert >= 0 && dans(tOuvert))
                DessineCrochetVolta(portee, origine, decalage, ouvert, -1);
            ouvert = i;
            tOuvert = GetDebutMesure(partition, r->mesure);
            if (saute && tOuvert > fin)
                break;
        } else if (r->genre == kRenvoiFinVolta) {
            const uint32_t t = GetDebutMesure(partition, r->mesure + 1);
            if (ouvert < 0) {
                if (t > debut && t <= fin + 2)
                    DessineCrochetVolta(portee, origine, decalage, -1, i);
            } else if (dans(tOuvert) || (t > debut && (t <= fin || tOuvert <= debut))) {
                // An end at the window's very start closes a bracket that
                // lies wholly before it (on the previous system of a page):
                // none of it is drawn here.
                DessineCrochetVolta(portee, origine, decalage, ouvert, i);
                ouvert = -1;
            }
        }
    }
    if (ouvert >= 0 && dans(tOuvert))
        DessineCrochetVolta(portee, origine, decalage, ouvert, -1);
}

Boolean HautVoltasPortee(PorteeHdl portee, uint32_t debut, uint32_t fin, int32_t *haut)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || !haut || GetNbRenvois(partition) == 0 || !PorteeAfficheRenvois(partition, portee) ||
        !VoltasSurPortee(partition, portee) || !ReglagesGraphiquesCourants.JoindreParties || fin < debut)
        return false;
    const int32_t m0 = GetMesureAuTemps(partition, debut), m1 = GetMesureAuTemps(partition, fin);
    // The bracket rises over its label's top, and its pen.
    const float s = (float)TaillePortee(partition, portee) / 72.0f;
    const int32_t crochet = (int32_t)ceilf(Unites(13.0f * s));
    Boolean trouve = false;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi r = *GetRenvoi(partition, i);
        if ((r.genre != kRenvoiDebutVolta && r.genre != kRenvoiFinVolta) || r.mesure < m0 || r.mesure > m1 ||
            !IsMesureVisible(portee, r.mesure))
            continue;
        LongRect l, t;
        CalculeRectsRenvoi(true, true, partition, portee, &r, &l, &t);
        const int32_t h = GetHautRenvoisPortee(portee) + t.top - crochet;
        *haut = trouve ? std::min(*haut, h) : h;
        trouve = true;
    }
    return trouve;
}

// ---- Bar width and stacking ----

static IndexRenvoisMesures *sIndexRenvois = nullptr;

IndexRenvoisMesures::IndexRenvoisMesures(PartitionHdl p)
    : partition(p), renvois(p ? (*p)->renvois : nullptr), nbRenvois(GetNbRenvois(p)), precedent(sIndexRenvois)
{
    // Counted first, then placed: the marks of a bar keep their order.
    int16_t derniere = -1;
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->position == 0 && r->mesure > derniere)
            derniere = r->mesure;
    }
    premier.assign((size_t)(derniere + 2), 0);
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->position == 0 && r->mesure >= 0)
            premier[(size_t)r->mesure + 1]++;
    }
    for (size_t b = 1; b < premier.size(); b++)
        premier[b] += premier[b - 1];
    styles.resize(premier.empty() ? 0 : (size_t)premier.back());
    std::vector<int32_t> place(premier.begin(), premier.end());
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->position == 0 && r->mesure >= 0)
            styles[(size_t)place[(size_t)r->mesure]++] = (uint32_t)r->styleBarre;
    }
    RangeParMesure(false, &debuts, &marques);
    RangeParMesure(true, &debutsLignes, &marquesLignes);
    voltasRangees = true;
    int32_t dernierDebut = -1;
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->genre != kRenvoiDebutVolta && r->genre != kRenvoiFinVolta)
            continue;
        if (!voltas.empty() && GetRenvoi(partition, voltas.back())->mesure > r->mesure)
            voltasRangees = false;
        debutAvant.push_back(dernierDebut);
        if (r->genre == kRenvoiDebutVolta) {
            dernierDebut = (int32_t)voltas.size();
            barresDebutsVoltas.push_back(r->mesure);
        } else {
            barresFinsVoltas.push_back(r->mesure);
        }
        voltas.push_back(i);
    }
    debutAvant.push_back(dernierDebut);
    sIndexRenvois = this;
}

void IndexRenvoisMesures::RangeParMesure(Boolean parLigne, std::vector<int32_t> *debut, std::vector<int32_t> *liste)
{
    int32_t derniere = -1;
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        derniere = std::max(derniere, parLigne ? BarreDe(r) : (int32_t)r->mesure);
    }
    debut->assign((size_t)(derniere + 2), 0);
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        const int32_t b = parLigne ? BarreDe(r) : r->mesure;
        if (b >= 0)
            (*debut)[(size_t)b + 1]++;
    }
    for (size_t b = 1; b < debut->size(); b++)
        (*debut)[b] += (*debut)[b - 1];
    liste->resize(debut->empty() ? 0 : (size_t)debut->back());
    std::vector<int32_t> place(debut->begin(), debut->end());
    for (int16_t i = 0; i < nbRenvois; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        const int32_t b = parLigne ? BarreDe(r) : r->mesure;
        if (b >= 0)
            (*liste)[(size_t)place[(size_t)b]++] = i;
    }
}

IndexRenvoisMesures::~IndexRenvoisMesures() { sIndexRenvois = precedent; }

static const IndexRenvoisMesures *IndexDe(PartitionHdl partition)
{
    for (const IndexRenvoisMesures *x = sIndexRenvois; x; x = x->precedent)
        if (x->partition == partition)
            return partition && x->renvois == (*partition)->renvois && x->nbRenvois == GetNbRenvois(partition)
                       ? x
                       : nullptr;
    return nullptr;
}

Boolean IndexRenvoisMesuresActif(PartitionHdl partition) { return IndexDe(partition) != nullptr; }

int32_t GetLargeurBarreRenvois(PartitionHdl partition, int16_t mesure)
{
    int32_t largeur = 0;
    if (const IndexRenvoisMesures *x = IndexDe(partition)) {
        if (mesure < 0 || (size_t)mesure + 1 >= x->premier.size())
            return 0;
        for (int32_t k = x->premier[(size_t)mesure]; k < x->premier[(size_t)mesure + 1]; k++)
            largeur = std::max(largeur, LargeurBarreGenre(1, partition, x->styles[(size_t)k]));
        return largeur;
    }
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure == mesure && r->position == 0)
            largeur = std::max(largeur, LargeurBarreGenre(1, partition, (uint32_t)r->styleBarre));
    }
    return largeur;
}

void EmpileRenvoisMesure(PartitionHdl partition, int16_t index)
{
    const Renvoi *modele = GetRenvoi(partition, index);
    if (!modele)
        return;
    const int16_t mesure = modele->mesure;
    const Boolean fin = modele->position == kRenvoiFinMesure;
    auto memeCote = [&](const Renvoi *r) { return r->mesure == mesure && (r->position == kRenvoiFinMesure) == fin; };
    // Without a staff there are no lines to stand above: a text is
    // measured from its own baseline, at its vertical offset, so that a
    // text given the top of another stands right on it.
    auto texte = [&](const Renvoi *r) {
        LongRect l, t;
        const Renvoi copie = *r;
        CalculeRectsRenvoi(false, false, partition, nullptr, &copie, &l, &t);
        const int32_t dy = copie.decalageV - t.bottom;
        t.top += dy;
        t.bottom += dy;
        return t;
    };
    int32_t haut = 0, hauteur = 0;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        const int16_t c = GetCategorieRenvoi(r);
        if (!memeCote(r) || (c != 1 && c != 4))
            continue;
        const LongRect t = texte(r);
        if (t.right > t.left && t.bottom > t.top)
            haut = t.top;
    }
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        Renvoi *r = GetRenvoi(partition, i);
        const int16_t c = GetCategorieRenvoi(r);
        if (!memeCote(r) || c == 1 || c == 4)
            continue;
        r->decalageV = (int16_t)haut;
        if (c == 0 || c == 5) {
            const LongRect t = texte(r);
            if (t.right > t.left && t.bottom > t.top)
                hauteur = t.bottom - t.top;
        }
    }
    if (hauteur == 0)
        return;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        Renvoi *r = GetRenvoi(partition, i);
        const int16_t c = GetCategorieRenvoi(r);
        if (memeCote(r) && (c == 2 || c == 3))
            r->decalageV = (int16_t)(r->decalageV - hauteur);
    }
}

// ---- The drag tool ----

namespace {

enum { kUndoDeplaceRenvoi = 22, kCouleurRetour = 409, kCurseurDeplaceRenvoi = 7 };
// The marker drawn at the anchor while a mark is dragged.
enum : int16_t { kIconeRetour = 316, kTailleIconeRetour = 16, kDecalageIconeRetour = 4 };

// The x of a mark's anchor on bar `mesure`, layout units.
int32_t AncreMesure(PartitionHdl partition, const Renvoi *r, int16_t mesure)
{
    const int32_t x = GetPositionMesure(partition, mesure);
    switch (r->position) {
    case 1: return x + GetDebutNotesMesure(partition, mesure) - GetEspaceEnteteNotes(partition, mesure);
    case 2: return x + GetDebutNotesMesure(partition, mesure);
    case kRenvoiFinMesure: return GetPositionMesure(partition, mesure + 1);
    default: return x;
    }
}

// The mouse against the staff: x along the bar positions of the view
// shown (GetPositionMesure), v below the y the staff's marks are measured
// from (GetHautRenvoisPortee). In the page views the staff is taken on the
// system under the mouse, so that a mark goes from one system to another
// with its height over the staff kept. x is -1 when no system is there.
LongPoint PositionSouris(SDoc *doc, PorteeHdl portee, Point p)
{
    PartitionHdl partition = doc->partitionCourante;
    if (!FenetreEnModePage(doc) && !FenetreEnModeDeroulant(doc)) {
        const int32_t origine = GetXDebutMesureFenetre(doc, 0) - GetPositionMesure(partition, 0);
        return LongPoint{p.h - origine, p.v - GetHautRenvoisPortee(portee)};
    }
    LongPoint l;
    if (!PointFenetreVersPositionPortee(doc, portee, p, &l, 2))
        return LongPoint{-1, p.v - GetHautRenvoisPortee(portee)};
    // The system's own start gives the x exactly; the notated x only says
    // which system that is.
    int32_t x = PositionXVersPositionVue(partition, l.h);
    const int32_t nb = (*partition)->nbMesures;
    const int32_t mesure = std::clamp<int32_t>(GetMesureAuPosition(partition, x), 0, std::max<int32_t>(0, nb - 1));
    int32_t x1 = 0, x2 = 0;
    if (GetRectSystemePortee(portee, (int16_t)mesure, false, &x1, &x2)) {
        const int32_t exact = p.h - x1;
        if (std::abs(exact - x) <= GetLargeurMesure(partition, mesure))
            x = exact;
    }
    return LongPoint{x, p.v - GetHautRenvoisPortee(portee)};
}

// The text follows the mouse: the mark takes the bar under it, or the next
// one past the middle of the bar's notes (the bar before, for a mark that
// ends its bar, before the middle).
Boolean SuitTexte(PartitionHdl partition, Renvoi *r, LongPoint p, int32_t decalageClic, int16_t vClic, int32_t dy)
{
    const int32_t nb = (*partition)->nbMesures;
    const int32_t mesure = GetMesureAuPosition(partition, p.h);
    if (mesure < 0 || mesure >= nb || p.h >= GetPositionMesure(partition, nb))
        return false;
    const int32_t milieu = GetPositionMesure(partition, mesure) + GetDebutNotesMesure(partition, mesure) +
                           GetLargeurNotesMesure(partition, mesure) / 2;
    int32_t choisie = mesure;
    if (r->position == kRenvoiFinMesure)
        choisie = p.h > milieu ? mesure : mesure - 1;
    else if (p.h > milieu)
        choisie = mesure + 1;
    choisie = std::clamp<int32_t>(choisie, 0, nb - 1);
    r->mesure = (int16_t)choisie;
    r->decalageH = DecalageTexteVue(partition, r, AncreMesure(partition, r, r->mesure), p.h - decalageClic);
    r->decalageV = (int16_t)(vClic + EchelleResolutionInverse(dy));
    return true;
}

// The window point of a mark's anchor on bar `mesure`: an eighth of the
// bar into it (seven eighths for a mark that ends its bar), two line
// spaces above the y its marks are measured from, on the system that
// shows the bar. False when no shown page holds it.
Boolean AncreRetour(SDoc *doc, PorteeHdl portee, const Renvoi *r, int16_t mesure, float *x, float *y)
{
    PartitionHdl partition = doc->partitionCourante;
    Renvoi debut = *r;
    debut.mesure = mesure;
    debut.position = 0; // measured from the bar's start
    int32_t x0, y0;
    if (!OrigineRenvoiFenetre(doc, portee, &debut, &x0, &y0))
        return false;
    const int32_t largeur = GetLargeurMesure(partition, mesure);
    *x = (float)(x0 + (r->position == kRenvoiFinMesure ? 7 * largeur / 8 : largeur / 8));
    *y = (float)y0 - 2.0f * (*portee)->interligneFenetre;
    return true;
}

void IconeRetour(float x, float y)
{
    const int16_t gauche = (int16_t)lroundf(x) - kDecalageIconeRetour, haut = (int16_t)lroundf(y) - kDecalageIconeRetour;
    const Rect icone = {haut, gauche, (int16_t)(haut + kTailleIconeRetour), (int16_t)(gauche + kTailleIconeRetour)};
    DessineImage(&icone, kIconeRetour, false, 100, 100);
}

// The drag's feedback in the window: a line in the marks' colour from the
// mark's anchor above its staff to the mouse; with the whole mark moving,
// its copy drawn at the mouse too. In the page views, when the bar under
// the mouse (mesureSouris) is on another system, that system shows the
// anchor the mark would take there as well.
void DessineRetour(SDoc *doc, PorteeHdl portee, const Renvoi *r, Point souris, int16_t mesureSouris, Boolean copie)
{
    PartitionHdl partition = doc->partitionCourante;
    float x, y;
    if (!AncreRetour(doc, portee, r, r->mesure, &x, &y))
        return;
    ForeColor(kCouleurRetour); // the classic blue
    FPenSize(2, 2);
    FMoveTo(x, y);
    FLineTo((float)souris.h, (float)souris.v);
    FPenSize(1, 1);
    IconeRetour(x, y);
    float xs, ys;
    if ((FenetreEnModePage(doc) || FenetreEnModeDeroulant(doc)) && mesureSouris >= 0 &&
        mesureSouris < (*partition)->nbMesures && mesureSouris != r->mesure &&
        AncreRetour(doc, portee, r, mesureSouris, &xs, &ys) && ys != y) {
        ForeColor(kCouleurRetour);
        IconeRetour(xs, ys);
    }
    if (copie) {
        ForeColor(kCouleurRetour);
        const float haut = (float)souris.v, bas = haut + 4.0f * (*portee)->interligneFenetre;
        DessineRenvoi(partition, portee, r, false, souris.h, souris.v, haut, bas);
    }
    RGBForeColor(&kNoir);
}

// The bar a mark held by its line lands on: the one under the point half a
// bar to the right of the mouse (to the left for a mark that ends its bar).
int32_t MesureChute(PartitionHdl partition, const Renvoi *r, int32_t h)
{
    const int32_t demi = GetLargeurMesure(partition, GetMesureAuPosition(partition, h)) / 2;
    const int32_t x = h + (r->position == kRenvoiFinMesure ? -demi : demi);
    const int32_t mesure = GetMesureAuPosition(partition, std::max<int32_t>(0, x));
    return std::clamp<int32_t>(mesure, 0, std::max<int32_t>(0, (*partition)->nbMesures - 1));
}

void CopiePosition(PartitionHdl partition, int16_t index, int16_t modifieurs)
{
    const Renvoi modele = *GetRenvoi(partition, index);
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        Renvoi *r = GetRenvoi(partition, i);
        if (i == index)
            continue;
        if (modifieurs == 1) {
            r->decalageV = modele.decalageV;
        } else if (r->genre == modele.genre) {
            r->decalageV = modele.decalageV;
            if (modifieurs == 3)
                r->decalageH = modele.decalageH;
        }
    }
}

} // namespace

int16_t DeplaceRenvoiSouris(SDoc *doc, PorteeHdl portee, int16_t index, LongPoint position, uint8_t ligne,
                            const LongRect *, int16_t modifieurs)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!GetRenvoi(partition, index) || !portee)
        return 1;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    const int16_t resolution = GetResolution();
    // The tool measures at the score's resolution, and in page view at the
    // scale the page's content is drawn at; the window is redrawn, and the
    // score laid out, outside that scale.
    Handle echelle = nullptr;
    auto prendEchelle = [&]() {
        echelle = PrendEchelleContenuPage(doc);
        SetResolutionPartition(partition);
    };
    auto quitteEchelle = [&]() {
        QuitteEchelleContenuPage(doc, echelle);
        echelle = nullptr;
        SetResolutionPartition(partition);
    };
    SetResolutionPartition(partition);
    PrepareUndo(doc, 1, kUndoDeplaceRenvoi);
    SetCurseur(kCurseurDeplaceRenvoi);
    const Renvoi origine = *GetRenvoi(partition, index);
    // Distances are taken from where the button went down.
    Point souris;
    GetMouse(&souris);
    prendEchelle();
    position = PositionSouris(doc, portee, souris);
    const int32_t decalageClic =
        position.h - XTexteVue(partition, &origine, AncreMesure(partition, &origine, origine.mesure));
    quitteEchelle();
    Boolean bouge = false, pas = false;
    LongPoint dernier = position;
    while (StillDown()) {
        AttendMouvementSouris(&souris);
        AutoDefilementFenetre(doc, souris, true, true);
        prendEchelle();
        const LongPoint p = PositionSouris(doc, portee, souris);
        if ((p.h == dernier.h && p.v == dernier.v) || p.h < 0) {
            quitteEchelle();
            continue;
        }
        dernier = p;
        pas = true;
        if (ligne) {
            // The whole mark moves at the release; until then its copy
            // follows the mouse.
            const int16_t mesure = (int16_t)MesureChute(partition, &origine, p.h);
            quitteEchelle();
            RedessineFenetre(doc, 15);
            prendEchelle();
            DessineRetour(doc, portee, &origine, souris, mesure, true);
            quitteEchelle();
            continue;
        }
        Renvoi copie = *GetRenvoi(partition, index);
        const Boolean suit = SuitTexte(partition, &copie, p, decalageClic, origine.decalageV, p.v - position.v);
        quitteEchelle();
        if (!suit)
            continue;
        *GetRenvoi(partition, index) = copie;
        if (modifieurs)
            CopiePosition(partition, index, modifieurs);
        bouge = true;
        InvalideMiseEnPageFenetre(doc);
        RedessineFenetre(doc, 15);
        prendEchelle();
        DessineRetour(doc, portee, &copie, souris, copie.mesure, false);
        quitteEchelle();
    }
    if (ligne && (dernier.h != position.h || dernier.v != position.v)) {
        prendEchelle();
        Renvoi *r = GetRenvoi(partition, index);
        const int32_t mesure = MesureChute(partition, r, dernier.h);
        if (r->styleBarre == 0) {
            const int32_t ancre = AncreMesure(partition, r, (int16_t)mesure);
            const int32_t chute = std::max(dernier.h, GetPositionMesure(partition, 0));
            // The drop height stays within the staff's band; a text held
            // above the band may stay at the height it was held at.
            int32_t x0 = 0, y0 = GetHautRenvoisPortee(portee);
            OrigineRenvoiFenetre(doc, portee, &origine, &x0, &y0);
            const int32_t haut = std::min<int32_t>((*portee)->bornes.top - y0, position.v);
            const int32_t bas = std::max<int32_t>((*portee)->bornes.bottom - y0, position.v);
            const int32_t v = std::clamp<int32_t>(dernier.v, haut, bas);
            Renvoi pose = *r;
            pose.mesure = (int16_t)mesure;
            r->decalageH = DecalageTexteVue(partition, &pose, ancre, chute);
            r->decalageV = (int16_t)(r->decalageV + EchelleResolutionInverse(v - position.v));
        }
        r->mesure = (int16_t)mesure;
        bouge = r->mesure != origine.mesure || r->decalageH != origine.decalageH || r->decalageV != origine.decalageV;
        quitteEchelle();
    }
    if (bouge) {
        // Another mark of the same kind of place at the new bar gives way.
        const Renvoi deplace = *GetRenvoi(partition, index);
        const int16_t categorie = GetCategorieRenvoi(&deplace);
        for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
            const Renvoi *r = GetRenvoi(partition, i);
            if (i != index && r->mesure == deplace.mesure && GetCategorieRenvoi(r) == categorie) {
                SupprimeRenvoi(partition, i, true);
                if (i < index)
                    index--;
                break;
            }
        }
        TrieRenvois(partition, index);
        RecalculeDerniereMesureRenvoi(partition);
        RecalculeSequenceEtAffiche(partition);
        InvalideChantPartition(partition);
        MarqueMiseAJourPartition(partition, 3);
        InvalideMiseEnPageFenetre(doc);
        RedessineFenetre(doc, 15);
        MarqueDocumentModifie(doc, 0);
    } else if (pas) {
        RedessineFenetre(doc, 15); // takes the feedback away
    }
    SetResolution(resolution);
    _SetPort(avant);
    return 1;
}
