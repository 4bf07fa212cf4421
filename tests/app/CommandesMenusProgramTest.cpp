// Menu commands of the score window driven through their shortcuts in the
// whole program, under its own X server with a window manager: each one
// changes the saved file as the command says, and Ctrl+Z followed by a save
// writes the score as it was before it.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "EtatSauveTestSupport.h"
#include "LectureTestSupport.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace commandes_menus_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320 };

// A score of one piano staff in 4/4 holding these notes one after another.
bool EcritPartitionNotes(const std::string &chemin, const std::vector<ElementTest> &notes)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
        AjouteNotes(portee, notes);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// A score of `portees` piano staves in 4/4, each holding `notes` quarter
// notes of the scale from middle C, the staves named `nom` when given.
bool EcritPartition(const std::string &chemin, int portees, int notes, const char *nom = nullptr)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    for (int k = 0; ok && k < portees; k++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        ok = portee != nullptr;
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        if (nom)
            SetNomPortee(portee, nom);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
        std::vector<ElementTest> v;
        for (int i = 0; i < notes; i++)
            v.push_back({(int8_t)(60 + i % 12), (uint32_t)kNoire, 0});
        AjouteNotes(portee, v);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// What a saved score holds: its bar count, each staff's group link and
// role, and the start and pitch of the first staff's notes.
struct Contenu {
    int mesures = -1;
    std::vector<std::pair<int, int>> groupes;
    std::vector<std::pair<uint32_t, int>> notes;
};

Contenu Lit(const std::string &chemin)
{
    Contenu c;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return c;
    PartitionHdl p = doc->partitionCourante;
    c.mesures = (*p)->nbMesures;
    for (int16_t k = 0; k < (*p)->nbPortees; k++)
        c.groupes.push_back({(*(*p)->portees[k])->lienGroupe, (int)(*(*p)->portees[k])->roleGroupe});
    PorteeHdl portee = (*p)->portees[0];
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            c.notes.push_back({GetTempsElement(portee, i), e.hauteur});
    }
    LibereDocumentNatif(doc);
    return c;
}

class CommandesMenus : public ProgrammeSurPartition {
protected:
    // Starts the program on the score, waits for its staff, and saves it
    // once through the program: the bytes every undo must come back to.
    std::string Lance() { return LanceEtSauveTel(5); }
    // Edit > item `item` > the submenu's item `sousItem` (1 the one on the
    // same row).
    void MenuEdition(int item, int sousItem = 1) { ChoisitSousMenuEdition(item, sousItem, 100, false); }
    // Menu `titre` of the menu bar (0 the application's, -1 the last),
    // item `item`.
    void Menu(int titre, int item)
    {
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(fenetre_, image));
        const int barre = BarBottom(image);
        const std::vector<std::pair<int, int>> titres = Titles(image, barre);
        if (titre < 0)
            titre = (int)titres.size() - 1;
        ASSERT_GT((int)titres.size(), titre);
        const std::string w = std::to_string(fenetre_);
        const int x = (titres[titre].first + titres[titre].second) / 2, y = 28 + (item - 1) * 16;
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"}, 100);
        Xdotool({"mousemove", "--window", w, std::to_string(x + 20), std::to_string(y)});
        Xdotool({"click", "1"}, 100);
    }
    // Runs a command and saves; a command the program did not take (a key
    // or a click lost while it was busy) is given again, twice at most. The
    // file's new bytes, or `avant` when no attempt changed them.
    std::string CommandeEtSauve(const std::function<void()> &commande, const std::string &avant)
    {
        for (int essai = 0; essai < 3; essai++) {
            commande();
            const std::string apres = Sauve(avant);
            if (apres != avant)
                return apres;
        }
        return avant;
    }
    // Runs `ouvre` and waits until a dialog covers part of the window
    // (many pixels changed), then for it to settle.
    bool OuvreDialogue(const std::function<void()> &ouvre)
    {
        ScreenImage avant;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        ouvre();
        for (int k = 0; k < 80; k++, usleep(150000)) {
            ScreenImage i;
            if (!CaptureWindow(fenetre_, i) || i.width != avant.width || i.height != avant.height)
                continue;
            int n = 0;
            for (int y = 0; y < i.height; y++)
                for (int x = 0; x < i.width; x++)
                    n += memcmp(i.At(x, y), avant.At(x, y), 3) != 0 ? 1 : 0;
            if (n > 20000) {
                // Until it is drawn and framed: the program, the server
                // and the window manager at rest.
                Repos(0, 100);
                return true;
            }
        }
        return false;
    }
    // The staff names and instrument names of a saved score.
    static std::vector<std::string> Noms(const std::string &chemin, bool instruments = false)
    {
        std::vector<std::string> v;
        SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
        if (!doc)
            return v;
        PartitionHdl p = doc->partitionCourante;
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            char nom[256];
            GetNomPortee((*p)->portees[k], nom);
            const int16_t i = (*(*p)->portees[k])->indexInstrument;
            if (instruments)
                v.push_back(i >= 0 && i < (*p)->nbInstruments ? (*p)->instruments[i].nom : "");
            else
                v.push_back(nom);
        }
        LibereDocumentNatif(doc);
        return v;
    }
};

} // namespace

// Select All, then Bars > Insert One Bar (Ctrl+I): an empty bar opens the
// score and every note moves one bar on; Ctrl+Z takes it back.
TEST_F(CommandesMenus, InsertOneBarPutsAnEmptyBarBeforeTheSelectionAndUndoTakesItBack)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 8));
    const std::string a = Lance();
    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes.size(), 8u);
    ASSERT_EQ(avant.notes[0].first, 0u);

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        Touche("ctrl+i");
    }, a);
    Capture("CommandesMenus-bar-inserted");
    ASSERT_TRUE(b != a) << "the inserted bar was saved";
    const Contenu apres = Lit(fichier_);
    EXPECT_EQ(apres.mesures, avant.mesures + 1);
    ASSERT_EQ(apres.notes.size(), 8u);
    for (size_t i = 0; i < 8; i++)
        EXPECT_EQ(apres.notes[i], std::make_pair(avant.notes[i].first + 4u * kNoire, avant.notes[i].second)) << i;

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the bar";
}

// Select All, then Edit > Staff Groups > Group Staves: the two staves
// are saved as one linked group; Ctrl+Z takes the link back.
TEST_F(CommandesMenus, GroupStavesLinksTheSelectedStavesAndUndoTakesItBack)
{
    ASSERT_TRUE(EcritPartition(fichier_, 2, 4));
    const std::string a = Lance();
    ASSERT_EQ(Lit(fichier_).groupes, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        MenuEdition(26);
    }, a);
    Capture("CommandesMenus-staves-grouped");
    ASSERT_TRUE(b != a) << "the group was saved";
    EXPECT_EQ(Lit(fichier_).groupes, (std::vector<std::pair<int, int>>{{1, 2}, {0, 2}}));

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the group";
}

// Select All, then Edit > Shift Pitches > Up One Step: every note moves up a
// step of C major (E to F, not F sharp); Ctrl+Z takes it back.
TEST_F(CommandesMenus, ShiftPitchesMovesTheNotesUpAStepOfTheKeyAndUndoTakesItBack)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 8));
    const std::string a = Lance();
    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes.size(), 8u);

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        MenuEdition(24);
    }, a);
    Capture("CommandesMenus-pitches-shifted");
    ASSERT_TRUE(b != a) << "the shifted pitches were saved";
    const Contenu apres = Lit(fichier_);
    ASSERT_EQ(apres.notes.size(), 8u);
    // C, D, E, F and G of the scale from middle C, each a step higher.
    const std::pair<size_t, int> naturelles[] = {{0, 62}, {2, 64}, {4, 65}, {5, 67}, {7, 69}};
    for (const auto &n : naturelles) {
        EXPECT_EQ(apres.notes[n.first].second, n.second) << n.first;
        EXPECT_EQ(apres.notes[n.first].first, avant.notes[n.first].first) << n.first;
    }

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the shift";
}

// Views > Page View, then Staves > Show Staff Names: the name before the
// system goes; the item again brings it back as it was. The file is not
// changed.
TEST_F(CommandesMenus, ShowStaffNamesHidesAndShowsTheNameBeforeTheSystem)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 8, "Violin"));
    const std::string a = Lance();
    const std::string w = std::to_string(fenetre_);
    auto image = [&](ScreenImage &i) {
        for (int essai = 0; essai < 20; essai++, usleep(300000))
            if (CaptureWindow(fenetre_, i))
                return true;
        return false;
    };
    // The page, once the staff band has given way to it (the window is
    // refitted to the page).
    ScreenImage normale;
    ASSERT_TRUE(image(normale));
    auto differents = [&](const ScreenImage &u, const ScreenImage &v) {
        int n = 0;
        for (int y = 0; y < std::min(u.height, v.height); y++)
            for (int x = 0; x < std::min(u.width, v.width); x++)
                n += memcmp(u.At(x, y), v.At(x, y), 3) != 0 ? 1 : 0;
        return n;
    };
    ScreenImage page;
    bool change = false;
    for (int essai = 0; essai < 3 && !change; essai++) {
        Menu(-1, 1);
        RunXdotool({"mousemove", "--window", w, "700", "10"});
        for (int k = 0; k < 20 && !change; k++, usleep(300000))
            change = image(page) && differents(normale, page) > 20000;
    }
    ASSERT_TRUE(change) << "page view";
    // What the window shows once it is drawn in full: two captures alike.
    auto stable = [&](ScreenImage &i) {
        for (int k = 0; k < 20; k++) {
            usleep(500000);
            ScreenImage encore;
            if (!image(encore))
                return false;
            const bool pareil = encore.width == i.width && encore.height == i.height && differents(i, encore) == 0;
            i = encore;
            if (pareil)
                return true;
        }
        return true;
    };
    ASSERT_TRUE(stable(page));
    Capture("CommandesMenus-page-names");
    // The pixels that differ between two captures over the page (below the
    // menu bar and palettes, above the status band and the help tip), and
    // the box around them.
    struct Ecart {
        int n = 0, gauche = 1 << 30, droite = -1, haut = 1 << 30, bas = -1;
    };
    auto ecart = [&](const ScreenImage &u, const ScreenImage &v) {
        Ecart e;
        if (u.width != v.width || u.height != v.height) {
            e.n = -1;
            return e;
        }
        for (int y = 110; y < u.height - 80; y++)
            for (int x = 0; x < u.width; x++)
                if (memcmp(u.At(x, y), v.At(x, y), 3) != 0) {
                    e.n++;
                    e.gauche = std::min(e.gauche, x);
                    e.droite = std::max(e.droite, x);
                    e.haut = std::min(e.haut, y);
                    e.bas = std::max(e.bas, y);
                }
        return e;
    };
    // Staves > Show Staff Names, and the page once drawn again.
    auto bascule = [&](ScreenImage &apres, const ScreenImage &avant) {
        for (int essai = 0; essai < 3; essai++) {
            Menu(3, 30);
            RunXdotool({"mousemove", "--window", w, "700", "10"});
            if (!image(apres) || !stable(apres))
                return false;
            if (ecart(avant, apres).n != 0)
                return true;
        }
        return true;
    };
    ScreenImage cache, revu, encore;
    ASSERT_TRUE(bascule(cache, page));
    Capture("CommandesMenus-page-names-hidden");
    ASSERT_TRUE(bascule(revu, cache));
    ASSERT_TRUE(bascule(encore, revu));
    // Only the name differs: a box the size of "Violin" left of the staff.
    const Ecart e = ecart(revu, cache);
    EXPECT_GT(e.n, 20) << "the name went";
    EXPECT_LT(e.droite - e.gauche, 60);
    EXPECT_LT(e.bas - e.haut, 20);
    EXPECT_EQ(ecart(cache, encore).n, 0) << "hidden again as before";
    const Ecart f = ecart(revu, page);
    EXPECT_TRUE(f.n == 0 || f.gauche > e.droite) << "shown again, the name is as it was first drawn";
    EXPECT_EQ(LitFichier(fichier_), a);
}

namespace {
// A suite of its own, so that ctest runs it beside the other CommandesMenus tests.
class CommandesMenusPortees : public CommandesMenus {};
} // namespace

// Select All over a flute and a cello staff, then Staves > Duplicate Staff
// (which splits a staff in two by its stems): the staff chooser asks which
// staff, and the second one taken with the keyboard is the one split. The
// chooser cancelled with Escape leaves the score as it was.
TEST_F(CommandesMenusPortees, StaffCommandsAskWhichStaffWhenTheSelectionHoldsSeveral)
{
    {
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(NouvellePartition(doc), nullptr);
        for (const char *nom : {"Flute", "Cello"}) {
            PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
            ASSERT_NE(portee, nullptr);
            AppliqueHauteurParDefautPortee(portee);
            SetNomPortee(portee, nom);
            AjouteNotes(portee, {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}});
        }
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(doc);
    }
    const std::string a = Lance();
    auto noms = [](const std::string &chemin) { return Noms(chemin); };
    ASSERT_EQ(noms(fichier_), (std::vector<std::string>{"Flute", "Cello"}));
    auto chooser = [&]() { return OuvreDialogue([&] { Menu(3, 23); }); };
    Touche("ctrl+a");
    ASSERT_TRUE(chooser()) << "the staff chooser opens";
    Capture("CommandesMenus-staff-chooser");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "a cancelled chooser changes nothing";
    EXPECT_EQ(noms(fichier_), (std::vector<std::string>{"Flute", "Cello"}));

    Touche("ctrl+a");
    ASSERT_TRUE(chooser());
    Touche("Down");
    Touche("Return");
    EXPECT_NE(Sauve(a), a);
    EXPECT_EQ(noms(fichier_), (std::vector<std::string>{"Flute", "Cello", "Cello-2"}));
}

// Staves > New Staves opens the staff models wizard: a model chosen with
// the arrow keys and OK (yes, add the model chosen) puts the model's staff
// after the score's, named and played by its instrument; Escape leaves the
// score as it was.
TEST_F(CommandesMenusPortees, NewStavesAddsTheStaffModelChosenInTheWizard)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 4, "Melody"));
    const std::string a = Lance();
    ASSERT_TRUE(OuvreDialogue([&] { Touche("ctrl+shift+a"); })) << "the staff models wizard opens";
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    ASSERT_TRUE(OuvreDialogue([&] { Touche("ctrl+shift+a"); }));
    // The models in name order: Bass (chosen first), Cello, Clarinet, Flute.
    for (int k = 0; k < 3; k++)
        Touche("Down");
    Capture("CommandesMenus-staff-models");
    Touche("Return");
    Touche("Return"); // yes: add the model chosen
    EXPECT_NE(Sauve(a), a);
    EXPECT_EQ(Noms(fichier_), (std::vector<std::string>{"Melody", "Flute"}));
    EXPECT_EQ(Noms(fichier_, true)[1], "Flute") << "its own instrument";
}

// Edit > Staff Groups > Show Braces and Show Brackets: each item's check
// mark follows the score's option (both on for a score that never chose),
// and the brace item takes the brackets away. The submenu is looked at open, before and after each choice.
TEST_F(CommandesMenusPortees, ShowBracesAndBracketsCheckTheirItemsAndBracesClearBrackets)
{
    ASSERT_TRUE(EcritPartition(fichier_, 2, 4));
    Lance();
    const std::string w = std::to_string(fenetre_);
    // Whether Show Braces and Show Brackets show a check mark: the submenu
    // opens beside item 26 with its first item on that row; a mark is a run
    // of dark pixels near its right edge on the item's row.
    typedef std::pair<bool, bool> Coches;
    auto coches = [&](const char *nom) {
        Coches c{false, false};
        int y = 0, sousMenu = 0;
        if (!OuvreSousMenuEdition(26, &y, &sousMenu))
            return c;
        const int x = sousMenu / 2;
        ScreenImage ouvert;
        if (CaptureWindow(fenetre_, ouvert) && y + 72 < ouvert.height) {
            WritePngArtifact(nom, ouvert.width, ouvert.height, ouvert.rgb);
            // The submenu's right edge: the last column of the row that
            // differs from the desk behind it.
            int droite = ouvert.width - 1;
            while (droite > x && memcmp(ouvert.At(droite, y), ouvert.At(ouvert.width - 1, y), 3) == 0)
                droite--;
            auto marque = [&](int ligne) {
                int n = 0;
                for (int r = ligne - 6; r <= ligne + 6; r++)
                    for (int col = droite - 30; col < droite - 2; col++) {
                        const uint8_t *px = ouvert.At(col, r);
                        n += px[0] < 100 && px[1] < 100 && px[2] < 100 ? 1 : 0;
                    }
                return n > 5;
            };
            c = {marque(y + 3 * 16), marque(y + 4 * 16)};
        }
        Touche("Escape");
        Touche("Escape");
        Xdotool({"mousemove", "--window", w, "300", "60"});
        return c;
    };
    EXPECT_EQ(coches("CommandesMenus-groups-both"), Coches(true, true)) << "a score shows its symbols";
    MenuEdition(26, 4);
    EXPECT_EQ(coches("CommandesMenus-groups-none"), Coches(false, false)) << "braces off take the brackets";
    MenuEdition(26, 5);
    EXPECT_EQ(coches("CommandesMenus-groups-brackets"), Coches(false, true));
    MenuEdition(26, 4);
    EXPECT_EQ(coches("CommandesMenus-groups-braces"), Coches(true, false)) << "braces on take the brackets";
}

namespace {
// A suite of its own, so that ctest runs it beside the other CommandesMenus tests.
class CommandesMenusMesures : public CommandesMenus {};
} // namespace

// Select All, then Edit > Bars > Insert Bars...: the dialog offers one bar
// before the selection's first; 2 typed over it and OK put two empty bars
// before the notes. Escape leaves the score as it was; Ctrl+Z brings back
// its bytes.
TEST_F(CommandesMenusMesures, InsertBarsDialogPutsTheTypedNumberOfBarsAndUndoTakesThemBack)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 4));
    const std::string a = Lance();
    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes.size(), 4u);

    Touche("ctrl+a");
    ASSERT_TRUE(OuvreDialogue([&] { MenuEdition(17, 1); })) << "the insertion dialog opens";
    Capture("CommandesMenus-insert-bars");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        if (OuvreDialogue([&] { MenuEdition(17, 1); })) {
            Touche("2");
            Touche("Return");
        }
    }, a);
    ASSERT_TRUE(b != a) << "the inserted bars were saved";
    const Contenu apres = Lit(fichier_);
    EXPECT_EQ(apres.mesures, avant.mesures + 2);
    ASSERT_EQ(apres.notes.size(), 4u);
    for (size_t i = 0; i < 4; i++)
        EXPECT_EQ(apres.notes[i], std::make_pair(avant.notes[i].first + 8u * kNoire, avant.notes[i].second)) << i;

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the bars";
}

// Select All, then Edit > Bars > Merge Bars...: 2 typed over the count
// and OK make the first two 4/4 bars one bar, so the score has a bar less
// and every note keeps its time. Escape leaves the score as it was; Ctrl+Z
// brings back its bytes.
TEST_F(CommandesMenusMesures, MergeBarsJoinsTheTypedNumberOfBarsAndUndoTakesItBack)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 12));
    const std::string a = Lance();
    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes.size(), 12u);
    ASSERT_GE(avant.mesures, 3);

    Touche("ctrl+a");
    ASSERT_TRUE(OuvreDialogue([&] { MenuEdition(17, 8); })) << "the merge dialog opens";
    Capture("CommandesMenus-merge-bars");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        if (OuvreDialogue([&] { MenuEdition(17, 8); })) {
            Touche("2");
            Touche("Return");
        }
    }, a);
    ASSERT_TRUE(b != a) << "the merged bars were saved";
    const Contenu apres = Lit(fichier_);
    EXPECT_EQ(apres.mesures, avant.mesures - 1);
    EXPECT_EQ(apres.notes, avant.notes);

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the merge";
}

// The navigation bar under the pane shows "current bar / bar total". Its
// pixels after an undo must be those before the change: Merge Bars shows a
// bar less, Ctrl+Z the first total again; Insert One Bar (Ctrl+I) a bar more
// and its undo again the first total. The undo opens no dialog whose closing
// would redraw the window, so only a redraw of the bar itself shows the
// total that the score has again.
TEST_F(CommandesMenusMesures, TheNavigationBarsBarTotalFollowsBarChangesAndTheirUndo)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 12));
    Lance();
    // The bar's rows: from the bottom up, the first row whose left part is
    // mostly the bar's light grey (the status box and the desk below it are
    // not grey); from x 70 to 250 it holds the page and bar counters.
    auto barre = [&]() {
        ScreenImage image;
        std::vector<uint8_t> zone;
        if (!CaptureWindow(fenetre_, image) || image.width < 250)
            return zone;
        int bas = -1;
        for (int y = image.height - 1; y >= 16 && bas < 0; y--) {
            int gris = 0;
            for (int x = 0; x < 250; x++)
                gris += memcmp(image.At(x, y), "\xE8\xE8\xE8", 3) == 0;
            if (gris > 100)
                bas = y;
        }
        for (int y = bas - 14; bas >= 0 && y <= bas; y++)
            zone.insert(zone.end(), image.At(70, y), image.At(70, y) + 180 * 3);
        return zone;
    };
    // The bar once it is drawn `egal` (or not) to `reference`.
    auto attend = [&](const std::vector<uint8_t> &reference, bool egal) {
        std::vector<uint8_t> z;
        for (int essai = 0; essai < 15; essai++, usleep(200000)) {
            z = barre();
            if ((z == reference) == egal)
                break;
        }
        return z;
    };
    const std::vector<uint8_t> avant = barre();
    ASSERT_FALSE(avant.empty()) << "the navigation bar shows";
    // Where a picture of the bar first differs from the first one.
    auto ecart = [&](const std::vector<uint8_t> &z) {
        size_t i = 0;
        while (i < z.size() && i < avant.size() && z[i] == avant[i])
            i++;
        return "first difference at x " + std::to_string(70 + i / 3 % 180) + ", row " + std::to_string(i / 540) +
               " of the bar";
    };

    Touche("ctrl+a");
    ASSERT_TRUE(OuvreDialogue([&] { MenuEdition(17, 8); })) << "the merge dialog opens";
    Touche("2");
    Touche("Return");
    EXPECT_TRUE(attend(avant, false) != avant) << "the merge shows a bar less";
    Touche("ctrl+z");
    const std::vector<uint8_t> annule = attend(avant, true);
    EXPECT_TRUE(annule == avant) << "the undo shows the first bar total again; " << ecart(annule);
    Capture("CommandesMenus-bar-total-after-undo");

    Touche("ctrl+a");
    Touche("ctrl+i");
    EXPECT_TRUE(attend(avant, false) != avant) << "the inserted bar shows in the total";
    Touche("ctrl+z");
    const std::vector<uint8_t> annuleInsertion = attend(avant, true);
    EXPECT_TRUE(annuleInsertion == avant) << "its undo shows the first bar total again; " << ecart(annuleInsertion);
}

// Select All, then Edit > Selection > Durations...: a divisor typed in its
// field chooses "divide by", and OK halves every note; Escape changes
// nothing; Ctrl+Z brings back the score's bytes. Strict bars are on (a
// person's default): the four eighths follow each other from the bar's
// start and the bar keeps its length, its second half left empty.
TEST_F(CommandesMenusMesures, DurationsDialogDividesTheSelectedNotesAndUndoTakesItBack)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 4));
    const std::string a = Lance();
    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes.size(), 4u);

    Touche("ctrl+a");
    ASSERT_TRUE(OuvreDialogue([&] { MenuEdition(21, 3); })) << "the durations dialog opens";
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        if (OuvreDialogue([&] { MenuEdition(21, 3); })) {
            Touche("2");
            Capture("CommandesMenus-durations");
            Touche("Return");
        }
    }, a);
    ASSERT_TRUE(b != a) << "the new lengths were saved";
    const Contenu apres = Lit(fichier_);
    ASSERT_EQ(apres.notes.size(), 4u);
    for (size_t i = 0; i < 4; i++)
        EXPECT_EQ(apres.notes[i], std::make_pair((uint32_t)(i * kNoire / 2), avant.notes[i].second)) << i;
    EXPECT_EQ(apres.mesures, avant.mesures) << "as many bars as before";

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the change";
}

// Select All, then Edit > Bars > Bar Range...: the dialog offers the
// selected bars; OK trims the empty half of the first bar, so the next
// bar's note comes a half note earlier; Ctrl+Z brings back the score's
// bytes. Escape leaves the score as it was.
TEST_F(CommandesMenusMesures, BarRangeTrimsTheEmptyEndOfABarAndUndoTakesItBack)
{
    {
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(NouvellePartition(doc), nullptr);
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        ASSERT_NE(portee, nullptr);
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->visible = 1;
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
        // A half note and the blank that fills its bar, then a whole note.
        AjouteNotes(portee, {{60, 2 * kNoire, 0}, {kHauteurBlanc, 2 * kNoire, 0}, {67, 4 * kNoire, 0}});
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(doc);
    }
    const std::string a = Lance();
    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes, (std::vector<std::pair<uint32_t, int>>{{0, 60}, {4 * kNoire, 67}}));

    Touche("ctrl+a");
    ASSERT_TRUE(OuvreDialogue([&] { MenuEdition(17, 4); })) << "the bar range dialog opens";
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    const std::string b = CommandeEtSauve([&] {
        Touche("ctrl+a");
        if (OuvreDialogue([&] { MenuEdition(17, 4); })) {
            Capture("CommandesMenus-bar-range");
            Touche("Return");
        }
    }, a);
    Capture("CommandesMenus-bar-range-trimmed");
    ASSERT_TRUE(b != a) << "the trimmed bar was saved";
    const Contenu apres = Lit(fichier_);
    EXPECT_EQ(apres.mesures, avant.mesures);
    EXPECT_EQ(apres.notes, (std::vector<std::pair<uint32_t, int>>{{0, 60}, {2 * kNoire, 67}}));

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the trim";
}

namespace {

// The quantize settings dialog's content size and the items clicked, in
// its own coordinates: the triplet box and the OK button.
enum { kLargeurQuantif = 480, kHauteurQuantif = 250 };
const int kTripletH = 27, kTripletV = 79, kOkH = 420, kOkV = 230;

// The box of a window that opened: the rows where a run of changed pixels
// between two images of one size spans the same columns most often (a
// title bar that turned inactive beside it spans other columns, a help tip
// is narrower than `largeur`).
struct Boite {
    int gauche = 0, haut = -1, droite = 0, bas = -1;
};

Boite Difference(const ScreenImage &a, const ScreenImage &b, int largeur)
{
    std::map<std::pair<int, int>, int> frequences;
    std::vector<std::pair<int, int>> lignes((size_t)std::max(a.height, 0), {-1, -1});
    for (int y = 0; y < a.height && y < b.height; y++) {
        int n = 0, g = 1 << 30, d = -1;
        for (int x = 0; x < a.width && x < b.width; x++)
            if (memcmp(a.At(x, y), b.At(x, y), 3) != 0) {
                n++;
                g = std::min(g, x);
                d = std::max(d, x + 1);
            }
        if (n >= largeur) {
            lignes[(size_t)y] = {g, d};
            frequences[{g, d}]++;
        }
    }
    Boite r;
    int meilleure = 0;
    for (const auto &f : frequences)
        if (f.second > meilleure) {
            meilleure = f.second;
            r.gauche = f.first.first;
            r.droite = f.first.second;
        }
    for (int y = 0; y < (int)lignes.size(); y++)
        if (meilleure > 0 && lignes[(size_t)y] == std::make_pair(r.gauche, r.droite)) {
            r.haut = r.haut < 0 ? y : r.haut;
            r.bas = y + 1;
        }
    return r;
}

class QuantificationMenus : public CommandesMenus {
protected:
    // Edit > Quantize > Quantize Settings...: the dialog's content origin
    // in the window, found from what its opening changed: the frame's
    // side and bottom edges are as wide as each other.
    bool OuvreReglages(int *h, int *v)
    {
        ScreenImage avant, apres;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        if (!OuvreDialogue([&] { MenuEdition(20); }) || !CaptureWindow(fenetre_, apres)) {
            Capture("Quantification-0-not-opened");
            return false;
        }
        const Boite b = Difference(avant, apres, kLargeurQuantif * 9 / 10);
        const int bord = (b.droite - b.gauche - kLargeurQuantif) / 2;
        if (bord < 0 || bord > 20) {
            WritePngArtifact("Quantification-0-no-dialog", apres.width, apres.height, apres.rgb);
            ADD_FAILURE() << "changed " << b.gauche << " " << b.haut << " " << b.droite << " " << b.bas;
            return false;
        }
        *h = b.gauche + bord;
        *v = b.bas - bord - kHauteurQuantif;
        return true;
    }
    void Clic(int h, int v)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h), std::to_string(v), "click", "1"},
                100);
    }
    // The pixels of the triplet box as they show now.
    std::string CaseTriplet(int h, int v)
    {
        ScreenImage image;
        std::string octets;
        if (!CaptureWindow(fenetre_, image))
            return octets;
        for (int y = v + kTripletV - 8; y < v + kTripletV + 8; y++)
            for (int x = h + 20; x < h + 36; x++)
                octets.append((const char *)image.At(x, y), 3);
        return octets;
    }
};

} // namespace

// Edit > Quantize > Quantize Settings...: the triplet box checked and OK.
// After a restart the box shows checked, and Edit > Quantize > Quantize
// writes three notes played a little off as a quarter-note triplet.
TEST_F(QuantificationMenus, QuantizeSettingsHoldAfterARestartAndTheQuantizeCommandUsesThem)
{
    // 13000, 13900 and 13420 ticks, then three quarters: one 4/4 bar.
    ASSERT_TRUE(EcritPartitionNotes(fichier_, {{60, 13000, 0}, {62, 13900, 0}, {64, 13420, 0}, {65, kNoire, 0},
                                               {67, kNoire, 0}, {69, kNoire, 0}}));
    Lance();
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreReglages(&h, &v)) << "the settings dialog opens";
    Capture("Quantification-1-settings");
    const std::string vide = CaseTriplet(h, v);
    Clic(h + kTripletH, v + kTripletV);
    const std::string cochee = CaseTriplet(h, v);
    EXPECT_NE(cochee, vide) << "the box shows checked";
    Clic(h + kOkH, v + kOkV);
    Capture("Quantification-2-ok");
    const std::string cfg = Cherche(home_, "GENERAL.CFG");
    ASSERT_FALSE(cfg.empty());
    EXPECT_NE(LitFichier(cfg).find("\nQZ_TRIOLET 1 \n"), std::string::npos);

    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const std::string a = Lance();
    ASSERT_TRUE(OuvreReglages(&h, &v)) << "the settings dialog opens again";
    Capture("Quantification-3-after-restart");
    EXPECT_EQ(CaseTriplet(h, v), cochee) << "the box is still checked";
    Touche("Escape");

    const Contenu avant = Lit(fichier_);
    ASSERT_EQ(avant.notes.size(), 6u);
    ASSERT_EQ(avant.notes[1].first, 13000u);
    // Select All, then Edit > Quantize > Quantize.
    CommandeEtSauve([&] {
        Touche("ctrl+a");
        MenuEdition(20, 2);
    }, a);
    Capture("Quantification-4-quantized");
    const Contenu apres = Lit(fichier_);
    ASSERT_EQ(apres.notes.size(), 6u);
    const uint32_t debuts[] = {0, 13440, 26880, kNoire, 2 * kNoire, 3 * kNoire};
    for (size_t i = 0; i < 6; i++)
        EXPECT_EQ(apres.notes[i].first, debuts[i]) << i;
}


namespace {

// What the staff dialogs of a saved score change: the first staff's chord
// line, the chord names' justification and diagram block, its bar record of bar 0 (-1 without one) and the
// document's show-when-opened switch.
struct Reglages {
    int ligneAccords = -1;
    int justification = -1;
    int diagrammes = -1;
    int64_t enteteMesure0 = -1;
    int cacheeMesure0 = -1;
    int montreOuverture = -1;
    int styleNumeros = -1;
    int titres = -1;
};

Reglages LitReglages(const std::string &chemin)
{
    Reglages r;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return r;
    PartitionHdl p = doc->partitionCourante;
    PorteeHdl portee = (*p)->portees[0];
    r.ligneAccords = (*portee)->ligneTexte2Presente;
    r.justification = (int8_t)(*portee)->ligneTexte2.octet1;
    r.diagrammes = (*portee)->diagrammes1;
    const int16_t i = ChercheMesurePortee(portee, 0);
    if (i >= 0) {
        const MesurePortee &m = ((const MesurePortee *)*(*portee)->mesuresPortee)[i];
        r.enteteMesure0 = m.styleEntete;
        r.cacheeMesure0 = m.cle.cachee;
    }
    r.montreOuverture = doc->natif.optionDocument2;
    r.styleNumeros = (int)(*portee)->numerosMesures.style;
    r.titres = doc->natif.reglages[0].titres;
    LibereDocumentNatif(doc);
    return r;
}

class DialoguesMenus : public QuantificationMenus {
protected:
    // Runs `ouvre` and finds the content origin of the dialog it opens,
    // whose content is `largeur` x `hauteur`: the dialog grey framed by the
    // window's outline on all four sides at that size (the title bar above
    // it), and changed by the opening.
    bool OuvreBoite(const std::function<void()> &ouvre, int largeur, int hauteur, int *h, int *v, const char *nom)
    {
        ScreenImage avant, apres;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        if (!OuvreDialogue(ouvre) || !CaptureWindow(fenetre_, apres)) {
            Capture((std::string(nom) + "-not-opened").c_str());
            return false;
        }
        auto trait = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < apres.width && y < apres.height && TraitCadre(apres.At(x, y));
        };
        auto cote = [&](int x0, int y0, int dx, int dy, int n) {
            for (int k = 0; k < n; k += 7)
                if (!trait(x0 + k * dx, y0 + k * dy))
                    return false;
            return true;
        };
        const bool memeTaille = avant.width == apres.width && avant.height == apres.height;
        for (int y = 1; y + hauteur < apres.height; y++)
            for (int x = 1; x + largeur < apres.width; x++) {
                if (!GrisBoite(apres.At(x, y)) || !trait(x - 1, y) || !trait(x, y - 1))
                    continue;
                if (!cote(x, y - 1, 1, 0, largeur) || !cote(x - 1, y, 0, 1, hauteur) ||
                    !cote(x, y + hauteur, 1, 0, largeur) || !cote(x + largeur, y, 0, 1, hauteur))
                    continue;
                bool change = !memeTaille;
                for (int k = 0; k < largeur && !change; k++)
                    change = memcmp(avant.At(x + k, y + hauteur), apres.At(x + k, y + hauteur), 3) != 0 ||
                             memcmp(avant.At(x + k, y - 1), apres.At(x + k, y - 1), 3) != 0;
                if (!change)
                    continue;
                *h = x;
                *v = y;
                return true;
            }
        WritePngArtifact((std::string(nom) + "-no-dialog").c_str(), apres.width, apres.height, apres.rgb);
        ADD_FAILURE() << "no dialog " << largeur << " wide";
        return false;
    }
};

// The staff display dialog's content and its chord line box.
enum { kLargeurAffichage = 470, kHauteurAffichage = 308 };
const int kLigneAccordsH = 30, kLigneAccordsV = 27;
// Its style button (item 5), which names the justification of hand-made
// chord names; the pop-up's rows are 16 pixels apart.
const int kStyleNomsH = 350, kStyleNomsV = 26, kRangeePopup = 16;
// The bars of the staff dialog's content and its clef box.
enum { kLargeurMesures = 400, kHauteurMesures = 206 };
const int kCleH = 40, kCleV = 77;
// The document information dialog's content and its show-when-opened box.
enum { kLargeurInfos = 520, kHauteurInfos = 460 };
const int kMontreH = 30, kMontreV = 355;
// The staff parameters dialog's content and its "Numbers" button.
enum { kLargeurParametres = 440, kHauteurParametres = 330 };
const int kNumerosH = 30, kNumerosV = 44, kParametresOkH = 385, kParametresOkV = 300;
// The score settings dialog's content and its "Titles on the first page"
// box.
enum { kLargeurReglages = 805, kHauteurReglages = 360 };
const int kTitresH = 305, kTitresV = 24;

} // namespace

// Staves > Staff Display... on the first of two staves: the chord line
// box checked and Escape leave the score as it was; checked and OK give
// the staff its chord line; Ctrl+Z brings back the score's bytes.
TEST_F(DialoguesMenus, StaffDisplayPutsTheChordLineOnWithOkOnly)
{
    ASSERT_TRUE(EcritPartition(fichier_, 2, 8));
    const std::string a = Lance();
    ASSERT_EQ(LitReglages(fichier_).ligneAccords, 0);
    // The staff chooser first (Return: the first staff), then the dialog.
    auto ouvre = [&](const char *nom, int *h, int *v) {
        Touche("ctrl+a");
        return OuvreDialogue([&] { Menu(3, 6); }) &&
               OuvreBoite([&] { Touche("Return"); }, kLargeurAffichage, kHauteurAffichage, h, v, nom);
    };
    int h = 0, v = 0;
    ASSERT_TRUE(ouvre("StaffDisplay-1", &h, &v));
    Clic(h + kLigneAccordsH, v + kLigneAccordsV);
    Capture("StaffDisplay-1-checked");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";
    EXPECT_EQ(LitReglages(fichier_).ligneAccords, 0);

    ASSERT_TRUE(ouvre("StaffDisplay-2", &h, &v));
    Clic(h + kLigneAccordsH, v + kLigneAccordsV);
    Touche("Return");
    Capture("StaffDisplay-2-chord-line");
    const std::string b = Sauve(a);
    ASSERT_NE(b, a) << "the chord line was saved";
    EXPECT_EQ(LitReglages(fichier_).ligneAccords, 1);

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the dialog";
}

// Staves > Staff Display... on a staff whose chord names are made by hand:
// the style button pops up the justifications (right, left, centred) with
// the current one, right for a new staff, under the mouse; two rows below,
// centred goes into the staff at once.
// Escape takes it back; OK keeps it, with the chord line turned on; Ctrl+Z
// brings back the score's bytes.
TEST_F(DialoguesMenus, StaffDisplayJustifiesHandMadeChordNamesFromThePopUp)
{
    ASSERT_TRUE(EcritPartition(fichier_, 2, 8));
    const std::string a = Lance();
    ASSERT_EQ(LitReglages(fichier_).justification, -1);
    auto ouvre = [&](const char *nom, int *h, int *v) {
        Touche("ctrl+a");
        return OuvreDialogue([&] { Menu(3, 6); }) &&
               OuvreBoite([&] { Touche("Return"); }, kLargeurAffichage, kHauteurAffichage, h, v, nom);
    };
    auto centre = [&](int h, int v, const char *nom) {
        Clic(h + kStyleNomsH, v + kStyleNomsV);
        Capture(std::string(nom) + "-pop-up");
        Clic(h + kStyleNomsH, v + kStyleNomsV + 2 * kRangeePopup);
        Capture(std::string(nom) + "-centred");
    };
    int h = 0, v = 0;
    ASSERT_TRUE(ouvre("StaffDisplayJustify-1", &h, &v));
    centre(h, v, "StaffDisplayJustify-1");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";
    EXPECT_EQ(LitReglages(fichier_).justification, -1);

    ASSERT_TRUE(ouvre("StaffDisplayJustify-2", &h, &v));
    centre(h, v, "StaffDisplayJustify-2");
    Touche("Return");
    const std::string b = Sauve(a);
    ASSERT_NE(b, a) << "the justification was saved";
    const Reglages r = LitReglages(fichier_);
    EXPECT_EQ(r.justification, 1) << "centred";
    EXPECT_EQ(r.ligneAccords, 1);

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the dialog";
}

// Select All, then Edit > Selection > Bars of the Staff...: the clef box
// of the first bar's header switched and Escape leave the score as it was;
// switched and OK write the staff's record of bar 0 with the clef part
// switched; Ctrl+Z brings back the score's bytes.
TEST_F(DialoguesMenus, BarsOfTheStaffWritesTheFirstBarsRecordWithOkOnly)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 8));
    const std::string a = Lance();
    const Reglages avant = LitReglages(fichier_);
    const int64_t entete = avant.enteteMesure0 < 0 ? 0 : avant.enteteMesure0;
    int h = 0, v = 0;
    Touche("ctrl+a");
    ASSERT_TRUE(OuvreBoite([&] { MenuEdition(21, 2); }, kLargeurMesures, kHauteurMesures, &h, &v, "BarsOfStaff-1"));
    Clic(h + kCleH, v + kCleV);
    Capture("BarsOfStaff-1-switched");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    Touche("ctrl+a");
    ASSERT_TRUE(OuvreBoite([&] { MenuEdition(21, 2); }, kLargeurMesures, kHauteurMesures, &h, &v, "BarsOfStaff-2"));
    Clic(h + kCleH, v + kCleV);
    Touche("Return");
    Capture("BarsOfStaff-2-ok");
    const std::string b = Sauve(a);
    ASSERT_NE(b, a) << "the bar record was saved";
    const Reglages apres = LitReglages(fichier_);
    EXPECT_EQ(apres.enteteMesure0, entete ^ 1) << "the clef part switched";
    EXPECT_EQ(apres.cacheeMesure0, 0);

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the dialog";
}

// Staves > Staff Parameters... on the first of two staves (the chooser
// first, Return taking the first staff): "Numbers" and Escape leave the
// score as it was; "Numbers" and OK number the staff's bars; Ctrl+Z brings
// back the score's bytes.
TEST_F(DialoguesMenus, StaffParametersNumbersTheStaffsBarsWithOkOnly)
{
    ASSERT_TRUE(EcritPartition(fichier_, 2, 8));
    const std::string a = Lance();
    ASSERT_EQ(LitReglages(fichier_).styleNumeros, 0);
    auto ouvre = [&](const char *nom, int *h, int *v) {
        Touche("ctrl+a");
        return OuvreDialogue([&] { Menu(3, 5); }) &&
               OuvreBoite([&] { Touche("Return"); }, kLargeurParametres, kHauteurParametres, h, v, nom);
    };
    int h = 0, v = 0;
    ASSERT_TRUE(ouvre("StaffParameters-1", &h, &v));
    Clic(h + kNumerosH, v + kNumerosV);
    Capture("StaffParameters-1-numbers");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    ASSERT_TRUE(ouvre("StaffParameters-2", &h, &v));
    Clic(h + kNumerosH, v + kNumerosV);
    Clic(h + kParametresOkH, v + kParametresOkV);
    Capture("StaffParameters-2-ok");
    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "the bar numbering was saved";
    EXPECT_EQ(LitReglages(fichier_).styleNumeros, 1) << "numbers";

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the dialog";
}

// File > Score Settings...: the titles box cleared and Escape leave the
// score as it was; cleared and Return take the titles off the page layout;
// Ctrl+Z brings back the score's bytes.
TEST_F(DialoguesMenus, ScoreSettingsTakesTheTitlesOffWithOkOnly)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 8));
    const std::string a = Lance();
    ASSERT_EQ(LitReglages(fichier_).titres, 1);
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreBoite([&] { Menu(1, 21); }, kLargeurReglages, kHauteurReglages, &h, &v, "ScoreSettings-1"));
    Clic(h + kTitresH, v + kTitresV);
    Capture("ScoreSettings-1-cleared");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    ASSERT_TRUE(OuvreBoite([&] { Menu(1, 21); }, kLargeurReglages, kHauteurReglages, &h, &v, "ScoreSettings-2"));
    Clic(h + kTitresH, v + kTitresV);
    Touche("Return");
    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "the settings were saved";
    EXPECT_EQ(LitReglages(fichier_).titres, 0);

    const std::string c = CommandeEtSauve([&] { Touche("ctrl+z"); }, b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the dialog";
}

// File > Document Information...: the show-when-opened box checked and
// Escape leave the document as it was; checked and OK keep the switch.
TEST_F(DialoguesMenus, DocumentInformationKeepsTheShowWhenOpenedSwitchWithOkOnly)
{
    ASSERT_TRUE(EcritPartition(fichier_, 1, 4));
    const std::string a = Lance();
    ASSERT_EQ(LitReglages(fichier_).montreOuverture, 0);
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreBoite([&] { Menu(1, 17); }, kLargeurInfos, kHauteurInfos, &h, &v, "DocumentInfo-1"));
    Clic(h + kMontreH, v + kMontreV);
    Capture("DocumentInfo-1-checked");
    Touche("Escape");
    EXPECT_EQ(Sauve(a), a) << "cancelled";

    ASSERT_TRUE(OuvreBoite([&] { Menu(1, 17); }, kLargeurInfos, kHauteurInfos, &h, &v, "DocumentInfo-2"));
    Clic(h + kMontreH, v + kMontreV);
    Touche("Return");
    const std::string b = Sauve(a);
    ASSERT_NE(b, a) << "the switch was saved";
    EXPECT_EQ(LitReglages(fichier_).montreOuverture, 1);
}

}  // namespace commandes_menus_program_test
