// What the dialog kit needs of the menus, palettes, help, playback, event
// loop and dialog item modules, in their final form. Weak definitions in
// BreDialogueProvisoire.cpp stand in until those modules are built.
#pragma once

#include "BreRessources.h"
#include "BrePalettes.h"
#include "BreListesClavier.h"

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

struct ContexteDialogue;
struct DescripteurPalette;

// Menus 1000 to 1012.
void SauveEtatMenus(uint32_t *etats);
void RestaureEtatMenus(const uint32_t *etats);
void PrepareMenusDialogueModal(Boolean edition, Boolean fichier, Boolean lecture);
void OffreMenuEditionDialogue(Boolean offerte);

// Palettes and the help palette.
void AjusteRectZoneEcran(Rect *rect);

// Help pages of the documentation.
void ChargePageAideDialogue(ContexteDialogue *contexte, int16_t id);
void CliqueBoutonAideDialogue(ContexteDialogue *contexte, Point point);
void DessineBoutonAideDialogue(ContexteDialogue *contexte);
void OuvrePageAide(const char *nom);
void OuvreIndexAide(void);
void OuvreMailAssistance(Boolean capture, const char *texte);
Boolean IsToucheAide(const EventRecord *evenement);
Boolean IsToucheCaptureEcran(const EventRecord *evenement);

// Event loop and windows.
void TraiteEvenementHautNiveau(EventRecord *evenement);
Boolean EstFenetreDocument(WindowPtr fenetre);
void MiseAJourFenetre(WindowPtr fenetre);
int16_t SelectFenetreEtPalettes(WindowPtr fenetre);
void MenuBaseSon(int16_t item);
void SetCurseur(int16_t n);

// Resources of the application's files.
void DisposeHandleEtNul(Handle *h);

// Dialog item kit: its widgets besides the edit fields, which the loop and
// the closing reach themselves.

