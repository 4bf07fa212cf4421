// The editing of a staff's second text line (chord names, a second lyrics
// line): its text and style editors and its menu. Main thread only.
#pragma once

#include "LignesTexte.h"
#include "Menus.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

void EditeStyleLigneTexte2(SDoc *doc, PorteeHdl portee);
Boolean EditeLigneTexte2(PorteeHdl portee);
void AjouteMenuLigneTexte2(PorteeHdl portee, MenuHandle menu);
// Items 1 to 7 are handled (true); a higher item is reduced by 8 for the
// caller's own items and false returned.
Boolean ChoixMenuLigneTexte2(PorteeHdl portee, int16_t *item);
