// The application's Save As and Open reach the toolbox's file selector: a
// name typed in the selector is the file written, a file chosen in it is
// the one read, and Cancel writes and reads nothing. The selector runs its
// scripted core (no window).
#include "BreOuvreSauve.h"
#include "BreDocumentNatifPane.h"
#include "BreChemins.h"
#include "OuvreSauveTestSupport.h"
#include "StandardFile.h"
#include "Paths.h"
#include "Winter/WinterSelector.h"
#include "Winter/WinterSelectorScript.h"

#include <sys/stat.h>

namespace dialogues_fichiers_test {

namespace {

class DialoguesFichiers : public AvecDocuments {
protected:
    SelectorCoreProc precedent = nullptr;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        precedent = SelectorSetCore(SelectorScriptedCore);
    }
    void TearDown() override
    {
        SelectorSetScript(nullptr, 0);
        SelectorSetCore(precedent);
        AvecDocuments::TearDown();
    }
};

std::string Dossier()
{
    const std::string d = CheminTemporaire("choix");
    mkdir(d.c_str(), 0700);
    return d + "/";
}

// A new document has no folder yet: the selector starts where it was last
// left for scores, sound files and opened documents, here the given folder.
bool SelecteurCommenceDans(const std::string &dossier)
{
    if (SetVol(dossier.c_str(), 0) != noErr)
        return false;
    int32_t courant = 0;
    TeloGetVol(nullptr, &courant);
    TeloSetDefaultPathPut(courant);
    for (OSType type : {TELO_FOURCC('S', 'A', 'V', 'E'), TELO_FOURCC('D', 'I', 'G', 'I'), TELO_FOURCC('M', 'U', 'S', 'L')})
        MemoriseDossierTypeDocument(type);
    return true;
}

} // namespace

TEST_F(DialoguesFichiers, SaveAsWritesTheFileNamedInTheSelector)
{
    const std::string dossier = Dossier();
    ASSERT_TRUE(SelecteurCommenceDans(dossier));
    SDoc *doc = DocumentTest();
    SelectorScriptStep etapes[] = {{kSelectorStepName, "Mine.zel", 0, nullptr, nullptr},
                                   {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(etapes, 2);
    ASSERT_EQ(SauveDocumentParType(doc, true, true, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
    EXPECT_TRUE(Existe(dossier + "Mine.zel"));
    EXPECT_STREQ(doc->titre, "Mine.zel");
    EXPECT_EQ(std::string(doc->cheminDossier), dossier);
    SDoc *lu = OuvreDocumentNatifChemin((dossier + "Mine.zel").c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(NbNotes(lu), 4);
    LibereDocumentNatif(lu);

    SelectorScriptStep annule[] = {{kSelectorStepName, "Other.zel", 0, nullptr, nullptr},
                                   {kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(annule, 2);
    EXPECT_EQ(SauveDocumentParType(doc, true, true, kTypeNatif, 0, false, 0, false, nullptr, true), 0);
    EXPECT_FALSE(Existe(dossier + "Other.zel"));
    EXPECT_STREQ(doc->titre, "Mine.zel");
    LibereDocumentNatif(doc);
}

TEST_F(DialoguesFichiers, ANameTypedWithoutExtensionGetsItsKindsOneAndReplacesOnlyWhenAsked)
{
    const std::string dossier = Dossier();
    ASSERT_TRUE(SelecteurCommenceDans(dossier));
    SDoc *doc = DocumentTest();
    auto sauveSous = [&](const char *nom) {
        SelectorScriptStep etapes[] = {{kSelectorStepName, nom, 0, nullptr, nullptr},
                                       {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        SelectorSetScript(etapes, 2);
        return SauveDocumentParType(doc, true, true, kTypeNatif, 0, false, 0, false, nullptr, true);
    };

    ASSERT_EQ(sauveSous("Song"), 1);
    EXPECT_TRUE(Existe(dossier + "Song.zel"));
    EXPECT_FALSE(Existe(dossier + "Song"));
    EXPECT_STREQ(doc->titre, "Song.zel");
    const Octets premier = LitFichier(dossier + "Song.zel");

    // The selector saw "Song", not the file it becomes: the question is
    // asked here, and No leaves the file as it was.
    AjouteElements((*doc->partitionCourante)->portees[0], {{69, 40320, 0}});
    SetReponseQuestions(false);
    EXPECT_EQ(sauveSous("Song"), 0);
    EXPECT_EQ(LitFichier(dossier + "Song.zel"), premier);
    SetReponseQuestions(true);
    ASSERT_EQ(sauveSous("Song"), 1);
    EXPECT_NE(LitFichier(dossier + "Song.zel"), premier);

    // A known extension keeps its kind; an unknown one is kept and the
    // kind's added after it.
    ASSERT_EQ(sauveSous("Take.mus"), 1);
    EXPECT_TRUE(Existe(dossier + "Take.mus"));
    ASSERT_EQ(sauveSous("v1.2"), 1);
    EXPECT_TRUE(Existe(dossier + "v1.2.zel"));
    LibereDocumentNatif(doc);
}

TEST_F(DialoguesFichiers, OpenReadsTheFileChosenInTheSelector)
{
    const std::string dossier = Dossier();
    SDoc *source = DocumentTest();
    ASSERT_TRUE(SauveDocumentNatifChemin(source, (dossier + "Song.zel").c_str(), 0, true));
    LibereDocumentNatif(source);
    ASSERT_TRUE(SelecteurCommenceDans(dossier));

    SelectorScriptStep etapes[] = {{kSelectorStepSelect, "Song.zel", 0, nullptr, nullptr},
                                   {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(etapes, 2);
    SDoc *doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, nullptr, -1, false, kTypeDetecte, 0, false, false), 1);
    EXPECT_EQ(NbNotes(doc), 4);
    EXPECT_STREQ(doc->titre, "Song.zel");
    LibereDocumentNatif(doc);

    SelectorScriptStep annule[] = {{kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(annule, 1);
    SDoc *autre = AlloueDocument();
    EXPECT_EQ(OuvreDocumentParType(autre, nullptr, -1, false, kTypeDetecte, 0, false, false), 0);
    LibereDocumentNatif(autre);
}

}  // namespace dialogues_fichiers_test
