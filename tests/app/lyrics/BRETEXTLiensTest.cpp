// The "$W" link of a free text: its address runs to the first blank, and
// only web and mail addresses reach the browser opener, as one argument
// (a logging xdg-open first on PATH stands in for the desktop's).
#include "BRETEXT.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bretext_liens_test {

namespace {

// Puts a shell script named xdg-open in a directory placed first on PATH. The script logs its
// arguments, and Appels reads the log back, so a test sees what would have been opened without
// starting a browser.
struct LiensTexte : ::testing::Test {
    std::string dossier, journal;
    void SetUp() override
    {
        const char *tmp = getenv("TMPDIR");
        dossier = std::string(tmp ? tmp : "/tmp") + "/stub-xdg";
        mkdir(dossier.c_str(), 0755);
        journal = dossier + "/calls.log";
        const std::string stub = dossier + "/xdg-open";
        // One line per argument, then "---" to close the call. An address split in two would
        // therefore show as two lines.
        std::ofstream(stub) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" << journal
                            << "\"\necho --- >> \"" << journal << "\"\n";
        chmod(stub.c_str(), 0755);
        const char *path = getenv("PATH");
        setenv("PATH", (dossier + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        // Calls logged earlier must not count. A missing log reads as no calls.
        remove(journal.c_str());
    }
    // Each call of the stub: its arguments.
    std::vector<std::vector<std::string>> Appels()
    {
        // The last entry is the call being read; each "---" opens another, so one unfinished entry
        // remains at the end and is dropped. For example "a", "---" gives {{a}, {}} and then
        // {{a}}.
        std::vector<std::vector<std::string>> appels(1);
        std::ifstream f(journal);
        std::string ligne;
        while (std::getline(f, ligne)) {
            if (ligne == "---")
                appels.emplace_back();
            else
                appels.back().push_back(ligne);
        }
        appels.pop_back();
        return appels;
    }
};

} // namespace

TEST_F(LiensTexte, AWebAddressOpensOnceAsOneArgumentAndOtherSchemesOpenNothing)
{
    char adresse[256];
    EXPECT_TRUE(AdresseLienTexte("see $Whttps://example.org/a;touch x", adresse, sizeof adresse));
    // The semicolon belongs to the address; the blank alone ends it.
    EXPECT_STREQ(adresse, "https://example.org/a;touch");
    EXPECT_FALSE(AdresseLienTexte("no link here", adresse, sizeof adresse));

    EXPECT_TRUE(OuvreLienTexte("$Whttps://example.org/a;touch x"));
    std::vector<std::vector<std::string>> appels = Appels();
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0], (std::vector<std::string>{"https://example.org/a;touch"}));

    remove(journal.c_str());
    // Each of these must both return false and leave the log missing, including "$W" with no
    // address at all.
    for (const char *t : {"$Wsmb://host/x", "$Wfile:///etc/passwd", "$W/usr/bin/xterm", "$Wjavascript:x", "$W"})
        EXPECT_FALSE(OuvreLienTexte(t)) << t;
    EXPECT_TRUE(Appels().empty()) << "a link that is no web or mail address ran the opener";

    EXPECT_TRUE(OuvreLienTexte("write to $Wmailto:someone@example.org today"));
    appels = Appels();
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0], (std::vector<std::string>{"mailto:someone@example.org"}));
}

}  // namespace bretext_liens_test
