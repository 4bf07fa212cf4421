// Edit > Shift Pitches. Each selected note moves by scale steps in the key
// and the accidentals in force where it stands. The selection is walked from
// its last element back to its first, so the accidentals in force before a
// note are still those of the notes as they were.
#include "DecalageHauteurs.h"
#include "BreSignauxDocument.h"

#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EffetsMarques.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

namespace {

// Staff kinds whose strings are not edited: their notes stay.
constexpr int32_t kTablatureFigee1 = 2000, kTablatureFigee2 = 3000;
constexpr uint8_t kOrthographeTonalite = 2;
constexpr int16_t kRafraichitContenu = 1;

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

void DecaleNote(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    const int16_t pas = (int16_t)parametre;
    const int32_t type = (*portee)->type;
    if (pas == 0 || type == kTablatureFigee1 || type == kTablatureFigee2)
        return;
    const EltPortee note = Elements(portee)[i];
    if (note.hauteur < 0)
        return;
    Tonalite tonalite;
    GetTonaliteAuTemps(portee, (int32_t)GetTempsElement(portee, i), &tonalite);
    const int16_t hauteur = GetHauteurDegreVoisin(portee, &note, i, pas, kOrthographeTonalite, &tonalite);
    if (hauteur < 0 || hauteur > 127 || hauteur == note.hauteur)
        return;
    EltPortee *e = &Elements(portee)[i];
    if (type == kPorteeTablature && e->positionTablature != 0xFFFF) {
        // A fretted note keeps its string; a fret below the nut or past the
        // last one leaves the note where it is.
        const int32_t frette = (int32_t)GetCaseElement(e) + hauteur - note.hauteur;
        if (frette < 0 || frette > 255)
            return;
        SetCordeCaseElement(e, GetCordeElement(e), (uint8_t)frette);
    }
    e->hauteur = (int8_t)hauteur;
    e->orthographe = (uint8_t)((e->orthographe & ~7) | kOrthographeTonalite);
    *change = 1;
}

} // namespace

void DecaleHauteursSelection(DocumentModele *doc, int16_t pas)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || pas == 0)
        return;
    if (!AppliqueSurSelection(partition, DecaleNote, nullptr, (intptr_t)pas, 0, nullptr))
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        ResetNomsAccordsGeneres((*partition)->portees[k]);
    MarqueMiseAJourPartition(partition, kMajLayout);
    SignaleDocumentModifie(doc, 0);
    SignaleContenuAMettreAJour(doc, kRafraichitContenu);
}
