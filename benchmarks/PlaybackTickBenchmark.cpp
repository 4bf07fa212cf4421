// One output block of playback (clock step and tick) on a 40-staff score
// through the silent driver: with eighth-note chords on every staff, and the
// reference, the same score with no notes, measured in the same run. A
// block lasts 5 ms of real time; the tick must take a small part of it.
// The staves play on a MIDI output whose driver is replaced by the silent
// one, counting the notes it is asked to start: "notes" is that count per
// block (about 2 with notes, 0 for the reference); a score that does not
// start, or a run with notes that starts none, stops with an error.
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "SINSTRUM.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"

#include <benchmark/benchmark.h>

static int64_t sNotesJouees = 0;
static ProcJoueNote sJoueNul = nullptr;

static void JoueCompte(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, uint16_t note, int8_t hauteur,
                       int8_t velocite, uint8_t ornement, int32_t ms)
{
    sNotesJouees++;
    sJoueNul(portee, lecteur, element, note, hauteur, velocite, ornement, ms);
}

// The silent driver table, counting the notes it starts.
static const DriverSortie *SilencieuxCompte()
{
    static LecteurPortee lecteur;
    static DriverSortie table;
    InstalleDriverNul(&lecteur);
    table = lecteur.driver;
    sJoueNul = table.JoueNote;
    table.JoueNote = JoueCompte;
    return &table;
}

static PartitionHdl PartitionQuarante(SDoc *doc, bool notes)
{
    const int16_t mesures = 64;
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, mesures, 0);
    (*partition)->tempo = 120;
    for (int16_t s = 0; s < 40; s++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->indexInstrument = CreeInstrument(partition, 0, "tick", kSortieMidi);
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
    doc->partitionCourante = partition;
    FixeDriverSubstitution(SilencieuxCompte());
    if (!DemarreLectureRendu(partition, kModeLectureJoue)) {
        state.SkipWithError("the score did not start");
        FixeDriverSubstitution(nullptr);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        return;
    }
    (*partition)->optionJeu = 1;
    gLecteur.boucle = 1;
    sNotesJouees = 0;
    for (auto _ : state) {
        AvanceHorlogeLecture();
        JoueTickPartition();
    }
    StopLecture(true, false);
    FixeDriverSubstitution(nullptr);
    state.counters["notes"] = (double)sNotesJouees / (double)state.iterations();
    if (notes && sNotesJouees == 0)
        state.SkipWithError("no note was played");
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

static void BM_TickBloc40PorteesNotes(benchmark::State &state) { TickBloc(state, true); }
static void BM_TickBloc40PorteesReference(benchmark::State &state) { TickBloc(state, false); }
BENCHMARK(BM_TickBloc40PorteesReference);
BENCHMARK(BM_TickBloc40PorteesNotes);

BENCHMARK_MAIN();
