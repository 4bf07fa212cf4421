// The choosers of ready-made files, each over the installation's folder
// and the user's folder of its kind: accordion definitions (dialog 1136,
// ".acc"), effects presets (10003, ".fx") and drum models (1149, ".mus",
// ".zel", ".mid"), the last one playing the selected model while the user
// browses. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct SDoc;
struct FichierModele;

enum { kDialogueChoixAccordeon = 1136, kDialogueChoixEffet = 10003, kDialogueChoixModeleBatterie = 1149 };

// The chosen file's full path into `chemin` (`taille` bytes); false on
// Cancel.
Boolean DialogueChoixAccordeon(char *chemin, size_t taille);
Boolean DialogueChoixEffet(char *chemin, size_t taille);
Boolean DialogueChoixModeleBatterie(char *chemin, size_t taille);

// A hidden document holding the drum part of a score file (its drum and
// percussion staves), empty when the file does not open; null when no
// document can be made.
SDoc *ChargeModeleBatterie(const char *chemin);

// The list filters: whether a file of the current folder is listed, and
// under what name (kTailleNomAffiche bytes).
Boolean FiltreAccordeon(const char *nomFichier, FichierModele *fichier, char *nomAffiche);
Boolean FiltreEffet(const char *nomFichier, FichierModele *fichier, char *nomAffiche);
Boolean FiltreModeleBatterie(const char *nomFichier, FichierModele *fichier, char *nomAffiche);

// The drum chooser's listen flag (on at start-up) and its preview.
Boolean GetEcouteModeleBatterie(void);
void SetEcouteModeleBatterie(Boolean ecoute);
SDoc *GetApercuModeleBatterie(void);
// The list of the chooser that is open, null when none (for the tests).
struct ListeFichiers *GetListeChoixPredefini(void);
