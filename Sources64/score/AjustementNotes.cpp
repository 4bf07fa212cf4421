// Note adjustment on key and clef changes.
#include "AccordsPortee.h"
#include "AjustementNotes.h"
#include "Alterations.h"
#include "BREPOBJ.h"
#include "BreAccords.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TempsElements.h"

// AjusteTonalite clears this bit on the notes it visits; AjusteCle leaves it as it was.
static const uint8_t kDrapeauSelectionne = 0x20;

// Dereferences the handle afresh on each call. The pointer holds only while the element block
// stays in place, so callers fetch it again instead of keeping it.
static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// The result is clamped to nbElements, and a negative lookup also gives nbElements. A bar with no
// element to start from therefore yields an empty loop, not a bad index.
static int32_t PremierElementMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure)
{
    int32_t i = GetElementDebutMesure(partition, portee, mesure);
    const int32_t n = (*portee)->nbElements;
    return i < 0 ? n : (i > n ? n : i);
}

// Diatonic step of a note spelled against a key's codes, and the code its
// spelling chose.
static int16_t Degre(const uint8_t codes[7], int16_t hauteur, uint8_t orthographe, uint8_t *code = nullptr)
{
    int16_t degre;
    uint8_t affichee;
    // orthographe is a by-value parameter, so the call can rewrite it without touching the
    // caller's note.
    GetDegreDiatonique(codes, hauteur, &orthographe, &affichee, &degre);
    if (code)
        *code = orthographe & 7;
    return degre;
}

// Respells each note of [debut, fin) by reading its degree in the old key and writing that degree
// in the new one. Elements with a negative hauteur are skipped entirely. A null nouvelle changes
// no pitch and only clears the flag.
static void AjusteTonalite(PorteeHdl portee, int32_t debut, int32_t fin, const Tonalite *ancienne,
                           const Tonalite *nouvelle, int16_t mode)
{
    for (int32_t i = debut; i < fin; i++) {
        EltPortee *e = &Elements(portee)[i];
        if (e->hauteur < 0)
            continue;
        if (nouvelle) {
            // Working on a copy leaves the element unchanged if no degree is found, and keeps the
            // old pitch available for the direction test.
            EltPortee copie = *e;
            int16_t degre, alteration, octave;
            if (GetDegreNote(&copie, ancienne, &degre, &alteration, &octave)) {
                SetNoteDegre(&copie, nouvelle, degre, alteration, octave);
                int32_t h = copie.hauteur;
                // A note that moved against the requested direction shifts by an octave: going up,
                // 60 respelled to 59 becomes 71. If the octave would leave 0..127, the respelled
                // pitch stays.
                if (mode == kAjustementMonte && h < e->hauteur && h + 12 <= 127)
                    h += 12;
                else if (mode == kAjustementDescend && h > e->hauteur && h - 12 >= 0)
                    h -= 12;
                e = &Elements(portee)[i];
                e->hauteur = (int8_t)h;
                e->orthographe = copie.orthographe;
            }
        }
        Elements(portee)[i].drapeaux &= (uint8_t)~kDrapeauSelectionne;
    }
}

// Notes keep their line or space: the step above the bottom line is carried
// from the clef in force to the clef the bar will have; an accidental other
// than the key's stays with the note, otherwise the bar's new key applies.
static void AjusteCle(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t fin, const Tonalite *ancienneTon,
                      const Cle *nouvelleCle, const Tonalite *nouvelleTon)
{
    static const uint8_t kSansAlterations[7] = {0, 0, 0, 0, 0, 0, 0};
    // Both flags latch: from the first later bar with its own key or clef, that bar and the
    // following ones keep their own values.
    Boolean cleOriginale = false, tonOriginale = false;
    for (int16_t b = mesure; b < fin; b++) {
        Tonalite tonB, tonApres;
        Cle cleB, cleApres;
        GetTonalitePortee(portee, b, &tonB);
        GetClePortee(portee, b, &cleB);
        if (b > mesure && !CompareTonalites(&tonB, ancienneTon))
            tonOriginale = true;
        if (b > mesure && (GetStyleMesurePortee(portee, b) & kStyleCle))
            cleOriginale = true;
        tonApres = tonOriginale ? tonB : *nouvelleTon;
        cleApres = cleOriginale ? cleB : *nouvelleCle;
        // Shift in diatonic steps between the two clef references. References of 64 and 43, for
        // example, are steps 37 and 25, giving -12.
        const int16_t decalage = (int16_t)(Degre(kSansAlterations, cleApres.hauteurReference, 2) -
                                           Degre(kSansAlterations, cleB.hauteurReference, 2));
        const int32_t debut = PremierElementMesure(partition, portee, b);
        const int32_t finB = PremierElementMesure(partition, portee, (int16_t)(b + 1));
        for (int32_t i = debut; i < finB; i++) {
            EltPortee *e = &Elements(portee)[i];
            if (e->hauteur < 0)
                continue;
            uint8_t code;
            int16_t degre = Degre(tonB.alterations, e->hauteur, e->orthographe, &code);
            // An accidental the key does not give stays with the note (a
            // natural sign too); otherwise the place means what the bar's
            // key gives it, also when only the key changes.
            const bool propre = code != tonB.alterations[degre % 7];
            degre = (int16_t)(degre + decalage);
            // Keeps the remainder and division below non-negative.
            if (degre < 0)
                degre = 0;
            const int16_t d = (int16_t)(degre % 7);
            const uint8_t codeFinal = propre ? code : tonApres.alterations[d];
            // Step 37 gives d = 2 and octave 5, so 4 + 60 = 64 before the accidental is added.
            int32_t h = kDemiTonsDegres[d] + 12 * (degre / 7) + GetDecalageAlteration(codeFinal);
            h = h < 0 ? 0 : (h > 127 ? 127 : h);
            e->hauteur = (int8_t)h;
            e->orthographe = (uint8_t)((e->orthographe & ~7) | (propre ? code : (uint8_t)2));
        }
    }
}

// Call this while the staff still holds the old key and clef, since both are read from it here. A
// null cle or tonalite means that element does not change.
void AjusteNotesChangementCle(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle,
                              const Tonalite *tonalite, int16_t mode)
{
    if (!portee || mode == 0 || mesure < 0)
        return;
    if (!partition)
        partition = (*portee)->partition;
    Tonalite ancienneTon;
    Cle ancienneCle;
    GetTonalitePortee(portee, mesure, &ancienneTon);
    GetClePortee(portee, mesure, &ancienneCle);
    if ((*portee)->octetPopup)
        ActualiseBandeauSiMarque(partition);
    const int16_t fin = GetFinZoneTonaliteCle(partition, portee, mesure, cle != nullptr, tonalite != nullptr);
    if (mode == kAjustementCle) {
        if ((*portee)->nbElements <= 0 || !(*portee)->elements)
            return;
        const Cle nouvelleCle = cle ? *cle : ancienneCle;
        const Tonalite nouvelleTon = tonalite ? *tonalite : ancienneTon;
        AjusteCle(partition, portee, mesure, fin, &ancienneTon, &nouvelleCle, &nouvelleTon);
        return;
    }
    const int32_t debut = PremierElementMesure(partition, portee, mesure);
    const int32_t finElt = PremierElementMesure(partition, portee, fin);
    // Done before the empty-range test, so generated chord names are reset even when no note needs
    // adjusting.
    ResetNomsAccordsGeneresEtVue(portee);
    if (debut >= finElt || !(*portee)->elements)
        return;
    AjusteTonalite(portee, debut, finElt, &ancienneTon, tonalite, mode);
}
