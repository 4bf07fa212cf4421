// A score file played in a hidden document, as the tutorials do: the file
// is read without the warnings, the preferences come back, a file that
// cannot be read leaves nothing behind, and closing stops the play.
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreOuvreSauve.h"
#include "DriverJournal.h"
#include "OuvreSauveTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace document_fond_test {

namespace {

class DocumentFond : public AvecDocuments {
  protected:
    DriverJournal journal;
    void TearDown() override
    {
        FermeFichierArrierePlan();
        StopLecture(true, false);
        AvecDocuments::TearDown();
    }
    std::string Partition(const char *nom)
    {
        const std::string chemin = CheminTemporaire(nom);
        SDoc *doc = DocumentTest();
        EXPECT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeNatif, 0, true), 1);
        LibereDocumentNatif(doc);
        return chemin;
    }
};

TEST_F(DocumentFond, AFileIsReadIntoAHiddenDocumentAndThePreferencesComeBack)
{
    const std::string a = Partition("a.zel"), b = Partition("b.zel");
    Prefs.AfficheSonsInconnus = 1;
    Prefs.previentFonteInconnue = 1;

    ASSERT_TRUE(JoueFichierArrierePlan(a.c_str()));
    SDoc *premier = GetDocumentFond();
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(NbNotes(premier), 4);
    EXPECT_NE(GetFrontDocument(), premier) << "the background document is never shown";
    EXPECT_EQ(Prefs.AfficheSonsInconnus, 1);
    EXPECT_EQ(Prefs.previentFonteInconnue, 1);
    EXPECT_EQ(GetDocumentJoue(), premier);
    EXPECT_TRUE(EstEnLecture());

    // A second file replaces the first.
    ASSERT_TRUE(JoueFichierArrierePlan(b.c_str()));
    EXPECT_NE(GetDocumentFond(), nullptr);
    EXPECT_NE(GetDocumentJoue(), premier);

    FermeFichierArrierePlan();
    EXPECT_EQ(GetDocumentFond(), nullptr);
    EXPECT_EQ(GetDocumentJoue(), nullptr);
    EXPECT_FALSE(EstEnLecture());
}

TEST_F(DocumentFond, AFileThatCannotBeReadLeavesNoDocument)
{
    const std::string a = Partition("a.zel");
    ASSERT_TRUE(JoueFichierArrierePlan(a.c_str()));
    Prefs.AfficheSonsInconnus = 1;
    EXPECT_FALSE(JoueFichierArrierePlan(CheminTemporaire("absent.zel").c_str()));
    EXPECT_EQ(GetDocumentFond(), nullptr) << "the previous one was closed, no new one kept";
    EXPECT_EQ(GetDocumentJoue(), nullptr);
    EXPECT_EQ(GetPremierDocument(), nullptr);
    EXPECT_EQ(Prefs.AfficheSonsInconnus, 1);
    EXPECT_FALSE(JoueFichierArrierePlan(""));
}

} // namespace

}  // namespace document_fond_test
