// Score Options in the whole program, under its own X server with a window
// manager, driven only by xdotool: on a score of C D E F quarters, Select
// All, then Score Options with the stems up and a staccato added, saves a
// score whose every note has its stem up and the mark; Ctrl+Z then saves
// the score as it was. Edit > Notes > Colour... with the range "C-E" in red
// shows C, D and E red and F black. A text style chosen on the Texts page
// leaves the dialog as it was drawn. Edit > Paste Mode > Choose Objects...
// with only the notes ticked: a bar copied with its dynamic pastes its
// notes without the dynamic. A tempo mark of the score double-clicked
// opens the tempo mark dialog; its beat unit stepped from the quarter to
// the dotted quarter saves the mark at 80 for its 120.
#include "AttributsElement.h"
#include "BlocsLiaison.h"
#include "BreLiaison.h"
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "EtatSauveTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PngArtifacts.h"
#include "PorteeTempo.h"
#include "SNUANCES.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace options_partition_program_test {

namespace {

using namespace programme;

enum { kStaccato = 60, kNoire = 40320, kGenreForte = 8, kCoucheNuances = 5 };

// The dialog's items, from the top left of its content.
struct Point2 {
    int x, y;
};
const Point2 kRadioHampeHaut = {183, 49};
const Point2 kOngletMarques = {65, 12};
const Point2 kRadioAjoute = {56, 49};
// The staccato: the 24th kind of the list, third row, fourth cell.
const Point2 kCaseStaccato = {16 + 3 * 34 + 17, 88 + 2 * 20 + 10};
const Point2 kOK = {570, 418};
const Point2 kOngletTextes = {381, 12};
const Point2 kOngletLiaison = {171, 12};
const Point2 kCaseDessus = {24, 241};
const Point2 kCaseDessous = {132, 241};
const Point2 kBoutonStyleTextes = {263, 47};
// The dialog frame: a pixel of border, then the title bar.
const int kBordGauche = 1, kBordHaut = 25;

// One treble staff in 4/4 holding `notes`, with what `ajoute` adds to it
// (false when that fails), saved at `chemin`.
bool EcritPortee(const std::string &chemin, const std::vector<ElementTest> &notes,
                 const std::function<bool(SDoc *, PorteeHdl)> &ajoute = nullptr)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, notes);
        ok = !ajoute || ajoute(doc, portee);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

const std::vector<ElementTest> kDoReMiFa = {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}};

// The staff whose first bar holds C4, D4, E4 and F4.
bool EcritDoReMiFa(const std::string &chemin) { return EcritPortee(chemin, kDoReMiFa); }

// The same score with an "f" under the second beat of the first bar, and a
// second bar holding a whole rest.
bool EcritDoReMiFaForte(const std::string &chemin)
{
    std::vector<ElementTest> notes = kDoReMiFa;
    notes.push_back({-1, 4 * kNoire, 0});
    return EcritPortee(chemin, notes, [](SDoc *, PorteeHdl portee) {
        DynamiquePortee f;
        InitObjetNuance(&f, kGenreForte);
        f.debut = kNoire;
        f.fin = 2 * kNoire;
        f.haut = 8;
        f.bas = 24;
        (*portee)->couchesDessinees[kCoucheNuances] = 1;
        return AjouteNuancePortee(portee, &f) >= 0;
    });
}

// The saved first staff: its notes' pitches and its dynamics' starts.
void LitNotesNuances(const std::string &chemin, std::vector<int> *hauteurs, std::vector<int> *nuances)
{
    hauteurs->clear();
    nuances->clear();
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            hauteurs->push_back(e.hauteur);
    }
    for (int16_t k = 0; k < (*p)->nbNuances; k++)
        nuances->push_back((int)GetDynamiquePortee(p, k)->debut);
    LibereDocumentNatif(doc);
}

// C D E F with a slur from C to E drawn below the notes.
bool EcritDoReMiFaLiaison(const std::string &chemin)
{
    return EcritPortee(chemin, kDoReMiFa, [](SDoc *doc, PorteeHdl portee) {
        if (LieElements(portee, 0, portee, 2, kLienArc) != 1)
            return false;
        RecalculeLiaisonsPartition(doc->partitionCourante);
        LiaisonCoulee c;
        if (!GetLiaisonCoulee(portee, 0, &c))
            return false;
        c.hauteurSommet = 800;
        c.dyDebut = 6;
        c.dyFin = 6;
        c.epaisseur = 10;
        c.formeFixee = 1;
        SetLiaisonCoulee(portee, 0, &c);
        return true;
    });
}

// The slur block starting at the saved first staff's first note.
bool LiaisonSauvee(const std::string &chemin, LiaisonCoulee *c)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    const bool ok = GetLiaisonCoulee((*doc->partitionCourante)->portees[0], 0, c) != 0;
    LibereDocumentNatif(doc);
    return ok;
}

// C D E F with a tempo mark "Allegro", quarter = 120, over the first bar.
bool EcritDoReMiFaTempo(const std::string &chemin)
{
    return EcritPortee(chemin, kDoReMiFa, [](SDoc *, PorteeHdl portee) {
        DynamiquePortee t;
        InitObjetNuance(&t, kGenreTempo);
        strcpy(t.texte, "Allegro");
        t.uniteTemps = kNoire;
        SetTempoCentiemes(&t, 120.0f);
        t.debut = 0;
        t.fin = 2 * kNoire;
        t.haut = -44;
        t.bas = -26;
        (*portee)->couchesDessinees[kCoucheNuances] = 1;
        return AjouteNuancePortee(portee, &t) >= 0;
    });
}

// The first tempo mark of the saved first staff; false without one.
bool TempoSauve(const std::string &chemin, DynamiquePortee *marque)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    bool trouve = false;
    for (int16_t k = 0; k < (*p)->nbNuances && !trouve; k++)
        if (GetDynamiquePortee(p, k)->genre == kGenreTempo) {
            *marque = *GetDynamiquePortee(p, k);
            trouve = true;
        }
    LibereDocumentNatif(doc);
    return trouve;
}

// For each note of the saved first staff: its forced stem, its stem-down
// bit and how many staccatos it carries.
struct NoteSauvee {
    int hauteur, hampe, bas, staccatos;
    bool operator==(const NoteSauvee &o) const
    {
        return hauteur == o.hauteur && hampe == o.hampe && bas == o.bas && staccatos == o.staccatos;
    }
};

std::ostream &operator<<(std::ostream &os, const NoteSauvee &n)
{
    return os << "{" << n.hauteur << " stem " << n.hampe << " down " << n.bas << " staccatos " << n.staccatos
              << "}";
}

std::vector<NoteSauvee> NotesSauvees(const std::string &chemin)
{
    std::vector<NoteSauvee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back({e.hauteur, e.hampeForcee, (e.drapeaux & 0x04) ? 1 : 0, CompteMarquesElement(p, i, kStaccato)});
    }
    LibereDocumentNatif(doc);
    return v;
}

class OptionsPartitionProgramme : public ProgrammeSurPartition {
protected:
    // The top left of the dialog's content: the first row holding a run of
    // frame grey as wide as the dialog (620 pixels and the two sides) is
    // the frame's top line with the title bar below it, or, where the top
    // line runs on into a line of the window behind, the line under the
    // title with the content below. The title bar is a plain grey, the
    // same in all three channels (230 to 232); the content is the dialog
    // grey, darker or lighter.
    static bool TitreSous(const uint8_t *p) { return p[0] == p[1] && p[1] == p[2] && p[0] >= 229 && p[0] <= 233; }
    bool OrigineDialogue(int *x, int *y, int largeur = 620)
    {
        for (int essai = 0; essai < 100; essai++, usleep(100000)) {
            const ScreenImage image = EcranFenetre(fenetre_);
            for (int v = 0; v < image.height; v++) {
                int suite = 0;
                for (int h = 0; h <= image.width; h++) {
                    const uint8_t *p = h < image.width ? image.At(h, v) : nullptr;
                    if (p && p[0] == 0x9D && p[1] == 0x9D && p[2] == 0x9D) {
                        suite++;
                        continue;
                    }
                    if (suite >= largeur - 2 && suite <= largeur + 6 && v + 1 < image.height) {
                        Repos(0);
                        *x = h - suite + kBordGauche;
                        *y = TitreSous(image.At(h - suite / 2, v + 1)) ? v + kBordHaut : v + 1;
                        return true;
                    }
                    suite = 0;
                }
            }
        }
        return false;
    }
    void ClicDialogue(Point2 p) { Clic(ox_ + p.x, oy_ + p.y); }
    // Edit > Notes > Colour...: the Edit menu's seventeenth line, then the
    // first line of the pane it opens beside it.
    bool OuvreCouleurs()
    {
        ScreenImage image;
        const PanneauMenu edition = OuvreMenuTitre(fenetre_, 2, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, edition);
        if (lignes.size() < 17)
            return false;
        const ScreenImage avant = EcranFenetre(fenetre_);
        const int y = (lignes[16].first + lignes[16].second) / 2;
        Souris((edition.gauche + edition.droite) / 2, y);
        // The pane opens beside the line, its first line level with it.
        ScreenImage ouvert;
        for (int essai = 0; essai < 20; essai++, usleep(200000)) {
            ouvert = EcranFenetre(fenetre_);
            if (ouvert.width && BlancMenu(ouvert.At(edition.droite + 30, y)))
                break;
        }
        Capture("OptionsPartition-menu-notes");
        if (!ouvert.width || !BlancMenu(ouvert.At(edition.droite + 30, y + 6)))
            return false;
        Souris(edition.droite + 12, y);
        Clic(edition.droite + 30, y);
        return true;
    }
    // Edit > Paste Mode > Choose Objects...: the Edit menu's eighth line,
    // then the third line of the pane it opens beside it.
    bool OuvreModeCollage()
    {
        ScreenImage image;
        const PanneauMenu edition = OuvreMenuTitre(fenetre_, 2, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, edition);
        if (lignes.size() < 8)
            return false;
        const int y = (lignes[7].first + lignes[7].second) / 2;
        const int pas = lignes[1].first - lignes[0].first;
        // The pane opens beside the line once the pointer rests on it (it
        // is nudged along the line until it does), its lines level with
        // the menu's and as high.
        const ScreenImage avant = EcranFenetre(fenetre_);
        PanneauMenu sous;
        for (int essai = 0; essai < 20 && sous.droite <= sous.gauche; essai++, usleep(300000)) {
            Souris((edition.gauche + edition.droite) / 2 + 4 * (essai % 5), y);
            programme::ReponseProgramme(p_, x_);
            sous = TrouvePanneauMenu(avant, EcranFenetre(fenetre_), edition.droite + 30, y);
        }
        Capture("OptionsPartition-menu-collage");
        if (sous.droite <= sous.gauche || pas <= 0)
            return false;
        Souris(edition.droite + 12, y);
        Souris(edition.droite + 30, y);
        Clic(edition.droite + 30, y + 2 * pas);
        return true;
    }
    // The columns dark from the staff's top line to its bottom line: the
    // staff's start line and its bar lines, one x per run.
    std::vector<int> Barres(const std::vector<int> &lignes)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        std::vector<int> x;
        for (int h = 0; h < image.width; h++) {
            bool pleine = true;
            for (int v = lignes[0]; v <= lignes[4] && pleine; v++)
                pleine = image.At(h, v)[0] < 110;
            if (pleine && (x.empty() || h > x.back() + 3))
                x.push_back(h);
        }
        return x;
    }
    // Holds the button down on the swatch at (x, y), releases it over the
    // first pure red cell of the colour grid that pops up.
    bool ChoisitRouge(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 50);
        Xdotool({"mousedown", "1"}, 300);
        int rx = -1, ry = -1;
        for (int essai = 0; essai < 20 && rx < 0; essai++, usleep(200000)) {
            const ScreenImage image = EcranFenetre(fenetre_);
            for (int v = 0; v < image.height && rx < 0; v++)
                for (int h = 0; h < image.width && rx < 0; h++) {
                    const uint8_t *p = image.At(h, v);
                    if (p[0] > 240 && p[1] < 16 && p[2] < 16)
                        rx = h + 2, ry = v + 2;
                }
        }
        Capture("OptionsPartition-grille");
        if (rx >= 0)
            Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(rx), std::to_string(ry)}, 100);
        Xdotool({"mouseup", "1"}, 200);
        return rx >= 0;
    }

    // Windows > Dynamics, and "f" in the palette: the dynamics tool, whose
    // double click edits the object under it.
    bool OutilDynamiques()
    {
        ScreenImage image;
        const ScreenImage depart = EcranFenetre(fenetre_);
        const PanneauMenu menu = OuvreMenuTitre(fenetre_, 6, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        if (lignes.size() < 22)
            return false;
        Clic((menu.gauche + menu.droite) / 2, (lignes[21].first + lignes[21].second) / 2);
        // The palette at its place in the shipped layout; "f" is the eighth
        // button of its first row.
        const int px = 464, py = 181, pl = 262, ph = 76;
        int changes = 0;
        for (int essai = 0; essai < 50 && changes < pl * ph / 4; essai++, usleep(200000)) {
            const ScreenImage maintenant = EcranFenetre(fenetre_);
            changes = 0;
            for (int v = py + 2; v < py + ph - 2 && v < maintenant.height; v++)
                for (int u = px + 2; u < px + pl - 2 && u < maintenant.width; u++)
                    changes += memcmp(depart.At(u, v), maintenant.At(u, v), 3) != 0;
        }
        Capture("OptionsPartition-palette-dynamiques");
        if (changes < pl * ph / 4)
            return false;
        Clic(px + 10 + 7 * 28 + 14, py + 19);
        return true;
    }
    // The middle of the ink above the staff's top line within the first
    // bar: the tempo mark (dynamics are drawn in a grey of their own).
    bool CentreTempo(const std::vector<int> &lignes, int *x, int *y)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        int debut = 0, barre = 0;
        if (!PremiereMesure(image, lignes, &debut, &barre))
            return false;
        long sx = 0, sy = 0, n = 0;
        // Between the bar band's markers and the top line; grey ink only.
        for (int v = lignes[0] - 26; v < lignes[0] - 3; v++)
            for (int h = debut - 30; h < barre; h++) {
                if (h < 0 || v < 0 || h >= image.width || v >= image.height)
                    continue;
                const uint8_t *c = image.At(h, v);
                if (c[0] + c[1] + c[2] < 3 * 200 && std::abs(c[0] - c[1]) < 30 && std::abs(c[1] - c[2]) < 30)
                    sx += h, sy += v, n++;
            }
        if (n < 20)
            return false;
        *x = (int)(sx / n);
        *y = (int)(sy / n);
        return true;
    }

    int ox_ = 0, oy_ = 0;
};

} // namespace

TEST_F(OptionsPartitionProgramme, StemsUpAndAStaccatoOnEveryNoteAreOneUndoStep)
{
    ASSERT_TRUE(EcritDoReMiFa(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    // Edit > Select All, and the score as it is saved by the program.
    Touche("ctrl+a");
    const std::string ecrit = LitFichier(fichier_);
    const std::string avant = SauveTel(ecrit);
    ASSERT_TRUE(avant != ecrit) << "the program saved the score";
    const std::vector<NoteSauvee> depart = NotesSauvees(fichier_);
    ASSERT_EQ(depart.size(), 4u);

    // Edit > Score Options…
    Touche("ctrl+alt+g", 300000);
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_)) << "the Score Options dialog did not open";
    Capture("OptionsPartition-notes");
    ClicDialogue(kRadioHampeHaut);
    ClicDialogue(kOngletMarques);
    ClicDialogue(kRadioAjoute);
    ClicDialogue(kCaseStaccato);
    Capture("OptionsPartition-marques");
    ClicDialogue(kOK);
    Souris(300, 60);
    Capture("OptionsPartition-applique");

    const std::string modifie = Sauve(avant);
    ASSERT_TRUE(modifie != avant) << "the changed score was saved";
    const std::vector<NoteSauvee> notes = NotesSauvees(fichier_);
    ASSERT_EQ(notes.size(), 4u);
    for (size_t k = 0; k < notes.size(); k++)
        EXPECT_EQ(notes[k], (NoteSauvee{depart[k].hauteur, 2, 0, 1})) << "note " << k;

    Touche("ctrl+z", 800000);
    const std::string annule = Sauve(modifie);
    ASSERT_TRUE(annule != modifie) << "the undone score was saved";
    EXPECT_EQ(NotesSauvees(fichier_), depart);
    EXPECT_TRUE(MemeEtatSauve(avant, annule)) << "the file holds the score as it was before the command";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// The Texts page's Edit Style..., then OK in the style window: the Score
// Options dialog shows again as it was, with no sample text left over its
// tabs.
TEST_F(OptionsPartitionProgramme, AConfirmedTextStyleLeavesTheDialogAsItWas)
{
    ASSERT_TRUE(EcritDoReMiFa(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Touche("ctrl+alt+g", 300000);
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_)) << "the Score Options dialog did not open";
    ClicDialogue(kOngletTextes);
    Repos(0, 300);
    const ScreenImage avant = EcranFenetre(fenetre_);
    ClicDialogue(kBoutonStyleTextes);
    Repos(0, 500);
    Capture("OptionsPartition-style");
    Touche("KP_Enter", 1000000);
    const ScreenImage apres = EcranFenetre(fenetre_);
    Capture("OptionsPartition-style-ok");
    ASSERT_EQ(apres.width, avant.width);
    // The tab row and the band under it, above the page's first check box.
    int differents = 0;
    for (int v = oy_; v < oy_ + 36; v++)
        for (int h = ox_; h < ox_ + 300; h++)
            differents += memcmp(avant.At(h, v), apres.At(h, v), 3) != 0;
    EXPECT_EQ(differents, 0) << "the style window left pixels over the dialog";
    ClicDialogue(kOK);
    Souris(300, 60);
    Sauve(LitFichier(fichier_));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// Edit > Notes > Colour..., the range "C-E" in red: C, D and E show red, F
// stays black.
TEST_F(OptionsPartitionProgramme, AColourRangeColoursItsNotesAndLeavesTheOthers)
{
    ASSERT_TRUE(EcritDoReMiFa(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Touche("ctrl+a");
    ASSERT_TRUE(OuvreCouleurs()) << "no Edit > Notes menu";
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_, 520)) << "the Colour dialog did not open";
    Capture("OptionsPartition-couleurs");
    ClicDialogue({116, 217});  // by note range
    ClicDialogue({360, 24});   // the first range's text
    RunXdotool({"type", "--delay", "60", "C-E"});
    ASSERT_TRUE(ChoisitRouge(ox_ + 480, oy_ + 24)) << "no red in the colour grid";
    Capture("OptionsPartition-couleurs-rouge");
    ClicDialogue({460, 410});  // OK
    Souris(300, 60);
    programme::ReponseProgramme(p_, x_);
    const ScreenImage image = EcranFenetre(fenetre_);
    Capture("OptionsPartition-colore");
    // Red ink under the selection's green tint keeps its red well above
    // its green; black ink does not. The columns holding red form one run
    // per red head: C, D and E, not F.
    // (The window's left edge holds the coloured layer buttons.)
    std::vector<int> colonnes;
    for (int h = 70; h < image.width - 20; h++) {
        bool rouge = false;
        for (int v = lignes[0] - 24; v <= lignes[4] + 24 && !rouge; v++) {
            const uint8_t *p = image.At(h, v);
            rouge = p[0] >= 80 && p[1] < 40 && p[0] > p[2] + 30;
        }
        if (rouge)
            colonnes.push_back(h);
    }
    int tetes = colonnes.empty() ? 0 : 1;
    for (size_t k = 1; k < colonnes.size(); k++)
        if (colonnes[k] > colonnes[k - 1] + 3)
            tetes++;
    EXPECT_EQ(tetes, 3) << "C, D and E red, F not";
    // Saved, the program quits without asking.
    Sauve(LitFichier(fichier_));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// Edit > Paste Mode > Choose Objects..., a shift-click on the first box
// (all off) and a click on it again (notes on), OK; bar 1 chosen in the
// bar band, copied, bar 2 chosen, pasted: bar 2 gets C D E F and the "f"
// stays the only dynamic.
TEST_F(OptionsPartitionProgramme, APasteOfNotesOnlyLeavesTheCopiedBarsDynamicBehind)
{
    ASSERT_TRUE(EcritDoReMiFaForte(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    ASSERT_TRUE(OuvreModeCollage()) << "no Edit > Paste Mode menu";
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_, 340)) << "the Paste Mode dialog did not open";
    Capture("OptionsPartition-collage");
    RunXdotool({"keydown", "shift"});
    ClicDialogue({24, 49});
    RunXdotool({"keyup", "shift"});
    ClicDialogue({24, 49});
    Capture("OptionsPartition-collage-notes");
    ClicDialogue({290, 242});
    Souris(300, 60);

    const std::vector<int> barres = Barres(lignes);
    ASSERT_GE(barres.size(), 3u) << "the staff's start and two bar lines";
    // The bar band runs above the staff, over the bars.
    const int bandeau = lignes[0] - 38;
    Clic((barres[0] + barres[1]) / 2, bandeau);
    Capture("OptionsPartition-mesure1");
    Touche("ctrl+c", 500000);
    Clic((barres[1] + barres[2]) / 2, bandeau);
    Touche("ctrl+v", 800000);
    Souris(300, 60);
    Capture("OptionsPartition-colle");
    Sauve(LitFichier(fichier_));
    std::vector<int> hauteurs, nuances;
    LitNotesNuances(fichier_, &hauteurs, &nuances);
    EXPECT_EQ(hauteurs, (std::vector<int>{60, 62, 64, 65, 60, 62, 64, 65}));
    EXPECT_EQ(nuances, (std::vector<int>{kNoire})) << "the dynamic is not pasted";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// The tempo mark over the first bar double-clicked with the dynamics tool:
// the tempo mark dialog opens on it; a click on the beat unit's bar left of
// its thumb steps it from the quarter to the dotted quarter, which turns
// the shown 120 into 80; OK, and the saved mark holds 80 per dotted quarter.
// Space then plays the quarters at that speed: the sound device (an
// .asoundrc that writes a WAV file) hears C, D, E and F half a second
// apart (80 dotted quarters a minute are 120 quarters).
TEST_F(OptionsPartitionProgramme, ATempoMarkDoubleClickedTakesTheDottedQuarterAt80)
{
    const std::string entendu = home_ + "/out.wav";
    ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                       entendu + "\"\n  format \"wav\"\n}\n"));
    ASSERT_TRUE(EcritDoReMiFaTempo(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    DynamiquePortee avant;
    ASSERT_TRUE(TempoSauve(fichier_, &avant));
    ASSERT_NEAR(GetTempoCentiemes(&avant), 120.0f, 0.01f);
    ASSERT_TRUE(OutilDynamiques()) << "no dynamics palette";
    Souris(300, 60);
    int x = 0, y = 0;
    ASSERT_TRUE(CentreTempo(lignes, &x, &y)) << "no tempo mark over the first bar";
    Capture("OptionsPartition-tempo-marque");
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click",
                "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_, 460)) << "the tempo mark dialog did not open";
    Capture("OptionsPartition-tempo");
    // The beat unit's bar runs over items 136 to 290 of the dialog for
    // its fourteen units: a click on the bar left of its thumb (found on the
    // bar's middle row) steps one unit back.
    int pouce = -1;
    for (int essai = 0; essai < 20 && pouce < 0; essai++, usleep(200000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        long somme = 0, n = 0;
        for (int h = ox_ + 137; h < ox_ + 289 && h < image.width; h++)
            if (image.At(h, oy_ + 64)[0] < 205)
                somme += h, n++;
        if (n >= 3)
            pouce = (int)(somme / n);
    }
    ASSERT_GT(pouce, 0) << "no thumb on the beat unit's bar";
    Clic(pouce - 20, oy_ + 64);
    Repos(0, 300);
    Capture("OptionsPartition-tempo-pointee");
    ClicDialogue({410, 370});  // OK
    Souris(300, 60);
    Sauve(LitFichier(fichier_));
    DynamiquePortee apres;
    ASSERT_TRUE(TempoSauve(fichier_, &apres));
    EXPECT_EQ(apres.uniteTemps, kNoire * 3 / 2) << "a dotted quarter";
    EXPECT_NEAR(GetTempoCentiemes(&apres), 80.0f, 0.01f);
    EXPECT_STREQ(apres.texte, "Allegro");

    RunXdotool({"key", "space"});
    const double hauteurs[] = {261.63, 293.66, 329.63, 349.23};
    double debuts[4] = {-1, -1, -1, -1};
    for (int essai = 0; essai < 30 && debuts[3] < 0; essai++) {
        sleep(1);
        const std::string wav = LitFichier(entendu);
        const std::vector<double> signal = SignalStereo16(wav.size() > 44 ? wav.substr(44) : "");
        int k = 0;
        for (size_t debut = 0; debut + 4096 <= signal.size() && k < 4; debut += 441)
            if (std::fabs(HauteurFenetre(signal, debut, 4096) - hauteurs[k]) <= hauteurs[k] * 0.015)
                debuts[k++] = (double)debut / 44100.0;
    }
    ASSERT_GE(debuts[3], 0) << "C, D, E and F heard in order: " << debuts[0] << " " << debuts[1] << " "
                            << debuts[2];
    for (int k = 1; k < 4; k++)
        EXPECT_NEAR(debuts[k] - debuts[0], 0.5 * k, 0.08) << "note " << k << " a quarter at 120 later";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// A slur drawn below C D E: Select All, Score Options, the Slur page's
// "Below" then "Above" ticked (which unticks "Below"), OK: the saved slur lies above, its apex height and end
// offsets negative as the slur block reads them.
TEST_F(OptionsPartitionProgramme, TheSlurPageForcesTheSlurAbove)
{
    ASSERT_TRUE(EcritDoReMiFaLiaison(fichier_));
    LiaisonCoulee avant;
    ASSERT_TRUE(LiaisonSauvee(fichier_, &avant));
    ASSERT_GT(avant.hauteurSommet, 0);
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Touche("ctrl+a");
    Touche("ctrl+alt+g", 300000);
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_)) << "the Score Options dialog did not open";
    ClicDialogue(kOngletLiaison);
    Repos(0, 300);
    // "Below" then "Above": ticking one unticks the other.
    ClicDialogue(kCaseDessous);
    ClicDialogue(kCaseDessus);
    Capture("OptionsPartition-liaison");
    ClicDialogue(kOK);
    Souris(300, 60);
    Capture("OptionsPartition-liaison-dessus");
    Sauve(LitFichier(fichier_));
    LiaisonCoulee apres;
    ASSERT_TRUE(LiaisonSauvee(fichier_, &apres));
    EXPECT_EQ(apres.hauteurSommet, -800);
    EXPECT_EQ(apres.dyDebut, -6);
    EXPECT_EQ(apres.dyFin, -6);
    EXPECT_EQ(apres.epaisseur, 10) << "not ticked";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace options_partition_program_test
