// Choosing one staff of a score for a purpose: the staff that best carries
// the sung lead line (ranked, with or without asking), the fretted
// tablature staff, and the counting of the staves that carry lyrics or a
// fretted tablature.
#pragma once

#include "Portees.h"

#include <string>

// Whether a staff may be chosen; the default accepts a user staff of a
// notation kind.
typedef Boolean (*FiltrePortee)(PorteeHdl portee);

Boolean EstPorteeCandidateRole(PorteeHdl portee);

// The lead-line score of a candidate: the higher, the likelier the staff
// carries the sung tune (the reference, when given, is the staff whose
// lyrics are being placed).
int32_t ScoreRolePortee(PorteeHdl candidat, PorteeHdl reference);
// Its rank shown as stars: one per whole 1000 points, at most five, none
// for a staff that already has texts.
int16_t EtoilesRolePortee(PorteeHdl candidat, int32_t score);

// The best candidate, the first one on equal scores; null when no staff
// passes the filter (null filter: the default). The reference is never a
// candidate.
PorteeHdl MeilleurePorteeParRole(PartitionHdl partition, PorteeHdl reference, FiltrePortee filtre);
// The same ranking shown in a list to choose from (with fewer than two
// candidates, no dialog): null when cancelled or when there is none. The
// line is the reference's text line shown as a preview.
PorteeHdl ChoisitPorteeParRole(PartitionHdl partition, PorteeHdl reference, int16_t ligne, FiltrePortee filtre,
                               Boolean avecUndo);

// A chooser's row for a staff: its name ("<...>" without one), `marque`
// after it, then its number in the score and the first words of its lyrics
// (or, without lyrics, the names of its first notes), so that staves of
// one name can be told apart.
std::string LigneListePortee(PorteeHdl portee, const std::string &marque);
// The syllables of the staff's lyrics line (its words split at hyphens).
int32_t CompteSyllabesPortee(PorteeHdl portee);

// The staves that carry a lyrics line; the last one to *derniere when given.
int16_t ComptePorteesParoles(PartitionHdl partition, PorteeHdl *derniere);
// The first staff that shows its lyrics line, null when none does.
PorteeHdl PremierePorteeParolesAffichees(PartitionHdl partition);

// Whether the staff shows a fretted tablature: a tablature record whose
// code is of neither the harmonica (2000..2999) nor the accordion (3000
// and above) family.
Boolean EstPorteeSansNiveau(PorteeHdl portee);
// The staves with a fretted tablature, one per record (a linked group that
// shares its record is one); the last one to *derniere when given (null
// when none).
int16_t CompteTablaturesFrettees(PartitionHdl partition, PorteeHdl *derniere);
// The fretted tablature staff to work on: with none or one, that one (or
// null) without asking; otherwise the user's choice in a list, null when
// cancelled.
PorteeHdl ChoisitPorteeTablature(PartitionHdl partition);
