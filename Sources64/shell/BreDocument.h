// The document record of one pane of a score window ('SDoc') and the document
// windows. It is the document's model record (BreDocumentModele.h), which
// owns the list of scores (tag 'T065'), and adds the pane and the window.
// The window is a dialog whose reference value is the master pane's
// record; a document is told from other windows only through the
// application's window list, never by reading a window's reference value.
// Main thread only.
#pragma once

#include "BreClavierEtat.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
// The pane record's entry points of the native reader and writer.
#include "BreDocumentNatifPane.h"
// The pane record's entry points of the undo units.
#include "BreAnnulationPane.h"
#include "BreSignauxDocument.h"
#include "MiseAJourPartition.h"
#include "BreLongRect.h"
#include "VuesDocument.h"
#include "TeloTypes.h"
#include "Controls.h"
#include "Dialogs.h"

#include <cstddef>

struct Partition;
struct ObjetGraphique;
typedef Partition **PartitionHdl;


// A pane's record is the document's model record (the scores, the file,
// its type, the modified flag, the views and the undo units:
// files/BreDocumentModele.h) and the pane's and the window's own state.
struct SDoc : DocumentModele {
    uint8_t fermeture;          // set while the document closes
    int32_t positionAscenseurH; // horizontal scroll value, layout units
    int32_t margeGauche;        // left margin of the score area
    uint8_t drapeauFinal;       // 1 once the record is set up
    LongRect rectContenu;       // content rectangle of the window, window units
    uint16_t nbItemsAnnulerMenu; // undo-history menu items before the redo items
    // View of the window: zoom (1.0 = 100 %; a page or layout mode starts
    // at the main page format's scale), and the pane's display-option byte.
    float zoomFenetre;
    float zoomSauve;            // the zoom RestaureZoomDocument goes back to; 0 none
    uint8_t optionAffichage;
    // The pane of the score window. rectContenu above is the pane's
    // rectangle; the content area is derived from it (GetRectContenuFenetre).
    ControlHandle ascenseurV;   // value: pixel offset of the normal view; null: no bar
    int32_t valeurAscenseurH;   // horizontal scroll value, ticks (layout x in positionAscenseurH)
    uint8_t redessinComplet;    // the next redraw repaints everything
    uint8_t miseEnPageValide;   // the pages laid out are current: set by the page layout, cleared by every
                                // change that may move things on the page; page view lays out again when clear
    GrafPtr offscreenPane;      // backing copy of the master pane's content: nothing fills it
    GrafPtr offscreenDocument;  // when set, drawing goes there instead of the window
    GrafPtr portFenetre;        // the window's port; null before the window exists
    SDoc *paneSuivante;         // next pane of the window, null for the last
    SDoc *masterPane;           // the window's first pane; null in the master itself
    ControlHandle ascenseurH;   // value: ticks at the view's left edge; null: no bar
    uint16_t baseItems;         // the pane's dialog items are base+1 to base+7
    uint8_t paneActive;         // the pane that receives commands
    uint8_t orientationPane;    // 1 when split side by side
    uint8_t lienDefilement;     // every pane takes this pane's horizontal scroll value
    LongRect rectRelatif;       // pane with its scroll bars, in 1/100000 of the window
    int16_t valeursPane[2];     // 3 and -1 at creation
    Rect etatStandard;          // content rectangle saved by the zoom box (global), empty: none
    uint8_t tailleAjustee;      // the window was fitted to its ideal size
    uint8_t placeeDepuisFichier; // the window took the rectangle stored in its file
    // The window of the document.
    int32_t genre;              // 0 score document (template 1003), 1 or 2 auxiliary editor (1026)
    int16_t idModele;           // 'DLOG'/'DITL' id of the window
    uint16_t numeroFenetre;     // '1'..'9', kPasDeNumeroFenetre when all nine are taken
    DialogPtr dialogue;         // null while the language kit offers no window template
    uint32_t tickCreation;
    uint32_t tickPremierChangement; // first change since the last save, 0 when not modified
    uint32_t tickDernierChangement;
    char titreFenetre[256];     // the title last built, UTF-8
    // The status band: one flag for the scrolling views (shown at
    // creation; the bar band with the play counter above the staves) and
    // one for page view, the master's counting for all panes.
    uint8_t bandeauEtat;
    uint8_t bandeauEtatPage;
    int32_t modeDocument;       // kModeDocumentLectureSeule: the window only shows; 0 at creation
    uint8_t nomsPorteesMasques; // the pane draws no staff names (Staves > Show Staff Names); 0 at creation
    uint8_t grosNumerosMesures; // big faint bar numbers behind the page view's systems; 0 at creation
    // The master pane's background image: the record the image chooser
    // fills (made on first use, null until then) and the image rendered
    // once at its natural size, tiled behind the staves.
    ObjetGraphique *imageFond;
    GrafPtr offscreenFond;
};

// The pane record whose model record a score points to, checked: null for
// a null record and for a record the model made on its own
// (EstDocumentSeul), which no pane holds, so that whatever a document without a window reaches (the native
// reader's view hooks, the signals, the layout, the player's follow) does
// nothing to a pane that is not there. Every pane record is marked 'SDoc'
// or left unmarked, and is its own pane.
inline SDoc *DocumentPane(DocumentModele *document)
{
    return document && !EstDocumentSeul(document) ? static_cast<SDoc *>(document) : nullptr;
}
inline const SDoc *DocumentPane(const DocumentModele *document)
{
    return document && !EstDocumentSeul(document) ? static_cast<const SDoc *>(document) : nullptr;
}

enum {
    kModeleDocument = 1003,
    kModeleAuxiliaire = 1026,
    kPasDeNumeroFenetre = 0xFFFF,
    kChaineSansTitre = 60,      // application string: title of an untitled document
    kAlerteRappelSauvegarde = 202,
    kOctetsMaxTitre = 250       // longer titles are cut and end with "..."
};

// Document windows. A document whose template is missing from the
// language kit lives without a window (tools, tests); everything below
// accepts it, and a null record.
SDoc *CreeFenetreDocument(int16_t genre);
// The document's kind: 0 a score, 1 or 2 an auxiliary editor.
int32_t GetGenreDocument(SDoc *doc);
// Closes without asking; frees the record.
void FermeFenetreDocument(SDoc *doc);
// Asks whether to save a modified visible document first; the window
// stays open when the answer is cancel or the save fails.
void DemandeFermetureDocument(SDoc *doc);
// The save question at quit: 1 to go on, 0 to cancel.
int32_t DemandeSauvegardeAvantQuitter(SDoc *doc);
// A new score window from a model the user chooses, placed 64 pixels into
// the screen that showed the models dialog; false when none was chosen or
// the model could not be loaded (the window is then closed again).
Boolean NouveauDocumentDepuisModele(void);

DialogPtr GetDialogueDocument(SDoc *doc);
WindowPtr GetFenetreDocument(SDoc *doc);
GrafPtr GetPortDocument(SDoc *doc);
// The document's drawing port current; the measuring port without one.
void SetPortDocument(SDoc *doc);
void GetRectFenetreDocument(SDoc *doc, Rect *rect);
const BitMap *GetBitMapDocument(SDoc *doc);
void InvalideRectDocument(SDoc *doc, const Rect *rect);
SDoc *GetDocumentFromWindow(WindowPtr window);
SDoc *GetDocumentFromDialog(DialogPtr dialog);
// True when the window belongs to a document whose mode is read-only.
enum { kModeDocumentLectureSeule = 1 };
Boolean EstFenetreLectureSeule(WindowPtr window);
// The first visible document at or behind the front window that is not a
// palette; 0 when none.
SDoc *GetFrontDocument(void);
// The first document from the front, visible or not.
SDoc *GetPremierDocument(void);

// Look-ups. A name with a "/" is a full path and must match the document's
// folder and file name exactly; a bare name matches the file name, letter
// case ignored.
SDoc *ChercheDocumentParNom(const char *nom);
Boolean SelectDocumentParNom(const char *nom);
// Visible documents only; brings the document forward when asked.
Boolean EstDocumentOuvert(const char *nom, Boolean selectionne);

// Modified state. The first change of a document stamps its first-change
// tick, rebuilds its title and updates the menus; every change marks the
// staff, refreshes the pane and stamps the last-change tick.
void MarqueDocumentModifie(SDoc *doc, int16_t flag);
// The document's two bar bounds (1-based, the second 9999 for "to the
// end"); a document that never set them answers 1 and 9999.
void GetBornesMesuresDocument(SDoc *doc, int16_t *premiere, int16_t *derniere);
void SetBornesMesuresDocument(SDoc *doc, int16_t premiere, int16_t derniere);
void EffaceDocumentModifie(SDoc *doc);
void RemetDocumentNonModifie(SDoc *doc);
// The save reminder and automatic save, on every turn of the event loop.
void TacheSauvegardeAuto(void);
// The tick source of the reminder (null: TickCount), for tests.
void SetHorlogeTicksDocument(uint32_t (*horloge)(void));

// The status band of the view family in force (page view or the
// scrolling views); setting it relays the window out and marks the
// document modified.
Boolean GetBandeauEtat(SDoc *doc);
void SetBandeauEtat(SDoc *doc, Boolean visible);

// The big faint bar numbers drawn behind each system of the page view
// (off at creation). Setting the switch redraws the window; it is not
// saved with the document.
Boolean GetGrosNumerosMesuresDocument(SDoc *doc);
void SetGrosNumerosMesuresDocument(SDoc *doc, Boolean affiches);

// Redraws: every pane of a document in its own view mode; every document
// window from the front, titles rebuilt.
void RedessineVuesDocument(SDoc *doc);
void RedessineTousDocuments(void);
// Brings forward entry n (from 0) of the Windows menu's window list.
void SelectFenetreMenuFenetres(int16_t n);
// The path pop-up of a document's title and the proxy icon: this platform
// has neither, so the document keeps its file.
void PopupCheminDocument(SDoc *doc, Point ou);
void SuitProxyDocument(WindowPtr fenetre, Point ou);

// Titles: file name (or the folder path too, with the full-title
// preference; application string 60 when untitled), "  \u2713" when
// modified, " [i/n]" with several scores; at most 250 bytes then "...",
// cut between characters.
void ConstruitTitreDocument(SDoc *doc);
void MetAJourTitreDocument(SDoc *doc);
void FormeTitreDocument(SDoc *doc, char *titre, size_t taille);

// Copies the score parts of the mask from one document's current score to
// the other's (the target's parts freed first) with the heading and
// information texts, the display flags and the page settings. A playing
// target is suspended meanwhile.
void CopieReglagesDocument(SDoc *source, SDoc *cible, int32_t masque);
// The file name a score's title proposes: the first line of its title's
// text, without the characters a file name cannot hold and at most 80 bytes
// of it; false, with an empty name, when the title has none or still holds
// the text every new score starts with.
Boolean NomFichierTitreDocument(SDoc *doc, char *nom, size_t taille);

// A document without a window on screen, for rendering pages off screen:
// an invisible 800 x 600 dialog without items; scores are read into it.
SDoc *CreeDocumentInvisible(void);
// Lays the current score out at 72 dpi in the layout view: the page
// rectangle of the page setup over the display scale, and the page count
// (also returned).
int16_t PrepareDocumentInvisible(SDoc *doc, Rect *page, int16_t *nbPages);
// Page n (from 1) drawn black on white into a picture of rect, taken from
// the page's top-left corner; null when the page does not exist or memory
// runs out. The caller owns the picture.
Handle DessinePageDocumentInvisible(SDoc *doc, int16_t n, int16_t drapeau, const Rect *rect);
// Frees the scores, the dialog and the record.
void DisposeDocumentInvisible(SDoc *doc);

// Content flags: what of the pane the content area keeps.
enum {
    kContenuResetSurlignage = 1, // MetAJourFenetreDocument: reset the highlighted elements first
    kContenuAvecRegle = 2,       // the ruler column
    kContenuAvecBandeaux = 4,    // the bands above the staves
    kContenuAvecEntete = 8       // the staff-header column
};
// The content area of the pane: the whole canvas in the layout views, the
// pane in page view, in the normal view the pane less what the flags do
// not keep. Empty for a null document.
void GetRectContenuFenetre(SDoc *doc, int16_t flags, LongRect *rect);

struct Portee;
typedef Portee **PorteeHdl;
// The status-bar description of element i of a staff, at most taille - 1
// characters; empty for an element the status bar does not name.
void DecritObjetSouris(PorteeHdl portee, int32_t i, char *texte, size_t taille);

// The pane records the staves' documents are: a cleared record (tag 'T068')
// as every document starts, its final flag set, or null; the record that
// shows a staff's score (the model's form: GetDocumentPortee,
// staff/BREPOBJ.h), null reporting an inconsistency, and null without
// a report for a score of a document the model made on its own. BreDocumentPortees.cpp.
SDoc *AlloueDocument(void);
SDoc *GetDialogPortee(PorteeHdl portee);
