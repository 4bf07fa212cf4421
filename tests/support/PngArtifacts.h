// PNG artifacts of drawing tests, written under the build tree's
// test-artifacts folder for a person to look at.
#pragma once

#include <stdint.h>
#include <string>
#include <vector>

struct GrafPort;

// A PNG of 8-bit RGB rows (of RGBA rows for the second), deflated; empty
// when zlib could not deflate them.
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t> &rgb);
std::vector<uint8_t> EncodePngRgba(int w, int h, const std::vector<uint8_t> &rgba);
bool WritePngArtifact(const std::string &name, int w, int h, const std::vector<uint8_t> &rgb);
// The top-left w x h pixels of a port: an 8-bit one through the standard
// colour table, a 32-bit one as it is.
bool WritePortArtifact(const std::string &name, GrafPort *port, int w, int h);
