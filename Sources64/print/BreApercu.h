// The print preview: one page drawn as it will print inside a dialog item,
// with a zoom, scroll bars and handles that drag the page margins, the
// first system's indent and the header and footer lines of the page
// settings. The print job's preview dialog and the graphics export dialog
// both drive it; one preview exists at a time (module state). Coordinates
// "in the preview" are before zoom and scrolling; screen ones are the
// dialog's. Main thread only.
#pragma once

#include "BreImpression.h"
#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

struct SDoc;
struct ReglagesPartition;
struct PageSetup;

enum {
    kDialogueApercu = 1021,
    kItemApercuImprime = 1,
    kItemApercuImprimePage = 2,
    kItemApercuPrecedente = 3,
    kItemApercuSuivante = 4,
    kItemApercuAnnule = 5,
    kItemApercuPage = 6,
    kItemApercuNbPages = 7,
    kItemApercuDessin = 9,
    kItemApercuExportePage = 10,
    kItemApercuExporteTout = 11,
    kItemApercuReglages = 12,
    kItemApercuMiseEnPage = 13,
    kItemApercuZoom = 14,
    kItemApercuAscenseurH = 15,
    kItemApercuAscenseurV = 16,
    kItemApercuSurimpression = 17,
    kItemApercuBrouillon = 18,
    kItemApercuNiveauBrouillon = 19,
    kNbPoigneesApercu = 11
};

// Bounds of the zoom: the wheel and the keys keep it inside.
constexpr float kZoomApercuMin = 0.5f;
constexpr float kZoomApercuMax = 4.0f;

struct PoigneeApercuImpression {
    int16_t active;
    Rect rect;       // screen
    int16_t couleur; // standard colour index
};

// Sets the preview up for a page (see the header): remembers the dialog,
// items and document, orients both rectangles to the settings and places
// the page, its margin lines and handles inside the preview item.
void InitialiseGeometrieApercu(DialogPtr dialogue, int16_t itemApercu, int16_t itemZoom, SDoc *doc,
                               ReglagesPartition *reglages, const Rect *rectPage, const Rect *rectPapier,
                               float resolutionH, float resolutionV, int16_t page);
// Forgets the dialog (the preview is closed); the zoom stays.
void DetacheApercu(void);
Boolean ApercuOuvert(void);

// Draws the preview item: the page picture (GetPicturePreview), its frame
// and shadow, the header and footer guides, margin lines and handles.
void DessineApercu(void);
void RedessineApercuSiOuvert(void);
void DessineItemApercu(DialogPtr dialogue, int16_t item);

// The two scroll bars (items given) and the zoom control (a bar from 10 to
// 400 percent) of a dialog; MiseAJourAscenseursApercu fits their ranges to
// the zoomed page.
void InstalleControlesApercu(DialogPtr dialogue, int16_t itemZoom, int16_t itemH, int16_t itemV);
void MiseAJourAscenseursApercu(void);
// The zoom control moved: the zoom follows it.
void ActionZoomApercu(void);
void ActionZoomApercuExport(void);
// Clicks in the scroll bars and the zoom control; true when the point was
// in one of them (the preview then redrawn).
Boolean ClicControlesApercu(Point point);
// A click in one scroll bar: the thumb is followed, an arrow moves the
// page 32 pixels a step and a page part 128; true when the point was in it.
Boolean ClicAscenseurHorizontal(Point point);
Boolean ClicAscenseurVertical(Point point);
// The scroll actions of the two bars while an arrow or page part is held.
void DefileApercuHorizontal(ControlHandle controle, int16_t partie);
void DefileApercuVertical(ControlHandle controle, int16_t partie);

// The handle table of the current page (CalculePoigneesApercu), the line
// positions from the settings (PlacePoigneesApercu).
void CalculePoigneesApercu(PoigneeApercuImpression poignees[kNbPoigneesApercu]);
void PlacePoigneesApercu(ReglagesPartition *reglages, int16_t page);
// Over a handle: its cursor (hover), or on a click the handle followed
// until release and the value stored in the settings; true when a handle
// was under the mouse.
Boolean SuitPoigneeApercu(DialogPtr dialogue, ReglagesPartition *reglages, Boolean survol, int16_t page);
// The header and footer bands (each line and 16 pixels above it): over one
// the cursor shows it (hover, true), a click opens the header or footer
// dialog on its block (true when confirmed). Nothing in the light mode.
Boolean ClicBandeEntetePied(ReglagesPartition *reglages, Boolean survol);
Boolean ClicBandeEntetePiedExport(ReglagesPartition *reglages, Boolean survol);
// The caller's overlay: drawn over the page (action 0), asked on hover (-1)
// and on a click (1), handed the overlay switch (`actif`). `infos` is the
// page record of the shown page; null forgets the overlay.
void SetSurimpressionApercu(ProcApercuImpression proc, const PageSetup *infos, Boolean actif);
// Hover (survol) or click handed to the overlay: 0 when there is none or
// the mouse is outside the preview, 1 when it acted, 2 when it declined.
int16_t SuitSurimpressionApercu(Boolean survol);
// Holds the margin lines at least 64 preview pixels apart.
void LimiteMargesApercu(ReglagesPartition *reglages);

// Command-key zoom: '-' (down to 0.1), '0' (1.0), '+' (up to 4.0); true
// when the key was a command key (consumed).
Boolean ToucheZoomApercu(const EventRecord *evenement);
// The wheel: delta x 0.02, kept within 0.5 .. 4.0.
void MoletteApercu(int32_t delta);
// The dialog's wheel handler: scroll bars scroll, elsewhere the zoom.
void InstalleMoletteApercu(DialogPtr dialogue);

float GetZoomApercu(void);
void SetZoomApercu(float zoom);
Point GetDefilementApercu(void);
int16_t GetResolutionApercuH(void);
int16_t GetResolutionApercuV(void);
// True while a page is recorded for a preview on screen.
Boolean EnDessinApercu(void);
void SetDessinApercu(Boolean enCours);

Point PointApercuVersEcran(Point point);
void RectApercuVersEcran(Rect *rect);
// The page area and printable page of the current geometry, in the
// preview (before zoom), and the preview factor (device dots per pixel).
void GetGeometrieApercu(Rect *zonePage, Rect *pageImprimable, Rect *marges, float *facteur);

// Lays the print preview dialog out over the main screen.
void MiseEnPageDialogueApercu(DialogPtr dialogue);
// The whole dialog drawn again at its next update.
void RedessineFondApercu(DialogPtr dialogue);
