// The time-slider strip: the total time in white with its hundredths in
// light blue, the thumb where the start-of-play position stands, the seek's
// clamping, and the total measured again when the score's timing changes.
#include "BrePaletteTimeSlider.h"

#include "BreDocument.h"
#include "BreOrdreJeu.h"
#include "DessinTestSupport.h"
#include "LectureTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "TempoMaps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace palette_time_slider_test {

namespace {

const int16_t kLargeur = 300, kHauteur = 16;

struct Couleur {
    int r, g, b;
};

Couleur Pixel(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    // The offscreen keeps its pixels as blue, green, red.
    return {p[2], p[1], p[0]};
}

struct Bande {
    int blancs = 0, bleus = 0; // right of the track (the small text is smoothed: greys on the black)
    int noirs = 0;             // the strip's own ground
    int gauchePouce = -1;      // the thumb's first column on the track
};

Bande Dessine(const char *nom)
{
    Offscreen32 off(kLargeur, kHauteur);
    const Rect r = {0, 0, kHauteur, kLargeur};
    DessineTimeSlider(&r, &r);
    WritePortArtifact(nom, off.port, kLargeur, kHauteur);
    Bande b;
    for (int y = 0; y < kHauteur; y++)
        for (int x = 0; x < kLargeur; x++) {
            const Couleur c = Pixel(off.port, x, y);
            b.blancs += c.r > 60 && c.r < 220 && c.b - c.r < 30 && c.r - c.b < 30 && x >= kLargeur - 45;
            b.bleus += c.r < 170 && c.g > 180 && c.b > 220;
            b.noirs += c.r < 30 && c.g < 30 && c.b < 30 && y == 0;
        }
    // The thumb: the first dark column on the track's middle row.
    for (int x = 2; x < kLargeur / 2; x++) {
        const Couleur c = Pixel(off.port, x, kHauteur / 2);
        if (c.r < 100 && c.g < 100 && c.b < 100) {
            b.gauchePouce = x;
            break;
        }
    }
    return b;
}

} // namespace

TEST(TimeSlider, TheStripShowsTheTotalTimeAndTheThumbWherePlayStarts)
{
    PrepareMusique();
    SetDocumentTimeSlider(nullptr, nullptr);
    const Bande vide = Dessine("timeslider-vide");
    EXPECT_EQ(vide.blancs, 0) << "no document, no time";
    EXPECT_EQ(vide.noirs, kLargeur) << "the strip is black";

    // Four bars of 4/4 at 120: eight seconds.
    DocumentLecture d(4, 1, 120);
    SetDocumentTimeSlider(nullptr, d.doc);
    ASSERT_EQ(GetTotalTimeSlider(), TicksToMs(d.partition, (uint32_t)GetDernierTempsSequence(d.partition), true));
    EXPECT_GT(GetTotalTimeSlider(), 0);
    const Bande debut = Dessine("timeslider-debut");
    EXPECT_GT(debut.blancs, 10) << "the total time is written in white";
    EXPECT_GT(debut.bleus, 3) << "its hundredths in light blue";
    ASSERT_GE(debut.gauchePouce, 0);

    // Half way: the thumb moves right, about half the track along.
    d.doc->positionReprise = (int32_t)MsToTicks(d.partition, GetTotalTimeSlider() / 2, true);
    EXPECT_EQ(GetTempsTimeSlider(), d.doc->positionReprise);
    const Bande milieu = Dessine("timeslider-milieu");
    EXPECT_GT(milieu.gauchePouce, debut.gauchePouce + 60);
    SetDocumentTimeSlider(nullptr, nullptr);
    EXPECT_EQ(GetTempsTimeSlider(), 0);
}

TEST(TimeSlider, ThePointOnTheTrackGivesATimeWithinTheScore)
{
    PrepareMusique();
    DocumentLecture d(2, 1, 120);
    SetDocumentTimeSlider(nullptr, d.doc);
    const int32_t total = GetTotalTimeSlider();
    ASSERT_GT(total, 0);
    const Rect piste = {2, 2, 14, 210};
    EXPECT_EQ(MsSousPointTimeSlider(&piste, -40), 0);
    EXPECT_EQ(MsSousPointTimeSlider(&piste, 2), 0);
    EXPECT_EQ(MsSousPointTimeSlider(&piste, 400), total) << "past the end: the whole score";
    const int32_t milieu = MsSousPointTimeSlider(&piste, (int16_t)(2 + (210 - 2 - 10) / 2));
    EXPECT_NEAR(milieu, total / 2, total / 50);
    SetDocumentTimeSlider(nullptr, nullptr);
}

TEST(TimeSlider, AChangeOfTimingMeasuresTheShownScoreAgain)
{
    PrepareMusique();
    DocumentLecture d(2, 1, 120);
    SetDocumentTimeSlider(nullptr, d.doc);
    const int32_t avant = GetTotalTimeSlider();
    (*d.partition)->tempo = 60;
    MetAJourTimeSlider(d.partition);
    EXPECT_NEAR(GetTotalTimeSlider(), 2 * avant, avant / 50) << "half the tempo, twice the time";
    // Another score's change leaves the shown total alone.
    DocumentLecture autre(3, 1, 120);
    (*d.partition)->tempo = 120;
    MetAJourTimeSlider(autre.partition);
    EXPECT_NEAR(GetTotalTimeSlider(), 2 * avant, avant / 50);
    SetDocumentTimeSlider(nullptr, nullptr);
}

}  // namespace palette_time_slider_test
