// Small services over offscreens: the scratch measuring port (all text and
// glyph measuring happens there), offscreens at a depth, copies, quarter
// turns and tiling, picture pairs (an image and its mask), grey silhouettes
// and diagonal shadows, and the repacking of old pictures' direct pixel
// data. 32-bit pixels hold blue, green, red in their first three bytes.
// Interface thread only.
#pragma once

#include "QuickDraw.h"

GrafPtr CreePortMesure(void);
// Makes the scratch port current; the caller restores the port returned.
GrafPtr GetPortMesure(void);
void LiberePortMesure(void);

GrafPtr CreeOffscreenProfondeur(int16_t largeur, int16_t hauteur, int16_t profondeur);
GrafPtr DupliqueOffscreen(GrafPtr source);
// Mode 1 a quarter turn counter-clockwise, 2 a half turn, 3 clockwise.
GrafPtr TourneOffscreen90(GrafPtr source, int16_t mode);
void GetRectOffscreen(GrafPtr offscreen, Rect *rect);
void LibereOffscreen(GrafPtr *offscreen);
void PaveOffscreenResolution(GrafPtr offscreen, const Rect *rect);

struct PairePictures {
    Rect cadre;     // frame of the image, at the origin
    GrafPtr image;
    GrafPtr masque;
};
Boolean ChargePairePictures(int16_t id1, int16_t id2, PairePictures *paire, Boolean masqueProfond, int16_t force);
void DessinePairePicturesMasque(const PairePictures *paire, int16_t h, int16_t v);
void DessinePairePicturesMasqueProfond(const PairePictures *paire, const Rect *destination);
Boolean LiberePairePictures(PairePictures *paire);

GrafPtr CreeSilhouetteOffscreen(GrafPtr source, int16_t force);
GrafPtr CreeOmbreOffscreen(GrafPtr source, int16_t longueur, int16_t force);
void OmbreOffscreen(GrafPtr offscreen, int16_t longueur, int16_t force);

// The cursor of the old-picture converter: the data, its end, and the
// bytes consumed so far. Every read stays inside [debut, debut + taille).
struct CurseurPicture {
    const uint8_t *debut;
    int32_t taille;
    int32_t consommes;
    Boolean erreur; // set at the first read past the end
};
void SetCurseurPicture(CurseurPicture *curseur);
CurseurPicture *GetCurseurPicture(void);
// Repacks the direct pixel data at the cursor described by the pixel map
// into 32-bit rows (with build) or skips it. Null without build, or when
// the data runs past the end (the cursor's error flag is then set).
Handle RecompressePixDataPict(PixMap *pixmap, Boolean construit);
