/*
 * Opens real score windows on a virtual X display and checks pane splitting, bar and corner
 * layout, zooming, growing, scrolling and the reopening of a saved window rectangle. A typical
 * test takes a window of known body size from the fixture, calls the program's own functions on
 * it, then reads back rectangles, control values and pane links. Set-up must finish before a
 * window is made, and it clears the shared error report count that some tests compare with exact
 * numbers. Tests that enter a blocking mouse-tracking loop press the button first, then let a
 * second thread release it while the test thread tracks.
 */
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOuvreSauve.h"
#include "EcransFenetres.h"
#include "CompatAccessors.h"
#include "WindowTracking.h"
#include "BrePanes.h"
#include "BreHitPortee.h"
#include "ClicPartition.h"
#include "FenetresDocumentTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "ChildProcess.h"
#include "MainWindowTestSupport.h"
#include "WinterSysCompositor.h"
#include "CursorMouse.h"
#include "Rasteriser.h"
#include "Controls.h"
#include "EventTargets.h"
#include "Windows.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "SIMAGES.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace bre_panes_test {

namespace {

// Score windows on the test's own display.
class Panes : public AvecDocuments {
  protected:
    XvfbDisplay x;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        OuvreFenetresDocuments(x);
        // The toolbox's own pictures, which the program opens at start: the
        // scroll bars' arrows among them.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        // With the variable unset the path falls back to ./Wtelo/WInit.rsr, relative to the
        // current directory.
        const std::string systeme = std::string(dossier ? dossier : ".") + "/Wtelo/WInit.rsr";
        // A fatal failure in SetUp keeps the test body from running, so a missing resource file
        // shows up here and not as odd layout or click results.
        ASSERT_GT(OpenResFile(systeme.c_str()), 0) << systeme;
        // Tests compare the report count with 0 or 1, so anything reported while the windows and
        // resources were being opened must not count.
        RemetAZeroRapportsErreurs();
    }
    // A score window whose pane body is largeur x hauteur.
    SDoc *Fenetre(int16_t largeur, int16_t hauteur)
    {
        SDoc *doc = DocumentFenetreTest("panes.zel");
        EXPECT_NE(doc->dialogue, nullptr);
        // The window is 16 pixels wider and taller than the body, the room taken by the vertical
        // and horizontal bars: a 600 x 400 body needs a 616 x 416 window.
        RetailleFenetreDocument(doc->dialogue, (int16_t)(largeur + 16), (int16_t)(hauteur + 16));
        return doc;
    }
};

// Item numbers here are absolute in the dialog that all panes of a window share. For a pane other
// than the master, the caller adds the pane's baseItems first.
Rect RectItem(SDoc *doc, int16_t item)
{
    Rect r;
    TeloGetDialogItemRect(doc->dialogue, item, &r);
    return r;
}

TEST_F(Panes, SplittingAWidePaneGivesTheNewPaneTheLeftHalf)
{
    SDoc *master = Fenetre(600, 400);
    ASSERT_EQ(GetNbPanes(master), 1);
    SDoc *nouvelle = DivisePane(master);
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_EQ(GetNbPanes(master), 2);
    // rectRelatif counts in hundred-thousandths of the window, so 0 to 50000 is the left half and
    // the master keeps 50000 to 100000.
    EXPECT_EQ(nouvelle->rectRelatif.left, 0);
    EXPECT_EQ(nouvelle->rectRelatif.right, 50000);
    EXPECT_EQ(master->rectRelatif.left, 50000);
    EXPECT_EQ(master->rectRelatif.right, 100000);
    EXPECT_EQ(nouvelle->orientationPane, 1);
    EXPECT_EQ(GetActivePane(master), nouvelle);
    EXPECT_EQ(GetMasterPane(nouvelle), master);
    ASSERT_NE(nouvelle->partitionCourante, nullptr);
    EXPECT_NE(nouvelle->partitionCourante, master->partitionCourante) << "each pane has its own copy";
    // The two score copies point at the same instrument table, not at equal tables. Whoever
    // disposes of one pane must therefore leave the table to the other.
    EXPECT_EQ((*nouvelle->partitionCourante)->instruments, (*master->partitionCourante)->instruments);

    // The new pane's items start at 7, so dialog item 9 becomes its item 2 (9 - 7). Item 3 lies
    // below 7 and stays the master's item 3. The second lookup starts from the new pane, which
    // shows that the search does not depend on the pane it is given.
    int16_t item = 9;
    EXPECT_EQ(GetPaneDeItem(master, &item), nouvelle);
    EXPECT_EQ(item, 2);
    item = 3;
    EXPECT_EQ(GetPaneDeItem(nouvelle, &item), master);
    EXPECT_EQ(item, 3);
    Rect corps;
    GetRectCorpsPane(nouvelle, &corps);
    EXPECT_EQ(corps.left, 0);
    // 616 / 2 is 308, and 16 less for the pane's own bar leaves 292.
    EXPECT_EQ(corps.right, 616 / 2 - 16) << "half the window, less its vertical bar";

    // Closing the new pane gives its area back to the master.
    FermePane(nouvelle);
    EXPECT_EQ(GetNbPanes(master), 1);
    EXPECT_EQ(master->rectRelatif.left, 0);
    EXPECT_EQ(master->rectRelatif.right, 100000);
    // The closed pane was the active one, so the active pane has to fall back to one that still
    // exists.
    EXPECT_EQ(GetActivePane(master), master);
}

TEST_F(Panes, AWindowSplitsIntoAsManyPanesAsItsItemsAllow)
{
    SDoc *master = Fenetre(600, 400);
    // After this split the master is about 308 wide and 416 high, taller than wide, which is why
    // the next split cuts it into top and bottom.
    EXPECT_EQ(DivisePane(master)->orientationPane, 1);
    SDoc *haut = DivisePane(master); // the right half is tall
    ASSERT_NE(haut, nullptr);
    EXPECT_EQ(haut->orientationPane, 0);
    EXPECT_EQ(haut->rectRelatif.top, 0);
    EXPECT_EQ(haut->rectRelatif.bottom, 50000);
    EXPECT_EQ(master->rectRelatif.top, 50000);
    ASSERT_NE(DivisePane(master), nullptr);
    EXPECT_EQ(GetNbPanes(master), 4);
    std::vector<int> bases;
    for (SDoc *p = master; p; p = GetNextPane(p))
        bases.push_back(p->baseItems);
    // A new pane is linked in directly after the master, so the list runs from newest to oldest.
    // Panes take blocks of seven items in order of creation: 7, then 14, then 21, with 0 for the
    // master.
    EXPECT_EQ(bases, (std::vector<int>{0, 21, 14, 7}));

    // Checked just before the refused split, so that the single report counted below can come from
    // that split and not from the three that worked.
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(DivisePane(master), nullptr);
    EXPECT_EQ(GetNbPanes(master), 4);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "You can't split a window in more than 4 areas.");
}

// A click on a pane's corner: the master's grows the window (kind 3); a
// later pane's tells how it was split, side by side (4) or one above the
// other (5).
TEST_F(Panes, ACornerClickTellsTheMasterAndHowALaterPaneWasSplit)
{
    SDoc *master = Fenetre(600, 400);
    SDoc *cote = DivisePane(master);
    ASSERT_NE(cote, nullptr);
    SDoc *dessus = DivisePane(master);
    ASSERT_NE(dessus, nullptr);
    ASSERT_EQ(cote->orientationPane, 1);
    ASSERT_EQ(dessus->orientationPane, 0);
    // The kind follows from orientationPane for a later pane: 1 (side by side) gives 4 and 0 (one
    // above the other) gives 5. The master gives 3 although it was itself cut twice.
    const struct {
        SDoc *pane;
        uint32_t genre;
    } cas[] = {{master, 3}, {cote, 4}, {dessus, 5}};
    for (const auto &c : cas) {
        // kItemCoinPane is relative to a pane; adding baseItems finds that pane's own corner in
        // the shared dialog.
        const Rect coin = RectItem(master, (int16_t)(c.pane->baseItems + kItemCoinPane));
        // A Point holds the vertical coordinate first, so the top and bottom average comes before
        // the left and right one.
        const Point milieu = {(int16_t)((coin.top + coin.bottom) / 2), (int16_t)((coin.left + coin.right) / 2)};
        ResultatClic r;
        EXPECT_EQ(TesteClicPartition(master, milieu, &r), c.pane) << c.genre;
        EXPECT_EQ(r.genre, c.genre);
    }
}

TEST_F(Panes, APaneTooSmallIsNotSplit)
{
    SDoc *petite = Fenetre(100, 50);
    // Unlike the refusal of a fifth pane, which reports an error, this refusal is silent: null
    // comes back, the pane count stays at 1 and nothing is reported.
    EXPECT_EQ(DivisePane(petite), nullptr);
    EXPECT_EQ(GetNbPanes(petite), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << "no warning";
}

TEST_F(Panes, DisposingTheMasterHandsTheDocumentToTheNextPane)
{
    SDoc *master = Fenetre(600, 400);
    SDoc *deuxieme = DivisePane(master);
    ASSERT_NE(deuxieme, nullptr);
    // Unusual values are planted in the master, so finding them in the second pane proves they
    // were carried over and are not defaults.
    master->indexAnnulation = 5;
    master->unites[3].action = 42;
    // The table and the window are noted before the disposal, because the master can't be read
    // afterwards.
    Instrument *instruments = (*master->partitionCourante)->instruments;
    WindowPtr fenetre = GetDialogWindow(master->dialogue);
    DisposePane(master);
    EXPECT_TRUE(EstMasterPane(deuxieme));
    EXPECT_EQ(GetNbPanes(deuxieme), 1);
    EXPECT_EQ(deuxieme->indexAnnulation, 5);
    EXPECT_EQ(deuxieme->unites[3].action, 42);
    EXPECT_EQ(GetDocumentFromWindow(fenetre), deuxieme);
    // The window outlives the pane it was opened for. Its reference constant has to be changed to
    // the new master, or it would still point at the disposed one.
    EXPECT_EQ((SDoc *)GetWRefCon(fenetre), deuxieme);
    EXPECT_EQ((*deuxieme->partitionCourante)->instruments, instruments) << "the instrument table moves over";
}

TEST_F(Panes, TheNavigationBarTakesWhatTheVerticalBarLeaves)
{
    const int16_t T = GetLargeurCompleteEnTete();
    ASSERT_GT(T, 144);
    // The body leaves 55 pixels free before the navigation bar gets its full width T. At T + 55
    // the bar is whole, at T + 54 it loses one pixel, at T + 200 it grows no further, and a body
    // of 40, less than 55, leaves it 0.
    const struct {
        int16_t corps, barre;
    } cas[] = {{(int16_t)(T + 55), T}, {(int16_t)(T + 54), (int16_t)(T - 1)}, {(int16_t)(T + 200), T}, {40, 0}};
    for (const auto &c : cas) {
        SDoc *doc = Fenetre(c.corps, 200);
        Rect fenetre;
        GetRectFenetreDocument(doc, &fenetre);
        EXPECT_EQ(GetLargeurEnTete(doc, &fenetre), c.barre) << c.corps;
        Rect corps;
        GetRectCorpsPane(doc, &corps);
        const Rect h = RectItem(doc, kItemAscenseurHPane);
        // The horizontal bar begins where the navigation bar ends, so the two widths together make
        // up the body's width.
        EXPECT_EQ(h.left, corps.left + c.barre) << c.corps;
        EXPECT_EQ(h.top, corps.bottom);
        EXPECT_EQ(h.bottom - h.top, 16);
        EXPECT_EQ(h.right, corps.right);
        ASSERT_NE(doc->ascenseurH, nullptr);
        Rect controle;
        // The dialog item and the control hold separate rectangles; a layout that moved one
        // without the other would draw the bar in one place and take clicks in another.
        GetControlBounds(doc->ascenseurH, &controle);
        EXPECT_EQ(controle.left, h.left) << "the control follows its item";
        EXPECT_EQ(controle.top, h.top);
        FermeFenetreDocument(doc);
    }
}

TEST_F(Panes, TheZoomBoxGoesToTheIdealSizeAndBack)
{
    SDoc *doc = Fenetre(500, 300);
    // Compares sizes and leaves the position out, so a window moved by the zoom does not fail the
    // test.
    auto Contenu = [&]() {
        Rect r;
        GetRectFenetreDocument(doc, &r);
        return std::make_pair(r.right - r.left, r.bottom - r.top);
    };
    const auto debut = Contenu();
    Rect ideal;
    ASSERT_EQ(CalculeRectIdealDocument(doc, &ideal), 1);
    // 8 zooms out to the ideal size and keeps the earlier one; 7 returns to what was kept.
    ZoomFenetreDocument(doc, 8);
    EXPECT_EQ(Contenu(), std::make_pair(ideal.right - ideal.left, ideal.bottom - ideal.top));
    ZoomFenetreDocument(doc, 7);
    EXPECT_EQ(Contenu(), debut) << "the second click goes back";

    // Already at its ideal size with nothing saved: the top-left quarter.
    AjusteTailleFenetreDocument(doc);
    const auto ajustee = Contenu();
    ZoomFenetreDocument(doc, 8);
    // The halves are integer divisions: a width of 501 would become 250.
    EXPECT_EQ(Contenu(), std::make_pair(ajustee.first / 2, ajustee.second / 2));
}

// A saved score opens where its window was, even with windows fitted to
// their score on opening; a rectangle that no longer fits the screen is
// brought into it, and a file without one gets the fitted window.
TEST_F(Panes, AScoreOpensInTheWindowItWasSavedFromWithinTheScreen)
{
    const std::string dossier = CheminTemporaire("fenetres");
    mkdir(dossier.c_str(), 0700);
    // Both preferences are on so that fitting to the score and the stored rectangle compete; the
    // stored one has to win whenever the file has one.
    Prefs.IsAutoSizeWindow = 1;
    Prefs.PositionFenetre = 1;
    auto Global = [](SDoc *d) {
        Rect r;
        GetRectGlobalFenetreDocument(d, &r);
        return r;
    };
    auto Rouvre = [&](const std::string &nom) {
        SDoc *lu = CreeFenetreDocument(0);
        EXPECT_EQ(OuvreDocumentEtAffiche(lu, (dossier + "/" + nom).c_str()), 1) << nom;
        return lu;
    };

    SDoc *doc = Fenetre(420, 330);
    // Moved to a chosen place, so that matching edges after reopening come from the file and not
    // from a default position.
    _MoveWindow(GetDialogWindow(doc->dialogue), 90, 140, false);
    const Rect avant = Global(doc);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, (dossier + "/tall.zel").c_str(), 0, false));
    FermeFenetreDocument(doc);
    SDoc *lu = Rouvre("tall.zel");
    const Rect apres = Global(lu);
    EXPECT_EQ(apres.top, avant.top);
    EXPECT_EQ(apres.left, avant.left);
    EXPECT_EQ(apres.bottom, avant.bottom);
    EXPECT_EQ(apres.right, avant.right);
    FermeFenetreDocument(lu);

    // Stored far above and below the screen: moved down under its top and
    // cut at its bottom.
    Rect ecran;
    GetRectEcranFenetre(nullptr, &ecran);
    SDoc *cache = DocumentFenetreTest("loin.zel", false);
    // Rect lists top, left, bottom, right. This one is 400 wide (460 - 60) and 700 higher than the
    // screen, starting 300 above it.
    cache->natif.rectFenetre = Rect{(int16_t)(ecran.top - 300), 60, (int16_t)(ecran.bottom + 400), 460};
    ASSERT_TRUE(SauveDocumentNatifChemin(cache, (dossier + "/loin.zel").c_str(), 0, false));
    FermeFenetreDocument(cache);
    lu = Rouvre("loin.zel");
    Rect structure;
    // The structure rectangle takes in the window's frame and title bar, so the title bar too must
    // end up on the screen.
    CarboniseGetWindowStructRect(GetDialogWindow(lu->dialogue), &structure);
    EXPECT_GE(structure.top, ecran.top);
    EXPECT_LE(structure.bottom, ecran.bottom);
    // Just the height was too large, so the width of 400 must come through unchanged.
    EXPECT_EQ(Global(lu).right - Global(lu).left, 400);
    FermeFenetreDocument(lu);

    // No rectangle stored: the window is fitted to the score.
    SDoc *sans = DocumentFenetreTest("sans.zel", false);
    sans->natif.rectFenetre = Rect{0, 0, 0, 0};
    ASSERT_TRUE(SauveDocumentNatifChemin(sans, (dossier + "/sans.zel").c_str(), 0, false));
    FermeFenetreDocument(sans);
    lu = Rouvre("sans.zel");
    Rect ideal;
    ASSERT_EQ(CalculeRectIdealDocument(lu, &ideal), 1);
    EXPECT_EQ(Global(lu).bottom - Global(lu).top, ideal.bottom - ideal.top);
    // Still 0, since the fitted window took nothing from the file.
    EXPECT_EQ(lu->placeeDepuisFichier, 0);
}

TEST(ListesEnTete, PageAndBarListsCenterOnTheCurrentOne)
{
    ListeEnTete l;
    CalculeListeMesuresEnTete(1, 45, &l);
    // One entry for each of the 45 bars would be too long, so the list steps by 2 and holds 20
    // entries. fin is the value after the last step: (41 - 1) / 2 = 20.
    EXPECT_EQ(l.pas, 2);
    EXPECT_EQ(l.premier, 1);
    EXPECT_EQ(l.fin, 41) << "1, 3 ... 39";
    EXPECT_EQ(l.itemOuvert, 1);
    CalculeListeMesuresEnTete(44, 45, &l);
    EXPECT_EQ(l.fin, 46);
    // Centred on 44 the list would run past the last bar, so it is pushed back to 6, 8 ... 44,
    // again 20 entries: (46 - 6) / 2.
    EXPECT_EQ(l.premier, 6) << "the list ends with the last bar";
    // Items count from 1: (44 - 6) / 2 + 1 = 20, the last entry.
    EXPECT_EQ(l.itemOuvert, (44 - 6) / 2 + 1);
    CalculeListeMesuresEnTete(5, 7, &l);
    EXPECT_EQ(l.pas, 1);
    EXPECT_EQ(l.premier, 1);
    EXPECT_EQ(l.fin, 8);

    CalculeListePagesEnTete(1, 3, &l);
    EXPECT_EQ(l.premier, 1);
    EXPECT_EQ(l.fin, 4) << "pages 1 to 3";
    // Page 1 is item 2, not item 1 as in the bar list: page items sit one place further down.
    EXPECT_EQ(l.coche, 2);
    EXPECT_EQ(l.itemOuvert, 2);
    CalculeListePagesEnTete(40, 50, &l);
    // Pages 31 to 50, 20 entries, with fin again one past the last.
    EXPECT_EQ(l.premier, 31);
    EXPECT_EQ(l.fin, 51);

    // Each row is the typed number, the total and the expected result. The result is held between
    // 1 and the total and never passes 9999; with a total of 0 the lower limit wins, so 7 of 0
    // gives 1.
    const struct {
        int32_t tape, total, cible;
    } compteurs[] = {{0, 45, 1}, {9999, 45, 45}, {9999, 12000, 9999}, {3, 3, 3}, {7, 0, 1}};
    for (const auto &c : compteurs)
        EXPECT_EQ(LimiteCompteurEnTete(c.tape, c.total), c.cible) << c.tape << " of " << c.total;
}

// Three staves, the first two linked: the group counts once, by its last.
TEST_F(Panes, TheVerticalRangeCountsShownStavesAndLinkedGroupsOnce)
{
    SDoc *doc = Fenetre(400, 100);
    PartitionHdl partition = doc->partitionCourante;
    for (int i = 0; i < 5; i++)
        NouvellePortee(partition, kPorteeStandard);
    ASSERT_EQ((*partition)->nbPortees, 6);
    // Taken after the staves were added, so it refers to the array of six.
    PorteeHdl *p = (*partition)->portees;
    (*p[0])->lienGroupe = 1;
    (*p[5])->visible = 0;
    // Six different heights, 40 to 45, let the sum tell which staves were counted.
    for (int i = 0; i < 6; i++)
        (*p[i])->hauteurFenetre = (int16_t)(40 + i);
    MetAJourAscenseursPartition(partition);
    Rect contenu;
    GetRectContenuFenetreRect(doc, 1, &contenu);
    // Staves 0 and 1 form the group and count as 41, so 40 is left out; stave 5 is hidden, so 45
    // is left out. The rest adds up to 41 + 42 + 43 + 44 = 170, and the maximum is what overflows
    // the content's bottom.
    const int32_t attendu = contenu.top + 32 + 41 + 42 + 43 + 44 - contenu.bottom;
    ASSERT_GT(attendu, 8) << "the fixture must overflow the window";
    EXPECT_EQ(GetControl32BitMaximum(doc->ascenseurV), attendu);

    // The wheel: no delta is not handled; a notch down moves by 4.
    Collection parametres = NewCollection();
    Point ou = {(int16_t)((contenu.top + contenu.bottom) / 2), (int16_t)((contenu.left + contenu.right) / 2)};
    GrafPtr ancien;
    GetPort(&ancien);
    // LocalToGlobal works from the current port, so the window's port is set for the conversion
    // and the former one put back.
    _SetPort(GetDialogPort(doc->dialogue));
    LocalToGlobal(&ou);
    _SetPort(ancien);
    int32_t delta = 0;
    const uint32_t kDelta = TELO_FOURCC('m', 'w', 'd', 'l'), kLong = TELO_FOURCC('l', 'o', 'n', 'g');
    SetEventParameter(parametres, TELO_FOURCC('m', 'l', 'o', 'c'), TELO_FOURCC('q', 'd', 'p', 't'), sizeof ou, &ou);
    SetEventParameter(parametres, kDelta, kLong, sizeof delta, &delta);
    TeloEventRec evenement = {GetDialogWindow(doc->dialogue), nullptr, TELO_FOURCC('m', 'o', 'u', 's'), 10};
    // -9874 tells the event system that the event was not handled and may go on to another
    // handler.
    EXPECT_EQ(TraiteMoletteDocument(&evenement, parametres, nullptr), -9874);
    // Starting from 0 makes the next value the size of one notch.
    SetControl32BitValue(doc->ascenseurV, 0);
    // A negative delta scrolls down and raises the value; the positive one below brings it back to
    // 0.
    delta = -1;
    SetEventParameter(parametres, kDelta, kLong, sizeof delta, &delta);
    EXPECT_EQ(TraiteMoletteDocument(&evenement, parametres, nullptr), 0);
    EXPECT_EQ(GetControl32BitValue(doc->ascenseurV), 4);
    delta = 1;
    SetEventParameter(parametres, kDelta, kLong, sizeof delta, &delta);
    TraiteMoletteDocument(&evenement, parametres, nullptr);
    EXPECT_EQ(GetControl32BitValue(doc->ascenseurV), 0);
    DisposeCollection(parametres);

    // Arrows by 4 pixels, pages by the content height.
    EXPECT_EQ(GetPasAscenseurV(doc, kControlDownButtonPart), 4);
    EXPECT_EQ(GetPasAscenseurV(doc, kControlUpButtonPart), -4);
    EXPECT_EQ(GetPasAscenseurV(doc, kControlPageDownPart), contenu.bottom - contenu.top);
}

TEST_F(Panes, HorizontalArrowsMoveATwentiethOfTheVisibleTimeAndAtLeastOneTick)
{
    SDoc *large = Fenetre(600, 200);
    const int32_t page = GetPasAscenseurH(large, kControlPageDownPart);
    // Above 40 an arrow step is at least 2, so the minimum of one tick can't hide a wrong
    // division.
    ASSERT_GT(page, 40);
    EXPECT_EQ(GetPasAscenseurH(large, kControlDownButtonPart), page / 20);
    EXPECT_EQ(GetPasAscenseurH(large, kControlPageUpPart), -page);
    EXPECT_EQ(GetPasAscenseurH(large, kControlIndicatorPart), 0);
    // A body no wider than its ruler shows no time at all.
    SDoc *etroite = Fenetre(GetLargeurRegle(), 200);
    EXPECT_EQ(GetPasAscenseurH(etroite, kControlPageDownPart), 0);
    // 0 / 20 would leave the arrows dead, so the step is raised to one tick, keeping its sign: 1
    // down, -1 up.
    EXPECT_EQ(GetPasAscenseurH(etroite, kControlDownButtonPart), 1);
    EXPECT_EQ(GetPasAscenseurH(etroite, kControlUpButtonPart), -1);
}

// The port is switched because the conversion uses the current one. The point is passed by value,
// so the caller's copy stays local.
Point EnGlobal(SDoc *doc, Point local)
{
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(doc->dialogue));
    LocalToGlobal(&local);
    _SetPort(ancien);
    return local;
}

// The move comes first in the same xdotool run, so the actions that follow happen at that point.
// xdotool takes x before y, hence h before v.
bool Souris(const std::vector<std::string> &actions, Point global)
{
    std::vector<std::string> args = {"mousemove", "--window", std::to_string(MainWindowId()),
                                     std::to_string(global.h), std::to_string(global.v)};
    args.insert(args.end(), actions.begin(), actions.end());
    return RunXdotool(args);
}

// Lets the button go after a pause, and again every half second until the
// tracking loop has ended: an xdotool run lost under load must not leave
// the button held and the loop waiting for ever.
void RelacheJusquA(const std::atomic<bool> &fini, const std::vector<std::string> &avant, Point ou)
{
    std::vector<std::string> actions = avant;
    actions.insert(actions.end(), {"mouseup", "1"});
    Souris(actions, ou);
    // At most 60 rounds of half a second, about 30 seconds. fini is read again after the sleep, so
    // a loop that ended meanwhile gets no further release.
    for (int i = 0; i < 60 && !fini; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!fini)
            RunXdotool({"mouseup", "1"});
    }
}

// Dragging the grow box resizes the window and lays the pane out again:
// the horizontal bar lies along the body's bottom after the navigation bar.
TEST_F(Panes, DraggingTheGrowBoxLaysThePaneOutAgain)
{
    SDoc *doc = Fenetre(400, 200);
    DrawDialog(doc->dialogue);
    Rect coin = RectItem(doc, kItemCoinPane);
    // Six pixels inside the corner, so the press lands on the grow box and not on its edge.
    const Point depart = EnGlobal(doc, Point{(int16_t)(coin.bottom - 6), (int16_t)(coin.right - 6)});
    ASSERT_TRUE(Souris({"mousedown", "1"}, depart));
    // Tracking lasts while the button is down; entered before the press had arrived, it would end
    // at once.
    ASSERT_TRUE(PumpUntil([] { return Button() != 0; }));
    std::atomic<bool> fini{false};
    // AgranditFenetreDocument does not return until the button is up, so the drag has to come from
    // another thread. The pointer rests at the start for 0.3 seconds, moves by 100 across and 60
    // down, and rests again before the release.
    std::thread glisse([&] {
        Souris({"sleep", "0.3"}, depart);
        RelacheJusquA(fini, {"sleep", "0.3"}, Point{(int16_t)(depart.v + 60), (int16_t)(depart.h + 100)});
    });
    AgranditFenetreDocument(doc->dialogue);
    // Set before the join; otherwise the thread would go on sending releases until its rounds ran
    // out.
    fini = true;
    glisse.join();
    Rect fenetre;
    GetRectFenetreDocument(doc, &fenetre);
    // 400 + 16 is the starting width, and the drag adds its full 100; the height goes from 216 to
    // 276 in the same way.
    EXPECT_EQ(fenetre.right - fenetre.left, 416 + 100);
    EXPECT_EQ(fenetre.bottom - fenetre.top, 216 + 60);
    Rect corps;
    GetRectCorpsPane(doc, &corps);
    EXPECT_EQ(corps.bottom, fenetre.bottom - 16);
    EXPECT_EQ(corps.right, fenetre.right - 16);
    const int16_t w = GetLargeurEnTete(doc, &fenetre);
    const Rect h = RectItem(doc, kItemAscenseurHPane);
    EXPECT_EQ(h.left, corps.left + w);
    EXPECT_EQ(h.top, corps.bottom);
    EXPECT_EQ(h.bottom, corps.bottom + 16);

    DrawDialog(doc->dialogue);
    EXPECT_TRUE(WritePortArtifact("pane-after-grow", GetDialogPort(doc->dialogue), fenetre.right, fenetre.bottom));
    // The bar's frame is drawn where its item is, the body above it is not.
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(doc->dialogue));
    // Dark means all three channels below half. GetCPixel reads the current port, which is why the
    // window's port was set just before.
    auto Sombre = [](int16_t x, int16_t y) {
        RGBColor c;
        GetCPixel(x, y, &c);
        return c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000;
    };
    // 8 pixels down is the middle of the 16-pixel bar, clear of its top and bottom edges.
    EXPECT_TRUE(Sombre(h.left, (int16_t)(h.top + 8))) << "the bar's left edge";
    EXPECT_FALSE(Sombre((int16_t)(h.left + 1), (int16_t)(h.top - 8))) << "the body above it";
    EXPECT_FALSE(Sombre((int16_t)(h.left - 8), (int16_t)(h.top - 8)));
    _SetPort(ancien);
}

// The navigation bar's buttons show the installed images: a page on the
// view button, a red flag on the marks button.
TEST_F(Panes, TheNavigationButtonsShowTheirImages)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(dossier, nullptr);
    FixeDossierInstallation((std::string(dossier) + "/").c_str());
    // The images must be loaded before the dialog is drawn, or the buttons would be painted
    // without them.
    ChargeImagesInterface();
    ASSERT_GE(GetIndexImageInterface(824, 1), 0);
    SDoc *doc = Fenetre(400, 200);
    DrawDialog(doc->dialogue);
    const Rect barre = RectItem(doc, kItemBarrePane);
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(doc->dialogue));
    // Counts matching pixels in a strip 24 wide and as high as the bar, starting gauche pixels
    // from its left. The test is a plain function pointer, so the lambdas handed in can't capture
    // anything.
    auto Compte = [&](int16_t gauche, bool (*test)(const RGBColor &)) {
        int n = 0;
        for (int16_t y = barre.top; y < barre.bottom; y++)
            for (int16_t x = (int16_t)(barre.left + gauche); x < barre.left + gauche + 24; x++) {
                RGBColor c;
                GetCPixel(x, y, &c);
                n += test(c);
            }
        return n;
    };
    auto Rouge = [](const RGBColor &c) { return c.red > 0xA000 && c.green < 0x6000 && c.blue < 0x6000; };
    auto Sombre = [](const RGBColor &c) { return c.red < 0x6000 && c.green < 0x6000 && c.blue < 0x6000; };
    EXPECT_GT(Compte(48, Rouge), 4) << "the flag of the marks button";
    // No red on the view button shows that the red at offset 48 belongs to the flag and not to the
    // bar's background.
    EXPECT_EQ(Compte(0, Rouge), 0);
    EXPECT_GT(Compte(0, Sombre), 10) << "the page of the view button";
    _SetPort(ancien);
    LibereTableImagesInterface();
}

// A notch of the wheel down over the body scrolls it 4 pixels down.
TEST_F(Panes, AWheelNotchScrollsTheBodyFourPixels)
{
    SDoc *doc = Fenetre(400, 100);
    PartitionHdl partition = doc->partitionCourante;
    for (int i = 0; i < 5; i++)
        NouvellePortee(partition, kPorteeStandard);
    // Six staves of 60 make 360 pixels, well over the body's 100, so the bar has room to move.
    for (int i = 0; i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->hauteurFenetre = 60;
    MetAJourAscenseursPartition(partition);
    ASSERT_GT(GetControl32BitMaximum(doc->ascenseurV), 8);
    SetControl32BitValue(doc->ascenseurV, 0);
    Rect corps;
    GetRectCorpsPane(doc, &corps);
    const Point milieu = EnGlobal(doc, Point{(int16_t)((corps.top + corps.bottom) / 2),
                                             (int16_t)((corps.left + corps.right) / 2)});
    // X reports a wheel notch downwards as a click of button 5.
    ASSERT_TRUE(Souris({"click", "5"}, milieu));
    // The event arrives through the X server some time later, so events are pumped until the value
    // changes; the exact step is checked afterwards.
    EXPECT_TRUE(PumpUntil([&] {
        TeloProcessEventHandledQueue();
        return GetControl32BitValue(doc->ascenseurV) != 0;
    }));
    EXPECT_EQ(GetControl32BitValue(doc->ascenseurV), 4);
}

// Holding the mouse on the vertical bar's down arrow steps the body down
// 4 pixels at a time until the button comes up.
TEST_F(Panes, HoldingTheDownArrowScrollsInStepsOfFour)
{
    SDoc *doc = Fenetre(400, 100);
    PartitionHdl partition = doc->partitionCourante;
    for (int i = 0; i < 5; i++)
        NouvellePortee(partition, kPorteeStandard);
    for (int i = 0; i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->hauteurFenetre = 60;
    MetAJourAscenseursPartition(partition);
    SetControl32BitValue(doc->ascenseurV, 0);
    DrawDialog(doc->dialogue);
    Rect v;
    GetControlBounds(doc->ascenseurV, &v);
    // Five pixels above the bar's lower end falls on the down arrow.
    const Point fleche = EnGlobal(doc, Point{(int16_t)(v.bottom - 5), (int16_t)((v.left + v.right) / 2)});
    ASSERT_TRUE(Souris({"mousedown", "1"}, fleche));
    ASSERT_TRUE(PumpUntil([] { return Button() != 0; }));
    std::atomic<bool> fini{false};
    // ClicDansDocument stays in its tracking loop while the button is held, so the release comes
    // from this thread after 0.4 seconds.
    std::thread relache([&] { RelacheJusquA(fini, {"sleep", "0.4"}, fleche); });
    EventRecord evenement = {};
    evenement.what = mouseDown;
    // The event carries global coordinates, the same point that was given to the real pointer.
    evenement.where = fleche;
    int16_t item = 0;
    Boolean fin = false;
    ClicDansDocument(GetDialogWindow(doc->dialogue), &evenement, &item, &fin);
    fini = true;
    relache.join();
    EXPECT_EQ(item, kItemAscenseurVPane);
    EXPECT_FALSE(fin);
    const int32_t valeur = GetControl32BitValue(doc->ascenseurV);
    // How many steps fit into the hold depends on the machine's speed, so the test asks for some
    // movement and a multiple of 4, not an exact value.
    EXPECT_GT(valeur, 0);
    EXPECT_EQ(valeur % 4, 0) << valeur;
}

} // namespace

}  // namespace bre_panes_test
