// What the tracker module imports (MOD and S3M) share: the whole file read
// into memory with bounded little- and big-endian readers, the channel
// state, the sample instrument and staff made for each sample, the base
// tempo chosen from the fastest and slowest parts, and the insertion of
// one note. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <utility>
#include <vector>

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kTicksRangeeModule = 10080, // a row is a sixteenth note
    kTailleMaxModule = 64 * 1024 * 1024,
    // Past this many rows played the song stops: a tick count stays well
    // inside 32 bits and a looping file cannot run forever.
    kRangeesMaxModule = 200000
};

extern const char kModuleLectureImpossible[];
extern const char kModuleAllocationImpossible[];

// The reason a pass stops, shown as a serious warning; false, for the pass
// to return.
Boolean EchecModule(const char *message);

// The current file, whole. False when it cannot be read or is larger than
// kTailleMaxModule (a warning has been shown).
Boolean LitFichierModule(std::vector<uint8_t> *octets);

struct LecteurModule;

// One module format as the shared reader (ChargeFichierModule) drives it:
// its conversion state and its passes, in the order they run.
struct FormatModule {
    // A new conversion state (null when memory is short), freed by `libere`.
    void *(*cree)(void);
    void (*libere)(void *etat);
    // Headers, order list, patterns and sample data; false when the file
    // cannot be read (the reason shown).
    Boolean (*litFichier)(void *etat, LecteurModule &l);
    // The fastest and slowest parts of the song, in bpm.
    void (*releveTempos)(const void *etat, int32_t *haut, int32_t *bas);
    // The new score's tempo, an instrument and a staff for each sample;
    // `f` is the time factor (2: a row is a 32nd note), `base` the tempo
    // the song's range suggests.
    void (*prepare)(void *etat, PartitionHdl partition, int32_t f, int32_t base);
    // The song played through into notes.
    void (*joue)(void *etat);
};

// A format's `cree` and `libere` for its conversion state record.
template <class Etat> void *CreeEtatModule(void) { return new (std::nothrow) Etat; }
template <class Etat> void LibereEtatModule(void *etat) { delete (Etat *)etat; }

// The import of a module of that format from the current file into the
// document's current score (replaced): the file read, its passes run, the
// metronome added and the score brought up to date. True when the score
// was made.
Boolean ChargeFichierModule(DocumentModele *doc, const FormatModule &format);
// A sample's instrument and staff name: its own, or "Instr%d" with its
// number when it has none.
void NomEchantillonModule(const char *nom, int32_t numero, char *sortie, size_t taille);

// Bounded reads of a file held in memory: past the end, `erreur` is set and
// the value is 0.
struct LecteurModule {
    const uint8_t *octets;
    size_t taille;
    Boolean erreur;
    uint32_t Octet(size_t position);
    uint32_t Mot16LE(size_t position);
    uint32_t Mot32LE(size_t position);
    uint32_t Mot16BE(size_t position);
    // Whether [position, position + longueur) lies inside the file.
    Boolean Contient(size_t position, size_t longueur) const;
};

// One channel while the song is played through.
struct VoieModule {
    int32_t hauteur;        // S3M: pitch; MOD: period; -1 before any note
    int32_t volume;         // 0..64
    int32_t pic;            // peak volume of the current note
    int32_t longueur;       // rows of the current note
    int32_t commande;       // this row's command
    int32_t info;           // and its parameter
    int32_t debutBoucle;    // loop start row
    int32_t compteurBoucle;
    int32_t retardNote;     // MOD note delay
    int32_t coupeNote;      // MOD note cut
    int32_t debut;          // start row of the current note
    int32_t fin;            // end row of its sound, -1 while silent
    int32_t instrument;     // sample number, 0 none
};
void InitVoiesModule(VoieModule *voies, int32_t n);
// The parameter of a channel's pattern-loop command (0: none), in the
// module's own command set.
typedef int32_t (*ProcBoucleModule)(const VoieModule &voie);
// Where the song goes after a row. A pattern loop (found from the channel
// of the last pattern break on, `rupture`) goes back to its start row until
// its count is reached, the channels' loops one after another. Otherwise a
// position jump (`saut`, only forward) goes to a later order, a pattern
// break to the next order's given row, or the song to the next row, the
// next order after `nbRangees`. The loops are forgotten whenever the
// pattern changes. `rangeeBoucle` and `canalBoucle` (-1 none) carry the
// loop in progress between rows.
void RangeeSuivanteModule(VoieModule *voies, int32_t n, int32_t saut, int32_t rupture, ProcBoucleModule boucle,
                          int32_t nbRangees, size_t *ordre, int32_t *rangee, int32_t *rangeeBoucle,
                          int32_t *canalBoucle);

// The document's score replaced by a new empty one, made current; null when
// it cannot be made (reported).
PartitionHdl NouvellePartitionModule(DocumentModele *doc);

// The quarter-note tempo shown for a song whose fastest and slowest parts
// run at `haut` and `bas`: halved (rounding up) until it is below 209 and
// a quarter of it does not exceed the slowest.
int32_t TempoDeBaseModule(int32_t haut, int32_t bas);

// A sample instrument playing `donnees` (8-bit unsigned, `longueur` bytes)
// over the whole keyboard, at `frequence` (16.16) for the base note, with
// the loop [debutBoucle, finBoucle) when it is not empty (clamped to the
// data), converted to 22050 Hz when `convertit`; and a standard staff with
// the G clef named `nom` (cut to `tailleNom` bytes with its terminator)
// playing it. The staff, or null when the slot or the staff cannot be made.
PorteeHdl CreeInstrumentModule(PartitionHdl partition, const char *nom, size_t tailleNom, const uint8_t *donnees,
                               uint32_t longueur, uint32_t debutBoucle, uint32_t finBoucle, uint32_t frequence,
                               uint8_t noteBase, Boolean convertit);

// The staff of the notes one channel plays with one sample: the sample's
// own staff for the first channel that plays it, and for every other
// channel a staff of its own on the same instrument, named after the
// sample and the channel, so that the channels' notes never merge into
// chords. The sample's staff when no other can be made.
class PorteesCanauxModule {
  public:
    PorteeHdl Portee(PartitionHdl partition, PorteeHdl echantillon, int32_t canal);

  private:
    std::map<std::pair<PorteeHdl, int32_t>, PorteeHdl> portees;
    std::map<PorteeHdl, int32_t> premierCanal;
};

// One note on a staff; false when it could not be inserted.
Boolean InsereNoteModule(PorteeHdl portee, uint32_t debut, uint32_t duree, int32_t hauteur, int32_t velocite,
                         float pourcentJoue, float decalage);

// A tempo change at t ticks (the score's tempo when t is 0).
void AjouteTempoModule(PartitionHdl partition, uint32_t t, int32_t bpm);

// The end of an import, success or not: the bar start times and the bar
// widths of the current score brought up to date.
void FinitPartitionModule(DocumentModele *doc);

// What each format's conversion state holds besides its own: the staves
// its channels play on, the speed and tempo while the song is played
// through, the time factor and the new score.
struct ConversionModule {
    PorteesCanauxModule portees;
    int32_t vitesse = 6;
    int32_t tempo = 125;
    int32_t f = 1;
    PartitionHdl partition = nullptr;
};
