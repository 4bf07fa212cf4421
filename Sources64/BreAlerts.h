// Alerts and error reporting of the shell. Until the dialog toolkit and the
// language kit exist, every report goes to the debug log (and so to the
// standard error stream) and returns at once; callers rely only on that.
// Main thread only.
#pragma once

#include "TeloTypes.h"

// Internal inconsistency: logs "Collapse : '<message>'" and returns.
void Collapse(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Failed internal check or file error: a source module or file name and a code.
void ErreurFichier(const char *nom, int32_t code);
// Warning for the user; `fenetre` is the owner window or null.
void Avertissement(void *fenetre, Boolean utf8, const char *format, ...) __attribute__((format(printf, 3, 4)));
// Serious error with application string n.
void ErreurGraveStr(int16_t n);
// Information with application string n that the user can silence for good.
void InformationStrUneFois(int16_t n);
// Special run mode; never on this platform.
Boolean EstModeSpecial(void);
