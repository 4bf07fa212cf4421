// LZW coding of the current file's stream. Codes start 9 bits wide and grow
// to 12; the compressor restarts its dictionary after the code that fills
// entry 4095, the decoder one code earlier (it adds each entry one code
// later), so both sides change width and restart at the same code of the
// stream. Nothing is allocated while coding: tables are taken at the start
// of a stretch and freed at its end. Main thread only.
#include "BreLZW.h"

#include "Memory.h"

#include <string.h>

enum {
    kNbEntreesLZW = 4096,
    kPremierCodeLibre = 256,
    kLargeurInitiale = 9,
    kTailleSortieLZW = 8192,
    // The decoder restarts when its next free code reaches this value.
    kCodeResetDecodeur = 4094
};

// ---------------------------------------------------------------------------
// Compressor: a tree of strings, each node's children linked through their
// next sibling; node n holds the string whose code is n.

struct NoeudCompresseur {
    uint16_t octet;
    uint16_t code;
    int16_t premierEnfant; // -1 none
    int16_t suivant;       // -1 none
};

struct EtatCompresseur {
    NoeudCompresseur *noeuds;
    int32_t courant;
    int32_t prochainCode;
    int32_t largeur;
    uint32_t tampon;
    uint8_t nbBits;
    Boolean aucunOctet;
    Boolean erreur;
};

static EtatCompresseur sComp;

static void EcritOctetLZW(int octet, FILE *stream)
{
    if (stream == nullptr || putc(octet & 0xFF, stream) != (octet & 0xFF))
        sComp.erreur = true;
}

static void EmetCodeLZW(int32_t code, FILE *stream)
{
    sComp.tampon = (sComp.tampon << sComp.largeur) | (uint32_t)code;
    sComp.nbBits += sComp.largeur;
    while (sComp.nbBits > 7) {
        sComp.nbBits -= 8;
        EcritOctetLZW((int)(sComp.tampon >> sComp.nbBits), stream);
        sComp.tampon &= (1u << sComp.nbBits) - 1;
    }
}

static void RaciniseCompresseur(void)
{
    for (int i = 0; i < kNbEntreesLZW; i++) {
        sComp.noeuds[i].premierEnfant = -1;
        sComp.noeuds[i].suivant = -1;
    }
    sComp.prochainCode = kPremierCodeLibre;
    sComp.largeur = kLargeurInitiale;
}

Boolean DebutCompressionLZW(void)
{
    if (sComp.noeuds != nullptr)
        DisposePtrMem((Ptr)sComp.noeuds);
    memset(&sComp, 0, sizeof sComp);
    sComp.noeuds = (NoeudCompresseur *)NewPtrMemClear(kNbEntreesLZW * (Size)sizeof(NoeudCompresseur),
                                                      TELO_FOURCC('l', 's', 'w', '8'));
    sComp.aucunOctet = true;
    if (sComp.noeuds == nullptr) {
        sComp.erreur = true;
        return false;
    }
    return true;
}

Boolean CompresseCarLZW(int byte, FILE *stream)
{
    if (sComp.noeuds == nullptr)
        return true;
    const uint16_t b = (uint16_t)(byte & 0xFF);
    NoeudCompresseur *n = sComp.noeuds;
    if (sComp.aucunOctet) {
        sComp.aucunOctet = false;
        for (int i = 0; i < kNbEntreesLZW; i++) {
            n[i].octet = (uint16_t)(i < 256 ? i : 0);
            n[i].code = (uint16_t)(i < 256 ? i : 0);
        }
        RaciniseCompresseur();
        sComp.courant = b;
        return sComp.erreur;
    }
    int32_t dernier = -1;
    for (int32_t e = n[sComp.courant].premierEnfant; e >= 0; e = n[e].suivant) {
        if (n[e].octet == b) {
            sComp.courant = e;
            return sComp.erreur;
        }
        dernier = e;
    }
    EmetCodeLZW(n[sComp.courant].code, stream);
    const int32_t nouveau = sComp.prochainCode;
    n[nouveau].octet = b;
    n[nouveau].code = (uint16_t)nouveau;
    n[nouveau].premierEnfant = -1;
    n[nouveau].suivant = -1;
    if (dernier < 0)
        n[sComp.courant].premierEnfant = (int16_t)nouveau;
    else
        n[dernier].suivant = (int16_t)nouveau;
    sComp.prochainCode++;
    if (sComp.prochainCode == (1 << sComp.largeur))
        sComp.largeur++;
    if (sComp.prochainCode >= kNbEntreesLZW)
        RaciniseCompresseur();
    sComp.courant = b;
    return sComp.erreur;
}

Boolean FinCompressionLZW(FILE *stream)
{
    if (sComp.noeuds == nullptr) {
        Boolean erreur = sComp.erreur;
        sComp.erreur = false;
        return erreur;
    }
    if (!sComp.aucunOctet)
        EmetCodeLZW(sComp.noeuds[sComp.courant].code, stream);
    if (sComp.nbBits > 0)
        EcritOctetLZW((int)(sComp.tampon << (8 - sComp.nbBits)), stream);
    const Boolean erreur = sComp.erreur;
    DisposePtrMem((Ptr)sComp.noeuds);
    memset(&sComp, 0, sizeof sComp);
    return erreur;
}

// ---------------------------------------------------------------------------
// Decoder: node n holds its last byte and the code of its prefix, so a
// string is read backwards from its code to its root.

struct NoeudDecodeur {
    uint8_t octet;
    int16_t prefixe; // -1 for the 256 roots
};

struct EtatDecodeur {
    NoeudDecodeur *noeuds;
    uint8_t *sortie;
    int32_t prochainCode;
    int32_t largeur;
    int32_t ancienCode;
    uint8_t premierOctet;
    uint32_t tampon;
    int32_t nbBits;
    int32_t anticipe;
    Boolean anticipeValide;
    int16_t rempli;
    int16_t lu;
    Boolean premierCode;
    Boolean resetEnAttente;
    Boolean finDonnees;
};

static EtatDecodeur sDec;

static void LibereDecodeur(void)
{
    if (sDec.noeuds != nullptr)
        DisposePtrMem((Ptr)sDec.noeuds);
    if (sDec.sortie != nullptr)
        DisposePtrMem((Ptr)sDec.sortie);
    sDec.noeuds = nullptr;
    sDec.sortie = nullptr;
}

Boolean DebutDecompressionLZW(FILE *stream)
{
    LibereDecodeur();
    memset(&sDec, 0, sizeof sDec);
    const int c = stream ? getc(stream) : EOF;
    if (c == EOF) {
        sDec.finDonnees = true;
        return true;
    }
    sDec.anticipe = c;
    sDec.anticipeValide = true;
    sDec.noeuds = (NoeudDecodeur *)NewPtrMemClear(kNbEntreesLZW * (Size)sizeof(NoeudDecodeur),
                                                  TELO_FOURCC('l', 'z', 'w', '1'));
    sDec.sortie = (uint8_t *)NewPtrMemClear(kTailleSortieLZW, TELO_FOURCC('l', 's', 'w', '3'));
    if (sDec.noeuds == nullptr || sDec.sortie == nullptr) {
        LibereDecodeur();
        sDec.finDonnees = true;
        return false;
    }
    sDec.premierCode = true;
    return true;
}

// Takes the next code from the stream. Bytes missing at the end of the file
// count as bits of value 1, so a cut code is still decoded; the code after
// it finds the end.
static Boolean LitCodeLZW(FILE *stream, int32_t *code)
{
    if (!sDec.anticipeValide) {
        const int c = getc(stream);
        if (c == EOF) {
            if (sDec.nbBits < sDec.largeur) {
                sDec.finDonnees = true;
                return false;
            }
        } else {
            sDec.anticipe = c;
            sDec.anticipeValide = true;
        }
    }
    while (sDec.nbBits < sDec.largeur) {
        int octet;
        if (sDec.anticipeValide) {
            octet = sDec.anticipe;
            sDec.anticipeValide = false;
        } else {
            octet = getc(stream);
        }
        sDec.tampon = (sDec.tampon << 8) | (uint32_t)(octet & 0xFF);
        sDec.nbBits += 8;
    }
    sDec.nbBits -= sDec.largeur;
    *code = (int32_t)((sDec.tampon >> sDec.nbBits) & ((1u << sDec.largeur) - 1));
    sDec.tampon &= (1u << sDec.nbBits) - 1;
    return true;
}

// Appends the string of `code` to the output buffer; returns its first byte.
static uint8_t SortChaineLZW(int32_t code)
{
    int32_t longueur = 0;
    for (int32_t c = code; c >= 0 && longueur < kNbEntreesLZW; c = sDec.noeuds[c].prefixe)
        longueur++;
    int32_t i = sDec.rempli + longueur;
    if (i > kTailleSortieLZW)
        i = kTailleSortieLZW; // cannot happen: a string is at most 3841 bytes
    sDec.rempli = (int16_t)i;
    int32_t c = code;
    while (i > 0 && c >= 0 && longueur-- > 0) {
        sDec.sortie[--i] = sDec.noeuds[c].octet;
        c = sDec.noeuds[c].prefixe;
    }
    return sDec.sortie[i];
}

static void RaciniseDecodeur(void)
{
    for (int i = 0; i < kNbEntreesLZW; i++) {
        if (i < 256)
            sDec.noeuds[i].octet = (uint8_t)i;
        sDec.noeuds[i].prefixe = -1;
    }
    sDec.largeur = kLargeurInitiale;
    sDec.prochainCode = kPremierCodeLibre;
}

// The first code of a dictionary is a single byte and adds no entry.
static void PremierCodeLZW(FILE *stream)
{
    RaciniseDecodeur();
    int32_t code;
    if (!LitCodeLZW(stream, &code))
        return;
    sDec.premierOctet = SortChaineLZW(code);
    sDec.ancienCode = code;
}

// Reads one code and appends its string to the output buffer.
static void DecodeCodeLZW(FILE *stream)
{
    if (sDec.premierCode || sDec.resetEnAttente) {
        sDec.premierCode = false;
        sDec.resetEnAttente = false;
        PremierCodeLZW(stream);
        return;
    }
    int32_t code;
    // A code beyond the dictionary is skipped: the call answers -1.
    if (!LitCodeLZW(stream, &code) || code > sDec.prochainCode)
        return;
    uint8_t premier;
    if (code < sDec.prochainCode) {
        premier = SortChaineLZW(code);
    } else {
        premier = SortChaineLZW(sDec.ancienCode);
        if (sDec.rempli < kTailleSortieLZW)
            sDec.sortie[sDec.rempli++] = premier;
    }
    if (sDec.prochainCode == kCodeResetDecodeur) {
        sDec.resetEnAttente = true;
    } else {
        sDec.noeuds[sDec.prochainCode].prefixe = (int16_t)sDec.ancienCode;
        sDec.noeuds[sDec.prochainCode].octet = premier;
        sDec.prochainCode++;
        if (sDec.prochainCode + 1 == (1 << sDec.largeur))
            sDec.largeur++;
    }
    sDec.ancienCode = code;
    sDec.premierOctet = premier;
}

int DecompresseCarLZW(FILE *stream)
{
    if (sDec.noeuds == nullptr || stream == nullptr)
        return -1;
    // A new code is read only once every decoded byte has been handed out,
    // so a reader that stops where the writer stopped leaves the stream
    // right after the stretch, even when its last code filled a dictionary.
    if (sDec.rempli == 0 && !sDec.finDonnees)
        DecodeCodeLZW(stream);
    if (sDec.lu < sDec.rempli) {
        const int octet = sDec.sortie[sDec.lu++];
        if (sDec.lu == sDec.rempli)
            sDec.lu = sDec.rempli = 0;
        return octet;
    }
    return -1;
}

void FinDecompressionLZW(FILE *stream)
{
    if (sDec.noeuds == nullptr && sDec.sortie == nullptr)
        return;
    // The look-ahead byte is still unread only when no code was taken: the
    // stretch was empty and that byte is the first one after it.
    if (sDec.anticipeValide && stream != nullptr)
        ungetc(sDec.anticipe, stream);
    LibereDecodeur();
    memset(&sDec, 0, sizeof sDec);
}

Boolean FinDonneesLZW(void)
{
    return sDec.finDonnees && sDec.lu >= sDec.rempli;
}
