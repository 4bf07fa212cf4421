// Decoding a 4-minute 128 kbit/s joint-stereo MP3 from memory with the
// program's own decoder, against mpg123 decoding the same file to nothing
// (`mpg123 -s -q`, the best of three runs) timed in the same run: the
// decoder must stay within 4 x mpg123's time (the counter `ratio`). The
// file is encoded by lame from a generated signal (chords that change
// every half second over a little noise, the two channels apart).
#include "BreMpeg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

// Prepare sets these paths before it writes anything, and main removes whatever they name. A
// non-empty sOctets marks the preparation as done.
std::string sWav, sMp3;
std::vector<uint8_t> sOctets;
double sSecondesMpg123 = 0;

// Runs a program found on PATH, waits for it, and succeeds only on a normal exit with status 0.
// Standard output is discarded; standard error stays visible. The argv pointers borrow from
// `arguments`, which outlives the call.
bool Lance(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int e = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0)
        return false;
    int statut = 0;
    return waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

bool EcritWav(const std::string &chemin, int secondes)
{
    const int hz = 44100;
    const size_t n = (size_t)hz * secondes;
    std::vector<int16_t> s(2 * n);
    uint32_t alea = 12345;
    static const double kAccords[4][3] = {{261.6, 329.6, 392.0}, {293.7, 349.2, 440.0}, {246.9, 311.1, 370.0},
                                          {220.0, 277.2, 329.6}};
    for (size_t i = 0; i < n; i++) {
        const double t = (double)i / hz;
        // A chord lasts hz / 2 = 22050 samples and the four repeat every two seconds: sample
        // 66150, at 1.5 s, takes chord 3.
        const double *accord = kAccords[(i / (hz / 2)) % 4];
        double g = 0, d = 0;
        for (int k = 0; k < 3; k++) {
            // The left amplitudes add up to 0.60 and the right to 0.48, so with the noise a sample
            // stays under 12000 * 0.61 = 7320, well inside 16 bits.
            g += std::sin(2 * M_PI * accord[k] * t) * (0.25 - 0.05 * k);
            d += std::sin(2 * M_PI * accord[k] * 2.0 * t + k) * (0.2 - 0.04 * k);
        }
        // Unsigned wraparound is part of the generator, and the fixed seed gives the same signal
        // on each run. The noise stays within 0.01 either way and enters the two channels with
        // opposite signs.
        alea = alea * 1664525u + 1013904223u;
        const double bruit = ((double)(alea >> 16) / 65536.0 - 0.5) * 0.02;
        s[2 * i] = (int16_t)(12000 * (g + bruit));
        s[2 * i + 1] = (int16_t)(12000 * (d - bruit));
    }
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    auto u32 = [f](uint32_t v) { fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { fwrite(&v, 2, 1, f); };
    // For 240 seconds this is 10584000 frames of 4 bytes, 42336000 in all. The RIFF size adds 36
    // for the header bytes that follow that field. Values are written in the machine's byte order,
    // which must be little-endian for a WAVE file.
    const uint32_t octets = (uint32_t)(s.size() * 2);
    fwrite("RIFF", 1, 4, f);
    u32(36 + octets);
    fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(2);
    u32(hz);
    u32(hz * 4);
    u16(4);
    u16(16);
    fwrite("data", 1, 4, f);
    u32(octets);
    const bool ok = fwrite(s.data(), 2, s.size(), f) == s.size();
    // fclose comes first so that the file is closed even after a short write, and its own result
    // catches a failed final flush.
    return fclose(f) == 0 && ok;
}

bool Prepare()
{
    if (!sOctets.empty())
        return true;
    const char *tmp = getenv("TMPDIR");
    // The process id keeps simultaneous runs from overwriting each other's files.
    const std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/mpeg-bench-" + std::to_string(getpid());
    sWav = base + ".wav";
    sMp3 = base + ".mp3";
    if (!EcritWav(sWav, 240) ||
        !Lance({"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "j", sWav, sMp3}))
        return false;
    FILE *f = fopen(sMp3.c_str(), "rb");
    if (!f)
        return false;
    uint8_t tampon[65536];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        sOctets.insert(sOctets.end(), tampon, tampon + n);
    fclose(f);
    // This wall time includes starting mpg123 and reading the file, whereas the program's decoder
    // works from bytes already in memory. Zero means no time has been kept yet.
    for (int essai = 0; essai < 3; essai++) {
        auto debut = std::chrono::steady_clock::now();
        if (!Lance({"mpg123", "-s", "-q", sMp3}))
            return false;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        if (sSecondesMpg123 == 0 || s < sSecondesMpg123)
            sSecondesMpg123 = s;
    }
    return !sOctets.empty();
}

long sBlocs;

// Drops the decoded block and only counts it, so the timing holds no output cost.
int32_t Compte(const void *, int32_t, int32_t)
{
    sBlocs++;
    return 0;
}

void DecodeMpegQuatreMinutes(benchmark::State &state)
{
    if (!Prepare()) {
        state.SkipWithError("the file could not be made or timed (lame, mpg123)");
        return;
    }
    double meilleur = 0;
    for (auto _ : state) {
        // Reset on each iteration, so the `blocks` counter describes a single decode.
        sBlocs = 0;
        auto debut = std::chrono::steady_clock::now();
        const int16_t r = DecodeMpegMemoire(sOctets.data(), (uint32_t)sOctets.size(), Compte, nullptr, nullptr);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        if (r != 0) {
            state.SkipWithError("the file did not decode");
            break;
        }
        if (meilleur == 0 || s < meilleur)
            meilleur = s;
    }
    state.counters["blocks"] = (double)sBlocs;
    state.counters["mpg123_ms"] = sSecondesMpg123 * 1000.0;
    // The best decode is set against the best mpg123 run; without a reference time the ratio is
    // reported as 0 rather than dividing by zero.
    state.counters["ratio"] = sSecondesMpg123 > 0 ? meilleur / sSecondesMpg123 : 0;
    state.counters["limit"] = 4.0;
}
BENCHMARK(DecodeMpegQuatreMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // A main of its own, in place of BENCHMARK_MAIN, leaves room to delete the temporary files
    // after the runs. The paths are still empty if the benchmark was filtered out.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!sWav.empty())
        unlink(sWav.c_str());
    if (!sMp3.empty())
        unlink(sMp3.c_str());
    return 0;
}
