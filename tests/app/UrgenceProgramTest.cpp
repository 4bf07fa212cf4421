// A crash and the start after it, as a person lives them with the real
// program and nothing but the mouse and the keyboard: a saved score is
// opened, a note is added, the program is killed with SIGSEGV. Its crash
// trap writes the emergency copies; the next start asks whether to send a
// crash report, then whether to reopen the scores. Yes reopens the changed
// score (saved over the original and read back with the library), and the
// start after that asks nothing; No leaves the copies in place until the
// answer and deletes them then.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "TablesMesures.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace urgence_program_test {

namespace {

using namespace programme;

bool Existe(const std::string &chemin)
{
    struct stat s;
    return stat(chemin.c_str(), &s) == 0;
}

class UrgenceProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        home_ = getenv("HOME");
        const std::string brut = home_ + "/heard.raw";
        std::ofstream(home_ + "/.asoundrc")
            << "pcm.!default { type file slave.pcm \"null\" file \"" << brut
            << "\" format \"raw\" hint { show on description \"Test output\" } }\n";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        char nom[32];
        snprintf(nom, sizeof nom, "sosT%08d", (int)getpid());
        nom_ = nom;
        sos_ = home_ + "/Zelvor Documents/SOS/Brevano/";
        partition_ = home_ + "/scale.zel";
        // The score, made as the installed models are: one treble staff of
        // four 4/4 bars at the default height, its first bar full with C,
        // D, E and C quarters (no stem spans the staff, so only bar lines
        // do), the rest empty.
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = NouvellePartition(doc);
        ASSERT_NE(partition, nullptr);
        ASSERT_NE(AjouteMesuresTableCourante(partition, 4), 0);
        (*partition)->nbMesures = 4;
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < 4; i++)
            InitSignatureMesure(&t[i].signature, 4, 4);
        RenumeroteMesures(partition);
        PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, 1);
        ASSERT_NE(portee, nullptr);
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}, {64, kTicksNoire, 0}, {60, kTicksNoire, 0}});
        const bool sauve = SauveDocumentNatifChemin(doc, partition_.c_str(), kVersionFormatPlusRecente, false);
        LibereDocumentNatif(doc);
        ASSERT_TRUE(sauve);
        ASSERT_EQ(chdir(home_.c_str()), 0);
        racine_ = FenetreRacine();
        ASSERT_NE(racine_, 0ul);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("Urgence-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    // Starts the program and waits for its main window (the start-up
    // questions come before the program reports its start).
    void Demarre(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {nom_};
        argv.insert(argv.end(), args.begin(), args.end());
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", argv, {"ASAN_OPTIONS=detect_leaks=0"}));
        fenetre_ = 0;
        for (int essai = 0; essai < 600 && !fenetre_; essai++, usleep(200000)) {
            int statut = -1;
            const std::string s = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &statut);
            fenetre_ = statut == 0 ? strtoul(s.c_str(), nullptr, 10) : 0;
        }
        ASSERT_NE(fenetre_, 0u) << p_.Stderr();
    }
    bool AttendDemarrage(int ms)
    {
        std::string ligne;
        return ReadLineStartingWith(p_, "*** Brevano Init time", ligne, ms);
    }

    ScreenImage Ecran(unsigned long w = 0)
    {
        ScreenImage image;
        CaptureWindow(w ? w : fenetre_, image);
        return image;
    }
    void Capture(const std::string &nom)
    {
        ScreenImage image = Ecran(racine_);
        if (image.width)
            WritePngArtifact(nom, image.width, image.height, image.rgb);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    void ClicEcran(int x, int y)
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}, 300,
                                    20000);
    }

    // Waits for a question whose text differs from `autre` (ink 0: any),
    // once it has come to rest: an alert slides in, and a box caught on its
    // way has its buttons elsewhere than where they stop.
    Question AttendQuestion(int secondes, int autre = 0)
    {
        Question avant;
        for (int essai = 0; essai < secondes * 4; essai++, usleep(250000)) {
            const Question q = ChercheQuestion(Ecran(racine_));
            if (q.Vue() && q.encre > 0 && q.encre != autre && q.gauche == avant.gauche && q.haut == avant.haut &&
                q.droite == avant.droite && q.bas == avant.bas && q.encre == avant.encre)
                return q;
            avant = q;
        }
        return Question();
    }

    // Clicks the question's leftmost button ("No") at its middle: the
    // first push button of the row above the box's bottom edge.
    bool CliqueNon(const Question &q)
    {
        const std::vector<BoutonDialogue> boutons = BoutonsRangee(Ecran(racine_), q.gauche, q.droite + 1, q.bas - 40, q.bas + 1);
        if (boutons.empty())
            return false;
        ClicEcran(boutons[0].X(), boutons[0].Y());
        return true;
    }

    // Opens the score, adds a B in its second bar, and kills the program
    // with SIGSEGV; returns once the crashed program is gone, its emergency
    // copies written.
    void ChangeEtPlante()
    {
        ASSERT_NO_FATAL_FAILURE(Demarre({"scale.zel"}));
        ASSERT_TRUE(AttendDemarrage(240000)) << p_.Stderr();
        std::vector<int> lignes;
        for (int essai = 0; essai < 150 && lignes.size() != 5; essai++, usleep(200000))
            lignes = LignesPortee(Ecran(), 200, 500);
        ASSERT_EQ(lignes.size(), 5u) << "scale.zel opens with its staff";
        const ScreenImage image = Ecran();
        // The bar lines: columns dark over the whole staff, past the clef.
        int debut = 0;
        while (debut < image.width && !Sombre(image.At(debut, lignes[2])))
            debut++;
        std::vector<int> barres;
        for (int c = debut + 60; c < image.width && barres.size() < 2; c++) {
            bool colonne = true;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = Sombre(image.At(c, y));
            if (colonne && (barres.empty() || c > barres.back() + 3))
                barres.push_back(c);
        }
        ASSERT_EQ(barres.size(), 2u) << "the first two bar lines";
        // The middle line is B4.
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string((barres[0] + barres[1]) / 2),
                    std::to_string(lignes[2]), "click", "1"});
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "600"}, 300,
                                    20000);
        Capture("Urgence-1-changed");

        ASSERT_GT(p_.Pid(), 0);
        ASSERT_TRUE(p_.Signal(SIGSEGV));
        for (int essai = 0; essai < 100 && !(Existe(sos_ + "emergency_activated.txt") && Existe(sos_ + "SOS-0.zel"));
             essai++)
            usleep(200000);
        ASSERT_TRUE(Existe(sos_ + "emergency_activated.txt")) << p_.Stderr();
        ASSERT_TRUE(Existe(sos_ + "SOS-0.zel"));
        // The crash trap's notice drawn, waiting for its OK.
        programme::ReponseProgramme(p_, x_);
        Capture("Urgence-2-crashed");
        // The crash trap's own notice waits for its OK (Return); a program
        // that does not go by then is killed, its copies written.
        Touche("Return");
        p_.Wait(15000);
        // Wait forgets a process it reaped (its id becomes -1, which kill
        // would take for every process): only one still running is killed.
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    // Starts again after the crash and answers "No" to the crash report
    // question; the question that follows, which must be another one.
    Question RedemarreApresCrash()
    {
        Demarre({});
        if (HasFatalFailure())
            return Question();
        const Question rapport = AttendQuestion(120);
        Capture("Urgence-3-report-question");
        EXPECT_TRUE(rapport.Vue()) << "the crash report question shows";
        if (!rapport.Vue() || !CliqueNon(rapport))
            return Question();
        const Question q = AttendQuestion(60, rapport.encre);
        Capture("Urgence-4-reopen-question");
        return q;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0, racine_ = 0;
    std::string home_, bin_, nom_, sos_, partition_;
};

} // namespace

TEST_F(UrgenceProgramme, YesReopensTheChangedScoreAndTheNextStartAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(ChangeEtPlante());

    const Question q = RedemarreApresCrash();
    ASSERT_TRUE(q.Vue()) << "the question whether to reopen the scores shows";
    EXPECT_TRUE(Existe(sos_ + "SOS-0.zel")) << "the copy stays while the question waits";
    Touche("Return"); // Yes, the default
    ASSERT_TRUE(AttendDemarrage(120000)) << p_.Stderr();
    programme::ReponseProgramme(p_, x_);
    Capture("Urgence-5-reopened");
    EXPECT_FALSE(Existe(sos_ + "SOS-0.zel")) << "the copy goes once reopened";
    EXPECT_FALSE(Existe(sos_ + "emergency_activated.txt"));

    // The reopened score is the changed one, under its own name: Save
    // writes scale.zel with the added B.
    Touche("ctrl+s");
    programme::ReponseProgramme(p_, x_);
    Capture("Urgence-6-saved");
    Touche("ctrl+q");
    EXPECT_EQ(p_.Wait(30000), 0) << p_.Stderr();
    const std::vector<EltPortee> v = ElementsSauves(partition_);
    ASSERT_EQ(v.size(), 5u);
    const int hauteurs[] = {60, 62, 64, 60, 71};
    for (size_t i = 0; i < 5; i++)
        EXPECT_EQ(v[i].hauteur, hauteurs[i]) << "note " << i;

    // The next start asks nothing: it reports its start unanswered.
    ASSERT_NO_FATAL_FAILURE(Demarre({}));
    EXPECT_TRUE(AttendDemarrage(120000)) << "a start after a clean one asks nothing";
    Capture("Urgence-7-next-start");
    EXPECT_FALSE(ChercheQuestion(Ecran(racine_)).Vue());
    Touche("ctrl+q");
    EXPECT_EQ(p_.Wait(30000), 0) << p_.Stderr();
}

TEST_F(UrgenceProgramme, NoDeletesTheCopiesOnlyOnceAnswered)
{
    ASSERT_NO_FATAL_FAILURE(ChangeEtPlante());

    const Question q = RedemarreApresCrash();
    ASSERT_TRUE(q.Vue()) << "the question whether to reopen the scores shows";
    EXPECT_TRUE(Existe(sos_ + "SOS-0.zel")) << "the copy stays while the question waits";
    EXPECT_TRUE(Existe(sos_ + "emergency_activated.txt"));
    ASSERT_TRUE(CliqueNon(q));
    ASSERT_TRUE(AttendDemarrage(120000)) << p_.Stderr();
    Capture("Urgence-5-declined");
    EXPECT_FALSE(Existe(sos_ + "SOS-0.zel")) << "declined, the copy goes";
    EXPECT_FALSE(Existe(sos_ + "emergency_activated.txt"));
    EXPECT_LT(LignesPortee(Ecran(), 200, 500).size(), 5u) << "no score reopened";
    Touche("ctrl+q");
    EXPECT_EQ(p_.Wait(30000), 0) << p_.Stderr();
    // The original stays as it was saved.
    EXPECT_EQ(ElementsSauves(partition_).size(), 4u);
}

}  // namespace urgence_program_test
