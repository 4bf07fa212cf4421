// Stand-ins for what the group commands need of modules not built yet:
// staff duplication after a staff or its group, and the alignment of the
// score's staff groups ('grou') with the linked groups. All weak, so the
// real routines replace them at link time. Provisional.
#pragma once

#include "BreDocument.h"

struct Portee;
typedef Portee **PorteeHdl;

PorteeHdl DupliquePorteeApres(SDoc *doc, PorteeHdl portee, Boolean groupe, Boolean annulation, int16_t action);
void AligneGroupesAccolades(PartitionHdl partition);
void EtendGroupesAccoladesAuGroupe(PartitionHdl partition, int16_t tete);
