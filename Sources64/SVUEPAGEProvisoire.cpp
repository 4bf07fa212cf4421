/*
 * Supplies weak versions of two lookups, a staff's row at a window height and the rectangle of a
 * bar number in page view; a strong definition linked elsewhere takes their place.
 */
#include "SVUEPAGEProvisoire.h"

#include "Portees.h"

__attribute__((weak)) int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y)
{
    if (!portee)
        return -1;
    const LongRect &r = (*portee)->rectPortee;
    // The bottom edge is excluded, so staves that touch never both claim a height.
    return y >= r.top && y < r.bottom ? 0 : -1;
}

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"

__attribute__((weak)) Boolean GetRectNumeroMesure(SDoc *doc, int16_t mesure, Rect *label, Rect *bande,
                                                  Boolean raccourci)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // The label is emptied before the tests, so a false result leaves it empty; bande is then
    // untouched.
    if (label)
        _SetRect(label, 0, 0, 0, 0);
    if (!partition || mesure < 0 || mesure >= (*partition)->nbMesures)
        return false;
    ResultatObjetPage trouve;
    if (!ChercheSystemeDePosition(doc, nullptr, GetDebutMesure(partition, mesure), true, false, &trouve) ||
        trouve.element == kAucunElementPage)
        return false;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)trouve.page);
    if (!p->montree)
        return false;
    const ElementPageMep *e = GetElementPage(p, (int16_t)trouve.element);
    const int32_t x0 = GetPositionMesure(partition, e->premiereMesure);
    const int32_t x = GetPositionMesure(partition, mesure);
    const int32_t w = GetPositionMesure(partition, mesure + 1) - x;
    Rect r;
    // Offsets count from the system's first bar: with that bar at 500, this one at 650, width 100
    // and the system at 40, the label runs from 190 to 290.
    r.left = (int16_t)(e->rectEcran.left + x - x0);
    r.right = (int16_t)(r.left + w);
    const ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    // With a number band the label sits inside the system's top; otherwise it lies in the 16
    // pixels above.
    if (reglages && reglages->bandeNumeros) {
        r.top = e->rectEcran.top;
        r.bottom = (int16_t)(r.top + EchelleResolution(20) - (raccourci ? EchelleResolution(4) : 0));
    } else {
        r.top = (int16_t)(e->rectEcran.top - 16);
        r.bottom = (int16_t)(e->rectEcran.top - (raccourci && doc->optionAffichage ? 4 : 0));
    }
    if (label)
        *label = r;
    if (bande) {
        bande->top = r.top;
        bande->bottom = r.bottom;
        bande->left = e->rectEcran.left;
        bande->right = e->rectEcran.right;
    }
    return true;
}
