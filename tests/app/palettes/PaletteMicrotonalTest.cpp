// The microtonal palette, registered by the test as nothing at start-up
// does: the chosen symbol goes on the next note, the display modes and
// their lists, the sharp, natural and flat buttons over the accidentals
// palette, and the keys it keeps in the palette layout (a mode or a kind
// the lists do not hold is refused).
#include "BrePaletteMicrotonal.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreKeywordText.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteApparence.h"
#include "BrePaletteMarques.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BrePlacementMarques.h"
#include "Memory.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace palette_microtonal_test {

namespace {

class PaletteMicrotonal : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitMarques();
        EnregistrePaletteAlteration();
        EnregistrePaletteSilence();
        ReinitialiseAlteration();
        memset(&portee_, 0, sizeof portee_);
        portee_.type = kPorteeStandard;
        pointeur_ = &portee_;
    }
    // The mark kinds a new note on a standard staff gets from the palettes.
    std::string MarquesNote()
    {
        EltPortee e;
        memset(&e, 0, sizeof e);
        e.hauteur = 30;
        e.duree = 40320;
        int16_t marques[4] = {};
        CalculeMarquesPalettes(&pointeur_, &e, marques);
        std::string s;
        for (int16_t k : marques)
            if (k)
                s += std::to_string(k) + " ";
        return s;
    }
    Portee portee_;
    Portee *pointeur_ = nullptr;
};

// Reads one "key value" line through the palette's key reader.
void LitCle(const std::string &ligne)
{
    const std::string t = ligne + " ";
    Handle h = NewHandleMem((Size)t.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, t.data(), t.size());
    SetCfgHandle(h);
    char mot[256];
    ReadCfgMot(mot);
    LitClePaletteMicrotonal(mot);
    SetCfgHandle(nullptr);
    DisposeHandleMem(h);
}

std::string Sauve()
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    SauvePaletteMicrotonal();
    SetCfgHandle(nullptr);
    std::string s(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    return s;
}

} // namespace

TEST_F(PaletteMicrotonal, UnregisteredItChoosesNothingAndOffersTheFirstList)
{
    MarqueElement m;
    EXPECT_FALSE(CopieMarqueMicrotonal(&m));
    EXPECT_EQ(MarquesNote(), "");
    const int16_t *t = GetTableMarquesPalette(kIdPaletteMicrotonal);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0], 1050);
    EXPECT_EQ(t[3], 1053);
    EXPECT_EQ(t[4], kFinTableMarques);
}

// A symbol chosen goes on the next note; choosing it clears a sharp of the
// accidentals palette; the palette reset keeps it; a second click drops it.
TEST_F(PaletteMicrotonal, TheChosenSymbolGoesOnTheNextNote)
{
    EnregistrePaletteMicrotonal();
    SetAlterationCourante(kAlterationDiese);
    ClicPaletteMicrotonal(nullptr, 5);
    EXPECT_EQ(GetGenreMicrotonal(), 1051);
    EXPECT_EQ(GetAlterationCourante() & 7, kAlterationNaturelle) << "the sharp is cleared";
    EXPECT_TRUE(EstChoixMicrotonalActif());
    EXPECT_EQ(EtatItemPaletteMicrotonal(5), 1);
    EXPECT_EQ(EtatItemPaletteMicrotonal(4), 0);
    EXPECT_EQ(MarquesNote(), "1051 ");
    MarqueElement m;
    ASSERT_TRUE(CopieMarqueMicrotonal(&m));
    EXPECT_EQ(m.genre, 1051);

    ReinitialisePalettes();
    EXPECT_EQ(MarquesNote(), "1051 ") << "the palette reset keeps the microtonal symbol";

    ClicPaletteMicrotonal(nullptr, 5);
    EXPECT_EQ(MarquesNote(), "");
    EXPECT_FALSE(EstChoixMicrotonalActif());
}

// The selector steps through the six lists and wraps; items past the list
// choose nothing and answer no state.
TEST_F(PaletteMicrotonal, TheModeSelectorCyclesThroughTheSixLists)
{
    EnregistrePaletteMicrotonal();
    const int16_t premiers[6] = {1050, 1100, 1200, 1250, 1300, 1350};
    const int16_t nombres[6] = {4, 2, 30, 30, 16, 8};
    for (int16_t mode = 0; mode < 6; mode++) {
        EXPECT_EQ(GetModeMicrotonal(), mode);
        EXPECT_EQ(GetTableMarquesMicrotonal()[0], premiers[mode]);
        EXPECT_EQ(GetNbMarquesMicrotonal(), nombres[mode]);
        EXPECT_EQ(GetTableMarquesMicrotonal()[nombres[mode]], kFinTableMarques);
        EXPECT_EQ(GetTableMarquesPalette(kIdPaletteMicrotonal), GetTableMarquesMicrotonal());
        ClicPaletteMicrotonal(nullptr, kItemMicrotonalMode);
    }
    EXPECT_EQ(GetModeMicrotonal(), 0) << "mode 5 wraps to 0";
    ClicPaletteMicrotonal(nullptr, kItemMicrotonalMode);
    ASSERT_EQ(GetModeMicrotonal(), 1);
    for (int i = 0; i < 5; i++)
        ClicPaletteMicrotonal(nullptr, kItemMicrotonalMode);
    EXPECT_EQ(GetModeMicrotonal(), 0) << "five clicks from mode 1";
    ClicPaletteMicrotonal(nullptr, kItemMicrotonalMode); // mode 1: two symbols
    ClicPaletteMicrotonal(nullptr, 6);                   // past the list
    EXPECT_EQ(GetGenreMicrotonal(), 0);
    EXPECT_EQ(EtatItemPaletteMicrotonal(6), 0);
    // Mode 5 keeps its own order: 1356 before 1355.
    for (int i = 0; i < 4; i++)
        ClicPaletteMicrotonal(nullptr, kItemMicrotonalMode);
    ClicPaletteMicrotonal(nullptr, 9);
    EXPECT_EQ(GetGenreMicrotonal(), 1356);
}

// Sharp and flat toggle with none and clear the marker; natural sets the
// marker and a second natural leaves no accidental and no marker.
TEST_F(PaletteMicrotonal, TheAccidentalButtonsSetTheAccidentalsPalette)
{
    EnregistrePaletteMicrotonal();
    struct Cas {
        int16_t item;
        int16_t alteration, marqueur;
    } cas[] = {
        {kItemMicrotonalDiese, kAlterationDiese, 0}, {kItemMicrotonalDiese, kAlterationNaturelle, 0},
        {kItemMicrotonalBemol, kAlterationBemol, 0}, {kItemMicrotonalBecarre, kAlterationBecarre, 8},
        {kItemMicrotonalBecarre, kAlterationNaturelle, 0}, {kItemMicrotonalBemol, kAlterationBemol, 0},
        {kItemMicrotonalBemol, kAlterationNaturelle, 0},
    };
    int n = 0;
    for (const Cas &c : cas) {
        ClicPaletteMicrotonal(nullptr, c.item);
        EXPECT_EQ(GetAlterationCode() & 7, c.alteration) << "click " << n;
        EXPECT_EQ(GetAlterationCode() & kAlterationMarqueur, c.marqueur) << "click " << n;
        n++;
    }
}

// The three keys come back as written; a display mode outside 0..5 and a
// kind the current list does not offer are refused.
TEST_F(PaletteMicrotonal, LayoutKeysRoundTripAndBadValuesAreRefused)
{
    EnregistrePaletteMicrotonal();
    for (int i = 0; i < 4; i++)
        ClicPaletteMicrotonal(nullptr, kItemMicrotonalMode);
    ClicPaletteMicrotonal(nullptr, 7); // 1303
    ClicPaletteMicrotonal(nullptr, kItemMarquesOrigine);
    const int16_t origine = (int16_t)(EtatItemPaletteMicrotonal(kItemMarquesOrigine) - 1);
    const std::string texte = Sauve();
    EXPECT_NE(texte.find("Microtonal_display_mode 4"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Microtonal_num_effect 1303"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Microtonal_origin " + std::to_string(origine)), std::string::npos) << texte;

    EnregistrePaletteMicrotonal(); // registering again clears the choice
    EXPECT_EQ(GetGenreMicrotonal(), 0);
    struct Cas {
        const char *ligne;
        int16_t mode, genre;
    } cas[] = {
        {"Microtonal_display_mode 2", 2, 0},    {"Microtonal_num_effect 1229", 2, 1229},
        {"Microtonal_display_mode 6", 2, 1229}, {"Microtonal_display_mode -1", 2, 1229},
        {"Microtonal_display_mode 4", 4, 1229}, {"Microtonal_num_effect 1050", 4, 1229},
        {"Microtonal_num_effect 1303", 4, 1303}, {"Microtonal_num_effect 0", 4, 0},
        {"Microtonal_num_effects 1303", 4, 0},  {"Microtonal_display_mode 5", 5, 0},
    };
    for (const Cas &c : cas) {
        LitCle(c.ligne);
        EXPECT_EQ(GetModeMicrotonal(), c.mode) << c.ligne;
        EXPECT_EQ(GetGenreMicrotonal(), c.genre) << c.ligne;
    }
    LitCle("Microtonal_origin 3");
    EXPECT_EQ(EtatItemPaletteMicrotonal(kItemMarquesOrigine), 4);
}

}  // namespace palette_microtonal_test
