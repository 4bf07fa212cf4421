// Edit fields of the dialog kit on the test's own X server, typed into with
// xdotool and the key events handed to the fields as the dialog loop does:
// the focus and Tab, number fields refusing what is no number, decimal
// fields, Command keys kept from the dialog, long texts read back short,
// texts and styles written and read, and fields of two dialogs apart.
#include "BreChampsEdition.h"

#include "BreItems.h"
#include "BreLangue.h"
#include "BreStyles.h"
#include "BrePaletteStyleTexte.h"

#include "ChildProcess.h"
#include "CompatAccessors.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "SourisXvfbTestSupport.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace bre_champs_edition_test {

namespace {

using dialogtest::MakeDITL;

const Rect kItems[] = {{20, 20, 40, 220}, {50, 20, 70, 220}, {80, 20, 100, 220}, {110, 20, 150, 360}};

DialogPtr NouveauDialogue(const char *titre, bool visible = true)
{
    Rect bornes = {60, 60, 260, 460};
    std::vector<dialogtest::DitlItem> items;
    for (const Rect &r : kItems)
        items.push_back({r, userItem, ""});
    return NewDialog(nullptr, &bornes, titre, visible, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
}

std::string Court(DialogPtr d, int16_t item)
{
    char t[255];
    memset(t, 'x', sizeof t);
    LitTexteCourtChampEdition(d, item, t);
    return std::string(t);
}

struct ChampsX : ::testing::Test {
    XvfbDisplay x;
    DialogPtr d = nullptr;
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(x.Start(1200, 900));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        d = NouveauDialogue("Fields");
        ASSERT_NE(d, nullptr);
        SelectWindow(d);
        _SetPort(CarboniseGetWindowPort(d));
        FlushEvents(everyEvent, 0);
    }
    void TearDown() override
    {
        if (d) {
            DisposeChampsEdition(d);
            DisposDialog(d);
        }
    }
    // Runs xdotool with these arguments while the key events go to the
    // fields as the dialog loop hands them: the handler's answer to each.
    std::vector<bool> Tape(std::vector<std::string> args)
    {
        std::vector<bool> pris;
        args.insert(args.begin(), "xdotool");
        ChildProcess outil;
        EXPECT_TRUE(outil.Start("xdotool", args));
        auto pompe = [&] {
            EventRecord e;
            while (WaitNextEvent(keyDownMask | autoKeyMask, &e, 0, nullptr)) {
                int16_t item = -1;
                pris.push_back(TraiteEvenementChampEdition(d, &item, &e) != 0);
            }
        };
        int statut = -1;
        for (auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             outil.Running() && std::chrono::steady_clock::now() < fin;) {
            pompe();
            statut = outil.Wait(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(statut, 0);
        // What the server still holds arrives within a moment.
        for (auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
             std::chrono::steady_clock::now() < fin;) {
            pompe();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pris;
    }
    std::vector<bool> Touches(const std::vector<std::string> &touches)
    {
        std::vector<std::string> args = {"key", "--delay", "40"};
        args.insert(args.end(), touches.begin(), touches.end());
        return Tape(args);
    }
    std::vector<bool> Texte(const std::string &texte)
    {
        return Tape({"type", "--delay", "20", texte});
    }
    int16_t Focus() const
    {
        ExtendedTEHandle te = GetTEChampEditionActif(d);
        for (int16_t i = 1; i <= 4; i++)
            if (te && GetTEChampEdition(d, i) == te)
                return i;
        return 0;
    }
};

} // namespace

TEST_F(ChampsX, TabGoesRoundTheShownAndEnabledFieldsOfTheDialog)
{
    for (int16_t i = 1; i <= 3; i++)
        CreeChampEditionStd(d, i, 0, 0);
    EXPECT_EQ(Focus(), 1) << "the first field made takes the focus";
    MontreItem(d, 3, 0);
    Touches({"Tab"});
    EXPECT_EQ(Focus(), 2);
    Touches({"Tab"});
    EXPECT_EQ(Focus(), 1) << "the hidden third field is passed over";

    MontreItem(d, 3, 1);
    AutoriseChampEdition(d, 2, false);
    Touches({"Tab"});
    EXPECT_EQ(Focus(), 3) << "a disabled field is passed over";
    Touches({"Tab"});
    EXPECT_EQ(Focus(), 1);
    // What is typed goes to the field with the focus.
    Texte("ab");
    EXPECT_EQ(Court(d, 1), "ab");
    EXPECT_EQ(Court(d, 3), "");
    EXPECT_EQ(GetNbChampsEdition(), 3);
}

TEST_F(ChampsX, NumberFieldsRefuseWhatIsNoNumberAndDecimalFieldsTakeBothSeparators)
{
    SetLangueInterface(0);
    CreeChampEditionNombre(d, 1, -12);
    CreeChampEditionFloat(d, 2, 2.5f);
    EXPECT_EQ(Court(d, 1), "-12");
    EXPECT_EQ(GetNombreChampEdition(d, 1), -12);
    EXPECT_EQ(Court(d, 2), "2,5") << "a decimal comma outside the English interface";
    EXPECT_DOUBLE_EQ(GetFloatChampEdition(d, 2), 2.5);

    // The whole text is selected when the field gets the focus.
    ActiveChampEdition(d, 1);
    const std::vector<bool> pris = Texte("a.,Z+7");
    EXPECT_EQ(Court(d, 1), "+7");
    for (bool p : pris)
        EXPECT_TRUE(p) << "a refused character is still used by the field";
    EXPECT_EQ(GetNombreChampEdition(d, 1), 7);

    ActiveChampEdition(d, 2);
    Texte("3.25");
    EXPECT_DOUBLE_EQ(GetFloatChampEdition(d, 2), 3.25);
    ActiveChampEdition(d, 2);
    Texte(".");
    EXPECT_DOUBLE_EQ(GetFloatChampEdition(d, 2), 0.0) << "\".\" alone reads as 0";
    SetTexteChampEdition(d, 2, "");
    EXPECT_DOUBLE_EQ(GetFloatChampEdition(d, 2), 0.0);

    SetLangueInterface(1);
    SetFloatChampEdition(d, 2, 0.75f);
    EXPECT_EQ(Court(d, 2), "0.75") << "a decimal point in the English interface";
    SetNombreChampEdition(d, 1, 123456);
    EXPECT_EQ(GetNombreChampEdition(d, 1), 123456);
    SetLangueInterface(-1);
}

TEST_F(ChampsX, CommandKeysStayWithTheFocusedFieldAndTheDialogKeysDoNot)
{
    CreeChampEditionStd(d, 1, 0, 0);
    SetTexteChampEdition(d, 1, "kept");
    // Command is the Control key on this platform.
    const std::vector<bool> commande = Touches({"ctrl+q"});
    ASSERT_FALSE(commande.empty());
    EXPECT_TRUE(commande.front()) << "Command-Q is used by the field";
    EXPECT_EQ(Court(d, 1), "kept");

    const std::vector<bool> dialogue = Touches({"Escape"});
    ASSERT_EQ(dialogue.size(), 1u);
    EXPECT_FALSE(dialogue[0]) << "Escape is the dialog's";
    EXPECT_EQ(Court(d, 1), "kept");
}

TEST_F(ChampsX, ALongTypedTextReadsBackShortToTwoHundredFiftyFourBytes)
{
    CreeChampEditionStd(d, 4, 0, 0);
    std::string texte;
    for (int i = 0; i < 300; i++)
        texte += (char)('a' + i % 26);
    // The field has laid out and drawn a text once, so that its fonts are
    // loaded before the keys come; the whole text is selected and replaced.
    SetTexteChampEdition(d, 4, "warm");
    DrawDialog(d);
    ActiveChampEdition(d, 4);
    // A server just started may drop the first keys it is sent while it
    // settles its keyboard: a key is typed until one arrives, and the
    // field is then selected whole again.
    bool pret = false;
    for (int essai = 0; essai < 20 && !pret; essai++)
        pret = !Tape({"sleep", "0.1", "type", "w"}).empty();
    ASSERT_TRUE(pret) << "no typed key reached the field";
    ActiveChampEdition(d, 4);
    // In runs of 50, which the event queue takes whole even under load.
    for (size_t i = 0; i < texte.size(); i += 50)
        EXPECT_EQ(Tape({"sleep", "0.2", "type", "--delay", "15", texte.substr(i, 50)}).size(), 50u);
    char brut[400];
    LitTexteBrutChampEdition(d, 4, brut, (int32_t)sizeof brut);
    EXPECT_EQ(std::string(brut), texte) << "all 300 bytes are in the field";
    const std::string court = Court(d, 4);
    EXPECT_EQ(court.size(), 254u);
    EXPECT_EQ(court, texte.substr(0, 254));
    LitTexteBrutChampEdition(d, 4, brut, 10);
    EXPECT_EQ(std::string(brut), texte.substr(0, 9));
}

TEST_F(ChampsX, StyledTextsAreReadBackWithTheirStyleOrCutToTheLength)
{
    StyleTexte style = {};
    style.police = GetPoliceStandard(0);
    style.taille = 14;
    style.face = 1;
    CreeChampEdition(d, 4, "Tempo", &style, true, true, false, 64, 0);
    char bloc[64];
    StyleTexte lu = {};
    LitTexteChampEdition(d, 4, bloc, (int32_t)sizeof bloc, &lu);
    EXPECT_EQ(lu.taille, 14);
    EXPECT_EQ(lu.face, 1);
    EXPECT_STREQ(bloc + strlen(bloc) - 5, "Tempo");
    LitTexteChampEdition(d, 4, bloc, 4, nullptr);
    EXPECT_STREQ(bloc, "Tem") << "only three bytes fit beside the terminator";
    // Writers on an item without a field change nothing.
    SetTexteChampEdition(d, 2, "nothing");
    EXPECT_EQ(GetTEChampEdition(d, 2), nullptr);
    EXPECT_EQ(Court(d, 2), "");
    EXPECT_EQ(GetNombreChampEdition(d, 2), 0);
}

TEST_F(ChampsX, ClosingOneDialogLeavesTheFieldsOfAnother)
{
    const int32_t avant = GetNbChampsEdition();
    CreeChampEditionStd(d, 1, 0, 0);
    CreeChampEdition(d, 2, "", nullptr, false, true, true, 0, 0);
    DialogPtr autre = NouveauDialogue("Other", false);
    ASSERT_NE(autre, nullptr);
    CreeChampEditionNombre(autre, 1, 5);
    EXPECT_NE(GetTEChampEditionActif(autre), nullptr) << "each dialog has its own focus";
    EXPECT_EQ(GetNbChampsEdition(), avant + 3);
    const int32_t utilisateurs = GetNbUtilisateursPaletteStyle();
    ASSERT_GT(utilisateurs, 0) << "the palette field counts itself in";
    DisposeChampsEdition(d);
    EXPECT_EQ(GetNbChampsEdition(), avant + 1);
    EXPECT_EQ(GetNbUtilisateursPaletteStyle(), utilisateurs - 1) << "the palette field lets it go";
    EXPECT_EQ(GetNombreChampEdition(autre, 1), 5);
    DisposeChampsEdition(autre);
    DisposDialog(autre);
    EXPECT_EQ(GetNbChampsEdition(), avant);
}

TEST_F(ChampsX, FieldsAreDrawnWhiteAndFramedWithTheirText)
{
    CreeChampEditionNombre(d, 1, 42);
    DrawDialog(d);
    PumpUntil([] { return true; });
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
    EXPECT_TRUE(WritePngArtifact("edit-fields.png", image.width, image.height, image.rgb));
    int encre = 0;
    for (int16_t v = kItems[0].top + 3; v < kItems[0].bottom - 3; v++)
        for (int16_t h = kItems[0].left + 3; h < kItems[0].left + 40; h++) {
            Point p = {v, h};
            LocalToGlobal(&p);
            const uint8_t *c = image.At(p.h, p.v);
            encre += c[0] < 96 && c[1] < 96 && c[2] < 96;
        }
    EXPECT_GT(encre, 4) << "\"42\" is written in the field";
}

}  // namespace bre_champs_edition_test
