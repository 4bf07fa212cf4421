// The web service layer against the tests' web server: the hosts read from
// Internet.cfg (none set: no request at all), the status line of a CGI
// reply judged and told to the user, the reply line handed back, and a text
// posted as it is.
#include "BreCGI.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "WebStubTestSupport.h"
#include "ErreurStandardTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace bre_cgi_test {

namespace {

using webstub::Json;

// The alerts shown during a call: each alert is also written to standard
// error as "<kind>: <text>", which is read here.
struct Alertes : erreur_standard_test_support::CaptureErreurStandard {
    std::vector<std::string> Lues() { return Lignes({"Message: ", "Avertissement: "}, false); }
};

// Replaces the whole settings file. The getters are called both before and after this in one test,
// so they must pick up the new file, not keep the hosts of their first reading.
void EcritInternet(const std::string &editeur, const std::string &partage)
{
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "DebutInternet\n\tEMail \"\"\n\tServeurEditeur \"%s\"\n\tServeurPartage \"%s\"\nFinInternet\n",
            editeur.c_str(), partage.c_str());
    fclose(f);
}

// The handle holds the characters without a terminating zero, so its size is the length of the
// body to post. The caller disposes of it, since the tests still do so after the call.
Handle Corps(const char *texte)
{
    Handle h = NewHandleMem((Size)strlen(texte), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, texte, strlen(texte));
    return h;
}

struct CGI : AvecKitAnglais {
    webstub::WebStub serveur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
    }
    // Scripts one reply for the single path these tests post to. The reply travels as hex digits,
    // "#0" as "2330", so quotes, newlines and bytes above 127 need no escaping inside the JSON.
    void Repond(const std::string &reponse)
    {
        std::string hex;
        // The unsigned type matters: a negative char such as 0xC3 would be widened and print as
        // "ffffffc3", which the three-byte buffer would cut to "ff".
        for (unsigned char c : reponse) {
            char h[3];
            snprintf(h, sizeof h, "%02x", c);
            hex += h;
        }
        serveur.Script("[{\"path\": \"/cgi-bin/mailer.pl?FORCED=0\", \"hex\": \"" + hex + "\"}]");
    }
};

} // namespace

TEST_F(CGI, TheStatusLineDecidesTheOutcomeAndWhatTheUserIsTold)
{
    // The line handed back starts at the '#', so "xx" is dropped, and it is empty when there is no
    // '#'. Refusals show two alerts even when interactif is false; an accepted reply shows one
    // only when it is true, and none for the FORCED line.
    const struct {
        std::string reponse;
        bool interactif;
        int16_t resultat;
        std::vector<std::string> alertes; // texts each alert holds
        std::string ligne;
    } cas[] = {
        {"xx#00 OK merci", true, kCGIAccepte, {"received your message"}, "#00 OK merci"},
        {"xx#00 OK merci", false, kCGIAccepte, {}, "#00 OK merci"},
        {"#00 OK FORCED : checked", true, kCGIAccepte, {}, "#00 OK FORCED : checked"},
        {"#ERR full\nmore", false, kCGIRefuse, {"#ERR full", "not understood"}, "#ERR full\nmore"},
        {"#00 KO", true, kCGIRefuse, {"#00 KO", "not understood"}, "#00 KO"},
        {"no status here", true, kCGIRefuse, {"unknown", "not understood"}, ""},
        {"#ERR caf\xc3\xa9 plein", false, kCGIRefuse, {"#ERR caf", "not understood"}, "#ERR caf\xc3\xa9 plein"},
    };
    for (const auto &c : cas) {
        Repond(c.reponse);
        Handle corps = Corps("to=a&body=b");
        char ligne[kTailleLigneReponseCGI];
        // Filled with a non-zero byte so that a line left unwritten, or written without its
        // terminator, fails the comparison below, also in the row that expects an empty line.
        memset(ligne, 'z', sizeof ligne);
        Alertes alertes;
        const int16_t resultat = EnvoieFormulaireCGI(serveur.hote.c_str(), "cgi-bin/mailer.pl?FORCED=0", corps,
                                                     c.interactif, -1, ligne);
        const std::vector<std::string> sAlertes = alertes.Lues();
        EXPECT_EQ(resultat, c.resultat) << c.reponse;
        DisposeHandle(corps);
        EXPECT_STREQ(ligne, c.ligne.c_str()) << c.reponse;
        ASSERT_EQ(sAlertes.size(), c.alertes.size()) << c.reponse;
        for (size_t i = 0; i < c.alertes.size(); i++)
            EXPECT_NE(sAlertes[i].find(c.alertes[i]), std::string::npos) << c.reponse << ": " << sAlertes[i];
        if (c.reponse.find("caf") != std::string::npos) {
            // The alert stops before the first byte of the accented letter, while the line handed
            // back keeps both of its bytes.
            EXPECT_EQ(sAlertes[0].find("caf\xc3"), std::string::npos) << "cut before the accented letter";
        }
        if (c.alertes.size() == 2) {
            // Of two alerts the first has to be the warning; rfind from position 0 only matches a
            // prefix.
            EXPECT_EQ(sAlertes[0].rfind("Avertissement: ", 0), 0u) << c.reponse;
        }
    }
    EXPECT_EQ(serveur.Journal().back().corps, "to=a&body=b");

    // A long reply line is cut to the buffer, which stays terminated.
    Repond("#ERR " + std::string(1000, 'e'));
    Handle corps = Corps("x");
    char ligne[kTailleLigneReponseCGI];
    // The reply has 5 + 1000 characters and 255 of them come back, followed by the zero. Cutting
    // the line does not change the verdict.
    EXPECT_EQ(EnvoieFormulaireCGI(serveur.hote.c_str(), "cgi-bin/mailer.pl?FORCED=0", corps, false, 0, ligne),
              kCGIRefuse);
    EXPECT_EQ(strlen(ligne), 255u);
    DisposeHandle(corps);
}

TEST_F(CGI, NoServerOrNoHostIsNoReplyAndShowsNothing)
{
    Repond("#00 OK");
    // The address stays in serveur.hote after the stop, so the first pass calls a host where
    // nothing answers any more. The second pass uses an empty host.
    serveur.Arrete();
    for (const std::string &hote : {serveur.hote, std::string()}) {
        Handle corps = Corps("x");
        char ligne[kTailleLigneReponseCGI] = "avant";
        Alertes alertes;
        const int16_t resultat = EnvoieFormulaireCGI(hote.c_str(), "cgi-bin/mailer.pl?FORCED=0", corps, true, 0, ligne);
        const std::vector<std::string> sAlertes = alertes.Lues();
        // The call is interactive here, and still a missing reply is reported by the result alone.
        EXPECT_EQ(resultat, kCGISansReponse) << hote;
        DisposeHandle(corps);
        EXPECT_TRUE(sAlertes.empty()) << hote;
    }
}

TEST_F(CGI, HostsComeFromTheSettingsAndAnEmptyOneMakesNoRequest)
{
    EXPECT_STREQ(GetHoteEditeur(), "") << "none by default";
    EXPECT_STREQ(GetHotePartage(), "");
    EXPECT_EQ(RequeteReseau(GetHoteEditeur(), "cgi-bin/getvers/getvers.pl?"), nullptr);
    // TMPDIR must be set, as a null pointer cannot be made into a string. An empty host is
    // answered with -3.
    EXPECT_EQ(TelechargeVersFichier(GetHotePartage(), "x", (std::string(getenv("TMPDIR")) + "/f").c_str()), -3);
    EXPECT_EQ(EnvoieTexteCGI(GetHoteEditeur(), "cgi-bin/x.pl", "texte"), nullptr);
    EXPECT_TRUE(serveur.Journal().empty());

    EcritInternet(serveur.hote, "partage.example:8080");
    // One side is a std::string, so this compares the characters, not the pointers.
    EXPECT_EQ(GetHoteEditeur(), serveur.hote);
    EXPECT_STREQ(GetHotePartage(), "partage.example:8080");

    // The scripted path holds "%20" where the call below passes a space: the reply is only found
    // if the address is encoded on its way out.
    serveur.Script("[{\"path\": \"/cgi-bin/conv.pl?a=b%20c\", \"body\": \"#00 OK\"}]");
    Handle h = EnvoieTexteCGI(GetHoteEditeur(), "cgi-bin/conv.pl?a=b c", "line one\nline two");
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(*h, "#00 OK");
    EXPECT_EQ(GetHandleSize(h), 7) << "zero-terminated";
    DisposeHandle(h);
    const auto j = serveur.Journal();
    // Exactly one request also confirms that the three calls with an empty host left nothing in
    // the journal.
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].cible, "/cgi-bin/conv.pl?a=b%20c");
    EXPECT_EQ(j[0].corps, "line one\nline two") << "posted without its terminator";
}

}  // namespace bre_cgi_test
