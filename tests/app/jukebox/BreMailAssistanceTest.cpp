// The support mail composer: the checks of Send and their limits, the
// archive of the attachments as unzip lists it, Internet.cfg rewritten with
// the lines the composer does not own kept, and the dialog itself driven
// from its loop on the test's display, posting to the tests' web server.
#include "BreMailAssistance.h"

#include "BreAlertes.h"
#include "BreCGI.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreEditionTexte.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "DialoguesApplicationTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "PopupTestSupport.h"
#include "WebStubTestSupport.h"
#include "ErreurStandardTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_mail_assistance_test {

namespace {

// TMPDIR must be set: getenv gives null for an absent variable, and a std::string cannot be built
// from null. Callers add their own slash after it.
std::string Tmp() { return getenv("TMPDIR"); }

// Reads in binary so that comparisons see the exact bytes on disk. A file that cannot be opened
// gives an empty string, so a missing file shows up as a failed comparison and not as an error
// here.
std::string Lit(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Must be declared before the call whose warnings are wanted, since only what reaches standard
// error while it lives can be read back.
struct Alertes : erreur_standard_test_support::CaptureErreurStandard {
    std::string Lues() { return Texte(); }
};

// Sets the length with ftruncate and writes no data, so even a file of many megabytes costs next
// to nothing. The path is handed back so that a call can initialise the name used in a table.
std::string Taille(const std::string &chemin, off_t n)
{
    const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(ftruncate(fd, n), 0);
    close(fd);
    return chemin;
}

} // namespace

TEST_F(AvecKitAnglais, SendChecksEachFieldInTurn)
{
    // The two files stand on either side of the limit: exactly the maximum must pass and one byte
    // more must be refused, so the bound is inclusive.
    const std::string petit = Taille(Tmp() + "/petit.bin", kTailleMaxFichierUtilisateur);
    const std::string gros = Taille(Tmp() + "/gros.bin", kTailleMaxFichierUtilisateur + 1);
    // The subject has the same kind of edge: 254 bytes are accepted and 255 are refused as too
    // long for the header.
    const std::string s254(254, 's'), s255(255, 's');
    const struct {
        const char *adresse;
        std::string sujet;
        // A length and not a text: four characters are enough, three are not.
        int32_t corps;
        std::string fichier;
        // A refusal returns the number of the dialog item at fault. 3, 4 and 5 are the address,
        // subject and body, the same numbers under which Joue fills those fields; 7 goes with the
        // attached file.
        int16_t item; // 0: accepted
        const char *texte;
    } cas[] = {
        {"me@example.org", "Hi", 4, "", 0, ""},
        {"me@example.org", "Hi", 3, "", 5, "describe your question"},
        {"", "Hi", 4, "", 3, "valid e-mail address"},
        {"me@example.org", "", 4, "", 4, "subject of your message"},
        {"me.example.org", "Hi", 4, "", 3, "valid e-mail address"},
        {"me@example", "Hi", 4, "", 3, "valid e-mail address"},
        {"me@tivane.com", "Hi", 4, "", 3, "valid e-mail address"},
        {"me\"x@example.org", "Hi", 4, "", 3, "valid e-mail address"},
        {"me@example.org", s254, 4, "", 0, ""},
        {"me@example.org", s255, 4, "", 4, "String too long in header"},
        {"me@example.org", "Hi", 4, petit, 0, ""},
        {"me@example.org", "Hi", 4, gros, 7, "at most 500 KB"},
    };
    // Each refused row departs from an accepted one in a single value, so the item returned can be
    // put down to that value alone.
    for (const auto &c : cas) {
        // A new capture for each row keeps the warning of one refusal from satisfying the search
        // made for the next.
        Alertes alertes;
        int16_t niveau = 0;
        // With the fifth argument false the level is not asked for, so a level of 0 does not stop
        // the accepted rows.
        EXPECT_EQ(VerifieMailAssistance(c.adresse, c.sujet.c_str(), c.corps, c.fichier.c_str(), false, &niveau),
                  c.item)
            << c.adresse << " / " << c.sujet.size() << " / " << c.corps;
        const std::string vus = alertes.Lues();
        // An accepted row must also be silent: returning 0 while still writing a warning would
        // fail here.
        if (c.item)
            EXPECT_NE(vus.find(c.texte), std::string::npos) << vus;
        else
            EXPECT_EQ(vus.find("Avertissement"), std::string::npos) << vus;
    }
    // An address of 255 bytes does not fit the header either.
    const std::string adresse = std::string(240, 'a') + "@example.org..";
    // The 240 letters and the 14 characters of the ending give 254, so the x added below makes
    // exactly 255. The null level pointer there goes with the false flag, as no level is wanted.
    ASSERT_EQ(adresse.size(), 254u);
    EXPECT_EQ(VerifieMailAssistance((adresse + "x").c_str(), "Hi", 4, "", false, nullptr), 3);
    // The level must be chosen first; a refusal marks it.
    int16_t niveau = 0;
    Alertes alertes;
    // 20 is the item of the level pop-up, the one a step of the level test further down chooses.
    // The body, subject and address are all valid, so only the level can cause the refusal.
    EXPECT_EQ(VerifieMailAssistance("me@example.org", "Hi", 4, "", true, &niveau), 20);
    // The caller's variable moves from 0 to -1, which lets the dialog tell a level that was
    // refused from one not yet asked for.
    EXPECT_EQ(niveau, -1);
    niveau = 2;
    EXPECT_EQ(VerifieMailAssistance("me@example.org", "Hi", 4, "", true, &niveau), 0);
    alertes.Lues();
}

TEST_F(AvecKitAnglais, ClosingKeepsTheHostsAndEveryForeignLineOfInternetCfg)
{
    // The sample puts the composer's own lines, EMail and CopyToSelf, among lines of others, with
    // a comment before the block and a second block that has an EMail line of its own.
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    ASSERT_NE(f, nullptr);
    fputs("# kept\nDebutInternet\n\tServeurEditeur \"maker.example:8080\"\n\tEMail \"old@example.org\"\n"
          "\tServeurPartage \"share.example\"\n\tProxy \"p\"\n\tCopyToSelf 0\nFinInternet\nDebutAutre\n\tEMail \"x\"\n"
          "FinAutre\n",
          f);
    fclose(f);
    LitConfigInternet();
    EXPECT_STREQ(GetAdresseMail(), "old@example.org");
    // GetAdresseMail returns the live buffer and not a copy, so writing into it changes the
    // address that the next write of the file stores. kTailleAdresseMail bounds that buffer.
    snprintf(GetAdresseMail(), kTailleAdresseMail, "%s", "new@example.org");
    SetCopieSoiMail(true);
    ASSERT_TRUE(EcritConfigInternet());
    // Inside the block the two owned lines now come first and the foreign ones follow in their
    // former order. The EMail of DebutAutre still reads x, so the rewrite is confined to the lines
    // between DebutInternet and FinInternet.
    EXPECT_EQ(Lit(std::string(GetDossierReglages()) + kFichierInternet),
              "# kept\nDebutInternet\n\tEMail \"new@example.org\"\n\tCopyToSelf 1\n"
              "\tServeurEditeur \"maker.example:8080\"\n\tServeurPartage \"share.example\"\n\tProxy \"p\"\n"
              "FinInternet\nDebutAutre\n\tEMail \"x\"\nFinAutre\n");
    EXPECT_STREQ(GetHoteEditeur(), "maker.example:8080");
    EXPECT_STREQ(GetHotePartage(), "share.example");
    // The flag in memory is set against the file on purpose: it can be true again below only if
    // the reading took the 1 from disk.
    SetCopieSoiMail(false);
    LitConfigInternet();
    EXPECT_STREQ(GetAdresseMail(), "new@example.org");
    EXPECT_TRUE(GetCopieSoiMail());

    // Without a file the block is written alone, and an address is empty
    // after reading none.
    DeleteFichierPrefs(kFichierInternet);
    // The two settings differ when there is nothing to read: the address is emptied, while the
    // copy flag, true until now, is still written as 1.
    LitConfigInternet();
    EXPECT_STREQ(GetAdresseMail(), "");
    ASSERT_TRUE(EcritConfigInternet());
    EXPECT_EQ(Lit(std::string(GetDossierReglages()) + kFichierInternet),
              "DebutInternet\n\tEMail \"\"\n\tCopyToSelf 1\nFinInternet\n");
}

TEST_F(AvecKitAnglais, TheArchiveHoldsTheSlotsThenAtMostTwentySmallExtraFiles)
{
    const std::string extra = Tmp() + "/crash/";
    ASSERT_EQ(mkdir(extra.c_str(), 0700), 0);
    // Five candidates more than the twenty allowed, so the cap has something to cut.
    for (int i = 0; i < 25; i++)
        std::ofstream(extra + "f" + std::to_string(100 + i) + ".txt") << i;
    // Exactly 20 * 1024 * 1024 bytes. Its name sorts before the f files, so the cap alone would
    // not keep it out if files were taken by name: its size has to.
    Taille(extra + "a-huge.bin", 20971520);
    std::ofstream(Tmp() + "/mine.txt") << "mine";
    // Zeroed, so an unused slot is an empty string. Slots 0 and 1 stay empty and must add no entry
    // to the archive.
    char joints[kNbJointsAssistance][kTailleCheminJoint] = {};
    // The log file has to exist before the archive is made, because a slot holds only a path.
    ASSERT_TRUE(EcritFichierLogs((Tmp() + "/logs.txt").c_str()));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the heading.
    EXPECT_EQ(Lit(Tmp() + "/logs.txt").rfind("LOGS ****** \n", 0), 0u);
    snprintf(joints[2], kTailleCheminJoint, "%s/logs.txt", Tmp().c_str());
    snprintf(joints[3], kTailleCheminJoint, "%s/mine.txt", Tmp().c_str());
    const std::string archive = Tmp() + "/a.zip";
    ASSERT_TRUE(EcritArchiveAssistance(archive.c_str(), joints, extra.c_str()));
    int statut = -1;
    // -Z1 makes unzip print bare names, one to a line and in archive order, which the checks on
    // the first two entries rely on.
    const std::string liste = RunProgram({"unzip", "-Z1", archive}, &statut);
    ASSERT_EQ(statut, 0) << liste;
    std::vector<std::string> noms;
    std::istringstream in(liste);
    for (std::string l; std::getline(in, l);)
        noms.push_back(l);
    // Two filled slots and twenty of the extra files. The count is asserted, since the lines below
    // index the list.
    ASSERT_EQ(noms.size(), 22u) << liste;
    EXPECT_EQ(noms[0], "logs.txt");
    EXPECT_EQ(noms[1], "mine.txt");
    EXPECT_EQ(liste.find("a-huge.bin"), std::string::npos);

    // A slot whose file went away leaves no archive to send.
    snprintf(joints[3], kTailleCheminJoint, "%s/gone.txt", Tmp().c_str());
    // Slot 2 still names a good file, yet the whole call fails: one missing attachment is enough
    // to give up the archive.
    EXPECT_FALSE(EcritArchiveAssistance(archive.c_str(), joints, nullptr));
}

// The dialog on a display, driven from its loop.
struct Composeur : DialoguesApplication {
    webstub::WebStub serveur;
    void SetUp() override
    {
        // The order matters: the display and the kit come first, and the server must be running
        // before its host can be written into the settings the composer reads.
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        // The warnings are written, not waited on.
        SetAlertesAutomatiques(true);
        // One reply serves every path under /cgi-bin/, so whichever script the composer posts to
        // accepts the mail.
        ASSERT_TRUE(serveur.Demarre("[{\"path\": \"/cgi-bin/\", \"prefix\": true, \"body\": \"#00 OK FORCED : checked\"}]"))
            << serveur.p.Stderr();
        FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "DebutInternet\n\tServeurEditeur \"%s\"\nFinInternet\n", serveur.hote.c_str());
        fclose(f);
    }
};

// The steps the user takes, one per loop turn.
struct Etape {
    const char *adresse, *sujet, *corps;
    // The item chosen once the fields are filled: 1 sends, 2 cancels and 20 opens the level
    // pop-up.
    int16_t item;
};
// These three outlive a test, so each test sets them again before it installs the hook. Afterwards
// gEtape tells how many steps were played, and so whether the dialog outlived a refusal.
std::vector<Etape> gEtapes;
size_t gEtape;
int gTours;

// Installed as ProcIdleDialogue, it runs on each turn of the dialog's loop, plays one step and
// leaves a forced choice for the loop to act on.
void Joue(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // The way out: once the steps are used up, or after 200 turns, Cancel is forced, so a dialog
    // that stays open cannot hang the test. gEtape is not advanced here and never exceeds the
    // number of steps.
    if (++gTours > 200 || gEtape >= gEtapes.size()) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    const Etape &e = gEtapes[gEtape++];
    // All three fields are written again at each step, so no step depends on what the one before
    // left in the dialog.
    SetTexteChampEdition(c->dialogue, 3, e.adresse);
    SetTexteChampEdition(c->dialogue, 4, e.sujet);
    SetTexteChampEdition(c->dialogue, 5, e.corps);
    SetChoixDialogueForce(e.item, 0);
}

TEST_F(Composeur, SendPostsTheZippedLogsAndKeepsTheDialogOpenAfterARefusal)
{
    // The first body has three characters and is refused; the second has four and goes out. The
    // accents in its subject make the header encoding visible in the post.
    gEtapes = {{"me@example.org", "Hi", "abc", 1}, {"me@example.org", "R\xc3\xa9sum\xc3\xa9", "Four", 1}};
    gEtape = 0;
    gTours = 0;
    // The hook must be in place before the dialog opens, because the call returns only when the
    // dialog has closed. It is global, so it is cleared straight after.
    ProcIdleDialogue = Joue;
    Alertes alertes;
    OuvreMailAssistance(true, "");
    const std::string vus = alertes.Lues();
    ProcIdleDialogue = nullptr;
    EXPECT_EQ(gEtape, 2u) << "the refused body kept the dialog open";
    EXPECT_NE(vus.find("describe your question"), std::string::npos) << vus;
    const auto journal = serveur.Journal();
    // A single post for two presses of Send: the refused one never reached the server.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].cible, "/cgi-bin/mailer3.pl?MAIL=automail");
    const std::string &m = journal[0].corps;
    EXPECT_NE(m.find("Subject: =?UTF-8?Q?R=C3=A9sum=C3=A9?=\n"), std::string::npos);
    EXPECT_NE(m.find("\nFour\n"), std::string::npos);
    EXPECT_NE(m.find("!!INFO_BEGIN"), std::string::npos);
    // The attachment, decoded, is a zip holding the logs.
    std::ofstream(Tmp() + "/m.eml", std::ios::binary) << m;
    // Takes the first part that has a file name, undoes its transfer encoding, writes the bytes to
    // the second path and prints the name, which comes back as the program's output.
    const std::string script = "import email, sys\n"
                               "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                               "a = [p for p in m.walk() if p.get_filename()][0]\n"
                               "open(sys.argv[2], 'wb').write(a.get_payload(decode=True))\n"
                               "print(a.get_filename())\n";
    int statut = -1;
    const std::string nom = RunProgram({"python3", "-c", script, Tmp() + "/m.eml", Tmp() + "/m.zip"}, &statut);
    ASSERT_EQ(statut, 0) << nom;
    // Only the beginning of the name is checked; the rest is left open.
    EXPECT_EQ(nom.rfind("archive_", 0), 0u) << nom;
    const std::string liste = RunProgram({"unzip", "-Z1", Tmp() + "/m.zip"}, &statut);
    EXPECT_EQ(statut, 0);
    EXPECT_NE(liste.find("logs.txt\n"), std::string::npos) << liste;
    EXPECT_NE(liste.find("Screen_Capture_"), std::string::npos) << liste;
    // The address is kept; the send's files and the capture are gone.
    EXPECT_NE(Lit(std::string(GetDossierReglages()) + kFichierInternet).find("EMail \"me@example.org\""),
              std::string::npos);
    // The host line came from SetUp and not from the composer, so finding it shows that saving the
    // address kept it.
    EXPECT_NE(Lit(std::string(GetDossierReglages()) + kFichierInternet).find("ServeurEditeur \"" + serveur.hote),
              std::string::npos);
    char t[1024] = "";
    // Falls back on TMPDIR when the application names no temporary folder, so that the search for
    // leftovers looks in a real place.
    if (!GetCheminDossier(kDosTemporaire, t, sizeof t) || !t[0])
        snprintf(t, sizeof t, "%s/", Tmp().c_str());
    if (DIR *d = opendir(t)) {
        while (struct dirent *e = readdir(d)) {
            const std::string n = e->d_name;
            EXPECT_TRUE(n.find("Screen_Capture") == std::string::npos && n.find("assistance-") == std::string::npos)
                << n;
        }
        closedir(d);
    }
}

TEST_F(Composeur, CancelSendsNothing)
{
    // The fields are all valid, so the lack of a post can come only from the choice of item 2.
    gEtapes = {{"me@example.org", "Hi", "Four", 2}};
    gEtape = 0;
    gTours = 0;
    ProcIdleDialogue = Joue;
    OuvreMailAssistance(false, "");
    ProcIdleDialogue = nullptr;
    EXPECT_TRUE(serveur.Journal().empty());
    // SetUp wrote no CopyToSelf line, so its presence shows that the settings are saved on Cancel
    // too.
    EXPECT_NE(Lit(std::string(GetDossierReglages()) + kFichierInternet).find("CopyToSelf"), std::string::npos);
}

// Text Style... opens the text-editing dialog on the body's style; what is
// chosen there dresses the whole body, whose text stays as typed.
namespace {
// Filled by the hook while the dialog is open and checked by the test after it has closed, when
// its fields can no longer be read.
StyleTexte gStyleLu;
std::string gCorpsLu;
bool gDansStyle;

// One hook serves two dialogs. In the composer it types a body and chooses item 10, which opens
// the style window; there it changes the style and confirms; back in the composer it reads the
// result and cancels.
void JoueStyle(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (++gTours > 50) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    // While the style window is open its own loop calls the same hook, so the dialog passed in
    // decides which part to play.
    if (c->dialogue == GetDialogueEditionTexte()) {
        // The style window: the sample made bold at 18 points, then OK.
        gDansStyle = true;
        ExtendedTEHandle te = GetTexteEditionTexte();
        // The whole sample is selected first, since a style is set on the selection.
        ExtendedTESetSelect(0, (*te)->length, te);
        ExtendedTextStyle s = (*te)->defaultStyle;
        s.face = 1;
        s.size = 18;
        // Only the fields named by doFace and doSize are applied; the rest of the copied default
        // style is there to fill the structure.
        ExtendedTESetStyle(doFace | doSize, &s, false, te);
        SetChoixDialogueForce(1, 0);
        return;
    }
    // The counter moves only on turns of the composer, as the style branch has already returned.
    // However many turns the style window takes, the next one here is case 1.
    switch (gEtape++) {
    case 0:
        SetTexteChampEdition(c->dialogue, 5, "Hello support,\nit plays too fast.");
        SetChoixDialogueForce(10, 0);
        break;
    case 1: {
        char texte[1024];
        LitTexteChampEdition(c->dialogue, 5, texte, sizeof texte, &gStyleLu);
        ExtendedTEHandle te = GetTEChampEdition(c->dialogue, 5);
        // Takes exactly length bytes from the text handle, so the comparison covers the whole
        // body, its line break included, without relying on a terminator.
        gCorpsLu.assign(*(*te)->hText, (size_t)(*te)->length);
        SetChoixDialogueForce(2, 0);
        break;
    }
    default:
        SetChoixDialogueForce(2, 0);
        break;
    }
}
} // namespace

TEST_F(Composeur, TextStyleDressesTheWholeBody)
{
    gTours = 0;
    gEtape = 0;
    gDansStyle = false;
    // Cleared so that the 18 and the 1 checked below can come only from this run.
    gStyleLu = StyleTexte{};
    ProcIdleDialogue = JoueStyle;
    OuvreMailAssistance(false, "");
    ProcIdleDialogue = nullptr;
    EXPECT_TRUE(gDansStyle) << "the style window opened";
    EXPECT_EQ(gStyleLu.taille, 18);
    EXPECT_EQ(gStyleLu.face, 1);
    EXPECT_EQ(gCorpsLu, "Hello support,\nit plays too fast.");
}

// The level pop-up lists the support levels; Send without a level is
// refused, and the level chosen follows the subject at once.
TEST_F(Composeur, TheLevelChosenFollowsTheSubject)
{
    // Send is refused for want of a level, item 20 opens the pop-up, whose prepared answer picks
    // the second level, and the same Send then passes.
    gEtapes = {{"me@example.org", "Hi", "Four", 1}, {"me@example.org", "Hi", "Four", 20},
               {"me@example.org", "Hi", "Four", 1}};
    gEtape = 0;
    gTours = 0;
    // The record of pop-ups is shared between tests, so it is emptied before one is counted. The
    // answer must be set before the dialog runs, because the pop-up appears inside its loop.
    OubliePopupsVus();
    RepondPopups(2);
    ProcIdleDialogue = Joue;
    ComposeMailAssistance(false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false, false,
                          false, false, nullptr, true, "");
    ProcIdleDialogue = nullptr;
    RepondPopups(0);
    EXPECT_EQ(gEtape, 3u) << "the send without a level kept the dialog open";
    ASSERT_EQ(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus()[0];
    // Guards the index below.
    ASSERT_GE(vu.textes.size(), 3u);
    EXPECT_EQ(vu.textes[1], "Something does not work as expected");
    const auto journal = serveur.Journal();
    ASSERT_EQ(journal.size(), 1u);
    // The level joins the subject with no space between them, and the space inside the brackets
    // becomes an underscore in the encoded word.
    EXPECT_NE(journal[0].corps.find("Subject: =?UTF-8?Q?Hi[Level_2]?=\n"), std::string::npos) << journal[0].corps;
}

}  // namespace bre_mail_assistance_test
