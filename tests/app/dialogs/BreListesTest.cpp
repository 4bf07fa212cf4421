// Dialog lists over a user item: creation from a string list, the registry,
// cell filling and reading, cell codes, the data bound, row selection and
// row colours.
#include "BreListes.h"

#include "BreAlertes.h"
#include "Collections.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "TextState.h"
#include "ThemeState.h"
#include "TimeManager.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

namespace bre_listes_test {

// A is the digit 0, so 25 is "Z", 26 is 0 + 1 * 26 and gives "AB", and 676 gives "AAB". Zero and
// negative numbers give an empty code.
TEST(CodesCellules, NumbersAreBase26LettersLeastSignificantFirst)
{
    struct Cas {
        int32_t nombre;
        const char *code;
    };
    for (const Cas &c : {Cas{0, ""}, Cas{-3, ""}, Cas{1, "B"}, Cas{25, "Z"}, Cas{26, "AB"}, Cas{27, "BB"},
                         Cas{26 * 26, "AAB"}}) {
        char out[16];
        CodeCellule(c.nombre, out, sizeof out);
        EXPECT_STREQ(out, c.code) << c.nombre;
    }
}

namespace {

// The pixels of a 200 x 16 cell after one drawing call.
std::vector<uint32_t> Dessin(const std::function<void(const Rect &)> &dessine)
{
    // Returns no pixels if the port cannot be made, so callers assert on that before indexing into
    // the result.
    GrafPtr port = CreeOffscreenProfondeur(200, 16, 32);
    if (!port)
        return {};
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    // The white background is what Encre compares against.
    EraseRect(&port->portRect);
    TextSize(10);
    dessine(port->portRect);
    _SetPort(avant);
    Rect r;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 200; x++) {
            // Rows are found through the reported row length, which may be larger than 200 * 4
            // bytes.
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            // The fourth byte of each pixel is dropped, so it cannot make two identical drawings
            // differ.
            pixels.push_back((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16);
        }
    // The pixels have been copied by now; `base` points into the port and cannot be used after
    // this.
    LibereOffscreen(&port);
    return pixels;
}

// True if any pixel in columns x0 up to but not including x1 is not white.
bool Encre(const std::vector<uint32_t> &pixels, int x0, int x1)
{
    for (int y = 0; y < 16; y++)
        for (int x = x0; x < x1; x++)
            if (pixels[(size_t)y * 200 + x] != 0xFFFFFFu)
                return true;
    return false;
}

} // namespace

// A text that fits is drawn as it is; a longer one is cut with " ..." at
// the end or at the start, dropping whole characters only.
TEST(TexteCelluleCoupe, FitsWholeOrIsCutAtEitherEnd)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    // The 4 is the left inset in pixels; the plain drawing below moves its rectangle by the same
    // amount so that the two can be compared pixel for pixel.
    const auto court = Dessin([](const Rect &r) { DessineTexteCelluleCoupe(4, "Violin", &r, true); });
    const auto simple = Dessin([](const Rect &r) {
        Rect d = r;
        d.left = (int16_t)(d.left + 4);
        DessineTexteCellule("Violin", &d);
    });
    ASSERT_FALSE(court.empty());
    EXPECT_TRUE(Encre(court, 0, 100));
    // Equality shows that a text which fits gets no marks and no shift.
    EXPECT_EQ(court, simple);
    EXPECT_FALSE(Encre(court, 100, 200));

    // Forty repeats make 160 characters in 240 bytes, far wider than 200 pixels. The accented
    // letters take two bytes each, so a cut made by bytes could split one.
    std::string longue;
    for (int i = 0; i < 40; i++)
        longue += "\xc3\xa9t\xc3\xa9 ";
    // The last argument picks the side that is lost: true cuts the end, false cuts the start.
    const auto fin = Dessin([&](const Rect &r) { DessineTexteCelluleCoupe(4, longue.c_str(), &r, true); });
    const auto debut = Dessin([&](const Rect &r) { DessineTexteCelluleCoupe(4, longue.c_str(), &r, false); });
    EXPECT_NE(fin, debut);
    EXPECT_TRUE(Encre(fin, 190, 200));   // the marks at the right end
    EXPECT_TRUE(Encre(debut, 4, 14));    // the marks at the start
    EXPECT_TRUE(Encre(debut, 180, 200)); // the text's end, kept
}

namespace {

// Any alert is answered with its first button.
int16_t RepondPremier(int16_t, int16_t, const char *) { return 1; }

// Tests create their own list over item 2 and store it in `liste`, which TearDown disposes; a test
// that disposes it earlier leaves the variable null, and that is accepted.
class ListesDialogue : public ::testing::Test {
protected:
    XvfbDisplay x;
    DialogPtr dialogue = nullptr;
    ListHandle liste = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        SysEvtMask = everyEvent;
        WriteResources();
        dialogue = GetNewDialog(700, nullptr, (WindowPtr)-1);
        ASSERT_NE(dialogue, nullptr);
        // With this reply installed, an alert raised by the code under test is answered without
        // anyone clicking.
        SetProcReponseAlerte(RepondPremier);
    }
    void TearDown() override
    {
        // The reply procedure outlives the fixture, so it is removed before the next test.
        SetProcReponseAlerte(nullptr);
        DisposeListe(&liste);
        if (dialogue)
            DisposeDialog(dialogue);
    }
    // Dialog 700 with its list item 2 at (20, 20)-(180, 220); string list
    // 700 of three entries, one of them in Mac Roman with an accent.
    void WriteResources()
    {
        using namespace dialogtest;
        const std::string path = std::string(getenv("TMPDIR")) + "/listes.rsr";
        CreateResFile(path.c_str());
        int16_t ref = OpenResFile(path.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        std::vector<uint8_t> dlog;
        for (int v : {40, 40, 300, 340, 5})
            Put16(dlog, v);
        dlog.insert(dlog.end(), {1, 0, 0, 0, 0, 0, 0, 0});
        Put16(dlog, 700);
        dlog.push_back(1);
        dlog.push_back('L');
        AddResource(ToHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), 700, "");
        std::vector<DitlItem> items = {{{230, 200, 250, 280}, 4, "OK"}, {{20, 20, 180, 220}, 0, ""}};
        AddResource(MakeDITL(items), TELO_FOURCC('D', 'I', 'T', 'L'), 700, "");
        // A string list is a two-byte count followed by strings, each preceded by a length byte.
        // Byte 0x8E is an e acute in Mac Roman, and the list must return it as the two UTF-8 bytes
        // C3 A9.
        std::vector<uint8_t> strs;
        Put16(strs, 3);
        for (std::string s : {std::string("Piano"), std::string("Caf\x8e"), std::string("Violin")}) {
            strs.push_back((uint8_t)s.size());
            strs.insert(strs.end(), s.begin(), s.end());
        }
        AddResource(ToHandle(strs), TELO_FOURCC('S', 'T', 'R', '#'), 700, "");
        // Four strings announced, one present: a list from a damaged file.
        std::vector<uint8_t> courte;
        Put16(courte, 4);
        courte.insert(courte.end(), {5, 'P', 'i', 'a', 'n', 'o'});
        AddResource(ToHandle(courte), TELO_FOURCC('S', 'T', 'R', '#'), 701, "");
        UpdateResFile(ref);
        // The file is closed and opened again, so the tests read resources that went through the
        // disk; reopening also makes it the current file.
        CloseResFile(ref);
        ASSERT_GT(OpenResFile(path.c_str()), 0);
    }
    std::string Texte(int16_t ligne, int16_t colonne = 0)
    {
        // One byte more than the longest text returned, for the terminator.
        char out[kMaxTexteCellule + 1];
        GetTexteCellule(liste, CelluleListe(ligne, colonne), out);
        return out;
    }
};

} // namespace

TEST_F(ListesDialogue, StringListFillsOneRowPerStringInUtf8AndTheRegistryFollowsTheList)
{
    // Everything is measured against this count, so lists already registered do not matter; the
    // new list is expected at this index, the end of the registry.
    int32_t avant = GetNbListesOuvertes();
    liste = CreeListeSTR(dialogue, 2, 700, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(GetNbLignesListe(liste), 3);
    EXPECT_EQ(Texte(0), "Piano");
    EXPECT_EQ(Texte(1), "Caf\xc3\xa9");
    EXPECT_EQ(Texte(2), "Violin");
    // The view is the item less its frame and the vertical bar.
    EXPECT_EQ((*liste)->rView.left, 21);
    // Item 2 spans 20 to 220 horizontally. One pixel of frame on each side and a 16-pixel scroll
    // bar leave the view from 21 to 203.
    EXPECT_EQ((*liste)->rView.right, 220 - 1 - 16);
    EXPECT_EQ((*liste)->cellSize.v, 16);

    ASSERT_EQ(GetNbListesOuvertes(), avant + 1);
    DialogPtr d = nullptr;
    ListHandle l = nullptr;
    ASSERT_TRUE(GetListeOuverte(avant, &d, &l));
    EXPECT_EQ(d, dialogue);
    EXPECT_EQ(l, liste);

    // The variable is set to null as well, which makes the second call below and the one in
    // TearDown harmless.
    DisposeListe(&liste);
    EXPECT_EQ(liste, nullptr);
    EXPECT_EQ(GetNbListesOuvertes(), avant);
    DisposeListe(&liste); // a null variable does nothing
}

TEST_F(ListesDialogue, AStringListRunningPastItsResourceGivesNoRows)
{
    liste = CreeListeSTR(dialogue, 2, 701, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(liste, nullptr);
    // All or nothing: even "Piano", which is present in the resource, is not added.
    EXPECT_EQ(GetNbLignesListe(liste), 0);
}

TEST_F(ListesDialogue, CellsCreateTheirRowsAndReadBackAsTextNumbersAndCodes)
{
    liste = CreeListeItem(dialogue, 2, nullptr, nullptr, nullptr, nullptr, 77);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(GetRefListe(liste), 77);

    // Writing to row 5 of an empty list creates rows 0 to 5, the first five of them empty.
    AjouteCelluleTexte(liste, CelluleListe(5, 0), "five");
    EXPECT_EQ(GetNbLignesListe(liste), 6);
    for (int16_t i = 0; i < 5; i++)
        EXPECT_TRUE(LigneVide(liste, i)) << i;
    EXPECT_FALSE(LigneVide(liste, 5));
    EXPECT_EQ(Texte(5), "five");

    AjouteCelluleTexte(liste, CelluleListe(1, 2), "right");
    // Bounds exclude their right edge, so a cell in column 2 makes it 3.
    EXPECT_EQ((*liste)->dataBounds.right, 3);
    EXPECT_EQ(Texte(1, 2), "right");

    AjouteCelluleFinNombre(liste, -1234);
    // The list had six rows, so the appended number lands in row 6.
    EXPECT_EQ(GetNombreCellule(liste, CelluleListe(6, 0)), -1234);
    // Far above the 16-bit range, so the value must survive as a full 32-bit number.
    AjouteCelluleLong(liste, CelluleListe(2, 0), 2000000000);
    EXPECT_EQ(GetLongLigne(liste, 2), 2000000000);

    struct Code {
        int32_t nombre;
        const char *texte;
    };
    int16_t ligne = GetNbLignesListe(liste);
    // Each code is appended as a new row and decoded again. Zero gives an empty text but still
    // adds its row, and the empty text reads back as 0.
    for (const Code &c : {Code{1, "B"}, Code{26, "AB"}, Code{27, "BB"}, Code{0, ""}}) {
        AjouteCelluleCode(liste, c.nombre);
        EXPECT_EQ(GetNbLignesListe(liste), ligne + 1) << c.nombre;
        EXPECT_EQ(Texte(ligne), c.texte);
        EXPECT_EQ(GetCodeCellule(liste, CelluleListe(ligne, 0)), c.nombre);
        ligne++;
    }

    // Texts longer than the read limit come back cut, terminated.
    std::string longue(400, 'x');
    AjouteCelluleFin(liste, longue.c_str());
    // `ligne` has followed the appended rows, so it is now the index of the long text.
    EXPECT_EQ(Texte(ligne), std::string(kMaxTexteCellule, 'x'));
}

TEST_F(ListesDialogue, AFullListRefusesCellsAndSaysSoOnce)
{
    liste = CreeListeItem(dialogue, 2, nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(liste, nullptr);
    std::string texte(200, 'a');
    // Drawing is switched off while the list is filled, to avoid redrawing for each cell.
    LDoDraw(false, liste);
    // 161 texts of 200 bytes make 32200 bytes; the assertion below confirms that this passes the
    // limit.
    for (int i = 0; i < 161; i++)
        AjouteCelluleFin(liste, texte.c_str());
    ASSERT_GT(GetHandleSize((*liste)->cells), kMaxOctetsListe);
    int16_t lignes = GetNbLignesListe(liste);
    Size octets = GetHandleSize((*liste)->cells);
    RemetAZeroRapportsErreurs();
    // Two ways in are tried, a new row and a new column. Neither may change the rows, the columns
    // or the stored bytes.
    AjouteCelluleFin(liste, "more");
    AjouteCelluleTexte(liste, CelluleListe(0, 3), "more");
    EXPECT_EQ(GetNbLignesListe(liste), lignes);
    EXPECT_EQ((*liste)->dataBounds.right, 1);
    EXPECT_EQ(GetHandleSize((*liste)->cells), octets);
    // Two refusals close together produce a single report.
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Too many cell in array."), std::string::npos)
        << GetDernierRapportErreur();

    // Twenty seconds on, the next refusal says so again, once.
    const uint32_t debut = TickCount();
    // 1200 ticks at 60 a second are 20 seconds. The unsigned subtraction stays right even if the
    // tick counter wraps.
    while (TickCount() - debut < 1200)
        usleep(50000);
    AjouteCelluleFin(liste, "more");
    AjouteCelluleFin(liste, "more");
    // The counter was not reset, so this is the first report plus one for the two new refusals.
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_EQ(GetNbLignesListe(liste), lignes);
}

// A list made in dark mode draws white text on the theme's row colours,
// whatever colours its caller asked for.
TEST_F(ListesDialogue, InDarkModeCellsAreWhiteTextOnTheThemesRows)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    // A theme whose value 8 (DARKMODE) allows the dark look.
    Collection theme = NewCollection();
    const uint8_t permis = 1;
    AddCollectionItem(theme, TELO_FOURCC('t', 'v', 'a', 'l'), 8, 1, &permis);
    // The theme goes in first because it decides whether dark mode is permitted; the assertion
    // below stops the test if the switch did not take.
    TeloSetCurrentTheme(theme, "Dark");
    TeloSetDarkMode(true);
    TeloInitDarkMode();
    ASSERT_TRUE(TeloIsDarkMode());
    // Strong colours that the dark theme must override: neither may show up as the row's
    // background.
    RGBColor rouge = {0xFFFF, 0, 0}, bleu = {0, 0, 0xFFFF};
    liste = CreeListeItem(dialogue, 2, nullptr, nullptr, &rouge, &bleu, 0);
    ASSERT_NE(liste, nullptr);
    AjouteCelluleFin(liste, "Piano");
    LActivate(true, liste);
    RGBColor impaire;
    TeloGetStdColorListOddLine(&impaire);
    const auto pixels = Dessin([&](const Rect &r) {
        Rect cellule = r;
        // The drawing routine is called directly for the unselected first cell, whose text is the
        // 5 bytes at offset 0 of the list's data.
        DessineCelluleStd(1, false, &cellule, Cell{0, 0}, 0, 5, liste);
    });
    ASSERT_FALSE(pixels.empty());
    std::vector<uint8_t> rgb;
    for (uint32_t p : pixels)
        rgb.insert(rgb.end(), {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p});
    WritePngArtifact("liste-mode-sombre", 200, 16, rgb);
    // Colour components have 16 bits; their high bytes are compared with the 8-bit pixels.
    const uint32_t fond = (uint32_t)(impaire.blue >> 8) << 16 | (uint32_t)(impaire.green >> 8) << 8 | impaire.red >> 8;
    // Column 150 lies well to the right of the short text, so this pixel shows only the
    // background. The first row, number 0, takes the odd colour.
    EXPECT_EQ(pixels[(size_t)1 * 200 + 150], fond) << "the row is the theme's odd row colour";
    // On the dark row only the text can be light: its smoothed strokes
    // come close to white.
    size_t clairs = 0;
    for (uint32_t p : pixels)
        clairs += (p & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) >= 0xC0 && (p >> 16 & 0xFF) >= 0xC0;
    EXPECT_GT(clairs, 5u) << "the text is white";
    DisposeListe(&liste);
    // Dark mode and the theme are global, so they are put back for the tests that follow.
    TeloSetDarkMode(false);
    TeloSetCurrentTheme(nullptr, "");
}

TEST_F(ListesDialogue, SelectionWorksOnRowsOfTheFirstColumn)
{
    liste = CreeListeItem(dialogue, 2, nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(liste, nullptr);
    for (int i = 0; i < 10; i++)
        AjouteCelluleFinNombre(liste, (int16_t)i);
    EXPECT_EQ(GetLigneSelectionnee(liste), -1);
    // Selecting adds to the selection. With rows 4 and 2 chosen in that order, the lowest row is
    // reported, not the latest.
    SelectLigne(liste, 4);
    SelectLigne(liste, 2);
    EXPECT_EQ(GetLigneSelectionnee(liste), 2);
    EXPECT_EQ(NbLignesSelectionnees(liste), 2);
    // Only the first selected row is dropped.
    SelectLigneAuto(liste, 7);
    EXPECT_EQ(GetLigneSelectionnee(liste), 4);
    EXPECT_EQ(NbLignesSelectionnees(liste), 2);
    // With -1 the first selected row, 4, is still dropped but nothing is added, so only 7 remains.
    SelectLigneAuto(liste, -1);
    EXPECT_EQ(GetLigneSelectionnee(liste), 7);
    SelectToutesLignes(liste);
    EXPECT_EQ(NbLignesSelectionnees(liste), 10);
    DeselectToutesLignes(liste);
    EXPECT_EQ(NbLignesSelectionnees(liste), 0);
}

TEST_F(ListesDialogue, RowColoursDefaultAndAverage)
{
    liste = CreeListeItem(dialogue, 2, nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(liste, nullptr);
    RGBColor moyenne;
    CouleurMoyenneListe(liste, &moyenne);
    // Without given colours the rows alternate between white and a pale blue. The sum needs more
    // than 16 bits: 0xFFFF + 0xED00 is 0x1ECFF, and half of that is 0xF67F.
    EXPECT_EQ(moyenne.red, (0xFFFF + 0xED00) / 2);
    EXPECT_EQ(moyenne.green, (0xFFFF + 0xF300) / 2);
    EXPECT_EQ(moyenne.blue, (0xFFFF + 0xFE00) / 2);

    ListHandle autre = nullptr;
    RGBColor rouge = {0xFFFF, 0, 0}, bleu = {0, 0, 0xFFFF};
    // A second list over the same item keeps its own colours, while the first one is still open.
    autre = CreeListeItem(dialogue, 2, nullptr, nullptr, &rouge, &bleu, 0);
    ASSERT_NE(autre, nullptr);
    CouleurMoyenneListe(autre, &moyenne);
    // Half of 0xFFFF rounds down to 0x7FFF.
    EXPECT_EQ(moyenne.red, 0x7FFF);
    EXPECT_EQ(moyenne.green, 0);
    EXPECT_EQ(moyenne.blue, 0x7FFF);
    DisposeListe(&autre);
    // A null list is accepted and gives full red; the variable held 0x7FFF before, so the value
    // was really written.
    CouleurMoyenneListe(nullptr, &moyenne);
    EXPECT_EQ(moyenne.red, 0xFFFF);
}

}  // namespace bre_listes_test
