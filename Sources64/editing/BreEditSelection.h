// Edit commands on the selection of a score: clear (with the realignment
// of staves that lost different times), delete before the insertion point,
// replace by rests, retrograde, mirror, level values, removing marks,
// recognising written-out ornaments, link and unlink, beams, and merging
// the raw silences imports leave. Main thread only.
#pragma once

#include "BREPOBJ.h"
#include "BreRetouchesPartition.h"

struct Portee;
typedef Portee **PorteeHdl;

// The time the last clear removed from a staff, -1 when it lost nothing.
int32_t GetLongueurEffacee(PorteeHdl portee);
void SetLongueurEffacee(PorteeHdl portee, int32_t longueur);

void EffaceSelectionPartition(PartitionHdl partition);
void EffaceElementsSelection(PartitionHdl partition);
int32_t EffaceSelectionEtAligne(PartitionHdl partition, int16_t sansRealignement);
void SupprimePrecedent(PartitionHdl partition);
void RemplaceParSilences(PartitionHdl partition);

Boolean RetrogradeSelection(SDoc *doc);
void RetrogradePartition(PartitionHdl partition);
// Mirror around the axis chosen with alert 211 (button 1 cancels).
Boolean RenverseSelection(SDoc *doc);
// Mirror of every note of the range around `axe` scale steps.
void RenversePartition(PartitionHdl partition, int16_t axe);
// The diatonic mirror of one pitch, given the key's tonic pitch class and
// the clef's reference pitch.
int32_t HauteurRenversee(int32_t hauteur, int32_t tonique, int32_t referenceCle, int16_t axe);

int32_t GetNiveauSelection(PartitionHdl partition);
void SetNiveauSelection(PartitionHdl partition, int32_t valeur);
int32_t GetNiveau2Selection(PartitionHdl partition);
void SetNiveau2Selection(PartitionHdl partition, int32_t valeur);
void RetablitNiveauSelection(PartitionHdl partition);
void SupprimeMarquesSelection(SDoc *doc, int16_t flag);

void ReconnaitOrnementsSelection(PartitionHdl partition);
void ReconnaitOrnementsPartition(PartitionHdl partition);
void ReconnaitOrnement(PorteeHdl portee, int32_t i, intptr_t taille, uint8_t *change, int16_t *sortie);

int32_t LieSelection(PartitionHdl partition);
void LigatureSelection(PartitionHdl partition, int16_t flag);
// Puts the slurs that start and end inside the selection above the notes
// (flag 1) or below them (flag 0).
void SetSensLiaisonsSelection(SDoc *doc, int16_t flag);
// Applies the palettes' current choices to every selected element: the
// aspect and mark palettes, the accidental (not the natural choice, and not
// while the rest palette is on), then the note value, tuplet or dots.
void AppliquePalettesSelection(SDoc *doc);

void FusionneSilencesDocument(SDoc *doc);
// Gives every raw silence the duration that brings it to the end of its
// bar; *index (when given) receives the last element changed, -1 none.
void AjusteSilencesMesure(PorteeHdl portee, int32_t *index);
