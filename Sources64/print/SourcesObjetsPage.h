// Where a page object's picture comes from: choosing its file, loading the
// file's bytes into the object, finding the file again (in its recorded
// folder, else in the score's own folder), telling whether it changed since
// it was loaded, and sizing the object to the picture. The current folder
// is restored before every return. Main thread only.
#pragma once

#include "TeloTypes.h"

// The page object kind whose picture is a page of another score.
enum : uint32_t { kObjetPageSource = 2 };

struct SDoc;
struct ReglagesPartition;

// The image format an image file's name gives (1 PICT ... 8 SVG; any
// other extension is a float picture, 7).
uint32_t FormatImageFichier(const char *nom);
// Records the current folder, the file name and the file's modification
// time in the object.
void MemoriseFichierObjetPage(SDoc *doc, const char *nom, int32_t i);
// Makes the folder of the object's file current; false when the file is
// neither in its recorded folder nor in the score's folder.
Boolean TrouveFichierObjetPage(SDoc *doc, int32_t i);
// The page settings of a page of a score loaded as the source of a
// page-of-score object: those the page itself draws with.
ReglagesPartition *GetPageSetupPageSource(SDoc *doc, int16_t page);
// Reads the picture file of a picture object into its data, or the page of
// another score (its source page and view) of a page-of-score object as a
// picture (kind 7, or 1 for a QuickDraw picture): the other score is read
// into a hidden document that is always closed again; false, the
// object unchanged, when the file cannot be found or read. A PICT file that
// holds no picture turns the object into a plain frame (kind 3), with a
// message. Other kinds are not loaded from files here.
Boolean ChargeImageObjetPage(SDoc *doc, int32_t i);
// Lets the user choose the picture file of a picture object, or the score
// of a page-of-score object, and loads it; edits the text of a text object
// in place. Sized to the content when `ajuste` is set. False when
// cancelled or not loaded.
Boolean ChoisitImageObjetPage(SDoc *doc, int32_t i, Boolean ajuste = false);
// The object's status from its file: 1 unchanged, 2 changed since it was
// loaded, 3 not found; 0 for objects without a file. True for 2.
Boolean EtatFichierObjetPage(SDoc *doc, int32_t i);
// A picture's width and height from its content: a bitmap's pixels (2835
// pixels to 10000 units), a vector picture's frame (points to 10000
// units), a page of a score from its 200 dpi frame; false, nothing
// changed, for other objects.
Boolean AjusteTailleObjetPage(SDoc *doc, int32_t i);
