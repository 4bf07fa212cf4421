// Network transfers: a download from a loopback HTTP server lands as the
// same bytes, a server that is gone and a missing page give no file, the
// hooks go to the transfer layer on the first download only, and the
// texts of the statuses and errors come from the language kit.
#include "BreTransferts.h"

#include "BreRessources.h"
#include "ChildProcess.h"
#include "Memory.h"
#include "KitAnglaisTestSupport.h"
#include "WebStubTestSupport.h"
#include "BreCGI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_transferts_test {

namespace {

// The process id in the name keeps parallel runs apart. A second call with the same name in one
// process gives the same folder with its files still in it, so tests that share "recoit" write
// under different file names.
std::string Dossier(const char *nom)
{
    const char *tmp = getenv("TMPDIR");
    const std::string d = std::string(tmp ? tmp : "/tmp") + "/" + nom + "-" + std::to_string(getpid());
    mkdir(d.c_str(), 0700);
    return d;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so absence has to be checked with Existe.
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

// python3's HTTP server on a free loopback port serving `dossier`.
struct Serveur {
    ChildProcess p;
    // Address and port as the transfer calls take them; filled in only when Demarre succeeds.
    std::string hote;
    bool Demarre(const std::string &dossier)
    {
        // Port 0 lets the system pick a free port, and -u stops python3 from buffering the line
        // that announces it.
        if (!p.Start("python3", {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                                 dossier}))
            return false;
        std::string ligne;
        // The server prints this line once its socket is listening, so reading it gives the port
        // and also shows that a request can now connect.
        if (!ReadLineStartingWith(p, "Serving HTTP on", ligne, 10000))
            return false;
        const size_t port = ligne.find(" port ");
        if (port == std::string::npos)
            return false;
        // The 6 skips " port " and atoi stops at the first non-digit: "port 40123 (" gives 40123.
        hote = "127.0.0.1:" + std::to_string(atoi(ligne.c_str() + port + 6));
        return true;
    }
};

} // namespace

struct Transferts : AvecKitAnglais {};

TEST_F(Transferts, ADownloadLandsAsTheSameBytesAndAGoneServerOrAMissingPageGivesNoFile)
{
    const std::string sert = Dossier("sert"), recoit = Dossier("recoit");
    std::string octets;
    // i * 7 alone would repeat every 256 bytes; adding i / 251 shifts the pattern, so a lost or
    // displaced block shows up. Zero and line-end bytes occur too (i = 0 and i = 38), which a
    // text-mode copy could spoil.
    for (int i = 0; i < 100000; i++)
        octets += (char)(i * 7 + i / 251);
    {
        // The inner block closes the stream, so the whole file is on disk before the server reads
        // it. The space in the name cannot stand raw in an HTTP request line, so the download also
        // proves that the name gets escaped.
        std::ofstream out(sert + "/score one.mid", std::ios::binary);
        out << octets;
    }
    Serveur serveur;
    ASSERT_TRUE(serveur.Demarre(sert)) << serveur.p.Stderr();

    // The later checks compare with this count plus one, so this must be the first download of the
    // process: hooks already installed would leave the count unchanged.
    const int32_t avant = GetNbInstallationsCrochets();
    EXPECT_EQ(TelechargeFichier(serveur.hote.c_str(), "score one.mid", (recoit + "/a.mid").c_str()), 0);
    // Starting at -1 makes the check fail unless a status of 0 is really reported.
    int statut = -1;
    RunProgram({"cmp", sert + "/score one.mid", recoit + "/a.mid"}, &statut);
    EXPECT_EQ(statut, 0) << "the same bytes";
    EXPECT_EQ(Lit(recoit + "/a.mid").size(), octets.size());
    EXPECT_EQ(GetNbInstallationsCrochets(), avant + 1) << "hooks installed by the first download";
    EXPECT_EQ(GetCrochetProgressionReseau(), &ProgressionTransfert);
    EXPECT_EQ(GetCrochetEtatReseau(), &GetTexteEtatTransfert);

    EXPECT_EQ(TelechargeFichier(serveur.hote.c_str(), "/absent.mid", (recoit + "/b.mid").c_str()), -3)
        << "a missing page is no answer";
    EXPECT_FALSE(Existe(recoit + "/b.mid"));
    // The page exists but the target folder does not: a local file failure gives -43, where a
    // failed request gives -3.
    EXPECT_EQ(TelechargeFichier(serveur.hote.c_str(), "score one.mid", (recoit + "/no/such/c.mid").c_str()), -43);
    EXPECT_EQ(GetNbInstallationsCrochets(), avant + 1) << "and only by the first";

    // The caller owns the handle. Its size is exactly the file's, with no terminator added.
    Handle h = RequeteAvecProgression(serveur.hote.c_str(), "score one.mid", false);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ((size_t)GetHandleSize(h), octets.size());
    DisposeHandle(h);

    serveur.p.Signal(SIGTERM);
    // Without waiting for the exit, the next request could still reach the dying server.
    serveur.p.Wait(5000);
    EXPECT_EQ(TelechargeFichier(serveur.hote.c_str(), "score one.mid", (recoit + "/d.mid").c_str()), -3)
        << "the server is gone";
    EXPECT_FALSE(Existe(recoit + "/d.mid"));
    EXPECT_EQ(RequeteAvecProgression(serveur.hote.c_str(), "score one.mid", false), nullptr);
}

// The wrappers over the HTTP client: the cookie sent and the cookies set,
// a terminated reply, a file written only from a whole reply, and no
// request at all without a host.
TEST_F(Transferts, TheHttpWrappersPassCookiesAndWriteOnlyWholeReplies)
{
    webstub::WebStub serveur;
    ASSERT_TRUE(serveur.Demarre("[{\"path\": \"/v?k=1\", \"body\": \"2.1\", \"cookies\": [\"s=9\"]},"
                                " {\"path\": \"/f\", \"body\": \"donnees\"},"
                                " {\"path\": \"/coupe\", \"body\": \"0123456789\", \"cut\": 4}]"))
        << serveur.p.Stderr();
    Handle cookies = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    Handle h = TelechargeHandleHttp(serveur.hote.c_str(), "v?k=1", true, 0, "id=7", cookies);
    ASSERT_NE(h, nullptr);
    // The terminator counts in the handle's size: three characters and a zero make 4 bytes.
    EXPECT_EQ(std::string(*h, (size_t)GetHandleSize(h)), std::string("2.1") + '\0');
    DisposeHandle(h);
    EXPECT_STREQ(*cookies, "s=9;");
    EXPECT_EQ(serveur.Journal().back().cookie, "id=7");
    DisposeHandle(cookies);

    const std::string recoit = Dossier("recoit");
    EXPECT_EQ(TelechargeFichierHttp(serveur.hote.c_str(), "f", (recoit + "/f.bin").c_str(), 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Lit(recoit + "/f.bin"), "donnees");
    // The target is the file just written, so a write begun before the reply was complete would
    // show as changed or shortened contents.
    EXPECT_EQ(TelechargeFichierHttp(serveur.hote.c_str(), "coupe", (recoit + "/f.bin").c_str(), 0, 0, nullptr,
                                    nullptr),
              -3);
    EXPECT_EQ(Lit(recoit + "/f.bin"), "donnees") << "a cut reply leaves the file";

    const size_t avant = serveur.Journal().size();
    EXPECT_EQ(TelechargeHandleHttp("", "v?k=1", true, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(TelechargeFichierHttp("", "f", (recoit + "/g.bin").c_str(), 0, 0, nullptr, nullptr), -3);
    EXPECT_EQ(serveur.Journal().size(), avant);
    EXPECT_FALSE(Existe(recoit + "/g.bin"));
}

TEST_F(Transferts, StatusesAndErrorsTakeTheirTextsFromTheKit)
{
    // Status numbers and help string numbers do not run in parallel: status 1 takes string 18,
    // status 4 takes string 9.
    const struct {
        int32_t etat;
        int16_t aide;
    } etats[] = {{1, 18}, {2, 2}, {3, 3}, {4, 9}};
    for (const auto &e : etats) {
        EXPECT_STREQ(GetTexteEtatTransfert(e.etat), GetChaineAide(e.aide)) << e.etat;
        // Two missing strings would compare equal, so the text must also not be empty.
        EXPECT_STRNE(GetTexteEtatTransfert(e.etat), "") << e.etat;
    }
    for (int32_t autre : {0, 5, -1})
        EXPECT_STREQ(GetTexteEtatTransfert(autre), "Unknown status") << autre;

    EXPECT_EQ(std::string(GetTexteErreurTransfert(-128)), GetChaineAide(1));
    EXPECT_EQ(std::string(GetTexteErreurTransfert(6)), "The server could not be found");
    // 24 is looked up in list 102 under its own number; 25 already falls outside the known errors.
    EXPECT_EQ(std::string(GetTexteErreurTransfert(24)), GetIndChaineUTF(102, 24));
    EXPECT_EQ(std::string(GetTexteErreurTransfert(25)), "Unknown error 25");
    EXPECT_EQ(std::string(GetTexteErreurTransfert(-3)), "Unknown error -3");
}

}  // namespace bre_transferts_test
