// The application's menu bar: built once from the language kit's 'MBAR' 129
// and menus 127 to 163, given its keyboard equivalents, and kept current by
// MetAJourMenus for the front window, its document and its selection.
// Command code names items by logical number; every enable and check below
// goes through the menu's 'Lmen' map unless it says "position". Main thread
// only; the menus themselves are the only state besides the saved masks.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"

#include <cstddef>

struct SDoc;

// Menu ids of the bar, left to right, and of the hierarchical menus.
enum {
    kMenuPomme = 1000,
    kMenuFichier = 1001,
    kMenuEdition = 1002,
    kMenuPortees = 1003,
    kMenuPartition = 1004,
    kMenuOptions = 1005,
    kMenuFenetres = 1006,
    kMenuInstruments = 1007,
    kMenuReglages = 1009,
    kMenuAide = 1011,
    kMenuVues = 1012,
    kPremierMenuBarre = 1000,
    kDernierMenuBarre = 1012,
    kNbMenusBarre = kDernierMenuBarre - kPremierMenuBarre + 1,
    kPremierSousMenu = 127,
    kDernierSousMenu = 163,
    kIdBarreMenus = 129
};

// One keyboard equivalent of the shortcut table.
struct RaccourciMenu {
    int16_t menu;               // -1 ends the table
    int16_t item;               // position
    int16_t caractere;
    uint8_t majuscule;          // shift
    uint8_t option;
};

enum { kNbRaccourcisMenus = 85 };
extern const RaccourciMenu RaccourcisMenus[kNbRaccourcisMenus + 1];

// What the menu handler receives: (menu id << 16) + item position, 0 none.
typedef void (*ProcGestionnaireMenu)(int32_t choix);

// Builds the bar; 0 when 'MBAR' 129 is missing (the bar stays empty), else 1.
int16_t InstalleBarreMenus(void);
void MetAJourMenus(void);
// Fills the undo-history submenu from the document's undo units; true when
// it lists any.
Boolean MetAJourMenuHistoriqueUndo(SDoc *doc);
// Calls of MetAJourMenus since start-up, for the tests of what asks for it.
int32_t GetNbMisesAJourMenus(void);
void SetGestionnaireMenu(ProcGestionnaireMenu proc);
// The installed handler, for the event loop (null before InstalleBarreMenus).
ProcGestionnaireMenu GetGestionnaireMenu(void);
// Removes the menu-help handlers that InstalleBarreMenus installs on the
// bar's menus; the exit handler calls it.
void RetireAideMenus(void);

// Enables (actif not 0) or disables the listed logical items, ended by -1;
// items without position, or past the menu's count, are skipped. The flags
// are 32-bit so that they stay what they are through the variable list.
void ActiveItemsMenu(int16_t menuId, int32_t actif, ...);
// Position of a logical item in a menu: in the reduced layout, the position
// whose entry of the menu's 'Lmen' map is the item, -1 when the map does not
// list it; the item itself outside that layout, for a menu without a map,
// or for item 0.
int16_t GetItemPhysique(int16_t menuId, int16_t item);
// Enables the listed logical items, ended by -1; the second argument is
// not read.
void ActiveItemsMenuListe(int16_t menuId, int32_t inutilise, ...);
void ActiveItemMenuLogique(int16_t menuId, int16_t actif, int16_t item);
// By position.
void CocheItemMenu(int16_t menuId, int16_t position, Boolean coche);
void DesactiveTousItemsMenu(MenuHandle menu);
void DecocheTousItemsMenu(MenuHandle menu);
// Appends a UTF-8 item as plain text (no metacharacter is read).
void AjouteItemMenu(MenuHandle menu, const char *texte, Boolean coche);
void AjouteItemMenuCoche(MenuHandle menu, const char *texte, Boolean coche);

// Replaces in place the characters an item text would read as commands
// ("!", "(", "-", "/", ";", "<", ">") by spaces.
void NettoieNomMenu(char *texte);
// Copy an item text or a menu title into a buffer of kMenuTextBytes;
// empty when the menu is missing.
void GetTexteItemMenu(int16_t menuId, int16_t position, char *texte);
void GetTitreMenu(int16_t menuId, char *titre);

// Label ("Ctrl+Shift+A") of shortcut entry n and its item's text. The label
// buffer holds kTailleLibelleRaccourci bytes, the item text kMenuTextBytes.
enum { kTailleLibelleRaccourci = 32 };
int16_t TexteRaccourciMenu(int16_t n, char *libelle, char *texteItem);

// Menus of a modal dialog: the bar off except help, then the edit, file and
// play items the dialog handles.
void PrepareMenusDialogueModal(Boolean editItems, Boolean fileItems, Boolean playItems);
// The Edit menu while a modal dialog is up: Cut, Copy and Paste alone when
// offered (a text of the dialog being edited), else the whole menu off.
void OffreMenuEditionDialogue(Boolean offerte);
// The enabled positions 0 to 31 of the bar menus, one mask per menu.
void SauveEtatMenus(uint32_t masques[kNbMenusBarre]);
void RestaureEtatMenus(const uint32_t masques[kNbMenusBarre]);

// The palette shown at a position of the window menu, -1 for none.
int16_t IdPaletteItemMenu(int16_t position);
void MetAJourMenuAide(void);

// The n-th (from 0, front to back) visible window listed in the window menu.
WindowPtr FenetreListeeN(int16_t n);
// The name under which a window is listed (buffer of kMenuTextBytes) and its
// document, null for other windows; answers 1.
int16_t NomFenetreMenu(WindowPtr fenetre, char *nom, SDoc **doc);
SDoc *GetDocumentParNumero(int16_t numero);
// The first window number ('1' to '9') no open document uses, -1 when none.
int16_t GetNumeroFenetreLibre(void);

// The quit request: 1 when the application may end.
int16_t DemandeQuitter(void);
// Opens an address in the browser ("http://" added when it has no scheme).
void OuvrePageWeb(const char *adresse);
void RaccourcisClavierParDefaut(void);
