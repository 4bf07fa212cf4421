// A harmonica staff made from the menus of the whole program, under its own
// X server with a window manager: three quarters entered with the quarter
// tool on a treble staff, then Staves > Tablature... > "Harmonica", and in
// the harmonica settings "Show as tablature" and OK. The staff shows a hole
// label under each note, and the saved score holds the harmonica staff with
// each note on the hole of model 0 (C, from C3) that plays it. An accordion
// staff opened from a file shows a chord on one row as its button numbers
// joined by ",".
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
#include "ModeleTestSupport.h"
#include "SGSTRYTHAccordeon.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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


// A saved score of one accordion tablature staff: C, E and G on buttons
// 2, 5 and 7 of the first row, pushed; a C E G chord then the three notes
// alone.
bool EcritPartitionAccordeon(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, kPorteeStandard, 1, 1) : nullptr;
    TablaturePorteeHdl t = portee ? CreeTablaturePortee(portee, kFamilleAccordeon) : nullptr;
    ok = t != nullptr;
    if (ok) {
        AccordeonTablature &c = (*t)->accordeon;
        memset(c.mainDroite, 0, sizeof c.mainDroite);
        c.BaseNum = 1;
        c.NbRangeesMainDroite = 3;
        c.valeurSignee = 0;
        c.octet1 = 1;
        c.octet3 = 0;
        c.mainDroite[1][0][0] = 60;
        c.mainDroite[4][0][0] = 64;
        c.mainDroite[6][0][0] = 67;
        InstalleTypePortee(portee, kPorteeTablature);
        AppliqueHauteurParDefautPortee(portee);
        AppliqueStylesPrefTablature(portee);
        CalculeMetriquesAccordeon(portee);
        AjusteHauteurMinimalePortee(portee);
        AjouteElements(portee, {{60, 40320, kDrapeauAccord}, {64, 40320, kDrapeauAccord}, {67, 40320, 0},
                                {60, 40320, 0}, {64, 40320, 0}, {67, 40320, 0}});
        CalculeTablatureAccordeon(portee);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The dark pixels of a capture as connected shapes.
struct Forme {
    int gauche, haut, droite, bas; // inclusive
    std::vector<std::pair<int, int>> points;
    // The shape's pixels from its top-left corner, as text.
    std::string Dessin() const
    {
        std::string d((size_t)((droite - gauche + 1) * (bas - haut + 1)), '.');
        for (const auto &p : points)
            d[(size_t)((p.second - haut) * (droite - gauche + 1) + (p.first - gauche))] = '#';
        return d + "/" + std::to_string(droite - gauche + 1);
    }
};

std::vector<Forme> Formes(const ScreenImage &image, int x0, int y0)
{
    const int w = image.width, h = image.height;
    std::vector<uint8_t> vu((size_t)w * h, 0);
    // Darker than the grey lines (75 %): the numbers' smoothed edges join
    // their strokes.
    auto Sombre = [&](int x, int y) {
        const unsigned char *p = image.At(x, y);
        return p[0] + p[1] + p[2] < 3 * 175;
    };
    std::vector<Forme> formes;
    for (int y = y0; y < h; y++)
        for (int x = x0; x < w; x++) {
            if (vu[(size_t)y * w + x] || !Sombre(x, y))
                continue;
            Forme f{x, y, x, y, {}};
            std::vector<std::pair<int, int>> pile{{x, y}};
            vu[(size_t)y * w + x] = 1;
            while (!pile.empty() && f.points.size() < 4000) {
                const auto q = pile.back();
                pile.pop_back();
                f.points.push_back(q);
                f.gauche = std::min(f.gauche, q.first);
                f.droite = std::max(f.droite, q.first);
                f.haut = std::min(f.haut, q.second);
                f.bas = std::max(f.bas, q.second);
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        const int a = q.first + dx, b = q.second + dy;
                        if (a < x0 || b < y0 || a >= w || b >= h || vu[(size_t)b * w + a] || !Sombre(a, b))
                            continue;
                        vu[(size_t)b * w + a] = 1;
                        pile.push_back({a, b});
                    }
            }
            formes.push_back(f);
        }
    return formes;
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

// An accordion staff from a file: the chord C E G on the first row shows
// as "2,5,7" on that row's line: three numbers drawn as C, E and G alone
// draw theirs, in that order, a "," between them hanging below the
// numbers' baseline.
TEST_F(HarmonicaProgramme, AnAccordionChordOnOneRowShowsItsButtonsJoinedByCommas)
{
    ASSERT_TRUE(EcritPartitionAccordeon(fichier_));
    std::vector<int> l;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(0, &l));
    Ecarte();
    // The staff drawn and still.
    ScreenImage image;
    std::vector<Forme> chiffres;
    bool trouve = false;
    Forme a, b, c;
    std::vector<Forme> virgules;
    for (int essai = 0; essai < 60 && !trouve; essai++, usleep(250000)) {
        Repos(0, 100);
        image = EcranFenetre(fenetre_);
        const std::vector<Forme> formes = Formes(image, 0, 60);
        // Three numbers each followed by a comma sharing their bottom, the
        // commas hanging lower, then the same three numbers alone further on.
        for (size_t i = 0; i < formes.size() && !trouve; i++) {
            const Forme &d1 = formes[i];
            const int hauteur = d1.bas - d1.haut + 1;
            if (hauteur < 6 || hauteur > 20 || d1.droite - d1.gauche > 14)
                continue;
            auto Suivante = [&](const Forme &apres, bool virgule) -> const Forme * {
                const Forme *meilleure = nullptr;
                for (const Forme &f : formes) {
                    if (f.gauche <= apres.droite || f.gauche > apres.droite + 6)
                        continue;
                    const bool petite = f.bas - f.haut + 1 <= hauteur / 2 + 1 && f.bas > d1.bas;
                    const bool chiffre = std::abs(f.bas - d1.bas) <= 0 && f.bas - f.haut + 1 >= hauteur - 1;
                    if ((virgule && petite && f.haut >= d1.haut + hauteur / 2) || (!virgule && chiffre))
                        if (!meilleure || f.gauche < meilleure->gauche)
                            meilleure = &f;
                }
                return meilleure;
            };
            const Forme *v1 = Suivante(d1, true);
            const Forme *d2 = v1 ? Suivante(*v1, false) : nullptr;
            const Forme *v2 = d2 ? Suivante(*d2, true) : nullptr;
            const Forme *d3 = v2 ? Suivante(*v2, false) : nullptr;
            if (!d3)
                continue;
            // The same numbers alone further right on the same baseline,
            // in the notes' order C, E, G.
            std::vector<const Forme *> seuls;
            for (const Forme &f : formes)
                if (f.bas == d1.bas && f.gauche > d3->droite + 10)
                    seuls.push_back(&f);
            std::sort(seuls.begin(), seuls.end(), [](const Forme *x, const Forme *y) { return x->gauche < y->gauche; });
            const bool memes = seuls.size() >= 3 && seuls[0]->Dessin() == d1.Dessin() &&
                               seuls[1]->Dessin() == d2->Dessin() && seuls[2]->Dessin() == d3->Dessin();
            if (memes && d1.Dessin() != d2->Dessin() && d2->Dessin() != d3->Dessin()) {
                trouve = true;
                a = d1;
                b = *d2;
                c = *d3;
            }
        }
    }
    Capture("Accordeon-accord");
    ASSERT_TRUE(trouve) << "no number, comma, number, comma, number whose numbers the single notes draw alone";
    EXPECT_LT(a.gauche, b.gauche);
    EXPECT_LT(b.gauche, c.gauche);
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace harmonica_program_test
