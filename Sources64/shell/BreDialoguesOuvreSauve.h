// The program's dialogs and windows as opening and saving ask them
// (InterfaceOuvreSauve, files/BreOuvreSauve.h). Main thread only.
#pragma once

// Makes them what the open and save routines ask.
void InstalleDialoguesOuvreSauve(void);
