// An import whose container cannot grow: the allocation failure comes back
// as a refusal to the open, and the program goes on; an import that ends
// normally runs once and is not refused.
#include "ImportProtege.h"

#include <gtest/gtest.h>

#include <bits/functexcept.h>
#include <new>
#include <vector>

namespace import_protege_test {

namespace {

void RemplitPuisEchoue(void *contexte)
{
    std::vector<int> *v = (std::vector<int> *)contexte;
    v->push_back(1);
    std::__throw_bad_alloc(); // what operator new does when memory is gone
}

void Remplit(void *contexte) { ((std::vector<int> *)contexte)->push_back(2); }

void DemandeTrop(void *contexte)
{
    std::vector<int> *v = (std::vector<int> *)contexte;
    v->reserve(v->max_size() + 1); // a size no container can hold
}

} // namespace

TEST(ImportProtege, AFailedAllocationIsARefusalNotTheEnd)
{
    std::vector<int> v;
    EXPECT_FALSE(AppelleImportProtege(RemplitPuisEchoue, &v));
    EXPECT_EQ(v, std::vector<int>{1});
    EXPECT_FALSE(AppelleImportProtege(DemandeTrop, &v));
    EXPECT_TRUE(AppelleImportProtege(Remplit, &v));
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
    EXPECT_FALSE(AppelleImportProtege(nullptr, &v));
}

}  // namespace import_protege_test
