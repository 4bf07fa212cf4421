// Words sung on tight notes, as a person sees them: a bar of eighths with
// a long word on each, squeezed to the least width its spacing allows,
// drawn in the scrolling view, in the page view on a 72-dpi screen and on
// a page exported at 300 dpi. Every word stands clear of its neighbours
// and centred under its note head.
#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "MiseAJourPartition.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PageGrisTestSupport.h"
#include "PageGrisVueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace paroles_serrees_test {

namespace {

using page_gris::Gris;
using page_gris::GrisPort;
using page_gris::GrisPpm;

const char *const kMots[] = {"Wonderful", "marvellous", "glorious", "gorgeous",
                             "beautiful", "delightful", "splendid",  "heavenly"};
const int kNbMots = 8;

// Bar 1: eight eighths on C5 (stems down, heads in the third space),
// beamed in fours, each with a word when asked; bar 2: a whole note.
std::string Partition(bool mots)
{
    std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>A</part-name></score-part></part-list>
<part id="P1"><measure number="1"><attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>
<clef><sign>G</sign><line>2</line></clef></attributes>)";
    for (int k = 0; k < kNbMots; k++) {
        x += "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice>"
             "<type>eighth</type><stem>down</stem><beam number=\"1\">";
        x += k % 4 == 0 ? "begin" : k % 4 == 3 ? "end" : "continue";
        x += "</beam>";
        if (mots)
            x += std::string("<lyric number=\"1\"><syllabic>single</syllabic><text>") + kMots[k] + "</text></lyric>";
        x += "</note>";
    }
    x += R"(</measure><measure number="2"><note><pitch><step>C</step><octave>5</octave></pitch><duration>8</duration>
<voice>1</voice><type>whole</type></note></measure></part></score-partwise>
)";
    return x;
}

// A run of inked columns.
struct Trace {
    int gauche, droite;
    double Centre() const { return (gauche + droite) / 2.0; }
};

// Runs of columns x0..x1 inked in rows y0..y1 (any ink, or only dark
// ink), runs `joint` columns apart or closer joined (the letters of one
// word).
std::vector<Trace> Traces(const Gris &g, int x0, int x1, int y0, int y1, int joint, bool sombre)
{
    std::vector<Trace> r;
    for (int x = std::max(0, x0); x < std::min(g.largeur, x1); x++) {
        bool encre = false;
        for (int y = std::max(0, y0); y < std::min(g.hauteur, y1) && !encre; y++)
            encre = sombre ? g.Noir(x, y) : g.Encre(x, y);
        if (!encre)
            continue;
        if (!r.empty() && x - r.back().droite <= joint + 1)
            r.back().droite = x;
        else
            r.push_back(Trace{x, x});
    }
    return r;
}

// The first staff of a drawing: its five line rows and its ends.
using page_gris::Portee5;

bool TrouvePortee(const Gris &g, Portee5 &p)
{
    const std::vector<Portee5> portees = page_gris::PorteesPage(g);
    if (portees.empty())
        return false;
    p = portees[0];
    return true;
}

// The first bar line right of the staff's header: a column inked from
// the top line to the bottom one with paper on both sides in the spaces.
int PremiereBarre(const Gris &g, const Portee5 &p)
{
    const int e = std::max(2, (int)(p.espace / 2));
    for (int x = p.gauche + (int)(3 * p.espace); x + e + 1 < g.largeur && x <= p.droite; x++) {
        bool pleine = true;
        for (int y = p.lignes[0]; y <= p.lignes[4] && pleine; y++)
            pleine = g.Noir(x, y) || g.Noir(x + 1, y);
        for (int i = 0; i < 4 && pleine; i++) {
            const int y = (p.lignes[i] + p.lignes[i + 1]) / 2;
            pleine = !g.Noir(x - e, y) && !g.Noir(x + e + 1, y);
        }
        if (pleine)
            return x;
    }
    return -1;
}

// What bar 1 shows: its note heads and its words, as runs of columns.
struct Mesure1 {
    std::vector<Trace> tetes, mots;
    double espace = 0;
    int barre = -1;
};

Mesure1 LitMesure1(const Gris &g, double pixelsParPoint)
{
    Mesure1 m;
    Portee5 p;
    if (!TrouvePortee(g, p))
        return m;
    m.espace = p.espace;
    m.barre = PremiereBarre(g, p);
    if (m.barre < 0)
        return m;
    // Heads: the rows just over the middle of the third space, where the
    // down stems (from the heads' middle down) do not reach; head-wide
    // runs, the last eight before the bar line (the clef and the time
    // signature come first).
    const int milieu = (p.lignes[1] + p.lignes[2]) / 2;
    for (const Trace &t : Traces(g, p.gauche, m.barre, milieu - (int)(0.3 * p.espace), milieu, 0, true)) {
        const double l = (t.droite - t.gauche + 1) / p.espace;
        if (l > 0.8 && l < 1.8)
            m.tetes.push_back(t);
    }
    if (m.tetes.size() > (size_t)kNbMots)
        m.tetes.erase(m.tetes.begin(), m.tetes.end() - kNbMots);
    // Words: the rows from 2 spaces under the bottom line (clear of the
    // stems and beams) to 6, letters a point apart or closer one word.
    const int y0 = p.lignes[4] + (int)(2 * p.espace), y1 = p.lignes[4] + (int)(6 * p.espace);
    const int joint = (int)std::lround(pixelsParPoint);
    for (const Trace &t : Traces(g, p.gauche, m.barre, y0, y1, joint, false))
        m.mots.push_back(t);
    return m;
}

class ParolesSerrees : public AvecDocuments {
  protected:
    enum { kLargeurPane = 1200, kHauteurPane = 900 };
    void SetUp() override
    {
        AvecDocuments::SetUp();
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        dossier = TestPath("export");
        mkdir(dossier.c_str(), 0700);
    }
    void TearDown() override
    {
        Ferme();
        AvecDocuments::TearDown();
    }
    void Ferme()
    {
        if (!doc)
            return;
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(doc->partitionCourante);
        LibereDocumentNatif(doc);
        doc = nullptr;
    }
    // The score opened as File > Open opens it, bar 1 set to the smallest
    // width.
    void Ouvre(bool mots)
    {
        Ferme();
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        const std::string source = TestPath(mots ? "avec.musicxml" : "sans.musicxml");
        const std::string xml = Partition(mots);
        ASSERT_TRUE(WriteFileBytes(source, xml.data(), xml.size()));
        ASSERT_EQ(OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        partition = doc->partitionCourante;
        SetLargeurMesure(partition, 0, 20);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
        strcpy(doc->titre, "Song.zel");
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
    }
    Gris Defilement(const char *artefact)
    {
        if (GetModeAffichage(partition) != kVueNormale)
            TraiteMenuVues(doc, kItemVueDefilante);
        Offscreen32 o(kLargeurPane, kHauteurPane);
        const Rect tout = {0, 0, kHauteurPane, kLargeurPane};
        DessineContenuPaneDansPort(doc, o.port, &tout);
        WritePortArtifact(artefact, o.port, kLargeurPane, kHauteurPane);
        return GrisPort(o.port, kLargeurPane, kHauteurPane);
    }
    Gris Page(const char *artefact) { return page_gris::EcranVuePage(doc, kLargeurPane, kHauteurPane, artefact); }
    // Page 1 exported as a PNG of an A4 page at 300 dpi, in grey.
    Gris Png(const char *artefact) { return page_gris::PngPageA4Artefact(doc, dossier, 300, artefact); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    std::string dossier;
};

} // namespace

// The squeezed bar in the three drawings: eight heads, eight words apart
// from one another (more than a point of paper between them: never
// touching), each word's middle under its head's within two points (two
// pixels of the screen).
TEST_F(ParolesSerrees, EachWordStandsApartUnderItsNote)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(true));
    struct Vue {
        const char *nom;
        Gris g;
        double pixelsParPoint;
    };
    Vue vues[] = {
        {"scrolling view", Defilement("paroles-serrees-defilement"), 1.0},
        {"page view", Page("paroles-serrees-page"), 1.0},
        {"300 dpi", Png("paroles-serrees-300"), 300.0 / 72},
    };
    for (Vue &v : vues) {
        SCOPED_TRACE(v.nom);
        const Mesure1 m = LitMesure1(v.g, v.pixelsParPoint);
        ASSERT_GT(m.barre, 0) << "bar 1's bar line";
        const double tolerance = 2 * v.pixelsParPoint;
        ASSERT_EQ(m.tetes.size(), (size_t)kNbMots) << "the heads, before the bar line at " << m.barre << " (a space "
                                                    << m.espace << ")";
        ASSERT_EQ(m.mots.size(), (size_t)kNbMots) << "words apart";
        for (int k = 0; k < kNbMots; k++) {
            EXPECT_NEAR(m.mots[k].Centre(), m.tetes[k].Centre(), tolerance)
                << kMots[k] << " at " << m.mots[k].gauche << ".." << m.mots[k].droite << ", its head at "
                << m.tetes[k].gauche << ".." << m.tetes[k].droite;
            if (k > 0) {
                EXPECT_GT(m.mots[k].gauche - m.mots[k - 1].droite, v.pixelsParPoint) << kMots[k];
            }
        }
        EXPECT_LT(m.mots.back().droite, m.barre) << "the last word before the bar line";
    }
}

}  // namespace paroles_serrees_test
