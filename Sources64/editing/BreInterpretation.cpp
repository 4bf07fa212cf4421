// The interpretation strip and its tool; audio-track ranges: the anchoring
// bar, the audio of the tracks and the audio selection under bar insertion
// and removal.
#include "BreInterpretation.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreNuances.h"
#include "BreSouris.h"
#include "BreClavierEtat.h"
#include "BreCommandes.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "BreScrapAudio.h"
#include "TempoMaps.h"
#include "ColorManager.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "TextState.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreVerrous.h"
#include "Memory.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "Renvois.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <string.h>

// Draws played velocities or played lengths over a staff and lets the mouse edit them, then keeps
// audio and the audio selection in step when bars are inserted or removed. Drawing and hit testing
// share one scale, 128 value steps over the strip's height, so what is drawn is what can be
// grabbed. The audio half turns a bar into its first played tick, then a duration, then a sample
// position. The audio range lives in debutAudio and finAudio; in audio mode SetSelectionAudio also
// derives the ordinary tick selection from it, so the mode must be switched on before the range is
// set.
enum { kBarreEpaisseFine = 5, kNiveauSelectionAudio = 13 };

// ------------------------------------------------------- interpretation strip

enum {
    kUndoInterpretation = 19,
    kCouleurVelociteJouee = 11,
    kCouleurVelociteAccord = 35,
    kCouleurFinJouee = 235,
    kCouleurPlume = 33,
    kCouleurFondEtiquette = 3,
    kLargeurEtiquette = 48,
    kHauteurEtiquette = 14,
    kEcartEtiquette = 24,
    // Number of steps the strip's height is divided into, for pitches in the duration mode as well
    // as for velocities.
    kPlageVelocite = 128
};

// Bit 0 links an element to the next one in the same chord, so the last note of a chord has it
// clear. Walking back to a chord's head therefore tests the element before, not the current one.
static Boolean SuiteAccord(const EltPortee &e) { return (e.drapeaux & 1) != 0; }
// Points straight into the relocatable element block. Fetch it again after a call that may move
// memory, or copy the element as the drawing loops do.
static const EltPortee *Elements(PorteeHdl portee) { return (const EltPortee *)(void *)*(*portee)->elements; }

// Answers 0 for a null staff and for a mode other than the two strip modes, so callers also use it
// as the test for whether a strip is shown.
int16_t GetCalqueEditionPortee(PorteeHdl portee)
{
    if (!portee)
        return 0;
    const uint32_t a = (*portee)->affichageInterpretation;
    return a == kInterpretationVelocites || a == kInterpretationDurees ? (int16_t)a : 0;
}

// An unchanged mode returns early and so costs no redraw. The range check relies on
// kInterpretationDurees being the largest mode. With a null document the mode is still stored,
// just not redrawn.
void SetAffichageInterpretationPortee(SDoc *doc, PorteeHdl portee, uint32_t affichage)
{
    if (!portee || affichage > kInterpretationDurees || (*portee)->affichageInterpretation == affichage)
        return;
    (*portee)->affichageInterpretation = affichage;
    if (doc)
        MetAJourFenetreDocument(doc, 1);
}

Boolean GetRectInterpretationPortee(SDoc *doc, PorteeHdl portee, Rect *rect)
{
    if (!portee || !rect || !GetCalqueEditionPortee(portee))
        return false;
    *rect = (*portee)->bornes;
    // In the normal view the strip starts after the ruler. Clamping to the right edge makes a
    // staff narrower than the ruler give an empty rectangle, which the final test reports as
    // false.
    if (doc && !FenetreEnModePage(doc))
        rect->left = (int16_t)std::min<int32_t>(rect->right, rect->left + GetLargeurRegle());
    (*portee)->hautInterpretation = rect->top;
    (*portee)->basInterpretation = rect->bottom;
    return rect->bottom > rect->top && rect->right > rect->left;
}

static int32_t XTemps(SDoc *doc, uint32_t t) { return GetXTempsFenetreNormale(doc, t); }
// Inverse of XTemps: subtracting the window x of time 0 takes out the scroll offset before the
// conversion. Points left of time 0 answer 0, because a negative time would wrap in the unsigned
// result.
static uint32_t TempsX(SDoc *doc, int32_t x)
{
    const int32_t t = PositionXVersTemps(doc->partitionCourante, x - GetXFenetreNormale(doc, 0));
    return t < 0 ? 0 : (uint32_t)t;
}
// The offset counts 256ths of kTicksNoire, so 128 gives half of kTicksNoire and a negative value
// plays early. The drag in OutilInterpretation applies the inverse formula; change both together.
static int32_t TicksDecalage(float decalage) { return (int32_t)lroundf(decalage * (float)kTicksNoire / 256.0f); }

// The played start and end of a note, in ticks.
static void BornesJouees(PorteeHdl portee, int32_t i, int32_t *debut, int32_t *fin)
{
    // longueurJouee is a percentage of the notated duration, and the end stops 2 ticks short. A
    // duration of 480 at 50 percent ends 238 ticks after the played start. A very short note can
    // thus end before it starts.
    const EltPortee e = Elements(portee)[i];
    const int32_t t = (int32_t)GetTempsElement(portee, i);
    *debut = t + TicksDecalage(e.decalageArpege);
    *fin = *debut + (int32_t)lroundf((float)e.duree * e.longueurJouee / 100.0f) - 2;
}

// Paints one-pixel columns whose colour runs from a to b, both ends included. An empty or reversed
// span draws nothing, which covers notes whose played end falls before their start. The foreground
// colour is left changed, so callers set their own afterwards.
static void DegradeHorizontal(int32_t x0, int32_t x1, int32_t haut, int32_t bas, const RGBColor &a, const RGBColor &b)
{
    if (x1 <= x0)
        return;
    for (int32_t x = x0; x < x1; x++) {
        // Dividing by the width minus one lets the last column reach b exactly: five columns give
        // 0, 0.25, 0.5, 0.75 and 1. A single column takes a, which avoids dividing by zero.
        const float f = x1 - x0 > 1 ? (float)(x - x0) / (float)(x1 - x0 - 1) : 0.0f;
        // The 16-bit components are promoted to int before the subtraction, so a component that
        // falls from a to b gives a negative step instead of wrapping.
        RGBColor c = {(uint16_t)(a.red + (b.red - a.red) * f), (uint16_t)(a.green + (b.green - a.green) * f),
                      (uint16_t)(a.blue + (b.blue - a.blue) * f)};
        RGBForeColor(&c);
        const Rect r = {(int16_t)haut, (int16_t)x, (int16_t)bas, (int16_t)(x + 1)};
        PaintRect(&r);
    }
}

// Multiplying by 257 spreads 8 bits over the full 16-bit range: 255 becomes 65535 and 0 stays 0.
static RGBColor Rgb8(int r, int g, int b) { return RGBColor{(uint16_t)(r * 257), (uint16_t)(g * 257), (uint16_t)(b * 257)}; }

// Draws the staff's strip from tempsGauche to the right edge of rect, which is first moved up by
// decalageV. In duration mode notes are drawn one by one; in velocity mode a chord gets a single
// pair of lines. The exits after the regions are created all pass through the end, where clip and
// pen are put back.
void DessineInterpretationPortee(SDoc *doc, PorteeHdl portee, const Rect *rect, int32_t decalageV,
                                 uint32_t tempsGauche)
{
    if (!doc || !portee || !rect || !doc->partitionCourante || (*portee)->nbElements <= 0 ||
        (*portee)->type == kPorteeGraphique || !GetCalqueEditionPortee(portee))
        return;
    Rect bande = *rect;
    _OffsetRect(&bande, 0, (int16_t)-decalageV);
    if (bande.bottom <= bande.top || bande.right <= bande.left)
        return;
    RgnHandle avant = NewRgn();
    GetClip(avant);
    RgnHandle clip = NewRgn();
    RectRgn(clip, &bande);
    // Intersecting with the clip already in force keeps the strip from painting outside the area
    // the caller allowed.
    SectRgn(clip, avant, clip);
    SetClip(clip);
    const float echelle = (float)(bande.bottom - bande.top) / (float)kPlageVelocite;
    const uint32_t mode = (*portee)->affichageInterpretation;
    const int32_t n = (*portee)->nbElements;
    int32_t i = GetPremierElementAuTemps(portee, tempsGauche);
    if (i < 0)
        i = 0;
    // Back up to the chord's first note. The velocity lines are computed from the head onwards, so
    // starting in mid-chord would miss the velocities of the earlier notes.
    while (i > 0 && SuiteAccord(Elements(portee)[i - 1]))
        i--;
    for (; i < n; i++) {
        const EltPortee e = Elements(portee)[i];
        const uint32_t t = GetTempsElement(portee, i);
        const int32_t x = XTemps(doc, t);
        // Elements follow one another in time, so once one lies past the right edge the rest do
        // too.
        if (x > bande.right)
            break;
        if (mode == kInterpretationDurees) {
            if (e.hauteur < 0 || e.duree == 0)
                continue;
            // Each note of a chord on its own height: the strip splits the
            // band by pitch.
            const int32_t hauteurBande = std::max<int32_t>(1, lroundf(4.0f * (float)GetResolution() / 72.0f));
            // Centre line of the note, with pitch 0 at the bottom of the strip.
            // ChercheDureeAuPoint repeats this formula, and the two must agree for a click to find
            // the drawn note.
            const int32_t y = bande.bottom - (int32_t)lroundf((float)e.hauteur * echelle);
            int32_t debut, fin;
            BornesJouees(portee, i, &debut, &fin);
            // A negative offset on an early note can put its played start before time 0. Without
            // the clamp the unsigned conversion would turn that into a huge time far to the right.
            const int32_t xd = XTemps(doc, (uint32_t)std::max(0, debut));
            const int32_t xf = XTemps(doc, (uint32_t)std::max(0, fin));
            // The green bar joins the notated start to the played start. Taking the minimum and
            // maximum makes it work for early and late notes alike, and it vanishes when the two
            // coincide.
            DegradeHorizontal(std::min(x, xd), std::max(x, xd), y - hauteurBande / 2, y + (hauteurBande + 1) / 2,
                              Rgb8(87, 255, 129), Rgb8(40, 201, 34));
            DegradeHorizontal(xd, xf, y - hauteurBande / 2, y + (hauteurBande + 1) / 2, Rgb8(11, 12, 227),
                              Rgb8(134, 208, 207));
            // The end mark sticks out of the bar by two value steps above and below, so it scales
            // with the strip's height.
            const int32_t marge = (int32_t)lroundf(2.0f * echelle);
            SetForeColor(kCouleurFinJouee);
            PenSize(2, 2);
            _MoveTo((int16_t)xf, (int16_t)(y - hauteurBande / 2 - marge));
            _LineTo((int16_t)xf, (int16_t)(y + hauteurBande / 2 + marge));
            PenSize(1, 1);
            continue;
        }
        if (e.hauteur < 0) {
            // Skip the linked elements and stop on the last of the group; the loop's own increment
            // then moves to the next one.
            while (i + 1 < n && SuiteAccord(Elements(portee)[i]))
                i++;
            continue;
        }
        // The velocity heard (after the dynamics), then the chord's own.
        const int16_t jouee = AppliqueCourbeVelocite(portee, e.velocite, (int32_t)t);
        SetForeColor(kCouleurVelociteJouee);
        PenSize(1, 1);
        // Drawn two pixels to the right of the notated position so that it stays visible beside
        // the chord's own velocity line, which is drawn at x.
        _MoveTo((int16_t)(x + 2), bande.bottom);
        _LineTo((int16_t)(x + 2), (int16_t)(bande.bottom - lroundf((float)jouee * echelle)));
        int32_t maxi = 0;
        // Finds the loudest note of the chord. The link bit is tested after the velocity is taken,
        // because the last note has the bit clear and must still count.
        for (int32_t k = i; k < n; k++) {
            maxi = std::max<int32_t>(maxi, Elements(portee)[k].velocite);
            if (!SuiteAccord(Elements(portee)[k]))
                break;
        }
        SetForeColor(kCouleurVelociteAccord);
        _MoveTo((int16_t)x, bande.bottom);
        _LineTo((int16_t)x, (int16_t)(bande.bottom - lroundf((float)maxi * echelle)));
        while (i + 1 < n && SuiteAccord(Elements(portee)[i]))
            i++;
    }
    SetForeColor(kCouleurPlume);
    PenSize(1, 1);
    // The saved clip must go back into the port before its region is disposed of.
    SetClip(avant);
    DisposeRgn(clip);
    DisposeRgn(avant);
}

// The value beside the pointer: 24 pixels right of it, its bottom 24
// above, kept inside the window's content.
static void DessineEtiquetteInterpretation(SDoc *doc, Point souris, const char *texte)
{
    // With the pointer at h 100, v 100 the label covers 124 to 172 across and 62 to 76 down.
    Rect r = {(int16_t)(souris.v - kEcartEtiquette - kHauteurEtiquette), (int16_t)(souris.h + kEcartEtiquette),
              (int16_t)(souris.v - kEcartEtiquette), (int16_t)(souris.h + kEcartEtiquette + kLargeurEtiquette)};
    const LongRect &contenu = doc->rectContenu;
    // The order of the shifts decides what happens when the content is smaller than the label: the
    // left edge is corrected after the right, and the bottom after the top, so those two win.
    if (r.right > contenu.right)
        _OffsetRect(&r, (int16_t)(contenu.right - r.right), 0);
    if (r.left < contenu.left)
        _OffsetRect(&r, (int16_t)(contenu.left - r.left), 0);
    if (r.top < contenu.top)
        _OffsetRect(&r, 0, (int16_t)(contenu.top - r.top));
    if (r.bottom > contenu.bottom)
        _OffsetRect(&r, 0, (int16_t)(contenu.bottom - r.bottom));
    TextFont(3);
    TextSize(9);
    TextFace(0);
    SetForeColor(kCouleurFondEtiquette);
    PaintRect(&r);
    SetForeColor(kCouleurPlume);
    PenSize(1, 1);
    _FrameRect(&r);
    _MoveTo((int16_t)(r.left + 3), (int16_t)(r.bottom - 3));
    DrawString(texte);
}

// The staff whose strip holds the window point.
static PorteeHdl PorteeInterpretationAuPoint(SDoc *doc, Point point, Rect *bande)
{
    // Takes the first visible staff whose strip contains the point's height; the horizontal
    // position is not tested. The rectangle belongs to the answered staff. On null it may hold the
    // strip of another staff and must not be used.
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if ((*p)->visible && GetRectInterpretationPortee(doc, p, bande) && point.v >= bande->top &&
            point.v < bande->bottom)
            return p;
    }
    return nullptr;
}

// The note whose played-length strip is under the point: its start or its
// end, and the pointer's offset from it.
static int32_t ChercheDureeAuPoint(SDoc *doc, PorteeHdl portee, const Rect &bande, Point point, Boolean *fin,
                                   int32_t *decalage)
{
    const float echelle = (float)(bande.bottom - bande.top) / (float)kPlageVelocite;
    // Tolerances are counted in value steps and so grow with the strip, but never fall below one
    // pixel. The end gets twice the reach of the start.
    const int32_t tolV = std::max<int32_t>(1, lroundf(4.0f * echelle));
    const int32_t tolFin = std::max<int32_t>(1, lroundf(8.0f * echelle));
    const int32_t tolDebut = std::max<int32_t>(1, lroundf(4.0f * echelle));
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee e = Elements(portee)[i];
        if (e.hauteur < 0 || e.duree == 0)
            continue;
        const int32_t y = bande.bottom - (int32_t)lroundf((float)e.hauteur * echelle);
        if (abs(point.v - y) > tolV)
            continue;
        int32_t debut, finT;
        BornesJouees(portee, i, &debut, &finT);
        const int32_t xd = XTemps(doc, (uint32_t)std::max(0, debut));
        const int32_t xf = XTemps(doc, (uint32_t)std::max(0, finT));
        // The end is tested before the body because their zones overlap; otherwise a grab just
        // left of the end would move the start instead. On overlapping notes the first one in
        // element order is taken.
        if (abs(point.h - xf) <= tolFin) {
            *fin = true;
            *decalage = point.h - xf;
            return i;
        }
        // Anywhere on the played bar moves the start. The offset from the start is handed back so
        // that the bar does not jump to the pointer when the drag begins.
        if (point.h >= xd - tolDebut && point.h <= xf) {
            *fin = false;
            *decalage = point.h - xd;
            return i;
        }
    }
    return -1;
}

// The note that a velocity drag at time t edits: the first of its chord;
// at the staff's start, the first note after the leading rests.
static int32_t NoteVelociteAuTemps(PorteeHdl portee, uint32_t t)
{
    const int32_t n = (*portee)->nbElements;
    // The search answers the first element starting at or after t: the
    // one sounding at t starts before it.
    int32_t i = GetElementAuTemps(portee, t);
    if (i >= n || (i > 0 && GetTempsElement(portee, i) > t))
        i--;
    // Covers an empty staff as well: with no elements the step back above leaves -1.
    if (i < 0 || i >= n)
        return -1;
    // The walk back also stops at a rest, so the answer stays on a note even if a linked element
    // before it has no pitch.
    while (i > 0 && SuiteAccord(Elements(portee)[i - 1]) && Elements(portee)[i - 1].hauteur >= 0)
        i--;
    // Leading rests are skipped only from the very first element. A rest further on answers -1,
    // and the drag changes nothing there.
    if (i == 0)
        while (i < n && Elements(portee)[i].hauteur < 0)
            i++;
    return i < n && Elements(portee)[i].hauteur >= 0 ? i : -1;
}

// Answers 0 when the click is on no strip or, in duration mode, on no note, and nothing has been
// touched by then. Otherwise it prepares the undo, suspends playback and edits until the button is
// released. Each pass edits the score itself and redraws at once.
int16_t OutilInterpretation(SDoc *doc, Point point, LongPoint position)
{
    (void)position;
    if (!doc || !doc->partitionCourante)
        return 0;
    PartitionHdl partition = doc->partitionCourante;
    Rect bande;
    PorteeHdl portee = PorteeInterpretationAuPoint(doc, point, &bande);
    if (!portee)
        return 0;
    const uint32_t mode = (*portee)->affichageInterpretation;
    int32_t element = -1, decalage = 0;
    Boolean fin = false;
    if (mode == kInterpretationDurees && (element = ChercheDureeAuPoint(doc, portee, bande, point, &fin, &decalage)) < 0)
        return 0;
    PrepareUndoPortee(portee, kUndoInterpretation);
    InvalideChantPortee(portee);
    SuspendLecture(partition);
    Point souris = point;
    Boolean premier = true;
    // The first pass runs without waiting for movement, so a plain click already sets a value at
    // the clicked point.
    while (premier || StillDown()) {
        if (!premier)
            AttendMouvementSouris(&souris);
        premier = false;
        AutoDefilementFenetre(doc, souris, true, false);
        // Scrolling can move the staff in the window, so the strip is measured again before the
        // pointer is turned into a value.
        GetRectInterpretationPortee(doc, portee, &bande);
        char texte[32] = "";
        if (mode == kInterpretationDurees) {
            EltPortee *e = (EltPortee *)(void *)*(*portee)->elements + element;
            const int32_t t = (int32_t)GetTempsElement(portee, element);
            // Removing the grab offset makes the edge follow the pointer from where it stood, not
            // from where it was clicked.
            const int32_t pointe = (int32_t)TempsX(doc, souris.h - decalage);
            if (!fin) {
                // Inverse of TicksDecalage: a pointer half of kTicksNoire after the notated start
                // stores 128, and one before it stores a negative offset.
                e->decalageArpege = (float)MulDivArrondi(256, pointe - t, kTicksNoire);
                snprintf(texte, sizeof texte, "D:%.0f", e->decalageArpege);
            } else if (e->duree > 0) {
                const int32_t debut = t + TicksDecalage(e->decalageArpege);
                // The length is measured from the played start, not the notated one: 240 ticks on
                // a duration of 480 gives 50 percent. It is kept at 1 percent or more, and values
                // above 100 are allowed.
                const float p = (float)(pointe - debut) * 100.0f / (float)e->duree;
                e->longueurJouee = std::max(1.0f, roundf(p));
                snprintf(texte, sizeof texte, "P:%.0f%%", e->longueurJouee);
            }
        } else {
            // The top edge works out at 128 and is cut to 127; positions below the strip give 0.
            // In a strip 64 pixels high, 32 pixels above the bottom gives 64.
            const int32_t v = std::min<int32_t>(
                127, std::max<int32_t>(0, (bande.bottom - souris.v) * kPlageVelocite / (bande.bottom - bande.top)));
            // The note is looked up again on each pass, so dragging sideways sets the velocity of
            // the chords it crosses. With no note there, -1 keeps the loop below from running.
            const int32_t i = NoteVelociteAuTemps(portee, TempsX(doc, souris.h));
            for (int32_t k = i; k >= 0 && k < (*portee)->nbElements; k++) {
                SetVelociteElement(portee, k, (int16_t)v);
                if (!SuiteAccord(Elements(portee)[k]))
                    break;
            }
            if (i >= 0)
                RecalculeCourbesNuances(partition);
            snprintf(texte, sizeof texte, "%d", (int)v);
        }
        // Drawn at once: the update events wait for the button's release.
        RedessineFenetre(doc, 1);
        GrafPtr avant = qd.thePort;
        SetPortDocument(doc);
        DessineEtiquetteInterpretation(doc, souris, texte);
        _SetPort(avant);
    }
    // Pairs with the SuspendLecture made before the loop; no path between the two leaves the
    // function.
    ReprendLecture(partition);
    MetAJourFenetreDocument(doc, 1);
    MarqueDocumentModifie(doc, 1);
    return 1;
}

// Answers the lowest bar that carries a mark of style kBarreEpaisseFine with a nonzero genre, or
// -1 without one. The marks need not be in bar order.
int16_t GetMesureAncrageAudio(PartitionHdl partition)
{
    if (!partition || !(*partition)->renvois)
        return -1;
    // The stored count is capped by what the block can hold, so the loop cannot read past its end.
    const int32_t n = std::min<int32_t>((*partition)->nbRenvois,
                                        (int32_t)(GetTailleHandle((*partition)->renvois) / (Size)sizeof(Renvoi)));
    int16_t ancrage = -1;
    const Renvoi *r = (const Renvoi *)(void *)*(*partition)->renvois;
    for (int32_t k = 0; k < n; k++)
        if (r[k].styleBarre == kBarreEpaisseFine && r[k].genre != 0 && (ancrage < 0 || r[k].mesure < ancrage))
            ancrage = r[k].mesure;
    return ancrage;
}

// The played start of a bar in ticks: its first entry of the play order,
// or its notated start without one (or when the order skips it).
static uint32_t DebutJoueMesure(PartitionHdl partition, int16_t mesure)
{
    const Handle ordre = (*partition)->ordreJeu;
    const int32_t n = ordre ? std::min<int32_t>((*partition)->nbOrdreJeu,
                                                (int32_t)(GetTailleHandle(ordre) / (Size)sizeof(EntreeOrdreJeu)))
                            : 0;
    const EntreeOrdreJeu *e = n > 0 ? (const EntreeOrdreJeu *)(void *)*ordre : nullptr;
    // A repeated bar appears several times in the play order; stopping at the first match gives
    // its first pass.
    for (int32_t k = 0; k < n; k++)
        if (e[k].mesure == mesure)
            return (uint32_t)e[k].debutJoue;
    return GetDebutMesure(partition, mesure);
}

// Answers a duration from the start of playback in hundredths of a millisecond, the unit
// AfficheStatutAudio divides by 100. A null score or negative bar gives 0.
int32_t GetPositionAudioMesure(PartitionHdl partition, int16_t mesure)
{
    if (!partition || mesure < 0)
        return 0;
    return TicksJouesEnDuree(partition, DebutJoueMesure(partition, mesure));
}

static uint32_t EchantillonMesure(PorteeHdl portee, int16_t mesure)
{
    return (uint32_t)std::max(0, DureeEnEchantillons(portee, GetPositionAudioMesure((*portee)->partition, mesure)));
}

// Opens a gap in the track's audio at the bar's played start. An insertion at or before the
// anchoring bar leaves the audio alone; without an anchor the limit is -1, so bar 0 is accepted.
void InsereMesuresPisteNumerique(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t ticks)
{
    if (!portee || !(*portee)->partition || (*portee)->fluxPiste == 0 || nombre < 1 || ticks <= 0)
        return;
    PartitionHdl partition = (*portee)->partition;
    if (mesure <= GetMesureAncrageAudio(partition))
        return;
    const uint32_t t0 = DebutJoueMesure(partition, mesure);
    const int32_t d0 = TicksJouesEnDuree(partition, t0);
    // Both ends are converted separately and then subtracted, so the gap's length follows the
    // tempo at that place in the score.
    const int32_t d1 = TicksJouesEnDuree(partition, t0 + (uint32_t)ticks);
    const int32_t e0 = DureeEnEchantillons(portee, d0);
    const int32_t e1 = DureeEnEchantillons(portee, d1);
    if (e1 <= e0 || e0 < 0)
        return;
    EntreSectionAudio();
    InsereEspacePisteNumerique(portee, (uint32_t)e0, (uint32_t)(e1 - e0), false);
    SortSectionAudio();
}

// Cuts from the track the samples between the first removed bar and the bar after the last. Both
// positions are read from the score, so the bars must still be in it at the time of the call.
void SupprimeMesuresPisteNumerique(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    if (!portee || !(*portee)->partition || (*portee)->fluxPiste == 0 || nombre < 1 || premiere < 0)
        return;
    const int16_t ancrage = GetMesureAncrageAudio((*portee)->partition);
    if (premiere <= ancrage) {
        // The audio up to the anchoring bar stays: only bars after it go.
        const int32_t retire = ancrage + 1 - premiere;
        // With the anchor at bar 4, removing bars 2 to 6 keeps three of them and cuts the audio of
        // bars 5 and 6. If the kept bars are the whole range, no audio goes.
        if (retire >= nombre)
            return;
        premiere = (int16_t)(ancrage + 1);
        nombre = (int16_t)(nombre - retire);
    }
    const uint32_t e0 = EchantillonMesure(portee, premiere);
    const uint32_t e1 = EchantillonMesure(portee, (int16_t)(premiere + nombre));
    // The lengths are unsigned, so an end at or before the start must leave here; the subtraction
    // would wrap. The play order can cause this, since a bar's first pass need not follow the
    // score's order.
    if (e1 <= e0)
        return;
    EntreSectionAudio();
    SupprimeDataPisteNumerique(portee, e0, e1 - e0, false);
    SortSectionAudio();
}

// Zero at both ends stands for no selection, so a caret at position 0 counts as none and is not
// shifted.
static Boolean SelectionAudioVide(PartitionHdl partition)
{
    return (*partition)->debutAudio == 0 && (*partition)->finAudio == 0;
}

void DecaleSelectionAudioInsertion(PartitionHdl partition, int16_t mesure, int16_t nombre, int32_t duree)
{
    if (!partition || SelectionAudioVide(partition))
        return;
    const int32_t p = GetPositionAudioMesure(partition, mesure);
    // A negative duree asks for the length to be measured from the score, which works only once
    // the new bars are in it.
    if (duree < 0)
        duree = GetPositionAudioMesure(partition, (int16_t)(mesure + nombre)) - p;
    int32_t d = (*partition)->debutAudio, f = (*partition)->finAudio;
    // The comparison is strict, so a bound exactly at the insertion stays. With bars worth 500
    // inserted at 1000, a range of 1000 to 3000 becomes 1000 to 3500, while one ending at 1000
    // does not grow.
    if (d > p)
        d += duree;
    if (f > p)
        f += duree;
    SetSelectionAudio(partition, d, f);
}

void DecaleSelectionAudioSuppression(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition || SelectionAudioVide(partition) || nombre < 1)
        return;
    const int32_t p = GetPositionAudioMesure(partition, premiere);
    const int32_t q = GetPositionAudioMesure(partition, (int16_t)(premiere + nombre));
    // Bounds after the removed span move back by its length, bounds inside it fall on its start.
    // For a span of 1000 to 1500, 1800 becomes 1300, 1200 becomes 1000 and 800 stays. A range
    // wholly inside collapses to a caret.
    auto decale = [&](int32_t t) { return t >= q ? t - (q - p) : (t > p ? p : t); };
    SetSelectionAudio(partition, decale((*partition)->debutAudio), decale((*partition)->finAudio));
}

// Moves the time selection for removed bars, measured while they are still in the score. The
// bounds follow the same rule as DecaleSelectionAudioSuppression, but in notated ticks.
void DecaleSpanPartition(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition || nombre < 1 || premiere < 0)
        return;
    const int32_t t1 = (int32_t)GetDebutMesure(partition, premiere);
    const int32_t t2 = (int32_t)GetDebutMesure(partition, premiere + nombre);
    if (t2 <= t1)
        return;
    auto decale = [&](int32_t t) { return t >= t2 ? t - (t2 - t1) : (t > t1 ? t1 : t); };
    // In audio mode the tick selection is derived from the audio range by SetSelectionAudio.
    // Shifting it here as well would move it twice.
    if ((*partition)->modeAudio) {
        DecaleSelectionAudioSuppression(partition, premiere, nombre);
        return;
    }
    LongRect &s = (*partition)->selection;
    s.left = decale(s.left);
    s.right = decale(s.right);
    // The audio range follows the bars too, for when it is taken up again.
    DecaleSelectionAudioSuppression(partition, premiere, nombre);
}

void DecaleIntervalleTemps(PartitionHdl partition, int16_t mesure, int16_t nombre, int32_t ticks)
{
    if (!partition || nombre < 1 || ticks <= 0 || mesure < 0)
        return;
    const int64_t t0 = (int64_t)GetDebutMesure(partition, mesure);
    LongRect &s = (*partition)->selection;
    auto decale = [&](int32_t t) {
        // The sum is made in 64 bits and capped, so a bound near the end of the range cannot
        // overflow. A bound exactly at the insertion stays where it is.
        const int64_t r = t > t0 ? (int64_t)t + ticks : (int64_t)t;
        return (int32_t)(r > INT32_MAX ? INT32_MAX : r);
    };
    s.left = decale(s.left);
    s.right = decale(s.right);
}

// Stores the bounds as given, without sorting them. Outside audio mode that is all it does; in
// audio mode it also rewrites the tick selection, asks for a redraw and refreshes the playback
// mode.
void SetSelectionAudio(PartitionHdl partition, int32_t debut, int32_t fin)
{
    if (!partition)
        return;
    (*partition)->debutAudio = debut;
    (*partition)->finAudio = fin;
    if (!(*partition)->modeAudio)
        return;
    const int32_t t0 = (int32_t)DureeEnTicksNotes(partition, debut);
    int32_t t1 = (int32_t)DureeEnTicksNotes(partition, fin);
    // The tick selection is kept at least one tick wide, so an audio caret does not become an
    // empty span.
    if (t1 <= t0)
        t1 = t0 + 1;
    (*partition)->selection.left = t0;
    (*partition)->selection.right = t1;
    if ((*partition)->document)
        MetAJourFenetreDocument(DocumentPane((*partition)->document), 1);
    RafraichitModeLecture(partition);
}

// Switches the mode and redraws without recomputing the selection. Callers that want the tick
// selection to match call SetSelectionAudio afterwards, since that function stops early while the
// mode is off.
void SetSelectionAudioActive(SDoc *doc, Boolean actif)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->modeAudio == (actif ? 1 : 0))
        return;
    (*partition)->modeAudio = actif ? 1 : 0;
    MetAJourFenetreDocument(doc, kNiveauSelectionAudio);
}

// ---------------------------------------------------------------------------
// Audio-range tools.

namespace {

enum { kMenuPistesAudio = 144, kUndoEffaceMarqueur = 124, kNiveauMarqueurs = 9, kToleranceMarqueur = 4 };

// Hands back the markers and a count capped by the block's size, four bytes each. Without a block
// the pointer is null and the count 0, so loops over the count do not touch it. The pointer is
// into a relocatable block.
const uint32_t *Marqueurs(PorteeHdl portee, int32_t *n)
{
    Handle h = (*portee)->marqueurs;
    *n = h ? std::min<int32_t>((*portee)->nbMarqueurs, (int32_t)(GetTailleHandle(h) / 4)) : 0;
    if (*n < 0)
        *n = 0;
    return h ? (const uint32_t *)(void *)*h : nullptr;
}

// A track without a stream, or a hidden one, is refused here, which keeps it out of hit testing,
// drawing and marker removal alike.
Boolean EstPisteAudio(PorteeHdl portee)
{
    return portee && (*portee)->type == kPortePisteAudio && (*portee)->fluxPiste != 0 && (*portee)->visible;
}

// The audio staff and the audio position under a window point, for the
// drag that follows the mouse over several tracks.
Boolean PisteAudioAuPoint(SDoc *doc, Point point, PorteeHdl *portee, int32_t *position)
{
    LongPoint p;
    if (PointFenetreVersPosition(doc, point, &p, false) <= 0 || !GetPorteeAudioAuPoint(doc, portee, p))
        return false;
    *position = PositionAudioPortee(*portee, p.h);
    return true;
}

// The window rectangle an audio range covers on an audio staff in the
// normal view, within the content; at least one pixel wide.
Boolean RectAudioPortee(SDoc *doc, PorteeHdl portee, int32_t debut, int32_t fin, Rect *rect)
{
    PartitionHdl partition = doc->partitionCourante;
    // SetSelectionAudio does not sort its bounds, so a reversed range is put in order here.
    if (fin < debut)
        std::swap(debut, fin);
    const LongRect &c = doc->rectContenu;
    const int32_t x0 = GetXTempsFenetreNormale(doc, DureeEnTicksNotes(partition, debut));
    int32_t x1 = GetXTempsFenetreNormale(doc, DureeEnTicksNotes(partition, fin));
    if (x1 <= x0)
        x1 = x0 + 1;
    // The left limit lies after the ruler, so a range scrolled under it is cut instead of drawn
    // over it. If nothing remains in the content, the answer is false and the rectangle is not
    // written.
    const int32_t gauche = std::max(x0, c.left + GetLargeurRegle()), droite = std::min(x1, c.right);
    const int32_t haut = std::max((*portee)->rectPortee.top, c.top), bas = std::min((*portee)->rectPortee.bottom, c.bottom);
    if (droite <= gauche || bas <= haut)
        return false;
    *rect = Rect{(int16_t)haut, (int16_t)gauche, (int16_t)bas, (int16_t)droite};
    return true;
}

void AfficheStatutAudio(int32_t ancre, int32_t position)
{
    char texte[64];
    snprintf(texte, sizeof texte, "%ld ms - %ld ms", (long)(ancre / 100), (long)(position / 100));
    SetTexteAide(texte);
}

} // namespace

// The staff is written only on success and may be null when the caller just wants the test. A
// point past the end of the track's audio fails, even though it lies on the staff.
Boolean GetPorteeAudioAuPoint(SDoc *doc, PorteeHdl *portee, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    const int16_t k = GetPorteeAuPointV(partition, position.v);
    if (k < 0 || k >= (*partition)->nbPortees)
        return false;
    PorteeHdl q = (*partition)->portees[k];
    if (!EstPisteAudio(q) || PositionAudioPortee(q, position.h) < 0)
        return false;
    if (portee)
        *portee = q;
    return true;
}

Boolean GetRectSelectionAudio(SDoc *doc, Rect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    if (!partition || !rect || FenetreEnModePage(doc))
        return false;
    const LongRect &s = (*partition)->selection;
    Boolean trouve = false;
    // The selection's top and bottom are staff indexes, both included. Staves that are not audio
    // tracks add nothing, but the union still covers those lying between two tracks.
    for (int32_t i = std::max<int32_t>(0, s.top); i <= s.bottom && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        Rect r;
        if (!EstPisteAudio(p) || !RectAudioPortee(doc, p, (*partition)->debutAudio, (*partition)->finAudio, &r))
            continue;
        if (trouve)
            _UnionRect(rect, &r, rect);
        else
            *rect = r;
        trouve = true;
    }
    return trouve;
}

void DessineSelectionAudio(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // picSave is set while a QuickDraw picture is being recorded; leaving then keeps the highlight
    // out of the picture.
    if (!partition || !(*partition)->modeAudio || FenetreEnModePage(doc) || (qd.thePort && qd.thePort->picSave))
        return;
    const LongRect &s = (*partition)->selection;
    for (int32_t i = std::max<int32_t>(0, s.top); i <= s.bottom && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        Rect r;
        // The normal view lays the score out on one row: one rectangle a
        // track, inverted or in the selection's highlight as the track asks.
        if (!EstPisteAudio(p) || !RectAudioPortee(doc, p, (*partition)->debutAudio, (*partition)->finAudio, &r))
            continue;
        // Inverting the same pixels twice restores them, so the area has to be redrawn before this
        // runs over it again.
        if ((*p)->inverseSelectionAudio)
            _InvertRect(&r);
        else
            TeinteRectSelection(&r);
    }
}

// Goes from layout x to notated time, to played time, to a duration. It answers -1 off the track,
// before its start or past its end, so callers test for a negative result before using it.
int32_t PositionAudioPortee(PorteeHdl portee, int32_t x)
{
    if (!EstPisteAudio(portee) || !(*portee)->partition || x < 0)
        return -1;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = GetTempsPosition(partition, x);
    const int32_t d = TicksJouesEnDuree(partition, ConvertitTempsNoteEnJoue(partition, t, false));
    if (d < 0 || d > GetDureePiste(portee))
        return -1;
    return d;
}

// Finds the marker nearest to echantillon among those from debut to fin, bounds included, and
// answers its index or -1. Markers need not be sorted, and on a tie the earlier index wins: for
// 1000, markers at 900 then 1100 give the first.
int32_t ChercheMarqueurPiste(PorteeHdl portee, int32_t debut, int32_t fin, int32_t echantillon)
{
    if (!portee)
        return -1;
    int32_t n;
    const uint32_t *m = Marqueurs(portee, &n);
    int32_t trouve = -1;
    int64_t ecart = 0;
    for (int32_t k = 0; k < n; k++) {
        // Widened to 64 bits because the markers are unsigned and the bounds signed; a direct
        // comparison would misread large or negative values.
        const int64_t v = m[k];
        if (v < debut || v > fin)
            continue;
        const int64_t e = v > echantillon ? v - echantillon : echantillon - v;
        if (trouve < 0 || e < ecart) {
            trouve = k;
            ecart = e;
        }
    }
    return trouve;
}

// Gives the span between the markers around a sample, falling back to 0 and longueur where there
// is none. A marker exactly on the sample starts the span: with 100, 500 and 900, sample 500 gives
// 500 to 900. The markers need not be in order.
void BornesMarqueursPiste(PorteeHdl portee, int32_t echantillon, int32_t longueur, int32_t *debut, int32_t *fin)
{
    *debut = 0;
    *fin = longueur;
    if (!portee)
        return;
    int32_t n;
    const uint32_t *m = Marqueurs(portee, &n);
    for (int32_t k = 0; k < n; k++) {
        const int64_t v = m[k];
        if (v <= echantillon && v > *debut)
            *debut = (int32_t)v;
        if (v > echantillon && v < *fin)
            *fin = (int32_t)v;
    }
}

// Removes the marker nearest the click within a small tolerance on either side. It answers 1 even
// when nothing was removed.
int16_t OutilEffaceMarqueur(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    if (!doc || !EstPisteAudio(portee))
        return 1;
    const int32_t ici = PositionAudioPortee(portee, position.h);
    if (ici < 0)
        return 1;
    int32_t avant = PositionAudioPortee(portee, position.h - EchelleResolution(kToleranceMarqueur));
    int32_t apres = PositionAudioPortee(portee, position.h + EchelleResolution(kToleranceMarqueur));
    // Near an end of the track the tolerance reaches outside it and gives -1. The track's own
    // limit is used instead, so markers close to the edge can still be hit.
    if (avant < 0)
        avant = 0;
    if (apres < 0)
        apres = GetDureePiste(portee);
    const int32_t k = ChercheMarqueurPiste(portee, DureeEnEchantillons(portee, avant),
                                           DureeEnEchantillons(portee, apres), DureeEnEchantillons(portee, ici));
    if (k < 0)
        return 1;
    PrepareUndoPortee(portee, kUndoEffaceMarqueur);
    // The count and the block are read again after the undo is prepared; only the marker's index
    // is carried across that call.
    int32_t n;
    Marqueurs(portee, &n);
    Handle h = (*portee)->marqueurs;
    // Closes the hole by moving the later markers down one place; the source and target overlap,
    // hence memmove. For the last marker it moves nothing. The block keeps its size, and the count
    // alone shortens the list.
    memmove(*h + (Size)k * 4, *h + (Size)(k + 1) * 4, (size_t)(n - k - 1) * 4);
    (*portee)->nbMarqueurs = (int16_t)(n - 1);
    MetAJourFenetreDocument(doc, kNiveauMarqueurs);
    MarqueDocumentModifie(doc, 0);
    return 1;
}

// Handles the context menu, repeated clicks, extension with Shift and the drag. It answers 0
// without changing anything when the point holds no audio. After the port is changed, each exit
// puts the saved one back.
int16_t OutilSelectionPlage(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return 0;
    const int32_t ici = PositionAudioPortee(portee, position.h);
    if (ici < 0)
        return 0;
    const int32_t k = (*portee)->index;
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    if (BoutonDroit() || IsOptionKeyDown()) {
        PorteeHdl premiere = nullptr;
        int32_t debut = 0, fin = 0;
        const Boolean selection = GetSelectionAudio(partition, &premiere, &debut, &fin) != 0;
        LongRect &s = (*partition)->selection;
        // A menu click inside the current selection keeps it, so the command applies to the whole
        // range. A click on another staff or outside the range first moves the selection to a
        // caret at the click.
        if (!selection || k < s.top || k > s.bottom) {
            s.top = s.bottom = k;
            debut = fin = ici;
        } else if (ici < debut || ici > fin) {
            debut = fin = ici;
        }
        SetSelectionAudioActive(doc, true);
        SetSelectionAudio(partition, debut, fin);
        // The port goes back before the menu opens, so the chosen command runs with the caller's
        // port.
        _SetPort(port);
        const int16_t item = PopupCopieMenu(kMenuPistesAudio);
        if (item > 0)
            DoMenuCommand(kMenuPistesAudio, item);
        return 1;
    }
    // The selection first shrinks to its start.
    int32_t debut = (*partition)->debutAudio, fin = (*partition)->finAudio;
    if (debut < 0)
        debut = 0;
    SetSelectionAudioActive(doc, true);
    const int16_t clics = GetNbClics();
    if (clics >= 1) {
        // A click count of 1 selects the played bar under the pointer; a higher count selects the
        // span between the markers around it.
        if (clics == 1) {
            int32_t decalage = 0;
            const int32_t n = GetSegmentJoueAuTemps(partition, GetTempsPosition(partition, position.h), &decalage);
            // Both bounds start at the click, so if no played segment is found there the result is
            // a caret.
            int32_t a = ici, b = ici;
            if (n >= 0)
                GetBornesMesureJoueeEnDuree(partition, n, &a, &b);
            debut = a;
            fin = b;
        } else {
            int32_t a = 0, b = 0;
            BornesMarqueursPiste(portee, DureeEnEchantillons(portee, ici), (int32_t)GetLongueurFluxPiste(portee), &a,
                                 &b);
            // The markers are held in samples, while the selection is kept as durations.
            debut = EchantillonsEnDureePiste(portee, a);
            fin = EchantillonsEnDureePiste(portee, b);
        }
        (*partition)->selection.top = (*partition)->selection.bottom = k;
        SetSelectionAudio(partition, debut, fin);
        MetAJourFenetreDocument(doc, 1);
        _SetPort(port);
        return 1;
    }
    int32_t ancre = ici;
    if (IsShiftKeyDown()) {
        // Shift moves the nearer outer bound and anchors the drag on the opposite one. From 1000
        // to 3000, a click at 500 gives 500 to 3000 anchored at 3000; a click at 2000 gives 1000
        // to 2000 anchored at 1000.
        if (ici < debut) {
            fin = fin < debut ? debut : fin;
            debut = ici;
            ancre = fin;
        } else {
            fin = ici;
            ancre = debut;
        }
    } else {
        debut = fin = ici;
    }
    const int32_t porteeAncre = k;
    (*partition)->selection.top = (*partition)->selection.bottom = k;
    SetSelectionAudio(partition, debut, fin);
    Point souris;
    GetMouse(&souris);
    while (BoutonEncoreEnfonce()) {
        Point p = souris;
        AttendMouvementSouris(&p);
        souris = p;
        AutoDefilementFenetre(doc, souris, true, true);
        PorteeHdl sous = nullptr;
        int32_t a = 0;
        // While the pointer is over no audio the last range stands, and the drag goes on.
        if (!PisteAudioAuPoint(doc, souris, &sous, &a))
            continue;
        AfficheStatutAudio(ancre, a);
        const int32_t j = (*sous)->index;
        (*partition)->selection.top = std::min(porteeAncre, j);
        (*partition)->selection.bottom = std::max(porteeAncre, j);
        // The range is rebuilt from the anchor on each move, so the pointer can cross it and the
        // bounds stay in order. The staves above are handled the same way from the staff first
        // clicked.
        SetSelectionAudio(partition, std::min(ancre, a), std::max(ancre, a));
        MetAJourFenetreDocument(doc, 1);
    }
    _SetPort(port);
    return 1;
}
