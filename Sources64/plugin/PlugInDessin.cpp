// The viewer's page pictures and its whole drawing (see PlugInDessin.h).
#include "PlugInDessin.h"
#include "PlugInCommandes.h"
#include "PlugInClavier.h"
#include "PlugInMixerPanneau.h"

#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BreImpression.h"
#include "ColorManager.h"
#include "Events.h"
#include "PlugInBarreTemps.h"
#include "PlugInBoutons.h"
#include "PlugInCache.h"
#include "PlugInChargement.h"
#include "PlugInCurseur.h"
#include "PlugInDefilement.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInLineaire.h"
#include "PlugInPage.h"
#include "PlugInParoles.h"
#include "PlugInSkins.h"
#include "PlugInTemps.h"
#include "PlugInTitre.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "SDESPAGE.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"
#include "SPOLMUSI.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TextState.h"
#include "Windows.h"
#include "DrawPicture.h"
#include "MouseKeys.h"
#include "ExtendedTEDraw.h"

#include <algorithm>
#include <cstring>

namespace {

// Records document pages as pictures and paints the whole viewer, replaying a recorded picture
// where it can instead of laying the page out again. PlugInDoDraw paints the bands in order and
// calls PlugInDessinePages, which records into etat->imagesPages only when both slots are empty.
// Code that changes the look of a page must therefore call PlugInOubliePages first, or the old
// picture is replayed. Painting goes to the current port, so PlugInDoDraw and PlugInRedessinePages
// select the host window's port and put the former one back. Drawing the pages also leaves their
// joint rectangle in etat->etendueContenu.
const RGBColor kGrisCadre = {0x9000, 0x9000, 0x9000};
const RGBColor kGrisContenu = {0x4000, 0x4000, 0x4000};

// The picture held when the music font is missing: three lines of advice.
Handle ImageSansPolice(EtatPlugIn *etat, Rect *rect)
{
    *rect = Rect{0, 0, PlugInBasFenetre(etat), PlugInDroiteFenetre(etat)};
    // Until ClosePicture, drawing calls go into the picture and not onto the screen, so once this
    // succeeds the function must reach ClosePicture.
    Handle image = OpenPicture(rect);
    if (!image)
        return nullptr;
    TextFont(3);
    TextSize(12);
    Rect boite = *rect;
    InsetRect(&boite, 4, 4);
    static const char kTexte[] = "The 'Slirenda.ttf' font is not installed in your Windows font folder.\r"
                                 "Please install again a complete version of the Zelvor Music Plug-In and restart "
                                 "your computer.\r"
                                 "Click the '?' button above to get more details.";
    TextBox(kTexte, (int32_t)strlen(kTexte), &boite, 0);
    ClosePicture();
    return image;
}

} // namespace

// The recording passes through the print preview's picture slot, from which the result is then
// taken. The caller owns that picture and frees it with KillPicture, as PlugInOubliePages does.
// The current port and the score's display mode are put back before returning.
Handle PlugInCreatePictPage(EtatPlugIn *etat, SDoc *doc, int16_t page, Rect *rect)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    Rect cadre = etat->reglagePage.page;
    if (EmptyRect(&cadre))
        cadre = Rect{0, 0, kHauteurPageDefautPlugIn, kLargeurPageDefautPlugIn};
    // Set before the test for a score, so the caller has a usable frame even when null is
    // returned.
    if (rect)
        *rect = cadre;
    if (!p)
        return nullptr;
    const uint32_t mode = (*p)->modeAffichage;
    GrafPtr avant = qd.thePort;
    PlugInLog("PlugInCreatePictPage on %8lx", (unsigned long)(uintptr_t)etat);
    Handle image = nullptr;
    if (PoliceMusiqueTrouvee) {
        // The page as the layout view draws it, at the layout's 72 dpi.
        Rect mep;
        // Starts at 0 so that a page count left unset is recognised below, where etat->nbPages
        // then serves instead.
        int16_t nb = 0;
        if (doc->portFenetre)
            _SetPort(doc->portFenetre);
        PrepareDocumentInvisible(doc, &mep, &nb);
        // The layout rectangle moved to the origin: top 20, left 10, bottom 812, right 622 becomes
        // 0, 0, 792, 612.
        Rect f = {0, 0, (int16_t)(mep.bottom - mep.top), (int16_t)(mep.right - mep.left)};
        if (EmptyRect(&f))
            f = cadre;
        // Recorded by the print loop's page drawer, as a printed page: on
        // the document's page at the layout's resolution, which the print
        // loop divides by the format's scale into the frame above.
        PageSetup infos[2];
        memset(infos, 0, sizeof infos);
        infos[0].resolutionV = infos[0].resolutionH = 72;
        GetRectPageDocument(doc, &infos[0].page);
        infos[1] = infos[0];
        // The preview picture already in the slot is taken out, and put back once the page has
        // been recorded through the same slot. Without this order, recording a viewer page would
        // replace the program's own preview.
        Handle apercu = PrendPicturePreview();
        EnregistrePageApercu(doc, nullptr, infos, DessinePageImpression, GetReglagesPage, page, nb > 0 ? nb : etat->nbPages);
        image = PrendPicturePreview();
        SetPicturePreview(apercu);
        if (rect)
            *rect = f;
        if (nb > 0)
            etat->nbPages = nb;
    } else {
        image = ImageSansPolice(etat, rect ? rect : &cadre);
    }
    _SetPort(avant);
    (*p)->modeAffichage = mode;
    return image;
}

// The slots must become null as well as being freed: null in both is what makes PlugInDessinePages
// record again. The loop variable is a reference, so the assignment reaches the array.
void PlugInOubliePages(EtatPlugIn *etat)
{
    for (Handle &h : etat->imagesPages)
        if (h) {
            KillPicture(h);
            h = nullptr;
        }
}

// The page area is what the header and singing band leave at the top, and the keyboard and lyrics
// bar at the bottom. In a window too small for them it becomes empty, never inverted: top 100 and
// bottom 80 give bottom 100.
void PlugInRectPages(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->top = (int16_t)(etat->haut + PlugInHauteurEntete(etat) + PlugInHauteurBandeChant(etat));
    r->right = PlugInDroiteFenetre(etat);
    r->bottom = (int16_t)(PlugInBasFenetre(etat) - PlugInGetHauteurClavier(etat) - PlugInHauteurBarreParoles(etat));
    if (r->bottom < r->top)
        r->bottom = r->top;
    if (r->right < r->left)
        r->right = r->left;
}

void PlugInRectPagesVisibles(EtatPlugIn *etat, Rect *r)
{
    PlugInRectPages(etat, r);
    // A maximum of 0 or more means that the bar exists, a negative one that it does not. The
    // horizontal bar costs height, the vertical one width: a bottom of 600 becomes 586.
    if (etat->maximumH >= 0)
        r->bottom = (int16_t)std::max<int>(r->top, r->bottom - kEpaisseurBarrePlugIn);
    if (etat->maximumV >= 0)
        r->right = (int16_t)std::max<int>(r->left, r->right - kEpaisseurBarrePlugIn);
}

void PlugInTransposeRect(Rect *r)
{
    std::swap(r->top, r->left);
    std::swap(r->bottom, r->right);
}

// The frame is the one before the turn, and quarter turns go clockwise. With a frame 100 wide and
// 200 high, one turn takes top 10, left 20, bottom 30, right 40 to top 20, left 170, bottom 40,
// right 190. After an odd number of turns the result lies in a frame 200 wide and 100 high. Only
// the low two bits count, so 5 turns as 1 and -1 as 3.
void PlugInTourneRect(Rect *r, const Rect *cadre, int16_t quarts)
{
    const int16_t Wf = cadre->right, Hf = cadre->bottom;
    const Rect a = *r;
    switch (quarts & 3) {
    case 1: *r = Rect{a.left, (int16_t)(Hf - a.bottom), a.right, (int16_t)(Hf - a.top)}; break;
    case 2: *r = Rect{(int16_t)(Hf - a.bottom), (int16_t)(Wf - a.right), (int16_t)(Hf - a.top), (int16_t)(Wf - a.left)}; break;
    case 3: *r = Rect{(int16_t)(Wf - a.right), a.top, (int16_t)(Wf - a.left), a.bottom}; break;
    default: break;
    }
}

void PlugInDessinePict(int16_t id, const Rect *r)
{
    // Erased before the lookup, so a missing picture leaves a blank rectangle and not the former
    // content.
    EraseRect(r);
    Handle image = GetPicture(id);
    if (!image)
        return;
    DrawPicture(image, r);
    // The handle belongs to the Resource Manager, hence ReleaseResource and not KillPicture.
    ReleaseResource(image);
}

// An empty BeginUpdate and EndUpdate pair clears the window's update region, so what has just been
// drawn is not drawn again for the pending update event.
void PlugInValideAffichage(void)
{
    EventRecord e;
    if (GetNextEvent(updateMask, &e, 0) && e.what == updateEvt) {
        WindowPtr w = (WindowPtr)e.message;
        BeginUpdate(w);
        EndUpdate(w);
    }
    GetNextEvent((uint16_t)-1025, &e, 0);
}

// The pictures of the page or pair to show, recorded when missing.
static void EnregistrePages(EtatPlugIn *etat)
{
    SDoc *doc = etat->document;
    etat->unePage = 0;
    if (!doc->portFenetre)
        return;
    // 33 and 30 are QuickDraw's blackColor and whiteColor, set so that the recording does not
    // start with whatever colours the port had.
    ForeColor(33);
    BackColor(30);
    Rect cadre;
    const int16_t P = etat->page < 1 ? 1 : etat->page;
    if (!etat->deuxPages) {
        etat->imagesPages[0] = PlugInCreatePictPage(etat, doc, P, &cadre);
        etat->rectPage = cadre;
        return;
    }
    // The page after the current one; while a playing order jumps, the page
    // it plays next.
    int16_t Q = (P & 1) ? (int16_t)(P + 1) : (int16_t)(P - 1);
    // By default Q completes the pair of an odd page and the even page after it: P = 3 gives 4, P
    // = 4 gives 3.
    Boolean trouve = false;
    if (PlugInGetJoue() == etat && etat->ordreJeu && etat->nbEtapes > 0) {
        const int32_t joue = PlugInTempsJoueCourant(etat);
        const int16_t pageJouee = PlugInPageDuTemps(doc, joue);
        const int32_t etape = PlugInGetEtapeAuTemps(etat, joue, nullptr);
        // The search starts after the step being played and passes over steps that stay on its
        // page. With steps on pages 3, 3 and 5, playing the first one gives page 5.
        for (int32_t s = etape + 1; s < etat->nbEtapes && !trouve; s++) {
            const int16_t ps = PlugInPageDuTemps(doc, PlugInGetTempsEtape(etat, s));
            if (ps > 0 && ps != pageJouee) {
                Q = ps;
                trouve = true;
            }
        }
    }
    // An odd last page with no jump ahead has no partner: page 5 of 5 is recorded alone, and
    // unePage says so to the drawing.
    if (P >= etat->nbPages && !trouve && (P & 1)) {
        etat->imagesPages[0] = PlugInCreatePictPage(etat, doc, P, &cadre);
        etat->rectPage = cadre;
        etat->unePage = 1;
        return;
    }
    // Odd pages go to slot 0 and even ones to slot 1, so the pair stays in place whichever of its
    // pages is current. A page found by the search takes the other slot, whatever its parity.
    const int16_t premier = (P & 1) ? 0 : 1;
    etat->imagesPages[premier] = PlugInCreatePictPage(etat, doc, P, &cadre);
    etat->rectPage = cadre;
    // Tested after page P is recorded, because that recording may have corrected nbPages.
    if (Q >= 1 && Q <= etat->nbPages)
        etat->imagesPages[1 - premier] = PlugInCreatePictPage(etat, doc, Q, &cadre);
    else
        etat->unePage = 1;
}

// The lyrics view comes before the linear view, and both return before any page picture is
// touched. A document that cannot be loaded gives a pattern in place of the pages, and then no
// scroll bars.
void PlugInDessinePages(EtatPlugIn *etat)
{
    if (etat->vueParolesPresente && etat->vueParolesActive) {
        if (!etat->texteParoles)
            PlugInConstruitParoles(etat);
        PlugInRazSurlignage(etat);
        PlugInDessineParoles(etat, true);
        PlugInDessineBarresParoles(etat);
        return;
    }
    if (etat->vueLineaire) {
        PlugInDessineFenetreLineaire(etat);
        PlugInDessineBarres(etat);
        return;
    }
    Rect r;
    PlugInRectPages(etat, &r);
    Boolean sansDocument = false;
    if (!etat->imagesPages[0] && !etat->imagesPages[1]) {
        if (!PlugInAssureDocument(etat)) {
            sansDocument = true;
        } else {
            GrafPtr avant = qd.thePort;
            EnregistrePages(etat);
            etat->nbEnregistrementsPages++;
            _SetPort(avant);
            // Balances the successful PlugInAssureDocument above. The recorded pictures are enough
            // for the drawing that follows.
            PlugInRelacheDocument(etat);
        }
    }
    if (sansDocument) {
        RessourcesPlugIn ressources;
        PlugInPeintMotif(&r, kMotifSansDocumentPlugIn);
        PenNormal();
        ForeColor(33);
    }
    RGBForeColor(&kGrisCadre);
    _FrameRect(&r);
    ForeColor(33);
    InsetRect(&r, 1, 1);
    // The inset can invert the rectangle of a tiny area; an empty clip then lets nothing through.
    if (r.bottom <= r.top || r.right <= r.left)
        r = Rect{0, 0, 0, 0};
    RgnHandle clip = SauveClipRect(&r);
    Rect u = {0, 0, 0, 0};
    if (!sansDocument) {
        Rect papier;
        if (!etat->deuxPages) {
            PlugInDessinePage(etat, etat->imagesPages[0], 0, &papier, false);
            u = papier;
        } else {
            Boolean premier = true;
            for (int16_t i = 0; i < 2; i++) {
                // An empty slot is skipped only when the pair is known to be a single page;
                // otherwise PlugInDessinePage is still called for it, and its rectangle joins the
                // union.
                if (!etat->imagesPages[i] && etat->unePage)
                    continue;
                PlugInDessinePage(etat, etat->imagesPages[i], (int16_t)(i + 1), &papier, etat->unePage);
                if (premier)
                    u = papier;
                else
                    _UnionRect(&u, &papier, &u);
                premier = false;
            }
        }
        // Inverted before the desktop is painted, so the desktop keeps its own colour.
        if (etat->couleursInversees)
            _InvertRect(&r);
        PlugInInverseCurseur(etat);
        // The desktop around the pages.
        RGBForeColor(&etat->couleurs[kCouleurBureau]);
        // The strip starts on the page's last row, which the frame drawn below covers again. When
        // the page runs past the area, say 700 against 600, the strip is empty and skipped.
        Rect bande = {(int16_t)(u.bottom - 1), r.left, r.bottom, r.right};
        if (!EmptyRect(&bande))
            PaintRect(&bande);
        bande = Rect{r.top, (int16_t)(u.right - 1), r.bottom, r.right};
        if (!EmptyRect(&bande))
            PaintRect(&bande);
        if (etat->centrageV) {
            bande = Rect{r.top, r.left, u.top, r.right};
            if (!EmptyRect(&bande))
                PaintRect(&bande);
        }
        if (etat->centrageH) {
            bande = Rect{r.top, r.left, r.bottom, u.left};
            if (!EmptyRect(&bande))
                PaintRect(&bande);
        }
        RGBForeColor(&kGrisContenu);
        PenSize(1, 1);
        _FrameRect(&u);
        ForeColor(33);
        etat->etendueContenu = u;
    }
    RestaureClip(clip);
    if (!sansDocument)
        PlugInDessineBarres(etat);
}

// Tutorial mode replaces the whole drawing, and without a document nothing is painted. The flag
// complet only adds the background. The time bar and the pages also need a score that has been
// laid out.
void PlugInDoDraw(EtatPlugIn *etat, Boolean complet)
{
    PlugInLog("PlugInDoDraw");
    GrafPtr port = PlugInPortFenetre(etat);
    GrafPtr sauve = qd.thePort;
    if (port)
        _SetPort(port);
    if (etat->modeTutoriel) {
        if (etat->partitionMontree)
            PlugInTutoDessine(etat);
    } else if (etat->document) {
        if (complet)
            PlugInDessineFond(etat);
        if (etat->titreMontre)
            PlugInDessineEtat(etat);
        PlugInDessineBoutons(etat);
        PartitionHdl p = etat->document->partitionCourante;
        if (p && (*p)->miseEnPage) {
            PlugInDessineBarreTemps(etat, false);
            if (etat->partitionMontree)
                PlugInDessinePages(etat);
        }
        if (etat->clavierMontre) {
            PlugInDessineClavier(etat);
            PlugInDessineEnteteClavier(etat);
        }
        // The about box and the mixer panel go over the pages.
        PlugInDessineAPropos(etat);
        PlugInReplaceMixer(etat);
    }
    if (sauve)
        _SetPort(sauve);
}

void PlugInDoDrawAll(EtatPlugIn *etat) { PlugInDoDraw(etat, true); }

// Repaints the page area alone, leaving title, buttons and keyboard as they are, and does nothing
// while the score is hidden.
void PlugInRedessinePages(EtatPlugIn *etat)
{
    if (!etat->partitionMontree)
        return;
    if (etat->modeTutoriel) {
        PlugInTutoDessine(etat);
        return;
    }
    GrafPtr port = PlugInPortFenetre(etat);
    GrafPtr sauve = qd.thePort;
    if (port)
        _SetPort(port);
    PlugInDessinePages(etat);
    if (sauve)
        _SetPort(sauve);
}

void PlugInRafraichitPages(EtatPlugIn *etat)
{
    PartitionHdl p = etat->document ? etat->document->partitionCourante : nullptr;
    if (!p || !(*p)->miseEnPage)
        return;
    // Forgetting comes first, or the redraw would replay the old pictures; the update is validated
    // last, once the new ones are on screen.
    PlugInOubliePages(etat);
    PlugInRedessinePages(etat);
    PlugInValideAffichage();
}
