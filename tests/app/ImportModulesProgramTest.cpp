// A four-channel "M.K." module and a ScreamTracker 3 module of the same
// tune imported in the whole program, driven with xdotool only: File >
// Import, the MOD or S3M row, the file typed into the selector; Space plays
// the score and the sound device (an .asoundrc that writes a WAV file)
// hears the module's three notes at the rows the file puts them (rows 0, 8
// and 16 at speed 6, tempo 125: 120 ms a row) with the pitches its one
// looping sine sample gives them (periods 428, 381 and 339: 60, 62, 64).
// The same file rendered by openmpt123 is the reference: the program's
// notes must start as far apart as the reference's, within one row. Rows
// 10 to 12 of the Import submenu read "Style...", "MOD...", "S3M...".
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace import_modules_program_test {

namespace {

using namespace programme;

const int kPeriode = 32; // samples a cycle of the sine sample
const int kLongueur = 1024;

std::string Sinus()
{
    std::string s(kLongueur, '\0');
    for (int i = 0; i < kLongueur; i++)
        s[i] = (char)(int8_t)lround(100.0 * std::sin(2 * M_PI * i / kPeriode));
    return s;
}

std::string Module()
{
    std::string o = std::string("tune").append(16, '\0');
    for (int k = 0; k < 31; k++) {
        std::string h(30, '\0');
        if (k == 0) {
            h.replace(0, 4, "sine");
            h[22] = (char)(kLongueur / 2 >> 8);
            h[23] = (char)(kLongueur / 2);
            h[25] = 64;
            h[28] = (char)(kLongueur / 2 >> 8);
            h[29] = (char)(kLongueur / 2);
        }
        o += h;
    }
    o += std::string("\x01\x7f", 2) + std::string(128, '\0') + "M.K.";
    std::string p((size_t)64 * 4 * 4, '\0');
    auto cellule = [&p](int rangee, int echantillon, int periode, int commande, int parametre) {
        char *c = &p[(size_t)rangee * 16];
        c[0] = (char)((echantillon & 0xF0) | (periode >> 8));
        c[1] = (char)(periode & 0xFF);
        c[2] = (char)((echantillon & 0x0F) << 4 | commande);
        c[3] = (char)parametre;
    };
    cellule(0, 1, 428, 0xF, 6);
    cellule(8, 1, 381, 0, 0);
    cellule(16, 1, 339, 0, 0);
    cellule(24, 0, 0, 0xC, 0);
    return o + p + Sinus();
}

std::string ModuleS3M()
{
    std::string o(96, '\0');
    o.replace(0, 4, "tune");
    auto mot16 = [&o](size_t at, int v) {
        o[at] = (char)v;
        o[at + 1] = (char)(v >> 8);
    };
    mot16(32, 1); // orders
    mot16(34, 1); // instruments
    mot16(36, 1); // patterns
    mot16(42, 1); // signed samples
    o[28] = 0x1A;
    o[29] = 16;           // a module
    mot16(40, 0x1320);    // written by ScreamTracker 3.20
    o.replace(44, 4, "SCRM");
    o[48] = 64;
    o[49] = 6;
    o[50] = 125;
    o[51] = (char)0xB0;   // stereo, master volume 48
    for (int c = 0; c < 32; c++)
        o[64 + c] = (char)(c == 0 ? 0 : c == 1 ? 8 : 0xFF); // left 1, right 1, the rest unused
    o += '\0';                       // order 0
    o += std::string("\x07\x00", 2); // instrument at 0x70
    o += std::string("\x0c\x00", 2); // pattern at 0xC0
    o.resize(0x70, '\0');
    std::string h(80, '\0');
    h[0] = 1;
    h[14] = 0x0D; // data at 0xD0 (before the pattern's bytes end: moved below)
    o += h;
    o.resize(0xC0, '\0');
    // Rows 0, 8, 16: C-4, D-4, E-4 of instrument 1; row 24: volume 0.
    std::string corps;
    for (int r = 0; r < 64; r++) {
        if (r == 0 || r == 8 || r == 16)
            corps += std::string("\x20", 1) + (char)(0x40 + r / 4) + '\x01';
        if (r == 24)
            corps += std::string("\x40\x00", 2);
        corps += '\0';
    }
    std::string l(2, '\0');
    l[0] = (char)(corps.size() + 2);
    o += l + corps;
    o.resize((o.size() + 15) / 16 * 16, '\0');
    const size_t donnees = o.size();
    const size_t e = 0x70;
    o[e + 13] = 0;
    mot16(e + 14, (int)(donnees / 16));
    for (int k = 0; k < 4; k++) {
        o[e + 16 + k] = (char)((kLongueur >> (8 * k)) & 0xFF);
        o[e + 24 + k] = (char)((kLongueur >> (8 * k)) & 0xFF);
    }
    o[e + 28] = 64;
    o[e + 31] = 1;
    // C2spd 8287: middle C plays the rate an Amiga plays period 428 at.
    o[e + 32] = (char)(8287 & 0xFF);
    o[e + 33] = (char)(8287 >> 8);
    o.replace(e + 48, 4, "sine");
    o.replace(e + 76, 4, "SCRS");
    return o + Sinus();
}

// File's Import line, and the rows of its submenu (from 0).
const size_t kLigneImport = 7;
const size_t kRangeeMOD = 10;
const size_t kRangeeS3M = 11;

class ImportModules : public ProgrammeMenuFichier {
protected:
    ImportModules() : ProgrammeMenuFichier("brevano", "ImportModules") {}
    void SetUp() override
    {
        ProgrammeMenuFichier::SetUp();
        if (HasFatalFailure())
            return;
        entendu_ = home_ + "/out.wav";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu_ + "\"\n  format \"wav\"\n}\n"));
    }
    // The pitch heard every 10 ms.
    static std::vector<double> Hauteurs(const std::vector<double> &s)
    {
        std::vector<double> v;
        for (size_t debut = 0; debut + 2048 <= s.size(); debut += 441)
            v.push_back(HauteurFenetre(s, debut, 2048));
        return v;
    }
    void Joue(const std::string &nom, const std::string &octets, size_t rangee)
    {
        RunProgram({"mkdir", "-p", dossier_});
        const std::string chemin = dossier_ + "/" + nom;
        ASSERT_TRUE(EcritFichier(chemin, octets));
        Reference(chemin);
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Lance());
        const std::vector<int> piano = LignesPortee(EcranFenetre(fenetre_), 250, 600);
        ASSERT_TRUE(ChoisitSousMenuFichier(kLigneImport, rangee, "ImportModules-menu-" + nom));
        TapeNom(nom, false);
        // The module's score replaces the piano score at the front.
        std::vector<int> lignes;
        for (int essai = 0; essai < 300 && (lignes.size() < 5 || lignes == piano); essai++, usleep(200000))
            lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
        ASSERT_GE(lignes.size(), 5u) << "the sample's staff shows";
        ASSERT_NE(lignes, piano) << "the module's score is at the front\n" << p_.Stderr();
        ASSERT_TRUE(AttendCalme(fenetre_));
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"});
        usleep(300000);
        RunXdotool({"key", "space"});

        double debuts[3] = {-1, -1, -1};
        for (int essai = 0; essai < 40 && debuts[2] < 0; essai++) {
            sleep(1);
            Debuts(LitFichier(entendu_), debuts);
        }
        ScreenImage image;
        if (CaptureWindow(fenetre_, image))
            WritePngArtifact("ImportModules-" + nom, image.width, image.height, image.rgb);
        ASSERT_GE(debuts[2], 0) << "heard the three notes in order: " << debuts[0] << " " << debuts[1] << "\n"
                                << p_.Stderr();
        // Eight rows of 120 ms from one note to the next, within a row.
        EXPECT_NEAR(debuts[1] - debuts[0], 0.96, 0.12);
        EXPECT_NEAR(debuts[2] - debuts[0], 1.92, 0.12);
        EXPECT_NEAR(debuts[1] - debuts[0], reference_[1] - reference_[0], 0.12);
        EXPECT_NEAR(debuts[2] - debuts[0], reference_[2] - reference_[0], 0.12);
    }
    // Where each of the three notes is first heard in a 44.1 kHz stereo WAV.
    static void Debuts(const std::string &wav, double debuts[3])
    {
        // The Amiga's rate for each period, over the sample's cycle.
        const double attendues[] = {7093789.2 / (2 * 428) / kPeriode, 7093789.2 / (2 * 381) / kPeriode,
                                    7093789.2 / (2 * 339) / kPeriode};
        const std::vector<double> h = Hauteurs(SignalStereo16(wav.size() > 44 ? wav.substr(44) : ""));
        int k = 0;
        for (size_t i = 0; i < h.size() && k < 3; i++)
            if (std::fabs(h[i] - attendues[k]) <= attendues[k] * 0.015)
                debuts[k++] = (double)i * 0.01;
    }
    // openmpt123 renders the fixture: the reference onsets.
    void Reference(const std::string &nom)
    {
        int statut = -1;
        const std::string sortie = RunProgram({"openmpt123", "--render", "--samplerate", "44100", "--channels", "2",
                                               "--no-float", "--quiet", nom},
                                              &statut, 60000);
        ASSERT_EQ(statut, 0) << sortie;
        Debuts(LitFichier(nom + ".wav"), reference_);
        ASSERT_GE(reference_[2], 0) << "the reference render holds the three notes";
        EXPECT_NEAR(reference_[1] - reference_[0], 0.96, 0.12) << "eight rows of 120 ms";
    }
    std::string entendu_;
    double reference_[3] = {-1, -1, -1};
};

} // namespace

TEST_F(ImportModules, SpacePlaysTheModuleNotesAtTheirRowsAndPitches)
{
    const char *kNoms[] = {"Style", "MOD", "S3M"};
    for (int k = 0; k < 3; k++)
        EXPECT_TRUE(ItemAvecPoints(ItemMenuRessource(bin_, 137, 10 + k), kNoms[k]))
            << "row " << 10 + k << ": " << ItemMenuRessource(bin_, 137, 10 + k);
    Joue("tune.mod", Module(), kRangeeMOD);
}

TEST_F(ImportModules, SpacePlaysTheScreamTrackerNotesAtTheirRowsAndPitches)
{
    Joue("tune.s3m", ModuleS3M(), kRangeeS3M);
}

}  // namespace import_modules_program_test
