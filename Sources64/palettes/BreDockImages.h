// The dock's icon images: the base images made once per opening (image
// files, text icons and drawn music symbols, fitted into 100 x 100 and kept
// in DockIconCache.dat), the images at display size through the zoom
// cache, and the drawing of one cell with its background, hover,
// carrousel, selection and halo. Main thread only.
#pragma once

#include "BreDockEtat.h"

// Zoom-cache key: id, width, height, four zeros, the face value.
struct CleZoomDock {
    int32_t valeurs[8];
};
static_assert(sizeof(CleZoomDock) == 32, "the zoom-cache key is 32 bytes");

CleZoomDock GetCleZoomDock(uint32_t id, int32_t largeur, int32_t hauteur, int16_t valeurFace);
uint32_t GetHashZoomDock(uint32_t id, int32_t largeur, int32_t hauteur);

// A copy fitted into 100 x 100 (a smaller image keeps its size).
Offscreen *AjusteIconeDock(Offscreen *image);
// Text icons: the size the text is set at for a width measured at 225.
int16_t TailleTexteIconeDock(int32_t largeur);

// Makes every base image of the table; with a definition the busy spinner
// turns in its window meanwhile. True when some base image had to be
// rebuilt (not taken from the icon cache).
Boolean ChargeIconesDock(DefinitionDock *definition, ElementDock *table);
Boolean IconesDockRecalculees(void);
void CreeIconeSymbole(ElementDock *table, ElementDock *tete, uint16_t membre);

Offscreen *GetIconeDockZoomee(ObjetDock *dock, uint32_t id, Offscreen *base, uint8_t monochrome,
                              const int16_t *marges, int32_t largeur, int32_t hauteur, int16_t valeurFace);
Offscreen *GetImageCaseDock(CaseDock *cellule, int32_t largeur, int32_t hauteur);
// The same through a given dock's zoom cache (a carrousel's cells belong to
// no row).
Offscreen *GetImageCaseDockDe(ObjetDock *dock, CaseDock *cellule, int32_t largeur, int32_t hauteur);

// Sets the port's foreground colour.
void CouleurDockSaturee(Boolean actif, const uint16_t couleur[3], float saturation);
void CouleurDockSatureeRGB(Boolean actif, const uint16_t couleur[3], float saturation, RGBColor *sortie);
void IncrusteBadgeDock(ElementDock *table, Offscreen *cible, uint32_t badge, const Rect *rect, uint8_t rouge);
void CopieImageDock(ObjetDock *dock, Offscreen *image, const Rect *source, const Rect *rectDock);
void DessineAttenteDock(Offscreen *image, int16_t x, int16_t y, int16_t taille, int32_t pas);
void DessineFondCaseDock(ObjetDock *dock, const Rect *rect);
// The same from a picture of another size (a transition frame's cell),
// stretched over the rectangle; 0 takes the rectangle's size.
void DessineFondCaseDockDe(ObjetDock *dock, const Rect *rect, int32_t largeurImage, int32_t hauteurImage);
// Copies a picture over a dock rectangle of w x h pixels, stretched when
// its size differs, and gives the picture back (it is not used after).
void CopieImageEtireeDock(ObjetDock *dock, Offscreen *image, const Rect *rectDock, int32_t w, int32_t h);
Offscreen *DessineCarrouselDock(ObjetDock *dock, Offscreen *icone, CarrouselDock *rang, uint32_t index,
                                int32_t largeur, int32_t hauteur);
// One cell; full 0 is the fast form (no hover, no carrousel).
void DessineCaseDock(CaseDock *cellule, Boolean complet, const Rect *clip);
// The cell's rectangle in dock coordinates.
void GetRectCaseDock(const CaseDock *cellule, Rect *r);
