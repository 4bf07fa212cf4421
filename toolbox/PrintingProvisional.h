// The Printing Manager's error code, kept for the whole process: the
// platform's print path sets it when a job could not be handed over.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { kPrIOAbort = -27 }; // the print command failed or did not finish

int16_t PrError(void);
void PrSetError(int16_t code);

} // extern "C"
