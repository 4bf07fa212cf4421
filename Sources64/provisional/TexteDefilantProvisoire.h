// A text scrolling up through a dialog item, until the application's
// dialogs have their styled-text scroller: the text of the singer files'
// text resource, wrapped to the item's width, in white on a dark ground,
// one pixel up every other tick and round again once it has passed.
// One text at a time. Provisional.
#pragma once

#include "TeloTypes.h"

#include "Dialogs.h"

// Prepares text `id` to scroll through `item`; false when the text is
// missing.
Boolean OuvreTexteDefilant(DialogPtr dialogue, int16_t item, int16_t id);
// Advances and draws the scroll when it is due; true when it drew.
Boolean AnimeTexteDefilant(DialogPtr dialogue);
// Draws it now where it stands (after the item was drawn under it).
void RedessineTexteDefilant(DialogPtr dialogue);
void FermeTexteDefilant(void);
Boolean EstTexteDefilantOuvert(void);
// How far the text has gone up since it started at the item's bottom.
int32_t GetDecalageTexteDefilant(void);
