// The floating palette framework: one descriptor per palette, registered
// once at start-up and never freed; the palette windows built from their
// dialog resources, the gestures on them, the layout file and the help
// palette with its tips. The framework never knows a palette's contents: it
// reaches each palette module through the callback slots of its
// descriptor. Main thread only; nothing here is locked.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

// Palette ids: also the ids of their 'DLOG' and 'DITL' resources, except the
// eight user palettes, which share those of kPaletteModeleUtilisateur.
enum {
    kPaletteEdite = 6000,
    kPaletteJoue = 6001,
    kPaletteDuree = 6002,
    kPaletteAlteration = 6003,
    kPaletteSilence = 6004,
    kPaletteBarLine = 6005,
    kPaletteDivers = 6006,
    kPaletteAide = 6007,
    kPaletteMixage = 6008,
    kPaletteMenu = 6009,
    kPaletteVuMetre = 6010,
    kPaletteClavier = 6011,
    kPaletteAspect = 6012,
    kPaletteDoigte = 6013,
    kPaletteMark2 = 6014,
    kPaletteMark3 = 6015,
    kPaletteModeleUtilisateur = 6016,
    kPaletteDynamiques = 6017,
    kPaletteClef = 6018,
    kPaletteGregorien = 6019,
    kPaletteOttava = 6020,
    kPaletteMixageComplete = 6022,
    kPaletteEnregistre = 6023,
    kPaletteMasterV2 = 6024,
    kPaletteCantolin = 6025,
    kPaletteCibleSaut = 6026,
    kPaletteModePage = 6027,
    kPaletteTimeSlider = 6028,
    kPaletteTextStyle = 6030,
    kPaletteDock = 6031,
    kPaletteTablature = 6032,
    kPaletteMicrotonal = 6034,
    kPremierePaletteUtilisateur = 7016,
    kDernierePaletteUtilisateur = 7023,
    kNbPalettesUtilisateur = 8
};

// Item 1 of every palette is its drag bar; the palette's own items start at
// 2. A click in the grow box reaches ItemHit as item kItemCaseTaille.
enum { kItemBarrePalette = 1, kPremierItemPalette = 2, kItemCaseTaille = -8 };

// Item states as ItemState and GetEtatItemPalette give them: 0 off, n > 0
// on with picture variant n - 1.
enum { kEtatItemInactif = -1, kEtatItemCache = -2 };

// Zoom bounds in percent.
enum { kZoomPaletteMin = 25, kZoomPaletteMax = 400, kZoomPaletteNormal = 100 };

// Callback slots. Every slot may be null; Draw and ItemHit must accept a null
// dialog (closed palette reached through the dock, the user palettes or a
// redraw of all palettes).
typedef void (*ProcDialoguePalette)(DialogPtr dialogue);           // Init, Refresh, Dispose, Draw
typedef void (*ProcItemPalette)(DialogPtr dialogue, int16_t item); // ItemHit, Hover
typedef void (*ProcSauvePalette)(void);                            // SaveExtra
typedef Boolean (*ProcClePalette)(const char *cle);                // LoadKey; the result is ignored
// Layout(dialog, orientation, zooming): see kSlotLayout.
typedef int16_t (*ProcMiseEnPagePalette)(DialogPtr dialogue, int16_t orientation, int16_t zoom);
typedef int16_t (*ProcSuiviSurvolPalette)(DialogPtr dialogue, int16_t itemPrecedent, Point point);
typedef Boolean (*ProcChoixPalette)(void);            // HasChoice
typedef int16_t (*ProcEtatItemPalette)(int16_t item); // ItemState

// Slot numbers of `slots`.
enum {
    kSlotInit = 0,
    kSlotRefresh = 1,
    kSlotDispose = 2,
    kSlotDraw = 3,
    kSlotItemHit = 4,
    kSlotHover = 5,
    kSlotSaveExtra = 6,
    kSlotLoadKey = 7,
    // Layout: before the framework lays the items out. For a zoom it gets
    // (turned, 1) and only a result of exactly 1 lets the framework go on;
    // for a turn it gets (1 when the old window was not taller than wide, 0)
    // and any non-zero result lets the framework go on.
    kSlotLayout = 8,
    kSlotTrackHover = 9,
    kSlotHasChoice = 10,
    kSlotItemState = 11,
    kNbSlotsPalette = 12
};

// The slots hold routines of different shapes; each is cast back to its own
// type where it is called.
typedef void (*ProcSlotPalette)(void);

struct DescripteurPalette {
    int16_t id;
    char nom[128];               // NUL-terminated; the block keyword in the layout file
    uint8_t ouverte;             // 1 while the dialog exists
    uint8_t cacheePourLInstant;  // closed by a temporary hide, to reopen
    uint8_t tournee;             // 0 as the resource draws it, 1 turned ("Sens")
    Rect rectFenetre;            // content, global: top "Poxy", left "Posx", bottom "Tailley", right "Taillex"
    Rect rectConstruit;          // content rectangle as built, before zoom
    int16_t nbItems;             // items 1..nbItems of the 'DITL'
    uint16_t choix;              // SetChoixPalette
    uint16_t ouvrirAuChargement; // "Open" of the layout file last read
    uint8_t caseZoom;            // register flag 2
    uint8_t zoomable;            // register flag 4
    int16_t zoom;                // percent, kZoomPaletteMin..kZoomPaletteMax
    Rect *rectItems;             // nbItems + 1 rectangles as first built (entry 0 unused), tag 'rect'
    uint8_t caseTaille;          // register flag 3
    uint8_t copiable;            // register flag 5
    uint8_t evitee;              // register flag 1 ("Evite")
    uint8_t activeSiDesactivees; // keeps working and ungreyed while palettes are disabled
    ProcSlotPalette slots[kNbSlotsPalette];
    void *suiviMolette;          // the dialog's mouse-wheel handler while open
    DescripteurPalette *suivante;
    DialogPtr dialogue;          // while open, else null
};

// Registration ---------------------------------------------------------------

// Registers one palette and returns its descriptor, or null when memory is
// short (the palette then does not exist). The newest registration is found
// first by every lookup and walk.
DescripteurPalette *EnregistrePalette(int16_t id, const char *nom, uint8_t evitee, uint8_t caseZoom,
                                      uint8_t caseTaille, uint8_t zoomable, uint8_t copiable,
                                      ProcDialoguePalette init, ProcDialoguePalette refresh,
                                      ProcDialoguePalette dispose, ProcDialoguePalette draw,
                                      ProcItemPalette itemHit, ProcItemPalette hover, ProcSauvePalette saveExtra,
                                      ProcClePalette loadKey, ProcChoixPalette hasChoice,
                                      ProcEtatItemPalette itemState);
// Slots 8 and 9 are stored after registering.
void SetMiseEnPagePalette(DescripteurPalette *palette, ProcMiseEnPagePalette layout);
void SetSuiviSurvolPalette(DescripteurPalette *palette, ProcSuiviSurvolPalette trackHover);

// Lookups ------------------------------------------------------------------

DescripteurPalette *GetPaletteParId(int16_t id);
DescripteurPalette *GetPaletteDeFenetre(WindowPtr fenetre);
DescripteurPalette *GetPaletteDeDialogue(DialogPtr dialogue);
DialogPtr GetDialoguePalette(DescripteurPalette *palette);
// The palette's zoom in percent, 100 when it has none.
int16_t GetZoomPalette(DescripteurPalette *palette);
// Draws one button of a palette in its own port, at the palette's zoom,
// greyed while the palettes are hidden; items outside premier..dernier
// and a palette without a window are left alone.
typedef void (*ProcDessineBoutonPalette)(int16_t item, const Rect *rect, int16_t zoom);
void RedessineBoutonPalette(DescripteurPalette *palette, int16_t item, int16_t premier, int16_t dernier,
                            ProcDessineBoutonPalette dessine);
int16_t GetIdPalette(DescripteurPalette *palette);
// The caller saves and restores the previous port.
void SetPortPalette(DescripteurPalette *palette);
GrafPtr GetPortPalette(DescripteurPalette *palette);
DescripteurPalette *PremierePalette(void);
int16_t EstPaletteOuverte(int16_t id);
// Whether the palette exists and its window can be built (its dialog
// resource is present): what a menu offers to show.
Boolean EstPaletteDisponible(int16_t id);
int16_t EstChoixPaletteActif(int16_t id);
int16_t GetEtatItemPalette(DescripteurPalette *palette, int16_t item);
void SetChoixPalette(DescripteurPalette *palette, uint16_t valeur, Boolean force);
void ClicItemPalette(int16_t id, int16_t item);
Boolean EstNouveauStylePalettes(void);
Boolean EstIdPaletteUtilisateur(int16_t id);
int16_t IndexPaletteUtilisateur(int16_t id);
void GetTexteAideItemPalette(int16_t id, int16_t item, char *texte, int32_t taille);
// The default TrackHover: frames the item under the point.
int16_t SurvolItemPaletteDefaut(DialogPtr dialogue, int16_t itemPrecedent, Point point);

// Windows and floating layering ---------------------------------------------

DialogPtr CreeDialoguePalette(DescripteurPalette *palette, Boolean detachee, Boolean tournee, Boolean caseZoom,
                              Boolean caseTaille);
Boolean GetRectDlogPalette(int16_t id, Rect *rect);
void OuvrePalette(DescripteurPalette *palette, Boolean detachee, Boolean transition, Boolean opaque);
void OuvrePaletteSiPermise(DescripteurPalette *palette, Boolean detachee, Boolean transition, Boolean opaque);
void OuvrePaletteId(int16_t id, Boolean transition);
void FermePalette(DescripteurPalette *palette, Boolean rapide);
void FermePaletteId(int16_t id, Boolean rapide);
void FermePaletteDeFenetre(WindowPtr fenetre);
void BasculePaletteId(int16_t id);
void OuvreFermeToutesPalettes(Boolean ouvrir);
void SetZoomPalette(DescripteurPalette *palette, int16_t pourcent);
void ZoomParDefautPalette(WindowPtr fenetre);
void ReorientePalette(DescripteurPalette *palette);
void AjustePositionPalette(DescripteurPalette *palette);
// The help palette at the bottom-left corner of the main screen.
void PlaceAideEnBasAGauche(DescripteurPalette *aide);
void RedimensionnePaletteBords(DescripteurPalette *palette, Boolean caseSeule, const Rect *rectDepart,
                               Point depart, Point courant, int16_t bords, int16_t largeurMin, int16_t hauteurMin);

Boolean EstFenetrePalette(WindowPtr fenetre);
WindowPtr GetFrontNonPaletteWindow(void);
WindowPtr GetFenetreDerrierePalettes(void);
Boolean EstFenetreDevant(WindowPtr fenetre, Boolean palettesAussi);
void DesactiveFenetre(WindowPtr fenetre);
void HiliteFenetresNonPalette(WindowPtr fenetre);
void SelectFenetreSousPalettes(WindowPtr fenetre);
void RameneFenetresFlottantes(void);
void EnvoieFenetresFlottantesDerriere(void);
void MontrePalettesFlottantes(Boolean montrer);
void ActiveControlesDocument(WindowPtr fenetre, Boolean actif);

void AfficheToutesPalettes(Boolean actives);
// The enabled state set without redrawing (end of start-up).
void SetPalettesActivesDemarrage(Boolean actives);
Boolean GetPalettesVisibles(void);
void CachePalettesTemporairement(void);
void RestaurePalettesCachees(void);
void RedessinePaletteId(int16_t id);
void RedessinePalettesUtilisateur(void);
void RedessineToutesPalettes(void);
void RafraichitToutesPalettes(void);
void RedessineDialoguesPalettes(void);
void RedessinePalette(int16_t id);
void SuspendRedessinPalettes(void);
void ReprendRedessinPalettes(void);
void ClignotePalette(int16_t id);
void ClignotePaletteCommande(int16_t item);
void FinClignotementPalette(void);

// The screen area where document windows are placed and zoomed, avoiding the
// open palettes that carry the avoided flag.
void GetZoneLibrePalettes(WindowPtr fenetre, Rect *zone);
// True when an open palette that documents avoid lies over the global
// rectangle.
Boolean PaletteCouvreRect(const Rect *r);

// Input ---------------------------------------------------------------------

void ClicDansPalette(DialogPtr dialogue, int16_t item, Boolean selectionner, EventRecord *evenement);
void DeplacePalette(DescripteurPalette *palette);
void BasculeSensPalette(WindowPtr fenetre);
void ZoomPaletteSouris(WindowPtr fenetre);
void FermePaletteEtSauve(WindowPtr fenetre, Boolean rapide);
void ClicTaillePalette(WindowPtr fenetre);
void AideSurvolPalette(DialogPtr dialogue, int16_t item);
void SurvolPaletteUtilisateur(WindowPtr fenetre);
void FinSurvolPaletteUtilisateur(void);
// Redraws a palette window after the toolbox drew its dialog on an update.
void RedessinePaletteMiseAJour(WindowPtr fenetre);

// Layout files and the palettes menu ------------------------------------------

Boolean SauveDispositionPalettes(const char *chemin);
int16_t ChargeDispositionPalettes(const char *chemin, int16_t drapeau);
void EnregistreDispositionParDefaut(void);
void InitPalettes(void);
void FermeToutesPalettesEtSauve(void);
void CommandePalettes(int16_t commande);
void ReinitialisePalettes(void);
// A palette window's rectangle in a layout block, as the keys "Posx",
// "Poxy", "Taillex" and "Tailley": false when a write failed; the reading
// false for any other key.
Boolean EcritRectFenetrePalette(const Rect *r);
Boolean LitCleRectFenetrePalette(const char *cle, Rect *r);

// Help palette and help tips ------------------------------------------------

// Registers the help palette "Aide".
void EnregistrePaletteAide(void);
void AfficheAideItem(int16_t n);
void AfficheAideListe(int16_t liste, int16_t n);
void AfficheAideItemAvecSuite(int16_t n);
void AfficheAideDialogue(int16_t id);
void AfficheTexteAide(const char *texte, Boolean utf8, Boolean ajuste);
void SetTexteAide(const char *texte);
void SetTexteAideUTF8(const char *texte);
void AfficheAideMenu(int32_t choix);
const char *GetTexteAide(void);
void GereBulleAide(void);
void CacheBulleAide(void);
Boolean EstBulleAide(WindowPtr fenetre);
WindowPtr FrontWindowSansBulle(void);
void TailleAidePalette(DialogPtr dialogue, int16_t largeur, int16_t hauteur);
int16_t LargeurTexteAide(const char *texte, int32_t longueur);
Boolean IsLigneAide(void);
Boolean IsBulleAideActive(void);
