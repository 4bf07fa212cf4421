// The -lh5- codec. Codes are canonical Huffman codes of at most 16 bits,
// shorter codes first and, within a length, lower symbols first; a table
// sent with a count of 0 names its only symbol, which then takes no bits.
// Every table read from a stream is checked to form a complete prefix code
// before it is used, so a damaged stream ends its decoding ("Bad table")
// instead of indexing past a table.
#include "BreLZH.h"

#include "Diagnostics.h"
#include "Memory.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// Packs and unpacks byte buffers by replacing repeats within an 8 KB window with length and
// distance pairs, then Huffman-coding the result block by block. EncodeLZH finds the repeats, Emet
// gathers and counts symbols, and EnvoieBloc writes a block: symbol count, three code tables, then
// the symbols. DecodeLZH takes symbols from DecodeC, which reads new tables whenever a block runs
// out, and rebuilds the bytes through a ring buffer. The state lives in file-level variables, so
// two calls must not overlap. LZHErreur and LZHEntreeDepassee report on that state after a decode.
const int kBitsDico = 13;
const uint32_t kTailleDico = 1u << kBitsDico; // 8192
const uint32_t kMasqueDico = kTailleDico - 1;
const int kLongueurMax = 256;
const int kSeuil = 3;
// Symbols 0 to 255 are literal bytes and 256 to 509 are match lengths 3 to 256, so a length is
// stored as length + 253.
const int kNC = 255 + kLongueurMax + 2 - kSeuil; // 510 literal-and-length symbols
const int kCBits = 9;
// A position symbol is the bit count of distance - 1, from 0 to 13 for this window.
const int kNP = kBitsDico + 1;                    // 14 position symbols
const int kPBits = 4;
// Symbols 0 to 2 stand for runs of zero lengths, and 3 to 18 for code lengths 1 to 16.
const int kNT = 16 + 3;                           // 19 code-length symbols
const int kTBits = 5;
const int kLongueurCodeMax = 16;
const int kBitsTableC = 12;
const int kBitsTablePT = 8;
const int kTailleTampon = 16384; // the symbol buffer, in coded bytes
const int kMarge = 24;

// --- Canonical code tables -------------------------------------------------

// A decoding table: direct lookup on the first `bits` bits, and the
// canonical walk for longer codes. `seul` >= 0 names the only symbol.
struct TableCode {
    int n;
    int bits;
    int seul;
    uint8_t longueurs[kNC];
    uint16_t nbParLongueur[kLongueurCodeMax + 1];
    uint16_t symbolesTries[kNC];
    uint16_t directe[1 << kBitsTableC]; // symbol | length << 10 ... packed below
    // The length is kept apart from the symbol in `directe`. A 0 here means that the code starting
    // with these bits is longer than `bits`, which sends DecodeSymbole to its walk.
    uint8_t longueurDirecte[1 << kBitsTableC];
};

Boolean sErreur;

// --- Bit input ------------------------------------------------------------

struct Entree {
    const uint8_t *octets;
    uint32_t longueur;
    uint32_t lus;       // bytes moved into the buffer, zeros past the end included
    uint32_t tampon;    // left-aligned bits
    int nbBits;
};
Entree sIn;

// Tops the buffer up to at least 25 bits, enough for the 16 bits that the longest read asks for.
// Past the end of the input it supplies zeros and still counts them in `lus`, so reading goes on
// and LZHEntreeDepassee can tell afterwards.
inline void Remplit()
{
    while (sIn.nbBits <= 24) {
        const uint32_t octet = sIn.lus < sIn.longueur ? sIn.octets[sIn.lus] : 0;
        sIn.lus++;
        sIn.tampon |= octet << (24 - sIn.nbBits);
        sIn.nbBits += 8;
    }
}

inline uint32_t Regarde(int n)
{
    Remplit();
    // A shift by 32 is undefined in C++, hence the separate answer for n = 0, which DecodeP asks
    // for when its symbol is 1.
    return n == 0 ? 0 : sIn.tampon >> (32 - n);
}

inline void Consomme(int n)
{
    sIn.tampon <<= n;
    sIn.nbBits -= n;
}

inline uint32_t LitBits(int n)
{
    const uint32_t v = Regarde(n);
    Consomme(n);
    return v;
}

// Fills the table from its lengths; false when they do not form a
// complete prefix code.
Boolean ConstruitTable(TableCode *t, int n, int bits)
{
    t->n = n;
    t->bits = bits;
    t->seul = -1;
    memset(t->nbParLongueur, 0, sizeof t->nbParLongueur);
    for (int i = 0; i < n; i++) {
        if (t->longueurs[i] > kLongueurCodeMax)
            return false;
        t->nbParLongueur[t->longueurs[i]]++;
    }
    // A code of length l takes 2^(16 - l) of the 65536 possible 16-bit patterns. Lengths 1, 2, 2
    // give 32768 + 16384 + 16384 = 65536, a complete code. A smaller sum leaves patterns without a
    // symbol and a larger one makes codes collide; both are refused, as is a table of zeros alone.
    uint32_t kraft = 0;
    for (int l = 1; l <= kLongueurCodeMax; l++)
        kraft += (uint32_t)t->nbParLongueur[l] << (kLongueurCodeMax - l);
    if (kraft != 1u << kLongueurCodeMax)
        return false;
    // `decalage` gives where the symbols of each length start in symbolesTries. Filling it in
    // symbol order leaves them sorted by length, then by symbol, the order in which the codes are
    // numbered below.
    uint16_t decalage[kLongueurCodeMax + 2];
    decalage[1] = 0;
    for (int l = 1; l <= kLongueurCodeMax; l++)
        decalage[l + 1] = (uint16_t)(decalage[l] + t->nbParLongueur[l]);
    for (int i = 0; i < n; i++)
        if (t->longueurs[i])
            t->symbolesTries[decalage[t->longueurs[i]]++] = (uint16_t)i;
    // Direct entries for the codes of at most `bits` bits.
    memset(t->longueurDirecte, 0, (size_t)1 << bits);
    uint32_t code = 0;
    int k = 0;
    for (int l = 1; l <= kLongueurCodeMax; l++) {
        for (int j = 0; j < t->nbParLongueur[l]; j++, k++, code++) {
            if (l > bits)
                continue;
            // A short code fills all the entries that begin with it. With bits = 8, the 2-bit code
            // 01 fills entries 64 to 127, whatever the six bits after it.
            const uint32_t premier = code << (bits - l);
            const uint32_t nb = 1u << (bits - l);
            for (uint32_t e = 0; e < nb; e++) {
                t->directe[premier + e] = t->symbolesTries[k];
                t->longueurDirecte[premier + e] = (uint8_t)l;
            }
        }
        code <<= 1;
    }
    return true;
}

// Sets a table whose symbol costs no bits. The counts and direct entries keep their former
// contents, which does no harm because DecodeSymbole tests `seul` first; ConstruitTable resets it
// to -1.
void TableSeule(TableCode *t, int n, int symbole)
{
    t->n = n;
    t->seul = symbole;
    memset(t->longueurs, 0, (size_t)n);
}

int DecodeSymbole(const TableCode *t)
{
    if (t->seul >= 0)
        return t->seul;
    const uint32_t premiers = Regarde(t->bits);
    if (t->longueurDirecte[premiers]) {
        Consomme(t->longueurDirecte[premiers]);
        return t->directe[premiers];
    }
    // A longer code: the canonical walk over all 16 bits.
    const uint32_t bits16 = Regarde(kLongueurCodeMax);
    // `premier` is the first code of length l and `index` the number of symbols with shorter
    // codes. With lengths 1, 2, 2 and the bits 10, length 1 fails (1 - 0 is not below 1), then
    // code 2 meets premier 2 and yields symbolesTries[1].
    uint32_t code = 0, premier = 0, index = 0;
    for (int l = 1; l <= kLongueurCodeMax; l++) {
        code |= (bits16 >> (kLongueurCodeMax - l)) & 1;
        const uint32_t nb = t->nbParLongueur[l];
        if (code - premier < nb) {
            Consomme(l);
            return t->symbolesTries[index + code - premier];
        }
        index += nb;
        premier = (premier + nb) << 1;
        code <<= 1;
    }
    // A complete code always ends above; kept for safety.
    Consomme(kLongueurCodeMax);
    return 0;
}

// --- Decoder state ---------------------------------------------------------

struct Decodeur {
    uint8_t fenetre[kTailleDico];
    uint32_t position;
    uint32_t resteBloc;
    TableCode tableT, tableC, tableP;
    int resteCopie;
    uint32_t sourceCopie;
};
Decodeur *sDec;

// Reads the lengths of the T or P table, refusing a count or a sole symbol that the table cannot
// hold. The lengths not sent become 0, so nothing remains from the previous block.
Boolean LitLongueursPT(TableCode *t, int nn, int nbit, int special)
{
    const int n = (int)LitBits(nbit);
    if (n == 0) {
        const int c = (int)LitBits(nbit);
        if (c >= nn)
            return false;
        TableSeule(t, nn, c);
        return true;
    }
    if (n > nn)
        return false;
    int i = 0;
    while (i < n) {
        int c = (int)LitBits(3);
        // Lengths up to 6 fit in the three bits. From 7 on, each further 1 bit adds one and a 0
        // bit ends the number: 111 110 reads as 9.
        if (c == 7) {
            while (LitBits(1) == 1) {
                if (++c > kLongueurCodeMax)
                    return false;
            }
        }
        t->longueurs[i++] = (uint8_t)c;
        // For the T table, two bits after the third length tell how many zero lengths follow, 0 to
        // 3. The P table passes -1, which `i` cannot equal.
        if (i == special) {
            int zeros = (int)LitBits(2);
            while (zeros-- > 0 && i < nn)
                t->longueurs[i++] = 0;
        }
    }
    while (i < nn)
        t->longueurs[i++] = 0;
    return ConstruitTable(t, nn, kBitsTablePT);
}

Boolean LitLongueursC()
{
    TableCode *t = &sDec->tableC;
    const int n = (int)LitBits(kCBits);
    if (n == 0) {
        const int c = (int)LitBits(kCBits);
        if (c >= kNC)
            return false;
        TableSeule(t, kNC, c);
        return true;
    }
    if (n > kNC)
        return false;
    int i = 0;
    while (i < n) {
        int c = DecodeSymbole(&sDec->tableT);
        if (c <= 2) {
            // Symbol 0 is one zero length, 1 a run of 3 to 18, and 2 a run of 20 or more. A run
            // may pass `n`, but one passing the end of the table is refused.
            int zeros = c == 0 ? 1 : c == 1 ? (int)LitBits(4) + 3 : (int)LitBits(kCBits) + 20;
            if (i + zeros > kNC)
                return false;
            while (zeros-- > 0)
                t->longueurs[i++] = 0;
        } else {
            t->longueurs[i++] = (uint8_t)(c - 2);
        }
    }
    while (i < kNC)
        t->longueurs[i++] = 0;
    return ConstruitTable(t, kNC, kBitsTableC);
}

// The next literal-and-length symbol, or -1 after a damaged table.
int DecodeC()
{
    if (sDec->resteBloc == 0) {
        sDec->resteBloc = LitBits(16);
        // The order matters: the lengths of the C table are themselves coded with the T table, so
        // that one has to be built first. The || also stops at the first damaged table.
        if (!LitLongueursPT(&sDec->tableT, kNT, kTBits, 3) || !LitLongueursC() ||
            !LitLongueursPT(&sDec->tableP, kNP, kPBits, -1)) {
            error("Bad table");
            return -1;
        }
    }
    sDec->resteBloc--;
    return DecodeSymbole(&sDec->tableC);
}

// Returns distance - 1. The symbol gives the bit count and the leading 1 is implied, so only the
// bits below it are read: symbol 5 followed by 0100 gives 16 + 4 = 20, and symbol 0 gives 0.
uint32_t DecodeP()
{
    uint32_t j = (uint32_t)DecodeSymbole(&sDec->tableP);
    if (j != 0)
        j = (1u << (j - 1)) + LitBits((int)j - 1);
    return j;
}

// --- Bit output ------------------------------------------------------------

struct Sortie {
    uint8_t *octets;
    uint32_t capacite;
    uint32_t ecrits;
    uint32_t tampon;
    int nbBits;
    Boolean impaquetable;
};
Sortie sOut;

void EcritBits(int n, uint32_t x)
{
    if (n == 0)
        return;
    // Fewer than 8 bits wait between calls and no call adds more than 16, so the pending bits fit
    // in 32; older bits shifted out at the top were already written.
    sOut.tampon = (sOut.tampon << n) | (x & ((1u << n) - 1));
    sOut.nbBits += n;
    while (sOut.nbBits >= 8) {
        sOut.nbBits -= 8;
        const uint8_t octet = (uint8_t)(sOut.tampon >> sOut.nbBits);
        // A full output drops the byte and raises `impaquetable`, which the loops in EnvoieBloc
        // and EncodeLZH test to give up early.
        if (sOut.ecrits >= sOut.capacite) {
            sOut.impaquetable = true;
        } else {
            sOut.octets[sOut.ecrits++] = octet;
        }
    }
}

// --- Encoder ---------------------------------------------------------------

struct Symbole {
    uint16_t code;     // literal or length + 253
    uint16_t position; // distance - 1, for a match
};

struct Encodeur {
    uint16_t freqC[kNC];
    uint16_t freqP[kNP];
    uint16_t freqT[kNT];
    uint8_t longueurC[kNC];
    uint16_t codeC[kNC];
    // Shared by the T and P trees in turn, hence sized for the larger one. The T codes must be
    // written out before the P tree is built over them.
    uint8_t longueurPT[kNT];
    uint16_t codePT[kNT];
    int32_t tete[1 << 15];
    int32_t precedent[kTailleDico];
};
Encodeur *sEnc;
Symbole *sSymboles;
int sNbSymboles;
int sOctetsTampon;

// Builds a length-limited Huffman code. Returns the only symbol (or 0)
// when fewer than two have a frequency, else n.
int FaitArbre(int n, const uint16_t *freq, uint8_t *longueur, uint16_t *code)
{
    int feuilles[kNC];
    int nb = 0;
    for (int i = 0; i < n; i++) {
        longueur[i] = 0;
        if (freq[i])
            feuilles[nb++] = i;
    }
    // A lone symbol needs no code: its length stays 0, so EcritBits writes nothing for it. The
    // returned symbol is below n, which is how the caller tells this case from a full tree.
    if (nb < 2) {
        const int seul = nb == 1 ? feuilles[0] : 0;
        code[seul] = 0;
        return seul;
    }
    // Huffman by repeated merging of the two lightest nodes (n is small).
    uint32_t poids[2 * kNC];
    int parent[2 * kNC];
    int actifs[2 * kNC];
    int nbActifs = 0;
    for (int k = 0; k < nb; k++) {
        poids[k] = freq[feuilles[k]];
        parent[k] = -1;
        actifs[nbActifs++] = k;
    }
    int suivant = nb;
    while (nbActifs > 1) {
        int a = 0, b = 1;
        if (poids[actifs[b]] < poids[actifs[a]]) {
            a = 1;
            b = 0;
        }
        for (int k = 2; k < nbActifs; k++) {
            if (poids[actifs[k]] < poids[actifs[a]]) {
                b = a;
                a = k;
            } else if (poids[actifs[k]] < poids[actifs[b]]) {
                b = k;
            }
        }
        const int na = actifs[a], nbn = actifs[b];
        poids[suivant] = poids[na] + poids[nbn];
        parent[suivant] = -1;
        parent[na] = parent[nbn] = suivant;
        // The merged node takes the lower slot and the last active node fills the higher one.
        // Replacing the higher slot first keeps the lower one valid even when the higher is the
        // last.
        const int hi = a > b ? a : b, lo = a > b ? b : a;
        actifs[hi] = actifs[--nbActifs];
        actifs[lo] = suivant++;
    }
    uint16_t nbParLongueur[kLongueurCodeMax + 1] = {0};
    int profondeur[kNC];
    for (int k = 0; k < nb; k++) {
        int d = 0;
        for (int x = k; parent[x] >= 0; x = parent[x])
            d++;
        profondeur[k] = d;
        // Leaves deeper than 16 are counted as 16, which can push the sum below over 65536.
        nbParLongueur[d > kLongueurCodeMax ? kLongueurCodeMax : d]++;
    }
    uint32_t kraft = 0;
    for (int l = 1; l <= kLongueurCodeMax; l++)
        kraft += (uint32_t)nbParLongueur[l] << (kLongueurCodeMax - l);
    // Each turn drops one 16-bit code and splits the longest shorter one into two, which keeps the
    // leaf count and lowers the sum by 1. Depths 1 to 16 plus 17, 17 give three codes of 16 and a
    // sum of 65537; one turn makes it four of 16, none of 15, and 65536.
    while (kraft != 1u << kLongueurCodeMax) {
        nbParLongueur[kLongueurCodeMax]--;
        for (int l = kLongueurCodeMax - 1; l > 0; l--)
            if (nbParLongueur[l]) {
                nbParLongueur[l]--;
                nbParLongueur[l + 1] += 2;
                break;
            }
        kraft--;
    }
    // The deepest leaves, lightest first, take the longest codes.
    int ordre[kNC];
    for (int k = 0; k < nb; k++)
        ordre[k] = k;
    for (int k = 1; k < nb; k++) {
        const int x = ordre[k];
        int j = k - 1;
        while (j >= 0 && (profondeur[ordre[j]] < profondeur[x] ||
                          (profondeur[ordre[j]] == profondeur[x] && poids[ordre[j]] > poids[x]))) {
            ordre[j + 1] = ordre[j];
            j--;
        }
        ordre[j + 1] = x;
    }
    int k = 0;
    for (int l = kLongueurCodeMax; l >= 1; l--)
        for (int j = 0; j < nbParLongueur[l]; j++)
            longueur[feuilles[ordre[k++]]] = (uint8_t)l;
    // Codes are numbered as ConstruitTable numbers them, by length and then by symbol; otherwise
    // the decoder, which receives just the lengths, would assign different codes. Lengths 1, 2, 2
    // give 0, 10, 11.
    uint16_t debut[kLongueurCodeMax + 2];
    debut[1] = 0;
    for (int l = 1; l <= kLongueurCodeMax; l++)
        debut[l + 1] = (uint16_t)((debut[l] + nbParLongueur[l]) << 1);
    for (int i = 0; i < n; i++)
        if (longueur[i])
            code[i] = debut[longueur[i]]++;
    return n;
}

// Counts the T symbols that EcritLongueursC will write. Both must cut the zero runs in the same
// way, or a symbol could be written that was given no code here.
void CompteFreqT()
{
    memset(sEnc->freqT, 0, sizeof sEnc->freqT);
    int n = kNC;
    while (n > 0 && sEnc->longueurC[n - 1] == 0)
        n--;
    int i = 0;
    while (i < n) {
        const int k = sEnc->longueurC[i++];
        if (k == 0) {
            int nb = 1;
            while (i < n && sEnc->longueurC[i] == 0) {
                i++;
                nb++;
            }
            if (nb <= 2)
                sEnc->freqT[0] = (uint16_t)(sEnc->freqT[0] + nb);
            else if (nb <= 18)
                sEnc->freqT[1]++;
            else if (nb == 19) {
                // A run of 19 falls between the two run symbols, 3 to 18 and 20 up, so it is split
                // into a single zero and a run of 18.
                sEnc->freqT[0]++;
                sEnc->freqT[1]++;
            } else
                sEnc->freqT[2]++;
        } else {
            sEnc->freqT[k + 2]++;
        }
    }
}

void EcritLongueursPT(int n, int nbit, int special)
{
    while (n > 0 && sEnc->longueurPT[n - 1] == 0)
        n--;
    EcritBits(nbit, (uint32_t)n);
    int i = 0;
    while (i < n) {
        const int k = sEnc->longueurPT[i++];
        if (k <= 6)
            EcritBits(3, (uint32_t)k);
        else
            EcritBits(k - 3, (1u << (k - 3)) - 2);
        if (i == special) {
            while (i < 6 && sEnc->longueurPT[i] == 0)
                i++;
            // `i` stops at 6 at most, so the skipped count is 0 to 3 and fits the two bits that
            // LitLongueursPT reads back.
            EcritBits(2, (uint32_t)(i - 3) & 3);
        }
    }
}

void EcritLongueursC()
{
    int n = kNC;
    while (n > 0 && sEnc->longueurC[n - 1] == 0)
        n--;
    EcritBits(kCBits, (uint32_t)n);
    int i = 0;
    while (i < n) {
        const int k = sEnc->longueurC[i++];
        if (k == 0) {
            int nb = 1;
            while (i < n && sEnc->longueurC[i] == 0) {
                i++;
                nb++;
            }
            if (nb <= 2) {
                for (int j = 0; j < nb; j++)
                    EcritBits(sEnc->longueurPT[0], sEnc->codePT[0]);
            } else if (nb <= 18) {
                EcritBits(sEnc->longueurPT[1], sEnc->codePT[1]);
                EcritBits(4, (uint32_t)(nb - 3));
            } else if (nb == 19) {
                EcritBits(sEnc->longueurPT[0], sEnc->codePT[0]);
                EcritBits(sEnc->longueurPT[1], sEnc->codePT[1]);
                EcritBits(4, 15);
            } else {
                EcritBits(sEnc->longueurPT[2], sEnc->codePT[2]);
                EcritBits(kCBits, (uint32_t)(nb - 20));
            }
        } else {
            EcritBits(sEnc->longueurPT[k + 2], sEnc->codePT[k + 2]);
        }
    }
}

int BitsPosition(uint32_t p)
{
    int c = 0;
    while (p) {
        p >>= 1;
        c++;
    }
    return c;
}

// Writes the gathered symbols as one block and empties the buffer. The trees come from this
// block's own counts, so the codes can change from block to block.
void EnvoieBloc()
{
    if (sNbSymboles == 0)
        return;
    int racine = FaitArbre(kNC, sEnc->freqC, sEnc->longueurC, sEnc->codeC);
    EcritBits(16, (uint32_t)sNbSymboles);
    if (racine >= kNC) {
        CompteFreqT();
        racine = FaitArbre(kNT, sEnc->freqT, sEnc->longueurPT, sEnc->codePT);
        if (racine >= kNT) {
            EcritLongueursPT(kNT, kTBits, 3);
        } else {
            EcritBits(kTBits, 0);
            EcritBits(kTBits, (uint32_t)racine);
        }
        EcritLongueursC();
    } else {
        // With a single literal-and-length symbol the T table has nothing to code, but the decoder
        // still reads it: it gets a count of 0 and symbol 0, then the C table names its symbol.
        EcritBits(kTBits, 0);
        EcritBits(kTBits, 0);
        EcritBits(kCBits, 0);
        EcritBits(kCBits, (uint32_t)racine);
    }
    // This overwrites the T codes, which have served their purpose by now. A block without matches
    // gets 0 here and sends a table naming symbol 0.
    racine = FaitArbre(kNP, sEnc->freqP, sEnc->longueurPT, sEnc->codePT);
    if (racine >= kNP) {
        EcritLongueursPT(kNP, kPBits, -1);
    } else {
        EcritBits(kPBits, 0);
        EcritBits(kPBits, (uint32_t)racine);
    }
    for (int i = 0; i < sNbSymboles && !sOut.impaquetable; i++) {
        const Symbole &s = sSymboles[i];
        EcritBits(sEnc->longueurC[s.code], sEnc->codeC[s.code]);
        if (s.code >= 256) {
            const int c = BitsPosition(s.position);
            EcritBits(sEnc->longueurPT[c], sEnc->codePT[c]);
            // The symbol already tells where the top bit is, so only the c - 1 bits below it
            // follow. Position 20 is 10100: c = 5, the mask is 0xF, and 0100 is written.
            if (c > 1)
                EcritBits(c - 1, s.position & (0xFFFFu >> (17 - c)));
        }
    }
    memset(sEnc->freqC, 0, sizeof sEnc->freqC);
    memset(sEnc->freqP, 0, sizeof sEnc->freqP);
    sNbSymboles = 0;
    sOctetsTampon = 0;
}

void Emet(uint16_t code, uint16_t position)
{
    // Coded size in the symbol buffer: a literal 1 byte, a match 3, and a
    // flag byte for every 8 symbols.
    const int cout = (code >= 256 ? 3 : 1) + (sNbSymboles % 8 == 0 ? 1 : 0);
    // The block goes out before the symbol that would overfill it. As each symbol costs at least
    // 1, a block holds at most 16360, which fits sSymboles, the 16-bit count in the header and the
    // 16-bit frequencies.
    if (sOctetsTampon + cout > kTailleTampon - kMarge)
        EnvoieBloc();
    sSymboles[sNbSymboles].code = code;
    sSymboles[sNbSymboles].position = position;
    sNbSymboles++;
    sOctetsTampon += cout;
    sEnc->freqC[code]++;
    if (code >= 256)
        sEnc->freqP[BitsPosition(position)]++;
}

const int kLongueurChaine = 128;

// Mixes three bytes, the shortest match, into 15 bits, the size of `tete`.
inline uint32_t Hache(const uint8_t *p) { return ((uint32_t)p[0] << 7 ^ (uint32_t)p[1] << 4 ^ p[2]) & 0x7FFF; }

void InsereHache(const uint8_t *texte, uint32_t n, uint32_t pos)
{
    // The last two positions have no three bytes to hash and stay out of the chains.
    if (pos + 2 >= n)
        return;
    const uint32_t h = Hache(texte + pos);
    sEnc->precedent[pos & kMasqueDico] = sEnc->tete[h];
    sEnc->tete[h] = (int32_t)pos;
}

// The longest match for the bytes at pos, at most 8191 bytes back.
int ChercheCorrespondance(const uint8_t *texte, uint32_t n, uint32_t pos, uint32_t *distance)
{
    int meilleure = 0;
    if (pos + 2 >= n)
        return 0;
    const int maximum = (int)(n - pos < (uint32_t)kLongueurMax ? n - pos : (uint32_t)kLongueurMax);
    int32_t candidat = sEnc->tete[Hache(texte + pos)];
    for (int essais = 0; candidat >= 0 && essais < kLongueurChaine; essais++) {
        const uint32_t d = pos - (uint32_t)candidat;
        // Chains run from newer to older positions, so the first one out of the window ends the
        // search. The search must come before InsereHache for the same position, or it would meet
        // itself at distance 0.
        if (d == 0 || d >= kTailleDico)
            break;
        const uint8_t *a = texte + candidat, *b = texte + pos;
        // A longer match has to agree at the byte where the best one stopped, so this test spares
        // most useless comparisons. The index stays in range because a match of `maximum` bytes
        // leaves the loop.
        if (a[meilleure] == b[meilleure]) {
            int l = 0;
            while (l < maximum && a[l] == b[l])
                l++;
            if (l > meilleure) {
                meilleure = l;
                *distance = d;
                if (l == maximum)
                    break;
            }
        }
        const int32_t suivant = sEnc->precedent[(uint32_t)candidat & kMasqueDico];
        // `precedent` reuses its slots every 8192 positions. A link that does not go back means
        // the slot now belongs to a newer position, and following it could loop.
        if (suivant >= candidat)
            break;
        candidat = suivant;
    }
    return meilleure;
}

} // namespace

// The reason of the last failure, for the caller's report.
static char sMessageErreur[256];

void error(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsnprintf(sMessageErreur, sizeof sMessageErreur, format, ap);
    va_end(ap);
    sErreur = true;
    // Said on the log only: the codec runs inside opens that may be silent,
    // and a box here would stop them; the caller sees the short count.
    fprintf(stderr, "Unrecoverable error while unpacking file: %s\n", sMessageErreur);
}

const char *LZHErreur(void) { return sErreur ? sMessageErreur : nullptr; }

Boolean LZHEntreeDepassee(void)
{
    // Bits waiting in the buffer were fetched but not used, so they are taken off. For 10 input
    // bytes, lus = 14 with 32 bits waiting makes 80 bits used, exactly the input; with 25 waiting
    // it makes 87, past the end.
    const uint64_t consommes = (uint64_t)sIn.lus * 8 - (uint64_t)sIn.nbBits;
    return consommes > (uint64_t)sIn.longueur * 8;
}

uint32_t DecodeLZH(int32_t, const void *entree, uint32_t longueurEntree, int32_t, void *sortie,
                   uint32_t longueurSortie)
{
    sIn = Entree();
    sIn.octets = (const uint8_t *)entree;
    sIn.longueur = entree ? longueurEntree : 0;
    if (longueurSortie == 0 || !sortie)
        return 0;
    // Allocated by the first decode and kept for the following ones, unlike the encoder's buffers,
    // which go at the end of each call.
    if (!sDec)
        sDec = (Decodeur *)NewPtrMemClear((Size)sizeof(Decodeur), TELO_FOURCC('l', 'z', 'h', 'd'));
    if (!sDec) {
        error("Out of memory.");
        return 0;
    }
    sErreur = false;
    sDec->position = 0;
    sDec->resteBloc = 0;
    sDec->resteCopie = 0;
    Remplit();
    uint8_t *out = (uint8_t *)sortie;
    uint32_t ecrits = 0;
    while (ecrits < longueurSortie) {
        if (sDec->resteCopie > 0) {
            // One byte is copied per turn and stored back at once, so a match may overlap its own
            // output: distance 1 and length 5 repeat the last byte five times.
            const uint8_t octet = sDec->fenetre[sDec->sourceCopie];
            sDec->sourceCopie = (sDec->sourceCopie + 1) & kMasqueDico;
            sDec->resteCopie--;
            sDec->fenetre[sDec->position] = octet;
            sDec->position = (sDec->position + 1) & kMasqueDico;
            out[ecrits++] = octet;
            continue;
        }
        const int c = DecodeC();
        if (c < 0)
            break;
        if (c < 256) {
            sDec->fenetre[sDec->position] = (uint8_t)c;
            sDec->position = (sDec->position + 1) & kMasqueDico;
            out[ecrits++] = (uint8_t)c;
        } else {
            const uint32_t p = DecodeP();
            // Symbol 256 gives 3 bytes and 509 gives 256. The copying starts on the next turn and
            // stops early if the output fills up.
            sDec->resteCopie = c - (256 - kSeuil);
            sDec->sourceCopie = (sDec->position - p - 1) & kMasqueDico;
        }
    }
    return ecrits;
}

uint32_t EncodeLZH(int32_t, const void *entree, uint32_t longueurEntree, int32_t, void *sortie, uint32_t capacite)
{
    if (!entree || !sortie || longueurEntree == 0)
        return 0;
    sEnc = (Encodeur *)NewPtrMemClear((Size)sizeof(Encodeur), TELO_FOURCC('l', 'z', 'h', 'e'));
    sSymboles = (Symbole *)NewPtrMem((Size)sizeof(Symbole) * kTailleTampon, TELO_FOURCC('l', 'z', 'h', 'b'));
    if (!sEnc || !sSymboles) {
        error("Out of memory.");
        if (sEnc)
            DisposePtrMem((Ptr)sEnc);
        if (sSymboles)
            DisposePtrMem((Ptr)sSymboles);
        sEnc = nullptr;
        sSymboles = nullptr;
        return 0;
    }
    // Sets each head to -1, the empty chain; a 0 would pass for position 0 of the input.
    memset(sEnc->tete, 0xFF, sizeof sEnc->tete);
    sNbSymboles = 0;
    sOctetsTampon = 0;
    sOut = Sortie();
    sOut.octets = (uint8_t *)sortie;
    // Output as long as the input is no gain either.
    sOut.capacite = capacite < longueurEntree ? capacite : longueurEntree;
    const uint8_t *texte = (const uint8_t *)entree;
    const uint32_t n = longueurEntree;
    uint32_t pos = 0;
    int longueurPrec = 0;
    uint32_t distancePrec = 0;
    Boolean avecPrec = false;
    while (!sOut.impaquetable) {
        uint32_t distance = 0;
        int longueur = 0;
        if (pos < n) {
            longueur = ChercheCorrespondance(texte, n, pos, &distance);
            InsereHache(texte, n, pos);
        }
        if (avecPrec) {
            // The match found at pos - 1 waits one step. If the one at pos is longer, or the
            // waiting one is under 3 bytes, the earlier byte goes out as a literal and the new
            // match waits in turn.
            if (longueur > longueurPrec || longueurPrec < kSeuil) {
                Emet(texte[pos - 1], 0);
            } else {
                Emet((uint16_t)(longueurPrec + 256 - kSeuil), (uint16_t)(distancePrec - 1));
                const uint32_t fin = pos - 1 + (uint32_t)longueurPrec;
                // Positions inside the match must enter the chains too, to be found later; pos - 1
                // and pos are already there. A match of 5 at position 10, settled at pos = 11,
                // inserts 12 to 14 and resumes at 15.
                for (uint32_t q = pos + 1; q < fin; q++)
                    InsereHache(texte, n, q);
                pos = fin;
                avecPrec = false;
                continue;
            }
        }
        if (pos >= n)
            break;
        longueurPrec = longueur;
        distancePrec = distance;
        avecPrec = true;
        pos++;
    }
    if (!sOut.impaquetable) {
        EnvoieBloc();
        // Seven zero bits push out a last partial byte; if none is pending, they stay unwritten.
        EcritBits(7, 0);
    }
    DisposePtrMem((Ptr)sEnc);
    DisposePtrMem((Ptr)sSymboles);
    sEnc = nullptr;
    sSymboles = nullptr;
    if (sOut.impaquetable || sOut.ecrits >= longueurEntree)
        return 0;
    return sOut.ecrits;
}
