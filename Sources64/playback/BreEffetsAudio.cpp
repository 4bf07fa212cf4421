// The audio-effect table: see the header. Line buffers hold interleaved
// samples with a headroom of 500 frames past the delay, so that the read
// position starts that far ahead of the write position and reads each
// sample back exactly one delay after it was written.
#include "BreEffetsAudio.h"

#include "ArithmetiqueMesures.h"
#include "BreDriverSortie.h"
#include "BreMixMaitre.h"
#include "BreRenduVoix.h"
#include "ConfigNumerique.h"
#include "Memory.h"

#include <cmath>
#include <cstring>

static const OSType kTagTable = TELO_FOURCC('t', 'r', 'v', 'b');
static const OSType kTagLigneDelai = TELO_FOURCC('h', 'd', 'e', 'l');
static const OSType kTagLigneEcho = TELO_FOURCC('h', 'd', 'l', 'f');
static const OSType kTagLigneReverb = TELO_FOURCC('h', 'r', 'e', 'v');
// Delays of the reverb's lines in samples at 44100 Hz.
static const int32_t kRetardsReverb[kNbLignesReverb] = {3058, 1655, 1364, 1094, 746};

// A relocatable block of sNbEffets consecutive records. The line buffers are separate allocations
// owned through the records, so freeing the handle alone would leak them.
static Handle sTable;
static int16_t sNbEffets;

// Mixing is done in float and clamped here, because converting an out-of-range float to int32_t is
// undefined. 2147483520 is the largest float below 2^31; the next one up, 2^31 itself, no longer
// fits.
static inline int32_t Limite(float x)
{
    if (x > 2147483520.0f)
        return 2147483519;
    if (x < -2147483520.0f)
        return -2147483519;
    return (int32_t)x;
}

// The renderer's rate wins once it is set; before that the configured rate is unpacked, and 44100
// stands in when both are zero. Line lengths depend on this value at creation and are not
// recomputed later.
static int32_t FrequenceSortie(void)
{
    const int32_t f = GetMoteurRendu()->frequence;
    if (f > 0)
        return f;
    const uint32_t r = UnpackSampleRate(gConfigNumerique.SampleRate);
    return r ? (int32_t)r : 44100;
}

// Returns a pointer into the relocatable table, or null for an index out of range. CreeEffetAudio
// may resize the table and move it, so keep the index across calls and not the pointer.
static EffetAudio *Effet(int16_t index)
{
    if (!sTable || index < 0 || index >= sNbEffets)
        return nullptr;
    return (EffetAudio *)*sTable + index;
}

static void LibereLignes(EffetAudio *e)
{
    for (int k = 0; k < kNbLignesReverb; k++) {
        if (e->Lignes[k].tampon)
            DisposePtrMem((Ptr)e->Lignes[k].tampon);
        e->Lignes[k].tampon = nullptr;
    }
}

void LibereEffetsAudio(void)
{
    // The buffers go first, while the table holding their pointers still exists, and the count is
    // cleared last because Effet checks indexes against it.
    for (int16_t i = 0; i < sNbEffets; i++)
        LibereLignes(Effet(i));
    if (sTable)
        DisposeHandleMem(sTable);
    sTable = nullptr;
    sNbEffets = 0;
}

// Invalidates every index handed out before. If the empty table cannot be allocated here,
// CreeEffetAudio tries again.
void ReinitEffetsAudio(void)
{
    LibereEffetsAudio();
    sTable = NewHandleMemClear(0, kTagTable);
}

int16_t GetNbEffetsAudio(void) { return sNbEffets; }

void CanalCroise(int16_t *carte)
{
    const int16_t c = CanauxMixage();
    for (int16_t j = 0; j < c; j++)
        carte[j] = (int16_t)(c == 2 ? 1 - j : j);
}

// A line of `echantillons` delay samples plus the headroom.
static Boolean PrepareLigne(LigneRetard *l, int32_t echantillons, uint32_t gain, OSType tag)
{
    // Reading starts h samples ahead of writing, so a sample is met again after longueur - h =
    // echantillons steps. In stereo, 500 ms at 44100 Hz is 44100 samples: the length is 45100, and
    // a read starting at 1000 wraps to position 0 after 44100 samples. The headroom also lets a
    // block of up to 500 frames be written before it is read without overwriting samples still
    // due.
    const int32_t h = CanauxMixage() * 500;
    l->longueur = (uint32_t)(echantillons + h);
    l->tampon = (int32_t *)NewPtrMemClear((Size)l->longueur * (Size)sizeof(int32_t), tag);
    l->gain = gain;
    l->ecriture = 0;
    l->lecture = (uint32_t)h;
    // CreeEffetAudio ignores the result, so a failed allocation leaves an effect with a valid
    // index whose line is skipped during processing.
    if (!l->tampon)
        l->longueur = 0;
    return l->tampon != nullptr;
}

static uint32_t QueueEcho(uint32_t temps, uint32_t niveau)
{
    if (niveau == 0)
        return 0;
    if (niveau >= 100)
        return 32767;
    // Counts the 5 ms blocks until the feedback has decayed to 1 %: -0.0046 is ln(0.01) / 1000 and
    // 200 is the blocks in a second. For 500 ms at 50 %, b is 664.4 and the result 665. Levels of
    // 0 and from 100 up are handled before, since their logarithm is infinite or not negative.
    const double b = (double)temps * -0.004605170185988091 / log((double)niveau * 0.01) * 200.0;
    if (b <= 0)
        return 1;
    if (b > 32765)
        return 32767;
    return (uint32_t)(b + 1);
}

int16_t CreeEffetAudio(uint32_t type, uint32_t temps, uint32_t niveau, uint8_t croise)
{
    if (type < kEffetDelai || type > kEffetReverb)
        return -1;
    // Reverb times are rounded so that near values share one entry: 740 becomes 500, 750 becomes
    // 1000, 240 becomes 200. Zero is raised to 100 because the time is a divisor further down.
    if (type == kEffetReverb) {
        if (temps > 500)
            temps = (temps + 250) / 500 * 500;
        else
            temps = (temps + 50) / 100 * 100;
        if (temps == 0)
            temps = 100;
    }
    for (int16_t i = 0; i < sNbEffets; i++) {
        const EffetAudio *e = Effet(i);
        // Level separates only echoes, where it sets the feedback. Delays and reverbs take theirs
        // through the send gain, so a shared entry keeps the Niveau of its first creator.
        if (e->TypeEffet == type && e->Temps == temps && e->Croise == croise &&
            (type != kEffetEcho || e->Niveau == niveau))
            return i;
    }
    if (!sTable && !(sTable = NewHandleMemClear(0, kTagTable)))
        return -1;
    if (sNbEffets >= 32767)
        return -1;
    SetHandleSize(sTable, (Size)(sNbEffets + 1) * (Size)sizeof(EffetAudio));
    if (MemError() != noErr || GetHandleSize(sTable) < (Size)(sNbEffets + 1) * (Size)sizeof(EffetAudio))
        return -1;
    // The count grows only after the resize is confirmed, so a failure leaves the existing effects
    // as they were.
    const int16_t index = sNbEffets++;
    EffetAudio *e = Effet(index);
    memset(e, 0, sizeof *e);
    e->TypeEffet = type;
    e->Temps = temps;
    e->Niveau = niveau;
    e->Croise = croise;
    const int32_t R = FrequenceSortie(), c = CanauxMixage();
    const int32_t t = (int32_t)temps;
    const uint32_t gain = niveau * 256 / 100;
    switch (type) {
    case kEffetDelai:
        e->LongueurQueue = (uint32_t)MulDivArrondi(t, 200, 1000);
        e->NbLignes = 1;
        PrepareLigne(&e->Lignes[0], MulDivArrondi(t, R, 1000) * c, gain, kTagLigneDelai);
        break;
    case kEffetEcho:
        e->LongueurQueue = QueueEcho(temps, niveau);
        e->NbLignes = 1;
        PrepareLigne(&e->Lignes[0], MulDivArrondi(t, R, 1000) * c, gain, kTagLigneEcho);
        break;
    default: {
        e->LongueurQueue = (uint32_t)MulDivArrondi(t, 200, 1000);
        // Longer reverbs get a darker input: at 44100 Hz this is 50000 / t, so 1000 ms gives 50
        // and 100 ms gives 500, held to 255. The floor of 1 keeps the filter from freezing.
        double a = 2.205e9 / ((double)R * t);
        e->Amortissement = (uint32_t)(a < 1 ? 1 : (a > 255 ? 255 : a));
        e->NbLignes = kNbLignesReverb;
        for (int k = 0; k < kNbLignesReverb; k++) {
            // Each line's feedback is chosen so that all five fall to 1 % after t ms, whatever
            // their own delay. For 1000 ms the 746-sample line gets 256 x 0.925, cut to 236.
            const double g = 256.0 * exp((double)kRetardsReverb[k] / 44100.0 * (-4605.170185988091 / t));
            PrepareLigne(&e->Lignes[k], MulDivArrondi(kRetardsReverb[k], R, 44100) * c, (uint32_t)g,
                         kTagLigneReverb);
        }
        break;
    }
    }
    e->QueueRestante = e->LongueurQueue;
    return index;
}

int32_t GainEnvoiEffet(uint32_t type, uint32_t temps, uint32_t niveau)
{
    switch (type) {
    case kEffetDelai:
    case kEffetEcho:
        return (int32_t)(niveau * 256 / 100);
    case kEffetReverb: {
        const double racine = sqrt((double)temps * 0.001);
        if (racine <= 0)
            return 0;
        // The send shrinks with the square root of the time in seconds: 4000 ms at 50 % gives 64,
        // then 42 after the two-thirds factor.
        const int32_t g = (int32_t)((double)niveau * 256.0 / (100.0 * racine));
        return g * 2 / 3;
    }
    default:
        return 0;
    }
}

void MixeAvecGain(const int32_t *source, int32_t *destination, int32_t gain, int32_t nombre)
{
    const float g = (float)gain / 256.0f;
    for (int32_t i = 0; i < nombre; i++)
        destination[i] = Limite((float)destination[i] + (float)source[i] * g);
}

// Adds to the effect's input, so several channels can send during one block, and restarts the full
// tail. Sends must come before that block's TraiteEffetsAudio, which consumes and clears the
// input.
void EnvoiEffetAudio(int16_t index, const int32_t *source, int32_t gain, int32_t frames)
{
    EffetAudio *e = Effet(index);
    if (!e || !source || frames <= 0)
        return;
    int32_t n = frames * CanauxMixage();
    if (n > kTailleEntreeEffet)
        n = kTailleEntreeEffet;
    MixeAvecGain(source, e->Entree, gain, n);
    e->QueueRestante = e->LongueurQueue;
}

// Feeds one line with input plus its own delayed signal. Crossed, channel j is read but written to
// the other side, so stereo repeats alternate between speakers.
static void TraiteLigneRetard(const int32_t *entree, int32_t n, int16_t c, LigneRetard *l, Boolean croise)
{
    const uint32_t L = l->longueur;
    int32_t *b = l->tampon;
    if (!b || L == 0)
        return;
    uint32_t w = l->ecriture, r = l->lecture;
    const float g = (float)l->gain / 256.0f;
    if (!croise) {
        for (int32_t i = 0; i < n; i++) {
            b[w] = Limite((float)b[r] * g + (float)entree[i]);
            if (++w >= L)
                w = 0;
            if (++r >= L)
                r = 0;
        }
    } else {
        int16_t carte[32];
        CanalCroise(carte);
        for (int32_t i = 0; i + c <= n; i += c) {
            for (int16_t j = 0; j < c; j++)
                b[(w + (uint32_t)carte[j]) % L] = Limite((float)b[(r + (uint32_t)j) % L] * g + (float)entree[i + j]);
            w = (w + (uint32_t)c) % L;
            r = (r + (uint32_t)c) % L;
        }
    }
    // Only the write position is saved. The mixing loop in TraiteEffetsAudio walks the same
    // samples and advances lecture; storing r here too would move it twice per block.
    l->ecriture = w;
}

void TraiteEffetsAudio(int32_t *bloc, int32_t frames)
{
    const int16_t c = CanauxMixage();
    int32_t n = frames * c;
    if (!bloc || n <= 0)
        return;
    if (n > kTailleEntreeEffet)
        n = kTailleEntreeEffet;
    for (int16_t i = 0; i < sNbEffets; i++) {
        EffetAudio *e = Effet(i);
        if (e->QueueRestante == 0)
            continue;
        // The tail counts calls, not samples, and the call that brings it to zero neither feeds
        // nor mixes the lines.
        if (--e->QueueRestante > 0) {
            switch (e->TypeEffet) {
            case kEffetDelai: {
                LigneRetard *l = &e->Lignes[0];
                if (!l->tampon || l->longueur == 0)
                    break;
                int16_t carte[32];
                CanalCroise(carte);
                uint32_t w = l->ecriture;
                for (int32_t k = 0; k < n; k += c) {
                    // A plain delay overwrites the line with no feedback, so the line's gain is
                    // not used here.
                    for (int16_t j = 0; j < c; j++)
                        l->tampon[(w + (uint32_t)(e->Croise ? carte[j] : j)) % l->longueur] = e->Entree[k + j];
                    w = (w + (uint32_t)c) % l->longueur;
                }
                l->ecriture = w;
                break;
            }
            case kEffetEcho:
                TraiteLigneRetard(e->Entree, n, c, &e->Lignes[0], e->Croise);
                break;
            case kEffetReverb: {
                const float a = (float)e->Amortissement / 256.0f;
                for (int32_t k = 0; k < n; k++) {
                    const int j = (int)(k % c);
                    const float x = (float)e->Entree[k];
                    // A slow running average per channel is subtracted to remove any constant
                    // offset, then a one-pole low-pass smooths the rest. The result replaces the
                    // input in place, once, before the five lines share it.
                    e->EtatContinu[j] += (x - e->EtatContinu[j]) * 0.001f;
                    e->EtatPasseBas[j] += ((x - e->EtatContinu[j]) - e->EtatPasseBas[j]) * a;
                    e->Entree[k] = Limite(e->EtatPasseBas[j]);
                }
                // Below anything audible the states become zero: no denormal
                // arithmetic in the silence after a sound.
                for (int16_t j = 0; j < c && j < 32; j++) {
                    if (fabsf(e->EtatContinu[j]) < 1e-15f)
                        e->EtatContinu[j] = 0.0f;
                    if (fabsf(e->EtatPasseBas[j]) < 1e-15f)
                        e->EtatPasseBas[j] = 0.0f;
                }
                for (int16_t k = 0; k < e->NbLignes && k < kNbLignesReverb; k++)
                    TraiteLigneRetard(e->Entree, n, c, &e->Lignes[k], e->Croise);
                break;
            }
            default:
                break;
            }
            // Lines are mixed after being fed, so a delay shorter than the block already returns
            // samples written in this call. They are added at full value; the gain acts only on
            // the feedback.
            for (int16_t k = 0; k < e->NbLignes && k < kNbLignesReverb; k++) {
                LigneRetard *l = &e->Lignes[k];
                if (!l->tampon || l->longueur == 0)
                    continue;
                uint32_t r = l->lecture;
                for (int32_t s = 0; s < n; s++) {
                    bloc[s] = Limite((float)bloc[s] + (float)l->tampon[r]);
                    if (++r >= l->longueur)
                        r = 0;
                }
                l->lecture = r;
            }
        }
        // A send into an effect whose tail has just run out is dropped with
        // the rest, so that a later wake-up starts from silence.
        memset(e->Entree, 0, (size_t)n * sizeof(int32_t));
    }
}

// The full tail in blocks, not what remains of it; 0 also for an invalid index.
uint32_t GetQueueEffet(int16_t index)
{
    const EffetAudio *e = Effet(index);
    return e ? e->LongueurQueue : 0;
}

Boolean EffetActif(int16_t index)
{
    const EffetAudio *e = Effet(index);
    return e && e->QueueRestante > 0;
}

// Any output pointer may be null, and none is written when the index is invalid. A reverb reports
// its rounded time, not the one requested.
Boolean GetParamsEffet(int16_t index, uint32_t *type, uint32_t *temps, uint32_t *niveau, uint8_t *croise)
{
    const EffetAudio *e = Effet(index);
    if (!e)
        return false;
    if (type)
        *type = e->TypeEffet;
    if (temps)
        *temps = e->Temps;
    if (niveau)
        *niveau = e->Niveau;
    if (croise)
        *croise = e->Croise;
    return true;
}
