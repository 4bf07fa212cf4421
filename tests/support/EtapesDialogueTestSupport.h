// A dialog played from a script: each turn of a dialog's loop runs the
// current step, which reads the dialog, plays the user's part (a click
// posted on a point of an item, or a forced item) and answers true when
// done; a step that waits for the dialog to catch up answers false and runs
// again next turn. Past the script or its patience the dialog is
// cancelled, so a fault cannot hang the test. Install `JoueEtape` as the
// dialogs' idle procedure and reset the step and the turns before each run.
#pragma once

#include "BreDialogue.h"
#include "Dialogs.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace etapes_dialogue {

inline std::vector<std::function<bool(DialogPtr)>> gEtapes;
inline size_t gEtape;
inline int32_t gTours;
// Loop turns the script may take before the dialog is cancelled.
inline int32_t gPatienceEtapes = 300;

inline void JoueEtape(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gEtape >= gEtapes.size() || ++gTours > gPatienceEtapes) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    if (gEtapes[gEtape](c->dialogue))
        gEtape++;
}

// A step that chooses an item as if it were clicked.
inline bool Choisit(int16_t item)
{
    SetChoixDialogueForce(item, 0);
    return true;
}

}  // namespace etapes_dialogue
