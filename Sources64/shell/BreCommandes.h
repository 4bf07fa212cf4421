// Menu commands: every menu choice, Command key and command of another
// module runs through DoMenuCommand (menu id, logical item), working on the
// active pane of the front document. The last command chosen from a menu is
// remembered so that Edit > Repeat can run it again. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Regions.h"
#include "BreMenus.h"

struct SDoc;

// The menu bar's ids are the menu module's; the names the commands give
// the Score and Help menus, and the menus whose choices are special here.
enum {
    kMenuDocument = kMenuPartition,
    kMenuAssistance = kMenuAide,
    kMenuZoom = 134,
    kMenuDocumentsRecents = 154,
    kMenuHistoriqueUndo = 163
};

// Items of the Edit menu that the last-command rules and the key map name.
enum {
    kItemAnnuler = 1,
    kItemRefaire = 2,
    kItemRepeter = 3,
    kItemEffacer = 15
};

// The last command: menu id, logical item, and "menu title>item text" in
// UTF-8, cut at a character boundary.
enum { kTailleTexteDerniereCommande = 256 };
struct DerniereCommandeMenu {
    int16_t menu;
    int16_t item;
    char texte[kTailleTexteDerniereCommande];
};
extern DerniereCommandeMenu DerniereCommande;
// Its text, empty while no command was recorded.
const char *GetTexteDerniereCommande(void);

// Zoom factors of items 1 to 12 of menu 134.
enum { kNbFacteursZoom = 12 };
extern const float FacteursZoom[kNbFacteursZoom];

// Menu handler of the menu bar: a choice is the menu id in the high word and
// the item position in the low word, 0 for nothing chosen.
void GestionnaireMenu(int32_t choix);
void ExecuteChoixMenu(int32_t choix);
void DoMenuCommand(int16_t menu, int16_t item);
// Whether a menu choice (menu << 16 | item) is the preferences command's.
Boolean EstItemCommandePreferences(int32_t choix);
// Edit > Clear, for the clear actions of the keyboard map.
void CommandeEffacer(void);
// A new region holding a copy of the current port's clip region; null when
// there is no port or no memory.
RgnHandle DupliqueClipPort(void);
// Edit > Add staves (also the add-staff click).
void NouvellesPortees(SDoc *doc);
// The key and time signature command: code 3 from the menu; undo opens an
// undo unit first; garde keeps the old staff layout.
void DialogueArmatureMesure(int16_t code, SDoc *doc, Boolean undo, Boolean garde);
// Fits a page-view score to its pane, the scale kept between minimum and
// maximum percent.
void AjustePageVue(SDoc *doc, Boolean pageEntiere, int16_t minimum, int16_t maximum);
// The zoom items of menu 134 on one pane.
void CommandeZoom(SDoc *doc, int16_t item);

// The display scale that fits a page of pageLargeur x pageHauteur points in
// a pane (pixels) at output resolution r dots per inch, kept between the
// percent bounds; 0 for an empty page.
float CalculeEchellePageVue(int32_t paneLargeur, int32_t paneHauteur, int32_t pageLargeur, int32_t pageHauteur,
                            float r, Boolean pageEntiere, int16_t minimum, int16_t maximum);
// Whether a choice of that menu and logical item becomes the last command.
Boolean EstCommandeMemorisable(int16_t menu, int16_t item);
