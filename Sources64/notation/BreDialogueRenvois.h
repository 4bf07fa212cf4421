// The jumps and repeats dialog (1132): the list of a score's marks, one
// mark edited at a time, marks added, deleted or taken from the predefined
// ones, and the play order shown or typed as text. Every change applies to
// the score at once (play order rebuilt, windows refreshed); Cancel puts
// back the table and play order of the opening. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Renvoi;
struct SDoc;

enum {
    kDialogueRenvois = 1132,
    kListeTextesRenvois = 1064,
    kListePlacementsRenvois = 1065,
    kListeSuitesRenvois = 1066,
    kListeModesRenvois = 1067,
    kListeSignesRenvois = 1068,
    kListeSautsRenvois = 1069,
    kListeBarresRenvois = 1101,
    kTailleNomRenvoi = 256,
    kTailleDescriptionRenvoi = 1024
};

// Items of dialog 1132.
enum {
    kItemRenvoiOK = 1,
    kItemRenvoiAnnuler = 2,
    kItemRenvoiListe = 3,
    kItemRenvoiNouveau = 4,
    kItemRenvoiSupprime = 5,
    kItemRenvoiPredefini = 6,
    kItemRenvoiMesure = 7,
    kItemRenvoiCible = 8,
    kItemRenvoiNombre = 9,
    kItemRenvoiTexte = 10,
    kItemRenvoiStyle = 11,
    kItemRenvoiCopieStyle = 12,
    kItemRenvoiCollerStyle = 13,
    kItemRenvoiCouleur = 14,
    kItemRenvoiGenre = 15,
    kItemRenvoiPlacement = 16,
    kItemRenvoiSuite = 17,
    kItemRenvoiMode = 18,
    kItemRenvoiPassage1 = 19, // to 34: passes 1 to 16
    kItemRenvoiModeTexte = 35,
    kItemRenvoiOrdre = 36,
    kItemRenvoiApercu = 37,
    kItemRenvoiDescription = 38,
    kItemRenvoiFond1 = 39,
    kItemRenvoiFond2 = 40,
    kItemRenvoiLibellePassages = 44
};

// Runs the dialog on the document's score with a row selected; true on OK.
Boolean DialogueRenvois(SDoc *doc, int16_t ligne);
// The short name of a mark (UTF-8, at most kTailleNomRenvoi bytes).
void NomRenvoi(const Renvoi *renvoi, char *nom);
// Its line in the dialog's list: "*" for a jump, the bar number, the name,
// the target and the passes it plays on.
void LigneListeRenvoi(const Renvoi *renvoi, char *ligne);
// The one-sentence description of a mark of a score.
void DescriptionRenvoi(PartitionHdl partition, const Renvoi *renvoi, char *texte, size_t taille);
