// Today's date and time as the files the program writes carry it (the
// comment lines of an export, a crash log), in one of the interface
// languages. The date layouts and the language kit's day and month names
// are the date module's (DatesLangue.h, beside it). Main thread only.
#pragma once

#include "TeloTypes.h"

// Today in the language's long form, a space and the time, in a static
// buffer each call overwrites.
const char *FormateDate(int16_t langue);
