// The drum grid staff: its grid per bar, hits snapped to it, rests rounded
// to whole steps, deletion, paste rounding and the grid lines it draws.
#include "ElementsTestSupport.h"
#include "BreMenuDiagrammes.h"
#include "GrilleTemps.h"
#include "Preferences.h"
#include "SCleBat.h"

#include <gtest/gtest.h>

namespace {

struct Batterie {
    PartitionHdl partition;
    PorteeHdl portee;
    Batterie(int16_t num, int16_t den, int16_t divisions, int nbMesures = 2)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(nbMesures, {num, den}));
        portee = NouvellePortee(partition, kPorteeBatterie);
        SetDivisionDefautPortee(portee, divisions);
    }
    ~Batterie() { DisposePartition(partition); }
};

EltPortee Coup(int8_t hauteur, uint32_t duree)
{
    EltPortee e = {};
    e.hauteur = hauteur;
    e.duree = duree;
    e.velocite = 100;
    e.attributs = 0xFFFF;
    e.longueurJouee = 100.0f;
    return e;
}

} // namespace

TEST(SCleBat, InstallerSetsTheKind)
{
    Batterie f(4, 4, 4);
    const Portee *p = *f.portee;
    EXPECT_EQ(p->type, (TypePortee)kPorteeBatterie);
    EXPECT_EQ(p->NiveauControles, 3);
    EXPECT_EQ(p->procs.DessineLignes, DessineLignesBatterie);
    EXPECT_EQ(p->procs.DessineDebutPortee, nullptr);
    EXPECT_EQ(p->couleurPortee.utilisee, 1);
    EltPortee e = Coup(50, 100);
    EXPECT_EQ(SetHauteurDepuisPointBatterie(f.portee, PointLayout(3, 4), 0, &e, 0), 0);
    EXPECT_EQ(e.hauteur, 0);
    EXPECT_EQ(e.orthographe, 2);
    EXPECT_EQ(SetHauteurDepuisPointBatterie(f.portee, 0, 'c', &e, 0), -1);
}

TEST(SCleBat, GridOfABar)
{
    struct {
        int16_t num, den, divisions;
        int32_t pas, longueur;
    } cas[] = {{4, 4, 4, 16, 10080}, {6, 8, 3, 6, 20160}, {3, 4, 2, 6, 20160}, {4, 4, 1, 4, 40320}};
    for (auto &c : cas) {
        Batterie f(c.num, c.den, c.divisions);
        EXPECT_EQ(GetNbPasMesureBatterie(f.portee, 0), c.pas) << c.num << "/" << c.den;
        EXPECT_EQ(GetPasMesureBatterie(f.portee, 0), c.longueur) << c.num << "/" << c.den;
    }
}

TEST(SCleBat, HitSnapsToItsStepWithoutPitch)
{
    Batterie f(4, 4, 4);
    const EltPortee note = Coup(42, 30000);
    const int32_t i = AjouteEvenementBatterie(f.portee, &note, 12000);
    ASSERT_GE(i, 0);
    EXPECT_EQ(GetTempsElement(f.portee, i), 10080u);
    EXPECT_EQ(Vue(f.portee)[(size_t)i], (VueElement{0, 10080, false}));

    // Deleting turns the hit back into a rest; deleting a rest does nothing.
    EXPECT_NE(SupprimeEvenementBatterie(f.portee, i), 0);
    for (int32_t k = 0; k < (*f.portee)->nbElements; k++)
        EXPECT_LT(((EltPortee *)*(*f.portee)->elements)[k].hauteur, 0);
    EXPECT_EQ(SupprimeEvenementBatterie(f.portee, 0), 0);
}

TEST(SCleBat, RestsBecomeWholeSteps)
{
    struct {
        uint32_t duree, attendu;
    } cas[] = {{5000, 10080}, {25000, 20160}, {0, 10080}};
    for (auto &c : cas) {
        Batterie f(4, 4, 4);
        Prefs.EditeMesureStrict = false;
        // A bar full of hits, so that the rest neither merges with another
        // nor is dropped as a trailing rest.
        AjouteElements(f.portee, std::vector<ElementTest>(16, ElementTest{0, 10080, 0}));
        const EltPortee silence = Coup(-1, c.duree);
        const int32_t i = AjouteEvenementBatterie(f.portee, &silence, 0);
        ASSERT_GE(i, 0) << c.duree;
        EXPECT_EQ(Vue(f.portee)[(size_t)i].duree, c.attendu) << c.duree;
    }
}

TEST(SCleBat, InsertingOnAnotherKindIsRefused)
{
    Batterie f(4, 4, 4);
    PorteeHdl standard = NouvellePortee(f.partition, kPorteeStandard);
    const EltPortee note = Coup(60, 10080);
    EXPECT_EQ(AjouteEvenementBatterie(standard, &note, 0), -1);
    EXPECT_EQ((*standard)->nbElements, 0);
}

TEST(SCleBat, PasteGridValue)
{
    struct {
        int32_t a, b, grille;
    } cas[] = {{30000, 15000, 10080}, {4000, 50000, 2520}, {20160, 20160, 20160}, {6000, 9000, 5040},
               {10080, 9999, 5040}};
    for (auto &c : cas)
        EXPECT_EQ(GetValeurGrilleCollage(c.a, c.b), c.grille) << c.a << "," << c.b;
}

TEST(SCleBat, GridMenuIndex)
{
    EXPECT_EQ(IndexDivisionBatterie(1), 0);
    EXPECT_EQ(IndexDivisionBatterie(32), 9);
    EXPECT_EQ(IndexDivisionBatterie(5), 10) << "an unlisted value preselects the last item";
    EXPECT_EQ(DivisionIndexBatterie(10), 0);
    EXPECT_EQ(DivisionIndexBatterie(3), 4);
}

#include "ArithmetiqueMesures.h"
#include "ColorManager.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"

namespace {

RGBColor Pixel(GrafPtr port, int16_t x, int16_t y)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return RGBColor{(uint16_t)(p[2] * 257), (uint16_t)(p[1] * 257), (uint16_t)(p[0] * 257)};
}

bool Proche(RGBColor a, RGBColor b)
{
    return std::abs(a.red - b.red) < 0x900 && std::abs(a.green - b.green) < 0x900 && std::abs(a.blue - b.blue) < 0x900;
}

} // namespace

// At 72 dpi a beat line of 8 quarter points is 2 pixels wide, moved left
// by 1; a sub-beat line of 4 is 1 pixel; both in grid colour 249.
TEST(SCleBat, GridLinesMarkBeatsAndSubBeats)
{
    const int16_t resolution = GetResolution();
    SetResolution(72);
    const ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    ReglagesGraphiquesCourants.ReglagesLignes[0] = 4;
    ReglagesGraphiquesCourants.ReglagesBatterie[1] = 8;
    ReglagesGraphiquesCourants.ReglagesBatterie[2] = 4;
    Batterie f(4, 4, 4);
    (*f.portee)->bornes.top = 20;
    (*f.portee)->ligneBaseFenetre = 40;
    (*f.portee)->interligneFenetre = 8.0f;
    GrafPtr port = CreeOffscreenProfondeur(700, 100, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    Rect tout = {0, 0, 100, 700};
    EraseRect(&tout);
    (*f.portee)->procs.DessineLignes(f.portee, &tout, 10, &tout, 0, 0);
    WritePortArtifact("SCleBat_Grille.png", port, 700, 100);
    RGBColor grille, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    CvtIndexEnRGB(249, &grille);
    const int32_t origine = GetPositionTempsVue(f.partition, 0);
    for (int32_t j = 0; j < 16; j++) {
        const int16_t x = (int16_t)(10 + GetPositionTemps(f.partition, (uint32_t)(j * 10080)) - origine);
        SCOPED_TRACE(j);
        ASSERT_LT(x, 699);
        EXPECT_TRUE(Proche(Pixel(port, x, 52), grille));
        if (j > 0) {
            EXPECT_TRUE(Proche(Pixel(port, (int16_t)(x - 1), 52), j % 4 == 0 ? grille : blanc));
        }
        EXPECT_TRUE(Proche(Pixel(port, (int16_t)(x + 1), 52), blanc));
    }
    EXPECT_FALSE(Proche(Pixel(port, 300, 60), blanc)) << "the bottom band line";
    _SetPort(avant);
    LibereOffscreen(&port);
    ReglagesGraphiquesCourants = reglages;
    SetResolution(resolution);
}

#include "BreAlertes.h"
#include "BreDemandes.h"
#include "DialoguesApplicationTestSupport.h"
#include "PopupTestSupport.h"

// The user of the grid dialog: the first turn hits the pop-up button
// (item 3), whose menu answers what RepondPopups says; the next turn hits
// gBoutonGrille (1 OK, 2 Cancel).
static int gToursGrille = 0;
static int16_t gBoutonGrille = 1;
static void PiloteGrille(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    if (gToursGrille++ == 0)
        SetChoixDialogueForce(3, 0);
    else if (gToursGrille > 200)
        SetChoixDialogueForce(2, 0); // never hang
    else
        SetChoixDialogueForce(gBoutonGrille, 0);
}

// The grid checks' questions are answered yes.
static int16_t Oui(int16_t, int16_t, const char *) { return 1; }

struct SCleBatGrille : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ProcIdleDialogue = PiloteGrille;
        SetProcReponseAlerte(Oui);
    }
    void TearDown() override
    {
        SetProcReponseAlerte(nullptr);
        DialoguesApplication::TearDown();
    }
    static void Repond(int16_t entree, int16_t bouton)
    {
        gToursGrille = 0;
        gBoutonGrille = bouton;
        RepondPopups(entree);
    }
};

// The grid item follows the shared diagram items.
const int16_t kItemGrille = kNbItemsMenuDiagramme + 1;

// The grid item opens the steps-per-beat dialog on the staff's value; an
// unlisted value preselects the last entry, whose value 0 the grid checks
// turn into 1. A cancelled dialog changes nothing but still counts as run.
TEST_F(SCleBatGrille, GridItemChangesTheStaffDefault)
{
    Batterie f(4, 4, 5);
    Repond(0, 1); // the menu dismissed, OK: the preselected entry
    EXPECT_TRUE(ExecuteItemMenuBatterie(f.portee, kItemGrille));
    EXPECT_EQ(GetDivisionDefautPortee(f.portee), 1);
    ASSERT_FALSE(PopupsVus().empty());
    EXPECT_EQ(PopupsVus().back().textes.size(), 11u);
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{11}) << "the unlisted value's entry is checked";

    Repond(6, 1); // entry 6: 8 steps per beat
    EXPECT_TRUE(ExecuteItemMenuBatterie(f.portee, kItemGrille));
    EXPECT_EQ(GetDivisionDefautPortee(f.portee), 8);
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{1}) << "1 step per beat is entry 1";

    SetDivisionDefautPortee(f.portee, 3);
    Repond(6, 2);
    EXPECT_TRUE(ExecuteItemMenuBatterie(f.portee, kItemGrille));
    EXPECT_EQ(GetDivisionDefautPortee(f.portee), 3) << "cancelled";
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{3});
    EXPECT_FALSE(ExecuteItemMenuBatterie(f.portee, kItemGrille + 1)) << "no item after the grid item";
}


