// Chord diagrams placed, moved and printed in the whole program, under its
// own X server with a window manager, driven with xdotool only: the chord
// diagram tool of the miscellaneous palette and a click over the first
// staff open the chord chooser, Return places its chord there, 52 units
// square centred on the click, and Ctrl+Z takes it away again; placed
// again, it is dragged onto the second staff with its anchor arrow drawn
// meanwhile, and a double click then Escape leaves it as it was; a red
// diagram of the file dragged there too keeps its chord and colours and
// stands last. File > Print > Print Chord List… prints,
// through a logging lp, one grid per fingering of the guitar neck. The
// chord grid band of a score with a fixed chord: shown between the bar
// band and the staff, its secondary-button menu copies the grid's chord
// into another bar, a double click then Escape leaves the cell, and a
// double click with a name typed and Return fixes that chord. A chord
// label "C" of the chord line, clicked with the secondary button, offers C
// over each of its tones; C/E chosen and saved is written "[r1]C\E", and
// "[o3]C" with C/G chosen keeps its octave code. The labels, saved on rows
// of another height, open on the program's rows; the next bar's label
// stays whole while a bar is edited, and the window after each choice is
// the window drawn anew.
#include "BRETEXT.h"
#include "LignesTexte.h"
#include "ArithmetiqueMesures.h"
#include "AttenteTestSupport.h"
#include "BREGRILL.h"
#include "BreAccordsGuitare.h"
#include "BreCodecsPartition.h"
#include "BreDiagramme.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "PartitionVideTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "PgmTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace accords_program_test {

namespace {

using namespace programme;

// The miscellaneous palette clear of the staves; item 3, its second
// button, is the chord diagram tool.
const int kPaletteX = 16, kPaletteY = 261;
const int kOutilDiagrammeX = kPaletteX + 38 + 14, kOutilDiagrammeY = kPaletteY + 19;
// File is the second title; Print its sixteenth text line, Print Chord
// List the third of its submenu.
const size_t kTitreFichier = 1, kLigneImprimer = 15, kLigneListeAccords = 2;
const int kX = 560;
// The colour number of pure red.
const uint16_t kRouge = 35;

bool EcritDeuxPortees(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != 0;
    for (int k = 0; ok && k < 2; k++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        ok = portee != nullptr;
        if (ok)
            AppliqueHauteurParDefautPortee(portee);
    }
    ok = ok && InsereMesures(doc->partitionCourante, 1, 3, false, nullptr, true, true, kInsereTout, true) == 1;
    // A red C diagram at the start of bar 3 of the first staff.
    PorteeHdl premiere = ok ? (*doc->partitionCourante)->portees[0] : nullptr;
    const int16_t i = premiere ? AjouteDiagramme(premiere) : (int16_t)-1;
    ok = ok && i >= 0;
    if (ok) {
        DiagrammeAccord *d = GetDiagramme(premiere, i);
        d->def.Majeure = 0;
        d->def.Alteration = 2;
        d->def.Septieme = d->def.Neuvieme = kToneAbsent;
        d->def.Octave = 4;
        snprintf(d->def.nom, sizeof d->def.nom, "C");
        memcpy(d->stringMarks, "X  0 0", 6);
        d->position = 1;
        d->fingerCount = 3;
        d->fingers[0] = {2, 1, 1};
        d->fingers[1] = {1, 2, 2};
        d->fingers[2] = {0, 4, 4};
        d->id = CalculeIdDiagrammeAccord(d);
        d->debut = (int32_t)GetDebutMesure(doc->partitionCourante, 2);
        d->fin = d->debut + 40320;
        d->haut = -56;
        d->bas = -4;
        d->couleurGrille = d->couleurPoints = d->couleurTexte = kRouge;
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct Lu {
    int portee;
    DiagrammeAccord d;
};
std::vector<Lu> Diagrammes(const std::string &chemin)
{
    std::vector<Lu> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        for (int16_t i = 0; i < GetNbDiagrammes((*partition)->portees[k]); i++)
            v.push_back({k, *GetDiagramme((*partition)->portees[k], i)});
    LibereDocumentNatif(doc);
    return v;
}

struct Boite {
    int gauche = 1 << 30, droite = -1, haut = 1 << 30, bas = -1, n = 0;
};

// The pixels of a rectangle of the window dark now and not in `avant`.
Boite Encre(const ScreenImage &avant, const ScreenImage &image, int x0, int y0, int x1, int y1)
{
    Boite b;
    for (int y = std::max(0, y0); y < y1 && y < image.height; y++)
        for (int x = std::max(0, x0); x < x1 && x < image.width; x++)
            if (Sombre(image.At(x, y)) && !Sombre(avant.At(x, y))) {
                b.n++;
                b.gauche = std::min(b.gauche, x), b.droite = std::max(b.droite, x);
                b.haut = std::min(b.haut, y), b.bas = std::max(b.bas, y);
            }
    return b;
}

// The pixels of a rectangle of the window of the drag feedback's green.
int Vertes(const ScreenImage &image, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y < y1 && y < image.height; y++)
        for (int x = std::max(0, x0); x < x1 && x < image.width; x++) {
            const uint8_t *p = image.At(x, y);
            n += p[1] > 150 && p[0] < 100 && p[2] < 100;
        }
    return n;
}

// The box of the red pixels of a rectangle of the window.
Boite Rouges(const ScreenImage &image, int x0, int y0, int x1, int y1)
{
    Boite b;
    for (int y = std::max(0, y0); y < y1 && y < image.height; y++)
        for (int x = std::max(0, x0); x < x1 && x < image.width; x++) {
            const uint8_t *p = image.At(x, y);
            if (p[0] > 180 && p[1] < 80 && p[2] < 80) {
                b.n++;
                b.gauche = std::min(b.gauche, x), b.droite = std::max(b.droite, x);
                b.haut = std::min(b.haut, y), b.bas = std::max(b.bas, y);
            }
        }
    return b;
}

// Dark connected shapes at least `taille` pixels each way on a grey page;
// `gauches` (when given) gets each one's top and left.
int Grilles(const std::string &pgm, int taille, std::vector<std::pair<int, int>> *gauches = nullptr)
{
    int l = 0, h = 0;
    const unsigned char *p = PixelsPgm(pgm, &l, &h);
    if (!p)
        return -1;
    std::vector<char> vu((size_t)l * h, 0);
    std::vector<int> pile;
    int n = 0;
    for (int i = 0; i < l * h; i++) {
        if (vu[i] || p[i] > 128)
            continue;
        int x0 = i % l, x1 = x0, y0 = i / l, y1 = y0;
        pile.assign(1, i);
        vu[i] = 1;
        while (!pile.empty()) {
            const int k = pile.back();
            pile.pop_back();
            const int x = k % l, y = k / l;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < l && ny < h && !vu[ny * l + nx] && p[ny * l + nx] <= 128) {
                        vu[ny * l + nx] = 1;
                        pile.push_back(ny * l + nx);
                    }
                }
        }
        const bool grille = x1 - x0 + 1 >= taille && y1 - y0 + 1 >= taille;
        n += grille;
        if (grille && gauches)
            gauches->push_back({y0, x0});
    }
    return n;
}

class AccordsProgramme : public PaletteProgramme {
  protected:
    void SetUp() override
    {
        PaletteProgramme::SetUp();
        stubs_ = home_ + "/print-stubs";
        ASSERT_EQ(mkdir(stubs_.c_str(), 0700), 0);
        const std::string bin = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/printstubs";
        environnement_.push_back("PRINT_STUB_DIR=" + stubs_);
        environnement_.push_back("PATH=" + bin + ":" + getenv("PATH"));
        ASSERT_TRUE(EcritFichier(stubs_ + "/lpstat-a", "P accepting requests\n"));
    }
    void Touche(const std::string &t, int auMoinsMs = 100) { Xdotool({"key", t}, auMoinsMs); }
    void Sauve(const std::string &fichier)
    {
        SourisRepos(1200, 900);
        const std::string avant = LitFichier(fichier);
        Touche("ctrl+s");
        for (int essai = 0; essai < 50 && LitFichier(fichier) == avant; essai++)
            usleep(100000);
    }
    // The ink the score did not have at the start, around a point.
    Boite Nouvelle(int x, int y) { return Encre(vierge_, EcranFenetre(fenetre_), x - 60, y - 45, x + 60, y + 45); }
    std::string stubs_;
    ScreenImage vierge_;
};

} // namespace

TEST_F(AccordsProgramme, ADiagramIsPlacedUndoneDraggedAndItsNeckPrinted)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritDeuxPortees(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Divers", kPaletteX, kPaletteY, 216, 38));
    ASSERT_GE(lignes_.size(), 10u) << "the two staves show";
    SourisRepos(1200, 900);
    const int y = lignes_[2];
    Capture("Accords-start");
    vierge_ = EcranFenetre(fenetre_);

    // The tool, a click over the first staff: the chooser; the arrow keys
    // go down and back to the first chord, Return places it.
    Clic(kOutilDiagrammeX, kOutilDiagrammeY);
    Clic(kX, y);
    programme::ReponseProgramme(p_, x_);
    Capture("Accords-chooser");
    Touche("Down");
    Touche("Up");
    Touche("Return", 300);
    SourisRepos(1200, 900);
    Boite grille;
    for (int essai = 0; essai < 50 && grille.n < 60; essai++, usleep(200000))
        grille = Nouvelle(kX, y);
    Capture("Accords-placed");
    ASSERT_GE(grille.n, 60) << "no diagram drawn over the staff";
    EXPECT_LE(std::abs((grille.gauche + grille.droite) / 2 - kX), 8) << "centred across on the click";
    EXPECT_LE(std::abs((grille.haut + grille.bas) / 2 - y), 8) << "and up and down";
    EXPECT_LE(grille.droite - grille.gauche + 1, 60) << "52 units wide";

    // Ctrl+Z takes the diagram away: one undo unit.
    Touche("ctrl+z", 300);
    SourisRepos(1200, 900);
    Boite apres = Nouvelle(kX, y);
    for (int essai = 0; essai < 30 && apres.n >= 5; essai++, usleep(200000))
        apres = Nouvelle(kX, y);
    EXPECT_LT(apres.n, 5) << "Ctrl+Z leaves the diagram";

    // Placed again and saved: one absolute diagram, 52 units square, of the
    // dictionary's first guitar chord.
    Clic(kX, y);
    programme::ReponseProgramme(p_, x_);
    Touche("Return", 300);
    Sauve(fichier);
    // Beside the file's red diagram, which is anchored to its time.
    std::vector<Lu> lu = Diagrammes(fichier);
    ASSERT_EQ(lu.size(), 2u);
    EXPECT_EQ(lu[0].portee, 0);
    EXPECT_EQ(lu[1].portee, 0);
    const size_t place = lu[0].d.absolu ? 0 : 1;
    EXPECT_EQ(lu[place].d.absolu, 1);
    EXPECT_EQ(lu[1 - place].d.couleurGrille, kRouge);
    EXPECT_EQ(lu[place].d.bas - lu[place].d.haut, 52);
    Handle dictionnaire = LitFichierAccords((bin_ + "/Data/accguit.dat").c_str());
    ASSERT_NE(dictionnaire, nullptr);
    int32_t premier = ChercheNiemeAccordMancheExact(dictionnaire, 0, 0);
    ASSERT_GE(premier, 0);
    int guitare = 0;
    for (int32_t i = 0; i < GetNbAccordsGuitare(dictionnaire); i++)
        guitare += GetAccordGuitare(dictionnaire, i)->def.Nom == 0;
    const std::string premierNom = GetAccordGuitare(dictionnaire, premier)->def.nom;
    DisposeHandleMem(dictionnaire);
    EXPECT_STREQ(lu[place].d.def.nom, premierNom.c_str());

    // Dragged by its middle onto the second staff.
    grille = Nouvelle(kX, y);
    const int mx = (grille.gauche + grille.droite) / 2, my = (grille.haut + grille.bas) / 2;
    const int dy = lignes_[5] - lignes_[0];
    const std::string f = std::to_string(fenetre_);
    RunXdotool({"mousemove", "--window", f, std::to_string(mx), std::to_string(my), "mousedown", "1"});
    usleep(300000);
    for (int k = 1; k <= 6; k++) {
        RunXdotool({"mousemove", "--window", f, std::to_string(mx), std::to_string(my + k * dy / 6)});
        usleep(150000);
    }
    Capture("Accords-dragging");
    // While it is dragged the anchor arrow runs from its corner to the
    // staff under it, 16 units left of the corner, in the feedback's green.
    EXPECT_GT(Vertes(EcranFenetre(fenetre_), mx - 26 - 24, my + dy - 60, mx - 26 - 6, my + dy + 40), 5)
        << "the anchor arrow while dragging";
    programme::XdotoolPuisRepos(p_, x_, {"mouseup", "1"}, 300, 20000);
    Sauve(fichier);
    lu = Diagrammes(fichier);
    ASSERT_EQ(lu.size(), 2u);
    EXPECT_EQ(lu[1].portee, 1) << "the diagram moved to the second staff";
    EXPECT_STREQ(lu[1].d.def.nom, premierNom.c_str()) << "with its chord";
    const DiagrammeAccord deplace = lu[1].d;

    // A double click opens the chooser; Escape leaves the diagram alone.
    SourisRepos(1200, 900);
    const Boite seconde = Nouvelle(mx, my + dy);
    ASSERT_GE(seconde.n, 60) << "the diagram shows over the second staff";
    RunXdotool({"mousemove", "--window", f, std::to_string((seconde.gauche + seconde.droite) / 2),
                std::to_string((seconde.haut + seconde.bas) / 2), "click", "--repeat", "2", "--delay", "80", "1"});
    programme::ReponseProgramme(p_, x_);
    Capture("Accords-double-click");
    Touche("Escape", 300);
    Sauve(fichier);
    lu = Diagrammes(fichier);
    ASSERT_EQ(lu.size(), 2u);
    EXPECT_EQ(lu[1].portee, 1);
    EXPECT_EQ(memcmp(&lu[1].d.def, &deplace.def, sizeof deplace.def), 0) << "Cancel changes nothing";
    EXPECT_EQ(lu[1].d.debut, deplace.debut);
    EXPECT_EQ(lu[1].d.haut, deplace.haut);

    // The red diagram of bar 3 dragged onto the second staff: it keeps its
    // chord and colours and, later than the first, stands last there.
    SourisRepos(1200, 900);
    const Boite rouge = Rouges(EcranFenetre(fenetre_), kX + 80, lignes_[0] - 70, 1600, lignes_[4] + 10);
    ASSERT_GE(rouge.n, 30) << "the red diagram shows over the first staff";
    const int rx = (rouge.gauche + rouge.droite) / 2, ry = (rouge.haut + rouge.bas) / 2;
    RunXdotool({"mousemove", "--window", f, std::to_string(rx), std::to_string(ry), "mousedown", "1"});
    usleep(300000);
    // It stands higher over its staff than the placed one: its top goes a
    // little further, past the second staff's top.
    const int dyRouge = dy + (lignes_[0] - rouge.haut) / 2;
    for (int k = 1; k <= 6; k++) {
        RunXdotool({"mousemove", "--window", f, std::to_string(rx), std::to_string(ry + k * dyRouge / 6)});
        usleep(150000);
    }
    Capture("Accords-dragging-red");
    programme::XdotoolPuisRepos(p_, x_, {"mouseup", "1"}, 300, 20000);
    Sauve(fichier);
    lu = Diagrammes(fichier);
    ASSERT_EQ(lu.size(), 2u);
    EXPECT_EQ(lu[0].portee, 1);
    EXPECT_EQ(lu[1].portee, 1) << "both diagrams on the second staff";
    EXPECT_STREQ(lu[1].d.def.nom, "C");
    EXPECT_EQ(lu[1].d.couleurGrille, kRouge) << "the moved diagram keeps its colours and stands last";
    EXPECT_EQ(lu[1].d.couleurPoints, kRouge);
    EXPECT_EQ(lu[1].d.couleurTexte, kRouge);
    EXPECT_EQ(memcmp(&lu[0].d.def, &deplace.def, sizeof deplace.def), 0) << "the other stays as it was";

    // File > Print > Print Chord List…: the neck chooser, the print
    // preview and the job dialog each take one Return once shown, and lp
    // gets the job. A Return sent before its window shows would go to the
    // one before it, or to the score (Print… again in the preview: a
    // second job over the first while it is read).
    std::string pourquoi;
    ScreenImage avant;
    const ScreenImage partition = EcranFenetre(fenetre_);
    ASSERT_TRUE(ChoisitSousMenu(
        fenetre_, kTitreFichier, kLigneImprimer, kLigneListeAccords, [this](int x, int yy) { SourisRepos(x, yy); },
        [this, &avant](int x, int yy) {
            avant = EcranFenetre(fenetre_);
            Clic(x, yy);
        },
        &pourquoi))
        << pourquoi;
    // The window that closes (the menus first) changes the screen too, and
    // a loaded machine can show the score still for a while before the
    // next window is built (the preview lays out every page): the next
    // Return waits until the screen shows neither the last window nor the
    // bare score, holds still and the program rests.
    const char *const fenetres[] = {"the neck chooser", "the print preview", "the job dialog"};
    for (int k = 0; k < 3; k++) {
        ASSERT_TRUE(AttendQue(
            [&] {
                const ScreenImage vue = EcranFenetre(fenetre_);
                return PixelsChanges(avant, vue) >= 2000 && PixelsChanges(partition, vue) >= 2000;
            },
            90000))
            << fenetres[k] << " does not show";
        ASSERT_TRUE(AttendChangement(fenetre_, partition, 2000, 90)) << fenetres[k] << " does not stay";
        Repos(0, 300, 60000);
        Capture("Accords-print-" + std::to_string(k));
        avant = EcranFenetre(fenetre_);
        Touche("Return", 300);
    }
    // The job once lp has copied all of it.
    const std::string job = stubs_ + "/lp-job.ps";
    EXPECT_TRUE(AttendQue([&] { return LitFichier(job).find("%%EOF") != std::string::npos; }, 120000))
        << "the chord list reached lp whole";
    ASSERT_FALSE(LitFichier(job).empty()) << "the chord list reached lp";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_, 800, 600), 0);
    ASSERT_TRUE(HaveCommand("gs"));
    std::string sortie;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72", "-sPAPERSIZE=a4",
                          "-sOutputFile=" + stubs_ + "/page%d.pgm", job},
                         &sortie),
              0)
        << sortie;
    int total = 0, pages = 0, premiereLigne = -1000;
    std::vector<std::pair<int, int>> premiere;
    for (int k = 1;; k++) {
        const std::string page = LitFichier(stubs_ + "/page" + std::to_string(k) + ".pgm");
        if (page.empty())
            break;
        pages++;
        std::vector<std::pair<int, int>> boites;
        total += Grilles(page, 40, &boites);
        if (k == 1)
            premiere = boites;
    }
    EXPECT_GE(pages, 2);
    // The first page's rows: the same number of grids in each full row, one
    // cell of 8u (u = 12 at 72 dpi) apart.
    std::sort(premiere.begin(), premiere.end());
    std::vector<std::vector<int>> rangees;
    for (const auto &b : premiere) {
        // A grid's top moves with its base fret and marks: rows are 8u apart.
        if (rangees.empty() || std::abs(b.first - premiereLigne) > 40) {
            rangees.emplace_back();
            premiereLigne = b.first;
        }
        rangees.back().push_back(b.second);
    }
    ASSERT_GE(rangees.size(), 2u);
    const size_t colonnes = rangees[0].size();
    EXPECT_GE(colonnes, 4u);
    for (size_t r = 0; r + 1 < rangees.size(); r++) {
        std::vector<int> &x = rangees[r];
        std::sort(x.begin(), x.end());
        EXPECT_EQ(x.size(), colonnes) << "row " << r;
        for (size_t k = 1; k < x.size(); k++)
            EXPECT_NEAR(x[k] - x[k - 1], 96, 5) << "row " << r; // a mark left of a grid widens its ink
    }
    EXPECT_EQ(total, guitare) << "one grid per fingering of the guitar neck, over " << pages << " pages";
}

namespace {

// One staff of four bars whose grid holds a fixed C in bar 2.
bool EcritGrille(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != 0;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok)
        AppliqueHauteurParDefautPortee(portee);
    ok = ok && InsereMesures(doc->partitionCourante, 1, 3, false, nullptr, true, true, kInsereTout, true) == 1;
    ok = ok && SetNbMesuresGrille(doc->partitionCourante, 4);
    if (ok) {
        DefAccord *c = &GetMesureGrille(doc->partitionCourante, 1)->cellules[0];
        snprintf(c->nom, sizeof c->nom, "C");
        c->Majeure = 0;
        c->Tierce = 0;
        c->Cinquieme = 0;
        c->Exotique = 1;
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The grid's cells as read back from a score file: bar by bar, the names
// with a "*" for a fixed cell.
std::vector<std::string> Cellules(const std::string &chemin)
{
    std::vector<std::string> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t b = 0; b < (*partition)->nbMesuresGrille && b < 4; b++) {
        const MesureGrille *m = GetMesureGrille(partition, b);
        std::string t;
        for (int c = 0; c < m->nbCellules; c++)
            t += std::string(c ? " " : "") + m->cellules[c].nom + (m->cellules[c].Exotique ? "*" : "");
        v.push_back(t);
    }
    LibereDocumentNatif(doc);
    return v;
}

// The rows of the window, above `sous`, that are dark over at least
// `longueur` pixels in a row: the band's frame.
std::vector<int> RangsSombres(const ScreenImage &image, int sous, int longueur)
{
    std::vector<int> v;
    for (int y = 0; y < sous && y < image.height; y++) {
        int run = 0, plus = 0;
        for (int x = 0; x < image.width; x++) {
            run = Sombre(image.At(x, y)) ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= longueur)
            v.push_back(y);
    }
    return v;
}

class GrilleProgramme : public ProgrammeSurPartition {
  protected:
    // The band's top and bottom frame rows and its bar boxes' uprights.
    bool TrouveBande(const ScreenImage &image, int hautPortee)
    {
        const std::vector<int> rangs = RangsSombres(image, hautPortee - 2, 300);
        if (rangs.size() < 2)
            return false;
        bas_ = rangs.back();
        haut_ = -1;
        for (size_t k = rangs.size() - 1; k-- > 0;)
            if (bas_ - rangs[k] >= 12) {
                haut_ = rangs[k];
                break;
            }
        if (haut_ < 0)
            return false;
        montants_.clear();
        for (int x = 0; x < image.width; x++) {
            bool colonne = true;
            for (int y = haut_; y <= bas_ && colonne; y++)
                colonne = Sombre(image.At(x, y));
            if (colonne && (montants_.empty() || montants_.back() != x - 1))
                montants_.push_back(x);
        }
        // The header's frame comes first; the four bars' boxes end the row.
        if (montants_.size() < 5)
            return false;
        montants_.erase(montants_.begin(), montants_.end() - 5);
        return true;
    }
    // The middle of bar b's box (from 0).
    int MilieuMesure(int b) const { return (montants_[b] + montants_[b + 1]) / 2; }
    int Milieu() const { return (haut_ + bas_) / 2; }
    int haut_ = -1, bas_ = -1;
    std::vector<int> montants_;
};

} // namespace

TEST_F(GrilleProgramme, TheGridBandShowsAndItsMenuAndDialogEditCells)
{
    ASSERT_TRUE(EcritGrille(fichier_));
    // The staff's five lines and, above them, the band's two frame rows.
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(7, &lignes));
    Souris(1200, 900);
    ASSERT_TRUE(AttendCalme(fenetre_));
    ScreenImage image = EcranFenetre(fenetre_);
    Capture("Grille-start");
    const int hautPortee = lignes[lignes.size() - 5];
    ASSERT_TRUE(TrouveBande(image, hautPortee)) << "the grid band shows over the staff";
    EXPECT_GE(bas_ - haut_, 18) << "its text line and margin";
    EXPECT_LT(bas_, hautPortee) << "above the staff";
    // Bar 2's box holds the bold C: ink between its uprights.
    int encre = 0;
    for (int x = montants_[1] + 2; x < montants_[2] - 1; x++)
        for (int y = haut_ + 2; y < bas_ - 1; y++)
            encre += Sombre(image.At(x, y));
    EXPECT_GT(encre, 15) << "the C of bar 2";

    // The secondary button on bar 3: the edit item, "Automatic Chord", a
    // separator and the grid's one chord, C, the pane's last line, which is
    // clicked. (The staff shows through the pane's lower lines.)
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(MilieuMesure(2)), std::to_string(Milieu())}, 50);
    const ScreenImage avant = EcranFenetre(fenetre_);
    Xdotool({"click", "3"}, 300);
    PanneauMenu pane;
    std::vector<std::pair<int, int>> lignesMenu;
    for (int essai = 0; essai < 30 && lignesMenu.size() < 2; essai++, usleep(200000)) {
        image = EcranFenetre(fenetre_);
        pane = TrouvePanneauMenu(avant, image, MilieuMesure(2) + 4, Milieu() + 4);
        if (pane.droite > pane.gauche)
            lignesMenu = LignesPanneau(image, pane);
    }
    Capture("Grille-menu");
    ASSERT_GE(lignesMenu.size(), 2u) << "the cell's menu";
    // Items are 16 pixels high: the last one's middle lies 8 above the
    // pane's bottom edge, and three items and a separator reach 50 down.
    EXPECT_GE(pane.bas - pane.haut, 50) << "three items and a separator";
    Clic((pane.gauche + pane.droite) / 2, pane.bas - 9);
    Souris(1200, 900);
    std::string octets = Sauve(LitFichier(fichier_));
    EXPECT_EQ(Cellules(fichier_), (std::vector<std::string>{"...", "C*", "C*", "..."}));
    Capture("Grille-menu-chosen");

    // A double click on bar 4 opens the chord symbol dialog; Escape leaves
    // the cell as it was.
    auto DoubleClic = [&](int x) {
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(Milieu()), "click", "--repeat", "2",
                 "--delay", "80", "1"},
                800);
    };
    DoubleClic(MilieuMesure(3));
    Capture("Grille-dialog");
    Touche("Escape", 300000);
    octets = Sauve(octets);
    EXPECT_EQ(Cellules(fichier_), (std::vector<std::string>{"...", "C*", "C*", "..."})) << "Cancel changes nothing";

    // Again, "Am" typed into the name the dialog selects, and Return: bar 4
    // holds A minor, fixed.
    DoubleClic(MilieuMesure(3));
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "80", "Am"}, 300, 20000);
    Capture("Grille-dialog-typed");
    Touche("Return", 300000);
    Souris(1200, 900);
    octets = Sauve(octets);
    EXPECT_EQ(Cellules(fichier_), (std::vector<std::string>{"...", "C*", "C*", "Am*"}));
    Capture("Grille-end");
}


// The band's header shows its picture, a small chord grid, left of its
// label. With the listen tool, the button held on bar 2's cell keeps the
// cell highlighted (inverted) while the chord sounds; the release takes
// the highlight away.
TEST_F(GrilleProgramme, TheHeaderShowsItsPictureAndTheListenToolHoldsACell)
{
    ASSERT_TRUE(EcritGrille(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(7, &lignes));
    Souris(1200, 900);
    ASSERT_TRUE(AttendCalme(fenetre_));
    ScreenImage image = EcranFenetre(fenetre_);
    ASSERT_TRUE(TrouveBande(image, lignes[lignes.size() - 5]));
    // The picture's strings: columns inside the header dark over twelve
    // rows or more (the header's own frame excepted).
    int cordes = 0;
    for (int x = 1; x < montants_[0] - 1; x++) {
        int run = 0, plus = 0;
        for (int y = haut_ + 1; y < bas_; y++) {
            run = Sombre(image.At(x, y)) ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        cordes += plus >= 12 && plus < bas_ - haut_ - 1;
    }
    EXPECT_GE(cordes, 3) << "the header's picture";

    ASSERT_NO_FATAL_FAILURE(BoutonPaletteEdite(5));
    const std::string w = std::to_string(fenetre_);
    auto Sombres = [&](const ScreenImage &im) {
        int n = 0;
        for (int x = montants_[1] + 3; x < montants_[2] - 2; x++)
            for (int y = haut_ + 3; y < bas_ - 2; y++)
                n += Sombre(im.At(x, y));
        return n;
    };
    const int surface = (montants_[2] - montants_[1] - 5) * (bas_ - haut_ - 5);
    EXPECT_LT(Sombres(EcranFenetre(fenetre_)), surface / 4) << "the cell before the press";
    Xdotool({"mousemove", "--window", w, std::to_string(MilieuMesure(1)), std::to_string(Milieu())}, 50);
    Xdotool({"mousedown", "1"}, 1500);
    const ScreenImage tenu = EcranFenetre(fenetre_);
    Capture("Grille-ecoute-tenue");
    Xdotool({"mouseup", "1"}, 300);
    Souris(1200, 900);
    ASSERT_TRUE(AttendCalme(fenetre_));
    EXPECT_GT(Sombres(tenu), surface * 3 / 4) << "highlighted while the button is held";
    EXPECT_LT(Sombres(EcranFenetre(fenetre_)), surface / 4) << "the release takes the highlight away";
    Capture("Grille-ecoute-relachee");
}

namespace {

// One staff of two bars whose chord line shows, bar 1 labelled "C" and
// bar 2 "[o3]C" (played an octave down).
bool EcritEtiquette(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != 0;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        BasculeLigneTexte2(portee);
        // Rows far taller than the program's: the program opens the file
        // with the labels on its own rows, where their clicks are taken.
        (*portee)->ligneTexte2.hauteurRangee = 40;
    }
    ok = ok && InsereMesures(doc->partitionCourante, 1, 1, false, nullptr, true, true, kInsereTout, true) == 1;
    ok = ok && SetTexteElementPortee(portee, 0, 0, 2, "C", nullptr) >= 0;
    ok = ok && SetTexteElementPortee(portee, 1, 0, 2, "[o3]C", nullptr) >= 0;
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The text of a bar on the saved score's chord line.
std::string Etiquette(const std::string &chemin, int16_t mesure)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return "(unreadable)";
    char texte[512] = "";
    GetTexteElementPortee((*doc->partitionCourante)->portees[0], 2, mesure, 0, texte, nullptr);
    LibereDocumentNatif(doc);
    return texte;
}

// The pane of a pop-up menu whose highlighted item lies under (x, y): a
// pop-up puts its checked item under the mouse, so the pane reaches above
// the point as well as below it. Its frame is the first dark pixels from
// the point: left and right along the point's row (the highlighted item's
// text is light), then up and down just inside the left edge. Empty when
// no item is highlighted on that row.
PanneauMenu PanneauSurligne(const ScreenImage &image, int x, int y)
{
    PanneauMenu p;
    if (!image.width || x < 0 || y < 0 || x >= image.width || y >= image.height)
        return p;
    bool surligne = false;
    for (int u = std::max(0, x - 8); u < std::min(image.width, x + 8) && !surligne; u++)
        surligne = SurligneMenu(image.At(u, y));
    if (!surligne)
        return p;
    p.gauche = p.droite = x;
    while (p.gauche > 0 && !Sombre(image.At(p.gauche, y)))
        p.gauche--;
    while (p.droite + 1 < image.width && !Sombre(image.At(p.droite, y)))
        p.droite++;
    p.haut = p.bas = y;
    while (p.haut > 0 && !Sombre(image.At(p.gauche + 1, p.haut)))
        p.haut--;
    while (p.bas + 1 < image.height && !Sombre(image.At(p.gauche + 1, p.bas)))
        p.bas++;
    return p;
}

using EtiquetteAccordProgramme = ProgrammeSurPartition;

} // namespace

// Letter names (the English interface's default): with the edit tool, the
// secondary button on the "C" over bar 1 pops up the codes item and C, C/E,
// C/G; the third line, C/E, is chosen. While the label is edited in place,
// the secondary button on it gives the same menu (C/G chosen), and on bar
// 2's label, within bar 1's field, bar 2's menu (C chosen). Bar 2's
// "[o3]C" offers the same chords with its codes item enabled; C/G chosen
// keeps the octave code. While bar 2 is edited, the secondary button on bar
// 1's label gives bar 1's menu, and C chosen there is the saved label. The
// Styles palette, open while a label is edited, is dragged off a label it
// covers before the label is clicked; while it is dragged the editing goes
// on.
TEST_F(EtiquetteAccordProgramme, TheLabelMenuOffersTheChordOverEachToneAndWritesTheChoice)
{
    ASSERT_TRUE(EcritEtiquette(fichier_));
    ASSERT_EQ(Etiquette(fichier_, 0), "C");
    ASSERT_EQ(Etiquette(fichier_, 1), "[o3]C");
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    // The score window dragged 60 pixels down by its title bar: bar 1's
    // label field then lies where the Styles palette stands when it opens.
    {
        const std::string w = std::to_string(fenetre_);
        const int titre = 108;
        Xdotool({"mousemove", "--window", w, "560", std::to_string(titre)}, 50);
        Xdotool({"mousedown", "1"}, 100);
        for (int dy = 10; dy <= 60; dy += 10)
            Xdotool({"mousemove", "--window", w, "560", std::to_string(titre + dy)}, 30);
        Xdotool({"mouseup", "1"}, 300);
        Souris(1200, 900);
        ASSERT_TRUE(AttendCalme(fenetre_));
        std::vector<int> avant = lignes;
        lignes.clear();
        for (int essai = 0; essai < 50 && (lignes.size() < 5 || lignes == avant); essai++, usleep(200000))
            lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
        ASSERT_GE(lignes.size(), 5u);
        ASSERT_GT(lignes[0], avant[0] + 40) << "the window was not dragged down";
    }
    Souris(1200, 900);
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage image = EcranFenetre(fenetre_);
    Capture("Etiquette-start");
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(image, lignes, &debut, &barre));
    // Bar 2 ends at the next column dark over all five lines.
    int fin = 0;
    for (int c = barre + 8; c < image.width && !fin; c++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
            colonne = Sombre(image.At(c, y));
        if (colonne)
            fin = c;
    }
    ASSERT_GT(fin, barre) << "bar 2's end";
    const int interligne = (lignes[4] - lignes[0]) / 4;

    // The edit tool (the entry tool would take the click for a note).
    ASSERT_NO_FATAL_FAILURE(BoutonPaletteEdite(2));
    const std::string w = std::to_string(fenetre_);
    // The label between two columns: the ink over the staff, within four
    // line spaces of the top line. Its menu opened with the secondary
    // button; the pane and its text lines.
    // The Styles palette, open while a label is edited, stands clear of the
    // field but may cover another bar's label: a person drags it off by its
    // title bar, and clicks the label once it shows. Its top edge is the
    // first row, from the menu bar down, where a run of 200 pixels or more
    // differs from the start but for the field's colour; none above the
    // label rows: no palette over them (it stands more than 150 rows high).
    const int hautEtiquettes = lignes[0] - 4 * interligne, basEtiquettes = lignes[0] - 2;
    auto DegageEtiquette = [&](int gauche0, int droite0) {
        auto Palette = [&](RectCapture *r) {
            const ScreenImage vue = EcranFenetre(fenetre_);
            if (vue.width != image.width || vue.height != image.height)
                return false;
            for (int y = 20; y < basEtiquettes; y++)
                for (int x = 0, debutRun = -1; x <= vue.width; x++) {
                    const uint8_t *p = x < vue.width ? vue.At(x, y) : nullptr;
                    const bool autre = p && memcmp(p, image.At(x, y), 3) != 0 &&
                                       !(p[0] == 204 && p[1] == 255 && p[2] == 255);
                    if (autre && debutRun < 0)
                        debutRun = x;
                    if (!autre && debutRun >= 0) {
                        if (x - debutRun >= 200) {
                            *r = RectCapture{debutRun, y, x, y + 150};
                            return true;
                        }
                        debutRun = -1;
                    }
                }
            return false;
        };
        auto Couvre = [&](const RectCapture &r) {
            return r.gauche < droite0 && r.droite > gauche0 && r.bas > hautEtiquettes;
        };
        RectCapture palette;
        if (!Palette(&palette) || !Couvre(palette))
            return;
        const int x = palette.gauche + 30, y = palette.haut + 5;
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)}, 50);
        Xdotool({"mousedown", "1"}, 100);
        for (int dy = 30; dy <= 330; dy += 30)
            Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y + dy)}, 30);
        Xdotool({"mouseup", "1"}, 100);
        Souris(1200, 900);
        ASSERT_TRUE(AttendQue([&] { return !Palette(&palette) || !Couvre(palette); }, 20000))
            << "the palette dragged off the label";
        Repos(0, 200);
    };
    auto MenuEtiquette = [&](int gauche0, int droite0, const std::string &capture, PanneauMenu *pane,
                             std::vector<std::pair<int, int>> *lignesMenu) {
        ASSERT_NO_FATAL_FAILURE(DegageEtiquette(gauche0, droite0));
        const ScreenImage vue0 = EcranFenetre(fenetre_);
        int gauche = vue0.width, droite = -1, haut = vue0.height, bas = -1;
        for (int y = hautEtiquettes; y < basEtiquettes; y++)
            for (int x = gauche0; x < droite0; x++)
                if (Sombre(vue0.At(x, y))) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        ASSERT_GE(droite, gauche) << "the chord label of " << capture;
        const int lx = (gauche + droite) / 2, ly = (haut + bas) / 2;
        Xdotool({"mousemove", "--window", w, std::to_string(lx), std::to_string(ly)}, 50);
        Xdotool({"click", "3"}, 300);
        for (int essai = 0; essai < 30 && lignesMenu->size() < 4; essai++, usleep(200000)) {
            const ScreenImage vue = EcranFenetre(fenetre_);
            *pane = PanneauSurligne(vue, lx, ly);
            if (pane->droite > pane->gauche)
                *lignesMenu = LignesPanneau(vue, *pane);
        }
        Capture(capture);
        // The codes item and the three chords, 16 pixels each.
        ASSERT_EQ(lignesMenu->size(), 4u) << "the menu of " << capture;
        EXPECT_GE(pane->bas - pane->haut, 62) << "four items";
        EXPECT_LT(pane->bas - pane->haut, 80) << "four items, no more";
    };

    // An item of the label's menu clicked, then the pane gone: the
    // program has taken the choice.
    auto ChoisitItem = [&](const PanneauMenu &pane, const std::pair<int, int> &ligne) {
        Clic((pane.gauche + pane.droite) / 2, (ligne.first + ligne.second) / 2);
        Souris(1200, 900);
        EXPECT_TRUE(AttendQue(
            [&] {
                const ScreenImage vue = EcranFenetre(fenetre_);
                for (int y = pane.haut; y < pane.bas && y < vue.height; y++)
                    for (int x = pane.gauche; x < pane.droite && x < vue.width; x++)
                        if (SurligneMenu(vue.At(x, y)))
                            return false;
                return true;
            },
            20000))
            << "the menu stays after its choice";
    };

    // The rows over the staff as the window shows them once the editing
    // has ended, and again once the whole window has been drawn anew (hidden
    // and shown): a label drawn in part after its change differs.
    auto ApresEditionCommeRedessinee = [&](const std::string &capture) {
        ASSERT_TRUE(AttendCalme(fenetre_));
        const ScreenImage apres = EcranFenetre(fenetre_);
        Capture(capture);
        Xdotool({"windowunmap", "--sync", w}, 300);
        Xdotool({"windowmap", "--sync", w}, 300);
        Souris(1200, 900);
        ASSERT_TRUE(AttendCalme(fenetre_));
        const ScreenImage plein = EcranFenetre(fenetre_);
        Capture(capture + "-redrawn");
        ASSERT_EQ(plein.width, apres.width);
        ASSERT_EQ(plein.height, apres.height);
        // The scroll bar's edge along the right side is left out: a full
        // redraw gives it another grey.
        int differents = 0;
        for (int y = std::max(0, lignes[0] - 5 * interligne); y < lignes[4]; y++)
            for (int x = 0; x < apres.width - 24; x++)
                differents += memcmp(apres.At(x, y), plein.At(x, y), 3) != 0;
        EXPECT_EQ(differents, 0) << capture << ": the label as drawn after the change and as drawn anew";
    };

    // Bar 2's label, left of its first note, reaches into the field of bar
    // 1: it stays whole while bar 1 is edited.
    const ScreenImage avantEdition = EcranFenetre(fenetre_);
    auto EncreBarre2Perdue = [&](const ScreenImage &image) {
        int perdus = 0;
        for (int y = lignes[0] - 4 * interligne; y < lignes[0] - 2; y++)
            for (int x = barre - 4; x < fin - 2; x++)
                perdus += Sombre(avantEdition.At(x, y)) && !Sombre(image.At(x, y));
        return perdus;
    };

    PanneauMenu pane;
    std::vector<std::pair<int, int>> lignesMenu;
    ASSERT_NO_FATAL_FAILURE(MenuEtiquette(debut + 40, barre - 2, "Etiquette-menu", &pane, &lignesMenu));
    // C/E, the second item up from the last.
    ChoisitItem(pane, lignesMenu[2]);
    ASSERT_TRUE(AttendCalme(fenetre_));
    Capture("Etiquette-chosen-editing");
    EXPECT_EQ(EncreBarre2Perdue(EcranFenetre(fenetre_)), 0) << "bar 2's label while bar 1 is edited";
    // The Styles palette, open for the edit, stands clear of the field: the
    // field's colour shows over the label rows across bar 1, but where the
    // selected label is.
    {
        const ScreenImage vue = EcranFenetre(fenetre_);
        int colonnes = 0, champ = 0;
        for (int x = debut + 4; x < barre - 4; x++, colonnes++) {
            bool vu = false;
            for (int y = lignes[0] - 4 * interligne; y < lignes[0] - 2 && !vu; y++) {
                const uint8_t *p = vue.At(x, y);
                vu = p[0] == 204 && p[1] == 255 && p[2] == 255;
            }
            champ += vu;
        }
        EXPECT_GE(champ * 4, colonnes * 3) << "the palette covers the field: " << champ << " of " << colonnes;
    }
    // While bar 1 is edited, the secondary button on its field gives the
    // label's menu as well; C/G, the last item.
    pane = PanneauMenu();
    lignesMenu.clear();
    ASSERT_NO_FATAL_FAILURE(MenuEtiquette(debut + 40, barre - 2, "Etiquette-menu-editing", &pane, &lignesMenu));
    ChoisitItem(pane, lignesMenu[3]);
    ASSERT_TRUE(AttendCalme(fenetre_));
    Capture("Etiquette-chosen-editing-again");
    // Still editing bar 1, whose field reaches bar 2's first note: the
    // secondary button on bar 2's label, past the bar line, gives bar 2's
    // menu, not bar 1's; C, the first chord.
    pane = PanneauMenu();
    lignesMenu.clear();
    ASSERT_NO_FATAL_FAILURE(MenuEtiquette(barre + 4, fin - 2, "Etiquette-menu-next-bar", &pane, &lignesMenu));
    ChoisitItem(pane, lignesMenu[1]);
    Touche("Escape", 300000);
    Souris(1200, 900);
    ASSERT_NO_FATAL_FAILURE(ApresEditionCommeRedessinee("Etiquette-chosen"));
    Sauve(LitFichier(fichier_));
    EXPECT_EQ(Etiquette(fichier_, 0), "[r2]C\\G") << "chosen while bar 1 was edited";
    EXPECT_EQ(Etiquette(fichier_, 1), "[o3][r0]C") << "bar 2's menu while bar 1 was edited";

    pane = PanneauMenu();
    lignesMenu.clear();
    ASSERT_NO_FATAL_FAILURE(MenuEtiquette(barre + 4, fin - 2, "Etiquette-menu-octave", &pane, &lignesMenu));
    // C/G, the last item.
    ChoisitItem(pane, lignesMenu[3]);
    ASSERT_TRUE(AttendCalme(fenetre_));
    // While bar 2 is edited, the secondary button on bar 1's label, outside
    // the field, gives bar 1's menu; C, the first chord.
    pane = PanneauMenu();
    lignesMenu.clear();
    ASSERT_NO_FATAL_FAILURE(MenuEtiquette(debut + 40, barre - 2, "Etiquette-menu-other-bar", &pane, &lignesMenu));
    ChoisitItem(pane, lignesMenu[1]);
    Touche("Escape", 300000);
    Souris(1200, 900);
    ASSERT_NO_FATAL_FAILURE(ApresEditionCommeRedessinee("Etiquette-chosen-octave"));
    Sauve(LitFichier(fichier_));
    Capture("Etiquette-end");
    EXPECT_EQ(Etiquette(fichier_, 0), "[r0]C") << "chosen while bar 2 was edited";
    EXPECT_EQ(Etiquette(fichier_, 1), "[o3][r2]C\\G") << "the octave code stays";
}

}  // namespace accords_program_test
