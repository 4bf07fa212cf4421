// Least form of the effects editor that the effect marks and the attached
// object list open: a scripted answer instead of the dialog. Provisional.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct ObjetFX;

// The editor on a mark's chain: true when confirmed, the record then
// holding the edited values. The stand-in confirms without change unless a
// script says otherwise.
Boolean EditeFX(PartitionHdl partition, PorteeHdl portee, ObjetFX *fx, int32_t a, int32_t b);
void OuvreRessourcesEditeurFX(void);
void FermeRessourcesEditeurFX(void);

// The script: the answer of the next calls, and a routine that changes the
// record on a confirmed call (null: none). The number of calls so far.
void SetReponseEditeFX(Boolean confirme, void (*modifie)(ObjetFX *fx));
int32_t GetNbAppelsEditeFX(void);
