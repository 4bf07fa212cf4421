// What the alerts need of modules that have not landed yet: the alert
// tokens of Token.cfg, the cursor table, the help tip, the palette
// layering and the quit-request flag. Weak definitions in
// BreAlertesProvisoire.cpp; the real modules replace them.
#pragma once

#include "BrePalettes.h"

#include "SysIcons.h"
#include "StringObjects.h"
#include "Windows.h"

// Token.cfg of the settings folder: lines "kind id value".
int16_t LitToken(const char *genre, int16_t id, int16_t *valeur);
void EcritToken(const char *genre, int16_t id, int16_t valeur);
void SupprimeToken(const char *genre, int16_t id);

void SetCurseur(int16_t n);
void AutoriseQuitter(Boolean autorise);
// Handles the update and activate events already pending.
void TraiteEvenementsDialogue(void);
