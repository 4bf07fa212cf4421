// Temporary pop-up menus: a menu made for one question, filled from a
// string list or by the caller, popped up at the mouse with the current
// choice marked, and thrown away; the menu help hooks; and the themed
// pop-up button faces that show a dialog's current choice. One temporary
// menu exists at a time (one place holds the id to take out of the menu
// list). Main thread only.
#pragma once

#include "Appearance.h"
#include "Dialogs.h"
#include "Menus.h"
#include "TeloTypes.h"

// Temporary menus.
MenuHandle CreeMenuTemporaire(const Rect *ancre, int16_t id);
MenuHandle CreeMenuTemporaireSouris(void);
// The chosen item (1 and up), or 0 (or below) when nothing was chosen.
int16_t PopupMenuSouris(MenuHandle menu, int16_t coche);
void DisposeMenuTemporaire(MenuHandle menu);
// The menu id of the last pop-up choice that chose something.
int16_t GetMenuDernierChoix(void);

// Filling from 'STR#' lists (UTF-8 texts); the count added, 0 when the
// list is missing. Masks: bit n - 1 stands for item n, items 1 to 32.
int16_t RemplitMenuSTR(MenuHandle menu, int16_t liste, int16_t coche);
int16_t RemplitMenuSTRMasque(MenuHandle menu, int16_t liste, int16_t coche, uint32_t masqueActifs);
int16_t RemplitMenuSTRCoches(MenuHandle menu, int16_t liste, uint32_t masqueCoches);
void InsereItemMenuUTF(MenuHandle menu, const char *texte, int16_t apres);
void DesactiveItemMenu(MenuHandle menu, int16_t item);
void DesactiveDernierItemMenu(MenuHandle menu);
void DecocheItemsMenu(MenuHandle menu, Boolean decoche, Boolean simple);
// Items to check or disable in the next PopupMenuRessource.
void MemoriseItemCoche(int16_t item);
void MemoriseItemDesactive(int16_t item);
void OublieItemsCoches(void);
void OublieItemsDesactives(void);
// Width a pop-up of the list needs (standard font, size 9); 0 when missing.
int16_t LargeurMenuSTR(int16_t liste);

// Pop-ups of a string list, made, shown at the mouse and disposed.
int16_t PopupMenuRessource(int16_t liste, int16_t coche);
int16_t PopupMenuRessourceEtat(int16_t liste, int16_t coche, uint32_t masqueActifs);
int16_t PopupMenuRessourceCoches(int16_t liste, uint32_t masqueCoches);
int16_t PopupMenuRessourceCochesOctet(int16_t liste, uint32_t masqueCoches);
// A copy of an existing menu popped up; -1 when no menu has that id.
int16_t PopupCopieMenu(int16_t idMenu);

// Menu help in the help palette.
void InstalleAideMenu(MenuHandle menu);
void InstalleAideMenuBarre(int16_t idMenu);
Boolean EstItemPreferences(int16_t idMenu, int16_t item);

// Themed pop-up button faces.
void DessineBoutonTheme(const Rect *rect, const char *libelle, Boolean actif, Boolean libelleUTF);
void DessineBoutonItem(DialogPtr dialogue, int16_t item, const char *libelleUTF);
void DessineBoutonItemTexte(DialogPtr dialogue, int16_t item, const char *libelleUTF);
void DessineLibellePopupUTF(const Rect *rect, uint16_t genre, const ThemeButtonDrawInfo *info, const char *libelle);
void DessineLibellePopup(const Rect *rect, uint16_t genre, const ThemeButtonDrawInfo *info, const char *libelle);
