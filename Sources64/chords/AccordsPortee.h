// A staff's chord list (the chord names of its chord line, built on
// demand from the line) and its chord diagrams: what goes when a staff
// loses them. Main thread only.
#pragma once

struct Portee;
typedef Portee **PorteeHdl;

// Frees the staff's chord list and clears the field; the list is built
// again from the chord line when next asked for.
void DisposeListeAccords(PorteeHdl portee);
// Frees the staff's chord diagram records and leaves the count at 0.
void EffaceDiagrammesPortee(PorteeHdl portee);
