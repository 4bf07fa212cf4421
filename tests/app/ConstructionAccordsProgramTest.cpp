// The chord builder in the whole program, under its own X server with a
// window manager: a C major score with E4 quarters in bar 1; bar 1 chosen
// on the bar band (a click, then a Shift-click), Edit > Transpose >
// Chord..., Return takes the dialog's defaults, Ctrl+S: each beat holds
// E4 G4 B4. Ctrl+Z and Ctrl+S write the file back byte for byte, the time
// of the save it records aside.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "EtatSauveTestSupport.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace construction_accords_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320 };

// Edit > Transpose, the Edit menu's 18th item; Chord... its 8th.
const int kItemTransposer = 18, kItemAccord = 8;

// One piano staff in C major, 4/4: four E4 quarters, then a bar's rest.
bool EcritPartition(const std::string &chemin)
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
        AjouteNotes(portee, {{64, kNoire, 0}, {64, kNoire, 0}, {64, kNoire, 0}, {64, kNoire, 0}, {-1, 4 * kNoire, 0}});
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The pitches of the saved score's first staff by beat.
std::map<uint32_t, std::set<int>> Accords(const std::string &chemin)
{
    std::map<uint32_t, std::set<int>> a;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return a;
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            a[GetTempsElement(portee, i) / kNoire].insert(e.hauteur);
    }
    LibereDocumentNatif(doc);
    return a;
}

class ConstructionAccordsProgramme : public ProgrammeSurPartition {
protected:
    // The x of the staff's start and of its bar lines: columns dark from
    // the top line to the bottom one.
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
    // Waits until a dialog covers part of the window: many pixels changed
    // from `avant`, then still.
    bool AttendDialogue(const ScreenImage &avant)
    {
        for (int k = 0; k < 80; k++, usleep(150000)) {
            ScreenImage i;
            if (!CaptureWindow(fenetre_, i) || i.width != avant.width || i.height != avant.height)
                continue;
            int n = 0;
            for (int y = 0; y < i.height; y++)
                for (int x = 0; x < i.width; x++)
                    n += memcmp(i.At(x, y), avant.At(x, y), 3) != 0 ? 1 : 0;
            if (n > 20000) {
                Repos(0, 300);
                return true;
            }
        }
        return false;
    }
};

} // namespace

TEST_F(ConstructionAccordsProgramme, TheDefaultsMakeTriadsOfTheKeyAndUndoGivesTheFileBack)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    SansDocumentAuDemarrage();
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    // The program's own save: the bytes the undo must come back to.
    const std::string a = SauveTel(LitFichier(fichier_));
    ASSERT_EQ(Accords(fichier_), (std::map<uint32_t, std::set<int>>{{0, {64}}, {1, {64}}, {2, {64}}, {3, {64}}}));

    // Bar 1 on the bar band over the staff: a click, then a Shift-click.
    const std::vector<int> barres = Barres(lignes);
    ASSERT_GE(barres.size(), 2u) << "the staff's start and its first bar line";
    const int bandeau = lignes[0] - 38, milieu = (barres[0] + barres[1]) / 2;
    Clic(milieu, bandeau);
    Souris(barres[1] - 8, bandeau);
    usleep(200000);
    Xdotool({"keydown", "shift", "click", "1", "keyup", "shift"}, 300);
    Souris(300, 60);
    Capture("ConstructionAccords-1-selected");

    ScreenImage avant;
    ASSERT_TRUE(CaptureWindow(fenetre_, avant));
    ASSERT_NO_FATAL_FAILURE(ChoisitSousMenuEdition(kItemTransposer, kItemAccord, 100, true, "ConstructionAccords-2-menu"));
    ASSERT_TRUE(AttendDialogue(avant)) << "the chord dialog did not open";
    Capture("ConstructionAccords-3-dialog");
    Touche("Return", 500000);
    Souris(300, 60);
    const std::string b = Sauve(a);
    Capture("ConstructionAccords-4-chords");
    ASSERT_NE(b, a) << "the chords were saved";
    const std::set<int> triade = {64, 67, 71};
    EXPECT_EQ(Accords(fichier_),
              (std::map<uint32_t, std::set<int>>{{0, triade}, {1, triade}, {2, triade}, {3, triade}}));

    Touche("ctrl+z", 500000);
    const std::string c = Sauve(b);
    Capture("ConstructionAccords-5-undone");
    // Byte for byte, but for the time of the save the file records.
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the chords";
    EXPECT_EQ(Accords(fichier_), (std::map<uint32_t, std::set<int>>{{0, {64}}, {1, {64}}, {2, {64}}, {3, {64}}}));
}

}  // namespace construction_accords_program_test
