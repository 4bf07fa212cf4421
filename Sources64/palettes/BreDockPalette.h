// The dock as a palette beside the others: its window hidden and shown
// around full-window work, the thickness it takes off the screen while it
// shows, and the edge and thickness it opens with. Main thread only.
#pragma once

#include "BreDockEtat.h"

// Dock mode only: the dock window hidden (the screen rectangles then keep
// their whole size) and shown again.
void CacheFenetreDock(void);
void MontreFenetreDock(void);
// The thickness of the dock on the screen: 0 outside dock mode, without
// its window or while the window is hidden.
int32_t GetEpaisseurDockVisible(void);
// The edge (0 top, 1 left, 2 right, 3 bottom; negative keeps it) and the
// thickness (0 or less keeps it) the dock opens with; saved at once.
void SetPositionDock(int32_t cote, int32_t taille);
void GetPositionDock(int32_t *cote, int32_t *taille);
