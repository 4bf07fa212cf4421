// The singing-synthesis palette ("Cantolin", 6025): the sung staves of the
// front document as singers on a stage.
#pragma once

// When the palette is open, its whole window is drawn again at the next
// update: after changes of singing settings, lyrics, undo and redo, staff
// edits and models.
void RedessinePaletteCantolin(void);
