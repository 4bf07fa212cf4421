// Prints a theme folder as the theme Collection the toolbox reads from it,
// one item a line: 'tag' id = value.
//
//     themedump [--images] FOLDER
//
// Without --images only the command file is read (its items are printed
// even when a command stopped the reading); with it the image sheet and
// background picture are loaded too, as the program loads a theme. The
// exit status is 0 when the theme was read whole, 1 otherwise.
#include "Collections.h"
#include "ThemeFile.h"
#include "ThemeLoad.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

CollectionTag kTag(const char *t) { return TELO_FOURCC(t[0], t[1], t[2], t[3]); }

bool Is(CollectionTag tag, const char *t) { return tag == kTag(t); }

int16_t I16(const uint8_t *p)
{
    int16_t v;
    memcpy(&v, p, 2);
    return v;
}

void PrintItem(CollectionTag tag, int32_t id, const std::vector<uint8_t> &b)
{
    printf("'%c%c%c%c' %d =", (char)(tag >> 24), (char)(tag >> 16), (char)(tag >> 8), (char)tag, id);
    const int32_t n = (int32_t)b.size();
    if (Is(tag, "tval") && n == 1) {
        printf(" %u\n", b[0]);
    } else if (Is(tag, "tval") && n == 2) {
        printf(" %d\n", I16(b.data()));
    } else if ((Is(tag, "rgbb") || Is(tag, "tkac") || Is(tag, "rgbc")) && n == 6) {
        uint16_t c[3];
        memcpy(c, b.data(), 6);
        printf(" %04X %04X %04X\n", c[0], c[1], c[2]);
    } else if (Is(tag, "thst") || Is(tag, "font") || (Is(tag, "tstg") && id != 3)) {
        std::string text(b.begin(), b.end());
        printf(" \"%s\"\n", text.c_str());
    } else if ((Is(tag, "tico") || Is(tag, "tbed")) && n >= 6) {
        printf(" %dx%d opaque %d\n", I16(&b[0]), I16(&b[2]), I16(&b[4]));
    } else if ((Is(tag, "ticl") || Is(tag, "tbrh")) && n >= 4) {
        printf(" %dx%d\n", I16(&b[0]), I16(&b[2]));
    } else if (Is(tag, "twsh") && n == 20) {
        for (int i = 0; i < 10; i++)
            printf(" %d", I16(&b[i * 2]));
        printf("\n");
    } else if (n > 64) {
        printf(" %d bytes\n", n);
    } else {
        for (int32_t i = 0; i < n; i++)
            printf(" %02X", b[i]);
        printf("\n");
    }
}

void Dump(Collection theme)
{
    const int32_t count = CountCollectionItems(theme);
    for (int32_t i = 1; i <= count; i++) {
        CollectionTag tag = 0;
        int32_t id = 0, size = 0;
        if (GetIndexedCollectionItemInfo(theme, i, &tag, &id, &size, nullptr) != noErr)
            continue;
        std::vector<uint8_t> bytes((size_t)size);
        GetIndexedCollectionItem(theme, i, &size, bytes.data());
        PrintItem(tag, id, bytes);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bool images = false;
    int at = 1;
    if (at < argc && strcmp(argv[at], "--images") == 0) {
        images = true;
        at++;
    }
    if (at + 1 != argc) {
        fprintf(stderr, "usage: themedump [--images] FOLDER\n");
        return 2;
    }
    std::string folder = argv[at];
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (chdir(parent.c_str()) != 0) {
        fprintf(stderr, "themedump: cannot enter %s\n", parent.c_str());
        return 2;
    }
    bool whole = false;
    Collection theme = nullptr;
    if (images) {
        theme = TeloReadThemeHere(name.c_str(), true);
        whole = theme != nullptr;
    } else {
        theme = NewCollection();
        whole = ReadThemeConfigFile(name.c_str(), theme);
    }
    if (theme) {
        Dump(theme);
        DisposeCollection(theme);
    }
    return whole ? 0 : 1;
}
