// A staff rendered into an audio track on the General MIDI base built
// beside the program: eight seconds of A4 under a 22050 Hz output become a
// 44100 Hz mono track of at least eight seconds in which the other staves
// (E5, C6) are silent, the output configuration comes back as it was, the
// staves attached to the target keep sounding, and a conversion that
// cannot be set up leaves the staff as it was.
#include "BrePisteRendu.h"

#include "AllocationFailures.h"
#include "BaseSon.h"
#include "BreDriverSortie.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesProvisoire.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TestSupport.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace bre_piste_rendu_test {

namespace {

// The power of one frequency over a window (Goertzel).
double Puissance(const std::vector<int16_t> &s, size_t debut, size_t n, double hz, double rate)
{
    const double w = 2 * M_PI * hz / rate, c = 2 * cos(w);
    double a = 0, b = 0;
    for (size_t i = debut; i < debut + n && i < s.size(); i++) {
        const double x = s[i] + c * a - b;
        b = a;
        a = x;
    }
    return a * a + b * b - c * a * b;
}

struct PisteRendu : ::testing::Test {
    // Four 4/4 bars at 120: eight seconds; three staves.
    DocumentLecture d{4, 3, 120};
    void SetUp() override
    {
        setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
        InitCheminDigitUser();
        ASSERT_TRUE(FermeBaseSon());
        FixeDriverSubstitution(nullptr);
        const int8_t hauteurs[3] = {69, 76, 84}; // A4, E5, C6
        for (int16_t k = 0; k < 3; k++) {
            (*d.Portee(k))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
            AjouteNotes(d.Portee(k), std::vector<ElementTest>(16, ElementTest{hauteurs[k], kTicksNoire, 0}));
        }
        InitConfigNumerique(&gConfigNumerique);
        gConfigNumerique.SampleRate = PackSampleRate(22050);
        gConfigNumerique.NbBits = 16;
        gConfigNumerique.SpeakerMask = 3;
        CompteCanauxMasque(&gConfigNumerique);
    }
    void TearDown() override { FermeSortieNumerique(true); }
};

} // namespace

TEST_F(PisteRendu, EightSecondsBecomeATrackAt44100WithTheAttachedStaff)
{
    const ConfigNumerique avant = gConfigNumerique;
    const int32_t autres = (*d.Portee(2))->nbElements;
    ASSERT_TRUE(ConvertitPorteeEnPisteAudio(d.Portee(0)));
    ASSERT_EQ((*d.partition)->nbPortees, 3);

    PorteeHdl p = d.Portee(0);
    EXPECT_EQ((*p)->type, (TypePortee)kPortePisteAudio);
    EXPECT_EQ((*p)->nbElements, 0);
    EXPECT_EQ((*p)->muette, 0);
    const int16_t flux = (*p)->fluxPiste;
    ASSERT_GT(flux, 0);
    EXPECT_EQ(GetSampleRateFlux(flux), PackSampleRate(44100));
    EXPECT_EQ(GetNbBitsFlux(flux), 16);
    EXPECT_GE(GetTailleFlux(flux), 352800u) << "eight seconds at 44100 Hz";
    EXPECT_LE(GetTailleFlux(flux), 352800u + 88200u) << "and the two seconds of the releases at most";
    EXPECT_EQ(memcmp(&gConfigNumerique, &avant, offsetof(ConfigNumerique, CarteHautParleurs)), 0)
        << "the output configuration is the one before";
    EXPECT_EQ((*d.Portee(2))->nbElements, autres) << "the other staves are left alone";
    EXPECT_EQ((*d.Portee(1))->lectureActive, 1);
    EXPECT_EQ((*d.Portee(2))->lectureActive, 1);

    std::vector<int16_t> s(GetTailleFlux(flux));
    SetPosFlux(flux, 0);
    ASSERT_EQ(ReadFlux(s.data(), (int32_t)s.size(), flux), (int32_t)s.size());
    // Two seconds in, over a quarter of a second.
    const double la = Puissance(s, 88200, 11025, 440, 44100);
    const double mi = Puissance(s, 88200, 11025, 659.26, 44100);
    const double ut = Puissance(s, 88200, 11025, 1046.5, 44100);
    EXPECT_GT(la, 0);
    EXPECT_LT(mi, la * 0.01) << "the other staves are silent in the track";
    EXPECT_LT(ut, la * 0.01) << "the other staves are silent in the track";
}

// The staves the player makes for the target (its lyrics line, code 4,
// and the other linked codes) sound with it; linked to another staff they
// do not; the tempo staff always does; the flags come back as they were.
TEST(PisteRenduSilence, AttachedStavesKeepSounding)
{
    DocumentLecture d{1, 7, 120};
    struct Cas {
        uint32_t code;
        int16_t reference;
        TypePortee type;
        uint8_t sonne;
    };
    const Cas cas[7] = {{0, -1, kPorteeStandard, 1}, {4, 0, kPorteeStandard, 1}, {5, 0, kPorteeStandard, 1},
                        {6, 0, kPorteeStandard, 1},  {8, 0, kPorteeStandard, 1}, {4, 6, kPorteeStandard, 0},
                        {0, -1, kPorteeAccords, 1}};
    for (int16_t k = 1; k < 7; k++) {
        (*d.Portee(k))->dependance = cas[k].code;
        (*d.Portee(k))->porteeReference = cas[k].reference;
        (*d.Portee(k))->type = cas[k].type;
        (*d.Portee(k))->lectureActive = 1;
        (*d.Portee(k))->audible = (uint8_t)(k % 2);
    }
    // A staff linked to staff 6 while the target is 0; one more plain
    // staff would be silenced too.
    (*d.Portee(0))->lectureActive = 1;
    (*d.Portee(0))->audible = 1;
    uint8_t actives[7], audibles[7];
    SilencePorteesRendu(d.partition, d.Portee(0), actives, audibles);
    for (int16_t k = 0; k < 7; k++) {
        SCOPED_TRACE(k);
        const uint8_t attendu = cas[k].sonne;
        EXPECT_EQ((*d.Portee(k))->lectureActive, attendu);
        if (!attendu) {
            EXPECT_EQ((*d.Portee(k))->audible, 0);
        }
    }
    RetablitLecturePortees(d.partition, 7, actives, audibles);
    for (int16_t k = 1; k < 7; k++) {
        EXPECT_EQ((*d.Portee(k))->lectureActive, 1);
        EXPECT_EQ((*d.Portee(k))->audible, k % 2);
    }
}

TEST_F(PisteRendu, APlayerThatCannotStartKeepsTheStaff)
{
    // No memory from here on: neither the track's stream nor the player
    // can be set up.
    const ConfigNumerique avant = gConfigNumerique;
    PorteeHdl p = d.Portee(0);
    const int32_t notes = (*p)->nbElements;
    ASSERT_GT(notes, 0);
    const Boolean boite = TeloGetMemErrorBox();
    TeloSetMemErrorBox(0);
    WinterSysFailAllocations(0, kEveryLaterAllocation);
    const Boolean ok = ConvertitPorteeEnPisteAudio(p);
    const bool atteint = WinterSysPendingAllocationFailures() < kEveryLaterAllocation;
    WinterSysFailAllocations(0, 0);
    TeloSetMemErrorBox(boite);
    EXPECT_TRUE(atteint);
    EXPECT_FALSE(ok);
    EXPECT_EQ((*p)->type, (TypePortee)kPorteeStandard);
    EXPECT_EQ((*p)->nbElements, notes) << "the notes are kept";
    EXPECT_EQ((*p)->fluxPiste, 0);
    EXPECT_EQ((*d.partition)->instruments[(*p)->indexInstrument].sortie, kSortieZels);
    EXPECT_EQ(memcmp(&gConfigNumerique, &avant, offsetof(ConfigNumerique, CarteHautParleurs)), 0);
    EXPECT_FALSE(ConvertitPorteeEnPisteAudio(nullptr));
}

}  // namespace bre_piste_rendu_test
