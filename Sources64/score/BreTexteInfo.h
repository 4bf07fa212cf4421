// Lines of the report the text window shows (the diagnostics' results, the
// document report): work without a window adds its lines here, and the
// report's builder (dialogs/BreInfos.h) shows, saves or drops them.
#pragma once

// printf-style text then a new line (up to 4295 bytes).
void AjouteTexteInfo(const char *format, ...) __attribute__((format(printf, 1, 2)));
