// A page of a score drawn small into a dialog: the model chooser's and the
// staff models wizard's previews.
#pragma once

#include "BreDocument.h"

// Page n (from 1) of a document made with CreeDocumentInvisible and laid
// out by PrepareDocumentInvisible (which gave the page's rectangle),
// recorded as a picture, played off screen at three times the size of a
// sheet fitted into the zone of the current port and reduced onto it. False
// when there is no such page.
Boolean DessineApercuPage(SDoc *doc, int16_t page, const Rect *rectPage, const Rect *zone);
