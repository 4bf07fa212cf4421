/*
 * Turns the stored spectra of sung fragments into 16-bit samples by summing a bank of cosine
 * oscillators, one per harmonic. A spectral block chooses the frames of one or two fragments,
 * warps them by the voice's formants, mixes them into a shared work envelope and hands that to the
 * bank, whose phases, increments and amplitudes carry over so that blocks join smoothly. Breaths
 * take the same bank with a strongly randomised pitch and send their blocks to the singer's
 * writer. The envelopes, the cosine table, the output gain and the silence counter are file-wide,
 * so two calls must not overlap. The last part reads voice.txt and adjusts transitions and
 * durations of a voice's fragments.
 */
#include "BreSyntheseHarmonique.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "CantolinSampa.h"
#include "CantolinVoixFichier.h"
#include "Memory.h"

#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

static const OSType kTagTableCosinus = TELO_FOURCC('R', 'S', 't', 'c');

enum {
    kTypeSilence = 0,
    kTypePlosive = 3,
    kTypeDiphtongue = 4,
    kTypeLongRoll = 5,
    kPasTrameDefaut = 256,
};

// --- Engine output state -----------------------------------------------------

static float GainSortie = 1.0f;
// Blocks sung since the last silence. FormantChanteur reads it to let the singer's formant grow,
// and EcritSilenceChant sets it back to 0.
static int32_t BlocsDepuisSon = 0;

void SetGainSortieChant(float gain)
{
    GainSortie = gain;
}

float GetGainSortieChant(void)
{
    return GainSortie;
}

void SetBlocsDepuisSonChant(int32_t n)
{
    BlocsDepuisSon = n;
}

int32_t GetBlocsDepuisSonChant(void)
{
    return BlocsDepuisSon;
}

// Hands samples to the singer's writer and returns true only when all n were taken. Zero samples
// count as success; a missing singer, a missing writer or a negative n does not.
Boolean EcritEchantillonsChant(EtatChanteur *chanteur, const int16_t *echantillons, int32_t n)
{
    if (!chanteur || n <= 0)
        return n == 0;
    int32_t pris = chanteur->ecrit ? chanteur->ecrit(chanteur->contexte, chanteur->position, echantillons, n) : 0;
    if (pris < 0)
        pris = 0;
    if (pris > n)
        pris = n;
    // The position moves by what the writer accepted, not by n, so after a partial write it still
    // matches the output.
    chanteur->position += (uint32_t)pris;
    return pris == n;
}

// Here n counts blocks of kEchantillonsBlocChant samples, not samples. The first incomplete write
// ends the loop, and the remaining silence is dropped.
void EcritSilenceChant(EtatChanteur *chanteur, int32_t n)
{
    static const int16_t zeros[kEchantillonsBlocChant] = {};
    if (n < 1)
        return;
    BlocsDepuisSon = 0;
    for (int32_t k = 0; k < n; k++)
        if (!EcritEchantillonsChant(chanteur, zeros, kEchantillonsBlocChant))
            return;
}

// --- Oscillator bank ---------------------------------------------------------

static float *TableCosinus = nullptr;
// Keeps the memory warning to one per run of failures: later failed attempts stay quiet until an
// allocation succeeds.
static Boolean TableManquanteSignalee = false;

Boolean PrepareTablesSynthese(void)
{
    if (TableCosinus)
        return true;
    TableCosinus = (float *)NewPtrMem((Size)kTailleTableCosinus * (Size)sizeof(float), kTagTableCosinus);
    if (!TableCosinus) {
        if (!TableManquanteSignalee)
            Collapse("Singer: no memory for the oscillator table, the voice is silent");
        TableManquanteSignalee = true;
        return false;
    }
    TableManquanteSignalee = false;
    // The step is 2 pi / 16384, so the table holds one full cycle in 16384 entries. The bank's
    // phases count 2^30 units per cycle, and phase >> 16 is directly an index into it.
    for (int32_t i = 0; i < kTailleTableCosinus; i++)
        TableCosinus[i] = (float)cos((double)i * 0.0003834951969604492);
    return true;
}

void LibereTablesSynthese(void)
{
    DisposePtrMem((Ptr)TableCosinus);
    // Clearing the pointer makes the next PrepareTablesSynthese allocate and fill the table again.
    TableCosinus = nullptr;
}

// Random value from -1 up to just under 1, in steps of 1/16384.
static float AleaSigne(void)
{
    return (float)((rand() & 0x7FFF) - 16384) / 16384.0f;
}

void InitBancOscillateurs(BancOscillateurs *banc)
{
    memset(banc, 0, sizeof *banc);
    // The starting increments are nearly still (100 units is about 0.004 Hz) and glide to the real
    // pitch during the first block. The random phases keep the harmonics from peaking together;
    // the factor lies just below 2^30, so even a draw of -1 gives a valid table index.
    for (int32_t h = 0; h < kNbHarmoniques; h++) {
        banc->increment[h] = 100 * (h + 1);
        banc->phase[h] = (uint32_t)(fabsf(AleaSigne()) * 1073659905.0);
        // Weight of the random pitch deviation, growing with the harmonic: 0 for the fundamental,
        // 0.1 at h = 8, 1.0 at h = 25 and a constant 1.6 from h = 50. The fundamental therefore
        // stays exactly on pitch.
        if (h < 8)
            banc->poidsJitter[h] = (float)h * 0.006f;
        else if (h < 25)
            banc->poidsJitter[h] = (float)(h - 8) * 0.036f + 0.1f;
        else if (h < 50)
            banc->poidsJitter[h] = (float)(h - 25) * 0.036f + 1.0f;
        else
            banc->poidsJitter[h] = 1.6f;
    }
    banc->initialise = 1;
}

void LibereBancOscillateurs(BancOscillateurs *)
{
}

static void EcritSilenceTampon(int16_t *sortie, int32_t count, Boolean remplace)
{
    // When the caller mixes into the buffer, silence means leaving its contents alone.
    if (remplace)
        memset(sortie, 0, (size_t)count * sizeof *sortie);
}

// The common body of the two synthesisers: `facteurClair` replaces the
// brightness rule above 0.5 when not 0.
static void SynthetiseBanc(const VoixChoeur *voix, BancOscillateurs *banc, const float *enveloppe, int16_t *sortie,
                           int32_t count, Boolean remplace, float f0, float clarte, float jitter)
{
    if (count < 1)
        return;
    if (!PrepareTablesSynthese()) {
        EcritSilenceTampon(sortie, count, remplace);
        return;
    }
    if (!banc->initialise)
        InitBancOscillateurs(banc);
    const ParamVoix &v = voix->voix;
    float frequence[kNbHarmoniques];
    float cible[kNbHarmoniques];
    int32_t cibleIncrement[kNbHarmoniques];
    for (int32_t h = 0; h < kNbHarmoniques; h++) {
        // Largest deviation in Hz for this harmonic. With clipping 0, jitter 0.03 and f0 = 200, h
        // = 8 gets (0.12 + 0.25) x 0.1 x 200 = 7.4 Hz around 1800 Hz.
        const float w = (float)(((double)v.clipping * 0.04 + 4.0 * (double)jitter + 0.25) *
                                (double)(banc->poidsJitter[h] * f0));
        frequence[h] = AleaSigne() * w + (float)(h + 1) * f0;
        // High harmonics of a high, wandering voice pass 2^31 units: they are
        // silent (above 15 kHz), their increments only held in range.
        const double increment = (double)frequence[h] * 16384.0 * 1.486077097505669;
        // One cycle is 2^30 units, so the factor 16384 x 1.486... is 2^30 / 44100, about 24348
        // units per sample for each Hz.
        cibleIncrement[h] = increment >= 2147483647.0 ? INT32_MAX
                            : increment <= -2147483648.0 ? INT32_MIN
                                                         : (int32_t)increment;
    }
    for (int32_t h = 0; h < kNbHarmoniques; h++) {
        const float f = frequence[h];
        if (f <= 0.0f || f > 15000.0f) {
            cible[h] = 0.0f;
            continue;
        }
        // Envelope columns are 44100 / 512, about 86.13 Hz apart. The 15000 Hz limit above keeps
        // the column at 174 or below, and the amplitude is interpolated between it and the next.
        const float x = f * 0.011609977f;
        const int16_t b0 = (int16_t)x;
        const float fraction = x - (float)b0;
        float e = enveloppe[b0] * (1.0f - fraction) + enveloppe[b0 + 1] * fraction;
        if (fabsf(e) <= 1e-7f)
            e = 0.0f;
        // Spectral tilt from open_ratio: 50 gives a flat 0.5, 100 gives 1.0 on the fundamental
        // falling to about 0.5 at h = 74, and 0 silences the fundamental.
        cible[h] = e * (((v.open_ratio - 50.0f) * (float)(75 - h)) * (1.0f / 7500.0f) + 0.5f);
        // A clarity of 0.5 is neutral. Above it the band from 1000 to 4000 Hz is raised, up to 7
        // times at 1.0; below it the harmonics under 1000 Hz are raised, up to 2.5 times at 0.
        if (clarte > 0.5f) {
            if (f > 1000.0f && f < 4000.0f)
                cible[h] *= 12.0f * (clarte - 0.5f) + 1.0f;
        } else if (f < 1000.0f) {
            cible[h] *= (0.5f - clarte) * 3.0f + 1.0f;
        }
    }
    // Bass boost of the first six harmonics, stronger for low notes: at 100 Hz with graveAigu 0, c
    // = 0.5 and the fundamental is multiplied by 1.5, the second harmonic by 1.33.
    float c = 50.0f / f0 + 0.2f * v.graveAigu;
    // Written as a negated test so that a NaN also becomes -1. At that limit the fundamental's
    // factor is 0 and none of the six turns negative.
    if (!(c >= -1.0f))
        c = -1.0f;
    if (c > 3.0f)
        c = 3.0f;
    const float graves[6] = {1.0f + c, 1.0f + c * 2.0f / 3.0f, 1.0f + c / 2.0f,
                             1.0f + c / 3.0f, 1.0f + c / 4.0f, 1.0f + c / 5.0f};
    for (int32_t h = 0; h < 6; h++)
        cible[h] *= graves[h];

    // Highest harmonic that will sound or is still sounding. Harmonics whose target is 0 but whose
    // amplitude is not yet 0 must be included, or they would stop abruptly instead of fading over
    // this block.
    int32_t dernier = 0;
    float somme = 0.0f;
    for (int32_t h = 0; h < kNbHarmoniques; h++) {
        if (cible[h] > 0.0f || banc->amplitude[h] != 0.0f)
            dernier = h;
        somme += cible[h];
    }
    int32_t pasIncrement[kNbHarmoniques];
    // The difference is taken in 64 bits because two increments of opposite sign can lie more than
    // 2^31 apart. The division truncates, but the next block starts from the increment actually
    // reached, so the error does not build up.
    for (int32_t h = 0; h < kNbHarmoniques; h++)
        pasIncrement[h] = (int32_t)(((int64_t)cibleIncrement[h] - banc->increment[h]) / count);
    float sommeEnveloppe = 0.0f;
    for (int32_t k = 0; k < kTailleEnveloppeChant; k++)
        sommeEnveloppe += enveloppe[k];
    // Scales the targets so that they add up to a third of the envelope's sum. Tilt, clarity and
    // bass boost thus change the balance between harmonics, not the total. With no audible
    // harmonic the scale is 0 and the bank fades out.
    const float echelle = somme != 0.0f ? sommeEnveloppe / (3.0f * somme) : 0.0f;
    float pasAmplitude[kNbHarmoniques];
    for (int32_t h = 0; h <= dernier; h++)
        pasAmplitude[h] = (cible[h] * echelle - banc->amplitude[h]) / (float)count;

    for (int32_t n = 0; n < count; n++) {
        float acc = 0.0f;
        for (int32_t h = 0; h <= dernier; h++)
            acc += TableCosinus[banc->phase[h] >> 16] * banc->amplitude[h];
        for (int32_t h = 0; h <= dernier; h++) {
            // The mask wraps the phase at one cycle, and it also wraps correctly for a negative
            // increment, since 2^32 is a multiple of 2^30.
            banc->phase[h] = (banc->phase[h] + (uint32_t)banc->increment[h]) & 0x3FFFFFFF;
            banc->increment[h] += pasIncrement[h];
            banc->amplitude[h] += pasAmplitude[h];
        }
        int32_t s = (int32_t)(acc * (1.0f / 32768.0f));
        if (!remplace)
            s += sortie[n];
        // Saturates instead of wrapping, which matters above all when several voices are added
        // into the same buffer.
        sortie[n] = (int16_t)(s < -32768 ? -32768 : (s > 32767 ? 32767 : s));
    }
    // The ramps can leave a tiny rounding residue. Setting it to exactly 0 lets the search for the
    // last harmonic skip these oscillators in the next block.
    for (int32_t h = 0; h <= dernier; h++)
        if (fabsf(banc->amplitude[h]) < 1e-7f)
            banc->amplitude[h] = 0.0f;
}

// Converts effort to clarity: 128 is the neutral 0.5, 192 gives 0.75 (the band from 1000 to 4000
// Hz times 4), and 256 or more gives 1.
void SynthetiseOscillateurs(const VoixChoeur *voix, BancOscillateurs *banc, const float *enveloppe,
                            int16_t *sortie, int32_t count, Boolean remplace, float f0, float effort,
                            float jitter)
{
    float clarte = effort / 256.0f;
    if (clarte > 1.0f)
        clarte = 1.0f;
    SynthetiseBanc(voix, banc, enveloppe, sortie, count, remplace, f0, clarte, jitter);
}

// --- Spectral blocks ---------------------------------------------------------

static float EnveloppeE[kTailleTamponEnveloppe];
// Receives the warped frame of fragment A in a spectral block, and holds the spectrum that
// SynthetiseOscillateursBloc sings.
static float EnveloppeW[kTailleTamponEnveloppe];
// Receives the warped frame of fragment B, kept apart from A's until the two are mixed.
static float EnveloppeV[kTailleTamponEnveloppe];

// The shared buffer itself, not a copy: the next spectral block overwrites it.
float *GetEnveloppeTravail(void)
{
    return EnveloppeE;
}

float *GetEnveloppeRespiration(void)
{
    return EnveloppeW;
}

// Sings whatever EnveloppeW holds, so the caller fills it first. A jitter of 5 makes the
// deviations huge (about 405 Hz at h = 8 for f0 = 200), which turns the harmonics into breath
// noise.
void SynthetiseOscillateursBloc(const VoixChoeur *voix, BancOscillateurs *banc, int16_t *sortie, float f0)
{
    SynthetiseBanc(voix, banc, EnveloppeW, sortie, kEchantillonsBlocChant, true, f0, 1.0f, 5.0f);
}

// Anchor frequencies in the stored spectra. The warp moves the five inner ones to the voice's own
// targets and keeps 0 and 22050 Hz fixed.
static const float kSourcesFormants[7] = {0.0f, 310.0f, 1500.0f, 2400.0f, 3600.0f, 4650.0f, 22050.0f};

// Warps EnveloppeE into `destination` by stretching it piecewise between anchors. The destination
// must be another buffer, because columns of EnveloppeE are still read after earlier ones are
// written. The lip factor f acts fully on the first two anchors, by half on the third and not on
// the others: f = 0.58 takes 1500 Hz to 870 and 2400 Hz to 1896, with coefficients of 1.
void DeformeEnveloppeFormants(const VoixChoeur *voix, float *destination, float f)
{
    const ParamVoix &v = voix->voix;
    float cibles[7];
    cibles[0] = 0.0f;
    cibles[1] = 310.0f * f * v.coeffF1;
    cibles[2] = 1500.0f * f * v.coeffF2;
    // The base of the power is 2^(1/1200), one cent, so a jitter state of 100 raises the anchor by
    // a semitone.
    if (v.F1_Jitter_max != 0.0f)
        cibles[2] = (float)((double)cibles[2] * pow(1.0005777895065548, (double)v.etatJitterF1));
    cibles[3] = 2400.0f * v.coeffF3 * (f + 1.0f) * 0.5f;
    if (v.F2_Jitter_max != 0.0f)
        cibles[3] = (float)((double)cibles[3] * pow(1.0005777895065548, (double)v.etatJitterF2));
    cibles[4] = 3600.0f * v.coeffF4;
    cibles[5] = 4650.0f * v.coeffF5;
    cibles[6] = 22050.0f;
    // Puts anchors 2 to 5 back in rising order, since the segment search below relies on it: a
    // third anchor at 2400 Hz behind a second at 2500 Hz becomes 2501.
    for (int j = 2; j <= 5; j++)
        if (cibles[j] < cibles[j - 1])
            cibles[j] = cibles[j - 1] + 1.0f;
    for (int32_t k = 0; k < kTailleEnveloppeChant; k++) {
        const float g = (float)k * 86.13281f;
        int j = 0;
        while (j < 6 && g > cibles[j + 1])
            j++;
        if (j >= 6) {
            destination[k] = EnveloppeE[k];
            continue;
        }
        const float largeur = cibles[j + 1] - cibles[j];
        float s = kSourcesFormants[j];
        // Inverse mapping: from the output frequency to the one to read. If the first anchor moved
        // from 310 to 620 Hz, column 3 (258.4 Hz) reads 129.2 Hz, which is column 1.5, the mean of
        // columns 1 and 2.
        if (largeur > 0.0f)
            s = (g - cibles[j]) * (kSourcesFormants[j + 1] - kSourcesFormants[j]) / largeur + kSourcesFormants[j];
        float y = s * 0.011609977f;
        // The map's source column stays within the buffer; a bad target
        // column (negative coefficients) must not read outside it.
        if (!(y >= 0.0f))
            y = 0.0f;
        if (y > (float)(kTailleTamponEnveloppe - 2))
            y = (float)(kTailleTamponEnveloppe - 2);
        const int32_t y0 = (int32_t)y;
        const float fraction = y - (float)y0;
        destination[k] = EnveloppeE[y0 + 1] * fraction + EnveloppeE[y0] * (1.0f - fraction);
    }
}

// Values of one frame that are sung: at most 256, none for a negative or
// missing size.
static int32_t ValeursTrame(const FragmentVoix *f)
{
    // A result of 0 also serves as the test for a fragment without usable spectra, made before its
    // frames are read.
    if (!f || f->tramesFormants || !f->spectres || f->TailleSpectre <= 0 || f->NbSpectre <= 0)
        return 0;
    return f->TailleSpectre < kTailleEnveloppeChant ? f->TailleSpectre : (int32_t)kTailleEnveloppeChant;
}

static const float *Trame(const FragmentVoix *f, int32_t i)
{
    // Frames are TailleSpectre values apart even when fewer of them are sung. The caller keeps i
    // within 0 .. NbSpectre - 1.
    return f->spectres + (Size)i * (Size)f->TailleSpectre;
}

static int32_t PasTrame(FragmentVoix *f)
{
    // Stores the default in the fragment itself, so the result is never 0 and callers can divide
    // by it.
    if (f->StepLength == 0)
        f->StepLength = kPasTrameDefaut;
    return f->StepLength;
}

// Frame i of a fragment sung past its end: a plosive holds its last frame,
// the others run back and forth.
static int32_t TrameAllerRetour(int32_t i, int32_t n, Boolean tenue)
{
    if (n <= 0)
        return -1;
    if (i >= n) {
        if (tenue)
            return n - 1;
        // The period is 2n - 1: with n = 4 the frames run 0 1 2 3 3 2 1 and then start again at 0.
        const int32_t r = i % (2 * n - 1);
        i = r < n ? r : 2 * n - 1 - r;
    }
    return i < 0 ? 0 : i;
}

static FragmentVoix *FragmentBase(const BaseVoix *base, int32_t index)
{
    if (!base || index < 0 || index >= GetNbFragmentsVoix(base))
        return nullptr;
    // Points into the handle's block, so it holds only as long as that block is neither moved nor
    // resized.
    return (FragmentVoix *)*base->fragments + index;
}

static void CopieTrame(const FragmentVoix *f, int32_t i, float phi, float *e)
{
    const int32_t n = ValeursTrame(f);
    const float *t0 = Trame(f, i);
    // phi blends towards the next frame; the last frame has none and is copied as it is. Columns
    // beyond the fragment's values are zeroed, so nothing of an earlier frame remains in them.
    if (phi <= 0.0f || i + 1 >= f->NbSpectre) {
        memcpy(e, t0, (size_t)n * sizeof(float));
    } else {
        const float *t1 = Trame(f, i + 1);
        for (int32_t k = 0; k < n; k++)
            e[k] = t0[k] * (1.0f - phi) + t1[k] * phi;
    }
    for (int32_t k = n; k < kTailleEnveloppeChant; k++)
        e[k] = 0.0f;
}

static float FacteurLevresFragment(const FragmentVoix *f, float x)
{
    // Only silences and diphthongs follow the moving lip factor; the other types are warped with a
    // neutral 1.
    return f->TypeFrag == kTypeSilence || f->TypeFrag == kTypeDiphtongue ? x : 1.0f;
}

// Weights of the power boost for columns 29 to 39, about 2500 to 3360 Hz. The last is slightly
// negative, so with a positive power that column is lowered a little.
static const float kPoidsFormantChanteur[11] = {
    0.6636338842129675f,  0.6028962050945375f,  0.5384414703885796f, 0.4706670649679077f,
    0.39999084057919315f, 0.32684853964799704f, 0.25169110878181744f, 0.1749819185342999f,
    0.09719390657168753f, 0.01880666185484128f, -0.05969653218618312f};

static void FormantChanteur(const VoixChoeur *voix, float *e)
{
    const ParamVoix &v = voix->voix;
    if (!voix->formantChanteur || (v.SingingFormantSharpness == 0 && v.SingingFormantPower == 0))
        return;
    float t = 1.0f;
    // The effect grows with the blocks sung since a silence: with a rise of 5 it is half there
    // after 25 blocks and complete after 50. A rise of 0 applies it at once.
    if (v.SingingFormantDureeMontee > 0)
        t = (float)BlocsDepuisSon / ((float)v.SingingFormantDureeMontee * 10.0f);
    if (t <= 0.0f)
        return;
    if (t > 1.0f)
        t = 1.0f;
    float moyenne = 0.0f;
    for (int k = 29; k <= 39; k++)
        moyenne += e[k];
    moyenne *= 0.09090909f;
    const float s = (float)v.SingingFormantSharpness * (v.SingingFormantSharpness >= 0 ? 0.2f : 0.01f);
    const float contraste = s * t + 1.0f;
    const float poussee = t * (float)v.SingingFormantPower * 0.2f;
    for (int k = 29; k <= 39; k++) {
        const float facteur = 1.0f + poussee * kPoidsFormantChanteur[k - 29];
        // Positive sharpness deepens only the columns below the mean: with s = 1 and t = 1, 80
        // under a mean of 100 becomes 60 while 120 stays. Negative sharpness draws both sides
        // towards the mean: with s = -0.5, 80 becomes 90 and 120 becomes 110.
        if (s < 0.0f || e[k] < moyenne)
            e[k] = (e[k] - moyenne) * contraste + moyenne;
        e[k] *= facteur;
    }
}

// Sings one block of `count` samples. `position`, `longueur` and the transition are counted in
// such blocks. With a base, indices of 0 or more take precedence over the fragment pointers passed
// in.
void SynthetiseBlocSpectral(const BaseVoix *base, VoixChoeur *voix, BancOscillateurs *banc, FragmentVoix *a,
                            int32_t indexA, FragmentVoix *b, int32_t indexB, int32_t position, int32_t longueur,
                            int32_t transition, int16_t *sortie, int32_t count, Boolean remplace, float f0,
                            float gain)
{
    if (count < 1)
        return;
    if (!PrepareTablesSynthese()) {
        EcritSilenceTampon(sortie, count, remplace);
        return;
    }
    if (!banc->initialise)
        InitBancOscillateurs(banc);
    if (longueur < 1)
        longueur = 1;

    // Which fragments sing: those given, or the base's by index.
    const Boolean parIndex = base && indexA >= 0;
    if (base && indexB >= 0)
        b = FragmentBase(base, indexB);
    Boolean roule = false;
    if (parIndex) {
        // The same long roll on both sides is one continuing sound: its frames keep running and no
        // second fragment is mixed in.
        if (indexA == indexB && b && b->TypeFrag == kTypeLongRoll) {
            a = b;
            roule = true;
        } else {
            a = FragmentBase(base, indexA);
        }
    }

    // 1. Transition length.
    int32_t t = 1;
    // The fragment with the larger Poids sets the transition length, and B wins a tie. A positive
    // `transition` from the caller overrides both.
    if (a && b)
        t = a->Poids > b->Poids ? a->EndTrans : b->BeginTrans;
    if (transition > 0)
        t = transition;

    // 2. Lip factor.
    float &x = banc->facteurLevres;
    if (!a) {
        x = 1.0f;
    } else {
        // The factor lives in the bank and is smoothed from block to block; 0 means a freshly
        // initialised bank.
        if (x == 0.0f)
            x = 1.0f;
        // Closing is quick and reopening slow: with CloseLips = 1 the factor goes 1, 0.908, 0.836
        // towards 0.58, moving 22% of the gap each block, but only 4% on the way back to 1.
        if (a->CloseLips > 0.0f)
            x = (float)((double)x + ((1.0 - 0.42 * (double)a->CloseLips) - (double)x) * 0.22);
        else
            x = (float)((double)x + (1.0 - (double)x) * 0.04);
    }

    // 3. Frame of A.
    int32_t i = -1;
    float phi = 0.0f;
    const int32_t reste = longueur - position;
    if (a && ValeursTrame(a) > 0) {
        const int32_t n = a->NbSpectre;
        if (roule) {
            const int32_t pas = PasTrame(a);
            if (reste > t) {
                i = TrameAllerRetour((position * count) / pas, n, false);
            } else {
                // During the transition p climbs from 125 towards 1000 and replaces the block
                // position: with longueur 40, t = 10 and position 35 it is 562.
                const int32_t p = t > 0 ? ((position - (longueur - t)) * 875) / t + 125 : 1000;
                i = TrameAllerRetour((count * p) / pas, n, false);
            }
        } else if (parIndex) {
            // A fragment chosen by index is held on its last frame.
            i = n - 1;
        } else if (a->TypeFrag == kTypeSilence) {
            // A silence spreads its frames over the whole length: with 4 frames, longueur 10 and
            // position 3 it sits at 1.2, frame 1 blended 20% towards frame 2.
            i = (position * n) / longueur;
            if (i < n - 1)
                phi = (float)n * (float)position / (float)longueur - (float)i;
            if (i >= n)
                i = n - 1;
            if (i < 0)
                i = 0;
        } else {
            // Other types advance at their own frame rate, whatever the length: position 10 with
            // 64-sample blocks and a StepLength of 256 gives frame 2.
            i = TrameAllerRetour((position * count) / PasTrame(a), n, a->TypeFrag == kTypePlosive);
        }
    } else if (a && !a->tramesFormants && a->StepLength == 0 && !roule && !parIndex &&
               a->TypeFrag != kTypeSilence) {
        // A fragment given without frames still gets its frame length.
        PasTrame(a);
    }

    // 4. B while inside the transition.
    FragmentVoix *bActif = !roule && b && reste <= t && ValeursTrame(b) > 0 ? b : nullptr;

    // 5. Powers, jitter and mix.
    float puissanceA = 0.0f;
    float jitter = 0.0f;
    if (a) {
        // Power runs linearly from PowerStart towards PowerMax over the length; a roll stays at
        // PowerStart so that it does not swell.
        puissanceA = roule ? a->PowerStart
                           : a->PowerStart + (a->PowerMax - a->PowerStart) * (float)position / (float)longueur;
        jitter = (float)a->NoiseRatio * 0.0025f + 0.03f;
    }
    const float puissanceB = bActif ? bActif->PowerStart : 0.0f;
    const float m = t > 0 ? 1.0f - (float)reste / (float)t : 1.0f;

    // 6. and 7. The envelope.
    const float xLevres = x;
    if (i >= 0) {
        // The order matters: the warp reads EnveloppeE, so A must be in EnveloppeW before B's
        // frame overwrites EnveloppeE. The mix then goes back into EnveloppeE.
        CopieTrame(a, i, phi, EnveloppeE);
        DeformeEnveloppeFormants(voix, EnveloppeW, FacteurLevresFragment(a, xLevres));
        if (!bActif) {
            for (int32_t k = 0; k < kTailleEnveloppeChant; k++)
                EnveloppeE[k] = EnveloppeW[k] * (puissanceA * 0.01f);
        } else {
            CopieTrame(bActif, 0, 0.0f, EnveloppeE);
            DeformeEnveloppeFormants(voix, EnveloppeV, FacteurLevresFragment(bActif, xLevres));
            const float wA = puissanceA >= 1.0f ? puissanceA * 0.01f * (1.0f - m) : 0.0f;
            const float wB = puissanceB >= 1.0f ? puissanceB * 0.01f * m : 0.0f;
            const int32_t na = ValeursTrame(a), nb = ValeursTrame(bActif);
            // Only columns present in both fragments are mixed; those above the shorter spectrum
            // are silent.
            const int32_t n = na < nb ? na : nb;
            for (int32_t k = 0; k < n; k++)
                EnveloppeE[k] = EnveloppeW[k] * wA + EnveloppeV[k] * wB;
            for (int32_t k = n; k < kTailleEnveloppeChant; k++)
                EnveloppeE[k] = 0.0f;
            jitter *= m;
        }
    } else if (bActif) {
        CopieTrame(bActif, 0, 0.0f, EnveloppeE);
        DeformeEnveloppeFormants(voix, EnveloppeV, FacteurLevresFragment(bActif, xLevres));
        for (int32_t k = 0; k < kTailleEnveloppeChant; k++)
            EnveloppeE[k] = EnveloppeV[k] * (puissanceB * 0.01f);
        jitter = 0.0f;
    } else {
        // An empty envelope still goes through the bank, which fades the previous block's
        // harmonics instead of cutting them.
        for (int32_t k = 0; k < kTailleEnveloppeChant; k++)
            EnveloppeE[k] = 0.0f;
        jitter = 0.0f;
    }

    // 8. and 9. Gain and the singer's formant.
    for (int32_t k = 0; k < kTailleEnveloppeChant; k++)
        EnveloppeE[k] *= gain * 0.5f;
    FormantChanteur(voix, EnveloppeE);

    // 10. The oscillators.
    const float effort = GainSortie != 0.0f ? gain / GainSortie : gain;
    // Effort is the gain without the output gain, so a change of volume leaves the timbre alone:
    // gain 64 at an output gain of 0.5 is effort 128, the neutral clarity.
    SynthetiseOscillateurs(voix, banc, EnveloppeE, sortie, count, remplace, f0, effort, jitter);
}

// --- Breaths -----------------------------------------------------------------

static const FragmentVoix *FragmentRespiration(const BaseVoix *base)
{
    const int32_t n = base ? GetNbFragmentsVoix(base) : 0;
    // Searched from the end, so the last of several fragments named ASP is used.
    for (int32_t i = n - 1; i >= 0; i--) {
        const FragmentVoix *f = (const FragmentVoix *)*base->fragments + i;
        if (strcmp(f->ID, "ASP") == 0)
            return f;
    }
    return nullptr;
}

// Fills n blocks with a breath, or with silence when the voice has no usable one.
void SynthetiseRespiration(const PhraseChant *phrase, EtatChanteur *chanteur, int32_t n)
{
    if (!chanteur || n < 1)
        return;
    const FragmentVoix *asp = FragmentRespiration(chanteur->base);
    if (!asp || asp->tramesFormants || chanteur->nbVoixChoeur < 1 || !chanteur->voixChoeur) {
        EcritSilenceChant(chanteur, n);
        return;
    }
    const int32_t nbTrames = asp->NbSpectre > 0 ? asp->NbSpectre : 0;
    const int32_t pas = asp->StepLength != 0 ? asp->StepLength : (int32_t)kPasTrameDefaut;
    const int32_t total = nbTrames * pas;
    // Fits the breath to the time available. For 20 frames of 256 samples, l = 116 and h = 58: up
    // to 58 blocks give silence only, 59 to 174 play the breath squeezed or stretched to fit, and
    // 200 give 26 silent blocks and then 174 of breath.
    const int32_t l = total / 44, h = total / 88;
    if (l <= n) {
        const int32_t limite = (l * 3) / 2;
        if (limite < n) {
            EcritSilenceChant(chanteur, n - limite);
            n = limite;
        }
    } else if (h >= n) {
        EcritSilenceChant(chanteur, n);
        return;
    }
    if (n <= 0)
        return;

    float hauteur = 200.0f;
    if (phrase && phrase->nbNotes >= 1 && phrase->notes && phrase->notes[0].son >= 1) {
        hauteur = phrase->notes[0].frequence;
        // The breath takes the first note's pitch, kept within 100 to 500 Hz; a NaN becomes 100.
        if (!(hauteur >= 100.0f))
            hauteur = 100.0f;
        if (hauteur > 500.0f)
            hauteur = 500.0f;
    }
    VoixChoeur *voix = &chanteur->voixChoeur[0];
    BancOscillateurs *banc = &voix->banc;
    PrepareTablesSynthese();
    // Must come before derniereRespiration is read, because the initialisation clears the whole
    // bank.
    if (!banc->initialise)
        InitBancOscillateurs(banc);

    // Unsigned subtraction stays right if the position wraps. The level rises over 220500 samples
    // (5 seconds) since the last breath, so one taken after 2.5 seconds has half the strength.
    const uint32_t d = chanteur->position - banc->derniereRespiration;
    const float niveau = d < 220501 ? (float)d * (1.0f / 220500.0f) : 1.0f;
    banc->derniereRespiration = chanteur->position;

    const int32_t valeurs = ValeursTrame(asp);
    for (int32_t k = 0; k < n; k++) {
        // Spreads the frames over the n blocks: with 20 frames and n = 174, block 87 falls at 9.5,
        // halfway between frames 9 and 10.
        int32_t i = (k * (nbTrames - 1)) / n;
        float phi = (float)(nbTrames - 1) * (1.0f / (float)n) * (float)k - (float)i;
        float w0 = 0.0f, w1 = 0.0f;
        if (asp->PowerMax >= 1.0f) {
            w0 = (1.0f - phi) * asp->PowerMax * 0.01f;
            w1 = phi * asp->PowerMax * 0.01f;
        }
        if (valeurs > 0) {
            const float *t0 = Trame(asp, i);
            // A single frame breathes alone: there is no next one to blend.
            const float *t1 = i + 1 < nbTrames ? Trame(asp, i + 1) : nullptr;
            for (int32_t j = 0; j < valeurs; j++)
                EnveloppeW[j] = t0[j] * w0 + (t1 ? t1[j] * w1 : 0.0f);
        }
        const float facteur = 64.0f * GainSortie * niveau;
        for (int32_t j = 0; j < kTailleEnveloppeChant; j++)
            EnveloppeW[j] *= facteur;
        int16_t bloc[kEchantillonsBlocChant];
        SynthetiseOscillateursBloc(voix, banc, bloc, hauteur);
        EcritEchantillonsChant(chanteur, bloc, kEchantillonsBlocChant);
    }
}

// --- Voice definition file ---------------------------------------------------

static DefinitionFragmentVoix Definitions[kNbDefinitionsVoix];
// Also the index of the entry being filled: an entry counts only once EndFragment is met, so an
// unfinished one is overwritten by the next.
static int32_t NbDefinitions = 0;
// The voice being adjusted, kept here because the keyword callback receives nothing but the word.
static BaseVoix *VoixAjustee = nullptr;
static Boolean TablePleine = false;

static const char kWavDefaut[] = "Cantolin/Recordings/voice.wav";

static void CommenceDefinition(DefinitionFragmentVoix *d)
{
    memset(d->nom, 0, sizeof d->nom);
    memset(d->wav, 0, sizeof d->wav);
    strcpy(d->wav, kWavDefaut);
    d->Start = 0;
    d->Length = 0;
    d->FFTSize = 1024;
    d->WindowSize = 1024;
    d->Volume = 100;
    d->Split = -1;
    d->MixIn = 0;
    d->MixOut = 0;
    d->Shrink = 100;
    d->Stretch = 100;
}

static void AppliqueDefinition(const DefinitionFragmentVoix *d)
{
    if (!VoixAjustee)
        return;
    FragmentVoix *f = ChercheFragmentNom(VoixAjustee->fragments, d->nom);
    // Only plosives and diphthongs are adjusted; names unknown to the voice and other types are
    // passed over.
    if (!f || (f->TypeFrag != kTypePlosive && f->TypeFrag != kTypeDiphtongue))
        return;
    f->Duree = (float)((double)(float)d->Length * (1.0 / 440.0));
    // 0 means not given and keeps the fragment's own value. Samples become units of 44: a MixIn of
    // 2200 gives a BeginTrans of 50.
    if (d->MixIn != 0)
        f->BeginTrans = (int16_t)(d->MixIn / 44);
    if (d->MixOut != 0)
        f->EndTrans = (int16_t)(d->MixOut / 44);
}

Boolean TraiteMotDefinitionVoix(const char *jeton)
{
    // Past the table's last entry the rest of the file is read and dropped.
    static DefinitionFragmentVoix rebut;
    DefinitionFragmentVoix *d = NbDefinitions < kNbDefinitionsVoix ? &Definitions[NbDefinitions] : &rebut;
    if (strcmp(jeton, "Fragment") == 0) {
        CommenceDefinition(d);
        ReadCfgString(d->nom, 255);
    } else if (strcmp(jeton, "Wav") == 0) {
        ReadCfgString(d->wav, 781);
    } else if (strcmp(jeton, "FFTSize") == 0) {
        d->FFTSize = ReadCfgShort();
    } else if (strcmp(jeton, "WindowSize") == 0) {
        d->WindowSize = ReadCfgShort();
    } else if (strcmp(jeton, "Volume") == 0) {
        d->Volume = ReadCfgShort();
    } else if (strcmp(jeton, "Harmonic") == 0) {
        d->Harmonic = ReadCfgShort();
    } else if (strcmp(jeton, "Smooth") == 0) {
        d->Smooth = ReadCfgShort();
    } else if (strcmp(jeton, "Start") == 0) {
        d->Start = ReadCfgLong();
    } else if (strcmp(jeton, "End") == 0) {
        // Uses the Start already read, so Start has to precede End in the file: Start 1000 and End
        // 5400 give a Length of 4400, and a Duree of 10.
        d->Length = ReadCfgLong() - d->Start;
    } else if (strcmp(jeton, "Length") == 0) {
        d->Length = ReadCfgLong();
    } else if (strcmp(jeton, "Split") == 0) {
        d->Split = ReadCfgLong();
    } else if (strcmp(jeton, "MixIn") == 0) {
        d->MixIn = ReadCfgLong();
    } else if (strcmp(jeton, "MixOut") == 0) {
        d->MixOut = ReadCfgLong();
    } else if (strcmp(jeton, "Shrink") == 0) {
        d->Shrink = ReadCfgLong();
    } else if (strcmp(jeton, "Stretch") == 0) {
        d->Stretch = ReadCfgLong();
    } else if (strcmp(jeton, "EndFragment") == 0) {
        if (d == &rebut) {
            TablePleine = true;
        } else {
            AppliqueDefinition(d);
            NbDefinitions++;
        }
    }
    return true;
}

void LitDefinitionsVoix(BaseVoix *base)
{
    if (!base)
        return;
    // Voices whose first fragment holds formant frames are left untouched, and the previous
    // definitions stay in the table.
    if (GetNbFragmentsVoix(base) > 0 && ((const FragmentVoix *)*base->fragments)[0].tramesFormants)
        return;
    FILE *fichier = OuvreFichierPrefs("voice.txt", "r");
    if (!fichier)
        return;
    VoixAjustee = base;
    NbDefinitions = 0;
    TablePleine = false;
    // The configuration reader works on one current file. The caller's is put back at the end,
    // after CloseCfgFile, which takes no argument and so must run while voice.txt is current.
    FILE *ancien = SetCfgFile(fichier);
    // Several BeginVoice sections may follow one another; their fragments add up in the same
    // table.
    while (FindCfgKeyword("BeginVoice", nullptr))
        FindCfgKeyword("EndVoice", TraiteMotDefinitionVoix);
    CloseCfgFile();
    SetCfgFile(ancien);
    if (TablePleine)
        Avertissement(nullptr, true, "voice.txt defines more than %d fragments: the others are ignored.",
                      (int)kNbDefinitionsVoix);
}

int32_t GetNbDefinitionsVoix(void)
{
    return NbDefinitions;
}

const DefinitionFragmentVoix *GetDefinitionVoix(int32_t i)
{
    // Points into the static table, whose entries the next LitDefinitionsVoix overwrites.
    return i >= 0 && i < NbDefinitions ? &Definitions[i] : nullptr;
}
