// A host program that embeds the score viewer as a web page would: it
// loads the viewer library, opens a window of its own, installs host
// services that log what the viewer asks of them, shows one score and runs
// a script read from a file that the caller appends to (the host follows
// it as it grows), one command a line:
//   png <path>        the viewer area saved as PNG
//   resize <w> <h>    the host window resized, the bands fitted again
//   layout            prints "layout <rows> <per row> <button width> <top>"
//   view <fit> <zoom> <two pages> <rotation> <antialiasing> <page>
//                     the page view's settings (negative: unchanged), then
//                     "view" and the state line below
//   state             prints "state" and the page view's state values
//   printpng <path> <page>
//                     that page as the print job records it, drawn where
//                     the viewer shows its page, saved as PNG
//   page <path>       the embed element of an HTML page read as a browser
//                     host reads its page: each attribute handed to the
//                     viewer; "page <attributes taken>"
//   params            "params" and the embed attributes the viewer's
//                     settings give now
//   quit
// A press in the window goes to the viewer (scroll bars, time bar); the
// tracking runs on the idle turns while the button is held.
// Between commands it runs the viewer's idle work (hover help) and says
// "help shown" and "help hidden" as the help box comes and goes. Each
// answer is one line on the standard output.
//   usage: viewhost <score file> <width> <height> <script file>
#include "PlugInEntrees.h"
#include "PlugInPageHTML.h"
#include "Dialogs.h"
#include "Events.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "TimeManager.h"
#include "WinterSysStartup.h"
#include "Accessors.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "CursorMouse.h"
#include "MouseKeys.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>

namespace {

struct Viewer {
    decltype(&PlugInDemarreHote) demarre;
    decltype(&PlugInCreeInstance) cree;
    decltype(&PlugInSetRect) rect;
    decltype(&PlugInChargeFichier) charge;
    decltype(&PlugInRedessine) redessine;
    decltype(&PlugInSauvePng) png;
    decltype(&PlugInIdle) idle;
    decltype(&PlugInAdapteFenetre) adapte;
    decltype(&PlugInGetDisposition) disposition;
    decltype(&PlugInFixeServicesHote) services;
    decltype(&PlugInFixeAideSurvol) aide;
    decltype(&PlugInAideAffichee) aideAffichee;
    decltype(&PlugInFixeAffichage) affichage;
    decltype(&PlugInClicLocal) clic;
    decltype(&PlugInGetEtatPages) etatPages;
    decltype(&PlugInSauvePngImpression) pngImpression;
    decltype(&PlugInFixeParametre) parametre;
    decltype(&PlugInGetAttributsPage) attributs;
};

// An attribute value as the page wrote it: entities of the escaped texts
// back to their characters.
std::string SansEntites(const std::string &v)
{
    static const char *const kEntites[][2] = {{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    std::string s;
    for (size_t i = 0; i < v.size();) {
        bool pris = false;
        for (const auto &e : kEntites)
            if (v.compare(i, strlen(e[0]), e[0]) == 0) {
                s += e[1];
                i += strlen(e[0]);
                pris = true;
                break;
            }
        if (!pris)
            s += v[i++];
    }
    return s;
}

// Hands every attribute of the page's embed element to the viewer; the
// count it took.
int LitPage(const Viewer &v, const char *chemin)
{
    FILE *f = fopen(chemin, "r");
    if (!f)
        return -1;
    std::string page;
    char bloc[4096];
    size_t n;
    while ((n = fread(bloc, 1, sizeof bloc, f)) > 0)
        page.append(bloc, n);
    fclose(f);
    size_t i = page.find("<embed ");
    if (i == std::string::npos)
        return -1;
    const size_t fin = page.find('>', i);
    i += 7;
    int pris = 0;
    while (i < fin) {
        while (i < fin && (page[i] == ' ' || page[i] == '\n'))
            i++;
        const size_t egal = page.find('=', i);
        if (egal == std::string::npos || egal > fin)
            break;
        const std::string nom = page.substr(i, egal - i);
        std::string valeur;
        if (page[egal + 1] == '"') {
            const size_t f2 = page.find('"', egal + 2);
            valeur = page.substr(egal + 2, f2 - egal - 2);
            i = f2 + 1;
        } else {
            size_t f2 = egal + 1;
            while (f2 < fin && page[f2] != ' ')
                f2++;
            valeur = page.substr(egal + 1, f2 - egal - 1);
            i = f2;
        }
        pris += v.parametre(nom.c_str(), SansEntites(valeur).c_str()) ? 1 : 0;
    }
    return pris;
}

void EcritEtat(const Viewer &v, const char *mot)
{
    int32_t e[kNbValeursEtatPages];
    v.etatPages(e);
    printf("%s", mot);
    for (int32_t x : e)
        printf(" %d", (int)x);
    printf("\n");
}

template <class T> bool Lie(void *lib, const char *nom, T *f)
{
    *f = reinterpret_cast<T>(dlsym(lib, nom));
    if (!*f)
        fprintf(stderr, "viewhost: %s missing\n", nom);
    return *f != nullptr;
}

std::string Dossier(const char *chemin)
{
    char buf[4096];
    if (!realpath(chemin, buf))
        return ".";
    std::string s(buf);
    return s.substr(0, s.rfind('/'));
}

void Statut(void *, const char *texte) { printf("status %s\n", texte), fflush(stdout); }
int32_t GetURL(void *, const char *url, const char *cible)
{
    printf("geturl %s %s\n", url, cible ? cible : "");
    fflush(stdout);
    return -1;
}

} // namespace

// Font configuration keeps its caches for the life of the process.
extern "C" const char *__lsan_default_suppressions(void) { return "leak:libfontconfig.so\nleak:libbrevanoviewer.so\n"; }

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: viewhost <score file> <width> <height> <script file>\n");
        return 2;
    }
    const int16_t largeur = (int16_t)atoi(argv[2]), hauteur = (int16_t)atoi(argv[3]);
    // The host lives in tests/hosts of the build; the program and the
    // viewer library at the top of it.
    char soi[4096];
    const ssize_t n = readlink("/proc/self/exe", soi, sizeof soi - 1);
    soi[n > 0 ? n : 0] = 0;
    const std::string haut = Dossier(n > 0 ? soi : argv[0]) + "/../..";
    const std::string programme = haut + "/brevano";
    void *lib = dlopen((haut + "/libbrevanoviewer.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        fprintf(stderr, "viewhost: %s\n", dlerror());
        return 1;
    }
    // The program's start, as its own entry point runs it.
    void (*reglages)(void);
    if (!Lie(lib, "TeloInitSettings", &reglages))
        return 1;
    WinterSysInit();
    reglages();
    SystemDependantSetAppFileName(programme.c_str());
    TeloStartTimer1000();
    Viewer v;
    if (!Lie(lib, "PlugInDemarreHote", &v.demarre) || !Lie(lib, "PlugInCreeInstance", &v.cree) ||
        !Lie(lib, "PlugInSetRect", &v.rect) || !Lie(lib, "PlugInChargeFichier", &v.charge) ||
        !Lie(lib, "PlugInRedessine", &v.redessine) || !Lie(lib, "PlugInSauvePng", &v.png) ||
        !Lie(lib, "PlugInIdle", &v.idle) || !Lie(lib, "PlugInAdapteFenetre", &v.adapte) ||
        !Lie(lib, "PlugInGetDisposition", &v.disposition) || !Lie(lib, "PlugInFixeServicesHote", &v.services) ||
        !Lie(lib, "PlugInFixeAideSurvol", &v.aide) || !Lie(lib, "PlugInAideAffichee", &v.aideAffichee) ||
        !Lie(lib, "PlugInFixeAffichage", &v.affichage) || !Lie(lib, "PlugInClicLocal", &v.clic) ||
        !Lie(lib, "PlugInGetEtatPages", &v.etatPages) || !Lie(lib, "PlugInSauvePngImpression", &v.pngImpression) ||
        !Lie(lib, "PlugInFixeParametre", &v.parametre) || !Lie(lib, "PlugInGetAttributsPage", &v.attributs))
        return 1;
    if (!v.demarre()) {
        fprintf(stderr, "viewhost: the viewer's resources are missing\n");
        return 1;
    }
    Rect bornes = {40, 40, (int16_t)(40 + hauteur), (int16_t)(40 + largeur)};
    // A dialog window, as every window of the program is: one user item.
    static const uint8_t kItems[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0};
    Handle items = NewHandle(sizeof kItems);
    memcpy(*items, kItems, sizeof kItems);
    WindowPtr fenetre = (WindowPtr)NewCDialog(nullptr, &bornes, "viewhost", true, 0, (WindowPtr)-1, false, 0, items);
    if (!fenetre) {
        fprintf(stderr, "viewhost: no window\n");
        return 1;
    }
    GrafPtr port = GetWindowPort(fenetre);
    _SetPort(port);
    v.cree(port);
    ServicesHotePlugIn services = {};
    services.statut = Statut;
    services.getURL = GetURL;
    v.services(&services);
    v.aide(true);
    Rect zone = {0, 0, hauteur, largeur};
    v.rect(&zone);
    const bool charge = v.charge(argv[1]);
    v.redessine();
    printf("loaded %d\n", charge ? 1 : 0);
    fflush(stdout);
    FILE *script = fopen(argv[4], "r");
    if (!script) {
        fprintf(stderr, "viewhost: no script %s\n", argv[4]);
        return 1;
    }
    char ligne[4200];
    size_t rempli = 0;
    bool aide = false, bouton = false;
    for (;;) {
        EventRecord e;
        const bool evenement = GetNextEvent(0xFFFF, &e, 2);
        if (evenement && e.what == updateEvt) {
            BeginUpdate(fenetre);
            v.redessine();
            EndUpdate(fenetre);
        }
        // A press is read from the button's state: the window's clicks do
        // not all come as events to a host window.
        const bool enfonce = Button();
        if (enfonce && !bouton) {
            _SetPort(port);
            Point pt;
            GetMouse(&pt);
            printf("click %d %d %d\n", pt.h, pt.v, v.clic(pt) ? 1 : 0);
            fflush(stdout);
        }
        bouton = enfonce;
        v.idle();
        if ((bool)v.aideAffichee() != aide) {
            aide = !aide;
            printf("help %s\n", aide ? "shown" : "hidden");
            fflush(stdout);
        }
        // The script grows while the host runs: an end of file is only
        // "nothing more yet".
        size_t n = fread(ligne + rempli, 1, sizeof ligne - 1 - rempli, script);
        clearerr(script);
        if (n == 0) {
            usleep(10000);
            continue;
        }
        rempli += n;
        ligne[rempli] = 0;
        char *fin;
        bool quitter = false;
        while ((fin = strchr(ligne, '\n'))) {
            *fin = 0;
            char chemin[4096];
            int w, h;
            if (sscanf(ligne, "png %4095s", chemin) == 1) {
                printf("png %d\n", v.png(chemin) ? 1 : 0);
            } else if (sscanf(ligne, "resize %d %d", &w, &h) == 2) {
                SizeWindow(fenetre, (int16_t)w, (int16_t)h, true);
                _SetPort(port);
                v.adapte((int16_t)w, (int16_t)h);
                v.redessine();
                printf("resized %d %d\n", w, h);
            } else if (!strcmp(ligne, "layout")) {
                int32_t rangees, parRangee, largeurBouton, hautBoutons;
                v.disposition(&rangees, &parRangee, &largeurBouton, &hautBoutons);
                printf("layout %d %d %d %d\n", (int)rangees, (int)parRangee, (int)largeurBouton, (int)hautBoutons);
            } else if (!strncmp(ligne, "view ", 5)) {
                int f, d, r, a, pg;
                float z;
                if (sscanf(ligne + 5, "%d %f %d %d %d %d", &f, &z, &d, &r, &a, &pg) == 6) {
                    _SetPort(port);
                    v.affichage((int16_t)f, z, (int16_t)d, (int16_t)r, (int16_t)a, (int16_t)pg);
                }
                EcritEtat(v, "view");
            } else if (!strcmp(ligne, "state")) {
                EcritEtat(v, "state");
            } else if (sscanf(ligne, "printpng %4095s %d", chemin, &w) == 2) {
                _SetPort(port);
                printf("printpng %d\n", v.pngImpression(chemin, (int16_t)w) ? 1 : 0);
            } else if (sscanf(ligne, "page %4095s", chemin) == 1) {
                printf("page %d\n", LitPage(v, chemin));
            } else if (!strcmp(ligne, "params")) {
                char attributs[4096];
                v.attributs(attributs, (int32_t)sizeof attributs);
                printf("params%s\n", attributs);
            } else if (!strcmp(ligne, "quit")) {
                quitter = true;
            }
            fflush(stdout);
            const size_t reste = rempli - (size_t)(fin + 1 - ligne);
            memmove(ligne, fin + 1, reste + 1);
            rempli = reste;
        }
        if (quitter)
            break;
    }
    printf("bye\n");
    fflush(stdout);
    _exit(0);
}
