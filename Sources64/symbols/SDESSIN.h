// Small services over offscreens: the scratch measuring port (all text and
// glyph measuring happens there), offscreens at a depth, copies, quarter
// turns and tiling, picture pairs (an image and its mask), grey silhouettes
// and diagonal shadows, and the repacking of old pictures' direct pixel
// data. 32-bit pixels hold blue, green, red in their first three bytes.
// Also the drawing kit: text laid out, drawn and measured in rectangles,
// erasing, tints and dimming, pattern and picture textures with their two
// caches, window backgrounds, braces, brackets and dashed, dotted and wavy
// lines. Interface thread only: the caches and the measuring state are
// globals without locks.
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
// into 32-bit rows (with build) or skips it. Null without build, when memory
// is short (the cursor still ends after the data and the pixel map keeps
// its fields), or when the data runs past the end (the cursor's error flag
// is then set).
Handle RecompressePixDataPict(PixMap *pixmap, Boolean construit);

// ---- Text in rectangles ----------------------------------------------
// Justification: 0 left, 1 centred, -1 right. Styled texts are loaded with
// a default style for text that carries none; a font of 63574 is the music
// font. Every routine makes and disposes its own styled-text record.
#include "BreStyles.h"

struct SDoc;
struct ObjetGraphique;

// Plain text in the port's font, line by line, extra added to each line's
// height. A centred line drops its leading blanks.
void DessineTexteRect(const char *texte, int32_t longueur, const Rect *rect, int16_t justification, int16_t extra);
// Styled text rotated by angle degrees about the rectangle, its background
// erased when asked, wrapped unless sansRetour.
void DessineTexteStyleRotation(const char *texte, int32_t longueur, const Rect *rect, int16_t angle,
                               const StyleTexte *style, int16_t justification, int16_t efface, int16_t sansRetour);
// The same at resolution 72, the current resolution restored after.
void DessineTexteStyle72(const char *texte, int32_t longueur, const Rect *rect, int16_t angle,
                         const StyleTexte *style, int16_t justification, int16_t efface, int16_t sansRetour);
// A C string in the port's current text style at resolution 72.
void DessineTexteStyleCourant(const char *texte, const Rect *rect, int16_t justification, Boolean efface,
                              Boolean sansRetour, Boolean metal);
// A C string centred both ways, clipped to the rectangle.
void DessineTexteCentre(const char *texte, const Rect *rect);
// The document background (pattern id, white when it is missing, the
// background colour for 0), then the plain text.
void DessineTexteRectSurMotif(int16_t idMotif, const char *texte, int32_t longueur, const Rect *rect,
                              int16_t justification);
// Width and height of the text laid out without wrapping, measured in the
// scratch port; either output may be null.
void MesureTexteStyleDansPort(const char *texte, int32_t longueur, const StyleTexte *style, uint16_t *largeur,
                              uint16_t *hauteur, Boolean unicode);
// Lays the text out in the rectangle with wrapping: bottom = top + height,
// right = widest pen position + 1.
void RectTexteStyle(const char *texte, int32_t longueur, const StyleTexte *style, Rect *rect, Boolean unicode);
int16_t HauteurTexteStyle72(const char *texte, int32_t longueur, int16_t largeur, const StyleTexte *style,
                            Boolean unicode);
int32_t GetAscentTexteStyle(const char *texte, int32_t longueur, int16_t largeur, const StyleTexte *style,
                            Boolean sansRetour);
int32_t GetAscentTexteStyle72(const char *texte, int32_t longueur, int16_t largeur, const StyleTexte *style,
                              Boolean sansRetour);
// The rectangle turned by the angle, as a region the caller disposes.
RgnHandle GetRgnTexteTourne(const char *texte, int32_t longueur, const Rect *rect, const StyleTexte *style,
                            int16_t angle);
Boolean PtDansTexteTourne(Point pt, const char *texte, int32_t longueur, const Rect *rect, const StyleTexte *style,
                          int16_t angle);
void SetPoliceTailleStyle(int16_t police, int16_t face, float taille);
void SetStyleTexte(const StyleTexte *style);
void SetStyleTexteTaille(const StyleTexte *style, float taille);
void InitPoliceStandard(void);
void SetEffetTexteCouleur(Boolean actif);
// Content area of a titled box, and the strip at its right where the icon
// goes (optional).
void GetRectsBoiteTitree(Rect *rect, Rect *bandeIcone);
void DessineBoiteTitree(const Rect *rect, const char *texte, Boolean surligne);

// ---- Erasing, tinting, patterns and backgrounds ----------------------
// Each keeps the port's colours as it found them.
void EffaceRectBlanc(const Rect *rect);
void EffaceRectCouleur(const Rect *rect, uint16_t r, uint16_t g, uint16_t b);
void EffaceRectFondTheme(const Rect *rect);
void EffaceRectFondThemeBis(const Rect *rect);
void SetFondThemeStd(void);
void EffaceEtDessineElement(const char *texte, int32_t longueur, const Rect *rect, int16_t justification);
void DessineTexteBlanc(const char *texte, int32_t longueur, const Rect *rect, int16_t justification);
void GriseRect(const Rect *rect);
// The same in the standard background colour over white.
void GriseRectFondStd(const Rect *rect);
void EclaircitRect(const Rect *rect, const RGBColor *couleurOperation);
void TeinteRect(const Rect *rect, const RGBColor *couleur);
void TeinteRectSelection(const Rect *rect);
void TeinteRectSelectionBis(const Rect *rect);
void TeinteRectNumero(const Rect *rect, uint32_t numero);
void SurligneRect(const Rect *rect);
// Maps every 8-bit pixel of the current offscreen inside the rectangle and
// the clip to the index of its colour scaled by c (negated for black).
void TeinteOffscreenRect(const Rect *rect, const RGBColor *couleur);

// Paints pixel pattern id with its tile starting at (h, v) modulo 64;
// white when the pattern does not exist.
void PeintRectMotif(int16_t h, int16_t v, const Rect *rect, int16_t id);
// Picture id as a texture from (h, v), rendered once 4 x 4 times into one
// of sixteen cached offscreens; white when it does not exist. Returns the
// entry's offscreen (the cache keeps it).
GrafPtr DessinePictureCache(int16_t id, int16_t h, int16_t v, const Rect *rect);
void PaveOffscreenRect(const Rect *rect, int16_t h, int16_t v, GrafPtr offscreen);
void DessineFondDocument(SDoc *doc, int16_t h, int16_t v, const Rect *rect);
// The background of any image record: none (disabled or kind 0) gives the
// pattern, picture or colour; the rendered image goes to *cache.
GrafPtr DessineFondImage(Boolean actif, ObjetGraphique *image, GrafPtr *cache, int16_t idMotif,
                         const RGBColor *couleurFond, int16_t h, int16_t v, const Rect *rect);
void DessineTexteSurFond(SDoc *doc, const char *texte, int32_t longueur, const Rect *rect, int16_t justification);
GrafPtr ConvertitImageOffscreen(int32_t genre, Handle donnees, int32_t ignore, int16_t angle);
// The whole offscreen scaled into the rectangle; a crossed frame without.
void DessineOffscreenRect(GrafPtr offscreen, const Rect *rect);
// A version 2 picture in a colour (the port's foreground for null), turned
// by the angle when it is not a QuickDraw picture.
void DessinePict2Couleur(Handle pict, const Rect *rect, const RGBColor *couleur, float angle);
// The same in the colour of a classic colour constant; 0 keeps the
// picture's own colours.
void DessinePict2IndexCouleur(Handle pict, const Rect *rect, int32_t constante, float angle);
// The document's background image: its record (made on first use) and the
// slot of its rendered offscreen, on the pane given; the views read the
// master pane's.
ObjetGraphique *GetImageFondDocument(SDoc *doc);
GrafPtr *GetOffscreenFondDocument(SDoc *doc);
// Whether the document's background image holds data.
Boolean IsImageFondChargee(SDoc *doc);
void ChoisitImageFondDocument(SDoc *doc);
void LibereImageFondDocument(SDoc *doc);
// What a pane itself holds of its background (the record and the rendered
// image, not the data its native record owns), freed with the pane.
void LibereRenduFondDocument(SDoc *doc);
// The window background menu: -1 the plain colour, 0 to 6 the patterns of
// Background 1 to 7; kept in Preferences, every view of the document
// redrawn.
void ChoisitFondFenetre(SDoc *doc, int16_t fond);
void DessineCadreCreux(const Rect *rect, Boolean efface);
void DessineFlechePopup(const Rect *rect);
void DessineLigneInsertion(const Rect *rect, int16_t y);

struct CouleurEnregistree {
    uint8_t utilise;
    RGBColor rgb;
};
void CvtIndexEnCouleur(int32_t numero, CouleurEnregistree *couleur);
Boolean EstCouleurSombre(const RGBColor *couleur);
// The theme's small bevel button, or a grey plate in dark mode.
void DessineBoutonBiseauTheme(const Rect *rect);
void DessineFondBoutonBiseau(const Rect *rect);
// On the background of the palette's dialog.
struct DescripteurPalette;
// Sets the port's background to that of the palette's dialog window
// (theme background 7 without a dialog).
void SetFondDialoguePalette(DescripteurPalette *palette);
void EffaceRectFondPalette(DescripteurPalette *palette, const Rect *rect);
void DessineTexteRectPalette(DescripteurPalette *palette, const char *texte, int32_t longueur, const Rect *rect,
                             int16_t justification);
// Column by column from one colour to the other, left to right.
void DessineDegradeHorizontal(const Rect *rect, const RGBColor *depuis, const RGBColor *vers);
// Colour swatches: a theme button filled with the colour (number >= 1, or
// a record in use), grey when inactive; labelled "no colour" otherwise.
// On a dialog item, active when the item is enabled and its window is in
// front of an application in front.
#include "Dialogs.h"
void DessineBoutonCouleur(const Rect *rect, int32_t numero, Boolean actif);
void DessineBoutonCouleurRGB(const Rect *rect, const CouleurEnregistree *couleur, Boolean actif);
void DessineCadreElement(DialogPtr dialogue, int16_t item, int32_t numero);
void DessineCadreElementRGB(DialogPtr dialogue, int16_t item, const CouleurEnregistree *couleur);

int16_t DixiemesMmVersPoints(int16_t dixiemes);
int16_t PointsVersDixiemesMm(int16_t points);
// 1 on from 4 points, 0 off, any other value the system's first setting.
void SetAntialiasingTexte(int16_t mode);
void CopieOffscreenDansPort(GrafPtr offscreen, const Rect *source, const Rect *destination, Boolean opacite);

// ---- Braces, brackets and line styles --------------------------------
// Lengths are at 72 units per inch, scaled to the current resolution.
void DessineAccolade(const Rect *rect, int16_t epaisseur, int16_t decalage);
void DessineAccoladeInverse(const Rect *rect, int16_t epaisseur, int16_t decalage);
void DessineCrochetCourbe(const Rect *rect, Boolean crochetHaut, Boolean crochetBas, int16_t taille,
                          int16_t portee);
void DessineCrochetCourbeDroite(const Rect *rect, Boolean crochetHaut, Boolean crochetBas, int16_t taille,
                                int16_t portee);
void DessineCrochetDroit(const Rect *rect);
// A negative thickness takes the pen's larger side.
void DessineLigneTiretee(float x0, float y0, float x1, float y1, float periode, float fraction, float epaisseur);
void DessineLignePointillee(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t diametre);
void DessineLigneOndulee(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t periode);

// ---- Rotation, focus frame and interactive rotation -------------------
// Angles are whole degrees, counter-clockwise on the screen. Rotation is in
// force only in Unicode mode; otherwise every rotated form is the plain one.
#include "BreLongRect.h"
#include "Regions.h"
struct FRect;
struct FPoint;

void TourneVecteur(int16_t angle, FPoint *resultat, float dx, float dy);
void TournePointAutourRect(int16_t angle, const FRect *rect, FPoint *point);
void TourneLongPoint(int16_t angle, const LongRect *rect, LongPoint *point);
void GetPenAvantRotation(FPoint *resultat, const FRect *rect, int16_t angle);
void FMoveTourne(int16_t angle, float dx, float dy);
void FLineTourne(int16_t angle, float dx, float dy);
void FMoveToTourne(const FRect *rect, int16_t angle, float x, float y);
void FLineToTourne(const FRect *rect, int16_t angle, float x, float y);
void FrameRectTourne(const Rect *rect, int16_t angle);
void FrameRectAngle(const Rect *rect, int16_t angle);
void PeintRectAngle(const Rect *rect, int16_t angle);
// A region the caller disposes.
RgnHandle GetRgnRectTourne(const Rect *rect, int16_t angle);
void GetRectTourne(const Rect *rect, int16_t angle, Rect *resultat);
void GetLongRectTourne(const LongRect *rect, int16_t angle, LongRect *resultat);
Boolean PtDansFormeRect(Point pt, const Rect *rect, int16_t angle);
Boolean PtDansLongRectAngle(LongPoint pt, const LongRect *rect, int16_t angle);

// The focus frame: one dotted xor frame around the object under edit in a
// score window, drawn again to erase it. Process-wide; interface thread.
typedef void (*ProcCadreFocus)(const Rect *rect, void *donnees);
void SetCadreFocus(SDoc *doc, const Rect *rect, int16_t angle);
void SetCadreFocusObjet(SDoc *doc, const LongRect *rect, ProcCadreFocus proc, const void *donnees, Size taille,
                        int16_t angle);
// liste: a handle of Rect entries.
void SetCadreFocusListe(SDoc *doc, Handle liste, ProcCadreFocus proc, const void *donnees, Size taille);
// The region is taken over.
void SetCadreFocusRgn(SDoc *doc, RgnHandle rgn);
void EffaceCadreFocus(void);
void OublieCadreFocus(void);
void BasculeCadreFocus(void);
void EffaceCadreFocusNonGarde(void);
void SetGardeCadreFocus(uint8_t garde);
// The pane that shows the frame, null when none.
SDoc *GetPossesseurCadreFocus(void);
// Moves the text-style palette off the frame's bounds on the screen.
void EviteCadreFocusPalette(uint8_t octet);
// The frame's bounds in its pane's port; false without a frame.
Boolean GetBornesCadreFocus(Rect *bornes);
void DessineCadreSelectionDiscontinue(SDoc *doc, const Rect *rect, int16_t angle);

// The angle the mouse at souris gives about centre: atan2 of the offsets
// in degrees plus the offset taken at the start, brought below 360 and,
// for a range below 360, held within half the range either side of 0.
float AngleRotationSouris(Point centre, Point souris, float decalage, int16_t plage);
// Lets the user turn the rectangle with the mouse while the button is
// down; the routine (optional) hears every new angle.
typedef void (*ProcRotation)(void *donnees, float angle);
void TraqueRotation(SDoc *doc, const Rect *rect, int16_t *angle, ProcRotation proc, void *donnees, int16_t plage);
// The mouse as the rotation reads it: its point, then whether the button
// is still down after it moved. Tests script it; null restores the mouse.
typedef Boolean (*ProcSourisRotation)(Point *point, Boolean attendMouvement);
void SetSourisRotation(ProcSourisRotation proc);
void DessineGuidesObjetPage(SDoc *doc, const Rect *rect, int16_t angle);
void EncadreRectPartition(SDoc *doc, const LongRect *rect, int32_t couleur);

// ---- Screen geometry, image files and dialog compaction ---------------
#include <cstdio>
// The usable part of a global rectangle: docked panels and docked palette
// bars taken off.
void AjusteRectZoneEcran(Rect *rect);
// The largest area a window may take (null: the main screen's), global
// coordinates: the screen it lies on most, docked panels and palette bars
// taken off. The toolbox places windows within it; registered with it
// when the program loads.
void ApplicationDependantGetRectMaxWindow(WindowPtr window, Rect *rect);
// The size of an image file: PNG from its header, SVG from its view box,
// anything else decoded. False when it cannot be read.
Boolean GetTailleFichierImage(const char *path, Rect *rect);
// The SVG view box of a NUL-terminated text as left, top, right, bottom.
Boolean LitViewBoxSVG(const char *texte, Rect *rect);
// The file decoded and encoded as PNG (null when it cannot be), its bounds
// in rect.
Handle ConvertitFichierImageEnPng(const char *path, Rect *rect, Boolean alpha, const char *commentaire,
                                  const char *titre, const char *auteur, const char *description);
// True only when every byte was written.
Boolean EcritOffscreenPng(GrafPtr offscreen, FILE *fichier, const char *commentaire, const char *titre,
                          const char *auteur, const char *description);
// The current port's offscreen as a PNG file, written whole under a
// temporary name then renamed; false when it could not be.
Boolean SauveOffscreenCourantPng(const char *path);
// Closes the bands that hidden items leave in a dialog and shrinks it.
void RedimensionneDialogue(DialogPtr dialogue, int16_t idItems, Boolean horizontal, int16_t margeH,
                           Boolean vertical, int16_t margeV);
// The scan behind it over one axis: marques[i] is 1 for a row or column
// that a visible item uses, 2 for one only hidden items use. Each gap to
// close gives its upper boundary and the amount (items at or past the
// boundary move back by it), in scan order; the total is returned.
struct FermetureBande {
    int32_t limite;
    int32_t decalage;
};
int32_t FermeBandesVides(const uint8_t *marques, int32_t n, int16_t marge, FermetureBande *fermetures,
                         int32_t maximum, int32_t *nbFermetures);
Boolean IntervallesSeChevauchent(int32_t a, int32_t b, int32_t c, int32_t d);
