// The shell's observer of the model's documents: each document signal
// becomes the routine of the document's window pane (its modified mark and
// title, its redraws), the window list the autoload records and reopens,
// where a document's view begins (its pane's scroll position), the play
// at opening an MSF file asks for, and the dialogs through which the model
// asks the user (a password, a package's entry, the open and save files,
// the audio export's options). Installed at start-up, before any document
// exists.
#pragma once

// Installs the windows' observer (again); the program and the test programs
// of the application link this file through it.
void InstalleObservateurFenetres(void);
