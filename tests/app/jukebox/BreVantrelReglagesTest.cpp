// The browser's settings: a first run's defaults, the file written and read
// back (hand-written booleans and bad values included), and the kind menu's
// list texts.
#include "BreVantrelReglages.h"

#include "BreFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace bre_vantrel_reglages_test {

TEST(VantrelSettings, AFirstRunHasTheDefaults)
{
    // Nothing in this test writes a settings file before the load, so the values checked are the
    // ones the load fills in by itself.
    ChargeReglagesVantrel();
    const ReglagesVantrelRec &r = ReglagesVantrel;
    EXPECT_STREQ(r.filesExcluded, "enc mus nwc tef gp5");
    EXPECT_STREQ(r.filesIncluded, "");
    EXPECT_EQ(r.nbMaxFiles, 100);
    EXPECT_EQ(r.typeTri, 1);
    EXPECT_EQ(r.sensTri, 1);
    EXPECT_EQ(r.searchOutlyrics, 1);
    EXPECT_EQ(r.searchInlyrics, 1);
    // The kinds of the active columns are strung together in column order, so one comparison
    // checks which columns are on, which are off and how they are arranged. Kind 4 is off, hence
    // the jump from 3 to 5.
    std::string actives;
    for (const ColonneVantrel &c : r.columns)
        if (c.active)
            actives += std::to_string(c.type);
    EXPECT_EQ(actives, "012356") << "kind, relevance, title, site, duration, size";
    EXPECT_NE(strstr(r.libPathSave, "Vantrel"), nullptr) << r.libPathSave;
}

TEST(VantrelSettings, WhatIsSavedReadsBack)
{
    // Loading first gives the fields not set below their normal values. The numbers then chosen
    // differ from the defaults (250 against 100, 0 against 1, 6 against 1), so falling back to
    // defaults would be noticed.
    ChargeReglagesVantrel();
    strcpy(ReglagesVantrel.urlsIncluded, "a.org b.com");
    ReglagesVantrel.nbMaxFiles = 250;
    ReglagesVantrel.sensTri = 0;
    ReglagesVantrel.typeTri = 6;
    ReglagesVantrel.columns[4].active = 1;
    ReglagesVantrel.columns[2].taille = 333;
    AireVantrel = {10, 20, 300, 400};
    ASSERT_TRUE(SauveReglagesVantrel());
    // With the record cleared, the values compared below must come from the load and not from the
    // assignments above.
    memset(&ReglagesVantrel, 0, sizeof ReglagesVantrel);
    ChargeReglagesVantrel();
    EXPECT_EQ(ReglagesVantrel.nbMaxFiles, 250);
    EXPECT_STREQ(ReglagesVantrel.urlsIncluded, "a.org b.com");
    EXPECT_EQ(ReglagesVantrel.sensTri, 0);
    EXPECT_EQ(ReglagesVantrel.typeTri, 6);
    EXPECT_EQ(ReglagesVantrel.columns[4].active, 1);
    EXPECT_EQ(ReglagesVantrel.columns[2].taille, 333);
    EXPECT_EQ(AireVantrel.right, 400);
    // The name is joined to ".tmp" at compile time, so kFichierReglagesVantrel has to stay a
    // string literal macro.
    FILE *f = OuvreFichierPrefs(kFichierReglagesVantrel ".tmp", "r");
    EXPECT_EQ(f, nullptr) << "no temporary file is left";
    if (f)
        fclose(f);
}

TEST(VantrelSettings, HandWrittenFilesReadAsAUserMeansThem)
{
    FILE *f = OuvreFichierPrefs(kFichierReglagesVantrel, "w");
    ASSERT_NE(f, nullptr);
    // The unknown key must not stop the reading of the lines after it. Block 12 names no column,
    // and block 1 has a width of 5000, which reads back as 600.
    fputs("DebutVantrel\n\tsensTri TRUE\n\tsearchInlyrics 0\n\tnbMaxFiles 0\n\ttypeTri 42\n\tUnknown 7\n"
          "\tDebutMenu 12\n\t\tSize 5\n\tFinMenu\n\tDebutMenu 1\n\t\tActive 0\n\t\tSize 5000\n\tFinMenu\n"
          "\tfilesExcluded \"mid\"\nFinVantrel\n",
          f);
    // Closing flushes the text to disk before the load opens the same file.
    fclose(f);
    memset(&ReglagesVantrel, 0, sizeof ReglagesVantrel);
    ChargeReglagesVantrel();
    EXPECT_EQ(ReglagesVantrel.sensTri, 1);
    EXPECT_EQ(ReglagesVantrel.searchInlyrics, 0);
    EXPECT_EQ(ReglagesVantrel.nbMaxFiles, 100) << "out of range: the default";
    EXPECT_EQ(ReglagesVantrel.typeTri, 1);
    EXPECT_EQ(ReglagesVantrel.columns[1].active, 0);
    EXPECT_EQ(ReglagesVantrel.columns[1].taille, 600);
    EXPECT_EQ(ReglagesVantrel.columns[8].taille, 32) << "column 12 is ignored";
    EXPECT_STREQ(ReglagesVantrel.filesExcluded, "mid");
}

TEST(VantrelSettings, TheKindMenuRewritesTheListInMenuOrder)
{
    // Without majuscule the choice is toggled: abc joins "mid kar " in front because the menu
    // lists it earlier, and mid leaves it. With majuscule the whole list changes: an unticked
    // choice ticks every kind, a ticked one empties the list.
    const struct {
        const char *liste;
        const char *choix;
        bool majuscule;
        const char *attendu;
    } cas[] = {
        {"mid kar ", "abc", false, "abc mid kar "},
        {"mid kar ", "mid", false, "kar "},
        {"", "enc", false, "enc "},
        {"mid ", "pdf", true, "pdf zel mus abc mid tab kar mod mxl xml s3m tef gtp nwc sty enc "},
        {"mid ", "mid", true, ""},
    };
    for (const auto &c : cas) {
        int16_t i = 0;
        while (i < kNbTypesFichierVantrel && strcmp(GetTypeFichierVantrel(i), c.choix) != 0)
            i++;
        ASSERT_LT(i, kNbTypesFichierVantrel);
        EXPECT_EQ(ChoisitTypeFichier(c.liste, i, c.majuscule), c.attendu) << c.liste << " + " << c.choix;
    }
    // Counting from 0 in the full list above, 6 is kar and 3 is abc.
    EXPECT_TRUE(TypeFichierCoche("mid kar ", 6));
    EXPECT_FALSE(TypeFichierCoche("mid kar ", 3));
}

}  // namespace bre_vantrel_reglages_test
