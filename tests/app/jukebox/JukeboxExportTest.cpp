// The jukebox list exported as text: one line per entry, each shown
// column's field followed by a tab, a line feed at the end of each line;
// tabs and line ends inside a field become spaces; the columns drawn as
// pictures give no field; the file replaces the old one only when whole.
#include "BreJukeboxExport.h"
#include "BreJukeboxListe.h"
#include "BreAlertes.h"
#include "Preferences.h"
#include "TailleFichiersLimiteeTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace jukebox_export_test {

namespace {

struct Export : ::testing::Test {
    ListeJukebox *liste = GetListeJukebox();
    void SetUp() override
    {
        InitPreferences();
        Prefs.SaveTexteCharSet = 4; // UTF-8, the default
        InitListeJukebox(liste);
        // Only the name (kind 1) and the duration (kind 6) are shown.
        for (ColonneJukebox &c : liste->columns)
            c.shown = c.kind == 0 || c.kind == 1 || c.kind == 6;
    }
    void TearDown() override { InitListeJukebox(liste); }
    EntreeJukebox *Ajoute(const char *nom, int32_t duree)
    {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        e.duration = duree;
        EXPECT_TRUE(InsereEntreeListe(liste->count, &e, liste));
        return GetEntreeJukebox(liste, (int16_t)(liste->count - 1));
    }
    void Montre(int32_t genre)
    {
        for (ColonneJukebox &c : liste->columns)
            if (c.kind == genre)
                c.shown = 1;
    }
};

std::string Lit(const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return "<missing>";
    std::string s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    fclose(f);
    return s;
}

} // namespace

TEST_F(Export, TwoEntriesGiveTwoLinesOfNameTabDurationTab)
{
    Ajoute("Intro.zel", 65);
    Ajoute("Song2.zel", 3600);
    const std::string chemin = TestPath("list.txt");
    ASSERT_TRUE(ExporteListeTexte(chemin.c_str()));
    // The UTF-8 byte-order mark, then the lines; 65 s is "1mn 05sec"; past
    // 3599 s the duration shows "Err".
    EXPECT_EQ(Lit(chemin), "\xEF\xBB\xBFIntro.zel\t1mn 05sec\t\nSong2.zel\tErr\t\n");
}

TEST_F(Export, TabsAndLineEndsInsideATextBecomeSpacesAndEdgesAreTrimmed)
{
    EntreeJukebox *e = Ajoute("a.zel", 0);
    snprintf(e->title, sizeof e->title, "  Over\tthe\rhill\n ");
    for (ColonneJukebox &c : liste->columns)
        c.shown = c.kind == 10;
    EXPECT_EQ(TexteExportJukebox(liste), "Over the hill\t\n");
}

TEST_F(Export, PictureColumnsAddNoFieldAndLyricsShowTheKaraokeOption)
{
    EntreeJukebox *e = Ajoute("a.zel", 1);
    e->protected_ = 1;
    e->markCount = 2;
    e->markKind = 1;
    e->hasLyrics = 1;
    for (ColonneJukebox &c : liste->columns)
        c.shown = c.kind == 0 || c.kind == 14 || c.kind == 15 || c.kind == 16 || c.kind == 20;
    EXPECT_EQ(TexteExportJukebox(liste), "\n") << "row number, protected, marks, edition and version";
    for (ColonneJukebox &c : liste->columns)
        c.shown = c.kind == 5 || c.kind == 19;
    liste->karaoke = 1;
    // The extension keeps its case in the export.
    snprintf(e->fileName, sizeof e->fileName, "a.Zel");
    const int16_t p5 = [&] {
        for (int16_t p = 0; p < kNbColonnesJukebox; p++)
            if (liste->columns[p].kind == 5)
                return p;
        return (int16_t)-1;
    }();
    const int16_t p19 = [&] {
        for (int16_t p = 0; p < kNbColonnesJukebox; p++)
            if (liste->columns[p].kind == 19)
                return p;
        return (int16_t)-1;
    }();
    const std::string attendu = p5 < p19 ? "L\tZel\t\n" : "Zel\tL\t\n";
    EXPECT_EQ(TexteExportJukebox(liste), attendu);
    liste->karaoke = 0;
    EXPECT_EQ(TexteExportJukebox(liste), p5 < p19 ? ".\tZel\t\n" : "Zel\t.\t\n");
}

TEST_F(Export, AnEmptyListGivesOnlyTheByteOrderMark)
{
    const std::string chemin = TestPath("empty.txt");
    ASSERT_TRUE(ExporteListeTexte(chemin.c_str()));
    EXPECT_EQ(Lit(chemin), "\xEF\xBB\xBF");
}

// A target that cannot be written is reported and the old file stays.
TEST_F(Export, AFailedWriteLeavesThePreviousFileAndSaysSo)
{
    for (int i = 0; i < 40; i++)
        Ajoute("a rather long name for an entry.zel", 5);
    const std::string chemin = TestPath("list.txt");
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_TRUE(f);
    fputs("old", f);
    fclose(f);
    RemetAZeroRapportsErreurs();
    {
        // A disk that fills after 512 bytes.
        taille_fichiers::TailleFichiersLimitee plein(512);
        ASSERT_TRUE(plein.Actif());
        EXPECT_FALSE(ExporteListeTexte(chemin.c_str()));
    }
    EXPECT_EQ(Lit(chemin), "old");
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Can't open"), std::string::npos) << std::string(GetDernierRapportErreur());
}

}  // namespace jukebox_export_test
