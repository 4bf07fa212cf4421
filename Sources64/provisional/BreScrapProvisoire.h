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

void EffaceSelectionIMAG(PartitionHdl partition);
void CopieSelectionObjets(PartitionHdl partition);

// The graphic objects an element's marks of kind 106 refer to.
void EcritObjetsElement(PorteeHdl portee, uint16_t attributs);
Boolean LitObjetsElement(PorteeHdl portee, AttributsElement *attributs);

// The duration a drum note takes when it absorbs `duree` of the rest after
// it, no more than `maximum`: the drum staff's rounding rule.
uint32_t ArrondiDureeBatterie(PorteeHdl portee, uint32_t duree, uint32_t maximum);
