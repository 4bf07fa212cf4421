// Reading a score's first bar table in tests: a bar record and every
// bar's time signature as (numerator, denominator).
#pragma once

#include "BREPOBJ.h"
#include "TablesMesures.h"

#include <utility>
#include <vector>

inline const EltMesure &Bar(PartitionHdl p, int i) { return ((const EltMesure *)*(*p)->tablesMesures[0])[i]; }

inline std::vector<std::pair<int, int>> Signatures(PartitionHdl p)
{
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < (*p)->nbTablesMesures; i++)
        v.push_back({Bar(p, i).signature.numerateur, Bar(p, i).signature.denominateur});
    return v;
}
