// The documentation search window on the test's own display, with a clock
// of the test's: a search starts 30 ticks after the last change (a change
// of case alone starts none), runs in slices of 30 ticks in front and 2
// behind another window, hides the one-result-per-page box for the
// interface, keeps "Show Me" off for a command that is off, and keeps its
// options and place in "search.cfg" (a place off every screen is not used).
#include "BreFenetreRechercheAide.h"

#include "BreDossiers.h"
#include "BreIndexAide.h"
#include "BreItems.h"
#include "BreRechercheAide.h"
#include "DialoguesApplicationTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "BreFiles.h"
#include "Lists.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace bre_fenetre_recherche_aide_test {

namespace {

uint32_t gTicks = 1000;
// Each read moves the clock one tick on, so that a slice ends after a
// known number of reads.
uint32_t gPas = 0;
uint32_t Horloge()
{
    const uint32_t t = gTicks;
    gTicks += gPas;
    return t;
}

struct FenetreRecherche : DialoguesApplication {
    EtatRechercheAide *e = GetEtatRechercheAide();
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        FixeHorlogeRechercheAide(Horloge);
        gTicks = 1000;
        gPas = 0;
    }
    void TearDown() override
    {
        FermeFenetreRechercheAide();
        FixeHorlogeRechercheAide(nullptr);
        DialoguesApplication::TearDown();
    }
    DialogPtr Ouvre()
    {
        OuvreFenetreRechercheAide(nullptr);
        return GetDialogueRechercheAide();
    }
    // The user types: the field's text changes and a key reaches the window.
    void Tape(DialogPtr d, const char *texte)
    {
        SetTexteItem(d, kItemRequeteAide, texte);
        EventRecord touche = {};
        touche.what = keyDown;
        touche.message = 0x1C; // the left arrow: no character of its own
        touche.when = gTicks;
        EXPECT_TRUE(ToucheRechercheAide(&touche));
    }
    static std::string CheminCfg()
    {
        const char *dossier = GetDossierReglages();
        EXPECT_TRUE(dossier);
        std::string chemin = dossier ? dossier : "";
        if (!chemin.empty() && chemin.back() != '/')
            chemin += '/';
        return chemin + kFichierRechercheCfg;
    }
    std::string Cfg()
    {
        std::ifstream f(CheminCfg());
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(FenetreRecherche, TypingStartsTheSearchThirtyTicksAfterTheLastChange)
{
    DialogPtr d = Ouvre();
    ASSERT_TRUE(d);
    ASSERT_TRUE(e->options & kOptionDansDocumentation) << "a new user searches the manual";
    Tape(d, "dynamics");
    EXPECT_TRUE(e->besoinRecherche);
    IdleRechercheAide();
    EXPECT_EQ(e->tickDebut, 1030u);
    gTicks = 1020;
    Tape(d, "dynamics clef");
    IdleRechercheAide();
    EXPECT_EQ(e->tickDebut, 1050u) << "a new key restarts the wait";
    gTicks = 1049;
    IdleRechercheAide();
    EXPECT_EQ(GetNbResultatsAide(), 0) << "nothing is searched before the wait is over";
    e->options &= (uint8_t)~kOptionRechercheEt;
    gTicks = 1051;
    IdleRechercheAide();
    EXPECT_GT(GetNbResultatsAide(), 0);
    EXPECT_FALSE(e->enRecherche) << "the small manual is searched in one slice";
    const int16_t lignes = GetNbResultatsAide();
    Tape(d, "DYNAMICS CLEF");
    EXPECT_FALSE(e->besoinRecherche) << "a change of case searches the same words";
    IdleRechercheAide();
    EXPECT_EQ(GetNbResultatsAide(), lignes);
}

TEST_F(FenetreRecherche, BehindAnotherWindowASliceLastsTwoTicks)
{
    DialogPtr d = Ouvre();
    ASSERT_TRUE(d);
    ClicRechercheAide(kItemDansInterfaceAide, Point{0, 0});
    ASSERT_GT(e->tailleIndex, 0);
    e->options &= (uint8_t)~kOptionRechercheEt;
    Tape(d, "the score");
    IdleRechercheAide();
    gTicks = e->tickDebut + 1;
    gPas = 1;
    IdleRechercheAide();
    const int32_t devant = GetOctetsLusIndexAide();
    ASSERT_TRUE(e->enRecherche) << "the interface index takes more than one slice of 29 entries";

    Rect r = {300, 300, 400, 400};
    WindowPtr autre = NewCWindow(nullptr, &r, "", true, 0, (WindowPtr)-1, false, 0);
    ASSERT_TRUE(autre);
    SelectWindow(autre);
    const int32_t avant = GetOctetsLusIndexAide();
    IdleRechercheAide();
    const int32_t derriere = GetOctetsLusIndexAide() - avant;
    EXPECT_GT(derriere, 0) << "the search goes on behind another window";
    EXPECT_LT(derriere * 5, devant) << "a slice behind is much shorter than one in front";
    DisposeWindow(autre);
}

TEST_F(FenetreRecherche, TheInterfaceHidesOneResultPerPageAndShowMeFollowsTheCommand)
{
    DialogPtr d = Ouvre();
    ASSERT_TRUE(d);
    EXPECT_TRUE(EstItemVisible(d, kItemUnParPageAide));
    ClicRechercheAide(kItemDansInterfaceAide, Point{0, 0});
    EXPECT_FALSE(EstItemVisible(d, kItemUnParPageAide));
    EXPECT_FALSE(e->options & kOptionDansDocumentation);
    ClicRechercheAide(kItemDansManuelAide, Point{0, 0});
    EXPECT_TRUE(EstItemVisible(d, kItemUnParPageAide));
    ClicRechercheAide(kItemDansInterfaceAide, Point{0, 0});

    // Two menu commands, the second one off: Show Me follows each row's;
    // an interface row has no page, so Open Page stays off.
    InitMenus();
    MenuHandle m = NewMenu(30001, "Files");
    AppendMenuItemUTF(m, "Open");
    AppendMenuItemUTF(m, "Save");
    _InsertMenu(m, 0);
    DisableItem(m, 2);
    if (GetFichierIndexAide() > 0)
        TempDispose(GetFichierIndexAide());
    const int16_t f = TempNew("Interface", 0);
    ASSERT_GT(f, 0);
    const std::string index = "{N}{A" + std::to_string(30001 * 65536 + 1) + "}{TFiles>Open}menu Files>Open{E}" +
                              "{A" + std::to_string(30001 * 65536 + 2) + "}{TFiles>Save}menu Files>Save{E}" +
                              std::string(1, '\0');
    ASSERT_EQ(TempWrite(index.data(), 1, (int32_t)index.size(), f), (int32_t)index.size());
    FixeFichierIndexAide(f);
    e->options &= (uint8_t)~kOptionRechercheEt;
    Tape(d, "menu");
    IdleRechercheAide();
    gTicks = e->tickDebut + 1;
    IdleRechercheAide();
    ASSERT_EQ(GetNbResultatsAide(), 2);
    const struct {
        int16_t ligne;
        Boolean montre;
    } cas[] = {{0, 1}, {1, 0}};
    for (const auto &c : cas) {
        LSetSelect(1, Cell{c.ligne, 0}, e->liste);
        if (c.ligne > 0)
            LSetSelect(0, Cell{0, 0}, e->liste);
        MetAJourBoutonsRechercheAide();
        EXPECT_EQ(EstItemActif(d, kItemMontreElementAide), c.montre) << c.ligne;
        EXPECT_FALSE(EstItemActif(d, kItemOuvrePageAide)) << c.ligne;
    }
    _DeleteMenu(30001);
}

TEST_F(FenetreRecherche, SearchCfgKeepsTheOptionsAndAVisiblePlace)
{
    DialogPtr d = Ouvre();
    ASSERT_TRUE(d);
    ClicRechercheAide(kItemMotsEntiersAide, Point{0, 0});
    ClicRechercheAide(kItemUnMotAide, Point{0, 0});
    FermeFenetreRechercheAide();
    const std::string cfg = Cfg();
    const size_t aire = cfg.find("Aire"), et = cfg.find("rechercheEt"), entiers = cfg.find("rechercheMotEntiers"),
                 doc = cfg.find("dansDocumentation");
    ASSERT_NE(aire, std::string::npos) << cfg;
    EXPECT_LT(cfg.find("Debut"), aire);
    EXPECT_LT(aire, cfg.find("unResultatParPage"));
    EXPECT_LT(cfg.find("unResultatParPage"), et);
    EXPECT_LT(et, entiers);
    EXPECT_LT(entiers, doc);
    EXPECT_LT(doc, cfg.find("Fin"));

    e->options = kOptionUnResultatParPage | kOptionRechercheEt | kOptionDansDocumentation;
    d = Ouvre();
    ASSERT_TRUE(d);
    EXPECT_TRUE(e->options & kOptionMotsEntiers);
    EXPECT_FALSE(e->options & kOptionRechercheEt);
    EXPECT_EQ(GetValeurItem(d, kItemUnMotAide), 1);
    EXPECT_EQ(GetValeurItem(d, kItemMotsEntiersAide), 1);
    FermeFenetreRechercheAide();

    // A place off every screen: the window opens where its resource puts it.
    {
        std::ofstream f(CheminCfg());
        f << "Debut\nAire 5000 5000 5400 5500\nFin\n";
    }
    d = Ouvre();
    ASSERT_TRUE(d);
    Rect ecran = GetDialogWindow(d)->port.portRect;
    {
        GrafPtr ancien;
        GetPort(&ancien);
        _SetPort(GetDialogPort(d));
        LocalToGlobal((Point *)&ecran.top);
        _SetPort(ancien);
    }
    EXPECT_LT(ecran.top, 1000);
    EXPECT_LT(ecran.left, 1000);
    FermeFenetreRechercheAide();

    // A place on the screen: the window opens there.
    {
        std::ofstream f(CheminCfg());
        // The keyword files write a rectangle left, top, right, bottom.
        f << "Debut\nAire 60 50 580 530\nFin\n";
    }
    d = Ouvre();
    ASSERT_TRUE(d);
    Rect place = GetDialogWindow(d)->port.portRect;
    {
        GrafPtr ancien;
        GetPort(&ancien);
        _SetPort(GetDialogPort(d));
        LocalToGlobal((Point *)&place.top);
        _SetPort(ancien);
    }
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.left, 60);
}

}  // namespace bre_fenetre_recherche_aide_test
