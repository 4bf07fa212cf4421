// File > Score Settings... on a piano score with a flute staff, in the
// whole program under its own X server, driven with xdotool only: the
// staff list shows the three staves; a click on the flute's eye, a drag of
// its row above the piano and its settings opened from the list are all
// given back by Cancel, byte for byte; with OK the flute stays hidden in
// the page view and first in the saved score. A margin changed alone and
// OK: closing the window asks to save. Instruments > Staff Properties...
// on a score with a drum staff split into percussion lines lists the staves
// playback generates, each with its origin mark, and closing takes them
// away again.
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "LignesPercussionTestSupport.h"
#include "ChildProcess.h"
#include "EtatSauveTestSupport.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "SMISEPAG.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace reglages_partition_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320 };
// The dialog's content, its staff list (rows 12 pixels high, the eye from
// 2 pixels in, the name from 20) and its top margin field.
enum { kLargeurReglages = 805, kHauteurReglages = 360 };
const int kListeH = 565, kListeV = 35, kLigne = 12, kOeilH = 7, kNomH = 45;
const int kMargeHautH = 235, kMargeHautV = 83;
// The staff settings' content, its "Hide rests" box and its OK button.
const int kLargeurProprietes = 660, kHauteurProprietes = 520;
const int kSilencesH = 27, kSilencesV = 257, kProprietesOkH = 599, kProprietesOkV = 489;

// Two piano staves (treble and bass), then a flute, each with a scale.
bool EcritPianoFlute(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    const char *noms[] = {"Piano", "Piano", "Flute"};
    const int16_t cles[] = {1, 3, 1};
    for (int k = 0; ok && k < 3; k++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, cles[k], 1);
        ok = portee != nullptr;
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        SetNomPortee(portee, noms[k]);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, k == 2 ? 73 : 0, noms[k], kSortieZels);
        std::vector<ElementTest> v;
        for (int i = 0; i < 8; i++)
            v.push_back({(int8_t)((k == 1 ? 48 : 60) + i), (uint32_t)kNoire, 0});
        AjouteNotes(portee, v);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// Two piano staves, then a drum staff whose bass drum and snare play
// through percussion lines of their own.
bool EcritPianoBatterie(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    const char *noms[] = {"Piano", "Piano", "Kit"};
    const int16_t cles[] = {1, 3, 1};
    for (int k = 0; ok && k < 3; k++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, cles[k], 1);
        ok = portee != nullptr;
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        SetNomPortee(portee, noms[k]);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, noms[k], kSortieZels);
        std::vector<ElementTest> v;
        for (int i = 0; i < 8; i++)
            v.push_back({(int8_t)(k == 2 ? (i % 2 ? 72 : 65) : (k == 1 ? 48 : 60) + i), (uint32_t)kNoire, 0});
        AjouteNotes(portee, v);
        if (k == 2) {
            const int16_t caisse = CreeInstrument(doc->partitionCourante, 0, "Drums", kSortieZels);
            DonneLignes(portee, {Ligne("Bass", 65, caisse), Ligne("Snare", 72, caisse)});
        }
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The frame of the instruments list: the first run of 600 outline pixels
// or more below the menu bar, over the list's content.
bool CadreListeInstruments(const ScreenImage &image, int *x, int *y)
{
    for (int v = 40; v < image.height; v++) {
        int suite = 0;
        for (int h = 0; h < image.width; h++) {
            suite = TraitListe(image.At(h, v)) ? suite + 1 : 0;
            if (suite >= 600 && DansListe(image, h - suite / 2, v)) {
                *x = h - suite + 1;
                *y = v;
                return true;
            }
        }
    }
    return false;
}

// Ink over a list row: pixels clearly away from the row's own ground (white,
// pale blue or the selection's colour), read at `xFond`.
int EncreRangee(const ScreenImage &i, int x0, int x1, int y0, int y1, int xFond)
{
    const uint8_t *fond = i.At(xFond, (y0 + y1) / 2);
    int n = 0;
    for (int y = y0; y < y1 && y < i.height; y++)
        for (int x = x0; x < x1 && x < i.width; x++) {
            const uint8_t *p = i.At(x, y);
            n += std::abs(p[0] - fond[0]) + std::abs(p[1] - fond[1]) + std::abs(p[2] - fond[2]) > 90 ? 1 : 0;
        }
    return n;
}

// The saved staves: name and whether hidden in the view.
std::vector<std::pair<std::string, bool>> Portees(const std::string &chemin)
{
    std::vector<std::pair<std::string, bool>> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl p = doc->partitionCourante;
    for (int16_t k = 0; k < (*p)->nbPortees; k++) {
        char nom[512] = "";
        GetNomPortee((*p)->portees[k], nom);
        v.push_back({nom, (*(*p)->portees[k])->cacheeEnModePage != 0});
    }
    LibereDocumentNatif(doc);
    return v;
}

int Differents(const ScreenImage &u, const ScreenImage &v)
{
    if (u.width != v.width || u.height != v.height)
        return 1 << 30;
    int n = 0;
    for (int y = 0; y < u.height; y++)
        for (int x = 0; x < u.width; x++)
            n += memcmp(u.At(x, y), v.At(x, y), 3) != 0 ? 1 : 0;
    return n;
}

class ReglagesProgramme : public ProgrammeSurPartition {
protected:
    // Starts the program on the score and saves it once through the
    // program (Options > Status Band twice marks it changed): the bytes
    // Cancel must come back to.
    std::string Lance() { return LanceEtSauveTel(15); }
    std::string MarqueEtSauve(const std::string &avant)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"});
        return SauveTel(avant);
    }
    // Opens the menu bar's title `titre` (the last for -1) and its item
    // `item` (rows of 16 pixels from y 28 of the window).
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
    // File > Score Settings... (or the menu item given: Score > Score
    // Layout... opens the same dialog); the content origin of the dialog:
    // its grey framed on all four sides at its size.
    bool OuvreReglages(int *h, int *v, const char *nom, int titre = 1, int item = 21)
    {
        ScreenImage avant, apres;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        for (int essai = 0; essai < 2; essai++) {
            Menu(titre, item);
            for (int k = 0; k < 60; k++, usleep(150000)) {
                if (!CaptureWindow(fenetre_, apres) || Differents(avant, apres) < 20000)
                    continue;
                Repos(0, 100);
                CaptureWindow(fenetre_, apres);
                if (Cadre(apres, h, v)) {
                    Capture(nom);
                    return true;
                }
            }
        }
        WritePngArtifact((std::string(nom) + "-no-dialog").c_str(), apres.width, apres.height, apres.rgb);
        return false;
    }
    bool Cadre(const ScreenImage &i, int *h, int *v, int largeur = kLargeurReglages, int hauteur = kHauteurReglages)
    {
        auto trait = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < i.width && y < i.height && TraitCadre(i.At(x, y));
        };
        auto cote = [&](int x0, int y0, int dx, int dy, int n) {
            for (int k = 0; k < n; k += 7)
                if (!trait(x0 + k * dx, y0 + k * dy))
                    return false;
            return true;
        };
        for (int y = 1; y + hauteur < i.height; y++)
            for (int x = 1; x + largeur < i.width; x++) {
                if (!GrisBoite(i.At(x, y)) || !trait(x - 1, y) || !trait(x, y - 1))
                    continue;
                if (!cote(x, y - 1, 1, 0, largeur) || !cote(x - 1, y, 0, 1, hauteur) ||
                    !cote(x, y + hauteur, 1, 0, largeur) || !cote(x + largeur, y, 0, 1, hauteur))
                    continue;
                *h = x;
                *v = y;
                return true;
            }
        return false;
    }
    // The window point of row `ligne` of the staff list at `x` in the row.
    static int LigneY(int v, int ligne) { return v + kListeV + ligne * kLigne + kLigne / 2; }
    // Rows that show a name: some dark ink right of the eyes.
    int LignesNommees(int h, int v)
    {
        ScreenImage i;
        if (!CaptureWindow(fenetre_, i))
            return -1;
        int n = 0;
        for (int ligne = 0; ligne < 16; ligne++) {
            int encre = 0;
            for (int y = v + kListeV + ligne * kLigne + 1; y < v + kListeV + (ligne + 1) * kLigne - 1; y++)
                for (int x = h + kListeH + 20; x < h + kListeH + 120; x++)
                    encre += Sombre(i.At(x, y)) ? 1 : 0;
            n += encre > 3 ? 1 : 0;
        }
        return n;
    }
    // The flute's row held, then dragged above the first row and dropped.
    void GlisseAuDebut(int h, int v)
    {
        const std::string w = std::to_string(fenetre_);
        const std::string x = std::to_string(h + kListeH + kNomH);
        Xdotool({"mousemove", "--window", w, x, std::to_string(LigneY(v, 2))}, 50);
        RunXdotool({"mousedown", "1", "sleep", "1.0", "mousemove", "--window", w, x, std::to_string(LigneY(v, 1)),
                    "sleep", "0.3", "mousemove", "--window", w, x, std::to_string(v + kListeV + 2), "sleep", "0.4",
                    "mousemove", "--window", w, x, std::to_string(v + kListeV - 5), "sleep", "0.4", "mouseup", "1"});
        Repos(0, 300);
    }
    // Waits until the settings show, or until they are gone.
    bool AttendReglages(bool visibles, int *h, int *v)
    {
        for (int essai = 0; essai < 50; essai++, usleep(200000))
            if (Cadre(EcranFenetre(fenetre_), h, v) == visibles)
                return true;
        return false;
    }
    bool QuestionVisible()
    {
        ScreenImage image;
        return CaptureWindow(fenetre_, image) && TrouveQuestion(image, nullptr);
    }
    bool AttendQuestion(bool visible)
    {
        for (int essai = 0; essai < 50; essai++, usleep(200000))
            if (QuestionVisible() == visible)
                return true;
        return false;
    }
};

TEST_F(ReglagesProgramme, CancelGivesTheStavesBackAndOkKeepsThem)
{
    ASSERT_TRUE(EcritPianoFlute(fichier_));
    const std::string a = Lance();
    ASSERT_EQ(Portees(fichier_),
              (std::vector<std::pair<std::string, bool>>{{"Piano", false}, {"Piano", false}, {"Flute", false}}));

    // The eye, the drag and the flute's own settings, then Cancel.
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreReglages(&h, &v, "ScoreSettings-staves"));
    EXPECT_EQ(LignesNommees(h, v), 3) << "one row a staff";
    Clic(h + kListeH + kOeilH, LigneY(v, 2));
    GlisseAuDebut(h, v);
    Capture("ScoreSettings-flute-hidden-and-moved");
    const ScreenImage avantProprietes = EcranFenetre(fenetre_);
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(h + kListeH + kNomH), std::to_string(LigneY(v, 2))}, 50);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 300);
    EXPECT_TRUE(AttendChangement(fenetre_, avantProprietes, 20000, 10)) << "the flute's settings open";
    Capture("ScoreSettings-flute-settings");
    // Hide rests checked in the staff settings and OK (the score settings
    // show again), then the score settings cancelled.
    int ph = 0, pv = 0;
    bool proprietes = false;
    for (int essai = 0; essai < 20 && !proprietes; essai++, usleep(200000))
        proprietes = Cadre(EcranFenetre(fenetre_), &ph, &pv, kLargeurProprietes, kHauteurProprietes);
    ASSERT_TRUE(proprietes) << "the staff settings show";
    Clic(ph + kSilencesH, pv + kSilencesV);
    Capture("ScoreSettings-staff-rests-hidden");
    Clic(ph + kProprietesOkH, pv + kProprietesOkV);
    EXPECT_TRUE(AttendReglages(true, &h, &v)) << "the staff settings closed";
    Capture("ScoreSettings-flute-settings-closed");
    Touche("Escape", 500);
    EXPECT_TRUE(AttendReglages(false, &h, &v)) << "the score settings closed";
    const std::string b = MarqueEtSauve(a);
    // Byte for byte but the save date and the document's time of use
    // beside it.
    EXPECT_TRUE(MemeEtatSauve(a, b)) << "cancelled: the file is the score as it was";
    EXPECT_EQ(Portees(fichier_),
              (std::vector<std::pair<std::string, bool>>{{"Piano", false}, {"Piano", false}, {"Flute", false}}));

    // The same with OK.
    ASSERT_TRUE(OuvreReglages(&h, &v, "ScoreSettings-staves-2"));
    Clic(h + kListeH + kOeilH, LigneY(v, 2));
    GlisseAuDebut(h, v);
    Touche("Return", 500);
    EXPECT_TRUE(AttendReglages(false, &h, &v)) << "the score settings closed";
    const std::string c = Sauve(b);
    ASSERT_NE(c, b) << "the new order was saved";
    EXPECT_EQ(Portees(fichier_),
              (std::vector<std::pair<std::string, bool>>{{"Flute", true}, {"Piano", false}, {"Piano", false}}));

    // The page view leaves the flute out: the two piano staves show.
    const ScreenImage normale = EcranFenetre(fenetre_);
    Menu(-1, 1);
    RunXdotool({"mousemove", "--window", w, "700", "10"});
    ASSERT_TRUE(AttendChangement(fenetre_, normale, 20000, 20)) << "page view";
    AttendCalme(fenetre_);
    Capture("ScoreSettings-page-view-flute-hidden");
    const ScreenImage page = EcranFenetre(fenetre_);
    // The staff lines across the system's first bars, below the page's top
    // edge and above the window's foot.
    // The page's small staves have their lines a few pixels apart, drawn
    // in greys by the smoothing: each inked row across the bars is one line
    // (a line spread over two rows counts once).
    auto encree = [&](int y) {
        int n = 0;
        for (int x = 250; x < 350; x++)
            n += page.At(x, y)[0] < 200 && page.At(x, y)[1] < 200 && page.At(x, y)[2] < 200 ? 1 : 0;
        return n >= 90;
    };
    int lignes = 0;
    for (int y = 170; y < page.height - 90; y++)
        if (encree(y) && !encree(y - 1))
            lignes++;
    EXPECT_EQ(lignes, 10) << "two staves of five lines";
}

TEST_F(ReglagesProgramme, AMarginChangedAloneAsksToSaveOnClose)
{
    ASSERT_TRUE(EcritPianoFlute(fichier_));
    Lance();
    int h = 0, v = 0;
    // This time through Score > Score Layout...
    ASSERT_TRUE(OuvreReglages(&h, &v, "ScoreSettings-margin", 4, 3));
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(h + kMargeHautH), std::to_string(v + kMargeHautV)}, 50);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 100);
    Touche("ctrl+a");
    Xdotool({"type", "3"}, 100);
    Capture("ScoreSettings-margin-typed");
    Touche("Return", 500);
    Touche("ctrl+w", 500);
    EXPECT_TRUE(AttendQuestion(true)) << "closing asks whether to save the margin";
    Capture("ScoreSettings-margin-close-asks");
    Touche("Escape");
}

// The orientation pop-up (item 45, 322..342 x 110..270) opens with its
// current entry, "As in Page Setup", at the button's top, its rows 16
// pixels apart: "Landscape" is two rows down. OK, then File > Save: the
// saved settings are landscape; the pop-up opened again and left with
// Escape keeps them.
TEST_F(ReglagesProgramme, TheOrientationPopUpSetsLandscape)
{
    ASSERT_TRUE(EcritPianoFlute(fichier_));
    const std::string avant = Lance();
    auto orientation = [&]() -> long {
        SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
        if (!doc)
            return -1;
        const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        const long o = r ? (long)r->orientation : -1;
        LibereDocumentNatif(doc);
        return o;
    };
    ASSERT_EQ(orientation(), 0) << "a new score follows the page setup";
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreReglages(&h, &v, "ScoreSettings-orientation"));
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(h + 190), std::to_string(v + 330)}, 50);
    RunXdotool({"mousedown", "1"});
    Repos(0, 300);
    Capture("ScoreSettings-orientation-menu");
    Xdotool({"mousemove", "--window", w, std::to_string(h + 150), std::to_string(v + 330 + 2 * 16)}, 100);
    RunXdotool({"mouseup", "1"});
    Repos(0, 300);
    Capture("ScoreSettings-orientation-landscape");
    Touche("Return", 500);
    ASSERT_TRUE(AttendReglages(false, &h, &v)) << "OK did not close the settings";
    Sauve(avant);
    EXPECT_EQ(orientation(), 2) << "landscape";
}

} // namespace

// Instruments > Staff Properties...: the two pianos, the drum staff's
// catch-all and its two line staves have rows (the drum staff itself
// plays through them); the generated rows carry their origin mark in the
// names column, the user's staves none. Closing removes them: the score
// saved afterwards holds its three staves.
TEST_F(ReglagesProgramme, TheInstrumentsListShowsTheStavesPlaybackGenerates)
{
    ASSERT_TRUE(EcritPianoBatterie(fichier_));
    const std::string avant = Lance();
    const int kRangee = 14;
    int x = 0, y = 0;
    bool ouvert = false;
    for (int fois = 0; fois < 2 && !ouvert; fois++) {
        Menu(7, 1);
        for (int essai = 0; essai < 60 && !ouvert; essai++, usleep(200000))
            ouvert = CadreListeInstruments(EcranFenetre(fenetre_), &x, &y);
    }
    Repos(0, 300);
    Capture("Instruments-generated-staves");
    ASSERT_TRUE(ouvert) << "the instruments dialog did not open";
    const ScreenImage image = EcranFenetre(fenetre_);
    std::vector<bool> nommees, marquees;
    for (int r = 0; r < 8; r++) {
        const int haut = y + 1 + r * kRangee;
        nommees.push_back(EncreRangee(image, x + 18, x + 140, haut + 1, haut + kRangee - 1, x + 146) > 6);
        marquees.push_back(EncreRangee(image, x + 1, x + 15, haut + 1, haut + kRangee - 1, x + 146) > 6);
    }
    EXPECT_EQ(nommees, (std::vector<bool>{true, true, true, true, true, false, false, false}))
        << "two pianos, the drum catch-all and its two lines";
    EXPECT_EQ(marquees, (std::vector<bool>{false, false, true, true, true, false, false, false}))
        << "only the generated staves carry the origin mark";

    Touche("Escape", 1500000);
    Capture("Instruments-closed");
    MarqueEtSauve(avant);
    const auto portees = Portees(fichier_);
    ASSERT_EQ(portees.size(), 3u) << "the generated staves went with the dialog";
    EXPECT_EQ(portees[2].first, "Kit");
}

}  // namespace reglages_partition_program_test
