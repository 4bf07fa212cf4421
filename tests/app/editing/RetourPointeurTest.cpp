/*
 * Checks how the program answers the pointer over a score: the cursor for a hit record, the help
 * line shown for it, and the turning of objects with Option and the wheel. The cursor and help
 * tests build a ResultatClic by hand and pass it straight to the function under test; help output
 * is diverted into sAppels and compared there. The wheel tests go further in: a simulated key map
 * supplies Option, probes supply the hit, and the stored angle is read back, up to a real window
 * event at the end. The output, keyboard, probe and tool settings outlive a test, so the fixtures
 * put them back in TearDown.
 */
#include "RetourPointeur.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BoutonsPortee.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BREDYNAMICS.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreDocumentNatif.h"
#include "BreHitPortee.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "BrePanes.h"
#include "ClicPartitionTestSupport.h"
#include "Dialogs.h"
#include "EventTargets.h"
#include "FenetresDocumentTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Controls.h"
#include "SCONTENU.h"
#include "Resources.h"
#include "StringResources.h"
#include "TextesPortee.h"
#include "UnicodeInput.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace retour_pointeur_test {

namespace {

// What the help output received, in order.
struct Appel {
    // True when the line came as a string number in n, false when it came as finished text with a
    // style; the fields of the other form stay at 0 or empty.
    bool item;
    int16_t n;
    std::string texte;
    int16_t style;
};
// Shared by both output functions and by every help test, so it must be emptied before each call
// whose output is examined; Aide does that.
std::vector<Appel> sAppels;

// Stands in for the output that takes a string number. The text is left empty, so a test can tell
// a plain string from a composed line even when both would read the same.
void Item(int16_t n) { sAppels.push_back({true, n, "", 0}); }
void Texte(const char *texte, int16_t style, Boolean) { sAppels.push_back({false, 0, texte ? texte : "", style}); }

// Gives an empty string when the list has no such entry, which is what the tests check to detect a
// missing text. The local buffer is copied into the returned string, so nothing points to it
// afterwards.
std::string Kit(int16_t liste, int16_t n)
{
    char tampon[kTeloIndStringUTFBytes];
    return GetIndStringUTF(tampon, liste, n) ? tampon : "";
}

// The simulated key map, one bit per key. It keeps its state from one test to the next, so the
// wheel fixtures set Option explicitly in SetUp.
uint8_t sTouches[16];
void LitTouches(KeyMap touches) { memcpy(touches, sTouches, sizeof sTouches); }
void TientOption(bool tenue)
{
    // Clears the whole map first, so Option is the only key that can be down. The bytes of each
    // 32-bit group are stored in reverse: a key code of 58, for example, gives byte 4 + 3 - 3 = 4
    // and bit 2.
    memset(sTouches, 0, sizeof sTouches);
    if (tenue)
        sTouches[(kToucheOption / 32) * 4 + 3 - (kToucheOption % 32) / 8] |= (uint8_t)(1 << (kToucheOption % 8));
}

// Builds a hit record that found nothing but its kind. Everything is zeroed first, then the fields
// where 0 is a real index are set to -1: element 0 is the first element, and part 0 of a group
// bracket has a cursor of its own.
ResultatClic Resultat(uint32_t genre, PorteeHdl portee = nullptr, int32_t element = -1)
{
    ResultatClic r = {};
    r.genre = genre;
    r.portee = portee;
    r.element = element;
    r.indexPage = -1;
    r.partiePoignee = -1;
    r.partieGroupe = -1;
    return r;
}

// ---------------------------------------------------------------------------
// Cursors

TEST(CurseurClic, FixedKindsGiveTheirCursorAndUnknownKindsTheDefault)
{
    // Kinds whose cursor depends on nothing else in the record. The answer 0 for kind 99 is a real
    // cursor number, so only -1 can mean the default; the last two rows, 166 and 0xFFFF, check
    // that.
    const struct {
        uint32_t genre;
        int16_t curseur;
    } cas[] = {
        {0, 1},    {3, 13},   {9, 40},   {16, 20},  {27, 5},   {31, 94},  {47, 70},  {62, 11},  {74, 96},
        {77, 95},  {99, 0},   {106, 21}, {112, 16}, {121, 21}, {123, 21}, {139, 21}, {147, 75}, {152, 93},
        {153, 69}, {157, 27}, {161, 40}, {162, 51}, {165, 89}, {166, -1}, {0xFFFF, -1},
    };
    // The document is null on purpose: for these kinds the cursor has to come from the record
    // alone.
    for (const auto &c : cas) {
        const ResultatClic r = Resultat(c.genre);
        EXPECT_EQ(GetCurseurClic(nullptr, &r), c.curseur) << "kind " << c.genre;
    }
    EXPECT_EQ(GetCurseurClic(nullptr, nullptr), -1);
}

TEST(CurseurClic, KindsReadTheirCursorFromTheHitRecord)
{
    // remplit changes only the fields that matter to the case. It is a plain function pointer, so
    // the lambdas in the table cannot capture anything.
    struct Cas {
        const char *quoi;
        uint32_t genre;
        void (*remplit)(ResultatClic &r);
        int16_t curseur;
    };
    // Rows with an empty lambda test the values Resultat leaves: no element and no bracket part.
    // Pairs of rows with the same kind show which field decides, as with kind 163, where element
    // -1 gives cursor 8 and element 0 gives 53. Details 14 and -1 lie just outside the accepted
    // range 0 to 13.
    const Cas cas[] = {
        {"slur tool over an element", 35, [](ResultatClic &r) { r.element = 3; }, 36},
        {"slur tool first click on nothing", 35, [](ResultatClic &) {}, 31},
        {"slur tool second click on nothing", 36, [](ResultatClic &) {}, 32},
        {"slur handle", 37, [](ResultatClic &) {}, 37},
        {"beam link handle", 37, [](ResultatClic &r) { r.genreLien = 1; }, 88},
        {"slur", 38, [](ResultatClic &) {}, 36},
        {"beam link", 38, [](ResultatClic &r) { r.genreLien = 1; }, 83},
        {"erase beam link", 39, [](ResultatClic &r) { r.genreLien = 1; }, 84},
        {"bar mark type 1", 44, [](ResultatClic &r) { r.typeMarque = 1; }, 15},
        {"bar mark type 3", 44, [](ResultatClic &r) { r.typeMarque = 3; }, 13},
        {"bar mark type 5", 44, [](ResultatClic &r) { r.typeMarque = 5; }, 12},
        {"bar mark type 7", 44, [](ResultatClic &r) { r.typeMarque = 7; }, 21},
        {"element mark type 2", 67, [](ResultatClic &r) { r.typeMarque = 2; }, 42},
        {"element mark type 7", 67, [](ResultatClic &r) { r.typeMarque = 7; }, 12},
        {"cursor detail 0", 108, [](ResultatClic &r) { r.detailCurseur = 0; }, 2},
        {"cursor detail 13", 111, [](ResultatClic &r) { r.detailCurseur = 13; }, 7},
        {"cursor detail past the table", 108, [](ResultatClic &r) { r.detailCurseur = 14; }, -1},
        {"negative cursor detail", 111, [](ResultatClic &r) { r.detailCurseur = -1; }, -1},
        {"text handle code 1", 125, [](ResultatClic &r) { r.etatObjetAttache = 1; }, 15},
        {"graphic handle code 0x83", 134, [](ResultatClic &r) { r.etatObjetAttache = 0x83; }, 13},
        {"effect mark without handle code", 145, [](ResultatClic &) {}, 12},
        {"fixed selected page object", 149, [](ResultatClic &r) { r.objetPageFixe = 1; }, 52},
        {"free selected page object", 149, [](ResultatClic &r) { r.etatObjetAttache = 6; }, 47},
        {"fixed page object", 150, [](ResultatClic &r) { r.objetPageFixe = 1; }, 52},
        {"free page object", 150, [](ResultatClic &) {}, 12},
        {"group bracket part", 154, [](ResultatClic &r) { r.partieGroupe = 0; }, 86},
        {"group bracket without part", 154, [](ResultatClic &) {}, 90},
        {"graphic layer over nothing", 163, [](ResultatClic &) {}, 8},
        {"graphic layer over an element", 163, [](ResultatClic &r) { r.element = 0; }, 53},
    };
    for (const Cas &c : cas) {
        // A fresh record for each row, so that a field set by one case cannot decide the cursor of
        // the next.
        ResultatClic r = Resultat(c.genre);
        c.remplit(r);
        EXPECT_EQ(GetCurseurClic(nullptr, &r), c.curseur) << c.quoi;
    }
}

// ---------------------------------------------------------------------------
// Help line

// One standard staff named "Flute" holding C#4 and a rest; the kit's
// resource file open so that composed lines read their texts.
struct AideClic : ::testing::Test {
    DocumentClicPartition d;
    int16_t ressource = 0;
    void SetUp() override
    {
        // The resource file is looked for under the build directory named by the environment, or
        // under the current directory when the variable is not set.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ressource = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str());
        ASSERT_GT(ressource, 0);
        const SortieAide sortie = {Item, Texte};
        SetSortieAide(&sortie);
        sAppels.clear();
        snprintf((*Portee())->nom, sizeof(*Portee())->nom, "Flute");
        // Element 0 is a note lasting from time 0 to 40320 and element 1 a rest from there to
        // 80640. Pitch 61 can be written as C sharp or D flat, so the sharp spelling set next is
        // what makes the help say C#4.
        AjouteElements(Portee(), {{61, 40320, 0}, {-1, 40320, 0}});
        ((EltPortee *)*(*Portee())->elements)[0].orthographe = kAlterationDiese;
    }
    void TearDown() override
    {
        SetSortieAide(nullptr);
        // TearDown also runs when SetUp stopped at a failed assertion, so the file is closed only
        // if it was opened.
        if (ressource > 0)
            CloseResFile(ressource);
    }
    PorteeHdl Portee() const { return d.Portee(0); }
    // Runs one help request and returns a copy of what was sent, so a result stays valid after the
    // next call empties the shared list.
    std::vector<Appel> Aide(const ResultatClic &r)
    {
        sAppels.clear();
        AfficheAideClic(d.doc, &r);
        return sAppels;
    }
};

// These kinds must send exactly one string number and no composed text, even though a staff is
// given.
TEST_F(AideClic, PlainKindsShowTheirHelpString)
{
    const struct {
        uint32_t genre;
        int16_t aide;
    } cas[] = {{0, 1},     {2, 31},    {13, 205},  {42, 211},  {56, 217},  {65, 221},  {117, 2},
               {121, 66},  {123, 200}, {145, 67},  {150, 68},  {151, 237}, {153, 274}, {155, 273},
               {158, 307}, {163, 312}, {165, 310}};
    for (const auto &c : cas) {
        const std::vector<Appel> a = Aide(Resultat(c.genre, Portee()));
        ASSERT_EQ(a.size(), 1u) << "kind " << c.genre;
        EXPECT_TRUE(a[0].item) << "kind " << c.genre;
        EXPECT_EQ(a[0].n, c.aide) << "kind " << c.genre;
    }
}

TEST_F(AideClic, KindsWithoutHelpShowNothing)
{
    // Staff and element are both supplied, so an empty answer comes from the kind and not from
    // missing data.
    for (uint32_t genre : {29u, 30u, 31u, 44u, 45u, 58u, 62u, 69u, 102u, 105u, 108u, 115u, 128u, 137u, 143u, 152u,
                           159u, 161u, 166u, 400u})
        EXPECT_TRUE(Aide(Resultat(genre, Portee(), 0)).empty()) << "kind " << genre;
}

// Each row of a staff header describes the button a click on it runs: the
// row's hit kind (one row further down on a drum staff, which has no fold
// button) gives the help line, the row's button code the action.
TEST_F(AideClic, HeaderRowsDescribeTheButtonsTheyHold)
{
    // The position in this list is the button code: word m must appear in the help line of button
    // m and in no other. A word added or changed here must therefore not occur in another button's
    // line.
    const char *mots[] = {"fold", "menu", "mute", "curves", "instrument", "notation", "rules", "display"};
    const struct {
        TypePortee type;
        int16_t rangs;
    } cas[] = {{kPorteeStandard, 8}, {kPorteeBatterie, 7}};
    for (const auto &c : cas) {
        (*Portee())->type = c.type;
        // Row 0 is kind 116 on a standard staff and 117 on a drum staff. With 8 and 7 rows, both
        // headers end on kind 123.
        const uint32_t premier = c.type == kPorteeBatterie ? 117 : 116;
        for (int16_t rang = 0; rang < c.rangs; rang++) {
            const std::vector<Appel> a = Aide(Resultat(premier + (uint32_t)rang, Portee()));
            ASSERT_EQ(a.size(), 1u);
            // The header lines arrive as numbers, so the text is looked up in the kit and lowered
            // in case to match the words above.
            std::string texte = Kit(kListeAidePointeur, a[0].n);
            for (char &ch : texte)
                ch = (char)tolower((unsigned char)ch);
            // The expected button is asked of the code that runs the click, so help and action are
            // compared with each other rather than with a fixed order.
            const int16_t code = CodeBoutonPortee(Portee(), rang);
            ASSERT_TRUE(code >= 0 && code < 8);
            for (int16_t m = 0; m < 8; m++)
                EXPECT_EQ(texte.find(mots[m]) != std::string::npos, m == code)
                    << "staff kind " << c.type << " row " << rang << " runs button " << code << ": " << texte;
        }
    }
}

TEST_F(AideClic, ANoteUnderThePointerIsNamedBeforeTheHelp)
{
    const std::string aide = Kit(kListeAidePointeur, 21);
    // An empty string would match the end of any line, so the checks below would prove nothing
    // without this.
    ASSERT_FALSE(aide.empty());
    std::vector<Appel> a = Aide(Resultat(66, Portee(), 0));
    ASSERT_EQ(a.size(), 1u);
    // The line must come as composed text, since a string number could not carry the note and
    // staff names.
    ASSERT_FALSE(a[0].item);
    const std::string &t = a[0].texte;
    EXPECT_EQ(t.find("C#4"), 0u) << t;
    EXPECT_NE(t.find("Flute"), std::string::npos) << t;
    // The help string has to be the last part of the line, after the note and the staff.
    EXPECT_EQ(t.substr(t.size() - aide.size()), aide) << t;

    a = Aide(Resultat(66, Portee(), 1));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].texte, aide) << "a rest names nothing";
    (*Portee())->type = kPorteeBatterie;
    // The same element 0 as before; only the staff type has changed, so the type alone removes the
    // note name.
    a = Aide(Resultat(66, Portee(), 0));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].texte, aide) << "a drum staff's note names nothing";
    EXPECT_TRUE(Aide(Resultat(66, nullptr, 0)).empty()) << "no staff, no help";
}

TEST_F(AideClic, MarkAndStaffNameLinesCarryTheirNames)
{
    // Mark kind k is named by entry k + 1 of the kit's mark names.
    ASSERT_GE(AjouteMarqueElement(Portee(), 0, 1, 0, 0, 0, false), 0);
    ResultatClic r = Resultat(68, Portee(), 0);
    // Selects the mark just added, the first one on element 0.
    r.sousIndex = 0;
    std::vector<Appel> a = Aide(r);
    ASSERT_EQ(a.size(), 1u);
    const std::string nom = GetIndChaineUTF(1003, 2);
    ASSERT_FALSE(nom.empty());
    EXPECT_EQ(a[0].texte.find("C#4"), 0u) << a[0].texte;
    EXPECT_NE(a[0].texte.find(nom), std::string::npos) << a[0].texte;

    a = Aide(Resultat(124, Portee()));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NE(a[0].texte.find(Kit(kListeAidePointeur, 14)), std::string::npos) << a[0].texte;
    EXPECT_NE(a[0].texte.find("'Flute'"), std::string::npos) << a[0].texte;
    // With no staff there is no name to insert, so the line falls back to string 14 sent by
    // number.
    a = Aide(Resultat(124));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a[0].item && a[0].n == 14) << "without a staff the plain string";
}

TEST_F(AideClic, GroupBracketsAndStyledLines)
{
    // Resultat leaves the bracket part at -1, which gives the general string 275; part 2 has its
    // own string, 270.
    ResultatClic r = Resultat(154);
    std::vector<Appel> a = Aide(r);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].n, 275);
    r.partieGroupe = 2;
    a = Aide(r);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].n, 270);
    // This text is the unchanged kit string 33, yet it is sent as text, because a string number
    // has no style to go with it.
    a = Aide(Resultat(91));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].texte, Kit(kListeAidePointeur, 33));
    EXPECT_EQ(a[0].style, 3);
}

// The accidental tool names the note at the pointer's time and what the
// chosen accidental makes of it.
TEST_F(AideClic, TheAccidentalToolNamesTheNoteBeforeAndAfter)
{
    // The chosen accidental is global, so it is set back to natural at the end of the test.
    SetAlterationCourante(kAlterationBemol);
    const LongPoint position = d.PositionElement(0, 0, 130); // G4's line
    ResultatClic r = Resultat(77, Portee());
    r.position = position;
    std::vector<Appel> a = Aide(r);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].texte.find("C#4"), 0u) << a[0].texte;
    EXPECT_NE(a[0].texte.find("Gb4"), std::string::npos) << "G flat keeps the flat it is written with: " << a[0].texte;
    // Ten units after the note ends, hence on the rest. One call with an empty text is expected,
    // not zero calls: that is how the previous line gets erased.
    r.position = d.Position(0, 40320 + 10, 130);
    a = Aide(r);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].texte, "") << "over a rest the line is emptied";
    SetAlterationCourante(kAlterationNaturelle);
}

TEST_F(AideClic, ANewNotePlaceIsNamedByThePitchUnderThePointer)
{
    SetAlterationCourante(kAlterationNaturelle);
    for (uint32_t genre : {81u, 156u}) {
        ResultatClic r = Resultat(genre, Portee());
        // Time 80640 is where both elements have ended, so there is no note to name and the pitch
        // can only come from the height of the pointer.
        r.position = d.Position(0, 2 * 40320, 130); // G4's line
        const std::vector<Appel> a = Aide(r);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].texte, "G4") << "kind " << genre;
    }
}

// Every help string a part kind can show is in the language kit.
TEST_F(AideClic, TheKitHoldsEveryHelpStringThePartsShow)
{
    // Gives element 0 a mark, so that kinds which name a mark have one to read at sousIndex 0.
    ASSERT_GE(AjouteMarqueElement(Portee(), 0, 1, 0, 0, 0, false), 0);
    for (uint32_t genre = 0; genre < kNbGenresClic; genre++) {
        ResultatClic r = Resultat(genre, Portee(), 0);
        r.sousIndex = 0;
        r.aideTexte = 20;
        for (const Appel &a : Aide(r)) {
            // Numbers must exist in the kit and composed lines must not be empty. Kinds 77, 81 and
            // 156 take their text from the pointer position, which stays zero here, so they may
            // give an empty line; 97 to 99 are exempt from that check too.
            if (a.item) {
                EXPECT_FALSE(Kit(kListeAidePointeur, a.n).empty()) << "kind " << genre << " string " << a.n;
            } else if (genre != 77 && genre != 81 && genre != 156 && (genre < 97 || genre > 99)) {
                EXPECT_FALSE(a.texte.empty()) << "kind " << genre;
            }
        }
    }
    // The texts the mouse tracking composes itself agree with the kit.
    for (int16_t n : {1, 146, 147, 148, 149, 157, 184, 290, 298})
        EXPECT_EQ(Kit(kListeAidePointeur, n), GetIndChaineUTF(kListeAidePointeur, n)) << "string " << n;
}

// ---------------------------------------------------------------------------
// Wheel rotation

TEST(TourneAngle, TurnsWrapIntoOneTurn)
{
    // The sum is brought into 0 to 359 whatever the number of turns: 10 + 725 = 735 gives 15, and
    // 10 - 725 = -715 gives 5. A starting angle outside the range is brought back even with no
    // step, so -30 gives 330.
    const struct {
        int32_t angle, delta, attendu;
    } cas[] = {{2, -5, 357}, {358, 5, 3}, {0, 0, 0}, {359, 1, 0}, {0, -1, 359},
               {10, 725, 15}, {10, -725, 5}, {-30, 0, 330}, {400, 0, 40}};
    for (const auto &c : cas)
        EXPECT_EQ(TourneAngle(c.angle, c.delta), c.attendu) << c.angle << " + " << c.delta;
}

// A staff whose text probe and dynamics probe find object 0 under any
// point, in modify mode.
int16_t SondeObjet0(SDoc *, PorteeHdl, ResultatClic *r)
{
    // Returning 1 reports a hit. The probe ignores the point, so when a turn is still refused, the
    // refusal comes from the code that looks at the object itself.
    r->indexObjetAttache = 0;
    return 1;
}

struct Molette : ::testing::Test {
    DocumentClicPartition d;
    // A Point takes the vertical coordinate first: 120 down, 200 across.
    const Point point = {120, 200}; // on staff 0
    void SetUp() override
    {
        // Starts with Option up whatever an earlier test left in the key map.
        TientOption(false);
        SourcesClavier s = {LitTouches, nullptr, nullptr};
        SetSourcesClavier(&s);
        SetUnicodeApplication(1);
        SetOutilEdite(kModeModifie);
        d.doc->rectContenu = LongRect{0, 800, 0, 600};
    }
    void TearDown() override
    {
        // Probes, keyboard sources and the tool are not part of the document, so leaving them set
        // would change the hits and modes seen by later tests.
        SetSondeClic(kSondeBlocTexte, nullptr);
        SetSondeClic(kSondeNuance, nullptr);
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
    }
    PorteeHdl Portee() const { return d.Portee(0); }
    void AjouteTexte(int16_t angle)
    {
        (*Portee())->textes = NewHandleClear(sizeof(TextePortee));
        // On failure this leaves only the helper, not the test that called it. The handle holds
        // one zeroed record, matching the count of 1 set next.
        ASSERT_NE((*Portee())->textes, nullptr);
        (*Portee())->nbTextes = 1;
        ((TextePortee *)*(*Portee())->textes)[0].angle = angle;
        SetSondeClic(kSondeBlocTexte, SondeObjet0);
    }
    int16_t AngleTexte() const { return ((const TextePortee *)*(*Portee())->textes)[0].angle; }
    // A dynamic over the bars [premiere, fin) and the staff's whole height.
    void AjouteNuance(int16_t angle, int32_t premiere, int32_t fin)
    {
        DynamiquePortee n = {};
        n.genre = 5;
        // A bar is four units of 40320, that is 161280, so bars 0 to 4 run from 0 to 645120.
        n.debut = premiere * 4 * 40320;
        n.fin = fin * 4 * 40320;
        n.haut = -2000;
        n.bas = 2000;
        n.angle = angle;
        // Must succeed before the probe is set: the probe answers with object 0, and AngleNuance
        // reads that same entry.
        ASSERT_EQ(AjouteNuancePortee(Portee(), &n), 0);
        SetSondeClic(kSondeNuance, SondeObjet0);
    }
    int16_t AngleNuance() const { return ((const DynamiquePortee *)*(*Portee())->nuances)[0].angle; }
};

TEST_F(Molette, OptionTurnsATextAndTheTurnCanBeUndone)
{
    AjouteTexte(2);
    // A result of 0 means the wheel was not used, and the caller is free to scroll.
    EXPECT_EQ(TourneObjetMolette(d.doc, point, -5), 0) << "without Option the wheel scrolls";
    EXPECT_EQ(AngleTexte(), 2);
    TientOption(true);
    ASSERT_EQ(TourneObjetMolette(d.doc, point, -5), 1);
    // 2 - 5 = -3, which wraps to 357.
    EXPECT_EQ(AngleTexte(), 357);
    EXPECT_EQ(GetActionDerniereUnit(d.doc), 38);
    AnnuleDerniereAction(d.doc);
    EXPECT_EQ(AngleTexte(), 2) << "undo puts the angle back";
}

TEST_F(Molette, ADynamicTurnsOnlyWhenFoundAgainUnderThePoint)
{
    TientOption(true);
    AjouteNuance(358, 0, 4);
    // 358 + 5 = 363, which wraps to 3. The dynamic covers bars 0 to 4 here, so it is found again
    // at the point.
    ASSERT_EQ(TourneObjetMolette(d.doc, point, 5), 1);
    EXPECT_EQ(AngleNuance(), 3);
    ((DynamiquePortee *)*(*Portee())->nuances)[0].debut = 3 * 4 * 40320;
    // The start has moved to bar 3, time 483840, past the point. The probe still claims a hit, so
    // it is the second look at the dynamic's own extent that refuses the turn.
    EXPECT_EQ(TourneObjetMolette(d.doc, point, 5), 0) << "the dynamic lies elsewhere";
    EXPECT_EQ(AngleNuance(), 3);
}

TEST_F(Molette, AStaffNameBlockKeepsItsAngleAndMarksHaveNone)
{
    (*Portee())->drapeauxNom = 90;
    (*Portee())->drapeauxNom2 = 180;
    // The record is filled by hand and the angle functions are called directly, so neither Option
    // nor a probe plays a part.
    ResultatClic r = {};
    r.portee = Portee();
    r.genre = 102;
    int16_t angle = -1;
    ASSERT_TRUE(GetAngleObjetClic(d.doc, &r, &angle));
    EXPECT_EQ(angle, 90) << "the normal view shows the long name";
    // 90 - 95 = -5, which wraps to 355. Only the angle of the name on show may change; the other
    // one keeps its 180.
    SetAngleObjetClic(d.doc, &r, TourneAngle(angle, -95));
    EXPECT_EQ((*Portee())->drapeauxNom, 355);
    EXPECT_EQ((*Portee())->drapeauxNom2, 180);
    for (uint32_t genre : {44u, 69u, 58u, 128u}) {
        r.genre = genre;
        // Reset before each call to show that a refusal leaves the caller's variable untouched.
        angle = -1;
        EXPECT_FALSE(GetAngleObjetClic(d.doc, &r, &angle)) << genre;
        EXPECT_EQ(angle, -1);
    }
    r.genre = 105; // no staff group under the point
    EXPECT_FALSE(GetAngleObjetClic(d.doc, &r, &angle));
}

TEST_F(Molette, NothingTurnableUnderThePointLeavesTheWheelToScrolling)
{
    TientOption(true);
    AjouteElements(Portee(), {{67, 40320, 0}});
    EXPECT_EQ(TourneObjetMolette(d.doc, point, 5), 0) << "an element";
    // Still inside the content rectangle, so it is the lack of a staff at this height that refuses
    // the turn.
    EXPECT_EQ(TourneObjetMolette(d.doc, Point{590, 200}, 5), 0) << "below every staff";
    EXPECT_EQ(TourneObjetMolette(nullptr, point, 5), 0);
}

// A page of the page view holding one page object over (10, 10)-(200, 200).
struct MoletteObjetPage : ::testing::Test {
    // Members are initialised in the order they are declared, so the document has to stay above
    // the partition made from it.
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    void SetUp() override
    {
        TientOption(true);
        SourcesClavier s = {LitTouches, nullptr, nullptr};
        SetSourcesClavier(&s);
        SetUnicodeApplication(1);
        SetOutilEdite(kModeModifie);
        (*partition)->modeAffichage = kVuePage; // as a document stores it
        LongRect contenu = {0, 600, 0, 800};
        ASSERT_EQ(AjoutePageVide(partition, nullptr, &contenu), 0);
    }
    void TearDown() override
    {
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
        // Takes the document pointer, so it must run before the document is freed.
        OublieAffichageObjetsPage(doc);
        LibereDocumentNatif(doc);
    }
    // Sets up both halves of a page object: the entry in the partition's list, which holds the
    // rotation, and the page element, which holds the rectangle to hit and the index leading back
    // to that entry. Without either one the wheel would have nothing to turn.
    void Objet(uint32_t genre, int16_t rotation)
    {
        const int32_t i = AjouteObjetPage(doc, genre);
        // Rotation and the page element below both refer to entry 0, so the new object must be the
        // first.
        ASSERT_EQ(i, 0);
        ((ObjetPage *)*(*partition)->objetsPage)[0].rotation = rotation;
        ElementPageMep e;
        memset(&e, 0, sizeof e);
        e.genre = kElementObjetPage;
        e.rectEcran = Rect{10, 10, 200, 200};
        SetIndexObjetItem(&e, 0);
        ASSERT_GE(AjouteElementPage(partition, 0, &e, 0, false), 0);
    }
    int16_t Rotation() const { return ((const ObjetPage *)*(*partition)->objetsPage)[0].rotation; }
};

TEST_F(MoletteObjetPage, TextsAndPicturesTurnWithUndo)
{
    Objet(kObjetPageImage, 350);
    // 350 + 20 = 370, which wraps to 10.
    ASSERT_EQ(TourneObjetMolette(doc, Point{100, 100}, 20), 1);
    EXPECT_EQ(Rotation(), 10);
    EXPECT_EQ(GetActionDerniereUnit(doc), 148);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Rotation(), 350);
    // A zero step is refused even over a turnable object, so the wheel event is not taken.
    EXPECT_EQ(TourneObjetMolette(doc, Point{100, 100}, 0), 0) << "no turn without a step";
    EXPECT_EQ(TourneObjetMolette(doc, Point{300, 300}, 5), 0) << "no object there";
    EXPECT_EQ(Rotation(), 350);
}

TEST_F(MoletteObjetPage, ShapesDoNotTurn)
{
    // Same rectangle and same point as in the picture test; only the object kind differs, so the
    // kind is what refuses the turn.
    Objet(3, 0);
    EXPECT_EQ(TourneObjetMolette(doc, Point{100, 100}, 5), 0);
    EXPECT_EQ(Rotation(), 0);
}

// The wheel event of a score window, as the window's handler gets it.
class MoletteFenetre : public AvecDocuments {
  protected:
    XvfbDisplay x;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        OuvreFenetresDocuments(x);
        TientOption(false);
        SourcesClavier s = {LitTouches, nullptr, nullptr};
        SetSourcesClavier(&s);
        SetUnicodeApplication(1);
        SetOutilEdite(kModeModifie);
        // Every point now counts as being on text 0, so in this fixture Option alone decides
        // between turning and scrolling.
        SetSondeClic(kSondeBlocTexte, SondeObjet0);
    }
    void TearDown() override
    {
        SetSondeClic(kSondeBlocTexte, nullptr);
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
        AvecDocuments::TearDown();
    }
    // Packs a wheel step as an event and hands it to the window's handler, returning the handler's
    // status.
    static OSStatus Tourne(SDoc *doc, Point local, int32_t delta)
    {
        GrafPtr ancien;
        GetPort(&ancien);
        // LocalToGlobal works in the current port, so the document's port is made current for the
        // conversion and the former one restored straight after.
        _SetPort(GetDialogPort(doc->dialogue));
        LocalToGlobal(&local);
        _SetPort(ancien);
        Collection parametres = NewCollection();
        // By now the point is in screen coordinates, despite the name of the variable.
        SetEventParameter(parametres, TELO_FOURCC('m', 'l', 'o', 'c'), TELO_FOURCC('q', 'd', 'p', 't'), sizeof local,
                          &local);
        SetEventParameter(parametres, TELO_FOURCC('m', 'w', 'd', 'l'), TELO_FOURCC('l', 'o', 'n', 'g'), sizeof delta,
                          &delta);
        TeloEventRec evenement = {GetDialogWindow(doc->dialogue), nullptr, TELO_FOURCC('m', 'o', 'u', 's'), 10};
        const OSStatus s = TraiteMoletteDocument(&evenement, parametres, nullptr);
        DisposeCollection(parametres);
        return s;
    }
};

TEST_F(MoletteFenetre, WithOptionTheWheelTurnsTheTextUnderThePointerInsteadOfScrolling)
{
    SDoc *doc = DocumentFenetreTest("rotation.zel");
    ASSERT_NE(doc->dialogue, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    // The window is kept small and six staves are added, so that the vertical bar gets a range to
    // move in.
    RetailleFenetreDocument(doc->dialogue, 416, 116);
    for (int i = 0; i < 6; i++)
        NouvellePortee(partition, kPorteeStandard);
    // Bands of 60 at 100 %: the staves' own height, which every geometry
    // pass measures their window bands from.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        (*(*partition)->portees[i])->hauteur = 60;
        (*(*partition)->portees[i])->hauteurFenetre = 60;
    }
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->textes = NewHandleClear(sizeof(TextePortee));
    ASSERT_NE((*portee)->textes, nullptr);
    (*portee)->nbTextes = 1;
    // Has to follow the changes of height and come before the staff rectangle and the bar's
    // maximum are read below, since both are measured from the new layout.
    RedessineFenetre(doc, 15);
    MetAJourAscenseursPartition(partition);
    Rect contenu;
    GetRectContenuFenetreRect(doc, 1, &contenu);
    // Halfway down staff 0 and 120 to the right of the content's left edge.
    const Point sur = {(int16_t)(((*portee)->rectPortee.top + (*portee)->rectPortee.bottom) / 2),
                       (int16_t)(contenu.left + 120)};
    // Without room to scroll, the bar would stay at 0 in any case and the check that a turn does
    // not scroll would prove nothing.
    ASSERT_GT(GetControl32BitMaximum(doc->ascenseurV), 8) << "the window must be able to scroll";
    ASSERT_TRUE(sur.v > contenu.top && sur.v < contenu.bottom) << sur.v << " staff 0 must show";
    // The bar and the modified flag start from 0, so what is read afterwards was caused by the
    // wheel alone.
    SetControl32BitValue(doc->ascenseurV, 0);
    doc->modifie = 0;

    TientOption(true);
    // The new text starts at angle 0, so a step of 2 leaves it at 2; status 0 says that the event
    // was handled.
    EXPECT_EQ(Tourne(doc, sur, 2), 0);
    EXPECT_EQ(((const TextePortee *)*(*portee)->textes)[0].angle, 2);
    EXPECT_EQ(GetControl32BitValue(doc->ascenseurV), 0) << "a turn does not scroll";
    EXPECT_EQ(doc->modifie, 1);

    TientOption(false);
    // The same point with the probe still set: only Option has changed. A step of -1 moves the bar
    // from 0 to 4, so downward wheel steps raise its value.
    Tourne(doc, sur, -1);
    EXPECT_EQ(((const TextePortee *)*(*portee)->textes)[0].angle, 2) << "without Option nothing turns";
    EXPECT_EQ(GetControl32BitValue(doc->ascenseurV), 4) << "the wheel scrolls";
}

} // namespace

}  // namespace retour_pointeur_test
