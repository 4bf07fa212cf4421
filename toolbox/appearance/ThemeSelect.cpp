// Theme selection. The user's Themes folder (in the preferences) is the
// only place themes are read from; the installed themes, in the library's
// data folder or beside the program, are copied into it at start-up. A
// theme folder is one that holds the command file "setup.txt", in any
// letter case, as ReadTheme opens it.
#include "ThemeSelect.h"

#include "Accessors.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Diagnostics.h"
#include "DirtyRects.h"
#include "MenusBar.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PhysicalWindows.h"
#include "Resources.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "TextState.h"
#include "ThemeLoad.h"
#include "ThemeState.h"
#include "VectMenu.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSysCompositor.h"
#include "WinterSysDefaults.h"
#include "WinterSysFiles.h"
#include "WinterSysStartup.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

enum { kPathBytes = 2048, kNameBytes = 256 };

const char kCommandFile[] = "setup.txt";
const char kSettingsFile[] = "settings.txt";
const char kThemesFolder[] = "Themes";

// Control definitions whose text is in the push-button font.
const uint16_t kPushButtonProc = 0;
const uint16_t kBevelButtonProc = 368;
const int16_t kFirstThemeFontNumber = 257;

bool IsDots(const char *name) { return strcmp(name, ".") == 0 || strcmp(name, "..") == 0; }

// "<folder>/<name>" in out; false when it does not fit.
bool Join(char *out, size_t size, const char *folder, const char *name)
{
    const size_t n = strlen(folder);
    const int written = snprintf(out, size, "%s%s%s", folder, n && folder[n - 1] == '/' ? "" : "/", name);
    return written > 0 && (size_t)written < size;
}

// Whether folder (a path) holds a plain file named "setup.txt" in any
// letter case.
bool HoldsCommandFile(const char *folder)
{
    char pattern[kPathBytes];
    if (!Join(pattern, sizeof pattern, folder, "*.*"))
        return false;
    TeloFindFileRec rec;
    rec.recordSize = kTeloFindFileRecordSize;
    bool found = false;
    for (bool more = TeloFindFirstFile(pattern, &rec); more && !found; more = TeloFindNextFile(&rec))
        found = !(rec.foundAttributes & kTeloAttrFolder) && strcasecmp(rec.name, kCommandFile) == 0;
    TeloFindClose(&rec);
    return found;
}

// The first theme folder of the current folder (the Themes folder), in
// the listing's order.
bool FirstThemeHere(char *name, size_t size)
{
    char here[kPathBytes];
    if (!TeloGetCurrentDir(here, sizeof here))
        return false;
    char pattern[kPathBytes];
    if (!Join(pattern, sizeof pattern, here, "*.*"))
        return false;
    TeloFindFileRec rec;
    rec.recordSize = kTeloFindFileRecordSize;
    bool found = false;
    for (bool more = TeloFindFirstFile(pattern, &rec); more && !found; more = TeloFindNextFile(&rec)) {
        if (!(rec.foundAttributes & kTeloAttrFolder) || IsDots(rec.name) || strlen(rec.name) >= size)
            continue;
        char folder[kPathBytes];
        if (Join(folder, sizeof folder, here, rec.name) && HoldsCommandFile(folder)) {
            snprintf(name, size, "%s", rec.name);
            found = true;
        }
    }
    TeloFindClose(&rec);
    return found;
}

// The first word of the Themes folder's "settings.txt" (the current
// folder), up to the end of its line; false without the file or a word.
bool SettingsTheme(char *name, size_t size)
{
    FILE *f = Telofopen(kSettingsFile, "rb");
    if (!f)
        return false;
    char line[kNameBytes];
    const bool read = fgets(line, sizeof line, f) != nullptr;
    fclose(f);
    if (!read)
        return false;
    line[strcspn(line, "\r\n")] = 0;
    const char *start = line + strspn(line, " \t");
    const size_t length = strcspn(start, " \t");
    if (length == 0 || length >= size)
        return false;
    memcpy(name, start, length);
    name[length] = 0;
    return true;
}

// The installed Themes folder: in the library's data folder, else beside
// the program.
bool InstalledThemesFolder(char *out, size_t size)
{
    char base[kPathBytes];
    GetPathStdTelo(base);
    char saved[kPathBytes];
    const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    bool found = false;
    if (base[0] && Join(out, size, base, kThemesFolder))
        found = TeloSetCurrentDir(out) == 0;
    if (!found && SystemDependantGetApplicationExePath(base) && base[0] && Join(out, size, base, kThemesFolder))
        found = TeloSetCurrentDir(out) == 0;
    if (haveSaved)
        TeloSetCurrentDir(saved);
    return found;
}

// Copies from to to through a temporary file renamed at the end, so that
// a failed copy never leaves a cut file under the real name.
bool CopyFile(const char *from, const char *to)
{
    FILE *in = Telofopen(from, "rb");
    if (!in)
        return false;
    char temporary[kPathBytes];
    if (snprintf(temporary, sizeof temporary, "%s.tmp", to) >= (int)sizeof temporary) {
        fclose(in);
        return false;
    }
    FILE *out = Telofopen(temporary, "wb");
    if (!out) {
        fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[16384];
    size_t n;
    while (ok && (n = fread(buffer, 1, sizeof buffer, in)) > 0)
        ok = fwrite(buffer, 1, n, out) == n;
    ok = ok && !ferror(in);
    fclose(in);
    ok = fclose(out) == 0 && ok;
    ok = ok && rename(temporary, to) == 0;
    if (!ok) {
        remove(temporary);
        TeloErreur("The theme file %s could not be copied to %s", from, to);
    }
    return ok;
}

// Brings the user's copy of one installed theme folder up to date.
void UpdateThemeFolder(const char *installed, const char *user, const char *name)
{
    char source[kPathBytes], target[kPathBytes], pattern[kPathBytes];
    if (!Join(source, sizeof source, installed, name) || !Join(target, sizeof target, user, name) ||
        !Join(pattern, sizeof pattern, source, "*.*"))
        return;
    if (SystemDependantaccess(target, 0) != 0 && SystemDependant_mkdir(target) != 0) {
        TeloErreur("The theme folder %s could not be made", target);
        return;
    }
    TeloFindFileRec rec;
    rec.recordSize = kTeloFindFileRecordSize;
    for (bool more = TeloFindFirstFile(pattern, &rec); more; more = TeloFindNextFile(&rec)) {
        if (rec.foundAttributes & kTeloAttrFolder)
            continue;
        char from[kPathBytes], to[kPathBytes];
        if (!Join(from, sizeof from, source, rec.name) || !Join(to, sizeof to, target, rec.name))
            continue;
        const bool missing = SystemDependantaccess(to, 0) != 0;
        if (!missing && SystemDependantGetFileTime(from) <= SystemDependantGetFileTime(to))
            continue;
        if (CopyFile(from, to))
            SystemDependantCopyTimeFile(from, to);
    }
    TeloFindClose(&rec);
}

void UpdateControlFonts(WindowRecord *w)
{
    for (ControlHandle c = (ControlHandle)w->controlList; c && *c; c = (*c)->nextControl) {
        ControlRecord *r = *c;
        if (r->txFont < kFirstThemeFontNumber)
            continue;
        const uint16_t kind =
            r->procID == kPushButtonProc || r->procID == kBevelButtonProc ? kThemePushButtonFont : kThemeApplicationFont;
        Str255 name;
        int16_t size = 0;
        uint8_t style = 0;
        name[0] = 0;
        if (GetThemeFont(kind, 0, name, &size, &style) != noErr || !name[0])
            continue;
        int16_t number = 0;
        GetFNum(name, &number);
        r = *c;
        r->txFont = number;
        r->txSize = size;
        r->txFace = style;
    }
}

void ApplyClassEffects(WindowRecord *w)
{
    TeloWindowClassEffect effect;
    TeloGetDefaultWindowClassEffect((int16_t)w->windowClass, &effect);
    // A window made opaque stays so (the full mixer, opened opaque, was
    // see-through after each refresh of the theme, a preferences dialog's
    // Cancel among them).
    if (w->transparency != 0)
        TeloSetWindowTranslucentRatio(w, effect.translucency);
    TeloSetWindowBlurRadius(w, effect.blurRadius);
    TeloGetDefaultWindowClassShadow((int16_t)w->windowClass, &w->classShadow);
}

void ReframeWindow(WindowRecord *w)
{
    GrafPort *port = (GrafPort *)&w->port;
    TeloInitMargins(port);
    if (w->windowDefProc)
        w->windowDefProc((int16_t)w->procID, w, kWindowCalcRgnsMsg, 0);
    Rect global;
    TeloGetWindowGlobalContent(w, &global);
    TeloMoveAndSizeWindow(w, 0, &global, true, true, true, true);
    _SetPort(port);
    TeloPrepareWindowBackground(w);
    EraseRect(&port->portRect);
    if (w->windowDefProc)
        w->windowDefProc((int16_t)w->procID, w, kWindowDrawMsg, 0);
    InvalWindowRect(w, &port->portRect);
}

} // namespace

extern "C" {

Boolean SetTheme(const char *name)
{
    char first[kNameBytes];
    if (!name) {
        char saved[kPathBytes];
        const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
        if (SetThemeDir() && FirstThemeHere(first, sizeof first))
            name = first;
        if (haveSaved)
            TeloSetCurrentDir(saved);
    }
    Boolean replaced = false;
    if (name && name[0]) {
        if (Collection theme = ReadTheme(name, true)) {
            TeloFreeThemeBrushes();
            TeloFreeFontIds();
            // The name may be the old theme's own, which the install frees.
            char kept[kNameBytes];
            snprintf(kept, sizeof kept, "%s", name);
            TeloSetCurrentTheme(theme, kept);
            replaced = true;
        }
    }
    TeloInitDarkMode();
    TeloCalculeMBarHeight();
    SystemDependantUpdateAll();
    return replaced;
}

void InitTheme(void)
{
    char saved[kPathBytes];
    const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    if (SetThemeDir()) {
        char tried[kNameBytes] = "";
        const char *given = TeloGetDefaultThemeName();
        if (given && given[0])
            snprintf(tried, sizeof tried, "%s", given);
        else if (!SettingsTheme(tried, sizeof tried))
            SystemDependantGetDefaultTheme(tried);
        if (!SetTheme(tried)) {
            char platform[kNameBytes] = "";
            SystemDependantGetDefaultTheme(platform);
            if (strcmp(platform, tried) == 0 || !SetTheme(platform))
                SetTheme(nullptr);
        }
    }
    if (haveSaved)
        TeloSetCurrentDir(saved);
    UpdateThemeOnScreen();
}

void UpdateThemeOnScreen(void)
{
    GrafPort *saved = qd.thePort;
    TeloRecalcAllMenuItems();
    for (WindowPeek w = WindowList; w; w = w->nextWindow) {
        ApplyClassEffects(w);
        UpdateControlFonts(w);
        ReframeWindow(w);
    }
    _SetPort(saved);
    TeloRetraceDesktop(nullptr);
    GrafPort *frame = &TeloFrameGrafPort;
    TeloAddDirtyRectPort(frame, frame->portRect.left, frame->portRect.top, (int16_t)(frame->portRect.right - 1),
                         (int16_t)(frame->portRect.bottom - 1));
    for (WindowPeek w = WindowList; w; w = w->nextWindow)
        InvalWindowRect(w, &w->port.portRect);
    TeloDrawMenuBar();
}

void TeloMajSkinDir(void)
{
    char saved[kPathBytes];
    const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    char user[kPathBytes], installed[kPathBytes];
    if (SetThemeDir() && TeloGetCurrentDir(user, sizeof user) && InstalledThemesFolder(installed, sizeof installed)) {
        char pattern[kPathBytes];
        if (Join(pattern, sizeof pattern, installed, "*.*")) {
            TeloFindFileRec rec;
            rec.recordSize = kTeloFindFileRecordSize;
            for (bool more = TeloFindFirstFile(pattern, &rec); more; more = TeloFindNextFile(&rec)) {
                char folder[kPathBytes];
                if (!(rec.foundAttributes & kTeloAttrFolder) || IsDots(rec.name) ||
                    !Join(folder, sizeof folder, installed, rec.name) || !HoldsCommandFile(folder))
                    continue;
                UpdateThemeFolder(installed, user, rec.name);
            }
            TeloFindClose(&rec);
        }
    }
    if (haveSaved)
        TeloSetCurrentDir(saved);
}

} // extern "C"
