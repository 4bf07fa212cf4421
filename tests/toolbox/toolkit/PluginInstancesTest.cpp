// The plug-in instance calls as a host program drives them: one instance per
// id, unknown ids answered empty, resizes that only move when the size is
// kept, the loading banner's size bounds, and teardown of every instance.
#include "ChildProcess.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <stdlib.h>
#include <string>

namespace plugin_instances_test {

namespace {

// "name rest" lines of the host's output, by name.
std::map<std::string, std::string> Lignes(const std::string &sortie)
{
    std::map<std::string, std::string> m;
    size_t debut = 0;
    while (debut < sortie.size()) {
        size_t fin = sortie.find('\n', debut);
        if (fin == std::string::npos)
            fin = sortie.size();
        const std::string ligne = sortie.substr(debut, fin - debut);
        const size_t espace = ligne.find(' ');
        if (espace != std::string::npos)
            m[ligne.substr(0, espace)] = ligne.substr(espace + 1);
        debut = fin + 1;
    }
    return m;
}

} // namespace

TEST(PluginInstances, HostDrivesInstancesThroughTheExportedCalls)
{
    XvfbDisplay xvfb;
    ASSERT_TRUE(xvfb.Start());
    ChildProcess hote;
    ASSERT_TRUE(hote.Start(std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/hosts/pluginhost", {"pluginhost"},
                           {"DISPLAY=" + xvfb.Name()}));
    std::string sortie, ligne;
    while (hote.ReadLine(ligne, 20000))
        sortie += ligne + "\n";
    ASSERT_EQ(hote.Wait(20000), 0) << hote.Stderr();
    const auto m = Lignes(sortie);
    EXPECT_EQ(m.at("plugin"), "1");
    EXPECT_EQ(m.at("init"), "0");
    EXPECT_EQ(m.at("instances"), "1 attaches 2"); // the second call only re-attaches
    EXPECT_EQ(m.at("window"), "1 id 7 hwnd 7");
    EXPECT_EQ(m.at("rect-unknown"), "0 0 0 0");
    EXPECT_EQ(m.at("rect"), "0 0 200 400"); // the host frame moved to (0, 0)
    EXPECT_EQ(m.at("resized"), "400 200 at 20 10 callbacks 1 id 7");
    EXPECT_EQ(m.at("moved"), "400 200 at 50 30 callbacks 1");
    EXPECT_EQ(m.at("shrunk"), "300 100 callbacks 2");
    EXPECT_EQ(m.at("mouse"), "7 0");
    EXPECT_EQ(m.at("data"), "1122334455667788 0");
    EXPECT_EQ(m.at("banner"), "100 10 40"); // bounded by 10, 100 and the height
    EXPECT_EQ(m.at("after-destroy"), "0 1");
    EXPECT_EQ(m.at("exit"), "1 0");
}

}  // namespace plugin_instances_test
