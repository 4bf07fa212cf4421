// The sound's observers; see the header.
#include "BreSignauxSon.h"

#include <atomic>

namespace {

// Relays what the sound does to at most one observer per family: the notes played, the MIDI
// channels, the audio input. Each family has one atomic pointer that its install function swaps
// and its signal functions load, so no lock is taken on the way. A signal runs the observer's
// routine directly on the thread that raised it and returns when the routine does. Only the
// pointer is kept, so the table behind it has to outlive its installation.
std::atomic<const ObservateurNotesJouees *> sNotesJouees{nullptr};
std::atomic<const ObservateurCanauxMidi *> sCanauxMidi{nullptr};
std::atomic<const ObservateurEntreeAudio *> sEntreeAudio{nullptr};

} // namespace

const ObservateurNotesJouees *InstalleObservateurNotesJouees(const ObservateurNotesJouees *observateur)
{
    // The exchange also has release order and pairs with the acquire loads below: a thread that
    // sees the new pointer also sees the table as filled before the call.
    return sNotesJouees.exchange(observateur);
}

void SignaleNoteAllumee(int16_t instrument, int16_t portee, int16_t canal, int16_t note, int16_t velocite,
                        int16_t marque, uint32_t couleur, int16_t flash)
{
    // One load into a local, so the test and the call use the same table even if another is
    // installed in between.
    const ObservateurNotesJouees *o = sNotesJouees.load(std::memory_order_acquire);
    if (o && o->noteAllumee)
        o->noteAllumee(instrument, portee, canal, note, velocite, marque, couleur, flash);
}

void SignaleNoteRelachee(int16_t instrument, int16_t portee, int16_t canal, int16_t note, Boolean maintenant)
{
    const ObservateurNotesJouees *o = sNotesJouees.load(std::memory_order_acquire);
    if (o && o->noteRelachee)
        o->noteRelachee(instrument, portee, canal, note, maintenant);
}

void SignaleVoyantPedale(int16_t instrument, int16_t portee, int16_t allume)
{
    const ObservateurNotesJouees *o = sNotesJouees.load(std::memory_order_acquire);
    if (o && o->voyantPedale)
        o->voyantPedale(instrument, portee, allume);
}

// The staff comes before the instrument here, the reverse of the other note signals; both are
// int16_t, so the compiler accepts a swap.
void SignaleToutRelache(int16_t portee, int16_t instrument)
{
    const ObservateurNotesJouees *o = sNotesJouees.load(std::memory_order_acquire);
    if (o && o->toutRelache)
        o->toutRelache(portee, instrument);
}

const ObservateurCanauxMidi *InstalleObservateurCanauxMidi(const ObservateurCanauxMidi *observateur)
{
    return sCanauxMidi.exchange(observateur);
}

void SignaleNoteEnvoyee(int16_t port, int16_t canal, int16_t note, int16_t velocite)
{
    const ObservateurCanauxMidi *o = sCanauxMidi.load(std::memory_order_acquire);
    if (o && o->noteEnvoyee)
        o->noteEnvoyee(port, canal, note, velocite);
}

void SignaleProgrammeEnvoye(int16_t port, int16_t canal, int16_t programme)
{
    const ObservateurCanauxMidi *o = sCanauxMidi.load(std::memory_order_acquire);
    if (o && o->programmeEnvoye)
        o->programmeEnvoye(port, canal, programme);
}

void SignaleCanalLibere(int16_t port, int16_t canal)
{
    const ObservateurCanauxMidi *o = sCanauxMidi.load(std::memory_order_acquire);
    if (o && o->canalLibere)
        o->canalLibere(port, canal);
}

const ObservateurEntreeAudio *InstalleObservateurEntreeAudio(const ObservateurEntreeAudio *observateur)
{
    return sEntreeAudio.exchange(observateur);
}

void SignaleNiveauEntreeAudio(int16_t niveau)
{
    const ObservateurEntreeAudio *o = sEntreeAudio.load(std::memory_order_acquire);
    if (o && o->niveau)
        o->niveau(niveau);
}

void SignaleVoyantEntreeAudio(Boolean allume)
{
    const ObservateurEntreeAudio *o = sEntreeAudio.load(std::memory_order_acquire);
    if (o && o->voyant)
        o->voyant(allume);
}
