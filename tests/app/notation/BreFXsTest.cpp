// Effect marks: the table and its reports, chain equality over active
// variants only, the range test from a quarter of a mark, the 'FXPR'
// clipboard bytes and paste (only entries read whole), removed and
// inserted time, and, in a score window under Xvfb, the click tool
// creating a mark at the staff's bottom and the mark drawn on screen.
#include "BreFXs.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreEffetNatif.h"
#include "BreFiles.h"
#include "BreFieldCodecs.h"
#include "BrEEditeFx.h"
#include "BreDossiers.h"
#include "EtapesDialogueTestSupport.h"
#include "BreFenetre.h"
#include "BreMarquesEffets.h"
#include "BreMemoire.h"
#include "FenetresDocumentTestSupport.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "ScrapTestSupport.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "XvfbDisplay.h"
#include "OctetsEcritsTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <cstring>
#include <vector>

namespace bre_f_xs_test {

namespace {

// The effects editor answers through its dialog loop: OK or Cancel at its
// first turn.
inline void RepondEditeurFx(bool ok)
{
    etapes_dialogue::gEtapes = {[ok](DialogPtr) { return etapes_dialogue::Choisit(ok ? 1 : 2); }};
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    ProcIdleDialogue = etapes_dialogue::JoueEtape;
    // Its resources lie in the build's installation folder.
    const char *bin = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
}

enum : int32_t { kNoire = 40320, kRonde = 161280 };

struct MarquesFX : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 8, 3);
        doc->partitionCourante = partition;
        for (int16_t k = 0; k < 3; k++)
            AppliqueHauteurParDefautPortee(Portee(k));
        (*partition)->selection = LongRect{0, 1, 0, 0};
        ZeroScrap();
    }
    void TearDown() override
    {
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    ObjetFX &Marque(int16_t k, int16_t i) const { return *GetFXPortee(Portee(k), i); }
    // A mark from debut to fin on staff k, its name given.
    int16_t Ajoute(int16_t k, int32_t debut, int32_t fin, const char *nom = "Echo")
    {
        const int16_t i = AjouteFXPortee(Portee(k));
        if (i < 0)
            return i;
        ObjetFX &m = Marque(k, i);
        m.etendue = LongRect{debut, fin, -40, -8};
        snprintf(m.nom, sizeof m.nom, "%s", nom);
        m.parametres.activiteReverb = 2;
        return i;
    }
};

std::vector<uint8_t> OctetsMarque(const ObjetFX &fx)
{
    return OctetsEcrits([&] { WriteObjetFX(&fx); });
}

void MetScrap(const std::vector<uint8_t> &octets) { MetEntreeScrap(kTypeScrapFX, octets); }

} // namespace

TEST_F(MarquesFX, TheTableAppendsRemovesAndReportsABadIndex)
{
    PorteeHdl p = Portee(0);
    ASSERT_EQ(AjouteFXPortee(p), 0);
    EXPECT_EQ(Marque(0, 0).affiche, 1);
    EXPECT_EQ(Marque(0, 0).style.taille, 9);
    EXPECT_FALSE(FXActif(&Marque(0, 0).parametres)) << "a new mark has no effect on";
    ASSERT_EQ(Ajoute(0, kNoire, 2 * kNoire, "B"), 1);
    RemetAZeroRapportsErreurs();
    SupprimeFXPortee(p, 2);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(GetNbFXPortee(p), 2);
    EXPECT_EQ(DeplaceFX(p, p, 5, nullptr), -1) << "a bad source index is reported, nothing read";
    EXPECT_EQ(GetNbRapportsErreurs(), 2);

    Handle copie = CopieTableFX(p);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(GetHandleSize(copie), (Size)(2 * sizeof(ObjetFX)));
    EXPECT_STREQ(((ObjetFX *)*copie)[1].nom, "B");
    DisposeHandleMem(copie);

    SupprimeFXPortee(p, 0);
    EXPECT_STREQ(Marque(0, 0).nom, "B") << "the later mark moves down";
    SupprimeFXPortee(p, 0);
    EXPECT_EQ((*p)->marquesEffets, nullptr) << "an emptied table gives its handle back";
    EXPECT_EQ(CopieTableFX(p), nullptr);
}

TEST(ChainesFX, InactiveVariantsDoNotCountInTheComparison)
{
    ParamFx a, b;
    InitPresetEffet(&a);
    b = a;
    b.wahGain = 7;             // resonator off: ignored
    b.overdriveTone = 3;       // distortion off
    b.reverbTemps = 1;         // reverb off
    EXPECT_TRUE(CompareParamFx(&a, &b));
    a.activiteResonateur = b.activiteResonateur = 2;
    b.fixeGain = 99;           // the fixed resonator's gain is not compared
    b.lfoFrequence = 1;        // the LFO variant is inactive
    EXPECT_TRUE(CompareParamFx(&a, &b));
    b.fixeResonanceLisse = 1;
    EXPECT_FALSE(CompareParamFx(&a, &b));
    b = a;
    a.activiteEqualizer = b.activiteEqualizer = 3;
    b.grave = 12;              // two-band field while multiband is on
    EXPECT_TRUE(CompareParamFx(&a, &b));
    b.multiBandeNiveaux[10] = 1;
    EXPECT_FALSE(CompareParamFx(&a, &b));
    b = a;
    b.activiteFlanger = 1;
    EXPECT_FALSE(CompareParamFx(&a, &b)) << "selectors always count";
}

TEST(PlageFX, AMarkLiesInARangeFromAQuarterOfItsLength)
{
    ObjetFX fx;
    memset(&fx, 0, sizeof fx);
    fx.etendue = LongRect{0, 40320, 0, 0};
    struct Cas {
        LongRect s;
        int16_t portee;
        bool dedans;
    } const cas[] = {
        {{10080, 30000, 0, 1}, 0, true},  // q = 10080
        {{10081, 30000, 0, 1}, 0, false},
        {{0, 5, 0, 1}, 0, true},          // starts inside
        {{10080, 30000, 1, 2}, 0, false}, // another staff
        {{0, 1, 0, 1}, 0, false},         // one tick holds nothing
        {{5000, 6000, 0, 0}, 0, true},    // s0 between start and q, s1 before q
    };
    for (const Cas &c : cas)
        EXPECT_EQ(FXDansPlage(&fx, c.portee, &c.s), c.dedans) << c.s.left << ".." << c.s.right;
}

// Copy with a range over the first bar of staff 0: the header, the staff
// offset, the stored mark with times from the copy origin, its selected
// byte. Pasted on staff 1 at bar 3.
TEST_F(MarquesFX, CopyingAMarkWritesTheFxprBytesAndPasteMovesIt)
{
    ASSERT_EQ(Ajoute(0, kNoire, 2 * kNoire), 0);
    Marque(0, 0).selection = 1;
    Ajoute(0, 3 * kRonde, 4 * kRonde); // outside the range
    SetVersionEcriture(0x9960);
    (*partition)->selection = LongRect{0, kRonde, 0, 0};
    EXPECT_TRUE(IsFXSelectionne(partition));
    CopieFX(partition);
    const std::vector<uint8_t> scrap = ScrapEntry(kTypeScrapFX);

    std::vector<uint8_t> attendu = {0x00, 0x00, 0x00, 0x01, 0x53, 0x46, 0x58, 0x53, 0x99, 0x60, 0x00, 0x00};
    ObjetFX relatif = Marque(0, 0); // the origin is the range's start, 0
    const std::vector<uint8_t> marque = OctetsMarque(relatif);
    attendu.insert(attendu.end(), marque.begin(), marque.end());
    attendu.push_back(0x01);
    EXPECT_EQ(scrap, attendu);
    EXPECT_EQ(CompteScrapFX(), 1);

    (*partition)->selection = LongRect{2 * kRonde, 2 * kRonde + 1, 1, 1};
    CollerFX(partition);
    ASSERT_EQ(GetNbFXPortee(Portee(1)), 1);
    EXPECT_EQ(Marque(1, 0).etendue.left, 2 * kRonde + kNoire);
    EXPECT_EQ(Marque(1, 0).etendue.right, 2 * kRonde + 2 * kNoire);
    EXPECT_STREQ(Marque(1, 0).nom, "Echo");
    EXPECT_EQ(Marque(1, 0).parametres.activiteReverb, 2);
    EXPECT_EQ(Marque(1, 0).selection, 1);
    EXPECT_EQ(memcmp(Marque(1, 0).icone, Marque(0, 0).icone, sizeof relatif.icone), 0);

    // A one-tick range copies nothing and deletes nothing.
    (*partition)->selection = LongRect{kNoire, kNoire + 1, 0, 0};
    ZeroScrap();
    CopieFX(partition);
    EXPECT_TRUE(ScrapEntry(kTypeScrapFX).empty());
    EffaceFXSelectionnes(partition);
    EXPECT_EQ(GetNbFXPortee(Portee(0)), 2);
    // A range over both marks of staff 0 deletes both.
    (*partition)->selection = LongRect{0, 8 * kRonde, 0, 0};
    EffaceFXSelectionnes(partition);
    EXPECT_EQ(GetNbFXPortee(Portee(0)), 0);
    EXPECT_EQ(GetNbFXPortee(Portee(1)), 1);
}

TEST_F(MarquesFX, AnotherMagicOrAShortBlockPastesOnlyWholeEntries)
{
    Ajoute(0, 0, kNoire, "Un");
    Ajoute(1, 0, kNoire, "Deux");
    (*partition)->selection = LongRect{0, kRonde, 0, 1};
    CopieFX(partition);
    const std::vector<uint8_t> bon = ScrapEntry(kTypeScrapFX);
    ASSERT_GT(bon.size(), 20u);
    ASSERT_EQ(bon[3], 2);
    (*partition)->selection = LongRect{4 * kRonde, 4 * kRonde + 1, 1, 1};

    std::vector<uint8_t> autre = bon;
    autre[7] = 0x54;
    MetScrap(autre);
    EXPECT_EQ(DebutLectureScrapFX(), 0);
    CollerFX(partition);
    EXPECT_EQ(GetNbFXPortee(Portee(1)), 1);

    // The count says three; the block holds the first entry and half the
    // second.
    std::vector<uint8_t> court = bon;
    court[3] = 3;
    court.resize(10 + (bon.size() - 10) * 3 / 4);
    MetScrap(court);
    CollerFX(partition);
    ASSERT_EQ(GetNbFXPortee(Portee(1)), 2);
    EXPECT_STREQ(Marque(1, 1).nom, "Un");
    EXPECT_EQ(Marque(1, 1).etendue.left, 4 * kRonde);

    // Pasted on the last staff, the second entry has no staff: only the
    // first lands.
    MetScrap(bon);
    (*partition)->selection = LongRect{0, 1, 2, 2};
    CollerFX(partition);
    ASSERT_EQ(GetNbFXPortee(Portee(2)), 1);
    EXPECT_STREQ(Marque(2, 0).nom, "Un");
}

TEST_F(MarquesFX, RemovedTimeCutsMovesOrDropsTheMarks)
{
    Ajoute(0, 10080, 40320, "A");
    Ajoute(0, 5000, 15000, "B");
    Ajoute(0, 30000, 50000, "C");
    SupprimeTempsFX(Portee(0), 0, 20160, false);
    ASSERT_EQ(GetNbFXPortee(Portee(0)), 2) << "B ends inside and goes";
    EXPECT_EQ(Marque(0, 0).etendue.left, 0);
    EXPECT_EQ(Marque(0, 0).etendue.right, 20160);
    EXPECT_EQ(Marque(0, 1).etendue.left, 30000 - 20160);
    EXPECT_EQ(Marque(0, 1).etendue.right, 50000 - 20160);

    Ajoute(1, 5000, 15000, "B");
    Ajoute(1, 30000, 50000, "C");
    SupprimeTempsFX(Portee(1), 0, 20160, true);
    ASSERT_EQ(GetNbFXPortee(Portee(1)), 2);
    EXPECT_EQ(Marque(1, 0).etendue.left, 0);
    EXPECT_EQ(Marque(1, 0).etendue.right, 10000);
    EXPECT_EQ(Marque(1, 1).etendue.left, 30000 - 20160);

    // Bars: removing bar 2 drops a mark inside it; inserting two bars at
    // bar 1 moves a later mark by their length.
    Ajoute(2, kRonde + 100, kRonde + 200, "dedans");
    Ajoute(2, 3 * kRonde, 4 * kRonde, "apres");
    SupprimeMesuresFX(Portee(2), 1, 1);
    ASSERT_EQ(GetNbFXPortee(Portee(2)), 1);
    EXPECT_EQ(Marque(2, 0).etendue.left, 2 * kRonde);
    DecaleFXInsertion(Portee(2), 1, 2, 2 * kRonde);
    EXPECT_EQ(Marque(2, 0).etendue.left, 4 * kRonde);
    EXPECT_EQ(Marque(2, 0).etendue.right, 5 * kRonde);
}

// ---- In a score window ------------------------------------------------------

namespace {
struct OutilFX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        MontreFenetreDocument(doc, true);
        DessineFenetrePartition(doc);
        RepondEditeurFx(true);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
};
} // namespace

TEST_F(OutilFX, AClickAtTheStaffBottomMakesAMarkThatEndsThereAndCancelRemovesIt)
{
    PorteeHdl p = Portee();
    // The staff reaches 60 units below its vertical origin.
    (*p)->rectLayout.bottom = (*p)->rectLayout.top + (*p)->ligneBaseLayout + EchelleTaillePortee(partition, 60);
    const LongPoint bas = {TempsVersPositionX(partition, kNoire), (*p)->rectLayout.bottom};
    ASSERT_EQ(ClicFX(doc, 0, bas), 1);
    ASSERT_EQ(GetNbFXPortee(p), 1);
    const ObjetFX &m = *GetFXPortee(p, 0);
    EXPECT_EQ(m.etendue.top, 28);
    EXPECT_EQ(m.etendue.bottom, 60);
    EXPECT_NEAR(m.etendue.left, kNoire, 200);
    EXPECT_GT(m.etendue.right, m.etendue.left);
    EXPECT_EQ(m.selection, 1);

    // The editor cancelled: the new mark goes again.
    RepondEditeurFx(false);
    const LongPoint ailleurs = {TempsVersPositionX(partition, 3 * kNoire), (*p)->rectLayout.top};
    ClicFX(doc, 0, ailleurs);
    EXPECT_EQ(GetNbFXPortee(p), 1);
}

TEST_F(OutilFX, TheMarkIsDrawnWithItsIconAndFoundUnderThePointer)
{
    PorteeHdl p = Portee();
    const int16_t i = AjouteFXPortee(p);
    ASSERT_EQ(i, 0);
    GetFXPortee(p, i)->etendue = LongRect{kNoire, 3 * kNoire, -40, -8};
    // A solid red icon.
    GetFXPortee(p, i)->couleurs[0] = 0xFF;
    GetFXPortee(p, i)->couleurs[3] = 1;
    memset(GetFXPortee(p, i)->icone, 0, sizeof GetFXPortee(p, i)->icone);
    (*p)->couchesDessinees[kCoucheMarquesEffets] = 1;
    DessineFenetrePartition(doc);

    LongRect r;
    GetRectFX(p, i, &r);
    const LongPoint milieu = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(TrouveFXAuPoint(doc, p, milieu, nullptr), 0);
    const LongPoint dehors = {r.right + 50, r.bottom + 50};
    EXPECT_EQ(TrouveFXAuPoint(doc, p, dehors, nullptr), -1);
    (*p)->couchesDessinees[kCoucheMarquesEffets] = 0;
    EXPECT_EQ(TrouveFXAuPoint(doc, p, milieu, nullptr), -1) << "the effect layer is off";
    (*p)->couchesDessinees[kCoucheMarquesEffets] = 1;

    Rect fenetre;
    ASSERT_TRUE(RectPartitionVersFenetre(doc, &r, &fenetre));
    // The 32-pixel icon square at the mark's top left is red.
    const int16_t cote = (int16_t)EchelleResolution(32);
    const Rect icone = {fenetre.top, fenetre.left, (int16_t)(fenetre.top + cote), (int16_t)(fenetre.left + cote)};
    const int rouges = ComptePixelsDocument(doc, icone, [](const RGBColor &c) {
        return c.red > 0xE000 && c.green < 0x2000 && c.blue < 0x2000;
    });
    EXPECT_GT(rouges, cote * cote / 2);
}

// A mark placed on the staff's lines (on a note) stands above the top line,
// as drawn, found and saved: its red icon leaves the lines and the notes
// between them clear.
TEST_F(OutilFX, AMarkPlacedOnTheLinesStandsAboveTheStaff)
{
    PorteeHdl p = Portee();
    const int16_t i = AjouteFXPortee(p);
    ASSERT_EQ(i, 0);
    GetFXPortee(p, i)->etendue = LongRect{kNoire, 3 * kNoire, -20, 12};
    GetFXPortee(p, i)->couleurs[0] = 0xFF;
    GetFXPortee(p, i)->couleurs[3] = 1;
    memset(GetFXPortee(p, i)->icone, 0, sizeof GetFXPortee(p, i)->icone);
    (*p)->couchesDessinees[kCoucheMarquesEffets] = 1;
    DessineFenetrePartition(doc);

    // The staff's lines from the top one down to the base line.
    const int32_t base = (*p)->rectLayout.top + (*p)->ligneBaseLayout;
    const int32_t haut = base - (int32_t)((float)(*p)->NbInterlignes * (*p)->interligneLayout);
    ASSERT_GT(base, haut);
    LongRect r;
    GetRectFX(p, i, &r);
    EXPECT_LT(r.bottom, haut) << "the mark stands above the top line";
    EXPECT_EQ(r.bottom - r.top, EchelleTaillePortee(partition, 32)) << "its height kept";
    const LongPoint milieu = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(TrouveFXAuPoint(doc, p, milieu, nullptr), 0) << "found where it is drawn";

    LongRect lignes = {r.left, haut, r.right, base};
    Rect fenetre;
    ASSERT_TRUE(RectPartitionVersFenetre(doc, &lignes, &fenetre));
    const auto Rouge = [](const RGBColor &c) { return c.red > 0xE000 && c.green < 0x2000 && c.blue < 0x2000; };
    EXPECT_EQ(ComptePixelsDocument(doc, fenetre, Rouge), 0) << "the icon covers the lines";
    Rect icone;
    ASSERT_TRUE(RectPartitionVersFenetre(doc, &r, &icone));
    EXPECT_GT(ComptePixelsDocument(doc, icone, Rouge), 100) << "the icon is drawn above";
}

}  // namespace bre_f_xs_test
