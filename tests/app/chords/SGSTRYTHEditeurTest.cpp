// The rhythm pattern editor on real windows, its loop driven by a scripted
// turn that looks at the editor score, edits it and ends with an exit code:
// tracks open as staves named after them, validation gives them back, the
// length follows the notes, cancelling changes nothing, the drum view
// merges tracks by sound and splits them again, and the host's instrument
// table is lent and given back.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreFenetre.h"
#include "BreLois.h"
#include "FenetresDocumentTestSupport.h"
#include "LectureTestSupport.h"
#include "Memory.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "SGSTRYTHEditeur.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace sgstryth_editeur_test {

namespace {

const uint32_t kNoire = 40320, kCroche = 20160, kMesure = 161280;

// What the scripted turn saw of the editor score.
struct Vu {
    std::vector<std::string> noms;
    std::vector<int16_t> instruments;
    std::vector<uint32_t> genres;
    std::vector<int32_t> elements;
    int16_t lignes = 0; // percussion lines of the first staff
    Instrument *table = nullptr;
    Instrument *tableHote = nullptr;
};

std::function<int16_t(PartitionHdl)> sScript;
PartitionHdl sHote;
Vu sVu;
int sTours;

Boolean TourScripte(SDoc *editeur, int16_t *item)
{
    sTours++;
    PartitionHdl p = editeur->partitionCourante;
    sVu = Vu();
    for (int16_t k = 0; k < (*p)->nbPortees; k++) {
        PorteeHdl s = (*p)->portees[k];
        sVu.noms.push_back((*s)->nom);
        sVu.instruments.push_back((*s)->indexInstrument);
        sVu.genres.push_back((*s)->type);
        sVu.elements.push_back((*s)->nbElements);
    }
    if ((*p)->nbPortees > 0)
        sVu.lignes = (*(*p)->portees[0])->nbLignesPercussion;
    sVu.table = (*p)->instruments;
    sVu.tableHote = (*sHote)->instruments;
    *item = sScript(p);
    return false;
}

class EditeurRythme : public ::testing::Test {
protected:
    void SetUp() override
    {
        OuvreFenetresDocuments(x_);
        CreeFenetrePartition(&doc_, &hote_, 2, 1);
        sHote = hote_;
        // Slots 0..5; the tracks play 2 and 5.
        for (int i = 0; (*hote_)->nbInstruments < 6 || CompteInstrumentsAlloues(hote_) < 6; i++) {
            ASSERT_LT(i, 10);
            CreeInstrument(hote_, 10 + i, ("Instr " + std::to_string(i)).c_str(), kSortieZels);
        }
        SetProcTourEditeurRythme(TourScripte);
        sTours = 0;
    }
    void TearDown() override
    {
        SetProcTourEditeurRythme(nullptr);
        if (doc_)
            FermeFenetreDocument(doc_);
    }

    // A pattern whose tracks play these instruments, each with these notes.
    int16_t Motif(const std::vector<std::pair<int16_t, std::vector<ElementTest>>> &pistes, Boolean batterie = false)
    {
        const int16_t r = AjouteRythmeGuitare(hote_, false);
        EXPECT_GE(r, 0);
        NommeRythmeGuitare(hote_, r, "Rock");
        Rythme(r).vueBatterie = batterie;
        for (const auto &p : pistes) {
            const int16_t k = AjoutePisteRythme((*hote_)->rythmesGuitare, r);
            PisteRythme &t = Piste(r, k);
            snprintf(t.nom, sizeof t.nom, "Piste %d", p.first);
            t.instrument = p.first;
            t.elements = NewHandleMem((Size)(p.second.size() * sizeof(EltPortee)), TELO_FOURCC('T', '1', '4', '8'));
            for (size_t j = 0; j < p.second.size(); j++) {
                EltPortee e;
                InitElement(&e, p.second[j].hauteur, p.second[j].duree);
                ((EltPortee *)*t.elements)[j] = e;
            }
            t.nbElements = (int32_t)p.second.size();
        }
        return r;
    }
    RythmeGuitare &Rythme(int16_t r) { return ((RythmeGuitare *)*(*hote_)->rythmesGuitare)[r]; }
    PisteRythme &Piste(int16_t r, int16_t k) { return ((PisteRythme *)*Rythme(r).pistes)[k]; }
    std::vector<int8_t> Hauteurs(int16_t r, int16_t k)
    {
        std::vector<int8_t> h;
        for (int32_t i = 0; i < Piste(r, k).nbElements; i++)
            h.push_back(((const EltPortee *)*Piste(r, k).elements)[i].hauteur);
        return h;
    }

    XvfbDisplay x_;
    SDoc *doc_ = nullptr;
    PartitionHdl hote_ = nullptr;
};

std::vector<ElementTest> Noires(int8_t h, int n) { return std::vector<ElementTest>((size_t)n, {h, kNoire, 0}); }

} // namespace

// Tracks on 2 and 5 open as two drum staves named after them (a track of
// instrument -1 stays out); validating unchanged gives the same tracks;
// the host's table is the editor's while the loop runs and back after.
TEST_F(EditeurRythme, TracksOpenAsStavesAndComeBackUnchanged)
{
    const int16_t r = Motif({{2, Noires(38, 4)}, {-1, Noires(40, 2)}, {5, Noires(42, 4)}});
    Instrument *table = (*hote_)->instruments;
    const int16_t nb = (*hote_)->nbInstruments;
    sScript = [](PartitionHdl) { return (int16_t)kSortieEditeurValide; };
    EXPECT_EQ(EditeRythmeGuitare(hote_, r), kSortieEditeurValide);
    EXPECT_EQ(sTours, 1);
    EXPECT_EQ(sVu.noms, (std::vector<std::string>{"Piste 2", "Piste 5"}));
    EXPECT_EQ(sVu.instruments, (std::vector<int16_t>{2, 5}));
    EXPECT_EQ(sVu.genres, (std::vector<uint32_t>{kPorteeBatterie, kPorteeBatterie}));
    EXPECT_EQ(sVu.table, table);
    EXPECT_EQ(sVu.tableHote, nullptr);
    EXPECT_EQ((*hote_)->instruments, table);
    EXPECT_EQ((*hote_)->nbInstruments, nb);

    ASSERT_EQ(Rythme(r).nbPistes, 2);
    EXPECT_STREQ(Piste(r, 0).nom, "Piste 2");
    EXPECT_EQ(Piste(r, 0).instrument, 2);
    EXPECT_EQ(Hauteurs(r, 0), (std::vector<int8_t>{38, 38, 38, 38}));
    EXPECT_EQ(Piste(r, 1).instrument, 5);
    EXPECT_EQ(Hauteurs(r, 1), (std::vector<int8_t>{42, 42, 42, 42}));
    EXPECT_EQ(Rythme(r).nbMesures, 1);
    EXPECT_EQ(Rythme(r).numerateur, 4);
}

// Notes into a partly filled second bar add a bar, a new staff a track, a
// tempo staff none; any exit code but OK leaves the pattern as it was.
TEST_F(EditeurRythme, EditsReachThePatternOnlyThroughOK)
{
    const int16_t r = Motif({{2, Noires(38, 4)}});
    auto edite = [](PartitionHdl p) {
        AjouteNotes((*p)->portees[0], {{38, kNoire, 0}, {38, kCroche, 0}});
        PorteeHdl nouvelle = CreePortee(p, kPorteeStandard, 1, false);
        (*nouvelle)->indexInstrument = 3;
        snprintf((*nouvelle)->nom, sizeof (*nouvelle)->nom, "Basse");
        AjouteNotes(nouvelle, {{36, kMesure, 0}});
        CreePortee(p, kPorteeAccords, 1, false);
    };
    for (int16_t code : {(int16_t)kSortieEditeurAnnule, (int16_t)0}) {
        sScript = [&](PartitionHdl p) {
            edite(p);
            return code;
        };
        EXPECT_EQ(EditeRythmeGuitare(hote_, r), code);
        ASSERT_EQ(Rythme(r).nbPistes, 1) << code;
        EXPECT_EQ(Piste(r, 0).nbElements, 4) << code;
        EXPECT_EQ(Rythme(r).nbMesures, 1) << code;
    }
    sScript = [&](PartitionHdl p) {
        edite(p);
        return (int16_t)kSortieEditeurValide;
    };
    EXPECT_EQ(EditeRythmeGuitare(hote_, r), kSortieEditeurValide);
    ASSERT_EQ(Rythme(r).nbPistes, 2);
    EXPECT_EQ(Hauteurs(r, 0).size(), 6u);
    EXPECT_STREQ(Piste(r, 1).nom, "Basse");
    EXPECT_EQ(Piste(r, 1).instrument, 3);
    EXPECT_EQ(Rythme(r).nbMesures, 2);
}

// The window opens again where it was closed, unless that is off screen.
TEST_F(EditeurRythme, TheWindowReopensWhereItWasLastClosed)
{
    const int16_t r = Motif({{2, Noires(38, 4)}});
    const Rect place = {150, 120, 450, 620};
    Rect vu = {0, 0, 0, 0};
    sScript = [&](PartitionHdl p) {
        RemetRectGlobalFenetreDocument((*p)->document, &place);
        return (int16_t)kSortieEditeurAnnule;
    };
    EditeRythmeGuitare(hote_, r);
    sScript = [&](PartitionHdl p) {
        GetRectGlobalFenetreDocument((*p)->document, &vu);
        const Rect loin = {5000, 5000, 5300, 5500};
        RemetRectGlobalFenetreDocument((*p)->document, &loin);
        return (int16_t)kSortieEditeurAnnule;
    };
    EditeRythmeGuitare(hote_, r);
    EXPECT_EQ(std::vector<int>({vu.top, vu.left, vu.bottom, vu.right}),
              std::vector<int>({place.top, place.left, place.bottom, place.right}));
    sScript = [&](PartitionHdl p) {
        GetRectGlobalFenetreDocument((*p)->document, &vu);
        return (int16_t)kSortieEditeurAnnule;
    };
    EditeRythmeGuitare(hote_, r);
    EXPECT_LT(vu.top, 1000);
    EXPECT_LT(vu.left, 1000);
}

TEST_F(EditeurRythme, AnEmptyPatternValidatesWithOneBar)
{
    const int16_t r = Motif({});
    Rythme(r).nbMesures = 3;
    sScript = [](PartitionHdl) { return (int16_t)kSortieEditeurValide; };
    EXPECT_EQ(EditeRythmeGuitare(hote_, r), kSortieEditeurValide);
    EXPECT_TRUE(sVu.noms.empty());
    EXPECT_EQ(Rythme(r).nbPistes, 0);
    EXPECT_EQ(Rythme(r).nbMesures, 1);
}

TEST_F(EditeurRythme, NoSuchPatternIsAnInternalError)
{
    RemetAZeroRapportsErreurs();
    sScript = [](PartitionHdl) { return (int16_t)kSortieEditeurValide; };
    EXPECT_EQ(EditeRythmeGuitare(hote_, 0), 0);
    EXPECT_EQ(sTours, 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("SGSTRYTH"), std::string::npos);
}

// Drum view: tracks whose instruments make one sound share the line of a
// stroke on the one percussion staff; a track holding two strokes gets two
// lines; validation gives one track per instrument again, each with its
// own strokes in order.
TEST_F(EditeurRythme, TheDrumViewMergesBySoundAndSplitsByInstrument)
{
    (*hote_)->instruments[4].numeroSon = (*hote_)->instruments[2].numeroSon;
    const int16_t commun = Motif({{2, Noires(38, 4)}, {4, Noires(38, 2)}}, true);
    sScript = [](PartitionHdl) { return (int16_t)kSortieEditeurAnnule; };
    EditeRythmeGuitare(hote_, commun);
    EXPECT_EQ(sVu.genres, (std::vector<uint32_t>{kPorteeRythme}));
    EXPECT_EQ(sVu.lignes, 1);

    const int16_t r =
        Motif({{2, Noires(38, 4)}, {5, {{36, kNoire, 0}, {42, kNoire, 0}, {36, kNoire, 0}, {42, kNoire, 0}}}}, true);
    sScript = [](PartitionHdl) { return (int16_t)kSortieEditeurValide; };
    EXPECT_EQ(EditeRythmeGuitare(hote_, r), kSortieEditeurValide);
    EXPECT_EQ(sVu.noms, (std::vector<std::string>{"Rock"}));
    EXPECT_EQ(sVu.lignes, 3);
    ASSERT_EQ(Rythme(r).nbPistes, 2);
    std::vector<int8_t> notes[6];
    for (int16_t k = 0; k < 2; k++) {
        const int16_t i = Piste(r, k).instrument;
        ASSERT_TRUE(i == 2 || i == 5) << i;
        EXPECT_STREQ(Piste(r, k).nom, i == 2 ? "Piste 2" : "Piste 5");
        for (int8_t h : Hauteurs(r, k))
            if (h >= 0)
                notes[i].push_back(h);
    }
    EXPECT_EQ(notes[2], (std::vector<int8_t>{38, 38, 38, 38}));
    EXPECT_EQ(notes[5], (std::vector<int8_t>{36, 42, 36, 42}));
    EXPECT_EQ(Rythme(r).nbMesures, 1);
}

// Without any window, as an importer fills a pattern from a score of its
// own: the staves become the tracks, a tempo staff stays out, and a 3/4
// score of one full bar and one quarter gives two bars of 3/4.
TEST(CaptureRythme, AScoreOfItsOwnFillsThePattern)
{
    PartitionHdl hote = NouvellePartition(nullptr);
    const int16_t r = AjouteRythmeGuitare(hote, false);
    ASSERT_GE(r, 0);
    PartitionHdl source = PartitionAvecMesures({{3, 4}, {3, 4}, {3, 4}});
    PorteeHdl basse = NouvellePortee(source, kPorteeStandard);
    snprintf((*basse)->nom, sizeof (*basse)->nom, "Basse");
    (*basse)->indexInstrument = 1;
    AjouteElements(basse, {{40, 3 * kNoire, 0}, {43, kNoire, 0}});
    NouvellePortee(source, kPorteeAccords);
    CaptureRythmeGuitare(source, hote, r);
    const RythmeGuitare &m = ((RythmeGuitare *)*(*hote)->rythmesGuitare)[r];
    ASSERT_EQ(m.nbPistes, 1);
    const PisteRythme &t = ((PisteRythme *)*m.pistes)[0];
    EXPECT_STREQ(t.nom, "Basse");
    EXPECT_EQ(t.instrument, 1);
    EXPECT_GE(t.nbElements, 2);
    EXPECT_EQ(((const EltPortee *)*t.elements)[1].hauteur, 43);
    EXPECT_EQ(m.nbMesures, 2);
    EXPECT_EQ(m.numerateur, 3);
    EXPECT_EQ(m.denominateur, 4);
    DisposePartition(source);
    DisposePartition(hote);
}

}  // namespace sgstryth_editeur_test
