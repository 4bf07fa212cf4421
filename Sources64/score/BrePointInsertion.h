// Where what is pasted or inserted goes in a score: the staff and tick of
// the selection's start, bounded by the end of the last paste, else the
// first staff with a height at the left edge of the document's view. The
// interface tells the model where its view begins. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

// The paste end bound while no paste has set it.
enum { kBorneCollageAucune = -9999 };

// The end of what the last paste put down, kBorneCollageAucune when unset.
int32_t GetBorneFinCollage(void);
void SetBorneFinCollage(int32_t t);

// The tick at the left edge of the view that shows document (its
// horizontal scroll value); installed by whoever shows documents.
typedef int32_t (*DebutVueDocument)(DocumentModele *document);
// Installs debut (null: none, the view taken to begin at 0); the one it
// replaces.
DebutVueDocument InstalleDebutVueDocument(DebutVueDocument debut);

void GetPorteeTempsInsertion(PartitionHdl partition, int16_t *portee, uint32_t *t);
