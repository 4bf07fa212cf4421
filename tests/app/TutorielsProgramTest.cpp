// The video tutorials in the whole program, under its own X server with a
// window manager, driven only by xdotool, with the tests' web server as
// the maker's host: Help > Video Tutorials fetches the index page, Refresh
// fetches it again, the opened headers show the fixture's section and
// tutorial, and a double click on the tutorial counts and downloads it
// from the server the page names, then plays it: its first frame's colour
// fills the picture, the next frame's follows. With no host set, nothing
// is asked of the network.
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "TutorielZetTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tutoriels_program_test {

namespace {

using namespace programme;

// The window's content (dialog 184), and where its parts lie in it.
enum { kLargeurVideo = 710, kHauteurVideo = 600, kHautListe = 20, kHauteurLigne = 48 };
const int kMenuAide = 11;
const int kItemTutoriels = 3;
// List mode's buttons: play, refresh, download, all languages, not seen.
const int kBoutonRafraichit = 291 + 16, kBoutonsV = 545 + 16;
// Player mode's row of seven buttons: the last returns to the list.
const int kBoutonListe = 195 + 6 * 48 + 16, kBoutonsJoueurV = 529 + 16;

std::string Hex(const std::string &octets)
{
    std::string s;
    char b[3];
    for (unsigned char c : octets) {
        snprintf(b, sizeof b, "%02x", c);
        s += b;
    }
    return s;
}

// Samples of a raw 16-bit file well above silence.
int Forts(const std::string &brut)
{
    const std::string o = LitFichier(brut);
    int n = 0;
    for (size_t i = 0; i + 1 < o.size(); i += 2)
        n += std::abs((int)(int16_t)((uint8_t)o[i] | (uint8_t)o[i + 1] << 8)) > 1000;
    return n;
}

class TutorielsProgramme : public ProgrammeSurPartition {
protected:
    webstub::WebStub serveur_;
    int h_ = 0, v_ = 0; // the window's content origin in the program's window

    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        ASSERT_TRUE(serveur_.Demarre()) << serveur_.p.Stderr();
    }
    void TearDown() override
    {
        serveur_.Arrete();
        ProgrammeSurPartition::TearDown();
    }
    void Hote(const std::string &hote)
    {
        const std::string dossier = home_ + "/.config/TELOPREF/Zelvor/";
        for (const std::string &d : {home_ + "/.config/", home_ + "/.config/TELOPREF/", dossier})
            mkdir(d.c_str(), 0700);
        ASSERT_TRUE(EcritFichier(dossier + "Internet.cfg",
                                 "DebutInternet\n\tServeurEditeur \"" + hote + "\"\nFinInternet\n"));
    }
    void OuvreTutoriels()
    {
        ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
        std::vector<int> lignes;
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
        const ScreenImage avant = EcranFenetre(fenetre_);
        Menu(kMenuAide, kItemTutoriels);
        ASSERT_TRUE(AttendDialogueApparu(avant, kLargeurVideo, kHauteurVideo, &h_, &v_))
            << "Help > Video Tutorials shows no window";
    }
    std::vector<std::string> Cibles() const
    {
        // The tutorials' own requests: the start-up version and data-file
        // check goes to the same host in its own time.
        std::vector<std::string> c;
        for (const webstub::Requete &r : serveur_.Journal())
            if (r.cible.rfind("/video/", 0) == 0 || r.cible.rfind("/cgi-bin/videocount", 0) == 0)
                c.push_back(r.cible);
        return c;
    }
    bool AttendCibles(size_t n)
    {
        for (int essai = 0; essai < 100 && Cibles().size() < n; essai++)
            Repos(0, 100);
        return Cibles().size() >= n;
    }
    // Dark pixels in a list row, left of the palettes' reach.
    int EncreLigne(const ScreenImage &image, int ligne) const
    {
        int n = 0;
        const int haut = v_ + kHautListe + ligne * kHauteurLigne;
        for (int y = haut + 4; y < haut + kHauteurLigne - 4; y++)
            for (int x = h_ + 24; x < h_ + 600; x++)
                n += Sombre(image.At(x, y));
        return n;
    }
    // Whether the picture's middle shows the colour (red or blue).
    bool Couleur(bool rouge)
    {
        for (int essai = 0; essai < 60; essai++) {
            if (tutoriel_zet::RemplitImage(EcranFenetre(fenetre_), h_, v_, rouge))
                return true;
            Repos(0, 100);
        }
        return false;
    }
};

} // namespace

TEST_F(TutorielsProgramme, RefreshListsTheFixtureAndADoubleClickDownloadsAndPlaysIt)
{
    ASSERT_NO_FATAL_FAILURE(Hote(serveur_.hote));
    // The sound device: ALSA's file plugin, the frames written raw.
    const std::string brut = home_ + "/heard.raw";
    ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                       brut + "\"\n  format \"raw\"\n}\nctl.!default { type hw card 0 }\n"));
    const std::string zet = tutoriel_zet::EcritTutorielRougeBleu(home_ + "/intro.zet");
    ASSERT_GT(zet.size(), 1024u);
    const std::string page = "<html><body><p>$SERVEUR: " + serveur_.hote +
                             " $</p><p>$LANGUE: GB$SECTION: Getting started $$:intro.htm|2|1|A-1|The first "
                             "steps$</p>$FIN:</body></html>";
    serveur_.Script("[{\"path\": \"/video/tutorials.htm\", \"body\": " + webstub::Json(page) +
                    "}, {\"path\": \"/cgi-bin/videocount.pl\", \"prefix\": true, \"body\": \"ok\"},"
                    " {\"path\": \"/video/english/intro.zet\", \"hex\": \"" +
                    Hex(zet) + "\"}]");
    ASSERT_NO_FATAL_FAILURE(OuvreTutoriels());
    ASSERT_TRUE(AttendCibles(1));
    EXPECT_EQ(Cibles()[0], "/video/tutorials.htm") << "a missing index page is fetched at opening";

    Clic(h_ + kBoutonRafraichit, v_ + kBoutonsV);
    ASSERT_TRUE(AttendCibles(2)) << "Refresh asked nothing";
    EXPECT_EQ(Cibles()[1], "/video/tutorials.htm");
    // The offer to download the new tutorials: declined.
    Touche("Escape", 300000);
    Capture("Tutoriels-refreshed");

    Clic(h_ + 100, v_ + kHautListe + kHauteurLigne / 2);                    // ENGLISH
    Clic(h_ + 100, v_ + kHautListe + kHauteurLigne + kHauteurLigne / 2);    // the section
    const ScreenImage liste = EcranFenetre(fenetre_);
    Capture("Tutoriels-list");
    EXPECT_GT(EncreLigne(liste, 1), 100) << "the section's row";
    EXPECT_GT(EncreLigne(liste, 2), 100) << "the tutorial's row";
    EXPECT_LT(EncreLigne(liste, 3), 20) << "nothing more";

    EXPECT_EQ(Forts(brut), 0) << "nothing sounded before the tutorial";
    const int y = v_ + kHautListe + 2 * kHauteurLigne + kHauteurLigne / 2;
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h_ + 300), std::to_string(y)}, 50);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 300);
    Touche("Return", 300000); // "Download it now?": yes
    ASSERT_TRUE(AttendCibles(4)) << "the double click fetched nothing";
    EXPECT_EQ(Cibles()[2], "/cgi-bin/videocount.pl?f=english&t=intro.zet");
    EXPECT_EQ(Cibles()[3], "/video/english/intro.zet");
    EXPECT_EQ(LitFichier(home_ + "/Zelvor Documents/Video/english/intro.zet"), zet);

    EXPECT_TRUE(Couleur(true)) << "the first frame's red fills the picture";
    Capture("Tutoriels-playing");
    // The first frame's click: 16-bit samples well above silence.
    int fort = 0;
    for (int essai = 0; essai < 50 && fort == 0; essai++) {
        fort = Forts(brut);
        if (fort == 0)
            Repos(0, 100);
    }
    EXPECT_GT(fort, 0) << "the frame's click reached the sound device";
    EXPECT_TRUE(Couleur(false)) << "the next frame's blue follows";

    // Back to the list; Return on the section's header (a click closes it
    // and selects it) plays its first tutorial again.
    Clic(h_ + kBoutonListe, v_ + kBoutonsJoueurV);
    Clic(h_ + 100, v_ + kHautListe + kHauteurLigne + kHauteurLigne / 2);
    EXPECT_LT(EncreLigne(EcranFenetre(fenetre_), 2), 20) << "the closed section hides its tutorial";
    Touche("Return", 300000);
    EXPECT_TRUE(Couleur(true)) << "Return on a header plays its first tutorial";
    EXPECT_EQ(Cibles().size(), 4u) << "a downloaded tutorial is not fetched again";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

TEST_F(TutorielsProgramme, WithoutAHostNothingIsFetched)
{
    ASSERT_NO_FATAL_FAILURE(Hote(""));
    serveur_.Script("[{\"path\": \"/\", \"prefix\": true, \"body\": \"$FIN:\"}]");
    ASSERT_NO_FATAL_FAILURE(OuvreTutoriels());
    Touche("Return", 300000); // the warning that the page could not be fetched
    Clic(h_ + kBoutonRafraichit, v_ + kBoutonsV);
    Touche("Return", 300000);
    Repos(0, 500);
    EXPECT_TRUE(Cibles().empty()) << Cibles()[0];
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

}  // namespace tutoriels_program_test
