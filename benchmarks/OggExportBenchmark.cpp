// Ogg Vorbis encoding of 60 s of 44100 Hz 16-bit stereo (chords that change
// every half second over a little noise, the two channels apart) at the
// export's 128 kbit/s quality (CompresseOggEnMemoire, quality 2), against
// `oggenc -b 128` encoding the same samples (raw, from a file, to
// /dev/null), the best of three runs timed in the same run. "rapport" is
// our CPU time over oggenc's (1.5 at most wanted), "taille" our stream's
// size over oggenc's (near 1: the same average rate).
#include "BreOggEncodage.h"
#include "Memory.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <math.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

const uint32_t kFrequence = 44100;
const int kSecondes = 60;

const std::vector<int16_t> &Echantillons()
{
    static std::vector<int16_t> e;
    if (e.empty()) {
        static const double kAccords[4][3] = {{261.6, 329.6, 392.0}, {220.0, 261.6, 329.6},
                                              {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
        e.resize((size_t)kFrequence * kSecondes * 2);
        uint32_t alea = 12345;
        for (size_t i = 0; i < e.size() / 2; i++) {
            const double t = (double)i / kFrequence;
            const double *a = kAccords[(i / (kFrequence / 2)) % 4];
            double g = 0, d = 0;
            for (int k = 0; k < 3; k++) {
                g += sin(2 * M_PI * a[k] * t) * (0.25 - 0.05 * k);
                d += sin(2 * M_PI * a[k] * 1.5 * t + k) * (0.2 - 0.04 * k);
            }
            alea = alea * 1103515245u + 12345u;
            const double bruit = ((double)(alea >> 16 & 0x7FFF) / 32768.0 - 0.5) * 0.02;
            e[2 * i] = (int16_t)((g + bruit) * 20000);
            e[2 * i + 1] = (int16_t)((d - bruit) * 20000);
        }
    }
    return e;
}

double CpuEnfants()
{
    struct rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return (double)u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + (double)u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

double CpuSoi()
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

// oggenc's best CPU seconds over three runs, and its stream's size; -1 when
// it is missing or failed.
double Oggenc(long *octets)
{
    const char *tmp = getenv("TMPDIR");
    const std::string dossier = tmp && *tmp ? tmp : "/tmp";
    const std::string brut = dossier + "/ogg-bench-" + std::to_string(getpid()) + ".raw";
    const std::string sortie = dossier + "/ogg-bench-" + std::to_string(getpid()) + ".ogg";
    FILE *f = fopen(brut.c_str(), "wb");
    if (!f)
        return -1;
    const std::vector<int16_t> &e = Echantillons();
    const bool ecrit = fwrite(e.data(), 2, e.size(), f) == e.size();
    if (fclose(f) != 0 || !ecrit)
        return -1;
    double meilleur = -1;
    for (int k = 0; k < 3; k++) {
        std::string a[] = {"oggenc", "-Q", "-r", "-B", "16", "-C", "2", "-R", "44100", "-b", "128", "-o", sortie, brut};
        char *argv[15];
        for (int i = 0; i < 14; i++)
            argv[i] = a[i].data();
        argv[14] = nullptr;
        const double avant = CpuEnfants();
        pid_t pid = 0;
        int etat = 0;
        if (posix_spawnp(&pid, "oggenc", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &etat, 0) != pid ||
            !WIFEXITED(etat) || WEXITSTATUS(etat) != 0) {
            meilleur = -1;
            break;
        }
        const double s = CpuEnfants() - avant;
        if (meilleur < 0 || s < meilleur)
            meilleur = s;
    }
    struct stat st;
    *octets = stat(sortie.c_str(), &st) == 0 ? (long)st.st_size : 0;
    unlink(brut.c_str());
    unlink(sortie.c_str());
    return meilleur;
}

void BM_EncodeOgg128(benchmark::State &state)
{
    static long octetsOggenc = 0;
    static const double sOggenc = Oggenc(&octetsOggenc);
    if (sOggenc <= 0) {
        state.SkipWithError("oggenc is missing or failed");
        return;
    }
    const std::vector<int16_t> &e = Echantillons();
    long octets = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double avant = CpuSoi();
        Handle h = CompresseOggEnMemoire(e.data(), (int32_t)(e.size() * 2), 2, kFrequence, 2);
        if (!h) {
            state.SkipWithError("the encoding failed");
            break;
        }
        cpu += CpuSoi() - avant;
        octets = (long)GetHandleSize(h);
        DisposeHandleMem(h);
    }
    state.counters["oggenc_ms"] = sOggenc * 1000.0;
    state.counters["taille"] = octetsOggenc > 0 ? (double)octets / (double)octetsOggenc : 0;
    state.counters["rapport"] = cpu / (double)state.iterations() / sOggenc;
}
BENCHMARK(BM_EncodeOgg128)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
