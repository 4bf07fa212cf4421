// Audio import recognisers: WAV and AIFF data copied in host order, MP3
// through the MPEG decoder, headerless data as the user describes them.
// Every copy stops at the end of the file and at the end of its chunk; a
// failed or cancelled copy leaves no temporary file. Main thread only.
#include "BreImportAudio.h"

#include "BreRapports.h"
#include "BreFiles.h"
#include "BreMpeg.h"
#include "BreImportFichierAudio.h"
#include "Memory.h"
#include "Paths.h"
#include "PreferencesGenerales.h"
#include "WavFiles.h"

#include <initializer_list>
#include <string.h>

namespace {

// The legends go to the progress display. kAppelsSansQuestionMP3 spaces out the questions about
// cancelling during an MP3 decoding.
enum {
    kLegendeWAV = 1,
    kLegendeBrut = 2,
    kLegendeMP3 = 3,
    kLegendeAIFF = 5,
    kChaineMemoireCopie = 405,
    kTagTampon = TELO_FOURCC('i', 'm', 'p', 'b'),
    kAppelsSansQuestionMP3 = 32
};

const char kAvertissementAIFC[] = "This is a compressed AIFF Type C: Can't decompress this file";
const char kPrefixeImport[] = "Import";
const char kPrefixeMP3[] = "MP3";

// Before the first headerless import the dialog offers 44100 Hz, 16 bits, little-endian, format 1,
// mono.
FormatBrutImport sFormatBrut = {44100, 16, 1, 1, 0};

// The decoding under way: the MP3 file polled for its position, and the
// temporary file the blocks go to.
FILE *sFichierMP3 = nullptr;
int16_t sTempMP3 = 0;
// Set by the block callback when a write fails, and read once the decoder has returned.
Boolean sEchecEcritureMP3 = false;
int32_t sCompteurMP3 = 0;

// A position that cannot be had is given as 0.
uint32_t Position(FILE *f)
{
    const long p = ftell(f);
    return p < 0 ? 0 : (uint32_t)p;
}

// Measures by seeking to the end and comes back to where the file was, so it may be called in the
// middle of parsing. Any failure gives 0.
uint32_t Longueur(FILE *f)
{
    const long ici = ftell(f);
    if (ici < 0 || fseek(f, 0, SEEK_END) != 0)
        return 0;
    const long fin = ftell(f);
    if (fseek(f, ici, SEEK_SET) != 0 || fin < 0)
        return 0;
    return (uint32_t)fin;
}

// Reverses the bytes of n samples in place. In a 3-byte sample the middle byte stays where it is;
// sizes other than 2, 3 and 4 are left untouched.
void PermuteEchantillons(uint8_t *p, uint32_t n, int16_t octetsParEchantillon)
{
    switch (octetsParEchantillon) {
    case 2:
        for (uint32_t i = 0; i < n; i++, p += 2) {
            const uint8_t t = p[0];
            p[0] = p[1];
            p[1] = t;
        }
        break;
    case 3:
        for (uint32_t i = 0; i < n; i++, p += 3) {
            const uint8_t t = p[0];
            p[0] = p[2];
            p[2] = t;
        }
        break;
    case 4:
        for (uint32_t i = 0; i < n; i++, p += 4) {
            uint8_t t = p[0];
            p[0] = p[3];
            p[3] = t;
            t = p[1];
            p[1] = p[2];
            p[2] = t;
        }
        break;
    default:
        break;
    }
}

// Big-endian reads; false at the end of the file.
bool Lit(FILE *f, void *p, size_t n) { return fread(p, 1, n, f) == n; }

bool LitU16(FILE *f, uint16_t *v)
{
    uint8_t o[2];
    if (!Lit(f, o, 2))
        return false;
    *v = (uint16_t)(o[0] << 8 | o[1]);
    return true;
}

bool LitU32(FILE *f, uint32_t *v)
{
    uint8_t o[4];
    if (!Lit(f, o, 4))
        return false;
    *v = (uint32_t)o[0] << 24 | (uint32_t)o[1] << 16 | (uint32_t)o[2] << 8 | o[3];
    return true;
}

// The integer part of an 80-bit IEEE extended value (sign and exponent,
// 64-bit mantissa with its integer bit explicit); 0 for a negative or
// fractional value, saturated past 32 bits.
uint32_t EntierEtendu(const uint8_t e[10])
{
    // For 44100 the first two bytes are 0x400E, so the exponent is 16398 - 16383 = 15; the
    // mantissa starts with 0xAC44, and shifting it right by 63 - 15 = 48 leaves 44100.
    const int exposant = ((e[0] & 0x7F) << 8 | e[1]) - 16383;
    if (e[0] & 0x80 || exposant < 0)
        return 0;
    // From exponent 32 on the integer part no longer fits in 32 bits.
    if (exposant > 31)
        return 0xFFFFFFFFu;
    uint64_t mantisse = 0;
    for (int i = 0; i < 8; i++)
        mantisse = mantisse << 8 | e[2 + i];
    return (uint32_t)(mantisse >> (63 - exposant));
}

bool Extension(const char *chemin, std::initializer_list<const char *> extensions)
{
    for (const char *e : extensions)
        if (HasExtension(chemin, e))
            return true;
    return false;
}

} // namespace

// Returns the index of the temporary file, which then belongs to the caller, or one of the two
// result codes. Index 0 from TempNew means there is no file, and so is the same value as a
// decline.
uint16_t CopieEchantillonsImport(FILE *fichier, uint32_t octets, int16_t bits, uint8_t stereo, uint8_t ordreHote)
{
    const int16_t octetsParEchantillon = (int16_t)(bits / 8);
    if (!fichier || octetsParEchantillon < 1)
        return kImportDecline;
    const int16_t temp = TempNew(kPrefixeImport, 0);
    if (!temp)
        return kImportDecline;
    const int32_t trame = octetsParEchantillon * (stereo ? 2 : 1);
    int32_t taille = GetTailleBufferNumerique() / 2;
    if (taille < kTailleBufferNumeriqueMin / 2)
        taille = kTailleBufferNumeriqueMin / 2;
    // The buffer is a whole number of frames, so no sample is split between two reads and the byte
    // swap can work on each block alone.
    taille -= taille % trame;
    uint8_t *tampon = (uint8_t *)NewPtrMemClear(taille, kTagTampon);
    if (!tampon) {
        // An empty file would pass for a silent import.
        RapportErreurGraveStr(kChaineMemoireCopie);
        TempDispose(temp);
        return kImportEchoue;
    }
    uint16_t resultat = (uint16_t)temp;
    uint32_t reste = octets;
    while (reste > 0) {
        const uint32_t n = reste < (uint32_t)taille ? reste : (uint32_t)taille;
        const uint32_t lus = (uint32_t)fread(tampon, 1, n, fichier);
        const uint32_t nb = lus / (uint32_t)octetsParEchantillon;
        // Single bytes have no order to swap, and data already in host order go through unchanged.
        if (bits > 8 && !ordreHote)
            PermuteEchantillons(tampon, nb, octetsParEchantillon);
        // Only whole samples are written: if 701 bytes come back for 16-bit data, 350 samples go
        // out and the last byte is dropped.
        if (nb > 0 && TempWrite(tampon, octetsParEchantillon, (int32_t)nb, temp) != (int32_t)nb) {
            resultat = kImportEchoue;
            break;
        }
        if (RapportProgressionAnnulee(Position(fichier), 0)) {
            resultat = kImportEchoue;
            break;
        }
        if (lus < n)
            break; // the file ends before the data its header announced
        reste -= n;
    }
    DisposePtrMem((Ptr)tampon);
    // On success the file is kept for the caller; after a failure or a cancel it is removed here,
    // as its index is no longer returned.
    if (resultat == kImportEchoue)
        TempDispose(temp);
    return resultat;
}

uint16_t ImporteFichierWAV(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                           uint8_t *format)
{
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return kImportDecline;
    RapportProgressionDebut(kLegendeWAV, Longueur(f), 0);
    uint16_t resultat = kImportDecline;
    uint32_t octets = 0, hz = 0;
    uint16_t largeur = 0, canaux = 0;
    // More than two channels would be taken for a stereo pair at a wrong
    // speed: such files are left to the other recognisers.
    if (TeloReadWavHdr(f, &octets, &hz, &largeur, &canaux, nullptr, nullptr, nullptr, nullptr) && largeur >= 8 &&
        largeur <= 32 && canaux >= 1 && canaux <= 2) {
        // The copy starts where the header reader left the file, and WAV samples are little-endian
        // like the host, hence no swap.
        resultat = CopieEchantillonsImport(f, octets, (int16_t)largeur, canaux > 1, 1);
        // The description is also filled in when the copy failed; a caller must look at the result
        // before using it.
        if (resultat != kImportDecline) {
            *frequence = hz;
            *stereo = canaux > 1;
            *bits = (int16_t)largeur;
            *format = 1;
        }
    }
    fclose(f);
    RapportProgressionFin(0);
    return resultat;
}

uint16_t ImporteFichierAIFF(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                            uint8_t *format)
{
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return kImportDecline;
    char id[4];
    uint32_t tailleForme = 0;
    // A file that fails this test is declined before any progress display is opened.
    if (!Lit(f, id, 4) || memcmp(id, "FORM", 4) != 0 || !LitU32(f, &tailleForme) || !Lit(f, id, 4) ||
        (memcmp(id, "AIFF", 4) != 0 && memcmp(id, "AIFC", 4) != 0)) {
        fclose(f);
        return kImportDecline;
    }
    const bool aifc = memcmp(id, "AIFC", 4) == 0;
    const uint32_t longueur = Longueur(f);
    RapportProgressionDebut(kLegendeAIFF, longueur, 0);
    uint16_t resultat = kImportDecline;
    bool commLu = false;
    uint16_t canaux = 0, largeur = 0;
    for (;;) {
        RapportProgressionAnnulee(Position(f), 0);
        uint32_t taille = 0;
        if (!Lit(f, id, 4) || !LitU32(f, &taille))
            break;
        const uint32_t debut = Position(f);
        // Odd chunks carry a pad byte.
        const uint64_t fin = (uint64_t)debut + taille + (taille & 1);
        if (memcmp(id, "FVER", 4) == 0) {
            // Its version word, then on to the next chunk wherever this
            // one says it ends.
            uint32_t version;
            if (!LitU32(f, &version) || fin > 0xFFFFFFFFu || fseek(f, (long)fin, SEEK_SET) != 0)
                break;
        } else if (memcmp(id, "COMM", 4) == 0) {
            uint32_t trames;
            uint8_t etendu[10];
            if (!LitU16(f, &canaux) || !LitU32(f, &trames) || !LitU16(f, &largeur) || !Lit(f, etendu, 10))
                break;
            // Only AIFF-C carries a compression code after the rate. Both codes accepted here
            // stand for big-endian PCM, which the copy below swaps.
            if (aifc) {
                char compression[4];
                if (!Lit(f, compression, 4) ||
                    (memcmp(compression, "NONE", 4) != 0 && memcmp(compression, "twos", 4) != 0)) {
                    RapportAvertissement(true, "%s", kAvertissementAIFC);
                    break;
                }
            }
            // A width the copier cannot step through, or more than two
            // channels, cannot be imported as a track.
            if (largeur < 8 || largeur > 32 || canaux < 1 || canaux > 2)
                break;
            // From here on the sound data can be copied. The caller's description is set now, even
            // if the file is declined later for want of sound data.
            commLu = true;
            *frequence = EntierEtendu(etendu);
            *stereo = canaux > 1;
            *bits = (int16_t)largeur;
            *format = 1;
            if (fin > 0xFFFFFFFFu || fseek(f, (long)fin, SEEK_SET) != 0)
                break;
        } else if (memcmp(id, "SSND", 4) == 0) {
            // Without COMM the sample width is unknown.
            uint32_t decalage = 0, bloc = 0;
            if (!commLu || !LitU32(f, &decalage) || !LitU32(f, &bloc))
                break;
            // The data: what the chunk holds past its offset, no more than
            // the file holds.
            uint64_t octets = taille >= 8 ? (uint64_t)taille - 8 : 0;
            octets = octets > decalage ? octets - decalage : 0;
            const uint64_t donnees = (uint64_t)debut + 8 + decalage;
            // An offset beyond the end of the file declines it; the test also keeps the
            // subtraction below from going under 0.
            if (donnees > longueur || fseek(f, (long)donnees, SEEK_SET) != 0)
                break;
            // A chunk that announces more than the file holds is cut to what is there.
            if (octets > longueur - donnees)
                octets = longueur - donnees;
            resultat = CopieEchantillonsImport(f, (uint32_t)octets, (int16_t)largeur, canaux > 1, 0);
            break;
        } else if (fin > 0xFFFFFFFFu || fseek(f, (long)fin, SEEK_SET) != 0) {
            break;
        }
        // Stops when the next chunk would start at or after the end of the file.
        if (feof(f) || Position(f) >= longueur)
            break;
    }
    RapportProgressionFin(0);
    fclose(f);
    return resultat;
}

// The decoder calls this for each block and gives no context, so the target file and the failure
// flag are statics. `trames` counts frames, so a stereo block holds twice as many samples.
int32_t EcritBlocMP3Import(const void *pcm, int32_t canaux, int32_t trames)
{
    const int32_t n = canaux == 2 ? 2 * trames : trames;
    if (TempWrite(pcm, 2, n, sTempMP3) != n) {
        sEchecEcritureMP3 = true;
        return 1;
    }
    // The user is asked on one block in 34: the counter climbs from 0 to 33 over 33 blocks, and
    // the next one asks and sets it back to 0.
    if (sCompteurMP3 > kAppelsSansQuestionMP3) {
        sCompteurMP3 = 0;
        return RapportProgressionAnnulee(sFichierMP3 ? Position(sFichierMP3) : 0, 0) ? 1 : 0;
    }
    sCompteurMP3++;
    return 0;
}

uint16_t ImporteFichierMP3(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                           uint8_t *format)
{
    // Only the name decides whether the decoder is tried. A file with one of these extensions that
    // cannot be decoded ends the import as failed and is not offered to another recogniser.
    if (!Extension(chemin, {"MP3", "MPGA", "MPG", "MP2"}))
        return kImportDecline;
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return kImportDecline;
    RapportProgressionDebut(kLegendeMP3, Longueur(f), 0);
    uint16_t resultat = kImportDecline;
    const int16_t temp = TempNew(kPrefixeMP3, 0);
    if (temp) {
        // The callback's statics must be set before the decoding starts; they are cleared after
        // it, before the file is closed.
        sFichierMP3 = f;
        sTempMP3 = temp;
        sEchecEcritureMP3 = false;
        uint32_t hz = 0;
        uint16_t deux = 0;
        // The write failure is tested apart from the decoder's own result, so a short temporary
        // file is not returned as a good one.
        if (DecodeMpegFichier(f, EcritBlocMP3Import, &hz, &deux, true) == 0 && !sEchecEcritureMP3) {
            *frequence = hz;
            *stereo = deux != 0;
            *bits = 16;
            *format = 1;
            resultat = (uint16_t)temp;
        } else {
            TempDispose(temp);
            resultat = kImportEchoue;
        }
        sFichierMP3 = nullptr;
        sTempMP3 = 0;
    }
    RapportProgressionFin(0);
    fclose(f);
    return resultat;
}

uint16_t ImporteFichierBrut(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                            uint8_t *format)
{
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return kImportDecline;
    const uint32_t longueur = Longueur(f);
    uint32_t hz = sFormatBrut.frequence;
    uint16_t largeur = sFormatBrut.bits, petitBout = sFormatBrut.petitBout, mono = sFormatBrut.stereo ? 0 : 1;
    uint8_t drapeau = sFormatBrut.format;
    uint32_t debut = 0, fin = longueur;
    uint16_t resultat = kImportDecline;
    // Refusing the dialog leaves the result at a decline and the remembered format as it was.
    if (DialogueFormatBrut(longueur, &hz, &largeur, &petitBout, &drapeau, &mono, &debut, &fin)) {
        // Any width other than 8 is taken as 16, the only other width of this import.
        if (largeur != 8)
            largeur = 16;
        // The answers are kept before the copy, so they are offered again even if the copy fails.
        // The dialog speaks of mono and the record of stereo, hence the inversion.
        sFormatBrut.frequence = hz;
        sFormatBrut.bits = largeur;
        sFormatBrut.petitBout = petitBout ? 1 : 0;
        sFormatBrut.format = drapeau;
        sFormatBrut.stereo = mono ? 0 : 1;
        *frequence = hz;
        *stereo = sFormatBrut.stereo;
        *bits = (int16_t)largeur;
        *format = drapeau;
        if (fseek(f, (long)debut, SEEK_SET) == 0) {
            RapportProgressionDebut(kLegendeBrut, longueur, 0);
            // Little-endian data are already in host order, so the byte-order answer serves
            // directly as the copier's `ordreHote`.
            resultat = CopieEchantillonsImport(f, fin - debut, (int16_t)largeur, sFormatBrut.stereo,
                                               sFormatBrut.petitBout);
            RapportProgressionFin(0);
        }
    }
    fclose(f);
    return resultat;
}

FormatBrutImport GetFormatBrutImport(void) { return sFormatBrut; }
