// The MIDI input sounding the followed staff's instrument while nothing
// plays, and the capture question; see the header.
#include "BreEntreeThru.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BrePlayKit.h"
#include "Portees.h"
#include "SINSTRUM.h"

namespace {

const int16_t kControleurPedale = 64;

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

// ---------------------------------------------------------------------------
// The capture question

static QuestionCaptureMidi sQuestionCapture = nullptr;

QuestionCaptureMidi InstalleQuestionCaptureMidi(QuestionCaptureMidi question)
{
    const QuestionCaptureMidi avant = sQuestionCapture;
    sQuestionCapture = question;
    return avant;
}

Boolean CaptureMidiActive(void) { return sQuestionCapture ? sQuestionCapture() : false; }

// ---------------------------------------------------------------------------
// The through notes

int16_t GetProgrammeThru(void) { return sProgrammeThru; }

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
