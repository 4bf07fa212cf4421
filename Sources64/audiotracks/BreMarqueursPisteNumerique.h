// Markers of a digital track: sample positions kept in ascending order
// with no two equal, in a handle of u32 ('Mrk1') beside their count on the
// staff. They bound the segment-wise inserts and deletes of the track and
// are saved with it. Positions compare as signed 32-bit values. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

int16_t CompareMarqueurs(int32_t a, int32_t b);
// A new handle ('dmp1') copying the list; null without markers.
Handle DupliqueMarqueurs(PorteeHdl portee);
// Appends a marker of value 0 without sorting; its index, -1 out of memory.
int32_t AjouteMarqueurVide(PorteeHdl portee);
void SupprimeMarqueur(PorteeHdl portee, int32_t index);
void SupprimeMarqueurs(PorteeHdl portee);
// Stores the position, re-sorts; the last index now holding it.
int32_t SetMarqueur(PorteeHdl portee, int32_t index, uint32_t position);
// -1 when a marker already stands there; otherwise its new index.
int32_t AjouteMarqueur(PorteeHdl portee, uint32_t position);
// Removes every marker m with debut <= m < debut + nb; returns 1.
int16_t SupprimeMarqueursPlage(PorteeHdl portee, uint32_t debut, uint32_t nb);
// The first marker at or after the position, else the track length.
uint32_t MarqueurSuivant(PorteeHdl portee, uint32_t position);
// The last marker before the position, else 0.
uint32_t MarqueurPrecedent(PorteeHdl portee, uint32_t position);
int32_t ChercheMarqueur(PorteeHdl portee, uint32_t position);
int32_t GetNbMarqueurs(PorteeHdl portee);
uint32_t GetMarqueur(PorteeHdl portee, int32_t index);

// The commands of the document pane; each does nothing unless the
// selection holds a digital track. Add a marker at the caret (once: a
// marker already there is kept), with undo.
void AjouteMarqueurCurseur(SDoc *pane);
// Scrolls to the first marker at or after the caret (the track's end when
// none); the caret stays, so a second call shows the same marker.
void AllerMarqueurSuivant(SDoc *pane);
// Clears the list of the selection's first digital track, with undo.
void SupprimeTousMarqueurs(SDoc *pane);
