// The viewer's document commands: the information page's request as the
// host receives it, with and without a query and without a host; the mail
// link; a save that copies the document whole through a temporary file and
// leaves an existing file untouched when the copy fails; the about text.
#include "BreArchiveAlbum.h"
#include "BreJukeboxListe.h"
#include "BreOuvreSauve.h"
#include "Paths.h"
#include "PlugInCommandes.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "TestSupport.h"
#include "WinterSelector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace plug_in_commandes_test {

namespace {

// Every request the fake host receives, as the address, a space and the target frame. It sits at
// file scope because the callback is a plain function that ignores its first argument.
std::vector<std::string> sDemandes;
int32_t Demande(void *, const char *url, const char *cible)
{
    sDemandes.push_back(std::string(url) + " " + cible);
    return 0;
}

// The state pointer is taken when the fixture is built, before SetUp creates the instance, so the
// tests rely on that call keeping the same state object.
struct CommandesPlugIn : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    // Only the address of this integer matters: it stands for a host instance that is not null.
    int instance = 0;
    void SetUp() override
    {
        SetModeSilencieux(true);
        PlugInCreeInstance(nullptr);
        sDemandes.clear();
        ServicesHotePlugIn s = {};
        s.getURL = Demande;
        PlugInFixeServicesHote(&s);
        snprintf(etat->adressePage, sizeof etat->adressePage, "http://example.org/scores/");
    }
    void TearDown() override
    {
        // The services and the file selector are hooks that outlive a test, so both are taken out
        // here even when the test installed no selector.
        PlugInFixeServicesHote(nullptr);
        SelectorSetCore(nullptr);
        PlugInDisposeFenetre();
    }
};

TEST_F(CommandesPlugIn, TheInformationRequestCarriesTheQueryComputerPageAndVersion)
{
    char version[256];
    GetVersionLogiciel(version, sizeof version);
    // The tail shared by both cases; " _new" is the target frame that Demande appends after the
    // address.
    const std::string fin = "&computer=linux&url=http://example.org/scores/&vers=" + std::string(version) + " _new";
    struct Cas {
        // The document name before the question mark is dropped and "home=1" comes first:
        // "doc.zel?a=1&b=2" gives "?home=1&a=1&b=2", while a bare "doc.zel" gives "?home=1" with
        // the tail right after it.
        const char *requete, *attendu;
    } cas[] = {{"doc.zel?a=1&b=2", "?home=1&a=1&b=2"}, {"doc.zel", "?home=1"}};
    etat->instanceHote = &instance;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.requete);
        sDemandes.clear();
        snprintf(etat->requeteInfos, sizeof etat->requeteInfos, "%s", c.requete);
        PlugInInfo(etat);
        ASSERT_EQ(1u, sDemandes.size());
        const std::string &d = sDemandes[0];
        const size_t q = d.find('?');
        ASSERT_NE(std::string::npos, q);
        // 18 is the length of the script path, so this compares the characters just before the
        // question mark and leaves the host part unchecked.
        EXPECT_EQ("/cgi-bin/zmplug.pl", d.substr(q - 18, 18)) << d;
        EXPECT_EQ(c.attendu + fin, d.substr(q));
    }
    // A page address is one value of the query, whatever it holds.
    snprintf(etat->adressePage, sizeof etat->adressePage, "http://example.org/p.htm?x=1&y=#z");
    // The page's own ?, =, & and # must arrive as %3F, %3D, %26 and %23, while the colon and
    // slashes stay. A bare & would end the url value early and a bare # would start a fragment.
    snprintf(etat->requeteInfos, sizeof etat->requeteInfos, "doc.zel");
    sDemandes.clear();
    PlugInInfo(etat);
    ASSERT_EQ(1u, sDemandes.size());
    EXPECT_NE(std::string::npos, sDemandes[0].find("&url=http://example.org/p.htm%3Fx%3D1%26y%3D%23z&vers="))
        << sDemandes[0];
    // Without a host instance (the jukebox pane) nothing is asked.
    etat->instanceHote = nullptr;
    sDemandes.clear();
    PlugInInfo(etat);
    EXPECT_TRUE(sDemandes.empty());
}

TEST_F(CommandesPlugIn, ARequestTooLongForTheHostIsRefusedNotCut)
{
    std::string page(600, 'p');
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", page.c_str());
    EXPECT_EQ("", PlugInAdresseRequete(etat, "http://h/cgi-bin/zmplug.pl", "home=1"));
    // With an instance set, the silence that follows can only come from the length, not from the
    // missing-host case.
    etat->instanceHote = &instance;
    PlugInInfo(etat);
    EXPECT_TRUE(sDemandes.empty());
}

TEST_F(CommandesPlugIn, TheMailGoesToTheAuthorWithItsPartsEncodedAndNotWithoutAnAddress)
{
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "my tune&x=1.zel");
    PlugInMail(etat);
    // No mail address has been set yet, so the first call must send nothing.
    EXPECT_TRUE(sDemandes.empty());
    snprintf(etat->adresseCourrier, sizeof etat->adresseCourrier, "author@example.org");
    PlugInMail(etat);
    ASSERT_EQ(1u, sDemandes.size());
    // Position 0 makes this a prefix check: the quotes, space, & and = of the file name are
    // encoded, and whatever follows the subject is left open.
    EXPECT_EQ(0u, sDemandes[0].find("mailto:author@example.org?Subject=About%20your%20tune%20%27my%20tune%26x%3D1.zel%27"))
        << sDemandes[0];
}

std::string Lit(const std::string &chemin)
{
    std::vector<unsigned char> o = ReadFileBytes(chemin);
    return std::string(o.begin(), o.end());
}

// The test sets the folder and name to answer with before it saves; the selector leaves the
// proposed name in sPropose.
std::string sDossier, sNom, sPropose;
Boolean Selecteur(SelectorRequest *r, SelectorFileFilterProc)
{
    // The proposal must be read before fileName is overwritten with the answer below.
    sPropose = r->fileName;
    r->result = true;
    snprintf(r->folderPath, sizeof r->folderPath, "%s", sDossier.c_str());
    snprintf(r->fileName, sizeof r->fileName, "%s", sNom.c_str());
    return true;
}

TEST_F(CommandesPlugIn, ASaveCopiesTheDocumentWholeAndAFailedCopyLeavesTheOldFile)
{
    // The document read in place in its folder, as the jukebox's is.
    const std::string source = TestPath("source/");
    ASSERT_EQ(0, mkdir(source.c_str(), 0700));
    std::string octets;
    // As 7 is odd, the pattern runs through all 256 byte values, zero included, so a copy that
    // stopped at a zero byte would show. 70000 bytes also exceed what a 16-bit length can hold.
    for (int i = 0; i < 70000; i++)
        octets += (char)(i * 7);
    WriteFileBytes(source + "tune.zel", octets.data(), octets.size());
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", source.c_str());
    // The bytes are found under nomCopieCache in the page's folder; there is no "sub" folder on
    // disk, and this name only feeds the proposal.
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "sub/tune.zel");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "tune.zel");
    sDossier = TestPath("");
    sNom = "copy.zel";
    SelectorSetCore(Selecteur);
    PlugInSave(etat);
    EXPECT_EQ("tune.zel", sPropose) << "the last part of the document's name";
    EXPECT_EQ(octets, Lit(sDossier + "copy.zel"));
    EXPECT_NE(0, access((sDossier + "copy.zel.tmp").c_str(), F_OK));

    // The source gone: the file saved before stays as it was.
    unlink((source + "tune.zel").c_str());
    // Called directly, without the selector, to see the failure returned while the destination
    // already exists.
    EXPECT_FALSE(PlugInCopieDocument(etat, (sDossier + "copy.zel").c_str()));
    EXPECT_EQ(octets, Lit(sDossier + "copy.zel"));
    EXPECT_NE(0, access((sDossier + "copy.zel.tmp").c_str(), F_OK));
}

// An album shows one of its items: the save proposes the item's own name
// and writes that item's bytes only.
TEST_F(CommandesPlugIn, SavingAnAlbumItemProposesItsNameAndWritesItsBytes)
{
    const std::string dossier = TestPath("album/");
    ASSERT_EQ(0, mkdir(dossier.c_str(), 0700));
    ListeJukebox liste;
    memset(&liste, 0, sizeof liste);
    InitListeJukebox(&liste);
    std::vector<std::string> contenus;
    for (const char *nom : {"one.zel", "two.mus"}) {
        std::string octets;
        // The index changes both length and content: 3000 bytes starting at 0, then 3500 starting
        // at 1. Saving the wrong item or the whole archive would fail the comparison.
        for (int i = 0; i < 3000 + (int)contenus.size() * 500; i++)
            octets += (char)(i * 13 + (int)contenus.size());
        WriteFileBytes(dossier + nom, octets.data(), octets.size());
        contenus.push_back(octets);
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.folder, sizeof e.folder, "%s", dossier.c_str());
        // Inserting at the current count appends, which keeps "two.mus" second.
        ASSERT_TRUE(InsereEntreeListe(liste.count, &e, &liste));
    }
    // The archive is written under a relative name, so the current folder must be the one the page
    // address gives below.
    ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
    ASSERT_TRUE(EcritArchiveAlbum("set.zea", &liste));
    InitListeJukebox(&liste);
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "set.zea");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "set.zea");
    // Items count from 1, so 2 is "two.mus", held in contenus[1].
    etat->numeroItem = 2;
    sDossier = TestPath("");
    sNom = "mine.mus";
    SelectorSetCore(Selecteur);
    PlugInSave(etat);
    EXPECT_EQ("two.mus", sPropose);
    EXPECT_EQ(contenus[1], Lit(sDossier + "mine.mus"));
}

TEST_F(CommandesPlugIn, TheAboutTextHoldsTitleAuthorCommentAndVersions)
{
    snprintf(etat->titre, sizeof etat->titre, "Tune");
    snprintf(etat->texteAuteur, sizeof etat->texteAuteur, "Me");
    snprintf(etat->texteCommentaire, sizeof etat->texteCommentaire, "Said");
    char texte[4096];
    PlugInTexteAPropos(etat, texte, sizeof texte);
    // Parts are separated by two carriage returns. The match stops before the version number,
    // which the test leaves free.
    EXPECT_EQ(0u, std::string(texte).find("Tune\r\rMe\r\rSaid\r\rSoftware version ")) << texte;
    EXPECT_NE(std::string::npos, std::string(texte).find("\rSound Base : "));
}

} // namespace

}  // namespace plug_in_commandes_test
