// Reading the tracks of a Standard MIDI File into a new score: every track
// loaded, the events of all tracks walked in time order with the state of
// the sixteen channels, notes collected until they end, tempo changes,
// controller streams, signatures, keys and texts. After reading, the tempo
// changes become tempo marks, the controller streams curves, the last notes
// and lyric lines are written and the code page of the file's texts is
// chosen. The reading state lives for one read; main thread only, not
// re-entrant.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kNbCanauxMidi = 16,
    kLongueurNomMidi = 255,
    kLongueurLigneParoles = 253,
    kLongueurTexteEnTeteMidi = 1024,
    kPasDeParametreMidi = 127,
    kPortMidiAucun = 0xFFFF,
    kCordeAucune = 255
};

// Lyric meta types: the meta event that carries the sung syllables.
enum { kParolesTexte = 1, kParolesLyric = 5, kParolesMarqueur = 6 };

// One track being read.
struct PisteMidi {
    uint8_t finie;
    int16_t index;
    uint32_t longueur;
    uint32_t position;
    Handle donnees;            // 'T208'
    uint32_t tempsSuivant;     // file ticks
    uint16_t statut;           // running status, 0 none
    uint16_t port;             // kPortMidiAucun none
    char nom[kLongueurNomMidi];
    char nomInstrument[kLongueurNomMidi];
    char ligne[kLongueurLigneParoles + 1];
    uint32_t debutLigne;
    PorteeHdl porteeParoles;   // none until the first syllable
    uint8_t tablature;
    int16_t nbCordes;
    uint8_t canalTablature;
    uint8_t capo;
    uint8_t cordes[16];        // open-string pitch - 12
    uint8_t cordeAnnoncee;     // kCordeAucune none
    uint8_t techniqueAnnoncee;
    uint8_t octetAnnonce;
    int16_t dernierePedale;    // -1 none
};

// The state of one channel.
struct CanalLectureMidi {
    int16_t programme;         // -1 none
    int16_t banque;            // -1 none; MSB in bits 7..13, LSB in bits 0..6
    int16_t pan, reverb, chorus; // -1 none
    uint8_t rpnMsb, rpnLsb, nrpnMsb; // kPasDeParametreMidi: not selected
    uint8_t dataMsb, dataLsb;
    int16_t volumeMax;         // -1 none; the largest volume x expression
};

// A note collected until it ends.
struct NoteMidi {
    uint8_t utilisee;
    uint8_t canal;
    int16_t programme;         // -1 none
    int16_t banque;            // -1 none
    uint8_t cle;
    uint8_t velocite;
    int16_t piste;
    int32_t debut;             // file ticks
    int32_t fin;               // file ticks, -1 while held
    int16_t corde;             // -1 none
    uint8_t frette;
    uint8_t technique;
    uint8_t octet3;
};

struct TempoLu {
    uint32_t temps;            // score ticks
    float tempo;               // quarter notes per minute
};

// Called each time an instrument slot receives its MIDI settings.
typedef void (*ProcInstrumentMidi)(PartitionHdl partition, int16_t slot);
// Given a program change's channel and program, the General MIDI program
// the channel plays.
typedef int16_t (*ProcProgrammeMidi)(int16_t canal, int16_t programme);

// The reading state shared by the reader's modules.
// The tracks a file may have: the staves they make are a score's worth.
enum { kNbMaxPistesMidi = 512 };

struct LectureMidi {
    PartitionHdl partition;
    int16_t typeParoles;       // kParoles...
    int16_t canalBatterie;     // 1..16; 0 none; -1 none, channels 8 and 9 counting instead
    ProcInstrumentMidi procInstrument;
    PisteMidi *pistes;
    int16_t nbPistes;
    NoteMidi *notes;
    int32_t nbNotes;           // records in use or free
    int32_t capaciteNotes;
    int32_t premierLibre;      // every record before it is in use
    int32_t finiesCanal[kNbCanauxMidi]; // by channel: records ended and not yet written
    TempoLu *tempos;
    int32_t nbTempos, capaciteTempos;
    char *textes;              // every text read, for the code page choice
    int32_t longueurTextes, capaciteTextes;
    CanalLectureMidi canaux[kNbCanauxMidi];
    char nomsCanaux[kNbCanauxMidi][kLongueurNomMidi];
    char enTetes[3][kLongueurTexteEnTeteMidi]; // title, second, third header text
    int16_t signatureNum, signatureDen; // 0 none
    int16_t tonalite;          // -1 none
    int16_t tonaliteMajeure;
    Boolean avertissementMeta; // the bad-event warning is still to be shown
    uint32_t dernierTemps;     // the last file time reached
    uint8_t compteurAbandon;
    Boolean abandon;
    // Tracks given up at an event whose data bytes had no status before them
    // (a damaged track): the read says so once.
    int16_t nbPistesSansStatut;
    Boolean illisible;         // every track was given up so: the file is refused
    // Staves the read made, with their track, in staff order of creation.
    struct PorteePiste {
        PorteeHdl portee;
        int16_t piste;
    } *porteesPistes;
    int32_t nbPorteesPistes, capacitePorteesPistes;
    uint8_t *attenteSlots;     // per instrument slot: 1 while it waits for its first program
    int32_t nbAttenteSlots;
    // The key changes read so far, for the staves made after them.
    struct ChangementTonalite *tonalites;
    int32_t nbTonalites, capaciteTonalites;
    ProcProgrammeMidi procProgramme; // none: programs as the file gives them
};

// The state of the read in progress (valid between InitLectureMidi and
// TermineLectureMidi).
LectureMidi *GetLectureMidi(void);

// Allocates the header texts, channel names and channel tables for a read
// and resets the channel state; false without memory.
Boolean InitLectureMidi(PartitionHdl partition, ProcInstrumentMidi proc);
void TermineLectureMidi(void);
// The lyric meta type and percussion channel of the next read: 1..16, -1
// for none with channels 8 and 9 counting instead (a style file), 0 for
// the percussion channel setting.
void SetTypeParolesMidi(int16_t type);
void SetCanalBatterieLecture(int16_t canal);
// Header text 0 (title), 1 (copyright or author) or 2 (information) of the
// read, in the file's code page until the caller converts it.
const char *GetTexteEnTeteMidi(int16_t i);

// Reads the tracks; the current file is positioned on the track count (in
// single-track mode on the division, the rest of the file being the one
// track). True on a user break or when the track table cannot be had
// (*codePage is then -1); the code page chosen for the texts goes to
// *codePage. InitLectureMidi must have been called.
Boolean LitPistesMidi(PartitionHdl partition, int16_t typeParoles, Boolean pisteUnique, int16_t *codePage);

// Reads the rest of the current file, from its position, as one track of
// `division` ticks per quarter note (an event stream without chunk header
// or division of its own); otherwise as LitPistesMidi. A division outside
// 1..32767 reads nothing and answers true.
Boolean LitPisteUniqueMidi(PartitionHdl partition, int16_t typeParoles, int32_t division, int16_t *codePage);
// The program hook of the read in progress (after InitLectureMidi): every
// program change passes through it.
void SetConvertisseurProgrammeMidi(ProcProgrammeMidi proc);

// The header chunk's length of the next read (6 unless the file says
// otherwise): the bytes past the division are skipped before the tracks.
void SetLongueurEnteteMidi(uint32_t longueur);

// Converts the header texts of the read and the text of every text item of
// the score from the code page LitPistesMidi chose to UTF-8 (nothing for a
// code page of -1). Track and instrument names, and the staff names made
// from them, are converted by LitPistesMidi itself.
void ConvertitTextesLectureMidi(PartitionHdl partition, int16_t codePage);

// Walks one track's events up to time t: true when its next event lies
// after t, false when the track has finished.
Boolean PompeEvenementsPiste(PartitionHdl partition, PisteMidi *piste, uint32_t t);
// Handles one meta event of a track (the status byte 0xFF read); 0.
int16_t LitEvenementMeta(PartitionHdl partition, uint32_t t, PisteMidi *piste);

// Byte reads of a track: -1 past its end (which finishes the track).
int32_t LitOctetPiste(PisteMidi *piste);

// The track number a staff was made for, -1 when none.
int16_t GetPistePorteeMidi(PorteeHdl portee);
void SetPistePorteeMidi(PorteeHdl portee, int16_t piste);

// Gives a staff made during the read the key changes read before it.
void AppliqueTonalitesLues(PartitionHdl partition, PorteeHdl portee);

// A standard staff without MIDI channel for a track (the staves that
// signatures, markers and the tempo need when the score has none yet).
PorteeHdl CreePorteeStandardPiste(PartitionHdl partition, int16_t piste);
