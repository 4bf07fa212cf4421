// The whole preferences file, the theme setup file, the remembered alert
// answers, the text style preferences and the mark placements: bytes on
// disk for the defaults, values for hand-written lines, and the old files
// kept when a save cannot be completed.
#include "BreAlertes.h"
#include "BrePlacementMarques.h"
#include "BreStylesPref.h"
#include "BreThemeSetup.h"
#include "BreToken.h"
#include "Collections.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "ReglagesTestSupport.h"
#include "TextConversion.h"
#include "ThemeFile.h"
#include "TailleFichiersLimiteeTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bre_preferences_test {

namespace {

// Saves the current settings and returns what GENERAL.CFG then holds. The result of the save is
// not looked at here: after a failed one the text is that of the file as it stood.
std::string TexteEcrit()
{
    SauvePreferences();
    return Lit(Reglage("GENERAL.CFG"));
}

// The search resumes one character after each hit. Callers start the pattern with a newline, so
// that a key is counted only at the start of a line and not inside a longer key.
size_t Compte(const std::string &texte, const std::string &motif)
{
    size_t n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        n++;
    return n;
}

// Puts the lines between the opening and closing words of a block and has the file read at once.
// Nothing is reset here: a caller that needs the defaults underneath calls InitPreferences first,
// as the table loop does.
void LitBloc(const std::string &lignes)
{
    Ecrit(Reglage("GENERAL.CFG"), "DebutPref\n" + lignes + "FinPref\n");
    LitPreferences();
}

// The settings, styles, remembered answers and desktop background are global state, so each test
// starts from the defaults and leaves none of its files behind. The files go first in TearDown,
// then memory is put back, so that neither carries a value into the next test.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The style lines name their fonts: the registry must know some.
        UsePrivateFontConfig();
        TeloGetFontList();
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesDefaut);
        // The count of reports starts from zero because some tests check that nothing, or exactly
        // one thing, was reported.
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        remove(Reglage("GENERAL.CFG").c_str());
        remove(Reglage("SetupTheme.cfg").c_str());
        remove(Reglage("desktopbackground.dat").c_str());
        EffaceTousTokens();
        ChangeFondBureau(0, nullptr);
        InitPreferences();
    }
};

} // namespace

// The defaults as the file holds them: its frame, the values whose written
// form differs from the field, the repeated lines, and the table order.
TEST_F(Preferences, DefaultsAreWrittenInTableOrderAndReadBackByteForByte)
{
    const std::string texte = TexteEcrit();
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // newline is written before a line and a space after its last value, which is why the patterns
    // below have the form newline, key, value, space, newline.
    ASSERT_EQ(texte.rfind("\nDebutPref ", 0), 0u) << texte.substr(0, 200);
    ASSERT_GE(texte.size(), 8u);
    EXPECT_EQ(texte.substr(texte.size() - 9), "\nFinPref ") << "no newline after the last line";
    // 'obsn' in memory order, as a little-endian 32-bit number.
    EXPECT_NE(texte.find("\norganeAdaptationTivaneV2 1868723054 \n"), std::string::npos);
    EXPECT_NE(texte.find("\nDockSaturation 400 \n"), std::string::npos) << "0.4 written times 1000";
    EXPECT_NE(texte.find("\nMidiImportCodePage auto \n"), std::string::npos) << "no code page is written by name";
    EXPECT_NE(texte.find("\nMODE_DELETE_UNITS_AFTER \n"), std::string::npos);
    EXPECT_NE(texte.find("\nMODE_SAVE_UNITS_PRESERVE_SEPARATE \n"), std::string::npos);
    EXPECT_NE(texte.find("\nEpaisseurMinimaleLignesPrintHoriz 2.000 \n"), std::string::npos);
    // These counts fix the valid indexes: styles 0 to 16, nuances 0 to 14, search paths 0 to 3,
    // marks 0 to 112. The reading tests below use 17, 15 and 113, the first index past the end of
    // their tables.
    EXPECT_EQ(Compte(texte, "\nStyleFonte "), 17u);
    EXPECT_EQ(Compte(texte, "\ntabPredefNuances "), 15u);
    EXPECT_EQ(Compte(texte, "\nExternalModuleSearchPath "), 4u);
    EXPECT_EQ(Compte(texte, "\nMarkBegin "), 113u);
    EXPECT_NE(texte.find("\ntabPredefNuances 7 160 \n"), std::string::npos);
    EXPECT_EQ(texte.find("\nEpaisseurLigne"), std::string::npos) << "legacy keys are read, never written";

    const char *const ordre[] = {"\nEchoNotePosee ", "\nSaveAsInPlace ", "\nCanalMIDIBatterie ",
                                 "\nMidiExportCodePage ", "\nMidiExportCharSet ", "\nStyleFonte 0 ",
                                 "\nStyleFonte 16 ", "\ntailleBufferNumerique ", "\nTAG_ENGRAVER_DEBUT ",
                                 "\nTextStyleMailv2 ", "\nMarksBegin ", "\nMarksFin ", "\nAllowMultiVoices ",
                                 "\nDockButton ", "\nDarkMode ", "\nMODE_SAVE_UNITS_PRESERVE_SEPARATE ",
                                 "\nMODE_DELETE_UNITS_AFTER ", "\nnbDaysBeforeDeleteUnitsPreserve ",
                                 "\ntabPredefNuances 0 ", "\nFB_playMode ", "\nUseSystemDateRepresentation ",
                                 "\nFinPref "};
    // Each key must lie strictly after the one before it. The search always starts from the top of
    // the text, so a key that moved up gives a smaller position and fails; for the repeated lines,
    // the first and last index frame the whole group.
    size_t precedente = 0;
    for (const char *cle : ordre) {
        const size_t p = texte.find(cle);
        ASSERT_NE(p, std::string::npos) << cle;
        EXPECT_GT(p, precedente) << cle;
        precedente = p;
    }

    // Memory holds the defaults again before the reading, so equal text shows that reading and
    // rewriting does not disturb them. That values really come from the file is shown by the next
    // test, which changes them first.
    InitPreferences();
    LitPreferences();
    EXPECT_EQ(TexteEcrit(), texte);
}

// A value changed in memory is in the file at once and comes back at the
// next start, for every form of value.
TEST_F(Preferences, EveryFormOfValueReadsBack)
{
    Prefs.ClavierSensitif = 1;
    Prefs.NotationGaucher = 1;
    Prefs.FileSelectorUsePreview = 1;
    Prefs.LargeurCurseur = 7;
    Prefs.ModeCopierColler = 0x1234567;
    Prefs.EpaisseurMinimaleLignesPrintVert = 2.5f;
    Prefs.DockAnimOpacity = 0.55f;
    Prefs.CouleurFondRGB = RGBColor{1, 30000, 65535};
    // 0 is a real code page and must not come back as -1, the value that is written as auto.
    Prefs.MidiImportCodePage = 0;
    Prefs.tabPredefNuances[14] = 77;
    Prefs.Marques[44] = PlacementMarque{32, 0, 5, -3};
    Prefs.modeSauveUnites = 1;
    Prefs.enteteGraveur.unitNoire = 99;
    Prefs.CheminsModulesExternes[2].actif = 1;
    strcpy(Prefs.CheminsModulesExternes[2].chemin, "/opt/modules");
    // The space in the path checks that the reader takes the whole rest of the value and does not
    // stop at the first word.
    strcpy(Prefs.SoundFontFileName, "/a b/font.sf2");
    const std::string texte = TexteEcrit();

    // Without this reset the changed values would still be in memory, and the checks below would
    // pass even if the file were never read.
    InitPreferences();
    LitPreferences();
    EXPECT_EQ(TexteEcrit(), texte);
    EXPECT_EQ(Prefs.ClavierSensitif, 1);
    EXPECT_EQ(Prefs.NotationGaucher, 1);
    EXPECT_EQ(Prefs.FileSelectorUsePreview, 1);
    EXPECT_EQ(Prefs.LargeurCurseur, 7);
    EXPECT_EQ(Prefs.ModeCopierColler, 0x1234567u);
    EXPECT_FLOAT_EQ(Prefs.EpaisseurMinimaleLignesPrintVert, 2.5f) << "a real thickness is read as a real";
    // The opacity goes through a rounded form in the file, so anything within 0.011 of 0.55 is
    // accepted, whereas the thickness above must come back as exactly 2.5.
    EXPECT_NEAR(Prefs.DockAnimOpacity, 0.55f, 0.011f);
    EXPECT_EQ(Prefs.CouleurFondRGB.green, 30000);
    EXPECT_EQ(Prefs.MidiImportCodePage, 0);
    EXPECT_EQ(Prefs.tabPredefNuances[14], 77);
    EXPECT_EQ(Prefs.Marques[44].code, 32);
    EXPECT_EQ(Prefs.Marques[44].decalageV, -3);
    EXPECT_EQ(Prefs.modeSauveUnites, 1);
    EXPECT_EQ(GetEnteteGraveurPreferences()->unitNoire, 99);
    EXPECT_STREQ(Prefs.CheminsModulesExternes[2].chemin, "/opt/modules");
    EXPECT_STREQ(Prefs.SoundFontFileName, "/a b/font.sf2");
}

// Hand-written and older lines: each rule of the reader on one line.
TEST_F(Preferences, LinesAreCorrectedAsTheyAreRead)
{
    // One line of the file, a function that fetches the field it should affect, and the value
    // expected there. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    struct Cas {
        const char *ligne;
        int32_t (*valeur)(void);
        int32_t attendu;
    };
    // Some lines are raised or limited: a buffer of 100 becomes 16384, a scale of 2 becomes 200
    // while 150 stays as it is, and version 40000 becomes 39264, read through uint16_t because it
    // exceeds the signed 16-bit range. Others are refused: nuance 15 is past the last index, so
    // entry 14 keeps its 100. The old key EpaisseurEffets sets two values from one number, 7 and 9
    // from 2.0, and so takes two rows.
    const Cas cas[] = {
        {" tailleBufferNumerique 100\n", [] { return (int32_t)Prefs.tailleBufferNumerique; }, 16384},
        {" scale 2\n", [] { return (int32_t)Prefs.scale; }, 200},
        {" scale 150\n", [] { return (int32_t)Prefs.scale; }, 150},
        {" VersionBrevanoSave 40000\n", [] { return (int32_t)(uint16_t)Prefs.VersionBrevanoSave; }, 39264},
        {" EvtOrginAutorise 0\n", [] { return (int32_t)Prefs.EvtOrginAutorise; }, 1},
        {" EpaisseurEffets 2.0\n", [] { return (int32_t)ReglagesGraphiquesDefaut.ReglagesEffets[0]; }, 7},
        {" EpaisseurEffets 2.0\n", [] { return (int32_t)ReglagesGraphiquesDefaut.ReglagesEffets[1]; }, 9},
        {" EpaisseurLigne 5\n", [] { return (int32_t)ReglagesGraphiquesDefaut.ReglagesTablature[2]; }, 5},
        {" EpaisseurLiaison 6\n", [] { return (int32_t)ReglagesGraphiquesDefaut.ReglagesLiaisons[1][0]; }, 6},
        {" DockSaturation 250\n", [] { return (int32_t)(Prefs.DockSaturation * 1000 + 0.5f); }, 250},
        {" organeAdaptationTivane 12\n", [] { return (int32_t)Prefs.subTypeOrganeAdaptationTivane; }, 3},
        {" MidiImportCodePage auto\n", [] { return (int32_t)Prefs.MidiImportCodePage; }, -1},
        {" tabPredefNuances 15 50\n", [] { return (int32_t)Prefs.tabPredefNuances[14]; }, 100},
        {" MarksBegin\n MarkBegin 113\n MarkOrigine 0\n MarkFin\n MarkBegin 12\n MarkStem 1\n MarkFin\n MarksFin\n",
         [] { return (int32_t)Prefs.Marques[12].code; }, 0},
        {" MODE_SAVE_UNITS_PRESERVE_NO\n MODE_SAVE_UNITS_PRESERVE_EMBEDDED\n",
         [] { return (int32_t)Prefs.modeSauveUnites; }, 1},
    };
    // Both resets are needed for the rows to be independent: the old thickness keys write into
    // ReglagesGraphiquesDefaut, which InitReglagesGraphiques restores, and the others into Prefs.
    for (const Cas &c : cas) {
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesDefaut);
        LitBloc(c.ligne);
        EXPECT_EQ(c.valeur(), c.attendu) << c.ligne;
    }
    EXPECT_EQ(Prefs.Marques[113 - 1].code, 64) << "a kind past the table changes nothing";
}

// An empty file still runs the steps after the reading: no import code
// page, export code page 0.
TEST_F(Preferences, AFileWithoutBlocksStillSettlesTheCodePages)
{
    Ecrit(Reglage("GENERAL.CFG"), "");
    LitPreferences();
    EXPECT_EQ(Prefs.MidiImportCodePage, -1);
    EXPECT_EQ(Prefs.MidiExportCodePage, 0);
    // The auto line comes second and does not undo the choice made by the character set line. The
    // expected index is asked of CharsetToCodePageIndex, so the test does not depend on the order
    // of the code page table.
    Ecrit(Reglage("GENERAL.CFG"), "DebutPref\n MidiExportCharSet 0\n MidiExportCodePage auto\nFinPref\n");
    LitPreferences();
    EXPECT_EQ(Prefs.MidiExportCodePage, CharsetToCodePageIndex(0)) << "the old key counts when it comes first";
}

TEST_F(Preferences, StyleLinesResolveTheirFontsAndRefuseBadIndexes)
{
    // After the index and a number come the quoted font name, the face, the size and the three
    // colour components. The first line therefore gives style 3 face 2, size 15 and blue 300, even
    // though its font cannot be found.
    LitBloc(" StyleFonte 3 1 \"No Such Font Anywhere\" 2 15 100 200 300\n"
            " StyleFonte 17 1 \"Times\" 1 30 0 0 0\n");
    StyleTexte s = {};
    GetStylePref(3, &s);
    EXPECT_EQ(s.police, -7680) << "a font that is gone gives way to the fixed font";
    EXPECT_EQ(s.face, 2);
    EXPECT_EQ(s.taille, 15);
    EXPECT_EQ(s.couleur.blue, 300);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << "index 17 is ignored silently";

    // The two bad ends are treated differently on reading: an index past the table is dropped
    // without a word, a negative one is reported. The getters below report both.
    LitBloc(" StyleFonte -1 1 \"Times\" 1 30 0 0 0\n");
    EXPECT_STREQ(GetDernierRapportErreur(), "ForceStylePref bad index -1");

    EXPECT_EQ(GetSizeStylePref(17), 0);
    EXPECT_STREQ(GetDernierRapportErreur(), "GetSizeStylePref bad index 17");
    // The size of 33 is a marker: it survives only if GetStylePref returns without writing. A
    // caller must therefore fill its record beforehand if the index may be bad.
    StyleTexte garde = {};
    garde.taille = 33;
    GetStylePref(-1, &garde);
    EXPECT_EQ(garde.taille, 33) << "a bad index leaves the caller's record";
    EXPECT_STREQ(GetDernierRapportErreur(), "GetStylePref bad index -1");

    // Puts the built-in styles back over the lines read above, so the values that follow are the
    // defaults and not those of the file.
    InitStylePrefs();
    EXPECT_EQ(GetFaceStylePref(1), 1);
    EXPECT_EQ(GetSizeStylePref(1), 8);
    EXPECT_EQ(GetSizeStylePref(16), 9);
    EXPECT_EQ(GetFontStylePref(16), GetPoliceStandard(false));
    StyleTexte standard;
    InitStyleStandard(&standard);
    EXPECT_EQ(standard.police, -7680);
    EXPECT_EQ(standard.taille, 10);
}

TEST_F(Preferences, MarkDefaultsFollowTheirKinds)
{
    for (int k = 1; k <= 10; k++) {
        EXPECT_EQ(Prefs.Marques[k].code, 96) << k;
        EXPECT_EQ(Prefs.Marques[k].hampe, 0) << k;
    }
    // The code and the stem are set independently: kind 53 has a stem and code 0, kind 109 a code
    // and no stem, kind 110 neither.
    const struct {
        int genre, code, hampe;
    } cas[] = {{0, 64, 1}, {44, 128, 1}, {14, 192, 1}, {19, 32, 0}, {110, 0, 0}, {53, 0, 1}, {109, 128, 0}};
    for (const auto &c : cas) {
        EXPECT_EQ(Prefs.Marques[c.genre].code, c.code) << c.genre;
        EXPECT_EQ(Prefs.Marques[c.genre].hampe, c.hampe) << c.genre;
    }
}

// Printing raises thicknesses to the preference's minimum.
TEST_F(Preferences, PrintedThicknessesFollowThePreference)
{
    Prefs.EpaisseurMinimaleLignesPrintVert = 5;
    // The minimum is applied to the current settings, not to the defaults, so these are copied
    // first to start from known values. The note thickness of 1 lies under the minimum of 5 and
    // must come out as 5.
    ReglagesGraphiquesCourants = ReglagesGraphiquesDefaut;
    ReglagesGraphiquesCourants.ReglagesNotes[1] = 1;
    AppliqueEpaisseursMinimales();
    EXPECT_EQ(ReglagesGraphiquesCourants.ReglagesNotes[1], 5);
}

// The desktop background: read back whole, and a length past the end of
// the file is refused instead of trusted.
TEST_F(Preferences, DesktopBackgroundIsBoundByItsFile)
{
    Handle h = NewHandle(3);
    memcpy(*h, "abc", 3);
    ChangeFondBureau(2, h);
    ASSERT_TRUE(SauvePreferences());
    // The file is the type on two bytes, the image length on four, both high byte first, then the
    // image: 00 02, 00 00 00 03, abc. The size 9 is given because the text holds zero bytes, and
    // the literal is split because a, b and c would otherwise be read as more digits of the last
    // escape.
    EXPECT_EQ(Lit(Reglage("desktopbackground.dat")), std::string("\x00\x02\x00\x00\x00\x03" "abc", 9));
    // The background is emptied before the reading so that the type and the three bytes found
    // afterwards can only come from the file.
    ChangeFondBureau(0, nullptr);
    LitPreferences();
    EXPECT_EQ(GetTypeFondBureau(), 2);
    ASSERT_NE(GetImageFondBureau(), nullptr);
    EXPECT_EQ(GetHandleSize(GetImageFondBureau()), 3);

    ChangeFondBureau(0, nullptr);
    // This header announces 0x7FFFFFFF bytes with only three behind it. The length has to be
    // compared with the file before it is used, and the result is no image at all, not a shortened
    // one.
    Ecrit(Reglage("desktopbackground.dat"), std::string("\x00\x01\x7f\xff\xff\xff" "abc", 9));
    LitPreferences();
    EXPECT_EQ(GetImageFondBureau(), nullptr);
}

// The colour at a point of a 32-bit offscreen, as (r, g, b).
std::vector<int> Couleur(GrafPtr port, int x, int y)
{
    // Rows are ligne bytes apart and a pixel takes four bytes in the order blue, green, red.
    // Dividing by 16 leaves steps of 0 to 15, so a small rounding in decoding or scaling does not
    // matter: 192 to 207 all give 12, the step of 200.
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return {p[2] / 16, p[1] / 16, p[0] / 16};
}

// An 8 by 8 image of a single colour, so that scaling cannot change what is read at the centre.
// Returns null when the handle cannot be allocated.
Handle Png(uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgb;
    for (int k = 0; k < 8 * 8; k++)
        rgb.insert(rgb.end(), {r, g, b});
    const std::vector<uint8_t> png = EncodePng(8, 8, rgb);
    Handle h = NewHandle((Size)png.size());
    if (h)
        memcpy(*h, png.data(), png.size());
    return h;
}

// The Screen page's desktop sample: the chosen image scaled over the
// rectangle; another image replaces the kept drawing; without one, the
// desk colour.
TEST_F(Preferences, TheDesktopSampleShowsTheChosenImageAndFollowsItsChanges)
{
    const RGBColor bureau = Prefs.CouleurBureauRGB;
    Prefs.CouleurBureauRGB = RGBColor{0, 0, 0xFFFF};
    // A Rect is top, left, bottom, right: 20 high and 30 wide, the size of the offscreen below,
    // whose centre is the point (15, 10).
    const Rect r = {0, 0, 20, 30};
    // Each call draws into a new offscreen, so no pixel of an earlier image can be mistaken for
    // the new one. The colour is read before the lambda returns because the offscreen ends with
    // it.
    auto dessine = [&r](const char *nom) {
        Offscreen32 o(30, 20);
        DessineFondBureau(&r, 0);
        WritePortArtifact(nom, o.port, 30, 20);
        return Couleur(o.port, 15, 10);
    };
    ChangeFondBureau(3, Png(0, 200, 0));
    EXPECT_EQ(dessine("bureau-vert.png"), (std::vector<int>{0, 200 / 16, 0}));
    // The type stays 3 and only the image differs, so a kept drawing has to be dropped because of
    // the image and not just on a change of type.
    ChangeFondBureau(3, Png(200, 0, 0));
    EXPECT_EQ(dessine("bureau-rouge.png"), (std::vector<int>{200 / 16, 0, 0})) << "the old drawing kept";
    ChangeFondBureau(0, nullptr);
    EXPECT_EQ(dessine("bureau-couleur.png"), (std::vector<int>{0, 0, 15}));
    Prefs.CouleurBureauRGB = bureau;
}

// A folder where the temporary file would go makes every write fail, even
// for root.
void BloqueTemporaire(const std::string &nom)
{
    // The file placed inside matters: an empty folder could simply be removed to make room for the
    // temporary file, a filled one cannot.
    const std::string dossier = Reglage(nom + ".tmp");
    mkdir(dossier.c_str(), 0755);
    Ecrit(dossier + "/x", "x");
}

void LibereTemporaire(const std::string &nom)
{
    // The inner file goes first, since rmdir refuses a folder that is not empty.
    const std::string dossier = Reglage(nom + ".tmp");
    remove((dossier + "/x").c_str());
    rmdir(dossier.c_str());
}

// A save that cannot write its files reports it and keeps the old ones.
TEST_F(Preferences, AFailedSaveKeepsTheOldFiles)
{
    const std::string avant = TexteEcrit();
    // The change makes the refused file differ from the old one, so the comparison below can tell
    // them apart. It stays in memory and reaches the disk with the later save.
    Prefs.AutoPlay = 1;
    {
        // File sizes are limited to 16 bytes only until the end of this block; the save after it
        // must be able to write again. The check that the limit is active keeps the test from
        // going on under a limit that was never set.
        taille_fichiers::TailleFichiersLimitee disquePlein(16);
        ASSERT_TRUE(disquePlein.Actif());
        EXPECT_FALSE(SauvePreferences());
    }
    EXPECT_EQ(Lit(Reglage("GENERAL.CFG")), avant);
    EXPECT_TRUE(SauvePreferences());
    EXPECT_NE(Lit(Reglage("GENERAL.CFG")).find("\nAutoPlay 1 \n"), std::string::npos);
}

// A settings folder that refuses every write: the first failed save says
// so, naming the folder; the saves after it fail without a second message.
TEST_F(Preferences, AFailedSettingsWriteIsSaidOnce)
{
    // Both files are blocked, so neither the settings nor the theme setup can be written during
    // the three saves.
    BloqueTemporaire("GENERAL.CFG");
    BloqueTemporaire("SetupTheme.cfg");
    RemetAZeroRapportsErreurs();
    for (int k = 0; k < 3; k++) {
        // The value alternates 0, 1, 0, so no pass asks for the same settings as the one before
        // it.
        Prefs.AutoPlay = (uint8_t)(k & 1);
        EXPECT_FALSE(SauvePreferences()) << k;
    }
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << GetDernierRapportErreur();
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("The settings could not be saved in \"" + Reglage("")),
              std::string::npos)
        << GetDernierRapportErreur();
    LibereTemporaire("GENERAL.CFG");
    LibereTemporaire("SetupTheme.cfg");
    EXPECT_TRUE(SauvePreferences());
}

// ---- The theme setup ----

TEST_F(Preferences, ThemeSetupDefaultsAreWrittenAsTaggedLines)
{
    // With no file to read, LitSetupTheme leaves the defaults, which are then written out.
    remove(Reglage("SetupTheme.cfg").c_str());
    LitSetupTheme();
    ASSERT_TRUE(EcritSetupTheme());
    const std::string texte = Lit(Reglage("SetupTheme.cfg"));
    char attendu[1024];
    // AFNT and FSCR are taken from the settings in force and not written as constants. Fourteen
    // font lines follow, from POLI 00 to JAPF 06; an empty slot still gets its line, which ends
    // with the space after the index.
    snprintf(attendu, sizeof attendu,
             "NAME Ubuntu 9.1\nTRPP 10\nTRPM 10\nTRPA 10\nTRSP 50\nAFNT %d\nDSFI \nFSCR %d\n"
             "CLRT 00000000 00000000 00000000\n",
             ReglagesThemeCourant.AFNT, ReglagesThemeCourant.FSCR);
    std::string complet = attendu;
    for (const char *tag : {"POLI", "JAPF"})
        for (int i = 0; i < 7; i++)
            complet += std::string(tag) + " 0" + std::to_string(i) + " \n";
    EXPECT_EQ(texte, complet);
}

TEST_F(Preferences, ThemeSetupLinesAreReadIntoBoundedSlots)
{
    const std::string longue(300, 'z');
    // Index 07 is one past the seven slots and must not land in any of them. The name keeps its
    // space, and the 300 characters of JAPF 01 are cut to the slot less its terminating zero. The
    // lines after it show that the rest of the long line is not taken for a new one.
    Ecrit(Reglage("SetupTheme.cfg"), "NAME Dark Sky\nTRPP 3\nPOLI 07 Never,10.00,std\nPOLI 03 Arial,12.00,bold\n"
                                     "JAPF 01 " + longue + "\nCLRT 0000ffff 00000000 00000000\nAFNT 0\n");
    LitSetupTheme();
    const ReglagesTheme &r = ReglagesThemeCourant;
    EXPECT_STREQ(r.NAME, "Dark Sky");
    EXPECT_EQ(r.TRPP, 3);
    EXPECT_EQ(r.TRPM, 10) << "a missing line keeps the default";
    EXPECT_STREQ(r.POLI[3], "Arial,12.00,bold");
    for (int i = 0; i < 7; i++) {
        if (i != 3) {
            EXPECT_STREQ(r.POLI[i], "") << i;
        }
    }
    EXPECT_EQ(strlen(r.JAPF[1]), (size_t)kTaillePoliceTheme - 1) << "a long line stays in its slot";
    EXPECT_EQ(r.CLRT.red, 65535);
    EXPECT_EQ(r.CLRT.green, 0);
    EXPECT_EQ(r.AFNT, 0) << "the line after the long one is still read";
}

TEST_F(Preferences, ThemeOverridesAreWrittenIntoTheTheme)
{
    Ecrit(Reglage("SetupTheme.cfg"), "NAME X\nPOLI 01 Serif,9.00,italic\nCLRT 00001234 00000000 00000001\n");
    LitSetupTheme();
    // The collection starts empty, so what is found in it afterwards was put there by
    // AppliqueReglagesTheme.
    Collection theme = NewCollection();
    AppliqueReglagesTheme(theme);
    WindowClassEffect effet = {};
    int32_t taille = sizeof effet;
    ASSERT_EQ(GetCollectionItem(theme, TELO_FOURCC('t', 't', 'r', 'a'), 105, &taille, &effet), noErr);
    EXPECT_EQ(effet.openDuration, 100);
    // GetCollectionItem takes the room available in taille and gives back the item's size there,
    // so it is set again before each call.
    taille = sizeof effet;
    EXPECT_EQ(GetCollectionItem(theme, TELO_FOURCC('t', 't', 'r', 'a'), 102, &taille, &effet), noErr);
    int16_t valeur = 0;
    taille = sizeof valeur;
    ASSERT_EQ(GetCollectionItem(theme, TELO_FOURCC('t', 'v', 'a', 'l'), 2, &taille, &valeur), noErr);
    EXPECT_EQ(valeur, 50);
    taille = sizeof valeur;
    EXPECT_NE(GetCollectionItem(theme, TELO_FOURCC('t', 'v', 'a', 'l'), 0, &taille, &valeur), noErr)
        << "an unset value 0 is left to the theme";
    char police[64] = {};
    taille = sizeof police;
    ASSERT_EQ(GetCollectionItem(theme, TELO_FOURCC('f', 'o', 'n', 't'), 100, &taille, police), noErr);
    // The item is the bare text without a terminating zero: its size must be exactly the 17
    // characters of the font description.
    EXPECT_EQ(std::string(police, (size_t)taille), "Serif,9.00,italic");
    RGBColor teinte = {};
    taille = sizeof teinte;
    ASSERT_EQ(GetCollectionItem(theme, TELO_FOURCC('r', 'g', 'b', 'c'), 0, &taille, &teinte), noErr);
    EXPECT_EQ(teinte.red, 0x1234);
    DisposeCollection(theme);
}

// ---- Remembered alert answers ----

TEST_F(Preferences, TokensKeepOneLinePerPair)
{
    // A pair is the kind, compared without regard to case, and the number. Writing INFO 57 twice
    // leaves one line; info 57 4 then replaces it and moves to the end, after SOUND 3 0, in the
    // spelling last used.
    EXPECT_FALSE(TokensExistent());
    EXPECT_TRUE(EcritToken("INFO", 57, 1));
    EXPECT_TRUE(EcritToken("INFO", 57, 1));
    EXPECT_EQ(Lit(Reglage("Token.cfg")), "INFO 57 1\n");
    EXPECT_TRUE(EcritToken("SOUND", 3, 0));
    EXPECT_TRUE(EcritToken("info", 57, 4));
    EXPECT_EQ(Lit(Reglage("Token.cfg")), "SOUND 3 0\ninfo 57 4\n") << "the last write comes last";
    int16_t v = 0;
    EXPECT_EQ(LitToken("INFO", 57, &v), 1);
    EXPECT_EQ(v, 4);
    // The value pointer may be null when only the presence of an answer matters; the result is 1
    // when found and 0 when not.
    EXPECT_EQ(LitToken("INFO", 58, nullptr), 0);
    EXPECT_TRUE(SupprimeToken("Sound", 3));
    EXPECT_EQ(Lit(Reglage("Token.cfg")), "info 57 4\n");
    EffaceTousTokens();
    EXPECT_FALSE(TokensExistent());
    EXPECT_EQ(LitToken("info", 57, nullptr), 0);
}

TEST_F(Preferences, ALongKindIsReadBoundedAndAFailedRewriteKeepsTheFile)
{
    const std::string longue(400, 'K');
    Ecrit(Reglage("Token.cfg"), longue + " 1 1\nINFO 9 1\n");
    EXPECT_EQ(LitToken("INFO", 9, nullptr), 1) << "the line after an overlong kind is still found";
    // Removing and adding both rewrite the file through Token.cfg.tmp, so blocking that name makes
    // both fail while the old file stays as it was. Reading does not need it.
    BloqueTemporaire("Token.cfg");
    EXPECT_FALSE(SupprimeToken("INFO", 9));
    EXPECT_FALSE(EcritToken("INFO", 10, 1));
    LibereTemporaire("Token.cfg");
    EXPECT_EQ(LitToken("INFO", 9, nullptr), 1) << "the answers survive a rewrite that could not be made";
}

}  // namespace bre_preferences_test
