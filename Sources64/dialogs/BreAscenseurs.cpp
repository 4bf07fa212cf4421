// Scroll bars over dialog items and the tracking of dialog clicks in them.
#include "BreAscenseurs.h"

#include "Appearance.h"
#include "BreUserPanes.h"
#include "BreDivers.h"             // DessinSousSouris
#include "BreHorloge.h"            // TacheLectureIdle
#include "BreItems.h"
#include "BreSouris.h"             // AttendMouvementSouris
#include "CompatAccessors.h"
#include "ControlData.h"
#include "DialogPlacement.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Regions.h"
#include "SDESSIN.h" // DessineTexteCentre
#include "SSELECT.h" // SetValeurAscenseur
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Windows.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// Two message numbers answered besides the named ones: kMessageRegion is handled exactly like
// calcCRgns, and kMessageNouveauxMessages gets kReponseOk back.
const int16_t kMessageRegion = 9;
const int16_t kMessageNouveauxMessages = 27;
const int32_t kReponseOk = (int32_t)TELO_FOURCC(' ', 'o', 'k', ' ');
// Reserved values of a themed bar's reference, equal to the header's kTexteCurseurNumero and
// kTexteCurseurAucun. Change both places together: a value that GetTexteCurseur does not recognise
// is cast to a procedure and called.
const int64_t kReferenceNumero = -1;
const int64_t kReferenceSansTexte = -2;
// Shortest time one arrow or page step takes: 10 ticks of 1/60 s, so at most about six steps a
// second while the button is held.
const int32_t kTicksParPas = 10;

// Adornment bits the Control Manager keeps while an arrow is under the mouse.
const uint16_t kSurvolFlecheGauche = 0x200, kSurvolFlecheDroite = 0x400;

// What SuitControleAction is tracking for its action procedure.
DialogPtr sDialogueSuivi = nullptr;
// Item redrawn after a step; 0 or less redraws none. An action procedure receives just the control
// and the part, so the dialog and item have to reach it through these two variables.
int16_t sItemSuivi = 0;

// The comparison is strict, so a square bar counts as vertical and gets neither the wide thumb nor
// a text.
bool EstHorizontal(const Rect &r) { return r.right - r.left > r.bottom - r.top; }

// Unpacks the hit test's parameter: v in the low 16 bits, h in the next 16. For example 0x00640014
// gives h = 100 and v = 20. The casts to int16_t keep negative coordinates, 0xFFFF becoming -1.
Point PointParametre(intptr_t parametre)
{
    Point p;
    p.v = (int16_t)(parametre & 0xFFFF);
    p.h = (int16_t)(((uint32_t)parametre >> 16) & 0xFFFF);
    return p;
}

// The appearance layer's description of the bar: the whole control, its
// track and the press state of its arrows.
struct Piste {
    ThemeTrackDrawInfo info;    // bounds: the control's rectangle
    ThemeTrackDrawInfo surPiste; // the same over the track without arrows
    Rect piste;
    bool horizontal;
    uint8_t pressionFleches;
};

// Builds a fresh description from the control record on each call. Drawing, hit test and drag all
// start from it, so they agree on the geometry as long as the record does not change in between.
Piste DecritPiste(ControlHandle c)
{
    const ControlRecord *r = *c;
    Piste p;
    // Zeroing matters: fields not assigned below are handed to the theme calls as they are, and a
    // pressionFleches left at 0 means no arrow is pressed.
    memset(&p, 0, sizeof p);
    p.horizontal = EstHorizontal(r->contrlRect);
    ThemeTrackDrawInfo &i = p.info;
    i.kind = kThemeScrollBar;
    i.bounds = r->contrlRect;
    i.min = r->contrlMin;
    i.max = r->contrlMax;
    i.value = r->contrlValue;
    i.attributes = p.horizontal ? kThemeTrackHorizontal | kThemeTrackShowThumb : kThemeTrackShowThumb;
    // An empty range takes precedence over the inactive state, so a bar with equal minimum and
    // maximum is described as having nothing to scroll even when it is also disabled.
    if (r->contrlMin == r->contrlMax)
        i.enableState = kThemeTrackNothingToScroll;
    else
        i.enableState = r->contrlHilite >= kControlInactiveQuiet ? 3 : kThemeTrackActive;
    i.trackInfo.scrollbar.viewsize = GetControlViewSize(c);
    // The thumb is pressed while the control is highlighted with the indicator part, which Glisse
    // sets for the length of the drag.
    i.trackInfo.scrollbar.pressState = r->contrlHilite == kControlIndicatorPart ? kThemeThumbPressed : 0;
    GetThemeScrollBarTrackRect(&r->contrlRect, i.enableState, i.trackInfo.scrollbar.pressState, p.horizontal,
                               &p.piste);
    // Copied once `info` is complete, because the two differ in their bounds alone. A field added
    // to `info` after this point would be absent from what the track calls receive.
    p.surPiste = i;
    p.surPiste.bounds = p.piste;
    // A pressed arrow wins over one merely under the mouse, and the hover bits count only when
    // DessinSousSouris() says hover drawing is on.
    if (r->contrlHilite == kControlUpButtonPart)
        p.pressionFleches = kThemeLeftOutsideArrowPressed;
    else if (r->contrlHilite == kControlDownButtonPart)
        p.pressionFleches = kThemeRightOutsideArrowPressed;
    else if (DessinSousSouris() && (r->adornment & kSurvolFlecheGauche))
        p.pressionFleches = kThemeUnderMouse | kThemeLeftOutsideArrowPressed;
    else if (DessinSousSouris() && (r->adornment & kSurvolFlecheDroite))
        p.pressionFleches = kThemeUnderMouse | kThemeRightOutsideArrowPressed;
    return p;
}

// Decides the thumb's shape, not whether it has a text: a disabled bar or one with an empty range
// keeps the wide geometry although GetTexteCurseur refuses it a text.
bool PouceLarge(ControlHandle c, const Piste &p) { return p.horizontal && (*c)->contrlRfCon != kReferenceSansTexte; }

// Gives the thumb's rectangle in the coordinates of contrlRect. An ordinary thumb is measured from
// the theme's region; a wide one is placed here, since its width does not come from the theme's
// track.
Rect CalculeRectCurseur(ControlHandle c, const Piste &p)
{
    const ControlRecord *r = *c;
    if (!PouceLarge(c, p)) {
        // The whole track stands in for the thumb when no region can be allocated.
        Rect pouce = p.piste;
        RgnHandle region = NewRgn();
        if (region) {
            GetThemeTrackThumbRgn(&p.surPiste, region);
            GetRegionBounds(region, &pouce);
            DisposeRgn(region);
        }
        return pouce;
    }
    // T is the track's length and W the thumb's, so the left edge can travel T - W pixels. With an
    // empty range or a track no longer than the thumb, x stays 0 and the thumb sits at the track's
    // start.
    const int32_t T = p.piste.right - p.piste.left, W = LargeurCurseurAscenseur();
    int32_t x = 0;
    if (r->contrlMax != r->contrlMin && T > W) {
        // Worked in double so that a wide 32-bit range cannot overflow the product. With T = 248,
        // W = 48, range 0 to 10 and value 5, d = 5 * 200 / 10 = 100.
        const double d =
            floor(((double)r->contrlValue - r->contrlMin) * (T - W) / ((double)r->contrlMax - r->contrlMin));
        // A value below the minimum is held at 0. At the maximum of the same example d is 200,
        // which becomes 199, so the thumb stops one pixel short of the track's end.
        x = d < 0 ? 0 : d >= T - W ? T - W - 1 : (int32_t)d;
    }
    Rect pouce;
    pouce.left = (int16_t)(p.piste.left + x);
    pouce.right = (int16_t)(pouce.left + W);
    pouce.top = p.piste.top;
    pouce.bottom = (int16_t)(p.piste.bottom - 1);
    return pouce;
}

// Makes the control's window port current for the life of the object.
struct PortControle {
    // The port to put back. The destructor restores it on whichever path leaves the scope, so
    // callers can return early; a control without an owner leaves the current port in place.
    GrafPtr avant;
    explicit PortControle(ControlHandle c)
    {
        GetPort(&avant);
        WindowPtr w = (*c)->contrlOwner;
        if (w)
            _SetPort(CarboniseGetWindowPort(w));
    }
    ~PortControle() { _SetPort(avant); }
};

// Draws nothing for a control that is hidden, has no window, lies in a hidden window or has an
// empty rectangle. The caller must have made the control's port current, as
// RepondDefinitionControle does.
void Dessine(ControlHandle c, int16_t partie)
{
    const ControlRecord *r = *c;
    WindowPtr w = r->contrlOwner;
    if (!r->contrlVis || !w || !CarboniseIsWindowVisible(w) || EmptyRect(&r->contrlRect))
        return;
    const Piste p = DecritPiste(c);
    // The track and its thumb are redrawn for the whole control, the thumb or a change to
    // inactive. For any other part, such as an arrow being pressed, the arrows below are enough
    // and the track is left untouched.
    if (partie == 0 || partie == kControlIndicatorPart || partie == kControlInactive) {
        // The track comes first because it paints the theme's own thumb; the text button then goes
        // over it. In the other order the track would wipe the text out.
        DrawThemeTrack(&p.surPiste, nullptr, EraseRect, 0);
        DessineTexteCurseur(c);
    }
    Rect piste;
    DrawThemeScrollBarArrows(&r->contrlRect, p.info.enableState, p.pressionFleches, p.horizontal, &piste);
}

// Returns the part under the point, or 0 for none. Highlight values 254 and 255 mark an inactive
// control, which answers no click.
int16_t Teste(ControlHandle c, Point point)
{
    if ((*c)->contrlHilite > 253)
        return 0;
    const Piste p = DecritPiste(c);
    Rect piste;
    int16_t partie = 0;
    if (HitTestThemeScrollBarArrows(&(*c)->contrlRect, p.info.enableState, p.info.trackInfo.scrollbar.pressState,
                                    p.horizontal, point, &piste, &partie))
        return partie;
    // The thumb is tested from our own rectangle before the theme's track, which knows nothing of
    // the wide thumb and could take a point on it for a page area.
    const Rect pouce = CalculeRectCurseur(c, p);
    if (_PtInRect(point, &pouce))
        return kControlIndicatorPart;
    // Cleared so that nothing the arrow test may have written is mistaken for the track's answer.
    partie = 0;
    if (!HitTestThemeTrack(&p.surPiste, point, &partie))
        return 0;
    return partie;
}

// Follows the thumb while the button is held. The value is read from the
// thumb's start along the drag rectangle; the position the thumb was
// grabbed at counts as no move, so a click alone never changes the value.
int32_t Glisse(ControlHandle c)
{
    // Highlighted before DecritPiste so that the description used for the whole drag already has
    // the thumb pressed.
    HiliteControl(c, kControlIndicatorPart);
    const Piste p = DecritPiste(c);
    const Rect pouce = CalculeRectCurseur(c, p);
    // Starts as the track, so that there is a usable rectangle should the call below not fill it.
    Rect zone = p.piste;
    GetThemeTrackDragRect(&p.surPiste, &zone);
    const bool h = p.horizontal;
    const int32_t longueurZone = h ? zone.right - zone.left : zone.bottom - zone.top;
    const int32_t longueurPouce = h ? pouce.right - pouce.left : pouce.bottom - pouce.top;
    // Distance the thumb can travel. When it is not positive, a move sets the minimum, and the
    // division further down is never reached.
    const int32_t L = longueurZone - longueurPouce;
    Point souris;
    GetMouse(&souris);
    const Point depart = souris;
    // Distance from the thumb's leading edge to the mouse. Subtracting it later keeps the thumb
    // under the hand instead of making its edge jump to the mouse.
    const int32_t prise = h ? souris.h - pouce.left : souris.v - pouce.top;
    // kControlAutoTrackAction is a marker and not a procedure, so it must not be called; it is
    // treated as no action.
    const ControlActionProcPtr action = (*c)->contrlAction == kControlAutoTrackAction ? nullptr : (*c)->contrlAction;
    // Last value reported to the action, which is then called when the value changes and not for
    // each mouse move.
    int32_t signale = (*c)->contrlValue;
    for (;;) {
        if (souris.h != depart.h || souris.v != depart.v) {
            const int32_t minimum = (*c)->contrlMin, maximum = (*c)->contrlMax;
            int64_t valeur = minimum;
            if (L > 0) {
                const int32_t d = (h ? souris.h - zone.left : souris.v - zone.top) - prise;
                const float etendue = (float)((double)maximum - minimum + 1);
                // Equals floor(d * etendue / L + 0.5), with etendue counting both ends of the
                // range. For 0 to 9, etendue is 10; with L = 200, d = 100 gives floor(5.5) = 5,
                // and d = 200 gives 10, which the next line brings back to 9.
                valeur = (int64_t)minimum + (int64_t)floorf((2.0f * (float)d * etendue + (float)L) * (0.5f / (float)L));
            }
            // The mouse can go past either end of the track, so the result is limited to the range
            // before it is narrowed to 32 bits.
            valeur = valeur < minimum ? minimum : valeur > maximum ? maximum : valeur;
            SetControl32BitValue(c, (int32_t)valeur);
            if (action && (int32_t)valeur != signale) {
                signale = (int32_t)valeur;
                action(c, kControlIndicatorPart);
            }
        }
        // Tested after the value is set, so the last position delivered by the wait is still
        // applied when the button has come up meanwhile.
        if (!StillDown())
            break;
        AttendMouvementSouris(&souris);
    }
    HiliteControl(c, 0);
    // A nonzero answer to dragCntl tells the Control Manager that the definition did the dragging,
    // so it does not start its own.
    return 1;
}

} // namespace

int16_t LargeurCurseurAscenseur(void)
{
    // Rect order is top, left, bottom, right: a button 48 wide and 16 high. If the theme cannot
    // give its background bounds this rectangle is measured instead, and the result is never under
    // 48.
    const Rect bouton = {0, 0, 16, 48};
    ThemeButtonDrawInfo info = {kThemeStateActive, kThemeButtonOff, 0};
    Rect fond = bouton;
    if (GetThemeButtonBackgroundBounds(&bouton, kThemePushButton, &info, &fond) != noErr)
        fond = bouton;
    const int32_t largeur = fond.right - fond.left;
    return (int16_t)(largeur < 48 ? 48 : largeur);
}

void RectCurseurAscenseur(ControlHandle controle, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    if (controle && *controle)
        *rect = CalculeRectCurseur(controle, DecritPiste(controle));
}

// Fills `texte` and tells whether the bar shows it. On false the buffer holds an empty string
// unless the call got as far as the text itself, so callers go by the result.
Boolean GetTexteCurseur(ControlHandle controle, char texte[256])
{
    texte[0] = 0;
    if (!controle || !*controle)
        return false;
    const ControlRecord *r = *controle;
    if (!EstHorizontal(r->contrlRect) || r->contrlHilite >= kControlInactiveQuiet || r->contrlMin == r->contrlMax ||
        r->contrlRfCon == kReferenceSansTexte)
        return false;
    // A value of 4 shows "5". Reference 0 is treated like kReferenceNumero, so a bar made without
    // a reference is numbered too.
    if (r->contrlRfCon == kReferenceNumero || r->contrlRfCon == 0) {
        snprintf(texte, 256, "%d", (int)((int64_t)r->contrlValue + 1));
    } else {
        // The procedure gets a cleared buffer and the last byte is forced to NUL afterwards, so a
        // text it leaves unterminated still ends within the 256 bytes.
        memset(texte, 0, 256);
        ((ProcTexteCurseur)(intptr_t)r->contrlRfCon)(controle, texte);
        texte[255] = 0;
    }
    return true;
}

void DessineTexteCurseur(ControlHandle controle)
{
    char texte[256];
    if (!GetTexteCurseur(controle, texte))
        return;
    Rect pouce;
    RectCurseurAscenseur(controle, &pouce);
    RgnHandle avant = NewRgn(), nouvelle = NewRgn();
    // One region may exist without the other, so each is released on its own before giving up.
    if (!avant || !nouvelle) {
        if (avant)
            DisposeRgn(avant);
        if (nouvelle)
            DisposeRgn(nouvelle);
        return;
    }
    GetClip(avant);
    // The clip is the thumb plus one pixel at left, right and bottom, cut with the current clip so
    // that an update limited to part of the window stays limited.
    Rect limite = pouce;
    limite.left = (int16_t)(limite.left - 1);
    limite.right = (int16_t)(limite.right + 1);
    limite.bottom = (int16_t)(limite.bottom + 1);
    RectRgn(nouvelle, &limite);
    SectRgn(nouvelle, avant, nouvelle);
    SetClip(nouvelle);
    DessineBoutonTexte((*controle)->contrlOwner, &pouce, "", (*controle)->contrlHilite == kControlIndicatorPart,
                       false, 0);
    GrafPtr port = qd.thePort;
    // Font, style and size belong to the port, which other drawing in the window shares, so they
    // are saved here and put back once the text is drawn.
    const uint16_t police = GetPortTextFont(port);
    const uint8_t style = GetPortTextFace(port);
    const float taille = GetPortTextSize(port);
    TextFont(3);
    TextFace(0);
    TextSize(10);
    Rect zone = pouce;
    zone.top = (int16_t)(zone.top + 2);
    DessineTexteCentre(texte, &zone);
    TextFont((int16_t)police);
    TextFace(style);
    TextSize(taille);
    SetClip(avant);
    DisposeRgn(avant);
    DisposeRgn(nouvelle);
}

OSStatus InitControleAscenseur(ControlHandle controle, const Rect *rect, int32_t valeur, Boolean visible,
                               int32_t maximum, int32_t minimum, int64_t reference)
{
    const uint8_t vis = visible ? 1 : 0;
    // Applied in this order, stopping at the first error, in which case the earlier entries stay
    // set. Sizes must match the data: 8 bytes for the rectangle and the 64-bit reference, 1 for
    // visibility, 4 for the rest.
    const struct {
        ResType tag;
        Size taille;
        const void *donnee;
    } donnees[] = {
        {TELO_FOURCC('b', 'o', 'u', 'n'), 8, rect},          {TELO_FOURCC('v', 'a', 'l', 'u'), 4, &valeur},
        {TELO_FOURCC('v', 'i', 's', 'i'), 1, &vis},          {TELO_FOURCC('m', 'a', 'x', ' '), 4, &maximum},
        {TELO_FOURCC('m', 'i', 'n', ' '), 4, &minimum},      {TELO_FOURCC('r', 'e', 'f', 'c'), 8, &reference},
    };
    // Checking after the table is harmless, as the table stores the address of the rectangle
    // without reading it.
    if (!controle || !rect)
        return paramErr;
    for (const auto &d : donnees) {
        const OSErr err = SetControlData(controle, 0, d.tag, d.taille, d.donnee);
        if (err != noErr)
            return err;
    }
    return noErr;
}

namespace {

// Answers initCntl by passing the record's own fields back through SetControlData, so a bar built
// by NewControl goes through the same set-up as one given explicit data.
void InitialiseAscenseur(ControlHandle controle)
{
    const ControlRecord *r = *controle;
    InitControleAscenseur(controle, &r->contrlRect, r->contrlValue, r->contrlVis != 0, r->contrlMax, r->contrlMin,
                          r->contrlRfCon);
}

// No held-button step, so autoTrack does nothing for this bar; repeated steps come from the action
// procedure given to TrackControl.
const DefinitionControle kDefinitionAscenseur = {Dessine, Teste, InitialiseAscenseur, Glisse, nullptr};

} // namespace

int32_t RepondDefinitionControle(const DefinitionControle *d, ControlHandle controle, int16_t message,
                                 intptr_t parametre)
{
    if (!d || !controle || !*controle)
        return 0;
    // Declared before the switch so that all the handlers draw and read the mouse in the control's
    // window; the former port returns when the function exits.
    PortControle port(controle);
    switch (message) {
    case drawCntl:
        d->dessine(controle, (int16_t)parametre);
        return 0;
    case testCntl:
        return d->teste(controle, PointParametre(parametre));
    case calcCRgns:
    case kMessageRegion:
        // The region belongs to the caller and is only reshaped here; a null one is ignored.
        if (parametre)
            RectRgn((RgnHandle)parametre, &(*controle)->contrlRect);
        return 0;
    case initCntl:
        d->initialise(controle);
        return 0;
    case dragCntl:
        return d->glisse(controle);
    case autoTrack:
        if (d->pas)
            d->pas(controle, (int16_t)parametre);
        return 0;
    case kMessageNouveauxMessages:
        return kReponseOk;
    default:
        return 0;
    }
}

// The variation is ignored, so the proc ids 8000 to 8015 behave alike.
int32_t DefAscenseurValeur(int16_t, ControlHandle controle, int16_t message, intptr_t parametre)
{
    return RepondDefinitionControle(&kDefinitionAscenseur, controle, message, parametre);
}

// A control of definition `proc` over the item's rectangle (mirrored in a
// right-to-left window), with its 32-bit range and value, made the item's
// control; null without a window or memory.
static ControlHandle ControleSurItem(DialogPtr dialogue, int16_t item, int16_t proc, int64_t reference,
                                     int32_t valeur, int32_t minimum, int32_t maximum)
{
    WindowPtr fenetre = dialogue ? GetDialogWindow(dialogue) : nullptr;
    if (!fenetre)
        return nullptr;
    Rect r;
    GetRectItem(dialogue, item, &r);
    TeloMirrorRectInWindow(&r, fenetre);
    // Created with a 0 to 0 range and given its numbers below, because NewControl takes 16-bit
    // values. The range goes in before the value, which would otherwise be limited to the old one.
    ControlHandle c = NewControl(fenetre, &r, "", true, 0, 0, 0, proc, reference);
    if (!c)
        return nullptr;
    SetControl32BitMaximum(c, maximum);
    SetControl32BitMinimum(c, minimum);
    SetControl32BitValue(c, valeur);
    CarboniseSetNewControl(dialogue, item, c);
    return c;
}

ControlHandle CreeControleStandard(DialogPtr dialogue, int16_t item, int32_t valeur, int32_t minimum,
                                   int32_t maximum)
{
    ControlHandle c =
        ControleSurItem(dialogue, item, kControlScrollBarProc, kRefAscenseurStandard, valeur, minimum, maximum);
    if (c)
        ShowControl(c);
    return c;
}

ControlHandle CreeControlePerso(DialogPtr dialogue, int16_t item, int32_t valeur, int32_t minimum, int32_t maximum,
                                ProcTexteCurseur texte, ControlActionProcPtr action)
{
    // A null procedure becomes the numbered thumb; the header's two special constants pass through
    // unchanged as -1 and -2.
    const int64_t reference = texte ? (int64_t)(intptr_t)texte : kReferenceNumero;
    ControlHandle c = ControleSurItem(dialogue, item, kProcAscenseurValeur, reference, valeur, minimum, maximum);
    if (!c)
        return nullptr;
    if (action)
        SetControlAction(c, action);
    TeloControlSupportUnderMouse(c, true);
    ShowControl(c);
    return c;
}

Boolean EstAscenseur(ControlHandle controle)
{
    // Recognised by its reference alone, so replacing the reference of a standard bar would make
    // this answer false.
    return controle && *controle && GetCRefCon(controle) == kRefAscenseurStandard;
}

void SuitControleAction(DialogPtr dialogue, int16_t item, Point point)
{
    // Set before any tracking, since ActionAscenseurItem reads both while TrackControl is running.
    // They keep their values afterwards.
    sDialogueSuivi = dialogue;
    sItemSuivi = item;
    int16_t partie = 0;
    ControlHandle c = CarboniseFindControlDialog(dialogue, point, &partie);
    if (!c || !partie)
        return;
    // A thumb drag gets no action from here and the item is redrawn once, on release. Arrows and
    // page areas go through ActionAscenseurItem, which redraws it at each step.
    if (partie == kControlIndicatorPart) {
        TrackControl(c, point, nullptr);
        if (sItemSuivi > 0)
            RedessineItem(dialogue, sItemSuivi);
    } else {
        TrackControl(c, point, ActionAscenseurItem);
    }
}

void ActionAscenseurItem(ControlHandle controle, int16_t partie)
{
    // Taken before the step so that redrawing counts towards the 10 ticks: if it takes 4, about 6
    // are waited. The unsigned subtraction below stays right when the tick counter wraps.
    const uint32_t debut = TickCount();
    int32_t pas = 0;
    // Arrows and page areas both move by one; there is no larger page step.
    if (partie == kControlUpButtonPart || partie == kControlPageUpPart)
        pas = -1;
    else if (partie == kControlDownButtonPart || partie == kControlPageDownPart)
        pas = 1;
    if (pas && controle) {
        SetValeurAscenseur(controle, pas);
        DialogPtr dialogue = sDialogueSuivi ? sDialogueSuivi : GetControlOwner(controle);
        if (sItemSuivi > 0 && dialogue)
            RedessineItem(dialogue, sItemSuivi);
        while (TickCount() - debut < (uint32_t)kTicksParPas)
            Delay(1, nullptr);
    }
    // Runs on each call, also for part 0 when the mouse has left the part, so playback keeps being
    // served while the button is held.
    TacheLectureIdle();
}
