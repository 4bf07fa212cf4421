// Loading a theme folder: its command file, then the pieces, mask layers,
// box edges and brushes cut (and recoloured) from its image sheet, and the
// desktop background picture. Also the folder themes live in and the
// drawing of the desktop. Main thread only.
#pragma once

#include "Collections.h"
#include "OffscreenPixels.h"
#include "Regions.h"

// Item records added by the image loading. Each is followed in its item by
// the pixels its header announces (4 bytes each: blue, green, red, 0).
#pragma pack(push, 2)
// A piece: width x height colours, then as many mask pixels (255, 255, 255
// opaque, 0, 0, 0 transparent). opaque is 1 when no pixel had the key colour.
struct AppearanceCicn {
    int16_t width;
    int16_t height;
    int16_t opaque;
    uint8_t pixels[1];
};
// A mask layer: colours inverted (layer 0) or as drawn (layer 1).
struct AppearanceMask {
    int16_t width;
    int16_t height;
    uint8_t pixels[1];
};
// A brush cell's pixels as drawn.
struct ThemeBrushImage {
    int16_t width;
    int16_t height;
    uint8_t pixels[1];
};
// A box element's frame: opaque thickness of each edge, corner roundings
// and shadow.
struct ThemeWindowShape {
    int16_t top, left, bottom, right;
    int16_t roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight;
    int16_t shadowH, shadowV;
};
#pragma pack(pop)
static_assert(sizeof(ThemeWindowShape) == 20, "a window shape is 20 bytes");

enum { kAppearanceCicnHeader = 6, kAppearanceMaskHeader = 4, kThemePieceMax = 64, kThemeBrushMax = 128 };

// Edges of a box.
enum {
    kThemeBoxTop = 1,
    kThemeBoxLeft = 2,
    kThemeBoxTopLeft = 3,
    kThemeBoxRight = 4,
    kThemeBoxTopRight = 5,
    kThemeBoxBottom = 8,
    kThemeBoxBottomLeft = 10,
    kThemeBoxBottomRight = 12,
    kThemeBoxCentre = 15
};

// Adjusts a theme just read (before its images are cut): it may add or
// replace items, such as the recolouring colour 'rgbc' 0.
typedef void (*TeloThemeHookProc)(Collection theme);

extern "C" {

// The desktop's pattern and colours, painted where the theme has no
// background picture.
extern Pattern deskPat;
extern RGBColor deskForeC;
extern RGBColor deskBackC;

// Makes "Themes" in the user's preferences folder current, creating it
// when missing; true when it is current.
Boolean SetThemeDir(void);
// A new theme Collection from the folder name of the Themes folder (with
// its images when withImages), or null when its command file cannot be
// read whole. The current folder is left as it was found.
Collection ReadTheme(const char *name, Boolean withImages);
// The same for the folder name of the current folder.
Collection TeloReadThemeHere(const char *name, Boolean withImages);
// The theme installed when no other is chosen, and the hook ReadTheme
// calls on every theme it reads; answers the stored name.
const char *TeloSetDefaultTheme(const char *name, TeloThemeHookProc hook);
const char *TeloGetDefaultThemeName(void);
// A whole file in a new handle (tag 'Asl1'); null when it cannot be opened
// or read whole.
Handle TeloReadPictureFile(const char *path);

// The item id of a box element's edge in a state or layer.
int32_t GetThemeBoxEdgeID(int32_t boxElement, int32_t edge, int32_t state);

// Slicing an image sheet. Rows and columns count from 1 in marker runs.
Boolean FindThemeSheetCell(Offscreen *sheet, int16_t row, int16_t column, Rect *cell);
// Each returns a new handle holding the record, null when the cell is
// missing or empty.
Handle ExtractThemePiece(Offscreen *sheet, int16_t row, int16_t column);
Handle ExtractThemeMask(Offscreen *sheet, int16_t row, int16_t column);
Handle ExtractThemeMaskPlain(Offscreen *sheet, int16_t row, int16_t column);
Handle ExtractThemeBrush(Offscreen *sheet, int16_t row);
// Groups of items added to theme: an element's states and both its mask
// layers; a 3 x 3 box in one state (measuring its shape); a box's masks.
void ExtractThemeElement(Offscreen *sheet, Collection theme, int16_t row, int16_t element, const int16_t *states,
                         int16_t count);
void ExtractThemeBox(Offscreen *sheet, Collection theme, int16_t row, int16_t column, int16_t boxElement,
                     int16_t state, Boolean withCentre);
void ExtractThemeBoxMasks(Offscreen *sheet, Collection theme, int16_t row, int16_t column, int16_t boxElement);
// Cuts every item of the sheet table into theme.
void ExtractThemeSheet(Offscreen *sheet, Collection theme);
// Sets up the recolouring from the theme's colour family ('tval' 1) and
// colour ('rgbc' 0); ReadTheme does it before cutting.
void TeloSetupThemeRecolouring(Collection theme);

// The current theme's background picture in a new offscreen, or null when
// it has none; close it with TeloDisposeBackgroundPicture.
Offscreen *TeloLoadBackgroundPicture(void);
void TeloDisposeBackgroundPicture(Offscreen *picture);
// Paints the desktop into port: the theme's picture stretched or tiled, or
// the desk pattern.
void TeloPaintDesktop(GrafPort *port);
// Draws the desktop into the main frame's port.
void TeloDrawDesktopBackground(void);
// The same, when the program has a main frame window.
void TeloRetraceDesktop(RgnHandle region);

} // extern "C"
