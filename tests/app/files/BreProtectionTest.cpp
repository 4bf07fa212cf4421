// Document protection: the checks of each guarded operation, the masked
// prompt (answered by the dialog loop's idle hook, its keys fed to the
// dialog's own key filter as the loop would), the protection dialog, and
// what a protected document's file keeps.
#include "BreProtection.h"
#include "BreProtectionDialogue.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreOuvreSauve.h"
#include "DialoguesApplicationTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "OuvreSauveTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_protection_test {

namespace {

// One turn of the user: keys typed (fed one by one), or an item hit.
struct Geste {
    std::string touches;
    int16_t item;
};

std::vector<Geste> gGestes;
size_t gProchain;
int gInvites;       // password prompts opened
int gProtections;   // protection dialogs opened
int gTypeItem3;    // the kind of item 3 of the prompt when it opened
int gToursInvite, gToursProtection;

void Tape(ContexteDialogue *c, const std::string &touches)
{
    for (char ch : touches) {
        EventRecord e{};
        e.what = keyDown;
        e.message = (uint8_t)ch;
        int16_t item = 0;
        ASSERT_TRUE(c->filtre && c->filtre(c, &e, &item)) << "key " << (int)(uint8_t)ch;
    }
}

void Pilote(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->idRessource != kDialogueMotDePasse && c->idRessource != kDialogueProtection) {
        SetChoixDialogueForce(1, 0);
        return;
    }
    const Boolean invite = c->idRessource == kDialogueMotDePasse;
    int &tours = invite ? gToursInvite : gToursProtection;
    if (tours++ == 0) {
        if (invite) {
            gInvites++;
            const DialogItem *item3 = TeloGetDialogItem(c->dialogue, 3);
            gTypeItem3 = item3 ? item3->type & 0x7F : -1;
        } else {
            gProtections++;
        }
    }
    if (tours > 300 || gProchain >= gGestes.size()) {
        SetChoixDialogueForce(2, 0); // never hang
        return;
    }
    const Geste g = gGestes[gProchain++];
    if (!g.touches.empty())
        Tape(c, g.touches);
    if (g.item)
        SetChoixDialogueForce(g.item, 0);
    if (invite && (g.item == 1 || g.item == 2))
        gToursInvite = 0; // the prompt closes: the next one starts its own count
}

// The prompt answered with `motDePasse`, then OK.
std::vector<Geste> Invite(const std::string &motDePasse) { return {{motDePasse, 0}, {"", 1}}; }

struct Protection : DialoguesApplication {
    SDoc *doc = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        SetAlertesAutomatiques(true);
        SetReponseQuestions(true);
        gGestes.clear();
        gProchain = 0;
        gInvites = gProtections = gToursInvite = gToursProtection = 0;
        gTypeItem3 = -1;
        ProcIdleDialogue = Pilote;
        doc = DocumentTest();
        snprintf(doc->titre, sizeof doc->titre, "%s", "Sonate");
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
        SetAlertesAutomatiques(false);
        DialoguesApplication::TearDown();
    }
    // Protected with "secret" against the operation of row `permission`
    // only, and locked, as a document read from its file.
    void Protege(int16_t permission)
    {
        doc->natif.protege = 1;
        for (uint8_t &p : doc->natif.permissions)
            p = 0;
        doc->natif.permissions[permission] = 1;
        doc->natif.codeMotDePasse = EmpreinteMotDePasse("secret");
        doc->deverrouille = 0;
        doc->motDePasse[0] = 0;
    }
};

} // namespace

TEST(EmpreinteMotDePasse, IgnoresLetterCaseAndTellsPasswordsApart)
{
    EXPECT_EQ(EmpreinteMotDePasse(""), 0u);
    EXPECT_EQ(EmpreinteMotDePasse(nullptr), 0u);
    EXPECT_EQ(EmpreinteMotDePasse("Secret"), EmpreinteMotDePasse("sECRET"));
    EXPECT_NE(EmpreinteMotDePasse("secret"), 0u);
    EXPECT_NE(EmpreinteMotDePasse("secret"), EmpreinteMotDePasse("secreT1"));
    EXPECT_NE(EmpreinteMotDePasse("ab"), EmpreinteMotDePasse("ba"));
}

// Each check guards its own row: with only row k asked, only its check
// refuses, and without asking no window opens.
TEST_F(Protection, EachCheckGuardsItsOwnOperationAndAskingNothingOpensNoWindow)
{
    Boolean (*const verifications[])(DocumentModele *, int16_t) = {
        DocumentVerrouille, ImpressionVerrouillee, SauvegardeVerrouillee, ExportAudioVerrouille,
        ExportGraphiqueVerrouille};
    const int16_t lignes[] = {kPermissionEdition, kPermissionImpression, kPermissionSauvegarde,
                              kPermissionExportAudio, kPermissionExportGraphique};
    for (int k = 0; k < 5; k++) {
        Protege(lignes[k]);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(verifications[i](doc, 0), i == k) << "row " << lignes[k] << ", check " << i;
    }
    EXPECT_EQ(gInvites, 0);

    // Printing with its row clear asks nothing even when told to ask.
    Protege(kPermissionEdition);
    EXPECT_FALSE(DocumentVerrouilleImpression(doc));
    EXPECT_FALSE(ImpressionVerrouillee(doc, 1));
    EXPECT_EQ(gInvites, 0);

    // Unprotected, unlocked or null: nothing is refused.
    doc->natif.protege = 0;
    EXPECT_FALSE(DocumentVerrouille(doc, 0));
    doc->natif.protege = 1;
    doc->deverrouille = 1;
    EXPECT_FALSE(DocumentVerrouille(doc, 1));
    EXPECT_FALSE(DocumentVerrouille(nullptr, 1));
    EXPECT_EQ(gInvites, 0);
}

// The right password in other letter case unlocks for the rest of the
// opening: no guarded operation asks again. The prompt's field is no text
// item that could show or copy the password.
TEST_F(Protection, UnlockedOnceNoSecondPrompt)
{
    Protege(kPermissionEdition);
    doc->natif.permissions[kPermissionSauvegarde] = 1;
    gGestes = Invite("SECRET");
    EXPECT_FALSE(DocumentVerrouille(doc, 1));
    EXPECT_EQ(gInvites, 1);
    EXPECT_EQ(gTypeItem3, userItem); // no text item that could show or copy it
    EXPECT_EQ(doc->deverrouille, 1);
    EXPECT_STREQ(doc->motDePasse, "SECRET");
    EXPECT_FALSE(DocumentVerrouille(doc, 1));
    EXPECT_FALSE(SauvegardeVerrouillee(doc, 1));
    EXPECT_EQ(gInvites, 1);
}

// Without a prompt installed (the model alone, a conversion without
// windows) asking cannot unlock: the locked document stays locked, no
// window opens, and an unprotected one is still free.
TEST_F(Protection, WithoutAnInstalledPromptALockedDocumentStaysLocked)
{
    Protege(kPermissionEdition);
    gGestes = Invite("secret");
    const DemandeurMotDePasse avant = InstalleDemandeurMotDePasse(nullptr);
    EXPECT_TRUE(DocumentVerrouille(doc, 1));
    EXPECT_FALSE(DemandeMotDePasseModele(doc));
    doc->natif.protege = 0;
    EXPECT_TRUE(DemandeMotDePasseModele(doc));
    InstalleDemandeurMotDePasse(avant);
    EXPECT_EQ(gInvites, 0);
    EXPECT_EQ(doc->deverrouille, 0);
}

// The print and export check guards a document whose author protected its
// printing or its graphic export, asks once, and lets the other rows by.
TEST_F(Protection, ThePrintAndExportCheckAsksForPrintingOrGraphicExportOnly)
{
    const struct {
        int16_t ligne;
        Boolean refuse;
    } cas[] = {{kPermissionImpression, true}, {kPermissionExportGraphique, true},
               {kPermissionEdition, false},   {kPermissionSauvegarde, false},
               {kPermissionExportAudio, false}};
    for (const auto &c : cas) {
        Protege(c.ligne);
        EXPECT_EQ(VerifieDocumentImprimable(doc, 0), c.refuse) << "row " << c.ligne;
    }
    EXPECT_EQ(gInvites, 0);
    EXPECT_FALSE(VerifieDocumentImprimable(nullptr, 1));

    Protege(kPermissionExportGraphique);
    doc->natif.permissions[kPermissionImpression] = 1;
    gGestes = {{"secret", 2}};
    gProchain = 0;
    EXPECT_TRUE(VerifieDocumentImprimable(doc, 1)) << "cancelled";
    EXPECT_EQ(gInvites, 1) << "one prompt for both rows";
    gGestes = Invite("secret");
    gProchain = 0;
    EXPECT_FALSE(VerifieDocumentImprimable(doc, 1));
    EXPECT_FALSE(VerifieDocumentImprimable(doc, 1));
    EXPECT_EQ(gInvites, 2);
}

// A wrong password (after Backspace the typed text is "secre") says so
// and refuses; Cancel refuses silently; the document stays locked.
TEST_F(Protection, WrongPasswordOrCancelRefusesAndKeepsTheDocumentLocked)
{
    Protege(kPermissionEdition);
    gGestes = Invite("secret\b");
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_TRUE(DocumentVerrouille(doc, 1));
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
    EXPECT_EQ(doc->deverrouille, 0);
    EXPECT_STREQ(doc->motDePasse, "");

    gGestes = {{"secret", 2}};
    gProchain = 0;
    EXPECT_TRUE(DocumentVerrouille(doc, 1));
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
    EXPECT_EQ(doc->deverrouille, 0);
    EXPECT_EQ(gInvites, 2);
}

// Copy, cut, paste and select-all are taken by the prompt without touching
// the typed text.
TEST_F(Protection, EditCommandsInThePromptLeaveTheTypedTextAlone)
{
    Protege(kPermissionEdition);
    gGestes = {{"sec", 0}, {"", 0}, {"ret", 1}};
    // Between the two halves the idle hook's second turn sends the edit
    // commands through the filter.
    struct Commandes {
        static void Pilote2(ContexteDialogue *c, int16_t *i, Point *p, EventRecord *e)
        {
            if (c->idRessource == kDialogueMotDePasse && gProchain == 1) {
                for (char lettre : {'c', 'x', 'v', 'a'}) {
                    EventRecord k{};
                    k.what = keyDown;
                    k.modifiers = cmdKey;
                    k.message = (uint8_t)lettre;
                    int16_t item = 0;
                    EXPECT_TRUE(c->filtre(c, &k, &item)) << lettre;
                }
            }
            Pilote(c, i, p, e);
        }
    };
    ProcIdleDialogue = Commandes::Pilote2;
    EXPECT_FALSE(DocumentVerrouille(doc, 1));
    EXPECT_STREQ(doc->motDePasse, "secret");
}

// 32 characters are refused with the too-long warning and the dialog goes
// on; 31 are taken: the document is protected, unlocked, with the chosen
// rows and the digest of the password.
TEST_F(Protection, ThirtyTwoCharactersWarnThirtyOneAreAccepted)
{
    // The warning's text comes from the language kit.
    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    const std::string trenteDeux(32, 'a');
    const std::string trenteEtUn(31, 'a');
    gGestes = {{trenteDeux + "\t" + trenteDeux, 0}, {"", 6}, {"", 1}, {"\b\t\b", 1}};
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_TRUE(DialogueProtectionDocument(doc));
    EXPECT_EQ(gProtections, 1);
    EXPECT_EQ(gInvites, 0); // an unprotected document asks nothing first
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("too long: it may have at most 31 characters"),
              std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(doc->natif.protege, 1);
    EXPECT_EQ(doc->deverrouille, 1);
    EXPECT_EQ(std::string(doc->motDePasse), trenteEtUn);
    EXPECT_EQ(doc->natif.codeMotDePasse, EmpreinteMotDePasse(trenteEtUn.c_str()));
    const uint8_t attendues[6] = {0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(doc->natif.permissions[i], attendues[i]) << i;
}

// Two different entries are refused; Cancel keeps the protection as it was.
TEST_F(Protection, DifferingConfirmationOrCancelChangesNothing)
{
    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    gGestes = {{"secret\tsecreT", 1}, {"", 2}};
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_FALSE(DialogueProtectionDocument(doc));
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("passwords typed differ"), std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(doc->natif.protege, 0);
    EXPECT_EQ(doc->natif.codeMotDePasse, 0u);
}

// Saving and audio export of a document protected against them, with a
// wrong password: both refused, and no file is written.
TEST_F(Protection, ProtectedSaveAndExportWithAWrongPasswordWriteNoFile)
{
    const std::string dossier = CheminTemporaire("protege");
    mkdir(dossier.c_str(), 0700);
    Protege(kPermissionSauvegarde);
    gGestes = Invite("faux");
    EXPECT_EQ(SauveDocumentVersChemin(doc, (dossier + "/x.zel").c_str(), kTypeNatif, 0, false), 0);
    EXPECT_EQ(FichiersDuDossier(dossier + "/"), std::set<std::string>{});

    Protege(kPermissionExportAudio);
    gGestes = Invite("faux");
    gProchain = 0;
    EXPECT_TRUE(DemandeMotDePasseExport(doc));
    EXPECT_EQ(gInvites, 2);
    gGestes = Invite("secret");
    gProchain = 0;
    EXPECT_FALSE(DemandeMotDePasseExport(doc));
}

// The file keeps the protection and the digest, never the password text:
// read back, the document is protected and locked.
TEST_F(Protection, TheFileKeepsTheDigestNotThePassword)
{
    const std::string chemin = CheminTemporaire("p.zel");
    Protege(kPermissionEdition);
    doc->deverrouille = 1;
    snprintf(doc->motDePasse, sizeof doc->motDePasse, "%s", "secret");
    ASSERT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeNatif, 0, false), 1);
    const Octets octets = LitFichier(chemin);
    const std::string brut(octets.begin(), octets.end());
    EXPECT_EQ(brut.find("secret"), std::string::npos);
    EXPECT_EQ(brut.find("SECRET"), std::string::npos);

    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->natif.protege, 1);
    EXPECT_EQ(lu->natif.permissions[kPermissionEdition], 1);
    EXPECT_EQ(lu->natif.codeMotDePasse, EmpreinteMotDePasse("secret"));
    EXPECT_EQ(lu->deverrouille, 0);
    EXPECT_STREQ(lu->motDePasse, "");
    EXPECT_TRUE(DocumentVerrouille(lu, 0));
    LibereDocumentNatif(lu);
}

}  // namespace bre_protection_test
