// Stand-ins; see the header. Weak, so that the owner's routine replaces
// them at link time.
#include "SGRAPHIXProvisoire.h"
#include "BREPOBJ.h"
#include "SGRAPHIXEdition.h"

__attribute__((weak)) void GetPositionCollageObjet(PartitionHdl partition, int16_t *portee, uint32_t *t)
{
    *portee = 0;
    *t = 0;
    if (!partition)
        return;
    // In this rectangle top is a staff index and left and right are times. The reference points
    // into the partition's block, so it is not used past the next call.
    const LongRect &s = (*partition)->selection;
    if (s.top >= 0 && s.right > s.left) {
        *portee = (int16_t)s.top;
        *t = (uint32_t)(s.left > 0 ? s.left : 0);
        return;
    }
    LongRect r = {0, 0, 0, 0};
    GetRectSelectionGraphiques(partition, &r);
    // Either dimension is enough here, so selected graphics with no duration still give a
    // position. With neither selection the result stays at staff 0, time 0.
    if (r.right > r.left || r.bottom > r.top) {
        *portee = (int16_t)r.top;
        *t = (uint32_t)(r.left > 0 ? r.left : 0);
    }
}

// ---------------------------------------------------------------------------
// Editing neighbours

#include "BreDocument.h"
#include "BreLongRect.h"
#include "BreSouris.h"
#include "MouseKeys.h"
#include "SGRAPHIX.h"

#include <vector>
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"

// The low four bits of bords pick the edges to drag: 4 left, 1 right, 8 top, 2 bottom. With none
// set the whole object moves; left wins over right and top over bottom. Every selected object
// follows the mouse, and the result is 1 once one of them has been moved.
__attribute__((weak)) int32_t DragObjetAttache(SDoc *doc, uint32_t bords, PorteeHdl portee, int16_t i, int16_t,
                                               int16_t, ProcSelectObjetAttache select, ProcRectObjetAttache rect,
                                               ProcDeplaceObjetAttache deplace, ProcApresDeplacementObjetAttache apres,
                                               ProcEtatObjetAttache etat, ProcNbObjetsAttaches nombre)
{
    if (!portee || !select || !rect || !deplace || !etat || !nombre)
        return 0;
    select(portee, i, 1);
    const int16_t n = nombre(portee);
    if (n <= 0)
        return 0;
    // Each step is computed from these starting rectangles and the total mouse travel, so limits
    // and rounding do not build up. They are paired by index, so deplace must leave the numbering
    // unchanged during the drag.
    std::vector<LongRect> depart((size_t)n);
    for (int16_t k = 0; k < n; k++)
        rect(portee, k, &depart[k]);
    Point souris = {0, 0};
    GetMouse(&souris);
    LongPoint p0;
    PointFenetreVersPosition(doc, souris, &p0, false);
    int32_t bouge = 0;
    while (BoutonEncoreEnfonce()) {
        AttendMouvementSouris(&souris);
        LongPoint p;
        PointFenetreVersPosition(doc, souris, &p, false);
        // A point with both coordinates negative is taken as no position, and the objects stay
        // where they were.
        if (p.h < 0 && p.v < 0)
            continue;
        const int32_t dx = p.h - p0.h, dy = p.v - p0.v;
        for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
            uint8_t sel = 0;
            uint16_t e = 0;
            if (!etat(portee, k, &sel, &e) || !sel)
                continue;
            LongRect r = depart[k];
            if ((bords & 15) == 0) {
                LongOffsetRect(&r, dx, dy);
            } else {
                // A dragged edge stops one unit short of the opposite one: with left 100, right
                // 110 and dx 50, left becomes 109.
                if (bords & 4)
                    r.left = r.left + dx < r.right - 1 ? r.left + dx : r.right - 1;
                else if (bords & 1)
                    r.right = r.right + dx > r.left + 1 ? r.right + dx : r.left + 1;
                if (bords & 8)
                    r.top = r.top + dy < r.bottom - 1 ? r.top + dy : r.bottom - 1;
                else if (bords & 2)
                    r.bottom = r.bottom + dy > r.top + 1 ? r.bottom + dy : r.top + 1;
            }
            deplace(portee, portee, k, &r, (bords & 15) != 0);
            if (apres)
                apres(&r, portee);
            bouge = 1;
        }
    }
    // Marked once, after the button is released, rather than at each step.
    if (bouge && doc)
        MarqueDocumentModifie(doc, 1);
    return bouge;
}

__attribute__((weak)) void DessineIndicateurAttache(PorteeHdl, const LongRect *) {}

// Falls back on another visible staff when the one asked for is hidden or out of range: the later
// ones are searched first, then the earlier ones. With only 0 and 3 visible, asking for 1 gives 3.
__attribute__((weak)) Boolean GetRectPorteeVisible(SDoc *doc, int16_t indexPortee, LongRect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !rect)
        return false;
    const int16_t n = (*partition)->nbPortees;
    auto montree = [&](int16_t k) { return k >= 0 && k < n && (*(*partition)->portees[k])->visible; };
    int16_t k = indexPortee;
    if (!montree(k)) {
        k = -1;
        for (int16_t j = (int16_t)(indexPortee + 1); j < n && k < 0; j++)
            if (montree(j))
                k = j;
        for (int16_t j = (int16_t)(indexPortee - 1); j >= 0 && k < 0; j--)
            if (montree(j))
                k = j;
    }
    if (k < 0)
        return false;
    *rect = (*(*partition)->portees[k])->rectLayout;
    return true;
}

// Answers returned by both dialogues below; until they are set, the reply is a refusal.
static Boolean sReponseOk;
static int32_t sEchelles[2];

void SetReponseDialoguesGraphiques(Boolean ok, int32_t echelleX, int32_t echelleY)
{
    sReponseOk = ok;
    sEchelles[0] = echelleX;
    sEchelles[1] = echelleY;
}

__attribute__((weak)) Boolean DialogueProprietesLigne(PartitionHdl, PorteeHdl, ObjetGraphique *objet)
{
    // Only a line without a pen width yet receives these starting values; an existing one keeps
    // its own.
    if (sReponseOk && objet && objet->epaisseur < 1) {
        objet->epaisseur = 1;
        objet->longueurCrochet = 8;
        objet->courbe[1] = 8;
    }
    return sReponseOk;
}

__attribute__((weak)) Boolean DialogueProprietesImage(PartitionHdl, PorteeHdl, ObjetGraphique *, int32_t *echelleX,
                                                      int32_t *echelleY)
{
    if (sReponseOk) {
        // A scale of 0 means no change, leaving the caller's value in place.
        if (sEchelles[0] && echelleX)
            *echelleX = sEchelles[0];
        if (sEchelles[1] && echelleY)
            *echelleY = sEchelles[1];
    }
    return sReponseOk;
}
