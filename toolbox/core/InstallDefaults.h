// Installation defaults of the toolbox's preference file: the section
// "Fontes" assigns a code of four hexadecimal digits to each symbol and
// standard font the toolbox knows. Values already set are kept. Main
// thread, at start-up.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Writes every missing or damaged (shorter than four characters) code of
// the section "Fontes". Always 1.
int16_t VerifieInstallationWtelo(void);

} // extern "C"
