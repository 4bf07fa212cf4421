// Marks and grace notes heard through the player: a score rendered offline
// block by block into the logging driver, whose note starts give the
// pitches and blocks (5 ms, 403.2 ticks at 120) the expansion played.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BaseSon.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreRenduAudio.h"
#include "BreAffichageExportAudio.h"
#include "BreSortieNum.h"
#include "ConfigNumerique.h"
#include "EffetsMarques.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "SonEntenduTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace ornements_joues_test {

namespace {

struct Depart {
    int hauteur;
    int64_t bloc;
};

// The notes started for element `i` of the staff: the sounding pitch (the
// override, or the element's own) and the block of each start.
std::vector<Depart> Departs(const DocumentLecture &d, PorteeHdl p, int32_t i, int hauteurElement)
{
    std::vector<Depart> r;
    for (const AppelDriver &a : d.journal.Slot(1))
        if (a.portee == p && a.element == i)
            r.push_back({a.hauteur >= 0 ? a.hauteur : hauteurElement, a.bloc});
    return r;
}

// The block in which a tick of the first bar is played, at 120.
int64_t Bloc(int32_t ticks) { return (int64_t)ticks * 200 / 80640 + 1; }

// A half note C5 then a quarter D5, the first with mark `genre` at its
// defaults (key of C), rendered through both notes.
std::vector<Depart> JoueMarque(DocumentLecture &d, uint16_t genre)
{
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{72, 2 * kTicksNoire, 0}, {74, kTicksNoire, 0}});
    EXPECT_GE(AjouteMarqueElement(p, 0, genre, 0, 0, 0, false), 0);
    CalculeDonneesJeuElement(p, ((EltPortee *)*(*p)->elements), 0);
    EXPECT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(320);
    const std::vector<Depart> suivante = Departs(d, p, 1, 74);
    EXPECT_EQ(suivante.size(), 1u);
    if (!suivante.empty()) {
        EXPECT_NEAR(suivante[0].bloc, Bloc(2 * kTicksNoire), 1) << "the next note keeps its beat";
    }
    return Departs(d, p, 0, 72);
}

} // namespace

// A trill on a half note starts on its upper note (D5) and alternates at
// its speed (a 32nd, 5040 ticks) while a half period and two periods fit,
// then the main note ends the half note.
TEST(OrnementsJoues, ATrillOnAHalfNotePlaysItsAlternation)
{
    DocumentLecture d(2, 1);
    const std::vector<Depart> n = JoueMarque(d, 31);
    ASSERT_EQ(n.size(), 16u);
    for (size_t k = 0; k < n.size(); k++) {
        EXPECT_EQ(n[k].hauteur, k % 2 == 0 ? 74 : 72) << k;
        EXPECT_NEAR(n[k].bloc, Bloc((int32_t)k * 5040), 1) << k;
    }
}

// A mordent and a turn play their figure from the beat, each note the
// mark's speed long (set from the note's length), then the main note for
// the rest of it.
TEST(OrnementsJoues, OrnamentMarksPlayTheirFiguresBeforeTheMainNote)
{
    struct Cas {
        uint16_t genre;
        std::vector<int> hauteurs;
        int32_t note; // ticks of each figure note: 40320 x speed / 256
    } cas[] = {
        {36, {72, 74, 72}, 26775},     // upper mordent: speed 80640 x 2 / 945 = 170
        {29, {71, 72, 74, 72}, 20160}, // turn from below: speed 80640 / 630 = 128
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.genre);
        DocumentLecture d(2, 1);
        const std::vector<Depart> n = JoueMarque(d, c.genre);
        ASSERT_EQ(n.size(), c.hauteurs.size());
        for (size_t k = 0; k < n.size(); k++) {
            EXPECT_EQ(n[k].hauteur, c.hauteurs[k]) << k;
            EXPECT_NEAR(n[k].bloc, Bloc((int32_t)k * c.note), 1) << k;
        }
    }
}

// The same in a WAV file rendered on the General MIDI piano: a slow trill
// (a quarter a note) on a whole A4 is heard as B4, A4, B4, A4.
TEST(OrnementsJoues, ATrillIsHeardInARenderedFile)
{
    DocumentLecture d(1, 1, 120);
    ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
    FixeDriverSubstitution(nullptr);
    PorteeHdl p = d.Portee(0);
    (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
    AjouteNotes(p, {{69, kTicksRonde, 0}});
    ASSERT_GE(AjouteMarqueElement(p, 0, 31, 0, 0, 0, false), 0);
    GetAttributsElementIndex(p, 0)->parametresTrille[1] = 256;
    CalculeDonneesJeuElement(p, ((EltPortee *)*(*p)->elements), 0);
    ConfigNumeriqueStereo16(44100);
    SetExportSansDialogue(true);
    ReglagesExportAudio r;
    memset(&r, 0, sizeof r);
    r.sampleRate = PackSampleRate(44100);
    r.bits = 16;
    r.stereo = 1;
    r.volume = 64;
    r.qualite = 2;
    char nom[1024];
    snprintf(nom, sizeof nom, "%s", TestPath("trille").c_str());
    const Boolean ok = SauveAudioRendu(d.doc, kTypeExportWav, &r, nom, sizeof nom, 0);
    SetExportSansDialogue(false);
    FermeSortieNumerique(true);
    ASSERT_TRUE(ok);
    const std::string brut = TestPath("trille.raw");
    ASSERT_EQ(RunCommand({"sox", nom, "-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2", "-L", brut}), 0);
    const std::vector<unsigned char> o = ReadFileBytes(brut);
    const std::vector<double> s = programme::SignalStereo16(std::string(o.begin(), o.end()));
    const double attendu[4] = {493.9, 440, 493.9, 440};
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(programme::HauteurFenetre(s, (size_t)((0.5 * k + 0.05) * 44100), 16384, 200, 1000), attendu[k], 3)
            << "note " << k;
}

}  // namespace ornements_joues_test
