// The benchmark program's own temporary folder (also its TMPDIR), removed
// with what it holds when the program ends.
#pragma once

#include <string>

std::string DossierTemporaireBench();
