// Services of the page layout and the drawing toolkit that page objects
// call, in the form they take until those modules provide them.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct ObjetPage;
struct GrafPort;

// 0 for other kinds; pictures: 1 unchanged, 2 newer, 3 file not found.
uint32_t VerifieFichierObjetPage(ObjetPage *objet);
Boolean ChoisitImageObjetPage(SDoc *doc, int32_t i);
