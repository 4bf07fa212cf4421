// The jukebox window's viewer panel. The viewer is the process's one score
// viewer, made over the jukebox dialog's port on first need and given the
// panel's rectangle at every layout; it shows the selected entry. The
// panel's state besides the list's fields (viewerOpen, listWidth,
// viewerWidth) is the rectangle kept by a zoom.
#include "BreJukeboxVisionneuse.h"

#include "BreJukeboxCommandes.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "BreDocument.h"
#include "BrePlayKit.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "EventWait.h"
#include "QuickDrawRecords.h"
#include "EcransFenetres.h"
#include "Events.h"
#include "MouseKeys.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInParoles.h"
#include "PlugInTransport.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "Windows.h"

#include <cstring>

namespace {

Boolean sChante = true;
// Empty means not zoomed, so this rectangle is both the saved place and the zoom flag that
// CalculeZoomVisionneuse toggles on.
Rect sZoomSauve;
Boolean sViewerCree;
// Row last handed to the viewer, -1 for none. It is a row number, so PrepareVisionneuse compares
// names before it reloads anything.
int16_t sEntreeMontree = -1;
DialogPtr sDialogueViewer;

int16_t Largeur(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    return (int16_t)(r.right - r.left);
}

int16_t Hauteur(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    return (int16_t)(r.bottom - r.top);
}

void Taille(DialogPtr d, int16_t w, int16_t h)
{
    CarboniseSizeWindow(GetDialogWindow(d), w, h, true);
}

} // namespace

Boolean GetChantJukebox(void) { return sChante; }
void FixeChantJukebox(Boolean chante) { sChante = chante; }

// The target is the remembered width, or w + 400 when there is none, cut at the screen's right
// edge. With w 600, no remembered width, left edge 1200 and screen edge 1920, the target 1000 is
// cut to 720.
OuvertureVisionneuse CalculeOuvertureVisionneuse(int16_t w, int16_t largeurVisionneuse, int16_t gauche,
                                                 int16_t droiteEcran)
{
    OuvertureVisionneuse o;
    o.largeurListe = w;
    o.decalage = 0;
    int32_t cible = largeurVisionneuse > 0 ? largeurVisionneuse : w + 400;
    if (gauche + cible > droiteEcran)
        cible = droiteEcran - gauche;
    // True when less than 200 would be left for the panel beside the present list; the list then
    // gives up the difference. For target 720 and w 600, 521 <= 600 makes the list 520 wide.
    if (cible - 199 <= w) {
        o.largeurListe = (int16_t)(cible - kLargeurPanneauMinVisionneuse);
        // The list keeps at least 32. A target of 220 would leave it 20, so the window moves left
        // by 12 and the target becomes 232 (32 + 200), which leaves the right edge where it was.
        if (o.largeurListe < 32) {
            o.decalage = (int16_t)(32 - o.largeurListe);
            o.largeurListe = 32;
            cible = 232;
        }
    }
    o.cible = (int16_t)cible;
    // When the target is no wider than the window, the slide starts 20 short of it, so the panel
    // still opens outward by one step.
    o.depart = cible <= w ? (int16_t)(cible - 20) : w;
    return o;
}

// From 600 to 720 this writes 630, 660, 690, 720 and answers 4. Equal ends give 0, so the caller
// must set the final width itself.
int16_t PasGlissementVisionneuse(int16_t depart, int16_t cible, int16_t *largeurs, int16_t n)
{
    int16_t k = 0, x = depart;
    while (x != cible && k < n) {
        x = cible > x ? (int16_t)(x + kPasGlissementVisionneuse > cible ? cible : x + kPasGlissementVisionneuse)
                      : (int16_t)(x - kPasGlissementVisionneuse < cible ? cible : x - kPasGlissementVisionneuse);
        largeurs[k++] = x;
    }
    return k;
}

// The minimum is applied last and wins over the right margin: in a window 300 wide the margin
// gives 268, and the answer is 280.
int16_t BorneSeparateur(int16_t x, int16_t w)
{
    if (x > w - kMargeDroiteVisionneuse)
        x = (int16_t)(w - kMargeDroiteVisionneuse);
    if (x < kLargeurListeMinVisionneuse)
        x = kLargeurListeMinVisionneuse;
    return x;
}

void RectVisionneuse(DialogPtr dialogue, Rect *r)
{
    const ListeJukebox *liste = GetListeJukebox();
    *r = Rect{0, 0, 0, 0};
    if (!dialogue || !liste->viewerOpen)
        return;
    const int16_t w = Largeur(dialogue), h = Hauteur(dialogue);
    // The four pixels between the list's edge and the panel belong to the splitter, which
    // DessineVisionneuse paints and ClicVisionneuse tests.
    const int16_t gauche = liste->listWidth < w ? liste->listWidth : w;
    *r = Rect{0, (int16_t)(gauche + 4), h, w};
}

void PrepareVisionneuse(DialogPtr dialogue, Boolean force)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!dialogue || !liste->viewerOpen)
        return;
    GrafPtr port = GetDialogPort(dialogue);
    // The viewer is bound to one dialog's port, so another dialog needs a new instance. Resetting
    // the shown row to -1 makes the selected entry count as changed below.
    if (!sViewerCree || sDialogueViewer != dialogue) {
        PlugInCreeInstance(port);
        PlugInFixeListeHote(liste);
        sViewerCree = true;
        sDialogueViewer = dialogue;
        sEntreeMontree = -1;
    }
    Rect r;
    RectVisionneuse(dialogue, &r);
    GrafPtr ancien = qd.thePort;
    _SetPort(port);
    PlugInSetRect(&r);
    PlugInAdapteFenetre(r.right, r.bottom);
    // With no row selected the panel shows the first entry.
    int16_t ligne = GetLigneSelectionneeJukebox();
    if (ligne < 0 && liste->count > 0)
        ligne = 0;
    // The range test also covers an empty list, where the row stays -1 and nothing is loaded.
    if ((force || ligne != sEntreeMontree) && ligne >= 0 && ligne < liste->count) {
        // The viewer may show the row already: its own sequence selected it.
        const EtatPlugIn *etat = GetEtatPlugIn();
        EntreeJukebox *e = GetEntreeJukebox(liste, ligne);
        // An entry that merely changed rows, as after a sort, matches by file name and folder and
        // is not reloaded; force skips this test.
        if (e && (force || strcmp(e->fileName, etat->nomFichier) || strcmp(e->folder, etat->adressePage))) {
            // What the viewer plays stops before its document goes.
            if (PlugInGetJoue() == etat)
                PlugInArrete(GetEtatPlugIn(), true);
            PlugInChargeEntreeJukebox(e, false, false);
        }
        // Recorded even when the load was skipped, so later calls for the same row stop at the
        // first test.
        sEntreeMontree = ligne;
    }
    _SetPort(ancien);
}

void DessineVisionneuse(DialogPtr dialogue)
{
    if (!dialogue || !GetListeJukebox()->viewerOpen)
        return;
    // Places the viewer and loads the selected entry before anything is drawn, so the pages match
    // the list.
    PrepareVisionneuse(dialogue, false);
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    RectVisionneuse(dialogue, &r);
    // The splitter between the list and the panel.
    Rect separateur = {r.top, (int16_t)(r.left - 4), r.bottom, r.left};
    ForeColor(30);
    PaintRect(&separateur);
    PlugInRedessine();
    DessineBoiteAgrandirJukebox(nullptr);
    _SetPort(ancien);
}

Boolean ClicVisionneuse(DialogPtr dialogue, Point pt)
{
    if (!dialogue || !GetListeJukebox()->viewerOpen)
        return false;
    Rect r;
    RectVisionneuse(dialogue, &r);
    // The splitter lies just left of the panel's rectangle, so it needs its own test before the
    // one on the panel. The drag runs until the button is released.
    if (pt.h >= r.left - 4 && pt.h < r.left && pt.v >= r.top && pt.v < r.bottom) {
        DeplaceSeparateur(dialogue, kItemSeparateurVisionneuse);
        return true;
    }
    if (!_PtInRect(pt, &r))
        return false;
    PrepareVisionneuse(dialogue, false);
    PlugInClic(GetDialogWindow(dialogue), true);
    return true;
}

void IdleVisionneuse(void)
{

    // Both tests are needed: BasculeVisionneuse closes the panel without disposing of the viewer,
    // so a made viewer may have no panel showing.
    if (sViewerCree && GetListeJukebox()->viewerOpen)
        PlugInIdle();
}

// Playback stops before the document is emptied and the window disposed of. The cleared state
// makes the next PrepareVisionneuse create the viewer again; viewerOpen is left as it is.
void FermeVisionneuse(void)
{
    if (!sViewerCree)
        return;
    // What the viewer plays stops; another player's document goes on.
    if (PlugInGetJoue() == GetEtatPlugIn())
        PlugInArrete(GetEtatPlugIn(), true);
    PlugInVideDocument();
    PlugInDisposeFenetre();
    PlugInFixeListeHote(nullptr);
    sViewerCree = false;
    sDialogueViewer = nullptr;
    sEntreeMontree = -1;
}

// Slides the window between list alone and list with panel. The list's fields are set before the
// slide, because the layout made at each step works from them.
void BasculeVisionneuse(DialogPtr dialogue)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!dialogue)
        return;
    WindowPtr f = GetDialogWindow(dialogue);
    if (liste->count > 0 && GetLigneSelectionneeJukebox() >= 0)
        SelectWindow(f);
    Rect contenu;
    CarboniseGetGlobalContRectDialog(dialogue, &contenu);
    const int16_t w = Largeur(dialogue), h = Hauteur(dialogue);
    Rect ecran = *TeloGetScreensBound();
    GetRectEcranDeRect(&contenu, &ecran);
    int16_t cible, depart = w;
    if (liste->viewerOpen) {
        liste->viewerOpen = 0;
        // The full width is remembered here and becomes the target of the next opening.
        liste->viewerWidth = w;
        cible = liste->listWidth < 32 ? (int16_t)32 : liste->listWidth;
    } else {
        const OuvertureVisionneuse o = CalculeOuvertureVisionneuse(w, liste->viewerWidth, contenu.left, ecran.right);
        // viewerOpen and listWidth must be set before PrepareVisionneuse, which does nothing while
        // the panel is closed and takes its rectangle from the list's width.
        liste->viewerOpen = 1;
        liste->listWidth = o.largeurListe;
        if (o.decalage)
            CarboniseMoveWindow(f, (int16_t)(contenu.left - o.decalage), contenu.top, false);
        cible = o.cible;
        depart = o.depart;
        PrepareVisionneuse(dialogue, true);
    }
    int16_t largeurs[200];
    const int16_t n = PasGlissementVisionneuse(depart, cible, largeurs, 200);
    for (int16_t i = 0; i < n; i++) {
        const uint32_t t = TickCount();
        Taille(dialogue, largeurs[i], h);
        MiseEnPageJukebox(dialogue);
        // Each step lasts at least two ticks, about 1/30 second, with events served meanwhile. The
        // unsigned difference stays right when the tick count wraps.
        while (TickCount() - t < 2)
            TeloWaitAndDoEvent(1);
    }
    // Gives the exact target even when the slide had no step or filled its 200 widths.
    Taille(dialogue, cible, h);
    PlugInDisposeParoles(GetEtatPlugIn());
    MiseEnPageJukebox(dialogue);
    InvalideFenetreJukebox(dialogue);
    MarqueJukeboxModifie(true);
}

// Works as a toggle: the first call keeps the content and answers the screen, the next answers the
// kept rectangle and empties it. While the panel is open, zooming in leaves the list's width
// alone, so the panel takes the extra room.
Rect CalculeZoomVisionneuse(const Rect &contenu, const Rect &ecran, Rect *sauve, int16_t *largeurListe,
                            Boolean ouverte)
{
    if (EmptyRect(sauve)) {
        *sauve = contenu;
        if (!ouverte)
            *largeurListe = (int16_t)(ecran.right - ecran.left);
        return ecran;
    }
    Rect r = *sauve;
    int16_t w = (int16_t)(r.right - r.left);
    // Coming back to a smaller window, the list shrinks to leave the panel 200: a kept width of
    // 700 with a list of 600 gives 500.
    if (ouverte && w - 199 <= *largeurListe)
        *largeurListe = (int16_t)(w - 200);
    // As on opening, the list keeps at least 32 and the window grows leftward. A kept width of 210
    // gives a list of 10, so the left edge moves by 22, the width becomes 232 and the right edge
    // stays.
    if (*largeurListe < 32) {
        const int16_t d = (int16_t)(32 - *largeurListe);
        r.left = (int16_t)(r.left - d);
        *largeurListe = 32;
        w = (int16_t)(w + d);
    }
    r.right = (int16_t)(r.left + w);
    *sauve = Rect{0, 0, 0, 0};
    return r;
}

void ZoomJukeboxVisionneuse(DialogPtr dialogue)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!dialogue)
        return;
    WindowPtr f = GetDialogWindow(dialogue);
    Rect contenu;
    CarboniseGetGlobalContRectDialog(dialogue, &contenu);
    Rect ecran = *TeloGetScreensBound();
    GetRectEcranDeRect(&contenu, &ecran);
    const Rect r = CalculeZoomVisionneuse(contenu, ecran, &sZoomSauve, &liste->listWidth, liste->viewerOpen != 0);
    CarboniseMoveWindow(f, r.left, r.top, false);
    Taille(dialogue, (int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top));
    // Read back from the port after the resize, so the width remembered is the one the window
    // really got.
    liste->viewerWidth = Largeur(dialogue);
    MiseEnPageJukebox(dialogue);
    PlugInSetDeuxPages(PlugInGetDeuxPages());
    MarqueJukeboxModifie(true);
    InvalideFenetreJukebox(dialogue);
}

void DeplaceSeparateur(DialogPtr dialogue, int16_t item)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!dialogue)
        return;
    GrafPtr ancien = qd.thePort;
    // GetMouse answers in the current port's coordinates, so the dialog's port must be set for the
    // whole drag.
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    Point pt;
    GetMouse(&pt);
    // Distance from the list's edge to the point grabbed, kept so the splitter does not jump:
    // pressed at 402 with a list of 400, a move to 450 gives 448.
    const int16_t decalage = (int16_t)(pt.h - liste->listWidth);
    while (StillDown()) {
        GetMouse(&pt);
        const int16_t x = BorneSeparateur((int16_t)(pt.h - decalage), Largeur(dialogue));
        // Layout is redone only when the bounded width changes, so holding still or pulling past a
        // limit costs nothing.
        if (x != liste->listWidth) {
            liste->listWidth = x;
            MiseEnPageJukebox(dialogue);
            TeloWaitAndDoEvent(1);
        }
    }
    _SetPort(ancien);
    MarqueJukeboxModifie(true);
}

Boolean EstDocumentJoueDansVisionneuse(void)
{
    const EtatPlugIn *etat = GetEtatPlugIn();
    // The null test on the document matters: without it, no document here and none playing would
    // compare equal.
    return etat->documentAffiche && etat->vueParolesPresente && etat->vueParolesActive && etat->document &&
           etat->document == GetDocumentJoue();
}
