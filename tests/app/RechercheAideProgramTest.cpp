// The documentation search in the whole program, under its own X server
// with a window manager, driven only by xdotool, with a logging xdg-open
// first on PATH: Help > Documentation Search opens the window; "dynamics"
// lists the manual's pages, and a double click hands the first one to the
// browser; in the interface, a dialog item's row opens Score Settings with
// a red ring around the item; closed and opened again, the window still
// searches the interface (search.cfg). A video tutorial's row opens the
// video tutorial window playing that tutorial.
#include "OuvreurTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "TutorielZetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace recherche_aide_program_test {

namespace {

using namespace programme;

// Dialog 1127's content and the places of its items in it.
enum {
    kLargeur = 520,
    kHauteur = 480,
    kRequeteX = 200,
    kRequeteY = 19,
    kListeGauche = 8,
    kListeDroite = 500,
    kListeHaut = 104,
    kHauteurLigne = 16,
    kRadioY = 67,
    kManuelX = 21,
    kInterfaceX = 143
};

bool Rouge(const uint8_t *p) { return p[0] > 170 && p[1] < 70 && p[2] < 70; }
bool Encre(const uint8_t *p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; }
bool Bleu(const uint8_t *p) { return p[2] > 150 && p[2] > p[0] + 60; }

class RechercheAideProgramme : public ProgrammeSurPartition {
protected:
    ouvreur::Ouvreur ouvreur_;
    int h_ = 0, v_ = 0;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        ouvreur_.Installe();
    }
    std::string Page(const std::string &page)
    {
        char dossier[4096];
        const ssize_t n = readlink(("/proc/" + std::to_string(p_.Pid()) + "/exe").c_str(), dossier, sizeof dossier - 1);
        std::string exe = n > 0 ? std::string(dossier, (size_t)n) : std::string();
        exe = exe.substr(0, exe.rfind('/') + 1);
        return "file://" + exe + "docs/english/" + page;
    }
    void OuvreRecherche()
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Menu(11, 2); // Help > Documentation Search
        ASSERT_TRUE(AttendDialogueApparu(avant, kLargeur, kHauteur, &h_, &v_))
            << "Help > Documentation Search shows no window";
    }
    // Rows of the result list with ink in them.
    int LignesEncrees()
    {
        const ScreenImage e = EcranFenetre(fenetre_);
        int lignes = 0;
        for (int r = 0; r < 9; r++) {
            int encre = 0;
            const int y0 = v_ + kListeHaut + r * kHauteurLigne;
            for (int y = y0 + 3; y < y0 + kHauteurLigne - 3; y++)
                for (int x = h_ + kListeGauche; x < h_ + kListeDroite; x++)
                    encre += Encre(e.At(x, y));
            lignes += encre > 10;
        }
        return lignes;
    }
    bool AttendLignes(int n)
    {
        for (int essai = 0; essai < 50; essai++, usleep(100000))
            if (LignesEncrees() >= n)
                return true;
        return false;
    }
    void Tape(const std::string &texte) { Xdotool({"type", "--delay", "40", texte}, 300); }
    void DoubleClicLigne(int r)
    {
        const int y = v_ + kListeHaut + r * kHauteurLigne + kHauteurLigne / 2;
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h_ + 120), std::to_string(y)});
        RunXdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    }
    void Interface(const std::string &requete)
    {
        Clic(h_ + kInterfaceX, v_ + kRadioY);
        Clic(h_ + kRequeteX, v_ + kRequeteY);
        Tape(requete);
    }
    int BleusRadio(const ScreenImage &e, int x)
    {
        int n = 0;
        for (int y = v_ + kRadioY - 6; y <= v_ + kRadioY + 6; y++)
            for (int xx = h_ + x - 6; xx <= h_ + x + 6; xx++)
                n += Bleu(e.At(xx, y));
        return n;
    }
};

} // namespace

TEST_F(RechercheAideProgramme, SearchOpenResultsRingAnItemAndKeepTheOptions)
{
    ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    ASSERT_NO_FATAL_FAILURE(OuvreRecherche());
    EXPECT_EQ(LignesEncrees(), 0) << "a new window lists nothing";

    Tape("dynamics");
    ASSERT_TRUE(AttendLignes(2)) << "typing dynamics lists no pages";
    Capture("RechercheAide-manual");
    DoubleClicLigne(0);
    for (int essai = 0; essai < 50 && ouvreur_.Appels().empty(); essai++)
        Repos(0, 100);
    ASSERT_FALSE(ouvreur_.Appels().empty()) << "a double click on a page opened nothing";
    EXPECT_EQ(ouvreur_.Appels()[0], std::vector<std::string>{Page("index.htm")});

    // The interface, and a dialog item of Score Settings.
    Clic(h_ + kInterfaceX, v_ + kRadioY);
    Clic(h_ + kRequeteX, v_ + kRequeteY);
    for (int i = 0; i < 8; i++)
        Touche("BackSpace", 50000);
    Tape("Score Settings Titles");
    ASSERT_TRUE(AttendLignes(1)) << "the interface lists nothing for Score Settings";
    Capture("RechercheAide-interface");
    const ScreenImage avant = EcranFenetre(fenetre_);
    DoubleClicLigne(0);
    int nouveauxRouges = 0;
    for (int essai = 0; essai < 60 && nouveauxRouges < 200; essai++, usleep(50000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        int n = 0;
        for (int y = 0; y < e.height && y < avant.height; y++)
            for (int x = 0; x < e.width && x < avant.width; x++)
                n += Rouge(e.At(x, y)) && !Rouge(avant.At(x, y));
        nouveauxRouges = n;
    }
    Capture("RechercheAide-ring");
    EXPECT_GE(nouveauxRouges, 200) << "no red ring around the dialog's item";
    Repos(0, 3000, 10000);
    Touche("Escape", 300000);

    // Closed with its close button, opened again: still the interface.
    Clic(h_ + kLargeur / 2 - 105, v_ + kHauteur - 18);
    Repos(0, 300);
    ASSERT_NO_FATAL_FAILURE(OuvreRecherche());
    const ScreenImage e = EcranFenetre(fenetre_);
    Capture("RechercheAide-reopened");
    EXPECT_GT(BleusRadio(e, kInterfaceX), BleusRadio(e, kManuelX) + 10) << "the interface switch was not kept";
}

// A fresh install, untouched preferences, and a tutorial downloaded
// earlier: its catalogue page and its file in the documents' Video folder.
TEST_F(RechercheAideProgramme, ATutorialRowOpensTheVideoWindowPlayingIt)
{
    const std::string video = home_ + "/Zelvor Documents/Video/";
    for (const std::string &d : {home_ + "/Zelvor Documents/", video, video + "english/"})
        mkdir(d.c_str(), 0700);
    ASSERT_TRUE(EcritFichier(video + "tutorials.htm", "<html><body><p>$LANGUE: GB$SECTION: Getting started "
                                                      "$$:intro.htm|2|1|A-1|The first steps$</p>$FIN:</body></html>"));
    ASSERT_GT(tutoriel_zet::EcritTutorielRougeBleu(video + "english/intro.zet").size(), 1024u);
    ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    ASSERT_NO_FATAL_FAILURE(OuvreRecherche());

    Interface("first steps");
    ASSERT_TRUE(AttendLignes(1)) << "the interface lists no tutorial";
    Capture("RechercheAide-tutorial");
    const ScreenImage avant = EcranFenetre(fenetre_);
    DoubleClicLigne(0);
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogueApparu(avant, 710, 600, &h, &v)) << "no video tutorial window";
    bool rouge = false;
    for (int essai = 0; essai < 60 && !rouge; essai++) {
        rouge = tutoriel_zet::RemplitImage(EcranFenetre(fenetre_), h, v, true);
        if (!rouge)
            Repos(0, 100);
    }
    Capture("RechercheAide-tutorial-playing");
    EXPECT_TRUE(rouge) << "the tutorial's first frame does not fill the picture";
    EXPECT_TRUE(ouvreur_.Appels().empty()) << "a tutorial's row went to the browser";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

}  // namespace recherche_aide_program_test
