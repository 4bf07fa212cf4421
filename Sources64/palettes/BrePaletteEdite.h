// The edit palette "Edite" (6000): the current edit tool, the front
// score's zoom shown and dragged, and three action buttons; the effective
// edit mode that combines the tool, the modifier keys and the object tools
// of the other palettes; zooming a score around a point, grab-and-drag
// scrolling and the rescaling of bar widths. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kIdPaletteEdite = 6000,
    kOutilAucun = 0,
    kOutilInsertion = 1,
    kOutilEfface = 2,
    kOutilSelection = 3,
    kOutilModifie = 4,
    kOutilEcoute = 5,
    kOutilZoom = 11,
    kItemEditeZoom = 7
};

// The edit modes GetModeEditionCourant answers.
enum {
    kModeInsertion = 1,
    kModeEfface = 2,
    kModeSelection = 3,
    kModeModifie = 4,
    kModeEcoute = 5,
    kModeTexte = 6,
    kModeDiagramme = 7,
    kModeGraphique = 8,
    kModeNuance = 9,
    kModeDivers = 10,
    kModeZoom = 11,
    kModeOutilMesure12 = 12,
    kModeOutilMesure13 = 13,
    kModeOutilMesure14 = 14,
    kModeMarqueEffet = 15,
    kModeOutil148 = 16,
    kModePetitesNotes = 17,
    kModeCourbe18 = 18,
    kModeCourbe19 = 19,
    kModeCourbe20 = 20,
    kModeOutilMesure21 = 21,
    kModeGraphique22 = 22,
    kModeGraphique23 = 23
};

// The effective edit mode: shift and command 11; command 2 (11 with the
// zoom tool); option 4 (11 with the zoom tool); another tool than 1 the
// tool itself; tool 1 the first object tool of the other palettes, else 1.
// 0xFFFF after the palettes' reset until a tool is chosen.
int16_t GetModeEditionCourant(void);
// The raw tool value, and its setter (redraws and notifies on a change).
int16_t GetOutilEdite(void);
void SetOutilEdite(int16_t outil);
// Back to the insertion tool; the other palettes' object tools cleared.
void ReinitialiseOutilEdite(void);
// Redraws the zoom display when the palette is open.
void MetAJourPaletteEdite(void);
// A document closes: the last front document seen is forgotten.
void OublieDocumentPaletteEdite(SDoc *doc);

// Zooms a score window to a staff size (72 = 100 %), keeping the score
// point under the window point (h, v) where it was.
void ZoomDocumentAutourPoint(SDoc *doc, int16_t zoom, Point point);
// Scrolls the window while the mouse drags it, from a click at the point.
void DefileDocumentMain(SDoc *doc, Point point);
// The narrowest bar of the score's notated table; 1000 without bars or
// when negative.
int32_t GetLargeurMesureMin(PartitionHdl partition);
// Rescales every bar so that the narrowest gets the width.
void EchelleLargeursMesures(SDoc *doc, int32_t largeur);
// Item 2..10 into a rectangle of the current port.
void DessineItemEdite(int16_t item, const Rect *rect);

// Registers the palette with the framework (start-up).
void EnregistrePaletteEdite(void);

// The palette's callbacks.
void InitPaletteEdite(DialogPtr dialogue);
void SynchronisePaletteEdite(DialogPtr dialogue);
void ClicPaletteEdite(DialogPtr dialogue, int16_t item);
void AidePaletteEdite(DialogPtr dialogue, int16_t item);
void SauvePaletteEdite(void);
Boolean LitClePaletteEdite(const char *cle);
int16_t EtatItemPaletteEdite(int16_t item);
