// Voice allocation, the start of a voice from a note and its sample, and
// its release.
#include "AlsaSortiePCM.h"
#include "BreDriverSortie.h"
#include "BreHorloge.h"
#include "BreSortieNum.h"
#include "BreVoix.h"
#include "BREPOBJ.h"
#include "ConfigNumerique.h"
#include "EchantillonTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace bre_voix_test {

namespace {

// Drives the voice pool directly, without a sound device, and checks the fields that allocation,
// start and release leave in a voice. SetUp opens a pool of four voices, a channel with known
// envelope rates and a one-second sample, and sets the playback clock to 1000. Demarre then
// allocates and starts a voice as a note would; the tests release it with RelacheVoix and step it
// block by block with AvanceEtatVoix. The pool, clock and configuration are global, so TearDown
// puts them back for the next test.
struct VoixTest : ::testing::Test {
    std::unique_ptr<Instrument> canal{new Instrument()};
    EltPortee note{};
    Handle sample = nullptr;

    void SetUp() override
    {
        InitConfigNumerique(&gConfigNumerique);
        // The tests walk the pool with a fixed count of four, which has to match this.
        gConfigNumerique.NbVoix = 4;
        FixeSortiePCMFactice(true); // no device: no timer task races the pool
        ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
        memset(canal.get(), 0, sizeof(Instrument));
        canal->index = 2;
        canal->volumeFixe = 1;
        canal->volume = 127;
        // All zones get the same rates, so results do not depend on which zone the note falls in.
        for (ZoneEchantillon &z : canal->modele.zones) {
            z.limite = 100;     // attack rate
            z.valeurs[0] = 10;  // decay rate
            z.valeurs[1] = 100; // release rate
        }
        InitElement(&note, 60, 40320);
        // One second at 44100 Hz with a constant value, so the level read from it is 1000 at any
        // position.
        sample = FaitEchantillon16(std::vector<int16_t>(44100, 1000));
        SetHorlogeLecture(1000.0);
    }
    void TearDown() override
    {
        // The output closes before the sample is disposed of, as started voices still refer to it.
        FermeSortieNumerique(true);
        DisposeHandleMem(sample);
        SetHorlogeLecture(0.0);
        InitConfigNumerique(&gConfigNumerique);
    }
    VoixNumerique *Pool() { return GetPoolVoix(); }
    // Returns null when the pool yields no voice. Settings of the channel, its zones and the loop
    // must be made before the call, since the voice takes them at its start.
    VoixNumerique *Demarre(int16_t velocite = 100, int32_t ms = 1000, int16_t n = 60)
    {
        VoixNumerique *v = AlloueVoix(canal.get());
        if (v) {
            v->CanalInstrument = canal.get();
            DemarreVoix(v, &note, 0, canal.get(), sample, 256, nullptr, n, velocite, ms, 0, true);
        }
        return v;
    }
    void BoucleEchantillon(int32_t debut, uint32_t finEtFraction)
    {
        EchantillonDgit *e = (EchantillonDgit *)*sample;
        e->debutBoucle = debut;
        e->finBoucle = finEtFraction;
    }
};

} // namespace

TEST_F(VoixTest, AmplitudeFromVelocityVolumeAndGain)
{
    canal->volumeFixe = 0;
    canal->gain = 500;
    VoixNumerique *v = Demarre(100);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Amplitude, 12700); // 2 x 100 x 127 x 500 / 1000
    EXPECT_EQ(v->EtatVoix, kVoixJoue);
    EXPECT_EQ(v->IndexInstrument, 2);
    EXPECT_EQ(v->IdentInstrument, 2);
    EXPECT_EQ(v->Horodatage, 1000);
    EXPECT_EQ(v->PasBase, 0x10000u);
    EXPECT_EQ(v->EnvAmplitude.nombre, 8);
    // Lengths in blocks go inversely with the rates: decay rate 10 gives 3276 and release rate 100
    // a tenth of that.
    EXPECT_EQ(v->DureeDeclin, 3276);
    EXPECT_EQ(v->DureeRelache, 327);
}

TEST_F(VoixTest, VelocityCurve)
{
    // Variants on with mode 0 selects the curve; mode 1, set further down, leaves the velocity
    // linear.
    canal->variantesVelocite = 1;
    canal->modeVelocite = 0;
    struct Cas {
        int16_t courbe, velocite;
        uint16_t amplitude;
    };
    // k = (c + 100) x 127 / 200, knee 127 - k.
    const Cas cas[] = {{0, 32, 7874}, {0, 100, 25400}, {0, 0, 0},  {-100, 90, 0},
                       {100, 1, 32258}, {100, 127, 32258}, {0, 127, 32258}};
    // With curve 0, k is 63 and the knee 64: velocity 32 becomes 32 x 63 / 64 = 31, and 2 x 31 x
    // 127 = 7874. Curve -100 puts the knee at 127 with k at 0, so 90 is silent; curve 100 takes
    // even velocity 1 to the full 127.
    for (const Cas &c : cas) {
        canal->courbeVelocite = c.courbe;
        EXPECT_EQ(AmplitudeVelocite(canal.get(), c.velocite), c.amplitude) << c.courbe << " " << c.velocite;
    }
    canal->modeVelocite = 1;
    EXPECT_EQ(AmplitudeVelocite(canal.get(), 32), 2 * 32 * 127);
}

TEST_F(VoixTest, LoopFieldsInByteOffsets)
{
    BoucleEchantillon(100, 0x80000000u | 200);
    VoixNumerique *v = Demarre();
    // Samples are 16-bit, so the 100-sample loop is 200 bytes long and its end at sample 200 is
    // byte 400. The top bit of the loop end comes out as a fraction of 32768, half of 65536.
    EXPECT_EQ(v->LongueurBoucle, 200);
    EXPECT_EQ(v->FinBoucle, 400);
    EXPECT_EQ(v->FractionBoucle, 32768);
    // A loop end equal to its start is no loop: the sample plays once.
    BoucleEchantillon(300, 300);
    v = Demarre();
    EXPECT_EQ(v->LongueurBoucle, 0);
    // The byte offset of the last sample, where a voice without a loop ends.
    EXPECT_EQ(v->FinBoucle, 2 * 44100 - 2);
}

TEST_F(VoixTest, AttackSkipStartsAShortNoteLate)
{
    canal->modele.zones[0].decalage = 22050; // 500 ms at unison
    VoixNumerique *v = Demarre(100, 200);
    // The 200 ms note is 300 ms shorter than the 500 ms attack, so that much is skipped: 13230
    // samples, 26460 bytes. A note of 600 ms outlasts the attack and starts at 0.
    EXPECT_EQ(v->Position, 26460); // sample 13230
    v = Demarre(100, 600);
    EXPECT_EQ(v->Position, 0);
}

TEST_F(VoixTest, TailTimerLeavesTimeForTheSampleTail)
{
    // Loop 0..22050 of 44100 samples: the tail lasts 500 ms, 100 blocks.
    BoucleEchantillon(0, 22050);
    VoixNumerique *v = Demarre(100, 1000);
    // The note lasts 200 blocks and the tail needs 100, so the loop is left after 100. At 300 ms,
    // 60 blocks are fewer than the tail and the timer is 0 at once.
    EXPECT_EQ(v->BlocsAvantFin, 100);
    v = Demarre(100, 300);
    EXPECT_EQ(v->BlocsAvantFin, 0);
    canal->modele.zones[0].valeurs[2] = 1; // keep the loop
    v = Demarre(100, 1000);
    // A kept loop has no tail to wait for, and -1 marks the timer as unused.
    EXPECT_EQ(v->BlocsAvantFin, -1);
    EXPECT_EQ(v->GardeBoucle, 1);
}

TEST_F(VoixTest, StealingPrefersReleasedVoicesOfTheSameInstrument)
{
    struct Voix {
        uint16_t etat, ident;
        int32_t horodatage;
    };
    struct Cas {
        const char *nom;
        Voix pool[4];
        int attendue;
    };
    // Instrument 2 asks; the clock stands at 1000.
    const Cas cas[] = {
        {"a: oldest released voice of the instrument, later on ties",
         {{3, 2, 500}, {3, 5, 100}, {3, 2, 500}, {1, 2, 50}}, 2},
        {"a: its stamp may equal now", {{1, 5, 100}, {3, 2, 1000}, {1, 2, 50}, {1, 5, 10}}, 1},
        {"b: oldest released voice of any instrument, earlier on ties",
         {{3, 5, 300}, {1, 2, 50}, {3, 7, 300}, {1, 9, 10}}, 0},
        {"c: oldest voice of the instrument", {{1, 5, 10}, {1, 2, 200}, {2, 2, 100}, {1, 7, 5}}, 2},
        {"d: oldest voice of the pool", {{1, 5, 100}, {1, 6, 20}, {1, 7, 20}, {1, 8, 30}}, 1},
        {"none before now", {{1, 5, 1000}, {1, 2, 1200}, {3, 2, 1001}, {3, 7, 1000}}, -1},
    };
    // State 3 is the released one. The rules are tried from a to d, and a voice stamped at or
    // after the present is passed over, except that rule a accepts a stamp equal to it.
    for (const Cas &c : cas) {
        for (int i = 0; i < 4; i++) {
            memset(&Pool()[i], 0, sizeof(VoixNumerique));
            Pool()[i].EtatVoix = c.pool[i].etat;
            Pool()[i].IdentInstrument = c.pool[i].ident;
            Pool()[i].Horodatage = c.pool[i].horodatage;
        }
        // Discards what the previous case left, so the flag read below belongs to this allocation.
        // It is raised even when no voice can be taken.
        LitDebordementVoix(true);
        VoixNumerique *v = AlloueVoix(canal.get());
        EXPECT_EQ(v ? (int)(v - Pool()) : -1, c.attendue) << c.nom;
        EXPECT_TRUE(LitDebordementVoix(true)) << c.nom;
    }
}

TEST_F(VoixTest, StolenVoiceKeepsADeclickLevel)
{
    for (int i = 0; i < 4; i++)
        ASSERT_NE(Demarre(), nullptr);
    for (int i = 0; i < 4; i++) {
        Pool()[i].VolumePrecedent = 16384;
        Pool()[i].Position = 20;
        // The voices were stamped 1000 at their start, equal to the clock, and playing voices that
        // young cannot be stolen. Earlier stamps make them eligible, voice 0 being the oldest.
        Pool()[i].Horodatage = 900 + i;
    }
    VoixNumerique *v = AlloueVoix(canal.get());
    ASSERT_EQ(v, &Pool()[0]);
    // The last sample times the last volume, scaled down: 1000 x 16384 / 8192 = 2000.
    EXPECT_EQ(v->NiveauDeclic, (1000 * 16384) >> 13);
}

TEST_F(VoixTest, ExclusiveGroupTakesItsVoiceWhileFreeOnesRemain)
{
    canal->groupeExclusif = 3;
    VoixNumerique *a = Demarre();
    VoixNumerique *b = Demarre();
    // Three voices are still free, yet the group reuses its own, and this does not count as an
    // overflow.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->GroupeExclusif, 3);
    EXPECT_FALSE(LitDebordementVoix(true));
    canal->groupeExclusif = 0;
    EXPECT_NE(Demarre(), a);
}

TEST_F(VoixTest, ReleaseDropsTheLoopUnlessKept)
{
    BoucleEchantillon(100, 200);
    VoixNumerique *v = Demarre();
    SetHorlogeLecture(1500.0);
    RelacheVoix(v);
    EXPECT_EQ(v->EtatVoix, kVoixRelachee);
    // Release stamps the voice anew, so its age for stealing runs from here and not from its
    // start.
    EXPECT_EQ(v->Horodatage, 1500);
    EXPECT_EQ(v->LongueurBoucle, 0);
    EXPECT_EQ(v->FinBoucle, 2 * 44100 - 2);
    // The choice to keep the loop is taken at the start of a voice, so a new one is started after
    // the change.
    canal->modele.zones[0].valeurs[2] = 1;
    v = Demarre();
    RelacheVoix(v);
    EXPECT_EQ(v->LongueurBoucle, 200);
}

TEST_F(VoixTest, DeferredReleaseTakesEffectBlocksLater)
{
    VoixNumerique *v = Demarre();
    v->RelacheDifferee = 5;
    RelacheVoix(v);
    EXPECT_EQ(v->EtatVoix, kVoixRelacheEnAttente);
    // Four blocks only count down; the fifth, after the loop, performs the release.
    for (int i = 0; i < 4; i++) {
        AvanceEtatVoix(v);
        EXPECT_EQ(v->EtatVoix, kVoixRelacheEnAttente);
    }
    AvanceEtatVoix(v);
    EXPECT_EQ(v->EtatVoix, kVoixRelachee);
}

TEST_F(VoixTest, VoiceIsFreedWhenItsEnvelopeEnds)
{
    VoixNumerique *v = Demarre();
    for (int i = 0; i < 100; i++)
        AvanceEtatVoix(v);
    EXPECT_EQ(v->EtatVoix, kVoixJoue);
    RelacheVoix(v);
    int blocs = 0;
    // The bound ends the test should the voice never become free.
    while (v->EtatVoix != kVoixLibre && blocs < 1000) {
        AvanceEtatVoix(v);
        blocs++;
    }
    EXPECT_EQ(v->EtatVoix, kVoixLibre);
    EXPECT_GT(blocs, 300); // the 327-block release
}

TEST_F(VoixTest, DriverPoolOperations)
{
    VoixNumerique *a = Demarre();
    VoixNumerique *b = Demarre();
    // Both voices play the same element, so the reference alone decides which one is released.
    b->RefNote = 7;
    RelacheVoixNote(&note, 7);
    EXPECT_EQ(a->EtatVoix, kVoixJoue);
    EXPECT_EQ(b->EtatVoix, kVoixRelachee);
    // The pedal blends the release towards the decay length.
    PedaleVoix(canal.get(), 100);
    // The low 24 bits of this step hold its length in blocks. Pedal 100 gives the whole decay
    // length, 0 the plain release.
    EXPECT_EQ(a->EnvAmplitude.programme[5] & 0xFFFFFF, 3276u);
    PedaleVoix(canal.get(), 0);
    EXPECT_EQ(a->EnvAmplitude.programme[5] & 0xFFFFFF, 327u);
    CoupeVoixInstrument(2);
    EXPECT_EQ(a->EtatVoix, kVoixLibre);
    // A voice has to sound again here, since the cut by instrument has just freed the others.
    Demarre();
    CoupeToutesVoix();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Pool()[i].EtatVoix, kVoixLibre);
}

TEST_F(VoixTest, OscillatorsTakeTheChannelDefaults)
{
    const int16_t vibrato[4] = {10, 5, 4, 3}; // delay, ramp, rate, depth
    const int16_t tremolo[4] = {0, 0, 0, 50};
    memcpy(canal->vibrato, vibrato, sizeof vibrato);
    memcpy(canal->tremolo, tremolo, sizeof tremolo);
    VoixNumerique *v = Demarre();
    EXPECT_EQ(v->Lfo1.pas, 0x8000);        // 0x20000 / 4
    EXPECT_EQ(v->Lfo1.profondeurMax, 300); // depth x 100
    // Depth starts at zero because the vibrato envelope first waits out its delay.
    EXPECT_EQ(v->Lfo1.profondeur, 0);
    EXPECT_EQ(v->Lfo1.montant, 1);
    // Delay and ramp are doubled into blocks.
    EXPECT_EQ(v->EnvVibrato.nombre, 6);
    EXPECT_EQ(v->EnvVibrato.programme[1], 20u);
    // The low 24 bits are the ramp, 5 doubled to 10 blocks.
    EXPECT_EQ(v->EnvVibrato.programme[3], 0x0100000Au);
    EXPECT_EQ(v->Lfo2.pas, 0);                // a zero rate does not oscillate
    EXPECT_EQ(v->Lfo2.profondeurMax, 16383);  // 50 % of 32767
}

}  // namespace bre_voix_test
