// Piano chord diagrams as a person sees them: a two-octave keyboard from
// the C of the chord's lowest note, the chord's keys filled (grey with the
// default colours, the given colour otherwise), and the table of piano
// chords the chord dialogs list.
#include "DiagrammesPiano.h"

#include "BreAccords.h"
#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "ColorManager.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string.h>
#include <vector>
#include <string>

namespace diagrammes_piano_test {

namespace {

// 140 wide: each of the 14 white keys is 10 pixels; 40 high.
const Rect kCadre = R(10, 20, 150, 60);

DefAccord Accord(int8_t racine, int16_t tierce, int16_t octave = 4)
{
    DefAccord def;
    memset(&def, 0, sizeof def);
    def.Majeure = racine;
    def.Alteration = 2;
    def.Tierce = tierce;
    def.Cinquieme = 0;
    def.Septieme = 2;
    def.Neuvieme = 2;
    def.Octave = octave;
    def.Nom = kManchePiano;
    return def;
}

class DiagrammesPiano : public ::testing::Test {
  protected:
    void SetUp() override
    {
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        port = NewOffscreen(160, 80);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Grey(200));
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
    }
    // A pixel low on white key k (below the black keys), and one high on
    // the black key right of white key k.
    Px Blanche(int k, int y0, int h) const { return Get(port, kCadre.left + 10 * k + 4, y0 + h * 85 / 100); }
    Px Noire(int k, int y0, int h) const { return Get(port, kCadre.left + 10 * k + 10, y0 + h * 30 / 100); }

    GrafPort *port = nullptr;
};

} // namespace

TEST_F(DiagrammesPiano, AChordFillsItsKeysOfTheLeftOctave)
{
    // The keyboard is 140 x 40 centred in the 40-pixel-high rectangle.
    const int h = 140 * 2 / 7, y0 = kCadre.top + (40 - h) / 2;
    struct Cas {
        const char *nom;
        DefAccord def;
        uint16_t couleur;
        std::vector<int> blanches, noires; // filled keys of the left octave
    } cas[] = {
        {"C major", Accord(0, 0), 0, {0, 2, 4}, {}},
        {"C minor", Accord(0, -1), 0, {0, 4}, {1}}, // E flat: the black key right of D
        {"C major in colour 5", Accord(0, 0), 5, {0, 2, 4}, {}},
    };
    for (const Cas &c : cas) {
        Fill(port, Grey(200));
        const RGBColor noir = {0, 0, 0};
        DessineDiagrammePiano(&c.def, &kCadre, false, false, &noir, c.couleur, &noir);
        WritePngArtifact(port, (std::string("DiagrammesPiano-") + c.nom).c_str());
        RGBColor attendue = {0x8080, 0x8080, 0x8080};
        if (c.couleur >= 2)
            CvtIndexEnRGB(c.couleur, &attendue);
        for (int k = 0; k < 14; k++) {
            const bool pleine = std::find(c.blanches.begin(), c.blanches.end(), k) != c.blanches.end();
            const Px p = Blanche(k, y0, h);
            if (pleine)
                EXPECT_EQ(p, (Px{(uint8_t)(attendue.blue >> 8), (uint8_t)(attendue.green >> 8),
                                 (uint8_t)(attendue.red >> 8), 255}))
                    << c.nom << ", white key " << k;
            else
                EXPECT_EQ(p, Grey(255)) << c.nom << ", white key " << k;
        }
        // Black keys stand right of C, D, F, G and A.
        for (int k : {0, 1, 3, 4, 5, 7, 8, 10, 11, 12}) {
            const bool pleine = std::find(c.noires.begin(), c.noires.end(), k) != c.noires.end();
            EXPECT_EQ(Noire(k, y0, h), pleine ? Grey(0xF0) : Grey(0)) << c.nom << ", black key after " << k;
        }
        EXPECT_EQ(Get(port, kCadre.left + 70, kCadre.top - 5), Grey(200)) << "nothing outside the rectangle";
    }
}

TEST_F(DiagrammesPiano, NotesPastTwoOctavesAreLeftUnmarkedAndAnEmptyChordDrawsNothing)
{
    const int h = 140 * 2 / 7, y0 = kCadre.top + (40 - h) / 2;
    const int16_t hauteurs[] = {48, 55, 71, 72, -1};
    DessineClavierAccord(&kCadre, "", hauteurs, false, false, nullptr, 0, nullptr);
    EXPECT_EQ(Blanche(4, y0, h), Grey(0x80)); // G
    EXPECT_EQ(Blanche(13, y0, h), Grey(0x80)); // the B 23 semitones up
    const int16_t vide[] = {-1};
    Fill(port, Grey(200));
    DessineClavierAccord(&kCadre, "C", vide, true, false, nullptr, 0, nullptr);
    for (int x = 0; x < 160; x += 7)
        for (int y = 0; y < 80; y += 5)
            ASSERT_EQ(Get(port, x, y), Grey(200));
}

TEST_F(DiagrammesPiano, TheTableHoldsEveryRootAndSuffixOnceAndIsBuiltOnce)
{
    testing::internal::CaptureStdout();
    Handle t = GetTableDiagrammesPiano();
    const std::string sortie = testing::internal::GetCapturedStdout();
    ASSERT_NE(t, nullptr);
    EXPECT_NE(sortie.find("Nb diag pianos : 576\n"), std::string::npos) << sortie;
    ASSERT_EQ(GetNbAccordsGuitare(t), 576);
    std::vector<std::string> noms;
    for (int32_t i = 0; i < GetNbAccordsGuitare(t); i++) {
        const AccordGuitare *a = GetAccordGuitare(t, i);
        EXPECT_EQ(a->def.Nom, kManchePiano);
        EXPECT_EQ(a->def.Octave, 4);
        EXPECT_EQ(a->id, CalculeIdAccordGuitare(a));
        EXPECT_NE(strncmp(a->def.nom, "G#", 2), 0) << a->def.nom;
        noms.push_back(std::string(a->def.nom, strnlen(a->def.nom, sizeof a->def.nom)));
    }
    for (const char *n : {"Ab", "Abm7", "Abaug", "A", "Ab5", "Bbdim7"})
        EXPECT_EQ(std::count(noms.begin(), noms.end(), n), 1) << n;
    EXPECT_EQ(std::string(GetAccordGuitare(t, 1)->def.nom), "Cm");
    testing::internal::CaptureStdout();
    EXPECT_EQ(GetTableDiagrammesPiano(), t);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "built once";
}

}  // namespace diagrammes_piano_test
