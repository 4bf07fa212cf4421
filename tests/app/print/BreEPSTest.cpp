// The application's EPS export (a picture written as a one-page EPS file
// with the installation's prolog, a missing prolog or a failed write
// answered false) and the
// picture re-recording filter (recolouring, forced image transfer modes,
// opcodes at even offsets).
#include "BreEPS.h"

#include "BreAlertes.h"
#include "BreDossiers.h"

#include "Memory.h"
#include "Paths.h"
#include "ImageCarreTestSupport.h"
#include "PgmTestSupport.h"
#include "PixelTestSupport.h"
#include "SoundCapture.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_eps_test {

namespace {

const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

std::string Text(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

class ExportEPS : public ImageCarreNoir {
protected:
    ExportEPS() : ImageCarreNoir(200, R(0, 0, 200, 100)) {}
};

TEST_F(ExportEPS, APictureBecomesADocumentWithTheDataFoldersProlog)
{
    // The build's folder is the installation: Data/Setup.ps is its prolog.
    const char *bin = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    char before[1024] = "", after[1024] = "";
    ASSERT_TRUE(GetNomCheminCourant(before));
    Rect page = R(0, 0, 200, 100);
    std::string path = TestPath("one.eps");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ExporteEPS(pic, &page, &page, 72, f));
    fclose(f);
    ASSERT_TRUE(GetNomCheminCourant(after));
    EXPECT_STREQ(before, after) << "the current folder is the caller's again";
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    std::string doc(bytes.begin(), bytes.end());
    // An EPS file says so, and programs that place it take its box:
    // Ghostscript cropped to it draws 200 x 100 points.
    EXPECT_EQ(doc.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    EXPECT_NE(doc.find("%%BoundingBox:0 0 200 100\n"), std::string::npos);
    std::string kind;
    ASSERT_EQ(RunCommand({"file", "-b", path}, &kind), 0);
    EXPECT_NE(kind.find("type EPS"), std::string::npos) << kind;
    const std::string pgm = TestPath("one.pgm");
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pgmraw", "-r72",
                          "-sOutputFile=" + pgm, path}),
              0);
    int w = 0, h = 0;
    const std::vector<unsigned char> grey = ReadFileBytes(pgm);
    EXPECT_NE(PixelsPgm(std::string(grey.begin(), grey.end()), &w, &h), nullptr);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    EXPECT_NE(doc.find("%%BeginSetup\n% Brevano EPS prolog"), std::string::npos) << doc.substr(0, 400);
    EXPECT_EQ(doc.substr(doc.size() - 6), "%%EOF\n");
}

// An installation whose Data folder lacks the prolog: no document, and
// the person is told why.
TEST_F(ExportEPS, AMissingPrologIsAnErrorTheUserSees)
{
    const std::string installation = TestPath("install");
    ASSERT_EQ(mkdir(installation.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((installation + "/Data").c_str(), 0700), 0);
    FixeDossierInstallation((installation + "/").c_str());
    Rect page = R(0, 0, 200, 100);
    const std::string path = TestPath("none.eps");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const int32_t before = GetNbRapportsErreurs();
    EXPECT_FALSE(ExporteEPS(pic, &page, &page, 72, f));
    fclose(f);
    EXPECT_EQ(ReadFileBytes(path).size(), 0u) << "nothing written";
    EXPECT_EQ(GetNbRapportsErreurs() - before, 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("\"Setup.ps\" is missing"), std::string::npos)
        << GetDernierRapportErreur();
}

// A stream that cannot take the document, no stream, no page: false or 0,
// and nothing is left open.
TEST_F(ExportEPS, AFailedWriteIsAFailure)
{
    Rect page = R(0, 0, 200, 100);
    FILE *full = fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(ExporteEPS(pic, &page, &page, 72, full));
    fclose(full);
    OuvreEPS();
    AjoutePageEPS(pic, &page, &page, 72);
    EXPECT_EQ(FermeEPS(nullptr), 0);
    EXPECT_EQ(FermeEPS(nullptr), 0); // the document is gone
    OuvreEPS();
    FILE *f = fopen(TestPath("empty.eps").c_str(), "wb");
    EXPECT_EQ(FermeEPS(f), 0);
    fclose(f);
}

// A float picture command as the player hands it over: the text and the
// start of each argument.
struct Command {
    std::string text;
    std::vector<int32_t> arguments;
    FPictCommandRec record() const
    {
        FPictCommandRec r = {};
        r.data = (const uint8_t *)text.data();
        r.start = 0;
        r.end = (int32_t)text.size();
        r.argumentsRead = (int32_t)arguments.size();
        r.argumentPositions = const_cast<int32_t *>(arguments.data());
        return r;
    }
};

TEST(RecopiePicture, FloatCommandsAreCopiedRecolouredAndForced)
{
    Handle out = NewHandleMem(0, kTag);
    ContexteRecopiePicture c = {out, true, 36, 255, 0, 10};
    Command bbox = {"BBOX 4 0 0 100 50", {}}, brush = {"BRUSH 1 3", {}}, back = {"BACKBRUSH 1 0", {}};
    // OFFSCREEN with its transfer mode (argument 6) 0.
    Command off = {"OFFSCREEN 9 1 2 3 4 5 6 0 8 9", {12, 14, 16, 18, 20, 22, 24, 26, 28}};
    Command line = {"LINE 4 0 0 10 10", {}};
    struct {
        int16_t command;
        const Command *c;
    } run[] = {{kCmdFPictBBox, &bbox}, {kCmdFPictBrush, &brush}, {kCmdFPictBackBrush, &back},
               {kCmdFPictOffscreen, &off}, {3, &line}};
    for (auto &r : run) {
        FPictCommandRec rec = r.c->record();
        FiltreCommandePicture(&c, r.command, 1, 0, 0, &rec, -1);
    }
    EXPECT_EQ(Text(out), "BBOX 4 0 0 100 50\nCOLOR 4 255 0 10 255\nOFFSCREEN 9 1 2 3 4 5 6  36 8 9LINE 4 0 0 10 10");
    // Without recolouring the brushes stay and no colour is added.
    SetHandleSize(out, 0);
    c.recolore = false;
    for (auto &r : run) {
        FPictCommandRec rec = r.c->record();
        FiltreCommandePicture(&c, r.command, 1, 0, 0, &rec, -1);
    }
    EXPECT_EQ(Text(out), "BBOX 4 0 0 100 50BRUSH 1 3BACKBRUSH 1 0OFFSCREEN 9 1 2 3 4 5 6  36 8 9LINE 4 0 0 10 10");
    DisposeHandleMem(out);
}

TEST(RecopiePicture, OpcodesLandOnEvenOffsetsWithTheirModesForced)
{
    Handle out = NewHandleMem(1, kTag); // an odd size: a zero byte comes first
    **out = 'x';
    ContexteRecopiePicture c = {out, true, 0x24, 0, 0, 0};
    uint8_t colour[6] = {1, 2, 3, 4, 5, 6};
    FiltreCommandePicture(&c, 0x1A, 0, 0, 0, (FPictCommandRec *)colour, 6); // dropped when recolouring
    FiltreCommandePicture(&c, 0x0E, 0, 0, 0, (FPictCommandRec *)colour, 4); // always dropped
    // A PackBitsRect of a pixel map with 256 colours (size value 255), big-endian.
    std::vector<uint8_t> pixmap(2200, 0);
    pixmap[0] = 0x80;
    pixmap[52] = 0;
    pixmap[53] = 255;
    FiltreCommandePicture(&c, 0x98, 0, 0, 0, (FPictCommandRec *)pixmap.data(), (int32_t)pixmap.size());
    // A bitmap's mode at 26, and a direct pixel map's at 66, in host order.
    std::vector<uint8_t> bitmap(40, 0), direct(80, 0);
    FiltreCommandePicture(&c, 0x90, 1, 0, 0, (FPictCommandRec *)bitmap.data(), (int32_t)bitmap.size());
    FiltreCommandePicture(&c, 0x9A, 1, 0, 0, (FPictCommandRec *)direct.data(), (int32_t)direct.size());
    std::string s = Text(out);
    ASSERT_EQ(s.size(), 2u + 2 + 2200 + 2 + 40 + 2 + 80);
    EXPECT_EQ(s.substr(0, 4), std::string("x\0\0\x98", 4));
    size_t base = 4;
    EXPECT_EQ((uint8_t)s[base + 2118], 0x00);
    EXPECT_EQ((uint8_t)s[base + 2119], 0x24);
    base += 2200 + 2;
    EXPECT_EQ(s.substr(base - 2, 2), std::string("\0\x90", 2));
    EXPECT_EQ((uint8_t)s[base + 26], 0x24); // host order, little-endian
    base += 40 + 2;
    EXPECT_EQ((uint8_t)s[base + 66], 0x24);
    // A record too short for its mode field is copied untouched.
    uint8_t shortDirect[10] = {};
    FiltreCommandePicture(&c, 0x9A, 1, 0, 0, (FPictCommandRec *)shortDirect, 10);
    EXPECT_EQ(GetTailleHandle(out), (Size)s.size() + 2 + 10);
    DisposeHandleMem(out);
}

} // namespace

}  // namespace bre_eps_test
