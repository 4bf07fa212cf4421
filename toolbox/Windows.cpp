// The window lists; both start empty and are linked through nextWindow.
#include "Windows.h"

extern "C" {

WindowPeek WindowList = nullptr;
WindowPeek WindowPaneList = nullptr;

} // extern "C"
