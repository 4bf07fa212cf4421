// The preferences dialog: dialog 5000, its 28 pages in a side list ('Tong'
// 1000, page n is 'Ongl' 5000 + n), each page showing the preferences of
// one subject. Changes go straight into the preferences and the theme
// setup; OK keeps them, applies them and saves, Cancel puts back the copies
// taken when the dialog opened and hands the toolbox back what the pages
// had handed it at once (dark mode, the selection colour, the cursor and
// display scales, the theme). Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct ContexteDialogue;

enum {
    kDialoguePreferences = 5000,
    kOngletsPreferences = 1000,
    kNbPagesPreferences = 28
};

// Page numbers ('Tong' positions).
enum {
    kPagePrefThemes = 0,
    kPagePrefInterface = 1,
    kPagePrefIcones = 2,
    kPagePrefDemarrage = 3,
    kPagePrefEdition = 4,
    kPagePrefAnnulation = 5,
    kPagePrefApparence = 6,
    kPagePrefEcran = 7,
    kPagePrefEcho = 8,
    kPagePrefLecture = 9,
    kPagePrefChargement = 10,
    kPagePrefSauvegarde = 11,
    kPagePrefImpression = 12,
    kPagePrefImportMidi = 13,
    kPagePrefPistesNumeriques = 17,
    kPagePrefPolices = 18,
    kPagePrefPalettes = 19,
    kPagePrefDock = 20,
    kPagePrefClavier = 21,
    kPagePrefPaths = 22,
    kPagePrefScripts = 23,
    kPagePrefMarques = 24,
    kPagePrefNuances = 26,
    kPagePrefBasseChiffree = 27
};

// Items of the pages, as the tests and the whole-program runs reach them.
enum {
    // Themes
    kItemThemesListe = 6,
    kItemThemesMail = 13,
    kItemThemesWeb = 14,
    kItemThemesWeb2 = 15,
    kItemThemesModeSombre = 27,
    // Interface
    kItemInterfacePremierPotard = 6,
    kItemInterfaceStandard = 10,
    kItemInterfaceSansEffets = 11,
    kItemInterfaceTokens = 12,
    kItemInterfaceSelecteursSysteme = 13,
    // Edit
    kItemEditionFichiersMenu = 6,
    // Undo
    kItemAnnulationMultiple = 6,
    kItemAnnulationNombre = 7,
    kItemAnnulationRefaire = 8,
    kItemAnnulationPurge = 16,
    // Screen
    kItemEcranSelection = 10,
    kItemEcranImageFond = 9,
    kItemEcranResolution = 13,
    kItemEcranDouble = 14,
    kItemEcranImageBureau = 17,
    kItemEcranChoixBureau = 18,
    kPremierePictureFond = 2000,
    kItemEcranCurseur = 21,
    // Save
    kItemSauveAucun = 7,
    kItemSauveRappel = 8,
    kItemSauveAuto = 9,
    kItemSauveHeures = 10,
    kItemSauveJeuCaracteres = 15,
    kListeJeuxCaracteres = 406,
    kItemSauveBak = 12
};

// Runs the dialog at the kept tab (see OuvrePreferencesPage).
void DialoguePreferences(void);
// Runs the dialog at the page of that name ("Themes", "Undo", "Keyboard ",
// "Print/export", "Midi Import" ...); an unknown name opens it where it
// was last left.
void OuvrePreferencesPage(const char *nom);
// The page a name leads to, -1 when none.
int16_t PagePreferencesNommee(const char *nom);
// Whether a page is offered: never 23, 26 and 27; 20 only with a dock;
// 2 and 19 not with dock mode 1.
Boolean FiltrePagePreferences(ContexteDialogue *contexte, int16_t page);

// The three addresses of the Themes page come from the theme's own texts:
// only http:, https: and mailto: addresses are opened (a bare host name is
// taken as http), each handed whole as one argument to the opener; false
// when the address was refused.
Boolean OuvreAdresseTheme(const char *adresse);
// The mail address of a theme: a plain address or a mailto: one, handed
// to the mail composer with the subject "About your skin".
Boolean EcritAuteurTheme(const char *adresse);

// The native format versions the Save page offers (row 0 the current one)
// and the label of a row: "Tivane v2.9.6 (May 2018)", with the months from
// string list 320 + the interface language and the span each version was
// current, up to the given month and year for row 0. An unknown row gives
// "???".
enum { kNbVersionsSauvegarde = 9 };
uint16_t CodeVersionSauvegarde(int16_t ligne);
void LibelleVersionSauvegarde(int16_t ligne, int16_t mois, int16_t annee, char *texte, size_t taille);
