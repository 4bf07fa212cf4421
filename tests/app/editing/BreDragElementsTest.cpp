// Element drags: the storing rules of stems and offsets, the step commands
// on a selection, and real drags in a score window under Xvfb with the X
// mouse driven by xdotool: a note dragged up inside its range changes only
// its pitch, dropped elsewhere in its bar it moves in time, and a range
// moved onto staves that cannot take it leaves the file as it was.
#include "Annulation.h"
#include "BrePaletteTablature.h"
#include "AttributsElement.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreClicPartition.h"
#include "BreHitPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDragElements.h"
#include "BreFenetre.h"
#include "BreLiaison.h"
#include "BreEvenements.h"
#include "ChildProcess.h"
#include "ModeleTestSupport.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MetriquesPortee.h"
#include "MouseKeys.h"
#include "MusiqueTestSupport.h"
#include "Pictures.h"
#include "PngArtifact.h"
#include "PngArtifacts.h"
#include "Rasteriser.h"
#include "BreTablature.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SourisXvfbTestSupport.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"
#include "SPOSITIO.h"
#include "TempsElements.h"
#include "Portees.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bre_drag_elements_test {

namespace {

const uint32_t kNoire = 40320;

struct VueElement {
    int hauteur;
    uint32_t duree;
    bool operator==(const VueElement &o) const { return hauteur == o.hauteur && duree == o.duree; }
};

std::ostream &operator<<(std::ostream &os, const VueElement &v)
{
    return os << "{" << v.hauteur << "," << v.duree << "}";
}

std::vector<VueElement> Vue(PorteeHdl portee)
{
    std::vector<VueElement> v;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        v.push_back({e.hauteur, e.duree});
    }
    return v;
}

} // namespace

TEST(ReglesDrag, StemsOffsetsAndPitchesStopAtTheirBounds)
{
    struct Cas {
        int32_t valeur;
        uint8_t longueur;
        bool basse;
    };
    // Through zero the stem flips and never stores 0; beyond a byte it stops.
    for (const Cas &c : std::vector<Cas>{{-30, 30, false}, {30, 30, true}, {0, 1, true}, {-1, 1, false},
                                         {200, 127, true}, {-128, 127, false}, {127, 127, true}}) {
        uint8_t l = 0;
        Boolean b = false;
        ValeurHampeTiree(c.valeur, &l, &b);
        EXPECT_EQ(l, c.longueur) << c.valeur;
        EXPECT_EQ((bool)b, c.basse) << c.valeur;
    }
    // Beamed stems keep at least 16; negative values point down.
    for (const Cas &c : std::vector<Cas>{{3, 16, false}, {0, 16, false}, {-2, 16, true}, {-40, 40, true},
                                         {500, 127, false}}) {
        uint8_t l = 0;
        Boolean b = false;
        ValeurHampeGroupe(c.valeur, &l, &b);
        EXPECT_EQ(l, c.longueur) << c.valeur;
        EXPECT_EQ((bool)b, c.basse) << c.valeur;
    }
    EXPECT_EQ(BorneDecalage(25, 20), 20);
    EXPECT_EQ(BorneDecalage(-21, 20), -20);
    EXPECT_EQ(BorneDecalage(-40, 32), -32);
    EXPECT_EQ(BorneDecalage(150, 100), 100);
    EXPECT_EQ(BorneDecalage(-7, 100), -7);
    EXPECT_EQ(HauteurTransposee(126, 12), 127);
    EXPECT_EQ(HauteurTransposee(5, -12), -1);
    EXPECT_EQ(HauteurTransposee(60, -12), 48);
}

TEST(PasSelection, TranspositionStopsAt127AndLeavesRestsAlone)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 2, 1);
    PorteeHdl portee = (*partition)->portees[0];
    AjouteElements(portee, {{126, kNoire, 0}, {-1, kNoire, 0}, {60, 2 * kNoire, 0}});
    (*partition)->selection = LongRect{0, (int32_t)(4 * kNoire), 0, 0};
    TransposeSelectionDemiTons(partition, 12, 0);
    EXPECT_EQ(Vue(portee), (std::vector<VueElement>{{127, kNoire}, {-1, kNoire}, {72, 2 * kNoire}}));
    DisposePartition(partition);
}

TEST(PasSelection, ADroppedNoteJoinsAChordOnlyWhereAnElementStartsExactly)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 1, 1);
    PorteeHdl portee = (*partition)->portees[0];
    AjouteElements(portee, {{60, kNoire, 0}, {-1, kNoire, 0}, {-2, 2 * kNoire, 0}});
    EXPECT_TRUE(RejointAccord(portee, 0, -1));
    EXPECT_FALSE(RejointAccord(portee, 0, 0)) << "not with itself";
    EXPECT_TRUE(RejointAccord(portee, kNoire, -1));
    EXPECT_FALSE(RejointAccord(portee, kNoire + 1, -1));
    EXPECT_FALSE(RejointAccord(portee, 2 * kNoire, -1)) << "a blank takes no chord";
    DisposePartition(partition);
}

TEST(PasSelection, ForcedStemsSetTheStemBitDownAndClearItUp)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
    PorteeHdl portee = (*partition)->portees[0];
    AjouteElements(portee, {{60, kNoire, 0x04}, {62, kNoire, 0}, {-1, 2 * kNoire, 0}});
    (*partition)->selection = LongRect{0, (int32_t)(4 * kNoire), 0, 0};
    AppliqueProprieteSelection(doc, 2);
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    EXPECT_EQ(e[0].hampeForcee, 2);
    EXPECT_EQ(e[0].drapeaux & 0x04, 0);
    EXPECT_EQ(e[2].hampeForcee, 0) << "rests keep their direction";
    AppliqueProprieteSelection(doc, 1);
    e = (const EltPortee *)*(*portee)->elements;
    EXPECT_EQ(e[1].hampeForcee, 1);
    EXPECT_EQ(e[1].drapeaux & 0x04, 0x04);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// A score window with two standard staves: staff 0 holds two E4 quarters
// and a half rest in bar 1, staff 1 a whole rest; the other bars rest.
struct FenetreDrag : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        SetOutilEdite(kModeModifie);
        Prefs.EchoNoteDeplacee = 0;
        Prefs.EchoNotePosee = 0;
        Prefs.EditeMesureStrict = 1;
        ASSERT_TRUE(x.Start(1600, 1200));
        PrepareMusique();
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 4, 2);
        AjouteElements(Portee(0), {{64, kNoire, 0}, {64, kNoire, 0}, {-1, 2 * kNoire, 0}, {-1, 4 * kNoire, 0},
                                   {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}});
        AjouteElements(Portee(1), {{-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0},
                                   {-1, 4 * kNoire, 0}});
        MontreFenetreDocument(doc, true);
        Dessine();
        SetHorlogeDocuments(HorlogeFixe);
    }
    void TearDown() override
    {
        SetHorlogeDocuments(nullptr);
        FermeToutesFenetres();
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    void Dessine() { DessineFenetrePartition(doc); }
    Point Global(Point p) const { return PointGlobalDocument(doc, p); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    // The window point of element i of staff k.
    Point PointElement(int16_t k, int32_t i)
    {
        Point p = {0, 0};
        EXPECT_TRUE(GetPointElementFenetre(doc, Portee(k), i, false, &p));
        return p;
    }
    // Presses at a, and while `drag` runs moves to b and releases.
    template <typename F>
    void GlisseAvec(Point a, Point b, F drag)
    {
        GlisseSourisX(Fenetre(), Global(a), Global(b), drag, "0.4");
    }
    // Presses at a, and while the drag runs moves to b and releases.
    void Glisse(PorteeHdl portee, int32_t i, Point a, Point b)
    {
        GlisseAvec(a, b, [&] {
            LongPoint position = {0, 0};
            PointFenetreVersPositionPortee(doc, portee, a, &position, 0);
            DragElementPortee(doc, 0, portee, i, position, a, nullptr, false);
        });
    }
    // The notes of staff k of the saved file: (start, pitch).
    std::vector<std::pair<uint32_t, int>> NotesSauvees(const std::string &chemin, int16_t k)
    {
        std::vector<std::pair<uint32_t, int>> notes;
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_NE(relu, nullptr);
        if (!relu)
            return notes;
        PorteeHdl portee = (*relu->partitionCourante)->portees[k];
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
            if (e.hauteur >= 0)
                notes.push_back({GetTempsElement(portee, i), e.hauteur});
        }
        LibereDocumentNatif(relu);
        return notes;
    }
};

TEST_F(FenetreDrag, ANoteDraggedUpInItsRangeChangesPitchAndDroppedLaterInItsBarMovesInTime)
{
    const float interligne = (*Portee(0))->interligneFenetre;
    const Point tete = PointElement(0, 0);
    // Two half-spaces up, straight above the head.
    Glisse(Portee(0), 0, tete, Point{(int16_t)(tete.v - (int16_t)interligne), tete.h});
    const std::string haut = CheminTemporaire("haut.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, haut.c_str(), 0, false));
    EXPECT_EQ(NotesSauvees(haut, 0), (std::vector<std::pair<uint32_t, int>>{{0, 67}, {kNoire, 64}}));
    EXPECT_EQ(GetActionDerniereUnit(doc), 23);

    // Then at the same height over the half rest: the note leaves its own
    // duration and moves to the drop time.
    Dessine();
    const Point depart = PointElement(0, 0);
    const Point repos = PointElement(0, 2);
    Glisse(Portee(0), 0, depart, Point{depart.v, (int16_t)(repos.h + 2)});
    EXPECT_TRUE(doc->modifie);
    const std::string loin = CheminTemporaire("loin.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, loin.c_str(), 0, false));
    const auto notes = NotesSauvees(loin, 0);
    ASSERT_EQ(notes.size(), 2u);
    bool deplacee = false;
    for (auto &n : notes)
        if (n.second == 67) {
            EXPECT_GE(n.first, kNoire) << "the G moved later in its bar";
            EXPECT_LT(n.first, 4 * kNoire);
            deplacee = true;
        }
    EXPECT_TRUE(deplacee);
}

TEST_F(FenetreDrag, StemAndAccidentalDragsStoreWithinTheirBounds)
{
    const Point tete = PointElement(0, 0);
    // Far down: the upward stem goes through zero and points down, long.
    GlisseAvec(tete, Point{(int16_t)(tete.v + 300), tete.h}, [&] { TireHampe(doc, Portee(0), 0, tete); });
    EltPortee e = ((const EltPortee *)*(*Portee(0))->elements)[0];
    EXPECT_EQ(e.drapeaux & 0x04, 0x04);
    EXPECT_EQ(e.longueurHampe, 127);
    EXPECT_EQ(GetActionDerniereUnit(doc), 23);
    // Far right: the accidental's offset stops at -20.
    GlisseAvec(tete, Point{tete.v, (int16_t)(tete.h + 300)}, [&] { TireDecalageAlteration(doc, Portee(0), 0, tete); });
    e = ((const EltPortee *)*(*Portee(0))->elements)[0];
    EXPECT_EQ((int8_t)e.octet2, -20);
    // Symbols stop at 32 both ways.
    GlisseAvec(tete, Point{(int16_t)(tete.v - 300), (int16_t)(tete.h + 300)},
               [&] { TireDecalageElement(doc, Portee(0), 0, tete); });
    e = ((const EltPortee *)*(*Portee(0))->elements)[0];
    EXPECT_EQ((int8_t)e.octets4[0], 32);
    EXPECT_EQ((int8_t)e.octets4[1], -32);
    EXPECT_EQ(((const EltPortee *)*(*Portee(0))->elements)[1].octets4[0], 0) << "the other note stays";
}

TEST_F(FenetreDrag, ARangeMovedOneStaffDownLeavesItsPlaceAndKeepsItsPitches)
{
    // A third staff to receive the second one.
    PorteeHdl troisieme = NouvellePortee(partition, kPorteeStandard);
    AppliqueHauteurParDefautPortee(troisieme);
    AjouteElements(troisieme, {{-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}});
    RecalculeGeometriePortees(partition);
    Dessine();
    (*partition)->selection = LongRect{0, (int32_t)(4 * kNoire), 0, 1};
    const Point tete = PointElement(0, 0);
    const Point bas = {(int16_t)(tete.v + ((*Portee(1))->bornes.top - (*Portee(0))->bornes.top)), tete.h};
    Glisse(Portee(0), 0, tete, bas);
    const std::string chemin = CheminTemporaire("descendu.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    EXPECT_EQ(NotesSauvees(chemin, 0), (std::vector<std::pair<uint32_t, int>>{}));
    EXPECT_EQ(NotesSauvees(chemin, 1), (std::vector<std::pair<uint32_t, int>>{{0, 64}, {kNoire, 64}}));
}

// With Shift held, a held click on the shown selection, away from any
// head, drags the whole selection: here one staff down.
TEST_F(FenetreDrag, AShiftHeldClickOnTheSelectionDragsIt)
{
    PorteeHdl troisieme = NouvellePortee(partition, kPorteeStandard);
    AppliqueHauteurParDefautPortee(troisieme);
    AjouteElements(troisieme, {{-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}});
    RecalculeGeometriePortees(partition);
    (*partition)->selection = LongRect{0, (int32_t)(4 * kNoire), 0, 0};
    (*partition)->selectionAffichee = 1;
    Dessine();
    // Between the two heads, on the staff's top line.
    const Point a = PointElement(0, 0), b = PointElement(0, 1);
    const ::Portee *p0 = *Portee(0);
    const Point ici = {(int16_t)(p0->bornes.top + p0->ligneBaseFenetre - 4 * (int32_t)p0->interligneFenetre),
                       (int16_t)((a.h + b.h) / 2)};
    ResultatClic r;
    ASSERT_EQ(TesteClicPartition(doc, ici, &r), doc);
    ASSERT_EQ(r.genre, 9u) << "the staff, nothing particular";
    const Point bas = {(int16_t)(ici.v + ((*Portee(1))->bornes.top - (*Portee(0))->bornes.top)), ici.h};

    LanceXdotool({"keydown", "shift"});
    PumpUntil([] { return IsShiftKeyDown() != 0; });
    GlisseAvec(ici, bas, [&] { ClicObjetPartition(doc, ici); });
    LanceXdotool({"keyup", "shift"});
    const std::string chemin = CheminTemporaire("shift.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    EXPECT_EQ(NotesSauvees(chemin, 0), (std::vector<std::pair<uint32_t, int>>{}));
    EXPECT_EQ(NotesSauvees(chemin, 1), (std::vector<std::pair<uint32_t, int>>{{0, 64}, {kNoire, 64}}));
}

TEST_F(FenetreDrag, ARangeMovedWhereAStaffCannotTakeItLeavesTheFileAsItWas)
{
    (*partition)->selection = LongRect{0, (int32_t)(4 * kNoire), 0, 1};
    const std::string avant = CheminTemporaire("avant.zel"), apres = CheminTemporaire("apres.zel");
    // The editing time the file keeps (whole seconds) must not tick over
    // between the two saves.
    doc->natif.tempsEdition = doc->natif.dernierUsage = 0;
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, avant.c_str(), 0, false));
    // Dropping staff 0's note onto staff 1 would send staff 1 below the last.
    const Point tete = PointElement(0, 0);
    const Point bas = PointElement(1, 1);
    Glisse(Portee(0), 0, tete, Point{bas.v, (int16_t)(bas.h + 4)});
    EXPECT_EQ(GetActionDerniereUnit(doc), 23) << "the move was tried";
    doc->natif.tempsEdition = doc->natif.dernierUsage = 0;
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, apres.c_str(), 0, false));
    EXPECT_TRUE(OctetsDuFichier(avant) == OctetsDuFichier(apres));
}

// A dragged note takes its tied notes along: the chain is found from any
// of its notes, a slur (arc type 0) is no tie, and the chain stops at the
// staff's own ties.
TEST(PasSelection, TheTiedChainOfADraggedNoteIsMarkedFromItsFirstNote)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 2, 1);
    PorteeHdl p = (*partition)->portees[0];
    AjouteElements(p, std::vector<ElementTest>(6, ElementTest{60, kNoire, 0}));
    auto lie = [&](int32_t a, int32_t b, int32_t numero, uint32_t type) {
        SetDebutLien(p, a, numero, nullptr, kLienArc);
        SetFinLien(p, b, numero, nullptr, kLienArc);
        GetAttributsElementIndex(p, a)->coulee.type = type;
    };
    lie(0, 1, 1, 0); // a slur
    lie(1, 2, 2, 2);
    lie(2, 3, 3, 2);
    lie(4, 5, 4, 2);
    auto marques = [&] {
        std::string s;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            EltPortee *e = &((EltPortee *)*(*p)->elements)[i];
            s += (e->drapeaux2 & 0x04) ? "m" : ".";
            e->drapeaux2 &= (uint8_t)~0x04;
        }
        return s;
    };
    struct Cas {
        int32_t element, nombre;
        const char *marques;
    } cas[] = {{2, 3, ".mmm.."}, {3, 3, ".mmm.."}, {0, 1, "m....."}, {5, 2, "....mm"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(MarqueChaineTenues(p, c.element), c.nombre);
        EXPECT_EQ(marques(), c.marques);
    }
    DisposePartition(partition);
}

// A held click on a note head in modify mode goes through the score's
// click dispatcher: the hit test names the head (kind 66) and the drag
// follows the mouse.
TEST_F(FenetreDrag, AHeldClickOnAHeadDragsItThroughTheClickDispatcher)
{
    const Point tete = PointElement(0, 0);
    LongPoint position = {0, 0};
    PointFenetreVersPositionPortee(doc, Portee(0), tete, &position, 0);
    ResultatClic r = {};
    r.indexPage = -1;
    TesteClicContenuPortee(doc, &r, Portee(0), 0, tete, position);
    EXPECT_EQ(r.genre, 66u);
    EXPECT_EQ(r.element, 0);

    const float interligne = (*Portee(0))->interligneFenetre;
    GlisseAvec(tete, Point{(int16_t)(tete.v - (int16_t)interligne), tete.h}, [&] { ClicObjetPartition(doc, tete); });
    EXPECT_EQ(((const EltPortee *)*(*Portee(0))->elements)[0].hauteur, 67);
    EXPECT_EQ(GetActionDerniereUnit(doc), 23);
}

// A picture on a staff answers the click dispatcher: the hit test names an
// unselected graphic object, a held click drags it with the mouse and
// leaves it selected, and in erase mode a click removes it. The click
// lies above the bar's rest, which would take it where it is drawn.
TEST_F(FenetreDrag, APictureIsDraggedAndErasedThroughTheClickDispatcher)
{
    Point ici = PointElement(0, 3);
    ici.v = (int16_t)(ici.v - 4 * (*Portee(0))->interligneFenetre);
    LongPoint position = {0, 0};
    PointFenetreVersPositionPortee(doc, Portee(0), ici, &position, 0);
    const int16_t i = AjouteGraphiqueVide(Portee(0));
    ASSERT_GE(i, 0);
    GetGraphique(Portee(0), i)->ancreX = 1;
    GetGraphique(Portee(0), i)->selectionne = 0;
    const LongRect r0 = {position.h - 60, position.h + 60, position.v - 20, position.v + 20};
    SetRectGraphique(Portee(0), i, &r0);
    LongRect avant;
    GetRectGraphiqueAncre(Portee(0), i, &avant);

    ResultatClic r = {};
    r.indexPage = -1;
    TesteClicContenuPortee(doc, &r, Portee(0), 0, ici, position);
    EXPECT_EQ(r.genre, 135u);
    EXPECT_EQ(r.indexObjetAttache, i);

    GlisseAvec(ici, Point{ici.v, (int16_t)(ici.h + 80)}, [&] { ClicObjetPartition(doc, ici); });
    ASSERT_EQ(GetNbGraphiques(Portee(0)), 1);
    LongRect apres;
    GetRectGraphiqueAncre(Portee(0), 0, &apres);
    EXPECT_GT(apres.left, avant.left + 20);
    EXPECT_EQ(GetGraphique(Portee(0), 0)->selectionne, 1);

    SetOutilEdite(kModeEfface);
    const Point sur = {ici.v, (int16_t)(ici.h + 80)};
    r = {};
    r.indexPage = -1;
    PointFenetreVersPositionPortee(doc, Portee(0), sur, &position, 0);
    TesteClicContenuPortee(doc, &r, Portee(0), 0, sur, position);
    EXPECT_EQ(r.genre, 136u);
    ClicObjetPartition(doc, sur);
    EXPECT_EQ(GetNbGraphiques(Portee(0)), 0);
    SetOutilEdite(kModeModifie);
}

// Element i of staff k made a full E4 quarter, as entry makes it, so that
// it is drawn.
static void NoteCompleteDe(PorteeHdl p, int32_t i)
{
    EltPortee e;
    InitElementPortee(p, &e, 64, kNoire);
    ((EltPortee *)*(*p)->elements)[i] = e;
    InvalideTempsElements(p, 0);
}

// The window point of a staff's bottom line and half its line spacing.
static int32_t BasFenetrePortee(SDoc *doc, PorteeHdl p)
{
    Point pt = {0, 0};
    PositionPorteeVersPointFenetre(doc, p, LongPoint{0, (*p)->rectLayout.top + (*p)->ligneBaseLayout}, &pt, nullptr);
    return pt.v;
}

static int EncreFenetre(SDoc *doc, const Rect &r)
{
    return ComptePixelsDocument(
        doc, r, [](const RGBColor &c) { return c.red < 0xC000 || c.green < 0xC000 || c.blue < 0xC000; });
}

// The moved elements are shown by a picture recorded from the window's own
// drawing: played into a blank image so that the head lands at (60, 60),
// its ink lies around that point and nowhere else; its extents are the
// note's step and position.
TEST_F(FenetreDrag, TheFeedbackPictureHoldsTheNoteAsTheWindowDrawsIt)
{
    (*Portee(0))->procs.InitMetriques(Portee(0));
    NoteCompleteDe(Portee(0), 1);
    Dessine();
    const Point tete = PointElement(0, 1);
    const int32_t indices[] = {1};
    ImageRetourDrag im = EnregistreImageRetour(doc, Portee(0), indices, 1);
    ASSERT_NE(im.image, nullptr);
    EXPECT_EQ(im.gauche, tete.h);
    EXPECT_EQ(im.droite, tete.h);
    EXPECT_EQ(im.pasBas, 0) << "E4 lies on the bottom line";
    EXPECT_EQ(im.pasHaut, 0);

    OffPtr off = Image(200, 120, Rgba(255, 255, 255), false);
    GrafPtr avant = qd.thePort;
    _SetPort((GrafPtr)off.get());
    const int16_t dh = (int16_t)(60 - tete.h), dv = (int16_t)(60 - tete.v);
    const Rect dst = {(int16_t)(-2000 + dv), (int16_t)(-2000 + dh), (int16_t)(2000 + dv), (int16_t)(2000 + dh)};
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    DrawPicture(im.image, &dst);
    _SetPort(avant);
    WritePngArtifact(off.get(), "drag-feedback-picture");
    KillPicture(im.image);
    int pres = 0, loin = 0;
    for (int32_t y = 0; y < 120; y++)
        for (int32_t x = 0; x < 200; x++) {
            const Px p = Get(off.get(), x, y);
            const bool encre = p.r < 0x80 && p.g < 0x80 && p.b < 0x80;
            if (!encre)
                continue;
            if (std::abs(x - 60) <= 12 && y <= 72)
                pres++;
            else
                loin++;
        }
    EXPECT_GE(pres, 20) << "the head and its stem";
    EXPECT_EQ(loin, 0) << "neither staff lines nor other elements";
}

// Shown one staff down and four steps lower, the note lands on the second
// staff at its own horizontal place, below it, with its two ledger lines.
TEST_F(FenetreDrag, TheFeedbackPictureFollowsTheMouseOntoAnotherStaffWithLedgerLines)
{
    (*Portee(0))->procs.InitMetriques(Portee(0));
    NoteCompleteDe(Portee(0), 1);
    Dessine();
    const Point tete = PointElement(0, 1);
    const int32_t indices[] = {1};
    ImageRetourDrag im = EnregistreImageRetour(doc, Portee(0), indices, 1);
    ASSERT_NE(im.image, nullptr);
    const int32_t bas1 = BasFenetrePortee(doc, Portee(1));
    const float demi = (*Portee(1))->interligneFenetre / 2.0f;
    const int16_t v = (int16_t)(bas1 + std::lround(4 * demi)), h = tete.h;
    const Rect tete1 = {(int16_t)(v - 3), (int16_t)(h - 3), (int16_t)(v + 4), (int16_t)(h + 4)};
    const int16_t yLigne = (int16_t)(bas1 + std::lround(2 * demi));
    const int16_t largeur = (int16_t)std::max(6.0f, (*Portee(1))->largeurTeteFenetre);
    // Left of the head, where neither its stem nor the head itself reach.
    const Rect ligne = {yLigne, (int16_t)(h - largeur), (int16_t)(yLigne + 1), (int16_t)(h - 1)};
    EXPECT_EQ(EncreFenetre(doc, tete1), 0);
    const int avantLigne = EncreFenetre(doc, ligne);
    DessineImageRetour(doc, Portee(0), im, 1, 0, -4);
    KillPicture(im.image);
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    WritePortArtifact("drag-feedback-window", GetDialogPort(doc->dialogue), h + 200, v + 60);
    _SetPort(avant);
    EXPECT_GE(EncreFenetre(doc, tete1), 20) << "the head below the second staff";
    EXPECT_GE(EncreFenetre(doc, ligne) - avantLigne, largeur / 2) << "the ledger line of C4";
}

// String and fret follow the pitch on the staff's tablature (the fret in the
// first byte, the string in the second); on a tablature staff the
// semitone step moves the fret and the vertical step the string, the pitch
// following from both.
TEST(TablatureDrag, StringAndFretFollowThePitch)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 2, 2);
    PorteeHdl portee = (*partition)->portees[0];
    ASSERT_NE(CreeTablaturePortee(portee, 0), nullptr);
    AjouteElements(portee, {{64, kNoire, 0}, {67, kNoire, 0}, {-1, 2 * kNoire, 0}});
    const struct {
        int hauteur, corde, cas;
    } cas[] = {{64, 0, 0}, {67, 0, 3}, {62, 1, 3}, {40, 5, 0}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.hauteur);
        EltPortee e = ((EltPortee *)*(*portee)->elements)[0];
        e.hauteur = (int8_t)c.hauteur;
        ASSERT_TRUE(SuitTablatureHauteur(portee, &e));
        const uint8_t *octets = (const uint8_t *)&e.positionTablature;
        EXPECT_EQ(octets[0], c.cas);
        EXPECT_EQ(octets[1], c.corde);
    }
    EltPortee silence = ((EltPortee *)*(*portee)->elements)[2];
    const uint16_t avant = silence.positionTablature;
    EXPECT_FALSE(SuitTablatureHauteur(portee, &silence));
    EXPECT_EQ(silence.positionTablature, avant);
    EltPortee sans = ((EltPortee *)*(*portee)->elements)[1];
    EXPECT_FALSE(SuitTablatureHauteur((*partition)->portees[1], &sans)) << "no tablature";

    (*portee)->type = kPorteeTablature;
    EltPortee *g = &((EltPortee *)*(*portee)->elements)[1];
    ASSERT_TRUE(SuitTablatureHauteur(portee, g));
    (*partition)->selection = LongRect{(int32_t)kNoire, (int32_t)(2 * kNoire), 0, 0};
    TransposeSelectionDemiTons(partition, 2, 0);
    g = &((EltPortee *)*(*portee)->elements)[1];
    EXPECT_EQ(GetCordeElement(g), 0);
    EXPECT_EQ(GetCaseElement(g), 5);
    EXPECT_EQ(g->hauteur, 69);
    SetPasVerticalElement(portee, 1, 1);
    g = &((EltPortee *)*(*portee)->elements)[1];
    EXPECT_EQ(PasVerticalElement(portee, 1), 1);
    EXPECT_EQ(GetCaseElement(g), 5);
    EXPECT_EQ(g->hauteur, 59 + 5);
    SetPasVerticalElement(portee, 1, 6);
    EXPECT_EQ(PasVerticalElement(portee, 1), 1) << "beyond the six strings";
    DisposePartition(partition);
}

// A note dragged up on a staff shown with its tablature: the tablature
// values follow while it moves and stay with the new pitch.
TEST_F(FenetreDrag, TablatureValuesFollowANoteDraggedUp)
{
    ASSERT_NE(CreeTablaturePortee(Portee(0), 0), nullptr);
    EltPortee *e = &((EltPortee *)*(*Portee(0))->elements)[0];
    ASSERT_TRUE(SuitTablatureHauteur(Portee(0), e));
    RecalculeGeometriePortees(partition);
    Dessine();
    const float interligne = (*Portee(0))->interligneFenetre;
    const Point tete = PointElement(0, 0);
    Glisse(Portee(0), 0, tete, Point{(int16_t)(tete.v - (int16_t)interligne), tete.h});
    e = &((EltPortee *)*(*Portee(0))->elements)[0];
    EXPECT_EQ(e->hauteur, 67);
    EXPECT_EQ(GetCordeElement(e), 0);
    EXPECT_EQ(GetCaseElement(e), 3);
}

// A drag that starts on a tablature staff puts the tablature cursor on the
// element's string and fret, even when the button is already up.
TEST_F(FenetreDrag, ADragOnATablatureStaffPutsTheCursorOnItsStringAndFret)
{
    ASSERT_NE(CreeTablaturePortee(Portee(0), 0), nullptr);
    (*Portee(0))->type = kPorteeTablature;
    EltPortee *e = &((EltPortee *)*(*Portee(0))->elements)[0];
    SetCordeCaseElement(e, 2, 5);
    SetPosCordeTablature(-1);
    SetPosCaseTablature(0);
    const Point p = PointElement(0, 0);
    LongPoint position = {0, 0};
    PointFenetreVersPositionPortee(doc, Portee(0), p, &position, 0);
    DragElementPortee(doc, 0, Portee(0), 0, position, p, nullptr, false);
    EXPECT_EQ(GetPosCordeTablature(), 2);
    EXPECT_EQ(GetPosCaseTablature(), 5);
    (*Portee(0))->type = kPorteeStandard;
}

}  // namespace bre_drag_elements_test
