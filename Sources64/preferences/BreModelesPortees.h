// The staff models wizard: the staves of a score composed from staff
// models, small score files of the installation's "Staves" folder and of
// the user's. The wizard lists the models and the score's staves (one row
// per staff group), previews both, adds a model's staves after the chosen
// staff, and edits, deletes and duplicates staves; Cancel gives the score
// back as it was.
#pragma once

#include "BreDocument.h"
#include "BreModelesListe.h"

enum { kDialogueModelesPortees = 1170 };

// True when closed with OK. effaceNoms: the model items are removed from
// every staff at the end; numeroteNoms: every staff gets its default name,
// numbered across the score, when starting and at every insertion.
Boolean DialogueModelesPortees(SDoc *doc, int16_t effaceNoms, int16_t numeroteNoms);
// The document's models dialog, from the staff menu or a staff's button:
// the wizard above, every staff named and numbered across the score.
void DialogueModeles(SDoc *doc, PorteeHdl portee);

// The staff models list's file filter: a score or staff document, named by
// its heading text (a heading beginning with '*' names the model after its
// first kept staff) or by its file name.
Boolean NomModeleFichier(const char *nomFichier, FichierModele *entree, char *nomAffiche);

// Copies the model of that list record (its file found through the
// wizard's library while the wizard is open) into the score after the group of
// staff `apres` (-1: at the end): its instruments, staves and groups, with
// the score's key at every bar. The index of the last staff copied, -1
// when nothing was (a model that cannot be read leaves the score as it
// was).
int16_t InsereModelePortees(PartitionHdl partition, const FichierModele *entree, int16_t apres,
                            int16_t numeroteNoms);

// Staves > Replace from Model…: the user chooses a model of the library
// and the staff's group is replaced by the model's staves, in one undo
// unit. 0 when the choice is declined (nothing changes, no unit opens).
int32_t RemplacePorteesDepuisModele(SDoc *doc, PorteeHdl portee);
// The replacement itself, with the model given: its staves (with bars up
// to the score's count) take the place of the staff's group. 0, with no
// undo unit left, when the model cannot be read.
int32_t RemplacePorteesParModele(SDoc *doc, PorteeHdl portee, const FichierModele *entree);
