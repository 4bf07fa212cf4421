// The Gregorian palette: what each button chooses in the other palettes,
// the states it answers, the two episema toggles and how its buttons show
// them.
#include "BrePaletteGregorien.h"

#include "BrePaletteAlteration.h"
#include "BrePaletteApparence.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palette_gregorien_test {

namespace {

constexpr int32_t kNoire = 40320, kCroche = 20160, kDoubleCroche = 10080;

class PaletteGregorien : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool enregistrees = false;
        if (!enregistrees) {
            EnregistrePaletteGregorien();
            EnregistrePaletteAlteration();
            EnregistrePaletteSilence();
            EnregistrePaletteAspect();
            enregistrees = true;
        }
        Prefs.CouplePointePalette = 0;
        ReinitialiseAlteration();
        ReinitialisePaletteSilence();
        ReinitialisePaletteDuree();
        ReinitialiseAspect();
        SetPointeDuree(0);
    }
};

// What the other palettes hold, as a line a failure shows.
std::string Etat()
{
    return "value " + std::to_string(GetDureeChoisie()) + " dots " + std::to_string(GetPointeDuree()) + " stem " +
           std::to_string(GetTypeTigeAspect()) + " rest " + std::to_string(EstPaletteSilenceActive() ? 1 : 0) +
           " accidental " + std::to_string(GetAlterationCourante()) + " tool " + std::to_string(GetOutilEdite());
}

std::string Attendu(int32_t valeur, int32_t points, int16_t tige, int silence, int16_t alteration)
{
    return "value " + std::to_string(valeur) + " dots " + std::to_string(points) + " stem " + std::to_string(tige) +
           " rest " + std::to_string(silence) + " accidental " + std::to_string(alteration) + " tool 1";
}

std::vector<uint8_t> Dessin(int16_t item, const char *nom)
{
    const int16_t l = 24, h = 34;
    Offscreen32 off(l, h);
    const Rect r = {0, 0, h, l};
    DessineItemGregorien(item, &r, 100);
    WritePortArtifact(nom, off.port, l, h);
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off.port, nullptr, &ligne, nullptr);
    std::vector<uint8_t> v;
    for (int y = 0; y < h; y++)
        v.insert(v.end(), base + (size_t)y * ligne, base + (size_t)y * ligne + (size_t)l * 4);
    return v;
}

// Dark pixels of one row of a 24-pixel-wide drawing, between two columns.
int SombresLigne(const std::vector<uint8_t> &v, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; x++) {
        const uint8_t *p = &v[(size_t)(y * 24 + x) * 4];
        n += p[0] < 90 && p[1] < 90 && p[2] < 90;
    }
    return n;
}

} // namespace

// Each button, clicked from the same start, leaves the note value, dots,
// stem type, rest and accidental its table gives, with the insertion tool,
// and answers its state as set.
TEST_F(PaletteGregorien, EachButtonSetsTheChoicesOfTheOtherPalettes)
{
    struct Cas {
        int16_t item;
        std::string attendu;
    };
    const Cas cas[] = {
        {kItemGregorienCroche, Attendu(kCroche, 0, 2, 0, kAlterationNaturelle)},
        {kItemGregorienVirga, Attendu(kCroche, 0, 1, 0, kAlterationNaturelle)},
        {kItemGregorienDoubleCroche, Attendu(kDoubleCroche, 0, 2, 0, kAlterationNaturelle)},
        // A new value clears the dots; the stem stays.
        {kItemGregorienPointee, Attendu(kNoire, 0, 1, 0, kAlterationNaturelle)},
        {kItemGregorienDivisio, Attendu(5040, 0, 2, 1, kAlterationSilence)},
        {kItemGregorienBemol, Attendu(kCroche, 1, 1, 0, kAlterationBemol)},
        {kItemGregorienBecarre, Attendu(kCroche, 1, 1, 0, kAlterationBecarre)},
    };
    for (const Cas &c : cas) {
        SetUp();
        // A start unlike every result: an eighth, dotted, stem down, the
        // eraser.
        ChoisitDureeNote(kCroche);
        SetPointeDuree(1);
        SetTypeTigeAspect(1);
        SetOutilEdite(2);
        ClicPaletteGregorien(nullptr, c.item);
        EXPECT_EQ(Etat(), c.attendu) << "item " << c.item;
        // The dotted head's state is its dot, which a new value clears.
        EXPECT_EQ(EtatItemPaletteGregorien(c.item), c.item == kItemGregorienPointee ? 0 : 1) << "item " << c.item;
    }
}

// The virga after the eighth head keeps the value and turns the stem down;
// a flat while a rest is chosen goes back to the eighth head first; the
// same accidental twice is none.
TEST_F(PaletteGregorien, SequencesOfButtons)
{
    ClicPaletteGregorien(nullptr, kItemGregorienCroche);
    ClicPaletteGregorien(nullptr, kItemGregorienVirga);
    EXPECT_EQ(Etat(), Attendu(kCroche, 0, 1, 0, kAlterationNaturelle));
    EXPECT_EQ(EtatItemPaletteGregorien(kItemGregorienVirga), 1);
    EXPECT_EQ(EtatItemPaletteGregorien(kItemGregorienCroche), 0);

    ClicPaletteGregorien(nullptr, kItemGregorienDivisio);
    ASSERT_TRUE(EstPaletteSilenceActive());
    ClicPaletteGregorien(nullptr, kItemGregorienBemol);
    EXPECT_EQ(Etat(), Attendu(kCroche, 0, 2, 0, kAlterationBemol));
    ClicPaletteGregorien(nullptr, kItemGregorienBemol);
    EXPECT_EQ(GetAlterationCourante(), kAlterationNaturelle);
    EXPECT_EQ(EtatItemPaletteGregorien(kItemGregorienBemol), 0);
}

// The toggles are off at start, each click inverts one, and the other
// palettes' choices stay.
TEST_F(PaletteGregorien, TheEpisemaTogglesInvertOnEachClick)
{
    EXPECT_FALSE(GetEpisemaHautPalette());
    EXPECT_FALSE(GetEpisemaBasPalette());
    ClicPaletteGregorien(nullptr, kItemGregorienCroche);
    const std::string avant = Etat();
    ClicPaletteGregorien(nullptr, kItemGregorienEpisemaHaut);
    EXPECT_TRUE(GetEpisemaHautPalette());
    EXPECT_FALSE(GetEpisemaBasPalette());
    EXPECT_EQ(EtatItemPaletteGregorien(kItemGregorienEpisemaHaut), 1);
    ClicPaletteGregorien(nullptr, kItemGregorienEpisemaBas);
    EXPECT_TRUE(GetEpisemaBasPalette());
    ClicPaletteGregorien(nullptr, kItemGregorienEpisemaHaut);
    EXPECT_FALSE(GetEpisemaHautPalette());
    EXPECT_TRUE(GetEpisemaBasPalette());
    EXPECT_EQ(Etat(), avant);
}

// The upper toggle shows its stroke above the head, the lower one its
// stroke below; a toggle that is on is drawn pressed.
TEST_F(PaletteGregorien, TheTogglesShowTheirStrokeAndTheirState)
{
    PrepareMusique();
    const std::vector<uint8_t> hautRelache = Dessin(kItemGregorienEpisemaHaut, "gregorien-haut-relache");
    const std::vector<uint8_t> basRelache = Dessin(kItemGregorienEpisemaBas, "gregorien-bas-relache");
    // The upper stroke at y = 8 from x = 3 to 12, its shadow a pixel lower
    // and right; the lower stroke from y = 21 to 27 at the middle (12).
    EXPECT_GE(SombresLigne(hautRelache, 8, 3, 13) + SombresLigne(hautRelache, 9, 3, 14), 8);
    EXPECT_EQ(SombresLigne(basRelache, 8, 3, 13) + SombresLigne(basRelache, 9, 3, 14), 0);
    EXPECT_GE(SombresLigne(basRelache, 24, 11, 14), 1);
    EXPECT_EQ(SombresLigne(hautRelache, 24, 11, 14), 0);

    ClicPaletteGregorien(nullptr, kItemGregorienEpisemaHaut);
    const std::vector<uint8_t> hautEnfonce = Dessin(kItemGregorienEpisemaHaut, "gregorien-haut-enfonce");
    EXPECT_NE(hautEnfonce, hautRelache);
    // Pressed, the figure sits a pixel lower: the stroke's row is 9.
    EXPECT_GE(SombresLigne(hautEnfonce, 9, 4, 14), 8);
    EXPECT_EQ(Dessin(kItemGregorienEpisemaBas, "gregorien-bas-relache-2"), basRelache);
}

}  // namespace palette_gregorien_test
