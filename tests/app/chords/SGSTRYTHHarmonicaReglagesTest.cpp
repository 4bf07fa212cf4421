// The harmonica settings dialog as a person uses it: Cancel after toggling
// bends and overblows (which the previews follow at once) gives the record
// back, style 4 forces separate blow and draw lines, a bad base note keeps
// the dialog open, OK stores the choices and makes the staff a tablature
// staff, and "Harmonica.def" saved from it reads back equal.
#include "SGSTRYTHHarmonica.h"

#include "SGSTRYTHAccordeon.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "ClicPartitionTestSupport.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "ModeleTestSupport.h"
#include "PopupTestSupport.h"
#include "Preferences.h"
#include "MetriquesPortee.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace sgstryth_harmonica_reglages_test {

using namespace etapes_dialogue;

namespace {

std::string DossierBinaire()
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    return dossier ? dossier : ".";
}

// A one-staff score whose staff carries a harmonica record (model 0 in C).
struct Harmonica {
    DocumentClicPartition d;
    PorteeHdl portee;
    TablaturePorteeHdl t;
    Harmonica()
    {
        FixeDossierInstallation((DossierBinaire() + "/").c_str());
        portee = d.Portee(0);
        t = CreeTablaturePortee(portee, kFamilleHarmonica);
    }
};

struct ReglagesHarmonica : DialoguesApplication {
    Boolean automatiques = false;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_GT(OpenResFile((DossierBinaire() + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        automatiques = SetAlertesAutomatiques(true);
        SetReponseQuestions(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        DialoguesApplication::TearDown();
    }
    static void Rejoue(std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        gEtapes = std::move(etapes);
        gEtape = 0;
        gTours = 0;
    }
};

} // namespace

TEST_F(ReglagesHarmonica, CancelAfterTogglingBendsAndOverblowsGivesTheRecordBack)
{
    Harmonica h;
    ASSERT_NE(h.t, nullptr);
    ASSERT_EQ((*h.t)->harmonica.options[kOptionBends], 1);
    const TablaturePortee avant = **h.t;
    bool vuChange = false;
    Rejoue({[](DialogPtr) { return Choisit(21); }, [](DialogPtr) { return Choisit(22); },
            [&](DialogPtr) {
                // The previews follow the boxes at once.
                vuChange = (*h.t)->harmonica.options[kOptionBends] == 0 &&
                           (*h.t)->harmonica.options[kOptionOverblows] == 1;
                return Choisit(8 + 2);
            },
            [](DialogPtr) { return Choisit(2); }});
    EXPECT_FALSE(DialogueReglagesHarmonica(h.d.doc, h.portee, true));
    EXPECT_TRUE(vuChange) << "items 21 and 22 reach the record while the dialog is up";
    EXPECT_EQ(memcmp(&**h.t, &avant, sizeof avant), 0) << "the record as it was opened";
}

TEST_F(ReglagesHarmonica, StyleFourForcesSeparateLinesAndOKStoresTheChoices)
{
    Harmonica h;
    ASSERT_NE(h.t, nullptr);
    int16_t disposition = -1, actif18 = -1;
    Rejoue({[](DialogPtr) { return Choisit(18); }, [](DialogPtr) { return Choisit(12); },
            [&](DialogPtr d) {
                disposition = (int16_t)(GetValeurItem(d, 18) ? 0 : GetValeurItem(d, 19) ? 1 : GetValeurItem(d, 20) ? 2 : -1);
                actif18 = EstItemActif(d, 18) ? 1 : 0;
                return Choisit(23);
            },
            [](DialogPtr) { return Choisit(28); }, [](DialogPtr) { return Choisit(1); }});
    EXPECT_TRUE(DialogueReglagesHarmonica(h.d.doc, h.portee, true));
    EXPECT_EQ(disposition, 2) << "style 4 puts blow and draw on lines of their own";
    EXPECT_EQ(actif18, 0);
    TablaturePorteeHdl t = GetTablaturePortee(h.portee);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)->famille, (uint32_t)kFamilleHarmonica);
    EXPECT_EQ((*t)->harmonica.valeur2, 4);
    EXPECT_EQ((*t)->harmonica.valeur3, 2);
    EXPECT_EQ((*t)->harmonica.options[kOptionMarqueInjouables], 0) << "item 23 toggled off";
    EXPECT_EQ((*h.portee)->type, (TypePortee)kPorteeTablature) << "item 28 made it a tablature staff";
    // The bands clear of the staff's own lines: they start two spacings
    // under its bottom line, and the staff grew to hold them.
    const int32_t bas = (*h.portee)->ligneBaseFenetre;
    EXPECT_GE((int32_t)(*t)->yEcran, bas + (int32_t)(2 * (*h.portee)->interligneFenetre));
    EXPECT_GE(GetHauteurEcranPortee(h.portee), (int32_t)(*t)->yEcran + (*t)->hauteurEcran);
}

TEST_F(ReglagesHarmonica, ABadBaseNoteKeepsTheDialogOpen)
{
    Harmonica h;
    ASSERT_NE(h.t, nullptr);
    int32_t toursApresOK = 0;
    Rejoue({[](DialogPtr d) {
                SetTexteItem(d, 7, "H9z");
                return Choisit(1);
            },
            [&](DialogPtr d) {
                toursApresOK++;
                SetTexteItem(d, 7, "D4");
                return Choisit(1);
            }});
    EXPECT_TRUE(DialogueReglagesHarmonica(h.d.doc, h.portee, false));
    EXPECT_EQ(toursApresOK, 1) << "OK with a bad base note did not close the dialog";
    EXPECT_EQ((*GetTablaturePortee(h.portee))->harmonica.valeur1, 62);
}

TEST_F(ReglagesHarmonica, SaveAsDefaultWritesAFileThatReadsBackEqual)
{
    Harmonica h;
    ASSERT_NE(h.t, nullptr);
    Rejoue({[](DialogPtr) { return Choisit(10); }, [](DialogPtr) { return Choisit(24); },
            [](DialogPtr) { return Choisit(32); }, [](DialogPtr) { return Choisit(1); }});
    EXPECT_TRUE(DialogueReglagesHarmonica(h.d.doc, h.portee, false));
    TablaturePortee lu;
    memset(&lu, 0, sizeof lu);
    lu.famille = kFamilleHarmonica;
    ASSERT_TRUE(ChargeDefautHarmonica(&lu));
    const HarmonicaTablature &a = (*GetTablaturePortee(h.portee))->harmonica;
    EXPECT_EQ(lu.harmonica.valeur2, 2);
    EXPECT_EQ(lu.harmonica.options[kOptionLignesHarmonica], 0);
    EXPECT_EQ(lu.harmonica.valeur2, a.valeur2);
    EXPECT_EQ(memcmp(lu.harmonica.options, a.options, sizeof a.options), 0);
    EXPECT_EQ(lu.harmonica.modele, a.modele);
    const std::string fichier = std::string(GetDossierReglages()) + "Harmonica.def";
    EXPECT_NE(access((fichier + ".tmp").c_str(), F_OK), 0);
}

// A note's pop-up: the palette takes the note's hole and technique (draw,
// level 0, hole 2 ticked); choosing hole 4 draws it there, D5.
TEST_F(ReglagesHarmonica, TheNoteMenuShowsItsPositionAndAHoleChoiceMovesIt)
{
    Harmonica h;
    ASSERT_NE(h.t, nullptr);
    (*h.t)->harmonica.valeur1 = 60;
    (*h.t)->harmonica.valeur3 = 1;
    AjouteElements(h.portee, {{67, 40320, 0}});
    CalculeTablatureHarmonica(h.portee);
    EltPortee *e = &((EltPortee *)*(*h.portee)->elements)[0];
    ASSERT_EQ(GetCaseElement(e), 1);
    ASSERT_EQ(GetCordeElement(e) & 15, 0);
    OubliePopupsVus();
    RepondPopups(16 + 3);
    EltPortee copie = *e;
    MenuNoteHarmonica(h.portee, 0, 0, 0, &copie);
    ASSERT_EQ(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus().back();
    ASSERT_EQ(vu.textes.size(), 25u) << "fifteen items and the ten holes";
    EXPECT_EQ(vu.textes[3], "Blow");
    EXPECT_EQ(vu.textes[4], "Draw");
    EXPECT_EQ(vu.textes[6], "Bend 0");
    EXPECT_EQ(vu.textes[13], "Over");
    EXPECT_EQ(vu.textes[16], "2");
    EXPECT_EQ(vu.coches, (std::vector<int16_t>{5, 7, 17})) << "draw, level 0, hole 2";
    EXPECT_EQ(copie.hauteur, 74);
    EXPECT_EQ(GetCaseElement(&copie), 3);
    EXPECT_EQ(GetCordeElement(&copie) & 15, 0);
    RepondPopups(0);
}

// The accordion's note pop-up on row lines: the note's bellows ticked and
// the buttons of its row that pull a note; choosing push moves the note
// to its button's push note.
struct MenuNoteAccordeonTest : ReglagesHarmonica {};

TEST_F(MenuNoteAccordeonTest, BellowsAndButtonsOfTheRowAndAChoiceMovesTheNote)
{
    DocumentClicPartition d;
    PorteeHdl portee = d.Portee(0);
    TablaturePorteeHdl t = CreeTablaturePortee(portee, kFamilleAccordeon);
    ASSERT_NE(t, nullptr);
    AccordeonTablature &c = (*t)->accordeon;
    memset(c.mainDroite, 0, sizeof c.mainDroite);
    c.BaseNum = 1;
    c.NbRangeesMainDroite = 1;
    c.valeurSignee = 0;
    c.mainDroite[2][0][0] = 60;
    c.mainDroite[2][0][1] = 62;
    c.mainDroite[4][0][1] = 65;
    AjouteElements(portee, {{62, 40320, 0}});
    EltPortee *e = &((EltPortee *)*(*portee)->elements)[0];
    SetCordeCaseElement(e, 0x10, 3); // button 3, row 0, pull
    OubliePopupsVus();
    RepondPopups(4); // push
    EltPortee copie = *e;
    MenuNoteAccordeon(portee, 0, 0, 0, &copie);
    ASSERT_EQ(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus().back();
    ASSERT_EQ(vu.textes.size(), 10u)
        << "three items, the bellows, a separator, buttons 3 and 5, a separator, the note's one cell";
    EXPECT_EQ(vu.textes[3], "Push");
    EXPECT_EQ(vu.textes[4], "Pull");
    EXPECT_EQ(vu.textes[6], "3");
    EXPECT_EQ(vu.textes[7], "5");
    EXPECT_EQ(vu.textes[9], "Row 1: 3 Pull");
    EXPECT_EQ(vu.coches, (std::vector<int16_t>{5, 7, 10})) << "pull, button 3 and the note's own cell";
    EXPECT_EQ(copie.hauteur, 60) << "button 3 pushed";
    EXPECT_EQ(GetCordeElement(&copie), 0);
    EXPECT_EQ(GetCaseElement(&copie), 3);
    RepondPopups(0);
}

// The cells that could sound a placed note close its pop-up: a note on
// two cells lists both, its own ticked, and choosing the other moves it
// there; in a chord a cell whose bellows leaves another note without a
// cell is not offered.
TEST_F(MenuNoteAccordeonTest, TheOtherCellsOfTheNotesPitch)
{
    DocumentClicPartition d;
    PorteeHdl portee = d.Portee(0);
    TablaturePorteeHdl t = CreeTablaturePortee(portee, kFamilleAccordeon);
    ASSERT_NE(t, nullptr);
    AccordeonTablature &c = (*t)->accordeon;
    memset(c.mainDroite, 0, sizeof c.mainDroite);
    memset(c.NomRangee, 0, sizeof c.NomRangee);
    c.BaseNum = 1;
    c.NbRangeesMainDroite = 2;
    c.valeurSignee = 0;
    c.octet3 = 0;
    c.mainDroite[1][0][0] = 64; // button 2, row 1 pushed
    c.mainDroite[4][1][1] = 64; // button 5, row 2 pulled
    c.mainDroite[2][0][0] = 67; // button 3 pushed only
    AjouteElements(portee, {{64, 40320, 0}, {64, 40320, kDrapeauAccord}, {67, 40320, 0}});
    CalculeTablatureAccordeon(portee);
    EltPortee *e = &((EltPortee *)*(*portee)->elements)[0];
    ASSERT_EQ((int8_t)GetCaseElement(e), 2);
    ASSERT_EQ(GetCordeElement(e), 0);

    AlternativeAccordeon liste[kMaxAlternatives];
    ASSERT_EQ(AlternativesAccordeon(portee, 0, liste, kMaxAlternatives), 2);
    EXPECT_EQ(liste[1].position, 5);
    EXPECT_EQ(liste[1].code, 0x11);
    EXPECT_EQ(AlternativesAccordeon(portee, 1, liste, kMaxAlternatives), 1) << "67 has no pulled cell";

    OubliePopupsVus();
    RepondPopups(11);
    EltPortee copie = *e;
    MenuNoteAccordeon(portee, 0, 0, 0, &copie);
    ASSERT_EQ(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus().back();
    ASSERT_EQ(vu.textes.size(), 11u);
    EXPECT_EQ(vu.textes[9], "Row 1: 2 Push");
    EXPECT_EQ(vu.textes[10], "Row 2: 5 Pull");
    EXPECT_EQ(vu.coches.back(), 10) << "the note's own cell ticked";
    EXPECT_EQ(copie.hauteur, 64);
    EXPECT_EQ((int8_t)GetCaseElement(&copie), 5);
    EXPECT_EQ(GetCordeElement(&copie), 0x11);

    OubliePopupsVus();
    RepondPopups(0);
    copie = ((EltPortee *)*(*portee)->elements)[1];
    MenuNoteAccordeon(portee, 0, 1, 0, &copie);
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus().back().textes.size(), 10u) << "the chord's 64 keeps to the push cell";
    RepondPopups(0);
}

}  // namespace sgstryth_harmonica_reglages_test
