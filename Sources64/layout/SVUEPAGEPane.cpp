// A pane in page view: the pages of the layout on a grey desk, each a
// white sheet with a shadow, its printable area outlined, and the music the
// page layout put on it; and moving the view to a page.
#include "SVUEPAGE.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreLongRect.h"
#include "ColorManager.h"
#include "BreFenetre.h"
#include "Controls.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Regions.h"
#include "SCONTENU.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TableEvth.h"

static const RGBColor kCouleurBureau = {0xB4B4, 0xB7B7, 0xBCBC};
static const RGBColor kCouleurOmbre = {0x7070, 0x7373, 0x7878};
static const RGBColor kCouleurPapier = {0xFFFF, 0xFFFF, 0xFFFF};
static const RGBColor kCouleurBordPapier = {0x4040, 0x4040, 0x4040};
static const RGBColor kCouleurMarges = {0xC8C8, 0xD4D4, 0xE8E8};
static const RGBColor kNoirPage = {0, 0, 0};

enum { kOmbrePage = 3 };

// A thumb dragged by the user moved the control alone: a value other than
// the one the page view last gave it is the view's from now on. Values the
// view set itself (a page shown, playback followed) stand.
static void LitAscenseursModePage(SDoc *doc, EtatVuePage *etat)
{
    if (doc->ascenseurH && etat->avecAscenseurH && GetControl32BitMaximum(doc->ascenseurH) == etat->maxH &&
        GetControl32BitValue(doc->ascenseurH) != etat->montreeH)
        etat->valeurH = GetControl32BitValue(doc->ascenseurH);
    if (doc->ascenseurV && GetControl32BitMaximum(doc->ascenseurV) == etat->maxV &&
        GetControl32BitValue(doc->ascenseurV) != etat->montreeV)
        etat->valeurV = GetControl32BitValue(doc->ascenseurV);
}

static void DessineFeuille(const PageMiseEnPage *p)
{
    Rect ombre = p->papierEcran;
    _OffsetRect(&ombre, kOmbrePage, kOmbrePage);
    RGBForeColor(&kCouleurOmbre);
    PaintRect(&ombre);
    RGBForeColor(&kCouleurPapier);
    PaintRect(&p->papierEcran);
    // The printable area, so that the margins show.
    Rect marges = p->pageEcran;
    InsetRect(&marges, -1, -1);
    RGBForeColor(&kCouleurMarges);
    _FrameRect(&marges);
    RGBForeColor(&kCouleurBordPapier);
    _FrameRect(&p->papierEcran);
}

// Whether the layout gave a staff showing lyrics less room than its text
// rows now take, though the staff itself has grown to hold them: verse rows
// added or a larger style since the layout was made. Each staff's first
// entry in a system carries the height the layout read from the staff.
static Boolean LignesTexteAEtroit(PartitionHdl partition, int16_t n)
{
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, i);
        for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
            const ElementPageMep *e = GetElementPage(page, k);
            if (!e || e->genre != kElementSysteme)
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                const PorteeSysteme &s = ((const PorteeSysteme *)*e->portees)[j];
                PorteeHdl portee = GetPortee(partition, s.portee);
                if (!portee || s.texteSeul || (j > 0 && !s.teteChaine) || !(*portee)->ligneParolesPresente)
                    continue;
                const int32_t besoin = (int32_t)(*portee)->positionParoles + (*portee)->etendueParoles;
                const int32_t hauteur =
                    (int32_t)(*portee)->hauteur +
                    GetValeurEvth(portee, kEvthHauteur, e->premiereMesure, (int16_t)(e->finMesure - 1));
                if (s.hauteur < besoin && s.hauteur < hauteur)
                    return true;
            }
        }
    }
    return false;
}

void DessineVuePageDansPort(SDoc *doc, GrafPtr port, const Rect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !port || !rect || !EstModePage(partition))
        return;
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    // The sheets' outlines are one-pixel frames whatever pen the port had.
    PenNormal();
    // A layout still pending is made before the pages are placed; one
    // that a change made stale, or that cuts a staff's text rows, is made
    // again.
    int16_t n = GetNbPages(partition);
    if (n > 0 && (!doc->miseEnPageValide || LignesTexteAEtroit(partition, n))) {
        InvalideMiseEnPageDocument(doc);
        n = GetNbPages(partition);
    }
    // Placing and drawing the pages rescale the score for the page and
    // back, which marks its tables stale: the drawing's own changes leave
    // the layout as current as it was.
    const uint8_t valide = doc->miseEnPageValide;
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (etat && n > 0) {
        // The systems keep the widths the layout justified them to: the
        // view's bar table is the layout's, scaled for this window.
        if ((*partition)->tablesMesures[kVueMiseEnPageSource])
            RecalculeTableMesuresModePage(doc);
        PlacePagesCanevas(doc);
        LitAscenseursModePage(doc, etat);
        MetAJourAscenseursModePage(doc);
        PlacePagesFenetre(doc, true);
    }
    LongRect l;
    GetRectContenuFenetre(doc, 0, &l);
    Rect contenu, zone;
    LongRectToRect(&l, &contenu);
    if (!SectRect(&contenu, rect, &zone)) {
        doc->miseEnPageValide = valide;
        _SetPort(avant);
        return;
    }
    RgnHandle clipAvant = SauveClipRect(&zone);
    RGBForeColor(&kCouleurBureau);
    PaintRect(&zone);
    int16_t premiere = -1, derniere = -1;
    for (int16_t i = 0; i < n; i++)
        if (GetPageMiseEnPage(partition, i)->montree) {
            if (premiere < 0)
                premiere = i;
            derniere = i;
        }
    for (int16_t i = premiere; i >= 0 && i <= derniere; i++) {
        const PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        Rect feuille = p->papierEcran, commun;
        feuille.right = (int16_t)(feuille.right + kOmbrePage);
        feuille.bottom = (int16_t)(feuille.bottom + kOmbrePage);
        if (!p->montree || !SectRect(&feuille, &zone, &commun))
            continue;
        DessineFeuille(p);
        Rect papier;
        if (!SectRect(&p->papierEcran, &zone, &papier))
            continue;
        RgnHandle clipPage = SauveClipRect(&papier);
        RGBForeColor(&kNoirPage);
        MiseEnPagePage(doc, (int16_t)(i + 1), (int16_t)(premiere + 1), (int16_t)(derniere + 1));
        RestaureClip(clipPage);
    }
    RGBForeColor(&kNoirPage);
    RestaureClip(clipAvant);
    // Parts of the staff drawing set their own clip: a system cut by the
    // pane's edge may have spilled over the navigation bar and the scroll
    // bars, drawn again over it.
    if (port == GetPortDocument(doc) && doc->dialogue) {
        RedessineEnTeteDocument(doc);
        _SetPort(port);
        if (doc->ascenseurH)
            Draw1Control(doc->ascenseurH);
        if (doc->ascenseurV)
            Draw1Control(doc->ascenseurV);
    }
    doc->miseEnPageValide = valide;
    _SetPort(avant);
}

void PositionnePageVue(SDoc *doc, int16_t page)
{
    if (!FenetreEnModePage(doc) || page < 0)
        return;
    AffichePage(doc, page);
    MetAJourFenetreDocument(doc, 15);
}

int16_t GetPageVue(SDoc *doc)
{
    const int16_t page = FenetreEnModePage(doc) ? GetPageCouranteFenetre(doc) : -1;
    return page < 0 ? 0 : page;
}
