// Fretted tablature drawing: the header (capo, "TAB" letters, tuning and
// time signature), the lines, bar lines, fret labels, rests, the note being
// entered and the hit-test rectangles. Geometry is the record's: string k's
// line lies k spacings below the first line (k limited to 6 in mode 1 and
// to 0 in mode 4), plus the scaled vertical offset. Main thread only.
#include "SGSTRYTHTablature.h"

#include "ArithmetiqueMesures.h"
#include "ArmuresPortee.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreNomsNotes.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "ColorManager.h"
#include "EffetsMarques.h"
#include "FiguresNotes.h"
#include "CouleursPortee.h"
#include "PortText.h"
#include "PorteeStandard.h"
#include "PorteeTablature.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "RepetitionsMesures.h"
#include "SCLEGRAF.h"
#include "SMARQUES.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TextState.h"
#include "TonalitesCles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// The negative values are pitches that stand for something other than a note, so a pitch of zero
// or more means a real note. The repeat signs are bytes 253, 252 and 251 read as signed numbers.
// The margins and gaps are in points and go through Points before use, while the two space entries
// are indexes into ReglagesPortees, not distances.
enum {
    kSymboleSpecial = 192,     // drawn for style 3 instead of the label
    kSymbolePoint = 46,        // augmentation dot
    kStyleSymbole = 3,
    kMargeFond = 2,            // points erased on each side of a label
    kEcartEntete = 8,
    kEcartChiffrage = 6,
    kSilence = -1,
    kRepetitionMesure = -3,    // 253: the one-bar repeat sign
    kRepetitionDeux = -4,      // 252
    kRepetitionQuatre = -5,    // 251
    kSymboleRepetition = 212,
    kSymboleCleTablature = 0xAE, // the TAB clef, centred on the baseline
    kDecalageRepetition = 7,
    kMarqueCerclee = 6,        // the mark a circled label carries
    kMargeOvale = 3,
    kOptionsPointsMasque = 0x0C,
    kEspaceApresSignature = 4, // the graphic setup's spaces after and before a time signature
    kEspaceAvantSignature = 6
};

// The index is the fret, with 0 as the open string written a. There is no j, so fret 8 is i and
// fret 9 is k. LibelleCase takes its bound from the size of this string, so letters can be added
// without touching the test.
const char kLettresLuth[] = "abcdefghiklmnopqstuvwxyz";
// Indexed by fret, and the text does not follow the index: fret 4 shows # and fret 5 shows 4.
// Frets past the table are numbered three lower than their index, so 17 shows 14.
const char *const kLibellesMode3[17] = {"0", "1", "2", "3", "#", "4", "5", "6", "7", "8", "9",
                                        "b", "10", "11", "12", "13", "1#"};
const char *const kLibellesMode4[6] = {"0", "1", "2", "3", "4", "4+"};
// Scale degree of each semitone of an octave. When two neighbours share a degree the second is the
// raised one and gets a plus sign in LibelleCase: semitone 5 is degree 3 and semitone 6 is 3+.
const int8_t kDegresDiatoniques[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6};

// Shortest duration each rest sign covers, longest first. The row with duration 0 ends the search
// and catches everything shorter, so it must stay last.
const struct {
    uint32_t duree;
    uint8_t code;
} kSilences[] = {{161280, 0xB7}, {80640, 0xEE}, {40320, 0xCE}, {20160, 0xE4}, {10080, 0xC5}, {5040, 0xA8}, {0, 0xF4}};

// Gives the raw pointer behind the record's handle, or null for no staff or no record. The drawing
// routines that call CalculeMetriquesTablature take the pointer again afterwards instead of
// keeping the old one; new code should do the same.
TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

// Number of lines really drawn, which can be smaller than the number of strings. The count is
// first held between 0 and kNbCordesTablature, so loops over the lines can index the cordes array.
// A lute with 10 courses gives 6 lines, and the single-line mode gives 1 whatever the record
// holds.
int32_t NbLignes(const TablaturePortee *t)
{
    const int32_t n = t->nbCordes < 0 ? 0 : t->nbCordes > kNbCordesTablature ? (int32_t)kNbCordesTablature : (int32_t)t->nbCordes;
    if (t->mode == kModeTabLigneUnique)
        return 1;
    if (t->mode == kModeTabLuth && n > 6)
        return 6;
    return n;
}

// The drawing height of the lines: one spacing in mode 4, at most five
// spacings in mode 1, the first-to-last distance otherwise.
float HauteurDessin(const TablaturePortee *t)
{
    if (t->mode == kModeTabLigneUnique)
        return t->interligneEcran;
    if (t->mode == kModeTabLuth) {
        // Thirteen courses give five spacings, four courses give three, and a record without
        // strings gives 0 rather than a negative height.
        const int32_t n = t->nbCordes - 1 < 5 ? t->nbCordes - 1 : 5;
        return (float)(n < 0 ? 0 : n) * t->interligneEcran;
    }
    return (float)t->hauteurEcran;
}

// The record's vertical shift in screen units. Whoever computes a line's y from the staff's top
// has to add it, or header, lines and bar lines would no longer meet.
float Decalage(const TablaturePortee *t)
{
    return t->decalage ? EchelleResolutionFloat((float)t->decalage) : 0.0f;
}

int16_t Points(int32_t v) { return (int16_t)EchelleResolution(v); }

// Measures with the font now selected, so the text style must be applied before the call. A width
// taken while the music font is still active would be wrong for the label.
int16_t Largeur(const char *texte) { return TextWidth(texte, 0, (int16_t)strlen(texte)); }

RGBColor CouleurLignes(const TablaturePortee *t)
{
    static const RGBColor kNoir = {0, 0, 0};
    return t->couleur.utilise ? t->couleur.couleur : kNoir;
}

// Scales a pen setting by the resolution over 288: a setting of 4 gives 1 at a resolution of 72
// and 4 at 288. The result is at least 1 so that thin lines don't vanish. A setting of 0 therefore
// also gives 1, which is why the bar line routines test for 0 themselves.
int16_t EpaisseurPlume(int16_t reglage)
{
    const int32_t e = (int32_t)GetResolution() * reglage / 288;
    return (int16_t)(e < 1 ? 1 : e);
}

// A horizontal line of pen rows from x1 to x2 with its top on y.
void LigneHorizontale(int16_t x1, int16_t x2, int16_t y, int16_t epaisseur)
{
    const Rect r = {y, x1, (int16_t)(y + epaisseur), x2};
    PaintRect(&r);
}

// The thickness goes to the right of x, and y2 is the first row not painted. Callers add the pen's
// thickness to y2 when the stroke must cover the last horizontal line.
void LigneVerticale(int16_t x, int16_t y1, int16_t y2, int16_t epaisseur)
{
    const Rect r = {y1, x, y2, (int16_t)(x + epaisseur)};
    PaintRect(&r);
}

uint8_t SymboleSilence(uint32_t duree)
{
    size_t k = 0;
    // Stops at the first row the duration reaches. A duration of 30240 is below 40320 but reaches
    // 20160, so it takes the sign of the 20160 row. The zero row ends the loop before it can run
    // off the table.
    while (kSilences[k].duree && duree < kSilences[k].duree)
        k++;
    return kSilences[k].code;
}

// Points in the flag's units: screen (resolution) or layout (staff size).
int32_t PointsUnite(PorteeHdl portee, Boolean ecran, int32_t v)
{
    return ecran ? EchelleResolution(v) : EchelleTaillePortee((*portee)->partition, v);
}

// The marks handle is tested before the search, so a note with attributes but no marks simply
// answers false.
Boolean PorteMarqueCerclee(PorteeHdl portee, const EltPortee *e)
{
    const AttributsElement *a = portee && e ? GetAttributsElement(portee, e) : nullptr;
    return a && a->marques && ChercheMarqueElement(a, kMarqueCerclee, nullptr);
}

// The middle of element i's bar: from the bar's x when the caller gave it,
// else from the element's own x.
int16_t XMilieuMesure(PorteeHdl portee, int32_t i, int16_t x, int16_t xMesure)
{
    PartitionHdl partition = (*portee)->partition;
    const int16_t mesure = GetMesureElement(portee, i);
    // Without a score or a bar there is nothing to centre in, and the element's own x comes back
    // unchanged.
    if (!partition || mesure < 0)
        return x;
    // Both 0 and -32768 mean that the caller gave no bar position. Otherwise the middle lies
    // between the end of the bar's header and its right edge: a header ending at 20 in a bar 120
    // wide puts it at 70 from the bar's x.
    if (xMesure != 0 && xMesure != -32768)
        return (int16_t)(xMesure + (GetFinEnteteMesure(partition, mesure) + GetLargeurMesure(partition, mesure)) / 2);
    // Works back to the bar's left edge from the element, which is taken to stand where the bar's
    // notes begin, then adds half the header and half the notes area.
    return (int16_t)(x - GetDebutNotesMesureBrut(partition, mesure) + GetFinEnteteMesure(partition, mesure) / 2 +
                     GetLargeurZoneNotes(partition, mesure) / 2);
}

// The repeat signs on the fretted lines' middle.
int32_t DessineSigneMesures(PorteeHdl portee, const TablaturePortee *t, int16_t x, int16_t xMesure, int32_t i,
                            const EltPortee *e)
{
    const float yMilieu = (float)((*portee)->bornes.top + t->yEcran) + Decalage(t) + HauteurDessin(t) / 2.0f;
    return DessineSigneMesuresTablature(portee, x, xMesure, i, e, (int16_t)yMilieu);
}

} // namespace

// The repeat signs that stand for bars: 253 in the middle of its bar, 252
// at its bar's end, 251 one bar further; all on yMilieu.
int32_t DessineSigneMesuresTablature(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, const EltPortee *e,
                                     int16_t yMilieu)
{
    // Answers 1 when a sign was drawn and 0 for any other element or when no bar is found. The
    // caller supplies the height, so this routine doesn't depend on how a given tablature lays out
    // its lines.
    if (!portee || !e)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    AppliqueCouleurPortee(portee);
    if (e->hauteur == kRepetitionMesure) {
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        // The symbol is drawn rightwards from the pen, so the pen starts some points to the left
        // of the bar's middle.
        _MoveTo((int16_t)(XMilieuMesure(portee, i, x, xMesure) - Points(kDecalageRepetition)), yMilieu);
        DessineSymboleMusique(kSymboleRepetition);
        return 1;
    }
    if (e->hauteur != kRepetitionDeux && e->hauteur != kRepetitionQuatre)
        return 0;
    const int16_t mesure = GetMesureElement(portee, i);
    if (!partition || mesure < 0)
        return 0;
    // Distance from the element to the end of its bar, again with x taken as the start of the
    // notes. A notes area of 200 with notes starting at 30 gives x + 170.
    int32_t dx = GetLargeurZoneNotes(partition, mesure) - GetDebutNotesMesureBrut(partition, mesure);
    if (e->hauteur == kRepetitionDeux) {
        DessineRepetitionDeuxMesures(portee, (int16_t)(x + dx), yMilieu);
        return 1;
    }
    // The four-bar sign goes one bar further, so the width of the following bar's notes area is
    // added to the same distance.
    dx += GetLargeurZoneNotes(partition, mesure + 1);
    DessineRepetitionQuatreMesures(portee, (int16_t)(x + dx), yMilieu);
    return 1;
}

// The notes of a note's ornament as semitone offsets from it: those its
// figure plays before the note itself, then those after. False for a note
// without an ornament.
Boolean GetNotesOrnement(PorteeHdl portee, const EltPortee *e, int16_t avant[4], int32_t *nbAvant,
                         int16_t apres[4], int32_t *nbApres)
{
    *nbAvant = *nbApres = 0;
    const AttributsElement *a = portee && e ? GetAttributsElement(portee, e) : nullptr;
    if (!a || !a->ornement.drapeau)
        return false;
    // The first zero offset is the note itself and is not stored. Offsets 2, 0, -1 give 2 before
    // and -1 after. A later zero is a return to the note and counts among those after: 0, 2, 0
    // gives 2, 0. At most four offsets are read, so neither array of four can overflow.
    Boolean principale = false;
    for (int k = 0; k < 4; k++) {
        const int16_t d = a->decalagesOrnement[k];
        if (d == kPasDOrnement)
            break;
        if (d == 0 && !principale)
            principale = true;
        else if (principale)
            apres[(*nbApres)++] = d;
        else
            avant[(*nbAvant)++] = d;
    }
    // A figure holding only the main note also answers false, so the caller has no empty ornament
    // to draw.
    return *nbAvant + *nbApres > 0;
}

// ---------------------------------------------------------------------------
// Labels

void LibelleCase(PorteeHdl portee, char *texte, size_t taille, int32_t cas, int32_t corde)
{
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    const TablaturePortee *t = Record(portee);
    // Without a record the plain number is used. The diatonic case reads the record without a
    // test, which holds because that mode can only have come from a record.
    const int32_t mode = t ? t->mode : kModeTabNombres;
    switch (mode) {
    case kModeTabLuth: {
        // The size of the letter string minus its final zero. A fret outside the letters is
        // written as a number instead.
        const int32_t nbLettres = (int32_t)sizeof kLettresLuth - 1;
        if (cas < 0 || cas >= nbLettres) {
            snprintf(texte, taille, "%d", (int)cas);
        } else if (corde <= 6) {
            // Strings count from 0, so this covers the six courses on the lines and the first bass
            // course, which takes no slash.
            snprintf(texte, taille, "%c", kLettresLuth[cas]);
        } else if (corde <= 9) {
            // The precision cuts the slashes to one, two or three: string 7 at fret 0 gives /a and
            // string 9 gives ///a.
            snprintf(texte, taille, "%.*s%c", (int)(corde - 6), "///", kLettresLuth[cas]);
        } else if (cas == 0) {
            // From string 10 on, the slashes become a number, 4 for string 10. An open course
            // shows the number alone, and a stopped one adds its letter, so string 10 at fret 2
            // gives 4c.
            snprintf(texte, taille, "%d", (int)(corde - 6));
        } else {
            snprintf(texte, taille, "%d%c", (int)(corde - 6), kLettresLuth[cas]);
        }
        break;
    }
    case kModeTabDiatonique: {
        const int32_t v = cas + CapoDemiTons(t);
        // Rounds the octave downwards also for negative values, where plain division would round
        // towards zero. For v = -1 the octave is -1 and the remainder 11, so the remainder stays
        // between 0 and 11 and can index the degree table.
        const int32_t octave = v >= 0 ? v / 12 : -((-v + 11) / 12);
        const int32_t r = v - 12 * octave;
        // Seven degrees per octave, counted from the capo, whose value is subtracted as a number
        // of degrees. With v = 18 and capo 0, the octave is 1 and the remainder 6, which gives 7 +
        // 3 and, with the plus sign, 10+.
        const int32_t valeur = 7 * octave - (int16_t)t->capo + kDegresDiatoniques[r];
        // The test on r comes first so that the comparison with the previous semitone never reads
        // before the table.
        const Boolean plus = r > 0 && kDegresDiatoniques[r] == kDegresDiatoniques[r - 1];
        snprintf(texte, taille, plus ? "%d+" : "%d", (int)valeur);
        break;
    }
    case kModeTabLibelles:
        if (cas >= 0 && cas < 17)
            snprintf(texte, taille, "%s", kLibellesMode3[cas]);
        else
            snprintf(texte, taille, "%d", (int)(cas - 3));
        break;
    case kModeTabLigneUnique:
        // In this mode the value indexes a table of six labels, and anything outside it shows a
        // question mark.
        snprintf(texte, taille, "%s", cas >= 0 && cas < 6 ? kLibellesMode4[cas] : "?");
        break;
    default:
        snprintf(texte, taille, "%d", (int)cas);
        break;
    }
}

// The result says whether the label must be circled, not whether a text was produced. Callers that
// only need the text ignore it.
Boolean LibelleNoteTablature(PorteeHdl portee, const EltPortee *e, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return false;
    texte[0] = 0;
    if (!e)
        return false;
    char libelle[kTailleLibelleCase];
    // A fret above 100 means the note has no place on the neck yet. It must be caught here, or the
    // byte would be printed as a fret number.
    if (GetCaseElement(e) > 100)
        snprintf(libelle, sizeof libelle, "?");
    else
        LibelleCase(portee, libelle, sizeof libelle, GetCaseElement(e), (int8_t)GetCordeElement(e));
    // A harmonic is put between angle brackets. That is why callers size their buffer two
    // characters larger than kTailleLibelleCase.
    if (EstFlageolet(portee, e))
        snprintf(texte, taille, "<%s>", libelle);
    else
        snprintf(texte, taille, "%s", libelle);
    return PorteMarqueCerclee(portee, e);
}

// Screen box of a note's label, built from the same text and style as the drawing so that both
// agree. It leaves the number style selected. Rests and other negative pitches answer false and
// leave the rectangle untouched.
Boolean GetRectLibelleTablature(PorteeHdl portee, const EltPortee *e, int16_t x, Rect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || !rect || e->hauteur < 0)
        return false;
    char texte[kTailleLibelleCase + 2];
    LibelleNoteTablature(portee, e, texte, sizeof texte);
    AppliqueStyleChiffresTablature(portee, e);
    const int8_t corde = (int8_t)GetCordeElement(e);
    // A note without a string or a valid fret is shown on the first line, so its question mark
    // stays visible.
    const float y = YCordeEcran(portee, corde < 0 || GetCaseElement(e) > 100 ? 0 : corde);
    const float demi = t->interligneEcran / 2.0f;
    rect->left = x;
    rect->right = (int16_t)(x + Largeur(texte));
    // The box is one line spacing high less two at the top. With the line at 100 and a spacing of
    // 10 it runs from 97 to 105, and the next string's box starts at 107, so stacked labels don't
    // erase each other.
    rect->top = (int16_t)(y - demi + 2.0f);
    rect->bottom = (int16_t)(y + demi);
    return true;
}

// ---------------------------------------------------------------------------
// Header, lines, bar lines

void DessineEnteteTablature(PorteeHdl portee, const Rect *segment, uint32_t t, int16_t yPremiereLigne,
                            uint8_t chiffrage)
{
    TablaturePortee *tab = Record(portee);
    if (!tab || !segment)
        return;
    const float y0 = (float)yPremiereLigne + Decalage(tab);
    int16_t x = segment->left;
    // Capo, clef and tuning belong to the start of the piece only. Further on, x stays at the
    // segment's left edge and only the time signature can follow.
    if (t == 0) {
        CalculeMetriquesTablature(portee);
        // The metrics were just recomputed, so the record is fetched again before its spacing is
        // read.
        tab = Record(portee);
        AppliqueStyleEnteteTablature(portee);
        TeloFontInfo info;
        // Read while the header style is active. These values serve later to centre the tuning
        // names, so they must not be taken after the switch to the music font.
        GetFontInfo(&info);
        const float s = tab->interligneEcran;
        if (tab->afficheCapo && tab->capo != 0) {
            char texte[24];
            snprintf(texte, sizeof texte, "Capo %d", (int)(int16_t)tab->capo);
            _MoveTo((int16_t)(x + Points(2)), (int16_t)(y0 - s));
            DessineTexteTablature(texte);
        }
        x = (int16_t)(x + Points(4));
        if (tab->afficheTAB) {
            // The music font's TAB clef, centred on the lines, about four
            // of their spaces tall.
            const float interligne = (*portee)->interligneFenetre > 0.0f ? (*portee)->interligneFenetre : s;
            // The clef follows the tablature's spacing rather than the staff's. A staff size of 24
            // with a line spacing of 10 against 8 gives 21.6, rounded to 22. The size is kept at 1
            // or more.
            const float taille = (float)(*portee)->taillePortee * 0.72f * s / interligne;
            SelectPoliceMusique(portee, (int16_t)std::max(1.0f, std::round(taille)));
            AppliqueCouleurPortee(portee);
            const float milieu = y0 + (float)(NbLignes(tab) - 1) * s / 2.0f;
            _MoveTo(x, (int16_t)std::lround(milieu));
            // The width is measured while the music font is selected, since x moves on by it once
            // the header style is back.
            const int16_t largeur = CharWidth((char)kSymboleCleTablature);
            DessineSymboleMusique(kSymboleCleTablature);
            // Puts the text style back for the tuning names below.
            AppliqueStyleEnteteTablature(portee);
            x = (int16_t)(x + largeur);
        }
        if (tab->afficheAccordage) {
            x = (int16_t)(x + Points(kEcartEntete));
            for (int32_t k = 0; k < NbLignes(tab); k++) {
                char nom[kTailleMaxNomNote];
                FormateNomNoteUTF((int16_t)tab->cordes[k].hauteur, 2, -3, nom);
                // Half the ascent below the line brings the name's middle roughly onto its string.
                _MoveTo(x, (int16_t)(y0 + (float)k * s + info.ascent / 2.0f));
                DessineTexteTablature(nom);
            }
            x = (int16_t)(x + Points(kEcartEntete));
        }
        x = (int16_t)(x + Points(kEcartEntete));
    }
    // The option that hides bars removes the time signature only past the start; at t = 0 it is
    // still drawn when the caller asks for it.
    if (!chiffrage || (*portee)->type != kPorteeTablature || (t != 0 && (tab->options & kOptionTabSansMesures)))
        return;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return;
    // The bar's signature block (the call answers its free-meter byte).
    SignatureMesure signature;
    GetSignatureMesure(partition, (int16_t)GetMesureAuTemps(partition, t), &signature);
    AppliqueCouleurPortee(portee);
    DessineChiffrage(portee, (int16_t)(x + Points(kEcartChiffrage)), (int16_t)(y0 + HauteurDessin(tab) / 2.0f), 0,
                     &signature);
}

void DessineSignatureTablature(PorteeHdl portee, int16_t mesure, int16_t x)
{
    const TablaturePortee *t = Record(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    // Bar 0 is left out because the header draws the opening signature. For other bars the staff's
    // bar style must carry bit 4.
    if (!t || !partition || mesure <= 0 || !(GetStyleMesurePortee(portee, mesure) & 4))
        return;
    SignatureMesure signature;
    GetSignatureMesure(partition, mesure, &signature);
    AppliqueCouleurPortee(portee);
    const float y0 = (float)((*portee)->bornes.top + t->yEcran) + Decalage(t);
    DessineChiffrage(portee, (int16_t)(x + Points(kEcartChiffrage)), (int16_t)(y0 + HauteurDessin(t) / 2.0f), 0,
                     &signature);
}

void DessineLignesManche(PorteeHdl portee, const Rect *segment, const Rect *maj, int16_t yPremiereLigne,
                         uint8_t debutSysteme)
{
    if (!Record(portee) || !segment)
        return;
    // The metrics come first, and the record is read only after them, since the spacing and line
    // positions below depend on the result.
    CalculeMetriquesTablature(portee);
    const TablaturePortee *t = Record(portee);
    Rect zone = *segment;
    // Only the horizontal extent of the common area is used. When the update area misses the
    // segment nothing is drawn at all.
    if (maj && !SectRect(segment, maj, &zone))
        return;
    const int16_t epaisseur = EpaisseurPlume(ReglagesGraphiquesCourants.ReglagesLignes[0]);
    const RGBColor couleur = CouleurLignes(t);
    AppliqueCouleurRGBPortee(portee, &couleur);
    const float y0 = (float)yPremiereLigne + Decalage(t);
    const int32_t n = NbLignes(t);
    if (debutSysteme && n > 0)
        LigneVerticale(segment->left, (int16_t)y0,
                       (int16_t)(y0 + (float)(n - 1) * t->interligneEcran + (float)epaisseur), epaisseur);
    for (int32_t k = 0; k < n; k++)
        LigneHorizontale(zone.left, zone.right, (int16_t)(y0 + (float)k * t->interligneEcran), epaisseur);
}

void DessineBarreTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2)
{
    const TablaturePortee *t = Record(portee);
    const int16_t reglage = ReglagesGraphiquesCourants.ReglagesMesures[1];
    if (!t || reglage == 0)
        return;
    // A bar line belongs to the bars on both of its sides, so it is drawn when either one is
    // visible.
    if (!IsMesureVisible(portee, mesure) && !(mesure > 0 && IsMesureVisible(portee, (int16_t)(mesure - 1))))
        return;
    // Equal ends mean that the caller gave no extent, and the line then spans the tablature's own
    // lines.
    if (y1 == y2) {
        y1 = (int16_t)((float)((*portee)->bornes.top + t->yEcran) + Decalage(t));
        y2 = (int16_t)((float)y1 + HauteurDessin(t));
    }
    const int16_t epaisseur = EpaisseurPlume(reglage);
    const RGBColor couleur = CouleurLignes(t);
    AppliqueCouleurRGBPortee(portee, &couleur);
    LigneVerticale(x, y1 < y2 ? y1 : y2, (int16_t)((y1 < y2 ? y2 : y1) + epaisseur), epaisseur);
}

// ---------------------------------------------------------------------------
// Elements

int32_t DessineElementTablature(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element, int16_t)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t || !e)
        return 0;
    // Negative pitches end here. Repeat signs don't depend on the options, a rest needs the rest
    // option, and any other special element answers 0 without drawing.
    if (e->hauteur < 0) {
        if (e->hauteur == kRepetitionMesure || e->hauteur == kRepetitionDeux || e->hauteur == kRepetitionQuatre)
            return DessineSigneMesures(portee, t, x, xMesure, i, e);
        if (e->hauteur != kSilence || !(t->options & kOptionTabSilences))
            return 0;
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        AppliqueCouleurPortee(portee);
        _MoveTo(x, (int16_t)(YCordeEcran(portee, 0) + t->interligneEcran));
        DessineSymboleMusique(SymboleSilence(e->duree));
        return 1;
    }
    char texte[kTailleLibelleCase + 2];
    const Boolean cerclee = LibelleNoteTablature(portee, e, texte, sizeof texte);
    Rect boite;
    if (!GetRectLibelleTablature(portee, e, x, &boite))
        return 0;
    // A lute's bass courses of one chord stack below the seventh line.
    if (t->mode == kModeTabLuth && (int8_t)GetCordeElement(e) >= 6 && (*portee)->elements) {
        const EltPortee *liste = (const EltPortee *)*(*portee)->elements;
        const int32_t n = (*portee)->nbElements;
        // The element may not belong to the staff's list, so its index is checked before the walk
        // back. An element outside the list isn't stacked.
        const int32_t k0 = (int32_t)(e - liste);
        // Counts the bass notes of the same chord that come earlier in the list, following the
        // chord flag backwards. With two of them the label moves down by two spacings, so that
        // basses sharing one place don't overprint.
        int32_t empiles = 0;
        if (k0 >= 0 && k0 < n)
            for (int32_t k = k0 - 1; k >= 0 && (liste[k].drapeaux & kDrapeauAccord); k--)
                if (liste[k].hauteur >= 0 && (int8_t)GetCordeElement(&liste[k]) >= 6)
                    empiles++;
        _OffsetRect(&boite, 0, (int16_t)((float)empiles * t->interligneEcran));
    }
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    // EraseRect fills with the background colour, so white is set before the label's background is
    // cleared.
    RGBBackColor(&blanc);
    if (t->effaceFond) {
        Rect fond = boite;
        // The erased area is wider than the label but no taller, which opens a gap in the string's
        // line and leaves the neighbouring strings alone.
        InsetRect(&fond, (int16_t)-Points(kMargeFond), 0);
        EraseRect(&fond);
    }
    AppliqueStyleChiffresTablature(portee, e);
    TeloFontInfo info;
    GetFontInfo(&info);
    if (e->styleTete == kStyleSymbole) {
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        _MoveTo(boite.left, (int16_t)(boite.top + Points(5)));
        DessineSymboleMusique(kSymboleSpecial);
        // The symbol needed the music font; the number style is put back for what follows.
        AppliqueStyleChiffresTablature(portee, e);
    } else {
        // Lute letters such as g or p reach below the baseline, so the text is raised by the
        // descent. In the other modes it stands on the bottom of the box.
        const float monte = t->mode == kModeTabLuth ? info.descent : 0.0f;
        _MoveTo(boite.left, (int16_t)((float)boite.bottom - monte));
        DessineTexteTablature(texte);
    }
    if (cerclee) {
        Rect ovale = boite;
        InsetRect(&ovale, (int16_t)-Points(kMargeOvale), (int16_t)-Points(kMargeOvale));
        // The oval's thickness would otherwise depend on the pen left by earlier drawing.
        PenNormal();
        FrameOval(&ovale);
    }
    // Where the text of the ornament's later notes may start. It moves right when dots are drawn,
    // so the dots have to come before the ornament.
    int16_t xApres = (int16_t)(boite.right + Points(2));
    // Dots need their own option set and both bits of the mask clear.
    if ((t->options & kOptionTabPoints) && !(t->options & kOptionsPointsMasque)) {
        const int16_t points = GetNbPointsNote(portee, e);
        if (points > 0) {
            SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
            _MoveTo((int16_t)(boite.right + Points(1)), (int16_t)(boite.bottom - Points(1)));
            for (int16_t k = 0; k < points; k++) {
                DessineSymboleMusique(kSymbolePoint);
                Move((int16_t)Points(1), 0);
            }
            Point stylo;
            // The pen's position after the last dot tells how far the dots reached, whatever their
            // number and width.
            GetPen(&stylo);
            xApres = (int16_t)(stylo.h + Points(1));
        }
    }
    DessineOrnementTablature(portee, boite.left, xApres, i, e);
    // The attachments with the record's two options (marks, links); marks
    // are anchored on the label through the record's placement routine.
    if (e->attributs != kPasDAttribut && (*portee)->elements && i >= 0 && i < (*portee)->nbElements &&
        e == &((EltPortee *)*(*portee)->elements)[i]) {
        // Reached only when the element is the one stored at index i, because its time is looked
        // up by index while the rest is read from the pointer.
        const int8_t corde = (int8_t)GetCordeElement(e);
        const int16_t y = (int16_t)YCordeEcran(portee, corde < 0 || GetCaseElement(e) > 100 ? 0 : corde);
        DessineAttachesElement(portee, GetTempsElement(portee, i), x, xMesure, 0, y, i, e, 1, (int16_t)e->attributs,
                               t->optionsMarques[0], t->optionsMarques[1]);
        t = Record(portee);
    }
    AppliqueStyleChiffresTablature(portee, e);
    return 1;
}

int32_t DessineOrnementTablature(PorteeHdl portee, int16_t x, int16_t xApres, int32_t, EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || e->hauteur < 0 || GetCaseElement(e) > 100)
        return 0;
    int16_t avant[4], apres[4];
    int32_t nbAvant = 0, nbApres = 0;
    if (!GetNotesOrnement(portee, e, avant, &nbAvant, apres, &nbApres))
        return 0;
    const int32_t corde = (int8_t)GetCordeElement(e) < 0 ? 0 : (int8_t)GetCordeElement(e);
    const int32_t cas = GetCaseElement(e);
    char texteAvant[64] = "", texteApres[64] = "";
    for (int32_t k = 0; k < nbAvant; k++) {
        char libelle[kTailleLibelleCase];
        const int32_t v = cas + avant[k];
        if (t->mode == kModeTabLigneUnique) {
            // One line: the first string whose range holds the pitch.
            const int32_t hauteur = e->hauteur + avant[k];
            // Looks for the first string whose range holds the ornament's pitch; the lower end of
            // the range is raised by the capo. The label is then made from the string's index, and
            // with only six labels in this mode a higher index shows a question mark.
            int32_t c = 0;
            while (c < t->nbCordes && c < kNbCordesTablature &&
                   !(hauteur >= t->cordes[c].hauteur + (int16_t)t->capo &&
                     hauteur <= t->cordes[c].hauteur + t->cordes[c].nbCases))
                c++;
            if (c > 5 || c >= t->nbCordes)
                snprintf(libelle, sizeof libelle, "?");
            else
                LibelleCase(portee, libelle, sizeof libelle, c, corde);
        } else {
            // An ornament note below the open string has no fret and is left out of the text.
            if (v < 0)
                continue;
            LibelleCase(portee, libelle, sizeof libelle, v, corde);
        }
        // Appends to the text already there, with a comma from the second label on: fret 5 with
        // offsets 2 and -1 gives 7,4. Passing the room left makes a long list end early instead of
        // overrunning the buffer.
        const size_t l = strlen(texteAvant);
        snprintf(texteAvant + l, sizeof texteAvant - l, "%s%s", l ? "," : "", libelle);
    }
    for (int32_t k = 0; k < nbApres; k++) {
        const int32_t v = cas + apres[k];
        if (v < 0)
            continue;
        const size_t l = strlen(texteApres);
        snprintf(texteApres + l, sizeof texteApres - l, "%s%d", l ? "," : "", (int)v);
    }
    if (!texteAvant[0] && !texteApres[0])
        return 0;
    // The secondary text style, in the ornament's own colour when it has one.
    AppliqueStyleTexteTablature(portee, e);
    const AttributsElement *a = GetAttributsElement(portee, e);
    // The index is -1 when the note has no attributes or no mark of the ornament's kind. The mark
    // is read only when it was found, and a colour below 1 leaves the text style's colour in
    // place.
    const int16_t j = a ? GetIndexMarque(a, a->genreOrnement) : -1;
    const int16_t couleur = j >= 0 ? CouleurMarque(&((MarqueElement *)*a->marques)[j]) : 0;
    if (couleur >= 1) {
        RGBColor rgb;
        CvtIndexEnRGB(couleur, &rgb);
        RGBForeColor(&rgb);
    }
    TeloFontInfo info;
    GetFontInfo(&info);
    // Centres the text on the string: with an ascent of 9 and a descent of 3 the baseline goes 3
    // below the line.
    const int16_t y = (int16_t)(YCordeEcran(portee, corde) + (info.ascent - info.descent) / 2.0f);
    if (texteAvant[0]) {
        // The earlier notes are aligned on the right, so their text ends one point before the
        // label whatever its length.
        _MoveTo((int16_t)(x - Largeur(texteAvant) - Points(1)), y);
        DessineTexteTablature(texteAvant);
    }
    if (texteApres[0]) {
        _MoveTo(xApres, y);
        DessineTexteTablature(texteApres);
    }
    return 1;
}

int32_t PlaceMarqueTablature(uint8_t ecran, PorteeHdl portee, const EltPortee *e, const MarqueElement *marque,
                             int32_t *x, int32_t *y)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || !marque || !x || !y)
        return 0;
    // GetRectMarque and the mark readers are handed this local copy, so the caller's mark stays as
    // it was.
    MarqueElement m = *marque;
    // The label's width and the mark's size, in the flag's units.
    char texte[kTailleLibelleCase + 2];
    LibelleNoteTablature(portee, e, texte, sizeof texte);
    AppliqueStyleChiffresTablature(portee, e);
    int32_t largeur = Largeur(texte);
    LongRect r;
    GetRectMarque(portee, &m, 0, 0, &r, GetAttributsElement(portee, e));
    float lm = (float)(r.right - r.left), hm = (float)(r.bottom - r.top);
    if (ecran && t->interligneMiseEnPage > 0.0f) {
        // The mark's size comes in layout units and is scaled for the screen by the ratio of the
        // two line spacings: 12 against 8 turns a width of 10 into 15. The label's width goes the
        // other way, since it is measured on the screen.
        const float f = t->interligneEcran / t->interligneMiseEnPage;
        lm *= f;
        hm *= f;
    } else if (!ecran) {
        largeur = EchelleResolutionInverse(largeur);
    }
    const float s = ecran ? t->interligneEcran : t->interligneMiseEnPage;
    const int32_t corde = (int8_t)GetCordeElement(e) < 0 ? 0 : (int8_t)GetCordeElement(e);
    const float yLigne = ecran ? YCordeEcran(portee, corde) : YCordeMiseEnPage(portee, corde);
    const float yPremiere = ecran ? YCordeEcran(portee, 0) : YCordeMiseEnPage(portee, 0);
    const float yDerniere =
        ecran ? YCordeEcran(portee, NbLignes(t) - 1) : YCordeMiseEnPage(portee, NbLignes(t) - 1);
    // Centres the mark on the label. With x at 100, a label 12 wide and a mark 20 wide, the mark
    // starts at 96.
    const float centre = (float)*x + (float)largeur / 2.0f - lm / 2.0f;
    auto P = [&](int32_t v) { return (float)PointsUnite(portee, ecran, v); };
    float xm = (float)*x, ym = (float)*y;
    // The height of the mark is subtracted because the result is its top edge. An unlisted style
    // keeps the position received from the caller and only gets the offsets below.
    switch (StyleMarque(&m)) {
    case kStyleMarqueDessus:
        xm = centre;
        ym = yLigne - s / 2.0f - hm - P(6);
        break;
    case kStyleMarqueGauche:
        xm = (float)*x - P(8);
        ym = yLigne - hm;
        break;
    case kStyleMarqueDessous:
        xm = centre;
        ym = yLigne + s - hm;
        break;
    case kStyleMarqueDroite:
        xm = (float)*x + (float)largeur + P(7);
        ym = yLigne - hm;
        break;
    case kStyleMarqueHautPortee:
        xm = centre;
        ym = yPremiere - s / 2.0f - hm;
        break;
    case kStyleMarqueBasPortee:
        xm = centre;
        ym = yDerniere + s / 2.0f - hm;
        break;
    default:
        break;
    }
    // Sideways the mark's general and tablature offsets add up, while vertically only the
    // tablature one counts. It is subtracted from y, so a positive value raises the mark.
    const int32_t dx = DecalXMarque(&m) + DecalTabXMarque(&m), dy = DecalTabYMarque(&m);
    *x = (int32_t)xm + PointsUnite(portee, ecran, dx);
    *y = (int32_t)ym - PointsUnite(portee, ecran, dy);
    return 1;
}

int32_t DessineNoteEnSaisie(PorteeHdl portee, Point souris, void *element, uint8_t silence)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t || !e)
        return 0;
    if (silence) {
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        AppliqueCouleurPortee(portee);
        _MoveTo(souris.h, (int16_t)(YCordeEcran(portee, 0) + t->interligneEcran));
        DessineSymboleMusique(SymboleSilence(e->duree));
        return 1;
    }
    // The spacing divides the mouse position just below, so a record without metrics stops here.
    if (t->interligneEcran <= 0.0f)
        return 0;
    // The added half spacing gives each string a band reaching halfway to its neighbours. With the
    // first line at 100, a spacing of 10 and the mouse at 117, v is 2.2 and string 2 is chosen.
    // The range is tested before the conversion, which would turn -0.4 into 0. Outside the strings
    // the palette keeps its last one.
    const float v = ((float)souris.v - YCordeEcran(portee, 0) + t->interligneEcran / 2.0f) / t->interligneEcran;
    if (v >= 0.0f && v < (float)t->nbCordes)
        SetPosCordeTablature((int32_t)v);
    const int32_t corde = GetPosCordeTablature(), cas = GetPosCaseTablature();
    char texte[kTailleLibelleCase + 2];
    // A harmonic without a pitch has no label to compute yet; the element keeps its string and
    // fret unchanged.
    if (e->hauteur < 0 && EstFlageolet(portee, e)) {
        snprintf(texte, sizeof texte, "<?>");
    } else {
        // The palette's string and fret are written into the element itself, because
        // LibelleNoteTablature reads them from there.
        SetCordeCaseElement(e, (uint8_t)corde, (uint8_t)cas);
        LibelleNoteTablature(portee, e, texte, sizeof texte);
    }
    AppliqueStyleChiffresTablature(portee, nullptr);
    TeloFontInfo info;
    GetFontInfo(&info);
    _MoveTo(souris.h, (int16_t)(YCordeEcran(portee, corde < 0 ? 0 : corde) + t->interligneEcran / 2.0f - info.descent));
    DessineTexteTablature(texte);
    return 1;
}

int32_t GetRectElementTablature(PorteeHdl portee, int32_t i, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return 0;
    EltPortee *e = &((EltPortee *)*(*portee)->elements)[i];
    // Same label and style as the drawing, but the width is converted back from screen units
    // because the rectangle is in layout units.
    if (e->hauteur >= 0) {
        char texte[kTailleLibelleCase + 2];
        LibelleNoteTablature(portee, e, texte, sizeof texte);
        AppliqueStyleChiffresTablature(portee, e);
        const int32_t corde = (int8_t)GetCordeElement(e) < 0 ? 0 : (int8_t)GetCordeElement(e);
        const float y = YCordeMiseEnPage(portee, corde), demi = t->interligneMiseEnPage / 2.0f;
        rect->left = GetPositionElement(portee, i);
        rect->right = rect->left + EchelleResolutionInverse(Largeur(texte));
        rect->top = (int32_t)(y - demi);
        rect->bottom = (int32_t)(y + demi);
        return 1;
    }
    if (e->hauteur == kSilence) {
        // A hidden rest gets a rectangle of -1 on every side and the answer 0, so a click can't
        // land on something that isn't drawn.
        if (!(t->options & kOptionTabSilences)) {
            *rect = LongRect{-1, -1, -1, -1};
            return 0;
        }
        const float largeur = (*portee)->largeurTete, interligne = (*portee)->interligneLayout;
        const float y = YCordeMiseEnPage(portee, 0) + t->interligneMiseEnPage;
        float haut = y - interligne, droite = largeur;
        // Each threshold the duration falls below makes the box one spacing taller and a third of
        // a head wider. A duration of 5040 is below the first two only, so the top ends three
        // spacings above y and the width is five thirds of a head.
        for (uint32_t seuil : {20160u, 10080u, 5040u, 2520u})
            if (e->duree < seuil) {
                haut -= interligne;
                droite += largeur / 3.0f;
            }
        rect->left = GetPositionElement(portee, i);
        rect->right = rect->left + (int32_t)droite;
        rect->top = (int32_t)haut;
        rect->bottom = (int32_t)(y + interligne);
        return 1;
    }
    return GetRectObjetStandard(portee, i, rect);
}

// ---------------------------------------------------------------------------
// Shared by the harmonica and accordion headers and bar lines

void DessineChiffrageTablature(PorteeHdl portee, uint32_t t, int16_t x, int16_t yMilieu)
{
    const TablaturePortee *tab = Record(portee);
    // Here the option that hides bars also removes the signature at the start, unlike in the
    // fretted header.
    if (!tab || (*portee)->type != kPorteeTablature || (tab->options & kOptionTabSansMesures))
        return;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return;
    SignatureMesure signature;
    GetSignatureMesure(partition, (int16_t)GetMesureAuTemps(partition, t), &signature);
    AppliqueCouleurPortee(portee);
    // The signature takes the tablature's drawing height, as the standard
    // one takes its staff's four spacings, kept inside the staff's window:
    // the music font grows by the same factor. The bar leaves room for a
    // standard signature and the space after it, so it grows no wider
    // than that: a tight header keeps it clear of the first note.
    const float interligne = (*portee)->interligneFenetre;
    const float haut = (float)(*portee)->bornes.top, bas = haut + (float)(*portee)->hauteurFenetre;
    float hauteur = (float)tab->hauteurEcran;
    // The signature is centred on yMilieu, so it can use at most twice the distance to the nearer
    // edge. In a window from 0 to 60 with the middle at 20, that is 40.
    hauteur = std::min(hauteur, 2.0f * std::min((float)yMilieu - haut, bas - (float)yMilieu));
    if (interligne <= 0.0f || hauteur <= 0.0f)
        return;
    const int16_t taille = (int16_t)(*portee)->taillePortee;
    char numerateur[16], denominateur[16];
    const Boolean symbole = GetTexteChiffrage(&signature, numerateur, denominateur);
    // The widths are first measured at the normal size, because the limit on the growth depends on
    // them.
    SelectPoliceMusique(portee, taille);
    const float standard = (float)std::max(LargeurChaineMusique(numerateur), LargeurChaineMusique(denominateur));
    const float apres = (float)EchelleResolution(ReglagesGraphiquesCourants.ReglagesPortees[kEspaceApresSignature]);
    float facteur = hauteur / (4.0f * interligne);
    // Growth is limited to the signature's normal width plus the space after it. A height asking
    // for 1.5 with a width of 20 and a space of 4 is held to 1.2. A factor of 1 or less isn't
    // changed.
    if (standard > 0.0f && facteur > 1.0f)
        facteur = std::min(facteur, std::max(1.0f, (standard + apres) / standard));
    // The factor may have been cut, so the height is derived from it again; the distance between
    // the two numbers depends on it.
    hauteur = facteur * 4.0f * interligne;
    SelectPoliceMusique(portee, (int16_t)std::lround((float)taille * facteur));
    const int32_t avant = EchelleResolution(ReglagesGraphiquesCourants.ReglagesPortees[kEspaceAvantSignature]);
    const float gauche = (float)(x + avant);
    if (symbole) {
        // A signature written as a symbol is a single text on the middle line.
        FMoveTo(gauche, (float)yMilieu);
        DessineChaineMusique(numerateur);
    } else {
        // Measured again in the enlarged font, to centre the narrower number over or under the
        // wider one.
        const int32_t lHaut = LargeurChaineMusique(numerateur), lBas = LargeurChaineMusique(denominateur);
        const int32_t large = std::max(lHaut, lBas);
        const float espace = hauteur / 4.0f;
        FMoveTo(gauche + (float)((large - lHaut) / 2), (float)yMilieu - espace);
        DessineChaineMusique(numerateur);
        if (denominateur[0]) {
            FMoveTo(gauche + (float)((large - lBas) / 2), (float)yMilieu + espace + (float)EchelleResolution(1));
            DessineChaineMusique(denominateur);
        }
    }
    // Puts the music font back to the staff's size for whatever is drawn next.
    SelectPoliceMusique(portee, taille);
}

void DessineBarreBandeTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2, int16_t haut,
                                int16_t bas)
{
    const TablaturePortee *t = Record(portee);
    const int16_t reglage = ReglagesGraphiquesCourants.ReglagesMesures[1];
    if (!t || reglage == 0)
        return;
    if (!IsMesureVisible(portee, mesure) && !(mesure > 0 && IsMesureVisible(portee, (int16_t)(mesure - 1))))
        return;
    // As for fretted bar lines, equal ends mean no extent was given, and the caller's band is
    // used.
    if (y1 == y2) {
        y1 = haut;
        y2 = bas;
    }
    const int16_t epaisseur = EpaisseurPlume(reglage);
    const RGBColor couleur = CouleurLignes(t);
    AppliqueCouleurRGBPortee(portee, &couleur);
    LigneVerticale(x, y1 < y2 ? y1 : y2, (int16_t)((y1 < y2 ? y2 : y1) + epaisseur), epaisseur);
}

int32_t PlaceMarqueBandesTablature(uint8_t ecran, PorteeHdl portee, const EltPortee *e, const MarqueElement *marque,
                                   const char *libelle, float haut, float interligne, int32_t *x, int32_t *y)
{
    if (!portee || !e || !marque || !x || !y)
        return 0;
    MarqueElement m = *marque;
    AppliqueStyleChiffresTablature(portee, e);
    int32_t largeur = Largeur(libelle ? libelle : "");
    TeloFontInfo info;
    GetFontInfo(&info);
    float hauteurLibelle = (float)(info.ascent + info.descent);
    // The font measures in screen units, so both label sizes are converted when the caller works
    // in layout units.
    if (!ecran) {
        largeur = EchelleResolutionInverse(largeur);
        hauteurLibelle = (float)EchelleResolutionInverse((int32_t)hauteurLibelle);
    }
    LongRect r;
    GetRectMarque(portee, &m, 0, 0, &r, GetAttributsElement(portee, e));
    const TablaturePortee *t = Record(portee);
    float hm = (float)(r.bottom - r.top);
    if (ecran && t && t->interligneMiseEnPage > 0.0f)
        hm *= t->interligneEcran / t->interligneMiseEnPage;
    const float w = (float)largeur / 2.0f, h = interligne / 2.0f;
    auto P = [&](int32_t v) { return (float)PointsUnite(portee, ecran, v); };
    float xm = (float)*x, ym = (float)*y;
    switch (StyleMarque(&m)) {
    case kStyleMarqueDessus: xm += w; ym = ym - h - P(6) - hm; break;
    case kStyleMarqueGauche: xm -= P(8); ym -= hm; break;
    case kStyleMarqueDessous: xm += w; ym = ym + interligne - hm; break;
    case kStyleMarqueDroite: xm += (float)largeur + P(6); ym -= hm; break;
    case kStyleMarqueHautPortee: xm += w; ym = haut - h - hm; break;
    // Placed from the first line's y and three spacings down, not from the note's own line, so
    // these marks line up whatever row the notes are on.
    case kStyleMarqueBasPortee: xm += w; ym = haut + 3.0f * interligne + hauteurLibelle / 2.0f - hm; break;
    default: break;
    }
    const int32_t dx = DecalXMarque(&m) + DecalTabXMarque(&m), dy = DecalTabYMarque(&m);
    *x = (int32_t)xm + PointsUnite(portee, ecran, dx);
    *y = (int32_t)ym - PointsUnite(portee, ecran, dy);
    return 1;
}

// The caller chooses the position. The sign comes from the same table as fretted rests, so a
// duration gives the same symbol on each kind of tablature.
void DessineSilenceTablature(PorteeHdl portee, int16_t x, int16_t y, uint32_t duree)
{
    if (!portee)
        return;
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    AppliqueCouleurPortee(portee);
    _MoveTo(x, y);
    DessineSymboleMusique(SymboleSilence(duree));
}
