// The font system over fontconfig and FreeType: fills the font registry
// with fontconfig's families (their faces and metrics), maps the standard
// font numbers to installed families, chooses the face of a family that
// best matches a style, and opens faces for ports through a shared face
// cache. Main thread only.
#pragma once

#include "FontRegistry.h"
#include "QuickDraw.h"

extern "C" {

// Frees a font record's face list (the registry's `faces` field).
void WinterSysDisposeFaceList(void *faces);

// One fontconfig pattern as the font system keeps it.
struct WinterFontPattern {
    char family[1024];
    char style[1024];
    int32_t slant;   // fontconfig: 0 roman, 100 italic, 110 oblique
    int32_t weight;  // fontconfig: 80 regular, 200 bold
    double size, aspect, pixelsize;
    int32_t spacing;  // 0 proportional
    char foundry[1024];
    int32_t antialias, hinting, hintstyle, verticallayout, autohint, globaladvance;
    int32_t width;
    char file[4096];
    int32_t index;
    char rasterizer[1024];
    int32_t outline, scalable;
    double scale, dpi;
    int32_t rgba, minspace;
    uint32_t coverageClasses;
    uint8_t latin1Map[32];  // bit per character U+0020..U+00FF, from bit 0 of byte 0
    char lang[1024];
    int32_t fontversion;
    char fullname[1024], familylang[1024], stylelang[1024], fullnamelang[1024];
    char capability[1024], fontformat[1024];
    int32_t embolden, embeddedbitmap, decorative, lcdfilter;
    char fontfeatures[1024], namelang[1024], prgname[1024], hash[1024], postscriptname[1024];
    int32_t charwidth, charheight;
    double matrix[4];  // xx, xy, yx, yy
};

// The face list of a family (TeloFontRec.faces).
struct WinterFaceList {
    uint32_t count;
    WinterFontPattern *patterns;
    uint32_t measured;  // the first `measured` faces are in the record's metrics
};

// One row of the coverage test; the table ends with a class bit of 0.
struct WinterCoverageTest {
    uint32_t classBit;
    uint32_t first;
    uint32_t last;
    int16_t percentage;
};
extern const WinterCoverageTest testSet[];

// An opened face shared between ports through the face cache.
struct WinterFaceRec {
    int32_t refCount;
    char path[4096];
    void *face;  // FT_Face at one pixel size
};

// A port's font state, kept in its first platform area.
struct WinterPortFontState {
    uint8_t chosen;        // a face choice has been made
    uint8_t coverageTaken;
    uint8_t clipText;      // drawn text is clipped to TeloRgnClip
    uint8_t style;
    int16_t angle;         // whole degrees
    uint16_t fontId;
    float size;            // -1 forces a new choice
    int32_t backingScale;
    int32_t remaining;     // style bits the face does not provide
    WinterFaceRec *face;   // one reference held
    uint32_t coverage;
    float hScale;          // horizontal text scale, 1.0 when 0
    float stretch;         // glyph stretch ratio
    int32_t matrix[4];     // the face's transform (16.16 xx, xy, yx, yy), set
                           // again at each choice since ports share faces
};
static_assert(sizeof(WinterPortFontState) <= sizeof(((GrafPort *)nullptr)->platformFields1),
              "the font state fits the port's platform area");
WinterPortFontState *WinterPortFonts(GrafPort *port);

void InitFontSystem(void);
void WinterSysBrowseAndAddFont(const char *path);
// Raises the family's metrics (ascent, descent, leading, widMax) to the
// largest of its faces not yet measured, each read with FreeType. The list
// of families leaves them to this: opening every installed font file at
// start-up cost more than the rest of the start, and only the families
// text is measured in are ever asked for. A face added to the family
// later is measured at the next call.
void WinterSysMeasureFontFaces(TeloFontRec *record);
void WinterSysAddDefaultFonts(void);
Boolean WinterSysGetBestLocalizedFont(int16_t language, char *nameOut);
WinterFontPattern *WinterSysGetBestFontVariation(TeloFontRec *record, float size, int16_t style, int16_t *remainingOut);
int32_t WinterSysSelectPortFace(GrafPort *port, float angle, Boolean withCoverage);
Boolean WinterSysGetFontFileName(const char *name, int16_t style, char *pathOut);
void WinterSysDisposeExtraPortData(GrafPort *port);
void WinterSysFreeFontCache(void);
// References to a cached face; a face without any may be released.
void WinterSysRetainFace(WinterFaceRec *face);
void WinterSysReleaseFace(WinterFaceRec *face);
int32_t WinterSysInstallLocalFont(const char *name, const char *path);
Boolean WinterSysCanAntialiasFont(void);
// Clears map (8192 bytes, bit c & 7 of byte c >> 3) and sets the bit of
// every UTF-16 unit whose glyph index in the font's character map is
// neither 0 nor 0xFFFF (a code below 256 without one is looked up again at
// 0xF000 + c). A path ending in "-OUTLINE" names the font without it; from
// a ".dfont" file the face of that style is read (any face when none has
// it). False when the file cannot be read.
Boolean WinterSysReadGlyphMap(const char *path, int16_t style, uint8_t *map);

} // extern "C"
