// Fretted tablature: set-up from a neck, the routine table, the metrics and
// the pitch mapping; see the header. The drawing routines are in
// SGSTRYTHDessin.cpp.
#include "SGSTRYTHTablature.h"
#include "SGSTRYTHDoigte.h"
#include "SGSTRYTHSaisie.h"

#include "BREPOBJ.h"
#include "BreDialogueTablature.h"
#include "BreManches.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "PorteeTablature.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <cmath>
#include <cstring>

namespace {

// Sets up the fretted tablature record of a staff and converts between strings, frets, pitches and
// heights. InitTablatureManche fills the fingering settings, the routine table and the strings,
// then CalculeMetriquesTablature derives the spacings and heights that the geometry functions
// read, so it has to run again after a change of neck, size or resolution. Geometry exists twice,
// in screen pixels and in layout units, and CordeDepuisY goes back from a layout height to a
// string. The pitch functions build on a string's open pitch, its first fret and the capo. Callers
// can also reach these functions through the slots of OperationsTablature.
enum {
    kStyleFlageoletBref = 2,  // a harmonic below a half note
    kStyleFlageoletLong = 13, // from a half note up
    kLigneMaxLuth = 6,        // lute courses past the seventh share its line
    kTailleDefautTab = 13
};

// Points into the handle's block, so it is valid until something moves memory; InitTablatureManche
// fetches it a second time for that reason.
TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

// The harmonics' (semitones above the open string, fret) pairs; the first
// row (the octave) is tested on its own.
const int16_t kFlageolets[][2] = {{12, 12}, {28, 9}, {19, 7}, {24, 5}, {4, 4}, {31, 3}, {0, 0}};

int32_t LigneCorde(const TablaturePortee *t, int32_t corde)
{
    if (t->mode == kModeTabLigneUnique)
        return 0;
    if (t->mode == kModeTabLuth && corde > kLigneMaxLuth)
        return kLigneMaxLuth;
    return corde;
}

// Keeps the count within the cordes array even if the record holds a negative or too large number.
int32_t NbCordes(const TablaturePortee *t)
{
    return t->nbCordes < 0 ? 0 : t->nbCordes > kNbCordesTablature ? (int32_t)kNbCordesTablature : (int32_t)t->nbCordes;
}

// Drops the height that CalculeMetriquesTablature returns, for the kTabRecalculeGeometrie slot.
void Metriques(PorteeHdl portee) { CalculeMetriquesTablature(portee); }

// These four adapt the palette to slots that receive a staff. The staff is ignored: the palette
// has one position, whatever staff asks.
int32_t PositionPalette(PorteeHdl) { return GetPosCaseTablature(); }
int32_t CodePalette(PorteeHdl) { return GetPosCordeTablature(); }
// The value goes through a signed byte, so 255 arrives as -1.
void FixePositionPalette(PorteeHdl, int32_t valeur) { SetPosCaseTablature((int8_t)valeur); }
void FixeCodePalette(PorteeHdl, int32_t valeur) { SetPosCordeTablature((int8_t)valeur); }

// Without the installation's necks a new record still gets a guitar:
// six strings E A D G B E from the top line, 20 frets each.
void CordesGuitareStandard(TablaturePortee *t)
{
    static const int16_t kAccord[6] = {64, 59, 55, 50, 45, 40};
    t->nbCordes = 6;
    for (int k = 0; k < 6; k++) {
        t->cordes[k].hauteur = (uint16_t)kAccord[k];
        t->cordes[k].nbCases = 20;
        t->cordes[k].premiereCase = 0;
    }
}

} // namespace

// Spans from the top line to the last one, with no margin and without the decalage shift;
// GetRectPorteeMiseEnPage adds both.
void RectZoneBandeTablature(PorteeHdl portee, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect)
        return;
    rect->left = (*portee)->rectLayout.left;
    rect->right = (*portee)->rectLayout.right;
    rect->top = (*portee)->rectLayout.top + t->yMiseEnPage;
    rect->bottom = rect->top + t->hauteurMiseEnPage;
}

// The same band in window coordinates, narrowed to the 16 bits of a Rect.
void RectCadreBandeTablature(PorteeHdl portee, Rect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect)
        return;
    rect->left = (*portee)->bornes.left;
    rect->right = (*portee)->bornes.right;
    rect->top = (int16_t)((*portee)->bornes.top + t->yEcran);
    rect->bottom = (int16_t)(rect->top + t->hauteurEcran);
}

// ---------------------------------------------------------------------------
// Set-up

void InitReglagesDoigte(TablaturePortee *t)
{
    if (!t)
        return;
    // MetAJourMancheTablature later looks this id up, so it decides which neck the strings are
    // refreshed from.
    t->idManche = kMancheStandard;
    t->ecartMax = 5;
    t->coutCase = 20;
    t->coutCordeVide = 0;
    t->coutChangement = 1;
    t->coutTrou = 200;
    t->fenetre = 8;
}

void InstalleRoutinesTablatureManche(PorteeHdl portee)
{
    if (!portee || !(*portee)->tablature)
        return;
    TablaturePortee *t = (TablaturePortee *)*(*portee)->tablature;
    ProcTablature *r = t->OperationsTablature;
    // Slots not filled below stay null, so a caller has to test a slot before using it, as
    // FixeCordeNote does.
    memset(r, 0, sizeof t->OperationsTablature);
    // The casts erase the real signatures: a caller must cast a slot back to the exact type of the
    // function stored, and changing a parameter list here means changing that type too.
    r[kTabDessineEntete] = (ProcTablature)DessineEnteteTablature;
    r[kTabDessinFrettes] = (ProcTablature)DessineSignatureTablature;
    r[kTabDessineLignes] = (ProcTablature)DessineLignesManche;
    r[kTabDessineBarre] = (ProcTablature)DessineBarreTablature;
    r[kTabRelais4] = (ProcTablature)DessineElementTablature;
    r[kTabRecalculeGeometrie] = (ProcTablature)Metriques;
    r[kTabHauteurBloc] = (ProcTablature)GetHauteurTablature;
    r[kTabAssigneCordes] = (ProcTablature)DoigteAutomatique;
    r[kTabClic] = (ProcTablature)MenuClicTablature;
    r[kTabRelais10] = (ProcTablature)HauteurDepuisClic;
    r[kTabYElement] = (ProcTablature)GetYElementEcran;
    r[kTabYLayout] = (ProcTablature)GetYElementMiseEnPage;
    r[kTabRequete] = (ProcTablature)GetDecalageAccordManche;
    r[kTabInfoSouris] = (ProcTablature)DessineNoteEnSaisie;
    r[kTabDialogue] = (ProcTablature)DialogueTablature;
    r[kTabGetPosCase] = (ProcTablature)PositionPalette;
    r[kTabGetPosCorde] = (ProcTablature)CodePalette;
    r[kTabSetPosCase] = (ProcTablature)FixePositionPalette;
    r[kTabSetPosCorde] = (ProcTablature)FixeCodePalette;
    r[kTabLargeurElement] = (ProcTablature)GetRectElementTablature;
    r[kTabZone] = (ProcTablature)GetRectPorteeMiseEnPage;
    r[kTabCadre] = (ProcTablature)GetRectPorteeEcran;
    r[kTabHauteurCordeCase] = (ProcTablature)HauteurDepuisCorde;
    r[kTabCordeCaseHauteur] = (ProcTablature)CordeDepuisHauteur;
    r[kTabRoutine25] = (ProcTablature)DessineOrnementTablature;
    r[kTabRoutine26] = (ProcTablature)PlaceMarqueTablature;
    r[kTabCordesDifferentes] = (ProcTablature)CordesDifferentes;
}

void InitTablatureManche(PorteeHdl portee)
{
    TablaturePortee *t = Record(portee);
    if (!t)
        return;
    InitReglagesDoigte(t);
    t->afficheTAB = 1;
    InstalleRoutinesTablatureManche(portee);
    t = Record(portee);
    // A negative index means the installation does not have this neck. The built-in guitar is then
    // used if the record has no strings; strings already there are kept.
    const int16_t manche = ChercheManche(kMancheStandard);
    if (manche >= 0)
        CopieMancheTablature(manche, t);
    else if (t->nbCordes == 0)
        CordesGuitareStandard(t);
    // Must follow the strings, since the heights depend on their number.
    CalculeMetriquesTablature(portee);
}

void MetAJourMancheTablature(PorteeHdl portee)
{
    TablaturePortee *t = Record(portee);
    if (!t)
        return;
    // If the neck is not found the record keeps its present strings, and the metrics are still
    // brought up to date.
    const int16_t manche = ChercheManche(t->idManche);
    if (manche >= 0)
        CopieMancheTablature(manche, t);
    CalculeMetriquesTablature(portee);
}

int32_t CalculeMetriquesTablature(PorteeHdl portee)
{
    TablaturePortee *t = Record(portee);
    if (!t)
        return 0;
    const int16_t taille = t->styles[0].taille;
    // Size 0 means the default 13; any other size gets one more, so 9 gives a spacing of 10.
    float s = taille == 0 ? (float)kTailleDefautTab : (float)taille + 1.0f;
    // From points to pixels: a spacing of 13 at 144 dots per inch gives 26.
    t->interligneEcran = s * (float)GetResolution() / 72.0f;
    // Without a score there is no staff size to scale by, so the layout spacing and top keep their
    // earlier values.
    if ((*portee)->partition) {
        s = s * (float)GetTaillePorteePartition((*portee)->partition) / 72.0f;
        t->interligneMiseEnPage = s;
        // The lines' top in layout units: clicks on the lines are read
        // against it.
        t->yMiseEnPage = (uint16_t)EchelleTaillePortee((*portee)->partition, (int32_t)t->espacement);
    }
    // One line has no extent between its first and last line.
    if (t->mode == kModeTabLigneUnique) {
        t->hauteurEcran = 0;
        t->hauteurMiseEnPage = 0;
    } else {
        // Counts the gaps, one fewer than the strings: 6 strings at 10.5 give 52.5, stored as 52.
        // No strings give 0 rather than -1.
        const float lignes = (float)(NbCordes(t) > 0 ? NbCordes(t) - 1 : 0);
        t->hauteurEcran = (int16_t)(lignes * t->interligneEcran);
        t->hauteurMiseEnPage = (int16_t)(lignes * t->interligneMiseEnPage);
    }
    return t->hauteurEcran;
}

// False for a staff that is itself a tablature, whatever valide holds, and for a staff without a
// record.
Boolean TablatureAInvalider(PorteeHdl portee)
{
    const TablaturePortee *t = Record(portee);
    return t && (*portee)->type != kPorteeTablature && t->valide == 0;
}

// ---------------------------------------------------------------------------
// Geometry

static float DecalageEcran(const TablaturePortee *t)
{
    return t->decalage ? EchelleResolutionFloat((float)t->decalage) : 0.0f;
}

// With no shift the score is not consulted at all.
static float DecalageMiseEnPage(PorteeHdl portee, const TablaturePortee *t)
{
    return t->decalage ? EchelleTaillePorteeFloat((*portee)->partition, (float)t->decalage) : 0.0f;
}

// For a band top at 100 + 40, a spacing of 10 and string 2, the height is 160 plus the shift. Uses
// the spacing as last computed, so the metrics must be current.
float YCordeEcran(PorteeHdl portee, int32_t corde)
{
    const TablaturePortee *t = Record(portee);
    if (!t)
        return 0.0f;
    return (float)((*portee)->bornes.top + t->yEcran) + (float)LigneCorde(t, corde) * t->interligneEcran +
           DecalageEcran(t);
}

// The layout twin of YCordeEcran; CordeDepuisY undoes this sum, so the two must change together.
float YCordeMiseEnPage(PorteeHdl portee, int32_t corde)
{
    const TablaturePortee *t = Record(portee);
    if (!t)
        return 0.0f;
    return (float)((*portee)->rectLayout.top + t->yMiseEnPage) + (float)LigneCorde(t, corde) * t->interligneMiseEnPage +
           DecalageMiseEnPage(portee, t);
}

static int32_t YElement(PorteeHdl portee, EltPortee *e, uint8_t *affichage, Boolean ecran)
{
    // Set before the checks, so the caller gets 2 even when there is no record or element.
    if (affichage)
        *affichage = 2;
    // The spacing follows the resolution of the moment (zoom, page view,
    // a preview at its own scale).
    if (ecran)
        CalculeMetriquesTablature(portee);
    // Fetched after the metrics are recomputed, so the spacing read below is the fresh one.
    const TablaturePortee *t = Record(portee);
    if (!t || !e)
        return 0;
    // Without a pitch there is no string to sit on: the element goes two spacings of the staff
    // itself, not of the tablature, below the band's top.
    if (e->hauteur < 0) {
        const float haut = ecran ? (float)((*portee)->bornes.top + t->yEcran) : (float)((*portee)->rectLayout.top + t->yMiseEnPage);
        const float interligne = ecran ? (*portee)->interligneFenetre : (*portee)->interligneLayout;
        const float decalage = ecran ? DecalageEcran(t) : DecalageMiseEnPage(portee, t);
        return (int32_t)(haut + 2.0f * interligne + decalage);
    }
    // A note that has no string yet is placed on the top line.
    const int32_t corde = (int8_t)GetCordeElement(e) < 0 ? 0 : (int8_t)GetCordeElement(e);
    return (int32_t)(ecran ? YCordeEcran(portee, corde) : YCordeMiseEnPage(portee, corde));
}

int32_t GetYElementEcran(PorteeHdl portee, uint32_t, int32_t, EltPortee *element, uint8_t *affichage)
{
    return YElement(portee, element, affichage, true);
}

int32_t GetYElementMiseEnPage(PorteeHdl portee, uint32_t, int32_t, EltPortee *element, uint8_t *affichage)
{
    return YElement(portee, element, affichage, false);
}

void GetRectPorteeEcran(PorteeHdl portee, Rect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect)
        return;
    // From half a spacing above the top line to a full spacing below the last: top line at 100,
    // spacing 10 and height 50 give 95 to 160.
    const float haut = YCordeEcran(portee, 0);
    rect->left = (*portee)->bornes.left;
    rect->right = (*portee)->bornes.right;
    rect->top = (int16_t)(haut - t->interligneEcran / 2.0f);
    rect->bottom = (int16_t)(haut + (float)t->hauteurEcran + t->interligneEcran);
}

void GetRectPorteeMiseEnPage(PorteeHdl portee, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect)
        return;
    // Same margins in layout units, read from the stored metrics; nothing is recomputed here.
    const float haut = YCordeMiseEnPage(portee, 0);
    rect->left = (*portee)->rectLayout.left;
    rect->right = (*portee)->rectLayout.right;
    rect->top = (int32_t)(haut - t->interligneMiseEnPage / 2.0f);
    rect->bottom = (int32_t)(haut + (float)t->hauteurMiseEnPage + t->interligneMiseEnPage);
}

float CordeDepuisY(PorteeHdl portee, int32_t y)
{
    const TablaturePortee *t = Record(portee);
    // Guards the division below while the layout spacing has not been computed yet.
    if (!t || t->interligneMiseEnPage <= 0.0f)
        return -1.0f;
    // Half a spacing is added so that each line owns the band around it: string k answers from
    // half a spacing above its line to half a spacing below.
    const float v = ((float)y - DecalageMiseEnPage(portee, t) - (float)t->yMiseEnPage - (float)(*portee)->rectLayout.top +
                     t->interligneMiseEnPage / 2.0f) /
                    t->interligneMiseEnPage;
    // The integer part is the string. The upper limit itself is let through, so a result equal to
    // NbCordes is possible and callers must test for it.
    return v < 0.0f || v > (float)NbCordes(t) ? -1.0f : v;
}

// ---------------------------------------------------------------------------
// Pitches

int32_t DegresVersDemiTons(int32_t d)
{
    // Semitones of the seven degrees above the open string; the seventh is 10, not 11.
    static const int32_t kDemiTons[7] = {0, 2, 4, 5, 7, 9, 10};
    // Rounds down for negative degrees as well, which keeps the index in 0..6: 9 gives octave 1
    // and 12 + 4 = 16, while -1 gives octave -1 and -12 + 10 = -2.
    const int32_t octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    return 12 * octave + kDemiTons[d - 7 * octave];
}

int32_t CapoDemiTons(const TablaturePortee *t)
{
    if (!t)
        return 0;
    // In diatonic mode the capo is counted in degrees: a capo at 4 raises the pitch by 7
    // semitones.
    return t->mode == kModeTabDiatonique ? DegresVersDemiTons((int16_t)t->capo) : (int16_t)t->capo;
}

int32_t HauteurDepuisCorde(PorteeHdl portee, int32_t corde, int32_t cas, int32_t)
{
    const TablaturePortee *t = Record(portee);
    if (!t)
        return 0;
    // The string is masked instead of refused, so 34 reads as string 2. The mask needs
    // kNbCordesTablature to be a power of two.
    const CordeTablature &c = t->cordes[corde & (kNbCordesTablature - 1)];
    int32_t p = (int16_t)c.hauteur + cas;
    // Fret 0 is the open string; higher frets count from premiereCase. Open 50, fret 3, first fret
    // 0 and capo 2 give 55.
    if (cas > 0)
        p -= (int16_t)c.premiereCase;
    return p + CapoDemiTons(t);
}

int32_t HauteurCorde(PorteeHdl portee, int32_t cas, int32_t corde)
{
    const TablaturePortee *t = Record(portee);
    if (!t)
        return 0;
    // Unlike HauteurDepuisCorde, this one refuses strings and frets that are not on the neck, and
    // takes the fret before the string.
    if (corde < 0 || corde >= NbCordes(t))
        return -2;
    const CordeTablature &c = t->cordes[corde];
    if (cas >= 1 && cas < (int16_t)c.premiereCase)
        return -2;
    const int32_t vide = (int16_t)c.hauteur;
    // In single-line mode each string has one pitch; fret and capo do not count.
    if (t->mode == kModeTabLigneUnique)
        return vide;
    // With an open pitch of 67 and a first fret of 5, fret 7 gives 69 before the capo is added.
    const int32_t p = cas == 0 ? vide : vide + cas - (int16_t)c.premiereCase;
    return p + CapoDemiTons(t);
}

void CordeDepuisHauteur(PorteeHdl portee, int32_t hauteur, int8_t *corde, int8_t *cas)
{
    // Both outputs are set first, so a pitch no string can play leaves -1 and kCaseInconnue.
    if (corde)
        *corde = -1;
    if (cas)
        *cas = (int8_t)kCaseInconnue;
    const TablaturePortee *t = Record(portee);
    if (!t)
        return;
    const int32_t capo = CapoDemiTons(t);
    for (int32_t k = 0; k < NbCordes(t); k++) {
        const int32_t vide = (int16_t)t->cordes[k].hauteur;
        // The first string from the top that fits wins. The range starts at the capo but ends at
        // the neck's own end, so a capo shortens it: open 64, 20 frets and capo 2 cover 66 to 83.
        if (vide + capo <= hauteur && hauteur < vide + (int16_t)t->cordes[k].nbCases) {
            if (corde)
                *corde = (int8_t)k;
            // The fret counts from the capo, as stored frets do: pitch 69 on that string gives 3.
            if (cas)
                *cas = (int8_t)(hauteur - (vide + capo));
            return;
        }
    }
}

int32_t FlageoletVersCase(int32_t grave, int32_t hauteur)
{
    if (hauteur == grave + kFlageolets[0][0])
        return kFlageolets[0][1];
    // The row with fret 0 ends the table, so no harmonic can be listed at fret 0. A distance of 24
    // semitones gives fret 5.
    for (size_t k = 1; kFlageolets[k][1] != 0; k++)
        if (hauteur - grave == kFlageolets[k][0])
            return kFlageolets[k][1];
    return -1;
}

int32_t CaseFlageoletVersHauteur(PorteeHdl portee, int32_t cas, int32_t corde)
{
    const TablaturePortee *t = Record(portee);
    // Tested against the size of the array, not against the neck's string count; callers test that
    // themselves.
    if (!t || corde < 0 || corde >= kNbCordesTablature)
        return -1;
    const int32_t vide = (int16_t)t->cordes[corde].hauteur;
    if (cas == kFlageolets[0][1])
        return vide + kFlageolets[0][0];
    // The reverse of FlageoletVersCase, which works because each fret and each distance appears
    // once in the table. The capo is not added: harmonics are measured from the open string.
    for (size_t k = 1; kFlageolets[k][1] != 0; k++)
        if (cas == kFlageolets[k][1])
            return vide + kFlageolets[k][0];
    return -1;
}

Boolean EstFlageolet(PorteeHdl portee, const EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    // Both conditions are needed: the same head styles are ordinary notes in a record whose
    // flageolets is not 1.
    return t && e && t->flageolets == 1 && (e->styleTete == kStyleFlageoletBref || e->styleTete == kStyleFlageoletLong);
}

void AccordeHauteurEtCorde(PorteeHdl portee, EltPortee *e)
{
    if (!e || e->hauteur < 0 || !Record(portee))
        return;
    const int8_t corde = (int8_t)GetCordeElement(e);
    // A string and fret that already sound the pitch are kept, so a fingering set earlier
    // survives.
    if (corde >= 0 && HauteurDepuisCorde(portee, corde, GetCaseElement(e), 0) == e->hauteur)
        return;
    int8_t nouvelle = -1, cas = -1;
    SetCordeCaseElement(e, 0xFF, 0xFF);
    // The search looks at the pitch alone, not at the strings the rest of the chord uses. When
    // nothing fits, the note ends with string -1 and kCaseInconnue.
    CordeDepuisHauteur(portee, e->hauteur, &nouvelle, &cas);
    SetCordeCaseElement(e, (uint8_t)nouvelle, (uint8_t)cas);
}

// Two notes can sound together when their strings differ; FixeCordeNote asks this through the
// kTabCordesDifferentes slot.
Boolean CordesDifferentes(PorteeHdl, int32_t corde1, int32_t corde2) { return corde1 != corde2; }

// Fills the kTabRequete slot with 0 for any staff, so a caller there finds a routine rather than
// null.
int32_t GetDecalageAccordManche(PorteeHdl) { return 0; }
