// The link rebuild and the check after reading, on 30 staves of 200 bars
// with 10,000 ties, slurs and beams, against a plain read of every
// record's four link entries: both read the records once into a compact
// copy, number it and write back only what changed, so both stay within a
// small multiple of the read.
// Then, on 30 staves of 200 bars with 2,000 slurs: the hover pass of the
// mouse tracking over a place without link and the reshaping of every
// slur, against one rebuild of the same score. Last, the beam links of the
// first score drawn as a drawing pass draws them (queued, then flushed),
// where each chain is walked once, against the same links of one staff
// drawn one by one outside a pass, where each link walks its chain again.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Preferences.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <benchmark/benchmark.h>

namespace {

enum { kPortees = 30, kMesures = 200, kNotes = kMesures * 4 };

struct Score {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    int32_t liens = 0;
    Score()
    {
        doc = AlloueDocument();
        InitDonneesDocumentNatif(doc);
        partition = NouvellePartition(doc);
        doc->partitionCourante = partition;
        AjouteMesuresTableCourante(partition, kMesures);
        (*partition)->nbMesures = kMesures;
        RenumeroteMesures(partition);
        for (int k = 0; k < kPortees; k++) {
            PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
            RetailleHandle((*p)->elements, (Size)kNotes * (Size)sizeof(EltPortee));
            for (int32_t i = 0; i < kNotes; i++)
                InitElement(&((EltPortee *)*(*p)->elements)[i], (int8_t)(48 + i % 24), 40320);
            (*p)->nbElements = kNotes;
            InvalideTempsElements(p, 0);
        }
        // Per staff: 150 arcs and 170 beam links within the staff, 14
        // slurs to the next staff: 10,000 links in all.
        uint32_t numero = 1;
        for (int k = 0; k < kPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int32_t n = 0; n < 150; n++) {
                SetDebutLien(p, n * 4, (int32_t)numero, nullptr, kLienArc);
                SetFinLien(p, n * 4 + 2, (int32_t)numero++, nullptr, kLienArc);
            }
            for (int32_t n = 0; n < 170; n++) {
                SetDebutLien(p, 600 + n, (int32_t)numero, nullptr, kLienLigature);
                SetFinLien(p, 601 + n, (int32_t)numero++, nullptr, kLienLigature);
            }
            {
                PorteeHdl q = (*partition)->portees[(k + 1) % kPortees];
                for (int32_t n = 0; n < 14; n++) {
                    SetDebutLien(p, n * 4 + 1, (int32_t)numero, q, kLienArc);
                    SetFinLien(q, n * 4 + 3, (int32_t)numero++, p, kLienArc);
                }
            }
        }
        liens = (int32_t)numero - 1;
    }
    ~Score() { LibereDocumentNatif(doc); }
};

Score &LeScore()
{
    static Score s;
    return s;
}

void BM_LectureEntreesLiens(benchmark::State &state)
{
    Score &s = LeScore();
    for (auto _ : state) {
        uint64_t somme = 0;
        for (int k = 0; k < kPortees; k++) {
            PorteeHdl p = (*s.partition)->portees[k];
            const AttributsElement *t = (const AttributsElement *)*(*p)->attributs;
            for (int32_t r = 0; r < (*p)->nbAttributs; r++) {
                LienLiaison l[4] = {t[r].coulee.debut, t[r].coulee.fin, t[r].ligature.debut, t[r].ligature.fin};
                for (const LienLiaison &x : l)
                    somme += x.numero + x.portee;
            }
        }
        benchmark::DoNotOptimize(somme);
    }
    state.counters["liens"] = s.liens;
}

void BM_RecalculeLiaisonsPartition(benchmark::State &state)
{
    Score &s = LeScore();
    for (auto _ : state)
        RecalculeLiaisonsPartition(s.partition);
    state.counters["compteur"] = (double)(*s.partition)->compteurLiens;
}

void BM_VerifieLiaisonsPartition(benchmark::State &state)
{
    Score &s = LeScore();
    for (auto _ : state)
        VerifieLiaisonsPartition(s.partition);
    state.counters["compteur"] = (double)(*s.partition)->compteurLiens;
}


// ---- Slurs: hover and reshape ------------------------------------------------

struct ScoreCoules {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ScoreCoules()
    {
        doc = AlloueDocument();
        InitDonneesDocumentNatif(doc);
        partition = NouvellePartition(doc);
        doc->partitionCourante = partition;
        AjouteMesuresTableCourante(partition, kMesures);
        (*partition)->nbMesures = kMesures;
        RenumeroteMesures(partition);
        for (int k = 0; k < kPortees; k++) {
            PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
            RetailleHandle((*p)->elements, (Size)kNotes * (Size)sizeof(EltPortee));
            for (int32_t i = 0; i < kNotes; i++)
                InitElement(&((EltPortee *)*(*p)->elements)[i], (int8_t)(55 + (i * 7) % 17), 40320);
            (*p)->nbElements = kNotes;
            InvalideTempsElements(p, 0);
        }
        // 67 slurs of four notes on each of 30 staves: 2,010 slurs.
        for (int k = 0; k < kPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int32_t n = 0; n < 67; n++)
                LieElements(p, n * 12, p, n * 12 + 3, kLienArc);
        }
        RecalculeLiaisonsPartition(partition);
    }
    ~ScoreCoules() { LibereDocumentNatif(doc); }
};

ScoreCoules &LesCoules()
{
    static ScoreCoules s;
    return s;
}

void BM_RecalculeLiaisonsCoules(benchmark::State &state)
{
    ScoreCoules &s = LesCoules();
    for (auto _ : state)
        RecalculeLiaisonsPartition(s.partition);
}

// The handles under a mouse resting far below every staff: nothing shows.
void BM_PoigneesSansLien(benchmark::State &state)
{
    ScoreCoules &s = LesCoules();
    int32_t montre = 0;
    for (auto _ : state)
        montre += AffichePoigneesLiaisons(s.doc, LongPoint{5000, 90000}, 1);
    state.counters["montre"] = montre;
}

void BM_ActualiseLiaisonsCouleesPartition(benchmark::State &state)
{
    ScoreCoules &s = LesCoules();
    Prefs.AjusteCouleAutomatiques = 1;
    for (auto _ : state)
        ActualiseLiaisonsCouleesPartition(s.partition);
    // Slurs whose apex the shaping moved off the default height.
    int32_t formes = 0;
    for (int k = 0; k < kPortees; k++) {
        PorteeHdl p = (*s.partition)->portees[k];
        for (int32_t n = 0; n < 67; n++) {
            LiaisonCoulee c;
            if (GetLiaisonCoulee(p, n * 12, &c) && c.hauteurSommet != 1000)
                formes++;
        }
    }
    state.counters["formes"] = formes;
}

// ---- Beam drawing ------------------------------------------------------------

struct PortDessin {
    GrafPtr port = nullptr, avant = qd.thePort;
    PortDessin()
    {
        port = CreeOffscreenProfondeur(800, 400, 32);
        if (port)
            _SetPort(port);
    }
    ~PortDessin()
    {
        _SetPort(avant);
        LibereOffscreen(&port);
    }
};

// One pass: every beam start of the given staves queued, then the flush.
int32_t PasseLigatures(Score &s, int premiere, int nb)
{
    int32_t n = 0;
    VideLiaisonsDifferees();
    for (int k = premiere; k < premiere + nb; k++) {
        PorteeHdl p = (*s.partition)->portees[k];
        for (int32_t i = 600; i < 771; i++) {
            EltPortee *e = &((EltPortee *)*(*p)->elements)[i];
            if (e->attributs == kPasDAttribut)
                continue;
            DessineLiaisonsElement(p, kSansOrigineMesure, i, e, 0, (int16_t)e->attributs);
            n++;
        }
    }
    DessineLiaisonsDifferees(s.partition);
    return n;
}

void BM_DessinLigaturesPasse(benchmark::State &state)
{
    Score &s = LeScore();
    RecalculeLiaisonsPartition(s.partition);
    PortDessin d;
    int32_t n = 0;
    for (auto _ : state)
        n = PasseLigatures(s, 0, (int)state.range(0));
    state.counters["elements"] = n;
}

// The links of staff 0 drawn one at a time, each outside any pass.
void BM_DessinLigaturesSansPasse(benchmark::State &state)
{
    Score &s = LeScore();
    RecalculeLiaisonsPartition(s.partition);
    PortDessin d;
    PorteeHdl p = (*s.partition)->portees[0];
    for (auto _ : state)
        for (int32_t i = 600; i < 770; i++) {
            EltPortee *e = &((EltPortee *)*(*p)->elements)[i];
            DessineLiaisonCoulee(p, kSansOrigineMesure, i, e, 0, e->attributs, kLienLigature);
        }
}

} // namespace

BENCHMARK(BM_LectureEntreesLiens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculeLiaisonsPartition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerifieLiaisonsPartition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculeLiaisonsCoules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoigneesSansLien)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActualiseLiaisonsCouleesPartition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessinLigaturesPasse)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessinLigaturesSansPasse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
