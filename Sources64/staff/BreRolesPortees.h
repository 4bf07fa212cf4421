// The role a staff plays in its score, as the model ranks it: the staff
// that best carries the sung lead line, and the staves that show a fretted
// tablature. The choosers that ask the user are the dialogs' (in
// BreChoixPortees.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Whether a staff may be chosen; the default accepts a user staff of a
// notation kind.
typedef Boolean (*FiltrePortee)(PorteeHdl portee);

Boolean EstPorteeCandidateRole(PorteeHdl portee);

// The lead-line score of a candidate: the higher, the likelier the staff
// carries the sung tune (the reference, when given, is the staff whose
// lyrics are being placed).
int32_t ScoreRolePortee(PorteeHdl candidat, PorteeHdl reference);
// The best candidate, the first one on equal scores; null when no staff
// passes the filter (null filter: the default). The reference is never a
// candidate.
PorteeHdl MeilleurePorteeParRole(PartitionHdl partition, PorteeHdl reference, FiltrePortee filtre);

// Whether the staff shows a fretted tablature: a tablature record whose
// code is of neither the harmonica (2000..2999) nor the accordion (3000
// and above) family.
Boolean EstPorteeSansNiveau(PorteeHdl portee);
// The staves with a fretted tablature, one per record (a linked group that
// shares its record is one); the last one to *derniere when given (null
// when none).
int16_t CompteTablaturesFrettees(PartitionHdl partition, PorteeHdl *derniere);
