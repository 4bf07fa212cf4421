// The documentation search index: the manual's pages in both of their
// forms, the HTML text as the index writes it, the English manual taken
// when the interface language has none, and the interface's menus and
// tabbed dialogs phrased with their paths and locations.
#include "BreIndexAide.h"
#include "BreIndexInterface.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "BreVideoCatalogue.h"
#include "KitAnglaisTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"

#include "TutorielTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace bre_index_aide_test {

namespace {

// What the reader hands out, up to and including its zero byte.
std::string LuParLeLecteur()
{
    // Rewinding first makes the result independent of earlier reads, so a test may call this after
    // reading part of the index. The zero byte ends the loop and is left out of the string.
    RecommenceLectureIndexAide();
    std::string s;
    int32_t c;
    while ((c = LitCarIndexAide()) != 0)
        s += (char)c;
    return s;
}

// Returns the raw bytes, zero bytes included, which the index reader cannot show because it stops
// at the first zero. A size of 0 or below gives an empty string and no read.
std::string ContenuFichier(int16_t fichier)
{
    const int32_t n = TempGetSize(fichier);
    std::string s((size_t)(n > 0 ? n : 0), '\0');
    // The file has just been written through the same number, so the position is put back to the
    // start before the read.
    TempSetPos(fichier, 0);
    if (n > 0) {
        EXPECT_EQ(TempRead(&s[0], 1, n, fichier), n);
    }
    return s;
}

// The escaped form of a page's HTML, as the manual's generator writes it.
std::string Echappe(const std::string &html)
{
    // Works on one source character at a time, so a bar produced from an angle bracket is not
    // escaped again. The second of two dashes becomes a percent sign, judged on the output so far:
    // two dashes give "-%", three give "-%-". No double dash survives, so escaped text cannot be
    // taken for a page mark.
    std::string s;
    for (size_t i = 0; i < html.size(); i++) {
        const char c = html[i];
        if (c == '|')
            s += '\xA7';
        else if (c == '<')
            s += '|';
        else if (c == '>')
            s += '\t';
        else if (c == '-' && !s.empty() && s.back() == '-') {
            s += '%';
        } else {
            s += c;
        }
    }
    return s;
}

// Gives each test an installation folder with empty documentation folders. A test writes the
// manuals it needs, builds, and may leave its last index file for TearDown to free.
struct Manuel : AvecKitAnglais {
    std::string racine;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        racine = std::string(getenv("TMPDIR")) + "/installation/";
        // The empty name creates the root itself. Parents come before their children because mkdir
        // makes one level at a time.
        for (const char *d : {"", "docs/", "docs/english/", "docs/french/"})
            mkdir((racine + d).c_str(), 0755);
        FixeDossierInstallation(racine.c_str());
    }
    void TearDown() override
    {
        // The number is reset to 0 after the file is freed, so that no later test reads or frees
        // it again.
        if (GetFichierIndexAide() > 0)
            TempDispose(GetFichierIndexAide());
        FixeFichierIndexAide(0);
        SetLangueInterface(1);
    }
    void Ecrit(const char *chemin, const std::string &texte)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a build opens it. Binary mode keeps CR and LF bytes as given.
        std::ofstream(racine + chemin, std::ios::binary) << texte;
    }
};

// One case per rule, with its result in kIndex: a known entity is decoded, nbsp becomes byte CA,
// the unknown zork becomes "?", and a bare ampersand stays. Tags starting with BR, even BRx, give
// a CR; other tags and the note vanish; the blanks and line end before "end" shrink to one space.
const char kPage[] = "<p>AT&amp;T &nbsp;x&zork;y AT&T Inc<BR>a<br/>b<BRx>c<b>bold</b>   \r\n end<!-- note --></p>";
const char kIndex[] = "{TTools & more}{Npage.htm}AT&T \xCAx?y AT&T Inc\ra\rb\rcbold end{E}";

} // namespace

TEST_F(Manuel, BothPageFormsGiveTheSameIndex)
{
    // Text before the first page and between pages must not reach the index. The blanks around
    // page.htm in its mark are trimmed, and the title's entity is decoded like the body's.
    const std::string brut = "intro<!--|STARTPAGE| page.htm |Tools &amp; more|-->" + std::string(kPage) +
                             "<!--ENDPAGE-->between<!--|notes.txt|Notes|-->text<!--ENDPAGE-->";
    // The body alone is escaped; the page marks keep their plain form, since they are what the
    // pages are found by.
    const std::string echappe = "<!--|page.htm|Tools &amp; more|-->" + Echappe(kPage) + "<!--ENDPAGE-->";
    for (const std::string &manuel : {brut, echappe}) {
        Ecrit("docs/english/printable.htm", manuel);
        const int32_t taille = ConstruitIndexAide(0);
        // The returned size counts the final zero byte, so it is added to the expected text here,
        // while the reader's text is compared without it.
        const std::string attendu = std::string(kIndex) + '\0';
        EXPECT_EQ(taille, (int32_t)attendu.size());
        EXPECT_EQ(ContenuFichier(GetFichierIndexAide()), attendu) << "the .txt page is left out";
        EXPECT_EQ(LuParLeLecteur(), kIndex);
        EXPECT_EQ(LitCarIndexAide(), 0) << "the end stays the end";
        // TearDown frees one index file at most, so the first pass has to release its own before
        // the second build.
        TempDispose(GetFichierIndexAide());
        FixeFichierIndexAide(0);
    }
}

TEST_F(Manuel, TheEnglishManualStandsInForAMissingOne)
{
    Ecrit("docs/english/xmlprintable.htm", "<!--|STARTPAGE|a.htm|A|-->x  \t\n y<!--ENDPAGE-->");
    // Language 0 finds no manual of its own, as the single file written is the English one, and
    // under the second of the two manual names.
    SetLangueInterface(0);
    EXPECT_GT(ConstruitIndexAide(0), 0);
    EXPECT_EQ(LuParLeLecteur(), "{TA}{Na.htm}x y{E}");
    TempDispose(GetFichierIndexAide());
    FixeFichierIndexAide(0);

    remove((racine + "docs/english/xmlprintable.htm").c_str());
    EXPECT_EQ(ConstruitIndexAide(0), 0);
    // Searching backwards from position 0 can match at the very start only, so this checks that
    // the report begins with "File '".
    EXPECT_EQ(std::string(GetDernierRapportErreur()).rfind("File '", 0), 0u) << GetDernierRapportErreur();
    EXPECT_EQ(LitCarIndexAide(), 0) << "no index reads as an empty one";
}

TEST_F(Manuel, APageWithoutItsEndMarkIsTheLast)
{
    FILE *f = tmpfile();
    fputs("<!--|STARTPAGE|a.htm|A|-->one<!--ENDPAGE--><!--|STARTPAGE|b.htm|B|-->two, cut", f);
    rewind(f);
    char titre[kTailleChampPageImprimable], nom[kTailleChampPageImprimable];
    Ptr page = LitPageImprimable(f, titre, nom);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page, "one");
    // The caller owns the page returned and frees it before asking for the next one.
    DisposePtrMem(page);
    page = LitPageImprimable(f, titre, nom);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page, "two, cut");
    EXPECT_STREQ(nom, "b.htm");
    DisposePtrMem(page);
    EXPECT_EQ(LitPageImprimable(f, titre, nom), nullptr);
    fclose(f);
}

TEST(ManuelInstalle, BothEnglishManualsIndexTheSamePages)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    std::string index[2];
    for (int i = 0; i < 2; i++) {
        const char *bin = getenv("BREVANO_BINARY_DIR");
        // One folder per pass, so that a build sees just one of the two manuals and cannot fall
        // back on the other.
        const std::string racine = std::string(getenv("TMPDIR")) + "/installation" + std::to_string(i) + "/";
        for (const char *d : {"", "docs/", "docs/english/"})
            mkdir((racine + d).c_str(), 0755);
        std::ifstream source(std::string(bin ? bin : ".") + "/docs/english/" + (i ? kFichierManuelXML : kFichierManuel),
                             std::ios::binary);
        ASSERT_TRUE(source.good());
        std::ofstream(racine + "docs/english/" + (i ? kFichierManuelXML : kFichierManuel), std::ios::binary)
            << source.rdbuf();
        FixeDossierInstallation(racine.c_str());
        ASSERT_GT(ConstruitIndexAide(0), 0);
        index[i] = LuParLeLecteur();
        TempDispose(GetFichierIndexAide());
        FixeFichierIndexAide(0);
    }
    EXPECT_EQ(index[0], index[1]);
    // Two indexes could be equal and both lack pages; finding a known page rules that out.
    EXPECT_NE(index[0].find("{Nclef.htm}"), std::string::npos) << index[0];
}

namespace {

struct Interface : AvecKitAnglais {
    int16_t fichier = 0;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        fichier = TempNew("Interface", 0);
        ASSERT_GT(fichier, 0);
        // Emptied before and after the test, so that menu paths noted by one test do not locate
        // dialogs in the next.
        VideTableMenusIndex();
        InitMenus();
    }
    void TearDown() override
    {
        TempDispose(fichier);
        VideTableMenusIndex();
    }
    // A menu of the bar, with its items (text, submenu id).
    MenuHandle Menu(int16_t id, const char *titre, std::initializer_list<const char *> items)
    {
        MenuHandle m = NewMenu(id, titre);
        for (const char *i : items)
            AppendMenuItemUTF(m, i);
        // A menu inserted before 0 goes to the end of the bar, while -1 below registers a submenu
        // outside it. The menu stays installed, so the test deletes it when done.
        _InsertMenu(m, 0);
        return m;
    }
};

} // namespace

TEST_F(Interface, AnEntryLongerThanAnyBufferIsWrittenWhole)
{
    const std::string aide(5000, 'h');
    EcritIndexAide(fichier, "{T%s}%s{E}", "Long", aide.c_str());
    EXPECT_EQ(ContenuFichier(fichier), "{TLong}" + aide + "{E}");
}

TEST_F(Interface, MenuItemsCarryTheirPathShortcutAndSubmenu)
{
    MenuHandle m = Menu(30001, "Files", {"Open...", "-", "Cut", "New score", "Recent"});
    MenuHandle sous = NewMenu(30002, "Recent");
    AppendMenuItemUTF(sous, "First score");
    _InsertMenu(sous, -1);
    MenuItemRec *nouveau = telo_localise_item_menu(m, 4);
    nouveau->cmdKey = 'N';
    nouveau->modifiers = kMenuShiftModifier;
    telo_localise_item_menu(m, 5)->submenuID = 30002;
    EcritIndexMenu(fichier, "", 30001);
    const std::string menu = GetIndChaine(kListeLabelsIndexAide, 1);
    const std::string raccourci = GetIndChaine(kListeLabelsIndexAide, 8);
    ASSERT_FALSE(menu.empty());
    // The command number is the menu id times 65536 plus the item's position: 30001 and 4 give
    // 1966145540. The separator and "Cut" get no entry but still count as positions. "Recent" has
    // no number because it opens a submenu, whose items are numbered under 30002.
    const std::string attendu = "{A" + std::to_string(30001 * 65536 + 1) + "}{TFiles>Open}" + menu +
                                " \"Files>Open\"{E}\r" + "{A" + std::to_string(30001 * 65536 + 4) + "}{TFiles>New score}" +
                                menu + " \"Files>New score\"\r" + raccourci + ": Ctrl+Shift+N{E}\r" +
                                "{TFiles>Recent}" + menu + " \"Files>Recent\"{E}\r" + "{A" +
                                std::to_string(30002 * 65536 + 1) + "}{TFiles>Recent>First score}" + menu +
                                " \"Files>Recent>First score\"{E}\r";
    EXPECT_EQ(ContenuFichier(fichier), attendu);
    _DeleteMenu(30002);
    _DeleteMenu(30001);
}

TEST_F(Interface, AMenuItemCarriesTheKitsHelpText)
{
    Menu(1011, "Help", {"Documentation Index"});
    EcritIndexMenu(fichier, "", 1011);
    const std::string texte = ContenuFichier(fichier);
    const std::string aide = GetIndChaine(11011, 2);
    // With an empty help text the search below would prove no more than that the label is there.
    ASSERT_FALSE(aide.empty());
    EXPECT_NE(texte.find("\r" + std::string(GetIndChaine(kListeLabelsIndexAide, 5)) + ": " + aide + "{E}"),
              std::string::npos)
        << texte;
    _DeleteMenu(1011);
}

TEST_F(Interface, ATabIsLocatedByItsTabbedDialogsMenuPath)
{
    // Tab 1005 ("Bass side") belongs to tabbed dialog 1004, opened by
    // dialog 8100's command, item 12 of menu 1003.
    std::initializer_list<const char *> items = {"Item one", "Item two", "Item three", "Item four", "Item five",
                                                 "Item six", "Item seven", "Item eight", "Item nine", "Item ten",
                                                 "Item eleven", "Accordion..."};
    Menu(1003, "Parts", items);
    // This must come before LocaliseDialogue, which finds the dialog through the menu path noted
    // here: item 12 of menu 1003 gives 65732620.
    EcritIndexMenu(fichier, "", 1003);
    std::string chemin, description, onglet;
    int16_t liste = -1, item = -1;
    EXPECT_EQ(LocaliseDialogue(1005, &chemin, &description, &onglet, &liste, &item), 1003 * 65536 + 12);
    // The tab's blank is written as an underscore, so the name stays one word inside a location
    // whose fields are separated by blanks.
    EXPECT_EQ(chemin, "Parts>Accordion>Bass_side");
    EXPECT_EQ(onglet, "Bass_side");
    EXPECT_EQ(liste, 0);
    EXPECT_NE(description.find("\"Parts>Accordion\""), std::string::npos) << description;

    EXPECT_EQ(LocaliseDialogue(31999, &chemin, &description, &onglet, &liste, &item), -1);
    EXPECT_EQ(onglet, "????") << "a dialog without tabs";
    EXPECT_EQ(chemin, "???");
    _DeleteMenu(1003);
}

TEST_F(Interface, TutorialsOfTheInterfaceLanguageOnly)
{
    ASSERT_NO_FATAL_FAILURE(tutoriel_test::InitDossiersInstallation());
    char video[4096];
    ASSERT_TRUE(GetCheminDossier(kDosVideo, video, sizeof video));
    std::ofstream(std::string(video) + kFichierIndexVideo)
        << "$LANGUE:GB$SECTION:Basics$$:intro|12|1|A|The first steps$$LANGUE:FR$SECTION:Bases$$:b|1|0|R|Un$$FIN:";
    EcritIndexTutoriels(fichier, "Video", "Help");
    EXPECT_EQ(ContenuFichier(fichier),
              "{A-9999}{Nintro.zet}{TBasics. The first steps}Video \"Basics\"\rHelp: The first steps{E}");
    EXPECT_FALSE(EstCatalogueVideoCharge()) << "a catalogue loaded for the index is freed";
}


TEST_F(Interface, TheWholeBuildEndsWithItsZeroByte)
{
    const int32_t taille = ConstruitIndexAide(1);
    ASSERT_GT(taille, 0);
    const std::string texte = LuParLeLecteur();
    // A zero byte inside the index would stop the reader early and make the text shorter than the
    // size minus one.
    EXPECT_EQ((int32_t)texte.size() + 1, taille) << "one zero byte, at the end only";
    EXPECT_NE(texte.find("{N}{A}"), std::string::npos);
    EXPECT_NE(texte.find("{A-9998}"), std::string::npos) << "the keyboard shortcuts";
    // Every dialog element's location: command, tab, item list, item and the tab's pair.
    size_t n = 0;
    for (size_t p = texte.find("{A"); p != std::string::npos; p = texte.find("{A", p + 2)) {
        const std::string valeur = texte.substr(p + 2, texte.find('}', p) - p - 2);
        int a, b, c, d, e;
        char onglet[256];
        // A menu entry holds a single number and converts one field, so it is not counted; a
        // dialog element must give all six. The width 255 leaves room for the terminating zero.
        if (sscanf(valeur.c_str(), "%d %255s %d %d %d %d", &a, onglet, &b, &c, &d, &e) == 6)
            n++;
    }
    EXPECT_GT(n, 10u) << "the dialogs' elements are indexed";
    TempDispose(GetFichierIndexAide());
    FixeFichierIndexAide(0);
}

}  // namespace bre_index_aide_test
