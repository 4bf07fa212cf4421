// The bar band of the normal view drawn into an offscreen with the rest of
// the pane: each bar's number stands centred over its bar between the bar
// lines the staff draws, moves with them when the view scrolls, shows in
// black inside the view's bar range and in cyan outside it, and nothing is
// drawn past the last bar. The play counter's texts in its three modes.
#include "BreBandeauDocument.h"
#include "BreNumerosMesures.h"

#include "ArithmetiqueMesures.h"
#include "BreEnTete.h"
#include "BrePaletteEdite.h"
#include "BreStylesPref.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bre_numeros_mesures_test {

namespace {

enum { kLargeur = 900, kHauteur = 200 };

bool Noir(GrafPtr port, int x, int y) { return Encre(port, x, y) > 450; }

bool Cyan(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    // Bytes are blue, green, red.
    return p[2] < 80 && p[1] > 200 && p[0] > 200;
}

// A run of columns that carry ink, and its ink per column.
struct Trace {
    int gauche, droite;
    std::vector<int> profil;
    int Centre() const { return (gauche + droite) / 2; }
    int Largeur() const { return droite - gauche + 1; }
};

// The pane (0, 0) to (900, 200) with one staff of `mesures` bars of 4/4,
// the band shown, the zoom icons' column and a white background.
struct Bande : PaneTest {
    Offscreen32 o{kLargeur, kHauteur};
    explicit Bande(int16_t mesures) : PaneTest(1, mesures, LongRect{0, kLargeur, 0, kHauteur})
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        doc->bandeauEtat = 1;
        Prefs.IsIconeZoomPortee = 1;
        Prefs.idPictFondDocument = 0;
        Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        (*Portee(0))->NiveauControles = 0;
        InitStylePrefs();
        // The shipped pictograms: the corner box's picture and the handles.
        if (const char *build = getenv("BREVANO_BINARY_DIR")) {
            FixeDossierInstallation(build);
            InitPreferencesJeuxIcones();
            ChargeImagesInterface();
        }
    }
    void Dessine(const char *png)
    {
        const Rect pane = {0, 0, kHauteur, kLargeur};
        DessineContenuPaneDansPort(doc, o.port, &pane);
        WritePortArtifact(png, o.port, kLargeur, kHauteur);
    }
    Rect RectBande()
    {
        Rect r;
        GetRectBandeauMesures(doc, &r, false);
        return r;
    }
    // The staff's bar lines: columns dark from its top line to its bottom
    // line, right of the band's start, one centre per run.
    std::vector<int> Barres()
    {
        const Rect p = (*Portee(0))->bornes;
        const int x0 = RectBande().left + 4;
        // The five lines: rows dark across the middle of the pane.
        std::vector<int> lignes;
        for (int y = p.top; y < p.bottom; y++)
            if (Noir(o.port, kLargeur / 2, y) && (lignes.empty() || lignes.back() != y - 1))
                lignes.push_back(y);
        if (lignes.size() != 5)
            return {};
        std::vector<int> barres;
        int debut = -1;
        for (int x = x0; x <= kLargeur; x++) {
            bool colonne = x < kLargeur;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = Noir(o.port, x, y);
            if (colonne && debut < 0)
                debut = x;
            if (!colonne && debut >= 0) {
                barres.push_back((debut + x - 1) / 2);
                debut = -1;
            }
        }
        return barres;
    }
    // The runs of ink of a kind in the band's number rows, right of the
    // counter; runs closer than 5 columns belong to one label.
    std::vector<Trace> Traces(bool (*encre)(GrafPtr, int, int))
    {
        const Rect b = RectBande();
        std::vector<Trace> traces;
        for (int x = b.left; x < b.right; x++) {
            int n = 0;
            for (int y = b.top; y < b.top + kHauteurBandeMesures - kHauteurPoigneesBandeau; y++)
                n += encre(o.port, x, y);
            if (!n)
                continue;
            if (traces.empty() || x - traces.back().droite > 5)
                traces.push_back(Trace{x, x, {}});
            Trace &t = traces.back();
            t.profil.resize((size_t)(x - t.gauche), 0);
            t.profil.push_back(n);
            t.droite = x;
        }
        return traces;
    }
};

// The width of a label's ink when drawn alone in the numbers' style.
int LargeurTexte(const char *texte)
{
    Offscreen32 o(200, 30);
    AppliqueStylePref(kStyleNumerosMesures);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    _MoveTo(10, 20);
    DrawString(texte);
    int gauche = 200, droite = -1;
    for (int x = 0; x < 200; x++)
        for (int y = 0; y < 30; y++)
            if (Noir(o.port, x, y)) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    return droite - gauche + 1;
}

} // namespace

// Each bar's number is centred between the bar lines that bound its bar;
// the staff starts below the band, and with the band off it takes the top.
TEST(BreNumerosMesures, EachNumberStandsCentredOverItsBar)
{
    Bande f(4);
    f.Dessine("BreNumerosMesures_bande.png");
    EXPECT_EQ((*f.Portee(0))->bornes.top, kHauteurBandeauMesures);
    // Four lines: the score's last bar ends on one too.
    std::vector<int> barres = f.Barres();
    ASSERT_EQ(barres.size(), 4u);
    const std::vector<Trace> traces = f.Traces(Noir);
    ASSERT_EQ(traces.size(), 4u);
    int gauche = f.RectBande().left;
    for (size_t k = 0; k < 4; k++) {
        EXPECT_NEAR(traces[k].Centre(), (gauche + barres[k]) / 2, 3) << "bar " << k + 1;
        EXPECT_NEAR(traces[k].Largeur(), LargeurTexte(std::to_string(k + 1).c_str()), 1) << "bar " << k + 1;
        gauche = barres[k];
    }
    // Past the last bar the band is erased white.
    for (int x = barres.back() + 3; x < kLargeur; x++)
        for (int y = 0; y < kHauteurBandeMesures - kHauteurPoigneesBandeau; y++)
            ASSERT_EQ(Encre(f.o.port, x, y), 0u) << x << "," << y;

    f.doc->bandeauEtat = 0;
    f.Dessine("BreNumerosMesures_sans_bande.png");
    EXPECT_EQ((*f.Portee(0))->bornes.top, 0);
}

// Scrolled to the second bar, the numbers keep to their bars: the first
// label now shown is the second bar's, ink for ink.
TEST(BreNumerosMesures, NumbersScrollWithTheirBars)
{
    Bande f(8);
    f.Dessine("BreNumerosMesures_avant_defilement.png");
    const std::vector<Trace> avant = f.Traces(Noir);
    ASSERT_GE(avant.size(), 3u);
    SetValeurAscenseurH(f.doc, (int32_t)GetDebutMesure(f.partition, 1));
    f.Dessine("BreNumerosMesures_defile.png");
    const std::vector<int> barres = f.Barres();
    const std::vector<Trace> apres = f.Traces(Noir);
    ASSERT_GE(barres.size(), 2u);
    ASSERT_GE(apres.size(), 2u);
    EXPECT_EQ(apres[0].profil, avant[1].profil);
    EXPECT_EQ(apres[1].profil, avant[2].profil);
    // The second bar starts a little left of the view (its note-start
    // space is scrolled off): its label keeps the bar's centre.
    EXPECT_LT(apres[0].droite, barres[0]);
    EXPECT_LT(apres[0].Centre(), (f.RectBande().left + barres[0]) / 2);
    EXPECT_NEAR(apres[1].Centre(), (barres[0] + barres[1]) / 2, 2);
}

// The band keeps its height whatever the zoom, and so do its numbers: the
// first bar's label is drawn ink for ink as at 100 % when the score is
// shown at 50 %, 200 % or 300 %, inside the band.
TEST(BreNumerosMesures, NumbersKeepTheirSizeWhateverTheZoom)
{
    Bande f(4);
    f.Dessine("BreNumerosMesures_zoom_100.png");
    const std::vector<Trace> normal = f.Traces(Noir);
    ASSERT_GE(normal.size(), 1u);
    for (int16_t zoom : {36, 144, 216}) {
        SCOPED_TRACE(zoom);
        ZoomDocumentAutourPoint(f.doc, zoom, Point{0, 0});
        SetValeurAscenseurH(f.doc, 0);
        f.Dessine(("BreNumerosMesures_zoom_" + std::to_string(zoom) + ".png").c_str());
        const std::vector<Trace> zoome = f.Traces(Noir);
        ASSERT_GE(zoome.size(), 1u);
        EXPECT_EQ(zoome[0].profil, normal[0].profil);
        const Rect b = f.RectBande();
        for (int x = b.left; x < b.right; x++)
            ASSERT_FALSE(Noir(f.o.port, x, b.top)) << "a label cut by the band's top at " << x;
    }
}

// Bars 2 and 3 form the view's bar range: their numbers are black, the
// others cyan; a bar that is not counted shows its position in
// parentheses and the bars after it both numbers.
TEST(BreNumerosMesures, RangeColoursAndLabels)
{
    Bande f(4);
    ReglagesPartition *r = GetReglagesPartitionDocument(f.doc, kReglagesPrincipal);
    ASSERT_NE(r, nullptr);
    r->premiereMesure = 2;
    r->derniereMesure = 3;
    SetMesureNonComptee(f.partition, 1, 1);
    RenumeroteMesures(f.partition);
    f.Dessine("BreNumerosMesures_plage.png");
    std::vector<int> barres = f.Barres();
    ASSERT_EQ(barres.size(), 4u);
    const char *labels[] = {"1", "(2)", "2 (3)", "3 (4)"};
    const bool noirs[] = {false, true, true, false};
    int gauche = f.RectBande().left;
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(labels[k]);
        Rect cellule = {0, (int16_t)(gauche + 1), kHauteurBandeMesures - kHauteurPoigneesBandeau,
                        (int16_t)(barres[k] - 1)};
        int noir = 0, cyan = 0, gaucheEncre = kLargeur, droiteEncre = -1;
        for (int x = cellule.left; x < cellule.right; x++)
            for (int y = cellule.top; y < cellule.bottom; y++) {
                const bool n = Noir(f.o.port, x, y), c = Cyan(f.o.port, x, y);
                noir += n;
                cyan += c;
                if (n || c) {
                    gaucheEncre = std::min(gaucheEncre, x);
                    droiteEncre = std::max(droiteEncre, x);
                }
            }
        if (noirs[k]) {
            EXPECT_GT(noir, 5);
            EXPECT_EQ(cyan, 0);
        } else {
            EXPECT_GT(cyan, 5);
            EXPECT_EQ(noir, 0);
        }
        EXPECT_NEAR(droiteEncre - gaucheEncre + 1, LargeurTexte(labels[k]), 1);
        gauche = barres[k];
    }
}

// A stopped score of 64 bars: the counter's text in each mode, and three
// clicks bring the mode round.
TEST(BreNumerosMesures, CounterTextsAndModes)
{
    Bande f(64);
    ResetSelectionAffichee();
    const int32_t mode = GetModeCompteurLecture();
    char texte[64];
    SetModeCompteurLecture(kCompteurMesureTemps);
    FormateCompteurLecture(f.partition, -1, -1, texte, sizeof texte);
    EXPECT_STREQ(texte, "0/64 00:00");
    SetModeCompteurLecture(kCompteurMesure);
    FormateCompteurLecture(f.partition, -1, -1, texte, sizeof texte);
    EXPECT_STREQ(texte, "0/64");
    FormateCompteurLecture(f.partition, 11, 75, texte, sizeof texte);
    EXPECT_STREQ(texte, "12/64");
    SetModeCompteurLecture(kCompteurTempsTotal);
    FormateCompteurLecture(f.partition, -1, -1, texte, sizeof texte);
    const std::string s = texte;
    ASSERT_EQ(s.size(), 11u) << s;
    EXPECT_EQ(s.substr(0, 6), "00:00/");
    EXPECT_NE(s.substr(6), "00:00") << "the score's length";

    // Three clicks bring the mode round.
    SetModeCompteurLecture(kCompteurMesureTemps);
    for (int32_t attendu : {kCompteurTempsTotal, kCompteurMesure, kCompteurMesureTemps}) {
        ClicCompteur(f.doc);
        EXPECT_EQ(GetModeCompteurLecture(), attendu);
    }
    SetModeCompteurLecture(mode);
}

// The counter is drawn left of the numbers, in the strip above the header
// column; a click there is the counter's, a click on the numbers the band's.
TEST(BreNumerosMesures, CounterDrawnAndHitTests)
{
    Bande f(4);
    f.Dessine("BreNumerosMesures_compteur.png");
    Rect c;
    GetRectCompteurLecture(f.doc, &c);
    int encre = 0;
    for (int x = c.left; x < c.right; x++)
        for (int y = c.top; y < c.top + 2 * (c.bottom - c.top); y++)
            encre += Noir(f.o.port, x, y);
    EXPECT_GT(encre, 10);
    const Rect b = f.RectBande();
    int16_t mesure = 5;
    EXPECT_TRUE(TesteClicCompteur(f.doc, Point{(int16_t)(c.top + 3), (int16_t)(c.left + 2)}));
    EXPECT_FALSE(TesteClicBandeauMesures(f.doc, Point{(int16_t)(c.top + 3), (int16_t)(c.left + 2)}, &mesure));
    EXPECT_EQ(mesure, -1);
    EXPECT_TRUE(TesteClicBandeauMesures(f.doc, Point{5, (int16_t)(b.left + 30)}, &mesure));
    // The handle strip under the numbers is not the band's.
    EXPECT_FALSE(TesteClicBandeauMesures(f.doc, Point{(int16_t)(b.bottom - 2), (int16_t)(b.left + 30)}, &mesure));
    EXPECT_TRUE(TesteClicCoinBandeau(f.doc, Point{5, 5}));
    f.doc->bandeauEtat = 0;
    EXPECT_FALSE(TesteClicCoinBandeau(f.doc, Point{5, 5}));
    EXPECT_FALSE(TesteClicBandeauMesures(f.doc, Point{5, (int16_t)(b.left + 30)}, &mesure));
    EXPECT_FALSE(TesteClicCompteur(f.doc, Point{(int16_t)(c.top + 3), (int16_t)(c.left + 2)}));
}

// The band's hit tests meet what it draws: within 7 pixels of a bar line
// the click is on the line, between two lines it is on the bar; in the
// handle strip the note-start handle sits where the bar's first note
// starts and the end handle at the bar line, nowhere else.
TEST(BreNumerosMesures, HandleAndBarLineHitsMeetTheDrawnBars)
{
    Bande f(4);
    f.Dessine("BreNumerosMesures_poignees.png");
    const std::vector<int> barres = f.Barres();
    ASSERT_GE(barres.size(), 3u);
    const Rect b = f.RectBande();
    const int16_t haut = (int16_t)(b.top + 5), bas = (int16_t)(b.bottom - 2);
    for (size_t k = 0; k + 1 < barres.size() && k < 3; k++) {
        SCOPED_TRACE("bar line " + std::to_string(k + 1));
        const int16_t x = (int16_t)barres[k];
        for (int d : {-6, -1, 0, 1, 6})
            EXPECT_TRUE(TesteClicBarreMesure(f.doc, Point{haut, (int16_t)(x + d)})) << d;
        const int16_t milieu = (int16_t)((barres[k] + barres[k + 1]) / 2);
        EXPECT_FALSE(TesteClicBarreMesure(f.doc, Point{haut, milieu}));
        EXPECT_FALSE(TesteClicPoigneeMesure(f.doc, Point{bas, milieu}));
        // The end handle of the bar before the line.
        int32_t x0 = 0, decalage = 99;
        int16_t mesure = -1;
        EXPECT_EQ(TestePoigneeMesure(f.doc, Point{bas, (int16_t)(x - 1)}, &x0, &decalage, &mesure), kPoigneeEspaceFin);
        EXPECT_EQ(mesure, (int16_t)k);
        EXPECT_TRUE(TesteClicPoigneeMesure(f.doc, Point{bas, (int16_t)(x - 1)}));
        // The numbers' rows are not the handle strip.
        EXPECT_FALSE(TesteClicPoigneeMesure(f.doc, Point{haut, (int16_t)(x - 1)}));
        // The next bar's note start.
        const int16_t notes = (int16_t)(x + GetDebutNotesMesure(f.doc->partitionCourante, (int32_t)k + 1));
        EXPECT_EQ(TestePoigneeMesure(f.doc, Point{bas, (int16_t)(notes + 2)}, &x0, &decalage, &mesure),
                  kPoigneeDebutNotes);
        EXPECT_EQ(mesure, (int16_t)(k + 1));
        EXPECT_EQ(decalage, 2);
    }
    f.doc->bandeauEtat = 0;
    EXPECT_FALSE(TesteClicBarreMesure(f.doc, Point{haut, (int16_t)barres[0]}));
    EXPECT_FALSE(TesteClicPoigneeMesure(f.doc, Point{bas, (int16_t)(barres[0] - 1)}));
}

// The breaks of the bar menu clear the ones they cannot stand with; the
// corner menu clears one mark or all of them on its bars only, and the
// numbers follow at once.
TEST(BreNumerosMesures, BreaksAndMarksOfTheBarMenus)
{
    Bande f(6);
    PartitionHdl partition = f.doc->partitionCourante;
    auto Barre = [&](int i) { return ((EltMesure *)*(*partition)->tablesMesures[0])[i]; };
    BasculeCoupureMesure(partition, 2, kCoupureSysteme);
    BasculeCoupureMesure(partition, 2, kCoupurePage);
    EXPECT_EQ(Barre(2).optionsBarre[0], 1) << "a page break keeps the system break";
    EXPECT_EQ(Barre(2).optionsBarre[2], 1);
    BasculeCoupureMesure(partition, 2, kCoupureGardeSuivante);
    EXPECT_EQ(Barre(2).optionsBarre[1], 1);
    EXPECT_EQ(Barre(2).optionsBarre[0], 0) << "keep with next clears both breaks";
    EXPECT_EQ(Barre(2).optionsBarre[2], 0);
    BasculeCoupureMesure(partition, 2, kCoupurePage);
    EXPECT_EQ(Barre(2).optionsBarre[1], 0) << "a page break clears keep with next";
    BasculeCoupureMesure(partition, 2, kCoupurePage);
    EXPECT_EQ(Barre(2).optionsBarre[2], 0) << "a second toggle takes it away";

    for (int16_t i = 1; i <= 4; i++) {
        BasculeCoupureMesure(partition, i, kCoupureSysteme);
        BasculeCoupureMesure(partition, i, kCoupureGroupe);
    }
    SetNumeroCacheMesure(partition, 3, 1);
    ASSERT_LE((int16_t)Barre(3).numeroAffiche, 0);
    EffaceMarquesMesures(partition, 2, 4, 0);
    for (int i = 1; i <= 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Barre(i).optionsBarre[0], i == 2 || i == 3 ? 0 : 1) << "system breaks of bars 2 and 3 only";
        EXPECT_EQ(Barre(i).optionsBarre[3], 1) << "the group breaks stay";
    }
    EXPECT_EQ(Barre(3).numeroCache, 1);
    EffaceMarquesMesures(partition, 0, 6, -1);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(Barre(i).optionsBarre[0] | Barre(i).optionsBarre[3] | Barre(i).numeroCache, 0) << i;
        EXPECT_EQ(Barre(i).numeroAffiche, i + 1) << "bar " << i << " numbered again";
    }
}

// The playback start bar shows its flag at its cell's left; a start at a
// later pass adds that pass's number in blue right of the flag, clear of
// it, so that it reads.
TEST(BreNumerosMesures, TheStartBarShowsItsFlagAndThePassBesideIt)
{
    // Bytes are blue, green, red: the flag is a duller blue than the text.
    auto Pixel = [](GrafPtr port, int x, int y) {
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
        return base + (size_t)y * ligne + (size_t)x * 4;
    };
    for (int16_t passage : {0, 1}) {
        SCOPED_TRACE(passage);
        Bande f(4);
        (*f.partition)->mesureDepart = 1;
        (*f.partition)->passageDepart = passage;
        f.Dessine(passage ? "BreNumerosMesures_passe.png" : "BreNumerosMesures_depart.png");
        // Nothing else in the band is blue.
        // The flag is the run of columns holding its blue from the first
        // one on: the number's smoothed edges, of a like blue, lie beyond a
        // gap when the number stands clear.
        const Rect b = f.RectBande();
        int drapeau = 0, drapeauDroite = -1, texte = 0, texteGauche = kLargeur;
        bool dansDrapeau = false, apresDrapeau = false;
        for (int x = b.left; x < b.right; x++) {
            bool colonneDrapeau = false;
            for (int y = b.top; y < b.top + kHauteurBandeMesures - kHauteurPoigneesBandeau; y++) {
                const uint8_t *p = Pixel(f.o.port, x, y);
                const int rouge = p[2], vert = p[1], bleu = p[0];
                if (bleu > 235 && rouge < 60 && vert < 60) {
                    texte++;
                    texteGauche = std::min(texteGauche, x);
                } else if (bleu >= 150 && bleu <= 225 && bleu - std::max(rouge, vert) > 100) {
                    colonneDrapeau = true;
                    if (!apresDrapeau)
                        drapeau++;
                }
            }
            if (colonneDrapeau && !apresDrapeau) {
                dansDrapeau = true;
                drapeauDroite = x;
            } else if (dansDrapeau) {
                apresDrapeau = true;
            }
        }
        EXPECT_GT(drapeau, 10) << "the flag";
        if (passage == 0) {
            EXPECT_EQ(texte, 0) << "no pass number at the first pass";
            continue;
        }
        EXPECT_GT(texte, 5) << "the pass number";
        EXPECT_LT(drapeauDroite, texteGauche) << "the number stands clear of the flag";
    }
}

// The bars a drag changes, the width a dragged bar line gives, and the
// share of two bars under a command-drag.
TEST(BreNumerosMesures, DragRules)
{
    struct Cas {
        int32_t b, premiere, derniere;
        Boolean tous;
        int32_t debut, fin;
    };
    for (const Cas &c : {Cas{5, 0, 0, false, 5, 5}, Cas{3, 2, 5, false, 2, 4}, Cas{5, 2, 5, false, 5, 5},
                         Cas{1, 2, 5, false, 1, 1}, Cas{3, 2, 5, true, 0, 12}}) {
        int32_t debut = -1, fin = -1;
        PlageEditionMesures(c.b, c.premiere, c.derniere, 12, c.tous, &debut, &fin);
        EXPECT_EQ(debut, c.debut) << c.b << " in " << c.premiere << ".." << c.derniere;
        EXPECT_EQ(fin, c.fin) << c.b << " in " << c.premiere << ".." << c.derniere;
    }
    // A bar at 100 whose notes start 20 in, 200 wide at its natural width.
    EXPECT_EQ(LargeurMesurePourX(320, 100, 20, 200, 1.0), 1000);
    EXPECT_EQ(LargeurMesurePourX(520, 100, 20, 200, 1.0), 2000);
    EXPECT_EQ(LargeurMesurePourX(520, 100, 20, 200, 0.5), 1000);
    // Never closer than 32 to the notes' start, never past the table's range.
    EXPECT_EQ(LargeurMesurePourX(0, 100, 20, 200, 1.0), 160);
    EXPECT_EQ(LargeurMesurePourX(100000, 100, 20, 200, 1.0), 8000);
    EXPECT_EQ(LargeurMesurePourX(130, 100, 20, 2000, 1.0), 20);
    int32_t a = 0, z = 0;
    PartageLargeursMesures(1200, 2000, &a, &z);
    EXPECT_EQ(a, 1200);
    EXPECT_EQ(z, 800);
    PartageLargeursMesures(1900, 2000, &a, &z);
    EXPECT_EQ(a, 1800);
    EXPECT_EQ(z, 200);
}

}  // namespace bre_numeros_mesures_test
