// Filter designs and kernels of the sample engine: see the header. All
// per-sample work is in single-precision floats over contiguous blocks;
// nothing is allocated while a block is filtered.
#include "BreFiltres.h"

#include "Memory.h"

#include <cmath>
#include <cstddef>
#include <cstring>

// Filters samples for playback: equaliser, resonant filter, tone control, two-to-one decimation
// and a filter pair for velocity variants. The block filters work in place on interleaved stereo
// integers and keep their history in structures the caller owns, so consecutive blocks join
// without a break. ConstruitEgaliseur must have filled the stages before AppliqueEgaliseur runs
// them. The variant pair instead keeps coefficients, history and mix in statics:
// CalculeFiltresVariante sets them and clears the history, then FiltreVariante uses them, so a new
// design replaces the one before.
static const OSType kTagTamponVariante = TELO_FOURCC('f', 'v', 'f', 'b');
// The stages are designed for a fixed 30 dB; 24 dB of gain is a full blend.
static const float kRapportTrenteDecibels = 31.62277603149414f;
static const int32_t kMaxIndexDecibels = 9999;
// The largest block a channel holds: 4000 interleaved samples.
static const int32_t kMaxEchantillonsBloc = 4000;

static float sDecibels[2 * kMaxIndexDecibels + 1];

static void ConstruitTableDecibels(void)
{
    // The middle entry, 10 to the power 0, is written last because the loop counts down to 0; once
    // it is nonzero, the whole table is filled.
    if (sDecibels[kMaxIndexDecibels] != 0.0f)
        return;
    for (int32_t k = kMaxIndexDecibels; k >= 0; k--) {
        // The index is in hundredths of a decibel, as an amplitude ratio: 600 stands for 6 dB and
        // gives about 1.995.
        sDecibels[kMaxIndexDecibels + k] = (float)pow(10.0, (double)k * 0.0005);
        sDecibels[kMaxIndexDecibels - k] = (float)pow(10.0, -(double)k * 0.0005);
    }
}

float TableDecibels(int32_t k)
{
    ConstruitTableDecibels();
    // Limiting to 99.99 dB either way keeps the index inside the table.
    if (k > kMaxIndexDecibels)
        k = kMaxIndexDecibels;
    if (k < -kMaxIndexDecibels)
        k = -kMaxIndexDecibels;
    return sDecibels[kMaxIndexDecibels + k];
}

// ---- Graphic equaliser ----

int16_t ConstruitEgaliseur(EtageEgaliseur *etages, int32_t frequence)
{
    // With the table built at design time, the first filtered block does not have to pay for it.
    ConstruitTableDecibels();
    if (!etages || frequence <= 0)
        return 0;
    const float nyquist = (float)(frequence / 2);
    const float rate = (float)frequence;
    int16_t n = 0;
    for (int16_t i = 0; i < kNbEtagesEgaliseur; i++) {
        // Bands are one octave apart from 32 Hz: 32, 64, 128 and so on. Stages above half the
        // sample rate are left untouched, and the count returned excludes them.
        const float f = 32.0f * (float)(1 << i);
        if (f > nyquist)
            break;
        EtageEgaliseur *e = &etages[i];
        // Clears from coupe to the end of the structure, which depends on the order of its fields:
        // whatever is declared before coupe keeps its value through a new design.
        memset(e->coupe, 0, sizeof *e - offsetof(EtageEgaliseur, coupe));
        // The tangent makes up for the frequency warping of the bilinear transform, so the peak
        // falls on f itself.
        const float K = (float)tan((double)f * 3.14159265 / (double)rate);
        const double Q1 = 0.16666666666666666 * K;
        const float S = K * K;
        // The factor is 31.62 / 6, against 1 / 6 in Q1; at the centre frequency the gain is their
        // ratio, 30 dB.
        const float P = 5.270462989807129f * K;
        const double D = 1.0 / (S + Q1 + 1.0);
        e->boost[0] = (float)((S + P + 1.0) * D);
        e->boost[1] = (float)(2.0 * (S - 1.0) * D);
        e->boost[2] = (float)((S + 1.0 - P) * D);
        // Only four values are kept for the boost, because its a1 equals its b1.
        e->boost[3] = (float)((S + 1.0 - Q1) * D);
        // Tells whether the next octave still fits under half the rate. At 44100 Hz the 8192 Hz
        // stage takes this branch and the 16384 Hz stage takes the shelf.
        if (2.0f * f < nyquist) {
            // The inverse of the boost. Its a1 equals its b1: the stage run
            // last uses the separate-a1 form, which must see that value.
            const double E = 1.0 / (S + P + 1.0);
            e->coupe[0] = (float)((S + Q1 + 1.0) * E);
            e->coupe[1] = (float)(2.0 * (S - 1.0) * E);
            e->coupe[2] = (float)((S + 1.0 - Q1) * E);
            e->coupe[3] = e->coupe[1];
            e->coupe[4] = (float)((S + 1.0 - P) * E);
        } else {
            // The top stage: a 30 dB high-shelf cut.
            const double G = kRapportTrenteDecibels, R = 7.9527072159729535 * K, T = 1.4142135623730951 * K;
            // R is the square root of 2G, times K. At zero frequency the numerator and denominator
            // both sum to 4S, so the gain is 1; at half the sample rate they are 4 and 4G, which
            // gives the 30 dB cut.
            const double F = 1.0 / (S + R + G);
            e->coupe[0] = (float)((S + T + 1.0) * F);
            e->coupe[1] = (float)(2.0 * (S - 1.0) * F);
            e->coupe[2] = (float)((S + 1.0 - T) * F);
            e->coupe[3] = (float)(2.0 * (S - G) * F);
            e->coupe[4] = (float)((S + G - R) * F);
        }
        n++;
    }
    return n;
}

int16_t NbEtagesEgaliseurJoues(int32_t frequence)
{
    int32_t n = 6;
    // At 44100 Hz the loop passes 4096, 8192 and 16384, all below 22050, and gives 9 stages; at
    // 8000 Hz it gives 6.
    for (int32_t moitie = 4096; moitie < frequence / 2; moitie *= 2)
        n++;
    return (int16_t)(n > kNbEtagesEgaliseur ? kNbEtagesEgaliseur : n);
}

// States kept between blocks fall, in the silence after a sound, into
// denormal values that every later block pays for many times over; far
// below anything that reaches an output sample, they are made zero.
static inline float SansDenormal(float v) { return fabsf(v) < 1e-15f ? 0.0f : v; }

static inline int32_t VersEntier31(float x)
{
    // The cast is undefined outside the integer range. The test uses 2^31 because a float cannot
    // hold 2147483647 exactly.
    if (x >= 2147483648.0f)
        return 2147483647;
    if (x <= -2147483648.0f)
        return -2147483647;
    return (int32_t)x;
}

void AppliqueEgaliseur(EtageEgaliseur *etages, int16_t nbEtages, float gainMaitre, int32_t *bloc, int32_t frames)
{
    if (!etages || !bloc || frames <= 0)
        return;
    // The work array has a fixed size, so frames past the 2000th are left as they were.
    if (frames * 2 > kMaxEchantillonsBloc)
        frames = kMaxEchantillonsBloc / 2;
    const float plein = TableDecibels(2400) - 1.0f;
    float x[kMaxEchantillonsBloc];
    const int32_t n = frames * 2;
    for (int32_t i = 0; i < n; i++)
        x[i] = (float)bloc[i];
    // Stages run one after another over the whole block; each keeps its own
    // states, so the result is the same as stage by stage per sample.
    for (int16_t s = 0; s < nbEtages && s < kNbEtagesEgaliseur; s++) {
        EtageEgaliseur *e = &etages[s];
        e->mode = e->gain > 0 ? 1 : (e->gain < 0 ? 2 : 0);
        if (e->mode == 0) {
            // With no gain the output equals the input, so the recursion would only shift the
            // states: after one frame the first takes the second's value, after two both are 0.
            // This does the same without running the samples.
            for (int c = 0; c < 2; c++) {
                e->etat1[c] = frames >= 2 ? 0.0f : e->etat2[c];
                e->etat2[c] = 0.0f;
            }
            continue;
        }
        // Scaled so that 24 dB gives 1; 12 dB gives (3.981 - 1) / 14.849, about 0.2.
        e->montant = (TableDecibels((int32_t)(fabsf(e->gain) * 100.0f)) - 1.0f) / plein;
        const float m = e->montant;
        const float *k = e->mode == 1 ? e->boost : e->coupe;
        const float b0 = k[0], b1 = k[1], b2 = k[2];
        const float a2 = e->mode == 1 ? k[3] : k[4];
        const float a1 = e->mode == 1 ? k[1] : k[3];
        // The short form of the recursion is right only where a1 equals b1. The last stage may be
        // the shelf, whose a1 differs.
        const bool separe = e->mode == 2 && s == nbEtages - 1;
        for (int c = 0; c < 2; c++) {
            float s1 = e->etat1[c], s2 = e->etat2[c];
            for (int32_t i = c; i < n; i += 2) {
                const float v = x[i];
                const float y = b0 * v + s1;
                s1 = separe ? s2 + b1 * v - a1 * y : s2 + (v - y) * b1;
                s2 = b2 * v - a2 * y;
                // The blend stays outside the recursion: the states follow the full filter,
                // whatever the gain.
                x[i] = v + m * (y - v);
            }
            e->etat1[c] = SansDenormal(s1);
            e->etat2[c] = SansDenormal(s2);
        }
    }
    const float g = TableDecibels((int32_t)(gainMaitre * 100.0f));
    for (int32_t i = 0; i < n; i++)
        bloc[i] = VersEntier31(x[i] * g);
}

// ---- Resonant filter ----

static inline int32_t GainResonance(int32_t r, int16_t drive)
{
    return ((65536 - r) * 58983 / 16384 + 6553) * drive / 100;
}

void FiltreResonant(int32_t *bloc, int32_t frames, int32_t frequence, int32_t cibleFrequence, int32_t resonance,
                    int32_t cibleResonance, int16_t drive, EtatFiltreResonant *etat)
{
    if (!bloc || frames <= 0 || !etat)
        return;
    // Integer steps can stop short of the target: from 1000 to 2000 over 300 frames the step is 3
    // and the ramp ends at 1900.
    const int32_t pasF = (cibleFrequence - frequence) / frames;
    const int32_t pasR = (cibleResonance - resonance) / frames;
    const int32_t g0 = GainResonance(resonance, drive), g1 = GainResonance(cibleResonance, drive);
    const int32_t pasG = (g1 - g0) / frames;
    int32_t f = frequence, r = resonance, g = g0;
    float p[2] = {etat->precedente[0], etat->precedente[1]};
    float b[2] = {etat->accumulateur[0], etat->accumulateur[1]};
    float o[2] = {etat->sortie[0], etat->sortie[1]};
    const float borne = 33554432.0f; // 2^25
    for (int32_t i = 0; i < frames; i++) {
        // The ramps advance before use, so the first frame already has one step.
        f += pasF;
        r += pasR;
        g += pasG;
        const double facteurR = (double)r / 65536.0 + 1.0;
        const float gain = (float)g / 65536.0f;
        for (int c = 0; c < 2; c++) {
            const float x = (float)bloc[2 * i + c];
            const float t = (x - o[c]) * (float)f;
            // Adding the input's change since the last sample requires the previous input to be
            // carried across blocks, as precedente does.
            b[c] += x - p[c];
            const float v = (float)((double)t * (1.0 / 8192.0) + (double)b[c]);
            float somme = v + o[c];
            // Limits the feedback sum, so that a strong resonance cannot grow without bound.
            // Taking o back out just below yields v again unless the limit was hit.
            somme = somme > borne ? borne : (somme < -borne ? -borne : somme);
            const float w = somme - o[c];
            // The factor is 255/256, a slow leak that lets the output die away when nothing feeds
            // it.
            o[c] = (float)((double)o[c] * 0.99609375 + (double)w * 0.5);
            // Resonance sets how much of the accumulator survives a sample: half at 0, all of it
            // at 65536.
            b[c] = (float)((double)v * facteurR * 0.5);
            p[c] = x;
            float y = gain * o[c];
            // This bound also keeps the cast to integer within range.
            y = y > 262144.0f ? 262144.0f : (y < -262144.0f ? -262144.0f : y);
            bloc[2 * i + c] = (int32_t)y;
        }
    }
    for (int c = 0; c < 2; c++) {
        etat->precedente[c] = SansDenormal(p[c]);
        etat->accumulateur[c] = SansDenormal(b[c]);
        etat->sortie[c] = SansDenormal(o[c]);
    }
}

// ---- Tone control ----

void ControleTonalite(int32_t *bloc, int32_t frames, int32_t basse, int32_t cibleBasse, int32_t aigu,
                      int32_t cibleAigu, int32_t gain, int32_t cibleGain, int32_t limite, EtatTonalite *etat)
{
    if (!bloc || frames <= 0 || !etat)
        return;
    // Widened to 64 bits before negation, since the most negative 32-bit value has no positive
    // counterpart. The sign of the limit does not matter.
    const float L = (float)(limite < 0 ? -(int64_t)limite : limite);
    const int32_t pasG = (cibleGain - gain) / frames;
    // With both tones flat at both ends of the block only the gain ramp applies, in 256ths, so 256
    // leaves the level unchanged. The filter states are not touched.
    if (basse == 0 && cibleBasse == 0 && aigu == 0 && cibleAigu == 0) {
        int32_t G = gain;
        for (int32_t i = 0; i < frames; i++) {
            G += pasG;
            const float k = (float)G / 256.0f;
            for (int c = 0; c < 2; c++) {
                float y = k * (float)bloc[2 * i + c];
                y = y > L ? L : (y < -L ? -L : y);
                bloc[2 * i + c] = (int32_t)y;
            }
        }
        return;
    }
    const int32_t pasB = (cibleBasse - basse) / frames, pasT = (cibleAigu - aigu) / frames;
    const float borneBasse = 7.629f * 131072.0f;
    int32_t B = basse, T = aigu, G = gain;
    for (int32_t i = 0; i < frames; i++) {
        B += pasB;
        T += pasT;
        G += pasG;
        const float k = (float)G / 256.0f;
        for (int c = 0; c < 2; c++) {
            const float x = (float)bloc[2 * i + c];
            float grave = 0.0f, aigus = 0.0f;
            if (B != 0) {
                float l = etat->passeBas[c];
                l = l > borneBasse ? borneBasse : (l < -borneBasse ? -borneBasse : l);
                // The mean moves a thousandth of the way to the low band at each sample;
                // subtracting it below keeps a constant offset in the input from being amplified.
                etat->moyenne[c] = (etat->moyenne[c] * 999.0f + l) * 0.001f;
                // A one-pole low-pass that moves a fiftieth of the way towards four times the
                // input.
                l += (4.0f * x - l) * 0.02f;
                etat->passeBas[c] = l;
                grave = ((float)B / 256.0f) * (l - etat->moyenne[c]);
            }
            if (T != 0) {
                // Keeps 0.375 of its past and adds the input's change, so a constant input fades
                // out of the treble band.
                etat->passeHaut[c] = etat->passeHaut[c] * 0.375f + (x - etat->precedente[c]);
                aigus = ((float)T * 0.015625f) * etat->passeHaut[c];
            }
            // The direct signal gives way as the tones rise: with both at 128 it is weighted
            // 256/512, one half.
            const float y = (float)(512 - B - T) * x * (1.0f / 512.0f) + grave + aigus;
            // Stored even while T is 0, so that the treble band does not start with a false jump
            // when its ramp leaves 0.
            etat->precedente[c] = x;
            float s = k * y;
            s = s > L ? L : (s < -L ? -L : s);
            bloc[2 * i + c] = (int32_t)s;
        }
    }
    // The previous input needs no such cleaning: it comes from an integer, so it is either 0 or at
    // least 1 in size.
    for (int c = 0; c < 2; c++) {
        etat->passeBas[c] = SansDenormal(etat->passeBas[c]);
        etat->moyenne[c] = SansDenormal(etat->moyenne[c]);
        etat->passeHaut[c] = SansDenormal(etat->passeHaut[c]);
    }
}

// ---- Decimation ----

void DecimeBloc(int32_t *bloc, int32_t frames, EtatDecimation *etat)
{
    if (!bloc || frames <= 0 || !etat)
        return;
    // Here frames counts output frames: the block must hold twice as many on input. Writing at 2i
    // while reading from 4i never overwrites a sample still to be read.
    for (int32_t i = 0; i < frames; i++) {
        for (int c = 0; c < 2; c++) {
            float y[2];
            for (int k = 0; k < 2; k++) {
                const double x = (double)bloc[4 * i + 2 * k + c];
                const double s1 = etat->s1[c], s2 = etat->s2[c];
                // A second-order low-pass with a gain of 1 at zero frequency and 0 at half the
                // input rate. Both input frames go through it, as its states need every sample,
                // and the two outputs are then averaged.
                y[k] = (float)(s1 + x * 0.33333333333333326);
                etat->s1[c] = (float)(x * 0.6666666666666665 + s2 + (double)y[k] * 1.4802973661668753e-16);
                etat->s2[c] = (float)((x - (double)y[k]) * 0.33333333333333326);
            }
            const float m = (y[0] + y[1]) * 0.5f;
            int32_t v;
            // 2147483520 is the largest float below 2^31, so whatever passes both tests can be
            // cast.
            if (m > 2147483520.0f)
                v = 2147483519;
            else if (m < -2147483520.0f)
                v = -2147483519;
            else {
                v = (int32_t)m;
                if ((v < 0 && m > 0) || (v > 0 && m < 0))
                    v = 0;
            }
            bloc[2 * i + c] = v;
        }
    }
    for (int c = 0; c < 2; c++) {
        etat->s1[c] = SansDenormal(etat->s1[c]);
        etat->s2[c] = SansDenormal(etat->s2[c]);
    }
}

// ---- Velocity-variant filters ----

struct FiltreVarianteEtat {
    // The coefficients are already divided by the leading denominator term; the second row is the
    // history of the last two inputs and outputs.
    double b0, b1, b2, a1, a2;
    double x1, x2, y1, y2;
};

static FiltreVarianteEtat sVariantes[2];
static float sMixVariantes[2];

static void ConcoitVariante(FiltreVarianteEtat *f, float *mix, uint8_t type, float note, float rate, float rapport,
                            float resonance)
{
    // A resonance of 100 would leave the filter with no damping at all.
    if (resonance > 99.0f)
        resonance = 99.0f;
    // Damping falls as resonance rises: 1.3 at 0, and 0.013 at the limit of 99.
    const double q = 1.3 - (double)resonance * 0.013;
    double c = (double)rapport * note;
    // The cutoff follows the note as a multiple of its frequency. Above half the sample rate the
    // mix becomes 0, so the stage passes its input through.
    if (c > rate / 2.0) {
        *mix = 0.0f;
        c = rate / 2.0;
    }
    // A zero or negative cutoff would make K zero or negative; 50 Hz is used instead.
    if (c <= 0.0)
        c = 50.0;
    const double K = tan(M_PI * c / rate);
    // Type 1 is a high-pass, its numerator 1, -2, 1 cancelling a constant input; the other types
    // give a low-pass, with 1, 2, 1.
    if (type == 1) {
        const double D = 1.0 / (q * K + K * K + 1.0);
        f->b0 = D;
        f->b1 = -2.0 * D;
        f->b2 = D;
        f->a1 = 2.0 * (K * K - 1.0) * D;
        f->a2 = (K * K + 1.0 - q * K) * D;
    } else {
        const double C = 1.0 / K;
        const double D = 1.0 / (q * C + C * C + 1.0);
        f->b0 = D;
        f->b1 = 2.0 * D;
        f->b2 = D;
        f->a1 = 2.0 * (1.0 - C * C) * D;
        f->a2 = (C * C + 1.0 - q * C) * D;
    }
    // Each design starts from silence, so nothing of the previous sample rings into the next.
    f->x1 = f->x2 = f->y1 = f->y2 = 0.0;
}

void CalculeFiltresVariante(uint8_t typeA, uint8_t typeB, float frequenceNote, float frequence, float rapportA,
                            float resonanceA, float mixA, float rapportB, float resonanceB, float mixB)
{
    // The mixes must be set before the designs, because ConcoitVariante may force its own to 0.
    sMixVariantes[0] = (mixA > 100.0f ? 100.0f : mixA) * 0.01f;
    sMixVariantes[1] = (mixB > 100.0f ? 100.0f : mixB) * 0.01f;
    ConcoitVariante(&sVariantes[0], &sMixVariantes[0], typeA, frequenceNote, frequence, rapportA, resonanceA);
    ConcoitVariante(&sVariantes[1], &sMixVariantes[1], typeB, frequenceNote, frequence, rapportB, resonanceB);
}

static inline double PasVariante(FiltreVarianteEtat *f, double x)
{
    // One product serves both outer inputs because b2 equals b0 in both designs.
    const double y = f->b0 * (x + f->x2) + f->b1 * f->x1 - f->a1 * f->y1 - f->a2 * f->y2;
    f->x2 = f->x1;
    f->x1 = x;
    f->y2 = f->y1;
    f->y1 = y;
    return y;
}

int16_t FiltreVariante(const int16_t *source, int32_t nombre, int16_t *destination)
{
    // A return of 0 means that the buffer could not be had; an empty or null input returns 1 with
    // nothing written.
    float *r = (float *)NewPtrMem((Size)(nombre > 0 ? nombre : 0) * 4, kTagTamponVariante);
    if (!r)
        return 0;
    if (nombre < 1 || !source || !destination) {
        DisposePtrMem((Ptr)r);
        return 1;
    }
    int32_t sMin = source[0], sMax = source[0];
    for (int32_t i = 1; i < nombre; i++) {
        sMin = source[i] < sMin ? source[i] : sMin;
        sMax = source[i] > sMax ? source[i] : sMax;
    }
    const float mA = sMixVariantes[0], mB = sMixVariantes[1];
    float rMin = 0.0f, rMax = 0.0f;
    for (int32_t i = 0; i < nombre; i++) {
        const float x = (float)source[i] / 32768.0f;
        const float yA = (float)PasVariante(&sVariantes[0], x);
        float m = x * (1.0f - mA) + mA * yA;
        // The second filter takes the first one's mixed output, and is not run when its mix is 0.
        if (mB != 0.0f) {
            const float yB = (float)PasVariante(&sVariantes[1], m);
            m = m * (1.0f - mB) + mB * mB * yB;
        }
        if (fabsf(m) < 1e-10f)
            m = 0.0f;
        r[i] = m;
        if (i == 0 || m < rMin)
            rMin = m;
        if (i == 0 || m > rMax)
            rMax = m;
    }
    const float etendue = rMax - rMin;
    // A constant result has no range to divide by, so it is written as silence.
    if (etendue == 0.0f) {
        memset(destination, 0, (size_t)nombre * sizeof *destination);
    } else {
        // Restores the source's peak-to-peak range: a source spanning 20000 and a result spanning
        // 0.5 give a scale of 40000. The source has been read in full by now, so destination may
        // be the same buffer.
        const double echelle = (double)(sMax - sMin) / (double)etendue;
        for (int32_t i = 0; i < nombre; i++) {
            double v = std::round((double)r[i] * echelle);
            // Only the span is matched, not its position, so a result lying more to one side of
            // zero can pass the 16-bit range.
            v = v < -32768.0 ? -32768.0 : (v > 32767.0 ? 32767.0 : v);
            destination[i] = (int16_t)v;
        }
    }
    DisposePtrMem((Ptr)r);
    return 1;
}
