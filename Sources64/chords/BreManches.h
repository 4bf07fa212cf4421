// Necks of fretted instruments: the one table of loaded necks (built-in
// necks of the installation's "Necks/" folder, user necks of the user's
// "Necks" folder or embedded in scores), the ".nck" keyword files, the neck
// reference block of the native score file and the lookups by id. Callers
// keep neck ids, never indices: an index lives until the next rebuild or
// insertion. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

enum {
    kMancheStandard = 0,       // the neck new tablatures use
    kMancheDefautAccordage = 1001,
    kManchePiano = 4000,       // chord diagrams and fingerings drawn as piano chords
    kNbMaxCordesManche = 16,
    kTailleNomManche = 64,
    kTailleCommentaireManche = 255
};

#pragma pack(push, 2)
struct CordeManche {
    int16_t pitch;             // open-string pitch, 60 middle C
    int16_t frets;             // number of frets
    int16_t firstFret;         // fret at which the string starts, 0 full strings
};

struct MancheGuitare {
    uint8_t chordsReady;       // its chords are in the dictionary; never stored
    uint8_t origin;            // 0 built-in, 1 user
    int32_t id;
    char nameFR[kTailleNomManche];
    char commentFR[kTailleCommentaireManche];
    char name[kTailleNomManche];
    char comment[kTailleCommentaireManche];
    uint8_t transpose;
    uint8_t mode;              // 0 numbers, 1 lute letters, 2 diatonic, 3 and 4 labelled
    int16_t stringCount;       // 0..16
    CordeManche strings[kNbMaxCordesManche]; // from the top tablature line
    uint8_t written;           // embedded already during the current save
};
#pragma pack(pop)

// Empties the table and loads the installation's necks, then the user's.
void ChargeManches(void);
// Appends one record per ".nck" file of the current folder.
void ChargeDossierManches(uint8_t origin);
// Reads one neck file into a record (origin 0); false when it cannot be
// opened. `nomFichier` names the neck when the file gives no name.
Boolean LitFichierManche(const char *chemin, MancheGuitare *manche);
// Writes one neck file; 1, or 0 when it cannot be written.
int32_t SauveFichierManche(const char *chemin, const MancheGuitare *manche);
// Adds a record to the table and sorts it; false when the table cannot grow.
Boolean AjouteManche(const MancheGuitare *manche);
// Frees the table.
void LibereManches(void);

// Index of the neck with that id, -1 when none.
int16_t ChercheManche(int32_t id);
// The neck at an index, or null.
MancheGuitare *GetManche(int16_t index);
// "* " for a user neck, then its French or other name by interface language.
void GetNomManche(int16_t index, char *nom, size_t taille);
// The neck's name in the interface's language (French or the other one).
const char *NomLangueManche(const MancheGuitare *m);
int16_t GetNbManches(void);
// The neck's string count, -1 when no neck has that id.
int16_t GetNbCordesManche(int32_t id);
// The first built-in neck of n strings with these pitch classes from the top
// line down (a user one when that is 1001 or none), else 1001.
int32_t ChercheMancheAccordage(int16_t n, const int16_t *hauteurs);

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;
// Applies the neck of the staff's tablature record to the staff: the
// routines of its neck installed again and its tablature rebuilt. Nothing
// for a staff without a record.
void AppliqueManche(PorteeHdl portee);
// Gives a fretted tablature record the neck's id, string count, notation
// mode, transposition and strings (pitch, frets, first fret); false for a
// neck not loaded or a record of another family.
Boolean CopieMancheTablature(int16_t index, TablaturePortee *tablature);

// Clears the written marks before a save.
void EffaceManchesEcrits(void);
// The neck reference block at the current file position: the id and, for a
// user neck not yet written during this save, its definition.
void EcritManche(int32_t id);
// Reads a neck reference block; an embedded neck whose id is not loaded
// joins the table as a user neck. The stored id.
int32_t LitManche(void);
// The same block once its id has been read.
int32_t LitSuiteManche(int32_t id);
