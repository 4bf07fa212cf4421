// The page-setup and print dialogs over a print record. Until their windows
// exist both answer "cancelled" and leave the record as it was.
#pragma once

#include "TeloTypes.h"

extern "C" {

Boolean WinterPrStlDialog(Handle record);
Boolean WinterPrJobDialog(Handle record);

} // extern "C"
