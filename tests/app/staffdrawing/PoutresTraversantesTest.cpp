// Beams across the two staves of a piano part and octave lines, as a
// person sees them on an exported page: small MusicXML files opened as
// File > Open opens them, their first page written as a PNG and read back
// as grey pixels.
#include "BREDYNAMICS.h"
#include "BreDocument.h"
#include "DemosMuseScoreTestSupport.h"
#include "Portees.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"
#include "BreDocumentNatif.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TestSupport.h"

#include "PageEncreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace poutres_traversantes_test {

namespace {

using namespace page_encre;

const char kEntete[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
<part id="P1">)";
const char kFin[] = "</part></score-partwise>\n";

const char kAttributsPiano[] =
    "<attributes><divisions>8</divisions><time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>"
    "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>"
    "</attributes>";

// One note of the file: pitch, staff, voice, duration (eighth divisions of
// a quarter), type, and its beam levels (null: none).
std::string Note(const char *pas, int octave, int portee, int voix, int duree, const char *type,
                 const char *poutre = nullptr, int niveaux = 1)
{
    std::string n = std::string("<note><pitch><step>") + pas + "</step><octave>" + std::to_string(octave) +
                    "</octave></pitch><duration>" + std::to_string(duree) + "</duration><voice>" +
                    std::to_string(voix) + "</voice><type>" + type + "</type><staff>" + std::to_string(portee) +
                    "</staff>";
    for (int k = 1; poutre && k <= niveaux; k++)
        n += "<beam number=\"" + std::to_string(k) + "\">" + poutre + "</beam>";
    return n + "</note>";
}

std::string Silence(int portee, int voix, int duree, const char *type)
{
    return "<note><rest/><duration>" + std::to_string(duree) + "</duration><voice>" + std::to_string(voix) +
           "</voice><type>" + type + "</type><staff>" + std::to_string(portee) + "</staff></note>";
}

// Bar 1: a rest in the treble; in the bass voice, eight thirty-seconds
// from C3 on the bass staff to E5 on the treble staff under one beam of
// three lines, then a dotted half on the bass staff.
std::string PianoTraversant()
{
    const struct {
        const char *pas;
        int octave, portee;
    } suite[] = {{"C", 3, 2}, {"E", 3, 2}, {"G", 3, 2}, {"C", 4, 2}, {"E", 4, 1}, {"G", 4, 1}, {"C", 5, 1}, {"E", 5, 1}};
    std::string m = "<measure number=\"1\">" + std::string(kAttributsPiano) + Silence(1, 1, 32, "whole") +
                    "<backup><duration>32</duration></backup>";
    for (int k = 0; k < 8; k++)
        m += Note(suite[k].pas, suite[k].octave, suite[k].portee, 5, 1, "32nd",
                  k == 0 ? "begin" : k == 7 ? "end" : "continue", 3);
    m += "<note><pitch><step>C</step><octave>3</octave></pitch><duration>24</duration><voice>5</voice>"
         "<type>half</type><dot/><staff>2</staff></note></measure>";
    return kEntete + m + kFin;
}

// An octave line over three quarters C6 D6 E6 (sounding), written an
// octave lower, after a C3 quarter of the same voice on the bass staff,
// over a whole-note A4 of the treble's own voice. dirPortee: the staff the
// octave-shift direction names; 2 is what another program writes for a
// voice at home on the bass staff crossing to the treble.
std::string PianoOctave(int dirPortee, int voixHaut = 5, bool premiereVoixSous = false)
{
    auto direction = [&](const char *type) {
        // Its height as counted from the named staff's top line: two
        // spaces over the treble.
        const std::string y = strcmp(type, "stop") == 0 ? "" : dirPortee == 1 ? " default-y=\"20\"" : " default-y=\"160\"";
        return std::string("<direction placement=\"above\"><direction-type><octave-shift type=\"") + type +
               "\" size=\"8\" number=\"1\"" + y + "/></direction-type><staff>" + std::to_string(dirPortee) +
               "</staff></direction>";
    };
    // The treble's own voice: a whole A4, or an A4 then an A5 under the
    // line.
    const std::string premiere = premiereVoixSous ? Note("A", 4, 1, 1, 8, "quarter") + "<note><pitch><step>A</step>"
                                                        "<octave>5</octave></pitch><duration>24</duration><voice>1"
                                                        "</voice><type>half</type><dot/><staff>1</staff></note>"
                                                  : Note("A", 4, 1, 1, 32, "whole");
    std::string m = "<measure number=\"1\">" + std::string(kAttributsPiano) + premiere +
                    "<backup><duration>32</duration></backup>" + Note("C", 3, 2, 5, 8, "quarter") +
                    direction("down") + Note("C", 6, 1, voixHaut, 8, "quarter") + Note("D", 6, 1, voixHaut, 8, "quarter") +
                    Note("E", 6, 1, voixHaut, 8, "quarter") + direction("stop") + "</measure>" +
                    "<measure number=\"2\">" + Note("C", 5, 1, 1, 32, "whole") +
                    "<backup><duration>32</duration></backup>" + Note("C", 3, 2, 5, 32, "whole") + "</measure>";
    return kEntete + m + kFin;
}

class PoutresTraversantes : public AvecDocuments {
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
    Page Exporte(const std::string &nom, const std::string &xml, int dpi, int16_t numero = 1)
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
        EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, (int16_t)dpi, png, numero, numero, 0, 0));
        LibereDocumentNatif(doc);
        std::string chemin = png;
        if (!Existe(chemin))
            chemin = TestPath(nom + "-" + std::to_string(dpi) + "-" + std::to_string(numero) + ".png");
        page = LitPagePng(chemin);
        EXPECT_GT(page.largeur, 0) << chemin;
        return page;
    }
};

// The dark runs of column x between rows y0 and y1: (first row, rows).
std::vector<std::pair<int, int>> Traits(const Page &p, int x, int y0, int y1)
{
    std::vector<std::pair<int, int>> r;
    for (int y = y0; y < y1; y++) {
        if (!p.Sombre(x, y))
            continue;
        int f = y;
        while (f < y1 && p.Sombre(x, f))
            f++;
        r.push_back({y, f - y});
        y = f;
    }
    return r;
}

// The notes of a MIDI file, by onset and pitch.
std::vector<mido_test::NoteJouee> Midi(SDoc *doc, const std::string &chemin)
{
    EXPECT_TRUE(document_ouvert_test_support::ExporteMidiFormat1(doc, chemin));
    return mido_test::TrieNotesJouees(mido_test::NotesJouees(chemin));
}

// The beam of three lines between staves h and b over columns x0..x1: in
// at least `part` of the columns exactly three lines (the others hold
// stems), none thicker than a beam, as far apart at both ends (the lines do
// not fan out), a space or so apart, the beam nearly level.
void VerifiePoutreTraversante(const Page &p, const Lignes &h, const Lignes &b, int x0, int x1, float part)
{
    const int y0 = (int)(h.y[4] + 0.5f * h.sp), y1 = (int)(b.y[0] - 0.5f * b.sp);
    int colonnes = 0, trois = 0, epaisses = 0;
    std::vector<float> ecarts, milieux; // first to third line, second line's middle
    for (int x = x0; x < x1; x++) {
        colonnes++;
        const auto t = Traits(p, x, y0, y1);
        if (t.size() != 3)
            continue;
        trois++;
        for (const auto &r : t)
            epaisses += r.second > (int)std::ceil(0.75f * h.sp);
        ecarts.push_back(t[2].first + t[2].second / 2.0f - t[0].first - t[0].second / 2.0f);
        milieux.push_back(t[1].first + t[1].second / 2.0f);
    }
    ASSERT_GT(colonnes, 0);
    EXPECT_GE(trois, (int)(colonnes * part)) << "three beam lines between the staves over the run's width";
    EXPECT_EQ(epaisses, 0) << "beam lines thicker than a beam";
    ASSERT_GE(ecarts.size(), 4u);
    const float gauche = ecarts.front(), droite = ecarts.back();
    EXPECT_LE(std::fabs(gauche - droite), 2.0f) << "the lines fan out: " << gauche << " then " << droite;
    EXPECT_GT(gauche, 0.8f * h.sp) << "the lines stand apart";
    EXPECT_LT(gauche, 2.0f * h.sp);
    const float monte = milieux.front() - milieux.back();
    EXPECT_LE(std::fabs(monte), 1.5f * h.sp) << "the beam climbs " << monte / h.sp << " spaces";
}

} // namespace

// The run of thirty-seconds from the bass to the treble: one beam of three
// parallel lines of the normal thickness, nearly level between the staves,
// over the whole run; every stem reaches it.
TEST_F(PoutresTraversantes, ABeamAcrossTheStavesLiesLevelBetweenThem)
{
    for (int dpi : {150, 300}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const Page p = Exporte("traversant", PianoTraversant(), dpi);
        ASSERT_GT(p.largeur, 0);
        const std::vector<Lignes> portees = Portees(p);
        ASSERT_EQ(portees.size(), 2u);
        const Lignes &h = portees[0], &b = portees[1];
        // The first head, C3 on the bass's second space; the last, E5 on
        // the treble's fourth.
        const std::vector<int> premiers = Tetes(p, b, b.gauche + (int)(4 * b.sp), b.droite, b.Position(3));
        const std::vector<int> derniers = Tetes(p, h, h.gauche + (int)(4 * h.sp), h.droite, h.Position(7));
        ASSERT_FALSE(premiers.empty());
        ASSERT_FALSE(derniers.empty());
        const int x0 = premiers.front(), x1 = derniers.front() + (int)h.sp;
        ASSERT_GT(x1 - x0, (int)(6 * h.sp));
        VerifiePoutreTraversante(p, h, b, x0 + (int)(0.8f * h.sp), x1 - (int)(0.8f * h.sp), 0.7f);
    }
}

// An octave line over notes: drawn with its "8" over the treble, the notes
// written an octave below their sound, and the MIDI file sounding them at
// the pitch the file gives. The direction naming the treble, or, as other
// programs write a voice that crosses from the bass, the bass.
TEST_F(PoutresTraversantes, AnOctaveLineShowsOverTheNotesItCoversAndKeepsTheirPitch)
{
    const struct {
        const char *nom;
        int portee, voix;
        bool premiereSous; // the treble's own voice has an A5 under the line
    } cas[] = {{"treble-voice", 1, 1, false},
               {"treble-second-voice", 1, 5, false},
               {"bass-named", 2, 5, false},
               {"bass-named-treble-under", 2, 5, true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string xml = PianoOctave(c.portee, c.voix, c.premiereSous);
        const Page p = Exporte(c.nom, xml, 200);
        ASSERT_GT(p.largeur, 0);
        const std::vector<Lignes> portees = Portees(p);
        ASSERT_EQ(portees.size(), 2u);
        const Lignes &h = portees[0], &b = portees[1];
        const std::vector<int> barres = Barres(p, h);
        ASSERT_FALSE(barres.empty());
        const int fin = barres.front();
        // C6 written as C5 on the third space, D5 and E5 after it.
        const std::vector<int> c5 = Tetes(p, h, h.gauche + (int)(5 * h.sp), fin, h.Position(5));
        ASSERT_FALSE(c5.empty()) << "no C5 head under the line";
        EXPECT_TRUE(Tetes(p, h, h.gauche + (int)(5 * h.sp), fin, h.Position(12)).empty()) << "C6 left at its sound";
        // Above the treble, from the first covered note to the bar line:
        // a row of dashes with the label at its start.
        auto ligne = [&](float haut, float bas, int *debut) {
            int meilleure = 0;
            *debut = -1;
            for (int y = (int)haut; y < (int)bas; y++) {
                int n = 0, premier = -1;
                for (int x = c5.front() - (int)h.sp; x < fin; x++)
                    if (p.Sombre(x, y)) {
                        n++;
                        if (premier < 0)
                            premier = x;
                    }
                if (n > meilleure)
                    meilleure = n, *debut = premier;
            }
            return meilleure;
        };
        int debut = -1;
        const int dessus = ligne(h.y[0] - 9 * h.sp, h.y[0] - 1.2f * h.sp, &debut);
        EXPECT_GT(dessus, (fin - c5.front()) / 4) << "no dashed line over the treble";
        int rien = -1;
        EXPECT_LT(ligne(h.y[4] + 1.5f * h.sp, b.y[0] - 1.5f * b.sp, &rien), (fin - c5.front()) / 8)
            << "an octave line between the staves";
        EXPECT_GT(p.Encre(c5.front() - (int)(1.5f * h.sp), c5.front() + (int)(1.5f * h.sp),
                          (int)(h.y[0] - 9 * h.sp), (int)(h.y[0] - 1.2f * h.sp)),
                  0.01f)
            << "no label at the line's start";
        // The sound: C6 D6 E6 on beats 2 to 4 over A4 and C3.
        const std::string chemin = TestPath(std::string(c.nom) + ".musicxml");
        SDoc *doc = nullptr;
        ASSERT_TRUE(document_ouvert_test_support::OuvreDocumentFichier(&doc, chemin));
        const auto notes = Midi(doc, TestPath(std::string(c.nom) + ".mid"));
        LibereDocumentNatif(doc);
        std::vector<std::pair<int, double>> hautes;
        for (const auto &n : notes)
            if (n.temps < 4.0)
                hautes.push_back({n.hauteur, n.temps});
        std::vector<std::pair<int, double>> attendues = {{48, 0}, {69, 0}, {84, 1}, {86, 2}, {88, 3}};
        if (c.premiereSous)
            attendues.insert(attendues.begin() + 2, {81, 1});
        EXPECT_EQ(hautes, attendues) << mido_test::DecritNotes(notes);
    }
}

// MuseScore's Reunion, bar 21: a run of thirty-seconds from D2 on the bass
// staff to A7 on the treble, the notes from E6 on under an 8va line that
// the file names on the bass staff. The top notes stand an octave below
// their sound under the line, the MIDI file sounds them at the file's
// pitches.
TEST_F(PoutresTraversantes, ReunionsLastRunKeepsItsOctaveLineAndItsPitch)
{
    const std::string xml = demos_muse_score_test_support::DemoConvertie("Reunion", "musicxml");
    ASSERT_FALSE(xml.empty()) << "MuseScore's demo could not be converted";
    SDoc *doc = nullptr;
    ASSERT_TRUE(document_ouvert_test_support::OuvreDocumentFichier(&doc, xml));
    PartitionHdl partition = doc->partitionCourante;
    // The top of the run, as written: E5 F#5 A5 D6 E6 F#6 A6 (then the
    // eighth A6), with the octave line over them on their own staff.
    const int sons[] = {88, 90, 93, 98, 100, 102, 105};
    PorteeHdl portee = nullptr;
    int32_t premier = -1;
    for (int16_t k = 0; k < (*partition)->nbPortees && premier < 0; k++) {
        PorteeHdl q = (*partition)->portees[k];
        const EltPortee *e = (const EltPortee *)*(*q)->elements;
        for (int32_t i = 0; i + 6 < (*q)->nbElements && premier < 0; i++) {
            bool suite = true;
            for (int j = 0; j < 7 && suite; j++)
                suite = e[i + j].hauteur == sons[j] - 12;
            if (suite)
                portee = q, premier = i;
        }
    }
    ASSERT_GE(premier, 0) << "the run's top notes are not written an octave below their sound";
    int lignes = 0;
    for (int16_t j = 0; j < (*portee)->nbNuances; j++) {
        const DynamiquePortee &d = ((const DynamiquePortee *)*(*portee)->nuances)[j];
        lignes += d.genre == 18 && d.visible && d.debut <= (int32_t)GetTempsElement(portee, premier) &&
                  d.fin >= (int32_t)GetTempsElement(portee, premier + 6);
    }
    EXPECT_EQ(lignes, 1) << "no 8va line over the notes on their staff";
    // The sound.
    const auto notes = Midi(doc, TestPath("reunion.mid"));
    LibereDocumentNatif(doc);
    std::vector<int> suite;
    for (size_t i = 0; i < notes.size() && suite.size() < 7; i++)
        if (notes[i].hauteur == sons[suite.size()])
            suite.push_back(notes[i].hauteur);
        else if (!suite.empty() && notes[i].hauteur != sons[suite.size() - 1])
            suite.clear();
    EXPECT_EQ(suite.size(), 7u) << "the run's top does not sound at the file's pitches: " << mido_test::DecritNotes(notes);
    // On paper (the last system of the one A4 page, as MuseScore prints
    // it): bar 21's beam lies between the staves, its lines parallel.
    const std::vector<unsigned char> octets = ReadFileBytes(xml);
    const Page p = Exporte("reunion", std::string(octets.begin(), octets.end()), 200, 1);
    ASSERT_GT(p.largeur, 0);
    // The staff lines: the rows inked over most of the longest row (the
    // ties over the bar, nearly level, run over half of it).
    std::vector<int> compte((size_t)p.hauteur, 0);
    for (int y = 0; y < p.hauteur; y++)
        for (int x = 0; x < p.largeur; x++)
            compte[(size_t)y] += p.Sombre(x, y);
    const int plus = *std::max_element(compte.begin(), compte.end());
    std::vector<float> rangs;
    for (int y = 0; y < p.hauteur; y++)
        if (compte[(size_t)y] >= plus * 8 / 10) {
            int f = y;
            while (f + 1 < p.hauteur && compte[(size_t)f + 1] >= plus * 8 / 10)
                f++;
            rangs.push_back((y + f) / 2.0f);
            y = f;
        }
    // Systems of two staves of five lines; the last two staves are the
    // last system's.
    ASSERT_TRUE(rangs.size() >= 10u && rangs.size() % 10 == 0) << rangs.size() << " staff lines";
    rangs.erase(rangs.begin(), rangs.end() - 10);
    Lignes h = {}, b = {};
    for (int k = 0; k < 5; k++)
        h.y[k] = rangs[(size_t)k], b.y[k] = rangs[(size_t)k + 5];
    h.sp = b.sp = (h.y[4] - h.y[0]) / 4.0f;
    // The beam's extent: the longest stretch of columns holding, between
    // the staves, three thin lines a space or so apart (stems break it for
    // less than a space).
    int x0 = -1, x1 = -1, debut = -1, dernier = -1;
    for (int x = 0; x < p.largeur; x++) {
        const auto t = Traits(p, x, (int)(h.y[4] + 0.5f * h.sp), (int)(b.y[0] - 0.5f * b.sp));
        if (t.size() != 3 || t[2].first - t[0].first > 2 * h.sp ||
            std::max({t[0].second, t[1].second, t[2].second}) > 0.75f * h.sp)
            continue;
        if (dernier < 0 || x - dernier > h.sp)
            debut = x;
        dernier = x;
        if (dernier - debut > x1 - x0)
            x0 = debut, x1 = dernier;
    }
    ASSERT_GT(x1 - x0, (int)(20 * h.sp)) << "no beam of three lines between the staves";
    VerifiePoutreTraversante(p, h, b, x0, x1, 0.7f);
}

}  // namespace poutres_traversantes_test
