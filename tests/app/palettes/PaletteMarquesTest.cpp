// The mark palettes and mark icons: choosing and un-choosing a symbol, what
// a copy gives the entered note, the origin and position cycles, and the
// corner markers of an icon (effect kinds top right, kinds 1..11 bottom
// right).
#include "BreMarquesElement.h"
#include "BrePaletteMarques.h"
#include "BrePalettes.h"

#include "AttributsElement.h"
#include "BrePlacementMarques.h"
#include "BreDossiers.h"
#include "BreSymbolesMicrotonaux.h"
#include "ClickCount.h"
#include "ColorManager.h"
#include "BreEditionTexte.h"
#include "BreStylesPref.h"
#include "ExtendedTE.h"
#include "DialoguesApplicationTestSupport.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "Resources.h"
#include "SIMAGES.h"
#include "SMARQUES.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace palette_marques_test {

namespace {

// The three palettes without a window: clicks are given by palette id and item number, and the
// choices are read back by id.
class PalettesMarques : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool enregistrees = false;
        // Registration lasts for the whole process and is done once. The choices also outlive a
        // test, so the calls after this block reset them each time.
        if (!enregistrees) {
            EnregistrePaletteDoigte();
            EnregistrePaletteMark2();
            EnregistrePaletteMark3();
            enregistrees = true;
        }
        ReinitialiseDoigte();
        ReinitialiseMark2();
        ReinitialiseMark3();
        InitMarques();
    }
};

// n clicks at one point, after one elsewhere that ends any earlier
// sequence: the click count the next palette hit reads.
void Clics(int n)
{
    // The pass at k = -1 clicks at the first point and the n others at the second. Clics(2)
    // therefore sends three presses, and the count read afterwards is 2 whatever came before.
    const Point points[2] = {{10, 200}, {40, 40}};
    for (int k = -1; k < n; k++) {
        EventRecord e = {};
        e.what = mouseDown;
        e.when = TickCount();
        e.where = points[k < 0 ? 0 : 1];
        TeloCompteClics(&e);
    }
}
void DoubleClic(void) { Clics(2); }
void ClicSimple(void) { Clics(1); }

// The colour of a pixel of a 32-bit port, as 8-bit red, green, blue.
struct Rvb {
    int r, g, b;
};
Rvb Pixel(GrafPtr port, int x, int y)
{
    // Rows are found by the port's own row length, which may exceed four bytes times the width.
    // The bytes of a pixel lie in the order blue, green, red.
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return {p[2], p[1], p[0]};
}
// Compares with an entry of the colour table, whose 16-bit components are cut to 8 bits. Each
// channel may differ by up to 23: against 255, 232 is accepted and 231 is not.
bool Proche(Rvb a, int16_t index)
{
    RGBColor c;
    Index2Color(index, &c);
    return std::abs(a.r - (c.red >> 8)) < 24 && std::abs(a.g - (c.green >> 8)) < 24 &&
           std::abs(a.b - (c.blue >> 8)) < 24;
}

} // namespace

TEST_F(PalettesMarques, ASymbolIsChosenThenDroppedByASecondClick)
{
    DescripteurPalette *p = GetPaletteParId(kPaletteMark2);
    ASSERT_NE(p, nullptr);
    MarqueElement m;
    // The filler is a pattern a cleared or freshly written record would not have, so any write by
    // a refused copy shows in the comparison.
    memset(&m, 0x5A, sizeof m);
    const MarqueElement intact = m;
    EXPECT_FALSE(CopieMarqueMark2(&m));
    EXPECT_EQ(memcmp(&m, &intact, sizeof m), 0) << "nothing chosen: the record is untouched";

    ClicPaletteMarquesId(kPaletteMark2, 8); // the fifth symbol, kind 8
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 8);
    EXPECT_EQ(p->choix, 8);
    EXPECT_EQ(EtatItemMarquesId(kPaletteMark2, 8), 1);
    EXPECT_EQ(EtatItemMarquesId(kPaletteMark2, 9), 0);
    ASSERT_TRUE(CopieMarqueMark2(&m));
    EXPECT_EQ(m.genre, 8);
    EXPECT_FALSE(CopieMarqueMark3(nullptr)) << "each palette keeps its own mark";

    // Choosing another symbol replaces the first in a single click; only a click on the symbol
    // already chosen leaves none.
    ClicPaletteMarquesId(kPaletteMark2, 9);
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 9);
    ClicPaletteMarquesId(kPaletteMark2, 9);
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 0);
    EXPECT_EQ(p->choix, 0);
    ClicPaletteMarquesId(kPaletteMark2, 38); // past the table
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 0);
    EXPECT_EQ(GetTableMarquesPalette(6016), nullptr);
    // Symbols start at item 4, so item n shows entry n - 4. The end mark at index 30 means that
    // this palette's symbols are items 4 to 33.
    EXPECT_EQ(GetTableMarquesPalette(kPaletteDoigte)[30], kFinTableMarques);
}

// Each value is read before its click, so the first one is the default. The item's state is the
// value plus one, hence the subtraction. Origins return to 16 after seven clicks and positions to
// 2 after three.
TEST_F(PalettesMarques, OriginAndPositionCycle)
{
    std::vector<int> origines;
    for (int k = 0; k < 8; k++) {
        origines.push_back(EtatItemMarquesId(kPaletteMark3, kItemMarquesOrigine) - 1);
        ClicPaletteMarquesId(kPaletteMark3, kItemMarquesOrigine);
    }
    EXPECT_EQ(origines, (std::vector<int>{16, 128, 192, 0, 64, 32, 96, 16}));
    std::vector<int> positions;
    for (int k = 0; k < 4; k++) {
        positions.push_back(EtatItemMarquesId(kPaletteMark3, kItemMarquesPosition) - 1);
        ClicPaletteMarquesId(kPaletteMark3, kItemMarquesPosition);
    }
    EXPECT_EQ(positions, (std::vector<int>{2, 0, 1, 2}));
}

// The mark style dialog on the test's display: the dialog loop's idle hook
// plays the user, noting each text dialog opened with the text it shows and
// answering it with the button asked (1 OK, 2 Cancel).
struct Reponses {
    int16_t bouton = 1;
    // The idle hook runs again and again while a dialog is open; this flag makes it note and
    // answer that dialog just once.
    bool repondu = false;
    // One entry for each dialog answered, so the size counts the dialogs opened since the test
    // began.
    std::vector<std::string> textes;
};
// The hook is a plain function with no argument for the test's data, so it finds the answers here.
// Null makes it do nothing.
Reponses *gReponses = nullptr;

// Acts only on the text style dialog and leaves other dialogs alone.
void RepondStyle(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (!gReponses || !c || c->idRessource != kDialogueEditionTexte || gReponses->repondu)
        return;
    gReponses->repondu = true;
    ExtendedTEHandle te = GetTexteEditionTexte();
    // The text is taken by its length, as the handle's characters need not end in a zero. A
    // missing text still adds an entry, so the count of dialogs stays right.
    gReponses->textes.push_back(te ? std::string(*(*te)->hText, (size_t)(*te)->length) : std::string("?"));
    // Gives the dialog loop its button without any mouse event, so the modal call in the test can
    // return.
    SetChoixDialogueForce(gReponses->bouton, 0);
}

// The same palettes with a real display and the English strings, for the clicks that open a
// dialog.
struct StylesMarques : DialoguesApplication {
    Reponses r;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        static bool enregistrees = false;
        if (!enregistrees) {
            EnregistrePaletteDoigte();
            EnregistrePaletteMark2();
            EnregistrePaletteMark3();
            enregistrees = true;
        }
        ReinitialiseDoigte();
        ReinitialiseMark2();
        ReinitialiseMark3();
        InitMarques();
        // Set before the hook is installed, so that its first call already finds the answers.
        gReponses = &r;
        ProcIdleDialogue = RepondStyle;
    }
    void TearDown() override
    {
        // The answers belong to the fixture. Dropping the pointer first means that an idle pass
        // during the base tear-down finds null and returns.
        gReponses = nullptr;
        DialoguesApplication::TearDown();
    }
    // A double click on an item, answered with `bouton` when a dialog opens.
    void DoubleClicItem(int16_t id, int16_t item, int16_t bouton)
    {
        r.bouton = bouton;
        // Rearms the hook for a new dialog. The clicks come next because the palette reads the
        // click count at the moment it is hit.
        r.repondu = false;
        DoubleClic();
        ClicPaletteMarquesId(id, item);
    }
};

// The size of r.textes tells at each step whether a dialog opened: 1, 2, 3, then still 3 for a
// kind without text and for a single click.
TEST_F(StylesMarques, DoubleClickOnATextKindEditsItsStyleAndChoosesIt)
{
    // Mark3 item 4 is the styled text (99), item 8 the fingering "0" (22);
    // Mark2 item 8 is kind 8, which has no text.
    DoubleClicItem(kPaletteMark3, 4, 2);
    ASSERT_EQ(r.textes.size(), 1u) << "the style dialog opened";
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark3), 99) << "a cancelled dialog still chooses the kind";
    MarqueElement m;
    ASSERT_TRUE(CopieMarqueMark3(&m));
    // Size 0 stands for a mark that carries no style of its own.
    EXPECT_EQ(TailleMarque(&m), 0) << "a cancelled dialog leaves the style alone";

    DoubleClicItem(kPaletteMark3, 4, 1);
    ASSERT_EQ(r.textes.size(), 2u);
    // A single click on the chosen kind would drop it, so the double click must not be treated as
    // two toggles.
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark3), 99) << "editing the chosen kind keeps it chosen";
    ASSERT_TRUE(CopieMarqueMark3(&m));
    StyleTexte prefere;
    GetStylePref(6, &prefere);
    // The dialog was confirmed unchanged, so the mark takes the preferred size, or 12 when the
    // preference holds none.
    EXPECT_EQ(TailleMarque(&m), prefere.taille > 0 ? prefere.taille : 12)
        << "the note gets the style confirmed in the dialog";

    DoubleClicItem(kPaletteMark3, 8, 1);
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark3), 22);
    DoubleClicItem(kPaletteMark2, 8, 1);
    EXPECT_EQ(r.textes.size(), 3u) << "kind 8 has no style to edit";
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 8);

    // Rearmed by hand because DoubleClicItem is not used here. Otherwise a dialog opened by
    // mistake would be ignored by the hook and never counted.
    r.repondu = false;
    ClicSimple();
    ClicPaletteMarquesId(kPaletteMark3, 8);
    EXPECT_EQ(r.textes.size(), 3u) << "a single click only toggles";
    // Kind 22 was chosen by the double click above, so this click on the same item takes it away.
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark3), 0);
}

TEST_F(PalettesMarques, ACopyTakesTheKindsPreferredPlacementWhenAskedFor)
{
    // Doigte item 24 is the fermata (49): above the staff, following the
    // stem, in the preferences.
    ClicSimple();
    ClicPaletteMarquesId(kPaletteDoigte, 24);
    MarqueElement m;
    // Filled with a pattern so that the zeros and ones expected below can only come from the copy.
    memset(&m, 0x5A, sizeof m);
    ASSERT_TRUE(CopieMarqueDoigte(&m));
    EXPECT_EQ(m.genre, 49);
    // The palette is still at origin 16 and position 2, the values that leave the placement to the
    // preferences.
    EXPECT_EQ(StyleMarque(&m), kStyleMarqueHautPortee);
    EXPECT_EQ(SuitHampeMarque(&m), 1);
    EXPECT_EQ(FigeMarque(&m), 0) << "the copy is placed on its note";
    EXPECT_EQ(DrapeauBisMarque(&m), 1) << "the copy is enabled";
    EXPECT_EQ(DecalTabXMarque(&m), 0);

    // Origin "below the note" (four steps from 16) and position 0 stay.
    for (int k = 0; k < 4; k++)
        ClicPaletteMarquesId(kPaletteDoigte, kItemMarquesOrigine);
    // The four clicks above went through 128, 192 and 0 to 64; this one takes the position from 2
    // to 0. Both are now the palette's own choices and win over the preferences.
    ClicPaletteMarquesId(kPaletteDoigte, kItemMarquesPosition);
    ASSERT_TRUE(CopieMarqueDoigte(&m));
    EXPECT_EQ(StyleMarque(&m), kStyleMarqueDessous);
    EXPECT_EQ(SuitHampeMarque(&m), 0);

    // A microtonal accidental (Mark2 item 28, kind 1353) goes left of the
    // head by its width and does not follow the stem.
    PrepareMusique();
    ClicPaletteMarquesId(kPaletteMark2, 28);
    ASSERT_TRUE(CopieMarqueMark2(&m));
    EXPECT_EQ(m.genre, 1353);
    EXPECT_EQ(StyleMarque(&m), kStyleMarqueGauche);
    EXPECT_EQ(SuitHampeMarque(&m), 0);
    // The kind is the symbol's number plus 1000, so kind 1353 has the width of symbol 353.
    const float largeur = GetLargeurSymboleMicrotonal(353);
    ASSERT_GT(largeur, 1.0f);
    // The width loses its fraction before the sign is changed, so 9.7 would give -9. The check
    // above that it exceeds 1 keeps the expected offset from being zero.
    EXPECT_EQ(DecalXMarque(&m), (int8_t)-(int32_t)largeur);
}

TEST_F(PalettesMarques, PlacementTakesTheUsersOffsetsOnlyFromAPaletteLeftToThePreferences)
{
    // Two different values, one of them negative, so that swapped axes or a lost sign would show.
    Prefs.Marques[8].decalageH = 7;
    Prefs.Marques[8].decalageV = -3;
    MarqueElement m;
    InitMarque(&m, 8);
    EXPECT_TRUE(DefautsMarquePalettes(&m)) << "Mark2 offers kind 8 with origin 16";
    EXPECT_EQ(DecalXMarque(&m), 7);
    EXPECT_EQ(DecalYMarque(&m), -3);

    // Moving the origin off 16 makes the placement the palette's own choice, and the user's
    // offsets no longer apply.
    ClicPaletteMarquesId(kPaletteMark2, kItemMarquesOrigine); // 128
    // The record is started afresh; otherwise the 7 and -3 of the first call would still be in it.
    InitMarque(&m, 8);
    EXPECT_FALSE(DefautsMarquePalettes(&m));
    EXPECT_EQ(DecalXMarque(&m), 0);
    InitMarque(&m, 47); // offered by no palette
    EXPECT_FALSE(DefautsMarquePalettes(&m));
}

TEST_F(PalettesMarques, TheStepEntryFingeringIsKeptOnlyWhenThePaletteOffersIt)
{
    SetDoigteCourant(57);
    EXPECT_EQ(GetGenreMarquePalette(kPaletteDoigte), 57);
    EXPECT_EQ(EtatItemMarquesId(kPaletteDoigte, 4), 1);
    // A kind missing from the Doigte table does not leave the earlier 57 in place: the choice goes
    // back to none.
    SetDoigteCourant(4); // a Mark2 kind
    EXPECT_EQ(GetGenreMarquePalette(kPaletteDoigte), 0);
}

TEST_F(PalettesMarques, HoverHelpNamesTheSymbol)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const int16_t ressource =
        OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str());
    ASSERT_GT(ressource, 0);
    AideItemMarquesId(kPaletteDoigte, 26); // tenuto (59)
    EXPECT_STREQ(GetTexteAide(), "Mark: tenuto. Click to give it to the next notes; click again to take it away.");
    char nom[256];
    GetNomSymboleMicrotonal(353, true, nom, sizeof nom);
    // An empty name would be found in any text and make both searches below pass without proving
    // anything.
    ASSERT_TRUE(nom[0]);
    AideItemMarquesId(kPaletteMark2, 28); // microtonal 1353
    EXPECT_NE(std::string(GetTexteAide()).find(nom), std::string::npos) << GetTexteAide();
    AideItemMarquesId(kPaletteDoigte, 34); // past the table
    // The help text still holds the name from the hover before, which shows that an item past the
    // table leaves the text as it was.
    EXPECT_NE(std::string(GetTexteAide()).find(nom), std::string::npos) << "no help past the table";
    CloseResFile(ressource);
}

// Every pixel of a 32-bit offscreen, for comparing two drawings.
std::vector<uint32_t> Pixels(GrafPtr port, int l, int h)
{
    // Only the first l pixels of each row are copied, so any padding at the row ends cannot make
    // two equal drawings differ.
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    std::vector<uint32_t> v;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < l; x++)
            v.push_back(((const uint32_t *)(base + (size_t)y * ligne))[x]);
    return v;
}

TEST(DessinItemsMarques, TheChosenSymbolAndThePositionShowInTheirButtons)
{
    PrepareMusique();
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    // The installation folder is set before the icon preferences and the interface images are
    // loaded, because they are looked up from it.
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();
    const int16_t cote = 32;
    const Rect r = {0, 0, cote, cote};
    const int16_t *table = GetTableMarquesPalette(kPaletteDoigte);
    // Each call draws on a fresh, erased offscreen with the same origin, table and size, so two
    // results differ only through the item, the chosen kind or the position.
    auto dessine = [&](int16_t item, int16_t genre, int16_t position, const char *nom) {
        Offscreen32 off(cote, cote);
        EraseRect(&r);
        DessineItemMarquesRect(item, &r, genre, 16, position, table, 30, 100);
        WritePortArtifact(nom, off.port, cote, cote);
        return Pixels(off.port, cote, cote);
    };
    const std::vector<uint32_t> libre = dessine(4, 0, 0, "marques-item4-libre");
    const std::vector<uint32_t> choisi = dessine(4, 57, 0, "marques-item4-choisi");
    EXPECT_NE(libre, choisi) << "the chosen symbol is drawn selected";
    // Item 4 shows kind 57. With 58 chosen it must look exactly as with nothing chosen, so the
    // highlight depends on the item's own kind and not on there being a choice.
    EXPECT_EQ(dessine(4, 58, 0, "marques-item4-autre"), libre);
    const std::vector<uint32_t> sans = dessine(3, 0, 0, "marques-position0");
    const std::vector<uint32_t> avec = dessine(3, 0, 1, "marques-position1");
    const std::vector<uint32_t> pref = dessine(3, 0, 2, "marques-position2");
    EXPECT_NE(sans, avec);
    EXPECT_NE(avec, pref);
    EXPECT_NE(sans, pref);
    // The table has 30 entries, so items 34 and 35 are both outside it. Their other arguments
    // differ on purpose: the drawings can match only if none of them is used.
    EXPECT_EQ(dessine(34, 0, 0, "marques-hors-table"), dessine(35, 57, 1, "marques-hors-table2"))
        << "nothing is drawn past the table";
}

// The four kinds cover both markers, neither, and each one alone. Kind 12 is the first past the
// range 1..11, and so has no bottom marker.
TEST(IconesMarques, CornerMarkersShowEffectsAndTheFirstElevenKinds)
{
    PrepareMusique();
    struct Cas {
        int16_t genre;
        bool effet, premiers, symbole;
    };
    // Kind 13 draws its symbol only from an element's parameters.
    for (const Cas &c : {Cas{8, true, true, true}, Cas{12, false, false, true}, Cas{13, true, false, false},
                         Cas{6, false, true, true}}) {
        const int16_t cote = 40;
        Offscreen32 off(cote, cote);
        ASSERT_NE(off.port, nullptr);
        const Rect r = {0, 0, cote, cote};
        DessineIconeMarque(c.genre, &r, false, true, false, 100);
        WritePortArtifact("icone-marque-" + std::to_string(c.genre), off.port, cote, cote);
        // Samples one pixel in from the right edge, at (38, 1) and (38, 38). Comparing with the
        // flag also checks that the marker is absent where it should be.
        EXPECT_EQ(Proche(Pixel(off.port, cote - 2, 1), 18), c.effet) << c.genre;
        EXPECT_EQ(Proche(Pixel(off.port, cote - 2, cote - 2), 235), c.premiers) << c.genre;
        int encre = 0;
        // The ink is counted over columns 4 to 29 and rows 8 to 31, which leaves out the corners
        // so that a marker cannot pass for a symbol.
        for (int y = 8; y < cote - 8; y++)
            for (int x = 4; x < cote - 10; x++)
                encre += Encre(off.port, x, y) > 300;
        // For kind 13 the count is not checked at all, so this does not assert that its icon is
        // blank.
        if (c.symbole) {
            EXPECT_GT(encre, 3) << "kind " << c.genre << " draws its symbol";
        }
    }
}

}  // namespace palette_marques_test
