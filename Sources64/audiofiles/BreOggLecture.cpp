// Ogg Vorbis reading: the decoding loop over libogg's sync and stream
// layers and libvorbis's synthesis, and its three entry points.
#include "BreOggLecture.h"

#include "BreRapports.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "Flux.h"
#include "Memory.h"

#include <ogg/ogg.h>
#include <string.h>
#include <vorbis/codec.h>

// Decodes Ogg Vorbis to interleaved 16-bit PCM. DecodeOggVorbis pulls bytes through a source
// callback and pushes samples through an output callback; the entry points below differ only in
// the pair of callbacks and small state structures they supply. Bytes travel through one libogg
// sync state kept for the whole input, then through a stream state and a libvorbis decoder made
// anew for each chained logical stream. A source ends the input by returning 0, and an output
// stops the decoding by returning false.
enum {
    kTagOgg = TELO_FOURCC('o', 'g', 'g', 'd'),
    kTagFluxOgg = TELO_FOURCC('d', 'o', 'g', 'g'),
    kLectureOgg = 8192,
    kTamponConversion = 16384,
    kTailleHandleMax = 0x7FFFFF00
};

// Moves up to 8192 bytes from the source into the sync layer. A read error, or a buffer libogg
// could not provide, gives 0 just like the end of the input, so callers test for 0 alone.
static int32_t Remplit(ogg_sync_state *oy, void *source, LectureOgg lecture)
{
    char *tampon = ogg_sync_buffer(oy, kLectureOgg);
    int32_t lus = tampon ? lecture(source, tampon, kLectureOgg) : 0;
    if (lus < 0)
        lus = 0;
    ogg_sync_wrote(oy, lus);
    return lus;
}

// Decoded values can overshoot 1.0, and converting an out-of-range float to an integer is
// undefined, hence the limits before the cast. 0.5 gives 16383 (truncated), 1.2 gives 32767 and
// -1.0 gives -32767.
static inline int16_t Echantillon(float v)
{
    float s = v * 32767.0f;
    if (s >= 32767.0f)
        return 32767;
    if (s <= -32768.0f)
        return -32768;
    return (int16_t)(int32_t)s;
}

Boolean DecodeOggVorbis(void *source, LectureOgg lecture, void *destination, SortieOgg sortie, uint32_t *frequence,
                        uint8_t *stereo, int16_t *bits, uint8_t *format)
{
    uint32_t frequenceLue = 0;
    if (frequence)
        *frequence = 0;
    int16_t *conversion = (int16_t *)NewPtrMemClear(kTamponConversion, kTagOgg);
    if (!conversion)
        return false;
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    Boolean resultat = false;
    Boolean arret = false;
    // One turn per logical stream. Bytes read past the end of one stream stay in oy and begin the
    // next, which is why oy is set up outside the loop.
    for (;;) {
        // A logical stream: its first page.
        const int32_t lus = Remplit(&oy, source, lecture);
        ogg_page og;
        if (ogg_sync_pageout(&oy, &og) != 1) {
            // No page after a short read is the normal end of the input, and a success if an
            // earlier stream had its headers read. No page after a full 8192 bytes means the data
            // is not Ogg, and resultat stays false.
            if (lus < kLectureOgg)
                resultat = frequenceLue != 0 && !arret;
            else
                RapportAvertissement(false, "%s", "Input does not appear to be an Ogg bitstream.\n");
            break;
        }
        ogg_stream_state os;
        ogg_stream_init(&os, ogg_page_serialno(&og));
        vorbis_info vi;
        vorbis_comment vc;
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
        ogg_packet op;
        const char *erreur = nullptr;
        if (ogg_stream_pagein(&os, &og) < 0)
            erreur = "Error reading first page of Ogg bitstream data.\n";
        else if (ogg_stream_packetout(&os, &op) != 1)
            erreur = "Error reading initial header packet.\n";
        else if (vorbis_synthesis_headerin(&vi, &vc, &op) < 0)
            erreur = "This Ogg bitstream does not contain Vorbis audio data.\n";
        // The comment and setup headers.
        int entetes = 0;
        // Two kinds of failure: erreur carries a text reported as a warning, corrompu is reported
        // as an inconsistency. Either one ends the whole decoding.
        Boolean corrompu = false;
        while (!erreur && !corrompu && entetes < 2) {
            while (!corrompu && entetes < 2) {
                int r = ogg_sync_pageout(&oy, &og);
                // 0 means that a whole page is not there yet, so more bytes are read below; a
                // negative value means that bytes were skipped to find a page again, and the next
                // try may succeed.
                if (r == 0)
                    break;
                if (r < 0)
                    continue;
                ogg_stream_pagein(&os, &og);
                // The two headers may share a page or spread over several, so the packets of each
                // page are drained while entetes counts up to 2.
                while (entetes < 2) {
                    r = ogg_stream_packetout(&os, &op);
                    if (r == 0)
                        break;
                    // A damaged packet, or one the decoder refuses, ends
                    // the reading: the stream cannot be set up.
                    if (r < 0 || vorbis_synthesis_headerin(&vi, &vc, &op) < 0) {
                        corrompu = true;
                        break;
                    }
                    entetes++;
                }
            }
            if (!corrompu && entetes < 2 && Remplit(&oy, source, lecture) == 0)
                erreur = "End of file before finding all Vorbis Ogg headers!\n";
        }
        vorbis_dsp_state vd;
        vorbis_block vb;
        Boolean synthese = false;
        if (!erreur && !corrompu) {
            Remplit(&oy, source, lecture);
            // At least one channel is required here because the buffer size is divided by the
            // channel count further down.
            if (vi.channels < 1 || vorbis_synthesis_init(&vd, &vi) != 0) {
                corrompu = true;
            } else if (vorbis_block_init(&vd, &vb) != 0) {
                // The shared failure path below does not touch vd, so it is cleared here, where it
                // is known to be set up.
                vorbis_dsp_clear(&vd);
                corrompu = true;
            } else {
                synthese = true;
            }
        }
        if (erreur || corrompu) {
            if (erreur)
                RapportAvertissement(false, "%s", erreur);
            else
                RapportIncoherence("%s", "Corrupt secondary Ogg header.  Exiting.\n");
            ogg_stream_clear(&os);
            vorbis_comment_clear(&vc);
            vorbis_info_clear(&vi);
            // A broken stream fails the whole call, even when earlier streams decoded well; their
            // samples have already gone to the output.
            resultat = false;
            break;
        }
        // Set again for each chained stream, so the last one decides what the caller sees. A
        // nonzero rate also serves as the sign that some stream got through its headers.
        frequenceLue = (uint32_t)vi.rate;
        if (frequence)
            *frequence = frequenceLue;
        if (stereo)
            *stereo = vi.channels > 1 ? 1 : 0;
        if (bits)
            *bits = 16;
        if (format)
            *format = 1;
        const int canaux = vi.channels;
        // Frames that fit in the conversion buffer: 16384 bytes hold 8192 samples, so 8192 frames
        // in mono and 4096 in stereo.
        const int taille = kTamponConversion / 2 / canaux;
        Boolean fin = false;
        while (!fin && !arret) {
            while (!fin && !arret) {
                int r = ogg_sync_pageout(&oy, &og);
                if (r == 0)
                    break;
                if (r < 0)
                    continue;
                ogg_stream_pagein(&os, &og);
                for (;;) {
                    r = ogg_stream_packetout(&os, &op);
                    if (r == 0)
                        break;
                    // Unlike in the headers, a gap in the audio is tolerated: decoding resumes
                    // with the next packet.
                    if (r < 0)
                        continue;
                    // A packet that libvorbis refuses is skipped, and the samples already pending
                    // are still collected.
                    if (vorbis_synthesis(&vb, &op) == 0)
                        vorbis_synthesis_blockin(&vd, &vb);
                    float **pcm;
                    int n;
                    while ((n = vorbis_synthesis_pcmout(&vd, &pcm)) > 0) {
                        // More frames may be ready than the buffer holds; the rest comes on the
                        // next turn of the loop.
                        const int k = n < taille ? n : taille;
                        for (int c = 0; c < canaux; c++) {
                            const float *s = pcm[c];
                            // Each channel starts at its own offset and steps over the others: in
                            // stereo, channel 0 fills 0, 2, 4 and channel 1 fills 1, 3, 5.
                            int16_t *d = conversion + c;
                            for (int j = 0; j < k; j++, d += canaux)
                                *d = Echantillon(s[j]);
                        }
                        if (!sortie(destination, conversion, 2 * canaux * k, canaux))
                            arret = true;
                        // Tells libvorbis that k frames were used; without it
                        // vorbis_synthesis_pcmout would offer the same frames for ever.
                        vorbis_synthesis_read(&vd, k);
                    }
                    if (arret)
                        break;
                }
                if (ogg_page_eos(&og))
                    fin = true;
            }
            // Input that stops without an end mark still counts as a finished stream, so a
            // truncated file keeps what was decoded.
            if (!fin && !arret && Remplit(&oy, source, lecture) == 0)
                fin = true;
        }
        if (synthese) {
            // The block and the synthesis state are cleared before vi, which they depend on.
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        ogg_stream_clear(&os);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
        if (arret) {
            resultat = false;
            break;
        }
    }
    ogg_sync_clear(&oy);
    DisposePtrMem((Ptr)conversion);
    return resultat;
}

// ---------------------------------------------------------------------------
// A stdio file into a temporary file.

struct DestinationTemp {
    int16_t index;
};

static int32_t LitStdioOgg(void *source, char *tampon, int32_t n)
{
    FILE *f = (FILE *)source;
    long position = ftell(f);
    // Only the display is wanted, so the answer is ignored; an unknown position shows as 0.
    RapportProgressionAnnulee(position < 0 ? 0 : (uint32_t)position, 0); // an import is not cancelled
    return (int32_t)fread(tampon, 1, (size_t)n, f);
}

static Boolean EcritTempOgg(void *destination, const int16_t *pcm, int32_t octets, int32_t)
{
    const DestinationTemp *d = (const DestinationTemp *)destination;
    // A short write returns false, which stops the decoding and makes it fail.
    return TempWrite(pcm, 1, octets, d->index) == octets;
}

Boolean DecodeOggFichier(FILE *fichier, int16_t temporaire, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                         uint8_t *format)
{
    // Cleared ahead of the null test, so a caller passing no file still reads a rate of 0.
    if (frequence)
        *frequence = 0;
    if (!fichier)
        return false;
    DestinationTemp d = {temporaire};
    return DecodeOggVorbis(fichier, LitStdioOgg, &d, EcritTempOgg, frequence, stereo, bits, format);
}

// ---------------------------------------------------------------------------
// Memory into a handle.

struct SourceMemoire {
    const uint8_t *donnees;
    int32_t restant;
};

// capacite is the most bytes the handle may receive, and rempli, the bytes copied so far, never
// exceeds it. erreur stays set once a resize has failed.
struct DestinationHandle {
    Handle h;
    int32_t capacite;
    int32_t rempli;
    Boolean erreur;
};

static int32_t LitMemoireOgg(void *source, char *tampon, int32_t n)
{
    SourceMemoire *s = (SourceMemoire *)source;
    const int32_t k = n < s->restant ? n : s->restant;
    if (k > 0) {
        memcpy(tampon, s->donnees, (size_t)k);
        s->donnees += k;
        s->restant -= k;
    }
    return k > 0 ? k : 0;
}

// Copies as far as the handle has room, growing it by doubling; always
// goes on.
static Boolean EcritHandleOgg(void *destination, const int16_t *pcm, int32_t octets, int32_t)
{
    DestinationHandle *d = (DestinationHandle *)destination;
    int32_t n = octets;
    // With a capacity of 1000 and 900 bytes filled, a block of 400 is cut to 100.
    if (n > d->capacite - d->rempli)
        n = d->capacite - d->rempli;
    // A full handle is not a reason to stop: the rest of the stream is decoded without being kept,
    // and DecodeOggVorbis still judges it to its end.
    if (n <= 0 || d->erreur)
        return true;
    const int32_t besoin = d->rempli + n;
    if (GetTailleHandle(d->h) < besoin) {
        // Doubling keeps the number of resizes low. The first block finds a size of 0, so besoin
        // decides; later, a size of 8192 with 9000 needed gives 16384, or 10000 if that is the
        // capacity.
        int64_t voulue = (int64_t)GetTailleHandle(d->h) * 2;
        if (voulue < besoin)
            voulue = besoin;
        if (voulue > d->capacite)
            voulue = d->capacite;
        RetailleHandle(d->h, (Size)voulue);
        // Success is judged by the size obtained. On failure the decoding goes on, and
        // DecodeOggMemoire turns erreur into a null result.
        if (GetTailleHandle(d->h) != (Size)voulue) {
            d->erreur = true;
            return true;
        }
    }
    // The handle is dereferenced only after the resize, which may have moved its block.
    memcpy(*d->h + d->rempli, pcm, (size_t)n);
    d->rempli += n;
    return true;
}

Handle DecodeOggMemoire(const void *donnees, int32_t n, int32_t taille, uint32_t *frequence, uint8_t *deuxCanaux,
                        int16_t *bits, uint8_t *format)
{
    if (frequence)
        *frequence = 0;
    if (bits)
        *bits = 16;
    if (format)
        *format = 1;
    if (!donnees || n <= 0)
        return nullptr;
    DestinationHandle d = {NewHandleMem(0, kTagOgg), 0, 0, false};
    if (!d.h)
        return nullptr;
    // A taille of -5000 gives a capacity of 5000. The lowest 32-bit value has no positive
    // counterpart, so values that far down take kTailleHandleMax instead of being negated.
    d.capacite = taille >= 0 ? taille : (taille < -kTailleHandleMax ? kTailleHandleMax : -taille);
    SourceMemoire s = {(const uint8_t *)donnees, n};
    Boolean ok = DecodeOggVorbis(&s, LitMemoireOgg, &d, EcritHandleOgg, frequence, deuxCanaux, bits, format);
    ok = ok && !d.erreur;
    // Exactly the size asked for, zero past the output; or the output alone.
    const Size finale = taille >= 0 ? taille : d.rempli;
    if (ok) {
        // Trims what the doubling added, or extends to the size asked for: with taille 10000 and
        // 8000 bytes decoded, the last 2000 are zeroed below.
        RetailleHandle(d.h, finale);
        ok = GetTailleHandle(d.h) == finale;
    }
    if (ok && finale > d.rempli)
        memset(*d.h + d.rempli, 0, (size_t)(finale - d.rempli));
    if (!ok) {
        DisposeHandleMem(d.h);
        return nullptr;
    }
    return d.h;
}

// ---------------------------------------------------------------------------
// A chunk of the current file into a sample stream.

struct SourceCourant {
    uint32_t restant;
};

static int32_t LitFichierCourantOgg(void *source, char *tampon, int32_t n)
{
    SourceCourant *s = (SourceCourant *)source;
    // Compared as unsigned since restant may exceed the signed 32-bit range; the limit keeps the
    // reads inside the chunk.
    const uint32_t k = (uint32_t)n < s->restant ? (uint32_t)n : s->restant;
    if (k)
        ReadBlock(tampon, (int32_t)k);
    s->restant -= k;
    return (int32_t)k;
}

static Boolean EcritFluxOgg(void *destination, const int16_t *pcm, int32_t octets, int32_t)
{
    const int16_t flux = *(const int16_t *)destination;
    const int32_t n = octets / 2;
    if (n <= 0)
        return true;
    int32_t *tampon = (int32_t *)NewPtrMem(n * (Size)sizeof(int32_t), kTagFluxOgg);
    if (!tampon)
        return false;
    // Puts the sample in the upper half of the 32 bits: 1 becomes 65536 and -32768 becomes the
    // lowest 32-bit value, without overflow.
    for (int32_t i = 0; i < n; i++)
        tampon[i] = pcm[i] * 65536;
    const int32_t ecrits = WriteFlux32b(tampon, n, flux);
    DisposePtrMem((Ptr)tampon);
    if (ecrits < n)
        return false;
    // Only an answer of exactly 1 stops the decoding.
    return RapportProgressionAnnulee(GetPosFlux(flux), 0) != 1;
}

int16_t DecodeOggFlux(int16_t flux, uint32_t octets, uint32_t attendus)
{
    const uint32_t depart = GetPosFlux(flux);
    SourceCourant s = {octets};
    int16_t f = flux;
    const Boolean ok = DecodeOggVorbis(&s, LitFichierCourantOgg, &f, EcritFluxOgg, nullptr, nullptr, nullptr, nullptr);
    const int64_t ecrits = (int64_t)GetPosFlux(flux) - depart;
    // Applied after a failure too, so the position ends where the caller expects it. With 1000
    // samples expected, 900 written give d = 100 and that much silence; 1200 written give d = -200
    // and the position moves back by 200.
    const int64_t d = (int64_t)attendus - ecrits;
    if (d > 0)
        WriteFluxSilence(flux, (int32_t)d);
    else if (d < 0)
        SetPosFlux(flux, (uint32_t)((int64_t)GetPosFlux(flux) + d));
    return ok ? 0 : 1;
}
