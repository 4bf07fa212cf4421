// Bar bands: lanes laid over a score's bars holding ranges of consecutive
// bars, each naming an entry of a score table (an accordion definition for
// the kind-0 band, a rhythm pattern for the kind-1 band), and a list of
// effect marks placed on the band's rows. One handle ('T154') holds the
// header followed by exactly the range count's ranges; the band owns its
// effect-mark list. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct BandeMesures;
typedef BandeMesures **BandeHdl;

enum {
    kBandeAccordeon = 0,
    kBandeRythmes = 1,
    kNbLignesBande = 128
};

// Fills a range's name (256 bytes) and its second text (256 bytes).
typedef void (*ProcLibelleBande)(PartitionHdl partition, BandeHdl bande, int16_t plage, char *nom,
                                 char *secondTexte);

#pragma pack(push, 1)
struct BandeMesures {
    uint32_t genre;             // kBandeAccordeon or kBandeRythmes
    Rect cadre;                 // where the band was last drawn, window units
    int16_t hauteur;            // pixels at 72 dpi
    int16_t hauteurLigne;       // pixels per row
    uint8_t secondTexte;        // non-zero: the view also shows each range's second text
    uint8_t lignesMuettes[kNbLignesBande]; // non-zero: the row's ranges do not play
    int16_t derniereMesure;     // largest last bar of the ranges
    uint16_t couleurFond;
    uint16_t couleurLignes;
    uint16_t couleurCadre;
    uint16_t couleurTexte;
    uint16_t couleurPlage;
    int16_t nbFX;
    Handle fx;                  // ObjetFX records, null when nbFX is 0
    int16_t selection;          // selected range, -1 none
    int16_t nbPlages;
    ProcLibelleBande libelle;
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(BandeMesures) == 180, "a band header is 180 bytes");
static_assert(offsetof(BandeMesures, lignesMuettes) == 17, "row r's mute byte is byte 17 + r of the band");

#pragma pack(push, 2)
struct PlageBande {
    Rect cellule;               // where the range was last drawn; empty off screen
    int16_t ligne;              // 0-based row
    int16_t premiereMesure;     // 0-based
    int16_t derniereMesure;     // inclusive
    int16_t reserve;            // kept and copied, never read
    int16_t valeur;             // index of the named entry, -1 none
    uint16_t couleurTexte;      // 0: the band's
    uint16_t couleurPlage;      // 0: the band's
};
#pragma pack(pop)
static_assert(sizeof(PlageBande) == 22, "a band range is 22 bytes");

// The ranges, just after the header. The pointer is good until the handle
// is resized.
inline PlageBande *GetPlagesBande(BandeHdl bande)
{
    return (PlageBande *)(void *)(*(Handle)bande + sizeof(BandeMesures));
}

// A band of that kind with the kind's default sizes and colours, no range
// and no effect mark; null when memory is short.
BandeHdl NouvelleBande(uint32_t genre);
// Keeps the header only: no range, no effect mark.
void ReinitialiseBande(BandeHdl bande);
// Frees the band and its effect marks and clears the variable.
void DisposeObjetRythme(BandeHdl *bande);
// A deep copy ('dpm1', effect marks 'dpm2'), or null when memory is short.
BandeHdl CopieBande(BandeHdl bande);
// Appends a range (a copy of range `modele` when it is 0 or more) with the
// row, bars and value given; its index, or -1 when the band cannot grow.
int16_t AjoutePlageBande(BandeHdl bande, int16_t modele, int16_t ligne, int16_t premiere, int16_t derniere,
                         int16_t valeur);
// Removes the ranges whose first bar is after their last bar and records
// the largest last bar of those kept (0 when none).
void NettoiePlagesBande(BandeHdl bande);
// Whether some range names the value.
Boolean BandeUtiliseValeur(BandeHdl bande, int16_t valeur);
// Whether some range on a row that is not muted names the value.
Boolean BandeJoueValeur(BandeHdl bande, int16_t valeur);
// Clears bars premiere..derniere: ranges inside go, ranges that stick out
// are cut at the span, and a range over the whole span is split around it.
// Returns the range count.
int16_t VideMesuresBande(BandeHdl bande, int16_t premiere, int16_t derniere);
// Height for the rows in use: (largest row + 1) x row height + 2, one row
// without ranges. True when it changed.
Boolean AjusteHauteurBande(BandeHdl bande);
// The band's height in pixels at 72 dpi (0 without a band).
int16_t GetHauteurBande(BandeHdl bande);

// Removes range i ("DeleteRange: bad index %d" and nothing changes when
// there is no such range); the selection follows the ranges kept.
void SupprimePlageBande(BandeHdl bande, int16_t i);
// Removes the ranges that name the value and lowers every greater value
// by one, as the table they index loses that entry.
void SupprimeValeurBande(BandeHdl bande, int16_t valeur);
// Bars premiere .. premiere + nombre - 1 leave the score: ranges inside
// them go, ranges across them shrink, later ones move down; the effect
// marks lose the same bars.
void SupprimeMesuresBande(SDoc *doc, BandeHdl bande, int16_t premiere, int16_t nombre);
// `nombre` bars are inserted before bar `mesure`: bars at or after it
// move up; effect marks at or after its start move by `duree` ticks (the
// inserted bars' length, from the score's bar table, when negative).
void DecaleBandeInsertionMesures(SDoc *doc, BandeHdl bande, int16_t mesure, int16_t nombre, int32_t duree);
// A copy holding the ranges that touch premiere..derniere, cut to it (the
// effect marks are copied whole); null when memory is short.
BandeHdl ExtraitBande(BandeHdl bande, int16_t premiere, int16_t derniere);
// Maps a source value into the target's table; negative skips the range.
typedef int16_t (*ProcValeurFusionBande)(void *contexte, int16_t valeur, BandeHdl source);
// Copies the source ranges that touch premiere..derniere and name a value
// into the target, cut to the span, each making room on its row.
void FusionneBande(BandeHdl source, BandeHdl cible, int16_t premiere, int16_t derniere,
                   ProcValeurFusionBande carte, void *contexte);
// Moves every range down to the lowest row on which nothing overlaps its
// bars.
void CompacteLignesBande(BandeHdl bande);
// Makes room on range i's row for its bars: ranges inside them go, ranges
// that stick in are cut and a range around them is split; the document's
// window (when given) is redrawn. True.
Boolean ResoutChevauchementsPlage(SDoc *doc, BandeHdl bande, int16_t i);

// ---------------------------------------------------------------------------
// The band's view: each range caches the cell rectangle it was last drawn
// in (window units), which the mouse editing hit-tests.

// The range whose cell holds the point (its rectangle in *rect), -1 none.
int16_t PlageAuPointRect(BandeHdl bande, Point point, Rect *rect);
int16_t PlageAuPoint(BandeHdl bande, Point point);
// The range on range i's row that starts just after it with the same
// value, -1 none.
int16_t PlageSuivanteMemeValeur(BandeHdl bande, int16_t i);
// Cursor zones of a point: 0 row-button column, 1 resize grip; over a
// range 2 option key, 3 listen mode, 4 eraser mode, 5 effect mode, 9 near
// the right edge of a range its same-valued neighbour continues, 6 and 7
// near its left and right edges, 8 near an inner bar edge, 10 shift key,
// 11 otherwise; outside ranges 13 with the command key, else 11.
enum { kModeEditionEcoute = 5, kModeEditionGomme = 2, kModeEditionEffet = 15 };
int16_t ZoneSourisBande(SDoc *doc, BandeHdl bande, Point point, uint16_t modificateurs, int16_t modeEdition);
// A click within 3 pixels of a range's right edge where the range after it
// has the same value merges the two: the range takes the other's last bar
// and the other goes. True when it did.
Boolean FusionnePlageAuPoint(SDoc *doc, BandeHdl bande, Point point);
// Range i moves (or, with `copie`, a copy of it is appended) by
// `decalage` bars onto row `ligne`, keeping its length, and clears its new
// place on that row; the range moved or copied, -1 when it cannot be.
int16_t DeplacePlageBande(SDoc *doc, BandeHdl bande, int16_t i, int16_t decalage, int16_t ligne, Boolean copie);
// Splits range i before bar `mesure`: a copy from it to the old last bar,
// the range ending at the bar before. The copy's index, -1 none.
int16_t CoupePlageBande(BandeHdl bande, int16_t i, int16_t mesure);

// ---------------------------------------------------------------------------
// Drawing and mouse editing of a band area: the band's rows under the bars
// of a document window, with the row buttons left of it. The caller gives
// the callbacks; an absent one answers as a cancelled choice would.

// Undo labels given to the undo callback.
enum {
    kUndoBandeEffet = 75,
    kUndoBandeEditePlage = 83,
    kUndoBandeSupprime = 84,
    kUndoBandeMesures = 85,
    kUndoBandeDeplace = 86,
    kUndoBandeCoupe = 87,
    kUndoBandeNouvelle = 88,
    kUndoBandeLignes = 89,
    kUndoBandeMuette = 91,
    kUndoBandeFusion = 168
};

struct RappelsBande {
    // Opens an undo unit before a change.
    void (*annule)(SDoc *doc, int16_t libelle);
    // Lets the user pick the selected range's value; false drops the range.
    Boolean (*choix)(PartitionHdl partition, BandeHdl bande);
    // The context click on a range (or on a fresh one-bar range); false
    // drops a fresh range.
    Boolean (*contexte)(PartitionHdl partition, Point point, int16_t plage);
    // Plays a range's value at a bar while the listen tool is held on it.
    void (*ecoute)(PartitionHdl partition, int16_t valeur, int16_t mesure);
    // Asks a bar number (text 169 or 170 of list 1000 offered `valeur`);
    // false when cancelled.
    Boolean (*demandeMesure)(int16_t texte, int16_t *valeur);
};

// Draws the band in `rect` (window units, stored as its frame) over the
// bars from the one at `debut` to the one at `fin`, caching each range's
// visible cells.
void DessineBande(SDoc *doc, BandeHdl bande, const Rect *rect, uint32_t debut, uint32_t fin);
// Draws range i's cells for bars premiere..derniere in `rect`.
void DessinePlageBande(SDoc *doc, BandeHdl bande, int16_t i, const Rect *rect, int16_t premiere, int16_t derniere);
// The row buttons (icon 501 muted, 502 playing) and the resize grip.
void DessineBoutonsLignesBande(SDoc *doc, BandeHdl bande);
// The bar and row under a point; true inside the band.
Boolean PointVersCelluleBande(SDoc *doc, BandeHdl bande, Point point, int16_t *mesure, int16_t *ligne);
// The cell of a bar on a row, in window units.
void RectCellulePlage(SDoc *doc, BandeHdl bande, int16_t mesure, int16_t ligne, Rect *rect);
// The window rectangle of effect mark k as the band draws it: its icon on
// its row at its start time, a row height plus 2 wide, from 2 pixels above
// the row's top to the row's bottom. False for no such mark.
Boolean RectFXBande(SDoc *doc, BandeHdl bande, int16_t k, Rect *rect);
// The effect mark under a point (the last drawn first), -1 none.
int16_t ChercheFXBande(SDoc *doc, BandeHdl bande, Point point, Rect *rect);
// The time and row under a point of the band; false outside it.
Boolean PointVersTempsBande(SDoc *doc, BandeHdl bande, Point point, int32_t *temps, int16_t *ligne);
// The effect tool: a new mark at the time and row under the point, one
// tick long, kept when its editor is confirmed. True when kept.
Boolean AjouteFXBande(SDoc *doc, BandeHdl bande, Point point, const RappelsBande *rappels);
// Removes the effect mark under the point, else the range under it. True
// when one went.
Boolean EffaceAuPointBande(SDoc *doc, BandeHdl bande, Point point, const RappelsBande *rappels);
// On a range: selects it and lets the choice callback edit it (dropping
// it when that answers false). Elsewhere in the band: a one-bar range on
// the cell under the point, kept when the choice callback accepts it.
// False when a new range was dropped or none could be made.
Boolean CreeOuEditePlage(SDoc *doc, BandeHdl bande, Point point, const RappelsBande *rappels);
// A click in the row-button column: mutes or unmutes the row; with
// `deplace` the row is dragged to the row under the release point.
void ClicColonneLignesBande(SDoc *doc, BandeHdl bande, Point point, Boolean deplace, const RappelsBande *rappels);
// Page view: the band's strip in the system that shows a bar (false when
// the bar is on no page shown), and range i walked one system at a time:
// each call gives the rectangle of the part of the range in the system of
// bar *suivante (the range's first bar when it holds kDebutSegments) and
// moves *suivante to the first bar after it; false when none is left.
enum { kDebutSegments = 32768 };
Boolean ChercheRectSystemeBande(SDoc *doc, BandeHdl bande, int16_t mesure, Rect *rect);
Boolean ChercheSegmentPlage(SDoc *doc, BandeHdl bande, int16_t i, int32_t *suivante, Rect *rect);
// Where range i shows: its cells as last drawn in the normal view, its
// first part in page view. False when it does not show.
Boolean ChercheRectPlage(SDoc *doc, BandeHdl bande, int16_t i, Rect *rect);
// Drags the band's height (its frame's top stays) while the button is
// down; the window is laid out again at each step.
void RedimensionneBande(SDoc *doc, BandeHdl bande, Point point);
// The height a drag to `pixels` below the band's top gives, at 72 dpi:
// at least one row, at most 128 rows.
int16_t HauteurBandeGlissee(int32_t pixels, int16_t resolution, int16_t hauteurLigne);
// Moves row `de` to row `vers`: its ranges and mute byte go there, the
// rows between shift one towards the old place.
void DeplaceLigneBande(BandeHdl bande, int16_t de, int16_t vers);
// The default mouse tracking: an effect mark is dragged (a double click
// edits it); on ranges merge, split, edge and body drags, double click
// edits. `clics` 0 single, 1 double.
void SuiviSourisBande(SDoc *doc, BandeHdl bande, Point point, int16_t clics, uint16_t modificateurs,
                      const RappelsBande *rappels);
// Mouse-down in the band, by the edit mode.
void ClicBande(SDoc *doc, BandeHdl bande, Point point, int16_t clics, uint16_t modificateurs, int16_t modeEdition,
               Boolean boutonDroit, const RappelsBande *rappels);

