// Memory wrappers: the texts memory errors are reported with, the
// out-of-memory switch the undo builders turn off, the silent failure of
// the checked resize that the growable streams rely on, and the small
// wrappers around handles and pointer blocks.
#include "AllocationFailures.h"
#include "BreAlertes.h"
#include "BreMemoire.h"
#include "Memory.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_memoire_test {

namespace {

// Reports the code as the checking wrappers find it in MemError.
int16_t Verifie(OSErr code)
{
    TeloSetMemCodeErreur(code);
    int16_t r = VerifieErreurMemoire();
    TeloClearMemCodeErreur();
    return r;
}

} // namespace

TEST(ErreursMemoire, EachCodeIsReportedWithItsText)
{
    struct Cas {
        OSErr code;
        const char *texte;
    } cas[] = {
        {-108, "Not enough memory in heap zone."},
        {-109, "Operation illegale sur un NULL"},
        {-111, "Operation illegale sur un block libre "},
        {-112, "Operation illegale sur un block Locke"},
        {-113, "Adress in zone check failed"},
        {-116, "Size check failed"},
        {-117, "Impossible de deplacer un block locke"},
        {-114, "Erreur memoire N\xC2\xB0 -114"},
        {-1, "Erreur memoire N\xC2\xB0 -1"},
    };
    for (const Cas &c : cas) {
        RemetAZeroRapportsErreurs();
        EXPECT_EQ(Verifie(c.code), 1) << c.code;
        EXPECT_EQ(GetNbRapportsErreurs(), 1) << c.code;
        EXPECT_STREQ(GetDernierRapportErreur(), c.texte);
    }
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(Verifie(noErr), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

TEST(ErreursMemoire, OutOfMemoryIsSilentWhileTheSwitchIsOff)
{
    EXPECT_EQ(SignaleMemoirePleine(0), 1) << "on at start";
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(Verifie(-108), 1) << "still an error for the caller";
    EXPECT_EQ(Verifie(-112), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "only out-of-memory is held back";
    EXPECT_EQ(SignaleMemoirePleine(1), 0);
    EXPECT_EQ(Verifie(-108), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_STREQ(GetDernierRapportErreur(), "Not enough memory in heap zone.");
}

// The checked resize never reports running out of memory, even with the
// switch on, and the handle keeps its contents; other errors are reported.
TEST(ErreursMemoire, CheckedResizeFailsSilentlyWhenMemoryIsShort)
{
    Handle h = NewHandleMem(4, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(h, nullptr);
    memcpy(*h, "abcd", 4);
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(RetailleHandleVerifie(h, 64), 1);
    EXPECT_EQ(GetTailleHandle(h), 64);
    EXPECT_EQ(memcmp(*h, "abcd", 4), 0);

    int echecs = 0;
    ForEachAllocationFailure([&] { echecs += RetailleHandleVerifie(h, 1 << 20) == 0; },
                             [&](int, bool) {});
    EXPECT_GE(echecs, 1);
    EXPECT_EQ(memcmp(*h, "abcd", 4), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);

    TeloSetMemCodeErreur(-112);
    EXPECT_EQ(RetailleHandleVerifie(nullptr, 8), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    TeloClearMemCodeErreur();
    DisposeHandleMem(h);
}

TEST(EnveloppesMemoire, HandlesAndPointerBlocks)
{
    Handle vide = nullptr;
    DisposeHandleEtNul(&vide);
    EXPECT_EQ(vide, nullptr);
    Handle h = NouveauHandleTemporaire(16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(*h, 16), std::string(16, '\0'));

    // Replacing: the destination takes the source's bytes and size.
    Handle source = NewHandleMem(3, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*source, "xyz", 3);
    EXPECT_EQ(RemplaceHandle(source, nullptr), -1);
    EXPECT_EQ(GetTailleHandle(source), 3);
    EXPECT_EQ(RemplaceHandle(source, h), noErr);
    EXPECT_EQ(GetTailleHandle(h), 3);
    EXPECT_EQ(memcmp(*h, "xyz", 3), 0);

    DisposeHandleEtNul(&h);
    EXPECT_EQ(h, nullptr);
    DisposeHandleEtNul(&source);

    EXPECT_EQ(DupliquePtr(nullptr, 8), nullptr);
    Ptr p = DupliquePtr("hello", 6);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "hello");
    DisposePtrEtNul(&p);
    EXPECT_EQ(p, nullptr);
    DisposePtrEtNul(&p);
}

}  // namespace bre_memoire_test
