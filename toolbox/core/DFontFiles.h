// TrueType fonts kept as 'sfnt' resources in a ".dfont" file (a resource
// fork stored as an ordinary file): one font chosen by the style recorded in
// its 'head' table. Every offset and length of the file is checked against
// its size before use. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { kDFontAnyStyle = 65535 };

// A new handle ('Adf1') of the font data whose style matches, else of any
// font in the file; null when the file holds no readable 'sfnt' resource.
Handle FindFontInDFont(const char *path, uint16_t style);
// One pass for the style currently wanted; leaves the last matching font in
// map order as the pass's result.
void ProcessDFontRes(const char *path);

} // extern "C"
