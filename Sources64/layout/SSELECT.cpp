// Selection display, clipping and scrolling.
#include "SSELECT.h"
#include "DessinDiagrammes.h"
#include "SGRAPHIXDessin.h"
#include "SGRAPHIXEdition.h"
#include "Preferences.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreGroupesLies.h"
#include "BreInterpretation.h"
#include "BreOutilDynamiques.h"
#include "BreSaisiePas.h"
#include "BreFXs.h"
#include "BrePlayKit.h"
#include "BreSelection.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "BrePanes.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreSelectionElements.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "BreDivers.h"
#include "TempsElements.h"

#include <algorithm>
#include <utility>
#include <vector>

// How far the step caret drawn over an insertion point reaches past it.
static const int16_t kDebordCurseurSaisie = 8;

// Selection changes compare the old and new highlight while this is on.
static Boolean sSuiviSelection = true;

// Narrows the current port's clip to its overlap with r, so a nested call cannot widen what an
// outer one allowed. The returned region holds the clip as it was; the caller owns it and hands it
// to RestaureClip once the drawing is done.
RgnHandle SauveClipRect(const Rect *r)
{
    RgnHandle avant = NewRgn();
    if (!avant || !r)
        return avant;
    GetClip(avant);
    RgnHandle nouveau = NewRgn();
    if (nouveau) {
        RectRgn(nouveau, r);
        // The overlap is written into nouveau, which leaves avant holding the whole earlier clip.
        // SetClip copies the region, so nouveau can be disposed straight after.
        SectRgn(avant, nouveau, nouveau);
        SetClip(nouveau);
        DisposeRgn(nouveau);
    }
    return avant;
}

// Puts a saved clip back and frees its region, so a handle serves for one call. The port must be
// the one the clip was taken from, because the clip belongs to the port. A null handle changes
// nothing.
void RestaureClip(RgnHandle clip)
{
    if (!clip)
        return;
    SetClip(clip);
    DisposeRgn(clip);
}

// Moves a scroll bar by delta and returns how far it really went. With a value of 90, a maximum of
// 100 and a delta of 25, the sum 115 is held at 100 and 10 comes back.
int32_t SetValeurAscenseur(ControlHandle controle, int32_t delta)
{
    if (!controle)
        return 0;
    const int32_t avant = GetControl32BitValue(controle);
    const int64_t minimum = GetControl32BitMinimum(controle), maximum = GetControl32BitMaximum(controle);
    // The sum is made in 64 bits so that a very large delta is clamped instead of wrapping round.
    int64_t v = (int64_t)avant + delta;
    if (v < minimum)
        v = minimum;
    else if (v > maximum)
        v = maximum;
    SetControl32BitValue(controle, (int32_t)v);
    return GetControl32BitValue(controle) - avant;
}

void SetMaxAscenseur(ControlHandle controle, int32_t maximum)
{
    if (controle)
        SetControl32BitMaximum(controle, maximum < 0 ? 0 : maximum);
}

// Window x of a layout x in the normal view, not clamped.
static int32_t XFenetre(SDoc *doc, int32_t x)
{
    PartitionHdl partition = doc->partitionCourante;
    // With a content left of 10, a ruler of 20, a header of 80 and a scroll value of 300, layout x
    // 500 lands at 310 in the window.
    return doc->rectContenu.left + GetLargeurRegle() + (*partition)->largeurEnteteGauche + x -
           GetPositionAscenseurH(doc);
}

// Paints the playback line in exclusive-or mode, so a second call with the same time and the same
// scroll position removes it. Returns t when a line was painted and -1 when none was, which tells
// the caller whether there is something to erase. It paints in the current port.
int32_t InverseCurseurLecture(SDoc *doc, int32_t t)
{
    if (!doc || !doc->partitionCourante || t < 0)
        return -1;
    int32_t x = TempsVersPositionX(doc->partitionCourante, (uint32_t)t);
    if (!FenetreEnModePage(doc))
        x = XFenetre(doc, x);
    const LongRect &c = doc->rectContenu;
    if (x < c.left || x >= c.right)
        return -1;
    const int16_t largeur = Prefs.LargeurCurseur;
    const int16_t mode = GetPortPenMode(qd.thePort);
    PenMode(kTeloPatXor);
    Rect r = {(int16_t)c.top, (int16_t)x, (int16_t)c.bottom, (int16_t)(x + largeur)};
    PaintRect(&r);
    PenMode(mode);
    return t;
}

// The first staff of a staff's linked group, and the last.
static PorteeHdl TeteGroupe(PartitionHdl partition, int32_t i)
{
    return GetPortee(partition, GetPremierePorteeGroupe(partition, (int16_t)i));
}
static PorteeHdl FinGroupe(PartitionHdl partition, int32_t i)
{
    PorteeHdl p = GetPortee(partition, (int16_t)i);
    PorteeHdl fin = p ? GetFinPorteeGroupe(p) : nullptr;
    return fin ? fin : p;
}

// Computes the stored selection's rectangle in layout coordinates, without regard to scrolling.
// The result is true only for a rectangle with width and height, and the times may be stored in
// either order.
Boolean CalculeRectSelection(SDoc *doc, LongRect *rect)
{
    *rect = LongRect{0, 0, 0, 0};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return false;
    const LongRect s = (*partition)->selection;
    // A start of -2 is the score's start (Select All, whole staves).
    const uint32_t lo = (uint32_t)std::max<int32_t>(0, std::min(s.left, s.right));
    const uint32_t hi = (uint32_t)std::max<int32_t>(0, std::max(s.left, s.right));
    int32_t premiere = s.top, derniere = std::min<int32_t>(s.bottom, (*partition)->nbPortees - 1);
    const int32_t visible = GetPremierePorteeAvecHauteur(partition);
    if (derniere < visible)
        return false;
    if (premiere < visible)
        premiere = visible;
    if (premiere > derniere)
        std::swap(premiere, derniere);
    const int32_t b1 = GetMesureAuTemps(partition, lo);
    rect->left = GetDebutMesure(partition, b1) == lo ? DebutMesureX(partition, (int16_t)b1)
                                                     : TempsVersPositionX(partition, lo);
    if (hi == lo + 1)
        rect->right = rect->left + 1;
    else {
        const int32_t b2 = GetMesureAuTemps(partition, hi);
        const uint32_t d = GetDebutMesure(partition, b2);
        // An end up to two ticks into a bar stops at the bar's left edge instead of at its first
        // element. For a bar starting at 1000, an end of 1002 gives the bar line and 1003 the
        // position of that time.
        rect->right = hi - d <= 2 ? DebutMesureX(partition, (int16_t)b2) : TempsVersPositionX(partition, hi);
    }
    PorteeHdl tete = TeteGroupe(partition, premiere), fin = FinGroupe(partition, derniere);
    rect->top = tete ? (*tete)->rectLayout.top : 0;
    rect->bottom = (fin ? (*fin)->rectLayout.bottom : 0) - 1;
    return rect->right > rect->left && rect->bottom > rect->top;
}

// Gives the selection's rectangle in the window, clamped to the content in the views that scroll
// by bars. The caller's selection is changed too: a bottom staff past the last one is brought back
// to it.
Boolean GetRectSelectionFenetre(SDoc *doc, int16_t genre, LongRect *selection, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !selection)
        return false;
    // The bar and staff positions read below come from the layout, so pending updates are carried
    // out first.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    // A start of -2 is the score's start (Select All, whole staves): it
    // is compared as a signed time, and lo + 2 then names the first bar.
    const int32_t lo = std::min(selection->left, selection->right);
    const int32_t hi = std::max(selection->left, selection->right);
    if (selection->bottom >= (*partition)->nbPortees)
        selection->bottom = (*partition)->nbPortees - 1;
    if (selection->bottom < 0)
        return false;
    int32_t premiere = selection->top < 0 ? 0 : selection->top, derniere = selection->bottom;
    if (premiere > derniere)
        std::swap(premiere, derniere);
    // The offsets let a time just before a bar count as that bar's edge. For a bar at 1000, an end
    // of 998 looks up time 1001, finds the bar start 1000 equal to 998 + 2 and uses the bar line.
    const int32_t b1 = GetMesureAuTemps(partition, (uint32_t)(lo + 2)), b2 = GetMesureAuTemps(partition, (uint32_t)(hi + 3));
    const int64_t d1 = GetDebutMesure(partition, b1), d2 = GetDebutMesure(partition, b2);
    int32_t gauche = d1 == lo + 2 ? GetXDebutMesureFenetreNormale(doc, b1)
                                  : GetXTempsFenetreNormale(doc, (uint32_t)std::max<int32_t>(0, lo));
    int32_t droite;
    // An insertion point (one tick, or none where the keys leave it) is
    // a line one pixel wide.
    if (hi <= lo + 1)
        droite = gauche + 1;
    else
        droite = d2 == hi + 2 ? GetXDebutMesureFenetreNormale(doc, b2)
                              : GetXTempsFenetreNormale(doc, (uint32_t)std::max<int32_t>(0, hi));
    if (!FenetreEnModePage(doc)) {
        const LongRect &c = doc->rectContenu;
        // A selection scrolled wholly out of view collapses here: with the content from 100 to
        // 900, -500 to 50 becomes 100 to 100, which is empty and makes the function answer false.
        gauche = std::max(c.left, std::min(c.right, gauche));
        droite = std::max(c.left, std::min(c.right, droite));
    }
    PorteeHdl tete = TeteGroupe(partition, premiere), fin = FinGroupe(partition, derniere);
    int32_t haut = genre ? doc->rectContenu.top + GetHauteurBandeaux(doc) : (tete ? (*tete)->rectPortee.top : 0);
    int32_t bas = (fin ? (*fin)->rectPortee.bottom : 0) - 1;
    // Rect holds 16-bit coordinates, so far-off edges are held at 32000 instead of wrapping to the
    // other side.
    auto borne = [](int32_t v) { return (int16_t)std::max(-32000, std::min(32000, v)); };
    *rect = Rect{borne(haut), borne(gauche), borne(bas), borne(droite)};
    return !EmptyRect(rect);
}

// The window rectangle of the score's current selection.
static Boolean RectSelectionCourante(SDoc *doc, Rect *rect)
{
    PartitionHdl partition = doc->partitionCourante;
    // A copy is passed because GetRectSelectionFenetre may clamp the bottom staff in the rectangle
    // it is given.
    LongRect s = (*partition)->selection;
    return GetRectSelectionFenetre(doc, (*partition)->genreSelection, &s, rect);
}

void InvalideSelection(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    if ((*doc->partitionCourante)->modePlage) {
        RecalculeAffichageDocument(doc);
        return;
    }
    Rect r;
    if (RectSelectionCourante(doc, &r))
        InvalideRectDocument(doc, &r);
}

void RedessineCoucheSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    Rect zone;
    GetRectContenuFenetreRect(doc, kContenuAvecEntete | kContenuAvecBandeaux, &zone);
    RgnHandle clip = SauveClipRect(&zone);
    // An audio selection is shown on its tracks instead of across the staves.
    if (!(*partition)->modePlage && (*partition)->selectionAffichee && !FenetreEnModePage(doc) &&
        !(*partition)->modeAudio) {
        Rect r, visible;
        GetRectContenuFenetreRect(doc, kContenuAvecBandeaux, &visible);
        // The highlight is cut to the content without the header, although the clip set above
        // includes it, because the layers drawn afterwards may use the header.
        if (RectSelectionCourante(doc, &r) && SectRect(&r, &visible, &r)) {
            TeinteRectSelection(&r);
            DessineCurseurSaisie(doc, &r);
        }
    }
    DessineSelectionAudio(doc);
    DessineSelectionGraphiques(doc);
    DessineSelectionDiagrammes(doc);
    DessineSelectionDynamiques(doc);
    DessineSelectionFX(doc);
    RestaureClip(clip);
}

static Boolean MemeRect(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Stores a new time and staff range in each pane of the window and redraws where the highlight
// changed. With redessine the area is drawn at once, otherwise it is invalidated for a later
// update. A score without staves keeps its old selection.
void RedessineZone(SDoc *doc, int16_t genre, int32_t debut, int32_t premiere, int32_t fin, int32_t derniere,
                   Boolean redessine)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    (*partition)->modePlage = 0;
    if ((*partition)->nbPortees <= 0) {
        _SetPort(avant);
        return;
    }
    if (debut < -2)
        debut = -2;
    if (premiere < 0)
        premiere = 0;
    premiere = GetIndexPorteeActiveGroupe(partition, (int16_t)std::min<int32_t>(premiere, (*partition)->nbPortees - 1));
    if (derniere >= 0 && derniere < (*partition)->nbPortees)
        derniere = GetDerniereIndexActiveGroupe(partition, (int16_t)derniere);
    // Panes may show the same score: every old highlight is taken before
    // the selection changes, so that each pane redraws its own difference.
    std::vector<std::pair<SDoc *, Rect>> anciens;
    for (SDoc *pane = GetMasterPane(doc); pane; pane = GetNextPane(pane)) {
        Rect ancien = {0, 0, 0, 0};
        // A pane whose highlight is hidden keeps an empty old rectangle, so its redraw covers the
        // new highlight alone.
        if (pane->partitionCourante && sSuiviSelection && (*pane->partitionCourante)->selectionAffichee)
            RectSelectionCourante(pane, &ancien);
        anciens.push_back({pane, ancien});
    }
    for (auto &a : anciens) {
        PartitionHdl p = a.first->partitionCourante;
        if (!p)
            continue;
        (*p)->genreSelection = (uint8_t)genre;
        (*p)->selection = LongRect{debut, fin, premiere, derniere};
        (*p)->modePlage = 0;
        if (!(*p)->selectionAffichee) {
            // RedessineSelection is called while selectionAffichee is still 0 and modePlage has
            // just been cleared, so it drops the other kinds of selection without calling back
            // into RedessineZone. Setting the flag first would make the two call each other.
            RedessineSelection(a.first, 1);
            (*p)->selectionAffichee = 1;
        }
    }
    for (auto &a : anciens) {
        SDoc *pane = a.first;
        if (!pane->partitionCourante || !sSuiviSelection)
            continue;
        Rect ancien = a.second;
        Rect nouveau = {0, 0, 0, 0};
        RectSelectionCourante(pane, &nouveau);
        // An insertion point's step caret reaches past it on both sides.
        for (Rect *r : {&ancien, &nouveau})
            if (r->right - r->left < 3 && r->bottom > r->top)
                InsetRect(r, -kDebordCurseurSaisie, 0);
        // The comparison comes after the widening, so an insertion point 100 to 101 is compared
        // and redrawn as 92 to 109, caret included.
        if (MemeRect(ancien, nouveau))
            continue;
        if (FenetreEnModePage(pane)) {
            if (redessine)
                RedessineFenetre(pane, 15);
            else
                MetAJourFenetreDocument(pane, 14);
            continue;
        }
        Rect u;
        if (EmptyRect(&ancien))
            u = nouveau;
        else if (EmptyRect(&nouveau))
            u = ancien;
        else
            _UnionRect(&ancien, &nouveau, &u);
        if (EmptyRect(&u))
            continue;
        if (redessine) {
            RgnHandle clip = ClipZoneContenu(pane);
            RedessineRect(pane, &u);
            RestaureClip(clip);
        } else {
            pane->miseEnPageValide = 0;
            InvalideRectDocument(pane, &u);
        }
    }
    RafraichitModeLecture(partition);
    _SetPort(avant);
}

// Shrinks the time selection to its start and drops selected graphics, dynamics, effects and
// texts. The new range is curseur ticks long: 1000 to 5000 on staves 2 to 4 becomes 1000 to 1001
// on staff 2 when curseur is 1.
void RedessineSelection(SDoc *doc, int16_t curseur)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    if ((*partition)->modePlage) {
        (*partition)->modePlage = 0;
        // modePlage is already cleared here, so InvalideSelection takes its rectangle path instead
        // of recomputing the whole display.
        InvalideSelection(doc);
    } else if ((*partition)->selectionAffichee) {
        const LongRect s = (*partition)->selection;
        const int32_t debut = std::min(s.left, s.right);
        RedessineZone(doc, (*partition)->genreSelection, debut, s.top, debut + curseur, s.top, false);
    }
    SelectionneGraphiques(doc, false, false);
    SelectionneDynamiques(doc, 255, false, false);
    SelectionneFX(doc, false, false);
    SelectTextesRect(doc, false, false);
    EffaceMarquesTemporaires(partition);
    RedessineCoucheSelection(doc);
    _SetPort(avant);
}

void SetEtatSelectionAffiche(DocumentModele *document, int16_t etat)
{
    SDoc *doc = document ? DocumentPane(document) : nullptr;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    (*partition)->modePlage = 0;
    if ((*partition)->selectionAffichee != (uint8_t)etat) {
        // The flag is written after this call. When hiding, RedessineSelection must still see the
        // highlight as shown in order to redraw it, and RedessineZone sets the flag to 1 on its
        // way.
        RedessineSelection(doc, etat);
        (*partition)->selectionAffichee = (uint8_t)etat;
    }
}

Boolean SpanPartitionUnitaire(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    const LongRect &s = (*partition)->selection;
    return (int64_t)(uint32_t)s.right == (int64_t)(uint32_t)s.left + 1;
}

// While suspended, RedessineZone still stores the new selection but redraws no highlight change.
// This is a plain flag and not a count, so one resume ends any number of suspends.
void SuspendSuiviSelection(void) { sSuiviSelection = false; }
void ReprendSuiviSelection(void) { sSuiviSelection = true; }

// Scrolls so that time t has room around it, and returns whether anything moved. The room is the
// length of the element at t, within fixed limits, on the left and twice that on the right.
Boolean DefileVersObjet(SDoc *doc, int16_t numero, uint32_t t)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = partition ? GetPortee(partition, numero) : nullptr;
    if (!portee)
        return false;
    if (FenetreEnModePage(doc))
        return DefileVersPosition(doc, portee, (int32_t)t, true, false);
    int32_t m = 80640;
    const int32_t e = GetPremierElementAuTemps(portee, t);
    if (e >= 0 && e < (*portee)->nbElements) {
        const int64_t d = (int64_t)((EltPortee *)*(*portee)->elements)[e].duree - 3;
        m = (int32_t)std::max<int64_t>(5040, std::min<int64_t>(161280, d));
    }
    int64_t gauche = m, droite = 2 * (int64_t)m;
    uint32_t t1 = 0, t2 = 0;
    GetTempsVisiblesFenetre(doc, &t1, &t2);
    const int64_t visible = (int64_t)t2 - t1;
    if (visible < 3 * (int64_t)m) {
        // A window too narrow for both margins puts t four fifths of the way across. With 100000
        // ticks visible, the margins are 80000 and 20000.
        gauche = visible * 4 / 5;
        droite = visible / 5;
    }
    int64_t delta = 0;
    // A positive delta goes towards the start and a negative one towards the end. With t at 1000,
    // a left margin of 5040 and a view starting at 10000, delta is 14039.
    if ((int64_t)t - gauche < (int64_t)t1)
        delta = (int64_t)t1 + gauche - t - 1;
    else if ((int64_t)t + droite > (int64_t)t2)
        delta = -((int64_t)t + droite + 1 - t2);
    else if (t == 0)
        delta = 99998;
    Boolean defile = false;
    if (delta != 0)
        defile = DefileDocumentH(doc, (int32_t)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, delta))) != 0;
    // A staff above or below the content: the selection's first staff is
    // scrolled to the top.
    Rect contenu;
    GetRectContenuFenetreRect(doc, 0, &contenu);
    const Rect &r = (*portee)->bornes;
    if (doc->ascenseurV && (r.bottom <= contenu.top || r.top >= contenu.bottom)) {
        int32_t hauteur = 0;
        const int32_t premiere = std::max<int32_t>(0, (*partition)->selection.top);
        for (int32_t i = 0; i < premiere && i < (*partition)->nbPortees; i++) {
            PorteeHdl p = (*partition)->portees[i];
            if ((*p)->visible)
                hauteur += EchelleResolution((*p)->hauteur);
        }
        SetControl32BitValue(doc->ascenseurV, hauteur);
        RecalculeAffichageDocument(doc);
        defile = true;
    }
    return defile;
}

void SelectionneTempsEtDefile(SDoc *doc, uint32_t t, int16_t portee, Boolean curseur, Boolean defile)
{
    if (!doc || !doc->partitionCourante)
        return;
    RedessineZone(doc, 0, (int32_t)t, portee, (int32_t)(t + (curseur ? 1 : 0)), portee, false);
    if (defile)
        DefileVersObjet(doc, portee, t);
}

void SelectionneTempsPorteesEtDefile(SDoc *doc, uint32_t t, Boolean curseur, Boolean defile)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The range is copied because RedessineZone rewrites the stored one, possibly moving its first
    // staff, while the scroll below needs the staff as it was before.
    const LongRect s = (*partition)->selection;
    RedessineZone(doc, (*partition)->genreSelection, (int32_t)t, s.top, (int32_t)(t + (curseur ? 1 : 0)), s.bottom,
                  false);
    if (defile)
        DefileVersObjet(doc, (int16_t)s.top, t);
}

// An element done in a mode-1 walk.
enum { kElementTraite = 1 };

// The element block is looked up afresh on each call, because an action that inserts or deletes
// can move it; a pointer kept across the action would go stale.
static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// Calls the action on the selected elements staff by staff and returns the combined change bytes.
// Mode 0 walks each staff's range backwards; other modes mark elements as done, so the walk
// survives insertions and deletions. finPortee runs once for each staff that changed.
uint8_t AppliqueSurSelection(PartitionHdl partition, ActionSelection action, ActionFinPortee finPortee,
                             intptr_t parametre, int16_t mode, int16_t *index)
{
    if (!partition || !action)
        return 0;
    if ((*partition)->selectionAlternee)
        return ParcourtElementsPartition(partition, action, finPortee, parametre, mode);
    const LongRect s = (*partition)->selection;
    if (s.bottom < s.top)
        return 0;
    uint8_t resultat = 0;
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if ((*portee)->roleGroupe == 1)
            continue;
        int32_t premier = 0, fin = 0;
        GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        uint8_t changePortee = 0;
        if (mode == 0) {
            for (int32_t i = fin - 1; i >= premier; i--) {
                uint8_t change = 0;
                int16_t sortie = 0;
                action(portee, i, parametre, &change, &sortie);
                changePortee |= change;
                if (index && sortie && i != fin - 1)
                    *index = sortie;
            }
        } else {
            // Elements outside the selection start out marked as done. The mark sits in the
            // element and moves with it, whereas the index bounds stop being right once the action
            // inserts or deletes.
            for (int32_t i = 0; i < (*portee)->nbElements; i++)
                Elements(portee)[i].octet6 = (uint8_t)(i < premier || i >= fin ? kElementTraite : 0);
            int32_t i = 0;
            for (;;) {
                while (i < (*portee)->nbElements && Elements(portee)[i].octet6 == kElementTraite)
                    i++;
                if (i >= (*portee)->nbElements)
                    break;
                // Marked before the call, so that going back over earlier elements afterwards does
                // not run the action on this one again.
                Elements(portee)[i].octet6 = kElementTraite;
                uint8_t change = 0;
                int16_t sortie = index ? *index : 0;
                action(portee, i, parametre, &change, &sortie);
                if (index)
                    *index = sortie;
                changePortee |= change;
                // Continue from the nearest earlier element that advances time.
                if (i >= (*portee)->nbElements)
                    i = (*portee)->nbElements - 1;
                while (i > 0 && (Elements(portee)[i].drapeaux & 1))
                    i--;
                // When the action deleted the last remaining element, the index fell to -1; at 0
                // the test at the top of the loop ends the walk.
                if (i < 0)
                    i = 0;
            }
            for (int32_t j = 0; j < (*portee)->nbElements; j++)
                Elements(portee)[j].octet6 = 0;
        }
        if (changePortee && finPortee)
            finPortee(portee);
        resultat |= changePortee;
        RafraichitLectureDocument(portee);
        MarquePorteeModifiee(portee);
    }
    return resultat;
}

void GetSelectionElementsPortee(PorteeHdl portee, int32_t *premier, int32_t *fin)
{
    *premier = *fin = 0;
    if (portee && (*portee)->partition)
        GetSelectionPortee((*portee)->partition, (*portee)->index, premier, fin);
}

void GetPorteesSelection(PartitionHdl partition, int16_t *premiere, int16_t *derniere)
{
    *premiere = partition ? (int16_t)(*partition)->selection.top : -1;
    *derniere = partition ? (int16_t)(*partition)->selection.bottom : -1;
}

// Each output may be null. Times come back unsigned, so a stored start of -2 reads as 4294967294.
// Without a score the staves are -1 and the times 0.
void GetBornesSelectionCourante(PartitionHdl partition, int32_t *premiere, int32_t *derniere, uint32_t *debut,
                                uint32_t *fin)
{
    const LongRect s = partition ? (*partition)->selection : LongRect{0, 0, -1, -1};
    if (premiere)
        *premiere = s.top;
    if (derniere)
        *derniere = s.bottom;
    if (debut)
        *debut = (uint32_t)s.left;
    if (fin)
        *fin = (uint32_t)s.right;
}
