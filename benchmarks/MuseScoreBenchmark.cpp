// The program against MuseScore 3 on the same files, in the same run: the
// import of a MusicXML file of about 5 MB (the fugue of FugueBenchSupport.h
// repeated), and the import, layout and export of a score of about 250 A4
// pages, as one PDF and as EPS pages (MuseScore writes its PDF). MuseScore runs as `mscore3 -o out in.musicxml` (offscreen);
// its start-up, the conversion of a one-copy file, is measured too and
// taken off. Counters: "rapport" our time over MuseScore's work (at most
// 0.05 wanted), "rapportBrut" over its whole run, "mo" the file's size,
// "pages" the pages we exported. Last, the 6 MB score gen_musicxml.py
// writes (16 parts, a slur without placement over every bar, lyrics),
// opened by ChargeMusicXML against `mscore3 -o x.mscz` of the same file,
// both in CPU seconds ("rapport", at most 0.1 wanted). Skipped where
// mscore3 is not installed.
#include "BreDocument.h"
#include "FugueBenchSupport.h"
#include "PolicesProgrammeBenchSupport.h"

#include "BreDossiers.h"
#include "BreExportGraphique.h"
#include "Preferences.h"
#include "SMISEPAG.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

// The two launches of other programs use this differently: MuseScore() works from an edited copy,
// while the score generator's python3 receives it as it stands.
extern char **environ;

namespace {

// The copy count goes to MusicXMLFugue, so changing it changes our input and MuseScore's alike:
// both are made from the same string.
const int kCopies5Mo = 67;        // about 5 MB of MusicXML
const int kCopies250Pages = 250; // 250 A4 pages, one a copy

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The folder is made on the first call and kept in a static, so every later call in the process
// gets the same path and the cases share their files, such as un.musicxml. When mkdtemp fails, the
// files go straight into /tmp.
std::string Dossier()
{
    static std::string dossier;
    if (dossier.empty()) {
        std::string modele = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/msbenchXXXXXX";
        // mkdtemp writes the real name over the six X's, so it needs a writable, zero-terminated
        // buffer: /tmp/msbenchXXXXXX keeps /tmp/msbench and gets six new characters.
        std::vector<char> m(modele.begin(), modele.end());
        m.push_back(0);
        dossier = mkdtemp(m.data()) ? m.data() : "/tmp";
    }
    return dossier;
}

// Writes the bytes as they are, replacing any file of that name; true only when every byte was
// taken and the close succeeded too.
bool Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may reach the disk only then.
    return fclose(f) == 0 && ok;
}

// Tries each folder of PATH in turn for an executable mscore3, with /usr/bin alone when PATH is
// unset. Each case calls it first, before any costly score is built.
bool MuseScorePresent()
{
    const char *path = getenv("PATH");
    std::string reste = path ? path : "/usr/bin";
    size_t debut = 0;
    // With "/usr/bin:/bin", debut goes 0, 9, then 14, which is past the length 13 and ends the
    // loop. The last entry has no colon after it, so its end is the string's length.
    while (debut <= reste.size()) {
        size_t fin = reste.find(':', debut);
        if (fin == std::string::npos)
            fin = reste.size();
        if (access((reste.substr(debut, fin - debut) + "/mscore3").c_str(), X_OK) == 0)
            return true;
        debut = fin + 1;
    }
    return false;
}

// User plus system seconds of the children that have ended and been waited for. The sum covers all
// of them since the program began, so one child's share is the difference of two readings, the
// second taken after its waitpid.
double CpuEnfants()
{
    struct rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return (double)u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + (double)u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

// CPU seconds of this whole process, all threads together, so time spent waiting or lost to other
// programs is left out.
double CpuSoi()
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

// Seconds of `mscore3 -o sortie entree`, or -1 when it failed; its CPU
// seconds in *cpu when given.
double MuseScore(const std::string &entree, const std::string &sortie, double *cpu = nullptr)
{
    // An output left by an earlier run would otherwise pass the existence test at the end.
    remove(sortie.c_str());
    std::vector<std::string> env;
    // Any value the caller's environment has for this variable is dropped first, so the child
    // finds just one entry for it. The prefix compared is 16 characters long, "=" included.
    for (char **e = environ; *e; e++)
        if (strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    // Pointers are taken only once env is complete: a later push_back could move the strings and
    // leave these dangling. env must also outlive the spawn call.
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // argv wants writable char pointers, hence named strings rather than literals.
    std::string a0 = "mscore3", a1 = "-o", a2 = sortie, a3 = entree;
    char *argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and error go to /dev/null, so its messages don't mix with the
    // benchmark's report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto debut = std::chrono::steady_clock::now();
    // Read before the spawn, so that children already waited for are taken off.
    const double cpuAvant = CpuEnfants();
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, "mscore3", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0)
        return -1;
    int etat = 0;
    // A child ended by a signal counts as failed, as does a non-zero exit code.
    if (waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return -1;
    const double s = Secondes(std::chrono::steady_clock::now() - debut);
    if (cpu)
        *cpu = CpuEnfants() - cpuAvant;
    // An exit code of 0 isn't enough: without the output file the run still gives -1.
    return access(sortie.c_str(), F_OK) == 0 ? s : -1;
}

// Copies the text into a new handle, the form ChargeMusicXML reads. The caller disposes of it;
// null when no memory was had.
Handle Octets(const std::string &xml)
{
    Handle h = NewHandleMem((Size)xml.size(), TELO_FOURCC('f', 'u', 'g', 'u'));
    if (h)
        memcpy(*h, xml.data(), xml.size());
    return h;
}

// MuseScore's start-up and the conversion of one copy, for each output.
double DepartMuseScore(const char *extension)
{
    // The one-copy score is written again at each call, and the extension picks the converter
    // MuseScore starts, so the start-up matches the kind of output it is taken off from.
    const std::string entree = Dossier() + "/un.musicxml";
    if (!Ecrit(entree, fugue_bench::MusicXMLFugue(1)))
        return -1;
    return MuseScore(entree, Dossier() + "/un." + extension);
}

// All times are in seconds. With nous 2, eux 50 and depart 10, "rapportBrut" is 2 / 50 = 0.04 and
// "rapport" 2 / (50 - 10) = 0.05.
void Compte(benchmark::State &state, double nous, double eux, double depart, double mo)
{
    state.counters["mo"] = mo;
    state.counters["nousS"] = nous;
    state.counters["museScoreS"] = eux;
    state.counters["departMuseScoreS"] = depart;
    state.counters["rapportBrut"] = nous / eux;
    // A start-up of -1 (failed), or one as long as the whole run, leaves no work to divide by, so
    // "rapport" is then not reported.
    if (depart >= 0 && eux > depart)
        state.counters["rapport"] = nous / (eux - depart);
}

// Both programs get the same text, ours from a handle in memory and MuseScore's from a file it
// reads itself. MuseScore's runs come after the loop and stay out of the time reported for the
// case.
void BM_ImportMusicXML5Mo(benchmark::State &state)
{
    if (!MuseScorePresent()) {
        state.SkipWithError("mscore3 is not installed");
        return;
    }
    InitPreferences();
    const std::string xml = fugue_bench::MusicXMLFugue(kCopies5Mo);
    const std::string entree = Dossier() + "/cinq.musicxml";
    Handle h = Octets(xml);
    if (!h || !Ecrit(entree, xml)) {
        state.SkipWithError("the score could not be written");
        return;
    }
    double nous = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        // The clock covers the import alone: allocating and freeing the document fall outside it.
        const auto debut = std::chrono::steady_clock::now();
        const Boolean ok = ChargeMusicXML(doc, h);
        nous = Secondes(std::chrono::steady_clock::now() - debut);
        LibereDocumentNatif(doc);
        if (!ok) {
            state.SkipWithError("the import failed");
            return;
        }
        // The case is registered with UseManualTime, so this value is the iteration's time.
        state.SetIterationTime(nous);
    }
    DisposeHandleMem(h);
    const double depart = DepartMuseScore("mscx");
    const double eux = MuseScore(entree, Dossier() + "/cinq.mscx");
    if (eux < 0) {
        state.SkipWithError("mscore3 failed on the score");
        return;
    }
    Compte(state, nous, eux, depart, (double)xml.size() / 1e6);
}
BENCHMARK(BM_ImportMusicXML5Mo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Shared by the PDF and EPS cases; format reaches our export only. MuseScore writes a PDF in both,
// so the EPS ratio also compares against PDF work.
void ImportMiseEnPageExport250Pages(benchmark::State &state, int32_t format)
{
    if (!MuseScorePresent()) {
        state.SkipWithError("mscore3 is not installed");
        return;
    }
    InitPreferences();
    Prefs.ModeAppercu = 0;
    // The EPS writer reads its prolog from the build's Data folder.
    FixeDossierInstallation(BREVANO_BUILD_DIR "/");
    polices_programme_bench::PreparePolicesProgramme();
    const std::string xml = fugue_bench::MusicXMLFugue(kCopies250Pages);
    const std::string entree = Dossier() + "/pages.musicxml";
    Handle h = Octets(xml);
    if (!h || !Ecrit(entree, xml)) {
        state.SkipWithError("the score could not be written");
        return;
    }
    double nous = 0;
    int32_t pages = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        char chemin[800];
        // Our pages keep a name of their own, beside MuseScore's, to be compared.
        snprintf(chemin, sizeof chemin, "%s/brevano", Dossier().c_str());
        const auto debut = std::chrono::steady_clock::now();
        Boolean ok = ChargeMusicXML(doc, h);
        if (ok) {
            // The paper is set between import and export, inside the timed part, so that the
            // export works with this format and not with what the import left.
            doc->natif.papierPerso = 1;
            doc->natif.rectPapier = FormatsPapier[0].papier;
            doc->natif.rectPage = FormatsPapier[0].page;
            ok = DoExportGraphiqueCustom(doc, format, 2100, 2970, 72, chemin, 1, 9999, 0, 0);
        }
        nous = Secondes(std::chrono::steady_clock::now() - debut);
        // The handle holds one record per page, so its size over the record's size is the page
        // count. It must be read before LibereMiseEnPage below.
        if (ok && (*doc->partitionCourante)->miseEnPage)
            pages = (int32_t)(GetTailleHandle((*doc->partitionCourante)->miseEnPage) / (Size)sizeof(PageMiseEnPage));
        // Goes before the document is freed, since the score is reached through doc.
        LibereMiseEnPage(doc->partitionCourante);
        LibereDocumentNatif(doc);
        if (!ok) {
            state.SkipWithError("the import or the export failed");
            return;
        }
        state.SetIterationTime(nous);
    }
    DisposeHandleMem(h);
    const double depart = DepartMuseScore("pdf");
    const double eux = MuseScore(entree, Dossier() + "/pages.pdf");
    if (eux < 0) {
        state.SkipWithError("mscore3 failed on the score");
        return;
    }
    Compte(state, nous, eux, depart, (double)xml.size() / 1e6);
    state.counters["pages"] = pages;
}
void BM_ImportMiseEnPageExportPDF250Pages(benchmark::State &state) { ImportMiseEnPageExport250Pages(state, kExportPDF); }
void BM_ImportMiseEnPageExportEPS250Pages(benchmark::State &state) { ImportMiseEnPageExport250Pages(state, kExportEPS); }
BENCHMARK(BM_ImportMiseEnPageExportPDF250Pages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMiseEnPageExportEPS250Pages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Unlike the cases above, this one compares CPU seconds, and MuseScore's start-up is not taken
// off. The score comes from a script, run once before the loop.
void BM_ImportGenMusicXML6Mo(benchmark::State &state)
{
    if (!MuseScorePresent()) {
        state.SkipWithError("mscore3 is not installed");
        return;
    }
    InitPreferences();
    const std::string entree = Dossier() + "/six.musicxml";
    const std::string script = std::string(BREVANO_SOURCE_DIR) + "/benchmarks/gen_musicxml.py";
    std::string a0 = "python3", a1 = script, a2 = entree;
    char *argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    pid_t pid = 0;
    int etat = 0;
    FILE *f = nullptr;
    std::string xml;
    // The order of the tests matters: the child is waited for only if it started, its status read
    // only after the wait, and the file opened only after an exit code of 0. Any failure leaves
    // xml empty, which the test on h turns into a skipped case.
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) == 0 && waitpid(pid, &etat, 0) == pid &&
        WIFEXITED(etat) && WEXITSTATUS(etat) == 0 && (f = fopen(entree.c_str(), "rb")) != nullptr) {
        char tampon[65536];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
            xml.append(tampon, n);
        fclose(f);
    }
    Handle h = xml.empty() ? nullptr : Octets(xml);
    if (!h) {
        state.SkipWithError("the score could not be written");
        return;
    }
    double nous = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        const double debut = CpuSoi();
        const Boolean ok = ChargeMusicXML(doc, h);
        nous = CpuSoi() - debut;
        LibereDocumentNatif(doc);
        if (!ok) {
            state.SkipWithError("the import failed");
            return;
        }
        // The time reported for this case is therefore CPU time, not elapsed time.
        state.SetIterationTime(nous);
    }
    DisposeHandleMem(h);
    double eux = 0;
    // eux is divided by below, so a reading of 0 is refused along with a failed run.
    if (MuseScore(entree, Dossier() + "/six.mscz", &eux) < 0 || eux <= 0) {
        state.SkipWithError("mscore3 failed on the score");
        return;
    }
    state.counters["mo"] = (double)xml.size() / 1e6;
    state.counters["nousCpuS"] = nous;
    state.counters["museScoreCpuS"] = eux;
    state.counters["rapport"] = nous / eux;
}
BENCHMARK(BM_ImportGenMusicXML6Mo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
