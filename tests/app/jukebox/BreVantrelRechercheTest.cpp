// The search exchange with the sharing service: the query the browser's
// state gives (user texts percent-encoded, the protocol's separators as
// they are), the reply read into the result list, and the search sent to
// the tests' web server as the sharing host, or not sent at all without one.
#include "BreVantrelRecherche.h"

#include "BreCGI.h"
#include "BreFiles.h"
#include "BreRessources.h"
#include "BreVantrelReglages.h"
#include "BreVantrelResultats.h"
#include "KitAnglaisTestSupport.h"
#include "OuvreurTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>

namespace bre_vantrel_recherche_test {

namespace {

// The fields do not follow the order of the query's p= list. The first gives H, the second R, the
// fifth L and the last D, so this value yields H:1 with the rest at 0.
const ModesMotifVantrel kModesParDefaut = {1, 0, 0, 0, 0, 0};

// The settings of a first run.
void ReglagesParDefaut()
{
    // The settings are one global shared by all the tests, so it is cleared before the defaults
    // are filled in and nothing set by an earlier test survives.
    memset(&ReglagesVantrel, 0, sizeof ReglagesVantrel);
    InitReglagesVantrel();
    ColonnesParDefautVantrel();
}

void SansOptions()
{
    ReglagesParDefaut();
    // An empty list of excluded types drops the type: term, and with both lyrics options off no
    // lyrics: or other: word is sent, which leaves the bare query to compare.
    ReglagesVantrel.filesExcluded[0] = 0;
    ReglagesVantrel.searchOutlyrics = ReglagesVantrel.searchInlyrics = 0;
}

// The version is fixed at 3.1 so that the expected texts do not change with the application's own.
std::string Requete(const char *texte, int32_t periode = 0, const std::vector<NoteMotif> &notes = {},
                    const ModesMotifVantrel &modes = kModesParDefaut)
{
    return ConstruitRequeteVantrel(texte, periode, notes, modes, "3.1");
}

// Rows go into the shared result list, read afterwards with GetNbResultats and GetResultat and
// released with LibereListeResultats.
int16_t Lit(const std::string &reponse, int16_t *total)
{
    return LitReponseVantrel(reponse.c_str(), reponse.size(), total, nullptr);
}

// An empty `partage` gives the state without a sharing host.
void EcritInternet(const std::string &partage)
{
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "DebutInternet\n\tServeurEditeur \"\"\n\tServeurPartage \"%s\"\nFinInternet\n", partage.c_str());
    fclose(f);
}

} // namespace

TEST(VantrelQuery, OptionsBecomeTheProtocolsWordsInOrder)
{
    SansOptions();
    // An empty search text still sends w= followed by a space, and the spaces, colons and
    // semicolons of the protocol stay unencoded at this stage.
    EXPECT_EQ(Requete(""), "cgi-bin/vantrel/search.pl?w= &s=pe-&p=S:0;D:0;P:0;H:1;R:0;L:0;&t=p&textoutput=100"
                           "&prog=TVW&vers=3.1");

    ReglagesParDefaut();
    const std::string defaut = Requete("Tune");
    EXPECT_NE(defaut.find("w=Tune type:-enc -mus -nwc -tef -gp5 &s=pe-"), std::string::npos) << defaut;

    // Each row changes one thing from the defaults. With only one lyrics option on, its word is
    // sent; with both on, none is. Period 3 becomes 168 hours, or 7 days. In s= the trailing minus
    // stands for the descending order: sort 2 with sensTri at 0 gives ti alone, and sort 7, which
    // has no code, leaves just the minus.
    const struct {
        void (*regle)();
        int32_t periode;
        const char *attendu;
    } cas[] = {
        {[] { ReglagesVantrel.searchInlyrics = 0; }, 0, "w=a other:&s="},
        {[] { ReglagesVantrel.searchOutlyrics = 0; }, 0, "w=a lyrics:&s="},
        {[] {}, 3, "w=a hours:168 &s="},
        {[] { strcpy(ReglagesVantrel.urlsIncluded, "x.org"), strcpy(ReglagesVantrel.urlsExcluded, "y.com z.net"); }, 0,
         "w=a site:x.org -y.com -z.net &s="},
        {[] { strcpy(ReglagesVantrel.filesIncluded, "mid "); }, 0, "w=a type:mid &s="},
        {[] { ReglagesVantrel.typeTri = 7; }, 0, "&s=-&p="},
        {[] { ReglagesVantrel.typeTri = 2, ReglagesVantrel.sensTri = 0; }, 0, "&s=ti&p="},
    };
    for (const auto &c : cas) {
        // Reset on each turn, or the changes would add up: the second row would have both lyrics
        // options off and send no word at all.
        ReglagesParDefaut();
        ReglagesVantrel.filesExcluded[0] = 0;
        c.regle();
        const std::string q = Requete("a", c.periode);
        EXPECT_NE(q.find(c.attendu), std::string::npos) << q;
    }
}

TEST(VantrelQuery, UserTextsArePercentEncodedSoTheyCannotAddParameters)
{
    SansOptions();
    // The characters that could end or split the parameter are encoded: & as %26, # as %23, % as
    // %25 and + as %2B. Spaces stay as they are here.
    const std::string q = Requete("Rock & Roll #1 100%+");
    EXPECT_NE(q.find("w=Rock %26 Roll %231 100%25%2B &s="), std::string::npos) << q;
    EXPECT_EQ(q.find("&s=", 0), q.find("&s=")) << "one sort parameter";
    // A site list cannot smuggle a parameter in either.
    strcpy(ReglagesVantrel.urlsIncluded, "a.org&textoutput=9999");
    EXPECT_NE(Requete("x").find("site:a.org%26textoutput%3D9999"), std::string::npos);
    // Encoding works byte by byte, so the two UTF-8 bytes of é give two escapes.
    EXPECT_EQ(EncodeTexteRequete("caf\xc3\xa9"), "caf%C3%A9");
}

TEST(VantrelQuery, TheTuneGoesAsPitchAndDurationBytes)
{
    SansOptions();
    const ModesMotifVantrel rythme = {0, 1, 1, 1, 0, 40320};
    // Each note gives two bytes in hexadecimal, the pitch and the duration in steps of 630, held
    // at 255. 60 is 3c, and 161280 / 630 = 256 becomes ff; 62 is 3e, and 40320 / 630 = 64 is 40;
    // 64 is 40, and 300 steps become ff again.
    const std::string q = Requete("", 0, {{60, 161280}, {62, 40320}, {64, 630 * 300}}, rythme);
    EXPECT_NE(q.find("&q=3cff3e4040ff&p=S:1;D:40320;P:1;H:0;R:1;L:0;&t=d"), std::string::npos) << q;
    // The first two modes set t=: the first alone gives p, the second alone d, both together a.
    const ModesMotifVantrel lesDeux = {1, 1, 0, 0, 1, 0};
    EXPECT_NE(Requete("", 0, {}, lesDeux).find("&p=S:0;D:0;P:0;H:1;R:1;L:1;&t=a"), std::string::npos);
}

TEST(VantrelReply, TheFirstLineDecidesAndRowsNeedAnIdAFileAndAName)
{
    // In the third reply only id 7 is kept: the first row has no name, the second has a negative
    // id and the third has no file. Row 7 counts although no newline ends it. The total stays at
    // the 3 announced, whatever the rows kept. A keyword is also found past the start of the line,
    // as in "xx BADVERSION", and the %s%n of the error text must be handled as plain characters.
    const struct {
        std::string reponse;
        int16_t genre, total;
        int32_t lignes;
    } cas[] = {
        {"#OK 0\n", kReponseVantrelOK, 0, 0},
        {"#OK 2\n1|50|h/a.mid||a.mid\n2|40|h/b.mid||b.mid\n", kReponseVantrelOK, 2, 2},
        {"#OK 3\n12|80|host/dir/a.mid\n-1|80|h/a.mid||a.mid\n5|80|||a.mid\n7|1|h/c.mid||c.mid", kReponseVantrelOK, 3, 1},
        {"TOOMANYRESULTS\n", kReponseVantrelTropNombreux, -1, 0},
        {"xx BADVERSION\n", kReponseVantrelVersion, 0, 0},
        {"MAINTENANCE", kReponseVantrelMaintenance, 0, 0},
        {"#ERR the index is rebuilt %s%n\n", kReponseVantrelErreur, 0, 0},
        {"<html>", kReponseVantrelAutre, 0, 0},
    };
    for (const auto &c : cas) {
        // Starts at a value no case expects, which proves that the total is written for each kind
        // of reply, errors included.
        int16_t total = 99;
        EXPECT_EQ(Lit(c.reponse, &total), c.genre) << c.reponse;
        EXPECT_EQ(total, c.total) << c.reponse;
        // The list is replaced by each reply: the row kept from the third case is gone after the
        // fourth, which has none.
        EXPECT_EQ(GetNbResultats(), c.lignes) << c.reponse;
    }
    LibereListeResultats();
}

TEST(VantrelReply, FieldsFillTheRecordAndAbsentNumbersAreMinusOne)
{
    int16_t total = 0;
    // The first row stops at its fifth field, the name; the second goes on to two flags= fields,
    // of which the first one is kept.
    Lit("#OK 2\n12|80|host/dir/a.mid||a.mid\n"
        "13|70|h/p/b.abc|h/page|b.abc|2|9|Title|1700000000|75|800|7|2048|h/notice|STAFF:2 BAR:5 SEQ:00003c40~INSTR:41"
        "|x|flags=NOLEECH|flags=OTHER\r\n",
        &total);
    ASSERT_EQ(GetNbResultats(), 2);
    const ResultatVantrel *a = GetResultat(0);
    EXPECT_EQ(a->id, 12);
    EXPECT_STREQ((const char *)a->fileAddress, "host/dir/a.mid");
    ASSERT_NE(a->pageAddress, nullptr);
    // A field present but empty gives an empty text, while one past the end of the row gives a
    // null pointer, so the title must be tested before it is read.
    EXPECT_STREQ((const char *)a->pageAddress, "");
    EXPECT_EQ(a->title, nullptr);
    EXPECT_EQ(a->flags, nullptr);
    EXPECT_EQ(a->matches, nullptr);
    // The casts give the whole list one type, as a braced list in a range for needs.
    for (int32_t v : {(int32_t)a->tuneIndex, a->fileKind, a->date, (int32_t)a->duration, (int32_t)a->rating1000,
                      a->rating10, a->size})
        EXPECT_EQ(v, -1);
    const ResultatVantrel *b = GetResultat(1);
    EXPECT_EQ(b->tuneIndex, 2);
    EXPECT_EQ(b->fileKind, 9);
    EXPECT_STREQ((const char *)b->title, "Title");
    EXPECT_EQ(b->duration, 75);
    EXPECT_EQ(b->size, 2048);
    EXPECT_STREQ((const char *)b->noticeAddress, "h/notice");
    EXPECT_STREQ((const char *)b->flags, "NOLEECH");
    ASSERT_NE(b->matches, nullptr);
    // `matches` is a handle, so one dereference gives the block and the cast its first entry. The
    // notes after SEQ: end at the ~, which leaves 00003c40.
    const CorrespondanceMotif *m = (const CorrespondanceMotif *)*b->matches;
    EXPECT_EQ(m->staff, 2);
    EXPECT_EQ(m->bar, 5);
    EXPECT_EQ(m->instrument, 41);
    EXPECT_STREQ((const char *)m->incipit, "00003c40");
    LibereListeResultats();
}

TEST(VantrelAddresses, OnlyWebAddressesReachTheOpenerAsOneArgument)
{
    ouvreur::Ouvreur o;
    o.Installe();
    EXPECT_TRUE(OuvreAdresseVantrel("example.org/page 1"));
    // Other schemes are refused, and so are an empty address and one holding shell characters and
    // a newline.
    for (const char *refusee : {"file:///etc/passwd", "javascript://x", "smb://host/share", "", "a.org/$(id)\n"})
        EXPECT_FALSE(OuvreAdresseVantrel(refusee)) << refusee;
    EXPECT_TRUE(OuvreAdresseVantrel("https://example.org/a?b=1&c=2"));
    // The opener runs on its own: wait for both calls.
    for (int i = 0; i < 500 && o.Appels().size() < 2; i++)
        usleep(10000);
    auto appels = o.Appels();
    // The two openers may log in either order. Sorting puts http: first, since the colon comes
    // before the s of https.
    std::sort(appels.begin(), appels.end());
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0], std::vector<std::string>{"http://example.org/page%201"});
    EXPECT_EQ(appels[1], std::vector<std::string>{"https://example.org/a?b=1&c=2"});
    // The last argument chooses the language of the report page: 0 for FR, 1 for EN.
    EXPECT_EQ(AdresseRapportVantrel("h:8", 42, 0), "h:8/cgi-bin/vantrel/report.pl?id=42&lang=FR");
    EXPECT_EQ(AdresseRapportVantrel("h:8", 42, 1), "h:8/cgi-bin/vantrel/report.pl?id=42&lang=EN");
}

struct VantrelSearch : AvecKitAnglais {
    webstub::WebStub serveur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
        // Set after the base fixture, so each search starts from the settings of a first run.
        ReglagesParDefaut();
    }
    void TearDown() override
    {
        // The result list outlives the test that filled it, so it is released here.
        LibereListeResultats();
        serveur.Arrete();
    }
};

TEST_F(VantrelSearch, ASearchAsksTheSharingHostAndListsItsRows)
{
    EcritInternet(serveur.hote);
    // The doubled backslash leaves \n for the JSON, where it becomes the reply's line break. The
    // path is matched as a prefix because the query follows it.
    serveur.Script("[{\"path\": \"/cgi-bin/vantrel/search.pl\", \"prefix\": true, \"body\": "
                   "\"#OK 40\\n1|20|h/a.mid||a.mid\\n2|90|h/b.mid||b.mid\\n\"}]");
    SetTexteRechercheVantrel("Tune");
    LanceRechercheVantrel();
    const auto journal = serveur.Journal();
    ASSERT_EQ(journal.size(), 1u);
    char version[256] = "";
    // The version sent is the application's own, so it is read from the resources and encoded the
    // same way for the comparison.
    GetChaineRessourceApp(version, true);
    // rfind at position 0 tests the start of the address only. The spaces that the query builder
    // leaves have become %20 by the time it is sent.
    EXPECT_EQ(journal[0].cible.rfind("/cgi-bin/vantrel/search.pl?w=Tune%20type:-enc%20-mus%20-nwc%20-tef%20-gp5%20&s=pe-&", 0), 0u)
        << journal[0].cible;
    EXPECT_NE(journal[0].cible.find("&prog=TVW&vers=" + EncodeTexteRequete(version)), std::string::npos);
    ASSERT_EQ(GetNbResultats(), 2);
    // The rows arrive with 20 then 90, so id 2 in front shows that the list was sorted on arrival.
    EXPECT_EQ(GetResultat(0)->id, 2) << "sorted by relevance, highest first";
    EXPECT_EQ(GetTotalVantrel(), 40);
    EXPECT_STREQ(GetEtatVantrel(), "2 scores shown of 40 found");

    // Rows missing: the service sorts again; all there: sorted here.
    EXPECT_TRUE(TrieOuRechercheVantrel());
    EXPECT_EQ(serveur.Journal().size(), 2u);
    serveur.Script("[{\"path\": \"/cgi-bin/vantrel/search.pl\", \"prefix\": true, \"body\": "
                   "\"#OK 2\\n1|20|h/a.mid||a.mid\\n2|90|h/b.mid||b.mid\\n\"}]");
    LanceRechercheVantrel();
    ReglagesVantrel.sensTri = 0;
    // With 2 rows of 2 the sort is done here, so the count stays at 3, the last being the search
    // just above. In ascending order, id 1 with 20 comes first.
    EXPECT_FALSE(TrieOuRechercheVantrel());
    EXPECT_EQ(serveur.Journal().size(), 3u);
    EXPECT_EQ(GetResultat(0)->id, 1);

    // No reply keeps the list; "no result" and "too many" say so.
    serveur.Script("[]");
    // With nothing scripted for the search, the 2 rows of the last good reply must remain.
    LanceRechercheVantrel();
    EXPECT_EQ(GetNbResultats(), 2);
    for (const auto &c : {std::make_pair("#OK 0\\n", "No score found"),
                          std::make_pair("TOOMANYRESULTS\\n", "Too many scores match: make the search narrower")}) {
        serveur.Script(std::string("[{\"path\": \"/cgi-bin/vantrel/search.pl\", \"prefix\": true, \"body\": \"") +
                       c.first + "\"}]");
        LanceRechercheVantrel();
        // Unlike a missing reply, these two are answers and empty the list.
        EXPECT_EQ(GetNbResultats(), 0);
        EXPECT_STREQ(GetEtatVantrel(), c.second);
    }
}

TEST_F(VantrelSearch, WithoutASharingHostNothingIsSent)
{
    EcritInternet("");
    SetTexteRechercheVantrel("Tune");
    // The search text is set, so the empty host alone is what holds the request back.
    LanceRechercheVantrel();
    EXPECT_TRUE(serveur.Journal().empty());
    // The preview and the download counter depend on the same host: without it one returns null
    // and the other sends nothing.
    EXPECT_EQ(ChargeApercuResultat(3), nullptr);
    CompteTelechargementVantrel(3, true);
    EXPECT_TRUE(serveur.Journal().empty());
}

}  // namespace bre_vantrel_recherche_test
