// The chord grid band's cell editing: a boundary dropped in its own bar
// adds a cell (one undo unit of kind 44), a bar of sixteen cells refuses
// with alert 96, the only cell of a bar cannot go (alert 97), a boundary
// dropped in another bar removes a cell (kind 45); the band takes no room
// while the grid holds nothing the user gave it. Drawn with the pane: the
// band between the bar band and the staves, each bar's box between the
// staff's bar lines, the cells' names inside their cells; the points of
// the band name their bar and cell; the cell menu's chords and its
// choices; the cell dialog's OK and Cancel; the listen tool holding a
// cell's chord while the button is down in the cell.
#include "BreBandeauGrille.h"

#include "Annulation.h"
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreCodecsPartition.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreBandeauDocument.h"
#include "BreDialogueAccord.h"
#include "BreAudition.h"
#include "BreItems.h"
#include "BreManches.h"
#include "BreRessources.h"
#include "BreSortieNum.h"
#include "ChildProcess.h"
#include "ClicPartition.h"
#include "ConfigNumerique.h"
#include "DessinTestSupport.h"
#include "DriverJournal.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "Resources.h"
#include "RetourPointeur.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "SourisXvfbTestSupport.h"
#include "StringResources.h"
#include "TimeManager.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bre_bandeau_grille_test {

namespace {

std::vector<int16_t> gAlertes;
int16_t NoteAlerte(int16_t, int16_t id, const char *)
{
    gAlertes.push_back(id);
    return 1;
}

class BandeauGrille_ : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        ASSERT_TRUE(SetNbMesuresGrille(partition, 4));
        MesureGrille *m = GetMesureGrille(partition, 1);
        m->nbCellules = 2;
        snprintf(m->cellules[0].nom, sizeof m->cellules[0].nom, "C");
        snprintf(m->cellules[1].nom, sizeof m->cellules[1].nom, "G7");
        gAlertes.clear();
        SetProcReponseAlerte(NoteAlerte);
        automatiques = SetAlertesAutomatiques(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        SetProcReponseAlerte(nullptr);
        LibereDocumentNatif(doc);
    }
    std::vector<std::string> Noms(int16_t b)
    {
        std::vector<std::string> v;
        const MesureGrille *m = GetMesureGrille(doc->partitionCourante, b);
        for (int k = 0; m && k < m->nbCellules; k++)
            v.push_back(m->cellules[k].nom);
        return v;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    Boolean automatiques = false;
};

} // namespace

TEST_F(BandeauGrille_, DroppedBoundariesAddAndRemoveCellsWithinTheirLimits)
{
    EXPECT_EQ(GetHauteurBandeauGrille(doc), 0) << "the band takes no room";

    // Dropped in its own bar between the two cells: the first is split.
    ASSERT_TRUE(DeposeBordGrille(doc, 1, 1, true, 1, 1));
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C", "C", "G7"}));
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoAjouteCelluleGrille);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C", "G7"})) << "one undo unit";

    // Dropped in another bar: the pressed bar loses the cell.
    ASSERT_TRUE(DeposeBordGrille(doc, 1, 1, false, 3, 0));
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C"}));
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoSupprimeCelluleGrille);
    EXPECT_TRUE(gAlertes.empty());

    // Its only cell stays, with alert 97.
    EXPECT_FALSE(DeposeBordGrille(doc, 1, 0, false, 2, 0));
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C"}));
    EXPECT_EQ(gAlertes, (std::vector<int16_t>{kAlerteGrilleUneCellule}));

    // The first cell's left boundary dropped in the bar before adds a cell there.
    ASSERT_TRUE(DeposeBordGrille(doc, 1, 0, true, 0, 1));
    EXPECT_EQ(Noms(0).size(), 2u);

    // Sixteen cells: alert 96 and nothing added.
    gAlertes.clear();
    for (int k = 2; k < kNbMaxCellulesGrille; k++)
        ASSERT_TRUE(AjouteCelluleGrille(doc, 0, 0)) << k;
    EXPECT_EQ(Noms(0).size(), 16u);
    EXPECT_FALSE(AjouteCelluleGrille(doc, 0, 3));
    EXPECT_EQ(Noms(0).size(), 16u);
    EXPECT_EQ(gAlertes, (std::vector<int16_t>{kAlerteGrillePleine}));

    // A bar past the grid's end makes the grid grow to it.
    ASSERT_TRUE(AjouteCelluleGrille(doc, 5, 1));
    EXPECT_EQ((*doc->partitionCourante)->nbMesuresGrille, 6);
    EXPECT_EQ(Noms(5).size(), 2u);
}

namespace {

enum { kLargeur = 900, kHauteur = 200 };

bool Noir(GrafPtr port, int x, int y) { return Encre(port, x, y) > 450; }

void Cellule(PartitionHdl partition, int16_t b, int16_t c, const char *nom, uint8_t fixe, int16_t octave = 4,
             int16_t renversement = 0)
{
    MesureGrille *m = GetMesureGrille(partition, b);
    ASSERT_NE(m, nullptr);
    if (m->nbCellules < c + 1)
        m->nbCellules = (int8_t)(c + 1);
    DefAccord &d = m->cellules[c];
    snprintf(d.nom, sizeof d.nom, "%s", nom);
    d.Majeure = 0;
    d.Exotique = fixe;
    d.Octave = octave;
    d.Renversement = renversement;
}

// The pane (0, 0) to (900, 200): one staff of four bars of 4/4, the bar
// band shown, a white background; bar 2 of the grid cut into "C" and
// "G7", both fixed.
struct Bande : PaneTest {
    Offscreen32 o{kLargeur, kHauteur};
    Bande() : PaneTest(1, 4, LongRect{0, kLargeur, 0, kHauteur})
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        doc->bandeauEtat = 1;
        Prefs.IsIconeZoomPortee = 1;
        Prefs.idPictFondDocument = 0;
        Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        (*Portee(0))->NiveauControles = 0;
        (*partition)->document = doc;
        EXPECT_TRUE(SetNbMesuresGrille(partition, 4));
        (*partition)->grilleAJour = 1;
        Cellule(partition, 1, 0, "C", 1);
        Cellule(partition, 1, 1, "G7", 1);
    }
    void Dessine(const char *png)
    {
        const Rect pane = {0, 0, kHauteur, kLargeur};
        DessineContenuPaneDansPort(doc, o.port, &pane);
        WritePortArtifact(png, o.port, kLargeur, kHauteur);
    }
    // The columns dark from the band's top row to its bottom row.
    std::vector<int> Montants(const Rect &b)
    {
        std::vector<int> v;
        for (int x = b.left; x < b.right; x++) {
            bool colonne = true;
            for (int y = b.top + 1; y < b.bottom - 1 && colonne; y++)
                colonne = Noir(o.port, x, y);
            if (colonne && (v.empty() || v.back() != x - 1))
                v.push_back(x);
        }
        return v;
    }
    // The staff's bar lines, one column per line.
    std::vector<int> Barres(const Rect &b)
    {
        const Rect p = (*Portee(0))->bornes;
        std::vector<int> lignes;
        for (int y = p.top; y < p.bottom; y++)
            if (Noir(o.port, kLargeur / 2, y) && (lignes.empty() || lignes.back() != y - 1))
                lignes.push_back(y);
        std::vector<int> v;
        if (lignes.size() != 5)
            return v;
        for (int x = b.left + 4; x < kLargeur; x++) {
            bool colonne = true;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = Noir(o.port, x, y);
            if (colonne && (v.empty() || v.back() != x - 1))
                v.push_back(x);
        }
        return v;
    }
    int EncreDans(Rect r)
    {
        InsetRect(&r, 2, 2);
        int n = 0;
        for (int x = r.left; x < r.right; x++)
            for (int y = r.top; y < r.bottom; y++)
                n += Noir(o.port, x, y);
        return n;
    }
};

} // namespace

// With a fixed cell the band takes its text line and margin under the bar
// band and the staff moves down by as much; each bar's box stands between
// the staff's bar lines, bar 2 is cut in two at its middle and each name is
// inked inside its own cell. Without the fixed cell the band goes.
TEST(BandeauGrilleDessin, TheBandStandsOverTheBarsWithItsCellsNames)
{
    Bande f;
    const int16_t h = GetHauteurBandeauGrille(f.doc);
    EXPECT_EQ(h, 16 + kMargeBandeauGrille);
    f.Metriques();
    f.Dessine("BandeauGrille_bande.png");
    EXPECT_EQ((*f.Portee(0))->bornes.top, kHauteurBandeauMesures + h);

    Rect bande;
    GetRectBandeauGrille(f.doc, &bande);
    EXPECT_EQ(bande.top, kHauteurBandeauMesures);
    EXPECT_EQ(bande.bottom, kHauteurBandeauMesures + h);
    Rect mesures;
    GetRectBandeauMesures(f.doc, &mesures, false);
    EXPECT_EQ(bande.left, mesures.left) << "both bands start at the staff area";

    const std::vector<int> barres = f.Barres(bande);
    ASSERT_EQ(barres.size(), 4u);
    Rect boites[4];
    for (int16_t b = 0; b < 4; b++)
        ASSERT_TRUE(GetRectMesureGrille(f.doc, b, &boites[b]));
    for (int b = 1; b < 4; b++)
        EXPECT_NEAR(boites[b].left, barres[b - 1], 2) << "bar " << b + 1 << " starts at its bar line";
    // Every box's sides are inked top to bottom, and bar 2 has one more
    // upright, at its middle.
    const std::vector<int> montants = f.Montants(bande);
    int milieu = (boites[1].left + boites[1].right) / 2, trouve = 0;
    for (int x : montants)
        trouve += x >= milieu - 2 && x <= milieu + 2;
    EXPECT_EQ(trouve, 1) << "the cell boundary of bar 2";
    Rect c0, c1;
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 0, &c0));
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 1, &c1));
    EXPECT_GT(f.EncreDans(c0), 10) << "C";
    EXPECT_GT(f.EncreDans(c1), f.EncreDans(c0)) << "G7 has more ink than C";
    // Bar 1 is automatic: over its rests it shows the empty chord "...".
    EXPECT_GT(f.EncreDans(boites[0]), 0);
    EXPECT_STREQ(GetMesureGrille(f.partition, 0)->cellules[0].nom, "...");

    GetMesureGrille(f.partition, 1)->cellules[0].Exotique = 0;
    GetMesureGrille(f.partition, 1)->cellules[1].Exotique = 0;
    EXPECT_EQ(GetHauteurBandeauGrille(f.doc), 0);
    f.Metriques();
    f.Dessine("BandeauGrille_sans_bande.png");
    EXPECT_EQ((*f.Portee(0))->bornes.top, kHauteurBandeauMesures);
}

namespace {

// The standard guitar as neck 0.
void AjouteGuitare()
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    snprintf(m.name, sizeof m.name, "Guitar");
    const int16_t h[6] = {64, 59, 55, 50, 45, 40};
    for (int16_t p : h)
        m.strings[m.stringCount++] = {p, 20, 0};
    AjouteManche(&m);
}

// The columns of r dark over at least half its height: a diagram's strings.
int Cordes(GrafPtr port, const Rect &r)
{
    int n = 0;
    bool avant = false;
    for (int x = r.left; x < r.right; x++) {
        int noirs = 0;
        for (int y = r.top; y < r.bottom; y++)
            noirs += Noir(port, x, y);
        const bool corde = noirs * 2 >= r.bottom - r.top;
        n += corde && !avant;
        avant = corde;
    }
    return n;
}

} // namespace

// With the diagrams in the grid the band grows by the diagrams' square;
// each cell with a chord takes the grid's neck and shows its fingering
// from the dictionary with its six strings: beside the name in a cell
// wide enough for both boxes, under it in a narrower one; the automatic
// cells over rests ("...") show none.
TEST(BandeauGrilleDessin, TheCellsShowTheirFingeringsBesideOrUnderTheirNames)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Bande f;
    AjouteGuitare();
    ASSERT_TRUE(ChargeDictionnaireAccords());
    (*f.partition)->diagrammesGrille = 1;
    (*f.partition)->mancheGrille = 0;
    Cellule(f.partition, 1, 0, "C", 1);
    GetMesureGrille(f.partition, 1)->nbCellules = 1;
    GetMesureGrille(f.partition, 1)->cellules[0].Nom = 77;
    for (int16_t c = 0; c < 3; c++)
        Cellule(f.partition, 2, c, "C", 1);
    EXPECT_EQ(GetHauteurBandeauGrille(f.doc), 16 + kMargeBandeauGrille + kBoiteDiagrammeGrille);
    f.Metriques();
    f.Dessine("BandeauGrille_diagrammes.png");
    EXPECT_EQ((*f.Portee(0))->bornes.top, kHauteurBandeauMesures + GetHauteurBandeauGrille(f.doc));
    EXPECT_EQ(GetMesureGrille(f.partition, 1)->cellules[0].Nom, 0) << "the cell takes the grid's neck";

    Rect large, etroite, vide;
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 0, &large));
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 2, 0, &etroite));
    ASSERT_TRUE(GetRectMesureGrille(f.doc, 3, &vide));
    ASSERT_GE(large.right - large.left, 2 * kBoiteDiagrammeGrille);
    ASSERT_LT(etroite.right - etroite.left, 2 * kBoiteDiagrammeGrille);
    const int16_t ligne = 16;
    const Rect nomLarge = {large.top, large.left, (int16_t)(large.top + ligne), (int16_t)(large.left + kBoiteDiagrammeGrille)};
    const Rect cote = {large.top, (int16_t)(large.left + kBoiteDiagrammeGrille), (int16_t)(large.top + kBoiteDiagrammeGrille),
                       (int16_t)(large.left + 2 * kBoiteDiagrammeGrille)};
    const Rect dessous = {(int16_t)(etroite.top + ligne), etroite.left, (int16_t)(etroite.top + ligne + kBoiteDiagrammeGrille),
                          (int16_t)(etroite.left + kBoiteDiagrammeGrille)};
    EXPECT_GT(f.EncreDans(nomLarge), 10) << "the name in its own box";
    EXPECT_EQ(Cordes(f.o.port, cote), 6) << "beside the name";
    EXPECT_EQ(Cordes(f.o.port, dessous), 6) << "under the name";
    EXPECT_EQ(Cordes(f.o.port, Rect{(int16_t)(large.top + ligne), large.left, large.bottom, (int16_t)(large.left + kBoiteDiagrammeGrille)}), 0)
        << "nothing under a name with its diagram beside it";
    InsetRect(&vide, 1, 1);
    vide.top = (int16_t)(vide.top + ligne);
    EXPECT_EQ(f.EncreDans(vide), 0) << "no diagram for an empty cell";

    (*f.partition)->diagrammesGrille = 0;
    EXPECT_EQ(GetHauteurBandeauGrille(f.doc), 16 + kMargeBandeauGrille);
    LibereDictionnaireAccords();
    LibereManches();
}

namespace {

// Tivane's resources, where the header's picture lives, open for the
// life of the object.
struct RessourcesTivane {
    int16_t fichier = 0;
    RessourcesTivane()
    {
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        fichier = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str());
    }
    ~RessourcesTivane()
    {
        if (fichier > 0)
            CloseResFile(fichier);
    }
};

std::vector<int16_t> gAides;
void NoteAide(int16_t n) { gAides.push_back(n); }
void NoteTexteAide(const char *, int16_t, Boolean) { gAides.push_back(-1); }

} // namespace

// The header box left of the strip: picture 115, a small chord grid (its
// nut, its open squares between strings and frets, its finger dot), at
// the box's left and centred in its height; the label "Chords" inked in
// its own box right of the picture.
TEST(BandeauGrilleDessin, TheHeaderShowsTheGridPictureThenItsLabel)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    RessourcesTivane tivane;
    ASSERT_GT(tivane.fichier, 0);
    Bande f;
    f.Metriques();
    f.Dessine("BandeauGrille_entete.png");
    Rect entete;
    GetRectEnteteBandeauGrille(f.doc, &entete);
    ASSERT_GT(entete.right - entete.left, kCoteImageEnteteGrille + 20);
    const int x = entete.left + 3, y = (entete.top + entete.bottom - kCoteImageEnteteGrille) / 2;
    for (int i = 3; i <= 12; i++)
        EXPECT_TRUE(Noir(f.o.port, x + i, y + 2)) << "the nut, column " << i;
    for (int j = 1; j <= 14; j++)
        EXPECT_TRUE(Noir(f.o.port, x + 6, y + j)) << "a string, row " << j;
    EXPECT_TRUE(Noir(f.o.port, x + 6, y + 8)) << "the finger dot";
    EXPECT_TRUE(Noir(f.o.port, x + 7, y + 8)) << "the finger dot";
    EXPECT_FALSE(Noir(f.o.port, x + 4, y + 4)) << "an open square of the grid";
    EXPECT_FALSE(Noir(f.o.port, x + 10, y + 12)) << "an open square of the grid";
    int libelle = 0, gauche = 10000;
    for (int X = x + kCoteImageEnteteGrille + 1; X < entete.right - 1; X++)
        for (int Y = entete.top + 1; Y < entete.bottom - 1; Y++)
            if (Noir(f.o.port, X, Y)) {
                libelle++;
                gauche = std::min(gauche, X);
            }
    EXPECT_GT(libelle, 40) << "the label";
    EXPECT_GE(gauche, x + kCoteImageEnteteGrille + 3) << "in its own box, right of the picture";
    EXPECT_STREQ(GetChaineApp(kChaineLibelleGrille), "Chords");
}

// Hovering over the band shows its help: 35 over the header, 34 over a
// bar's cells, 79 over the strip past the last bar; the staff below keeps
// its own help.
TEST(BandeauGrilleDessin, HoveringShowsTheHelpOfThePartUnderThePointer)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Bande f;
    f.Metriques();
    Rect entete, bande, cellule, derniere;
    GetRectEnteteBandeauGrille(f.doc, &entete);
    GetRectBandeauGrille(f.doc, &bande);
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 1, &cellule));
    ASSERT_TRUE(GetRectMesureGrille(f.doc, 3, &derniere));
    ASSERT_LT(derniere.right + 10, bande.right);
    const int16_t milieu = (int16_t)((bande.top + bande.bottom) / 2);
    struct Cas {
        const char *nom;
        Point p;
        int16_t aide; // 0: not the band's
    } const cas[] = {
        {"the header", Point{milieu, (int16_t)(entete.left + 10)}, kAideEnteteGrille},
        {"a cell", Point{milieu, (int16_t)((cellule.left + cellule.right) / 2)}, kAideCellulesGrille},
        {"the strip past the last bar", Point{milieu, (int16_t)(derniere.right + 10)}, kAideBandeGrille},
        {"the staff", Point{(int16_t)((*f.Portee(0))->bornes.top + 20), (int16_t)((cellule.left + cellule.right) / 2)}, 0},
    };
    const SortieAide sortie = {NoteAide, NoteTexteAide};
    SetSortieAide(&sortie);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ResultatClic r;
        ASSERT_EQ(TesteClicPartition(f.doc, c.p, &r), f.doc);
        gAides.clear();
        AfficheAideClic(f.doc, &r);
        if (c.aide) {
            EXPECT_EQ(r.genre, (uint32_t)kGenreBandeauGrille);
            EXPECT_EQ(gAides, std::vector<int16_t>{c.aide});
            char texte[kTeloIndStringBytes] = "";
            GetIndString(texte, kListeAidePointeur, c.aide);
            EXPECT_EQ(strncmp(texte, "Chord grid: ", 12), 0) << texte;
        } else {
            EXPECT_NE(r.genre, (uint32_t)kGenreBandeauGrille);
            for (int16_t n : gAides)
                EXPECT_TRUE(n != kAideEnteteGrille && n != kAideCellulesGrille && n != kAideBandeGrille) << n;
        }
    }
    SetSortieAide(nullptr);
}

// A grid read from a file takes its band's text line from the grid style
// the file carries, as the band of a new score does: a large style makes
// the band taller, a small one keeps the least height.
TEST(BandeauGrilleDessin, AGridReadFromAFileTakesItsStyleLineHeight)
{
    struct Cas {
        int16_t taille;
        int16_t min, max;
    };
    for (const Cas c : {Cas{36, 36, 80}, Cas{9, 16, 16}}) {
        Bande f;
        (*f.partition)->styleGrilles.taille = c.taille;
        (*f.partition)->hauteurBandeauGrille = 16;
        const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/grille.zel";
        ASSERT_TRUE(SauveDocumentNatifChemin(f.doc, chemin.c_str(), 0, false));
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PartitionHdl p = lu->partitionCourante;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((*p)->styleGrilles.taille, c.taille);
        EXPECT_GE((*p)->hauteurBandeauGrille, c.min) << c.taille;
        EXPECT_LE((*p)->hauteurBandeauGrille, c.max) << c.taille;
        LibereDocumentNatif(lu);
    }
}

// The points of the strip name the bar and the cell they fall in; the
// header, the staves and the bar band are outside it.
TEST(BandeauGrilleDessin, PointsNameTheirBarAndCell)
{
    Bande f;
    Rect c0, c1, m3;
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 0, &c0));
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 1, &c1));
    ASSERT_TRUE(GetRectMesureGrille(f.doc, 2, &m3));
    struct Cas {
        Point p;
        bool dedans;
        int16_t b, c;
    } cas[] = {
        {Point{(int16_t)(c0.top + 3), (int16_t)(c0.left + 2)}, true, 1, 0},
        {Point{(int16_t)(c0.top + 3), (int16_t)(c0.right - 2)}, true, 1, 0},
        {Point{(int16_t)(c1.top + 3), (int16_t)(c1.left + 2)}, true, 1, 1},
        {Point{(int16_t)(m3.top + 3), (int16_t)(m3.left + 5)}, true, 2, 0},
        {Point{(int16_t)(m3.top - 2), (int16_t)(m3.left + 5)}, false, 0, 0},
        {Point{(int16_t)(m3.bottom + 2), (int16_t)(m3.left + 5)}, false, 0, 0},
    };
    for (const Cas &k : cas) {
        int16_t b = -1, c = -1;
        EXPECT_EQ(CelluleGrilleAuPoint(f.doc, k.p, &b, &c), k.dedans) << k.p.h << "," << k.p.v;
        if (k.dedans) {
            EXPECT_EQ(b, k.b) << k.p.h;
            EXPECT_EQ(c, k.c) << k.p.h;
        }
    }
}

namespace {

// What the logging driver heard while the listen tool held a cell: the
// live notes sounding and the cell's ink at each note on, the time of
// each note on and off.
struct Ecoute {
    std::vector<int16_t> sonnent;
    std::vector<uint32_t> debuts, fins;
    uint32_t encre = 0;
    GrafPtr port = nullptr;
    Point point = {};
};
Ecoute gEcoute;

void NoteEcoute(int slot)
{
    if (slot == 1) {
        gEcoute.debuts.push_back(TickCount());
        gEcoute.sonnent.push_back(GetNbNotesDirectes());
        gEcoute.encre = Encre(gEcoute.port, gEcoute.point.h, gEcoute.point.v);
    } else if (slot == 2) {
        gEcoute.fins.push_back(TickCount());
    }
}

struct EcouteBande : FenetreSourisX {
    DriverJournal journal;
    void SetUp() override
    {
        FenetreSourisX::SetUp();
        SetRenduEnCours(true);     // no sound card: the digital output opens no device
        SetEchoNoteOptimise(true); // live notes sound in real time whatever the echo
        voix = gConfigNumerique.NbVoix;
        gConfigNumerique.NbVoix = 8;
        gEcoute = Ecoute{};
        journal.SurAppel(NoteEcoute);
    }
    void TearDown() override
    {
        journal.SurAppel(nullptr);
        ArreteAudition(0);
        FermeSortieNumerique(true);
        gConfigNumerique.NbVoix = voix;
        SetEchoNoteOptimise(false);
        SetRenduEnCours(false);
    }
    int16_t voix = 0;
};

} // namespace

// The listen tool pressed on a cell: the cell is highlighted and each
// note of its chord starts on the first playing staff while the button is
// held; the notes end, and the highlight goes, when the button comes up or
// as soon as the mouse leaves the cell, the button still down.
TEST_F(EcouteBande, TheCellsChordSoundsWhileTheButtonIsHeldInTheCell)
{
    Bande f;
    PartitionHdl p = f.partition;
    (*f.Portee(0))->indexInstrument = 0;
    (*f.Portee(0))->lectureActive = 1;
    (*p)->instruments[0].alloue = 1;
    (*p)->instruments[0].sortie = kSortieZels;
    f.Dessine("BandeauGrille_ecoute.png");
    Rect cellule;
    ASSERT_TRUE(GetRectCelluleGrille(f.doc, 1, 1, &cellule));
    int16_t hauteurs[kAuditionElementsMax];
    const int16_t n = GetNotesAccord(&GetMesureGrille(p, 1)->cellules[1], hauteurs, kAuditionElementsMax);
    ASSERT_GE(n, 3);
    const Point centre = {(int16_t)((cellule.top + cellule.bottom) / 2), (int16_t)((cellule.left + cellule.right) / 2)};
    gEcoute.port = f.o.port;
    gEcoute.point = Point{(int16_t)(cellule.top + 2), (int16_t)(cellule.left + 2)};
    ASSERT_EQ(Encre(f.o.port, gEcoute.point.h, gEcoute.point.v), 0u) << "a white corner of the cell";

    struct Cas {
        const char *nom;
        std::vector<std::string> suite; // xdotool, after the press
        bool enfonceApres;              // the button is still down when the listening ends
    } const cas[] = {
        {"the button comes up in the cell", {"sleep", "0.5", "mouseup", "1"}, false},
        {"the mouse leaves the cell",
         {"sleep", "0.5", "mousemove", "--window", Fenetre(), std::to_string(cellule.right + 30),
          std::to_string(centre.v), "sleep", "1.5", "mouseup", "1"},
         true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        gEcoute.debuts.clear();
        gEcoute.fins.clear();
        gEcoute.sonnent.clear();
        journal.Vide();
        FlushEvents(mDownMask | mUpMask, 0);
        Xdotool({"mousemove", "--window", Fenetre(), std::to_string(centre.h), std::to_string(centre.v), "mousedown",
                 "1"});
        ASSERT_TRUE(PumpUntil([] { return StillDown() != 0; }));
        std::vector<std::string> args = {"xdotool"};
        args.insert(args.end(), c.suite.begin(), c.suite.end());
        ChildProcess suite;
        ASSERT_TRUE(suite.Start("xdotool", args));
        const uint32_t presse = TickCount();
        EXPECT_FALSE(ClicGrille(f.doc, centre, false, 0, true)) << "listening changes nothing";
        const bool enfonce = StillDown() != 0;
        EXPECT_EQ(suite.Wait(5000), 0);

        ASSERT_EQ(gEcoute.debuts.size(), (size_t)n) << "each note of the chord starts";
        EXPECT_EQ(gEcoute.sonnent.back(), n) << "all sounding together";
        EXPECT_LE(gEcoute.debuts.back() - presse, 10u) << "at the press";
        EXPECT_EQ(gEcoute.encre, 765u) << "the cell is highlighted while it sounds";
        ASSERT_EQ(gEcoute.fins.size(), (size_t)n) << "each note is let go";
        EXPECT_GE(gEcoute.fins.front() - presse, 24u) << "held through the press, not played and ended at once";
        EXPECT_EQ(GetNbNotesDirectes(), 0);
        EXPECT_EQ(enfonce, c.enfonceApres);
        EXPECT_EQ(Encre(f.o.port, gEcoute.point.h, gEcoute.point.v), 0u) << "the highlight is gone";
        for (const AppelDriver &a : journal.Slot(1))
            EXPECT_EQ(a.portee, f.Portee(0));
        if (enfonce)
            PumpUntil([] { return !StillDown(); }, 5000);
    }
}

namespace {

class MenuCellule_ : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        ASSERT_TRUE(SetNbMesuresGrille(partition, 4));
        (*partition)->grilleAJour = 1;
        Cellule(partition, 0, 0, "C", 1);
        Cellule(partition, 1, 0, "G7", 0);
        Cellule(partition, 1, 1, "C", 0);
        Cellule(partition, 2, 0, "F", 1, 5, 1);
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

} // namespace

// The menu of bar 2's "C": each chord of the grid once, in grid order, the
// empty cells left out, the octave and inversion said where they differ,
// the cell's own checked. Choosing G7 fixes the cell as G7 (one undo unit
// of kind 43); "Automatic Chord" unfixes a fixed cell and is refused on an
// automatic one.
TEST_F(MenuCellule_, ChordsOfTheGridAndWhatChoosingThemDoes)
{
    ChoixCelluleGrille choix;
    PrepareMenuCelluleGrille(partition, 1, 1, &choix);
    std::vector<std::string> libelles;
    for (int16_t k = 0; k < choix.nbAccords; k++)
        libelles.push_back(choix.libelles[k]);
    EXPECT_EQ(libelles, (std::vector<std::string>{"C", "G7", "F, octave 4, First Inversion"}));
    EXPECT_EQ(choix.coche, 0) << "the C cell, whose fixed mark differs, is the same chord";

    EXPECT_FALSE(AppliqueMenuCelluleGrille(doc, 1, 1, &choix, 2)) << "an automatic cell stays";
    ASSERT_TRUE(AppliqueMenuCelluleGrille(doc, 1, 1, &choix, 5));
    const DefAccord &d = GetMesureGrille(partition, 1)->cellules[1];
    EXPECT_STREQ(d.nom, "G7");
    EXPECT_EQ(d.Exotique, 1) << "chosen chords are fixed";
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoCelluleGrille);
    AnnuleDerniereAction(doc);
    EXPECT_STREQ(GetMesureGrille(partition, 1)->cellules[1].nom, "C");

    ASSERT_TRUE(AppliqueMenuCelluleGrille(doc, 0, 0, &choix, 2));
    EXPECT_EQ(GetMesureGrille(partition, 0)->cellules[0].Exotique, 0);
    EXPECT_STREQ(GetChaineApp(kChaineCelluleAutomatique), "Automatic Chord");
}

namespace {

using etapes_dialogue::Choisit;

class DialogueCellule_ : public DialoguesApplication {
  protected:
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        ASSERT_TRUE(SetNbMesuresGrille(partition, 4));
        (*partition)->grilleAJour = 1;
        MesureGrille *m = GetMesureGrille(partition, 2);
        snprintf(m->cellules[0].nom, sizeof m->cellules[0].nom, "C");
        m->cellules[0].Majeure = 0;
        m->cellules[0].Tierce = 0;
        m->cellules[0].Cinquieme = 0;
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

} // namespace

// "Am" typed and OK: the cell holds A minor, fixed, as one undo unit; the
// dialog opened again and cancelled after a change leaves it as it was,
// with no new undo unit.
TEST_F(DialogueCellule_, OkFixesTheTypedChordAndCancelLeavesTheCell)
{
    etapes_dialogue::gEtapes = {[](DialogPtr d) {
                                    SetTexteItem(d, kItemAccordNom, "Am");
                                    return Choisit(kItemAccordNom);
                                },
                                [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(DialogueCelluleGrille(doc, 2, 0));
    const DefAccord a = GetMesureGrille(partition, 2)->cellules[0];
    EXPECT_STREQ(a.nom, "Am");
    EXPECT_EQ(a.Majeure, 5);
    EXPECT_EQ(a.Tierce, -1);
    EXPECT_EQ(a.Exotique, 1);
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoCelluleGrille);
    EXPECT_TRUE(GrilleAAfficher(partition)) << "a fixed cell shows the band";

    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    etapes_dialogue::gEtapes = {[](DialogPtr) { return Choisit(kItemAccordRacine + 1); },
                                [](DialogPtr) { return Choisit(2); }};
    PrepareUndo(doc, kPartieGrilles, kUndoAjouteCelluleGrille);
    EXPECT_FALSE(DialogueCelluleGrille(doc, 2, 0));
    EXPECT_EQ(memcmp(&GetMesureGrille(partition, 2)->cellules[0], &a, sizeof a), 0);
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoAjouteCelluleGrille) << "no unit for a cancelled dialog";
}

}  // namespace bre_bandeau_grille_test
