// Helpers shared by the tests: the per-process scratch root and file
// reading and writing in one call.
#pragma once

#include <string>
#include <unistd.h>
#include <vector>

// Root of this test process's scratch tree; HOME is <root>/home and
// TMPDIR is <root>/tmp.
const char *TestRootDir();

// A path inside this process's TMPDIR.
std::string TestPath(const std::string &leaf);

std::vector<unsigned char> ReadFileBytes(const std::string &path);
bool WriteFileBytes(const std::string &path, const void *data, size_t size);

// Whether anything (a file, a folder) is at the path.
inline bool Existe(const std::string &chemin) { return access(chemin.c_str(), F_OK) == 0; }
