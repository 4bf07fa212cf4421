// The print dialogs' entry points, answering "cancelled" for now.
#include "WinterPrintDialogsProvisional.h"

extern "C" {

Boolean WinterPrStlDialog(Handle) { return false; }

Boolean WinterPrJobDialog(Handle) { return false; }

} // extern "C"
