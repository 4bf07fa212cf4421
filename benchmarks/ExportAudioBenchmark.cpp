// A WAVE export of the dense score of the render benchmark (16 staves on
// 16 programs, four-note chords in eighth notes, 8 bars at 120, 44100 Hz
// 16-bit stereo, no normalisation) against the bare block loop over the
// same score with the engine set as the export sets it (2048 voices, the
// effects on, blocks of 2048 bytes, quality 1), the reference measured in
// the same run (argument 0). The export adds the writer, the progress and
// the 2000 ms tail: "tempsReel" says how many times faster than real time
// each runs on its core (thread CPU time; the export must stay above 1, and
// within 1.5 times the reference's time).
#include "DossierTemporaireBench.h"
#include "AlsaSortiePCM.h"
#include "BreAffichageExportAudio.h"
#include "BreRenduAudio.h"
#include "ConfigNumerique.h"
#include "Preferences.h"
#include "../tests/support/RenduTestSupport.h"
#include "RenduPartitionBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

static std::string sHome;

static void BM_ExportAudioDense(benchmark::State &state)
{
    std::string modele = DossierTemporaireBench() + "/brevano-bench-export-XXXXXX";
    if (!OuvreBaseBench(&modele[0], &sHome)) {
        state.SkipWithError("no sound base");
        return;
    }
    ReglagesLectureTest(64);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDense(doc);
    const int32_t blocs = kMesuresDense * 2 * 200; // 2 s a bar at 120
    if (state.range(0) == 0) {
        // Played with no device: the render flag is the export's own, and
        // the engine as the export sets it.
        gConfigNumerique.NbTampons = 2;
        gConfigNumerique.TailleTampons = 2048;
        gConfigNumerique.FX = 1;
        gConfigNumerique.NbVoix = 2048;
        gConfigNumerique.Qualite = 1;
        CompteCanauxMasque(&gConfigNumerique);
        FixeSortiePCMFactice(true);
        MesureRenduPartition(state, partition, blocs);
        FixeSortiePCMFactice(false);
    } else {
        ReglagesExportAudio r;
        memset(&r, 0, sizeof r);
        r.sampleRate = PackSampleRate(44100);
        r.bits = 16;
        r.stereo = 1;
        r.volume = 64;
        SetExportSansDialogue(true);
        double cpu = 0;
        for (auto _ : state) {
            char nom[1024];
            snprintf(nom, sizeof nom, "%s/dense", sHome.c_str());
            const double debut = TempsCpuBench();
            if (!SauveAudioRendu(doc, kTypeExportWav, &r, nom, sizeof nom, 0)) {
                state.SkipWithError("the export failed");
                break;
            }
            cpu += TempsCpuBench() - debut;
        }
        const double duree = (blocs * 0.005 + 2.0) * (double)state.iterations();
        state.counters["tempsReel"] = benchmark::Counter(duree / (cpu > 0 ? cpu : 1));
    }
    FermeRenduPartition(doc, partition, sHome);
}
BENCHMARK(BM_ExportAudioDense)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
