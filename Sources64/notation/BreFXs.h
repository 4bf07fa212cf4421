// Audio-effect marks of a staff: a table of `ObjetFX` records (count and
// 'TFx1' handle in the staff) placing an effect chain on a stretch of the
// staff's time. The table, the chains' equality, geometry and hit test,
// drawing, selection, the 'FXPR' clipboard flavour, the changes of bars and
// time, and the click tool with its drag callbacks. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct ObjetFX;
struct ParamFx;

enum : uint32_t {
    kTypeScrapFX = 0x46585052u, // 'FXPR'
    kMagicScrapFX = 0x53465853u // 'SFXS'
};

enum {
    kCoucheMarquesEffets = 6,   // the staff's drawn-layer byte of its effect marks
    kLongueurMinFX = 10080,     // a mark is at least a sixteenth long
    kHauteurMinFX = 8
};

// ---- The table -------------------------------------------------------------
int16_t GetNbFXPortee(PorteeHdl portee);
// Mark i, or null for an index outside the table. Valid until the table
// changes.
ObjetFX *GetFXPortee(PorteeHdl portee, int16_t i);
// Appends a new mark (cleared, the default chain and icon); its index, or
// -1 when memory is short.
int16_t AjouteFXPortee(PorteeHdl portee);
// Appends a copy of a mark with all its fields; its index, or -1.
int16_t AjouteCopieFXPortee(PorteeHdl portee, const ObjetFX *fx);
// The same on any (count, handle) pair of marks; *h is created when null.
int16_t AjouteFXListe(int16_t *nb, Handle *h);
// Removes mark i, the later ones moving down; the table's handle goes with
// its last mark. An index outside the table is reported ("BreFXs", 1).
void SupprimeFXPortee(PorteeHdl portee, int16_t i);
void SupprimeFXListe(int16_t i, int16_t *nb, Handle h);
void EffaceFXPortee(PorteeHdl portee);
// A copy of the staff's table handle ('dfx1'), null when it has none.
Handle CopieTableFX(PorteeHdl portee);
// Two chains are equal when their selectors are and, for every active
// variant, that variant's parameters; inactive variants do not count.
Boolean CompareParamFx(const ParamFx *a, const ParamFx *b);
// Whether any effect of the chain is on.
Boolean FXActif(const ParamFx *p);
void SetEtatSelectFX(PorteeHdl portee, int16_t i, uint8_t etat);

// Whether a mark on staff `indexPortee` lies in the range selection s (left
// and right ticks, top and bottom staves): from a quarter of its length;
// a range of one tick holds none.
Boolean FXDansPlage(const ObjetFX *fx, int16_t indexPortee, const LongRect *s);

// ---- Geometry, hit test, drawing -------------------------------------------
// The mark's layout rectangle: x of start and end with their offsets,
// top and bottom from the staff's vertical origin, scaled by the staff size.
void GetRectFX(PorteeHdl portee, int16_t i, LongRect *rect);
// The inverse: times from left and right, the remainders kept as offsets,
// at least a sixteenth long and 8 units high.
void SetRectFX(PorteeHdl portee, int16_t i, const LongRect *rect);
// The first mark whose rectangle holds the point, -1 when none (hidden
// staff, effect layer off, hidden marks unless shown). bords (optional)
// receives the near-edge mask.
int16_t TrouveFXAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords);
// Every mark meeting [debut, fin] in one segment of the staff's drawing.
void DessineFXPortee(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin);
// Selection frames of the selected marks of the visible staves.
void DessineSelectionFX(SDoc *doc);

// ---- Selection and the clipboard -------------------------------------------
void SelectionneFX(SDoc *doc, Boolean selectionne, Boolean restreint);
Boolean IsFXSelectionne(PartitionHdl partition);
void GetRectSelectionFX(PartitionHdl partition, LongRect *rect);
// Puts the chosen marks on the clipboard as 'FXPR' (nothing when none).
int32_t CopieFX(PartitionHdl partition);
// Pastes 'FXPR' at the insertion staff and time: only entries read whole,
// stopping at the first without a target staff.
int32_t CollerFX(PartitionHdl partition);
int32_t DebutLectureScrapFX(void);
Boolean LitScrapFX(int16_t *porteeRelative, ObjetFX *fx);
void FinLectureScrapFX(void);
int32_t CompteScrapFX(void);
int32_t EffaceFXSelectionnes(PartitionHdl partition);

// ---- Changes of bars and time ----------------------------------------------
void DecaleFXInsertion(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree);
// After [t0, t1) was removed: with garde the marks starting inside move to
// t0 whole; without, starts and ends inside go to t0 and marks left empty
// are removed.
void SupprimeTempsFX(PorteeHdl portee, int32_t t0, int32_t t1, Boolean garde);
void SupprimeTempsFXListe(int16_t *nb, Handle h, int32_t t0, int32_t t1, Boolean garde);
void SupprimeMesuresFX(PorteeHdl portee, int16_t premiere, int16_t nombre);
// The same bars removed from a (count, handle) list, a bar band's: starts
// and ends inside them go to their start, later ones move back; nothing is
// removed. Returns the first bar's start.
int32_t SupprimeMesuresFXListe(PartitionHdl partition, int16_t *nb, Handle h, int16_t premiere, int16_t nombre);
// Anchor every start to its element before the bar table changes, and
// place it back afterwards, lengths kept.
void AncreFX(PartitionHdl partition, int16_t parX);
void RepositionneFX(PartitionHdl partition, int16_t parX);

// ---- The click tool ----------------------------------------------------------
// Creates a mark where nothing is hit (removed again when its editor is
// cancelled), drags a hit mark or, on a context click, edits it. 1 when
// the click was handled.
int32_t ClicFX(SDoc *doc, int16_t indexPortee, LongPoint position);
// The drag's move: onto another staff first when cible differs, then the
// rectangle. The mark's index (negative when the move failed).
int16_t DeplaceFX(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect);
