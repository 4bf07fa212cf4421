// MuseScore 3's demo scores converted by mscore3 itself into the formats
// other programs hand us (MusicXML, MIDI). A conversion is made once and
// kept in the build tree's demos-mscore folder, which every test program
// and every run shares (nothing is left in the temporary folder).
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

// The folder of the kept conversions: the build tree's, or this test's own
// temporary folder for a program run outside a build tree.
inline std::string DossierConversions()
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    const std::string dossier = bin && *bin ? std::string(bin) + "/demos-mscore" : TestPath("demos-mscore");
    mkdir(dossier.c_str(), 0755);
    return dossier;
}

// The demo converted to `extension` ("musicxml", "mid"), made on the first
// call and kept for later ones, until the demo installed is newer; empty
// when MuseScore or the demo is missing or the conversion failed. Programs
// side by side may convert the same demo at once: each writes a name of
// its own and renames it into place, so none reads a half-written file.
inline std::string DemoConvertie(const std::string &nom, const std::string &extension)
{
    const std::string source = SourceDemo(nom);
    if (source.empty() || !MuseScoreInstalle())
        return std::string();
    const std::string dossier = DossierConversions();
    const std::string sortie = dossier + "/" + nom + "." + extension;
    struct stat st, sst;
    if (stat(sortie.c_str(), &st) == 0 && st.st_size > 0 && stat(source.c_str(), &sst) == 0 &&
        st.st_mtime >= sst.st_mtime)
        return sortie;
    static unsigned compteur = 0;
    const std::string partiel = dossier + "/" + nom + ".part-" + std::to_string(getpid()) + "-" +
                                std::to_string(++compteur) + "." + extension;
    const bool fait = ConvertitMuseScore(source, partiel) && rename(partiel.c_str(), sortie.c_str()) == 0;
    unlink(partiel.c_str());
    return fait ? sortie : std::string();
}

}  // namespace demos_muse_score_test_support
