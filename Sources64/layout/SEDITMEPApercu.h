// Layout editing on the print and export preview: the staff, system and bar
// handles of a page, the title zones of the first page and the page
// objects, with their hit tests and drags. A drag shows an outline while the
// mouse moves and changes the data once, at release; no undo unit is
// opened. Main thread only.
#pragma once

#include "SDESPAGE.h"

struct ObjetPage;

// How page positions map to the preview: the page's settings block, the
// paper rectangle's top-left, the page's rectangle in the preview window,
// the preview's scale factors, and the preview window's zoom and scroll.
struct GeometrieApercu {
    const ReglagesPartition *reglages;
    Point papier;
    Rect rectApercu;
    float echelleH;
    float echelleV;
    float formatH;              // the document's own page-format factors (1.0 otherwise)
    float formatV;
    float zoom;
    Point defilement;
};
void InitGeometrieApercu(GeometrieApercu *g, SDoc *doc, const ReglagesPartition *reglages, Point papier,
                         const Rect *rectApercu, float echelleH, float echelleV);
Point PageVersApercu(const GeometrieApercu *g, int32_t h, int32_t v);
// The inverse, truncated to 16 bits per axis.
Point ApercuVersPage(const GeometrieApercu *g, Point m);

// The preview callback: -1 hover, 0 after drawing, 1 click. True when it
// did something (a cursor over a handle, zone or object, or a change).
Boolean ClicApercuMiseEnPage(SDoc *doc, ReglagesPartition *reglages, int32_t mode, int16_t page,
                             const Rect *rectApercu, const PageSetup *infos, Point papier, uint8_t edition,
                             float echelleH, float echelleV);
void DessinePoigneesApercu(SDoc *doc, int16_t page, const ReglagesPartition *reglages, Point papier,
                           const Rect *rectApercu, float echelleH, float echelleV);
// Handle codes at pt: staff and system handles 1 to 7, 29 and 30; bar
// handles 8 to 10 (with the bar); 0 for none.
int16_t TestePoigneePorteeApercu(PartitionHdl partition, Point pt, const ElementPageMep *systeme, int16_t entree,
                                 const ReglagesPartition *reglages, Point papier, const Rect *rectApercu,
                                 Boolean premiereDePage, float echelleH, float echelleV);
int16_t TestePoigneeMesureApercu(PartitionHdl partition, Point pt, const ElementPageMep *systeme,
                                 const ReglagesPartition *reglages, Point papier, const Rect *rectApercu,
                                 int16_t *mesure, float echelleH, float echelleV);
void CadreObjetsPageApercu(SDoc *doc, int16_t page, const ReglagesPartition *reglages, Point papier,
                           const Rect *rectApercu, float echelleH, float echelleV);
Boolean TraquePoigneeApercu(SDoc *doc, Point pt, int16_t page, const ReglagesPartition *reglages, Point papier,
                            const Rect *rectApercu, float echelleH, float echelleV, int32_t inutile,
                            uint8_t edition);
// Maps a rectangle of page units to the preview and frames it in grey; an
// empty rectangle is left alone.
void CadreZoneApercu(SDoc *doc, const ReglagesPartition *reglages, Rect *rect, Point papier, const Rect *rectApercu,
                     float echelleH, float echelleV);
void DeplaceZoneTitreApercu(const ReglagesPartition *reglages, TexteTitre *titre, const Rect *zone,
                            const Rect *limite);

// What a drag does to the data, apart from the mouse:
// a page object resized by the grip from its preview rectangle to the
// outline (never below 8 units, never through a zero-width rectangle);
void RedimensionneObjetPageApercu(ObjetPage *objet, const Rect *rectObjet, const Rect *contour);
// a page object moved by dh, dv preview pixels;
void DeplaceObjetPageApercu(ObjetPage *objet, const Rect *rectObjet, int16_t dh, int16_t dv);
// a title moved by dh, dv preview pixels (tenths of a millimetre added to
// the offsets of the block's kind).
void DecaleTitreApercu(const ReglagesPartition *reglages, TexteTitre *titre, int16_t dh, int16_t dv);
