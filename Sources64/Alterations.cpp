// Accidentals in force within a bar. Main thread only.
#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TempsElements.h"

#include <cstring>

// Works out which accidental applies to a diatonic step at a point of a bar, and converts between
// a chromatic pitch and a step with an accidental code. The table gEnVigueur is loaded from the
// key, then overwritten by the notes replayed from the start of the bar.
// CalculeAlterationsAvantElement rebuilds it and GetDegreDiatonique reads it, so the rebuild must
// come first. A step is seven times the octave plus a degree from 0 to 6: pitch 65 is step 38.
static const int16_t kDemiTons[7] = {0, 2, 4, 5, 7, 9, 11};
// Degree of each pitch class that is a natural note, -1 otherwise.
static const int8_t kDegreNaturel[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
// Spelling of each pitch class when the key offers none: degree, code.
static const uint8_t kEpellationDefaut[12][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 3}, {2, 0}, {3, 0},
                                                 {3, 1}, {4, 0}, {4, 1}, {5, 0}, {6, 3}, {6, 0}};

static const uint8_t kCodeMasque = 0x07;
static const uint8_t kOrthographeForcee = 0x08;
static const uint8_t kOrthographeExclue = 0x20;
// As input, code 2 asks for a spelling from the key; as output, it says that nothing is displayed.
// Code 0 also shifts by nothing, but it is a real code that can be displayed.
static const uint8_t kCodeAucune = 2;

static uint8_t gEnVigueur[kNbDegresAlterations];
static Boolean gSuivi = true;

int16_t GetDecalageAlteration(uint8_t code)
{
    switch (code) {
    case 1: return 1;
    case 3: return -1;
    case 4: return 2;
    case 5: return -2;
    default: return 0;
    }
}

void SetSuiviAlterations(Boolean actif) { gSuivi = actif; }
Boolean GetSuiviAlterations(void) { return gSuivi; }

uint8_t GetAlterationEnVigueur(int16_t degre)
{
    return degre >= 0 && degre < kNbDegresAlterations ? gEnVigueur[degre] : kCodeAucune;
}

static void RemetTable(const uint8_t codes[7])
{
    // With tracking off the table keeps its last content; Memorise skips its write in the same
    // way.
    if (!gSuivi)
        return;
    for (int k = 0; k < kNbDegresAlterations; k++)
        gEnVigueur[k] = codes[k % 7];
}

// Steps outside the table (an extreme pitch written with an accidental)
// are not recorded.
static void Memorise(int16_t degre, uint8_t code)
{
    if (gSuivi && degre >= 0 && degre < kNbDegresAlterations)
        gEnVigueur[degre] = code;
}

// Steps 1..3 of the spelling: the step and the code chosen for a pitch.
static void Epelle(const uint8_t codes[7], int16_t hauteur, uint8_t code, int16_t *degre, uint8_t *choisi)
{
    // The note's own code wins when removing its shift lands on a natural: pitch 61 with code 1
    // gives 60, class 0, step 35. Pitch 61 with code 0 gives class 1, which has no degree, so the
    // key decides.
    if (code != kCodeAucune) {
        int16_t naturelle = (int16_t)(hauteur - GetDecalageAlteration(code));
        int16_t classe = (int16_t)(naturelle - 12 * (naturelle / 12));
        // Pitch 0 with code 1 gives -1, whose class is negative and must not index the table.
        if (classe >= 0 && kDegreNaturel[classe] >= 0) {
            *degre = (int16_t)((naturelle / 12) * 7 + kDegreNaturel[classe]);
            *choisi = code;
            return;
        }
    }
    // The pitch must be 0 or more here, because the remainder indexes the default spellings.
    int16_t p = (int16_t)(hauteur % 12);
    Boolean trouve = false;
    for (int16_t d = 0; d < 7; d++) {
        int16_t a = GetDecalageAlteration(codes[d]);
        // Adding 12 keeps the sum positive for a flattened C: 0 - 1 + 12 is 11. The shift is
        // removed before the octave is taken, so pitch 60 spelled as B sharp gives 59 / 12 = 4 and
        // step 34.
        if ((kDemiTons[d] + a + 12) % 12 == p) {
            *degre = (int16_t)(((hauteur - a) / 12) * 7 + d);
            *choisi = codes[d];
            trouve = true;
        }
    }
    if (!trouve) {
        *degre = (int16_t)((hauteur / 12) * 7 + kEpellationDefaut[p][0]);
        *choisi = kEpellationDefaut[p][1];
    }
}

int32_t GetDegreDiatonique(const uint8_t codes[7], int16_t hauteur, uint8_t *orthographe, uint8_t *affichee,
                           int16_t *degre)
{
    uint8_t code;
    Epelle(codes, hauteur, *orthographe & kCodeMasque, degre, &code);
    *affichee = code;
    // A second F sharp in a bar finds its code already in force and displays nothing, unless bit
    // 0x08 forces it.
    if (GetAlterationEnVigueur(*degre) == code && !(*orthographe & kOrthographeForcee))
        *affichee = kCodeAucune;
    *orthographe = (uint8_t)((*orthographe & ~kCodeMasque) | code);
    return 1;
}

static EltPortee *Elements(PorteeHdl portee)
{
    return (EltPortee *)*(*portee)->elements;
}

// A note's own accidental enters the table unless the note is excluded.
static void AppliqueElement(const uint8_t codes[7], const EltPortee &e, int16_t mode)
{
    // Elements without a pitch have a negative one and leave the table alone, as does a mode below
    // 2.
    if (e.hauteur < 0 || mode < 2 || (e.orthographe & kOrthographeExclue))
        return;
    int16_t degre;
    uint8_t code;
    Epelle(codes, e.hauteur, e.orthographe & kCodeMasque, &degre, &code);
    Memorise(degre, code);
}

// The key in force at a time; C major in the key's mode on rhythm staves.
static void TonaliteAuTemps(PorteeHdl portee, uint32_t t, Tonalite *tonalite)
{
    PartitionHdl partition = (*portee)->partition;
    int32_t mesure = partition ? GetMesureAuTemps(partition, t) : 0;
    GetTonalitePortee(portee, (int16_t)(mesure < 0 ? 0 : mesure), tonalite);
    if ((*portee)->type == kPorteeRythme) {
        // The mode is read out first because InitTonalite fills the same record.
        int32_t mode = tonalite->mode;
        InitTonalite(0, mode, tonalite);
    }
}

static uint32_t DebutMesureAuTemps(PorteeHdl portee, uint32_t t)
{
    PartitionHdl partition = (*portee)->partition;
    int32_t mesure = partition ? GetMesureAuTemps(partition, t) : 0;
    return partition ? GetDebutMesure(partition, mesure < 0 ? 0 : mesure) : 0;
}

int32_t CalculeAlterationsAvantElement(PorteeHdl portee, int32_t i, uint32_t t, Tonalite *tonalite, int16_t mode)
{
    TonaliteAuTemps(portee, t, tonalite);
    RemetTable(tonalite->alterations);
    int32_t n = (*portee)->nbElements;
    if (i > n)
        i = n;
    // Goes back to the first note of the chord, so that notes of one chord do not alter each
    // other's accidentals. If elements 4 and 5 carry the flag, i = 6 gives h = 4, which is also
    // the result returned.
    int32_t h = i;
    while (h > 0 && (Elements(portee)[h - 1].drapeaux & kDrapeauAccord))
        h--;
    if (h > 0) {
        uint32_t debutMesure = DebutMesureAuTemps(portee, t);
        int32_t k = h;
        // Relies on elements being in time order: the walk stops at the first one before the bar.
        while (k > 0 && GetTempsElement(portee, k - 1) >= debutMesure)
            k--;
        // Replayed forwards, so that the latest accidental on a step is the one that stays.
        for (; k < h; k++) {
            const EltPortee e = Elements(portee)[k];
            Boolean finitApres = GetTempsElement(portee, k) + e.duree > t;
            AppliqueElement(tonalite->alterations, e, finitApres ? 2 : 3);
        }
    }
    if (mode != 0 && i < n)
        AppliqueElement(tonalite->alterations, Elements(portee)[i], mode);
    return h;
}

void GetAlterationsEnVigueur(PorteeHdl portee, const EltPortee *element, int16_t *degre, uint8_t *affichee,
                             int32_t i, uint32_t t)
{
    Tonalite tonalite;
    // A negative index means that no element is known: the notes of the bar that start strictly
    // before t are replayed instead.
    if (i < 0) {
        TonaliteAuTemps(portee, t, &tonalite);
        RemetTable(tonalite.alterations);
        PartitionHdl partition = (*portee)->partition;
        int32_t n = (*portee)->nbElements;
        if (partition && n > 0) {
            int32_t mesure = GetMesureAuTemps(partition, t);
            for (int32_t k = GetElementDebutMesure(partition, portee, (int16_t)(mesure < 0 ? 0 : mesure));
                 k < n && GetTempsElement(portee, k) < t; k++)
                AppliqueElement(tonalite.alterations, Elements(portee)[k], 3);
        }
    } else {
        CalculeAlterationsAvantElement(portee, i, t, &tonalite, 0);
    }
    if (element->hauteur < 0) {
        *degre = 0;
        *affichee = kCodeAucune;
        return;
    }
    // A local copy takes the spelling that GetDegreDiatonique writes back, so the caller's element
    // is unchanged.
    uint8_t orthographe = element->orthographe;
    GetDegreDiatonique(tonalite.alterations, element->hauteur, &orthographe, affichee, degre);
}

void GetHauteurChromatique(PorteeHdl portee, int16_t degre, int32_t t, uint8_t code, const Tonalite *tonalite,
                           EltPortee *element)
{
    // The step must be 0 or more, as its remainder indexes kDemiTons. Step 38 gives octave 5,
    // degree 3 and pitch 65.
    int16_t octave = (int16_t)(degre / 7);
    int16_t d = (int16_t)(degre - 7 * octave);
    int32_t hauteur = kDemiTons[d] + 12 * octave;
    // Without an explicit code, a time of 0 or more takes the accidental in force there, and a
    // negative time takes the key's.
    if (code == kCodeAucune) {
        if (t >= 0) {
            int32_t k = GetElementAuTemps(portee, (uint32_t)t);
            Tonalite enVigueur;
            CalculeAlterationsAvantElement(portee, k, GetTempsElement(portee, k), &enVigueur, 0);
            code = GetAlterationEnVigueur(degre);
        } else {
            code = tonalite->alterations[d];
        }
    }
    hauteur += GetDecalageAlteration(code);
    // A clamped pitch no longer matches its accidental, so the code is dropped with it.
    if (hauteur < 0 || hauteur > 127) {
        hauteur = hauteur < 0 ? 0 : 127;
        code = kCodeAucune;
    }
    element->hauteur = (int8_t)hauteur;
    element->orthographe = (uint8_t)((element->orthographe & ~kCodeMasque) | code);
}
