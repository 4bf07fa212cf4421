// A MIDI file whose instrument has an effect preset for imports, in the
// whole program driven with xdotool only: python3-mido writes one track
// of four Choir Aahs notes on channel 1, File > Import > MIDI File... and
// the file selector import it, File > Save As... "choeur.zel" writes a
// score whose staff holds one effect mark with the preset "MidiFx.rsrc"
// names for the sound, and Space plays it at the sound device (an ALSA
// file plugin) with the reverb tail of the preset: sound after the last
// note where the same score rendered without its mark is silent.
#include "AttenteTestSupport.h"
#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreFXs.h"
#include "BreRenduAudio.h"
#include "BreAffichageExportAudio.h"
#include "BreSortieNum.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MidoTestSupport.h"
#include "MpegTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace effets_import_midi_program_test {

namespace {

using namespace programme;

// File is the second title of the menu bar; Import its eighth text line;
// MIDI File... the sixth row of its submenu.
const size_t kTitreFichier = 1;
const size_t kLigneImport = 7;
const size_t kLigneMidi = 5;

// Program 52 (Choir Aahs, sound 5200: "Choir hall.fx") on channel 1, four
// eighth notes at 120 a quarter: the notes end at one second, the bar at
// two.
const char kEcrit[] = "import sys, mido\n"
                      "f = mido.MidiFile(ticks_per_beat=480)\n"
                      "t = mido.MidiTrack(); f.tracks.append(t)\n"
                      "t.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                      "t.append(mido.Message('program_change', program=52, channel=0, time=0))\n"
                      "for n in (60, 64, 67, 72):\n"
                      "    t.append(mido.Message('note_on', note=n, velocity=100, channel=0, time=0))\n"
                      "    t.append(mido.Message('note_off', note=n, velocity=64, channel=0, time=240))\n"
                      "t.append(mido.MetaMessage('end_of_track', time=960))\n"
                      "f.save(sys.argv[1])\n";

// The mean square of a stretch of samples.
double Energie(const std::vector<double> &s, size_t debut, size_t n)
{
    double e = 0;
    size_t k = 0;
    for (size_t i = debut; i < debut + n && i < s.size(); i++, k++)
        e += s[i] * s[i];
    return k ? e / (double)k : 0;
}

// The first sample past a small threshold.
size_t Attaque(const std::vector<double> &s)
{
    size_t i = 0;
    while (i < s.size() && std::fabs(s[i]) < 200)
        i++;
    return i;
}

class EffetsImportMidiProgramme : public ProgrammeSurPartition {};

} // namespace

TEST_F(EffetsImportMidiProgramme, ImportedChoirGetsItsReverbMarkSavedAndHeard)
{
    const std::string python = mido_test::PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido writes the file";
    // The file selector starts in the Music folder of the user's documents.
    const std::string musique = home_ + "/Zelvor Documents/Music";
    ASSERT_EQ(RunCommand({"mkdir", "-p", musique}), 0);
    ASSERT_EQ(RunCommand({python, "-c", kEcrit, musique + "/choeur.mid"}), 0);

    const std::string capture = CaptureAlsaToFile();
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Import > MIDI File...
    ScreenImage image;
    const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
    ASSERT_GT(p.bas - p.haut, 100) << "the File menu opens";
    const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
    ASSERT_GT(items.size(), kLigneImport);
    const int y = (items[kLigneImport].first + items[kLigneImport].second) / 2;
    // The pointer at rest on a row for 300 ms opens its submenu.
    auto pointe = [this](int h, int v) {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h), std::to_string(v)}, 300);
    };
    pointe(p.gauche + 30, y);
    pointe(p.gauche + 40, y);
    int dessous = 0;
    const ScreenImage avant = image;
    AttendQue(
        [&] {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
            return dessous >= 200;
        },
        10000, 100);
    Capture("EffetsImportMidi-1-submenu");
    PanneauMenu s;
    s.gauche = p.droite + 1;
    s.droite = p.droite + 100;
    s.haut = items[kLigneImport].first - 3;
    s.bas = y + dessous;
    const std::vector<std::pair<int, int>> rangees = LignesPanneau(image, s);
    ASSERT_GT(rangees.size(), kLigneMidi) << "the Import submenu opens with its rows";
    pointe(s.gauche + 20, y);
    const int yMidi = (rangees[kLigneMidi].first + rangees[kLigneMidi].second) / 2;
    pointe(s.gauche + 20, yMidi);
    const ScreenImage menus = EcranFenetre(fenetre_);
    Clic(s.gauche + 20, yMidi);
    ASSERT_TRUE(AttendChangement(fenetre_, menus)) << "the file selector shows";
    Repos(0, 200, 10000);
    Capture("EffetsImportMidi-2-selector");
    // "ch" picks choeur.mid; Return opens it, Return confirms the import's
    // options.
    Xdotool({"type", "ch"}, 600);
    Touche("Return", 1500000);
    Capture("EffetsImportMidi-3-options");
    // At rest, the program shows either the imported staff or the options.
    std::vector<int> lignes = LignesPortee(EcranFenetre(fenetre_), 150, 600);
    if (lignes.size() < 5)
        Touche("Return", 1000000);
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 150, 600);
    Capture("EffetsImportMidi-4-imported");
    ASSERT_GE(lignes.size(), 5u) << "the imported staff shows";
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Save As... "choeur.zel".
    const ScreenImage ecranPartition = EcranFenetre(fenetre_);
    Touche("ctrl+shift+s", 300000);
    ASSERT_TRUE(AttendChangement(fenetre_, ecranPartition)) << "the Save As dialog shows";
    Capture("EffetsImportMidi-5-save");
    Touche("ctrl+a", 300000);
    Xdotool({"type", "--delay", "60", "choeur.zel"}, 300);
    Touche("Return", 500000);
    const std::string sauve = musique + "/choeur.zel";
    struct stat etat;
    for (int essai = 0; essai < 100 && stat(sauve.c_str(), &etat) != 0; essai++)
        usleep(200000);
    Capture("EffetsImportMidi-6-saved");
    ASSERT_EQ(stat(sauve.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.zel"});

    // Space plays the score, through its end and the tail: two seconds of
    // sound reach the device, which then stays silent.
    Souris(600, 60);
    Touche("space", 500000);
    AttendFichierStable(capture, 44100u * 4 * 2);
    Capture("EffetsImportMidi-7-played");
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);

    // The saved staff: one mark, the preset of the sound, not shown.
    ObjetFX preset;
    memset(&preset, 0, sizeof preset);
    ASSERT_TRUE(LitFichierFx((bin_ + "/FXs/Choir hall.fx").c_str(), &preset));
    SDoc *doc = OuvreDocumentNatifChemin(sauve.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    int marques = 0;
    PorteeHdl choeur = nullptr;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl q = (*partition)->portees[k];
        if (GetNbFXPortee(q) > 0) {
            choeur = q;
            marques += GetNbFXPortee(q);
        }
    }
    ASSERT_EQ(marques, 1) << "one effect mark in the score";
    const ObjetFX &m = *GetFXPortee(choeur, 0);
    EXPECT_STREQ(m.nom, "Choir hall");
    EXPECT_EQ(m.etendue.left, 0);
    EXPECT_EQ(m.etendue.top, -59);
    EXPECT_EQ(m.etendue.right, 215000);
    EXPECT_EQ(m.etendue.bottom, -27);
    EXPECT_EQ(m.affiche, 0);
    EXPECT_EQ(memcmp(&m.parametres, &preset.parametres, sizeof preset.parametres), 0);
    EXPECT_EQ(m.parametres.activiteReverb, 4);

    // What reached the device, left channel: sound after the notes' end.
    const std::vector<int16_t> son = LitPcmFichier(capture);
    std::vector<double> joue;
    for (size_t i = 0; i + 1 < son.size(); i += 2)
        joue.push_back(son[i]);
    const size_t debut = Attaque(joue);
    ASSERT_LT(debut + 88200, joue.size()) << "the score sounded for two seconds";
    // The notes over their first 0.8 s; the tail from 1.6 to 1.95 s, the
    // notes having ended at 1 s and the bar ending at 2 s.
    const double notes = Energie(joue, debut + 4410, 30000);
    const double queue = Energie(joue, debut + 70560, 15435);
    ASSERT_GT(notes, 0);

    // The same score without its mark, rendered here: no tail.
    SupprimeFXPortee(choeur, 0);
    setenv("WTELO", (bin_ + "/Wtelo").c_str(), 1);
    FixeDossierInstallation(bin_.c_str());
    InitCheminDigitUser();
    ASSERT_TRUE(FermeBaseSon());
    FixeDriverSubstitution(nullptr);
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
    snprintf(nom, sizeof nom, "%s", (home_ + "/sec").c_str());
    ASSERT_TRUE(SauveAudioRendu(doc, kTypeExportBrut, &r, nom, sizeof nom, 0));
    SetExportSansDialogue(false);
    FermeSortieNumerique(true);
    LibereDocumentNatif(doc);
    const std::vector<int16_t> brut = LitPcmFichier(nom);
    std::vector<double> sec;
    for (size_t i = 0; i + 1 < brut.size(); i += 2)
        sec.push_back(brut[i]);
    const size_t debutSec = Attaque(sec);
    ASSERT_LT(debutSec + 88200, sec.size());
    const double notesSec = Energie(sec, debutSec + 4410, 30000);
    const double queueSec = Energie(sec, debutSec + 70560, 15435);
    ASSERT_GT(notesSec, 0);
    EXPECT_LT(queueSec / notesSec, 1e-3) << "the dry render is silent after the notes";
    EXPECT_GT(queue / notes, 1e-2) << "the reverb rings on after the notes";
}

}  // namespace effets_import_midi_program_test
