// What the menu bar asks of the documents, windows, palettes and selection
// until those modules exist: weak definitions that answer "no
// document, nothing open, nothing selected", and the item mapping of the
// reduced menu layout with a switch of its own. Main thread only.
#pragma once

#include "BrePalettes.h"

#include "BrePanes.h"

#include "TeloTypes.h"
#include "Windows.h"
#include "TablatureProvisoire.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// Documents and their windows.
// 0 score document, 1 or 2 an editor window.
// '1' to '9', -1 when the document has none.
// 1 to go on with the quit, 0 when the user cancelled.

// The menu handler of the command dispatcher.


// Selection of a score.

// The special windows.


// Outside programs and sound input.

// Keyboard map: a binding, and the keys of the map's menu commands shown on
// their items.



// Whether the view follows the playback (menu 1004 position 12).

// The last menu command's text for Edit > Repeat, empty when none; the
// command dispatcher keeps it (its header's menu names clash with ours).

