// The mixers' channel settings: where a staff's volume, pan and fader and
// the document's master volume live, how they are read with their
// defaults and written (spreading to the staves attached to a master),
// the instrument family that groups staves, and the knob value rule the
// mixers share.
#pragma once

#include "BreMixMaitre.h"
#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstdint>

struct SDoc;
struct ObjetGraphique;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kMixageVolume = 0,
    kMixagePan = 1,
    kMixageFader = 2
};

// Readers, 0..127.
int16_t GetVolumeMixage(PorteeHdl portee);
int16_t GetPanoramiqueMixage(PorteeHdl portee);
int16_t GetFaderMixage(PorteeHdl portee);
int16_t LitValeurMixage(PorteeHdl portee, int16_t genre);

// True when the staff keeps its values in its own record (an audio track,
// or a staff sung while singing is on) instead of its instrument.
Boolean EstPorteeMixageAutonome(PorteeHdl portee);
// True when the staff is a mixer staff whose instrument another mixer
// staff shares, so that the mixers move both at once; the colour the
// mixers mark each of them with, one per shared instrument.
Boolean GetCouleurInstrumentPartage(PorteeHdl portee, RGBColor *couleur);
// The name a mixer strip shows: the staff's, after its number in the
// score when another mixer staff has the same name or it has none.
void GetNomTrancheMixage(PorteeHdl portee, char *nom, size_t taille);
// True when staff `t` follows staff `maitre` in the mixers.
Boolean EstPorteeAttacheeMixage(PorteeHdl t, PorteeHdl maitre);

// Writes a value of the kind for the staff and the staves attached to it,
// then redraws the knobs that show it. The value is stored as given; the
// caller clamps it and marks the document modified.
void SetValeurMixagePortee(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur, Boolean redessine);
// The document's output volume, 0..127: the volume of its digital-output
// settings, which the document block of the native file keeps. A new
// document starts at the post-processing default. The writer clamps and
// stores only; SetVolumeMaitreMixage also applies it.
int16_t GetVolumeSortieDocument(SDoc *doc);
void SetVolumeSortieDocument(SDoc *doc, int16_t volume);
// The master strip: the document's output volume, applied at once to the
// output when the document plays.
void SetVolumeMaitreMixage(SDoc *doc, int16_t genre, int16_t valeur);


// The knob redraw hooks: the full mixer's knob of the kind for the staff
// (none: the master strip), drawn with the value given.
void MetAJourVolumeMixage(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur);

// True while the full mixer is open and a document plays: its meters
// then move, and the event loop sleeps briefly.
Boolean EstMixageCompletAnime(void);

// Instrument family 0..9 of a mixer staff, and the family of a sound
// number.
int16_t FamilleSon(PorteeHdl portee);
int16_t FamilleNumeroSon(int32_t numeroSon);

// The knob rule. `dernierQuart` carries the quarter of the last accepted
// sample of a drag (-1 at its start); the dead zone is 90 degrees in the
// full mixer and 45 in the compact one.
int16_t ValeurBoutonMixage(const Rect *bouton, Point souris, int16_t zoneMorte, int16_t *dernierQuart);

// The full mixer ("MixageComplete", 6022): one vertical strip per mixer
// staff of the front document and a master strip, each with its level
// meters and its knobs, in one to three rows with a scroll bar.
enum {
    kItemMixageCompletTitre = 1,
    kItemMixageCompletTaille = 2,
    kItemMixageCompletZone = 3,
    kItemMixageCompletAscenseur = 4,
    kItemMixageCompletLegende = 5,
    // The items that switch the view: the scene on, the strips back.
    kItemVueScene = 1000,
    kItemVueTranches = 1001,
    kLargeurTranche = 44,
    kMaxSegmentsTranche = 63
};

// One meter of a strip: its bottom segment, the segments lit, the held
// peak (-1 none) with the tick it expires at, and what each segment shows
// (0 nothing drawn yet, 1 unlit, 2 lit).
struct EtatVuMetre {
    Rect bas;
    int16_t allumes;
    int32_t expiration;
    int16_t crete;
    uint8_t dessine[kMaxSegmentsTranche];
};

struct AgencementMixageComplet {
    int16_t largeur, hauteur;   // the window
    int16_t rangees;            // rows of strips, 1..3
    int16_t maxDefilement;      // the scroll bar's maximum
    int16_t segments;           // meter segments, 1..63
};

void EnregistrePaletteMixageComplete(void);
// Menu 143: 1 the compact mixer, 2 the full mixer.
void CommandeMixage(int16_t n);

// The layout for a window of `largeur` x `hauteur` with a legend panel
// `largeurLegende` wide, a title `h1` tall and `nbTranches` strips.
void CalculeAgencementMixageComplet(int16_t largeur, int16_t hauteur, int16_t largeurLegende, int16_t h1,
                                    int16_t nbTranches, Boolean surround, AgencementMixageComplet *a);
// The segment colours from the bottom up.
void CouleursVuMetreMixage(int16_t n, RGBColor *couleurs);
// One meter update with a level (0..255; -1 resets) on n segments at the
// tick count `maintenant`; true when segments are to be drawn again.
Boolean AvanceVuMetre(EtatVuMetre *etat, int16_t niveau, int16_t n, uint32_t maintenant);
// Whether staff T moves with a drag of S's knob: every mixer staff with
// Shift; with Option the staves of the score's selection when S lies in
// it, else S alone.
Boolean EstPorteeSuiviDrag(PartitionHdl partition, PorteeHdl S, PorteeHdl T, Boolean shift, Boolean option);
// Strip i (0 master) and the knob of a kind in a strip of the open window.
Rect GetRectTranche(DialogPtr dialogue, int16_t i);
Rect GetRectBoutonTranche(int16_t genre, const Rect *tranche);
// The strip under a local point: its index with its staff (0 and none for
// the master strip), -1 for none.
int16_t TrancheSousPoint(DialogPtr dialogue, Point point, PorteeHdl *portee);
// Writes a value of the kind for the staff (none: the master strip) of
// the window's document and redraws what shows it.
void SetValeurMixage(DialogPtr dialogue, int16_t genre, PorteeHdl portee, int16_t valeur, Boolean redessine);
// The mouse wheel over the window: 0 when it turned a knob.
OSStatus MoletteMixageComplet(int32_t delta, Point global, DialogPtr dialogue);
// A document goes away: the full mixer stops showing it.
void OublieDocumentMixageComplet(SDoc *doc);
// Feeds the four meters of strip i (0 master) of the open window with
// levels 0..255, as its refresh does while the document plays.
void DessineVuMetresTrancheMixage(int16_t tranche, const int16_t niveaux[4]);
SDoc *GetDocumentMixageComplet(void);
int16_t GetNbTranchesMixageComplet(void);
const EtatVuMetre *GetEtatVuMetreTranche(int16_t tranche, int16_t meter);
int16_t GetSegmentsMixageComplet(void);

// The plays switch of a staff from the full mixer window: the staff, the
// staves attached to it and its linked group; the document is marked
// modified. `SetJoueePortees` does it for every mixer staff, or for the
// selected ones only.
void SetJoueePorteeMixage(DialogPtr dialogue, PorteeHdl portee, Boolean on);
void SetJoueePortees(DialogPtr dialogue, Boolean on, Boolean selectionSeule);
// Redraws the plays and instrument icons of every strip (after a plays
// switch changed elsewhere).
void RafraichitIconesMixageComplet(void);
// The scene view's fixed bubble size and live mode.
void SetModesVueSceneMixage(Boolean aireFixe, Boolean live);
// Lays the open full mixer out again in its saved rectangle.
void RecalculeMixageComplet(void);
// The open full mixer rebuilds its strips at its next draw or refresh
// when it shows the document.
void InvalideMixageComplet(SDoc *doc);
// A click on a strip outside its knobs and icons: without Shift the
// selection goes to S alone (or is cleared when S was selected); with
// Shift S is added or removed.
void BasculeSelectionMixage(PartitionHdl partition, PorteeHdl S, Boolean shift);
// The name of an instrument family 0..9 (UTF-8); its length.
int16_t GetNomFamilleSon(int16_t famille, char *nom, int16_t taille);
// Bit f set when some mixer staff of the score has family f.
uint16_t FamillesPresentesMixage(PartitionHdl partition);
// The family menu's choice c: 1 every mixer staff, c >= 2 the mixer
// staves of family c - 2; without Shift the selection is cleared first.
void ChoisitFamilleMixage(PartitionHdl partition, int16_t choix, Boolean shift);
// The family menu (323) under the master strip (in the scene view at the
// stage's bottom left), popped up at the mouse.
void MenuFamillesMixage(DialogPtr dialogue);
// The family menu button's face in `bouton`, clipped to the mixer area.
void DessineBoutonFamillesRect(const Rect *bouton, const Rect *zone);

// The strips' background image, kept in "fondmixer.img" of the settings
// folder: the picture record's kind (1 byte), the length N (4 bytes, host
// order) and N bytes of data. Reading takes the file only when N fits in
// it and is read whole; else the record is left as it was and the strips
// keep their default background.
Boolean LitFondMixage(ObjetGraphique *fond);
Boolean EcritFondMixage(const ObjetGraphique *fond);
// Menu 143 item 4: a picture file (the open dialog when `chemin` is null)
// becomes the open full mixer's background and is written to the file;
// true once written.
Boolean PrendFondMixage(const char *chemin);
// Item 5: the file is deleted and the background is the default again.
void RetireFondMixage(void);
const ObjetGraphique *GetFondMixageComplet(void);
// The palette's extra lines in the layout file: the three mode keywords.
void SauveModesMixageComplet(void);
