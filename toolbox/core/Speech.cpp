// Speech front end over the platform's synthesis. The voice table ('voic')
// is built on first use and kept for the process; the selected voice is
// 1-based. Main thread only.
#include "Speech.h"

#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "TeloStrings.h"
#include "WavFiles.h"
#include "WinterSysSpeech.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>

namespace {

const OSType kTagVoices = TELO_FOURCC('v', 'o', 'i', 'c');
const char kSpeechFileType[] = "mp3"; // what the platform writes when it speaks to a file
const float kDefaultPitch = 100.0f;
const float kResetPitch = 150.0f;
const float kResetRate = 180.0f;
const int kFitAttempts = 9;
const int32_t kFitToleranceMs = 100;

// Indexed by the platform's language code. Each entry is a format string given the voice name
// alone, so it must hold exactly one %s.
const char *const kGreetings[] = {
    "Bonjour, je m'appelle %s.", "Hello, my name is %s.",  "Ciao, mi chiamo %s.",
    "Hallo, ich heiße %s.",      "Hola mi nombre es %s.", "こんにちは、私の名前は%sです.",
    "Olá, meu nome é %s.",       "Hallo, mijn naam is %s.",
};
const int kEnglish = 1;

TeloVoice *gVoices;
// -1 means the table is not built yet; 0 is a finished count without voices and is not asked for
// again.
int16_t gVoiceCount = -1;
int16_t gSelected = 1;

// Ends with TeloResetSpeech, so the first successful count or search also selects voice 1 and puts
// pitch and rate back to their reset values.
void BuildVoiceTable(void)
{
    if (gVoiceCount >= 0)
        return;
    int16_t count = SystemDependantCountVoices();
    if (count < 0)
        count = 0;
    TeloVoice *table = nullptr;
    if (count > 0) {
        table = (TeloVoice *)NewPtrMemClear((Size)count * (Size)sizeof(TeloVoice), kTagVoices);
        if (!table)
            return; // tried again at the next call
    }
    // Both are set before TeloResetSpeech runs below, since it and TeloGetVoicePitch read them.
    gVoices = table;
    gVoiceCount = count;
    // Four slots of equal size, in the order name, lname, rname, demo.
    static char texts[4 * kWinterSpeechTextSize];
    for (int16_t i = 1; i <= count; i++) {
        memset(texts, 0, sizeof texts);
        int16_t gender = 0, age = 0, pitch = 0, language = 0;
        if (SystemDependantGetVoiceInfo(i, texts, &gender, &age, &pitch, &language) != 0) {
            // Keep only the voices described before the one that failed, so
            // that every counted voice has its texts.
            gVoiceCount = (int16_t)(i - 1);
            break;
        }
        // Ends each slot with a NUL, so the string copies below cannot run into the next slot or
        // past the buffer.
        for (int k = 0; k < 4; k++)
            texts[(k + 1) * kWinterSpeechTextSize - 1] = 0;
        TeloVoice &v = table[i - 1];
        v.name = TeloStrDup(texts);
        v.lname = TeloStrDup(texts + kWinterSpeechTextSize);
        v.rname = TeloStrDup(texts + 2 * kWinterSpeechTextSize);
        const char *demo = texts + 3 * kWinterSpeechTextSize;
        char greeting[600];
        // A voice without a demo text gets a greeting with its name: language 3 picks "Hallo, ich
        // heiße %s.", while a negative code or one of 8 and above falls back to English.
        if (!demo[0]) {
            int lang = language >= 0 && language < (int)(sizeof kGreetings / sizeof *kGreetings) ? language : kEnglish;
            snprintf(greeting, sizeof greeting, kGreetings[lang], texts);
            demo = greeting;
        }
        v.demo = TeloStrDup(demo);
        v.gender = gender;
        v.age = age;
        v.pitch = pitch;
        v.language = language;
    }
    TeloResetSpeech();
}

// out needs room for 256 bytes; longer texts are cut to 255 and a NUL. A null text gives an empty
// string.
void CopyText(char *out, const char *text)
{
    if (!out)
        return;
    snprintf(out, 256, "%s", text ? text : "");
}

// Bytes of one frame; 0 for a depth this code cannot read.
int32_t FrameBytes(int16_t bits, bool stereo)
{
    int32_t one;
    switch (bits) {
    case 0:
        one = 4; // 32-bit floats
        break;
    case 8:
    case 16:
    case 32:
        one = bits / 8;
        break;
    default:
        return 0;
    }
    // 16-bit stereo gives 4 bytes, stereo floats give 8.
    return stereo ? one * 2 : one;
}

// A frame's first channel on a 16-bit scale.
int32_t FrameValue(const uint8_t *frame, int16_t bits, bool signed8)
{
    switch (bits) {
    case 16: {
        int16_t s;
        // Copied rather than read through a cast pointer, as the frame may not be aligned for the
        // type.
        memcpy(&s, frame, 2);
        return s;
    }
    case 32: {
        int32_t s;
        memcpy(&s, frame, 4);
        return s >> 16;
    }
    case 8:
        // Both forms come out centred on 0: unsigned 255 gives 127 * 256 = 32512, signed -128
        // gives -32768.
        return signed8 ? (int32_t)(int8_t)frame[0] * 256 : ((int32_t)frame[0] - 128) * 256;
    default: {
        float f;
        memcpy(&f, frame, 4);
        // A float of 1.0 becomes 32767. NaN counts as silence, and values outside the int32_t
        // range are clamped first because casting them would be undefined.
        double v = (double)f * 32767.0;
        if (!(v == v))
            return 0;
        if (v > 2147483647.0)
            return INT32_MAX;
        if (v < -2147483647.0)
            return -INT32_MAX;
        return (int32_t)v; // truncated toward zero
    }
    }
}

// True when the signal leaves, reaches or crosses zero between the two frames, which makes the
// current one the start of a half wave.
bool StartsHalfWave(int32_t previous, int32_t current)
{
    return previous == 0 || (previous >= 1 && current <= 0) || (previous < 0 && current >= 0);
}

// Cuts the sound in place. For an entirely silent one both limits are 0, so with trimEnd the
// handle ends up empty; without it the full length is kept.
void TrimToAudible(Handle h, Boolean trimEnd, int16_t bits, bool stereo, bool signed8)
{
    int32_t frame = FrameBytes(bits, stereo);
    if (!h || frame == 0)
        return;
    int32_t frames = (int32_t)(GetTailleHandle(h) / frame);
    int32_t start = TeloFindSoundLimit(*h, 1, frames, bits, stereo, signed8);
    int32_t end = trimEnd ? TeloFindSoundLimit(*h, 0, frames, bits, stereo, signed8) : frames;
    if (end < start)
        end = start;
    int32_t kept = end - start;
    // The two ranges can overlap, hence memmove. It must run before the handle shrinks, or the
    // tail still to be moved would be cut off.
    memmove(*h, *h + (size_t)start * frame, (size_t)kept * frame);
    RetailleHandle(h, (Size)kept * frame);
}

} // namespace

extern "C" {

int32_t TeloSpeakText(const char *text) { return SystemDependantSpeechStub(text); }
int32_t TeloSpeakTextToFile(const char *fileName, const char *text) { return SystemDependantSpeakTextToFile(fileName, text); }
int32_t TeloIsSpeaking(void) { return SystemDependantIsSpeaking(); }
float TeloGetSpeechPitch(void) { return SystemDependantGetSpeechPitch(); }
int32_t TeloSetSpeechProperty(float value) { return SystemDependantSetSpeechProperty(value); }
float TeloGetSpeechProperty(void) { return SystemDependantGetSpeechProperty(); }
int32_t TeloSetSpeechRate(float wordsPerMinute) { return SystemDependantSetSpeechRate(wordsPerMinute); }
float TeloGetSpeechRate(void) { return SystemDependantGetSpeechRate(); }
int32_t TeloSetSpeechVolume(float volume) { return SystemDependantSetSpeechVolume(volume < 0.0f ? 0.0f : volume); }
float TeloGetSpeechVolume(void) { return SystemDependantGetSpeechVolume(); }

// 0 can also mean that the table could not be allocated; the next call then tries again.
int16_t TeloCountVoices(void)
{
    BuildVoiceTable();
    return gVoiceCount < 0 ? 0 : gVoiceCount;
}

// Does not build the table itself: until TeloCountVoices or TeloFindVoice has done so, any n gives
// kTeloNoVoice. Each output pointer may be null.
int16_t TeloGetVoiceInfo(int16_t n, char *name, int16_t *gender, int16_t *age, int16_t *pitch, int16_t *language,
                         char *lname, char *rname, char *demo)
{
    if (!gVoices || n < 1 || n > gVoiceCount)
        return kTeloNoVoice;
    const TeloVoice &v = gVoices[n - 1];
    CopyText(name, v.name);
    CopyText(lname, v.lname);
    CopyText(rname, v.rname);
    CopyText(demo, v.demo);
    if (gender)
        *gender = v.gender;
    if (age)
        *age = v.age;
    if (pitch)
        *pitch = v.pitch;
    if (language)
        *language = v.language;
    return 0;
}

// Before the table is built the count is -1, so any n is refused here as well.
int32_t TeloSetVoice(int16_t n)
{
    if (n < 1 || n > gVoiceCount)
        return kTeloNoVoice;
    gSelected = n;
    return SystemDependantSetVoice(n);
}

int16_t TeloGetVoice(void) { return gSelected; }

// A null or empty text, or a negative gender or age, switches that test off. occurrence counts the
// matches from 1, and 0 acts like 1; 3 returns the third match. The result is a voice number fit
// for TeloSetVoice, or 0 when too few voices match.
int16_t TeloFindVoice(const char *namePattern, const char *lname, const char *rname, int16_t gender, int16_t minAge,
                      int16_t maxAge, uint16_t occurrence)
{
    BuildVoiceTable();
    int32_t left = occurrence;
    for (int16_t i = 1; gVoices && i <= gVoiceCount; i++) {
        const TeloVoice &v = gVoices[i - 1];
        if (namePattern && namePattern[0] && !TeloMatchWildcard(v.name ? v.name : "", namePattern))
            continue;
        if (lname && lname[0] && strcasecmp(lname, v.lname ? v.lname : "") != 0)
            continue;
        if (rname && rname[0] && strcasecmp(rname, v.rname ? v.rname : "") != 0)
            continue;
        if (gender >= 0 && gender != v.gender)
            continue;
        if (minAge >= 0 && minAge > v.age)
            continue;
        if (maxAge >= 0 && maxAge < v.age)
            continue;
        if (--left < 1)
            return i;
    }
    return 0;
}

// Can be 0 for a voice that reported no pitch, so a caller that divides by it has to check.
float TeloGetVoicePitch(void)
{
    if (!gVoices || gSelected < 1 || gSelected > gVoiceCount)
        return kDefaultPitch;
    return (float)gVoices[gSelected - 1].pitch;
}

int32_t TeloSetSpeechPitchOffset(float relative)
{
    if (SystemDependantSetSpeechPitchOffset(relative) == 0)
        return 0;
    float base = TeloGetVoicePitch();
    return SystemDependantSetSpeechPitch(relative * 0.3f * base + base);
}

// The platform is first asked for the pitch in hertz, and 0 from it ends the call. Otherwise the
// pitch is expressed relative to the selected voice's own.
int32_t TeloSetSpeechPitch(float hertz)
{
    if (SystemDependantSetSpeechPitch(hertz) == 0)
        return 0;
    float base = TeloGetVoicePitch();
    if (base == 0.0f)
        base = kDefaultPitch; // a voice that gave no pitch
    // Scaled so that 30 percent away from the voice's pitch is 100: with a base of 100, 115 Hz
    // gives 15 * 10000 / 3000 = 50, while 150 Hz gives about 167 and is clamped to 100.
    float x = (hertz - base) * 10000.0f / (base * 30.0f);
    if (x > 100.0f)
        x = 100.0f;
    if (x < -100.0f)
        x = -100.0f;
    if (SystemDependantSetSpeechPitchOffset(x) == 0)
        return 0;
    return SystemDependantSetSpeechPitch(x * 0.3f * base + base);
}

// The voice is chosen before the pitch, because TeloSetSpeechPitch may measure from the pitch of
// the selected voice.
void TeloResetSpeech(void)
{
    if (gVoiceCount > 0) {
        gSelected = 1;
        SystemDependantSetVoice(1);
    }
    TeloSetSpeechPitch(kResetPitch);
    SystemDependantSetSpeechRate(kResetRate);
    SystemDependantEndSpeechSetup();
}

// One pass finds the peak, a second walks inward from one end to the first frame above the
// threshold and returns where its half wave began, so a cut made there does not fall in mid-wave.
// direction 1 walks from the front, any other value from the back. Silent, empty or unreadable
// input gives 0.
int32_t TeloFindSoundLimit(const void *samples, int16_t direction, int32_t frames, int16_t bits, uint8_t stereo,
                           uint8_t signed8)
{
    int32_t size = FrameBytes(bits, stereo != 0);
    if (!samples || frames < 1 || size == 0)
        return 0;
    const uint8_t *p = (const uint8_t *)samples;
    int64_t peak = 0;
    for (int32_t i = 0; i < frames; i++) {
        int64_t v = llabs((long long)FrameValue(p + (size_t)i * size, bits, signed8 != 0));
        if (v > peak)
            peak = v;
    }
    // 4 percent of the peak: 20000 gives 800. Walking forward over 0, 0, 100, 900, 20000, the
    // frame with 900 is the first above it, and the result is index 2, where the signal left zero.
    int64_t threshold = peak * 40 / 1000;
    if (peak == 0)
        return 0;
    bool forward = direction == 1;
    int32_t i = forward ? 0 : frames - 1;
    int32_t step = forward ? 1 : -1;
    int32_t halfStart = i;
    int32_t previous = 0;
    for (; i >= 0 && i < frames; i += step) {
        int32_t v = FrameValue(p + (size_t)i * size, bits, signed8 != 0);
        if (i != (forward ? 0 : frames - 1) && StartsHalfWave(previous, v))
            halfStart = i;
        if (llabs((long long)v) > threshold)
            return halfStart;
        previous = v;
    }
    return 0;
}

// The caller owns the handle returned. The format outputs may each be null; trimming changes the
// length but not the format they describe.
Handle TeloSpeakToSound(const char *text, Boolean trimEnd, uint32_t *rate, uint8_t *stereo, int16_t *bits,
                        uint8_t *signed8)
{
    uint32_t r = 0;
    uint8_t st = 0, s8 = 0;
    int16_t b = 0;
    Handle h = SystemDependantSpeakToSound(text, &r, &st, &b, &s8);
    if (!h) {
        // The path pushed here is popped on both ways out, in the failure branch and after the
        // file is deleted. A return added in between would have to pop it too.
        PushPath("");
        TeloSetPathTmp();
        char file[64];
        snprintf(file, sizeof file, "AMTELOSPEAK_%lld.%s", (long long)time(nullptr), kSpeechFileType);
        if (SystemDependantSpeakTextToFile(file, text) != 0) {
            PopPath("");
            return nullptr;
        }
        Boolean bst = 0, bs8 = 0;
        if (strcasecmp(kSpeechFileType, "AIFF") == 0)
            h = TeloDoImportAiff(file, &r, &bst, &b, &bs8);
        else if (strcasecmp(kSpeechFileType, "WAV") == 0)
            h = TeloLoadWavFile(file, &r, &bst, &b, &bs8);
        st = bst;
        s8 = bs8;
        SupprimeFichier(file);
        PopPath("");
        if (!h)
            return nullptr;
    }
    TrimToAudible(h, trimEnd, b, st != 0, s8 != 0);
    if (rate)
        *rate = r;
    if (stereo)
        *stereo = st;
    if (bits)
        *bits = b;
    if (signed8)
        *signed8 = s8;
    return h;
}

// Searches for a speech rate by halving an interval: previous holds the rate that came out too
// long, other the one at the fast end, so rateB should be the faster. With rates 180 and 360 and a
// target of 2000 ms, 3000 ms at 180 leads to 270, 1800 ms there leads to 225, and 2080 ms is
// accepted. The platform is left at the last rate tried.
Handle TeloSpeakToSoundInTime(const char *text, int32_t targetMs, uint32_t *rate, uint16_t *bits, float rateA,
                              float rateB)
{
    float r = rateA, other = rateB, previous = rateA;
    bool adjusted = false;
    for (int attempt = 1; attempt <= kFitAttempts; attempt++) {
        SystemDependantSetSpeechRate(r);
        uint32_t sampleRate = 0;
        uint8_t stereo = 0, signed8 = 0;
        int16_t b = 0;
        Handle h = TeloSpeakToSound(text, 1, &sampleRate, &stereo, &b, &signed8);
        // A failed synthesis uses up an attempt and the same rate is tried again; if the last
        // attempt fails, the result is null.
        if (!h)
            continue;
        // Bytes per second: 16-bit mono at 22050 Hz gives 44100, so a handle of 88200 bytes lasts
        // 2000 ms.
        int64_t perSecond = (int64_t)FrameBytes(b, stereo != 0) * sampleRate;
        // Without a known frame size the length cannot be measured: the
        // sound is taken as it is.
        int64_t duration = perSecond > 0 ? (int64_t)GetTailleHandle(h) * 1000 / perSecond : targetMs;
        // A first try that already fits is kept, however short. After that the length must come
        // within the tolerance, except on the last attempt, which is taken as it is.
        bool accepted = (!adjusted && duration <= targetMs) || attempt == kFitAttempts ||
                        llabs((long long)(duration - targetMs)) <= kFitToleranceMs || perSecond <= 0;
        if (accepted) {
            if (rate)
                *rate = sampleRate;
            if (bits)
                *bits = (uint16_t)b;
            return h;
        }
        // Too short means too fast: this rate becomes the fast end, and the search goes back to
        // the last rate that was too slow before taking the middle.
        if (duration <= targetMs) {
            other = r;
            r = previous;
        }
        float next = (r + other) * 0.5f;
        // A rejected sound is freed before the next try, so only the accepted handle reaches the
        // caller.
        DisposeHandleMem(h);
        previous = r;
        r = next;
        adjusted = true;
    }
    return nullptr;
}

} // extern "C"
