// A toolbox demo for the tests: opens the main window, makes the windows of
// tbdemo.rsr (a floating palette, a document in front of its layer, a
// hidden modal window), then logs every event it takes, each followed by
// the window list front to back, until a "q" key, Command-Q or
// TBDEMO_TIMEOUT_MS (default 10000). Lines:
//   frame 0xX (the main window's X id), ready
//   event what=W message=0xM modifiers=0xMOD clickCount=C
//   window class=K visible=V hilited=H title="T" content=L T R B
//   end
// Before "ready" it prints "wmenu N top bottom" for each item of the
// library's window menu (with WTELO naming the library's folder); each
// mouse-down prints "part P" (the window part), and on a title bar, a
// window icon or a collapse box "special S", what the title-bar widgets
// make of the click (the window menu on a right click).
// The resource file is the first argument, else tbdemo.rsr beside the
// program.
//
// "tbdemo menus [resource file]" needs no display: it builds the bar of
// 'MBAR' 200 with menu 203 as a hierarchical menu and prints, in list
// order:
//   menu ID title="T" enabled=E hierarchical=H
//   item N text="T" key=K modifiers=M mark=M style=S icon=I enabled=E
// then "icon 129 image=B width=W" for the colour icon (an image file
// Rsrc/Cicn/129.png of the current folder overrides the resource) and
// "cursor crsr=B hot=H,V scale=S" for 'crsr' 200 and the image cursor
// hand.png of the current folder, and "end".
//
// "tbdemo menus select [resource file]" opens the main window with a
// 20-point menu bar of menus 1001 and 1002 (the Edit menu) and prints
// "edit ID" (the Edit menu found, 0 none), "title X Y" and "item X Y" (the
// global centres of menu 1001's title and of its item 3), then "ready".
// A click in the bar runs MenuSelect, a key with the command key MenuEvent;
// each prints "choice 0xCHOICE" (8 hex digits), then "hilited ID open O"
// (the highlighted title, 32767 none, and the menu-open flag), and after
// HiliteMenu(0) "released ID" (the highlighted title then), until a "q"
// key or TBDEMO_TIMEOUT_MS.
//
// "tbdemo tracking [resource file]" opens the main window with a 20-point
// menu bar of menus 128 and 129 and selects from it on every click in the
// bar (Alt plus a title's letter clicks that title). It prints "ready",
// then "track ID" each time a menu is tracked and "choice N" (the menu id
// << 16 + item, 0 for none) when a selection ends, until a "q" key or
// TBDEMO_TIMEOUT_MS.
//
// "tbdemo dialog N [resource file]" opens the main window with menus 1001
// and 1002 and 'DLOG' N in front, prints "item I type T at L T R B" for
// each item (main-window coordinates), then "ready", and runs ModalDialog
// with the standard filter again and again. After each return that is no
// edit text (keys typed into a field hit it) it prints "item H 'E1' 'E2'
// ..." (the item hit and every edit text) and "focus F
// sel S E" (the focus item and the selection of the shared text record),
// until item 2 (the cancel item) or TBDEMO_TIMEOUT_MS, then "end".
//
// "tbdemo alert N [resource file]" opens the same window, sets the
// ParamText strings "x" for ^1, prints "ready" and runs Alert(N); it
// prints "alert R" with the item returned and "end". Diagnostics print
// "TeloErreur:[...]" lines and show no box.
//
// "tbdemo popup [resource file]" opens the main window and a window; each
// click in the window pops up a menu of six items ("p", "pp", "mp", "mf",
// "f", "ff") at the mouse with item 3 under it, as the application's
// dialogs do, and prints "choice N" (the item, 0 none), until a "q" key or
// TBDEMO_TIMEOUT_MS. Before "ready" it prints "window X Y", the global
// top-left of the window's content.
//
// "tbdemo list FLAGS [resource file]" opens the main window and a window
// holding a list of 10 rows by 2 columns ("r,c" in each cell) with the
// selection flags FLAGS (decimal or 0x hex), and prints "cell W H" (the
// cell size), "origin X Y" (the global top-left of the list's view) and
// "ready". Each click in the window goes to LClick and prints "click D"
// (the double-click answer), then "selection R,C ..." (the selected cells,
// row by row), until a "q" key or TBDEMO_TIMEOUT_MS.
#include "Accessors.h"
#include "Alerts.h"
#include "Dialogs.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "Events.h"
#include "FontRegistry.h"
#include "Icons.h"
#include "Lists.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MenuTracking.h"
#include "PhysicalWindows.h"
#include "Resources.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WindowProc.h"
#include "VectMenu.h"
#include "WinterSysErrorBox.h"
#include "DirtyRects.h"
#include "Memory.h"
#include "Shapes.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

static void LogWindows()
{
    for (WindowPtr w = WindowList; w; w = w->nextWindow) {
        Rect r;
        TeloGetWindowGlobalContent(w, &r);
        printf("window class=%u visible=%u hilited=%u title=\"%s\" content=%d %d %d %d\n", w->windowClass, w->visible,
               w->hilited, w->title, r.left, r.top, r.right, r.bottom);
    }
    fflush(stdout);
}

static void Redraw(WindowPtr w)
{
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    BeginUpdate(w);
    EraseRect(&w->port.portRect);
    EndUpdate(w);
    _SetPort(saved);
}

static std::string ResourcePath(int argc, char **argv)
{
    if (argc > 1)
        return argv[1];
    char exe[1024];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "tbdemo.rsr";
    exe[n] = 0;
    std::string path = exe;
    return path.substr(0, path.rfind('/') + 1) + "tbdemo.rsr";
}

static int ShowMenus(const std::string &rsrc)
{
    if (OpenResFile(rsrc.c_str()) < 0) {
        fprintf(stderr, "tbdemo: cannot open %s\n", rsrc.c_str());
        return 2;
    }
    InitMenus();
    Handle bar = GetNewMBar(200);
    if (!bar) {
        fprintf(stderr, "tbdemo: no menu bar\n");
        return 2;
    }
    SetMenuBar(bar);
    DisposeHandleMem(bar);
    _InsertMenu(_GetMenu(203), -1);
    MenuListHeader *list = (MenuListHeader *)*MenuList;
    for (int i = 0; i < list->barCount + list->hierCount; i++) {
        MenuHandle m = list->entries[i].menu;
        if (!m)
            continue;
        printf("menu %d title=\"%s\" enabled=%d hierarchical=%d\n", GetMenuID(m), (*m)->title,
               IsMenuItemEnabled(m, 0) ? 1 : 0, (*m)->hierarchical);
        for (int16_t n = 1; n <= CountMItems(m); n++) {
            char text[kMenuTextBytes];
            int16_t key = 0, mark = 0, icon = 0;
            uint8_t modifiers = 0, style = 0;
            GetItemUTF(m, n, text);
            GetItemCmd(m, n, &key);
            GetMenuItemModifiers(m, n, &modifiers);
            GetItemMark(m, n, &mark);
            GetItemStyle(m, n, &style);
            GetItemIcon(m, n, &icon);
            printf("item %d text=\"%s\" key=%d modifiers=%d mark=%d style=%d icon=%d enabled=%d\n", n, text, key,
                   modifiers, mark, style, icon, IsMenuItemEnabled(m, n));
        }
    }
    CIconHandle icon = GetCIcon(129);
    printf("icon 129 image=%d width=%d\n", TeloIsImageBackedCIcon(icon),
           icon ? (*icon)->iconPMap.bounds.right - (*icon)->iconPMap.bounds.left : 0);
    DisposCIcon(icon);
    CCrsrHandle colour = GetCCursor(200);
    Offscreen *image = nullptr;
    Point hot = {0, 0};
    Boolean loaded = TeloLoadOffscreenCursor("hand.png", &image, &hot);
    printf("cursor crsr=%d hot=%d,%d scale=%d\n", colour != nullptr, hot.h, hot.v,
           loaded ? image->portBits.backingScale : 0);
    DisposeCCursor(colour);
    if (image)
        TeloClosePortOffscreen(image);
    printf("end\n");
    fflush(stdout);
    return 0;
}

// What MenuSelect does for a click in the bar: track the menu under the
// point, then each bar menu the user moves to, until a selection ends.
static int32_t SelectFromBar(Point where)
{
    MenuHandle menu = telo_find_menu_bar(where);
    int32_t result = 0;
    for (uint8_t first = 1; menu; first = 0) {
        printf("track %d\n", GetMenuID(menu));
        fflush(stdout);
        menu = TeloMenuSelectWindows(menu, nullptr, &where, &result, 0, first);
    }
    return result;
}

// The main window with a 20-point menu bar of the given menus along its
// top; false when the resource file cannot be opened.
static bool OpenWithBar(const std::string &rsrc, const std::vector<int16_t> &menus)
{
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "tbdemo");
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "tbdemo");
    SystemDependantInitWindowSystem(1);
    WinterMDIView view;
    printf("frame 0x%lx\n", WinterSysGetMDIView(&view) ? view.window : 0UL);
    // The installed fonts, so that menus and dialogs draw their texts.
    TeloGetFontList();
    InitWindows();
    InitMenus();
    if (OpenResFile(rsrc.c_str()) < 0) {
        fprintf(stderr, "tbdemo: cannot open %s\n", rsrc.c_str());
        return false;
    }
    for (int16_t id : menus)
        _InsertMenu(_GetMenu(id), 0);
    MBarHeight = 20;
    _SetRect(&TeloMenuBarGrafPort.portRect, 0, 0, 800, MBarHeight);
    TeloMenuBarGrafPort.globalPosition = Point{0, 0};
    _DrawMenuBar();
    return true;
}

// Runs the event loop until TBDEMO_TIMEOUT_MS (10 s by default) passes or
// `handle` answers false, then logs "end".
static int RunEvents(const std::function<bool(const EventRecord &)> &handle)
{
    const char *limit = getenv("TBDEMO_TIMEOUT_MS");
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit ? atol(limit) : 10000);
    while (std::chrono::steady_clock::now() < end) {
        EventRecord e;
        if (!GetNextEvent(everyEvent, &e, 1)) {
            TeloUpdateDirtyWindows();
            usleep(2000);
            continue;
        }
        if (!handle(e))
            break;
    }
    printf("end\n");
    fflush(stdout);
    return 0;
}

static int TrackMenus(const std::string &rsrc)
{
    if (!OpenWithBar(rsrc, {128, 129}))
        return 2;
    printf("ready\n");
    fflush(stdout);
    return RunEvents([](const EventRecord &e) {
        if (e.what == mouseDown && _FindWindow(e.where, nullptr) == inMenuBar) {
            printf("choice %d\n", SelectFromBar(e.where));
            fflush(stdout);
        }
        return !(e.what == keyDown && (e.message & 0xFF) == 'q');
    });
}

static void LogChoice(int32_t choice)
{
    printf("choice 0x%08X\n", (unsigned)choice);
    printf("hilited %d open %d\n", TeloGetHilitedMenu(), TeloIsMenuOpen());
    HiliteMenu(0);
    printf("released %d\n", TeloGetHilitedMenu());
    fflush(stdout);
}

static int SelectMenus(const std::string &rsrc)
{
    if (!OpenWithBar(rsrc, {1001, 1002}))
        return 2;
    int16_t edit = 0;
    printf("edit %d\n", telo_TrouveMenuEdit(&edit) ? edit : 0);
    MenuHandle score = GetMHandle(1001);
    if (!score) {
        fprintf(stderr, "tbdemo: no menu 1001\n");
        return 2;
    }
    // Where MenuSelect puts the pane: under the title.
    CalcMenuSize(score);
    const Rect &title = (*score)->titleRect;
    const Rect &item = telo_localise_item_menu(score, 3)->itemRect;
    printf("title %d %d\n", (title.left + title.right) / 2, (title.top + title.bottom) / 2);
    printf("item %d %d\n", title.left + (item.left + item.right) / 2, title.bottom + 1 + (item.top + item.bottom) / 2);
    printf("ready\n");
    fflush(stdout);

    return RunEvents([](const EventRecord &e) {
        if (e.what == mouseDown && _FindWindow(e.where, nullptr) == inMenuBar)
            LogChoice(MenuSelect(e.where));
        if (e.what == keyDown && (e.modifiers & cmdKey))
            LogChoice(MenuEvent(&e));
        else if (e.what == keyDown && (e.message & 0xFF) == 'q')
            return false;
        return true;
    });
}

static std::chrono::steady_clock::time_point gDeadline;

static void StartDeadline()
{
    const char *limit = getenv("TBDEMO_TIMEOUT_MS");
    gDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit ? atol(limit) : 10000);
}

// The standard filter, with the null event of each turn used to keep the
// screen up to date and to end the demo past its deadline.
static Boolean DemoFilter(DialogPtr dialog, EventRecord *event, int16_t *item)
{
    if (event->what == nullEvent) {
        TeloUpdateDirtyWindows();
        if (std::chrono::steady_clock::now() > gDeadline) {
            printf("end\n");
            fflush(stdout);
            exit(0);
        }
        return false;
    }
    return TeloModalDialogStdFilter(dialog, event, item);
}

static void PrintedErrorOnly(const char *) {}

static int RunDialog(int16_t id, const std::string &rsrc)
{
    if (!OpenWithBar(rsrc, {1001, 1002}))
        return 2;
    WinterSysSetErrorBoxProc(PrintedErrorOnly);
    InitDialogs(nullptr);
    DialogPtr dialog = GetNewDialog(id, nullptr, (WindowPtr)(intptr_t)-1);
    if (!dialog) {
        fprintf(stderr, "tbdemo: no dialog %d\n", id);
        return 2;
    }
    SelectWindow(dialog);
    DialogRecord *d = (DialogRecord *)dialog;
    d->idleFilter = 1;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&dialog->port);
    for (int16_t i = 1; i <= CountDITL(dialog); i++) {
        int16_t type = 0;
        Handle h = nullptr;
        Rect r;
        GetDItem(dialog, i, &type, &h, &r);
        Point tl = {r.top, r.left}, br = {r.bottom, r.right};
        LocalToGlobal(&tl);
        LocalToGlobal(&br);
        printf("item %d type %d at %d %d %d %d\n", i, type, tl.h, tl.v, br.h, br.v);
    }
    _SetPort(saved);
    printf("ready\n");
    fflush(stdout);
    StartDeadline();
    for (;;) {
        int16_t hit = 0;
        ModalDialog(DemoFilter, &hit);
        // Keys typed into a field hit the field; like an application, the
        // demo only goes on.
        ControlHandle hitControl = nullptr;
        GetDialogItemAsControl(dialog, hit, &hitControl);
        if (hitControl && ((*hitControl)->procID == kControlEditTextProc ||
                           (*hitControl)->procID == kControlEditTextPasswordProc))
            continue;
        std::string line = "item " + std::to_string(hit);
        for (int16_t i = 1; i <= CountDITL(dialog); i++) {
            ControlHandle c = nullptr;
            GetDialogItemAsControl(dialog, i, &c);
            if (!c || ((*c)->procID != kControlEditTextProc && (*c)->procID != kControlEditTextPasswordProc))
                continue;
            char text[kDialogTextBufferSize];
            GetITextUTF((Handle)c, text);
            line += std::string(" '") + text + "'";
        }
        ExtendedTEHandle te = GetDialogTextEditHandle(dialog);
        printf("%s\nfocus %d sel %d %d\n", line.c_str(), GetDialogKeyboardFocusItem(dialog),
               te ? (*te)->selStart : -1, te ? (*te)->selEnd : -1);
        fflush(stdout);
        if (hit == 2 || hit < 0)
            break;
    }
    DisposDialog(dialog);
    printf("end\n");
    fflush(stdout);
    return 0;
}

static int RunAlert(int16_t id, const std::string &rsrc)
{
    if (!OpenWithBar(rsrc, {1001, 1002}))
        return 2;
    WinterSysSetErrorBoxProc(PrintedErrorOnly);
    teloSettings.alerts = 1;
    InitDialogs(nullptr);
    ParamText(nullptr, "x", nullptr, nullptr);
    printf("ready\n");
    fflush(stdout);
    printf("alert %d\nend\n", Alert(id, nullptr));
    fflush(stdout);
    return 0;
}

static void LogSelection(ListHandle list)
{
    std::string line = "selection";
    Cell c = {0, 0};
    while (LGetSelect(true, &c, list)) {
        line += " " + std::to_string(c.v) + "," + std::to_string(c.h);
        if (!LNextCell(true, true, &c, list))
            break;
    }
    printf("%s\n", line.c_str());
    fflush(stdout);
}

static int RunList(uint8_t flags, const std::string &rsrc)
{
    if (!OpenWithBar(rsrc, {}))
        return 2;
    Rect bounds = {100, 100, 400, 400};
    WindowPtr w = NewCWindow(nullptr, &bounds, "list", true, 0, (WindowPtr)(intptr_t)-1, false, 0);
    if (!w)
        return 2;
    SelectWindow(w);
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    Rect view = {10, 10, 210, 210};
    Rect data = {0, 0, 10, 2};
    ListHandle list = LNew(&view, &data, Point{20, 100}, 0, w, true, false, false, false);
    if (!list)
        return 2;
    (*list)->selFlags = flags;
    for (int16_t r = 0; r < 10; r++)
        for (int16_t c = 0; c < 2; c++) {
            std::string text = std::to_string(r) + "," + std::to_string(c);
            LSetCell(text.data(), (int16_t)text.size(), Cell{r, c}, list);
        }
    Point origin = {view.top, view.left};
    LocalToGlobal(&origin);
    _SetPort(saved);
    printf("cell %d %d\norigin %d %d\nready\n", (*list)->cellSize.h, (*list)->cellSize.v, origin.h, origin.v);
    fflush(stdout);
    int result = RunEvents([&](const EventRecord &e) {
        if (e.what == mouseDown) {
            WindowPtr hit = nullptr;
            if (_FindWindow(e.where, &hit) == inContent && hit == w) {
                GrafPtr before;
                GetPort(&before);
                _SetPort(&w->port);
                Point pt = e.where;
                GlobalToLocal(&pt);
                printf("click %d\n", LClick(pt, e.modifiers, list) ? 1 : 0);
                _SetPort(before);
                LogSelection(list);
            }
        }
        return !(e.what == keyDown && (e.message & 0xFF) == 'q');
    });
    LDispose(list);
    DisposeWindow(w);
    return result;
}

static int RunPopup(const std::string &rsrc)
{
    if (!OpenWithBar(rsrc, {128, 129}))
        return 2;
    Rect bounds = {100, 100, 500, 500};
    WindowPtr w = NewCWindow(nullptr, &bounds, "popup", true, 0, (WindowPtr)(intptr_t)-1, false, 0);
    if (!w)
        return 2;
    SelectWindow(w);
    Rect content;
    TeloGetWindowGlobalContent(w, &content);
    printf("window %d %d\nready\n", content.left, content.top);
    fflush(stdout);
    return RunEvents([&](const EventRecord &e) {
        WindowPtr hit = nullptr;
        if (e.what == mouseDown && _FindWindow(e.where, &hit) == inContent && hit == w) {
            MenuHandle menu = NewMenu(300, "levels");
            for (const char *text : {"p", "pp", "mp", "mf", "f", "ff"})
                _AppendMenu(menu, text);
            _InsertMenu(menu, -1);
            Point at;
            TeloGetMouseGlobal(&at);
            const int32_t choice = PopUpMenuSelect(menu, at.v, at.h, 3);
            _DeleteMenu(300);
            DisposeMenu(menu);
            printf("choice %d\n", choice > 0 ? (int)(choice & 0xFFFF) : 0);
            fflush(stdout);
        }
        return !(e.what == keyDown && (e.message & 0xFF) == 'q');
    });
}

// The window menu's items as a pop-up lays them out, below and right of
// the point it opens at: "wmenu N top bottom" for each item.
enum { kPartWindowIcon = 9, kPartCollapse = 10, kWindowMenuID = -9999 };
static void LogWindowMenu()
{
    MenuHandle menu = _GetMenu(kWindowMenuID);
    if (!menu) {
        printf("wmenu none\n");
        return;
    }
    TeloCalculeLargeurToutItemMenu(menu);
    int16_t n = 1;
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, n++)
        printf("wmenu %d %d %d\n", n, item->itemRect.top, item->itemRect.bottom);
    DisposeMenu(menu);
}

int main(int argc, char **argv)
{
    if (argc > 2 && strcmp(argv[1], "list") == 0) {
        WinterSysInit();
        return RunList((uint8_t)strtol(argv[2], nullptr, 0), ResourcePath(argc - 2, argv + 2));
    }
    if (argc > 2 && (strcmp(argv[1], "dialog") == 0 || strcmp(argv[1], "alert") == 0)) {
        WinterSysInit();
        int16_t id = (int16_t)atoi(argv[2]);
        std::string rsrc = ResourcePath(argc - 2, argv + 2);
        return strcmp(argv[1], "dialog") == 0 ? RunDialog(id, rsrc) : RunAlert(id, rsrc);
    }
    if (argc > 2 && strcmp(argv[1], "menus") == 0 && strcmp(argv[2], "select") == 0) {
        WinterSysInit();
        return SelectMenus(ResourcePath(argc - 2, argv + 2));
    }
    if (argc > 1 && strcmp(argv[1], "menus") == 0) {
        WinterSysInit();
        return ShowMenus(ResourcePath(argc - 1, argv + 1));
    }
    if (argc > 1 && strcmp(argv[1], "popup") == 0) {
        WinterSysInit();
        return RunPopup(ResourcePath(argc - 1, argv + 1));
    }
    if (argc > 1 && strcmp(argv[1], "tracking") == 0) {
        WinterSysInit();
        return TrackMenus(ResourcePath(argc - 1, argv + 1));
    }
    WinterSysInit();
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "tbdemo");
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "tbdemo");
    std::string rsrc = ResourcePath(argc, argv);
    SystemDependantInitWindowSystem(1);
    WinterMDIView view;
    printf("frame 0x%lx\n", WinterSysGetMDIView(&view) ? view.window : 0UL);
    // The installed fonts, so that the window menu's items have a size.
    TeloGetFontList();
    InitWindows();
    // The library's own resources (the window menu among them), when the
    // system folder is found.
    OpenResFile("WInit.rsr");
    if (OpenResFile(rsrc.c_str()) < 0) {
        fprintf(stderr, "tbdemo: cannot open %s\n", rsrc.c_str());
        return 2;
    }
    WindowPtr inFront = (WindowPtr)(intptr_t)-1;
    GetNewCWindow(129, nullptr, inFront);
    GetNewCWindow(128, nullptr, inFront);
    GetNewCWindow(130, nullptr, nullptr);
    LogWindowMenu();
    printf("ready\n");
    LogWindows();

    const char *limit = getenv("TBDEMO_TIMEOUT_MS");
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit ? atol(limit) : 10000);
    while (std::chrono::steady_clock::now() < end) {
        EventRecord e;
        bool got = GetNextEvent(everyEvent, &e, 1);
        TeloUpdateDirtyWindows();
        if (!got) {
            usleep(2000);
            continue;
        }
        if (e.what == updateEvt) {
            Redraw((WindowPtr)(uintptr_t)e.message);
            continue; // redraws are not part of the log
        }
        printf("event what=%u message=0x%llx modifiers=0x%04x clickCount=%u\n", e.what,
               (unsigned long long)e.message, e.modifiers, e.clickCount);
        if (e.what == mouseDown) {
            WindowPtr w = nullptr;
            int16_t part = _FindWindow(e.where, &w);
            printf("part %d\n", part);
            if (w && part == inContent)
                SelectWindow(w);
            else if (w && (part == inDrag || part == kPartWindowIcon || part == kPartCollapse))
                printf("special %d\n", TeloProcessSpecialWidgets(e.where, w, part, false));
        }
        LogWindows();
        // "q", or Command-Q, which the platform posts when the window
        // manager closes the main window.
        if (e.what == keyDown && ((e.message & 0xFF) == 'q' || (e.message & 0xFF) == 'Q'))
            break;
    }
    printf("end\n");
    fflush(stdout);
    return 0;
}
