// Services of the page layout and the drawing toolkit that page objects
// call, in the form they take until those modules provide them.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct ObjetPage;
struct GrafPort;

GrafPort *CreeImageDepuisDonnees(uint32_t format, Handle donnees, int16_t couleur, int16_t rotation);
// 0 for other kinds; pictures: 1 unchanged, 2 newer, 3 file not found.
uint32_t VerifieFichierObjetPage(ObjetPage *objet);
Boolean ChoisitImageObjetPage(SDoc *doc, int32_t i);
