// Files that arrive as high-level events or drops: which open as scores,
// which are matched with open documents, which are refused or asked about.
#include "BreEvenementsHautNiveau.h"
#include "BrePanes.h"
#include "BreDocument.h"
#include "BreOuvreSauve.h"
#include "OuvreSauveTestSupport.h"
#include "Resources.h"
#include "ObjetsPage.h"
#include "SVUEPAGE.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "Windows.h"

#include <algorithm>

#include "MenuItems.h"
#include "Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sQuestions;
// Questions are declined unless a test says otherwise, so nothing gets installed by default.
bool sReponseQuestion = false;
std::vector<std::string> sKitsInstalles;

int16_t RepondQuestion(int16_t genre, int16_t id, const char *texte);

// Feeds files to the shell as the system would, through posted events, on a fixed clock and with
// scripted answers to its questions.
class FichiersRecus : public AvecHorlogeFixe<AvecDocuments> {
  protected:
    void SetUp() override
    {
        AvecHorlogeFixe<AvecDocuments>::SetUp();
        sQuestions.clear();
        sKitsInstalles.clear();
        sReponseQuestion = false;
        SetProcReponseAlerte(RepondQuestion);
        // The permission to quit is global state that one of the tests changes, so it is set again
        // before each.
        AutoriseQuitter(1);
        ASSERT_EQ(InstalleAppleEvents(), 1);
    }
    void TearDown() override
    {
        // The windows are closed while the scripted answers are still in place, so an alert raised
        // by closing can't wait for a user.
        FermeToutesFenetres();
        SetProcReponseAlerte(nullptr);
        AvecHorlogeFixe<AvecDocuments>::TearDown();
    }
    std::string Dossier(const char *nom)
    {
        const std::string d = CheminTemporaire(nom);
        // The result of mkdir isn't looked at, which lets a test ask for the same folder twice and
        // get the same path.
        mkdir(d.c_str(), 0700);
        return d + "/";
    }
    // A one-staff score saved at `chemin`.
    void EcritPartition(const std::string &chemin)
    {
        SDoc *doc = DocumentTest();
        ASSERT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeNatif, 0, true), 1);
        // The record is freed once saved, so what opens later has to come from the file.
        LibereDocumentNatif(doc);
    }
    // Posts an open-documents event and hands it on, as the event loop does.
    void Ouvre(const std::string &chemin)
    {
        ASSERT_TRUE(TeloPostAppleEvent(chemin.c_str(), kTeloAEOpenDocuments));
        EventRecord e;
        // The mask lets only high-level events through, so window or mouse events waiting in the
        // queue can't be taken for the posted one.
        ASSERT_TRUE(GetNextEvent(highLevelEventMask, &e, 0));
        TraiteEvenementHautNiveau(&e);
    }
};

} // namespace

namespace {

int16_t RepondQuestion(int16_t genre, int16_t, const char *texte)
{
    // Only real questions are logged and follow the script, 1 for yes and 2 for no. Other alerts
    // are answered 1 without a trace.
    if (genre != kReponseAlerteQuestion)
        return 1;
    sQuestions.push_back(texte ? texte : "");
    return sReponseQuestion ? 1 : 2;
}

} // namespace

// Records the name and reports success without installing anything, so the tests can see exactly
// when the shell decides to install.
Boolean PriseEnCompteFichierRessource(const char *nom, int16_t, int32_t)
{
    sKitsInstalles.push_back(nom);
    return true;
}


TEST_F(FichiersRecus, AScoreOpensOnceAndAnotherOfTheSameNameBesideIt)
{
    const std::string a = Dossier("a") + "x.zel";
    const std::string b = Dossier("b") + "x.zel";
    EcritPartition(a);
    EcritPartition(b);
    // Opening a score prints its name in brackets on standard output. The capture must begin
    // before the event is handled and end right after.
    testing::internal::CaptureStdout();
    Ouvre(a);
    const std::string sortie = testing::internal::GetCapturedStdout();
    EXPECT_NE(sortie.find("[x.zel]\n"), std::string::npos);
    ASSERT_EQ(GetNbFenetres(), 1);
    SDoc *premier = GetFrontDocument();
    ASSERT_NE(premier, nullptr);
    EXPECT_STREQ(premier->titre, "x.zel");
    EXPECT_EQ(NbNotes(premier), 4);

    Ouvre(b);
    ASSERT_EQ(GetNbFenetres(), 2) << "same name, other folder: a second window";
    SDoc *second = GetFrontDocument();
    EXPECT_NE(second, premier);

    // The second window is in front at this moment, so finding the first one there again shows
    // that the match was made by full path and not by name.
    Ouvre(a);
    EXPECT_EQ(GetNbFenetres(), 2) << "the open file is brought forward, not opened again";
    EXPECT_EQ(GetFrontDocument(), premier);
}

TEST_F(FichiersRecus, AFileThatCannotBeReadLeavesNoWindow)
{
    const std::string chemin = Dossier("c") + "broken.zel";
    // The file exists but holds no score, so the failure comes from reading it and not from a
    // missing path.
    FILE *f = fopen(chemin.c_str(), "wb");
    fputs("not a score", f);
    fclose(f);
    Ouvre(chemin);
    EXPECT_EQ(GetNbFenetres(), 0);
}

TEST_F(FichiersRecus, PicturesAreKnownByExtensionWhateverTheCase)
{
    // The last case has the letters of an extension but no dot, and so counts as no picture.
    struct Cas {
        const char *nom;
        uint32_t genre;
    } cas[] = {{"a.pct", 1}, {"a.BMP", 2}, {"a.png", 3}, {"a.jpg", 4}, {"a.fpct", 7}, {"a.zel", 0}, {"pct", 0}};
    for (const Cas &c : cas)
        EXPECT_EQ(GenreImageDeposee(c.nom), c.genre) << c.nom;
}

TEST_F(FichiersRecus, PicturesDroppedOutsideAScoreInPageViewAreRefused)
{
    const std::string png = Dossier("p") + "image.png";
    // A zeroed record that was never added to the window list stands for a window that isn't a
    // document's.
    WindowRecord autre = {};
    EXPECT_EQ(DeposeFichierFenetre(&autre, Point{10, 10}, 0, png.c_str(), 0, png.c_str()), -1);
    EXPECT_EQ(DeposeFichierFenetre(&autre, Point{10, 10}, 0, png.c_str(), 1, png.c_str()), -1);
    // A missing path is refused with the same -1 as a wrong window.
    EXPECT_EQ(DeposeFichierFenetre(&autre, Point{10, 10}, 0, nullptr, 0, nullptr), -1);
    FSSpec fichier = {};
    snprintf(fichier.name, sizeof fichier.name, "image.png");
    // This function answers 0 when nothing was inserted, here because there is no document.
    EXPECT_EQ(InsereImageDeposee(nullptr, Point{0, 0}, &fichier, false), 0);
}

TEST_F(FichiersRecus, ResourceFilesAreInstalledOnlyWhenAgreedAndReadable)
{
    const std::string dossier = Dossier("k");
    const std::string illisible = dossier + "bad.rsr";
    FILE *f = fopen(illisible.c_str(), "wb");
    fputs("no resource map here", f);
    fclose(f);
    const std::string lisible = dossier + "good.rsrc";
    // CreateResFile writes an empty but well-formed resource map, which is enough for the file to
    // count as readable.
    CreateResFile(lisible.c_str());
    ASSERT_EQ(ResError(), noErr);

    sReponseQuestion = false;
    Ouvre(lisible);
    EXPECT_EQ(sQuestions.size(), 1u);
    EXPECT_TRUE(sKitsInstalles.empty()) << "declined";

    sReponseQuestion = true;
    // Agreement alone isn't enough: for the unreadable file the number of error reports must grow
    // and nothing may be installed.
    const int32_t rapports = GetNbRapportsErreurs();
    Ouvre(illisible);
    EXPECT_TRUE(sKitsInstalles.empty()) << "a file without a readable map";
    EXPECT_GT(GetNbRapportsErreurs(), rapports);

    Ouvre(lisible);
    // The installer gets the bare file name, without its folder.
    EXPECT_EQ(sKitsInstalles, std::vector<std::string>{"good.rsrc"});
    EXPECT_EQ(GetNbFenetres(), 0) << "a resource file never opens as a score";
}

TEST_F(FichiersRecus, AQuitRequestIsRefusedDuringASaveQuestionOrWhenDeclined)
{
    // A disabled File menu makes the quit request decline.
    InitMenus();
    MenuHandle fichier = NewMenu(1001, "File");
    ASSERT_NE(fichier, nullptr);
    _InsertMenu(fichier, 0);
    // Item 0 stands for the whole menu, so this disables File itself and not one entry.
    DisableItem(fichier, 0);
    AutoriseQuitter(0);
    // -128 is the system's "user canceled" code. It is returned for both refusals, so only the
    // permission read afterwards tells them apart.
    EXPECT_EQ(TraiteQuitterAppleEvent(nullptr), -128);
    EXPECT_EQ(GetAutoriseQuitter(), 0) << "refused while a save question is up";
    AutoriseQuitter(1);
    EXPECT_EQ(TraiteQuitterAppleEvent(nullptr), -128);
    EXPECT_EQ(GetAutoriseQuitter(), 1) << "declined, and quitting is allowed again";
    // The menu leaves the menu bar before it is disposed of, so the bar never holds a freed menu.
    _DeleteMenu(1001);
    DisposeMenu(fichier);
}

TEST_F(FichiersRecus, APictureDroppedOnAPageIsPlacedUnderThePointer)
{
    SDoc *doc = DocumentFenetreTest("x.zel");
    const Rect cadre = {40, 0, 540, 500};
    WindowPtr fenetre = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, true, 0);
    doc->dialogue = fenetre;
    doc->portFenetre = GetDialogPort(fenetre);
    // Three pages stacked in page view; the pointer at (72, 72) on page 1.
    PartitionHdl partition = doc->partitionCourante;
    doc->natif.papierPerso = 1;
    // Top, left, bottom, right again: the paper is 600 wide and 300 high, with a margin of 10 on
    // each side.
    doc->natif.rectPapier = {0, 0, 300, 600};
    doc->natif.rectPage = {10, 10, 290, 590};
    for (int i = 0; i < 3; i++) {
        // The content measures 580 by 280, the size of the page rectangle inside its margins.
        LongRect contenu = {0, 580, 0, 280};
        AjoutePageVide(partition, nullptr, &contenu);
    }
    (*partition)->modeAffichage = kVuePage;
    // The preference is shared by the whole program, so its value is kept and put back at the end.
    const uint8_t vertical = Prefs.PageModeVertical;
    Prefs.PageModeVertical = 1;
    // The origin read below exists only once the pages have been placed, first on the canvas and
    // then in the window.
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
    LongPoint origine;
    GetOriginePageFenetre(doc, 1, &origine);
    // A Point takes the vertical value first. Starting from the page's origin keeps the test
    // independent of where the page lies in the window.
    const Point pointeur = {(int16_t)(origine.v + 72), (int16_t)(origine.h + 72)};
    const std::string png = Dossier("p") + "image.PNG";

    SetModeAffichage(doc->partitionCourante, kVueNormale);
    EXPECT_EQ(DeposeFichierFenetre(fenetre, pointeur, 0, png.c_str(), 0, png.c_str()), -1) << "not page view";
    (*doc->partitionCourante)->modeAffichage = kVuePage; // as a document stores it
    // With 1 as the fifth argument the call only asks whether the drop would be accepted; 0
    // carries it out.
    EXPECT_EQ(DeposeFichierFenetre(fenetre, pointeur, 0, png.c_str(), 1, png.c_str()), 0);
    EXPECT_EQ(GetNbObjetsPage(doc->partitionCourante), 0) << "only asked";
    const std::string zel = Dossier("p") + "score.zel";
    // Even over a page, a score file isn't a picture and is refused here.
    EXPECT_EQ(DeposeFichierFenetre(fenetre, pointeur, 0, zel.c_str(), 0, zel.c_str()), -1);

    EXPECT_EQ(DeposeFichierFenetre(fenetre, pointeur, 0, png.c_str(), 0, png.c_str()), 0);
    ASSERT_EQ(GetNbObjetsPage(doc->partitionCourante), 1);
    const ObjetPage o = ((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[0];
    EXPECT_EQ(o.formatImage, 3u);
    EXPECT_EQ(o.numeroPage, 1);
    EXPECT_STREQ(o.chemin, png.c_str());
    // 72 window units from the page's origin at the display scale, a scale
    // below 1 counting as 1: at scale 1, 72 * 100 / 0.3937 = 182.88 tenths
    // of a millimetre.
    const float s = std::max(GetEchelleAffichage(doc->partitionCourante), 1.0f);
    // The cast drops the fraction, as for the stored coordinate. At scale 1 the value is about
    // 18288, which still fits in 16 bits; a larger scale makes it smaller.
    const int16_t attendu = (int16_t)(72 * 100 / (s * 0.39370078740157477));
    EXPECT_EQ(o.rect.left, attendu);
    EXPECT_EQ(o.rect.top, attendu);
    EXPECT_EQ(o.rect.right - o.rect.left, 200);
    EXPECT_EQ(doc->modifie, 1);

    Prefs.PageModeVertical = vertical;
    // The page view state kept for this document is dropped, and the record lets go of the window,
    // before the window itself is disposed of.
    OublieEtatVuePage(doc);
    doc->dialogue = nullptr;
    doc->portFenetre = nullptr;
    DisposeWindow(fenetre);
}
