// Bar positions in a score window: layout x to the window's x in the normal
// view (the pane's horizontal scroll, its left margin and the score area's
// gutter), and the pane's forms of the page conversions of
// score/ArithmetiqueMesures.h. Main thread only.
#pragma once

#include "ArithmetiqueMesures.h"

struct SDoc;
struct Renvoi;

// Layout position to window position in the document's normal view.
int32_t PositionVersXFenetre(SDoc *doc, int32_t x);
int32_t GetPositionTempsDocument(SDoc *doc, uint32_t t);
int32_t GetXPremiereNoteFenetre(SDoc *doc, int32_t i);
int32_t GetXDebutMesureFenetre(SDoc *doc, int32_t i);
int32_t GetXFinMesureFenetre(SDoc *doc, int32_t i);
// Window x of the first note of a mark's bar (the next bar for a mark that
// ends its bar).
int32_t GetXMarqueMesure(SDoc *doc, const Renvoi *marque);

int32_t ConvertitXPage(SDoc *doc, const ElementPageMep *systeme, int32_t *x);
int32_t ConvertitEtendueModePage(SDoc *doc, int16_t mesure, int32_t origine, int32_t *debut, int32_t fin);
