// What a harmonica or accordion player sees of the notation attached to
// the notes, drawn with the score at 72 dpi: a tie between two harmonica
// holes, an accent over an accordion button, a rest and the one-bar
// repeat sign in the tablature area.
#include "BreTablaturesDessin.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreClavierAccordeon.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "DessinTestSupport.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "PorteeTablature.h"
#include "SCONTENU.h"
#include "SGSTRYTHAccordeon.h"
#include "SGSTRYTHHarmonica.h"
#include "SGSTRYTHTablature.h"
#include "TypesPortees.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace bre_tablatures_dessin_test {

namespace {

enum : uint32_t { kNoire = 40320, kMesure = 4 * kNoire };
enum : uint16_t { kAccent = 94 };

const Rect kPane = {10, 20, 200, 620};

// The fonts of the score, ready before the score is made.
struct Polices {
    Polices()
    {
        StartPixelTests();
        PrepareMusique();
    }
};

// One tablature staff of the family in a two-bar 4/4 score, drawn through
// the score's pane into a 640 x 220 port.
struct Score {
    Polices polices;
    PaneTest f{1, 2, LongRect{20, 620, 10, 200}};
    PorteeHdl p = f.Portee(0);
    TablaturePorteeHdl t = nullptr;
    Offscreen32 o{640, 220};
    // hauteur 0: the height the settings dialog leaves (the bands under
    // the staff's lines and the least height they need).
    // decalage: the record's extra vertical offset, in points.
    explicit Score(int32_t famille, const std::vector<ElementTest> &notes, uint16_t hauteur = 110,
                   bool versLeHaut = false, int8_t decalage = 0)
    {
        AjouteElements(p, notes);
        t = CreeTablaturePortee(p, famille);
        if (famille == kFamilleHarmonica) {
            (*t)->harmonica.modele = 0;
            (*t)->harmonica.valeur1 = 60;
        } else {
            // Three rows of buttons numbered from 1; on the first row C
            // pushed on button 5, E on 2 and G on 7.
            AccordeonTablature &c = (*t)->accordeon;
            memset(c.mainDroite, 0, sizeof c.mainDroite);
            memset(c.mainGauche, 0, sizeof c.mainGauche);
            c.BaseNum = 1;
            c.NbRangeesMainDroite = 3;
            c.NbRangeesMainGauche = 2;
            c.octet3 = 0;
            c.mainDroite[4][0][0] = 60;
            c.mainDroite[1][0][0] = 64;
            c.mainDroite[6][0][0] = 67;
        }
        // The tablature alone, without the notes' staff.
        (*t)->options = (uint8_t)(((*t)->options & ~kTabOptionNotation) | kTabOptionNombres);
        if (famille == kFamilleHarmonica)
            (*t)->harmonica.options[kOptionOrdreBandes] = versLeHaut ? 1 : 0;
        (*t)->decalage = decalage;
        InstalleTypePortee(p, kPorteeTablature);
        if (hauteur) {
            // Room under the staff's top for the whole tablature area.
            (*p)->hauteur = hauteur;
        } else {
            (*p)->hauteur = 0;
            f.Metriques();
            if (famille == kFamilleHarmonica)
                PlaceBandesSousPortee(p);
            AjusteHauteurMinimalePortee(p);
        }
        f.Metriques();
    }
    TablaturePortee *operator->() const { return *GetTablaturePortee(p); }
    EltPortee *E(int32_t i) const { return &((EltPortee *)*(*p)->elements)[i]; }
    void Dessine()
    {
        EraseRect(&o.port->portRect);
        DessineContenuPaneDansPort(f.doc, o.port, &kPane);
    }
    // The pixels that differ between two drawings.
    std::vector<uint32_t> Image() const
    {
        std::vector<uint32_t> v;
        for (int y = 0; y < 220; y++)
            for (int x = 0; x < 640; x++)
                v.push_back(Encre(o.port, x, y));
        return v;
    }
};

// Two drawings of the same score, one with a change: the pixels that differ
// and their bounding box.
struct Difference {
    int n = 0, gauche = 9999, droite = -1, haut = 9999, bas = -1;
    Difference(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
    {
        for (size_t k = 0; k < a.size(); k++)
            if ((a[k] > 300) != (b[k] > 300)) {
                const int x = (int)(k % 640), y = (int)(k / 640);
                n++;
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    }
};

// The columns of ink of an image in the rows [y0, y1).
std::vector<int> Colonnes(const std::vector<uint32_t> &image, int y0, int y1)
{
    std::vector<int> v;
    for (int x = 0; x < 640; x++)
        for (int y = std::max(0, y0); y < std::min(220, y1); y++)
            if (image[(size_t)y * 640 + (size_t)x] > 300) {
                v.push_back(x);
                break;
            }
    return v;
}

bool EncreEntre(const std::vector<int> &colonnes, int x0, int x1)
{
    return std::any_of(colonnes.begin(), colonnes.end(), [&](int x) { return x >= x0 && x <= x1; });
}

} // namespace

// Two C4 quarters tied on a model 0 harmonica in C: both on hole 1, the tie
// runs under the hole line from one "1" to the other, where a plain staff
// would have drawn it at the notes' pitch.
TEST(DessinTablaturesBandes, ATieJoinsTwoHarmonicaHolesOnTheirLabelLine)
{
    const std::vector<ElementTest> notes = {{60, kNoire, 0}, {60, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}};
    Score sans(kFamilleHarmonica, notes), avec(kFamilleHarmonica, notes);
    ASSERT_EQ(LieElements(avec.p, 0, avec.p, 1, kLienArc), 1);
    SetTypeLiaison(avec.p, 0, kTypeLiaisonTenue);
    RecalculeLiaisonsPartition(avec.f.partition);
    ASSERT_TRUE(IsLiaisonTenue(avec.p, 0));
    sans.Dessine();
    const std::vector<uint32_t> a = sans.Image();
    avec.Dessine();
    WritePortArtifact("TablatureHarmonicaLiaison.png", avec.o.port, 640, 220);
    ASSERT_EQ(GetCaseElement(avec.E(0)), 0);
    ASSERT_EQ(GetCaseElement(avec.E(1)), 0);

    const Difference d(a, avec.Image());
    ASSERT_GE(d.n, 8) << "the tie is drawn";
    BandesHarmonica g;
    GeometrieBandesHarmonica(avec.p, true, &g);
    const float s = avec->interligneEcran;
    EXPECT_GT(d.haut, (int)g.c) << "below the breath lines";
    EXPECT_LT(d.bas, (int)(g.d + 2 * s)) << "near the hole line";
    // It ends at the two labels: ink of the plain drawing at each of its
    // ends on the label line.
    const std::vector<int> libelles = Colonnes(a, (int)(g.d - s), (int)g.d + 2);
    EXPECT_TRUE(EncreEntre(libelles, d.gauche - 8, d.gauche + 4)) << "from the first 1 at " << d.gauche;
    EXPECT_TRUE(EncreEntre(libelles, d.droite - 4, d.droite + 8)) << "to the second at " << d.droite;
    EXPECT_LT(d.droite - d.gauche, 80) << "between neighbours only";
}

// An accent on the E of C E G quarters on an accordion staff: it stands
// over that note's button number, "2" on the first row's line, and
// nothing else changes.
TEST(DessinTablaturesBandes, AnAccentStandsOverItsAccordionButton)
{
    const std::vector<ElementTest> notes = {{60, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}, {60, kNoire, 0}};
    Score sans(kFamilleAccordeon, notes), avec(kFamilleAccordeon, notes);
    ASSERT_GE(AjouteMarqueElement(avec.p, 1, kAccent, 0, 0, 0, false), 0);
    sans.Dessine();
    const std::vector<uint32_t> a = sans.Image();
    avec.Dessine();
    WritePortArtifact("TablatureAccordeonAccent.png", avec.o.port, 640, 220);
    ASSERT_EQ((int8_t)GetCaseElement(avec.E(1)), 2);

    const Difference d(a, avec.Image());
    ASSERT_GE(d.n, 5) << "the accent is drawn";
    const int ligne = YLigneAccordeon(avec.p, LigneNoteAccordeon(avec.operator->(), avec.E(1)));
    EXPECT_LT(d.bas, ligne - 4) << "above the number";
    EXPECT_GT(d.haut, ligne - 4 * (int)avec->interligneEcran) << "close to it";
    // Over the second number of the line: the plain drawing's label
    // columns in runs, right of the window's margin, the bar lines (inked
    // two spacings higher) left out.
    std::vector<std::pair<int, int>> nombres;
    const int dessus = ligne - 2 * (int)avec->interligneEcran;
    for (int x : Colonnes(a, ligne - 6, ligne + 6))
        if (x < kPane.left + 40 || a[(size_t)dessus * 640 + (size_t)x] > 300)
            continue;
        else if (nombres.empty() || x > nombres.back().second + 3)
            nombres.push_back({x, x});
        else
            nombres.back().second = x;
    ASSERT_EQ(nombres.size(), 4u) << "5 2 7 5";
    const auto &deux = nombres[1];
    const int milieu = (d.gauche + d.droite) / 2;
    EXPECT_GE(milieu, deux.first - 4) << "over the 2 at " << deux.first << ".." << deux.second;
    EXPECT_LE(milieu, deux.second + 4) << "over the 2 at " << deux.first << ".." << deux.second;
}

// A quarter rest shows in the middle of a harmonica's bands only with the
// record's rest flag, and has a box only then; an accordion tablature
// staff draws none even then.
// The one-bar repeat sign stands in the middle of its bar: in the middle of
// the harmonica's bands, one and a half spacings under the top of the
// accordion's lines.
TEST(DessinTablaturesBandes, RestsAndTheOneBarSignStandInTheArea)
{
    const std::vector<ElementTest> silence = {{60, kNoire, 0}, {-1, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}};
    struct Cas {
        int32_t famille;
        bool silenceVue;
        float ySigne; // in spacings under the area's top; 0: its middle
    };
    for (const Cas &c : {Cas{kFamilleHarmonica, true, 0.0f}, Cas{kFamilleAccordeon, false, 1.5f}}) {
        const std::string nom = c.famille == kFamilleHarmonica ? "harmonica" : "accordion";
        Score sans(c.famille, silence), avec(c.famille, silence);
        avec->options |= kOptionTabSilences;
        sans.Dessine();
        const std::vector<uint32_t> a = sans.Image();
        avec.Dessine();
        WritePortArtifact("TablatureSilence" + nom + ".png", avec.o.port, 640, 220);
        const float haut = (float)((*avec.p)->bornes.top + avec->yEcran), s = avec->interligneEcran;
        const float bas = haut + (float)avec->hauteurEcran;
        const Difference d(a, avec.Image());
        // The rest's box follows: none where it is not drawn.
        auto boite = [](const Score &sc) {
            LongRect r{0, 0, 0, 0};
            ((ProcTabLargeur)sc->routines[kTabLargeurElement])(sc.p, 1, &r);
            return r;
        };
        EXPECT_EQ(boite(sans).left, -1) << nom << ": no box without the flag";
        EXPECT_EQ(boite(avec).left == -1, !c.silenceVue) << nom;
        if (!c.silenceVue) {
            EXPECT_EQ(d.n, 0) << nom;
        } else {
            EXPECT_GE(d.n, 10) << nom << ": the rest";
            EXPECT_GE(d.haut, (int)haut - 2) << nom;
            EXPECT_LE(d.bas, (int)bas + 2) << nom;
        }

        // Bar 2: a whole-bar rest (never drawn without the flag), or the
        // one-bar repeat sign.
        Score repos(c.famille, {{60, kMesure, 0}, {-1, kMesure, 0}}), signe(c.famille, {{60, kMesure, 0}, {-3, kMesure, 0}});
        repos.Dessine();
        const std::vector<uint32_t> r = repos.Image();
        signe.Dessine();
        WritePortArtifact("TablatureRepetition" + nom + ".png", signe.o.port, 640, 220);
        const Difference e(r, signe.Image());
        ASSERT_GE(e.n, 10) << nom << ": the sign";
        const float y = c.ySigne > 0 ? haut + c.ySigne * s : (haut + bas) / 2.0f;
        EXPECT_LE(e.haut, (int)y + 1) << nom << ": the sign around " << y;
        EXPECT_GE(e.bas, (int)y - 1) << nom << ": the sign around " << y;
        EXPECT_GE(e.haut, (int)haut - (int)s) << nom;
        // Between the bar lines of bar 2: the columns inked across the area.
        std::vector<int> barres;
        for (int x = kPane.left + 40; x < 640; x++)
            if (r[(size_t)(haut + 2) * 640 + (size_t)x] > 300 && r[(size_t)(bas - 2) * 640 + (size_t)x] > 300)
                barres.push_back(x);
        ASSERT_GE(barres.size(), 2u) << nom;
        const int milieu = (barres[0] + barres[1]) / 2;
        EXPECT_GT(e.gauche, barres[0]) << nom;
        EXPECT_LT(e.droite, barres[1]) << nom;
        EXPECT_LE(std::abs((e.gauche + e.droite) / 2 - milieu), 12) << nom << ": in the middle of its bar";
    }
}

// A harmonica staff left as the settings dialog leaves it (defaults: line
// layout 2, style 0), bands downward and upward, and an accordion staff of
// three rows: everything drawn (breath marks and hole numbers of blow and
// draw notes, button numbers and bellows marks) is what the same staff
// shows with room to spare, so no row is clipped at the staff's foot. The
// hole numbers stand on the hole band's line, beside its name.
// A C E G chord writes its E and C one and two spacings further down, and
// an extra offset moves every label down: the least staff holds them too.
TEST(DessinTablaturesBandes, TheLeastTablatureStaffHoldsEveryLabelAndMark)
{
    const std::vector<ElementTest> notes = {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}};
    const std::vector<ElementTest> accord = {
        {60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0}, {62, kNoire, 0}};
    struct Cas {
        int32_t famille;
        bool versLeHaut;
        const char *nom;
        bool accord;
        int8_t decalage;
    };
    for (const Cas &c : {Cas{kFamilleHarmonica, false, "harmonica down", false, 0},
                         Cas{kFamilleHarmonica, true, "harmonica up", false, 0},
                         Cas{kFamilleAccordeon, false, "accordion", false, 0},
                         Cas{kFamilleHarmonica, false, "harmonica chord", true, 0},
                         Cas{kFamilleHarmonica, false, "harmonica chord offset", true, 6}}) {
        const std::string nom = c.nom;
        const std::vector<ElementTest> &n = c.accord ? accord : notes;
        Score juste(c.famille, n, 0, c.versLeHaut, c.decalage), large(c.famille, n, 0, c.versLeHaut, c.decalage);
        (*large.p)->hauteur = 200;
        large.f.Metriques();
        juste.Dessine();
        WritePortArtifact("TablatureJuste " + nom + ".png", juste.o.port, 640, 220);
        large.Dessine();
        WritePortArtifact("TablatureLarge " + nom + ".png", large.o.port, 640, 220);
        const std::vector<uint32_t> a = juste.Image(), b = large.Image();
        const int haut = (*juste.p)->bornes.top, bas = haut + (*juste.p)->hauteurFenetre;
        ASSERT_LT(bas, 220) << nom;
        ASSERT_EQ((*large.p)->bornes.top, haut) << nom;
        const float s = juste->interligneEcran;
        const float zone = (float)(haut + juste->yEcran);
        // The lowest ink of the tall drawing under the notes of bar 1 (its
        // bar line left out), and the pixels of the least staff that
        // differ, right of the system's bracket (which follows the staff's
        // height).
        int derniere = -1, differences = 0;
        for (int y = haut; y < 220; y++)
            for (int x = kPane.left + 60; x < 640; x++) {
                const size_t k = (size_t)y * 640 + (size_t)x;
                if (b[k] > 300 && y > (int)(zone - s) && x < 300)
                    derniere = std::max(derniere, y);
                if (y < bas && (a[k] > 300) != (b[k] > 300))
                    differences++;
            }
        ASSERT_GE(derniere, 0) << nom;
        EXPECT_LT(derniere, bas) << nom << ": the lowest ink at " << derniere << " inside the staff ending at " << bas;
        EXPECT_EQ(differences, 0) << nom << ": the least staff draws what a tall one does";
        if (c.accord) {
            ASSERT_EQ((int8_t)GetCordeElement(juste.E(0)) >> 4, 2) << nom << ": C4 is the chord's third label";
            continue;
        }
        if (c.famille != kFamilleHarmonica)
            continue;
        ASSERT_EQ(GetCaseElement(juste.E(1)), 0) << nom << ": D4 is hole 1 drawn";
        ASSERT_EQ(GetCordeElement(juste.E(1)) & 1, 0) << nom;
        // C4's "+" in the blow band (the first ink there after the time
        // signature): under or over it, its "1" in the hole band, where
        // the header names the holes, and nothing in the draw band.
        BandesHarmonica g;
        GeometrieBandesHarmonica(juste.p, true, &g);
        auto Bande = [&](float ligne) { return std::make_pair((int)(ligne - s) + 3, (int)ligne + 1); };
        const auto souffle = Bande(g.b), aspire = Bande(g.c), trous = Bande(g.d);
        std::vector<int> plus;
        for (int x : Colonnes(a, souffle.first, souffle.second))
            if (x > kPane.left + 105 && x < 300 && (plus.empty() || x <= plus.back() + 2))
                plus.push_back(x);
        ASSERT_FALSE(plus.empty()) << nom << ": C4's breath mark";
        const int x0 = plus.front() - 4, x1 = plus.back() + 4;
        EXPECT_TRUE(EncreEntre(Colonnes(a, trous.first, trous.second), x0, x1)) << nom << ": its hole number";
        EXPECT_FALSE(EncreEntre(Colonnes(a, aspire.first, aspire.second), x0, x1)) << nom << ": the draw band";
    }
}

}  // namespace bre_tablatures_dessin_test

namespace bre_tablatures_dessin_test {

// C4, D4 and F4 on rows 1, 2 and 3 of the accordion, at the default
// number size and a large one: each button number is written on its own
// row's line (its ink centred on the line, within the line's band), so
// none reads as the row above and the top row's stays in the area. A
// number's ink is what a rest in its place (never drawn on an accordion
// tablature staff) takes away.
TEST(DessinTablaturesBandes, AccordionNumbersStandOnTheirOwnRowLine)
{
    const std::vector<ElementTest> notes = {{60, kNoire, 0}, {62, kNoire, 0}, {65, kNoire, 0}, {60, kNoire, 0}};
    auto Dessin = [](const std::vector<ElementTest> &n, uint8_t taille, std::unique_ptr<Score> &garde) {
        garde = std::make_unique<Score>(kFamilleAccordeon, n);
        Score *sc = garde.get();
        AccordeonTablature &c = (*sc)->accordeon;
        c.mainDroite[2][1][0] = 62;
        c.mainDroite[3][2][0] = 65;
        if (taille)
            (*sc)->styles[0].taille = taille;
        InvalideTablaturePortee(sc->p);
        sc->Dessine();
        return sc->Image();
    };
    for (uint8_t taille : {(uint8_t)0, (uint8_t)18}) {
        const std::string nom = "size " + std::to_string(taille);
        std::unique_ptr<Score> sc;
        const std::vector<uint32_t> image = Dessin(notes, taille, sc);
        WritePortArtifact("TablatureAccordeonRangees " + nom + ".png", sc->o.port, 640, 220);
        const int s = (int)(*sc)->interligneEcran;
        const int haut = (*sc->p)->bornes.top + (*sc)->yEcran;
        EXPECT_EQ(s, EchelleResolution((taille ? taille : 10) + 4)) << nom;
        // Rows 1, 2, 3 are lines 2, 1, 0 (the first row lowest).
        const int lignes[] = {2, 1, 0};
        for (int k = 0; k < 3; k++) {
            ASSERT_EQ(LigneNoteAccordeon(sc->operator->(), sc->E(k)), lignes[k]) << nom << " note " << k;
            const int y = YLigneAccordeon(sc->p, lignes[k]);
            std::vector<ElementTest> sans = notes;
            sans[(size_t)k].hauteur = -1;
            std::unique_ptr<Score> autre;
            const Difference d(image, Dessin(sans, taille, autre));
            ASSERT_GE(d.n, 5) << nom << " note " << k;
            EXPECT_LT(d.droite - d.gauche, 2 * s) << nom << " note " << k << ": one number";
            EXPECT_LE(std::abs((d.haut + d.bas) / 2 - y), 2)
                << nom << " note " << k << ": ink " << d.haut << ".." << d.bas << " on the line at " << y;
            EXPECT_GT(d.haut, y - s / 2) << nom << " note " << k << ": within its band";
            EXPECT_LT(d.bas, y + s / 2) << nom << " note " << k;
            EXPECT_GE(d.haut, haut) << nom << " note " << k << ": inside the area";
        }
    }
}

}  // namespace bre_tablatures_dessin_test

namespace bre_tablatures_dessin_test {

// The 3/4 at the head of a harmonica (bands downward and upward) and an
// accordion staff: its two figures grow towards the tablature's height
// (the three bands, the three rows), as a standard staff's take its four
// spacings, no wider than the room a standard one and its space after
// leave, around the point the header gives (midway between the blow and
// draw lines; one spacing under the rows' top), inside the staff and
// clear of the first note. Its ink is all there is between the system's
// start line and the first note.
TEST(DessinTablaturesBandes, ATablatureTimeSignatureTakesTheTablatureHeight)
{
    const std::vector<ElementTest> notes = {{60, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}};
    struct Cas {
        int32_t famille;
        bool versLeHaut;
        const char *nom;
    };
    for (const Cas &c : {Cas{kFamilleHarmonica, false, "harmonica down"}, Cas{kFamilleHarmonica, true, "harmonica up"},
                         Cas{kFamilleAccordeon, false, "accordion"}}) {
        const std::string nom = c.nom;
        Score sc(c.famille, notes, 0, c.versLeHaut);
        SetSignaturePartition(sc.f.partition, 3, 4);
        sc.f.Metriques();
        sc.Dessine();
        WritePortArtifact("TablatureChiffrage " + nom + ".png", sc.o.port, 640, 220);
        const std::vector<uint32_t> a = sc.Image();
        const int haut = (*sc.p)->bornes.top, bas = haut + (*sc.p)->hauteurFenetre;
        const int zone = haut + sc->yEcran, fond = zone + sc->hauteurEcran;
        auto Encres = [&](int x) {
            int n = 0;
            for (int y = zone; y < fond; y++)
                n += a[(size_t)y * 640 + (size_t)x] > 300;
            return n;
        };
        int debut = kPane.left + 60;
        while (debut < 300 && Encres(debut) < (fond - zone) / 2)
            debut++;
        int premiere = debut + 1;
        while (premiere < 640 && Encres(premiere) == 0)
            premiere++;
        ASSERT_LT(debut, 300) << nom << ": the system's start line";
        int fin = premiere;
        while (fin < 640 && Encres(fin) > 0)
            fin++;
        int n = 0, dessus = 9999, dessous = -1, gauche = 9999, droite = -1;
        for (int y = haut; y < bas; y++)
            for (int x = debut + 1; x < fin; x++)
                if (a[(size_t)y * 640 + (size_t)x] > 300) {
                    n++;
                    dessus = std::min(dessus, y);
                    dessous = std::max(dessous, y);
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        ASSERT_GE(n, 20) << nom << ": the signature";
        const float h = (float)sc->hauteurEcran, s = sc->interligneEcran;
        EXPECT_LT(droite - gauche, (int)(1.5f * s))
            << nom << ": one column of figures clear of the first note, " << gauche << ".." << droite;
        float y;
        if (c.famille == kFamilleHarmonica) {
            BandesHarmonica g;
            GeometrieBandesHarmonica(sc.p, true, &g);
            y = (g.b + g.c) / 2.0f;
        } else {
            y = (float)zone + s;
        }
        EXPECT_GE(dessous - dessus, (int)(0.8f * h)) << nom << ": " << dessus << ".." << dessous << " for " << h;
        EXPECT_LE(dessous - dessus, (int)h + 2) << nom;
        EXPECT_LE(std::abs((dessus + dessous) / 2 - (int)y), 3) << nom << ": around " << y;
        EXPECT_GE(dessus, haut) << nom << ": inside the staff";
        EXPECT_LT(dessous, bas) << nom;
    }
}

}  // namespace bre_tablatures_dessin_test

namespace bre_tablatures_dessin_test {

// Bands upward under a staff of notes, as the settings dialog leaves them:
// a C E G chord writes its E and C one and two spacings above the top
// note's hole number, an extra offset raises them all, and still every
// number stands under the staff's own bottom line, a spacing clear of it.
TEST(DessinTablaturesBandes, UpwardChordLabelsStayUnderTheStaffsLines)
{
    const std::vector<ElementTest> accord = {
        {60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0}, {62, kNoire, 0}};
    for (int8_t decalage : {(int8_t)0, (int8_t)6}) {
        const std::string nom = "offset " + std::to_string(decalage);
        Score sc(kFamilleHarmonica, accord, 0, true, decalage);
        sc.Dessine();
        WritePortArtifact("TablatureAccordVersLeHaut " + nom + ".png", sc.o.port, 640, 220);
        ASSERT_EQ((int8_t)GetCordeElement(sc.E(0)) >> 4, 2) << nom;
        const std::vector<uint32_t> a = sc.Image();
        // The staff's bottom line; the first ink under it right of the
        // header, in bar 1.
        const int ligne = (*sc.p)->bornes.top + (*sc.p)->ligneBaseFenetre;
        int dessus = -1;
        for (int y = 0; y < 220 && dessus < 0; y++)
            for (int x = kPane.left + 110; x < 300; x++)
                if (a[(size_t)y * 640 + (size_t)x] > 300) {
                    dessus = y;
                    break;
                }
        ASSERT_GE(dessus, 0) << nom;
        EXPECT_GT(dessus, ligne + (int)(*sc.p)->interligneFenetre)
            << nom << ": the highest number's ink at " << dessus << ", the staff's bottom line at " << ligne;
        const int bas = (*sc.p)->bornes.top + (*sc.p)->hauteurFenetre;
        int dessous = -1;
        for (int y = 0; y < 220; y++)
            for (int x = kPane.left + 110; x < 300; x++)
                if (a[(size_t)y * 640 + (size_t)x] > 300)
                    dessous = y;
        EXPECT_LT(dessous, bas) << nom << ": the staff holds the bands";
    }
}

}  // namespace bre_tablatures_dessin_test
