// Keyboard map: the exact text a save writes, round trips of every action
// kind, the reading rules (dropped records, several blocks, files without
// bindings), binding a key to a command, the caret flag and its widening,
// and the help-index entries.
#include "BreClavierMap.h"
#include "BreIndexAide.h"

#include "BreAlertes.h"
#include "DessinTestSupport.h"
#include "FontTestSupport.h"
#include "FontRegistry.h"
#include "BreFiles.h"
#include "BreMenus.h"
#include "MenuItems.h"
#include "PixelTestSupport.h"
#include "Preferences.h"
#include "Resources.h"
#include "TestSupport.h"
#include "Memory.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_clavier_map_test {

// The keyboard entries as the help index file holds them.
std::string EntreesIndexRaccourcis()
{
    // The help entries go through a temporary file because the writer takes an open file number.
    // The caller gets the whole file as one string, and the two texts passed here are the ones the
    // expected entries contain.
    const int16_t fichier = TempNew("Interface", 0);
    EXPECT_GT(fichier, 0);
    AjouteAideRaccourcis(fichier, "Key", "No key");
    const int32_t n = TempGetSize(fichier);
    // A size of zero or below becomes an empty string; a negative value cast straight to size_t
    // would ask for a huge allocation.
    std::string texte((size_t)(n > 0 ? n : 0), '\0');
    // Writing leaves the position at the end of the data, so it goes back to 0 before the read.
    TempSetPos(fichier, 0);
    if (n > 0) {
        EXPECT_EQ(TempRead(&texte[0], 1, n, fichier), n);
    }
    TempDispose(fichier);
    return texte;
}


namespace {

// TMPDIR must be set, since a std::string cannot be built from a null pointer.
std::string Chemin(const char *nom) { return std::string(getenv("TMPDIR")) + "/" + nom; }

// A file that cannot be opened reads as an empty string, which is what the check for a leftover
// temporary file relies on.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces any earlier content. The stream closes when the function returns, so the text is on
// file before the caller loads it.
void Ecrit(const std::string &chemin, const std::string &texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
}

// One binding as plain values. Comparing these instead of the raw records leaves out the bytes
// after the end of the script text.
struct Liaison {
    int32_t action;
    int16_t cle, midi, modifiers;
    std::string script;
    bool operator==(const Liaison &o) const
    {
        return action == o.action && cle == o.cle && midi == o.midi && modifiers == o.modifiers &&
               script == o.script;
    }
};

// Puts bindings straight into the live table, bypassing the file reader. The table, its count and
// the caret flag describe the same data and are replaced together.
void Remplit(const std::vector<Liaison> &liaisons)
{
    DisposeHandleMem(TableClavier);
    TableClavier = NewHandleMemClear((Size)(liaisons.size() * sizeof(LiaisonClavier)), TELO_FOURCC('T', '0', '5', '8'));
    LiaisonClavier *l = reinterpret_cast<LiaisonClavier *>(*TableClavier);
    for (size_t i = 0; i < liaisons.size(); i++) {
        l[i].action = liaisons[i].action;
        l[i].cle = liaisons[i].cle;
        l[i].noteMidi = liaisons[i].midi;
        l[i].modifiers = liaisons[i].modifiers;
        // snprintf cuts a script that is too long for the field and still ends it with a zero
        // byte.
        snprintf(l[i].script, sizeof l[i].script, "%s", liaisons[i].script.c_str());
    }
    NbTouchesClavier = (int16_t)liaisons.size();
    // The caret flag is derived from the bound commands, so it is computed last, once the records
    // and the count are in place.
    CalculeDrapeauCurseur();
}

// Copies the live table in its own order. The count, not the size of the handle, says how many
// records are valid; without a table the result is empty.
std::vector<Liaison> Table()
{
    std::vector<Liaison> v;
    const LiaisonClavier *l = TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        v.push_back({l[i].action, l[i].cle, l[i].noteMidi, l[i].modifiers, l[i].script});
    return v;
}

// A binding block as the writer lays it out.
std::string Bloc(const std::string &action, int cle)
{
    // Modifiers and MIDI note are written as 0, so a binding read from such a block has zeros in
    // both fields whatever its command.
    return "\n\t ToucheDebut \n\t \t " + action + " \n\t \t Modifiers 0 \n\t \t Midi 0 \n\t \t Clavier " +
           std::to_string(cle) + " \n\t ToucheFin ";
}
// Each call adds its own header and footer, so joining two results gives a file with two complete
// keyboard blocks.
std::string Fichier(const std::string &blocs) { return "\nDebutClavier_V_6.1 " + blocs + "\nFinClavier "; }

} // namespace

TEST(ClavierMap, SaveWritesTheKeywordText)
{
    Remplit({{60, 0, 0, 0, ""}});
    const std::string chemin = Chemin("un.kbd");
    ASSERT_TRUE(SauveClavierFichier(chemin.c_str()));
    EXPECT_EQ(Lit(chemin), "\nDebutClavier_V_6.1 \n\t ToucheDebut \n\t \t Note 60 \n\t \t Modifiers 0 \n\t \t Midi 0 "
                           "\n\t \t Clavier 0 \n\t ToucheFin \nFinClavier ");
    EXPECT_EQ(Lit(chemin + ".tmp"), ""); // no temporary file left behind
}

// The four records cover a note, two commands with different modifiers, and a script that also has
// a MIDI note, so each field has a nonzero value somewhere.
TEST(ClavierMap, NotesCommandsAndScriptsRoundTrip)
{
    const std::vector<Liaison> avant = {
        {60, 6, 0, 0, ""},
        {-878, 23, 0, 256, ""},
        {-2000, 17, 64, 0x0A00, "x"},
        {-865, 126, 0, 0x0800, ""},
    };
    Remplit(avant);
    const std::string chemin = Chemin("aller-retour.kbd");
    ASSERT_TRUE(SauveClavierFichier(chemin.c_str()));
    // The table is emptied before loading, so the comparison below can only succeed with what came
    // from the file.
    Remplit({});
    ASSERT_TRUE(ChargeClavierFichier(chemin.c_str()));
    EXPECT_EQ(Table(), avant);
    EXPECT_NE(Lit(chemin).find("Commande \"Keyboard Octave Up\" "), std::string::npos);
}

// With the interface texts, a saved map names each command as the shortcut
// editor lists it (its label), a label two commands share gives way to the
// number, and the file reads back to the same bindings; the names earlier
// versions wrote still read.
TEST(ClavierMap, SavedNamesAreTheEditorsLabelsAndReadBack)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // A command's number is its action plus 1001: -934 gives 67, -814 gives 187 and -1000 gives 1.
    const std::vector<Liaison> avant = {
        {-934, 49, 0, 0, ""},    // 67, Play or Stop
        {-814, 35, 0, 256, ""},  // 187, Position Pop-up
        {-919, 6, 0, 0x0A00, ""}, // 82, Zoom Tool
        {-1000, 51, 0, 0, ""},   // 1, Edit: Clear
        {-831, 117, 0, 0, ""},   // 170, shown as Edit: Clear too
    };
    Remplit(avant);
    const std::string chemin = Chemin("libelles.kbd");
    ASSERT_TRUE(SauveClavierFichier(chemin.c_str()));
    const std::string texte = Lit(chemin);
    // Actions -1000 and -831 share the label Edit: Clear. The first keeps it and the second is
    // written as Command 170 (-831 + 1001), so that each reads back to its own action.
    for (const char *nom : {"Play or Stop", "Position Pop-up", "Zoom Tool", "Edit: Clear", "Command 170"})
        EXPECT_NE(texte.find(std::string("Commande \"") + nom + "\" "), std::string::npos) << nom << texte;
    Remplit({});
    ASSERT_TRUE(ChargeClavierFichier(chemin.c_str()));
    EXPECT_EQ(Table(), avant);

    const std::string ancien = Chemin("ancien.kbd");
    // Neither name is what the save above wrote for these two actions. The second binding comes
    // back with modifiers 0 instead of 256 because the block itself says 0.
    Ecrit(ancien, Fichier(Bloc("Commande \"Play or Pause\"", 49) + Bloc("Commande \"Command 187\"", 35)));
    ASSERT_TRUE(ChargeClavierFichier(ancien.c_str()));
    const std::vector<Liaison> lues = {{-934, 49, 0, 0, ""}, {-814, 35, 0, 0, ""}};
    EXPECT_EQ(Table(), lues);
}

TEST(ClavierMap, ReadingRules)
{
    struct Cas {
        const char *nom;
        std::string texte;
        std::vector<int32_t> actions;
    };
    // Numbers convert back as number minus 1001, so Command 1 and Edit: Clear both give -1000. A
    // dropped record does not stop the reading: the valid block after it is still expected.
    const Cas cas[] = {
        {"note 0 is dropped", Fichier(Bloc("Note 0", 1) + Bloc("Note 62", 2)), {62}},
        {"both blocks are read", Fichier(Bloc("Note 60", 1)) + Fichier(Bloc("Note 64", 2)), {60, 64}},
        {"unknown command is dropped", Fichier(Bloc("Commande \"No Such Command\"", 1) + Bloc("Note 65", 2)), {65}},
        {"a command by name or by its number", Fichier(Bloc("Commande \"Edit: Clear\"", 51) + Bloc("Commande \"Command 1\"", 117)),
         {-1000, -1000}},
        {"a number past the commands is dropped", Fichier(Bloc("Commande \"Command 999\"", 1) + Bloc("Note 66", 2)), {66}},
        {"a later action replaces an earlier one", Fichier(Bloc("Script \"a\" \n Note 67", 3)), {67}},
        {"keywords in any order", "DebutClavier_V_6.1 ToucheDebut Clavier 9 Note 70 ToucheFin FinClavier", {70}},
    };
    // All cases go through one file name and one table, so a binding surviving from the previous
    // case would show up in the next list.
    for (const Cas &c : cas) {
        const std::string chemin = Chemin("lecture.kbd");
        Ecrit(chemin, c.texte);
        ASSERT_TRUE(ChargeClavierFichier(chemin.c_str())) << c.nom;
        std::vector<int32_t> actions;
        for (const Liaison &l : Table())
            actions.push_back(l.action);
        EXPECT_EQ(actions, c.actions) << c.nom;
    }
}

TEST(ClavierMap, FileWithoutBindingsKeepsTheMap)
{
    const std::vector<Liaison> avant = {{60, 6, 0, 0, ""}, {-878, 23, 0, 256, ""}};
    Remplit(avant);
    const std::string vide = Chemin("vide.kbd");
    // Four ways to end up with no binding: an empty file, a header and footer with nothing
    // between, a block whose only note is dropped, and text without any keyword. Each must return
    // false and leave the table as it was.
    for (const std::string &texte : {std::string(""), Fichier(""), Fichier(Bloc("Note 0", 1)), std::string("junk")}) {
        Ecrit(vide, texte);
        EXPECT_FALSE(ChargeClavierFichier(vide.c_str()));
        EXPECT_EQ(Table(), avant);
    }
    EXPECT_FALSE(ChargeClavierFichier(Chemin("absent.kbd").c_str()));
    EXPECT_EQ(Table(), avant);

    // A later save still writes the bindings.
    const std::string chemin = Chemin("apres.kbd");
    ASSERT_TRUE(SauveClavierFichier(chemin.c_str()));
    Remplit({});
    ASSERT_TRUE(ChargeClavierFichier(chemin.c_str()));
    EXPECT_EQ(Table(), avant);
}

TEST(ClavierMap, FailedSaveLeavesTheFile)
{
    Remplit({{60, 6, 0, 0, ""}});
    // No test here creates the folder named absent, so the save has nowhere to write and must say
    // so in its result.
    EXPECT_FALSE(SauveClavierFichier(Chemin("absent/dossier.kbd").c_str()));
    EXPECT_FALSE(SauveClavierFichier(""));
}

TEST(ClavierMap, StartUpFallsBackToTheInstalledMapThenWarns)
{
    // No user map: the installation's Keyboards/default.kbd is read.
    const std::string installation = Chemin("installation/");
    // The -p option creates both folder levels and accepts existing ones; the quotes keep a path
    // with spaces in one piece.
    ASSERT_EQ(system(("mkdir -p '" + installation + "Keyboards'").c_str()), 0);
    Ecrit(installation + "Keyboards/default.kbd", Fichier(Bloc("Note 72", 12)));
    FixeDossierInstallation(installation.c_str());
    EXPECT_EQ(ChargeClavierDefaut(), 1);
    EXPECT_EQ(Table(), (std::vector<Liaison>{{72, 12, 0, 0, ""}}));

    // A user map comes first.
    Ecrit(std::string(GetDossierReglages()) + "default.kbd", Fichier(Bloc("Note 74", 13)));
    EXPECT_EQ(ChargeClavierDefaut(), 1);
    EXPECT_EQ(Table(), (std::vector<Liaison>{{74, 13, 0, 0, ""}}));

    // Neither: a warning and an empty map.
    remove((std::string(GetDossierReglages()) + "default.kbd").c_str());
    remove((installation + "Keyboards/default.kbd").c_str());
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_EQ(ChargeClavierDefaut(), 0);
    // The table still held note 74 from the step before, so a count of 0 shows that this load
    // empties the map. ChargeClavierFichier, in contrast, keeps the old map when it fails.
    EXPECT_EQ(NbTouchesClavier, 0);
    // Compared with the count taken just before, since earlier tests in the same process may have
    // reported errors too.
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("default.kbd"), std::string::npos);
}

TEST(ClavierMap, BindingAKeyToACommand)
{
    Remplit({{-878, 23, 5, 0x0100, ""}, {-878, 30, 0, 0, ""}});
    // Two records hold -878. Only the first changes its key, from 23 to 40, and it keeps its MIDI
    // note 5 and modifiers 0x0100.
    LieToucheCommande(40, -878);
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-878, 40, 5, 0x0100, ""}, {-878, 30, 0, 0, ""}}));
    // No record holds -934 yet, so one is added at the end with zeros in the other fields.
    LieToucheCommande(49, -934);
    EXPECT_EQ(Table().back(), (Liaison{-934, 49, 0, 0, ""}));
    EXPECT_EQ(NbTouchesClavier, 3);
}

TEST(ClavierMap, CaretWidensOnlyWithBothCaretCommandsBound)
{
    struct Cas {
        int16_t gauche, droite;
        int16_t attenduGauche, attenduDroite;
    };
    // A caret up to one pixel wide grows by 7 on each side: 100 to 101 becomes 93 to 108, and the
    // empty 100 to 100 becomes 93 to 107. At two pixels wide it is left alone.
    const Cas lies[] = {{100, 101, 93, 108}, {100, 100, 93, 107}, {100, 102, 100, 102}};
    Remplit({{-865, 126, 0, 0x0800, ""}, {-864, 125, 0, 0x0800, ""}});
    EXPECT_TRUE(GetDrapeauCurseur());
    for (const Cas &c : lies) {
        // Rect fields run top, left, bottom, right.
        Rect r = {10, c.gauche, 14, c.droite};
        ElargitCurseurInsertion(&r);
        EXPECT_EQ(r.left, c.attenduGauche);
        EXPECT_EQ(r.right, c.attenduDroite);
        EXPECT_EQ(r.top, 10);
    }
    // With a note in place of -864, only one of the two caret commands is bound: the flag drops
    // and the rectangle keeps its width of 1.
    Remplit({{-865, 126, 0, 0x0800, ""}, {60, 125, 0, 0, ""}});
    EXPECT_FALSE(GetDrapeauCurseur());
    Rect r = {10, 100, 14, 101};
    ElargitCurseurInsertion(&r);
    EXPECT_EQ(r.right - r.left, 1);
}

TEST(ClavierMap, HelpIndexListsCommandsWithAndWithoutKeys)
{
    Remplit({{-878, 23, 0, 0x0200, ""}});
    const std::string texte = EntreesIndexRaccourcis();
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(texte.rfind("{N}", 0), 0u);
    char touche[256];
    // The key description comes from the program itself, so the expected entry follows whatever
    // name key 23 gets; only the Shift part is checked literally.
    DecritToucheAction(-878, touche, sizeof touche);
    EXPECT_NE(std::string(touche).find("+Shft"), std::string::npos);
    const std::string avecTouche = "{A-9998}{TKeyboard Octave Up}Keyboard\r\"Keyboard Octave Up\"\rKey: '" +
                                   std::string(touche) + "'{E}";
    EXPECT_NE(texte.find(avecTouche), std::string::npos) << texte;
    EXPECT_NE(texte.find("{A-9998}{TPlay or Pause}Playback\r\"Play or Pause\"\rNo key{E}"), std::string::npos);
}

namespace {
// The right and bottom limits are excluded, so neighbouring zones share no pixel. A sum of 0 means
// no ink at all in the zone.
uint32_t EncreZone(GrafPtr port, int x0, int y0, int x1, int y1)
{
    uint32_t total = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            total += Encre(port, x, y);
    return total;
}
} // namespace

TEST(ClavierMap, ReferenceSheetFillsColumnsThenPages)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    UsePrivateFontConfig();
    TeloGetFontList();
    Offscreen32 o(400, 200);
    ASSERT_NE(o.port, nullptr);
    const Rect page = {0, 0, 200, 400};

    // Without bindings only the title: one page.
    Remplit({});
    // The result drives the paging: a positive value is the next page to draw, a negative one is
    // the number of the last page, just drawn. Here -1 means that page 1 was also the last.
    EXPECT_EQ(DessinePageClavier(1, o.port, &page), -1);
    EXPECT_GT(EncreZone(o.port, 0, 0, 200, 30), 0u);      // the title, centred on x = 100
    EXPECT_EQ(EncreZone(o.port, 0, 30, 400, 200), 0u);

    // Sixty notes bound: more lines than two columns of one page hold.
    std::vector<Liaison> notes;
    for (int16_t n = 0; n < 60; n++)
        notes.push_back({(int32_t)(40 + n), n, 0, 0, ""});
    Remplit(notes);
    int16_t pages = 1;
    // Each page must announce the one right after it. The loop stops at the first result that is
    // not positive, leaving the last page's number in pages.
    for (int16_t r; (r = DessinePageClavier(pages, o.port, &page)) > 0; pages++)
        ASSERT_EQ(r, pages + 1);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(DessinePageClavier(pages, o.port, &page), -pages);

    // Page 1 shows the title and both columns; the second starts at
    // x = 2 * (K - L) = 200.
    EraseRect(&o.port->portRect);
    // The loop drew its pages over one another, so the port is erased first and the ink counted
    // below belongs to page 1 alone.
    DessinePageClavier(1, o.port, &page);
    EXPECT_GT(EncreZone(o.port, 0, 50, 200, 200), 0u);
    EXPECT_GT(EncreZone(o.port, 200, 50, 400, 200), 0u);
}

// The menu bar of the application's resource file, freed at the end.
struct BarreInstallee {
    // A constructor returns no value, so a failure on any step leaves this false and the test
    // checks it before using the menus.
    bool ok = false;
    BarreInstallee()
    {
        const std::string sys = TestPath("sys");
        mkdir(sys.c_str(), 0700);
        setenv("WTELO", sys.c_str(), 1);
        if (chdir(TestPath("").c_str()) != 0)
            return;
        StartPixelTests();
        InitMenus();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        // Set before the menus are installed; the last check of the test expects no extended
        // equivalents in the help index.
        Prefs.RaccourcisEtendus = 0;
        // The menus are installed only if the resource file opened, since && stops at the first
        // failure.
        ok = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()) > 0 &&
             InstalleBarreMenus() == 1;
    }
    ~BarreInstallee()
    {
        // Goes through the whole range of ids and skips those with no menu. A menu leaves the bar
        // before it is disposed, so the bar does not keep a freed one.
        for (int16_t id = kPremierSousMenu; id <= kDernierMenuBarre; id++)
            if (MenuHandle m = GetMHandle(id)) {
                _DeleteMenu(id);
                DisposeMenu(m);
            }
    }
};

TEST(ClavierMap, MenuEquivalentsCloseTheSheetAndTheHelpIndex)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    Remplit({});
    Offscreen32 o(400, 200);
    ASSERT_NE(o.port, nullptr);
    const Rect page = {0, 0, 200, 400};
    // Drawn before the bar exists, as a reference: the same call with the same empty map returns 2
    // once the menus are there.
    EXPECT_EQ(DessinePageClavier(1, o.port, &page), -1) << "without a menu bar the title page is all";

    BarreInstallee barre;
    ASSERT_TRUE(barre.ok);
    char item[kMenuTextBytes];
    // The item's text is read from the installed menu, so the expected index entry follows the
    // resource file's wording.
    GetTexteItemMenu(1001, 1, item);
    ASSERT_TRUE(item[0]);

    // The menus start a page of their own, with a bold heading.
    EXPECT_EQ(DessinePageClavier(1, o.port, &page), 2);
    EraseRect(&o.port->portRect);
    int16_t pages = 2;
    for (int16_t r; (r = DessinePageClavier(pages, o.port, &page)) > 0; pages++)
        EraseRect(&o.port->portRect);
    // The loop stops without erasing after the last page, so that page's ink is cleared before
    // page 2 is drawn and measured.
    EraseRect(&o.port->portRect);
    DessinePageClavier(2, o.port, &page);
    EXPECT_GT(EncreZone(o.port, 0, 0, 100, 26), 0u) << "the heading";
    EXPECT_GT(EncreZone(o.port, 0, 26, 200, 200), 0u) << "the first column of items";

    const std::string texte = EntreesIndexRaccourcis();
    // Unlike a command's entry, a menu item's entry has no category line between its title and its
    // quoted name.
    const std::string entree = "{A-9998}{T" + std::string(item) + "}\"" + item + "\"\rKey: 'Ctrl+N'{E}";
    EXPECT_NE(texte.find(entree), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Ctrl+Shift+"), std::string::npos) << "extended equivalents are off";
}

}  // namespace bre_clavier_map_test
