// The pictures MusicXML files carry inside them: Base64 text, unpacking by
// packing name ("unpacked", "rle1", "zip") and the size of the raw bitmap
// their attributes describe. The parts pass uses the same unpacking for a
// staff's packed singing-voice parameters. Main thread, like the import.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;

enum {
    // Largest picture accepted: sides and raw bytes.
    kCoteMaxImageMusicXML = 16384,
    kTailleMaxImageMusicXML = 256 * 1024 * 1024,
    // A direction picture's length when it is read, before the bars are laid out.
    kTicksParPixelImageMusicXML = 212
};

// A new pointer block (tag 'ppct') of n bytes decoded from the Base64 text
// (characters outside the alphabet skipped); bytes the text does not give
// stay zero. Null for n of 0, beyond kTailleMaxImageMusicXML, or beyond
// what the text can hold (3 bytes per 4 characters), or without memory.
Ptr DecodeBase64MusicXML(const char *texte, uint32_t n);
// Unpacks `longueur` packed bytes into `destination` (`taille` bytes) by
// the packing name (any case); false for no bytes, an unknown name or a
// "zip" block that does not decode.
Boolean DepaqueteImageMusicXML(const void *paquet, int32_t longueur, void *destination, int32_t taille,
                               const char *packing);
// The raw size in bytes of a picture of w x h pixels in that colorbits;
// -1 when a side is not positive, beyond kCoteMaxImageMusicXML, or the
// bytes beyond kTailleMaxImageMusicXML.
int64_t TailleBruteImageMusicXML(int64_t largeur, int64_t hauteur, const char *colorbits);

// ---------------------------------------------------------------------------
// Pictures, lines and frames placed on the pages, and pictures on staves

struct DocumentModele;
struct XMLDocument;
struct RGBColor;
struct Portee;
typedef Portee **PorteeHdl;

// The raw bitmap (rows one after the other, by colorbits: "bitmap" 1 bit
// with 1 black, "8bitgray" 0 white, else red, green, blue) encoded as PNG
// bytes in a new handle; null for a bad size or without memory.
Handle ImageBruteEnPNGMusicXML(const uint8_t *brut, int64_t taille, int32_t largeur, int32_t hauteur,
                               const char *colorbits);
// The picture kind of a MIME type (1 PICT ... 8 SVG), 0 when unknown.
int32_t GetGenreImageMusicXML(const char *type);
// Black without a color attribute; "#rrggbb" as given (each byte x 256);
// any other value leaves the colour unchanged.
void LitCouleurMusicXML(XMLNode *element, RGBColor *couleur);
// Tenths to millimetres, in place.
void ConvertitDixiemesMusicXML(float *x, float *y);
// The compressed container pictures named by "source" are read from: the
// .mxl file being imported, or none (null) for a plain or .xmz file.
void SetConteneurImagesMusicXML(const char *chemin);
// Page objects from the image elements under score-partwise and every
// picture element (kind 1, PNG data).
void LitImagesMusicXML(DocumentModele *doc, XMLDocument *arbre);
// Page objects from every graphic-line (kinds 9, 10, 11) and graphic-frame
// (3 stroked, 4 filled).
void LitGraphiquesMusicXML(DocumentModele *doc, XMLDocument *arbre);
// The credit's first credit-image as a page object, from the container.
void LitImageCreditMusicXML(DocumentModele *doc, XMLNode *credit);
// A direction's image as a graphic object of the staff, from the container.
void AjouteImageMusicXML(DocumentModele *doc, XMLNode *image, PorteeHdl portee, int32_t temps, int32_t index,
                         int32_t divisions, int32_t placement);
