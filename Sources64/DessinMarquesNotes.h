// Shapes of note marks, drawn at an anchor in window coordinates of the
// current port; s is the staff's glyph size (72 nominal). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct AttributsElement;

// Whether hidden marks show in the score's current view.
Boolean AfficheMarquesCachees(PartitionHdl partition);
void DessineAccentMarque(float x, float y, float s);
void DessineTiretMarque(float x, float y, float s);
void DessineTInverseMarque(float x, float y, float s);
// The radius of the dot at that glyph size and resolution.
int32_t RayonPointMarque(float s);
void DessinePointMarque(float x, float y, float s);
void DessineTraitsTremolo(PorteeHdl portee, int16_t n, float x, float y, float s);
// Glyph 96, the accidental glyph unless 0, then the wave glyph as many
// times as the attachment's trill length (once without an attachment).
// The count of wave glyphs drawn.
int16_t DessineTrilleMarque(uint8_t alteration, const AttributsElement *attributs, float x, float y);
void TraceArcMarque(float gauche, float y, float droite, float k);
