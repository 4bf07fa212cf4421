// The label that follows the mouse while an auditioned note is tuned by
// dragging (JoueNoteAudition without its flag): "name/velocity". Main
// thread only.
#pragma once

// The text of the mouse-following label ("name/velocity") last shown while
// a note was tuned with the mouse; "" before the first.
const char *GetTexteEtiquetteNote(void);
