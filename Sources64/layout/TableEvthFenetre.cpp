// Adjustments in the page-layout view: what a drag of an adjusted value does
// to the dragged point and the staff's scaled copy, and the value under a
// window point, through the page view's hit test on the staves of a system.
#include "TableEvthFenetre.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreLongRect.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablaturePortee.h"

// The page view's hit test that answers the staff entry of a system.
enum { kModeEntreePortee = 3 };

static Boolean CodeGlisse(int32_t code)
{
    return code == kEvthEspacementB || code == kEvthEspacement2 || code == kEvthEspacement || code == kEvthTablature;
}

// The layout's base value of a dragged code, from the staff entry that the
// hit record copied: the values the page layout gave the staff.
static int32_t BaseObjet(const ResultatObjetPage &o, int32_t code)
{
    switch (code) {
    case kEvthEspacementB:
        return o.portee.ligneBase;
    case kEvthEspacement:
        return o.portee.dessus;
    case kEvthTablature:
        return o.portee.tablature;
    default:
        return o.portee.valeurP;
    }
}

static PorteeHdl PorteeObjet(SDoc *doc, const ResultatObjetPage &o)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || o.entree == kAucunElementPage || o.portee.portee < 0 ||
        o.portee.portee >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[o.portee.portee];
}

// The staff entry of a system under a window point (the page view's hit
// test on staves).
static Boolean ObjetAuPoint(SDoc *doc, LongPoint point, ResultatObjetPage *o)
{
    auto borne = [](int32_t v) { return (int16_t)(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); };
    return ObjetSousSouris(doc, Point{borne(point.v), borne(point.h)}, o, kModeEntreePortee) &&
           o->entree != kAucunElementPage;
}

// The staff's resolution-scaled copy of a dragged code's value: the
// spacing under the staff ('B'), the line spacing of the staff's own
// tablature record ('T'). 'A' and 'P' keep no scaled copy.
static void SetCopieEchelleEvth(PorteeHdl portee, int32_t code, int32_t valeurEchelle)
{
    switch (code) {
    case kEvthEspacementB:
        (*portee)->ligneBaseFenetre = Borne16(valeurEchelle);
        break;
    case kEvthTablature: {
        TablaturePorteeHdl t = (TablaturePorteeHdl)(*portee)->tablature;
        if (t)
            (*t)->espacementResolution = (uint16_t)(valeurEchelle < 0 ? 0 : valeurEchelle > 65535 ? 65535 : valeurEchelle);
        break;
    }
    default:
        break;
    }
}

void AjusteGlisserEvth(SDoc *doc, const ResultatObjetPage *objet, int32_t code, LongPoint *point)
{
    if (!CodeGlisse(code) || !point)
        return;
    ResultatObjetPage trouve;
    if (!objet) {
        if (!ObjetAuPoint(doc, *point, &trouve))
            return;
        objet = &trouve;
    }
    PorteeHdl portee = PorteeObjet(doc, *objet);
    if (!portee)
        return;
    const int32_t base = BaseObjet(*objet, code);
    const int32_t ecart = base - GetBaseEvthPortee(portee, code);
    if (ecart == 0)
        return;
    point->v -= EchelleResolution(ecart);
    SetCopieEchelleEvth(portee, code, EchelleResolution(base));
}

void CorrigeGlisserEvth(SDoc *doc, int32_t code, LongPoint *point)
{
    ResultatObjetPage o;
    if (!point || !CodeGlisse(code) || !ObjetAuPoint(doc, *point, &o))
        return;
    PorteeHdl portee = PorteeObjet(doc, o);
    if (portee)
        point->v -= EchelleResolution(BaseObjet(o, code) - GetBaseEvthPortee(portee, code));
}

int32_t GetValeurEvthAuPoint(SDoc *doc, LongPoint point, int32_t code, ResultatObjetPage *objet)
{
    ResultatObjetPage o;
    if (!ObjetAuPoint(doc, point, &o))
        return 0;
    if (objet)
        *objet = o;
    PageMiseEnPage *page = GetPageMiseEnPage(doc->partitionCourante, (int16_t)o.page);
    const ElementPageMep *systeme = page ? GetElementPage(page, (int16_t)o.element) : nullptr;
    if (!systeme)
        return 0;
    return GetValeurEvth(PorteeObjet(doc, o), code, systeme->premiereMesure, (int16_t)(systeme->finMesure - 1));
}

int32_t GetValeurEvthAPosition(SDoc *doc, const PositionPartition *position, int32_t code, ResultatObjetPage *objet)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !position || position->portee < 0 || position->portee >= (*partition)->nbPortees)
        return 0;
    Point point;
    if (!PositionPorteeVersPointFenetre(doc, (*partition)->portees[position->portee], LongPoint{position->x, position->y},
                                        &point, nullptr))
        return 0;
    return GetValeurEvthAuPoint(doc, LongPoint{point.h, point.v}, code, objet);
}

void ReinitialiseReglagesMiseEnPage(SDoc *doc) { ReinitialiseReglagesMiseEnPage(static_cast<DocumentModele *>(doc)); }
