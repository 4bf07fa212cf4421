// Notes in the page view: a one-staff score whose first bar holds C4 E4 G4 C5
// in quarters and whose second bar is empty, shown through the views menu
// at the page format's scale. Every note is drawn inside the bar the layout
// gave it, and its stem stands on its head, whatever the scale.
#include "PageImpressionTestSupport.h"
#include "SMISEPAG.h"

#include "DessinTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "SCLEGRAF.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace page_vue_notes_test {

namespace {

// The shipped one-staff model, opened as File > New opens it.
class NotesPageVue : public ::testing::Test {
protected:
    enum { kLargeurPane = 700, kHauteurPane = 560 };
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        doc = OuvreDocumentNatifChemin((std::string(bin ? bin : ".") + "/Models/Single staff.zel").c_str());
        ASSERT_NE(doc, nullptr);
        partition = doc->partitionCourante;
        ASSERT_NE(partition, nullptr);
        ASSERT_EQ(GetModeAffichage(partition), (uint32_t)kVueNormale);
        PorteeHdl portee = GetPortee(partition, 0);
        for (int8_t hauteur : {60, 64, 67, 72}) {
            EltPortee e;
            InitElement(&e, hauteur, kTicksNoire);
            if (hauteur == 72)
                e.drapeaux = kDrapeauHampeBas;
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
    }
    void TearDown() override
    {
        if (!doc)
            return;
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    // Page view through the menu at the given page scale, drawn into an
    // offscreen of the pane's size.
    void DessinePages(Offscreen32 &o, float echelle)
    {
        GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = echelle;
        InvalideMiseEnPageDocument(doc);
        doc->offscreenDocument = o.port;
        TraiteMenuVues(doc, kItemVuePage);
        ASSERT_EQ(GetModeAffichage(partition), (uint32_t)kVuePage);
        const Rect tout = {0, 0, kHauteurPane, kLargeurPane};
        DessineVuePageDansPort(doc, o.port, &tout);
    }
    void VerifieMesures(const char *nom, size_t notesMesure2);
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

// The staff's lines in its band, each as the rows its ink spreads over
// (a line between two pixel rows greys both): runs of rows whose ink,
// summed over the system's width, is a line's.
struct Ligne {
    int haut, bas;
};

std::vector<Ligne> LignesPortee(GrafPtr port, const Rect &bande, int x0, int x1)
{
    std::vector<Ligne> lignes;
    for (int y = bande.top; y < bande.bottom; y++) {
        uint32_t somme = 0;
        for (int x = x0; x < x1; x++)
            somme += Encre(port, x, y);
        if (somme < (uint32_t)(x1 - x0) * 40)
            continue;
        if (!lignes.empty() && lignes.back().bas == y - 1)
            lignes.back().bas = y;
        else
            lignes.push_back({y, y});
    }
    return lignes;
}

// Runs of columns in [x0, x1) that hold ink off the staff lines between
// rows y0 and y1: one run per symbol standing apart from the next.
std::vector<std::pair<int, int>> Symboles(GrafPtr port, int x0, int x1, int y0, int y1,
                                          const std::vector<Ligne> &lignes)
{
    auto surLigne = [&](int y) {
        for (const Ligne &l : lignes)
            if (y >= l.haut && y <= l.bas)
                return true;
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    int debut = -1;
    for (int x = x0; x < x1; x++) {
        bool encre = false;
        for (int y = y0; y < y1 && !encre; y++)
            encre = !surLigne(y) && Encre(port, x, y) > 150;
        if (encre && debut < 0)
            debut = x;
        if (!encre && debut >= 0) {
            runs.push_back({debut, x - 1});
            debut = -1;
        }
    }
    if (debut >= 0)
        runs.push_back({debut, x1 - 1});
    return runs;
}

// A note is one symbol: a head at least a space wide and a stem of three
// spaces or more, no wider than two spaces.
bool EstNote(GrafPtr port, const std::pair<int, int> &run, int y0, int y1, int espace)
{
    int hampe = 0, tete = 0;
    for (int x = run.first; x <= run.second; x++)
        for (int y = y0, n = 0; y < y1; y++) {
            n = Encre(port, x, y) > 150 ? n + 1 : 0;
            hampe = std::max(hampe, n);
        }
    for (int y = y0; y < y1; y++)
        for (int x = run.first, n = 0; x <= run.second; x++) {
            n = Encre(port, x, y) > 500 ? n + 1 : 0;
            tete = std::max(tete, n);
        }
    return hampe >= 3 * espace && tete >= espace && run.second - run.first + 1 <= 2 * espace;
}

// Page view at three page scales: bar 1 shows the clef, the metre and its
// four notes, each head left of the bar line that closes it; bar 2 shows
// the notes given (none, or the G4 on its first beat) and nothing else.
void NotesPageVue::VerifieMesures(const char *nom, size_t notesMesure2)
{
    for (float echelle : {0.7f, 0.85f, 1.0f}) {
        SCOPED_TRACE(echelle);
        Offscreen32 o(kLargeurPane, kHauteurPane);
        ASSERT_NO_FATAL_FAILURE(DessinePages(o, echelle));
        WritePortArtifact(std::string(nom) + "-" + std::to_string((int)(echelle * 100)), o.port, kLargeurPane,
                          kHauteurPane);
        const PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
        ASSERT_NE(page, nullptr);
        const ElementPageMep *systeme = nullptr;
        for (int16_t k = 0; k < GetNbElementsPage(page) && !systeme; k++)
            if (GetElementPage((PageMiseEnPage *)page, k)->genre == kElementSysteme)
                systeme = GetElementPage((PageMiseEnPage *)page, k);
        ASSERT_NE(systeme, nullptr);
        ASSERT_EQ(systeme->premiereMesure, 0);
        const Rect &bande = ((const PorteeSysteme *)*systeme->portees)[0].rectEcran;
        const int gauche = systeme->rectEcran.left, droite = std::min<int>(systeme->rectEcran.right, kLargeurPane);
        const std::vector<Ligne> lignes = LignesPortee(o.port, bande, gauche + 2, droite - 2);
        ASSERT_EQ(lignes.size(), 5u);
        const int haut = lignes[0].haut, bas = lignes[4].bas, espace = (bas - haut) / 4;
        // The bar lines: thin columns inked from the top line to the bottom
        // one (a line between two columns inks both), with white on either
        // side across the spaces.
        std::vector<int> barres;
        for (int x = gauche + 2; x < droite + 2 && x + 3 < kLargeurPane; x++) {
            bool pleine = true;
            for (int y = haut; y <= bas && pleine; y++)
                pleine = Encre(o.port, x, y) + Encre(o.port, x + 1, y) > 100;
            for (int i = 0; i < 4 && pleine; i++) {
                const int y = (lignes[i].bas + lignes[i + 1].haut) / 2;
                pleine = Encre(o.port, x - 2, y) < 100 && Encre(o.port, x + 3, y) < 100;
            }
            if (pleine && (barres.empty() || x > barres.back() + 2))
                barres.push_back(x);
        }
        ASSERT_GE(barres.size(), 2u) << "the bar lines of bars 1 and 2";
        // Rows of the notes and their stems: from two spaces above the
        // staff to two below.
        const int y0 = haut - 2 * espace, y1 = bas + 2 * espace;
        // Bar 2: its notes and nothing else; a note of bar 1 drawn past
        // the bar line would stand here beside them.
        const std::vector<std::pair<int, int>> seconde = Symboles(o.port, barres[0] + 3, barres[1] - 1, y0, y1, lignes);
        EXPECT_EQ(seconde.size(), notesMesure2) << "symbols in the second bar";
        for (const auto &r : seconde)
            EXPECT_TRUE(EstNote(o.port, r, y0, y1, espace)) << "a note in the second bar at x " << r.first;
        // Bar 1: the clef and the time signature, then the four notes, the
        // last one before the bar line, each one symbol: a head with its
        // stem standing on it.
        const std::vector<std::pair<int, int>> premiere =
            Symboles(o.port, gauche + 2, barres[0] - 1, y0, y1, lignes);
        std::string vus;
        for (const auto &r : premiere)
            vus += std::to_string(r.first) + "-" + std::to_string(r.second) + " ";
        ASSERT_GE(premiere.size(), 5u) << vus;
        for (size_t k = premiere.size() - 4; k < premiere.size(); k++) {
            EXPECT_TRUE(EstNote(o.port, premiere[k], y0, y1, espace)) << "a note, its stem on its head, in symbol "
                                                                        << k << ": " << vus;
            EXPECT_LT(premiere[k].second, barres[0]) << "note " << k << " left of bar 1's bar line: " << vus;
        }
        EXPECT_FALSE(EstNote(o.port, premiere[premiere.size() - 5], y0, y1, espace))
            << "bar 1 holds four notes, after its clef and metre: " << vus;
        doc->offscreenDocument = nullptr;
        TraiteMenuVues(doc, kItemVueDefilante);
    }
}

TEST_F(NotesPageVue, EveryNoteLiesInItsBarWithItsStemOnItsHead)
{
    VerifieMesures("page-view-notes", 0);
}

// The second bar holds a G4 on its first beat: the C5 on the fourth beat of
// bar 1 stays before the bar line, not beside the G4.
TEST_F(NotesPageVue, TheLastBeatStaysBeforeTheBarLineWhenTheNextBarHoldsANote)
{
    PorteeHdl portee = GetPortee(partition, 0);
    EltPortee e;
    InitElement(&e, 67, kTicksNoire);
    PtrAndHandMem(&e, (*portee)->elements, sizeof e);
    (*portee)->nbElements++;
    InvalideTempsElements(portee, 0);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    VerifieMesures("page-view-notes-bar2", 1);
}

// The top rows of the staves on a page, top to bottom: runs of five lines
// at an even spacing, over columns of its middle.
std::vector<int> HautsPortees(GrafPtr port, int largeur, int hauteur)
{
    const std::vector<Ligne> l =
        LignesPortee(port, Rect{0, 0, (int16_t)hauteur, (int16_t)largeur}, largeur / 2 - 30, largeur / 2 + 30);
    std::vector<int> hauts;
    for (size_t i = 0; i + 4 < l.size(); i++) {
        const int ecart = l[i + 1].haut - l[i].haut;
        bool portee = ecart >= 2 && ecart <= 12;
        for (size_t k = i + 1; k < i + 4 && portee; k++)
            portee = std::abs(l[k + 1].haut - l[k].haut - ecart) <= 1;
        if (portee) {
            hauts.push_back(l[i].haut);
            i += 4;
        }
    }
    return hauts;
}

// A piano score in page view whose upper staff is given a taller band: the
// page is laid out again before it is next drawn, and the lower staff
// comes down the page by the added height while the upper one stays.
TEST(PageVueRelayout, AStaffGivenATallerBandMovesTheStaffUnderItDownThePage)
{
    enum { kLargeur = 700, kHauteur = 560 };
    InitPreferences();
    SetDpiEcran(72);
    PrepareMusique();
    SetResolution(72);
    const char *bin = getenv("BREVANO_BINARY_DIR");
    SDoc *doc = OuvreDocumentNatifChemin((std::string(bin ? bin : ".") + "/Models/Piano.zel").c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_GE((*partition)->nbPortees, 2);
    doc->rectContenu = LongRect{0, kLargeur, 0, kHauteur};
    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    TraiteMenuVues(doc, kItemVuePage);
    ASSERT_EQ(GetModeAffichage(partition), (uint32_t)kVuePage);
    const Rect tout = {0, 0, kHauteur, kLargeur};
    DessineVuePageDansPort(doc, o.port, &tout);
    const std::vector<int> avant = HautsPortees(o.port, kLargeur, kHauteur);
    ASSERT_GE(avant.size(), 2u) << "the two staves of the first system";

    PorteeHdl haut = GetPortee(partition, 0);
    const int32_t hauteur = (*haut)->hauteur;
    SetHauteurPortee(haut, (int16_t)EchelleResolution((int16_t)(hauteur + 72)));
    ASSERT_GE((*haut)->hauteur, hauteur + 70);
    DessineVuePageDansPort(doc, o.port, &tout);
    WritePortArtifact("page-view-taller-band", o.port, kLargeur, kHauteur);
    const std::vector<int> apres = HautsPortees(o.port, kLargeur, kHauteur);
    ASSERT_GE(apres.size(), 2u);
    // 72 units more, on a page shown at a scale of 0.3 at least.
    EXPECT_GE(apres[1] - apres[0], avant[1] - avant[0] + 20)
        << "the lower staff from " << avant[1] - avant[0] << " to " << apres[1] - apres[0] << " under the upper";

    doc->offscreenDocument = nullptr;
    OublieEtatVuePage(doc);
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace page_vue_notes_test
