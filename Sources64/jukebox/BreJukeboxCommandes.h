// The jukebox's settings file ("Jukebox.cfg" in the preferences folder:
// the list shown last and the window's area), the choice of the list shown
// at opening (the remembered one, else the demonstration list), the list
// commands new, open, save and save as, the window title with its modified
// mark, and the opening and closing of the jukebox window. Main thread
// only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct EventRecord;

enum {
    kDialogueJukebox = 6101,
    kChaineListeSansNom = 60,
    kChaineInviteEnregistrerListe = 371,
    kChaineInviteOuvrirListe = 356,
    kChaineTitreOuvrirListe = 348
};

extern const char kNomReglagesJukebox[];  // "Jukebox.cfg"
extern const char kNomListeDemonstration[]; // "DEMOS.BOX"
extern const char kNomListeAnonyme[];     // "anonyme.box"

// One key of a DebutJukeBox block, read from the keyword reader.
Boolean LitCleJukeboxCfg(const char *cle);
// Reads every block of "Jukebox.cfg" (nothing when it is missing).
void LitReglagesJukebox(void);
// Writes "Jukebox.cfg": false when a write fails (the old file stays).
Boolean EcritReglagesJukebox(void);
// The remembered list and window area.
void GetReglagesJukebox(Rect *aire, int16_t *volume, int32_t *dossierId, char *dossier, size_t tailleDossier,
                        char *nom, size_t tailleNom);

void ChargeListeDemarrage(DialogPtr dialogue);
// The result of the list writer; false when the save dialog was cancelled.
Boolean EnregistreListeJukebox(DialogPtr dialogue, Boolean sauveSous);
Boolean NouvelleListeJukebox(void);
Boolean OuvreListeDialogue(DialogPtr dialogue);
// Replaces the list by the file at `chemin` (relative to the current
// folder); reports a file that does not read. True when it read.
Boolean ChargeListeJukebox(DialogPtr dialogue, const char *chemin);

Boolean OuvreJukebox(const char *chemin, Boolean remetNonModifiee);
// True when the jukebox is closed (or was not open); false when the user
// kept it open.
Boolean FermeJukebox(void);

// The title: the list's name (with its folder when titles show full
// paths) or the unnamed list's name, and " ✓" while modified.
void TitreJukebox(char *texte, size_t taille);
void MetAJourTitreJukebox(void);
void FixeModifieJukebox(Boolean modifie);
void MarqueJukeboxModifie(Boolean modifie);
Boolean EstJukeboxModifie(void);

Boolean EstJukeboxOuvert(void);
Boolean IsFenetreJukebox(WindowPtr fenetre);
WindowPtr GetFenetreJukebox(void);
DialogPtr GetDialogueJukebox(void);
void GetNomListeJukebox(char *nom);
void ActiveFenetreJukebox(void);
void RedessineJukebox(void);
// The menu of the list file's path at a click on the window title.
void PopupCheminJukebox(void);

// The save dialog of the list commands (the path proposed in, the chosen
// path out; false when cancelled). Tests answer it; null puts the dialog
// back.
typedef Boolean (*DialogueSauveJukebox)(char *chemin, size_t taille);
void SetDialogueSauveJukebox(DialogueSauveJukebox dialogue);
