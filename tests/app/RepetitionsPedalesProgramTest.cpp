// Bar repeat signs and sustain pedals in the whole program, driven with
// xdotool only. A new score gets four quarters in its first bar and the
// one-bar repeat tool of the note-values palette on its second bar: saved
// with File > Save As... as "rep.mid", python3-mido reads the four notes
// twice, the second time a bar later, and Space plays the eight notes on
// the sound device. A MIDI file written by python3-mido with the sustain
// pedal down at its start and up two beats later is opened and saved
// again as MIDI: the pedal comes back at the same times, down 127 and up
// 0; saved as a score, the file holds one pedal-down and one pedal-up
// object.
#include "BREDYNAMICS.h"
#include "BrePedales.h"
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "MidoTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace repetitions_pedales_program_test {

namespace {

using mido_test::PythonMido;

using namespace programme;

// File is the second title of the menu bar, and Save As... its fifth text
// line (New, Open, Close, Save, Save As).
const size_t kTitreFichier = 1;
const size_t kLigneEnregistrerSous = 4;
// The one-bar repeat toggle of the note-values palette: item 16, the
// second row's sixth cell, at (150, 38)-(178, 76) of the palette.
const int kRepetitionX = 164, kRepetitionY = 57;

// Every note on and sustain change of a file: kind, key or value, beat.
const char kLit[] = "import sys, mido\n"
                    "f = mido.MidiFile(sys.argv[1])\n"
                    "for t in f.tracks:\n"
                    "    n = 0\n"
                    "    for m in t:\n"
                    "        n += m.time\n"
                    "        if m.type == 'note_on' and m.velocity > 0:\n"
                    "            print('note', m.note, n / f.ticks_per_beat)\n"
                    "        elif m.type == 'control_change' and m.control == 64:\n"
                    "            print('pedal', m.value, n / f.ticks_per_beat)\n";

// 480 ticks a quarter, 120 bpm, 4/4: a C5 held for a whole bar, the pedal
// down at its start and up two beats later.
const char kEcritPedale[] = "import sys, mido\n"
                            "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                            "c = mido.MidiTrack(); f.tracks.append(c)\n"
                            "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                            "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                            "t = mido.MidiTrack(); f.tracks.append(t)\n"
                            "t.append(mido.Message('note_on', channel=0, note=72, velocity=80, time=0))\n"
                            "t.append(mido.Message('control_change', channel=0, control=64, value=127, time=0))\n"
                            "t.append(mido.Message('control_change', channel=0, control=64, value=0, time=960))\n"
                            "t.append(mido.Message('note_off', channel=0, note=72, velocity=0, time=960))\n"
                            "f.save(sys.argv[1])\n";

struct Evenement {
    std::string genre;
    int valeur;
    double temps;
};

std::vector<Evenement> Analyse(const std::string &texte)
{
    std::vector<Evenement> r;
    std::istringstream in(texte);
    Evenement e;
    while (in >> e.genre >> e.valeur >> e.temps)
        r.push_back(e);
    return r;
}

std::string Decrit(const std::vector<Evenement> &v)
{
    std::ostringstream o;
    for (const Evenement &e : v)
        o << "[" << e.genre << " " << e.valeur << " " << e.temps << "] ";
    return o.str();
}

class RepetitionsPedalesProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        entendu_ = home_ + "/out.wav";
        // As a person writes it: the default device is a file, no hint.
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu_ + "\"\n  format \"wav\"\n}\n"));
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        dossier_ = home_ + "/Zelvor Documents/Music";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "RepetitionsPedales-end");
    }
    void Demarre()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"reprises"}, &fenetre_));
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Ecarte()
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    // File > Save As..., the name typed over the proposed one, Return; the
    // file's path once it is there (empty after 30 s).
    std::string EnregistreSous(const std::string &nom)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
        if (p.bas - p.haut <= 100)
            return std::string();
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        if (lignes.size() <= kLigneEnregistrerSous)
            return std::string();
        const std::pair<int, int> item = lignes[kLigneEnregistrerSous];
        Clic((p.gauche + p.droite) / 2, (item.first + item.second) / 2);
        programme::ReponseProgramme(p_, x_);
        programme::XdotoolPuisRepos(p_, x_, {"key", "ctrl+a"}, 300, 20000);
        programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", nom}, 300, 20000);
        RunXdotool({"key", "Return"});
        const std::string chemin = dossier_ + "/" + nom;
        struct stat etat;
        for (int essai = 0; essai < 150 && stat(chemin.c_str(), &etat) != 0; essai++)
            usleep(200000);
        // The file appears whole, by a rename.
        return stat(chemin.c_str(), &etat) == 0 ? chemin : std::string();
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_, entendu_;
};

} // namespace

TEST_F(RepetitionsPedalesProgramme, AOneBarRepeatSignIsSavedToMidiAndPlayedAsTheBarBefore)
{
    const std::string python = PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";

    // The quarter of the note-values palette, then C4, E4, G4 and C5.
    int px, py;
    ASSERT_TRUE(PointNoirePalette(bin_, &px, &py));
    Clic(px, py);
    Ecarte();
    for (int k = 0; k < 4; k++) {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNotePremiereMesure(EcranFenetre(fenetre_), lignes, k, &x, &y)) << "note " << k;
        Clic(x, y);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "RepetitionsPedales-0-notes");
    // The one-bar repeat tool, then a click on the staff inside bar 2.
    Clic(px - 136 + kRepetitionX, py - 19 + kRepetitionY);
    Ecarte();
    ScreenImage image = EcranFenetre(fenetre_);
    const std::vector<int> l = LignesPortee(image, 200, 500);
    int debut = 0, barre = 0;
    ASSERT_EQ(l.size(), 5u);
    ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre));
    Clic(barre + (l[4] - l[0]) * 2, l[2] - (l[4] - l[0]) / 8);
    Ecarte();
    CaptureFenetre(fenetre_, "RepetitionsPedales-1-sign");

    const std::string chemin = EnregistreSous("rep.mid");
    ASSERT_FALSE(chemin.empty()) << "the MIDI file was written";
    const std::vector<Evenement> lu = Analyse(RunProgram({python, "-c", kLit, chemin}));
    std::vector<Evenement> notes;
    for (const Evenement &e : lu)
        if (e.genre == "note")
            notes.push_back(e);
    ASSERT_EQ(notes.size(), 8u) << Decrit(lu);
    const int cles[] = {60, 64, 67, 72};
    for (size_t k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(notes[k].valeur, cles[k % 4]);
        EXPECT_DOUBLE_EQ(notes[k].temps, (double)k) << "quarters one after the other, the repetition a bar on";
    }

    // Space plays the score: the device hears the bar twice.
    Ecarte();
    RunXdotool({"key", "space"});
    const std::vector<double> attendues = {261.63, 329.63, 392.00, 523.25, 261.63, 329.63, 392.00, 523.25};
    std::vector<double> entendues;
    EcouteHauteurs ecoute;
    for (int essai = 0; essai < 60 && !EntenduesDansLOrdre(entendues, attendues); essai++) {
        sleep(1);
        const std::string octets = LitFichier(entendu_);
        entendues = ecoute.Entendues(SignalStereo16(octets.size() > 44 ? octets.substr(44) : ""));
    }
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, attendues))
        << "heard: " << ListeHauteurs(entendues) << "\n" << p_.Stderr();
}

TEST_F(RepetitionsPedalesProgramme, AMidiFilesSustainPedalComesBackAndIsSavedAsPedalObjects)
{
    const std::string python = PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    RunProgram({"mkdir", "-p", dossier_});
    const std::string source = dossier_ + "/ped.mid";
    RunProgram({python, "-c", kEcritPedale, source});
    ASSERT_EQ(Analyse(RunProgram({python, "-c", kLit, source})).size(), 3u) << "the file was written";

    ASSERT_NO_FATAL_FAILURE(Demarre());
    // File > Open (Ctrl+O), "ped", Return.
    programme::XdotoolPuisRepos(p_, x_, {"key", "ctrl+o"}, 300, 20000);
    programme::XdotoolPuisRepos(p_, x_, {"type", "ped"}, 300, 20000);
    RunXdotool({"key", "Return"});
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "RepetitionsPedales-2-opened");
    ASSERT_GE(lignes.size(), 5u) << "the file opens on a staff";
    ASSERT_TRUE(AttendCalme(fenetre_));

    const std::string midi = EnregistreSous("pedale.mid");
    ASSERT_FALSE(midi.empty()) << "the MIDI file was written";
    std::vector<Evenement> pedales;
    const std::vector<Evenement> lu = Analyse(RunProgram({python, "-c", kLit, midi}));
    for (const Evenement &e : lu)
        if (e.genre == "pedal")
            pedales.push_back(e);
    ASSERT_EQ(pedales.size(), 2u) << Decrit(lu);
    EXPECT_EQ(pedales[0].valeur, 127);
    EXPECT_DOUBLE_EQ(pedales[0].temps, 0.0);
    EXPECT_EQ(pedales[1].valeur, 0);
    EXPECT_DOUBLE_EQ(pedales[1].temps, 2.0);

    const std::string natif = EnregistreSous("pedale.zel");
    ASSERT_FALSE(natif.empty()) << "the score was written";
    SDoc *doc = OuvreDocumentNatifChemin(natif.c_str());
    ASSERT_NE(doc, nullptr);
    int enfoncees = 0, relevees = 0;
    for (int16_t s = 0; s < (*doc->partitionCourante)->nbPortees; s++) {
        PorteeHdl p = (*doc->partitionCourante)->portees[s];
        for (int16_t k = 0; k < GetNbDynamiquesPortee(p); k++) {
            const DynamiquePortee *d = GetDynamiquePortee(p, k);
            enfoncees += d->genre == kGenrePedaleEnfoncee && d->debut == 0 && d->niveau == 100;
            relevees += d->genre == kGenrePedaleRelevee && d->debut == 2 * 40320 && d->niveau == 0;
        }
    }
    LibereDocumentNatif(doc);
    EXPECT_EQ(enfoncees, 1);
    EXPECT_EQ(relevees, 1);
}

}  // namespace repetitions_pedales_program_test
