// mpegdec FILE [OUT]: decodes an MPEG audio file (Layer II or III) with the
// program's own decoder, as the program imports it (the encoder's Info
// frame, delay and padding cut, as players play the file), into raw 16-bit
// host-order PCM (standard output when OUT is absent or "-"), and prints
// the sample rate, the channel count and the number of sample frames on
// standard error.
#include "BreMpeg.h"

#include <cstdio>
#include <cstring>

namespace {

FILE *gSortie;
unsigned long gTrames;

int32_t Ecrit(const void *pcm, int32_t canaux, int32_t trames)
{
    size_t n = (size_t)trames * (size_t)canaux;
    gTrames += (unsigned long)trames;
    return fwrite(pcm, sizeof(int16_t), n, gSortie) == n ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: mpegdec FILE [OUT]\n");
        return 2;
    }
    FILE *entree = fopen(argv[1], "rb");
    if (!entree) {
        perror(argv[1]);
        return 1;
    }
    const bool standard = argc < 3 || strcmp(argv[2], "-") == 0;
    gSortie = standard ? stdout : fopen(argv[2], "wb");
    if (!gSortie) {
        perror(argv[2]);
        fclose(entree);
        return 1;
    }
    uint32_t frequence = 0;
    uint16_t stereo = 0;
    int16_t r = DecodeMpegFichier(entree, Ecrit, &frequence, &stereo, true);
    fclose(entree);
    bool ecrit = fflush(gSortie) == 0;
    if (!standard)
        ecrit = fclose(gSortie) == 0 && ecrit;
    if (r != 0 || !ecrit) {
        fprintf(stderr, "mpegdec: %s: %s\n", argv[1], r != 0 ? "cannot be decoded" : "write error");
        return 1;
    }
    fprintf(stderr, "%u Hz, %d channel(s), %lu frames\n", (unsigned)frequence, stereo ? 2 : 1, gTrames);
    return 0;
}
