// The one print record of the application, alive for the whole run: loaded
// from TPRINT64.PRM at start-up and saved there at exit, with two copies of
// its page fields, one at the printer's highest resolution (printing, page
// layout) and one at 72 dpi or the resolution nearest it (the screen).
// Switching between them copies the page fields only, so that the print
// manager is asked only when a copy is first made. Main thread only.
#pragma once

#include "TeloTypes.h"

struct PageSetup;

enum {
    kTaillePrintRecord = 2176,
    kResolutionEcranImpression = 72
};

// Print-record byte offsets the application reads; the rest is the
// platform's.
enum {
    kPrintRecordResolutionV = 4,
    kPrintRecordResolutionH = 6,
    kPrintRecordPage = 8,
    kPrintRecordPapier = 16,
    kPrintRecordPremierePage = 24,
    kPrintRecordDernierePage = 26,
    kPrintRecordCopies = 28,
    kPrintRecordSpool = 30
};

// Creates the record when there is none (zero-filled, 'AspS') and reads
// TPRINT64.PRM over it: 'X', a 32-bit host-order length n (at least 2176),
// then n bytes. Any other file gives the platform's defaults; an empty paper
// rectangle gives an A4 page at 72 dpi.
void ChargePrintRecord(void);
// Writes TPRINT64.PRM through a temporary file; false when nothing could
// be written (the previous file then stays).
Boolean SauvePrintRecord(void);

// The current record (loaded first when there is none).
Handle PrintRecord(void);
// The copy at the printer's highest resolution, made when missing without
// changing the current record; null when none can be made.
Handle PrintRecordMax(void);

// The current record at the highest resolution; true when its horizontal
// resolution changed (always true when the copy had to be made).
Boolean SetPrintRecordMaxResolution(void);
// The current record at screen resolution; false when no copy could be
// made.
Boolean SetPrintRecordScreenResolution(void);
// Asks the platform for a resolution (only the horizontal one counts);
// true when it was accepted.
Boolean SetPrintRecordResolution(int16_t horizontale, int16_t verticale);

// Export renders at its own page size: both copies are replaced by ones
// built from `page` until PopPrintRecordCopies gives the saved ones back.
Ptr PushPrintRecordCopies(const PageSetup *page);
void PopPrintRecordCopies(Ptr sauvegarde);
// Frees both copies (the page geometry changed).
void DisposePrintRecordCopies(void);
// After a suspend or resume: when validating the record changed it (the
// printer went away ...), the copies go and every document is laid out
// again.
void VerifiePrintRecordApresReprise(void);

// The print-manager bracket: the current resource file and folder saved,
// PrOpen; false (folder restored) when the print manager did not open.
// FermeGestionnaireImpression closes it and restores the resource file.
Boolean OuvreGestionnaireImpression(void);
void FermeGestionnaireImpression(void);
