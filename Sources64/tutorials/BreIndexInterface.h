// The entries of the interface index: every menu item with its shortcut
// and help text, every labelled element of every dialog with the place it
// is opened from (menu path, palette, tab), the choices of the main
// dialogs' pop-up lists, the keyboard shortcuts and the video tutorials of
// the interface language. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>
#include <string>

enum { kTypeMenuLocalisation = -1, kGenreIndexTutoriel = -9999 };

// Builds the whole interface index into a new temporary file "Interface",
// recorded as the index to read: its size, 0 when none could be made.
int32_t ConstruitIndexInterface(void);

// The writers of the build, for a temporary file already open.
void EcritIndexMenu(int16_t fichier, const char *parent, int16_t menu);
// Where dialog (item list) d is opened from: the menu command (-1 none),
// the location path, the descriptive text, the tab name ("????" without
// tabs, "?" when its tabbed dialog is unknown), and the item list and item
// that name the element inside a tab (0 and 0 for most).
int32_t LocaliseDialogue(int16_t d, std::string *chemin, std::string *description, std::string *onglet,
                         int16_t *listeOnglet, int16_t *itemOnglet);
void EcritIndexListeDialogue(int16_t fichier, int16_t liste, int16_t dialogue, int16_t item, int16_t label);
void EcritIndexListe(int16_t fichier, int16_t liste, int16_t baseAide, int16_t labelA, int16_t labelB);
void EcritIndexTutoriels(int16_t fichier, const char *labelVideo, const char *labelAide);
// The menu table of the build under way: cleared at its start and end.
void VideTableMenusIndex(void);
