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

#include <algorithm>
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
        RemetRectGlobalFenetreDocument(DocumentPane((*p)->document), &place);
        return (int16_t)kSortieEditeurAnnule;
    };
    EditeRythmeGuitare(hote_, r);
    sScript = [&](PartitionHdl p) {
        GetRectGlobalFenetreDocument(DocumentPane((*p)->document), &vu);
        const Rect loin = {5000, 5000, 5300, 5500};
        RemetRectGlobalFenetreDocument(DocumentPane((*p)->document), &loin);
        return (int16_t)kSortieEditeurAnnule;
    };
    EditeRythmeGuitare(hote_, r);
    EXPECT_EQ(std::vector<int>({vu.top, vu.left, vu.bottom, vu.right}),
              std::vector<int>({place.top, place.left, place.bottom, place.right}));
    sScript = [&](PartitionHdl p) {
        GetRectGlobalFenetreDocument(DocumentPane((*p)->document), &vu);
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

// Drum view. The one percussion staff carries the kit of the first
// track's instrument; tracks whose instruments make one sound land on one
// line, a track of another sound gets a line of its own, and the staff's
// name is the pattern's. Validation gives one track per line instrument
// again, each with its strokes at their times.
TEST_F(EditeurRythme, TheDrumViewMergesBySoundAndSplitsByInstrument)
{
    (*hote_)->instruments[4].numeroSon = (*hote_)->instruments[2].numeroSon;
    const ElementTest x = {38, kNoire, 0}, s = {-1, kNoire, 0};
    const int16_t r = Motif({{2, {x, s, x, s}}, {4, {s, x, s, x}}, {5, Noires(42, 4)}}, true);
    std::vector<int16_t> lignes[6];
    std::vector<int16_t> instrumentsLignes;
    Boolean vue = false;
    sScript = [&](PartitionHdl p) {
        vue = EstVueBatterieEditeur(p);
        PorteeHdl b = (*p)->portees[0];
        uint32_t t = 0;
        for (int32_t i = 0; i < (*b)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*b)->elements)[i];
            if (e.hauteur >= 0) {
                const int16_t n = GetLoiElement(b, 0, &e, nullptr, (int32_t)t);
                const int16_t ins = n >= 0 ? GetLois(b)[n].instrument : (int16_t)-1;
                // The beat tells the track: 2 on beats 1 and 3, 4 on 2 and 4.
                const int voix = e.hauteur == 42 || (n >= 0 && GetLois(b)[n].instrument == 5) ? 5
                                 : (t / kNoire) % 2 == 0                                       ? 2
                                                                                              : 4;
                lignes[voix].push_back(n);
                instrumentsLignes.push_back(ins);
            }
            if (!(e.drapeaux & kDrapeauAccord))
                t += e.duree;
        }
        return (int16_t)kSortieEditeurValide;
    };
    EXPECT_EQ(EditeRythmeGuitare(hote_, r), kSortieEditeurValide);
    EXPECT_TRUE(vue);
    EXPECT_EQ(sVu.genres, (std::vector<uint32_t>{kPorteeRythme}));
    EXPECT_EQ(sVu.noms, (std::vector<std::string>{"Rock"}));
    EXPECT_GE(sVu.lignes, kTailleKitDefaut + 2); // the kit, and the tracks' two sounds
    ASSERT_EQ(lignes[2].size(), 2u);
    ASSERT_EQ(lignes[4].size(), 2u);
    ASSERT_EQ(lignes[5].size(), 4u);
    EXPECT_GE(lignes[2][0], 0);
    for (int16_t n : lignes[2])
        EXPECT_EQ(n, lignes[2][0]);
    for (int16_t n : lignes[4])
        EXPECT_EQ(n, lignes[2][0]);
    for (int16_t n : lignes[5]) {
        EXPECT_GE(n, 0);
        EXPECT_NE(n, lignes[2][0]);
    }
    EXPECT_FALSE(EstVueBatterieEditeur(hote_));

    ASSERT_EQ(Rythme(r).nbPistes, 2);
    size_t notes[6] = {};
    for (int16_t k = 0; k < 2; k++) {
        const int16_t i = Piste(r, k).instrument;
        ASSERT_TRUE(i == 2 || i == 5) << i;
        EXPECT_STREQ(Piste(r, k).nom, i == 2 ? "Piste 2" : "Piste 5");
        for (int8_t h : Hauteurs(r, k))
            notes[i] += h >= 0;
    }
    EXPECT_EQ(notes[2], 4u); // tracks 2 and 4 shared the sound: one track now
    EXPECT_EQ(notes[5], 4u);
    EXPECT_EQ(Rythme(r).nbMesures, 1);
}

// A track whose drum sound the kit lacks takes the kit's free line of the
// same key (its strokes drawn there), and comes back with its own
// instrument; a kit that has the sound gives its line.
TEST_F(EditeurRythme, TheDrumViewPutsAForeignDrumOnTheKitLineOfItsKey)
{
    const int16_t kick = CreeInstrument(hote_, 20000 + 36, "Kick", kSortieZels);
    const int16_t caisse = CreeInstrument(hote_, 20000 + 5 * 125 + 38, "Snare 5", kSortieZels);
    ASSERT_GE(kick, 0);
    ASSERT_GE(caisse, 0);
    ASSERT_EQ((*hote_)->instruments[caisse].cleBatterie, 38);
    const int16_t r = Motif({{kick, Noires(60, 4)}, {caisse, Noires(60, 2)}}, true);
    struct Trait {
        int16_t ligne, instrument;
        int8_t hauteur;
    };
    std::vector<Trait> traits;
    int16_t ligneKick = -1, ligneCaisse = -1;
    sScript = [&](PartitionHdl p) {
        PorteeHdl b = (*p)->portees[0];
        for (int16_t n = 0; n < GetNbLois(b); n++) {
            const Instrument &ins = (*p)->instruments[GetLois(b)[n].instrument];
            if (ins.numeroSon == 20036 && ligneKick < 0)
                ligneKick = n;
            if (GetLois(b)[n].hauteur == 72 && GetLois(b)[n].tete == 0)
                ligneCaisse = n; // the kit's snare line
        }
        uint32_t t = 0;
        for (int32_t i = 0; i < (*b)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*b)->elements)[i];
            if (e.hauteur >= 0) {
                const int16_t n = GetLoiElement(b, 0, &e, nullptr, (int32_t)t);
                traits.push_back({n, n >= 0 ? GetLois(b)[n].instrument : (int16_t)-1, e.hauteur});
            }
            if (!(e.drapeaux & kDrapeauAccord))
                t += e.duree;
        }
        return (int16_t)kSortieEditeurValide;
    };
    EXPECT_EQ(EditeRythmeGuitare(hote_, r), kSortieEditeurValide);
    ASSERT_GE(ligneKick, 0);
    ASSERT_GE(ligneCaisse, 0);
    ASSERT_EQ(traits.size(), 6u);
    int surCaisse = 0, surKick = 0;
    for (const Trait &t : traits) {
        surCaisse += t.ligne == ligneCaisse && t.instrument == caisse && t.hauteur == 72;
        surKick += t.ligne == ligneKick && t.instrument == kick;
    }
    EXPECT_EQ(surCaisse, 2);
    EXPECT_EQ(surKick, 4);
    ASSERT_EQ(Rythme(r).nbPistes, 2);
    std::vector<int16_t> instruments = {Piste(r, 0).instrument, Piste(r, 1).instrument};
    std::sort(instruments.begin(), instruments.end());
    EXPECT_EQ(instruments, (std::vector<int16_t>{kick, caisse}));
}

// The editor score is laid out at the host's resolution.
TEST_F(EditeurRythme, TheEditorTakesTheHostsResolution)
{
    const int16_t r = Motif({{2, Noires(38, 4)}});
    (*hote_)->resolutionMiseEnPage = 144;
    int16_t vu = 0;
    sScript = [&](PartitionHdl p) {
        vu = (*p)->resolutionMiseEnPage;
        return (int16_t)kSortieEditeurAnnule;
    };
    EditeRythmeGuitare(hote_, r);
    EXPECT_EQ(vu, 144);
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
