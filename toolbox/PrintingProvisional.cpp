// The Printing Manager's error code; main thread only.
#include "PrintingProvisional.h"

namespace {

int16_t gPrintError;

} // namespace

extern "C" {

int16_t PrError(void) { return gPrintError; }

void PrSetError(int16_t code) { gPrintError = code; }

} // extern "C"
