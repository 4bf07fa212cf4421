// What the staff display and bars-of-the-staff dialogs store: the diagram
// count kept within its mode, the display settings written and read back
// without touching the staff's other diagram bits, and a bar's header and
// hidden settings written into its record only when they change.
#include "DialogueAffichagePortee.h"
#include "DialogueMesuresPortee.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

namespace reglages_portee_dialogues_test {

namespace {

class ReglagesPortee : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_ = AlloueDocument();
        ASSERT_NE(doc_, nullptr);
        ASSERT_NE(NouvellePartition(doc_), nullptr);
        portee_ = CreePortee(doc_->partitionCourante, 0, 1, 1);
        ASSERT_NE(portee_, nullptr);
        AppliqueHauteurParDefautPortee(portee_);
    }
    void TearDown() override { LibereDocumentNatif(doc_); }
    SDoc *doc_ = nullptr;
    PorteeHdl portee_ = nullptr;
};

} // namespace

TEST(BorneNombreDiagrammes, KeepsTheCountWithinItsModesRange)
{
    struct Cas {
        int16_t mode;
        int32_t nombre, attendu;
    };
    const Cas cas[] = {{0, 0, 1}, {0, 12, 8}, {0, 5, 5}, {1, 128, 128}, {1, 200, 128}, {1, -3, 1}, {3, 40, 40}};
    for (const Cas &c : cas)
        EXPECT_EQ(BorneNombreDiagrammes(c.mode, c.nombre), c.attendu) << c.mode << " " << c.nombre;
}

// Hand-made chord names belong to the kinds with notes in bars or nothing:
// the dialog forces automatic names on every other kind.
TEST_F(ReglagesPortee, HandMadeChordNamesOnlyOnNoteAndEmptyKinds)
{
    const struct {
        TypePortee type;
        bool libre;
    } cas[] = {{kPorteeStandard, true},  {kPorteeTablature, true}, {kPorteeRythme, true},
               {kPorteeGregorienne, true}, {kPorteeGraphique, true}, {kPorteeBatterie, false},
               {kPorteeParoles, false},  {kPorteeAccords, false},  {kPortePisteAudio, false}};
    for (const auto &c : cas) {
        (*portee_)->type = c.type;
        EXPECT_EQ(IsPorteeSansMesuresOuVide(portee_), c.libre) << c.type;
    }
    EXPECT_FALSE(IsPorteeSansMesuresOuVide(nullptr));
}

TEST_F(ReglagesPortee, DisplaySettingsComeBackAndLeaveTheOtherDiagramBits)
{
    (*portee_)->diagrammes1 = 0x80;
    ReglagesAffichagePortee r;
    LitReglagesAffichagePortee(portee_, &r);
    EXPECT_EQ(r.ligneAccords, 0);
    EXPECT_EQ(r.styleDiagrammes, 3) << "a staff without a style reads as the first";

    r.ligneAccords = 1;
    r.accordsAutomatiques = 1;
    r.afficheDiagrammes = 1;
    r.styleDiagrammes = 5;
    r.modeDiagrammes = 0;
    r.nombreDiagrammes = 12;
    r.ecartDiagrammes = 24;
    r.mancheDiagrammes = kMancheDiagrammesPiano;
    EcritReglagesAffichagePortee(portee_, &r);
    EXPECT_EQ((*portee_)->ligneTexte2Presente, 1);
    EXPECT_EQ((*portee_)->diagrammes1, 0x80 | kBitAfficheDiagrammes | kBitAccordsAutomatiques);

    ReglagesAffichagePortee relu;
    LitReglagesAffichagePortee(portee_, &relu);
    EXPECT_EQ(relu.ligneAccords, 1);
    EXPECT_EQ(relu.accordsAutomatiques, 1);
    EXPECT_EQ(relu.afficheDiagrammes, 1);
    EXPECT_EQ(relu.diagrammesManche, 0);
    EXPECT_EQ(relu.styleDiagrammes, 5);
    EXPECT_EQ(relu.nombreDiagrammes, 8) << "mode 0 shows at most eight";
    EXPECT_EQ(relu.ecartDiagrammes, 24);
    EXPECT_EQ(relu.mancheDiagrammes, kMancheDiagrammesPiano);

    relu.ligneAccords = 0;
    EcritReglagesAffichagePortee(portee_, &relu);
    EXPECT_EQ((*portee_)->ligneTexte2Presente, 0);
}

TEST_F(ReglagesPortee, BarSettingsWriteTheBarsRecordOnlyWhenTheyChange)
{
    ReglagesMesurePortee r;
    LitReglagesMesurePortee(portee_, 3, &r);
    EXPECT_FALSE(EcritReglagesMesurePortee(portee_, 3, &r)) << "nothing new";
    EXPECT_LT(ChercheMesurePortee(portee_, 3), 0);

    Cle avant;
    GetClePortee(portee_, 3, &avant);
    r.styleEntete = kStyleCle | kStyleSignature;
    r.styleAnnonce = kStyleTonalite;
    r.cachee = true;
    ASSERT_TRUE(EcritReglagesMesurePortee(portee_, 3, &r));
    const int16_t i = ChercheMesurePortee(portee_, 3);
    ASSERT_GE(i, 0);
    const MesurePortee &m = ((const MesurePortee *)*(*portee_)->mesuresPortee)[i];
    EXPECT_EQ(m.styleEntete, (uint32_t)(kStyleCle | kStyleSignature));
    EXPECT_EQ(m.styleAnnonce, (uint32_t)kStyleTonalite);
    EXPECT_NE(m.cle.cachee, 0);
    EXPECT_EQ(m.cle.genre, avant.genre) << "the clef in force is kept";
    EXPECT_EQ(m.cle.hauteurReference, avant.hauteurReference);

    ReglagesMesurePortee relu;
    LitReglagesMesurePortee(portee_, 3, &relu);
    EXPECT_EQ(relu.styleEntete, r.styleEntete);
    EXPECT_EQ(relu.styleAnnonce, r.styleAnnonce);
    EXPECT_TRUE(relu.cachee);
    LitReglagesMesurePortee(portee_, 5, &relu);
    EXPECT_TRUE(relu.cachee) << "hidden from that bar on";
    EXPECT_EQ(relu.styleEntete, 0u) << "a later bar has no header of its own";
}

}  // namespace reglages_portee_dialogues_test
