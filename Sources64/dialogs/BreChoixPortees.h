// Choosing one staff of a score for a purpose: the staff that best carries
// the sung lead line (ranked, with or without asking), the fretted
// tablature staff, and the counting of the staves that carry lyrics or a
// fretted tablature.
#pragma once

#include "BreRolesPortees.h"
#include "Portees.h"

#include <string>

// The rank of a lead-line score (ScoreRolePortee) shown as stars: one per whole 1000 points, at most five, none
// for a staff that already has texts.
int16_t EtoilesRolePortee(PorteeHdl candidat, int32_t score);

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

// The fretted tablature staff to work on: with none or one, that one (or
// null) without asking; otherwise the user's choice in a list, null when
// cancelled.
PorteeHdl ChoisitPorteeTablature(PartitionHdl partition);
