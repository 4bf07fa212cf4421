// What an imported MusicXML file puts on paper: each file opened as File >
// Open opens it, shown in page view, its pages exported as PDF through the
// export routine and read back from pdftoppm's pixels and pdftotext's
// text: chord diagrams above the staff, dynamics and tempo marks clear of
// the notes, whole chord symbols, a clef or key change inside a bar, a
// grand staff's repeat dots.
#include "DemosMuseScoreTestSupport.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PageEncreTestSupport.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLignesTexte.h"
#include "BRETEXT.h"
#include "DessinTestSupport.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Preferences.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace papier_music_xml_test {

namespace {

using page_encre::Lignes;
using page_encre::Page;

std::string Fixture(const std::string &nom)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/musicxml/papier/" + nom;
}

class PapierMusicXML : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        UsePrivateFontConfig();
        TeloGetFontList();
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
    }
    void TearDown() override
    {
        Ferme();
        ProcIdleDialogue = nullptr;
        AvecDocuments::TearDown();
    }
    void Ferme()
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = nullptr;
    }
    // Opens a file as File > Open does and shows it in page view.
    bool OuvreEnPage(const std::string &chemin)
    {
        Ferme();
        doc = AlloueDocument();
        if (!doc || OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) != 1)
            return false;
        TraiteMenuVues(doc, kItemVuePage);
        return true;
    }
    // The pages of the PDF export at the score's paper, read at 150 dpi.
    std::vector<Page> PagesPdf(const std::string &nom)
    {
        std::vector<Page> pages;
        const Rect &papier = doc->natif.rectPage;
        const int16_t largeur = PointsVersDixiemesExport(papier.right - papier.left),
                      hauteur = PointsVersDixiemesExport(papier.bottom - papier.top);
        const std::string pdf = TestPath(nom + ".pdf");
        char chemin[600];
        snprintf(chemin, sizeof chemin, "%s", pdf.c_str());
        EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPDF, largeur, hauteur, 150, chemin, 1, 9999, 0, 0));
        EXPECT_EQ(RunCommand({"pdftoppm", "-r", "150", "-gray", "-png", pdf, TestPath(nom)}), 0);
        if (const char *garde = getenv("PAPIER_MUSICXML_GARDE"))
            RunCommand({"cp", pdf, std::string(garde) + "/" + nom + ".pdf"});
        for (int k = 1; k < 100; k++) {
            std::string png;
            for (const char *modele : {"%s-%d.png", "%s-%02d.png", "%s-%03d.png"}) {
                char c[700];
                snprintf(c, sizeof c, modele, TestPath(nom).c_str(), k);
                if (Existe(c))
                    png = c;
            }
            if (png.empty())
                break;
            pages.push_back(page_encre::LitPagePng(png));
            if (const char *garde = getenv("PAPIER_MUSICXML_GARDE"))
                RunCommand({"cp", png, std::string(garde) + "/" + nom + "-" + std::to_string(k) + ".png"});
        }
        return pages;
    }
    SDoc *doc = nullptr;
};

// Rows of [y0, y1) holding a dark run of at least `longueur` pixels within
// [x0, x1): the lines of a chord grid.
int LignesLongues(const Page &p, int x0, int x1, int y0, int y1, int longueur)
{
    int n = 0;
    for (int y = std::max(y0, 0); y < y1 && y < p.hauteur; y++) {
        int run = 0, plus = 0;
        for (int x = std::max(x0, 0); x < x1 && x < p.largeur; x++) {
            run = p.Sombre(x, y) ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        n += plus >= longueur;
    }
    return n;
}

// The bar lines of a staff between its opening line and its final bar.
std::vector<int> BarresInterieures(const Page &p, const Lignes &l)
{
    std::vector<int> r;
    for (int x : page_encre::Barres(p, l))
        if (x < l.droite - 2 * l.sp)
            r.push_back(x);
    return r;
}

std::string TextePdf(const std::string &pdf)
{
    int statut = -1;
    return RunProgram({"pdftotext", pdf, "-"}, &statut, 60000);
}

// A word's box on the page's first sheet, in pixels at 150 dpi (from
// pdftotext's boxes, in points); false when the word is not there.
struct Boite {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool BoiteMot(const std::string &pdf, const std::string &mot, Boite *b)
{
    int statut = -1;
    const std::string boites = RunProgram({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}, &statut, 60000);
    const size_t k = boites.find(">" + mot + "</word>");
    const size_t debut = k == std::string::npos ? k : boites.rfind("<word", k);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (debut == std::string::npos ||
        sscanf(boites.c_str() + debut, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1,
               &y1) != 4)
        return false;
    const double f = 150.0 / 72.0;
    *b = Boite{(int)(x0 * f), (int)(y0 * f), (int)(x1 * f + 0.5), (int)(y1 * f + 0.5)};
    return true;
}

// Every box of a word on the page's first sheet, in the same pixels.
std::vector<Boite> BoitesMot(const std::string &pdf, const std::string &mot)
{
    int statut = -1;
    const std::string boites = RunProgram({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}, &statut, 60000);
    std::vector<Boite> r;
    const double f = 150.0 / 72.0;
    for (size_t k = boites.find(">" + mot + "</word>"); k != std::string::npos;
         k = boites.find(">" + mot + "</word>", k + 1)) {
        const size_t debut = boites.rfind("<word", k);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (debut != std::string::npos &&
            sscanf(boites.c_str() + debut, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0,
                   &x1, &y1) == 4)
            r.push_back(Boite{(int)(x0 * f), (int)(y0 * f), (int)(x1 * f + 0.5), (int)(y1 * f + 0.5)});
    }
    return r;
}

bool Croisent(const Boite &a, const Boite &b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

} // namespace

// Each reproducer exported as PDF and read back from its pixels and text:
// what the file holds reaches the page, where a reader looks for it.
TEST_F(PapierMusicXML, EachFileExportsWhatItHoldsClearOfTheNotes)
{
    enum Verifie { kGrilles, kNuances, kTempo, kAccords, kUneMesure, kPointsReprise, kSeconde, kNolet, kTirets, kBarreSuivie };
    const struct {
        const char *nom;
        Verifie verifie;
        int attendu;
    } cas[] = {
        // A grid (its five fret lines) over each of the four bars, above
        // the staff, clear of the chords' heads and ledger lines.
        {"guitar", kGrilles, 4},
        {"guitar_1staff", kGrilles, 4},
        // mf and p under their bars, below the bottom line and the heads;
        // the bold "Allegretto" over bar 1.
        {"dynpos_scaled", kNuances, 2},
        // A metronome mark alone, over notes above the staff.
        {"metronome", kTempo, 48},
        // Six symbols, two of them over the first note.
        {"chords2", kAccords, 6},
        // Bar lines inside the system: a 4/4 bar holding the clef (and
        // key) change stays one bar.
        {"midclef", kUneMesure, 1},
        {"midbar_clef", kUneMesure, 1},
        {"clefkey", kUneMesure, 1},
        // The repeat bars of the piano's grand staff: their dots in each
        // staff's middle spaces, none in the gap the bar line crosses.
        {"rich", kPointsReprise, 0},
        // Bar 2's third beat: the upper voice's G5 (stem up) beside the
        // lower voice's F5 (stem down), two heads' width, not one blob.
        {"two-voices", kSeconde, 2},
        // A quarter triplet D3 G3 A3 over a bass staff, stems up: its
        // bracket, high over the stems, reaches the A3's stem with its
        // hook (as Reunion's bar 8).
        {"triplet", kNolet, 0},
        // "cresc." and its dashes under bar 1 and on under bar 2, which
        // starts the next system, as a worded hairpin.
        {"cresc", kTirets, 8},
        // A beam from the bass staff to the treble: each of its lines
        // runs unbroken from the first stem to the last, through the
        // stems of both staves (sixteenths C3 E3 G4 C5 in each of two bars;
        // Reunion's closing run of 32nds from D2 up to F#5).
        {"crossbeam-rise", kBarreSuivie, 2},
        {"crossbeam32", kBarreSuivie, 3},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(OuvreEnPage(Fixture(std::string(c.nom) + ".musicxml")));
        const std::vector<Page> pages = PagesPdf(c.nom);
        ASSERT_FALSE(pages.empty());
        const Page &p = pages[0];
        const std::vector<Lignes> portees = page_encre::Portees(p);
        ASSERT_FALSE(portees.empty());
        const Lignes &l = portees[0];
        const int sp = (int)l.sp;
        switch (c.verifie) {
        case kGrilles: {
            std::vector<int> barres = BarresInterieures(p, l);
            barres.insert(barres.begin(), l.gauche + 3 * sp);
            barres.push_back(l.droite);
            int grilles = 0;
            for (size_t b = 0; b + 1 < barres.size(); b++) {
                // Fret lines: rows two spaces wide and more, from eleven
                // spaces above the staff to half a space above it.
                const int lignes =
                    LignesLongues(p, barres[b], barres[b + 1], (int)(l.y[0] - 11 * l.sp), (int)(l.y[0] - l.sp / 2),
                                  2 * sp);
                grilles += lignes >= 5;
            }
            EXPECT_EQ(grilles, c.attendu);
            break;
        }
        case kNuances: {
            const std::vector<int> barres = BarresInterieures(p, l);
            ASSERT_GE(barres.size(), 1u);
            const int debut[2] = {l.gauche + 3 * sp, barres[0]}, fin[2] = {barres[0], l.droite - 2 * sp};
            int marques = 0;
            for (int b = 0; b < 2; b++)
                marques += page_encre::EncreHorsLignes(p, l, debut[b], fin[b], (int)(l.Bas() + 1.2f * l.sp),
                                                       (int)(l.Bas() + 9 * l.sp)) > sp * sp / 2;
            EXPECT_EQ(marques, c.attendu) << "marks under the bars";
            EXPECT_GT(page_encre::EncreHorsLignes(p, l, l.gauche, barres[0], (int)(l.y[0] - 8 * l.sp),
                                                  (int)(l.y[0] - l.sp)),
                      sp * sp)
                << "the tempo words over bar 1";
            const std::string texte = TextePdf(TestPath(std::string(c.nom) + ".pdf"));
            EXPECT_NE(texte.find("Allegretto"), std::string::npos) << texte;
            break;
        }
        case kTempo: {
            const std::string texte = TextePdf(TestPath(std::string(c.nom) + ".pdf"));
            EXPECT_NE(texte.find("= " + std::to_string(c.attendu)), std::string::npos) << texte;
            // Over the high notes' heads and ledger lines.
            EXPECT_GT(page_encre::EncreHorsLignes(p, l, l.gauche, l.droite, (int)(l.y[0] - 9 * l.sp),
                                                  (int)(l.y[0] - 2.5f * l.sp)),
                      sp * sp / 2);
            break;
        }
        case kAccords: {
            const std::string texte = TextePdf(TestPath(std::string(c.nom) + ".pdf"));
            // The flats are the music font's, which pdftotext leaves out.
            for (const char *mot : {"Fmi7", "B79", "Cmi7/B", "G13", "C7sus4", "A7Add+11"})
                EXPECT_NE(texte.find(mot), std::string::npos) << mot << " in " << texte;
            // Every name above the staff.
            EXPECT_GT(page_encre::EncreHorsLignes(p, l, l.gauche, l.droite, (int)(l.y[0] - 5 * l.sp),
                                                  (int)(l.y[0] - l.sp)),
                      c.attendu * sp * sp / 2);
            break;
        }
        case kPointsReprise: {
            int joints = 0, points = 0;
            for (size_t k = 0; k + 1 < portees.size(); k++) {
                const Lignes &h = portees[k], &b = portees[k + 1];
                const int y0 = (int)(h.Bas() + 0.4f * h.sp), y1 = (int)(b.y[0] - 0.4f * b.sp);
                if (y1 - y0 < 2 * sp)
                    continue;
                for (int x = std::max(h.gauche, b.gauche) + 3 * sp; x < std::min(h.droite, b.droite); x++) {
                    // A bar line through the gap, thick (a repeat's).
                    const bool epaisse = p.Encre(x, x + std::max(2, sp / 3), y0, y1) >= 0.95f;
                    if (!epaisse)
                        continue;
                    joints++;
                    int encre = 0;
                    for (int dx = -2 * sp; dx <= 2 * sp; dx++)
                        if (p.Encre(x + dx, x + dx + 1, y0, y1) < 0.9f)
                            encre += (int)(p.Encre(x + dx, x + dx + 1, y0, y1) * (y1 - y0) + 0.5f);
                    points += encre;
                    x += 2 * sp;
                }
            }
            EXPECT_GE(joints, 2) << "thick bar lines through a grand staff's gap";
            EXPECT_LE(points, c.attendu + sp) << "dots in the gap";
            break;
        }
        case kSeconde: {
            const std::vector<int> barres = BarresInterieures(p, l);
            ASSERT_EQ(barres.size(), 1u);
            const std::vector<std::pair<int, int>> symboles =
                page_encre::Symboles(p, l, barres[0] + sp / 2, l.droite - sp / 2);
            // Beats 1, 2, the two heads of beat 3 (apart or touching), the
            // rest of beat 4.
            ASSERT_GE(symboles.size(), 4u);
            ASSERT_LE(symboles.size(), 5u);
            const size_t n = symboles.size();
            EXPECT_GE(symboles[n - 2].second - symboles[2].first, c.attendu * sp) << "the second's heads";
            EXPECT_LT(symboles[1].second - symboles[1].first, 2 * sp) << "a lone head";
            break;
        }
        case kNolet: {
            const std::vector<int> barres = BarresInterieures(p, l);
            ASSERT_GE(barres.size(), 1u);
            // Columns of bar 1 holding ink in a band of rows.
            auto colonnes = [&](float de, float a) {
                std::pair<int, int> r(-1, -1);
                for (int x = l.gauche + 4 * sp; x < barres[0]; x++)
                    if (p.Encre(x, x + 1, (int)(l.y[0] - de * l.sp), (int)(l.y[0] - a * l.sp)) > 0) {
                        if (r.first < 0)
                            r.first = x;
                        r.second = x;
                    }
                return r;
            };
            // The A3's stem reaches 3.5 spaces over the top line, the
            // bracket's end and hook stand over it.
            const std::pair<int, int> tiges = colonnes(3.3f, 2.6f), crochet = colonnes(9.0f, 3.7f);
            ASSERT_GE(tiges.first, 0);
            ASSERT_GE(crochet.first, 0) << "no bracket";
            EXPECT_GE(crochet.second, tiges.second - 1) << "the bracket ends before the last stem";
            break;
        }
        case kTirets: {
            const std::string texte = TextePdf(TestPath(std::string(c.nom) + ".pdf"));
            EXPECT_NE(texte.find("cresc."), std::string::npos) << texte;
            // The row under the first system's staff holding the most short
            // dark runs.
            int tirets = 0;
            for (int y = (int)(l.Bas() + l.sp); y < (int)(l.Bas() + 6 * l.sp); y++) {
                int n = 0, run = 0;
                for (int x = l.gauche + 4 * sp; x <= l.droite; x++) {
                    if (p.Sombre(x, y)) {
                        run++;
                        continue;
                    }
                    n += run >= 2 && run <= sp;
                    run = 0;
                }
                tirets = std::max(tirets, n);
            }
            EXPECT_GE(tirets, c.attendu) << "the dashes after the word";
            // Bar 2 starts the next system: the dashes go on under it after
            // "(cresc.)" at the word's size, not at the staff's height.
            ASSERT_GE(portees.size(), 2u);
            const Lignes &suite = portees[1];
            int haut = -1, bas = -1;
            for (int y = (int)(suite.Bas() + 2 * suite.sp); y < (int)(suite.Bas() + 8 * suite.sp); y++)
                if (page_encre::EncreHorsLignes(p, suite, suite.gauche + 3 * sp, suite.gauche + 12 * sp, y, y + 1) > 0) {
                    haut = haut < 0 ? y : haut;
                    bas = y;
                }
            ASSERT_GE(haut, 0) << "the continued word";
            EXPECT_LT(bas - haut, 2 * sp) << "the continued word's height";
            break;
        }
        case kBarreSuivie: {
            ASSERT_GE(portees.size(), 2u);
            const Lignes &h = portees[0], &b = portees[1];
            // The gap between the staves, clear of their heads.
            const int y0 = (int)(h.Bas() + 0.6f * h.sp), y1 = (int)(b.y[0] - 0.6f * b.sp);
            ASSERT_GT(y1 - y0, 4 * sp);
            // The runs down a column of the gap: of dark pixels, or (for a
            // thin stem, which the rendering greys over two columns) of any
            // ink in the column or the next.
            auto traits = [&](int x, bool fin) {
                auto encre = [&](int y) {
                    return fin ? std::max(p.Noirceur(x, y), p.Noirceur(x + 1, y)) >= 48 : p.Sombre(x, y);
                };
                std::vector<std::pair<int, int>> r;
                for (int y = y0; y < y1; y++) {
                    if (!encre(y))
                        continue;
                    const int debut = y;
                    while (y < y1 && encre(y))
                        y++;
                    r.push_back({debut, y});
                }
                return r;
            };
            // Stems: columns with a run over one and a half spaces long (a
            // beam line is half a space thick) that stops short of one of
            // the staves (a bar line crosses the whole gap), gathered into
            // one beam's stems while they stand less than four spaces apart.
            std::vector<std::vector<int>> faisceaux;
            for (int x = std::max(h.gauche, b.gauche) + 3 * sp; x < std::min(h.droite, b.droite); x++) {
                bool tige = false, barre = false;
                for (const auto &t : traits(x, true)) {
                    tige = tige || t.second - t.first > 3 * sp / 2;
                    barre = barre || (t.first <= y0 && t.second >= y1);
                }
                if (!tige || barre)
                    continue;
                if (faisceaux.empty() || x - faisceaux.back().back() > 4 * sp)
                    faisceaux.push_back({});
                faisceaux.back().push_back(x);
            }
            ASSERT_FALSE(faisceaux.empty()) << "no stems in the gap";
            for (const std::vector<int> &tiges : faisceaux) {
                ASSERT_GT(tiges.back() - tiges.front(), 2 * sp) << "one stem alone at x " << tiges.front();
                // Between two stems, every column crosses each beam line.
                int trous = 0, premier = -1;
                for (int x = tiges.front(); x <= tiges.back(); x++) {
                    bool pres = false;
                    for (int t : tiges)
                        pres = pres || abs(x - t) <= 1;
                    if (pres || (int)traits(x, false).size() >= c.attendu)
                        continue;
                    trous++;
                    premier = premier < 0 ? x : premier;
                }
                EXPECT_EQ(trous, 0) << "columns short of " << c.attendu << " beam lines between the stems at x "
                                    << tiges.front() << " and " << tiges.back() << ", the first at x " << premier;
            }
            break;
        }
        case kUneMesure: {
            // As many bars as the file has: no bar line where the clef or
            // key changes.
            const int attendu = c.attendu;
            EXPECT_EQ((int)BarresInterieures(p, l).size(), attendu) << "bar lines inside the system";
            break;
        }
        }
    }
}

// The signs and words of a MuseScore lead sheet's jumps, on two unbracketed
// staves: the segno and coda printed once, over the system's top staff,
// the coda ending before its bar's chord name; the To Coda written as the
// music font's coda sign (SMuFL's in the file); two lines of words under
// one another; the metronome's closing parenthesis right after its number.
TEST_F(PapierMusicXML, JumpSignsAndWordsPrintOnceEachClearOfTheirNeighbours)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("jumps.musicxml")));
    const std::vector<Page> pages = PagesPdf("jumps");
    ASSERT_FALSE(pages.empty());
    const Page &p = pages[0];
    const std::vector<Lignes> portees = page_encre::Portees(p);
    ASSERT_EQ(portees.size(), 2u);
    const Lignes &haut = portees[0], &bas = portees[1];
    const int sp = (int)haut.sp;
    const std::vector<int> barres = BarresInterieures(p, haut);
    ASSERT_EQ(barres.size(), 3u);
    const std::string pdf = TestPath("jumps.pdf");
    const std::string texte = TextePdf(pdf);

    // The segno over bar 2's opening: above the top staff, nothing above
    // the lower one (whose band holds no other ink there).
    const int x0 = barres[0] - 3 * sp, x1 = barres[0] + 3 * sp;
    EXPECT_GT(page_encre::EncreHorsLignes(p, haut, x0, x1, (int)(haut.y[0] - 7 * haut.sp), (int)(haut.y[0] - sp)),
              sp * sp / 2)
        << "the segno over the top staff";
    EXPECT_EQ(page_encre::EncreHorsLignes(p, bas, x0, x1, (int)(bas.y[0] - 7 * bas.sp), (int)(bas.y[0] - sp)), 0)
        << "a segno over the lower staff";
    // The To Coda at bar 2's end: a sign over the top staff only, and no
    // character of the text font standing for it.
    const int xc0 = barres[1] - 4 * sp, xc1 = barres[1] + sp / 2;
    EXPECT_GT(page_encre::EncreHorsLignes(p, haut, xc0, xc1, (int)(haut.y[0] - 9 * haut.sp), (int)(haut.y[0] - sp)),
              sp * sp / 2)
        << "the To Coda's sign";
    EXPECT_EQ(page_encre::EncreHorsLignes(p, bas, xc0, xc1, (int)(bas.y[0] - 7 * bas.sp), (int)(bas.y[0] - sp)), 0);
    EXPECT_EQ(texte.find("\xee\x81\x88"), std::string::npos) << "SMuFL's coda drawn in the text font";

    // The coda of bar 4 stands left of the chord name of its first note:
    // nothing over the name's columns, the sign's ink just before them.
    Boite nom;
    ASSERT_TRUE(BoiteMot(pdf, "F7sus", &nom)) << texte;
    EXPECT_EQ(page_encre::EncreHorsLignes(p, haut, nom.x0, nom.x1, nom.y0 - 4 * sp, nom.y0 - 1), 0)
        << "ink over the chord name";
    EXPECT_GT(page_encre::EncreHorsLignes(p, haut, nom.x0 - 3 * sp, nom.x0, nom.y0 - 2 * sp, nom.y1 + sp),
              sp * sp / 2)
        << "the coda before the chord name";
    EXPECT_EQ(page_encre::EncreHorsLignes(p, bas, nom.x0 - 3 * sp, nom.x1, (int)(bas.y[0] - 7 * bas.sp),
                                          (int)(bas.y[0] - sp)),
              0)
        << "a coda over the lower staff";

    // "Solo over form" and "After solos, D.C al Coda": the second line
    // under the first, not over it.
    Boite solo, apres;
    ASSERT_TRUE(BoiteMot(pdf, "Solo", &solo)) << texte;
    ASSERT_TRUE(BoiteMot(pdf, "After", &apres)) << texte;
    EXPECT_GE(apres.y0, solo.y1 - 1) << "the words' lines overlap";
    EXPECT_LT(apres.y0, solo.y1 + 2 * sp) << "the second line far from the first";
    EXPECT_NEAR(apres.x0, solo.x0, sp / 2) << "the lines start together";

    // "Allegretto (♩ = 84)": no blank before the parenthesis.
    EXPECT_NE(texte.find("= 84)"), std::string::npos) << texte;
}

// Saved as a native document and opened again, the lead sheet still
// prints its segno and To Coda once, over the top staff: the staves keep
// which of them show the system's marks. A staff of a file without that
// byte (every older file) shows them as before, and so does a staff the
// score never marked.
TEST_F(PapierMusicXML, TheTopStaffOfTheMarksSurvivesANativeSave)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("jumps.musicxml")));
    ASSERT_GE((*doc->partitionCourante)->nbPortees, 2);
    const std::string natif = TestPath("jumps.zel");
    ASSERT_EQ(SauveDocumentVersChemin(doc, natif.c_str(), kTypeNatif, 0, false), 1);
    ASSERT_TRUE(OuvreEnPage(natif));
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_GE((*partition)->nbPortees, 2);
    EXPECT_EQ((*(*partition)->portees[0])->renvoisEnPage, 1);
    EXPECT_EQ((*(*partition)->portees[1])->renvoisEnPage, 0);
    const std::vector<Page> pages = PagesPdf("jumps-natif");
    ASSERT_FALSE(pages.empty());
    const std::vector<Lignes> portees = page_encre::Portees(pages[0]);
    ASSERT_EQ(portees.size(), 2u);
    const Lignes &haut = portees[0], &bas = portees[1];
    const int sp = (int)haut.sp;
    const std::vector<int> barres = BarresInterieures(pages[0], haut);
    ASSERT_EQ(barres.size(), 3u);
    // The segno over bar 2's opening, over the top staff only.
    const int x0 = barres[0] - 3 * sp, x1 = barres[0] + 3 * sp;
    EXPECT_GT(page_encre::EncreHorsLignes(pages[0], haut, x0, x1, (int)(haut.y[0] - 7 * haut.sp),
                                          (int)(haut.y[0] - sp)),
              sp * sp / 2);
    EXPECT_EQ(page_encre::EncreHorsLignes(pages[0], bas, x0, x1, (int)(bas.y[0] - 7 * bas.sp), (int)(bas.y[0] - sp)),
              0)
        << "a segno over the lower staff after the native save";
}

// Chord names over a melody reaching C6 (two ledger lines): the line of
// the system rises until the names stand clear over the heads, ledger
// lines and stems; the tempo mark goes over the names. Where no note
// comes near (evening-song), the names keep their own place just over
// the staff, the tempo mark still clear of them.
TEST_F(PapierMusicXML, ChordNamesStandClearOverHighNotesAndTempoOverThem)
{
    std::vector<Page> pages;
    std::vector<Lignes> portees;
    std::string pdf;
    // A flute's staff, and a piano's two staves with the melody and its
    // names on the upper one.
    for (const char *fichier : {"high-chords", "high-chords-piano"}) {
        SCOPED_TRACE(fichier);
        ASSERT_TRUE(OuvreEnPage(Fixture(std::string(fichier) + ".musicxml")));
        pages = PagesPdf(fichier);
        ASSERT_FALSE(pages.empty());
        portees = page_encre::Portees(pages[0]);
        ASSERT_FALSE(portees.empty());
        const Lignes &l = portees[0];
        const int sp = (int)l.sp;
        pdf = TestPath(std::string(fichier) + ".pdf");
        const std::vector<Boite> tempo = BoitesMot(pdf, "Allegro");
        ASSERT_EQ(tempo.size(), 1u) << TextePdf(pdf);
        for (const char *nom : {"C", "Am", "F", "G7"}) {
            const std::vector<Boite> boites = BoitesMot(pdf, nom);
            ASSERT_FALSE(boites.empty()) << nom << " in " << TextePdf(pdf);
            for (const Boite &b : boites) {
                SCOPED_TRACE(nom);
                // The name's ink, from its box's top down to its first blank
                // row, ends inside the box, and nothing else is inked there
                // or in the row under it: no head, ledger line or stem joins
                // or reaches into the name.
                auto encre = [&](int y) { return page_encre::EncreHorsLignes(pages[0], l, b.x0, b.x1, y, y + 1); };
                int y = b.y0;
                while (y < b.y1 + sp && encre(y) == 0)
                    y++;
                while (y < b.y1 + sp && encre(y) > 0)
                    y++;
                EXPECT_LE(y, b.y1) << "note ink joining the name";
                EXPECT_EQ(page_encre::EncreHorsLignes(pages[0], l, b.x0, b.x1, y, b.y1 + 2), 0)
                    << "note ink under the name, inside its box";
                // Over the C6's head and its two ledger lines.
                EXPECT_LT(y, (int)(l.y[0] - 3 * l.sp));
                EXPECT_FALSE(Croisent(b, tempo[0])) << "the tempo mark over a name";
            }
        }
        // The whole line at one height.
        const Boite f = BoitesMot(pdf, "F")[0], g = BoitesMot(pdf, "G7").back();
        EXPECT_NEAR(f.y1, g.y1, 2);
    }

    ASSERT_TRUE(OuvreEnPage(Fixture("evening-song.musicxml")));
    pages = PagesPdf("evening-song");
    ASSERT_FALSE(pages.empty());
    portees = page_encre::Portees(pages[0]);
    ASSERT_FALSE(portees.empty());
    pdf = TestPath("evening-song.pdf");
    const std::vector<Boite> allegretto = BoitesMot(pdf, "Allegretto"), am = BoitesMot(pdf, "Am"),
                             c = BoitesMot(pdf, "C");
    ASSERT_EQ(allegretto.size(), 1u) << TextePdf(pdf);
    ASSERT_EQ(am.size(), 1u);
    ASSERT_FALSE(c.empty());
    for (const Boite &b : c)
        EXPECT_FALSE(Croisent(b, allegretto[0])) << "\"Allegretto\" over the C";
    // Bar 4's Am over E5 D5 C5 C5: at its own place, under two spaces
    // over the top line.
    const Lignes &haut = portees[0];
    EXPECT_GE(am[0].y1, (int)(haut.y[0] - 2 * haut.sp));
    EXPECT_LT(am[0].y1, (int)haut.y[0]);
}

// Chord symbols print at the size the file gives them, as its lyrics do:
// without sizes of their own both take the file's defaults and print alike
// (not the chord line's smaller size of a new staff), and a file's chord
// size of 16 points against lyrics of 10 prints them larger.
TEST_F(PapierMusicXML, ChordSymbolsPrintAtTheFilesSizeAsItsLyricsDo)
{
    struct Cas {
        const char *fichier, *accord, *parole;
        double rapport;
    };
    for (const Cas &c : {Cas{"evening-song", "C", "Sing", 1.0}, Cas{"chord-size", "F", "Hold", 1.6}}) {
        SCOPED_TRACE(c.fichier);
        ASSERT_TRUE(OuvreEnPage(Fixture(std::string(c.fichier) + ".musicxml")));
        ASSERT_FALSE(PagesPdf(c.fichier).empty());
        const std::string pdf = TestPath(std::string(c.fichier) + ".pdf");
        Boite accord, parole;
        ASSERT_TRUE(BoiteMot(pdf, c.accord, &accord)) << TextePdf(pdf);
        ASSERT_TRUE(BoiteMot(pdf, c.parole, &parole)) << TextePdf(pdf);
        const double rapport = (double)(accord.y1 - accord.y0) / (parole.y1 - parole.y0);
        EXPECT_NEAR(rapport, c.rapport, 0.12) << "chord box " << accord.y1 - accord.y0 << " px, lyric box "
                                              << parole.y1 - parole.y0 << " px";
    }
}

// The room a system's top staff takes above its lines holds the chord
// names raised over its high notes and the tempo mark over them: on a
// page without a title they stay inside the page's margin, and on a
// second system they stand clear under the lyrics of the first.
TEST_F(PapierMusicXML, RaisedChordNamesAndTheirTempoMarkHaveTheirRoomOnThePage)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("high-chords.musicxml")));
    std::vector<Page> pages = PagesPdf("high-chords");
    ASSERT_FALSE(pages.empty());
    std::string pdf = TestPath("high-chords.pdf");
    const PageMiseEnPage *page = GetPageMiseEnPage(doc->partitionCourante, 0);
    ASSERT_NE(page, nullptr);
    const int haut = (int)((page->contenu.top - page->papierVue.top) * 150 / 72);
    const std::vector<Boite> allegro = BoitesMot(pdf, "Allegro");
    ASSERT_EQ(allegro.size(), 1u) << TextePdf(pdf);
    EXPECT_GE(allegro[0].y0, haut - 2) << "the tempo mark in the page's top margin";
    // The name under it, its ink clear of the tempo's.
    const std::vector<Boite> c = BoitesMot(pdf, "C");
    ASSERT_FALSE(c.empty());
    EXPECT_GE(c[0].y0, allegro[0].y1);

    ASSERT_TRUE(OuvreEnPage(Fixture("high-chords-second-system.musicxml")));
    pages = PagesPdf("high-chords-second-system");
    ASSERT_FALSE(pages.empty());
    const std::vector<Lignes> portees = page_encre::Portees(pages[0]);
    ASSERT_EQ(portees.size(), 2u);
    pdf = TestPath("high-chords-second-system.pdf");
    const int sp = (int)portees[0].sp;
    std::vector<Boite> syllabes;
    for (const char *s : {"la", "lo", "li", "lu"})
        for (const Boite &b : BoitesMot(pdf, s))
            syllabes.push_back(b);
    ASSERT_EQ(syllabes.size(), 16u) << TextePdf(pdf);
    int basParoles = 0;
    for (const Boite &b : syllabes)
        basParoles = std::max(basParoles, b.y1);
    for (const char *nom : {"Dm", "E7"}) {
        const std::vector<Boite> noms = BoitesMot(pdf, nom);
        ASSERT_EQ(noms.size(), 2u) << nom << " in " << TextePdf(pdf);
        for (const Boite &b : noms) {
            SCOPED_TRACE(nom);
            EXPECT_GE(b.y0, basParoles + sp / 4) << "the name meets the lyrics of the system above";
            // Nothing inked over the name up to the first system's lyrics.
            EXPECT_EQ(page_encre::EncreHorsLignes(pages[0], portees[1], b.x0, b.x1, basParoles + 1, b.y0 - 1), 0);
        }
    }
}

// Voltas over bars with chord names over A5s, as a lead sheet has them: the
// bracket, its label and its hook's foot stand over the names, which keep
// their place over the notes.
TEST_F(PapierMusicXML, VoltasStandOverTheChordNamesOfTheirBars)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("volta-chords.musicxml")));
    const std::vector<Page> pages = PagesPdf("volta-chords");
    ASSERT_FALSE(pages.empty());
    const Page &p = pages[0];
    const std::vector<Lignes> portees = page_encre::Portees(p);
    ASSERT_GE(portees.size(), 1u);
    const Lignes &l = portees[0];
    const int sp = (int)l.sp;
    const std::string pdf = TestPath("volta-chords.pdf");
    // Bars 2 and 3, under the voltas: from bar 2's name to bar 4's, on the
    // first system.
    const std::vector<Boite> dm7 = BoitesMot(pdf, "Dm7"), c = BoitesMot(pdf, "C");
    ASSERT_EQ(dm7.size(), 1u) << TextePdf(pdf);
    ASSERT_GE(c.size(), 2u) << TextePdf(pdf);
    ASSERT_GT(c[1].x0, dm7[0].x0);
    int vus = 0;
    for (const char *nom : {"Dm7", "F"}) {
        SCOPED_TRACE(nom);
        for (const Boite &b : BoitesMot(pdf, nom)) {
            if (b.x0 < dm7[0].x0 || b.x1 > c[1].x0 || std::abs(b.y1 - dm7[0].y1) > 3)
                continue;
            vus++;
            // Nothing over the name's ink and left of it, where the label
            // and the hook of a volta starting at the bar would run into it.
            int haut = b.y0;
            while (haut < b.y1 && page_encre::EncreHorsLignes(p, l, b.x0, b.x1, haut, haut + 1) == 0)
                haut++;
            EXPECT_EQ(page_encre::EncreHorsLignes(p, l, b.x0 - 3 * sp / 2, b.x1 + sp / 2, haut - sp / 3, haut), 0)
                << "ink just over the name";
            EXPECT_EQ(page_encre::EncreHorsLignes(p, l, b.x0 - 3 * sp / 2, b.x0 - 1, b.y0, b.y1), 0)
                << "ink left of the name";
            // And the bracket's line over it.
            EXPECT_GE(LignesLongues(p, b.x0, b.x1 + 3 * sp, b.y0 - 5 * sp, b.y0 - sp / 2, 3 * sp), 1)
                << "no bracket over the name";
        }
    }
    EXPECT_EQ(vus, 2) << "the names of bars 2 and 3";
    // The names stand where they do without voltas, just over the staff.
    EXPECT_NEAR(dm7[0].y1, c[0].y1, 2);
}

// In page view a click on a chord name raised over high notes finds the
// name where it is drawn: the page drawn into the pane, the click on the
// ink of the lowest name over the notes of the first system.
TEST_F(PapierMusicXML, AClickOnARaisedChordNameFindsItWhereItIsDrawn)
{
    Ferme();
    doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OuvreDocumentParType(doc, Fixture("high-chords.musicxml").c_str(), -1, false, kTypeDetecte, 0, true,
                                   true),
              1);
    enum { kLargeur = 700, kHauteur = 500 };
    Offscreen32 o(kLargeur, kHauteur);
    ASSERT_NE(o.port, nullptr);
    doc->rectContenu = LongRect{0, kLargeur, 0, kHauteur};
    doc->offscreenDocument = o.port;
    TraiteMenuVues(doc, kItemVuePage);
    const Rect tout = {0, 0, kHauteur, kLargeur};
    DessineVuePageDansPort(doc, o.port, &tout);
    PartitionHdl partition = doc->partitionCourante;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    ASSERT_NE(page, nullptr);
    ElementPageMep *systeme = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(page) && !systeme; k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            systeme = GetElementPage(page, k);
    ASSERT_NE(systeme, nullptr);
    ASSERT_GT(GetNbEntreesPortee(systeme), 0);
    const PorteeSysteme e = *(const PorteeSysteme *)*systeme->portees;
    const int x0 = std::max<int>(0, e.rectEcran.left), x1 = std::min<int>(kLargeur, e.rectEcran.right);
    // The staff's lines: rows inked across most of the system.
    std::vector<int> lignes;
    for (int y = std::max<int>(0, e.rectEcran.top); y < std::min<int>(kHauteur, e.rectEcran.bottom); y++) {
        int n = 0;
        for (int x = x0; x < x1; x++)
            n += Encre(o.port, x, y) > 300;
        if (n > (x1 - x0) * 3 / 4 && (lignes.empty() || lignes.back() < y - 1))
            lignes.push_back(y);
    }
    ASSERT_GE(lignes.size(), 5u);
    const float sp = (lignes[4] - lignes[0]) / 4.0f;
    // The lowest ink over the C6's head and ledger lines: a name's.
    int yNom = -1, xNom = -1;
    for (int y = (int)(lignes[0] - 3 * sp); y > 0 && yNom < 0; y--)
        for (int x = x0 + (int)(4 * sp); x < x1 && yNom < 0; x++)
            if (Encre(o.port, x, y) > 300)
                yNom = y - 1, xNom = x;
    ASSERT_GE(yNom, 0);
    PorteeHdl portee = GetPortee(partition, 0);
    int16_t mesure = -1, couplet = -1;
    GetMesureCoupletClic(doc, portee, 2, yNom, xNom, &mesure, &couplet);
    EXPECT_GE(mesure, 0) << "no bar under the click on the name at " << xNom << "," << yNom;
    EXPECT_GE(ChercheTexteLigneMesure(portee, 2, mesure, 0), 0) << "no name in bar " << mesure;
    doc->offscreenDocument = nullptr;
}

// A slashed grace note (an acciaccatura) before a quarter: its slash
// rises to the right across the stem, from under the flag on the left,
// not from high on the left down to the stem's side.
TEST_F(PapierMusicXML, AGraceNotesSlashCrossesItsStem)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("grace-slash.musicxml")));
    const std::vector<Page> pages = PagesPdf("grace-slash");
    ASSERT_FALSE(pages.empty());
    const Page &p = pages[0];
    const std::vector<Lignes> portees = page_encre::Portees(p);
    ASSERT_EQ(portees.size(), 1u);
    const Lignes &l = portees[0];
    const float sp = l.sp;
    // The grace note's stem: left of the quarter's stem (the first column
    // dark over three spaces), the column dark the longest.
    auto colonne = [&](int x, int *haut, int *bas) {
        int meilleur = 0;
        for (int y = (int)(l.y[0] - 3 * sp), run = 0; y < (int)l.y[3]; y++) {
            run = p.Sombre(x, y) ? run + 1 : 0;
            if (run > meilleur)
                meilleur = run, *bas = y, *haut = y - run + 1;
        }
        return meilleur;
    };
    int x = l.gauche + (int)(5 * sp), haut = 0, bas = 0;
    for (; x < l.droite; x++)
        if (colonne(x, &haut, &bas) > 3 * sp)
            break;
    ASSERT_LT(x, l.droite) << "no quarter's stem";
    const int quart = x;
    int meilleur = 0;
    for (int k = quart - 2; k > quart - 4 * sp; k--) {
        const int n = colonne(k, &haut, &bas);
        if (n > meilleur)
            meilleur = n, x = k;
    }
    ASSERT_GT(meilleur, 1.2f * sp) << "no grace stem";
    colonne(x, &haut, &bas);
    const int tete = (int)(bas - 0.6f * sp);
    // Nothing far left of the stem over the head: the slash starts close.
    EXPECT_EQ(page_encre::EncreHorsLignes(p, l, (int)(x - 1.8f * sp), (int)(x - 0.95f * sp), (int)(haut - 0.5f * sp),
                                          tete),
              0)
        << "a slash from far up on the left";
    // Its lower end left of the stem, under the flag's height.
    EXPECT_GT(page_encre::EncreHorsLignes(p, l, (int)(x - 0.8f * sp), (int)(x - 0.3f * sp), (int)(haut + 0.9f * sp),
                                          tete),
              0)
        << "no slash under the flag left of the stem";
}

// Dynamics under low notes (A3 and G3 on ledger lines, a voice's lowest
// reach): the mark's ink stands clear under the heads and their ledger
// lines, a gap of a third of a space at least, and the lyrics under both.
TEST_F(PapierMusicXML, DynamicsUnderLowNotesStandClearOfTheirHeads)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("low-lyrics.musicxml")));
    const std::vector<Page> pages = PagesPdf("low-lyrics");
    ASSERT_FALSE(pages.empty());
    const Page &p = pages[0];
    const std::vector<Lignes> portees = page_encre::Portees(p);
    ASSERT_EQ(portees.size(), 1u);
    const Lignes &l = portees[0];
    const float sp = l.sp;
    // The ink under the bottom line and over the lyrics, in pieces of
    // touching dark pixels: the heads with their ledger lines (starting
    // within three spaces of the line), and the marks under them.
    const std::vector<Boite> ka = BoitesMot(TestPath("low-lyrics.pdf"), "Ka");
    ASSERT_EQ(ka.size(), 1u);
    const int y0 = (int)(l.Bas() + 0.4f * sp), y1 = ka[0].y0 - 1, x0 = l.gauche + (int)(4 * sp), x1 = l.droite;
    ASSERT_GT(y1, y0);
    const int w = x1 - x0, h = y1 - y0;
    std::vector<int> piece((size_t)(w * h), -1);
    std::vector<Boite> pieces;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (piece[(size_t)(y * w + x)] >= 0 || !p.Sombre(x0 + x, y0 + y))
                continue;
            Boite b{x, y, x, y};
            std::vector<std::pair<int, int>> pile{{x, y}};
            piece[(size_t)(y * w + x)] = (int)pieces.size();
            while (!pile.empty()) {
                const auto [px, py] = pile.back();
                pile.pop_back();
                b = Boite{std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        const int qx = px + dx, qy = py + dy;
                        if (qx < 0 || qy < 0 || qx >= w || qy >= h || piece[(size_t)(qy * w + qx)] >= 0 ||
                            !p.Sombre(x0 + qx, y0 + qy))
                            continue;
                        piece[(size_t)(qy * w + qx)] = (int)pieces.size();
                        pile.push_back({qx, qy});
                    }
            }
            pieces.push_back(b);
        }
    // A head (with its ledger line and the foot of its stem) starts over
    // two and a half spaces under the line and ends within three and a
    // half; a mark is any other piece a space tall or more.
    auto estTete = [&](const Boite &b) { return b.y0 < 2.1f * sp && b.y1 < 3.1f * sp; };
    int serres = 0, marques = 0;
    for (const Boite &m : pieces) {
        if (estTete(m) || m.y1 - m.y0 < 0.8f * sp)
            continue;
        marques++;
        for (const Boite &t : pieces)
            if (&t != &m && estTete(t) && t.x0 < m.x1 + sp / 2 && m.x0 < t.x1 + sp / 2)
                serres += m.y0 - t.y1 < sp / 3;
    }
    EXPECT_GT(marques, 0) << "no mark under the heads";
    EXPECT_EQ(serres, 0) << "marks touching the heads over them";
    // The lyrics under the marks.
    EXPECT_GT(ka[0].y0, (int)(l.Bas() + 4 * sp));
}

// Four sixteenths climbing from the bass staff (C3 E3) to the treble
// (G4 C5) under one beam, opening each of two bars: the beam between the
// staves rises with them, not level.
TEST_F(PapierMusicXML, ABeamAcrossTheStavesRisesWithItsNotes)
{
    ASSERT_TRUE(OuvreEnPage(Fixture("crossbeam-rise.musicxml")));
    const std::vector<Page> pages = PagesPdf("crossbeam-rise");
    ASSERT_FALSE(pages.empty());
    const Page &p = pages[0];
    const std::vector<Lignes> portees = page_encre::Portees(p);
    ASSERT_EQ(portees.size(), 2u);
    const Lignes &h = portees[0], &b = portees[1];
    const int y0 = (int)(h.Bas() + h.sp), y1 = (int)(b.y[0] - b.sp);
    // The columns of the gap holding beam ink, and the top of that ink in
    // each.
    std::vector<std::pair<int, int>> hauts;
    for (int x = h.gauche + (int)(4 * h.sp); x < h.droite; x++) {
        int y = y0;
        while (y < y1 && !p.Sombre(x, y))
            y++;
        // A beam line, not a stem crossing the gap.
        if (y < y1 && p.Sombre(x - 1, y) && p.Sombre(x + 1, y) && !p.Sombre(x, y0))
            hauts.push_back({x, y});
    }
    ASSERT_GE(hauts.size(), 10u) << "no beam between the staves";
    EXPECT_LT(hauts.back().second, hauts.front().second - (int)(h.sp / 2))
        << "the beam from x " << hauts.front().first << " to " << hauts.back().first << " does not rise";
}

// By hand (--gtest_also_run_disabled_tests, PAPIER_MUSICXML_GARDE set to
// a folder): every reproducer and MuseScore demo's pages, to look at.
TEST_F(PapierMusicXML, DISABLED_PagesToLookAt)
{
    for (const char *nom : {"guitar", "guitar_1staff", "guitar_noframe", "chords2", "dynpos_scaled", "midclef",
                            "clefkey", "midbar_clef", "evening-song", "two-voices", "rich", "metronome", "jumps", "triplet", "cresc", "high-chords",
                            "high-chords-piano", "high-chords-second-system", "volta-chords", "grace-slash", "unnamed", "crossbeam16", "crossstaff", "quarters8", "low-lyrics", "crossbeam-rise", "crossbeam32"}) {
        ASSERT_TRUE(OuvreEnPage(Fixture(std::string(nom) + ".musicxml"))) << nom;
        PagesPdf(nom);
    }
    for (const char *nom : {"Fugue_1", "Reunion", "Unclaimed_Gift", "Tridal", "Brassed_Up"}) {
        const std::string f = demos_muse_score_test_support::DemoConvertie(nom, "musicxml");
        if (!f.empty() && OuvreEnPage(f))
            PagesPdf(nom);
    }
}

}  // namespace papier_music_xml_test
