// The staff lines dialog's preview: a sample staff with its clef and six
// notes under and over its lines, drawn with the lines being edited.
#include "DialogueLignesPortee.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "MusiqueTestSupport.h"
#include "MetriquesPortee.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "TypesPortees.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace apercu_lignes_test {

namespace {

using dialogtest::MakeDITL;

const Rect kApercu = {10, 10, 250, 440}; // top, left, bottom, right

// Pixels darker than the preview's background inside a rectangle.
int Encre(GrafPort *port, int gauche, int haut, int droite, int bas)
{
    int n = 0;
    for (int y = haut; y < bas; y++)
        for (int x = gauche; x < droite; x++) {
            const uint8_t *p = PixelAt(port, x, y);
            if (p[0] < 100 && p[1] < 100 && p[2] < 100)
                n++;
        }
    return n;
}

} // namespace

TEST(ApercuLignes, ShowsTheSampleStaffWithItsClefAndNotesBeyondTheLines)
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    PrepareMusique();
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(NouvellePartition(doc), nullptr);
    PorteeHdl portee = CreePortee(doc->partitionCourante, kPorteeStandard, 1, 1);
    ASSERT_NE(portee, nullptr);
    AppliqueHauteurParDefautPortee(portee);

    std::vector<dialogtest::DitlItem> items;
    for (int i = 1; i <= 3; i++)
        items.push_back({i == 3 ? kApercu : Rect{0, 0, 0, 0}, userItem, ""});
    Rect bornes = {60, 60, 330, 520};
    DialogPtr d = NewDialog(nullptr, &bornes, "Lines", false, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
    ASSERT_NE(d, nullptr);
    GrafPort *port = NewOffscreen(460, 270);
    ASSERT_NE(port, nullptr);

    BlocLignesPortee bloc;
    LitBlocLignesPortee(portee, &bloc);
    AppliquePresetLignes(&bloc, 4);
    ASSERT_TRUE(PrepareApercuLignes(portee, &bloc));
    GrafPort *ancien = qd.thePort;
    _SetPort(port);
    DessineApercuLignesPortee(d, 3);
    _SetPort(ancien);
    WritePortArtifact("ApercuLignes-cinq", port, 460, 270);
    LibereApercuLignes();

    // Line position 0 lies 120 below the preview's top; the staff starts
    // 32 right of its left edge.
    const int base = kApercu.top + 120, gauche = kApercu.left + 32;
    // The treble clef reaches over the top line (position 4).
    EXPECT_GT(Encre(port, gauche + 30, base - 4 * 12 - 26, gauche + 110, base - 4 * 12 - 3), 30) << "the clef";
    EXPECT_GT(Encre(port, gauche + 90, base + 8, kApercu.right - 4, kApercu.bottom - 4), 60)
        << "the notes and ledger lines under the staff";
    EXPECT_GT(Encre(port, gauche + 180, kApercu.top + 2, kApercu.right - 4, base - 4 * 12 - 3), 20)
        << "the notes and ledger lines over the staff";

    TeloClosePortOffscreen(port);
    DisposDialog(d);
    LibereDocumentNatif(doc);
}

}  // namespace apercu_lignes_test
