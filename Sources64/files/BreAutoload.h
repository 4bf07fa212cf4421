// "AUTOLOAD.CFG" in the settings folder: the documents and special windows
// open when the application quits, from the back to the front, reopened at
// the next start when the reopen preference is on. Host byte order.
// Main thread only.
#pragma once

#include "TeloTypes.h"

void SauveAutoload(void);
// 1 when at least one document was opened.
int32_t ChargeAutoload(void);
