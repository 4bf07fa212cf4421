// A private fontconfig set-up for the text tests: the Debian font packages
// the project installs plus the fixtures that tools/mkfontfixtures.py
// builds, with a cache folder in the test's own TMPDIR. Call before any
// font call of the process.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>
#include <string>

inline std::string FontFixtureDir()
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/fontfixtures";
}

// extraDir: one more folder of fonts, when not empty.
inline void UsePrivateFontConfig(const std::string &extraDir = "")
{
    std::string tmp = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    std::string conf = tmp + "/fonts.conf";
    std::ofstream f(conf);
    f << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const char *dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/freefont",
                            "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/opentype/ipafont-gothic"})
        f << "  <dir>" << dir << "</dir>\n";
    f << "  <dir>" << FontFixtureDir() << "</dir>\n";
    if (!extraDir.empty())
        f << "  <dir>" << extraDir << "</dir>\n";
    f << "  <cachedir>" << tmp << "/fccache</cachedir>\n</fontconfig>\n";
    f.close();
    ASSERT_TRUE(f.good());
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
}
