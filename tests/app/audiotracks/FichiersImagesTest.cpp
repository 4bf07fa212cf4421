// Picture files into a picture record: the kind follows the extension
// whatever its case, any other file must be a picture, and a file that is
// not one leaves the record as it was.
#include "FichiersImages.h"

#include "Memory.h"
#include "SGRAPHIX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fichiers_images_test {

namespace {

// Each case writes its bytes into a real file under TMPDIR, or /tmp when that is unset, and hands
// the path to ChargeFichierImage with a zeroed record. The handle it fills must match those bytes
// exactly, and a refused file must leave the record alone. The files stay on disk, so the two
// photo.pct cases share one path and the later one overwrites the earlier.
std::string Fichier(const std::string &nom, const std::string &octets)
{
    const char *dossier = getenv("TMPDIR");
    const std::string chemin = std::string(dossier ? dossier : "/tmp") + "/" + nom;
    FILE *f = fopen(chemin.c_str(), "wb");
    EXPECT_NE(f, nullptr) << chemin;
    if (f) {
        fwrite(octets.data(), 1, octets.size(), f);
        fclose(f);
    }
    return chemin;
}

} // namespace

TEST(FichiersImages, TheKindFollowsTheExtensionAndAFileThatIsNoPictureChangesNothing)
{
    struct Cas {
        const char *nom;
        std::string octets;
        bool lu;
        int32_t genre;
    };
    const std::string fpct = std::string("FPCT") + std::string(60, '\x01');
    for (const Cas &c : {Cas{"photo.TIF", "II*tiff", true, 6}, Cas{"photo.svg", "<svg/>", true, 8},
                         Cas{"photo.png", "\x89PNG", true, 3}, Cas{"photo.pct", fpct, true, 1},
                         Cas{"photo.pct", std::string(600, '\0'), false, 0}}) {
        ObjetGraphique o;
        memset(&o, 0, sizeof o);
        // 42 matches none of the expected kinds, so a refused file that still changed the field
        // shows up below.
        o.genre = 42;
        EXPECT_EQ(ChargeFichierImage(Fichier(c.nom, c.octets).c_str(), &o) != 0, c.lu) << c.nom;
        if (c.lu) {
            EXPECT_EQ(o.genre, c.genre) << c.nom;
            ASSERT_NE(o.donnees, nullptr) << c.nom;
            EXPECT_EQ((size_t)GetHandleSize(o.donnees), c.octets.size()) << c.nom << ": the whole file";
            EXPECT_EQ(memcmp(*o.donnees, c.octets.data(), c.octets.size()), 0) << c.nom;
        } else {
            EXPECT_EQ(o.genre, 42) << c.nom;
            EXPECT_EQ(o.donnees, nullptr) << c.nom;
        }
        // Runs after refused files too, where donnees is still null.
        LibereDonneesGraphique(&o);
    }
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    const char *dossier = getenv("TMPDIR");
    // The folder itself is meant to be missing, so opening fails whatever the extension promises.
    const std::string absent = std::string(dossier ? dossier : "/tmp") + "/absent/none.png";
    EXPECT_FALSE(ChargeFichierImage(absent.c_str(), &o));
    EXPECT_EQ(o.donnees, nullptr);
}

}  // namespace fichiers_images_test
