// pict2svg: writes a picture file (a float picture, or a QuickDraw PICT
// with or without its 512-byte file header) as an SVG document, its texts
// drawn with the installed fonts' shapes.
//
//     pict2svg picture.pict picture.svg
//
// The document is written beside its name and renamed into place, so a
// failed conversion never leaves a partial file. Exit status 0 on success,
// 1 with a message on standard error otherwise.
#include "ColorManager.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "FontRegistry.h"
#include "TeloSVG.h"
#include "TeloSVGFonts.h"

#include <stdio.h>
#include <unistd.h>
#include <string.h>
#include <string>

namespace {

const OSType kTag = TELO_FOURCC('p', '2', 's', 'v');
const Size kPictFileHeader = 512;

int Fail(const char *what, const char *path)
{
    fprintf(stderr, "pict2svg: %s: %s\n", what, path);
    return 1;
}

// A QuickDraw picture file starts with 512 bytes of its own: the picture
// follows them when its version opcodes are found there.
void DropFileHeader(Handle pic)
{
    Size n = GetTailleHandle(pic);
    if (n < kPictFileHeader + 14 || memcmp(*pic, "FPCT", 4) == 0)
        return;
    const uint8_t *p = (const uint8_t *)*pic + kPictFileHeader;
    bool version = (p[10] == 0x11 && p[11] == 0x01) || (p[10] == 0 && p[11] == 0x11 && p[12] == 2 && p[13] == 0xFF) ||
                   (p[12] == 0xCA && p[13] == 0xFE);
    if (!version)
        return;
    memmove(*pic, *pic + kPictFileHeader, (size_t)(n - kPictFileHeader));
    RetailleHandle(pic, n - kPictFileHeader);
}

// Texts are drawn with the installed fonts' shapes: the font list, and the
// installation's SVG-font folder beside the tools' folder when there is one.
void StartFonts()
{
    TeloGetFontList();
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    self[n] = 0;
    std::string folder(self);
    folder = folder.substr(0, folder.rfind('/'));
    char saved[kTeloMaxFolderPath + 64] = "";
    bool back = GetNomCheminCourant(saved);
    for (const std::string &candidate : {folder + "/SVGFonts", folder + "/../SVGFonts"})
        if (DossierExiste(candidate.c_str()) && TeloSetCurrentDir(candidate.c_str()) == 0) {
            TeloSVGInitPathFonts();
            break;
        }
    if (back)
        TeloSetCurrentDir(saved);
}

} // namespace

// fontconfig keeps its configuration to the end of the process: in the
// sanitizer build, the leak check leaves it out.
extern "C" const char *__lsan_default_suppressions(void) { return "leak:libfontconfig.so\n"; }

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: pict2svg picture svg-document\n");
        return 1;
    }
    Handle pic = TeloReadFileDansHandle(argv[1]);
    if (!pic || GetTailleHandle(pic) <= 0)
        return Fail("cannot read the picture", argv[1]);
    DropFileHeader(pic);
    Rect frame;
    TeloGetPicFrame(pic, &frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return Fail("not a picture, or an empty frame", argv[1]);
    TeloInitColorManager();
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
    GrafPort *port = TeloCreatePortOffscreen(1, 1, 32);
    _SetPort(port);
    port->legacyQD = 0;
    StartFonts();
    Rect bounds = frame;
    _OffsetRect(&bounds, (int16_t)-frame.left, (int16_t)-frame.top);
    Handle svg = NewHandleMem(0, kTag);
    if (!svg || !TeloConvertOnePictureToSVG(pic, &bounds, svg))
        return Fail("cannot convert the picture", argv[1]);
    std::string temp = std::string(argv[2]) + ".part";
    FILE *f = fopen(temp.c_str(), "wb");
    Size n = GetTailleHandle(svg);
    bool ok = f && fwrite(*svg, 1, (size_t)n, f) == (size_t)n;
    if (f && fclose(f) != 0)
        ok = false;
    ok = ok && rename(temp.c_str(), argv[2]) == 0;
    if (!ok) {
        remove(temp.c_str());
        return Fail("cannot write the document", argv[2]);
    }
    DisposeHandleMem(svg);
    DisposeHandleMem(pic);
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    return 0;
}
