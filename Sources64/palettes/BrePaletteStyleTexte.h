// The text-style palette "TextStyle" (6030): the floating companion of the
// text editors. It shows the style under the caret, routes the editors'
// clicks to its font, face and size lists, colour swatch, size step and
// text attribute buttons, and keeps the 32 styles used last, offered as a
// pop-up and kept across runs in "FontStylesv102.cfg". Its users count
// themselves in and out. Main thread only.
#pragma once

#include "BrePalettes.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "Lists.h"
#include "TeloTypes.h"

struct WindowRecord;

enum {
    kItemStyleRecents = 2,
    kItemStylePolices = 3,
    kItemStyleFaces = 4,
    kItemStyleCouleur = 5,
    kItemStyleTailles = 6,
    kItemStylePlus = 7,
    kItemStyleMoins = 8,
    kItemStyleAttributPlus = 12,
    kItemStyleAttributMoins = 13,
    kListeFacesStyle = 1016,     // 'STR#': plain, then the seven face words
    kChaineAttributStyle = 752,  // application string before each factor
    kNbStylesRecents = 32,
    kLargeurMinStyle = 248
};

// The choice mask: what the user set since the last style was shown. With
// kMasqueStylePas the size is a step of +1 or -1.
enum {
    kMasqueStylePolice = 1,
    kMasqueStyleFace = 2,
    kMasqueStyleTaille = 4,
    kMasqueStyleCouleur = 8,
    kMasqueStylePas = 16,
    kMasqueStyleAttribut = 64
};

#pragma pack(push, 2)
struct StyleRecent {
    uint16_t police; // 0 ends the used part of the table
    uint8_t face;
    uint8_t remplissage;
    int16_t taille;
    uint16_t rouge, vert, bleu; // 16 bytes in all
    int16_t attribut;
    uint16_t masque;
};
#pragma pack(pop)
static_assert(sizeof(StyleRecent) == 16, "a recent style is 18 bytes");

void EnregistrePaletteTextStyle(void);

// The palette's users are counted; true when this call opened it. It stays
// directly behind the window (in front when none).
Boolean OuvrePaletteStyleTexte(WindowRecord *fenetre, Boolean boutonsAttributs);
void FermePaletteStyleTexte(void);
// How many editors hold the palette open.
int16_t GetNbUtilisateursPaletteStyle(void);
// Shows a style; the mask names the attributes that hold over the text.
void MetAJourPaletteStyleTexte(const ExtendedTextStyle *style, int16_t masque);
// True when the event was a click the palette took: the editor then reads
// the style and applies what the mask names.
Boolean TraiteEvenementPaletteStyle(EventRecord *evenement);
// Whether the window is the open style palette's.
Boolean EstFenetrePaletteStyleTexte(WindowPtr fenetre);
// The chosen style (the text attribute in lineSpacing) and its mask; the
// further outputs may be null.
void GetStyleTexteCourant(ExtendedTextStyle *style, int16_t *masque, RGBColor *couleur2, uint16_t *choix,
                          uint16_t *attribut, float *ratio);
// Moves the palette out of a global rectangle (the editor's window or the
// text being edited), then shows and draws it.
void EvitePaletteStyleTexte(const Rect *rect, uint8_t dessousDabord);
// The top-left corner the palette's outer rectangle (pw x ph) takes to
// avoid r on the usable screen area e.
Point PositionEvitementStyle(int16_t pw, int16_t ph, const Rect *r, const Rect *e, Boolean dessousDabord);

// An editor's own fonts: the fonts named in a string list, in its order.
void ChargeListePolicesStyle(int16_t liste);
void LibereListePolicesStyle(void);
// Plain, bold, italic and underline only.
void LimiteAttributsStyle(void);
// The colour-table index nearest the current colour.
int16_t GetIndexCouleurStyleTexte(void);

// The recent styles, most recent first (kNbStylesRecents entries), and
// their file; the file's writes are checked, false when one failed.
const StyleRecent *GetStylesRecents(void);
Boolean EcritStylesRecents(void);
void LitStylesRecents(void);
// The text of a recent style as its button and menu show it.
void TexteStyleRecent(const StyleRecent *s, char *texte, size_t taille);
// The list of item 3, 4 or 6 while the palette is open, else null.
ListHandle GetListeStyleTexte(int16_t item);
Boolean EstPaletteStyleCompacte(void);
void SetPaletteStyleCompacte(Boolean compacte);
// Lays the palette out in a rectangle (global); the dialog takes its size.
void DisposePaletteStyleTexte(const Rect *rect);

// The palette's callbacks.
void InitPaletteStyleTexte(DialogPtr dialogue);
void DisposeDialoguePaletteStyle(DialogPtr dialogue);
void ClicPaletteStyleTexte(DialogPtr dialogue, int16_t item);
