// Labels of the parameter dialog's pop-up items: which value pointer an item
// reads, the string it shows, empty labels out of range, hidden items, and
// the current port kept.
#include "BrePopupParam.h"
#include "BreAlertes.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "Windows.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Dessin {
    int16_t item;
    std::string libelle;
};
std::vector<Dessin> gDessins;

const int16_t kListe = 6202; // 17 strings: "bytes" ... "Done"

class PopupParam : public ::testing::Test {
protected:
    DialogPtr d = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        std::vector<dialogtest::DitlItem> items;
        for (int16_t i = 0; i < 19; i++)
            items.push_back({Rect{(int16_t)(10 + 20 * i), 10, (int16_t)(28 + 20 * i), 200}, 0, ""});
        Rect bornes = {40, 40, 460, 300};
        d = NewDialog(nullptr, &bornes, "", false, 1, (WindowPtr)(intptr_t)-1, false, 0, dialogtest::MakeDITL(items));
        gDessins.clear();
    }
    void TearDown() override
    {
        if (d)
            DisposDialog(d);
    }
};

} // namespace

// The label of each button face drawn, recorded instead of drawn: the item
// is told by the height of the label's box (items are 20 pixels apart from
// 10 down).
extern "C" void CarboniseDrawThemeTextBoxUTF(const char *utf8, const Rect *rect, uint16_t, uint32_t, int16_t,
                                             Boolean, Boolean)
{
    gDessins.push_back({(int16_t)((rect->top - 10) / 20 + 1), utf8 ? utf8 : ""});
}

TEST_F(PopupParam, EachPopupReadsItsOwnPairAndShowsItsString)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    ASSERT_NE(d, nullptr);
    int16_t curseur = 0, popup = 1, case1 = 0, case2 = 0, popupA = 0, popupB = 16;
    {
        const int16_t codes[] = {500, 2000 + kListe};
        int16_t *valeurs[] = {&curseur, &popup};
        PrepareEtatDialogueParametres(codes, valeurs, 2);
        DessinePopupParametre(d, 15);
        ASSERT_EQ(gDessins.size(), 1u);
        EXPECT_EQ(gDessins[0].item, 15);
        EXPECT_EQ(gDessins[0].libelle, GetIndChaineUTF(kListe, 2)); // pointer entry 1, value 1
    }
    {
        gDessins.clear();
        const int16_t codes[] = {1500, 1600, 2000 + kListe, 2000 + kListe};
        int16_t *valeurs[] = {&case1, &case2, &popupA, &popupB};
        PrepareEtatDialogueParametres(codes, valeurs, 4);
        DessinePopupParametre(d, 15);
        DessinePopupParametre(d, 16); // pointer entry 3: the last string
        ASSERT_EQ(gDessins.size(), 2u);
        EXPECT_EQ(gDessins[0].libelle, "bytes");
        EXPECT_EQ(gDessins[1].libelle, "Done");
    }
}

TEST_F(PopupParam, OutOfRangeValuesShowNoTextAndThePortIsKept)
{
    ASSERT_NE(d, nullptr);
    int16_t valeur = 0;
    const int16_t codes[] = {2000 + kListe};
    int16_t *valeurs[] = {&valeur};
    PrepareEtatDialogueParametres(codes, valeurs, 1);
    GrafPort *port = NewOffscreen(10, 10);
    _SetPort(port);
    for (int16_t v : {-1, 17, -32768}) {
        gDessins.clear();
        valeur = v;
        DessinePopupParametre(d, 15);
        ASSERT_EQ(gDessins.size(), 1u) << v;
        EXPECT_EQ(gDessins[0].libelle, "") << v;
        EXPECT_EQ(qd.thePort, port);
    }
    // Items without a pair, and hidden ones, draw nothing wrong.
    gDessins.clear();
    DessinePopupParametre(d, 19);
    ASSERT_EQ(gDessins.size(), 1u);
    EXPECT_EQ(gDessins[0].libelle, "");
    gDessins.clear();
    HideDItem(d, 15);
    DessinePopupParametre(d, 15);
    EXPECT_TRUE(gDessins.empty());
    EXPECT_EQ(qd.thePort, port);
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}
