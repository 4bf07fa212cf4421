// The logging print commands (tests/support/printstubs) first on PATH,
// logging into the test's own "print-stubs" folder and offering the one
// printer "P".
#pragma once

#include "TestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace stubs_impression {

// Returns the folder the stubs log into.
inline std::string StubsImpressionLp()
{
    const std::string dossier = TestPath("print-stubs");
    mkdir(dossier.c_str(), 0700);
    setenv("PRINT_STUB_DIR", dossier.c_str(), 1);
    const std::string bin = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/printstubs";
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    WriteFileBytes(dossier + "/lpstat-a", "P accepting requests\n", 21);
    return dossier;
}

} // namespace stubs_impression
