// Saving a 10-minute, 16-staff score as a format 1 MIDI file, against the
// render loop that the export is built on (the same score started in
// render mode and stepped to its end through the MIDI driver, its
// messages dropped), measured in the same run. The export should cost at
// most 1.5 times the loop: capturing the messages and writing the tracks
// must stay cheap. The bare loop through the silent driver table is shown
// for the record, and the export of a score four times as long (40
// minutes) must cost about four times as much, the two sizes exported
// turn about (BM_CroissanceExportMidi): a note's conversion that walks
// the score from its first bar shows there.
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreioMidSave.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"
#include "CroissanceAlternee.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const int16_t kMesures = 300; // 10 minutes of 4/4 at 120
const int16_t kPortees = 16;

// Eighth notes on every staff, each staff on its own channel.
PartitionHdl Partition(SDoc *doc, int16_t mesures = kMesures)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, mesures, kPortees);
    (*partition)->tempo = 120;
    for (int16_t s = 0; s < kPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        for (int k = 0; k < mesures * 8; k++) {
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

// One render of the whole score through the export's ticks; false (the
// run marked failed) when it did not start.
bool JoueRenduEntier(benchmark::State &state, PartitionHdl partition)
{
    SetPasExport(GetPasExportMidi());
    if (!DemarreLectureRendu(partition, kModeLectureJoue)) {
        state.SkipWithError("the score did not start");
        return false;
    }
    int64_t pas = 0;
    while (JoueTickExport())
        pas++;
    StopLecture(true, false);
    benchmark::DoNotOptimize(pas);
    state.counters["pas"] = (double)pas;
    return true;
}

void BM_BoucleRendu(benchmark::State &state)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = Partition(doc);
    doc->partitionCourante = partition;
    CalculeResolutionMidi(partition);
    FixeDriverSubstitution(Silencieux());
    for (auto _ : state)
        if (!JoueRenduEntier(state, partition))
            break;
    FixeDriverSubstitution(nullptr);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

void Jette(void *, int32_t, int32_t, const uint8_t *) {}

// The same loop through the MIDI driver the export plays through, its
// messages dropped instead of captured.
void BM_BoucleRenduMidi(benchmark::State &state)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = Partition(doc);
    doc->partitionCourante = partition;
    CalculeResolutionMidi(partition);
    InitConfigAvanceeMidi();
    const ProcSortieOctetsMidi avant = GetSortieOctetsMidi();
    FixeSortieOctetsMidi(Jette, nullptr, nullptr);
    for (auto _ : state) {
        if (!PrepareEtatsMidi()) {
            state.SkipWithError("no channel states");
            break;
        }
        if (!JoueRenduEntier(state, partition))
            break;
    }
    FixeSortieOctetsMidi(avant, nullptr, nullptr);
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
        const bool ok = OpenFile(chemin.c_str(), "wb") && SauveFichierMidi(doc, kModeMidiFormat1);
        CloseFile();
        if (!ok) {
            state.SkipWithError("the export failed");
            break;
        }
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

// 1200 / 300 bars, the two exports turn about (CroissanceAlternee.h).
void BM_CroissanceExportMidi(benchmark::State &state)
{
    InitConfigAvanceeMidi();
    SDoc *docs[2] = {AlloueDocument(), AlloueDocument()};
    PartitionHdl partitions[2] = {Partition(docs[0], kMesures), Partition(docs[1], 4 * kMesures)};
    for (int k = 0; k < 2; k++)
        docs[k]->partitionCourante = partitions[k];
    const std::string chemin = Fichier();
    croissance_alternee::Alterne(state, kMesures, 4 * kMesures, [&](int mesures) {
        const bool ok = OpenFile(chemin.c_str(), "wb") && SauveFichierMidi(docs[mesures == kMesures ? 0 : 1], kModeMidiFormat1);
        CloseFile();
        return ok;
    });
    unlink(chemin.c_str());
    for (int k = 0; k < 2; k++) {
        DetachePartitionDocument(docs[k], partitions[k]);
        DisposePtrMem((Ptr)docs[k]);
    }
}

} // namespace

BENCHMARK(BM_CroissanceExportMidi)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoucleRendu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoucleRenduMidi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMidiFormat1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
