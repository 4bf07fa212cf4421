// What the alerts need of modules that have not landed yet: the toolbox's
// sheet alert, the alert tokens of Token.cfg, the cursor table, the help
// tip, the palette layering and the quit-request flag. Weak definitions in
// BreAlertesProvisoire.cpp; the real modules replace them.
#pragma once

#include "BrePalettes.h"

#include "StringObjects.h"
#include "Windows.h"

extern "C" {
// A modal alert of a message, an explanation and up to three buttons (a
// title of one character or less is absent); the button chosen (1 to 3),
// 0 when the alert cannot be made.
int16_t TeloManageSheetAlert(WindowPtr parent, int16_t type, const char *message, const char *explication,
                             const char *bouton1, const char *bouton2, const char *bouton3, int16_t itemDefaut,
                             CFStringEncoding encodage);
}

// Token.cfg of the settings folder: lines "kind id value".
int16_t LitToken(const char *genre, int16_t id, int16_t *valeur);
void EcritToken(const char *genre, int16_t id, int16_t valeur);
void SupprimeToken(const char *genre, int16_t id);

void SetCurseur(int16_t n);
void AutoriseQuitter(Boolean autorise);
// Handles the update and activate events already pending.
void TraiteEvenementsDialogue(void);
