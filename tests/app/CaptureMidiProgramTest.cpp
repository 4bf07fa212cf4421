// MIDI input capture in the whole program, driven with xdotool: a score of
// two staves with the second one selected; with the record palette's MIDI
// option on, Space starts the playback and the capture, the MIDI input (a
// stand-in sequencer preloaded into the program plays what the test writes
// into a file, at the times it gives) plays C, E and G 200 ticks apart,
// Space stops, the insertion dialog puts the take on staff 2, and the score
// saved with Ctrl+S holds C, E and G on the second staff at the times they
// came. With nothing playing, a C E G chord of the MIDI input then sounds
// its three notes at once at the sound device (a file) with the second
// staff's instrument, and its note offs end it.
#include "AttenteTestSupport.h"
#include "EntreeMidiProgrammeTestSupport.h"
#include "LectureTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace capture_midi_program_test {

namespace {

using namespace programme;

// The insertion dialog's staff list (its second row, staff 2) and its
// "Split into two staves" box, where the dialog opens over the window.
const int kListeX = 400, kLigneDeuxY = 354, kSepareX = 370, kSepareY = 221;

// The power of a window of samples at 44100 Hz at a frequency (a Hann
// window, then Goertzel), the strongest within `ecart` Hz of it.
double Puissance(const std::vector<float> &s, double hz, double ecart)
{
    const size_t n = s.size();
    std::vector<double> w(n);
    for (size_t i = 0; i < n; i++)
        w[i] = s[i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * (double)i / (double)(n - 1)));
    double meilleure = 0;
    for (double f = hz - ecart; f <= hz + ecart + 1e-9; f += 0.5) {
        const double c = 2 * std::cos(2 * M_PI * f / 44100.0);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < n; i++) {
            const double s0 = w[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        meilleure = std::max(meilleure, s1 * s1 + s2 * s2 - c * s1 * s2);
    }
    return meilleure;
}

class CaptureMidiProgramme : public ProgrammeEntreeMidi {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeEntreeMidi::SetUp());
        // The program plays at the real rate into a file (the capture
        // places what comes in by what has been heard), and reads the MIDI
        // input from the stand-in sequencer's keyboard.
        brut_ = home_ + "/heard.raw";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueBrevtest(bin_, brut_)));
        ASSERT_NO_FATAL_FAILURE(BrancheClavierScripte("brevtest"));
        // Eight empty bars of 4/4 at 120 on two staves, piano and flute,
        // the second staff selected.
        DocumentLecture d(8, 2, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        (*d.Portee(1))->indexInstrument = CreeInstrument(d.partition, 5600, "flute", kSortieZels);
        (*d.partition)->selection.top = 1;
        (*d.partition)->selection.bottom = 1;
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/deux.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
    }
    // The left channel of the device's 16-bit stereo frames from byte
    // `depuis` of its file.
    std::vector<float> Gauche(size_t depuis)
    {
        const std::string o = LitFichier(brut_);
        std::vector<float> s;
        for (size_t i = depuis; i + 3 < o.size(); i += 4)
            s.push_back((float)(int16_t)((uint8_t)o[i] | (uint8_t)o[i + 1] << 8));
        return s;
    }
    std::string brut_;
};

} // namespace

TEST_F(CaptureMidiProgramme, NotesPlayedWhileTheScorePlaysComeBackOnTheSelectedStaffAndThroughWhenStopped)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecEnregistre("deux.zel"));
    Clic(kOptionMidiX, kBoutonsEnregistreY); // the MIDI input is recorded
    // Space plays, and with the MIDI option armed captures as it plays.
    // The program plays from here on and never rests: the test waits for
    // the capture's red to show.
    RunXdotool({"key", "space"});
    EXPECT_TRUE(AttendQue([&] { return RougeEnregistrement(EcranFenetre(fenetre_)) > 40; }, 10000, 100))
        << "Space did not start the capture";
    Capture("CaptureMidi-playing");
    // C, E, G, 200 ticks of 192 a quarter apart at 120 (520 ms, 104 of the
    // sequencer's 5 ms ticks), each held 400 ms: the script gives each
    // event its time after the one before.
    ASSERT_NO_FATAL_FAILURE(Joue("90 3c 64"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 3c 40 +80"));
    ASSERT_NO_FATAL_FAILURE(Joue("90 40 64 +24"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 40 40 +80"));
    ASSERT_NO_FATAL_FAILURE(Joue("90 43 64 +24"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 43 40 +80"));
    usleep(2100000);
    const ScreenImage avantArret = EcranFenetre(fenetre_);
    Xdotool({"key", "space"}, 0);
    EXPECT_TRUE(AttendChangement(fenetre_, avantArret)) << "no insertion dialog";
    Capture("CaptureMidi-insertion");
    // Into staff 2, the selected one, kept whole (not split for two hands).
    Clic(kListeX, kLigneDeuxY);
    Clic(kSepareX, kSepareY);
    Capture("CaptureMidi-insertion-staff2");
    Xdotool({"key", "Return"});
    Capture("CaptureMidi-inserted");
    const std::string partition = dossier_ + "/deux.zel";
    SauveEtAttend(partition);
    const std::vector<NoteSauveePortee> notes = NotesSauveesPortees(partition);
    std::vector<int> cles;
    for (const NoteSauveePortee &n : notes)
        cles.push_back(n.e.hauteur);
    EXPECT_EQ(cles, (std::vector<int>{60, 64, 67})) << p_.Stderr();
    for (const NoteSauveePortee &n : notes)
        EXPECT_EQ(n.portee, 1) << "on the selected staff";
    if (notes.size() == 3) {
        // 200 ticks of 192 a quarter is 42000 of the score's 40320 a quarter.
        // The insertion quantises as an opened file is (the default): each
        // note lands within a sixteenth of its time, so each comes within an
        // eighth of 42000 after the one before, G too when E is held over a
        // bar line.
        EXPECT_NEAR((int64_t)notes[1].e.debut - (int64_t)notes[0].e.debut, 42000, 20160);
        EXPECT_NEAR((int64_t)notes[2].e.debut - (int64_t)notes[1].e.debut, 42000, 20160);
    }

    // Nothing plays now: a C E G chord from the MIDI input sounds the
    // selected staff's flute at the device, its three notes at once (the
    // output the stop closed opens again for it, into a new file), for the
    // second the keys are held; their note offs end it.
    usleep(500000);
    unlink(brut_.c_str());
    for (const char *m : {"90 3c 64", "90 40 64 +0", "90 43 64 +0", "80 3c 40 +200", "80 40 40 +0", "80 43 40 +0"})
        ASSERT_NO_FATAL_FAILURE(Joue(m));
    std::vector<float> s;
    // Four seconds of frames, or fewer when the output closed after the
    // chord's release tail and its file stopped growing.
    size_t vus = 0;
    int calme = 0;
    for (int essai = 0; essai < 80 && s.size() < 4 * 44100 && calme < 8; essai++, usleep(100000)) {
        s = Gauche(0);
        calme = s.size() == vus && vus > 0 ? calme + 1 : 0;
        vus = s.size();
    }
    Capture("CaptureMidi-through");
    // The notes went in at the caret too: saved, so that the program quits.
    Xdotool({"key", "ctrl+s"});
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();

    float max = 0;
    for (float v : s)
        max = std::max(max, std::fabs(v));
    ASSERT_GT(max, 1000.0f) << "the chord of the MIDI input does not sound at the device";
    size_t debut = 0;
    while (debut < s.size() && std::fabs(s[debut]) < max / 10)
        debut++;
    ASSERT_GT(s.size(), debut + 2205 + 16384) << "too little sound after the chord's start";
    const std::vector<float> fenetre(s.begin() + (long)debut + 2205, s.begin() + (long)debut + 2205 + 16384);
    // Each note's fundamental stands well above the floor between them.
    const double plancher =
        std::max({Puissance(fenetre, 230.0, 0), Puissance(fenetre, 295.0, 0), Puissance(fenetre, 361.0, 0)});
    for (double f : {261.63, 329.63, 392.00})
        EXPECT_GT(Puissance(fenetre, f, 3.0), 20 * plancher) << f << " Hz does not sound with the others";
    // A second after the note offs (one second after the start) the chord
    // has died away, or the output has closed.
    const size_t fin = debut + 2 * 44100;
    if (s.size() >= fin + 8820) {
        double chord = 0, apres = 0;
        for (size_t i = 0; i < 8820; i++) {
            chord += (double)s[debut + 2205 + i] * s[debut + 2205 + i];
            apres += (double)s[fin + i] * s[fin + i];
        }
        EXPECT_LT(apres, chord / 100) << "the note offs leave the chord ringing";
    } else {
        EXPECT_GE(calme, 8) << "the device's file neither grew past the chord's end nor stopped";
    }
}

}  // namespace capture_midi_program_test
