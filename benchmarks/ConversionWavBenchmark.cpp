// The headless conversion of a dense three-minute score (16 staves on 16
// General MIDI programs, four-note chords in eighth notes, 90 bars of 4/4
// at 120) to a 44100 Hz 16-bit stereo WAVE file, against fluidsynth's fast
// render (-F, its defaults) of the same notes on the soundfont the sound
// base is built from, read from the MIDI file the conversion's "mid"
// target writes, measured first in the same run (argument 0). Argument 1
// is the conversion as it stands (normalised: one render pass whose mix is
// kept and finished at the volume found), 2 the same render without
// normalisation, 3 the normalised conversion rendering twice (the pass,
// then the export), as it did before the mix was kept: its file must be
// byte for byte the one of argument 1 ("identique" 1). "secondes" is the
// best of the iterations (the machine is shared), "rapport" that over
// fluidsynth's best: the target is at most 0.5. Wall time, one core each.
#include "DossierTemporaireBench.h"
#include "BreConversion.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreAffichageExportAudio.h"
#include "BreRenduAudio.h"
#include "ConfigNumerique.h"
#include "Preferences.h"
#include "../tests/support/RenduTestSupport.h"
#include "RenduPartitionBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char **environ;

namespace {

const int16_t kMesuresConversion = 90; // three minutes at 120
const char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::string sHome;
std::string sSource;
double sSecondesFluidsynth = 0;

double Maintenant()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The dense score of the render benchmarks, 90 bars long, as a native file.
bool EcritSource()
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, kMesuresConversion, 0);
    (*partition)->tempo = 120;
    for (int16_t s = 0; s < kPorteesDense; s++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->indexInstrument = CreeInstrument(partition, (s * 8) * 100, "dense", kSortieZels);
        for (int k = 0; k < kMesuresConversion * 8; k++)
            for (int n = 0; n < 4; n++) {
                EltPortee e;
                InitElement(&e, (int8_t)(48 + (k + s) % 12 + 4 * n), 20160);
                e.drapeaux = (uint8_t)(n < 3 ? (int)kDrapeauAccord : 0);
                PtrAndHandMem(&e, (*portee)->elements, sizeof e);
                (*portee)->nbElements++;
            }
        InvalideTempsElements(portee, 0);
    }
    sSource = sHome + "/dense.zel";
    const bool ok = SauveDocumentNatifChemin(doc, sSource.c_str(), 0, false);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
    return ok;
}

int Lance(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int e = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0)
        return -1;
    int statut = 0;
    waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

bool Prepare(benchmark::State &state)
{
    if (!sHome.empty())
        return true;
    std::string modele = DossierTemporaireBench() + "/brevano-bench-conversion-XXXXXX";
    if (!OuvreBaseBench(&modele[0], &sHome)) {
        state.SkipWithError("no sound base");
        return false;
    }
    InitConfigConversion();
    if (!EcritSource()) {
        state.SkipWithError("the source could not be written");
        return false;
    }
    return true;
}

} // namespace

static void BM_ConversionWav(benchmark::State &state)
{
    if (!Prepare(state))
        return;
    const int64_t mode = state.range(0);
    double secondes = 0, meilleur = 1e30;
    for (auto _ : state) {
        const double avant = secondes;
        if (mode == 0) {
            if (!ConvertitDocument(sSource.c_str(), false, sHome.c_str(), "dense.mid", "mid", -1, 0, 0, nullptr)) {
                state.SkipWithError("the MIDI target failed");
                break;
            }
            const double debut = Maintenant();
            if (Lance({"fluidsynth", "-ni", "-q", "-F", sHome + "/fluid.wav", kSoundFont, sHome + "/dense.mid"}) != 0) {
                state.SkipWithError("fluidsynth failed");
                break;
            }
            secondes += Maintenant() - debut;
        } else if (mode == 1 || mode == 3) {
            SetGardeMixageNormalisation(mode == 1);
            const double debut = Maintenant();
            const bool ok = ConvertitDocument(sSource.c_str(), false, sHome.c_str(), mode == 1 ? "dense" : "dense2",
                                              "wav", -1, 0, 0, nullptr);
            secondes += Maintenant() - debut;
            SetGardeMixageNormalisation(true);
            if (!ok) {
                state.SkipWithError("the conversion failed");
                break;
            }
        } else {
            // The same load and render, the normalisation pass left out.
            const double debut = Maintenant();
            ReglagesExportAudio r;
            memset(&r, 0, sizeof r);
            r.sampleRate = PackSampleRate(44100);
            r.bits = 16;
            r.stereo = 1;
            r.volume = 64;
            r.qualite = 2;
            char nom[1024];
            snprintf(nom, sizeof nom, "%s/brut", sHome.c_str());
            SetExportSansDialogue(true);
            const bool ok = ChargeDocumentConversion(sSource.c_str(), false, nullptr, 0) &&
                            SauveAudioRenduDocument(GetDocumentConversion(), kTypeExportWav, &r, nom, sizeof nom, 0);
            FermeDocumentConversion(0);
            secondes += Maintenant() - debut;
            if (!ok) {
                state.SkipWithError("the render failed");
                break;
            }
        }
        meilleur = std::min(meilleur, secondes - avant);
    }
    if (state.iterations() == 0)
        return;
    state.counters["secondes"] = benchmark::Counter(meilleur);
    state.counters["moyenne"] = benchmark::Counter(secondes / (double)state.iterations());
    if (mode == 0)
        sSecondesFluidsynth = meilleur;
    else if (sSecondesFluidsynth > 0)
        state.counters["rapport"] = benchmark::Counter(meilleur / sSecondesFluidsynth);
    if (mode == 3) {
        std::ifstream a(sHome + "/dense.wav", std::ios::binary), b(sHome + "/dense2.wav", std::ios::binary);
        const std::string x((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string y((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        state.counters["identique"] = benchmark::Counter(!x.empty() && x == y ? 1 : 0);
    }
}
BENCHMARK(BM_ConversionWav)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
