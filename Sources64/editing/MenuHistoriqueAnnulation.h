// The undo-history menu of a document: the undo units newest first, a
// separator, the redo units, a separator and the clear-history command,
// with each unit's date. Main thread only.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"

struct SDoc;

// The undo-history menu: undo items newest first, a separator, the redo
// items, a separator and the clear-history command. False when the menu
// lists no unit (every item is then disabled) or multi-level undo is off.
// The menu's old items go first; the texts are plain.
Boolean ConstruitMenuHistoriqueUndo(MenuHandle menu, SDoc *doc);
// Runs item `item` of a menu ConstruitMenuHistoriqueUndo built: the last
// clears the history, the undo items undo up to theirs, the redo items
// redo up to theirs.
void ChoixMenuHistoriqueUndo(SDoc *doc, MenuHandle menu, int16_t item);
