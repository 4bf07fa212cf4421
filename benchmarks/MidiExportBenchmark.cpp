// Saving a 10-minute, 16-staff score as a format 1 MIDI file, against the
// bare render loop that the export is built on (the same score started in
// render mode and stepped to its end through the silent driver table),
// measured in the same run. The export should cost at most 1.5 times the
// loop: capturing the messages and writing the tracks must stay cheap.
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const int16_t kMesures = 300; // 10 minutes of 4/4 at 120
const int16_t kPortees = 16;

// Eighth notes on every staff, each staff on its own channel.
PartitionHdl Partition(SDoc *doc)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, kMesures, kPortees);
    (*partition)->tempo = 120;
    for (int16_t s = 0; s < kPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        for (int k = 0; k < kMesures * 8; k++) {
            EltPortee e;
            InitElement(&e, (int8_t)(48 + (k * 5 + s) % 30), 20160);
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
    }
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        Instrument &ins = (*partition)->instruments[i];
        ins.sortie = kSortieMidi;
        ins.port = 0;
        ins.canalMidi = (int16_t)(i % 16);
    }
    return partition;
}

// The silent driver table, as the staves of a silent output get it.
const DriverSortie *Silencieux()
{
    static LecteurPortee lecteur;
    InstalleDriverNul(&lecteur);
    return &lecteur.driver;
}

std::string Fichier()
{
    const char *d = getenv("TMPDIR");
    return std::string(d && *d ? d : "/tmp") + "/MidiExportBenchmark.mid";
}

void BM_BoucleRendu(benchmark::State &state)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = Partition(doc);
    doc->partitionCourante = partition;
    CalculeResolutionMidi(partition);
    FixeDriverSubstitution(Silencieux());
    for (auto _ : state) {
        SetPasExport(GetPasExportMidi());
        if (!DemarreLectureRendu(partition, kModeLectureJoue)) {
            state.SkipWithError("the score did not start");
            break;
        }
        int64_t pas = 0;
        while (JoueTickExport())
            pas++;
        StopLecture(true, false);
        benchmark::DoNotOptimize(pas);
        state.counters["pas"] = (double)pas;
    }
    FixeDriverSubstitution(nullptr);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

void BM_ExportMidiFormat1(benchmark::State &state)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = Partition(doc);
    doc->partitionCourante = partition;
    InitConfigAvanceeMidi();
    const std::string chemin = Fichier();
    int64_t octets = 0;
    for (auto _ : state) {
        if (!OpenFile(chemin.c_str(), "wb") || !SauveFichierMidi(doc, kModeMidiFormat1)) {
            CloseFile();
            state.SkipWithError("the export failed");
            break;
        }
        CloseFile();
    }
    FILE *f = fopen(chemin.c_str(), "rb");
    if (f) {
        fseek(f, 0, SEEK_END);
        octets = ftell(f);
        fclose(f);
    }
    state.counters["octets"] = (double)octets;
    unlink(chemin.c_str());
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

} // namespace

BENCHMARK(BM_BoucleRendu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMidiFormat1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
