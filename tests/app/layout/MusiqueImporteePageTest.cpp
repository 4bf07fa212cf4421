// Imported scores as a person prints them: small MusicXML files opened as
// File > Open opens them and written by the graphics export as a PNG page
// at 120 and at 300 dpi, then read back as grey pixels. Each case looks at
// the ink where the music must stand: the staff lines found on the page,
// the bar lines across them, note heads at their pitch's height, the side
// their stems go, the rests and signs written in the file, and nothing
// the file did not write.
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include "PageEncreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace musique_importee_page_test {

namespace {

using namespace page_encre;



const char kEntete[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>A</part-name></score-part></part-list>
<part id="P1">)";
const char kFin[] = "</part></score-partwise>\n";

// A 4/4 treble-clef part of the measures given.
std::string Partie(const std::string &mesures) { return kEntete + mesures + kFin; }

const char kAttributs[] = "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                          "<clef><sign>G</sign><line>2</line></clef></attributes>";

class MusiqueImporteePage : public AvecDocuments {
protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    }

    // The file opened as File > Open opens it, its first page exported as
    // an A4 PNG at `dpi` and read back.
    Page Exporte(const std::string &nom, const std::string &xml, int dpi)
    {
        Page page;
        const std::string source = TestPath(nom + ".musicxml");
        EXPECT_TRUE(WriteFileBytes(source, xml.data(), xml.size()));
        SDoc *doc = AlloueDocument();
        const int32_t ok = OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true);
        EXPECT_EQ(ok, 1) << nom;
        if (ok != 1) {
            LibereDocumentNatif(doc);
            return page;
        }
        char png[600];
        snprintf(png, sizeof png, "%s", TestPath(nom + "-" + std::to_string(dpi) + ".png").c_str());
        EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, (int16_t)dpi, png, 1, 1, 0, 0));
        LibereDocumentNatif(doc);
        // Page 1 of the run carries its number in the file's name.
        std::string chemin = png;
        if (!Existe(chemin))
            chemin = TestPath(nom + "-" + std::to_string(dpi) + "-1.png");
        page = LitPagePng(chemin);
        EXPECT_GT(page.largeur, 0) << chemin;
        return page;
    }
};





struct Cas {
    const char *nom;
    std::string xml;
    // Looks at the page; `dpi` for the messages.
    std::function<void(const Page &, const std::vector<Lignes> &, int dpi)> verifie;
};

// Bar 1 holds one voice, bar 2 two: voice 1 A5 G5 in halves, voice 2 D5
// E5 F5 and a quarter rest after a <backup>.
const std::string kDeuxVoix = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note>"
    "</measure><measure number=\"2\">"
    "<note><pitch><step>A</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "<note><pitch><step>G</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "<backup><duration>4</duration></backup>"
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
    "<note><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
    "<note><rest/><duration>1</duration><voice>2</voice><type>quarter</type></note></measure>");

void VerifieDeuxVoix(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi: the two voices share one staff";
    const Lignes &l = portees[0];
    const std::vector<int> barres = Barres(p, l);
    ASSERT_GE(barres.size(), 1u) << dpi << " dpi";
    // Bar 2 runs from the first bar line inside the staff to its end.
    const int x0 = barres[0] + 2, x1 = l.droite;
    // Voice 2's heads, each in bar 2 with its stem down: D5 on the fourth
    // line (6 half spaces up), E5 above it, F5 on the top line.
    int avant = x0;
    for (int demi : {6, 7, 8}) {
        const float y = l.Position(demi);
        std::vector<int> tetes = Tetes(p, l, avant, x1, y);
        ASSERT_FALSE(tetes.empty()) << dpi << " dpi: no black head at half space " << demi << " in bar 2";
        const int x = tetes[0];
        EXPECT_TRUE(Hampe(p, l, x, y, true)) << dpi << " dpi: the head at half space " << demi << " (x " << x
                                             << ") has its stem down";
        avant = x + (int)l.sp;
    }
    // Bar 1 shows voice 1's whole note and no rest of the second voice,
    // which wrote nothing there: no ink between the head and the bar line
    // off the staff lines' rows.
    int encre = 0;
    const int debutBarre1 = l.gauche + (int)(12 * l.sp);
    for (int y = (int)l.y[0] + 2; y < (int)l.y[4] - 1; y++) {
        bool surLigne = false;
        for (float ly : l.y)
            surLigne = surLigne || std::fabs(y - ly) < 1.6f + dpi / 150.0f;
        for (int x = debutBarre1; x < barres[0] - 2 && !surLigne; x++)
            encre += p.Sombre(x, y);
    }
    EXPECT_EQ(encre, 0) << dpi << " dpi: ink in the end of bar 1 where only voice 1 wrote";
}

// A quarter rest written after a note: C5 half, rest, C5 quarter.
const std::string kSilence = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "<note><rest/><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "</measure>");

void VerifieSilence(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    // The quarter's black head on the third space; the rest stands
    // between the half note (well left of it) and that head.
    const std::vector<int> tetes = Tetes(p, l, l.gauche + (int)(5 * l.sp), l.droite, l.Position(5));
    ASSERT_EQ(tetes.size(), 1u) << dpi << " dpi: one black block on the third space, the quarter's head";
    const int x1 = tetes[0] - (int)(0.3f * l.sp), x0 = x1 - (int)(4 * l.sp);
    // Ink there: the quarter rest, and no half rest's block standing on
    // the middle line beside it (a second rest at the same time).
    EXPECT_GT(p.Encre(x0, x1, (int)l.y[1], (int)l.y[3]), 0.02f) << dpi << " dpi: the rest is drawn";
    const int w = (int)std::lround(l.sp), h0 = (int)std::lround(l.y[2] - 0.45f * l.sp),
              h1 = (int)std::lround(l.y[2] - 0.1f * l.sp);
    for (int x = x0; x + w <= x1; x++)
        ASSERT_LT(p.Encre(x, x + w, h0, h1), 0.85f) << dpi << " dpi: a half rest's block at x " << x;
}

// A bar of notes, then a whole-bar rest.
const std::string kPauseMesure = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note>"
    "</measure><measure number=\"2\"><note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note>"
    "</measure>");


void VerifiePauseMesure(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> barres = Barres(p, l);
    ASSERT_GE(barres.size(), 1u) << dpi << " dpi";
    // The last bar ends on a bar line where the staff's lines end.
    ASSERT_EQ(barres.size(), 2u) << dpi << " dpi: the bar line between the bars and the one closing the score";
    EXPECT_LE(std::abs(barres[1] - l.droite), 2) << dpi << " dpi: the closing bar line at the lines' end";
    const int fin = barres[1];
    const int x0 = barres[0] + 3, x1 = fin - 3;
    // The rest hangs from the fourth line: a block under that line, none
    // under the middle line.
    const auto sous4 = Bloc(p, x0, x1, (int)std::lround(l.y[1] + 0.15f * l.sp), (int)std::lround(l.y[1] + 0.4f * l.sp));
    const auto sous3 = Bloc(p, x0, x1, (int)std::lround(l.y[2] + 0.15f * l.sp), (int)std::lround(l.y[2] + 0.4f * l.sp));
    ASSERT_GE(sous4.first, 0) << dpi << " dpi: no whole rest under the fourth line";
    EXPECT_LT(sous3.first, 0) << dpi << " dpi: a block under the middle line at x " << sous3.first;
    EXPECT_GT(sous4.second - sous4.first, (int)(0.8f * l.sp)) << dpi << " dpi: the rest's width";
    // In the middle of its bar.
    const float milieu = (sous4.first + sous4.second) / 2.0f, attendu = (barres[0] + fin) / 2.0f;
    EXPECT_LT(std::fabs(milieu - attendu), 0.75f * l.sp) << dpi << " dpi: the rest's middle " << milieu
                                                         << ", the bar's " << attendu;
}



// A 4/4 piece opening on a pickup of three eighths, and the same piece
// opening on a full bar.
std::string PieceLevee(bool levee)
{
    const std::string croche =
        "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>eighth</type></note>";
    std::string m = "<measure number=\"0\"" + std::string(levee ? " implicit=\"yes\"" : "") + ">" +
                    "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                    "<clef><sign>G</sign><line>2</line></clef></attributes>" +
                    croche + croche + croche;
    if (!levee)
        m += croche + croche + croche + croche + croche;
    m += "</measure><measure number=\"1\"><note><pitch><step>C</step><octave>5</octave></pitch><duration>8</duration>"
         "<voice>1</voice><type>whole</type></note></measure>";
    return Partie(m);
}

// Marks on stem-down notes: D5 with accent and staccato, A5 (on a ledger
// line) with a tenuto, E5 with a fermata, as files write them.
const std::string kMarques = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
    "<notations><articulations><accent placement=\"above\"/><staccato placement=\"above\"/></articulations></notations></note>"
    "<note><pitch><step>A</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
    "<notations><articulations><tenuto placement=\"above\"/></articulations></notations></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type>"
    "<notations><fermata type=\"upright\"/></notations></note></measure>");

void VerifieMarques(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const int sp = (int)l.sp;
    const std::vector<int> d5 = Tetes(p, l, l.gauche + 5 * sp, l.droite, l.Position(6));
    const std::vector<int> a5 = Tetes(p, l, l.gauche + 5 * sp, l.droite, l.Position(10));
    ASSERT_FALSE(d5.empty()) << dpi << " dpi: D5";
    ASSERT_FALSE(a5.empty()) << dpi << " dpi: A5";
    const int x = d5[0];
    const float y = l.Position(6);
    // D5's marks stand over its head, nothing under its stem.
    EXPECT_GT(EncreHorsLignes(p, l, x - sp / 4, x + sp + sp / 4, (int)(y - 2.4f * l.sp), (int)(y - 0.7f * l.sp)), 0)
        << dpi << " dpi: no mark over D5's head";
    EXPECT_EQ(EncreHorsLignes(p, l, x + sp / 3, x + sp + sp / 3, (int)(y + 3.9f * l.sp), (int)(y + 6.5f * l.sp)), 0)
        << dpi << " dpi: a mark under D5's stem";
    // The tenuto leaves A5 its stem.
    EXPECT_TRUE(Hampe(p, l, a5[0], l.Position(10), true)) << dpi << " dpi: A5 lost its stem";
    // The fermata over the staff after A5, nothing under the staff there.
    const int x0 = a5[0] + (int)(1.5f * l.sp);
    EXPECT_GT(EncreHorsLignes(p, l, x0, l.droite, (int)(l.y[0] - 3.5f * l.sp), (int)(l.y[0] - 0.8f * l.sp)), 0)
        << dpi << " dpi: no fermata over the staff";
    EXPECT_EQ(EncreHorsLignes(p, l, x0, l.droite, (int)(l.y[4] + 0.6f * l.sp), (int)(l.y[4] + 5.0f * l.sp)), 0)
        << dpi << " dpi: ink under the staff by the half note";
}

// A slur without a side from D5 to E5, both stems down, then F5.
const std::string kLiaison = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
    "<notations><slur type=\"start\" number=\"1\"/></notations></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
    "<notations><slur type=\"stop\" number=\"1\"/></notations></note>"
    "<note><pitch><step>F</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "</measure>");

void VerifieLiaison(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> d5 = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(6));
    ASSERT_FALSE(d5.empty()) << dpi << " dpi: D5";
    const std::vector<int> e5 = Tetes(p, l, d5[0] + (int)l.sp, l.droite, l.Position(7));
    ASSERT_FALSE(e5.empty()) << dpi << " dpi: E5";
    // Between the two heads: the slur over them, nothing under the stems.
    const int x0 = d5[0] + (int)(0.8f * l.sp), x1 = e5[0] - (int)(0.1f * l.sp);
    EXPECT_GT(EncreHorsLignes(p, l, x0, x1, (int)(l.Position(7) - 3.0f * l.sp), (int)(l.Position(7) - 0.6f * l.sp)), 0)
        << dpi << " dpi: no slur over the heads";
    EXPECT_EQ(EncreHorsLignes(p, l, x0, x1, (int)(l.y[4] + 0.9f * l.sp), (int)(l.y[4] + 3.5f * l.sp)), 0)
        << dpi << " dpi: a slur under the stems";
}

// A chord with seconds, F4 G#4 A4: G#4's head goes right of the stem and
// its sharp must stand left of every head.
const std::string kSecondes = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>F</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note>"
    "<note><chord/><pitch><step>G</step><alter>1</alter><octave>4</octave></pitch><duration>4</duration><voice>1</voice>"
    "<type>whole</type><accidental>sharp</accidental></note>"
    "<note><chord/><pitch><step>A</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note>"
    "</measure><measure number=\"2\"><note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
    "<voice>1</voice><type>whole</type></note></measure>");

void VerifieSecondes(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    // After the clef and the time signature: the sharp standing alone,
    // then the two columns of heads (a sharp over the heads makes one
    // symbol of them).
    const auto symboles = Symboles(p, l, l.gauche + 2, l.droite);
    ASSERT_GE(symboles.size(), 4u) << dpi << " dpi: clef, time signature, sharp, heads";
    const auto diese = symboles[2];
    // Hollow heads touching the lines show as several runs: the heads run
    // on while the next run starts within 0.8 space.
    auto tetes = symboles[3];
    for (size_t k = 4; k < symboles.size() && symboles[k].first <= tetes.second + (int)(0.8f * l.sp); k++)
        tetes.second = symboles[k].second;
    EXPECT_LT(diese.second - diese.first, (int)(1.3f * l.sp)) << dpi << " dpi: a sharp, not the chord";
    EXPECT_GT(tetes.second - tetes.first, (int)(1.8f * l.sp)) << dpi << " dpi: two head columns";
    EXPECT_LT(tetes.first - diese.second, (int)l.sp) << dpi << " dpi: the sharp next to the chord";
}

// Two beamed eighths a sixth apart, A4 and F5, stems down.
const std::string kPoutre = Partie(
    std::string("<measure number=\"1\">") +
    "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice><type>eighth</type>"
    "<beam number=\"1\">begin</beam></note>"
    "<note><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>eighth</type>"
    "<beam number=\"1\">end</beam></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>6</duration><voice>1</voice><type>half</type><dot/></note>"
    "</measure>");

void VerifiePoutre(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> a4 = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(3));
    const std::vector<int> f5 = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(8));
    ASSERT_FALSE(a4.empty()) << dpi << " dpi: A4";
    ASSERT_FALSE(f5.empty()) << dpi << " dpi: F5";
    // The lowest ink under each head's left edge: where its stem meets
    // the beam.
    auto bout = [&](int x, float y) {
        int bas = (int)y;
        for (int r = (int)y; r < (int)(y + 8 * l.sp); r++)
            for (int c = x - 1; c <= x + 1; c++)
                if (p.Sombre(c, r))
                    bas = r;
        return bas;
    };
    const int ya = bout(a4[0], l.Position(3)), yf = bout(f5[0], l.Position(8));
    EXPECT_LT(std::abs(ya - yf), (int)(1.3f * l.sp)) << dpi << " dpi: the beam rises " << std::abs(ya - yf)
                                                     << " pixels, the space is " << l.sp;
}

// C5 and A4 halves, A4 tied over a system break the file asks for into
// A4 and C5 halves; without the tie when asked.
std::string PieceTenue(bool tenue)
{
    const std::string debut = tenue ? "<notations><tied type=\"start\"/></notations>" : "";
    const std::string fin = tenue ? "<notations><tied type=\"stop\"/></notations>" : "";
    return Partie(std::string("<measure number=\"1\">") + kAttributs +
                  "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice>"
                  "<type>half</type></note><note><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration>"
                  "<voice>1</voice><type>half</type>" + debut + "</note></measure>"
                  "<measure number=\"2\"><print new-system=\"yes\"/><note><pitch><step>A</step><octave>4</octave></pitch>"
                  "<duration>2</duration><voice>1</voice><type>half</type>" + fin + "</note>"
                  "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice>"
                  "<type>half</type></note></measure>");
}

// A bracketed quarter-note triplet E4 F4 G4 (stems up), then a G4 half.
std::string NoteTriolet(const char *pas, const char *notations, int duree = 2)
{
    return std::string("<note><pitch><step>") + pas + "</step><octave>4</octave></pitch><duration>" +
           std::to_string(duree) + "</duration>"
           "<voice>1</voice><type>quarter</type><time-modification><actual-notes>3</actual-notes>"
           "<normal-notes>2</normal-notes></time-modification>" + notations + "</note>";
}
const std::string kTriolet = Partie(
    std::string("<measure number=\"1\"><attributes><divisions>3</divisions><time><beats>4</beats>"
                "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>") +
    NoteTriolet("E", "<notations><tuplet type=\"start\" bracket=\"yes\"/></notations>") + NoteTriolet("F", "") +
    NoteTriolet("G", "<notations><tuplet type=\"stop\"/></notations>") +
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>6</duration><voice>1</voice><type>half</type>"
    "</note></measure>");
// The same bar in a file that writes its beams: the triplet keeps its
// bracket without the program's beaming.
const std::string kTrioletPoutres = Partie(
    std::string("<measure number=\"1\"><attributes><divisions>6</divisions><time><beats>4</beats>"
                "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>") +
    NoteTriolet("E", "<notations><tuplet type=\"start\" bracket=\"yes\"/></notations>", 4) + NoteTriolet("F", "", 4) +
    NoteTriolet("G", "<notations><tuplet type=\"stop\"/></notations>", 4) +
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice><type>eighth</type>"
    "<beam number=\"1\">begin</beam></note>"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice><type>eighth</type>"
    "<beam number=\"1\">end</beam></note>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>6</duration><voice>1</voice><type>quarter</type>"
    "</note></measure>");

void VerifieTriolet(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const int debut = l.gauche + 5 * (int)l.sp;
    const std::vector<int> mi = Tetes(p, l, debut, l.droite, l.Position(0));
    const std::vector<int> sol = Tetes(p, l, debut, l.droite, l.Position(2));
    ASSERT_FALSE(mi.empty()) << dpi << " dpi: E4";
    ASSERT_FALSE(sol.empty()) << dpi << " dpi: G4";
    // From the first head to the last one's stem, over the staff.
    const int x0 = mi[0], x1 = sol[0] + (int)(1.2f * l.sp);
    const int haut = (int)(l.y[0] - 6 * l.sp), bas = (int)(l.y[0] - 0.3f * l.sp);
    // The bracket runs over every column of the triplet (a thin line at
    // 120 dpi may be grey only).
    int couvertes = 0;
    for (int x = x0; x < x1; x++) {
        bool encre = false;
        for (int y = haut; y < bas && !encre; y++)
            encre = p.Noirceur(x, y) >= 64;
        couvertes += encre;
    }
    EXPECT_GE(couvertes, (x1 - x0) * 85 / 100)
        << dpi << " dpi: ink over " << couvertes << " of the " << x1 - x0 << " columns of the triplet";
    // One number: a run of columns at least a third of a space wide whose
    // ink stands over half a space tall, in the middle of the bracket.
    std::vector<std::pair<int, int>> chiffres;
    for (int x = x0; x < x1; x++) {
        int y0 = -1, y1 = -1;
        for (int y = haut; y < bas; y++)
            if (p.Sombre(x, y)) {
                if (y0 < 0)
                    y0 = y;
                y1 = y;
            }
        const bool grand = y0 >= 0 && y1 - y0 >= (int)(0.5f * l.sp) && !p.Sombre(x, bas);
        if (!grand)
            continue;
        if (!chiffres.empty() && chiffres.back().second >= x - 1)
            chiffres.back().second = x;
        else
            chiffres.push_back({x, x});
    }
    chiffres.erase(std::remove_if(chiffres.begin(), chiffres.end(),
                                  [&](const std::pair<int, int> &r) { return r.second - r.first < l.sp / 3; }),
                   chiffres.end());
    ASSERT_EQ(chiffres.size(), 1u) << dpi << " dpi: one number over the triplet";
    const float milieu = (chiffres[0].first + chiffres[0].second) / 2.0f;
    EXPECT_LT(std::fabs(milieu - (x0 + x1) / 2.0f), 1.5f * l.sp)
        << dpi << " dpi: the number at x " << milieu << ", the triplet runs from " << x0 << " to " << x1;
}

// A chord E4 G4 B4 arpeggiated as files write it, on each of its notes,
// then three C5 quarters.
std::string NoteArpege(const char *pas, bool accord)
{
    return std::string("<note>") + (accord ? "<chord/>" : "") + "<pitch><step>" + pas +
           "</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
           "<stem>up</stem><notations><arpeggiate/></notations></note>";
}
const std::string kArpege = Partie(
    std::string("<measure number=\"1\">") + kAttributs + NoteArpege("E", false) + NoteArpege("G", true) +
    NoteArpege("B", true) +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "</measure>");

void VerifieArpege(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> mi = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(0));
    ASSERT_FALSE(mi.empty()) << dpi << " dpi: E4";
    // One wavy line left of the heads, from the top note down to the
    // lowest: ink on nearly every row between them, off the staff lines.
    const int x0 = mi[0] - (int)(1.8f * l.sp), x1 = mi[0] - (int)(0.15f * l.sp);
    int lignes = 0, encrees = 0;
    for (int y = (int)(l.Position(4) + 0.2f * l.sp); y < (int)(l.Position(0) - 0.2f * l.sp); y++) {
        bool surLigne = false;
        for (float ly : l.y)
            surLigne = surLigne || std::fabs(y - ly) <= 0.09f * l.sp + 0.6f;
        if (surLigne)
            continue;
        lignes++;
        bool encre = false;
        for (int x = x0; x < x1 && !encre; x++)
            encre = p.Sombre(x, y);
        encrees += encre;
    }
    EXPECT_GE(encrees * 10, lignes * 8) << dpi << " dpi: the arpeggio left of the chord covers " << encrees << " of "
                                        << lignes << " rows";
    // And it ends by the lowest note: nothing hangs on under the chord.
    EXPECT_EQ(EncreHorsLignes(p, l, x0, mi[0] + 2 * (int)l.sp, (int)(l.Position(0) + 1.5f * l.sp),
                              (int)(l.Position(0) + 5 * l.sp)),
              0)
        << dpi << " dpi: ink under the arpeggiated chord";
}

// A piano part of two bars of whole notes, then, on a system of its own, a
// run of eighths in the bass voice beamed across the staves: C3 E3 G3 B3 on
// the bass staff, D4 F4 A4 C5 on the treble staff.
std::string PianoTraverse()
{
    auto note = [](const char *pas, int octave, int portee, int voix, int duree, const char *type,
                   const char *poutre) {
        return std::string("<note><pitch><step>") + pas + "</step><octave>" + std::to_string(octave) +
               "</octave></pitch><duration>" + std::to_string(duree) + "</duration><voice>" +
               std::to_string(voix) + "</voice><type>" + type + "</type><staff>" + std::to_string(portee) +
               "</staff>" + (poutre ? std::string("<beam number=\"1\">") + poutre + "</beam>" : "") + "</note>";
    };
    auto rondes = [&](int n, const std::string &attributs) {
        return "<measure number=\"" + std::to_string(n) + "\">" + attributs + note("C", 5, 1, 1, 8, "whole", nullptr) +
               "<backup><duration>8</duration></backup>" + note("C", 3, 2, 5, 8, "whole", nullptr) + "</measure>";
    };
    const std::string attributs =
        "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>"
        "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>"
        "</attributes>";
    std::string m3 = "<measure number=\"3\"><print new-system=\"yes\"/>" + note("C", 6, 1, 1, 8, "whole", nullptr) +
                     "<backup><duration>8</duration></backup>";
    const struct {
        const char *pas;
        int octave, portee;
    } suite[] = {{"C", 3, 2}, {"E", 3, 2}, {"G", 3, 2}, {"B", 3, 2}, {"D", 4, 1}, {"F", 4, 1}, {"A", 4, 1}, {"C", 5, 1}};
    for (int k = 0; k < 8; k++)
        m3 += note(suite[k].pas, suite[k].octave, suite[k].portee, 5, 1, "eighth",
                   k == 0 ? "begin" : k == 7 ? "end" : "continue");
    return Partie(rondes(1, attributs) + rondes(2, "") + m3 + "</measure>");
}
const std::string kTraverse = PianoTraverse();

void VerifieTraverse(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 4u) << dpi << " dpi: two systems of two staves";
    // Between the staves of a system: the columns inked there off the bar
    // lines (which run through the brace's staves) and those holding a
    // stem's length of ink.
    auto entre = [&](const Lignes &haut, const Lignes &bas, int *traits, int *hampes) {
        const int y0 = (int)(haut.y[4] + 0.6f * haut.sp), y1 = (int)(bas.y[0] - 0.6f * bas.sp);
        *traits = *hampes = 0;
        for (int x = haut.gauche + (int)(3 * haut.sp); x < haut.droite; x++) {
            int n = 0;
            for (int y = y0; y < y1; y++)
                n += p.Sombre(x, y);
            if (n >= (y1 - y0) * 9 / 10)
                continue;
            *traits += n > 0;
            *hampes += n >= (int)(1.2f * haut.sp);
        }
    };
    int traits = 0, hampes = 0;
    entre(portees[0], portees[1], &traits, &hampes);
    EXPECT_EQ(traits, 0) << dpi << " dpi: ink between the staves of the first system, which holds no beam";
    entre(portees[2], portees[3], &traits, &hampes);
    EXPECT_GT(traits, (int)(4 * portees[2].sp)) << dpi << " dpi: no beam between the staves of the second system";
    EXPECT_GE(hampes, 4) << dpi << " dpi: the stems from the heads to the beam";
}

// A piano part (treble and bass staves under a brace) of six bars of
// whole notes, bar 4 the first ending (closed, a repeat back), bar 5 the
// second, discontinued.
std::string PianoVoltas()
{
    auto mesure = [](int n, const std::string &gauche, const std::string &droite) {
        const std::string attributs =
            n == 1 ? "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                     "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                     "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>"
                   : "";
        return "<measure number=\"" + std::to_string(n) + "\">" + attributs + gauche +
               "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice>"
               "<type>whole</type><staff>1</staff></note><backup><duration>4</duration></backup>"
               "<note><pitch><step>C</step><octave>3</octave></pitch><duration>4</duration><voice>5</voice>"
               "<type>whole</type><staff>2</staff></note>" + droite + "</measure>";
    };
    return Partie(mesure(1, "", "") + mesure(2, "", "") + mesure(3, "", "") +
                  mesure(4, "<barline location=\"left\"><ending number=\"1\" type=\"start\">1.</ending></barline>",
                         "<barline location=\"right\"><bar-style>light-heavy</bar-style><ending number=\"1\" "
                         "type=\"stop\"/><repeat direction=\"backward\"/></barline>") +
                  mesure(5, "<barline location=\"left\"><ending number=\"2\" type=\"start\">2.</ending></barline>",
                         "<barline location=\"right\"><ending number=\"2\" type=\"discontinue\"/></barline>") +
                  mesure(6, "", ""));
}

// The staves of a page whose brackets may run as long as staff lines: the
// rows dark over a fifth of the width, five by five where their gaps are
// even (a bracket's line stands alone).
std::vector<Lignes> PorteesRegulieres(const Page &p)
{
    std::vector<float> lignes;
    std::vector<std::pair<int, int>> etendues;
    int debut = -1, gauche = 0, plusLong = 0;
    for (int y = 0; y <= p.hauteur; y++) {
        int run = 0, g = 0, meilleur = 0, mg = 0;
        for (int x = 0; y < p.hauteur && x < p.largeur; x++) {
            // A thin line between two pixel rows greys both: a quarter's
            // ink counts.
            run = p.Noirceur(x, y) >= 64 ? run + 1 : 0;
            if (run == 1)
                g = x;
            if (run > meilleur) {
                meilleur = run;
                mg = g;
            }
        }
        const bool ligne = meilleur > p.largeur / 5;
        if (ligne && debut < 0) {
            debut = y;
            gauche = mg;
            plusLong = meilleur;
        }
        if (!ligne && debut >= 0) {
            lignes.push_back((debut + y - 1) / 2.0f);
            etendues.push_back({gauche, gauche + plusLong});
            debut = -1;
        }
    }
    std::vector<Lignes> portees;
    for (size_t i = 0; i + 5 <= lignes.size();) {
        const float ecart = lignes[i + 1] - lignes[i];
        bool reguliere = ecart > 2 && ecart < p.hauteur / 40.0f;
        for (size_t k = i + 1; k < i + 4 && reguliere; k++)
            reguliere = std::fabs(lignes[k + 1] - lignes[k] - ecart) <= 0.2f * ecart + 1;
        if (!reguliere) {
            i++;
            continue;
        }
        Lignes l;
        for (int k = 0; k < 5; k++)
            l.y[k] = lignes[i + (size_t)k];
        l.sp = (l.y[4] - l.y[0]) / 4.0f;
        l.gauche = etendues[i].first;
        l.droite = etendues[i].second;
        portees.push_back(l);
        i += 5;
    }
    return portees;
}

// The longest run of dark pixels on rows [y0, y1) within [x0, x1): its
// row and columns.
struct Trait {
    int y = -1, gauche = 0, droite = -1;
    int Longueur() const { return droite - gauche + 1; }
};
Trait TraitLePlusLong(const Page &p, int x0, int x1, int y0, int y1)
{
    Trait t;
    for (int y = y0; y < y1; y++)
        for (int x = x0, run = 0; x < x1; x++) {
            run = p.Sombre(x, y) ? run + 1 : 0;
            if (run > t.Longueur())
                t = Trait{y, x - run + 1, x};
        }
    return t;
}
// A first ending over a bar that opens on a high chord, F#5 A5 D6, as
// quarters, then three C5 quarters.
std::string VoltaAccord()
{
    auto note = [](const char *pas, int octave, int alteration, bool accord) {
        return std::string("<note>") + (accord ? "<chord/>" : "") + "<pitch><step>" + pas + "</step>" +
               (alteration ? "<alter>" + std::to_string(alteration) + "</alter>" : "") + "<octave>" +
               std::to_string(octave) + "</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>";
    };
    return Partie(std::string("<measure number=\"1\">") + kAttributs + note("C", 5, 0, false) + note("C", 5, 0, false) +
                  note("C", 5, 0, false) + note("C", 5, 0, false) + "</measure><measure number=\"2\">" +
                  "<barline location=\"left\"><ending number=\"1\" type=\"start\">1.</ending></barline>" +
                  note("F", 5, 1, false) + note("A", 5, 0, true) + note("D", 6, 0, true) + note("C", 5, 0, false) +
                  note("C", 5, 0, false) + note("C", 5, 0, false) +
                  "<barline location=\"right\"><ending number=\"1\" type=\"stop\"/></barline></measure>");
}
const std::string kVoltaAccord = VoltaAccord();

void VerifieVoltaAccord(const Page &p, const std::vector<Lignes> &, int dpi)
{
    const std::vector<Lignes> portees = PorteesRegulieres(p);
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> re = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(13));
    ASSERT_FALSE(re.empty()) << dpi << " dpi: D6";
    // The bracket's line stands clear over the chord, with room for its
    // label between: the label's baseline half a space over the top head.
    const float hautTete = l.Position(13) - 0.5f * l.sp;
    const Trait crochet =
        TraitLePlusLong(p, l.gauche + (int)(3 * l.sp), l.droite + 2, (int)(l.y[0] - 12 * l.sp), (int)hautTete);
    ASSERT_GE(crochet.Longueur(), (int)(3 * l.sp)) << dpi << " dpi: no bracket over the staff";
    EXPECT_LE(crochet.y, (int)(hautTete - 2.5f * l.sp))
        << dpi << " dpi: the bracket at y " << crochet.y << ", the chord's top head at " << hautTete;
}

// Sixteenths D5 E5 F5 G5 beamed, a slashed grace A5 before E5, then a
// half: the grace note stands clear of the note before it.
std::string Seizieme(const char *pas, int octave, const char *poutre, const char *avant = "")
{
    return std::string(avant) + "<note><pitch><step>" + pas + "</step><octave>" + std::to_string(octave) +
           "</octave></pitch><duration>1</duration><voice>1</voice><type>16th</type><beam number=\"1\">" + poutre +
           "</beam><beam number=\"2\">" + poutre + "</beam></note>";
}
const std::string kPetiteNote = Partie(
    std::string("<measure number=\"1\"><attributes><divisions>4</divisions><time><beats>3</beats>"
                "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>") +
    Seizieme("D", 5, "begin") +
    Seizieme("E", 5, "continue",
             "<note><grace slash=\"yes\"/><pitch><step>A</step><octave>5</octave></pitch><voice>1</voice>"
             "<type>eighth</type></note>") +
    Seizieme("F", 5, "continue") + Seizieme("G", 5, "end") +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>8</duration><voice>1</voice><type>half</type>"
    "</note></measure>");

void VerifiePetiteNote(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> d5 = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(6));
    ASSERT_FALSE(d5.empty()) << dpi << " dpi: D5";
    const std::vector<int> e5 = Tetes(p, l, d5[0] + (int)l.sp, l.droite, l.Position(7));
    ASSERT_FALSE(e5.empty()) << dpi << " dpi: E5";
    // The grace note's ink over the staff (head on its ledger line, stem,
    // flag and slash), between the two heads; the sixteenths' stems go
    // down, so nothing else stands there.
    const int haut = (int)(l.y[0] - 3.5f * l.sp), bas = (int)(l.y[0] - 0.6f * l.sp);
    int g0 = -1, g1 = -1;
    for (int x = d5[0] - (int)l.sp; x < e5[0] + (int)l.sp; x++)
        for (int y = haut; y < bas; y++)
            if (p.Sombre(x, y)) {
                if (g0 < 0)
                    g0 = x;
                g1 = x;
                break;
            }
    ASSERT_GE(g0, 0) << dpi << " dpi: no grace note over the staff before E5";
    // D5's head ends 1.2 spaces after its left edge.
    const int finD5 = d5[0] + (int)(1.2f * l.sp);
    EXPECT_GE(g0 - finD5, (int)(0.2f * l.sp)) << dpi << " dpi: the grace note (x " << g0 << " to " << g1
                                              << ") runs into D5's head (ending at " << finD5 << ")";
    EXPECT_LE(g1, e5[0]) << dpi << " dpi: the grace note reaches over E5's head at x " << e5[0];
}

// G4 quarter, G4 dotted eighth, an A4 sixteenth (beamed to it), then an
// E5 half: the sixteenth keeps room before the half note's head.
const std::string kSeiziemeBlanche = Partie(
    std::string("<measure number=\"1\">") +
    "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice><type>eighth</type>"
    "<dot/></note>"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice><type>16th</type></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>8</duration><voice>1</voice><type>half</type></note>"
    "</measure>");

void VerifieSeiziemeBlanche(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> la = Tetes(p, l, l.gauche + 5 * (int)l.sp, l.droite, l.Position(3));
    ASSERT_FALSE(la.empty()) << dpi << " dpi: A4";
    // The symbols standing apart from the sixteenth on: the sixteenth
    // (head and stem) and the half note are two, with room between.
    const auto symboles = Symboles(p, l, la[0], l.droite);
    ASSERT_GE(symboles.size(), 2u) << dpi << " dpi: the sixteenth touches the half note";
    EXPECT_GE(symboles[1].first - symboles[0].second, (int)(0.6f * l.sp))
        << dpi << " dpi: the sixteenth ends at x " << symboles[0].second << ", the half starts at "
        << symboles[1].first;
}

} // namespace

// A tie over a system break shows both halves: one leaving the first
// system, one arriving at the second system's first note.
TEST_F(MusiqueImporteePage, TieOverASystemBreakShowsBothHalves)
{
    for (int dpi : {120, 300}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const Page lie = Exporte("lie", PieceTenue(true), dpi), libre = Exporte("libre", PieceTenue(false), dpi);
        const std::vector<Lignes> pl = Portees(lie), pf = Portees(libre);
        ASSERT_EQ(pl.size(), 2u) << "two systems";
        ASSERT_EQ(pf.size(), 2u);
        // The ink of each system round its A4 heads, in the tied and in the
        // untied piece: the tie adds to both.
        for (int s = 0; s < 2; s++) {
            const Lignes &a = pl[(size_t)s], &b = pf[(size_t)s];
            const int haut = (int)a.Position(4), bas = (int)(a.y[4] + a.sp);
            const int avecTenue = EncreHorsLignes(lie, a, a.gauche, a.droite, haut, bas);
            const int sansTenue = EncreHorsLignes(libre, b, b.gauche, b.droite, (int)b.Position(4), (int)(b.y[4] + b.sp));
            EXPECT_GT(avecTenue, sansTenue + (int)(a.sp * 2)) << "system " << s + 1 << " shows no half of the tie";
        }
    }
}

// A pickup bar shows the piece's metre, and the full bar after it none.
TEST_F(MusiqueImporteePage, PickupBarShowsThePiecesMetre)
{
    for (int dpi : {120, 300}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const Page levee = Exporte("levee", PieceLevee(true), dpi), pleine = Exporte("pleine", PieceLevee(false), dpi);
        const std::vector<Lignes> pl = Portees(levee), pp = Portees(pleine);
        ASSERT_EQ(pl.size(), 1u);
        ASSERT_EQ(pp.size(), 1u);
        // The opening symbols: the clef, then the time signature.
        const auto sl = Symboles(levee, pl[0], pl[0].gauche + 2, pl[0].droite);
        const auto sp = Symboles(pleine, pp[0], pp[0].gauche + 2, pp[0].droite);
        ASSERT_GE(sl.size(), 2u);
        ASSERT_GE(sp.size(), 2u);
        EXPECT_EQ(Motif(levee, pl[0], sl[1].first, sl[1].second), Motif(pleine, pp[0], sp[1].first, sp[1].second))
            << "the pickup's score opens with the full bar's 4/4";
        // After the pickup's three heads and its bar line, bar 1's whole
        // note follows with no signature between.
        const std::vector<int> barres = Barres(levee, pl[0]);
        ASSERT_GE(barres.size(), 1u);
        const auto apres = Symboles(levee, pl[0], barres[0] + 2, pl[0].droite);
        ASSERT_GE(apres.size(), 1u);
        // The whole note on the third space leaves the fourth space empty,
        // where a numerator would stand.
        const Lignes &l = pl[0];
        EXPECT_EQ(levee.Encre(apres[0].first, apres[0].second + 1, (int)std::lround(l.y[0] + 0.2f * l.sp),
                              (int)std::lround(l.y[1] - 0.2f * l.sp)),
                  0.0f)
            << "the whole note, not a time signature, opens bar 1: x " << apres[0].first << " to " << apres[0].second;
        EXPECT_GT(Tetes(levee, pl[0], pl[0].gauche, barres[0], pl[0].Position(7)).size(), 0u)
            << "the pickup's heads before its bar line";
    }
}

// Voltas print over the top staff of the piano's brace with their "1."
// and "2." inside the bracket, none over the bass staff; the first ending
// closes with a hook, the discontinued second one stays open.
TEST_F(MusiqueImporteePage, VoltasPrintLabelledOverTheGroupsTopStaff)
{
    for (int dpi : {120, 300}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const Page p = Exporte("voltas", PianoVoltas(), dpi);
        const std::vector<Lignes> portees = PorteesRegulieres(p);
        ASSERT_EQ(portees.size() % 2, 0u) << "treble and bass staves in pairs";
        ASSERT_GE(portees.size(), 2u);
        std::vector<Trait> crochets;
        for (size_t s = 0; s + 1 < portees.size(); s += 2) {
            const Lignes &haut = portees[s], &bas = portees[s + 1];
            const int x0 = haut.gauche + (int)(3 * haut.sp), x1 = haut.droite + 2;
            // Nothing over the bass staff: no line, no label between the
            // staves.
            const int y0 = std::max((int)(bas.y[0] - 6 * bas.sp), (int)(haut.y[4] + 0.6f * haut.sp));
            const Trait dessous = TraitLePlusLong(p, x0, x1, y0, (int)(bas.y[0] - 0.3f * bas.sp));
            EXPECT_LT(dessous.Longueur(), (int)(2 * bas.sp))
                << "a line over the bass staff of system " << s / 2 + 1 << " at y " << dessous.y;
            // Over the treble staff: the bracket's line, and under it a
            // label wider than a hook.
            const Trait crochet = TraitLePlusLong(p, x0, x1, (int)(haut.y[0] - 6 * haut.sp), (int)(haut.y[0] - 0.5f * haut.sp));
            if (crochet.Longueur() < (int)(3 * haut.sp))
                continue;
            crochets.push_back(crochet);
            std::vector<std::pair<int, int>> colonnes;
            for (int x = crochet.gauche; x <= crochet.droite; x++) {
                bool encre = false;
                for (int y = crochet.y + (int)(0.4f * haut.sp); y < (int)(haut.y[0] - 0.15f * haut.sp) && !encre; y++)
                    encre = p.Sombre(x, y);
                if (!encre)
                    continue;
                if (!colonnes.empty() && colonnes.back().second >= x - 1)
                    colonnes.back().second = x;
                else
                    colonnes.push_back({x, x});
            }
            // The number's ink near the bracket's opening hook.
            const bool etiquette = std::any_of(colonnes.begin(), colonnes.end(), [&](const std::pair<int, int> &c) {
                return c.second - c.first + 1 >= (int)(0.45f * haut.sp) && c.first < crochet.gauche + 3 * haut.sp;
            });
            EXPECT_TRUE(etiquette) << "no label in the bracket over system " << s / 2 + 1 << " ("
                                   << colonnes.size() << " runs of ink under it)";
        }
        ASSERT_EQ(crochets.size(), 2u) << "one bracket over each system's treble staff";
        // Under each bracket's right end: the first ending's hook, nothing
        // under the second's.
        const float sp = portees[0].sp;
        for (size_t k = 0; k < 2; k++) {
            const Trait &c = crochets[k];
            const int encre = (int)(p.Encre(c.droite - (int)(0.3f * sp), c.droite + 2, c.y + (int)(0.5f * sp),
                                            c.y + (int)(1.5f * sp)) *
                                    1000);
            if (k == 0)
                EXPECT_GT(encre, 0) << "the first ending closes with a hook";
            else
                EXPECT_EQ(encre, 0) << "the discontinued second ending has a hook";
        }
    }
}

TEST_F(MusiqueImporteePage, ImportedScoresPrintAsWritten)
{
    const Cas cas[] = {
        {"deux-voix", kDeuxVoix, VerifieDeuxVoix},
        {"silence", kSilence, VerifieSilence},
        {"pause-mesure", kPauseMesure, VerifiePauseMesure},
        {"marques", kMarques, VerifieMarques},
        {"liaison", kLiaison, VerifieLiaison},
        {"secondes", kSecondes, VerifieSecondes},
        {"poutre", kPoutre, VerifiePoutre},
        {"triolet", kTriolet, VerifieTriolet},
        {"triolet-poutres", kTrioletPoutres, VerifieTriolet},
        {"arpege", kArpege, VerifieArpege},
        {"poutre-traversante", kTraverse, VerifieTraverse},
        {"volta-accord", kVoltaAccord, VerifieVoltaAccord},
        {"petite-note", kPetiteNote, VerifiePetiteNote},
        {"seizieme-blanche", kSeiziemeBlanche, VerifieSeiziemeBlanche},
    };
    for (const Cas &c : cas)
        for (int dpi : {120, 300}) {
            SCOPED_TRACE(std::string(c.nom) + " at " + std::to_string(dpi) + " dpi");
            const Page page = Exporte(c.nom, c.xml, dpi);
            ASSERT_GT(page.largeur, 0);
            c.verifie(page, Portees(page), dpi);
        }
}



// A long piece whose links run over every system and page: each bar's
// eighths beamed in fours, the last tied into the next bar, one slur from
// the first note to the last.
std::string PieceLiee(int mesures)
{
    std::string xml;
    const char *pas[] = {"C", "D", "E", "F", "G", "A", "B", "C"};
    for (int m = 1; m <= mesures; m++) {
        xml += "<measure number=\"" + std::to_string(m) + "\">";
        if (m == 1)
            xml += "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                   "<clef><sign>G</sign><line>2</line></clef></attributes>";
        for (int k = 0; k < 8; k++) {
            const bool premiere = m == 1 && k == 0, derniere = m == mesures && k == 7;
            const char *nom = k == 0 && m > 1 ? "C" : pas[k];
            xml += std::string("<note><pitch><step>") + nom + "</step><octave>5</octave></pitch><duration>1</duration>";
            if (k == 0 && m > 1)
                xml += "<tie type=\"stop\"/>";
            if (k == 7 && m < mesures)
                xml += "<tie type=\"start\"/>";
            xml += "<type>eighth</type>";
            xml += k % 4 == 0 ? "<beam number=\"1\">begin</beam>" : k % 4 == 3 ? "<beam number=\"1\">end</beam>"
                                                                                 : "<beam number=\"1\">continue</beam>";
            std::string notations;
            if (k == 0 && m > 1)
                notations += "<tied type=\"stop\"/>";
            if (k == 7 && m < mesures)
                notations += "<tied type=\"start\"/>";
            if (premiere)
                notations += "<slur type=\"start\" number=\"1\"/>";
            if (derniere)
                notations += "<slur type=\"stop\" number=\"1\"/>";
            if (!notations.empty())
                xml += "<notations>" + notations + "</notations>";
            xml += "</note>";
        }
        xml += "</measure>";
    }
    return Partie(xml);
}

// The pages of one export, drawn one after the other, are the pages each
// export of a single page draws: what a page takes over from the pages
// before it (ties, beams and a slur running over every page) comes out
// the same.
TEST_F(MusiqueImporteePage, PagesOfARunDrawAsEachPageAlone)
{
    const std::string source = TestPath("liee.musicxml"), xml = PieceLiee(48);
    ASSERT_TRUE(WriteFileBytes(source, xml.data(), xml.size()));
    SDoc *doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    // Large staves: few bars a page.
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 2.0f;
    auto exporte = [&](const std::string &nom, int16_t premiere, int16_t derniere) {
        char png[600];
        snprintf(png, sizeof png, "%s", TestPath(nom + ".png").c_str());
        EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, 72, png, premiere, derniere, 0, 0));
    };
    exporte("suite", 1, 4);
    for (int p = 2; p <= 4; p++) {
        SCOPED_TRACE("page " + std::to_string(p));
        exporte("seule" + std::to_string(p), (int16_t)p, (int16_t)p);
        const Page suite = LitPagePng(TestPath("suite-" + std::to_string(p) + ".png"));
        std::string seule = TestPath("seule" + std::to_string(p) + ".png");
        if (!Existe(seule))
            seule = TestPath("seule" + std::to_string(p) + "-" + std::to_string(p) + ".png");
        const Page alone = LitPagePng(seule);
        ASSERT_GT(suite.largeur, 0);
        ASSERT_EQ(suite.largeur, alone.largeur);
        ASSERT_EQ(suite.hauteur, alone.hauteur);
        size_t encre = 0, differents = 0;
        for (size_t k = 0; k < suite.gris.size(); k++) {
            encre += suite.gris[k] < 128;
            differents += suite.gris[k] != alone.gris[k];
        }
        EXPECT_GT(encre, 1000u) << "the page holds music";
        EXPECT_EQ(differents, 0u);
    }
    LibereDocumentNatif(doc);
}

}  // namespace musique_importee_page_test
