// The X CLIPBOARD selection and the toolbox scrap, as plain text: a focus-in
// asks for the system clipboard's text, which the pump then puts into the
// scrap as 'TEXT' (Mac Roman) and 'utxt' (UTF-16); a focus-out exports the
// scrap's text and takes CLIPBOARD, whose requests are then answered from a
// copy of that text. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

void WinterSysInitClipboard(void);
// Offers a copy of utf8Text as CLIPBOARD.
void WinterSysSetClipboard(const char *utf8Text);
// The selection's text (CLIPBOARD, else PRIMARY) as a new zero-terminated
// block (tag 'wsl1'), null for none.
Ptr WinterSysGetClipboard(void);
void WinterSysDisposeStrClipboard(Ptr text);
void WinterSysCallbackSelectionNotify(void);
// The pump's SelectionNotify and PropertyNotify events (XEvents): answers
// to our requests and the pieces of INCR transfers, both ways.
void WinterSysProcessSelectionNotify(void *event);
void WinterSysProcessPropertyNotify(void *event);
// Waits for the answer to a focus-in's import still under way (at most a
// second per request and per piece), taking only the clipboard's events
// off the queue; an import whose scrap changed meanwhile is dropped.
void WinterSysFinishClipboardImport(void);
// Waits until the SelectionNotify arrived or ticks passed, pumping events.
void WaitClipDataReady(int32_t ticks);
// Answers another client's request for CLIPBOARD (an XEvent).
void WinterSysProcessSelectionRequest(void *event);
void SystemDependantCvtScrapToTelo(void);
void SystemDependantCvtScrapFromTelo(void);
void SystemDependantEmptySystemScrap(void);

} // extern "C"
