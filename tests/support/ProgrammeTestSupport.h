// What the whole-program tests share: reading and writing the files the
// program leaves in its HOME, finding the program's window on the test
// display, quitting it with the keyboard, and reading staff lines off a
// screenshot.
#pragma once

#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace programme {

inline std::string LitFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline bool EcritFichier(const std::string &chemin, const std::string &texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
    f.close();
    return !f.fail();
}

// Started with no document to open, the program opens a score from the
// last defined model, else the piano model. The tests that begin from an
// empty desk turn that preference off in their HOME before the first start
// (later starts keep the preferences the program saved).
inline bool SansDocumentAuDemarrage()
{
    const char *home = getenv("HOME");
    std::error_code e;
    const std::string dossier = std::string(home ? home : ".") + "/.config/TELOPREF/Zelvor";
    std::filesystem::create_directories(dossier, e);
    if (std::filesystem::exists(dossier + "/GENERAL.CFG", e))
        return true;
    return EcritFichier(dossier + "/GENERAL.CFG", "DebutPref\n CreeDocumentVide false\nFinPref\n");
}

// What tells one version of a file from the next: its inode, change time
// and size ("" while it does not exist).
inline std::string IdentiteFichier(const std::string &chemin)
{
    struct stat e;
    if (stat(chemin.c_str(), &e) != 0)
        return "";
    return std::to_string(e.st_dev) + ":" + std::to_string(e.st_ino) + ":" + std::to_string(e.st_ctim.tv_sec) + "." +
           std::to_string(e.st_ctim.tv_nsec) + ":" + std::to_string(e.st_size);
}

// The first file named `nom` below `racine`, "" when there is none.
inline std::string Cherche(const std::string &racine, const std::string &nom)
{
    std::error_code e;
    for (auto it = std::filesystem::recursive_directory_iterator(racine, e);
         it != std::filesystem::recursive_directory_iterator(); it.increment(e))
        if (it->path().filename() == nom)
            return it->path().string();
    return "";
}

// What the processes that answer an input (the program, its display
// server, its window manager) are doing: the run time of all their threads
// so far, in nanoseconds, and whether any thread is running, waiting for a
// core or waiting on the disk; not present once the process has ended.
// A wait that ran out its ceiling instead of seeing what it waited for:
// the test then went on after the longest wait it allows, which a test
// that waits for work never needs. Each such return is said on standard
// error and, when BREVANO_TEST_CEILINGS names a file, appended to it as
// one line (the test, the wait and its ceiling), which the test command's
// summary lists.
inline void SignalePlafondAttente(const char *attente, int plafondMs)
{
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = t ? std::string(t->test_suite_name()) + "." + t->name() : std::string("?");
    char ligne[512];
    const int n = snprintf(ligne, sizeof ligne, "%s %s %d ms\n", test.c_str(), attente, plafondMs);
    if (n <= 0)
        return;
    fprintf(stderr, "wait ceiling reached: %s", ligne);
    // BREVANO_TEST_CEILING_PAUSE=<seconds> holds the test there, so that a
    // debugger can see what the program is busy with.
    if (const char *pause = getenv("BREVANO_TEST_CEILING_PAUSE"))
        sleep((unsigned)atoi(pause));
    const char *chemin = getenv("BREVANO_TEST_CEILINGS");
    if (!chemin || !*chemin)
        return;
    FILE *f = fopen(chemin, "a");
    if (!f)
        return;
    fputs(ligne, f);
    fclose(f);
}

struct Activite {
    long long ns = 0;
    bool occupe = false;
    bool present = false;
};

inline Activite ActiviteProcessus(pid_t pid)
{
    Activite a;
    if (pid <= 0)
        return a;
    const std::string taches = "/proc/" + std::to_string(pid) + "/task";
    DIR *d = opendir(taches.c_str());
    if (!d)
        return a;
    a.present = true;
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string tache = taches + "/" + e->d_name;
        // The state follows the command name, which may hold any character
        // but ends at the last ')'.
        const std::string stat = LitFichier(tache + "/stat");
        const size_t fin = stat.rfind(')');
        const char etat = fin != std::string::npos && fin + 2 < stat.size() ? stat[fin + 2] : '?';
        // A process that has ended but is not yet waited for does nothing more.
        if ((etat == 'Z' || etat == 'X') && std::to_string(pid) == e->d_name) {
            closedir(d);
            return Activite();
        }
        a.occupe = a.occupe || etat == 'R' || etat == 'D';
        a.ns += atoll(LitFichier(tache + "/schedstat").c_str());
    }
    closedir(d);
    return a;
}

// Waits until the program has taken in what was just sent to it and is
// done with it, instead of a fixed pause that is too long on a quiet
// machine and may be too short on a loaded one. The program reads the
// pointer when it wakes, so it must first have woken since `avant` (its
// run time when the input had been sent); then the program, its display
// server and its window manager must all be asleep and have used next to
// no time (the program's idle wake-ups) over two 50 ms windows in a row:
// a redraw, an animation, a dialog being framed or a core they wait for
// all show as work. At least `auMoinsMs`; at most `auPlusMs`, for a
// program that never rests (one playing or animating for long): false then.
inline bool AttendRepos(pid_t programme, const std::vector<pid_t> &autres, long long avant, int auMoinsMs = 100,
                        int auPlusMs = 5000)
{
    using horloge = std::chrono::steady_clock;
    const auto debut = horloge::now();
    const auto auMoins = debut + std::chrono::milliseconds(auMoinsMs);
    const auto auPlus = debut + std::chrono::milliseconds(auPlusMs);
    const long long parFenetre = 3000000; // 3 ms of run time in 50 ms
    auto releve = [&](std::vector<Activite> &v) {
        v.clear();
        v.push_back(ActiviteProcessus(programme));
        for (pid_t p : autres)
            v.push_back(ActiviteProcessus(p));
    };
    std::vector<Activite> ouverture, maintenant;
    releve(ouverture);
    bool eveille = false;
    int fenetresCalmes = 0, echantillons = 0;
    bool occupeDansFenetre = false;
    while (horloge::now() < auPlus) {
        usleep(25000);
        releve(maintenant);
        if (!maintenant[0].present)
            return true; // the program has ended: nothing more will come
        eveille = eveille || maintenant[0].ns > avant;
        for (const Activite &a : maintenant)
            occupeDansFenetre = occupeDansFenetre || a.occupe;
        if (++echantillons < 2)
            continue;
        bool calme = eveille && !occupeDansFenetre;
        for (size_t k = 0; k < maintenant.size() && calme; k++)
            calme = maintenant[k].ns - ouverture[k].ns < parFenetre;
        fenetresCalmes = calme ? fenetresCalmes + 1 : 0;
        if (fenetresCalmes >= 2 && horloge::now() >= auMoins)
            return true;
        ouverture = maintenant;
        echantillons = 0;
        occupeDansFenetre = false;
    }
    SignalePlafondAttente("AttendRepos", auPlusMs);
    return false;
}

// What another client finds on the clipboard, its line ends dropped.
// Whether the file selector shows in the window: its list's near-white
// field, a run of at least 200 pixels of (F9, F9, F9) on a row.
inline bool SelecteurFichiersVisible(unsigned long fenetre)
{
    ScreenImage image;
    if (!CaptureWindow(fenetre, image))
        return false;
    for (int y = 100; y + 100 < image.height; y += 4) {
        int suite = 0;
        for (int x = 0; x < image.width; x++) {
            const uint8_t *p = image.At(x, y);
            suite = p[0] == 0xF9 && p[1] == 0xF9 && p[2] == 0xF9 ? suite + 1 : 0;
            if (suite >= 200)
                return true;
        }
    }
    return false;
}

// Waits up to 10 s for the file selector to show (or to go).
inline bool AttendSelecteurFichiers(unsigned long fenetre, bool visible)
{
    for (int i = 0; i < 50; i++, usleep(200000))
        if (SelecteurFichiersVisible(fenetre) == visible)
            return true;
    return false;
}

inline std::string LitPressePapiers()
{
    std::string t = RunProgram({"xclip", "-o", "-selection", "clipboard"});
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
        t.pop_back();
    return t;
}

// Another client owns the clipboard with `texte` (written to `fichier`),
// once xclip reads it back. That client is xclip in the foreground, kept in
// `tenant` until it loses the selection to the program or the next call
// replaces it: xclip left to itself goes on in a background copy that holds
// its output open, so a run of it waited on would take the whole deadline.
inline bool OffrePressePapiers(std::unique_ptr<ChildProcess> &tenant, const std::string &fichier,
                               const std::string &texte)
{
    if (!EcritFichier(fichier, texte))
        return false;
    tenant.reset(new ChildProcess);
    if (!tenant->Start("xclip", {"xclip", "-quiet", "-selection", "clipboard", "-i", fichier}))
        return false;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (LitPressePapiers() != texte) {
        if (std::chrono::steady_clock::now() > fin) {
            SignalePlafondAttente("OffrePressePapiers", 10000);
            return false;
        }
        usleep(20000);
    }
    return true;
}

// An xdotool command sent to the program `p` on the display `x`, then the
// program's answer to it (see AttendRepos). The run time is read before the
// command is sent: read after, it could already hold the answer, and the
// wait would then need the program to wake once more.
inline bool XdotoolPuisRepos(const ChildProcess &p, const XvfbDisplay &x, const std::vector<std::string> &commande,
                             int auMoinsMs = 100, int auPlusMs = 5000)
{
    const long long avant = ActiviteProcessus(p.Pid()).ns;
    RunXdotool(commande);
    return AttendRepos(p.Pid(), {x.ServerPid(), x.WindowManagerPid()}, avant, auMoinsMs, auPlusMs);
}

// The whole answer of the program `p` on the display `x` to what was sent
// to it before (a dialog or a window opened and drawn, a file read or
// saved): until it rests (see AttendRepos), at least `auMoinsMs`, twenty
// seconds at most on a loaded machine.
inline bool ReponseProgramme(const ChildProcess &p, const XvfbDisplay &x, int auMoinsMs = 300)
{
    return AttendRepos(p.Pid(), {x.ServerPid(), x.WindowManagerPid()}, 0, auMoinsMs, 20000);
}

// Two clicks within the double-click time (250 ms) and a few pixels of
// each other make a double click: a test that waits for the program's
// answer to a click rather than for a fixed time may click again too soon.
// Avant makes a click near the last one wait until a fixed spacing has gone
// since that one's answer ended (Apres).
struct EspaceClics {
    int x = -100, y = -100;
    std::chrono::steady_clock::time_point fin;
    void Avant(int nx, int ny) const
    {
        if (std::abs(nx - x) > 8 || std::abs(ny - y) > 8)
            return;
        const auto pret = fin + std::chrono::milliseconds(300);
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant < pret)
            usleep((useconds_t)std::chrono::duration_cast<std::chrono::microseconds>(pret - maintenant).count());
    }
    void Apres(int nx, int ny)
    {
        x = nx;
        y = ny;
        fin = std::chrono::steady_clock::now();
    }
};

// The program's top-level window on the current display, waiting up to
// `dixiemes` tenths of a second; 0 when none shows.
inline unsigned long FenetreProgramme(int dixiemes = 300)
{
    for (int essai = 0; essai < dixiemes; essai++, usleep(100000)) {
        int statut = -1;
        const std::string sortie = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &statut);
        if (statut == 0)
            return strtoul(sortie.c_str(), nullptr, 10);
    }
    return 0;
}

// Starts the build's program (bin/brevano) with this argument vector and
// the leak check off, and waits until it says it is ready (four minutes at
// most) and its window shows (ten seconds): *fenetre.
inline void DemarreProgramme(ChildProcess &p, const std::string &bin, const std::vector<std::string> &argv,
                             unsigned long *fenetre)
{
    ASSERT_TRUE(p.Start(bin + "/brevano", argv, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, 240000)) << p.Stderr();
    *fenetre = FenetreProgramme(100);
    ASSERT_NE(*fenetre, 0u);
}

// Types Ctrl+Q into the window until the program ends; its exit status, or
// -1 when it is still running after a minute.
inline int QuitteProgramme(ChildProcess &p, unsigned long fenetre, int x = 600, int y = 300)
{
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(x), std::to_string(y)});
    for (int essai = 0; essai < 60; essai++) {
        RunXdotool({"key", "ctrl+q"});
        const int statut = p.Wait(1000);
        if (statut != -1 || !p.Running())
            return statut;
    }
    return -1;
}

inline bool Sombre(const uint8_t *p)
{
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
}

// How many tenths of the columns [x0, x1) of row y are dark.
inline int DixiemesSombres(const ScreenImage &image, int x0, int x1, int y)
{
    if (y < 0 || y >= image.height || x1 <= x0)
        return 0;
    int n = 0;
    for (int x = x0; x < x1 && x < image.width; x++)
        n += Sombre(image.At(x, y));
    return n * 10 / (x1 - x0);
}

// The rows from `haut` down that are thin dark lines across the columns
// [x0, x1): staff lines.
inline std::vector<int> LignesPortee(const ScreenImage &image, int x0, int x1, int haut = 40)
{
    std::vector<int> lignes;
    for (int y = haut; y < image.height; y++)
        if (DixiemesSombres(image, x0, x1, y) >= 9 && DixiemesSombres(image, x0, x1, y - 2) <= 1 &&
            DixiemesSombres(image, x0, x1, y + 2) <= 1)
            lignes.push_back(y);
    return lignes;
}

// Ink of a colour, not of the black, white or greys of plain notation:
// the selection and the other highlights.
inline bool EncreColoree(const uint8_t *p)
{
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) >= 100;
}

// The program's window as it shows now; empty when it cannot be read.
inline ScreenImage EcranFenetre(unsigned long fenetre)
{
    ScreenImage image;
    CaptureWindow(fenetre, image);
    return image;
}

// The display's root window, 0 when xwininfo does not name it.
inline unsigned long FenetreRacine()
{
    const std::string r = RunProgram({"xwininfo", "-root"});
    const size_t at = r.find("Window id: ");
    return at == std::string::npos ? 0 : strtoul(r.c_str() + at + 11, nullptr, 16);
}

// The whole screen as it shows now; empty when it cannot be read.
inline ScreenImage EcranRacine()
{
    const unsigned long racine = FenetreRacine();
    return racine ? EcranFenetre(racine) : ScreenImage();
}

// The middles of the last four runs of ink at least 4 pixels wide on row y
// of the image, from column `de` to column `a` (the heads of a bar's last
// four notes); false when there are fewer than four. `encre` tells an
// inked pixel.
template <typename Encre>
inline bool QuatreDerniersTraits(const ScreenImage &image, int y, int de, int a, Encre encre, std::vector<int> *x)
{
    std::vector<std::pair<int, int>> traits;
    int depart = -1;
    for (int c = de; c <= a; c++) {
        const bool trait = encre(image.At(c, y));
        if (trait && depart < 0)
            depart = c;
        if (!trait && depart >= 0) {
            if (c - depart >= 4)
                traits.emplace_back(depart, c - 1);
            depart = -1;
        }
    }
    if (traits.size() < 4)
        return false;
    x->clear();
    for (size_t k = traits.size() - 4; k < traits.size(); k++)
        x->push_back((traits[k].first + traits[k].second) / 2);
    return true;
}

// The selected name of a dialog's text field (rows of at least 30 pixels
// of the selection colour, fewer than 30 rows in all), looked for 100
// times 0.2 s apart: *x gets its left end, *y the middle of its rows.
inline bool AttendNomSelectionne(unsigned long fenetre, int *x, int *y)
{
    auto selection = [](const uint8_t *p) { return p[0] == 0xB4 && p[1] == 0xD6 && p[2] == 0xFF; };
    for (int essai = 0; essai < 100; essai++, usleep(200000)) {
        const ScreenImage image = EcranFenetre(fenetre);
        int haut = -1, bas = -1, gauche = image.width;
        for (int r = 0; r < image.height; r++) {
            int n = 0, premier = -1;
            for (int c = 0; c < image.width; c++)
                if (selection(image.At(c, r)) && n++ == 0)
                    premier = c;
            if (n >= 30) {
                if (haut < 0)
                    haut = r;
                bas = r;
                gauche = std::min(gauche, premier);
            }
        }
        if (haut >= 0 && bas - haut < 30) {
            *x = gauche;
            *y = (haut + bas) / 2;
            return true;
        }
    }
    return false;
}

// The window written as a PNG artifact under that name.
inline void CaptureFenetre(unsigned long fenetre, const std::string &nom)
{
    const ScreenImage image = EcranFenetre(fenetre);
    if (image.width)
        WritePngArtifact(nom, image.width, image.height, image.rgb);
}

// A program a test left running: its window recorded under the name
// `capture`, then the program killed.
inline void TueProgrammeActif(ChildProcess &p, unsigned long fenetre, const std::string &capture)
{
    if (p.Pid() > 0 && p.Running()) {
        CaptureFenetre(fenetre, capture);
        p.Signal(SIGKILL);
        p.Wait(10000);
    }
}

// A staff's menu button: the centre of the green disc in the button
// column at the window's left (its first 30 columns) between rows `haut`
// and `bas`; (-1, -1) when it does not show.
inline std::pair<int, int> BoutonMenuPorteeEntre(const ScreenImage &image, int haut, int bas)
{
    int n = 0, sx = 0, sy = 0;
    for (int y = std::max(0, haut); y < std::min(image.height, bas); y++)
        for (int x = 0; x < 30 && x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            if (c[0] > 40 && c[0] < 100 && c[1] > 180 && c[2] < 40) {
                n++;
                sx += x;
                sy += y;
            }
        }
    return n < 10 ? std::make_pair(-1, -1) : std::make_pair(sx / n, sy / n);
}

// The staff lines of the window once it shows a staff (at most 30 s).
inline std::vector<int> AttendLignesPortee(unsigned long fenetre)
{
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre), 200, 500);
    return lignes;
}

// Menu-bar ink: dark text, and the grey of disabled titles.
inline bool Dark(const uint8_t *p)
{
    return p[0] < 90 && p[1] < 90 && p[2] < 90;
}

inline bool Grey(const uint8_t *p)
{
    return p[0] >= 100 && p[0] <= 200 && std::abs(p[0] - p[1]) < 10 && std::abs(p[1] - p[2]) < 10;
}

// The row after the menu bar's blue-grey bottom line; 0 when none shows.
inline int BarBottom(const ScreenImage &image)
{
    for (int y = 1; y < 60 && y < image.height; y++) {
        const uint8_t *p = image.At(image.width / 2, y);
        if (std::abs(p[0] - 0x7F) < 6 && std::abs(p[1] - 0x9D) < 6 && std::abs(p[2] - 0xB9) < 6)
            return y + 1;
    }
    return 0;
}

// The horizontal extents of the bar's titles: runs of columns holding ink
// in the band, split where more than 6 blank columns come in a row.
inline std::vector<std::pair<int, int>> Titles(const ScreenImage &image, int barBottom)
{
    std::vector<std::pair<int, int>> titles;
    int start = -1, blank = 0;
    for (int x = 0; x < image.width; x++) {
        bool ink = false;
        for (int y = 2; y < barBottom - 3 && !ink; y++)
            ink = Dark(image.At(x, y)) || Grey(image.At(x, y));
        if (ink) {
            if (start < 0)
                start = x;
            blank = 0;
        } else if (start >= 0 && ++blank > 6) {
            titles.emplace_back(start, x - blank);
            start = -1;
        }
    }
    return titles;
}

// The menu bar's titles once at least `count` show, looked for up to ten
// seconds; *barBottom gets the bar's bottom (fewer titles when they did
// not all show).
inline std::vector<std::pair<int, int>> WaitTitles(unsigned long window, size_t count, int *barBottom)
{
    std::vector<std::pair<int, int>> titles;
    for (int i = 0; i < 50 && titles.size() < count; i++, usleep(200000)) {
        ScreenImage image;
        if (!CaptureWindow(window, image))
            continue;
        *barBottom = BarBottom(image);
        if (*barBottom > 10)
            titles = Titles(image, *barBottom);
    }
    return titles;
}

// The top row of the pane a title pulled down, at the title's left `x`:
// the first row from the bar's bottom, six at most, in the pane's white or
// its highlight's blue.
inline int PaneTop(const ScreenImage &image, int x, int barBottom)
{
    auto pane = [](const uint8_t *p) {
        return (p[0] > 245 && p[1] > 245 && p[2] > 245) || (p[2] > 200 && p[0] < 60 && p[1] < 60);
    };
    int top = barBottom;
    while (top < barBottom + 6 && top < image.height && !pane(image.At(x, top)))
        top++;
    return top;
}

// A rectangle of a capture, right and bottom exclusive.
struct RectCapture {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
};

// The window that appeared between two captures of one size: the longest
// run of rows where at least a third as many pixels changed as in the row
// that changed most, then the same run of columns within those rows (a
// title bar greyed or a status line rewritten elsewhere is left out).
// Empty when the captures differ in size.
inline RectCapture RectApparu(const ScreenImage &a, const ScreenImage &b)
{
    RectCapture r;
    if (a.width != b.width || a.height != b.height || b.width == 0)
        return r;
    auto change = [&](int x, int y) { return !std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)); };
    auto plusLongue = [](const std::vector<int> &compte, int *de, int *a) {
        const int seuil = std::max(1, *std::max_element(compte.begin(), compte.end()) / 3);
        *de = *a = 0;
        for (int i = 0, debut = -1; i <= (int)compte.size(); i++) {
            const bool dedans = i < (int)compte.size() && compte[i] >= seuil;
            if (dedans && debut < 0)
                debut = i;
            if (!dedans && debut >= 0) {
                if (i - debut > *a - *de)
                    *de = debut, *a = i;
                debut = -1;
            }
        }
    };
    std::vector<int> rangees(b.height, 0);
    for (int y = 0; y < b.height; y++)
        for (int x = 0; x < b.width; x++)
            rangees[y] += change(x, y);
    plusLongue(rangees, &r.haut, &r.bas);
    std::vector<int> colonnes(b.width, 0);
    for (int y = r.haut; y < r.bas; y++)
        for (int x = 0; x < b.width; x++)
            colonnes[x] += change(x, y);
    plusLongue(colonnes, &r.gauche, &r.droite);
    return r;
}

// The window once it holds still between two captures 0.2 s apart (ten
// seconds at most).
inline ScreenImage EcranImmobile(unsigned long fenetre)
{
    ScreenImage image = EcranFenetre(fenetre);
    for (int i = 0; i < 50; i++) {
        usleep(200000);
        ScreenImage ensuite = EcranFenetre(fenetre);
        const bool immobile = PixelsDiffering(image, ensuite) == 0;
        image = std::move(ensuite);
        if (immobile)
            return image;
    }
    SignalePlafondAttente("EcranImmobile", 10000);
    return image;
}

// The words of a menu bar `hauteur` rows high: runs of columns with dark
// ink in its rows, split at gaps of more than four columns (a skinned
// bar's grey rules between titles are not ink).
inline std::vector<std::pair<int, int>> MotsBarreMenu(const ScreenImage &image, int hauteur)
{
    std::vector<std::pair<int, int>> mots;
    int debut = -1, blanc = 0;
    for (int x = 0; x < image.width; x++) {
        bool encre = false;
        for (int y = 3; y < hauteur - 3 && y < image.height && !encre; y++)
            encre = Dark(image.At(x, y));
        if (encre) {
            if (debut < 0)
                debut = x;
            blanc = 0;
        } else if (debut >= 0 && ++blanc > 4) {
            mots.emplace_back(debut, x - blanc);
            debut = -1;
        }
    }
    return mots;
}

// How many pixels differ between two captures of a window; every pixel
// when their sizes differ.
inline int PixelsChanges(const ScreenImage &a, const ScreenImage &b)
{
    return PixelsDiffering(a, b);
}

// Waits until the window shows something else than `avant` (at least
// `seuil` pixels changed: a dialog or a pane drawn over it) and then holds
// still between two captures, for at most `secondes`; false when nothing
// changed. A wait on what the screen shows rather than a fixed pause: as
// short as the program allows, as long as a loaded machine needs.
inline bool AttendChangement(unsigned long fenetre, const ScreenImage &avant, int seuil = 2000, int secondes = 20)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    ScreenImage image = EcranFenetre(fenetre);
    while (PixelsChanges(avant, image) < seuil) {
        if (std::chrono::steady_clock::now() > fin) {
            SignalePlafondAttente("AttendChangement", secondes * 1000);
            return false;
        }
        usleep(100000);
        image = EcranFenetre(fenetre);
    }
    // Something that never holds still (a blinking caret) is waited for
    // three seconds at most.
    const auto calme = std::min(fin, std::chrono::steady_clock::now() + std::chrono::seconds(3));
    for (;;) {
        usleep(150000);
        ScreenImage suivante = EcranFenetre(fenetre);
        if (PixelsChanges(image, suivante) == 0 || std::chrono::steady_clock::now() > calme)
            return true;
        image = std::move(suivante);
    }
}

// Waits, at most `secondes`, until the program is up and drawn: its menu
// bar shows titles, and two captures in a row are the same (or three
// seconds have gone since the bar showed, for a screen that never holds
// still). False when the bar never shows.
inline bool AttendCalme(unsigned long fenetre, int secondes = 60)
{
    using horloge = std::chrono::steady_clock;
    const auto fin = horloge::now() + std::chrono::seconds(secondes);
    auto calme = fin;
    bool barre = false;
    ScreenImage avant;
    while (horloge::now() < fin) {
        ScreenImage image = EcranFenetre(fenetre);
        const int bas = image.width ? BarBottom(image) : 0;
        if (!barre && bas > 0 && Titles(image, bas).size() >= 3) {
            barre = true;
            calme = horloge::now() + std::chrono::seconds(3);
        }
        if (barre && (PixelsChanges(avant, image) == 0 || horloge::now() > calme))
            return true;
        avant = std::move(image);
        usleep(150000);
    }
    SignalePlafondAttente("AttendCalme", secondes * 1000);
    return false;
}

// File > New… from the keyboard, once the program is up: the model
// chooser offers its one-staff model, the first, and Return takes it once
// the chooser shows. The new score's staff lines.
inline std::vector<int> NouvellePartitionClavier(unsigned long fenetre)
{
    AttendCalme(fenetre);
    const ScreenImage avant = EcranFenetre(fenetre);
    RunXdotool({"key", "ctrl+n"});
    AttendChangement(fenetre, avant);
    RunXdotool({"key", "Return"});
    return AttendLignesPortee(fenetre);
}

// The grey of dialogs and alerts: the installed theme's dialog colour
// (236) or the built-in grey (192), with the little of what lies behind
// that shows through a translucent one (a tenth at most: 212 and 173 over
// black, 238 and 198 over white). A window's plain title bar (230 or 232,
// the same in all three channels) is not it.
inline bool GrisDialogue(const uint8_t *p)
{
    const int r = p[0], v = p[1], b = p[2];
    const bool neutre = std::abs(r - v) < 4 && std::abs(v - b) < 4;
    const bool barreTitre = r == v && v == b && r >= 229 && r <= 233;
    return neutre && !barreTitre && (std::abs(r - 192) <= 20 || (r >= 212 && r <= 238));
}

// A dialog's content origin: from the menu bar down (row 40), the first
// row holding a run of the dialog's grey as wide as the dialog's content,
// `largeur`; false when none.
inline bool OrigineDialogueLargeur(const ScreenImage &image, int largeur, int *x0, int *y0)
{
    for (int y = 40; y < image.height; y++) {
        int n = 0;
        for (int x = 0; x < image.width; x++) {
            n = GrisDialogue(image.At(x, y)) ? n + 1 : 0;
            if (n >= largeur) {
                *x0 = x - n + 1;
                *y0 = y;
                return true;
            }
        }
    }
    return false;
}

// The grey inside a question or alert box: the dialog grey, or what a
// translucent sheet gives over whatever lies behind it (up to 240 over
// white paper, 233 over the page view's grey); unlike GrisDialogue, a plain
// title bar's grey counts, the box's outline telling the two apart.
inline bool GrisBoite(const uint8_t *p)
{
    const int r = p[0];
    const bool neutre = std::abs(r - p[1]) < 4 && std::abs(p[1] - p[2]) < 4;
    return neutre && (std::abs(r - 192) <= 20 || (r >= 212 && r <= 240));
}

// The outline of a box or a window frame: a neutral grey clearly darker
// than the dialog grey (the theme's 0x77 to 0x9D line, or black).
inline bool TraitCadre(const uint8_t *p)
{
    const bool neutre = std::abs(p[0] - p[1]) < 6 && std::abs(p[1] - p[2]) < 6;
    return neutre && p[0] < 172;
}

// A pixel of a list's outline: dark, or the theme's grey frame line.
inline bool TraitListe(const uint8_t *p) { return Sombre(p) || TraitCadre(p); }

// The list's content just inside its top outline at (h, v): white, or the
// pale blue of its tinted rows (blue at 250 or more), which tells a list's
// outline from a dialog's over its title bar or a staff line.
inline bool DansListe(const ScreenImage &image, int h, int v)
{
    if (h < 0 || h >= image.width || v + 2 >= image.height)
        return false;
    const uint8_t *q = image.At(h, v + 2);
    return q[0] >= 230 && q[1] >= 230 && q[2] >= 250;
}

// The frame of a list at least `largeur` pixels wide: from the top (below
// the menu bar), the first run of a list's outline that long with the
// list's content under its middle. *x, *y get its left end and row.
inline bool CadreListeLarge(const ScreenImage &image, int largeur, int *x, int *y)
{
    for (int v = 40; v < image.height; v++) {
        int suite = 0;
        for (int h = 0; h < image.width; h++) {
            suite = TraitListe(image.At(h, v)) ? suite + 1 : 0;
            if (suite >= largeur && DansListe(image, h - suite / 2, v)) {
                *x = h - suite + 1;
                *y = v;
                return true;
            }
        }
    }
    return false;
}

// A question or alert box, or a dialog's content: its top row is dialog
// grey over 300 pixels, under the box's outline and right of it (within
// the built-in look's white border); its bottom is where the left outline
// meets the bottom one, 40 rows down at least, and the outline closes it on
// the right as well. A grey strip with no outline (a ruler, a palette) or a
// window's title bar is not one.
//
// Before a theme is installed (a first start) dialogs and alerts wear the
// skinned look's built-in raised frame instead: no outline around it, its
// grey top edge with a light line one pixel in along its top and down its
// left, a black line down its right and along its bottom with a mid grey
// one inside each, and (for a movable one) a title bar's gradient inside
// its top edge. Its body is grey down its left and at its bottom, which a
// document window's white content is not.
struct BoiteQuestion {
    int gauche = -1, haut = -1, bas = -1;
};

// Pixels of the built-in raised frame, with the tenth of what lies behind
// that a translucent one lets through.
inline bool ClairCadre(const uint8_t *p)
{
    return std::abs(p[0] - p[1]) < 6 && std::abs(p[1] - p[2]) < 6 && p[0] >= 215;
}
inline bool NoirCadre(const uint8_t *p) { return p[0] < 50 && p[1] < 50 && p[2] < 50; }
inline bool MoyenCadre(const uint8_t *p)
{
    return std::abs(p[0] - p[1]) < 6 && std::abs(p[1] - p[2]) < 6 && p[0] >= 100 && p[0] <= 160;
}

// The raised frame whose top edge's grey run starts at (g, y) and ends at
// x: the box as the outlined look gives it, its content's left and top
// (inside the frame's 4-pixel edge and below a title bar's gradient) and
// the bottom row inside the black line.
inline bool CadreEnRelief(const ScreenImage &image, int g, int y, int x, BoiteQuestion *boite)
{
    const int kBord = 4;
    auto at = [&](int u, int v) -> const uint8_t * {
        return u >= 0 && v >= 0 && u < image.width && v < image.height ? image.At(u, v) : nullptr;
    };
    auto test = [&](bool (*f)(const uint8_t *), int u, int v) {
        const uint8_t *p = at(u, v);
        return p && f(p);
    };
    auto gris = [&](int u, int v) { return test(GrisBoite, u, v); };
    int d = x;
    while (gris(d + 1, y))
        d++;
    if (!test(NoirCadre, d + 1, y) || !test(ClairCadre, g + 1, y + 1) || !test(ClairCadre, (g + d) / 2, y + 1) ||
        !test(ClairCadre, d - 1, y + 1))
        return false;
    // Down the grey left edge and the light line beside it, to the mid grey
    // bottom line inside the black one.
    int b = y + 1;
    while (b + 1 < image.height && gris(g, b + 1) && test(ClairCadre, g + 1, b + 1))
        b++;
    b++;
    if (b - y < 40 || !test(MoyenCadre, g + 1, b) || !test(MoyenCadre, (g + d) / 2, b) ||
        !test(NoirCadre, g, b + 1) || !test(NoirCadre, (g + d) / 2, b + 1))
        return false;
    const int milieu = (y + b) / 2;
    if (!test(NoirCadre, d + 1, milieu) || !test(MoyenCadre, d, milieu))
        return false;
    // A grey body, not a document's white content.
    if (!gris(g + 10, milieu) || !gris(g + 10, b - 6) || !gris(g + 60, b - 6))
        return false;
    // A movable one's title bar: the gradient's rows inside the top edge.
    int haut = y + kBord;
    while (haut < milieu && !gris((g + d) / 2, haut))
        haut++;
    boite->gauche = g + kBord;
    boite->haut = haut;
    boite->bas = b;
    return true;
}

inline bool TrouveQuestion(const ScreenImage &image, BoiteQuestion *boite)
{
    auto trait = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height && TraitCadre(image.At(x, y));
    };
    // The outline within four pixels of (x, y) that way (the built-in look
    // lays a white border inside it): how far, 0 when there is none.
    auto pres = [&](int x, int y, int dx, int dy) {
        for (int k = 1; k <= 4; k++)
            if (trait(x + k * dx, y + k * dy))
                return k;
        return 0;
    };
    for (int y = 30; y < image.height; y++) {
        int n = 0;
        for (int x = 0; x < image.width; x++) {
            n = GrisBoite(image.At(x, y)) ? n + 1 : 0;
            if (n != 300)
                continue;
            const int g = x - n + 1;
            BoiteQuestion relief;
            if (CadreEnRelief(image, g, y, x, &relief)) {
                if (boite)
                    *boite = relief;
                return true;
            }
            const int k = pres(g, y, -1, 0);
            if (!k || !pres(g + 2, y, 0, -1) || !pres(g + 150, y, 0, -1) || !pres(g + 299, y, 0, -1))
                continue;
            // Down the left outline to the bottom one: a translucent sheet
            // lets what lies behind tint its margin, so the margin only has
            // to stay clear of the outline.
            int bas = y;
            while (bas + 1 < image.height && trait(g - k, bas + 1) && !trait(g + 2, bas + 1))
                bas++;
            if (bas - y < 40)
                continue;
            // Closed on its right and at its bottom as well.
            int d = x;
            while (d + 1 < image.width && GrisBoite(image.At(d + 1, y)))
                d++;
            if (!pres(d, y, 1, 0) || !pres(d, (y + bas) / 2, 1, 0) || !pres(d, bas, 1, 0) || !trait(g + 2, bas + 1) ||
                !pres((g + d) / 2, bas, 0, 1) || !pres(d - 2, bas, 0, 1))
                continue;
            if (boite) {
                boite->gauche = g;
                boite->haut = y;
                boite->bas = bas;
            }
            return true;
        }
    }
    return false;
}

// A question box with its right edge, and how much ink its upper half
// holds (its text: two questions differ there); gauche < 0 when none
// shows.
struct Question {
    int gauche = -1, haut = -1, droite = -1, bas = -1;
    int encre = 0;
    bool Vue() const { return gauche >= 0; }
};

inline Question ChercheQuestion(const ScreenImage &image)
{
    Question q;
    BoiteQuestion b;
    if (!TrouveQuestion(image, &b))
        return q;
    q.gauche = b.gauche;
    q.haut = b.haut;
    q.bas = b.bas;
    q.droite = q.gauche;
    while (q.droite + 1 < image.width && GrisBoite(image.At(q.droite + 1, q.haut)))
        q.droite++;
    for (int y = q.haut; y < (q.haut + q.bas) / 2; y++)
        for (int x = q.gauche; x <= q.droite; x++)
            q.encre += Sombre(image.At(x, y));
    return q;
}

// A push button: its face (white, or the accent blue of the default
// button) bounded by the dialog grey within a few pixels of its frame, with
// its label's ink inside.
struct BoutonDialogue {
    int gauche = -1, haut = -1, droite = -1, bas = -1;
    int X() const { return (gauche + droite) / 2; }
    int Y() const { return (haut + bas) / 2; }
};

inline bool FaceBouton(const uint8_t *p)
{
    const bool blanche = p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
    const bool accent = p[2] >= 200 && p[2] > p[0] + 50 && p[1] > p[0] + 20;
    return blanche || accent;
}

// The push buttons of the rows [y0, y1) between x0 and x1, left to right:
// a run of face 30 pixels wide at least, the dialog grey within 4 pixels of
// both its ends, 12 rows of face high at least at its left, and ink inside
// (dark on a white face, white on the accent).
inline std::vector<BoutonDialogue> BoutonsRangee(const ScreenImage &image, int x0, int x1, int y0, int y1)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width);
    y0 = std::max(y0, 1);
    y1 = std::min(y1, image.height);
    auto grisPres = [&](int x, int y, int sens) {
        for (int k = 1; k <= 4; k++)
            if (x + sens * k >= 0 && x + sens * k < image.width && GrisBoite(image.At(x + sens * k, y)))
                return true;
        return false;
    };
    std::vector<BoutonDialogue> boutons;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            if (!FaceBouton(image.At(x, y)))
                continue;
            int fin = x;
            while (fin + 1 < x1 && FaceBouton(image.At(fin + 1, y)))
                fin++;
            const int debut = x;
            x = fin;
            bool deja = false;
            for (const BoutonDialogue &b : boutons)
                deja = deja || (debut <= b.droite && fin >= b.gauche && y <= b.bas + 1);
            if (deja || fin - debut + 1 < 30 || !grisPres(debut, y, -1) || !grisPres(fin, y, 1))
                continue;
            int bas = y;
            while (bas + 1 < image.height && FaceBouton(image.At(debut + 3, bas + 1)))
                bas++;
            if (bas - y + 1 < 12)
                continue;
            const bool accent = !(image.At(debut + 3, y)[0] >= 240);
            int encre = 0;
            for (int v = y; v <= bas; v++)
                for (int h = debut; h <= fin; h++) {
                    const uint8_t *p = image.At(h, v);
                    encre += accent ? (p[0] >= 240 && p[1] >= 240 && p[2] >= 240) : Sombre(p);
                }
            if (encre < 4)
                continue;
            BoutonDialogue b;
            b.gauche = debut;
            b.droite = fin;
            b.haut = y;
            b.bas = bas;
            boutons.push_back(b);
        }
    std::sort(boutons.begin(), boutons.end(),
              [](const BoutonDialogue &a, const BoutonDialogue &b) { return a.gauche < b.gauche; });
    return boutons;
}

// The first ink of the box's button row, from the left: the label of its
// leftmost button that has dark ink.
inline bool PremierBouton(const ScreenImage &image, const BoiteQuestion &boite, int *x, int *y)
{
    for (const BoutonDialogue &b : BoutonsRangee(image, boite.gauche, image.width, boite.bas - 40, boite.bas + 1))
        for (int v = b.haut; v <= b.bas; v++)
            for (int h = b.gauche; h <= b.droite; h++)
                if (Sombre(image.At(h, v))) {
                    *x = h;
                    *y = v;
                    return true;
                }
    return false;
}

// The value of a key in one palette's block of a palette layout file, -1
// when absent.
inline int CleBloc(const std::string &texte, const std::string &bloc, const std::string &cle)
{
    std::istringstream lignes(texte);
    std::string ligne;
    bool dedans = false;
    while (std::getline(lignes, ligne)) {
        std::istringstream mots(ligne);
        std::string mot;
        mots >> mot;
        if (ligne.rfind("\t \t ", 0) != 0 && ligne.rfind("\t ", 0) == 0) {
            dedans = mot == bloc;
            continue;
        }
        if (dedans && mot == cle) {
            int v = -1;
            mots >> v;
            return v;
        }
    }
    return -1;
}

// The staff's start (its first dark pixel on the middle line) and its first
// bar line: the first column right of the clef and metre that is dark over
// all five lines; false when either is missing.
inline bool PremiereMesure(const ScreenImage &image, const std::vector<int> &lignes, int *debut, int *barre)
{
    if (lignes.size() < 5)
        return false;
    *debut = 0;
    *barre = 0;
    while (*debut < image.width && !Sombre(image.At(*debut, lignes[2])))
        (*debut)++;
    for (int c = *debut + 60; c < image.width && !*barre; c++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
            colonne = Sombre(image.At(c, y));
        if (colonne)
            *barre = c;
    }
    return *barre > 0;
}

// Two fifths of the way from the staff's start to its first bar line, on
// the staff whose lines are `lignes`: past the clef and the metre, inside
// the first bar; -1 when no bar line shows.
inline int XDansPremiereMesure(const ScreenImage &image, const std::vector<int> &lignes)
{
    int debut, barre;
    return PremiereMesure(image, lignes, &debut, &barre) ? debut + (barre - debut) * 2 / 5 : -1;
}

// Where the quarter note of the note-values palette lies (item 6), in the
// main window, as the shipped layout in `bin`/Data/Palettes.cfg places the
// palette; false when the layout names no place.
inline bool PointNoirePalette(const std::string &bin, int *x, int *y)
{
    const std::string disposition = LitFichier(bin + "/Data/Palettes.cfg");
    const int px = CleBloc(disposition, "Duree", "Posx"), py = CleBloc(disposition, "Duree", "Poxy");
    *x = px + 136;
    *y = py + 19;
    return px >= 0 && py >= 0;
}

// Where a click enters note k (0 to 3: C4, E4, G4, C5) of the first
// session's bar, on a one-staff score whose staff first showed at
// `lignes`: the first note two fifths of the way into the first bar, past
// the clef and the metre; the others just left of its bar line, in the
// bar's empty time, where each is entered after the last. The staff may
// have moved as notes needed room: its lines are read again in `image`.
// False when the staff or its first bar line does not show.
inline bool PointNotePremiereMesure(const ScreenImage &image, const std::vector<int> &lignes, int k, int *x, int *y)
{
    const std::vector<int> l = LignesPortee(image, 200, 500);
    int debut, barre;
    if (lignes.size() != 5 || l.size() != 5 || k < 0 || k > 3 || !PremiereMesure(image, l, &debut, &barre))
        return false;
    const int interligne = (lignes[4] - lignes[0]) / 4;
    const int rangs[] = {lignes[4] + interligne, lignes[4], lignes[3], lignes[2] - interligne / 2};
    *x = k == 0 ? debut + (barre - debut) * 2 / 5 : barre - interligne;
    *y = rangs[k] + l[0] - lignes[0];
    return true;
}

// What a program test's HOME gets for the sound: the null device, so that
// the program plays without a card.
constexpr const char *kAsoundrcMuet = "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";

// The .asoundrc lines of the device "brevtest": the test plugin from the
// build folder `bin`, which takes frames at the real rate and writes them
// to the file `brut`.
inline std::string PeripheriqueBrevtest(const std::string &bin, const std::string &brut)
{
    return "pcm_type.brevtest { lib \"" + bin + "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
           "pcm.brevtest {\n  type brevtest\n  file \"" + brut + "\"\n}\n";
}

// The .asoundrc lines of the device "brevfichier": ALSA's file plugin over
// the null device, the frames written raw to the file `brut` as fast as
// they come.
inline std::string PeripheriqueFichier(const std::string &brut)
{
    return "pcm.brevfichier {\n  type file\n  slave.pcm \"null\"\n  file \"" + brut + "\"\n  format \"raw\"\n}\n";
}

// The start every program test shares: its own display of `largeur` x
// `hauteur` (with a window manager unless `sansGestionnaire`); *home gets
// HOME and *bin (when given) the build folder (BREVANO_BINARY_DIR, or the
// current folder). PrepareAffichageSon also puts the sound on the null
// device through HOME's .asoundrc.
inline void PrepareAffichage(XvfbDisplay &x, int largeur, int hauteur, std::string *home,
                             std::string *bin = nullptr, bool sansGestionnaire = false)
{
    ASSERT_TRUE(x.Start(largeur, hauteur));
    if (!sansGestionnaire) {
        ASSERT_TRUE(x.StartWindowManager());
    }
    const char *h = getenv("HOME");
    ASSERT_NE(h, nullptr);
    *home = h;
    const char *b = getenv("BREVANO_BINARY_DIR");
    if (bin)
        *bin = b ? b : ".";
}
inline void PrepareAffichageSon(XvfbDisplay &x, int largeur, int hauteur, std::string *home,
                                std::string *bin = nullptr, bool sansGestionnaire = false)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x, largeur, hauteur, home, bin, sansGestionnaire));
    ASSERT_TRUE(EcritFichier(*home + "/.asoundrc", kAsoundrcMuet)) << *home;
}
// PrepareAffichageSon on a bare display, with no window manager.
inline void PrepareEcranNuSon(XvfbDisplay &x, int largeur, int hauteur, std::string *home, std::string *bin = nullptr)
{
    PrepareAffichageSon(x, largeur, hauteur, home, bin, true);
}

// A program test on a score: its own display with a window manager, silent
// sound, the folder "scores" of its HOME made current with the score's path
// a.zel in it, keys and screenshots of the program's window, Ctrl+S read
// back from the file, and the program killed if the test left it running.
class ProgrammeSurPartition : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home_, &bin_));
        dossier_ = home_ + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
        fichier_ = dossier_ + "/a.zel";
    }
    void TearDown() override
    {
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    // The processes other than the program whose work shows on its screen.
    std::vector<pid_t> Affichage() const { return {x_.ServerPid(), x_.WindowManagerPid()}; }
    // The program's run time so far, before an input is sent.
    long long TempsProgramme() const { return ActiviteProcessus(p_.Pid()).ns; }
    // A key, then the program's answer to it: until it rests (see
    // AttendRepos), for at least `pause` microseconds, and up to five
    // seconds on a loaded machine.
    void Touche(const std::string &touche, useconds_t pause = 100000)
    {
        Xdotool({"key", touche}, (int)(pause / 1000), std::max(5000, (int)(pause / 1000)));
    }
    // The program's answer to an input sent once its run time was `avant`
    // (see AttendRepos); false when it did not rest within `auPlusMs`.
    bool Repos(long long avant, int auMoinsMs = 100, int auPlusMs = 5000) const
    {
        return AttendRepos(p_.Pid(), Affichage(), avant, auMoinsMs, auPlusMs);
    }
    // An xdotool command (a pointer move, a click), then the program's
    // answer to it. The run time is read before the command is sent: read
    // after, it could already hold the answer, and the wait would then
    // need the program to wake once more.
    bool Xdotool(const std::vector<std::string> &commande, int auMoinsMs = 50, int auPlusMs = 5000)
    {
        const long long avant = TempsProgramme();
        RunXdotool(commande);
        return Repos(avant, auMoinsMs, auPlusMs);
    }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    // Starts the program on a.zel and waits until at least `nbLignes` staff
    // lines show in its window (a minute at most); *lignes gets them.
    void LanceSurFichier(size_t nbLignes, std::vector<int> *lignes)
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano", "a.zel"}, &fenetre_));
        lignes->clear();
        for (int essai = 0; essai < 300 && lignes->size() < nbLignes; essai++, usleep(200000))
            *lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
        ASSERT_GE(lignes->size(), nbLignes) << "the staves do not show";
    }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    // Starts the program with nothing to open: its window, 0 when none
    // showed (each failure reported, the test going on).
    unsigned long LanceSansFichier()
    {
        EXPECT_TRUE(p_.Start(bin_ + "/brevano", {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        EXPECT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        return fenetre_;
    }
    // Starts the program on a.zel with the empty desk turned off (see
    // SansDocumentAuDemarrage), waits until at least `nbLignes` staff lines
    // show (see LanceSurFichier), then moves the pointer off the score, to
    // (300, 60).
    void LanceSurPartition(size_t nbLignes, std::vector<int> *lignes)
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(nbLignes, lignes));
        Souris(300, 60);
    }
    // LanceSurPartition, then the score saved once through the program:
    // the bytes the program saves it as (see SauveTel), which an undone
    // command or a cancelled dialog must come back to. Empty when the
    // program did not start or show the staves.
    std::string LanceEtSauveTel(size_t nbLignes, std::vector<int> *lignes = nullptr)
    {
        std::vector<int> vues;
        LanceSurPartition(nbLignes, lignes ? lignes : &vues);
        if (::testing::Test::HasFatalFailure())
            return std::string();
        return SauveTel(LitFichier(fichier_));
    }
    // Starts the program on a.zel, waits until its window shows and the
    // program rests (30 s at most), then moves the pointer to (300, 60).
    void LanceAuRepos()
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano", "a.zel"}, &fenetre_));
        Repos(0, 1000, 30000);
        Souris(300, 60);
    }
    // A left click at (x, y) of the program's window: the pointer moves
    // there, the program reads it there, then the click and the program's
    // answer to it (up to five seconds each).
    void Clic(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 50);
        Xdotool({"click", "1"}, 100);
    }
    // Button `n` (1 the first) of the edit palette at the palette's shipped
    // place; the pointer then leaves the score.
    void BoutonPaletteEdite(int n)
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Edite", "Posx"), py = CleBloc(disposition, "Edite", "Poxy");
        ASSERT_GE(px, 0);
        Clic(px + 15 + 32 * (n - 1), py + 19);
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 50);
    }
    // Ctrl+S, then the file's bytes once the program has written them (a
    // save replaces the file: another inode, change time or size) or they
    // differ from `avant`. A score with nothing to save is not written
    // again: once the program has taken the key and rested with the file
    // as it was, it is given one more second; one that does not rest, up
    // to ten seconds in all.
    std::string Sauve(const std::string &avant)
    {
        using horloge = std::chrono::steady_clock;
        const auto debut = horloge::now();
        const std::string identite = IdentiteFichier(fichier_);
        const bool repos = Xdotool({"key", "ctrl+s"}, 100);
        const auto fin = repos ? horloge::now() + std::chrono::seconds(1) : debut + std::chrono::seconds(10);
        std::string maintenant = LitFichier(fichier_);
        while (maintenant == avant && IdentiteFichier(fichier_) == identite && horloge::now() < fin) {
            usleep(100000);
            maintenant = LitFichier(fichier_);
        }
        if (IdentiteFichier(fichier_) != identite) {
            // Written: whatever else the save does is waited for too.
            AttendRepos(p_.Pid(), Affichage(), 0);
            maintenant = LitFichier(fichier_);
        }
        return maintenant;
    }

    // The score as the program saves it: Options > Status Band twice marks
    // it changed and leaves it as it was, then Ctrl+S (see Sauve).
    std::string SauveTel(const std::string &avant)
    {
        Touche("ctrl+r");
        Touche("ctrl+r");
        return Sauve(avant);
    }

    // Item `item` (from 1) of the menu bar's title `titre` (from 0), with
    // the mouse: the title clicked, then the item.
    void Menu(int titre, int item)
    {
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(fenetre_, image));
        const int barre = BarBottom(image);
        const std::vector<std::pair<int, int>> titres = Titles(image, barre);
        ASSERT_GT((int)titres.size(), titre);
        const std::string w = std::to_string(fenetre_);
        const int x = (titres[titre].first + titres[titre].second) / 2, y = 28 + (item - 1) * 16;
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"}, 100);
        Xdotool({"mousemove", "--window", w, std::to_string(x + 20), std::to_string(y)});
        Xdotool({"click", "1"}, 100);
    }

    // Waits until a dialog whose content is `largeur` x `hauteur` appears
    // over `avant` (see OrigineDialogueApparu), looking `essais` times
    // `intervalleUs` apart; *h, *v get its content origin once the program
    // has then rested for at least `reposMs`.
    bool AttendDialogueApparu(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v, int essais = 100,
                              int reposMs = 200, useconds_t intervalleUs = 150000);

    // Opens the menu bar's third title, Edit, and its item `item` (rows of
    // 16 pixels from y 28 of the window), and waits until the item's
    // submenu shows: its first item is on the same row. The pane is as wide
    // as its longest item with its keyboard equivalent, so the submenu is
    // found on the screen: the rightmost column of the item's row that the
    // open menus changed. *y gets the row, *droite that column, *pane (when
    // given) the pane's edge on that row before the submenu opened; false
    // when no pane opened (a submenu that never showed leaves *droite at
    // the pane's edge).
    bool OuvreSousMenuEdition(int item, int *y, int *droite, int *pane = nullptr, int titre = 2);
    // Edit > item `item` > its submenu's item `sousItem` (1 the one on the
    // item's row), then the program's answer to the click for at least
    // `pauseClicMs`. With `sousMenuVu`, the submenu must have shown (more
    // than 20 pixels past the pane) before the pointer goes into it; a
    // `capture` name records the screen with the pointer on the item.
    // Another title of the menu bar (from 0) may be given as `titre`.
    void ChoisitSousMenuEdition(int item, int sousItem = 1, int pauseClicMs = 100, bool sousMenuVu = true,
                                const std::string &capture = std::string(), int titre = 2);

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_, fichier_;
};

inline bool ProgrammeSurPartition::OuvreSousMenuEdition(int item, int *y, int *droite, int *pane, int titre)
{
    ScreenImage image;
    if (!CaptureWindow(fenetre_, image))
        return false;
    const int barre = BarBottom(image);
    const std::vector<std::pair<int, int>> titres = Titles(image, barre);
    if ((int)titres.size() <= titre)
        return false;
    const std::string w = std::to_string(fenetre_);
    const int x = (titres[titre].first + titres[titre].second) / 2;
    *y = 28 + (item - 1) * 16;
    // The run of changed columns of the row from the pane on, through the
    // submenu; a gap ends it (a help tip further right is not part).
    auto bord = [&]() {
        ScreenImage ouvert;
        if (!CaptureWindow(fenetre_, ouvert) || ouvert.width != image.width || *y >= ouvert.height)
            return x;
        int dernier = x;
        for (int c = x; c < ouvert.width && c - dernier < 12; c++)
            if (memcmp(ouvert.At(c, *y), image.At(c, *y), 3) != 0)
                dernier = c;
        return dernier;
    };
    // The pane, before the pointer is on any of its items.
    Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"});
    int bordPane = bord();
    for (int essai = 0; essai < 100 && bordPane < x + 40; essai++, usleep(100000))
        bordPane = bord();
    if (pane)
        *pane = bordPane;
    if (bordPane < x + 40)
        return false;
    // The submenu opens after a delay with the pointer on its item, and is
    // wider than 20 pixels; then it holds still.
    Xdotool({"mousemove", "--window", w, std::to_string(x + 20), std::to_string(*y)});
    int vu = bord();
    for (int essai = 0; essai < 100 && vu <= bordPane + 20; essai++, usleep(50000))
        vu = bord();
    Repos(0, 50);
    *droite = std::max(vu, bord());
    return true;
}

inline void ProgrammeSurPartition::ChoisitSousMenuEdition(int item, int sousItem, int pauseClicMs, bool sousMenuVu,
                                                          const std::string &capture, int titre)
{
    int y = 0, droite = 0, pane = 0;
    ASSERT_TRUE(OuvreSousMenuEdition(item, &y, &droite, &pane, titre)) << "the menu did not open";
    if (sousMenuVu) {
        ASSERT_GT(droite, pane + 20) << "the submenu of the menu's item " << item << " did not open";
    }
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(droite - 30), std::to_string(y), "mousemove", "--window", w,
             std::to_string(droite - 30), std::to_string(y + (sousItem - 1) * 16)});
    if (!capture.empty())
        Capture(capture);
    Xdotool({"click", "1"}, pauseClicMs);
}

// The content origin of a dialog of the given size that appeared between
// two captures: the lowest row whose widest run of changed pixels is the
// dialog's width or at most 40 wider (its frame), the frame's share taken
// off each side; false when no row is.
inline bool OrigineDialogueApparu(const ScreenImage &avant, const ScreenImage &apres, int largeur, int hauteur, int *h,
                                  int *v)
{
    if (apres.width != avant.width || apres.height != avant.height)
        return false;
    for (int y = apres.height - 1; y >= 0; y--) {
        int g = 0, d = 0;
        for (int x = 0, debut = -1; x <= apres.width; x++) {
            const bool change = x < apres.width && memcmp(avant.At(x, y), apres.At(x, y), 3) != 0;
            if (change && debut < 0)
                debut = x;
            if (!change && debut >= 0) {
                if (x - debut > d - g) {
                    g = debut;
                    d = x;
                }
                debut = -1;
            }
        }
        const int bord = (d - g - largeur) / 2;
        if (d - g < largeur || bord > 20)
            continue;
        *h = g + bord;
        *v = y + 1 - bord - hauteur;
        return true;
    }
    return false;
}

inline bool ProgrammeSurPartition::AttendDialogueApparu(const ScreenImage &avant, int largeur, int hauteur, int *h,
                                                        int *v, int essais, int reposMs, useconds_t intervalleUs)
{
    for (int k = 0; k < essais; k++, usleep(intervalleUs)) {
        const ScreenImage apres = EcranFenetre(fenetre_);
        if (OrigineDialogueApparu(avant, apres, largeur, hauteur, h, v)) {
            Repos(0, reposMs);
            return true;
        }
    }
    return false;
}

// Ctrl+Q typed over (600, 500) of the window, a question about unsaved
// changes answered with its first button ("Don't Save"), until the program
// ends: its exit status. The test's own routines move the mouse, type and
// click (each waits for the program its own way).
template <typename Souris, typename Touche, typename Clic>
inline int QuitteSansSauver(ChildProcess &p, unsigned long fenetre, Souris souris, Touche touche, Clic clic)
{
    souris(600, 500);
    touche("ctrl+q");
    for (int essai = 0; essai < 40 && p.Running(); essai++) {
        BoiteQuestion boite;
        int x = 0, y = 0;
        const ScreenImage image = EcranFenetre(fenetre);
        if (TrouveQuestion(image, &boite) && PremierBouton(image, boite, &x, &y))
            clic(x + 4, y + 2);
        const int statut = p.Wait(500);
        if (statut != -1 || !p.Running())
            return statut;
    }
    return QuitteProgramme(p, fenetre);
}

} // namespace programme
