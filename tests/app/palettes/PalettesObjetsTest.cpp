// The object palettes that choose what a click on the score places: the
// dynamics and ottava marks (one getter for both), the bar lines and the
// jump targets (one kind for both), the miscellaneous objects' tools, how
// each choice clears the others and the edit tool, and their buttons drawn.
#include "BrePaletteBarre.h"
#include "BrePaletteClef.h"
#include "BrePaletteDivers.h"
#include "BrePaletteDuree.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteEdite.h"
#include "BrePaletteOttava.h"

#include "BrePalettes.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Offscreen.h"
#include "PngArtifacts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace palettes_objets_test {

namespace {

class PalettesObjets : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool enregistrees = false;
        if (!enregistrees) {
            EnregistrePaletteDynamiques();
            EnregistrePaletteOttava();
            EnregistrePaletteBarre();
            EnregistrePaletteCibleSaut();
            EnregistrePaletteClef();
            EnregistrePaletteDivers();
            enregistrees = true;
        }
        ReinitialiseDynamiques();
        ReinitialisePaletteOttava();
        ReinitialiseBarre();
        ReinitialiseClef();
        ReinitialiseDivers();
        SetOutilEdite(1);
    }
};

} // namespace

// Dynamics item 6 is kind 5; an ottava mark chosen answers through the
// same getter (item 6, 22) and clears the dynamic; dynamics item 18 is
// kind 25 and clears the ottava; the chosen item again leaves none.
TEST_F(PalettesObjets, DynamicsAndOttavaShareOneGetter)
{
    ClicPaletteDynamiques(nullptr, 6);
    EXPECT_EQ(GetDynamiqueCourante(), 5);
    EXPECT_EQ(EtatItemPaletteDynamiques(6), 1);
    ClicPaletteOttava(nullptr, 6);
    EXPECT_EQ(GetOttavaCourante(), 22);
    EXPECT_EQ(GetDynamiqueCourante(), 22);
    EXPECT_EQ(EtatItemPaletteDynamiques(6), 0) << "the ottava cleared the dynamic";
    ClicPaletteDynamiques(nullptr, 18);
    EXPECT_EQ(GetOttavaCourante(), 0);
    EXPECT_EQ(GetDynamiqueCourante(), 25);
    ClicPaletteDynamiques(nullptr, 18);
    EXPECT_EQ(GetDynamiqueCourante(), 0);
    EXPECT_EQ(EtatItemPaletteDynamiques(18), 0);
    ClicPaletteOttava(nullptr, 2);
    ClicPaletteOttava(nullptr, 2);
    EXPECT_EQ(GetOttavaCourante(), 0);
    // The recording window sets the kind alone.
    SetOttavaCourante(22);
    EXPECT_EQ(GetDynamiqueCourante(), 22);
    EXPECT_EQ(EtatItemPaletteOttava(6), 1);
}

// Bar-line item 4 is kind 3, clears the dynamic and brings the insert tool
// back; jump item 4 is kind 12 and unpresses the bar line; bar-line item
// 10 is kind 21 and a second click leaves none.
TEST_F(PalettesObjets, BarLinesAndJumpTargetsShareOneKind)
{
    ClicPaletteDynamiques(nullptr, 6);
    SetOutilEdite(2);
    ClicPaletteBarre(nullptr, 4);
    EXPECT_EQ(GetDynamiqueCourante(), 0);
    EXPECT_EQ(GetBarreChoisie(), 3);
    EXPECT_EQ(GetOutilEdite(), 1);
    EXPECT_EQ(EtatItemPaletteBarre(4), 1);

    ClicPaletteCibleSaut(nullptr, 4);
    EXPECT_EQ(GetBarreChoisie(), 12);
    EXPECT_EQ(EtatItemPaletteBarre(4), 0) << "the bar line is unpressed";
    EXPECT_EQ(EtatItemPaletteCibleSaut(4), 1);

    ClicPaletteBarre(nullptr, 10);
    EXPECT_EQ(GetBarreChoisie(), 21);
    EXPECT_EQ(EtatItemPaletteCibleSaut(4), 0);
    ClicPaletteBarre(nullptr, 10);
    EXPECT_EQ(GetBarreChoisie(), 0);

    // Every kind of the two tables, once each.
    std::vector<int> genres;
    for (int16_t item = kItemBarrePremier; item <= kItemBarreDernier; item++)
        genres.push_back(GenreItemBarre(item));
    for (int16_t item = kItemCibleSautPremier; item <= kItemCibleSautDernier; item++)
        genres.push_back(GenreItemCibleSaut(item));
    std::sort(genres.begin(), genres.end());
    std::vector<int> attendus;
    for (int g = 1; g <= 21; g++)
        attendus.push_back(g);
    EXPECT_EQ(genres, attendus);
}

// A clef tool chosen, then a dynamic: the clef tool goes off; a bar line
// chosen, then the clef tool: the bar line goes off.
TEST_F(PalettesObjets, ChoosingOneToolClearsTheOthers)
{
    ClicPaletteClef(nullptr, kItemClefCle);
    ASSERT_TRUE(GetOutil2Clef());
    ClicPaletteDynamiques(nullptr, 3);
    EXPECT_FALSE(GetOutil2Clef());
    ClicPaletteBarre(nullptr, 2);
    EXPECT_EQ(GetDynamiqueCourante(), 0);
    ClicPaletteClef(nullptr, kItemClefCle);
    EXPECT_EQ(GetBarreChoisie(), 0);
    EXPECT_EQ(GetModeEditionCourant(), 12);
}

// The dynamics and ottava buttons and the jump signs show ink; a chosen
// button is drawn pressed.
TEST_F(PalettesObjets, ButtonsShowTheirMarks)
{
    PrepareMusique();
    auto encre = [](void (*dessine)(int16_t, const Rect *, int16_t), int16_t item, const std::string &nom) {
        const int16_t l = 28, h = 38;
        Offscreen32 off(l, h);
        const Rect r = {0, 0, h, l};
        dessine(item, &r, 100);
        WritePortArtifact(nom, off.port, l, h);
        std::vector<uint32_t> v;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < l; x++)
                v.push_back(Encre(off.port, x, y));
        return v;
    };
    auto sombres = [](const std::vector<uint32_t> &v) {
        int n = 0;
        for (uint32_t e : v)
            n += e > 300;
        return n;
    };
    for (int16_t item = kItemDynamiquePremier; item <= kItemDynamiqueDernier; item++)
        EXPECT_GT(sombres(encre(DessineItemDynamiques, item, "dynamique-" + std::to_string(item))), 4) << item;
    for (int16_t item = kItemOttavaPremier; item <= kItemOttavaDernier; item++)
        EXPECT_GT(sombres(encre(DessineBoutonOttava, item, "ottava-" + std::to_string(item))), 4) << item;
    // Every bar line, the jump signs (the texts come from the program's
    // strings) and every object tool.
    for (int16_t item = kItemBarrePremier; item <= kItemBarreDernier; item++)
        EXPECT_GT(sombres(encre(DessineItemBarre, item, "barre-" + std::to_string(item))), 4) << item;
    for (int16_t item : {2, 3, 4, 6})
        EXPECT_GT(sombres(encre(DessineItemCibleSaut, item, "cible-" + std::to_string(item))), 4) << item;
    for (int16_t item = kItemDiversTexte; item <= kItemDiversEffet; item++)
        EXPECT_GT(sombres(encre(DessineItemDivers, item, "divers-" + std::to_string(item))), 4) << item;

    const std::vector<uint32_t> relache = encre(DessineItemDynamiques, 6, "dynamique-relache");
    ClicPaletteDynamiques(nullptr, 6);
    EXPECT_NE(encre(DessineItemDynamiques, 6, "dynamique-enfonce"), relache);
}

// The object tools exclude one another and outrank the clef tools in the
// edit mode; a clef tool clears them; the slur tool's two variants share
// one tool, a click on the variant in use steps it back.
TEST_F(PalettesObjets, MiscellaneousObjectToolsAndTheSlurTool)
{
    const struct {
        int16_t item;
        int16_t mode;
    } outils[] = {{kItemDiversTexte, 6}, {kItemDiversDiagramme, 7}, {kItemDiversGraphique, 8},
                  {kItemDiversNuance, 9}, {kItemDiversEffet, 15}};
    for (const auto &o : outils) {
        SCOPED_TRACE(o.item);
        ClicPaletteDivers(nullptr, o.item);
        EXPECT_EQ(GetModeEditionCourant(), o.mode);
        EXPECT_EQ(EtatItemPaletteDivers(o.item), 1);
        int allumes = 0;
        for (const auto &autre : outils)
            allumes += EstItemDiversActif(autre.item);
        EXPECT_EQ(allumes, 1);
    }
    ClicPaletteDivers(nullptr, kItemDiversEffet);
    EXPECT_FALSE(EstItemDiversActif(kItemDiversEffet)) << "a second click leaves no tool";
    EXPECT_EQ(GetModeEditionCourant(), 1);

    // Item 2 with the clef tool set by the keyboard: the object tool wins;
    // clef item 5 then clears it.
    ClicPaletteDivers(nullptr, kItemDiversTexte);
    SetOutil2Clef();
    EXPECT_EQ(GetModeEditionCourant(), 6);
    ClicPaletteClef(nullptr, kItemClefBarre);
    EXPECT_EQ(GetModeEditionCourant(), 21);
    EXPECT_FALSE(EstItemDiversActif(kItemDiversTexte));

    // A bar line and a note value are cleared by an object tool.
    ClicPaletteBarre(nullptr, 4);
    ClicPaletteDivers(nullptr, kItemDiversDiagramme);
    EXPECT_EQ(GetBarreChoisie(), 0);
    EXPECT_FALSE(GetOutil5Clef());

    // Slurs: tool 1, mode 10; the beam variant keeps the tool; again, none.
    ClicPaletteDivers(nullptr, kItemDiversLiaison);
    EXPECT_FALSE(EstItemDiversActif(kItemDiversDiagramme));
    EXPECT_EQ(GetOutilDivers(), 1);
    EXPECT_EQ(GetModeEditionCourant(), 10);
    EXPECT_FALSE(EstOutilDiversActif());
    ClicPaletteDivers(nullptr, kItemDiversLigature);
    EXPECT_EQ(GetOutilDivers(), 1);
    EXPECT_EQ(GetVarianteOutilDivers(), 1);
    EXPECT_TRUE(EstOutilDiversActif());
    EXPECT_EQ(EtatItemPaletteDivers(kItemDiversLigature), 1);
    ClicPaletteDivers(nullptr, kItemDiversLigature);
    EXPECT_EQ(GetOutilDivers(), 0);
    EXPECT_FALSE(EstOutilDiversActif());
    EXPECT_EQ(EtatItemPaletteDivers(kItemDiversLigature), 1) << "the variant outlives the tool";

    // A first point placed (2): the variant in use takes it back to 1.
    ClicPaletteDivers(nullptr, kItemDiversLiaison);
    SetOutilDivers(2);
    EXPECT_EQ(EtatItemPaletteDivers(kItemDiversLiaison), 0);
    ClicPaletteDivers(nullptr, kItemDiversLiaison);
    EXPECT_EQ(GetOutilDivers(), 1);
    // A reset puts the tool down and keeps the variant.
    ReinitialiseOutilEdite();
    EXPECT_EQ(GetOutilDivers(), 0);
    EXPECT_EQ(GetVarianteOutilDivers(), 0);
    ClicPaletteDivers(nullptr, 9);
    EXPECT_EQ(GetModeEditionCourant(), 1) << "an item outside the palette only clears";
}
}  // namespace palettes_objets_test
