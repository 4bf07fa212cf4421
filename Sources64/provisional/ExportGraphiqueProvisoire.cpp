// Stand-ins for the graphics export's services (see the header).
// Provisional.
#include "ExportGraphiqueProvisoire.h"

#include "BrePrintRecord.h"
#include "Paths.h"
#include "SMISEPAG.h"
#include "SDESPAGEProvisoire.h"
#include "StandardFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#define PROVISOIRE __attribute__((weak))

// The layout's own page-count fit, on the page of `infos` (the export's or
// the printer's) rather than the document's while it runs.
PROVISOIRE void MiseEnPageNombrePages(SDoc *doc, ReglagesPartition *reglages, const PageSetup *infos, int16_t nbPages)
{
    if (!doc || !doc->partitionCourante || !reglages || nbPages < 1)
        return;
    Ptr copies = infos ? PushPrintRecordCopies(infos) : nullptr;
    InvalideMiseEnPageDocument(doc);
    AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, nbPages);
    if (infos)
        PopPrintRecordCopies(copies);
}
