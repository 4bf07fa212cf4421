// Tablature records of staves: the search for the record that applies to a
// staff (its own, or a shared one of its linked group), creation, removal
// and copy, the relays that route a member's routines to its group head's
// record, the accessors of drawing and editing, switching a staff into and
// out of tablature and the settings dialog. Every call accepts a staff to
// which no record applies and then does nothing. Main thread only.
#pragma once

#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct LongPoint;

// Finding the record.
TablaturePorteeHdl GetTablaturePortee(PorteeHdl portee);
Boolean HasTablaturePortee(PorteeHdl portee);
Boolean PossedeTablaturePortee(PorteeHdl portee);
PorteeHdl GetPorteeProprietaireTablature(PartitionHdl partition, TablaturePorteeHdl tablature);

// Creating, removing, copying. Creation answers null, with the staff left
// as it was, when no record can be allocated.
TablaturePorteeHdl CreeTablaturePortee(PorteeHdl portee, int16_t famille);
void ReinitialiseTablature(TablaturePorteeHdl tablature);
void ReinitialiseTablatureFamille(TablaturePorteeHdl tablature, Boolean depuisFichier);
void SupprimeTablaturePortee(PorteeHdl portee);
void SupprimeTablatureGroupe(PorteeHdl portee);
// Frees the records of the staff's linked group (the staff alone outside a
// group) whose staves are no longer tablature staves.
void NettoieTablaturesGroupe(PorteeHdl portee);
TablaturePorteeHdl DupliqueTablaturePortee(PorteeHdl portee);
void InstalleRoutinesTablature(PorteeHdl portee, int32_t famille);
void InstalleRelaisTablatureGroupe(PorteeHdl portee);

// Accessors for drawing and editing.
void InvalideTablaturePortee(PorteeHdl portee);
void InvalideTablatureSiOption(PorteeHdl portee);
void AppliqueStylesPrefTablature(PorteeHdl portee);
void AppliqueStyleChiffresTablature(PorteeHdl portee, const EltPortee *element);
void AppliqueStyleTexteTablature(PorteeHdl portee, const EltPortee *element);
void AppliqueStyleEnteteTablature(PorteeHdl portee);
// Whether selected elements take the selection colour in the first two
// styles (on unless the caller draws for output, such as printing).
void SetSurbrillanceSelectionTablature(Boolean active);
Boolean GetSurbrillanceSelectionTablature(void);
void DessineTexteTablature(const char *texte);
Boolean PointDansZoneTablature(PorteeHdl portee, const LongPoint *point);
Boolean PointDansCadreTablature(PorteeHdl portee, Point point);
int32_t GetYElementTablatureIndex(PorteeHdl portee, int32_t i);
int32_t GetYLayoutElementTablature(PorteeHdl portee, int32_t i);
int32_t GetYLayoutTablature(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                            uint8_t *affichage);
int32_t GetLargeurElementTablature(PorteeHdl portee, int32_t i, LongRect *rect);
// A mark's anchor from the note's point (its x and its tablature line)
// through the record's placement routine; false, the point left alone,
// when the record has none.
struct MarqueElement;
Boolean PlaceMarqueSurTablature(Boolean ecran, PorteeHdl portee, const EltPortee *element, const MarqueElement *marque,
                                int32_t *x, int32_t *y);
// Mouse-position information over the tablature area: false outside it or
// for a text record whose first byte is below -1.
Boolean InfoSourisTablature(PorteeHdl portee, const LongPoint *point, void *texte, uint8_t drapeau);
void MarqueFlagSelectionElement(PorteeHdl portee, EltPortee *element);
void EffaceFlagSelectionElement(PorteeHdl portee, EltPortee *element);
void EffaceSelectionElementsPortee(PorteeHdl portee);
void MetAJourDockTablature(void);

// The tablature position of an element: fret in the first byte, string in
// the second.
uint8_t GetCaseElement(const EltPortee *element);
uint8_t GetCordeElement(const EltPortee *element);
void SetCordeCaseElement(EltPortee *element, uint8_t corde, uint8_t cas);

// Switching, and what the settings dialog (DialogueTablaturePortee) does
// to the score.
void BasculeAffichageTablature(PorteeHdl portee, Boolean montre);
// A new record of family famille (kFamilleFrettes, kFamilleHarmonica,
// kFamilleAccordeon) on portee, reset, in an undo unit of its own.
void CreeTablatureFamille(PorteeHdl portee, int16_t famille);
// After the settings of record t were confirmed for its tablature staff
// cible of score courante: a staff that was not tablature before
// (typeAvant) gets its strings assigned and its selection cleared, and the
// pitches of every staff of the record follow their strings and frets.
void AppliqueReglagesTablature(PartitionHdl courante, PorteeHdl cible, TablaturePorteeHdl t, TypePortee typeAvant);
void AppliqueCordeCaseSelection(PorteeHdl portee, const EltPortee *modele);
