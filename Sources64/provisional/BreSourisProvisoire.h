// Stand-ins for what the mouse waits, the key state and the formatters call
// in modules not built yet: window-to-score conversions of the score view,
// the dialog kit's temporary pop-up menus, resource pop-ups and item
// calls, checking a menu item by id, the palettes' redraw and edit tool,
// the note-name table and the locale's decimal separator. All weak, so the
// real routines replace them at link time. Provisional.
#pragma once

#include "BrePalettes.h"

#include "BreDialogueProvisoire.h"

#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"

struct Portee;
typedef Portee **PorteeHdl;

// A real toolbox menu inserted among the pop-up menus; the pop-up itself
// answers the scripted choice below instead of tracking the mouse.
MenuHandle CreeMenuTemporaire(const Rect *ancre, int16_t id);
void DisposeMenuTemporaire(MenuHandle menu);
int16_t RemplitMenuSTR(MenuHandle menu, int16_t liste, int16_t coche);
int16_t PopupMenuSouris(MenuHandle menu, int16_t coche);
int16_t PopupMenuRessource(int16_t liste, int16_t coche);
void CocheItemMenu(int16_t menuId, int16_t position, Boolean coche);

// The item's text (accepted) until dialogs exist; item rectangles come
// from the dialog kit's stand-ins.

// The note-name table is not kept yet.
void InitNomsNotes(void);

// What the pop-ups answer (0: nothing chosen), and what they were asked.
void SetChoixMenusProvisoire(int16_t choix);
// A script answering resource pop-ups by menu id instead of the fixed
// choice; null restores the fixed choice.
typedef int16_t (*ScriptPopupMenu)(int16_t menu);
void SetScriptPopupMenu(ScriptPopupMenu script);
struct AppelsMenusProvisoire {
    int32_t nbPopups;
    int16_t derniereListe; // string list of the last resource pop-up, or the
                           // id of the last temporary menu
    int16_t nbItems;       // items of the last temporary menu popped up
};
const AppelsMenusProvisoire *GetAppelsMenusProvisoire(void);
