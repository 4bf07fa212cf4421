// The dialog kit's item layer: values of check boxes, radio buttons and
// other controls, texts and numbers of text items and control titles,
// enabling, showing, moving, sizing, redrawing and invalidating items.
// Items count from 1 as in the dialog's item list; the layer keeps no state
// of its own. An item of the wrong kind is reported through ErreurFichier
// with "BreItems" and a code (1 set value, 2 read value, 3 enable control,
// 4 no text) and the call goes on with its default. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

// Codes of the wrong-kind reports.
enum {
    kErreurItemValeurEcrite = 1,
    kErreurItemValeurLue = 2,
    kErreurItemActivation = 3,
    kErreurItemSansTexte = 4
};

// Bits of an item's type as the kit tests them.
enum {
    kBitItemControle = 4,
    kBitItemValeur = 2,
    kBitItemTexteStatique = 8,
    kBitItemTexteEdite = 16,
    kBitItemInactif = 128,
    kMasqueGenreItem = 0x7F
};

// An item is visible while its left coordinate is below this; hidden items
// carry 16384 on it.
enum { kLimiteItemVisible = 16000 };

// Text buffers of the kit hold 256 bytes, the terminating zero included.
enum { kTailleTexteItem = 256 };

// The lists of the variadic calls end at the first negative item number,
// by convention kFinListeItems. Their last fixed argument is an int: the
// argument before the list must not be one that promotion widens.
enum { kFinListeItems = -1 };

// Control values -----------------------------------------------------------

// Sets the control to the low 8 bits of valeur; 1, or 0 (code 1) when the
// item is no control.
int16_t SetValeurItem(DialogPtr dialogue, int16_t item, int32_t valeur);
void SetValeurListeItems(DialogPtr dialogue, int valeur, ...);
// The control's value; -1 (code 2) when the item is no control.
int32_t GetValeurItem(DialogPtr dialogue, int16_t item);
// Items premier..dernier (both included): 1 for choisi, 0 for the others.
void SetGroupeRadio(DialogPtr dialogue, int16_t premier, int16_t dernier, int16_t choisi);
// Flips bit 0 of the control's value.
void InverseCaseItem(DialogPtr dialogue, int16_t item);
Boolean EstItemControle(DialogPtr dialogue, int16_t item);

// Enabling and showing -------------------------------------------------------

// mode 0 disables: an edit text becomes a static text, any other item gets
// the disabled bit. A mode other than 0 clears the disabled bit; mode 1
// also makes a static text an edit text again.
void ActiveItem(DialogPtr dialogue, int16_t item, int16_t mode);
void ActiveListeItems(DialogPtr dialogue, int mode, ...);
// Items premier..fin - 1.
void ActiveItemsGroupe(DialogPtr dialogue, int16_t mode, int16_t premier, int16_t fin);
// Highlights the item's control as enabled (actif != 0) or disabled; code 3
// when the item is no control.
void ActiveControleItem(DialogPtr dialogue, int16_t item, int16_t actif);
Boolean EstItemActif(DialogPtr dialogue, int16_t item);
void MontreItem(DialogPtr dialogue, int16_t item, int16_t montre);
void MontreListeItemsVar(DialogPtr dialogue, int montre, ...);
// Hides the listed items that the dialog has (a shorter item list leaves
// the others out).
void CacheItemsPresents(DialogPtr dialogue, const int16_t *items, size_t n);
template <size_t N> inline void CacheItemsPresents(DialogPtr dialogue, const int16_t (&items)[N])
{
    CacheItemsPresents(dialogue, items, N);
}
// Items premier..fin - 1.
void MontreListeItems(DialogPtr dialogue, int16_t montre, int16_t premier, int16_t fin);
// True without a dialog (its rectangle is then empty).
Boolean EstItemVisible(DialogPtr dialogue, int16_t item);

// Texts, in the interface encoding unless said otherwise ------------------

// At most 255 bytes of texte into a text item or as a control's title; 1.
int16_t SetTexteItem(DialogPtr dialogue, int16_t item, const char *texte);
// The text shortened with "..." to the item's width in the dialog's small
// font; 1.
int16_t SetTexteItemAbrege(DialogPtr dialogue, int16_t item, const char *texte);
// A UTF-8 text of any length: whole in a static text or a control title,
// its first 255 bytes (interface encoding) in an edit text; 1.
int16_t SetTexteLongItem(DialogPtr dialogue, int16_t item, const char *texte);
// Moves the texts of items premier + 1..fin one item up and puts texte
// into item fin; with premier >= fin texte goes to item premier.
void DecaleTextesItems(DialogPtr dialogue, int16_t premier, int16_t fin, const char *texte);
// The text (or title) into a buffer of kTailleTexteItem bytes; 1, or 0 with
// an empty text (code 4) when the item holds neither.
int16_t GetTexteItem(DialogPtr dialogue, int16_t item, char *texte);
int16_t GetTexteItemCodage(DialogPtr dialogue, int16_t item, char *texte, int16_t codage);
int16_t GetTexteItemUTF(DialogPtr dialogue, int16_t item, char *texte);
// The same into a buffer of taille bytes (1 to kTailleTexteItem).
int16_t GetTexteItemTaille(DialogPtr dialogue, int16_t item, char *texte, int16_t taille);
void SelectTexteItem(DialogPtr dialogue, int16_t item);

// Numbers --------------------------------------------------------------------

// The number the text starts with, 0 when it starts with none; a number
// beyond the type's range gives its nearest bound.
int16_t GetNombreItem(DialogPtr dialogue, int16_t item);
int32_t GetNombreItemTitre(DialogPtr dialogue, int16_t item);
// The number within min..max: stored and 1. Otherwise the bound it passed
// is stored, *itemFautif (when given) receives the item, and 0.
int16_t GetNombreItemBorne(DialogPtr dialogue, int16_t item, int16_t *valeur, int16_t *itemFautif, int16_t min,
                           int16_t max);
int16_t GetLongItemBorne(DialogPtr dialogue, int16_t item, int32_t *valeur, int16_t *itemFautif, int32_t min,
                         int32_t max);
// The first 30 bytes read as a decimal number, "," or "." as separator.
float GetFloatItem(DialogPtr dialogue, int16_t item);
// A length shown in centimetres or inches (IsCm), in tenths of a millimetre.
int16_t GetLongueurItem(DialogPtr dialogue, int16_t item);
// The text read as a note name: a MIDI pitch 0..127, -1 when it names no
// note.
int16_t GetDegreItem(DialogPtr dialogue, int16_t item);
int16_t SetNombreItem(DialogPtr dialogue, int16_t item, int16_t valeur);
int16_t SetLongItem(DialogPtr dialogue, int16_t item, int32_t valeur);
// "%g" with "," as decimal separator unless the interface is English.
int16_t SetFloatItem(DialogPtr dialogue, int16_t item, float valeur);
void SetLongueurItem(DialogPtr dialogue, int16_t item, int16_t dixiemes);
void SetNomNoteItem(DialogPtr dialogue, int16_t item, int16_t hauteur);

// Geometry and redrawing -------------------------------------------------------

// The item's rectangle; empty without a dialog.
void GetRectItem(DialogPtr dialogue, int16_t item, Rect *rect);
void SetRectItem(DialogPtr dialogue, int16_t item, const Rect *rect);
// Top-left corner to (h, v); a negative coordinate is kept.
void DeplaceItem(DialogPtr dialogue, int16_t item, int16_t h, int16_t v);
// A negative width or height is kept.
void TailleItem(DialogPtr dialogue, int16_t item, int16_t largeur, int16_t hauteur);
// Moves a visible item by (dh, dv); a hidden item stays.
void DecaleItem(DialogPtr dialogue, int16_t item, int16_t dh, int16_t dv);
// Items premier..fin - 1.
void DecaleListeItems(DialogPtr dialogue, int16_t dh, int16_t dv, int16_t premier, int16_t fin);
void DecaleListeItemsVar(DialogPtr dialogue, int16_t dh, int dv, ...);
// Draws the item now and validates its rectangle.
void RedessineItem(DialogPtr dialogue, int16_t item);
// The item is drawn at the next update.
void InvalideItem(DialogPtr dialogue, int16_t item);
void InvalideRectDialogue(DialogPtr dialogue, const Rect *rect);

// Window highlighting (the low 8 bits of drapeau).
void SurligneFenetre(WindowPtr fenetre, int16_t drapeau);
Boolean EstFenetreSurlignee(WindowPtr fenetre);

// User-item procedures ---------------------------------------------------------

struct ContexteDialogue;

// Installs the drawing procedure of a user item (the one it had is
// disposed of) without drawing or moving its control; any other item is
// reported by Collapse and keeps its drawing.
void DefAfficheItem(DialogPtr dialogue, int16_t item, ControlUserItemProcPtr procedure);
// The same, and the item is drawn again when the mouse enters or leaves it.
void DefAfficheItemSurvol(DialogPtr dialogue, int16_t item, ControlUserItemProcPtr procedure);
// Disposes of the procedures of the user items of item list idDitl.
void DisposeProcsItems(DialogPtr dialogue, int16_t idDitl);
void DisposeProcsItemsDialogue(ContexteDialogue *contexte);

// Ready-made procedures (dialog, item) and the engraved frame of a rectangle.
void DessineCadreGrave(const Rect *rect);
void DessineItemCadreGrave(DialogPtr dialogue, int16_t item);
void GriseItem(DialogPtr dialogue, int16_t item);
void DessineItemCadreGris(DialogPtr dialogue, int16_t item);
void DessineItemLigne(DialogPtr dialogue, int16_t item);
void DessineItemCadreRelief(DialogPtr dialogue, int16_t item);
void EffaceItemFondMetal(DialogPtr dialogue, int16_t item);
void DessineItemFond(DialogPtr dialogue, int16_t item);
void DessineBoiteAgrandir(DialogPtr dialogue, int16_t item);
void DessineItemVersion(DialogPtr dialogue, int16_t item);
void DessineItemVide(DialogPtr dialogue, int16_t item);
// The duration chosen in the durations pop-up, as a note or as a rest.
void DessineItemDureeNote(DialogPtr dialogue, int16_t item);
void DessineItemDureeSilence(DialogPtr dialogue, int16_t item);

// The music-font glyphs of a duration: base glyph, dots, triplet mark.
// False for a duration outside the table (glyph 0 is then drawn).
struct GlyphesDuree {
    uint8_t glyphe;   // 0 when an interface image stands for it
    int16_t image;    // rests of a half note and longer, 0 none
    int16_t points;   // 0, 1 or 2 dots
    Boolean triolet;
    int16_t taille;   // font size
    int16_t decalageH, decalageV; // pen move before the dots
};
Boolean GetGlyphesDuree(int32_t duree, Boolean silence, GlyphesDuree *glyphes);
// What those procedures draw, into the current port: the rectangle erased,
// the duration's glyphs when actif and duree is not 0, the engraved frame.
void DessineDureeDansRect(const Rect *rect, int32_t duree, Boolean actif, Boolean silence);

// Layout ------------------------------------------------------------------------

// Width of the item's text in the standard font, size 9, plain.
int16_t GetLargeurTexteItem(DialogPtr dialogue, int16_t item);
// Right edge to left + text width; when toujours is 0 only when it does not fit.
void AjusteLargeurItem(DialogPtr dialogue, int16_t item, Boolean toujours);
// Puts the nearest static text left of the item, on its line, 6 pixels
// before it, and redraws the dialog.
void PlaceEtiquetteItem(DialogPtr dialogue, int16_t idDitl, int16_t item);
// A new 'T219' handle of Rect: entry 0 the dialog's rectangle, then one per
// item of the item list in display coordinates; the caller disposes of it.
Handle SauveRectsItems(DialogPtr dialogue, int16_t idDitl);
// The same with the item entries moved so that the leftmost begins at gauche.
Handle SauveRectsItemsAlignes(DialogPtr dialogue, int16_t idDitl, int16_t gauche);
void DecaleItemsDialogue(ContexteDialogue *contexte, int16_t dh, int16_t dv);
int16_t GetBasItemsDialogue(ContexteDialogue *contexte);
Handle SauveRectsItemsDialogue(ContexteDialogue *contexte);
Handle SauveRectsItemsAlignesDialogue(ContexteDialogue *contexte, int16_t gauche);
void PlaceEtiquetteItemDialogue(ContexteDialogue *contexte, int16_t item);
// Calling points of the dialog loops; they do nothing.
void InitItemsDialogue(ContexteDialogue *contexte);
void AvantSelectionDialogue(DialogPtr dialogue, int16_t drapeau);
