// The advanced voice settings: a setting shown on its slider or knob and
// read back (rounded, truncated or scaled as each control is), the first
// formant's jitter kept inside the cent table, the envelope's handles and
// their limits, the sound of notes without lyrics (a typed word's text
// bounded, its button's label), and Cancel after changes on every page.
#include "CantolinDialogueAvance.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "DialoguesOnglets.h"
#include "Dialogs.h"
#include "DialogueProprietesPortee.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BrePotard.h"
#include "BreRotatif.h"
#include "CantolinRessources.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "ResourceFileFixtures.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cantolin_dialogue_avance_test {

namespace {

ParamVoix VoixDefaut()
{
    ParamVoix v;
    InitParamVoix(&v);
    LibereFragmentsParamVoix(&v);
    return v;
}

} // namespace

// Each kind of control as the user sees it, and the setting it gives back.
TEST(ControlesAvances, ASettingIsShownAndReadBackAsItsControlDoes)
{
    struct Cas {
        int16_t page, item;
        float ParamVoix::*champ;
        float valeur;
        int16_t controle;
        float relu;
    };
    const Cas cas[] = {
        {0, 10, &ParamVoix::coeffF1, 0.995f, 100, 1.0f},            // x 100, rounded
        {0, 15, &ParamVoix::graveAigu, 2.57f, 25, 2.5f},            // x 10, truncated
        {3, 17, &ParamVoix::F0_Drift_maxDuree, 155.0f, 15, 150.0f}, // x 0.1, truncated
        {2, 13, &ParamVoix::volume_Jitter_vitesse, 1.3f, 6, 1.2f},  // x 5, truncated
        {3, 10, &ParamVoix::PitchAttaque, -0.3f, -3, -0.3f},        // typed as -0.3
        {2, 10, &ParamVoix::amplificationVoix, 1.99f, 199, 1.99f},  // x 100, truncated
        {0, 16, &ParamVoix::open_ratio, 60.7f, 60, 60.0f},          // truncated
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.item);
        ParamVoix v = VoixDefaut();
        v.*c.champ = c.valeur;
        EXPECT_EQ(ValeurControleAvance(c.page, c.item, &v), c.controle);
        AppliqueControleAvance(c.page, c.item, c.controle, &v);
        EXPECT_NEAR(v.*c.champ, c.relu, 1e-5);
    }
    ParamVoix v = VoixDefaut();
    v.DureeMinSilence = 17;
    EXPECT_EQ(ValeurControleAvance(1, 11, &v), 17);
    AppliqueControleAvance(3, 11, 42, &v);
    EXPECT_EQ(v.DephasageChoeur, 42);
    EXPECT_FALSE(GetBornesControleAvance(0, 9, nullptr, nullptr)) << "no control there";
}

// The knobs the dialog gives a range: the first formant's jitter stops at
// 399, the last entry of the cent table, whatever the knob is given.
TEST(ControlesAvances, TheJitterKnobsKeepTheirRanges)
{
    struct Cas {
        int16_t page, item, minimum, maximum;
    };
    for (const Cas &c : {Cas{5, 11, 0, 399}, Cas{5, 14, 0, 200}, Cas{3, 12, 0, 100}, Cas{2, 12, 0, 20}}) {
        int16_t a = -1, b = -1;
        ASSERT_TRUE(GetBornesControleAvance(c.page, c.item, &a, &b));
        EXPECT_EQ(a, c.minimum);
        EXPECT_EQ(b, c.maximum);
    }
    ParamVoix v = VoixDefaut();
    AppliqueControleAvance(5, 11, 400, &v);
    EXPECT_EQ(v.F1_Jitter_max, 399.0f);
}

// The envelope in a 400 x 160 item at (20, 140): the attack handle dragged
// far to the right stops at 70, the release handle dragged past the right
// margin at 5, the start level never above the consonant's.
TEST(EnveloppeVoix, HandlesStopAtTheirLimits)
{
    const Rect r = {140, 20, 300, 420};
    ParamVoix v = VoixDefaut();
    v.enveloppe_coeff_weak = 40;
    v.enveloppe_coeff_consonne = 50;
    Point p[5];
    PoignesEnveloppe(&v, &r, p);
    EXPECT_EQ(p[0].h, 68) << "the curve starts 48 points in";
    EXPECT_EQ(p[0].v, 300 - 40 * 148 / 100);
    GlissePoigneeEnveloppe(&v, &r, 1, Point{p[1].v, 400});
    EXPECT_EQ(v.enveloppe_attaque_consonne, 70.0f);
    GlissePoigneeEnveloppe(&v, &r, 4, Point{p[4].v, 500});
    EXPECT_EQ(v.enveloppe_relache, 5.0f);
    GlissePoigneeEnveloppe(&v, &r, 4, Point{p[4].v, 20});
    EXPECT_EQ(v.enveloppe_relache, 200.0f);
    GlissePoigneeEnveloppe(&v, &r, 0, Point{140, p[0].h});
    EXPECT_EQ(v.enveloppe_coeff_weak, v.enveloppe_coeff_consonne);
    GlissePoigneeEnveloppe(&v, &r, 2, Point{100, 60});
    EXPECT_EQ(v.enveloppe_attaque_voyelle, 5.0f);
    EXPECT_EQ(v.enveloppe_coeff_max, 100.0f);
    PoignesEnveloppe(&v, &r, p);
    EXPECT_EQ(p[4].h, 420 - 48 - 200);
}

// A typed word is stored as "(word)fragments"; fragments of more than 100
// characters, or a whole that would not fit the setting, become "Q".
TEST(PhonemeSansParole, ATypedWordIsStoredBoundedAndShownWithoutParentheses)
{
    char reglage[kTaillePhonemeSansParole];
    FormatePhonemeTape("hum", "+H+UM", reglage, sizeof reglage);
    EXPECT_STREQ(reglage, "(hum)+H+UM");
    const std::string mot(98, 'w'), cent(100, 'f'), cent1(101, 'f');
    FormatePhonemeTape(mot.c_str(), cent.c_str(), reglage, sizeof reglage);
    EXPECT_EQ(std::string(reglage), "(" + mot + ")Q") << "98 + 100 characters do not fit 199";
    FormatePhonemeTape("la", cent1.c_str(), reglage, sizeof reglage);
    EXPECT_STREQ(reglage, "(la)Q");
    FormatePhonemeTape("la", cent.c_str(), reglage, sizeof reglage);
    EXPECT_EQ(std::string(reglage), "(la)" + cent);

    ASSERT_TRUE(UseScratchFolders());
    const int16_t interface = GetLangueInterface();
    SetLangueInterface(1);
    struct Cas {
        const char *reglage, *libelle;
    };
    for (const Cas &c : {Cas{"(hum)+H+UM", "hum"}, Cas{"AF", "Ah-ah"}, Cas{"N+AF", "Na-a"}, Cas{"+Q", "+Q"}}) {
        char libelle[kTaillePhonemeSansParole];
        LibellePhonemeSansParole(c.reglage, libelle, sizeof libelle);
        EXPECT_STREQ(libelle, c.libelle) << c.reglage;
    }
    SetLangueInterface(0);
    char libelle[kTaillePhonemeSansParole];
    LibellePhonemeSansParole("OI", libelle, sizeof libelle);
    EXPECT_STREQ(libelle, "O-o");
    SetLangueInterface(interface);
}

namespace {

// The singer's files of the build in the test's own installation.
struct ReglagesAvances : DialoguesApplication {
    SDoc *doc = nullptr;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        ASSERT_TRUE(binaire);
        FixeDossierInstallation((std::string(binaire) + "/").c_str());
        doc = AlloueDocument();
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
        portee = (*partition)->portees[0];
        AppliqueVoixPortee(portee, 1);
        ASSERT_TRUE((*portee)->reglagesVoix);
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
};

} // namespace

// Every page's controls moved, the envelope and the wordless sound changed,
// then Cancel: the staff's settings are those it had, byte for byte.
TEST_F(ReglagesAvances, CancelAfterChangesOnEveryPageRestoresTheSettings)
{
    using namespace etapes_dialogue;
    ParamVoix *v = (ParamVoix *)*(*portee)->reglagesVoix;
    v->coeffF2 = 1.1f;
    snprintf(v->PhonemeSansParole, sizeof v->PhonemeSansParole, "(hum)+H+UM");
    std::vector<uint8_t> avant((uint8_t *)v, (uint8_t *)v + sizeof *v);
    static int16_t pagesVues;
    pagesVues = 0;
    static int16_t maximumJitter;
    maximumJitter = -1;
    auto Page = [](DialogPtr d) {
        int16_t nb = 0, courant = -1;
        GetTablePagesOnglets(&nb, &courant);
        for (int16_t item = 10; item <= 18; item++) {
            int16_t a = 0, b = 0;
            if (!GetBornesControleAvance(courant, item, &a, &b))
                continue;
            ControlHandle c = nullptr;
            GetDialogItemAsControl(d, item, &c);
            if (EstPotard(c))
                SetValeurControle(d, item, (int16_t)(GetMaximumControle(d, item)));
            else
                SetShortRotatif(d, item, (int16_t)(GetShortRotatif(d, item) + 3));
            if (courant == 5 && item == 11)
                maximumJitter = GetMaximumControle(d, item);
        }
        if (courant == 2) {
            ParamVoix *w = (ParamVoix *)*(*GetPorteeAvanceeVoix())->reglagesVoix;
            w->enveloppe_relache = 77;
            w->PhonemeSansParole[0] = 0;
        }
        pagesVues++;
        return Choisit(courant + 1 < nb ? kItemOngletSuivant : 2);
    };
    gEtape = 0;
    gTours = 0;
    gEtapes = {Page, Page, Page, Page, Page, Page};
    ProcIdleDialogue = JoueEtape;
    DemandePageOnglet(0);
    EXPECT_FALSE(DialogueAvanceeVoix(doc, portee));
    EXPECT_EQ(pagesVues, 6);
    EXPECT_EQ(maximumJitter, 399) << "the first formant's jitter knob";
    v = (ParamVoix *)*(*portee)->reglagesVoix;
    EXPECT_EQ(std::vector<uint8_t>((uint8_t *)v, (uint8_t *)v + sizeof *v), avant);
    EXPECT_EQ(GetNbUtilisationsCantolin(), 0) << "the singer's files are released";
}

}  // namespace cantolin_dialogue_avance_test
