// Graphics export and the print preview through the real program, driven
// with xdotool only. File > Export Graphic > Export Graphic... (Ctrl+Shift+X)
// opens the export dialog on a one-staff score; its size button takes
// 50 x 70 mm at 100 dpi (after refusing a width of 5 mm); Export All Pages
// with the PNG, Eps and SVG filters of the save dialog writes page files
// that identify, Ghostscript and rsvg-convert read at the export size. File
// > Print (Ctrl+P) shows the preview of the page with its staff, where the
// right margin handle dragged next to the left margin line stops 64 pixels
// from it; Cancel leaves without printing. In the preview's page objects
// dialog an object given a page of another score shows that page's staves.
#include "ChildProcess.h"
#include "InsertionMesures.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ObjetsPage.h"
#include "PartitionVideTestSupport.h"
#include "ApercuPageTestSupport.h"
#include "PgmTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace export_graphique_program_test {

namespace {

using namespace programme;

bool Couleur(const uint8_t *p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; }
bool GrisApercu(const uint8_t *p) { return Couleur(p, 0xD0, 0xD0, 0xD0); }
bool Rouge(const uint8_t *p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

bool Existe(const std::string &chemin)
{
    struct stat st;
    return stat(chemin.c_str(), &st) == 0;
}

// A saved score of four empty standard staves over `mesures` bars: enough
// systems for several pages.
bool EcritPartitionLongue(const std::string &chemin, int16_t mesures)
{
    SDoc *doc = AlloueDocument();
    if (!doc || !NouvellePartition(doc))
        return false;
    bool ok = true;
    for (int k = 0; k < 4 && ok; k++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        AppliqueHauteurParDefautPortee(portee);
        ok = portee != nullptr;
    }
    ok = ok && InsereMesures(doc->partitionCourante, 1, (int16_t)(mesures - 1), false, nullptr, true, true,
                             kInsereTout, true) == 1;
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// A saved piano score: two empty standard staves over four bars.
bool EcritPartitionPiano(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc || !NouvellePartition(doc))
        return false;
    bool ok = true;
    for (int k = 0; k < 2 && ok; k++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        AppliqueHauteurParDefautPortee(portee);
        ok = portee != nullptr;
    }
    ok = ok && InsereMesures(doc->partitionCourante, 1, 3, false, nullptr, true, true, kInsereTout, true) == 1;
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The text of a PNG's tEXt chunk "cle", "" when absent.
std::string TextePng(const std::string &png, const std::string &cle)
{
    auto grand32 = [&](size_t i) {
        return (uint32_t)(uint8_t)png[i] << 24 | (uint32_t)(uint8_t)png[i + 1] << 16 |
               (uint32_t)(uint8_t)png[i + 2] << 8 | (uint8_t)png[i + 3];
    };
    for (size_t i = 8; i + 8 <= png.size();) {
        const uint32_t n = grand32(i);
        if (png.compare(i + 4, 4, "tEXt") == 0 && png.compare(i + 8, cle.size() + 1, cle + std::string(1, '\0')) == 0)
            return png.substr(i + 8 + cle.size() + 1, n - cle.size() - 1);
        i += 12 + n;
    }
    return "";
}

// A song of `mesures` bars of four quarter notes, each with its syllable,
// titled "Evening Song" by "Ada Brook", as MusicXML.
std::string ChansonMusicXML(int mesures)
{
    const char *const pas = "CDEFGAB";
    const char *const mots[] = {"Sing", "a", "song", "of", "even", "ing", "light", "and"};
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><work>"
                    "<work-title>Evening Song</work-title></work><identification><creator type=\"composer\">"
                    "Ada Brook</creator></identification><part-list><score-part id=\"P1\"><part-name>Voice"
                    "</part-name></score-part></part-list><part id=\"P1\">";
    for (int m = 1; m <= mesures; m++) {
        x += "<measure number=\"" + std::to_string(m) + "\">";
        if (m == 1)
            x += "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                 "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
        for (int k = 0; k < 4; k++)
            x += std::string("<note><pitch><step>") + pas[(m + k) % 7] +
                 "</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
                 "<lyric number=\"1\"><syllabic>single</syllabic><text>" +
                 mots[(m * 4 + k) % 8] + "</text></lyric></note>";
        x += "</measure>";
    }
    return x + "</part></score-partwise>\n";
}

// The value of a line "key: value" of pdfinfo's report.
std::string ChampPdfinfo(const std::string &info, const std::string &cle)
{
    size_t at = info.compare(0, cle.size() + 1, cle + ":") == 0 ? 0 : info.find("\n" + cle + ":");
    if (at == std::string::npos)
        return "";
    at += at == 0 ? 0 : 1;
    const size_t debut = info.find_first_not_of(' ', at + cle.size() + 1), fin = info.find('\n', at);
    return debut < fin ? info.substr(debut, fin - debut) : "";
}

// The rows of the long horizontal lines of a grey map (staff lines): each
// the centre of a band of rows holding a dark run of a quarter of the
// width.
std::vector<double> LignesLongues(const std::string &pgm)
{
    std::vector<double> lignes;
    int l = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &l, &h);
    if (!px)
        return lignes;
    int debut = -1;
    for (int y = 0; y <= h; y++) {
        int run = 0, plus = 0;
        for (int x = 0; y < h && x < l; x++) {
            run = px[(size_t)y * l + x] < 160 ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= l / 4 && debut < 0)
            debut = y;
        else if (plus < l / 4 && debut >= 0) {
            lignes.push_back((debut + y - 1) / 2.0);
            debut = -1;
        }
    }
    return lignes;
}

// A one-staff score of four bars whose every page carries an object for
// the first page of another score, in its lower half (20 to 160 mm across,
// 140 to 260 mm down); no score is chosen for it yet.
bool EcritPartitionAvecPageSource(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc || !NouvellePartition(doc))
        return false;
    PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
    bool ok = portee != nullptr;
    if (ok)
        AppliqueHauteurParDefautPortee(portee);
    ok = ok && InsereMesures(doc->partitionCourante, 1, 3, false, nullptr, true, true, kInsereTout, true) == 1;
    const int32_t i = ok ? AjouteObjetPage(doc, 2) : -1;
    ok = ok && i >= 0;
    if (ok) {
        ObjetPage *o = &((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[i];
        o->modePages = 2;
        o->rect = {1400, 200, 2600, 1600};
        o->valeur1 = 0;
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

class ExportGraphiqueProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin));
        programme_ = bin + "/brevano";
        dossier_ = home_ + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
        ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/Song.zel"));
        stubs_ = TestPath("stubs");
        ASSERT_EQ(mkdir(stubs_.c_str(), 0700), 0);
        EcritFichier(stubs_ + "/lpstat-a", "P accepting requests since Mon 14 Dec 2026\n");
        EcritFichier(stubs_ + "/lpstat-d", "system default destination: P\n");
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("ExportGraphique-fin");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Lance(const std::string &fichier = "Song.zel")
    {
        char nom[32];
        snprintf(nom, sizeof nom, "expT%08d", (int)getpid());
        const std::string source = getenv("BREVANO_SOURCE_DIR");
        const std::string path = source + "/tests/support/printstubs:" + getenv("PATH");
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(programme_, {nom, dossier_ + "/" + fichier},
                             {"ASAN_OPTIONS=detect_leaks=0", "PATH=" + path, "PRINT_STUB_DIR=" + stubs_}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
        ASSERT_GE(AttendLignesPortee(fenetre_).size(), 5u) << "the score shows its staff";
    }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    // The program's answer to what was sent once its run time was `avant`:
    // it, its display server and its window manager at rest (see
    // AttendRepos); false when they did not rest within `auPlusMs`.
    bool Repos(long long avant, int auMoinsMs = 100, int auPlusMs = 5000)
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, auMoinsMs, auPlusMs);
    }
    // An xdotool command, then the program's answer to it.
    bool Xdotool(const std::vector<std::string> &commande, int auMoinsMs = 100, int auPlusMs = 5000)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool(commande);
        return Repos(avant, auMoinsMs, auPlusMs);
    }
    void Touche(const std::string &touche) { Xdotool({"key", touche}); }
    void Tape(const std::string &texte) { Xdotool({"type", "--delay", "60", texte}); }
    void Clic(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click",
                 "1"});
    }
    // The preview item of the dialog that opened, waiting up to 30 s.
    bool AttendApercu(ApercuPage *a, bool present = true)
    {
        for (int essai = 0; essai < 150; essai++, usleep(200000)) {
            ApercuPage vu;
            if (TrouveApercuPage(Ecran(), &vu) == present) {
                *a = vu;
                return true;
            }
        }
        return false;
    }
    // The save dialog's name field: the selected name's rows and left end.
    bool AttendNom(int *x, int *y) { return AttendNomSelectionne(fenetre_, x, y); }
    // The size dialog's three fields, its width field focused: 50 x 70 mm
    // at 100 dpi, OK.
    void EcritTaille(const std::string &l = "50", const std::string &h = "70", const std::string &dpi = "100")
    {
        Touche("ctrl+a");
        Tape(l);
        Touche("Tab");
        Touche("ctrl+a");
        Tape(h);
        Touche("Tab");
        Touche("ctrl+a");
        Tape(dpi);
        Touche("Return");
    }
    // The size button, then the size above: the export size follows the
    // printer's paper at each opening while the preferences ask for it.
    void TailleExport(ApercuPage *a, const std::string &l = "50", const std::string &h = "70",
                      const std::string &dpi = "100")
    {
        Clic(a->gauche - 4 + 605, a->basDialogue - 70 + 10);
        EcritTaille(l, h, dpi);
        ASSERT_TRUE(AttendApercu(a));
        Repos(0);
    }
    // Export All Pages of the export dialog; in the save dialog the filter
    // entry `filtre` (from 0: PNG, BMP, Eps, Mac Pict, FPCT, SVG, PDF, SVG
    // all in one) of the pop-up above the name field, then `nom` and
    // Return. The dialog opens on the format chosen last, PDF at first.
    // With `seule`, Export This Page, left of it, instead.
    void ExporteTout(const ApercuPage &a, int filtre, const std::string &nom, bool seule = false)
    {
        Clic(a.gauche - 4 + (seule ? 510 : 690), a.basDialogue - 38 + 10);
        int x = 0, y = 0;
        ASSERT_TRUE(AttendNom(&x, &y)) << "the save dialog shows the proposed name";
        Capture("ExportGraphique-enregistrer-" + nom);
        const std::string w = std::to_string(fenetre_);
        // A click opens the pop-up with the current entry under the mouse,
        // its entries 16 pixels apart; a click on one chooses it.
        Clic(x + 40, y - 25);
        Clic(x + 40, y - 25 + 16 * (filtre - filtreCourant_));
        filtreCourant_ = filtre;
        // The name field again: its text all selected, then replaced.
        int x2 = 0, y2 = 0;
        if (AttendNom(&x2, &y2))
            Clic(x2 + 5, y2);
        Touche("ctrl+a");
        Tape(nom);
        // Return starts the export: the pages are drawn and written before
        // the program rests, which a loaded machine takes longer over.
        Xdotool({"key", "Return"}, 100, 30000);
    }
    // Files of the folder whose name starts with `debut`, waited for until
    // some show, the program has rested since, and their count has held
    // for three looks more.
    std::vector<std::string> Fichiers(const std::string &debut, const std::string &fin)
    {
        std::vector<std::string> vus;
        int stables = 0;
        bool repos = false;
        for (int essai = 0; essai < 300 && (stables < 3 || !repos); essai++, usleep(200000)) {
            if (!vus.empty() && !repos) {
                Repos(0, 100, 30000);
                repos = true;
                stables = 0;
            }
            std::vector<std::string> liste;
            if (DIR *d = opendir(dossier_.c_str())) {
                while (dirent *e = readdir(d)) {
                    const std::string n = e->d_name;
                    if (n.compare(0, debut.size(), debut) == 0 && n.size() >= fin.size() &&
                        n.compare(n.size() - fin.size(), fin.size(), fin) == 0)
                        liste.push_back(n);
                }
                closedir(d);
            }
            stables = !liste.empty() && liste.size() == vus.size() ? stables + 1 : 0;
            vus = liste;
        }
        return vus;
    }

    // The page buttons of both preview dialogs: items 3 and 4 at (10, 530)
    // and (120, 530), 30 x 20, and the page field, item 6, at (48, 532);
    // the page item spans (4, 4) to (504, 764) in the export dialog and
    // (8, 8) to (496, 768) in the print preview (`bord_` 4 or 8).
    enum { kItemPrecedent = 3, kItemSuivant = 4 };
    Rect RectItem(const ApercuPage &a, int item) const
    {
        const int gauche = item == kItemPrecedent ? 10 : item == kItemSuivant ? 120 : 48;
        const int largeur = item == kItemPrecedent || item == kItemSuivant ? 30 : 64;
        Rect r;
        r.left = (int16_t)(a.gauche - bord_ + gauche);
        r.right = (int16_t)(r.left + largeur);
        r.top = (int16_t)(a.bas + 1 - (bord_ == 4 ? 504 : 496) + 530);
        r.bottom = (int16_t)(r.top + 20);
        return r;
    }
    // A button shows its arrow in black when enabled, dimmed when not.
    bool BoutonActif(const ScreenImage &image, const ApercuPage &a, int item) const
    {
        const Rect r = RectItem(a, item);
        int noirs = 0;
        for (int y = r.top + 5; y < r.bottom - 5; y++)
            for (int x = r.left + 6; x < r.right - 6; x++)
                noirs += Sombre(image.At(x, y));
        return noirs >= 4;
    }
    void Bouton(const ApercuPage &a, int item)
    {
        const Rect r = RectItem(a, item);
        Clic((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Walks the pages with the next button until it dims: the page count.
    int ComptePages(const ApercuPage &a)
    {
        int pages = 1;
        while (pages < 40 && BoutonActif(Ecran(), a, kItemSuivant)) {
            Bouton(a, kItemSuivant);
            pages++;
        }
        return pages;
    }
    // A page number typed into the page field, shown once it has held for
    // a second: the preview then draws another page, and holds still.
    void TapePage(const ApercuPage &a, const std::string &numero)
    {
        const ScreenImage avant = Ecran();
        const Rect r = RectItem(a, 6);
        Clic(r.right - 4, (r.top + r.bottom) / 2);
        for (int k = 0; k < 4; k++)
            RunXdotool({"key", "End", "BackSpace"});
        Tape(numero);
        AttendChangement(fenetre_, avant, 2000, 10);
        Repos(0);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, programme_, dossier_, stubs_;
    int bord_ = 8;
    int filtreCourant_ = 6;
};

TEST_F(ExportGraphiqueProgramme, ExportDialogWritesPngEpsAndSvgThatOutsideReadersOpen)
{
    Lance();
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Capture("ExportGraphique-1-dialogue");

    // The size button: width 5 mm is refused, 50 x 70 mm at 100 dpi taken.
    Clic(a.gauche - 4 + 605, a.basDialogue - 70 + 10);
    Tape("5");
    Touche("Return");
    // The warning shows once its alert has slid in, later on a loaded
    // machine.
    for (int k = 0; k < 100 && p_.Stderr().find("Illegal X data") == std::string::npos; k++)
        usleep(200000);
    Repos(0); // the alert slid in
    Capture("ExportGraphique-2-refus");
    EXPECT_NE(p_.Stderr().find("Illegal X data"), std::string::npos);
    Touche("Return"); // the warning's OK; the size dialog stays
    EcritTaille();
    ASSERT_TRUE(AttendApercu(&a));
    Repos(0, 100, 30000);
    Capture("ExportGraphique-3-taille");

    // PNG: one file a page, 50 x 70 mm at 100 dpi = 196 x 275 pixels, its
    // comment naming the score's file and the page.
    ExporteTout(a, 0, "Song.png");
    const std::vector<std::string> pngs = Fichiers("Song-", ".png");
    if (pngs.empty())
        Capture("ExportGraphique-sans-png");
    ASSERT_FALSE(pngs.empty()) << "no page file in " << dossier_ << " running " << p_.Running() << "\n" << p_.Stderr();
    ApercuPage ferme;
    EXPECT_TRUE(AttendApercu(&ferme, false)) << "the dialog closes after the export";
    const size_t n = pngs.size();
    for (size_t p = 1; p <= n; p++) {
        const std::string chemin = dossier_ + "/Song-" + std::to_string(p) + ".png";
        ASSERT_TRUE(Existe(chemin)) << chemin;
        std::string sortie;
        ASSERT_EQ(RunCommand({"identify", "-format", "%m %w %h", chemin}, &sortie), 0) << chemin;
        EXPECT_EQ(sortie, "PNG 196 275") << chemin;
        EXPECT_EQ(TextePng(LitFichier(chemin), "Comment"), dossier_ + "/Song.zel page #" + std::to_string(p));
    }

    // Eps: one document of every page, named after the last one.
    Touche("ctrl+shift+x");
    ASSERT_TRUE(AttendApercu(&a));
    Repos(0, 100, 30000);
    TailleExport(&a);
    ExporteTout(a, 2, "Song");
    const std::string eps = dossier_ + "/Song-" + std::to_string(n) + ".eps";
    const std::vector<std::string> epss = Fichiers("Song", ".eps");
    ASSERT_TRUE(Existe(eps)) << eps;
    EXPECT_EQ(epss.size(), 1u);
    const std::string texte = LitFichier(eps);
    EXPECT_NE(texte.find("%%Pages: " + std::to_string(n)), std::string::npos);
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r100",
                          "-sOutputFile=" + stubs_ + "/eps%d.pgm", eps}),
              0);
    for (size_t p = 1; p <= n; p++)
        EXPECT_TRUE(Existe(stubs_ + "/eps" + std::to_string(p) + ".pgm")) << "gs page " << p;
    EXPECT_FALSE(Existe(stubs_ + "/eps" + std::to_string(n + 1) + ".pgm"));

    // SVG: one document a page at the export's pixels; the last entry, all
    // pages in one document side by side.
    Touche("ctrl+shift+x");
    ASSERT_TRUE(AttendApercu(&a));
    Repos(0, 100, 30000);
    TailleExport(&a);
    ExporteTout(a, 5, "Song");
    ASSERT_EQ(Fichiers("Song", ".svg").size(), n);
    for (size_t p = 1; p <= n; p++) {
        const std::string svg = dossier_ + "/Song-" + std::to_string(p) + ".svg";
        ASSERT_TRUE(Existe(svg));
        const std::string rendu = stubs_ + "/song-svg.png";
        ASSERT_EQ(RunCommand({"rsvg-convert", svg, "-o", rendu}), 0);
        std::string taille;
        ASSERT_EQ(RunCommand({"identify", "-format", "%w %h", rendu}, &taille), 0);
        EXPECT_EQ(taille, "196 275") << svg;
        EXPECT_EQ(LitFichier(svg).find(" File /"), std::string::npos) << "no folder of this machine";
    }
    Touche("ctrl+shift+x");
    ASSERT_TRUE(AttendApercu(&a));
    Repos(0, 100, 30000);
    TailleExport(&a);
    ExporteTout(a, 7, "Ensemble");
    Fichiers("Ensemble", ".svg");
    const std::string svg = dossier_ + "/Ensemble.svg";
    ASSERT_TRUE(Existe(svg));
    const std::string rendu = stubs_ + "/ensemble-svg.png";
    ASSERT_EQ(RunCommand({"rsvg-convert", svg, "-o", rendu}), 0);
    std::string taille;
    ASSERT_EQ(RunCommand({"identify", "-format", "%w %h", rendu}, &taille), 0);
    EXPECT_EQ(taille, std::to_string(196 * n) + " 275");
}

// File > Export Graphic with the SVG entry of the save dialog, at the size
// the dialog opens with: one document that xmllint accepts, whose first
// page rsvg-convert draws with the staff's five lines, evenly spaced, where
// the score shows them.
TEST_F(ExportGraphiqueProgramme, SvgExportIsWellFormedAndDrawsTheStaff)
{
    Lance();
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Repos(0, 100, 30000);
    ExporteTout(a, 5, "Staff");
    Fichiers("Staff", ".svg");
    const std::string svg = dossier_ + "/Staff-1.svg";
    ASSERT_TRUE(Existe(svg)) << p_.Stderr();
    ApercuPage ferme;
    EXPECT_TRUE(AttendApercu(&ferme, false)) << "the dialog closes after the export";
    std::string erreurs;
    EXPECT_EQ(RunCommand({"xmllint", "--noout", svg}, &erreurs), 0) << erreurs;

    // The first page's rectangle, from its marker comment.
    const std::string texte = LitFichier(svg);
    const size_t marque = texte.find("<!-- ZelvorPageStart ");
    ASSERT_NE(marque, std::string::npos);
    int gauche = -1, haut = -1, droite = -1, bas = -1;
    ASSERT_EQ(sscanf(texte.c_str() + marque, "<!-- ZelvorPageStart %d %d %d %d", &gauche, &haut, &droite, &bas), 4);
    ASSERT_GT(droite - gauche, 100);
    ASSERT_GT(bas - haut, 100);

    // rsvg-convert's drawing on white, as grey levels.
    const std::string png = stubs_ + "/staff.png", pgm = stubs_ + "/staff.pgm";
    ASSERT_EQ(RunCommand({"rsvg-convert", "-b", "white", svg, "-o", png}), 0);
    ASSERT_EQ(RunCommand({"convert", png, "-colorspace", "Gray", "-depth", "8", pgm}), 0);
    const std::string gris = LitFichier(pgm);
    int largeur = 0, hauteur = 0, maximum = 0, lu = 0;
    ASSERT_EQ(sscanf(gris.c_str(), "P5 %d %d %d%n", &largeur, &hauteur, &maximum, &lu), 3);
    const size_t debut = (size_t)lu + 1;
    ASSERT_EQ(gris.size(), debut + (size_t)largeur * hauteur);
    ASSERT_GE(largeur, droite);
    ASSERT_GE(hauteur, bas);
    auto pixel = [&](int x, int y) { return (uint8_t)gris[debut + (size_t)y * largeur + x]; };

    // Staff lines: rows of page 1 holding a dark run of a tenth of the
    // page's width, neighbouring rows counted as one line.
    std::vector<int> lignes;
    int precedente = -10, milieu = -1;
    for (int y = haut; y < bas; y++) {
        int run = 0, plus = 0, fin = -1;
        for (int x = gauche; x < droite; x++) {
            run = pixel(x, y) < 128 ? run + 1 : 0;
            if (run > plus)
                plus = run, fin = x;
        }
        if (plus >= (droite - gauche) / 10) {
            if (y > precedente + 1)
                lignes.push_back(y);
            if (milieu < 0)
                milieu = fin - plus / 2;
            precedente = y;
        }
    }
    ASSERT_GE(lignes.size(), 5u) << "the staff's lines in " << svg << ", drawn " << largeur << " x " << hauteur
                                 << ", page " << gauche << " " << haut << " " << droite << " " << bas;
    const int ecart = lignes[1] - lignes[0];
    EXPECT_GE(ecart, 3);
    for (int k = 2; k < 5; k++)
        EXPECT_NEAR(lignes[k] - lignes[k - 1], ecart, 1) << "line " << k;
    // Between two lines the staff is white, and so is the page's top.
    EXPECT_GT(pixel(milieu, (lignes[0] + lignes[1]) / 2 + 1), 191);
    EXPECT_GT(pixel(milieu, haut + 2), 191) << "the page's top is white";
}

namespace {
// A suite of its own, so that ctest runs it beside the other ExportGraphiqueProgramme tests.
class ExportGraphiqueApercu : public ExportGraphiqueProgramme {};
} // namespace

TEST_F(ExportGraphiqueApercu, PrintPreviewShowsThePageAndItsMarginHandlesDrag)
{
    Lance();
    Touche("ctrl+p");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the print preview shows its page";
    Repos(0, 100, 30000);
    ScreenImage image = Ecran();
    Capture("ExportGraphique-apercu-1");
    // The staff shows on the page: rows with a long run of ink.
    std::vector<int> lignes;
    int pageG = -1, pageD = -1;
    const int milieu = (a.haut + a.bas) / 2;
    // The page: from its first white pixel to the preview's grey again.
    for (int x = a.gauche + 2; x < image.width - 2 && pageD < 0; x++) {
        if (pageG < 0 && Couleur(image.At(x, milieu), 255, 255, 255))
            pageG = x;
        else if (pageG >= 0 && GrisApercu(image.At(x, milieu)))
            pageD = x - 8; // its frame and shadow
    }
    ASSERT_GT(pageD - pageG, 200) << "a white page inside the preview";
    // Reduced to the preview the lines are grey, one or two rows each.
    auto encre = [](const uint8_t *p) { return p[0] < 0xE0 && p[1] < 0xE0 && p[2] < 0xE0; };
    for (int y = a.haut + 2; y < a.bas - 2; y++) {
        int run = 0, plus = 0;
        for (int x = pageG + 30; x < pageD - 30; x++) {
            run = encre(image.At(x, y)) ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= 80 && (lignes.empty() || y > lignes.back() + 1))
            lignes.push_back(y);
        else if (plus >= 80)
            lignes.back() = y;
    }
    EXPECT_GE(lignes.size(), 5u) << "the staff's lines show on the previewed page";

    // The margin handles: red squares on the page's bottom edge.
    auto poignees = [&](const ScreenImage &im, int *g, int *d, int *y) {
        *g = *d = *y = -1;
        for (int r = a.bas; r > a.haut + 100 && *g < 0; r--) {
            int premier = -1, dernier = -1;
            for (int c = a.gauche; c < im.width; c++)
                if (Rouge(im.At(c, r))) {
                    if (premier < 0)
                        premier = c;
                    dernier = c;
                }
            if (premier >= 0 && dernier - premier > 20) {
                *g = premier + 3;
                *d = dernier - 2;
                *y = r - 2;
            }
        }
        return *g >= 0;
    };
    int g = 0, d = 0, y = 0;
    ASSERT_TRUE(poignees(image, &g, &d, &y)) << "the left and right margin handles";
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(d), std::to_string(y)}, 50);
    // While the button is down the program follows the mouse without
    // rest: fixed pauses.
    RunXdotool({"mousedown", "1"});
    usleep(600000);
    const int milieuX = (g + d) / 2;
    RunXdotool({"mousemove", "--window", w, std::to_string(milieuX), std::to_string(y)});
    usleep(800000);
    // While the button is down a guide line runs through the mouse from
    // the page's top and the value stands in its tag (pale yellow) just
    // left of the mouse, above the page's bottom.
    const ScreenImage pendant = Ecran();
    Capture("ExportGraphique-apercu-glisse");
    auto tag = [](const uint8_t *p) { return p[0] == 0xFF && std::abs(p[1] - 0xF9) <= 1 && std::abs(p[2] - 0xC7) <= 1; };
    int tags = 0;
    for (int r = y - 40; r < y; r++)
        for (int c = milieuX - 60; c < milieuX; c++)
            tags += tag(pendant.At(c, r));
    EXPECT_GE(tags, 60) << "the value's tag beside the mouse";
    int guide = 0;
    for (int r = a.haut + 20; r < a.haut + 220; r++)
        guide += Sombre(pendant.At(milieuX, r)) || Sombre(pendant.At(milieuX - 1, r));
    EXPECT_GE(guide, 180) << "the guide line down the page at the mouse";
    RunXdotool({"mousemove", "--window", w, std::to_string(g + 10), std::to_string(y)});
    usleep(400000);
    Xdotool({"mouseup", "1"});
    ScreenImage apres = Ecran();
    Capture("ExportGraphique-apercu-2-marge");
    ApercuPage ferme0;
    int g2 = 0, d2 = 0, y2 = 0;
    ASSERT_TRUE(poignees(apres, &g2, &d2, &y2));
    EXPECT_NEAR(g2, g, 1) << "the left margin stays";
    EXPECT_NEAR(d2 - g2, 64, 2) << "the margins stay 64 pixels apart";
    int restes = 0;
    for (int r = a.haut; r < a.bas; r++)
        for (int c = a.gauche; c < apres.width; c++)
            restes += tag(apres.At(c, r));
    EXPECT_EQ(restes, 0) << "the tag goes with the button";

    // The footer band: 16 pixels above the footer line, whose distance
    // handle (blue) stands on the page's right edge. A click there opens
    // the footer dialog over the page; Escape closes it.
    auto bleu = [](const uint8_t *p) { return p[2] > 150 && p[0] < 60 && p[1] < 60; };
    int pied = -1;
    for (int r = a.bas - 2; r > a.haut + 100 && pied < 0; r--)
        for (int c = pageD - 12; c <= pageD + 8 && pied < 0; c++)
            if (bleu(apres.At(c, r)) && bleu(apres.At(c, r - 2)))
                pied = r - 3;
    ASSERT_GT(pied, 0) << "the footer's distance handle";
    auto blancs = [&](const ScreenImage &im) {
        int n = 0;
        for (int r = a.haut + 20; r < pied - 20; r += 4)
            for (int c = pageG + 4; c < pageD - 4; c += 4)
                n += Couleur(im.At(c, r), 255, 255, 255);
        return n;
    };
    const int blancsPage = blancs(apres);
    Clic((pageG + pageD) / 2, pied - 8);
    int blancsDialogue = blancsPage;
    for (int essai = 0; essai < 25 && blancsDialogue > blancsPage * 3 / 4; essai++, usleep(200000))
        blancsDialogue = blancs(Ecran());
    Capture("ExportGraphique-apercu-3-pied");
    EXPECT_LT(blancsDialogue, blancsPage * 3 / 4) << "the footer dialog covers the page";
    Touche("Escape");
    EXPECT_TRUE(AttendApercu(&ferme0)) << "the preview stays";

    // Print This Page (item 2, from 540 to 670 right of the dialog's left
    // edge, on the draft pop-up's row): the job dialog, Return; lp gets
    // the one page and the preview stays for the next.
    Clic(a.gauche - 8 + 605, a.bas + 104 - 28);
    // The job dialog's Return, then the job itself waited for: printing
    // the page keeps the program busy for as long as it takes.
    RunXdotool({"key", "Return"});
    std::string travail;
    for (int essai = 0; essai < 100 && travail.find("%%EOF") == std::string::npos; essai++, usleep(200000))
        travail = LitFichier(stubs_ + "/lp-job.ps");
    Capture("ExportGraphique-apercu-page-imprimee");
    ASSERT_NE(travail.find("%%EOF"), std::string::npos) << "lp received the page";
    EXPECT_NE(travail.find("%%Pages: 1"), std::string::npos);
    Repos(0);
    EXPECT_TRUE(AttendApercu(&ferme0)) << "the preview stays after printing its page";
    rename((stubs_ + "/lp-job.ps").c_str(), (stubs_ + "/direct.ps").c_str());

    // Draft printing from the draft pop-up (item 19, on the last row of
    // buttons from 390 to 530 right of the dialog's left edge, its middle
    // 28 pixels above the dialog's bottom, which lies 104 below the
    // preview's): at 50 % the page's ink shows half as dark.
    auto encreGrise = [&](const ScreenImage &im) {
        long n = 0;
        for (int r = a.haut + 30; r < pied - 30; r++)
            for (int c = pageG + 4; c < pageD - 4; c++) {
                const uint8_t *p = im.At(c, r);
                if (std::abs(p[0] - p[1]) < 8 && std::abs(p[1] - p[2]) < 8)
                    n += 255 - p[1];
            }
        return n;
    };
    const long avantBrouillon = encreGrise(Ecran());
    ASSERT_GT(avantBrouillon, 20000) << "ink on the page";
    const int x19 = a.gauche - 8 + 460, y19 = a.bas + 104 - 28;
    // The menu's pane covers the buttons' row above it once it is open.
    const ScreenImage sansMenu = Ecran();
    auto menuOuvert = [&] {
        const ScreenImage im = Ecran();
        int changes = 0;
        for (int r = y19 - 60; r < y19 - 20; r++)
            changes += memcmp(im.At(x19, r), sansMenu.At(x19, r), 3) != 0;
        return changes > 20;
    };
    for (int essai = 0; essai < 3 && !menuOuvert(); essai++)
        Clic(x19, y19);
    Capture("ExportGraphique-apercu-4-brouillon-menu");
    ASSERT_TRUE(menuOuvert()) << "the draft menu opens";
    // The menu opens with "No Draft", its last entry, under the mouse;
    // "Draft 50 %" is three rows above.
    Clic(x19, y19 - 3 * 16);
    Capture("ExportGraphique-apercu-5-brouillon");
    const long apresBrouillon = encreGrise(Ecran());
    EXPECT_LT(apresBrouillon, avantBrouillon * 7 / 10) << "the draft lightens the page";
    EXPECT_GT(apresBrouillon, avantBrouillon * 3 / 10) << "by half";

    // The draft prints as it shows: Print This Page sends the page as a
    // lightened image, which Ghostscript renders without error, its ink
    // grey and where the page printed directly has its ink, within 2 % (a
    // pixel of the rendering at least).
    Clic(a.gauche - 8 + 605, a.bas + 104 - 28);
    RunXdotool({"key", "Return"}); // the job waited for as above
    std::string brouillon;
    for (int essai = 0; essai < 150 && brouillon.find("%%EOF") == std::string::npos; essai++, usleep(200000))
        brouillon = LitFichier(stubs_ + "/lp-job.ps");
    ASSERT_NE(brouillon.find("%%EOF"), std::string::npos) << "lp received the draft page";
    Repos(0);
    EXPECT_TRUE(AttendApercu(&ferme0)) << "the preview stays after printing its draft";
    // The ink's bounding box on a 100-dpi grey page and its darkest pixel.
    auto encreJob = [&](const std::string &ps, const std::string &nom, std::vector<int> *boite, int *sombre) {
        std::string sortie;
        ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r100",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + stubs_ + "/" + nom + ".pgm", ps},
                             &sortie),
                  0)
            << "Ghostscript rejected the job: " << sortie.substr(0, 400);
        EXPECT_EQ(sortie.find("Error"), std::string::npos) << sortie.substr(0, 400);
        const std::string pgm = LitFichier(stubs_ + "/" + nom + ".pgm");
        int l = 0, h = 0;
        const unsigned char *px = PixelsPgm(pgm, &l, &h);
        ASSERT_NE(px, nullptr);
        *boite = {l, h, -1, -1};
        *sombre = 255;
        for (int r = 0; r < h; r++)
            for (int c = 0; c < l; c++) {
                const int v = px[(size_t)r * l + c];
                *sombre = std::min(*sombre, v);
                if (v < 200)
                    *boite = {std::min((*boite)[0], c), std::min((*boite)[1], r), std::max((*boite)[2], c),
                              std::max((*boite)[3], r)};
            }
    };
    std::vector<int> boiteDirecte, boiteBrouillon;
    int sombreDirect = 0, sombreBrouillon = 0;
    encreJob(stubs_ + "/direct.ps", "direct", &boiteDirecte, &sombreDirect);
    encreJob(stubs_ + "/lp-job.ps", "brouillon", &boiteBrouillon, &sombreBrouillon);
    ASSERT_GE(boiteDirecte[2], 0) << "ink on the printed page";
    ASSERT_GE(boiteBrouillon[2], 0) << "ink on the draft";
    EXPECT_LT(sombreDirect, 40) << "the page prints black";
    EXPECT_NEAR(sombreBrouillon, 127, 20) << "the draft at half strength";
    const float largeur = (float)(boiteDirecte[2] - boiteDirecte[0] + 1);
    const float hauteur = (float)(boiteDirecte[3] - boiteDirecte[1] + 1);
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(boiteBrouillon[k], boiteDirecte[k], std::max(1.0f, 0.02f * (k % 2 ? hauteur : largeur)))
            << "edge " << k;
    unlink((stubs_ + "/lp-job.ps").c_str());

    // Cancel leaves the preview and prints nothing.
    Touche("Escape");
    ApercuPage ferme;
    EXPECT_TRUE(AttendApercu(&ferme, false)) << "the preview closes";
    EXPECT_FALSE(Existe(stubs_ + "/lp-job.ps"));
}


// Export This Page writes the page shown into one file without a page
// number, its comment naming the page, and its resolution recorded.
TEST_F(ExportGraphiqueProgramme, ExportThisPageNamesItsPage)
{
    Lance();
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Repos(0, 100, 30000);
    ASSERT_NO_FATAL_FAILURE(ExporteTout(a, 0, "Seule.png", true));
    ASSERT_EQ(Fichiers("Seule", ".png"), (std::vector<std::string>{"Seule.png"}));
    const std::string png = LitFichier(dossier_ + "/Seule.png");
    EXPECT_EQ(TextePng(png, "Comment"), dossier_ + "/Song.zel page #1");
    // The page's pixels at the recorded resolution are the export's width,
    // the score's sheet: 210 mm, A4 (not the printer's printable area).
    std::string sortie;
    ASSERT_EQ(RunCommand({"identify", "-units", "PixelsPerInch", "-format", "%w %x", dossier_ + "/Seule.png"},
                         &sortie),
              0);
    double largeur = 0, dpi = 0;
    ASSERT_EQ(sscanf(sortie.c_str(), "%lf %lf", &largeur, &dpi), 2) << sortie;
    ASSERT_GT(dpi, 0) << sortie;
    EXPECT_NEAR(largeur / dpi * 25.4, 210, 1) << sortie;
}

// The save dialog's name field as drawn: the band of rows around the
// selected name's middle `y`, from its left end `x` 300 pixels across.
std::vector<uint8_t> ChampNom(const ScreenImage &image, int x, int y)
{
    std::vector<uint8_t> octets;
    for (int r = y - 8; r <= y + 8; r++)
        for (int c = x - 4; c < x + 300 && c < image.width; c++)
            octets.insert(octets.end(), image.At(c, r), image.At(c, r) + 3);
    return octets;
}

// Export This Page, where Song.pdf and Song.eps both lie: the save dialog
// opens on "Song.pdf" with the PDF entry; the Eps entry turns the name into
// "Song.eps", and Return asks about that file (Escape keeps it and the
// dialog). Once Song.eps is gone, Return writes it without a question,
// though Song.pdf is there; Song.pdf is never touched.
TEST_F(ExportGraphiqueProgramme, ExportNameFollowsTheFilterAndOnlyTheFileWrittenIsAskedAbout)
{
    EcritFichier(dossier_ + "/Song.pdf", "the person's PDF");
    EcritFichier(dossier_ + "/Song.eps", "the person's EPS");
    Lance();
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Repos(0, 100, 30000);
    Clic(a.gauche - 4 + 510, a.basDialogue - 38 + 10);
    int x = 0, y = 0;
    ASSERT_TRUE(AttendNom(&x, &y)) << "the save dialog shows the proposed name";
    // What the field shows with `nom` typed into it, all selected again.
    auto tape = [&](const std::string &nom) {
        Touche("ctrl+a");
        Tape(nom);
        Touche("ctrl+a");
        return ChampNom(Ecran(), x, y);
    };
    const std::vector<uint8_t> propose = ChampNom(Ecran(), x, y);
    EXPECT_EQ(propose, tape("Song.pdf")) << "the name proposed is Song.pdf";
    // The pop-up above the name field, from PDF (entry 6) to Eps (entry 2).
    Clic(x + 40, y - 25);
    Clic(x + 40, y - 25 + 16 * (2 - 6));
    Capture("ExportGraphique-nom-eps");
    const std::vector<uint8_t> suit = ChampNom(Ecran(), x, y);
    EXPECT_NE(suit, propose) << "the name stayed Song.pdf";
    EXPECT_EQ(suit, tape("Song.eps")) << "the extension follows the filter";
    ScreenImage avant = Ecran();
    Touche("Return");
    ASSERT_TRUE(AttendChangement(fenetre_, avant, 2000, 20)) << "Return asks before replacing Song.eps";
    Capture("ExportGraphique-question-eps");
    avant = Ecran();
    Touche("Escape");
    ASSERT_TRUE(AttendChangement(fenetre_, avant, 2000, 20)) << "the question goes";
    EXPECT_EQ(LitFichier(dossier_ + "/Song.eps"), "the person's EPS") << "Cancel replaced Song.eps";
    EXPECT_TRUE(AttendNom(&x, &y)) << "the save dialog stays, its name selected";
    EXPECT_EQ(ChampNom(Ecran(), x, y), suit) << "the name is still Song.eps";
    // Without Song.eps nothing is asked: Song.pdf is not the file written.
    ASSERT_EQ(unlink((dossier_ + "/Song.eps").c_str()), 0);
    Touche("Return");
    ASSERT_EQ(Fichiers("Song", ".eps"), (std::vector<std::string>{"Song.eps"}));
    EXPECT_EQ(LitFichier(dossier_ + "/Song.eps").compare(0, 4, "%!PS"), 0) << "Song.eps is the page";
    EXPECT_EQ(LitFichier(dossier_ + "/Song.pdf"), "the person's PDF");
    ApercuPage encore;
    EXPECT_TRUE(AttendApercu(&encore)) << "the export dialog is back, no question in the way";
}

namespace {
// A suite of its own, so that ctest runs it beside the other ExportGraphiqueProgramme tests.
class ExportGraphiquePdf : public ExportGraphiqueProgramme {};
} // namespace

// File > Export Graphic on a three-page song with lyrics: Export All Pages
// with the PDF entry of the save dialog (where it opens) writes one PDF
// document of the three A4 pages, titled after the song, its fonts
// embedded as subsets with their characters, so that the title, the
// composer and the lyrics come back out of it; each page drawn by pdftoppm
// has its staff lines where the PNG export of the page has them.
TEST_F(ExportGraphiquePdf, PdfExportIsOneSearchableDocumentOfThePages)
{
    EcritFichier(dossier_ + "/Evening.musicxml", ChansonMusicXML(120));
    Lance("Evening.musicxml");
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Repos(0, 100, 30000);
    ASSERT_NO_FATAL_FAILURE(ExporteTout(a, 6, "Evening"));
    ASSERT_EQ(Fichiers("Evening", ".pdf"), (std::vector<std::string>{"Evening.pdf"}));
    const std::string pdf = dossier_ + "/Evening.pdf";
    std::string info;
    ASSERT_EQ(RunCommand({"pdfinfo", pdf}, &info), 0) << info;
    EXPECT_EQ(ChampPdfinfo(info, "Pages"), "3") << info;
    EXPECT_EQ(ChampPdfinfo(info, "Title"), "Evening Song");
    EXPECT_EQ(ChampPdfinfo(info, "Author"), "Ada Brook");
    // The document's A4 paper at the export's 300 dpi: 2480 x 3507 pixels.
    double largeur = 0, hauteur = 0;
    ASSERT_EQ(sscanf(ChampPdfinfo(info, "Page size").c_str(), "%lf x %lf", &largeur, &hauteur), 2) << info;
    EXPECT_NEAR(largeur, 595.3, 1.0);
    EXPECT_NEAR(hauteur, 841.9, 1.0);
    std::string polices;
    ASSERT_EQ(RunCommand({"pdffonts", pdf}, &polices), 0);
    int lignesPolices = 0;
    for (size_t at = 0, nl; (nl = polices.find('\n', at)) != std::string::npos; at = nl + 1, lignesPolices++) {
        const std::string l = polices.substr(at, nl - at);
        if (lignesPolices < 2)
            continue;
        EXPECT_EQ(l.size() > 7 ? l.substr(6, 1) : "", "+") << "a subset: " << l;
        EXPECT_NE(l.find("yes yes yes"), std::string::npos) << "embedded, subset, Unicode map: " << l;
    }
    EXPECT_GE(lignesPolices, 4) << polices;
    std::string texte;
    ASSERT_EQ(RunCommand({"pdftotext", "-raw", pdf, "-"}, &texte), 0);
    for (const char *mot : {"Evening Song", "Ada Brook", "Sing", "song", "light", "even"})
        EXPECT_NE(texte.find(mot), std::string::npos) << mot << "\n" << texte.substr(0, 600);

    // The PNG pages of the same export, and the PDF's pages drawn at the
    // same resolution: the same staff lines on the same rows.
    Touche("ctrl+shift+x");
    ASSERT_TRUE(AttendApercu(&a));
    Repos(0, 100, 30000);
    ASSERT_NO_FATAL_FAILURE(ExporteTout(a, 0, "Evening.png"));
    ASSERT_EQ(Fichiers("Evening-", ".png").size(), 3u);
    for (int p = 1; p <= 3; p++) {
        const std::string n = std::to_string(p), png = dossier_ + "/Evening-" + n + ".png",
                          gris = stubs_ + "/png" + n + ".pgm", rendu = stubs_ + "/pdf" + n;
        ASSERT_EQ(RunCommand({"convert", png, "-background", "white", "-flatten", "-colorspace", "Gray", "-depth",
                              "8", gris}),
                  0);
        ASSERT_EQ(RunCommand({"pdftoppm", "-r", "300", "-gray", "-singlefile", "-f", n, "-l", n, pdf, rendu}), 0);
        const std::vector<double> reference = LignesLongues(LitFichier(gris)),
                                  lignes = LignesLongues(LitFichier(rendu + ".pgm"));
        ASSERT_GE(reference.size(), 5u) << "page " << p;
        ASSERT_EQ(lignes.size(), reference.size()) << "page " << p;
        for (size_t k = 0; k < lignes.size(); k++)
            EXPECT_NEAR(lignes[k], reference[k], 3.0) << "page " << p << " line " << k;
    }
}

// A guitar part with a chord diagram over each of its four bars, opened by
// the program, then File > Export Graphic with the PDF entry of the save
// dialog: pdftoppm's page shows each bar's grid (its five fret lines)
// above the first staff, between its top line and the title's room.
TEST_F(ExportGraphiquePdf, PdfExportShowsTheChordDiagramsAboveTheStaff)
{
    const std::string source = getenv("BREVANO_SOURCE_DIR");
    const std::string guitare = LitFichier(source + "/tests/fixtures/musicxml/papier/guitar.musicxml");
    ASSERT_FALSE(guitare.empty());
    EcritFichier(dossier_ + "/Guitar.musicxml", guitare);
    Lance("Guitar.musicxml");
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Repos(0, 100, 30000);
    ASSERT_NO_FATAL_FAILURE(ExporteTout(a, 6, "Guitar"));
    ASSERT_EQ(Fichiers("Guitar", ".pdf"), (std::vector<std::string>{"Guitar.pdf"}));
    const std::string rendu = stubs_ + "/guitare";
    ASSERT_EQ(RunCommand({"pdftoppm", "-r", "150", "-gray", "-singlefile", dossier_ + "/Guitar.pdf", rendu}), 0);
    const std::string pgm = LitFichier(rendu + ".pgm");
    int l = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &l, &h);
    ASSERT_NE(px, nullptr);
    const std::vector<double> lignes = LignesLongues(pgm);
    ASSERT_GE(lignes.size(), 5u) << "the staff lines";
    const double haut = lignes[0], sp = (lignes[4] - lignes[0]) / 4.0;
    auto sombre = [&](int x, int y) { return x >= 0 && y >= 0 && x < l && y < h && px[(size_t)y * l + x] < 128; };
    // Columns of the first staff's lines, and its bar lines inside them.
    int gauche = l, droite = 0;
    for (int x = 0; x < l; x++)
        if (sombre(x, (int)haut)) {
            gauche = std::min(gauche, x);
            droite = std::max(droite, x);
        }
    ASSERT_LT(gauche, droite);
    std::vector<int> barres = {gauche + (int)(3 * sp)};
    for (int x = barres[0]; x < droite - (int)(2 * sp); x++) {
        bool plein = true;
        for (int y = (int)lignes[0]; y <= (int)lignes[4] && plein; y++)
            plein = sombre(x, y);
        if (plein && x > barres.back() + 3)
            barres.push_back(x);
    }
    barres.push_back(droite);
    ASSERT_EQ(barres.size(), 5u) << "four bars";
    int grilles = 0;
    for (size_t b = 0; b + 1 < barres.size(); b++) {
        int frettes = 0;
        for (int y = std::max(0, (int)(haut - 11 * sp)); y < (int)(haut - sp / 2); y++) {
            int run = 0, plus = 0;
            for (int x = barres[b]; x < barres[b + 1]; x++) {
                run = sombre(x, y) ? run + 1 : 0;
                plus = std::max(plus, run);
            }
            frettes += plus >= 2 * sp;
        }
        grilles += frettes >= 5;
    }
    EXPECT_EQ(grilles, 4) << "a grid over each bar, above the staff";
}

// A score of several pages in the print preview: on page 1 the previous
// page button is dimmed and the next one not; the next button walks the
// pages until it dims on the last, the same page a page number past the
// count shows. Export All Pages of the export dialog writes one file for
// each page the dialog counts the same way.
TEST_F(ExportGraphiqueApercu, MultiPageScorePreviewCountsItsPagesAndExportWritesEachPage)
{
    ASSERT_TRUE(EcritPartitionLongue(dossier_ + "/Song.zel", 96));
    Lance();

    // The export dialog, its pages at 200 x 280 mm and 72 dpi.
    bord_ = 4;
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its preview";
    Repos(0, 100, 30000);
    ASSERT_NO_FATAL_FAILURE(TailleExport(&a, "200", "280", "72"));
    const int exportees = ComptePages(a);
    Capture("ExportGraphique-long-export");
    ASSERT_GE(exportees, 2) << "the export dialog counts several pages";
    ASSERT_NO_FATAL_FAILURE(ExporteTout(a, 0, "Long.png"));
    const std::vector<std::string> fichiers = Fichiers("Long", ".png");
    ASSERT_EQ((int)fichiers.size(), exportees) << "one file for each page the dialog counts";
    for (int k = 1; k <= exportees; k++)
        EXPECT_TRUE(Existe(dossier_ + "/Long-" + std::to_string(k) + ".png")) << k;
    Touche("Escape");
    ApercuPage ferme;
    ASSERT_TRUE(AttendApercu(&ferme, false));

    bord_ = 8;
    Touche("ctrl+p");
    ASSERT_TRUE(AttendApercu(&a)) << "the print preview shows its page";
    Repos(0, 100, 30000);
    // The preview lays the long score out before it offers a next page,
    // which takes a while on a loaded machine (over a minute seen); the
    // page, and the buttons placed from it, are found again meanwhile, as
    // the first look may have caught the page still being drawn.
    for (int k = 0; k < 180; k++, sleep(1)) {
        const ScreenImage image = Ecran();
        ApercuPage vu;
        if (TrouveApercuPage(image, &vu) && BoutonActif(image, vu, kItemSuivant)) {
            a = vu;
            break;
        }
    }
    const ScreenImage premiere = Ecran();
    Capture("ExportGraphique-long-apercu-1");
    const int pages = ComptePages(a);
    Capture("ExportGraphique-long-apercu-fin");
    EXPECT_GE(pages, 2) << "the preview counts several pages";
    const ScreenImage derniere = Ecran();
    EXPECT_GT(PixelsChanges(premiere, derniere), 1000) << "the last page is not the first";

    // Back to page 1 by its number, then a number past the count.
    Bouton(a, kItemPrecedent); // out of the next button's way
    TapePage(a, "1");
    Capture("ExportGraphique-long-apercu-page-1");
    EXPECT_FALSE(BoutonActif(Ecran(), a, kItemPrecedent)) << "page 1 again";
    EXPECT_LT(PixelsChanges(premiere, Ecran()), 1000) << "page 1 again";
    TapePage(a, "99");
    const ScreenImage loin = Ecran();
    Capture("ExportGraphique-long-apercu-99");
    EXPECT_FALSE(BoutonActif(loin, a, kItemSuivant)) << "a page past the count shows the last";
    EXPECT_TRUE(BoutonActif(loin, a, kItemPrecedent));
    Touche("Escape");
}


// File > Export Graphic > Export as Strip... on a four-bar piano score,
// the name strip.png and Return: one PNG of both staves side by side,
// read by identify; its rows hold the staff lines of two staves across
// the strip, white above the first staff and in the 32 rows below the
// second.
TEST_F(ExportGraphiquePdf, ExportAsStripWritesOneImageOfBothStaves)
{
    ASSERT_TRUE(EcritPartitionPiano(dossier_ + "/Piano.zel"));
    Lance("Piano.zel");
    auto souris = [this](int x, int y) {
        programme::XdotoolPuisRepos(
            p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 300,
            20000);
    };
    ScreenImage image;
    const PanneauMenu p = OuvreMenuTitre(fenetre_, 1, [this](int x, int y) { Clic(x, y); }, &image);
    ASSERT_GT(p.bas - p.haut, 100) << "the File menu opens";
    const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
    const size_t kLigneExportGraphique = 12;
    ASSERT_GT(lignes.size(), kLigneExportGraphique);
    const int y = (lignes[kLigneExportGraphique].first + lignes[kLigneExportGraphique].second) / 2;
    souris(p.gauche + 30, y);
    souris(p.gauche + 40, y);
    int dessous = 0;
    const ScreenImage sansSousMenu = image;
    for (int essai = 0; essai < 10 && dessous < 20; essai++, usleep(300000)) {
        image = Ecran();
        dessous = TrouvePanneauMenu(sansSousMenu, image, p.droite + 8, y).bas - y;
    }
    Capture("ExportGraphique-ruban-sous-menu");
    ASSERT_GE(dessous, 20) << "the Export Graphic submenu opens";
    PanneauMenu s;
    s.gauche = p.droite + 1;
    s.droite = p.droite + 100;
    s.haut = lignes[kLigneExportGraphique].first - 3;
    s.bas = y + dessous;
    const std::vector<std::pair<int, int>> entrees = LignesPanneau(image, s);
    ASSERT_GE(entrees.size(), 2u) << "Export Graphic... and Export as Strip...";
    souris(s.gauche + 20, y);
    const int yRuban = (entrees[1].first + entrees[1].second) / 2;
    souris(s.gauche + 20, yRuban);
    Clic(s.gauche + 20, yRuban);

    int x = 0, yNom = 0;
    ASSERT_TRUE(AttendNom(&x, &yNom)) << "the save dialog shows the proposed name";
    Capture("ExportGraphique-ruban-nom");
    Touche("ctrl+a");
    Tape("strip.png");
    Touche("Return");
    ASSERT_EQ(Fichiers("strip", ".png"), std::vector<std::string>{"strip.png"});
    const std::string chemin = dossier_ + "/strip.png";
    std::string sortie;
    ASSERT_EQ(RunCommand({"identify", "-format", "%m %w %h", chemin}, &sortie), 0) << sortie;
    char format[16] = "";
    int largeur = 0, hauteur = 0;
    ASSERT_EQ(sscanf(sortie.c_str(), "%15s %d %d", format, &largeur, &hauteur), 3) << sortie;
    EXPECT_STREQ(format, "PNG");
    EXPECT_GT(largeur, 400) << "four bars side by side";

    const std::string pgm = stubs_ + "/strip.pgm";
    ASSERT_EQ(RunCommand({"convert", chemin, "-colorspace", "Gray", "-depth", "8", pgm}), 0);
    int l = 0, h = 0;
    const std::string gris = LitFichier(pgm);
    const unsigned char *px = PixelsPgm(gris, &l, &h);
    ASSERT_TRUE(px);
    ASSERT_EQ(l, largeur);
    ASSERT_EQ(h, hauteur);
    // Rows crossed by a dark run of half the strip: the staff lines.
    std::vector<int> rangs;
    for (int r = 0; r < h; r++) {
        int run = 0, plus = 0;
        for (int c = 0; c < l; c++) {
            run = px[(size_t)r * l + c] < 128 ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= l / 2 && (rangs.empty() || r > rangs.back() + 1))
            rangs.push_back(r);
    }
    ASSERT_EQ(rangs.size(), 10u) << "five lines for each staff";
    EXPECT_GT(rangs[0], 3) << "white above the first staff";
    EXPECT_LT(rangs[9], hauteur - 32) << "the strip's 32 rows of margin below the staves";
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < l; c++)
            ASSERT_GT(px[(size_t)r * l + c], 200) << "white at row " << r << ", column " << c;
}

} // namespace

// A page of another score in the print preview: in the page objects dialog
// (a shift-click on the previewed page, the pop-up's third entry) the
// object's Choose... takes other.zel, and the preview then shows its first
// page's two staves inside the object, in the page's lower right quarter,
// which the score's own single staff leaves white. Taking the page reports
// no error.
TEST_F(ExportGraphiqueApercu, APageOfAnotherScoreShowsItsStavesInThePreview)
{
    ASSERT_TRUE(EcritPartitionPiano(dossier_ + "/other.zel"));
    ASSERT_TRUE(EcritPartitionAvecPageSource(dossier_ + "/p.zel"));
    Lance("p.zel");
    Touche("ctrl+p");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the print preview shows its page";
    Repos(0, 100, 30000);
    // The page's white columns, and the rows of long grey runs in its lower
    // half.
    auto bornes = [&](const ScreenImage &image, int *g, int *d) {
        const int milieu = (a.haut + a.bas) / 2;
        *g = *d = -1;
        for (int x = a.gauche + 2; x < image.width - 2 && *d < 0; x++) {
            if (*g < 0 && Couleur(image.At(x, milieu), 255, 255, 255))
                *g = x;
            else if (*g >= 0 && GrisApercu(image.At(x, milieu)))
                *d = x - 8;
        }
    };
    auto lignesBas = [&](const ScreenImage &image) {
        int g = -1, d = -1;
        bornes(image, &g, &d);
        std::vector<int> lignes;
        auto encre = [](const uint8_t *p) { return p[0] < 0xE0 && p[1] < 0xE0 && p[2] < 0xE0; };
        // The right half only: the score's own last system, a bar alone,
        // stays left of it.
        for (int y = (a.haut + a.bas) / 2; y < a.bas - 40; y++) {
            int run = 0, plus = 0;
            for (int x = (g + d) / 2; x < d - 10; x++) {
                run = encre(image.At(x, y)) ? run + 1 : 0;
                plus = std::max(plus, run);
            }
            if (plus >= 40 && (lignes.empty() || y > lignes.back() + 1))
                lignes.push_back(y);
            else if (plus >= 40)
                lignes.back() = y;
        }
        return lignes;
    };
    const ScreenImage avant = Ecran();
    Capture("PageSource-avant");
    int g = -1, d = -1;
    bornes(avant, &g, &d);
    ASSERT_GT(d - g, 200) << "a white page inside the preview";
    const std::vector<int> sans = lignesBas(avant);

    // The preview's pop-up, from a shift-click on the page's white: Page
    // Objects... is its third entry; the page objects dialog is found by
    // its OK button's blue.
    const std::string w = std::to_string(fenetre_);
    const int mx = g + (d - g) * 3 / 4, my = a.haut + 80;
    Xdotool({"mousemove", "--window", w, std::to_string(mx), std::to_string(my)}, 100);
    RunXdotool({"keydown", "shift"});
    Xdotool({"click", "1"}, 300);
    RunXdotool({"keyup", "shift"});
    Capture("PageSource-menu");
    Xdotool({"mousemove", "--window", w, std::to_string(mx + 30), std::to_string(my + 2 * 16), "click", "1"}, 500);
    Capture("PageSource-dialogue");
    int okX = -1, okY = -1;
    {
        const ScreenImage image = Ecran();
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y), *q = avant.At(x, y);
                const bool bleu = p[2] > 225 && p[0] < 190 && p[1] < 215 && p[0] + 60 < p[2];
                const bool avantBleu = q[2] > 225 && q[0] < 190 && q[1] < 215 && q[0] + 60 < q[2];
                if (bleu && !avantBleu) {
                    sx += x;
                    sy += y;
                    n++;
                }
            }
        ASSERT_GT(n, 200) << "the page objects dialog opened with its OK button";
        okX = (int)(sx / n);
        okY = (int)(sy / n);
    }
    // OK's centre is (550, 395) in the dialog, the list's first row's
    // (300, 18) and Choose...'s (52, 220), enabled once a row is chosen;
    // in the file selector: Home (its fifth folder), the scores folder and
    // other.zel found by typing.
    Clic(okX - 250, okY - 377);
    Clic(okX - 498, okY - 175);
    programme::ReponseProgramme(p_, x_);
    const std::vector<std::pair<int, int>> dossiers = DossiersSelecteur(Ecran());
    ASSERT_GE(dossiers.size(), 5u) << "the selector's folders";
    Clic(dossiers[4].first, dossiers[4].second);
    programme::ReponseProgramme(p_, x_);
    Tape("scores");
    programme::ReponseProgramme(p_, x_);
    Touche("Return");
    programme::ReponseProgramme(p_, x_);
    Tape("other");
    programme::ReponseProgramme(p_, x_);
    Touche("Return");
    Repos(0, 1000, 20000);
    Capture("PageSource-choisi");
    {
        // Taking the page reports nothing (it once left an error box over
        // the dialog for the folder it kept twice).
        std::string erreur;
        EXPECT_FALSE(ReadLineStartingWith(p_, "TeloErreur", erreur, 1000)) << erreur;
    }
    Clic(okX, okY);
    Repos(0, 1000, 20000);
    ASSERT_TRUE(AttendApercu(&a)) << "the preview again";
    const ScreenImage apres = Ecran();
    Capture("PageSource-apres");
    const std::vector<int> avec = lignesBas(apres);
    // Reduced to the object, each staff of other.zel's first system is a
    // grey band of merged lines.
    EXPECT_TRUE(sans.empty()) << "before, that quarter is white: " << sans.size();
    EXPECT_GE(avec.size(), 2u) << "after, other.zel's two staves show in the object";
    Touche("Escape");
}

}  // namespace export_graphique_program_test
