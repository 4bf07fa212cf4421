// File helpers for tests.
#include "TestSupport.h"

#include <cstdio>

// Reads or writes a whole file as raw bytes; one that cannot be opened reads the same as an empty
// one.
std::vector<unsigned char> ReadFileBytes(const std::string &path)
{
    std::vector<unsigned char> out;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

bool WriteFileBytes(const std::string &path, const void *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(data, 1, size, f) == size;
    // fclose stands first so that it runs even after a short write; its final flush can fail too.
    return fclose(f) == 0 && ok;
}
