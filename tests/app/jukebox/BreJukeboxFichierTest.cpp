// Jukebox list files: a written list read back whole and written again to
// the same bytes, older versions upgraded as they are read (written here
// field by field through the current-file layer, as those versions laid
// them out), refused heads, hostile counts and a write that fails.
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "BreRapports.h"
#include "EntreesHostilesTestSupport.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInMixer.h"
#include "TailleFichiersLimiteeTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_jukebox_fichier_test {

namespace {

// Kept outside the fixture because the report sink is a plain function with no access to it. SetUp
// empties it, so no test sees the reports of another.
std::vector<std::string> sRapports;

// Stands in for the user: it notes the text and gives the report's default answer, so the reading
// code goes on at once.
int16_t Enregistre(const Rapport *r)
{
    sRapports.push_back(r->texte ? r->texte : "");
    return r->reponseDefaut;
}

struct ListeFichierTest : ::testing::Test {
    ListeJukebox liste;
    ListeJukebox relue;
    PuitsRapports ancien = nullptr;
    std::string dossier;

    void SetUp() override
    {
        // The fixture's members start with indeterminate bytes, so they are zeroed before the
        // first InitListeJukebox. The same function is called again on filled lists, in TearDown
        // for instance.
        memset(&liste, 0, sizeof liste);
        memset(&relue, 0, sizeof relue);
        InitListeJukebox(&liste);
        InitListeJukebox(&relue);
        dossier = TestPath("listes");
        mkdir(dossier.c_str(), 0700);
        // The tests pass bare file names to the list code and read the same files back through
        // dossier, so both must name one directory. It must also start empty, since the
        // failed-write test counts its files.
        ASSERT_EQ(chdir(dossier.c_str()), 0);
        sRapports.clear();
        ancien = InstallePuitsRapports(Enregistre);
    }
    void TearDown() override
    {
        InstallePuitsRapports(ancien);
        InitListeJukebox(&liste);
        InitListeJukebox(&relue);
    }
    // Asks the file layer for the directory instead of using dossier, so that the path is spelt as
    // that layer spells it. The tests append "sub/deeper/" directly, so it has to end with a
    // separator.
    std::string DossierCourant()
    {
        int16_t v = 0;
        int32_t id = 0;
        char chemin[2048] = "";
        SaisitChemin(&v, chemin, &id);
        return chemin;
    }
};

EntreeJukebox Entree(const char *nom, const char *dossier)
{
    EntreeJukebox e;
    // Clears the padding and the bytes after each string too, because CompareEntrees compares the
    // whole struct byte by byte. It also leaves the mixer null.
    memset(&e, 0, sizeof e);
    snprintf(e.fileName, sizeof e.fileName, "%s", nom);
    snprintf(e.folder, sizeof e.folder, "%s", dossier);
    return e;
}

// Makes n rows whose values depend on their place, so swapped rows would show: row 1 has staff id
// -4, the name "Staff 1" and volume 101. The handle is allocated cleared, as the rows are later
// compared with memcmp, unused name bytes included.
Handle Mixer(int n)
{
    Handle h = NewHandleMemClear(n * (Size)sizeof(EntreeMixer), kTagMixer);
    for (int i = 0; i < n; i++) {
        EntreeMixer &m = ((EntreeMixer *)*h)[i];
        m.shown = m.inView = m.follower = 1; // not stored: read back as 0
        m.index = (uint16_t)i;
        m.staffId = (int16_t)(-3 - i);
        snprintf(m.staffName, sizeof m.staffName, "Staff %d", i);
        snprintf(m.displayName, sizeof m.displayName, "Piano");
        m.volume = (uint16_t)(100 + i);
        m.pan = 128;
        m.muted = 1;
        m.savedVolume = 90;
        m.savedPan = 64;
        m.savedMuted = 0;
    }
    return h;
}

// The entry fields the file keeps, but for present (found again on disk)
// and the mixer handle.
void CompareEntrees(const EntreeJukebox &a, const EntreeJukebox &b)
{
    // Works on copies so that the lists stay untouched. The fields cleared here, played and
    // sortMark among them, are left out of the comparison.
    EntreeJukebox x = a, y = b;
    x.present = y.present = 0;
    x.mixer = y.mixer = nullptr;
    x.played = y.played = 0;
    x.sortMark = y.sortMark = 0;
    const unsigned char *p = (const unsigned char *)&x, *q = (const unsigned char *)&y;
    // Finds the first differing byte by hand instead of calling memcmp, so that a failure gives
    // the offset of the field concerned. Equal entries run to sizeof x.
    size_t premier = 0;
    while (premier < sizeof x && p[premier] == q[premier])
        premier++;
    EXPECT_EQ(premier, sizeof x) << a.fileName << ": first difference at byte " << premier;
}

TEST_F(ListeFichierTest, AWrittenListReadsBackWholeAndWritesTheSameBytes)
{
    const std::string ici = DossierCourant();
    // The writer works out the relative folders from this one, so it must be set before the write.
    snprintf(liste.folder, sizeof liste.folder, "%s", ici.c_str());
    // Shuffle and editLock stay 0 among flags set to 1, so a flag read at its neighbour's place is
    // noticed below.
    liste.karaoke = 1;
    liste.repeat = 1;
    liste.intro = 1;
    liste.spareFlag = 1;
    liste.sortKind = 6;
    liste.sortDirection = 1;
    liste.selectedRow = 1;
    liste.sequenceMode = 4;
    liste.pause = 7;
    liste.viewerOpen = 1;
    liste.listWidth = 420;
    liste.viewerWidth = 900;
    liste.windowRect = Rect{40, 30, 540, 730}; // top, left, bottom, right
    liste.columns[3] = ColonneJukebox{1, 21, 77};
    EntreeJukebox a = Entree("Waltz.zel", (ici + "sub/deeper/").c_str());
    a.infoDate = 3900000000u;
    a.docVersion = 0x9960;
    a.duration = 187;
    a.hasLyrics = 1;
    a.categories[0] = 0x0102FFFFu;
    a.categories[1] = 0xFFFFFFFFu;
    a.categories[2] = 7;
    a.itemIndex = 2;
    snprintf(a.itemTitle, sizeof a.itemTitle, "Second tune");
    a.fileSize = 123456;
    snprintf(a.title, sizeof a.title, "Valse à deux");
    snprintf(a.author, sizeof a.author, "Anon.");
    // snprintf keeps as many of the 400 characters as the field holds, which tests a comment
    // longer than a byte count of 255 if the field is that large.
    snprintf(a.comment, sizeof a.comment, "%s", std::string(400, 'c').c_str());
    a.workTime = 5000;
    a.protected_ = 1;
    snprintf(a.webPage, sizeof a.webPage, "http://example.org/");
    snprintf(a.email, sizeof a.email, "a@example.org");
    snprintf(a.album, sizeof a.album, "Dances");
    snprintf(a.note, sizeof a.note, "slow");
    snprintf(a.barSequence, sizeof a.barSequence, "1-4,1-8");
    a.textColour = 5;
    a.markCount = 3;
    a.markKind = 2;
    a.soundBaseEdition = 4;
    a.originCode = 0xDEADBEEF;
    // This handle is read again after the list has been written and read back, so it must stay
    // valid once the entry is inserted.
    a.mixer = Mixer(2);
    EntreeJukebox b = Entree("Elsewhere.mid", "/nowhere/else/");
    b.volume = -1;
    b.folderId = 77;
    ASSERT_TRUE(InsereEntreeListe(0, &a, &liste));
    ASSERT_TRUE(InsereEntreeListe(1, &b, &liste));
    // Set by hand so that the write can be seen to clear it.
    liste.modified = 1;

    ASSERT_TRUE(EcritListeJukebox(nullptr, "Dances.box", &liste));
    EXPECT_EQ(liste.modified, 0);
    const std::vector<unsigned char> octets = ReadFileBytes(dossier + "/Dances.box");
    // Only the head is compared with fixed bytes, its last two being version 12 with the high byte
    // first. The rest is checked by reading it back and writing it again.
    const unsigned char tete[] = {0x5A, 0x42, 0x6F, 0x78, 0x00, 0x0C};
    ASSERT_GE(octets.size(), sizeof tete);
    EXPECT_EQ(memcmp(octets.data(), tete, sizeof tete), 0);
    // The writer recomputed the relative folders from the list's folder.
    EXPECT_STREQ(GetEntreeJukebox(&liste, 0)->relativeFolder, "sub/deeper/");
    // An entry outside the list's folder has no relative folder.
    EXPECT_STREQ(GetEntreeJukebox(&liste, 1)->relativeFolder, "");

    ASSERT_TRUE(LitListeJukebox(nullptr, "Dances.box", &relue));
    EXPECT_STREQ(relue.fileName, "Dances.box");
    EXPECT_STREQ(relue.folder, ici.c_str());
    EXPECT_EQ(relue.karaoke, 1);
    EXPECT_EQ(relue.repeat, 1);
    EXPECT_EQ(relue.shuffle, 0);
    EXPECT_EQ(relue.intro, 1);
    EXPECT_EQ(relue.editLock, 0);
    EXPECT_EQ(relue.spareFlag, 1);
    EXPECT_EQ(relue.sortKind, 6);
    EXPECT_EQ(relue.sortDirection, 1);
    EXPECT_EQ(relue.selectedRow, 1);
    EXPECT_EQ(relue.sequenceMode, 4);
    EXPECT_EQ(relue.pause, 7);
    EXPECT_EQ(relue.listWidth, 420);
    EXPECT_EQ(relue.viewerWidth, 900);
    EXPECT_EQ(memcmp(&relue.windowRect, &liste.windowRect, sizeof(Rect)), 0);
    EXPECT_EQ(memcmp(relue.columns, liste.columns, sizeof liste.columns), 0);
    ASSERT_EQ(relue.count, 2);
    for (int16_t i = 0; i < 2; i++)
        CompareEntrees(*GetEntreeJukebox(&liste, i), *GetEntreeJukebox(&relue, i));
    const EntreeJukebox *r = GetEntreeJukebox(&relue, 0);
    ASSERT_EQ(NbEntreesMixer(r->mixer), 2);
    for (int i = 0; i < 2; i++) {
        // The expected row is the original with the three unstored flags set to 0; everything else
        // must match to the byte.
        EntreeMixer attendu = ((EntreeMixer *)*a.mixer)[i];
        attendu.shown = attendu.inView = attendu.follower = 0;
        EXPECT_EQ(memcmp(&attendu, &((EntreeMixer *)*r->mixer)[i], sizeof attendu), 0) << i;
    }
    // An entry without a mixer comes back with a null handle, not with an empty one.
    EXPECT_EQ(GetEntreeJukebox(&relue, 1)->mixer, nullptr);

    // The second file has another name and yet the same bytes, so neither the name nor anything
    // lost in reading may affect what is written.
    ASSERT_TRUE(EcritListeJukebox(nullptr, "Again.box", &relue));
    EXPECT_EQ(ReadFileBytes(dossier + "/Again.box"), octets);
}

// A list file of an older version, laid out as that version wrote it: one
// entry whose folder names are joined by "\".
void EcritListeAncienne(const char *chemin, int16_t version, uint8_t pathStyle, int16_t nombre = 1)
{
    // The write calls take no file argument and go to the one opened here, so nothing else may be
    // opened before CloseFile. Their order is the file layout: moving, adding or resizing one
    // shifts every field after it.
    ASSERT_TRUE(OpenFile(chemin, "wb"));
    WriteBlock("ZBox", 4);
    WriteShort(version);
    // Compression starts after the six bytes of the head, which stay readable as they are.
    SetModeLZW(1);
    WriteCar(pathStyle);
    WriteCar(0);
    WriteCar(2); // shuffle
    // The count is written as given, but a single entry follows whatever it says. The
    // damaged-count test relies on that.
    WriteShort(nombre);
    // Blocks guarded by a version are fields that this version introduced, so a later version
    // writes them as well. Version 2 has none of the ones from 3 on.
    if (version >= 3) {
        WriteShort(-1);
        WriteCar(0);
    }
    if (version >= 7) {
        WriteCar(1);
        WriteShort(300);
        WriteShort(0);
        const int16_t rect[4] = {10, 20, 610, 420};
        for (int16_t v : rect)
            WriteShort(v);
        WriteShort(0);
        WriteZeros(9);
        WriteShort(2);
        if (version >= 9)
            WriteFloat(1.0f);
        if (version >= 10)
            WriteFloat(1.0f);
    }
    // Stored columns by version: none in 2, 16 in 3 and 4, 17 in 5 and 6, 20 from 7 to 10, 21 in
    // 11 and 22 in 12.
    const int n = version >= 12 ? 22 : version == 11 ? 21 : version >= 7 ? 20 : version >= 5 ? 17 : version >= 3 ? 16 : 0;
    for (int i = 0; i < n; i++) {
        WriteCar(1);
        WriteCar(i % 22);
        WriteShort(10 + i); // widths no default has
    }
    // Read back as the pause, which the upgrade test expects to be 3.
    WriteCar(3);
    WriteZeros(15);
    // The entry's info date. Up to version 6 the reader adds 2082844800 to it, giving 2083844800;
    // from version 7 it is kept as stored.
    WriteLong(1000000);
    WriteShort(0);
    WriteLong(0);
    WriteString("/music/");
    WriteString("Old.mus");
    WriteLong(60);
    WriteCar(0);
    if (version >= 3)
        for (int k = 0; k < 3; k++)
            WriteLong(k);
    WriteString("folk\\dances\\");
    if (version >= 2) {
        WriteShort(0);
        WriteString("");
    }
    if (version >= 3) {
        WriteLong(999);
        WriteString(version <= 5 ? "Caf\x8E" : "Caf\xC3\xA9"); // "Café" in the local set, then in UTF-8
        WriteString("");
        WriteString("");
        WriteLong(10);
        WriteCar(0);
        WriteString("");
        WriteString("");
    }
    WriteCar(0);
    WriteCar(0);
    WriteCar(0);
    WriteCar(0);
    WriteLong(0);
    if (version >= 7) {
        WriteString("");
        WriteString("");
    }
    if (version >= 8)
        WriteShort(0x0900);
    if (version >= 12)
        WriteString("");
    WriteZeros(8);
    ASSERT_TRUE(CloseFile());
}

struct CasAncien {
    int16_t version;
    uint32_t date;           // the entry's info date as read
    uint32_t categorie0;
    int colonnesLues;        // stored columns kept at their place
    std::vector<std::pair<int32_t, int16_t>> ajouts; // kinds and widths after them
};

// Stored and added columns together fill the first places. Version 4 keeps 16 and gains 5, which
// makes 21, and the place after them must hold its default. Version 3 gains 6, kind 15 included,
// and so reaches one place further. Version 2 stores no column and gets the defaults throughout.
const CasAncien kAnciens[] = {
    {2, 1000000u + 2082844800u, 0xFFFFFFFFu, 0, {}},
    {3, 1000000u + 2082844800u, 0, 16, {{15, 32}, {16, 64}, {17, 64}, {18, 64}, {19, 32}, {20, 48}}},
    {4, 1000000u + 2082844800u, 0, 16, {{16, 64}, {17, 64}, {18, 64}, {19, 32}, {20, 48}}},
    {6, 1000000u + 2082844800u, 0, 17, {{17, 64}, {18, 64}, {19, 32}, {20, 48}}},
    {7, 1000000u, 0, 20, {{20, 48}}},
    {11, 1000000u, 0, 21, {}},
};

TEST_F(ListeFichierTest, OlderVersionsOpenUpgraded)
{
    InitColonnesJukebox(&liste); // the defaults, for comparison
    for (const CasAncien &c : kAnciens) {
        SCOPED_TRACE(c.version);
        EcritListeAncienne("old.box", c.version, 0);
        // The same list is read into on each pass without a reset between, so a read has to
        // replace all that the previous version left there.
        ASSERT_TRUE(LitListeJukebox(nullptr, "old.box", &relue));
        EXPECT_EQ(relue.shuffle, 1);
        EXPECT_EQ(relue.pause, 3);
        ASSERT_EQ(relue.count, 1);
        const EntreeJukebox *e = GetEntreeJukebox(&relue, 0);
        EXPECT_EQ(e->infoDate, c.date);
        EXPECT_EQ(e->categories[0], c.categorie0);
        // Version 2 stored no categories, so they are filled with 0xFFFFFFFF. Later ones stored 0,
        // 1 and 2, and the last is looked at here.
        EXPECT_EQ(e->categories[2], c.version >= 3 ? 2u : 0xFFFFFFFFu);
        EXPECT_STREQ(e->fileName, "Old.mus");
        EXPECT_STREQ(e->relativeFolder, "folk/dances/");
        if (c.version >= 3) {
            EXPECT_STREQ(e->title, "Caf\xC3\xA9");
        }
        // One index runs through the three loops: columns kept from the file, columns added by the
        // upgrade, then untouched defaults up to the end of the table.
        int i = 0;
        for (; i < c.colonnesLues; i++)
            EXPECT_EQ(relue.columns[i].width, 10 + i) << i;
        for (const auto &a : c.ajouts) {
            EXPECT_EQ(relue.columns[i].kind, a.first) << i;
            EXPECT_EQ(relue.columns[i].width, a.second) << i;
            // An added column is shown or hidden as the default at its place, except kind 15
            // coming from version 3, which must be hidden.
            EXPECT_EQ(relue.columns[i].shown, c.version == 3 && a.first == 15 ? 0 : liste.columns[i].shown) << i;
            i++;
        }
        for (; i < kNbColonnesJukebox; i++)
            EXPECT_EQ(memcmp(&relue.columns[i], &liste.columns[i], sizeof(ColonneJukebox)), 0) << i;
    }
}

TEST_F(ListeFichierTest, BackslashesStayWhenTheFileSaysTheyAreNotSeparators)
{
    // Same layout as the lists above but with a path style of 1, which makes the backslash an
    // ordinary character of a folder name.
    EcritListeAncienne("old.box", 7, 1);
    ASSERT_TRUE(LitListeJukebox(nullptr, "old.box", &relue));
    EXPECT_STREQ(GetEntreeJukebox(&relue, 0)->relativeFolder, "folk\\dances\\");
}

TEST_F(ListeFichierTest, RefusedHeadsLeaveAnEmptyList)
{
    struct Cas {
        const char *tete;
        size_t taille;
        bool avertit;
    };
    // The sizes are given apart because the heads contain a zero byte, where strlen would stop.
    // Only a known signature with a later version warns the user; a foreign or cut head is refused
    // silently.
    const Cas cas[] = {
        {"ZBox\x00\x0D", 6, true}, // version 13
        {"ZBoy\x00\x0C", 6, false},
        {"ZB", 2, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.tete);
        sRapports.clear();
        ASSERT_TRUE(WriteFileBytes(dossier + "/bad.box", c.tete, c.taille));
        EcritListeAncienne("good.box", 12, 0);
        // A good list is loaded first, so the empty fields checked below prove that the refused
        // read cleared them and are not just the starting state.
        ASSERT_TRUE(LitListeJukebox(nullptr, "good.box", &relue));
        EXPECT_FALSE(LitListeJukebox(nullptr, "bad.box", &relue));
        EXPECT_EQ(relue.count, 0);
        EXPECT_EQ(relue.entries, nullptr);
        EXPECT_STREQ(relue.fileName, "");
        EXPECT_EQ(relue.sortKind, kPasDeTriJukebox);
        if (c.avertit) {
            ASSERT_EQ(sRapports.size(), 1u);
            EXPECT_EQ(sRapports[0], "Jukebox list too recent, please update your program.");
        } else {
            EXPECT_TRUE(sRapports.empty());
        }
    }
    EXPECT_FALSE(LitListeJukebox(nullptr, "missing.box", &relue));
}

TEST_F(ListeFichierTest, CountsTheDataDoNotHoldAreNotBelieved)
{
    // One entry under a count of 30000: the entry the file holds is read,
    // nothing is set aside for the others. A negative count is refused.
    EcritListeAncienne("many.box", 12, 0, 30000);
    ASSERT_TRUE(LitListeJukebox(nullptr, "many.box", &relue));
    EXPECT_EQ(relue.count, 1);
    // The handle has room for exactly one entry: the announced 30000 left no reserved space
    // behind.
    EXPECT_EQ(GetTailleHandle(relue.entries), (Size)sizeof(EntreeJukebox));
    EcritListeAncienne("negative.box", 12, 0, -2);
    EXPECT_FALSE(LitListeJukebox(nullptr, "negative.box", &relue));
    // The list held one entry from the file before, so the refusal must have emptied it.
    EXPECT_EQ(relue.count, 0);
}

TEST_F(ListeFichierTest, DamagedListsOpenOrAreRefusedWithinTheirBytes)
{
    EntreeJukebox a = Entree("a.zel", "/x/");
    a.mixer = Mixer(3);
    EntreeJukebox b = Entree("b.zel", "/y/");
    InsereEntreeListe(0, &a, &liste);
    InsereEntreeListe(1, &b, &liste);
    ASSERT_TRUE(EcritListeJukebox(nullptr, "good.box", &liste));
    const std::string octets = entrees_hostiles::LitTout(dossier + "/good.box");
    // Reads one damaged copy. Either outcome is accepted, but an accepted list may not hold more
    // than its bytes could describe, and a refused one must be empty. For a file of 80 bytes the
    // limit is 2 + 10 = 12 entries.
    auto lit = [&](const std::string &o) {
        ASSERT_TRUE(entrees_hostiles::EcritTout(dossier + "/copy.box", o));
        if (LitListeJukebox(nullptr, "copy.box", &relue)) {
            // Every entry read took some of the file's bytes.
            EXPECT_LE(relue.count, 2 + (int)o.size() / 8);
            for (int16_t i = 0; i < relue.count; i++)
                EXPECT_LE(NbEntreesMixer(GetEntreeJukebox(&relue, i)->mixer), (int)o.size());
        } else {
            EXPECT_EQ(relue.count, 0);
        }
    };
    // Started before both series, so the five seconds cover all the truncated and altered copies
    // together. A damaged count that sets off a long loop would show up here.
    entrees_hostiles::ChronoCalcul calcul;
    entrees_hostiles::ChaqueTroncature(octets, lit);
    entrees_hostiles::ChaqueMutation(octets, 31136, 400, lit);
    EXPECT_LT(calcul.Secondes(), 5.0);
}

TEST_F(ListeFichierTest, AFailedWriteKeepsTheOldFileAndTheModifiedFlag)
{
    // Names LZW cannot shrink much: the file needs more than the limit.
    uint32_t graine = 12345;
    // The seed is fixed, so the names are the same on each run; the high bits are used because the
    // low ones of such a generator repeat quickly. Random letters carry about 4.7 bits each, so 50
    // names of 200 need some 5900 bytes even when compressed, above the limit of 4096, provided
    // fileName holds them whole.
    for (int i = 0; i < 50; i++) {
        std::string nom;
        for (int k = 0; k < 200; k++) {
            graine = graine * 1103515245u + 12345u;
            nom += (char)('a' + (graine >> 16) % 26);
        }
        EntreeJukebox e = Entree(nom.c_str(), "/music/");
        InsereEntreeListe((int16_t)i, &e, &liste);
    }
    EntreeJukebox e = Entree("first.zel", "/a/");
    ListeJukebox petite;
    memset(&petite, 0, sizeof petite);
    InitListeJukebox(&petite);
    InsereEntreeListe(0, &e, &petite);
    ASSERT_TRUE(EcritListeJukebox(nullptr, "kept.box", &petite));
    const std::vector<unsigned char> avant = ReadFileBytes(dossier + "/kept.box");
    // This list is local and out of TearDown's reach, so it is reset here once its file is
    // written.
    InitListeJukebox(&petite);
    liste.modified = 1;
    {
        // The limit lasts only for this block, so the checks after it run without it. If it were
        // not in force the write would succeed and the test would prove nothing, hence the
        // assertion.
        taille_fichiers::TailleFichiersLimitee limite(4096);
        ASSERT_TRUE(limite.Actif());
        EXPECT_FALSE(EcritListeJukebox(nullptr, "kept.box", &liste));
    }
    EXPECT_EQ(liste.modified, 1);
    EXPECT_EQ(ReadFileBytes(dossier + "/kept.box"), avant);
    // No temporary file is left beside it.
    EXPECT_EQ(system(("test $(ls -A '" + dossier + "' | wc -l) -eq 1").c_str()), 0);
}

TEST_F(ListeFichierTest, AListThatNeverHeldAnEntryWritesItsSettingsButIsNotSaved)
{
    liste.modified = 1;
    // The result is false and the flag stays set although the file is written: the read below
    // succeeds and finds no entry.
    EXPECT_FALSE(EcritListeJukebox(nullptr, "empty.box", &liste));
    EXPECT_EQ(liste.modified, 1);
    ASSERT_TRUE(LitListeJukebox(nullptr, "empty.box", &relue));
    EXPECT_EQ(relue.count, 0);
    // Emptied by removing its entries, a list writes the marker and is saved.
    EntreeJukebox e = Entree("a.zel", "/a/");
    InsereEntreeListe(0, &e, &liste);
    SupprimeEntreeListe(0, &liste);
    // This is what sets an emptied list apart from one that never had an entry: both count 0, but
    // here the handle still exists, and the write succeeds and clears the flag.
    ASSERT_NE(liste.entries, nullptr);
    EXPECT_TRUE(EcritListeJukebox(nullptr, "empty.box", &liste));
    EXPECT_EQ(liste.modified, 0);
}

} // namespace

}  // namespace bre_jukebox_fichier_test
