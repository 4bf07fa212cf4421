// Sorting the jukebox list and the list view's edits of it: the natural
// order of names, the selection kept on its entry, entries without a
// category, kinds that do not sort, a row dragged to another place, column
// widths and moves, and the header click that turns the direction.
#include "BreJukeboxCommandes.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxTri.h"
#include "BreJukeboxVueListe.h"
#include "Memory.h"
#include "TeloStrings.h"
#include "OuvreurTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace jukebox_tri_test {

namespace {

struct Tri : ::testing::Test {
    ListeJukebox *liste = GetListeJukebox();
    void SetUp() override { InitListeJukebox(liste); }
    void TearDown() override { InitListeJukebox(liste); }
    void Ajoute(const char *nom, uint32_t categorie = 0xFFFFFFFFu, int32_t duree = 0)
    {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        e.categories[0] = categorie;
        e.duration = duree;
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    std::vector<std::string> Noms() const
    {
        std::vector<std::string> v;
        for (int16_t i = 0; i < liste->count; i++)
            v.push_back(GetEntreeJukebox(liste, i)->fileName);
        return v;
    }
};

// Categories as the four bytes of their levels, first level first.
uint32_t Categorie(uint8_t a, uint8_t b = 255, uint8_t c = 255, uint8_t d = 255)
{
    const uint8_t o[4] = {a, b, c, d};
    uint32_t v;
    memcpy(&v, o, 4);
    return v;
}

} // namespace

TEST_F(Tri, NamesSortNaturallyAndTheSelectedEntryKeepsItsSelection)
{
    Ajoute("song10.zel");
    Ajoute("Zeta.zel");
    Ajoute("Song2.zel");
    Ajoute("alpha.zel");
    SelectionneLigne(2); // Song2
    liste->sortKind = 1;
    liste->sortDirection = 1;
    liste->modified = 0;
    TrieSelonColonne();
    EXPECT_EQ(Noms(), (std::vector<std::string>{"alpha.zel", "Song2.zel", "song10.zel", "Zeta.zel"}));
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 1);
    EXPECT_TRUE(liste->modified);
    liste->sortDirection = 0;
    TrieSelonColonne();
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Zeta.zel", "song10.zel", "Song2.zel", "alpha.zel"}));
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 2);
}

// Names equal up to their extension each sort before the other in the
// natural order ("Song.mid" before "Song.kar" and the reverse): a list of
// them sorts without reading outside the list, keeps every entry, and the
// selected one keeps its selection; the folder sort breaks its ties on
// those names the same way.
TEST_F(Tri, NamesThatDifferOnlyAfterTheirDotSortSafely)
{
    std::vector<std::string> avant;
    for (int i = 0; i < 60; i++) {
        avant.push_back("Song." + std::string(1, (char)('a' + i % 26)) + std::to_string(i));
        Ajoute(avant.back().c_str());
    }
    for (int16_t genre : {1, 2})
        for (uint8_t sens : {1, 0}) {
            SelectionneLigne(7);
            const std::string choisi = GetEntreeJukebox(liste, 7)->fileName;
            TrieJukebox(genre, sens);
            std::vector<std::string> apres = Noms(), attendus = avant;
            ASSERT_EQ(liste->count, 60);
            EXPECT_EQ(GetEntreeJukebox(liste, GetLigneSelectionneeJukebox())->fileName, choisi)
                << genre << " " << (int)sens;
            std::sort(apres.begin(), apres.end());
            std::sort(attendus.begin(), attendus.end());
            EXPECT_EQ(apres, attendus) << genre << " " << (int)sens;
        }
}

// The name sort reads each name once into the units of its natural order:
// on names made of what that order treats apart (case, accents, runs of
// digits, long ones among them, dots, empty names) it orders the rows
// exactly as the natural comparison of the names themselves does.
TEST_F(Tri, TheNameSortFollowsTheNaturalComparisonOfTheNames)
{
    const std::vector<std::string> morceaux = {"a", "A", "b", "1", "01", "2", "10", ".", "\xC3\xA9", "e", "E",
                                               "99999999999", "3000000000", " ", "z"};
    std::mt19937 alea(7);
    std::vector<std::string> noms;
    for (int i = 0; i < 200; i++) {
        std::string n;
        for (int k = (int)(alea() % 5); k > 0; k--)
            n += morceaux[alea() % morceaux.size()];
        noms.push_back(n);
    }
    for (uint8_t sens : {1, 0}) {
        InitListeJukebox(liste);
        for (int i = 0; i < 200; i++)
            Ajoute(noms[(size_t)i].c_str(), 0xFFFFFFFFu, i);
        std::vector<int> attendu(200);
        for (int i = 0; i < 200; i++)
            attendu[(size_t)i] = i;
        std::stable_sort(attendu.begin(), attendu.end(), [&](int a, int b) {
            return (sens ? stricmpmixed(noms[(size_t)a].c_str(), noms[(size_t)b].c_str())
                         : stricmpmixed(noms[(size_t)b].c_str(), noms[(size_t)a].c_str())) < 0;
        });
        TrieJukebox(1, sens);
        std::vector<int> obtenu;
        for (int16_t i = 0; i < liste->count; i++)
            obtenu.push_back(GetEntreeJukebox(liste, i)->duration);
        EXPECT_EQ(obtenu, attendu) << (int)sens;
    }
}

// Records move in one piece: after sorts each way, every record holds its
// entry's bytes exactly, texts long and short moved over each other.
TEST_F(Tri, EveryRecordArrivesByteForByte)
{
    std::vector<std::vector<char>> avant;
    for (int i = 0; i < 30; i++) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        const std::string longue(i % 3 == 0 ? 700 : i % 7, (char)('a' + i % 26));
        snprintf(e.folder, sizeof e.folder, "/music/%s/", longue.c_str());
        snprintf(e.fileName, sizeof e.fileName, "%c%s.zel", (char)('A' + (i * 11) % 26), longue.c_str());
        snprintf(e.comment, sizeof e.comment, "%s", std::string((size_t)(i * 17) % 511, 'c').c_str());
        snprintf(e.itemTitle, sizeof e.itemTitle, "%s", i % 4 ? "" : longue.c_str());
        memset(e.barSequence, 'x', sizeof e.barSequence); // a text filling its room, no terminator
        e.duration = i;
        e.fileSize = 1000 + i;
        e.categories[2] = (uint32_t)i * 7;
        e.originCode = 0xA5000000u + (uint32_t)i;
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
        avant.emplace_back((const char *)GetEntreeJukebox(liste, liste->count - 1),
                           (const char *)GetEntreeJukebox(liste, liste->count - 1) + sizeof e);
    }
    for (int16_t genre : {1, 9, 6})
        for (uint8_t sens : {0, 1}) {
            TrieJukebox(genre, sens);
            for (int16_t i = 0; i < liste->count; i++) {
                EntreeJukebox *e = GetEntreeJukebox(liste, i);
                std::vector<char> &attendu = avant[(size_t)e->duration];
                e->sortMark = (uint8_t)attendu[offsetof(EntreeJukebox, sortMark)]; // the sort's own scratch
                EXPECT_EQ(memcmp(e, attendu.data(), sizeof *e), 0) << genre << " " << (int)sens << " " << e->duration;
            }
        }
}

TEST_F(Tri, EntriesWithoutACategoryComeLastAndParentsBeforeTheirChildren)
{
    Ajoute("none.zel");
    Ajoute("child.zel", Categorie(1, 2));
    Ajoute("second.zel", Categorie(2));
    Ajoute("parent.zel", Categorie(1));
    TrieJukebox(3, 1);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"parent.zel", "child.zel", "second.zel", "none.zel"}));
    TrieJukebox(3, 0);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"none.zel", "second.zel", "child.zel", "parent.zel"}));
}

TEST_F(Tri, KindsThatDoNotSortLeaveTheOrderButMarkTheList)
{
    Ajoute("b.zel");
    Ajoute("a.zel");
    for (int16_t genre : {0, 18, 22, 40}) {
        liste->sortKind = genre;
        liste->modified = 0;
        TrieSelonColonne();
        EXPECT_EQ(Noms(), (std::vector<std::string>{"b.zel", "a.zel"})) << genre;
        EXPECT_TRUE(liste->modified) << genre;
    }
}

// The header click: the sorted column again turns the direction, another
// column sorts in the direction last used.
TEST_F(Tri, TheHeaderSortsOnItsColumnAndTurnsTheDirectionOnASecondClick)
{
    Ajoute("b.zel", 0xFFFFFFFFu, 30);
    Ajoute("a.zel", 0xFFFFFFFFu, 10);
    Ajoute("c.zel", 0xFFFFFFFFu, 20);
    int16_t nom = -1, duree = -1;
    for (int16_t p = 0; p < kNbColonnesJukebox; p++) {
        if (liste->columns[p].kind == 1)
            nom = p;
        if (liste->columns[p].kind == 6)
            duree = p;
    }
    ASSERT_GE(nom, 1);
    ASSERT_GE(duree, 1);
    liste->sortDirection = 1;
    ChoisitColonneTri(nom);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"a.zel", "b.zel", "c.zel"}));
    ChoisitColonneTri(nom);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"c.zel", "b.zel", "a.zel"}));
    ChoisitColonneTri(duree);
    EXPECT_EQ(liste->sortKind, 6);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"b.zel", "c.zel", "a.zel"})) << "longest first, as last used";
}

// Records move whole: an item of a file sorts on its item title, and every
// field, the mixer handle included, stays with its entry; the folder sort
// breaks its ties on the name.
TEST_F(Tri, WholeRecordsMoveAndItemsSortOnTheirTitles)
{
    const char *fichiers[] = {"b.zel", "album.zav", "album.zav", "a.zel", "c.zel"};
    const char *titres[] = {"", "Zulu", "Alpha", "", ""};
    const char *dossiers[] = {"y", "x", "x", "x", "y"};
    for (int i = 0; i < 5; i++) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", fichiers[i]);
        snprintf(e.itemTitle, sizeof e.itemTitle, "%s", titres[i]);
        snprintf(e.relativeFolder, sizeof e.relativeFolder, "%s", dossiers[i]);
        e.itemIndex = (int16_t)(titres[i][0] ? i : 0);
        e.duration = 100 + i;
        e.mixer = i == 2 ? NewHandleMemClear(8, TELO_FOURCC('t', 'e', 's', 't')) : nullptr;
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    const Handle mixer = GetEntreeJukebox(liste, 2)->mixer;
    auto affiches = [&] {
        std::vector<std::string> v;
        for (int16_t i = 0; i < liste->count; i++)
            v.push_back(NomAfficheEntree(GetEntreeJukebox(liste, i)));
        return v;
    };
    TrieJukebox(1, 1);
    EXPECT_EQ(affiches(), (std::vector<std::string>{"a.zel", "Alpha", "b.zel", "c.zel", "Zulu"}));
    EXPECT_EQ(GetEntreeJukebox(liste, 1)->duration, 102);
    EXPECT_EQ(GetEntreeJukebox(liste, 1)->mixer, mixer);
    EXPECT_EQ(GetEntreeJukebox(liste, 4)->duration, 101);
    EXPECT_EQ(GetEntreeJukebox(liste, 4)->mixer, nullptr);
    TrieJukebox(2, 1);
    EXPECT_EQ(affiches(), (std::vector<std::string>{"a.zel", "Alpha", "Zulu", "b.zel", "c.zel"}));
    TrieJukebox(2, 0);
    EXPECT_EQ(affiches(), (std::vector<std::string>{"c.zel", "b.zel", "Zulu", "Alpha", "a.zel"}));
    EXPECT_EQ(GetEntreeJukebox(liste, 3)->mixer, mixer);
}

TEST_F(Tri, ARowDraggedDownLandsAboveTheDropRowAndClearsTheSort)
{
    for (const char *n : {"1.zel", "2.zel", "3.zel", "4.zel", "5.zel", "6.zel"})
        Ajoute(n);
    liste->sortKind = 1;
    // Rows counted from 1: row 2 dropped on row 5 ends at row 4.
    EXPECT_EQ(DeplaceLigneJukebox(1, 4), 3);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"1.zel", "3.zel", "4.zel", "2.zel", "5.zel", "6.zel"}));
    EXPECT_EQ(liste->sortKind, kPasDeTriJukebox);
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 3);
    // Upwards it lands on the drop row; beyond the end it goes last.
    EXPECT_EQ(DeplaceLigneJukebox(4, 0), 0);
    EXPECT_EQ(Noms()[0], "5.zel");
    EXPECT_EQ(DeplaceLigneJukebox(0, 40), 5);
    EXPECT_EQ(Noms().back(), "5.zel");
    EXPECT_EQ(DeplaceLigneJukebox(2, 2), -1);
    EXPECT_EQ(liste->count, 6);
}

TEST_F(Tri, ColumnsStopAtSixteenPixelsAndMoveAfterTheRowNumber)
{
    FixeLargeurColonne(2, 3);
    EXPECT_EQ(liste->columns[2].width, kLargeurColonneMin);
    FixeLargeurColonne(2, 120);
    EXPECT_EQ(liste->columns[2].width, 120);
    const int32_t genre = liste->columns[5].kind;
    EXPECT_TRUE(DeplaceColonneJukebox(5, 0)) << "a drop on position 0 goes to position 1";
    EXPECT_EQ(liste->columns[1].kind, genre);
    EXPECT_EQ(liste->columns[0].kind, 0);
    EXPECT_FALSE(DeplaceColonneJukebox(0, 3)) << "the row number stays first";
}

TEST_F(Tri, ACellNarrowerThanItsEllipsisAndFourPixelsStaysEmpty)
{
    int16_t premiere = 0;
    while (premiere < 200 && !CelluleAfficheTexte(premiere))
        premiere++;
    ASSERT_GT(premiere, 4) << "\" ...\" has a width";
    ASSERT_LT(premiere, 60);
    EXPECT_FALSE(CelluleAfficheTexte((int16_t)(premiere - 1)));
    EXPECT_TRUE(CelluleAfficheTexte(kLargeurColonneMin * 4));
}

// The marks menu: items 1 to 7 choose the symbol (at least one mark), item
// 8 is its separator, items 9 on the number of marks from none.
TEST_F(Tri, TheMarksMenuSetsTheSymbolOrTheNumberOfMarks)
{
    Ajoute("a.zel");
    const struct {
        int8_t genre, nombre;
        int16_t choix;
        int8_t genreApres, nombreApres;
        bool change;
    } cas[] = {
        {0, 0, 3, 2, 1, true},   // a symbol brings one mark
        {2, 4, 7, 6, 4, true},   // another symbol keeps the number
        {2, 4, 3, 2, 4, false},  // the same symbol changes nothing
        {2, 4, 9, 2, 0, true},   // no marks
        {1, 0, 14, 1, 5, true},  // five marks
        {1, 3, 8, 1, 3, false},  // the separator
        {1, 3, 0, 1, 3, false},  // nothing chosen
    };
    for (const auto &c : cas) {
        EntreeJukebox *e = GetEntreeJukebox(liste, 0);
        e->markKind = c.genre;
        e->markCount = c.nombre;
        liste->modified = 0;
        EXPECT_EQ(ChoisitMarquesEntree(0, c.choix), c.change) << c.choix;
        EXPECT_EQ(e->markKind, c.genreApres) << c.choix;
        EXPECT_EQ(e->markCount, c.nombreApres) << c.choix;
        EXPECT_EQ(liste->modified != 0, c.change) << c.choix;
    }
}

// The web page and the folder of an entry go to the desktop's opener; what
// a list file could hold that is no web address or folder never does.
TEST_F(Tri, OnlyWebAddressesAndExistingFoldersReachTheOpener)
{
    ouvreur::Ouvreur o;
    o.Installe();
    const std::string dossier = TestPath("scores");
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    const struct {
        const char *page;
        bool ouvre;
    } pages[] = {
        {"www.example.org/song", true}, {"https://example.org/a b", false}, {"HTTP://example.org", true},
        {"file:///etc/passwd", false},  {"-e", false},                      {"javascript:alert(1)", false},
        {"", false},
    };
    size_t appels = 0;
    for (const auto &c : pages) {
        Ajoute("a.zel");
        EntreeJukebox *e = GetEntreeJukebox(liste, (int16_t)(liste->count - 1));
        snprintf(e->webPage, sizeof e->webPage, "%s", c.page);
        EXPECT_EQ(OuvreLienEntree((int16_t)(liste->count - 1), 7), c.ouvre) << c.page;
        appels += c.ouvre;
    }
    Ajoute("b.zel");
    snprintf(GetEntreeJukebox(liste, (int16_t)(liste->count - 1))->email, 64, "%s", "-x@evil");
    EXPECT_FALSE(OuvreLienEntree((int16_t)(liste->count - 1), 8));
    for (const char *d : {"relative/", "/no/such/folder/"}) {
        snprintf(GetEntreeJukebox(liste, 0)->folder, kTailleCheminJukebox, "%s", d);
        EXPECT_FALSE(OuvreDossierEntree(0)) << d;
    }
    snprintf(GetEntreeJukebox(liste, 0)->folder, kTailleCheminJukebox, "%s/", dossier.c_str());
    EXPECT_TRUE(OuvreDossierEntree(0));
    appels++;
    std::vector<std::vector<std::string>> vus;
    for (int essai = 0; essai < 100 && vus.size() < appels; essai++, usleep(50000))
        vus = o.Appels();
    ASSERT_EQ(vus.size(), appels);
    EXPECT_EQ(vus[0], (std::vector<std::string>{"http://www.example.org/song"}));
    EXPECT_EQ(vus[1], (std::vector<std::string>{"HTTP://example.org"}));
    EXPECT_EQ(vus[2], (std::vector<std::string>{dossier + "/"}));
}

}  // namespace jukebox_tri_test
