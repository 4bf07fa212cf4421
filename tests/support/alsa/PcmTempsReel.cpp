// An ALSA ioplug playback PCM for sound tests: consumes frames at the real
// rate of the monotonic clock (never faster than they were written, so it
// never underruns), appends them to a file, and can be told to grant only
// one rate or to fail every write. Configuration keys: file, rate, fail
// ("eagain", "epipe" or "eio").
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

struct PcmTempsReel {
    snd_pcm_ioplug_t io;
    FILE *fichier;
    int tube[2];
    int echec;
    double debut;             // seconds, monotonic, at start
    snd_pcm_uframes_t ecrites; // frames handed over since prepare
    snd_pcm_uframes_t base;    // frames consumed before this start
    int enMarche;
};

double Maintenant()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

snd_pcm_uframes_t Consommees(PcmTempsReel *p)
{
    snd_pcm_uframes_t c = p->base;
    if (p->enMarche)
        c += (snd_pcm_uframes_t)((Maintenant() - p->debut) * p->io.rate);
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
    p->base = Consommees(p);
    p->enMarche = 0;
    return 0;
}

int Pause(snd_pcm_ioplug_t *io, int enable)
{
    return enable ? Arrete(io) : Demarre(io);
}

snd_pcm_sframes_t Pointeur(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    return (snd_pcm_sframes_t)(Consommees(p) % io->buffer_size);
}

int Prepare(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    p->ecrites = p->base = 0;
    p->enMarche = 0;
    return 0;
}

snd_pcm_sframes_t Transfert(snd_pcm_ioplug_t *io, const snd_pcm_channel_area_t *areas, snd_pcm_uframes_t offset,
                            snd_pcm_uframes_t size)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    if (p->echec)
        return -p->echec;
    const size_t octetsFrame = (size_t)io->channels * snd_pcm_format_physical_width(io->format) / 8;
    const char *src = (const char *)areas[0].addr + (areas[0].first + areas[0].step * offset) / 8;
    if (p->fichier)
        fwrite(src, octetsFrame, size, p->fichier);
    p->ecrites += size;
    return (snd_pcm_sframes_t)size;
}

int Ferme(snd_pcm_ioplug_t *io)
{
    PcmTempsReel *p = (PcmTempsReel *)io->private_data;
    if (p->fichier)
        fclose(p->fichier);
    close(p->tube[0]);
    close(p->tube[1]);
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
const snd_pcm_ioplug_callback_t kRappels = Rappels();

} // namespace

extern "C" SND_PCM_PLUGIN_DEFINE_FUNC(brevtest)
{
    (void)root;
    const char *chemin = nullptr, *echec = nullptr;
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
        else
            return -EINVAL;
    }
    if (stream != SND_PCM_STREAM_PLAYBACK)
        return -EINVAL;
    PcmTempsReel *p = (PcmTempsReel *)calloc(1, sizeof *p);
    if (!p || pipe(p->tube) != 0) {
        free(p);
        return -ENOMEM;
    }
    if (echec)
        p->echec = !strcmp(echec, "eagain") ? EAGAIN : (!strcmp(echec, "epipe") ? EPIPE : EIO);
    p->fichier = chemin ? fopen(chemin, "wb") : nullptr;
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
        free(p);
        return err;
    }
    static const unsigned int acces[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    static const unsigned int formats[] = {SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE};
    snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_ACCESS, 1, acces);
    snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_FORMAT, 2, formats);
    snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2);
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
