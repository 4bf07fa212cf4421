// The panes' side of a score's bar tables: every view of a document keeps
// its own copy of the notated table, its display tables take the pane's
// zoom, and its panes keep the pages they laid out. Main thread only.
#pragma once

// Installs what the panes keep of the bar tables (score/TablesMesures.h).
void InstalleVuesTablesFenetres(void);
