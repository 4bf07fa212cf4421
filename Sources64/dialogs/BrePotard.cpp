// Sliders of the dialog kit. The 'POTA' resource may come from a resource
// file the user installed, so every counted string of it is checked against
// the handle; a resource cut short reads as missing. Main thread only.
#include "BrePotard.h"

#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "BreValeurControle.h"
#include "SDESSIN.h"

#include "Appearance.h"
#include "SkinTracks.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "DialogPlacement.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Resources.h"
#include "TextState.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Glisse answers this on both of its ways out, after a typed value as after a drag.
const int32_t kReponseGlisse = 7;
// The reference constant of a slider without its own text procedure. Installe puts the procedure's
// address there instead when one is given, and EstPotard compares with this value alone.
const int64_t kReferencePotard = TELO_FOURCC('P', 'O', 'T', 'A');
const int16_t kIdPotardFloat = 1000;
const int16_t kPartieAucune = 0;
// Track kind and press state of the appearance layer.
const int16_t kPisteCurseurPetit = kThemeSmallSlider;
const uint16_t kAttributsHorizontal = kThemeTrackHorizontal | kThemeTrackShowThumb; // 5
// A vertical track runs in reverse: its value grows from bottom to top. ValeurSouris measures from
// the bottom edge for that reason, and Teste swaps the two page parts.
const uint16_t kAttributsVertical = kThemeTrackRightToLeft | kThemeTrackShowThumb;  // 6
const uint8_t kEtatInactif = 3;
const uint8_t kPressionSurvol = kThemeUnderMouse | kThemeThumbPressed; // 136
// Text style of the texts: font 3, size 9, replaced when drawn by theme
// font 5 at 10/11 of its size.
const int16_t kPoliceTextes = 3;
const int16_t kTailleTextes = 9;
const uint16_t kGrisInactif = 0x8000;
const int16_t kLangueJaponaise = 5;
const int16_t kFaceGras = 1;
const int16_t kEffetTexteControle = 127;
// The nearest numeric label must lie closer than this.
const int32_t kEcartMaxLabel = 9999;
// A UTF-8 copy of a 255-byte Mac Roman text.
const size_t kTailleUTF = kTailleChaineApp;

// What a 'POTA' resource holds before its labels.
struct EntetePotard {
    // The length byte comes first, so 256 bytes hold even the longest title, 1 + 255.
    uint8_t titre[256]; // counted
    int16_t minimum;
    int16_t maximum;
    uint8_t drapeaux;
    uint16_t nbLabels;
    // Labels are counted strings laid end to end with no index, so label n is reached only by
    // stepping over those before it.
    int32_t debutLabels; // offset of the first label
};

// Big-endian and signed: bytes 0x01 0x2C give 300, bytes 0xFF 0xFE give -2.
int16_t LitI16(const uint8_t *p) { return (int16_t)(p[0] << 8 | p[1]); }

// The resource checked whole against its handle, or null (released) when
// it is missing or shorter than its counts say.
Handle ChargePotard(int16_t id, EntetePotard *e)
{
    Handle h = GetResource(kTypePotard, id);
    if (!h)
        return nullptr;
    const Size taille = GetHandleSize(h);
    const uint8_t *p = (const uint8_t *)*h;
    bool bon = p && taille >= 1;
    int32_t i = 0;
    if (bon) {
        const uint8_t L = p[0];
        // Past the length byte and the L bytes of the title come 7 fixed bytes: minimum 2, maximum
        // 2, flags 1, label count 2. A 5-letter title thus needs 13 bytes, and the first label
        // starts at offset 13.
        bon = taille >= (Size)L + 8;
        if (bon) {
            memcpy(e->titre, p, (size_t)L + 1);
            i = L + 1;
            e->minimum = LitI16(p + i);
            e->maximum = LitI16(p + i + 2);
            e->drapeaux = p[i + 4];
            e->nbLabels = (uint16_t)(p[i + 5] << 8 | p[i + 6]);
            i += 7;
            e->debutLabels = i;
            for (uint16_t n = 0; bon && n < e->nbLabels; n++) {
                // The length byte is read only once i is known to lie inside the handle. With 20
                // bytes and i at 18, a label of length 1 ends exactly at 20 and passes; a length
                // of 2 would need 21 and fails.
                bon = i < taille && i + 1 + p[i] <= taille;
                if (bon)
                    i += 1 + p[i];
            }
        }
    }
    if (!bon) {
        ReleaseResource(h);
        return nullptr;
    }
    // The caller owns the handle from here and must release it; on failure it has already been
    // released.
    return h;
}

// Label n (checked by ChargePotard) as a C string of 256 bytes.
void LabelPotard(Handle h, const EntetePotard *e, uint16_t n, char *texte)
{
    // Nothing is checked here: h and e must come from a successful ChargePotard, and n must be
    // below nbLabels.
    const uint8_t *p = (const uint8_t *)*h;
    int32_t i = e->debutLabels;
    for (uint16_t k = 0; k < n; k++)
        i += 1 + p[i];
    // A label has at most 255 bytes, so with its NUL it just fills the caller's 256.
    memcpy(texte, p + i + 1, p[i]);
    texte[p[i]] = 0;
}

// The resource id travels in the control's identifier, because the reference constant may hold a
// text procedure. *id is written only when the answer is true.
bool RessourcePotard(ControlHandle c, int16_t *id)
{
    ControlID ident = {0, 0};
    if (!c || GetControlID(c, &ident) != noErr || ident.signature != (OSType)kSignatureRessourcePotard)
        return false;
    *id = (int16_t)ident.id;
    return true;
}

// Null covers both a control without the slider signature and a resource that can't be used. Any
// other handle is the caller's to release.
Handle ChargePotardControle(ControlHandle c, EntetePotard *e)
{
    int16_t id = 0;
    return RessourcePotard(c, &id) ? ChargePotard(id, e) : nullptr;
}

// The owner's port made current for the life of the object.
struct PortPotard {
    // Declare this before a ClipPotard: the clip belongs to the current port, and destruction in
    // reverse order then restores the clip while that port is still current.
    GrafPtr avant = nullptr;
    explicit PortPotard(ControlHandle c)
    {
        GetPort(&avant);
        if (c && *c && (*c)->contrlOwner)
            _SetPort(CarboniseGetWindowPort((*c)->contrlOwner));
    }
    ~PortPotard() { _SetPort(avant); }
};

// The port's clip narrowed to the control's bounds for the life of the
// object: a slider paints only inside its own item, whatever room its item
// leaves for the texts beside the track.
struct ClipPotard {
    // Null means that the clip was left alone, and the destructor then does nothing.
    RgnHandle avant = nullptr;
    explicit ClipPotard(ControlHandle c)
    {
        if (!c || !*c || !qd.thePort)
            return;
        avant = NewRgn();
        RgnHandle bornes = NewRgn();
        if (!avant || !bornes) {
            if (avant)
                DisposeRgn(avant);
            if (bornes)
                DisposeRgn(bornes);
            avant = nullptr;
            return;
        }
        GetClip(avant);
        RectRgn(bornes, &(*c)->contrlRect);
        // Intersecting with the clip in force means that a nested object never widens it.
        // DessinePotard holds one while DessineTextesPotard makes another; the inner one puts back
        // the outer one's clip.
        SectRgn(avant, bornes, bornes);
        SetClip(bornes);
        DisposeRgn(bornes);
    }
    ~ClipPotard()
    {
        if (!avant)
            return;
        SetClip(avant);
        DisposeRgn(avant);
    }
};


// The font and size every text of the slider is drawn with.
void PoliceTheme(int16_t *police, int16_t *taille) { PoliceControleTheme(police, taille, kTailleTextes); }

// Dark mode is tested before the active state, so texts are white there for an inactive slider
// too. Titles are bold except in the Japanese interface.
void StyleTextes(ControlHandle c, Boolean titre, StyleTexte *s)
{
    memset(s, 0, sizeof *s);
    PoliceTheme(&s->police, &s->taille);
    s->face = titre && GetLangueInterface() != kLangueJaponaise ? kFaceGras : 0;
    const bool actif = (*c)->contrlHilite < kControlInactiveQuiet;
    if (TeloIsDarkMode())
        s->couleur = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    else if (actif)
        s->couleur = RGBColor{0, 0, 0};
    else
        s->couleur = RGBColor{kGrisInactif, kGrisInactif, kGrisInactif};
}

// Ascent + descent of the texts' font, the port's text state kept.
int16_t HauteurTexte(void)
{
    // Restores the port's font, size and face on return, since the calls below change the port
    // itself.
    TexteControleSauve garde;
    int16_t police, taille;
    PoliceTheme(&police, &taille);
    TextFont(police);
    TextSize(taille);
    TextFace(0);
    TeloFontInfo fi = {0, 0, 0, 0};
    GetFontInfo(&fi);
    return (int16_t)lroundf(fi.ascent + fi.descent);
}

int16_t LargeurTexte(const char *macRoman)
{
    char utf[kTailleUTF];
    snprintf(utf, sizeof utf, "%s", macRoman);
    // Measured after the same conversion that DessineTexte makes, so that width and drawing are
    // based on the same bytes.
    ConvertitChaineEnUTF(utf, sizeof utf);
    TexteControleSauve garde;
    int16_t police, taille;
    PoliceTheme(&police, &taille);
    TextFont(police);
    TextSize(taille);
    TextFace(0);
    // Rounded up, so that the rectangle is never narrower than the text.
    return (int16_t)ceilf(TeloUTFStringWidth(utf));
}

// Fills the theme's track record from the control. The bounds are those of the whole control; code
// that draws, hits or drags the track replaces them with RectPiste first.
ThemeTrackDrawInfo DescriptionPiste(ControlHandle c)
{
    const ControlRecord *r = *c;
    ThemeTrackDrawInfo i;
    memset(&i, 0, sizeof i);
    i.kind = kPisteCurseurPetit;
    i.bounds = r->contrlRect;
    i.min = r->contrlMin;
    i.max = r->contrlMax;
    i.value = r->contrlValue;
    // The comparison is strict, so a square control counts as vertical.
    const bool horizontal = r->contrlRect.right - r->contrlRect.left > r->contrlRect.bottom - r->contrlRect.top;
    i.attributes = horizontal ? kAttributsHorizontal : kAttributsVertical;
    i.enableState = r->contrlHilite >= kControlInactiveQuiet ? kEtatInactif : (uint8_t)kThemeTrackActive;
    i.trackInfo.slider.thumbDir = 0;
    i.trackInfo.slider.pressState = 0;
    return i;
}

Rect RectPiste(ControlHandle c)
{
    ThemeTrackDrawInfo i = DescriptionPiste(c);
    // Starts as the control's rectangle, which remains the answer if the theme call writes
    // nothing.
    Rect piste = i.bounds;
    GetThemeTrackBounds(&i, &piste);
    return piste;
}

// Top and bottom of the text line beside the track: above it when there
// is more room above, else just below it.
void LigneTexte(ControlHandle c, const Rect &piste, int16_t hauteur, int16_t *haut, int16_t *bas)
{
    const Rect &b = (*c)->contrlRect;
    // With a control from 0 to 40, a text height of 12 and a track from 20 to 32, there is more
    // room above (20 against 8) and the line is 8 to 20. With a track from 5 to 17 the line goes
    // below, 19 to 33. Equal room also goes below.
    if (piste.top - b.top > b.bottom - piste.bottom) {
        *bas = piste.top;
        *haut = (int16_t)(piste.top - hauteur);
    } else {
        *haut = (int16_t)(piste.bottom - 2 + 4);
        *bas = (int16_t)(piste.bottom + hauteur + 4);
    }
}

// Counted string to C string; the destination must hold 256 bytes for the longest text and its
// NUL.
void CopieCompte(const uint8_t *compte, char *texte)
{
    memcpy(texte, compte + 1, compte[0]);
    texte[compte[0]] = 0;
}

// The slider passes justification 0 for the value and the minimum text, 1 for the title and -1 for
// the maximum text.
void DessineTexte(const char *macRoman, const Rect *r, const StyleTexte *style, int16_t justification)
{
    char utf[kTailleUTF];
    snprintf(utf, sizeof utf, "%s", macRoman);
    ConvertitChaineEnUTF(utf, sizeof utf);
    DessineTexteStyle72(utf, (int32_t)strlen(utf), r, 0, style, justification, 0, 1);
}

ControlHandle ControleItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &c) != noErr)
        return nullptr;
    return c;
}

// Unlike ControleItem, this insists on a slider: anything else goes to Collapse with the caller's
// name. The null returned after it lets the callers fall back to 0 or do nothing.
ControlHandle PotardItem(DialogPtr dialogue, int16_t item, const char *operation)
{
    ControlHandle c = ControleItem(dialogue, item);
    if (!EstPotard(c)) {
        Collapse("%s", operation);
        return nullptr;
    }
    return c;
}

ControlHandle Installe(DialogPtr dialogue, int16_t item, int32_t valeur, int16_t id, ProcTextePotard texte,
                       bool visible)
{
    WindowPtr fenetre = dialogue ? GetDialogWindow(dialogue) : nullptr;
    if (!fenetre)
        return nullptr;
    // The description is loaded before anything is created, so a missing resource leaves the
    // dialog as it was.
    EntetePotard e;
    Handle h = ChargePotard(id, &e);
    if (!h)
        return nullptr;
    Rect r;
    GetRectItem(dialogue, item, &r);
    TeloMirrorRectInWindow(&r, fenetre);
    const int64_t reference = texte ? (int64_t)(intptr_t)texte : kReferencePotard;
    // Clamped while still 32 bits wide, before the cast to 16 bits: 40000 on a slider from 0 to
    // 100 becomes 100 rather than a wrapped negative number.
    const int32_t v = valeur < e.minimum ? e.minimum : valeur > e.maximum ? e.maximum : valeur;
    // Made hidden and shown once it knows its description, so that its first
    // drawing has its texts.
    ControlHandle c = NewControl(fenetre, &r, "", false, (int16_t)v, e.minimum, e.maximum, kProcPotard, reference);
    if (!c) {
        ReleaseResource(h);
        return nullptr;
    }
    SetControlAction(c, kControlAutoTrackAction);
    CarboniseSetNewControl(dialogue, item, c);
    TeloControlSupportUnderMouse(c, true);
    // The id goes through uint16_t so that a negative one isn't sign-extended: -2 is stored as
    // 65534, and RessourcePotard's cast to int16_t gives -2 again.
    const ControlID ident = {(OSType)kSignatureRessourcePotard, (uint32_t)(uint16_t)id};
    SetControlID(c, &ident);
    // Only the range was needed here; the texts are read from the resource again through the
    // identifier at each drawing.
    ReleaseResource(h);
    if (visible)
        ShowControl(c);
    return c;
}

// Where the thumb follows the mouse to, or false when the track leaves it
// no room to move.
bool ValeurSouris(ControlHandle c, Point souris, int32_t *valeur)
{
    ThemeTrackDrawInfo i = DescriptionPiste(c);
    // Thumb and drag rectangles must be worked out from the track itself, not from the whole item
    // with its texts.
    i.bounds = RectPiste(c);
    // Both start as the track's bounds, so the thumb has a defined size even when no region could
    // be made.
    Rect zone = i.bounds, pouce = i.bounds;
    GetThemeTrackDragRect(&i, &zone);
    RgnHandle rgn = NewRgn();
    if (rgn) {
        GetThemeTrackThumbRgn(&i, rgn);
        GetRegionBounds(rgn, &pouce);
        DisposeRgn(rgn);
    }
    // 64 bits keep the range and the products below from overflowing. The + 1 gives each value,
    // the last included, its own share of the travel.
    const int64_t minimum = (*c)->contrlMin, maximum = (*c)->contrlMax, etendue = maximum - minimum + 1;
    int64_t v;
    if (i.attributes & kThemeTrackHorizontal) {
        const int64_t l = pouce.right - pouce.left, d = (int64_t)(zone.right - zone.left) - l;
        if (d <= 0)
            return false;
        // The thumb's centre follows the mouse. For 0 to 100, a zone from 10 to 120 and a thumb 10
        // wide, d is 100: the mouse at 65 gives 101 * 50 / 100 = 50, and at 115 it gives 101,
        // which the clamp below brings back to 100.
        v = minimum + etendue * (souris.h - zone.left - l / 2) / d;
    } else {
        const int64_t l = pouce.bottom - pouce.top, d = (int64_t)(zone.bottom - zone.top) - l;
        if (d <= 0)
            return false;
        // Measured upward from the bottom edge, so that moving up raises the value.
        v = minimum + etendue * (zone.bottom - souris.v - l / 2) / d;
    }
    *valeur = (int32_t)(v < minimum ? minimum : v > maximum ? maximum : v);
    return true;
}

// The flags of the slider's resource, 0 when it has none.
uint8_t DrapeauxPotard(ControlHandle controle)
{
    EntetePotard e;
    Handle h = ChargePotardControle(controle, &e);
    if (!h)
        return 0;
    // The flags were copied into e, so the handle can go before they are returned.
    ReleaseResource(h);
    return e.drapeaux;
}

void Action(ControlHandle c, int16_t partie)
{
    ControlActionProcPtr action = (*c)->contrlAction;
    // The auto-track constant is a marker that Installe sets, not a procedure for this code to
    // call; only an action set by the caller is run.
    if (action && action != kControlAutoTrackAction)
        action(c, partie);
}

int32_t Glisse(ControlHandle c)
{
    Point souris;
    GetMouse(&souris);
    Rect texte;
    // The answer is ignored on purpose of the test that follows: the rectangle is filled in for a
    // slider whatever its flags.
    RectValeurPotard(c, &texte);
    if (_PtInRect(souris, &texte)) {
        // A press on the value text edits it by keyboard instead of dragging. The last argument
        // tells the editor whether the value is in thousandths.
        EditeValeurControle(c, RectValeurPotard, DessinePotard, nullptr,
                            (DrapeauxPotard(c) & kPotardMilliemes) != 0);
        Action(c, kPartieAucune);
        return kReponseGlisse;
    }
    while (StillDown()) {
        AttendMouvementSouris(&souris);
        int32_t v;
        if (!ValeurSouris(c, souris, &v))
            continue;
        // The value is set before the action runs, so that the action reads the new one.
        SetControl32BitValue(c, v);
        Action(c, kPartieAucune);
    }
    return kReponseGlisse;
}

void Pas(ControlHandle c, int16_t partie)
{
    const ControlRecord *r = *c;
    const int32_t largeur = r->contrlRect.right - r->contrlRect.left;
    // One step is the share of the range that 16 pixels of the control's width stand for: 0 to
    // 1000 over 160 pixels gives 100. A short range such as 0 to 10 over 160 gives 1, the least
    // step.
    int64_t pas = largeur > 0 ? ((int64_t)r->contrlMax - r->contrlMin) * 16 / largeur : 1;
    if (pas < 1)
        pas = 1;
    int64_t v = r->contrlValue;
    if (partie == kControlPageDownPart)
        v += pas;
    else if (partie == kControlPageUpPart)
        v -= pas;
    else
        return;
    // This clamp only keeps the cast within 32 bits; the control's own minimum and maximum are not
    // applied here.
    SetControl32BitValue(c, (int32_t)(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v));
}

int16_t Teste(ControlHandle c, Point p)
{
    if (!_PtInRect(p, &(*c)->contrlRect))
        return 0;
    Rect texte;
    RectValeurPotard(c, &texte);
    // The value text answers the same part as the thumb; Glisse tells the two apart by testing
    // this rectangle again.
    if (_PtInRect(p, &texte))
        return kControlIndicatorPart;
    // Hit where the track is drawn; the theme answers the thumb anywhere on
    // a slider's track, and a click beside the thumb steps the value.
    ThemeTrackDrawInfo i = DescriptionPiste(c);
    i.bounds = RectPiste(c);
    int16_t partie = 0;
    if (!HitTestThemeTrack(&i, p, &partie))
        return 0;
    Rect pouce, avant, apres;
    GetTrackRects(&i, nullptr, &pouce, &avant, &apres, nullptr, nullptr);
    // The theme's answer stands unless it says thumb for a point outside the thumb's real
    // rectangle; only then do the areas before and after it decide.
    if (partie != kControlIndicatorPart || _PtInRect(p, &pouce))
        return partie;
    // Pas adds for the page-down part and subtracts for page-up. On a reversed track the area
    // before the thumb holds the higher values, so the parts change places.
    const bool inverse = (i.attributes & kThemeTrackRightToLeft) != 0;
    if (_PtInRect(p, &avant))
        return inverse ? kControlPageDownPart : kControlPageUpPart;
    if (_PtInRect(p, &apres))
        return inverse ? kControlPageUpPart : kControlPageDownPart;
    return partie;
}

} // namespace

// Creation -----------------------------------------------------------------

ControlHandle InstallePotard(DialogPtr dialogue, int16_t item, int32_t valeur, int16_t idRessource)
{
    return Installe(dialogue, item, valeur, idRessource, nullptr, true);
}

ControlHandle InstallePotardFormat(DialogPtr dialogue, int16_t item, int32_t valeur, int16_t idRessource,
                                   ProcTextePotard texte)
{
    // Left hidden, so the caller can finish its own settings and must show the control itself.
    return Installe(dialogue, item, valeur, idRessource, texte, false);
}

ControlHandle InstallePotardItem(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    return InstallePotard(dialogue, item, valeur, GetNombreItem(dialogue, item));
}

ControlHandle InstallePotardItemAction(DialogPtr dialogue, int16_t item, int32_t valeur, ControlActionProcPtr action,
                                       ProcTextePotard texte)
{
    // The id is read from the item's text while the arguments are evaluated, before Installe
    // attaches the control to the item.
    ControlHandle c = InstallePotardFormat(dialogue, item, valeur, GetNombreItem(dialogue, item), texte);
    if (c)
        SetControlAction(c, action);
    return c;
}

ControlHandle InstallePotardFloat(DialogPtr dialogue, int16_t item, float valeur, float minimum, float maximum)
{
    // The initial 0 is provisional, clamped to the range of the resource; the three calls below
    // give the real range and then the value.
    ControlHandle c = InstallePotard(dialogue, item, 0, kIdPotardFloat);
    if (!c)
        return nullptr;
    SetControl32BitMaximum(c, (int32_t)(maximum * 1000));
    SetControl32BitMinimum(c, (int32_t)(minimum * 1000));
    // Set last, once the new range is in place. A value of 2.5 is held as 2500, and anything finer
    // than a thousandth is cut off.
    SetControl32BitValue(c, (int32_t)(valeur * 1000));
    return c;
}

// Values ---------------------------------------------------------------------

int16_t GetShortPotard(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = PotardItem(dialogue, item, "GetShortPotard");
    if (!c)
        return 0;
    char texte[256];
    int n = 0;
    // With numeric labels the answer is the number shown, not the raw position: with labels 1, 2,
    // 4 and 8, a raw value of 5 shows and returns 4. Without that flag, or without a readable
    // number, the raw value is returned.
    if (TexteValeurPotard(c, kPotardLabelsNombres, texte) && sscanf(texte, "%d", &n) == 1)
        return (int16_t)n;
    return (int16_t)GetControl32BitValue(c);
}

float GetFloatPotard(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = PotardItem(dialogue, item, "GetFloatPotard");
    return c ? (float)(GetControl32BitValue(c) * 0.001) : 0.0f;
}

void SetFloatPotard(DialogPtr dialogue, int16_t item, float valeur)
{
    ControlHandle c = PotardItem(dialogue, item, "SetFloatPotard");
    if (c)
        SetControl32BitValue(c, (int32_t)(valeur * 1000));
}

void SetValeurControle(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    if (ControlHandle c = ControleItem(dialogue, item))
        SetControl32BitValue(c, valeur);
}

int16_t GetMinimumControle(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = ControleItem(dialogue, item);
    // A missing control also gives 0, which can't be told from a real minimum of 0. Larger values
    // are narrowed to 16 bits.
    return c ? (int16_t)GetControl32BitMinimum(c) : (int16_t)0;
}

void SetMinimumControle(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    if (ControlHandle c = ControleItem(dialogue, item))
        SetControl32BitMinimum(c, valeur);
}

int16_t GetMaximumControle(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = ControleItem(dialogue, item);
    return c ? (int16_t)GetControl32BitMaximum(c) : (int16_t)0;
}

void SetMaximumControle(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    if (ControlHandle c = ControleItem(dialogue, item))
        SetControl32BitMaximum(c, valeur);
}

Boolean EstPotard(ControlHandle controle)
{
    return controle && *controle && GetCRefCon(controle) == kReferencePotard;
}

Boolean AideSurvolPotard(ControlHandle) { return false; }

void DeplaceControle(ControlHandle controle, int16_t h, int16_t v)
{
    if (controle)
        MoveControl(controle, h, v);
}

// Texts ----------------------------------------------------------------------

Boolean TexteValeurPotard(ControlHandle controle, uint8_t masque, char *texte)
{
    // Emptied before the first way out, so an answer of false leaves an empty string.
    texte[0] = 0;
    EntetePotard e;
    Handle h = ChargePotardControle(controle, &e);
    if (!h)
        return false;
    // One shared bit is enough: drawing passes the shown-value flag, GetShortPotard the
    // numeric-label flag.
    if (!(e.drapeaux & masque)) {
        ReleaseResource(h);
        return false;
    }
    const int32_t valeur = (*controle)->contrlValue;
    const int64_t reference = (*controle)->contrlRfCon;
    const uint16_t n = e.nbLabels;
    // One or two labels don't name values, so the value is written as a number or by the text
    // procedure. Thousandths are tested first and therefore win over a procedure.
    if (n < 3) {
        if (e.drapeaux & kPotardMilliemes)
            snprintf(texte, 256, "%.2f", valeur * 0.001);
        else if (reference == 0 || reference == kReferencePotard)
            snprintf(texte, 256, "%d", (int)valeur);
        else
            ((ProcTextePotard)(intptr_t)reference)(controle, texte);
    } else if (e.drapeaux & kPotardLabelsNombres) {
        // The distance must be strictly smaller to replace a label, so the first of two equally
        // near labels is kept. If none is nearer than this limit, the text stays empty.
        int32_t ecart = kEcartMaxLabel;
        char label[256];
        for (uint16_t i = 0; i < n; i++) {
            LabelPotard(h, &e, i, label);
            const int64_t d = llabs((int64_t)valeur - strtol(label, nullptr, 10));
            if (d < ecart) {
                ecart = (int32_t)d;
                memcpy(texte, label, strlen(label) + 1);
            }
        }
    } else {
        // Dividing by slightly less than n keeps the maximum in the last segment. For 0 to 100
        // with 4 labels a segment is about 25.006, so 100 gives 3.999 and label 3, where an exact
        // 25 would give 4, past the end.
        const double segment = ((double)(*controle)->contrlMax - (*controle)->contrlMin) / (n - 0.001);
        const double index = floor(((double)valeur - (*controle)->contrlMin) / segment);
        // An empty range makes the division 0 / 0, which is not finite; no label is copied and the
        // text stays empty.
        if (std::isfinite(index) && index >= 0 && index < n)
            LabelPotard(h, &e, (uint16_t)index, texte);
    }
    ReleaseResource(h);
    texte[255] = 0;
    return texte[0] != 0;
}

Boolean RectValeurPotard(ControlHandle controle, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    if (!controle || !*controle)
        return false;
    PortPotard port(controle);
    EntetePotard e;
    // With no resource for the control, e is left untouched; the zeroed flags then make the answer
    // false, although the rectangle is still computed.
    memset(&e, 0, sizeof e);
    Handle h = ChargePotardControle(controle, &e);
    const Rect piste = RectPiste(controle);
    const int16_t hauteur = HauteurTexte();
    LigneTexte(controle, piste, hauteur, &rect->top, &rect->bottom);
    // As wide as the widest text the value can show.
    int16_t largeur = 0;
    char texte[256];
    // Without labels for the values, the two ends of the range stand in for the widest number.
    // Both are measured, because a minus sign can make the minimum the wider one.
    if (!h || e.nbLabels < 3) {
        snprintf(texte, sizeof texte, "%d", (int)(*controle)->contrlMax);
        largeur = LargeurTexte(texte);
        snprintf(texte, sizeof texte, "%d", (int)(*controle)->contrlMin);
        const int16_t l = LargeurTexte(texte);
        largeur = l > largeur ? l : largeur;
    } else {
        for (uint16_t i = 0; i < e.nbLabels; i++) {
            LabelPotard(h, &e, i, texte);
            const int16_t l = LargeurTexte(texte);
            largeur = l > largeur ? l : largeur;
        }
    }
    const Rect &b = (*controle)->contrlRect;
    // Centred on the control, not on the track: for 0 to 200 and a width of 31, left is 100 - 15 =
    // 85 and right is 116.
    rect->left = (int16_t)((b.left + b.right) / 2 - largeur / 2);
    rect->right = (int16_t)(rect->left + largeur);
    if (h)
        ReleaseResource(h);
    return (e.drapeaux & kPotardValeurAffichee) != 0;
}

void DessineTextesPotard(ControlHandle controle)
{
    if (!controle || !*controle)
        return;
    PortPotard port(controle);
    ClipPotard clip(controle);
    const Rect b = (*controle)->contrlRect;
    const int16_t hauteur = HauteurTexte();
    const Rect bandeTitre = {b.top, b.left, (int16_t)(b.top + hauteur + 1), b.right};
    const Rect piste = RectPiste(controle);
    // The text row keeps the control's full width, so the minimum, value and maximum texts share
    // one line. It is erased once, before they are drawn.
    Rect bouts = b;
    LigneTexte(controle, piste, hauteur, &bouts.top, &bouts.bottom);
    EffaceRectFondThemeBis(&bouts);

    StyleTexte styleValeur, styleTitre;
    StyleTextes(controle, false, &styleValeur);
    StyleTextes(controle, true, &styleTitre);
    char texte[256];
    if (TexteValeurPotard(controle, kPotardValeurAffichee, texte)) {
        Rect r;
        RectValeurPotard(controle, &r);
        EffaceRectFondThemeBis(&r);
        DessineTexte(texte, &r, &styleValeur, 0);
    }

    EntetePotard e;
    Handle h = ChargePotardControle(controle, &e);
    if (!h)
        return;
    // An empty string means nothing to draw at that end, which is how a slider without the
    // end-text flag passes through the tests below.
    char minimum[256] = "", maximum[256] = "";
    if (e.drapeaux & kPotardTextesBouts) {
        // With fewer than two labels the ends show the range as numbers; from two labels on they
        // show the first and last. A slider with exactly two thus has worded ends and a numeric
        // value.
        if (e.nbLabels < 2) {
            snprintf(minimum, sizeof minimum, "%d", (int)(*controle)->contrlMin);
            snprintf(maximum, sizeof maximum, "%d", (int)(*controle)->contrlMax);
        } else {
            LabelPotard(h, &e, 0, minimum);
            LabelPotard(h, &e, (uint16_t)(e.nbLabels - 1), maximum);
        }
    }
    TeloSetColorTextEffect(kEffetTexteControle, (*controle)->contrlHilite >= kControlInactiveQuiet ? 0 : 1);
    CopieCompte(e.titre, texte);
    // Title and end texts are already copied out, so nothing drawn after this needs the handle.
    ReleaseResource(h);
    if (texte[0] && !EmptyRect(&bandeTitre))
        DessineTexte(texte, &bandeTitre, &styleTitre, 1);
    if (minimum[0])
        DessineTexte(minimum, &bouts, &styleValeur, 0);
    if (maximum[0])
        DessineTexte(maximum, &bouts, &styleValeur, -1);
}

int32_t DessinePotard(ControlHandle controle, int16_t)
{
    if (!controle || !*controle)
        return 0;
    PortPotard port(controle);
    ClipPotard clip(controle);
    // Texts come first because they erase their background; the track is then drawn over whatever
    // that erasing touched.
    DessineTextesPotard(controle);
    ThemeTrackDrawInfo i = DescriptionPiste(controle);
    i.bounds = RectPiste(controle);
    EffaceRectFondThemeBis(&i.bounds);
    if (TeloIsDrawingUnderMouse())
        i.trackInfo.slider.pressState = kPressionSurvol;
    DrawThemeTrack(&i, nullptr, nullptr, 0);
    return 0;
}

// Definition -----------------------------------------------------------------

OSErr InitControlePotard(ControlHandle controle)
{
    if (!controle || !*controle)
        return paramErr;
    // A copy, so the rectangle's address and the other arguments don't depend on the live record
    // while the call initialises that same control.
    const ControlRecord r = **controle;
    const OSStatus err = InitControleAscenseur(controle, &r.contrlRect, r.contrlValue, r.contrlVis != 0, r.contrlMax,
                                               r.contrlMin, r.contrlRfCon);
    if (err != noErr)
        return (OSErr)err;
    const char *titre = r.contrlTitle ? (const char *)r.contrlTitle : "";
    return SetControlData(controle, 0, TELO_FOURCC('t', 'i', 't', 'l'), (Size)strlen(titre), titre);
}

// Drawn only while visible in a shown window.
static void DessinePotardVisible(ControlHandle controle, int16_t partie)
{
    const ControlRecord *r = *controle;
    if (r->contrlVis && r->contrlOwner && CarboniseIsWindowVisible(r->contrlOwner))
        DessinePotard(controle, partie);
}

// Fits the set-up slot of the table below, which takes no result, so the error code is dropped.
static void InitialisePotard(ControlHandle controle) { InitControlePotard(controle); }

// The slider's behaviour in one table: draw, hit test, set-up, drag and step. DefPotard hands it
// over with each message.
static const DefinitionControle kDefinitionPotard = {DessinePotardVisible, Teste, InitialisePotard, Glisse, Pas};

int32_t DefPotard(int16_t, ControlHandle controle, int16_t message, intptr_t parametre)
{
    return RepondDefinitionControle(&kDefinitionPotard, controle, message, parametre);
}

void PoliceControleTheme(int16_t *police, int16_t *taille, int16_t tailleDefaut)
{
    Str255 nom;
    nom[0] = 0;
    int16_t t = tailleDefaut;
    uint8_t style = 0;
    *police = kPoliceTextes;
    // If the theme names a font that has no number, the default font stays but the theme's size is
    // still used.
    if (GetThemeFont(kThemeApplicationFont, 0, nom, &t, &style) == noErr) {
        int16_t n = 0;
        if (nom[0])
            GetFNum(nom, &n);
        if (n)
            *police = n;
    } else {
        // Set again, since the failed call may have changed it.
        t = tailleDefaut;
    }
    *taille = (int16_t)(t * 10 / 11);
    // Whole-number division rounds down: size 12 gives 120 / 11 = 10, while size 1 would give 0
    // and is raised to 1.
    if (*taille < 1)
        *taille = 1;
}
