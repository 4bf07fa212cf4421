// Dialogs split into pages under a tab strip. A 'Tong' resource lists the
// pages by 'Ongl' resources (title, then the 'DITL' holding the whole dialog
// with that page's items: 1 OK, 2 Cancel, 3 previous, 4 next, 5 the tab
// strip, 6 and up the page's own items). The current page table is
// process-wide; a runner saves an enclosing dialog's table and puts it back
// when it ends, so tabbed dialogs nest. Main thread only.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

struct ContexteDialogue;

enum {
    kTailleTitreOnglet = 64,
    kItemOngletPrecedent = 3,
    kItemOngletSuivant = 4,
    kItemBandeOnglets = 5,
    kPremierItemPageOnglet = 6
};

#pragma pack(push, 2)
// One kept page, in 'Tong' order (handle tagged 'T239').
struct PageOnglet {
    int16_t entree; // position in 'Tong', 0-based: the page identifier of the callbacks
    char titre[kTailleTitreOnglet];
    int16_t idDitl;
    Rect rectOnglet; // the tab's place in the strip
    uint8_t modifie;
};
#pragma pack(pop)

// Callbacks; every one may be null. `page` is the page's 'Tong' position.
typedef Boolean (*FiltrePageOngletProc)(ContexteDialogue *contexte, int16_t entree);
typedef void (*InitPageOngletProc)(ContexteDialogue *contexte, int16_t page, Handle table);
// accept true before the page is left (page change or OK: false keeps the
// page and the dialog), false on Cancel (the answer is ignored).
typedef Boolean (*LitPageOngletProc)(ContexteDialogue *contexte, int16_t page, Boolean accepte);
typedef void (*ItemPageOngletProc)(ContexteDialogue *contexte, int16_t page, int16_t item, Point souris);
typedef void (*IdlePageOngletProc)(ContexteDialogue *contexte, int16_t page, Handle table);
// false keeps the key from the Dialog Manager.
typedef Boolean (*TouchePageOngletProc)(ContexteDialogue *contexte, int16_t page, int16_t caractere,
                                        int16_t modifiers);
typedef void (*FinDialogueOngletsProc)(ContexteDialogue *contexte);
// List runner: whether the page holds changes (its row is then marked).
typedef Boolean (*ModifiePageOngletProc)(ContexteDialogue *contexte, int16_t page);

// A page asked for before the next tabbed dialog opens, by number (the
// title request is cleared) or by title.
void DemandePageOnglet(int16_t page);
void DemandePageOngletNom(const char *titre);
// Position of the first 'Tong' entry titled `titre`; -1 when none or no
// 'Tong'; 0 after reporting an entry naming a missing 'Ongl'.
int16_t ChercheOngletNom(int16_t idTong, const char *titre);
// The requested page (by title when found, else by number), then both
// requests are cleared.
int16_t PageOngletDemandee(int16_t idTong);

// Runs the tabbed dialog `idDialogue` over the front window that is not a
// palette; true when it ended with OK. `pageCourante` gives the start page
// (unless one was requested) and receives the last page shown.
// `touchesDefaut`: Return and Enter mean OK, Escape Cancel. `rectFenetre`,
// when given, places the dialog (an empty one is set to where it opens)
// and receives its last place.
Boolean OuvreDialogueOnglets(int16_t idDialogue, int16_t idTong, int16_t modePosition, int16_t *pageCourante,
                             InitPageOngletProc init, LitPageOngletProc lit, ItemPageOngletProc item,
                             IdlePageOngletProc idle, FiltrePageOngletProc filtre, TouchePageOngletProc touche,
                             FinDialogueOngletsProc fin, Boolean touchesDefaut, Rect *rectFenetre);
Boolean ExecuteDialogueOnglets(WindowPtr devant, int16_t idDialogue, int16_t idTong, int16_t modePosition,
                               int16_t *pageCourante, InitPageOngletProc init, LitPageOngletProc lit,
                               ItemPageOngletProc item, IdlePageOngletProc idle, FiltrePageOngletProc filtre,
                               TouchePageOngletProc touche, FinDialogueOngletsProc fin, Boolean touchesDefaut,
                               Rect *rectFenetre);

// A tab control over `item` of `dialogue` (standard font, size 9, bold,
// centred) with one tab per page, showing page `courant` (0-based).
ControlHandle CreeControleOnglets(DialogPtr dialogue, int16_t item, int16_t courant, Handle table, int16_t nb);
// The enabled flag of tab `page` (0-based); true without control or data.
Boolean GetOngletActif(ControlHandle controle, int16_t page);
void SetOngletActif(ControlHandle controle, int16_t page, Boolean actif);

// The running dialog's page table and current index (null and -1 when no
// tabbed dialog is open).
Handle GetTablePagesOnglets(int16_t *nb, int16_t *courant);

// The same dialog with the page titles in a list at the side (item 5)
// instead of tabs: pages holding changes (the modified callback) are
// marked, the arrows up and down turn the pages, and the window's title
// ends with the page's. Opened over the front window.
Boolean ExecuteDialogueListeOnglets(int16_t idDialogue, int16_t idTong, int16_t modePosition, int16_t *pageCourante,
                                    InitPageOngletProc init, LitPageOngletProc lit, ItemPageOngletProc item,
                                    IdlePageOngletProc idle, FiltrePageOngletProc filtre,
                                    ModifiePageOngletProc modifie, FinDialogueOngletsProc fin, Rect *rectFenetre);
// The page list's cells: the title, after a mark when the page is modified.
void DessineCelluleOnglet(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t decalage,
                          int16_t longueur, ListHandle liste);
