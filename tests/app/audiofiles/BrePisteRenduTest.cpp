// A staff rendered into an audio track on the General MIDI base built
// beside the program: eight seconds of A4 under a 22050 Hz output become a
// 44100 Hz mono track of at least eight seconds in which the other staves
// (E5, C6) are silent, the output configuration comes back as it was, the
// staves attached to the target keep sounding, and a conversion that
// cannot be set up leaves the staff as it was.
#include "BrePisteRendu.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreRenduAudio.h"
#include "BreAffichageExportAudio.h"

#include "AllocationFailures.h"
#include "BaseSon.h"
#include "BreDriverSortie.h"
#include "BreMixMaitre.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TestSupport.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
        ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
        FixeDriverSubstitution(nullptr);
        const int8_t hauteurs[3] = {69, 76, 84}; // A4, E5, C6
        for (int16_t k = 0; k < 3; k++) {
            (*d.Portee(k))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
            AjouteNotes(d.Portee(k), std::vector<ElementTest>(16, ElementTest{hauteurs[k], kTicksNoire, 0}));
        }
        ConfigNumeriqueStereo16(22050);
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

namespace {

// The peak of the 16-bit samples of a WAV file's data chunk, mono.
int32_t CreteWav(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::vector<unsigned char> o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (size_t i = 12; i + 8 <= o.size();) {
        const uint32_t n = o[i + 4] | o[i + 5] << 8 | o[i + 6] << 16 | (uint32_t)o[i + 7] << 24;
        if (memcmp(&o[i], "data", 4) == 0) {
            int32_t crete = 0;
            for (size_t k = i + 8; k + 1 < o.size() && k + 1 < i + 8 + n; k += 2)
                crete = std::max(crete, std::abs((int32_t)(int16_t)(o[k] | o[k + 1] << 8)));
            return crete;
        }
        i += 8 + n + (n & 1);
    }
    return -1;
}

int32_t CreteFlux(int16_t flux)
{
    std::vector<int16_t> s(GetTailleFlux(flux));
    SetPosFlux(flux, 0);
    if (ReadFlux(s.data(), (int32_t)s.size(), flux) != (int32_t)s.size())
        return -1;
    int32_t crete = 0;
    for (int16_t v : s)
        crete = std::max(crete, std::abs((int32_t)v));
    return crete;
}

} // namespace

// The track sounds as loud as the staff did: its peak is that of the same
// staff saved as a mono WAV file by the score's audio export, at the
// document's master volume.
TEST_F(PisteRendu, TheTrackIsAsLoudAsTheStaffExportedToAFile)
{
    for (int16_t k = 1; k < 3; k++)
        (*d.Portee(k))->lectureActive = 0;
    ReglagesExportAudio r;
    memset(&r, 0, sizeof r);
    r.sampleRate = PackSampleRate(44100);
    r.bits = 16;
    r.stereo = 0;
    r.volume = -1;
    r.tailleStricte = -1;
    r.qualite = 2;
    char nom[1024];
    snprintf(nom, sizeof nom, "%s", TestPath("niveau").c_str());
    SetExportSansDialogue(true);
    const Boolean exporte = SauveAudioRendu(d.doc, kTypeExportWav, &r, nom, sizeof nom, 0);
    SetExportSansDialogue(false);
    ASSERT_TRUE(exporte);
    const int32_t fichier = CreteWav(nom);
    ASSERT_GT(fichier, 1000) << nom;
    for (int16_t k = 1; k < 3; k++)
        (*d.Portee(k))->lectureActive = 1;

    ASSERT_TRUE(ConvertitPorteeEnPisteAudio(d.Portee(0)));
    const int32_t piste = CreteFlux((*d.Portee(0))->fluxPiste);
    for (int16_t k = 1; k < 3; k++)
        (*d.Portee(k))->lectureActive = 0;
    snprintf(nom, sizeof nom, "%s", TestPath("niveau2").c_str());
    SetExportSansDialogue(true);
    const Boolean exporte2 = SauveAudioRendu(d.doc, kTypeExportWav, &r, nom, sizeof nom, 0);
    SetExportSansDialogue(false);
    ASSERT_TRUE(exporte2);
    const int32_t rejoue = CreteWav(nom);
    // The track holds the staff before the master volume (64, half of
    // unity), which its playing applies once.
    EXPECT_GT(piste, fichier * 2 * 0.84) << piste;
    EXPECT_LT(piste, fichier * 2 * 1.19) << piste;
    EXPECT_GT(rejoue, fichier * 0.84) << "played, the track is within 1.5 dB of the staff: " << rejoue;
    EXPECT_LT(rejoue, fichier * 1.19) << "played, the track is within 1.5 dB of the staff: " << rejoue;
    EXPECT_EQ(GetPostTraitementJoue(), nullptr) << "the master settings are put back";
}

// One undo gives the staff back as it was, notes and instrument output
// included; redo gives the track again with its sound.
TEST_F(PisteRendu, OneUndoGivesTheStaffBackByteForByte)
{
    PorteeHdl p = d.Portee(0);
    const int16_t ins = (*p)->indexInstrument;
    (*d.partition)->instruments[ins].sortie = TELO_FOURCC('M', 'i', 'd', 'i');
    const Size taille = GetHandleSize((*p)->elements);
    const std::vector<char> notes(*(*p)->elements, *(*p)->elements + taille);
    const int32_t nb = (*p)->nbElements;
    ASSERT_TRUE(ConvertitPorteeEnPisteAudio(p));
    const uint32_t longueur = GetTailleFlux((*d.Portee(0))->fluxPiste);
    ASSERT_GT(longueur, 0u);

    AnnuleDerniereAction(d.doc);
    PartitionHdl partition = d.doc->partitionCourante;
    p = (*partition)->portees[0];
    EXPECT_EQ((*p)->type, (TypePortee)kPorteeStandard);
    EXPECT_EQ((*p)->fluxPiste, 0);
    ASSERT_EQ((*p)->nbElements, nb);
    ASSERT_EQ(GetHandleSize((*p)->elements), taille);
    // Byte for byte, each element's cached start apart (computed again
    // when stale).
    std::vector<char> rendues(*(*p)->elements, *(*p)->elements + taille);
    std::vector<char> attendues = notes;
    for (int32_t k = 0; k < nb; k++) {
        const size_t o = (size_t)k * sizeof(EltPortee) + offsetof(EltPortee, debut);
        memset(&rendues[o], 0xFF, 4);
        memset(&attendues[o], 0xFF, 4);
    }
    EXPECT_TRUE(rendues == attendues) << "the notes, byte for byte";
    EXPECT_EQ((*partition)->instruments[(*p)->indexInstrument].sortie, TELO_FOURCC('M', 'i', 'd', 'i'))
        << "the instrument's output comes back";

    RefaitDerniereAction(d.doc);
    partition = d.doc->partitionCourante;
    p = (*partition)->portees[0];
    EXPECT_EQ((*p)->type, (TypePortee)kPortePisteAudio);
    ASSERT_GT((*p)->fluxPiste, 0);
    EXPECT_EQ(GetTailleFlux((*p)->fluxPiste), longueur) << "redo keeps the track's sound";
}

}  // namespace bre_piste_rendu_test
