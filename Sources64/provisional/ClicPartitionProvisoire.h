// The hit tests of the score window that the score hit test calls and no
// module offers yet: the band of bar numbers, the page-layout editing
// view, staff spacing and header handles, staff-group titles and
// brackets, the staff name's text. Weak, provisional.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// The band of bar numbers: its menu corner, a bar's length handle, a
// bar's width handle, the band itself (the bar under the point, -1 none)
// and its display selector.
Boolean TesteClicCoinBandeau(SDoc *doc, Point point);
Boolean TesteClicPoigneeMesure(SDoc *doc, Point point);
Boolean TesteClicBarreMesure(SDoc *doc, Point point);
Boolean TesteClicBandeauMesures(SDoc *doc, Point point, int16_t *mesure);
Boolean TesteClicCompteur(SDoc *doc, Point point);
// An object of the page-layout editing view; *rotation when its rotation
// handle was hit.
Boolean TesteClicObjetMiseEnPage(SDoc *doc, Point point, Boolean *rotation);
// A staff's spacing handle.
Boolean TesteClicEspacementPortee(SDoc *doc, Point point, PorteeHdl *portee);
// The height handle of a staff header.
Boolean TesteClicHauteurEntete(SDoc *doc, PorteeHdl portee, Point point);
// The rows a staff header shows (3 to 5).
int16_t GetNbRangsEntetePortee(PorteeHdl portee);
// A staff-group title in the staff-name area (*rotation on its rotation
// handle), and a staff-group bracket (*partie the part of the bracket,
// -1 none valid; *poignee on its handle).
Boolean TesteClicTitreGroupe(SDoc *doc, Point point, PorteeHdl portee, Boolean *rotation, int16_t *partie);
Boolean TesteClicAccoladeGroupe(SDoc *doc, Point point, PorteeHdl portee, int16_t *partie, Boolean *poignee);
// Whether the point lies on the staff name's text in the name area.
Boolean PointSurNomPortee(SDoc *doc, PorteeHdl portee, Point point);
// The large interface text setting.
Boolean EstTexteInterfaceGrand(void);
