// Stand-ins for the printing services and the staff-geometry snapshot the
// page layout calls, until those subsystems exist. Weak: the real ones
// replace them.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct ReglagesPartition;
struct PageSetup;
struct ElementPageMep;

// The current print record (2-byte version, printer block, paper Rect) and
// the one at the printer's highest resolution.
Handle PrintRecord(void);
Handle PrintRecordMax(void);
Boolean SetPrintRecordMaxResolution(void);
void SetPrintRecordScreenResolution(void);
void RedessineTousDocuments(void);
// A snapshot of what a run at another scale changes in a score: the
// drawing resolution, the score's staff size, zoom factor and layout
// resolution, and each staff's geometry (tag 'prma', the staves' records
// in a handle tagged 'prmb'). Null when memory is short.
Handle SauveGeometriePortees(PartitionHdl partition);
// Writes a snapshot back, drawing resolution included, and frees it. A
// null snapshot does nothing; a staff gone from the score is skipped.
void RestaureGeometriePortees(PartitionHdl partition, Handle geometrie);
// Document switches: layout suspended, layout limited to the first pages.
Boolean MiseEnPageSuspendue(SDoc *doc);
Boolean PremieresPagesSeulement(SDoc *doc);
// Refits the vertical room of the staff's linked group to its content plus
// the margin; the two switches take more of the content into account.
struct Portee;
typedef Portee **PorteeHdl;
void AjusteHauteursPortee(PorteeHdl portee, int16_t marge, Boolean premier, Boolean second);
