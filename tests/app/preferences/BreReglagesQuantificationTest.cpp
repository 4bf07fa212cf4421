// The quantisation settings: their lines in "GENERAL.CFG" (order, values,
// keys taken only when whole), the defaults standing in for an unset
// record, the quantiser's copy, and the settings dialog driven with
// xdotool on the test's own display.
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreioMidImport.h"
#include "InsertionMesures.h"
#include "Portees.h"
#include "TempsElements.h"
#include "BreItems.h"
#include "BrePotard.h"
#include "BrePreferences.h"
#include "BreQuantification.h"
#include "BreReglagesQuantification.h"
#include "CompatAccessors.h"
#include "DialoguesApplicationTestSupport.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "ReglagesTestSupport.h"
#include "ChildProcess.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bre_reglages_quantification_test {

namespace {

void LitFichierPrefs(const std::string &lignes)
{
    Ecrit(Reglage("GENERAL.CFG"), "DebutPref\n" + lignes + "FinPref\n");
    LitPreferences();
}

std::string Texte(const ReglagesQuantification &r)
{
    char t[96];
    snprintf(t, sizeof t, "%d %d %d %d %d %d", r.puissance, r.triolet, r.appogiature, r.tailleAppogiature, r.staccato,
             r.tenuto);
    return t;
}

class ReglagesQuantificationTest : public ::testing::Test {
  protected:
    void SetUp() override { InitPreferences(); }
    void TearDown() override
    {
        remove(Reglage("GENERAL.CFG").c_str());
        remove(Reglage("SetupTheme.cfg").c_str());
    }
};

} // namespace

TEST_F(ReglagesQuantificationTest, TheRecordStartsUnsetAndUnsetMeansTheDefaults)
{
    EXPECT_EQ(Texte(*GetReglagesQuantification()), "-1 0 0 0 0 0");
    ReglagesQuantification r;
    memset(&r, 0x5A, sizeof r);
    InitReglagesQuantification(&r);
    EXPECT_EQ(Texte(r), "3 0 0 100 0 0");

    // The quantiser is handed the defaults, and the record keeps them.
    gReglagesQuantification = ReglagesQuantification{7, 1, 1, 400, 1, 1};
    InitQuantification();
    EXPECT_EQ(Texte(gReglagesQuantification), "3 0 0 100 0 0");
    EXPECT_EQ(Texte(*GetReglagesQuantification()), "3 0 0 100 0 0");

    // A set record is handed over as it is.
    *GetReglagesQuantification() = ReglagesQuantification{1, 1, 0, 250, 0, 1};
    InitQuantification();
    EXPECT_EQ(Texte(gReglagesQuantification), "1 1 0 250 0 1");
}

// The block stands between the MIDI map keys and the engraver block, every
// line at the keys' own indentation, flags written as 0 or 1; it reads back
// whole at the next start.
TEST_F(ReglagesQuantificationTest, TheBlockIsWrittenInPlaceAndReadBack)
{
    *GetReglagesQuantification() = ReglagesQuantification{5, 1, 7, 320, 0, 1};
    ASSERT_TRUE(SauvePreferences());
    const std::string texte = Lit(Reglage("GENERAL.CFG"));
    const std::string bloc = "\nTAG_QUANTIZE_DEBUT \nQZ_PUISSANCE 5 \nQZ_TRIOLET 1 \nQZ_APPOGIATURE 1 \n"
                             "QZ_TAILLE_APPOGIATURE 320 \nQZ_STACCATO 0 \nQZ_TENUTO 1 \nTAG_QUANTIZE_FIN \n";
    const size_t p = texte.find(bloc);
    ASSERT_NE(p, std::string::npos) << texte;
    EXPECT_LT(texte.find("\nMidMapSaveNom"), p);
    EXPECT_EQ(texte.find("\nTAG_ENGRAVER_DEBUT"), p + bloc.size() - 1);

    *GetReglagesQuantification() = ReglagesQuantification{-1, 0, 0, 0, 0, 0};
    LitPreferences();
    EXPECT_EQ(Texte(*GetReglagesQuantification()), "5 1 1 320 0 1");
}

// Hand-written lines: each key sets its own field, flags take the low byte,
// a key must be whole, and a file without the keys leaves the record.
TEST_F(ReglagesQuantificationTest, KeysAreTakenOnlyWhenWhole)
{
    struct Cas {
        const char *lignes;
        const char *attendu;
    } cas[] = {
        {"QZ_PUISSANCE 6\n", "6 0 0 0 0 0"},
        {"QZ_TRIOLET 1\nQZ_TENUTO 1\n", "-1 1 0 0 0 1"},
        {"QZ_APPOGIATURE 257\nQZ_TAILLE_APPOGIATURE 45\n", "-1 0 1 45 0 0"},
        {"QZ_STACCATO 1\nQZ_STACCATO 0\n", "-1 0 0 0 0 0"},
        {"TAG_QUANTIZE_DEBUT\nQZ_PUISSANCE 2\nTAG_QUANTIZE_FIN\n", "2 0 0 0 0 0"},
        {"QZ_TRIOLETS 1\nQZ_PUISSANCE_X 4\nqz_tenuto 1\nQZ 1\n", "-1 0 0 0 0 0"},
        {"LargeurCurseur 3\n", "-1 0 0 0 0 0"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.lignes);
        *GetReglagesQuantification() = ReglagesQuantification{-1, 0, 0, 0, 0, 0};
        LitFichierPrefs(c.lignes);
        EXPECT_EQ(Texte(*GetReglagesQuantification()), c.attendu);
    }
    // The key after an unknown look-alike is still read.
    LitFichierPrefs("QZ_TRIOLETS 1\nLargeurCurseur 9\n");
    EXPECT_EQ(Prefs.LargeurCurseur, 9);
}

TEST_F(ReglagesQuantificationTest, AnUnsetStrengthInTheFileGivesTheDefaultsWhenUsed)
{
    LitFichierPrefs("QZ_PUISSANCE -1\nQZ_TRIOLET 1\n");
    EXPECT_EQ(GetReglagesQuantification()->puissance, -1);
    InitQuantification();
    EXPECT_EQ(Texte(gReglagesQuantification), "3 0 0 100 0 0");
}

// ---------------------------------------------------------------------------
// The dialog, on the test's own display

namespace {

enum { kDialogue = 1051, kOK = 1, kAnnuler = 2, kDefauts = 3, kGrille = 4, kTriolet = 5, kAppog = 6, kTaille = 7,
       kStaccato = 8, kTenuto = 9 };

// What the dialog's items show, as the idle hook read them.
struct Champs {
    int grille = -9, taille = -9, triolet = -9, appog = -9, staccato = -9, tenuto = -9;
};

std::string Texte(const Champs &c)
{
    char t[96];
    snprintf(t, sizeof t, "%d %d %d %d %d %d", c.grille, c.triolet, c.appog, c.taille, c.staccato, c.tenuto);
    return t;
}

Champs LitChamps(DialogPtr d)
{
    Champs c;
    c.grille = GetShortPotard(d, kGrille);
    c.taille = GetShortPotard(d, kTaille);
    c.triolet = (int)GetValeurItem(d, kTriolet);
    c.appog = (int)GetValeurItem(d, kAppog);
    c.staccato = (int)GetValeurItem(d, kStaccato);
    c.tenuto = (int)GetValeurItem(d, kTenuto);
    return c;
}

// A click on an item: near its left end (check boxes) or near its right
// end on its middle row (the sliders' tracks, beside the thumb).
enum Endroit { kGauche, kDroite, kCentre };

struct Clic {
    int16_t item;
    Endroit ou;
};

std::vector<Clic> gClics;
Champs gPremiers, gDerniers; // the fields at the first turn and at the last
ChildProcess *gXdotool;
int gTours;
uint32_t gLimite; // in ticks

Point PointClic(DialogPtr d, const Clic &c)
{
    Rect r;
    GetRectItem(d, c.item, &r);
    Point p;
    p.v = (int16_t)((r.top + r.bottom) / 2);
    p.h = c.ou == kGauche ? (int16_t)(r.left + 7) : c.ou == kDroite ? (int16_t)(r.right - 25)
                                                                  : (int16_t)((r.left + r.right) / 2);
    GrafPtr avant = qd.thePort;
    _SetPort(CarboniseGetWindowPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    return p;
}

// The user: on the first turn one xdotool run is started that makes every
// click in turn; every turn reads the fields. A dialog still open after
// some 40 s is cancelled.
void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    gDerniers = LitChamps(d);
    if (gTours++ == 0) {
        gPremiers = gDerniers;
        std::vector<std::string> args = {"xdotool", "sleep", "0.5"};
        const std::string fenetre = std::to_string(MainWindowId());
        for (const Clic &c : gClics) {
            const Point p = PointClic(d, c);
            args.insert(args.end(), {"mousemove", "--window", fenetre, std::to_string(p.h), std::to_string(p.v),
                                     "click", "1", "sleep", "0.6"});
        }
        gXdotool = new ChildProcess();
        if (!gXdotool->Start("xdotool", args))
            SetChoixDialogueForce(kAnnuler, 0);
    } else if (TickCount() > gLimite) {
        SetChoixDialogueForce(kAnnuler, 0);
    }
}

Boolean Lance(std::vector<Clic> clics)
{
    gClics = std::move(clics);
    gPremiers = gDerniers = Champs();
    gTours = 0;
    gLimite = TickCount() + 40 * 60;
    ProcIdleDialogue = Utilisateur;
    const Boolean confirme = DialogueQuantification();
    if (gXdotool) {
        gXdotool->Wait(10000);
        delete gXdotool;
        gXdotool = nullptr;
    }
    ProcIdleDialogue = nullptr;
    return confirme;
}

struct DialogueQuantificationX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
    }
    void TearDown() override
    {
        remove(Reglage("GENERAL.CFG").c_str());
        remove(Reglage("SetupTheme.cfg").c_str());
        DialoguesApplication::TearDown();
    }
};

} // namespace

// The dialog shows the record; the triplet box and a click on the grace
// note slider's track (which checks the grace note box) are kept by OK,
// saved in the file and handed to the quantiser.
TEST_F(DialogueQuantificationX, OkKeepsTheChangesSavesThemAndHandsThemToTheQuantiser)
{
    *GetReglagesQuantification() = ReglagesQuantification{2, 0, 0, 100, 0, 1};
    const int32_t sauvegardes = GetNbSauvegardesPreferences();
    EXPECT_TRUE(Lance({{kTriolet, kGauche}, {kTaille, kDroite}, {kOK, kCentre}}));
    EXPECT_EQ(Texte(gPremiers), "2 0 0 100 0 1") << "the fields show the record";

    const ReglagesQuantification &r = *GetReglagesQuantification();
    EXPECT_EQ(r.puissance, 2);
    EXPECT_EQ(r.triolet, 1);
    EXPECT_EQ(r.appogiature, 1) << "moving the grace note length turns grace notes on";
    EXPECT_GT(r.tailleAppogiature, 100);
    EXPECT_LE(r.tailleAppogiature, 500);
    EXPECT_EQ(r.tenuto, 1);
    EXPECT_EQ(Texte(gReglagesQuantification), Texte(r));
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes + 1);

    const std::string texte = Lit(Reglage("GENERAL.CFG"));
    EXPECT_NE(texte.find("\nQZ_TRIOLET 1 \nQZ_APPOGIATURE 1 \nQZ_TAILLE_APPOGIATURE " +
                         std::to_string(r.tailleAppogiature) + " \n"),
              std::string::npos)
        << texte;
}

TEST_F(DialogueQuantificationX, CancelLeavesTheRecordAndTheFile)
{
    *GetReglagesQuantification() = ReglagesQuantification{4, 1, 0, 150, 0, 0};
    const int32_t sauvegardes = GetNbSauvegardesPreferences();
    EXPECT_FALSE(Lance({{kTriolet, kGauche}, {kStaccato, kGauche}, {kAnnuler, kCentre}}));
    EXPECT_EQ(Texte(gPremiers), "4 1 0 150 0 0");
    EXPECT_EQ(Texte(gDerniers), "4 0 0 150 1 0") << "the boxes changed on screen";
    EXPECT_EQ(Texte(*GetReglagesQuantification()), "4 1 0 150 0 0");
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes);
    EXPECT_EQ(Lit(Reglage("GENERAL.CFG")), "");
}

// Defaults puts every field back at once, and stays in force through a
// Cancel; an unset record opens showing the defaults.
TEST_F(DialogueQuantificationX, DefaultsCountAtOnceEvenThroughCancel)
{
    *GetReglagesQuantification() = ReglagesQuantification{6, 1, 1, 400, 1, 1};
    EXPECT_FALSE(Lance({{kDefauts, kCentre}, {kAnnuler, kCentre}}));
    EXPECT_EQ(Texte(gPremiers), "6 1 1 400 1 1");
    EXPECT_EQ(Texte(gDerniers), "3 0 0 100 0 0") << "the fields show the defaults";
    EXPECT_EQ(Texte(*GetReglagesQuantification()), "3 0 0 100 0 0");
    EXPECT_EQ(Texte(gReglagesQuantification), "3 0 0 100 0 0");

    *GetReglagesQuantification() = ReglagesQuantification{-1, 1, 0, 0, 0, 0};
    EXPECT_FALSE(Lance({{kAnnuler, kCentre}}));
    EXPECT_EQ(Texte(gPremiers), "3 0 0 100 0 0");
}

namespace {

void RepondQuantifier(DialogPtr, intptr_t) { SetChoixDialogueForce(1, 0); }

} // namespace

// A MIDI file whose opening asks first: "Quantize" quantises with the
// settings the user keeps, here with triplets detected.
TEST_F(DialogueQuantificationX, TheMidiOpeningThatAsksUsesTheKeptSettings)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = NouvellePartition(doc);
    ASSERT_NE(partition, nullptr);
    ChangeSignatureMesureNumDen(partition, 0, 4, 4);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    ASSERT_NE(portee, nullptr);
    // Three notes played a little off a quarter-note triplet, then a quarter.
    const uint32_t debuts[] = {0, 13000, 26900, 40320}, durees[] = {12800, 13600, 13300, 40000};
    for (int k = 0; k < 4; k++) {
        EltPortee e;
        InitElementPortee(portee, &e, (int8_t)(60 + k), durees[k]);
        ASSERT_GE(InsereNote(portee, &e, debuts[k], 1), 0);
    }
    *GetReglagesQuantification() = ReglagesQuantification{3, 1, 0, 100, 0, 0};
    Prefs.IsOpenMIDIQuantizeBox = 1;
    InstalleChoixForce(RepondQuantifier, 0, 0, kDialogueQuantificationImport, 0);
    EXPECT_TRUE(FinaliseImportMidi(doc, false, false));
    InstalleChoixForce(nullptr, 0, 0, 0, 0);

    std::vector<uint32_t> temps;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (((const EltPortee *)*(*portee)->elements)[i].hauteur >= 0)
            temps.push_back(GetTempsElement(portee, i));
    EXPECT_EQ(temps, (std::vector<uint32_t>{0, 13440, 26880, 40320}));
    LibereDocumentNatif(doc);
}

}  // namespace bre_reglages_quantification_test
