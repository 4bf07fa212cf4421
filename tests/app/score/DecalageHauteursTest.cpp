// Edit > Shift Pitches: the selected notes move by steps of the key, with the
// accidentals met earlier in their bar; the saved file shows the new
// pitches, and undoing the command saves the very bytes saved before it.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "DecalageHauteurs.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decalage_hauteurs_test {

namespace {

enum { kNoire = 40320, kMesure = 4 * kNoire };
constexpr int16_t kActionDecaleHauteurs = 142;

// Equal byte strings, or where they first differ.
::testing::AssertionResult MemesOctets(const Octets &a, const Octets &b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at byte "
                                         << i << " of " << a.size() << ": " << (i < a.size() ? (int)a[i] : -1) << " vs "
                                         << (i < b.size() ? (int)b[i] : -1);
}

class DecalageHauteurs : public AvecHorlogeFixe<> {
protected:
    // G major. Bar 1: G A B rest; bar 2: F natural, E, C sharp, D; bar 3:
    // the highest pitch and a low B.
    void SetUp() override
    {
        AvecHorlogeFixe<>::SetUp();
        doc_ = AlloueDocument();
        InitDonneesDocumentNatif(doc_);
        partition_ = PartitionDocumentQuatreQuatre(doc_, 3, 1);
        doc_->partitionCourante = partition_;
        Tonalite sol;
        InitTonalite(1, 1, &sol);
        SetTonalitePartition(partition_, &sol, 0);
        AjouteElements(Portee(), {{67, kNoire, 0}, {69, kNoire, 0}, {71, kNoire, 0}, {kHauteurSilence, kNoire, 0},
                                  {77, kNoire, 0}, {76, kNoire, 0}, {73, kNoire, 0}, {74, kNoire, 0},
                                  {127, 2 * kNoire, 0}, {59, 2 * kNoire, 0}});
        for (int32_t i = 0; i < (*Portee())->nbElements; i++)
            Elements()[i].orthographe = Elements()[i].hauteur == 73 ? 1 : 2;
        ExecuteMiseAJourPartition(partition_, kMajDebutsMesures);
    }
    void TearDown() override
    {
        EffaceUnitsDocument(doc_);
        LibereDocumentNatif(doc_);
        AvecHorlogeFixe<>::TearDown();
    }
    PorteeHdl Portee() { return (*partition_)->portees[0]; }
    EltPortee *Elements() { return (EltPortee *)*(*Portee())->elements; }
    Octets Sauve()
    {
        const std::string chemin = Chemin("decalage.zel");
        // The editing time a save counts is the wall clock's: none here.
        doc_->natif.tempsEdition = 0;
        doc_->natif.dernierUsage = 0;
        EXPECT_TRUE(SauveDocumentNatifChemin(doc_, chemin.c_str(), 0, false));
        return LitFichier(chemin);
    }
    // The pitches of the first staff as a saved file holds them.
    static std::vector<int> Hauteurs(const Octets &o)
    {
        const std::string chemin = Chemin("relu.zel");
        EcritFichier(chemin, o);
        std::vector<int> h;
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_NE(relu, nullptr);
        if (!relu)
            return h;
        PorteeHdl p = (*relu->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++)
            h.push_back(((const EltPortee *)*(*p)->elements)[i].hauteur);
        LibereDocumentNatif(relu);
        return h;
    }
    void Commande(int16_t pas)
    {
        PrepareUndo(doc_, -1, kActionDecaleHauteurs);
        DecaleHauteursSelection(doc_, pas);
    }

    SDoc *doc_ = nullptr;
    PartitionHdl partition_ = nullptr;
};

} // namespace

// The whole score selected, by each step count of the menu: notes move in
// the key (B up one is C, E up one after an F natural is F natural, C sharp
// up one is D, D down one after that C sharp is C sharp, F natural up an
// octave is the key's F sharp), the rest stays, and a note that would pass
// 127 stays too.
struct CasDecalage {
    int16_t pas;
    std::vector<int> hauteurs;
};

class DecalageHauteursPas : public DecalageHauteurs, public ::testing::WithParamInterface<CasDecalage> {};

TEST_P(DecalageHauteursPas, NotesMoveByStepsOfTheKeyAndUndoGivesBackTheBytes)
{
    const CasDecalage &c = GetParam();
    const Octets avant = Sauve();
    (*partition_)->selection = {0, 3 * kMesure, 0, 0};
    doc_->modifie = 0;
    Commande(c.pas);
    EXPECT_EQ(doc_->modifie, 1);
    const Octets apres = Sauve();
    EXPECT_NE(apres, avant);
    EXPECT_EQ(Hauteurs(apres), c.hauteurs);
    AnnuleDerniereAction(doc_);
    partition_ = doc_->partitionCourante;
    EXPECT_TRUE(MemesOctets(Sauve(), avant));
}

INSTANTIATE_TEST_SUITE_P(Pas, DecalageHauteursPas,
                         ::testing::Values(CasDecalage{1, {69, 71, 72, -1, 79, 77, 74, 76, 127, 60}},
                                           CasDecalage{-1, {66, 67, 69, -1, 76, 74, 71, 73, 126, 57}},
                                           CasDecalage{2, {71, 72, 74, -1, 81, 79, 76, 77, 127, 62}},
                                           CasDecalage{-3, {62, 64, 66, -1, 72, 71, 67, 69, 122, 54}},
                                           CasDecalage{7, {79, 81, 83, -1, 90, 88, 84, 86, 127, 71}}));

// Only the notes inside the range move; an insertion point, a staff range
// past the staves or a count of 0 changes nothing and leaves the document
// unmodified.
TEST_F(DecalageHauteurs, OnlyTheRangeMovesAndEmptySelectionsChangeNothing)
{
    (*partition_)->selection = {kMesure, kMesure + 2 * kNoire, 0, 0};
    Commande(1);
    EXPECT_EQ(Hauteurs(Sauve()), (std::vector<int>{67, 69, 71, -1, 79, 77, 73, 74, 127, 59}));

    const Octets avant = Sauve();
    const LongRect vides[] = {{kMesure + kNoire / 2, kMesure + kNoire / 2, 0, 0}, {0, 3 * kMesure, 3, 5}};
    for (const LongRect &s : vides) {
        (*partition_)->selection = s;
        doc_->modifie = 0;
        Commande(2);
        EXPECT_EQ(doc_->modifie, 0);
        EXPECT_TRUE(MemesOctets(Sauve(), avant));
    }
    (*partition_)->selection = {0, 3 * kMesure, 0, 0};
    Commande(0);
    EXPECT_EQ(doc_->modifie, 0);
    EXPECT_TRUE(MemesOctets(Sauve(), avant));
}

}  // namespace decalage_hauteurs_test
