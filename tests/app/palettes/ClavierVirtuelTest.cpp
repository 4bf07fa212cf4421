// The virtual keyboard palette on a screen of its own: which notes enter
// its table, how an entry goes through its states as the refreshes come
// (fades shortened by moving an entry's tick fields back), the layout at
// narrow widths, the settings file it writes when it closes, and the keys'
// help, which says whether a click enters its note.
#include "BreClavierVirtuel.h"

#include "BreClavierEtat.h"
#include "BreDossiers.h"
#include "BrePotard.h"
#include "BreItems.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "ColorManager.h"
#include "LectureTestSupport.h"
#include "CompatAccessors.h"
#include "MainWindowTestSupport.h"
#include "MusiqueTestSupport.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Resources.h"
#include "TimeManager.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace clavier_virtuel_test {

namespace {

constexpr int32_t kNoire = 40320; // a quarter note

std::string CheminReglages() { return std::string(GetDossierReglages()) + kFichierReglagesClavier; }

// A file that cannot be opened gives an empty vector, the same as an empty file; the check for a
// leftover temporary file relies on this. The character is read as an int because a 0xFF byte,
// present in the settings, must not pass for EOF.
std::vector<uint8_t> LitFichier(const std::string &chemin)
{
    std::vector<uint8_t> o;
    if (FILE *f = fopen(chemin.c_str(), "rb")) {
        int c;
        while ((c = getc(f)) != EOF)
            o.push_back((uint8_t)c);
        fclose(f);
    }
    return o;
}

// The result of fclose is checked as well, since buffered bytes may be written only then. The
// assertions leave this helper and mark the test as failed, but do not stop it.
void EcritFichier(const std::string &chemin, const std::vector<uint8_t> &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(o.data(), 1, o.size(), f), o.size());
    ASSERT_EQ(fclose(f), 0);
}

// The keys of the entries in use.
std::multiset<int> Touches()
{
    // A multiset keeps duplicates, as one key can hold several entries at once. A negative touche
    // marks a free entry. Keys count from the first note shown: with the keyboard starting at 36,
    // note 60 is key 24.
    std::multiset<int> t;
    for (const NoteClavier &n : GetVueClavierVirtuel()->notes)
        if (n.touche >= 0)
            t.insert(n.touche);
    return t;
}

// The pointer leads into the table itself, so a test can change the entry's tick fields through
// it. When a key has several entries, the first in table order is returned; with none, null.
NoteClavier *Entree(int16_t touche)
{
    for (NoteClavier &n : GetVueClavierVirtuel()->notes)
        if (n.touche == touche)
            return &n;
    return nullptr;
}

void Note(int16_t instrument, int16_t note, int16_t flash = 0)
{
    SetNoteOnClavierVirtuel(instrument, 0, 0, note, 100, -1, 0, flash);
}

struct Pixel {
    uint8_t r, g, b;
    bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b; }
};
// The casts matter: a uint8_t sent to a stream prints as a character, and a failed comparison
// would show unreadable colours.
std::ostream &operator<<(std::ostream &os, const Pixel &p)
{
    return os << "(" << (int)p.r << ", " << (int)p.g << ", " << (int)p.b << ")";
}

struct ClavierVirtuel : ::testing::Test {
    XvfbDisplay x;
    DescripteurPalette *p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(900, 600));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        PrepareMusique();
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        EnregistrePaletteClavier();
        p = GetPaletteParId(kPaletteClavier);
        ASSERT_NE(p, nullptr);
        SetPalettesActivesDemarrage(1);
    }
    // The default rectangle is 560 wide and 140 high, wide enough for the settings to show. The
    // palette must be registered first, as p is read here.
    void Ouvre(Rect r = Rect{100, 100, 240, 660})
    {
        p->rectFenetre = r;
        OuvrePalette(p, 0, 0, 0);
        ASSERT_NE(p->dialogue, nullptr);
    }
    void TearDown() override
    {
        if (p && p->dialogue)
            FermePalette(p, 1);
    }
    void Rafraichit(int n = 1)
    {
        // Entries move from one state to the next during a refresh, so the number of refreshes
        // decides which state a test sees. The palette has to be open.
        for (int k = 0; k < n; k++)
            RafraichitClavierVirtuel(p->dialogue);
    }
    // The colour of a key's lower part, in the palette's port.
    Pixel Couleur(int16_t touche)
    {
        GrafPtr avant = qd.thePort;
        // The pixel is read in the palette's coordinates, so its port is set for the reading and
        // the earlier one put back. For a key 90 pixels high the point is 2 * 90 / 3 + 4 = 64
        // below its top.
        SetPortPalette(p);
        Rect b;
        GetRegionBounds(GetVueClavierVirtuel()->regions[touche], &b);
        RGBColor c;
        // Just below the black keys, clear of the frame and the note name.
        GetCPixel((int16_t)(b.left + 3), (int16_t)(b.top + 2 * (b.bottom - b.top) / 3 + 4), &c);
        _SetPort(avant);
        return Pixel{(uint8_t)(c.red >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.blue >> 8)};
    }
};

} // namespace

TEST(ClavierVirtuelFerme, NotesFromPlaybackAreNotRecordedWhileClosed)
{
    EnregistrePaletteClavier();
    Note(0, 60);
    Note(-1, 64, 1);
    EXPECT_TRUE(Touches().empty());
}

TEST_F(ClavierVirtuel, TheNotesOfAChordLightTheirKeysInTheNoteColour)
{
    Ouvre();
    for (int16_t n : {60, 64, 67})
        Note(0, n);
    EXPECT_EQ(Touches(), (std::multiset<int>{24, 28, 31}));
    // SetNoteOnClavierVirtuel fills the table; the colours can be checked once a refresh has drawn
    // the keys. The keys tested as unlit are 23, 26, 29 and 33, white keys lying between and
    // around the chord's.
    Rafraichit();
    const Pixel rouge = {255, 0, 0}, ivoire = {255, 255, 240};
    for (int16_t k : {24, 28, 31})
        EXPECT_EQ(Couleur(k), rouge) << "key " << k;
    for (int16_t k : {23, 26, 29, 33})
        EXPECT_EQ(Couleur(k), ivoire) << "key " << k;
}

TEST_F(ClavierVirtuel, OneInstrumentShownKeepsOutTheOthersAndOnlyKeysInRangeLight)
{
    Ouvre();
    // With one instrument chosen, a note must carry that very number: 1 is refused, and so is -1,
    // which stands for no instrument in a note but for every instrument in this field.
    GetVueClavierVirtuel()->instrument = 2;
    Note(1, 60);
    Note(-1, 62);
    Note(2, 64);
    EXPECT_EQ(Touches(), (std::multiset<int>{28}));
    RelacheNoteClavierVirtuel(-1, 0, 0, 64, 1);
    EXPECT_EQ(Entree(28)->etat, (uint32_t)kEtatNoteNouvelle) << "a release of no instrument is refused too";
    RelacheNoteClavierVirtuel(2, 0, 0, 64, 1);
    EXPECT_EQ(Entree(28)->etat, (uint32_t)kEtatNoteRelache);

    GetVueClavierVirtuel()->instrument = -1;
    RelacheToutClavierVirtuel(-1, -1);
    Rafraichit();
    // The released entry would need a fade of 30 ticks to free itself. Clearing the table by hand
    // makes the next check depend on the new notes alone.
    for (NoteClavier &n : GetVueClavierVirtuel()->notes)
        n.touche = kToucheLibre;
    // First octave 3, five octaves: notes 36 to 95.
    for (int16_t n : {35, 36, 95, 96, 127, 0})
        Note(5, n);
    EXPECT_EQ(Touches(), (std::multiset<int>{0, 59}));
}

TEST_F(ClavierVirtuel, TheHundredAndFirstNoteIsDroppedWithTheSaturationLine)
{
    Ouvre();
    // The notes run twice over part of the 60 keys: k = 60 strikes note 36 again. A repeated note
    // takes an entry of its own, so a hundred calls fill the hundred entries.
    for (int k = 0; k < 100; k++)
        Note(0, (int16_t)(36 + k % 60));
    EXPECT_EQ(Touches().size(), 100u);
    testing::internal::CaptureStdout();
    Note(0, 60);
    const std::string sortie = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sortie, "SetNoteOnClavierVirtuel : sturation\n");
    EXPECT_EQ(Touches().size(), 100u);
}

TEST_F(ClavierVirtuel, FreedEntriesAreTakenAgainAndReleasesReachEveryEntryInUse)
{
    Ouvre();
    VueClavier *v = GetVueClavierVirtuel();
    // Ten notes, then entries freed here and there, low and high, as the
    // fades and a new range free them.
    for (int k = 0; k < 10; k++)
        Note(0, (int16_t)(36 + k));
    for (int i : {3, 7})
        v->notes[i].touche = kToucheLibre;
    // Eight entries are in use and two are free among the first ten, so three more notes make
    // eleven: at least one has to land past the tenth entry, where a release must still find it.
    for (int16_t n : {80, 81, 82})
        Note(0, n);
    EXPECT_EQ(Touches(), (std::multiset<int>{0, 1, 2, 4, 5, 6, 8, 9, 44, 45, 46}));
    // Every entry of a released key is reached, the ones past the first ten
    // included.
    for (int16_t n : {80, 81, 82, 36})
        RelacheNoteClavierVirtuel(0, 0, 0, n, 1);
    for (int16_t k : {44, 45, 46, 0})
        EXPECT_EQ(Entree(k)->etat, (uint32_t)kEtatNoteRelache) << "key " << k;
    EXPECT_EQ(Entree(1)->etat, (uint32_t)kEtatNoteNouvelle);

    // A full table with three entries freed takes three notes, wherever
    // the free entries lie, and the fourth is dropped.
    for (int k = (int)Touches().size(); k < 100; k++)
        Note(0, (int16_t)(36 + k % 60));
    ASSERT_EQ(Touches().size(), 100u);
    // The first entry, one in the middle and the last are freed, so the search for a free one has
    // to cover the whole table.
    for (int i : {0, 57, 99})
        v->notes[i].touche = kToucheLibre;
    testing::internal::CaptureStdout();
    for (int16_t n : {90, 91, 92})
        Note(0, n);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "three free entries, three notes";
    EXPECT_EQ(Touches().size(), 100u);
    testing::internal::CaptureStdout();
    Note(0, 93);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SetNoteOnClavierVirtuel : sturation\n");
    // Note 92 is key 56, which the filling loop already lit at k = 56. The release must therefore
    // reach two entries, not stop at the first match.
    RelacheNoteClavierVirtuel(0, 0, 0, 92, 1);
    int relachees = 0;
    for (const NoteClavier &n : v->notes)
        relachees += n.touche == 56 && n.etat == kEtatNoteRelache;
    EXPECT_GE(relachees, 2) << "the note just lit and the older one of the same key";

    // Closed and opened again: an empty table, filled from its start.
    FermePalette(p, 1);
    Ouvre();
    EXPECT_TRUE(Touches().empty());
    Note(0, 60);
    RelacheNoteClavierVirtuel(0, 0, 0, 60, 1);
    ASSERT_NE(Entree(24), nullptr);
    EXPECT_EQ(Entree(24), &v->notes[0]);
    EXPECT_EQ(Entree(24)->etat, (uint32_t)kEtatNoteRelache);
}

TEST_F(ClavierVirtuel, AnEntryGoesThroughItsStatesWithThirtyTickFades)
{
    Ouvre();
    Note(0, 60);
    // The pointer is kept through the refreshes: the entry stays at its place in the table while
    // its state changes.
    NoteClavier *n = Entree(24);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->etat, (uint32_t)kEtatNoteNouvelle);
    EXPECT_EQ(n->fin, kFinTenueClavier);
    Rafraichit();
    EXPECT_EQ(n->etat, (uint32_t)kEtatNoteAppui);
    EXPECT_EQ(n->dureeFondu, 1u);
    Rafraichit();
    EXPECT_EQ(n->etat, (uint32_t)kEtatNoteTenue);
    EXPECT_EQ(n->dureeFondu, 30u);
    // With 0 as its last argument, a release only writes an end time into fin, and a later refresh
    // changes the state. With 1, as in the other tests, the entry goes to kEtatNoteRelache at
    // once.
    RelacheNoteClavierVirtuel(0, 0, 0, 60, 0);
    EXPECT_NE(n->fin, kFinTenueClavier);
    Rafraichit(); // nothing plays: every release time is due
    EXPECT_EQ(n->etat, (uint32_t)kEtatNoteRelache);
    EXPECT_EQ(n->dureeFondu, 30u);
    Rafraichit();
    EXPECT_EQ(n->touche, 24) << "still fading";
    // Moving the start of the fade 31 ticks back makes the 30-tick fade look finished, without a
    // real wait of half a second.
    n->debutFondu -= 31;
    Rafraichit();
    EXPECT_EQ(n->touche, kToucheLibre) << "faded out: the entry is free";
    EXPECT_EQ(Couleur(24), (Pixel{255, 255, 240}));
}

TEST_F(ClavierVirtuel, AKeyStruckAgainWhileFadingRestarts)
{
    Ouvre();
    Note(0, 60);
    Rafraichit(2);
    RelacheNoteClavierVirtuel(0, 0, 0, 60, 1);
    // The release above changed the state at once, but the entry is still fading, so the new
    // stroke takes a second one. The two live side by side until a refresh removes the older.
    Note(0, 60);
    EXPECT_EQ(Touches().count(24), 2u);
    Rafraichit();
    EXPECT_EQ(Touches().count(24), 1u) << "the older lighting goes when the new one shows";
    EXPECT_EQ(Entree(24)->etat, (uint32_t)kEtatNoteAppui);
}

TEST_F(ClavierVirtuel, AFlashNoteGoesOutAtTheFirstRefreshAfterItIsHeld)
{
    Ouvre();
    Note(0, 60, 1);
    NoteClavier *n = Entree(24);
    ASSERT_NE(n, nullptr);
    EXPECT_NE(n->relacheAuto, 0u);
    Rafraichit(2);
    EXPECT_EQ(n->etat, (uint32_t)kEtatNoteTenue);
    // relacheAuto holds the tick at which the note goes out by itself, and 0 when there is none.
    // Two refreshes bring the entry to the held state first; moving the tick back then makes it
    // due.
    n->relacheAuto -= 2; // a tick has passed since it lit
    Rafraichit();
    EXPECT_EQ(n->etat, (uint32_t)kEtatNoteRelache);
}

TEST_F(ClavierVirtuel, ASuspendedKeyboardIsLeftUntouched)
{
    Ouvre();
    Note(0, 60);
    SuspendClavierVirtuel();
    // What arrives between the suspension and the resumption is dropped, not kept for later:
    // afterwards key 28 is absent, key 24 is still new and the reset request has left no light on.
    Note(0, 64);
    RelacheNoteClavierVirtuel(0, 0, 0, 60, 1);
    DemandeRazClavierVirtuel(-1, 0, 1);
    ReprendClavierVirtuel();
    EXPECT_EQ(Touches(), (std::multiset<int>{24}));
    EXPECT_EQ(Entree(24)->etat, (uint32_t)kEtatNoteNouvelle);
    EXPECT_FALSE(GetVoyantClavierVirtuel());
    DemandeRazClavierVirtuel(-1, 0, 1);
    EXPECT_TRUE(GetVoyantClavierVirtuel());
    RelacheToutClavierVirtuel(-1, -1);
    EXPECT_FALSE(GetVoyantClavierVirtuel());
    EXPECT_EQ(Entree(24)->etat, (uint32_t)kEtatNoteRelache);
}

TEST_F(ClavierVirtuel, NarrowPalettesHideTheSettingsAndStopAt380)
{
    Ouvre();
    DialogPtr d = p->dialogue;
    // The settings disappear somewhere between 500 and 450 pixels of width. Sizes are corrected
    // rather than refused: a height of 200 comes down to 180, and 300 x 40 is raised to 380 x 70.
    const struct {
        int16_t largeur, hauteur;
        bool reglages;
        int16_t largeurFaite, hauteurFaite;
    } cas[] = {
        {560, 140, true, 560, 140},
        {500, 200, true, 500, 180},
        {450, 100, false, 450, 100},
        {300, 40, false, 380, 70},
    };
    for (const auto &c : cas) {
        const Rect r = {100, 100, (int16_t)(100 + c.hauteur), (int16_t)(100 + c.largeur)};
        CalculeDispositionClavier(d, &r);
        for (int16_t item = kItemClavierNomsTouches; item <= kItemClavierCouleurs; item++)
            EXPECT_EQ(EstItemVisible(d, item) != 0, c.reglages) << c.largeur << " item " << item;
        const Rect port = ((GrafPtr)GetDialogWindow(d))->portRect;
        EXPECT_EQ(port.right - port.left, c.largeurFaite);
        EXPECT_EQ(port.bottom - port.top, c.hauteurFaite);
        Rect clavier;
        GetRectItem(d, kItemClavierTouches, &clavier);
        EXPECT_EQ(clavier.top, 45);
        EXPECT_EQ(clavier.bottom, c.hauteurFaite);
        Rect bouton;
        GetRectItem(d, kItemClavierInstrument, &bouton);
        EXPECT_EQ(bouton.right, clavier.right - 8);
        EXPECT_EQ(GetVueClavierVirtuel()->nbTouches, 60);
    }
}

TEST_F(ClavierVirtuel, ClosingWritesTheSettingsFile)
{
    // Without a file the palette opens on its default settings, which are the ones expected below,
    // and the file found afterwards can only come from the closing.
    remove(CheminReglages().c_str());
    Ouvre();
    FermePalette(p, 1);
    // Magic 5474, version 1, octave 3, 5 octaves, key names on, custom
    // colours off, 0xFF0000 and 0x0000FF: little-endian words and longs.
    const std::vector<uint8_t> attendu = {0x62, 0x15, 0x01, 0x00, 0x03, 0x00, 0x05, 0x00, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00};
    // The file is 20 bytes long, six words and two longs. The low byte comes first: 5474 is
    // 0x1562, stored as 62 15, and 0xFF0000 is stored as 00 00 FF 00.
    EXPECT_EQ(LitFichier(CheminReglages()), attendu);
    EXPECT_EQ(LitFichier(CheminReglages() + ".tmp").size(), 0u) << "no temporary file is left";
}

TEST_F(ClavierVirtuel, TheSettingsFileIsReadOnlyWhenItsFieldsMakeSense)
{
    // These values all differ from the defaults (octave 4 against 3, 2 octaves against 5, names
    // off, colours on), so a field taken from the file and one that fell back can be told apart.
    const std::vector<uint8_t> bon = {0x62, 0x15, 0x01, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00,
                                      0x01, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00};
    // There are two degrees of refusal. A wrong magic, version or length puts back all four
    // fields: 3, 5, 1, 0. An octave value out of range resets the two octave fields only, and the
    // names and colours of the file stay: 3, 5, 0, 1.
    const struct {
        const char *quoi;
        std::vector<uint8_t> octets;
        uint16_t octave, nb, noms, perso;
    } cas[] = {
        {"a file of ours", bon, 4, 2, 0, 1},
        {"version 2", [&] { auto o = bon; o[2] = 2; return o; }(), 3, 5, 1, 0},
        {"another magic", [&] { auto o = bon; o[0] = 0x63; return o; }(), 3, 5, 1, 0},
        {"cut short", std::vector<uint8_t>(bon.begin(), bon.begin() + 12), 3, 5, 1, 0},
        {"no octaves", [&] { auto o = bon; o[6] = 0; return o; }(), 3, 5, 0, 1},
        {"first octave 10", [&] { auto o = bon; o[4] = 10; return o; }(), 3, 5, 0, 1},
    };
    for (const auto &c : cas) {
        EcritFichier(CheminReglages(), c.octets);
        // The structure starts at zero, so the defaults expected after a refused file must have
        // been written by LitReglagesClavier.
        VueClavier v = {};
        LitReglagesClavier(&v);
        EXPECT_EQ(v.premiereOctave, c.octave) << c.quoi;
        EXPECT_EQ(v.nbOctaves, c.nb) << c.quoi;
        EXPECT_EQ(v.nomsTouches, c.noms) << c.quoi;
        EXPECT_EQ(v.couleursPerso, c.perso) << c.quoi;
    }
    EcritFichier(CheminReglages(), cas[4].octets);
    Ouvre();
    EXPECT_EQ(GetVueClavierVirtuel()->nbTouches, 60) << "a file with no octaves opens the standard keyboard";
}

// The front document's first staff: a C-E-G quarter chord, a rest and a
// D. The caret shows the chord that starts at it, a little before it or
// anywhere after it; a rest there shows nothing.
TEST_F(ClavierVirtuel, TheChordAtTheCaretShowsOnTheKeysWhileNothingPlays)
{
    Ouvre();
    DocumentLecture d(3, 1);
    // kDrapeauAccord ties a note to the next one, and the last note of the chord goes without it.
    // The chord thus starts at 0, the rest at 40320 and the D at 80640.
    AjouteNotes(d.Portee(0), {{60, kNoire, kDrapeauAccord},
                              {64, kNoire, kDrapeauAccord},
                              {67, kNoire, 0},
                              {kHauteurSilence, kNoire, 0},
                              {62, kNoire, 0}});
    d.MetDevant(true);
    auto Curseur = [&](int32_t t, int32_t fin = -1) {
        // The partition handle is followed again on every call, so a block that moved in between
        // does no harm. Without an end, the selection is one tick wide.
        LongRect &s = (*d.partition)->selection;
        s.left = t;
        s.right = fin < 0 ? t + 1 : fin;
        s.top = s.bottom = 0;
    };
    auto Allumees = [&]() {
        std::multiset<int> t;
        // Entries being released are left out: they may still be fading in the table although
        // their chord is no longer the one shown.
        for (const NoteClavier &n : GetVueClavierVirtuel()->notes)
            if (n.touche >= 0 && n.etat != kEtatNoteRelache)
                t.insert(n.touche);
        return t;
    };
    // A chord counts as being at the caret until the caret is 2520 ticks past its start, a
    // sixteenth of a quarter note. At 2519 the chord at 0 still shows; at 2520 the search goes on
    // to the rest at 40320, which lights nothing.
    const struct {
        int32_t t;
        std::multiset<int> touches;
        const char *quoi;
    } cas[] = {
        {0, {24, 28, 31}, "the chord at the caret"},
        {2519, {24, 28, 31}, "the chord just before the caret"},
        {2520, {}, "further on: the rest"},
        {kNoire + 2519, {}, "the rest just before the caret"},
        {kNoire + 2520, {26}, "inside the rest: the D after it"},
        {2 * kNoire + 2519, {26}, "the D just before the caret"},
        {2 * kNoire + 2520, {}, "nothing after the caret"},
    };
    // A one-tick caret, and the empty one that step entry leaves.
    for (int32_t etendue : {1, 0})
        for (const auto &c : cas) {
            // The table is emptied between cases, so the keys found come from this caret position
            // and not from the one before.
            for (NoteClavier &n : GetVueClavierVirtuel()->notes)
                n.touche = kToucheLibre;
            Curseur(c.t, c.t + etendue);
            Rafraichit();
            EXPECT_EQ(Allumees(), c.touches) << c.quoi << ", caret of " << etendue << " tick";
        }

    for (NoteClavier &n : GetVueClavierVirtuel()->notes)
        n.touche = kToucheLibre;
    Curseur(0);
    Rafraichit(5);
    EXPECT_EQ(Allumees(), (std::multiset<int>{24, 28, 31})) << "the chord stays lit while the caret stays";
    EXPECT_LE(Touches().size(), 6u) << "each refresh takes the place of the last";
    const Pixel rouge = {255, 0, 0}, ivoire = {255, 255, 240};
    for (int16_t k : {24, 28, 31})
        EXPECT_EQ(Couleur(k), rouge) << "key " << k;
    EXPECT_EQ(Couleur(29), ivoire);

    // A range selected (even of two ticks): the chord goes out as a flash
    // note does.
    Curseur(0, 2);
    for (int k = 0; k < 4; k++) {
        Rafraichit();
        for (NoteClavier &n : GetVueClavierVirtuel()->notes) {
            // An automatic release already set is moved to tick 1, long past, and a 0 stays 0,
            // since it means there is none. With the fade start moved back too, four refreshes are
            // enough to release and free the entries.
            n.relacheAuto = n.relacheAuto ? 1 : 0;
            n.debutFondu -= 31;
        }
    }
    EXPECT_TRUE(Touches().empty()) << "a selected range shows no chord";
    EXPECT_EQ(Couleur(24), ivoire);

    // Playing: the keys belong to playback.
    Curseur(0);
    // The caret is back on the chord, which would light it again; the playback just started is
    // what keeps the keys dark.
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    Rafraichit();
    EXPECT_TRUE(Allumees().empty()) << "nothing shows the caret's chord while the score plays";
}

TEST_F(ClavierVirtuel, TheFrontScoreBringsTheOctaveAndInstrumentItsFileKeeps)
{
    Ouvre();
    // The document block's byte (first octave, 0 for none) and u16
    // (instrument, 0xFFFF all), as a score file brings them.
    const struct {
        // The octave decides whether anything was kept: with 0, instrument 1 is ignored and -1
        // results. The two are otherwise judged apart: octave 12 falls back to 3 but instrument 0
        // stays, and octave 4 stays although instrument 40 does not exist.
        uint8_t octave;
        uint16_t instrument;
        int16_t octaveVue, instrumentVue;
        const char *quoi;
    } cas[] = {
        {0, 1, 3, -1, "none kept: octave 3, every instrument"},
        {5, 1, 5, 1, "both kept"},
        {7, 0xFFFF, 7, -1, "every instrument"},
        {12, 0, 3, 0, "an octave out of range falls back to 3"},
        {4, 40, 4, -1, "an instrument the score lacks: every instrument"},
    };
    for (const auto &c : cas) {
        DocumentLecture d(1, 2);
        ASSERT_GE((*d.partition)->nbInstruments, 2) << c.quoi;
        d.doc->natif.modeChoixInstrument = c.octave;
        d.doc->natif.indexChoixInstrument = c.instrument;
        d.MetDevant(true);
        Rafraichit();
        ASSERT_EQ(GetDocumentClavierVirtuel(), d.doc) << c.quoi;
        EXPECT_EQ((int)GetVueClavierVirtuel()->premiereOctave, c.octaveVue) << c.quoi;
        EXPECT_EQ(GetVueClavierVirtuel()->instrument, c.instrumentVue) << c.quoi;
        // The palette follows d.doc by its address, so it has to be told of the closing before d
        // is destroyed at the end of the turn.
        FermetureDocumentPalettes(d.doc);
    }
}

TEST_F(ClavierVirtuel, ADocumentThatClosesIsForgotten)
{
    Ouvre();
    DocumentLecture d(1, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    Rafraichit();
    ASSERT_EQ(GetDocumentClavierVirtuel(), d.doc) << "the palette follows the played document";
    FermetureDocumentPalettes(d.doc);
    EXPECT_EQ(GetDocumentClavierVirtuel(), nullptr);
}

// The help line over the keys follows the MIDI input switch in force: a
// click enters its note at the caret, or only sounds.
TEST_F(ClavierVirtuel, TheKeysHelpSaysWhetherAClickEntersItsNote)
{
    EnregistrePaletteAide();
    DescripteurPalette *aide = GetPaletteParId(kPaletteAide);
    OuvrePalette(aide, 0, 0, 0);
    ASSERT_NE(aide->dialogue, nullptr);
    Ouvre();
    // The call returns the earlier setting, which is put back before the checks. Both help texts
    // are copied into strings because the second hover replaces the first text.
    const Boolean avant = SetEntreeMidiActive(1);
    AideSurvolPalette(p->dialogue, kItemClavierTouches);
    const std::string allumee = GetTexteAide();
    SetEntreeMidiActive(0);
    AideSurvolPalette(p->dialogue, kItemClavierTouches);
    const std::string eteinte = GetTexteAide();
    SetEntreeMidiActive(avant);
    FermePalette(aide, 1);
    EXPECT_NE(allumee.find("enter it at the caret (MIDI input is on"), std::string::npos) << allumee;
    EXPECT_NE(eteinte.find("nothing is entered (MIDI input is off"), std::string::npos) << eteinte;
}

// The first-octave slider of a keyboard from C2 (MIDI 36, the default)
// reads 2, as C4 is middle C; moved up an octave, 3.
TEST_F(ClavierVirtuel, TheFirstOctaveIsNumberedWithMiddleCAsC4)
{
    Ouvre();
    ASSERT_EQ(GetVueClavierVirtuel()->premiereOctave, 3) << "the keyboard starts at C2 (36 / 12)";
    ControlHandle c = CarboniseGetDialogItemAsControl(p->dialogue, kItemClavierOctave);
    ASSERT_NE(c, nullptr);
    char texte[256];
    // The control holds 3, that is 36 / 12, and shows one less: middle C, MIDI 60, gives 60 / 12 =
    // 5 and reads C4. A value of 4 therefore reads "3".
    ASSERT_TRUE(TexteValeurPotard(c, kPotardValeurAffichee, texte));
    EXPECT_STREQ(texte, "2");
    SetValeurControle(p->dialogue, kItemClavierOctave, 4);
    ASSERT_TRUE(TexteValeurPotard(c, kPotardValeurAffichee, texte));
    EXPECT_STREQ(texte, "3");
}

}  // namespace clavier_virtuel_test
