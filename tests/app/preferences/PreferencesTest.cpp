// The preferences file: what is written reads back, hand-edited and older
// files are read key by key with later blocks winning, and unknown keys
// with their values are passed over.
#include "BreFiles.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "ReglagesTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace preferences_test {

namespace {

// The record as the file holds it: what SauvePreferences writes.
std::string TexteEcrit()
{
    // Saving replaces GENERAL.CFG on disk, so a call also discards any hand-written file and
    // leaves one holding the current record.
    SauvePreferences();
    return Lit(Reglage("GENERAL.CFG"));
}

// Prefs is global, so the defaults are restored on both sides of each test and no value leaks into
// the next one.
class PreferencesFichier : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        InitPreferences();
    }
    void TearDown() override { InitPreferences(); }
};

} // namespace

TEST_F(PreferencesFichier, WhatIsSavedReadsBackAndNothingElseChanges)
{
    Prefs.AutoPlay = 1;
    Prefs.Autoload = 0;
    Prefs.LargeurCurseur = 7;
    Prefs.ModeCopierColler = 0x1234567;
    Prefs.NbAnnulationsMultiples = 33;
    Prefs.CouleurFondRGB = RGBColor{1, 30000, 65535};
    Prefs.modeSauveUnites = 1;
    Prefs.modeDeleteUnites = 2;
    // 0x9960 is 39264, past the int16_t maximum of 32767: the field holds it as -26272, hence the
    // casts to uint16_t in the comparisons.
    Prefs.VersionBrevanoSave = (int16_t)0x9960;
    // The channel is kept outside Prefs and goes through its own accessor, yet it is saved in the
    // same file.
    SetCanalMidiBatterie(12);
    strcpy(Prefs.PathJeuIcones, "/a b/icons/");
    const std::string texte = TexteEcrit();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    ASSERT_EQ(texte.rfind("\nDebutPref ", 0), 0u) << texte;
    // The newline before and the space after pin the whole entry: "AutoPlay 12" or a longer key
    // ending in AutoPlay would not match.
    EXPECT_NE(texte.find("\nAutoPlay 1 \n"), std::string::npos) << texte;
    // The two unit modes are written as a bare keyword without a number: save mode 1 gives this
    // one, delete mode 2 the next.
    EXPECT_NE(texte.find("\nMODE_SAVE_UNITS_PRESERVE_EMBEDDED \n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("\nMODE_DELETE_UNITS_CLOSE \n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("\nCanalMIDIBatterie 12 \n"), std::string::npos) << texte;
    EXPECT_EQ(texte.find(".tmp"), std::string::npos);

    InitPreferences();
    // A channel other than 12 makes sure the 12 found after the load came from the file.
    SetCanalMidiBatterie(9);
    LitPreferences();
    EXPECT_EQ(GetCanalMidiBatterie(), 12) << "the percussion channel is read into the instrument table";
    // Comparing the full text covers every key the writer emits, including those with no check of
    // their own below.
    EXPECT_EQ(TexteEcrit(), texte);
    EXPECT_EQ(Prefs.AutoPlay, 1);
    EXPECT_EQ(Prefs.ModeCopierColler, 0x1234567u);
    EXPECT_EQ(Prefs.CouleurFondRGB.green, 30000);
    EXPECT_EQ(Prefs.modeSauveUnites, 1);
    EXPECT_EQ((uint16_t)Prefs.VersionBrevanoSave, 0x9960);
    EXPECT_STREQ(Prefs.PathJeuIcones, "/a b/icons/");
}

TEST_F(PreferencesFichier, HandWrittenBlocksAreReadInTurnAndUnknownKeysSkipped)
{
    // The unknown key has a number, a quoted text and a number after it, and LargeurCurseur must
    // still be found. The second block has neither a closing quote nor FinPref, so the end of the
    // file ends both.
    Ecrit(Reglage("GENERAL.CFG"), "comment AutoPlay 1\n"
                                  "DebutPref\n"
                                  " AutoPlay true\n UnknownKey 5 \"text\" 7\n LargeurCurseur 4\n"
                                  " VersionBrevanoSave 40000\nFinPref\n"
                                  "DebutPref\n LargeurCurseur 9\n MODE_DELETE_UNITS_NO\n"
                                  " PathJeuIcones \"unterminated");
    LitPreferences();
    EXPECT_EQ(Prefs.AutoPlay, 1);
    EXPECT_EQ(Prefs.LargeurCurseur, 9) << "the later block wins";
    EXPECT_EQ((uint16_t)Prefs.VersionBrevanoSave, 39264) << "a version past the newest is cut to it";
    EXPECT_EQ(Prefs.modeDeleteUnites, 0);
    EXPECT_EQ(Prefs.NbAnnulationsMultiples, 8) << "keys absent from the file keep their defaults";
    EXPECT_STREQ(Prefs.PathJeuIcones, "unterminated");
}

TEST_F(PreferencesFichier, AMissingOrForeignFileKeepsTheDefaults)
{
    // Besides taking the reference text, this creates the file that the next line removes.
    const std::string defauts = TexteEcrit();
    remove(Reglage("GENERAL.CFG").c_str());
    LitPreferences();
    EXPECT_EQ(TexteEcrit(), defauts);
    Ecrit(Reglage("GENERAL.CFG"), "AutoPlay 1\nLargeurCurseur 9\n");
    LitPreferences();
    // A file that opens settles the code pages not read: export 0, import none.
    Prefs.MidiExportCodePage = 13;
    // The load changed the export code page, so it had to be set again before the text could equal
    // the one taken earlier.
    EXPECT_EQ(TexteEcrit(), defauts) << "keys outside a block are not read";
}

TEST_F(PreferencesFichier, ALongTextIsCutToItsField)
{
    const std::string longue(600, 'x');
    Ecrit(Reglage("GENERAL.CFG"), "DebutPref\n PathJeuIcones \"" + longue + "\"\n AutoPlay 1\nFinPref\n");
    LitPreferences();
    // One byte of the field is left for the terminating zero.
    EXPECT_EQ(strlen(Prefs.PathJeuIcones), sizeof Prefs.PathJeuIcones - 1);
    EXPECT_EQ(Prefs.AutoPlay, 1) << "the rest of the quoted text is consumed";
}

TEST_F(PreferencesFichier, ThePlayersSettingsComeFromTheFileAndTheBufferKeepsItsMinimum)
{
    EXPECT_EQ(GetTailleBufferNumerique(), 1048576) << "the default chunk buffer";
    Ecrit(Reglage("GENERAL.CFG"), "DebutPref\n tailleBufferNumerique 1000\n EchoNoteOptimise 1\n"
                                  " nbMesuresMetronome 2\n nbMesuresMetronomeQuandBoucle 1\n"
                                  " CantolinActivate 1\nFinPref\n");
    LitPreferences();
    EXPECT_EQ(GetTailleBufferNumerique(), 16384) << "a buffer below the minimum is raised to it";
    EXPECT_TRUE(GetEchoNoteOptimise());
    EXPECT_EQ(GetPrefMesuresMetronome(), 2);
    EXPECT_EQ(GetPrefMesuresMetronomeBoucle(), 1);
    EXPECT_TRUE(GetCantolinActif());
    // 65536 is above the 16384 minimum and differs from the 1048576 default, so reading it back
    // shows it was neither raised nor reset.
    SetTailleBufferNumerique(65536);
    SetEchoNoteOptimise(false);
    const std::string texte = TexteEcrit();
    EXPECT_NE(texte.find("\ntailleBufferNumerique 65536 \n"), std::string::npos) << texte;
    InitPreferences();
    LitPreferences();
    EXPECT_EQ(GetTailleBufferNumerique(), 65536);
    EXPECT_FALSE(GetEchoNoteOptimise());
}

}  // namespace preferences_test
