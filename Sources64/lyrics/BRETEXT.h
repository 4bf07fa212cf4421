// The text items of a staff (TextePortee): free texts (line 0), the
// syllables of the lyrics (line 1) and the words of the second text line
// (line 2), one item per bar and verse on lines 1 and 2. The table lives in
// the staff ('T254', exactly nbTextes records); every item owns its text
// ('T253', a NUL-terminated TextData). Lookup, writing, deletion, the
// adjustments that follow bar changes and the verse numbers. Main thread
// only.
#pragma once

#include "BreStyles.h"
#include "TextesPortee.h"

#include <string>

struct Partition;
struct SDoc;
typedef Partition **PartitionHdl;
struct ExtendedStylRec;
typedef ExtendedStylRec **ExtendedStylHandle;

enum {
    kLigneTexteLibre = 0,
    kLigneTexteParoles = 1,
    kLigneTexte2 = 2,
    kTailleTexteElement = 512,
    kFaceFondTransparent = 0x80,
    kVueTextePortee = (int32_t)-2 // shown where the staff is shown in the current view
};
enum : uint32_t { kTypeScrapTextes = 0x53545854u /* 'STXT' */, kMagicScrapTextes = 0xCAFEDECAu };

// Lookup and reading. The buffers hold kTailleTexteElement bytes.
int16_t ChercheTexteLigneMesure(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet);
// While on (calls nest), the bar lookups above read an index of the line's
// items by start, made again when the staff's items change in number or
// list: for passes that look many bars up and change no item in place.
void IndexeRecherchesTextes(Boolean oui);
void GetTexteElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                           StyleTexte *style);
// The same without the bracketed tags ("[" to the next "]", and a lone "]").
void GetTexteElementPorteeSansBalises(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                                      StyleTexte *style);
// The plain text converted from UTF-8 to a character set; the caller's
// buffer holds `taille` bytes (the text is cut to fit and terminated).
void GetTexteElementPorteeEncode(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                                 int32_t taille, StyleTexte *style, int32_t charset);
// The item's TextData (valid until the item changes) or an empty string.
const char *GetTexteDataElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet,
                                      StyleTexte *style);
ExtendedStylHandle GetStyleHandleElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet);
int16_t CompteTextesLigne(PorteeHdl portee, int16_t ligne);

// Writing. SetTexteElementPortee sets, creates or (empty text) deletes the
// item of a line at a bar and verse; -1 when the staff has no such line or
// when there was nothing to delete.
int16_t SetTexteElementPortee(PorteeHdl portee, int16_t mesure, int16_t couplet, int16_t ligne, const char *texte,
                              const StyleTexte *style);
// A whole record with a copy of the text at an index (negative: a new
// item); the index, or -1 without memory.
int16_t EcritTextePortee(PorteeHdl portee, int16_t index, const TextePortee *item, const char *texte);
// A new item of a line over [debut, fin] with a top, in the standard
// interface font, size 10, transparent, black.
int16_t AjouteTexteLignePortee(PorteeHdl portee, uint32_t ligne, int32_t haut, int32_t debut, int32_t fin,
                               const char *texte);

// A free text measured in its font (63574: the music font) from a start
// time and a top; the index, or -1.
int16_t CreeTexteLibrePortee(PorteeHdl portee, const char *texte, int16_t police, float taille, int16_t face,
                             int32_t debut, int32_t haut, float angle);

// Moves item n to another staff (or keeps it there when `cible` is the
// source or null) and takes its time range and offsets from a layout
// rectangle; the item's new index, or -1 (nothing changed).
int16_t DeplaceTextePortee(PorteeHdl source, PorteeHdl cible, int16_t n, const LongRect *rect);

// Geometry, in layout units. The rectangle of item n: a free text from its
// anchor, an item of a text line from its bar and verse row. False when the
// item has none (its verse has no row in its bar: the item's state becomes
// 1 and the rectangle is empty).
Boolean CalculeRectTextePortee(SDoc *doc, PorteeHdl portee, int16_t n, LongRect *rect);
// A free item's time range and offsets from a layout rectangle; items of
// the text lines stay on their bars.
void CalculeRectAncreTextePortee(PorteeHdl portee, int16_t n, const LongRect *rect);
// The selection callback of the commands that align and nudge attached
// objects: 1 while n is an item of the staff, with its selected flag and
// state; items of the text lines, which stay on their bars, answer that
// they are not selected.
int32_t GetEtatSelectTexteLibre(PorteeHdl portee, int16_t n, uint8_t *selectionne, uint16_t *etat);

// Deleting and bulk changes.
void SupprimeTextePortee(PorteeHdl portee, int16_t n);
void SupprimeLigneTextePortee(PorteeHdl portee, int16_t ligne);
void SupprimeTextesVidesPortee(PorteeHdl portee);
void LibereTextesPortee(PorteeHdl portee);
// By start; equal starts by top, then by bottom; a stable sort.
void TrieTextesPortee(PorteeHdl portee);
// Items from the start of the bar on move later by `duree` (-1: the length
// of the `nombre` bars from there).
void DecaleTextesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree);
// Items in the bars go; later items move back by the bars' length.
void SupprimeTextesMesures(PorteeHdl portee, int16_t mesure, int16_t nombre);
void SupprimeTempsTextesPortee(PorteeHdl portee, int32_t nouveauDebut, int32_t ancienDebut, Boolean garde);
void EchelleVerticaleTextesPortee(PorteeHdl portee, float facteur);
void ActualiseCoupletsTextesPortee(PorteeHdl portee);
void ActualiseCoupletsTextesPartition(PartitionHdl partition);
// Every element of every staff gets its index + 1 as its id, the id that
// the anchors saved around a change of bars refer to.
void NumeroteElementsPartition(PartitionHdl partition);
// Around a change of bars (after NumeroteElementsPartition): the free
// items' anchors saved from their start times, then their starts put back
// from the anchors.
void PreserveTextesPartition(PartitionHdl partition, Boolean drapeau);
void RestaureTextesPartition(PartitionHdl partition, Boolean drapeau);

// The items a copy, cut or paste of the score's selection takes: with a
// bar selection, the items of its staves whose line the copy filter lets
// through (free texts, lyrics, second line) and whose time range meets the
// selected time; without one, the selected items. The clipboard flavour
// holds a count, 0xCAFEDECA and the writing version, then per item the
// number of shown staves from the copy's first staff, the item as the score
// file stores it with its times counted from the copy's start, its
// selected byte and its verse.
Boolean ExisteTexteSelection(PartitionHdl partition);
// Unions (start, staff, end, staff + 1) of every selected item into rect.
void EtendueTextesSelectionnes(PartitionHdl partition, LongRect *rect);
// Nothing goes on the clipboard when no item is taken. Always 1.
int32_t CopieTextesSelectionnes(PartitionHdl partition);
// Pastes at the insertion point; lyrics land on their verse's row of the
// target staff, or become free texts on a staff without lyrics. Always 1.
int32_t CollerTextes(PartitionHdl partition);
int32_t SupprimeTextesSelectionnes(PartitionHdl partition);
// Recolours the items the selection takes with a colour number (409: the
// karaoke strip's blue, past the standard table): under a bar selection
// every style run of a styled text too; the selected items otherwise keep
// the colours of their runs.
enum { kCouleurBleuKaraoke = 409 };
void CouleurTextesSelectionnes(PartitionHdl partition, int16_t indexCouleur);

// The text tool on free texts. The click: nothing hit makes a new item
// edited in the text window; a single click on an item selects and drags
// it, or opens its "$W" link; a double click (or items 1 and 2 of the
// context menu) edits it, items 3 to 6 turn it to 0, 90, 180 or -90
// degrees. Always 1.
int32_t ClicOutilTexte(SDoc *doc, int16_t indexPortee, Point point, LongPoint position);
// Item n in the text window; 0 when cancelled.
int16_t EditeTextePortee(SDoc *doc, PorteeHdl portee, int16_t n);
// The first free item whose turned rectangle holds the layout point (its
// focus frame shown, its edge mask when asked); -1 when none or the staff
// is hidden.
int16_t CherchTexteAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords);
// Turns the free item under the point with the mouse. Always 1.
int32_t TourneTexteAuPoint(SDoc *doc, int16_t indexPortee, LongPoint position);
void SetEtatSelectTexte(PorteeHdl portee, int16_t n, uint8_t etat);
// The selected flag of the free texts of every staff shown in the view
// whose free texts are drawn; with dansRect and a selection rectangle more
// than one unit wide, only those meeting it. Selecting clears the window's
// shown time selection first. Changed texts are drawn again.
void SelectTextesRect(SDoc *doc, uint8_t etat, Boolean dansRect);
// While an attached object is dragged (its layout rectangle, the staff it
// was taken from in the context): an arrow from the object's corner to the
// middle of the staff under it, 16 units left of the corner, ending in a
// dot, in the drag feedback's colour and clipped to the window's content.
// Nothing when no staff lies under the corner. The drag loop's after-move
// callback form.
void DessineLienAncrage(const LongRect *rect, const ContexteDragObjet *contexte);
// The window's area of the selected free texts of those staves is drawn
// again on the next update.
void InvalideTextesSelectionnes(SDoc *doc);
// The address after "$W" in a text (up to the first byte below 33 or
// above 127); false when there is none.
Boolean AdresseLienTexte(const char *texte, char *adresse, size_t taille);
// Opens that address when it is an http, https or mailto one; false when
// nothing was opened.
Boolean OuvreLienTexte(const char *texte);

// The current text state.
void AppliqueStyleTexte(const StyleTexte *style);
void AppliqueStyleTexteDefaut(void);

// Drawing. The items of a staff that meet [debut, fin], in one segment of
// its drawing (x0: the segment's layout x, as the other layers take it):
// with `paroles` the lyrics, otherwise every other item. Always 1.
int32_t DessineTextesPortee(PorteeHdl portee, const Rect *clip, int32_t x0, uint32_t debut, uint32_t fin,
                            int16_t paroles);
// The window rectangle that the free items of a staff drawn over
// [debut, fin] take together (x0 as above); false when none is drawn. A
// free text may stand anywhere, far outside its staff's band.
// On a page it takes in the chord line where it rises over high notes.
Boolean EtendueTextesPortee(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, Rect *etendue);
// On a page, the rows a staff's chord line takes over a system drawn over
// [debut, fin] (x0 as above), raised as it is drawn over high notes,
// window y; false off a page or without a chord name there.
Boolean ZoneLigneAccordsPage(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, int32_t *haut,
                             int32_t *bas);
// How far that chord line rises over its own place there (0 where it
// does not); a click on the line finds its rows where they are drawn.
int32_t HausseLigneAccordsPage(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin);
// On a page, how far a staff's lyrics line drops under its own place over
// a system drawn over [debut, fin], window pixels: its rows stand clear
// under the lowest ink of the system's notes (heads, ledger lines, stems
// down); 0 where the line has room, off a page or without lyrics line.
int32_t BaisseLigneParolesPage(PorteeHdl portee, uint32_t debut, uint32_t fin);
// The window rectangle that the rows of that dropped line take over the
// system (x0 as for DessineTextesPortee); false where the line keeps its
// place.
Boolean EtendueParolesPortee(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, Rect *etendue);
// One free item in its window rectangle, with its '$' fields and frame.
void DessineTexteLibre(PorteeHdl portee, const Rect *rect, const TextePortee *item);
// The item's window rectangle (x0 as for DessineTextesPortee); false when
// it has none.
Boolean RectTextePortee(PorteeHdl portee, int16_t n, int32_t x0, Rect *rect);
// Item n's place in the document's window. Outside page view its window
// rectangle. In page view, through the systems of the shown pages that
// show the staff over the item's bars (systeme: that system only, counted
// over the pages in order; -1 every one), each rectangle cut to the
// system: with `liste` clear the first goes to *rect, with it set each is
// appended to `rects` (a handle of Rect records). False when the item is
// on no system or, outside page view, not in the window's content.
Boolean RegionTextePortee(SDoc *doc, PorteeHdl portee, int16_t n, int16_t systeme, Boolean liste, Rect *rect,
                          Handle rects);
// Draws a TextData of `longueur` bytes from the rectangle's left, line by
// line, with its "$(" fields; the width drawn; the tallest line + 16 in
// *hauteur when asked. A "$T" calls `titre` when given.
typedef void (*ProcTitreChamps)(void *argument);
int32_t DessineTexteChamps(const StyleTexte *style, const char *bloc, int32_t longueur, const Rect *rect,
                           int16_t *hauteur, ProcTitreChamps titre, void *argument, float echelle);
// A date field: the format between '[' and ']' right after the marker, or
// the default one; the result in `sortie` (256 bytes). A pointer to the
// closing ']' (or the marker itself without a format).
const char *FormateChampDate(const char *marqueur, uint32_t date, char *sortie, int16_t langue);
const char *FormateChampDateCourante(const char *marqueur, char *sortie, int16_t langue);
// The '$' codes of a free text expanded for an item: the result, and
// whether the text asked for fields "$(" and which frame ('S', 'O', 'X',
// 0 none, filled when plein).
struct ExpansionChamps {
    Boolean champs;
    char cadre;
    Boolean plein;
};
std::string DeveloppeChampsTexte(PorteeHdl portee, const TextePortee *item, const char *texte, size_t longueur,
                                 ExpansionChamps *resultat);
