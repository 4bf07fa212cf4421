// Layer III frame decoding: side information, bit reservoir, scale
// factors, Huffman decoding, requantisation, stereo processing, reordering,
// alias reduction and the IMDCT with overlap-add, for MPEG-1 (two granules
// a frame) and MPEG-2 at the lower sample rates (one granule).
#include "BreMpegInterne.h"
#include "BreMpegTables.h"

#include <math.h>
#include <string.h>

// The inner loops (Huffman decoding, the IMDCT, the subband synthesis) are
// compiled for speed whatever the build's level: at -O3 they vectorise.
#pragma GCC optimize("O3")

namespace {

// Side information of one granule in one channel. LitInfoLateraleCouche3 fills it once a frame;
// for MPEG-2, LitFacteursCouche3 may still set preflag before requantisation reads it.
struct Granule {
    // Bits taken by the scale factors and the Huffman data together, so the next granule or
    // channel starts this far after the start of this one.
    uint32_t longueur23;
    // Counted in pairs of lines: 288 covers all 576.
    uint32_t grandesValeurs;
    uint32_t gainGlobal;
    uint32_t compression;
    uint32_t fenetres; // window_switching_flag
    uint32_t typeBloc;
    uint32_t mixte;
    uint32_t table[3];
    uint32_t gainSousBloc[3];
    // Region lengths in bands, less one: the first region ends at band region0 + 1, the second at
    // region0 + region1 + 2.
    uint32_t region0;
    uint32_t region1;
    uint32_t preflag;
    uint32_t echelle;
    uint32_t tableCount1;
};

// Side information of the current frame, gr being indexed by granule, then channel.
struct InfoLaterale {
    // How many bytes before this frame's own main data, back in the reservoir, its first granule
    // starts.
    uint32_t debutDonnees; // main_data_begin
    // One 4-bit mask a channel, read for MPEG-1 only: a set bit makes granule 1 keep granule 0's
    // scale factors for one group of bands.
    uint32_t scfsi[2];
    Granule gr[2][2];
};

// Scale factors of one channel. They outlive the granule because MPEG-1's granule 1 may reuse
// those of granule 0.
struct FacteursCanal {
    uint8_t longs[22];
    uint8_t courts[13][3];
    // Highest value each band's field can hold: an intensity position equal
    // to it (MPEG-2) is not an intensity position.
    uint8_t maxLongs[22];
    uint8_t maxCourts[13];
};

} // namespace

// kBitsLimite is the bit position past which no new code is started. The loops test it once per
// pair or quad, and the bytes left beyond it absorb the code, escape and sign bits read after that
// test.
enum { kValeursMax = 576, kBitsLimite = (kCapaciteReservoirMpeg - 8) * 8 };

static InfoLaterale sInfo;
static FacteursCanal sFacteurs[2];
static uint32_t sIntensiteEchelle; // MPEG-2 intensity scale of the right channel
static int32_t sQuantifies[2][kValeursMax + 4];
static float sValeurs[2][kValeursMax];
// DecodeHuffmanCouche3 sets it, requantisation and stereo processing may move it, and
// SyntheseHybride uses it to skip empty subbands.
static int32_t sFin[2]; // end of the non-zero part

// Every value Huffman decoding can give: 15 plus 13 escape bits.
enum { kValeurMax = 15 + 8191 };
// Indexed by magnitude, 0 to 8206; Requantifie puts the sign back.
static float sPuissance43[kValeurMax + 1];
static bool sPuissancePrete;
// Indexed by block type, input line, then output sample.
static float sImdctLong[4][18][36]; // window times cosine, by block type
static float sImdctCourt[6][12];
static bool sImdctPret;
static float sAliasCs[8], sAliasCa[8];

// 2 to the power k/4 for k from 0 to 3, the fractional part of a gain.
static const float kQuart[4] = {1.0f, 1.18920711500272f, 1.41421356237310f, 1.68179283050743f};

// Must run before any frame is decoded, as Requantifie reads the table unconditionally. Later
// calls return at once.
void InitTablePuissance43(void)
{
    if (sPuissancePrete)
        return;
    // The exponent is 4/3 rounded to single precision.
    for (int n = 0; n <= kValeurMax; n++)
        sPuissance43[n] = (float)pow((double)n, (double)1.3333333730697632);
    sPuissancePrete = true;
}

// Multiplies each window into its cosines in advance, so that ImdctSousBande only has to multiply
// and add. Also fills the alias reduction coefficients.
void InitTablesImdct(void)
{
    if (sImdctPret)
        return;
    // One 36-sample window per block type: 0 normal, 1 start, 3 stop. Type 2 is cleared because
    // short blocks use sImdctCourt.
    double fen[4][36];
    for (int i = 0; i < 36; i++)
        fen[0][i] = sin(M_PI / 36 * (i + 0.5));
    // Start window: the long sine's rise, six samples at 1, the falling half of the 12-sample
    // short sine, then six zeros. It joins a long block to the short ones that follow.
    for (int i = 0; i < 18; i++)
        fen[1][i] = fen[0][i];
    for (int i = 18; i < 24; i++)
        fen[1][i] = 1.0;
    for (int i = 24; i < 30; i++)
        fen[1][i] = sin(M_PI / 12 * (i - 18 + 0.5));
    for (int i = 30; i < 36; i++)
        fen[1][i] = 0.0;
    // Stop window, the start window reversed in time: zeros, short rise, flat part, long fall.
    for (int i = 0; i < 6; i++)
        fen[3][i] = 0.0;
    for (int i = 6; i < 12; i++)
        fen[3][i] = sin(M_PI / 12 * (i - 6 + 0.5));
    for (int i = 12; i < 18; i++)
        fen[3][i] = 1.0;
    for (int i = 18; i < 36; i++)
        fen[3][i] = fen[0][i];
    for (int i = 0; i < 36; i++)
        fen[2][i] = 0.0;
    for (int t = 0; t < 4; t++)
        for (int k = 0; k < 18; k++)
            for (int i = 0; i < 36; i++)
                sImdctLong[t][k][i] = (float)(fen[t][i] * cos(M_PI / 72 * (2 * i + 1 + 18) * (2 * k + 1)));
    // The short transform turns 6 lines into 12 samples, with its sine window already included.
    for (int m = 0; m < 6; m++)
        for (int p = 0; p < 12; p++)
            sImdctCourt[m][p] = (float)(sin(M_PI / 12 * (p + 0.5)) * cos(M_PI / 24 * (2 * p + 1 + 6) * (2 * m + 1)));
    static const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    // cs and ca satisfy cs² + ca² = 1, so each butterfly is a rotation and keeps the pair's
    // energy. For c = -0.6, r is about 1.166, giving cs 0.857 and ca -0.514.
    for (int i = 0; i < 8; i++) {
        double r = sqrt(1.0 + c[i] * c[i]);
        sAliasCs[i] = (float)(1.0 / r);
        sAliasCa[i] = (float)(c[i] / r);
    }
    sImdctPret = true;
}

// Forgets the side information and scale factors of the previous stream. The reservoir and the
// IMDCT overlap in gMpeg are not touched here.
void RaZCouche3(void)
{
    memset(&sInfo, 0, sizeof sInfo);
    memset(sFacteurs, 0, sizeof sFacteurs);
}

// ---------------------------------------------------------------------------
// Side information.

static uint32_t LitBitsFenetre(const uint8_t *o, uint32_t *position, uint32_t n)
{
    // n must be at least 1, since a shift by 32 is undefined; the calls below pass 1 to 12.
    uint32_t v = Regarde32Mpeg(o, *position) >> (32 - n);
    *position += n;
    return v;
}

// Reads the fields strictly in bitstream order, each one starting where the last ended. An MPEG-1
// stereo frame takes 9 + 3 + 8 + 4 x 59 = 256 bits, which is the 32 bytes DecodeTrameCouche3
// fetched.
static void LitInfoLateraleCouche3(const uint8_t *o, const EnteteMpeg &e, int32_t canaux)
{
    uint32_t p = 0;
    const bool mpeg1 = e.version == 1;
    sInfo.debutDonnees = LitBitsFenetre(o, &p, mpeg1 ? 9 : 8);
    // Private bits, read only to step over them. Their number varies so that the whole side
    // information fills an exact number of bytes.
    LitBitsFenetre(o, &p, mpeg1 ? (canaux == 1 ? 5 : 3) : (canaux == 1 ? 1 : 2));
    if (mpeg1)
        for (int c = 0; c < canaux; c++)
            sInfo.scfsi[c] = LitBitsFenetre(o, &p, 4);
    const int granules = mpeg1 ? 2 : 1;
    for (int g = 0; g < granules; g++)
        for (int c = 0; c < canaux; c++) {
            Granule &gr = sInfo.gr[g][c];
            gr.longueur23 = LitBitsFenetre(o, &p, 12);
            gr.grandesValeurs = LitBitsFenetre(o, &p, 9);
            // The 9-bit field can say 511 pairs; the limit of 288 keeps the Huffman loops inside
            // the 576 lines.
            if (gr.grandesValeurs > kValeursMax / 2)
                gr.grandesValeurs = kValeursMax / 2;
            gr.gainGlobal = LitBitsFenetre(o, &p, 8);
            gr.compression = LitBitsFenetre(o, &p, mpeg1 ? 4 : 9);
            gr.fenetres = LitBitsFenetre(o, &p, 1);
            // Both branches take 22 bits, so the fields that follow sit at the same place either
            // way.
            if (gr.fenetres) {
                gr.typeBloc = LitBitsFenetre(o, &p, 2);
                gr.mixte = LitBitsFenetre(o, &p, 1);
                gr.table[0] = LitBitsFenetre(o, &p, 5);
                gr.table[1] = LitBitsFenetre(o, &p, 5);
                gr.table[2] = 0;
                for (int w = 0; w < 3; w++)
                    gr.gainSousBloc[w] = LitBitsFenetre(o, &p, 3);
                // Block type 0 with window switching is not allowed: read as
                // a start block.
                if (gr.typeBloc == 0)
                    gr.typeBloc = 1;
                // Not transmitted with window switching: DecodeHuffmanCouche3 then takes fixed
                // region limits.
                gr.region0 = 0;
                gr.region1 = 0;
            } else {
                gr.typeBloc = 0;
                gr.mixte = 0;
                for (int r = 0; r < 3; r++)
                    gr.table[r] = LitBitsFenetre(o, &p, 5);
                gr.gainSousBloc[0] = gr.gainSousBloc[1] = gr.gainSousBloc[2] = 0;
                gr.region0 = LitBitsFenetre(o, &p, 4);
                gr.region1 = LitBitsFenetre(o, &p, 3);
            }
            // MPEG-2 has no such bit; LitFacteursCouche3 derives the flag from the compression
            // field.
            gr.preflag = mpeg1 ? LitBitsFenetre(o, &p, 1) : 0;
            gr.echelle = LitBitsFenetre(o, &p, 1);
            gr.tableCount1 = LitBitsFenetre(o, &p, 1);
        }
}

// ---------------------------------------------------------------------------
// Scale factors.

static const uint8_t kSlen[2][16] = {{0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
                                     {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3}};

// Number of scale factors sharing each of the four field widths, by table, then block form (long,
// short, mixed). Tables 0 to 2 are the ordinary ones, 3 to 5 serve an intensity-coded right
// channel. Each row adds up to 21 long, 36 short or 33 mixed factors, the last being 6 long bands
// plus 9 short bands of three windows.
static const uint8_t kPartitions[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},     {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}}, {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},   {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}}};

// Reads one granule and channel's scale factors; returns the bits used.
static uint32_t LitFacteursCouche3(const EnteteMpeg &e, int g, int c)
{
    const Granule &gr = sInfo.gr[g][c];
    FacteursCanal &f = sFacteurs[c];
    const uint32_t debut = gMpeg.positionBits;
    const bool courts = gr.fenetres && gr.typeBloc == 2;
    if (e.version == 1) {
        // slen1 is the field width for the lower bands, slen2 for the upper ones. A compression of
        // 4 gives 3 and 0: the upper factors then take no bits and read as 0.
        const uint32_t slen1 = kSlen[0][gr.compression & 15], slen2 = kSlen[1][gr.compression & 15];
        if (courts) {
            int sfb = 0;
            // A mixed block has 8 long bands at the bottom, then short bands from number 3 up.
            if (gr.mixte) {
                for (; sfb < 8; sfb++)
                    f.longs[sfb] = (uint8_t)LitBitsMpeg(slen1);
                for (int b = 8; b < 22; b++)
                    f.longs[b] = 0;
                sfb = 3;
            } else {
                memset(f.longs, 0, sizeof f.longs);
            }
            for (int b = 0; b < sfb; b++)
                f.courts[b][0] = f.courts[b][1] = f.courts[b][2] = 0;
            // The three windows of a band come one after the other, before the next band.
            for (; sfb < 12; sfb++)
                for (int w = 0; w < 3; w++)
                    f.courts[sfb][w] = (uint8_t)LitBitsMpeg(sfb < 6 ? slen1 : slen2);
            // The last band has no transmitted factor, so it is set to zero here, as longs[21] is
            // for long blocks.
            f.courts[12][0] = f.courts[12][1] = f.courts[12][2] = 0;
        } else {
            static const uint8_t kGroupes[5] = {0, 6, 11, 16, 21};
            for (int k = 0; k < 4; k++) {
                // The first group has the highest bit: a mask of 8 keeps bands 0 to 5 from granule
                // 0. Skipping the group reads no bits and leaves the earlier values in place,
                // which is why they must not be cleared between granules.
                const bool reprend = g == 1 && (sInfo.scfsi[c] >> (3 - k) & 1);
                if (reprend)
                    continue;
                for (int sfb = kGroupes[k]; sfb < kGroupes[k + 1]; sfb++)
                    f.longs[sfb] = (uint8_t)LitBitsMpeg(k < 2 ? slen1 : slen2);
            }
            f.longs[21] = 0;
        }
        return gMpeg.positionBits - debut;
    }
    // MPEG-2: the partition of scalefac_compress.
    uint32_t slen[4];
    int table;
    uint32_t sfc = gr.compression;
    // The right channel of an intensity stereo frame carries positions instead of plain factors
    // and splits its compression field in another way.
    const bool intensite = c == 1 && (e.mode == 1) && (e.extension & 1);
    if (intensite) {
        sIntensiteEchelle = sfc & 1;
        sfc >>= 1;
        // The four widths are packed as mixed-radix digits. A field of 200 leaves 100 after the
        // shift: 100 / 36 = 2, 28 / 6 = 4, 100 % 6 = 4, so the widths are 2, 4, 4 and 0.
        if (sfc < 180) {
            slen[0] = sfc / 36, slen[1] = (sfc % 36) / 6, slen[2] = sfc % 6, slen[3] = 0, table = 3;
        } else if (sfc < 244) {
            sfc -= 180;
            slen[0] = (sfc & 63) >> 4, slen[1] = (sfc & 15) >> 2, slen[2] = sfc & 3, slen[3] = 0, table = 4;
        } else {
            sfc -= 244;
            slen[0] = sfc / 3, slen[1] = sfc % 3, slen[2] = 0, slen[3] = 0, table = 5;
        }
    } else if (sfc < 400) {
        // For 100: 100 >> 4 is 6, giving 1 and 1; the low four bits, 4, give 1 and 0.
        slen[0] = (sfc >> 4) / 5, slen[1] = (sfc >> 4) % 5, slen[2] = (sfc & 15) >> 2, slen[3] = sfc & 3, table = 0;
    } else if (sfc < 500) {
        sfc -= 400;
        slen[0] = (sfc >> 2) / 5, slen[1] = (sfc >> 2) % 5, slen[2] = sfc & 3, slen[3] = 0, table = 1;
    } else {
        sfc -= 500;
        slen[0] = sfc / 3, slen[1] = sfc % 3, slen[2] = 0, slen[3] = 0, table = 2;
        // Written through sInfo because gr is a const reference to the same granule;
        // RequantifieCanal then adds the preset table.
        sInfo.gr[g][c].preflag = 1;
    }
    const int forme = courts ? (gr.mixte ? 2 : 1) : 0;
    // Large enough for the 36 values of the longest form; the remainder is zeroed before being
    // mapped to bands.
    uint8_t valeurs[40], maxima[40];
    int n = 0;
    for (int k = 0; k < 4; k++)
        for (int i = 0; i < kPartitions[table][forme][k] && n < 40; i++) {
            valeurs[n] = (uint8_t)LitBitsMpeg(slen[k]);
            // A 3-bit field gives 7. The stereo step compares positions with this value.
            maxima[n++] = (uint8_t)((1u << slen[k]) - 1);
        }
    for (; n < 40; n++)
        valeurs[n] = 0, maxima[n] = 0;
    memset(f.longs, 0, sizeof f.longs);
    memset(f.courts, 0, sizeof f.courts);
    memset(f.maxLongs, 0, sizeof f.maxLongs);
    memset(f.maxCourts, 0, sizeof f.maxCourts);
    if (forme == 0) {
        for (int b = 0; b < 21; b++)
            f.longs[b] = valeurs[b], f.maxLongs[b] = maxima[b];
    } else {
        int k = 0, b = 0;
        // MPEG-2 mixed blocks carry 6 long bands, not MPEG-1's 8, before short band 3.
        if (forme == 2) {
            for (; b < 6; b++)
                f.longs[b] = valeurs[k], f.maxLongs[b] = maxima[k++];
            b = 3;
        }
        for (; b < 12 && k + 2 < 40; b++) {
            for (int w = 0; w < 3; w++)
                f.courts[b][w] = valeurs[k++];
            // One maximum serves all three windows: the short partitions are multiples of three,
            // so a band never straddles two widths.
            f.maxCourts[b] = maxima[k - 1];
        }
    }
    // DecodeHuffmanCouche3 subtracts this count to get back to the start of the granule's data.
    return gMpeg.positionBits - debut;
}

// ---------------------------------------------------------------------------
// Huffman decoding.

static inline uint32_t CherchCode(const TableHuffmanMpeg &t, uint32_t w)
{
    // The top four bits of the window select a slice of the table, and the binary search finds the
    // last entry not above the key. The entries must therefore be in ascending order.
    uint32_t bas = t.index[w >> 28], haut = t.index[(w >> 28) + 1] + 1u;
    // An entry holds its code left-aligned above 13 low bits, which carry the length (bits 8 to
    // 12) and the decoded values (bits 0 to 7). Setting those bits in the key makes an entry with
    // an equal code compare as not greater.
    const uint32_t cle = w | 0x1FFFu;
    while (haut - bas > 1) {
        uint32_t m = (bas + haut) >> 1;
        if (kCodesHuffmanMpeg[m] <= cle)
            bas = m;
        else
            haut = m;
    }
    return kCodesHuffmanMpeg[bas];
}

// Decodes one channel's 576 quantised lines: pairs in up to three regions, then quads of -1, 0 or
// 1, then zeros. It must follow LitFacteursCouche3 directly, since it starts at the bit position
// left by it.
static void DecodeHuffmanCouche3(const EnteteMpeg &e, int g, int c, uint32_t part2)
{
    const Granule &gr = sInfo.gr[g][c];
    const BandesMpeg &b = kBandesMpeg[IndexBandesMpeg(e)];
    int32_t *q = sQuantifies[c];
    const uint32_t debut = gMpeg.positionBits - part2;
    const uint32_t fin = debut + gr.longueur23;
    const uint8_t *o = gMpeg.reservoir;
    uint32_t p = gMpeg.positionBits;

    const uint32_t grandes = gr.grandesValeurs * 2;
    uint32_t r1, r2;
    // With window switching there are only two tables: r2 at the end of the pairs leaves the third
    // region empty.
    if (gr.fenetres) {
        r1 = (gr.typeBloc == 2 && !gr.mixte) ? 3u * b.courtes[3] : b.longues[8];
        r2 = grandes;
    } else {
        // The sums can pass the last band, as 15 + 7 + 2 = 24 does, hence the limit of 22.
        uint32_t i0 = gr.region0 + 1, i1 = gr.region0 + gr.region1 + 2;
        r1 = b.longues[i0 > 22 ? 22 : i0];
        r2 = b.longues[i1 > 22 ? 22 : i1];
    }
    if (r1 > grandes)
        r1 = grandes;
    if (r2 > grandes)
        r2 = grandes;

    uint32_t i = 0;
    for (int r = 0; r < 3; r++) {
        const uint32_t limite = r == 0 ? r1 : r == 1 ? r2 : grandes;
        const uint32_t nt = gr.table[r];
        // These table numbers have no codes: the region is all zeros and takes no bits.
        if (nt == 0 || nt == 4 || nt == 14) {
            for (; i < limite; i++)
                q[i] = 0;
            continue;
        }
        const TableHuffmanMpeg &t = kTablesHuffmanMpeg[nt];
        const uint32_t lin = t.bitsEchappement;
        for (; i < limite; i += 2) {
            // Out of buffer: the remaining pairs become zeros and the position stops advancing.
            if (p >= (uint32_t)kBitsLimite) {
                q[i] = q[i + 1] = 0;
                continue;
            }
            uint32_t code = CherchCode(t, Regarde32Mpeg(o, p));
            p += (code >> 8) & 31;
            int32_t x = (code >> 4) & 15, y = code & 15;
            uint32_t w = Regarde32Mpeg(o, p);
            uint32_t u = 0; // bits used of w
            // 15 is an escape when the table has extra bits: with 4 of them reading 6, x is 21.
            // The sign bit comes after the extra bits and exists only for a non-zero value.
            if (x == 15 && lin) {
                x += (int32_t)(w >> (32 - lin));
                u += lin;
            }
            if (x) {
                if ((w << u) & 0x80000000u)
                    x = -x;
                u++;
            }
            p += u;
            // A new window starting at y's own bits, so u counts from zero again.
            w = Regarde32Mpeg(o, p);
            u = 0;
            if (y == 15 && lin) {
                y += (int32_t)(w >> (32 - lin));
                u += lin;
            }
            if (y) {
                if ((w << u) & 0x80000000u)
                    y = -y;
                u++;
            }
            p += u;
            q[i] = x;
            q[i + 1] = y;
        }
    }
    // Count1 region.
    const TableHuffmanMpeg &t1 = kTablesHuffmanMpeg[32 + gr.tableCount1];
    // This region has no length of its own: it runs until the granule's bits or the lines are used
    // up.
    while (p < fin && i + 4 <= kValeursMax + 2 && i < (uint32_t)kValeursMax && p < (uint32_t)kBitsLimite) {
        uint32_t code = CherchCode(t1, Regarde32Mpeg(o, p));
        p += (code >> 8) & 31;
        uint32_t w = Regarde32Mpeg(o, p);
        int32_t v[4];
        for (int k = 0; k < 4; k++) {
            // The code's bits 3 to 0 say which of the four values are non-zero, and only those
            // have a sign bit: 1010 reads two signs, for v[0] and v[2].
            if (code >> (3 - k) & 1) {
                v[k] = (w & 0x80000000u) ? -1 : 1;
                w <<= 1;
                p++;
            } else {
                v[k] = 0;
            }
        }
        q[i] = v[0], q[i + 1] = v[1], q[i + 2] = v[2], q[i + 3] = v[3];
        i += 4;
    }
    if (i > (uint32_t)kValeursMax)
        i = kValeursMax;
    sFin[c] = (int32_t)i;
    for (uint32_t k = i; k < (uint32_t)kValeursMax + 4; k++)
        q[k] = 0;
    // The position comes from the declared length, not from the last code read, so stuffing bits
    // or an overrun do not shift the next granule.
    gMpeg.positionBits = fin;
}

// ---------------------------------------------------------------------------
// Requantisation and reordering.

static inline float Gain(int32_t e)
{
    // e counts quarter powers of two; below 2 to the -127 the gain is taken as zero.
    if (e < -127 * 4)
        return 0.0f;
    // The mask and the arithmetic shift split negative values correctly too: -5 gives index 3 and
    // exponent -2, so 1.6818 / 4 = 0.4204, which is 2 to the -1.25.
    return ldexpf(kQuart[e & 3], e >> 2);
}

static inline float Requantifie(int32_t v, float gain)
{
    return v >= 0 ? sPuissance43[v] * gain : -sPuissance43[-v] * gain;
}

// Scales each band by its own gain and, for short blocks, interleaves the three windows. The
// result in sValeurs is what stereo processing and the IMDCT work on.
static void RequantifieCanal(const EnteteMpeg &e, int g, int c)
{
    const Granule &gr = sInfo.gr[g][c];
    const FacteursCanal &f = sFacteurs[c];
    const BandesMpeg &b = kBandesMpeg[IndexBandesMpeg(e)];
    const int32_t *q = sQuantifies[c];
    float *x = sValeurs[c];
    const int32_t fin = sFin[c];
    // A global gain of 210 means a factor of 1.
    const int32_t base = (int32_t)gr.gainGlobal - 210;
    // One scale factor step divides by the square root of 2, or by 2 when echelle is set.
    const int decalage = 1 + (int)gr.echelle;
    const bool courts = gr.fenetres && gr.typeBloc == 2;
    int32_t i = 0;
    if (!courts || gr.mixte) {
        // In a mixed block the first 36 lines, two subbands, are coded as long.
        const int32_t finLongs = courts ? 36 : kValeursMax;
        for (int sfb = 0; sfb < 22 && i < fin && i < finLongs; sfb++) {
            // With a global gain of 210, a factor of 3, no preflag and echelle 0, the exponent is
            // -6 and the gain 1.4142 / 4 = 0.3536.
            int32_t sf = f.longs[sfb] + (gr.preflag ? kPretabMpeg[sfb] : 0);
            float gain = Gain(base - (sf << decalage));
            int32_t haut = b.longues[sfb + 1];
            if (haut > finLongs)
                haut = finLongs;
            for (; i < haut && i < fin; i++)
                x[i] = Requantifie(q[i], gain);
        }
        for (int32_t k = i; k < finLongs; k++)
            x[k] = 0.0f;
        if (!courts)
            return;
        i = finLongs;
    }
    // Short blocks: from band-window order into subband order.
    const int premiere = gr.mixte ? 3 : 0;
    // Cleared first because the reordered writes are scattered and stop at the last decoded line.
    for (int32_t k = 3 * b.courtes[premiere]; k < kValeursMax; k++)
        x[k] = 0.0f;
    // n follows the coded order: band, then window, then frequency.
    int32_t n = 3 * b.courtes[premiere];
    for (int sfb = premiere; sfb < 13 && n < fin; sfb++) {
        const int32_t debutBande = b.courtes[sfb], largeur = b.courtes[sfb + 1] - b.courtes[sfb];
        // Reordering moves a band's values up to the band's end.
        if (sFin[c] < 3 * b.courtes[sfb + 1])
            sFin[c] = 3 * b.courtes[sfb + 1];
        for (int w = 0; w < 3; w++) {
            // Each unit of subblock gain divides its window by 4.
            float gain = Gain(base - 8 * (int32_t)gr.gainSousBloc[w] - ((int32_t)f.courts[sfb][w] << decalage));
            // Line k of window w goes to 3 x (band start + k) + w. In a band starting at 4 and 4
            // wide, window 1 begins at q[16] and its first value lands in x[13].
            for (int32_t k = 0; k < largeur; k++, n++)
                if (n < fin)
                    x[3 * (debutBande + k) + w] = Requantifie(q[n], gain);
        }
    }
}

// ---------------------------------------------------------------------------
// Stereo processing.

static const float kRacine2 = 0.70710678118654752f;

// Intensity stereo over lines [debut, fin) with position `pos`.
static void Intensite(const EnteteMpeg &e, int32_t pos, int32_t illegal, const int32_t *lignes, int32_t n)
{
    // The left channel holds the shared signal; both outputs are computed from it, so the right
    // channel's old content is lost.
    float *l = sValeurs[0], *r = sValeurs[1];
    if (pos == illegal)
        return;
    float kl, kr;
    if (e.version == 1) {
        if (pos >= 7)
            return;
        // Position 0 sends everything to the right, 3 gives each side half, and 6 sends
        // practically everything to the left.
        double t = tan(pos * M_PI / 12.0);
        kl = (float)(t / (1.0 + t));
        kr = (float)(1.0 / (1.0 + t));
    } else {
        // The attenuation step, 2 to the -1/2 or 2 to the -1/4. Odd positions attenuate the left
        // and even ones the right: with the larger step, position 3 halves the left and position 4
        // the right.
        const double io = sIntensiteEchelle ? 0.70710678118654752 : 0.84089641525371454;
        if (pos == 0) {
            kl = kr = 1.0f;
        } else if (pos & 1) {
            kl = (float)pow(io, (pos + 1) / 2);
            kr = 1.0f;
        } else {
            kl = 1.0f;
            kr = (float)pow(io, pos / 2);
        }
    }
    for (int32_t k = 0; k < n; k++) {
        int32_t j = lignes[k];
        float m = l[j];
        l[j] = m * kl;
        r[j] = m * kr;
    }
}

// Intensity stereo must come before mid/side: it finds its bands from the zero upper part of the
// right channel, which the mid/side step would fill.
static void RequantifieStereoJointe(const EnteteMpeg &e, int g)
{
    RequantifieCanal(e, g, 0);
    RequantifieCanal(e, g, 1);
    const bool ms = (e.extension & 2) != 0, is = (e.extension & 1) != 0;
    int32_t fin = sFin[0] > sFin[1] ? sFin[0] : sFin[1];
    for (int32_t k = sFin[0]; k < fin; k++)
        sValeurs[0][k] = 0.0f;
    for (int32_t k = sFin[1]; k < fin; k++)
        sValeurs[1][k] = 0.0f;
    // Lines processed as intensity stereo are marked so that mid/side
    // leaves them alone.
    static uint8_t intensite[kValeursMax];
    memset(intensite, 0, sizeof intensite);
    if (is) {
        const Granule &gr = sInfo.gr[g][1];
        const FacteursCanal &f = sFacteurs[1];
        const BandesMpeg &b = kBandesMpeg[IndexBandesMpeg(e)];
        const float *r = sValeurs[1];
        int32_t lignes[kValeursMax];
        const bool courts = gr.fenetres && gr.typeBloc == 2;
        if (!courts) {
            int32_t dernier = -1;
            for (int32_t k = 0; k < kValeursMax; k++)
                if (r[k] != 0.0f)
                    dernier = k;
            int sfb = 0;
            // Finds the band holding the right channel's last non-zero line; intensity stereo
            // starts at the band after it. If the right channel is all zero, it starts at band 0.
            while (sfb < 22 && b.longues[sfb + 1] <= dernier)
                sfb++;
            if (dernier >= 0)
                sfb++;
            for (; sfb < 22; sfb++) {
                int32_t n = 0;
                for (int32_t k = b.longues[sfb]; k < b.longues[sfb + 1]; k++)
                    lignes[n++] = k;
                // The last band has no position of its own and takes that of the band below.
                int bande = sfb < 21 ? sfb : 20;
                int32_t pos = f.longs[bande];
                int32_t illegal = e.version == 1 ? 7 : f.maxLongs[bande];
                if (pos != illegal && !(e.version == 1 && pos >= 7)) {
                    for (int32_t k = 0; k < n; k++)
                        intensite[lignes[k]] = 1;
                    Intensite(e, pos, illegal, lignes, n);
                }
            }
        } else {
            const int premiere = gr.mixte ? 3 : 0;
            for (int w = 0; w < 3; w++) {
                // Each window has its own last non-zero band, so intensity stereo can start at a
                // different height in each.
                int dernierSfb = premiere - 1;
                for (int sfb = premiere; sfb < 13; sfb++)
                    for (int32_t k = b.courtes[sfb]; k < b.courtes[sfb + 1]; k++)
                        if (r[3 * k + w] != 0.0f)
                            dernierSfb = sfb;
                for (int sfb = dernierSfb + 1; sfb < 13; sfb++) {
                    int32_t n = 0;
                    for (int32_t k = b.courtes[sfb]; k < b.courtes[sfb + 1]; k++)
                        lignes[n++] = 3 * k + w;
                    int bande = sfb < 12 ? sfb : 11;
                    int32_t pos = f.courts[bande][w];
                    int32_t illegal = e.version == 1 ? 7 : f.maxCourts[bande];
                    if (pos != illegal && !(e.version == 1 && pos >= 7)) {
                        for (int32_t k = 0; k < n; k++)
                            intensite[lignes[k]] = 1;
                        Intensite(e, pos, illegal, lignes, n);
                    }
                }
            }
        }
        // Intensity stereo may have filled right-channel lines above the old end, so the end is
        // searched again from the top.
        fin = kValeursMax;
        for (int32_t k = kValeursMax - 1; k >= 0 && sValeurs[0][k] == 0.0f && sValeurs[1][k] == 0.0f; k--)
            fin = k;
    }
    if (ms) {
        float *l = sValeurs[0], *r = sValeurs[1];
        for (int32_t k = 0; k < fin; k++) {
            if (intensite[k])
                continue;
            float m = l[k], s = r[k];
            // The factor 1/√2 undoes the mid/side sum and difference without changing the energy.
            l[k] = (m + s) * kRacine2;
            r[k] = (m - s) * kRacine2;
        }
    }
    // Both channels may now hold values up to the common end.
    sFin[0] = sFin[1] = fin;
}

// ---------------------------------------------------------------------------
// Hybrid synthesis.

static void AntiRepliement(int32_t limite, float *x)
{
    // Boundary sb lies between subbands sb - 1 and sb. Eight pairs of lines, mirrored around it,
    // are rotated together.
    for (int32_t sb = 1; sb <= limite; sb++) {
        float *haut = x + 18 * sb;
        for (int i = 0; i < 8; i++) {
            float bu = haut[-1 - i], bd = haut[i];
            haut[-1 - i] = bu * sAliasCs[i] - bd * sAliasCa[i];
            haut[i] = bd * sAliasCs[i] + bu * sAliasCa[i];
        }
    }
}

// Turns one subband's 18 lines into 36 windowed samples. The first 18 are added to the half saved
// by the previous granule and output, the other 18 are saved for the next, so each channel's
// granules must come in time order.
static void ImdctSousBande(uint32_t type, int32_t sb, int32_t canal)
{
    const float *x = sValeurs[canal] + 18 * sb;
    float *chev = gMpeg.chevauchement + 576 * canal + 18 * sb;
    float *sortie = gMpeg.entreeSynthese + 18 * sb;
    float z[36];
    if (type != 2) {
        const float(*m)[36] = sImdctLong[type];
        for (int i = 0; i < 36; i++)
            z[i] = 0.0f;
        for (int k = 0; k < 18; k++) {
            const float v = x[k];
            if (v == 0.0f)
                continue;
            const float *mk = m[k];
            for (int i = 0; i < 36; i++)
                z[i] += v * mk[i];
        }
    } else {
        for (int i = 0; i < 36; i++)
            z[i] = 0.0f;
        for (int w = 0; w < 3; w++) {
            float y[12];
            for (int p = 0; p < 12; p++)
                y[p] = 0.0f;
            for (int m = 0; m < 6; m++) {
                // RequantifieCanal left the windows interleaved, so window w takes every third
                // line.
                const float v = x[w + 3 * m];
                const float *c = sImdctCourt[m];
                for (int p = 0; p < 12; p++)
                    y[p] += v * c[p];
            }
            // The three short outputs start at samples 6, 12 and 18, each overlapping the next by
            // six; the first and last six samples of z stay zero.
            for (int p = 0; p < 12; p++)
                z[6 * w + 6 + p] += y[p];
        }
    }
    for (int i = 0; i < 18; i++) {
        sortie[i] = z[i] + chev[i];
        chev[i] = z[i + 18];
    }
}

static void SyntheseHybride(int g, int c)
{
    const Granule &gr = sInfo.gr[g][c];
    float *x = sValeurs[c];
    const bool courts = gr.fenetres && gr.typeBloc == 2;
    // Rounded up to whole subbands: 37 lines make 3.
    int32_t nsb = (sFin[c] + 17) / 18;
    for (int32_t k = sFin[c]; k < 18 * nsb; k++)
        x[k] = 0.0f;
    // Pure short blocks get no alias reduction; mixed ones only at the boundary between their two
    // long subbands.
    if (!courts || gr.mixte) {
        // Boundary sb mixes subbands sb - 1 and sb: past the last non-zero
        // subband only the first boundary matters, and it fills one more.
        int32_t limite = gr.mixte ? 1 : 31;
        if (limite > nsb)
            limite = nsb;
        if (limite >= 1) {
            AntiRepliement(limite, x);
            // The butterflies at boundary nsb spill into the first eight lines of the next
            // subband, which then needs its IMDCT too.
            if (limite == nsb && nsb < 32)
                nsb++;
        }
    }
    if (nsb > 32)
        nsb = 32;
    for (int32_t sb = 0; sb < nsb; sb++) {
        uint32_t type = gr.typeBloc;
        // The two long subbands of a mixed block use the normal window, whatever the block type.
        if (!gr.fenetres || (sb < 2 && gr.mixte))
            type = 0;
        ImdctSousBande(type, sb, c);
    }
    float *chev = gMpeg.chevauchement + 576 * c;
    float *sortie = gMpeg.entreeSynthese;
    // A subband of zeros would give just the saved overlap and leave an empty one; this does the
    // same without the transform.
    for (int32_t k = 18 * nsb; k < kValeursMax; k++) {
        sortie[k] = chev[k];
        chev[k] = 0.0f;
    }
    // Every second sample of the odd subbands changes sign, to undo the frequency inversion of the
    // polyphase filter bank.
    for (int32_t sb = 1; sb < 32; sb += 2)
        for (int i = 1; i < 18; i += 2)
            sortie[18 * sb + i] = -sortie[18 * sb + i];
}

// ---------------------------------------------------------------------------
// Frame.

int32_t DecodeTrameCouche3(const EnteteMpeg &e)
{
    // The caller must already have consumed the header and any CRC, as reading starts at the side
    // information. A frame that cannot be decoded returns 0, like a normal one; 1 means that the
    // output callback asked to stop.
    const int32_t canaux = e.mode == 3 ? 1 : 2;
    const bool mpeg1 = e.version == 1;
    const uint32_t tailleInfo = mpeg1 ? (canaux == 1 ? 17 : 32) : (canaux == 1 ? 9 : 17);
    // Larger than the 32 bytes needed, because Regarde32Mpeg reads five bytes from any position.
    uint8_t fenetre[64];
    memset(fenetre, 0, sizeof fenetre);
    if (LitOctetsMpeg(fenetre, tailleInfo))
        return 0;
    LitInfoLateraleCouche3(fenetre, e, canaux);

    // Frame length in bytes: 128 kbit/s at 44100 Hz gives 417, plus the padding byte if there is
    // one. MPEG-2 frames have half the samples, hence half the length.
    uint32_t longueur = 144000 * DebitMpeg(e) / FrequenceMpeg(e);
    if (!mpeg1)
        longueur /= 2;
    longueur += e.remplissage;
    const uint32_t entete = 4 + tailleInfo + (e.protection ? 0 : 2);
    const uint32_t principal = longueur > entete ? longueur - entete : 0;

    // Keep at most the last 1024 bytes: main_data_begin reaches 511 back.
    if (gMpeg.tenus > 2048) {
        memmove(gMpeg.reservoir, gMpeg.reservoir + gMpeg.tenus - 1024, 1024);
        gMpeg.tenus = 1024;
    }
    const uint32_t tenus = gMpeg.tenus;
    LitOctetsMpeg(gMpeg.reservoir + tenus, principal);
    // Recorded before the check below, so that a frame that is skipped still supplies data to
    // those after it.
    gMpeg.tenus = tenus + principal;
    // Reads running past the data find zeros there rather than bytes of an earlier frame.
    memset(gMpeg.reservoir + gMpeg.tenus, 0, kMargeReservoirMpeg);
    // A frame whose main data start before the data held (the stream's
    // first frames, or after a damaged frame) cannot be decoded.
    if (sInfo.debutDonnees > tenus)
        return 0;
    // With 1000 bytes held and a reach of 200, decoding starts at byte 800, bit 6400.
    gMpeg.positionBits = (tenus - sInfo.debutDonnees) * 8;

    const int granules = mpeg1 ? 2 : 1;
    for (int g = 0; g < granules; g++) {
        // Both channels are decoded before any requantisation, since joint stereo needs the two
        // together.
        for (int c = 0; c < canaux; c++) {
            uint32_t part2 = LitFacteursCouche3(e, g, c);
            DecodeHuffmanCouche3(e, g, c, part2);
        }
        if (canaux == 2 && e.mode == 1 && e.extension != 0)
            RequantifieStereoJointe(e, g);
        else
            for (int c = 0; c < canaux; c++)
                RequantifieCanal(e, g, c);
        // The synthesis input holds one channel only, so SynthesePolyphase must consume it before
        // the next channel's hybrid synthesis overwrites it.
        for (int c = 0; c < canaux; c++) {
            SyntheseHybride(g, c);
            SynthesePolyphase(c, canaux);
        }
        if (EmetBlocMpeg(canaux))
            return 1;
    }
    return 0;
}
