// A harmonica staff made from the menus of the whole program, under its own
// X server with a window manager: three quarters entered with the quarter
// tool on a treble staff, then Staves > Tablature... > "Harmonica", and in
// the harmonica settings "Show as tablature" and OK. The staff shows a hole
// label under each note, and the saved score holds the harmonica staff with
// each note on the hole of model 0 (C, from C3) that plays it.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionVideTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace harmonica_program_test {

namespace {

using namespace programme;

// Dialog 210 (the family of a new tablature) and its "Harmonica" button;
// dialog 1081 and its "Show as tablature" box.
enum { kLargeurFamille = 360, kHauteurFamille = 150, kLargeurReglages = 560, kHauteurReglages = 432 };
const int kHarmonicaH = 180, kHarmonicaV = 70, kTablatureH = 30, kTablatureV = 381;

struct NoteSauvee {
    int hauteur, trou, souffle;
    bool operator==(const NoteSauvee &o) const { return hauteur == o.hauteur && trou == o.trou && souffle == o.souffle; }
};
std::ostream &operator<<(std::ostream &os, const NoteSauvee &n)
{
    return os << "{" << n.hauteur << ", hole " << n.trou << (n.souffle ? " blow}" : " draw}");
}

// The saved first staff: its kind, its tablature family, and its notes
// with their hole and breath.
bool LitPortee(const std::string &chemin, TypePortee *type, int32_t *famille, std::vector<NoteSauvee> *notes)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    PorteeHdl portee = GetPortee(doc->partitionCourante, 0);
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    *type = portee ? (*portee)->type : 0;
    *famille = t ? (int32_t)(*t)->famille : -1;
    notes->clear();
    for (int32_t i = 0; portee && i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            notes->push_back({e.hauteur, GetCaseElement(&e), GetCordeElement(&e) & 1});
    }
    LibereDocumentNatif(doc);
    return true;
}

class HarmonicaProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        FixeDossierInstallation((bin_ + "/").c_str());
    }
    bool Apparait(const std::function<void()> &action, int largeur, int hauteur, int *h, int *v)
    {
        ScreenImage avant, apres;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        action();
        for (int k = 0; k < 80; k++, usleep(150000)) {
            if (!CaptureWindow(fenetre_, apres) || apres.width != avant.width || apres.height != avant.height)
                continue;
            if (OrigineDialogueApparu(avant, apres, largeur, hauteur, h, v)) {
                Repos(0, 100);
                return true;
            }
        }
        return false;
    }
    void Ecarte() { Souris(10, 600); }
};

// Dark pixels of the columns [x - 6, x + 6] between rows y0 and y1.
int Encre(const ScreenImage &image, int x, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < image.height; y++)
        for (int c = x - 6; c <= x + 6; c++) {
            if (c < 0 || c >= image.width || y < 0)
                continue;
            const unsigned char *p = image.At(c, y);
            n += p[0] + p[1] + p[2] < 3 * 110;
        }
    return n;
}

} // namespace

TEST_F(HarmonicaProgramme, AStaffMadeHarmonicaFromTheMenuShowsAHoleUnderEachNote)
{
    ASSERT_TRUE(EcritPartitionPorteeMinimale(fichier_));
    const std::string avant = LitFichier(fichier_);
    std::vector<int> l;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &l));
    l.resize(5);
    const int interligne = (l[4] - l[0]) / 4;

    // G4 (the second line), C5 (the third space), F5 (the top line).
    int debut = 0, barre = 0;
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
        const ScreenImage image = EcranFenetre(fenetre_);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "the first bar line";
    }
    const int ys[3] = {l[3], l[1] + interligne / 2, l[0]};
    std::vector<int> xs;
    for (int k = 0; k < 3; k++) {
        xs.push_back(debut + (barre - debut) * (k + 1) / 5);
        Clic(xs.back(), ys[k]);
        Ecarte();
    }
    Capture("Harmonica-1-notes");
    const ScreenImage notes = EcranFenetre(fenetre_);

    Touche("ctrl+a");
    int h = 0, v = 0;
    ASSERT_TRUE(Apparait([this] { Menu(3, 12); }, kLargeurFamille, kHauteurFamille, &h, &v))
        << "Staves > Tablature... asks for the kind of tablature";
    ASSERT_TRUE(Apparait([&] { Clic(h + kHarmonicaH, v + kHarmonicaV); }, kLargeurReglages, kHauteurReglages, &h, &v))
        << "Harmonica opens the harmonica settings";
    Capture("Harmonica-2-settings");
    Clic(h + kTablatureH, v + kTablatureV);
    Touche("Return");
    Repos(0, 500);
    Touche("Escape");
    Ecarte();
    Repos(0, 500);
    Capture("Harmonica-3-tablature");
    const ScreenImage tab = EcranFenetre(fenetre_);
    for (int k = 0; k < 3; k++)
        EXPECT_GT(Encre(tab, xs[k], l[4] + 2, l[4] + 12 * interligne), Encre(notes, xs[k], l[4] + 2, l[4] + 12 * interligne) + 8)
            << "a hole label under note " << k;

    ASSERT_TRUE(Sauve(avant) != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    TypePortee type = 0;
    int32_t famille = -1;
    std::vector<NoteSauvee> sauvees;
    ASSERT_TRUE(LitPortee(fichier_, &type, &famille, &sauvees));
    EXPECT_EQ(type, (TypePortee)kPorteeTablature);
    EXPECT_EQ(famille, kFamilleHarmonica);
    // Model 0 on its start base note C3: G4 and C5 blow on holes 6 and 7,
    // F5 draws on hole 9.
    EXPECT_EQ(sauvees, (std::vector<NoteSauvee>{{67, 5, 1}, {72, 6, 1}, {77, 8, 0}}));
}

}  // namespace harmonica_program_test
