// The support mail and the version check in the whole program, under its
// own X server with a window manager, driven only by xdotool, with the
// tests' web server named for both hosts in Internet.cfg and a logging
// xdg-open first on PATH: Help > Write to Support posts the mail with the
// zipped logs, which Python's email package and unzip read back; On the
// Web > Check for Updates offers the download page of a newer version and
// opens nothing for the running one; with both hosts empty neither makes a
// connection, and both say the server did not answer.
#include "OuvreurTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace assistance_program_test {

namespace {

using namespace programme;

enum { kLargeurComposeur = 560, kHauteurComposeur = 470, kTitreAide = 11, kItemEcrireSupport = 12 };

class AssistanceProgramme : public ProgrammeSurPartition {
protected:
    ouvreur::Ouvreur ouvreur_;
    webstub::WebStub serveur_;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        ouvreur_.Installe();
        ASSERT_TRUE(serveur_.Demarre()) << serveur_.p.Stderr();
    }
    void TearDown() override
    {
        ProgrammeSurPartition::TearDown();
        serveur_.Arrete();
    }
    void Hotes(const std::string &hote)
    {
        const std::string reglages = home_ + "/.config/TELOPREF/Zelvor/";
        ASSERT_EQ(RunProgram({"mkdir", "-p", reglages}), "");
        ASSERT_TRUE(EcritFichier(reglages + "Internet.cfg", "DebutInternet\n\tServeurEditeur \"" + hote +
                                                               "\"\n\tServeurPartage \"" + hote + "\"\nFinInternet\n"));
    }
    void Demarre()
    {
        ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
        std::vector<int> lignes;
        ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes));
        Repos(0, 500);
    }
    // Help > Write to Support; the composer's content origin.
    void OuvreComposeur(int *h, int *v)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Menu(kTitreAide, kItemEcrireSupport);
        ASSERT_TRUE(AttendDialogueApparu(avant, kLargeurComposeur, kHauteurComposeur, h, v))
            << "Help > Write to Support shows no composer";
    }
    void Tape(const std::string &texte) { Xdotool({"type", "--delay", "30", texte}, 200); }
    // The address, the subject and the body typed as a person does, then
    // a click on Send.
    void Ecrit(int h, int v, const std::string &sujet)
    {
        Tape("me@example.org");
        Touche("Tab");
        Tape(sujet);
        Touche("Tab");
        Tape("The page view stops at bar 12.");
        Capture("support-composer");
        Clic(h + 495, v + 440);
    }
    // On the Web (the application menu's item 5) > Check for Updates (its
    // item 9): the item's row is followed right until the submenu shows.
    void VerifieMisesAJour()
    {
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(fenetre_, image));
        const int barre = BarBottom(image);
        const std::vector<std::pair<int, int>> titres = Titles(image, barre);
        ASSERT_FALSE(titres.empty());
        const std::string w = std::to_string(fenetre_);
        const int x = (titres[0].first + titres[0].second) / 2, y = 28 + 4 * 16;
        // The right end of the run of changed columns on the item's row.
        auto bord = [&]() {
            ScreenImage ouvert;
            if (!CaptureWindow(fenetre_, ouvert) || ouvert.width != image.width || y >= ouvert.height)
                return x;
            int dernier = x;
            for (int c = x; c < ouvert.width && c - dernier < 12; c++)
                if (memcmp(ouvert.At(c, y), image.At(c, y), 3) != 0)
                    dernier = c;
            return dernier;
        };
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"}, 100);
        int pane = bord();
        for (int essai = 0; essai < 100 && pane < x + 40; essai++, usleep(100000))
            pane = bord();
        ASSERT_GE(pane, x + 40) << "the application menu did not open";
        Xdotool({"mousemove", "--window", w, std::to_string(x + 20), std::to_string(y)}, 100);
        int sous = bord();
        for (int essai = 0; essai < 100 && sous <= pane + 40; essai++, usleep(100000))
            sous = bord();
        ASSERT_GT(sous, pane + 40) << "On the Web did not open";
        Capture("support-updates-menu");
        Xdotool({"mousemove", "--window", w, std::to_string(pane + 30), std::to_string(y)}, 100);
        Xdotool({"mousemove", "--window", w, std::to_string(pane + 30), std::to_string(y + 8 * 16)}, 100);
        Xdotool({"click", "1"}, 300);
    }
    bool AttendRequetes(size_t n)
    {
        for (int essai = 0; essai < 150 && serveur_.Journal().size() < n; essai++)
            Repos(0, 100);
        return serveur_.Journal().size() >= n;
    }
    // The first request of `methode` whose target starts with `debut`.
    bool AttendRequete(const std::string &methode, const std::string &debut, webstub::Requete *r, size_t depuis = 0)
    {
        for (int essai = 0; essai < 150; essai++) {
            const std::vector<webstub::Requete> j = serveur_.Journal();
            for (size_t i = depuis; i < j.size(); i++)
                if (j[i].methode == methode && j[i].cible.rfind(debut, 0) == 0) {
                    *r = j[i];
                    return true;
                }
            Repos(0, 100);
        }
        return false;
    }
    bool AttendAppels(size_t n)
    {
        for (int essai = 0; essai < 150 && ouvreur_.Appels().size() < n; essai++)
            usleep(100000);
        return ouvreur_.Appels().size() >= n;
    }
    std::string VersionProgramme()
    {
        const std::string s = RunProgram({bin_ + "/brevano", "--version"});
        const size_t fin = s.find_last_not_of(" \r\n");
        const size_t debut = s.find_last_of(' ', fin);
        return fin == std::string::npos ? "" : s.substr(debut == std::string::npos ? 0 : debut + 1, fin - debut);
    }
};

} // namespace

TEST_F(AssistanceProgramme, WriteToSupportPostsTheMailWithTheZippedLogs)
{
    serveur_.Script("[{\"path\": \"/cgi-bin/\", \"prefix\": true, \"body\": \"#00 OK FORCED : checked\"}]");
    ASSERT_NO_FATAL_FAILURE(Hotes(serveur_.hote));
    ASSERT_NO_FATAL_FAILURE(Demarre());
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreComposeur(&h, &v));
    Ecrit(h, v, "R\xc3\xa9_sum\xc3\xa9");
    webstub::Requete r;
    ASSERT_TRUE(AttendRequete("POST", "/cgi-bin/", &r)) << "Send posted nothing";
    EXPECT_EQ(r.cible, "/cgi-bin/mailer3.pl?MAIL=automail");
    const std::string message = home_ + "/message.eml", zip = home_ + "/piece.zip";
    ASSERT_TRUE(EcritFichier(message, r.corps));
    const std::string script = "import email, email.header, sys\n"
                               "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                               "print(str(email.header.make_header(email.header.decode_header(m['Subject']))))\n"
                               "a = [p for p in m.walk() if p.get_filename()][0]\n"
                               "open(sys.argv[2], 'wb').write(a.get_payload(decode=True))\n";
    int statut = -1;
    const std::string sujet = RunProgram({"python3", "-c", script, message, zip}, &statut);
    ASSERT_EQ(statut, 0) << sujet;
    EXPECT_EQ(sujet, "R\xc3\xa9_sum\xc3\xa9\n");
    const std::string liste = RunProgram({"unzip", "-l", zip}, &statut);
    EXPECT_EQ(statut, 0) << liste;
    EXPECT_NE(liste.find("logs.txt"), std::string::npos) << liste;
    EXPECT_NE(r.corps.find("The page view stops at bar 12.\n"), std::string::npos);
    EXPECT_NE(r.corps.find("!!INFO_BEGIN"), std::string::npos);
}

// A body longer than its field scrolls under the mouse wheel and by the
// arrows of its scroll bar.
TEST_F(AssistanceProgramme, ALongBodyScrollsUnderTheWheelAndByItsScrollBar)
{
    ASSERT_NO_FATAL_FAILURE(Hotes(""));
    ASSERT_NO_FATAL_FAILURE(Demarre());
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreComposeur(&h, &v));
    Tape("me@example.org");
    Touche("Tab");
    Tape("Scrolling");
    Touche("Tab");
    std::string corps;
    for (int i = 1; i <= 30; i++)
        corps += "Line " + std::to_string(i) + "\n";
    Tape(corps);
    Repos(0, 500);
    // The body's text, its scroll bar aside.
    auto corpsVu = [&]() {
        ScreenImage image;
        EXPECT_TRUE(CaptureWindowRect(fenetre_, h + 24, v + 86, 480, 200, image));
        return image;
    };
    const std::string w = std::to_string(fenetre_);
    const ScreenImage fin = corpsVu();
    Xdotool({"mousemove", "--window", w, std::to_string(h + 200), std::to_string(v + 180), "click", "--repeat", "5",
             "4"},
            200);
    Repos(0, 500);
    const ScreenImage haut = corpsVu();
    Capture("support-body-wheel");
    EXPECT_GT(PixelsDiffering(fin, haut), 200) << "the wheel did not scroll the body";
    Xdotool({"click", "--repeat", "5", "5"}, 200);
    Repos(0, 500);
    EXPECT_LT(PixelsDiffering(fin, corpsVu()), 100) << "the wheel down did not come back to the end";
    // Three clicks on the bar's upper arrow.
    Xdotool({"mousemove", "--window", w, std::to_string(h + 532), std::to_string(v + 88), "click", "--repeat", "3",
             "1"},
            200);
    Repos(0, 500);
    EXPECT_GT(PixelsDiffering(fin, corpsVu()), 200) << "the scroll bar's arrow did not scroll the body";
    Touche("Escape", 300000);
}

TEST_F(AssistanceProgramme, CheckForUpdatesOffersTheDownloadPageOfANewerVersionOnly)
{
    const std::string version = VersionProgramme();
    ASSERT_FALSE(version.empty());
    // The running version: nothing to download.
    serveur_.Script("[{\"path\": \"/cgi-bin/getvers/getvers.pl?\", \"prefix\": true, \"body\": " +
                    webstub::Json("TV-VERS=" + version + "\n") + "}]");
    ASSERT_NO_FATAL_FAILURE(Hotes(serveur_.hote));
    ASSERT_NO_FATAL_FAILURE(Demarre());
    // A new user's start-up looks once itself.
    webstub::Requete r;
    ASSERT_TRUE(AttendRequete("GET", "/cgi-bin/getvers/getvers.pl?prod=Tivane%20Companion&vers=", &r))
        << "the start-up check asked nothing";
    Repos(0, 500);
    const size_t avant = serveur_.Journal().size();
    VerifieMisesAJour();
    ASSERT_TRUE(AttendRequete("GET", "/cgi-bin/getvers/getvers.pl?prod=Tivane%20Companion&vers=" + version, &r, avant))
        << "Check for Updates asked nothing";
    Repos(0, 1000);
    Capture("support-up-to-date");
    Touche("Return", 300000);
    EXPECT_TRUE(ouvreur_.Appels().empty());

    // A newer one: the question, then the page, and the program ends.
    serveur_.Script("[{\"path\": \"/cgi-bin/getvers/getvers.pl?prod=\", \"prefix\": true, \"body\": "
                    "\"TV-VERS=999.0.0\\n\"}]");
    VerifieMisesAJour();
    Repos(0, 1000);
    Capture("support-newer-version");
    Touche("Return", 300000);
    ASSERT_TRUE(AttendAppels(1)) << "the download page was not opened";
    EXPECT_EQ(ouvreur_.Appels()[0],
              std::vector<std::string>{"http://" + serveur_.hote + "/cgi-bin/download.pl?prod=TV&lang=EN"});
    EXPECT_GE(p_.Wait(30000), 0) << "the program did not end";
}

TEST_F(AssistanceProgramme, WithBothHostsEmptyNothingLeavesAndTheUserIsTold)
{
    ASSERT_NO_FATAL_FAILURE(Hotes(""));
    ASSERT_NO_FATAL_FAILURE(Demarre());
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreComposeur(&h, &v));
    Ecrit(h, v, "Hello");
    Repos(0, 1000);
    Capture("support-no-host");
    Touche("Return", 300000);
    Touche("Escape", 300000);
    VerifieMisesAJour();
    Repos(0, 1000);
    Touche("Return", 300000);
    Touche("ctrl+q", 300000);
    p_.Wait(30000);
    EXPECT_TRUE(serveur_.Journal().empty()) << serveur_.Journal()[0].cible;
    const std::string erreurs = p_.Stderr();
    size_t n = 0;
    for (size_t a = erreurs.find("The server did not answer"); a != std::string::npos;
         a = erreurs.find("The server did not answer", a + 1))
        n++;
    EXPECT_EQ(n, 2u) << erreurs.substr(erreurs.size() > 3000 ? erreurs.size() - 3000 : 0);
    EXPECT_TRUE(ouvreur_.Appels().empty());
}

}  // namespace assistance_program_test
