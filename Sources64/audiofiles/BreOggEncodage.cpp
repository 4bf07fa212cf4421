// Ogg Vorbis coding: one loop over a reader and a page writer serves the
// export (temporary file to the current file), sample buffers (memory to a
// handle) and recorded-track streams.
#include "BreOggEncodage.h"

#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreMP3.h"
#include "BreOggLecture.h"
#include "BreRenduAudio.h"
#include "Flux.h"
#include "Memory.h"
#include "Paths.h"

#include <ogg/ogg.h>
#include <string.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

namespace {

// Turns 16-bit PCM into one Ogg Vorbis stream. Encode pulls blocks through a reader callback, runs
// them through libvorbis and libogg, and hands each page to a writer callback, so the same loop
// serves files, memory and streams. A block of zero bytes from the reader is what makes the
// encoder close the stream. The export functions share sTempExport: opening creates it, block
// writes append to it, and finishing or abandoning disposes of it and returns it to 0. Import goes
// the other way, through DecodeOggFichier.
enum {
    kTagOgg = TELO_FOURCC('o', 'g', 'g', 'd'),
    kTagTravail = TELO_FOURCC('o', 'g', 'g', 'r'),
    kTagFlux = TELO_FOURCC('o', 'g', 'g', 'e'),
    kSerieOgg = 111,
    kTailleTravail = 65580,
    kPasLecture = 65536,
    kCouleurEncodage = 205,
    kProprietaireOgg = TELO_FOURCC('O', 'g', 'g', 'F')
};

// Writes the bytes somewhere; false when they could not all be written.
typedef Boolean (*EcrivainOgg)(void *contexte, const void *donnees, int32_t octets);

Boolean EcritFichier(void *, const void *donnees, int32_t octets) { return WriteBlock(donnees, octets); }

Boolean EcritHandle(void *contexte, const void *donnees, int32_t octets)
{
    return TeloAppendPtrToHandle(donnees, (Handle)contexte, octets);
}

// The && skips the body once the header has failed, so nothing is written after a failed write.
Boolean EcritPage(EcrivainOgg ecrivain, void *contexte, const ogg_page *page)
{
    return ecrivain(contexte, page->header, (int32_t)page->header_len) &&
           ecrivain(contexte, page->body, (int32_t)page->body_len);
}

// The encoder at an average bit rate, as `oggenc -b` sets it: no hard
// minimum or maximum is asked for, so the bit-rate management (which
// tracks a reservoir frame by frame, most of the encoding's time) is
// turned off; the stream keeps the nominal rate on average.
int InitDebitMoyen(vorbis_info *vi, int16_t canaux, long frequence, long nominal)
{
    int erreur = vorbis_encode_setup_managed(vi, canaux, frequence, -1, nominal, -1);
    // The control call has to sit between the managed setup and vorbis_encode_setup_init: once the
    // init has run, libvorbis refuses changes to the rate management.
    if (erreur == 0)
        erreur = vorbis_encode_ctl(vi, OV_ECTL_RATEMANAGE2_SET, nullptr);
    if (erreur == 0)
        erreur = vorbis_encode_setup_init(vi);
    return erreur;
}

// The loop. The result is false when a page could not be written, the
// encoder could not be set up, or the reader stopped.
Boolean Encode(void *contexte, LecteurOgg lecteur, EcrivainOgg ecrivain, void *cible, int16_t canaux,
               uint32_t frequence, int16_t qualite)
{
    // The sample loop below knows only the mono and the stereo layout, so other channel counts are
    // refused before anything is allocated.
    if (canaux < 1 || canaux > 2 || frequence == 0)
        return false;
    DescripteurCodec d;
    if (!GetDescripteurOgg(qualite, frequence, 16, canaux, &d))
        return false;
    uint8_t *tampon = (uint8_t *)NewPtrMem(kTailleTravail, kTagTravail);
    if (!tampon)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The library has no setting for some rates at a layout (mono or a low
    // sample rate at the higher qualities): the next lower rate of the
    // table is taken then, rather than no file at all.
    static const uint16_t kDebits[] = {320, 192, 128, 96, 48};
    // The rate is never below 48 kbit/s. With a debitConstant of 128, nominal is 128000; if that
    // setup fails, the loop below passes over 320, 192 and 128, then tries 96000 and 48000.
    long nominal = (long)(d.debitConstant > 48 ? d.debitConstant : 48) * 1000;
    int erreur = InitDebitMoyen(&vi, canaux, (long)frequence, nominal);
    for (size_t k = 0; erreur != 0 && k < sizeof kDebits / sizeof kDebits[0]; k++) {
        // Only rates strictly below the last one tried are worth a new attempt. When nominal is
        // already 48000, every entry is skipped and the encoding fails.
        if ((long)kDebits[k] * 1000 >= nominal)
            continue;
        // A failed setup leaves vi partly filled; it is cleared and initialised again before each
        // new attempt.
        vorbis_info_clear(&vi);
        vorbis_info_init(&vi);
        nominal = (long)kDebits[k] * 1000;
        erreur = InitDebitMoyen(&vi, canaux, (long)frequence, nominal);
    }
    if (erreur != 0) {
        vorbis_info_clear(&vi);
        DisposePtrMem((Ptr)tampon);
        return false;
    }
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    vorbis_comment_init(&vc);
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_init(&os, kSerieOgg);
    ogg_packet entete, commentaire, code;
    vorbis_analysis_headerout(&vd, &vc, &entete, &commentaire, &code);
    ogg_stream_packetin(&os, &entete);
    ogg_stream_packetin(&os, &commentaire);
    ogg_stream_packetin(&os, &code);
    Boolean ecrit = true;
    ogg_page page;
    // Flushing forces the three headers out even though they do not fill a page, so that the audio
    // packets start on a new page, as Vorbis in Ogg requires.
    while (ecrit && ogg_stream_flush(&os, &page) != 0)
        ecrit = EcritPage(ecrivain, cible, &page);

    Boolean suite = true;
    Boolean fin = false;
    while (ecrit && suite && !fin) {
        int32_t octets = 0;
        // When the reader returns false together with data, that block is still encoded and its
        // finished pages written; the loop then ends and the result is false.
        suite = lecteur(contexte, tampon, &octets);
        if (octets > kPasLecture)
            octets = kPasLecture;
        if (octets > 0) {
            const int16_t *s = (const int16_t *)tampon;
            if (canaux == 2) {
                const int32_t trames = octets / 4;
                // 16384 frames of 4 bytes are exactly the 65536 bytes a read may deliver; the mono
                // branch asks for 32768 frames of 2 bytes for the same reason. Raising kPasLecture
                // means raising both.
                float **voies = vorbis_analysis_buffer(&vd, 16384);
                for (int32_t i = 0; i < trames; i++) {
                    // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.0.
                    voies[0][i] = s[2 * i] / 32768.0f;
                    voies[1][i] = s[2 * i + 1] / 32768.0f;
                }
                vorbis_analysis_wrote(&vd, trames);
            } else {
                const int32_t trames = octets / 2;
                float **voies = vorbis_analysis_buffer(&vd, 32768);
                for (int32_t i = 0; i < trames; i++)
                    voies[0][i] = s[i] / 32768.0f;
                vorbis_analysis_wrote(&vd, trames);
            }
        } else {
            // Zero frames tell libvorbis that the input is over; it then releases its last blocks
            // and marks the final packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        // One block of input may yield no encoder block or several, so each level is drained
        // before reading again: blocks, then packets, then full pages. A page that is not yet full
        // stays in os for the next turn.
        while (ecrit && !fin && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet paquet;
            while (ecrit && !fin && vorbis_bitrate_flushpacket(&vd, &paquet)) {
                ogg_stream_packetin(&os, &paquet);
                while (ecrit && !fin && ogg_stream_pageout(&os, &page) != 0) {
                    ecrit = EcritPage(ecrivain, cible, &page);
                    if (ogg_page_eos(&page))
                        fin = true;
                }
            }
        }
        // A reader that gave nothing has ended the stream: what the encoder
        // still holds came out above with the end mark.
        if (octets <= 0 && !fin && ecrit && suite) {
            // Reached only if the input ended without a page carrying the end mark. What is left
            // is flushed, and fin stops the loop from asking the reader again.
            while (ecrit && ogg_stream_flush(&os, &page) != 0)
                ecrit = EcritPage(ecrivain, cible, &page);
            fin = true;
        }
    }
    ogg_stream_clear(&os);
    // The block and the analysis state go before vi, which vd still refers to.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    DisposePtrMem((Ptr)tampon);
    return ecrit && suite;
}

// ---- Readers ----

struct LectureTemp {
    int16_t fichier;
    int32_t appels;
};

// A read error counts as the end of the data, since any count below 1 becomes 0. Progress is shown
// on calls 0, 4, 8 and so on, that is every 256 KB, and its answer can stop the encoding.
Boolean LitTemp(void *contexte, uint8_t *tampon, int32_t *octets)
{
    LectureTemp *l = (LectureTemp *)contexte;
    const int32_t n = TempRead(tampon, 1, kPasLecture, l->fichier);
    *octets = n > 0 ? n : 0;
    if (l->appels++ % 4 == 0)
        return AfficheProgressionExport(kCouleurEncodage, TempGetPos(l->fichier), (uint32_t)GetPosWrite());
    return true;
}

// Borrows the caller's samples; donnees advances as reste, in bytes, falls to 0.
struct LectureMemoire {
    const uint8_t *donnees;
    int32_t reste;
};

// For 100000 bytes the successive calls give 65536, 34464 and 0; the last one ends the stream.
Boolean LitMemoire(void *contexte, uint8_t *tampon, int32_t *octets)
{
    LectureMemoire *l = (LectureMemoire *)contexte;
    const int32_t n = l->reste < kPasLecture ? l->reste : kPasLecture;
    if (n > 0)
        memcpy(tampon, l->donnees, (size_t)n);
    l->donnees += n;
    l->reste -= n;
    *octets = n;
    return true;
}

struct LectureFlux {
    int16_t flux;
    int32_t reste; // bytes of 16-bit samples
    int32_t appels;
    // Work buffer owned by CompresseFluxOgg, with room for the 32768 samples of a full read.
    int32_t *echantillons;
};

Boolean LitFlux(void *contexte, uint8_t *tampon, int32_t *octets)
{
    LectureFlux *l = (LectureFlux *)contexte;
    const int32_t n = l->reste < kPasLecture ? l->reste : kPasLecture;
    *octets = 0;
    if (n > 0) {
        const int32_t nb = n / 2;
        ReadFlux32b(l->echantillons, nb, l->flux);
        int16_t *s = (int16_t *)tampon;
        // The upper 16 bits of each 32-bit sample are kept and the lower ones dropped, without
        // rounding.
        for (int32_t i = 0; i < nb; i++)
            s[i] = (int16_t)(l->echantillons[i] >> 16);
        // Counted from whole samples, not from n: an odd remainder of 1 byte gives nb 0, hence
        // *octets 0, and the stream still ends.
        l->reste -= nb * 2;
        *octets = nb * 2;
    }
    if (l->appels++ % 4 == 0 && RapportProgressionAnnulee(GetPosFlux(l->flux), kProprietaireOgg))
        return false;
    return true;
}

// Temporary file of the export in progress, 0 when there is none.
int16_t sTempExport = 0;

} // namespace

Boolean EncodeOgg(void *contexte, LecteurOgg lecteur, int16_t canaux, uint32_t frequence, int16_t qualite)
{
    Boolean ok = Encode(contexte, lecteur, EcritFichier, nullptr, canaux, frequence, qualite);
    FILE *f = GetFichierCourantFILE();
    // Pages may still wait in the stdio buffer, so a full disk can show up only here. The flush is
    // done even after a failed encoding.
    if (f && fflush(f) != 0)
        ok = false;
    return ok && !GetFileError();
}

// Reads from the current position of the temporary file, so the caller rewinds it first.
Boolean EncodeOggDepuisFichierTemp(int16_t fichier, int16_t canaux, uint32_t frequence, int16_t qualite)
{
    LectureTemp l = {fichier, 0};
    return EncodeOgg(&l, LitTemp, canaux, frequence, qualite);
}

Handle CompresseOggEnMemoire(const int16_t *echantillons, int32_t n, int16_t canaux, uint32_t frequence,
                             int16_t qualite)
{
    if (n < 0 || (n > 0 && !echantillons))
        return nullptr;
    Handle h = NewHandleMem(0, kTagOgg);
    if (!h)
        return nullptr;
    // A trailing partial frame is dropped: 1003 bytes of stereo become 1000. With n at 0 the
    // reader ends at once and the stream holds no samples.
    LectureMemoire l = {(const uint8_t *)echantillons, n - n % (2 * (canaux > 1 ? 2 : 1))};
    if (!Encode(&l, LitMemoire, EcritHandle, h, canaux, frequence, qualite)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

Boolean CompresseFluxOgg(int16_t flux, uint32_t nb, int16_t qualite)
{
    int32_t *echantillons = (int32_t *)NewPtrMem(kPasLecture / 2 * 4, kTagFlux);
    if (!echantillons)
        return false;
    // Computed in 64 bits because nb * 2 can pass 32 bits: 3000000000 samples make 6000000000
    // bytes, which are then capped at 0x7FFFFFFF.
    const uint64_t octets = (uint64_t)nb * 2;
    LectureFlux l = {flux, octets > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)octets, 0, echantillons};
    const Boolean ok = EncodeOgg(&l, LitFlux, 1, 44100, qualite);
    DisposePtrMem((Ptr)echantillons);
    return ok;
}

// ---- Export writer ----

Boolean OuvreExportOgg(const FormatExportAudio *)
{
    // A file left by an export that was neither finished nor abandoned is disposed of first,
    // otherwise its number would be lost.
    if (sTempExport)
        TempDispose(sTempExport);
    sTempExport = TempNew("Ogg", 0);
    return sTempExport != 0;
}

Boolean EcritBlocOgg(const FormatExportAudio *format, const void *donnees, int32_t octets)
{
    if (octets <= 0)
        return true;
    if (!sTempExport)
        return false;
    if (format->bits != 8)
        return TempWrite(donnees, 1, octets, sTempExport) == octets;
    // The encoder takes 16-bit samples: unsigned 8-bit ones are widened.
    const uint8_t *p = (const uint8_t *)donnees;
    int16_t large[4096];
    for (int32_t fait = 0; fait < octets;) {
        const int32_t n = octets - fait < 4096 ? octets - fait : 4096;
        // Unsigned 8-bit silence is 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        // Blocks of 4096 samples keep the buffer on the stack.
        for (int32_t i = 0; i < n; i++)
            large[i] = (int16_t)((p[fait + i] - 128) * 256);
        if (TempWrite(large, 1, n * 2, sTempExport) != n * 2)
            return false;
        fait += n;
    }
    return true;
}

Boolean TermineFichierOgg(const FormatExportAudio *format, const char *, uint32_t, int16_t qualite)
{
    if (!sTempExport)
        return false;
    SetTaillePrevueExport((uint32_t)TempGetSize(sTempExport));
    // The blocks left the position at the end of the file; without this rewind the encoder would
    // read nothing.
    Boolean ok = TempSetPos(sTempExport, 0) == 0;
    if (ok)
        ok = EncodeOggDepuisFichierTemp(sTempExport, (int16_t)(format->stereo + 1),
                                        UnpackSampleRate(format->sampleRate), qualite);
    // Done whether or not the encoding worked, so a later AbandonneExportOgg finds nothing to
    // dispose of.
    TempDispose(sTempExport);
    sTempExport = 0;
    return ok;
}

void AbandonneExportOgg(void)
{
    if (sTempExport)
        TempDispose(sTempExport);
    sTempExport = 0;
}

// ---- Import ----

uint16_t LitFichierOgg(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits, uint8_t *format)
{
    enum { kLegendeOgg = 42 };
    if (!HasExtension(chemin, "ogg"))
        return 0;
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return 0;
    uint32_t longueur = 0;
    // The length only scales the progress display; if it cannot be found, 0 is passed and the
    // import goes on.
    if (fseek(f, 0, SEEK_END) == 0) {
        const long n = ftell(f);
        longueur = n > 0 ? (uint32_t)n : 0;
    }
    int16_t temp = 0;
    if (fseek(f, 0, SEEK_SET) == 0) {
        RapportProgressionDebut(kLegendeOgg, longueur, 0);
        temp = TempNew("Ogg", 0);
        // A failed decoding may already have written samples, so the file is disposed of and 0 is
        // returned in its place.
        if (temp && !DecodeOggFichier(f, temp, frequence, stereo, bits, format)) {
            TempDispose(temp);
            temp = 0;
        }
        RapportProgressionFin(0);
    }
    fclose(f);
    return (uint16_t)temp;
}
