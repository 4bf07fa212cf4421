// Notes sung or played into the sound card: DigitIn is a `file` PCM over
// `null` whose infile holds generated 11025 Hz unsigned 8-bit tones, read
// through the note-input driver of kind 1 as the step entry reads it.
#include "BreDetectionFrequence.h"

#include "AlsaEntreePCM.h"
#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreEntreeAudio.h"
#include "ConfigMateriel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bre_detection_frequence_test {

namespace {

enum { kFrequence = 11025 };

struct Partiel {
    double hz;
    // In sample steps either side of the 128 midpoint: 100 swings the byte between 28 and 228.
    double amplitude;
};

// Partials are summed unclamped, so their amplitudes together must stay within 127 or the byte
// wraps. An empty list appends silence at 128. Phase counts from the start of the whole vector,
// not of this sound.
void AjouteSon(std::vector<uint8_t> &v, double secondes, std::vector<Partiel> partiels)
{
    const size_t n = (size_t)(secondes * kFrequence);
    const size_t debut = v.size();
    for (size_t i = 0; i < n; i++) {
        double s = 128;
        for (const Partiel &p : partiels)
            s += p.amplitude * std::sin(2 * M_PI * p.hz * (double)(debut + i) / kFrequence);
        v.push_back((uint8_t)std::lround(s));
    }
}

struct Note {
    int32_t genre;
    int note;
    int velocite;
};

struct DetectionFrequence : ::testing::Test {
    DriverEntreeMidi *driver = nullptr;
    size_t tampons = 0;
    // Both temporary streams close at the end of their statements, so the samples and the ALSA
    // configuration are on disk before the driver opens the device. HOME must be set. The ASSERT
    // leaves only this helper, hence the ASSERT_NO_FATAL_FAILURE around its calls.
    void Alimente(const std::vector<uint8_t> &octets)
    {
        const std::string home = getenv("HOME");
        std::ofstream(home + "/chant.raw", std::ios::binary).write((const char *)octets.data(), (long)octets.size());
        std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                           << "  infile \"" << home << "/chant.raw\"\n  format \"raw\"\n}\n";
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
        // One byte a sample, in blocks of 512: 1.5 s is 16537 bytes, so 32 blocks; the 153 left
        // over fall in the extra passes of Lit.
        tampons = octets.size() / 512;
        driver = GetDriverEntreeMidi(1, true);
        ASSERT_NE(driver, nullptr) << GetErreurEntree();
    }
    // Reads events until the input and a few silent buffers after it have
    // gone through the detector.
    std::vector<Note> Lit()
    {
        std::vector<Note> notes;
        for (size_t i = 0; i < tampons + 4; i++) {
            EvtEntreeMidi e{};
            // A false answer ends this pass, not the reading; the outer count bounds the whole, 36
            // passes for 32 blocks.
            while (driver->LitEvenement(driver, &e))
                notes.push_back({e.genre, e.d1, e.d2});
        }
        return notes;
    }
    void TearDown() override
    {
        // Still null when the test failed before a driver was obtained.
        if (driver)
            ReleaseDriverEntreeMidi(driver);
        EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
    }
};

TEST_F(DetectionFrequence, ASteadyA4GivesOneNoteWhenItStops)
{
    std::vector<uint8_t> v;
    AjouteSon(v, 1.0, {{440, 100}});
    AjouteSon(v, 0.5, {});
    ASSERT_NO_FATAL_FAILURE(Alimente(v));
    const std::vector<Note> notes = Lit();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].genre, 1);
    EXPECT_EQ(notes[1].genre, 2);
    for (const Note &n : notes) {
        EXPECT_EQ(n.note, 69);
        EXPECT_EQ(n.velocite, 127);
    }
}

// The four partials are equally strong, so loudness alone cannot single out 220 Hz, note 57, an
// octave under 69.
TEST_F(DetectionFrequence, OvertonesGoUnderTheirFundamental)
{
    std::vector<uint8_t> v;
    AjouteSon(v, 1.0, {{220, 30}, {440, 30}, {660, 30}, {880, 30}});
    AjouteSon(v, 0.5, {});
    ASSERT_NO_FATAL_FAILURE(Alimente(v));
    const std::vector<Note> notes = Lit();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].note, 57);
    EXPECT_EQ(notes[1].note, 57);
}

// Same amplitude as the A4 that is detected, so the pitch and not the level must be what rejects
// it.
TEST_F(DetectionFrequence, ToneBelowAHundredHertzIsIgnored)
{
    std::vector<uint8_t> v;
    AjouteSon(v, 1.0, {{80, 100}});
    AjouteSon(v, 0.5, {});
    ASSERT_NO_FATAL_FAILURE(Alimente(v));
    EXPECT_TRUE(Lit().empty());
}

TEST_F(DetectionFrequence, AJumpOfTwoOctavesIsFoldedTowardsThePreviousNote)
{
    std::vector<uint8_t> v;
    AjouteSon(v, 0.5, {{440, 100}});
    AjouteSon(v, 0.2, {});
    AjouteSon(v, 0.5, {{1760, 100}});
    AjouteSon(v, 0.5, {});
    ASSERT_NO_FATAL_FAILURE(Alimente(v));
    const std::vector<Note> notes = Lit();
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].note, 69);
    // 1760 Hz is note 93; one octave down gives 81, within twelve semitones of the previous 69.
    EXPECT_EQ(notes[2].note, 81);
    EXPECT_EQ(notes[2].genre, 1);
}

TEST_F(DetectionFrequence, TheCurrentPitch)
{
    std::vector<uint8_t> v;
    AjouteSon(v, 0.2, {});
    AjouteSon(v, 0.5, {{440, 100}});
    ASSERT_NO_FATAL_FAILURE(Alimente(v));
    // Preset to 9 so that an output left unwritten fails the checks.
    uint16_t niveau = 9, note = 9;
    EXPECT_EQ(driver->NoteCourante(driver, &niveau, &note), 500);
    EXPECT_EQ(niveau, 0);
    EXPECT_EQ(note, 0xFFFF);
    int32_t r = 0;
    // Only the last answer counts: the leading silence is 2205 samples, a little over four blocks
    // of 512.
    for (int i = 0; i < 6; i++)
        r = driver->NoteCourante(driver, &niveau, &note);
    EXPECT_EQ(note, 69);
    EXPECT_EQ(niveau, 127);
    EXPECT_NEAR(r, 1000, 20); // within 2 % of 440 Hz
}

TEST(DetectionFrequenceCalculs, TwiddlesAndNotes)
{
    int32_t c = 0, s = 0;
    // Index 64 is a quarter turn, so a full turn has 256 steps; 1023 * sin(2π/256) is 25.1, giving
    // 25.
    GetTwiddleFrequence(1, &c, &s);
    EXPECT_EQ(c, 1023);
    EXPECT_EQ(s, 25);
    GetTwiddleFrequence(64, &c, &s);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(s, 1023);
    // Frequencies are in tenths of a hertz. 4530 and 4540 straddle the split between notes 69 and
    // 70, as halfway from 440 to 466.2 Hz is 453.1.
    const struct {
        int32_t dixiemes;
        int16_t note;
    } cas[] = {{4400, 69}, {2616, 60}, {4530, 69}, {4540, 70}, {600, 35}, {1000, 43}};
    for (const auto &k : cas)
        EXPECT_EQ(NoteDeFrequence(k.dixiemes, nullptr), k.note) << k.dixiemes;
}

} // namespace

}  // namespace bre_detection_frequence_test
