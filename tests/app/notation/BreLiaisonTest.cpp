// Links as the program keeps them: the rebuild's numbering and repairs,
// the note-value classes and beam counts of beam chains, the style a new
// link takes and the chain of ties, and the arc shapes as pixels.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "BreTablature.h"
#include "TypesPortees.h"
#include "DessinTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace bre_liaison_test {

namespace {

enum : uint32_t { kNoire = 40320, kCroche = 20160, kDoubleCroche = 10080 };

struct Score {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = nullptr;
    PorteeHdl a = nullptr, b = nullptr;
    Score()
    {
        InitDonneesDocumentNatif(doc);
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        doc->partitionCourante = partition;
        a = (*partition)->portees[0];
        b = (*partition)->portees[1];
        for (PorteeHdl p : {a, b})
            AjouteElements(p, std::vector<ElementTest>(8, ElementTest{60, kNoire, 0}));
    }
    ~Score() { LibereDocumentNatif(doc); }
    static void Lie(PorteeHdl de, int32_t i, PorteeHdl vers, int32_t j, int32_t numero, int16_t genre)
    {
        SetDebutLien(de, i, numero, vers, genre);
        SetFinLien(vers, j, numero, de, genre);
    }
};

EltPortee &Elt(PorteeHdl p, int32_t i) { return ((EltPortee *)*(*p)->elements)[i]; }

std::vector<uint32_t> Arc(PorteeHdl p, int32_t i)
{
    const AttributsElement *r = GetAttributsElementIndex(p, i);
    if (!r)
        return {0, 0};
    return {r->coulee.debut.numero, r->coulee.fin.numero};
}

using V = std::vector<uint32_t>;

} // namespace

TEST(BreLiaison, RebuildNumbersFromOneAndRepairsWhatEditsLeft)
{
    Score s;
    Score::Lie(s.a, 1, s.a, 2, 5, kLienArc);      // a tie
    Score::Lie(s.a, 4, s.b, 4, 9, kLienArc);      // a slur to staff 1
    Score::Lie(s.b, 5, s.b, 6, 12, kLienLigature); // a beam on staff 1
    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Arc(s.a, 1), (V{1, 0}));
    EXPECT_EQ(Arc(s.a, 4), (V{2, 0}));
    EXPECT_EQ(Arc(s.b, 4), (V{0, 2}));
    EXPECT_EQ(GetNumeroLienDebut(s.b, 5, nullptr, kLienLigature), 3u);
    EXPECT_EQ((*s.partition)->compteurLiens, 4u);
    EXPECT_EQ(NouveauNumeroLien(s.partition), 5u);
    // Every record names its owner after the rebuild.
    EXPECT_EQ(GetAttributsElementIndex(s.b, 6)->proprietaire, 6);

    // The tie's end goes with its element: the start is cleared and the
    // record, empty now, freed.
    const uint16_t slot = Elt(s.a, 2).attributs;
    Elt(s.a, 2).attributs = kPasDAttribut;
    LibereAttributsElement(s.a, (int16_t)slot);
    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Elt(s.a, 1).attributs, kPasDAttribut);
    EXPECT_EQ(Arc(s.a, 4), (V{1, 0}));

    // A slur dragged so that it runs from element 3 back to element 1:
    // its block, shape and type, moves to element 1.
    Score::Lie(s.a, 3, s.a, 1, 40, kLienArc);
    SetFormeLiaison(s.a, 3, 1, 2, 300, -700, 3, 4);
    SetTypeLiaison(s.a, 3, 1);
    RecalculeLiaisonsPartition(s.partition);
    LiaisonCoulee c;
    ASSERT_TRUE(GetLiaisonCoulee(s.a, 1, &c));
    EXPECT_EQ(c.fin.numero, 0u);
    EXPECT_EQ(GetNumeroLienFin(s.a, 3, nullptr, kLienArc), c.debut.numero);
    EXPECT_EQ(std::vector<int>({c.dxDebut, c.dyDebut, c.positionSommet, c.hauteurSommet, c.dxFin, c.dyFin,
                                (int)c.type}),
              std::vector<int>({1, 2, 300, -700, 3, 4, 1}));
    EXPECT_FALSE(GetLiaisonCoulee(s.a, 3, nullptr)) << "element 3 only ends it";
}

// Turning an arc round writes the start of its last element and the end
// of its first: a tie already there is kept, not dropped.
TEST(BreLiaison, TurningAnArcRoundNeverDropsAValidTie)
{
    Score s;
    Score::Lie(s.a, 1, s.a, 2, 20, kLienArc); // the tie
    Score::Lie(s.a, 5, s.a, 1, 21, kLienArc); // a slur drawn backwards onto its first note
    RecalculeLiaisonsPartition(s.partition);
    const uint32_t tie = GetNumeroLienDebut(s.a, 1, nullptr, kLienArc);
    ASSERT_NE(tie, 0u);
    EXPECT_EQ(ChercheFinLien(s.a, tie, s.a, kLienArc), 2);
    EXPECT_NE(GetNumeroLienDebut(s.a, 5, nullptr, kLienArc), 0u) << "the slur is kept as it was";
}

TEST(BreLiaison, LinkingAndUnlinkingThroughTheEditingCalls)
{
    Score s;
    EXPECT_EQ(LieElements(s.a, 2, s.a, 2, kLienArc), 0);
    EXPECT_EQ(Elt(s.a, 2).attributs, kPasDAttribut);
    ASSERT_EQ(LieElements(s.a, 0, s.a, 1, kLienArc), 1);
    ASSERT_EQ(LieElements(s.a, 2, s.a, 3, kLienArc), 1);
    const uint32_t second = GetNumeroLienDebut(s.a, 2, nullptr, kLienArc);
    // 0 already starts a link and 3 already ends one: both go, and the
    // new link takes the second's number.
    ASSERT_EQ(LieElements(s.a, 0, s.a, 3, kLienArc), 1);
    EXPECT_EQ(GetNumeroLienDebut(s.a, 0, nullptr, kLienArc), second);
    EXPECT_EQ(GetNumeroLienFin(s.a, 1, nullptr, kLienArc), 0u);
    EXPECT_EQ(GetNumeroLienDebut(s.a, 2, nullptr, kLienArc), 0u);
    // Removing it by its start, as the click on a link does.
    SupprimeLienElement(s.doc, s.a, 0, kLienArc);
    EXPECT_EQ(GetNumeroLienFin(s.a, 3, nullptr, kLienArc), 0u);
    EXPECT_EQ(Elt(s.a, 0).attributs, kPasDAttribut);
}

TEST(BreLiaison, CopiedStaffKeepsItsOwnLinksUnderNewNumbers)
{
    Score s;
    Score::Lie(s.b, 0, s.b, 1, 3, kLienArc);
    Score::Lie(s.b, 2, s.a, 2, 4, kLienArc);
    RecalculeLiaisonsPartition(s.partition);
    PrepareLiensCopiePortee(s.b, 1);
    EXPECT_EQ((int32_t)GetNumeroLienDebut(s.b, 0, nullptr, kLienArc), -1);
    RecalculeLiaisonsPartition(s.partition);
    const uint32_t n = GetNumeroLienDebut(s.b, 0, nullptr, kLienArc);
    EXPECT_GT(n, 0u);
    EXPECT_EQ(ChercheFinLien(s.b, n, s.b, kLienArc), 1);
    EXPECT_EQ(GetNumeroLienDebut(s.b, 2, nullptr, kLienArc), 0u) << "the link to another staff is gone";

    LibereTableNumerosLiens();
    const uint32_t x = TraduitNumeroLien(s.partition, 77);
    EXPECT_EQ(TraduitNumeroLien(s.partition, 77), x);
    EXPECT_NE(TraduitNumeroLien(s.partition, 78), x);
    LibereTableNumerosLiens();
    EXPECT_NE(TraduitNumeroLien(s.partition, 77), x);
    LibereTableNumerosLiens();
}

TEST(BreLiaison, NoteValueClassesAndBeamCounts)
{
    struct {
        int32_t duree;
        uint8_t nolet;
        int16_t classe;
    } classes[] = {{645120, 0, -3}, {161280, 0, -1}, {80640, 0, 0},   {40320, 0, 0},
                   {13440, 0x23, 1}, {20160, 0, 1},  {629, 0, 7},      {630, 0, 6}};
    for (auto c : classes)
        EXPECT_EQ(ClasseValeurNote(c.duree, &c.nolet), c.classe) << c.duree;

    struct {
        uint32_t a, b;
        int16_t debut, fin, position;
    } comptes[] = {{kCroche, kDoubleCroche, 1, 2, 75},
                   {kDoubleCroche, kCroche, 2, 1, 25},
                   {kCroche, kCroche, 1, 1, 50}};
    for (auto c : comptes) {
        Score s;
        Elt(s.a, 0).duree = c.a;
        Elt(s.a, 1).duree = c.b;
        ASSERT_EQ(LieElements(s.a, 0, s.a, 1, kLienLigature), 1);
        int16_t debut = 0, fin = 0, position = 0;
        CalculeComptesLigatures(s.a, 0, s.a, 1, nullptr, nullptr, &debut, &fin, &position, nullptr, nullptr);
        EXPECT_EQ(std::vector<int>({debut, fin, position}), std::vector<int>({c.debut, c.fin, c.position}));
        // The link made by the editing call carries them.
        Ligature l;
        ASSERT_TRUE(GetLigature(s.a, 0, &l));
        EXPECT_EQ(std::vector<int>({l.barresDebut, l.barresFin, l.position}),
                  std::vector<int>({c.debut, c.fin, c.position}));
    }

    Score s;
    for (int32_t i = 0; i < 3; i++)
        Elt(s.a, i).duree = kCroche;
    LieElements(s.a, 0, s.a, 1, kLienLigature);
    LieElements(s.a, 1, s.a, 2, kLienLigature);
    PorteeHdl pp = nullptr, pd = nullptr;
    int32_t premier = -9, dernier = -9;
    EXPECT_EQ(ParcourtChaineLigatures(s.a, 1, &pp, &premier, &pd, &dernier, nullptr), 3);
    EXPECT_EQ(premier, 0);
    EXPECT_EQ(dernier, 2);
    EXPECT_EQ(ParcourtChaineLigatures(s.a, 5, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(BreLiaison, NewSlursTakeTheDefaultStyleOnTheSideAwayFromTheStem)
{
    const int16_t avant = GetResolution();
    SetResolution(72);
    Score s;
    Elt(s.a, 2).drapeaux |= 4; // stem down
    LieElements(s.a, 0, s.a, 1, kLienArc);
    LieElements(s.a, 2, s.a, 3, kLienArc);
    LiaisonCoulee haut, bas;
    ASSERT_TRUE(GetLiaisonCoulee(s.a, 0, &haut));
    ASSERT_TRUE(GetLiaisonCoulee(s.a, 2, &bas));
    EXPECT_EQ(std::vector<int>({haut.dxDebut, haut.dyDebut, haut.positionSommet, haut.hauteurSommet, haut.epaisseur,
                                haut.dxFin, haut.dyFin}),
              std::vector<int>({6, 8, 500, 1000, 10, 0, 8}));
    EXPECT_EQ(std::vector<int>({bas.dxDebut, bas.dyDebut, bas.hauteurSommet, bas.dxFin, bas.dyFin}),
              std::vector<int>({6, -8, -1000, 0, -8}));
    SetResolution(avant);
}

TEST(BreLiaison, AChainOfTiesStartsAtItsFirstNoteFromAnyOfItsNotes)
{
    Score s;
    for (int32_t i : {0, 1}) {
        LieElements(s.a, i, s.a, i + 1, kLienArc);
        SetTypeLiaison(s.a, i, kTypeLiaisonTenue);
    }
    for (int32_t i : {0, 1, 2})
        EXPECT_EQ(GetDebutChaineLiaisonsTenues(s.a, i), 0) << i;
    EXPECT_EQ(GetDebutChaineLiaisonsTenues(s.a, 4), -1);
    EXPECT_TRUE(IsLiaisonTenue(s.a, 1));
    // A tie drawn dashed is no tie; nor one between different pitches.
    LieElements(s.a, 4, s.a, 5, kLienArc);
    SetTypeLiaison(s.a, 4, kTypeLiaisonTenue);
    GetAttributsElementIndex(s.a, 4)->coulee.styleTrait = 4;
    EXPECT_FALSE(IsLiaisonTenue(s.a, 4));
    Elt(s.a, 2).hauteur = 62;
    EXPECT_FALSE(IsLiaisonTenue(s.a, 1));
}

TEST(BreLiaison, ArcStylesAsPixels)
{
    const int16_t avant = GetResolution();
    SetResolution(72);
    {
        Offscreen32 o(200, 100);
        ASSERT_NE(o.port, nullptr);
        DessineArcLiaison(1, 20, 50, 120, 50, 70, 70, 5, 0.0f);
        WritePortArtifact("BreLiaison_crochet.png", o.port, 200, 100);
        for (auto [x, y] : {std::pair<int, int>{20, 60}, {70, 70}, {120, 60}})
            EXPECT_GT(Encre(o.port, x, y), 600u) << x << "," << y;
        EXPECT_EQ(Encre(o.port, 70, 60), 0u);
    }
    {
        Offscreen32 o(200, 100);
        DessineArcLiaison(0, 20, 50, 120, 50, 70, 80, 8, 0.0f);
        WritePortArtifact("BreLiaison_arc.png", o.port, 200, 100);
        // The curve passes through its control point; nothing above the
        // chord.
        uint32_t milieu = 0, dessus = 0;
        for (int y = 74; y <= 86; y++)
            milieu += Encre(o.port, 70, y);
        for (int y = 0; y < 45; y++)
            for (int x = 0; x < 200; x++)
                dessus += Encre(o.port, x, y);
        EXPECT_GT(milieu, 300u);
        EXPECT_EQ(dessus, 0u);
    }
    // A vertical dashed bracket: the chord has no slope to divide by.
    {
        Offscreen32 o(200, 100);
        DessineArcLiaison(2, 50, 10, 50, 90, 70, 50, 5, 0.0f);
        int encre = 0;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 200; x++)
                encre += Encre(o.port, x, y) > 300;
        EXPECT_GT(encre, 0);
    }
    for (auto [style, x2] : {std::pair<int, int16_t>{0, 10021}, {8, 120}}) {
        Offscreen32 o(200, 100);
        DessineArcLiaison(style, 20, 50, x2, 50, 70, 70, 5, 0.0f);
        int encre = 0;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 200; x++)
                encre += Encre(o.port, x, y) > 0;
        EXPECT_EQ(encre, 0) << "style " << style;
    }
    SetResolution(avant);
}

// Links ending on a later staff wait for the flush; a flush after the
// score changed draws only what still exists, and empties the queue.
TEST(BreLiaison, DeferredLinksAreCheckedWhenFlushed)
{
    Score s;
    LieElements(s.a, 0, s.b, 1, kLienArc);
    LieElements(s.a, 2, s.a, 3, kLienLigature);
    VideLiaisonsDifferees();
    Offscreen32 o(200, 100);
    for (int32_t i : {0, 2})
        DessineLiaisonsElement(s.a, kSansOrigineMesure, i, &Elt(s.a, i), 0, (int16_t)Elt(s.a, i).attributs);
    EXPECT_EQ(GetNbLiaisonsDifferees(), 2);
    (*s.a)->nbElements = 1; // the beam's element is gone
    DessineLiaisonsDifferees(s.partition);
    EXPECT_EQ(GetNbLiaisonsDifferees(), 0);
    (*s.a)->nbElements = 8;
}

// A score with a tie, a slur over three bars and a beam, saved and read
// back: the links and every byte of their blocks survive. The file is
// left beside the drawing artifacts to open in the program.
// Objects of a staff of kind 11 are anchored at the middle of their
// extent, right edge at a link's start and left edge at its end, and an
// arc between them in layout units takes no offsets, its control point
// half-way. A tablature anchor takes its y from the staff's tablature
// record, and without a record there is none.
int32_t RectObjet(PorteeHdl, int32_t i, LongRect *r)
{
    *r = LongRect{100 + 40 * i, 120 + 40 * i, 30 + i, 51 + i};
    return 1;
}
int32_t YTablature(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 777; }

TEST(BreLiaison, AnchorsOnObjectStavesAndTablatures)
{
    Score s;
    (*s.a)->type = kPorteeGraphique;
    (*s.a)->procs.GetRectObjet = RectObjet;
    Score::Lie(s.a, 1, s.a, 3, 5, kLienArc);
    SetFormeLiaison(s.a, 1, 6, 8, 500, 1000, -4, 8);
    int32_t x = 0, y = 0;
    ASSERT_EQ(PositionAncrageLiaison(s.a, 1, 1, 0, 0, 0, 0, &x, &y), 1);
    EXPECT_EQ(std::vector<int32_t>({x, y}), std::vector<int32_t>({160, 41})) << "right edge, middle";
    ASSERT_EQ(PositionAncrageLiaison(s.a, 3, 1, 1, 0, 0, 0, &x, &y), 1);
    EXPECT_EQ(std::vector<int32_t>({x, y}), std::vector<int32_t>({220, 43})) << "left edge, middle";
    LongPoint d, c, f;
    ASSERT_EQ(CalculePointsLiaison(0, s.a, 1, 0, 0xFFFF, &d, &c, &f, nullptr, kLienArc, nullptr, nullptr), 1);
    // A slur leaves the first piece (the right edge) and reaches the last
    // (the left edge), with none of the block's offsets.
    EXPECT_EQ(std::vector<int32_t>({d.h, d.v, c.h, c.v, f.h, f.v}),
              std::vector<int32_t>({160, 41, 190, 42, 220, 43}));

    EXPECT_EQ(PositionAncrageLiaison(s.b, 2, 1, 0, 0, 1, 0, &x, &y), 0) << "no tablature record";
    TablaturePorteeHdl tab = CreeTablaturePortee(s.b, 0);
    ASSERT_NE(tab, nullptr);
    (*tab)->routines[kTabYLayout] = (ProcTablature)YTablature;
    y = 0;
    ASSERT_EQ(PositionAncrageLiaison(s.b, 2, 1, 0, 0, 1, 0, nullptr, &y), 1);
    EXPECT_EQ(y, 777);
    int32_t y0 = 0;
    ASSERT_EQ(PositionAncrageLiaison(s.b, 2, 1, 0, 0, 0, 0, nullptr, &y0), 1);
    EXPECT_NE(y0, 777) << "without the flag, the staff's own pitch position";
}

TEST(BreLiaison, LinksSurviveTheNativeFile)
{
    Score s;
    Elt(s.a, 0).hauteur = 64;
    Elt(s.a, 1).hauteur = 64;
    LieElements(s.a, 0, s.a, 1, kLienArc);
    SetTypeLiaison(s.a, 0, kTypeLiaisonTenue);
    LieElements(s.a, 2, s.a, 6, kLienArc);
    SetTraitLiaison(s.a, 2, 250);
    LieElements(s.b, 2, s.b, 3, kLienLigature);
    LieElements(s.a, 7, s.b, 7, kLienArc);
    RecalculeLiaisonsPartition(s.partition);
    const AttributsElement avant = *GetAttributsElementIndex(s.a, 2);

    const char *bin = getenv("BREVANO_BINARY_DIR");
    const std::string dossier = std::string(bin ? bin : ".") + "/test-artifacts";
    mkdir(dossier.c_str(), 0755);
    const std::string chemin = dossier + "/BreLiaison_liens.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(s.doc, chemin.c_str(), 0, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl ra = (*relu->partitionCourante)->portees[0], rb = (*relu->partitionCourante)->portees[1];
    const AttributsElement *apres = GetAttributsElementIndex(ra, 2);
    ASSERT_NE(apres, nullptr);
    EXPECT_EQ(0, memcmp(&avant.coulee, &apres->coulee, sizeof avant.coulee));
    EXPECT_TRUE(IsLiaisonTenue(ra, 0));
    EXPECT_EQ(ChercheFinLien(ra, GetNumeroLienDebut(ra, 2, nullptr, kLienArc), ra, kLienArc), 6);
    EXPECT_EQ(ChercheFinLien(rb, GetNumeroLienDebut(rb, 2, nullptr, kLienLigature), rb, kLienLigature), 3);
    PorteeHdl autre = nullptr;
    const uint32_t n = GetNumeroLienDebut(ra, 7, &autre, kLienArc);
    EXPECT_EQ(autre, rb);
    EXPECT_EQ(ChercheFinLien(rb, n, ra, kLienArc), 7);
    LibereDocumentNatif(relu);
}

}  // namespace bre_liaison_test
