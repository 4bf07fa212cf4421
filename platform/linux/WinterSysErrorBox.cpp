// The message boxes; see WinterSysErrorBox.h. The box runs its own event
// loop, taking from the connection only the events of its own window, so
// that the main window's events stay queued for the pump.
#include "WinterSysErrorBox.h"

#include "FontSettings.h"
#include "WinterSysMDI.h"
#include "WinterSysX11.h"

#include <X11/keysym.h>

#include <atomic>
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

// Puts a message in a small X11 window and returns which button was chosen. The box functions all
// go through ShowBox, which picks the connection, and then RunBox, which breaks the text with
// WinterSysLayoutMessageBox, builds the window and loops until the answer is 0 or 1. An answer of
// -1 means no display could be had; callers then write the text to standard error or count it as a
// refusal. The procedure held here is consulted by SystemDependantErrorBox alone, so the other
// entry points show the real box even when one is installed.
std::atomic<WinterSysErrorBoxProc> gBoxProc{nullptr};

const char kErrorTitle[] = "TELO ERROR";
const char kConfirmTitle[] = "Confirm";
const int kFallbackLineHeight = 12, kFallbackAscent = 10, kFallbackCharWidth = 10;
const int kMaxFonts = 1000;

bool HasNoCase(const char *s, const char *part)
{
    size_t n = strlen(part);
    for (; *s; s++)
        if (strncasecmp(s, part, n) == 0)
            return true;
    return false;
}

// The length test comes first, so that s + a - b never points before the start of a short name.
bool EndsNoCase(const char *s, const char *part)
{
    size_t a = strlen(s), b = strlen(part);
    return a >= b && strcasecmp(s + a - b, part) == 0;
}

// The font name's score; the highest positive one is used.
int ScoreFont(const char *name)
{
    bool sans = HasNoCase(name, "sans-serif");
    int score = sans ? 1000 : 0;
    bool iso = HasNoCase(name, "iso");
    // An ISO font outside the 8859 family loses its points, keeping 100 only if it is sans-serif,
    // because the text is drawn as Latin-1 bytes.
    if (iso && !HasNoCase(name, "8859"))
        score = sans ? 100 : 0;
    if (iso && EndsNoCase(name, "8859-1"))
        score += 2000;
    if (iso && HasNoCase(name, "8859-15"))
        score += 1500;
    // Small terms that rank fonts of the same encoding, with 13 pixels preferred.
    // "-adobe-helvetica-medium-r-normal--12-120-75-75-p-67-iso8859-1" gets 2000 for its ending, 1
    // for medium, 10 for normal and 50 for the size: 2061.
    const struct {
        const char *part;
        int value;
    } terms[] = {{"medium", 1},   {"normal", 10},  {"-o-", -10},   {"-bold-", -10}, {"--10-", 15},
                 {"--11-", 20},   {"--12-", 50},   {"--13-", 60},  {"--14-", 40},   {"--15-", 30},
                 {"--16-", 10}};
    for (const auto &t : terms)
        if (HasNoCase(name, t.part))
            score += t.value;
    return score;
}

// Null when the server lists no font, none scores above 0, or the chosen one fails to load; RunBox
// then uses the fallback sizes. The first of several equal scores wins, and the list is freed only
// after the load, which still reads the name from it.
XFontStruct *ChooseFont(Display *d)
{
    int count = 0;
    char **names = XListFonts(d, "*", kMaxFonts, &count);
    if (!names)
        return nullptr;
    int best = 0, bestIndex = -1;
    for (int i = 0; i < count; i++) {
        int s = ScoreFont(names[i]);
        if (s > best) {
            best = s;
            bestIndex = i;
        }
    }
    XFontStruct *font = bestIndex >= 0 ? XLoadQueryFont(d, names[bestIndex]) : nullptr;
    XFreeFontNames(names);
    return font;
}

// The measure RunBox gives the layout once a font is loaded; context must be that XFontStruct.
int32_t MeasureFont(const char *text, int32_t len, void *context)
{
    return XTextWidth((XFontStruct *)context, text, len);
}

// Takes any colour, not only greys: the box's yellowish paper comes from here too. Black stands in
// when the colormap has no cell left.
unsigned long Grey(Display *d, int screen, unsigned short r, unsigned short g, unsigned short b)
{
    XColor c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(d, DefaultColormap(d, screen), &c))
        return BlackPixel(d, screen);
    return c.pixel;
}

struct Button {
    int left, top, right, bottom;
    const char *label;
};

bool Inside(const Button &b, int x, int y) { return x >= b.left && x < b.right && y >= b.top && y < b.bottom; }

// Draws three nested one-pixel frames, light at the top and left, dark at the bottom and right,
// which give the raised look. The face starts 4 pixels in, so a one-pixel line of paper shows
// between frame and face. The label is drawn twice, a light copy one pixel down and right first,
// so that the black one lies over it.
void DrawButton(Display *d, Window w, GC gc, int screen, const Button &b, unsigned short face, int ascent)
{
    const unsigned short light[3] = {0xF000, 0xD000, 0xB000}, dark[3] = {0x6000, 0x8000, 0xA000};
    for (int i = 0; i < 3; i++) {
        int l = b.left + i, t = b.top + i, r = b.right - 1 - i, btm = b.bottom - 1 - i;
        XSetForeground(d, gc, Grey(d, screen, light[i], light[i], light[i]));
        XDrawLine(d, w, gc, l, t, r, t);
        XDrawLine(d, w, gc, l, t, l, btm);
        XSetForeground(d, gc, Grey(d, screen, dark[i], dark[i], dark[i]));
        XDrawLine(d, w, gc, l + 1, btm, r, btm);
        XDrawLine(d, w, gc, r, t + 1, r, btm);
    }
    XSetForeground(d, gc, Grey(d, screen, face, face, face));
    XFillRectangle(d, w, gc, b.left + 4, b.top + 4, (unsigned)(b.right - b.left - 8), (unsigned)(b.bottom - b.top - 8));
    int base = b.top + ascent + 8;
    int len = (int)strlen(b.label);
    XSetForeground(d, gc, Grey(d, screen, 0xE000, 0xE000, 0xE000));
    XDrawString(d, w, gc, b.left + 33, base + 1, b.label, len);
    XSetForeground(d, gc, BlackPixel(d, screen));
    XDrawString(d, w, gc, b.left + 32, base, b.label, len);
}

struct BoxWindow {
    Window window;
    Atom deleteAtom;
};

// The predicate for XIfEvent. It only compares fields, since Xlib must not be called from inside a
// predicate.
Bool OfWindow(Display *, XEvent *e, XPointer arg) { return e->xany.window == *(Window *)arg; }

// Shows the box on display d and runs it to its answer.
int32_t RunBox(Display *d, const char *title, const char *text, bool confirm)
{
    int screen = DefaultScreen(d);
    XFontStruct *font = ChooseFont(d);
    static WinterBoxLayout layout; // large; boxes are modal, one at a time
    if (font)
        WinterSysLayoutMessageBox(text, MeasureFont, font, font->ascent + font->descent + 3, font->ascent, &layout);
    else
        WinterSysLayoutMessageBox(text, nullptr, nullptr, kFallbackLineHeight, kFallbackAscent, &layout);
    int width = layout.width, height = layout.height, lh = layout.lineHeight;
    bool french = TeloGetLangue() == 0;
    const char *first = confirm ? (french ? "Oui" : "Yes") : "OK";
    const char *second = french ? "Non" : "No";
    auto labelWidth = [&](const char *s) {
        return font ? XTextWidth(font, s, (int)strlen(s)) : kFallbackCharWidth * (int)strlen(s);
    };
    // A button is its label plus 64 pixels wide and a line plus 16 high, which matches the offsets
    // 32 and 8 in DrawButton. Without a font, "OK" measures 20, so in a box 316 wide it runs from
    // 224 to 308.
    Button b1 = {width - 72 - labelWidth(first), height - 24 - lh, width - 8, height - 8, first};
    Button b2 = {b1.left - 88 - labelWidth(second), b1.top, b1.left - 16, b1.bottom, second};

    // Centred across, with its middle a quarter of the way down the screen: a box 72 high on 1080
    // rows starts at 270 - 36 = 234. Negative places are clamped to 0 when the window is made.
    int x = (DisplayWidth(d, screen) - width) / 2;
    int y = DisplayHeight(d, screen) / 4 - height / 2;
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), x < 0 ? 0 : x, y < 0 ? 0 : y, (unsigned)width,
                                   (unsigned)height, 1, BlackPixel(d, screen), WhitePixel(d, screen));
    XStoreName(d, w, title);
    Atom deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &deleteAtom, 1);
    // Set before the window is mapped, since a window manager reads the initial state from this
    // property at that time.
    Atom state = XInternAtom(d, "_NET_WM_STATE", False), above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, (unsigned char *)&above, 1);
    XSizeHints *hints = XAllocSizeHints();
    if (hints) {
        // Equal minimum and maximum sizes ask for a fixed size; the button places and the repaint
        // use width and height as computed here and follow no resize.
        hints->flags = PMinSize | PMaxSize | PPosition;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        hints->x = x;
        hints->y = y;
        XSetWMNormalHints(d, w, hints);
        XFree(hints);
    }
    XSelectInput(d, w, ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask);
    GC gc = XCreateGC(d, w, 0, nullptr);
    if (font)
        XSetFont(d, gc, font->fid);
    XMapRaised(d, w);
    XFlush(d);

    unsigned long paper = Grey(d, screen, 0xF000, 0xE000, 0x8000);
    int32_t answer = -1;
    while (answer < 0) {
        XEvent e;
        XIfEvent(d, &e, OfWindow, (XPointer)&w);
        switch (e.type) {
        case Expose:
            // A count above 0 announces more exposures to come; the last one repaints the whole
            // box.
            if (e.xexpose.count)
                break;
            XSetForeground(d, gc, paper);
            XFillRectangle(d, w, gc, 0, 0, (unsigned)width, (unsigned)height);
            XSetForeground(d, gc, BlackPixel(d, screen));
            for (int i = 0; i < layout.lineCount; i++)
                XDrawString(d, w, gc, 8, layout.ascent + 8 + i * lh, layout.text + layout.lineStart[i],
                            layout.lineLength[i]);
            DrawButton(d, w, gc, screen, b1, 0xE000, layout.ascent);
            if (confirm)
                DrawButton(d, w, gc, screen, b2, 0xC000, layout.ascent);
            XFlush(d);
            break;
        // Whichever mouse button is pressed counts. A press outside the buttons leaves the answer
        // at -1 and the loop goes on.
        case ButtonPress:
            if (Inside(b1, e.xbutton.x, e.xbutton.y))
                answer = 0;
            else if (confirm && Inside(b2, e.xbutton.x, e.xbutton.y))
                answer = 1;
            break;
        // XSetInputFocus is an error on a window not yet viewable, so the focus is taken here and
        // not straight after XMapRaised.
        case MapNotify:
            // Without a window manager nobody else gives the box the keys.
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
            break;
        case KeyPress: {
            // Return takes the first button, Escape the second (or the only).
            KeySym key = XLookupKeysym(&e.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter)
                answer = 0;
            else if (key == XK_Escape)
                answer = confirm ? 1 : 0;
            break;
        }
        // Closing the window answers 1 even with a single button; WinterSysDisplayConfirm reads
        // that as no.
        case ClientMessage:
            if ((Atom)e.xclient.data.l[0] == deleteAtom)
                answer = 1;
            break;
        default:
            break;
        }
    }
    XUnmapWindow(d, w);
    XDestroyWindow(d, w);
    XFreeGC(d, gc);
    if (font)
        XFreeFont(d, font);
    // On the main connection nothing else may flush soon, and the box would stay on screen with
    // its requests still buffered.
    XFlush(d);
    return answer;
}

// write may take only part of the text, so the loop goes on from where it stopped. A failed or
// empty write gives up on the rest instead of spinning.
void ToStandardError(const char *text)
{
    size_t len = strlen(text);
    while (len) {
        ssize_t w = write(2, text, len);
        if (w <= 0)
            break;
        text += w;
        len -= (size_t)w;
    }
    ssize_t w = write(2, "\n", 1);
    (void)w;
}

// The box on the main connection, or on one of its own; -1 without any.
int32_t ShowBox(const char *title, const char *text, bool confirm, bool ownConnection)
{
    WinterMDIView view{};
    Display *d = nullptr;
    bool opened = false;
    // The main connection is borrowed and left open; only one opened here is closed after the
    // answer.
    if (!ownConnection && WinterSysGetMDIView(&view) && view.display) {
        d = (Display *)view.display;
    } else {
        d = XOpenDisplay(nullptr);
        opened = d != nullptr;
    }
    if (!d)
        return -1;
    int32_t answer = RunBox(d, title, text ? text : "", confirm);
    if (opened)
        XCloseDisplay(d);
    return answer;
}

} // namespace

extern "C" {

// Works in two passes: the text is first cleaned into out->text, then cut into lines recorded as
// offsets and lengths in that copy. The caller's text is not needed afterwards.
void WinterSysLayoutMessageBox(const char *text, WinterBoxMeasure measure, void *context, int32_t lineHeight,
                               int32_t ascent, WinterBoxLayout *out)
{
    memset(out, 0, sizeof *out);
    out->lineHeight = lineHeight;
    out->ascent = ascent;
    auto width = [&](int32_t start, int32_t len) {
        return measure ? measure(out->text + start, len, context) : kFallbackCharWidth * len;
    };
    // Control bytes become blanks, CR and LF (or the pair) line ends.
    int32_t n = 0;
    // One byte is kept for the terminator, so text past 4095 cleaned bytes is dropped.
    const int32_t cap = (int32_t)sizeof out->text - 1;
    for (const uint8_t *p = (const uint8_t *)(text ? text : ""); *p && n < cap; p++) {
        // The CR of a pair is skipped and its LF makes the single line end.
        if (*p == '\r' && p[1] == '\n')
            continue;
        uint8_t c = *p;
        if (c >= 0x80) {
            // The box's fonts are Latin-1: two-byte UTF-8 below U+0100 maps
            // to its byte, anything else shows as "?".
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            uint32_t u = c & (0x3F >> extra);
            // C3 A9 gives 3, then 3 x 64 + 41 = 233, the Latin-1 byte E9; E2 82 AC gives 8364 and
            // becomes "?". The terminator is no continuation byte, so a sequence cut short cannot
            // run past the end.
            for (int k = 0; k < extra && (p[1] & 0xC0) == 0x80; k++)
                u = (u << 6) | (*++p & 0x3F);
            c = u < 0x100 ? (uint8_t)u : '?';
        }
        // c is unsigned, so bytes from 0x80 up are not mistaken for control bytes.
        out->text[n++] = (c == '\r' || c == '\n') ? '\n' : (c < 33 ? ' ' : (char)c);
    }
    out->text[n] = 0;
    int32_t widest = 0, start = 0;
    // With <= an empty text still gives one empty line, as does a line end closing the text. Lines
    // beyond kWinterBoxMaxLines are dropped.
    while (start <= n && out->lineCount < kWinterBoxMaxLines) {
        int32_t end = start;
        while (end < n && out->text[end] != '\n')
            end++;
        int32_t len = end - start, w = width(start, len), next = end + 1;
        if (w > kWinterBoxMaxLineWidth) {
            // The longest part that fits, broken at its last blank, else
            // between characters (a line without blanks).
            int32_t fit = 1;
            while (fit < len && width(start, fit + 1) <= kWinterBoxMaxLineWidth)
                fit++;
            int32_t blank = -1;
            // Starts at the character just after the fitting part, so a word ending exactly at the
            // limit stays whole. At 10 pixels a byte, 60 characters are too wide and 55 fit; with
            // the last blank at 50 the line keeps 50 and the next starts at 51, without the blank.
            for (int32_t i = fit; i > 0; i--)
                if (out->text[start + i] == ' ') {
                    blank = i;
                    break;
                }
            if (blank > 0) {
                len = blank;
                next = start + blank + 1;
            } else {
                len = fit;
                next = start + fit;
            }
            // A broken line counts as full width, so its box is 566 wide.
            w = kWinterBoxMaxLineWidth;
        }
        out->lineStart[out->lineCount] = start;
        out->lineLength[out->lineCount] = len;
        out->lineCount++;
        if (w > widest)
            widest = w;
        start = next;
        if (end >= n && next > n)
            break;
    }
    // The 16 is the 8-pixel margin on each side. The 60 holds the margins, the button's padding
    // and the gap above it: one line of 12 gives a height of 72, with text from 8 to 20 and
    // buttons from 36 to 64.
    out->width = (widest > kWinterBoxMinTextWidth ? widest : kWinterBoxMinTextWidth) + 16;
    out->height = out->lineCount * lineHeight + 60;
}

void WinterSysErrorBox(const char *text)
{
    if (ShowBox(kErrorTitle, text, false, false) < 0)
        ToStandardError(text ? text : "");
}

// Only the first button gives true; the second, a close and a missing display all give false.
Boolean WinterSysDisplayConfirm(const char *text) { return ShowBox(kConfirmTitle, text, true, false) == 0; }

int32_t WinterSysMessageBox(const char *title, const char *text, Boolean confirm)
{
    int32_t answer = ShowBox(title ? title : "", text, confirm, false);
    if (answer < 0) {
        ToStandardError(text ? text : "");
        return 1;
    }
    return answer;
}

int32_t WinterSysCrashMessageBox(const char *text, Boolean confirm)
{
    int32_t answer = ShowBox(confirm ? kConfirmTitle : kErrorTitle, text, confirm, true);
    if (answer < 0) {
        ToStandardError(text ? text : "");
        return 1;
    }
    return answer;
}

void SystemDependantErrorBox(const char *text)
{
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it
    // in between.
    WinterSysErrorBoxProc proc = gBoxProc.load();
    if (proc) {
        proc(text ? text : "");
        return;
    }
    WinterSysErrorBox(text);
}

// A call that has already loaded the old procedure still runs it, so that procedure must stay
// callable.
void WinterSysSetErrorBoxProc(WinterSysErrorBoxProc proc) { gBoxProc.store(proc); }

} // extern "C"
