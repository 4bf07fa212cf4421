// A sequencer operations table whose input plays a script: the events a
// test queues are read one by one, then nothing is pending. Output and
// every other operation succeed and do nothing. Install it with
// `SeqMidiScripte::Installe` (it names a MIDI input device, so the note
// input opens) and remove it with `Retire`.
#pragma once

#include "AlsaSeqMidi.h"
#include "ConfigMateriel.h"

#include <cstdio>
#include <deque>

namespace seq_midi_scripte {

inline std::deque<EvtSeqMidi> gEntrees;
// The queue ticks (5 ms) of the events, in step with gEntrees; an event
// without one comes at tick 0.
inline std::deque<uint32_t> gTicks;
inline int gOuvertures;

inline int32_t Ouvre(void **seq, const char *, Boolean)
{
    static char marque;
    *seq = &marque;
    gOuvertures++;
    return 0;
}
inline void Ferme(void *) {}
inline int32_t Zero(void *) { return 0; }
inline int32_t Nom(void *, const char *) { return 0; }
inline int32_t Bloc(void *, Boolean) { return 0; }
inline int32_t Pools(void *, int32_t, int32_t, int32_t) { return 0; }
inline int32_t CreePort(void *, const char *, uint32_t, uint32_t) { return 1; }
inline int32_t CreePortEntree(void *, const char *, int32_t) { return 2; }
inline int32_t Port(void *, int32_t) { return 0; }
inline int32_t Parse(void *, const char *texte, int32_t *c, int32_t *p)
{
    int a, b;
    if (sscanf(texte, "%d:%d", &a, &b) != 2)
        return -22;
    *c = a;
    *p = b;
    return 0;
}
inline int32_t Connecte(void *, int32_t, int32_t, int32_t) { return 0; }
inline int32_t Abonnement(void *, int32_t, int32_t, int32_t, int32_t, int32_t action) { return action == 0 ? -2 : 0; }
inline int32_t AlloueQueue(void *, const char *) { return 0; }
inline int32_t Queue(void *, int32_t) { return 0; }
inline int32_t Tempo(void *, int32_t, uint32_t, int32_t) { return 0; }
inline int64_t Tick(void *, int32_t) { return 0; }
inline int32_t Envoie(void *, const EvtSeqMidi *, int32_t, int32_t, int32_t, int32_t, int64_t) { return 0; }
inline int32_t Lit(void *, EvtSeqMidi *e, uint32_t *tick)
{
    if (gEntrees.empty())
        return 0;
    *e = gEntrees.front();
    gEntrees.pop_front();
    *tick = 0;
    if (!gTicks.empty()) {
        *tick = gTicks.front();
        gTicks.pop_front();
    }
    return 1;
}
inline int32_t Parcourt(void *, ProcPortSeqMidi, void *) { return 0; }
inline const char *Texte(int32_t) { return "scripted"; }

inline const OperationsSeqMidi kOperations = {
    Ouvre,    Ferme,       Nom,      Bloc,        Pools,    Zero,  CreePort, CreePortEntree, Port,
    Parse,    Connecte,    Connecte, Connecte,    Connecte, Abonnement, AlloueQueue, Queue, Tempo,
    Queue,    Queue,       Tick,     Zero,        Envoie,   Zero,  Lit,      Parcourt,       Texte,
};

// A key pressed (velocity 100) or released on channel 0.
inline EvtSeqMidi NoteOn(int32_t note) { return {0x90, 0, note, 100}; }
inline EvtSeqMidi NoteOff(int32_t note) { return {0x80, 0, note, 0}; }

struct SeqMidiScripte {
    static void Installe()
    {
        gEntrees.clear();
        gTicks.clear();
        gOuvertures = 0;
        InstalleOperationsSeqMidi(&kOperations);
        snprintf(NomsPeripheriques[kPeriphMidiIn], kLongueurNomPeripherique, "24:0");
    }
    static void Retire()
    {
        NomsPeripheriques[kPeriphMidiIn][0] = 0;
        InstalleOperationsSeqMidi(nullptr);
        gEntrees.clear();
        gTicks.clear();
    }
};

}  // namespace seq_midi_scripte
