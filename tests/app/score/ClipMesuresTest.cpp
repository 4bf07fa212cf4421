// Time signatures and bar formats on the clipboard: the bytes of both
// flavours, pasting (with the split of a bar a signature lands inside),
// clearing, and pasted data cut to what the clipboard really holds.
#include "ArithmetiqueMesures.h"
#include "MesuresTestSupport.h"
#include "ClipMesures.h"
#include "ElementsTestSupport.h"
#include "InsertionMesures.h"
#include "ScrapTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clip_mesures_test {

namespace {

const ResType kMetr = TELO_FOURCC('M', 'e', 't', 'r');
const ResType kFbar = TELO_FOURCC('F', 'b', 'a', 'r');

using P = std::pair<int, int>;

// An empty range (debut == fin) stands for an insertion point, one tick wide.
void Selectionne(PartitionHdl p, int32_t debut, int32_t fin)
{
    (*p)->selection = {debut, fin == debut ? fin + 1 : fin, 0, 0};
}

void MetSurPressePapiers(ResType type, const std::vector<uint8_t> &octets)
{
    ZeroScrap();
    PutScrap((int32_t)octets.size(), type, octets.data());
}

std::vector<uint8_t> Entete(const std::vector<uint8_t> &v, size_t n) { return {v.begin(), v.begin() + (long)n}; }

} // namespace

TEST(ClipMesures, SignaturesCopyTheBarsStartingInsideTheSelection)
{
    PorteeQuatreQuatre f(1);
    DisposePartition(f.partition);
    f.partition = PartitionAvecMesures({{3, 4}, {3, 4}, {3, 4}, {3, 4}});
    SetAfficheSignatureMesure(f.partition, 0, 1);
    Selectionne(f.partition, 0, 241920);
    ZeroScrap();
    CopieSignaturesMesures(f.partition);
    const std::vector<uint8_t> metr = ScrapEntry(kMetr);
    // Two entries (bar 0 starts on the selection's start and is left out),
    // 241920 ticks, version 39264, then the first entry at 120960.
    ASSERT_EQ(metr.size(), 10u + 2u * 49u);
    EXPECT_EQ(Entete(metr, 14), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0xB1, 0x00, 0x99, 0x60,
                                                     0x00, 0x01, 0xD8, 0x80}));
    // Shown flag, then 3/4 written 3/4, display bytes 0 and "1" as 3, the
    // grouping of three beats, zeros.
    const std::vector<uint8_t> signature(metr.begin() + 14, metr.begin() + 14 + 1 + 10);
    EXPECT_EQ(signature, (std::vector<uint8_t>{0x00, 0x00, 0x03, 0x00, 0x03, 0x00, 0x04, 0x00, 0x04, 0x00, 0x03}));
    EXPECT_EQ(std::vector<uint8_t>(metr.begin() + 14 + 1 + 26, metr.begin() + 14 + 1 + 44),
              std::vector<uint8_t>(18, 0));
}

TEST(ClipMesures, SignaturesPasteAtTheInsertionTimeSplittingABarWhenNeeded)
{
    PartitionHdl source = PartitionAvecMesures({{3, 4}, {3, 4}, {3, 4}});
    Selectionne(source, 0, 241920);
    ZeroScrap();
    CopieSignaturesMesures(source);
    DisposePartition(source);

    struct Cas {
        uint32_t dans;
        std::vector<P> attendu;
    };
    // The first entry lands `dans` ticks into bar 1. 10 ticks in, the bar
    // is split at the next note (a quarter in) and the signature starts on
    // the second part; 6 ticks in is close enough to the bar line. The
    // second entry lands inside a 3/4 bar at its last quarter, where no
    // split can be fitted, so it goes to the next bar.
    const std::vector<Cas> cas = {
        {10, {{4, 4}, {1, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}}},
        {6, {{4, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.dans);
        PorteeQuatreQuatre f(5);
        // A rest, then quarter notes over two bars.
        AjouteElements(f.portee, {{-1, 161280, 0}});
        AjouteElements(f.portee, std::vector<ElementTest>(8, {60, 40320, 0}));
        const int32_t t0 = (int32_t)(161280 + c.dans - 120960);
        Selectionne(f.partition, t0, t0);
        EXPECT_EQ(ColleSignaturesMesures(f.partition), t0 + 241920 + 1);
        EXPECT_EQ(Signatures(f.partition), c.attendu);
        EXPECT_EQ((*f.partition)->nbMesures, (int16_t)c.attendu.size());
    }
}

TEST(ClipMesures, BarFormatsRoundTripAndGrowTheTableOnly)
{
    PorteeQuatreQuatre f(6);
    Selectionne(f.partition, 0, 3 * 161280);
    ZeroScrap();
    CopieFormatMesures(f.partition);
    const std::vector<uint8_t> fbar = ScrapEntry(kFbar);
    // Bars 1, 2 and 3 in the default format: header-to-notes 16, end 0,
    // spacing 1000, no option or flag.
    ASSERT_EQ(fbar.size(), 6u + 3u * 14u);
    EXPECT_EQ(Entete(fbar, 6), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x03, 0x99, 0x60}));
    EXPECT_EQ(std::vector<uint8_t>(fbar.begin() + 6, fbar.begin() + 20),
              (std::vector<uint8_t>{0x00, 0x10, 0x00, 0x00, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Pasted at the last bar, the three formats need two bars more in the
    // table; the score's bar count stays.
    std::vector<uint8_t> modifie = fbar;
    modifie[6 + 4] = 0x01; // spacing 500 for the first entry
    modifie[6 + 5] = 0xF4;
    modifie[6 + 14 + 10] = 1; // the second entry is not counted
    MetSurPressePapiers(kFbar, modifie);
    Selectionne(f.partition, 5 * 161280, 5 * 161280);
    ColleFormatMesures(f.partition);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    EXPECT_EQ((*f.partition)->nbTablesMesures, 8);
    EXPECT_EQ(Bar(f.partition, 5).espacement, 500);
    EXPECT_EQ(Bar(f.partition, 6).nonComptee, 1);
    EXPECT_EQ(Bar(f.partition, 7).espaceEnteteNotes, 16);
}

TEST(ClipMesures, ClearingRestoresTheDefaultFormatOfBarsInsideTheSelection)
{
    PorteeQuatreQuatre f(4);
    for (int i = 0; i < 4; i++) {
        EltMesure &m = ((EltMesure *)*(*f.partition)->tablesMesures[0])[i];
        m.espacement = 1500;
        m.espaceFin = 7;
        m.optionsBarre[0] = 1;
        m.numeroCache = 1;
    }
    Selectionne(f.partition, 0, 3 * 161280);
    ReinitialiseFormatMesures(f.partition);
    // Bars 1 and 2 start strictly inside; bars 0 and 3 keep their format.
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const bool dedans = i == 1 || i == 2;
        EXPECT_EQ(Bar(f.partition, i).espacement, dedans ? 1000 : 1500);
        EXPECT_EQ(Bar(f.partition, i).espaceFin, dedans ? 0 : 7);
        EXPECT_EQ(Bar(f.partition, i).optionsBarre[0], dedans ? 0 : 1);
        EXPECT_EQ(Bar(f.partition, i).numeroCache, dedans ? 0 : 1);
    }
}

TEST(ClipMesures, TruncatedClipboardDataIsCutToItsWholeEntries)
{
    PartitionHdl source = PartitionAvecMesures({{3, 4}, {3, 4}, {2, 4}, {5, 4}});
    Selectionne(source, 0, 2 * 120960 + 80640);
    ZeroScrap();
    CopieSignaturesMesures(source);
    std::vector<uint8_t> metr = ScrapEntry(kMetr);
    ASSERT_EQ(metr.size(), 10u + 3u * 49u);
    DisposePartition(source);

    // The count claims far more than is there, and the last entry (5/4) is
    // cut in the middle: only the two whole entries are pasted, each on a
    // bar line.
    metr[0] = 0x7F;
    metr.resize(10 + 2 * 49 + 20);
    MetSurPressePapiers(kMetr, metr);
    PorteeQuatreQuatre f(8);
    Selectionne(f.partition, 40320, 40320);
    ColleSignaturesMesures(f.partition);
    EXPECT_EQ(Signatures(f.partition), (std::vector<P>{{4, 4}, {3, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 4}}));

    // Shorter than a header: nothing at all.
    MetSurPressePapiers(kMetr, std::vector<uint8_t>(metr.begin(), metr.begin() + 7));
    PorteeQuatreQuatre g(4);
    Selectionne(g.partition, 0, 0);
    EXPECT_EQ(ColleSignaturesMesures(g.partition), 0);
    EXPECT_EQ(Signatures(g.partition), (std::vector<P>(4, {4, 4})));

    // A negative count pastes nothing.
    std::vector<uint8_t> negatif = metr;
    negatif[0] = 0xFF;
    MetSurPressePapiers(kMetr, negatif);
    ColleSignaturesMesures(g.partition);
    EXPECT_EQ(Signatures(g.partition), (std::vector<P>(4, {4, 4})));

    // A bar-format flavour claiming 1000 entries with one present writes one
    // bar and grows nothing.
    std::vector<uint8_t> fbar = {0x00, 0x00, 0x03, 0xE8, 0x99, 0x60, 0x00, 0x10, 0x00, 0x00, 0x01, 0xF4,
                                 0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x10};
    MetSurPressePapiers(kFbar, fbar);
    PorteeQuatreQuatre h(4);
    Selectionne(h.partition, 0, 0);
    ColleFormatMesures(h.partition);
    EXPECT_EQ((*h.partition)->nbTablesMesures, 4);
    EXPECT_EQ(Bar(h.partition, 0).espacement, 500);
    EXPECT_EQ(Bar(h.partition, 1).espacement, 1000);
}

TEST(ClipMesures, SignaturesOfOlderWritersAreReadInTheirOwnLayout)
{
    // Two entries, 3/4 at the paste time and 6/8 one 3/4 bar later, in the
    // entry layout of each version: no flags and no grouping before 0x0790
    // (grouping computed from the numerator), one grouping word until
    // 0x0920, then the eight words and 18 reserved bytes.
    struct Cas {
        uint16_t version;
        int taille;
        uint16_t groupement68; // first grouping word the 6/8 bar ends with
    };
    const std::vector<Cas> cas = {
        {0x0700, 9, 0x0004},  // computed: two groups of three beats
        {0x0900, 12, 0x0005}, // the stored word, as written
        {0x9960, 44, 0x0005},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.version);
        std::vector<uint8_t> metr = {0, 0, 0, 2, 0x00, 0x03, 0xB1, 0x00, (uint8_t)(c.version >> 8), (uint8_t)c.version};
        auto entree = [&](uint32_t decalage, uint8_t num, uint8_t den, uint16_t groupe) {
            const uint8_t d[4] = {(uint8_t)(decalage >> 24), (uint8_t)(decalage >> 16), (uint8_t)(decalage >> 8),
                                  (uint8_t)decalage};
            metr.insert(metr.end(), d, d + 4);
            metr.push_back(1);                                                  // shown
            metr.insert(metr.end(), {0, num, 0, num, 0, den, 0, den, 0});       // 9 bytes
            if (c.taille >= 12)
                metr.insert(metr.end(), {3, (uint8_t)(groupe >> 8), (uint8_t)groupe});
            if (c.taille == 44) {
                metr.insert(metr.end(), 14, 0); // the other seven words
                metr.insert(metr.end(), 18, 0);
            }
        };
        entree(0, 3, 4, 0x0003);
        entree(120960, 6, 8, 0x0005);
        ASSERT_EQ(metr.size(), 10u + 2u * (5u + (size_t)c.taille));
        MetSurPressePapiers(kMetr, metr);
        PorteeQuatreQuatre f(4);
        Selectionne(f.partition, 161280, 161280);
        ColleSignaturesMesures(f.partition);
        EXPECT_EQ(Signatures(f.partition), (std::vector<P>{{4, 4}, {3, 4}, {6, 8}, {6, 8}}));
        EXPECT_EQ(Bar(f.partition, 2).signature.groupement[0], c.groupement68);
        // A 3/4 never keeps the common-time flag, whatever the writer said.
        EXPECT_EQ(Bar(f.partition, 1).signature.signatureC, 0);
    }
}

TEST(ClipMesures, ClearingSignaturesGivesTheBarsInsideTheSelectionTheOneBefore)
{
    // Bar starts: 0, 161280, 322560, 443520, 564480, 645120.
    struct Cas {
        int32_t fin;
        int affiche;  // a bar that shows its own signature, -1 none
        std::vector<P> attendues;
    };
    const std::vector<P> avant = {{4, 4}, {4, 4}, {3, 4}, {3, 4}, {2, 4}, {4, 4}};
    const Cas cas[] = {
        // Bar 2's change goes, bar 3 followed it; bar 4's own change stays.
        {564480, -1, {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {2, 4}, {4, 4}}},
        // Bar 2 starts at the selection's end: nothing inside changes.
        {322560, -1, avant},
        // A shown 3/4 at bar 3 is a change of its own: bar 2's removal stops
        // there, and the selection ending before it leaves it.
        {443520, 3, {{4, 4}, {4, 4}, {4, 4}, {3, 4}, {2, 4}, {4, 4}}},
        // Selected, the shown bar loses its signature too.
        {443521, 3, {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {2, 4}, {4, 4}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fin);
        PartitionHdl p = PartitionAvecMesures({{4, 4}, {4, 4}, {3, 4}, {3, 4}, {2, 4}, {4, 4}});
        if (c.affiche >= 0)
            ((EltMesure *)*(*p)->tablesMesures[0])[c.affiche].afficheSignature = 1;
        Selectionne(p, 0, c.fin);
        EffaceSelectionMetr(p);
        EXPECT_EQ(Signatures(p), c.attendues);
        if (c.affiche >= 0) {
            EXPECT_EQ(GetAfficheSignatureMesure(p, (int16_t)c.affiche), c.fin > 443520 ? 0 : 1);
        }
        DisposePartition(p);
    }
}

}  // namespace clip_mesures_test
