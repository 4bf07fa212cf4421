/*
 * Exercises the signals the document model sends when something changes, first with no observer
 * installed and then with one that records what it hears. Without an observer, the model marks the
 * document and its scores itself, or does nothing where only a window would act. With the
 * recording observer, each call must arrive as text with its document while the model's own marks
 * stay untouched. The installed observer is state shared by the whole program, so the fixture
 * remembers the one it found and puts it back after each test.
 */
#include "BreSignauxDocument.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "QuickDraw.h"
#include "SDESSIN.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_signaux_document_test {

// A document of two scores, made and freed by the model alone.
class Signaux : public ::testing::Test {
  protected:
    // Creation order matters: the score made last becomes the document's current one, so courante
    // must be the second. The tests rely on autre being a score that is not current.
    void SetUp() override
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        autre = NouvellePartition(doc);
        courante = NouvellePartition(doc);
        ASSERT_NE(autre, nullptr);
        ASSERT_NE(courante, nullptr);
        ASSERT_EQ(doc->nbPartitions, 2);
        ASSERT_EQ(doc->partitionCourante, courante);
    }
    void TearDown() override
    {
        // GoogleTest also runs this after a failed ASSERT, so no test has to restore the observer
        // itself. It goes back first, so the document is already freed under the original
        // observer.
        InstalleObservateurDocument(avant);
        LibereDocumentNatif(doc);
    }

    // Read when the fixture is constructed, before the test body can install another observer.
    const ObservateurDocument *avant = GetObservateurDocument();
    SDoc *doc = nullptr;
    PartitionHdl autre = nullptr, courante = nullptr;
};

// The program's test programs link the windows' observer, as the program
// does: an edit of the model in any of them reaches its pane.
TEST(SignauxDocument, TheWindowsObserverIsInstalledBeforeAnyTestRuns)
{
    EXPECT_NE(GetObservateurDocument(), nullptr);
}

TEST_F(Signaux, AloneAChangeMarksTheDocumentAndEveryScoreAndSavingClearsTheMark)
{
    InstalleObservateurDocument(nullptr);
    // Only growth is checked later, so the test does not depend on how far a signal advances the
    // counters.
    const uint32_t a = GetGenerationPartition(autre), c = GetGenerationPartition(courante);
    doc->modifie = 0;
    SignaleDocumentModifie(doc, 1);
    EXPECT_EQ(doc->modifie, 1);
    EXPECT_GT(GetGenerationPartition(autre), a);
    EXPECT_GT(GetGenerationPartition(courante), c);
    SignaleDocumentNonModifie(doc);
    EXPECT_EQ(doc->modifie, 0);
}

TEST_F(Signaux, AloneAViewChangeMarksTheCurrentScoresTablesOnly)
{
    InstalleObservateurDocument(nullptr);
    (*courante)->miseAJourEnAttente = 0;
    (*autre)->miseAJourEnAttente = 0;
    doc->modifie = 0;
    SignaleVuesEtContenuAMettreAJour(doc);
    // An equality, not a bit test: a further pending flag on the current score would fail here
    // too.
    EXPECT_EQ((*courante)->miseAJourEnAttente, kMajTablesVues);
    EXPECT_EQ((*autre)->miseAJourEnAttente, 0);
    EXPECT_EQ(doc->modifie, 0);
}

// What only a window does something about leaves the record as it was, and
// no signal minds a document that is not there.
TEST_F(Signaux, AloneTheWindowSignalsChangeNothingAndNoDocumentIsNoFault)
{
    InstalleObservateurDocument(nullptr);
    doc->modifie = 0;
    const uint32_t c = GetGenerationPartition(courante);
    const Rect r = {0, 0, 10, 10};
    SignaleContenuAMettreAJour(doc, 15);
    SignaleContenuARedessiner(doc, 1);
    SignaleRectAMettreAJour(doc, &r);
    SignaleMiseEnPagePerimee(doc);
    SignaleTitreAMettreAJour(doc);
    SignaleDocumentASauver(doc);
    SignaleDocumentLu(doc, true);
    // This only announces the release: the document is still read below and is freed in TearDown.
    SignaleDocumentLibere(doc);
    SignaleCurseurAMontrer(39);
    EXPECT_EQ(doc->modifie, 0);
    EXPECT_EQ(GetGenerationPartition(courante), c);
    // These calls have no expectation of their own; returning without a crash is the check.
    SignaleDocumentModifie(nullptr, 0);
    SignaleDocumentNonModifie(nullptr);
    SignaleVuesEtContenuAMettreAJour(nullptr);
    MarqueChangementDocument(nullptr);
}

// Measuring the staves of a document that no window shows happens in the
// measuring port, whatever port was current.
TEST_F(Signaux, AloneTheMeasuringPortBecomesCurrent)
{
    InstalleObservateurDocument(nullptr);
    // This local is a port and hides the fixture's observer of the same name; TearDown still uses
    // the member.
    const GrafPtr avant = GetPortMesure();
    GrafPtr mesure = nullptr;
    GetPort(&mesure);
    ASSERT_NE(mesure, nullptr);
    // With the current port cleared, the comparison below can succeed only if the signal itself
    // selects the measuring port.
    _SetPort(nullptr);
    SignalePortAChoisir(doc);
    GrafPtr courant = nullptr;
    GetPort(&courant);
    EXPECT_EQ(courant, mesure);
    _SetPort(avant);
}

// An observer hears each signal with its document and flags, and the model
// then leaves the marking to it.
std::vector<std::string> sEntendus;
DocumentModele *sDocument;

void Note(DocumentModele *d, const std::string &quoi)
{
    sDocument = d;
    sEntendus.push_back(quoi);
}

// The entries are positional and must follow the member order of ObservateurDocument. Several
// share a signature, so swapping two of them would still compile and show only as a wrong text.
// The lambdas capture nothing, which lets them serve as plain function pointers and is why the
// record lives in globals.
const ObservateurDocument kEcoute = {
    [](DocumentModele *d, int16_t f) { Note(d, "modifie " + std::to_string(f)); },
    [](DocumentModele *d) { Note(d, "non modifie"); },
    [](DocumentModele *d, int16_t f) { Note(d, "mise a jour " + std::to_string(f)); },
    [](DocumentModele *d, int16_t f) { Note(d, "redessin " + std::to_string(f)); },
    [](DocumentModele *d) { Note(d, "vues"); },
    [](DocumentModele *d, const Rect *r) { Note(d, "rect " + std::to_string(r ? r->right : -1)); },
    [](DocumentModele *d) { Note(d, "mise en page"); },
    [](DocumentModele *d) { Note(d, "titre"); },
    [](DocumentModele *d) { Note(d, "a sauver"); },
    [](DocumentModele *d, Boolean ajuste) { Note(d, std::string("lu ") + (ajuste ? "ajuste" : "tel quel")); },
    [](DocumentModele *d) { Note(d, "en-tete"); },
    []() { Note(nullptr, "dock"); },
    []() { Note(nullptr, "compteur"); },
    [](DocumentModele *d) { Note(d, "libere"); },
    [](int16_t curseur) { Note(nullptr, "curseur " + std::to_string(curseur)); },
    [](DocumentModele *d) { Note(d, "port"); },
};

TEST_F(Signaux, AnObserverHearsEverySignalAndTheModelMarksNothingItself)
{
    InstalleObservateurDocument(&kEcoute);
    sEntendus.clear();
    doc->modifie = 0;
    (*courante)->miseAJourEnAttente = 0;
    const Rect r = {0, 0, 20, 30};
    // One signature serves all rows; only the rectangle row uses its second argument, whose right
    // edge of 30 gives "rect 30".
    struct Cas {
        void (*signale)(DocumentModele *, const Rect *);
        const char *entendu;
    } cas[] = {
        {[](DocumentModele *d, const Rect *) { SignaleDocumentModifie(d, -1); }, "modifie -1"},
        {[](DocumentModele *d, const Rect *) { SignaleDocumentNonModifie(d); }, "non modifie"},
        {[](DocumentModele *d, const Rect *) { SignaleContenuAMettreAJour(d, 15); }, "mise a jour 15"},
        {[](DocumentModele *d, const Rect *) { SignaleContenuARedessiner(d, 1); }, "redessin 1"},
        {[](DocumentModele *d, const Rect *) { SignaleVuesEtContenuAMettreAJour(d); }, "vues"},
        {[](DocumentModele *d, const Rect *q) { SignaleRectAMettreAJour(d, q); }, "rect 30"},
        {[](DocumentModele *d, const Rect *) { SignaleMiseEnPagePerimee(d); }, "mise en page"},
        {[](DocumentModele *d, const Rect *) { SignaleTitreAMettreAJour(d); }, "titre"},
        {[](DocumentModele *d, const Rect *) { SignaleDocumentASauver(d); }, "a sauver"},
        {[](DocumentModele *d, const Rect *) { SignaleDocumentLu(d, true); }, "lu ajuste"},
        {[](DocumentModele *d, const Rect *) { SignaleEnTeteAPlacer(d); }, "en-tete"},
        {[](DocumentModele *d, const Rect *) { SignaleDocumentLibere(d); }, "libere"},
        {[](DocumentModele *d, const Rect *) { SignalePortAChoisir(d); }, "port"},
    };
    for (const Cas &c : cas) {
        // Cleared each time, so a signal that loses its document cannot pass on the previous row's
        // pointer.
        sDocument = nullptr;
        c.signale(doc, &r);
        // Must stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(sEntendus.empty()) << c.entendu;
        EXPECT_EQ(sEntendus.back(), c.entendu);
        EXPECT_EQ(sDocument, static_cast<DocumentModele *>(doc)) << c.entendu;
    }
    // The texts all differ, so 13 rows leaving 13 entries means each signal was heard exactly
    // once.
    EXPECT_EQ(sEntendus.size(), sizeof cas / sizeof cas[0]);
    // Still 0 although the first row signalled a modification: this observer only takes notes,
    // whereas without one the same signal sets the mark.
    EXPECT_EQ(doc->modifie, 0);
    EXPECT_EQ((*courante)->miseAJourEnAttente, 0);
    // A signal for no document still reaches the observer, which may have
    // something to do without one (the selection shown).
    SignaleDocumentModifie(nullptr, 0);
    EXPECT_EQ(sEntendus.back(), "modifie 0");
    EXPECT_EQ(sDocument, nullptr);
    // The dock's icons belong to no document.
    SignaleIconesDockAMettreAJour();
    // The dock, counter and cursor signals take no document, so they stay out of the table, whose
    // loop expects one.
    EXPECT_EQ(sEntendus.back(), "dock");
    SignaleCompteurLectureAOublier();
    EXPECT_EQ(sEntendus.back(), "compteur");
    SignaleCurseurAMontrer(39);
    EXPECT_EQ(sEntendus.back(), "curseur 39");
}

}  // namespace bre_signaux_document_test
