// Exporting a recorded audio track: see the header. The samples are read
// from the streams as left-justified 32-bit values (zeros past a stream's
// end), written in the export's sample size in host order, interleaved
// left then right for a pair, and handed to the writer of the type.
#include "BreExportPiste.h"

#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFiles.h"
#include "BreMP3.h"
#include "BreOggEncodage.h"
#include "BreOuvreSauve.h"
#include "BreRenduAudio.h"
#include "BreVerrous.h"
#include "Flux.h"
#include "Memory.h"
#include "PreferencesGenerales.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// kTailleBufferDefaut serves when the preferences give no positive buffer size, and kTailleSecours
// is the second, smaller try when that allocation fails. Even 1024 bytes hold 64 stereo frames of
// 32 bits, such a frame taking 8 bytes read and 8 written.
enum {
    kCouleurExportPiste = 409,
    kChaineMemoire = 405,
    kTailleSecours = 1024,
    kTailleBufferDefaut = 262144
};

const char kAlerteAbandonPiste[] = "Abort while file saving, perhaps the file is corrupted.";

Boolean EstCompresse(int16_t type) { return type == kTypeExportMP3 || type == kTypeExportOgg; }

// One left-justified sample in `bits`, host order (8-bit samples unsigned).
void EcritEchantillon(int32_t v, int16_t bits, uint8_t *p)
{
    // The high bits are kept and the rest cut off without rounding: 0x12345678 gives 0x1234 in 16
    // bits, and the bytes 56 34 12 in 24 bits.
    switch (bits) {
    // The shift gives -128 to 127 and the offset moves that to 0 to 255, so silence is written as
    // 128.
    case 8: p[0] = (uint8_t)((v >> 24) + 128); break;
    case 24: {
        const int32_t s = v >> 8;
        p[0] = (uint8_t)s;
        p[1] = (uint8_t)(s >> 8);
        p[2] = (uint8_t)(s >> 16);
        break;
    }
    case 32: memcpy(p, &v, 4); break;
    default: {
        const int16_t s = (int16_t)(v >> 16);
        memcpy(p, &s, 2);
        break;
    }
    }
}

// Puts at the head of the current file what the type needs before its samples; raw data needs
// nothing. The two -1 arguments make the MP3 writer leave out the tag and the lyrics.
Boolean Commence(int16_t type, const FormatExportAudio *f)
{
    switch (type) {
    case kTypeExportWav: return EcritEnteteWav(f);
    case kTypeExportAiff: return EcritEnteteAiff(f);
    case kTypeExportMP3: return OuvreExportMP3(f, -1, -1, false, false);
    case kTypeExportOgg: return OuvreExportOgg(f);
    case kTypeExportBrut: return true;
    default: return false;
    }
}

// `ecrits` is the byte count before this block; only the MP3 writer takes it, for its progress
// display.
Boolean Ecrit(int16_t type, const FormatExportAudio *f, uint8_t *donnees, int32_t octets, uint32_t ecrits)
{
    switch (type) {
    case kTypeExportWav: return EcritBlocWav(f, donnees, octets);
    case kTypeExportAiff: return EcritBlocAiff(f, donnees, octets);
    case kTypeExportMP3: return EcritBlocMP3(f, donnees, octets, ecrits);
    case kTypeExportOgg: return EcritBlocOgg(f, donnees, octets);
    case kTypeExportBrut: return EcritBlocBrut(f, donnees, octets);
    default: return false;
    }
}

// `ecrits` is the count of sample bytes really handed over, not the count planned. Raw data has
// nothing to finish, so the default is success.
Boolean Termine(int16_t type, const FormatExportAudio *f, uint32_t ecrits)
{
    switch (type) {
    case kTypeExportWav: return TermineFichierWav(f, ecrits);
    case kTypeExportAiff: return TermineFichierAiff(f, ecrits);
    case kTypeExportMP3: return TermineFichierMP3(f, -1);
    case kTypeExportOgg: return TermineFichierOgg(f, nullptr, ecrits, 2);
    default: return true;
    }
}

// Releases the encoder a stopped export leaves open. It may follow a failed finish: the MP3 finish
// clears its encoder and buffer, and abandoning then finds nothing to free.
void Abandonne(int16_t type)
{
    if (type == kTypeExportMP3)
        AbandonneExportMP3();
    else if (type == kTypeExportOgg)
        AbandonneExportOgg();
}

void FixeType(const char *chemin, int16_t type)
{
    if (type == kTypeExportAiff)
        FixeTypeFichier(chemin, TELO_FOURCC('T', 'V', 'O', 'D'), TELO_FOURCC('A', 'I', 'F', 'F'));
    else if (type == kTypeExportMP3)
        FixeTypeFichier(chemin, TELO_FOURCC('A', 'u', 'd', 'n'), TELO_FOURCC('M', 'P', 'E', 'G'));
    else if (type == kTypeExportOgg)
        FixeTypeFichier(chemin, TELO_FOURCC('A', 'u', 'd', 'n'), TELO_FOURCC('O', 'g', 'g', 'S'));
}

// The samples of the format's byte count into the open current file.
// False on a writer failure or a stop.
Boolean ExporteDonnees(int16_t type, const FormatExportAudio *f, int16_t gauche, int16_t droite, uint32_t premier,
                       uint8_t *tampon, int32_t tailleTampon)
{
    const int16_t canaux = droite ? 2 : 1;
    const int16_t octetsEch = (int16_t)(f->bits / 8);
    const int32_t octetsFrame = canaux * octetsEch;
    // Room for n frames read as 32-bit values and written out.
    const int32_t parFrame = canaux * 4 + octetsFrame;
    // The 32-bit values read and the samples written share one buffer. With 262144 bytes and
    // 16-bit stereo a frame takes 8 + 4 = 12 bytes, so 21845 frames fit and the output part starts
    // at byte 174760.
    const int32_t maxFrames = tailleTampon / parFrame > 0 ? tailleTampon / parFrame : 1;
    int32_t *lus = (int32_t *)(void *)tampon;
    uint8_t *sortie = tampon + (size_t)maxFrames * canaux * 4;
    // Both streams start at the same sample, which keeps the pair aligned.
    SetPosFlux(gauche, premier);
    if (droite)
        SetPosFlux(droite, premier);
    // The format's byte count decides the length, whatever the streams hold.
    uint32_t restent = f->octets / (uint32_t)octetsFrame;
    uint32_t ecrits = 0;
    while (restent > 0) {
        const int32_t n = restent < (uint32_t)maxFrames ? (int32_t)restent : maxFrames;
        // Cleared before each read, so that samples a stream does not supply are written as
        // silence rather than as the previous block.
        memset(lus, 0, (size_t)n * canaux * 4);
        ReadFlux32b(lus, n, gauche);
        if (droite)
            ReadFlux32b(lus + n, n, droite);
        // The buffer holds n left values and then n right ones; here they are interleaved frame by
        // frame.
        for (int32_t k = 0; k < n; k++) {
            EcritEchantillon(lus[k], f->bits, sortie + (size_t)k * octetsFrame);
            if (droite)
                EcritEchantillon(lus[n + k], f->bits, sortie + (size_t)k * octetsFrame + octetsEch);
        }
        const int32_t octets = n * octetsFrame;
        if (!Ecrit(type, f, sortie, octets, ecrits))
            return false;
        ecrits += (uint32_t)octets;
        restent -= (uint32_t)n;
        // A false answer is a request to stop, and ends the export just as a writer failure does.
        if (!AfficheProgressionExport(kCouleurExportPiste, ecrits, ecrits))
            return false;
    }
    return Termine(type, f, ecrits);
}

} // namespace

void FormatExportPiste(int16_t gauche, int16_t droite, uint32_t premier, int32_t dernier, FormatExportAudio *f)
{
    if (!f)
        return;
    memset(f, 0, sizeof *f);
    const int16_t canaux = droite ? 2 : 1;
    f->document = nullptr;
    f->stereo = (uint16_t)(canaux - 1);
    f->masqueCanaux = droite ? 3 : 1;
    // Streams keep their rate packed; one made with its rate in Hz reads
    // as that.
    const uint32_t rate = GetSampleRateFlux(gauche);
    f->sampleRate = PackSampleRate(rate < 0x10000 ? rate : UnpackSampleRate(rate));
    f->bits = (uint16_t)(8 * GetOctetsParEchantillonFlux(gauche));
    f->qualite = 2;
    // An end at or before the start gives an empty export, not a negative length.
    const int64_t frames = dernier > 0 && (int64_t)dernier > (int64_t)premier ? (int64_t)dernier - premier : 0;
    const int64_t octets = frames * (f->bits / 8) * canaux;
    // The count is capped at what a signed 32-bit size holds and rounded down to whole frames. For
    // 24-bit stereo, 6 bytes a frame, the cap is 2147483646.
    f->octets = octets > 0x7FFFFFFF ? 0x7FFFFFFFu / ((f->bits / 8) * canaux) * ((f->bits / 8) * canaux)
                                    : (uint32_t)octets;
}

Boolean ExportePisteAudioVers(const char *chemin, int16_t type, int16_t gauche, int16_t droite, uint32_t premier,
                              int32_t dernier)
{
    // The refusals come before the lock is taken and before any global setting is changed, so they
    // have nothing to undo.
    if (!chemin || !chemin[0] || GetOctetsParEchantillonFlux(gauche) <= 0 ||
        (droite && GetOctetsParEchantillonFlux(droite) <= 0))
        return false;
    if (type != kTypeExportWav && type != kTypeExportAiff && type != kTypeExportBrut && !EstCompresse(type))
        return false;
    EntreSectionAudio();
    FormatExportAudio f;
    FormatExportPiste(gauche, droite, premier, dernier, &f);
    // The frame count is worked out with the old sample size and then turned into 16-bit bytes:
    // 600000 bytes of 24-bit stereo are 100000 frames, which become 400000 bytes.
    if (EstCompresse(type) || f.bits == 0 || f.bits > 32) {
        // The encoders take 16-bit samples.
        const uint32_t frames = f.bits ? f.octets / (uint32_t)((f.bits / 8) * (f.stereo + 1)) : 0;
        f.bits = 16;
        f.octets = frames * 2 * (uint32_t)(f.stereo + 1);
    }
    ReglagesExportAudio r;
    memset(&r, 0, sizeof r);
    r.sampleRate = f.sampleRate;
    r.bits = f.bits;
    r.stereo = (uint8_t)f.stereo;
    r.volume = -1;
    r.tailleStricte = -1;
    r.qualite = 2;
    // The planned size and current quality are shared with other exports; they are saved here and
    // put back on the single way out below.
    const uint32_t prevusAvant = GetTaillePrevueExport();
    const uint32_t qualiteAvant = GetQualiteExportCourante();
    SetQualiteExportCourante(2);
    OuvreProgressionExportAudio(type, &r, f.octets);
    SetTaillePrevueExport(f.octets);

    char temporaire[kLongueurCheminMax + 16];
    snprintf(temporaire, sizeof temporaire, "%s.part~", chemin);
    Boolean resultat = false;
    if (OpenFile(temporaire, "wb")) {
        Boolean commence = Commence(type, &f);
        Size taille = Prefs.tailleBufferNumerique > 0 ? Prefs.tailleBufferNumerique : kTailleBufferDefaut;
        uint8_t *tampon = commence ? (uint8_t *)NewPtrMemClear(taille, TELO_FOURCC('e', 'x', 'p', 'n')) : nullptr;
        // After a first allocation failure the user is told and a small buffer is tried. If that
        // fails too, `tampon` stays null and `resultat` false.
        if (commence && !tampon) {
            RapportErreurGraveStr(kChaineMemoire);
            taille = kTailleSecours;
            tampon = (uint8_t *)NewPtrMemClear(taille, TELO_FOURCC('e', 'x', 'p', 'n'));
        }
        if (tampon) {
            resultat = ExporteDonnees(type, &f, gauche, droite, premier, tampon, (int32_t)taille);
            DisposePtrMem((Ptr)tampon);
        }
        // The encoder is released only when Commence succeeded, since otherwise this export has
        // opened none.
        if (!resultat && commence)
            Abandonne(type);
        // The file is closed before the rename, and a failed close counts as a failed export: the
        // last buffered bytes may not have reached the disc.
        if (!CloseFile())
            resultat = false;
        if (resultat && rename(temporaire, chemin) != 0)
            resultat = false;
        if (!resultat) {
            unlink(temporaire);
            // No second message when the buffers could not be had: the memory error has already
            // been shown.
            if (tampon || !commence)
                RapportAvertissement(true, "%s", kAlerteAbandonPiste);
        } else {
            FixeType(chemin, type);
        }
    }
    FermeProgressionExportAudio();
    SetTaillePrevueExport(prevusAvant);
    SetQualiteExportCourante(qualiteAvant);
    SortSectionAudio();
    return resultat;
}
