// The HTTP transfers' default status display: silent, and never asks a
// transfer to stop.
#include "HttpStatus.h"

extern "C" {

int32_t HttpDefaultStatusDisplay(const char *format, ...)
{
    (void)format;
    return 0;
}

} // extern "C"
