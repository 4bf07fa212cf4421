// Interface images: the pictograms of buttons, palettes, menus and dialogs,
// drawn by number. The image files of the icon sets (folders of
// "<n>[x<scale>].png|bmp|pct" files) are decoded once into a table of
// packed images; the installed set's PNG files only at their first use
// (until then the entry has the bounds of the file's header and an image
// that only this file's routines read); a number without a file falls
// back to the colour icon of that number, converted once and then kept in
// the table. One table is installed at a time and owns its packed images.
// Interface thread only.
#pragma once

#include "Menus.h"
#include "QuickDraw.h"

#pragma pack(push, 1)
struct ImageInterface {
    uint16_t numero;
    uint16_t echelle; // pixels per point of the file
    Rect bornes;      // in points
    uint32_t genre;   // kGenreImage...
    Handle image;     // packed with its opacity plane
};
#pragma pack(pop)
static_assert(sizeof(ImageInterface) == 24, "an image table entry is 24 bytes");

enum {
    kGenreImageIcone = 0,
    kGenreImagePicture = 1,
    kGenreImageBMP = 2,
    kGenreImagePNG = 3
};

// Images with a fixed role: button backgrounds off and on, and the same
// under the mouse.
enum { kImageFondOff = 129, kImageFondOn = 130, kImageFondOffSurvol = 131, kImageFondOnSurvol = 132 };

// The installed set folders ending with "/", as a handle of C strings.
Handle GetListeJeuxIcones(Boolean fonds);
void DisposeListeJeuxIcones(Handle liste);
Handle ChargeImagesDossier(const char *dossier, Handle table, Boolean icones, Boolean fonds);
// The installed sets' table: the common images, the set's, the backgrounds';
// its PNG images decoded at their first use (DecodeImageTable).
Handle ConstruitTableImagesInterface(const char *pathIcones, const char *pathFonds);
// Decodes the table's entry i if it was not yet: true when it now holds its
// packed image; false when memory is short, or when none of its files
// decode, the entry then taken out of the table.
Boolean DecodeImageTable(Handle table, int32_t i);
void ChargeImagesInterface(void);
// The previously installed table, which the caller now owns.
Handle InstalleTableImagesInterface(Handle table);
void LibereTableImagesInterface(void);
// Frees a table that is not installed, with its images.
void LibereTableImages(Handle table);
Handle GetTableImagesInterface(void);
int16_t GetNbImagesInterface(void);
int16_t GetIdImageInterface(int16_t i);
// The index of the number's entry (the one of this scale when there is one),
// its image decoded; -1 when it has none.
int16_t GetIndexImageInterface(int16_t numero, int16_t echelle);
Boolean ExisteFondsImagesInterface(void);
// Whether the button backgrounds come from the images, and the hover
// backgrounds present (0 for none).
Boolean FondsImagesDisponibles(void);
int16_t GetImageFondSurvol(Boolean on);
// A picture file: "FPCT" files whole, else the picture after the 512-byte
// header; null when it is neither.
Handle LitFichierPicture(const char *path);

// Stretched into the rectangle, or at natural size from its top-left;
// opacity and saturation in percent. A missing image paints the rectangle.
void DessineImage(const Rect *rect, int16_t numero, Boolean etire, int16_t opacite, int16_t saturation);
void DessineImageId(const Rect *rect, int16_t numero, Boolean etire);
void DessineIcone32(int16_t numero, int16_t x, int16_t y);
void DessineImage32Etire(int16_t numero, int16_t x, int16_t y);
void DessineIcone32Estompee(int16_t numero, int16_t x, int16_t y, Boolean estompee);
void SetIconeItemMenu(MenuHandle menu, int16_t item, int16_t numero);

// The default set folders, and the defaults of the preferences that name
// them (set with the other preference defaults, before the preferences
// file is read; the common set is loaded whatever they say).
void GetPathJeuIconesDefaut(char *path, size_t taille);
void GetPathJeuIconesFondDefaut(char *path, size_t taille);
void InitPreferencesJeuxIcones(void);

// ---- Icon buttons, indexed icons, shadows and palette panels ----------
// Button backgrounds come from images 129 to 132 when the set provides
// them and the preference allows, else from the theme.
void DessineFondDialogue(const Rect *rect, Boolean on);
// The theme's button background: under the mouse colour icon 132 (on) or
// 131 (off), else a small bevel button, active when on.
void DessineFondBoutonTheme(const Rect *rect, Boolean on);
// Background, face image (number > 0) and, when disabled, a 70 % veil of
// grey 240.
void DessineFondFenetre(const Rect *rect, int16_t numero, Boolean on, Boolean actif);
// The same blended through a grey mask of the complement of niveau (0:
// opaque, drawn directly); disabled faces are dimmed with the grey pattern.
void DessineBoutonIconeTransparent(const Rect *rect, int16_t numero, Boolean on, Boolean actif, uint16_t niveau);
void DessineIconeCouleurFond(int16_t numero, int16_t x, int16_t y);
// The staff control column: its background, plain (the windows'
// background colour of the preferences) for state 0, else the grey of level
// etat (1 to 255); and a
// button, that background under interface image icone, inset by marge
// pixels, stretched into the rest when etire is set, else centred at its
// own size.
void DessineFondBoutons(const Rect *rect, int16_t etat);
void DessineIconeBouton(const Rect *rect, int16_t icone, int16_t marge, int16_t etire, int16_t etat);
void DessineBoutonBiseauTransparent(const Rect *rect, uint16_t niveau);

// Indexed icons: largeur x hauteur palette indexes row by row, with a
// palette of 256 entries red, green, blue, used flag.
struct EntreePaletteIcone {
    uint8_t r, g, b, utilise;
};
int16_t CvtIconeCouleurEnIndexe(int16_t numero, int16_t largeur, int16_t hauteur, EntreePaletteIcone *palette,
                                uint8_t *pixels);
// White pixels are transparent; opacity in percent.
void DessineBitmapIndexe(int16_t largeur, int16_t hauteur, const EntreePaletteIcone *palette, const uint8_t *pixels,
                         const Rect *destination, int16_t opacite);
void DessineIconeIndexee(int16_t largeur, int16_t hauteur, const EntreePaletteIcone *palette, const uint8_t *pixels,
                         const Rect *destination);
void DessineIconeIndexeeSelectionnee(int16_t largeur, int16_t hauteur, const EntreePaletteIcone *palette,
                                     const uint8_t *pixels, const Rect *destination);

// Soft shadows: mask values 0 to 255 scaled by the opacity (percent),
// blurred by flou / 40 + 1.
void DessineOmbreMasque(const uint8_t *masque, int16_t largeur, int16_t hauteur, int16_t x, int16_t y, int16_t flou,
                        int16_t opacite);
void DessineOmbreRect(const Rect *rect, int16_t dx, int16_t dy, int16_t flou, int16_t opacite);
#include "Icons.h"
void DessineOmbreIcone(CIconHandle icone, int16_t x, int16_t y, int16_t flou, int16_t opacite, int16_t dx,
                       int16_t dy);
// A round dot of the colour on a transparent square; null without memory.
GrafPtr CreePastilleCouleur(int16_t taille, const RGBColor *couleur);

// Palette panels.
#include "Dialogs.h"
struct DescripteurPalette;
Boolean GetRectCoinItemPalette(DescripteurPalette *palette, int16_t item, Rect *rect);
void DessineCoinItemPalette(DialogPtr dialogue, int16_t item, Boolean surligne);
void DessineCadreItemPalette(DialogPtr dialogue, int16_t item);
// The frame only while palettes float beside the dock (the dock switch on,
// dock mode off); the caption, when given, in white at the item's foot;
// the item dimmed while the palettes are hidden.
void DessineCadreItemPaletteFlottante(DialogPtr dialogue, int16_t item);
void DessineCadreTitreItemPalette(DialogPtr dialogue, int16_t item, const char *titre);
// List definition (draw and highlight messages): cells of the first column
// show their text past its first character, with mark 90 when that
// character is "B".
#include "Lists.h"
void DessineCelluleListeMarquee(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                                int16_t longueur, ListHandle liste);
