// What each window class takes from the theme: how its windows open and
// close, how see-through they are, how much of what lies behind them is
// blurred, and their shadow. The theme's items ('ttra' and 'tsha') hold
// per-class records, with class -1 as every other class's fallback; a
// theme that says nothing about effects gets the table below, under which
// menus and alerts slide in slightly see-through, floating windows show a
// fifth of what lies behind them, and dialogs and documents stay opaque.
// Main thread only.
#include "Appearance.h"

#include "ThemeFile.h"
#include "ThemeState.h"
#include "Windows.h"
#include "WinterSysStubs.h"

#include <cstring>
#include <initializer_list>

namespace {

const CollectionTag kTagWindowEffect = TELO_FOURCC('t', 't', 'r', 'a');
const CollectionTag kTagWindowShadow = TELO_FOURCC('t', 's', 'h', 'a');
const int32_t kFallbackClass = -1;
// A port without pixels yet gets this depth when it is first drawn.
const uint16_t kDepthOfNewPorts = 32;
const uint16_t kLeastTranslucentDepth = 24;

enum { kNone = 0, kFromTop = 1, kFromLeft = 2, kFade = 7 };

struct ClassDefault {
    int16_t windowClass;
    TeloWindowClassEffect effect;
};

// Opening effect and duration, closing effect and duration, translucency
// in thousandths, blur radius.
const ClassDefault kDefaults[] = {
    {10, {kFromTop, 100, kNone, 100, 75, 0}},  // first menu pane
    {11, {kFromLeft, 200, kNone, 100, 75, 0}}, // hierarchical menu pane
    {20, {kFromLeft, 200, kNone, 100, 75, 0}},
    {12, {kFade, 100, kFade, 100, 75, 0}},     // pop-up menu pane
    {13, {kNone, 100, kNone, 100, 75, 0}},     // other menu panes
    {101, {kFromTop, 100, kFromTop, 100, 85, 0}}, // alert
    {102, {kFromTop, 100, kFromTop, 100, 85, 0}}, // alert sheet
    {103, {kFade, 200, kFade, 200, 0, 0}},     // modal
    {104, {kFade, 200, kFade, 200, 0, 0}},     // modal sheet
    {105, {kFade, 100, kFade, 100, 200, 0}},   // floating
    {106, {kFade, 300, kFade, 300, 0, 0}},     // document
};
const TeloWindowClassEffect kOtherClasses = {kNone, 100, kNone, 100, 0, 0};

// The theme's item of the class, else of the fallback class.
bool ThemeItem(CollectionTag tag, int16_t windowClass, void *out, int32_t size)
{
    Collection theme = TeloCurrentTheme();
    if (!theme)
        return false;
    for (int32_t id : {(int32_t)windowClass, kFallbackClass}) {
        int32_t got = size;
        if (GetCollectionItem(theme, tag, id, &got, out) == noErr && got == size)
            return true;
    }
    return false;
}

} // namespace

extern "C" {

OSStatus TeloGetDefaultWindowClassEffect(int16_t windowClass, TeloWindowClassEffect *effect)
{
    if (!effect)
        return paramErr;
    WindowClassEffect item;
    if (ThemeItem(kTagWindowEffect, windowClass, &item, sizeof item)) {
        effect->openEffect = (int16_t)item.openEffect;
        effect->openDuration = item.openDuration;
        effect->closeEffect = (int16_t)item.closeEffect; // its low 16 bits
        effect->closeDuration = item.closeDuration;
        effect->translucency = (uint16_t)item.translucency;
        effect->blurRadius = (uint16_t)item.blurRadius;
        return noErr;
    }
    return TeloGetBuiltInWindowClassEffect(windowClass, effect);
}

OSStatus TeloGetBuiltInWindowClassEffect(int16_t windowClass, TeloWindowClassEffect *effect)
{
    if (!effect)
        return paramErr;
    *effect = kOtherClasses;
    for (const ClassDefault &d : kDefaults)
        if (d.windowClass == windowClass)
            *effect = d.effect;
    return noErr;
}

OSStatus TeloSetDefaultWindowClassEffect(int16_t windowClass, const TeloWindowClassEffect *effect)
{
    Collection theme = TeloCurrentTheme();
    if (!effect || !theme)
        return paramErr;
    WindowClassEffect item = {};
    item.openEffect = effect->openEffect;
    item.openDuration = effect->openDuration;
    item.closeEffect = effect->closeEffect;
    item.closeDuration = effect->closeDuration;
    item.translucency = (int16_t)effect->translucency;
    item.blurRadius = (int16_t)effect->blurRadius;
    return AddCollectionItem(theme, kTagWindowEffect, windowClass, sizeof item, &item);
}

OSStatus TeloGetDefaultWindowClassShadow(int16_t windowClass, TeloWindowShadow *shadow)
{
    if (!shadow)
        return paramErr;
    WindowClassShadow item;
    memset(shadow, 0, sizeof *shadow);
    if (!ThemeItem(kTagWindowShadow, windowClass, &item, sizeof item))
        return noErr;
    shadow->offsetH = item.values[0];
    shadow->offsetV = item.values[1];
    shadow->blurRadius = item.values[2];
    shadow->spread = item.values[3];
    shadow->strength = item.values[4];
    shadow->colour = item.colour;
    return noErr;
}

OSStatus TeloSetDefaultWindowClassShadow(int16_t windowClass, const TeloWindowShadow *shadow)
{
    Collection theme = TeloCurrentTheme();
    if (!shadow || !theme)
        return paramErr;
    WindowClassShadow item;
    item.values[0] = shadow->offsetH;
    item.values[1] = shadow->offsetV;
    item.values[2] = shadow->blurRadius;
    item.values[3] = shadow->spread;
    item.values[4] = shadow->strength;
    item.colour = shadow->colour;
    return AddCollectionItem(theme, kTagWindowShadow, windowClass, sizeof item, &item);
}

void TeloSetWindowTranslucentRatio(WindowRecord *w, uint16_t ratio)
{
    if (!w)
        return;
    SystemDependantSetWindowTransparency(w, ratio);
    GrafPort *port = &w->port;
    const uint16_t depth = port->pixelDepth ? port->pixelDepth : kDepthOfNewPorts;
    if (depth < kLeastTranslucentDepth)
        ratio = 0;
    w->transparency = ratio;
    if (ratio)
        TeloAllocateTranslucentData(port);
    else
        TeloDisposeTranslucentData(port);
    w->effectRect = Rect{0, 0, port->pixelHeight, port->pixelWidth};
}

void TeloSetWindowBlurRadius(WindowRecord *w, uint16_t radius)
{
    if (!w)
        return;
    w->blurBehind = radius;
    w->effectRect = Rect{0, 0, w->port.pixelHeight, w->port.pixelWidth};
}

} // extern "C"
