// The event dispatch on events made here, over windows and dialogs of the
// real Window and Dialog Managers without a display: updates drawn through
// the window's routine, activation of every pane's scroll bars, suspend and
// resume, clicks in the menu bar and on title bars, Command keys reaching
// the menu handler, and idle turns. One test runs the whole loop under Xvfb
// and asks it to quit through the window manager's close request.
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreEvenements.h"
#include "BrePalettes.h"
#include "BreMenus.h"
#include "BreCommandes.h"
#include "ControlData.h"
#include "Controls.h"
#include "Dialogs.h"
#include "MainWindowTestSupport.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "Memory.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "Resources.h"
#include "WindowTracking.h"
#include "WinterSysStubs.h"
#include "XvfbDisplay.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>


// The loop's waits, watched when sSurveilleAttentes is set: every sleep it
// asks for while idle, and after enough idle turns the close request of
// the window manager, sent to the main window as a user's click on the
// close button would.
static bool sSurveilleAttentes;
static int sNbAttentesVides, sNbSommeilsInattendus;
static int sTubeRapport = -1;

static void DemandeFermetureMainWindow()
{
    Display *d = MainDisplay();
    Window w = MainWindowId();
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// Run at the loop's first idle wait, once the start-up has installed the
// menu bar and its own menu handler.
static void (*sApresDemarrage)(void);

extern "C" Boolean WaitNextEvent(uint16_t mask, EventRecord *event, int32_t sleep, RgnHandle mouseRgn)
{
    typedef Boolean (*Attente)(uint16_t, EventRecord *, int32_t, RgnHandle);
    static Attente reelle = (Attente)dlsym(RTLD_NEXT, "WaitNextEvent");
    const Boolean trouve = reelle(mask, event, sleep, mouseRgn);
    if (sSurveilleAttentes && !trouve) {
        if (sleep != 5)
            sNbSommeilsInattendus++;
        if (++sNbAttentesVides == 1 && sApresDemarrage)
            sApresDemarrage();
        if (sNbAttentesVides == 20)
            DemandeFermetureMainWindow();
    }
    return trouve;
}

// The mouse buttons the loop reads: the real ones unless a test holds one.
static int16_t sBoutonsTenus = -1;

extern "C" int16_t TeloGetMouseButtons(void)
{
    typedef int16_t (*Boutons)(void);
    static Boutons reelle = (Boutons)dlsym(RTLD_NEXT, "TeloGetMouseButtons");
    return sBoutonsTenus >= 0 ? sBoutonsTenus : reelle();
}

namespace {

const OSType kMarqueDocument = 0x53446F63; // 'SDoc'
const int32_t kChoixQuitter = (1001 << 16) | 24;

using namespace dialogtest;

// Controls of every kind answer part 1 inside their bounds and count the
// times they are drawn.
int gNbDessins;

int32_t DefinitionSimple(int16_t, ControlHandle c, int16_t message, intptr_t parameter)
{
    if (message == drawCntl) {
        gNbDessins++;
        return 0;
    }
    if (message != testCntl)
        return 0;
    Point p;
    p.v = (int16_t)(parameter & 0xFFFF);
    p.h = (int16_t)((uint32_t)parameter >> 16);
    return Inside(p, (*c)->contrlRect) ? 1 : 0;
}

void EnregistreDefinitions() { RegisterDefinitions({0, 1, 23, 62}, DefinitionSimple); }

// A 'DITL' holding one user item.
Handle DitlUnItem(Rect r) { return MakeDITL({{r, 0, ""}}); }

// Menu 1001 with Quit as item 24 on Command-Q, in the bar.
void InstalleMenuFichier()
{
    MenuHandle fichier = NewMenu(1001, "File");
    for (int i = 1; i <= 24; i++)
        AppendMenuItemUTF(fichier, i == 24 ? "Quit" : "Item");
    SetItemCmd(fichier, 24, 'Q');
    _InsertMenu(fichier, 0);
}

std::vector<int32_t> gChoix;
void NoteChoix(int32_t choix) { gChoix.push_back(choix); }

EventRecord Evenement(uint16_t what, uint64_t message, uint16_t modifiers = 0, Point ou = {0, 0})
{
    EventRecord e = {};
    e.what = what;
    e.message = message;
    e.modifiers = modifiers;
    e.where = ou;
    return e;
}

uint64_t Message(WindowPtr w) { return (uint64_t)(uintptr_t)w; }

struct EvenementsTest : ::testing::Test {
    std::vector<std::unique_ptr<SDoc>> docs;

    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitMenus();
        EnregistreDefinitions();
        FlushEvents(everyEvent, 0);
        gChoix.clear();
        gNbDessins = 0;
        SetGestionnaireMenu(NoteChoix);
    }

    void TearDown() override
    {
        for (auto &doc : docs)
            RetireFenetreDocument(doc.get());
        while (WindowPtr w = WindowList) {
            if (w->windowKind == kDialogWindowKind)
                DisposeDialog(w);
            else
                DisposeWindow(w);
        }
        if (MenuHandle fichier = GetMHandle(1001)) {
            _DeleteMenu(1001);
            DisposeMenu(fichier);
        }
    }

    DialogPtr Dialogue(Rect r, intptr_t refCon = 0)
    {
        return NewCDialog(nullptr, &r, "d", 1, 0, (WindowPtr)(intptr_t)-1, 1, refCon, DitlUnItem({10, 10, 40, 60}));
    }

    // A score or editor document window: a dialog whose reference value is
    // its document record.
    DialogPtr FenetreDocument(Rect r, int32_t genre, SDoc **sortie = nullptr)
    {
        docs.push_back(std::make_unique<SDoc>());
        SDoc *doc = docs.back().get();
        doc->marque = kMarqueDocument;
        doc->genre = genre;
        if (sortie)
            *sortie = doc;
        doc->dialogue = Dialogue(r, (intptr_t)doc);
        // Document windows are known through the application's window list.
        AjouteFenetre(kFenetreDocument, "", true)->document = doc;
        return doc->dialogue;
    }

    // A point on the window's title bar, checked with the hit test.
    static Point Titre(WindowPtr w)
    {
        Rect s = (*w->strucRgn)->rgnBBox;
        Point p = {(int16_t)(s.top + 4), (int16_t)((s.left + s.right) / 2)};
        WindowPtr touchee = nullptr;
        EXPECT_EQ(inDrag, _FindWindow(p, &touchee));
        EXPECT_EQ(w, touchee);
        return p;
    }
};

} // namespace

TEST_F(EvenementsTest, WindowKindsFollowTheDocumentKind)
{
    SDoc *score = nullptr, *editeur1 = nullptr, *editeur2 = nullptr;
    DialogPtr ws = FenetreDocument({50, 50, 200, 300}, 0, &score);
    DialogPtr w1 = FenetreDocument({60, 60, 210, 310}, 1, &editeur1);
    DialogPtr w2 = FenetreDocument({70, 70, 220, 320}, 2, &editeur2);
    DialogPtr autre = Dialogue({80, 80, 230, 330});

    struct Cas {
        WindowPtr w;
        SDoc *doc;
        bool document, score, editeur1, editeur2;
    };
    const Cas cas[] = {
        {ws, score, true, true, false, false},     {w1, editeur1, true, false, true, false},
        {w2, editeur2, true, false, false, true},  {autre, nullptr, false, false, false, false},
        {nullptr, nullptr, false, false, false, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.w == autre ? "plain dialog" : c.w ? "document" : "null");
        EXPECT_EQ(c.document, EstFenetreDocument(c.w) != 0);
        EXPECT_EQ(c.score, EstFenetreDocumentScore(c.w) != 0);
        EXPECT_EQ(c.editeur1, EstFenetreEditeur1(c.w) != 0);
        EXPECT_EQ(c.editeur2, EstFenetreEditeur2(c.w) != 0);
        EXPECT_EQ(c.editeur1 || c.editeur2, EstFenetreEditeur(c.w) != 0);
        EXPECT_EQ(c.score, EstFenetreScore(c.doc) != 0);
        EXPECT_EQ(c.editeur1 || c.editeur2, EstDocumentEditeur(c.doc) != 0);
    }
}

// A dialog's update is drawn and its region emptied; a window no dialog
// owns keeps its update waiting.
TEST_F(EvenementsTest, UpdateDrawsDialogItemsAndIgnoresForeignWindows)
{
    DialogPtr d = Dialogue({100, 100, 300, 400});
    Rect plain = {100, 500, 300, 800};
    WindowPtr w = NewCWindow(nullptr, &plain, "w", 1, 0, (WindowPtr)(intptr_t)-1, 1, 0);
    ASSERT_TRUE(d && w);
    EXPECT_FALSE(EmptyRgn(d->updateRgn)) << "a new window awaits its first drawing";
    EXPECT_FALSE(EmptyRgn(w->updateRgn));

    gNbDessins = 0;
    EventRecord e = Evenement(updateEvt, Message(d));
    EXPECT_EQ(1, TraiteEvenement(&e, nullptr, nullptr));
    EXPECT_GT(gNbDessins, 0) << "the user item was drawn";
    EXPECT_TRUE(EmptyRgn(d->updateRgn));

    e = Evenement(updateEvt, Message(w));
    TraiteEvenement(&e, nullptr, nullptr);
    EXPECT_FALSE(EmptyRgn(w->updateRgn));
}

// Activation switches the scroll bars of every pane of a document window,
// and leaves other dialogs' controls alone.
TEST_F(EvenementsTest, ActivationHilitesTheScrollBarsOfEveryPane)
{
    SDoc *doc = nullptr;
    DialogPtr d = FenetreDocument({100, 100, 400, 500}, 0, &doc);
    docs.push_back(std::make_unique<SDoc>());
    SDoc *second = docs.back().get();
    doc->paneSuivante = second;
    Rect r1 = {10, 280, 150, 296}, r2 = {150, 280, 290, 296};
    doc->ascenseurV = NewControl(d, &r1, "", 1, 0, 0, 100, 16, 0);
    second->ascenseurV = NewControl(d, &r2, "", 1, 0, 0, 100, 16, 0);
    ASSERT_TRUE(doc->ascenseurV && second->ascenseurV);

    EventRecord e = Evenement(activateEvt, Message(d), 0);
    TraiteEvenement(&e, nullptr, nullptr);
    EXPECT_EQ(255, (*doc->ascenseurV)->contrlHilite);
    EXPECT_EQ(255, (*second->ascenseurV)->contrlHilite);

    e = Evenement(activateEvt, Message(d), activeFlag);
    TraiteEvenement(&e, nullptr, nullptr);
    EXPECT_EQ(0, (*doc->ascenseurV)->contrlHilite);
    EXPECT_EQ(0, (*second->ascenseurV)->contrlHilite);
}

// Only an OS event with 1 in its top byte is a suspend/resume event; it
// sets the foreground flag from bit 0 and moves the front window's
// highlight with it.
TEST_F(EvenementsTest, SuspendAndResumeFollowTheMessage)
{
    DialogPtr d = Dialogue({100, 100, 300, 400});
    ASSERT_TRUE(d->hilited);
    struct Cas {
        uint64_t message;
        bool devant, surligne;
    };
    const Cas cas[] = {
        {0x01000000, false, false}, // suspend
        {0xFA000000, false, false}, // mouse moved: nothing changes
        {0x01000001, true, true},   // resume
        {0x02000000, true, true},   // another OS message: ignored
        {0x01000002, false, false}, // bit 0 alone decides
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.message);
        EventRecord e = Evenement(osEvt, c.message);
        TraiteEvenement(&e, nullptr, nullptr);
        EXPECT_EQ(c.devant, EstApplicationDevant() != 0);
        EXPECT_EQ(c.surligne, d->hilited != 0);
    }
}

// A click in the menu bar hands the menu selection to the installed handler,
// even when nothing was chosen.
TEST_F(EvenementsTest, MenuBarClickGoesToTheMenuHandler)
{
    // The bar's band, as the main window gives it on a display.
    TeloMenuBarGrafPort.portRect = Rect{0, 0, 22, 1024};
    InstalleMenuFichier();
    Rect barre;
    SystemDependantGetRectMenu(&barre);
    Point p = {(int16_t)(barre.top + 2), (int16_t)(barre.right - 2)};
    EventRecord e = Evenement(mouseDown, 0, 0, p);
    TraiteEvenement(&e, nullptr, nullptr);
    EXPECT_EQ(std::vector<int32_t>{0}, gChoix);
}

// Command keys become menu choices through the menu's keyboard equivalent;
// a key without Command never reaches the menus.
TEST_F(EvenementsTest, CommandKeysReachTheMenuHandler)
{
    InstalleMenuFichier();

    EventRecord e = Evenement(keyDown, (12 << 8) | 'q', cmdKey);
    TraiteEvenement(&e, nullptr, nullptr);
    e = Evenement(keyDown, (12 << 8) | 'q');
    TraiteEvenement(&e, nullptr, nullptr);
    EXPECT_EQ(std::vector<int32_t>{kChoixQuitter}, gChoix);
}

// A click on the title bar of a score window behind brings it forward; an
// editor behind, or a window of no known kind, stays where it is.
TEST_F(EvenementsTest, TitleBarClickBringsOnlyScoreWindowsForward)
{
    struct Cas {
        const char *nom;
        int32_t genre; // -1 a plain dialog
        bool devant;
    };
    const Cas cas[] = {{"score", 0, true}, {"editor", 2, false}, {"plain", -1, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        DialogPtr cible = c.genre < 0 ? Dialogue({100, 100, 300, 400}) : FenetreDocument({100, 100, 300, 400}, c.genre);
        DialogPtr dessus = Dialogue({200, 450, 400, 800});
        ASSERT_EQ(dessus, FrontWindow());
        const Rect avant = (*cible->strucRgn)->rgnBBox;
        EventRecord e = Evenement(mouseDown, 0, 0, Titre(cible));
        TraiteEvenement(&e, nullptr, nullptr);
        EXPECT_EQ(c.devant, FrontWindow() == cible);
        const Rect apres = (*cible->strucRgn)->rgnBBox;
        EXPECT_TRUE(avant.left == apres.left && avant.top == apres.top) << "the button is up: nothing moved";
        DisposeDialog(dessus);
        DisposeDialog(cible);
    }
}

// With nothing to do, a loop turn sleeps 5 ticks and asks no editor loop to
// end.
TEST_F(EvenementsTest, IdleTurnSleepsFiveTicks)
{
    EXPECT_EQ(5, GetSommeilBoucle());
    int16_t item = -7;
    EXPECT_TRUE(PasBoucleEvenements(&item));
    EXPECT_EQ(-7, item) << "no click, no item";
}

// A button held outside any tracking (a press on the window's background)
// wakes the loop on each pointer motion; between motions a turn sleeps one
// tick instead of spinning a processor until the release.
TEST_F(EvenementsTest, HeldButtonTurnSleepsATick)
{
    sBoutonsTenus = 1;
    EXPECT_EQ(1, GetSommeilBoucle());
    sBoutonsTenus = 0;
    EXPECT_EQ(5, GetSommeilBoucle()) << "released: the idle sleep again";
    sBoutonsTenus = -1;
}

// The whole loop under a display: the start-up runs, the loop waits 5 ticks
// a turn while idle (never spinning), and the close request of the window
// manager becomes the Quit command of the program's own menu bar, which
// ends the process with status 0.
TEST(BoucleEvenementsTest, LoopIdlesInTheWaitAndEndsWhenAsked)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    int tube[2];
    ASSERT_EQ(0, pipe(tube));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(tube[0]);
        sTubeRapport = tube[1];
        OpenFocusedMainWindow();
        if (::testing::Test::HasFatalFailure())
            _exit(10);
        InitMenus();
        // The program's resources, where the start-up finds its menu bar.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        if (OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()) <= 0)
            _exit(11);
        // The quit runs the program's own command, which ends the process
        // with exit: the report goes out from an exit handler, registered
        // after the start-up's own so that it runs first.
        sApresDemarrage = [] {
            atexit([] {
                const bool barre = GetMHandle(1001) && GetGestionnaireMenu() == GestionnaireMenu;
                std::string rapport = std::to_string(sNbAttentesVides) + " " + std::to_string(sNbSommeilsInattendus) +
                                      " " + std::to_string(barre) + "\n";
                if (write(sTubeRapport, rapport.data(), rapport.size()) < 0)
                    _exit(12);
                // The help palette the start-up opened goes the way the
                // program's exit handler takes it.
                FermeToutesPalettesEtSauve();
                // The menus' help handlers sit in packed records the leak
                // checker cannot follow: free the bar before it looks.
                for (int16_t id = 127; id <= 1012; id++)
                    if (MenuHandle m = GetMHandle(id)) {
                        _DeleteMenu(id);
                        DisposeMenu(m);
                    }
            });
        };
        sSurveilleAttentes = true;
        BoucleEvenements();
    }
    close(tube[1]);
    std::string rapport;
    char tampon[64];
    pollfd pf = {tube[0], POLLIN, 0};
    while (poll(&pf, 1, 30000) > 0) {
        ssize_t n = read(tube[0], tampon, sizeof tampon);
        if (n <= 0)
            break;
        rapport.append(tampon, (size_t)n);
    }
    close(tube[0]);
    int etat = 0;
    pid_t fini = 0;
    for (int i = 0; i < 200 && (fini = waitpid(pid, &etat, WNOHANG)) == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (fini == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &etat, 0);
        FAIL() << "the loop did not end";
    }
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(0, WEXITSTATUS(etat));
    int vides = 0, inattendus = -1, barre = 0;
    ASSERT_EQ(3, sscanf(rapport.c_str(), "%d %d %d", &vides, &inattendus, &barre)) << rapport;
    EXPECT_EQ(1, barre) << "the start-up's own bar and menu handler were in place";
    EXPECT_GE(vides, 20) << "the quit request came after the idle turns";
    EXPECT_EQ(0, inattendus) << "every idle wait slept 5 ticks";
}
