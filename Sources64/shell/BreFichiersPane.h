// The document files' entry points on a pane's record: each answers for
// the pane's document (files/ takes the model record; the native reader's
// and writer's are in BreDocumentNatifPane.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// A staff list file into the pane's document, and its current score as one
// (ListePortees.h).
int32_t LitListePortees(SDoc *doc);
int32_t EcritListePortees(SDoc *doc, Boolean exporte);
// A score block of the native file into a score of the pane's document
// (BrePartitionNatif.h).
int32_t LitPartitionNatif(SDoc *doc, PartitionHdl partition, Boolean ancienne);
