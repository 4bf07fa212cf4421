// Shared helpers of the tutorial tests: ".zet" files written by the
// python fixture writer, and small projects built in memory.
#pragma once

#include "BreDossiers.h"
#include "BreTutorielProjet.h"

#include "SoundCapture.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tutoriel_test {

// The folder table as the program makes it at start-up: from the
// installation's folder (the build's), which the program makes current
// before; the test's folder is current again afterwards. From another
// folder the installation's own folders are missing, which the program
// tells in an alert.
inline void InitDossiersInstallation()
{
    char ici[4096];
    ASSERT_NE(getcwd(ici, sizeof ici), nullptr);
    const char *installation = getenv("BREVANO_BINARY_DIR");
    ASSERT_EQ(chdir(installation ? installation : "."), 0);
    char message[256] = "";
    InitDossiers(message);
    EXPECT_STREQ(message, "") << "the installation's folders are missing";
    ASSERT_EQ(chdir(ici), 0);
}

inline std::string Temporaire(const char *nom)
{
    const char *t = getenv("TMPDIR");
    return std::string(t ? t : "/tmp") + "/" + nom;
}

// A file of the chunks the tokens describe (tests/support/zetfixture.py).
inline std::string EcritZet(const char *nom, const std::vector<std::string> &chunks)
{
    const char *src = getenv("BREVANO_SOURCE_DIR");
    const std::string chemin = Temporaire(nom);
    std::vector<std::string> argv = {"python3", std::string(src ? src : ".") + "/tests/support/zetfixture.py",
                                     chemin};
    argv.insert(argv.end(), chunks.begin(), chunks.end());
    EXPECT_EQ(RunCommand(argv), 0);
    return chemin;
}

inline std::vector<uint8_t> LitFichier(const std::string &chemin)
{
    std::vector<uint8_t> octets;
    if (FILE *f = fopen(chemin.c_str(), "rb")) {
        int c;
        while ((c = fgetc(f)) != EOF)
            octets.push_back((uint8_t)c);
        fclose(f);
    }
    return octets;
}

// Pixel words of a w x h picture, each word given by a function of x, y.
template <typename F> std::vector<uint8_t> Mots(int w, int h, F mot)
{
    std::vector<uint8_t> m;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint16_t v = mot(x, y);
            m.push_back((uint8_t)(v >> 8));
            m.push_back((uint8_t)v);
        }
    return m;
}

} // namespace tutoriel_test
