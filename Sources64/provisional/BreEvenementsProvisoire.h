// Stand-ins for what the event loop calls of the menu bar, the commands, the
// document windows, the palettes and dock, the dialogs, the start-up and the
// neighbouring services, until their own modules exist. Every one is weak, so
// the real routine replaces it at link time. Provisional. Main thread only.
#pragma once

#include "BreDossiers.h"
#include "BreRessources.h"
#include "BrePalettes.h"
#include "BreDockSaisie.h"

#include "BreFenetre.h"

#include "BreEnTete.h"

#include "Dialogs.h"
#include "Events.h"
#include "Windows.h"

#include <cstddef>

struct SDoc;
struct DescripteurPalette;

// Menu bar and menu handler.
typedef void (*ProcGestionnaireMenu)(int32_t choix);
int16_t InstalleBarreMenus(void);
void SetGestionnaireMenu(ProcGestionnaireMenu proc);
ProcGestionnaireMenu GetGestionnaireMenu(void);
void GestionnaireMenu(int32_t choix);

// Key handlers.
void ToucheEnfoncee(EventRecord *event, int16_t repetition);
void ToucheRelachee(EventRecord *event);

// High-level events and the start-up marker.
void TraiteEvenementHautNiveau(EventRecord *event);
void TraiteAppleEventsEnAttente(void);
void SupprimeMarqueurDemarrage(void);

// Document records and windows.
SDoc *GetDocumentFromWindow(WindowPtr fenetre);
DialogPtr GetDialogueDocument(SDoc *doc);
Boolean NouveauDocumentDepuisModele(void);
void TacheSauvegardeAuto(void);
void ClicDansDocument(WindowPtr fenetre, EventRecord *event, int16_t *item, Boolean *fin);

// Dialog contexts and the modal loops' idle procedure.
struct ContexteDialogue;
ContexteDialogue *GetContexteDialogue(DialogPtr dialogue);
Boolean AlerteQuestionStr(int16_t n);

// Cursors and mouse tracking.
void ChargeCurseurs(void);
void SetCurseur(int16_t n);
void SuitSourisDocuments(int16_t bouge);
void RefreshInfoSouris(SDoc *pane);

// Palettes and dock.
#include "TablatureProvisoire.h"

// Jukebox, tutorials, documentation search and the sibling browser.
Boolean IsFenetreJukebox(WindowPtr fenetre);
void AgranditJukebox(WindowPtr fenetre);
void FermeJukebox(void);
void PopupCheminJukebox(void);
Boolean EstJukeboxEnLecture(void);
Boolean EstFenetreTutoriels(WindowPtr fenetre);
void FermeTutoriels(void);
Boolean IsFenetreRechercheAide(WindowPtr fenetre);
void AgranditRechercheAide(WindowPtr fenetre);
void FermeRechercheAide(void);
Boolean IsFenetreNavigateurVantrel(WindowPtr fenetre);
void AgranditNavigateurVantrel(WindowPtr fenetre);
void FermeNavigateurVantrel(void);

// Online services and the recognition-program link.
void VerifieMiseAJour(int16_t automatique);
void ComposeMailAssistance(const char *sujet, const char *donneesCrash);
void ActiveLienReconnaissance(Boolean actif);
Boolean EstLienReconnaissanceActif(void);
void TraiteFichierCommandesReconnaissance(void);

// Preferences, configuration files and folders.
void LitPostProcess(int16_t drapeau);
void ChargeClavierOrdinateur(void);

// Undo history, interface images, playback and printing.
void ChargeImagesInterface(void);
Boolean EstChantEnCours(SDoc *doc);
Boolean GetSuiviLecture(SDoc *doc);

// Screen area less the dock, and toolbox calls of the appearance and
// compatibility layers.
void AjusteRectZoneEcran(Rect *rect);
extern "C" {
void CarboniseSetFontAntialias(int16_t actif);
}
