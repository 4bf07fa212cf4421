// The conversion worker against the tests' web server as the sharing host:
// the fetched file's name and bytes (the transfer layer's terminating byte
// left out, the name cleaned), an ABC file's tunes and a zip's members
// each posted as one index record after the file's name, the jobs spaced
// by the pause on an injected clock, and the first page's picture.
#include "BreModeVantrel.h"

#include "BreArchiveAlbum.h"
#include "BreCGI.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_mode_vantrel_test {

namespace {

const char kGetfile[] = "/cgi-bin/vantrel/getfile.pl";
const char kPutfile[] = "/cgi-bin/vantrel/putfile.pl";
// A record's head: its tag and version 256.
const std::string kDebutRecord("musl\0\0\1\0", 8);

std::string Tmp() { return getenv("TMPDIR"); }

// Also true for a folder, since stat does not tell the two apart.
bool Existe(const std::string &f)
{
    struct stat s;
    return stat(f.c_str(), &s) == 0;
}

// A file that cannot be opened reads as "", just like an empty one, so a comparison with "" does
// not prove that the file exists.
std::string Lit(const std::string &f)
{
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Hex(const std::string &octets)
{
    std::string h;
    char t[3];
    // Taking the bytes as unsigned keeps those from 0x80 up at two digits: 0xc3 gives "c3", where
    // a negative char would be widened and leave "ff" in t.
    for (unsigned char c : octets) {
        snprintf(t, sizeof t, "%02x", c);
        h += t;
    }
    return h;
}

size_t Compte(const std::string &texte, const std::string &motif)
{
    size_t n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        n++;
    return n;
}

uint32_t sTicks;
uint32_t Horloge() { return sTicks; }

// The temporary-files folder the worker converts in.
std::string DossierTemporaire()
{
    char avant[1024], ici[1024];
    // FixeDossierTemporaire changes the current folder, which is how its path is learnt; the
    // folder in use before is then put back. Callers append a file name directly to the result, so
    // they count on it ending with a separator.
    TeloGetCurrentDir(avant, sizeof avant);
    FixeDossierTemporaire();
    TeloGetCurrentDir(ici, sizeof ici);
    TeloSetCurrentDir(avant);
    return ici;
}

const char kTroisAirs[] = "X:1\nT:Air\nM:4/4\nL:1/4\nK:C\nC D E F|\n\n"
                          "X:2\nT:Bourree\nM:4/4\nL:1/4\nK:G\nG A B c|\n\n"
                          "X:3\nT:Carol\nM:3/4\nL:1/4\nK:D\nD E F|\n";

// The stub server plays both hosts. SetUp starts it before writing its address into the Internet
// preferences, then installs the hand-driven clock at 1000 ticks.
struct Travail : AvecKitAnglais {
    webstub::WebStub serveur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
        FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "DebutInternet\n\tServeurEditeur \"%s\"\n\tServeurPartage \"%s\"\nFinInternet\n",
                serveur.hote.c_str(), serveur.hote.c_str());
        fclose(f);
        sTicks = 1000;
        SetHorlogeModeVantrel(Horloge);
    }
    void TearDown() override
    {
        SetHorlogeModeVantrel(nullptr);
        serveur.Arrete();
    }
    // getfile.pl answers these bytes (none: no rule, a 404); putfile.pl
    // accepts.
    void Repond(const std::string *octets)
    {
        std::string regles = "[{\"path\": \"" + std::string(kPutfile) + "\", \"body\": \"#00 OK\"}";
        if (octets)
            regles += ", {\"path\": \"" + std::string(kGetfile) + "\", \"hex\": \"" + Hex(*octets) + "\"}";
        serveur.Script(regles + "]");
    }
    // Targets must be equal, not merely alike at the start. The bodies accumulate over a test,
    // even when new rules are scripted, until the journal file is emptied, so callers compare
    // counts or take the last one.
    std::vector<std::string> Postes(const char *cible)
    {
        std::vector<std::string> r;
        for (const auto &q : serveur.Journal())
            if (q.cible == cible)
                r.push_back(q.corps);
        return r;
    }
};

} // namespace

TEST_F(Travail, TheFetchedFileKeepsTheServicesBytesUnderACleanName)
{
    const std::string d = Tmp() + "/recu";
    mkdir(d.c_str(), 0755);
    // The fetch writes into the current folder, so the test moves to a folder of its own whose
    // whole content can be checked at the end.
    ASSERT_EQ(chdir(d.c_str()), 0);
    const std::string longue(250, 'x');
    // The name comes before the slash, the content after it. In the second row the space, the
    // question mark and both bytes of the accented letter become one underscore each, giving
    // a_b___.mid. Refused with -1 are dot names, an empty name, a 254-character name and a reply
    // with no slash; an empty content is accepted.
    const struct {
        std::string reponse;
        int16_t resultat;
        const char *nom;
        std::string contenu;
    } cas[] = {
        {std::string("song.mid/MThd\0\1", 15), 1, "song.mid", std::string("MThd\0\1", 6)},
        {"a b?\xc3\xa9.mid/xyz", 1, "a_b___.mid", "xyz"},
        {"empty.mid/", 1, "empty.mid", ""},
        {"../etc/passwd", -1, "", ""},
        {"./x", -1, "", ""},
        {"/nameless", -1, "", ""},
        {longue + ".mid/late slash", -1, "", ""},
        {"x.mid without slash", -1, "", ""},
        {"", -1, "", ""},
    };
    for (const auto &c : cas) {
        Repond(&c.reponse);
        // The "?" already in the buffer makes the refused rows prove that a failed fetch empties
        // the name.
        char nom[kLongueurNomVantrelMax + 1] = "?";
        EXPECT_EQ(RecupereFichierVantrel(nom), c.resultat) << c.reponse.substr(0, 40);
        EXPECT_STREQ(nom, c.nom);
        if (c.resultat == 1) {
            EXPECT_EQ(Lit(d + "/" + c.nom), c.contenu) << "only the transfer layer's zero byte is left out";
        }
    }
    int statut = -1;
    // ls -A also shows hidden files, and tr turns line ends into spaces, hence the space closing
    // the expected text. The listing proves that empty.mid exists, which comparing contents
    // cannot.
    std::string ecrits = RunProgram({"sh", "-c", "ls -A '" + d + "' | sort | tr '\\n' ' '"}, &statut);
    while (!ecrits.empty() && ecrits.back() == '\n')
        ecrits.pop_back();
    EXPECT_EQ(ecrits, "a_b___.mid empty.mid song.mid ") << "nothing else is written";
    // The request: the product, the version and the installation.
    const std::vector<std::string> demandes = Postes(kGetfile);
    ASSERT_FALSE(demandes.empty());
    EXPECT_EQ(demandes[0].rfind("p=TIV&v=", 0), 0u) << demandes[0];
    EXPECT_NE(demandes[0].find("&i="), std::string::npos) << demandes[0];
}

TEST_F(Travail, AnAbcFileIsPostedWithOneRecordForEachTune)
{
    const std::string temporaire = DossierTemporaire();
    const struct {
        const char *texte;
        size_t records;
    } cas[] = {{kTroisAirs, 3}, {"% no tune here\n", 0}};
    for (const auto &c : cas) {
        const std::string reponse = std::string("song.abc/") + c.texte;
        Repond(&reponse);
        const size_t avant = Postes(kPutfile).size();
        EXPECT_EQ(TraiteTravailVantrel(), kTravailVantrelFait);
        const std::vector<std::string> postes = Postes(kPutfile);
        ASSERT_EQ(postes.size(), avant + 1);
        const std::string &corps = postes.back();
        EXPECT_EQ(corps.rfind("song.abc/", 0), 0u);
        EXPECT_EQ(Compte(corps, kDebutRecord), c.records);
        if (c.records) {
            EXPECT_EQ(corps.find(kDebutRecord), 9u) << "the first record follows the name";
        } else {
            // A file without tunes is still a finished job: its name is posted with no record
            // behind it.
            EXPECT_EQ(corps, "song.abc/");
        }
        EXPECT_FALSE(Existe(temporaire + "song.abc")) << "a converted file goes";
    }
}

TEST_F(Travail, AZipsMembersAreWrittenConvertedDeletedAndPosted)
{
    const std::string source = Tmp() + "/src";
    mkdir(source.c_str(), 0755);
    mkdir((source + "/a").c_str(), 0755);
    const std::string zel = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/fixtures/lyrics/lyrics-two-verses.zel";
    int statut = -1;
    // Zipping from inside src stores the member as a/b.zel, so the checks below can tell whether
    // the folder part is dropped.
    RunProgram({"sh", "-c", "cp '" + zel + "' '" + source + "/a/b.zel' && cd '" + source + "' && zip -q p.zip a/b.zel"},
               &statut);
    ASSERT_EQ(statut, 0);
    const std::string reponse = "p.zip/" + Lit(source + "/p.zip");
    Repond(&reponse);
    const std::string temporaire = DossierTemporaire();
    EXPECT_EQ(TraiteTravailVantrel(), kTravailVantrelFait);
    const std::vector<std::string> postes = Postes(kPutfile);
    ASSERT_EQ(postes.size(), 1u);
    EXPECT_EQ(postes[0].rfind("p.zip/", 0), 0u);
    EXPECT_EQ(Compte(postes[0], kDebutRecord), 1u);
    EXPECT_NE(postes[0].find("b.zel"), std::string::npos) << "the record names the member";
    EXPECT_EQ(postes[0].find("a/b.zel"), std::string::npos) << "under its name without the folder";
    EXPECT_FALSE(Existe(temporaire + "b.zel"));
    EXPECT_FALSE(Existe(temporaire + "p.zip"));

    // Archives inside archives are opened a few levels deep only: six
    // levels convert nothing, post nothing, and leave no inner archive.
    RunProgram({"sh", "-c", "cd '" + source + "' && cp a/b.zel b.zel && m=b.zel && for i in 1 2 3 4 5 6; do "
                                "zip -q z$i.zip $m && m=z$i.zip; done"},
               &statut);
    ASSERT_EQ(statut, 0);
    // z1.zip holds b.zel and each later archive holds the one before, so z6.zip has b.zel six
    // levels down. It is served as deep.zip, which is why the loop below looks for z1 to z5.
    const std::string profonde = "deep.zip/" + Lit(source + "/z6.zip");
    Repond(&profonde);
    EXPECT_EQ(TraiteTravailVantrel(), kTravailVantrelEchec);
    // The one post counted here is p.zip's, from the first half of the test.
    EXPECT_EQ(Postes(kPutfile).size(), 1u);
    EXPECT_TRUE(Existe(temporaire + "deep.zip")) << "the file that failed stays";
    for (int i = 1; i < 6; i++)
        EXPECT_FALSE(Existe(temporaire + "z" + std::to_string(i) + ".zip")) << i;
}

// After a job the next comes the pause later (in ticks, and 5 more); after
// an empty answer, "/" is posted and the next try comes a minute later. A
// file that cannot be converted stays and nothing is posted for it.
TEST_F(Travail, TheIdleTaskSpacesTheJobsByThePause)
{
    const std::string temporaire = DossierTemporaire();
    SetModeVantrel(false);
    TacheModeVantrel();
    EXPECT_TRUE(serveur.Journal().empty()) << "the mode is off";

    DemarreModeVantrel(30);
    ASSERT_TRUE(EstModeVantrel());
    const std::string illisible = "x.mid/not a midi file";
    // Waits are in ticks, 60 to the second: a 30-second pause gives 30 * 60 + 5 = 1805, and a
    // minute 3600. The null reply leaves getfile.pl without a rule, which must count as an empty
    // answer.
    const struct {
        const std::string *reponse;
        uint32_t attente;
        std::vector<std::string> postes;
    } cas[] = {
        {&illisible, 30 * 60 + 5, {}},
        {nullptr, 3600, {"/"}},
    };
    for (const auto &c : cas) {
        Repond(c.reponse);
        const size_t avant = serveur.Journal().size();
        // From 1000 the clock goes to 1010, a job runs and the next is due at 1010 + 1805 = 2815;
        // the step at 2814 must do nothing. The second row then runs at 2825 and the next job is
        // due at 6425.
        sTicks += 10;
        TacheModeVantrel();
        EXPECT_EQ(GetProchainTravailVantrel(), sTicks + c.attente);
        EXPECT_EQ(Postes(kPutfile), c.postes);
        // Not before its time.
        const size_t apres = serveur.Journal().size();
        EXPECT_GT(apres, avant);
        sTicks += c.attente - 1;
        TacheModeVantrel();
        EXPECT_EQ(serveur.Journal().size(), apres) << "a job started early";
        sTicks += 1;
        serveur.Script("[]");
        // Opening the journal for writing empties it, so the next row's posts can be compared as a
        // complete list.
        std::ofstream(serveur.journal).close();
    }
    EXPECT_TRUE(Existe(temporaire + "x.mid")) << "a file that failed stays";
    EXPECT_TRUE(EstModeVantrel());

    // With no sharing host set, the jobs ask nothing and post nothing.
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "DebutInternet\n\tServeurEditeur \"\"\n\tServeurPartage \"\"\nFinInternet\n");
    fclose(f);
    // The stub is ready to answer, so an empty journal shows that no request was sent, not that
    // there was nothing to fetch.
    Repond(&illisible);
    // The clock stands at exactly the due time and the job must run then, otherwise the next time
    // would not move on by 3600.
    sTicks = GetProchainTravailVantrel();
    TacheModeVantrel();
    EXPECT_EQ(GetProchainTravailVantrel(), sTicks + 3600);
    EXPECT_TRUE(serveur.Journal().empty());
    SetModeVantrel(false);
}

TEST_F(Travail, TheFirstPageIsAnA4PageAt300DotsPerInchOnWhite)
{
    const std::string d = Tmp() + "/page";
    mkdir(d.c_str(), 0755);
    std::ofstream(d + "/one.abc") << "X:1\nT:One\nM:4/4\nL:1/4\nK:C\nC D E F|G A B c|\n";
    SDoc *doc = CreeFenetreDocument(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OuvreDocumentParType(doc, (d + "/one.abc").c_str(), 0, false, kTypeABC, 0, true, true), 1);
    int16_t sortie = 7;
    GWorldPtr page = DessinePremierePage(doc, &sortie);
    EXPECT_EQ(sortie, 0);
    ASSERT_NE(page, nullptr);
    Rect r;
    GetPortBounds(page, &r);
    // A4 is 210 by 297 mm, which at 300 dots per inch is 2480.3 by 3507.9 pixels, cut down to 2480
    // by 3507.
    EXPECT_EQ(r.right - r.left, 2480);
    EXPECT_EQ(r.bottom - r.top, 3507);
    // Ink where the page's music is, white everywhere else: the margins of
    // the page and the rows below the last system.
    int encre = 0, grisHorsMusique = 0;
    int bas = 0;
    // Sampling one pixel in three both ways reads about 967,000 points in place of 8.7 million, so
    // encre counts samples, not pixels.
    for (int y = 0; y < 3507; y += 3)
        for (int x = 0; x < 2480; x += 3) {
            const Px p = Get(page, x, y);
            const bool blanc = p.r == 255 && p.g == 255 && p.b == 255;
            // Ink must be dark, so pale edges of smoothed shapes are left out. The margin test
            // below is stricter: it counts anything not pure white within 60 pixels, about 5 mm,
            // of an edge.
            if (!blanc && p.r < 128) {
                encre++;
                bas = std::max(bas, y);
            }
            if (!blanc && (x < 60 || x >= 2420 || y < 60 || y >= 3447))
                grisHorsMusique++;
        }
    EXPECT_GT(encre, 500) << "the staff and its notes";
    EXPECT_LT(bas, 3507 / 2) << "one short tune fills the top of the page";
    EXPECT_EQ(grisHorsMusique, 0) << "the page's edges are white";
    DisposeGWorld(page);
    FermeFenetreDocument(doc);
}

}  // namespace bre_mode_vantrel_test
