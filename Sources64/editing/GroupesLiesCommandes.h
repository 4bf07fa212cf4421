// Commands on linked staff groups (multi-staff instruments): linking the
// selected staves, dissolving groups, the group pop-up menu, adding,
// deleting and taking out a member, and merging staves into one. Every
// command records an undo unit and puts the view back where it was.
// Main thread only.
#pragma once

#include "BreDocumentModele.h"
struct SDoc;
#include "Menus.h"
#include "QuickDraw.h"

struct Portee;
typedef Portee **PorteeHdl;

enum { kMenuGroupePortee = 327 };

void MemorisePositionVue(SDoc *doc);
void RestaurePositionVue(SDoc *doc);
void LiePorteesSelectionnees(SDoc *doc, Boolean annulation);
void DelieGroupes(SDoc *doc, int16_t premiere, int16_t derniere, Boolean annulation);
// Links the staves premiere..derniere: they become the selection's staff
// range, which is then linked as above.
void CommandePorteesPlage139(SDoc *doc, int16_t premiere, int16_t derniere, Boolean annulation);
void MenuGroupePortee(SDoc *doc, Point point, int16_t index);
// Items premierItem onward name the members premiere..derniere: each member
// but a graphic staff gets a round swatch of its colour in the score's
// eight-colour cycle (its place in the group counts from the head).
enum { kTaillePastilleMembre = 12 };
void PosePastillesMembresGroupe(MenuHandle menu, PartitionHdl p, int16_t premiere, int16_t derniere,
                                int16_t premierItem);
// The new, empty member, or null when the staff could not be duplicated.
PorteeHdl AjoutePorteeAuGroupe(SDoc *doc, PorteeHdl portee, Boolean annulation);
// One copy of the staff right after it, or with `groupe` of every staff of
// its linked group after the group's last staff, under an undo unit of
// label `action` when asked; the last copy, null when none was made. A
// single copy of an active member is inactive, and an unlinked inactive
// source is linked to its copy. Each copy joins the current view.
PorteeHdl DupliquePorteeApres(SDoc *doc, PorteeHdl portee, Boolean groupe, Boolean annulation, int16_t action);
// True when the staff was deleted (a staff that holds something asks first).
Boolean SupprimePorteeGroupe(PorteeHdl portee);
// 1 when the staff was in a group.
int16_t RetirePorteeDuGroupe(PorteeHdl portee);
int16_t FusionnePorteeDansPortee(SDoc *doc, int16_t source, int16_t cible);
int16_t FusionneGroupe(SDoc *doc, PorteeHdl portee);
void FusionneGroupeAvecAnnulation(PorteeHdl portee);

// The member name of a new staff: application string 546 applied to the
// head's name and a number, or "name number" when that string is not a
// format of one text and one integer.
void NomMembreGroupe(const char *nomTete, int32_t n, char *nom, size_t taille);
