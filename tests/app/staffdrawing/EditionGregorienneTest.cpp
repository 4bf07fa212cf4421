// Gregorian editing in layout points: entering notes and divisiones into
// and beside neumes, the full-neume warning, restyling, erasing, dragging,
// hit tests and the help text.
#include "BrePaletteApparence.h"
#include "BrePaletteGregorien.h"
#include "BrePalettes.h"
#include "EditionGregorienne.h"

#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreHitPortee.h"
#include "ColorCursors.h"
#include "Resources.h"
#include "GregorienTestSupport.h"
#include "PorteeGregorienne.h"
#include "PositionsElements.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const uint32_t kNoire = 40320, kDoubleCroche = 10080;

std::string Liens(const PorteeGregorienneTest &g)
{
    std::string s;
    for (int32_t i = 0; i < g.Nb(); i++) {
        const bool d = GetLienDebutNeume(g.portee, i) != 0, f = GetLienFinNeume(g.portee, i) != 0;
        s += d && f ? "x" : d ? "s" : f ? "e" : ".";
    }
    return s;
}

// The stored bytes of the elements, without the cached start times.
std::vector<uint8_t> Octets(const PorteeGregorienneTest &g)
{
    std::vector<uint8_t> v;
    for (int32_t i = 0; i < g.Nb(); i++) {
        EltPortee e = g.Elements()[i];
        e.debut = 0;
        const uint8_t *p = (const uint8_t *)&e;
        v.insert(v.end(), p, p + sizeof e);
    }
    return v;
}

// Pitches and links of the elements, "60s 62e -2." for a clivis and a blank.
std::string Etat(const PorteeGregorienneTest &g)
{
    std::string s;
    for (int32_t i = 0; i < g.Nb(); i++) {
        const bool d = GetLienDebutNeume(g.portee, i) != 0, f = GetLienFinNeume(g.portee, i) != 0;
        s += (i ? " " : "") + std::to_string(g.Elements()[i].hauteur) + (d && f ? "x" : d ? "s" : f ? "e" : ".");
    }
    return s;
}

int32_t X(const PorteeGregorienneTest &g, int32_t i) { return GetPositionElement(g.portee, i); }

// The neume starting at element i, at its drawn position.
Neume NeumeA(const PorteeGregorienneTest &g, int32_t i)
{
    Neume n;
    g.Construit(i, &n, X(g, i));
    return n;
}

int64_t CentreNote(const Neume &n, int16_t k) { return PointLayout(n.notes[k].x, n.notes[k].y); }

struct EditionGregorienne : ::testing::Test {
    void SetUp() override
    {
        ReinitialiseAspect();
    }
    static int32_t Insere(const PorteeGregorienneTest &g, int64_t point, uint8_t silence = 0,
                          uint32_t duree = kNoire)
    {
        return InsereNoteGregorien(nullptr, g.portee, point, silence, 0, 0, (int32_t)duree, 2, 0, 0, 0);
    }
};

} // namespace

TEST_F(EditionGregorienne, ClickBetweenNeumesAddsALoneNoteAfterTheFirst)
{
    PorteeGregorienneTest g;
    g.Ajoute({{62, kNoire, 0}, {60, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0}});
    g.Lie(0, 1, 1);
    const Neume clivis = NeumeA(g, 0), suivant = NeumeA(g, 2);
    LongRect a, b;
    GetBoiteNeume(g.portee, &clivis, &a);
    GetBoiteNeume(g.portee, &suivant, &b);
    ASSERT_LT(a.right + 2, b.left);
    const int32_t idx = Insere(g, PointLayout((a.right + b.left) / 2, 70));
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(Etat(g), "62s 60e 72. 65. 67. -2.");
    Neume n;
    EXPECT_EQ(g.Construit(2, &n), 3);
    EXPECT_EQ(n.nbNotes, 1);
}

TEST_F(EditionGregorienne, ClickBeforeALoneNoteMakesATwoNoteNeumeWithAFreshLink)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {67, kNoire, 0}, {69, kNoire, 0}});
    g.Lie(2, 2, 4); // an unrelated link number already in use
    const Neume seule = NeumeA(g, 1);
    // Left of its head centre, below it: the place before the note.
    const int32_t idx = Insere(g, PointLayout(seule.notes[0].x - 3, seule.notes[0].y + 4));
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(Etat(g), "60. 65s 67e 69x");
    EXPECT_NE(GetLienDebutNeume(g.portee, 1), 0u);
    EXPECT_NE(GetLienDebutNeume(g.portee, 1), 4u);
    EXPECT_EQ(GetLienDebutNeume(g.portee, 1), GetLienFinNeume(g.portee, 2));
    Neume n;
    EXPECT_EQ(g.Construit(1, &n), 3);
    EXPECT_EQ(n.nbNotes, 2);
    EXPECT_EQ(n.notes[1].hauteur, 67);
}

TEST_F(EditionGregorienne, AFifthNoteIsRefusedWithTheNeumesName)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}});
    g.Lie(0, 3, 1);
    const std::vector<uint8_t> avant = Octets(g);
    const Neume n = NeumeA(g, 0);
    EXPECT_EQ(Insere(g, CentreNote(n, 2)), -1);
    EXPECT_EQ(Octets(g), avant);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Torculus resupinus"), std::string::npos)
        << GetDernierRapportErreur();
}

TEST_F(EditionGregorienne, RestModeAddsADivisioAfterOrBeforeTheNeume)
{
    PorteeGregorienneTest g;
    g.Ajoute({{67, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}, {65, kNoire, 0}});
    g.Lie(1, 2, 1);
    const Neume n = NeumeA(g, 1);
    LongRect b;
    GetBoiteNeume(g.portee, &n, &b);
    // Right of the middle: an eighth after the last note's start, which
    // lies inside that note: the divisio follows the neume.
    EXPECT_EQ(Insere(g, PointLayout(b.right - 1, 60), 1), 3);
    EXPECT_EQ(Etat(g), "67. 60s 62e -1. 65. -2.");
    // Left of the middle: an eighth before the first note's start.
    EXPECT_EQ(Insere(g, PointLayout(b.left + 1, 60), 1), 1);
    EXPECT_EQ(Etat(g), "67. -1. 60s 62e -1. 65. -2.");
    for (int32_t i : {1, 4}) {
        const EltPortee e = g.Elements()[i];
        EXPECT_EQ(e.hauteur, -1);
        const uint32_t duree = e.duree;
        EXPECT_EQ(duree, 5040u);
    }
}

TEST_F(EditionGregorienne, TheNearestNoteIsHitAndErasedKeepingTheLinksWellFormed)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}});
    g.Lie(0, 2, 1);
    Neume n = NeumeA(g, 0);
    EXPECT_EQ(GetObjetGregorienPoint(nullptr, g.portee, CentreNote(n, 1)), 1);
    EXPECT_TRUE(EstObjetGregorienPoint(nullptr, g.portee, CentreNote(n, 2)));
    EXPECT_EQ(GetObjetGregorienPoint(nullptr, g.portee, PointLayout(n.notes[0].x, n.notes[0].y + 300)), -1);

    // Erasing the first note moves the link's start to the next one.
    GommeGregorien(nullptr, g.portee, CentreNote(n, 0));
    EXPECT_EQ(Etat(g), "62s 64e 67. -2.");
    n = NeumeA(g, 0);
    EXPECT_EQ(n.nbNotes, 2);
    EXPECT_EQ(n.notes[0].hauteur, 62);
    // Erasing the last note of the pair moves the end back: a lone note.
    GommeGregorien(nullptr, g.portee, CentreNote(n, 1));
    EXPECT_EQ(Etat(g), "62x 67. -2.");
    EXPECT_EQ(NeumeA(g, 0).nbNotes, 1);
    EXPECT_EQ(NeumeA(g, 1).nbNotes, 1);
}

TEST_F(EditionGregorienne, EraserRemovesADivisioJustRightOfTheClickAndEpisemaMarks)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {-1, kNoire, 0}, {62, kNoire, 0}});
    const Neume n = NeumeA(g, 0);
    LongRect b;
    GetBoiteNeume(g.portee, &n, &b);
    const int32_t xDivisio = X(g, 1);
    ASSERT_GT(xDivisio - 2, b.right);
    EXPECT_EQ(GetObjetGregorienPoint(nullptr, g.portee, PointLayout(xDivisio - 2, 70)), 1);
    GommeGregorien(nullptr, g.portee, PointLayout(xDivisio - 2, 70));
    ASSERT_EQ(g.Nb(), 2);
    EXPECT_EQ(g.Elements()[1].hauteur, 62);

    // A click just above a note's head, within two line spaces, takes its
    // upper mark away and leaves the note.
    AjouteMarqueElement(g.portee, 0, kMarqueEpisemaHaut, 0, 0, 0, false);
    const Neume m = NeumeA(g, 0);
    ASSERT_EQ(m.notes[0].episemaHaut, 0);
    GommeGregorien(nullptr, g.portee, PointLayout(m.notes[0].x, m.notes[0].y - 16));
    ASSERT_EQ(g.Nb(), 2);
    EXPECT_EQ(NeumeA(g, 0).notes[0].episemaHaut, -1);
}

TEST_F(EditionGregorienne, ClickWithoutANoteValueRestylesTheNearestNote)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}});
    g.Lie(0, 1, 1);
    const Neume n = NeumeA(g, 0);
    const uint32_t avant = GetDureeCourante();
    SetDureeChoisie(0);
    // The aspect palette's colour, size and stem.
    SetCouleurAspect(5);
    SetEchelleAspect(80);
    SetTypeTigeAspect(1);
    CliqueNoteGregorien(nullptr, g.portee, CentreNote(n, 1));
    SetDureeChoisie(avant);
    ASSERT_EQ(g.Nb(), 2);
    const EltPortee &e = g.Elements()[1];
    EXPECT_EQ(e.octets1[1], 5);
    EXPECT_EQ(e.octet5, 80);
    EXPECT_EQ(e.hampeForcee, 1);
    EXPECT_TRUE(e.drapeaux & 0x04);
    EXPECT_EQ(g.Elements()[0].octet5, 100);
    EXPECT_EQ(Liens(g), "se");
}

TEST_F(EditionGregorienne, EnteredNotesTakeTheChosenMarks)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}});
    const Neume n = NeumeA(g, 0);
    LongRect b;
    GetBoiteNeume(g.portee, &n, &b);
    const int32_t idx = InsereNoteGregorien(nullptr, g.portee, PointLayout(b.right + 10, 76), 0, 1, 1,
                                            (int32_t)kNoire, 2, 0, 0, 0);
    ASSERT_EQ(idx, 1);
    const Neume m = NeumeA(g, 1);
    EXPECT_GE(m.notes[0].episemaHaut, 0);
    EXPECT_GE(m.notes[0].episemaBas, 0);
    EXPECT_EQ(NeumeA(g, 0).notes[0].episemaHaut, -1);
}

// An entry moves a caret, or an empty range, to the end of the new note on
// its staff, where the next entry goes; a wider selection stays.
TEST_F(EditionGregorienne, AnEntryMovesTheInsertionPointPastTheNewNote)
{
    struct Cas {
        LongRect avant, apres;
    };
    const int32_t fin = 2 * (int32_t)kNoire;
    const Cas cas[] = {{{0, 1, 0, 0}, {fin, fin + 1, 0, 0}},
                       {{0, 0, 0, 0}, {fin, fin, 0, 0}},
                       {{0, (int32_t)kNoire, 0, 0}, {0, (int32_t)kNoire, 0, 0}}};
    for (const Cas &c : cas) {
        PorteeGregorienneTest g;
        g.Ajoute({{60, kNoire, 0}});
        SDoc *doc = AlloueDocument();
        doc->partitionCourante = g.partition;
        (*g.partition)->document = doc;
        (*g.partition)->selection = c.avant;
        const Neume n = NeumeA(g, 0);
        LongRect b;
        GetBoiteNeume(g.portee, &n, &b);
        EXPECT_EQ(InsereNoteGregorien(doc, g.portee, PointLayout(b.right + 10, 76), 0, 0, 0, (int32_t)kNoire, 2, 0,
                                      0, 0),
                  1);
        const LongRect s = (*g.partition)->selection;
        EXPECT_EQ(s.left, c.apres.left) << c.avant.right;
        EXPECT_EQ(s.right, c.apres.right) << c.avant.right;
        EXPECT_EQ(s.top, 0);
        EXPECT_EQ(s.bottom, 0);
        (*g.partition)->document = nullptr;
        doc->partitionCourante = nullptr;
        DisposePtrMem((Ptr)doc);
    }
}

// A click with the palette's episema toggles on gives the new note the
// marks they show: above only, then above and below.
TEST_F(EditionGregorienne, ThePalettesEpisemaTogglesMarkTheNoteAClickEnters)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}});
    ClicPaletteGregorien(nullptr, kItemGregorienCroche);
    ClicPaletteGregorien(nullptr, kItemGregorienEpisemaHaut);
    for (int32_t k = 1; k <= 2; k++) {
        const Neume n = NeumeA(g, k - 1);
        LongRect b;
        GetBoiteNeume(g.portee, &n, &b);
        CliqueNoteGregorien(nullptr, g.portee, PointLayout(b.right + 10, 76));
        ASSERT_EQ(g.Nb(), k + 2) << k; // the notes and the closing blank
        const Neume m = NeumeA(g, k);
        EXPECT_GE(m.notes[0].episemaHaut, 0) << k;
        if (k == 1) {
            EXPECT_EQ(m.notes[0].episemaBas, -1);
        } else {
            EXPECT_GE(m.notes[0].episemaBas, 0);
        }
        ClicPaletteGregorien(nullptr, kItemGregorienEpisemaBas);
    }
    EXPECT_EQ(NeumeA(g, 0).notes[0].episemaHaut, -1);
}

TEST_F(EditionGregorienne, DragReleasedOutsideTheStaffChangesNothing)
{
    PorteeGregorienneTest g;
    (*g.portee)->rectLayout.bottom = 200;
    // A note so high that its head lies above the staff's layout rectangle.
    g.Ajoute({{60, kNoire, 0}, {120, kNoire, 0}, {62, kNoire, 0}});
    g.Lie(0, 2, 1);
    const std::vector<uint8_t> avant = Octets(g);
    const std::string liens = Liens(g);
    const Neume n = NeumeA(g, 0);
    ASSERT_EQ(n.nbNotes, 3);
    ASSERT_LT(n.notes[1].y, 0);
    EXPECT_TRUE(DeplaceNoteGregorien(nullptr, g.portee, CentreNote(n, 1)));
    EXPECT_EQ(Octets(g), avant);
    EXPECT_EQ(Liens(g), liens);
    // Nothing under the point: the rubber band, and false.
    EXPECT_FALSE(DeplaceNoteGregorien(nullptr, g.portee, PointLayout(n.notes[0].x, n.notes[0].y + 300)));
    EXPECT_EQ(Octets(g), avant);
}

TEST_F(EditionGregorienne, HelpTextDescribesTheNeumeOrTheFreeNote)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PorteeGregorienneTest g;
    g.Ajoute({{62, kNoire, 0}, {60, kNoire, 0}, {65, kNoire, 0}});
    g.Lie(0, 1, 1);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->partitionCourante = g.partition;
    const Neume n = NeumeA(g, 0);
    const uint8_t alteration = (uint8_t)GetAlterationCourante();
    SetAlterationCourante(2);
    AfficheAideGregorien(doc, CentreNote(n, 0), 0);
    EXPECT_EQ(std::string(GetTexteAide()), "Neume 'Clivis' (D,C)");
    AfficheAideGregorien(doc, PointLayout(n.notes[1].x + 6, n.notes[1].y - 6), 1);
    EXPECT_EQ(std::string(GetTexteAide()).rfind("Adds a note to 'Clivis' (D,C), making '", 0), 0u) << std::string(GetTexteAide());
    // Past the last neume: the free note's name.
    const Neume fin = NeumeA(g, 2);
    AfficheAideGregorien(doc, PointLayout(fin.notes[0].x + 100, 100), 1);
    EXPECT_EQ(std::string(GetTexteAide()).rfind("Adds the note ", 0), 0u) << std::string(GetTexteAide());
    SetAlterationCourante(kCodeSilenceGregorien);
    AfficheAideGregorien(doc, PointLayout(fin.notes[0].x + 100, 100), 1);
    EXPECT_EQ(std::string(GetTexteAide()), "No note at this height.");
    SetAlterationCourante(alteration);
    doc->partitionCourante = nullptr;
    DisposePtrMem((Ptr)doc);
}

// The score's hit test asks the neume probes on a Gregorian staff, and the
// dispatcher's entries hand their layout position over as x and y.
TEST_F(EditionGregorienne, HitTestAndDispatcherEntriesReachTheNeumes)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {65, kNoire, 0}});
    g.Lie(0, 1, 1);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->partitionCourante = g.partition;
    const Neume n = NeumeA(g, 0);
    const LongPoint sur = {n.notes[1].x, n.notes[1].y}, loin = {n.notes[1].x, n.notes[1].y + 300};
    struct Cas {
        int16_t mode;
        LongPoint position;
        uint32_t genre;
        int32_t element;
    } cas[] = {
        {kModeEfface, sur, 99, -1}, {kModeEfface, loin, 10, -1}, {kModeEcoute, sur, 27, 1}, {kModeEcoute, loin, 28, -1},
    };
    for (const Cas &c : cas) {
        SetOutilEdite(c.mode);
        ResultatClic r = {};
        TesteClicContenuPortee(doc, &r, g.portee, 0, Point{0, 0}, c.position);
        EXPECT_EQ(r.genre, c.genre) << c.mode << " " << c.position.v;
        if (c.element >= 0) {
            EXPECT_EQ(r.element, c.element);
        }
    }
    SetOutilEdite(kModeInsertion);
    doc->partitionCourante = nullptr;
    DisposePtrMem((Ptr)doc);

    SupprimeNeume(nullptr, g.portee, sur);
    EXPECT_EQ(Etat(g), "60x 65. -2.");
    LongRect b;
    const Neume seul = NeumeA(g, 0);
    GetBoiteNeume(g.portee, &seul, &b);
    const LongPoint apres = {b.right + 2, 64};
    EltPortee attendu;
    InitElement(&attendu, 0, kNoire);
    SetHauteurDepuisPointGregorien(g.portee, PointLayout(apres.h, apres.v), 2, &attendu, 0);
    const uint32_t duree = GetDureeCourante();
    const int16_t alteration = GetAlterationCourante();
    SetDureeChoisie(kNoire);
    SetAlterationCourante(2);
    InsereNeume(nullptr, g.portee, apres);
    SetDureeChoisie(duree);
    SetAlterationCourante(alteration);
    ASSERT_EQ(g.Nb(), 4);
    EXPECT_EQ(g.Elements()[1].hauteur, attendu.hauteur);
    EXPECT_NE(attendu.hauteur, 60);
}

// The drag cursor comes from the application's resources as a one-bit
// colour cursor with its hot spot in the middle.
TEST(CurseurGregorien, DragCursorIsInTheApplicationResources)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    const int16_t fichier = OpenResFile(chemin.c_str());
    ASSERT_GT(fichier, 0) << chemin;
    CCrsrHandle c = GetCCursor(200 + kCurseurDeplaceNeume);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)->crsrHotSpot.v, 7);
    EXPECT_EQ((*c)->crsrHotSpot.h, 7);
    EXPECT_EQ((*c)->crsrDataSize, 32u);
    EXPECT_EQ((*(*c)->crsrMap)->pixelSize, 1);
    EXPECT_EQ((*c)->crsr1Data[14], 0x7F); // the middle row, big-endian
    EXPECT_EQ((*c)->crsr1Data[15], 0xFC);
    DisposeCCursor(c);
    CloseResFile(fichier);
}
