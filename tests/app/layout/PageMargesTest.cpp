// A page as a new user's piano score gives it: two named staves of the
// default height under a brace, eighths over quarter chords, the
// document's default page settings on A4 at 72 dpi. Each system fills the
// width between the margins and starts at the left margin plus its indent,
// the brace spans both staves, each staff's band holds its lines, and the
// footer of a document without a date shows no 1970.
#include "SDESPAGE.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "DessinGroupes.h"
#include "DessinTestSupport.h"
#include "GroupesPortees.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace page_marges_test {

namespace {

enum { kLargeur = 595, kHauteur = 842 };

// The piano score of a new user's first session, `mesures` bars long.
void RemplitPiano(SDoc *doc, int16_t mesures)
{
    PartitionHdl partition = NouvellePartition(doc);
    PorteeHdl portees[2];
    for (int16_t i = 0; i < 2; i++) {
        portees[i] = CreePortee(partition, 0, (int16_t)(i + 1), 1);
        AppliqueHauteurParDefautPortee(portees[i]);
        snprintf((*portees[i])->nom, sizeof (*portees[i])->nom, "Staff %d", i + 1);
    }
    std::vector<ElementTest> haut, bas;
    for (int16_t m = 0; m < mesures; m++) {
        for (int k = 0; k < 8; k++)
            haut.push_back({(int8_t)(m == 0 && k == 0 ? 73 : 72 + (k * 2 + m) % 9), (uint32_t)kTicksNoire / 2, 0});
        for (int k = 0; k < 4; k++) {
            bas.push_back({(int8_t)(48 + k), (uint32_t)kTicksNoire, kDrapeauAccord});
            bas.push_back({(int8_t)(52 + k), (uint32_t)kTicksNoire, 0});
        }
    }
    AjouteNotes(portees[0], haut);
    AjouteNotes(portees[1], bas);
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0);
}

// The document laid out on A4 in page view, its pages placed in the
// window (at the given layout resolution when not 0); answers the page
// count.
int16_t MetEnPagesA4(SDoc *doc, int16_t resolution = 0)
{
    PartitionHdl partition = doc->partitionCourante;
    doc->natif.papierPerso = 1;
    doc->natif.rectPapier = FormatsPapier[0].papier;
    doc->natif.rectPage = FormatsPapier[0].page;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    CalculeMiseEnPageDocument(doc);
    (*partition)->modeAffichage = kVuePage;
    if (resolution)
        (*partition)->resolutionMiseEnPage = resolution;
    const int16_t nbPages = GetNbPages(partition);
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
    return nbPages;
}

class PagePianoUtilisateur : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        RemplitPiano(doc, 16);
        partition = doc->partitionCourante;
        ASSERT_NE(partition, nullptr);
        nbPages = MetEnPagesA4(doc, 72);
        ASSERT_GE(nbPages, 1);
    }
    void TearDown() override
    {
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    int16_t nbPages = 0;
};

// The rows of the staff lines crossing column x within [y0, y1): runs of
// one or two inked rows (a line between two pixel rows greys both) between
// clear ones, each given by its darkest row.
std::vector<int> LignesEnX(GrafPtr port, int x, int y0, int y1)
{
    std::vector<int> lignes;
    for (int y = y0; y < y1; y++) {
        if (Encre(port, x, y) < 60)
            continue;
        int fin = y;
        while (fin + 1 < y1 && Encre(port, x, fin + 1) >= 60)
            fin++;
        if (fin - y <= 1 && std::max(Encre(port, x, y), Encre(port, x, fin)) > 150)
            lignes.push_back(Encre(port, x, fin) > Encre(port, x, y) ? fin : y);
        y = fin;
    }
    return lignes;
}

// How far a staff line's ink runs left and right from column x on row y.
void BoutsLigne(GrafPtr port, int x, int y, int *gauche, int *droite)
{
    *gauche = *droite = x;
    while (*gauche > 0 && std::max(Encre(port, *gauche - 1, y), Encre(port, *gauche - 1, y + 1)) > 200)
        (*gauche)--;
    while (*droite < kLargeur + 40 && std::max(Encre(port, *droite + 1, y), Encre(port, *droite + 1, y + 1)) > 200)
        (*droite)++;
}

// Every system of the page: its staff lines run from the left margin plus
// the system's indent to the right margin (the last system, laid out at
// its natural width, stops short of it), the brace's ink spans both staves,
// and the staff names lie on the paper, those of later systems inside the
// left margin.
TEST_F(PagePianoUtilisateur, SystemsFillTheMarginsUnderTheirBrace)
{
    enum { kL = kLargeur + 60, kH = kHauteur + 60 };
    Offscreen32 o(kL, kH);
    doc->offscreenDocument = o.port;
    MiseEnPagePage(doc, 1, 1, nbPages);
    WritePortArtifact("page-piano-utilisateur", o.port, kL, kH);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    ASSERT_NE(page, nullptr);
    const Rect contenu = page->contenuEcran;
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    const float fc = GetZoomFenetre(doc);
    const int retrait = (int)(r->retraitPremier * 72 / (r->echelle * 254) * fc + 0.5f);
    int systemes = 0;
    for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
        ElementPageMep *e = GetElementPage(page, k);
        if (e->genre != kElementSysteme)
            continue;
        SCOPED_TRACE(k);
        systemes++;
        ASSERT_EQ(GetNbEntreesPortee(e), 2);
        const PorteeSysteme *p = (const PorteeSysteme *)*e->portees;
        // The first system at the first indent, a later one at the left
        // margin, or either right of it when its names need it.
        EXPECT_GE(e->rectEcran.left, contenu.left + (e->premierSysteme ? retrait : 0) - 1);
        const int gaucheSysteme = e->rectEcran.left;
        // Staff lines, sought right of the system's middle, in a column no
        // note or stem crosses.
        int x = (e->rectEcran.left + e->rectEcran.right) / 2;
        while (x < e->rectEcran.right - 4 &&
               (LignesEnX(o.port, x, p[0].rectEcran.top, p[0].rectEcran.bottom).size() != 5 ||
                LignesEnX(o.port, x, p[1].rectEcran.top, p[1].rectEcran.bottom).size() != 5))
            x++;
        for (int j = 0; j < 2; j++) {
            const std::vector<int> lignes = LignesEnX(o.port, x, p[j].rectEcran.top, p[j].rectEcran.bottom);
            ASSERT_GE(lignes.size(), 5u) << "staff " << j;
            int gauche, droite;
            BoutsLigne(o.port, x, lignes[0], &gauche, &droite);
            // The system's first bar line, centred on the system's left
            // edge, and the brace may carry the line's ink a little further.
            EXPECT_LE(gauche, gaucheSysteme + 1) << "staff " << j;
            EXPECT_GE(gauche, gaucheSysteme - 4) << "staff " << j;
            if (e->finMesure < (*partition)->nbMesures)
                EXPECT_NEAR(droite, contenu.right, 1) << "staff " << j;
            else
                EXPECT_LT(droite, contenu.right - 20) << "staff " << j;
        }
        // The brace: ink in its rectangle from the upper staff's top line to
        // the lower staff's bottom line (its tips, drawn at the page's scale,
        // are thinner than a pixel and grey).
        Rect accolade;
        ASSERT_TRUE(GetRectSymboleGroupe(doc, e, 0, &accolade));
        const int haut = LignesEnX(o.port, x, p[0].rectEcran.top, p[0].rectEcran.bottom).front();
        const int bas = LignesEnX(o.port, x, p[1].rectEcran.top, p[1].rectEcran.bottom).back();
        int premiere = kH, derniere = -1;
        for (int y = accolade.top - 4; y < accolade.bottom + 4; y++)
            for (int xa = accolade.left; xa < accolade.right; xa++)
                if (Encre(o.port, xa, y) > 150) {
                    premiere = std::min(premiere, y);
                    derniere = std::max(derniere, y);
                }
        EXPECT_LE(premiere, haut + 1);
        EXPECT_GE(derniere, bas - 1);
        EXPECT_LE(accolade.right, gaucheSysteme + 1);
        // The system's first bar line runs through the gap between the
        // braced staves, at the system's left edge.
        {
            const int debut = gaucheSysteme;
            const int fin0 = LignesEnX(o.port, x, p[0].rectEcran.top, p[0].rectEcran.bottom).back();
            for (int y = fin0 + 3; y < haut + (bas - haut) * 3 / 4 && y < bas - 3; y += 4) {
                uint32_t encre = 0;
                for (int xb = debut - 2; xb <= debut + 2; xb++)
                    encre = std::max(encre, Encre(o.port, xb, y));
                EXPECT_GT(encre, 150u) << "first bar line at row " << y;
            }
        }
        // Names on the paper, their ink beside their own staff: centred
        // between its top and bottom lines.
        for (int j = 0; j < 2; j++) {
            ASSERT_FALSE(EmptyRect(&p[j].rectNom)) << "name " << j;
            EXPECT_GE(p[j].rectNom.left, contenu.left - 1) << "name " << j << " inside the left margin";
            const std::vector<int> lignes = LignesEnX(o.port, x, p[j].rectEcran.top, p[j].rectEcran.bottom);
            int haut = kH, bas = -1;
            for (int y = p[j].rectNom.top - 20; y < p[j].rectNom.bottom + 20; y++)
                for (int xn = p[j].rectNom.left; xn < p[j].rectNom.right; xn++)
                    if (Encre(o.port, xn, y) > 300) {
                        haut = std::min(haut, y);
                        bas = std::max(bas, y);
                    }
            ASSERT_LE(haut, bas) << "name " << j;
            EXPECT_NEAR((haut + bas) / 2, (lignes.front() + lignes.back()) / 2, 4) << "name " << j;
        }
    }
    EXPECT_GE(systemes, 3);
}

// The line that closes a system: with the graphic setup's system-end width
// (8 quarter points here, 2 pixels at 72 dpi) every system, the last one
// too, carries it just inside its right edge from its upper staff to its
// lower one; by default (width 0) the last system, whose end is the
// score's end, ends on the bar line that closes the last bar.
TEST_F(PagePianoUtilisateur, TheSystemEndLineClosesEverySystemWhenTheSetupGivesIt)
{
    enum { kL = kLargeur + 60, kH = kHauteur + 60 };
    for (int16_t largeur : {(int16_t)0, (int16_t)8}) {
        SCOPED_TRACE(largeur);
        (*partition)->reglagesGraphiques.ReglagesLignes[2] = largeur;
        Offscreen32 o(kL, kH);
        doc->offscreenDocument = o.port;
        MiseEnPagePage(doc, 1, 1, nbPages);
        WritePortArtifact(largeur ? "page-fin-systemes" : "page-fin-systemes-defaut", o.port, kL, kH);
        PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
        bool dernier = false;
        for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
            ElementPageMep *e = GetElementPage(page, k);
            if (e->genre != kElementSysteme)
                continue;
            SCOPED_TRACE(k);
            ASSERT_EQ(GetNbEntreesPortee(e), 2);
            const PorteeSysteme *p = (const PorteeSysteme *)*e->portees;
            int x = (e->rectEcran.left + e->rectEcran.right) / 2;
            while (x < e->rectEcran.right - 4 &&
                   (LignesEnX(o.port, x, p[0].rectEcran.top, p[0].rectEcran.bottom).size() != 5 ||
                    LignesEnX(o.port, x, p[1].rectEcran.top, p[1].rectEcran.bottom).size() != 5))
                x++;
            const int haut = LignesEnX(o.port, x, p[0].rectEcran.top, p[0].rectEcran.bottom).front();
            const int bas = LignesEnX(o.port, x, p[1].rectEcran.top, p[1].rectEcran.bottom).back();
            const int entre = (LignesEnX(o.port, x, p[0].rectEcran.top, p[0].rectEcran.bottom).back() +
                               LignesEnX(o.port, x, p[1].rectEcran.top, p[1].rectEcran.bottom).front()) / 2;
            // Ink at the system's right end, in the gap between its staves
            // and on its outer lines' rows.
            auto Fin = [&](int y) {
                uint32_t encre = 0;
                for (int xx = e->rectEcran.right - 3; xx < e->rectEcran.right; xx++)
                    encre = std::max(encre, Encre(o.port, xx, y));
                return encre;
            };
            const bool fin = e->finMesure >= (*partition)->nbMesures;
            dernier = dernier || fin;
            if (largeur) {
                EXPECT_GT(Fin(entre), 300u) << "the closing line joins the staves";
                EXPECT_GT(Fin(haut), 300u);
                EXPECT_GT(Fin(bas), 300u);
                if (fin) {
                    EXPECT_LT(Encre(o.port, e->rectEcran.right + 1, entre), 60u) << "inside the edge";
                }
            } else if (fin) {
                EXPECT_GT(Fin(entre), 300u) << "the score's last bar ends on its bar line";
            }
        }
        EXPECT_TRUE(dernier) << "the score ends on the first page";
    }
}

// The default footer "(c) $Y <name>" of an account without a full name
// names no holder: with the document's year or without one (no 1970), its
// ink is that of a footer without a centre text. Given a holder, it prints.
TEST_F(PagePianoUtilisateur, TheDefaultFooterPrintsNoNoticeNobodyGave)
{
    enum { kL = kLargeur + 60, kH = kHauteur + 60 };
    ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    ASSERT_NE(std::string(r->basDePage.commandes[1]).find("$Y"), std::string::npos);
    const std::string defaut = r->basDePage.commandes[1];
    // 2024-03-01 12:00 UTC, in seconds since 1904.
    const uint32_t date2024 = 1709294400u + 2082844800u;
    auto dessine = [&](Offscreen32 &o, const char *centre, uint32_t date) {
        strcpy(r->basDePage.commandes[1], centre);
        doc->natif.dateCreation = date;
        doc->offscreenDocument = o.port;
        _SetPort(o.port);
        MiseEnPagePage(doc, 1, 1, nbPages);
    };
    Offscreen32 sansDate(kL, kH), dateeSansNom(kL, kH), vide(kL, kH), avecNom(kL, kH);
    dessine(sansDate, defaut.c_str(), 0);
    WritePortArtifact("pied-sans-date", sansDate.port, kL, kH);
    dessine(dateeSansNom, defaut.c_str(), date2024);
    dessine(vide, "", date2024);
    dessine(avecNom, "\xC2\xA9 $Y Ada", date2024);
    WritePortArtifact("pied-avec-nom", avecNom.port, kL, kH);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    const ElementPageMep *pied = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(page); k++)
        if (GetElementPage(page, k)->genre == kElementBasDePage)
            pied = GetElementPage(page, k);
    ASSERT_NE(pied, nullptr);
    int sansDateDiffere = 0, sansNomDiffere = 0, nomDiffere = 0;
    for (int y = pied->rectEcran.top - 2; y < pied->rectEcran.bottom + 20; y++)
        for (int x = 0; x < kL; x++) {
            sansDateDiffere += Encre(sansDate.port, x, y) != Encre(vide.port, x, y);
            sansNomDiffere += Encre(dateeSansNom.port, x, y) != Encre(vide.port, x, y);
            nomDiffere += Encre(avecNom.port, x, y) != Encre(vide.port, x, y);
        }
    EXPECT_EQ(sansDateDiffere, 0) << "a notice without year nor holder";
    EXPECT_EQ(sansNomDiffere, 0) << "a year without a holder";
    EXPECT_GT(nomDiffere, 20) << "the comparison sees a notice when there is one";
}

// A score opened in page view asks the size of its pages before anything
// laid it out: the layout is made then, and the extent holds the paper.
TEST(TaillePagesDocument, LaysOutAPendingScoreFirst)
{
    InitPreferences();
    SetDpiEcran(72);
    PrepareMusique();
    SetResolution(72);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    RemplitPiano(doc, 4);
    doc->natif.papierPerso = 1;
    doc->natif.rectPapier = FormatsPapier[0].papier;
    doc->natif.rectPage = FormatsPapier[0].page;
    (*doc->partitionCourante)->modeAffichage = kVuePage;
    LongRect etendue;
    GetTaillePagesDocument(doc, &etendue);
    const Rect &papier = FormatsPapier[0].papier;
    EXPECT_EQ(etendue.right, 24 + (papier.right - papier.left) + 24);
    EXPECT_EQ(etendue.bottom, 24 + (papier.bottom - papier.top) + 24);
    OublieEtatVuePage(doc);
    LibereMiseEnPage(doc->partitionCourante);
    LibereDocumentNatif(doc);
}

// A piano score saved with staff bands of 9 units opens with bands that
// hold the staves: on its page, each staff's lines, clef and stems lie
// within its entry's rows, none inked over the staff above it.
TEST(BandesPortees, NinePixelBandsOpenHoldingTheirStaff)
{
    InitPreferences();
    SetDpiEcran(72);
    PrepareMusique();
    SetResolution(72);
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/bandes9.zel";
    {
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        RemplitPiano(doc, 4);
        for (int16_t i = 0; i < 2; i++) {
            PorteeHdl p = GetPortee(doc->partitionCourante, i);
            (*p)->hauteur = 9;
            (*p)->ligneBase = 5;
        }
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(doc);
    }
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t i = 0; i < 2; i++) {
        PorteeHdl p = GetPortee(partition, i);
        EXPECT_GE((*p)->ligneBase, 40) << i;
        EXPECT_GE((*p)->hauteur, (*p)->ligneBase + 4) << i;
    }
    const int16_t nbPages = MetEnPagesA4(doc);
    ASSERT_GE(nbPages, 1);
    enum { kL = kLargeur + 60, kH = kHauteur + 60 };
    Offscreen32 o(kL, kH);
    doc->offscreenDocument = o.port;
    MiseEnPagePage(doc, 1, 1, nbPages);
    WritePortArtifact("bandes-9", o.port, kL, kH);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    ElementPageMep *e = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(page) && !e; k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            e = GetElementPage(page, k);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(GetNbEntreesPortee(e), 2);
    const PorteeSysteme *p = (const PorteeSysteme *)*e->portees;
    // The rows of each entry that carry ink right of the brace, and the
    // five staff lines among them.
    for (int j = 0; j < 2; j++) {
        SCOPED_TRACE(j);
        int x = (e->rectEcran.left + e->rectEcran.right) / 2;
        while (x < e->rectEcran.right - 4 && LignesEnX(o.port, x, p[j].rectEcran.top, p[j].rectEcran.bottom).size() != 5)
            x++;
        EXPECT_EQ(LignesEnX(o.port, x, p[j].rectEcran.top, p[j].rectEcran.bottom).size(), 5u);
    }
    // Nothing of the upper staff inks the rows above its entry, down to the
    // system's top (the band of bar numbers is off).
    int au_dessus = 0;
    for (int y = e->rectEcran.top - 30; y < p[0].rectEcran.top; y++)
        for (int x = e->rectEcran.left + 2; x < e->rectEcran.right; x++)
            au_dessus += Encre(o.port, x, y) > 300;
    EXPECT_EQ(au_dessus, 0);
    doc->offscreenDocument = nullptr;
    OublieEtatVuePage(doc);
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
}

// Staves > Show Braces and Show Brackets travel with the file: each
// combination comes back as saved, and the reopened page draws the brace
// only when braces are shown. A score that shows both writes the byte as
// zero, as files did before they kept the choice, so those open showing
// their symbols.
TEST(OptionsGroupes, TheBraceOptionIsSavedAndObeyedByThePage)
{
    InitPreferences();
    SetDpiEcran(72);
    PrepareMusique();
    SetResolution(72);
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/options-groupes.zel";
    for (uint16_t options : {(uint16_t)0, (uint16_t)kOptionAccoladesMontrees, (uint16_t)kOptionCrochetsMontres,
                             (uint16_t)kOptionsGroupesParDefaut}) {
        SCOPED_TRACE(options);
        {
            SDoc *doc = AlloueDocument();
            ASSERT_NE(doc, nullptr);
            RemplitPiano(doc, 4);
            EXPECT_EQ((*doc->partitionCourante)->optionAffichage2, kOptionsGroupesParDefaut) << "a new score shows both";
            (*doc->partitionCourante)->optionAffichage2 = options;
            ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
            LibereDocumentNatif(doc);
        }
        SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = doc->partitionCourante;
        EXPECT_EQ((*partition)->optionAffichage2, options);
        const int16_t nbPages = MetEnPagesA4(doc);
        ASSERT_GE(nbPages, 1);
        enum { kL = kLargeur + 60, kH = kHauteur + 60 };
        Offscreen32 o(kL, kH);
        doc->offscreenDocument = o.port;
        MiseEnPagePage(doc, 1, 1, nbPages);
        WritePortArtifact(("options-groupes-" + std::to_string(options)).c_str(), o.port, kL, kH);
        PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
        ElementPageMep *e = nullptr;
        for (int16_t k = 0; k < GetNbElementsPage(page) && !e; k++)
            if (GetElementPage(page, k)->genre == kElementSysteme)
                e = GetElementPage(page, k);
        ASSERT_NE(e, nullptr);
        Rect accolade;
        ASSERT_TRUE(GetRectSymboleGroupe(doc, e, 0, &accolade));
        // Ink in the brace's rectangle, short of its right edge where the
        // system's first bar line stands.
        int encre = 0;
        for (int y = accolade.top; y < accolade.bottom; y++)
            for (int x = accolade.left; x < accolade.right - 2; x++)
                encre += Encre(o.port, x, y) > 150;
        if (options & kOptionAccoladesMontrees)
            EXPECT_GT(encre, 20);
        else
            EXPECT_EQ(encre, 0);
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    remove(chemin.c_str());
}

} // namespace

}  // namespace page_marges_test
