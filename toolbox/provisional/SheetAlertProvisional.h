// The toolbox's sheet alert in its least form until the appearance module
// builds it: a plain modal alert of a message, an explanation and up to
// three buttons. Main thread only.
#pragma once

#include "StringObjects.h"
#include "Windows.h"

extern "C" {
// A modal alert of a message, an explanation and up to three buttons (a
// title of one character or less is absent); the button chosen (1 to 3),
// 0 when the alert cannot be made. Return answers the default item's
// button 1, Escape button 2 when there is one.
int16_t TeloManageSheetAlert(WindowPtr parent, int16_t type, const char *message, const char *explication,
                             const char *bouton1, const char *bouton2, const char *bouton3, int16_t itemDefaut,
                             CFStringEncoding encodage);
}
