// The per-staff hit test: which part kind a click on a staff gets from the
// edit mode and what lies under the point. Scripted probes stand for the
// objects, so that each case shows one rule of the probe order; the
// insert and erase fall-backs and the header columns run on a real staff.
#include "BREDYNAMICS.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreFXs.h"
#include "BreHitPortee.h"
#include "BreLignesTexte.h"
#include "LignesTexte.h"
#include "SRESOLUT.h"
#include "ClicPartitionTestSupport.h"
#include "EntetesMesures.h"
#include "EntetesMesuresFenetre.h"
#include "BreAccesPortee.h"
#include "BreDragObjets.h"
#include "MesuresPortee.h"
#include "PresetsFx.h"
#include "SDESSIN.h"
#include "TonalitesCles.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "SGRAPHIXEdition.h"
#include "Preferences.h"
#include "UnicodeInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace bre_hit_portee_test {

namespace {

// What each scripted probe answers; probes not named answer nothing.
std::map<int, int16_t> sReponses;
// Calls per probe number, counted by Scriptee. Genre empties it before each click, so the counts
// read after a call to Genre belong to that click alone.
std::map<int, int> sAppels;
uint8_t sTouches[16];

// A probe gets no argument that says which probe it is, so the number is a template parameter:
// each N makes a separate function that looks up its own script and its own counter.
template <int N> int16_t Scriptee(SDoc *, PorteeHdl, ResultatClic *r)
{
    sAppels[N]++;
    auto it = sReponses.find(N);
    // Without a script the curve probe answers -1 and the others 0. For the curve probe 0 is an
    // answer in itself: scripted as 0 in insert mode, it gives kind 20 in the table below.
    const int16_t s = it == sReponses.end() ? (N == kSondeCourbe ? -1 : 0) : it->second;
    // A positive answer also names element 0, unless an element is already set. The curve probe is
    // left out and reports through its return value alone.
    if (s > 0 && r->element < 0 && N != kSondeCourbe)
        r->element = 0;
    return s;
}

// The comma fold calls SetSondeClic once per number in the sequence, so probe N receives
// Scriptee<N>. A plain loop could not do this, as N must be known at compile time.
template <int... N> void InstalleSondes(std::integer_sequence<int, N...>)
{
    (SetSondeClic(N, Scriptee<N>), ...);
}

void LitTouches(KeyMap touches) { memcpy(touches, sTouches, sizeof sTouches); }
uint16_t sModifiers;
uint16_t LitModifiers(void) { return sModifiers; }

// Sets one key's bit. The map is four groups of 32 keys with the bytes of each group in reverse
// order: key 0 is bit 0 of byte 3, key 31 is bit 7 of byte 0, and key 58 is bit 2 of byte 4. The
// key must lie in 0..127 or the write leaves the 16 bytes.
void Tient(int touche) { sTouches[(touche / 32) * 4 + 3 - (touche % 32) / 8] |= (uint8_t)(1 << (touche % 8)); }

void TientOption(bool tenue, bool commande = false)
{
    // Clearing first releases what an earlier call held. The key map and the modifier word are
    // then set from the same two flags, so code that reads either one sees the same keys down.
    memset(sTouches, 0, sizeof sTouches);
    sModifiers = (uint16_t)((tenue ? kModifOption : 0) | (commande ? kModifCommande : 0));
    if (tenue)
        Tient(kToucheOption);
    if (commande)
        Tient(kToucheCommande);
}

// One staff with a single quarter-note G4, scripted probes and a scripted keyboard. The probe
// table, keyboard sources and edit tool live outside the fixture, so TearDown has to put them back
// for the tests that follow.
struct ClicPortee : ::testing::Test {
    DocumentClicPartition d;
    void SetUp() override
    {
        sReponses.clear();
        sAppels.clear();
        InstalleSondes(std::make_integer_sequence<int, kNbSondesClic>{});
        TientOption(false);
        SourcesClavier s = {LitTouches, LitModifiers, nullptr};
        SetSourcesClavier(&s);
        SetUnicodeApplication(1);
        // A quarter note is chosen because insertion depends on it: with a value of 40320 a click
        // over nothing gives kind 81, with 0 it gives 17.
        SetDureeChoisie(40320);
        d.doc->rectContenu = LongRect{0, 800, 0, 600};
        AjouteElements(d.Portee(0), {{67, 40320, 0}});
    }
    void TearDown() override
    {
        // A null pointer gives the probe number back to its built-in probe.
        for (int k = 0; k < kNbSondesClic; k++)
            SetSondeClic((int16_t)k, nullptr);
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
    }
    // Runs one click with the given tool, scripts and option key, and returns its kind. Scripts
    // are replaced as a whole, so nothing carries over from the previous case. The point never
    // changes; only the answers of the probes do.
    uint32_t Genre(int16_t mode, std::map<int, int16_t> reponses, bool option = false)
    {
        sReponses = reponses;
        sAppels.clear();
        TientOption(option);
        SetOutilEdite(mode);
        ResultatClic r = {};
        // The two point types order their fields differently: Point is vertical then horizontal,
        // LongPoint horizontal then vertical. Both say 200 across here.
        TesteClicContenuPortee(d.doc, &r, d.Portee(0), 0, Point{120, 200}, LongPoint{200, 0});
        return r.genre;
    }
};

} // namespace

TEST_F(ClicPortee, TheModeAndTheObjectUnderThePointGiveTheKind)
{
    // Where a row scripts two probes, the kind shows which one wins: an accidental together with a
    // drawn element gives 71 in modify mode, while the drawn element alone gives 66. An answer of
    // 2 instead of 1 picks another part of the same object, as with a mark, 67 against 69.
    struct Cas {
        const char *quoi;
        int16_t mode;
        std::map<int, int16_t> reponses;
        bool option;
        uint32_t genre;
    } cas[] = {
        {"accidental, modify", kModeModifie, {{kSondeAlteration, 1}, {kSondeElementDessine, 1}}, false, 71},
        {"accidental, erase", kModeEfface, {{kSondeAlteration, 1}, {kSondeElementDessine, 1}}, false, 72},
        {"head, modify", kModeModifie, {{kSondeElementDessine, 1}}, false, 66},
        {"head, erase", kModeEfface, {{kSondeElementDessine, 1}}, false, 83},
        {"slur handle, modify", kModeModifie, {{kSondePoigneeLiaison, 1}, {kSondeElementDessine, 1}}, false, 37},
        {"slur handle, erase", kModeEfface, {{kSondePoigneeLiaison, 1}, {kSondeElementDessine, 1}}, false, 39},
        {"mark before the stem", kModeModifie, {{kSondeMarqueElement, 1}, {kSondeHampe, 1}}, false, 67},
        {"a mark's resize handle", kModeModifie, {{kSondeMarqueElement, 2}}, false, 69},
        {"a stem that carries a tie", kModeEfface, {{kSondeHampe, 2}}, false, 39},
        {"text block, modify with option", kModeModifie, {{kSondeBlocTexte, 1}}, true, 128},
        {"text block handle", kModeModifie, {{kSondeBlocTexte, 2}}, true, 125},
        {"text block, erase", kModeEfface, {{kSondeBlocTexte, 1}}, false, 127},
        {"text block, modify", kModeModifie, {{kSondeBlocTexte, 1}}, false, 126},
        {"curve probe 2, erase", kModeEfface, {{kSondeCourbe, 2}, {kSondeElementDessine, 1}}, false, 23},
        {"curve point, modify", kModeModifie, {{kSondeCourbe, 1}}, false, 21},
        {"curve, insert", kModeInsertion, {{kSondeCourbe, 0}}, false, 20},
        {"erase with nothing", kModeEfface, {}, false, 10},
        {"jump mark, erase", kModeEfface, {{kSondeRenvoi, 1}}, false, 65},
        {"listen over a head", kModeEcoute, {{kSondeElementDessine, 1}}, false, 27},
        {"listen over nothing", kModeEcoute, {}, false, 28},
        {"insert with a note value", kModeInsertion, {}, false, 81},
        {"select over a head", kModeSelection, {{kSondeElement, 1}}, false, 16},
        {"select over nothing", kModeSelection, {}, false, 17},
        {"text tool", kModeTexte, {}, false, 124},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Genre(c.mode, c.reponses, c.option), c.genre) << c.quoi;
}

// A staff of quarter notes carrying one object of each family with a tool
// of its own, and a clef change, a key change and a time change, each in a
// bar of its own; the built-in probes answer.
struct ClicObjetsPortee : ClicPortee {
    // Layout positions to click on, measured in SetUp from the objects' own rectangles so that no
    // test depends on fixed coordinates. The graphic object also needs a window point, kept in
    // pointGraphique.
    LongPoint nuance, bordNuance, effet, cle, armure, chiffrage, teteMesure1;
    LongPoint graphique;
    Point pointGraphique;
    void SetUp() override
    {
        // The base SetUp comes first because it installs the scripted probes, which the loop after
        // it removes again. In the other order the scripts would stay in place.
        ClicPortee::SetUp();
        for (int k = 0; k < kNbSondesClic; k++)
            SetSondeClic((int16_t)k, nullptr);
        PorteeHdl p = d.Portee(0);
        (*p)->visible = 1;
        const int32_t noire = 40320, mesure = 4 * noire;
        // Quarter G4s fill bars 0 and 1: the dynamics lie under notes.
        AjouteElements(p, std::vector<ElementTest>(7, ElementTest{67, (uint32_t)noire, 0}));
        // With the base fixture's note there are eight quarters, counted from 0. Number 5 starts
        // at 5 * 40320 = 201600, the tick where the second dynamic also starts, so this click has
        // both a note and a dynamic to choose from.
        teteMesure1 = d.PositionElement(0, 5, 130);
        // Two dynamics, so that the hit one's index shows: the second, in
        // bar 1, is the one clicked.
        for (int32_t debut : {2 * noire, mesure + noire}) {
            // The dynamics run from 80640 to 161280 and from 201600 to 282240, so they do not
            // overlap and a click inside the second can only mean index 1.
            DynamiquePortee n;
            InitObjetNuance(&n, 5);
            n.debut = debut;
            n.fin = debut + 2 * noire;
            n.haut = 10;
            n.bas = 40;
            AjouteNuancePortee(p, &n);
        }
        LongRect r;
        GetRectDynamique(p, 1, &r);
        nuance = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // One unit inside the right edge: still within the dynamic, but the arrow gives 140 there
        // instead of the 141 of its middle.
        bordNuance = {r.right - 1, (r.top + r.bottom) / 2};
        // An effect mark in bar 0, above the staff.
        const int16_t fx = AjouteFXPortee(p);
        // The first two bounds are horizontal and in ticks, the last two vertical; negative
        // heights lie above the staff.
        GetFXPortee(p, fx)->etendue = LongRect{noire, 3 * noire, -60, -20};
        (*p)->couchesDessinees[kCoucheMarquesEffets] = 1;
        GetRectFX(p, fx, &r);
        effet = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // A graphic object in bar 3, below the staff.
        const int16_t g = AjouteGraphiqueVide(p);
        ObjetGraphique *o = GetGraphique(p, g);
        o->debut = 3 * mesure + noire;
        o->fin = 3 * mesure + 3 * noire;
        o->haut = 60;
        o->bas = 100;
        o->ancreX = 1;
        Handle liste = NewListeHandles();
        EXPECT_TRUE(RectsFenetreGraphique(d.doc, p, g, true, liste) && GetNbListeHandles(liste) > 0);
        // The rectangle is copied by value because the list that holds it is disposed of on the
        // next line.
        const Rect w = *(const Rect *)GetElementListeHandles(liste, 0);
        DisposeHandleMem(liste);
        pointGraphique = {(int16_t)((w.top + w.bottom) / 2), (int16_t)((w.left + w.right) / 2)};
        GetRectGraphiqueAncre(p, g, &r);
        graphique = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // A clef change at bar 1, a key change at bar 2, a time change at
        // bar 3; each header part found by walking its bar's start.
        Tonalite re;
        InitTonalite(2, 1, &re);
        Cle fa = {};
        // The new clef starts from the staff's own at bar 0 and changes only genre, so the other
        // fields keep the values read from the staff.
        GetClePortee(p, 0, &fa);
        fa.genre = 2;
        EcritMesurePortee(p, 1, nullptr, &fa, kStyleCle, 0, kPasDAttributs);
        EcritMesurePortee(p, 2, &re, nullptr, kStyleTonalite, 0, kPasDAttributs);
        EcritMesurePortee(p, 3, nullptr, nullptr, kStyleSignature, 0, kPasDAttributs);
        // The parts are looked up once all three changes are written, since a change in one bar
        // may move the start of the bars after it.
        cle = Partie(1, kPartieEnteteCle);
        armure = Partie(2, kPartieEnteteArmure);
        chiffrage = Partie(3, kPartieEnteteChiffrage);
    }
    void TearDown() override
    {
        // The document goes away with the fixture, so a focus frame that it owns must be forgotten
        // first. One owned by another document is left alone.
        if (GetPossesseurCadreFocus() == d.doc)
            OublieCadreFocus();
        DisposeGraphiquesPortee(d.Portee(0));
        ClicPortee::TearDown();
    }
    // Steps one unit at a time through the 400 units from the bar's start and returns the first
    // position where the wanted part answers, which is its left edge. If none does, the test is
    // marked as failed and the bar's start is returned so that SetUp can finish.
    LongPoint Partie(int16_t mesure, int16_t partie)
    {
        const int32_t x0 = DebutMesureX(d.partition, mesure);
        for (int32_t x = x0; x < x0 + 400; x++)
            if (PartieEnteteAuPoint(d.doc, d.Portee(0), x) == partie)
                return LongPoint{x, d.Position(0, 0, 120).v};
        ADD_FAILURE() << "no header part " << partie << " at bar " << mesure;
        return LongPoint{x0, 0};
    }
    ResultatClic Clic(int16_t mode, LongPoint position, Point point, bool option, bool commande)
    {
        TientOption(option, commande);
        SetOutilEdite(mode);
        ResultatClic r = {};
        // Index 0 is a real result, expected for the effect mark and the graphic object. Starting
        // from -1 keeps a search that writes no index from passing as a hit on object 0.
        r.indexObjetAttache = -1;
        TesteClicContenuPortee(d.doc, &r, d.Portee(0), PositionXVersMesure(d.partition, position.h), point, position);
        return r;
    }
};

TEST_F(ClicObjetsPortee, EachFamilysOwnSearchGivesItsKindAndIndex)
{
    const Point ailleurs = {400, 700}; // window point of the probes that read layout points
    struct Cas {
        const char *quoi;
        int16_t outil;
        bool option, commande;
        // Rows hold addresses because the fixture's points are told apart by identity: the loop
        // compares with &graphique to find the rows that need a window point on the object.
        LongPoint *position;
        uint32_t genre;
        int16_t index; // the attached object's, -1 for the header parts
    } cas[] = {
        {"dynamic, eraser", kModeEfface, false, false, &nuance, 142, 1},
        {"dynamic, arrow", kModeModifie, false, false, &nuance, 141, 1},
        {"dynamic, option", kModeModifie, true, false, &nuance, 143, 1},
        {"dynamic's edge, arrow", kModeModifie, false, false, &bordNuance, 140, 1},
        {"dynamic, dynamics tool", kModeNuance, false, false, &nuance, 141, 1},
        {"the note over the dynamic, eraser", kModeEfface, false, false, &teteMesure1, 83, -1},
        {"the note over the dynamic, arrow", kModeModifie, false, false, &teteMesure1, 66, -1},
        {"effect mark, eraser", kModeEfface, false, false, &effet, 147, 0},
        {"effect mark, arrow", kModeModifie, false, false, &effet, 146, 0},
        {"effect mark, option", kModeModifie, true, false, &effet, 146, 0},
        {"graphic object, eraser", kModeEfface, false, false, &graphique, 136, 0},
        {"graphic object, arrow", kModeModifie, false, false, &graphique, 135, 0},
        {"graphic object, option", kModeModifie, true, false, &graphique, 137, 0},
        {"clef change, eraser: every staff", kModeEfface, false, false, &cle, 47, -1},
        {"clef change, command: this staff", kModeInsertion, false, true, &cle, 42, -1},
        {"clef change, arrow", kModeModifie, false, false, &cle, 41, -1},
        {"clef change, option", kModeModifie, true, false, &cle, 41, -1},
        {"key change, eraser", kModeEfface, false, false, &armure, 51, -1},
        {"key change, command", kModeInsertion, false, true, &armure, 50, -1},
        {"key change, option", kModeModifie, true, false, &armure, 49, -1},
        {"time change, eraser", kModeEfface, false, false, &chiffrage, 55, -1},
        {"time change, command", kModeInsertion, false, true, &chiffrage, 54, -1},
        {"time change, option", kModeModifie, true, false, &chiffrage, 53, -1},
    };
    for (const Cas &c : cas) {
        const Point point = c.position == &graphique ? pointGraphique : ailleurs;
        const ResultatClic r = Clic(c.outil, *c.position, point, c.option, c.commande);
        EXPECT_EQ(r.genre, c.genre) << c.quoi;
        EXPECT_EQ(r.portee, d.Portee(0)) << c.quoi;
        // Rows with -1, the two note rows among them, check the kind and the staff but not the
        // index.
        if (c.index >= 0) {
            EXPECT_EQ(r.indexObjetAttache, c.index) << c.quoi;
        }
    }
    // Away from every object the eraser finds nothing, and the arrow
    // leaves the staff's background.
    const LongPoint vide = d.Position(0, 3 * 4 * 40320 + 20160, 60);
    // The empty spot is at tick 504000, an eighth note into bar 3, which starts at 483840; the
    // graphic object begins later, at 524160.
    EXPECT_EQ(Clic(kModeEfface, vide, ailleurs, false, false).genre, 10u);
    EXPECT_EQ(Clic(kModeModifie, vide, ailleurs, false, false).genre, 9u);
}

TEST_F(ClicPortee, ACurveStaffEndsTheTestBeforeAnyOtherProbe)
{
    // Two other probes are scripted to answer as well, so if the test went on past the curve it
    // would show in their counters.
    EXPECT_EQ(Genre(kModeEfface, {{kSondeCourbe, 2}, {kSondeElement, 1}, {kSondeBlocTexte, 1}}), 23u);
    EXPECT_EQ(sAppels[kSondeCourbe], 1);
    int autres = 0;
    // Sums the calls of every probe but the curve's, including those without a script, since
    // Scriptee counts a call before it looks for an answer.
    for (auto &a : sAppels)
        autres += a.first != kSondeCourbe ? a.second : 0;
    EXPECT_EQ(autres, 0);
}

TEST_F(ClicPortee, InsertAndEraseFallBackOnARealStaffOverNothing)
{
    for (int k = 0; k < kNbSondesClic; k++)
        SetSondeClic((int16_t)k, nullptr);
    // Clicks land in bar 3, far from the staff's one note.
    struct Cas {
        // The rows vary the tool, the note value and the window height. The layout position stays
        // the same, so the change from 81 to 9 comes from the window height alone.
        int16_t mode;
        uint32_t duree;
        int16_t v; // window height of the click
        uint32_t genre;
    } cas[] = {
        {kModeInsertion, 40320, 120, 81},
        {kModeInsertion, 40320, -10, 9}, // above the header bands: nothing
        {kModeInsertion, 0, 120, 17},
        {kModeEfface, 40320, 120, 10},
    };
    d.doc->rectContenu = LongRect{0, 800, 0, 600};
    for (const Cas &c : cas) {
        SetOutilEdite(c.mode);
        SetDureeChoisie(c.duree);
        ResultatClic r = {};
        // Tick 10 * 40320 = 403200 lies in the bar with index 2, which runs from 322560 to 483840;
        // the bar argument has to agree with the position.
        TesteClicContenuPortee(d.doc, &r, d.Portee(0), 2, Point{c.v, 200}, d.Position(0, 10 * 40320, 120));
        EXPECT_EQ(r.genre, c.genre) << c.mode << " at " << c.v;
        // The staff's one note must not be picked up as the target, even though the click is on
        // its staff.
        EXPECT_EQ(r.element, -1);
    }
}

// The staff's chord line switched on: a click on its row is a click on
// the chord names in the modes that type or play them; below the row, a
// line written from the chords, or no line, it is not.
TEST_F(ClicPortee, TheChordLinesRowTakesTheClicksThatEditOrPlayItsNames)
{
    PorteeHdl p = d.Portee(0);
    // Only the chord-name probe becomes the built-in one. The others stay scripted with no
    // answers, so a kind of 26 can come from the chord line alone.
    SetSondeClic(kSondeNomsAccords, nullptr);
    BasculeLigneTexte2(p);
    (*p)->ligneTexte2.hauteurRangee = 16;
    // Window height of the row's top, built from the staff's top, the line's offset and a scaled
    // margin. With a row 16 high, 8 further down is inside it and 40 further down is below it.
    const int16_t rangee = (int16_t)((*p)->bornes.top + GetDecalageLigneTexte(p, 2) + EchelleResolution(2));
    auto GenreAu = [&](int16_t mode, int16_t v) {
        SetOutilEdite(mode);
        ResultatClic r = {};
        TesteClicContenuPortee(d.doc, &r, p, 1, Point{v, 200}, LongPoint{200, 0});
        return r.genre;
    };
    const struct {
        int16_t mode;
        uint32_t genre;
    } cas[] = {{kModeModifie, 26}, {kModeInsertion, 26}, {kModeTexte, 26}, {kModeEcoute, 27}};
    for (const auto &c : cas) {
        EXPECT_EQ(GenreAu(c.mode, (int16_t)(rangee + 8)), c.genre) << "mode " << c.mode;
        EXPECT_NE(GenreAu(c.mode, (int16_t)(rangee + 40)), 26u) << "below the row, mode " << c.mode;
    }
    EXPECT_NE(GenreAu(kModeSelection, (int16_t)(rangee + 8)), 26u) << "the selection tool";
    (*p)->nomsAccordsGeneres = 1;
    EXPECT_NE(GenreAu(kModeModifie, (int16_t)(rangee + 8)), 26u) << "names written from the chords";
    (*p)->nomsAccordsGeneres = 0;
    // The same call that switched the line on now switches it off. The generated-names flag was
    // cleared just before, so the missing line is the only reason left for the click to be
    // refused.
    BasculeLigneTexte2(p);
    EXPECT_NE(GenreAu(kModeModifie, (int16_t)(rangee + 8)), 26u) << "no chord line";
}

TEST_F(ClicPortee, TheIconColumnIsTwentyFourPixelsWideWithZoomIcons)
{
    (*d.partition)->largeurEnteteGauche = 60;
    const LongPoint surPortee = d.Position(0, 0, 120);
    for (uint8_t icones : {0, 1}) {
        Prefs.IsIconeZoomPortee = icones;
        // The icon column covers 0 to width - 1 and the names column the 60 units after it, as set
        // in largeurEnteteGauche. With zoom icons, 23 is the last icon column, 24 to 83 are names,
        // and 84 belongs to neither.
        const int16_t largeur = icones ? 24 : 12;
        PorteeHdl portee = nullptr;
        int16_t mesure = -1;
        EXPECT_TRUE(TesteColonneIconesPortee(d.doc, Point{120, (int16_t)(largeur - 1)}, surPortee, &portee, &mesure));
        EXPECT_EQ(portee, d.Portee(0));
        EXPECT_EQ(mesure, 0);
        EXPECT_FALSE(TesteColonneIconesPortee(d.doc, Point{120, largeur}, surPortee, &portee, &mesure));
        EXPECT_TRUE(TesteColonneNomsPortee(d.doc, Point{120, largeur}, surPortee, &portee, &mesure));
        EXPECT_TRUE(TesteColonneNomsPortee(d.doc, Point{120, (int16_t)(largeur + 59)}, surPortee, &portee, &mesure));
        EXPECT_FALSE(TesteColonneNomsPortee(d.doc, Point{120, (int16_t)(largeur + 60)}, surPortee, &portee, &mesure));
        EXPECT_FALSE(EstClicDeplacementPortee(d.doc, Point{120, largeur}, surPortee)) << "command is up";
    }
    // Prefs is shared by the whole program and the fixture's TearDown does not restore it, so the
    // test resets the setting itself.
    Prefs.IsIconeZoomPortee = 0;
}

}  // namespace bre_hit_portee_test
