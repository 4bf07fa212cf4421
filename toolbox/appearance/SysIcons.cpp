// System icons come from the first source of the theme's list that has
// them: the platform, the theme's folder, the library's resource folder,
// the application's folder (then its "Data" subfolder) or the icon
// resources whose id is the kind. The sheet alert is a dialog of
// definition 7 built at run time from a 'DITL' laid out here: buttons along
// the bottom right, the alert icon at the top left and the wrapped message
// and explanation beside it.
#include "SysIcons.h"

#include "Appearance.h"
#include "BackingScale.h"
#include "Compositing.h"
#include "ConvertImage.h"
#include "DialogPlacement.h"
#include "Dialogs.h"
#include "Alerts.h"
#include "ColorCursors.h"
#include "EventWait.h"
#include "Icons.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "Offscreen.h"
#include "OffscreenBlur.h"
#include "OffscreenResample.h"
#include "Paths.h"
#include "QuickDrawText.h"
#include "PortText.h"
#include "Shapes.h"
#include "TextState.h"
#include "Resources.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "TimeManager.h"
#include "WinterSysMime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const CollectionTag kSettingTag = TELO_FOURCC('t', 's', 't', 'g');
const int16_t kIconSettingId = 3;
const OSType kTagIconFile = TELO_FOURCC('s', 'y', 's', 'i');
const OSType kTagAlertItems = TELO_FOURCC('s', 't', 'a', 'l');

// Codes held in a theme's source list. The end code is 0, so the unused tail of a zero-filled
// setting ends the search by itself.
enum { kSourceEnd = 0, kSourcePlatform = 1, kSourceTheme = 2, kSourceLibrary = 3, kSourceApp = 4, kSourceResource = 5 };

// Indexed by icon kind, so the order here must follow the kSysIcon constants. The names also form
// file names: kind 0 gives "SysIcnError.png".
const char *const kIconNames[] = {"Error", "Info", "Warning", "Question", "Shield", "OS", "App", "Doc", "Title"};

// Shadow of icons: offset, blur, opacity.
const int16_t kShadowOffset = 1, kShadowBlur = 3;
const uint16_t kShadowPercent = 50;

// The sheet alert's layout.
const int16_t kAlertWidth = 500, kAlertMinWidth = 220, kAlertMinHeight = 114;
const int16_t kParentMargin = 16;
const int16_t kTextLeft = 96, kTextRightMargin = 16, kTextTop = 16, kTextGap = 8;
const int16_t kWrapMargin = 100;
const int16_t kButtonRightMargin = 21, kButtonBottomMargin = 16, kButtonExtraHeight = 24, kButtonPadding = 32;
const int16_t kButtonGap = 10, kThirdButtonGap = 80;
// In pixels of the 64 x 64 alert icon box. The overlay starts at 30 and is 34 wide, so it ends
// exactly at 64, three pixels beyond the 61-pixel icon beneath it.
const int16_t kIconSide = 61, kIconBox = 64, kOverlaySide = 34, kOverlayAt = 30;
const Rect kIconItemRect = {20, 20, 84, 84};
const int16_t kAlertProcID = 7;
const uint16_t kAlertFontKind = 107;
const uint8_t kReturnKeyCode = 36, kEnterKeyCode = 76;
const uint8_t kEnterChar = 3, kEscapeChar = 27;
const int32_t kAlertSleep = 4;

// Ticks a sheet alert waits before it answers itself with button 1; 0 waits without limit. It is
// one setting shared by all sheet alerts and it stays until set again.
uint32_t gSheetTimeOut = 0;

// The theme's setting is taken only when its stored size matches the structure exactly. Otherwise
// the built-in order applies: application, platform, library, then resources.
ThemeIconSetting IconSetting()
{
    ThemeIconSetting s = {};
    int32_t size = sizeof s;
    Collection theme = TeloCurrentTheme();
    if (theme && GetCollectionItem(theme, kSettingTag, kIconSettingId, &size, &s) == noErr && size == sizeof s)
        return s;
    // Cleared again because the failed read may have filled part of the structure. The zeros also
    // turn both shadow flags off and end the source list after its fourth entry.
    s = {};
    s.zoom = 1;
    s.overlay = 1;
    s.sources[0] = kSourceApp;
    s.sources[1] = kSourcePlatform;
    s.sources[2] = kSourceLibrary;
    s.sources[3] = kSourceResource;
    return s;
}

int16_t Width(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Height(const Rect &r) { return (int16_t)(r.bottom - r.top); }

// What the fitted drawing procedures draw: an image into the new port.
struct Fitted {
    Offscreen *image;
    Boolean enlarge;
};

// Centres the image in the port being drawn. refCon is a Fitted on FitImage's stack, so it is
// valid only while that call runs.
void DrawFitted(GrafPort *port, uint8_t, void *refCon)
{
    const Fitted *f = (const Fitted *)refCon;
    Rect dst;
    TeloGetDestRectSysIcon(&port->portRect, &f->image->portRect, f->enlarge, &dst);
    OffscreenCopyBits(f->image, &f->image->portRect, &dst, 1);
}

// Makes a new image of r's size and leaves the source image open: the caller closes both. Only the
// size of r counts, since the new bounds start at 0, 0.
Offscreen *FitImage(Offscreen *image, const Rect *r, int16_t scale, Boolean enlarge)
{
    Fitted f = {image, enlarge};
    Rect bounds = {0, 0, Height(*r), Width(*r)};
    return OffscreenCreateFromDrawing(&bounds, scale, 1, DrawFitted, &f);
}

// The folder of one of the resource search slots, ending in '/'.
std::string SlotFolder(int16_t slot)
{
    // An empty string means the folder could not be found. Callers must test for that before
    // appending a subfolder name.
    char path[1100] = "";
    if (!telo_init_path_ressource() || !TeloGetNomChemin(TeloPathRessource[slot], path))
        return std::string();
    return path;
}

// One of the two handles is set: the mono icon is looked up only when there is no colour one.
// bounds is the picture's natural size, from which the proportions are kept.
struct ResourceIcon {
    CIconHandle colour;
    Handle mono;
    Rect bounds;
};

void DrawResourceIcon(GrafPort *port, uint8_t, void *refCon)
{
    const ResourceIcon *icon = (const ResourceIcon *)refCon;
    Rect dst;
    TeloGetDestRectSysIcon(&port->portRect, &icon->bounds, true, &dst);
    if (icon->colour)
        PlotCIcon(&dst, icon->colour);
    else
        PlotIcon(&dst, icon->mono);
}

// Draws the 'cicn' with this id, or failing that the 'ICON', scaled up or down to fill r as far as
// its proportions allow. The theme's zoom flag has no say here.
Offscreen *FromResources(int16_t kind, const Rect *r, int16_t scale)
{
    // 32 x 32 is the fixed size of a black and white icon; a colour icon replaces it with the
    // bounds of its own pixel map.
    ResourceIcon icon = {GetCIcon(kind), nullptr, Rect{0, 0, 32, 32}};
    if (icon.colour)
        icon.bounds = (*icon.colour)->iconPMap.bounds;
    else
        icon.mono = GetIcon(kind);
    if (!icon.colour && !icon.mono)
        return nullptr;
    Rect bounds = {0, 0, Height(*r), Width(*r)};
    Offscreen *out = OffscreenCreateFromDrawing(&bounds, scale, 1, DrawResourceIcon, &icon);
    // GetCIcon builds a new icon for each call, which the caller must dispose of. The handle from
    // GetIcon is the resource itself and is left alone.
    if (icon.colour)
        DisposCIcon(icon.colour);
    return out;
}

Offscreen *FromPlatform(int16_t kind, const Rect *r, int16_t scale)
{
    // The caller's port is put back straight after the offscreen is made, so looking for an icon
    // does not change where later drawing goes.
    GrafPtr saved = qd.thePort;
    Offscreen *off = TeloCreatePortOffscreenScaled(Width(*r), Height(*r), 32, scale);
    _SetPort(saved);
    if (!off)
        return nullptr;
    // Starts fully transparent, so that pixels the platform's icon does not cover let the
    // background through.
    OffscreenSetOpacity(off, 0);
    if (SystemDependantGetSystemIcon(kind, 0, off))
        return off;
    TeloClosePortOffscreen(off);
    return nullptr;
}

// Tries a single source and returns a new image the caller must close, or null so that
// TeloGetSystemIcon moves on to the next one. zoom reaches the file sources only; an unknown
// source code counts as a miss.
Offscreen *FromSource(int32_t source, int16_t kind, const Rect *r, int16_t scale, Boolean zoom)
{
    switch (source) {
    case kSourcePlatform:
        return FromPlatform(kind, r, scale);
    case kSourceTheme:
        return TeloLoadSysIconFile(kind, r, scale, zoom, TeloGetCurrentThemePath());
    case kSourceLibrary:
        return TeloLoadSysIconFile(kind, r, scale, zoom, SlotFolder(2).c_str());
    case kSourceApp: {
        const std::string app = SlotFolder(1);
        // Without this test the path built from an empty folder would shrink to a bare file name,
        // and the second try to a plain "Data" folder.
        if (app.empty())
            return nullptr;
        if (Offscreen *off = TeloLoadSysIconFile(kind, r, scale, zoom, app.c_str()))
            return off;
        return TeloLoadSysIconFile(kind, r, scale, zoom, (app + "Data").c_str());
    }
    case kSourceResource:
        return FromResources(kind, r, scale);
    default:
        return nullptr;
    }
}

// ---- the sheet alert ----

// A string object's text as UTF-8.
std::string Utf8(CFStringRef s)
{
    if (!s)
        return std::string();
    // The length counts UTF-16 units. One unit needs at most 3 bytes in UTF-8, and a surrogate
    // pair 4 bytes for its two units, so three per unit plus the final zero is enough.
    std::vector<char> buffer((size_t)CFStringGetLength(s) * 3 + 1);
    if (!CFStringGetCString(s, buffer.data(), (int32_t)buffer.size(), kCFStringEncodingUTF8))
        return std::string();
    return buffer.data();
}

// ^0 to ^3 become the ParamText strings; an empty one drops its marker.
std::string Substituted(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        // A caret at the end of the text, or before anything but 0 to 3, is kept as typed.
        // Replaced text is not scanned again, so a "^1" inside a ParamText string shows literally.
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            out += prmtexte[text[i + 1] - '0'];
            i++;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Takes over the caller's reference. A string of zero or one character is released and reported as
// null, so a one-letter title or explanation counts as absent.
CFStringRef Present(CFStringRef s)
{
    if (s && CFStringGetLength(s) <= 1) {
        CFRelease(s);
        return nullptr;
    }
    return s;
}

// Measured in a temporary port with the push button font, so the caller's font is untouched. The
// standard font stands in when the theme cannot supply its own.
float TitleWidth(CFStringRef title)
{
    GrafPtr saved = TeloSetPortTemporaire();
    if (UseThemeFont(kThemePushButtonFont, 0) != noErr)
        TextFont(TeloGetStdFont());
    const float w = TeloUTFStringWidth(Utf8(title).c_str());
    _SetPort(saved);
    return w;
}

int16_t LineHeight()
{
    GrafPtr saved = TeloSetPortTemporaire();
    UseThemeFont(kAlertFontKind, 0);
    TeloFontInfo info = {0, 0, 0, 0};
    GetFontInfo(&info);
    _SetPort(saved);
    // The absolute values make the sum independent of the sign given to the descent. Adding 0.5
    // rounds to the nearest pixel: 12.3 and 3.4 give 16.
    return (int16_t)(fabsf(info.ascent) + fabsf(info.descent) + 0.5f);
}

// The wrapped size of a text: its width (the wrap width) and height.
Point TextSize(CFStringRef s, int16_t wrap)
{
    // A Point lists v before h, so this is height 0 and width wrap: the width goes in as the limit
    // and the measured size comes out. A null text ends as 0 by 0 and adds nothing to the layout.
    Point size = {0, wrap};
    if (s)
        GetThemeTextDimensions(s, kAlertFontKind, kThemeStateActive, true, &size, nullptr);
    else
        size.h = 0;
    return size;
}

// Item lists are big-endian, so the high byte goes first whatever the host's order. Only the low
// 16 bits of v are written.
void PutWord(std::vector<uint8_t> &bytes, int32_t v)
{
    bytes.push_back((uint8_t)(v >> 8));
    bytes.push_back((uint8_t)v);
}

// Appends one 14-byte item: four bytes of placeholder for the handle, the rectangle, the type and
// a data length of 0. Titles and text are therefore set after the dialog exists. Any data added
// here would have to be padded to an even length.
void PutItem(std::vector<uint8_t> &bytes, const Rect &r, uint8_t type)
{
    for (int i = 0; i < 4; i++)
        bytes.push_back(0);
    PutWord(bytes, r.top);
    PutWord(bytes, r.left);
    PutWord(bytes, r.bottom);
    PutWord(bytes, r.right);
    bytes.push_back(type);
    bytes.push_back(0);
}

// What a running alert keeps for its items' drawing.
struct SheetState {
    CFStringRef message;
    Offscreen *icon;
    int16_t iconItem;
};

// Trusts the refCon to be 0 or a SheetState pointer; it must not be used on a dialog that keeps
// something else there.
SheetState *StateOf(WindowPtr dialog)
{
    return dialog ? (SheetState *)(intptr_t)dialog->refCon : nullptr;
}

// Called by the dialog for its icon item, on each redraw. The image must therefore stay open for
// as long as the dialog can draw.
void DrawIconItem(WindowPtr dialog, int16_t item)
{
    SheetState *s = StateOf(dialog);
    if (!s || !s->icon || item != s->iconItem)
        return;
    Rect r;
    TeloGetDialogItemRect(dialog, item, &r);
    OffscreenCopyBits(s->icon, &s->icon->portRect, &r, 1);
}

struct IconOverlay {
    Offscreen *icon;
    Offscreen *app;
};

void DrawAlertIcon(GrafPort *port, uint8_t, void *refCon)
{
    const IconOverlay *o = (const IconOverlay *)refCon;
    (void)port;
    Rect dst = {0, 0, kIconSide, kIconSide};
    OffscreenCopyBits(o->icon, &o->icon->portRect, &dst, 1);
    if (o->app) {
        Rect small = {kOverlayAt, kOverlayAt, (int16_t)(kOverlayAt + kOverlaySide), (int16_t)(kOverlayAt + kOverlaySide)};
        OffscreenCopyBits(o->app, &o->app->portRect, &small, 1);
    }
}

// The alert icon at 61 x 61 in a transparent 64 x 64 image, with the
// application's icon over its corner when the theme asks for it.
Offscreen *AlertIcon(int16_t type)
{
    // A type outside the stop to caution range shows the note icon.
    const int16_t kind = type >= kSheetAlertStop && type <= kSheetAlertCaution ? type : (int16_t)kSheetAlertNote;
    const int16_t scale = qd.thePort ? (int16_t)TeloGetPortBackingScale(qd.thePort) : 1;
    Rect side = {0, 0, kIconSide, kIconSide};
    Offscreen *icon = TeloGetSystemIcon(&side, scale, kind);
    if (!icon)
        return nullptr;
    Rect small = {0, 0, kOverlaySide, kOverlaySide};
    // The overlay may be null, either because the theme does not ask for it or because no source
    // has an application icon; the alert icon is then drawn alone.
    IconOverlay o = {icon, IconSetting().overlay ? TeloGetSystemIcon(&small, scale, kSysIconApp) : nullptr};
    Rect box = {0, 0, kIconBox, kIconBox};
    Offscreen *out = OffscreenCreateFromDrawing(&box, scale, 1, DrawAlertIcon, &o);
    // Both parts have been drawn into the new image by now, so they can go. The result belongs to
    // the caller.
    TeloClosePortOffscreen(icon);
    if (o.app)
        TeloClosePortOffscreen(o.app);
    return out;
}

// Return, Enter and Control-C answer the default button; Escape the
// cancel button; 0 for any other key.
int16_t KeyItem(const EventRecord &e, bool hasDefault)
{
    if (e.what != keyDown && e.what != autoKey)
        return 0;
    // A key event's message holds the character in its low byte and the key code in the next one.
    // Return and Enter are tested by code as well, so they work whatever character the layout
    // gives them.
    const uint8_t code = (uint8_t)((e.message >> 8) & 0xFF), c = (uint8_t)(e.message & 0xFF);
    // Without a default button the answer is -1, not 0: the alert's loop then drops the key
    // instead of passing it on to the dialog.
    if (code == kReturnKeyCode || code == kEnterKeyCode || c == kEnterChar || c == '\r')
        return hasDefault ? 1 : -1;
    // Returned without checking that there is a second button. With a single button the loop's
    // range test rejects the 2 and the alert stays open.
    if (c == kEscapeChar)
        return 2;
    return 0;
}

} // namespace

extern "C" {

// Fits the image into dest with its proportions kept, and centres it. A 32 x 32 image in a box 100
// wide and 50 high scales by min(50/32, 100/32) = 1.5625, giving 50 x 50 at left 25, top 0.
// Without enlarge it keeps 32 x 32, at left 34, top 9.
void TeloGetDestRectSysIcon(const Rect *dest, const Rect *imageRect, Boolean enlarge, Rect *out)
{
    if (!dest || !imageRect || !out)
        return;
    const int32_t iw = Width(*imageRect), ih = Height(*imageRect);
    const int32_t dw = Width(*dest), dh = Height(*dest);
    int32_t w = iw, h = ih;
    // An empty image would divide by zero below; it skips the scaling and is merely centred with
    // its own size.
    if (iw > 0 && ih > 0) {
        const double scale = std::min((double)dh / ih, (double)dw / iw);
        if (scale <= 1 || enlarge) {
            w = (int32_t)(iw * scale);
            h = (int32_t)(ih * scale);
        }
    }
    out->left = (int16_t)(dest->left + (dw - w) / 2);
    out->top = (int16_t)(dest->top + (dh - h) / 2);
    out->right = (int16_t)(out->left + w);
    out->bottom = (int16_t)(out->top + h);
}

// Reads the PNG whole, converts it at its natural size, then redraws it fitted to r. Null on any
// failure, which callers take as "not in this folder". The image returned is the caller's to
// close.
Offscreen *TeloLoadSysIconFile(int16_t kind, const Rect *r, int16_t backingScale, Boolean enlarge,
                               const char *folder)
{
    if (!r || Width(*r) <= 0 || Height(*r) <= 0)
        return nullptr;
    // A kind outside the table uses the warning icon's name, which keeps the index within bounds.
    const char *name = kind >= 0 && kind <= kSysIconTitle ? kIconNames[kind] : kIconNames[kSysIconWarning];
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != SeparateurChemin())
        path += SeparateurChemin();
    path += std::string("SysIcn") + name + ".png";
    FILE *f = Telofopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t chunk[8192];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart, so a
    // half-read file is not decoded.
    const bool failed = ferror(f) != 0;
    fclose(f);
    if (failed || bytes.empty())
        return nullptr;
    Handle data = NewHandleMem((Size)bytes.size(), kTagIconFile);
    if (!data)
        return nullptr;
    memcpy(*data, bytes.data(), bytes.size());
    Offscreen *image = TeloConvertImageToOffscreen(data);
    DisposeHandleMem(data);
    if (!image)
        return nullptr;
    Offscreen *out = FitImage(image, r, backingScale > 0 ? backingScale : 1, enlarge);
    TeloClosePortOffscreen(image);
    return out;
}

// Asks the sources in order and stops at the first image, then adds the shadow the theme wants for
// that kind. Returns a new image the caller must close, or null when no source has one.
Offscreen *TeloGetSystemIcon(const Rect *r, int16_t backingScale, int16_t kind)
{
    if (!r || Width(*r) <= 0 || Height(*r) <= 0)
        return nullptr;
    const int16_t scale = backingScale > 0 ? backingScale : 1;
    const ThemeIconSetting s = IconSetting();
    Offscreen *icon = nullptr;
    // The list holds at most six sources, and an end code stops it sooner.
    for (int i = 0; i < 6 && !icon; i++) {
        if (s.sources[i] == kSourceEnd)
            break;
        icon = FromSource(s.sources[i], kind, r, scale, s.zoom);
    }
    if (!icon)
        return nullptr;
    // Two separate flags: one for the message icons, from error to shield, the other for the
    // application icon, which also serves as the alert's overlay. Other kinds get no shadow.
    const bool shadow = (kind >= kSysIconError && kind <= kSysIconShield && s.shadow) ||
                        (kind == kSysIconApp && s.shadowedOverlay);
    if (shadow) {
        uint16_t x = 0, y = 0;
        Offscreen *shadowed =
            OffscreenDropShadow(icon, kShadowOffset, kShadowOffset, 0, 0, 0, kShadowBlur, kShadowPercent, &x, &y);
        if (shadowed) {
            Rect bounds = {0, 0, Height(*r), Width(*r)};
            // The shadowed picture is brought back to the size asked for, so callers get the same
            // dimensions with or without a shadow. The plain icon is closed only once its
            // replacement exists; if either step fails it is returned instead.
            Offscreen *resized = OffscreenResize(shadowed, &bounds);
            TeloClosePortOffscreen(shadowed);
            if (resized) {
                TeloClosePortOffscreen(icon);
                icon = resized;
            }
        }
    }
    return icon;
}

// Counted in ticks, about sixty to the second: 600 is some ten seconds. A running alert reads the
// value on each pass, so a change affects it too.
void TeloSetSheetAlertTimeOut(uint32_t ticks) { gSheetTimeOut = ticks; }

// Draws the message item, replacing ^0 to ^3 at each redraw with the ParamText strings of that
// moment. The alert installs it as the item's procedure; the dialog's refCon must hold a
// SheetState, or 0 to draw nothing.
void TeloDrawSheetMessageItem(WindowPtr dialog, int16_t item)
{
    SheetState *s = StateOf(dialog);
    ControlHandle control = nullptr;
    if (!s || !s->message || GetDialogItemAsControl(dialog, item, &control) != noErr || !control)
        return;
    const std::string out = Substituted(Utf8(s->message));
    Rect r;
    TeloGetDialogItemRect(dialog, item, &r);
    ThemeDrawingState saved = nullptr;
    // Saved because the text colour set below would otherwise leak into whatever is drawn next.
    // The restoring call also disposes of the saved state.
    GetThemeDrawingState(&saved);
    EraseRect(&r);
    TeloSetControlTextColor(control);
    const uint32_t state = GetControlHilite(control) >= kControlInactiveQuiet ? kThemeStateInactive : kThemeStateActive;
    if (CFStringRef drawn = CFStringCreateWithCString(nullptr, out.c_str(), kCFStringEncodingUTF8)) {
        DrawThemeTextBox(drawn, kAlertFontKind, state, true, &r, (*control)->just);
        CFRelease(drawn);
    }
    if (saved)
        SetThemeDrawingState(saved, true);
}

// Runs the alert until it is answered and returns the button's place among those shown, from 1, or
// 0 when the dialog could not be made. Absent buttons are not counted: without button2, button3
// answers 2.
int16_t TeloManageSheetAlert(WindowPtr parent, int16_t type, const char *message, const char *explanation,
                             const char *button1, const char *button2, const char *button3, int16_t defaultItem,
                             CFStringEncoding encoding)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, message ? message : "", encoding);
    CFStringRef detail = Present(explanation ? CFStringCreateWithCString(nullptr, explanation, encoding) : nullptr);
    CFStringRef titles[3] = {Present(button1 ? CFStringCreateWithCString(nullptr, button1, encoding) : nullptr),
                             Present(button2 ? CFStringCreateWithCString(nullptr, button2, encoding) : nullptr),
                             Present(button3 ? CFStringCreateWithCString(nullptr, button3, encoding) : nullptr)};
    auto release = [&]() {
        for (CFStringRef s : {text, detail, titles[0], titles[1], titles[2]})
            if (s)
                CFRelease(s);
    };
    // An alert always has a first button.
    if (!titles[0])
        titles[0] = CFStringCreateWithCString(nullptr, "OK", kCFStringEncodingUTF8);

    int32_t width = kAlertWidth;
    if (parent && telo_existe_fen(parent)) {
        const int32_t parentWidth = parent->port.portRect.right - parent->port.portRect.left;
        // The sheet stays 16 narrower than its parent, but not below 220. A parent 600 wide leaves
        // 500, one of 400 gives 384 and one of 200 gives 220.
        if (parentWidth < kAlertWidth + kParentMargin)
            width = std::max<int32_t>(parentWidth - kParentMargin, kAlertMinWidth);
    } else {
        parent = nullptr;
    }
    float titleWidth[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++)
        titleWidth[i] = titles[i] ? TitleWidth(titles[i]) : 0;
    // The width the buttons ask for, paddings and gaps included. A first title 40 wide needs 42 +
    // 40 + 36 = 118; a second one 60 wide adds 102, making 220.
    int32_t buttons = 42 + lroundf(titleWidth[0]) + 36;
    if (titles[1])
        buttons += 42 + lroundf(titleWidth[1]);
    if (titles[2])
        buttons += 52 + lroundf(titleWidth[2]);
    width = std::max(width, buttons);

    const int16_t line = LineHeight();
    // The texts are measured in the boxes they are drawn in, the message as
    // it will read once its ^0 to ^3 are replaced: measured wider than
    // drawn, a message one word too long for its box gets a line more on
    // screen than its item holds and runs under the explanation.
    const int16_t textWidth = (int16_t)(width - kTextLeft - kTextRightMargin);
    CFStringRef shown = CFStringCreateWithCString(nullptr, Substituted(Utf8(text)).c_str(), kCFStringEncodingUTF8);
    const Point textSize = TextSize(shown ? shown : text, textWidth);
    if (shown)
        CFRelease(shown);
    const Point detailSize = TextSize(detail, textWidth);
    // Widens the alert only for a text measured wider than its wrap. At 500 the wrap is 388 and
    // width - 100 is 400, so texts that fit leave the width at 500, and the item boxes drawn later
    // match the measured 388.
    width = std::max<int32_t>(kAlertMinWidth, std::max<int32_t>(std::max<int32_t>(textSize.h, width - kWrapMargin),
                                                                 detailSize.h) + kWrapMargin);
    // The 58 is 16 above the message, 8 between the texts, 10 above the buttons and the 24 that,
    // with one line, separates the buttons' top from the bottom edge. A change to those margins
    // must be carried over here.
    const int32_t height = std::max<int32_t>(kAlertMinHeight, textSize.v + detailSize.v + line + 58);
    Rect bounds = {0, 0, (int16_t)height, (int16_t)width};
    if (parent)
        TeloForceDialogAutoposition(parent, kPlaceCentred, kPlaceNearEdge);
    else
        TeloForceDialogAutoposition(nullptr, kPlaceCentred, kPlaceCentred);
    telo_AutoPosition(kPlaceAlert, &bounds, 0);

    // The items: the buttons right to left from the bottom-right corner,
    // then the icon, the message and the explanation.
    SheetState state = {text, nullptr, 0};
    GrafPtr savedPort;
    GetPort(&savedPort);
    state.icon = AlertIcon(type);
    std::vector<uint8_t> bytes;
    // Room for the item count, filled in once the items are known.
    PutWord(bytes, 0);
    int16_t count = 0, buttonCount = 0;
    int16_t right = (int16_t)(width - kButtonRightMargin);
    for (int i = 0; i < 3; i++) {
        if (!titles[i])
            continue;
        // With a width of 500 and a title 40 wide, the first button runs from 407 to 479 and the
        // next one ends at 397. Its height is the line height plus 8.
        const Rect r = {(int16_t)(height - kButtonExtraHeight - line),
                        (int16_t)(right - lroundf(titleWidth[i]) - kButtonPadding), (int16_t)(height - kButtonBottomMargin),
                        right};
        PutItem(bytes, r, ctrlItem + btnCtrl);
        right = (int16_t)(r.left - (i == 0 ? kButtonGap : kThirdButtonGap));
        count++;
        buttonCount++;
    }
    // The icon's item exists only if there is an image, so the numbers of the items after it
    // shift. They are kept in variables for that reason.
    if (state.icon) {
        PutItem(bytes, kIconItemRect, userItem | itemDisable);
        state.iconItem = ++count;
    }
    const int16_t messageItem = ++count;
    PutItem(bytes, Rect{kTextTop, kTextLeft, (int16_t)(textSize.v + kTextTop), (int16_t)(width - kTextRightMargin)},
            userItem | itemDisable);
    int16_t detailItem = 0;
    if (detail) {
        const int16_t top = (int16_t)(textSize.v + kTextTop + kTextGap);
        PutItem(bytes, Rect{top, kTextLeft, (int16_t)(top + detailSize.v), (int16_t)(width - kTextRightMargin)},
                statText | itemDisable);
        detailItem = ++count;
    }
    // An item list starts with its count less one: two buttons, an icon and a message store 3.
    bytes[0] = (uint8_t)((count - 1) >> 8);
    bytes[1] = (uint8_t)(count - 1);
    Handle items = NewHandleMem((Size)bytes.size(), kTagAlertItems);
    DialogPtr d = nullptr;
    if (items) {
        memcpy(*items, bytes.data(), bytes.size());
        // Created invisible, in front of the other windows, so that titles, texts and drawing
        // procedures are in place before anything shows.
        d = NewDialog(nullptr, &bounds, "", false, kAlertProcID, (WindowPtr)-1, false, (int64_t)(intptr_t)&state,
                      items);
    }
    if (!d) {
        if (state.icon)
            TeloClosePortOffscreen(state.icon);
        release();
        _SetPort(savedPort);
        return 0;
    }
    // Walks the titles in the same order as the layout above, skipping absent ones, so that each
    // title lands on its own button.
    int16_t item = 1;
    for (int i = 0; i < 3; i++) {
        if (!titles[i])
            continue;
        ControlHandle c = nullptr;
        if (GetDialogItemAsControl(d, item, &c) == noErr && c)
            SetControlTitleWithCFString(c, titles[i]);
        item++;
    }
    Rect r;
    // An item list cannot carry procedures, so the two drawn items receive theirs here.
    if (state.iconItem)
        SetDItem(d, state.iconItem, userItem, (Handle)DrawIconItem, &kIconItemRect);
    TeloGetDialogItemRect(d, messageItem, &r);
    SetDItem(d, messageItem, userItem, (Handle)TeloDrawSheetMessageItem, &r);
    if (detailItem) {
        int16_t t;
        Handle h = nullptr;
        GetDItem(d, detailItem, &t, &h, &r);
        if (h)
            SetITextUTF(h, Utf8(detail).c_str());
    }
    // Any positive defaultItem makes button 1 the default; the number itself is not used. Zero or
    // less leaves the alert without one.
    SetDialogDefaultItem(d, defaultItem > 0 ? 1 : 0);
    SetDialogCancelItem(d, titles[1] ? 2 : 0);

    DrawDialog(d);
    SelectWindow(d);
    // Clicks and keys typed before the question showed must not answer it;
    // those typed while it slides in were meant for it and stay queued, so
    // the flush comes before the show, not after its animation.
    FlushEvents(mDownMask | mUpMask | keyDownMask | keyUpMask | autoKeyMask, 0);
    _ShowWindow(d);
    HiliteMenu(0);
    // Pairs with telo_RestaureEtatMenu after the loop, which must be reached for the menus to come
    // back.
    telo_PreserveEtatMenu(d);
    _DrawMenuBar();
    const uint32_t start = TickCount();

    int16_t chosen = 0;
    // Buttons come first in the item list, so 1 to buttonCount are exactly the buttons; a hit on
    // any other item, or a key without a button, keeps the loop going.
    do {
        chosen = 0;
        SystemTask();
        EventRecord e;
        // The short sleep brings the loop round even when nothing happens, which lets the time-out
        // be checked. High-level events are masked out and not taken here.
        if (WaitNextEvent((uint16_t)(everyEvent & ~highLevelEventMask), &e, kAlertSleep, nullptr)) {
            // Keys are looked at before the dialog sees them: a positive answer ends the alert, -1
            // swallows the key and 0 lets DialogSelect handle the event.
            const int16_t key = KeyItem(e, defaultItem > 0);
            if (key > 0) {
                chosen = key;
            } else if (key == 0 && IsDialogEvent(&e)) {
                DialogPtr hit = nullptr;
                int16_t hitItem = 0;
                if (DialogSelect(&e, &hit, &hitItem) && hit == d)
                    chosen = hitItem;
            }
        }
        if (gSheetTimeOut && TickCount() - start > gSheetTimeOut)
            chosen = 1;
    } while (chosen < 1 || chosen > buttonCount);

    telo_RestaureEtatMenu(d);
    if (state.icon)
        TeloClosePortOffscreen(state.icon);
    DisposeDialog(d);
    _SetPort(savedPort);
    // The strings go last, since the message is still used by the dialog's drawing procedure until
    // the dialog is gone.
    release();
    return chosen;
}

} // extern "C"
