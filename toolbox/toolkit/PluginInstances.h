// The calls a host program uses when the toolbox runs embedded in the host's
// windows: each embedding is an instance with a host-given id and a toolbox
// window attached to a host window. Nothing inside the program calls these.
// The instance list is not locked by the calls themselves: a host calling
// from several threads brackets them with the plug-in critical section.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct WindowRecord;
struct GrafPort;

extern "C" {

struct PluginInstance {
    int32_t id;             // given by the host
    WindowRecord *window;
    int32_t reserved[4];    // cleared at creation
    uint64_t hostData;      // the host's own value
    PluginInstance *next;   // newest first
};

typedef void (*PluginSizeCallback)(int32_t id);
extern PluginSizeCallback SetSizeCallback;

Boolean TeloIsPlugin(void);
// The host sets plug-in mode before starting the toolbox.
void TeloSetPlugin(Boolean plugin);
void TeloStartPluginCriticalSection(void);
void TeloEndPluginCriticalSection(void);
int32_t TeloInitPluginSystem(void);
int32_t TeloExitPluginSystem(void);
void TeloPluginSetInstanceWindow(int32_t id, void *hostWindow);
void TeloPluginDestroyInstanceWindow(int32_t id);
PluginInstance *TeloGetPluginInstance(int32_t id);
WindowRecord *TeloPluginGetInstanceWindow(int32_t id);
int32_t TeloPluginGetIDFromWindow(WindowRecord *window);
int32_t TeloPluginGetIDFromHWND(void *hostWindow);
int32_t TeloPluginGetIDFromMousePos(int16_t h, int16_t v);
void TeloPluginGetXYWindow(int32_t id, int16_t *h, int16_t *v);
uint64_t TeloPluginGetInstanceData(int32_t id);
void TeloPluginSetInstanceData(int32_t id, uint64_t value);
void TeloPluginGetRect(int32_t id, Rect *rect);
void TeloPluginSetResizeCallback(PluginSizeCallback proc);
void TeloPluginCheckResize(int32_t id, Boolean force);
// The banner's text size for a port of that size (the current port's font
// state is changed).
int16_t TeloPluginBannerSize(int16_t width, int16_t height);

} // extern "C"
