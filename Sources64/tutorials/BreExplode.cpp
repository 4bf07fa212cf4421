// The implode format's decoder (see the header). Codes are canonical
// Huffman codes whose bits the stream stores inverted; bits are read least
// significant first. The output area keeps the last 4096 bytes as the
// copy window: whenever it holds 8192 bytes its first 4096 are written.
#include "BreExplode.h"

#include "TeloTypes.h"

#include <cstdlib>
#include <cstring>

namespace {

const int32_t kTailleTranche = 2048;
const int32_t kTailleFenetre = 4096;
const int32_t kTailleSortie = 8192;
const int32_t kMaxBitsCode = 13;
const int32_t kLongueurFin = 519;

struct Huffman {
    int16_t nombre[kMaxBitsCode + 1]; // codes of each length
    int16_t symbole[256];             // symbols in canonical order
};

// The format's three fixed codes, run-length coded: low nibble the code
// length, high nibble the repeat count less one.
const uint8_t kLongueursLitteraux[] = {
    11, 124, 8,   7,   28,  7,   188, 13,  76,  4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
    7,  6,   7,   8,   7,   6,   55,  8,   23,  24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
    7,  24,  6,   11,  9,   6,   7,   22,  7,   11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
    8,  12,  5,   38,  5,   38,  5,   11,  7,   5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
    44, 253, 253, 253, 252, 252, 252, 13,  12,  45, 12, 45, 12, 61, 12, 45, 44, 173};
const uint8_t kLongueursLongueurs[] = {2, 35, 36, 53, 38, 23};
const uint8_t kLongueursDistances[] = {2, 20, 53, 230, 247, 151, 248};
const int16_t kBaseLongueur[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
const uint8_t kBitsLongueur[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// The working block, 16384 bytes at most.
struct Etat {
    uint32_t bits;       // bit buffer
    int32_t nbBits;      // bits held in it
    int32_t position;    // next byte of the chunk
    int32_t remplis;     // bytes of the chunk
    int32_t consommes;   // input bytes moved into chunks so far
    int32_t remplisSortie;
    const uint8_t *entree;
    int32_t longueur;
    FILE *fichier;
    Boolean casse;
    uint8_t tranche[kTailleTranche];
    uint8_t sortie[kTailleSortie];
    Huffman litteraux, longueurs, distances;
};
static_assert(sizeof(Etat) <= 16384, "the explode state fits its 16 KB block");

void Construit(Huffman *h, const uint8_t *rep, int32_t n)
{
    int16_t longueur[256];
    int32_t symboles = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t fois = (rep[i] >> 4) + 1;
        for (int32_t k = 0; k < fois && symboles < 256; k++)
            longueur[symboles++] = (int16_t)(rep[i] & 15);
    }
    memset(h->nombre, 0, sizeof h->nombre);
    for (int32_t s = 0; s < symboles; s++)
        h->nombre[longueur[s]]++;
    int16_t decalage[kMaxBitsCode + 1];
    decalage[1] = 0;
    for (int32_t l = 1; l < kMaxBitsCode; l++)
        decalage[l + 1] = (int16_t)(decalage[l] + h->nombre[l]);
    for (int32_t s = 0; s < symboles; s++)
        if (longueur[s] != 0)
            h->symbole[decalage[longueur[s]]++] = (int16_t)s;
}

// Moves the next chunk into the input buffer; a short last chunk sits in a
// buffer filled with 0xFF. False when the input is exhausted.
Boolean ChargeTranche(Etat *e)
{
    const int32_t reste = e->longueur - e->consommes;
    if (reste <= 0)
        return 0;
    const int32_t n = reste < kTailleTranche ? reste : kTailleTranche;
    if (n < kTailleTranche)
        memset(e->tranche, 0xFF, sizeof e->tranche);
    memcpy(e->tranche, e->entree + e->consommes, (size_t)n);
    e->consommes += n;
    e->remplis = n;
    e->position = 0;
    return 1;
}

int32_t Octet(Etat *e)
{
    if (e->position >= e->remplis && !ChargeTranche(e)) {
        e->casse = 1;
        return 0;
    }
    return e->tranche[e->position++];
}

int32_t Bits(Etat *e, int32_t n)
{
    while (e->nbBits < n) {
        const int32_t b = Octet(e);
        if (e->casse)
            return 0;
        e->bits |= (uint32_t)b << e->nbBits;
        e->nbBits += 8;
    }
    const int32_t valeur = (int32_t)(e->bits & ((1u << n) - 1));
    e->bits >>= n;
    e->nbBits -= n;
    return valeur;
}

// One symbol of a code, or -1 for an invalid code or missing input.
int32_t Decode(Etat *e, const Huffman *h)
{
    int32_t code = 0, premier = 0, index = 0;
    for (int32_t l = 1; l <= kMaxBitsCode; l++) {
        code |= Bits(e, 1) ^ 1;
        if (e->casse)
            return -1;
        const int32_t nombre = h->nombre[l];
        if (code < premier + nombre)
            return h->symbole[index + (code - premier)];
        index += nombre;
        premier = (premier + nombre) << 1;
        code <<= 1;
    }
    return -1;
}

Boolean Ecrit(Etat *e, int32_t n)
{
    return n == 0 || fwrite(e->sortie, 1, (size_t)n, e->fichier) == (size_t)n;
}

Boolean Ajoute(Etat *e, uint8_t octet)
{
    e->sortie[e->remplisSortie++] = octet;
    if (e->remplisSortie == kTailleSortie) {
        if (!Ecrit(e, kTailleFenetre))
            return 0;
        memmove(e->sortie, e->sortie + kTailleFenetre, kTailleSortie - kTailleFenetre);
        e->remplisSortie = kTailleSortie - kTailleFenetre;
    }
    return 1;
}

// The bytes decoded so far, bounded by the window the area keeps.
int32_t Disponibles(int64_t total)
{
    return total < kTailleFenetre ? (int32_t)total : kTailleFenetre;
}

int32_t Decompresse(Etat *e)
{
    const int32_t litteral = Octet(e);
    const int32_t dictionnaire = Octet(e);
    if (e->casse)
        return kExplodeFluxCasse;
    if (dictionnaire < 4 || dictionnaire > 6)
        return kExplodeDictionnaireInvalide;
    if (litteral > 1)
        return kExplodeModeLitteralInvalide;
    int64_t total = 0;
    for (;;) {
        const int32_t drapeau = Bits(e, 1);
        if (e->casse)
            return kExplodeFluxCasse;
        if (drapeau) {
            const int32_t symbole = Decode(e, &e->longueurs);
            if (symbole < 0)
                return kExplodeFluxCasse;
            const int32_t longueur = kBaseLongueur[symbole] + Bits(e, kBitsLongueur[symbole]);
            if (e->casse)
                return kExplodeFluxCasse;
            if (longueur == kLongueurFin)
                break;
            const int32_t basses = longueur == 2 ? 2 : dictionnaire;
            const int32_t haut = Decode(e, &e->distances);
            if (haut < 0)
                return kExplodeFluxCasse;
            const int32_t distance = (haut << basses) + Bits(e, basses) + 1;
            if (e->casse || distance > Disponibles(total))
                return kExplodeFluxCasse;
            for (int32_t i = 0; i < longueur; i++) {
                if (!Ajoute(e, e->sortie[e->remplisSortie - distance]))
                    return kExplodeFluxCasse;
                total++;
            }
        } else {
            const int32_t octet = litteral ? Decode(e, &e->litteraux) : Bits(e, 8);
            if (octet < 0 || e->casse)
                return kExplodeFluxCasse;
            if (!Ajoute(e, (uint8_t)octet))
                return kExplodeFluxCasse;
            total++;
        }
    }
    return Ecrit(e, e->remplisSortie) ? kExplodeFini : kExplodeFluxCasse;
}

} // namespace

int32_t ExplodeVersFichier(const uint8_t *entree, int32_t longueur, FILE *sortie)
{
    if (longueur == 4)
        return kExplodeQuatreOctets;
    if (!entree || longueur < 4 || !sortie)
        return kExplodeFluxCasse;
    Etat *e = (Etat *)calloc(1, sizeof(Etat));
    if (!e)
        return kExplodeFluxCasse;
    e->entree = entree;
    e->longueur = longueur;
    e->fichier = sortie;
    Construit(&e->litteraux, kLongueursLitteraux, (int32_t)sizeof kLongueursLitteraux);
    Construit(&e->longueurs, kLongueursLongueurs, (int32_t)sizeof kLongueursLongueurs);
    Construit(&e->distances, kLongueursDistances, (int32_t)sizeof kLongueursDistances);
    const int32_t resultat = Decompresse(e);
    free(e);
    return resultat;
}
