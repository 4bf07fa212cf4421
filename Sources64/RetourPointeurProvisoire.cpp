// Least forms of the score services the pointer feedback and the wheel
// rotation call. Provisional.
#include "RetourPointeurProvisoire.h"

#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreClicNotesProvisoire.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BREDYNAMICS.h"
#include "BreHitPortee.h"
#include "BREPOBJ.h"
#include "BrePanes.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TempsEchantillonsProvisoire.h"
#include "ArithmetiqueMesures.h"
#include "Dialogs.h"
#include "QuickDraw.h"

#define PROVISOIRE __attribute__((weak))

// The staff under the point, then the page objects of the page view in the
// modes that act on them.
PROVISOIRE SDoc *TesteClicPane(SDoc *doc, Point point, ResultatClic *resultat, Boolean secondePasse)
{
    (void)secondePasse;
    // Starts as a result that hit nothing; -1 is needed in the index and part fields because 0 is
    // a valid index.
    ResultatClic r = {};
    r.indexPage = -1;
    r.element = -1;
    r.pointFenetre = point;
    r.partiePoignee = -1;
    r.partieGroupe = -1;
    // Stored before the first return, so that a null document still gives the caller a defined
    // result.
    if (resultat)
        *resultat = r;
    if (!doc)
        return nullptr;
    SDoc *pane = doc;
    if (doc->dialogue) {
        GrafPtr ancien;
        GetPort(&ancien);
        // The item search runs in the document's own port, and the caller's port is put back
        // straight after it.
        SetPortDocument(doc);
        // FindDItem counts from 0 and gives -1 for no item, so adding 1 yields dialog item
        // numbers, with 0 for none.
        int16_t item = (int16_t)(FindDItem(doc->dialogue, point) + 1);
        _SetPort(ancien);
        // The item goes by address, so the test below reads the value it holds after this call.
        SDoc *p = GetPaneDeItem(doc, &item);
        if (p)
            pane = p;
        // Outside the pane's view the pane is still returned, but with the empty result.
        if (item != kItemVuePane) {
            if (resultat)
                *resultat = r;
            return pane;
        }
    }
    PartitionHdl partition = pane->partitionCourante;
    if (!partition)
        return pane;
    // The hit tests below run at the score's resolution; each return from here on must first put
    // the previous one back.
    const int16_t avant = GetResolution();
    SetResolutionPartition(partition);
    const int16_t mode = GetModeEditionCourant();
    // Page objects are tried before the staves, so one lying over a staff wins in these modes.
    if (FenetreEnModePage(pane) && (mode == kModeEfface || mode == kModeModifie || mode == kModeOutil148)) {
        int16_t partie = 0;
        const int32_t i = ChercheObjetPageAuPoint(pane, point, &partie);
        if (i >= 0 && i < GetNbObjetsPage(partition) && (*partition)->objetsPage) {
            const ObjetPage &o = ((const ObjetPage *)*(*partition)->objetsPage)[i];
            r.indexObjetAttache = (int16_t)i;
            r.etatObjetAttache = o.selectionne;
            // Erasing takes precedence over the selection state, and the option key matters only
            // for an unselected object.
            r.genre = mode == kModeEfface ? 151 : o.selectionne ? 149 : IsOptionKeyDownUnicode() ? 152 : 150;
            if (resultat)
                *resultat = r;
            SetResolution(avant);
            return pane;
        }
    }
    const int16_t k = GetPorteeSousPointFenetre(pane, point);
    if (k >= 0 && k < (*partition)->nbPortees) {
        PorteeHdl portee = (*partition)->portees[k];
        LongPoint position = {0, 0};
        // The window point becomes a staff position, whose h gives a time and then the bar handed
        // to the content test.
        PointFenetreVersPositionPortee(pane, portee, point, &position, 0);
        const int16_t mesure =
            (int16_t)GetMesureAuTemps(partition, TempsVersPositionXAbsolue(partition, position.h));
        TesteClicContenuPortee(pane, &r, portee, mesure, point, position);
    }
    // The work was done on the local record, since the caller may pass no result.
    if (resultat)
        *resultat = r;
    SetResolution(avant);
    return pane;
}

// No such angle is kept anywhere yet.
PROVISOIRE Boolean GetAngleObjetClic(SDoc *, const ResultatClic *, int16_t *) { return false; }
PROVISOIRE void SetAngleObjetClic(SDoc *, const ResultatClic *, int16_t) {}

// The first object whose rectangle, turned by its angle, holds the point.
PROVISOIRE int16_t TrouveDynamiqueAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords)
{
    (void)doc;
    // Cleared first, so that a miss or a staff without objects reports no edges.
    if (bords)
        *bords = 0;
    if (!portee || !(*portee)->nuances || (*portee)->nbNuances <= 0)
        return -1;
    // Storage order decides between overlapping objects: the lowest index wins.
    for (int16_t i = 0; i < (*portee)->nbNuances; i++) {
        LongRect rect;
        GetRectDynamique(portee, i, &rect);
        // The record is reached through the handle on each turn, so no pointer into the block is
        // held across the calls.
        const int16_t angle = ((const DynamiquePortee *)*(*portee)->nuances)[i].angle;
        if (PtDansLongRectAngle(point, &rect, angle)) {
            if (bords)
                *bords = TesteBordsRect(point, &rect, angle, 3);
            return i;
        }
    }
    return -1;
}

// Gives an empty string when there is room for one, so a caller that ignores the result can still
// read the name.
PROVISOIRE Boolean GetNomGammeSymboleMicrotonal(int16_t, char *nom, size_t taille)
{
    if (nom && taille)
        nom[0] = 0;
    return false;
}

PROVISOIRE int32_t GetTempsAudioAuPoint(SDoc *, PorteeHdl, LongPoint) { return -1; }
