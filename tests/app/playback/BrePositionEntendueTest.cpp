// The heard position: ring sizes from the output latency, the ring writer's
// fill, merge and wrap rules, the lookup one latency back, the pause during
// edits and the level of a staff's sounding notes.
#include "BrePositionEntendue.h"

#include "ConfigNumerique.h"
#include "LectureTestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

namespace bre_position_entendue_test {

namespace {

struct Anneaux {
    uint8_t echantillonnes = gLecteur.sonsEchantillonnes;
    int32_t delta = gConfigNumerique.DeltaTime;
    explicit Anneaux(int32_t ms)
    {
        gLecteur.sonsEchantillonnes = 1;
        gConfigNumerique.DeltaTime = ms;
        InitAnneauxLecture();
    }
    ~Anneaux()
    {
        LibereAnneauxLecture();
        gLecteur.sonsEchantillonnes = echantillonnes;
        gConfigNumerique.DeltaTime = delta;
    }
    static void Enregistre(uint32_t tick, int32_t v0, int32_t v1, int32_t v2 = 0, int32_t v3 = 0)
    {
        const int32_t v[4] = {v0, v1, v2, v3};
        EnregistreEchantillonAnneau(GetAnneauPosition(), tick, v);
    }
    static const EchantillonAnneau &Courant()
    {
        const AnneauLecture *a = GetAnneauPosition();
        return a->echantillons[a->ecriture];
    }
};

TEST(PositionEntendue, RingSizeFollowsTheDigitalLatency)
{
    const struct {
        int32_t ms;
        int16_t taille;
        int32_t retard;
    } cas[] = {{200, 192, 13}, {50, 48, 4}, {0, 0, 1}};
    for (const auto &c : cas) {
        Anneaux a(c.ms);
        EXPECT_EQ(c.taille, GetAnneauPosition()->taille) << c.ms;
        EXPECT_EQ(c.retard, GetRetardAnneaux()) << c.ms;
        EXPECT_EQ(kAnneauPosition, GetAnneauPosition()->drapeaux);
    }
    EXPECT_EQ(0, GetAnneauPosition()->taille);
    EXPECT_EQ(kAnneauLibre, GetAnneauPosition()->drapeaux);
}

TEST(PositionEntendue, OneTickKeepsTheSmallestPosition)
{
    Anneaux a(200);
    Anneaux::Enregistre(1000, 500, 400, 9, 9);
    Anneaux::Enregistre(1000, 300, 600, 5, 5);
    Anneaux::Enregistre(1000, 450, 350, 7, 7);
    EXPECT_EQ(0, GetAnneauPosition()->ecriture);
    EXPECT_EQ(300, Anneaux::Courant().valeurs[0]);
    EXPECT_EQ(350, Anneaux::Courant().valeurs[1]);
    // Values without a rule take the last sample's.
    EXPECT_EQ(7, Anneaux::Courant().valeurs[2]);
}

TEST(PositionEntendue, SkippedTicksCopyTheFilledValues)
{
    Anneaux a(200);
    Anneaux::Enregistre(1000, 10, 20, 30, 40);
    Anneaux::Enregistre(1003, 11, 21, 31, 41);
    const AnneauLecture *r = GetAnneauPosition();
    ASSERT_EQ(3, r->ecriture);
    for (int k = 1; k <= 2; k++) {
        EXPECT_EQ(1000u + k, r->echantillons[k].tick);
        EXPECT_EQ(10, r->echantillons[k].valeurs[0]);
        EXPECT_EQ(20, r->echantillons[k].valeurs[1]);
        EXPECT_EQ(-1, r->echantillons[k].valeurs[2]) << "value 2 is not filled";
    }
    EXPECT_EQ(11, r->echantillons[3].valeurs[0]);
}

TEST(PositionEntendue, WritesWrapAroundTheRing)
{
    Anneaux a(50);
    for (uint32_t t = 0; t < 60; t++)
        Anneaux::Enregistre(2000 + t, (int32_t)t, (int32_t)t);
    const AnneauLecture *r = GetAnneauPosition();
    EXPECT_EQ((60 - 1) % 48, r->ecriture);
    EXPECT_EQ(59, Anneaux::Courant().valeurs[1]);
    // A gap longer than the ring only rewrites the ring once.
    Anneaux::Enregistre(100000, 1, 1);
    EXPECT_EQ(100000u, Anneaux::Courant().tick);
}

TEST(PositionEntendue, TheHeardTimeLagsOneLatencyBehind)
{
    Anneaux a(200);
    // A run young enough has fewer ticks than the ring delay.
    while (TickCount() < 20)
        Delay(1, nullptr);
    const uint32_t maintenant = TickCount();
    // One sample per tick up to now, the played time = the tick.
    for (uint32_t t = maintenant > 40 ? maintenant - 40 : 0; t <= maintenant; t++)
        Anneaux::Enregistre(t, (int32_t)t, (int32_t)t);
    const int32_t entendu = GetTempsLectureEntendu();
    // 13 ticks back (the clock may have moved on by a tick meanwhile).
    EXPECT_GE(entendu, (int32_t)maintenant - 13);
    EXPECT_LE(entendu, (int32_t)maintenant - 12);
}

TEST(PositionEntendue, NothingHeardBeforeTheFirstSample)
{
    Anneaux a(200);
    EXPECT_LT(GetTempsLectureEntendu(), 0);
    // Without rings the live played time is shown.
    LibereAnneauxLecture();
    EXPECT_EQ(GetTempsJoue(), GetTempsLectureEntendu());
}

TEST(PositionEntendue, NoSampleIsRecordedDuringAnEdit)
{
    DocumentLecture d(2, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    Anneaux a(200);
    SetNiveauSuspension(1);
    EnregistreEchantillonsLecture(5000);
    EXPECT_EQ(0xFFFFFFFFu, Anneaux::Courant().tick);
    int16_t niveaux[4] = {9, 9, 9, 9};
    GetNiveauxLectureDocument(nullptr, niveaux);
    EXPECT_EQ(0, niveaux[0]);
    EXPECT_EQ(0, niveaux[1]);
    SetNiveauSuspension(0);
    EnregistreEchantillonsLecture(5000);
    EXPECT_EQ(5000u, Anneaux::Courant().tick);
}

// A staff sounding one quarter note of velocity 100, the clock halfway in.
struct NoteSonnante {
    DocumentLecture d{1, 1};
    Instrument *ins;
    NoteSonnante()
    {
        AjouteNotes(d.Portee(0), {{60, 40320, 0}});
        ((EltPortee *)*(*d.Portee(0))->elements)[0].velocite = 100;
        LecteurPortee *l = &(*d.Portee(0))->lecteur;
        VideNotesEnCours(l);
        l->notes[0] = {0, 0, 1, 0, -1, -1, 0, 40320};
        l->nbNotes = 1;
        ins = &(*d.partition)->instruments[(*d.Portee(0))->indexInstrument];
        ins->decalageVelocite = 0;
        ins->echelleVelocite = 127;
        ins->volumeFixe = ins->panFixe = 0;
        gLecteur.position = 20160;
    }
    ~NoteSonnante() { VideNotesEnCours(&(*d.Portee(0))->lecteur); }
};

TEST(PositionEntendue, StaffLevelFallsOverTheNoteAndFollowsThePan)
{
    NoteSonnante n;
    const struct {
        uint8_t volumeFixe;
        uint16_t volume;
        uint8_t panFixe;
        uint16_t pan;
        int16_t gauche, droite;
    } cas[] = {
        {0, 0, 0, 0, 100, 100},   // half of velocity 100, doubled
        {0, 0, 1, 32, 100, 50},   // panned left
        {0, 0, 1, 96, 50, 100},   // panned right
        {1, 64, 0, 0, 100, 100},  // level x volume / 32
        {1, 255, 0, 0, 255, 255}, // limited to 255
    };
    for (const auto &c : cas) {
        n.ins->volumeFixe = c.volumeFixe;
        n.ins->volume = c.volume;
        n.ins->panFixe = c.panFixe;
        n.ins->pan = c.pan;
        int16_t g = -1, dr = -1;
        CalculeNiveauPortee(n.d.Portee(0), &g, &dr);
        EXPECT_EQ(c.gauche, g) << (int)c.volume << " " << (int)c.pan;
        EXPECT_EQ(c.droite, dr) << (int)c.volume << " " << (int)c.pan;
    }
    n.ins->volumeFixe = n.ins->panFixe = 0;
    gLecteur.position = 40320;
    int16_t g = -1, dr = -1;
    CalculeNiveauPortee(n.d.Portee(0), &g, &dr);
    EXPECT_EQ(0, g);
    gLecteur.position = 0;
    CalculeNiveauPortee(n.d.Portee(0), &g, &dr);
    EXPECT_EQ(200, g);
}

} // namespace

}  // namespace bre_position_entendue_test
