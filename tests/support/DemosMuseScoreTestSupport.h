// MuseScore 3's demo scores converted by mscore3 itself into the formats
// other programs hand us (MusicXML, MIDI). A conversion is made once per
// test program and kept beside the program's per-test folders, so the
// tests of one program share it.
#pragma once

#include "ChildProcess.h"
#include "TestSupport.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace demos_muse_score_test_support {

inline const char *DossierDemos() { return "/usr/share/mscore3-3.2/demos"; }

// The demo's source (.mscx, or .mscz for the compressed ones); empty when
// the demos are not installed.
inline std::string SourceDemo(const std::string &nom)
{
    struct stat st;
    for (const char *ext : {".mscx", ".mscz"}) {
        const std::string chemin = std::string(DossierDemos()) + "/" + nom + ext;
        if (stat(chemin.c_str(), &st) == 0)
            return chemin;
    }
    return std::string();
}

inline bool MuseScoreInstalle()
{
    int statut = -1;
    RunProgram({"sh", "-c", "command -v mscore3 >/dev/null"}, &statut);
    return statut == 0;
}

// Converts a file with mscore3 (headless) into `sortie`, whose extension
// names the format; false when the conversion failed or wrote nothing.
inline bool ConvertitMuseScore(const std::string &source, const std::string &sortie)
{
    unlink(sortie.c_str());
    int statut = -1;
    RunProgram({"env", "QT_QPA_PLATFORM=offscreen", "mscore3", "-o", sortie, source}, &statut, 180000);
    struct stat st;
    return statut == 0 && stat(sortie.c_str(), &st) == 0 && st.st_size > 0;
}

// The demo converted to `extension` ("musicxml", "mid"), made on the first
// call of this test program and shared afterwards; empty when MuseScore or
// the demo is missing or the conversion failed.
inline std::string DemoConvertie(const std::string &nom, const std::string &extension)
{
    const std::string source = SourceDemo(nom);
    if (source.empty() || !MuseScoreInstalle())
        return std::string();
    // The folder above this test's own root is the program's.
    std::string racine = TestRootDir();
    const size_t barre = racine.rfind('/');
    racine = (barre == std::string::npos ? std::string("/tmp") : racine.substr(0, barre)) + "/demos-mscore-" +
             std::to_string(getenv("BREVANO_TEST_FORK") && strcmp(getenv("BREVANO_TEST_FORK"), "0") == 0
                                ? getpid()
                                : getppid());
    mkdir(racine.c_str(), 0700);
    const std::string sortie = racine + "/" + nom + "." + extension;
    struct stat st;
    if (stat(sortie.c_str(), &st) == 0 && st.st_size > 0)
        return sortie;
    const std::string partiel = racine + "/" + nom + ".part." + extension;
    if (!ConvertitMuseScore(source, partiel) || rename(partiel.c_str(), sortie.c_str()) != 0)
        return std::string();
    return sortie;
}

}  // namespace demos_muse_score_test_support
