// The questions the imports and exports ask on the way: with the
// interface's choosers taken away (a batch run, the model alone) each one
// takes the model's own answer without opening anything, and a chooser
// installed answers in its place and gives back the ones it replaced.
#include "BreAbandonUtilisateur.h"
#include "BreAbcLecture.h"
#include "BreImportFinition.h"
#include "BreQuestionsImport.h"
#include "BreRolesPortees.h"

#include "BREPOBJ.h"
#include "BreTablature.h"
#include "LectureTestSupport.h"
#include "TablaturePortee.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_questions_import_test {

namespace {

// Takes every chooser and the abort source away for one test, and puts
// the program's back after it.
class SansChoix : public ::testing::Test {
  protected:
    void SetUp() override
    {
        choix = InstalleChoixImport(nullptr);
        morceau = InstalleChoixMorceauABC(nullptr);
        quantification = InstalleChoixQuantificationImport(nullptr);
        abandon = InstalleSourceAbandon(nullptr);
    }
    void TearDown() override
    {
        InstalleChoixImport(&choix);
        InstalleChoixMorceauABC(morceau);
        InstalleChoixQuantificationImport(quantification);
        InstalleSourceAbandon(abandon);
    }
    ChoixImport choix;
    ChoixMorceauABC morceau;
    ChoixQuantificationImport quantification;
    const SourceAbandon *abandon;
};

TEST_F(SansChoix, TheQuestionsTakeTheModelsOwnAnswers)
{
    int16_t canal = 10;
    EXPECT_EQ(DemandeQuantificationImport(kReponseQuantifie, &canal), kReponseQuantifie);
    EXPECT_EQ(DemandeQuantificationImport(kReponseNeQuantifiePas, &canal), kReponseNeQuantifiePas);
    EXPECT_EQ(canal, 10) << "the channel of the preferences holds";
    EXPECT_EQ(DemandeMorceauABC(), -1) << "no tune is read";
    EXPECT_FALSE(DemandeAbandonUtilisateur());
    EXPECT_FALSE(LitDemandeAbandonUtilisateur());

    char chemin[64];
    strcpy(chemin, "left over");
    EXPECT_FALSE(DemandeFichierStyle(chemin, sizeof chemin));
    EXPECT_STREQ(chemin, "");

    DocumentLecture d(1, 3);
    uint8_t choisies[3] = {1, 0, 1};
    EXPECT_TRUE(DemandePorteesParoles(d.doc, choisies, 3));
    EXPECT_EQ(choisies[0] + 2 * choisies[1] + 4 * choisies[2], 5) << "every staff with lyrics, as marked";
    EXPECT_FALSE(DemandePorteesParoles(d.doc, choisies, 0));
    EXPECT_EQ(DemandePorteeParRole(d.partition, d.Portee(0), 0, nullptr, false),
              MeilleurePorteeParRole(d.partition, d.Portee(0), nullptr));
}

// The tablature to write: the only one there is; of none or of several,
// none, where the program would have asked.
TEST_F(SansChoix, OnlyALoneTablatureIsWrittenWithoutAsking)
{
    DocumentLecture d(1, 3);
    EXPECT_EQ(DemandePorteeTablature(d.partition), nullptr);
    ASSERT_NE(CreeTablaturePortee(d.Portee(0), 2000), nullptr); // a harmonica's: not fretted
    ASSERT_NE(CreeTablaturePortee(d.Portee(1), 0), nullptr);
    EXPECT_EQ(DemandePorteeTablature(d.partition), d.Portee(1));
    ASSERT_NE(CreeTablaturePortee(d.Portee(2), 0), nullptr);
    EXPECT_EQ(DemandePorteeTablature(d.partition), nullptr);
}

PorteeHdl gRepondue;
int gQuestions;
PorteeHdl RepondTablature(PartitionHdl)
{
    gQuestions++;
    return gRepondue;
}

TEST_F(SansChoix, AChooserAnswersInItsPlaceAndLeavesTheOthers)
{
    DocumentLecture d(1, 2);
    ASSERT_NE(CreeTablaturePortee(d.Portee(0), 0), nullptr);
    gRepondue = d.Portee(1);
    gQuestions = 0;
    const ChoixImport tablature = {nullptr, RepondTablature, nullptr, nullptr};
    const ChoixImport avant = InstalleChoixImport(&tablature);
    EXPECT_EQ(avant.porteeTablature, nullptr);
    EXPECT_EQ(DemandePorteeTablature(d.partition), d.Portee(1)) << "asked even for a lone tablature";
    EXPECT_EQ(gQuestions, 1);
    char chemin[8];
    EXPECT_FALSE(DemandeFichierStyle(chemin, sizeof chemin)) << "the other questions keep their answers";
    const ChoixImport remplaces = InstalleChoixImport(nullptr);
    EXPECT_EQ(remplaces.porteeTablature, &RepondTablature);
    EXPECT_EQ(DemandePorteeTablature(d.partition), d.Portee(0));
    EXPECT_EQ(gQuestions, 1);
}

// The program's own choosers are installed before any test runs.
TEST(ChoixProgramme, TheInterfaceAsksEveryQuestion)
{
    const ChoixImport choix = InstalleChoixImport(nullptr);
    InstalleChoixImport(&choix);
    EXPECT_NE(choix.porteeParRole, nullptr);
    EXPECT_NE(choix.porteeTablature, nullptr);
    EXPECT_NE(choix.porteesParoles, nullptr);
    EXPECT_NE(choix.fichierStyle, nullptr);
    const ChoixQuantificationImport quantification = InstalleChoixQuantificationImport(nullptr);
    InstalleChoixQuantificationImport(quantification);
    EXPECT_NE(quantification, nullptr);
    const SourceAbandon *abandon = InstalleSourceAbandon(nullptr);
    InstalleSourceAbandon(abandon);
    EXPECT_NE(abandon, nullptr);
}

} // namespace

}  // namespace bre_questions_import_test
