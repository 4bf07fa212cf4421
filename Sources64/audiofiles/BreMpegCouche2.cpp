// Layer II frame decoding: bit allocation, scale-factor selection, scale
// factors, grouped and plain samples and their requantisation, over the
// quantisation tables of MPEG-1 (44.1 and 48 kHz) and of MPEG-2's lower
// sample rates. A stream the decoder has no table for asks the user
// whether to skip each of its frames.
#include "BreMpegInterne.h"

#include "BreRapports.h"
#include "Diagnostics.h"

#include <math.h>
#include <string.h>

namespace {

// A width of 0 marks a subband that is not coded, with a null level list.
struct TableAllocation {
    int32_t sousBandes; // coded subbands (sblimit)
    uint8_t largeur[32];
    const uint16_t *niveaux[32]; // levels of allocation values 1..
};

} // namespace

// Levels of each allocation value from 1 on, by group of subbands.
static const uint16_t kA0[15] = {3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535};
// Allocation value a uses entry a - 1, and 0 means no samples. The list lengths 15, 7 and 3 are
// the non-zero values of a 4, 3 or 2-bit field, so width and list must be changed together.
static const uint16_t kA3[15] = {3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 65535};
static const uint16_t kA11[7] = {3, 5, 7, 9, 15, 31, 65535};
static const uint16_t kA23[3] = {3, 5, 65535};
static const uint16_t kC0[15] = {3, 5, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767};
static const uint16_t kC2[7] = {3, 5, 9, 15, 31, 63, 127};
static const uint16_t kL0[15] = {3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383};
static const uint16_t kL4[7] = {3, 5, 9, 15, 31, 63, 127};
static const uint16_t kL11[3] = {3, 5, 9};

enum { kTableA, kTableB, kTableC, kTableBasses };

static void ConstruitTable(int32_t quelle, TableAllocation *t)
{
    memset(t, 0, sizeof *t);
    for (int sb = 0; sb < 32; sb++) {
        uint8_t l = 0;
        const uint16_t *n = nullptr;
        switch (quelle) {
        case kTableA:
        case kTableB:
            if (sb < 3)
                l = 4, n = kA0;
            else if (sb < 11)
                l = 4, n = kA3;
            else if (sb < 23)
                l = 3, n = kA11;
            else if (sb < (quelle == kTableA ? 27 : 30))
                l = 2, n = kA23;
            break;
        case kTableC:
            if (sb < 2)
                l = 4, n = kC0;
            else if (sb < 8)
                l = 3, n = kC2;
            break;
        default:
            if (sb < 4)
                l = 4, n = kL0;
            else if (sb < 11)
                l = 3, n = kL4;
            else if (sb < 30)
                l = 2, n = kL11;
            break;
        }
        t->largeur[sb] = l;
        t->niveaux[sb] = n;
        // Ends as the count of coded subbands: 27 for table A, 30 for B, 8 for C and 30 for the
        // lower rates.
        if (l)
            t->sousBandes = sb + 1;
    }
}

// Bits of one sample code for `niveaux` levels, and whether three samples
// share one code.
static inline uint32_t BitsCode(uint32_t niveaux, bool *groupe)
{
    *groupe = niveaux == 3 || niveaux == 5 || niveaux == 9;
    // Three samples share a code where that saves bits: 3 levels give 27 combinations in 5 bits, 5
    // give 125 in 7, and 9 give 729 in 10.
    if (niveaux == 3)
        return 5;
    if (niveaux == 5)
        return 7;
    if (niveaux == 9)
        return 10;
    uint32_t b = 0;
    // Finds the smallest width with more codes than levels: 7 levels take 3 bits, 65535 take 16.
    while ((1u << b) < niveaux + 1)
        b++;
    return b;
}

static double sFacteurs[64];
static bool sFacteursPrets;

// Chooses the table for the stream; 0 and the table, or 1 with the
// question to ask.
static int32_t ChoisitTable(const EnteteMpeg &e, uint32_t debitCanal, int32_t *table, const char **question,
                            bool *frequence)
{
    *frequence = false;
    // MPEG-2 streams use a single table at each bit rate, so they never lead to a question.
    if (e.version == 0) {
        *table = kTableBasses;
        return 0;
    }
    const uint32_t hz = FrequenceMpeg(e);
    // The classes are for one channel: a 192 kbit/s stereo stream counts as 96 and falls in the
    // high class.
    const bool bas = debitCanal == 32 || debitCanal == 48;
    const bool courant = debitCanal == 56 || debitCanal == 64 || debitCanal == 80;
    const bool haut = debitCanal == 96 || debitCanal == 112 || debitCanal == 128 || debitCanal == 160 ||
                      debitCanal == 192;
    if (hz == 48000) {
        if (bas)
            *table = kTableC;
        else if (courant || haut)
            *table = kTableA;
        else {
            *question = "Impossible to process this frame  (unknown bitrate#2). Skip ?";
            return 1;
        }
        return 0;
    }
    // Differs from 48 kHz only in the high class, which takes table B and its three extra
    // subbands.
    if (hz == 44100) {
        if (bas)
            *table = kTableC;
        else if (courant)
            *table = kTableA;
        else if (haut)
            *table = kTableB;
        else {
            *question = "Impossible to process this frame (unknown bitrate#1). Skip ?";
            return 1;
        }
        return 0;
    }
    // Reached by MPEG-1 at 32 kHz. A known bit rate puts the blame on the sample rate, which the
    // caller also logs.
    if (bas || courant || haut) {
        *frequence = true;
        *question = "Impossible to process this frame  (unknown sample rate). Skip ?";
    } else {
        *question = "Impossible to process this frame  (unknown bitrate#3). Skip ?";
    }
    return 1;
}

// Indexed by channel, group of three samples, sample in the group, and subband.
static float sEchantillons[2][12][3][32];

int32_t DecodeTrameCouche2(const EnteteMpeg &e)
{
    if (!sFacteursPrets) {
        for (int i = 0; i < 63; i++)
            sFacteurs[i] = 2.0 * pow(2.0, -i / 3.0);
        sFacteurs[63] = 1e-20;
        sFacteursPrets = true;
    }
    const int32_t canaux = e.mode == 3 ? 1 : 2;
    const uint32_t debitCanal = canaux == 1 ? DebitMpeg(e) : DebitMpeg(e) / 2;
    // Layer II frames hold 1152 samples in MPEG-2 as well, so there is no halving here, unlike
    // Layer III.
    uint32_t longueur = 144000 * DebitMpeg(e) / FrequenceMpeg(e) + e.remplissage;
    const uint32_t entete = e.protection ? 4 : 6;
    uint32_t corps = longueur > entete ? longueur - entete : 0;
    if (corps > kCapaciteReservoirMpeg - 8)
        corps = kCapaciteReservoirMpeg - 8;
    // A Layer II frame stands alone: nothing is carried over from the frame before, and its bits
    // start at position 0.
    gMpeg.tenus = 0;
    gMpeg.positionBits = 0;
    // A short read may leave the end of the buffer unwritten; clearing it first makes the missing
    // part zeros instead of an older frame's bytes.
    memset(gMpeg.reservoir, 0, corps + kMargeReservoirMpeg);
    LitOctetsMpeg(gMpeg.reservoir, corps);

    int32_t quelle = 0;
    const char *question = nullptr;
    bool frequence = false;
    // The body has already been read, so when the user agrees to skip, the next header search
    // starts right after this frame. The skipped frame gives no output; a refusal stops the
    // decoding.
    if (ChoisitTable(e, debitCanal, &quelle, &question, &frequence)) {
        if (frequence)
            TeloErreur("sampling freq. not ok/n");
        return RapportQuestion(false, question) ? 0 : 1;
    }
    TableAllocation t;
    ConstruitTable(quelle, &t);
    const int32_t sblimit = t.sousBandes;
    // In joint stereo (mode 1), subbands from this bound up share their samples between the
    // channels. Extensions 0 to 3 give 4, 8, 12 and 16; with table C, 12 is cut to its 8 subbands.
    int32_t borne = e.mode == 1 ? 4 * ((int32_t)e.extension + 1) : sblimit;
    if (borne > sblimit)
        borne = sblimit;

    uint8_t allocation[2][32], selection[2][32];
    double facteur[2][32][3];
    memset(allocation, 0, sizeof allocation);
    memset(selection, 0, sizeof selection);
    // The fields must be read in stream order: all allocations, all selections, all scale factors,
    // then the samples. One read too many or too few shifts everything after it.
    for (int sb = 0; sb < sblimit; sb++) {
        if (sb < borne) {
            for (int c = 0; c < canaux; c++)
                allocation[c][sb] = (uint8_t)LitBitsMpeg(t.largeur[sb]);
        } else {
            // Shared subbands carry one allocation for both channels, though each channel still
            // has its own selection and factors.
            allocation[0][sb] = allocation[1][sb] = (uint8_t)LitBitsMpeg(t.largeur[sb]);
        }
    }
    for (int sb = 0; sb < sblimit; sb++)
        for (int c = 0; c < canaux; c++)
            if (allocation[c][sb])
                selection[c][sb] = (uint8_t)LitBitsMpeg(2);
    for (int sb = 0; sb < 32; sb++)
        for (int c = 0; c < canaux; c++) {
            double *f = facteur[c][sb];
            if (sb >= sblimit || !allocation[c][sb]) {
                f[0] = f[1] = f[2] = 0.0;
                continue;
            }
            // The selection tells which thirds of the frame share a factor: 0 sends three, 1
            // repeats the first, 2 sends one for all, and 3 repeats the second.
            switch (selection[c][sb]) {
            case 0:
                f[0] = sFacteurs[LitBitsMpeg(6)];
                f[1] = sFacteurs[LitBitsMpeg(6)];
                f[2] = sFacteurs[LitBitsMpeg(6)];
                break;
            case 1:
                f[0] = f[1] = sFacteurs[LitBitsMpeg(6)];
                f[2] = sFacteurs[LitBitsMpeg(6)];
                break;
            case 2:
                f[0] = f[1] = f[2] = sFacteurs[LitBitsMpeg(6)];
                break;
            default:
                f[0] = sFacteurs[LitBitsMpeg(6)];
                f[1] = f[2] = sFacteurs[LitBitsMpeg(6)];
                break;
            }
        }
    // Subbands without allocation are skipped below, so they would otherwise replay the previous
    // frame.
    memset(sEchantillons, 0, sizeof sEchantillons);
    for (int gr = 0; gr < 12; gr++) {
        // Twelve groups over three factors: each factor covers four groups, or 12 samples.
        const int partie = gr / 4;
        for (int sb = 0; sb < sblimit; sb++) {
            const int nbCodes = sb < borne ? canaux : 1;
            for (int c = 0; c < nbCodes; c++) {
                const uint32_t a = allocation[c][sb];
                if (!a)
                    continue;
                const uint32_t niveaux = t.niveaux[sb][a - 1 < 15 ? a - 1 : 14];
                bool groupe;
                const uint32_t bits = BitsCode(niveaux, &groupe);
                uint32_t v[3];
                if (groupe) {
                    // The code is a three-digit number in base `niveaux`, first sample in the
                    // lowest digit: with 3 levels, 17 gives 2, 2 and 1.
                    uint32_t code = LitBitsMpeg(bits);
                    for (int k = 0; k < 3; k++) {
                        v[k] = code % niveaux;
                        code /= niveaux;
                    }
                } else {
                    for (int k = 0; k < 3; k++)
                        v[k] = LitBitsMpeg(bits);
                }
                for (int k = 0; k < 3; k++) {
                    // Centres the levels around zero: with 3 levels, the codes 0, 1 and 2 become
                    // -2/3, 0 and 2/3.
                    const double s = (2.0 * (double)v[k] - (double)(niveaux - 1)) / (double)niveaux;
                    if (sb < borne) {
                        sEchantillons[c][gr][k][sb] = (float)(s * facteur[c][sb][partie]);
                    } else {
                        // The one shared sample is scaled by each channel's own factor, which is
                        // what places it between left and right.
                        for (int d = 0; d < canaux; d++)
                            sEchantillons[d][gr][k][sb] = (float)(s * facteur[d][sb][partie]);
                    }
                }
            }
        }
    }
    // The 36 time slots go out as two halves of 18, the amount SynthesePolyphase takes. Both
    // channels are synthesised before the block is emitted, as they fill alternate places in it.
    for (int moitie = 0; moitie < 2; moitie++) {
        for (int c = 0; c < canaux; c++) {
            float *entree = gMpeg.entreeSynthese;
            for (int g = 0; g < 6; g++)
                for (int k = 0; k < 3; k++)
                    for (int sb = 0; sb < 32; sb++)
                        entree[18 * sb + 3 * g + k] = sEchantillons[c][6 * moitie + g][k][sb];
            SynthesePolyphase(c, canaux);
        }
        if (EmetBlocMpeg(canaux))
            return 1;
    }
    return 0;
}
