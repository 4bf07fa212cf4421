// Staff names in the interface language: the default names of staves from
// staff models go through the installation's global dictionary, equal
// translated names are numbered, and the abbreviation is built from the
// translated name, an exception of the language kit's list winning over
// the shortening rule only when its word matches exactly.
#include "BreNomsPortees.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDictionnaires.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "Memory.h"
#include "Portees.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_noms_portees_traduction_test {

namespace {

// True only if every byte was written and the close succeeded; fclose stands first in the last
// condition, so the file is closed even after a short write.
bool Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    return fclose(f) == 0 && ok;
}

// A resource file on top of the chain holding list 1106 with these entries.
bool ListeAbreviations(const std::string &chemin, const std::vector<std::string> &entrees)
{
    CreateResFile(chemin.c_str());
    const int16_t ref = OpenResFile(chemin.c_str());
    if (ref <= 0)
        return false;
    UseResFile(ref);
    // The list is a two-byte count, high byte first, then a length byte and the characters of each
    // entry. "Trumpet=Tpt." and "Violoncello=Vc." give 00 02, then 0C with 12 characters and 0F
    // with 15, 31 bytes in all. An entry can't exceed 255 characters.
    std::vector<unsigned char> b = {(unsigned char)(entrees.size() >> 8), (unsigned char)entrees.size()};
    for (const std::string &e : entrees) {
        b.push_back((unsigned char)e.size());
        b.insert(b.end(), e.begin(), e.end());
    }
    Handle h = NewHandleMem((Size)b.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!h)
        return false;
    memcpy(*h, b.data(), b.size());
    AddResource(h, TELO_FOURCC('S', 'T', 'R', '#'), kListeAbreviations, "");
    UpdateResFile(ref);
    return true;
}

struct NomsTraduits : ::testing::Test {
    SDoc *doc = nullptr;
    std::string tmp;
    int16_t langue = 1;
    void SetUp() override
    {
        langue = GetLangueInterface();
        tmp = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/";
        const std::string installation = tmp + "installation/";
        // mkdir fails on a folder that already exists, so TMPDIR must not hold an installation
        // folder when a test starts.
        ASSERT_EQ(mkdir(installation.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((installation + "Data").c_str(), 0755), 0);
        // The first two lines name the languages, the others pair a name with its translation. The
        // star carries the remaining words across, so Grand Piano becomes Piano à queue; C3 A0 is
        // à in UTF-8.
        ASSERT_TRUE(Ecrit(installation + "Data/DICT_Global.txt",
                          "ENGLISH\nFRENCH\nViolin=Violon\nCello=Violoncello\nGrand *=* \xC3\xA0 queue\n"
                          "Piano=Piano\n"));
        FixeDossierInstallation(installation.c_str());
        SetLangueInterface(0);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(NouvellePartition(doc), nullptr);
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
        SetLangueInterface(langue);
    }
    // The same text is stored as the staff's name and as its model name, which gives a staff still
    // called after its model.
    PorteeHdl Modele(const char *nom)
    {
        PorteeHdl p = CreePortee(doc->partitionCourante, 0, 1, 1);
        EXPECT_NE(p, nullptr);
        if (p) {
            SetNomPortee(p, nom);
            EcritTexteCollectionPortee(p, kTagNomModele, nom);
        }
        return p;
    }
    std::string Nom(PorteeHdl p)
    {
        char nom[256];
        GetNomPortee(p, nom);
        return nom;
    }
};

} // namespace

TEST_F(NomsTraduits, StavesFromModelsTakeTheirNamesInTheInterfaceLanguage)
{
    PorteeHdl a = Modele("Violin"), b = Modele("Violin"), c = Modele("Grand Piano");
    NumeroteNomsPortees(doc->partitionCourante);
    // Only equal names take a number: the two staves that become Violon get 1 and 2, the single
    // piano stays bare.
    EXPECT_EQ(Nom(a), "Violon 1");
    EXPECT_EQ(Nom(b), "Violon 2");
    EXPECT_EQ(Nom(c), "Piano \xC3\xA0 queue");
    EXPECT_STREQ((*a)->nom2, "Viol. 1");
    EXPECT_STREQ((*c)->nom2, "Piano ") << "the lower-case words are left out";
}

TEST_F(NomsTraduits, AnExceptionOfTheKitAbbreviatesTheTranslatedNameWhenItsWordMatchesExactly)
{
    // Each pass opens its own resource file on top of the previous one, so the second list is the
    // one in force on the second pass. Its lower-case word no longer equals Violoncello, and the
    // rule's Viol. comes back. The staff of the first pass is still there, yet NommePorteeDefaut
    // adds no number.
    for (const char *entree : {"Violoncello=Vc.", "violoncello=Vc."}) {
        ASSERT_TRUE(ListeAbreviations(tmp + entree + ".rsr", {"Trumpet=Tpt.", entree}));
        PorteeHdl p = Modele("Cello");
        NommePorteeDefaut(doc->partitionCourante, p);
        EXPECT_EQ(Nom(p), "Violoncello");
        EXPECT_STREQ((*p)->nom2, entree[0] == 'V' ? "Vc." : "Viol.") << entree;
    }
}

}  // namespace bre_noms_portees_traduction_test
