// Stand-ins for the services the preference dialogs (tablature settings,
// staff kind, ready-made file choosers, rhythm patterns, the curve item)
// call before their subsystems provide them. The neck services: the neck
// editor (declined), applying a neck to a staff (its routines re-installed
// and its tablature rebuilt), the chord diagrams' neck note (nothing) and
// the cleaning of a group's records (nothing is freed). Each is weak.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;

Boolean ExecuteDialogueManche(TablaturePortee *tablature);
void AppliqueManche(PorteeHdl portee);
void NoteMancheUtilisee(Handle diagrammes, int32_t manche);
void NettoieTablaturesGroupe(PorteeHdl portee);

// The staff kind dialog's neighbours: the default drum kit of a staff, an
// audio staff made of a staff (its kind only), a named instrument
// (declined) and the singing palette's redraw (nothing).
struct SDoc;
void InitKitPercussionPortee(PorteeHdl portee, int16_t kit);
void ConvertitEnPorteeAudio(SDoc *doc, PorteeHdl portee);
int16_t CreeInstrumentNomme(struct Partition **partition, const char *nom);
void RedessinePaletteCantolin(void);

// The instrument dialog's title marked as modified (nothing yet).
void MarqueTitreDialogueInstrument(DialogPtr dialogue);

// An accordion definition's names from its file ("DebutAccordeon" ...
// "FinAccordeon": the keys NomFr and NomGb, each up to 63 bytes); false
// when the file cannot be read.
Boolean LitNomsFichierAccordeon(const char *chemin, char nomFr[64], char nomGb[64]);

// The rhythm patterns' neighbours: one track per percussion staff of a
// score (named after the staff, on its instrument, without its notes yet)
// into a pattern of another,
// and the accompaniment's regeneration mark (nothing).
void RemplitRythmeDepuisPartition(struct Partition **source, struct Partition **partition, int16_t index);
void MarqueAccompagnementModifie(struct Partition **partition);
