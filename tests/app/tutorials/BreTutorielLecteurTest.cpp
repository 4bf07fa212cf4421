// The tutorial player on a fake tick clock: frame times, the pointer's
// glide in stages, frames reached by index, pictures fitted into the
// caller's rectangle, click sequences and the frame's score.
#include "BreTutorielLecteur.h"
#include "BreTutorielImages.h"
#include "TutorielTestSupport.h"

#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFenetreVideo.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreOuvreSauve.h"
#include "DriverJournal.h"
#include "OuvreSauveTestSupport.h"
#include "TailleFichiersLimiteeTestSupport.h"

#include "ColorManager.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "Shapes.h"
#include "SoundManager.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace bre_tutoriel_lecteur_test {

using namespace tutoriel_test;
// Drives the tutorial player one step at a time on a clock the tests set, and reads the outcome
// from pixels, player fields and a journal of sounds and waits. Projet builds a project in memory,
// makes an offscreen window the current port and installs the fake clock, pause and sound; Demarre
// starts play, and Pas sets the tick before it runs one step. The hooks and the current port
// outlive a test, so the Projet destructor puts them back. The ScoreTutoriel tests go on to real
// playback of scores held in frames and look for temporary files left behind.
typedef std::vector<uint8_t> Octets;

static uint32_t sTicks;
static uint32_t Horloge(void) { return sTicks; }
static std::vector<std::string> sJournal;
static void Pause(int32_t t) { sJournal.push_back("wait " + std::to_string(t)); }
static void Son(int16_t id) { sJournal.push_back("snd " + std::to_string(id)); }

TEST(LecteurTutoriel, FrameTimesAndPointerStagesFollowTheTicks)
{
    // Durations are in milliseconds and ticks run 60 a second: 1000 adds 60, 10 is worth 0.6 of a
    // tick and adds nothing, and 70000, more than 16 bits hold, adds 4200.
    EXPECT_EQ(EcheanceFrameTutoriel(500, 1000), 560u);
    EXPECT_EQ(EcheanceFrameTutoriel(500, 10), 500u);
    EXPECT_EQ(EcheanceFrameTutoriel(500, 70000), 4700u);
    // A stage is 4 pixels for each tick gone by, at most 30; with no tick gone by it is 0, so the
    // pointer stays.
    EXPECT_EQ(EtapeCurseurTutoriel(12), 30); // 48 capped
    EXPECT_EQ(EtapeCurseurTutoriel(2), 8);
    EXPECT_EQ(EtapeCurseurTutoriel(0), 0);
    // The longer axis moves a full stage and the other in proportion: for (100, 60) and a stage of
    // 30, the pointer goes 30 across and 60 * 30 / 100 = 18 down. A distance shorter than the
    // stage is covered whole, and a null distance must not divide by zero.
    struct Cas {
        int32_t dh, dv, etape, h, v;
    } cas[] = {
        {0, 200, 30, 0, 30},    // straight down, never sideways
        {100, 60, 30, 30, 18},  // (100, 100) to (200, 160)
        {-100, -60, 30, -30, -18},
        {10, 4, 30, 10, 4},     // the last stage stops at the destination
        {0, 0, 30, 0, 0},
    };
    for (const Cas &c : cas) {
        int32_t h = 0, v = 0;
        DeplacementCurseurTutoriel(c.dh, c.dv, c.etape, &h, &v);
        EXPECT_EQ(h, c.h) << c.dh << "," << c.dv;
        EXPECT_EQ(v, c.v) << c.dh << "," << c.dv;
    }
}

// A project of frames of one colour each (pixel words), with a 4 x 4
// white pointer sprite (monochrome: AND 0, XOR 1) at the given places.
struct Projet {
    ProjetTutoriel p;
    Offscreen *fenetre = nullptr;
    // The port that was current before, given back by the destructor.
    GrafPtr avant;
    // Makes one frame for each colour; curseurs is read at the same indexes, so it must be at
    // least as long as couleurs.
    Projet(int w, int h, const std::vector<uint16_t> &couleurs, const std::vector<Point> &curseurs)
    {
        memset(&p, 0, sizeof p);
        p.largeur = (int16_t)w;
        p.hauteur = (int16_t)h;
        p.rectAffichage = Rect{0, 0, (int16_t)h, (int16_t)w};
        p.limiteFrames = kLimiteFramesTutoriel; // as loading leaves it
        for (size_t i = 0; i < couleurs.size(); i++) {
            const uint16_t c = couleurs[i];
            const Octets mots = Mots(w, h, [c](int, int) { return c; });
            Ptr code = nullptr;
            int32_t n = 0;
            EXPECT_TRUE(CodeRLETutoriel(mots.data(), (int32_t)mots.size(), &code, &n));
            // The index is clamped to the end of the list, so 9999 appends and the new frame is
            // number i.
            InsereFrameTutoriel(&p, 9999);
            const uint8_t sprite[] = {0, 0, 0, 0, 0, 0xF0, 0xF0, 0xF0, 0xF0};
            const Point pt = curseurs[i];
            // Point holds v before h, and Rect runs top, left, bottom, right: Point{160, 200} puts
            // the sprite's left edge at 200 and its top at 160.
            const Rect r = {pt.v, pt.h, (int16_t)(pt.v + 4), (int16_t)(pt.h + 4)};
            // The final argument is the frame's click code; 0 plays no sound.
            SetDataFrame(&p, (int32_t)i, code, n, sprite, &r, sizeof sprite, 0);
            // The coder hands back a new block on each pass, freed here once the frame has been
            // given its data.
            DisposePtrMem(code);
        }
        // Must come after the loop: a frame's destination is the pointer place of the frame that
        // follows it.
        CalculeDestinationsCurseur(&p);
        avant = qd.thePort;
        fenetre = TeloCreatePortOffscreenScaled((int16_t)w, (int16_t)h, 32, 1);
        // PasTutoriel is given no port, so the window has to be the current one for Px to find
        // what was drawn.
        _SetPort(fenetre);
        FixeHorlogeTutoriel(Horloge);
        FixePauseTutoriel(Pause);
        FixeProcSonTutoriel(Son);
        sJournal.clear();
    }
    // The player is reset while its project still exists, and the old port is made current before
    // the window closes, so the current port is never a closed one. Clearing the hooks keeps later
    // tests off the fake clock and the journal.
    ~Projet()
    {
        RemiseAZeroTutoriel(&p);
        LibereProjetTutoriel(&p);
        _SetPort(avant);
        TeloClosePortOffscreen(fenetre);
        FixeHorlogeTutoriel(nullptr);
        FixePauseTutoriel(nullptr);
        FixeProcSonTutoriel(nullptr);
    }
    // Starts play as the window does after loading.
    void Demarre()
    {
        // Frame 0 is chosen while paused, because going to a frame leaves the player paused; play
        // then has to be resumed or no step would advance.
        RedemarreTutoriel(&p);
        PauseTutoriel(&p);
        AllerAFrameTutoriel(&p, 0);
        ReprendTutoriel(&p);
    }
    void Pas(uint32_t tick)
    {
        sTicks = tick;
        PasTutoriel(&p);
    }
    // Red, green, blue of the window.
    Octets Px(int x, int y) const
    {
        // Rows are found by the port's own row size, which may exceed width * 4. A pixel's bytes
        // lie blue, green, red, so they are returned in reverse.
        const uint8_t *q = (const uint8_t *)TeloGetBufferOffscreen(fenetre) + y * TeloGetRowBytesPort(fenetre) + x * 4;
        return {q[2], q[1], q[0]};
    }
};

TEST(LecteurTutoriel, FramesFollowWhenThePointerHasGlidedToItsNextPlace)
{
    // Frame 0 red with the pointer at (100, 100), frame 1 blue with it at
    // (200, 160).
    Projet projet(320, 240, {0x7C00, 0x001F}, {Point{100, 100}, Point{160, 200}});
    projet.Demarre();
    EXPECT_EQ(NumeroFrameAfficheeTutoriel(&projet.p), 0);
    // The first step shows frame 0 and sets its deadline; the default duration is worth 60 ticks,
    // hence 560.
    projet.Pas(500);
    EXPECT_EQ(projet.p.frameCourante, 0);
    EXPECT_EQ(projet.p.tickEcheance, 560u);
    // Five-bit colour components are shifted up by three, so full red is 31 * 8 = 248, while the
    // pointer's white is a true 255.
    EXPECT_EQ(projet.Px(10, 10), (Octets{248, 0, 0}));
    EXPECT_EQ(projet.Px(101, 101), (Octets{255, 255, 255})); // the pointer
    projet.Pas(550);
    EXPECT_EQ(projet.p.rectCurseur.left, 100) << "the frame's time is not up";
    // Time up: 10 ticks since the last step, a stage of 30 pixels.
    projet.Pas(560);
    // 10 ticks would make 40 pixels, capped at 30. The way left is (100, 60), so the pointer goes
    // 30 across and 18 down, from (100, 100) to (130, 118).
    EXPECT_EQ(projet.p.rectCurseur.left, 130);
    EXPECT_EQ(projet.p.rectCurseur.top, 118);
    EXPECT_EQ(projet.Px(131, 119), (Octets{255, 255, 255}));
    EXPECT_EQ(projet.Px(101, 101), (Octets{248, 0, 0})) << "the picture under the old place comes back";
    projet.Pas(560); // no tick since: no move
    EXPECT_EQ(projet.p.rectCurseur.left, 130);
    // Two ticks a step make stages of 8 pixels, so the 70 pixels left across take nine of them,
    // far inside the 700 limit. That limit only keeps a pointer that never arrives from looping
    // for ever.
    uint32_t t = 560;
    while (projet.p.frameCourante == 0 && t < 700)
        projet.Pas(t += 2);
    EXPECT_EQ(projet.p.frameCourante, 1);
    EXPECT_EQ(projet.p.rectCurseur.left, 200);
    EXPECT_EQ(projet.p.rectCurseur.top, 160);
    EXPECT_EQ(projet.Px(10, 10), (Octets{0, 0, 248}));
    EXPECT_FALSE(EstFiniTutoriel(&projet.p));
    // The last frame's time up: play is over and its pictures are gone.
    projet.Pas(t + 60);
    // The loop stopped on the step that showed frame 1, so its deadline is t + 60. With no frame
    // to follow, the player ends there and releases its pictures itself, before any reset.
    EXPECT_TRUE(EstFiniTutoriel(&projet.p));
    EXPECT_EQ(projet.p.image, nullptr);
    EXPECT_EQ(projet.p.cache, nullptr);
}

TEST(LecteurTutoriel, ObjectsShowWithTheirFrameAndVanishWhenItsTimeIsUp)
{
    // Both frames are the same grey, 15 * 8 = 120 in each component, so any other colour in the
    // window comes from an object or the pointer.
    Projet projet(240, 160, {0x3DEF, 0x3DEF}, {Point{120, 200}, Point{130, 210}});
    FrameTutoriel *f = FrameTutorielA(&projet.p, 0);
    int32_t i = AjouteObjetTutoriel(f);
    // The kind is left as AjouteObjetTutoriel sets it, which draws a bubble; (60, 40), read below,
    // lies inside this rectangle.
    ObjetTutorielA(f, i)->rect = Rect{20, 20, 60, 120};
    ObjetTutorielA(f, i)->point1 = Point{100, 150};
    ObjetTutorielA(f, i)->point2 = Point{60, 80};
    i = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, i)->genre = kObjetLoupe;
    ObjetTutorielA(f, i)->rect = Rect{110, 190, 130, 210}; // around the pointer
    ObjetTutorielA(f, i)->point1 = Point{80, 130};
    i = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, i)->genre = kObjetGenre4; // never drawn
    projet.Demarre();
    projet.Pas(500);
    WritePortArtifact("tutoriel-frame-objets.png", projet.fenetre, 240, 160);
    const Octets gris = {120, 120, 120}, fond = {255, 249, 199};
    EXPECT_EQ(projet.Px(60, 40), fond);             // the bubble
    // The pointer itself covers only (200, 120) to (204, 124), so white at (175, 125) can come
    // only from the magnifier's enlarged copy.
    EXPECT_EQ(projet.Px(175, 125), (Octets{255, 255, 255})); // the pointer, enlarged
    // When the time is up the objects go at once, before the pointer has finished gliding and
    // before frame 1 is due, so the bare picture must come back under them.
    projet.Pas(560);
    EXPECT_EQ(projet.Px(60, 40), gris);
    EXPECT_EQ(projet.Px(175, 125), gris);
    // 60 ticks give a stage of 30, more than the 10 pixels to go each way, so this one stage
    // already ends at (210, 130).
    EXPECT_EQ(projet.Px(211, 131), (Octets{255, 255, 255})); // the pointer, gone its first stage
}

TEST(LecteurTutoriel, APointerThatStaysPutLetsTheNextFrameFollowAtOnce)
{
    Projet projet(64, 48, {0x7C00, 0x03E0, 0x001F}, {Point{10, 10}, Point{10, 10}, Point{10, 10}});
    projet.Demarre();
    projet.Pas(500);
    projet.Pas(559);
    EXPECT_EQ(projet.p.frameCourante, 0);
    projet.Pas(560); // time up, nowhere to go
    // The step that finds the pointer in place only marks the advance; the next frame is shown by
    // the step after it.
    EXPECT_EQ(projet.p.avancer, 1);
    projet.Pas(561);
    EXPECT_EQ(projet.p.frameCourante, 1);
    EXPECT_EQ(projet.Px(30, 30), (Octets{0, 248, 0}));
    // Paused, the shown frame stays whatever the time.
    PauseTutoriel(&projet.p);
    // Far past frame 1's deadline, yet a paused player neither advances nor ends.
    projet.Pas(5000);
    EXPECT_EQ(projet.p.frameCourante, 1);
    ReprendTutoriel(&projet.p);
    // The count of ticks restarts from the present, so the time spent paused is not turned into
    // pointer movement.
    EXPECT_EQ(projet.p.tickDernierPas, 5000u);
    // Frame 1 does not get its full duration again after the pause, or it would last until 5060; a
    // few steps are enough to reach frame 2.
    projet.Pas(5000);
    projet.Pas(5001);
    projet.Pas(5002);
    EXPECT_EQ(projet.p.frameCourante, 2);
}

TEST(LecteurTutoriel, GoingToAFramePastTheEndShowsTheLastPaused)
{
    std::vector<uint16_t> couleurs;
    std::vector<Point> curseurs;
    for (int i = 0; i < 10; i++) {
        // Small values fill only the low blue bits, so each frame has its own shade, and the last,
        // 10, reads as 10 * 8 = 80.
        couleurs.push_back((uint16_t)(i + 1));
        curseurs.push_back(Point{(int16_t)i, 0});
    }
    Projet projet(16, 16, couleurs, curseurs);
    projet.Demarre();
    projet.Pas(100);
    AllerAFrameTutoriel(&projet.p, 40);
    // The number is right as soon as the frame is chosen, clamped from 40 to 9, before any step
    // has drawn it.
    EXPECT_EQ(NumeroFrameAfficheeTutoriel(&projet.p), 9);
    projet.Pas(200);
    EXPECT_EQ(projet.p.frameCourante, 9);
    EXPECT_TRUE(EstEnPauseTutoriel(&projet.p));
    // (3, 3) is clear of the last pointer, whose rows begin at 9, so the picture's own colour is
    // read.
    EXPECT_EQ(projet.Px(3, 3), (Octets{0, 0, 80}));
    projet.Pas(2000);
    EXPECT_EQ(projet.p.frameCourante, 9);
    EXPECT_FALSE(EstFiniTutoriel(&projet.p));
    EXPECT_TRUE(sJournal.empty());
}

TEST(LecteurTutoriel, PicturesAreFittedIntoTheRectangleNeverEnlarged)
{
    const int w = 320, h = 240;
    Projet projet(w, h, {0x03E0}, {Point{0, 0}});
    // The caller owns this picture and closes it at the end of the test.
    Offscreen *image = ImageFrameTutoriel(&projet.p, 0);
    ASSERT_NE(image, nullptr);
    // A narrow rectangle halves the 320 x 240 picture to 160 x 120 and centres it, leaving (240 -
    // 120) / 2 = 60 rows on either side. A larger rectangle keeps it at full size in the top left
    // corner.
    struct Cas {
        int largeur, hauteur;
    } cas[] = {{160, 240}, {640, 480}};
    for (const Cas &c : cas) {
        Offscreen *port = TeloCreatePortOffscreenScaled((int16_t)c.largeur, (int16_t)c.hauteur, 32, 1);
        _SetPort(port);
        // White tells pixels that were left untouched from the grey of the bands.
        const RGBColor blanc = {65535, 65535, 65535};
        RGBBackColor(&blanc);
        EraseRect(&port->portRect);
        // The window is made current again so that the check after drawing can tell whether
        // AfficheImageTutoriel leaves the current port as it found it.
        _SetPort(projet.fenetre);
        AfficheImageTutoriel(image, nullptr, port, &port->portRect);
        auto px = [port](int x, int y) {
            const uint8_t *q = (const uint8_t *)TeloGetBufferOffscreen(port) + y * TeloGetRowBytesPort(port) + x * 4;
            return Octets{q[2], q[1], q[0]};
        };
        const Octets gris = {160, 160, 160}, vert = {0, 248, 0};
        if (c.largeur == 160) {
            // Half size, 60-pixel grey bands above and below.
            EXPECT_EQ(px(80, 0), gris);
            // Rows 59 and 60, then 179 and 180, are the two edges of the picture: 60 + 120 = 180.
            EXPECT_EQ(px(80, 59), gris);
            EXPECT_EQ(px(0, 60), vert);
            EXPECT_EQ(px(159, 179), vert);
            EXPECT_EQ(px(80, 180), gris);
            EXPECT_EQ(px(80, 239), gris);
        } else {
            EXPECT_EQ(px(0, 0), vert);
            EXPECT_EQ(px(319, 239), vert);
            // Column 320 and row 240 are the first beyond the picture; nothing is painted there,
            // not even a band.
            EXPECT_EQ(px(320, 10), (Octets{255, 255, 255}));
            EXPECT_EQ(px(10, 240), (Octets{255, 255, 255}));
        }
        EXPECT_EQ(qd.thePort, projet.fenetre);
        TeloClosePortOffscreen(port);
    }
    TeloClosePortOffscreen(image);
}

TEST(LecteurTutoriel, ClickCodesPlayTheirSoundsWithTheirPauses)
{
    Projet projet(8, 8, {0}, {Point{0, 0}});
    // Code 3 is the sounds of codes 1 and 2 with a wait of 10 between them, and code 4 is code 3
    // twice, 20 apart. Codes outside 1 to 7 must stay silent.
    struct Cas {
        int code;
        std::vector<std::string> attendu;
    } cas[] = {
        {1, {"snd 128"}},
        {2, {"snd 129"}},
        {3, {"snd 128", "wait 10", "snd 129"}},
        {4, {"snd 128", "wait 10", "snd 129", "wait 20", "snd 128", "wait 10", "snd 129"}},
        {5, {"snd 131"}},
        {6, {"snd 132"}},
        {7, {"snd 133"}},
        {0, {}},
        {8, {}},
    };
    for (const Cas &c : cas) {
        sJournal.clear();
        JoueClicTutoriel(c.code);
        EXPECT_EQ(sJournal, c.attendu) << c.code;
    }
    // A frame's click plays when it is shown, not while paused.
    FrameTutorielA(&projet.p, 0)->clic = 2;
    projet.Demarre();
    sJournal.clear();
    projet.Pas(10);
    EXPECT_EQ(sJournal, (std::vector<std::string>{"snd 129"}));
    // Going to a frame pauses the player, so the step that follows shows frame 0 again without its
    // click.
    AllerAFrameTutoriel(&projet.p, 0);
    sJournal.clear();
    projet.Pas(20);
    EXPECT_TRUE(sJournal.empty());
}

TEST(LecteurTutoriel, ClickSoundsReachTheSoundDevice)
{
    // No Projet is built here, so no fake sound hook is installed and the clicks go to the device,
    // whose output is captured in this file.
    const std::string sortie = CaptureAlsaToFile();
    // The application's resource file, named as the click sounds' file.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const int16_t fichier = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str());
    ASSERT_GT(fichier, 0);
    FixeFichierSonsTutoriel(fichier);
    for (int16_t id : {128, 129, 131, 132, 133}) {
        Handle son = GetResource(TELO_FOURCC('s', 'n', 'd', ' '), id);
        ASSERT_NE(son, nullptr) << id;
        OSErr erreur = noErr;
        Handle wav = TeloSndToWave(son, &erreur);
        ASSERT_NE(wav, nullptr) << id << " error " << erreur;
        // A wave header takes 44 bytes, so this asks for more than 200 bytes of actual sound.
        EXPECT_GT(GetTailleHandle(wav), 44 + 200) << id;
        DisposeHandle(wav);
    }
    JoueClicTutoriel(4);
    // Sounds are queued; without the flush the capture could be read before they have been played
    // out.
    TeloFlushSndQueue();
    EXPECT_GT(tutoriel_test::LitFichier(sortie).size(), 0u);
    // A missing sound plays nothing and says nothing.
    const int32_t avant = GetNbRapportsErreurs();
    JoueSonRessourceTutoriel(130);
    EXPECT_EQ(GetNbRapportsErreurs(), avant);
    // The player must let go of the file number before the file is closed.
    FixeFichierSonsTutoriel(0);
    CloseResFile(fichier);
}

class ScoreTutoriel : public AvecDocuments {
  protected:
    DriverJournal journal;
    // Runs even when an assertion ends a test early, so the background document and playback never
    // last into the next test. Both are stopped before the base class tears down what they rely
    // on.
    void TearDown() override
    {
        FermeFichierArrierePlan();
        StopLecture(true, false);
        AvecDocuments::TearDown();
    }
};

// Gives the bytes of the test document in native format by way of a temporary file, which is
// removed again so that only the bytes remain.
static Octets ScoreFile()
{
    const std::string chemin = Temporaire("score.zel");
    SDoc *doc = DocumentTest();
    EXPECT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeNatif, 0, true), 1);
    LibereDocumentNatif(doc);
    Octets o = tutoriel_test::LitFichier(chemin);
    unlink(chemin.c_str());
    return o;
}

// True when an entry's name begins with the eight letters compared here; a folder that cannot be
// opened gives false.
static bool KorbasteLaisse(const char *dossier)
{
    bool trouve = false;
    if (DIR *d = opendir(dossier)) {
        while (dirent *e = readdir(d))
            trouve |= strncmp(e->d_name, "Korbaste", 8) == 0;
        closedir(d);
    }
    return trouve;
}

// The folder's path is learnt by making it the current one, so the path in use is saved first and
// put back after. The checks are not fatal ones, which means RestorePath runs even if they fail.
static std::string DossierTemporaire()
{
    PreservePath();
    char dossier[1024] = "";
    EXPECT_EQ(FixeDossierTemporaire(), noErr);
    EXPECT_NE(TeloGetCurrentDir(dossier, sizeof dossier), nullptr);
    RestorePath();
    return dossier;
}

TEST_F(ScoreTutoriel, AFrameScorePlaysInTheBackgroundAndLeavesNoFile)
{
    Projet projet(8, 8, {0}, {Point{0, 0}});
    FrameTutoriel *f = FrameTutorielA(&projet.p, 0);
    const int32_t i = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, i)->genre = kObjetSon;
    const Octets score = ScoreFile();
    FixeDonneesObjet(f, i, score.data(), (int32_t)score.size());
    projet.Demarre();
    projet.Pas(10);
    SDoc *fond = GetDocumentFond();
    ASSERT_NE(fond, nullptr);
    // The four notes of the test document have come through the frame's bytes and back.
    EXPECT_EQ(NbNotes(fond), 4);
    EXPECT_TRUE(EstEnLecture());
    EXPECT_FALSE(KorbasteLaisse(DossierTemporaire().c_str()));
}

// A frame's score plays on past its frame; going back to the tutorial
// list, or closing the video window, stops it and closes its document,
// and leaves a score the user plays alone.
TEST_F(ScoreTutoriel, TheListAndTheWindowsClosingStopTheFrameScoreAlone)
{
    Projet projet(8, 8, {0}, {Point{0, 0}});
    FrameTutoriel *f = FrameTutorielA(&projet.p, 0);
    const int32_t i = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, i)->genre = kObjetSon;
    const Octets score = ScoreFile();
    FixeDonneesObjet(f, i, score.data(), (int32_t)score.size());
    // Two passes, one for each way of stopping; the second also shows that a score can start again
    // after the first was stopped.
    for (int fermeture = 0; fermeture < 2; fermeture++) {
        SCOPED_TRACE(fermeture ? "closing" : "list mode");
        JoueSonFrameTutoriel(&projet.p, 0);
        ASSERT_NE(GetDocumentFond(), nullptr);
        ASSERT_TRUE(EstEnLecture());
        if (fermeture)
            EXPECT_EQ(FermeFenetreVideo(), 1);
        else
            ModeListeVideo(nullptr);
        EXPECT_EQ(GetDocumentFond(), nullptr);
        EXPECT_FALSE(EstEnLecture());
        EXPECT_EQ(GetPremierDocument(), nullptr) << "the hidden document is closed";
    }
    // A score of the user's plays on.
    SDoc *doc = DocumentTest();
    ASSERT_TRUE(JoueDocument(doc));
    ModeListeVideo(nullptr);
    EXPECT_EQ(FermeFenetreVideo(), 1);
    EXPECT_EQ(GetDocumentJoue(), doc);
    EXPECT_TRUE(EstEnLecture());
    // Playback must stop before the document it reads is freed.
    StopLecture(true, false);
    LibereDocumentNatif(doc);
}

TEST_F(ScoreTutoriel, AMidiFrameScorePlaysToo)
{
    // Format 0, 96 ticks a quarter: C4 and E4, a quarter each.
    const Octets midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                         'M', 'T', 'r', 'k', 0, 0, 0, 20,
                         0, 0x90, 60, 80, 96, 0x80, 60, 0, 0, 0x90, 64, 80, 96, 0x80, 64, 0,
                         0, 0xFF, 0x2F, 0};
    Projet projet(8, 8, {0}, {Point{0, 0}});
    FrameTutoriel *f = FrameTutorielA(&projet.p, 0);
    const int32_t i = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, i)->genre = kObjetSon;
    // The object has the same kind as one holding a native score, so only the bytes say that this
    // is MIDI.
    FixeDonneesObjet(f, i, midi.data(), (int32_t)midi.size());
    JoueSonFrameTutoriel(&projet.p, 0);
    SDoc *fond = GetDocumentFond();
    ASSERT_NE(fond, nullptr);
    // At least two, for the file's two notes; the import is not held to an exact count.
    EXPECT_GE(NbNotes(fond), 2);
    EXPECT_TRUE(EstEnLecture());
    EXPECT_FALSE(KorbasteLaisse(DossierTemporaire().c_str()));
}

TEST_F(ScoreTutoriel, AScoreThatCannotBeWrittenPlaysNothingAndSaysNothing)
{
    Projet projet(8, 8, {0}, {Point{0, 0}});
    FrameTutoriel *f = FrameTutorielA(&projet.p, 0);
    const int32_t i = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, i)->genre = kObjetSon;
    // Must be made before the limit is set, since ScoreFile writes a file of its own.
    const Octets score = ScoreFile();
    FixeDonneesObjet(f, i, score.data(), (int32_t)score.size());
    const int32_t avant = GetNbRapportsErreurs();
    {
        // A full disk: the score's file cannot be written whole.
        taille_fichiers::TailleFichiersLimitee plein(16);
        // The limit lasts only as long as this block, so the checks and the teardown run without
        // it.
        ASSERT_TRUE(plein.Actif());
        JoueSonFrameTutoriel(&projet.p, 0);
    }
    EXPECT_EQ(GetDocumentFond(), nullptr);
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(GetNbRapportsErreurs(), avant);
    // Whatever part of the file was written has been removed too.
    EXPECT_FALSE(KorbasteLaisse(DossierTemporaire().c_str()));
}

}  // namespace bre_tutoriel_lecteur_test
