// The instrument sample set: its zone list sorted and compacted (slot
// order, layers, the covering top key 127, velocity bounds), the loop
// fraction as shown, the edition rebuilt into the playable table, and the
// sample editor's undo.
#include "SSELDGIT.h"

#include "../sound/BaseSonTestSupport.h"
#include "BrePlayKit.h"
#include "EchantillonTestSupport.h"
#include "Memory.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace sseldgit_test {

namespace {

// The constructor of Ensemble tests for toucheHaute >= 0, so 0 still gets an allocated sample
// whose top key is 0, while -1 leaves the slot's handle unset.
struct Slot {
    int toucheHaute; // 0: an empty slot; -1: no handle at all
    uint8_t couche;
};

// A sample whose frames all hold `marque`, so a test can tell which one
// went where.
Handle Sample(int toucheHaute, int16_t marque, size_t frames = 64)
{
    Handle h = FaitEchantillon16(std::vector<int16_t>(frames, marque));
    EchantillonDgit e = EnteteDe(h);
    e.noteHaute = (uint8_t)toucheHaute;
    memcpy(*h, &e, sizeof e);
    return h;
}

// Owns an instrument whose playable table is laid out from a list of slots. Slot k is marked k + 1
// twice, in the frames of its sample and in the cle of its zone, so a test can tell whether sample
// and descriptor moved together.
struct Ensemble {
    std::unique_ptr<Instrument> ins{new Instrument()};
    explicit Ensemble(const std::vector<Slot> &slots)
    {
        for (size_t k = 0; k < slots.size(); k++) {
            if (slots[k].toucheHaute >= 0)
                ins->modele.echantillons[kTableJouable][k] = Sample(slots[k].toucheHaute, (int16_t)(k + 1));
            ins->modele.zones[k].couche = slots[k].couche;
            ins->modele.zones[k].cle = (uint16_t)(k + 1);
        }
        ins->modele.nbZones = (uint16_t)slots.size();
    }
    // Goes through the four tables as they stand at the end, so samples the sort has moved, and a
    // handle a test put in another table, are released too. A test must not free a handle it
    // leaves there.
    ~Ensemble()
    {
        for (int t = 0; t < 4; t++)
            for (int k = 0; k < kNbZonesInstrument; k++)
                DisposeHandleMem(ins->modele.echantillons[t][k]);
    }
    Handle Jouable(int k) const { return ins->modele.echantillons[kTableJouable][k]; }
    int Haute(int k) const { return EnteteDe(Jouable(k)).noteHaute; }
    int Marque(int k) const { return Mots16(Jouable(k)).at(0); }
};

// Stores the low 16 bits, high byte first, so a negative value goes in as two's complement: -1
// becomes FF FF. The vector must already reach index i + 1.
void BE16(std::vector<uint8_t> &o, size_t i, int v)
{
    o[i] = (uint8_t)(v >> 8);
    o[i + 1] = (uint8_t)v;
}

void BE32(std::vector<uint8_t> &o, size_t i, uint32_t v)
{
    BE16(o, i, (int)(v >> 16));
    BE16(o, i + 2, (int)(v & 0xFFFF));
}

// A stored sound-base sample: big-endian header, n frames k x step.
std::vector<uint8_t> SampleBase(uint8_t racine, uint8_t haute, uint32_t n, int pas)
{
    std::vector<uint8_t> o(22 + 2 * n + 2, 0);
    BE16(o, 2, 16);
    BE32(o, 4, 22050u << 16);
    o[8] = racine;
    o[9] = haute;
    BE32(o, 18, n);
    // The product is computed unsigned, as i is, and wraps for a negative step; its low 16 bits
    // are still right. Frame 7 at step -50 is -350, stored as FE A2.
    for (uint32_t i = 0; i < n; i++)
        BE16(o, 22 + 2 * i, (int)(i * pas));
    return o;
}

} // namespace

struct CasTri {
    const char *nom;
    std::vector<Slot> slots;
    // Slot index handed to the sort to be followed. suiviApres is where it must end up, and retire
    // tells whether the followed sample itself was dropped.
    int16_t suivi;
    std::vector<int> hautes;  // top keys of the samples kept, in order
    std::vector<int> marques; // which sample each is (its first slot + 1)
    std::vector<int> couches;
    uint8_t modeCouches;
    int16_t suiviApres;
    bool retire;
};

TEST(TrieEnsembleSamples, SortsCompactsAndRenumbersTheLayers)
{
    // In the first row keys 60, 48, 72 sort to 48, 60, 72 and the last becomes 127, so followed
    // slot 0 ends at 1. In the second, layer 0 comes first and the top sample of each layer is
    // raised, which is why a 127 stands before the 60.
    const CasTri cas[] = {
        {"one layer by top key, the highest covering up", {{60, 0}, {48, 0}, {72, 0}}, 0, {48, 60, 127}, {2, 1, 3},
         {0, 0, 0}, 0, 1, false},
        {"layers 0 and 2 renumbered", {{60, 2}, {50, 0}, {70, 2}}, 0, {127, 60, 127}, {2, 1, 3}, {0, 1, 1}, 1, 1,
         false},
        {"an empty slot removed, an index above it moves down", {{40, 0}, {0, 0}, {80, 0}}, 2, {40, 127}, {1, 3},
         {0, 0}, 0, 1, false},
        {"the tracked sample removed goes to the one before", {{40, 0}, {0, 0}, {80, 0}}, 1, {40, 127}, {1, 3},
         {0, 0}, 0, 0, true},
        {"a missing handle counts as empty", {{40, 0}, {-1, 0}, {80, 1}}, 0, {127, 127}, {1, 3}, {0, 1}, 1, 0, false},
    };
    for (const CasTri &c : cas) {
        SCOPED_TRACE(c.nom);
        Ensemble e(c.slots);
        Boolean retire = false;
        EXPECT_EQ(TrieEnsembleSamples(e.ins.get(), c.suivi, false, &retire), c.suiviApres);
        EXPECT_EQ((bool)retire, c.retire);
        ASSERT_EQ(e.ins->modele.nbZones, c.hautes.size());
        for (size_t k = 0; k < c.hautes.size(); k++) {
            EXPECT_EQ(e.Haute((int)k), c.hautes[k]) << k;
            EXPECT_EQ(e.Marque((int)k), c.marques[k]) << k;
            EXPECT_EQ(e.ins->modele.zones[k].cle, c.marques[k]) << "the descriptor goes with its sample";
            EXPECT_EQ(e.ins->modele.zones[k].couche, c.couches[k]) << k;
        }
        EXPECT_EQ(e.Jouable((int)c.hautes.size()), nullptr) << "no gap left before the count";
        EXPECT_EQ(e.ins->modele.octetCouches, c.modeCouches);
    }
}

TEST(TrieEnsembleSamples, NormalisesTheVelocityBoundsByTheLayerCount)
{
    // With a single layer the velocity bounds have nothing to divide, so each is opened to 127
    // whatever it held. Filling with 20 tells a byte left alone from one that was set.
    Ensemble un({{60, 0}});
    memset(un.ins->modele.couches, 20, sizeof un.ins->modele.couches);
    TrieEnsembleSamples(un.ins.get(), 0, false, nullptr);
    // Layer 0 high, layer 1 low and high, layer 2 low and high, layer 3 low.
    for (int b : {0, 3, 4, 7, 8, 11})
        EXPECT_EQ(un.ins->modele.couches[b], 127) << b;
    EXPECT_EQ(un.ins->modele.couches[1], 20) << "the level values stay";

    // Two layers share one real boundary, byte 0 at 50. The low bound of layer 1, 40, is raised to
    // meet it; its high bound, 90, goes to 127 because it is the last layer, as do the bounds of
    // the layers not in use.
    Ensemble deux({{60, 0}, {60, 1}});
    const uint8_t bornes[14] = {50, 0, 0, 40, 90, 0, 0, 10, 10, 0, 0, 10, 0, 0};
    memcpy(deux.ins->modele.couches, bornes, sizeof bornes);
    TrieEnsembleSamples(deux.ins.get(), 0, false, nullptr);
    const uint8_t *b = deux.ins->modele.couches;
    EXPECT_EQ(b[0], 50);
    EXPECT_EQ(b[3], 50) << "raised to the bound before it";
    EXPECT_EQ(b[4], 127);
    EXPECT_EQ(b[7], 127);
    EXPECT_EQ(b[8], 127);
    EXPECT_EQ(b[11], 127);

    Ensemble vide({{0, 0}, {0, 1}});
    vide.ins->modele.octetCouches = 1;
    TrieEnsembleSamples(vide.ins.get(), 0, false, nullptr);
    EXPECT_EQ(vide.ins->modele.nbZones, 0);
    EXPECT_EQ(vide.ins->modele.octetCouches, 0);
}

TEST(TrieZonesInstrument, TheSamplesMoveWithTheirZones)
{
    // The keys are equal, so the layers alone decide: 2, 0, 1 sort to the marks 2, 3, 1. Followed
    // slot 0 therefore ends at 2, the returned index.
    Ensemble e({{60, 2}, {60, 0}, {60, 1}});
    Handle variante = NewHandleMemClear(24, TELO_FOURCC('t', 'e', 's', 't'));
    e.ins->modele.echantillons[3][0] = variante;
    Boolean change = false;
    EXPECT_EQ(TrieZonesInstrument(&e.ins->modele, 0, true, &change), 2);
    EXPECT_TRUE(change);
    EXPECT_EQ(e.Marque(0), 2);
    EXPECT_EQ(e.Marque(1), 3);
    EXPECT_EQ(e.Marque(2), 1);
    EXPECT_EQ(e.ins->modele.echantillons[3][2], variante) << "the variants follow their slot";
}

TEST(FractionBoucle, PerMilleShownAndReadBack)
{
    struct Cas {
        int32_t pourMille;
        uint16_t fraction;
        int32_t affiche;
    } cas[] = {{500, 32768, 500}, {1000, 0xFFFF, 1000}, {2000, 0xFFFF, 1000}, {0, 0, 0}, {1, 65, 1}, {999, 65470, 999}};
    // The values fit p x 65536 / 1000, cut down and held at 0xFFFF: 1 gives 65.536, so 65, and
    // 1000 would give 65536, one too many for 16 bits. Reading back has to round: 65 x 1000 /
    // 65536 is 0.99 but must show as 1.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.pourMille);
        EXPECT_EQ(FractionDePourMille(c.pourMille), c.fraction);
        EXPECT_EQ(PourMilleDeFraction(FractionDePourMille(c.pourMille)), c.affiche);
    }
    EXPECT_EQ(FractionDePourMille(500) >> 8, 128);
    EXPECT_EQ(FractionDePourMille(1000) >> 8, 255);
}

TEST(EditionSamples, AnOwnSetFinishedAtOnceBecomesABigEndianTableWithoutGaps)
{
    // Slots 1 and 3 are the two kinds of gap, an empty sample and a missing handle. Finishing must
    // close both: marks 1, 3, 5 remain, key 72 becomes 127 as the last of layer 0, and key 100 as
    // the only one of layer 1.
    Ensemble e({{48, 0}, {0, 0}, {72, 0}, {-1, 0}, {100, 1}});
    e.ins->echantillonsCharges = 1;
    ASSERT_TRUE(DebutEditionSamples(nullptr, e.ins.get()));
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, e.ins.get());
    // While an edition is open, empty and missing slots have a handle as well, so a slot can be
    // addressed by index without meeting a null.
    for (int k = 0; k < kNbSlotsSamples; k++)
        ASSERT_NE(EchantillonEdition((int16_t)k), nullptr) << k;
    EXPECT_FALSE(DebutEditionSamples(nullptr, e.ins.get())) << "one edition at a time";
    // A refused finish must leave the edition open and the other instrument's samples alone; the
    // accepted finish below depends on it.
    Ensemble autre({{60, 0}});
    EXPECT_FALSE(FinEditionSamples(nullptr, autre.ins.get())) << "not the instrument under edition";
    EXPECT_EQ(autre.Marque(0), 1);
    ASSERT_TRUE(FinEditionSamples(nullptr, e.ins.get()));
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, nullptr);
    EXPECT_EQ(EchantillonEdition(0), nullptr);
    ASSERT_EQ(e.ins->modele.nbZones, 3);
    const int marques[] = {1, 3, 5};
    const int hautes[] = {48, 127, 127};
    for (int k = 0; k < 3; k++) {
        const EchantillonDgit h = EnteteDe(e.Jouable(k));
        EXPECT_EQ(h.compactage, kCompacteGrandBoutien) << k;
        EXPECT_EQ(h.noteHaute, hautes[k]) << k;
        EXPECT_EQ(EchantillonsPlats16(e.Jouable(k)).at(0), marques[k]) << k;
    }
    for (int k = 3; k < kNbZonesInstrument; k++)
        ASSERT_EQ(e.Jouable(k), nullptr) << k;
    EXPECT_FALSE(FinEditionSamples(nullptr, e.ins.get())) << "no edition under way";
}

TEST(EditionSamples, ATemplateFinishedAtOnceBecomesTheInstrumentsOwnTable)
{
    // Sound 100 of a small base plays samples 1 (up to key 60) and 2.
    std::vector<uint8_t> t(4700, 0);
    BE16(t, 0, -1);
    BE16(t, 6, 1000);
    BE16(t, 90, 2);
    // 256 records of 18 bytes from offset 92 end at 4700, the size of the vector. The first two
    // name samples 1 and 2; the others hold -1.
    for (int i = 0; i < 256; i++) {
        BE16(t, 92 + 18 * i, i < 2 ? i + 1 : -1);
        BE16(t, 94 + 18 * i, i < 2 ? 1 : 9999);
    }
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Ech", "2.0.0",
                                {{TELO_FOURCC('D', 'g', 'i', 'g'), 100, "", t},
                                 {TELO_FOURCC('s', 'o', 'n', ' '), 1, "", SampleBase(48, 60, 30, 100)},
                                 {TELO_FOURCC('s', 'o', 'n', ' '), 2, "", SampleBase(72, 127, 40, -50)}}));
    ASSERT_TRUE(FermeBaseSon());
    std::unique_ptr<Instrument> ins(new Instrument());
    InitInstrument(ins.get());
    ins->alloue = 1;
    ins->numeroSon = 100;
    ASSERT_TRUE(DebutEditionSamples(nullptr, ins.get()));
    EXPECT_EQ(ins->echantillonsCharges, 1) << "the set is the instrument's own once edited";
    ASSERT_TRUE(FinEditionSamples(nullptr, ins.get()));
    ASSERT_EQ(ins->modele.nbZones, 2);
    const int hautes[] = {60, 127};
    const int pas[] = {100, -50};
    const uint32_t frames[] = {30, 40};
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        Handle h = ins->modele.echantillons[kTableJouable][k];
        ASSERT_NE(h, nullptr);
        const EchantillonDgit e = EnteteDe(h);
        EXPECT_EQ(e.compactage, kCompacteGrandBoutien);
        EXPECT_EQ(e.noteHaute, hautes[k]);
        EXPECT_EQ(e.longueur, frames[k]);
        const std::vector<int16_t> f = EchantillonsPlats16(h);
        ASSERT_EQ(f.size(), frames[k]);
        EXPECT_EQ(f[7], 7 * pas[k]);
    }
    for (int k = 2; k < kNbZonesInstrument; k++)
        ASSERT_EQ(ins->modele.echantillons[kTableJouable][k], nullptr) << k;
    // No Ensemble stands behind this instrument, so its samples are released here, while the
    // struct still exists.
    LibereEchantillonsInstrument(ins.get());
}

TEST(EditionSamples, ReducedToOneTheMiddleSampleOfLayerZeroCoversEveryKey)
{
    // Layer 0 has four samples, so index 1, mark 2, is kept and its key 60 is raised to 127. The
    // sample of layer 1 is not counted.
    Ensemble e({{40, 0}, {60, 0}, {80, 0}, {100, 0}, {70, 1}});
    e.ins->echantillonsCharges = 1;
    e.ins->numeroSon = 7;
    ASSERT_TRUE(DebutEditionSamples(nullptr, e.ins.get()));
    ReduitAUnSample(nullptr, e.ins.get());
    EXPECT_EQ(Mots16(EchantillonEdition(0)).at(0), 2) << "slot (4 - 1) / 2 of layer 0";
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).noteHaute, 127);
    EXPECT_EQ(e.ins->numeroSonCharge, 7);
    // The other slots are emptied rather than removed: the handles stay, with length 0, and the
    // finish below drops them.
    for (int k = 1; k < kNbSlotsSamples; k++)
        ASSERT_EQ(EnteteDe(EchantillonEdition((int16_t)k)).longueur, 0u) << k;
    ASSERT_TRUE(FinEditionSamples(nullptr, e.ins.get()));
    EXPECT_EQ(e.ins->modele.nbZones, 1);

    Ensemble seul({{40, 0}, {70, 1}});
    seul.ins->echantillonsCharges = 1;
    ASSERT_TRUE(DebutEditionSamples(nullptr, seul.ins.get()));
    ReduitAUnSample(nullptr, seul.ins.get());
    EXPECT_EQ(Mots16(EchantillonEdition(1)).at(0), 2) << "one sample in layer 0: nothing done";
    ASSERT_TRUE(FinEditionSamples(nullptr, seul.ins.get()));
    EXPECT_EQ(seul.ins->modele.nbZones, 2);
}

TEST(EditionSamples, UndoRestoresTheBytesSelectionLoopAndFraction)
{
    Ensemble e({{72, 0}});
    e.ins->echantillonsCharges = 1;
    ASSERT_TRUE(DebutEditionSamples(nullptr, e.ins.get()));
    EtatEditionSamples *s = GetEtatEditionSamples();
    EXPECT_FALSE(AnnuleSample()) << "nothing to undo yet";
    s->selectionDebut = 5;
    s->selectionFin = 20;
    s->debutBoucle = 8;
    s->finBoucle = 40;
    s->fraction = 0x8000;
    const std::vector<uint8_t> avant = DonneesDe(EchantillonEdition(0));
    // Has to come before the change: it records the bytes together with the selection, loop,
    // fraction and echantillonsCharges, which the undo puts back.
    PrepareAnnulationSample(EchantillonEdition(0));
    // A command: the frames change, and so do the selection and loop.
    memset(*EchantillonEdition(0) + kEnteteEchantillonDgit, 0x55, 16);
    s->selectionDebut = s->selectionFin = 0;
    s->debutBoucle = 1;
    s->finBoucle = 2;
    s->fraction = 3;
    e.ins->echantillonsCharges = 0;
    ASSERT_TRUE(AnnuleSample());
    EXPECT_EQ(DonneesDe(EchantillonEdition(0)), avant);
    EXPECT_EQ(s->selectionDebut, 5);
    EXPECT_EQ(s->selectionFin, 20);
    EXPECT_EQ(s->debutBoucle, 8u);
    EXPECT_EQ(s->finBoucle, 40u);
    EXPECT_EQ(s->fraction, 0x8000);
    EXPECT_EQ(e.ins->echantillonsCharges, 1);
    EXPECT_FALSE(AnnuleSample()) << "one level";
    // Undo restores the editor's state; this call writes the loop fields of that state into the
    // sample's header. The fraction 0x8000 gives the byte 0x80, placed over the end 40:
    // 0x80000028. The finish must carry it into the playable table.
    MemoriseChampsSample(nullptr);
    const EchantillonDgit h = EnteteDe(EchantillonEdition(0));
    EXPECT_EQ(h.debutBoucle, 8);
    EXPECT_EQ(h.finBoucle, 0x80000000u | 40) << "the fraction's high byte above the end";
    ASSERT_TRUE(FinEditionSamples(nullptr, e.ins.get()));
    EXPECT_EQ(EnteteDe(e.Jouable(0)).finBoucle, 0x80000000u | 40);
}

}  // namespace sseldgit_test
