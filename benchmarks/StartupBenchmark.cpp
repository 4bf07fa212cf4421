// Start-up time of the program: brevano is started five times under a
// virtual X server of its own, each time with a fresh HOME and a null ALSA
// device, and the time from exec to its "*** Brevano Init time" line (the
// event loop reached) is measured on the wall clock; the line's own figure
// is reported too. The reference, measured in the same run, is the toolbox
// demo's time from exec to its "ready" line, printed just before its first
// wait for an event. Counters: "initLigne" (seconds the program reports),
// "rapportDemo" (brevano's time over the demo's; at most 10 wanted). A
// second benchmark measures the processor time a start costs up to its
// first rest, a third the CPU the idle event loop takes, each against the
// demo's.
#include "DossierTemporaireBench.h"
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <dirent.h>
#include <ftw.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const int kDelaiMs = 120000;

int Efface(const char *chemin, const struct stat *, int, struct FTW *) { return remove(chemin); }

// A child with its standard output on a pipe; stderr goes to /dev/null.
struct Enfant {
    pid_t pid = -1;
    int sortie = -1;
    std::string tampon;

    bool Lance(const std::string &programme, const std::vector<std::string> &args, const std::vector<std::string> &env)
    {
        int tube[2];
        if (pipe(tube) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, tube[0]);
        std::vector<char *> argv, envp;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        for (char **e = environ; *e; e++)
            envp.push_back(*e);
        for (const std::string &e : env)
            envp.push_back(const_cast<char *>(e.c_str()));
        envp.push_back(nullptr);
        const int r = posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(tube[1]);
        if (r != 0) {
            close(tube[0]);
            pid = -1;
            return false;
        }
        sortie = tube[0];
        return true;
    }

    // Reads until a line starting with prefix; false at the end or after ms.
    bool AttendLigne(const std::string &prefixe, std::string &ligne, int ms)
    {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            size_t nl;
            while ((nl = tampon.find('\n')) != std::string::npos) {
                ligne = tampon.substr(0, nl);
                tampon.erase(0, nl + 1);
                if (ligne.compare(0, prefixe.size(), prefixe) == 0)
                    return true;
            }
            const auto reste =
                std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
            if (reste <= 0)
                return false;
            struct pollfd p = {sortie, POLLIN, 0};
            if (poll(&p, 1, (int)reste) <= 0)
                return false;
            char bloc[4096];
            const ssize_t n = read(sortie, bloc, sizeof bloc);
            if (n <= 0)
                return false;
            tampon.append(bloc, (size_t)n);
        }
    }

    void Termine()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (sortie >= 0)
            close(sortie);
        pid = -1;
        sortie = -1;
    }
    ~Enfant() { Termine(); }
};

// Xvfb on a free display number, told by -displayfd.
struct ServeurX {
    Enfant serveur;
    std::string nom;

    bool Demarre()
    {
        int tube[2];
        if (pipe(tube) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, tube[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(tube[1]);
        const char *argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              nullptr};
        const int r = posix_spawnp(&serveur.pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(tube[1]);
        if (r != 0) {
            close(tube[0]);
            serveur.pid = -1;
            return false;
        }
        serveur.sortie = tube[0];
        std::string ligne;
        if (!serveur.AttendLigne("", ligne, 30000) || ligne.empty())
            return false;
        nom = ":" + ligne;
        return true;
    }
};

std::string DossierConstruction()
{
    const char *d = getenv("BREVANO_BUILD_DIR");
#ifdef BREVANO_BUILD_DIR
    if (!d)
        d = BREVANO_BUILD_DIR;
#endif
    return d ? d : ".";
}

// Seconds from exec to the line, and the line itself; negative on failure.
// pendant, when given, runs with the child's pid once the line came, before
// the child is stopped.
double Demarrage(const std::string &programme, const std::vector<std::string> &args, const std::string &prefixe,
                 const std::string &affichage, std::string *ligne,
                 const std::function<void(pid_t)> &pendant = nullptr)
{
    std::string modele = DossierTemporaireBench() + "/brevano-startup-XXXXXX";
    if (!mkdtemp(&modele[0]))
        return -1;
    const std::string home = modele;
    FILE *f = fopen((home + "/.asoundrc").c_str(), "w");
    if (f) {
        fputs("pcm.!default { type null }\nctl.!default { type hw card 0 }\n", f);
        fclose(f);
    }
    Enfant e;
    const auto debut = std::chrono::steady_clock::now();
    double secondes = -1;
    if (e.Lance(programme, args,
                {"HOME=" + home, "DISPLAY=" + affichage, "ASAN_OPTIONS=detect_leaks=0", "TBDEMO_TIMEOUT_MS=60000"})) {
        std::string l;
        if (e.AttendLigne(prefixe, l, kDelaiMs)) {
            secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
            if (ligne)
                *ligne = l;
            if (pendant)
                pendant(e.pid);
        }
    }
    e.Termine();
    nftw(home.c_str(), Efface, 16, FTW_DEPTH | FTW_PHYS);
    return secondes;
}

void BM_DemarrageBrevano(benchmark::State &state)
{
    ServeurX x;
    if (!x.Demarre()) {
        state.SkipWithError("Xvfb cannot be started");
        return;
    }
    const std::string build = DossierConstruction();
    // The single-instance check compares name prefixes: a name of its own
    // that no running brevano shares.
    const std::string nom = "startB" + std::to_string(getpid());
    double demo = 0;
    const int kDemos = 3;
    for (int i = 0; i < kDemos; i++) {
        const double s = Demarrage(build + "/tests/tbdemo/tbdemo", {"tbdemo"}, "ready", x.nom, nullptr);
        if (s < 0) {
            state.SkipWithError("the toolbox demo did not start");
            return;
        }
        demo += s / kDemos;
    }
    double total = 0, initLigne = 0;
    int n = 0;
    for (auto _ : state) {
        std::string ligne;
        const double s = Demarrage(build + "/brevano", {nom}, "*** Brevano Init time : ", x.nom, &ligne);
        if (s < 0) {
            state.SkipWithError("brevano did not reach its event loop");
            return;
        }
        state.SetIterationTime(s);
        total += s;
        initLigne += atof(ligne.c_str() + strlen("*** Brevano Init time : "));
        n++;
    }
    if (n > 0) {
        state.counters["initLigne"] = initLigne / n;
        state.counters["demo"] = demo;
        state.counters["rapportDemo"] = total / n / demo;
    }
}

// User plus system CPU time of a process, in clock ticks; -1 when it cannot
// be read.
long TempsCpu(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string tout;
    if (!std::getline(f, tout))
        return -1;
    // The command name may hold spaces: the fields start after its ')'.
    const size_t fin = tout.rfind(')');
    if (fin == std::string::npos)
        return -1;
    std::istringstream champs(tout.substr(fin + 2));
    std::string champ;
    long utime = 0, stime = 0;
    // Fields from the state (3rd) on; utime is the 14th, stime the 15th.
    for (int n = 3; n <= 15 && champs >> champ; n++) {
        if (n == 14)
            utime = atol(champ.c_str());
        else if (n == 15)
            stime = atol(champ.c_str());
    }
    return utime + stime;
}

// The event loop with nothing to do: the CPU share brevano takes over 20 s
// of an untouched window once its Init line came (after a second to
// settle), against the toolbox demo's idle wait measured the same way in
// the same run. Counters: "cpuPourcent" percent of one core (under 0.3
// wanted), "demoPourcent" the demo's.
void BM_ReposBoucleEvenements(benchmark::State &state)
{
    ServeurX x;
    if (!x.Demarre()) {
        state.SkipWithError("Xvfb cannot be started");
        return;
    }
    const std::string build = DossierConstruction();
    const std::string nom = "idleB" + std::to_string(getpid());
    const double kMesure = 20.0;
    auto repos = [&](double *pourcent) {
        return [pourcent, kMesure](pid_t pid) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long avant = TempsCpu(pid);
            std::this_thread::sleep_for(std::chrono::duration<double>(kMesure));
            const long apres = TempsCpu(pid);
            if (avant >= 0 && apres >= avant)
                *pourcent = 100.0 * (double)(apres - avant) / (double)sysconf(_SC_CLK_TCK) / kMesure;
        };
    };
    double demo = -1;
    if (Demarrage(build + "/tests/tbdemo/tbdemo", {"tbdemo"}, "ready", x.nom, nullptr, repos(&demo)) < 0 || demo < 0) {
        state.SkipWithError("the toolbox demo did not start");
        return;
    }
    double pourcent = -1;
    for (auto _ : state) {
        pourcent = -1;
        const double s = Demarrage(build + "/brevano", {nom}, "*** Brevano Init time : ", x.nom, nullptr, repos(&pourcent));
        if (s < 0 || pourcent < 0) {
            state.SkipWithError("brevano did not reach its event loop");
            return;
        }
        state.SetIterationTime(kMesure);
    }
    state.counters["cpuPourcent"] = pourcent;
    state.counters["demoPourcent"] = demo;
}

// Nanoseconds the process's threads have run (their schedstat), and
// whether one of them is running or waiting on the disk; -1 when gone.
long long TempsExecution(pid_t pid, bool *occupe)
{
    const std::string taches = "/proc/" + std::to_string(pid) + "/task/";
    DIR *d = opendir(taches.c_str());
    if (!d)
        return -1;
    long long ns = 0;
    *occupe = false;
    while (struct dirent *t = readdir(d)) {
        if (t->d_name[0] == '.')
            continue;
        std::ifstream sched(taches + t->d_name + "/schedstat"), stat(taches + t->d_name + "/stat");
        long long n = 0;
        sched >> n;
        ns += n;
        std::string tout;
        std::getline(stat, tout);
        const size_t fin = tout.rfind(')');
        if (fin != std::string::npos && fin + 2 < tout.size())
            *occupe = *occupe || tout[fin + 2] == 'R' || tout[fin + 2] == 'D';
    }
    closedir(d);
    return ns;
}

// Waits until the process rests: asleep and under 3 ms of run time in each
// of two 50 ms windows in a row (at most 30 s).
void AttendRepos(pid_t pid)
{
    bool occupe = false;
    long long avant = TempsExecution(pid, &occupe);
    for (int calmes = 0, k = 0; calmes < 2 && k < 600 && avant >= 0; k++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long long maintenant = TempsExecution(pid, &occupe);
        calmes = maintenant >= 0 && !occupe && maintenant - avant < 3000000 ? calmes + 1 : 0;
        avant = maintenant;
    }
}

// The processor time of a start: user plus system CPU of brevano from exec
// to its first rest after its Init line, with an untouched HOME, against
// the toolbox demo's from exec to its rest after its "ready" line, measured
// the same way in the same run. Counters: "cpuSecondes" (brevano's),
// "demoCpu" (the demo's), "rapportDemo" (brevano's over the demo's).
void BM_CpuDemarrageBrevano(benchmark::State &state)
{
    ServeurX x;
    if (!x.Demarre()) {
        state.SkipWithError("Xvfb cannot be started");
        return;
    }
    const std::string build = DossierConstruction();
    const std::string nom = "cpuB" + std::to_string(getpid());
    const double tic = (double)sysconf(_SC_CLK_TCK);
    auto cpu = [tic](double *secondes) {
        return [secondes, tic](pid_t pid) {
            AttendRepos(pid);
            const long t = TempsCpu(pid);
            *secondes = t >= 0 ? (double)t / tic : -1;
        };
    };
    double demo = 0;
    const int kDemos = 3;
    for (int i = 0; i < kDemos; i++) {
        double s = -1;
        if (Demarrage(build + "/tests/tbdemo/tbdemo", {"tbdemo"}, "ready", x.nom, nullptr, cpu(&s)) < 0 || s < 0) {
            state.SkipWithError("the toolbox demo did not start");
            return;
        }
        demo += s / kDemos;
    }
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        double s = -1;
        if (Demarrage(build + "/brevano", {nom}, "*** Brevano Init time : ", x.nom, nullptr, cpu(&s)) < 0 || s < 0) {
            state.SkipWithError("brevano did not reach its event loop");
            return;
        }
        state.SetIterationTime(s);
        total += s;
        n++;
    }
    if (n > 0) {
        state.counters["cpuSecondes"] = total / n;
        state.counters["demoCpu"] = demo;
        state.counters["rapportDemo"] = demo > 0 ? total / n / demo : 0;
    }
}

} // namespace

BENCHMARK(BM_CpuDemarrageBrevano)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReposBoucleEvenements)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemarrageBrevano)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
