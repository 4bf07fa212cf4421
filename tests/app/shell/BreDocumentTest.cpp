/*
 * Exercises a document from its creation to its closing: titles and window numbers, the modified
 * state, save questions and reminders, ports, the window list, models, copied settings and drawn
 * pages. The tests share one fixture that puts a settable tick counter and scripted alert answers
 * in place of the clock and the user. A test sets the tick or the answer, calls the shell, then
 * reads the record, the window list or the logged questions. Several tests attach real windows to
 * records by hand, and these must be detached again before the window or record goes.
 */
#include "BreDocument.h"
#include "BreDocumentDevant.h"
#include "BrePanes.h"
#include "BreSignauxDocument.h"
#include "BreChoixModele.h"
#include "BreModeles.h"
#include "BreFenetre.h"
#include "BreMenus.h"
#include "OuvreSauveTestSupport.h"
#include "Alerts.h"
#include "CompatAccessors.h"
#include "Regions.h"
#include "Windows.h"
#include "EventWait.h"
#include "Resources.h"
#include "SMISEPAG.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "Pictures.h"
#include "DrawPicture.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PartitionVideTestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The alerts answer from a script and are logged.
std::vector<int16_t> sAlertes;
// In these tests 2 is the answer that changes nothing: "not now" to the reminder, and cancel to
// the save question. SetUp puts it back, so an answer set by one test doesn't reach the next.
int16_t sReponseAlerte = 2;
std::vector<std::string> sQuestionsSauvegarde;
int16_t sReponseSauvegarde = 2;

// The tick is a file-level variable because the clock hook is a plain function and can carry no
// state of its own.
uint32_t sTick;
uint32_t TickInjecte() { return sTick; }

// Checks the structure of the bytes: a lead byte, then the number of continuation bytes it
// announces. That is enough to notice a title cut in the middle of a character. An empty string
// passes.
bool Utf8Valide(const std::string &s)
{
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 14, so three. A stray continuation byte such as 0x80 matches no case and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Length 0 must be refused here, or the loop would never advance. A sequence running past
        // the end is a cut character, and stopping now also keeps the inner loop inside the
        // string.
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; k++)
            if (((unsigned char)s[i + k] & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// Declared ahead because SetUp installs it, while its body follows the fixture.
int16_t RepondAlerte(int16_t genre, int16_t id, const char *texte);

class Documents : public AvecDocuments {
  protected:
    // The base fixture is set up first, then the logs, answers and tick are reset before the hooks
    // go in, so a hook never sees values left by an earlier test.
    void SetUp() override
    {
        AvecDocuments::SetUp();
        sAlertes.clear();
        sQuestionsSauvegarde.clear();
        sReponseAlerte = 2;
        sReponseSauvegarde = 2;
        sTick = 1000;
        SetHorlogeTicksDocument(TickInjecte);
        SetProcReponseAlerte(RepondAlerte);
    }
    void TearDown() override
    {
        // A null hook ends the script. Both are removed before the base fixture is taken down, so
        // its cleanup runs without the injected clock or answers.
        SetHorlogeTicksDocument(nullptr);
        SetProcReponseAlerte(nullptr);
        AvecDocuments::TearDown();
    }
};

} // namespace

namespace {

// Resource alerts are logged by number and other kinds by their text, each with its own scripted
// answer. The text is copied into the log, so it outlives the caller's buffer, and a null text is
// logged as an empty one.
int16_t RepondAlerte(int16_t genre, int16_t id, const char *texte)
{
    if (genre == kReponseAlerteRessource) {
        sAlertes.push_back(id);
        return sReponseAlerte;
    }
    sQuestionsSauvegarde.push_back(texte ? texte : "");
    return sReponseSauvegarde;
}

} // namespace

TEST_F(Documents, TitlesShowTheModifiedMarkAndTheScoreNumber)
{
    // The untitled name comes from the installed string resources, so the kit has to be open
    // before the expected titles are built.
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const std::string sansTitre = GetChaineApp(kChaineSansTitre);
    ASSERT_FALSE(sansTitre.empty());
    // The mark comes before the score number, and the number shows only when there are several
    // scores. The current index counts from 0 but is shown from 1, so index 1 of 3 reads [2/3].
    struct Cas {
        const char *nom;
        uint8_t modifie;
        int16_t nbPartitions, courante;
        std::string attendu;
    } cas[] = {
        {"", 0, 1, 0, sansTitre},
        {"", 1, 3, 1, sansTitre + "  \xE2\x9C\x93 [2/3]"},
        {"x.zel", 1, 1, 0, "x.zel  \xE2\x9C\x93"},
        {"x.zel", 0, 2, 1, "x.zel [2/2]"},
    };
    SDoc *doc = CreeFenetreDocument(0);
    ASSERT_NE(doc, nullptr);
    // The cases below claim score counts the document doesn't have, so the real count is kept and
    // put back before the fixture cleans up.
    const int16_t nb = doc->nbPartitions;
    for (const Cas &c : cas) {
        snprintf(doc->titre, sizeof doc->titre, "%s", c.nom);
        doc->modifie = c.modifie;
        doc->nbPartitions = c.nbPartitions;
        doc->indexPartitionCourante = c.courante;
        ConstruitTitreDocument(doc);
        EXPECT_EQ(doc->titreFenetre, c.attendu) << c.nom << " " << (int)c.modifie;
    }
    doc->nbPartitions = nb;
    doc->indexPartitionCourante = 0;
}

// What Save As proposes for an untitled score: its title's first line as
// one file name, or nothing for a title not given yet.
TEST_F(Documents, TheTitleProposesAFileNameOfItsFirstLine)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const std::string nouveau = GetChaineApp(kStrTitreNouveau);
    ASSERT_FALSE(nouveau.empty());
    // Two-byte characters make the byte limit visible: 80 bytes hold exactly 40 of them, but with
    // one "a" in front the cut at 80 would fall inside a character.
    std::string long80;
    for (int i = 0; i < 45; i++)
        long80 += "\xC3\xA9"; // 90 bytes of é
    // Slash, colon and backslash each become a space, so "DC: live" keeps two. Leading spaces and
    // dots are dropped, and a carriage return ends the name. After "a" only 78 bytes of é fit, 79
    // in all, since the next character would need byte 81.
    const struct Cas {
        std::string titre, attendu;
    } cas[] = {
        {"Evening Song", "Evening Song"},
        {"  Op. 5\rfor piano", "Op. 5"},
        {"AC/DC: live\\take", "AC DC  live take"},
        {"..hidden", "hidden"},
        {"$T", ""},
        {"   ", ""},
        {"", ""},
        {nouveau, ""},
        {long80, long80.substr(0, 80)},
        {"a" + long80, "a" + long80.substr(0, 78)},
    };
    SDoc *doc = CreeFenetreDocument(0);
    ASSERT_NE(doc, nullptr);
    for (const Cas &c : cas) {
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", c.titre.c_str());
        char nom[128];
        const Boolean propose = NomFichierTitreDocument(doc, nom, sizeof nom);
        EXPECT_EQ(nom, c.attendu) << c.titre;
        // The answer and the buffer must agree: false goes with an empty name, true with a usable
        // one.
        EXPECT_EQ(propose != 0, !c.attendu.empty()) << c.titre;
        EXPECT_TRUE(Utf8Valide(nom)) << c.titre;
    }
}

TEST_F(Documents, LongTitlesAreCutBetweenCharacters)
{
    // With this preference on, the title starts with the folder path, which is what makes it long
    // enough to be cut.
    Prefs.TitreCompletDocument = 1;
    SDoc *doc = CreeFenetreDocument(0);
    // 248 bytes of folder then a three-byte character across byte 250.
    std::string dossier = "/" + std::string(246, 'd') + "/";
    snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s", dossier.c_str());
    snprintf(doc->titre, sizeof doc->titre, "\xE2\x99\xAA%s.zel", std::string(40, 'n').c_str());
    // The modified mark would follow the name, but it lies beyond the cut and so doesn't appear in
    // the expected title.
    doc->modifie = 1;
    ConstruitTitreDocument(doc);
    const std::string titre = doc->titreFenetre;
    ASSERT_GT(titre.size(), 3u);
    // 253 is the most a cut title can take: 250 bytes of text and three dots. Here it is 251,
    // since the cut steps back to byte 248 to keep the note sign whole.
    EXPECT_LE(titre.size(), 253u);
    EXPECT_EQ(titre.substr(titre.size() - 3), "...");
    EXPECT_EQ(titre, dossier + "...") << "the note sign is not split";
    EXPECT_TRUE(Utf8Valide(titre));

    // A 300-byte path: 250 bytes then "...".
    snprintf(doc->titre, sizeof doc->titre, "%s", std::string(60, 'n').c_str());
    ConstruitTitreDocument(doc);
    // With one-byte letters the cut falls exactly at 250: the 248 bytes of folder, two letters of
    // the name, then the dots.
    EXPECT_EQ(std::string(doc->titreFenetre), (dossier + std::string(60, 'n')).substr(0, 250) + "...");
}

TEST_F(Documents, NineWindowsGetNumbersAndATenthNone)
{
    std::vector<SDoc *> docs;
    for (int i = 0; i < 10; i++)
        docs.push_back(CreeFenetreDocument(0));
    // Window numbers are characters, not integers: the first window gets '1' and the ninth '9'.
    // One character leaves no room for a tenth.
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(docs[i]->numeroFenetre, '1' + i);
    EXPECT_EQ(docs[9]->numeroFenetre, kPasDeNumeroFenetre);
    // A freed number goes to the next window.
    FermeFenetreDocument(docs[3]);
    // docs[3] held '4', the only number free once it is closed, so the new window must take that
    // one although a window without a number is still open.
    EXPECT_EQ(CreeFenetreDocument(0)->numeroFenetre, '4');
}

TEST_F(Documents, OpenDocumentsAreFoundByTheirFullPath)
{
    SDoc *a = DocumentFenetreTest("x.zel");
    snprintf(a->cheminDossier, sizeof a->cheminDossier, "/a/");
    // The false argument makes a hidden document. A search by name still finds it, while the
    // question whether it is open answers no.
    SDoc *cache = DocumentFenetreTest("y.zel", false);
    snprintf(cache->cheminDossier, sizeof cache->cheminDossier, "/a/");
    EXPECT_EQ(ChercheDocumentParNom("/a/x.zel"), a);
    EXPECT_EQ(ChercheDocumentParNom("/b/x.zel"), nullptr);
    EXPECT_EQ(ChercheDocumentParNom("X.ZEL"), a) << "a bare name ignores letter case";
    EXPECT_TRUE(EstDocumentOuvert("/a/x.zel", false));
    EXPECT_FALSE(EstDocumentOuvert("/b/x.zel", false));
    EXPECT_FALSE(EstDocumentOuvert("/a/y.zel", false)) << "hidden documents are not open";
    EXPECT_EQ(ChercheDocumentParNom("/a/y.zel"), cache);

    // The second "x.zel" comes only after the bare-name search, which would otherwise have two
    // candidates. From here on only the folder tells them apart.
    SDoc *b = DocumentFenetreTest("x.zel");
    snprintf(b->cheminDossier, sizeof b->cheminDossier, "/b/");
    EXPECT_EQ(GetFrontDocument(), b);
    EXPECT_EQ(GetDocumentModeleDevant(), b) << "the model asks the shell which document is in front";
    // Selecting by path moves the record to the front, so the shell's and the model's idea of the
    // front document must change together.
    EXPECT_TRUE(SelectDocumentParNom("/a/x.zel"));
    EXPECT_EQ(GetFrontDocument(), a);
    EXPECT_EQ(GetDocumentModeleDevant(), a);
    EXPECT_EQ(GetPremierDocument(), a);
}

TEST_F(Documents, TheFirstChangeStampsTheDocumentAndLaterOnesOnlyTheLastTick)
{
    SDoc *doc = DocumentFenetreTest("x.zel");
    // The counter runs on between tests, so only its growth is compared.
    const int32_t menus = GetNbMisesAJourMenus();
    sTick = 5000;
    MarqueDocumentModifie(doc, 0);
    sTick = 6000;
    MarqueDocumentModifie(doc, 0);
    EXPECT_EQ(doc->modifie, 1);
    EXPECT_EQ(doc->tickPremierChangement, 5000u);
    EXPECT_EQ(doc->tickDernierChangement, 6000u);
    // Two changes refresh the menus once: only the step from unchanged to changed does so, not
    // each edit.
    EXPECT_EQ(GetNbMisesAJourMenus(), menus + 1);
    EXPECT_STREQ(doc->titreFenetre, "x.zel  \xE2\x9C\x93");
    EffaceDocumentModifie(doc);
    EXPECT_EQ(doc->modifie, 0);
    // Clearing the mark resets the first-change tick to 0, so the next change stamps the document
    // afresh.
    EXPECT_EQ(doc->tickPremierChangement, 0u);
    EXPECT_STREQ(doc->titreFenetre, "x.zel");
    MarqueDocumentModifie(nullptr, 0); // only the selection is reset
}

// The model knows no window: what it signals of a document reaches the
// document's pane through the observer the shell installed at start.
TEST_F(Documents, AChangeTheModelSignalsStampsThePaneAndItsTitle)
{
    SDoc *doc = DocumentFenetreTest("x.zel");
    const int32_t menus = GetNbMisesAJourMenus();
    sTick = 7000;
    // Nothing here calls the shell's marking function directly. The same stamp, menu refresh and
    // title must come about through the signal alone.
    SignaleDocumentModifie(doc, 1);
    EXPECT_EQ(doc->modifie, 1);
    EXPECT_EQ(doc->tickPremierChangement, 7000u);
    EXPECT_EQ(GetNbMisesAJourMenus(), menus + 1);
    EXPECT_STREQ(doc->titreFenetre, "x.zel  \xE2\x9C\x93");
    SignaleDocumentNonModifie(doc);
    EXPECT_EQ(doc->modifie, 0);
    EXPECT_EQ(doc->tickPremierChangement, 0u);
    EXPECT_STREQ(doc->titreFenetre, "x.zel");
}

TEST_F(Documents, TheReminderComesAtTheIntervalAndAgainUnlessSaved)
{
    Prefs.IsPreviensModif = 1;
    // Automatic saving is turned off so that the task has only the reminder left to raise.
    Prefs.AutoSave = 0;
    // The interval is in ticks, sixty to the second, so 54000 is fifteen minutes.
    Prefs.TempsPreviensModif = 54000;
    SDoc *doc = DocumentFenetreTest("");
    const uint32_t t = 10000;
    sTick = t;
    MarqueDocumentModifie(doc, 0);
    std::vector<uint32_t> rappels;
    // Checks every 900 ticks from t, answered "not now".
    for (sTick = t; sTick <= t + 2 * 54000 + 1800; sTick += 300) {
        // The size of the alert log before and after the task shows whether this very tick raised
        // a reminder.
        const size_t avant = sAlertes.size();
        TacheSauvegardeAuto();
        if (sAlertes.size() > avant)
            rappels.push_back(sTick);
    }
    // A reminder can come up to one check late, so the second falls before t + 2 * (54000 + 900),
    // that is t + 109800. The loop runs just that far, which leaves room for two reminders and not
    // for a third.
    ASSERT_EQ(rappels.size(), 2u);
    EXPECT_GE(rappels[0], t + 54000);
    EXPECT_LT(rappels[0], t + 54000 + 900);
    EXPECT_GE(rappels[1], rappels[0] + 54000);
    EXPECT_LT(rappels[1], rappels[0] + 54000 + 900);
    EXPECT_EQ(sAlertes[0], kAlerteRappelSauvegarde);
    // The alert names the document through its first text parameter. This one has an empty title,
    // so the untitled string stands in for it.
    EXPECT_EQ(std::string(prmtexte[0]), GetChaineApp(kChaineSansTitre));
    EXPECT_EQ(doc->modifie, 1);
}

TEST_F(Documents, ClosingAModifiedDocumentAsksFirst)
{
    SDoc *doc = DocumentFenetreTest("x.zel");
    MarqueDocumentModifie(doc, 0);
    sReponseSauvegarde = 2; // cancel
    DemandeFermetureDocument(doc);
    // After a cancel the window must remain, as the rest of the test goes on using doc.
    ASSERT_EQ(GetNbFenetres(), 1);
    EXPECT_EQ(sQuestionsSauvegarde, std::vector<std::string>{"x.zel"});
    // 0 means the caller must not go on quitting. The question is asked again here, with the same
    // scripted cancel.
    EXPECT_EQ(DemandeSauvegardeAvantQuitter(doc), 0);
    sReponseSauvegarde = 3; // don't save
    // This call closes the document, so doc must not be used after it.
    DemandeFermetureDocument(doc);
    EXPECT_EQ(GetNbFenetres(), 0);

    // A hidden modified document closes without a question.
    SDoc *cache = DocumentFenetreTest("y.zel", false);
    MarqueDocumentModifie(cache, 0);
    sQuestionsSauvegarde.clear();
    // 1 lets the quit go on. The log was emptied just before, so the check below sees whether the
    // hidden document asked anything.
    EXPECT_EQ(DemandeSauvegardeAvantQuitter(cache), 1);
    DemandeFermetureDocument(cache);
    EXPECT_TRUE(sQuestionsSauvegarde.empty());
    EXPECT_EQ(GetNbFenetres(), 0);
}

// A document's port is its window's; one that has none (no record, a hidden
// document of a batch run) measures in the measuring port, whatever port was
// current before.
TEST_F(Documents, ADocumentWithoutAPortMakesTheMeasuringPortCurrent)
{
    // The test relies on GetPortMesure leaving the measuring port current: GetPort reads it right
    // after. The port returned here is put back at the end.
    const GrafPtr avant = GetPortMesure();
    GrafPtr mesure = nullptr;
    GetPort(&mesure);
    ASSERT_NE(mesure, nullptr);
    SDoc *sansPort = AlloueDocument();
    ASSERT_NE(sansPort, nullptr);
    ASSERT_EQ(GetPortDocument(sansPort), nullptr);
    for (SDoc *doc : {(SDoc *)nullptr, sansPort}) {
        // The current port is cleared before each call, so finding the measuring port afterwards
        // proves that SetPortDocument set it and that it wasn't left over.
        _SetPort(nullptr);
        SetPortDocument(doc);
        GrafPtr courant = nullptr;
        GetPort(&courant);
        EXPECT_EQ(courant, mesure) << (doc ? "a record without a port" : "no record");
    }
    const Rect cadre = {60, 20, 460, 620};
    WindowPtr fenetre = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, true, 0);
    ASSERT_NE(fenetre, nullptr);
    sansPort->portFenetre = GetDialogPort(fenetre);
    SetPortDocument(sansPort);
    GrafPtr courant = nullptr;
    GetPort(&courant);
    EXPECT_EQ(courant, GetDialogPort(fenetre));
    // The window's port is still current at this point, so another one is made current, and the
    // record lets go of it, before the window is disposed of.
    _SetPort(avant);
    sansPort->portFenetre = nullptr;
    DisposeWindow(fenetre);
    LibereDocumentNatif(sansPort);
}

TEST_F(Documents, WindowsAreDocumentsOnlyThroughTheWindowList)
{
    const Rect cadre = {60, 20, 460, 620};
    SDoc *doc = DocumentFenetreTest("x.zel");
    WindowPtr fenetre = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, true, 0);
    ASSERT_NE(fenetre, nullptr);
    // The link between record and window is made by hand in both directions: the record holds the
    // window and its port, and the window's reference value holds the record.
    doc->dialogue = fenetre;
    doc->portFenetre = GetDialogPort(fenetre);
    SetWRefCon(fenetre, (intptr_t)doc);
    // Another window whose reference value happens to point at a record.
    WindowPtr intrus = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, true, 0);
    // Both windows now carry the same reference value, so a lookup that went by this value alone
    // would take the second one for the document.
    SetWRefCon(intrus, (intptr_t)doc);

    EXPECT_EQ(GetDocumentFromWindow(fenetre), doc);
    EXPECT_EQ(GetDocumentFromDialog(fenetre), doc);
    EXPECT_EQ(GetDocumentFromWindow(intrus), nullptr);
    EXPECT_EQ(GetFrontDocument(), doc) << "the front window is no document, the one behind it is";
    EXPECT_EQ(GetFenetreDocument(doc), fenetre);
    EXPECT_EQ(GetPortDocument(doc), GetDialogPort(fenetre));
    // Read-only only through the window's own document.
    EXPECT_FALSE(EstFenetreLectureSeule(fenetre));
    // The flag is on the record that both reference values point to, yet only the document's own
    // window may report it.
    doc->modeDocument = kModeDocumentLectureSeule;
    EXPECT_TRUE(EstFenetreLectureSeule(fenetre));
    EXPECT_FALSE(EstFenetreLectureSeule(intrus));
    doc->modeDocument = 0;

    // The window holds the title as UTF-8, the check mark as one character,
    // which is what its frame draws.
    MarqueDocumentModifie(doc, 0);
    char titre[256];
    CarboniseGetDialogTitle(fenetre, titre);
    EXPECT_STREQ(titre, "x.zel  \xE2\x9C\x93");
    EXPECT_STREQ(fenetre->title, "x.zel  \xE2\x9C\x93");
    EffaceDocumentModifie(doc);
    CarboniseGetDialogTitle(fenetre, titre);
    EXPECT_STREQ(titre, "x.zel");
    // An accented name keeps its one character too.
    snprintf(doc->titre, sizeof doc->titre, "%s", "\xC3\xA9t\xC3\xA9.zel");
    MarqueDocumentModifie(doc, 0);
    CarboniseGetDialogTitle(fenetre, titre);
    EXPECT_STREQ(titre, "\xC3\xA9t\xC3\xA9.zel  \xE2\x9C\x93");

    // Creating the window or changing its title may already have marked areas for redrawing.
    // Emptying the region first ties the result to the call below.
    SetEmptyRgn(fenetre->updateRgn);
    const Rect zone = {10, 10, 30, 50};
    InvalideRectDocument(doc, &zone);
    EXPECT_FALSE(EmptyRgn(fenetre->updateRgn));

    // Closing forgets the window before it goes.
    doc->dialogue = nullptr;
    DisposeWindow(fenetre);
    DisposeWindow(intrus);
}

// The window list: documents with a window follow the Window Manager's
// order (a click there brings the record forward), a palette record keeps
// its place and comes forward only when asked; closing a palette leaves the
// documents, and a pane taking over keeps the window's place.
TEST_F(Documents, TheWindowListFollowsTheWindowsOnScreen)
{
    const Rect cadre = {60, 20, 460, 620};
    SDoc *a = DocumentFenetreTest("a.zel");
    SDoc *b = DocumentFenetreTest("b.zel");
    for (SDoc *d : {a, b}) {
        d->dialogue = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(d->dialogue, nullptr);
        SetWRefCon(d->dialogue, (intptr_t)d);
    }
    FenetreApp *palette = AjouteFenetre(kFenetrePalette, "Notes", true);
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(GetNbFenetres(), 3);
    // Spells the list from front to back, P for a palette and the first letter of the title for a
    // document. The genre is tested first because a palette's record isn't asked for a document.
    auto Ordre = [] {
        std::string s;
        for (int16_t i = 0; i < GetNbFenetres(); i++)
            s += GetFenetre(i)->genre == kFenetrePalette ? 'P' : GetFenetre(i)->document->titre[0];
        return s;
    };
    EXPECT_EQ(Ordre(), "Pba");
    // An index at or past the end, or below 0, gives null, so callers can probe without checking
    // the count.
    EXPECT_EQ(GetFenetre(3), nullptr);
    EXPECT_EQ(GetFenetre(-1), nullptr);

    // Only the Window Manager is told here. The list has to follow by itself, and the palette
    // stays in first place while a and b change over.
    SelectWindow(GetDialogWindow(a->dialogue));
    EXPECT_EQ(Ordre(), "Pab") << "the click on a's window brings its record forward";
    // In "Pab" index 2 is b. Bringing it forward must move the real window as well as the record.
    AmeneFenetreDevant(2);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(b->dialogue));
    EXPECT_EQ(Ordre(), "Pba");

    FermeFenetre(0);
    EXPECT_EQ(Ordre(), "ba") << "closing the palette leaves the documents";
    EXPECT_EQ(GetFenetreAppDocument(a)->document, a);
    EXPECT_EQ(GetFenetreAppDocument(nullptr), nullptr);

    // A pane that takes over the window takes over its record.
    SDoc remplacant = *b;
    // Only the record's document pointer changes hands: it stays at index 0, and the old pane is
    // no longer found.
    RemplaceDocumentFenetre(b, &remplacant);
    EXPECT_EQ(GetFenetreAppDocument(b), nullptr);
    ASSERT_NE(GetFenetreAppDocument(&remplacant), nullptr);
    EXPECT_EQ(GetFenetre(0)->document, &remplacant);
    // The copy lives on this function's stack, so b takes its record back before the copy goes
    // away.
    RemplaceDocumentFenetre(&remplacant, b);

    // Taken out, a document keeps its window and its record is gone.
    RetireFenetreDocument(a);
    EXPECT_EQ(Ordre(), "b");
    EXPECT_NE(a->dialogue, nullptr);
    // Document a gets a new record, so the list holds both documents again when the test ends.
    AjouteFenetre(kFenetreDocument, "", true)->document = a;
    // The pointer is cleared right after each window goes, so no record is left naming a disposed
    // window.
    for (SDoc *d : {a, b}) {
        DisposeWindow(d->dialogue);
        d->dialogue = nullptr;
    }
}

// The models dialog, scripted: the path chosen (empty: cancelled).
namespace {
std::string sModeleChoisi;
} // namespace

// Answers at once with the scripted path and shows nothing. The rectangle it reports is fixed, and
// the placement test below depends on the same numbers. An empty path returns false, which callers
// take as a cancel.
Boolean DialogueChoixModele(char *chemin, size_t taille, int16_t, Boolean *installation, Rect *rectDialogue)
{
    snprintf(chemin, taille, "%s", sModeleChoisi.c_str());
    *installation = true;
    *rectDialogue = Rect{100, 100, 300, 400};
    return !sModeleChoisi.empty();
}

TEST_F(Documents, ANewDocumentFromAModelOpensUnchangedNearTheScreenCorner)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    // The resource file is looked for under the build directory given by the environment, or in
    // the current directory when the variable isn't set.
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    const int16_t avant = GetNbFenetres();
    sModeleChoisi.clear();
    EXPECT_FALSE(NouveauDocumentDepuisModele()) << "cancelled";
    EXPECT_EQ(GetNbFenetres(), avant);

    const std::string modeles = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    sModeleChoisi = modeles + "/Missing.zel";
    EXPECT_FALSE(NouveauDocumentDepuisModele());
    EXPECT_EQ(GetNbFenetres(), avant) << "a model that does not load leaves no window";

    sModeleChoisi = modeles + "/Strings.zel";
    // The model is a real file written just now, so opening it goes through the normal loading.
    ASSERT_TRUE(EcritPartitionUnePortee(sModeleChoisi));
    ASSERT_TRUE(NouveauDocumentDepuisModele());
    ASSERT_EQ(GetNbFenetres(), avant + 1);
    SDoc *doc = GetFrontDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->modifie);
    WindowPtr w = GetFenetreDocument(doc);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    Rect ecran;
    const Rect dialogue = {100, 100, 300, 400};
    // The new window belongs on the screen that held the dialog, so the expected corner is worked
    // out from the rectangle the scripted dialog reports, 64 pixels in from the left and top.
    GetMaxDeviceBounds(&dialogue, &ecran);
    const Point origine = w->port.globalPosition;
    EXPECT_EQ(origine.h, ecran.left + 64);
    EXPECT_EQ(origine.v, ecran.top + 64);
    // The height is fitted to the score's staves on the screen (none here).
    EXPECT_EQ(w->port.portRect.right - w->port.portRect.left, 600);
}

TEST_F(Documents, CopyingSettingsTakesTheMaskedScorePartsAndTheTexts)
{
    SDoc *source = DocumentTest();
    snprintf(source->natif.titres[0].texte, sizeof source->natif.titres[0].texte, "Sonata");
    snprintf(source->natif.chaine1, sizeof source->natif.chaine1, "Second movement");
    source->bandeauEtat = 0;
    // A margin of 321 is set on a format other than the main one, to show that the copy reaches
    // the further page formats too.
    GetReglagesPartitionDocument(source, kReglagesParoles)->marges[0] = 321;
    SDoc *cible = CreeFenetreDocument(0);
    ASSERT_NE(cible, nullptr);
    ASSERT_EQ(NbNotes(cible), 0);

    // Mask 0 selects no part of the score: titles, texts and page formats are copied, the notes
    // are not.
    CopieReglagesDocument(source, cible, 0);
    EXPECT_STREQ(cible->natif.titres[0].texte, "Sonata");
    EXPECT_STREQ(cible->natif.chaine1, "Second movement");
    EXPECT_EQ(cible->bandeauEtat, 0);
    // The page formats in use follow, each keeping its kind.
    const ReglagesPartition *paroles = GetReglagesPartitionDocument(cible, kReglagesParoles);
    EXPECT_EQ(paroles->marges[0], 321);
    EXPECT_EQ(paroles->genre, (uint32_t)kReglagesParoles);
    EXPECT_EQ(NbNotes(cible), 0) << "an empty mask leaves the score alone";

    // -1 has all bits set, so every maskable part of the score is taken.
    CopieReglagesDocument(source, cible, -1);
    EXPECT_EQ(NbNotes(cible), NbNotes(source));
    EXPECT_EQ((*cible->partitionCourante)->nbMesures, (*source->partitionCourante)->nbMesures);
    EXPECT_EQ(NbNotes(source), 4) << "the source keeps its score";
    // The copy is the target's own: freeing the source leaves it whole.
    LibereDocumentNatif(source);
    EXPECT_EQ(NbNotes(cible), 4);
}


TEST_F(Documents, AnInvisibleDocumentDrawsItsPagesIntoPictures)
{
    SDoc *doc = CreeDocumentInvisible();
    ASSERT_NE(doc, nullptr);
    WindowPtr w = GetDialogWindow(doc->dialogue);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->visible);
    EXPECT_EQ(w->port.portRect.right - w->port.portRect.left, 800);
    EXPECT_EQ(w->port.portRect.bottom - w->port.portRect.top, 600);
    EXPECT_EQ(CountDITL(doc->dialogue), 0);
    EXPECT_EQ(GetDocumentFromWindow(w), nullptr) << "not a document of the window list";

    Rect page;
    int16_t nbPages = -1;
    // Without a score there is nothing to lay out, and 0 tells the caller to draw nothing.
    EXPECT_EQ(PrepareDocumentInvisible(doc, &page, &nbPages), 0) << "no score yet";
    RemplitDocumentTest(doc);
    // An A4 page of the document's own, at half scale: the page rectangle
    // doubles.
    doc->natif.papierPerso = 1;
    // Rectangles are given as top, left, bottom, right, so this page is 842 high and 595 wide.
    doc->natif.rectPapier = {0, 0, 842, 595};
    doc->natif.rectPage = {0, 0, 842, 595};
    // The page rectangle is the paper divided by the scale: 595 / 0.5 = 1190 and 842 / 0.5 = 1684.
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 0.5f;
    ASSERT_GE(PrepareDocumentInvisible(doc, &page, &nbPages), 1);
    EXPECT_EQ(nbPages, GetNbPages(doc->partitionCourante));
    EXPECT_EQ(page.right - page.left, 1190);
    EXPECT_EQ(page.bottom - page.top, 1684);

    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 1.0f;
    // The scale has changed, so the document is prepared again; the old rectangle would be twice
    // too large for the drawing below.
    ASSERT_GE(PrepareDocumentInvisible(doc, &page, &nbPages), 1);
    // Pages count from 1, so 0 and nbPages + 1 are the nearest numbers outside the range, and both
    // give no picture.
    EXPECT_EQ(DessinePageDocumentInvisible(doc, 0, 0, &page), nullptr);
    EXPECT_EQ(DessinePageDocumentInvisible(doc, (int16_t)(nbPages + 1), 0, &page), nullptr);
    Handle image = DessinePageDocumentInvisible(doc, 1, 0, &page);
    ASSERT_NE(image, nullptr);

    // Played back into a white image, the page shows its staff in black.
    const int16_t largeur = (int16_t)(page.right - page.left), hauteur = (int16_t)(page.bottom - page.top);
    GrafPort *ancien = qd.thePort;
    GrafPort *off = NewOffscreen(largeur, hauteur);
    _SetPort(off);
    // The image starts out white, so dark pixels can come only from the picture.
    Fill(off, Grey(255));
    const Rect cadre = {0, 0, hauteur, largeur};
    DrawPicture(image, &cadre);
    // Rows dark over more than half the width, in runs: one run a line.
    int32_t lignes = 0;
    bool precedente = false;
    for (int32_t y = 0; y < hauteur; y++) {
        // A row counts as a staff line when more than half its pixels are dark: at a width of 595,
        // at least 298. Stems, note heads and text don't reach that.
        int32_t sombres = 0;
        for (int32_t x = 0; x < largeur; x++)
            sombres += Get(off, x, y).r < 96;
        const bool ligne = sombres > largeur / 2;
        // Only the first row of a dark run is counted, so a line two pixels thick still counts
        // once.
        lignes += ligne && !precedente;
        precedente = ligne;
    }
    // The former port is made current again before the offscreen one is closed, so the current
    // port never points at a closed one.
    _SetPort(ancien);
    WritePortArtifact("invisible-page", off, largeur, hauteur);
    TeloClosePortOffscreen(off);
    KillPicture(image);
    EXPECT_EQ(lignes, 5) << "the staff's lines across the page";
    DisposeDocumentInvisible(doc);
}

TEST_F(Documents, RedrawingTheViewsKeepsEachPanesViewMode)
{
    for (uint32_t mode : {(uint32_t)kVueNormale, (uint32_t)kVuePage, (uint32_t)kVueMiseEnPage}) {
        SDoc *doc = DocumentFenetreTest("x");
        (*doc->partitionCourante)->modeAffichage = mode;
        RedessineVuesDocument(doc);
        // The mode was written straight into the score, without the function that switches views,
        // so the redraw must take it as it finds it and not fall back to another.
        EXPECT_EQ(GetModeAffichage(doc->partitionCourante), mode);
        FermeFenetreDocument(doc);
    }
}
