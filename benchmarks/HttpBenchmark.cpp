// The HTTP client's download speed over loopback: 64 MB from the tests' web
// server (tests/support/webstub.py) into memory through HttpGet and into a
// file through HttpGetFile, against `curl -o /dev/null` on the same server
// in the same run. The target: the client at half curl's speed or better.
#include "Http.h"
#include "Memory.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Times three ways of fetching the same reply from a local Python web server: into a handle, into
// a file and through a curl process. LeServeur starts the server on first use, ahead of the timed
// loops, and its destructor stops it at exit. The port number travels through a file that receives
// the server's output.
extern char **environ;

namespace {

const long kOctets = 64L << 20;

// The server, started once for the whole run.
struct Serveur {
    pid_t pid = -1;
    std::string hote;
    Serveur()
    {
        const char *tmp = getenv("TMPDIR");
        const std::string d = std::string(tmp ? tmp : "/tmp") + "/httpbench-" + std::to_string(getpid());
        const std::string script = d + "-script.json", journal = d + "-journal.txt", sortie = d + "-port.txt";
        std::ofstream(script) << "[{\"path\": \"/gros\", \"bytes\": " << kOctets << "}]";
        const std::string programme = std::string(BREVANO_SOURCE_DIR) + "/tests/support/webstub.py";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Python buffers output to a file in blocks; -u makes the port line reach the file while
        // the server is still running.
        const char *argv[] = {"python3", "-u", programme.c_str(), journal.c_str(), script.c_str(), nullptr};
        if (posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char **>(argv), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Up to 200 tries 50 ms apart, about 10 seconds of waiting. The port is the third word of
        // the output, and hote stays empty until it can be read.
        for (int essai = 0; essai < 200 && hote.empty(); essai++, usleep(50000)) {
            std::ifstream in(sortie);
            std::string mot, port;
            if (in >> mot >> mot >> port)
                hote = "127.0.0.1:" + port;
        }
    }
    ~Serveur()
    {
        // A failed start leaves pid at -1, and kill with -1 would signal every process the user
        // may signal. waitpid then reaps the server.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

Serveur &LeServeur()
{
    static Serveur s;
    return s;
}

void BM_HttpGet(benchmark::State &state)
{
    const std::string hote = LeServeur().hote;
    for (auto _ : state) {
        Handle h = HttpGet(hote.c_str(), "gros", false, 0, false, nullptr, nullptr);
        // The script asks the server for kOctets bytes, so a short reply can't pass for a fast
        // one.
        if (!h || GetHandleSize(h) != kOctets) {
            state.SkipWithError("no whole reply");
            DisposeHandle(h);
            return;
        }
        DisposeHandle(h);
    }
    state.SetBytesProcessed(state.iterations() * kOctets);
}
// Rates use wall time, because the server's work falls in another process and doesn't show in this
// one's CPU time.
BENCHMARK(BM_HttpGet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HttpGetFile(benchmark::State &state)
{
    const std::string hote = LeServeur().hote;
    const char *tmp = getenv("TMPDIR");
    const std::string fichier = std::string(tmp ? tmp : "/tmp") + "/httpbench-" + std::to_string(getpid()) + ".bin";
    for (auto _ : state)
        if (HttpGetFile(hote.c_str(), "gros", false, 0, fichier.c_str(), 0, nullptr, nullptr) != 0) {
            state.SkipWithError("no file");
            return;
        }
    remove(fichier.c_str());
    state.SetBytesProcessed(state.iterations() * kOctets);
}
BENCHMARK(BM_HttpGetFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: curl itself, started for each download.
void BM_CurlDevNull(benchmark::State &state)
{
    const std::string url = "http://" + LeServeur().hote + "/gros";
    for (auto _ : state) {
        const char *argv[] = {"curl", "-s", "-f", "-o", "/dev/null", url.c_str(), nullptr};
        pid_t pid;
        int statut = -1;
        // The order matters: waitpid needs a pid from a successful spawn, and the exit code means
        // something only after a normal exit. With -f, an HTTP error also gives a nonzero code.
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char **>(argv), environ) != 0 ||
            waitpid(pid, &statut, 0) < 0 || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kOctets);
}
BENCHMARK(BM_CurlDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
