// Following the play position, the play-position marker and the played-note
// highlight; see the header.
#include "SVUEPAGESuivi.h"
#include "TempsElementsFenetre.h"

#include "BreSouris.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreEnTete.h"
#include "BreHorloge.h"
#include "EventWait.h"
#include "Events.h"
#include "MouseKeys.h"
#include "SPOSITIO.h"
#include "TeloTypes.h"
#include "QuickDraw.h"
#include "BrePaletteModePage.h"
#include "BrePanes.h"
#include "BreLectureDocument.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BreTablature.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "Controls.h"
#include "Dialogs.h"
#include "BreBandeauDocument.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "Offscreen.h"
#include "PlacementPortee.h"
#include "SSELECT.h"
#include "SDESSIN.h"
#include "Portees.h"
#include "Preferences.h"
#include "Regions.h"
#include "SCONTENU.h"
#include "BreDocument.h"
#include "SCLEGRAF.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstring>

// --- State ----------------------------------------------------------------------

static uint8_t sSuivi;
// The time at which the inverted marker now stands on the screen, -1 for none. The marker is drawn
// by inversion, so erasing it means inverting again at exactly this time: a value out of step with
// the screen leaves a stray bar.
static int32_t sDernierTempsCurseur = -1;
// Working picture of the smooth follow, kept from one step to the next, replaced when too small
// and released when the follow is switched off.
static GrafPtr sOffscreenSuivi;
// Size of that picture, with its origin at 0, 0; emptied together with it so that the size test in
// SuitLectureLisse never reads a stale value.
static Rect sRectOffscreenSuivi;
// When set, replaces the player's own clock as the source of the displayed time.
static ProcTempsLecture sProcTempsLecture;
// Colour index of the highlight; 0 or a negative value turns the whole highlight off, see
// ParcourtPortees.
static int16_t sCouleurNoteJouee = -1;

// The pinned played time lives with the master pane that plays; one
// window plays at a time.
static SDoc *sPaneFige;
// A played time, not a score time: it is converted before use. 0 means that nothing is pinned.
static uint32_t sTempsFige;

// The highlighted element of each staff that has one. A staff not listed
// has none; a full redraw of a pane takes its staves out, and a staff
// being freed takes itself out (its address may serve a new staff).
struct ElementJoue {
    // Search key of the table: a staff appears at most once.
    PorteeHdl portee;
    // Index in the staff's element list, never negative here: a negative index takes the entry out
    // instead.
    int32_t element;
};
// The table is packed: the first sNbElementsJoues entries are in use, in no particular order,
// because a removal moves the last one into the hole.
enum { kMaxElementsJoues = 512 };
static ElementJoue sElementsJoues[kMaxElementsJoues];
static int32_t sNbElementsJoues;

// What the staff's own vertical-position routine answered for the element
// being redrawn alone.
static int32_t sPositionSauvee;
// The display byte the same routine wrote through its last argument; both values are handed back
// together by RappelPositionSauvee.
static uint8_t sAffichageSauve;

// A selection longer than kDureeSelectionFixe, when wholly on screen, keeps the smooth follow from
// scrolling.
enum { kLargeurPoignee = 12, kLargeurPoigneeZoom = 24, kDureeSelectionFixe = 10080 };

// Panes are compared by their master, so either pane of a split window gives the same answer;
// another window gets 0.
uint32_t GetTempsJoueFige(SDoc *pane)
{
    SDoc *maitre = GetMasterPane(pane);
    return maitre && maitre == sPaneFige ? sTempsFige : 0;
}

// A time of 0 removes the pin, whatever the pane. A caller that wants to pin the very start must
// pass something else, as AfficheTempsJoue does with 1.
void SetTempsJoueFige(SDoc *pane, uint32_t tempsJoue)
{
    sPaneFige = tempsJoue ? GetMasterPane(pane) : nullptr;
    sTempsFige = sPaneFige ? tempsJoue : 0;
}

void SetProcTempsLecture(ProcTempsLecture proc) { sProcTempsLecture = proc; }

// The clock read by the marker and by the follow alike. Negative when there is no position to
// show, which the callers test.
int32_t GetTempsAffichageLecture(void) { return sProcTempsLecture ? sProcTempsLecture() : GetTempsLectureCourant(); }

int32_t GetDernierTempsCurseur(void) { return sDernierTempsCurseur; }

static SDoc *PaneJouee(void) { return DocumentPane(GetDocumentJoue()); }

static Boolean RienNeJoue(void) { return !GetDocumentJoue() || !EstEnLecture(); }

// CentrePosMusique chooses the follow: 0 scrolls by screenfuls, 1 keeps the position at the
// middle, 2 at a third of the width, 3 at the left edge without a marker.
static Boolean MarqueurPermis(void)
{
    return Prefs.MontrePosMusique && Prefs.LargeurCurseur != 0 && Prefs.CentrePosMusique != 3;
}

// The window is asked only for a pane that has a dialog and no offscreen document; any other pane
// counts as visible as soon as it has a port.
static Boolean FenetreVisible(SDoc *pane)
{
    if (!pane || !GetPortDocument(pane))
        return false;
    if (pane->dialogue && !pane->offscreenDocument)
        return CarboniseIsWindowVisible(GetDialogWindow(pane->dialogue));
    return true;
}

static Boolean EnModePage(SDoc *pane) { return pane && pane->partitionCourante && FenetreEnModePage(pane); }

// --- Marker ---------------------------------------------------------------------

void InverseCurseurPage(SDoc *pane, int32_t t)
{
    // Inverts the marker in the current port, under the clip InverseCurseurLectureA has set. A
    // second call with the same time and the same page placement takes it off again.
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || t < 0 || Prefs.LargeurCurseur == 0)
        return;
    const int16_t resolution = GetResolution();
    // The resolution is shared by all scores: it is set to this score's for the position lookups
    // and put back at the end. The early returns above come before the change.
    SetResolutionPartition(partition);
    const int16_t nbPages = GetNbPages(partition);
    const int32_t derniere = (*partition)->nbMesures - 1;
    int32_t b = GetMesureAuTemps(partition, (uint32_t)t);
    // A time past the end is looked up in the last bar, which keeps the bar index valid for the
    // grouping tests below.
    if (b > derniere)
        b = derniere;
    const int16_t modeAvant = GetPortPenMode(qd.thePort);
    for (int16_t i = 0; i < nbPages; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree)
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme || GetNbEntreesPortee(e) <= 0)
                continue;
            // The system whose first bar starts at t shows the marker at
            // that instant; the end bar's start belongs to the next one.
            const uint32_t debut = GetDebutMesure(partition, e->premiereMesure);
            const uint32_t fin = GetDebutMesure(partition, e->finMesure);
            // The start counts and the end does not: with systems covering 0 to 645120 and 645120
            // to 1290240, time 645120 shows the marker in the second one only.
            if ((uint32_t)t < debut || (uint32_t)t >= fin)
                continue;
            int32_t x;
            // A bar whose grouping is 1 has no place of its own: the nearest earlier bar with
            // another value lends its place. If bar 5 heads bars 6 and 7, a time 1000 into bar 7
            // is shown 1000 into bar 5.
            if (GetGroupementMesureVue(partition, b) == 1) {
                int32_t g = b;
                while (g > 0 && GetGroupementMesureVue(partition, g) == 1)
                    g--;
                const uint32_t ecoule = (uint32_t)t - GetDebutMesure(partition, b);
                x = GetPositionTemps(partition, GetDebutMesure(partition, g) + ecoule);
            } else {
                x = GetPositionTemps(partition, (uint32_t)t);
            }
            // Positions run on through the whole score; taking off that of the system's first bar
            // makes x relative to the system's left edge on screen.
            x -= GetPositionMesure(partition, e->premiereMesure);
            Rect r;
            r.left = (int16_t)(e->rectEcran.left + x);
            r.right = (int16_t)(r.left + Prefs.LargeurCurseur);
            r.top = e->rectEcran.top;
            r.bottom = e->rectEcran.bottom;
            // Inversion is what lets the same call draw and erase; the pen goes back to normal
            // after each system, and the caller's mode is set again after the loop.
            PenMode(kTeloPatXor);
            PaintRect(&r);
            PenNormal();
        }
    }
    PenMode(modeAvant);
    SetResolution(resolution);
}

// Inverts the marker in the active pane of the window, inside clip or, when it is null, the pane's
// content. It records the time it was given even when the call served to erase, so a caller that
// erases must then draw elsewhere or set the record to -1 itself.
int32_t InverseCurseurLectureA(SDoc *pane, int32_t t, int32_t ignore, const Rect *clip)
{
    (void)ignore;
    if (!MarqueurPermis() || !pane)
        return sDernierTempsCurseur = -1;
    SDoc *active = GetActivePane(pane);
    GrafPtr port = GetPortDocument(active);
    if (!port || !active->partitionCourante)
        return sDernierTempsCurseur = -1;
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    Rect r;
    if (clip)
        r = *clip;
    else
        GetRectContenuFenetreRect(active, 0, &r);
    // The inversion must not reach beyond the given rectangle, and the port's own clip has to
    // survive: it is copied into a region disposed of below.
    RgnHandle clipAvant = NewRgn();
    GetClip(clipAvant);
    ClipRect(&r);
    // The normal view answers which time it really marked, and that answer is recorded; the page
    // view records t itself.
    int32_t dessine = t;
    if (FenetreEnModePage(active))
        InverseCurseurPage(active, t);
    else
        dessine = InverseCurseurLecture(active, t);
    SetClip(clipAvant);
    DisposeRgn(clipAvant);
    _SetPort(avant);
    return sDernierTempsCurseur = dessine;
}

// The smooth follow scrolls the marker with the picture: nothing to erase.
static Boolean MarqueurDansImageDefilee(SDoc *pane)
{
    if (!sSuivi || Prefs.CentrePosMusique == 0)
        return false;
    SDoc *active = GetActivePane(pane);
    return active && !FenetreEnModePage(active);
}

// On return no marker is recorded, whether or not one had to be erased; the answer is true in
// every case.
Boolean EffaceCurseurLecturePane(SDoc *pane)
{
    if (Prefs.MontrePosMusique) {
        // In the smooth follow the marker is part of the copied picture. Inverting here would draw
        // a second one, so only the record is cleared.
        if (MarqueurDansImageDefilee(pane)) {
            sDernierTempsCurseur = -1;
            return true;
        }
        if (sDernierTempsCurseur >= 0 && FenetreVisible(pane)) {
            InverseCurseurLectureA(pane, sDernierTempsCurseur, 0, nullptr);
            // Time -1 matches no element, so each highlighted chord is redrawn in its normal
            // colour.
            MetAJourNotesJouees(GetActivePane(pane), nullptr, -1, true);
        }
    }
    sDernierTempsCurseur = -1;
    return true;
}

// Acts only for the pane that plays; false tells that nothing was touched.
Boolean EffaceCurseurLecture(DocumentModele *pane)
{
    if (!pane || pane != PaneJouee())
        return false;
    return EffaceCurseurLecturePane(DocumentPane(pane));
}

// Takes the marker off exactly as EffaceCurseurLecture does; nothing is drawn by this call.
Boolean DessineCurseurLecture(SDoc *pane) { return EffaceCurseurLecture(pane); }

// One step of the ordinary marker: erase at the recorded time, update the highlighted notes,
// invert at the new time. The smooth follow is left out because it paints the marker itself.
void MetAJourCurseurLecture(SDoc *pane)
{
    if (!Prefs.MontrePosMusique || MarqueurDansImageDefilee(pane) || !pane || pane != PaneJouee() ||
        !FenetreVisible(pane))
        return;
    const int32_t t = GetTempsAffichageLecture();
    // Without this test an idle call at an unchanged time would redo the whole step and make the
    // marker flicker.
    if (t == sDernierTempsCurseur)
        return;
    if (sDernierTempsCurseur >= 0)
        InverseCurseurLectureA(pane, sDernierTempsCurseur, 0, nullptr);
    // Notes are redrawn while no marker is on the screen. Drawn over inverted pixels, they would
    // spoil the next inversion and leave traces.
    MetAJourNotesJouees(GetActivePane(pane), nullptr, t, true);
    if (t >= 0)
        InverseCurseurLectureA(pane, t, 0, nullptr);
    else
        sDernierTempsCurseur = -1;
}

// For use after a redraw that wiped the marker: it inverts at the recorded time. Called while the
// marker is still visible, it would remove it.
void RetablitCurseurLecture(SDoc *pane)
{
    if (pane && pane == PaneJouee() && sDernierTempsCurseur >= 0)
        InverseCurseurLectureA(pane, sDernierTempsCurseur, 0, nullptr);
}

// Inverts inside clip only and then forgets the marker altogether.
void EffaceCurseurLectureDansRect(SDoc *pane, const Rect *clip)
{
    if (!pane || pane != PaneJouee() || sDernierTempsCurseur < 0)
        return;
    InverseCurseurLectureA(pane, sDernierTempsCurseur, 0, clip);
    sDernierTempsCurseur = -1;
}

// Clears the record without drawing, for a picture that is going to be redrawn in full. The
// playing pane is returned even when it is not the one given.
SDoc *OublieCurseurLecture(SDoc *pane)
{
    SDoc *joue = PaneJouee();
    if (pane && pane == joue)
        sDernierTempsCurseur = -1;
    return joue;
}

// --- Follow switch --------------------------------------------------------------

Boolean GetSuiviLecture(SDoc *doc)
{
    (void)doc;
    // There is one switch for the whole program; the document makes no difference.
    return sSuivi != 0;
}

// True only outside the page view, with the play running and the switch on.
Boolean EstSuiviLectureActif(SDoc *doc)
{
    SDoc *joue = PaneJouee();
    if (!doc || !joue || RienNeJoue() || !sSuivi)
        return false;
    // A second pane counts too when it shows the score that the playing pane shows.
    if (doc != joue && doc->partitionCourante != joue->partitionCourante)
        return false;
    return !FenetreEnModePage(doc);
}

GrafPtr GetOffscreenSuivi(void) { return sOffscreenSuivi; }

// May be called with no picture at hand; the next step of the smooth follow makes a new one.
void LibereOffscreenSuivi(void)
{
    if (sOffscreenSuivi)
        TeloClosePortOffscreen(sOffscreenSuivi);
    sOffscreenSuivi = nullptr;
    _SetRect(&sRectOffscreenSuivi, 0, 0, 0, 0);
}

// Every change of the switch goes through here, so that leaving the smooth follow always cleans up
// after it.
static void PoseSuivi(SDoc *pane, Boolean actif)
{
    const uint8_t avant = sSuivi;
    sSuivi = actif ? 1 : 0;
    // The last copied picture still holds a marker and highlights that no record describes, so
    // only a full redraw can remove them. The page-by-page follow needs none of this.
    if (Prefs.CentrePosMusique != 0 && avant && !sSuivi) {
        LibereOffscreenSuivi();
        RedessineFenetre(GetActivePane(pane), 15);
    }
}

// Returns the state before the call, also when the request is refused.
Boolean SetSuiviLecture(SDoc *pane, Boolean actif)
{
    const Boolean avant = sSuivi != 0;
    SDoc *joue = PaneJouee();
    // Only the master pane of the playing window may change the switch, and not while a played
    // time is pinned there.
    if (!pane || !joue || GetMasterPane(joue) != pane || GetTempsJoueFige(pane))
        return avant;
    PoseSuivi(pane, actif);
    return avant;
}

// The player turns the follow view on when a paused play resumes and off
// when the play stops.
static void SuitLectureDocument(DocumentModele *document, Boolean actif)
{
    SetSuiviLecture(DocumentPane(document), actif);
}
// Registers the callback while the program's static data is initialised; the comma expression just
// gives the constant a value.
[[maybe_unused]] static const bool sSuiviInstalle = (InstalleSuiviLectureDocument(SuitLectureDocument), true);

// Does nothing when no pane plays or when its time is pinned.
void InverseSuiviLecture(void)
{
    SDoc *joue = PaneJouee();
    SDoc *maitre = joue ? GetMasterPane(joue) : nullptr;
    if (maitre && !GetTempsJoueFige(maitre))
        PoseSuivi(maitre, !sSuivi);
}

// The switch is turned first: if it is then on and no play is running, the front document is
// started.
void BasculeSuiviLecture(void)
{
    InverseSuiviLecture();
    if (sSuivi && RienNeJoue())
        JoueDocumentDevant();
}

// Asks whether this very pane is being followed smoothly, with the switch on; SuiviLisseActif
// below looks only at the view mode and the preference of the window's active pane.
Boolean SuiviLisseEnCours(SDoc *pane)
{
    return sSuivi && pane && pane == PaneJouee() && Prefs.CentrePosMusique != 0 && !EnModePage(pane);
}

Boolean SuiviLisseActif(SDoc *pane)
{
    SDoc *active = pane ? GetActivePane(pane) : nullptr;
    return active && !FenetreEnModePage(active) && Prefs.CentrePosMusique != 0;
}

// The follow step of the playback idle. It picks one time and hands it to one of three ways to
// follow: page view, screenful by screenful, or smooth.
void MetAJourSuiviLecture(void)
{
    SDoc *joue = PaneJouee();
    if (!sSuivi || !joue || RienNeJoue())
        return;
    SDoc *active = GetActivePane(joue);
    PartitionHdl partition = active ? active->partitionCourante : nullptr;
    if (!partition)
        return;
    const uint32_t mode = GetModeAffichage(partition);
    // The two layout views are not followed.
    if (mode == kVueMiseEnPage || mode == kVueMiseEnPageSource)
        return;
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    const uint32_t fige = GetTempsJoueFige(joue);
    // A pinned time is in played time and is converted to score time here; the display clock is
    // used as it comes.
    const int32_t t = fige ? (int32_t)ConvertitTempsJoueEnNoteBis(partition, fige) : GetTempsAffichageLecture();
    if (mode == kVuePage)
        SuitLecturePage(active, t);
    else if (Prefs.CentrePosMusique == 0)
        DefilePageParPage(joue, t);
    else
        SuitLectureLisse(joue, true, t);
    SetResolution(resolution);
}

// Shows a given played time: converts it to score time, pins it, scrolls to it, then highlights
// and marks it. Negative times are ignored.
void AfficheTempsJoue(SDoc *pane, Boolean surligne, int32_t tempsJoue)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || tempsJoue < 0)
        return;
    const int32_t t = (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)tempsJoue);
    // 0 would read as no pin, so the very start is pinned as 1.
    SetTempsJoueFige(pane, tempsJoue ? (uint32_t)tempsJoue : 1);
    SDoc *active = GetActivePane(pane);
    if (FenetreEnModePage(active)) {
        // The marker goes before the scroll, while its recorded time still matches the pixels on
        // the screen.
        EffaceCurseurLecturePane(pane);
        SuitLecturePage(active, t);
    } else if (Prefs.CentrePosMusique != 0) {
        // The smooth follow puts highlight and marker into its own picture, so the steps after
        // this chain must not run: only the time is noted.
        SuitLectureLisse(active, surligne, t);
        sDernierTempsCurseur = t;
        return;
    } else {
        EffaceCurseurLecturePane(pane);
        DefilePageParPage(pane, t);
    }
    // Highlight first, marker last, for the same reason as in MetAJourCurseurLecture.
    if (surligne)
        MetAJourNotesJouees(active, nullptr, t, true);
    InverseCurseurLectureA(pane, t, 0, nullptr);
    sDernierTempsCurseur = t;
}

// --- Normal view scrolling ----------------------------------------------------------

static int32_t MaxAscenseurH(SDoc *pane)
{
    // Without a scroll bar there is in effect no upper limit.
    return pane->ascenseurH ? GetControl32BitMaximum(pane->ascenseurH) : 0x7FFFFFFF;
}

// Start of the bar holding t. Times past the end give the last bar's start, and a score without
// bars asks for bar 0.
static int32_t DebutMesureDe(PartitionHdl partition, uint32_t t)
{
    int32_t b = GetMesureAuTemps(partition, t);
    if (b >= (*partition)->nbMesures)
        b = (*partition)->nbMesures - 1;
    return (int32_t)GetDebutMesure(partition, b < 0 ? 0 : b);
}

// Scrolls the normal view only when t has passed three quarters of the width or lies before the
// left edge. Scroll values are score times here, which is why they are compared with bar starts.
void DefilePageParPage(SDoc *pane, int32_t t)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || t < 0)
        return;
    LongRect c;
    GetRectContenuFenetre(pane, 0, &c);
    const int32_t w = c.right - c.left - 16;
    // Time shown at three quarters of the width. A content 816 wide gives w = 800 and a threshold
    // 600 from the left.
    const uint32_t t34 = GetTempsPosition(partition, GetPositionAscenseurH(pane) + w - w / 4);
    const int32_t gauche = GetValeurAscenseurH(pane);
    const int32_t max = MaxAscenseurH(pane);
    int32_t nouveau;
    // At the end of the scroll bar nothing more can be gained, so the forward case is skipped
    // there.
    if ((uint32_t)t > t34 && gauche < max) {
        // The new left edge keeps the threshold's offset within its bar: with t34 = 5000 in a bar
        // starting at 4000 and t in a bar starting at 8000, the view moves to 7000.
        const int32_t decalage = (int32_t)t34 - DebutMesureDe(partition, t34);
        nouveau = DebutMesureDe(partition, (uint32_t)t) - decalage;
    } else if (DebutMesureDe(partition, (uint32_t)t) < gauche) {
        // Going back, the bar holding t is put at the left edge.
        nouveau = DebutMesureDe(partition, (uint32_t)t);
    } else {
        return;
    }
    if (nouveau < 0)
        nouveau = 0;
    if (nouveau > max)
        nouveau = max;
    // Leaves before anything is erased, so that an unmoved view keeps its marker.
    if (nouveau == gauche)
        return;
    // Scrolling moves the pixels: a marker left on the screen could no longer be erased at its
    // recorded time.
    if (Prefs.MontrePosMusique && pane == PaneJouee())
        EffaceCurseurLecturePane(pane);
    MetAJourNotesJouees(pane, nullptr, -1, true);
    // The scroll routine takes the old value less the new one, so moving forward passes a negative
    // amount.
    DefileDocumentH(pane, gauche - nouveau);
    RedessineEnTeteDocument(pane);
    ResetSelectionAffichee();
}

// The marker step of a follow: erase at the last time, highlight, draw.
static void EtapeMarqueur(SDoc *pane, Boolean surligne, int32_t t)
{
    // Inverting twice at one time would make the marker vanish.
    if (t == sDernierTempsCurseur)
        return;
    // With the marker switched off or of no width, only the highlight can follow.
    if (!Prefs.MontrePosMusique || Prefs.LargeurCurseur == 0) {
        if (surligne)
            MetAJourNotesJouees(pane, nullptr, t, true);
        return;
    }
    // Placement 3 highlights the notes but shows no marker.
    const Boolean marqueur = Prefs.CentrePosMusique != 3;
    if (marqueur && sDernierTempsCurseur >= 0)
        InverseCurseurLectureA(pane, sDernierTempsCurseur, 0, nullptr);
    if (surligne)
        MetAJourNotesJouees(pane, nullptr, t, true);
    if (marqueur)
        InverseCurseurLectureA(pane, t, 0, nullptr);
}

// Tells whether the view should stand still because a long selection is wholly in it.
static Boolean SelectionLongueVisible(SDoc *pane, const Rect &R)
{
    PartitionHdl partition = pane->partitionCourante;
    const LongRect &s = (*partition)->selection;
    if (s.top < 0)
        return false;
    // The selection may have been made from right to left, so its ends are put in order; negative
    // times count as 0.
    const uint32_t debut = (uint32_t)std::max<int32_t>(0, s.left < s.right ? s.left : s.right);
    const uint32_t fin = (uint32_t)std::max<int32_t>(0, s.left < s.right ? s.right : s.left);
    if (fin - debut <= kDureeSelectionFixe)
        return false;
    const int32_t x1 = GetPositionTempsDocument(pane, debut), x2 = GetPositionTempsDocument(pane, fin);
    // Both ends must be in the content; a selection running off either side does not hold the
    // view.
    return x1 >= R.left && x1 <= R.right && x2 >= R.left && x2 <= R.right;
}

// The left strip the staff names stand in: it stays where it is.
static int16_t LargeurPoignee(void) { return Prefs.IsIconeZoomPortee ? kLargeurPoigneeZoom : kLargeurPoignee; }

// Draws the whole pane with highlight and marker into an offscreen picture and copies it to the
// window. The music glides under a marker that keeps its place, and nothing has to be erased
// between steps.
void SuitLectureLisse(SDoc *pane, Boolean surligne, int32_t t)
{
    pane = pane ? GetActivePane(pane) : nullptr;
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || t < 0)
        return;
    Rect R;
    GetRectContenuFenetreRect(pane, 5, &R);
    const int32_t largeur = R.right - R.left;
    const int16_t placement = Prefs.CentrePosMusique;
    // Distance of the marker from the content's left edge: for a width of 900 it is 450, 300 or 0.
    const int32_t decalage = placement == 1 ? largeur / 2 : (placement == 2 ? largeur / 3 : 0);
    const int32_t x = GetPositionTemps(partition, (uint32_t)t) - decalage;
    if (SelectionLongueVisible(pane, R)) {
        EtapeMarqueur(pane, surligne, t);
        return;
    }
    // Near the start of the score the music cannot yet stand far enough left for t to reach the
    // marker's place: the view goes by screenfuls and the marker moves instead.
    if (x <= 0) {
        DefilePageParPage(pane, t);
        EtapeMarqueur(pane, surligne, t);
        return;
    }
    // Going slightly before the wanted time leaves a small rest to the right, which dx then makes
    // up to the pixel.
    int32_t valeur = (int32_t)GetTempsPosition(partition, x) - 2;
    SetValeurAscenseurH(pane, valeur < 0 ? 0 : valeur);
    RedessineEnTeteDocument(pane);
    // Pixels by which the scrolled view still falls short. With t at 1000, the marker's place at
    // 450 and the view scrolled to 547, dx is 3.
    const int32_t dx = GetPositionTemps(partition, (uint32_t)t) - GetPositionAscenseurH(pane) - decalage;

    GrafPtr fenetre = GetPortDocument(pane);
    if (!fenetre)
        return;
    GrafPtr avant = qd.thePort;
    const LongRect contenuAvant = pane->rectContenu;
    // The staff-header column left of the content is drawn in the same
    // pass: it stays in place while the music moves under the marker.
    const int16_t gaucheBande = (int16_t)(pane->rectContenu.left + LargeurPoignee());
    Rect large = R;
    if (gaucheBande < large.left)
        large.left = gaucheBande;
    // The picture is wider by dx because the copy below starts dx further right and would
    // otherwise run out of music at its right side.
    large.right = (int16_t)(large.right + (dx > 0 ? dx : 0));
    if (!sOffscreenSuivi || sRectOffscreenSuivi.right < large.right || sRectOffscreenSuivi.bottom < large.bottom) {
        LibereOffscreenSuivi();
        InvalideMiseEnPageFenetre(pane);
        // The picture begins at 0, 0 and not at the content's corner, so window coordinates serve
        // in it unchanged.
        Rect r = {0, 0, large.bottom, large.right};
        sOffscreenSuivi = OffscreenCreateCompatible(&r, fenetre);
        // No memory for the picture: the port is put back and this step draws nothing.
        if (!sOffscreenSuivi) {
            _SetPort(avant);
            return;
        }
        OffscreenDisposeAlpha(sOffscreenSuivi);
        sRectOffscreenSuivi = r;
    }
    // The pane is widened for the drawing only; contenuAvant puts it back before the copy.
    pane->rectContenu.right += dx > 0 ? dx : 0;
    _SetPort(sOffscreenSuivi);
    SynchroniseAscenseursPanes(pane);
    DessineContenuPaneDansPort(pane, sOffscreenSuivi, &large);
    // These highlights are not recorded: the next step starts from a fresh picture and has no old
    // one to take off.
    if (surligne)
        MetAJourNotesJouees(pane, sOffscreenSuivi, t, false);
    if (Prefs.MontrePosMusique && placement != 3 && Prefs.LargeurCurseur != 0) {
        _SetPort(sOffscreenSuivi);
        const int16_t modeAvant = GetPortPenMode(qd.thePort);
        // Placed dx too far right on purpose; the shifted copy brings it to exactly R.left +
        // decalage.
        const int16_t xm = (int16_t)(R.left + decalage + dx);
        Rect m = {R.top, xm, R.bottom, (int16_t)(xm + Prefs.LargeurCurseur)};
        PenMode(kTeloPatXor);
        PaintRect(&m);
        PenMode(modeAvant);
    }
    pane->rectContenu = contenuAvant;
    _SetPort(fenetre);
    // CopyBits tints what it copies with the port's colours; black on white leaves the picture's
    // colours as they are.
    SetRGBForeColor(0, 0, 0);
    SetRGBBackColor(0xFFFF, 0xFFFF, 0xFFFF);
    // This shift gives the smoothness: the scroll value goes in steps, the copy goes by pixels. A
    // negative dx counts as 0.
    Rect source = R;
    _OffsetRect(&source, (int16_t)(dx > 0 ? dx : 0), 0);
    CopyBits(GetPortBitMapForCopyBits(sOffscreenSuivi), GetPortBitMapForCopyBits(fenetre), &source, &R, srcCopy,
             nullptr);
    // The staff-header strip is copied from and to the same place, without the shift, so that it
    // does not tremble with the music.
    Rect bande = {R.top, gaucheBande, R.bottom, R.left};
    if (bande.right > bande.left)
        CopyBits(GetPortBitMapForCopyBits(sOffscreenSuivi), GetPortBitMapForCopyBits(fenetre), &bande, &bande,
                 srcCopy, nullptr);
    _SetPort(avant);
}

void SuitLectureLisseBis(SDoc *pane, Boolean surligne, int32_t t)
{
    if (pane)
        SuitLectureLisse(pane, surligne, t);
}

// --- Page view scrolling --------------------------------------------------------------

// Brings a layout rectangle of a page (I, in page units) and the play time
// on it into view; true when it scrolled.
static Boolean RendVisible(SDoc *pane, const ResultatObjetPage &trouve, Boolean systemeEntier, int32_t t)
{
    PartitionHdl partition = pane->partitionCourante;
    EtatVuePage *etat = GetEtatVuePage(pane);
    // The hit comes from a search; page and item are checked again because they are used as
    // indexes.
    if (!etat || trouve.page >= GetNbPages(partition))
        return false;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)trouve.page);
    if (trouve.element >= GetNbElementsPage(p))
        return false;
    ElementPageMep *e = GetElementPage(p, (int16_t)trouve.element);
    // Factor between pixels and canvas units, used as pixels * 72 / f: with f = 144, 800 pixels
    // cover 400 units. It divides below, hence the test that follows.
    const float f = GetDpiModeAffichage(partition) * (float)GetTaillePorteePartition(partition) / 72.0f;
    if (f <= 0.0f)
        return false;
    const float zoom = GetZoomFenetre(pane);
    LongRect c;
    GetRectContenuFenetre(pane, 0, &c);
    // V is the visible part of the canvas in layout units. The horizontal scroll value counts
    // steps of uniteH, the vertical one counts units directly.
    LongRect V;
    V.left = V.top = 0;
    V.right = (int32_t)((float)(c.right - c.left) * 72.0f / f);
    V.bottom = (int32_t)((float)(c.bottom - c.top) * 72.0f / f);
    LongOffsetRect(&V, (int32_t)((float)etat->valeurH * etat->uniteH), etat->valeurV);
    // Either the whole system or just the staff found has to come into view.
    const Rect &source = systemeEntier ? e->rectLayout : trouve.portee.rectLayout;
    LongRect I;
    I.left = (int32_t)((float)source.left * zoom);
    I.right = (int32_t)((float)source.right * zoom);
    I.top = (int32_t)((float)source.top * zoom);
    I.bottom = (int32_t)((float)source.bottom * zoom);
    LongOffsetRect(&I, p->pageVue.left, p->pageVue.top);
    const int32_t dxt = GetPositionTemps(partition, (uint32_t)t) - GetPositionMesure(partition, e->premiereMesure);
    // Abscissa of the play time on the canvas: the system's left, the distance from its first bar,
    // then the page's own place.
    const int32_t m = (int32_t)((float)e->rectLayout.left * zoom + (float)(int32_t)((float)dxt * 72.0f / f)) +
                      p->pageVue.left;
    // Four units are kept free to the right of the play time.
    const int32_t depasse = m + 4 > V.right ? m + 4 - V.right : 0;
    // Negative when the time lies left of the view, positive when it lies beyond the right side, 0
    // when it is visible.
    int32_t h = m < V.left + depasse ? m - V.left : depasse;
    const int32_t dessous = I.bottom > V.bottom ? I.bottom - V.bottom : 0;
    // The top takes precedence when the rectangle is taller than the view. With a view from 0 to
    // 500 and a system from 400 to 1000, dessous is 500 but v becomes 400, which puts the system's
    // top at the view's top.
    const int32_t v = I.top < V.top + dessous ? I.top - V.top : dessous;
    if (h == 0 && v == 0)
        return false;
    // Going left, the rectangle's left side is aligned if it would still overflow on the right,
    // otherwise its right side. When aligning left would push the play time out of view, the view
    // is centred on that time instead.
    if (h < 0) {
        if (I.right >= V.right + h) {
            h = I.left - V.left;
            if (V.right <= m + 4 + (V.left - I.left))
                h = m - (V.left + V.right) / 2;
        } else {
            h = I.right - V.right;
        }
    } else if (h > 0) {
        if (I.left < V.left + h) {
            h = I.right - V.right;
            if (V.left >= m - (I.right - V.right))
                h = m - (V.right + V.left) / 2;
        } else {
            h = I.left - V.left;
        }
    }
    const float unite = etat->uniteH > 0.0f ? etat->uniteH : 1.0f;
    if (h != 0) {
        // Whole scroll units covering h, on either side.
        const int32_t a = h > 0 ? h : -h;
        // Rounds up so that the move is never too short: 10 units in steps of 4 give (10 + 3) / 4
        // = 3 steps. The sign is put back afterwards.
        int32_t pas = (int32_t)(((float)a + unite - 1.0f) / unite);
        if (h < 0)
            pas = -pas;
        if (v == 0) {
            DefileDocumentH(pane, -pas);
        } else {
            // Here both directions move: the horizontal value and its scroll bar are set directly,
            // before the vertical scroll below. The sum is made in 64 bits and limited to 0 and
            // maxH.
            int64_t n = (int64_t)etat->valeurH + pas;
            if (n > etat->maxH)
                n = etat->maxH;
            if (n < 0)
                n = 0;
            etat->valeurH = (int32_t)n;
            if (pane->ascenseurH)
                SetControl32BitValue(pane->ascenseurH, etat->valeurH);
        }
        RedessineEnTeteDocument(pane);
    }
    if (v != 0)
        DefileDocumentV(pane, -v);
    // The marker and the highlight read the systems' window rectangles:
    // they follow the scroll.
    PlacePagesFenetre(pane, true);
    return true;
}

// Finds the system to bring into view; a search that succeeds without naming an item counts as a
// failure. The record is cleared first so that no field is left undefined.
static Boolean ChercheSystemeSuivi(SDoc *pane, PorteeHdl portee, int32_t t, ResultatObjetPage *trouve)
{
    memset(trouve, 0, sizeof *trouve);
    if (!ChercheSystemeDePosition(pane, portee, (uint32_t)t, false, true, trouve))
        return false;
    return trouve->element != kAucunElementPage;
}

// To be called while the systems' rectangles still match the screen: marker and highlight are
// erased where they were drawn.
static void AvantDefilement(SDoc *pane)
{
    if (Prefs.MontrePosMusique)
        EffaceCurseurLecturePane(pane);
    MetAJourNotesJouees(pane, nullptr, -1, true);
}

// The counterpart once the rectangles are up to date: highlight, then marker, at the current
// display time.
static void ApresDefilement(SDoc *pane)
{
    ResetSelectionAffichee();
    MetAJourNotesJouees(pane, nullptr, GetTempsAffichageLecture(), true);
    MetAJourCurseurLecture(pane);
}

// Brings a staff's play time into view and tells whether it scrolled. With rafraichitCurseur the
// marker and highlight are taken off before and shown again after.
Boolean DefileVersPosition(SDoc *pane, PorteeHdl portee, int32_t t, Boolean rafraichitCurseur, Boolean systemeEntier)
{
    if (!pane || !pane->partitionCourante || t < 0)
        return false;
    ResultatObjetPage trouve;
    Boolean defile = false;
    if (ChercheSystemeSuivi(pane, portee, t, &trouve)) {
        // Kept aside because AvantDefilement clears the record.
        const int32_t dernier = sDernierTempsCurseur;
        if (rafraichitCurseur)
            AvantDefilement(pane);
        defile = RendVisible(pane, trouve, systemeEntier, t);
        if (defile && rafraichitCurseur)
            ApresDefilement(pane);
        else if (rafraichitCurseur && dernier >= 0 && Prefs.MontrePosMusique)
            InverseCurseurLectureA(pane, dernier, 0, nullptr); // nothing moved: the marker goes back
    }
    MetAJourPaletteModePage();
    return defile;
}

// The page view's follow step. Without a selection the whole system is brought into view.
void SuitLecturePage(SDoc *pane, int32_t t)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || t < 0)
        return;
    const LongRect &s = (*partition)->selection;
    // A selection that covers some time narrows the follow to its first staff, which matters when
    // a system is taller than the window.
    if (s.top >= 0 && s.left != s.right) {
        DefileVersPosition(pane, GetPortee(partition, (int16_t)s.top), t, true, false);
        return;
    }
    ResultatObjetPage trouve;
    if (ChercheSystemeSuivi(pane, nullptr, t, &trouve)) {
        // Erasing first would leave nothing to put back when nothing
        // scrolls: the marker stays unless the view moves.
        const int32_t dernier = sDernierTempsCurseur;
        EtatVuePage *etat = GetEtatVuePage(pane);
        // Compared after the scroll, to catch a view that moved although RendVisible reported
        // nothing.
        const int32_t h = etat ? etat->valeurH : 0, v = etat ? etat->valeurV : 0;
        Boolean defile = false;
        if (Prefs.MontrePosMusique && dernier >= 0) {
            InverseCurseurLectureA(pane, dernier, 0, nullptr);
            // The inversion has just recorded the old time again, though the marker is now off the
            // screen.
            sDernierTempsCurseur = -1;
        }
        defile = RendVisible(pane, trouve, true, t);
        if (defile || (etat && (etat->valeurH != h || etat->valeurV != v))) {
            MetAJourNotesJouees(pane, nullptr, -1, true);
            RedessineEnTeteDocument(pane);
            ApresDefilement(pane);
        } else if (Prefs.MontrePosMusique && dernier >= 0) {
            // Nothing moved, so the same inversion puts the marker back.
            InverseCurseurLectureA(pane, dernier, 0, nullptr);
        }
    }
    MetAJourPaletteModePage();
}

// --- Highlight -------------------------------------------------------------------------

void SetCouleurNoteJouee(int16_t couleur) { sCouleurNoteJouee = couleur; }

int16_t GetCouleurNoteJouee(void) { return sCouleurNoteJouee; }

// A plain search; -1 when the staff has no highlighted element.
static int32_t IndexElementJoue(PorteeHdl portee)
{
    for (int32_t i = 0; i < sNbElementsJoues; i++)
        if (sElementsJoues[i].portee == portee)
            return i;
    return -1;
}

int32_t GetElementJouePortee(PorteeHdl portee)
{
    const int32_t i = IndexElementJoue(portee);
    return i >= 0 ? sElementsJoues[i].element : -1;
}

// Records the highlighted element of a staff, or with a negative index takes the staff out.
// Nothing is drawn.
static void SetElementJouePortee(PorteeHdl portee, int32_t element)
{
    const int32_t i = IndexElementJoue(portee);
    if (element < 0) {
        // The last entry fills the hole, also when it is the one being removed.
        if (i >= 0)
            sElementsJoues[i] = sElementsJoues[--sNbElementsJoues];
        return;
    }
    if (i >= 0)
        sElementsJoues[i].element = element;
    else if (sNbElementsJoues < kMaxElementsJoues)
        sElementsJoues[sNbElementsJoues++] = ElementJoue{portee, element};
}

void OublieNoteJoueePortee(PorteeHdl portee) { SetElementJouePortee(portee, -1); }

// Forgets the highlights of all the score's staves without redrawing them, for a picture that will
// be drawn anew.
void OublieNotesJouees(SDoc *pane)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        SetElementJouePortee((*partition)->portees[i], -1);
}

// The pointer holds only until the element block moves, so callers fetch it afresh for each
// access.
static EltPortee *ElementsDe(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// The flag on an element says that the next one belongs to the same chord; the last note of a
// chord does not carry it.
static Boolean EstEnchaine(PorteeHdl portee, int32_t i)
{
    return (ElementsDe(portee)[i].drapeaux & kDrapeauAccord) != 0;
}

// Moves a staff's highlight to the element at time t; a negative t only takes it off. With retient
// false the element is drawn highlighted, but the old one is neither restored nor the new one
// recorded.
static void MetAJourPortee(SDoc *pane, PorteeHdl portee, int32_t t, Boolean retient)
{
    if (!(*portee)->visible || (*portee)->nbElements <= 0 || !(*portee)->elements)
        return;
    int32_t e = -1;
    if (t >= 0) {
        e = GetPremierElementAuTemps(portee, (uint32_t)t);
        if (e >= 0 && e < (*portee)->nbElements) {
            const uint32_t debut = GetTempsElement(portee, e);
            // The end still counts: an element starting at 40320 and lasting 40320 stays lit up to
            // 80640 included. The 64-bit sum cannot wrap for a late element.
            if ((uint64_t)(uint32_t)t > (uint64_t)debut + ElementsDe(portee)[e].duree)
                e = -1;
        } else {
            e = -1;
        }
    }
    const int32_t h = GetElementJouePortee(portee);
    if (e == h)
        return;
    // The recorded index may lie beyond a staff that has since lost elements; it is then not
    // redrawn.
    if (h >= 0 && retient && h < (*portee)->nbElements)
        RedessineAccordIsole(pane, portee, h, false);
    if (e >= 0)
        RedessineAccordIsole(pane, portee, e, true);
    if (retient)
        SetElementJouePortee(portee, e);
}

// Common path of the highlight updates: every visible staff of the pane, or only the one given, in
// the given port or the pane's own. Port and resolution are put back at the end.
static void ParcourtPortees(SDoc *pane, PorteeHdl seule, GrafPtr port, int32_t t, Boolean retient)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0 || !Prefs.MontrePosMusique)
        return;
    if (sCouleurNoteJouee <= 0)
        return;
    GrafPtr avant = qd.thePort;
    if (port)
        _SetPort(port);
    else
        SetPortDocument(pane);
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    int16_t premiere = GetPremierePorteeVisibleFenetre(pane);
    int16_t derniere = GetDernierePorteeVisible(pane);
    // When either limit is unknown or out of range, the score's first or last staff is taken
    // instead.
    if (premiere < 0)
        premiere = 0;
    if (derniere >= (*partition)->nbPortees || derniere < 0)
        derniere = (int16_t)((*partition)->nbPortees - 1);
    for (int16_t i = premiere; i <= derniere; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (portee && (!seule || seule == portee))
            MetAJourPortee(pane, portee, t, retient);
    }
    SetResolution(resolution);
    _SetPort(avant);
}

void MetAJourNotesJouees(SDoc *pane, GrafPtr port, int32_t t, Boolean retient)
{
    ParcourtPortees(pane, nullptr, port, t, retient);
}

void MetAJourNotesJoueesPortee(SDoc *pane, PorteeHdl portee, int32_t t, Boolean retient)
{
    // A null staff would mean all staves in ParcourtPortees, hence the test.
    if (portee)
        ParcourtPortees(pane, portee, nullptr, t, retient);
}

// Redraws the whole chord that e belongs to, in the highlight colour or, with surligne false, in
// its own.
void RedessineAccordIsole(SDoc *pane, PorteeHdl portee, int32_t e, Boolean surligne)
{
    if (!portee || e < 0 || e >= (*portee)->nbElements)
        return;
    // Back to the chord's first note: with the flag on elements 4 and 5, starting from 6 leads to
    // 4, and the loop below draws 4, 5 and 6.
    while (e > 0 && EstEnchaine(portee, e - 1))
        e--;
    for (; e < (*portee)->nbElements; e++) {
        const Boolean suite = EstEnchaine(portee, e);
        RedessineElementIsole(pane, portee, e, surligne, false);
        if (!suite)
            break;
    }
}

// Takes the place of the staff's GetYNote while one element is drawn alone. The drawing works on
// an altered copy, so it must be given the position found for the unaltered element.
int32_t RappelPositionSauvee(PorteeHdl portee, uint32_t t, int32_t element, EltPortee *copie, uint8_t *affichage)
{
    (void)portee;
    (void)t;
    (void)element;
    (void)copie;
    if (affichage)
        *affichage = sAffichageSauve;
    return sPositionSauvee;
}

// Brings a note's length down to a drawable figure: 120960 gives 80640. Everything below 80640
// gives 40320, so 20160 does too.
static uint32_t FigureNote(uint32_t d)
{
    if (d > 645119)
        return 645120;
    if (d > 322559)
        return 322560;
    if (d > 161279)
        return 161280;
    if (d < 80640)
        return 40320;
    return 80640;
}

// Rests keep finer steps than notes, down to 1260: 60480 gives 40320, 7000 gives 5040.
static uint32_t FigureSilence(uint32_t d)
{
    if (d > 322559)
        return 322560;
    if (d > 161279)
        return 161280;
    if (d > 80639)
        return 80640;
    if (d > 40319)
        return 40320;
    if (d > 20159)
        return 20160;
    if (d <= 10079)
        return d < 2520 ? 1260 : (d < 5040 ? 2520 : 5040);
    return 10080;
}

// Set on a rest of a bar of its own that keeps its own value when the
// element is drawn alone.
enum { kDrapeauRefusMesureEntiere = 0x10 };

// The length with which an element is drawn alone: the shorter of its two lengths, cut at the
// bar's end, its tuplet ratio applied, then reduced to a figure. mesureEntiere, when given, tells
// of a whole-bar rest.
uint32_t DureeDessinIsole(PorteeHdl portee, const EltPortee *element, uint32_t debut, int16_t mesure,
                          Boolean *mesureEntiere)
{
    if (mesureEntiere)
        *mesureEntiere = false;
    uint32_t d = element->duree;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    // Graphic staves keep the stored length, without cutting or rounding.
    if (portee && (*portee)->type == kPorteeGraphique)
        return d;
    if (element->dureeSecondaire && element->dureeSecondaire < d)
        d = element->dureeSecondaire;
    if (partition) {
        // The bar ends where the bars joined after it end.
        const uint32_t debutMesure = GetDebutMesure(partition, mesure);
        const int32_t bloc = GetDureeBlocMesures(partition, mesure);
        const uint32_t finMesure = debutMesure + (uint32_t)(bloc > 0 ? bloc : 0);
        // A rest filling a bar of its own is drawn as the whole-bar rest
        // when the staff asks for that form and the rest does not refuse it.
        if (element->hauteur == kHauteurSilence && (*portee)->pauseMesureEntiere &&
            !(element->drapeaux & kDrapeauRefusMesureEntiere) && debut == debutMesure && debut + d == finMesure &&
            !(mesure > 0 && EstMesureJointe(partition, mesure - 1)) && (int32_t)d == bloc &&
            (int32_t)d == GetDureeMesure(partition, mesure)) {
            if (mesureEntiere)
                *mesureEntiere = true;
            // The whole-note value, whatever the bar's own length: a rest filling a bar of 120960
            // also gives 161280.
            return 161280;
        }
        // A note of 80640 starting 40320 before the bar's end is drawn as 40320. The second test
        // keeps the unsigned subtraction from wrapping.
        if (debut + d > finMesure && finMesure > debut)
            d = finMesure - debut;
    }
    const uint8_t nolet = element->nolet[0];
    // One byte holds the ratio: 0x32 multiplies by 2 and divides by 3, so 60480 becomes 40320.
    // 0x11 changes nothing.
    const uint32_t bas = nolet & 0x0F, haut = nolet >> 4;
    // A ratio without a denominator has nothing to apply.
    if ((bas >= 2 || haut > 1) && haut != 0)
        d = (uint32_t)((uint64_t)d * bas / haut);
    return element->hauteur >= 0 ? FigureNote(d) : FigureSilence(d);
}

// Where an element of bar b is drawn in the current view: the staff's
// bar positions start at x1.
static Boolean XElementIsole(PorteeHdl portee, int32_t e, int16_t b, int32_t *x)
{
    int32_t x1 = 0, x2 = 0;
    if (!GetRectSystemePortee(portee, b, false, &x1, &x2))
        return false;
    PartitionHdl partition = (*portee)->partition;
    *x = x1 + GetPositionTemps(partition, GetTempsElement(portee, e));
    return true;
}

// Draws one element over the existing picture through the staff type's own routine, using an
// altered copy so that the score is untouched. Nothing is drawn when the element has no place in
// the current view.
void RedessineElementIsole(SDoc *pane, PorteeHdl portee, int32_t e, Boolean surligne, Boolean garderLien)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || !pane || e < 0 || e >= (*portee)->nbElements)
        return;
    const uint32_t t0 = GetTempsElement(portee, e);
    int16_t b = (int16_t)GetMesureAuTemps(partition, t0);
    if (b >= (*partition)->nbMesures)
        b = (int16_t)((*partition)->nbMesures - 1);
    const uint32_t mode = GetModeAffichage(partition);
    // Grouped bars in the page view have no element of their own to redraw.
    if (mode == kVuePage && GetGroupementMesureVue(partition, b) != 0)
        return;
    if (mode != kVueNormale) {
        ResultatObjetPage trouve;
        memset(&trouve, 0, sizeof trouve);
        // The entry found must be that of this very staff, not one that merely shows the same
        // time.
        if (!ChercheSystemeDePosition(pane, portee, t0, false, false, &trouve) ||
            trouve.portee.portee != (*portee)->index)
            return;
    }
    if ((*portee)->type == kPorteeGregorienne || (*portee)->type == kPorteeAccords)
        return;
    RgnHandle clip = NewRgn();
    GetClip(clip);
    const LongRect rectAvant = (*portee)->rectPortee;
    int32_t x = 0;
    EltPortee copie = ElementsDe(portee)[e];
    const Boolean place = XElementIsole(portee, e, b, &x);
    // Both ways out from here go through this: staff rectangle and clip are put back and the
    // region is freed.
    auto fin = [&]() {
        (*portee)->rectPortee = rectAvant;
        SetClip(clip);
        DisposeRgn(clip);
    };
    if (!place || copie.hauteur < kHauteurSilence || x < (*portee)->rectPortee.left ||
        x >= (*portee)->rectPortee.right) {
        fin();
        return;
    }
    // The staff's record may move while its routines run: its slots are
    // read through the handle each time.
    const ProcsTypePortee procs = (*portee)->procs;
    uint8_t affichage = 0;
    // Asked before the copy is altered, since the changes below to its length, ratio and flags
    // might change the answer.
    sPositionSauvee = procs.GetYNote ? procs.GetYNote(portee, t0, e, &copie, &affichage) : 0;
    sAffichageSauve = affichage;
    if (surligne) {
        const uint8_t couleur = (uint8_t)sCouleurNoteJouee;
        // An element already in the highlight colour takes index 1 instead, or the highlight would
        // not show.
        copie.octets1[1] = CouleurIndexElement(&copie) == couleur ? 1 : couleur;
    }
    Boolean mesureEntiere = false;
    // Length, limit and ratio are now all contained in this figure. The secondary length is
    // cleared and the ratio set to 0x11 so that the drawing does not apply them a second time.
    copie.duree = DureeDessinIsole(portee, &copie, t0, b, &mesureEntiere);
    copie.dureeSecondaire = 0;
    copie.nolet[0] = 0x11;
    // A lone element is drawn without its tie unless the caller asks for it.
    if (!garderLien)
        copie.drapeaux &= (uint8_t)~kDrapeauLie;
    copie.debut = t0;
    (*portee)->procs.GetYNote = RappelPositionSauvee;
    const Boolean tablature = GetTablaturePortee(portee) != nullptr;
    // Ordinary rests of a tablature staff are not drawn; its whole-bar rests are.
    if (!(tablature && copie.hauteur == kHauteurSilence && !mesureEntiere) && procs.DessineObjet) {
        // A whole-bar rest is one glyph: its whole-note value is not cut
        // at the end of a shorter bar.
        const uint8_t sansCoupure = (*portee)->sansCoupure;
        if (mesureEntiere)
            (*portee)->sansCoupure = 1;
        procs.DessineObjet(portee, (int16_t)x, -32768, &copie, t0, 0, 1, b, (int16_t)copie.attributs, 1, 0);
        (*portee)->sansCoupure = sansCoupure;
    }
    (*portee)->procs.GetYNote = procs.GetYNote;
    fin();
}

// Draws an element at a window point on the staff's system that shows the given bar. The staff
// borrows that system's rectangle and base line for the drawing and gets its own back at the end.
void DessineElementPageALaPosition(SDoc *pane, PorteeHdl portee, Point point, uint32_t t, int16_t mesure,
                                   EltPortee *element, int16_t lien)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!pane || !partition || !element || mesure < 0 || !(*portee)->procs.DessineObjet)
        return;
    ResultatObjetPage trouve;
    memset(&trouve, 0, sizeof trouve);
    // A time just inside the bar is looked up, so that the system found is the one holding the bar
    // and not one ending there.
    if (!ChercheSystemeDePosition(pane, portee, GetDebutMesure(partition, mesure) + 2, false, false, &trouve) ||
        trouve.element == kAucunElementPage)
        return;
    const LongRect rectAvant = (*portee)->rectPortee;
    const int16_t basAvant = (*portee)->decalageBasFenetre;
    const Rect &e = trouve.portee.rectEcran;
    (*portee)->rectPortee.left = e.left;
    (*portee)->rectPortee.right = e.right;
    (*portee)->rectPortee.top = e.top;
    (*portee)->rectPortee.bottom = e.bottom;
    (*portee)->decalageBasFenetre = (int16_t)EchelleResolution(trouve.portee.ligneBase);
    // The head is centred on the point by half its width; drum staves use a fixed offset of 2
    // units, scaled to the resolution.
    const int16_t x = (*portee)->type == kPorteeBatterie
                          ? (int16_t)(point.h - EchelleResolution(2))
                          : (int16_t)((float)point.h - (*portee)->largeurTeteFenetre / 2.0f);
    (*portee)->procs.DessineObjet(portee, x, -32768, element, t, 0, 1, mesure, lien, 1, 0);
    (*portee)->rectPortee = rectAvant;
    (*portee)->decalageBasFenetre = basAvant;
}

// Frames a bar across the bands at the top of the content. The frame is inverted, so a second call
// with the same bar and view removes it.
void EncadreMesureBandeaux(SDoc *pane, int16_t mesure)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || mesure < 0 || mesure >= (*partition)->nbMesures)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(pane);
    Rect contenu;
    GetRectContenuFenetreRect(pane, 0, &contenu);
    RgnHandle clip = SauveClipRect(&contenu);
    Rect r;
    r.left = (int16_t)(GetXDebutMesureFenetre(pane, mesure) - GetDebutNotesMesure(partition, mesure));
    // Ends one pixel before the next bar's frame would begin.
    r.right = (int16_t)(GetXDebutMesureFenetre(pane, mesure + 1) - 1 - GetDebutNotesMesure(partition, mesure + 1));
    r.top = contenu.top;
    r.bottom = (int16_t)(contenu.top + GetHauteurBandeaux(pane));
    PenNormal();
    PenSize(3, 3);
    PenPat(&qd.gray);
    PenMode(kTeloPatXor);
    _FrameRect(&r);
    PenNormal();
    RestaureClip(clip);
    _SetPort(avant);
}

// --- Modal follow ------------------------------------------------------------------------

// The pane item a click lands on (1 to 7), 0 for none; pt is global.
static int16_t ItemPaneSousClic(SDoc *pane, Point pt)
{
    if (!pane->dialogue)
        return 0;
    GrafPtr avant = qd.thePort;
    // The conversion to local coordinates works on the current port, so the dialog's port is set
    // just for it.
    _SetPort(GetDialogPort(pane->dialogue));
    GlobalToLocal(&pt);
    _SetPort(avant);
    for (int16_t i = 1; i <= kItemsParPane; i++) {
        int16_t type = 0;
        Handle h = nullptr;
        Rect r;
        // The panes of a window share one dialog; baseItems shifts the numbers: with a base of 7,
        // item 1 of the pane is the dialog's item 8.
        GetDItem(pane->dialogue, (int16_t)(pane->baseItems + i), &type, &h, &r);
        if (_PtInRect(pt, &r))
            return i;
    }
    return 0;
}

// Follows the play in a loop of its own until the play ends or the user stops following by a
// click, the space bar or the abort test. It runs the playback idle itself, since the main loop
// does not turn meanwhile.
void SuiviLectureModal(void)
{
    if (RienNeJoue() && !JoueDocumentDevant())
        return;
    SDoc *pane = PaneJouee();
    if (!pane || !pane->partitionCourante)
        return;
    // Waits for the button that started the command to be released, while the play goes on.
    while (StillDown()) {
        TacheLectureIdle();
        AttendPasSouris();
    }
    SetCurseur(17);
    // Score and scroll position are noted for the end of the loop.
    const int16_t indexAvant = pane->indexPartitionCourante;
    const int32_t valeurAvant = GetValeurAscenseurH(pane);
    LongRect c;
    GetRectContenuFenetre(pane, 0, &c);
    const int32_t troisQuarts = c.right - 16 - (c.right - 16 - c.left) / 4;
    Boolean parUtilisateur = false;
    for (;;) {
        if (RienNeJoue())
            break;
        PartitionHdl jouee = gLecteur.partition;
        // The play may pass to another score of the window's list: the pane then shows that one. A
        // score not in the list ends the loop.
        if (jouee && jouee != pane->partitionCourante) {
            int16_t k = 0;
            while (k < pane->nbPartitions && pane->listePartitions[k] != jouee)
                k++;
            if (k >= pane->nbPartitions) {
                Collapse("SuiviLectureModal: the played score is not in the window");
                break;
            }
            pane->indexPartitionCourante = k;
            pane->partitionCourante = jouee;
            OublieNotesJouees(pane);
        }
        EventRecord e;
        // Waits one tick at most, so that the playback idle below runs often enough.
        if (WaitNextEvent(everyEvent, &e, 1, nullptr)) {
            if (e.what == mouseDown) {
                const int16_t item = ItemPaneSousClic(pane, e.where);
                // A click in the pane's bar is carried out and the follow goes on; the corner item
                // is ignored; a click elsewhere ends the follow.
                if (item == kItemBarrePane) {
                    Point local = e.where;
                    GrafPtr avant = qd.thePort;
                    _SetPort(GetDialogPort(pane->dialogue));
                    GlobalToLocal(&local);
                    _SetPort(avant);
                    ClicEnTete(pane, local);
                } else if (item != kItemCoinPane) {
                    parUtilisateur = true;
                    break;
                }
            } else if (IsDialogEvent(&e)) {
                DialogPtr d = nullptr;
                int16_t item = 0;
                DialogSelect(&e, &d, &item);
            }
        }
        if (IsSpaceKeyDown() || TesteAbandonUtilisateur()) {
            parUtilisateur = true;
            break;
        }
        const int32_t t = GetTempsAffichageLecture();
        if (t >= 0 && pane->partitionCourante) {
            const int32_t x = GetXTempsFenetreNormale(pane, (uint32_t)t);
            const int32_t gauche = GetValeurAscenseurH(pane);
            // Scrolls when the position passes three quarters of the width, unless the view is at
            // its end, or when it lies left of the content.
            if ((x > troisQuarts && gauche < MaxAscenseurH(pane)) || x < c.left) {
                EffaceCurseurLecturePane(pane);
                MetAJourNotesJouees(pane, nullptr, -1, true);
                // Scroll values are times here, so this brings t itself to the left edge.
                DefileDocumentH(pane, gauche - t);
                ResetSelectionAffichee();
            }
        }
        TacheLectureIdle();
        MetAJourCurseurLecture(pane);
    }
    // After a play that ended by itself the view returns to where it began; a user who stopped it
    // keeps the place reached.
    if (!parUtilisateur && GetValeurAscenseurH(pane) != valeurAvant) {
        EffaceCurseurLecturePane(pane);
        DefileDocumentH(pane, GetValeurAscenseurH(pane) - valeurAvant);
    }
    // Mouse clicks still waiting are dropped, or they would act on the window after the loop.
    FlushEvents(mDownMask, 0);
    SetCurseur(40);
    // The list may have changed during the loop, so the old index is checked before use.
    if (indexAvant >= 0 && indexAvant < pane->nbPartitions) {
        pane->indexPartitionCourante = indexAvant;
        pane->partitionCourante = pane->listePartitions[indexAvant];
    }
    // The records are cleared before the full redraw, which wipes the marker and highlights they
    // describe.
    OublieNotesJouees(pane);
    OublieCurseurLecture(pane);
    RedessineFenetre(pane, 15);
    RedessineEnTeteDocument(pane);
}

// --- The playback idle's two display steps ----------------------------------------------

void SuitLectureDocument(void) { MetAJourSuiviLecture(); }

// The marker step of the idle, taken only while a play is running; a marker left by a stopped play
// is not moved.
void IdleCurseurLecture(void)
{
    SDoc *joue = PaneJouee();
    if (joue && !RienNeJoue())
        MetAJourCurseurLecture(joue);
}
