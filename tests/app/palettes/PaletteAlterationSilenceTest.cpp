// The accidentals and rests palettes: the code word note entry reads, its
// layout line and the mended reading of a stored word; the rest values,
// dots and tuplet, and how the two palettes and the note-values palette
// follow one another.
#include "BrePaletteAlteration.h"
#include "BrePaletteDuree.h"
#include "BrePaletteSilence.h"

#include "BreKeywordText.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "BrePalettes.h"
#include "Memory.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace palette_alteration_silence_test {

namespace {

class PalettesAlterationSilence : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool enregistrees = false;
        if (!enregistrees) {
            EnregistrePaletteAlteration();
            EnregistrePaletteSilence();
            enregistrees = true;
        }
        Prefs.CouplePointePalette = 0;
        ReinitialiseAlteration();
        ReinitialisePaletteSilence();
        ReinitialisePaletteDuree();
        SetPointsSilence(0);
        SetNoletSilenceActif(false);
        SetTupletActifDuree(false);
        SetPointeDuree(0);
    }
};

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
    ReadCfgMot(mot);
    LitClePaletteAlteration(mot);
    SetCfgHandle(nullptr);
    DisposeHandleMem(h);
}

TEST_F(PalettesAlterationSilence, AccidentalItemsToggleAndGiveTheCodeWord)
{
    DescripteurPalette *p = GetPaletteParId(kIdPaletteAlteration);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetAlterationCourante(), kAlterationNaturelle) << "none at start";
    EXPECT_FALSE(EstChoixAlterationActif());

    ClicPaletteAlteration(nullptr, kItemAlterationDiese);
    EXPECT_EQ(GetAlterationCourante(), kAlterationDiese);
    EXPECT_EQ(p->choix, kItemAlterationDiese);
    EXPECT_EQ(EtatItemPaletteAlteration(kItemAlterationDiese), 1);
    ClicPaletteAlteration(nullptr, kItemAlterationDiese);
    EXPECT_EQ(GetAlterationCourante(), kAlterationNaturelle) << "sharp twice: none";
    EXPECT_EQ(p->choix, 0);
    EXPECT_EQ(EtatItemPaletteAlteration(kItemAlterationDiese), 0);

    // Items 2..6 and their codes; each replaces the one before.
    const int16_t codes[5] = {1, 3, 0, 4, 5};
    for (int16_t item = 2; item <= 6; item++) {
        ClicPaletteAlteration(nullptr, item);
        EXPECT_EQ(GetAlterationCourante(), codes[item - 2]) << item;
        for (int16_t autre = 2; autre <= 6; autre++)
            EXPECT_EQ(EtatItemPaletteAlteration(autre), autre == item ? 1 : 0);
    }

    // Parentheses with a flat: 19, kept by the setter, and on the layout.
    ClicPaletteAlteration(nullptr, kItemAlterationParentheses);
    ClicPaletteAlteration(nullptr, 3);
    EXPECT_EQ(GetAlterationCourante(), 19);
    EXPECT_EQ(EtatItemPaletteAlteration(kItemAlterationParentheses), 1);
    EXPECT_NE(Ecrit(SauvePaletteAlteration).find("Alteration 19"), std::string::npos)
        << Ecrit(SauvePaletteAlteration);
    SetAlterationCourante(kAlterationDiese);
    EXPECT_EQ(GetAlterationCourante(), 17);

    // A click on an accidental clears the microtonal marker.
    SetMarqueurAlteration(true);
    EXPECT_EQ(GetAlterationCode(), 25);
    ClicPaletteAlteration(nullptr, 4);
    EXPECT_EQ(GetAlterationCode(), 16);

    ReinitialiseAlteration();
    EXPECT_EQ(GetAlterationCode(), kAlterationNaturelle);
    EXPECT_EQ(p->choix, 0);
}

// A stored word keeps the code in its low bits, the marker in bit 8 and the
// parentheses in bit 16: the marker does not leak into the code.
TEST_F(PalettesAlterationSilence, StoredWordSplitsIntoCodeMarkerAndParentheses)
{
    struct Cas {
        const char *ligne;
        int16_t code;
        bool marqueur, parentheses;
    } cas[] = {
        {"Alteration 19", 3, false, true},
        {"Alteration 8", 0, true, false},
        {"Alteration 29", 5, true, true},
        {"Alteration 7", 2, false, false},
        {"Alteration 6", 2, false, false},
        {"Alteration 1", 1, false, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ligne);
        ReinitialiseAlteration();
        Relit(c.ligne);
        EXPECT_EQ(GetAlterationCode() & 7, c.code);
        EXPECT_EQ((GetAlterationCode() & kAlterationMarqueur) != 0, c.marqueur);
        EXPECT_EQ(EtatItemPaletteAlteration(kItemAlterationParentheses), c.parentheses ? 1 : 0);
        // Only the code's own item shows pressed.
        const int16_t codes[5] = {1, 3, 0, 4, 5};
        for (int16_t item = 2; item <= 6; item++)
            EXPECT_EQ(EtatItemPaletteAlteration(item), codes[item - 2] == c.code ? 1 : 0) << item;
    }
}

TEST_F(PalettesAlterationSilence, ARestChosenMakesTheNextElementARestOfItsValue)
{
    ClicPaletteAlteration(nullptr, kItemAlterationDiese);
    ClicPaletteSilence(nullptr, 6); // eighth rest
    EXPECT_TRUE(EstPaletteSilenceActive());
    EXPECT_EQ(GetAlterationCourante(), kAlterationSilence);
    EXPECT_EQ(GetAlterationCode(), kAlterationDiese) << "the accidental is kept for later notes";
    EXPECT_EQ(GetDureeCourante(), 20160);

    ClicPaletteSilence(nullptr, kItemSilencePoint);
    EXPECT_EQ(GetDureeCourante(), 30240);

    // The note-values palette's triplet does not apply to a rest.
    uint8_t triolet[kTailleNoletPalette] = {0x23, 0x02, 0, 0, 0x03, 0, 0, 0, 0, 0};
    SetNoletDuree(triolet);
    ClicPaletteSilence(nullptr, kItemSilencePoint);
    EXPECT_EQ(GetDureeCourante(), 20160);
    // Its own does.
    SetNoletSilence(triolet);
    EXPECT_EQ(GetDureeCourante(), 13440);
    // A ratio with a zero side is no tuplet.
    const uint8_t nul[2][kTailleNoletPalette] = {{0x20, 0x02}, {0x03, 0x02}};
    for (const auto &n : nul) {
        SetNoletSilence(n);
        uint8_t lu[kTailleNoletPalette];
        EXPECT_FALSE(GetNoletSilence(lu));
        EXPECT_EQ(GetDureeCourante(), 20160);
    }

    // The same rest again: none, and notes once more.
    ClicPaletteSilence(nullptr, 6);
    EXPECT_FALSE(EstPaletteSilenceActive());
    EXPECT_EQ(GetDureeCourante(), 0);
    EXPECT_EQ(GetAlterationCourante(), kAlterationDiese);

    // Choosing a note value ends the rest.
    SetTupletActifDuree(false);
    ClicPaletteSilence(nullptr, 5);
    ClicPaletteDuree(nullptr, 6);
    EXPECT_FALSE(EstPaletteSilenceActive());
    EXPECT_EQ(GetChoixSilence(), 0);
    EXPECT_EQ(GetDureeCourante(), 40320);
}

TEST_F(PalettesAlterationSilence, DotsToggleAndFollowTheNoteValuesWhenCoupled)
{
    ClicPaletteSilence(nullptr, 4);
    ClicPaletteSilence(nullptr, kItemSilencePoint);
    ClicPaletteSilence(nullptr, kItemSilencePoint);
    EXPECT_EQ(GetPointsSilence(), 0) << "one dot twice: none";
    ClicPaletteSilence(nullptr, kItemSilencePoint);
    ClicPaletteSilence(nullptr, kItemSilenceDoublePoint);
    EXPECT_EQ(GetPointsSilence(), 2);
    EXPECT_EQ(EtatItemPaletteSilence(kItemSilenceDoublePoint), 1);
    EXPECT_EQ(EtatItemPaletteSilence(kItemSilencePoint), 0);
    EXPECT_EQ(GetPointeDuree(), 0) << "not coupled";
    SetPointsSilence(5);
    EXPECT_EQ(GetPointsSilence(), 0);

    Prefs.CouplePointePalette = 1;
    ClicPaletteSilence(nullptr, kItemSilencePoint);
    EXPECT_EQ(GetPointeDuree(), 1);
    ClicPaletteDuree(nullptr, kItemDureeDoublePoint);
    EXPECT_EQ(GetPointsSilence(), 2);
}

// The setter by ticks: a rest value chooses its item; any other duration
// changes nothing.
TEST_F(PalettesAlterationSilence, SetDureeSilenceChoosesByTicks)
{
    SetDureeSilence(30000);
    EXPECT_EQ(GetChoixSilence(), 0);
    EXPECT_FALSE(EstPaletteSilenceActive());
    EXPECT_EQ(GetDureeChoisie(), 0);
    const int32_t valeurs[8] = {322560, 161280, 80640, 40320, 20160, 10080, 5040, 2520};
    for (int16_t i = 0; i < 8; i++) {
        SetDureeSilence(valeurs[i]);
        EXPECT_EQ(GetChoixSilence(), 2 + i);
        EXPECT_EQ(GetDureeCourante(), valeurs[i]);
    }
    SetDureeSilence(30000);
    EXPECT_EQ(GetChoixSilence(), 9);
}

// Dark pixels of one button drawn into a 28 x 38 offscreen, by row.
std::vector<int> Encre(void (*dessine)(int16_t, const Rect *, int16_t), int16_t item, const char *nom)
{
    const int16_t l = 28, h = 38;
    Offscreen32 off(l, h);
    const Rect r = {0, 0, h, l};
    dessine(item, &r, 100);
    WritePortArtifact(nom, off.port, l, h);
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off.port, nullptr, &ligne, nullptr);
    std::vector<int> rangs(h, 0);
    for (int y = 3; y < h - 3; y++)
        for (int x = 3; x < l - 3; x++) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            if (p[0] < 80 && p[1] < 80 && p[2] < 80)
                rangs[y]++;
        }
    return rangs;
}

int Somme(const std::vector<int> &v)
{
    int n = 0;
    for (int x : v)
        n += x;
    return n;
}

// Each accidental, the parentheses and the glyph rests show ink on their
// button; a chosen sharp is drawn pressed, one pixel lower.
TEST_F(PalettesAlterationSilence, ButtonsShowTheirSignsAndTheChoice)
{
    PrepareMusique();
    for (int16_t item = kItemAlterationDiese; item <= kItemAlterationParentheses; item++)
        EXPECT_GT(Somme(Encre(DessineItemAlteration, item, ("alteration-" + std::to_string(item)).c_str())), 8)
            << item;
    for (int16_t item = 5; item <= kItemSilenceDoublePoint; item++) {
        if (item == kItemSilenceNolet)
            continue;
        EXPECT_GE(Somme(Encre(DessineItemSilence, item, ("silence-" + std::to_string(item)).c_str())), 4) << item;
    }

    const std::vector<int> relache = Encre(DessineItemAlteration, kItemAlterationDiese, "diese-relache");
    ClicPaletteAlteration(nullptr, kItemAlterationDiese);
    const std::vector<int> enfonce = Encre(DessineItemAlteration, kItemAlterationDiese, "diese-enfonce");
    auto premier = [](const std::vector<int> &v) {
        for (size_t y = 0; y < v.size(); y++)
            if (v[y])
                return (int)y;
        return -1;
    };
    ASSERT_GE(premier(relache), 0);
    EXPECT_EQ(premier(enfonce), premier(relache) + 1);
}

} // namespace

}  // namespace palette_alteration_silence_test
