// The menu command palette: which of its thirty buttons are enabled for the
// front document's state (none, a score, a score with a selection and a
// pasteable scrap, a protected score), the toggles' images and states, and
// how an enabled and a disabled button are drawn.
#include "BrePaletteMenu.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BrePalettes.h"
#include "BreProtection.h"
#include "DessinTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "Offscreen.h"
#include "Preferences.h"
#include "Scrap.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace palette_menu_test {

namespace {

std::string Actifs()
{
    std::string s;
    for (int16_t item = kPremierItemPaletteMenu; item <= kDernierItemPaletteMenu; item++)
        if (EstBoutonMenuActif(item))
            s += std::to_string(item) + " ";
    return s;
}

std::string Liste(std::set<int> items)
{
    std::string s;
    for (int i : items)
        s += std::to_string(i) + " ";
    return s;
}

void ScrapTexte()
{
    ZeroScrap();
    PutScrap(5, TELO_FOURCC('S', 'T', 'X', 'T'), "notes");
}

struct PaletteMenu : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1024, 768);
        static bool enregistree = false;
        if (!enregistree) {
            EnregistrePaletteMenu();
            enregistree = true;
        }
        ZeroScrap();
        Prefs.ModeCopierColler = 0;
        SetPalettesActivesDemarrage(true);
    }
    void TearDown() override
    {
        ZeroScrap();
        FermeToutesFenetres();
    }
};

// Average grey of a button drawn into a rectangle as the user palettes
// draw it.
double Gris(int16_t item)
{
    const int16_t c = 28;
    Offscreen32 off(c, c);
    const Rect r = {0, 0, c, c};
    DessineItemMenu(item, &r);
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off.port, nullptr, &ligne, nullptr);
    double somme = 0;
    for (int y = 0; y < c; y++)
        for (int x2 = 0; x2 < c; x2++) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x2 * 4;
            somme += (p[0] + p[1] + p[2]) / 3.0;
        }
    return somme / (c * c);
}

} // namespace

// One table over the thirty buttons and the front document's states.
TEST_F(PaletteMenu, ButtonsFollowTheFrontDocumentsState)
{
    const std::set<int> sansDocument = {2, 3, 27, 28, 31};
    // No document: the pasteable scrap does not enable Paste and Paste
    // Into, which need a document.
    MetAJourPaletteMenu(nullptr);
    EXPECT_EQ(Actifs(), Liste(sansDocument));
    ScrapTexte();
    MetAJourPaletteMenu(nullptr);
    EXPECT_EQ(Actifs(), Liste(sansDocument)) << "with a pasteable scrap";
    ZeroScrap();

    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 4, 1);
    MontreFenetreDocument(doc, true);
    ASSERT_EQ(GetFrontDocument(), doc);

    const std::set<int> document = {2, 3, 4, 5, 6, 26, 27, 28, 29, 31};
    MetAJourPaletteMenu(nullptr);
    EXPECT_EQ(Actifs(), Liste(document)) << "a score, nothing selected, nothing to paste or undo";

    ScrapTexte();
    (*partition)->modePlage = 1;
    std::set<int> selection = document;
    for (int i : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
        selection.insert(i);
    MetAJourPaletteMenu(nullptr);
    EXPECT_EQ(Actifs(), Liste(selection)) << "a selection and a pasteable scrap";

    // Protected: New, Open, Close, Save, Print and the staff command go
    // off; what needs only the document stays.
    doc->natif.protege = 1;
    for (uint8_t &p : doc->natif.permissions)
        p = 0;
    doc->natif.permissions[kPermissionEdition] = 1;
    doc->natif.codeMotDePasse = EmpreinteMotDePasse("secret");
    doc->deverrouille = 0;
    ASSERT_TRUE(DocumentVerrouille(doc, 0));
    std::set<int> protege = selection;
    for (int i : {2, 3, 4, 5, 6, 26})
        protege.erase(i);
    MetAJourPaletteMenu(nullptr);
    EXPECT_EQ(Actifs(), Liste(protege)) << "protected";
    for (int16_t item = kPremierItemPaletteMenu; item <= kDernierItemPaletteMenu; item++) {
        if (!protege.count(item)) {
            EXPECT_EQ(EtatItemPaletteMenu(item), -1) << "item " << item;
        }
    }
    doc->natif.protege = 0;
    (*partition)->modePlage = 0;
}

// The three toggles show the "on" image while their setting is on and
// answer it as their state; a shift-click draws nothing and runs nothing.
TEST_F(PaletteMenu, TogglesShowTheirSetting)
{
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 4, 1);
    MontreFenetreDocument(doc, true);
    MetAJourPaletteMenu(nullptr);

    Prefs.ModeCopierColler = 1;
    EXPECT_EQ(GetImageBoutonMenu(29), 246);
    EXPECT_EQ(EtatItemPaletteMenu(29), 1);
    Prefs.ModeCopierColler = 0;
    EXPECT_EQ(GetImageBoutonMenu(29), 247);
    EXPECT_EQ(EtatItemPaletteMenu(29), 0);

    const uint8_t avant = Prefs.EditePositionnementAuto;
    Prefs.EditePositionnementAuto = 1;
    EXPECT_EQ(GetImageBoutonMenu(28), 243);
    Prefs.EditePositionnementAuto = 0;
    EXPECT_EQ(GetImageBoutonMenu(28), 244);
    Prefs.EditePositionnementAuto = avant;
    EXPECT_EQ(GetImageBoutonMenu(27), Prefs.EditeMesureStrict ? 237 : 238);
    EXPECT_EQ(GetImageBoutonMenu(31), 273);
    EXPECT_EQ(GetImageBoutonMenu(1), 0);
    EXPECT_EQ(GetImageBoutonMenu(32), 0);
}

// A disabled button is drawn under the grey veil, an enabled one is not:
// the same button's pixels change with its state.
TEST_F(PaletteMenu, ADisabledButtonIsDrawnGreyed)
{
    ASSERT_TRUE(GetPalettesVisibles());
    MetAJourPaletteMenu(nullptr);
    ASSERT_FALSE(EstBoutonMenuActif(5));
    const double eteint = Gris(5);
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 4, 1);
    MontreFenetreDocument(doc, true);
    MetAJourPaletteMenu(nullptr);
    ASSERT_TRUE(EstBoutonMenuActif(5));
    const double allume = Gris(5);
    EXPECT_GT(std::abs(allume - eteint), 4.0) << "enabled " << allume << " disabled " << eteint;
    // Out of range items draw nothing.
    EXPECT_DOUBLE_EQ(Gris(1), Gris(40));
}

}  // namespace palette_menu_test
