// The singer's resource files over a copy of the installed ones: one use
// count shared by nested users and string lookups, both files or neither
// (a missing language file, a singer file too old), the version text and
// the singer's picture, and the start-up's version check.
#include "CantolinRessources.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Resources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cantolin_ressources_test {

namespace {

// The alerts and reports since the last reset.
size_t NbAlertes() { return (size_t)GetNbRapportsErreurs(); }
std::string DerniereAlerte() { return GetDernierRapportErreur(); }

std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void Ecrit(const std::string &chemin, const std::string &octets)
{
    std::ofstream(chemin, std::ios::binary) << octets;
}

// The installed singer file with its 'Rver' 128 or its 'vers' 2 short
// text changed in place (the same length keeps the file's layout).
std::string Change(std::string octets, const std::string &avant, const std::string &apres)
{
    const size_t i = octets.find(avant);
    EXPECT_NE(i, std::string::npos);
    if (i != std::string::npos)
        octets.replace(i, avant.size(), apres);
    return octets;
}

class Ressources : public AvecKitAnglais {
protected:
    std::string donnees_;
    std::string chanteur_, langue_;

    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        const std::string installe = std::string(getenv("BREVANO_BINARY_DIR")) + "/Cantolin/Data/";
        chanteur_ = Lit(installe + "Cantolin.rsr");
        langue_ = Lit(installe + "CantolinEN.rsr");
        ASSERT_FALSE(chanteur_.empty());
        ASSERT_FALSE(langue_.empty());
        const std::string racine = TestPath("installation/");
        for (const char *d : {"", "Cantolin", "Cantolin/Data"})
            mkdir((racine + d).c_str(), 0700);
        FixeDossierInstallation(racine.c_str());
        donnees_ = racine + "Cantolin/Data/";
        Ecrit(donnees_ + "Cantolin.rsr", chanteur_);
        Ecrit(donnees_ + "CantolinEN.rsr", langue_);
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        while (GetNbUtilisationsCantolin() > 0)
            FermeRessourcesCantolin();
    }
};

TEST_F(Ressources, NestedUsersShareOneOpeningAndLookupsCountUpAndDown)
{
    const int16_t courant = CurResFile();
    ASSERT_TRUE(OuvreRessourcesCantolin(false));
    EXPECT_EQ(CurResFile(), courant) << "the caller's resource file stays current";
    const int16_t ref = GetRefRessourcesCantolin();
    EXPECT_GT(ref, 0);
    ASSERT_TRUE(OuvreRessourcesCantolin(false));
    EXPECT_EQ(GetNbUtilisationsCantolin(), 2);
    EXPECT_EQ(GetRefRessourcesCantolin(), ref) << "the second user only counts";

    // A lookup while a dialog holds the files: up and down again, open.
    EXPECT_STREQ(GetChaineCantolin(20), "Sings");
    EXPECT_STREQ(GetChaineCantolin(22), "Choose Picture…");
    EXPECT_EQ(GetNbUtilisationsCantolin(), 2);
    EXPECT_EQ(CurResFile(), courant);

    FermeRessourcesCantolin();
    EXPECT_EQ(GetRefRessourcesCantolin(), ref) << "still open for the first user";
    FermeRessourcesCantolin();
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    EXPECT_EQ(GetRefRessourcesCantolin(), 0);
    FermeRessourcesCantolin(); // nothing at 0
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    EXPECT_EQ(NbAlertes(), 0u) << DerniereAlerte();

    // A lookup alone opens and closes them around itself.
    for (int16_t n = 20; n <= 24; n++)
        EXPECT_STRNE(GetChaineCantolin(n), "") << n;
    EXPECT_STREQ(GetChaineCantolin(24), "Lyrics…");
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
}

// A change of interface language reopens both files for the new language
// with the users' count kept; a language without its singer file leaves
// the users without singer texts, their releases harmless.
TEST_F(Ressources, ALanguageChangeReopensTheFilesForTheNewLanguage)
{
    RouvreRessourcesCantolin(); // nothing while closed
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    ASSERT_TRUE(OuvreRessourcesCantolin(true));
    ASSERT_TRUE(OuvreRessourcesCantolin(true));
    // French names "CantolinFR.rsr": the English file under that name.
    Ecrit(donnees_ + "CantolinFR.rsr", Change(langue_, "Sings", "Chant"));
    SetLangueInterface(0);
    RouvreRessourcesCantolin();
    EXPECT_EQ(GetNbUtilisationsCantolin(), 2);
    EXPECT_GT(GetRefRessourcesCantolin(), 0);
    EXPECT_STREQ(GetChaineCantolin(20), "Chant");
    // German has no singer file installed.
    SetLangueInterface(3);
    RouvreRessourcesCantolin();
    SetLangueInterface(1);
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    EXPECT_EQ(GetRefRessourcesCantolin(), 0);
    FermeRessourcesCantolin();
    FermeRessourcesCantolin();
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    EXPECT_STREQ(GetChaineCantolin(20), "Sings") << "English again at the next opening";
    EXPECT_EQ(NbAlertes(), 0u) << DerniereAlerte();
}

TEST_F(Ressources, MissingOrOldFilesLeaveBothClosedWithOneMessage)
{
    struct Cas {
        const char *nom;
        bool sansLangue, sansChanteur;
        int16_t version;
        const char *message;
    };
    const Cas cas[] = {
        {"no language file", true, false, 800, "Can't find Cantolin language resources, please install it."},
        {"no singer file", false, true, 800, "Can't find Cantolin resources, please install it."},
        {"version 799", false, false, 799, "Can't find Cantolin resources, please install it."},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        remove((donnees_ + "Cantolin.rsr").c_str());
        remove((donnees_ + "CantolinEN.rsr").c_str());
        if (!c.sansChanteur)
            Ecrit(donnees_ + "Cantolin.rsr",
                  c.version == 800 ? chanteur_ : Change(chanteur_, std::string("\0\0\0\x02\x03\x20", 6), std::string("\0\0\0\x02\x03\x1f", 6)));
        if (!c.sansLangue)
            Ecrit(donnees_ + "CantolinEN.rsr", langue_);
        RemetAZeroRapportsErreurs();
        const int16_t courant = CurResFile();
        EXPECT_FALSE(OuvreRessourcesCantolin(false));
        EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
        EXPECT_EQ(GetRefRessourcesCantolin(), 0);
        EXPECT_EQ(CurResFile(), courant);
        ASSERT_EQ(NbAlertes(), 1u);
        EXPECT_EQ(DerniereAlerte(), c.message);
        // Quiet: no message; the lookups answer the empty text.
        EXPECT_FALSE(OuvreRessourcesCantolin(true));
        EXPECT_STREQ(GetChaineCantolin(20), "");
        EXPECT_EQ(NbAlertes(), 1u);
        // The singer file is not left open behind the failure.
        EXPECT_LE(TeloFindOpenResFile((donnees_ + "Cantolin.rsr").c_str()), 0);
    }
}

TEST_F(Ressources, VersionTextPictureAndStartUpCheck)
{
    char version[64] = "x";
    GetVersionCantolin(version, sizeof version);
    EXPECT_STREQ(version, "2.6.0");
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);

    // The singer's picture: 32 x 64 indexes, the stage through index 0,
    // a colour for every index that occurs.
    uint8_t palette[1024], pixels[2048];
    ASSERT_TRUE(ChargeIconeIndexeeCantolin(kIconeChanteur, 32, 64, palette, pixels));
    EXPECT_FALSE(ChargeIconeIndexeeCantolin(kIconeChanteur, 32, 32, palette, pixels)) << "a size it has not";
    int visibles = 0;
    for (int i = 0; i < 2048; i++) {
        visibles += pixels[i] != 0;
        EXPECT_EQ(palette[4 * pixels[i] + 3], pixels[i] ? 1 : 0) << i;
    }
    EXPECT_GT(visibles, 300);
    EXPECT_EQ(pixels[0], 0) << "the corner shows the stage";
    const uint8_t *visage = palette + 4 * pixels[12 * 32 + 16];
    EXPECT_EQ(std::vector<int>(visage, visage + 3), (std::vector<int>{240, 200, 160})) << "the face";

    // The information text, in UTF-8.
    Handle texte = GetTexteCantolin(kTexteInfoCantolin);
    ASSERT_NE(texte, nullptr);
    EXPECT_EQ(std::string(*texte, 18), "Singing in Brevano");
    DisposeHandleMem(texte);

    // Start-up: files of 2.6.0 say nothing; "2.5.0" warns once, naming the
    // version needed.
    InitChantDefaut();
    EXPECT_EQ(NbAlertes(), 0u) << DerniereAlerte();
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    Ecrit(donnees_ + "Cantolin.rsr", Change(chanteur_, "\x05" "2.6.0", "\x05" "2.5.0"));
    InitChantDefaut();
    ASSERT_EQ(NbAlertes(), 1u);
    EXPECT_NE(DerniereAlerte().find("2.6.0"), std::string::npos) << DerniereAlerte();
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0);
    remove((donnees_ + "Cantolin.rsr").c_str());
    RemetAZeroRapportsErreurs();
    InitChantDefaut();
    ASSERT_EQ(NbAlertes(), 1u);
    EXPECT_EQ(DerniereAlerte(), "Can't find Cantolin resources, please install it.");
    EXPECT_FALSE(IsVoixDefautChargee());
}

} // namespace

}  // namespace cantolin_ressources_test
