// The whole program opens a Standard MIDI File named on its command line: a
// melody played with uneven timing shows as a staff with its noteheads, and
// File > Save As writes a native score whose notes stand on written values.
// Driven with xdotool only; the MIDI file is written here byte by byte.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace import_midi_program_test {

namespace {

using namespace programme;

std::string Be(uint32_t v, int n)
{
    std::string s;
    for (int k = n - 1; k >= 0; k--)
        s += (char)(uint8_t)(v >> (8 * k));
    return s;
}

std::string Vlq(uint32_t v)
{
    std::string s(1, (char)(v & 0x7F));
    while (v >>= 7)
        s.insert(s.begin(), (char)(0x80 | (v & 0x7F)));
    return s;
}

// C4 D4 E4 F4 quarters, G4 A4 eighths and a half C5, at 480 ticks a quarter,
// each note starting up to 25 ticks off and released early.
std::string MelodieJouee()
{
    struct N {
        int on, off, cle;
    } notes[] = {{0, 450, 60},     {505, 940, 62},    {962, 1420, 64},   {1440, 1900, 65},
                 {1930, 2150, 67}, {2150, 2380, 69},  {2395, 3300, 72}};
    std::string d;
    int t = 0;
    for (const N &n : notes) {
        d += Vlq((uint32_t)(n.on - t)) + std::string{(char)0x90, (char)n.cle, (char)90};
        d += Vlq((uint32_t)(n.off - n.on)) + std::string{(char)0x80, (char)n.cle, (char)64};
        t = n.off;
    }
    d += std::string{0, (char)0xFF, 0x2F, 0};
    return "MThd" + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(480, 2) + "MTrk" + Be((uint32_t)d.size(), 4) + d;
}

// Two bars of quarter triplets, every note released early and every
// other one a little late, then a whole note.
std::string TripletsJoues()
{
    std::string d;
    int t = 0;
    for (int k = 0; k < 13; k++) {
        const int on = k < 12 ? k * 320 + (k % 2 ? 8 : 0) : 3840;
        const int off = k < 12 ? k * 320 + 285 : 3840 + 1800;
        const int cle = k < 12 ? 60 + k % 6 : 72;
        d += Vlq((uint32_t)(on - t)) + std::string{(char)0x90, (char)cle, (char)90};
        d += Vlq((uint32_t)(off - on)) + std::string{(char)0x80, (char)cle, (char)64};
        t = off;
    }
    d += std::string{0, (char)0xFF, 0x2F, 0};
    return "MThd" + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(480, 2) + "MTrk" + Be((uint32_t)d.size(), 4) + d;
}

struct NoteSauvee {
    int hauteur;
    uint32_t debut, duree;
    int nolet; // the tuplet code (low four bits of the tuplet byte)
};

// The notes of every staff of a saved score.
std::vector<NoteSauvee> NotesSauvees(const std::string &chemin)
{
    std::vector<NoteSauvee> v;
    for (const NoteSauveePortee &n : NotesSauveesPortees(chemin))
        v.push_back({n.e.hauteur, n.e.debut, n.e.duree, n.e.nolet[0] & 0x0F});
    return v;
}

// A piano melody and a clarinet part on two tracks, both silent through
// bars 2 and 3: the piano plays four quarters then a whole G, the clarinet
// a whole B flat (it reads C) then four quarters.
std::string DeuxPistesAvecSilences()
{
    auto Piste = [](int canal, int programme, const std::vector<std::vector<int>> &notes) {
        std::string d = Vlq(0) + std::string{(char)(0xC0 | canal), (char)programme};
        int t = 0;
        for (const std::vector<int> &n : notes) {
            d += Vlq((uint32_t)(n[0] - t)) + std::string{(char)(0x90 | canal), (char)n[2], (char)90};
            d += Vlq((uint32_t)(n[1] - n[0])) + std::string{(char)(0x80 | canal), (char)n[2], (char)64};
            t = n[1];
        }
        d += std::string{0, (char)0xFF, 0x2F, 0};
        return "MTrk" + Be((uint32_t)d.size(), 4) + d;
    };
    const std::string piano =
        Piste(0, 0, {{0, 470, 60}, {480, 950, 62}, {960, 1430, 64}, {1440, 1910, 65}, {5760, 7670, 67}});
    const std::string clarinette =
        Piste(1, 71, {{0, 1910, 70}, {5760, 6230, 62}, {6240, 6710, 64}, {6720, 7190, 65}, {7200, 7670, 67}});
    return "MThd" + Be(6, 4) + Be(1, 2) + Be(2, 2) + Be(480, 2) + piano + clarinette;
}

// A staff of a saved score: its name, its instrument's transposition, its
// notes and the rest lengths of each of its first four bars.
struct PorteeSauvee {
    std::string nom;
    int transposition = 0;
    std::vector<NoteSauvee> notes;
    std::vector<std::vector<uint32_t>> silences = std::vector<std::vector<uint32_t>>(4);
};

std::vector<PorteeSauvee> PorteesSauvees(const std::string &chemin)
{
    std::vector<PorteeSauvee> r;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return r;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->type != kPorteeStandard)
            continue;
        PorteeSauvee ps;
        ps.nom = (*p)->nom;
        const int16_t slot = (*p)->indexInstrument;
        if ((*partition)->instruments && slot >= 0 && slot < (*partition)->nbInstruments)
            ps.transposition = (*partition)->instruments[slot].transposition;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            const int16_t mesure = GetMesureElement(p, i);
            if (e.hauteur >= 0)
                ps.notes.push_back({e.hauteur, GetTempsElement(p, i), e.duree, e.nolet[0] & 0x0F});
            else if (mesure >= 0 && mesure < 4)
                ps.silences[(size_t)mesure].push_back(e.duree);
        }
        r.push_back(ps);
    }
    LibereDocumentNatif(doc);
    return r;
}

class ImportMidiProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        char nom[32];
        snprintf(nom, sizeof nom, "midiT%08d", (int)getpid());
        nom_ = nom;
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("ImportMidi-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Lance(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {nom_};
        argv.insert(argv.end(), args.begin(), args.end());
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", argv, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
    }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Capture(const std::string &nom)
    {
        ScreenImage image = Ecran();
        if (image.width)
            WritePngArtifact(nom, image.width, image.height, image.rgb);
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    // Opens the File menu and waits for its pane, then clicks an item row.
    bool MenuFichier(int yItem)
    {
        Clic(80, 9);
        for (int essai = 0; essai < 20; essai++, usleep(250000)) {
            const ScreenImage image = Ecran();
            int encre = 0;
            for (int y = 30; y < 400 && y < image.height; y++)
                for (int x = 66; x < 230 && x < image.width; x++)
                    if (Sombre(image.At(x, y))) {
                        encre++;
                        break;
                    }
            if (encre >= 100) {
                Clic(95, yItem);
                return true;
            }
        }
        return false;
    }

    // File > Save As..., a name, Return: a native score beside the MIDI
    // file, where the file selector starts for a document opened from a
    // folder. The program is quit after; the saved file's path.
    std::string EnregistreSous(const std::string &nom, const std::string &capture)
    {
        if (!MenuFichier(124)) {
            ADD_FAILURE() << "the File menu opens";
            return "";
        }
        programme::ReponseProgramme(p_, x_);
        Touche("ctrl+a");
        programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", nom}, 300, 20000);
        Touche("Return");
        const std::string chemin = home_ + "/" + nom + ".zel";
        struct stat etat;
        for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
            usleep(200000);
        Capture(capture);
        if (stat(chemin.c_str(), &etat) != 0) {
            ADD_FAILURE() << RunProgram({"find", home_, "-name", "*.zel"});
            return "";
        }
        Touche("ctrl+q");
        p_.Wait(20000);
        return chemin;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, nom_;
};

} // namespace

TEST_F(ImportMidiProgramme, AMidiFileOpensAsAQuantisedScoreAndSavesAsANativeScore)
{
    const std::string midi = home_ + "/melodie.mid";
    ASSERT_TRUE(EcritFichier(midi, MelodieJouee()));
    ASSERT_NO_FATAL_FAILURE(Lance({midi}));

    // The staff shows, with noteheads on it: dark ink between and around
    // the lines, right of the clef and time signature.
    const std::vector<int> lignes = AttendLignesPortee(fenetre_);
    Capture("ImportMidi-1-opened");
    ASSERT_EQ(lignes.size(), 5u) << "the imported melody shows one staff";
    {
        const ScreenImage image = Ecran();
        const int interligne = (lignes[4] - lignes[0]) / 4;
        // Columns holding a notehead: ink on a row halfway between two lines
        // or a space below, over at least half a space's width.
        int tetes = 0, suite = 0;
        for (int x = 150; x < image.width; x++) {
            bool encre = false;
            for (int y = lignes[0] - interligne; y <= lignes[4] + 2 * interligne && !encre; y++) {
                bool surLigne = false;
                for (int l : lignes)
                    surLigne = surLigne || std::abs(y - l) <= 1;
                if (!surLigne && Sombre(image.At(x, y)) && Sombre(image.At(x, y + 1)) && Sombre(image.At(x, y - 1)))
                    encre = true;
            }
            suite = encre ? suite + 1 : 0;
            if (suite == interligne * 3 / 4)
                tetes++;
        }
        // C D E F each, the beamed G and A together (the beam joins their
        // columns), the half note's hollow head not at all: five runs.
        EXPECT_GE(tetes, 5) << "the notes right of the clef and signature are drawn";
    }

    const std::string chemin = EnregistreSous("imported", "ImportMidi-2-saved");
    ASSERT_FALSE(chemin.empty());

    // Written values: the uneven playing stands on the beat.
    const std::vector<NoteSauvee> notes = NotesSauvees(chemin);
    const NoteSauvee attendues[] = {{60, 0, 40320, 0},      {62, 40320, 40320, 0},  {64, 80640, 40320, 0},
                                    {65, 120960, 40320, 0}, {67, 161280, 20160, 0}, {69, 181440, 20160, 0},
                                    {72, 201600, 80640, 0}};
    ASSERT_EQ(notes.size(), 7u);
    for (size_t k = 0; k < 7; k++) {
        EXPECT_EQ(notes[k].hauteur, attendues[k].hauteur) << k;
        EXPECT_EQ(notes[k].debut, attendues[k].debut) << k;
        EXPECT_EQ(notes[k].duree, attendues[k].duree) << k;
    }
}

TEST_F(ImportMidiProgramme, PlayedTripletsOpenAsTripletsAndSaveSo)
{
    const std::string midi = home_ + "/triolets.mid";
    ASSERT_TRUE(EcritFichier(midi, TripletsJoues()));
    ASSERT_NO_FATAL_FAILURE(Lance({midi}));
    ASSERT_EQ(AttendLignesPortee(fenetre_).size(), 5u) << "the triplets show on one staff";
    Capture("ImportMidi-3-triplets");
    const std::string chemin = EnregistreSous("triplets", "ImportMidi-4-triplets-saved");
    ASSERT_FALSE(chemin.empty());

    // Four groups of three quarter triplets, each note marked as a triplet,
    // then the whole note, plain.
    const std::vector<NoteSauvee> notes = NotesSauvees(chemin);
    ASSERT_EQ(notes.size(), 13u);
    for (size_t k = 0; k < 12; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(notes[k].hauteur, 60 + (int)k % 6);
        EXPECT_EQ(notes[k].debut, 26880u * k);
        EXPECT_EQ(notes[k].duree, 26880u);
        EXPECT_EQ(notes[k].nolet, 3);
    }
    EXPECT_EQ(notes[12].debut, 322560u);
    EXPECT_EQ(notes[12].duree, 161280u);
    EXPECT_LE(notes[12].nolet, 1) << "a plain value";
}

TEST_F(ImportMidiProgramme, TwoTracksWithAClarinetAndSilentBarsOpenAsAWrittenScore)
{
    const std::string midi = home_ + "/duo.mid";
    ASSERT_TRUE(EcritFichier(midi, DeuxPistesAvecSilences()));
    ASSERT_NO_FATAL_FAILURE(Lance({midi}));
    ASSERT_GE(AttendLignesPortee(fenetre_).size(), 5u);
    programme::ReponseProgramme(p_, x_);
    Capture("ImportMidi-5-duo");
    EXPECT_EQ(LignesPortee(Ecran(), 200, 500).size(), 10u) << "a staff for each track";
    const std::string chemin = EnregistreSous("duo", "ImportMidi-6-duo-saved");
    ASSERT_FALSE(chemin.empty());

    const std::vector<PorteeSauvee> portees = PorteesSauvees(chemin);
    ASSERT_EQ(portees.size(), 2u);
    const PorteeSauvee &piano = portees[0], &clarinette = portees[1];
    auto Hauteurs = [](const PorteeSauvee &p) {
        std::vector<int> h;
        for (const NoteSauvee &n : p.notes)
            h.push_back(n.hauteur);
        return h;
    };
    EXPECT_EQ(Hauteurs(piano), (std::vector<int>{60, 62, 64, 65, 67}));
    EXPECT_EQ(piano.transposition, 0);
    // The clarinet part is written a tone above what it sounds.
    EXPECT_EQ(Hauteurs(clarinette), (std::vector<int>{72, 64, 66, 67, 69}));
    EXPECT_EQ(clarinette.transposition, -2);
    // Each silent bar holds one whole-bar rest on both staves.
    for (const PorteeSauvee &p : portees) {
        SCOPED_TRACE(p.nom);
        EXPECT_TRUE(p.silences[0].empty());
        EXPECT_EQ(p.silences[1], (std::vector<uint32_t>{161280}));
        EXPECT_EQ(p.silences[2], (std::vector<uint32_t>{161280}));
        EXPECT_TRUE(p.silences[3].empty());
        ASSERT_FALSE(p.notes.empty());
        EXPECT_EQ(p.notes.back().debut + p.notes.back().duree, 4u * 161280);
    }
}

}  // namespace import_midi_program_test
