// The staff signals as the shell hears them: long work is bracketed by a
// start and an end on every path out, the view list a score's staves are
// deleted under is taken aside and given back whole, and a change of staves
// names the score's document.
#include "BreSignauxPortees.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Paroles.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_signaux_portees_test {

namespace {

// Records each signal and hands it on to the observer the shell installed.
struct Enregistrement {
    std::vector<Boolean> travail;
    std::vector<DocumentModele *> deplacees;
    std::vector<DocumentModele *> detachees;
    std::vector<Handle> rattachees;
};
Enregistrement *sEnregistrement;
const ObservateurPortees *sShell;

void TravailLong(Boolean debut)
{
    sEnregistrement->travail.push_back(debut);
    if (sShell && sShell->travailLong)
        sShell->travailLong(debut);
}

void PorteesDeplacees(DocumentModele *document)
{
    sEnregistrement->deplacees.push_back(document);
    if (sShell && sShell->porteesDeplacees)
        sShell->porteesDeplacees(document);
}

Handle VuesADetacher(DocumentModele *document)
{
    sEnregistrement->detachees.push_back(document);
    return sShell && sShell->vuesADetacher ? sShell->vuesADetacher(document) : nullptr;
}

void VuesARattacher(DocumentModele *document, Handle vues)
{
    sEnregistrement->rattachees.push_back(vues);
    if (sShell && sShell->vuesARattacher)
        sShell->vuesARattacher(document, vues);
}

const ObservateurPortees kEnregistreur = {
    TravailLong, PorteesDeplacees, nullptr, nullptr, nullptr, nullptr, VuesADetacher, VuesARattacher,
};

class SignauxPortees : public ::testing::Test {
protected:
    void SetUp() override
    {
        sEnregistrement = &e;
        sShell = InstalleObservateurPortees(&kEnregistreur);
        ASSERT_NE(sShell, nullptr) << "the shell installs its observer before the tests run";
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
    }
    void TearDown() override
    {
        InstalleObservateurPortees(sShell);
        sEnregistrement = nullptr;
        if (doc) {
            DetachePartitionDocument(doc, partition); // frees the score
            DisposePtrMem((Ptr)doc);
        }
    }
    Enregistrement e;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

} // namespace

TEST_F(SignauxPortees, LyricsTransferIsBracketedOnEveryPathOut)
{
    PorteeHdl portee = (*partition)->portees[0];
    EXPECT_EQ(TransfereParolesPortee(portee, nullptr), 1);
    EXPECT_EQ(e.travail, (std::vector<Boolean>{true, false}));

    // A staff outside any score has nothing to line up: the transfer gives
    // up early, and still says the work ended.
    e.travail.clear();
    (*portee)->partition = nullptr;
    EXPECT_EQ(TransfereParolesPortee(portee, nullptr), 0);
    (*portee)->partition = partition;
    EXPECT_EQ(e.travail, (std::vector<Boolean>{true, false}));
}

TEST_F(SignauxPortees, DeletingEveryStaffGivesTheViewListBack)
{
    Handle vues = NewHandleMemClear(0, TELO_FOURCC('v', 'u', 'e', ' '));
    doc->vues = vues;
    SupprimeToutesPortees(partition);
    EXPECT_EQ((*partition)->nbPortees, 0);
    EXPECT_EQ(e.detachees, (std::vector<DocumentModele *>{doc}));
    EXPECT_EQ(e.rattachees, (std::vector<Handle>{vues}));
    EXPECT_EQ(doc->vues, vues) << "the document keeps its views";
    doc->vues = nullptr;
    DisposeHandleMem(vues);
}

TEST_F(SignauxPortees, AChangeOfStavesNamesTheScoresDocument)
{
    ActualiseApresChangementPortees(partition);
    EXPECT_EQ(e.deplacees, (std::vector<DocumentModele *>{doc}));
}

TEST(SignauxPorteesSansObservateur, TheModelAloneTakesNoViewsAside)
{
    const ObservateurPortees *shell = InstalleObservateurPortees(nullptr);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    Handle vues = NewHandleMemClear(0, TELO_FOURCC('v', 'u', 'e', ' '));
    doc->vues = vues;
    EXPECT_EQ(SignaleVuesADetacher(doc), nullptr);
    EXPECT_EQ(doc->vues, vues);
    SignaleTravailLongPortees(true); // nobody hears it, nothing breaks
    SignalePorteesDeplacees(doc);
    InstalleObservateurPortees(shell);
    doc->vues = nullptr;
    DisposeHandleMem(vues);
    DisposePtrMem((Ptr)doc);
}

}  // namespace bre_signaux_portees_test
