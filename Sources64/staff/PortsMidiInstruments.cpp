// The check of the score's MIDI outputs; see the header.
#include "PortsMidiInstruments.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreRessources.h"
#include "ConfigMateriel.h"
#include "SINSTRUM.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    kStrPortsMidiDisponibles = 647,
    kStrPortsMidiAbsents = 648,
    kActionPortsMidi = 34,
    kNbSortiesMidiJouees = 3 // the outputs the player uses
};

Boolean InstrumentMidi(const Instrument &i) { return i.alloue && i.sortie == kSortieMidi; }

} // namespace

// A null instrument, a free slot and a slot that does not play through MIDI all give true, so
// false means an allocated MIDI instrument whose port cannot be played.
Boolean PortMidiInstrumentDisponible(const Instrument *instrument)
{
    if (!instrument || !InstrumentMidi(*instrument))
        return true;
    const int32_t port = instrument->port;
    // The range is tested on the 32-bit value before the cast; a port of 65536 would otherwise
    // wrap to 0 and pass.
    return port >= 0 && port < kNbSortiesMidiJouees && GetNomSortieMidi((int16_t)port, nullptr);
}

Boolean VerifiePortsMidiInstruments(SDoc *doc, int16_t silencieux)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    // The names of the instruments without their output, one a line.
    char noms[2048] = "";
    size_t longueur = 0;
    int compte = 0;
    for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
        const Instrument &i = (*partition)->instruments[k];
        if (!InstrumentMidi(i) || PortMidiInstrumentDisponible(&i))
            continue;
        compte++;
        const int n = snprintf(noms + longueur, sizeof noms - longueur, "%s%s", longueur ? "\n" : "",
                               i.nom[0] ? i.nom : "???");
        // The length is measured again because snprintf returns what it wanted to write, not what
        // fitted. With a full buffer, adding n would push longueur past the array and make the
        // next remaining size wrap.
        if (n > 0)
            longueur = strlen(noms);
    }
    if (compte == 0) {
        if (!silencieux)
            Message(nullptr, true, "%s", GetChaineApp(kStrPortsMidiDisponibles));
        return false;
    }
    char texte[2600];
    snprintf(texte, sizeof texte, "%s\n\n%s", GetChaineApp(kStrPortsMidiAbsents), noms);
    if (!AlerteQuestion(nullptr, true, texte))
        return false;
    // The undo copy is prepared after the yes and before the first slot changes, so a refusal
    // leaves no undo step and an undo brings back the MIDI outputs.
    PrepareUndo(doc, kPartieInstruments, kActionPortsMidi);
    for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
        Instrument &i = (*partition)->instruments[k];
        if (InstrumentMidi(i) && !PortMidiInstrumentDisponible(&i))
            i.sortie = kSortieZels;
    }
    return true;
}
