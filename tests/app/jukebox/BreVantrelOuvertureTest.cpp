// Fetching a result: the names a download is written under, the wanted
// member found in nested zips (at most a few levels deep), and the
// download's outcome told to the service's counter and to the user, with
// the tests' web server as every host.
#include "BreVantrelOuverture.h"

#include "BreAlertes.h"
#include "BREPOBJ.h"
#include "BreCGI.h"
#include "BreDocument.h"
#include "BreDocumentModele.h"
#include "Portees.h"
#include "BreFiles.h"
#include "BreVantrelReglages.h"
#include "BreVantrelResultats.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "OuvreurTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_vantrel_ouverture_test {

namespace {

// TMPDIR must be set in the environment: a std::string cannot be built from the null pointer
// getenv returns without it.
std::string Tmp() { return getenv("TMPDIR"); }

bool Existe(const std::string &f)
{
    struct stat s;
    return stat(f.c_str(), &s) == 0;
}

// Zips `membre` (a path under `dossier`) into `archive`.
void Zippe(const std::string &dossier, const std::string &archive, const std::string &membre)
{
    // Starts as a failure, so a run that never sets it cannot pass for a success.
    int statut = -1;
    // The cd comes first so that zip stores the member under its relative path, s/Tune.mid, and
    // not under the whole path of the temporary folder.
    RunProgram({"sh", "-c", "cd '" + dossier + "' && zip -q '" + archive + "' '" + membre + "'"}, &statut);
    // An ASSERT leaves only the function it stands in, so after a failed zip the caller still goes
    // on, with the failure recorded.
    ASSERT_EQ(statut, 0) << archive;
}

// Nests s/Tune.mid in `niveaux` archives; the outermost's path.
std::string Emboite(int niveaux)
{
    // One folder per depth: zip adds to an archive that already exists, so a shared folder would
    // mix the z1.zip of several calls.
    const std::string d = Tmp() + "/src" + std::to_string(niveaux);
    mkdir(d.c_str(), 0755);
    mkdir((d + "/s").c_str(), 0755);
    std::ofstream(d + "/s/Tune.mid") << "MThd fake tune";
    std::string membre = "s/Tune.mid";
    // Each turn packs the archive of the turn before. For 2 levels, z1.zip holds s/Tune.mid,
    // z2.zip holds z1.zip, and src2/z2.zip is returned.
    for (int i = 1; i <= niveaux; i++) {
        const std::string archive = "z" + std::to_string(i) + ".zip";
        Zippe(d, archive, membre);
        membre = archive;
    }
    return d + "/" + membre;
}

// The alerts raised, by id and in order. It is shared by the tests here, so the fixture empties it
// before each one.
std::vector<int16_t> sAlertes;
// The button the next alerts are answered with. In the tests below 1 goes ahead and 2 cancels; a
// test sets it before the call that raises the alert.
int16_t sReponse = 2;
// Stands in for the user once given to SetProcReponseAlerte: it logs the alert's id and answers at
// once.
int16_t Repond(int16_t, int16_t id, const char *)
{
    sAlertes.push_back(id);
    return sReponse;
}

// Writes the preferences naming `partage` as the sharing host, with the publisher's host left
// empty.
void EcritInternet(const std::string &partage)
{
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "DebutInternet\n\tServeurEditeur \"\"\n\tServeurPartage \"%s\"\nFinInternet\n", partage.c_str());
    fclose(f);
}

} // namespace

TEST(VantrelFetch, NamesKeepTheFileNameCharacterSet)
{
    // Escapes are decoded before the character set is applied, so %2F ends as an underscore just
    // as a plain slash does. Each byte outside the set gives one underscore, hence two for the
    // UTF-8 é. A percent cut short by the end of the name is replaced alone (a%4 gives a_4), while
    // %zz as a whole gives a single one.
    const struct {
        const char *source, *propre;
    } cas[] = {
        {"My%20Song+1.mid", "My Song 1.mid"}, {"\xc3\xa9.mid", "__.mid"}, {"100%", "100_"}, {"a%4", "a_4"},
        {"%2e%2E%2F..%2fx", ".._.._x"},     {"a/b\\c:d", "a_b_c_d"},   {"(x)~_-.zel", "(x)~_-.zel"},
        {"%zz", "_"}, {"", ""},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(NomNettoye(c.source), c.propre) << c.source;
        char place[64];
        // Source and destination may be the same buffer; none of these names grows when cleaned,
        // so the 64 bytes sized for the source are enough.
        strcpy(place, c.source);
        NettoieNomFichier(place, place);
        EXPECT_STREQ(place, c.propre) << "in place: " << c.source;
    }
}

TEST(VantrelFetch, TheWantedMemberIsFoundInNestedArchivesAFewLevelsDeep)
{
    const std::string sortie = Tmp() + "/bib";
    mkdir(sortie.c_str(), 0755);
    // Extraction writes into the current directory, so the checks below look for the files in
    // `sortie`.
    ASSERT_EQ(chdir(sortie.c_str()), 0);
    // Depths up to 4 must work and 6 must fail; the tests leave 5 open.
    for (int niveaux : {1, 2, 4}) {
        const std::string archive = Emboite(niveaux);
        EXPECT_TRUE(EstFichierZip(archive.c_str()));
        // The member is asked for by its bare name though it is stored as s/Tune.mid, and it lands
        // without its folder.
        EXPECT_TRUE(ExtraitFichierArchive(archive.c_str(), "Tune.mid")) << niveaux;
        EXPECT_TRUE(Existe(sortie + "/Tune.mid")) << niveaux;
        // Removed so that the next depth cannot pass on the file left by this one.
        unlink((sortie + "/Tune.mid").c_str());
        // Only the archives inside the outermost are unpacked here: z1 to z3 for 4 levels, none
        // for 1.
        for (int i = 1; i < niveaux; i++)
            EXPECT_FALSE(Existe(sortie + "/z" + std::to_string(i) + ".zip")) << "inner archives are deleted";
        EXPECT_FALSE(ExtraitFichierArchive(archive.c_str(), "Other.mid"));
    }
    // A search given up for depth must also leave nothing behind, neither the member nor the
    // archives unpacked on the way.
    const std::string profonde = Emboite(6);
    EXPECT_FALSE(ExtraitFichierArchive(profonde.c_str(), "Tune.mid")) << "too deep";
    EXPECT_FALSE(Existe(sortie + "/Tune.mid"));
    for (int i = 1; i < 6; i++)
        EXPECT_FALSE(Existe(sortie + "/z" + std::to_string(i) + ".zip"));
    // The bytes unpacked from one archive are bounded: past them the search
    // stops, the wanted member after them unread.
    const std::string grosse = Tmp() + "/gros";
    mkdir(grosse.c_str(), 0755);
    mkdir((grosse + "/s").c_str(), 0755);
    int statut = -1;
    // The order on zip's command line matters: the 5000 bytes of a.bin come before the 5 of
    // Tune.mid. A bound of 4999 runs out inside a.bin, while 6000 covers both.
    RunProgram({"sh", "-c", "cd '" + grosse + "' && head -c 5000 /dev/zero > a.bin && echo tune > s/Tune.mid && "
                                "zip -q g.zip a.bin s/Tune.mid && rm a.bin"},
               &statut);
    ASSERT_EQ(statut, 0);
    EXPECT_FALSE(ExtraitFichierArchiveBorne((grosse + "/g.zip").c_str(), "Tune.mid", 4999));
    EXPECT_FALSE(Existe(sortie + "/Tune.mid"));
    EXPECT_TRUE(ExtraitFichierArchiveBorne((grosse + "/g.zip").c_str(), "Tune.mid", 6000));
    EXPECT_TRUE(Existe(sortie + "/Tune.mid"));
    unlink((sortie + "/Tune.mid").c_str());
    EXPECT_FALSE(Existe(sortie + "/Tune.mid"));
    std::ofstream(sortie + "/plain.mid") << "MThd";
    EXPECT_FALSE(EstFichierZip((sortie + "/plain.mid").c_str()));
    EXPECT_FALSE(EstFichierZip((sortie + "/missing").c_str()));
}

// The first pitch of the front document's first staff, -1 without one.
int PremiereHauteur()
{
    SDoc *doc = GetFrontDocument();
    // The checks run from left to right, each guarding the dereference in the next one.
    if (!doc || !doc->partitionCourante || (*doc->partitionCourante)->nbPortees < 1)
        return -1;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        // Elements without a positive pitch are passed over, so -1 cannot be confused with a pitch
        // found.
        if (e.hauteur > 0)
            return e.hauteur;
    }
    return -1;
}

struct VantrelAbc : AvecKitAnglais {};

TEST_F(VantrelAbc, AnAbcResultOpensItsTuneByIndexOrByTitle)
{
    ASSERT_EQ(chdir(Tmp().c_str()), 0);
    std::ofstream f("tunes.abc");
    const char *const titres[] = {"Air", "Bourree", "Carol", "Dance"};
    const char *const notes[] = {"C", "D", "E", "F"};
    // Each tune starts on its own note, so the first pitch tells which one was opened: C 60, D 62,
    // E 64, F 65. The X: numbers run from 1, while the index given to the opener counts from 0.
    for (int i = 0; i < 4; i++)
        f << "X:" << i + 1 << "\nT:" << titres[i] << "\nM:4/4\nL:1/4\nK:C\n" << notes[i] << " G G G|\n\n";
    // Closed before the opener reads it, as the text may still be in the stream's buffer.
    f.close();
    ASSERT_TRUE(OuvreFichierTelecharge("h", "tunes.abc", "tunes.abc", "", 3));
    EXPECT_EQ(PremiereHauteur(), 65) << "tune index 3 is the fourth";
    // An index of -1 leaves the choice to the title: Carol is the third tune, which starts on E.
    ASSERT_TRUE(OuvreFichierTelecharge("h", "tunes.abc", "tunes.abc", "Carol", -1));
    EXPECT_EQ(PremiereHauteur(), 64);
    SDoc *avant = GetFrontDocument();
    EXPECT_FALSE(OuvreFichierTelecharge("h", "tunes.abc", "tunes.abc", "Waltz", -1));
    EXPECT_EQ(GetFrontDocument(), avant) << "no window is left for a tune not found";
    // The count bounds the loop even if a document stays open.
    for (int i = 0; i < 4 && GetFrontDocument(); i++)
        FermeFenetreDocument(GetFrontDocument());
}

struct VantrelDownload : AvecKitAnglais {
    webstub::WebStub serveur;
    ouvreur::Ouvreur ouvreur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
        // The host is known only once the server has started, and the settings are loaded after
        // the file that names it is written.
        EcritInternet(serveur.hote);
        ouvreur.Installe();
        ChargeReglagesVantrel();
        sAlertes.clear();
        SetProcReponseAlerte(Repond);
    }
    void TearDown() override
    {
        // Taken out so that alerts in later tests are not answered by Repond.
        SetProcReponseAlerte(nullptr);
        serveur.Arrete();
    }
    // The record points into `adresse_` and into literals and owns nothing. A second call replaces
    // the address, so a record made earlier must not be used after it.
    ResultatVantrel Resultat(const std::string &adresse, const char *flags = nullptr)
    {
        ResultatVantrel r;
        memset(&r, 0, sizeof r);
        r.id = 12;
        adresse_ = adresse;
        r.fileAddress = (Ptr)&adresse_[0];
        r.fileName = (Ptr) "Tune.mid";
        r.pageAddress = (Ptr) "example.org/page";
        r.flags = (Ptr)flags;
        r.tuneIndex = -1;
        return r;
    }
    std::string adresse_;
    // The opener runs on its own: its calls once `n` were logged.
    std::vector<std::vector<std::string>> Ouvertures(size_t n)
    {
        // Waits at most 500 times 10 ms, about 5 seconds, then returns what was logged, so callers
        // check the size before indexing.
        for (int i = 0; i < 500 && ouvreur.Appels().size() < n; i++)
            usleep(10000);
        return ouvreur.Appels();
    }
    std::vector<std::string> Cibles()
    {
        std::vector<std::string> c;
        for (const auto &q : serveur.Journal())
            c.push_back(q.cible);
        return c;
    }
};

TEST_F(VantrelDownload, AFailedDownloadIsCountedAndOffersThePage)
{
    sReponse = 1;
    const ResultatVantrel r = Resultat("nohost");
    OuvreResultat(&r);
    // The failure is reported with inc=-1 and the record's id, and it is the only request to reach
    // the server, as the file's own host is another one.
    EXPECT_EQ(Cibles(), std::vector<std::string>{"/cgi-bin/vantrel/jump.pl?id=12&inc=-1"});
    EXPECT_EQ(sAlertes, std::vector<int16_t>{kAlerteEchecVantrel});
    const auto appels = Ouvertures(1);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0], std::vector<std::string>{"http://example.org/page"});

    // An error page is no download either.
    sReponse = 2;
    sAlertes.clear();
    // The server answers this time, but it was given no script for the path.
    const ResultatVantrel r2 = Resultat(serveur.hote + "/d/Tune.mid");
    OuvreResultat(&r2);
    // Only the last request is compared, since the journal still holds those made before it.
    EXPECT_EQ(Cibles().back(), "/cgi-bin/vantrel/jump.pl?id=12&inc=-1");
    EXPECT_EQ(sAlertes, std::vector<int16_t>{kAlerteEchecVantrel});
    EXPECT_EQ(ouvreur.Appels().size(), 1u) << "Cancel opens nothing";
}

TEST_F(VantrelDownload, ANoLeechHostOpensThePageAndDownloadsOnlyWhenAsked)
{
    sReponse = 2;
    const ResultatVantrel r = Resultat(serveur.hote + "/d/Tune.mid", "NOLEECH");
    OuvreResultat(&r);
    // The flag is handled before any transfer: on Cancel the server sees no request, not even for
    // the counter.
    EXPECT_EQ(sAlertes, std::vector<int16_t>{kAlerteSansLienVantrel});
    EXPECT_TRUE(Cibles().empty());
    EXPECT_TRUE(ouvreur.Appels().empty());

    sReponse = 1;
    sAlertes.clear();
    OuvreResultat(&r);
    const auto appels = Ouvertures(1);
    ASSERT_FALSE(appels.empty());
    EXPECT_EQ(appels[0], std::vector<std::string>{"http://example.org/page"});
    const std::vector<std::string> c = Cibles();
    ASSERT_FALSE(c.empty());
    // The file is the first thing asked for; requests that may follow it are not checked.
    EXPECT_EQ(c[0], "/d/Tune.mid");
}

}  // namespace bre_vantrel_ouverture_test
