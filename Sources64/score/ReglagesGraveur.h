// The engraver settings: the parameters of the automatic horizontal spacing
// of notes. One record is the application's preference, every score carries
// its own copy, and score views keep one too. Stored in native score files
// as a 42-byte big-endian block and in the preferences file as a keyword
// block. Main thread only, like the current file and the keyword text state.
#pragma once

#include "EnteteGraveur.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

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
