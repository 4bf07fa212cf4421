// Staff names from staff models: abbreviations by the shortening rule,
// default names from the model's name with a single trailing number taken
// away, equal names numbered in staff order, and a name the user set kept.
#include "BreNomsPortees.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "Collections.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_noms_portees_test {

namespace {

// Runs the shortening into a local buffer and returns a copy, so that results can be compared as
// strings.
std::string Abrege(const char *nom)
{
    char sortie[256];
    AbregeNom(nom, kLongueurMotAbrege, sortie);
    return sortie;
}

struct NomsPortees : ::testing::Test {
    SDoc *doc = nullptr;
    // The score made here is the one the helpers reach through doc->partitionCourante.
    void SetUp() override
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(NouvellePartition(doc), nullptr);
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // The failure is recorded with EXPECT because ASSERT cannot be used in a function that returns
    // a value; the null test then guards the naming.
    PorteeHdl Ajoute(const char *nom)
    {
        PorteeHdl p = CreePortee(doc->partitionCourante, 0, 1, 1);
        EXPECT_NE(p, nullptr);
        if (p)
            SetNomPortee(p, nom);
        return p;
    }
    std::vector<std::string> Noms()
    {
        std::vector<std::string> v;
        PartitionHdl s = doc->partitionCourante;
        for (int16_t i = 0; i < (*s)->nbPortees; i++) {
            char nom[256];
            GetNomPortee(GetPortee(s, i), nom);
            v.push_back(nom);
        }
        return v;
    }
};

} // namespace

TEST(AbregeNom, WordsAreShortenedByTheRule)
{
    // "Violin" keeps four letters, but "Saxophone" three, as its fourth is a vowel. "Piano" stays
    // whole. Words starting in lower case are dropped, so "violin" gives nothing and "Flute in"
    // keeps its space.
    const struct {
        const char *nom, *abrege;
    } cas[] = {
        {"Violin", "Viol."},         {"Violin 1", "Viol. 1"}, {"Saxophone", "Sax."},
        {"Piano", "Piano"},          {"Flute in G", "Flute G"}, {"violin", ""},
        {"2nd Violin", "2nd Viol."}, {"Flute in", "Flute "},   {"", ""},
        {"Clarinet in A", "Clar. A"}, {"Violoncelle \xC3\xA0 cordes", "Viol. "},
        // The fourth character is a vowel with its accent.
        {"Cor\xC3\xA9ographie", "Cor."},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Abrege(c.nom), c.abrege) << c.nom;
}

TEST_F(NomsPortees, EqualNamesAreNumberedInStaffOrderFromTheirModelName)
{
    Ajoute("Violin 1");
    Ajoute("Violin 2");
    PorteeHdl nouvelle = Ajoute("Violin");
    // This staff has a recorded model name, and the others have none, so their base comes from the
    // name they bear.
    ASSERT_TRUE(EcritTexteCollectionPortee(nouvelle, kTagNomModele, "Violin"));
    Ajoute("Violin 12");
    NumeroteNomsPortees(doc->partitionCourante);
    // Three staves share the base "Violin" and are numbered 1 to 3 in staff order. "Violin 12"
    // keeps its two-digit number as part of its name and stands alone.
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Violin 1", "Violin 2", "Violin 3", "Violin 12"}));
    EXPECT_STREQ((*nouvelle)->nom2, "Viol. 3");
    // Numbered again, the same names come back.
    NumeroteNomsPortees(doc->partitionCourante);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Violin 1", "Violin 2", "Violin 3", "Violin 12"}));
}

TEST_F(NomsPortees, ANameTheUserSetIsKeptYetNumberedWithItsEquals)
{
    PorteeHdl a = Ajoute("Solo");
    ASSERT_TRUE(EcritTexteCollectionPortee(a, kTagNomModele, "Flute"));
    const uint8_t un = 1;
    ASSERT_NE((*a)->donneesExtra, nullptr);
    // The item's presence in the staff's collection marks the name as set by the user.
    ASSERT_EQ(AddCollectionItem((*a)->donneesExtra, kTagNomUtilisateur, 1, 1, &un), noErr);
    PorteeHdl b = Ajoute("Solo");
    // Without that mark the staff would be named after its model, "Flute".
    NommePorteeDefaut(doc->partitionCourante, a);
    EXPECT_EQ(Noms()[0], "Solo") << "the user's name stays";
    NumeroteNomsPortees(doc->partitionCourante);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Solo 1", "Solo 2"}));
    (void)b;
}

TEST_F(NomsPortees, ASingleTrailingNumberIsTakenAwayFromTheBase)
{
    const struct {
        // One digit after a space is taken away, two digits are not; "Horn 1 2" loses both of its
        // single digits.
        const char *nom, *defaut;
    } cas[] = {{"Violin 2", "Violin"}, {"Violin 12", "Violin 12"}, {"Horn 1 2", "Horn"}};
    for (const auto &c : cas) {
        PorteeHdl p = Ajoute(c.nom);
        NommePorteeDefaut(doc->partitionCourante, p);
        char nom[256];
        GetNomPortee(p, nom);
        EXPECT_STREQ(nom, c.defaut) << c.nom;
    }
}

}  // namespace bre_noms_portees_test
