// The video tutorial catalogue read from its index page, the user's state
// kept in Tutorials.cfg, and the downloads from the tests' web server: the
// size check, the old file kept on a bad reply, the refreshed index page,
// the query values encoded, and the batch download's language filter.
#include "BreVideoCatalogue.h"
#include "BreVideoTelechargement.h"

#include "BreAlertes.h"
#include "BreCGI.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "KitAnglaisTestSupport.h"
#include "WebStubTestSupport.h"
#include "ErreurStandardTestSupport.h"

#include "TutorielTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_video_catalogue_test {

namespace {

using webstub::Json;

// Checks the video catalogue from its index page to the files fetched for it, each test writing a
// small page and reading back entries, files on disk, warnings and requests. Catalogue prepares
// the folders and clears the shared settings; Telechargements adds a local web server, named as
// host in the preferences, whose scripted replies stand for good and bad downloads. Entries are
// addressed by their place in the flat list, where languages, sections and tutorials all count. A
// page must therefore be written and loaded before any entry is used or downloaded.
std::string Lit(const std::string &chemin)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any earlier content; the stream is a temporary, so the file is closed and complete when
// the statement ends.
void Ecrit(const std::string &chemin, const std::string &texte) { std::ofstream(chemin, std::ios::binary) << texte; }

// The warnings shown during a call (each is also written to standard
// error as "Avertissement: <text>").
struct Alertes : erreur_standard_test_support::CaptureErreurStandard {
    std::vector<std::string> Lues() { return Lignes({"Avertissement: "}, true); }
};

struct Catalogue : AvecKitAnglais {
    // The video folder's path ends with its separator, as names are appended to it directly.
    std::string video;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_NO_FATAL_FAILURE(tutoriel_test::InitDossiersInstallation());
        char chemin[4096];
        ASSERT_TRUE(GetCheminDossier(kDosVideo, chemin, sizeof chemin));
        video = chemin;
        // These settings are global and would otherwise carry over from one test to the next.
        gVideoMultiLangue = gVideoSeulementNonVus = 0;
    }
    void TearDown() override { LibereCatalogueVideo(); }
    void Page(const std::string &texte) { Ecrit(video + kFichierIndexVideo, "<html><body>" + texte + "</body></html>"); }
};

// The fields are file, duration, level, reference and title. The page mixes in stray spaces, both
// cases of language codes, names with and without an extension, paths leading to other folders and
// a level above the highest.
const char kPage[] = "$LANGUE: gb $SECTION:  S   $"
                     "$:intro.htm|12|7|A-1|The basics$"
                     "$:../../.bashrc|1|1|X|Elsewhere$$:a/b.zet|1|1|X|Below$"
                     "$:extra.htm|3|1|B|Sounds (Sonavel Companion)$"
                     "$LANGUE: FR$SECTION: Les bases$$:bases|5|2|F-1|Premiers pas$"
                     "$FIN:";

} // namespace

TEST_F(Catalogue, ThePageGivesLanguagesSectionsAndTutorials)
{
    Page(kPage);
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    ASSERT_EQ(NombreEntreesVideo(), 6) << "the companion's tutorial and names of other folders are left out";
    // The six entries are English, its section, intro, French, its section and bases; the indexes
    // below follow that order.
    const EntreeTutorielVideo *e = EntreeVideo(0);
    EXPECT_EQ(e->genre, kEntreeLangueVideo);
    EXPECT_EQ(e->langue, 1);
    EXPECT_STREQ(e->titre, "ENGLISH");
    EXPECT_EQ(EntreeVideo(1)->genre, kEntreeSectionVideo);
    EXPECT_STREQ(EntreeVideo(1)->titre, "S");
    e = EntreeVideo(2);
    EXPECT_EQ(e->genre, kEntreeTutorielVideo);
    // The extension .htm is exchanged for .zet, and a name without one, such as bases, simply
    // gains it.
    EXPECT_STREQ(e->fichier, "intro.zet");
    EXPECT_EQ(e->duree, 12);
    // The page says 7; levels are capped at 4.
    EXPECT_EQ(e->niveau, 4);
    EXPECT_STREQ(e->reference, "A-1");
    EXPECT_STREQ(e->titre, "The basics");
    EXPECT_EQ(e->telecharge, 0);
    EXPECT_STREQ(EntreeVideo(3)->titre, "FRANCAIS");
    EXPECT_STREQ(EntreeVideo(5)->fichier, "bases.zet");
    EXPECT_EQ(EntreeVideo(5)->langue, 0);
    struct stat st;
    EXPECT_TRUE(stat((video + "english").c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        << "each tutorial's language folder is made";

    // Cuts the last five characters, which are exactly the end mark. The load fails and also
    // empties the list filled by the first load.
    Page(std::string(kPage, strlen(kPage) - 5));
    EXPECT_EQ(ChargeCatalogueVideo(), 0);
    EXPECT_EQ(NombreEntreesVideo(), 0) << "a page without its end mark holds nothing";
}

TEST_F(Catalogue, TheServerDirectiveAndAPresentFileAreTakenUp)
{
    Page("$SERVEUR:  files.example:81  $$LANGUE:GB$SECTION:S$$:intro|1|0|R|T$$FIN:");
    // The folder has to exist before the file is written, since Ecrit makes none.
    mkdir((video + "english").c_str(), 0700);
    Ecrit(video + "english/intro.zet", "x");
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    ASSERT_EQ(NombreEntreesVideo(), 3);
    EXPECT_STREQ(EntreeVideo(2)->serveur, "files.example:81");
    // Being there is enough to count as downloaded when the page is loaded; this file is one byte
    // long.
    EXPECT_EQ(EntreeVideo(2)->telecharge, 1);
}

TEST_F(Catalogue, TheUsersStateComesBackFromItsFile)
{
    // Both languages have a file a and a section of the same letter, so state kept by name reaches
    // both. The entries run from 0, English, to 6, the French a.
    Page("$LANGUE:GB$SECTION:S$$:a|1|0|R|One$$:b|1|0|R|Two$$LANGUE:FR$SECTION:s$$:a|1|0|R|Un$$FIN:");
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    EntreeVideo(2)->vu = 1;
    EntreeVideo(1)->ouvert = 1;
    gVideoSeulementNonVus = 1;
    gVideoAire = Rect{10, 20, 110, 220};
    ASSERT_TRUE(SauveEtatVideo());
    const std::string cfg = Lit(std::string(GetDossierReglages()) + "/" + kFichierEtatVideo);
    EXPECT_NE(cfg.find("Visualise \"a.zet\""), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("SeulementNonVus"), std::string::npos) << cfg;

    // Cleared so that the values seen after the reload can come only from the saved file.
    gVideoSeulementNonVus = 0;
    gVideoAire = Rect{0, 0, 0, 0};
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    EXPECT_EQ(EntreeVideo(2)->vu, 1);
    EXPECT_EQ(EntreeVideo(6)->vu, 1) << "every entry of that file name is seen";
    EXPECT_EQ(EntreeVideo(3)->vu, 0);
    EXPECT_EQ(EntreeVideo(1)->ouvert, 1);
    EXPECT_EQ(EntreeVideo(5)->ouvert, 1) << "every entry of that title is open, case aside";
    EXPECT_EQ(gVideoSeulementNonVus, 1);
    EXPECT_EQ(gVideoAire.right, 220);
    EXPECT_EQ(gVideoMultiLangue, 0);

    SetLangueInterface(2);
    ChargeCatalogueVideo();
    EXPECT_EQ(gVideoMultiLangue, 1) << "an interface in neither French nor English lists every language";
    // The interface language is global, so English is put back.
    SetLangueInterface(1);
}

namespace {

struct Telechargements : Catalogue {
    webstub::WebStub serveur;
    void SetUp() override
    {
        Catalogue::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
        // Names the local server as the host in the preferences; written after the base SetUp,
        // which prepares the folders.
        FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "DebutInternet\n\tServeurEditeur \"%s\"\nFinInternet\n", serveur.hote.c_str());
        fclose(f);
        // Answers questions in advance, so no test waits for a user.
        SetReponseQuestions(1);
    }
    void TearDown() override
    {
        serveur.Arrete();
        Catalogue::TearDown();
    }
    // The paths asked of the server, in the order they came.
    std::vector<std::string> Cibles()
    {
        std::vector<std::string> c;
        for (const webstub::Requete &r : serveur.Journal())
            c.push_back(r.cible);
        return c;
    }
};

} // namespace

TEST_F(Telechargements, ATutorialIsKeptOnlyWhenLongerThanAKilobyte)
{
    Page("$LANGUE:GB$SECTION:S$$:intro|1|0|R|T$$FIN:");
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    mkdir((video + "english").c_str(), 0700);
    const std::string ancien = video + "english/intro.zet";
    Ecrit(ancien, "the old tutorial");
    // Exactly 1024 bytes is still refused, and the reply at 1025 further down is the shortest one
    // accepted.
    serveur.Script("[{\"path\": \"/video/english/intro.zet\", \"bytes\": 1024}]");
    Alertes alertes;
    EXPECT_EQ(TelechargeTutorielVideo(2), 0);
    const std::vector<std::string> a = alertes.Lues();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], "Error #TU001 : Download error on 'intro.zet': the file is not valid.");
    EXPECT_EQ(Lit(ancien), "the old tutorial");
    // The download is counted by a first request, and the file itself is asked for by the second.
    EXPECT_EQ(Cibles(), (std::vector<std::string>{"/cgi-bin/videocount.pl?f=english&t=intro.zet",
                                                  "/video/english/intro.zet"}));

    serveur.Script("[{\"path\": \"/video/english/intro.zet\", \"bytes\": 1025}]");
    EXPECT_EQ(TelechargeTutorielVideo(2), 1);
    EXPECT_EQ(Lit(ancien).size(), 1025u);
    EXPECT_EQ(EntreeVideo(2)->telecharge, 1);

    // An error page of any size is no tutorial either.
    serveur.Script("[{\"path\": \"/video/english/intro.zet\", \"status\": 404, \"bytes\": 5000}]");
    // 5000 bytes would pass the size check, so it is the 404 status that refuses this reply; the
    // file of 1025 bytes stays.
    EXPECT_EQ(TelechargeTutorielVideo(2), 0);
    EXPECT_EQ(Lit(ancien).size(), 1025u);
}

TEST_F(Telechargements, ALanguageFolderThatCannotBeMadeIsToldAndNothingIsAsked)
{
    Page("$LANGUE:GB$SECTION:S$$:intro|1|0|R|T$$FIN:");
    // An ordinary file already has the folder's name, so the folder cannot be made.
    Ecrit(video + "english", "a file where the folder goes");
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    EXPECT_EQ(EntreeVideo(2)->telecharge, 0);
    Alertes alertes;
    EXPECT_EQ(TelechargeTutorielVideo(2), 0);
    EXPECT_EQ(alertes.Lues(), (std::vector<std::string>{"Error #TU002 : Can't set folder location to 'english' ."}));
    // The folder is dealt with before the network: not even the counting request goes out.
    EXPECT_TRUE(Cibles().empty());
}

TEST_F(Telechargements, QueryValuesAreEncoded)
{
    // The page's &amp; is read as a plain &, and the name gains .zet. In requests &, =, space and
    // # become %26, %3D, %20 and %23; left bare, the & would end the value and the # would cut the
    // address short.
    Page("$LANGUE:GB$SECTION:S$$:a&amp;b=c #1|1|0|R|T$$FIN:");
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    serveur.Script("[{\"path\": \"/video/english/\", \"prefix\": true, \"bytes\": 2000}]");
    EXPECT_EQ(TelechargeTutorielVideo(2), 1);
    const std::vector<std::string> c = Cibles();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], "/cgi-bin/videocount.pl?f=english&t=a%26b%3Dc%20%231.zet");
    EXPECT_EQ(c[1], "/video/english/a%26b%3Dc%20%231.zet");
    // On disk the name keeps its bare characters; only the requests are encoded.
    EXPECT_EQ(Lit(video + "english/a&b=c #1.zet").size(), 2000u);
}

TEST_F(Telechargements, ARefreshedPageReplacesTheOldOnlyWhenWhole)
{
    Page("$LANGUE:GB$SECTION:Old$$:a|1|0|R|T$$FIN:");
    const std::string ancien = Lit(video + kFichierIndexVideo);
    // This reply has no end mark, so it counts as cut short and the page on disk must keep its old
    // bytes.
    serveur.Script("[{\"path\": \"/video/tutorials.htm\", \"body\": " +
                   Json("<p>$LANGUE:GB$SECTION:New$$:b|1|0|R|T$</p>") + "}]");
    Alertes alertes;
    EXPECT_EQ(MetAJourCatalogueVideo(nullptr, 1), 0);
    EXPECT_EQ(alertes.Lues(), (std::vector<std::string>{
                                  "Error #TU006 : Download error on 'tutorials.htm': the file is not valid."}));
    EXPECT_EQ(Lit(video + kFichierIndexVideo), ancien);

    serveur.Script("[{\"path\": \"/video/tutorials.htm\", \"body\": " +
                   Json("<p>$LANGUE:GB$SECTION:New$$:b|1|0|R|T$$FIN:</p>") + "}]");
    EXPECT_EQ(MetAJourCatalogueVideo(nullptr, 0), 1);
    // The new page is loaded as well as saved: the list now holds its language, section and
    // tutorial.
    ASSERT_EQ(NombreEntreesVideo(), 3);
    EXPECT_STREQ(EntreeVideo(1)->titre, "New");
    for (const std::string &c : Cibles())
        EXPECT_EQ(c, "/video/tutorials.htm") << "no tutorial is fetched without the offer";
}

TEST_F(Telechargements, WithoutAHostNothingIsAsked)
{
    // Opening for writing replaces the preferences that SetUp wrote.
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    fprintf(f, "DebutInternet\n\tServeurEditeur \"\"\nFinInternet\n");
    fclose(f);
    Alertes alertes;
    EXPECT_EQ(MetAJourCatalogueVideo(nullptr, 0), 0);
    EXPECT_EQ(alertes.Lues().size(), 1u);
    EXPECT_TRUE(Cibles().empty());
}

TEST_F(Telechargements, TheBatchFetchesOnlyTheInterfaceLanguageUnlessAllAreListed)
{
    // Tutorial a is entry 2, in English, and b is entry 5, in French.
    Page("$LANGUE:GB$SECTION:S$$:a|1|0|R|T$$LANGUE:FR$SECTION:s$$:b|1|0|R|T$$FIN:");
    ASSERT_EQ(ChargeCatalogueVideo(), 1);
    serveur.Script("[{\"path\": \"/video/\", \"prefix\": true, \"bytes\": 2000}]");
    EXPECT_EQ(TelechargeNouveauxTutoriels(nullptr), 1);
    // With the interface in English and the setting for every language off, b is not even counted.
    EXPECT_EQ(Cibles(), (std::vector<std::string>{"/cgi-bin/videocount.pl?f=english&t=a.zet", "/video/english/a.zet"}));
    EXPECT_EQ(NombreEntreesVideo(), 6) << "the catalogue is read again";
    EXPECT_EQ(EntreeVideo(2)->telecharge, 1);
    EXPECT_EQ(EntreeVideo(5)->telecharge, 0);

    gVideoMultiLangue = 1;
    // Loading the catalogue restores the settings from their file, so the flag is saved first or a
    // reload could set it back to 0.
    SauveEtatVideo();
    EXPECT_EQ(TelechargeNouveauxTutoriels(nullptr), 1);
    // With every language listed, the French tutorial is fetched too, and into the folder of its
    // own language.
    EXPECT_EQ(Cibles().back(), "/video/francais/b.zet");
}

}  // namespace bre_video_catalogue_test
