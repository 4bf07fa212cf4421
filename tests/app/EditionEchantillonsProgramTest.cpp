// A sample file brought into an instrument's own samples and written out
// again, in the whole program under its own X server, driven with xdotool
// only: on the sample-set page of Staves > Instrument..., the page's Edit
// menu imports a 1001-frame 22050 Hz AIFF that sox made, the Process menu
// normalises it at 100 %, and the Edit menu exports it: the WAV that
// outside readers open holds the file's 1001 frames at 22050 Hz peaking at
// full scale and no loop, the AIFF is byte for byte the header every
// reader expects followed by those samples, and Undo of the normalise
// gives the imported samples back.
#include "ChildProcess.h"
#include "SoundCapture.h"
#include "PageEchantillonsProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace edition_echantillons_program_test {

namespace {

using namespace programme;

const int kFrames = 1001;

// The header of a 16-bit mono AIFF of 1001 frames at 22050 Hz, 2056
// bytes in all: FORM, COMM (the rate as an 80-bit extended number) and
// SSND with no offset and no block size, the samples then following.
const unsigned char kEnteteAiff[] = {
    'F', 'O', 'R', 'M', 0x00, 0x00, 0x08, 0x00, 'A',  'I',  'F',  'F',  'C',  'O',  'M',  'M',  0x00, 0x00,
    0x00, 0x12, 0x00, 0x01, 0x00, 0x00, 0x03, 0xE9, 0x00, 0x10, 0x40, 0x0D, 0xAC, 0x44, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 'S',  'S',  'N',  'D',  0x00, 0x00, 0x07, 0xDA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The samples of a sound file as sox reads them: 16-bit signed words.
std::vector<int16_t> Echantillons(const std::string &chemin)
{
    int statut = -1;
    const std::string brut =
        RunProgram({"sox", chemin, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"}, &statut, 30000);
    std::vector<int16_t> s;
    if (statut != 0)
        return s;
    for (size_t k = 0; k + 1 < brut.size(); k += 2)
        s.push_back((int16_t)((uint8_t)brut[k] | (uint8_t)brut[k + 1] << 8));
    return s;
}

// Samples as an AIFF's sound data holds them: big-endian words.
std::string GrandBoutien(const std::vector<int16_t> &s)
{
    std::string o;
    for (int16_t v : s) {
        o.push_back((char)((uint16_t)v >> 8));
        o.push_back((char)(v & 0xFF));
    }
    return o;
}

class EditionEchantillonsProgramme : public ProgrammePageEchantillons {
protected:
    // Edit > Export the Sample... (item 28), the save dialog's format
    // pop-up (above its name field, its entries 16 pixels apart: Wave,
    // Aiff, ...) moved `decalage` entries from the one it opens on, the
    // name typed: the path of the file once written and the program has
    // rested ("" when none came).
    std::string Exporte(int decalage, const std::string &nom, const std::string &extension,
                        const std::string &capture)
    {
        const ScreenImage page = EcranFenetre(fenetre_);
        Edition(28, capture + "-item");
        if (::testing::Test::HasFatalFailure() || !AttendChangement(fenetre_, page, 2000, 20))
            return "";
        int x = 0, y = 0;
        if (!AttendNomSelectionne(fenetre_, &x, &y))
            return "";
        if (decalage != 0) {
            // A click opens the pop-up with its current entry under the
            // mouse; a click on another chooses it.
            Clic(x + 40, y - 25);
            Clic(x + 40, y - 25 + 16 * decalage);
            Clic(x + 5, y);
        }
        Touche("ctrl+a");
        Xdotool({"type", "--delay", "60", nom});
        Capture(capture);
        const ScreenImage dialogue = EcranFenetre(fenetre_);
        Touche("Return", 300000);
        AttendChangement(fenetre_, dialogue, 2000, 20);
        std::string chemin;
        for (int essai = 0; essai < 100 && chemin.empty(); essai++, usleep(100000))
            chemin = Cherche(home_, nom + "." + extension);
        Repos(0, 300);
        return chemin;
    }
};

} // namespace

TEST_F(EditionEchantillonsProgramme, AnImportedAiffNormalisedExportsAsOtherProgramsReadIt)
{
    // The open dialog starts in the documents folder's Music folder.
    const std::string musique = home_ + "/Zelvor Documents/Music";
    ASSERT_EQ(RunCommand({"mkdir", "-p", musique}), 0);
    const std::string source = musique + "/tone.aiff";
    int statut = -1;
    RunProgram({"sox", "-D", "-r", "22050", "-n", "-b", "16", "-c", "1", source, "synth", "1001s", "sine", "441",
                "vol", "0.5", "dcshift", "0.05"},
               &statut, 30000);
    ASSERT_EQ(statut, 0) << "sox makes the AIFF";
    const std::vector<int16_t> importes = Echantillons(source);
    ASSERT_EQ(importes.size(), (size_t)kFrames);

    std::vector<int16_t> sinus(4000);
    for (size_t k = 0; k < sinus.size(); k++)
        sinus[k] = (int16_t)std::lround(8000 * std::sin(2 * M_PI * 262 * (double)k / 44100));
    ASSERT_TRUE(EcritPartitionEchantillon(fichier_, sinus, 60, {{60, 40320, 0}}));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes));

    ASSERT_NO_FATAL_FAILURE(OuvreDialogueInstrument("EditionEchantillons-1-page"));

    // Edit > Import a Sample File... (item 27).
    ScreenImage page = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(Edition(27, "EditionEchantillons-2-import-item"));
    ASSERT_TRUE(AttendChangement(fenetre_, page, 2000, 20)) << "the open dialog shows";
    ASSERT_NO_FATAL_FAILURE(ClavierListeFichiers());
    // Ctrl+A selects the folder's one file once the list has read it: its
    // name shows on the selection's blue.
    auto bleu = [](const ScreenImage &i) {
        int n = 0;
        for (size_t k = 0; k + 2 < i.rgb.size(); k += 3)
            n += i.rgb[k] == 0 && i.rgb[k + 1] == 0 && i.rgb[k + 2] == 255;
        return n;
    };
    for (int essai = 0; essai < 50 && bleu(EcranFenetre(fenetre_)) < 2000; essai++)
        Touche("ctrl+a", 200000);
    Capture("EditionEchantillons-3-open");
    const ScreenImage ouvrir = EcranFenetre(fenetre_);
    Touche("Return", 300000);
    ASSERT_TRUE(AttendChangement(fenetre_, ouvrir, 2000, 20)) << "the open dialog goes";
    Capture("EditionEchantillons-4-imported");

    // Process > Normalise the Sample... (item 13) at the 100 % it offers.
    page = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(Traitement(13, "EditionEchantillons-5-normalise-item"));
    ASSERT_TRUE(AttendChangement(fenetre_, page, 2000, 20)) << "the peak dialog shows";
    Capture("EditionEchantillons-6-normalise");
    const ScreenImage crete = EcranFenetre(fenetre_);
    Touche("Return", 300000);
    ASSERT_TRUE(AttendChangement(fenetre_, crete, 2000, 20)) << "the peak dialog goes";
    Capture("EditionEchantillons-7-normalised");

    // Exported as WAV, the sample reads back in other programs as the
    // file's 1001 frames at 22050 Hz, its peak at full scale, no loop.
    const std::string wav = Exporte(0, "norm", "wav", "EditionEchantillons-8-wav");
    ASSERT_FALSE(wav.empty()) << "the WAV is written";
    EXPECT_EQ(RunProgram({"soxi", "-r", wav}, &statut), "22050\n");
    EXPECT_EQ(RunProgram({"soxi", "-s", wav}, &statut), "1001\n");
    const std::vector<int16_t> normalises = Echantillons(wav);
    ASSERT_EQ(normalises.size(), (size_t)kFrames);
    EXPECT_EQ(*std::max_element(normalises.begin(), normalises.end()), 32767);
    // sox's statistics go to its standard error.
    const std::string stat = RunProgram({"sh", "-c", "sox \"$0\" -n stat 2>&1", wav}, &statut);
    const size_t m = stat.find("Maximum amplitude:");
    ASSERT_NE(m, std::string::npos) << stat;
    EXPECT_NEAR(atof(stat.c_str() + m + 18), 1.0, 1e-4) << stat;
    const std::string info = RunProgram({"sndfile-info", wav}, &statut);
    EXPECT_EQ(statut, 0) << info;
    EXPECT_EQ(info.find("Loop"), std::string::npos) << info;
    // Every sample kept its place: the normalise scaled them alike.
    int pic = 0;
    for (int16_t v : importes)
        pic = std::max(pic, std::abs((int)v));
    for (size_t k = 0; k < normalises.size(); k++)
        ASSERT_NEAR(normalises[k], importes[k] * 32767.0 / pic, 1.01) << "frame " << k;

    // Exported as AIFF: the header every reader expects, then the samples
    // big-endian, nothing more.
    const std::string aiff = Exporte(1, "norm", "aif", "EditionEchantillons-9-aiff");
    ASSERT_FALSE(aiff.empty()) << "the AIFF is written";
    EXPECT_EQ(LitFichier(aiff),
              std::string((const char *)kEnteteAiff, sizeof kEnteteAiff) + GrandBoutien(normalises));

    // Edit > Undo (item 1) takes the normalise back: the imported samples
    // export again.
    ASSERT_NO_FATAL_FAILURE(Edition(1, "EditionEchantillons-10-undo-item"));
    Repos(0, 300);
    Capture("EditionEchantillons-11-undone");
    // (The dialog opens on Wave again.)
    const std::string annule = Exporte(0, "undone", "wav", "EditionEchantillons-12-undone-wav");
    ASSERT_FALSE(annule.empty()) << "the WAV is written";
    EXPECT_EQ(Echantillons(annule), importes);

    Touche("Escape", 300000);
    EXPECT_EQ(QuitteSansSauver(p_, fenetre_, [&](int x, int y) { Souris(x, y); },
                               [&](const std::string &t) { Touche(t); }, [&](int x, int y) { Clic(x, y); }),
              0);
}

}  // namespace edition_echantillons_program_test
