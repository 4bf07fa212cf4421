// The note-values palette: the effective duration of the next note from
// value, tuplet and dots, its items' toggling, and its layout-file lines.
#include "BrePaletteDuree.h"

#include "BreKeywordText.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace palette_duree_test {

namespace {

void ChoisitNolet(uint8_t rapport)
{
    uint8_t nolet[kTailleNoletPalette] = {rapport, 0x02, 0, 0, 0x03, 0, 0, 0, 0, 0};
    SetNoletDuree(nolet);
}

TEST(PaletteDuree, EffectiveDurationFromValueTupletAndDots)
{
    struct Cas {
        int16_t item;
        uint8_t rapport; // 0: no tuplet
        int16_t points;  // item 12 or 13, 0 none
        int32_t attendu;
    } cas[] = {
        {6, 0x23, kItemDureePoint, 40320},        // quarter, triplet, one dot
        {5, 0, kItemDureeDoublePoint, 141120},    // half, two dots
        {7, 0x45, 0, 16128},                      // eighth in a quintuplet 5:4
        {7, 0, kItemDureePoint, 30240},           // dotted eighth
        {6, 0x20, 0, 40320},                      // a ratio with p 0 is no tuplet
        {6, 0x03, 0, 40320},                      // nor with q 0
        {kItemDureeLongue, 0, 0, 645120},
        {kItemDuree64, 0x23, 0, 1680},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.item * 1000 + c.rapport);
        ReinitialisePaletteDuree();
        SetTupletActifDuree(false);
        SetPointeDuree(0);
        ClicPaletteDuree(nullptr, c.item);
        if (c.rapport)
            ChoisitNolet(c.rapport);
        if (c.points)
            ClicPaletteDuree(nullptr, c.points);
        EXPECT_EQ(GetDureeCourante(), c.attendu);
        EXPECT_EQ(EtatItemPaletteDuree(c.item), 1);
    }
}

// Clicking the chosen value again leaves none; dots toggle; a special mode
// or a toggle leaves no value and shows in the edit mode.
TEST(PaletteDuree, ItemsToggleAndExcludeOneAnother)
{
    ReinitialisePaletteDuree();
    SetTupletActifDuree(false);
    ClicPaletteDuree(nullptr, 6);
    EXPECT_EQ(GetChoixDuree(), 6);
    ClicPaletteDuree(nullptr, 6);
    EXPECT_EQ(GetChoixDuree(), 0);
    EXPECT_EQ(GetDureeCourante(), 0);

    ClicPaletteDuree(nullptr, 7);
    ClicPaletteDuree(nullptr, kItemDureePoint);
    EXPECT_EQ(GetCodeDureeChoisie(), 1);
    ClicPaletteDuree(nullptr, kItemDureeDoublePoint);
    EXPECT_EQ(GetCodeDureeChoisie(), 2);
    ClicPaletteDuree(nullptr, kItemDureeDoublePoint);
    EXPECT_EQ(GetCodeDureeChoisie(), 0);
    EXPECT_EQ(GetChoixDuree(), 7) << "dots leave the value chosen";

    // Choosing a value clears the dots.
    ClicPaletteDuree(nullptr, kItemDureePoint);
    ClicPaletteDuree(nullptr, 5);
    EXPECT_EQ(GetPointeDuree(), 0);

    ClicPaletteDuree(nullptr, kItemDureeSpecial1);
    EXPECT_EQ(GetDureeCourante(), 0);
    EXPECT_EQ(GetModeSpecialDuree(), 1);
    EXPECT_EQ(GetModeEditionCourant(), 17);
    ClicPaletteDuree(nullptr, kItemDureeBascule17);
    EXPECT_EQ(GetModeSpecialDuree(), 0);
    EXPECT_EQ(GetBascule17Duree(), 1);
    ClicPaletteDuree(nullptr, kItemDureeBascule18);
    EXPECT_EQ(GetBascule17Duree(), 0);
    EXPECT_EQ(GetBascule18Duree(), 1);
    ClicPaletteDuree(nullptr, 6);
    EXPECT_EQ(GetBascule18Duree(), 0);
    EXPECT_EQ(GetDureeCourante(), 40320);
}

// The keyboard's setter: a value by its ticks; the same again goes to the
// rests palette, which takes the shared value; others are ignored.
TEST(PaletteDuree, SetDureeCouranteChoosesByTicks)
{
    ReinitialisePaletteDuree();
    SetDureeCourante(20160);
    EXPECT_EQ(GetChoixDuree(), 7);
    SetDureeCourante(12345);
    EXPECT_EQ(GetChoixDuree(), 7);
    SetDureeCourante(20160);
    EXPECT_EQ(GetChoixSilence(), 6) << "the eighth rest";
    EXPECT_EQ(GetChoixDuree(), 0);
    EXPECT_EQ(GetDureeChoisie(), 20160);
    ReinitialisePaletteSilence();
    SetDureeCourante(2520);
    EXPECT_EQ(GetChoixDuree(), 10);
    ChoisitDureeNote(12345);
    EXPECT_EQ(GetChoixDuree(), 10) << "an odd duration only clears the toggles";
}

std::string Ecrit(void (*ecrit)(void))
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    ecrit();
    SetCfgHandle(nullptr);
    std::string t(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    return t;
}

void Relit(const std::string &texte)
{
    const std::string t = texte + " ";
    Handle h = NewHandleMem((Size)t.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, t.data(), t.size());
    SetCfgHandle(h);
    char mot[256];
    for (int i = 0; i < 4; i++) {
        ReadCfgMot(mot);
        LitClePaletteDuree(mot);
    }
    SetCfgHandle(nullptr);
    DisposeHandleMem(h);
}

TEST(PaletteDuree, LayoutLinesKeepTheValueAndDotsButNoChoice)
{
    ReinitialisePaletteDuree();
    ClicPaletteDuree(nullptr, 7);
    ClicPaletteDuree(nullptr, kItemDureePoint);
    const std::string texte = Ecrit(SauvePaletteDuree);
    EXPECT_NE(texte.find("DureeNote 7"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Pointe 1"), std::string::npos) << texte;

    ReinitialisePaletteDuree();
    SetPointeDuree(0);
    Relit("DureeNote 6 Pointe 0");
    EXPECT_EQ(GetDureeCourante(), 40320);
    EXPECT_EQ(EtatItemPaletteDuree(6), 0) << "restored without highlighting";
    Relit("DureeNote 15 Pointe 2");
    EXPECT_EQ(GetModeSpecialDuree(), 2);
    EXPECT_EQ(GetDureeChoisie(), 0);
    EXPECT_EQ(GetPointeDuree(), 2);
    Relit("DureeNote 99 Pointe 7");
    EXPECT_EQ(GetDureeChoisie(), 0);
    EXPECT_EQ(GetModeSpecialDuree(), 0);
    EXPECT_EQ(GetPointeDuree(), 0);
}

} // namespace

}  // namespace palette_duree_test
