// The HTTP client against the tests' web server: what goes on the wire
// (the URL formed and escaped, the posted bytes, the cookie header), which
// answers count as a reply (a 2xx body that came whole; not an error page,
// a cut transfer or an empty body), what reaches a file, the cookies the
// server set, the callback table and the size texts.
#include "Http.h"

#include "Memory.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace http_test {

namespace {

using webstub::Json;

// Repeating alphabet of n letters. Each byte depends on its position, so a truncated or reordered
// body does not compare equal the way a run of one letter could.
std::string Octets(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; i++)
        s += (char)('a' + i % 26);
    return s;
}

// Builds one JSON rule for the stub server. The extra text is pasted in unescaped just before the
// closing brace, so it must begin with a comma, as in ", \"cut\": 1000".
std::string Regle(const std::string &chemin, const std::string &corps, int statut = 200,
                  const std::string &plus = "")
{
    return "{\"path\": " + Json(chemin) + ", \"status\": " + std::to_string(statut) + ", \"body\": " + Json(corps) +
           plus + "}";
}

// Uses the handle's size and not a terminator, so an added zero byte counts in comparisons. A null
// handle gives the empty string.
std::string Contenu(Handle h) { return h ? std::string(*h, (size_t)GetHandleSize(h)) : std::string(); }

// Reads in binary so that no byte is translated. A missing file also reads as empty, which is why
// absence is tested with Existe.
std::string Lit(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Existe(const std::string &chemin)
{
    struct stat s;
    return stat(chemin.c_str(), &s) == 0;
}

// TMPDIR must be set, because its value goes straight into a string.
std::string Fichier(const char *nom) { return std::string(getenv("TMPDIR")) + "/" + nom; }

// Every test gets its own server, so rules and journal start fresh. The assertion in SetUp keeps
// the test body from running when the server does not start, and prints the server's error output.
struct Http : ::testing::Test {
    webstub::WebStub serveur;
    void SetUp() override { ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr(); }
    // Target of the latest request, or empty when the server has received none.
    std::string DerniereCible()
    {
        const auto j = serveur.Journal();
        return j.empty() ? "" : j.back().cible;
    }
};

} // namespace

TEST_F(Http, TheUrlIsFormedFromHostAndPathWithOnlySpacesEscaped)
{
    // The prefix rule on "/" answers every path, so the journal alone decides whether the URL was
    // formed correctly.
    serveur.Script("[{\"path\": \"/\", \"prefix\": true, \"body\": \"ok\"}]");
    const std::string http = "http://" + serveur.hote, https = "https://" + serveur.hote;
    const struct {
        std::string hote, chemin, cible;
    } cas[] = {
        {serveur.hote, "d/a b", "/d/a%20b"},
        {serveur.hote, "cgi-bin/s.pl?a=1&b=x y", "/cgi-bin/s.pl?a=1&b=x%20y"},
        {http, "page.htm", "/page.htm"},
        {serveur.hote, "", "/"},
    };
    for (const auto &c : cas) {
        Handle h = HttpGet(c.hote.c_str(), c.chemin.c_str(), false, 0, false, nullptr, nullptr);
        EXPECT_EQ(Contenu(h), "ok") << c.hote << " " << c.chemin;
        EXPECT_EQ(DerniereCible(), c.cible) << c.hote << " " << c.chemin;
        DisposeHandle(h);
    }
    // "https://" is kept as the scheme: the plain server cannot answer it,
    // and no request reaches it as plain HTTP.
    const size_t avant = serveur.Journal().size();
    EXPECT_EQ(HttpGet(https.c_str(), "page.htm", false, 0, false, nullptr, nullptr), nullptr);
    // An unchanged journal length proves that nothing was sent, which the null result alone would
    // not.
    EXPECT_EQ(serveur.Journal().size(), avant);

    // A URL past its block makes no request.
    const std::string long_(kHttpMaxUrl, 'x');
    // The path by itself has kHttpMaxUrl characters, so adding the host is certain to exceed the
    // limit.
    EXPECT_EQ(HttpGet(serveur.hote.c_str(), long_.c_str(), false, 0, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(serveur.Journal().size(), avant);
}

TEST_F(Http, OnlyAWholeSuccessfulBodyIsAReply)
{
    // One good answer and four that must be refused: an empty body, two error statuses that do
    // carry a body, and a transfer cut after 1000 of 5000 bytes. The path "absent" used below has
    // no rule at all.
    serveur.Script("[" + Regle("/cent", Octets(100)) + "," + Regle("/vide", "") + "," +
                   Regle("/erreur", Octets(2000), 404) + "," + Regle("/serveur", "oops", 500) + "," +
                   Regle("/coupe", Octets(5000), 200, ", \"cut\": 1000") + "]");
    Handle h = HttpGet(serveur.hote.c_str(), "cent", false, 0, true, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // The fifth argument asks for a terminating zero, which is counted in the size: 100 + 1 = 101.
    // It lets the handle be read as a C string.
    EXPECT_EQ(GetHandleSize(h), 101);
    EXPECT_EQ((*h)[100], 0);
    EXPECT_EQ(std::string(*h), Octets(100));
    DisposeHandle(h);
    h = HttpGet(serveur.hote.c_str(), "cent", false, 0, false, nullptr, nullptr);
    EXPECT_EQ(Contenu(h), Octets(100)) << "no terminator unless asked";
    DisposeHandle(h);

    // Each refused answer is tried both in memory and to a file. The file form must leave neither
    // the target nor its ".part" companion behind.
    for (const char *chemin : {"vide", "erreur", "serveur", "coupe", "absent"}) {
        EXPECT_EQ(HttpGet(serveur.hote.c_str(), chemin, false, 0, true, nullptr, nullptr), nullptr) << chemin;
        const std::string f = Fichier("recu.bin");
        EXPECT_EQ(HttpGetFile(serveur.hote.c_str(), chemin, false, 0, f.c_str(), 0, nullptr, nullptr), kHttpNoReply)
            << chemin;
        EXPECT_FALSE(Existe(f)) << chemin;
        EXPECT_FALSE(Existe(f + ".part")) << chemin;
    }
    // The same path succeeded above, so the failure can only come from the stopped server.
    serveur.Arrete();
    EXPECT_EQ(HttpGet(serveur.hote.c_str(), "cent", false, 0, true, nullptr, nullptr), nullptr) << "server gone";
}

TEST_F(Http, AFileIsReplacedOnlyByAWholeReply)
{
    serveur.Script("[{\"path\": \"/gros\", \"bytes\": 300000}, " +
                   Regle("/coupe", Octets(5000), 200, ", \"cut\": 1000") + "]");
    const std::string f = Fichier("partition.mid");
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the transfer begins.
    std::ofstream(f) << "ancien";
    EXPECT_EQ(HttpGetFile(serveur.hote.c_str(), "coupe", false, 0, f.c_str(), 0, nullptr, nullptr), kHttpNoReply);
    EXPECT_EQ(Lit(f), "ancien") << "a cut transfer leaves the old file";
    EXPECT_EQ(HttpGetFile(serveur.hote.c_str(), "gros", false, 0, f.c_str(), 0, nullptr, nullptr), 0);
    const std::string recu = Lit(f);
    // The size is asserted first, so a failed read stops here and does not go on to compare two
    // empty strings.
    ASSERT_EQ(recu.size(), 300000u);
    Handle h = HttpGet(serveur.hote.c_str(), "gros", false, 0, false, nullptr, nullptr);
    EXPECT_EQ(Contenu(h), recu) << "the file holds the reply's bytes";
    DisposeHandle(h);
    // The parent folder does not exist. The result differs from kHttpNoReply so that a caller can
    // tell a local file problem from a failed transfer.
    EXPECT_EQ(HttpGetFile(serveur.hote.c_str(), "gros", false, 0, Fichier("no/such/f").c_str(), 0, nullptr, nullptr),
              kHttpFileError);
}

TEST_F(Http, APostSendsTheBodysBytesAndKeepsItsAddedZero)
{
    serveur.Script("[" + Regle("/cgi-bin/m.pl?x=1", "#00 OK") + "]");
    // The body is exactly 7 bytes with no terminator; its length comes from the handle's size.
    Handle corps = NewHandleMem(7, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*corps, "a=1&b=2", 7);
    Handle h = HttpPost(serveur.hote.c_str(), "cgi-bin/m.pl?x=1", corps, false, 0, true, nullptr, nullptr);
    EXPECT_STREQ(h ? *h : "", "#00 OK");
    DisposeHandle(h);
    // HttpPost appends a zero to the caller's own handle, taking it from 7 to 8 bytes, yet the
    // journal shows that only the 7 original bytes were sent. The handle still belongs to the
    // caller.
    EXPECT_EQ(GetHandleSize(corps), 8);
    EXPECT_EQ((*corps)[7], 0);
    const auto j = serveur.Journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].methode, "POST");
    EXPECT_EQ(j[0].corps, "a=1&b=2");

    // Shrinking to 3 bytes drops the added zero and leaves "a=1", the text expected in the second
    // journal entry.
    SetHandleSize(corps, 3);
    EXPECT_EQ(HttpPostNoReply(serveur.hote.c_str(), "cgi-bin/m.pl?x=1", corps, 0), 0);
    // Here a path without a rule gives kHttpFileError, where HttpGetFile gives kHttpNoReply for
    // the same situation.
    EXPECT_EQ(HttpPostNoReply(serveur.hote.c_str(), "absent.pl", corps, 0), kHttpFileError);
    EXPECT_EQ(serveur.Journal()[1].corps, "a=1");
    DisposeHandle(corps);
}

TEST_F(Http, AWholeUrlFillsTheCallersBufferWithinItsSize)
{
    serveur.Script("[" + Regle("/p", Octets(100)) + "," + Regle("/", "racine") + "]");
    char tampon[10];
    // The filler makes every written byte visible: 9 letters and the terminator fill the 10 bytes
    // exactly, and the rest of the 100-byte body is dropped.
    memset(tampon, 'z', sizeof tampon);
    HttpGetURL(("http://" + serveur.hote + "/p").c_str(), tampon, sizeof tampon);
    EXPECT_EQ(std::string(tampon, 10), Octets(9) + std::string(1, '\0'));
    char racine[64] = "";
    HttpGetURL(serveur.hote.c_str(), racine, sizeof racine);
    EXPECT_STREQ(racine, "racine") << "no slash: the host's root";
    // A failed request must leave the caller's text alone, so the buffer starts with known
    // contents that are checked after both failures.
    char garde[16] = "inchange";
    HttpGetURL(("http://" + serveur.hote + "/absent").c_str(), garde, sizeof garde);
    EXPECT_STREQ(garde, "inchange");
    // The path alone has kHttpMaxWholeUrl characters, so the whole URL is over the limit. The last
    // target in the journal is still that of the request before it.
    const std::string long_ = "http://" + serveur.hote + "/" + std::string(kHttpMaxWholeUrl, 'p');
    HttpGetURL(long_.c_str(), garde, sizeof garde);
    EXPECT_STREQ(garde, "inchange");
    EXPECT_EQ(DerniereCible(), "/absent") << "the long text made no request";
}

TEST_F(Http, TheCookiesSentAndSetPassThroughTheArguments)
{
    // With "long=", the semicolon and the zero, this value makes a text of 607 bytes, so a short
    // fixed buffer for cookies would show.
    const std::string grand(600, 'v');
    serveur.Script("[" + Regle("/c", "x", 200, ", \"cookies\": [\"a=1\", \"b=2\"]") + "," +
                   Regle("/g", "x", 200, ", \"cookies\": [" + Json("long=" + grand) + "]") + "," + Regle("/n", "x") +
                   "]");
    // The caller supplies this handle and the transfer fills it. Each cookie is written as
    // name=value and a semicolon, and one zero ends the list: "a=1;b=2;" takes 9 bytes in all.
    Handle recus = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    Handle h = HttpGet(serveur.hote.c_str(), "c", false, 0, false, "session=42", recus);
    DisposeHandle(h);
    EXPECT_EQ(Contenu(recus), std::string("a=1;b=2;") + '\0');
    EXPECT_EQ(serveur.Journal().back().cookie, "session=42");

    // Emptied before each request so that the text compared comes from that answer alone.
    SetHandleSize(recus, 0);
    DisposeHandle(HttpGet(serveur.hote.c_str(), "g", false, 0, false, nullptr, recus));
    EXPECT_EQ(Contenu(recus), "long=" + grand + ";" + '\0') << "a long value is kept whole";

    SetHandleSize(recus, 0);
    // The body is not needed here, so its handle is disposed of at once.
    DisposeHandle(HttpGet(serveur.hote.c_str(), "n", false, 0, false, nullptr, recus));
    EXPECT_EQ(Contenu(recus), std::string(1, '\0')) << "no cookie: the empty text";
    DisposeHandle(recus);
}

namespace {
// The callbacks receive no context pointer, so they report through these counters, which a test
// sets to 0 before the transfer it measures.
int32_t sAppels;
// The incremented count is above 0, so this returns 1 and asks for a stop at the first call.
int32_t Arrete(int64_t) { return ++sAppels > 0; }
// The comma expression counts the call and then yields 0, which lets the transfer go on.
int32_t Compte(int64_t) { return ++sAppels, 0; }
const char *Texte(int16_t) { return "t"; }
int32_t sAffichages;
int32_t Affiche(const char *, ...) { return ++sAffichages, 0; }
// A nonzero result from the status display asks for the transfer to end.
int32_t Refuse(const char *, ...) { return 1; }
void Formate(char *n, char *u, float) { strcpy(n, "n"), strcpy(u, "u"); }
void Rien(void) {}
} // namespace

TEST_F(Http, TheProgressCallbackOrAStallStopsATransfer)
{
    serveur.Script("[{\"path\": \"/lent\", \"bytes\": 1000, \"stall\": 6}, {\"path\": \"/gros\", \"bytes\": 2000000}]");
    // The callbacks have different signatures but share one void pointer parameter type, which
    // also carries the keep and default markers. Hence the casts.
    HttpSetCallbacks(reinterpret_cast<void *>(Arrete), kHttpKeepCallback, nullptr, kHttpKeepCallback,
                     kHttpKeepCallback, kHttpKeepCallback);
    sAppels = 0;
    // The third argument asks for progress reports. It is true here and false in the next request,
    // where the same callback is still installed but must not be called.
    EXPECT_EQ(HttpGet(serveur.hote.c_str(), "gros", true, 0, false, nullptr, nullptr), nullptr);
    EXPECT_GT(sAppels, 0);
    sAppels = 0;
    Handle h = HttpGet(serveur.hote.c_str(), "gros", false, 0, false, nullptr, nullptr);
    EXPECT_EQ(GetHandleSize(h), 2000000) << "without progress asked the callback is not called";
    EXPECT_EQ(sAppels, 0);
    DisposeHandle(h);

    // A server that stops sending fails the transfer once the stall limit
    // passes, and the progress callback is still asked meanwhile.
    HttpSetCallbacks(reinterpret_cast<void *>(Compte), kHttpKeepCallback, nullptr, kHttpKeepCallback,
                     kHttpKeepCallback, kHttpKeepCallback);
    HttpSetTimeLimits(5, 1);
    sAppels = 0;
    EXPECT_EQ(HttpGet(serveur.hote.c_str(), "lent", true, 0, false, nullptr, nullptr), nullptr);
    // The count shows that progress was asked for while the server was silent, so a user could
    // still cancel during a stall.
    EXPECT_GT(sAppels, 0);
    // The callbacks outlive a test, and the callback table test expects to find no progress
    // procedure at its start.
    HttpSetCallbacks(kHttpDefaultCallback, kHttpKeepCallback, nullptr, kHttpKeepCallback, kHttpKeepCallback,
                     kHttpKeepCallback);
}

TEST(HttpCallbacks, OneKeepsTwoRestoresAndAProcedureInstalls)
{
    HttpCallbackTable t;
    HttpGetCallbacks(&t);
    EXPECT_EQ(t.progress, nullptr);
    EXPECT_EQ(t.statusText, &HttpStatusText);
    EXPECT_EQ(t.statusDisplay, &HttpDefaultStatusDisplay);
    EXPECT_EQ(t.sizeFormatter, &HttpFormatSize);
    HttpSetCallbacks(reinterpret_cast<void *>(Compte), reinterpret_cast<void *>(Texte), nullptr,
                     reinterpret_cast<void *>(Affiche), reinterpret_cast<void *>(Formate),
                     reinterpret_cast<void *>(Rien));
    // Keep in every slot changes nothing, so the five procedures installed just before must all
    // still be there.
    HttpSetCallbacks(kHttpKeepCallback, kHttpKeepCallback, nullptr, kHttpKeepCallback, kHttpKeepCallback,
                     kHttpKeepCallback);
    HttpGetCallbacks(&t);
    EXPECT_EQ(t.progress, &Compte);
    EXPECT_EQ(t.statusText, &Texte);
    EXPECT_EQ(t.statusDisplay, &Affiche);
    EXPECT_EQ(t.sizeFormatter, &Formate);
    EXPECT_EQ(t.spare, &Rien);
    // All slots but one go back to their defaults. Keeping the size formatter shows that each slot
    // is handled on its own.
    HttpSetCallbacks(kHttpDefaultCallback, kHttpDefaultCallback, nullptr, kHttpDefaultCallback, kHttpKeepCallback,
                     kHttpDefaultCallback);
    HttpGetCallbacks(&t);
    EXPECT_EQ(t.progress, nullptr);
    EXPECT_EQ(t.statusText, &HttpStatusText);
    EXPECT_EQ(t.statusDisplay, &HttpDefaultStatusDisplay);
    EXPECT_EQ(t.sizeFormatter, &Formate);
    // The default of this slot is not named in the test, so it only checks that the installed
    // procedure is gone.
    EXPECT_NE(t.spare, &Rien);
}

TEST_F(Http, TheStatusDisplayHearsEachBlockAndCanStopTheTransfer)
{
    serveur.Script("[{\"path\": \"/gros\", \"bytes\": 500000}]");
    HttpSetCallbacks(kHttpKeepCallback, kHttpKeepCallback, nullptr, reinterpret_cast<void *>(Affiche),
                     kHttpKeepCallback, kHttpKeepCallback);
    sAffichages = 0;
    Handle h = HttpGet(serveur.hote.c_str(), "gros", false, 0, false, nullptr, nullptr);
    EXPECT_EQ(GetHandleSize(h), 500000);
    // More than 2 calls means that the display is heard during the body and not just around the
    // connection.
    EXPECT_GT(sAffichages, 2) << "connected, then each block";
    DisposeHandle(h);
    HttpSetCallbacks(kHttpKeepCallback, kHttpKeepCallback, nullptr,
                     reinterpret_cast<void *>(Refuse), kHttpKeepCallback,
                     kHttpKeepCallback);
    EXPECT_EQ(HttpGet(serveur.hote.c_str(), "gros", false, 0, false, nullptr, nullptr), nullptr)
        << "a stop asked by the display ends the transfer: no reply";
}

TEST(HttpTexts, SizesAndStatuses)
{
    // Units step by 1024: 1023 is still in bytes, 1536 gives 1.50 kB, and 1610612736 is 1.5 x 1024
    // cubed. Zero and negative sizes give dashes with no unit.
    const struct {
        float octets;
        const char *nombre, *unite;
    } cas[] = {{0, "---", ""},           {-5, "---", ""},          {1, "1.00", "B"},
               {1023, "1023.00", "B"},   {1536, "1.50", "kB"},     {1048576, "1.00", "mB"},
               {1610612736.0f, "1.50", "gB"}, {1099511627776.0f * 2, "2.00", "tB"}};
    for (const auto &c : cas) {
        // Both buffers start as "x" so that an empty unit is seen to be written and not just left
        // over.
        char nombre[32] = "x", unite[4] = "x";
        HttpFormatSize(nombre, unite, c.octets);
        EXPECT_STREQ(nombre, c.nombre) << c.octets;
        EXPECT_STREQ(unite, c.unite) << c.octets;
    }
    // The first text is a format whose %s takes the formatted size when it is passed to the status
    // display. Number 0, outside the known texts, gives a fallback and not a null pointer.
    EXPECT_STREQ(HttpStatusText(1), "Transmitted: %s");
    EXPECT_STREQ(HttpStatusText(2), "Connection in progress");
    EXPECT_STREQ(HttpStatusText(3), "Connected");
    EXPECT_STREQ(HttpStatusText(4), "Closing connection");
    EXPECT_STREQ(HttpStatusText(0), "Unknown status");
}

}  // namespace http_test
