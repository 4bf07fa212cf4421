// MIDI input capture in the whole program, driven with xdotool: a score of
// two staves with the second one selected; with the record palette's MIDI
// option on, Space starts the playback and the capture, the MIDI input (a
// stand-in sequencer preloaded into the program plays what the test writes
// into a file, at the times it gives) plays C, E and G 200 ticks apart,
// Space stops, the insertion dialog puts the take on staff 2, and the score
// saved with Ctrl+S holds C, E and G on the second staff at the times they
// came. With nothing playing, a note of the MIDI input then sounds A4 at
// the sound device (a file) with the second staff's instrument.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "ConfigMateriel.h"
#include "FFT.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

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

// The record palette (window coordinates) and the centres of its MIDI
// option and record button.
const int kPaletteX = 700, kPaletteY = 240, kPaletteL = 138, kPaletteH = 32;
const int kOptionMidiX = kPaletteX + 90, kBoutonX = kPaletteX + 122, kBoutonsY = kPaletteY + 16;

// The insertion dialog's staff list (its second row, staff 2) and its
// "Split into two staves" box, where the dialog opens over the window.
const int kListeX = 400, kLigneDeuxY = 354, kSepareX = 370, kSepareY = 221;

struct NoteSauvee {
    int portee, cle;
    uint32_t temps;
};

std::vector<NoteSauvee> NotesSauvees(const std::string &chemin)
{
    std::vector<NoteSauvee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                v.push_back({s, e.hauteur, GetTempsElement(p, i)});
        }
    }
    LibereDocumentNatif(doc);
    return v;
}

int RougeEnregistrement(const ScreenImage &image)
{
    int n = 0;
    for (int y = kBoutonsY - 14; y <= kBoutonsY + 14 && y < image.height; y++)
        for (int x = kBoutonX - 14; x <= kBoutonX + 14 && x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 200 && c[1] < 80 && c[2] < 80;
        }
    return n;
}

// The strongest frequency of 16-bit samples at 44100 Hz (Hann window,
// parabolic interpolation of the log magnitude).
double Pic(std::vector<float> s)
{
    const int16_t log2n = 15;
    const size_t n = (size_t)1 << log2n;
    for (size_t i = 0; i < s.size(); i++)
        s[i] *= (float)(0.5 - 0.5 * std::cos(2.0 * M_PI * (double)i / (double)(s.size() - 1)));
    s.resize(n, 0.0f);
    std::vector<float> im(n, 0.0f);
    TeloFFT(s.data(), im.data(), log2n, 0);
    auto mag = [&](size_t k) { return std::log(std::hypot((double)s[k], (double)im[k]) + 1e-9); };
    size_t k = 2;
    for (size_t j = 3; j < n / 2 - 1; j++)
        if (mag(j) > mag(k))
            k = j;
    const double a = mag(k - 1), b = mag(k), c = mag(k + 1);
    return ((double)k + 0.5 * (a - c) / (a - 2 * b + c)) * 44100.0 / (double)n;
}

class CaptureMidiProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        entree_ = home_ + "/entree-midi.txt";
        ASSERT_TRUE(EcritFichier(entree_, ""));
        const std::string seq = bin_ + "/tests/alsa/libseqentreescriptee.so";
        struct stat etat;
        ASSERT_EQ(stat(seq.c_str(), &etat), 0) << seq;
        // The program plays at the real rate into a file (the capture
        // places what comes in by what has been heard), and reads the MIDI
        // input from the stand-in sequencer's keyboard.
        brut_ = home_ + "/heard.raw";
        std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n"
                                               "pcm_type.brevtest { lib \""
                                            << bin_ << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
                                            << "pcm.brevtest {\n  type brevtest\n  file \"" << brut_ << "\"\n}\n";
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        snprintf(NomsPeripheriquesFichier[kPeriphMidiIn], kLongueurNomPeripherique,
                 "Scripted Keyboard:Scripted Keyboard Port");
        ASSERT_TRUE(SauveConfigMateriel());
        environnement_ = {"ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0", "LD_PRELOAD=" + seq,
                          "BREVTEST_SEQ_ENTREE=" + entree_};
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
    void Joue(const std::string &message)
    {
        FILE *f = fopen(entree_.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        fprintf(f, "%s\n", message.c_str());
        fclose(f);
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
    std::string entree_, brut_;
};

} // namespace

TEST_F(CaptureMidiProgramme, NotesPlayedWhileTheScorePlaysComeBackOnTheSelectedStaffAndThroughWhenStopped)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("deux.zel", "Enregistre", kPaletteX, kPaletteY, kPaletteL, kPaletteH));
    Clic(kOptionMidiX, kBoutonsY); // the MIDI input is recorded
    // Space plays, and with the MIDI option armed captures as it plays.
    Xdotool({"key", "space"}, 0);
    usleep(1000000);
    Capture("CaptureMidi-playing");
    EXPECT_GT(RougeEnregistrement(EcranFenetre(fenetre_)), 40) << "Space did not start the capture";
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
    const std::string partition = dossier_ + "/deux.zel", identite = IdentiteFichier(partition);
    Xdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && IdentiteFichier(partition) == identite; essai++)
        usleep(100000);
    Repos(0);
    const std::vector<NoteSauvee> notes = NotesSauvees(partition);
    std::vector<int> cles;
    for (const NoteSauvee &n : notes)
        cles.push_back(n.cle);
    EXPECT_EQ(cles, (std::vector<int>{60, 64, 67})) << p_.Stderr();
    for (const NoteSauvee &n : notes)
        EXPECT_EQ(n.portee, 1) << "on the selected staff";
    if (notes.size() == 3) {
        // 200 ticks of 192 a quarter is 42000 of the score's 40320 a quarter.
        // The insertion quantises as an opened file is (the default): each
        // note lands within a sixteenth of its time, so each comes within an
        // eighth of 42000 after the one before, G too when E is held over a
        // bar line.
        EXPECT_NEAR((int64_t)notes[1].temps - (int64_t)notes[0].temps, 42000, 20160);
        EXPECT_NEAR((int64_t)notes[2].temps - (int64_t)notes[1].temps, 42000, 20160);
    }

    // Nothing plays now: A4 from the MIDI input sounds the selected staff's
    // flute at the device (the output the stop closed opens again for it,
    // into a new file).
    usleep(500000);
    unlink(brut_.c_str());
    const size_t avant = 0;
    ASSERT_NO_FATAL_FAILURE(Joue("90 45 64"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 45 40 +200"));
    std::vector<float> s;
    for (int essai = 0; essai < 40 && s.size() < 44100; essai++, usleep(100000))
        s = Gauche(avant);
    usleep(500000);
    s = Gauche(avant);
    Capture("CaptureMidi-through");
    // The note went in at the caret too: saved, so that the program quits.
    Xdotool({"key", "ctrl+s"});
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();

    float max = 0;
    for (float v : s)
        max = std::max(max, std::fabs(v));
    EXPECT_GT(max, 1000.0f) << "the note of the MIDI input does not sound at the device";
    size_t debut = 0;
    while (debut < s.size() && std::fabs(s[debut]) < max / 10)
        debut++;
    if (max > 1000.0f && debut + 2205 + 16384 < s.size()) {
        const double f =
            Pic(std::vector<float>(s.begin() + (long)debut + 2205, s.begin() + (long)debut + 2205 + 16384));
        EXPECT_NEAR(f, 440.0, 3.0) << "the MIDI input's A4 sounds A4";
    } else {
        ADD_FAILURE() << "too little sound after the note's start: " << s.size() - debut << " frames";
    }
}

}  // namespace capture_midi_program_test
