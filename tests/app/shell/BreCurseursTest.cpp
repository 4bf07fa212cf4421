/*
 * Checks the mouse cursors, the help texts and the note preview shown under the mouse with
 * GoogleTest cases. Cursor, preview, chosen tool and note names are state outside the tests, so
 * the cases set or forget what they depend on first. Counters of cursor changes, drawings,
 * computed previews and echoes are read before an action and compared afterwards, which shows
 * whether repeated input was dropped or acted on. Two fixtures prepare a score for the hover
 * cases; the second compares turns that may reuse an earlier preview with turns made after
 * forgetting it.
 */
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreHitPortee.h"
#include "BreNomsNotes.h"
#include "ClicPartitionTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "TonalitesCles.h"
#include "VueDocumentTestSupport.h"
#include "VuePartition.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/stat.h>

namespace bre_curseurs_test {

namespace {

class Curseurs : public AvecDocuments {};

TEST_F(Curseurs, OnlyANewNumberReachesTheScreen)
{
    // Forgetting comes first so that the result doesn't depend on the cursor left by earlier code:
    // SetCurseur(97) becomes cursor 0, and would be dropped if 0 were already current.
    OublieCurseur();
    const int32_t avant = GetNbChangementsCurseur();
    SetCurseur(97);
    EXPECT_EQ(GetCurseurCourant(), 0) << "97 and above give cursor 0";
    SetCurseur(97);
    SetCurseur(0);
    EXPECT_EQ(GetNbChangementsCurseur(), avant + 1) << "the same number again is dropped";
    SetCurseur(-5);
    EXPECT_EQ(GetNbChangementsCurseur(), avant + 1) << "a negative number is cursor 0 too";
    OublieCurseur();
    EXPECT_EQ(GetCurseurCourant(), kCurseurInconnu);
    SetCurseur(0);
    EXPECT_EQ(GetNbChangementsCurseur(), avant + 2) << "a forgotten cursor is set again";
    SetCurseurDirect(40);
    EXPECT_EQ(GetCurseurCourant(), 40);
}

TEST(CurseursPoignees, HandleCodesMapThroughTheirLowSevenBits)
{
    // Bit 7 is ignored: 0x83 & 0x7F is 3 and gives 13, while 0x8C & 0x7F is 12 and gives 46, as
    // plain 12 does. Code -1 leaves 127, which gets 12, the same cursor as code 0.
    const struct {
        int16_t code, curseur;
    } cas[] = {{1, 15}, {0x83, 13}, {5, 12}, {6, 47}, {9, 45}, {12, 46}, {0x8C, 46}, {13, 12}, {0, 12}, {-1, 12}};
    for (const auto &c : cas)
        EXPECT_EQ(GetCurseurPoignee(c.code), c.curseur) << c.code;
}

// The installation's cursor folder holds "crsr<200 + n>" images whose
// names carry the hot spot.
TEST_F(Curseurs, CursorImagesComeWithTheHotSpotOfTheirName)
{
    const std::string racine = CheminTemporaire("installation");
    mkdir(racine.c_str(), 0700);
    mkdir((racine + "/Cursors").c_str(), 0700);
    std::vector<uint8_t> rgb(16 * 16 * 3, 0);
    // Index i * 16 + i is column i of row i, and times 3 its first colour byte, so the black image
    // gets a diagonal. For i = 2 that is byte 102.
    for (int i = 0; i < 16; i++)
        rgb[(size_t)(i * 16 + i) * 3] = 255;
    const std::vector<uint8_t> png = EncodePng(16, 16, rgb);
    // 240 - 200 makes this the image of cursor 40. The two hot spot numbers differ, so reading
    // them as v,h instead of h,v would fail the checks below.
    FILE *f = fopen((racine + "/Cursors/crsr240(4,2).png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(png.data(), 1, png.size(), f), png.size());
    // The file must be closed before ChargeCurseurs reads the folder, as buffered bytes may not
    // have reached it until then.
    ASSERT_EQ(fclose(f), 0);
    FixeDossierInstallation(racine.c_str());
    ChargeCurseurs();
    Point chaud = {0, 0};
    ASSERT_TRUE(GetPointChaudCurseur(40, &chaud));
    EXPECT_EQ(chaud.h, 4);
    EXPECT_EQ(chaud.v, 2);
    EXPECT_FALSE(GetPointChaudCurseur(41, &chaud)) << "no image for cursor 41";
    EXPECT_FALSE(GetPointChaudCurseur(97, &chaud));
    // Without this, the next call could be dropped if 40 were already the current cursor, and the
    // image would not be used.
    OublieCurseur();
    SetCurseur(40); // shown from its image
    EXPECT_EQ(GetCurseurCourant(), 40);
}

TEST(TexteAide, TimesShowMinutesSecondsAndHundredthsAndTheGapToAReference)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    char texte[128];
    // Times are in milliseconds: 125340 is 125 s and 340 ms, so 2 min 5 s and 34 hundredths. The
    // gap to the reference is 340 ms, shown as .34.
    FormateTempsAide(125340, 125000, texte, sizeof texte);
    EXPECT_STREQ(texte, "Time: 02mn 05sec.34 <-- 00mn 00sec.34 -->");
    FormateTempsAide(125000, 125340, texte, sizeof texte);
    EXPECT_STREQ(texte, "Time: 02mn 05sec.00 <-- 00mn 00sec.34 -->") << "the gap is absolute";
    // Minutes don't roll over into hours: 3725 s is 62 * 60 + 5. The remaining 990 ms give 99
    // hundredths, and the negative reference drops the gap part.
    FormateTempsAide(3725990, -1, texte, sizeof texte);
    EXPECT_STREQ(texte, "Time: 62mn 05sec.99") << "no reference, no gap";
    // The size includes the terminating zero: 12 bytes hold the 11 characters of "Time: 02mn ".
    FormateTempsAide(125340, 0, texte, 12);
    EXPECT_STREQ(texte, "Time: 02mn ") << "cut to the buffer";
}

TEST_F(Curseurs, StaffDescriptionsNameThePitchAndTheStaff)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentTest();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    snprintf((*portee)->nom, sizeof (*portee)->nom, "Flute");
    char texte[64];
    DecritObjetSouris(portee, 61, 2, texte, sizeof texte);
    EXPECT_STREQ(texte, " C#4 of 'Flute'") << "one space between pitch and staff";
    // Eight bytes leave room for seven characters and the terminating zero, so the text ends after
    // "of".
    DecritObjetSouris(portee, 61, 2, texte, 8);
    EXPECT_STREQ(texte, " C#4 of") << "limited to the size given";
    (*portee)->nom[0] = 0;
    // With neither a pitch nor a staff name to show, the leading space is all that remains, and
    // the word "of" and the quotes go too.
    DecritObjetSouris(portee, 0, 2, texte, sizeof texte);
    EXPECT_STREQ(texte, " ") << "no pitch below 1, no name";
    LibereDocumentNatif(doc);
}

// The help line names the note as the user names notes, with the note's
// own spelling.
TEST_F(Curseurs, StaffDescriptionsUseTheUsersNoteNames)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentTest();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    snprintf((*portee)->nom, sizeof (*portee)->nom, "Flute");
    char texte[64];
    // The third argument selects the spelling: pitch 61 reads C#4 with 2 in the test above and Db4
    // with 3 here.
    DecritObjetSouris(portee, 61, 3, texte, sizeof texte);
    EXPECT_STREQ(texte, " Db4 of 'Flute'");
    Prefs.NoteAmericaine = 0;
    // The names are set up again after the preference changes and before the next description is
    // asked for. Spelling 2 then leaves 67 as plain Sol4, as that pitch needs no accidental.
    InitNomsNotes();
    DecritObjetSouris(portee, 67, 2, texte, sizeof texte);
    EXPECT_STREQ(texte, " Sol4 of 'Flute'");
    DecritObjetSouris(portee, 61, 3, texte, sizeof texte);
    EXPECT_STREQ(texte, " Reb4 of 'Flute'");
    LibereDocumentNatif(doc);
}

TEST_F(Curseurs, TheOverlayIsDrawnOncePerPointAndShiftState)
{
    SDoc *doc = DocumentTest();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    EltPortee note = {};
    note.hauteur = 64;
    note.duree = 40320;
    // LongPoint lists h first, whereas Point lists v first: this is h 100, v 30, and Point{40,
    // 120} below is v 40, h 120.
    const LongPoint position = {100, 30};
    const int32_t avant = GetNbDessinsInfoSouris();
    DessineInfoSouris(doc, portee, Point{40, 120}, &position, nullptr, 0, &note, nullptr, true);
    DessineInfoSouris(doc, portee, Point{40, 120}, &position, nullptr, 0, &note, nullptr, true);
    EXPECT_EQ(GetNbDessinsInfoSouris(), avant + 1);
    EXPECT_TRUE(EstInfoSourisAffichee());
    EXPECT_EQ(GetHauteurInfoSouris(), 64);
    DessineInfoSouris(doc, portee, Point{41, 120}, &position, nullptr, 0, &note, nullptr, true);
    EXPECT_EQ(GetNbDessinsInfoSouris(), avant + 2) << "another point draws again";

    OublieInfoSourisDocument(doc);
    EXPECT_FALSE(EstInfoSourisAffichee()) << "a closing document forgets its overlay";
    // Asked for again after the forgetting, so that RefreshInfoSouris is tried after a drawing
    // request and must leave no overlay shown.
    DessineInfoSouris(doc, portee, Point{41, 120}, &position, nullptr, 0, &note, nullptr, true);
    RefreshInfoSouris(doc);
    EXPECT_FALSE(EstInfoSourisAffichee());
    LibereDocumentNatif(doc);
}


// The cursors installed beside the program: every number has an image, with
// the hot spot where its shape points.
TEST_F(Curseurs, EveryInstalledCursorHasItsImage)
{
    // The folder comes from the environment, so the test fails at the next line when the variable
    // isn't set, before a null pointer can reach std::string.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(dossier, nullptr);
    FixeDossierInstallation((std::string(dossier) + "/").c_str());
    ChargeCurseurs();
    Point chaud;
    for (int16_t n = 0; n < kNbCurseurs; n++)
        EXPECT_TRUE(GetPointChaudCurseur(n, &chaud)) << "cursor " << n;
    struct Cas {
        int16_t n, h, v;
    };
    // Cursors 78 and 81 have unequal h and v, which catches swapped coordinates; the others alone
    // would not.
    for (const Cas c : {Cas{0, 1, 1}, Cas{7, 7, 7}, Cas{41, 7, 7}, Cas{78, 1, 7}, Cas{81, 7, 14}}) {
        ASSERT_TRUE(GetPointChaudCurseur(c.n, &chaud));
        EXPECT_EQ(chaud.h, c.h) << "cursor " << c.n;
        EXPECT_EQ(chaud.v, c.v) << "cursor " << c.n;
    }
}

// The hover over a staff of the click-editing fixture: staff 0's lines run
// from 100 to 140, its second line from the bottom is G4.
struct SurvolPortee : ::testing::Test {
    DocumentClicPartition d;
    void SetUp() override
    {
        SetOutilEdite(kModeInsertion);
        SetDureeChoisie(40320);
        SetAlterationCourante(kAlterationNaturelle);
        SetBarreChoisie(0);
        SetEchoNoteSurvolee(false);
        OublieNoteEcoutee();
    }
    void TearDown() override
    {
        // The fixture's document is a member, destroyed only after TearDown, so it is still there
        // for the overlay to be removed and forgotten.
        RefreshInfoSouris(d.doc);
        OublieInfoSourisDocument(d.doc);
        SetEchoNoteSurvolee(false);
    }
};

TEST_F(SurvolPortee, IndicatorsTellAReplacedNoteFromAJoinedChord)
{
    AjouteElements(d.Portee(0), {{67, 40320, 0}, {64, 40320, 0}});
    struct Cas {
        const char *quoi;
        int8_t hauteur;
        int32_t element; // the element whose head lies under the mouse, -1 an empty time
        uint8_t attendu;
    };
    // The head under the mouse gives the time and the note gives the pitch. With 67 on the staff
    // at element 0, previewing 67 replaces it and 72 joins it.
    const Cas cas[] = {
        {"the same pitch on a note replaces it", 67, 0, kIndicateurRemplace},
        {"another pitch at a note's start joins it", 72, 0, kIndicateurAjout},
        {"the second note's own pitch", 64, 1, kIndicateurRemplace},
        {"nothing starts in the empty bar", 67, -1, 0},
    };
    for (const Cas &c : cas) {
        EltPortee note = {};
        note.hauteur = c.hauteur;
        note.duree = 40320;
        // The height stays at 130, the G4 line, even for pitches 72 and 64: the pitch compared is
        // note.hauteur, not one read from the position. The empty case lies six quarters in, past
        // the two entered.
        const LongPoint position =
            c.element >= 0 ? d.PositionElement(0, c.element, 130) : d.Position(0, 6 * 40320 + 100, 130);
        EXPECT_EQ(CalculeIndicateursInfoSouris(d.doc, d.Portee(0), &position, &note), c.attendu) << c.quoi;
    }
}

TEST_F(SurvolPortee, TheHoverEchoPlaysEachNoteOnce)
{
    AjouteElements(d.Portee(0), {{67, 40320, 0}, {64, 40320, 0}, {-1, 40320, 0}});
    const int32_t avant = GetNbEchosInfoSouris();
    // SetUp turned the echo setting off, yet these direct calls still count: EcouteNoteSurvolee
    // itself doesn't depend on it.
    EcouteNoteSurvolee(d.doc, d.Portee(0), 0);
    EcouteNoteSurvolee(d.doc, d.Portee(0), 0);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 1) << "the same note stays silent";
    // Index 2 is the rest, entered with pitch -1, and 7 lies past the three elements; neither may
    // raise the counter.
    EcouteNoteSurvolee(d.doc, d.Portee(0), 2);
    EcouteNoteSurvolee(d.doc, d.Portee(0), 7);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 1) << "rests and indexes past the end play nothing";
    EcouteNoteSurvolee(d.doc, d.Portee(0), 1);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 2);
    OublieNoteEcoutee();
    EcouteNoteSurvolee(d.doc, d.Portee(0), 1);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 3) << "a forgotten note plays again";
}

// The note-entry hover over a pane of one standard staff, four 4/4 bars:
// quarter notes and no accidental chosen, so that the key and the
// accidentals already in the bar give the previewed pitch.
struct SuiviPane : ::testing::Test {
    PaneTest f{1, 4, LongRect{0, 1600, 0, 400}};
    // What one mouse turn showed. The layout position is part of the comparison, so a preview with
    // the right pitch but a stale place counts as different.
    struct Vu {
        int8_t hauteur;
        uint8_t indicateurs;
        LongPoint position;
        bool operator==(const Vu &o) const
        {
            return hauteur == o.hauteur && indicateurs == o.indicateurs && position.h == o.position.h &&
                   position.v == o.position.v;
        }
    };
    void SetUp() override
    {
        SetOutilEdite(kModeInsertion);
        SetDureeChoisie(40320);
        SetAlterationCourante(0);
        SetBarreChoisie(0);
        SetEchoNoteSurvolee(false);
        OublieInfoSourisDocument(f.doc);
    }
    void TearDown() override
    {
        RefreshInfoSouris(f.doc);
        OublieInfoSourisDocument(f.doc);
    }
    PorteeHdl Portee() const { return f.Portee(0); }
    // Bar 0: C4, F#4, A4, E4; bar 1: a whole rest in the bass clef; bars 2
    // and 3: C5 quarters in the treble clef. Heads 8 wide.
    void Remplit()
    {
        // The durations fill the four bars exactly: 4 quarters, a rest of 4, then 8 more, 16 in
        // all. The tests rely on this when they name a bar by its quarter, such as quarter 8 for
        // the start of bar 2.
        std::vector<ElementTest> notes = {{60, 40320, 0}, {66, 40320, 0}, {69, 40320, 0}, {64, 40320, 0},
                                          {kHauteurSilence, 4 * 40320, 0}};
        for (int k = 0; k < 8; k++)
            notes.push_back({72, 40320, 0});
        AjouteElements(Portee(), notes);
        ((EltPortee *)*(*Portee())->elements)[1].orthographe = kAlterationDiese;
        Cle cle = {};
        cle.genre = 2;
        SetClePortee(f.partition, Portee(), 1, &cle, 0);
        cle.genre = 1;
        SetClePortee(f.partition, Portee(), 2, &cle, 0);
        f.Metriques();
        (*Portee())->largeurTete = 8.0f;
        // The window rectangle the pane's drawing gives the staff, which
        // places the preview's ledger lines: unset, the preview drew some
        // five thousand of them towards a staff 32 000 pixels away.
        (*Portee())->bornes = Rect{Haut(), 0, Bas(), 1600};
    }
    // Runs one mouse move through SuitSourisPartition, then reads the pitch and marks from the
    // preview state and the position from the click result. Whatever earlier turns left is kept,
    // which is what the tests compare with TourNeuf.
    Vu Tour(Point point)
    {
        ResultatClic r;
        SuitSourisPartition(f.doc, point, &r);
        return Vu{GetHauteurInfoSouris(), GetIndicateursInfoSouris(), r.position};
    }
    // The same turn with nothing kept from the turns before.
    Vu TourNeuf(Point point)
    {
        OublieInfoSourisDocument(f.doc);
        return Tour(point);
    }
    // The window point of a layout point (the normal view's mapping only
    // moves points).
    Point Fenetre(LongPoint position) const
    {
        // Window point (100, 100) serves as the reference: its layout position is looked up and
        // the distance from it added to 100. If it maps to layout h 250, layout h 300 falls at
        // window h 150. This holds only while one layout unit is one pixel.
        LongPoint origine;
        PointFenetreVersPositionPortee(f.doc, Portee(), Point{100, 100}, &origine, 0);
        return Point{(int16_t)(position.v - origine.v + 100), (int16_t)(position.h - origine.h + 100)};
    }
    int16_t H(uint32_t t) const { return Fenetre(LongPoint{TempsVersPositionX(f.partition, t), 0}).h; }
    // The staff's window heights.
    int16_t Haut() const { return Fenetre(LongPoint{0, (*Portee())->rectLayout.top}).v; }
    int16_t Bas() const { return Fenetre(LongPoint{0, (*Portee())->rectLayout.bottom}).v; }
    // The middle of the window heights that preview a pitch at a time.
    int16_t V(int8_t hauteur, uint32_t t)
    {
        // Tries the heights from 30 pixels above the staff to 30 below and averages those that
        // preview the pitch: 118 to 122 would give 120. The answer depends on clef, key and
        // accidentals at that time, and the sweep replaces the kept preview.
        int32_t somme = 0, n = 0;
        for (int32_t v = Haut() - 30; v <= Bas() + 30; v++)
            if (TourNeuf(Point{(int16_t)v, H(t)}).hauteur == hauteur) {
                somme += v;
                n++;
            }
        // A pitch found at no height gives -1, which callers must check before using it as a
        // coordinate.
        return n ? (int16_t)(somme / n) : (int16_t)-1;
    }
};

// Every pixel over the first two bars and a quarter and over the staff's
// height, swept as the mouse moves: each turn shows what a turn with
// nothing kept shows, while most turns take the last one's note and marks.
TEST_F(SuiviPane, KeptPreviewsMatchFreshOnesOverEveryPixel)
{
    Remplit();
    const uint32_t kNoire = 40320;
    // Looked up at time 0, ahead of the F sharp on quarter 1, so this height still reads as plain
    // F. The same height at quarter 2.5 then gives 66, and at quarter 8.5, in bar 2, 65 again.
    const int16_t vFa = V(65, 0);
    ASSERT_GE(vFa, 0);
    ASSERT_EQ(TourNeuf(Point{vFa, H(2 * kNoire + kNoire / 2)}).hauteur, 66) << "the F sharp holds in its bar";
    ASSERT_EQ(TourNeuf(Point{vFa, H(8 * kNoire + kNoire / 2)}).hauteur, 65) << "and not in a later one";
    const int16_t gauche = (int16_t)(H(0) - 12), droite = H(9 * kNoire);
    std::vector<Point> points;
    // Rows are the outer loop, so successive points are mostly one pixel apart, as in a real mouse
    // movement, with a jump back at each row's end.
    for (int16_t v = (int16_t)(Haut() - 12); v <= Bas() + 12; v++)
        for (int16_t h = gauche; h <= droite; h++)
            points.push_back(Point{v, h});
    // The assertions above left a preview behind; it is dropped so that the sweep starts with
    // nothing kept.
    OublieInfoSourisDocument(f.doc);
    const int32_t avant = GetNbApercusCalcules();
    std::vector<Vu> suivis;
    for (const Point &p : points)
        suivis.push_back(Tour(p));
    // Taken before the second sweep, whose fresh turns would add their own computations to the
    // counter.
    const int32_t calcules = GetNbApercusCalcules() - avant;
    EXPECT_LT(calcules, (int32_t)points.size() / 4) << "most turns keep the last one's preview";
    std::set<int> vus;
    int differences = 0;
    for (size_t i = 0; i < points.size(); i++) {
        const Vu neuf = TourNeuf(points[i]);
        // Pitch and marks share one number, the marks in the low three bits: F without marks is 65
        // * 8 = 520 and F sharp 528.
        vus.insert(neuf.hauteur * 8 + neuf.indicateurs);
        // The counter rises for each mismatch, but only the first five are described, so a broadly
        // wrong preview doesn't flood the output.
        if (!(suivis[i] == neuf) && differences++ < 5)
            ADD_FAILURE() << "at (" << points[i].h << ", " << points[i].v << "): kept pitch "
                          << (int)suivis[i].hauteur << " marks " << (int)suivis[i].indicateurs << ", fresh "
                          << (int)neuf.hauteur << " marks " << (int)neuf.indicateurs;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(vus.count(65 * 8) && vus.count(66 * 8)) << "F and F sharp were both previewed";
    // The height of F4 in the treble clef, its lowest space, is A2 in the bass clef, hence 45
    // where bar 0 gives 65.
    EXPECT_TRUE(vus.count(45 * 8)) << "the bass clef's A2 was previewed in the rest's bar";
    EXPECT_TRUE(vus.count(72 * 8 + kIndicateurRemplace)) << "a C5 head was replaced";
    EXPECT_TRUE(vus.count(74 * 8 + kIndicateurAjout)) << "a D5 joined a C5";
}

// An edit between two turns at one point: the second turn shows the edited
// score, drawn again, though the point and the layout point stay.
static void VerifieEdition(SuiviPane &s, void (*edite)(PartitionHdl partition, PorteeHdl portee))
{
    s.Remplit();
    // Quarter 9.5 is in bar 2, halfway between two C5 starts, and no earlier accidental in that
    // bar alters F before the edit.
    const uint32_t t = 9 * 40320 + 20160;
    const int16_t vFa = s.V(65, t);
    ASSERT_GE(vFa, 0);
    const Point p = {vFa, s.H(t)};
    const SuiviPane::Vu avant = s.Tour(p);
    ASSERT_EQ(avant.hauteur, 65);
    // Read after the first turn, so that only the drawing caused by the second one is counted.
    const int32_t dessins = GetNbDessinsInfoSouris();
    edite(s.f.partition, s.Portee());
    const SuiviPane::Vu apres = s.Tour(p);
    EXPECT_EQ(apres.hauteur, 66);
    EXPECT_EQ(GetNbDessinsInfoSouris(), dessins + 1) << "the preview is drawn again";
    // The kept turn must also agree with a fresh one in marks and position, not just in pitch.
    EXPECT_TRUE(apres == s.TourNeuf(p));
}

TEST_F(SuiviPane, AKeyChangeBetweenTwoTurnsAtOnePointIsSeen)
{
    VerifieEdition(*this, [](PartitionHdl partition, PorteeHdl portee) {
        Tonalite sol;
        // A key of one sharp raises F, so the height that previewed 65 now gives 66 without any
        // accidental in the bar.
        InitTonalite(1, 1, &sol);
        AppliqueTonaliteRecursif(partition, portee, 0, &sol, 0);
    });
}

TEST_F(SuiviPane, ANoteEnteredBetweenTwoTurnsAtOnePointIsSeen)
{
    VerifieEdition(*this, [](PartitionHdl, PorteeHdl portee) {
        EltPortee e = {};
        InitElementPortee(portee, &e, 66, 40320);
        e.orthographe = kAlterationDiese;
        // The F sharp enters at quarter 8, the start of bar 2, so its accidental still holds at
        // quarter 9.5, where the mouse rests.
        InsereElementAuTemps(portee, &e, 8 * 40320, false, false, false);
    });
}

// Scrolling or zooming between two turns at one point: the point shows
// another place of the score, or the same place laid out anew.
TEST_F(SuiviPane, AScrollOrZoomBetweenTwoTurnsAtOnePointIsSeen)
{
    Remplit();
    f.AscenseurV(0, 1000, 0);
    const int16_t vFa = V(65, 9 * 40320 + 20160);
    ASSERT_GE(vFa, 0);
    // The window point is worked out once, before any scroll or zoom, and stays the same; only the
    // view beneath it changes.
    const Point p = {vFa, H(9 * 40320 + 20160)};
    struct Cas {
        const char *quoi;
        void (*change)(PaneTest &f);
        // Zero for the zoom case: the layout point is expected to stay, so the position can't
        // reveal the change and the drawing counter has to.
        int32_t dh, dv; // how the layout point moves
    };
    const Cas cas[] = {
        {"scrolled down 20 pixels", [](PaneTest &f) { (*f.doc->ascenseurV)->contrlValue = 20; }, 0, 20},
        {"scrolled right 30 pixels", [](PaneTest &f) { f.doc->positionAscenseurH = 30; }, 30, 0},
        {"zoomed in", [](PaneTest &f) { AppliqueZoomPartition(f.partition, 1.5f); }, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        (*f.doc->ascenseurV)->contrlValue = 0;
        // Scroll and zoom go back to their starting values in each round, as the cases would
        // otherwise add up and the expected shifts of 20 and 30 would be wrong.
        f.doc->positionAscenseurH = 0;
        AppliqueZoomPartition(f.partition, 1.0f);
        const Vu avant = TourNeuf(p);
        // A second turn at the same point, with the preview kept, comes before the counter is
        // read, so the one drawing expected below belongs to the change.
        Tour(p);
        const int32_t dessins = GetNbDessinsInfoSouris();
        c.change(f);
        const Vu apres = Tour(p);
        EXPECT_EQ(GetNbDessinsInfoSouris(), dessins + 1) << "the preview is drawn again";
        EXPECT_EQ(apres.position.h, avant.position.h + c.dh);
        EXPECT_EQ(apres.position.v, avant.position.v + c.dv);
        EXPECT_TRUE(apres == TourNeuf(p));
    }
}

} // namespace

}  // namespace bre_curseurs_test
