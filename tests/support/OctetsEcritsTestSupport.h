// The bytes a routine writes through the file layer into a memory handle,
// for the tests that check a record's written form.
#pragma once

#include "BreFiles.h"
#include "Memory.h"

#include <cstdint>
#include <vector>

// What `ecrit` writes into a fresh handle between its opening and closing.
template <typename F> std::vector<uint8_t> OctetsEcrits(F ecrit)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    OpenHandleFileWrite(h);
    ecrit();
    const int32_t n = CloseHandleFileWrite();
    std::vector<uint8_t> o((uint8_t *)*h, (uint8_t *)*h + n);
    DisposeHandleMem(h);
    return o;
}
