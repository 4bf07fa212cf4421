// Note marks: vocabulary, default offsets, anchors and automatic placement.
#include "SMARQUES.h"
#include "BreSymbolesMicrotonaux.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreTablature.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "Preferences.h"
#include "BrePaletteMarques.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Bits of an element's drapeaux. The first marks a stem pointing down; the second tells the left
// and right placements which edge of the head the given x stands for.
enum { kHampeBas = 0x04, kTeteAutreCote = 0x08 };

// Both bounds are included.
static Boolean Dans(uint16_t g, uint16_t a, uint16_t b) { return g >= a && g <= b; }

// ---------------------------------------------------------------------------
// Kind data

uint32_t GetIdGraphiqueMarque(const MarqueElement *m)
{
    // The bytes of donnees have no guaranteed alignment, so values are copied out and not read
    // through a cast pointer. The same bytes hold an arc's variant, so the mark's kind decides
    // which reading is valid.
    uint32_t id;
    memcpy(&id, &m->donnees[0], sizeof id);
    return id;
}

float GetEchelleGraphiqueMarque(const MarqueElement *m)
{
    float e;
    memcpy(&e, &m->donnees[4], sizeof e);
    // A record that never had a scale holds 0: it stands for the natural size.
    if (!(e >= 1e-8f))
        return 1.0f;
    // The upper bound repeats the one in the setter, so a record filled some other way still gives
    // at most 2.
    return e > 2.0f ? 2.0f : e;
}

void SetEchelleGraphiqueMarque(MarqueElement *m, float echelle)
{
    // Written as a negation so that a NaN is caught as well. The floor is above zero because the
    // getter reads anything smaller as the natural size: asking for 0 gives back 1e-8, not 1.
    if (!(echelle >= 1e-8f))
        echelle = 1e-8f;
    if (echelle > 2.0f)
        echelle = 2.0f;
    memcpy(&m->donnees[4], &echelle, sizeof echelle);
}

static int16_t Lit16(const uint8_t *p)
{
    int16_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

static void Ecrit16(uint8_t *p, int16_t v) { memcpy(p, &v, sizeof v); }

void GetArcMarque(const MarqueElement *m, ArcMarque *arc)
{
    // An arc fills the record with its variant, then six 16-bit values at bytes 4 to 15. Bytes 4
    // to 7 are also where a graphic mark keeps its scale. SetArcMarque must keep the same layout.
    memcpy(&arc->variante, &m->donnees[0], sizeof arc->variante);
    arc->milieuX = Lit16(&m->donnees[4]);
    arc->milieuY = Lit16(&m->donnees[6]);
    arc->finX = Lit16(&m->donnees[8]);
    arc->finY = Lit16(&m->donnees[10]);
    arc->epaisseur = Lit16(&m->donnees[12]);
    arc->courbure = Lit16(&m->donnees[14]);
}

void SetArcMarque(MarqueElement *m, const ArcMarque *arc)
{
    memcpy(&m->donnees[0], &arc->variante, sizeof arc->variante);
    Ecrit16(&m->donnees[4], arc->milieuX);
    Ecrit16(&m->donnees[6], arc->milieuY);
    Ecrit16(&m->donnees[8], arc->finX);
    Ecrit16(&m->donnees[10], arc->finY);
    Ecrit16(&m->donnees[12], arc->epaisseur);
    Ecrit16(&m->donnees[14], arc->courbure);
}

// ---------------------------------------------------------------------------
// Kinds

Boolean EstMarqueMicrotonale(uint16_t genre) { return Dans(genre, 1000, 1357); }
Boolean EstMarqueTechnique(uint16_t genre) { return Dans(genre, 1, 11); }
Boolean EstMarqueTexte(uint16_t genre) { return genre == 99 || genre == 100 || genre == 106; }

Boolean EstMarqueEtendue(uint16_t genre)
{
    return Dans(genre, 31, 34) || genre == 98 || genre == 106 || genre == 110;
}

Boolean EstMarqueProcheNote(uint16_t genre)
{
    return genre == 28 || Dans(genre, 59, 64) || genre == 94 || genre == 101 || genre == 102 ||
           EstMarqueMicrotonale(genre);
}

// Kinds 6 and 11 are left out of the technique range here; PositionMarqueVisible has separate
// rules for them.
Boolean EstMarqueTechniqueLiee(uint16_t genre) { return Dans(genre, 1, 5) || Dans(genre, 7, 10); }

// ---------------------------------------------------------------------------
// Placement cycle

static const int16_t kCycleStyles[] = {128, 192, 0, 64, 32, 96, 16, -1};

int16_t GetIndexStyle(int16_t style)
{
    // The closing -1 ends the search, so a style can never be negative. Style 128 gives 0, style
    // 16 gives 6, and an unlisted style gives -1.
    for (int16_t k = 0; kCycleStyles[k] >= 0; k++)
        if (kCycleStyles[k] == style)
            return k;
    return -1;
}

int16_t GetStyleIndex(int16_t index)
{
    // The count leaves out the closing -1, so 0 to 6 are valid; any other index falls back to the
    // first style, 128.
    if (index < 0 || index >= (int16_t)(sizeof kCycleStyles / sizeof kCycleStyles[0]) - 1)
        return kCycleStyles[0];
    return kCycleStyles[index];
}

int16_t StyleSuivant(int16_t style)
{
    const int16_t k = GetIndexStyle(style);
    // After the last style, 16, the next entry is the end mark and the cycle returns to 128. An
    // unknown style also restarts there.
    if (k < 0 || kCycleStyles[k + 1] < 0)
        return kCycleStyles[0];
    return kCycleStyles[k + 1];
}

int16_t GetIconeStyle(int16_t style)
{
    switch (style) {
    case 0: return 262;
    case 16: return 272;
    case 32: return 258;
    case 64: return 263;
    case 96: return 259;
    case 192: return 261;
    // Style 128 and any value outside the cycle share this icon.
    default: return 260;
    }
}

void GetNomStyle(int16_t style, char *nom)
{
    if (!nom)
        return;
    // The cycle counts from 0 and the names from 1, so style 128 asks for string 1; an unknown
    // style asks for string 0.
    const char *texte = GetIndChaineUTF(kListeNomsStylesMarque, (int16_t)(GetIndexStyle(style) + 1));
    nom[0] = 0;
    if (texte) {
        // strncpy pads with zeros up to its limit, so even a short name writes 256 bytes in all:
        // the caller's buffer must have that size.
        strncpy(nom, texte, 255);
        nom[255] = 0;
    }
}

// ---------------------------------------------------------------------------
// Stem-direction partners and old placements

static const int16_t kPartenaires[] = {56, 55, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 102, 101,
                                       61, 62, 63, 64, 49, 50, 45, 46, 44, 105, -1};

// The table holds pairs, the stem-up kind first and the stem-down kind second. With the stem down
// 56 becomes 55, with the stem up 55 becomes 56. A kind that already suits the stem, or has no
// partner, stays, so repeating the call changes nothing.
static void OrienteGenre(Boolean hampeBas, MarqueElement *m)
{
    for (int k = 0; kPartenaires[k] >= 0; k += 2) {
        if (hampeBas && m->genre == (uint16_t)kPartenaires[k]) {
            m->genre = (uint16_t)kPartenaires[k + 1];
            return;
        }
        if (!hampeBas && m->genre == (uint16_t)kPartenaires[k + 1]) {
            m->genre = (uint16_t)kPartenaires[k];
            return;
        }
    }
}

void OrienteMarque(Boolean hampeBas, MarqueElement *m)
{
    // Only a mark that follows the stem may change kind; the others keep theirs whatever the
    // direction.
    if (m && SuitHampeMarque(m))
        OrienteGenre(hampeBas, m);
}

// Gives the placement implied by the kind alone, or -1 when the kind implies none. Partners can
// differ: 49 goes to 128 and 50 to 192, 101 to 0 and 102 to 64.
int16_t GetStyleAncienneMarque(uint16_t g)
{
    if (EstMarqueMicrotonale(g))
        return kStyleMarqueGauche;
    if (Dans(g, 1, 10))
        return 96;
    if (Dans(g, 29, 39) || g == 49 || g == 98)
        return 128;
    if (g == 50)
        return 192;
    if (Dans(g, 57, 60) || g == 101 || g == 103 || g == 104)
        return 0;
    if (g == 102)
        return 64;
    return -1;
}

// ---------------------------------------------------------------------------
// Default offsets

struct Decalage {
    // Signed bytes, as they are stored in the mark. A positive x goes right and a positive y goes
    // up, except for a mark that follows a downward stem, where CalculePositionMarque mirrors
    // both.
    int8_t x, y;
};

static Boolean DansListe(uint16_t g, std::initializer_list<uint16_t> liste)
{
    for (uint16_t v : liste)
        if (v == g)
            return true;
    return false;
}

// The first test that matches wins, and a kind matched by none gets no offset. Only kinds 51 to 54
// depend on the stem direction.
static Decalage DefautDessus(uint16_t g, Boolean hampeBas)
{
    if (DansListe(g, {6, 46, 55, 56, 75, 76, 107}) || Dans(g, 65, 72))
        return {0, 4};
    if (g == 7)
        return {5, -3};
    if (g == 13)
        return {0, 6};
    if (DansListe(g, {14, 15, 21, 28, 35, 40, 50}))
        return {0, 3};
    if (Dans(g, 16, 18) || Dans(g, 22, 27) || Dans(g, 83, 86) || Dans(g, 88, 93) || g == 111 || g == 112)
        return {-2, 6};
    if (g == 19)
        return {-3, 0};
    if (DansListe(g, {20, 59, 94}))
        return {0, 1};
    if (g == 29 || g == 30)
        return {3, 2};
    if (DansListe(g, {43, 57, 58}))
        return {0, -1};
    if (Dans(g, 51, 53))
        return hampeBas ? Decalage{-4, -16} : Decalage{3, -13};
    if (g == 54)
        return hampeBas ? Decalage{-4, -18} : Decalage{3, -10};
    if (g == 61 || g == 64)
        return {0, 2};
    if (g == 95 || g == 96)
        return {-3, 4};
    if (g == 97)
        return {-2, 2};
    return {0, 0};
}

static Decalage DefautDessous(uint16_t g, Boolean hampeBas)
{
    switch (g) {
    case 1: return {-6, -5};
    case 2: return {-8, -5};
    case 4: return {7, 17};
    case 5: return {7, 10};
    case 6: return {-1, -7};
    case 7: return {6, 8};
    case 8: case 9: case 10: return {4, 6};
    case 12: return {6, 6};
    case 14: case 15: case 28: case 42: return {0, -5};
    case 16: case 17: case 18: return {-2, 0};
    case 19: return {-4, 10};
    case 21: case 35: return {0, 1};
    case 40: case 49: return {0, -8};
    case 41: return {-1, -4};
    case 43: case 57: case 58: return {0, -2};
    case 50: return {0, -4};
    case 51: case 52: return hampeBas ? Decalage{-5, 13} : Decalage{3, 17};
    case 53: return hampeBas ? Decalage{-5, 11} : Decalage{3, 18};
    case 54: return hampeBas ? Decalage{-5, 9} : Decalage{3, 20};
    case 55: return {0, -3};
    case 56: return {0, -10};
    case 95: return {-3, 0};
    case 96: return {-5, -9};
    case 97: return {-2, -8};
    case 106: return {0, -14};
    default: break;
    }
    // Reached only by kinds without a case above, so a kind added to both places takes its value
    // from the switch.
    if (g == 20 || Dans(g, 22, 27) || Dans(g, 65, 76) || Dans(g, 83, 93) || g == 111 || g == 112)
        return {0, -6};
    if (Dans(g, 31, 34))
        return {-10, -8};
    return {0, 0};
}

static Decalage DefautBasPortee(uint16_t g)
{
    if (g == 14 || g == 15)
        return {0, -17};
    if (g == 20 || g == 55 || g == 56 || Dans(g, 65, 76))
        return {0, -6};
    if (g == 46)
        return {0, -7};
    if (g == 50)
        return {2, -20};
    if (g == 105)
        return {0, -14};
    return {0, 0};
}

// The range is symmetric, leaving out -128, so that a saturated offset can change sign and still
// fit in a byte.
static int8_t Sature8(int32_t v) { return (int8_t)(v < -127 ? -127 : v > 127 ? 127 : v); }

void SetDecalageDefautMarque(MarqueElement *m, Boolean hampeBas)
{
    if (!m)
        return;
    // All four offsets are cleared first: a style or kind without a default ends at zero, and
    // earlier tablature offsets do not survive.
    DecalXMarque(m) = DecalYMarque(m) = 0;
    DecalTabXMarque(m) = DecalTabYMarque(m) = 0;
    const uint16_t g = m->genre;
    Decalage d = {0, 0};
    switch (StyleMarque(m)) {
    case kStyleMarqueDessus: d = DefautDessus(g, hampeBas); break;
    case kStyleMarqueDessous: d = DefautDessous(g, hampeBas); break;
    // A microtonal symbol is moved left by its own width, so that it ends where it would otherwise
    // begin. Its symbol index is the kind less 1000, and a width above 127 stops at -127.
    case kStyleMarqueGauche:
        if (g == 19)
            d = {-5, -5};
        else if (g == 98)
            d = {-4, 15};
        else if (EstMarqueMicrotonale(g))
            d = {Sature8(-(int32_t)GetLargeurSymboleMicrotonal((int32_t)g - 1000)), 0};
        break;
    case kStyleMarqueBasPortee: d = DefautBasPortee(g); break;
    case kStyleMarqueHautPortee:
        if (g == 45)
            d = {4, -3};
        break;
    default: break;
    }
    DecalXMarque(m) = d.x;
    DecalYMarque(m) = d.y;
}

// Runs the defaults on a temporary mark whose other fields are zero. The stem is taken as up, so
// kinds 51 to 54 give their stem-up values. Either result pointer may be null.
void CalculeDecalageMarque(int16_t genre, uint8_t code, uint8_t hampe, int16_t *h, int16_t *v)
{
    MarqueElement m;
    memset(&m, 0, sizeof m);
    m.genre = (uint16_t)genre;
    StyleMarque(&m) = code;
    SuitHampeMarque(&m) = hampe;
    SetDecalageDefautMarque(&m, false);
    if (h)
        *h = DecalXMarque(&m);
    if (v)
        *v = DecalYMarque(&m);
}

// ---------------------------------------------------------------------------
// Anchors

static PartitionHdl PartitionPortee(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// The y of the staff's lowest line, from which line k is k line spaces higher. The screen and
// layout versions are in different units and must not be mixed. The staff must not be null.
static int32_t BasEcran(PorteeHdl portee) { return (*portee)->bornes.top + (*portee)->ligneBaseFenetre; }
static int32_t BasLayout(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

// On entry x and y hold the note's point; on return, the mark's. The placement first moves that
// point by whole measures (head width, line space, stem length), then the mark's offsets are added
// in tenths of a unit so that rounding comes last. With a null argument the point stays as it was.
void CalculePositionMarque(Boolean ecran, PorteeHdl portee, const EltPortee *element, int32_t i,
                           const MarqueElement *m, int32_t *x, int32_t *y)
{
    if (!portee || !element || !m || !x || !y)
        return;
    PartitionHdl partition = PartitionPortee(portee);
    const float hw = ecran ? (*portee)->largeurTeteFenetre : (*portee)->largeurTete;
    const float ls = ecran ? (*portee)->interligneFenetre : (*portee)->interligneLayout;
    const float l = ecran ? (float)GetLongueurHampeEcran(portee, element, i, 0)
                          : (float)GetLongueurHampe(portee, element, i);
    const int32_t bas = ecran ? BasEcran(portee) : BasLayout(portee);
    const Boolean hampeBas = (element->drapeaux & kHampeBas) != 0;
    const Boolean autreCote = (element->drapeaux & kTeteAutreCote) != 0;
    const uint8_t suit = ((MarqueElement *)m)->creation;

    // The offset bytes are read as signed and brought to tenths: an offset of 3 becomes 30.
    int32_t dx = 10 * (int8_t)m->octetA;
    const int32_t dy = 10 * (int8_t)m->octetB;
    int32_t e = dy + 1;
    int32_t p = m->placement;
    if (hampeBas) {
        e = dy - 5;
        // A following mark is mirrored for a downward stem. Flipping bit 64 exchanges 0 with 64,
        // 32 with 96 and 128 with 192, and both offsets change sign. With offsets 3 and 4 and
        // placement 0, a stem up gives dx 30 and v -101; a stem down gives placement 64, dx -30
        // and v 95.
        if (suit) {
            p ^= 64;
            dx = -dx;
            e = 5 - dy;
        }
    }
    // Tenths of the vertical offset, in the requested units.
    auto dixiemes = [&](int32_t v) -> float {
        // Adding 5 before dividing by ten rounds a positive value to the nearest unit. The layout
        // result is whole at once, 46 tenths giving 5; the screen keeps the fraction until the
        // coordinate is truncated.
        return ecran ? (EchelleResolutionFloat((float)v) + 5.0f) * 0.1f
                     : (float)((EchelleTaillePortee(partition, v) + 5) / 10);
    };
    float fx = (float)*x, fy = (float)*y;
    int32_t v = 0;
    switch (p) {
    case 64:
        fx += hw / 2;
        // Below the note, the mark must clear the stem only when the stem points down; otherwise
        // one line space from the note's y is enough.
        if (!hampeBas) {
            fy += ls;
            v = -e;
        } else {
            fy += l;
            v = (suit ? 60 : 40) - e;
        }
        break;
    case 0:
        fx += hw / 2;
        // Above the note, the stem is in the way only when it points up. The 60 tenths that follow
        // add six units of clearance.
        if (!hampeBas)
            fy -= l;
        v = -60 - e;
        break;
    case 32:
        // A left mark starts from x, or one head width further when the head is on the other side.
        // The right placement below makes the opposite choice.
        if (autreCote)
            fx += hw;
        dx -= 80;
        v = -e;
        break;
    case 96:
        if (!autreCote)
            fx += hw;
        dx += 60;
        v = -e;
        break;
    case 128:
        fx += hw / 2;
        // The staff placements ignore the note's height: they start one line space above the top
        // of five lines, or one below the lowest. The vertical offset is already counted here, so
        // v stays 0 and is not added twice.
        fy = (float)bas - 5 * ls - dixiemes(e);
        break;
    case 192:
        fx += hw / 2;
        fy = (float)bas + ls - dixiemes(e);
        break;
    default:
        break;
    }
    // The anchor is cut to whole units before the offset is added, so each part is rounded by
    // itself.
    int32_t ix = (int32_t)fx, iy = (int32_t)fy;
    if (ecran) {
        ix = (int32_t)((float)ix + (EchelleResolutionFloat((float)dx) + 5.0f) * 0.1f);
        iy = (int32_t)((float)iy + (EchelleResolutionFloat((float)v) + 5.0f) * 0.1f);
    } else {
        ix += (EchelleTaillePortee(partition, dx) + 5) / 10;
        iy += (EchelleTaillePortee(partition, v) + 5) / 10;
    }
    *x = ix;
    *y = iy;
}

// Returns whether mark j of the attachment is to be drawn, and its position when both xs and ys
// are given. An index of -1 answers true and writes nothing. A false answer leaves xs and ys
// untouched.
Boolean PositionMarqueVisible(Boolean ecran, PorteeHdl portee, const EltPortee *element, int32_t i, int16_t j,
                              int32_t x, int32_t y, uint8_t tablature, int32_t *xs, int32_t *ys, int16_t attributs)
{
    if (attributs == -1)
        return true;
    if (!portee || !(*portee)->attributs || attributs < 0 || attributs >= (*portee)->nbAttributs)
        return false;
    const AttributsElement *a = &((const AttributsElement *)*(*portee)->attributs)[attributs];
    if (!a->marques || j < 0 || j >= GetNbMarques(a->marques))
        return false;
    MarqueElement m = ((const MarqueElement *)*a->marques)[j];
    // Kind 11 is never shown, kind 6 not on a tablature, and the linked techniques (1 to 5 and 7
    // to 10) not when the attachment has a slur link.
    if (m.genre == 11 || (m.genre == 6 && tablature) ||
        (EstMarqueTechniqueLiee(m.genre) && LienLiaisonAttributs(a) != 0))
        return false;
    // The position routines work in place, so the results must first hold the note's point.
    if (xs)
        *xs = x;
    if (ys)
        *ys = y;
    if (!xs || !ys)
        return true;
    if (tablature)
        CalculePositionMarqueTablature(ecran, portee, element, &m, xs, ys);
    else
        CalculePositionMarque(ecran, portee, element, i, &m, xs, ys);
    return true;
}

// The tablature record's anchor: its placement routine when it has one;
// otherwise both horizontal offsets add up, the tablature offset alone
// counts vertically, upwards, less the note offset for a mark right of the
// head. Without a record the point stays.
void CalculePositionMarqueTablature(Boolean ecran, PorteeHdl portee, const EltPortee *element, const MarqueElement *marque,
                                    int32_t *x, int32_t *y)
{
    if (!portee || !marque || !x || !y || !GetTablaturePortee(portee))
        return;
    if (PlaceMarqueSurTablature(ecran, portee, element, marque, x, y))
        return;
    MarqueElement m = *marque;
    const int32_t dx = DecalXMarque(&m) + DecalTabXMarque(&m);
    int32_t dy = DecalTabYMarque(&m);
    if (StyleMarque(&m) == kStyleMarqueDroite)
        dy -= DecalYMarque(&m);
    if (ecran) {
        *x += (int32_t)EchelleResolutionFloat((float)dx);
        *y -= (int32_t)EchelleResolutionFloat((float)dy);
    } else {
        *x += EchelleTaillePortee(PartitionPortee(portee), dx);
        *y -= EchelleTaillePortee(PartitionPortee(portee), dy);
    }
}

// The three points are the start, the middle and the end of the arc. The last two are stored
// relative to the start, in whole units, and here a positive y goes down, unlike the offsets of a
// mark.
void GetPointsArcMarque(PartitionHdl partition, int32_t x, int32_t y, const MarqueElement *m, int32_t *x0,
                        int32_t *y0, int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2)
{
    ArcMarque arc;
    GetArcMarque(m, &arc);
    *x0 = x;
    *y0 = y;
    *x1 = x + EchelleTaillePortee(partition, arc.milieuX);
    *y1 = y + EchelleTaillePortee(partition, arc.milieuY);
    *x2 = x + EchelleTaillePortee(partition, arc.finX);
    *y2 = y + EchelleTaillePortee(partition, arc.finY);
}

// ---------------------------------------------------------------------------
// Automatic placement

void InitPositionMarque(PorteeHdl portee, const EltPortee *element, int32_t i, MarqueElement *m)
{
    // Gives a new mark its starting offset. A vertical default that remains non-zero freezes the
    // mark, and PlaceMarque will then leave it alone; a zero default lets it be placed
    // automatically.
    if (!portee || !element || !m)
        return;
    // The resolution is shared state: it is set to the score's only for this conversion and put
    // back before anything else runs.
    const int16_t avant = GetResolution();
    SetResolutionPartition(PartitionPortee(portee));
    // The factor is 1 for a line space of 6 units. With 9 units it is 1.5, and a default y of 4
    // becomes 6.
    const float f = (float)EchelleResolutionInverse((int32_t)(*portee)->interligneFenetre) / 6.0f;
    SetResolution(avant);

    // A palette that leaves the origin to the preferences gives the
    // user's offsets for the kinds it offers.
    if (!DefautsMarquePalettes(m))
        SetDecalageDefautMarque(m, (element->drapeaux & kHampeBas) != 0);
    // The conversion drops the fraction, so a default of 1 on a small staff can become 0 and leave
    // the mark to automatic placement.
    DecalYMarque(m) = Sature8((int32_t)((float)DecalYMarque(m) * f));
    if (DecalYMarque(m) == 0)
        PlaceMarque(portee, element, i, m);
    else
        FigeMarque(m) = 1;
}

// The result points into the staff's attachment table and holds only until the next allocation.
// Null means that the element has no attachment or that its slot is outside the table.
static const AttributsElement *AttributsDe(PorteeHdl portee, const EltPortee *element)
{
    const uint16_t slot = element->attributs;
    if (slot == kPasDAttribut || !(*portee)->attributs || slot >= (uint16_t)(*portee)->nbAttributs)
        return nullptr;
    return &((const AttributsElement *)*(*portee)->attributs)[slot];
}

// Marks near their note step half a space away from the nearest line.
static void PlaceMarqueProcheNote(PorteeHdl portee, const EltPortee *element, int32_t i, MarqueElement *m)
{
    PartitionHdl partition = PartitionPortee(portee);
    const float ls = (*portee)->interligneLayout;
    // Half a line space in the units of the stored offsets, rounded down: 7 units give 3.
    const int32_t h = EchelleTaillePorteeInverse(partition, (int32_t)ls) / 2;
    const int32_t noteY = AppelleCallbackTempsElement(portee, i);
    // For a following mark with the stem down, the position routine mirrors the offset, so each
    // step below must change sign to move the mark the intended way.
    const Boolean inverse = SuitHampeMarque(m) && (element->drapeaux & kHampeBas);
    int32_t x0 = 0, y0 = noteY;
    CalculePositionMarque(false, portee, element, i, m, &x0, &y0);
    // Kind 94 keeps at least half a space from its note, on the side where it already is. An
    // offset that is already larger is kept.
    if (m->genre == 94 && noteY != y0) {
        int32_t t = noteY < y0 ? -h : h;
        if (inverse)
            t = -t;
        if (std::abs((int32_t)DecalYMarque(m)) < std::abs(t))
            DecalYMarque(m) = Sature8(t);
    }
    // Measured again because the offset may just have changed; the line test needs the position
    // the mark now has.
    int32_t x1 = 0, y1 = noteY;
    CalculePositionMarque(false, portee, element, i, m, &x1, &y1);
    const float bas = (float)BasLayout(portee);
    // A mark touches a line when its y is less than a quarter of a line space from it.
    auto touche = [&](int32_t position) { return std::fabs((float)y1 - (bas - (float)position * ls)) < ls / 4; };
    Boolean collision = false;
    int32_t plusBasse = (int16_t)(*portee)->reglagesLignes[0];
    int32_t plusHaute = (int16_t)(*portee)->reglagesLignes[1];
    // Positions run from -5 to 10, with 0 the lowest line of the staff, hence the shift of 5 into
    // the table. The loop tests the lines present and widens the known extent to include them.
    for (int32_t k = -5; k <= 10; k++) {
        if (!(*portee)->lignes[k + 5])
            continue;
        if (k < plusBasse)
            plusBasse = k;
        if (k > plusHaute)
            plusHaute = k;
        if (touche(k))
            collision = true;
    }
    // Ledger lines are tested too. Those below the staff matter to a mark above its note, as they
    // lie between a low note and the staff; the next loop does the same for a mark below a high
    // note.
    if (!collision && y1 < noteY)
        for (int32_t k = -5; k < plusBasse && !collision; k++)
            collision = touche(k);
    if (!collision && y1 > noteY)
        for (int32_t k = plusHaute + 1; k <= 10 && !collision; k++)
            collision = touche(k);
    if (!collision)
        return;
    // The step goes away from the note. With a step of 3, an offset of 4 above the note becomes 7,
    // or 1 when the mark is mirrored, which moves it the same way on the page.
    int32_t s = noteY < y0 ? -h : h;
    if (inverse)
        s = -s;
    // Saturated rather than wrapped: a wrapped offset flips the mark to
    // the other side of its note.
    DecalYMarque(m) = Sature8((int32_t)DecalYMarque(m) + s);
}

// Marks above or below the staff keep a line space clear of the stem tip or
// the head, whichever is on their side.
static void PlaceMarqueHorsPortee(PorteeHdl portee, const EltPortee *element, int32_t i, MarqueElement *m)
{
    if ((*portee)->type == kPorteeTablature)
        return;
    // The old offset is cleared so that the rectangle is measured from the bare anchor; otherwise
    // repeated calls would add up.
    DecalYMarque(m) = 0;
    const Boolean hampeBas = (element->drapeaux & kHampeBas) != 0;
    // The kind is settled before measuring, because the partner symbol may have another size.
    if (SuitHampeMarque(m))
        OrienteGenre(hampeBas, m);
    const float ls = (*portee)->interligneLayout;
    const float l = (float)GetLongueurHampe(portee, element, i);
    const float bas = (float)BasLayout(portee);
    const int32_t noteY = AppelleCallbackTempsElement(portee, i);
    int32_t x = 0, y = noteY;
    CalculePositionMarque(false, portee, element, i, m, &x, &y);
    LongRect r;
    GetRectMarque(portee, m, x, y, &r, AttributsDe(portee, element));
    int32_t signe = 1, n = 0;
    // The side is taken from the measured rectangle, not from the style, since a downward stem can
    // send a following mark to the opposite side. A top edge above the middle line counts as above
    // the staff.
    if ((float)r.top < bas - 2 * ls) {
        // A following mark found above although its style is not the upper one has been mirrored,
        // so its offset must be negative to raise it.
        if (SuitHampeMarque(m))
            signe = StyleMarque(m) == kStyleMarqueHautPortee ? 1 : -1;
        const float d = (float)(r.bottom - y);
        if (!hampeBas) {
            // Already a full line space beyond the stem tip: the mark keeps the zero offset.
            if ((float)r.bottom < (float)noteY - ls - l)
                return;
            n = (int32_t)(d + ls + (bas - 5 * ls - (float)noteY) + l);
        } else {
            if ((float)r.bottom < (float)noteY - ls)
                return;
            n = (int32_t)(d + ls + (bas - 5 * ls - (float)noteY));
        }
    } else {
        if (SuitHampeMarque(m))
            signe = StyleMarque(m) != kStyleMarqueHautPortee ? 1 : -1;
        const float d = (float)(y - r.top);
        if (!hampeBas) {
            if ((float)r.top > (float)noteY + ls)
                return;
            // Same reckoning downwards, where a negative n lowers the mark. With the lowest line
            // at 100, line space 10, note 120 and d 4, n is -24: the top edge goes from 106 to
            // 130, one line space below the note.
            n = (int32_t)((bas - (float)noteY) - d);
        } else {
            if ((float)r.top > (float)noteY + ls + l)
                return;
            n = (int32_t)((bas - (float)noteY) - l - d);
        }
    }
    DecalYMarque(m) = Sature8(signe * EchelleResolutionInverse(n));
}

void PlaceMarque(PorteeHdl portee, const EltPortee *element, int32_t i, MarqueElement *m)
{
    // A frozen mark is never moved automatically, which protects offsets that were set on purpose.
    if (!portee || !element || !m || FigeMarque(m))
        return;
    // Staff placements are handled first, so a near-note kind placed outside the staff is treated
    // as a staff mark. Other marks matched by neither test keep their offset.
    if (StyleMarque(m) >= kStyleMarqueHautPortee)
        PlaceMarqueHorsPortee(portee, element, i, m);
    else if (EstMarqueProcheNote(m->genre))
        PlaceMarqueProcheNote(portee, element, i, m);
}

// The element and its attachment's mark count, or false when it has none.
static Boolean MarquesDe(PorteeHdl portee, int32_t i, EltPortee *element, int16_t *n)
{
    // The element is copied out, so the caller may go on using it after the staff's memory moves.
    // False also covers an empty mark list.
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return false;
    *element = ((const EltPortee *)*(*portee)->elements)[i];
    const AttributsElement *a = AttributsDe(portee, element);
    if (!a || !a->marques)
        return false;
    *n = GetNbMarques(a->marques);
    return *n > 0;
}

// Mark j of element i, by address; valid until the next allocation.
static MarqueElement *MarqueIndex(PorteeHdl portee, const EltPortee *element, int16_t j)
{
    const AttributsElement *a = AttributsDe(portee, element);
    if (!a || !a->marques || j < 0 || j >= GetNbMarques(a->marques))
        return nullptr;
    return &((MarqueElement *)*a->marques)[j];
}

static void PlaceMarquesIndex(PorteeHdl portee, int32_t i, Boolean orienter)
{
    EltPortee element;
    int16_t n = 0;
    if (!MarquesDe(portee, i, &element, &n))
        return;
    for (int16_t j = 0; j < n; j++) {
        MarqueElement *p = MarqueIndex(portee, &element, j);
        if (!p)
            return;
        // Worked on a copy: measuring a text may allocate.
        MarqueElement m = *p;
        if (orienter)
            OrienteMarque((element.drapeaux & kHampeBas) != 0, &m);
        PlaceMarque(portee, &element, i, &m);
        // The address is looked up again because placing the mark may have moved the list; writing
        // through the old pointer could corrupt memory.
        if ((p = MarqueIndex(portee, &element, j)) != nullptr)
            *p = m;
    }
}

void PlaceMarquesElement(PorteeHdl portee, int32_t i) { PlaceMarquesIndex(portee, i, false); }

void PlaceObjetsAccord(PorteeHdl portee, int32_t i)
{
    // Without this preference the marks are left as they are, neither turned nor moved.
    if (Prefs.AjusteOrnementsSelonSensTige)
        PlaceMarquesIndex(portee, i, true);
}

void PlaceObjetsElements(PorteeHdl portee, int32_t premier, int32_t dernier)
{
    if (!portee)
        return;
    // With 10 elements, a range of 12 to 20 becomes element 9 alone. An empty staff brings both
    // bounds to -1 and nothing is done.
    if (dernier > (*portee)->nbElements - 1)
        dernier = (*portee)->nbElements - 1;
    if (premier > dernier)
        premier = dernier;
    if (premier < 0)
        return;
    for (int32_t i = premier; i <= dernier; i++)
        PlaceObjetsAccord(portee, i);
}

void AjusteMarquesAccord(PorteeHdl portee, int32_t i)
{
    if (!Prefs.AjusteEffetsDansAccord || !portee || !(*portee)->attributs || (*portee)->type == kPorteeTablature)
        return;
    const int32_t nb = (*portee)->nbElements;
    if (i < 0 || i >= nb || !(*portee)->elements)
        return;
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    int32_t premier = i, dernier = i;
    // The chord flag on an element ties it to the next one. With flags on elements 4 and 5,
    // starting from any of 4, 5 or 6 finds the chord 4 to 6.
    while (premier > 0 && (elements[premier - 1].drapeaux & kDrapeauAccord))
        premier--;
    while (dernier < nb - 1 && (elements[dernier].drapeaux & kDrapeauAccord))
        dernier++;
    if (premier == dernier)
        return;
    for (int32_t e = premier; e <= dernier; e++) {
        EltPortee element = ((const EltPortee *)*(*portee)->elements)[e];
        int16_t n = 0;
        if (!MarquesDe(portee, e, &element, &n))
            continue;
        const Boolean hampeBas = (element.drapeaux & kHampeBas) != 0;
        for (int16_t j = 0; j < n; j++) {
            const MarqueElement *m = MarqueIndex(portee, &element, j);
            // Bit 32 is set in placements 32 and 96, the two sides of the head; such a mark does
            // not start a grouping.
            if (!m || (m->placement & 32))
                continue;
            const uint16_t genre = m->genre;
            // Starts at the largest value a stored offset can have, so the first mark found of
            // this kind can only lower or equal it.
            int32_t minimum = 127;
            for (int32_t c = premier; c <= dernier; c++) {
                EltPortee membre;
                int16_t k = 0;
                if (!MarquesDe(portee, c, &membre, &k))
                    continue;
                for (int16_t q = 0; q < k; q++) {
                    MarqueElement *autre = MarqueIndex(portee, &membre, q);
                    if (autre->genre == genre && DecalYMarque(autre) < minimum)
                        minimum = DecalYMarque(autre);
                }
            }
            for (int32_t c = premier; c <= dernier; c++) {
                EltPortee membre;
                int16_t k = 0;
                if (!MarquesDe(portee, c, &membre, &k))
                    continue;
                for (int16_t q = 0; q < k; q++) {
                    MarqueElement *autre = MarqueIndex(portee, &membre, q);
                    if (autre->genre != genre)
                        continue;
                    // A mark of this kind is shown on the chord's first element when the stem is
                    // down, on its last when the stem is up, and hidden elsewhere. The shown one
                    // takes the smallest offset found among them all.
                    const Boolean montre = (c == premier && hampeBas) || (c == dernier && !hampeBas);
                    CacheMarque(autre) = montre ? 0 : 1;
                    if (montre)
                        DecalYMarque(autre) = (int8_t)minimum;
                }
            }
        }
    }
}
