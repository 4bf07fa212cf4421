// Window x of bar positions. The normal view shows layout x less the pane's
// horizontal scroll, plus its left margin, the fixed gutter and the score's
// header column; page view draws at layout x.
#include "ArithmetiqueMesuresFenetre.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Renvois.h"

// Whether the staff zoom icon is shown ("IsIconeZoomPortee", off).
static Boolean gIconeZoomPortee = false;

// Layout units of a window's score area: the fixed gutter, and what it
// loses without the zoom icon.
static const int32_t kGoutiereFenetre = 24;
static const int32_t kRetraitSansIcone = 12;

int32_t PositionVersXFenetre(SDoc *doc, int32_t x)
{
    if (!doc || !doc->partitionCourante)
        return x;
    PartitionHdl partition = doc->partitionCourante;
    if ((*partition)->modeAffichage == 1)
        return x;
    return x - doc->positionAscenseurH + doc->margeGauche + kGoutiereFenetre -
           (gIconeZoomPortee ? 0 : kRetraitSansIcone) + (*partition)->largeurEnteteGauche;
}

int32_t GetPositionTempsDocument(SDoc *doc, uint32_t t)
{
    return PositionVersXFenetre(doc, GetPositionTemps(doc->partitionCourante, t));
}

int32_t GetXPremiereNoteFenetre(SDoc *doc, int32_t i)
{
    return PositionVersXFenetre(doc, GetPositionPremiereNote(doc->partitionCourante, i));
}

int32_t GetXDebutMesureFenetre(SDoc *doc, int32_t i)
{
    return PositionVersXFenetre(doc, GetPositionMesure(doc->partitionCourante, i));
}

int32_t GetXFinMesureFenetre(SDoc *doc, int32_t i)
{
    PartitionHdl partition = doc->partitionCourante;
    return PositionVersXFenetre(doc, GetPositionMesure(partition, i) + GetLargeurMesure(partition, i));
}

int32_t GetXMarqueMesure(SDoc *doc, const Renvoi *marque)
{
    if (!doc || !doc->partitionCourante || !marque)
        return 0;
    int32_t mesure = marque->position == kRenvoiFinMesure ? marque->mesure + 1 : marque->mesure;
    return GetXPremiereNoteFenetre(doc, mesure);
}

int32_t ConvertitXPage(SDoc *doc, const ElementPageMep *systeme, int32_t *x)
{
    return ConvertitXPage(static_cast<DocumentModele *>(doc), systeme, x);
}

int32_t ConvertitEtendueModePage(SDoc *doc, int16_t mesure, int32_t origine, int32_t *debut, int32_t fin)
{
    return ConvertitEtendueModePage(static_cast<DocumentModele *>(doc), mesure, origine, debut, fin);
}
