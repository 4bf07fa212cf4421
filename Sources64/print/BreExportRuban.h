// Export of a whole score as one horizontal strip: every visible staff
// stacked from the top, all bars side by side without system or page
// breaks, drawn at 100 % into an offscreen and written as an image file
// whose type its extension gives (PNG by default). A strip wider than 9999
// pixels is cut into images of at most 10000 pixels named "<base>-1.png",
// "<base>-2.png" ... Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kItemExportRuban = 2,      // its item in the Export Graphic submenu (161)
    kLargeurMaxRuban = 9999,   // wider strips are cut
    kLargeurImageRuban = 10000, // the width of each cut image but the last
    kMargeHauteRuban = 32
};

// File > Export Graphic > Export as Strip...: asks the file name (the
// document's with "png"), checks every file it will write and asks once
// before any existing one is replaced. True when every image was written;
// false when refused, cancelled or when an image could not be made or
// written (said once). The document is left at 100 %.
Boolean DoExportGraphiqueModeRuban(SDoc *doc);
// The same once the file name is chosen (the question about the numbered
// files included), at the zoom in force.
Boolean ExporteRuban(SDoc *doc, const char *nom);

// The strip's size at the current zoom: the layout position of the first
// note after the last bar, and 32 plus the height of every visible staff
// that does not share its place with the next one.
int32_t GetLargeurRuban(PartitionHdl partition);
int32_t GetHauteurRuban(PartitionHdl partition);
// The names of the files a strip of `largeur` pixels is written to for the
// chosen name: the name itself up to 9999 pixels, else one numbered name
// per 10000 pixels.
int32_t NombreImagesRuban(int32_t largeur);
void NomImageRuban(const char *nom, int32_t largeur, int32_t image, char *sortie, size_t taille);

// Draws the visible staves from time debut to fin into the current port
// inside the rectangle's left and right edges, from y = 0 down: the staves
// of the normal view, with the page-end markers and the staff limits off.
void DessinePartitionRuban(PartitionHdl partition, uint32_t debut, uint32_t fin, const Rect *rect);
