// Answers the application's pop-up menus in tests the way a person does at
// the keyboard: while the real menu is tracked, the arrow keys move to the
// chosen item and Return takes it, or Escape dismisses the menu. Each
// pop-up is recorded as it was shown (its id, items, check marks and
// disabled items). Installing the answer puts a hook into the Menu
// Manager's tracking loop; the hook stays for the rest of the test process.
#pragma once

#include "Menus.h"

#include <cstdint>
#include <string>
#include <vector>

// Every pop-up answers this item (0 or less: Escape) until told otherwise.
void RepondPopups(int16_t item);
// Each pop-up answers what the script returns for its menu id; null goes
// back to the fixed answer.
typedef int16_t (*ScriptPopups)(int16_t idMenu);
void ScriptePopups(ScriptPopups script);

// A pop-up as it was shown.
struct PopupVu {
    int16_t idMenu = 0;
    std::vector<std::string> textes;
    std::vector<int16_t> coches;     // items with a check mark
    std::vector<int16_t> desactives; // disabled items, separators aside
    // Per item: the icon it carries (the icon's resource number, its menu
    // code + 256), 0 for none; and the items drawn from an image of their
    // own.
    std::vector<int16_t> icones;
    std::vector<int16_t> images;
};
const std::vector<PopupVu> &PopupsVus(void);
void OubliePopupsVus(void);
int32_t NbPopupsVus(void);
// The id and item count of the last pop-up shown; 0 when none was.
int16_t IdDernierPopup(void);
int16_t NbItemsDernierPopup(void);
