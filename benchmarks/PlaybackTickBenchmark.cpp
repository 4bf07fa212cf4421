// One output block of playback (clock step and tick) on a 40-staff score
// through the silent driver: with eighth-note chords on every staff, and the
// reference, the same score with no notes, measured in the same run. A
// block lasts 5 ms of real time; the tick must take a small part of it.
#include "BREPOBJ.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"

#include <benchmark/benchmark.h>

static PartitionHdl PartitionQuarante(SDoc *doc, bool notes)
{
    const int16_t mesures = 64;
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, mesures, 0);
    (*partition)->tempo = 120;
    for (int16_t s = 0; s < 40; s++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        for (int k = 0; notes && k < mesures * 8 * 2; k++) {
            EltPortee e;
            InitElement(&e, (int8_t)(48 + (k + s) % 24), 20160);
            e.drapeaux = (uint8_t)((k % 2 == 0) ? (int)kDrapeauAccord : 0);
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
    }
    return partition;
}

static void TickBloc(benchmark::State &state, bool notes)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionQuarante(doc, notes);
    DemarreLectureRendu(partition, kModeLectureJoue);
    (*partition)->optionJeu = 1;
    gLecteur.boucle = 1;
    for (auto _ : state) {
        AvanceHorlogeLecture();
        JoueTickPartition();
    }
    StopLecture(true, false);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

static void BM_TickBloc40PorteesNotes(benchmark::State &state) { TickBloc(state, true); }
static void BM_TickBloc40PorteesReference(benchmark::State &state) { TickBloc(state, false); }
BENCHMARK(BM_TickBloc40PorteesReference);
BENCHMARK(BM_TickBloc40PorteesNotes);

BENCHMARK_MAIN();
