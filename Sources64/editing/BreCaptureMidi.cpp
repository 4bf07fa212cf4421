// MIDI input capture (see the header).
#include "BreCaptureMidi.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BrePaletteEnregistre.h"
#include "BrePlayKit.h"
#include "SINSTRUM.h"

namespace {

// Events moved in one drain at most, so that a flood of input cannot hold
// the playback service; the rest waits for the next run.
enum { kDrainMax = 4096 };
// How long a played-through note may ring when its note off never comes:
// a whole note.
const uint32_t kDureeNoteThru = 161280;

struct EtatCapture {
    Boolean actif;
    SDoc *doc;
    int16_t fichier;
    int32_t nbEvenements;
};
EtatCapture sCapture = {false, nullptr, 0, 0};
int16_t sProgrammeThru = -1;
int16_t sNoteThru = -1; // the note the input sounds, -1 none

// The staff the input follows: the first from the selection's first one
// whose instrument slot is in use; null (the selection out of the score or
// no such staff) when none.
PorteeHdl PorteeThru(PartitionHdl partition, int16_t *slot)
{
    const int32_t premiere = (*partition)->selection.top, derniere = (*partition)->selection.bottom;
    if (premiere < 0 || derniere >= (*partition)->nbPortees)
        return nullptr;
    for (int32_t k = premiere; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const int16_t i = portee ? (*portee)->indexInstrument : -1;
        if (i < 0 || !(*partition)->instruments || i >= (*partition)->nbInstruments ||
            !(*partition)->instruments[i].alloue)
            continue;
        *slot = i;
        return portee;
    }
    return nullptr;
}

} // namespace

int32_t CodeDeltaMidi(uint32_t delta, uint8_t octets[5])
{
    uint8_t groupes[5];
    int32_t n = 0;
    do {
        groupes[n++] = (uint8_t)(delta & 0x7F);
        delta >>= 7;
    } while (delta && n < 5);
    for (int32_t i = 0; i < n; i++)
        octets[i] = (uint8_t)(groupes[n - 1 - i] | (i < n - 1 ? 0x80 : 0));
    return n;
}

Boolean CaptureMidiActive(void) { return sCapture.actif; }
SDoc *GetDocumentCapture(void) { return sCapture.actif ? sCapture.doc : nullptr; }
int32_t GetNbEvenementsCaptures(void) { return sCapture.nbEvenements; }
int16_t GetProgrammeThru(void) { return sProgrammeThru; }

void DebuteCaptureMidi(SDoc *doc, int16_t fichier)
{
    sCapture.doc = doc;
    sCapture.fichier = fichier;
    sCapture.nbEvenements = 0;
    sCapture.actif = fichier != 0;
}

void TermineCaptureMidi(void)
{
    sCapture.actif = false;
    sCapture.doc = nullptr;
    sCapture.fichier = 0;
}

int32_t VideEntreeMidi(void)
{
    if (!sCapture.fichier)
        return 0;
    int32_t n = 0;
    uint8_t octets[8];
    int32_t longueur = 0, delta = 0;
    if (TempSetPos(sCapture.fichier, TempGetSize(sCapture.fichier)) != 0)
        return 0;
    while (n < kDrainMax && LitEvenementEnregistrement(sCapture.doc, &longueur, octets, &delta)) {
        if (longueur < 1 || longueur > 3 || !(octets[0] & 0x80))
            continue; // nothing a channel message can be
        uint8_t vlq[5];
        const int32_t nv = CodeDeltaMidi(delta < 0 ? 0u : (uint32_t)delta, vlq);
        if (TempWrite(vlq, 1, nv, sCapture.fichier) != nv ||
            TempWrite(octets, 1, longueur, sCapture.fichier) != longueur)
            break;
        sCapture.nbEvenements++;
        n++;
    }
    // The lamp blinks every second event (drawn once a drain: what the
    // last event of the drain sets).
    if (n > 0)
        AfficheVoyantEnregistrement((sCapture.nbEvenements & 2) != 0);
    return n;
}

void ServiceCaptureMidi(void)
{
    if (sCapture.actif)
        VideEntreeMidi();
}

void ActualiseInstrumentThru(PartitionHdl partition)
{
    int16_t slot = -1;
    if (!partition || !PorteeThru(partition, &slot))
        return;
    const Instrument *instrument = &(*partition)->instruments[slot];
    EnvoieProgrammeThru(instrument);
    sProgrammeThru = (int16_t)instrument->programmeMidi;
}

Boolean SonneEntreeThru(PartitionHdl partition, int32_t genre, int16_t note, int16_t velocite)
{
    if (gLecteur.partition || !partition || note < 0 || note > 127)
        return false;
    if (genre == 2) {
        if (note != sNoteThru)
            return false;
        sNoteThru = -1;
        ArreteAuditionNote(false);
        return true;
    }
    int16_t slot = -1;
    PorteeHdl portee = genre == 1 ? PorteeThru(partition, &slot) : nullptr;
    if (!portee || (*partition)->instruments[slot].sortie == kSortieMidi)
        return false;
    EltPortee notes[2];
    InitElement(&notes[0], (int8_t)note, kDureeNoteThru);
    notes[0].velocite = (uint8_t)(velocite > 0 && velocite <= 127 ? velocite : 64);
    InitElement(&notes[1], -1, 0);
    JoueElementsAudition(partition, portee, &(*partition)->instruments[slot], notes, 0);
    sNoteThru = note;
    return true;
}
