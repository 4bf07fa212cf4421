// Plug-in instances (see PluginInstances.h). An instance window has no
// platform window of its own: the platform layer attaches it to the host's
// window, whose frame gives the instance its size and global position.
#include "PluginInstances.h"

#include "BitmapFonts.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "CriticalSections.h"
#include "Dialogs.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "WinterSysEvents.h"
#include "Memory.h"
#include "Menus.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "ToolboxInit.h"
#include "Windows.h"
#include "WinterSysCursor.h"
#include "WinterSysLocks.h"
#include "WinterSysMDI.h"
#include "WinterSysPort.h"
#include "WinterSysStubs.h"

#include <string.h>

namespace {

// Keeps the instances in one linked list and finds them by host id, toolbox window, host window or
// mouse position, answering 0 or null when nothing matches. Setting an instance's window creates
// the record on first use and only attaches a new host window on later calls; destroying it
// unlinks and frees the record. TeloPluginCheckResize carries the host frame into the port, and
// the position lookups read what it last stored there. The toolbox must be started before the
// first instance is made, since an instance needs a toolbox window.
const OSType kTagInstance = TELO_FOURCC('a', 'p', 'l', '1');
const int16_t kSectionPlugin = 3;
const int16_t kPoliceBanniere = 20;
const int16_t kGras = 1;
const char kBanniere[] = "Zelvor Music Plug-in is loading...";

uint8_t sPlugin = 0;
PluginInstance *sInstances = nullptr;

// Walks the links rather than the records, so removing the head needs no special case. The record
// is freed here, so the caller's pointer is dead afterwards.
void Detruit(PluginInstance *inst)
{
    PluginInstance **lien = &sInstances;
    while (*lien && *lien != inst)
        lien = &(*lien)->next;
    if (*lien)
        *lien = inst->next;
    if (inst->window) {
        SystemDependantDestroyPluginWindow(inst->window);
        // Cleared before DisposeWindow so that the disposal finds no host window in the record;
        // that window belongs to the host.
        inst->window->platformWindow = nullptr;
        DisposeWindow(inst->window);
    }
    DisposePtrMem((Ptr)inst);
}

// Draws into the current port, so the caller sets it first; the argument only supplies the
// rectangle.
void DessineBanniere(GrafPort *port)
{
    const Rect r = port->portRect;
    const RGBColor fond = {0xE000, 0xE000, 0xE000}, blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0},
                   gris = {0xC000, 0xC000, 0xC000};
    RGBForeColor(&fond);
    PaintRect(&r);
    const int16_t largeur = (int16_t)(r.right - r.left), hauteur = (int16_t)(r.bottom - r.top);
    // The call leaves the banner's font and bold face set but also its own trial size, so the real
    // size has to be set before the text is measured.
    const int16_t taille = TeloPluginBannerSize(largeur, hauteur);
    TextSize(taille);
    const int16_t l = StringWidth(kBanniere);
    // The relief offset is a fortieth of the text size and at least one pixel: size 100 gives 2,
    // size 12 gives 0, raised to 1.
    int16_t d = (int16_t)(taille / 40);
    if (d < 1)
        d = 1;
    // Centres the text. The baseline lies a quarter of the text size below the middle: height 200
    // with size 40 gives (200 + 20) / 2 = 110.
    const int16_t x = (int16_t)(r.left + (largeur - l) / 2), y = (int16_t)(r.top + (hauteur + taille / 2) / 2);
    // Order matters, as each pass covers the one before: white shifted down and right, black up
    // and left, then the grey face unshifted on top.
    const struct {
        const RGBColor *couleur;
        int16_t dx;
    } passes[] = {{&blanc, d}, {&noir, (int16_t)-d}, {&gris, 0}};
    for (const auto &p : passes) {
        RGBForeColor(p.couleur);
        _MoveTo((int16_t)(x + p.dx), (int16_t)(y + p.dx));
        _DrawText(kBanniere, 0, (int16_t)strlen(kBanniere));
    }
    RGBForeColor(&noir);
}

} // namespace

extern "C" {

PluginSizeCallback SetSizeCallback = nullptr;

Boolean TeloIsPlugin(void) { return sPlugin != 0; }
void TeloSetPlugin(Boolean plugin) { sPlugin = plugin ? 1 : 0; }

void TeloStartPluginCriticalSection(void) { SystemDependantStartCriticalSection(kSectionPlugin); }
void TeloEndPluginCriticalSection(void) { SystemDependantEndCriticalSection(kSectionPlugin); }

// The order is the toolbox's usual one: QuickDraw first, then fonts, menus and dialogs, which
// build on it.
int32_t TeloInitPluginSystem(void)
{
    TeloIsProcessWindowMessages = 0;
    SystemDependantInitCursor();
    MaxApplZone();
    InitGraf(&qd);
    InitFonts();
    InitMenus();
    ExtendedTEInit();
    InitDialogs(nullptr);
    InitCursor();
    TeloInitTimeMgr();
    return 0;
}

int32_t TeloExitPluginSystem(void)
{
    // Detruit unlinks the head each time, so the loop ends with an empty list. It runs before
    // QuitApp because disposing of windows needs the toolbox still up.
    while (sInstances)
        Detruit(sInstances);
    QuitApp();
    return 1;
}

PluginInstance *TeloGetPluginInstance(int32_t id)
{
    for (PluginInstance *p = sInstances; p; p = p->next)
        if (p->id == id)
            return p;
    return nullptr;
}

void TeloPluginSetInstanceWindow(int32_t id, void *hostWindow)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    if (!inst) {
        inst = (PluginInstance *)NewPtrMemClear(sizeof(PluginInstance), kTagInstance);
        if (!inst)
            return;
        // A one-pixel placeholder; the real size arrives with the first TeloPluginCheckResize.
        const Rect bornes = {0, 0, 1, 1};
        inst->window = NewWindow(nullptr, &bornes, "", true, 2, (WindowRecord *)-1, false, 0);
        if (!inst->window) {
            // An instance is linked only once it has its window, so a failure here leaves the list
            // as it was.
            DisposePtrMem((Ptr)inst);
            return;
        }
        inst->window->platformWindow = nullptr;
        inst->id = id;
        inst->next = sInstances;
        sInstances = inst;
    }
    inst->window->platformWindow = hostWindow;
    SystemDependantSetPluginWindow(inst->window);
}

void TeloPluginDestroyInstanceWindow(int32_t id)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    if (inst)
        Detruit(inst);
}

WindowRecord *TeloPluginGetInstanceWindow(int32_t id)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    return inst ? inst->window : nullptr;
}

// 0 means no match, so a host that wants to tell the two apart should not use 0 as an id.
int32_t TeloPluginGetIDFromWindow(WindowRecord *window)
{
    for (PluginInstance *p = sInstances; p; p = p->next)
        if (window && p->window == window)
            return p->id;
    return 0;
}

int32_t TeloPluginGetIDFromHWND(void *hostWindow)
{
    // The null test matters: an instance with no host window attached would otherwise match a null
    // argument.
    for (PluginInstance *p = sInstances; p; p = p->next)
        if (hostWindow && p->window && p->window->platformWindow == hostWindow)
            return p->id;
    return 0;
}

// Takes global coordinates. With the port at h 300, v 200, a mouse at h 310, v 220 becomes local h
// 10, v 20. Where instances overlap, the newest wins.
int32_t TeloPluginGetIDFromMousePos(int16_t h, int16_t v)
{
    for (PluginInstance *p = sInstances; p; p = p->next) {
        if (!p->window)
            continue;
        const GrafPort &port = p->window->port;
        const Point local = {(int16_t)(v - port.globalPosition.v), (int16_t)(h - port.globalPosition.h)};
        if (_PtInRect(local, &port.portRect))
            return p->id;
    }
    return 0;
}

void TeloPluginGetXYWindow(int32_t id, int16_t *h, int16_t *v)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    *h = inst && inst->window ? inst->window->port.globalPosition.h : 0;
    *v = inst && inst->window ? inst->window->port.globalPosition.v : 0;
}

uint64_t TeloPluginGetInstanceData(int32_t id)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    return inst ? inst->hostData : 0;
}

void TeloPluginSetInstanceData(int32_t id, uint64_t value)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    if (inst)
        inst->hostData = value;
}

// Asks the platform for the frame each time instead of reading the port, and returns its size with
// the origin at 0, 0. The rectangle stays empty for an unknown or unattached instance.
void TeloPluginGetRect(int32_t id, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    PluginInstance *inst = TeloGetPluginInstance(id);
    if (!inst || !inst->window || !inst->window->platformWindow)
        return;
    Rect cadre;
    SystemDependantGetWindowFrame(inst->window->platformWindow, &cadre);
    *rect = Rect{0, 0, (int16_t)(cadre.bottom - cadre.top), (int16_t)(cadre.right - cadre.left)};
}

void TeloPluginSetResizeCallback(PluginSizeCallback proc) { SetSizeCallback = proc; }

int16_t TeloPluginBannerSize(int16_t width, int16_t height)
{
    TextFont(kPoliceBanniere);
    TextFace(kGras);
    TextSize(100);
    const int32_t a100 = StringWidth(kBanniere);
    // Scales the trial width at size 100 so that the text fills 80 percent of the port: width 600
    // and a trial width of 1600 give 48000 / 1600 = 30.
    int32_t taille = a100 > 0 ? (int32_t)width * 80 / a100 : 100;
    if (taille < 10)
        taille = 10;
    if (taille > 100)
        taille = 100;
    // The height limit comes last and overrides the minimum of 10, so a port 8 pixels high gets
    // size 8.
    if (taille > height)
        taille = height;
    return (int16_t)taille;
}

void TeloPluginCheckResize(int32_t id, Boolean force)
{
    PluginInstance *inst = TeloGetPluginInstance(id);
    if (!inst || !inst->window || !inst->window->platformWindow)
        return;
    WindowRecord *w = inst->window;
    GrafPort *port = &w->port;
    Rect cadre;
    SystemDependantGetWindowFrame(w->platformWindow, &cadre);
    const int16_t largeur = (int16_t)(cadre.right - cadre.left), hauteur = (int16_t)(cadre.bottom - cadre.top);
    // Stored before the size test, so a host window that only moved still updates the position.
    port->globalPosition.h = cadre.left;
    port->globalPosition.v = cadre.top;
    if (!force && port->portRect.right - port->portRect.left == largeur &&
        port->portRect.bottom - port->portRect.top == hauteur)
        return;

    // Only the port's resize is inside the memory critical section; the callback and the drawing
    // below run after it is released.
    StartMemoryCriticalSection();
    TeloPortSize(port, largeur, hauteur, 0, 0, force);
    EndMemoryCriticalSection();
    const Rect r = {0, 0, hauteur, largeur};
    port->portRect = r;
    port->portBits.bounds = r;
    if (port->visRgn)
        RectRgn(port->visRgn, &r);
    // Comes after the new portRect is in place, so the window procedure works from the new size.
    if (w->windowDefProc)
        w->windowDefProc((int16_t)(w->procID & 15), w, 2, 0);

    // InvalRect and the banner act on the current port, so the instance's port is made current and
    // the old one put back at the end. The callback runs before the banner, which therefore covers
    // what the callback painted.
    GrafPtr ancien = qd.thePort;
    _SetPort(port);
    InvalRect(&port->portRect);
    if (SetSizeCallback)
        SetSizeCallback(id);
    DessineBanniere(port);
    _SetPort(ancien);
}

} // extern "C"
