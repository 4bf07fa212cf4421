// The singer's growable arrays: growth by index plus step, zero filling of
// every element made reachable, deletion moving the rest down, independent
// copies, and a failed growth that leaves the array as it was.
#include "Darray.h"

#include "AllocationFailures.h"
#include "BreAlertes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace darray_test {

namespace {

struct Element {
    char nom;
    int32_t valeur;
};

// Shows a zeroed nom as '0', so that zero-filled elements stay visible in the expected strings:
// "AB00" is A, B and two zeroed elements.
std::string Noms(const Darray &a)
{
    std::string s;
    for (uint32_t k = 0; k < a.used; k++) {
        const char c = ((const Element *)a.data)[k].nom;
        s += c ? c : '0';
    }
    return s;
}

// Every byte of the block past the used elements.
bool QueuNulle(const Darray &a)
{
    // Works on bytes, so it covers valeur and any padding as well as nom. With used equal to alloc
    // there is no tail and the answer is true.
    for (size_t k = (size_t)a.used * a.eltSize; k < (size_t)a.alloc * a.eltSize; k++)
        if (a.data[k])
            return false;
    return true;
}

// Adds one index at a time through Darray_find, so alloc follows the step: "ABC" with a step of 2
// allocates 0 + 2 = 2, then 2 + 2 = 4 when index 2 is asked for. The caller owns the returned
// block and must pass it to Darray_free.
Darray Lettres(const char *lettres, uint16_t pas)
{
    Darray a;
    Darray_init(&a, sizeof(Element), pas);
    for (uint32_t k = 0; lettres[k]; k++)
        ((Element *)Darray_find(&a, k))->nom = lettres[k];
    return a;
}

} // namespace

TEST(Darray, FindingAnElementGrowsByItsIndexPlusTheStepAndZeroFills)
{
    Darray a;
    Darray_init(&a, sizeof(Element), 0);
    Element *e = (Element *)Darray_find(&a, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(a.alloc, 6u) << "a step of 0 counts as 1";
    EXPECT_EQ(a.used, 6u);
    EXPECT_EQ(Noms(a), "000000");
    EXPECT_TRUE(QueuNulle(a));

    // Below the allocated count nothing moves: element 3 of 2 used and 10
    // allocated zero-fills 2 and 3 in place.
    Darray b;
    Darray_init(&b, sizeof(Element), 8);
    ((Element *)Darray_find(&b, 1))->nom = 'B';
    ((Element *)Darray_find(&b, 0))->nom = 'A';
    // Index 1 was asked for first, hence 1 + 8 = 9; index 0 then fell inside the block.
    ASSERT_EQ(b.alloc, 9u);
    ((Element *)Darray_find(&b, 8))->valeur = 7; // touch the last slot, then take the count back
    // Lowering used by hand leaves the old bytes in place. Once slots 2 and 3 are dirtied, zeros
    // read there later must come from Darray_find, not from the first allocation.
    b.used = 2;
    ((Element *)b.data)[2].nom = 'x';
    ((Element *)b.data)[3].nom = 'y';
    const char *bloc = b.data;
    ASSERT_NE(Darray_find(&b, 3), nullptr);
    EXPECT_EQ(b.data, bloc) << "no reallocation";
    EXPECT_EQ(b.used, 4u);
    EXPECT_EQ(Noms(b), "AB00");
    EXPECT_EQ(((Element *)Darray_find(&b, 1))->nom, 'B') << "an existing element is returned as it is";
    Darray_free(&a);
    Darray_free(&b);
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(b.used + b.alloc, 0u);
    EXPECT_EQ(b.eltSize, sizeof(Element)) << "the size and step stay";
    EXPECT_EQ(b.step, 8u);
}

TEST(Darray, DeletingMovesTheRestDownAndZeroesTheVacatedSlot)
{
    struct Cas {
        const char *avant;
        uint32_t n;
        const char *apres;
    } cas[] = {
        {"ABC", 1, "AC"},
        {"ABC", 0, "BC"},
        {"ABC", 2, "AB"},
        {"ABC", 7, "ABC0000"}, // made to exist first, then removed
    };
    for (const Cas &c : cas) {
        Darray a = Lettres(c.avant, 2);
        ASSERT_EQ(Darray_delete(&a, c.n), 1) << c.avant << " " << c.n;
        EXPECT_EQ(Noms(a), c.apres) << c.avant << " " << c.n;
        // Noms stops at used, so the vacated slot just past it can be checked only here.
        EXPECT_TRUE(QueuNulle(a)) << c.avant << " " << c.n;
        Darray_free(&a);
    }
}

TEST(Darray, ACopyIsIndependentAndHoldsTheAllocatedSize)
{
    Darray a = Lettres("ABC", 10);
    ASSERT_EQ(a.alloc, 10u) << "element 0 with a step of 10";
    Darray b;
    // Neither b nor vide below goes through Darray_init: Darray_copy has to set every field
    // itself.
    Darray_copy(&a, &b);
    EXPECT_NE(b.data, a.data);
    EXPECT_EQ(b.alloc, 10u);
    EXPECT_EQ(b.used, 3u);
    EXPECT_EQ(Noms(b), "ABC");
    EXPECT_TRUE(QueuNulle(b));
    ((Element *)b.data)[0].nom = 'Z';
    EXPECT_EQ(Noms(a), "ABC");
    // The source is freed first, so a block shared with the copy would show up in the next read of
    // b.
    Darray_free(&a);
    EXPECT_EQ(Noms(b), "ZBC");
    Darray_free(&b);

    Darray vide;
    Darray_copy(nullptr, &vide);
    EXPECT_EQ(vide.data, nullptr);
    EXPECT_EQ(vide.used + vide.alloc + vide.eltSize + vide.step, 0u);
}

TEST(Darray, AFailedGrowthIsReportedOnceAndLeavesTheArrayAsItWas)
{
    Darray a = Lettres("AB", 0);
    const char *bloc = a.data;
    RemetAZeroRapportsErreurs();
    const Boolean boite = TeloGetMemErrorBox();
    TeloSetMemErrorBox(0);
    // The array is exactly full (2 used, 2 allocated), so index 40 has to allocate. The failure is
    // armed for this one call and cleared right after it.
    WinterSysFailAllocations(0, kOnlyTheKth);
    EXPECT_EQ(Darray_find(&a, 40), nullptr);
    WinterSysFailAllocations(0, 0);
    TeloSetMemErrorBox(boite);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Darray_find : no more mem"), std::string::npos);
    EXPECT_EQ(a.data, bloc);
    EXPECT_EQ(Noms(a), "AB");
    EXPECT_EQ(a.alloc, 2u);
    RemetAZeroRapportsErreurs();
    // The array must stay usable after the refused growth; index 1 exists, so this deletion needs
    // no new element.
    EXPECT_EQ(Darray_delete(&a, 1), 1);
    EXPECT_EQ(Noms(a), "A");
    Darray_free(&a);
}

}  // namespace darray_test
