// The password prompt and the protection dialog of a protected document
// (dialogs 1093 and 1092). The password is typed into masked fields that
// neither show nor copy their text. Main thread only.
#pragma once

#include "BreProtection.h"

struct SDoc;

// True when the document may be used: at once when it is unprotected or
// already unlocked, otherwise after the masked prompt (dialog 1093).
Boolean DemandeMotDePasseDocument(SDoc *doc);
// The protection dialog (File > Password...): true when the protection
// changed. Asks the password first.
Boolean DialogueProtectionDocument(SDoc *doc);
// Makes the masked prompt the model's way of asking a password.
void InstalleDemandeMotDePasseDialogue(void);
