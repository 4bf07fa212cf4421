// Staff and mark lookups in window terms. The score's own lookups live in
// score/TempsElements.cpp; the pane's forms here hand them the pane's model
// record.
#include "TempsElementsFenetre.h"
#include "BreDessinRenvois.h"
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "Renvois.h"

// Answers where staves and marks lie in a window. The plain staff lookups pass the pane as its
// DocumentModele base, which selects the model's overload instead of calling themselves again. The
// functions below them combine the score's staves with the window's content rectangle or with the
// rectangles of the repeat marks, and they skip staves whose visible flag is off.
int16_t GetDernierePorteeVisible(SDoc *doc) { return GetDernierePorteeVisible(static_cast<DocumentModele *>(doc)); }

int16_t GetPorteeAuPointVisible(SDoc *doc, int32_t v)
{
    return GetPorteeAuPointVisible(static_cast<DocumentModele *>(doc), v);
}

int16_t GetPorteeAuPoint(SDoc *doc, int32_t h, int32_t v, Boolean drapeau)
{
    return GetPorteeAuPoint(static_cast<DocumentModele *>(doc), h, v, drapeau);
}

PorteeHdl GetPorteeHdlAuPoint(SDoc *doc, int32_t h, int32_t v, Boolean drapeau)
{
    return GetPorteeHdlAuPoint(static_cast<DocumentModele *>(doc), h, v, drapeau);
}

PorteeHdl GetPorteeHdlAuPointShift(SDoc *doc, int32_t h, int32_t v)
{
    return GetPorteeHdlAuPointShift(static_cast<DocumentModele *>(doc), h, v);
}

int32_t GetHautPortee(SDoc *doc, PorteeHdl portee) { return GetHautPortee(static_cast<DocumentModele *>(doc), portee); }

int32_t ChercheElementProche(SDoc *doc, PorteeHdl portee, int32_t h, int32_t v, int16_t mesure)
{
    return ChercheElementProche(static_cast<DocumentModele *>(doc), portee, h, v, mesure);
}

static Boolean PorteeMontree(PorteeHdl portee) { return (*portee)->visible != 0; }

int32_t GetHautVisiblePortee(SDoc *doc, PorteeHdl portee, Boolean drapeau)
{
    (void)drapeau;
    LongRect contenu;
    GetRectContenuFenetre(doc, 0, &contenu);
    int32_t haut = GetHautPortee(doc, portee);
    return haut > contenu.top ? haut : contenu.top;
}

int16_t GetPremierePorteeVisibleFenetre(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    // The search for a starting staff also asks for a height, so a visible staff of height 0
    // cannot start the second loop, though that loop accepts one further down.
    int16_t premiere = -1;
    for (int16_t i = 0; i < (*partition)->nbPortees && premiere < 0; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (PorteeMontree(portee) && (*portee)->hauteurAffichage > 0)
            premiere = i;
    }
    if (premiere < 0)
        return 0;
    LongRect contenu;
    GetRectContenuFenetre(doc, 0, &contenu);
    int16_t derniere = premiere;
    for (int16_t i = premiere; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!PorteeMontree(portee))
            continue;
        // With the content's top at 100, a staff ending at 100 is passed over and one ending at
        // 101 is returned.
        if ((*portee)->rectPortee.bottom > contenu.top)
            return i;
        derniere = i;
    }
    return derniere;
}

static Boolean PointDansMarque(const LongRect &r, int32_t h, int32_t v)
{
    return h >= r.left && h < r.right && v >= r.top && v < r.bottom;
}

int16_t GetMarqueMesureAuPoint(SDoc *doc, int16_t *portee, int32_t h, int32_t v, int16_t *partie, LongRect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // Marks are the outer loop: where two marks overlap, the lower mark index wins, then the lower
    // staff. The three outputs are written only on a hit, so a caller must test for -1 before
    // using them.
    for (int16_t m = 0; m < GetNbRenvois(partition); m++) {
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl p = (*partition)->portees[i];
            if (!PorteeMontree(p) || (*p)->type == kPorteeAccords)
                continue;
            LongRect r1, r2;
            GetRectsRenvoiMesure(doc, p, m, &r1, &r2);
            // The sign gets 2 more units on either side to be easier to click. An empty rectangle
            // is left alone, since widening it from 0..0 to -2..2 would make an absent sign
            // clickable.
            if (r1.left < r1.right && r1.top < r1.bottom) {
                r1.left -= 2;
                r1.right += 2;
            }
            // The sign is tested before the text, so a point inside both answers part 1.
            const LongRect *trouve = PointDansMarque(r1, h, v)   ? &r1
                                     : PointDansMarque(r2, h, v) ? &r2
                                                                 : nullptr;
            if (trouve) {
                *portee = i;
                *partie = trouve == &r1 ? 1 : 0;
                *rect = *trouve;
                return m;
            }
        }
    }
    return -1;
}
