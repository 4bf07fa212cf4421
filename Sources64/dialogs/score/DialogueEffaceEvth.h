// Dialog 1173, erasing the page-layout adjustments of a score: one box per
// kind the score holds, and one for the page-layout settings. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// Erases what the user checks as one undo unit and redraws the document.
// True when confirmed.
Boolean DialogueEffaceReglagesEvth(SDoc *doc);
