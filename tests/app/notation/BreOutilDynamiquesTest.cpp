// The dynamics click tool in a score window under Xvfb: a hairpin clicked
// where a level is in force starts at that level and rises or falls by a
// quarter from it; a mark lines up with the one before it; the drag's
// move callback keeps an object a sixteenth long however narrow it is
// dragged.
#include "BREDYNAMICS.h"
#include "BreDragObjets.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreNuances.h"
#include "BreOutilDynamiques.h"
#include "BrePaletteDynamiques.h"
#include "BreAccesPortee.h"
#include "FenetresDocumentTestSupport.h"
#include "Memory.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "PopupTestSupport.h"
#include "BreDossiers.h"
#include "BreRessources.h"
#include "KitAnglaisTestSupport.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_outil_dynamiques_test {

namespace {

enum : int32_t { kNoire = 40320, kRonde = 161280 };

struct OutilDynamiques : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        MontreFenetreDocument(doc, true);
        DessineFenetrePartition(doc);
    }
    void TearDown() override
    {
        ReinitialiseDynamiques();
        FermeToutesFenetres();
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    // A click of the tool under the staff at time t, as the dispatcher
    // hands it over.
    int32_t Clique(int32_t t, int32_t dessous = 30)
    {
        const int32_t origine = (*Portee())->rectLayout.top + (*Portee())->ligneBaseLayout;
        const LongRect r = {TempsVersPositionX(partition, (uint32_t)t), TempsVersPositionX(partition, (uint32_t)t) + 1,
                            origine + dessous, origine + dessous + 1};
        Rect fenetre;
        if (!RectPartitionVersFenetre(doc, &r, &fenetre))
            return -1;
        const Point point = {fenetre.top, fenetre.left};
        LongPoint position;
        PointFenetreVersPosition(doc, point, &position, false);
        return ClicDynamique(doc, 0, position, point, false);
    }
    const DynamiquePortee &Dernier() const
    {
        return *GetDynamiquePortee(Portee(), (int16_t)(GetNbDynamiquesPortee(Portee()) - 1));
    }
};

} // namespace

TEST_F(OutilDynamiques, HairpinsStartAtTheLevelInForceAndMarksLineUp)
{
    // "mp" (level 80) over the first bar.
    DynamiquePortee mp;
    InitObjetNuance(&mp, 6);
    mp.debut = 0;
    mp.fin = kNoire;
    mp.niveau = 80;
    mp.haut = 20;
    mp.bas = 40;
    AjouteNuancePortee(Portee(), &mp);

    ClicPaletteDynamiques(nullptr, 2); // crescendo
    ASSERT_EQ(GetDynamiqueCourante(), 1);
    ASSERT_EQ(Clique(kRonde + kNoire), 1);
    ASSERT_EQ(GetNbDynamiquesPortee(Portee()), 2);
    EXPECT_EQ(Dernier().genre, 1);
    EXPECT_EQ(Dernier().niveau, 80);
    EXPECT_EQ(Dernier().niveauFin, 100);
    EXPECT_EQ(Dernier().selectionne, 1);
    EXPECT_GE(Dernier().fin - Dernier().debut, 10080);
    EXPECT_NEAR(Dernier().debut, kRonde + kNoire, kNoire) << "the click falls on the hairpin's middle";
    EXPECT_EQ(Dernier().mode, 1);
    const DynamiquePortee crescendo = Dernier();

    // A decrescendo a little lower further on: where the crescendo left
    // level 100 it falls to 80, in line with the crescendo.
    ClicPaletteDynamiques(nullptr, 3);
    ASSERT_EQ(Clique(3 * kRonde, 33), 1);
    ASSERT_EQ(GetNbDynamiquesPortee(Portee()), 3);
    EXPECT_EQ(Dernier().genre, 2);
    EXPECT_EQ(Dernier().niveau, 100);
    EXPECT_EQ(Dernier().niveauFin, 80);
    EXPECT_EQ(Dernier().haut, crescendo.haut) << "hairpins line up with the one before them";

    // Without the crescendo, where "mp" holds: 80 to 64.
    SupprimeDynamiquePortee(Portee(), 2, 0);
    SupprimeDynamiquePortee(Portee(), 1, 0);
    ASSERT_EQ(Clique(kRonde + kNoire), 1);
    EXPECT_EQ(Dernier().genre, 2);
    EXPECT_EQ(Dernier().niveau, 80);
    EXPECT_EQ(Dernier().niveauFin, 64);

    // The move callback: dragged to no width, a sixteenth long.
    const int16_t i = (int16_t)(GetNbDynamiquesPortee(Portee()) - 1);
    LongRect r;
    GetRectDynamique(Portee(), i, &r);
    r.right = r.left;
    EXPECT_EQ(DeplaceDynamique(Portee(), Portee(), i, &r), i);
    EXPECT_EQ(Dernier().fin - Dernier().debut, 10080);
}

// A hidden hairpin is drawn only while the document shows hidden objects
// (always in the normal view; never while the global switch is off, as
// when the score is exported); a shown one is drawn either way.
TEST_F(OutilDynamiques, AHiddenHairpinIsDrawnOnlyWhileHiddenObjectsAreShown)
{
    DynamiquePortee f;
    InitObjetNuance(&f, 1);
    f.debut = kRonde;
    f.fin = kRonde + kNoire;
    // Inside the staff's band, which its drawing is clipped to.
    f.haut = (int32_t)(*Portee())->hauteur - (*Portee())->ligneBase - 50;
    f.bas = f.haut + 40;
    f.visible = 0;
    ASSERT_EQ(AjouteNuancePortee(Portee(), &f), 0);
    Handle liste = NewListeHandles();
    ASSERT_TRUE(GetRectsFenetreDynamique(doc, Portee(), 0, -1, liste));
    ASSERT_EQ(GetNbListeHandles(liste), 1);
    const Rect zone = *GetElementListeHandles(liste, 0);
    DisposeHandleMem(liste);
    auto encre = [&]() {
        DessineFenetrePartition(doc);
        return ComptePixelsDocument(doc, zone, [](const RGBColor &c) { return c.red < 0x4000 && c.green < 0x4000; });
    };
    const Boolean avant = SetOptionAffichageGlobale(false);
    const int cache = encre();
    SetOptionAffichageGlobale(avant);
    EXPECT_GT(encre(), cache + 10) << "hidden, in the normal view";
    GetDynamiquePortee(Portee(), 0)->visible = 1;
    SetOptionAffichageGlobale(false);
    EXPECT_GT(encre(), cache + 10) << "shown, with hidden objects not shown";
    SetOptionAffichageGlobale(avant);
    // With no hairpin at all, the same pixels.
    EffaceDynamiquesPortee(Portee());
    EXPECT_EQ(encre(), cache) << "hidden, with hidden objects not shown";
}

// The context menu of a mark, as the tool shows it: its items checked from
// the object (plays, mode 3); "All Staves" on an object acting on all
// staves brings it back to its own staff; "Help" hands the help page
// "dynamics.htm" of the installation's documentation to the desktop's
// opener.
TEST_F(OutilDynamiques, TheMarksMenuSetsTheModeAndOpensItsHelpPage)
{
    DynamiquePortee f;
    InitObjetNuance(&f, 8);
    f.debut = kRonde;
    f.fin = kRonde + kNoire;
    f.haut = 60;
    f.bas = 100;
    f.mode = 3;
    ASSERT_EQ(AjouteNuancePortee(Portee(), &f), 0);
    LongRect r;
    GetRectDynamique(Portee(), 0, &r);
    const LongPoint milieu = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};

    OubliePopupsVus();
    RepondPopups(5);
    MenuContextuelDynamique(doc, 0, milieu);
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus()[0].idMenu, 1115);
    EXPECT_EQ(PopupsVus()[0].textes.size(), 9u);
    EXPECT_EQ(PopupsVus()[0].coches, (std::vector<int16_t>{3, 5})) << "plays and all staves";
    EXPECT_EQ(GetDynamiquePortee(Portee(), 0)->mode, 0);

    // A desktop opener that writes down what it was given, and the English
    // kit, which names the documentation's folder.
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const std::string dossier = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    const std::string bin = dossier + "/bin", journal = dossier + "/ouvert.txt",
                      aide = dossier + "/install/docs/" + GetIndChaine(1, 4);
    mkdir(bin.c_str(), 0755);
    mkdir((dossier + "/install").c_str(), 0755);
    mkdir((dossier + "/install/docs").c_str(), 0755);
    mkdir(aide.c_str(), 0755);
    std::ofstream(aide + "/dynamics.htm") << "<html></html>";
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\necho \"$1\" > " << journal << ".part && mv " << journal
                                     << ".part " << journal << "\n";
    chmod((bin + "/xdg-open").c_str(), 0755);
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    FixeDossierInstallation((dossier + "/install").c_str());
    RepondPopups(9);
    MenuContextuelDynamique(doc, 0, milieu);
    std::string ouvert;
    for (int essai = 0; essai < 100 && ouvert.empty(); essai++, usleep(100000)) {
        std::ifstream in(journal);
        std::getline(in, ouvert);
    }
    EXPECT_NE(ouvert.find("/install/docs/english/dynamics.htm"), std::string::npos) << ouvert;
    EXPECT_EQ(GetDynamiquePortee(Portee(), 0)->mode, 0) << "help changes nothing";
    RepondPopups(0);
}

}  // namespace bre_outil_dynamiques_test
