// An ALSA ioplug PCM for sound tests. Playback consumes frames at the real
// rate of the monotonic clock (never faster than they were written, so it
// never underruns), appends them to a file, and can be told to grant only
// one rate or to fail every write. Capture delivers the first channel of a
// 16-bit PCM WAV file at the real rate (every channel asked gets it, then
// silence past its end). Configuration keys: file, rate, fail ("eagain",
// "epipe" or "eio"), wav (capture).
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

// Allocated with calloc and released with free, so no constructor runs: a new member must be valid
// as zero bytes, which is why the vector is held by pointer. The callbacks get back to it through
// io.private_data.
struct PcmTempsReel {
    snd_pcm_ioplug_t io;
    FILE *fichier;
    int tube[2];
    // A positive errno that every transfer returns negated; 0 lets transfers through.
    int echec;
    double debut;             // seconds, monotonic, at start
    snd_pcm_uframes_t ecrites; // frames handed over since prepare
    snd_pcm_uframes_t base;    // frames consumed before this start
    int enMarche;
    std::vector<int16_t> *wav; // capture: the samples delivered
    snd_pcm_uframes_t lues;    // capture: frames delivered since prepare
};

// The first channel of a 16-bit PCM WAV file; false when it is not one.
bool LitWav(const char *chemin, std::vector<int16_t> *s)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return false;
    std::vector<unsigned char> o;
    unsigned char t[65536];
    size_t n;
    while ((n = fread(t, 1, sizeof t, f)) > 0)
        o.insert(o.end(), t, t + n);
    fclose(f);
    // Little-endian reads put together byte by byte. Neither lambda checks bounds, so the size
    // tests ahead of each use have to stay.
    auto u16 = [&](size_t i) { return (unsigned)o[i] | (unsigned)o[i + 1] << 8; };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (o.size() < 12 || memcmp(o.data(), "RIFF", 4) != 0 || memcmp(o.data() + 8, "WAVE", 4) != 0)
        return false;
    unsigned canaux = 0, bits = 0;
    // Chunks follow the 12-byte RIFF header, each with a 4-byte id and a 4-byte size. A "data"
    // chunk met before any "fmt " finds bits still 0 and the file is refused.
    for (size_t i = 12; i + 8 <= o.size();) {
        const size_t taille = u32(i + 4);
        // The chunk's body starts at i + 8, with the channel count 2 bytes into it and the sample
        // width 14 bytes in, hence 10 and 22; the last byte read is i + 23.
        if (memcmp(o.data() + i, "fmt ", 4) == 0 && i + 24 <= o.size()) {
            canaux = u16(i + 10);
            bits = u16(i + 22);
        } else if (memcmp(o.data() + i, "data", 4) == 0) {
            if (bits != 16 || canaux < 1)
                return false;
            // A declared size running past the end of the file is cut to the bytes really there.
            const size_t fin = i + 8 + taille < o.size() ? i + 8 + taille : o.size();
            // Steps over whole frames and keeps the first sample: in stereo k advances by 4 and
            // bytes k and k + 1 are used. An incomplete last frame is dropped.
            for (size_t k = i + 8; k + 2 * canaux <= fin; k += 2 * canaux)
                s->push_back((int16_t)u16(k));
            return true;
        }
        // RIFF pads odd chunks to an even length: a 5-byte body advances i by 14.
        i += 8 + taille + (taille & 1);
    }
    return false;
}

double Maintenant()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// Position in frames since prepare, computed from the clock at each call. At 48000 Hz with base
// 1000, half a second after the start gives 25000; if only 20000 frames were written, playback
// answers 20000.
snd_pcm_uframes_t Consommees(PcmTempsReel *p)
{
    snd_pcm_uframes_t c = p->base;
    if (p->enMarche)
        c += (snd_pcm_uframes_t)((Maintenant() - p->debut) * p->io.rate);
    // Capture produces as time goes; playback consumes what was written.
    if (p->io.stream == SND_PCM_STREAM_CAPTURE)
        return c;
    return c < p->ecrites ? c : p->ecrites;
}

int Demarre(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    p->debut = Maintenant();
    p->enMarche = 1;
    return 0;
}

int Arrete(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    // Must come before enMarche is cleared, or the time run since the last start would be lost.
    // For playback the stored value is already limited to the frames written, so time spent
    // waiting for data does not eat into later writes.
    p->base = Consommees(p);
    p->enMarche = 0;
    return 0;
}

int Pause(snd_pcm_ioplug_t *io, int enable)
{
    // Resuming restarts the clock but keeps base, so the position goes on from where the pause
    // left it.
    return enable ? Arrete(io) : Demarre(io);
}

snd_pcm_sframes_t Pointeur(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    // ioplug expects an offset within the ring buffer: 25000 frames consumed with a buffer of 8192
    // gives 424.
    return (snd_pcm_sframes_t)(Consommees(p) % io->buffer_size);
}

int Prepare(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    // Only the counters restart; the output file stays open, so sound written after another
    // prepare follows what is already there.
    p->ecrites = p->base = p->lues = 0;
    p->enMarche = 0;
    return 0;
}

snd_pcm_sframes_t Transfert(snd_pcm_ioplug_t *io, const snd_pcm_channel_area_t *areas, snd_pcm_uframes_t offset,
                            snd_pcm_uframes_t size)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    // Tested before anything is counted or written, so a forced failure leaves the position and
    // the file as they were, for capture too.
    if (p->echec)
        return -p->echec;
    const size_t octetsFrame = (size_t)io->channels * snd_pcm_format_physical_width(io->format) / 8;
    if (io->stream == SND_PCM_STREAM_CAPTURE) {
        // ALSA gives first and step in bits. In interleaved 16-bit stereo step is 32, so offset
        // 100 lands 400 bytes in. Using the first area alone relies on the interleaved access set
        // when the PCM is opened.
        unsigned char *dst = (unsigned char *)areas[0].addr + (areas[0].first + areas[0].step * offset) / 8;
        for (snd_pcm_uframes_t k = 0; k < size; k++) {
            const snd_pcm_uframes_t i = p->lues + k;
            const int16_t v = p->wav && i < p->wav->size() ? (*p->wav)[i] : 0;
            for (unsigned c = 0; c < io->channels; c++) {
                // Unsigned 8-bit keeps the high byte and moves zero to 128: -32768 becomes 0 and
                // 32767 becomes 255.
                if (io->format == SND_PCM_FORMAT_U8) {
                    *dst++ = (unsigned char)((v >> 8) + 128);
                } else {
                    *dst++ = (unsigned char)(v & 0xFF);
                    *dst++ = (unsigned char)((uint16_t)v >> 8);
                }
            }
        }
        p->lues += size;
        return (snd_pcm_sframes_t)size;
    }
    const char *src = (const char *)areas[0].addr + (areas[0].first + areas[0].step * offset) / 8;
    if (p->fichier)
        fwrite(src, octetsFrame, size, p->fichier);
    // Counted even without a file, since this total is the limit on what Consommees reports.
    p->ecrites += size;
    return (snd_pcm_sframes_t)size;
}

int Ferme(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    if (p->fichier)
        fclose(p->fichier);
    delete p->wav;
    close(p->tube[0]);
    close(p->tube[1]);
    // io lies inside this block, so nothing may touch it afterwards.
    free(p);
    return 0;
}

snd_pcm_ioplug_callback_t Rappels()
{
    snd_pcm_ioplug_callback_t r;
    memset(&r, 0, sizeof r);
    r.start = Demarre;
    r.stop = Arrete;
    r.pointer = Pointeur;
    r.transfer = Transfert;
    r.close = Ferme;
    r.prepare = Prepare;
    r.pause = Pause;
    return r;
}
// Each PCM keeps a pointer to this table, so it has to outlive them all.
const snd_pcm_ioplug_callback_t kRappels = Rappels();

} // namespace

// Reads the configuration, builds the state, then registers it with ioplug and narrows the
// hardware parameters. An unknown key fails the open.
extern "C" SND_PCM_PLUGIN_DEFINE_FUNC(brevtest)
{
    (void)root;
    const char *chemin = nullptr, *echec = nullptr, *wav = nullptr;
    long frequence = 0;
    snd_config_iterator_t i, suivant;
    snd_config_for_each(i, suivant, conf)
    {
        snd_config_t *n = snd_config_iterator_entry(i);
        const char *id;
        if (snd_config_get_id(n, &id) < 0)
            continue;
        if (!strcmp(id, "comment") || !strcmp(id, "type") || !strcmp(id, "hint"))
            continue;
        if (!strcmp(id, "file"))
            snd_config_get_string(n, &chemin);
        else if (!strcmp(id, "rate"))
            snd_config_get_integer(n, &frequence);
        else if (!strcmp(id, "fail"))
            snd_config_get_string(n, &echec);
        else if (!strcmp(id, "wav"))
            snd_config_get_string(n, &wav);
        else
            return -EINVAL;
    }
    // Capture needs a wav key, having no other source of samples.
    if (stream != SND_PCM_STREAM_PLAYBACK && !(stream == SND_PCM_STREAM_CAPTURE && wav))
        return -EINVAL;
    PcmTempsReel *p = (PcmTempsReel *)calloc(1, sizeof *p);
    if (!p || pipe(p->tube) != 0) {
        free(p);
        return -ENOMEM;
    }
    if (wav) {
        p->wav = new std::vector<int16_t>;
        if (!LitWav(wav, p->wav)) {
            delete p->wav;
            close(p->tube[0]);
            close(p->tube[1]);
            free(p);
            return -EINVAL;
        }
    }
    // Any value other than the first two names gives EIO.
    if (echec)
        p->echec = !strcmp(echec, "eagain") ? EAGAIN : (!strcmp(echec, "epipe") ? EPIPE : EIO);
    p->fichier = chemin && stream == SND_PCM_STREAM_PLAYBACK ? fopen(chemin, "wb") : nullptr;
    p->io.version = SND_PCM_IOPLUG_VERSION;
    p->io.name = "Brevano real-time test PCM";
    p->io.callback = &kRappels;
    p->io.private_data = p;
    p->io.poll_fd = p->tube[0];
    p->io.poll_events = POLLIN;
    p->io.mmap_rw = 0;
    int err = snd_pcm_ioplug_create(&p->io, name, stream, mode);
    if (err < 0) {
        if (p->fichier)
            fclose(p->fichier);
        delete p->wav;
        free(p);
        return err;
    }
    static const unsigned int acces[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    static const unsigned int formats[] = {SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE};
    // Limits can only be set once the create call has set up the PCM. The two formats listed are
    // the ones Transfert's capture branch can produce.
    snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_ACCESS, 1, acces);
    snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_FORMAT, 2, formats);
    snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2);
    // Equal bounds leave a single rate to negotiate; without a positive rate key a wide range is
    // offered.
    if (frequence > 0)
        snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_RATE, (unsigned)frequence, (unsigned)frequence);
    else
        snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_RATE, 8000, 192000);
    snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64);
    snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 64, 4 * 1024 * 1024);
    *pcmp = p->io.pcm;
    return 0;
}

extern "C" {
SND_PCM_PLUGIN_SYMBOL(brevtest)
}
