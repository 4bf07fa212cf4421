// The speech front end over a recording platform of our own (defined here,
// it takes the place of the library's platform calls): voice table and
// search, pitch fallbacks, and the audible limits of samples.
#include "Speech.h"

#include "Memory.h"
#include "WinterSysSpeech.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FakeVoice {
    const char *name, *lname, *rname, *demo;
    int16_t gender, age, pitch, language;
};

struct Platform {
    std::vector<FakeVoice> voices;
    bool hertzWorks = false, offsetWorks = false;
    std::vector<int16_t> sound; // what speaking gives, or nothing when empty
    bool soundFollowsRate = false; // then 100000 / rate ms of a steady tone
    float rate = 180;
    int16_t failAt = 0; // a voice the platform cannot describe
    bool writesFiles = false;
    std::string fileWritten; // full path of the last speech file
    std::vector<std::string> calls;
} gPlatform;

std::string Num(float v)
{
    char b[32];
    snprintf(b, sizeof b, "%g", v);
    return b;
}

} // namespace

extern "C" {

int16_t SystemDependantCountVoices(void) { return (int16_t)gPlatform.voices.size(); }

int32_t SystemDependantGetVoiceInfo(int16_t n, char *texts, int16_t *gender, int16_t *age, int16_t *pitch,
                                    int16_t *language)
{
    if (n < 1 || n > (int16_t)gPlatform.voices.size() || n == gPlatform.failAt)
        return -50;
    const FakeVoice &v = gPlatform.voices[n - 1];
    const char *t[4] = {v.name, v.lname, v.rname, v.demo};
    for (int k = 0; k < 4; k++)
        snprintf(texts + k * kWinterSpeechTextSize, kWinterSpeechTextSize, "%s", t[k]);
    *gender = v.gender;
    *age = v.age;
    *pitch = v.pitch;
    *language = v.language;
    return 0;
}

int32_t SystemDependantSetVoice(int16_t n)
{
    gPlatform.calls.push_back("voice " + std::to_string(n));
    return 0;
}

int32_t SystemDependantSetSpeechPitch(float hertz)
{
    gPlatform.calls.push_back("hertz " + Num(hertz));
    return gPlatform.hertzWorks ? 0 : -50;
}

int32_t SystemDependantSetSpeechPitchOffset(float relative)
{
    gPlatform.calls.push_back("relative " + Num(relative));
    return gPlatform.offsetWorks ? 0 : -50;
}

int32_t SystemDependantSpeakTextToFile(const char *fileName, const char *)
{
    if (!gPlatform.writesFiles)
        return -50;
    char folder[4096];
    if (!getcwd(folder, sizeof folder))
        return -50;
    gPlatform.fileWritten = std::string(folder) + "/" + fileName;
    FILE *f = fopen(fileName, "wb");
    if (!f)
        return -50;
    fputs("ID3", f);
    fclose(f);
    return 0;
}

int32_t SystemDependantSetSpeechRate(float wordsPerMinute)
{
    gPlatform.calls.push_back("rate " + Num(wordsPerMinute));
    gPlatform.rate = wordsPerMinute;
    return 0;
}

Handle SystemDependantSpeakToSound(const char *, uint32_t *rate, uint8_t *stereo, int16_t *bits, uint8_t *signed8)
{
    std::vector<int16_t> s = gPlatform.sound;
    if (gPlatform.soundFollowsRate) {
        s.assign((size_t)(22050 * (100000 / gPlatform.rate) / 1000), 0);
        for (size_t i = 0; i < s.size(); i++)
            s[i] = (int16_t)lround(8000 * sin(2 * M_PI * (double)i / 50.0 + 0.5));
    }
    if (s.empty())
        return nullptr;
    Handle h = NewHandleMem((Size)(s.size() * 2), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, s.data(), s.size() * 2);
    *rate = 22050;
    *stereo = 0;
    *bits = 16;
    *signed8 = 0;
    return h;
}

int32_t SystemDependantSetSpeechVolume(float volume)
{
    gPlatform.calls.push_back("volume " + Num(volume));
    return 0;
}

} // extern "C"

TEST(Speech, NoVoices)
{
    EXPECT_EQ(TeloCountVoices(), 0);
    EXPECT_FLOAT_EQ(TeloGetVoicePitch(), 100.0f);
    EXPECT_EQ(TeloSetVoice(1), -1);
    EXPECT_EQ(TeloFindVoice("*", "", "", -1, -1, -1, 1), 0);
    char name[256] = "x";
    EXPECT_EQ(TeloGetVoiceInfo(1, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST(Speech, PitchFallsBackToRelativeThenHertz)
{
    TeloCountVoices();
    struct Case {
        float hertz;
        bool offsetWorks;
        std::vector<std::string> calls;
    } cases[] = {
        // base 100: (115 - 100) x 10000 / 3000 = 50; 150 gives 166.7, held at 100.
        {115, true, {"hertz 115", "relative 50"}},
        {150, true, {"hertz 150", "relative 100"}},
        {40, true, {"hertz 40", "relative -100"}},
        // Both refused: back to hertz from the relative value, 100 x (1 + 0.3 x 50).
        {115, false, {"hertz 115", "relative 50", "hertz 1600"}},
    };
    for (const Case &c : cases) {
        gPlatform.calls.clear();
        gPlatform.offsetWorks = c.offsetWorks;
        int32_t status = TeloSetSpeechPitch(c.hertz);
        EXPECT_EQ(gPlatform.calls, c.calls) << c.hertz;
        EXPECT_EQ(status, c.offsetWorks ? 0 : -50);
    }
    gPlatform.calls.clear();
    TeloSetSpeechVolume(-3);
    TeloSetSpeechVolume(0.5f);
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"volume 0", "volume 0.5"}));
}

TEST(Speech, VoiceTableAndSearch)
{
    gPlatform.voices = {
        {"Anna", "German", "de_DE", "", 1, 30, 200, 3},
        {"Bruno", "French", "fr_FR", "Je suis Bruno.", 0, 50, 110, 0},
        {"Bea", "German", "de_AT", "", 1, 12, 230, 42},
    };
    gPlatform.hertzWorks = true;
    ASSERT_EQ(TeloCountVoices(), 3);
    // The table's first use reset the speech: voice 1 at 150 Hz.
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"voice 1", "hertz 150", "rate 180"}));

    char name[256], demo[256];
    int16_t pitch = 0;
    ASSERT_EQ(TeloGetVoiceInfo(1, name, nullptr, nullptr, &pitch, nullptr, nullptr, nullptr, demo), 0);
    EXPECT_STREQ(name, "Anna");
    EXPECT_STREQ(demo, "Hallo, ich heiße Anna.");
    ASSERT_EQ(TeloGetVoiceInfo(3, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, demo), 0);
    EXPECT_STREQ(demo, "Hello, my name is Bea."); // an unknown language greets in English
    ASSERT_EQ(TeloGetVoiceInfo(2, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, demo), 0);
    EXPECT_STREQ(demo, "Je suis Bruno.");
    EXPECT_EQ(TeloGetVoiceInfo(4, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, demo), -1);

    struct Case {
        const char *pattern, *lname;
        int16_t gender, minAge, maxAge;
        uint16_t occurrence;
        int16_t want;
    } cases[] = {
        {"b*", "", -1, -1, -1, 1, 2}, {"b*", "", -1, -1, -1, 2, 3}, {"b*", "", -1, -1, -1, 3, 0},
        {"", "GERMAN", -1, -1, -1, 2, 3}, {"", "", 1, 20, -1, 1, 1}, {"", "", -1, -1, 20, 1, 3},
        {"?nna", "", -1, -1, -1, 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TeloFindVoice(c.pattern, c.lname, "", c.gender, c.minAge, c.maxAge, c.occurrence), c.want)
            << c.pattern << " " << c.lname << " " << c.occurrence;

    EXPECT_EQ(TeloSetVoice(2), 0);
    EXPECT_EQ(TeloGetVoice(), 2);
    EXPECT_FLOAT_EQ(TeloGetVoicePitch(), 110.0f);
    EXPECT_EQ(TeloSetVoice(4), -1);
    EXPECT_EQ(TeloGetVoice(), 2);
}

TEST(Speech, VoicesAfterOneThePlatformCannotDescribeAreDropped)
{
    gPlatform.voices = {{"Anna", "", "", "", 1, 30, 200, 1}, {"Bruno", "", "", "", 0, 50, 110, 1},
                        {"Bea", "", "", "", 1, 12, 230, 1}};
    gPlatform.failAt = 2;
    EXPECT_EQ(TeloCountVoices(), 1);
    EXPECT_EQ(TeloFindVoice("b*", "", "", -1, -1, -1, 1), 0);
}

TEST(Speech, AudibleLimitsAreAtZeroCrossingsAroundTheBurst)
{
    // 100 frames of silence, a burst of 5 whole sine periods (20 frames
    // each), 100 frames of silence. Frames 100 and 200 are the burst's zero
    // crossings: a half-wave starts after a zero frame, so the burst's first
    // half-wave starts at 101 and, scanning back, its last at 199.
    std::vector<int16_t> s(300, 0);
    for (int i = 0; i < 100; i++)
        s[100 + i] = (int16_t)lround(10000 * sin(2 * M_PI * i / 20.0));
    EXPECT_EQ(TeloFindSoundLimit(s.data(), 1, 300, 16, 0, 0), 101);
    EXPECT_EQ(TeloFindSoundLimit(s.data(), 0, 300, 16, 0, 0), 199);

    std::vector<int16_t> silence(50, 0);
    EXPECT_EQ(TeloFindSoundLimit(silence.data(), 1, 50, 16, 0, 0), 0);
    EXPECT_EQ(TeloFindSoundLimit(silence.data(), 0, 50, 16, 0, 0), 0);
    EXPECT_EQ(TeloFindSoundLimit(s.data(), 1, 0, 16, 0, 0), 0);
    // A depth this code cannot read has no frame size: no limit, no division.
    EXPECT_EQ(TeloFindSoundLimit(s.data(), 1, 300, 12, 0, 0), 0);

    // The same burst as unsigned 8-bit, signed 8-bit, stereo 32-bit and
    // float samples finds the same frames.
    std::vector<uint8_t> u8(300), s8(300);
    std::vector<int32_t> st32(600);
    std::vector<float> f(300);
    for (int i = 0; i < 300; i++) {
        u8[i] = (uint8_t)(128 + s[i] / 256);
        s8[i] = (uint8_t)(int8_t)(s[i] / 256);
        st32[2 * i] = s[i] * 65536;
        st32[2 * i + 1] = 0x7FFFFFFF; // the second channel is not looked at
        f[i] = s[i] / 32767.0f;
    }
    EXPECT_EQ(TeloFindSoundLimit(u8.data(), 1, 300, 8, 0, 0), 101);
    EXPECT_EQ(TeloFindSoundLimit(s8.data(), 0, 300, 8, 0, 1), 199);
    EXPECT_EQ(TeloFindSoundLimit(st32.data(), 1, 300, 32, 1, 0), 101);
    EXPECT_EQ(TeloFindSoundLimit(f.data(), 0, 300, 0, 0, 0), 199);
}

// Without the speech command on PATH the platform speaks nothing.
TEST(Speech, NoSoundFromThisPlatform)
{
    setenv("PATH", "/nonexistent", 1);
    uint32_t rate = 0;
    uint16_t bits = 0;
    EXPECT_EQ(TeloSpeakToSound("la", 1, &rate, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(TeloSpeakToSoundInTime("la", 500, &rate, &bits, 150, 250), nullptr);
    EXPECT_EQ(TeloSpeakText("la"), -50);
}

TEST(Speech, SpokenSoundIsTrimmedToItsAudiblePart)
{
    std::vector<int16_t> s(300, 0);
    for (int i = 0; i < 100; i++)
        s[100 + i] = (int16_t)lround(10000 * sin(2 * M_PI * i / 20.0));
    gPlatform.sound = s;
    for (Boolean trimEnd : {0, 1}) {
        uint32_t rate = 0;
        uint8_t stereo = 9, signed8 = 9;
        int16_t bits = 0;
        Handle h = TeloSpeakToSound("la", trimEnd, &rate, &stereo, &bits, &signed8);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(rate, 22050u);
        EXPECT_EQ(bits, 16);
        // From frame 101 up to frame 199 (not included) or to the end.
        size_t frames = trimEnd ? 98 : 199;
        ASSERT_EQ(GetTailleHandle(h), (Size)(frames * 2));
        EXPECT_EQ(memcmp(*h, &s[101], frames * 2), 0);
        DisposeHandleMem(h);
    }
}

TEST(Speech, SoundIsFittedToTheTargetDurationByTheRate)
{
    gPlatform.soundFollowsRate = true;
    uint32_t rate = 0;
    uint16_t bits = 0;
    gPlatform.calls.clear();
    // 150 wpm speaks 667 ms: too long, so the next rate is halfway to 250;
    // 200 wpm speaks 500 ms, within 100 ms of the target.
    Handle h = TeloSpeakToSoundInTime("la", 480, &rate, &bits, 150, 250);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"rate 150", "rate 200"}));
    int64_t ms = (int64_t)GetTailleHandle(h) * 1000 / (2 * 22050);
    EXPECT_NEAR(ms, 500, 5);
    EXPECT_EQ(bits, 16);
    DisposeHandleMem(h);

    // A first sound already short enough is taken at once.
    gPlatform.calls.clear();
    h = TeloSpeakToSoundInTime("la", 2000, &rate, &bits, 150, 250);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"rate 150"}));
    DisposeHandleMem(h);
}

TEST(Speech, SpeechFileWithoutALoaderIsDeletedAndTheFolderRestored)
{
    gPlatform.writesFiles = true;
    char before[4096], after[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    uint32_t rate = 0;
    EXPECT_EQ(TeloSpeakToSound("la", 0, &rate, nullptr, nullptr, nullptr), nullptr);
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before);
    // Written in the temporary folder under the speech file type, then gone.
    ASSERT_FALSE(gPlatform.fileWritten.empty());
    EXPECT_EQ(gPlatform.fileWritten.rfind(getenv("TMPDIR"), 0), 0u) << gPlatform.fileWritten;
    EXPECT_NE(gPlatform.fileWritten.find("/AMTELOSPEAK_"), std::string::npos);
    EXPECT_EQ(gPlatform.fileWritten.substr(gPlatform.fileWritten.size() - 4), ".mp3");
    EXPECT_NE(access(gPlatform.fileWritten.c_str(), F_OK), 0);
}
