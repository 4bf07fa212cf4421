/*
 * Tests what follows the mouse over a score: the cursor, the help text, the overlay beside the
 * pointer and the echo of hovered notes. The current cursor, the loaded images, the overlay and
 * the last note heard outlive a single test. Tests therefore call the Oublie functions to start
 * from a known state, and compare counters with a value read beforehand instead of with fixed
 * totals. Cursor images are looked up in the installation folder, so FixeDossierInstallation has
 * to come before ChargeCurseurs.
 */
#include "BreCurseurs.h"
#include "BreCurseursProvisoire.h"
#include "BreClicNotesProvisoire.h"
#include "BreHitPortee.h"
#include "ClicPartitionTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PngArtifacts.h"
#include "ReglagesProvisoire.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

class Curseurs : public AvecDocuments {};

TEST_F(Curseurs, OnlyANewNumberReachesTheScreen)
{
    // Without this, a cursor 0 left by an earlier test would make the first SetCurseur a repeat,
    // and the count would not move.
    OublieCurseur();
    const int32_t avant = GetNbChangementsCurseur();
    SetCurseur(97);
    EXPECT_EQ(GetCurseurCourant(), 0) << "97 and above give cursor 0";
    SetCurseur(97);
    // The comparison uses the number after bounding: 97 has already become 0, so asking for 0
    // changes nothing.
    SetCurseur(0);
    EXPECT_EQ(GetNbChangementsCurseur(), avant + 1) << "the same number again is dropped";
    SetCurseur(-5);
    EXPECT_EQ(GetNbChangementsCurseur(), avant + 1) << "a negative number is cursor 0 too";
    OublieCurseur();
    EXPECT_EQ(GetCurseurCourant(), kCurseurInconnu);
    SetCurseur(0);
    // Forgetting adds nothing to the count by itself; the second change comes from the
    // SetCurseur(0) after it.
    EXPECT_EQ(GetNbChangementsCurseur(), avant + 2) << "a forgotten cursor is set again";
    SetCurseurDirect(40);
    EXPECT_EQ(GetCurseurCourant(), 40);
}

TEST(CurseursPoignees, HandleCodesMapThroughTheirLowSevenBits)
{
    // The high bit is ignored: 0x83 becomes 3 and gives 13, while 0x8C becomes 12 and gives 46, as
    // plain 12 does. Code -1 becomes 127, which has no handle of its own, and falls back to cursor
    // 12.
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
    for (int i = 0; i < 16; i++)
        rgb[(size_t)(i * 16 + i) * 3] = 255;
    const std::vector<uint8_t> png = EncodePng(16, 16, rgb);
    // The name says cursor 240 - 200 = 40, with its hot spot at h 4 and v 2. The two values differ
    // so that swapped coordinates would be noticed.
    FILE *f = fopen((racine + "/Cursors/crsr240(4,2).png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(png.data(), 1, png.size(), f), png.size());
    ASSERT_EQ(fclose(f), 0);
    // The folder is given without a final slash here and with one in the test of the installed
    // cursors; both forms must work.
    FixeDossierInstallation(racine.c_str());
    ChargeCurseurs();
    Point chaud = {0, 0};
    ASSERT_TRUE(GetPointChaudCurseur(40, &chaud));
    EXPECT_EQ(chaud.h, 4);
    EXPECT_EQ(chaud.v, 2);
    EXPECT_FALSE(GetPointChaudCurseur(41, &chaud)) << "no image for cursor 41";
    EXPECT_FALSE(GetPointChaudCurseur(97, &chaud));
    // Cursor 40 may still be current from an earlier test, and SetCurseur would then drop the call
    // without using the image.
    OublieCurseur();
    SetCurseur(40); // shown from its image
    EXPECT_EQ(GetCurseurCourant(), 40);
}

TEST(TexteAide, TimesShowMinutesSecondsAndHundredthsAndTheGapToAReference)
{
    // Times are in milliseconds: 125340 is 2 minutes, 5 seconds and 340 ms, shown as 34
    // hundredths. Minutes are not carried into hours, so 3725990 gives 62mn.
    char texte[128];
    FormateTempsAide(125340, 125000, texte, sizeof texte);
    EXPECT_STREQ(texte, "Time: 02mn 05sec.34 <-- 00mn 00sec.34 -->");
    FormateTempsAide(125000, 125340, texte, sizeof texte);
    EXPECT_STREQ(texte, "Time: 02mn 05sec.00 <-- 00mn 00sec.34 -->") << "the gap is absolute";
    FormateTempsAide(3725990, -1, texte, sizeof texte);
    EXPECT_STREQ(texte, "Time: 62mn 05sec.99") << "no reference, no gap";
    // A size of 12 leaves room for 11 characters and the final zero.
    FormateTempsAide(125340, 0, texte, 12);
    EXPECT_STREQ(texte, "Time: 02mn ") << "cut to the buffer";
}

TEST_F(Curseurs, StaffDescriptionsNameThePitchAndTheStaff)
{
    SDoc *doc = DocumentTest();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    snprintf((*portee)->nom, sizeof (*portee)->nom, "Flute");
    char texte[64];
    // Pitch 61 is C#4, so middle C, 60, is named C4.
    DecritObjetSouris(portee, 61, 2, texte, sizeof texte);
    EXPECT_STREQ(texte, " C#4  of 'Flute'");
    // Eight bytes hold seven characters and the final zero, which cuts the text inside "of".
    DecritObjetSouris(portee, 61, 2, texte, 8);
    EXPECT_STREQ(texte, " C#4  o") << "limited to the size given";
    (*portee)->nom[0] = 0;
    DecritObjetSouris(portee, 0, 2, texte, sizeof texte);
    EXPECT_STREQ(texte, "  ") << "no pitch below 1, no name";
    LibereDocumentNatif(doc);
}

TEST_F(Curseurs, TheOverlayIsDrawnOncePerPointAndShiftState)
{
    SDoc *doc = DocumentTest();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    EltPortee note = {};
    note.hauteur = 64;
    note.duree = 40320;
    const LongPoint position = {100, 30};
    const int32_t avant = GetNbDessinsInfoSouris();
    DessineInfoSouris(doc, portee, Point{40, 120}, &position, nullptr, 0, &note, nullptr, true);
    // This call repeats the one before it exactly and must not draw, or the overlay would be
    // redrawn while the mouse rests.
    DessineInfoSouris(doc, portee, Point{40, 120}, &position, nullptr, 0, &note, nullptr, true);
    EXPECT_EQ(GetNbDessinsInfoSouris(), avant + 1);
    EXPECT_TRUE(EstInfoSourisAffichee());
    EXPECT_EQ(GetHauteurInfoSouris(), 64);
    // Only the window point moves; the score position and the note are the same, so the point
    // alone is enough to cause a new drawing.
    DessineInfoSouris(doc, portee, Point{41, 120}, &position, nullptr, 0, &note, nullptr, true);
    EXPECT_EQ(GetNbDessinsInfoSouris(), avant + 2) << "another point draws again";

    OublieInfoSourisDocument(doc);
    EXPECT_FALSE(EstInfoSourisAffichee()) << "a closing document forgets its overlay";
    // The overlay is drawn again so that RefreshInfoSouris has something to remove.
    DessineInfoSouris(doc, portee, Point{41, 120}, &position, nullptr, 0, &note, nullptr, true);
    RefreshInfoSouris(doc);
    EXPECT_FALSE(EstInfoSourisAffichee());
    LibereDocumentNatif(doc);
}


// The cursors installed beside the program: every number has an image, with
// the hot spot where its shape points.
TEST_F(Curseurs, EveryInstalledCursorHasItsImage)
{
    // The test needs this environment variable to find the installed cursors, and fails without
    // it.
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
    // Each case reads number, h, v. Cursors 78 and 81 have different h and v, which would reveal
    // swapped coordinates.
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
        // These settings are shared by the whole program, so each test sets them again instead of
        // inheriting those of the test before.
        SetModeEditionCourant(kModeInsertion);
        SetDureeCourante(40320);
        SetAlterationCourante(kAlterationNaturelle);
        SetBarreChoisie(0);
        SetEchoNoteSurvolee(false);
        OublieNoteEcoutee();
    }
    void TearDown() override
    {
        // The overlay is taken down while the document still exists; googletest destroys the
        // fixture's members only after TearDown.
        RefreshInfoSouris(d.doc);
        OublieInfoSourisDocument(d.doc);
        SetEchoNoteSurvolee(false);
    }
};

TEST_F(SurvolPortee, IndicatorsTellAReplacedNoteFromAJoinedChord)
{
    // Two notes, G4 (67) then E4 (64), follow each other, so a pitch can be tried at the start of
    // either.
    AjouteElements(d.Portee(0), {{67, 40320, 0}, {64, 40320, 0}});
    struct Cas {
        const char *quoi;
        int8_t hauteur;
        int32_t element; // the element whose head lies under the mouse, -1 an empty time
        uint8_t attendu;
    };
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
        // The height stays at 130, the G4 line, in every case, so the result must come from the
        // pitch in the note and not from the mouse's height. The empty place is six durations in,
        // well past the two notes.
        const LongPoint position =
            c.element >= 0 ? d.PositionElement(0, c.element, 130) : d.Position(0, 6 * 40320 + 100, 130);
        EXPECT_EQ(CalculeIndicateursInfoSouris(d.doc, d.Portee(0), &position, &note), c.attendu) << c.quoi;
    }
}

TEST_F(SurvolPortee, TheHoverEchoPlaysEachNoteOnce)
{
    // The third element, with pitch -1, is a rest. The echo setting stays off from SetUp, and the
    // direct calls below count all the same: it does not hold them back.
    AjouteElements(d.Portee(0), {{67, 40320, 0}, {64, 40320, 0}, {-1, 40320, 0}});
    const int32_t avant = GetNbEchosInfoSouris();
    EcouteNoteSurvolee(d.doc, d.Portee(0), 0);
    EcouteNoteSurvolee(d.doc, d.Portee(0), 0);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 1) << "the same note stays silent";
    EcouteNoteSurvolee(d.doc, d.Portee(0), 2);
    // Index 2 is the rest and index 7 lies beyond the three elements; both must be accepted
    // quietly.
    EcouteNoteSurvolee(d.doc, d.Portee(0), 7);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 1) << "rests and indexes past the end play nothing";
    EcouteNoteSurvolee(d.doc, d.Portee(0), 1);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 2);
    // Note 1 was the last one heard, so without this the next call would be taken as a repeat and
    // stay silent.
    OublieNoteEcoutee();
    EcouteNoteSurvolee(d.doc, d.Portee(0), 1);
    EXPECT_EQ(GetNbEchosInfoSouris(), avant + 3) << "a forgotten note plays again";
}

} // namespace
