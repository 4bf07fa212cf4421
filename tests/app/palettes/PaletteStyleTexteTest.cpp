// The text-style palette on a screen of its own: the recent styles and
// their file "FontStylesv102.cfg" (golden bytes, 32 newest kept, the order
// back after a reopening), what showing a style and the palette's own
// buttons do to the lists and the mask, the layout at small sizes, and
// where the palette goes to keep out of the text being edited.
#include "BrePaletteStyleTexte.h"
#include "BreItems.h"

#include "BreDossiers.h"
#include "ChildProcess.h"
#include "BreFiles.h"
#include "BrePalettes.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "FontRegistry.h"
#include "MainWindowTestSupport.h"
#include "MusiqueTestSupport.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "WindowTracking.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace palette_style_texte_test {

namespace {

// Each test gets its own display, a registered palette and one opening of it, so it starts with
// the dialog up. Recent styles live in the settings file as well as in memory, so a test about
// file contents writes or reloads that file itself.
struct PaletteStyle : ::testing::Test {
    // As a member, the display outlives TearDown, which still has a palette dialog to close on it.
    XvfbDisplay x;
    DescripteurPalette *p = nullptr;
    uint16_t police = 0; // a font the palette lists
    std::string nom;     // and the name it is shown under

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        PrepareMusique();
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        // Takes the first font whose name does not start with '~' and whose family name is not
        // empty. Both id and family name are kept because the recent list holds the id while the
        // file holds the name.
        for (int32_t i = 0; i < TeloGetNbFonts() && !police; i++) {
            TeloFontRec *r = TeloGetFontStructFromIndex(i);
            if (r && r->name[0] != '~' && r->familyName[0]) {
                police = r->id;
                nom = r->familyName;
            }
        }
        ASSERT_NE(police, 0);
        EnregistrePaletteTextStyle();
        p = GetPaletteParId(kPaletteTextStyle);
        ASSERT_NE(p, nullptr);
        // The palettes are made active before the opening that ends SetUp.
        SetPalettesActivesDemarrage(1);
        Ouvre();
    }
    void TearDown() override
    {
        // Closes until the user count is 0, so the number of openings a test left behind does not
        // matter; with none left, nothing is closed.
        while (GetNbUtilisateursPaletteStyle() > 0)
            FermePaletteStyleTexte();
    }
    // A failed ASSERT here leaves this helper and not the test that called it; the test carries on
    // with the failure recorded.
    void Ouvre()
    {
        ASSERT_TRUE(OuvrePaletteStyleTexte(nullptr, true));
        ASSERT_NE(p->dialogue, nullptr);
    }
    // Closing writes the file; opening again reads it.
    void Rouvre()
    {
        FermePaletteStyleTexte();
        ASSERT_EQ(p->dialogue, nullptr);
        Ouvre();
    }
    // Reads the raw bytes in binary mode, zeros included. A file that cannot be opened gives an
    // empty string.
    static std::string Fichier()
    {
        std::ifstream in(std::string(GetDossierReglages()) + "FontStylesv102.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // By default a bold, red style with a line spacing of 0. The id is unsigned but the style's
    // font field is signed: an id of 40000 would be held as -25536, so a comparison has to cast it
    // back.
    ExtendedTextStyle Style(int16_t taille, uint8_t face = 1, RGBColor c = {0xFFFF, 0, 0}) const
    {
        return ExtendedTextStyle{(int16_t)police, face, taille, c, 0};
    }
    // Entries are packed from the front and a zero font ends them; the bound stops the count when
    // all the slots are in use.
    int NbRecents() const
    {
        int n = 0;
        while (n < kNbStylesRecents && GetStylesRecents()[n].police)
            n++;
        return n;
    }
    // Collects the selected rows from top to bottom. LGetSelect searches from the cell given and
    // moves it to the one found, so the row must be stepped on or the same cell would be found
    // again without end. A null list gives no rows.
    static std::vector<int16_t> Selection(int16_t item)
    {
        std::vector<int16_t> lignes;
        ListHandle l = GetListeStyleTexte(item);
        Cell c = {0, 0};
        while (l && LGetSelect(true, &c, l)) {
            lignes.push_back(c.v);
            c.v++;
        }
        return lignes;
    }
    // A click on a row of a list, as the editor passes it on.
    void ClicLigne(int16_t item, int16_t ligne, uint16_t modifiers)
    {
        ListHandle l = GetListeStyleTexte(item);
        ASSERT_NE(l, nullptr);
        Rect r;
        GetRectItem(p->dialogue, item, &r);
        GrafPtr avant = qd.thePort;
        // LocalToGlobal works in the current port, so the palette's port is set for the conversion
        // and the previous one put back right after.
        SetPortPalette(p);
        // Rows are taken as 14 pixels tall, counted from the top of the item: row 2 is clicked at
        // top + 31. This holds while the list is not scrolled.
        Point pt = {(int16_t)(r.top + 14 * ligne + 3), (int16_t)(r.left + 5)};
        LocalToGlobal(&pt);
        _SetPort(avant);
        // The list follows the pointer until the button is up: it stands
        // where the click is.
        RunXdotool({"mousemove", "--sync", std::to_string(pt.h), std::to_string(pt.v)});
        EventRecord e = {};
        e.what = mouseDown;
        e.where = pt;
        e.modifiers = modifiers;
        // Being static, the clock goes on rising from one click to the next, also across tests in
        // the same process.
        static uint32_t quand = 0;
        quand += 1000u; // far apart: no double click
        e.when = quand;
        EXPECT_TRUE(TraiteEvenementPaletteStyle(&e));
    }
};

// Takes ints so that values such as 0xFF need no cast at the call, and builds the string byte by
// byte so that zeros do not end it.
std::string Octets(std::initializer_list<int> o)
{
    std::string s;
    for (int b : o)
        s.push_back((char)b);
    return s;
}

} // namespace

TEST_F(PaletteStyle, OneRecentStyleIsWrittenAsItsGoldenBytes)
{
    ExtendedTextStyle s = Style(12);
    MetAJourPaletteStyleTexte(&s, 79);
    ASSERT_EQ(NbRecents(), 1);
    ASSERT_TRUE(EcritStylesRecents());
    // Little-endian record: two bytes of mask (79 is 0x4F), two of name length, the name without
    // terminator, one of face, the size as a 32-bit float (12.0 is 00 00 40 41), then red, green
    // and blue on two bytes each. Apart from the name that makes 2 + 2 + 1 + 4 + 6 = 15 bytes.
    const std::string attendu = Octets({0x4F, 0x00, (int)(nom.size() & 0xFF), (int)(nom.size() >> 8)}) + nom +
                                Octets({0x01, 0x00, 0x00, 0x40, 0x41, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(Fichier(), attendu);
    EXPECT_EQ(Fichier().size(), 15 + nom.size());
}

TEST_F(PaletteStyle, TheThirtyTwoNewestStylesComeBackInOrderWithoutAttribute)
{
    // Each size differs, so each call adds an entry. The 33rd pushes out size 1, leaving 33 down
    // to 2.
    for (int16_t t = 1; t <= 33; t++) {
        ExtendedTextStyle s = Style(t);
        // Set to a non-zero value so that the check after the reopening can tell a dropped
        // attribute from one that was never there.
        s.lineSpacing = 30;
        MetAJourPaletteStyleTexte(&s, 79);
    }
    ASSERT_EQ(NbRecents(), 32);
    EXPECT_EQ(GetStylesRecents()[0].taille, 33) << "newest first";
    EXPECT_EQ(GetStylesRecents()[31].taille, 2) << "the oldest went";
    Rouvre();
    ASSERT_EQ(NbRecents(), 32);
    for (int i = 0; i < 32; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetStylesRecents()[i].taille, 33 - i);
        EXPECT_EQ(GetStylesRecents()[i].police, police);
        EXPECT_EQ(GetStylesRecents()[i].masque, 79);
        EXPECT_EQ(GetStylesRecents()[i].attribut, 0) << "the attribute is not kept";
    }
}

TEST_F(PaletteStyle, ALongOrShortFileLoadsWhatItHolds)
{
    // Closing writes the file, so it must come before the hand-made one is put in place; the
    // reopening below then reads that one.
    FermePaletteStyleTexte();
    // A 300-byte name, then a record with the font's own name, then a
    // record cut short.
    const std::string longNom(300, 'Q');
    // Length 0x012C is 300, mask 5, face 2, size 11. The reader has to pass over all 300 name
    // bytes, or the next record would be read from the middle of the Qs.
    std::string f = Octets({0x05, 0x00, 0x2C, 0x01}) + longNom +
                    Octets({0x02, 0x00, 0x00, 0x30, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // The colour bytes 1 to 6 all differ, which shows the byte order: red reads as 0x0201 and blue
    // as 0x0605.
    f += Octets({0x04, 0x00, (int)nom.size(), 0}) + nom + Octets({0x00, 0x00, 0x00, 0x60, 0x41, 1, 2, 3, 4, 5, 6});
    // Stops after the mask and half of the name length; this record must add no entry, hence the
    // count of 2.
    f += Octets({0x04, 0x00, 0x03});
    std::ofstream(std::string(GetDossierReglages()) + "FontStylesv102.cfg", std::ios::binary) << f;
    Ouvre();
    ASSERT_EQ(NbRecents(), 2);
    EXPECT_EQ(GetStylesRecents()[0].masque, 5);
    EXPECT_EQ(GetStylesRecents()[0].taille, 11);
    EXPECT_EQ(GetStylesRecents()[0].face, 2);
    EXPECT_NE(GetStylesRecents()[0].police, 0) << "an unknown name loads as the closest font";
    EXPECT_EQ(GetStylesRecents()[1].police, police) << "the 254 bytes kept, the rest skipped";
    EXPECT_EQ(GetStylesRecents()[1].taille, 14);
    EXPECT_EQ(GetStylesRecents()[1].rouge, 0x0201);
    EXPECT_EQ(GetStylesRecents()[1].bleu, 0x0605);
}

TEST_F(PaletteStyle, ShowingStylesFillsTheRecentListOnce)
{
    ExtendedTextStyle s = Style(12);
    MetAJourPaletteStyleTexte(&s, 79);
    MetAJourPaletteStyleTexte(&s, 79);
    EXPECT_EQ(NbRecents(), 1) << "the same style and mask";
    MetAJourPaletteStyleTexte(&s, 2);
    EXPECT_EQ(NbRecents(), 2) << "another mask";
    // Before this call the list is mask 2, then mask 79. The blue style matches the second in all
    // but colour, so it replaces it and moves to the top, giving 79, then 2.
    ExtendedTextStyle bleu = Style(12, 1, RGBColor{0, 0, 0xFFFF});
    MetAJourPaletteStyleTexte(&bleu, 79);
    ASSERT_EQ(NbRecents(), 2) << "a colour alone makes no new entry";
    EXPECT_EQ(GetStylesRecents()[0].masque, 79);
    EXPECT_EQ(GetStylesRecents()[0].bleu, 0xFFFF) << "the newer colour on top";
    EXPECT_EQ(GetStylesRecents()[1].masque, 2);
    char texte[512];
    TexteStyleRecent(&GetStylesRecents()[0], texte, sizeof texte);
    EXPECT_EQ(std::string(texte), nom + ", 12, Bold ");
}

TEST_F(PaletteStyle, TheListsFollowTheStyleAndThePlusButtonStepsTheSize)
{
    // Face 3 is bold (1) plus italic (2), shown as rows 1 and 2 because row 0 is plain.
    ExtendedTextStyle s = Style(13, 3);
    MetAJourPaletteStyleTexte(&s, 79);
    EXPECT_EQ(Selection(kItemStyleTailles), std::vector<int16_t>{12}) << "13 is no listed size: the xxx row";
    EXPECT_EQ(Selection(kItemStyleFaces), (std::vector<int16_t>{1, 2})) << "bold and italic";
    EXPECT_EQ(Selection(kItemStylePolices).size(), 1u);
    ClicPaletteStyleTexte(p->dialogue, kItemStylePlus);
    ExtendedTextStyle lu;
    int16_t masque = 0;
    GetStyleTexteCourant(&lu, &masque, nullptr, nullptr, nullptr, nullptr);
    // The button turns the choice into a relative one: mask 16 replaces 79 and the size field
    // holds the step, 1, not 14. With no absolute value left to show, the three lists lose their
    // selection.
    EXPECT_EQ(masque, 16);
    EXPECT_EQ(lu.size, 1);
    for (int16_t item : {kItemStylePolices, kItemStyleFaces, kItemStyleTailles})
        EXPECT_TRUE(Selection(item).empty()) << item;
    // The attribute buttons step by 2 and report it alone.
    ClicPaletteStyleTexte(p->dialogue, kItemStyleAttributPlus);
    uint16_t attribut = 0;
    GetStyleTexteCourant(&lu, &masque, nullptr, nullptr, &attribut, nullptr);
    // Mask 64 replaces 16 instead of joining it, so the earlier size step is no longer reported.
    EXPECT_EQ(masque, 64);
    EXPECT_EQ(lu.lineSpacing, 2);
    EXPECT_EQ(attribut, 2);
}

// An editor's own string list of font names replaces the palette's fonts,
// in the list's order: its first row chooses the list's first font.
TEST_F(PaletteStyle, AnEditorsFontListReplacesTheFontsInItsOrder)
{
    std::string autre;
    uint16_t autrePolice = 0;
    // The second font must differ from the first in both id and family name, otherwise the click
    // on row 0 could not show which one was chosen.
    for (int32_t i = 0; i < TeloGetNbFonts() && !autrePolice; i++) {
        TeloFontRec *r = TeloGetFontStructFromIndex(i);
        if (r && r->name[0] != '~' && r->familyName[0] && nom != r->familyName && r->id != police) {
            autrePolice = r->id;
            autre = r->familyName;
        }
    }
    ASSERT_NE(autrePolice, 0) << "a second font is needed";
    // A 'STR#' resource is a big-endian 16-bit count, here 2, followed by strings that each start
    // with a length byte. The other font goes first, ahead of the one the fixture found first.
    std::string octets{0, 2};
    for (const std::string &n : {autre, nom}) {
        octets.push_back((char)n.size());
        octets += n;
    }
    Handle h = NewHandle((Size)octets.size());
    ASSERT_NE(h, nullptr);
    memcpy(*h, octets.data(), octets.size());
    // From here the handle belongs to the resource map, so the test does not dispose of it.
    AddResource(h, TELO_FOURCC('S', 'T', 'R', '#'), 29001, "");
    ChargeListePolicesStyle(29001);
    ListHandle l = GetListeStyleTexte(kItemStylePolices);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ((*l)->dataBounds.bottom, 2);
    ClicLigne(kItemStylePolices, 0, 0);
    ExtendedTextStyle lu;
    int16_t masque = 0;
    GetStyleTexteCourant(&lu, &masque, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ((uint16_t)lu.font, autrePolice) << "the first row is the list's first font, " << autre;
}

TEST_F(PaletteStyle, FaceRowsAddUpAndPlainClearsThem)
{
    ExtendedTextStyle s = Style(12, 0);
    MetAJourPaletteStyleTexte(&s, 79);
    // A plain click selects bold alone (1); the command-click that follows adds italic (2), giving
    // 3.
    ClicLigne(kItemStyleFaces, 1, 0);
    ClicLigne(kItemStyleFaces, 2, cmdKey);
    ExtendedTextStyle lu;
    int16_t masque = 0;
    GetStyleTexteCourant(&lu, &masque, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lu.face, 3) << "bold, then italic added";
    EXPECT_TRUE(masque & 2);
    ClicLigne(kItemStyleFaces, 0, 0);
    GetStyleTexteCourant(&lu, &masque, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lu.face, 0);
    EXPECT_EQ(Selection(kItemStyleFaces), std::vector<int16_t>{0});
    LimiteAttributsStyle();
    // Four face rows remain: plain, bold, italic and one more.
    EXPECT_EQ((*GetListeStyleTexte(kItemStyleFaces))->dataBounds.bottom, 4);
}

TEST_F(PaletteStyle, SmallSizesKeepTheRecentButtonOrTheCompactT)
{
    struct Cas {
        const char *quoi;
        Rect r;
        Boolean compacte;
        int16_t largeur, hauteur;
        Boolean listes;
    };
    // Rects are top, left, bottom, right, so "narrow" asks for 200 x 250 and is widened to 248,
    // while "41 high" asks for 300 x 41 and shrinks to 24 with its lists hidden. The compact form
    // ignores the size asked for.
    const Cas cas[] = {
        {"narrow", {100, 100, 350, 300}, false, 248, 250, true},
        {"41 high", {100, 100, 141, 400}, false, 300, 24, false},
        {"compact", {100, 100, 350, 400}, true, 24, 12, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        p->rectFenetre = c.r;
        // The mode has to be set before the layout call, which reads it; it is cleared at the end
        // of the turn so that the next case starts from the full form.
        SetPaletteStyleCompacte(c.compacte);
        DisposePaletteStyleTexte(&c.r);
        Rect port;
        GetPortBounds(GetDialogPort(p->dialogue), &port);
        EXPECT_EQ(port.right - port.left, c.largeur);
        EXPECT_EQ(port.bottom - port.top, c.hauteur);
        EXPECT_EQ(EstItemVisible(p->dialogue, kItemStylePolices), c.listes);
        if (!c.compacte) {
            EXPECT_EQ(EstItemVisible(p->dialogue, kItemStyleTailles), c.listes);
        }
        SetPaletteStyleCompacte(false);
    }
}

TEST_F(PaletteStyle, ThePaletteKeepsOutOfTheText)
{
    // Screen 0..1024 x 20..768 (menu bar off), palette 250 x 200.
    const Rect e = {20, 0, 768, 1024};
    struct Cas {
        const char *quoi;
        Rect r;
        Boolean dessous;
        Point attendu;
    };
    // Points are v, h. Below: v is the text's bottom, 200, and h centres the palette, 400 - 125 =
    // 275. Left: h is 300 - 250 = 50 and v is 150 - 100 = 50. In the third case 124 pixels are
    // free on the right and 20 above, so it goes below at 450 - 125 = 325. In the last only 68 are
    // free below, and the screen's top left corner is the fallback.
    const Cas cas[] = {
        {"room below, asked first", {100, 300, 200, 500}, true, {200, 275}},
        {"room left", {100, 300, 200, 500}, false, {50, 50}},
        {"at the left edge, no room beside or above", {40, 0, 300, 900}, false, {300, 325}},
        {"no room anywhere", {30, 100, 700, 900}, true, {20, 0}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        const Point pt = PositionEvitementStyle(250, 200, &c.r, &e, c.dessous);
        EXPECT_EQ(pt.v, c.attendu.v);
        EXPECT_EQ(pt.h, c.attendu.h);
    }
    // The palette itself moves out of a rectangle over it.
    Rect avant;
    CarboniseGetStrucRectDialog(p->dialogue, &avant);
    // The text rectangle covers the whole palette, frame included, with 10 pixels to spare on each
    // side, so a small nudge would not pass.
    Rect texte = avant;
    InsetRect(&texte, -10, -10);
    EvitePaletteStyleTexte(&texte, 1);
    Rect apres, inter;
    CarboniseGetStrucRectDialog(p->dialogue, &apres);
    EXPECT_FALSE(SectRect(&apres, &texte, &inter));
}

}  // namespace palette_style_texte_test
