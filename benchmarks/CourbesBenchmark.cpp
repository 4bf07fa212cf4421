// The playback evaluation of every curve of a score at 1000 successive
// times: 64 staves of 4 curves of 10 000 points each. The reference is
// std::upper_bound over the same 256 point arrays at the same times. Before
// measuring, the evaluated values are checked against a linear scan from
// the first point.
#include "BREPOBJ.h"
#include "CourbesParam.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "Memory.h"
#include "Portees.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Point times are kPas = 97 apart, so a curve's last point lies at 9999 * 97 = 969903 plus its
// small offset, just beyond the last time asked for.
enum { kPortees = 64, kCourbes = 4, kPoints = 10000, kTemps = 1000, kPas = 97 };

const uint32_t kCodes[kCourbes] = {TELO_FOURCC('V', 'o', 'l', 'u'), TELO_FOURCC('S', 't', 'e', 'r'),
                                   TELO_FOURCC('F', 'r', 'e', 'q'), TELO_FOURCC('R', 'e', 'v', 'p')};

// The value by the plain rule: scan from the first point.
bool ValeurLineaire(const CourbeParam *c, uint32_t t, int16_t *v)
{
    // The loop stops at the first point at or after t, so p[i - 1] is strictly earlier and the
    // divisor below can't be zero. There is no value at or before the first point, after the last,
    // or when the earlier point has coupure set. Verifie compares exactly, so the float steps and
    // the truncation matter: between (0, 0) and (97, 37), t = 13 gives 4.96, returned as 4.
    const PointCourbe *p = (const PointCourbe *)*c->points;
    int32_t i = 0;
    while (i < c->nbPoints && p[i].temps < t)
        i++;
    if (i == 0 || i == c->nbPoints || p[i - 1].coupure)
        return false;
    *v = (int16_t)(int32_t)((float)p[i - 1].valeur + (float)(t - p[i - 1].temps) /
                                                         (float)(p[i].temps - p[i - 1].temps) *
                                                         (float)(p[i].valeur - p[i - 1].valeur));
    return true;
}

struct Score {
    PartitionHdl partition;
    std::vector<uint32_t> temps;
    Score()
    {
        SortieNumeriqueActive = 1;
        partition = NouvellePartition(nullptr);
        for (int s = 0; s < kPortees; s++) {
            PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
            for (int k = 0; k < kCourbes; k++) {
                const int16_t i = ChercheCourbeParam(portee, kCodes[k]);
                Handle h = NewHandleMem((Size)kPoints * (Size)sizeof(PointCourbe), TELO_FOURCC('b', 'e', 'n', 'c'));
                PointCourbe *p = (PointCourbe *)*h;
                // Times rise strictly, as the binary search in the reference needs. The offset s +
                // k keeps the curves of a stave from sharing their times.
                for (int n = 0; n < kPoints; n++)
                    p[n] = {(uint32_t)(n * kPas + s + k), (int16_t)((n * 37 + s) % 100), 0, 0};
                GetCourbeParam(portee, i)->points = h;
                GetCourbeParam(portee, i)->nbPoints = kPoints;
            }
        }
        // The times run 13, 983, 1953 up to 969043, ten points further at each step. Curves whose
        // offset is 13 or more have no value at the first one, so Verifie meets that case too.
        for (int n = 0; n < kTemps; n++)
            temps.push_back((uint32_t)((int64_t)n * kPoints * kPas / kTemps + 13));
    }
    ~Score() { DisposePartition(partition); }
    bool Verifie()
    {
        for (uint32_t t : temps)
            for (int s = 0; s < kPortees; s++) {
                PorteeHdl portee = (*partition)->portees[s];
                // Indexes 0 to 3 are walked directly, here and in the reference, which relies on
                // the four codes having taken those places in a new stave.
                for (int16_t i = 0; i < kCourbes; i++) {
                    int16_t a = 0, b = 0;
                    const bool x = GetValeurCourbe(portee, i, t, &a);
                    // Both sides must agree on whether a value exists; the values themselves are
                    // compared only when it does.
                    if (x != ValeurLineaire(GetCourbeParam(portee, i), t, &b) || (x && a != b))
                        return false;
                }
            }
        return true;
    }
};

Score &Partagee()
{
    // Built on first use and shared by both benchmarks, so they search the same arrays.
    static Score s;
    return s;
}

void BM_EvalueCourbesPartition(benchmark::State &state)
{
    Score &s = Partagee();
    if (!s.Verifie()) {
        state.SkipWithError("values differ from the linear scan");
        return;
    }
    for (auto _ : state)
        for (uint32_t t : s.temps)
            EvalueCourbesPartition(s.partition, t);
    // An item is one time evaluated over all 256 curves, not one curve.
    state.SetItemsProcessed(state.iterations() * kTemps);
}
BENCHMARK(BM_EvalueCourbesPartition)->Unit(benchmark::kMillisecond);

void BM_UpperBoundReference(benchmark::State &state)
{
    Score &s = Partagee();
    // std::upper_bound passes the sought value first and the element second, hence the mixed
    // parameter types.
    auto avant = [](uint32_t t, const PointCourbe &p) { return t < p.temps; };
    for (auto _ : state)
        for (uint32_t t : s.temps)
            for (int k = 0; k < kPortees; k++) {
                PorteeHdl portee = (*s.partition)->portees[k];
                for (int16_t i = 0; i < kCourbes; i++) {
                    const PointCourbe *p = (const PointCourbe *)*GetCourbeParam(portee, i)->points;
                    benchmark::DoNotOptimize(std::upper_bound(p, p + kPoints, t, avant));
                }
            }
    state.SetItemsProcessed(state.iterations() * kTemps);
}
BENCHMARK(BM_UpperBoundReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
