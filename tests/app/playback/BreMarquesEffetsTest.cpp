// Audio-effect marks: sorting by start time, the defaults of a new mark and
// of an effect block, and the mark's icon from the application's picture.
#include "BreMarquesEffets.h"
#include "LectureTestSupport.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "PresetsFx.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bre_marques_effets_test {

namespace {

TEST(MarquesEffets, MarksInsertedOutOfOrderComeOutSorted)
{
    DocumentLecture doc(2, 1);
    PorteeHdl p = doc.Portee(0);
    (*p)->marquesEffets = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    // The start time is also written as the name, so the checks on names prove that whole records
    // moved, not just their times.
    for (int32_t t : {80640, 0, 40320}) {
        ObjetFX m{};
        m.etendue.left = t;
        snprintf(m.nom, sizeof m.nom, "%d", (int)t);
        // Appending can move the handle's block, so the records are reached through the handle
        // again after the sort. The count is raised with each append to match the handle's size.
        PtrAndHandMem(&m, (*p)->marquesEffets, sizeof m);
        (*p)->nbMarquesEffets++;
    }
    EXPECT_EQ(TrieMarquesEffets(doc.partition), 0); // not playing: nothing rebuilt
    const ObjetFX *m = (const ObjetFX *)*(*p)->marquesEffets;
    EXPECT_STREQ(m[0].nom, "0");
    EXPECT_STREQ(m[1].nom, "40320");
    EXPECT_STREQ(m[2].nom, "80640");
}

TEST(MarquesEffets, DefaultBlockValues)
{
    ParamFx b;
    // The filler makes a field that the initialiser leaves unwritten show up as a wrong value
    // instead of a lucky zero.
    memset(&b, 0x5A, sizeof b);
    InitPresetEffet(&b);
    EXPECT_EQ(b.activiteResonateur + b.activiteDistorsion + b.activiteFlanger + b.activiteEqualizer +
                  b.activitePanning + b.activiteReverb,
              0);
    EXPECT_EQ(b.fixeFrequence, 1000);
    EXPECT_EQ(b.lfoPeriode, 3000);
    EXPECT_EQ(b.wahVolumeMax, 80);
    EXPECT_EQ(b.flangerDelaiMax, 6000);
    EXPECT_EQ(b.flangerPuissance, 80);
    EXPECT_EQ(b.equalizerGain, 100);
    EXPECT_EQ(b.limiter, 100);
    EXPECT_EQ(b.fading, -100);
    EXPECT_EQ(b.lfoStereoMin, -50);
    EXPECT_EQ(b.reverbTemps, 3000);
    EXPECT_EQ(b.delaiMultPuissance, 40);
    EXPECT_EQ(b.fixeFrequenceLisse + b.lfoSens + b.stereoLisse + b.reverbPingPong + b.gainLisse, 0);
    for (int16_t n : b.multiBandeNiveaux)
        EXPECT_EQ(n, 0);
}

TEST(MarquesEffets, NewMarkTakesItsStyleDefaultsAndIcon)
{
    StartPixelTests();
    // The environment must name the build directory; the assertion stops the test before a null
    // pointer reaches std::string.
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string chemin = std::string(bin) + "/Rsrc/Tivane.rsr";
    const int16_t ref = OpenResFile(chemin.c_str());
    ASSERT_GT(ref, 0) << chemin;
    ObjetFX m;
    memset(&m, 0x33, sizeof m);
    EXPECT_TRUE(InitMarqueEffet(&m));
    // The icon and colours are checked after the file is closed, so the mark must hold its own
    // copy of them.
    CloseResFile(ref);
    const StyleTexte style = m.style; // packed: copied out before use
    EXPECT_EQ(style.police, 3);
    EXPECT_EQ(style.face, 1);
    EXPECT_EQ(style.taille, 9);
    EXPECT_EQ(m.affiche, 1);
    EXPECT_EQ((int32_t)m.etendue.left, 0);
    ParamFx defaut;
    InitPresetEffet(&defaut);
    // The comparison is byte for byte and the two blocks start with different contents, so it
    // passes only if the initialiser writes every byte.
    EXPECT_EQ(memcmp(&m.parametres, &defaut, sizeof defaut), 0);
    // The corners lie outside the rounded square: transparent; the centre
    // is the orange disc, the edge the dark blue square.
    EXPECT_EQ(m.icone[0], 0);
    // The icon has 32 one-byte colour indexes per row: the centre is row 16, column 16 (offset
    // 528), the edge row 5, column 16 (offset 176).
    const uint8_t centre = m.icone[32 * 16 + 16], bord = m.icone[32 * 5 + 16];
    ASSERT_NE(centre, 0);
    ASSERT_NE(bord, 0);
    // An index selects four bytes in the colour table, so index 5 would start at byte 20. Red
    // comes first and blue third: orange has full red and no blue, the dark blue edge has 0xAA.
    EXPECT_EQ(m.couleurs[4 * centre], 0xFF);
    EXPECT_EQ(m.couleurs[4 * centre + 2], 0x00);
    EXPECT_EQ(m.couleurs[4 * bord + 2], 0xAA);
    EXPECT_EQ(m.couleurs[4 * bord + 3], 1);
}

} // namespace

}  // namespace bre_marques_effets_test
