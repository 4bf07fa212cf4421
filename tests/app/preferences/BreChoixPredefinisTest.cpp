// The choosers' list filters over files of a scratch folder, and the drum
// part a drum model's preview is made of: accordions listed under their
// name in the interface language or else their file name, the exact name
// "DefaultDrumPattern.zel" never listed (other letter cases are), and a
// score's drum staves kept where its other staves go.
#include "BreChoixPredefinis.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLangue.h"
#include "BreModelesListe.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ResourceFileFixtures.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <unistd.h>
#include <fstream>
#include <string>

namespace bre_choix_predefinis_test {

namespace {

void Ecrit(const std::string &nom, const std::string &texte)
{
    std::ofstream f(nom, std::ios::binary | std::ios::trunc);
    f << texte;
}

// Whether the filter lists the file, and under what name.
std::pair<bool, std::string> Liste(Boolean (*filtre)(const char *, FichierModele *, char *), const char *nom)
{
    FichierModele f;
    memset(&f, 0x11, sizeof f);
    char affiche[kTailleNomAffiche] = "";
    const bool garde = filtre(nom, &f, affiche);
    if (garde) {
        EXPECT_EQ(f.batterie, 0) << nom << ": the model marks are cleared";
        EXPECT_EQ(f.accordeon, 0) << nom;
    }
    return {garde, garde ? std::string(affiche) : std::string()};
}

} // namespace

TEST(ChoixPredefinis, DrumModelsAreScoresAndTheDefaultPatternIsNeverListed)
{
    ASSERT_TRUE(UseScratchFolders());
    const struct {
        const char *nom;
        bool garde;
        const char *affiche;
    } cas[] = {
        {"DefaultDrumPattern.zel", false, ""},
        {"defaultdrumpattern.zel", true, "defaultdrumpattern"},
        {"DefaultDrumPattern.ZEL", true, "DefaultDrumPattern"},
        {"Rock.MID", true, "Rock"},
        {"Bossa nova.mus", true, "Bossa nova"},
        {"Notes.txt", false, ""},
        {"mid", false, ""},
    };
    for (const auto &c : cas) {
        const auto r = Liste(FiltreModeleBatterie, c.nom);
        EXPECT_EQ(r.first, c.garde) << c.nom;
        EXPECT_EQ(r.second, c.affiche) << c.nom;
    }
    // Presets go by their stored name, else by their file name.
    Ecrit("Hall.fx", "Debut\nFin\n");
    EXPECT_EQ(Liste(FiltreEffet, "Hall.fx"), std::make_pair(true, std::string("Hall")));
    Ecrit("gh.FX", "Debut\n\tNom \"Grand hall\"\nFin\n");
    EXPECT_EQ(Liste(FiltreEffet, "gh.FX"), std::make_pair(true, std::string("Grand hall")));
    EXPECT_FALSE(Liste(FiltreEffet, "Missing.fx").first) << "a file that cannot be read";
    EXPECT_FALSE(Liste(FiltreEffet, "Hall.acc").first);
}

TEST(ChoixPredefinis, AccordionsGoByTheInterfaceLanguageElseTheirFileName)
{
    ASSERT_TRUE(UseScratchFolders());
    // The French name in Mac Roman: "Accord\x8Eon" is "Accordéon".
    Ecrit("Diato.acc", "DebutAccordeon\n\tNomFr \"Accord\x8Eon diatonique\"\n\tNomGb \"Button box\"\nFinAccordeon\n");
    Ecrit("SansNom.ACC", "DebutAccordeon\n\tNomFr \"\"\nFinAccordeon\n");
    Ecrit("Faux.acc", "rien\n");
    const int16_t langue = GetLangueInterface();
    SetLangueInterface(1);
    EXPECT_EQ(Liste(FiltreAccordeon, "Diato.acc"), std::make_pair(true, std::string("Button box")));
    EXPECT_EQ(Liste(FiltreAccordeon, "SansNom.ACC"), std::make_pair(true, std::string("SansNom")));
    // A readable file without a definition block is listed by its file name.
    EXPECT_EQ(Liste(FiltreAccordeon, "Faux.acc"), std::make_pair(true, std::string("Faux")));
    EXPECT_FALSE(Liste(FiltreAccordeon, "Absent.acc").first);
    SetLangueInterface(0);
    EXPECT_EQ(Liste(FiltreAccordeon, "Diato.acc"),
              std::make_pair(true, std::string("Accord\xC3\xA9on diatonique")));
    SetLangueInterface(4); // neither French nor English
    EXPECT_EQ(Liste(FiltreAccordeon, "Diato.acc"), std::make_pair(true, std::string("Diato")));
    SetLangueInterface(langue);
}

TEST(ChoixPredefinis, ADrumModelKeepsOnlyItsDrumAndPercussionStaves)
{
    ASSERT_TRUE(UseScratchFolders());
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 2, 3);
    doc->partitionCourante = p;
    InstalleTypePortee((*p)->portees[1], kPorteeBatterie);
    const std::string chemin = TestPath("Rock.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);

    SDoc *modele = ChargeModeleBatterie(chemin.c_str());
    ASSERT_NE(modele, nullptr);
    ASSERT_NE(modele->partitionCourante, nullptr);
    ASSERT_EQ((*modele->partitionCourante)->nbPortees, 1);
    EXPECT_EQ((*(*modele->partitionCourante)->portees[0])->type, kPorteeBatterie);
    FermeFenetreDocument(modele);

    // A file that does not open gives an empty document, not none.
    SDoc *vide = ChargeModeleBatterie(TestPath("Absent.zel").c_str());
    ASSERT_NE(vide, nullptr);
    FermeFenetreDocument(vide);
}

// The folders the build installs beside the program, read as the choosers
// read them (each list filter runs in its folder).
std::map<std::string, std::string> ListeInstallee(const std::string &dossier,
                                                  Boolean (*filtre)(const char *, FichierModele *, char *))
{
    std::map<std::string, std::string> v;
    const char *bin = getenv("BREVANO_BINARY_DIR");
    EXPECT_NE(bin, nullptr);
    const std::string chemin = std::string(bin ? bin : ".") + "/" + dossier;
    char avant[2048];
    EXPECT_NE(getcwd(avant, sizeof avant), nullptr);
    EXPECT_EQ(chdir(chemin.c_str()), 0) << chemin;
    if (DIR *d = opendir(".")) {
        while (dirent *e = readdir(d)) {
            const auto r = Liste(filtre, e->d_name);
            if (r.first)
                v[e->d_name] = r.second;
        }
        closedir(d);
    }
    EXPECT_EQ(chdir(avant), 0);
    return v;
}

TEST(ChoixPredefinis, TheInstalledFoldersListTheirFilesUnderTheirNames)
{
    ASSERT_TRUE(UseScratchFolders());
    const auto batterie = ListeInstallee("Drum Bank", FiltreModeleBatterie);
    EXPECT_EQ(batterie, (std::map<std::string, std::string>{
                            {"Rock.zel", "Rock"}, {"Shuffle.zel", "Shuffle"}, {"Waltz.zel", "Waltz"}}))
        << "the default pattern is installed but never listed";
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    std::ifstream defaut(std::string(bin) + "/Drum Bank/DefaultDrumPattern.zel", std::ios::binary);
    EXPECT_TRUE(defaut.good()) << "the default pattern new drum staves start from";

    const int16_t langue = GetLangueInterface();
    SetLangueInterface(1);
    const auto accordeons = ListeInstallee("Accordions", FiltreAccordeon);
    EXPECT_EQ(accordeons.at("Diatonic D-G.acc"), "Diatonic D/G");
    EXPECT_EQ(accordeons.at("Diatonic G-C.acc"), "Diatonic G/C");
    EXPECT_EQ(accordeons.count("Accordeon.def"), 0u) << "the default keyboard is no .acc file";
    SetLangueInterface(0);
    EXPECT_EQ(ListeInstallee("Accordions", FiltreAccordeon).at("Diatonic D-G.acc"), "Diatonique Re/Sol");
    SetLangueInterface(langue);

    const auto effets = ListeInstallee("FXs", FiltreEffet);
    EXPECT_EQ(effets.at("Small room.fx"), "Small room");
    EXPECT_GE(effets.size(), 8u);
}

}  // namespace bre_choix_predefinis_test
