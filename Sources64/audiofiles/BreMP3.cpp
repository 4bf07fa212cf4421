// MP3 coding over libmp3lame and the ID3 tags of exported files.
#include "BreMP3.h"

#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreKaraoke.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BREPOBJ.h"
#include "ExtendedTE.h"
#include "Portees.h"
#include "BreMpeg.h"
#include "BreRenduAudio.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "BreVerrous.h"
#include "Flux.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "SingleByteText.h"
#include "TimeManager.h"

#include <math.h>
#include <lame/lame.h>
#include <string>
#include <vector>
#include <stdio.h>
#include <string.h>

namespace {

// kMorceauMP3 counts bytes: 4608 are 1152 stereo frames or 2304 mono samples of 16 bits. It is a
// multiple of both frame sizes, so full chunks do not split a frame.
enum {
    kTagSortieMP3 = TELO_FOURCC('e', 'm', 'p', '3'),
    kTagMemoireMP3 = TELO_FOURCC('e', 'm', 'm', 'p'),
    kTagDecodeMP3 = TELO_FOURCC('y', 'm', 'p', '3'),
    kTagID3 = TELO_FOURCC('i', 'd', '3', 'v'),
    kMorceauMP3 = 4608,
    kTailleVidage = 80000,
    kCouleurRendu = 409,
    kTypeWav = 15,
    kTypeMP3 = 21,
    kTypeOgg = 24
};

// `constant` is the fixed bit rate, and 0 means a variable rate set by `preset`. `nominal` is the
// figure shown and compared when a quality is chosen by rate. `algorithme` goes to
// lame_set_quality, where a lower number is slower and better.
struct QualiteMP3 {
    uint16_t nominal;
    uint16_t constant;
    uint8_t joint;
    uint8_t mono;
    int16_t algorithme;
    int16_t preset;
};

// The index is the quality number used throughout: 0 and 1 have a constant rate, 2 to 4 a variable
// one, and only 0 is forced to mono.
const QualiteMP3 kQualites[kNbQualitesMP3] = {
    {48, 48, 1, 1, 3, 0},    {90, 90, 1, 0, 3, 0},    {128, 0, 1, 0, 1, V4},
    {160, 0, 0, 0, 1, V2},   {202, 0, 0, 0, 0, V0},
};

const uint16_t kDebitsOgg[kNbQualitesMP3] = {48, 96, 128, 192, 320};

const char kErreurEcriture[] = "Couldn't write ! Disc probably full.";
const char kErreurVidage[] = "Couldn't write trailing blocks! Disc probably full.";

// The running export. `cadreInfo` is the size of the Info frame the
// export put in front of the stream itself (0 when the library writes its
// own), `crcMusique` the CRC of the stream's bytes after it.
struct ExportMP3 {
    // The encoder and its output buffer are owned here between the opening and the finish or
    // abandon. `debutFlux` is the file position where the tag frame goes; the compression services
    // below borrow it for a moment while they flush.
    lame_t encodeur;
    uint8_t *sortie;
    int32_t debutFlux;
    int16_t canaux;
    int32_t cadreInfo;
    uint16_t crcMusique;
};
// A null encoder means no export is running, and the block writer and the finish then return
// false.
ExportMP3 sExportMP3 = {nullptr, nullptr, 0, 0, 0, 0};

// ---- The Info frame of a stream whose frames are too small for the
// library's ----
//
// At the lowest quality a frame holds 156 bytes at 44100 Hz, and the
// library leaves out its tag frame (it would not fit): a reader then keeps
// the encoder's delay and padding in the sound. The export writes the same
// LAME tag itself in a frame of a higher bit rate, which players and our
// import read and skip as they do the library's.

enum { kTailleTagLAME = 156, kTailleExtensionLAME = 36 };

// CRC-16 as the LAME tag keeps it (polynomial 0x8005, bits reflected).
uint16_t CrcLAME(uint16_t crc, const uint8_t *o, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        crc ^= o[i];
        for (int b = 0; b < 8; b++)
            crc = (uint16_t)(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

struct FormeTrame {
    int version;   // lame_get_version: 1 MPEG-1, 0 MPEG-2, 2 MPEG-2.5
    int frequence; // of the stream
    bool mono;
};

// The side information lies between a frame's four header bytes and its data; the tag starts right
// after it, so its place depends on version and channels.
int32_t OctetsInfoLateral(const FormeTrame &f) { return f.version == 1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17); }

int32_t TailleTrame(const FormeTrame &f, int kbits)
{
    // Bytes of a Layer III frame without padding, rounded down: 48 kb/s at 44100 Hz gives 144000 *
    // 48 / 44100 = 156.
    return (f.version == 1 ? 144000 : 72000) * kbits / f.frequence;
}

// The four header bytes of a frame of the form at the bit rate of index
// `indice`, without CRC or padding; false for a rate MPEG does not have.
bool EnteteTrame(const FormeTrame &f, int indice, uint8_t entete[4])
{
    // Rows follow the library's version numbers (0, 1, 2), and the column is the rate index the
    // header stores.
    static const int kFrequences[3][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}, {11025, 12000, 8000}};
    int k = -1;
    for (int i = 0; i < 3; i++)
        if (f.version >= 0 && f.version <= 2 && kFrequences[f.version][i] == f.frequence)
            k = i;
    if (k < 0)
        return false;
    // The header codes the version differently from the library: 3 for MPEG-1, 2 for MPEG-2 and 0
    // for MPEG-2.5.
    const uint8_t version = f.version == 1 ? 3 : f.version == 0 ? 2 : 0;
    entete[0] = 0xFF;
    // The low bits say Layer III and no CRC. With MPEG-1 the byte is 0xFB.
    entete[1] = (uint8_t)(0xE0 | version << 3 | 1 << 1 | 1);
    entete[2] = (uint8_t)(indice << 4 | k << 2);
    entete[3] = (uint8_t)((f.mono ? 3 : 1) << 6 | 1 << 2);
    return true;
}

// The bit rate index of the smallest frame of the form that holds the tag;
// 0 when none does.
int IndiceTrameInfo(const FormeTrame &f)
{
    static const int kDebits[2][15] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    const int *debits = kDebits[f.version == 1 ? 1 : 0];
    // For MPEG-1 mono at 44100 Hz the tag needs 4 + 17 + 156 = 177 bytes. 48 kb/s gives 156 and 56
    // kb/s gives 182, so index 4 is chosen.
    for (int i = 1; i < 15; i++)
        if (TailleTrame(f, debits[i]) >= 4 + OctetsInfoLateral(f) + kTailleTagLAME)
            return i;
    return 0;
}

int DebitIndice(const FormeTrame &f, int indice)
{
    static const int kDebits[2][15] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    return kDebits[f.version == 1 ? 1 : 0][indice];
}

// Read from the encoder after its parameters are settled, since the library may have changed the
// mode or the output rate asked for.
FormeTrame FormeEncodeur(lame_t l)
{
    return FormeTrame{lame_get_version(l), lame_get_out_samplerate(l), lame_get_mode(l) == MONO};
}

// Whether the library leaves out its tag frame for this constant-rate
// stream (the rule it applies when it sets the tag up).
bool SansTagLAME(lame_t l)
{
    // Mono at 48 kb/s and 44100 Hz has frames of 156 bytes against the 177 needed, so the answer
    // is true. A variable-rate stream gives false whatever its frame size.
    const FormeTrame f = FormeEncodeur(l);
    return lame_get_VBR(l) == vbr_off && f.frequence > 0 &&
           TailleTrame(f, lame_get_brate(l)) < 4 + OctetsInfoLateral(f) + kTailleTagLAME;
}

void Ecrit32(uint8_t *o, uint32_t v)
{
    o[0] = (uint8_t)(v >> 24);
    o[1] = (uint8_t)(v >> 16);
    o[2] = (uint8_t)(v >> 8);
    o[3] = (uint8_t)v;
}

// The Info frame of `taille` bytes for the stream as it ends: its frame
// count, its byte count from the frame on, the encoder delay and padding.
void ConstruitTrameInfo(lame_t l, int32_t taille, uint32_t octets, uint16_t crcMusique, std::vector<uint8_t> &trame)
{
    const FormeTrame f = FormeEncodeur(l);
    trame.assign((size_t)taille, 0);
    const int indice = IndiceTrameInfo(f);
    EnteteTrame(f, indice, trame.data());
    // The tag's parts are placed from here: table of contents at 16, quality at 116, the 36-byte
    // LAME extension at 120, which makes 156 bytes.
    uint8_t *t = trame.data() + 4 + OctetsInfoLateral(f);
    memcpy(t, "Info", 4);
    Ecrit32(t + 4, 0x0F); // frames, bytes, table of contents, quality
    Ecrit32(t + 8, (uint32_t)lame_get_frameNum(l));
    Ecrit32(t + 12, octets);
    // At a constant rate, position in bytes follows time, so the seek table is a straight line:
    // entry 50, half way through the sound, is 128, half of 256.
    for (int i = 0; i < 100; i++)
        t[16 + i] = (uint8_t)(256 * i / 100);
    // The quality figure is held at 0 or above, as it is stored unsigned.
    const int q = 100 - 10 * lame_get_VBR_q(l) - lame_get_quality(l);
    Ecrit32(t + 116, (uint32_t)(q > 0 ? q : 0));
    uint8_t *e = t + 120;
    const char *version = get_lame_very_short_version();
    // The version field has nine bytes; a shorter text leaves zeros after it and a longer one is
    // cut.
    memcpy(e, version, strlen(version) < 9 ? strlen(version) : 9);
    e[9] = 1; // revision 0, constant bit rate
    // The low-pass frequency is stored in hundreds of hertz, rounded: 15100 Hz is stored as 151.
    const int passeBas = (lame_get_lowpassfreq(l) + 50) / 100;
    e[10] = (uint8_t)(passeBas > 255 ? 255 : passeBas < 0 ? 0 : passeBas);
    const int debit = lame_get_brate(l);
    e[20] = (uint8_t)(debit > 255 ? 255 : debit);
    const int delai = lame_get_encoder_delay(l), remplissage = lame_get_encoder_padding(l);
    // Delay and padding take 12 bits each in three bytes. A delay of 576 (0x240) and a padding of
    // 1000 (0x3E8) give 24 03 E8.
    e[21] = (uint8_t)(delai >> 4);
    e[22] = (uint8_t)((delai & 15) << 4 | (remplissage >> 8 & 15));
    e[23] = (uint8_t)remplissage;
    Ecrit32(e + 28, octets);
    e[32] = (uint8_t)(crcMusique >> 8);
    e[33] = (uint8_t)crcMusique;
    // The last two bytes are a CRC of all that comes before them in the frame, so they must be
    // filled last, after every other field.
    const size_t avantCrc = (size_t)(e + 34 - trame.data());
    const uint16_t crc = CrcLAME(0, trame.data(), avantCrc);
    e[34] = (uint8_t)(crc >> 8);
    e[35] = (uint8_t)crc;
}

// Writes the stream bytes of the export, the music CRC kept up.
Boolean EcritFluxExport(const uint8_t *octets, int32_t n)
{
    if (sExportMP3.cadreInfo > 0)
        sExportMP3.crcMusique = CrcLAME(sExportMP3.crcMusique, octets, (size_t)n);
    return WriteBlock(octets, n);
}

// Delays by quality, -1 until measured. They last for the whole run, so a quality is measured at
// most once.
int32_t sDelais[kNbQualitesMP3];
Boolean sDelaisPrets = false;
int32_t sNbMesures = 0;

// The sample rates an MPEG audio stream can carry (MPEG-1, 2 and 2.5).
bool FrequenceMpeg(uint32_t frequence)
{
    for (uint32_t f : {48000u, 44100u, 32000u, 24000u, 22050u, 16000u, 12000u, 11025u, 8000u})
        if (f == frequence)
            return true;
    return false;
}

// The encoder for the rate, channels and quality. The stream keeps the
// input's rate when MPEG has it: left to choose, the library would code
// the low qualities at a lower rate, which a track's stream reads back as
// samples at its own rate. A file of our own export carries the LAME tag
// frame at every quality (`etiquette`): its encoder delay and padding are
// what lets a reader give back exactly the samples exported.
lame_t PrepareEncodeur(int16_t canaux, uint32_t frequence, int16_t qualite, bool etiquette)
{
    lame_t l = lame_init();
    if (!l)
        return nullptr;
    const Boolean valide = qualite >= 0 && qualite < kNbQualitesMP3;
    if (!valide)
        RapportIncoherence("Invalid MP3 quality");
    // An unknown quality is reported and then coded at a variable rate without a preset, so the
    // caller still gets an encoder.
    const QualiteMP3 q = valide ? kQualites[qualite] : QualiteMP3{128, 0, 1, 0, 4, 0};
    const char *erreur = nullptr;
    if (lame_set_num_channels(l, canaux) < 0)
        erreur = "set_num_channels err";
    else if (lame_set_out_samplerate(l, FrequenceMpeg(frequence) ? (int)frequence : 0) < 0)
        erreur = "set_out_samplerate err";
    else if (lame_set_in_samplerate(l, (int)frequence) < 0)
        erreur = "set_in_samplerate err";
    else if (q.constant && lame_set_brate(l, q.constant) < 0)
        erreur = "set_brate err";
    // The preset goes first because it sets several encoder parameters at once; the algorithm,
    // mode and rate control set after it then have the last word.
    if (!erreur && !q.constant && q.preset)
        lame_set_preset(l, q.preset);
    if (!erreur) {
        const MPEG_mode mode = q.mono ? MONO : q.joint ? JOINT_STEREO : STEREO;
        if (lame_set_quality(l, q.algorithme) < 0)
            erreur = "set_quality err";
        else if (lame_set_mode(l, mode) < 0)
            erreur = "set_mode err";
        else if (lame_set_VBR(l, q.constant ? vbr_off : vbr_default) < 0)
            erreur = "set_VBR err";
        else if (lame_set_bWriteVbrTag(l, q.constant && !etiquette ? 0 : 1) < 0)
            erreur = "set_bWriteVbrTag err";
        else if (lame_init_params(l) < 0) {
            RapportIncoherence("Not handled parameter in MP3 encoding.");
            lame_close(l);
            return nullptr;
        }
    }
    if (erreur) {
        printf("%s\n", erreur);
        lame_close(l);
        return nullptr;
    }
    return l;
}

// Gives an encoder and, through `sortie`, its output buffer; the caller closes the first and
// disposes of the second. On failure nothing is left allocated and `*sortie` is null.
void *OuvreEncodeur(int16_t canaux, uint32_t frequence, int16_t qualite, bool etiquette, uint8_t **sortie)
{
    if (sortie)
        *sortie = nullptr;
    if (canaux < 1 || canaux > 2)
        return nullptr;
    uint8_t *tampon = (uint8_t *)NewPtrMem(kTailleSortieMP3, kTagSortieMP3);
    if (!tampon)
        return nullptr;
    lame_t l = PrepareEncodeur(canaux, frequence, qualite, etiquette);
    if (!l) {
        DisposePtrMem((Ptr)tampon);
        return nullptr;
    }
    if (sortie)
        *sortie = tampon;
    else
        DisposePtrMem((Ptr)tampon);
    return l;
}

// Encodes one chunk of at most kMorceauMP3 bytes into the output buffer;
// the byte count, negative on failure.
int32_t EncodeMorceau(lame_t l, int16_t canaux, const uint8_t *donnees, int32_t octets, uint8_t *sortie)
{
    // The bytes are copied into an aligned array, as the source may start at any address. `octets`
    // must not exceed kMorceauMP3, or the copy runs past this array.
    int16_t travail[kMorceauMP3 / 2];
    memcpy(travail, donnees, (size_t)octets);
    if (canaux == 1)
        return lame_encode_buffer(l, travail, travail, octets / 2, sortie, kTailleSortieMP3);
    // The library counts samples per channel here: 4608 bytes of stereo are 4608 / 2 / 2 = 1152.
    return lame_encode_buffer_interleaved(l, travail, octets / 2 / canaux, sortie, kTailleSortieMP3);
}

// ---- ID3 ----

// Appends the text in the encoding with its terminator. Encodings 2 and 3
// exist only from ID3v2.4, and the tag declares 2.3: they are written as 1.
Boolean AjouteTexte(Handle h, const char *texte, int16_t encodage)
{
    if (!texte)
        texte = "";
    const int32_t n = (int32_t)strlen(texte);
    if (encodage == 0) {
        int32_t longueur = 0;
        char *w = n > 0 ? UTFTextToWindows(texte, 0, n, &longueur) : nullptr;
        // The empty literal supplies the single zero byte that ends a text of one byte per
        // character. A text that converts to nothing leaves just that terminator.
        const Boolean ok = (longueur == 0 || TeloAppendPtrToHandle(w, h, longueur)) &&
                           TeloAppendPtrToHandle("", h, 1);
        if (w)
            DisposeEncodedStr(w);
        return ok;
    }
    int32_t unites = 0;
    UniChar *u = n > 0 ? UTFTextToUnicode(texte, 0, n, &unites) : nullptr;
    // The byte-order mark announces the low byte first, which the loop below then keeps to. "é"
    // becomes FF FE E9 00, then two zero bytes.
    static const uint8_t bom[2] = {0xFF, 0xFE};
    Boolean ok = TeloAppendPtrToHandle(bom, h, 2);
    for (int32_t i = 0; ok && i < unites; i++) {
        const uint8_t le[2] = {(uint8_t)(u[i] & 0xFF), (uint8_t)(u[i] >> 8)};
        ok = TeloAppendPtrToHandle(le, h, 2);
    }
    if (u)
        DisposeEncodedStr(u);
    // The literal holds two zero bytes, the one written and its own terminator, which make one
    // 16-bit terminator.
    return ok && TeloAppendPtrToHandle("\0", h, 2);
}

Boolean AjouteGrandBoutien(Handle h, uint32_t v)
{
    const uint8_t b[4] = {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
    return TeloAppendPtrToHandle(b, h, 4);
}

// Appends a frame: identifier, big-endian size, zero flags, the data.
Boolean AjouteCadre(Handle tag, const char id[5], Handle donnees)
{
    if (!donnees)
        return false;
    const Size n = GetTailleHandle(donnees);
    // Locked because the append may allocate and move memory while the data are read through the
    // handle.
    HLock(donnees);
    const Boolean ok = TeloAppendPtrToHandle(id, tag, 4) && AjouteGrandBoutien(tag, (uint32_t)n) &&
                       TeloAppendPtrToHandle("\0", tag, 2) && TeloAppendPtrToHandle(*donnees, tag, n);
    DisposeHandleMem(donnees);
    return ok;
}

// Returns a new handle for AjouteCadre to take over, or null with nothing left allocated.
Handle CadreTexte(int16_t encodage, const char *texte)
{
    Handle h = NewHandleMem(0, kTagID3);
    const uint8_t e = (uint8_t)encodage;
    if (h && !(TeloAppendPtrToHandle(&e, h, 1) && AjouteTexte(h, texte, encodage))) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

// A link frame holds the address alone, always in ISO-8859-1.
Handle CadreLien(const char *adresse)
{
    Handle h = NewHandleMem(0, kTagID3);
    if (h && !TeloAppendPtrToHandle(adresse, h, (Size)strlen(adresse))) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

Handle CadreCommentaire(int16_t encodage, const char *texte)
{
    Handle h = NewHandleMem(0, kTagID3);
    const uint8_t e = (uint8_t)encodage;
    // The frame has an encoding byte, a language, a short description, left empty here but still
    // terminated, and then the comment itself.
    if (h && !(TeloAppendPtrToHandle(&e, h, 1) && TeloAppendPtrToHandle("eng", h, 3) && AjouteTexte(h, "", encodage) &&
               AjouteTexte(h, texte, encodage))) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

const char *TexteDocument(DocumentModele *doc, int i) { return GetTexteBrut(doc->natif.titres[i].texte); }

// The text of a fixed field, zero-terminated within its size.
void CopieChamp(char *dst, size_t taille, const char *src, size_t max)
{
    // The field may fill its whole size without a terminator, so the scan stops at `max`, and a
    // text too long for the target is cut to `taille` - 1 bytes.
    size_t n = strnlen(src, max);
    if (n >= taille)
        n = taille - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
}

int16_t Annee(DocumentModele *doc)
{
    DateTimeRec d;
    Secs2Date(doc->natif.dateCreation, &d);
    return d.year;
}

// Up to 30 characters of the text in Windows-1252 into the field.
void ChampID3v1(uint8_t *champ, const char *texte)
{
    const int32_t n = texte ? (int32_t)strlen(texte) : 0;
    int32_t longueur = 0;
    char *w = n > 0 ? UTFTextToWindows(texte, 0, n, &longueur) : nullptr;
    if (w) {
        // No terminator is added: the caller has filled the tag with blanks, and a short text
        // leaves them in place.
        memcpy(champ, w, (size_t)(longueur < 30 ? longueur : 30));
        DisposeEncodedStr(w);
    }
}

// Decoded blocks of the delay measurement.
Handle sDecode = nullptr;
int32_t AjouteBlocDecodeMP3(const void *pcm, int32_t canaux, int32_t trames)
{
    // Returning 1 stops the decoding, which happens when there is no handle or it cannot grow.
    return sDecode && TeloAppendPtrToHandle(pcm, sDecode, (Size)trames * (canaux == 2 ? 4 : 2)) ? 0 : 1;
}

// Encodes a known signal in memory, decodes it and looks for it in the result. Every failure gives
// 0, which cannot be told from a measured delay of 0.
int32_t MesureDelai(int16_t qualite)
{
    sNbMesures++;
    enum { kNb = 10000 };
    int16_t *signal = (int16_t *)NewPtrMem(kNb * 2, kTagDecodeMP3);
    if (!signal)
        return 0;
    // A sweep from 200 Hz to 2 kHz in silence, which every quality's band
    // keeps: the delay is the lag at which what comes back matches it best.
    // The lowest qualities come back at a lower rate: the sweep is compared
    // at the rate decoded and the delay given in 44100 Hz samples.
    enum { kDebut = 2000, kLongueur = 2000, kDelaiMax = 4000 };
    const double duree = (double)kLongueur / 44100;
    // The raised cosine brings the sweep in and out from zero, so its ends add no click that would
    // blur the match.
    auto balayage = [duree](double t) {
        const double phase = 2 * M_PI * (200 * t + (2000 - 200) * t * t / (2 * duree));
        return 20000 * (0.5 - 0.5 * cos(2 * M_PI * t / duree)) * sin(phase);
    };
    for (int i = 0; i < kNb; i++)
        signal[i] = 0;
    for (int i = 0; i < kLongueur; i++)
        signal[kDebut + i] = (int16_t)balayage((double)i / 44100);
    Handle mp3 = CompresseMP3EnMemoire(signal, kNb, 44100, qualite);
    if (!mp3) {
        DisposePtrMem((Ptr)signal);
        return 0;
    }
    sDecode = NewHandleMem(0, kTagDecodeMP3);
    uint32_t frequence = 0;
    uint16_t stereo = 0;
    HLock(mp3);
    // Without the handle the result is -1, so the part below may count on `sDecode` being there.
    const int16_t r =
        sDecode ? DecodeMpegMemoire(*mp3, (uint32_t)GetTailleHandle(mp3), AjouteBlocDecodeMP3, &frequence, &stereo) : -1;
    DisposeHandleMem(mp3);
    int32_t delai = 0;
    if (r == 0) {
        const int32_t n = (int32_t)(GetTailleHandle(sDecode) / 2);
        const int16_t *s = (const int16_t *)*sDecode;
        // A decoded rate outside the MPEG range is replaced by 44100, which keeps the divisions
        // below meaningful.
        const double hz = frequence >= 8000 && frequence <= 48000 ? (double)frequence : 44100.0;
        const int32_t debut = (int32_t)lround(kDebut * hz / 44100), longueur = (int32_t)(duree * hz);
        const int32_t max = (int32_t)(kDelaiMax * hz / 44100);
        std::vector<double> reference((size_t)longueur);
        for (int32_t i = 0; i < longueur; i++)
            reference[(size_t)i] = balayage(i / hz);
        double meilleure = 0;
        int32_t lag = 0;
        // The bound keeps the whole reference inside the decoded samples at each lag tried; if too
        // little came back, the loop does not run and the delay is 0.
        for (int32_t d = 0; d < max && debut + d + longueur <= n; d++) {
            double c = 0;
            for (int32_t i = 0; i < longueur; i++)
                c += reference[(size_t)i] * s[debut + d + i];
            // Only a larger positive sum replaces the best, so of equal matches the earliest wins,
            // and an inverted signal does not count.
            if (c > meilleure) {
                meilleure = c;
                lag = d;
            }
        }
        // A lag of 500 found in a stream decoded at 22050 Hz is given as 1000.
        delai = (int32_t)lround(lag * 44100 / hz);
    }
    if (sDecode)
        DisposeHandleMem(sDecode);
    sDecode = nullptr;
    DisposePtrMem((Ptr)signal);
    return delai;
}

// The syllable's text as a tag shows it: bracketed parts removed, control
// characters, "=" and "^" made blanks, blanks at either end dropped, and
// the hyphen the lyrics display puts for a "=" after the syllable.
std::string NettoieSyllabe(const char *texte, int32_t n)
{
    std::string s;
    // Counts open brackets, so nested ones are removed whole: "[Am]Hel=" gives "Hel". A closing
    // bracket with none open is kept as text.
    int profondeur = 0;
    for (int32_t i = 0; i < n; i++) {
        const unsigned char c = (unsigned char)texte[i];
        if (c == '[') {
            profondeur++;
            continue;
        }
        if (c == ']' && profondeur > 0) {
            profondeur--;
            continue;
        }
        if (profondeur > 0)
            continue;
        s += (c >= 10 && c <= 31) || c == '=' || c == '^' ? ' ' : (char)c;
    }
    // A syllable of nothing but blanks and hyphens becomes empty.
    const size_t a = s.find_first_not_of(" -");
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(" -") - a + 1);
}

// SYLT and USLT of the lyrics staff, as the flags ask.
Boolean AjouteParoles(Handle tag, PorteeHdl portee, int16_t e, Boolean synchro, Boolean brutes)
{
    // Having no lyrics, or being asked for none, counts as success; false is kept for a failure
    // that must drop the whole tag.
    if (!portee || !(*portee)->ligneParolesPresente || !(*portee)->partition || (!synchro && !brutes))
        return true;
    Handle index = NewHandleMem(0, TELO_FOURCC('t', 'k', 'a', 'r'));
    if (!index)
        return false;
    // Besides the text, this fills `index`, which the karaoke search below uses to find the
    // syllable for a time.
    ExtendedTEHandle te = ConstruitTexteParoles(portee, 1, false, false, index, 0, 0, 0, false);
    if (!te) {
        DisposeHandleMem(index);
        return true;
    }
    const int32_t longueurTexte = (*te)->length;
    const uint8_t octetE = (uint8_t)e;
    Boolean ok = true;
    if (synchro) {
        Handle h = NewHandleMem(0, kTagID3);
        static const uint8_t format[2] = {2, 1}; // milliseconds, lyrics
        ok = h && TeloAppendPtrToHandle(&octetE, h, 1) && TeloAppendPtrToHandle("eng", h, 3) &&
             TeloAppendPtrToHandle(format, h, 2) && AjouteTexte(h, "SyncLyrics", e);
        PartitionHdl partition = (*portee)->partition;
        const int32_t fin = GetDernierTempsSequence(partition);
        int32_t derniere = -1;
        // The sequence is scanned in fixed steps up to its last time. A syllable usually covers
        // several steps, and `derniere` lets only the first of them write it.
        for (int32_t t = 0; ok && t <= fin; t += kPasTempsKaraoke) {
            int32_t longueur = 0, debutMs = 0;
            const int32_t offset = GetPositionKaraokeAuTemps(portee, t, &longueur, index, &debutMs, nullptr);
            // The range test keeps the read below within the text built above.
            if (offset < 0 || longueur <= 0 || offset == derniere || offset + longueur > longueurTexte)
                continue;
            derniere = offset;
            const std::string syllabe = NettoieSyllabe(*(*te)->hText + offset, longueur);
            // Each entry is the terminated syllable followed by its start in milliseconds, the
            // unit announced in the frame's header.
            ok = AjouteTexte(h, syllabe.c_str(), e) && AjouteGrandBoutien(h, (uint32_t)debutMs);
        }
        // Either AjouteCadre disposes of the handle or the other branch does; doing both would
        // free it twice.
        if (ok)
            ok = AjouteCadre(tag, "SYLT", h); // disposes of h
        else if (h)
            DisposeHandleMem(h);
    }
    if (ok && brutes) {
        std::string tout(*(*te)->hText, (size_t)longueurTexte);
        // The text separates its lines with carriage returns, and the frame is given line feeds.
        for (char &c : tout)
            if (c == 13)
                c = 10;
        Handle h = NewHandleMem(0, kTagID3);
        ok = h && TeloAppendPtrToHandle(&octetE, h, 1) && TeloAppendPtrToHandle("eng", h, 3) &&
             AjouteTexte(h, "RawLyrics", e) && AjouteTexte(h, tout.c_str(), e);
        if (ok)
            ok = AjouteCadre(tag, "USLT", h);
        else if (h)
            DisposeHandleMem(h);
    }
    ExtendedTEDispose(te);
    DisposeHandleMem(index);
    return ok;
}

} // namespace

// ---- Tags ----

Handle ConstruitTagID3v2(DocumentModele *doc, int16_t encodage, PorteeHdl paroles, Boolean synchro, Boolean brutes)
{
    // Encodings above 1 come down to 1, so that the byte stored in the frames agrees with the way
    // AjouteTexte writes the text.
    if (encodage > 1)
        encodage = 1;
    if (encodage < 0)
        encodage = 0;
    Handle tag = NewHandleMem(0, kTagID3);
    if (!tag)
        return nullptr;
    // The last four bytes are the tag's size, filled in once all frames are there.
    static const uint8_t entete[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    char annee[16];
    snprintf(annee, sizeof annee, "%4d", Annee(doc));
    char web[129];
    CopieChamp(web, sizeof web, doc->natif.chaine1, sizeof doc->natif.chaine1);
    char album[256];
    CopieChamp(album, sizeof album, doc->natif.chaine3, sizeof doc->natif.chaine3);
    Boolean ok = TeloAppendPtrToHandle(entete, tag, 10) && AjouteCadre(tag, "TYER", CadreTexte(encodage, annee)) &&
                 AjouteCadre(tag, "TIT2", CadreTexte(encodage, TexteDocument(doc, 0))) &&
                 AjouteCadre(tag, "TCOM", CadreTexte(encodage, TexteDocument(doc, 1))) &&
                 AjouteCadre(tag, "TPE1", CadreTexte(encodage, TexteDocument(doc, 1))) &&
                 AjouteCadre(tag, "TENC", CadreTexte(encodage, "Zelvor Software")) &&
                 AjouteCadre(tag, "COMM", CadreCommentaire(encodage, TexteDocument(doc, 2)));
    // An empty address or album gets no frame at all, unlike the titles, which are written even
    // when empty.
    if (ok && web[0])
        ok = AjouteCadre(tag, "WOAR", CadreLien(web));
    if (ok && album[0])
        ok = AjouteCadre(tag, "TALB", CadreTexte(encodage, album));
    if (ok)
        ok = AjouteParoles(tag, paroles, encodage, synchro, brutes);
    if (!ok) {
        DisposeHandleMem(tag);
        return nullptr;
    }
    // The size leaves out the ten header bytes and is stored seven bits to a byte, so that no byte
    // looks like a frame sync: 1000 is stored as 0, 0, 7, 104, since 7 * 128 + 104 = 1000. The
    // size inside each frame is a plain 32-bit one.
    const uint32_t n = (uint32_t)GetTailleHandle(tag) - 10;
    uint8_t *p = (uint8_t *)*tag;
    p[6] = (uint8_t)((n >> 21) & 0x7F);
    p[7] = (uint8_t)((n >> 14) & 0x7F);
    p[8] = (uint8_t)((n >> 7) & 0x7F);
    p[9] = (uint8_t)(n & 0x7F);
    return tag;
}

void ConstruitTagID3v1(DocumentModele *doc, uint8_t tag[128])
{
    // Fields have fixed places and are padded with blanks, so the fill must come before any field
    // is written.
    memset(tag, ' ', 128);
    memcpy(tag, "TAG", 3);
    ChampID3v1(tag + 3, TexteDocument(doc, 0));
    ChampID3v1(tag + 33, TexteDocument(doc, 1));
    char album[96];
    char version[64];
    version[0] = 0;
    GetChaineRessourceApp(version, true);
    snprintf(album, sizeof album, "Tivane %s", version);
    const size_t n = strlen(album);
    memcpy(tag + 63, album, n < 30 ? n : 30);
    char annee[16];
    snprintf(annee, sizeof annee, "%4d", Annee(doc));
    // Exactly four characters go in; the text's terminator would fall in the comment field.
    memcpy(tag + 93, annee, 4);
    ChampID3v1(tag + 97, TexteDocument(doc, 2));
    // 255 stands for no genre.
    tag[127] = 0xFF;
}

// ---- Export writer ----

Boolean OuvreExportMP3(const FormatExportAudio *format, int32_t tag, int16_t portee, Boolean parolesSynchro,
                       Boolean parolesBrutes)
{
    // An export left unfinished is released first, as there is room for only one.
    AbandonneExportMP3();
    const int16_t canaux = (int16_t)(format->stereo + 1);
    uint8_t *sortie = nullptr;
    lame_t l = (lame_t)OuvreEncodeur(canaux, UnpackSampleRate(format->sampleRate), (int16_t)format->qualite, true, &sortie);
    if (!l)
        return false;
    // `tag` is both a switch and a choice: negative means no tag, and from 0 on it is the text
    // encoding.
    if (tag >= 0 && format->document) {
        PartitionHdl partition = format->document->partitionCourante;
        PorteeHdl paroles = nullptr;
        // A staff index out of range just means no lyrics.
        if (partition && portee >= 0 && portee < (*partition)->nbPortees)
            paroles = (*partition)->portees[portee];
        Handle id3 = ConstruitTagID3v2(format->document, (int16_t)tag, paroles, parolesSynchro, parolesBrutes);
        Boolean ok = id3 != nullptr;
        if (ok) {
            HLock(id3);
            ok = WriteBlock(*id3, (int32_t)GetTailleHandle(id3));
            DisposeHandleMem(id3);
        }
        if (!ok) {
            // The encoder is not yet in sExportMP3 here, so it has to be released by hand; after
            // the assignments below, AbandonneExportMP3 does it.
            lame_close(l);
            DisposePtrMem((Ptr)sortie);
            return false;
        }
    }
    sExportMP3.encodeur = l;
    sExportMP3.sortie = sortie;
    sExportMP3.canaux = canaux;
    // Taken after the ID3 tag is written, so that the tag frame later lands at the start of the
    // stream and not over the tag.
    sExportMP3.debutFlux = GetPosWrite();
    sExportMP3.cadreInfo = 0;
    sExportMP3.crcMusique = 0;
    if (SansTagLAME(l)) {
        // Room for the Info frame, written whole at the finish.
        const FormeTrame f = FormeEncodeur(l);
        const int indice = IndiceTrameInfo(f);
        uint8_t entete[4];
        if (indice > 0 && EnteteTrame(f, indice, entete)) {
            // A frame with a valid header and zeros keeps the place. It bypasses EcritFluxExport
            // because the music CRC covers only what follows it.
            std::vector<uint8_t> place((size_t)TailleTrame(f, DebitIndice(f, indice)), 0);
            memcpy(place.data(), entete, 4);
            if (!WriteBlock(place.data(), (int32_t)place.size())) {
                AbandonneExportMP3();
                return false;
            }
            sExportMP3.cadreInfo = (int32_t)place.size();
        }
    }
    return true;
}

// Encodes a block of any length in chunks and writes each one as it comes. It returns false when
// no export is open, on an encoding or write failure, and when the user stops.
Boolean EcritBlocMP3(const FormatExportAudio *, const void *donnees, int32_t octets, uint32_t ecritsAvant)
{
    if (octets <= 0)
        return true;
    if (!sExportMP3.encodeur)
        return false;
    const uint8_t *p = (const uint8_t *)donnees;
    int32_t morceaux = 0;
    for (int32_t fait = 0; fait < octets; morceaux++) {
        int32_t n = octets - fait < kMorceauMP3 ? octets - fait : kMorceauMP3;
        // Cuts to whole frames; a last piece smaller than one frame ends the loop and is dropped.
        n -= n % (2 * sExportMP3.canaux);
        if (n <= 0)
            break;
        const int32_t r = EncodeMorceau(sExportMP3.encodeur, sExportMP3.canaux, p + fait, n, sExportMP3.sortie);
        if (r < 0)
            return false;
        // The export tells the failure once, with its reason.
        if (!EcritFluxExport(sExportMP3.sortie, r))
            return false;
        fait += n;
        // The display is asked on the first chunk and then on every sixteenth, that is every 73728
        // bytes.
        if (morceaux % 16 == 0 && !AfficheProgressionExport(kCouleurRendu, ecritsAvant, ecritsAvant))
            return false;
    }
    return true;
}

Boolean TermineFichierMP3(const FormatExportAudio *format, int32_t tag)
{
    if (!sExportMP3.encodeur)
        return false;
    // The encoder still holds samples; their bytes must be out before the end of the stream is
    // measured and the Info frame built.
    Boolean ok = VideEncodeurMP3(sExportMP3.encodeur, nullptr);
    if (ok && sExportMP3.cadreInfo > 0) {
        const int32_t fin = GetPosWrite();
        std::vector<uint8_t> trame;
        ConstruitTrameInfo(sExportMP3.encodeur, sExportMP3.cadreInfo, (uint32_t)(fin - sExportMP3.debutFlux),
                           sExportMP3.crcMusique, trame);
        // The reserved frame is overwritten with one of the same size, and then the position goes
        // back to the end, where the ID3v1 tag must be written.
        SetPosWrite(sExportMP3.debutFlux);
        ok = WriteBlock(trame.data(), (int32_t)trame.size());
        SetPosWrite(fin);
        if (GetFileError())
            ok = false;
    }
    if (ok && tag >= 0 && format && format->document) {
        uint8_t v1[128];
        ConstruitTagID3v1(format->document, v1);
        ok = WriteBlock(v1, 128);
    }
    // What the stream still holds must reach the disc before the finish
    // says the file is whole.
    FILE *f = GetFichierCourantFILE();
    if (f && fflush(f) != 0)
        ok = false;
    if (GetFileError())
        ok = false;
    // Released after success and failure alike, and the pointers are cleared so that a later
    // abandon does not free them again.
    lame_close(sExportMP3.encodeur);
    DisposePtrMem((Ptr)sExportMP3.sortie);
    sExportMP3.encodeur = nullptr;
    sExportMP3.sortie = nullptr;
    return ok;
}

// ---- Compression services ----


// Compressed tracks and samples keep the constant qualities' stream
// without a tag frame: their stored chunks and the decoder delay measured
// for them stay as they were.
void *OuvreEncodeurMP3(int16_t canaux, uint32_t frequence, int16_t qualite, uint8_t **sortie)
{
    return OuvreEncodeur(canaux, frequence, qualite, false, sortie);
}

// Ends the stream, in the handle `h` or, when it is null, in the current file, and then puts the
// library's tag frame at its start if there is one. The encoder stays open and remains the
// caller's. For a file, sExportMP3.debutFlux must already hold the stream's start.
Boolean VideEncodeurMP3(void *encodeur, Handle h)
{
    lame_t l = (lame_t)encodeur;
    uint8_t *tampon = (uint8_t *)NewPtrMem(kTailleVidage, kTagSortieMP3);
    if (!tampon)
        return false;
    Boolean ok = true;
    const int r = lame_encode_flush(l, tampon, kTailleVidage);
    if (r < 0)
        ok = false;
    else if (h)
        ok = TeloAppendPtrToHandle(tampon, h, r);
    else if (!(l == sExportMP3.encodeur ? EcritFluxExport(tampon, r) : WriteBlock(tampon, r))) {
        RapportIncoherence("%s", kErreurVidage);
        ok = false;
    }
    // Asked after the flush, as the frame holds the final counts. The library gives 0 when it
    // writes no tag.
    const size_t n = ok ? lame_get_lametag_frame(l, tampon, kTailleVidage) : 0;
    if (n > 0) {
        if (h) {
            // The encoder put a frame of this size at the start of the stream, so in memory the
            // finished one is copied over the first n bytes.
            if ((Size)n <= GetTailleHandle(h))
                memcpy(*h, tampon, n);
        } else {
            const int32_t position = GetPosWrite();
            SetPosWrite(h ? 0 : sExportMP3.debutFlux);
            ok = WriteBlock(tampon, (int32_t)n);
            // Back to the end of the stream, so that whatever is written next follows it.
            SetPosWrite(position);
            if (GetFileError())
                ok = false;
        }
    }
    DisposePtrMem((Ptr)tampon);
    return ok;
}

// `n` counts bytes, not samples, and an odd last byte is ignored. The handle returned belongs to
// the caller.
Handle CompresseMP3EnMemoire(const int16_t *echantillons, int32_t n, uint32_t frequence, int16_t qualite)
{
    uint8_t *sortie = nullptr;
    lame_t l = (lame_t)OuvreEncodeurMP3(1, frequence, qualite, &sortie);
    if (!l)
        return nullptr;
    Handle h = NewHandleMem(n > 0 ? n : 0, kTagMemoireMP3);
    if (!h)
        h = NewHandleMem(0, kTagMemoireMP3);
    Boolean ok = h != nullptr;
    Size utilises = 0;
    const uint8_t *p = (const uint8_t *)echantillons;
    for (int32_t fait = 0; ok && fait + 1 < n;) {
        int32_t morceau = n - fait < kMorceauMP3 ? n - fait : kMorceauMP3;
        morceau &= ~1;
        const int32_t r = EncodeMorceau(l, 1, p + fait, morceau, sortie);
        if (r < 0) {
            ok = false;
            break;
        }
        // The handle starts at the size of the input and grows only if the stream needs more. The
        // append serves just to lengthen it and the copy below sets the bytes: with 9800 used of
        // 10000 and 418 to add, it grows by 218 to 10218.
        if (utilises + r > GetTailleHandle(h)) {
            const Size avant = GetTailleHandle(h);
            ok = TeloAppendPtrToHandle(sortie, h, utilises + r - avant);
            if (!ok)
                break;
        }
        memcpy(*h + utilises, sortie, (size_t)r);
        utilises += r;
        fait += morceau;
    }
    if (ok) {
        // Cut to the bytes used before the flush, which appends at the handle's end; otherwise
        // unused bytes would remain in the middle of the stream.
        RetailleHandle(h, utilises);
        ok = GetTailleHandle(h) == utilises && VideEncodeurMP3(l, h);
    }
    lame_close(l);
    DisposePtrMem((Ptr)sortie);
    if (!ok) {
        if (h)
            DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

// ---- Descriptors ----

Boolean GetDescripteurMP3(int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux, DescripteurCodec *d)
{
    if (qualite < 0 || qualite >= kNbQualitesMP3) {
        RapportIncoherence("Invalid MP3 quality");
        return false;
    }
    const QualiteMP3 &q = kQualites[qualite];
    memset(d, 0, sizeof *d);
    memcpy(d->version, "1.0", 4);
    d->debitNominal = q.nominal;
    d->debitConstant = q.constant;
    d->frequence = frequence;
    d->bits = (uint16_t)bits;
    // A quality coded in mono is described as one channel whatever the source has, and more than
    // two channels are given as two.
    d->canaux = (uint16_t)(q.mono ? 1 : canaux < 2 ? canaux : 2);
    d->jointStereo = q.joint;
    if (!sDelaisPrets) {
        for (int i = 0; i < kNbQualitesMP3; i++)
            sDelais[i] = -1;
        sDelaisPrets = true;
    }
    if (sDelais[qualite] < 0) {
        // Set to 0 before measuring, so a request arriving during the measurement finds a value
        // instead of starting another. A failed measurement also leaves 0 and is not tried again.
        sDelais[qualite] = 0;
        sDelais[qualite] = MesureDelai(qualite);
    }
    d->delaiDecodeur = (uint32_t)sDelais[qualite];
    return true;
}

Boolean GetDescripteurOgg(int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux, DescripteurCodec *d)
{
    if (qualite < 0 || qualite >= kNbQualitesMP3) {
        RapportIncoherence("Invalid OGG quality");
        return false;
    }
    // The decoder delay stays at 0 for this codec.
    memset(d, 0, sizeof *d);
    memcpy(d->version, "1.0", 4);
    d->debitNominal = kDebitsOgg[qualite];
    d->debitConstant = kDebitsOgg[qualite];
    d->frequence = frequence;
    d->bits = (uint16_t)bits;
    d->canaux = (uint16_t)(canaux < 2 ? canaux : 2);
    return true;
}

Boolean GetDescripteurCodec(int16_t type, int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux,
                            DescripteurCodec *d)
{
    // Cleared here too, so an unknown type leaves an empty description rather than old values.
    memset(d, 0, sizeof *d);
    switch (type) {
    case kTypeMP3: return GetDescripteurMP3(qualite, frequence, bits, canaux, d);
    case kTypeOgg: return GetDescripteurOgg(qualite, frequence, bits, canaux, d);
    case kTypeWav: return GetDescripteurWav(qualite, frequence, bits, canaux, d);
    default: return false;
    }
}

int16_t ChoisitQualiteSelonDebit(int16_t type, int32_t kbits, uint32_t frequence, int16_t bits, int16_t canaux)
{
    int16_t meilleure = -1;
    int32_t ecart = 0;
    // For MP3 and 140 kb/s the differences are 92, 50, 12, 20 and 62, so quality 2 is chosen. At
    // 144 kb/s qualities 2 and 3 are equally far and the lower one stays. For MP3 the loop also
    // measures any delay not yet known.
    for (int16_t q = 0; q < kNbQualitesMP3; q++) {
        DescripteurCodec d;
        if (!GetDescripteurCodec(type, q, frequence, bits, canaux, &d))
            continue;
        const int32_t e = d.debitNominal > kbits ? d.debitNominal - kbits : kbits - d.debitNominal;
        if (meilleure < 0 || e < ecart) {
            meilleure = q;
            ecart = e;
        }
    }
    // Quality 2 also serves when the type has no descriptor.
    return meilleure < 0 ? 2 : meilleure;
}

int32_t GetNbMesuresDelaiMP3(void) { return sNbMesures; }

// May be called at any time, even with nothing open or twice in a row. It frees memory only; the
// file written so far is left to the caller.
void AbandonneExportMP3(void)
{
    if (sExportMP3.encodeur)
        lame_close(sExportMP3.encodeur);
    if (sExportMP3.sortie)
        DisposePtrMem((Ptr)sExportMP3.sortie);
    sExportMP3.encodeur = nullptr;
    sExportMP3.sortie = nullptr;
}

// Compresses `nb` samples of a stream, from its current position, into the current file as mono,
// under the audio lock for the reading and coding.
Boolean CompresseFluxMP3(int16_t flux, uint32_t nb, int16_t qualite)
{
    // 2304 samples of 16 bits are exactly the 4608 bytes EncodeMorceau accepts at most.
    enum { kMorceauFlux = 2304 };
    uint8_t *sortie = nullptr;
    lame_t l = (lame_t)OuvreEncodeurMP3(1, UnpackSampleRate(GetSampleRateFlux(flux)), qualite, &sortie);
    if (!l)
        return false;
    const int32_t debut = GetPosWrite();
    int32_t lus[kMorceauFlux];
    int16_t echantillons[kMorceauFlux];
    Boolean ok = true;
    EntreSectionAudio();
    for (uint32_t fait = 0; ok && fait < nb;) {
        const int32_t n = nb - fait < (uint32_t)kMorceauFlux ? (int32_t)(nb - fait) : kMorceauFlux;
        // Samples missing at the end of the stream are coded as silence, so the result still has
        // `nb` samples.
        memset(lus, 0, sizeof lus);
        ReadFlux32b(lus, n, flux);
        for (int32_t i = 0; i < n; i++)
            echantillons[i] = (int16_t)(lus[i] >> 16);
        const int32_t r = EncodeMorceau(l, 1, (const uint8_t *)echantillons, n * 2, sortie);
        if (r < 0) {
            ok = false;
        } else if (!WriteBlock(sortie, r)) {
            RapportIncoherence("%s", kErreurEcriture);
            ok = false;
        }
        fait += (uint32_t)n;
        if (ok && n > 32 && RapportProgressionAnnulee(GetPosFlux(flux), TELO_FOURCC('M', 'P', '3', 'F')))
            ok = false;
    }
    SortSectionAudio();
    if (ok) {
        const int32_t avant = sExportMP3.debutFlux;
        // VideEncodeurMP3 puts the tag frame at sExportMP3.debutFlux. This stream's own start is
        // lent to it for the call and the export's put back, so an export under way is not
        // disturbed.
        sExportMP3.debutFlux = debut;
        ok = VideEncodeurMP3(l, nullptr);
        sExportMP3.debutFlux = avant;
    }
    lame_close(l);
    DisposePtrMem((Ptr)sortie);
    return ok;
}

// Compresses a temporary file from its current position to its end into the current file. Both
// belong to the caller, and neither is closed here.
Boolean CompresseFichierTempMP3(int16_t fichier, int16_t canaux, uint32_t frequence, int16_t qualite)
{
    uint8_t *sortie = nullptr;
    lame_t l = (lame_t)OuvreEncodeurMP3(canaux, frequence, qualite, &sortie);
    if (!l)
        return false;
    const int32_t debut = GetPosWrite();
    uint8_t *morceau = (uint8_t *)NewPtrMem(kMorceauMP3, kTagSortieMP3);
    Boolean ok = morceau != nullptr;
    for (int32_t k = 0; ok; k++) {
        const int32_t n = TempRead(morceau, 1, kMorceauMP3, fichier);
        // A trailing piece smaller than a frame is dropped. When less than one frame was read,
        // `utiles` is 0, which ends the loop.
        const int32_t utiles = n > 0 ? n - n % (2 * canaux) : 0;
        if (utiles > 0) {
            const int32_t r = EncodeMorceau(l, canaux, morceau, utiles, sortie);
            if (r < 0) {
                ok = false;
            } else if (!WriteBlock(sortie, r)) {
                RapportIncoherence("%s", kErreurEcriture);
                ok = false;
            }
        }
        // Besides one chunk in sixteen, the display is also refreshed at the end and after a
        // failure, so that its last figures are right.
        if ((k % 16 == 0 || utiles <= 0 || !ok) &&
            !AfficheProgressionExport(205, TempGetPos(fichier), (uint32_t)GetPosWrite()))
            ok = false;
        if (utiles <= 0)
            break;
    }
    if (morceau)
        DisposePtrMem((Ptr)morceau);
    if (ok) {
        // The same loan of the stream's start as in CompresseFluxMP3.
        const int32_t avant = sExportMP3.debutFlux;
        sExportMP3.debutFlux = debut;
        ok = VideEncodeurMP3(l, nullptr);
        sExportMP3.debutFlux = avant;
    }
    lame_close(l);
    DisposePtrMem((Ptr)sortie);
    return ok;
}
