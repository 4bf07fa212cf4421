// A General MIDI SoundFont converted into instrument files as a user does
// it, in the whole program under its own X server, driven only by
// xdotool: Tools > Sound Base > Import Sound Font… lists the Sounds
// folder's SoundFonts, Return converts TimGM6mb.sf2, and once the program
// tells the conversion done the Sounds folder's "TimGM6mb" folder holds one
// instrument file for each instrument record an outside RIFF reader counts
// in the bank; the piano's file loads back with its samples. Then the
// score's piano staff is given the converted piano on the sample-set page
// of Staves > Instrument... (Own samples, then Edit > Open an Instrument
// File...), and Space plays its C4 quarter: the sound device takes middle
// C from the converted samples.
#include "ChildProcess.h"
#include "BrePlayKit.h"
#include "InstrumentUtilisateur.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "PngArtifacts.h"
#include "PageEchantillonsProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "SonEntenduTestSupport.h"
#include "MpegTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sound_font_program_test {

namespace {

using namespace programme;

const char kBanque[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class SoundFontProgramme : public ProgrammePageEchantillons {
protected:
    void Key(const std::string &key) { Xdotool({"key", key}, 300, 20000); }

    // Tools > Sound Base > Import Sound Font…: the third row of the ninth
    // title's pane, then the second row of the submenu beside it.
    void ImportSoundFont()
    {
        int barBottom = 0;
        const std::vector<std::pair<int, int>> titles = WaitTitles(fenetre_, 10, &barBottom);
        ASSERT_GE(titles.size(), 10u) << "no menu bar";
        Clic((titles[8].first + titles[8].second) / 2, barBottom / 2);
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(fenetre_, image));
        const int row = PaneTop(image, titles[8].first, barBottom) + 8 + 2 * 16;
        Souris(titles[8].first + 30, row);
        // The submenu opens once the pointer has rested on its row for
        // 300 ms, a timer of the menu's own.
        usleep(800000);
        Souris(titles[8].first + 200, row);
        usleep(400000);
        Clic(titles[8].first + 200, row + 16);
    }

};

int Compte(const std::string &dossier, const char *extension)
{
    int n = 0;
    std::error_code erreur;
    for (const auto &e : std::filesystem::directory_iterator(dossier, erreur))
        n += e.path().extension() == extension;
    return n;
}

TEST_F(SoundFontProgramme, ImportSoundFontMakesInstrumentFilesAndTheConvertedPianoPlaysMiddleC)
{
    ASSERT_EQ(access(kBanque, R_OK), 0) << "timgm6mb-soundfont is a test dependency";
    int statut = -1;
    const std::string compte =
        RunProgram({"python3", std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/sf2_instruments.py", kBanque},
                   &statut, 60000);
    ASSERT_EQ(statut, 0) << compte;
    const int instruments = atoi(compte.c_str());
    ASSERT_GT(instruments, 100);

    // The documents folder of a fresh HOME is HOME itself; the chooser
    // starts in its Sounds folder.
    const std::string sons = home_ + "/Zelvor Documents/Sounds";
    std::error_code erreur;
    std::filesystem::create_directories(sons, erreur);
    ASSERT_FALSE(erreur) << sons;
    std::filesystem::copy_file(kBanque, sons + "/TimGM6mb.sf2", erreur);
    ASSERT_FALSE(erreur);
    // A score of one piano staff playing a C4 quarter, the sound going to a
    // file.
    ASSERT_TRUE(EcritPartitionEchantillon(fichier_, {}, 60, {{60, 40320, 0}}, "Piano"));
    const std::string capture = CaptureAlsaToFile();
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes));
    ImportSoundFont();
    ASSERT_TRUE(AttendSelecteurFichiers(fenetre_, true)) << "the SoundFont chooser did not open";
    Key("ctrl+a");
    Capture("SoundFontProgramme-chooser");
    Key("Return");
    ASSERT_TRUE(AttendSelecteurFichiers(fenetre_, false)) << "the chooser refused the file";

    // Every instrument is written, then the program tells the conversion
    // done in an information box.
    const std::string dossier = sons + "/TimGM6mb";
    for (int i = 0; i < 900 && Compte(dossier, ".mui") < instruments && p_.Running(); i++)
        usleep(200000);
    Repos(0, 300, 20000);
    Capture("SoundFontProgramme-done");
    EXPECT_EQ(Compte(dossier, ".mui"), instruments) << p_.Stderr();
    // The instrument level's name: presets play no part.
    std::unique_ptr<Instrument> piano(new Instrument());
    char nom[kTailleNomMui] = "";
    ASSERT_TRUE(ChargeInstrumentUtilisateur((dossier + "/Piano 1.mui").c_str(), piano.get(), nom));
    EXPECT_STREQ(nom, "Piano 1");
    ASSERT_GT(piano->modele.nbZones, 0);
    Handle h = piano->modele.echantillons[0][0];
    ASSERT_TRUE(h && *h);
    EXPECT_GT(LitEnteteEchantillon(h).longueur, 1000u);
    LibereEchantillonsInstrument(piano.get());
    EXPECT_EQ(Compte(dossier, ".tmp"), 0) << "no temporary file left";
    Key("Return");

    // Staves > Instrument... on the piano staff, then Own samples: the
    // sample-set page takes the sound lists' place.
    ASSERT_NO_FATAL_FAILURE(OuvreDialogueInstrument("SoundFontProgramme-instrument"));
    const ScreenImage listes = EcranFenetre(fenetre_);
    Clic(h_ + 177, v_ + 47);
    ASSERT_TRUE(AttendChangement(fenetre_, listes, 2000, 20)) << "the sample-set page shows";
    Capture("SoundFontProgramme-own");

    // Edit > Open an Instrument File... (item 32) starts in the Sounds
    // folder: the bank's folder, then its piano, chosen by their names.
    const ScreenImage page = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(Edition(32, "SoundFontProgramme-open-item"));
    ASSERT_TRUE(AttendChangement(fenetre_, page, 2000, 20)) << "the open dialog shows";
    ASSERT_NO_FATAL_FAILURE(ClavierListeFichiers());
    Xdotool({"type", "--delay", "80", "TimGM"}, 300, 20000);
    Capture("SoundFontProgramme-open-bank");
    const ScreenImage sf = EcranFenetre(fenetre_);
    Key("Return");
    ASSERT_TRUE(AttendChangement(fenetre_, sf, 2000, 20)) << "the bank's folder opens";
    Xdotool({"type", "--delay", "80", "Piano 1"}, 300, 20000);
    Capture("SoundFontProgramme-open-piano");
    const ScreenImage choixPiano = EcranFenetre(fenetre_);
    Key("Return");
    ASSERT_TRUE(AttendChangement(fenetre_, choixPiano, 2000, 20)) << "the open dialog goes";
    Capture("SoundFontProgramme-piano");
    // OK keeps it.
    Clic(h_ + 620, v_ + 500);
    Repos(0, 500);
    Capture("SoundFontProgramme-ok");

    // Space plays the C4 quarter: the device takes middle C, 261.6 Hz,
    // above -40 dBFS.
    const size_t deja = LitPcmFichier(capture).size();
    Souris(300, 60);
    Touche("space", 500000);
    std::vector<double> gauche;
    size_t debut = 0;
    const size_t fenetre = 8192, attaque = 2205;
    for (int essai = 0; essai < 150; essai++, usleep(100000)) {
        const std::vector<int16_t> s = LitPcmFichier(capture);
        gauche.clear();
        for (size_t i = deja & ~(size_t)1; i + 1 < s.size(); i += 2)
            gauche.push_back(s[i] / 32768.0);
        debut = 0;
        while (debut < gauche.size() && std::fabs(gauche[debut]) < 0.003)
            debut++;
        if (debut + attaque + fenetre <= gauche.size())
            break;
    }
    Capture("SoundFontProgramme-played");
    ASSERT_LE(debut + attaque + fenetre, gauche.size()) << "the note was heard";
    double energie = 0;
    for (size_t i = debut + attaque; i < debut + attaque + fenetre; i++)
        energie += gauche[i] * gauche[i];
    EXPECT_GT(20 * std::log10(std::sqrt(energie / fenetre)), -40) << "the note is loud enough";
    EXPECT_NEAR(HauteurFenetre(gauche, debut + attaque, fenetre, 200, 600), 261.63, 2.6) << "middle C";
    Touche("space", 300000);
    // Ctrl+S: the staff's instrument is the converted piano, with its
    // samples, not the sound base's.
    const std::string avantSauve = LitFichier(fichier_);
    EXPECT_NE(Sauve(avantSauve), avantSauve) << "the changed instrument is saved";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
    SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl p = doc->partitionCourante;
    const int16_t i = p && (*p)->nbPortees > 0 ? (*(*p)->portees[0])->indexInstrument : -1;
    ASSERT_TRUE(i >= 0 && i < (*p)->nbInstruments);
    const Instrument &sauve = (*p)->instruments[i];
    EXPECT_STREQ(sauve.nom, "Piano 1");
    EXPECT_EQ(sauve.sonBase, 0);
    Handle e = sauve.modele.echantillons[0][0];
    EXPECT_TRUE(e && *e && LitEnteteEchantillon(e).longueur > 1000);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace sound_font_program_test
