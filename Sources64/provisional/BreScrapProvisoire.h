// Weak stand-ins for the services copy, paste and the selection edits call
// in modules not built yet: the other kinds' clipboard flavours (each does
// nothing, so an absent flavour pastes nothing), the graphic object codecs
// of a 'Note' record and the slur builder.
#pragma once

#include "BREPOBJ.h"
#include "BreLois.h"
#include "SINSTRUMProvisoire.h"
#include "BreScrapAudio.h"

struct AttributsElement;

void CopieSelectionObjets(PartitionHdl partition);

// The graphic objects an element's marks of kind 106 refer to.
void EcritObjetsElement(PorteeHdl portee, uint16_t attributs);
Boolean LitObjetsElement(PorteeHdl portee, AttributsElement *attributs);

