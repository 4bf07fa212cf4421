// The MPEG audio decoder's driving: the entry points and their input and
// output callbacks, the frame loop with its sync search, and the subband
// synthesis filter with the PCM output. Layer III frames are decoded in
// BreMpegCouche3.cpp, Layer II frames in BreMpegCouche2.cpp; Layer I
// frames are passed over.
#include "BreMpeg.h"

#include "BreMpegInterne.h"
#include "BreMpegTables.h"

#include "BreFieldCodecs.h"
#include "BreRapports.h"
#include "Flux.h"
#include "Memory.h"

#include <math.h>
#include <string.h>

// The inner loops (Huffman decoding, the IMDCT, the subband synthesis) are
// compiled for speed whatever the build's level: at -O3 they vectorise.
#pragma GCC optimize("O3")

DecodeurMpeg gMpeg;

enum {
    kTagChevauchement = TELO_FOURCC('M', 'P', '3', 's'),
    kTagSynthese = TELO_FOURCC('M', 'P', '3', 'r'),
    kTagPcm = TELO_FOURCC('M', 'P', '3', '3'),
    kTagFlux = TELO_FOURCC('m', 'p', '3', 'p'),
    kFonduFlux = 104,
    kPeriodeSondage = 64
};

// The first index is the header's version bit, the second its layer code less one. Layer codes run
// backwards: 1 is Layer III and 3 is Layer I. Columns 0 and 15 hold 0, and LitChampsEntete refuses
// both before a length is computed from them.
static const uint16_t kDebits[2][3][16] = {
    // MPEG-2: Layer III, II, I
    {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}},
    // MPEG-1
    {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}}};

static const uint32_t kFrequences[3][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}, {11025, 12000, 8000}};

// In kbit/s: version 1, layer code 1 and index 9 give 128.
uint32_t DebitMpeg(const EnteteMpeg &e) { return kDebits[e.version & 1][(e.couche - 1) % 3][e.debit & 15]; }

uint32_t FrequenceMpeg(const EnteteMpeg &e) { return kFrequences[e.mpeg25 ? 2 : e.version & 1][e.frequence % 3]; }

// MPEG-1 rates take 0 to 2, MPEG-2 rates 3 to 5 and MPEG-2.5 rates 6 to 8, so MPEG-2 at 24 kHz
// (rate code 1) gives 4.
int32_t IndexBandesMpeg(const EnteteMpeg &e) { return (e.version == 1 ? 0 : e.mpeg25 ? 6 : 3) + (int32_t)(e.frequence % 3); }

// The frame's bytes already read that the frame decoders are to read again
// (the first frame of a gapless decoding, read to look for the encoder's
// tag); served before the input callback's.
static uint8_t sRelu[2048];
// The count of bytes held in sRelu and how many were served again; equal values mean that input
// comes from the callback.
static uint32_t sNbRelus, sRelusLus;

// Returns 0 only when the whole request was met. A request may straddle the two sources: the kept
// bytes go first and the callback fills just the remainder, its answer being passed on unchanged.
int32_t LitOctetsMpeg(void *tampon, uint32_t n)
{
    if (n == 0)
        return 0;
    uint8_t *o = (uint8_t *)tampon;
    while (n && sRelusLus < sNbRelus) {
        *o++ = sRelu[sRelusLus++];
        n--;
    }
    return n ? gMpeg.lecture(o, n) : 0;
}

// Gapless trimming: the frames of the stream kept, [debut, fin), counted
// from the first decoded; fin negative keeps every frame after debut.
static struct {
    Boolean actif;
    // The position counts decoded sample frames, including those that are cut; EmetBlocMpeg
    // advances it.
    int64_t position, debut, fin;
} sLacune;

enum { kDelaiDecodeurMpeg = 529 };

// ---------------------------------------------------------------------------
// Input callbacks.

static const uint8_t *sMemoire;
static uint32_t sRestant;
static FILE *sFichier;

// On a short read the remaining bytes are copied and the end code returned, but the rest of the
// buffer is left untouched. A caller that goes on to use the buffer has to clear it first.
static int32_t LitMemoireMpeg(void *tampon, uint32_t n)
{
    uint32_t k = n < sRestant ? n : sRestant;
    if (k)
        memcpy(tampon, sMemoire, k);
    sMemoire += k;
    sRestant -= k;
    return k < n ? kFinDonneesMpeg : 0;
}

static int32_t LitFichierMpeg(void *tampon, uint32_t n)
{
    size_t lus = fread(tampon, 1, n, sFichier);
    if (lus == n)
        return 0;
    return feof(sFichier) ? kFinDonneesMpeg : 1;
}

static int16_t sFlux;
static uint32_t sOctetsFlux;
// sSaut is what remains to be dropped and sFondu how many samples have been faded. Both outlive a
// block, since either span can cross a block boundary.
static uint32_t sSaut;
static uint32_t sFondu;
static int32_t sSondage;

static int32_t LitFichierCourantMpeg(void *tampon, uint32_t n)
{
    // The progress dialog is polled on one call in 66: the counter has to climb from 0 to 65
    // first.
    if (sSondage > kPeriodeSondage) {
        sSondage = 0;
        if (RapportProgressionAnnulee(GetPosFlux(sFlux), 0))
            return 1;
    } else {
        sSondage++;
    }
    // The comparison is strict, so a request for exactly the last bytes takes the path below: it
    // gets all its data and the end code together.
    if (sOctetsFlux > n) {
        ReadBlock(tampon, (int32_t)n);
        sOctetsFlux -= n;
        return 0;
    }
    // Clearing first makes whatever lies past the end of the chunk read as zeros.
    memset(tampon, 0, n);
    if (sOctetsFlux)
        ReadBlock(tampon, (int32_t)sOctetsFlux);
    sOctetsFlux = 0;
    return kFinDonneesMpeg;
}

// Output callback of DecodeMpegFlux: the first values of each block, one a
// frame.
static int32_t EcritFluxMpeg(const void *pcm, int32_t, int32_t trames)
{
    const int16_t *s = (const int16_t *)pcm;
    int32_t debut = 0;
    // With 1105 samples to drop and blocks of 576, the first block leaves 529 to drop, and the
    // second starts at 529 and writes 47.
    if (sSaut) {
        if (sSaut > (uint32_t)trames) {
            sSaut -= (uint32_t)trames;
            return 0;
        }
        debut = (int32_t)sSaut;
        sSaut = 0;
    }
    int32_t nb = trames - debut;
    if (nb <= 0)
        return 0;
    int32_t *tampon = (int32_t *)NewPtrMem(nb * (Size)sizeof(int32_t), kTagFlux);
    if (!tampon)
        return 1;
    for (int32_t i = 0; i < nb; i++) {
        // The 16-bit value moves to the top half of 32 bits; even -32768 fits.
        int32_t v = s[debut + i] * 65536;
        if (sFondu < kFonduFlux) {
            // The product needs 64 bits, as a full-scale value times the fade count exceeds 32.
            // The first sample is multiplied by 0, the 53rd by one half.
            v = (int32_t)((int64_t)v * (int32_t)sFondu / kFonduFlux);
            sFondu++;
        }
        tampon[i] = v;
    }
    int32_t ecrits = WriteFlux32b(tampon, nb, sFlux);
    DisposePtrMem((Ptr)tampon);
    return ecrits < nb ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Frame loop.

// Unpacks and checks the header in the window's first four bytes: 0
// accepted, 1 not a header.
static int32_t LitChampsEntete(const uint8_t *o, EnteteMpeg *e)
{
    uint32_t v = ((uint32_t)o[0] << 24) | ((uint32_t)o[1] << 16) | ((uint32_t)o[2] << 8) | o[3];
    // MPEG-1 and MPEG-2 set all twelve top bits; MPEG-2.5 clears the lowest of them, which is why
    // 0xFFE also counts as a sync.
    uint32_t sync = v >> 20;
    if (sync != 0xFFF && sync != 0xFFE)
        return 1;
    e->version = (v >> 19) & 1;
    e->mpeg25 = sync == 0xFFE ? 1 : 0;
    e->couche = (v >> 17) & 3;
    e->protection = (v >> 16) & 1;
    e->debit = (v >> 12) & 15;
    e->frequence = (v >> 10) & 3;
    e->remplissage = (v >> 9) & 1;
    e->prive = (v >> 8) & 1;
    e->mode = (v >> 6) & 3;
    e->extension = e->mode ? (v >> 4) & 3 : 0;
    e->copyright = (v >> 3) & 1;
    e->original = (v >> 2) & 1;
    e->emphase = v & 3;
    // Free format (bitrate index 0) gives no frame length: passed over.
    if (e->debit == 15 || e->debit == 0 || e->couche == 0 || e->frequence == 3)
        return 1;
    if (e->couche == 3 && e->version == 1 && e->protection == 1)
        return 1;
    // MPEG-2.5 is a Layer III extension of MPEG-2; its version bit is clear.
    if (sync == 0xFFE && (e->version != 0 || e->couche != 1))
        return 1;
    return 0;
}

// Finds the next frame header: 0 found, else the input callback's answer.
static int32_t LitEnteteMpeg(EnteteMpeg *e)
{
    uint8_t o[4];
    int32_t r = LitOctetsMpeg(o, 4);
    if (r)
        return r;
    for (;;) {
        int32_t t = LitChampsEntete(o, e);
        if (t != 1)
            return t;
        // The window slides by one byte, so tags or damaged data between frames are crossed until
        // four bytes form a valid header. Rejected candidates have already written into *e, whose
        // content therefore counts only when 0 is returned.
        o[0] = o[1];
        o[1] = o[2];
        o[2] = o[3];
        r = LitOctetsMpeg(o + 3, 1);
        if (r)
            return r;
    }
}

static int32_t SauteCrcMpeg(const EnteteMpeg &e)
{
    // A set protection bit means that no CRC follows. A CRC that is present is read past and not
    // compared.
    if (e.protection)
        return 0;
    uint8_t crc[2];
    return LitOctetsMpeg(crc, 2);
}

// Skips the body of a Layer I frame, which is not decoded.
static void SauteTrameCouche1(const EnteteMpeg &e)
{
    uint32_t n = (12000 * DebitMpeg(e) / FrequenceMpeg(e) + e.remplissage) * 4;
    uint32_t entete = e.protection ? 4 : 6;
    uint8_t tampon[256];
    for (n = n > entete ? n - entete : 0; n;) {
        uint32_t k = n < sizeof tampon ? n : (uint32_t)sizeof tampon;
        if (LitOctetsMpeg(tampon, k))
            return;
        n -= k;
    }
}

static int32_t DecodeTrame(const EnteteMpeg &e)
{
    // Set before the layer is chosen, so it follows each frame's own mode; mode 3 is single
    // channel.
    gMpeg.canaux = e.mode == 3 ? 1 : 2;
    if (e.couche == 1)
        return DecodeTrameCouche3(e);
    if (e.couche == 2)
        return DecodeTrameCouche2(e);
    SauteTrameCouche1(e);
    return 0;
}

static uint32_t Lit32Mpeg(const uint8_t *o) { return (uint32_t)o[0] << 24 | (uint32_t)o[1] << 16 | (uint32_t)o[2] << 8 | o[3]; }

// Reads the body of a gapless stream's first frame (its CRC word read):
// true when it is the encoder's Xing or Info frame, whose frame count and
// LAME tag then set the trimming; otherwise the bytes are left for the
// frame decoder to read again.
static Boolean LitTrameInfoMpeg(const EnteteMpeg &e)
{
    if (e.couche != 1)
        return false;
    const Boolean mpeg1 = e.version == 1;
    // A frame of 1152 samples takes 144000 * kbit/s / Hz bytes, 417 for 128 kbit/s at 44100 Hz.
    // MPEG-2 and 2.5 Layer III frames hold 576 samples, hence the halving.
    uint32_t longueur = 144000 * DebitMpeg(e) / FrequenceMpeg(e);
    if (!mpeg1)
        longueur /= 2;
    longueur += e.remplissage;
    const uint32_t entete = 4 + (e.protection ? 0 : 2);
    // The longest Layer III frame the tables allow is 1441 bytes with its padding, which fits
    // sRelu. Returning here has consumed nothing, so the frame is decoded as usual.
    if (longueur <= entete || longueur - entete > sizeof sRelu)
        return false;
    const uint32_t corps = longueur - entete;
    uint8_t trame[sizeof sRelu];
    memset(trame, 0, sizeof trame);
    const int32_t r = LitOctetsMpeg(trame, corps);
    // The tag sits just after the Layer III side information, whose size depends on version and
    // channel count.
    const uint32_t info = mpeg1 ? (e.mode == 3 ? 17 : 32) : (e.mode == 3 ? 9 : 17);
    const uint8_t *t = trame + info;
    const uint32_t reste = corps > info ? corps - info : 0;
    // After a failed read the replayed body ends in the zeros set above, and the input's end shows
    // up again at the next request.
    if (r != 0 || reste < 8 || (memcmp(t, "Xing", 4) != 0 && memcmp(t, "Info", 4) != 0)) {
        memcpy(sRelu, trame, corps);
        sNbRelus = corps;
        sRelusLus = 0;
        return false;
    }
    // The flags tell which fields follow, in fixed order: frame count, byte count, 100-byte seek
    // table, quality. Each absent field moves the encoder's tag forward.
    const uint32_t drapeaux = Lit32Mpeg(t + 4);
    uint32_t p = 8;
    int64_t trames = -1;
    if ((drapeaux & 1) && p + 4 <= reste) {
        trames = Lit32Mpeg(t + p);
        p += 4;
    }
    p += (drapeaux & 2 ? 4 : 0) + (drapeaux & 4 ? 100 : 0) + (drapeaux & 8 ? 4 : 0);
    int64_t delai = 0, remplissage = 0;
    if (p + 24 <= reste &&
        (memcmp(t + p, "LAME", 4) == 0 || memcmp(t + p, "Lavf", 4) == 0 || memcmp(t + p, "Lavc", 4) == 0)) {
        // Two 12-bit numbers share three bytes: 0x24 0x04 0xB0 gives a delay of 576 and a padding
        // of 1200.
        delai = (int64_t)t[p + 21] << 4 | t[p + 22] >> 4;
        remplissage = (int64_t)(t[p + 22] & 15) << 8 | t[p + 23];
    }
    // As mpg123: without a frame count nothing is cut.
    if (trames > 0) {
        // Both bounds move by the decoder's delay, because it shifts the whole signal. For 100
        // MPEG-1 frames, delay 576 and padding 1200, the span is [1105, 114529): 113424 sample
        // frames, which is 115200 less 576 and 1200.
        sLacune.debut = delai + kDelaiDecodeurMpeg;
        sLacune.fin = trames * (mpeg1 ? 1152 : 576) - remplissage + kDelaiDecodeurMpeg;
        if (sLacune.fin < sLacune.debut)
            sLacune.debut = 0, sLacune.fin = -1;
    }
    return true;
}

static int16_t DecodeMpegTrames(uint32_t *frequence, uint16_t *stereo)
{
    EnteteMpeg e;
    if (LitEnteteMpeg(&e))
        return -1;
    SauteCrcMpeg(e);
    // The CRC must be gone by now, as the test reads from the start of the body. A true answer
    // means the whole frame was consumed, so a new header is needed before decoding.
    if (sLacune.actif && LitTrameInfoMpeg(e)) {
        if (LitEnteteMpeg(&e))
            return -1;
        SauteCrcMpeg(e);
    }
    for (;;) {
        if (DecodeTrame(e))
            return -1;
        // The search writes into a separate header, so that when it fails `e` still describes the
        // last decoded frame, from which the rate and channel count are reported.
        EnteteMpeg suivant;
        if (LitEnteteMpeg(&suivant))
            break;
        e = suivant;
        SauteCrcMpeg(e);
    }
    if (frequence)
        *frequence = FrequenceMpeg(e);
    if (stereo)
        *stereo = e.mode == 3 ? 0 : 1;
    return 0;
}

static int16_t DecodeMpeg(LectureMpeg lecture, SortieDecodeMpeg sortie, uint32_t *frequence, uint16_t *stereo,
                          Boolean sansLacune = false)
{
    // All state is global, so each decoding starts by resetting it: replayed bytes, trimming, bit
    // position and reservoir. Data left from the previous stream would otherwise leak into this
    // one.
    sNbRelus = sRelusLus = 0;
    sLacune.actif = sansLacune;
    sLacune.position = sLacune.debut = 0;
    sLacune.fin = -1;
    if (frequence)
        *frequence = 0;
    if (stereo)
        *stereo = 0;
    gMpeg.lecture = lecture;
    gMpeg.sortie = sortie;
    InitFenetreSynthese();
    InitTablesImdct();
    InitTablePuissance43();
    gMpeg.canaux = 0;
    gMpeg.positionBits = 0;
    gMpeg.tenus = 0;
    memset(gMpeg.reservoir, 0, sizeof gMpeg.reservoir);
    RaZCouche3();
    // The sizes follow from a block of 576 sample frames: two channels of overlap, one channel of
    // 32 subbands by 18 time slots, and PCM for two interleaved channels.
    gMpeg.chevauchement = (float *)NewPtrMemClear(2 * 576 * sizeof(float), kTagChevauchement);
    gMpeg.entreeSynthese = (float *)NewPtrMemClear(576 * sizeof(float), kTagSynthese);
    gMpeg.pcm = (int16_t *)NewPtrMemClear(1152 * sizeof(int16_t), kTagPcm);
    // Stays -1 when one of the buffers could not be allocated.
    int16_t r = -1;
    if (gMpeg.chevauchement && gMpeg.entreeSynthese && gMpeg.pcm) {
        RaZSynthese();
        r = DecodeMpegTrames(frequence, stereo);
    }
    DisposePtrMem((Ptr)gMpeg.chevauchement);
    DisposePtrMem((Ptr)gMpeg.entreeSynthese);
    DisposePtrMem((Ptr)gMpeg.pcm);
    gMpeg.chevauchement = nullptr;
    gMpeg.entreeSynthese = nullptr;
    gMpeg.pcm = nullptr;
    return r;
}

int16_t DecodeMpegMemoire(const void *donnees, uint32_t n, SortieDecodeMpeg sortie, uint32_t *frequence,
                          uint16_t *stereo)
{
    sMemoire = (const uint8_t *)donnees;
    // Null data counts as empty: the first header read then meets the end and the result is -1.
    sRestant = donnees ? n : 0;
    return DecodeMpeg(LitMemoireMpeg, sortie, frequence, stereo);
}

int16_t DecodeMpegFichier(FILE *fichier, SortieDecodeMpeg sortie, uint32_t *frequence, uint16_t *stereo,
                          Boolean sansLacune)
{
    sFichier = fichier;
    if (!fichier) {
        if (frequence)
            *frequence = 0;
        if (stereo)
            *stereo = 0;
        return -1;
    }
    return DecodeMpeg(LitFichierMpeg, sortie, frequence, stereo, sansLacune);
}

int16_t DecodeMpegFlux(int16_t flux, uint32_t octets, uint32_t attendus, uint32_t saut)
{
    sFlux = flux;
    sOctetsFlux = octets;
    sSaut = saut;
    sFondu = 0;
    sSondage = 0;
    uint32_t depart = GetPosFlux(flux);
    int16_t r = DecodeMpeg(LitFichierCourantMpeg, EcritFluxMpeg, nullptr, nullptr);
    int64_t ecrits = (int64_t)GetPosFlux(flux) - depart;
    // The length is fitted whatever the decoding returned. If 44100 samples are expected and 77
    // blocks gave 44352, the position moves back by 252; a shortfall is filled with silence.
    int64_t d = (int64_t)attendus - ecrits;
    if (d > 0)
        WriteFluxSilence(flux, (int32_t)d);
    else if (d < 0)
        SetPosFlux(flux, (uint32_t)((int64_t)GetPosFlux(flux) + d));
    return r;
}

// ---------------------------------------------------------------------------
// Subband synthesis.

static float sFenetre[16][32]; // D[32k + j], scaled to 16-bit full scale
// The factors of each size lie end to end, at 0, 16, 24 and 28; Dct<N> hands `t + N / 2` to the
// next size, so this order must match the halving.
static float sTorsions[32];    // 1 / (2 cos(pi (2i + 1) / 2N)) for N = 32, 16, 8, 4
static bool sFenetrePrete;

// A ring of the last 16 vectors of 64 values; `position` is the newest. The history runs across
// blocks and frames, one ring for each channel.
struct SyntheseCanal {
    float v[16][64];
    int32_t position;
};
static SyntheseCanal sSynthese[2];

void InitFenetreSynthese(void)
{
    if (sFenetrePrete)
        return;
    float d[512];
    for (int i = 0; i <= 256; i++)
        d[i] = (float)kFenetreSyntheseMpeg[i];
    // Only the first 257 coefficients are stored. The rest mirror them with the sign changed,
    // except at multiples of 64: d[300] is -d[212], but d[320] is d[192].
    for (int i = 257; i < 512; i++) {
        int j = 512 - i;
        d[i] = (j % 64 == 0) ? d[j] : -d[j];
    }
    // The output scale is folded into the window here, so Sature has only to clamp and round.
    for (int i = 0; i < 512; i++)
        sFenetre[i / 32][i % 32] = (float)(d[i] * (32767.0 / 65536.0));
    int k = 0;
    for (int n = 32; n >= 4; n /= 2)
        for (int i = 0; i < n / 2; i++)
            sTorsions[k++] = (float)(1.0 / (2.0 * cos(M_PI * (2 * i + 1) / (2.0 * n))));
    sFenetrePrete = true;
}

void RaZSynthese(void) { memset(sSynthese, 0, sizeof sSynthese); }

// DCT-II of N points, X[k] = sum x[n] cos(pi (2n + 1) k / 2N), by halving.
template <int N> static inline void Dct(const float *x, float *X, const float *t)
{
    float a[N / 2], b[N / 2], A[N / 2], B[N / 2];
    for (int i = 0; i < N / 2; i++) {
        // Sums of mirrored inputs give the even outputs. Weighted differences give the odd ones,
        // each the sum of two neighbouring terms; the last has no neighbour and stands alone.
        a[i] = x[i] + x[N - 1 - i];
        b[i] = (x[i] - x[N - 1 - i]) * t[i];
    }
    Dct<N / 2>(a, A, t + N / 2);
    Dct<N / 2>(b, B, t + N / 2);
    for (int i = 0; i < N / 2; i++)
        X[2 * i] = A[i];
    for (int i = 0; i < N / 2 - 1; i++)
        X[2 * i + 1] = B[i] + B[i + 1];
    X[N - 1] = B[N / 2 - 1];
}

template <> inline void Dct<2>(const float *x, float *X, const float *)
{
    X[0] = x[0] + x[1];
    X[1] = (x[0] - x[1]) * 0.70710678118654752f;
}

static inline int16_t Sature(float s)
{
    // Clamping before the conversion keeps lrintf within the 16-bit range.
    if (s >= 32767.0f)
        return 32767;
    if (s <= -32768.0f)
        return -32768;
    return (int16_t)(int32_t)lrintf(s);
}

// Turns one channel's 576 subband samples into 576 PCM samples. It must run for each channel
// before EmetBlocMpeg, since the channels share the input buffer and interleave into the same PCM
// block.
void SynthesePolyphase(int32_t canal, int32_t canaux)
{
    SyntheseCanal &c = sSynthese[canal];
    const float *entree = gMpeg.entreeSynthese;
    int16_t *pcm = gMpeg.pcm;
    for (int s = 0; s < 18; s++) {
        float x[32], X[32];
        for (int k = 0; k < 32; k++)
            x[k] = entree[18 * k + s];
        Dct<32>(x, X, sTorsions);
        // The ring runs backwards (0 wraps to 15), so adding k to the position reaches the vector
        // of k slots ago.
        c.position = (c.position - 1) & 15;
        float *v = c.v[c.position];
        // The 64 values the filter needs are the 32 DCT outputs repeated with cosine symmetry, so
        // one 32-point transform serves for all of them; the value at 16 is always zero.
        for (int i = 0; i < 16; i++)
            v[i] = X[i + 16];
        v[16] = 0.0f;
        for (int i = 17; i < 48; i++)
            v[i] = -X[48 - i];
        for (int i = 48; i < 64; i++)
            v[i] = -X[i - 48];
        float somme[32];
        for (int j = 0; j < 32; j++)
            somme[j] = 0.0f;
        for (int k = 0; k < 16; k++) {
            // Even ages use the lower half of their vector and odd ages the upper half, as the
            // synthesis window requires.
            const float *u = c.v[(c.position + k) & 15] + ((k & 1) << 5);
            const float *d = sFenetre[k];
            for (int j = 0; j < 32; j++)
                somme[j] += d[j] * u[j];
        }
        if (canaux == 2) {
            int16_t *o = pcm + s * 64 + canal;
            for (int j = 0; j < 32; j++)
                o[2 * j] = Sature(somme[j]);
        } else {
            int16_t *o = pcm + s * 32;
            for (int j = 0; j < 32; j++)
                o[j] = Sature(somme[j]);
        }
    }
}

int32_t EmetBlocMpeg(int32_t canaux)
{
    int64_t debut = 0, fin = kEchantillonsBlocMpeg;
    if (sLacune.actif) {
        const int64_t p = sLacune.position;
        // Advances even when the block is cut entirely, or later blocks would be trimmed at the
        // wrong place.
        sLacune.position += kEchantillonsBlocMpeg;
        // With a start of 1105, the first block is dropped whole and the second loses 529 frames,
        // leaving 47 to hand over.
        if (sLacune.debut > p)
            debut = sLacune.debut - p < fin ? sLacune.debut - p : fin;
        if (sLacune.fin >= 0 && sLacune.fin - p < fin)
            fin = sLacune.fin - p > 0 ? sLacune.fin - p : 0;
        if (fin <= debut)
            return 0;
    }
    return gMpeg.sortie(gMpeg.pcm + debut * canaux, canaux, (int32_t)(fin - debut)) ? 1 : 0;
}
