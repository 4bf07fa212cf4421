// WAV, AIFF and raw writers. Every write goes through the current-file
// layer and is checked, the seeks of the size patches included (the layer's
// sticky error reports a failed seek).
#include "BreEcrivainsAudio.h"

#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "Memory.h"
#include "WavFiles.h"

#include <cmath>
#include <cstring>

namespace {

// Shared by the header, block and finish calls of one export: the header functions record where
// the sizes lie, and the finish functions go back there. A second export begun in between would
// overwrite these positions. `fraction` belongs to ConvertitEnFormatCD alone.
struct EtatEcrivains {
    int32_t posTailleRiff;
    int32_t posTailleData;
    int32_t posFramesAiff;
    int32_t posSsnd;
    uint32_t framesAiff;
    float fraction; // carried output position of the 44100 Hz conversion
};
EtatEcrivains sEtat;

const char kAlerteWav[] = "Can't write the '.wav' file, maybe the media is write protected...";

// The field holds channels - 1, so 0 is mono, 1 is two channels and 5 is six.
int32_t Canaux(const FormatExportAudio *f) { return (int32_t)f->stereo + 1; }

Boolean EcritLE32(uint32_t v)
{
    // Built by shifts, so the byte order in the file does not depend on the host's.
    const uint8_t o[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    return WriteBlock(o, 4);
}

Boolean EcritBE32(uint32_t v)
{
    const uint8_t o[4] = {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
    return WriteBlock(o, 4);
}

Boolean EcritBE16(uint16_t v)
{
    const uint8_t o[2] = {(uint8_t)(v >> 8), (uint8_t)v};
    return WriteBlock(o, 2);
}

// A seek then a write, both checked.
Boolean PatchLE32(int32_t position, uint32_t v)
{
    SetPosWrite(position);
    // The error is looked at before writing, so that a failed seek does not put the size over
    // other data.
    return !GetFileError() && EcritLE32(v);
}

Boolean PatchBE32(int32_t position, uint32_t v)
{
    SetPosWrite(position);
    return !GetFileError() && EcritBE32(v);
}

} // namespace

// ---- WAV ----

Boolean EcritEnteteWav(const FormatExportAudio *f)
{
    if (!f)
        return false;
    // Taken before the header so that the RIFF size position is right even if the header does not
    // start at 0.
    const int32_t debut = GetPosWrite();
    Handle h = TeloCreateWavHdr((int32_t)UnpackSampleRate(f->sampleRate), (int16_t)f->bits, (int16_t)Canaux(f),
                                f->masqueCanaux, 0, 0, 0, 0, nullptr);
    Boolean ok = h != nullptr;
    if (ok) {
        // The handle is in file order already.
        ok = WriteBlock(*h, (int32_t)GetHandleSize(h)) && !GetFileError();
        DisposeHandleMem(h);
    }
    if (!ok) {
        RapportIncoherence("%s", kAlerteWav);
        return false;
    }
    // The RIFF size follows the 4-byte tag. The data size is the last field of the header, so its
    // position must be taken now, before any sample is written.
    sEtat.posTailleRiff = debut + 4;
    sEtat.posTailleData = GetPosWrite() - 4;
    return true;
}

Boolean EcritBlocWav(const FormatExportAudio *, const void *donnees, int32_t octets)
{
    return WriteBlock(donnees, octets) && !GetFileError();
}

Boolean EcritBlocBrut(const FormatExportAudio *, const void *donnees, int32_t octets)
{
    return WriteBlock(donnees, octets) && !GetFileError();
}

Boolean TermineFichierWav(const FormatExportAudio *, uint32_t octetsDonnees)
{
    const int32_t p = GetPosWrite();
    // The size counts what follows the field itself. With a 44-byte header at 0 and 1000 data
    // bytes, p is 1044, the field is at 4, and 1036 is written.
    Boolean ok = PatchLE32(sEtat.posTailleRiff, (uint32_t)(p - sEtat.posTailleRiff - 4));
    ok = ok && PatchLE32(sEtat.posTailleData, octetsDonnees);
    // Back to the end of the data, where the caller expects to be.
    SetPosWrite(p);
    return ok && !GetFileError();
}

// ---- AIFF ----

void EncodeFrequenceAiff(uint32_t hz, uint8_t o[10])
{
    // Finds the highest set bit, which gives the exponent; the mantissa is the rate shifted until
    // that bit is at the top. For 44100, k is 15, the exponent 16398 (0x400E) and the mantissa
    // 0xAC440000, so the bytes are 40 0E AC 44 and six zeros. A rate of 0 gets a zero mantissa.
    int k = 31;
    while (k > 0 && !(hz & (1u << k)))
        k--;
    const uint16_t exposant = (uint16_t)(16383 + (hz ? k : 31));
    const uint32_t mantisse = hz ? hz << (31 - k) : 0;
    o[0] = (uint8_t)(exposant >> 8);
    o[1] = (uint8_t)exposant;
    for (int i = 0; i < 4; i++)
        o[2 + i] = (uint8_t)(mantisse >> (24 - 8 * i));
    memset(o + 6, 0, 4);
}

Boolean EcritEnteteAiff(const FormatExportAudio *f)
{
    if (!f)
        return false;
    const int32_t debut = GetPosWrite();
    uint8_t frequence[10];
    EncodeFrequenceAiff(UnpackSampleRate(f->sampleRate), frequence);
    Boolean ok = WriteBlock("FORM", 4) && EcritBE32(0) && WriteBlock("AIFF", 4) && WriteBlock("COMM", 4) &&
                 EcritBE32(18) && EcritBE16((uint16_t)Canaux(f));
    // FORM, its size, AIFF, COMM, its size and the channel count take 4 + 4 + 4 + 4 + 4 + 2 = 22
    // bytes, so the frame count lies here. That count, the sample size and the rate add 16, which
    // puts SSND at 38. Adding or resizing a field means changing both offsets.
    sEtat.posFramesAiff = debut + 22;
    ok = ok && EcritBE32(0) && EcritBE16(f->bits) && WriteBlock(frequence, 10);
    sEtat.posSsnd = debut + 38;
    ok = ok && WriteBlock("SSND", 4) && EcritBE32(0) && EcritBE32(0) && EcritBE32(0);
    sEtat.framesAiff = 0;
    return ok && !GetFileError();
}

Boolean EcritBlocAiff(const FormatExportAudio *f, void *donnees, int32_t octets)
{
    // The caller's buffer is changed and is in file order on return, so it must not be passed
    // twice or used afterwards as host samples.
    uint8_t *p = (uint8_t *)donnees;
    const int32_t bits = f->bits;
    if (bits == 32) {
        for (int32_t i = 0; i + 4 <= octets; i += 4) {
            std::swap(p[i], p[i + 3]);
            std::swap(p[i + 1], p[i + 2]);
        }
    } else if (bits == 24) {
        for (int32_t i = 0; i + 3 <= octets; i += 3)
            std::swap(p[i], p[i + 2]);
    } else if (bits == 16) {
        for (int32_t i = 0; i + 2 <= octets; i += 2)
            std::swap(p[i], p[i + 1]);
    } else if (bits == 8) {
        // Unsigned to signed, modulo 256: 128 becomes 0, 0 becomes the byte for -128, and 255
        // becomes 127.
        for (int32_t i = 0; i < octets; i++)
            p[i] = (uint8_t)(p[i] + 128);
    }
    // For example, 4096 bytes of 16-bit stereo add 1024 frames. The divisions round down on each
    // call, so a block should hold whole frames. Below 8 bits the last divisor would be 0.
    if (bits >= 8)
        sEtat.framesAiff += (uint32_t)(octets / Canaux(f) / (bits / 8));
    return WriteBlock(p, octets) && !GetFileError();
}

// The form size is the file length - 8 and SSND's is its 8 header bytes
// and the samples, the pad byte of an odd count counted in neither.
Boolean TermineFichierAiff(const FormatExportAudio *, uint32_t n)
{
    int32_t p = GetPosWrite();
    Boolean ok = true;
    // `p` moves past the pad byte, so the form size below is taken from the padded length: 3 bytes
    // after a 54-byte header end at 57, the pad brings that to 58, and 50 is written. SSND still
    // gets 3 + 8 = 11.
    if (p & 1) {
        ok = WriteCar(0);
        p++;
    }
    ok = ok && PatchBE32(4, (uint32_t)(p - 8));
    ok = ok && PatchBE32(sEtat.posFramesAiff, sEtat.framesAiff);
    SetPosWrite(sEtat.posSsnd);
    // Writing the same tag again brings the position to the size field just after it.
    ok = ok && !GetFileError() && WriteBlock("SSND", 4) && EcritBE32(n + 8);
    SetPosWrite(p);
    return ok && !GetFileError();
}

// ---- Codec descriptor ----

Boolean GetDescripteurWav(int16_t, uint32_t frequence, int16_t bits, int16_t canaux, DescripteurCodec *d)
{
    if (!d)
        return false;
    memset(d, 0, sizeof *d);
    // Four bytes, the terminating zero included, fill the field exactly.
    memcpy(d->version, "1.0", 4);
    d->frequence = frequence;
    d->bits = (uint16_t)bits;
    d->canaux = (uint16_t)canaux;
    // The product is formed in 64 bits before the division. For 16 bits, 44100 Hz and two channels
    // it is 1411200, which gives 1378.
    const uint16_t debit = (uint16_t)((uint64_t)(uint16_t)bits * frequence * (uint16_t)canaux / 1024);
    d->debitNominal = debit;
    d->debitConstant = debit;
    return true;
}

// ---- Conversion to 44100 Hz, 16 bits ----

namespace {

// A sample as a left-justified 32-bit value; 8-bit samples are unsigned.
int32_t LitEchantillon(const uint8_t *p, int32_t octets)
{
    switch (octets) {
    // Removing the 128 offset modulo 256 puts silence at 0: 128 gives 0, 255 gives 127 << 24, and
    // 0 gives the lowest 32-bit value.
    case 1: return (int32_t)((uint32_t)(uint8_t)(p[0] - 128) << 24);
    case 2: return (int32_t)((uint32_t)p[0] << 16 | (uint32_t)p[1] << 24);
    case 3: return (int32_t)((uint32_t)p[0] << 8 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 24);
    default: return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
    }
}

// Left and right of a frame of three channels or more, in the order of the
// mask's set bits.
void MixeFrame(const uint8_t *frame, int32_t canaux, int32_t octets, uint32_t masque, double *g, double *d)
{
    double sg = 0, sd = 0, pg = 0, pd = 0;
    int32_t c = 0;
    // Channels are matched to the mask's set bits from the lowest up. Channels beyond the number
    // of set bits are ignored, and an empty mask yields 0 on both sides.
    for (int bit = 0; bit < 32 && c < canaux; bit++) {
        const uint32_t b = 1u << bit;
        if (!(masque & b))
            continue;
        const double v = LitEchantillon(frame + c * octets, octets);
        c++;
        // A bit without a weight still uses up its channel, which keeps the later ones in step.
        // Dividing by the sum of weights prevents the mix from exceeding full scale: with mask
        // 0x3F the left side is (1 × bit 1 + 0.75 × bit 4 + 0.5 × bit 16) / 2.25.
        const double wg = b == 1 ? 1 : (b == 4 || b == 512) ? 0.75 : b == 16 ? 0.5 : b == 256 ? 0.4 : 0;
        const double wd = b == 2 ? 1 : (b == 4 || b == 1024) ? 0.75 : b == 32 ? 0.5 : b == 256 ? 0.4 : 0;
        sg += wg * v;
        pg += wg;
        sd += wd * v;
        pd += wd;
    }
    *g = pg > 0 ? sg / pg : 0;
    *d = pd > 0 ? sd / pd : 0;
}

void Canal(const uint8_t *donnees, int32_t j, int32_t canaux, int32_t octets, uint32_t masque, double *g, double *d)
{
    const uint8_t *frame = donnees + (size_t)j * canaux * octets;
    if (canaux == 1) {
        *g = *d = LitEchantillon(frame, octets);
    } else if (canaux == 2) {
        *g = LitEchantillon(frame, octets);
        *d = LitEchantillon(frame + octets, octets);
    } else {
        MixeFrame(frame, canaux, octets, masque, g, d);
    }
}

int16_t Haut16(double v)
{
    const double b = v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v;
    // The clamp comes first because converting an out-of-range double to int32_t is undefined. The
    // shift then keeps the upper 16 bits.
    return (int16_t)((int32_t)std::floor(b) >> 16);
}

} // namespace

void RazConversionFormatCD(void) { sEtat.fraction = 0; }

void *ConvertitEnFormatCD(const FormatExportAudio *f, const void *donnees, int32_t octets, int32_t *sortie)
{
    const uint32_t hz = UnpackSampleRate(f->sampleRate);
    const int32_t canaux = Canaux(f);
    if (hz == 44100 && f->bits == 16 && canaux <= 2) {
        *sortie = octets & ~1;
        // This is the caller's own buffer, so the result is to be freed only when it differs from
        // `donnees`.
        return (void *)donnees;
    }
    *sortie = 0;
    const int32_t parEchantillon = f->bits <= 8 ? 1 : f->bits <= 16 ? 2 : f->bits <= 24 ? 3 : 4;
    const int32_t frames = hz > 0 ? octets / (canaux * parEchantillon) : 0;
    const int32_t canauxSortie = canaux == 1 ? 1 : 2;
    // The part of a frame left over goes to the next call. Chunks of 1024 frames at 48000 Hz are
    // worth 940.8 frames: the first gives 940 and carries 0.8, the second reaches 941.6 and gives
    // 941.
    const double x = hz > 0 ? 44100.0 * frames / hz + sEtat.fraction : 0;
    const int32_t n = (int32_t)std::floor(x);
    sEtat.fraction = (float)(x - n);
    // At least one frame is allocated, so a chunk too short to give output still returns a block,
    // with *sortie 0, and null keeps its meaning of no memory.
    Ptr p = NewPtrMem((Size)(n > 0 ? n : 1) * canauxSortie * 2, TELO_FOURCC('s', 'e', 'n', '1'));
    if (!p)
        return nullptr;
    int16_t *o = (int16_t *)p;
    const uint8_t *s = (const uint8_t *)donnees;
    for (int32_t i = 0; i < n && frames > 0; i++) {
        // The chunk's input is spread over its n output frames: with 1024 in and 940 out, frame 1
        // falls at about 1.089, that is 91% of input frame 1 and 9% of frame 2.
        const double pos = (double)i * frames / n;
        int32_t j = (int32_t)pos;
        const double t = pos - j;
        if (j > frames - 1)
            j = frames - 1;
        // At the end of the chunk the last frame stands in for its missing neighbour; the next
        // chunk is not consulted.
        const int32_t j1 = j + 1 < frames ? j + 1 : frames - 1;
        double g0, d0, g1, d1;
        Canal(s, j, canaux, parEchantillon, f->masqueCanaux, &g0, &d0);
        Canal(s, j1, canaux, parEchantillon, f->masqueCanaux, &g1, &d1);
        const double g = g0 * (1 - t) + g1 * t;
        const double d = d0 * (1 - t) + d1 * t;
        if (canauxSortie == 2) {
            o[2 * i] = Haut16(g);
            o[2 * i + 1] = Haut16(d);
        } else {
            // Reached only for mono input, where Canal gave both sides the same value, so the half
            // sum is the sample itself.
            o[i] = Haut16(g / 2 + d / 2);
        }
    }
    *sortie = n * canauxSortie * 2;
    return p;
}
