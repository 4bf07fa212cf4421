// MIDI input capture (see the header).
#include "BreCaptureMidi.h"
#include "BreHorloge.h"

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
const int16_t kControleurPedale = 64;

struct EtatCapture {
    Boolean actif;
    SDoc *doc;
    int16_t fichier;
    int32_t nbEvenements;
};
EtatCapture sCapture = {false, nullptr, 0, 0};
int16_t sProgrammeThru = -1;
// What the live notes sound with: the staff and its instrument slot and
// sound as they were at the first note, so that a change ends them.
struct EtatThru {
    Boolean pedale;            // sustain pedal down
    Boolean tenues[128];       // keys up, held by the pedal
    PorteeHdl portee;
    int16_t slot;
    OSType sortie;
    int32_t son;
    int32_t programme;
};
EtatThru sThru = {};

void OublieTenues(void)
{
    for (Boolean &t : sThru.tenues)
        t = false;
}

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
    ArreteNotesThru();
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

void ArreteNotesThru(void)
{
    ArreteNotesDirectes();
    OublieTenues();
    sThru.portee = nullptr;
}

void ServiceThru(PartitionHdl partition)
{
    if (GetNbNotesDirectes() == 0)
        return;
    // Another staff or sound for the input ends what sounds (the start of
    // playback ends it before its outputs open).
    if (gLecteur.partition)
        return;
    int16_t slot = -1;
    PorteeHdl portee = partition ? PorteeThru(partition, &slot) : nullptr;
    const Instrument *ins = portee ? &(*partition)->instruments[slot] : nullptr;
    if (!portee || portee != sThru.portee || slot != sThru.slot || ins->sortie != sThru.sortie ||
        (int32_t)ins->numeroSon != sThru.son || (int32_t)ins->programmeMidi != sThru.programme)
        ArreteNotesThru();
}

Boolean SonneEntreeThru(PartitionHdl partition, int32_t genre, int16_t note, int16_t velocite)
{
    if (gLecteur.partition || !partition)
        return false;
    if (genre == 0xB0) {
        if (note != kControleurPedale)
            return false;
        const Boolean bas = velocite >= 64;
        if (bas == sThru.pedale)
            return false;
        sThru.pedale = bas;
        if (!bas)
            for (int16_t k = 0; k < 128; k++)
                if (sThru.tenues[k]) {
                    sThru.tenues[k] = false;
                    RelacheNoteDirecte(k);
                }
        return true;
    }
    if (note < 0 || note > 127)
        return false;
    if (genre == 1 && velocite == 0)
        genre = 2;
    if (genre == 2) {
        if (!EstNoteDirecte(note))
            return false;
        if (sThru.pedale)
            sThru.tenues[note] = true;
        else
            RelacheNoteDirecte(note);
        return true;
    }
    int16_t slot = -1;
    PorteeHdl portee = genre == 1 ? PorteeThru(partition, &slot) : nullptr;
    if (!portee || (*partition)->instruments[slot].sortie == kSortieMidi)
        return false;
    Instrument *ins = &(*partition)->instruments[slot];
    ServiceThru(partition);
    if (!DebuteNoteDirecte(partition, portee, ins, note, velocite))
        return false;
    sThru.tenues[note] = false;
    sThru.portee = portee;
    sThru.slot = slot;
    sThru.sortie = ins->sortie;
    sThru.son = (int32_t)ins->numeroSon;
    sThru.programme = (int32_t)ins->programmeMidi;
    return true;
}

// The playing service takes the input from before main runs.
[[maybe_unused]] static const bool sServiceInstalle =
    (InstalleServiceInterfaceLecture(kServiceCaptureMidi, ServiceCaptureMidi), true);
