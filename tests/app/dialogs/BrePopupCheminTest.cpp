// The path pop-up: what it shows for a path with a doubled separator, and
// what reaches the desktop's opener (a stub xdg-open on PATH that logs
// each call's arguments, one line per argument after a count line).
#include "BrePopupChemin.h"

#include "CursorMouse.h"
#include "Menus.h"
#include "PhysicalWindows.h"
#include "PopupTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_popup_chemin_test {

namespace {

class PopupCheminTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        InitMenus();
        InitWindows();
        MBarHeight = 20;
        _SetRect(&qd.screenBits.bounds, 0, 0, 640, 480);
        TeloSetMousePosHV(300, 200);
        OubliePopupsVus();
        const std::string tmp = getenv("TMPDIR");
        journal = tmp + "/opener.log";
        const std::string bin = tmp + "/bin";
        mkdir(bin.c_str(), 0755);
        const std::string stub = bin + "/xdg-open";
        std::ofstream(stub) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> \"" << journal
                            << "\"\n";
        chmod(stub.c_str(), 0755);
        ancienPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (bin + ":" + ancienPath).c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", ancienPath.c_str(), 1);
        RepondPopups(0);
    }
    // The opener's log once it holds `lignes` lines (10 s at most).
    std::vector<std::string> Journal(size_t lignes)
    {
        std::vector<std::string> v;
        for (int essai = 0; essai < 200 && v.size() < lignes; essai++) {
            v.clear();
            std::ifstream f(journal);
            for (std::string l; std::getline(f, l);)
                v.push_back(l);
            if (v.size() < lignes)
                usleep(50000);
        }
        return v;
    }
    std::string journal, ancienPath;
};

} // namespace

TEST_F(PopupCheminTest, TheFileAndEachFolderShowAndTheChoiceGoesToTheOpener)
{
    // No choice opens nothing; the file's item hands its whole path as one
    // argument, spaces and all.
    RepondPopups(0);
    PopupChemin("/a//b", "f 1.mus");
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus()[0].textes, (std::vector<std::string>{"f 1.mus", "a", "b"}));
    RepondPopups(1);
    PopupChemin("/a//b", "f 1.mus");
    EXPECT_EQ(Journal(2), (std::vector<std::string>{"1", "/a//b/f 1.mus"}));
    // A folder's item opens the folder of the path.
    RepondPopups(3);
    PopupChemin("/a//b/", "f.mus");
    EXPECT_EQ(Journal(4), (std::vector<std::string>{"1", "/a//b/f 1.mus", "1", "/a//b/"}));
    // An empty path shows no menu.
    OubliePopupsVus();
    PopupChemin("", "f.mus");
    EXPECT_EQ(NbPopupsVus(), 0);
}

}  // namespace bre_popup_chemin_test
