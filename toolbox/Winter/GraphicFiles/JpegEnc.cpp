// The encoder writes its header at creation, then one band (one MCU row)
// at a time: colour conversion through lookup tables, the accurate integer
// DCT, quantisation by shifts and baseline Huffman coding. Before a band is
// started the room left must exceed the band's sample count plus a margin,
// and every byte written is checked against the capacity, so the output can
// never run past the caller's buffer; a band that would is a failure that
// leaves the file incomplete. Messages go to standard output.
#include "JpegEnc.h"

#include "Memory.h"

#include <cstdio>
#include <cstring>

// The band tag also marks the coefficient block and the white row that jpegEncFree pads with.
enum {
    kTagJpegEncoder = TELO_FOURCC('j', 'p', 'g', 'e'),
    kTagJpegBand = TELO_FOURCC('j', 'p', 'g', 'b')
};

// Entry k is the row-by-row index of the k-th coefficient in zigzag order: entry 2 is 8, the first
// column of the second row. MakeQuant and EncodeBlock both go through it, so steps and
// coefficients line up.
static const uint8_t kNaturalOrder[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Tables K.1 and K.2, natural order.
static const uint8_t kLuminanceQuant[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40,  57,
    69, 56, 14, 17, 22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55,  64,
    81, 104, 113, 92, 49, 64, 78,  87,  103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
static const uint8_t kChrominanceQuant[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Tables K.3 to K.6: 16 code counts by length, then the symbols.
static const uint8_t kDcLuminanceBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
static const uint8_t kDcChrominanceBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
static const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The counts add up to 162, the number of symbols below and the count WriteHeader passes to
// PutDht. All three must change together.
static const uint8_t kAcLuminanceBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
// The high four bits of a symbol are the run of zeros before a coefficient, the low four its bit
// length. 0x00 ends a block and 0xF0 stands for sixteen zeros.
static const uint8_t kAcLuminanceValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
static const uint8_t kAcChrominanceBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
static const uint8_t kAcChrominanceValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// State of one encoding. The encoder owns `band` and `coefficients`; the output buffer and the
// size variable belong to the caller and must outlive it. The object is allocated cleared, so
// predictors, bit count and overflow flag start at zero.
struct JpegEncObject {
    int32_t width, paddedWidth, height, paddedHeight;
    int32_t colour, subsampling, quality;
    int32_t bytesPerPixel;
    int32_t mcuWidth, mcusPerRow;
    int32_t rowsTaken;
    // The caller's size variable: the capacity on entry to jpegEncAlloc, afterwards the bytes
    // written so far, brought up to date after the header, after a band and at the end.
    int32_t *sizeCounter;
    uint8_t *buffer;
    int32_t capacity;
    uint8_t *out;
    int32_t left;
    int32_t mcuHeight, rowsInBand, blocksPerMcu, samplesPerMcu, bandSamples;
    // One band of samples, MCU after MCU, each made of consecutive blocks of 64. ConvertRow fills
    // it and ForwardDct overwrites it in place.
    int32_t *band;
    // The quantised coefficients of the current block, in zigzag order.
    int16_t *coefficients;
    uint8_t quantLuminance[64], quantChrominance[64];
    uint8_t shiftLuminance[64], shiftChrominance[64];
    // The first index picks the table: 0 for luminance, 1 for both chrominance components.
    uint8_t dcLength[2][12];
    uint16_t dcCode[2][12];
    uint8_t acLength[2][256];
    uint16_t acCode[2][256];
    // Only the lowest `bitCount` bits are still to be written; bits above them have already gone
    // out.
    uint64_t bits;
    int32_t bitCount;
    // The last DC value of each component. It carries over from band to band, since the file has
    // no restart markers.
    int16_t dcPredictor[3];
    // A byte could not be written: the file cannot be completed.
    bool overflow;
};

// Colour conversion tables: 16-bit fixed-point products, the rounding and
// level shift of Y folded into its red table.
struct ColourTables {
    // The three weights add up to 65536, so white gives 255 - 128 = 127 after the shift by 16.
    int32_t yR[256], yG[256], yB[256];
    // `half` serves blue in Cb and red in Cr, both weighted one half. Its rounding term is 32767
    // and not 32768 so that pure blue ends at 127; one more would give 128.
    int32_t cbR[256], cbG[256], half[256];
    int32_t crG[256], crB[256];
};

static ColourTables gColour;
// Bit length of magnitudes 0 to 255.
static uint8_t gCategory[256];

// Returns a value only so that jpegEncAlloc can run it as the initialiser of a static local.
static bool MakeTables(void)
{
    // Starts at 1 because __builtin_clz is undefined for 0; entry 0 keeps its static zero. For 5
    // the count of leading zeros is 29, giving 3 bits.
    for (int32_t i = 1; i < 256; i++)
        gCategory[i] = (uint8_t)(32 - __builtin_clz((uint32_t)i));
    for (int32_t i = 0; i < 256; i++) {
        gColour.yR[i] = 19595 * i + 32768 - (128 << 16);
        gColour.yG[i] = 38470 * i;
        gColour.yB[i] = 7471 * i;
        gColour.cbR[i] = -11059 * i;
        gColour.cbG[i] = -21709 * i;
        gColour.half[i] = 32768 * i + 32767;
        gColour.crG[i] = -27439 * i;
        gColour.crB[i] = -5329 * i;
    }
    return true;
}

// Bit length of a magnitude below 65536, 0 for 0. For 300 the high byte is 1, so the result is 8 +
// 1 = 9.
static int32_t Category(int32_t magnitude)
{
    return magnitude < 256 ? gCategory[magnitude] : 8 + gCategory[(magnitude >> 8) & 0xFF];
}

// Assigns canonical codes: consecutive within a length, doubled when the length grows by one. A
// decoder rebuilds the same codes from the counts in the header, so this order is fixed. For DC
// luminance, symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110.
static bool BuildHuffman(const uint8_t bits[16], const uint8_t *values, uint8_t *lengths, uint16_t *codes)
{
    int32_t total = 0;
    for (int32_t i = 0; i < 16; i++)
        total += bits[i];
    if (total > 256) {
        printf("Invalid HT Table!\n");
        return false;
    }
    uint32_t code = 0;
    int32_t k = 0;
    for (int32_t length = 1; length <= 16; length++) {
        for (int32_t i = 0; i < bits[length - 1]; i++, k++) {
            lengths[values[k]] = (uint8_t)length;
            codes[values[k]] = (uint16_t)code++;
        }
        code <<= 1;
    }
    return true;
}

// Rounds each scaled step to a power of two, so that EncodeBlock can shift instead of divide.
// `values` goes into the file and `shifts` is used for coding, both in zigzag order.
static void MakeQuant(const uint8_t *base, int32_t quality, uint8_t *values, uint8_t *shifts)
{
    // Quality 25 doubles the base table, 50 keeps it and 100 scales it to 0. Quality must be at
    // least 1 because of the division; jpegEncAlloc clamps it.
    int32_t scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    for (int32_t k = 0; k < 64; k++) {
        int32_t q = (base[kNaturalOrder[k]] * scale + 50) / 100;
        // Also catches 0, which quality 100 produces and __builtin_clz could not take. The shift
        // of 3 merely removes the DCT's scale of 8.
        if (q <= 1) {
            values[k] = 1, shifts[k] = 3;
            continue;
        }
        if (q > 255)
            q = 255;
        // Takes the nearer power of two, the lower one on a tie: 51 lies 19 above 32 and 13 below
        // 64, so it becomes 64, while 24 becomes 16.
        int32_t m = 31 - __builtin_clz((uint32_t)q);
        int32_t e = (1 << (m + 1)) - q < q - (1 << m) ? m + 1 : m;
        // The extra 3 removes the factor of 8 that ForwardDct leaves in its outputs: a step of 16
        // shifts by 7.
        shifts[k] = (uint8_t)(e + 3);
        // An 8-bit table entry cannot hold 256, so that step is written as 255 while the shift
        // still divides by 256.
        values[k] = e >= 8 ? 255 : (uint8_t)(1 << e);
    }
}

// --- Output ---

static inline void PutByte(JpegEncObject *e, uint8_t b)
{
    // The flag stays set once raised. jpegEncFeed and jpegEncFree test it, so single writes need
    // not report failure.
    if (e->left <= 0) {
        e->overflow = true;
        return;
    }
    *e->out++ = b;
    e->left--;
}

// In coded data a 0xFF must be followed by a zero byte, or a decoder would take it for the start
// of a marker.
static inline void PutStuffed(JpegEncObject *e, uint8_t b)
{
    PutByte(e, b);
    if (b == 0xFF)
        PutByte(e, 0);
}

// Bits go out most significant first; whole bytes leave as soon as they
// are complete, which gives the same bytes as writing them 16 at a time.
static inline void PutBits(JpegEncObject *e, uint32_t code, int32_t length)
{
    // `length` must stay below 32 for the mask's shift. Fewer than 8 bits are pending on entry, so
    // the 64-bit store has room: 5 pending plus 6 new ones send one byte and leave 3.
    e->bits = e->bits << length | (code & ((1u << length) - 1));
    e->bitCount += length;
    while (e->bitCount >= 8) {
        e->bitCount -= 8;
        uint8_t b = (uint8_t)(e->bits >> e->bitCount);
        // The common case is written directly; a 0xFF or a full buffer takes the slower path,
        // which stuffs the zero or records the overflow.
        if (b != 0xFF && e->left > 0) {
            *e->out++ = b;
            e->left--;
        } else {
            PutStuffed(e, b);
        }
    }
}

static void PutBytes(uint8_t *&p, const uint8_t *bytes, size_t n)
{
    memcpy(p, bytes, n);
    p += n;
}

// JPEG stores 16-bit values high byte first.
static void PutWord(uint8_t *&p, int32_t v)
{
    *p++ = (uint8_t)(v >> 8);
    *p++ = (uint8_t)v;
}

// The segment length counts its own two bytes, the id byte, the 16 counts and the symbols: 31 for
// 12 symbols. In `classAndId` the high four bits are 0 for DC and 1 for AC, the low four the table
// number.
static void PutDht(uint8_t *&p, int32_t classAndId, const uint8_t bits[16], const uint8_t *values, int32_t count)
{
    PutWord(p, 0xFFC4);
    PutWord(p, 2 + 1 + 16 + count);
    *p++ = (uint8_t)classAndId;
    PutBytes(p, bits, 16);
    PutBytes(p, values, (size_t)count);
}

// Writes the header into the buffer; its length.
static int32_t WriteHeader(JpegEncObject *e)
{
    static const uint8_t kApp0[20] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // Built locally without a check per byte, then copied at once. This relies on jpegEncAlloc
    // having refused any capacity below kJpegMinCapacity.
    uint8_t header[kJpegHeaderColour + 2];
    uint8_t *p = header;
    PutBytes(p, kApp0, sizeof kApp0);
    PutWord(p, 0xFFDB);
    // Two length bytes, one table id and 64 steps.
    PutWord(p, 67);
    *p++ = 0;
    PutBytes(p, e->quantLuminance, 64);
    if (e->colour) {
        PutWord(p, 0xFFDB);
        PutWord(p, 67);
        *p++ = 1;
        PutBytes(p, e->quantChrominance, 64);
    }
    // 0x22 gives luminance twice the chrominance sampling both ways, which is 4:2:0. In a grey
    // file the single component's scan is not interleaved, so the factor does not alter the 8 by 8
    // block order.
    uint8_t sampling = e->subsampling ? 0x22 : 0x11;
    PutWord(p, 0xFFC0);
    PutWord(p, e->colour ? 17 : 11);
    *p++ = 8;
    // The frame header takes the height before the width.
    PutWord(p, e->height);
    PutWord(p, e->width);
    if (e->colour) {
        const uint8_t components[10] = {3, 1, sampling, 0, 2, 0x11, 1, 3, 0x11, 1};
        PutBytes(p, components, sizeof components);
    } else {
        const uint8_t components[4] = {1, 1, sampling, 0};
        PutBytes(p, components, sizeof components);
    }
    PutDht(p, 0x00, kDcLuminanceBits, kDcValues, 12);
    PutDht(p, 0x10, kAcLuminanceBits, kAcLuminanceValues, 162);
    if (e->colour) {
        PutDht(p, 0x01, kDcChrominanceBits, kDcValues, 12);
        PutDht(p, 0x11, kAcChrominanceBits, kAcChrominanceValues, 162);
        // Luminance uses Huffman tables 0 and the other two components tables 1, the same choice
        // EncodeBlock makes.
        const uint8_t sos[14] = {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
        PutBytes(p, sos, sizeof sos);
    } else {
        const uint8_t sos[10] = {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0};
        PutBytes(p, sos, sizeof sos);
    }
    int32_t n = (int32_t)(p - header);
    memcpy(e->out, header, (size_t)n);
    e->out += n;
    e->left -= n;
    return n;
}

// Releases the encoder's own memory only; the output buffer stays with the caller.
static void FreeEncoder(JpegEncObject *e)
{
    DisposePtrMem((Ptr)e->band);
    DisposePtrMem((Ptr)e->coefficients);
    DisposePtrMem((Ptr)e);
}

// On entry *size is the capacity of `buffer`, on success it becomes the header's length. A refused
// call returns null and leaves *size unchanged. Sides stop at 65535 because the frame header
// stores them in 16 bits.
extern "C" JpegEncObject *jpegEncAlloc(int32_t width, int32_t height, uint8_t *buffer, int32_t *size,
                                       int32_t quality, int32_t colour, int32_t subsampling)
{
    if (width < 1 || height < 1 || width > 65535 || height > 65535 || !buffer || !size ||
        *size < kJpegMinCapacity) {
        printf("Invalid Input\n");
        return nullptr;
    }
    JpegEncObject *e = (JpegEncObject *)NewPtrMemClear(sizeof(JpegEncObject), kTagJpegEncoder);
    if (!e) {
        printf("Can't allocate memory\n");
        return nullptr;
    }
    e->quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    e->colour = colour ? 1 : 0;
    e->subsampling = subsampling ? 1 : 0;
    // Subsampling counts only with colour; a grey image uses 8 by 8 MCUs whatever was asked.
    bool sub = e->colour && e->subsampling;
    e->bytesPerPixel = e->colour ? 3 : 1;
    e->mcuWidth = e->mcuHeight = sub ? 16 : 8;
    e->width = width, e->height = height;
    // Rounded up to whole MCUs: a width of 100 with 16-pixel MCUs becomes 112, or 7 MCUs.
    e->paddedWidth = (width + e->mcuWidth - 1) / e->mcuWidth * e->mcuWidth;
    e->paddedHeight = (height + e->mcuHeight - 1) / e->mcuHeight * e->mcuHeight;
    e->mcusPerRow = e->paddedWidth / e->mcuWidth;
    e->blocksPerMcu = sub ? 6 : e->colour ? 3 : 1;
    e->samplesPerMcu = 64 * e->blocksPerMcu;
    // The room jpegEncFeed asks for before a band, at one byte per unit. With 4:2:0 it is twice
    // the samples held: a padded width of 112 gives 5376 against 2688.
    e->bandSamples = e->paddedWidth * 8 * e->blocksPerMcu;
    int32_t held = e->mcusPerRow * e->samplesPerMcu;
    e->band = (int32_t *)NewPtrMemClear(held * (Size)sizeof(int32_t), kTagJpegBand);
    e->coefficients = (int16_t *)NewPtrMemClear(64 * (Size)sizeof(int16_t), kTagJpegBand);
    if (!e->band || !e->coefficients) {
        printf("Can't allocate memory\n");
        FreeEncoder(e);
        return nullptr;
    }
    // Made once, even when encoders are created on several threads.
    static const bool tablesMade = MakeTables();
    (void)tablesMade;
    MakeQuant(kLuminanceQuant, e->quality, e->quantLuminance, e->shiftLuminance);
    if (e->colour)
        MakeQuant(kChrominanceQuant, e->quality, e->quantChrominance, e->shiftChrominance);
    BuildHuffman(kDcLuminanceBits, kDcValues, e->dcLength[0], e->dcCode[0]);
    BuildHuffman(kDcChrominanceBits, kDcValues, e->dcLength[1], e->dcCode[1]);
    BuildHuffman(kAcLuminanceBits, kAcLuminanceValues, e->acLength[0], e->acCode[0]);
    BuildHuffman(kAcChrominanceBits, kAcChrominanceValues, e->acLength[1], e->acCode[1]);
    e->sizeCounter = size;
    e->buffer = buffer;
    // The capacity has to be read before the header's length replaces it in *size.
    e->capacity = *size;
    e->out = buffer;
    e->left = *size;
    *size = WriteHeader(e);
    return e;
}

// --- Transform and coding ---

enum { kConstBits = 13, kPass1Bits = 2 };

// Divides by 2 to the n, rounding to nearest; n must be at least 1. Descale(7, 2) is 2.
static inline int32_t Descale(int32_t x, int32_t n) { return (x + (1 << (n - 1))) >> n; }

// The accurate integer DCT (Loeffler, Ligtenberg, Moschytz): outputs are
// the coefficients scaled by 8.
static void ForwardDct(int32_t *d)
{
    // The first pass works on rows, the second on columns, in place. The first leaves its results
    // 2 bits larger for precision and the second takes those bits away. A flat block of 10 gives
    // 320 per row, then 640 as DC, which is 8 times the true 80.
    for (int32_t pass = 0; pass < 2; pass++) {
        int32_t step = pass ? 8 : 1, next = pass ? 1 : 8;
        int32_t shift = pass ? kConstBits + kPass1Bits : kConstBits - kPass1Bits;
        for (int32_t i = 0; i < 8; i++) {
            int32_t *p = d + i * next;
            // Sums of mirrored samples yield the even coefficients, differences the odd ones.
            int32_t tmp0 = p[0] + p[7 * step], tmp7 = p[0] - p[7 * step];
            int32_t tmp1 = p[step] + p[6 * step], tmp6 = p[step] - p[6 * step];
            int32_t tmp2 = p[2 * step] + p[5 * step], tmp5 = p[2 * step] - p[5 * step];
            int32_t tmp3 = p[3 * step] + p[4 * step], tmp4 = p[3 * step] - p[4 * step];
            int32_t tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3, tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
            if (pass) {
                p[0] = Descale(tmp10 + tmp11, kPass1Bits);
                p[4 * step] = Descale(tmp10 - tmp11, kPass1Bits);
            } else {
                p[0] = (tmp10 + tmp11) * (1 << kPass1Bits);
                p[4 * step] = (tmp10 - tmp11) * (1 << kPass1Bits);
            }
            // The multipliers carry 13 fraction bits: 4433 / 8192 is about 0.541. Descale removes
            // them.
            int32_t z1 = (tmp12 + tmp13) * 4433;
            p[2 * step] = Descale(z1 + tmp13 * 6270, shift);
            p[6 * step] = Descale(z1 - tmp12 * 15137, shift);
            z1 = tmp4 + tmp7;
            int32_t z2 = tmp5 + tmp6, z3 = tmp4 + tmp6, z4 = tmp5 + tmp7;
            int32_t z5 = (z3 + z4) * 9633;
            tmp4 *= 2446, tmp5 *= 16819, tmp6 *= 25172, tmp7 *= 12299;
            z1 *= -7373, z2 *= -20995, z3 *= -16069, z4 *= -3196;
            z3 += z5, z4 += z5;
            p[7 * step] = Descale(tmp4 + z1 + z3, shift);
            p[5 * step] = Descale(tmp5 + z2 + z4, shift);
            p[3 * step] = Descale(tmp6 + z2 + z3, shift);
            p[step] = Descale(tmp7 + z1 + z4, shift);
        }
    }
}

// Transforms, quantises and codes one block, destroying `samples`. The component picks the DC
// predictor; components 1 and 2 share the chrominance tables but must keep separate predictors.
static void EncodeBlock(JpegEncObject *e, int32_t *samples, int32_t component)
{
    ForwardDct(samples);
    int32_t table = component ? 1 : 0;
    const uint8_t *shifts = table ? e->shiftChrominance : e->shiftLuminance;
    int16_t *q = e->coefficients;
    // Truncation towards zero without a branch: shift the magnitude, put
    // the sign back. Non-zero AC coefficients are marked in one word so
    // that runs of zeros are counted without a test per coefficient.
    uint64_t nonZero = 0;
    for (int32_t k = 0; k < 64; k++) {
        // With -100 and a shift of 4 this gives -6, where shifting the signed value directly would
        // give -7.
        int32_t c = samples[kNaturalOrder[k]], sign = c >> 31;
        int32_t v = ((((c ^ sign) - sign) >> shifts[k]) ^ sign) - sign;
        q[k] = (int16_t)v;
        nonZero |= (uint64_t)(v != 0) << k;
    }
    // DC is coded as the difference from the same component's previous block, so blocks must be
    // coded in file order.
    int32_t diff = q[0] - e->dcPredictor[component];
    e->dcPredictor[component] = q[0];
    int32_t magnitude = diff < 0 ? -diff : diff, size = Category(magnitude);
    // Negative values send the low bits of the value minus one: -5 has size 3 and sends 010, the
    // complement of 101. A decoder tells the sign from the leading bit.
    uint32_t low = (uint32_t)(diff < 0 ? diff - 1 : diff) & ((1u << size) - 1);
    PutBits(e, (uint32_t)e->dcCode[table][size] << size | low, e->dcLength[table][size] + size);
    const uint8_t *acLength = e->acLength[table];
    const uint16_t *acCode = e->acCode[table];
    // DC is already coded; leaving its bit set would code it again as an AC coefficient.
    nonZero &= ~(uint64_t)1;
    int32_t last = 0;
    while (nonZero) {
        int32_t k = __builtin_ctzll(nonZero);
        nonZero &= nonZero - 1;
        int32_t run = k - last - 1;
        last = k;
        // A symbol holds a run of 15 at most. With 19 zeros before a coefficient, one 0xF0 goes
        // out and a run of 3 remains.
        for (; run >= 16; run -= 16)
            PutBits(e, acCode[0xF0], acLength[0xF0]);
        int32_t v = q[k];
        magnitude = v < 0 ? -v : v;
        size = Category(magnitude);
        int32_t symbol = run << 4 | size;
        low = (uint32_t)(v < 0 ? v - 1 : v) & ((1u << size) - 1);
        PutBits(e, (uint32_t)acCode[symbol] << size | low, acLength[symbol] + size);
    }
    // The end-of-block code is left out when coefficient 63 is non-zero, as the block is then
    // full.
    if (last < 63)
        PutBits(e, acCode[0], acLength[0]);
}

static void EncodeBand(JpegEncObject *e)
{
    uint8_t *start = e->out;
    for (int32_t m = 0; m < e->mcusPerRow; m++) {
        int32_t *mcu = e->band + m * e->samplesPerMcu;
        for (int32_t b = 0; b < e->blocksPerMcu; b++) {
            // With six blocks the first four are luminance, then block 4 is component 1 and block
            // 5 component 2. Otherwise the block number is the component.
            int32_t component = e->blocksPerMcu == 6 ? (b < 4 ? 0 : b - 3) : b;
            EncodeBlock(e, mcu + 64 * b, component);
        }
    }
    // Counts whole bytes only; up to 7 bits stay pending and go out with the next band or in
    // jpegEncFree.
    int32_t written = (int32_t)(e->out - start);
    *e->sizeCounter += written;
    e->rowsInBand = 0;
}

// Converts one row of `width` pixels into band row r; columns past the row
// repeat its last pixel.
static void ConvertRow(JpegEncObject *e, const uint8_t *row, int32_t width, int32_t r)
{
    int32_t spm = e->samplesPerMcu, mw = e->mcuWidth;
    // With 4:2:0, chrominance is taken from the top left pixel of each 2 by 2 group, without
    // averaging.
    bool sub = e->blocksPerMcu == 6, chromaRow = (r & 1) == 0;
    int32_t *mcu = e->band;
    for (int32_t m = 0, x = 0; m < e->mcusPerRow; m++, mcu += spm) {
        for (int32_t lx = 0; lx < mw; lx++, x++) {
            // At width 100, columns 100 to 111 of the padded row reuse pixel 99.
            int32_t sx = x < width ? x : width - 1;
            if (!e->colour) {
                mcu[r * 8 + lx] = row[sx] - 128;
                continue;
            }
            const uint8_t *p = row + 3 * sx;
            int32_t y = (gColour.yR[p[0]] + gColour.yG[p[1]] + gColour.yB[p[2]]) >> 16;
            if (sub) {
                // Picks one of four luminance blocks, then the place inside it: row 9, column 10
                // is block 3, index 202.
                mcu[((r >> 3) * 2 + (lx >> 3)) * 64 + (r & 7) * 8 + (lx & 7)] = y;
                if (chromaRow && (lx & 1) == 0) {
                    int32_t at = (r >> 1) * 8 + (lx >> 1);
                    // Cb is the fifth block of the MCU, at 256, and Cr the sixth, at 320.
                    mcu[256 + at] = (gColour.cbR[p[0]] + gColour.cbG[p[1]] + gColour.half[p[2]]) >> 16;
                    mcu[320 + at] = (gColour.half[p[0]] + gColour.crG[p[1]] + gColour.crB[p[2]]) >> 16;
                }
            } else {
                mcu[r * 8 + lx] = y;
                mcu[64 + r * 8 + lx] = (gColour.cbR[p[0]] + gColour.cbG[p[1]] + gColour.half[p[2]]) >> 16;
                mcu[128 + r * 8 + lx] = (gColour.half[p[0]] + gColour.crG[p[1]] + gColour.crB[p[2]]) >> 16;
            }
        }
    }
}

// Returns the number of rows taken, which callers must compare with what they passed: it is
// smaller when room runs out or the image is already full. An overflow returns 0 even if rows of
// this call were consumed.
extern "C" int32_t jpegEncFeed(JpegEncObject *e, const uint8_t *rows, int32_t rowCount, int32_t width)
{
    if (!e || !rows || rowCount < 0 || width < 1) {
        printf("Invalid input\n");
        return 0;
    }
    if (e->overflow)
        return 0;
    if (width != e->width)
        printf("WARNING: band width is not the same as specified image width.\n");
    // Rows beyond the image's height are ignored: at height 100 with 64 rows taken, a strip of 64
    // yields 36.
    int32_t wanted = rowCount < e->height - e->rowsTaken ? rowCount : e->height - e->rowsTaken;
    int32_t taken = 0;
    // Follows the width passed in, not the image's, so rows of another width are still stepped
    // through correctly.
    size_t stride = (size_t)width * e->bytesPerPixel;
    while (taken < wanted) {
        // Room is checked before each band is started, and nothing is
        // written until the band is complete.
        if (e->rowsInBand == 0 && e->left <= e->bandSamples + kJpegBandSlack) {
            if (taken == 0)
                printf("Buffer is too small to proceed.\n");
            break;
        }
        const uint8_t *row = rows + (size_t)taken * stride;
        ConvertRow(e, row, width, e->rowsInBand++);
        e->rowsTaken++, taken++;
        bool last = e->rowsTaken == e->height;
        // Fills the last band by repeating the final row, without counting the repeats in
        // `rowsTaken`. At height 100 with 16-row MCUs, 4 real rows are followed by 12 copies.
        if (last)
            while (e->rowsInBand < e->mcuHeight)
                ConvertRow(e, row, width, e->rowsInBand++);
        if (e->rowsInBand == e->mcuHeight) {
            EncodeBand(e);
            if (e->overflow)
                return 0;
        }
    }
    return taken;
}

// Completes the file unless `abandon` is set, and frees the encoder either way, so the pointer is
// dead afterwards. Returns 1 only when the end marker was written.
extern "C" int32_t jpegEncFree(JpegEncObject *e, int32_t padMissingRows, int32_t abandon)
{
    if (!e)
        return 0;
    int32_t done = 0;
    if (!abandon) {
        if (e->rowsTaken < e->height && padMissingRows) {
            uint8_t *white = (uint8_t *)NewPtrMem((Size)e->width * e->bytesPerPixel, kTagJpegBand);
            if (white) {
                memset(white, 255, (size_t)e->width * e->bytesPerPixel);
                // Stops early when jpegEncFeed takes no row, for instance for lack of room; the
                // row count below then reports the file as incomplete.
                while (e->rowsTaken < e->height && jpegEncFeed(e, white, 1, e->width) == 1) {
                }
                DisposePtrMem((Ptr)white);
            }
        }
        if (e->rowsTaken < e->height) {
            printf("Input Lines are less than speicified\n");
        } else if (!e->overflow && e->left >= 4) {
            uint8_t *start = e->out;
            if (e->bitCount >= 8) {
                e->bitCount -= 8;
                PutStuffed(e, (uint8_t)(e->bits >> e->bitCount));
            }
            uint32_t rest = (uint32_t)(e->bits & ((1u << e->bitCount) - 1));
            // Fills the last byte with ones, as JPEG requires: three pending bits 101 become
            // 10111111.
            PutStuffed(e, (uint8_t)(rest << (8 - e->bitCount) | (0xFFu >> e->bitCount)));
            // The end marker bypasses the stuffing, since a zero after its 0xFF would turn it into
            // data.
            PutByte(e, 0xFF);
            PutByte(e, 0xD9);
            *e->sizeCounter += (int32_t)(e->out - start);
            done = e->overflow ? 0 : 1;
        }
    }
    FreeEncoder(e);
    return done;
}

// Bytes still free in the output buffer, 0 for a null encoder. Pending bits are not yet deducted.
extern "C" int32_t jpegEncGetLeftMemory(JpegEncObject *e)
{
    return e ? e->left : 0;
}
