// MIDI through the ALSA sequencer: one client per process with up to
// thirteen output ports (MidiOut1..12 and the through device) and one input
// port. Output messages are scheduled on each port's own queue in 5 ms
// ticks so that they stay in step with the digital output; without it a
// 5 ms Time Manager task drives the player. Every sequencer call goes
// through one table of operations (the real one unless a test installs
// another). Ports, the through connection and input reads belong to the
// main thread; scheduling runs on the timer thread too.
#pragma once

#include "TeloTypes.h"

struct Instrument;
struct DocumentModele;

// A decoded MIDI message as the sequencer carries it: kind is the status
// with the channel masked off (0x80 .. 0xE0, 0 none); note or parameter in
// d1, velocity or value in d2 (bend: -8192..8191).
struct EvtSeqMidi {
    int32_t genre;
    uint8_t canal;
    int32_t d1;
    int32_t d2;
};

// Capability bits and port types as the sequencer defines them.
enum {
    kCapSeqLecture = 1 << 0,
    kCapSeqEcriture = 1 << 1,
    kCapSeqAbonnementLecture = 1 << 5,
    kCapSeqAbonnementEcriture = 1 << 6,
    kCapSeqSansExport = 1 << 7,
    kTypeSeqMidiGenerique = 1 << 1,
    kTypeSeqApplication = 1 << 20
};

typedef void (*ProcPortSeqMidi)(void *contexte, int32_t client, int32_t port, uint32_t capacites,
                                const char *nomClient, const char *nomPort);

// Sequencer operations; `seq` is the handle the open gave. Results below 0
// are errors that `TexteErreur` turns into text.
struct OperationsSeqMidi {
    int32_t (*Ouvre)(void **seq, const char *nom, Boolean duplex);
    void (*Ferme)(void *seq);
    int32_t (*FixeNomClient)(void *seq, const char *nom);
    int32_t (*NonBloquant)(void *seq, Boolean actif);
    int32_t (*FixePools)(void *seq, int32_t sortie, int32_t entree, int32_t reserve);
    int32_t (*ClientId)(void *seq);
    int32_t (*CreePort)(void *seq, const char *nom, uint32_t capacites, uint32_t type);
    // An input port: 16 channels, events time-stamped on `queue`.
    int32_t (*CreePortEntree)(void *seq, const char *nom, int32_t queue);
    int32_t (*SupprimePort)(void *seq, int32_t port);
    int32_t (*ParseAdresse)(void *seq, const char *texte, int32_t *client, int32_t *port);
    // Our port to a device (vers) or a device to our port (depuis).
    int32_t (*ConnecteVers)(void *seq, int32_t port, int32_t client, int32_t portDevice);
    int32_t (*DeconnecteVers)(void *seq, int32_t port, int32_t client, int32_t portDevice);
    int32_t (*ConnecteDepuis)(void *seq, int32_t port, int32_t client, int32_t portDevice);
    int32_t (*DeconnecteDepuis)(void *seq, int32_t port, int32_t client, int32_t portDevice);
    // A subscription between two other clients' ports: 0 asks whether it
    // exists (0 yes), 1 makes it, 2 removes it.
    int32_t (*Abonnement)(void *seq, int32_t clientSource, int32_t portSource, int32_t clientDest, int32_t portDest,
                          int32_t action);
    int32_t (*AlloueQueue)(void *seq, const char *nom);
    int32_t (*LibereQueue)(void *seq, int32_t queue);
    int32_t (*TempoQueue)(void *seq, int32_t queue, uint32_t microsParNoire, int32_t ticksParNoire);
    int32_t (*DemarreQueue)(void *seq, int32_t queue);
    int32_t (*StoppeQueue)(void *seq, int32_t queue);
    // The queue's current tick, or an error.
    int64_t (*TickQueue)(void *seq, int32_t queue);
    int32_t (*VideSortie)(void *seq);
    // Sends one event from our port to a device: on `queue` at absolute
    // `tick`, or directly when tick is -1.
    int32_t (*Envoie)(void *seq, const EvtSeqMidi *evt, int32_t port, int32_t client, int32_t portDevice,
                      int32_t queue, int64_t tick);
    int32_t (*Draine)(void *seq);
    // Waits up to 1 ms for input: 1 with an event (and its queue tick), 0
    // none, below 0 an error.
    int32_t (*LitEvenement)(void *seq, EvtSeqMidi *evt, uint32_t *tick);
    // Every port of every client, in client then port order.
    int32_t (*ParcourtPorts)(void *seq, ProcPortSeqMidi proc, void *contexte);
    const char *(*TexteErreur)(int32_t erreur);
};

// The table in use; null restores the real one. Resets the client state.
void InstalleOperationsSeqMidi(const OperationsSeqMidi *ops);
const OperationsSeqMidi *GetOperationsSeqMidiReelles(void);

enum {
    kNbSlotsSortieMidi = 13, // MidiOut1..12, then the through device
    kSlotThruMidi = 12,
    kTempsDirectMidi = 0x7fffffff
};

// Client and ports.
void OuvreClientMidi(void);
void FermeClientMidi(void);
void OuvrePortSortieMidi(int32_t slot);
void FermePortSortieMidi(int32_t slot);
void FermePortsSortieMidi(void);
void FermePortsSortieMidiForce(void);
Boolean EstPortSortieMidiOuvert(int32_t slot);
// "MIDI ERROR in step (text)" of the last failure, empty when none.
const char *GetErreurMidi(void);

// Ports of the sequencer seen from a query client opened as "hw": sources
// (read + subscription-read) or destinations (write + subscription-write),
// counted from 1. The wanted one is number `index` (-1: the first). Name
// "client:port", id "%d:%d". The count of ports seen up to the wanted one,
// or all of them when it is absent.
int16_t CherchePortSeqMidi(Boolean sources, int16_t index, char *nom, char *id);

// Note input.
struct EvtEntreeMidi {
    int32_t genre;    // 0 none, 1 note on, 2 note off, 0xA0 .. 0xE0
    uint8_t canal;
    uint64_t temps;   // ms
    uint8_t d1;
    uint8_t d2;
    int32_t tempsLecture; // -1 when no score plays
    int32_t recu;
};
struct DriverEntreeMidi;
typedef Boolean (*ProcEntreeMidi)(DriverEntreeMidi *driver);
struct DriverEntreeMidi {
    int16_t utilisations;
    uint16_t bits;          // bits per sample of a sound-card input
    uint32_t frequence;     // its packed sample rate
    ProcEntreeMidi Ouvre;
    ProcEntreeMidi Ferme;
    Boolean (*LitEvenement)(DriverEntreeMidi *driver, EvtEntreeMidi *evt);
    void *vide;
    ProcEntreeMidi Demarre;
    int32_t (*NoteCourante)(DriverEntreeMidi *driver, uint16_t *niveau, uint16_t *note);
    Boolean (*FixeTimer)(DriverEntreeMidi *driver, uint32_t ms);
    uint32_t (*GetTimer)(DriverEntreeMidi *driver);
    ProcEntreeMidi Reserve1;
    ProcEntreeMidi Reserve2;
    ProcEntreeMidi StoppeTimer;
    ProcEntreeMidi DemarreTimer;
};
Boolean OuvreEntreeMidi(DriverEntreeMidi *driver);
Boolean FermeEntreeMidi(DriverEntreeMidi *driver);
Boolean LitEvenementEntreeMidi(DriverEntreeMidi *driver, EvtEntreeMidi *evt);
Boolean EstEntreeMidiOuverte(void);
Boolean InstalleDriverEntreeAlsa(DriverEntreeMidi *driver);
void ConnecteThru(void);
void DeconnecteThru(void);
Boolean EstThruDefini(void);
void EnvoieProgrammeThru(const Instrument *instrument);

// Output and clock.
void InstalleSortieMidiSeq(void);
void EnvoieEvenementMidiSeq(void *contexte, int32_t slot, int32_t longueur, const uint8_t *octets);
// Bytes as further integers ended by -1 (at most three are read; a value
// of 255 or more ends them too).
void EnvoieMessageMidi(int32_t slot, int32_t temps, ...);
void SendRawMidiData(int32_t portSource, int32_t portDevice, int32_t clientDevice, const uint8_t *octets,
                     int32_t longueur);
void CoupeNotesMidi(void);
// Clears what every channel of every open output sounds or holds (all
// sound off, reset all controllers, all notes off), sent at once.
void ReinitialiseSortieMidi(void);
void StoppeQueuesMidi(Boolean vide);
void RelanceQueueMidi(void);
void ArreteHorlogeMidi(void);
void InitDecalagesMidi(void);
void SynchroniseHorlogesMidi(void);
int32_t GetRetardMidiMax(void);
Boolean EstRetardMidiActif(void);
// The next input event as MIDI bytes (at least 3 bytes of room) with its
// delta in 192nds of a quarter note since the previous one.
Boolean LitEvenementEnregistrement(DocumentModele *doc, int32_t *longueur, uint8_t *octets, int32_t *delta);

// The scheduling watermark (last queue tick used, kTempsDirectMidi when
// events go out directly) and the MIDI clock counter, for the clock's users.
int32_t GetFiligraneMidi(void);
uint32_t GetCompteurHorlogeMidi(void);
