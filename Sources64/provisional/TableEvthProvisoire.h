// Stand-ins for what the page-layout view and the text lines will provide
// to the layout adjustments and the page objects: the object under a
// window point of page view (answered from a small scripted list of
// objects), a score position to a window point, the bars of a page system,
// the page-layout settings of a document, the text-line operation of
// legacy masks, the display recomputation and the page-object dialog. Each
// does the least these callers need and gives way to the real one at link
// time (weak definitions). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// What lies under a point of page view: the page and system, the staff and
// the staff's 'B', 'A', 'T' and 'P' base values (resolution-scaled) as the
// layout had them; the system's bars run from premiereMesure to
// finMesure - 1; the page position is the point on that page, in points.
struct ObjetSouris {
    int16_t page;
    int16_t systeme;
    int16_t portee;
    int32_t baseB, baseA, baseT, baseP;
    int16_t premiereMesure;
    int16_t finMesure;
    LongPoint positionPage;
};
Boolean ObjetSousSouris(SDoc *doc, LongPoint point, ObjetSouris *objet, int16_t mode);
// The scripted page view: objects answered by ObjetSousSouris for points in
// their window rectangles (first match); a null document clears the list.
void DeclareObjetSouris(SDoc *doc, const LongRect *zone, const ObjetSouris *objet);

// A position in a score: a staff index and layout coordinates.
struct PositionPartition {
    int16_t portee;
    int32_t x, y;
};
Boolean PositionVersPointFenetre(SDoc *doc, const PositionPartition *position, LongPoint *point, int16_t *page);

// The bars of system `systeme` of page `page`: from *premiere to *fin - 1.
Boolean GetMesuresSystemePage(SDoc *doc, int16_t page, int16_t systeme, int32_t *premiere, int32_t *fin);

// The three page-layout settings blocks of a document: a flag byte and the
// two 16-bit values that follow it.
struct ReglageMiseEnPage {
    int8_t drapeau;
    int16_t valeur1;
    int16_t valeur2;
};
enum { kNbReglagesMiseEnPage = 3 };
ReglageMiseEnPage *GetReglagesMiseEnPage(SDoc *doc);

// Text-line operation over a bar range of a staff (operation 2 turns on
// text line `ligne` there).
void OperationLigneTexteMesures(PorteeHdl portee, int16_t operation, int16_t premiere, int16_t derniere,
                                int16_t ligne);

void RecalculeAffichageDocument(SDoc *doc);

// The page-object dialog on object `index` of the document's score: true
// when confirmed. Answered by a script (without one: cancelled), which may
// edit the object as the user would.
Boolean WriteGraphicExport(SDoc *doc, int32_t index, int16_t drapeau);
typedef Boolean (*ScriptDialogueObjetPage)(SDoc *doc, int32_t index);
void SetScriptDialogueObjetPage(ScriptDialogueObjetPage script);

// The staff's own value that a code adjusts ('H', 'B', 'N', 'A', 'P' and
// 'T', the line spacing of the staff's own tablature record), unscaled; its
// setter also refreshes the scaled copies. SetCopieEchelleEvth sets only
// the resolution-scaled copy of 'B', 'A', 'P' or 'T'.
int32_t GetValeurPropreEvth(PorteeHdl portee, int32_t code);
void SetValeurPropreEvth(PorteeHdl portee, int32_t code, int32_t valeur);
void SetCopieEchelleEvth(PorteeHdl portee, int32_t code, int32_t valeurEchelle);
