// A score saved as a WAVE file in the whole program, driven with xdotool
// only: the new score the program starts on, four A4 quarters clicked on its staff, File > Save in
// Another Format > WAVE..., OK in the export's options and "a4" typed in
// the file selector. soxi reads a 44100 Hz 16-bit stereo WAV as long as
// the score plays plus the 2000 ms tail, whose spectrum peaks at 440 Hz;
// Space then still plays at the sound device, as loud as before. Then the
// same export into a nearly full folder where an older a4.wav waits: one
// message with the system's reason, the old file kept byte for byte.
#include "AttenteTestSupport.h"
#include "ExportAudioProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <dirent.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace export_audio_program_test {

namespace {

using namespace programme;
using namespace export_audio_programme;

// WAVE... is the thirteenth text line of the formats submenu.
const size_t kLigneWave = 12;

class ExportAudioProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    ExportAudioProgramme() : export_audio_programme::ExportAudioProgramme("ExportAudio") {}
    // Space, what the device heard until it played an A4 for a second,
    // and Space again, which stops it.
    Entendu Joue()
    {
        const size_t avant = LitFichier(brut_).size();
        RunXdotool({"key", "space"});
        Entendu e;
        for (int essai = 0; essai < 60 && std::fabs(e.hauteur - 440) > 3; essai++) {
            usleep(500000);
            const std::string octets = LitFichier(brut_);
            if (octets.size() > avant + 44100 * 4)
                e = Ecoute(SignalStereo16(octets.substr(avant)));
        }
        // Stopped, the program rests.
        Envoie({"key", "space"});
        return e;
    }

    void MenuWave() { MenuFormat(kLigneWave); }
};

} // namespace

TEST_F(ExportAudioProgramme, FourQuartersSavedAsWaveFromTheMenu)
{
    if (!HaveCommand("soxi"))
        GTEST_SKIP() << "sox is not installed";
    ASSERT_NO_FATAL_FAILURE(QuatreLa());

    const Entendu avant = Joue();
    EXPECT_NEAR(avant.hauteur, 440, 3) << "the score plays A4 before the export";
    ASSERT_GT(avant.crete, 0.01);

    ASSERT_NO_FATAL_FAILURE(MenuWave());

    // The options: OK (Return); then the file selector, "a4", Return.
    Reponse();
    CaptureFenetre(fenetre_, "ExportAudio-3-options");
    Envoie({"key", "Return"});
    CaptureFenetre(fenetre_, "ExportAudio-4-selector");
    Envoie({"key", "ctrl+a"});
    Envoie({"type", "--delay", "60", "a4"});
    RunXdotool({"key", "Return"});

    std::string chemin;
    for (int essai = 0; essai < 150 && chemin.empty(); essai++, usleep(200000))
        chemin = Nettoie(RunProgram({"find", home_, "-name", "a4.wav"}));
    CaptureFenetre(fenetre_, "ExportAudio-5-saved");
    ASSERT_FALSE(chemin.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    ASSERT_EQ(chemin.find('\n'), std::string::npos) << chemin;
    // The file appears whole, by a rename.
    std::string sortie;
    ASSERT_EQ(RunCommand({"soxi", "-r", chemin}, &sortie), 0);
    EXPECT_EQ(Nettoie(sortie), "44100");
    ASSERT_EQ(RunCommand({"soxi", "-b", chemin}, &sortie), 0);
    EXPECT_EQ(Nettoie(sortie), "16");
    ASSERT_EQ(RunCommand({"soxi", "-c", chemin}, &sortie), 0);
    EXPECT_EQ(Nettoie(sortie), "2");
    ASSERT_EQ(RunCommand({"soxi", "-s", chemin}, &sortie), 0);
    // The new score's 16 bars of 4/4 at 60 quarters a minute, then the
    // tail.
    EXPECT_EQ(Nettoie(sortie), std::to_string((16 * 4000 + 2000) * 441 / 10));
    const std::string brut = home_ + "/a4.raw";
    ASSERT_EQ(RunCommand({"sox", chemin, "-t", "raw", "-e", "signed", "-b", "16", "-L", brut}), 0);
    const Entendu fichier = Ecoute(SignalStereo16(LitFichier(brut)));
    EXPECT_NEAR(fichier.hauteur, 440, 2);

    // The same export under the same name typed without its extension:
    // the program asks before replacing the file, and Yes starts the
    // render; Escape held stops it, the program says so, and the file that
    // was there is left as it was, with nothing beside it.
    const std::string premier = LitFichier(chemin);
    struct stat avantArret;
    ASSERT_EQ(stat(chemin.c_str(), &avantArret), 0);
    ASSERT_TRUE(AttendCalme(fenetre_));
    ASSERT_NO_FATAL_FAILURE(MenuWave());
    Reponse();
    Envoie({"key", "Return"});
    Envoie({"key", "ctrl+a"});
    Envoie({"type", "--delay", "60", "a4"});
    RunXdotool({"key", "Return"});
    BoiteQuestion question;
    bool demande = false;
    for (int essai = 0; essai < 20 && !demande; essai++, usleep(250000))
        demande = TrouveQuestion(EcranFenetre(fenetre_), &question);
    CaptureFenetre(fenetre_, "ExportAudio-7-replace");
    ASSERT_TRUE(demande) << "the program asks before replacing a4.wav";
    const size_t erreursAvant = p_.Stderr().size();
    RunXdotool({"key", "Return"});
    // Escape goes down as the render starts: the export, which writes its
    // samples a block at a time, can be over within a second.
    usleep(100000);
    RunXdotool({"keydown", "Escape"});
    // Held until the program says the export stopped (each alert is said
    // on its standard error too).
    AttendQue([&] { return p_.Stderr().find("Abort while file saving", erreursAvant) != std::string::npos; }, 20000,
              50);
    ASSERT_TRUE(AttendQue([&] { return TrouveQuestion(EcranFenetre(fenetre_), &question); }, 10000, 100));
    RunXdotool({"keyup", "Escape"});
    CaptureFenetre(fenetre_, "ExportAudio-8-stopped");
    // The warning that the export stopped.
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "ExportAudio-9-after-stop");
    struct stat apresArret;
    ASSERT_EQ(stat(chemin.c_str(), &apresArret), 0);
    EXPECT_EQ(apresArret.st_ino, avantArret.st_ino) << "no render replaced the file";
    EXPECT_TRUE(LitFichier(chemin) == premier) << "the stopped export left the first file as it was";
    EXPECT_EQ(Nettoie(RunProgram({"find", home_, "-name", "a4.wav.*"})), "");

    // Space still plays at the device, as loud as before the exports.
    ASSERT_TRUE(AttendCalme(fenetre_));
    const Entendu apres = Joue();
    CaptureFenetre(fenetre_, "ExportAudio-6-played");
    EXPECT_NEAR(apres.hauteur, 440, 3);
    EXPECT_NEAR(apres.crete, avant.crete, avant.crete * 0.15);
}

// A small filesystem of its own, mounted on a folder of the test's home in
// a mount namespace of the test's process (tests run as root, as in CI):
// the program started after it sees the folder, and the mount goes with
// the test's process however it ends.
struct PetitDisque {
    std::string dossier;
    bool monte = false;
    std::string pourquoi;
    PetitDisque(const std::string &chemin, size_t octets) : dossier(chemin)
    {
        mkdir(dossier.c_str(), 0755);
        const std::string options = "size=" + std::to_string(octets);
        if (unshare(CLONE_NEWNS) != 0)
            pourquoi = std::string("unshare(CLONE_NEWNS): ") + strerror(errno);
        else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            pourquoi = std::string("mount --make-rprivate /: ") + strerror(errno);
        else if (mount("tmpfs", dossier.c_str(), "tmpfs", 0, options.c_str()) != 0)
            pourquoi = std::string("mount -t tmpfs: ") + strerror(errno);
        else
            monte = true;
        if (!monte)
            pourquoi += " - the test needs root, as CI gives it";
    }
    ~PetitDisque()
    {
        if (monte)
            umount2(dossier.c_str(), MNT_DETACH);
    }
};

// A WAVE file of `octets` bytes of samples, a pattern no export writes.
std::string AncienWav(uint32_t octets)
{
    auto le32 = [](std::string &s, uint32_t v) {
        for (int k = 0; k < 4; k++)
            s += (char)(v >> (8 * k));
    };
    std::string w = "RIFF";
    le32(w, 36 + octets);
    w += "WAVEfmt ";
    le32(w, 16);
    w += std::string("\x01\x00\x02\x00", 4);
    le32(w, 44100);
    le32(w, 44100 * 4);
    w += std::string("\x04\x00\x10\x00", 4);
    w += "data";
    le32(w, octets);
    for (uint32_t i = 0; i < octets; i++)
        w += (char)((i * 7 + i / 4096) & 0xFF);
    return w;
}

std::vector<std::string> Fichiers(const std::string &dossier)
{
    std::vector<std::string> noms;
    if (DIR *d = opendir(dossier.c_str())) {
        while (dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                noms.push_back(e->d_name);
        closedir(d);
    }
    return noms;
}

// The reports the program made (every alert is said on its standard error
// as "<kind>: <text>"), questions aside.
std::vector<std::string> Messages(const std::string &erreurs)
{
    std::vector<std::string> m;
    size_t debut = 0;
    while (debut < erreurs.size()) {
        size_t fin = erreurs.find('\n', debut);
        if (fin == std::string::npos)
            fin = erreurs.size();
        const std::string ligne = erreurs.substr(debut, fin - debut);
        for (const char *genre : {"Attention: ", "Alerte: ", "Avertissement: ", "ErreurGrave: ", "Message: ",
                                  "Information: ", "Collapse: ", "ErreurFichier: "})
            if (ligne.rfind(genre, 0) == 0)
                m.push_back(ligne);
        debut = fin + 1;
    }
    return m;
}

// File > Save in Another Format > WAVE... into a folder on a disk that
// holds an older a4.wav and little more: the program asks whether to
// export there anyway (Yes), then says once, in English, that the file
// could not be written, why, and that the old file was kept; the old file
// is unchanged and nothing is left beside it.
TEST_F(ExportAudioProgramme, AWaveIntoANearlyFullFolderSaysWhyAndKeepsTheOldFile)
{
    const std::string ancien = AncienWav(3u << 20);
    PetitDisque disque(home_ + "/plein", ancien.size() + (1u << 20));
    ASSERT_TRUE(disque.monte) << disque.pourquoi;
    const std::string chemin = disque.dossier + "/a4.wav";
    ASSERT_TRUE(EcritFichier(chemin, ancien));
    ASSERT_NO_FATAL_FAILURE(QuatreLa());

    const size_t avant = p_.Stderr().size();
    ASSERT_NO_FATAL_FAILURE(MenuWave());
    Reponse();
    Envoie({"key", "Return"});
    CaptureFenetre(fenetre_, "ExportAudioPlein-1-selector");
    Envoie({"key", "ctrl+a"});
    // The folder's path and the name without its extension, as a person
    // types it: the program adds ".wav" and asks before replacing.
    Envoie({"type", "--delay", "40", disque.dossier + "/a4"});
    RunXdotool({"key", "Return"});
    // The questions on the way (replace the file, too little room): Yes;
    // then the message.
    std::string message;
    int questions = 0;
    for (int essai = 0; essai < 240 && message.empty(); essai++, usleep(250000)) {
        for (const std::string &m : Messages(p_.Stderr().substr(avant)))
            if (m.find("a4.wav") != std::string::npos)
                message = m;
        if (!message.empty())
            break;
        BoiteQuestion question;
        if (essai % 4 == 3 && TrouveQuestion(EcranFenetre(fenetre_), &question)) {
            CaptureFenetre(fenetre_, "ExportAudioPlein-2-question-" + std::to_string(questions));
            questions++;
            Envoie({"key", "Return"});
        }
    }
    Reponse();
    CaptureFenetre(fenetre_, "ExportAudioPlein-3-message");
    const std::string erreurs = p_.Stderr().substr(avant);
    ASSERT_FALSE(message.empty()) << erreurs;
    EXPECT_GE(questions, 1) << "the program asked before exporting to a disk with too little room";
    EXPECT_LE(questions, 2);
    const std::vector<std::string> messages = Messages(erreurs);
    EXPECT_EQ(messages.size(), 1u) << erreurs;
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_NE(message.find("The existing file was kept unchanged."), std::string::npos) << message;
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "ExportAudioPlein-4-after");
    EXPECT_EQ(Messages(p_.Stderr().substr(avant)).size(), 1u) << "one message, not one per block";
    EXPECT_TRUE(LitFichier(chemin) == ancien) << "the old a4.wav is unchanged byte for byte";
    EXPECT_EQ(Fichiers(disque.dossier), std::vector<std::string>{"a4.wav"}) << "no temporary file is left";
}

}  // namespace export_audio_program_test
