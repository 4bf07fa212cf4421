// Ogg Vorbis encoding of sample data in memory, and the MPEG audio encoding
// entry point that fails until an MPEG audio encoder exists in this build.
// Decoding is in BreOggLecture.cpp and BreMpeg.cpp.
#include "BreCodecsAudio.h"

#include "BreAlertes.h"
#include "Memory.h"

#include <ogg/ogg.h>
#include <string.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

// Turns interleaved 16-bit samples into a complete Ogg Vorbis stream held in a growing handle. The
// samples pass in chunks through the Vorbis analysis, which yields blocks, then packets; the Ogg
// stream gathers the packets into pages, and each finished page is appended to the handle. The
// three header packets must go in before any audio, and the end mark after the last sample. No
// state is kept between calls.
enum {
    kTagOgg = TELO_FOURCC('o', 'g', 'g', 'd'),
    kSerieOgg = 111,
    kNbQualitesOgg = 5,
    kPasLectureOgg = 65536
};

// Indexed directly by the quality argument, so its length and the range check in EncodeOggMemoire
// both rest on kNbQualitesOgg.
static const int32_t kDebitsOgg[kNbQualitesOgg] = {48, 96, 128, 192, 320}; // kbit/s

Handle EncodeMP3Memoire(const int16_t *, int32_t, uint32_t, int16_t) { return nullptr; }

// ---------------------------------------------------------------------------
// Encoding

static Boolean EcritPageOgg(Handle h, const ogg_page *page)
{
    return TeloAppendPtrToHandle(page->header, h, (Size)page->header_len) &&
           TeloAppendPtrToHandle(page->body, h, (Size)page->body_len);
}

Handle EncodeOggMemoire(const int16_t *echantillons, int32_t n, int16_t canaux, uint32_t frequence, int16_t qualite)
{
    if (qualite < 0 || qualite >= kNbQualitesOgg) {
        Collapse("Invalid OGG quality");
        return nullptr;
    }
    if (canaux < 1 || canaux > 2 || n < 0 || frequence == 0)
        return nullptr;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The -1 arguments leave the maximum and minimum rates open, so only the nominal rate is
    // imposed: quality 2 asks for 128000 bit/s. On failure vi alone has been set up, hence the
    // single clear.
    if (vorbis_encode_init(&vi, canaux, (long)frequence, -1, (long)kDebitsOgg[qualite] * 1000, -1) != 0) {
        vorbis_info_clear(&vi);
        return nullptr;
    }
    Handle h = NewHandleMem(0, kTagOgg);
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
    Boolean ok = h != nullptr;
    ogg_page page;
    // Flushing forces the headers out on pages of their own, since Vorbis in Ogg requires the
    // audio to begin on a fresh page.
    while (ok && ogg_stream_flush(&os, &page) != 0)
        ok = EcritPageOgg(h, &page);

    // Bytes to frames: 10 bytes of stereo make 2 frames, and the 2 bytes left over are ignored.
    const int32_t trames = n / (2 * canaux);
    int32_t lues = 0;
    Boolean fin = false, finSignalee = false;
    while (ok && !fin) {
        // 65536 bytes per pass, which is 16384 stereo frames or 32768 mono ones.
        const int32_t pas = kPasLectureOgg / (2 * canaux);
        const int32_t nb = trames - lues < pas ? trames - lues : pas;
        if (nb > 0) {
            float **tampon = vorbis_analysis_buffer(&vd, nb);
            for (int32_t i = 0; i < nb; i++)
                for (int c = 0; c < canaux; c++)
                    tampon[c][i] = echantillons[(size_t)(lues + i) * canaux + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, nb);
            lues += nb;
        } else if (!finSignalee) {
            // Writing zero frames tells the encoder that the input is over. With no samples at
            // all, the first pass comes straight here and the result is still a complete stream.
            vorbis_analysis_wrote(&vd, 0);
            finSignalee = true;
        } else {
            break; // everything was drained after the end mark
        }
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet paquet;
            while (ok && vorbis_bitrate_flushpacket(&vd, &paquet)) {
                ogg_stream_packetin(&os, &paquet);
                while (ok && ogg_stream_pageout(&os, &page) != 0) {
                    ok = EcritPageOgg(h, &page);
                    if (ogg_page_eos(&page))
                        fin = true;
                }
            }
        }
    }
    // The block and the analysis state refer to vi, so they are cleared before it. This runs on
    // failure too.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!ok) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}
