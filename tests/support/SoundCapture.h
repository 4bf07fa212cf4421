// Points ALSA's default PCM at a file for the rest of this test process, so
// tests can check the exact bytes a sound wrote, and runs outside commands
// (sox) with an argument vector.
#pragma once

#include <string>
#include <vector>

// Writes an ALSA configuration whose default PCM is a raw file plugin over
// the null device and sets ALSA_CONFIG_PATH to it; returns the file's path.
std::string CaptureAlsaToFile();

// Runs argv[0] found on PATH; its standard output is returned in *out when
// given. Returns the exit status, -1 when it could not run.
int RunCommand(const std::vector<std::string> &argv, std::string *out = nullptr);

// Whether a program of that name is on PATH: what a test may skip on; a
// program that is there and fails is the test's failure.
bool HaveCommand(const char *name);
