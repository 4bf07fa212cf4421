// Support mails: the MIME message read back by Python's email package, the
// subject's encoded word, base64 against known texts and line lengths, the
// mailto: link's percent-encoding, and the posts to the mail script as the
// tests' web server receives them.
#include "BreMail.h"

#include "BreCGI.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "OuvreurTestSupport.h"
#include "WebStubTestSupport.h"
#include "ErreurStandardTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_mail_test {

namespace {

// Depends on TMPDIR being set, as a std::string cannot take the null of an absent variable.
std::string Tmp() { return getenv("TMPDIR"); }

// Binary mode keeps every byte as given. The stream is a temporary, so the file is closed and
// complete when the function returns.
void EcritFichier(const std::string &chemin, const std::string &octets)
{
    std::ofstream(chemin, std::ios::binary) << octets;
}

std::string Lit(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The handle is exactly as long as the text, with no terminator, so a size read from it is the
// text's length. The caller owns it and disposes of it.
Handle TexteHandle(const std::string &t)
{
    Handle h = NewHandleMem((Size)t.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!t.empty())
        memcpy(*h, t.data(), t.size());
    return h;
}

// The length comes from the handle, so zero bytes survive. A null handle and an empty one both
// read as an empty string.
std::string Contenu(Handle h) { return h ? std::string(*h, (size_t)GetHandleSize(h)) : ""; }

// Builds the message for a fixed sender and frees both handles, so the tests deal only in strings.
// EcritMessageMIME leaves the body handle to its caller, and its null result on failure becomes an
// empty string here.
std::string Message(const char *sujet, const std::string &corps, const std::string &dossier = "",
                    const std::string &nom = "")
{
    Handle c = TexteHandle(corps);
    Handle m = EcritMessageMIME("me@example.org", sujet, c, dossier.c_str(), nom.c_str());
    DisposeHandle(c);
    const std::string s = Contenu(m);
    if (m)
        DisposeHandle(m);
    return s;
}

std::string LigneSujet(const std::string &m)
{
    const size_t a = m.find("Subject: ");
    // 9 is the length of "Subject: ". In "Subject: Hi\n" found at 0, the line break is at 11 and
    // 11 - 0 - 9 leaves the two characters of Hi.
    return a == std::string::npos ? "" : m.substr(a + 9, m.find('\n', a) - a - 9);
}

// Standard error of a call, as the alerts are written there in tests.
struct Alertes : erreur_standard_test_support::CaptureErreurStandard {
    std::string Lues() { return Texte(); }
};

} // namespace

TEST(MailMIME, TheSubjectIsOneUtf8EncodedWord)
{
    // In this encoding a space becomes an underscore, so a real underscore must be written =5F to
    // come back as itself. The equals and question marks are escaped because they delimit the
    // word, and é gives one escape for each of its two bytes.
    const struct {
        const char *sujet, *mot;
    } cas[] = {
        {"Hello support team", "=?UTF-8?Q?Hello_support_team?="},
        {"R\xc3\xa9_sum\xc3\xa9", "=?UTF-8?Q?R=C3=A9=5Fsum=C3=A9?="},
        {"a=b? c", "=?UTF-8?Q?a=3Db=3F_c?="},
        {"tab\there", "=?UTF-8?Q?tab=09here?="},
    };
    for (const auto &c : cas)
        EXPECT_EQ(LigneSujet(Message(c.sujet, "body\n")), c.mot) << c.sujet;
}

TEST(MailMIME, AMessageWithoutAttachmentIsOnePlainPart)
{
    const std::string m = Message("s", "Hello\n");
    // Neither the parameter nor the separator may appear: a boundary in a message of one part
    // would announce parts that do not follow.
    EXPECT_EQ(m.find("boundary"), std::string::npos);
    EXPECT_EQ(m.find(kFrontiereMail), std::string::npos);
    EXPECT_NE(m.find("MIME-Version: 1.0\nContent-Type: text/plain; charset=\"UTF-8\""), std::string::npos) << m;
    EXPECT_EQ(m.rfind("From: <me@example.org>\nSubject: ", 0), 0u);
    // The empty line ends the headers. The body keeps its own line break and is followed by three
    // more.
    EXPECT_NE(m.find("Content-Transfer-Encoding: 8bit\n\nHello\n\n\n\n"), std::string::npos);
}

TEST(MailMIME, PythonReadsTheSubjectBodyAndAttachmentBack)
{
    std::string octets;
    // 37 is odd, so the steps run through all 256 byte values before repeating; the thousand bytes
    // therefore include zeros, line breaks and bytes above 127.
    for (int i = 0; i < 1000; i++)
        octets += (char)(i * 37 + 11);
    const std::string dossier = Tmp() + "/envoi";
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    EcritFichier(dossier + "/archive.zip", octets);
    const std::string m = Message("R\xc3\xa9_sum\xc3\xa9 of the week", "Caf\xc3\xa9 line\n", dossier, "archive.zip");
    ASSERT_FALSE(m.empty());
    EcritFichier(Tmp() + "/message.eml", m);
    // Python's parser stands in for a mail reader. It writes the decoded attachment to a file and
    // prints the subject, the attachment's name and the text, through the byte buffer so that the
    // locale cannot alter them.
    const std::string script = "import email, email.header, sys\n"
                               "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                               "s = str(email.header.make_header(email.header.decode_header(m['Subject'])))\n"
                               "parts = list(m.walk())\n"
                               "text = [p for p in parts if p.get_content_type() == 'text/plain'][0]\n"
                               "att = [p for p in parts if p.get_filename()][0]\n"
                               "open(sys.argv[2], 'wb').write(att.get_payload(decode=True))\n"
                               "sys.stdout.buffer.write((s + '|' + att.get_filename() + '|').encode('utf-8'))\n"
                               "sys.stdout.buffer.write(text.get_payload(decode=True))\n";
    int statut = -1;
    const std::string sortie =
        RunProgram({"python3", "-c", script, Tmp() + "/message.eml", Tmp() + "/piece.bin"}, &statut);
    ASSERT_EQ(statut, 0) << sortie;
    // The output is one string with bars between the fields; cutting it at the first line break
    // leaves the subject, the name and the first line of the body.
    EXPECT_EQ(sortie.substr(0, sortie.find('\n')), "R\xc3\xa9_sum\xc3\xa9 of the week|archive.zip|Caf\xc3\xa9 line");
    // The text part also mentions the attachment, by its full path and with a marker line after
    // it.
    EXPECT_NE(sortie.find("Attachment : '" + dossier + "/archive.zip'\n!!ATTACH\n"), std::string::npos) << sortie;
    EXPECT_EQ(Lit(Tmp() + "/piece.bin"), octets);
    // The separator with two more dashes closes the last part. kFrontiereMail is joined to its
    // neighbours as a string literal, so it must stay a macro for one.
    EXPECT_NE(m.find("\n--" kFrontiereMail "--\n\n\n-- End --\n"), std::string::npos);
}

TEST(MailMIME, AMissingAttachmentGivesNoMessage)
{
    Alertes alertes;
    // The folder exists and only the file is missing, so the empty result means that no message is
    // made without its attachment.
    EXPECT_EQ(Message("s", "b\n", Tmp(), "absent.zip"), "");
    EXPECT_NE(alertes.Lues().find("File '" + Tmp() + "/absent.zip' not found"), std::string::npos);
}

TEST(MailBase64, FilesEncodeInLinesOf72Characters)
{
    // Three bytes make four characters, so 54 bytes fill a line of 72. A 55th byte starts a second
    // line, where the single leftover byte needs two padding signs. An empty file gives no text at
    // all, not even a line break, and still counts as a success.
    const struct {
        std::string octets, texte;
    } cas[] = {
        {"Man", "TWFu\n"},
        {"Many", "TWFueQ==\n"},
        {"Many ", "TWFueSA=\n"},
        {std::string(54, '\0'), std::string(72, 'A') + "\n"},
        {std::string(55, '\0'), std::string(72, 'A') + "\nAA==\n"},
        {"", ""},
    };
    for (const auto &c : cas) {
        EcritFichier(Tmp() + "/b.bin", c.octets);
        // The encoder fills a handle that the caller has made, so each case starts with one of
        // size zero and disposes of it afterwards.
        Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
        // A limit of 0 means none: files of any size in this test pass with it.
        EXPECT_EQ(EncodeFichierBase64((Tmp() + "/b.bin").c_str(), h, 0), 1);
        EXPECT_EQ(Contenu(h), c.texte) << c.octets.size() << " bytes";
        DisposeHandle(h);
    }
    // Every line of a long file but the last holds 72 characters.
    EcritFichier(Tmp() + "/b.bin", std::string(54 * 300 + 7, 'x'));
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_EQ(EncodeFichierBase64((Tmp() + "/b.bin").c_str(), h, 0), 1);
    std::istringstream lignes(Contenu(h));
    std::string l, derniere;
    int n = 0;
    while (std::getline(lignes, l)) {
        // The first 300 lines must be full; the last is kept apart and compared as text after the
        // loop.
        if (++n <= 300) {
            ASSERT_EQ(l.size(), 72u) << "line " << n;
        }
        derniere = l;
    }
    // The line break at the end of the text does not count as a further, empty line, so 301 is the
    // exact number.
    EXPECT_EQ(n, 301);
    EXPECT_EQ(derniere, "eHh4eHh4eA==");
    DisposeHandle(h);
}

TEST_F(AvecKitAnglais, AFileOverTheLimitIsRefusedWithItsSizeInKilobytes)
{
    // One byte over a limit of 2048, which the message gives as 2048 / 1024 = 2 KB.
    EcritFichier(Tmp() + "/b.bin", std::string(2049, 'x'));
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    Alertes alertes;
    EXPECT_EQ(EncodeFichierBase64((Tmp() + "/b.bin").c_str(), h, 2048), 0);
    EXPECT_NE(alertes.Lues().find("at most 2 KB"), std::string::npos);
    // A refusal leaves the handle empty, so it can be used again below, where a limit equal to the
    // size is accepted.
    EXPECT_EQ(GetHandleSize(h), 0);
    EXPECT_EQ(EncodeFichierBase64((Tmp() + "/b.bin").c_str(), h, 2049), 1);
    DisposeHandle(h);
}

TEST(MailBase64, HandlesAndBlocksUseTheStandardAlphabet)
{
    // The bits of these three bytes split into the values 62, 63, 62 and 63, the last two signs of
    // the alphabet, which the web-safe variant would write differently.
    Ptr p = EncodeBlocBase64("\xfb\xff\xbf", 3);
    EXPECT_STREQ(p, "+/+/");
    DisposePtr(p);
    // No input still gives a block of its own holding an empty text, so the caller disposes of it
    // as of any other.
    p = EncodeBlocBase64(nullptr, 0);
    EXPECT_STREQ(p, "");
    DisposePtr(p);
    // A line length of 5 rounds up to 8, each line ended by CR LF.
    Handle h = EncodeHandleBase64(TexteHandle("foobarfoobar"), 5);
    EXPECT_EQ(Contenu(h), "Zm9vYmFy\r\nZm9vYmFy\r\n");
    DisposeHandle(h);
    // With a length of 0 the text is one line with no ending.
    h = EncodeHandleBase64(TexteHandle("foobarfoobar"), 0);
    EXPECT_EQ(Contenu(h), "Zm9vYmFyZm9vYmFy");
    DisposeHandle(h);
    // A null source gives an empty handle and not a null one.
    h = EncodeHandleBase64(nullptr, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 0);
    DisposeHandle(h);
}

TEST(MailMailto, EveryPartIsPercentEncodedAndTheLinkIsAsLongAsItNeeds)
{
    // One sample of each kind of character that would break a link: a space, a line break, the
    // separators of a query, the hash that starts a fragment, and the percent sign itself.
    const std::string corps = "line 1\nA&B=C?#100%";
    // The length of the body is passed beside its text. The link comes back in memory that the
    // caller releases with free.
    char *lien = FormeLienMailto("me+x@example.org", "Hi & bye", corps.c_str(), corps.size());
    EXPECT_STREQ(lien, "mailto:me+x@example.org?Subject=Hi%20%26%20bye&body=line%201%0AA%26B%3DC%3F%23100%25");
    free(lien);
    // An address that would add a header of its own stays one value.
    lien = FormeLienMailto("a@b.org?cc=x@y.org", "", "", 0);
    EXPECT_STREQ(lien, "mailto:a@b.org%3Fcc%3Dx@y.org?Subject=&body=");
    free(lien);
    const std::string long_(5000, 'e');
    lien = FormeLienMailto(long_.c_str(), long_.c_str(), "", 0);
    // The fixed parts are "mailto:" with 7 characters, "?Subject=" with 9 and "&body=" with 6. The
    // letters need no encoding, so the sum is exact and a link cut by a fixed buffer would fall
    // short.
    EXPECT_EQ(strlen(lien), 7 + 5000 + 9 + 5000 + 6);
    free(lien);
}

TEST_F(AvecKitAnglais, AMailtoLinkReachesTheOpenerWithItsScheme)
{
    // Stands in for the program that opens links and records the arguments of each call, so no
    // mail program is started.
    ouvreur::Ouvreur ouvreur;
    ouvreur.Installe();
    // A null body is allowed here: the link then carries a single line break as its text. 0 means
    // success.
    EXPECT_EQ(EnvoieMail("me@example.org", "support@example.org", "A b", nullptr, "", "", false, false, true, true,
                         false, false, nullptr, ""),
              0);
    ASSERT_EQ(ouvreur.Appels().size(), 1u);
    EXPECT_EQ(ouvreur.Appels()[0], std::vector<std::string>{"mailto:support@example.org?Subject=A%20b&body=%0A"});

    ouvreur::Ouvreur absent;
    // 127 is the status a shell gives for a command it cannot find, so the send must report
    // failure, both by returning 1 and by a warning.
    absent.Installe(127);
    Alertes alertes;
    EXPECT_EQ(EnvoieMail("me@example.org", "s@example.org", "x", nullptr, "", "", false, false, true, false, false,
                         false, nullptr, ""),
              1);
    EXPECT_NE(alertes.Lues().find("Error : can't send mail"), std::string::npos);
}

struct MailServeur : AvecKitAnglais {
    webstub::WebStub serveur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre("[{\"path\": \"/cgi-bin/\", \"prefix\": true, \"body\": \"#00 OK FORCED : checked\"}]"))
            << serveur.p.Stderr();
        // Comes after the start, because the server's host is known only once it runs.
        Hote(serveur.hote);
    }
    // Replaces the whole file, so a test can call it again to change the host or, with an empty
    // text, to take it away.
    void Hote(const std::string &hote)
    {
        FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "DebutInternet\n\tServeurEditeur \"%s\"\n\tServeurPartage \"\"\nFinInternet\n", hote.c_str());
        fclose(f);
    }
};

TEST_F(MailServeur, TheScriptIsNamedByItsKeyAndRecipient)
{
    // Two things choose the query: the force flag picks the key, FORCED or MAIL, and an empty
    // recipient picks that key's default, support or automail. checkbase is added by the base flag
    // alone, and a recipient is percent-encoded, so the ampersand in a&b cannot start a second
    // parameter.
    const struct {
        const char *a;
        bool force, base;
        const char *cible;
    } cas[] = {
        {"", false, false, "/cgi-bin/mailer3.pl?MAIL=automail"},
        {"help@example.org", false, true, "/cgi-bin/mailer3.pl?MAIL=help%40example.org&checkbase=1"},
        {"", true, false, "/cgi-bin/mailer3.pl?FORCED=support"},
        {"a&b", true, false, "/cgi-bin/mailer3.pl?FORCED=a%26b"},
    };
    for (const auto &c : cas) {
        Handle m = TexteHandle("message");
        EXPECT_EQ(EnvoieMailCGI(m, c.a, c.force, c.base, false, nullptr), kCGIAccepte);
        // The handle stays with the caller after the send.
        DisposeHandle(m);
        // back() on an empty journal is undefined, so the test stops first if nothing arrived. The
        // journal grows from row to row, and the last entry belongs to the current one.
        ASSERT_FALSE(serveur.Journal().empty());
        EXPECT_EQ(serveur.Journal().back().cible, c.cible);
        EXPECT_EQ(serveur.Journal().back().corps, "message");
    }
}

TEST_F(MailServeur, TheMailCarriesTheReportAndTheCopyMarker)
{
    ASSERT_EQ(EnvoieMail("me@example.org", "", "Hi", nullptr, "", "", true, false, false, true, false, false,
                         nullptr, "(test)"),
              0);
    const std::string corps = serveur.Journal().back().corps;
    // The marker has a line of its own directly before the report, and the exact line breaks are
    // checked along with it.
    EXPECT_NE(corps.find("\n\n!!COPY_TO_SELF\n!!INFO_BEGIN\n"), std::string::npos) << corps;
    EXPECT_NE(corps.find("!!INFO_END"), std::string::npos);
    // The last argument ends up in the text that is posted.
    EXPECT_NE(corps.find("(test)"), std::string::npos);
}

TEST_F(MailServeur, TheDirectFormPostsAPlainText)
{
    // The direct form answers 1 for success, the opposite of EnvoieMail's 0. It posts to
    // mailer.pl, not to mailer3.pl.
    EXPECT_EQ(EnvoieMailDirect(false, "team", "About", "me@example.org", "Hello", 0, true), 1);
    EXPECT_EQ(serveur.Journal().back().cible, "/cgi-bin/mailer.pl?FORCED=team");
    // The posted text is compared whole: two header lines, an empty one, the body, and the copy
    // marker with no line break after it.
    EXPECT_EQ(serveur.Journal().back().corps, "From: <me@example.org>\nSubject: About\n\nHello\n!!COPY_TO_SELF");
    // Without a recipient it returns 0 before posting, so the journal still holds only the first
    // mail.
    EXPECT_EQ(EnvoieMailDirect(false, "", "About", "me@example.org", "Hello"), 0);
    EXPECT_EQ(serveur.Journal().size(), 1u);
}

TEST_F(MailServeur, WithoutAHostNothingIsSent)
{
    // The server keeps running, so an empty journal at the end means that no post was tried, not
    // that nobody was listening.
    Hote("");
    Handle m = TexteHandle("message");
    EXPECT_EQ(EnvoieMailCGI(m, "", false, false, false, nullptr), kCGISansReponse);
    DisposeHandle(m);
    EXPECT_TRUE(serveur.Journal().empty());
}

}  // namespace bre_mail_test
