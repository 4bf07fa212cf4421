// Output formats, voice budget and tuning tables. The availability flags
// are refilled by every probe; the tuning table is one 'dgit' block kept
// with the tuning it was built for. Main thread, except PasEchantillon,
// which the renderer calls under the player lock.
#include "BreFormatsNum.h"

#include "BreDriverSortie.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "ServicesLecture.h"

#include <cmath>

// Chooses an output format the sound layer accepts, sizes the voice count to it, and turns note
// offsets into playback steps. Configuration writes the global settings, falls back to the first
// available table entry when the wanted format is refused, then trades quality for voices until
// the budget suffices. The tuning table must be built before steps are computed, since without it
// each step is 0. Step computation also reads the output rate and quality from those same global
// settings, so a format change alters later steps.
static const OSType kTagTableAccord = TELO_FOURCC('d', 'g', 'i', 't');

// Order is preference, because fallback takes the first available entry: 16-bit before 8-bit, then
// higher rates first, then stereo before mono. Rates are packed with the hertz in the upper 16
// bits (0xAC44 is 44100), and each code equals what CodeFormatSortie builds for that row, such as
// 0x400 + 0x4000 + 0x2000 = 0x6400.
static const FormatSortie kTableFormatsSortie[kNbFormatsSortie] = {
    {0x6400, 0xAC440000u, 16, 1, 0}, {0x2400, 0xAC440000u, 16, 0, 0}, {0x5400, 0x56220000u, 16, 1, 0},
    {0x1400, 0x56220000u, 16, 0, 0}, {0x4C00, 0x2B110000u, 16, 1, 0}, {0x0C00, 0x2B110000u, 16, 0, 0},
    {0x6200, 0xAC440000u, 8, 1, 0},  {0x2200, 0xAC440000u, 8, 0, 0},  {0x5200, 0x56220000u, 8, 1, 0},
    {0x1200, 0x56220000u, 8, 0, 0},  {0x4A00, 0x2B110000u, 8, 1, 0},  {0x0A00, 0x2B110000u, 8, 0, 0},
};
static uint8_t sFormatsDisponibles[kNbFormatsSortie];

// Equal-temperament ratios of the twelve semitones above the reference.
static const double kRapportsDemiTons[12] = {
    1.0,
    1.0594630943592953,
    1.122462048309373,
    1.1892071150027212,
    1.2599210498948734,
    1.3348398541700346,
    1.4142135623730954,
    1.498307076876682,
    1.5874010519682,
    1.6817928305074297,
    1.7817974362806794,
    1.887748625363388,
};
// 65536 / 4400: the step of 440.0 Hz per tenth of a hertz of tuning.
static const double kPasParDixiemeHertz = 14.894545454545455;
// A twelfth of a semitone's exponent step per hundredth: 2^(i / 1200).
static const double kExposantCentieme = 0.0008333333333333334;

// Indexed by semitone offset plus 128. At a tuning of 4400, entry 128 is about 65536 (1.0 in
// 16.16), entry 140 twice that and entry 116 half.
static uint32_t *sTableAccord;
static int16_t sAccordTable;
static float sTableFine[kTailleTableAccord];

int32_t CodeFormatSortie(uint32_t frequence, int16_t nbBits, Boolean stereo)
{
    int32_t code = nbBits == 8 ? kFormatHuitBits : kFormatSeizeBits;
    if (stereo)
        code |= kFormatStereo;
    // A rate outside these five adds no rate bit, so the code then carries only sample size and
    // stereo.
    switch (UnpackSampleRate(frequence)) {
    case 11025: code |= kFormat11025; break;
    case 22050: code |= kFormat22050; break;
    case 44100: code |= kFormat44100; break;
    case 48000: code |= kFormat48000; break;
    case 96000: code |= kFormat96000; break;
    default: break;
    }
    return code;
}

int16_t CompteFormatsSortie(void)
{
    int16_t n = 0;
    for (int16_t i = 0; i < kNbFormatsSortie; i++) {
        sFormatsDisponibles[i] = EstFonctionAudioDisponible(kTableFormatsSortie[i].code) ? 1 : 0;
        n = (int16_t)(n + sFormatsDisponibles[i]);
    }
    return n;
}

// The first available entry of the table after probing them all; -1 none.
static int16_t PremierFormatDisponible(void)
{
    CompteFormatsSortie();
    for (int16_t i = 0; i < kNbFormatsSortie; i++)
        if (sFormatsDisponibles[i])
            return i;
    return -1;
}

// Leaves an accepted format untouched; otherwise overwrites all three values together from one
// table row. When nothing is available it returns false without changing them.
Boolean VerifieFormatSortie(uint32_t *frequence, int16_t *nbBits, uint8_t *stereo)
{
    if (EstFonctionAudioDisponible(CodeFormatSortie(*frequence, *nbBits, *stereo != 0)))
        return true;
    const int16_t i = PremierFormatDisponible();
    if (i < 0)
        return false;
    *frequence = kTableFormatsSortie[i].frequence;
    *nbBits = (int16_t)kTableFormatsSortie[i].nbBits;
    *stereo = kTableFormatsSortie[i].stereo;
    return true;
}

const FormatSortie *GetFormatSortie(int16_t i)
{
    return i >= 0 && i < kNbFormatsSortie ? &kTableFormatsSortie[i] : nullptr;
}

// Reflects the last probe, so every entry reads false until CompteFormatsSortie has run.
Boolean GetFormatDisponible(int16_t i) { return i >= 0 && i < kNbFormatsSortie && sFormatsDisponibles[i]; }

// Voices the machine affords at the global settings' format.
static int32_t BudgetVoix(const ConfigNumerique *c)
{
    // With two output channels the base is 1152. At 44100 the factor 10923/65536, about one sixth,
    // gives 192, and a nonzero quality takes a third off, leaving 128.
    int32_t b = 2304 / GetNbCanauxSortie(c);
    switch (UnpackSampleRate(c->SampleRate)) {
    case 22050: b = (b * 21846) >> 16; break;
    case 44100: b = (b * 10923) >> 16; break;
    case 48000: b >>= 3; break;
    case 96000: b >>= 4; break;
    default: break;
    }
    if (c->Qualite != 0)
        b -= (b * 21846) >> 16;
    return b;
}

// Lowers the format by one step; false when nothing is left to lower.
static Boolean AbaisseFormat(ConfigNumerique *c)
{
    // Stereo goes first, then quality, then the rate, so pitch range is given up last. Rates from
    // 44100 up drop straight to 22050, then to 11025, where lowering ends and the caller's loop
    // stops.
    const uint32_t hz = UnpackSampleRate(c->SampleRate);
    if (c->Stereo) {
        c->Stereo = 0;
        c->SpeakerMask = GetMasqueDefautCanaux(0);
    } else if (c->Qualite != 0) {
        c->Qualite = 0;
    } else if (hz > 44099) {
        c->SampleRate = PackSampleRate(22050);
    } else if (hz == 22050) {
        c->SampleRate = PackSampleRate(11025);
    } else {
        return false;
    }
    return true;
}

Boolean ConfigureSortieNumerique(uint32_t frequence, int16_t nbBits, int16_t voix)
{
    // The global settings are written directly, so a false return still leaves them changed.
    ConfigNumerique *c = &gConfigNumerique;
    c->SampleRate = frequence;
    c->NbBits = nbBits;
    c->Stereo = 1;
    c->SpeakerMask = GetMasqueDefautCanaux(1);
    c->Qualite = 1;
    c->DeltaTime = 0;
    if (!EstFonctionAudioDisponible(CodeFormatSortie(c->SampleRate, c->NbBits, true))) {
        const int16_t i = PremierFormatDisponible();
        if (i < 0)
            return false;
        c->SampleRate = kTableFormatsSortie[i].frequence;
        c->NbBits = (int16_t)kTableFormatsSortie[i].nbBits;
        c->Stereo = kTableFormatsSortie[i].stereo;
        c->SpeakerMask = GetMasqueDefautCanaux(c->Stereo);
    }
    int32_t b = BudgetVoix(c);
    while (b < voix && AbaisseFormat(c))
        b = BudgetVoix(c);
    // Lowering may have produced a combination the sound layer refuses, so the result is checked
    // again and may be replaced by a table row.
    if (!VerifieFormatSortie(&c->SampleRate, &c->NbBits, &c->Stereo))
        return false;
    // The stored count is capped at 64, yet a budget above 64 counts as success even if more
    // voices were asked for.
    c->NbVoix = (int16_t)(b < 64 ? b : 64);
    return b > 64 || b >= voix;
}

Boolean ConstruitTableAccord(int16_t accord)
{
    // A table already built for this tuning is kept; for another tuning the same block is refilled
    // in place.
    if (sTableAccord && sAccordTable == accord)
        return true;
    if (!sTableAccord) {
        sTableAccord = (uint32_t *)NewPtrMem(kTailleTableAccord * sizeof(uint32_t), kTagTableAccord);
        if (!sTableAccord)
            return false;
    }
    sAccordTable = accord;
    const double base = accord * kPasParDixiemeHertz;
    double r[12];
    for (int k = 0; k < 12; k++)
        r[k] = base * kRapportsDemiTons[k];
    for (int o = 0; 128 + 12 * o < kTailleTableAccord; o++)
        for (int k = 0; k < 12; k++) {
            const int i = 128 + 12 * o + k;
            // The last octave begins at 248 and would run to 259, past the final index 256.
            if (i < kTailleTableAccord)
                sTableAccord[i] = (uint32_t)(std::ldexp(r[k], o));
        }
    // Fills downwards by octaves, each a further halving. The last pass covers -4 to 7, hence the
    // test on negative indices.
    for (int o = 0; 127 - 12 * o - 11 >= -11; o++)
        for (int k = 0; k < 12; k++) {
            const int i = 127 - 12 * o - (11 - k);
            if (i >= 0)
                sTableAccord[i] = (uint32_t)(std::ldexp(r[k], -(o + 1)));
        }
    sTableFine[0] = 1.0f;
    int precedent = 0;
    for (int i = 1; i <= 100; i++) {
        // Each hundredth of a semitone lands on a 256th: 1 gives 2, 2 gives 5, 100 gives 256.
        // Knots are 2 or 3 apart, so the division below never meets zero, and entries between them
        // are interpolated linearly.
        const int e = 256 * i / 100;
        const float v = (float)std::pow(2.0, i * kExposantCentieme);
        const float avant = sTableFine[precedent];
        const float inverse = 1.0f / (float)(e - precedent);
        for (int j = precedent + 1; j < e; j++)
            sTableFine[j] = avant + (v - avant) * inverse * (float)(j - precedent);
        sTableFine[e] = v;
        precedent = e;
    }
    return true;
}

void LibereTableAccord(void)
{
    if (sTableAccord)
        DisposePtrMem((Ptr)sTableAccord);
    // Clearing the pointer forces the next build to refill, even for the same tuning.
    sTableAccord = nullptr;
    sAccordTable = 0;
}

const uint32_t *GetTableAccord(void) { return sTableAccord; }
// A static array, so never null, but it holds zeros until the first build.
const float *GetTableFine(void) { return sTableFine; }

uint32_t PasEchantillon(uint32_t frequence, int16_t decalage, int16_t fin)
{
    if (!sTableAccord)
        return 0;
    const uint32_t r = UnpackSampleRate(frequence);
    const uint32_t R = UnpackSampleRate(gConfigNumerique.SampleRate);
    if (R == 0)
        return 0;
    // Offsets outside -128..128 are clamped to the table's ends. For example, a 22050 sample
    // raised 12 semitones at a 44100 output reads entry 140, 131072, and gets the step 65536.
    int32_t i = decalage + 128;
    i = i < 0 ? 0 : (i > 256 ? 256 : i);
    const int32_t f = fin < 0 ? 0 : (fin > 255 ? 255 : fin);
    float pas;
    if (f == 0)
        pas = (float)sTableAccord[i] * (float)r / (float)R;
    else
        pas = (float)sTableAccord[i] * ((float)r * sTableFine[f]) / (float)R;
    // Steps beyond 32 bits cannot be played; keep the largest.
    uint32_t p = pas >= 4294967040.0f ? 0xFFFFFF00u : (uint32_t)pas;
    // Clearing the two low bits first means the halving below drops no set bit.
    p &= ~3u;
    if (gConfigNumerique.Qualite > 1)
        p >>= 1;
    return p;
}

// Code 237 gives 3 in a (hundreds plus one) and 3 in b (tens); the units digit is ignored. Either
// pointer may be null.
void SepareCodeSon(int32_t code, int32_t *a, int32_t *b)
{
    if (a)
        *a = code / 100 + 1;
    if (b)
        *b = (code % 100) / 10;
}

const char *GetNomSortieConfig(const ConfigNumerique *config)
{
    (void)config;
    return nullptr;
}
