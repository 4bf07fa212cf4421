// The page-setup dialog reached from the whole program's File menu, under
// its own X server with a window manager, driven only by xdotool, with
// lpstat and lpoptions stubs on PATH (one printer, "Office-Laser-2"): the
// orientation chosen and confirmed shows again at the next Page Setup, and
// a change cancelled does not. The checks are read off the screen: the
// orientation check that is on shows a green mark.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace page_setup_program_test {

namespace {

using namespace programme;

// In the main window: the File menu's title and its "Page Setup..." item;
// the dialog's content lies at (100, 100).
const int kFileX = 80, kFileY = 10, kPageSetupX = 105, kPageSetupY = 332;
const int kDialogX = 100, kDialogY = 100;
// In the dialog: the portrait and landscape checks (16 x 16), OK and
// Cancel right below the scale row.
const int kPortraitLeft = 156, kLandscapeLeft = 214, kCheckTop = 114;
const int kOKX = 264, kCancelX = 198, kButtonsY = 244;

class PageSetupProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string home;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home));
        char name[32];
        snprintf(name, sizeof name, "pstT%08d", (int)getpid());
        name_ = name;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        program_ = std::string(bin ? bin : ".") + "/brevano";
        stubs_ = TestPath("stubs");
        ASSERT_EQ(mkdir(stubs_.c_str(), 0700), 0);
        EcritFichier(stubs_ + "/lpstat-a", "Office-Laser-2 accepting requests since Mon 14 Dec 2026\n");
        EcritFichier(stubs_ + "/lpstat-d", "system default destination: Office-Laser-2\n");
        EcritFichier(stubs_ + "/lpoptions-Office-Laser-2", "PageSize/Media Size: *A4 Letter\n");
    }
    void TearDown() override
    {
        if (p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Launch()
    {
        std::string source = getenv("BREVANO_SOURCE_DIR");
        std::string path = source + "/tests/support/printstubs:" + getenv("PATH");
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(program_, {name_},
                             {"ASAN_OPTIONS=detect_leaks=0", "PATH=" + path, "PRINT_STUB_DIR=" + stubs_}));
        std::string line;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", line, 240000)) << p_.Stderr();
        window_ = FenetreProgramme(100);
        ASSERT_NE(window_, 0u);
        programme::XdotoolPuisRepos(p_, x_, {"windowfocus", "--sync", std::to_string(window_)}, 300, 20000);
    }
    void Click(int x, int y)
    {
        programme::XdotoolPuisRepos(
            p_, x_, {"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)}, 300,
            20000);
        programme::XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
    }
    void OpenPageSetup()
    {
        Click(kFileX, kFileY);
        Click(kPageSetupX, kPageSetupY);
        programme::ReponseProgramme(p_, x_);
    }
    // Green pixels of the check whose left edge is given: its mark.
    int GreenIn(const ScreenImage &image, int left)
    {
        int n = 0;
        for (int y = kDialogY + kCheckTop; y < kDialogY + kCheckTop + 16; y++)
            for (int x = kDialogX + left; x < kDialogX + left + 16; x++) {
                const uint8_t *p = image.At(x, y);
                n += p[1] > 110 && p[0] < 90 && p[2] < 110;
            }
        return n;
    }
    // Which orientation check shows its mark: 'P', 'L', '?' (none or both).
    char Orientation(const std::string &artifact)
    {
        ScreenImage image;
        if (!CaptureWindow(window_, image))
            return '?';
        WritePngArtifact(artifact, image.width, image.height, image.rgb);
        int portrait = GreenIn(image, kPortraitLeft), landscape = GreenIn(image, kLandscapeLeft);
        return portrait > 4 && landscape == 0 ? 'P' : landscape > 4 && portrait == 0 ? 'L' : '?';
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string name_, program_, stubs_;
};

TEST_F(PageSetupProgramme, TheConfirmedOrientationStaysAndACancelledOneDoesNot)
{
    Launch();
    OpenPageSetup();
    ASSERT_EQ(Orientation("PageSetupProgramme-first"), 'P');
    Click(kDialogX + kLandscapeLeft + 8, kDialogY + kCheckTop + 8);
    EXPECT_EQ(Orientation("PageSetupProgramme-landscape-chosen"), 'L');
    Click(kDialogX + kOKX, kDialogY + kButtonsY);

    OpenPageSetup();
    EXPECT_EQ(Orientation("PageSetupProgramme-again"), 'L') << "OK kept the landscape orientation";
    Click(kDialogX + kPortraitLeft + 8, kDialogY + kCheckTop + 8);
    EXPECT_EQ(Orientation("PageSetupProgramme-portrait-chosen"), 'P');
    Click(kDialogX + kCancelX, kDialogY + kButtonsY);

    OpenPageSetup();
    EXPECT_EQ(Orientation("PageSetupProgramme-after-cancel"), 'L') << "Cancel left the orientation as it was";
    programme::XdotoolPuisRepos(p_, x_, {"key", "Escape"}, 300, 20000);
    EXPECT_EQ(QuitteProgramme(p_, window_), 0);
}

} // namespace

}  // namespace page_setup_program_test
