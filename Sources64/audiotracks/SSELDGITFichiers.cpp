// Sample file import and export (see the header). Every length a file
// states is bounded by what the file holds before anything is allocated
// or copied, so that a damaged or hostile file ends in a message, never
// in a read past a buffer.
#include "SSELDGITFichiers.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDialoguesFichiers.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreImportFichierAudio.h"
#include "BreMP3.h"
#include "BreMenusPopup.h"
#include "BreMpeg.h"
#include "BreOggEncodage.h"
#include "BreOggLecture.h"
#include "BreOuvreSauve.h"
#include "BreItems.h"
#include "Memory.h"
#include "SSELDGITVue.h"
#include "Preferences.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"
#include "SSELDGITSoundFont.h"
#include "WavFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The kFormat codes are the item codes the export dialog returns; ExporteEchantillonFormat looks
// them up in its table to find the file extension, and a code absent from that table is refused. A
// new format needs a code here, a row in that table and a case in its switch, because the switch's
// default branch writes Ogg.
enum {
    kCurseurAttente = 39,
    kCurseurFin = 40,
    kChaineMemoireInstalle = 232,
    kChaineAiffCourt = 233,
    kChaineExporteSelection = 227,
    kFormatAiff = 14,
    kFormatWav = 15,
    kFormatBrut = 18,
    kFormatMp3 = 21,
    kFormatOgg = 24,
    kHzMp3 = 44100,
    kQualiteOggExport = 2
};

// The Ogg quality texts. The list number the export dialogs' pop-up reads;
// 6200 names the instrument groups.
const int16_t kListeQualitesOgg = 6201;
const OSType kTagMpeg = TELO_FOURCC('l', 'm', 'p', '3');
const OSType kTagCopie = TELO_FOURCC('e', 'x', 'p', 'e');
const OSType kTagTampon = TELO_FOURCC('i', 'm', 'p', 'e');
// Decoded Ogg data larger than this is not taken into a sample.
const int32_t kMaxOctetsOgg = 512 * 1024 * 1024;

// ---- Little pieces ----

uint32_t LitBE32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
uint16_t LitBE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

void EcritBE32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

void EcritBE16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}

bool LitExact(FILE *f, void *tampon, size_t n) { return fread(tampon, 1, n, f) == n; }

// A byte buffer from the Memory Manager: a failed allocation is an answer,
// not an exception.
struct Tampon {
    // p and n change together: after a failed Alloue p is null and n is 0, so size() does not
    // promise bytes that are not there. Copying is deleted because two owners would dispose of the
    // same block.
    Ptr p = nullptr;
    size_t n = 0;
    Tampon() = default;
    Tampon(const Tampon &) = delete;
    Tampon &operator=(const Tampon &) = delete;
    ~Tampon() { DisposePtrMem(p); }
    // Any earlier block is released first, so its contents are lost even when the new allocation
    // fails. Sizes of INT32_MAX or more are refused before the cast to Size. A size of 0 still
    // allocates one byte, so a null pointer means failure and not an empty buffer, while n stays
    // 0.
    bool Alloue(uint64_t taille)
    {
        DisposePtrMem(p);
        n = 0;
        p = taille < (uint64_t)INT32_MAX ? NewPtrMemClear((Size)(taille ? taille : 1), kTagTampon) : nullptr;
        if (p)
            n = (size_t)taille;
        return p != nullptr;
    }
    uint8_t *data() { return (uint8_t *)p; }
    size_t size() const { return n; }
    // Can only shrink the stated size; the block itself is not reallocated. It serves to forget
    // the tail of a buffer after a short read.
    void resize(size_t m) { n = std::min(n, m); }
};

// The bytes left from the file's position to its end (0 on error).
uint64_t OctetsRestants(FILE *f)
{
    // Depends on the current position, so call it after the seek or header read that precedes the
    // data. The result bounds an allocation, which is why an error counts as 0 bytes.
    const long ici = ftell(f);
    struct stat s;
    if (ici < 0 || fstat(fileno(f), &s) != 0 || s.st_size < ici)
        return 0;
    return (uint64_t)(s.st_size - ici);
}

uint64_t TailleFichier(FILE *f)
{
    struct stat s;
    return fstat(fileno(f), &s) == 0 && s.st_size > 0 ? (uint64_t)s.st_size : 0;
}

// The rate in Hz the sample set keeps: the standard one at or above.
int32_t FrequenceStandard(int32_t hz)
{
    // The limits lie between the standard rates, not on them, so a rate slightly above a standard
    // one still maps to it. For example 12000 gives 11025, 16501 gives 22050, 32000 gives 22050,
    // 48000 gives 48000 and anything over 72000 gives 96000.
    if (hz <= 16500)
        return 11025;
    if (hz <= 33000)
        return 22050;
    if (hz <= 46000)
        return 44100;
    if (hz <= 72000)
        return 48000;
    return 96000;
}

// The converted and pre-rendered forms of the set are made again from the
// playable table when the driver next loads the instrument.
void OubliePreRendusSet(Instrument *ins)
{
    // Row 0 of the table is skipped on purpose: only rows 1 to 3 hold derived forms. Each handle
    // is set to null after disposal so that a second call, or a later reader, does not meet a
    // stale handle.
    for (int32_t t = 1; t < 4; t++)
        for (int32_t k = 0; k < kNbZonesInstrument; k++) {
            DisposeHandleMem(ins->modele.echantillons[t][k]);
            ins->modele.echantillons[t][k] = nullptr;
        }
    ins->sonCharge = 0;
}

// One sample of the input as the output depth takes it: a signed 16-bit
// value, or an unsigned 8-bit one.
int32_t LitEchantillon(const uint8_t *p, int16_t bits, uint8_t petitBout)
{
    // For 24 and 32 bits the two most significant bytes are kept and the rest dropped without
    // rounding: the little-endian bytes 56 34 12 (hex) give 0x1234. The 8-bit case returns 0 to
    // 255, so its result fits an 8-bit output and must not be stored as a signed 16-bit value.
    switch (bits) {
    case 8:
        return p[0];
    case 24:
        return (int16_t)(petitBout ? (p[2] << 8 | p[1]) : (p[0] << 8 | p[1]));
    case 32:
        return (int16_t)(petitBout ? (p[3] << 8 | p[2]) : (p[0] << 8 | p[1]));
    default:
        return (int16_t)(petitBout ? (p[1] << 8 | p[0]) : (p[0] << 8 | p[1]));
    }
}

// ---- Readers ----

enum ResultatLecteur { kPasCeFormat, kInstalle, kRienInstalle };

// The handle the MPEG decoder's blocks are appended to.
Handle sTamponMpeg = nullptr;
// The bytes already decoded into sTamponMpeg, which is also the offset where AjouteBlocMpeg puts
// the next block. LitMpeg resets both before each decoding.
uint32_t sOctetsMpeg = 0;

// The header reader leaves the file at the sound data, which is then read in one piece.
// kPasCeFormat lets ImporteCheminEchantillon try its next reader, while kRienInstalle ends the
// search.
ResultatLecteur LitWav(DialogPtr dialogue, const char *chemin)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return kPasCeFormat;
    uint32_t octets = 0, hz = 0, masque = 0, debut = 0, fin = 0;
    uint16_t bits = 0, canaux = 0, unite = 0;
    if (!TeloReadWavHdr(f, &octets, &hz, &bits, &canaux, &masque, &debut, &fin, &unite) || canaux == 0) {
        fclose(f);
        return kPasCeFormat;
    }
    // A data size beyond the file's end keeps the bytes that are there.
    octets = (uint32_t)std::min<uint64_t>(octets, OctetsRestants(f));
    Tampon donnees;
    if (!donnees.Alloue(octets)) {
        fclose(f);
        Collapse("Wav File : Not enough memory");
        return kPasCeFormat;
    }
    const size_t lus = fread(donnees.data(), 1, octets, f);
    fclose(f);
    // Frames come from the bytes really read, not from the header: 1000 bytes of 16-bit stereo
    // give 8000 / 32 = 250. The sum is done in 64 bits because lus * 8 can pass 32 bits, and a
    // depth of 0 gives 0 frames instead of a division by zero.
    const int32_t frames = bits ? (int32_t)((uint64_t)lus * 8 / ((uint64_t)canaux * bits)) : 0;
    // The loop points come from the header, and the zone's loop setting becomes 1 when they differ
    // and 0 when they are equal. The -1 keeps the zone's top key, and the two 10000 values lie
    // above 9999, so InstalleEchantillon leaves those settings as they are.
    return InstalleEchantillon(dialogue, donnees.data(), (uint32_t)lus, (int16_t)canaux, 1, (int32_t)hz,
                               (int16_t)bits, (uint8_t)unite, -1, frames, debut, fin, fin != debut ? 1 : 0, 0,
                               10000, 10000, 1)
               ? kInstalle
               : kRienInstalle;
}

// The integer part of an 80-bit extended number (0 when out of range).
uint32_t EntierEtendu(const uint8_t p[10])
{
    // The value is the 64-bit mantissa shifted right by 63 minus the exponent. For 44100 the first
    // two bytes are 40 0E, so the exponent is 16398 - 16383 = 15, and the mantissa, which starts
    // AC 44, shifted right by 48 gives 0xAC44 = 44100. Negative numbers, fractions below 1 and
    // values beyond 32 bits give 0.
    const int32_t exposant = (int32_t)(LitBE16(p) & 0x7FFF) - 16383;
    uint64_t mantisse = 0;
    for (int i = 0; i < 8; i++)
        mantisse = mantisse << 8 | p[2 + i];
    if ((p[0] & 0x80) || exposant < 0 || exposant > 31)
        return 0;
    return (uint32_t)(mantisse >> (63 - exposant));
}

// Walks the chunks of the FORM until both COMM and SSND have been read, in whichever order they
// come, and skips the others. The sound bytes are held in donnees until then, as they cannot be
// interpreted before the depth and channel count are known.
ResultatLecteur LitAiff(DialogPtr dialogue, const char *chemin)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return kPasCeFormat;
    uint8_t entete[12];
    if (!LitExact(f, entete, 8) || memcmp(entete, "FORM", 4) != 0) {
        fclose(f);
        return kPasCeFormat;
    }
    if (!LitExact(f, entete + 8, 4) || (memcmp(entete + 8, "AIFF", 4) != 0 && memcmp(entete + 8, "AIFC", 4) != 0)) {
        Collapse("Loading AIFF : Bad header");
        fclose(f);
        return kPasCeFormat;
    }
    const bool aifc = memcmp(entete + 8, "AIFC", 4) == 0;
    const uint64_t taille = TailleFichier(f);
    uint16_t canaux = 0, bits = 0;
    uint32_t framesComm = 0, hz = 0;
    bool comm = false, ssnd = false;
    Tampon donnees;
    for (;;) {
        if (TesteAbandonUtilisateur()) {
            Collapse("User break.");
            fclose(f);
            return kPasCeFormat;
        }
        uint8_t morceau[8];
        const long debutMorceau = ftell(f);
        if (debutMorceau < 0 || !LitExact(f, morceau, 8))
            break;
        const uint64_t corps = (uint64_t)LitBE32(morceau + 4);
        // Chunk bodies are padded to an even length and the padding is not counted in the stated
        // size. A 5-byte body at offset 12 puts the next chunk at 12 + 8 + 5 + 1 = 26. The 64-bit
        // sum cannot wrap for a 32-bit size, and it is at least 8 past the current chunk, so the
        // loop always advances.
        const uint64_t suivant = (uint64_t)debutMorceau + 8 + corps + (corps & 1);
        if (memcmp(morceau, "COMM", 4) == 0) {
            uint8_t c[22];
            // An AIFC COMM chunk carries four more bytes than the AIFF one, the compression type
            // at offset 18. Uncompressed data, marked NONE, is the one type accepted.
            const size_t voulus = aifc ? 22 : 18;
            if (corps < voulus || !LitExact(f, c, voulus)) {
                Collapse("Loading AIFF : Bad header");
                fclose(f);
                return kPasCeFormat;
            }
            canaux = LitBE16(c);
            framesComm = LitBE32(c + 2);
            bits = LitBE16(c + 6);
            hz = EntierEtendu(c + 8);
            if (aifc && memcmp(c + 18, "NONE", 4) != 0) {
                Avertissement(nullptr, true, "This is a compressed AIFF Type C: Can't decompress this file");
                fclose(f);
                return kPasCeFormat;
            }
            comm = true;
        } else if (memcmp(morceau, "SSND", 4) == 0) {
            uint8_t s[8];
            if (corps < 8 || !LitExact(f, s, 8)) {
                Collapse("Loading AIFF : Bad header");
                fclose(f);
                return kPasCeFormat;
            }
            // The first four bytes of the SSND body give the distance from the end of these eight
            // bytes to the first sample; the other four, the block size, are not used. The corps <
            // 8 test above keeps corps - 8 from wrapping in the check that follows.
            const uint32_t decalage = LitBE32(s);
            // An offset that leaves the chunk no samples is a damaged file.
            if ((uint64_t)decalage > corps - 8) {
                Collapse("Loading AIFF : Bad header");
                fclose(f);
                return kPasCeFormat;
            }
            uint64_t octets = corps - 8 - decalage;
            if (fseek(f, (long)decalage, SEEK_CUR) != 0) {
                fclose(f);
                return kPasCeFormat;
            }
            // Measured after the seek to the first sample, so a chunk size larger than the file is
            // cut down before anything is allocated. A cut chunk or a short read sets court, and
            // the user then decides whether to take the partial sound.
            const uint64_t restants = OctetsRestants(f);
            bool court = false;
            if (octets > restants) {
                octets = restants;
                court = true;
            }
            if (!donnees.Alloue(octets)) {
                Collapse("Load AIFF : Not enough memory");
                fclose(f);
                return kPasCeFormat;
            }
            const size_t lus = fread(donnees.data(), 1, (size_t)octets, f);
            if (lus < octets) {
                donnees.resize(lus);
                court = true;
            }
            if (court && !AlerteQuestion(nullptr, true, GetChaineApp(kChaineAiffCourt))) {
                fclose(f);
                return kPasCeFormat;
            }
            ssnd = true;
        }
        if (comm && ssnd)
            break;
        // A next chunk beyond the file's end stops the walk without an error; the test after the
        // loop decides whether enough was found.
        if (suivant > taille || fseek(f, (long)suivant, SEEK_SET) != 0)
            break;
    }
    fclose(f);
    // The file has already been recognised as AIFF here, so the answer is kRienInstalle: the
    // remaining readers, down to the headerless dialog, are not tried on it. This test also keeps
    // the division by parFrame below from meeting a zero.
    if (!ssnd || !comm || canaux == 0 || framesComm == 0 || bits == 0)
        return kRienInstalle;
    // AIFF 8-bit samples are signed; the set keeps them unsigned.
    if (bits == 8)
        for (size_t i = 0; i < donnees.size(); i++)
            donnees.data()[i] = (uint8_t)(donnees.data()[i] + 128);
    // The frames the sound data holds, whatever COMM says.
    const uint64_t parFrame = (uint64_t)canaux * ((bits + 7) / 8);
    // A sample takes whole bytes, so 12 bits count as 2. If COMM says 1000 frames but 3200 bytes
    // of 16-bit stereo were read, a frame is 4 bytes and 800 frames are installed.
    const int32_t frames = (int32_t)std::min<uint64_t>(framesComm, donnees.size() / parFrame);
    // The byte order passed is big-endian, as AIFF stores it. The 0xFFFF leaves the zone's loop
    // setting unchanged, while both loop points are set to 0.
    return InstalleEchantillon(dialogue, donnees.data(), (uint32_t)donnees.size(), (int16_t)canaux, 0, (int32_t)hz,
                               (int16_t)bits, 60, -1, frames, 0, 0, 0xFFFF, 0, 10000, 10000, 1)
               ? kInstalle
               : kRienInstalle;
}

// Recognises the format by the file's extension alone, then decodes the whole file through
// AjouteBlocMpeg, which appends each block to sTamponMpeg. That static is how the callback finds
// its buffer, so two decodings cannot overlap.
ResultatLecteur LitMpeg(DialogPtr dialogue, const char *chemin)
{
    if (!HasExtension(chemin, "MP3") && !HasExtension(chemin, "MPGA") && !HasExtension(chemin, "MPG") &&
        !HasExtension(chemin, "MP2"))
        return kPasCeFormat;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return kPasCeFormat;
    sTamponMpeg = NewHandleMem(0, kTagMpeg);
    sOctetsMpeg = 0;
    uint32_t hz = 0;
    uint16_t stereo = 0;
    const int16_t r = sTamponMpeg ? DecodeMpegFichier(f, AjouteBlocMpeg, &hz, &stereo, true) : -1;
    fclose(f);
    Handle h = sTamponMpeg;
    // Ownership passes to the local h, and the static is cleared so that AjouteBlocMpeg ignores
    // any later call instead of writing to a disposed handle.
    sTamponMpeg = nullptr;
    if (r != 0 || !h || sOctetsMpeg == 0) {
        DisposeHandleMem(h);
        return kPasCeFormat;
    }
    const int16_t canaux = stereo ? 2 : 1;
    // InstalleEchantillon receives the raw pointer *h and resizes another handle while it uses it,
    // so this block must stay where it is until the call returns.
    HLock(h);
    const Boolean ok = InstalleEchantillon(dialogue, *h, sOctetsMpeg, canaux, 1, (int32_t)hz, 16, 60, -1,
                                           (int32_t)(sOctetsMpeg / (2u * canaux)), 0, 0, 0xFFFF, 0, 10000, 10000, 1);
    DisposeHandleMem(h);
    return ok ? kInstalle : kRienInstalle;
}

ResultatLecteur LitOgg(DialogPtr dialogue, const char *chemin)
{
    if (!HasExtension(chemin, "ogg"))
        return kPasCeFormat;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return kPasCeFormat;
    const uint64_t taille = TailleFichier(f);
    Tampon fichier;
    // Alloue refuses sizes of INT32_MAX or more, so the cast of the size to int32_t in the decoder
    // call below cannot overflow. An empty file is turned away before any allocation.
    const bool lu = taille > 0 && fichier.Alloue(taille) &&
                    LitExact(f, fichier.data(), (size_t)taille);
    fclose(f);
    if (!lu)
        return kPasCeFormat;
    uint32_t hz = 0;
    uint8_t deux = 0, format = 0;
    int16_t bits = 16;
    Handle h = DecodeOggMemoire(fichier.data(), (int32_t)fichier.size(), -kMaxOctetsOgg, &hz, &deux, &bits, &format);
    if (!h)
        return kPasCeFormat;
    const uint32_t octets = (uint32_t)GetTailleHandle(h);
    const int16_t canaux = deux ? 2 : 1;
    HLock(h);
    const Boolean ok = InstalleEchantillon(dialogue, *h, octets, canaux, 1, (int32_t)hz, bits, 60, -1,
                                           (int32_t)(octets / (2u * canaux)), 0, 0, 0xFFFF, 0, 10000, 10000, 1);
    DisposeHandleMem(h);
    return ok ? kInstalle : kRienInstalle;
}

// The last reader tried: it accepts any bytes because the user describes them in a dialog. Its
// failures therefore return kRienInstalle, as there is no further reader to hand the file to.
ResultatLecteur LitBrut(DialogPtr dialogue, const char *chemin)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return kRienInstalle;
    const uint64_t taille = TailleFichier(f);
    uint32_t hz = 44100, premier = 0, dernier = (uint32_t)std::min<uint64_t>(taille, UINT32_MAX);
    int16_t bits = 16;
    uint8_t petitBout = 1, signe = 1, mono = 1;
    if (!DialogueImportBrut((uint32_t)std::min<uint64_t>(taille, UINT32_MAX), &hz, &bits, &petitBout, &signe, &mono,
                            &premier, &dernier)) {
        fclose(f);
        return kRienInstalle;
    }
    Tampon donnees;
    // Cannot wrap: DialogueImportBrut returns false when the first byte lies after the last, and
    // it caps the last byte at the file size.
    const uint32_t octets = dernier - premier;
    if (!donnees.Alloue(octets)) {
        fclose(f);
        Collapse("Not enough room in heap zone.");
        return kRienInstalle;
    }
    if (TesteAbandonUtilisateur()) {
        fclose(f);
        Collapse("User break.");
        return kRienInstalle;
    }
    size_t lus = 0;
    if (fseek(f, (long)premier, SEEK_SET) == 0)
        lus = fread(donnees.data(), 1, octets, f);
    fclose(f);
    // Brings the bytes to the set's forms, signed little-endian 16-bit or unsigned 8-bit. That is
    // why the installation below is told little-endian whatever the user chose in the dialog.
    ConvertitDonneesBrutes(donnees.data(), (uint32_t)lus, bits, petitBout, signe);
    const int16_t canaux = mono ? 1 : 2;
    const int32_t frames = (int32_t)((uint64_t)lus * 8 / ((uint64_t)canaux * bits));
    return InstalleEchantillon(dialogue, donnees.data(), (uint32_t)lus, canaux, 1, (int32_t)hz, bits, 60, -1, frames,
                               0, 0, 0xFFFF, 0, 10000, 10000, 1)
               ? kInstalle
               : kRienInstalle;
}

// ---- Export ----

// A file written under a temporary name, renamed over the name once every
// write, the flush and the close succeeded; removed otherwise.
struct FichierSur {
    // The target name is not touched until Termine renames the temporary file over it, so an
    // export that fails midway leaves an existing file of that name as it was.
    std::string nom, temporaire;
    FILE *f = nullptr;
    explicit FichierSur(const char *n) : nom(n), temporaire(std::string(n) + ".tmp~")
    {
        f = fopen(temporaire.c_str(), "wb");
    }
    bool Ecrit(const void *p, size_t n) { return f && (n == 0 || fwrite(p, 1, n, f) == n); }
    // The calls stand to the left of && so that the flush and the close happen even when ok is
    // already false; swapping the operands would leave the file open after a write error. Clearing
    // f tells the destructor that the work is finished.
    bool Termine(bool ok)
    {
        if (f) {
            ok = fflush(f) == 0 && ok;
            ok = fclose(f) == 0 && ok;
            f = nullptr;
        }
        ok = ok && rename(temporaire.c_str(), nom.c_str()) == 0;
        if (!ok)
            unlink(temporaire.c_str());
        return ok;
    }
    ~FichierSur()
    {
        // An object dropped without Termine closes and deletes its temporary file, so an early
        // return leaves nothing on the disk.
        if (f)
            Termine(false);
    }
};

// The current edit sample, or null.
Handle SampleCourant(void)
{
    // The size test guarantees that the header can be read, which the export functions rely on
    // without checking again.
    EtatEditionSamples *etat = GetEtatEditionSamples();
    Handle h = etat->ensemble ? EchantillonEdition(etat->courant) : nullptr;
    return h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit ? h : nullptr;
}

// The frames a record really holds, whatever its header says.
int32_t FramesTenues(Handle h)
{
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t parFrame = e.nbBits == 8 ? 1 : 2;
    // The surplus is taken off the handle size before dividing by the bytes per frame. A 16-bit
    // record whose header claims 1000 frames but which holds 1600 bytes of sound counts as 800,
    // and a record smaller than the surplus as 0.
    const int64_t tenues = (GetTailleHandle(h) - kSurplusEchantillonDgit) / parFrame;
    return (int32_t)std::min<int64_t>(e.longueur, std::max<int64_t>(tenues, 0));
}

// The range [premiere, premiere + nombre) clipped to the sample.
void BorneRange(Handle h, int32_t *premiere, int32_t *nombre)
{
    const int32_t n = FramesTenues(h);
    *premiere = std::clamp(*premiere, 0, n);
    // A count of 0 or less means up to the end of the sample, which is how ExporteEchantillon asks
    // for the whole sound. With 1000 frames, a start of 900 and a count of 200 give 100; a start
    // at or past the end gives 0 frames.
    if (*nombre <= 0 || *nombre > n - *premiere)
        *nombre = n - *premiere;
}

bool ExporteAiff(Handle h, const char *nom, int32_t premiere, int32_t nombre)
{
    FichierSur fichier(nom);
    if (!fichier.f) {
        Collapse("Write error : This media is write protected.");
        return false;
    }
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t parFrame = e.nbBits == 8 ? 1 : 2;
    // The data pointer below points into the handle, and EcritAiffEchantillon allocates its own
    // buffer while using it, so the handle stays locked until the writing is done.
    HLock(h);
    const uint8_t *donnees = (const uint8_t *)*h + kEnteteEchantillonDgit + (size_t)premiere * parFrame;
    const bool ok = EcritAiffEchantillon(fichier.f, donnees, nombre, e.nbBits == 8 ? 8 : 16,
                                         UnpackSampleRate(e.frequence));
    HUnlock(h);
    if (!fichier.Termine(ok)) {
        Avertissement(nullptr, true, "AIFF : Write error");
        return false;
    }
    // Done after Termine, since the file exists under its final name only once the rename has
    // succeeded.
    FixeTypeFichier(nom, TELO_FOURCC('S', 'o', 'n', 'a'), TELO_FOURCC('A', 'I', 'F', 'F'));
    return true;
}

bool ExporteBrut(Handle h, const char *nom, int32_t premiere, int32_t nombre)
{
    FichierSur fichier(nom);
    if (!fichier.f) {
        Avertissement(nullptr, true, "Raw save : Can't write : the media is write protected.");
        return false;
    }
    const int32_t parFrame = LitEnteteEchantillon(h).nbBits == 8 ? 1 : 2;
    // Writes the sample bytes exactly as they lie in memory, without header or byte-order change,
    // so the depth and rate must be known to whoever reads the file back.
    const bool ok = fichier.Ecrit(*h + kEnteteEchantillonDgit + (size_t)premiere * parFrame, (size_t)nombre * parFrame);
    if (!fichier.Termine(ok)) {
        Avertissement(nullptr, true, "Raw save : Write error.");
        return false;
    }
    return true;
}

// The range as 16-bit samples at `hz` (0: the sample's own rate), or null.
Handle Range16(Handle h, int32_t premiere, int32_t nombre, uint32_t hz)
{
    // Copies the range into a temporary record with its own header, then has CvtBuffDugit convert
    // that. The loop is cleared because its points count from the start of the full sample and
    // would be wrong in a part of it. The caller owns the returned handle and must dispose of it.
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t parFrame = e.nbBits == 8 ? 1 : 2;
    Handle range = NewHandleMemClear((Size)((size_t)nombre * parFrame + kSurplusEchantillonDgit), kTagCopie);
    if (!range)
        return nullptr;
    EchantillonDgit r = e;
    r.compactage = 0;
    r.longueur = (uint32_t)nombre;
    r.debutBoucle = 0;
    r.finBoucle = 0;
    EcritEnteteEchantillon(range, r);
    memcpy(*range + kEnteteEchantillonDgit, *h + kEnteteEchantillonDgit + (size_t)premiere * parFrame,
           (size_t)nombre * parFrame);
    Handle c = CvtBuffDugit(range, 16, hz ? PackSampleRate(hz) : e.frequence, 0);
    DisposeHandleMem(range);
    return c;
}

bool ExporteMp3(Handle h, const char *nom, int32_t premiere, int32_t nombre)
{
    FichierSur fichier(nom);
    if (!fichier.f) {
        Avertissement(nullptr, true, "MP3 export : Can't write : the media is write protected ?");
        return false;
    }
    // The sound is brought to 44100 Hz whatever the sample's rate, and the same constant is given
    // to the encoder below; the two must stay equal or the file would play at the wrong pitch.
    Handle c = Range16(h, premiere, nombre, kHzMp3);
    if (!c) {
        fichier.Termine(false);
        return false;
    }
    const int32_t octets = (int32_t)(LitEnteteEchantillon(c).longueur * 2);
    HLock(c);
    Handle mp3 = CompresseMP3EnMemoire((const int16_t *)(*c + kEnteteEchantillonDgit), octets, kHzMp3,
                                       GetQualiteExportNumerique());
    DisposeHandleMem(c);
    // A null result from the encoder counts as a failed write: Termine then removes the temporary
    // file and the write error message is shown.
    bool ok = mp3 != nullptr;
    if (mp3) {
        HLock(mp3);
        ok = fichier.Ecrit(*mp3, (size_t)GetTailleHandle(mp3));
        DisposeHandleMem(mp3);
    }
    if (!fichier.Termine(ok)) {
        Avertissement(nullptr, true, "MP3 export : Write error.");
        return false;
    }
    return true;
}

bool ExporteOgg(Handle h, const char *nom, int32_t premiere, int32_t nombre)
{
    FichierSur fichier(nom);
    if (!fichier.f) {
        Avertissement(nullptr, true, "Ogg export : Can't write : the media is write protected.");
        return false;
    }
    // The 0 keeps the sample's own rate, unlike the MP3 export. The rate given to the encoder is
    // therefore read from the converted record's header and not from a constant.
    Handle c = Range16(h, premiere, nombre, 0);
    if (!c) {
        fichier.Termine(false);
        return false;
    }
    const EchantillonDgit e = LitEnteteEchantillon(c);
    HLock(c);
    Handle ogg = CompresseOggEnMemoire((const int16_t *)(*c + kEnteteEchantillonDgit), (int32_t)(e.longueur * 2), 1,
                                       UnpackSampleRate(e.frequence), kQualiteOggExport);
    DisposeHandleMem(c);
    bool ok = ogg != nullptr;
    if (ogg) {
        HLock(ogg);
        ok = fichier.Ecrit(*ogg, (size_t)GetTailleHandle(ogg));
        DisposeHandleMem(ogg);
    }
    if (!fichier.Termine(ok)) {
        Avertissement(nullptr, true, "Ogg export : Write error.");
        return false;
    }
    return true;
}

} // namespace

// ---- Import ----

Boolean InstalleEchantillon(DialogPtr dialogue, const void *donnees, uint32_t octets, int16_t canaux,
                            uint8_t petitBout, int32_t frequence, int16_t bits, uint8_t racine, int16_t toucheHaute,
                            int32_t frames, uint32_t debutBoucle, uint32_t finBoucle, uint16_t boucle, int16_t taux1,
                            int16_t taux2, int16_t taux3, int32_t garderPosition)
{
    // Rewrites the current edit sample in place: resize the handle, mix the input down to mono,
    // fill in header and zone, convert to a standard rate, then refresh the page's state. donnees
    // must not point into that handle, because it is resized before the input is read.
    EtatEditionSamples *etat = GetEtatEditionSamples();
    Instrument *ins = etat->ensemble;
    Handle h = ins ? EchantillonEdition(etat->courant) : nullptr;
    if (!h || !*h || GetTailleHandle(h) < kSurplusEchantillonDgit)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        Collapse("Mauvais nombre de bits");
        bits = 16;
    }
    // 8-bit input stays 8-bit; 16, 24 and 32 bits are all stored as 16. An unsupported depth has
    // just been replaced by 16 above, so the byte counts below are never zero.
    const int16_t bitsSortie = bits == 8 ? 8 : 16;
    if (canaux < 1)
        canaux = 1;
    const uint32_t parEchantillon = (uint32_t)bits / 8, parFrame = parEchantillon * (uint32_t)canaux;
    // The frame count is limited to what octets can supply, so a caller's overstatement cannot
    // cause a read past the input. Null data gives 0 frames, which empties the sample.
    frames = (int32_t)std::clamp<int64_t>(frames, 0, donnees ? octets / parFrame : 0);
    const uint32_t parSortie = (uint32_t)bitsSortie / 8;
    SetHandleSize(h, (Size)((uint64_t)frames * parSortie + kSurplusEchantillonDgit));
    if (MemError() != noErr || GetTailleHandle(h) != (Size)((uint64_t)frames * parSortie + kSurplusEchantillonDgit)) {
        if (!AlerteQuestion(nullptr, true, GetChaineApp(kChaineMemoireInstalle)))
            return false;
        // As much of the sound as memory takes.
        int32_t essai = frames / 2;
        // Halves the request until the resize succeeds: for 100000 frames it tries 50000, 25000,
        // 12500 and so on. The frames kept are the first ones of the sound.
        for (; essai > 0; essai /= 2) {
            SetHandleSize(h, (Size)((uint64_t)essai * parSortie + kSurplusEchantillonDgit));
            if (MemError() == noErr)
                break;
        }
        if (essai <= 0)
            return false;
        frames = essai;
    }
    // The header is read back so that fields not set below, such as the top key when toucheHaute
    // is negative, keep their values. The data pointer is taken after the resizing, which may have
    // moved the block.
    EchantillonDgit e = LitEnteteEchantillon(h);
    const uint8_t *src = (const uint8_t *)donnees;
    uint8_t *dst = (uint8_t *)*h + kEnteteEchantillonDgit;
    for (int32_t i = 0; i < frames; i++) {
        // Every channel of the frame counts alike; the mean truncates
        // toward zero.
        int32_t somme = 0;
        for (int16_t c = 0; c < canaux; c++)
            somme += LitEchantillon(src + (size_t)i * parFrame + (size_t)c * parEchantillon, bits, petitBout);
        // A stereo frame of -3 and 0 gives -3 / 2 = -1. For 8-bit input the values are unsigned,
        // so 200 and 100 give 150 and the middle level of 128 is preserved.
        const int32_t v = somme / canaux;
        if (bitsSortie == 8) {
            dst[i] = (uint8_t)v;
        } else {
            const int16_t s = (int16_t)v;
            memcpy(dst + (size_t)i * 2, &s, 2);
        }
    }
    // Two zero bytes follow the last frame at either depth; the surplus added to the handle size
    // leaves room for them.
    dst[(size_t)frames * parSortie] = 0;
    dst[(size_t)frames * parSortie + 1] = 0;
    e.compactage = 0;
    e.nbBits = (uint16_t)bitsSortie;
    e.frequence = PackSampleRate((uint32_t)std::max(frequence, 1));
    e.noteRacine = racine;
    e.longueur = (uint32_t)frames;
    e.debutBoucle = (int32_t)debutBoucle;
    e.finBoucle = finBoucle;
    if (toucheHaute >= 0)
        e.noteHaute = (uint8_t)toucheHaute;
    EcritEnteteEchantillon(h, e);
    ZoneEchantillon &zone = ins->modele.zones[etat->courant];
    // Each of these arguments has a value that means leave as is: 0xFFFF for boucle, anything but
    // 9999 for taux1, and anything above 9999 for taux2 and taux3. The readers in this file pass
    // such values for what their format does not tell.
    if (boucle != 0xFFFF)
        zone.valeurs[2] = boucle;
    if (taux1 == 9999)
        zone.limite = 9999;
    if (taux2 <= 9999)
        zone.valeurs[0] = (uint16_t)taux2;
    if (taux3 <= 9999)
        zone.valeurs[1] = (uint16_t)taux3;
    if (garderPosition == 0) {
        zone.decalage = 0;
        etat->positionDepart = 0;
    }
    const uint32_t standard = PackSampleRate((uint32_t)FrequenceStandard(frequence));
    // The sample is already complete at its own rate here, so when the conversion yields nothing
    // it simply stays at that rate. A 32000 Hz file, for instance, is converted to 22050. The
    // converted record replaces the whole handle, header included.
    if (standard != e.frequence) {
        Handle c = CvtBuffDugit(h, (uint16_t)bitsSortie, standard, 0);
        if (c) {
            const Size n = GetTailleHandle(c);
            SetHandleSize(h, n);
            if (MemError() == noErr && GetTailleHandle(h) == n)
                memcpy(*h, *c, (size_t)n);
            DisposeHandleMem(c);
        }
    }
    // The page's loop fields follow the installed sample.
    const EchantillonDgit fin = LitEnteteEchantillon(h);
    // Taken from the header read again after the conversion, which may have changed length and
    // loop. The loop end packs the frame in its low 24 bits and a fraction in the top 8:
    // 0x800003E8 gives frame 1000 and fraction 0x8000. The selection is reset because its frames
    // belonged to the old sound.
    etat->debutBoucle = (uint32_t)fin.debutBoucle;
    etat->finBoucle = fin.finBoucle & 0xFFFFFF;
    etat->fraction = (uint16_t)((fin.finBoucle >> 24) << 8);
    etat->selectionDebut = etat->selectionFin = 0;
    OubliePreRendusSet(ins);
    if (dialogue) {
        // The scroll range depends on the new length, so it is set before ChargeSampleCourant
        // reloads the page. Without a dialog the sample is installed and the page left alone.
        GetVueSample()->maxAscenseur = (int32_t)fin.longueur / UniteAscenseurVue((int32_t)fin.longueur);
        ChargeSampleCourant(dialogue);
    }
    return true;
}

// Works in place. The 16-bit branch swaps first, because the sign change then reads the pair as
// little-endian. Adding 32768 modulo 65536 turns unsigned 0 into -32768 and 32768 into 0.
void ConvertitDonneesBrutes(uint8_t *donnees, uint32_t octets, int16_t bits, uint8_t petitBout, uint8_t signe)
{
    if (bits == 16) {
        // The i + 1 < octets test leaves a lone last byte of an odd length untouched instead of
        // reading past the buffer.
        for (uint32_t i = 0; i + 1 < octets; i += 2) {
            if (!petitBout)
                std::swap(donnees[i], donnees[i + 1]);
            if (!signe) {
                uint16_t v = (uint16_t)(donnees[i] | donnees[i + 1] << 8);
                v = (uint16_t)(v + 32768);
                donnees[i] = (uint8_t)v;
                donnees[i + 1] = (uint8_t)(v >> 8);
            }
        }
    } else if (signe) {
        // Signed to unsigned: adding 128 modulo 256 turns -128 into 0 and 0 into 128. Unsigned
        // 8-bit data needs no change, and byte order has no meaning here.
        for (uint32_t i = 0; i < octets; i++)
            donnees[i] = (uint8_t)(donnees[i] + 128);
    }
}

Boolean DialogueImportBrut(uint32_t taille, uint32_t *frequence, int16_t *bits, uint8_t *petitBout, uint8_t *signe,
                           uint8_t *mono, uint32_t *premier, uint32_t *dernier)
{
    // The headerless dialog's sign form 1 is unsigned 8-bit or signed
    // 16-bit, the forms the set keeps.
    uint16_t b = *bits == 8 ? 8 : 16, pb = *petitBout, m = *mono;
    // The dialog's flag has opposite senses at the two depths, so it is inverted for 8 bits here
    // and again on the way out: unsigned 8-bit (signe 0) becomes form 1, and signed 16-bit (signe
    // 1) becomes form 1 too.
    uint8_t format = (uint8_t)(b == 8 ? !*signe : *signe);
    uint32_t hz = *frequence, de = *premier, a = *dernier;
    // The dialog works on local copies, so cancelling leaves the caller's values unchanged.
    if (!DialogueFormatBrut(taille, &hz, &b, &pb, &format, &m, &de, &a))
        return false;
    *frequence = hz;
    *bits = (int16_t)b;
    *petitBout = b == 8 ? 0 : (uint8_t)pb;
    *signe = (uint8_t)(b == 8 ? !format : format);
    *mono = (uint8_t)m;
    *premier = de;
    *dernier = std::min(a, taille);
    // False for a range that starts after its end, although the outputs have been written by then.
    // An empty range, where both are equal, is accepted.
    return *premier <= *dernier;
}

// The block callback of DecodeMpegFichier: grows the handle and appends the samples, returning 0
// to go on and 1 when memory runs out. trames counts frames, not values, so 1152 stereo frames
// take 1152 * 4 = 4608 bytes. sOctetsMpeg advances only after the copy, so it never counts bytes
// that were not stored.
int32_t AjouteBlocMpeg(const void *pcm, int32_t canaux, int32_t trames)
{
    if (!sTamponMpeg || trames <= 0)
        return 0;
    const uint32_t n = (uint32_t)trames * (canaux == 2 ? 4u : 2u);
    SetHandleSize(sTamponMpeg, (Size)(sOctetsMpeg + n));
    if (MemError() != noErr)
        return 1;
    memcpy(*sTamponMpeg + sOctetsMpeg, pcm, n);
    sOctetsMpeg += n;
    return 0;
}

Boolean ImporteCheminEchantillon(DialogPtr dialogue, const char *chemin)
{
    if (!chemin || !GetEtatEditionSamples()->ensemble)
        return false;
    SetCurseur(kCurseurAttente);
    // The order matters. WAV, SoundFont and AIFF are recognised by their contents, MP3 and Ogg by
    // the extension first, and the headerless reader takes anything, so it must come last. Each
    // step runs only while r is still kPasCeFormat.
    ResultatLecteur r = LitWav(dialogue, chemin);
    if (r == kPasCeFormat) {
        FILE *f = fopen(chemin, "rb");
        TablesSoundFont tables;
        // A file that is no SoundFont is closed by the reader.
        if (f && LitTablesSoundFont(f, &tables)) {
            // A SoundFont whose tables are incomplete leaves r at kPasCeFormat, so the following
            // readers still get their turn.
            if (TablesSoundFontCompletes(&tables))
                r = ChoixZonesSoundFont(dialogue, f, &tables) ? kInstalle : kRienInstalle;
            fclose(f);
        }
    }
    if (r == kPasCeFormat)
        r = LitAiff(dialogue, chemin);
    if (r == kPasCeFormat)
        r = LitMpeg(dialogue, chemin);
    if (r == kPasCeFormat)
        r = LitOgg(dialogue, chemin);
    if (r == kPasCeFormat)
        r = LitBrut(dialogue, chemin);
    // This runs whatever the outcome of the import, as r is not tested here; a null dialogue skips
    // it because there are no fields to clear.
    if (Prefs.IsEcraseRangeSonNumerique && dialogue)
        RazChampsImport(dialogue);
    SetCurseur(kCurseurFin);
    return r == kInstalle;
}

Boolean ImporteFichierEchantillon(DialogPtr dialogue)
{
    char chemin[kTeloMaxFolderPath + 256] = "";
    if (!DialogueOuvrirFichierType(chemin, sizeof chemin, nullptr))
        return false;
    // Playback is stopped after the choice, so cancelling the dialog does not interrupt it, and
    // before the import, which resizes and overwrites the sample.
    ArreteEcouteSample();
    return ImporteCheminEchantillon(dialogue, chemin);
}

// ---- Export ----

Boolean EcritAiffEchantillon(FILE *f, const uint8_t *donnees, int32_t frames, int16_t bits, uint32_t hz)
{
    // Writes a mono AIFF with a fixed 54-byte head: 12 bytes of FORM, 26 of COMM and 16 of SSND.
    // The FORM size leaves out its own 8 bytes, hence 46. Five 8-bit frames give octets 5, pad 1,
    // a FORM size of 52, an SSND size of 14 and a 60-byte file.
    const uint32_t octets = (uint32_t)frames * (bits == 8 ? 1u : 2u);
    const uint32_t pad = octets & 1;
    uint8_t t[54] = {};
    memcpy(t, "FORM", 4);
    EcritBE32(t + 4, 46 + octets + pad);
    memcpy(t + 8, "AIFFCOMM", 8);
    EcritBE32(t + 16, 18);
    EcritBE16(t + 20, 1);
    EcritBE32(t + 22, (uint32_t)frames);
    EcritBE16(t + 26, (uint16_t)bits);
    // The rate as an extended number: the exponent of its highest bit, the
    // rate shifted to the mantissa's top.
    if (hz) {
        int p = 31;
        while (!(hz >> p))
            p--;
        EcritBE16(t + 28, (uint16_t)(16383 + p));
        EcritBE32(t + 30, hz << (31 - p));
    }
    memcpy(t + 38, "SSND", 4);
    EcritBE32(t + 42, octets + pad + 8);
    if (fwrite(t, 1, sizeof t, f) != sizeof t)
        return false;
    // The buffer is allocated cleared, so the padding byte is already 0 and needs no separate
    // write.
    Tampon s;
    if (!s.Alloue(octets + pad))
        return false;
    // The reverse of the import: unsigned 8-bit samples become signed, and 16-bit samples in the
    // machine's order become big-endian. The memcpy avoids relying on the alignment of donnees.
    if (bits == 8) {
        for (uint32_t i = 0; i < octets; i++)
            s.data()[i] = (uint8_t)(donnees[i] + 128);
    } else {
        for (uint32_t i = 0; i < octets; i += 2) {
            int16_t v;
            memcpy(&v, donnees + i, 2);
            EcritBE16(s.data() + i, (uint16_t)v);
        }
    }
    return s.size() == 0 || fwrite(s.data(), 1, s.size(), f) == s.size();
}

Boolean EcritWavEchantillon(const char *nom, Handle echantillon, int32_t premiere, int32_t nombre)
{
    if (!nom || !echantillon || !*echantillon || GetTailleHandle(echantillon) < kSurplusEchantillonDgit)
        return false;
    BorneRange(echantillon, &premiere, &nombre);
    const EchantillonDgit e = LitEnteteEchantillon(echantillon);
    // The loop relative to the range; a loop that ends past the range is
    // cut at its last frame.
    const int64_t s = std::max<int64_t>((int64_t)e.debutBoucle - premiere, 0);
    // With a range of 500 frames from 100 and a loop from 50 to 800, s becomes 0 and f becomes
    // 700, cut to 499. A loop wholly before the range gives 0 and 0, and one that starts after it
    // fails s < nombre; in both cases the file gets no loop.
    int64_t f = std::max<int64_t>((int64_t)(e.finBoucle & 0xFFFFFF) - premiere, 0);
    uint32_t debut = 0, fin = 0;
    if (s < nombre) {
        if (f >= nombre)
            f = nombre - 1;
        if (f > s) {
            debut = (uint32_t)s;
            // The top byte, the loop end's fraction, is carried over unchanged, since only the
            // frame number is relative to the range.
            fin = (uint32_t)f | (e.finBoucle & 0xFF000000u);
        }
    }
    // The header is built before the file is opened, so running out of memory here leaves no
    // temporary file behind.
    Handle entete = TeloCreateWavHdr((int32_t)UnpackSampleRate(e.frequence), e.nbBits == 8 ? 8 : 16, 1, 1,
                                     (uint32_t)nombre, debut, fin, e.noteRacine, nullptr);
    if (!entete)
        return false;
    FichierSur fichier(nom);
    if (!fichier.f || !TeloWriteWavHdr(entete, fichier.f)) {
        DisposeHandleMem(entete);
        fichier.Termine(false);
        Avertissement(nullptr, true, "Can't write the Wav file : this media is write protected.");
        return false;
    }
    DisposeHandleMem(entete);
    bool ok = true;
    const uint8_t *p = (const uint8_t *)*echantillon + kEnteteEchantillonDgit;
    if (e.nbBits == 8) {
        ok = fichier.Ecrit(p + premiere, (size_t)nombre);
    } else {
        Tampon mots;
        if (!mots.Alloue((uint64_t)nombre * 2)) {
            fichier.Termine(false);
            Avertissement(nullptr, true, "Can't write the Wav file : not enough memory.");
            return false;
        }
        // WAV data is little-endian, so the two bytes of each sample are exchanged only when the
        // record is marked big-endian: 12 34 (hex) is then written as 34 12. The 8-bit branch
        // needs neither swap nor sign change, as WAV keeps 8-bit samples unsigned.
        const bool grand = (e.compactage & kCompacteGrandBoutien) != 0;
        for (int32_t i = 0; i < nombre; i++) {
            const uint8_t *m = p + ((size_t)premiere + i) * 2;
            mots.data()[(size_t)i * 2] = grand ? m[1] : m[0];
            mots.data()[(size_t)i * 2 + 1] = grand ? m[0] : m[1];
        }
        ok = fichier.Ecrit(mots.data(), mots.size());
    }
    if (!fichier.Termine(ok)) {
        Avertissement(nullptr, true, "Can't write the Wav file : write error.");
        return false;
    }
    return true;
}

Boolean ExporteEchantillonFormat(int16_t code, const char *nom, int32_t premiere, int32_t nombre)
{
    Handle h = SampleCourant();
    if (!h || !nom)
        return false;
    static const struct {
        int16_t code;
        const char *extension;
    } kFormats[] = {{kFormatAiff, "aif"}, {kFormatWav, "wav"}, {kFormatBrut, "brt"}, {kFormatMp3, "mp3"},
                    {kFormatOgg, "ogg"}};
    const char *extension = nullptr;
    for (const auto &f : kFormats)
        if (f.code == code)
            extension = f.extension;
    if (!extension)
        return false;
    char chemin[kTeloMaxFolderPath + 256];
    // The 8 spare bytes leave room for ChangeExtension to add a dot, an extension and the final
    // zero to a name that has none.
    if (strlen(nom) + 8 >= sizeof chemin)
        return false;
    strcpy(chemin, nom);
    ChangeExtension(chemin, extension);
    // The exporters called below for AIFF, raw, MP3 and Ogg index the data with these values
    // unchecked, so the range must be clipped first.
    BorneRange(h, &premiere, &nombre);
    SetCurseur(kCurseurAttente);
    bool ok = false;
    switch (code) {
    case kFormatAiff:
        ok = ExporteAiff(h, chemin, premiere, nombre);
        break;
    case kFormatWav:
        ok = EcritWavEchantillon(chemin, h, premiere, nombre);
        break;
    case kFormatBrut:
        ok = ExporteBrut(h, chemin, premiere, nombre);
        break;
    case kFormatMp3:
        ok = ExporteMp3(h, chemin, premiere, nombre);
        break;
    // Reached by the Ogg code alone, since the table lookup above has refused any code it does not
    // list.
    default:
        ok = ExporteOgg(h, chemin, premiere, nombre);
        break;
    }
    SetCurseur(kCurseurFin);
    return ok;
}

void ExporteEchantillon(void)
{
    Handle h = SampleCourant();
    if (!h)
        return;
    const EtatEditionSamples *etat = GetEtatEditionSamples();
    int32_t premiere = 0, nombre = 0;
    // The question is put only when some frames are selected. Without a selection, or when the
    // user declines, premiere and nombre stay 0, which BorneRange reads as the whole sample.
    if (etat->selectionFin > etat->selectionDebut && AlerteQuestion(nullptr, true, GetChaineApp(kChaineExporteSelection))) {
        premiere = etat->selectionDebut;
        nombre = etat->selectionFin - etat->selectionDebut;
    }
    char nom[kTeloMaxFolderPath + 256] = "";
    const int16_t code = DialogueExportAudio(nom, sizeof nom);
    if (code < 0)
        return;
    ExporteEchantillonFormat(code, nom, premiere, nombre);
}

// ---- The Ogg quality pop-up ----

void DessineBoutonQualiteOgg(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // Qualities count from 0 and the strings of the list from 1, hence the added 1. A missing
    // string draws an empty button instead of passing a null pointer on.
    const char *libelle = GetIndChaineUTF(kListeQualitesOgg, (int16_t)(valeur + 1));
    DessineBoutonTheme(&r, libelle ? libelle : "", true, true);
}

int16_t ChoisitQualiteOgg(DialogPtr dialogue, int16_t item, int16_t valeur, int16_t plusHaut)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return valeur;
    // Shows qualities 0 to plusHaut, but no more entries than the list has strings.
    const int16_t n = std::min<int16_t>((int16_t)(plusHaut + 1), GetNbChainesSTR(kListeQualitesOgg));
    for (int16_t i = 1; i <= n; i++)
        InsereItemMenuUTF(menu, GetIndChaineUTF(kListeQualitesOgg, i), -1);
    // At the mouse, the current value's entry marked.
    const int16_t choix = PopupMenuSouris(menu, (int16_t)(valeur + 1));
    DisposeMenuTemporaire(menu);
    // A dismissed menu or a number outside the entries returns the old value without a redraw.
    // Otherwise the item is invalidated so that the button shows the new text, and entry 3, for
    // example, is returned as quality 2.
    if (choix < 1 || choix > n)
        return valeur;
    InvalideItem(dialogue, item);
    return (int16_t)(choix - 1);
}
