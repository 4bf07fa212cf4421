// The edit palette: tool value and effective edit mode, the zoom display
// and its drag, the action buttons, zooming around a point, the hand tool
// and bar width rescaling.
#include "BrePaletteEdite.h"
#include "BreDockDisposition.h"
#include "BreFenetreRechercheAide.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteOttava.h"
#include "BreLiaison.h"

#include "ArithmetiqueMesures.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteDuree.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BrePaletteDivers.h"
#include "BreMenuDurees.h"
#include "DrawText.h"
#include "MouseKeys.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "BreCurseurs.h"
#include "BreEnTete.h"
#include "TeloTypes.h"
#include "Controls.h"
#include "BrePaletteModePage.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePalettes.h"
#include "WindowTracking.h"
#include "BreMenus.h"
#include "BrePanes.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "InsertionMesures.h"
#include "MiseAJourPartition.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "BreMailAssistance.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Item of each tool value 1..11 (0: none).
const int16_t kItemOutil[11] = {2, 4, 5, 3, 6, 0, 0, 0, 0, 0, 7};
// Image and help string (list 1026) of items 2..11.
const int16_t kImages[9] = {169, 170, 171, 172, 173, 174, 175, 179, 176};
const int16_t kAides[10] = {25, 27, 26, 180, 28, 139, 158, 296, 285, 286};
enum { kDelaiZoom = 20, kCurseurZoom = 10, kModeIndefini = -1 };
const char kPageCommunaute[] = "https://www.brevano.org/community";

DescripteurPalette *sDescripteur = nullptr;
// The tool that was clicked, which is not always the mode in force: GetModeEditionCourant lets
// modifier keys and the other palettes decide over it.
int16_t sOutil = kOutilInsertion;
// The front document for which the zoom figure was last drawn. It is only compared, and
// OublieDocumentPaletteEdite clears it on closing so that a later document at the same address
// still counts as a new one.
SDoc *sDernierDocument = nullptr;

DialogPtr Dialogue(void) { return sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr; }

// Tool values and items run in different orders: tool 2 is item 4, tool 4 is item 3 and tool 11 is
// item 7. Values 6..10 have no button and give 0.
int16_t ItemDeOutil(int16_t outil) { return outil >= 1 && outil <= 11 ? kItemOutil[outil - 1] : 0; }

void RedessineItem(int16_t item)
{
    DialogPtr d = Dialogue();
    if (!d || item < 2 || item > 10)
        return;
    // Drawing goes to the current port, so the palette's port is set for the button and the
    // caller's is put back afterwards.
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    DessineItemEdite(item, &r);
    if (!GetPalettesVisibles())
        GriseRect(&r);
    _SetPort(ancien);
}

void ChangeOutil(int16_t outil)
{
    if (outil == sOutil)
        return;
    // The new tool is stored before the redraws, since DessineItemEdite reads sOutil for the
    // pressed look. A tool without a button maps to item 0, which RedessineItem ignores.
    const int16_t ancien = sOutil;
    sOutil = outil;
    RedessineItem(ItemDeOutil(ancien));
    RedessineItem(ItemDeOutil(outil));
    RedessineRaccourcisPalette(kIdPaletteEdite);
}

// The score's zoom as a percentage (72 = 100 %); -1 without a score.
int32_t PourcentageZoomDevant(void)
{
    SDoc *doc = GetFrontDocument();
    SDoc *pane = doc ? GetActivePane(doc) : nullptr;
    if (!pane || !pane->partitionCourante)
        return -1;
    // Whole-number arithmetic that truncates: a size of 90 gives 125, and 100 gives 138.
    return (*pane->partitionCourante)->taillePortee * 100 / 72;
}

// Item 7 held: the front pane zooms while the mouse moves up or down.
void GlisseZoom(void)
{
    SDoc *doc = GetFrontDocument();
    SDoc *pane = doc ? GetActivePane(doc) : nullptr;
    if (!pane || !pane->partitionCourante)
        return;
    RedessineItem(kItemEditeZoom);
    Point depart;
    GetMouse(&depart);
    // Each new size is worked out from this starting size and the whole travel since the press, so
    // rounding does not build up. From 72, moving up 30 pixels gives 102, shown as 141 %.
    const int32_t zoomDepart = (*pane->partitionCourante)->taillePortee;
    SetCurseur(kCurseurZoom);
    while (BoutonEncoreEnfonce()) {
        if (GetModeDock()) {
            char texte[16];
            snprintf(texte, sizeof texte, "%d%%", (int)((*pane->partitionCourante)->taillePortee * 100 / 72));
            AfficheMessageDock(GetObjetDock(), texte);
        }
        Point m;
        AttendMouvementSouris(&m);
        // The button may have been released during the wait. Leaving here keeps that last movement
        // from changing the zoom.
        if (!BoutonEncoreEnfonce())
            break;
        // Screen coordinates grow downwards, so moving up enlarges. The clamp keeps the result
        // within the 16 bits it is cast to below.
        const int32_t zoom = std::clamp<int32_t>(zoomDepart + (depart.v - m.v), -32768, 32767);
        const LongRect &c = pane->rectContenu;
        ZoomDocumentAutourPoint(pane, (int16_t)zoom,
                                Point{(int16_t)((c.top + c.bottom) / 2), (int16_t)((c.left + c.right) / 2)});
        RedessineRaccourcisItem(kIdPaletteEdite, kItemEditeZoom);
        RedessineFenetre(pane, 15);
    }
    SuitSourisDocuments(1);
}

void ProcItemEdite(WindowRecord *, int16_t item) { RedessineItem(item); }

// Page view: the point of a page under a window point, in layout units
// from the page's origin. False when the score shows no page.
Boolean PointSurPage(SDoc *doc, int16_t page, Point point, LongPoint *position)
{
    PartitionHdl partition = doc->partitionCourante;
    const float s = GetEchelleAffichage(partition);
    // The scale is tested as well as the page because it divides below. On failure the position is
    // left untouched.
    if (page < 0 || page >= GetNbPages(partition) || s <= 0.0f)
        return false;
    Point surPage;
    PointFenetreVersPointPage(doc, page, point, &surPage);
    // The scale counts pixels per 72 layout units: at 144, a point 100 pixels into the page lies
    // at 50 units.
    position->h = (int32_t)((float)surPage.h * 72.0f / s);
    position->v = (int32_t)((float)surPage.v * 72.0f / s);
    return true;
}

// The page under a window point (the nearest shown page), -1 none.
int16_t PageSousPoint(SDoc *doc, Point point)
{
    ResultatObjetPage trouve;
    if (!ObjetSousSouris(doc, point, &trouve, 0) || trouve.page >= (uint16_t)GetNbPages(doc->partitionCourante))
        return -1;
    return (int16_t)trouve.page;
}

// Page view: scrolls so that a page's point (layout units from its origin)
// comes under a window point, at the current scale.
void AmenePointPage(SDoc *doc, int16_t page, LongPoint position, Point point)
{
    PartitionHdl partition = doc->partitionCourante;
    EtatVuePage *etat = GetEtatVuePage(doc);
    const float s = GetEchelleAffichage(partition);
    if (!etat || s <= 0.0f || page < 0 || page >= GetNbPages(partition))
        return;
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    LongRect contenu;
    GetRectContenuFenetre(doc, 0, &contenu);
    // One horizontal scroll step covers this many layout units. The floor of 1 keeps the division
    // below from meeting zero.
    const float u = etat->uniteH >= 1.0f ? etat->uniteH : 1.0f;
    // The wanted scroll is the point's place in the layout less its distance from the top of the
    // content. At scale 72, a point 300 units down a page whose top is 1000, wanted 100 pixels
    // below the content's top, gives 1200.
    const float v = (float)(position.v + p->pageVue.top) - (float)(point.v - contenu.top) * 72.0f / s;
    const float h = (float)(position.h + p->pageVue.left) - (float)(point.h - contenu.left) * 72.0f / s;
    etat->valeurV = std::max<int32_t>(0, (int32_t)v);
    // Vertical scroll is kept in layout units, horizontal scroll in steps, rounded to the nearest:
    // 250 units at 100 a step become 3. Neither goes below 0, so close to the start the point may
    // not reach the mouse.
    etat->valeurH = std::max<int32_t>(0, (int32_t)((h + u / 2) / u));
    MetAJourAscenseursModePage(doc);
}

// Page view: moves the scroll values by (dh steps, dv layout units).
void DecaleVuePage(SDoc *doc, int32_t dh, int32_t dv)
{
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat)
        return;
    etat->valeurH = std::max<int32_t>(0, etat->valeurH + dh);
    etat->valeurV = std::max<int32_t>(0, etat->valeurV + dv);
    MetAJourAscenseursModePage(doc);
}

// The hand tool of the page view: the page found at the click follows the
// mouse; outside the content the view keeps moving towards the mouse.
void DefilePageMain(SDoc *doc, Point point)
{
    const int16_t page = PageSousPoint(doc, point);
    if (page < 0)
        return;
    Rect contenu;
    GetRectContenuFenetreRect(doc, 5, &contenu);
    const int32_t largeur = contenu.right - contenu.left, hauteur = contenu.bottom - contenu.top;
    // True when the point under the mouse must be taken again: at the start and after each time
    // outside the content. It stays true if PointSurPage fails, and the next pass tries again.
    Boolean saisir = true;
    LongPoint saisie = {0, 0};
    do {
        Point m;
        GetMouse(&m);
        if (_PtInRect(m, &contenu)) {
            if (saisir)
                saisir = !PointSurPage(doc, page, m, &saisie);
            if (!saisir)
                AmenePointPage(doc, page, saisie, m);
            SetCurseur(7);
        } else {
            saisir = true;
            if (m.h < contenu.left) {
                // Speed grows with the distance from the edge: 50 pixels out with a content 800
                // wide moves 10 steps a pass. The minimum of 1 keeps the view moving close to the
                // edge. Horizontal sides are tested first, so they win at a corner.
                DecaleVuePage(doc, std::max<int32_t>(largeur * (contenu.left - m.h) / 4000, 1), 0);
                SetCurseur(78);
            } else if (m.h > contenu.right) {
                DecaleVuePage(doc, -std::max<int32_t>((m.h - contenu.right) * largeur / 4000, 1), 0);
                SetCurseur(80);
            } else if (m.v < contenu.top) {
                DecaleVuePage(doc, 0, std::max<int32_t>(hauteur * (contenu.top - m.v) / 4000, 1));
                SetCurseur(79);
            } else {
                DecaleVuePage(doc, 0, -std::max<int32_t>((m.v - contenu.bottom) * hauteur / 4000, 1));
                SetCurseur(81);
            }
        }
        TacheLectureIdle();
        InvalideMiseEnPageFenetre(doc);
        RedessineFenetre(doc, 1);
        MetAJourPaletteModePage();
    } while (BoutonEncoreEnfonce());
}

} // namespace

int16_t GetModeEditionCourant(void)
{
    uint8_t shift = 0, commande = 0, option = 0;
    GetEtatModifiers(&shift, &commande, &option);
    // Modifiers come first and leave sOutil as it is, so the chosen tool returns when the keys are
    // released. The pair must be tested before command alone, which would otherwise answer with
    // the erase mode.
    if (shift && commande)
        return kOutilZoom;
    if (commande)
        return sOutil == kOutilZoom ? kOutilZoom : kOutilEfface;
    if (option)
        return sOutil == kOutilZoom ? kOutilZoom : kOutilModifie;
    // Any tool but insertion settles the mode. Under insertion the other palettes are asked in
    // turn and the first one that is on wins, so the order of these tests is the priority between
    // them.
    if (sOutil != kOutilInsertion)
        return sOutil;
    if (EstItemDiversActif(2))
        return 6;
    if (EstItemDiversActif(3))
        return 7;
    if (EstItemDiversActif(4))
        return 8;
    if (EstItemDiversActif(5))
        return 9;
    if (EstItemDiversActif(8))
        return 15;
    if (GetOutil2Clef())
        return 12;
    if (GetOutil5Clef())
        return 21;
    if (GetOutil3Clef())
        return 13;
    if (GetOutil4Clef())
        return 14;
    if (GetOutilDivers() != 0)
        return 10;
    // The note-values palette comes last: its special modes and toggles take effect only when no
    // miscellaneous object, clef palette tool or link tool is on.
    if (GetModeSpecialDuree() != 0)
        return 17;
    if (GetBascule16Duree())
        return 18;
    if (GetBascule17Duree())
        return 19;
    if (GetBascule18Duree())
        return 20;
    return kOutilInsertion;
}

int16_t GetOutilEdite(void) { return sOutil; }

void SetOutilEdite(int16_t outil) { ChangeOutil(outil); }

void ReinitialiseOutilEdite(void)
{
    // Selection survives, and every other mode falls back to insertion. The test reads the mode in
    // force, modifier keys included, and not sOutil.
    if (GetModeEditionCourant() != kOutilSelection)
        SetOutilEdite(kOutilInsertion);
    ReinitialiseDivers();
    ReinitialiseClef();
    ReinitialiseDynamiques();
    ReinitialisePaletteOttava();
    ReinitialiseBarre();
}

void MetAJourPaletteEdite(void) { RedessineItem(kItemEditeZoom); }

void ZoomDocumentAutourPoint(SDoc *doc, int16_t zoom, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    doc->redessinComplet = 1;
    // The view and the point under the mouse are recorded before the zoom changes, because the old
    // layout is needed to find them. The normal view remembers a time, the page view a page and a
    // place on it.
    const Boolean normale = !EstModePage(partition);
    uint32_t t = 0;
    int16_t page = -1;
    LongPoint surPage = {0, 0};
    if (normale) {
        LongPoint position = {0, 0};
        PointFenetreVersPosition(doc, point, &position, false);
        t = PositionXVersTemps(partition, position.h);
    } else {
        page = PageSousPoint(doc, point);
        // Without a usable place on the page, the zoom still happens but the view is not brought
        // back to the point.
        if (page >= 0 && !PointSurPage(doc, page, point, &surPage))
            page = -1;
    }
    SetZoomPartition(partition, (float)zoom);
    // The layout and view tables are brought up to date at once, because the scroll calculations
    // below read positions at the new size.
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    MetAJourAscenseursPartition(partition);
    if (!normale && EstModePage(partition)) {
        // The page point found under the mouse is brought back under it.
        if (page >= 0) {
            // Pages are placed before AmenePointPage, which works from their positions, and once
            // more after it has changed the scroll values.
            PlacePagesFenetre(doc, false);
            AmenePointPage(doc, page, surPage, point);
        }
        PlacePagesFenetre(doc, false);
    }
    // The time under the point is brought back under it: the scroll
    // position moves by the distance the time's column went (twice: a
    // scroll value is a time, and bar headers make positions and times not
    // quite proportional).
    for (int passe = 0; normale && passe < 2; passe++) {
        const int32_t x = GetXTempsFenetreNormale(doc, t);
        const int32_t debut = GetPositionAscenseurH(doc);
        // If the time now falls at 460 and the mouse is at 400 with the scroll at 1000, the scroll
        // must go to 1060. Close to the start of the score the result is held at 0.
        const int32_t voulu = std::max<int32_t>(0, debut + x - point.h);
        SetValeurAscenseurH(doc, (int32_t)GetTempsPosition(partition, voulu));
    }
    MetAJourFenetreDocument(doc, 15);
    RedessineItem(kItemEditeZoom);
    MetAJourPaletteModePage();
}

// The hand tool of the normal view: the score follows the mouse while the
// button is held; outside the content it keeps scrolling towards the mouse.
void DefileDocumentMain(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    // GetMouse answers in the coordinates of the current port, so the document's port must be
    // current throughout the drag. Both ways out put the caller's port back.
    SetPortDocument(doc);
    if (FenetreEnModePage(doc)) {
        DefilePageMain(doc, point);
        _SetPort(ancien);
        return;
    }
    Rect contenu;
    GetRectContenuFenetreRect(doc, 5, &contenu);
    uint32_t premier = 0, dernier = 0;
    GetTempsVisiblesFenetre(doc, &premier, &dernier);
    // The time visible across the window, which sets the scrolling speed outside the content. It
    // is at least 1, even when the visible range is empty.
    const int32_t etendue = dernier > premier ? (int32_t)(dernier - premier) : 1;
    SetCurseur(7);
    Boolean saisir = true;
    int32_t debutX = 0;
    Point saisie = point, avant = point;
    do {
        Point m;
        GetMouse(&m);
        if (_PtInRect(m, &contenu)) {
            if (saisir) {
                // The scroll position and the mouse are taken together on each entry into the
                // content, so coming back in does not make the score jump.
                debutX = GetPositionAscenseurH(doc);
                saisie = avant = m;
                saisir = false;
            }
            // Vertical scrolling is given the movement since the last pass, horizontal scrolling
            // the whole distance from the grab. Grabbed at 300 with the scroll at 1000, a mouse at
            // 260 asks for position 1040, which is then turned into a time.
            if (m.h != avant.h || m.v != avant.v) {
                if (doc->ascenseurV)
                    SetValeurAscenseur(doc->ascenseurV, avant.v - m.v);
                SetValeurAscenseurH(doc, (int32_t)GetTempsPosition(partition, saisie.h - m.h + debutX));
            }
            SetCurseur(7);
        } else {
            saisir = true;
            const int32_t h = GetValeurAscenseurH(doc);
            const int32_t pasV = std::max((contenu.bottom - contenu.top) / 100, 1);
            if (m.h < contenu.left) {
                // The distance times the visible time can exceed 32 bits, hence the 64-bit
                // product. At 50 pixels out with 400000 units visible, each pass moves 20000.
                SetValeurAscenseurH(doc, h + (int32_t)((int64_t)(contenu.left - m.h) * etendue / 1000));
                SetCurseur(78);
            } else if (m.h > contenu.right) {
                SetValeurAscenseurH(doc, h - (int32_t)((int64_t)(m.h - contenu.right) * etendue / 1000));
                SetCurseur(80);
            } else if (m.v < contenu.top) {
                if (doc->ascenseurV)
                    SetValeurAscenseur(doc->ascenseurV, pasV);
                SetCurseur(79);
            } else {
                if (doc->ascenseurV)
                    SetValeurAscenseur(doc->ascenseurV, -pasV);
                SetCurseur(81);
            }
        }
        avant = m;
        TacheLectureIdle();
        InvalideMiseEnPageFenetre(doc);
        RedessineFenetre(doc, 15);
    } while (BoutonEncoreEnfonce());
    _SetPort(ancien);
}

int32_t GetLargeurMesureMin(PartitionHdl partition)
{
    if (!partition || (*partition)->nbMesures <= 0)
        return 1000;
    // Finds the narrowest bar. A missing score, a score without bars or a negative width answers
    // 1000, but a width of 0 is returned as it is.
    int32_t m = GetEspacementMesure(partition, 0);
    for (int16_t i = 1; i < (*partition)->nbMesures; i++)
        m = std::min<int32_t>(m, GetEspacementMesure(partition, i));
    return m < 0 ? 1000 : m;
}

void EchelleLargeursMesures(SDoc *doc, int32_t largeur)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // Read once before the loop, which changes the widths it is taken from. The narrowest bar
    // becomes the requested width and the others keep their proportion: 200, 300 and 400 scaled to
    // 100 become 100, 150 and 200. A width of 0 cannot serve as divisor, so nothing changes then.
    const int32_t m = GetLargeurMesureMin(partition);
    if (m == 0)
        return;
    for (int16_t i = 0; i < (*partition)->nbMesures; i++)
        SetLargeurMesure(partition, i, MulDivArrondi(GetEspacementMesure(partition, i), largeur, m));
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    RecaleObjetsPartition(partition);
    MetAJourFenetreDocument(doc, 5);
}

void DessineItemEdite(int16_t item, const Rect *rect)
{
    if (!rect || item < 2 || item > 10)
        return;
    // Items 8, 9 and 10 carry out an action and stand for no tool, so they never look pressed.
    const Boolean enfonce = item != 8 && item != 9 && item != 10 && ItemDeOutil(sOutil) == item;
    DessineFondFenetre(rect, kImages[item - 2], enfonce, 1);
    if (item != kItemEditeZoom)
        return;
    const int32_t pourcentage = PourcentageZoomDevant();
    if (pourcentage < 0)
        return;
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)pourcentage);
    const int16_t policeAvant = (int16_t)qd.thePort->txFont;
    const float tailleAvant = qd.thePort->txSize;
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    // Measured after the font and size are set, as the centring depends on them.
    const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
    const int16_t x = (int16_t)((rect->left + rect->right - largeur) / 2);
    // A white copy one pixel right and down goes first, so the black figures lie over it and stay
    // readable on the button's image. The port's font and size are put back at the end.
    ForeColor(kTeloWhiteColor);
    _MoveTo((int16_t)(x + 1), (int16_t)(rect->bottom - 3));
    _DrawText(texte, 0, (int16_t)strlen(texte));
    ForeColor(kTeloBlackColor);
    _MoveTo(x, (int16_t)(rect->bottom - 4));
    _DrawText(texte, 0, (int16_t)strlen(texte));
    TextFont(policeAvant);
    TextSize(tailleAvant);
}

void EnregistrePaletteEdite(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteEdite, "Edite", 1, 1, 0, 1, 1, InitPaletteEdite, nullptr, nullptr,
                                     SynchronisePaletteEdite, ClicPaletteEdite, AidePaletteEdite, SauvePaletteEdite,
                                     LitClePaletteEdite, nullptr, EtatItemPaletteEdite);
}

void InitPaletteEdite(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = 2; item <= 10; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemEdite);
    // Item 11 is cut off with the last 32 pixels.
    WindowPtr fenetre = GetDialogWindow(dialogue);
    Rect r;
    GetPortBounds(GetDialogPort(dialogue), &r);
    SizeWindow(fenetre, (int16_t)(r.right - r.left - 32), (int16_t)(r.bottom - r.top), true);
    // The item count follows the narrower window, so the palette ends at item 10.
    if (sDescripteur && sDescripteur->nbItems > 10)
        sDescripteur->nbItems = 10;
}

void SynchronisePaletteEdite(DialogPtr)
{
    SDoc *doc = GetFrontDocument();
    // The zoom button is redrawn only when another document comes to the front. With no document
    // in front the last one stays remembered.
    if (doc && doc != sDernierDocument) {
        sDernierDocument = doc;
        RedessineItem(kItemEditeZoom);
    }
    RedessineRaccourcisPalette(kIdPaletteEdite);
}

// Forgets a document that closes.
void OublieDocumentPaletteEdite(SDoc *doc)
{
    if (doc == sDernierDocument)
        sDernierDocument = nullptr;
}

void ClicPaletteEdite(DialogPtr, int16_t item)
{
    AnnuleLienEnCours();
    // Starts as the current tool, so the items that only carry out an action reach ChangeOutil
    // with nothing to change.
    int16_t outil = sOutil;
    // A click chooses the item's tool, the chosen one included: a second
    // click never leaves the palette without a tool while its button still
    // looks chosen.
    switch (item) {
    case 2: outil = kOutilInsertion; break;
    case 3: outil = kOutilModifie; break;
    case 4: outil = kOutilEfface; break;
    case 5:
        // Only a change to selection clears the other palettes' choices; clicking item 5 while it
        // is already chosen leaves them alone.
        if (sOutil != kOutilSelection) {
            DeselectionneBarre();
            ReinitialiseDivers();
            ReinitialiseClef();
            ReinitialiseDynamiques();
            ReinitialisePaletteOttava();
            ReinitialiseCibleSaut();
        }
        outil = kOutilSelection;
        break;
    case 6: outil = kOutilEcoute; break;
    case kItemEditeZoom: {
        // Tells a click from a hold: the wait lasts up to 20 ticks, about a third of a second.
        // Still held, the button drags the zoom and the tool stays as it was; released sooner, it
        // chooses the zoom tool.
        const uint32_t fin = TickCount() + kDelaiZoom;
        while (BoutonEncoreEnfonce() && TickCount() < fin)
            ;
        if (BoutonEncoreEnfonce())
            GlisseZoom();
        else
            outil = kOutilZoom;
        break;
    }
    case 8: OuvreFenetreRechercheAide(FrontWindow()); break;
    case 9: OuvreMailAssistance(1, ""); break;
    case 10: OuvrePageWeb(kPageCommunaute); break;
    default: break;
    }
    ChangeOutil(outil);
}

void AidePaletteEdite(DialogPtr, int16_t item)
{
    if (item >= 2 && item <= 11)
        AfficheAideItem(kAides[item - 2]);
}

void SauvePaletteEdite(void) { WriteCfgShort("ModeEdite", sOutil); }

Boolean LitClePaletteEdite(const char *cle)
{
    if (!cle || strcmp(cle, "ModeEdite") != 0)
        return false;
    // Only the palette's own tools reach the click dispatcher.
    const int16_t outil = ReadCfgShort();
    // A saved value outside the palette's tools is ignored and the tool already in place remains.
    // The key still counts as recognised, so the function answers true.
    if ((outil >= kOutilAucun && outil <= kOutilEcoute) || outil == kOutilZoom)
        sOutil = outil;
    // No tool chosen (saved when a second click still left the palette
    // without one): the insertion tool, whose button then shows pressed.
    if (sOutil == kOutilAucun)
        sOutil = kOutilInsertion;
    return true;
}

int16_t EtatItemPaletteEdite(int16_t item)
{
    // Reports the tool that was clicked, so a modifier key that changes the mode for a moment does
    // not change the button shown as on.
    switch (item) {
    case 2: return sOutil == kOutilInsertion;
    case 3: return sOutil == kOutilModifie;
    case 4: return sOutil == kOutilEfface;
    case 5: return sOutil == kOutilSelection;
    case 6: return sOutil == kOutilEcoute;
    case 7: return sOutil == kOutilZoom;
    default: return 0;
    }
}
