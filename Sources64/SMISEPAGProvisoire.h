// Stand-ins for the printing services and the staff-geometry snapshot the
// page layout calls, until those subsystems exist. Weak: the real ones
// replace them.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct ReglagesPartition;
struct PageSetup;
struct ElementPageMep;

// The content rectangle of page `index`: the setup's page rectangle minus
// the block's margins (tenths of a millimetre over the scale, at least
// 0.1), left and right exchanged on odd pages of a mirrored block.
void CalculeZoneContenuPage(const ReglagesPartition *reglages, int16_t index, const PageSetup *setup,
                            LongRect *contenu);
// The setup's page rectangle divided by the block's scale (at least 0.1).
void GetRectPageEchelle(const ReglagesPartition *reglages, const PageSetup *setup, Rect *rect);
// The current print record (2-byte version, printer block, paper Rect) and
// the one at the printer's highest resolution.
Handle PrintRecord(void);
Handle PrintRecordMax(void);
Boolean SetPrintRecordMaxResolution(void);
void SetPrintRecordScreenResolution(void);
void SauveGeometriePortees(PartitionHdl partition);
void RestaureGeometriePortees(PartitionHdl partition);
// Document switches: layout suspended, layout limited to the first pages.
Boolean MiseEnPageSuspendue(SDoc *doc);
Boolean PremieresPagesSeulement(SDoc *doc);
