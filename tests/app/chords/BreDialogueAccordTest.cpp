// The chord label's pop-up menu: the chord over each of its tones, the
// label the menu marks, and the label written back with its codes.
#include "BreDialogueAccord.h"

#include "AccordsPortee.h"
#include "BreDocumentNatif.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreTexteMesure.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_dialogue_accord_test {

namespace {

class MenuEtiquette_ : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        portee = (*partition)->portees[0];
        (*portee)->ligneTexte2Presente = 1;
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
        Prefs.NoteAmericaine = 0;
        InitNomsNotes();
    }
    void Format(uint32_t drapeaux, uint16_t arpege = 0)
    {
        ReglagesAccordsPortee r;
        GetReglagesAccordsPortee(portee, &r);
        r.formatNomsAccords = drapeaux;
        r.arpegeDefaut = arpege;
        ASSERT_TRUE(SetReglagesAccordsPortee(portee, &r));
    }
    std::vector<std::string> Items(const MenuEtiquette &m)
    {
        std::vector<std::string> v;
        for (int16_t k = 0; k < m.nbItems; k++)
            v.push_back(m.items[k]);
        return v;
    }
    std::string Recrit(const MenuEtiquette &m, int16_t k)
    {
        char t[kMotTexteMesure] = "unchanged";
        EXPECT_TRUE(RecritEtiquetteMenu(&m, k, t, sizeof t));
        return t;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

// Letter names: the chord alone, then over each tone; the item equal to
// the label is the marked one, a backslash reading as the slash.
TEST_F(MenuEtiquette_, ChordOverEachTone)
{
    Format(0);
    const struct {
        const char *etiquette;
        std::vector<std::string> items;
        int16_t coche;
    } cas[] = {
        {"C", {"C", "C/E", "C/G"}, 0},
        {" c\\e ", {"c", "c/E", "c/G"}, 1},
        {"G7", {"G7", "G7/B", "G7/D", "G7/F"}, 0},
        {"[o3]C/G", {"C", "C/E", "C/G"}, 2},
    };
    for (const auto &c : cas) {
        MenuEtiquette m;
        ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, c.etiquette, &m)) << c.etiquette;
        EXPECT_EQ(Items(m), c.items) << c.etiquette;
        EXPECT_EQ(m.coche, c.coche) << c.etiquette;
    }
    for (const char *pas : {"", "xyz", "   ", "[o3]"}) {
        MenuEtiquette m;
        EXPECT_FALSE(PrepareMenuEtiquette(portee, 0, pas, &m)) << "'" << pas << "' names no chord";
    }
}

// Roman-numeral names: the bass is the tone's degree in the bar's key.
TEST_F(MenuEtiquette_, RomanNumeralBasses)
{
    Format(kFormatDegre);
    MenuEtiquette m;
    ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, "I", &m));
    EXPECT_EQ(Items(m), (std::vector<std::string>{"I", "I/iii", "I/v"}));
}

// The rewritten label: the inversion always, the octave and arpeggio only
// when they differ from their defaults, slashes as backslashes; the first
// item is disabled only while no code is in force.
TEST_F(MenuEtiquette_, LabelRewrittenWithItsCodes)
{
    Format(0, 2);
    const struct {
        const char *etiquette;
        int16_t k;
        const char *attendu;
        Boolean codes;
    } cas[] = {
        {"C", 1, "[r1]C\\E", false},
        {"C", 0, "[r0]C", false},
        {"[o3]C", 2, "[o3][r2]C\\G", true},
        {"[o4][a2]C\\E", 2, "[r2]C\\G", false},
        {"[a-5]G7", 3, "[a-5][r3]G7\\F", true},
        {"[r1]C/E", 0, "[r0]C", true},
    };
    for (const auto &c : cas) {
        MenuEtiquette m;
        ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, c.etiquette, &m)) << c.etiquette;
        EXPECT_EQ(Recrit(m, c.k), c.attendu) << c.etiquette;
        EXPECT_EQ(m.codesEnForce, c.codes) << c.etiquette;
    }
    // Out of range or too small a buffer: the label stays.
    MenuEtiquette m;
    ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, "C", &m));
    char t[6] = "keep";
    EXPECT_FALSE(RecritEtiquetteMenu(&m, 3, t, sizeof t));
    EXPECT_FALSE(RecritEtiquetteMenu(&m, 1, t, sizeof t));
    EXPECT_STREQ(t, "keep");
    EXPECT_STRNE(GetChaineApp(kChaineCodesEtiquette), "") << "the first item has its text in the kit";
}

}  // namespace bre_dialogue_accord_test
