// The two optional text lines of a staff: line 1 the lyrics, line 2 the
// chord names (with diagrams when switched on). Accessors, line 2 on and
// off, copying its settings between staves, its pop-up menu items and the
// syllable index of a time on line 2. Main thread only.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct DefLigneTexte;

enum {
    kNbItemsMenuLigneTexte2 = 8, // seven items and a separator
    kStrStyleLigneTexte2 = 332
};

// The definition of line n (1 or 2) when that line is present, else null.
DefLigneTexte *GetBlocAffichageOptionnel(PorteeHdl portee, int16_t n);
Boolean IsLigneTexteAffichee(PorteeHdl portee, int16_t n);
Boolean IsLigneTexteActive(PorteeHdl portee, int16_t n);
void AppliqueAffichageOptionnel(PorteeHdl portee);
void BasculeLigneTexte2(PorteeHdl portee);
void EditeStyleLigneTexte2(SDoc *doc, PorteeHdl portee);
Boolean EditeLigneTexte2(PorteeHdl portee);
void CopieReglagesLigneTexte2(PorteeHdl source, PorteeHdl cible);
void AjouteMenuLigneTexte2(PorteeHdl portee, MenuHandle menu);
// Items 1 to 7 are handled (true); a higher item is reduced by 8 for the
// caller's own items and false returned.
Boolean ChoixMenuLigneTexte2(PorteeHdl portee, int16_t *item);
int32_t GetIndexSyllabeLigne2AuTemps(PorteeHdl portee, uint32_t temps);
// The chord line's play flag.
Boolean GetJeuLigneTexte2(PorteeHdl portee);
void SetJeuLigneTexte2(PorteeHdl portee, Boolean joue);
// The diagram identifiers a staff uses (a new 'diag' handle of u32): the
// known chords of its chord list when diagrams are shown, then its own
// diagram records. Null only when memory is short.
Handle ListeDiagrammesPortee(PorteeHdl portee);
