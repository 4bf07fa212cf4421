// The staff signals as the shell hears them: long work is bracketed by a
// start and an end on every path out, the view list a score's staves are
// deleted under is taken aside and given back whole, and a change of staves
// names the score's document.
#include "BreSignauxPortees.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "ElementsTestSupport.h"
#include "VuesDocument.h"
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
    struct Caret {
        DocumentModele *document;
        int16_t portee;
        uint32_t t;
        bool operator==(const Caret &o) const { return document == o.document && portee == o.portee && t == o.t; }
    };
    std::vector<Caret> carets;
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

void CaretADefiler(DocumentModele *document, int16_t portee, uint32_t t)
{
    sEnregistrement->carets.push_back({document, portee, t});
    if (sShell && sShell->caretADefiler)
        sShell->caretADefiler(document, portee, t);
}

const ObservateurPortees kEnregistreur = {
    TravailLong, PorteesDeplacees, nullptr, nullptr, nullptr,       nullptr,
    VuesADetacher, VuesARattacher, nullptr, CaretADefiler, nullptr,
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

// Undoing a change gives the caret back and asks whoever shows the document
// to scroll to it, naming the document and the caret's staff and tick.
TEST_F(SignauxPortees, AnUndoAsksToScrollToTheCaretItGivesBack)
{
    PorteeHdl portee = (*partition)->portees[1];
    AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}});
    LongRect caret = {};
    caret.top = caret.bottom = 1;
    caret.left = caret.right = 40320;
    (*partition)->selection = caret;
    SupprimeElementAvecAnnulation(portee, 1, true, false);
    (*partition)->selection.left = (*partition)->selection.right = 0;
    (*partition)->selection.top = (*partition)->selection.bottom = 0;
    ASSERT_TRUE(e.carets.empty());

    AnnuleDerniereAction(static_cast<DocumentModele *>(doc));
    EXPECT_EQ((*(*partition)->portees[1])->nbElements, 3);
    EXPECT_EQ(e.carets, (std::vector<Enregistrement::Caret>{{doc, 1, 40320}}));
    EffaceUnitsDocument(static_cast<DocumentModele *>(doc));
}

// Without an observer a restored view only becomes the record's current
// view (the default record when the list has no such view), nothing
// scrolls, and an element is described by the empty text.
TEST(SignauxPorteesSansObservateur, ARestoredViewOnlyMarksTheRecord)
{
    const ObservateurPortees *shell = InstalleObservateurPortees(nullptr);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->vues = NewHandleMemClear(2 * sizeof(VueDocument), TELO_FOURCC('v', 'u', 'e', ' '));
    ASSERT_NE(doc->vues, nullptr);
    const struct {
        int16_t n;
        int16_t attendue;
    } cas[] = {{1, 1}, {0, 0}, {-1, kVueParDefaut}, {2, kVueParDefaut}, {kVueAucune, kVueParDefaut}};
    for (const auto &c : cas) {
        doc->vueCourante = kVueAucune;
        SignaleVueARestaurer(doc, c.n);
        EXPECT_EQ(doc->vueCourante, c.attendue) << c.n;
    }
    DisposeHandleMem(doc->vues);
    doc->vues = nullptr;
    doc->vueCourante = kVueAucune;
    SignaleVueARestaurer(doc, 0);
    EXPECT_EQ(doc->vueCourante, kVueParDefaut) << "a document without views";
    SignaleVueARestaurer(nullptr, 0);
    SignaleCaretADefiler(doc, 0, 0);

    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
    AjouteElements((*partition)->portees[0], {{62, 40320, 0}});
    char texte[16] = "x";
    SignaleDescriptionElement((*partition)->portees[0], 0, texte, sizeof texte);
    EXPECT_STREQ(texte, "");
    InstalleObservateurPortees(shell);
    SignaleDescriptionElement((*partition)->portees[0], 0, texte, sizeof texte);
    EXPECT_STREQ(texte, "D4") << "the shell describes the element as the status bar does";
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// The shell's answer to a restored view selects it: the view's flagged
// parts (here its engraver settings) become the score's.
TEST_F(SignauxPortees, TheShellSelectsARestoredView)
{
    InstalleObservateurPortees(sShell);
    const int16_t v = CreeVue(doc);
    ASSERT_EQ(v, 0);
    VueDocument *vue = GetVueDocument(doc, v);
    vue->drapeaux[kDrapeauVueGraveur] = 1;
    vue->graveur.unitNoire = 77;
    ASSERT_NE((*partition)->enteteGraveur.unitNoire, 77);
    doc->vueCourante = kVueAucune;
    SignaleVueARestaurer(doc, v);
    EXPECT_EQ(doc->vueCourante, v);
    EXPECT_EQ((*partition)->enteteGraveur.unitNoire, 77);
    SupprimeToutesVues(doc);
    LibereContenuVue(&doc->vueParDefaut);
}

}  // namespace bre_signaux_portees_test
