// Clefs, key signatures, time signatures and bar starts of the standard
// staff. Lengths of the graphic setup are 72-dpi units scaled to the
// current resolution; thicknesses are quarters of such a unit. Window
// coordinates throughout: the bottom line lies at the staff's window top
// plus its bottom-line offset. Main thread only.
#include "ArmuresPortee.h"
#include "BreLignesTexte.h"
#include "BreSymbolesMicrotonaux.h"

#include "DessinMarquesNotes.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDessinRenvois.h"
#include "BreGroupesLies.h"
#include "CouleursPortee.h"
#include "DessinMarquesNotes.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TeloAntiAlaisDraw.h"
#include "TextesPortee.h"
#include "TextState.h"
#include "BreStyles.h"

#include <cstdio>
#include <cstring>

// Draws the signs at the head of a staff and at its bar starts: clef, key, time signature and bar
// line. Drawing runs left to right, each step taking an x and returning the x where the next may
// begin. DessineDebutPorteeStandard chains the steps for the start of a line,
// DessineBarreMesureStandard for a change at a bar. The steps share the current font and pen, so
// the music font must be selected before a sign is measured or drawn, and selected again after a
// clef, which may leave a smaller size behind.
enum : uint8_t {
    kGlypheCleSol = '&',
    kGlypheCleFa = '?',
    kGlypheCleUt = 'B',
    kGlypheCleNeutre = '/',
    kGlypheOctave8 = 165,
    kGlypheOctave15a = 193,
    kGlypheOctave15b = 176,
    kGlypheBemol = 'b',
    kGlypheDiese = '#',
    kGlypheBecarre = 'n',
    kGlypheC = 'c',
    kGlypheCBarre = 'C'
};

enum { kCleSol = 1, kCleFa = 2, kCleUt = 3 };
// Values found per degree in a key's alterations. DessineArmure draws nothing for a degree holding
// any other value.
enum { kAlterationDiese = 1, kAlterationBemol = 3, kAlterationPerso = 6 };
// Cancellation mode that cancels every accidental the new key does not keep.
enum { kAnnulationComplete = 2 };

// Degrees C=0 .. B=6 in the order flats and sharps are written.
static const int16_t kOrdreBemols[7] = {6, 2, 5, 1, 4, 0, 3};
// The flats' order read backwards. The entries are degrees, and they index the alterations and the
// computed heights alike.
static const int16_t kOrdreDieses[7] = {3, 0, 4, 1, 5, 2, 6};
// Degree of each semitone of the octave, with the black keys given to the degree below: 1 (C
// sharp) gives 0 and 10 (A sharp) gives 5.
static const int16_t kDegreDemiTon[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};

// Graphic-setup spacings of the staff header, in the order the setup
// keeps them.
enum {
    kEspaceAvantChangement = 0,
    kEspaceAvantArmure = 1,
    kEspaceApresBecarres = 2,
    kEspaceApresArmure = 3,
    kEspaceApresChiffrage = 4,
    kAvanceAlterations = 5,
    kEspaceAvantChiffrage = 6
};

// Read and scaled at each call, so a new setup or resolution applies from the next drawing on.
static int32_t Espace(int32_t quel) { return EchelleResolution(ReglagesGraphiquesCourants.ReglagesPortees[quel]); }

// Window y grows downwards, so a height above the bottom line is subtracted from this value.
static float BasFenetre(PorteeHdl portee) { return (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre); }
static float Interligne(PorteeHdl portee) { return (*portee)->interligneFenetre; }

// Uses whatever font is current, so the caller must have selected the music font.
static void DessineGlyphe(float x, float y, uint8_t code)
{
    FMoveTo(x, y);
    DessineSymboleMusique(code);
}

// A twelfth of the scaled staff size, rounded down: a size of 24 gives 2 at 72 dpi and 4 at 144
// dpi.
int16_t GetUniteAlterationsPortee(PorteeHdl portee)
{
    return portee ? (int16_t)(EchelleResolution((*portee)->taillePortee) / 12) : 0;
}

// Counts scale steps from pitch 0, seven to the octave: 60 gives 35 and 67 gives 39. A sharpened
// note shares the step of its natural, so 61 also gives 35. Negative pitches are raised to 0
// first, as their remainder would index before the table.
static int32_t PasDiatonique(int32_t hauteur)
{
    if (hauteur < 0)
        hauteur = 0;
    return hauteur / 12 * 7 + kDegreDemiTon[hauteur % 12];
}

// The line a clef sits on, in line spaces above the bottom line: its home
// line moved by the clef's line shift.
static int32_t LigneCle(const Cle *cle)
{
    // Lines count from 0 at the bottom, so the C clef and unknown kinds start on the middle line.
    int32_t ligne = 2;
    if (cle->genre == kCleSol)
        ligne = 1;
    else if (cle->genre == kCleFa)
        ligne = 3;
    return ligne + (int8_t)cle->reserve[0];
}

static uint8_t GlypheCle(uint32_t genre)
{
    switch (genre) {
    case kCleSol: return kGlypheCleSol;
    case kCleFa: return kGlypheCleFa;
    case kCleUt: return kGlypheCleUt;
    default: return kGlypheCleNeutre;
    }
}

// Draws a clef at x, its octave mark included; the x after it.
static int32_t DessineCle(PorteeHdl portee, const Cle *cle, int32_t x)
{
    const float bas = BasFenetre(portee), espace = Interligne(portee);
    const int32_t ligne = LigneCle(cle);
    // On its line's row (the staff's lines keep to whole rows).
    float y = (float)GetYLignePorteeFenetre(portee, ligne);
    // The clef record carries no size of its own: every clef is full size,
    // the C clef drawn a little smaller as engravers do.
    float s = cle->genre == kCleUt ? 0.92f : 1.0f;
    // The reduced size stays selected on return, so callers select the full size again before they
    // draw a key.
    const int16_t taille = (int16_t)((float)(*portee)->taillePortee * s);
    SelectPoliceMusique(portee, taille);
    // Shifts the F clef by three times the gap between 9% of the font size and the line space, cut
    // to whole rows. Size 100 with spaces of 8 gives (9 - 8) * 3 + 0.5 = 3.5, so 3 rows down; with
    // spaces of 9 it does not move.
    if (cle->genre == kCleFa)
        y += (float)(int32_t)(((float)GetTaillePoliceMusique() * 0.09f - espace) * 3.0f + 0.5f);
    DessineGlyphe((float)x, y, GlypheCle(cle->genre));

    // The sign puts the mark above or below the clef. A value of 1 or -1 draws the single octave
    // sign, and any other nonzero value draws the double one.
    const int8_t octave = (int8_t)cle->reserve[1];
    if (octave != 0) {
        float dessus = 0, dessous = 0;
        // Distances in line spaces from the clef's own line; they follow the clef when its line is
        // shifted.
        if (cle->genre == kCleSol) {
            dessus = 5.0f;
            dessous = -1.5f;
        } else if (cle->genre == kCleFa || cle->genre == kCleUt) {
            dessus = 4.0f;
        }
        float haut = (dessus * s + (float)ligne) * espace;
        if (haut < 4.0f * espace)
            haut = 4.0f * espace;
        float basMarque = (dessous * s + (float)ligne) * espace;
        // The lower mark stays at or below the bottom line. The G clef gives -1.5 + 1 = -0.5 and
        // hangs half a space under it; the F clef gives 3 and is brought to 0.
        if (basMarque >= 0)
            basMarque = 0;
        const float u = (float)(*portee)->taillePortee * s / 72.0f;
        const float ym = octave > 0 ? bas - haut - (float)EchelleResolution((int32_t)(5 * u))
                                    : bas - basMarque + (float)EchelleResolution((int32_t)(11 * u));
        if (octave == 1 || octave == -1) {
            DessineGlyphe((float)(x + EchelleResolution((int32_t)(6 * u))), ym, kGlypheOctave8);
        } else {
            DessineGlyphe((float)(x + EchelleResolution((int32_t)(4 * u))), ym, kGlypheOctave15a);
            // Continues from the pen position that the first half of the sign left, so nothing may
            // move the pen in between.
            DessineSymboleMusique(kGlypheOctave15b);
        }
    }
    // The advance rests on the G clef's width, whichever clef was drawn, and not on the width of
    // the sign itself.
    return x + LargeurSymboleMusique(kGlypheCleSol) - EchelleResolution(3);
}

// Computes the height of each flat and sharp in half spaces above the bottom line, so 0 is the
// bottom line and 8 the top one. The results are indexed by degree, not by writing order. For a G
// clef whose bottom line is pitch 64, the flats in writing order get 4, 7, 3, 6, 2, 5, 1 and the
// sharps 8, 5, 9, 6, 3, 7, 4.
void GetPositionsArmure(const Cle *cle, int16_t pasBemols[7], int16_t pasDieses[7])
{
    const int32_t reference = (uint8_t)cle->hauteurReference & 0x7F;
    const int32_t R = PasDiatonique(reference);
    // Highest step an accidental may take. The G clef allows 9, just above the top line, which its
    // G sharp needs.
    const int32_t L = cle->genre == kCleSol ? 9 : cle->genre == kCleFa ? 7 : 8;
    // Starts deliberately too high. The loop below then comes down to the highest octave that puts
    // the first accidental on or under the top line.
    const int32_t o0 = reference / 12 + 3;
    for (int32_t sorte = 0; sorte < 2; sorte++) {
        const int16_t *ordre = sorte == 0 ? kOrdreBemols : kOrdreDieses;
        int16_t *pas = sorte == 0 ? pasBemols : pasDieses;
        int32_t o = o0;
        while (o * 7 + ordre[0] - R > 8)
            o--;
        int32_t octaves[2] = {o, o + 1}; // low, high: they alternate
        for (int32_t k = 0; k < 7; k++) {
            // A reference, so a shift by an octave also holds for later accidentals on the same
            // side of the alternation. With the G clef, A sharp would land on 10, above the limit
            // of 9, and drops to 3; B sharp then uses that lowered octave and lands on 4.
            int32_t &oct = octaves[k & 1];
            const int32_t d = ordre[k];
            int32_t p = oct * 7 + d - R;
            if (p > L) {
                oct--;
                p = oct * 7 + d - R;
            } else if (p < -1) {
                oct++;
                p = oct * 7 + d - R;
            }
            pas[d] = (int16_t)p;
        }
    }
}

// Draws the naturals that cancel the old key, then the new key's flats and custom signs, then its
// sharps, and returns the x after them. A null avant means no naturals. Without a staff, key or
// clef x0 comes back unchanged. The music font must already be selected.
int32_t DessineArmure(PorteeHdl portee, const Tonalite *avant, const Tonalite *tonalite, const Cle *cle, int16_t x0,
                      int16_t unite)
{
    if (!portee || !tonalite || !cle)
        return x0;
    int16_t pasBemols[7], pasDieses[7];
    GetPositionsArmure(cle, pasBemols, pasDieses);
    const float bas = BasFenetre(portee), demi = Interligne(portee) / 2.0f;
    const int32_t avance = unite + Espace(kAvanceAlterations);
    // This gap is added even when the key turns out to have nothing to draw, unlike the two gaps
    // further down.
    int32_t x = x0 + Espace(kEspaceAvantArmure);
    // Whole rows, as the notes' heights are cut.
    auto y = [&](int16_t pas) { return (float)(int32_t)(bas - (float)pas * demi); };
    const uint8_t *a = tonalite->alterations;

    // A display option of 0 suppresses the naturals altogether.
    if (avant && tonalite->optionAffichage != 0) {
        const uint8_t *p = avant->alterations;
        const Boolean complet = tonalite->optionAffichage == kAnnulationComplete;
        Boolean becarres = false;
        for (int16_t d : kOrdreBemols) {
            Boolean annule = false;
            // When a flat gives way to a sharp on the same degree, the new sign makes the natural
            // redundant, so only the complete mode draws it. A flat that simply disappears is
            // cancelled in either case.
            if (p[d] == kAlterationBemol)
                annule = a[d] != kAlterationBemol && !(a[d] == kAlterationDiese && !complet);
            else if (p[d] == kAlterationPerso)
                annule = a[d] != kAlterationPerso;
            if (annule) {
                DessineGlyphe((float)x, y(pasBemols[d]), kGlypheBecarre);
                x += avance;
                becarres = true;
            }
        }
        for (int16_t d : kOrdreDieses) {
            // Mirrors the test for flats, so a sharp that turns into a flat gets a natural in the
            // complete mode only.
            if (p[d] == kAlterationDiese && a[d] != kAlterationDiese && !(a[d] == kAlterationBemol && !complet)) {
                DessineGlyphe((float)x, y(pasDieses[d]), kGlypheBecarre);
                x += avance;
                becarres = true;
            }
        }
        if (becarres)
            x += Espace(kEspaceApresBecarres);
    }

    Boolean dessine = false;
    // Custom signs are drawn in this pass, at the flats' heights and in the flats' order, so they
    // come before any sharp.
    for (int16_t d : kOrdreBemols) {
        if (a[d] == kAlterationBemol) {
            DessineGlyphe((float)x, y(pasBemols[d]), kGlypheBemol);
        } else if (a[d] == kAlterationPerso) {
            FMoveTo((float)x, y(pasBemols[d]));
            DessineAccidentMicrotonal(tonalite->perso[d].valeur);
        } else {
            // Skips the advance, so degrees without a sign leave no hole.
            continue;
        }
        x += avance;
        dessine = true;
    }
    for (int16_t d : kOrdreDieses) {
        if (a[d] != kAlterationDiese)
            continue;
        DessineGlyphe((float)x, y(pasDieses[d]), kGlypheDiese);
        x += avance;
        dessine = true;
    }
    if (dessine)
        x += Espace(kEspaceApresArmure);
    return x;
}

// Returns true when the numerator holds a symbol that stands for the whole signature, the
// denominator then being empty. Otherwise the two texts are figures to be stacked. Both buffers
// need 16 bytes, and they are emptied even when there is no signature.
Boolean GetTexteChiffrage(const SignatureMesure *s, char *numerateur, char *denominateur)
{
    numerateur[0] = denominateur[0] = 0;
    if (!s)
        return false;
    if (s->denominateurAffiche > 0)
        snprintf(denominateur, 16, "%hd", s->denominateurAffiche);
    // The symbol exists only for 4/4, 2/2 and 4/2 without an added numerator. A signature such as
    // 3/4 that asks for it falls through to figures.
    if (s->signatureC && s->ajoutNumerateur <= 0) {
        const char *symbole = nullptr;
        if (s->numerateurAffiche == 4 && s->denominateurAffiche == 4)
            symbole = "c";
        else if (s->numerateurAffiche == 2 && s->denominateurAffiche == 2)
            symbole = "C";
        else if (s->numerateurAffiche == 4 && s->denominateurAffiche == 2)
            symbole = "C C";
        if (symbole) {
            snprintf(numerateur, 16, "%s", symbole);
            // Clears the figure written above, or it would remain next to the symbol.
            denominateur[0] = 0;
            return true;
        }
    }
    if (s->numerateurAffiche > 0) {
        // A 3 with an added 2 reads "3+2"; an added part alone reads "+2".
        if (s->ajoutNumerateur > 0)
            snprintf(numerateur, 16, "%hd+%hd", s->numerateurAffiche, s->ajoutNumerateur);
        else
            snprintf(numerateur, 16, "%hd", s->numerateurAffiche);
    } else if (s->ajoutNumerateur > 0) {
        snprintf(numerateur, 16, "+%hd", s->ajoutNumerateur);
    }
    return false;
}

// Both the real and the displayed values must be 4/4, without an added part, and the three low
// bits of the first grouping must all be set. The symbol option is not examined, so a signature
// shown as C can qualify too.
Boolean EstChiffrageQuatreQuatre(const SignatureMesure *s)
{
    return s && s->numerateur == 4 && s->denominateur == 4 && s->numerateurAffiche == 4 &&
           s->denominateurAffiche == 4 && s->ajoutNumerateur == 0 && (s->groupement[0] & 7) == 7;
}

// Returns the x after the signature, with the setup's gap included. The font is selected before
// the texts are measured, since their widths depend on it.
int32_t DessineChiffrage(PorteeHdl portee, int16_t x0, int16_t yMilieu, int16_t limite,
                         const SignatureMesure *signature)
{
    if (!portee || !signature)
        return x0;
    char haut[16], bas[16];
    const Boolean symbole = GetTexteChiffrage(signature, haut, bas);
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    const int32_t apres = Espace(kEspaceApresChiffrage);
    int32_t x = x0 + Espace(kEspaceAvantChiffrage);
    const int32_t lHaut = LargeurChaineMusique(haut), lBas = LargeurChaineMusique(bas);
    const int32_t large = lHaut > lBas ? lHaut : lBas;
    // Pushes the signature right so that it ends at the limit, but does not pull it left. With x
    // 100, width 20 and gap 5, a limit of 150 moves it to 125, while a limit of 120 would give 95
    // and leaves it at 100. A limit of 0 turns this off.
    if (limite > 0 && limite - (apres + large) > x)
        x = limite - (apres + large);
    if (symbole) {
        FMoveTo((float)x, (float)yMilieu);
        DessineChaineMusique(haut);
        return x + lHaut + apres;
    }
    const float espace = Interligne(portee);
    // The narrower text is centred on the wider: widths of 20 and 10 move the lower one 5 to the
    // right.
    FMoveTo((float)(x + (large - lHaut) / 2), (float)yMilieu - espace);
    DessineChaineMusique(haut);
    if (bas[0]) {
        FMoveTo((float)(x + (large - lBas) / 2), (float)yMilieu + espace + (float)EchelleResolution(1));
        DessineChaineMusique(bas);
    }
    return x + large + apres;
}

// The neutral box that stands for a clef on a staff of kind 8.
static void DessineBoiteNeutre(PorteeHdl portee, int32_t x)
{
    const float bas = BasFenetre(portee), espace = Interligne(portee);
    const float resolution = (float)GetResolution();
    // Thicknesses count in quarters of a 72-dpi unit, hence 288 = 4 * 72. At 288 dpi the pen is 4
    // pixels wide and 1 high.
    FPenSize(4.0f * resolution / 288.0f, resolution / 288.0f);
    const float gauche = (float)(x + EchelleResolution(2)), droite = (float)(x + 1 + EchelleResolution(6));
    // The box spans the two middle spaces, from one to three spaces above the bottom line.
    const float haut = bas - 3.0f * espace, dessous = bas + 1.0f - espace;
    FMoveTo(gauche, haut);
    FLineTo(droite, haut);
    FLineTo(droite, dessous);
    FLineTo(gauche, dessous);
    FLineTo(gauche, haut);
}

// Draws a new clef, a new key or both, and returns the x after them; with neither flag set it
// gives back x0. The old key passes through to DessineArmure, which derives the naturals from it.
int32_t DessineChangementCleArmure(PorteeHdl portee, const Tonalite *avant, const Tonalite *tonalite, const Cle *cle,
                                   int16_t x0, int16_t unite, uint8_t avecCle, uint8_t avecTonalite)
{
    if (!portee || !cle)
        return x0;
    // A rhythm staff has no key to draw, so it takes the box at most and a fixed advance of 6 or 4
    // units.
    if ((*portee)->type == kPorteeRythme) {
        if (avecCle)
            DessineBoiteNeutre(portee, x0);
        return x0 + EchelleResolution(avecCle ? 6 : 4);
    }
    int32_t x = x0;
    if (avecCle)
        x = DessineCle(portee, cle, x0);
    else if (avecTonalite)
        x = x0 + EchelleResolution(2);
    if (!avecTonalite)
        return x;
    // Needed because a C clef has just left the font at its reduced size.
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    return DessineArmure(portee, avant, tonalite, cle, (int16_t)x, unite);
}

// Leaves the music font, so that text drawn later does not come out in musical signs.
static void FinEntete(void)
{
    TextSize(0);
    TextFont(GetPoliceStandard(0));
}

// Draws the clef and key in force at the bar that holds time t, and the time signature on request.
// Without a score, bar 0 is used and no time signature is drawn.
void DessineDebutPorteeStandard(PorteeHdl portee, const Rect *segment, const Rect *, uint32_t t, uint8_t chiffrage)
{
    if (!portee || !segment)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t mesure = partition ? (int16_t)GetMesureAuTemps(partition, t) : 0;
    Cle cle;
    Tonalite tonalite;
    GetClePortee(portee, mesure, &cle);
    GetTonalitePortee(portee, mesure, &tonalite);
    int32_t x = DessineCle(portee, &cle, segment->left + EchelleResolution(5));
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    // No previous key is passed, so the start of a line shows the key without cancelling naturals.
    x = DessineArmure(portee, nullptr, &tonalite, &cle, (int16_t)x, GetUniteAlterationsPortee(portee));
    if (chiffrage && partition) {
        SignatureMesure s;
        GetSignatureMesure(partition, mesure, &s);
        DessineChiffrage(portee, (int16_t)x, (int16_t)(BasFenetre(portee) - 2.0f * Interligne(portee)), 0, &s);
    }
    FinEntete();
}

// Takes the same parameters as DessineDebutPorteeStandard but uses only the staff and the segment.
void DessineDebutPorteeSansCle(PorteeHdl portee, const Rect *segment, const Rect *, uint32_t, uint8_t)
{
    if (!portee || !segment)
        return;
    DessineBoiteNeutre(portee, segment->left + EchelleResolution(5));
    FinEntete();
}

// The clef and key in force just before a bar (the staff's opening state
// before bar 0).
static void CleTonaliteAvant(PorteeHdl portee, int16_t mesure, Cle *cle, Tonalite *tonalite)
{
    // Bar 0 has no predecessor and is compared with itself, so both keys are equal and no naturals
    // are drawn there.
    const int16_t avant = mesure > 0 ? (int16_t)(mesure - 1) : 0;
    GetClePortee(portee, avant, cle);
    GetTonalitePortee(portee, avant, tonalite);
}

// Draws the changes of clef, key and time at a bar start, then the bar line at x0, and returns the
// x after the changes, or x0 if there are none. Only the head staff of a group draws; the others
// return 0, as does a staff without a score or bar table.
int32_t DessineBarreMesureStandard(PorteeHdl portee, int16_t mesure, int16_t x0, int16_t, uint8_t barre, uint8_t)
{
    if (!portee)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    if (GetTetePorteeGroupe(portee) != portee || !partition)
        return 0;
    Handle table = GetTabEltMesureVue(partition);
    if (!table)
        return 0;
    const int16_t nb = (*partition)->nbMesures;
    // The position nb, just past the last bar, lies outside the table, so it gets no header but
    // can still get the closing line.
    const Boolean dansTable = mesure >= 0 && mesure < nb;
    int32_t x = x0;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;

    // A graphic staff skips the header, not the bar line handled further down.
    if (dansTable && (*portee)->type != kPorteeGraphique) {
        const int16_t couleur = GetCouleurMesure(portee, mesure);
        if (couleur > 0)
            AppliqueCouleurIndexPortee(portee, couleur);
        else
            AppliqueCouleurPortee(portee);

        // The bar's own marks are not drawn here: the staff's object pass
        // draws them at their anchor (see MarquesMesure.h), where a click
        // finds them and a drag moves them.
        const uint32_t style = GetStyleMesurePortee(portee, mesure);
        // A change at a bar the staff is hidden from has no lines to stand on.
        if ((style & (kStyleCle | kStyleTonalite)) && IsMesureVisible(portee, mesure)) {
            Cle cleAvant, cle;
            Tonalite avant, tonalite;
            CleTonaliteAvant(portee, mesure, &cleAvant, &avant);
            GetClePortee(portee, mesure, &cle);
            GetTonalitePortee(portee, mesure, &tonalite);
            // Only a clef change gets the extra space in front; a key change alone has its own
            // gap.
            const int32_t xc = x + ((style & kStyleCle) ? Espace(kEspaceAvantChangement) : 0);
            SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
            x = DessineChangementCleArmure(portee, &avant, &tonalite, &cle, (int16_t)xc,
                                           GetUniteAlterationsPortee(portee), (style & kStyleCle) != 0,
                                           (style & kStyleTonalite) != 0);
        }
        if (style & kStyleSignature) {
            SignatureMesure s;
            GetSignatureMesure(partition, mesure, &s);
            // The limit depends on the score and the bar, not on the staff, so time signatures end
            // at the same x on all staves with room.
            const int32_t fin = x0 + GetFinEnteteMesure(partition, mesure);
            x = DessineChiffrage(portee, (int16_t)x, (int16_t)(BasFenetre(portee) - 2.0f * Interligne(portee)),
                                 (int16_t)fin, &s);
        }
        DessineNumeroMesure(portee, (int16_t)x0, mesure);
    }

    // Bar line: a special one when the bar has it, else the plain line.
    uint8_t rapport = 0;
    const Boolean speciale =
        DessineRenvoisMesure(partition, portee, mesure, !barre, &rapport, (int16_t)x0,
                             (int16_t)GetHautRenvoisPortee(portee));
    // A marked bar start (a break marker) shows the marker instead of the
    // plain line; a special line reporting nothing leaves the marker too.
    const Boolean marquee = dansTable && GetMarqueMesureVue(partition, mesure) != 0;
    // The start past the last bar closes the score: its last bar ends on a
    // bar line, as printed music does, when no mark gave it another.
    const Boolean fin = mesure == nb && nb > 0;
    if ((!speciale || (dansTable && rapport == 0 && marquee)) && barre) {
        // The line separates two bars, so it is drawn if the staff shows either of them.
        const Boolean visible = IsMesureVisible(portee, mesure) || (mesure > 0 && IsMesureVisible(portee, mesure - 1));
        // A thickness of 0 in the setup turns plain bar lines off.
        if (g.ReglagesMesures[1] != 0 && (dansTable || fin) && !marquee && visible) {
            const float resolution = (float)GetResolution();
            const float t = (float)g.ReglagesLignes[0] * resolution / 288.0f;
            float haut = (*portee)->bordsBarres[0], bas = (*portee)->bordsBarres[1];
            if (bas <= haut) {
                // No staff group has set the extent yet: the five lines.
                bas = BasFenetre(portee);
                haut = (float)GetYLignePorteeFenetre(portee, 4);
            }
            AppliqueCouleurPortee(portee);
            FPenSize((float)g.ReglagesMesures[1] * resolution / 288.0f, 0);
            FMoveTo((float)x0, haut + 0.5f - t / 8.0f);
            FLineTo((float)x0, bas + t / 8.0f);
        }
        // Outside the inner test, so the text lines get their part even where the plain line is
        // left out, as at a marked bar.
        DessineBarreLignesTexte(portee, (int16_t)x0);
    }
    return x;
}
