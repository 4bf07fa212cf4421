// The karaoke window on the test's own display, driven with xdotool while
// its loop runs: one strip per lyrics staff with the sung syllable in red,
// the page marking it, Tab cycling through the staves, a tempo changed in
// the window back after closing, the size knob turned by a drag around its
// dial, and "Karaoke.cfg" read (its size index clamped to the table) and
// written with one block.
#include "BreFenetreKaraoke.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BrePlayKit.h"
#include "ArithmetiqueMesures.h"
#include "BreStyles.h"
#include "ChildProcess.h"
#include "DialoguesApplicationTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "LectureTestSupport.h"
#include "LignesTexte.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bre_fenetre_karaoke_test {

namespace {

// The user: xdotool at the loop's first turn; once it is done and the
// window had time to take its keys, `fin` reads the window and closes it.
struct Utilisateur {
    std::vector<std::string> args;
    // When set, gives the arguments once the window is up.
    std::vector<std::string> (*prepare)(ContexteDialogue *) = nullptr;
    ChildProcess outil;
    bool lance = false, fini = false;
    std::chrono::steady_clock::time_point apres;
    void (*fin)() = nullptr;
};
Utilisateur *gUtilisateur = nullptr;

void Tour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    Utilisateur *u = gUtilisateur;
    if (!u || !c || c->idRessource != kDialogueKaraoke)
        return;
    if (!u->lance) {
        u->lance = true;
        std::vector<std::string> a = u->prepare ? u->prepare(c) : u->args;
        a.insert(a.begin(), "xdotool");
        EXPECT_TRUE(u->outil.Start("xdotool", a));
        return;
    }
    if (!u->fini) {
        const int statut = u->outil.Wait(0);
        if (statut == -1 && u->outil.Running())
            return;
        EXPECT_EQ(statut, 0) << "xdotool";
        u->fini = true;
        u->apres = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        return;
    }
    if (std::chrono::steady_clock::now() < u->apres)
        return;
    if (u->fin) {
        auto f = u->fin;
        u->fin = nullptr;
        f();
    }
    SetChoixDialogueForce(1, 0);
}

struct ImageFenetre {
    ScreenImage image;
    int Compte(int x0, int y0, int x1, int y1, bool (*test)(const uint8_t *)) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(image.height, y1); y++)
            for (int x = std::max(0, x0); x < std::min(image.width, x1); x++)
                n += test(image.At(x, y));
        return n;
    }
};

bool Rouge(const uint8_t *p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool Jaune(const uint8_t *p) { return p[0] > 230 && p[1] > 200 && p[2] < 110; }

// Rows of the window holding red pixels, gathered into bands.
std::vector<std::pair<int, int>> BandesRouges(const ScreenImage &im)
{
    std::vector<std::pair<int, int>> bandes;
    for (int y = 0; y < im.height; y++) {
        bool rouge = false;
        for (int x = 0; x < im.width && !rouge; x++)
            rouge = Rouge(im.At(x, y));
        if (!rouge)
            continue;
        if (!bandes.empty() && bandes.back().second >= y - 2)
            bandes.back().second = y;
        else
            bandes.push_back({y, y});
    }
    return bandes;
}

struct FenetreKaraokeX : DialoguesApplication {
    Utilisateur u;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
    }
    void TearDown() override
    {
        gUtilisateur = nullptr;
        DialoguesApplication::TearDown();
    }
    void Joue(std::vector<std::string> args, void (*fin)())
    {
        u.args = std::move(args);
        u.fin = fin;
        gUtilisateur = &u;
        ProcIdleDialogue = Tour;
        SetValeurDialogueCourant(1);
    }
    // A staff of four quarter notes a bar with lyrics in bar 0.
    static void Chante(DocumentLecture &d, int16_t i, const char *mots)
    {
        PorteeHdl p = d.Portee(i);
        (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        for (int k = 0; k < 8; k++)
            notes.push_back({(int8_t)(60 + k % 5), kTicksNoire, 0});
        AjouteNotes(p, notes);
        DefLigneTexte *l = &(*p)->ligneTexte1;
        l->valeur32 = 3;
        l->hauteurRangee = 20;
        l->styleB.police = GetPoliceStandard(1);
        l->styleB.taille = 12;
        (*p)->ligneParolesPresente = 1;
        SetTexteElementPortee(p, 0, 0, 1, mots, nullptr);
    }
    static std::string Reglages()
    {
        FILE *f = OuvreFichierPrefs("Karaoke.cfg", "r");
        if (!f)
            return std::string();
        std::string s;
        char b[512];
        size_t n;
        while ((n = fread(b, 1, sizeof b, f)) > 0)
            s.append(b, n);
        fclose(f);
        return s;
    }
};

EtatKaraoke gEtat;
ImageFenetre gImage;
ReglagesKaraoke gReglages;

void LitFenetre()
{
    GetEtatKaraoke(&gEtat);
    GetReglagesKaraoke(&gReglages);
    EXPECT_TRUE(CaptureWindow(MainWindowId(), gImage.image));
}

} // namespace

TEST_F(FenetreKaraokeX, ThreeLyricsStavesGiveThreeStripsWithTheSungSyllableAndTabCyclesThem)
{
    DocumentLecture d(2, 3, 120);
    Chante(d, 0, "one two three four ");
    Chante(d, 1, "un deux trois quatre ");
    Chante(d, 2, "eins zwei drei vier ");
    // Four Tabs over three staves: 1, 2, 0, 1.
    Joue({"key", "--delay", "120", "Tab", "Tab", "Tab", "Tab"}, LitFenetre);
    FenetreKaraoke(d.doc, false, false, false);
    EXPECT_EQ(gEtat.nbAffichages, 3);
    EXPECT_EQ(gEtat.courant, 1) << "Tab cycles through the staves";
    const std::vector<std::pair<int, int>> bandes = BandesRouges(gImage.image);
    EXPECT_GE(bandes.size(), 3u) << "one strip per staff shows its sung syllable in red";
    EXPECT_GT(gImage.Compte(0, 0, gImage.image.width, gImage.image.height, Jaune), 20)
        << "the page marks the sung syllable";
}

TEST_F(FenetreKaraokeX, ATempoChangedInTheWindowIsBackAfterClosingAndTheSettingsAreWritten)
{
    // A block with only the size index: 18-point lyrics, the rest default.
    FILE *f = OuvreFichierPrefs("Karaoke.cfg", "w");
    ASSERT_NE(f, nullptr);
    fputs("DebutKaraoke\n\tTailleCar 4\nFinKaraoke\n", f);
    fclose(f);
    DocumentLecture d(2, 1, 100);
    Chante(d, 0, "la li lo lu ");
    const int16_t volume = (*d.partition)->instruments[(*d.Portee(0))->indexInstrument].volume;
    Joue({"key", "--delay", "100", "Right", "Right", "Right", "plus", "Up"}, LitFenetre);
    FenetreKaraoke(d.doc, false, true, true);
    EXPECT_EQ(gReglages.tailleCar, 4);
    EXPECT_EQ(TailleCarKaraoke(gReglages.tailleCar), 18);
    EXPECT_EQ((*d.partition)->tempo, 100) << "the score's tempo is back";
    EXPECT_EQ((*d.partition)->instruments[(*d.Portee(0))->indexInstrument].volume, volume);
    EXPECT_EQ(GetTranspositionLecture(), 0);
    const std::string cfg = Reglages();
    size_t blocs = 0;
    for (size_t i = cfg.find("DebutKaraoke"); i != std::string::npos; i = cfg.find("DebutKaraoke", i + 1))
        blocs++;
    EXPECT_EQ(blocs, 1u) << cfg;
    EXPECT_NE(cfg.find("TailleCar 4"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("FinKaraoke"), std::string::npos) << cfg;
}

namespace {

// A press at the top of the size knob's dial, then the pointer swung
// anticlockwise round its left side down to its lower left, where the
// knob's scale begins. A straight slider would follow the pointer's small
// move to the left instead and stop near its first third.
std::vector<std::string> TourneTaille(ContexteDialogue *c)
{
    Rect r;
    GetRectItem(c->dialogue, 8, &r);
    // The dial is 30 pixels square at the top of the item, centred.
    Point centre = {(int16_t)(r.top + 15), (int16_t)((r.left + r.right) / 2)};
    _SetPort(GetDialogPort(c->dialogue));
    LocalToGlobal(&centre);
    auto X = [&](int dx) { return std::to_string(centre.h + dx); };
    auto Y = [&](int dy) { return std::to_string(centre.v + dy); };
    return {"mousemove", X(0),   Y(-12), "sleep",   "0.3",   "mousedown", "1",     "sleep", "0.3", "mousemove",
            X(-12),      Y(0),   "sleep", "0.3",    "mousemove", X(-10), Y(10),    "sleep", "0.3", "mouseup", "1"};
}

} // namespace

TEST_F(FenetreKaraokeX, SwingingRoundTheSizeKnobSetsTheLyricsSize)
{
    FILE *f = OuvreFichierPrefs("Karaoke.cfg", "w");
    ASSERT_NE(f, nullptr);
    fputs("DebutKaraoke\n\tTailleCar 5\nFinKaraoke\n", f);
    fclose(f);
    DocumentLecture d(2, 1, 100);
    Chante(d, 0, "la li lo lu ");
    u.prepare = TourneTaille;
    Joue({}, LitFenetre);
    FenetreKaraoke(d.doc, false, false, false);
    EXPECT_LE(gReglages.tailleCar, 1) << "the knob was not turned down to the start of its scale";
    const std::string cfg = Reglages();
    EXPECT_NE(cfg.find("TailleCar " + std::to_string(gReglages.tailleCar)), std::string::npos) << cfg;
}

TEST(ReglagesKaraoke, ASizeIndexPastTheTableIsClampedToItsLastSize)
{
    const int16_t cas[][2] = {{4, 18}, {12, 78}, {-3, 9}, {0, 9}, {9, 78}};
    for (const auto &c : cas)
        EXPECT_EQ(TailleCarKaraoke(c[0]), c[1]) << c[0];
}

}  // namespace bre_fenetre_karaoke_test
