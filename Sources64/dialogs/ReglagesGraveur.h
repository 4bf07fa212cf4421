// The engraver settings: the parameters of the automatic horizontal spacing
// of notes. One record is the application's preference, every score carries
// its own copy, and score views keep one too. Stored in native score files
// as a 42-byte big-endian block and in the preferences file as a keyword
// block. Main thread only, like the current file and the keyword text state.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
// Units are the engraver's spacing units; the three bytes are switches.
struct EnteteGraveur {
    uint8_t engraveurActif;       // automatic spacing on
    uint8_t unitAdapterEchelle;   // adapt the units to the scale
    uint8_t unitModeAmeliore;     // improved spacing mode
    uint8_t reserve;              // not stored
    int16_t unitRonde;            // whole note
    int16_t unitBlanche;          // half note
    int16_t unitNoire;            // quarter note
    int16_t unitCroche;           // eighth note
    int16_t unitDoubleCroche;     // sixteenth
    int16_t unitTripleCroche;     // thirty-second
    int16_t unitQuadrupleCroche;  // sixty-fourth
    int16_t unitHeader;           // bar header
    int16_t unitAlteration;       // accidental
    int16_t unitAppogiature;      // grace note
    int16_t unitEmpennage;        // flag
    int16_t unitMesureMin;        // minimum bar width
    int16_t unitMesureMax;        // maximum bar width
    int16_t unitMesureVide;       // width of an empty bar
    int16_t unitParoles;          // lyrics
};
#pragma pack(pop)
static_assert(sizeof(EnteteGraveur) == 34, "the engraver settings record is 34 bytes");

enum { kTailleBlocGraveur = 42 };

// Fills a record with the factory values.
void InitEnteteGraveur(EnteteGraveur *reglages);

// The application's record, kept in the preferences.
EnteteGraveur *GetEnteteGraveurPreferences(void);

// The 42-byte binary block through the current file. The active byte is
// always written as 0, so a score never opens with automatic spacing on.
// Reading honours the read version: a lyrics unit of 0 from a file before
// 0x0800 becomes 35; a thirty-second unit of 0 from a file before 0x0940
// gives the thirty-second and sixty-fourth units the sixteenth's value.
Boolean EcritEnteteGraveur(const EnteteGraveur *reglages);
Boolean LitEnteteGraveur(EnteteGraveur *reglages);

// The score's block: written always, read only from files of 0x0780 on
// (older files keep what the new score received).
Boolean EcritEnteteGraveurPartition(PartitionHdl partition);
Boolean LitEnteteGraveurPartition(PartitionHdl partition);

// The score's block from the preference record, its active byte cleared
// unless keepActive; or from the factory values.
void CopieReglagesGraveurPartition(PartitionHdl partition, Boolean keepActive);
void InitReglagesGraveurPartition(PartitionHdl partition);

// The keyword block of the preferences file, "TAG_ENGRAVER_DEBUT" ...
// "TAG_ENGRAVER_FIN", through the keyword text target in force; false when
// a line could not be written.
Boolean EcritReglagesGraveur(const EnteteGraveur *reglages);
// Per-keyword reader for FindCfgKeywordCtx while the preferences reader
// scans up to "TAG_ENGRAVER_FIN"; `reglages` is the EnteteGraveur to fill.
// Unknown keywords are passed over; always true.
Boolean LitCleReglagesGraveur(const char *motCle, void *reglages);
