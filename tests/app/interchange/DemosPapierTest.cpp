// What MuseScore writes into its MusicXML beyond the notes, opened as File >
// Open opens it and followed onto paper (the print job through the logging
// lp, rendered by Ghostscript, its text read by pdftotext) and into our
// MIDI export (read by mido): hidden notes and rests, and lyrics.
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"
#include "MusiqueTestSupport.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreSyllabes.h"
#include "BreTextData.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PageEncreTestSupport.h"
#include "PgmTestSupport.h"
#include "Preferences.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "SoundCapture.h"
#include "StubsImpressionTestSupport.h"
#include "TempsElements.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The job dialog answers OK at once (no other test of this program
// prints).
extern "C" Boolean PrJobDialog(Handle) { return true; }

namespace demos_papier_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;
using mido_test::Python;

// A bar of four quarter Cs (stems up) and, when `cachee`, a second voice
// that MuseScore hides: a half rest and a half B flat, print-object "no".
std::string MesureVoixCachee(bool cachee)
{
    std::string m = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Trumpet</part-name>"
                    "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions>"
                    "<key><fifths>0</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time>"
                    "<clef><sign>G</sign><line>2</line></clef></attributes>\n";
    for (int k = 0; k < 4; k++)
        m += "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice>"
             "<type>quarter</type><stem>up</stem></note>\n";
    if (cachee)
        m += "<backup><duration>8</duration></backup>\n"
             "<note print-object=\"no\"><rest/><duration>4</duration><voice>2</voice><type>half</type></note>\n"
             "<note print-object=\"no\"><pitch><step>B</step><alter>-1</alter><octave>4</octave></pitch>"
             "<duration>4</duration><voice>2</voice><type>half</type><stem>down</stem></note>\n";
    m += "<barline location=\"right\"><bar-style>light-heavy</bar-style></barline></measure></part></score-partwise>\n";
    return m;
}

// Every note-on of a MIDI file (onset in quarters, pitch), and its lyric
// events in order.
struct Joue {
    std::vector<std::pair<double, int>> notes;
    std::vector<std::string> paroles;
    std::vector<double> tempsParoles;
};
bool LitMidi(const std::string &chemin, Joue *j)
{
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(sys.argv[1])\n"
                         "for t in f.tracks:\n"
                         "    n = 0\n"
                         "    for m in t:\n"
                         "        n += m.time\n"
                         "        if m.type == 'note_on' and m.velocity > 0: print('N', n / f.ticks_per_beat, m.note)\n"
                         "        if m.type == 'lyrics': print('L', n / f.ticks_per_beat, repr(m.text))\n";
    std::string sortie;
    if (!Python(script, {chemin}, &sortie))
        return false;
    std::istringstream in(sortie);
    std::string ligne;
    while (std::getline(in, ligne)) {
        std::istringstream l(ligne);
        std::string genre;
        double t = 0;
        l >> genre >> t;
        if (genre == "N") {
            int h = 0;
            l >> h;
            j->notes.push_back({t, h});
        } else if (genre == "L") {
            std::string texte;
            std::getline(l, texte);
            j->paroles.push_back(texte.substr(texte.find_first_not_of(' ')));
            j->tempsParoles.push_back(t);
        }
    }
    return true;
}

// Unclaimed_Gift with words under its first six notes (the next is held
// over from the sixth by a tie), written into the
// demo's own file as MuseScore stores lyrics; MuseScore then writes the
// MusicXML (argv: the demo, the file to write).
const char *kAjouteParoles =
    "import sys, re\n"
    "mots = [('Un', 'begin'), ('claimed', 'end'), ('gift', ''), ('of', ''), ('the', ''), ('dawn', '')]\n"
    "t = open(sys.argv[1], encoding='utf-8').read()\n"
    "i = t.index('<Staff id=\"1\">', t.index('</Part>'))\n"
    "k = 0\n"
    "def ajoute(m):\n"
    "    global k\n"
    "    if k >= len(mots): return m.group(0)\n"
    "    texte, syl = mots[k]; k += 1\n"
    "    return '<Chord>\\n<Lyrics>\\n' + ('<syllabic>%s</syllabic>\\n' % syl if syl else '') + "
    "'<text>%s</text>\\n</Lyrics>\\n' % texte\n"
    "open(sys.argv[2], 'w', encoding='utf-8').write(t[:i] + re.sub(r'<Chord>\\n', ajoute, t[i:]))\n";

// The words of a MusicXML file as xml.etree reads them: for each note of
// part 1 with a first-verse lyric, its onset (48ths of a quarter), pitch
// and text.
const char *kLitParoles =
    "import sys, xml.etree.ElementTree as ET\n"
    "from fractions import Fraction\n"
    "pas = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}\n"
    "part = ET.parse(sys.argv[1]).getroot().find('part')\n"
    "div = 1; t = Fraction(0); dernier = Fraction(0)\n"
    "for m in part.findall('measure'):\n"
    "    for e in m:\n"
    "        if e.tag == 'attributes' and e.findtext('divisions'): div = int(e.findtext('divisions'))\n"
    "        elif e.tag == 'backup': t -= Fraction(int(e.findtext('duration')), div)\n"
    "        elif e.tag == 'forward': t += Fraction(int(e.findtext('duration')), div)\n"
    "        elif e.tag == 'note':\n"
    "            if e.find('grace') is not None: continue\n"
    "            if e.find('chord') is None: dernier = t; t += Fraction(int(e.findtext('duration') or 0), div)\n"
    "            h = e.find('pitch'); l = e.find('lyric')\n"
    "            if h is not None and l is not None and l.get('number', '1') == '1':\n"
    "                n = (int(h.findtext('octave')) + 1) * 12 + pas[h.findtext('step')] + "
    "int(float(h.findtext('alter') or 0))\n"
    "                print(round(dernier * 48), n, l.findtext('text'))\n";

struct Syllabe {
    long temps; // 48ths of a quarter
    int hauteur;
    std::string texte;
};

class DemosPapier : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // The music font the page is drawn in, beside the text fonts.
        PrepareMusique();
        if (mido_test::PythonMido().empty())
            GTEST_SKIP() << "python3-mido is not installed";
        // The print job goes to the logging lp.
        stubs_impression::StubsImpressionLp();
        Prefs.ModeAppercu = 1; // no settings dialog
        // The print dialog is answered with its default button.
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
    }
    void TearDown() override
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = nullptr;
        ProcIdleDialogue = nullptr;
        AvecDocuments::TearDown();
    }
    bool Ouvre(const std::string &chemin)
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = AlloueDocument();
        return doc && OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) == 1;
    }
    bool ExporteMidi(const std::string &chemin) { return document_ouvert_test_support::ExporteMidiFormat1(doc, chemin); }
    // Prints the open document (page view) as File > Print does: the job
    // the logging lp received, kept as `nom`/job.ps (empty on failure).
    std::string Imprime(const std::string &nom)
    {
        const std::string dossier = TestPath(nom);
        mkdir(dossier.c_str(), 0700);
        snprintf(doc->titre, sizeof doc->titre, "%s.zel", nom.c_str());
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
        TraiteMenuVues(doc, kItemVuePage);
        if (ImprimeDocument(doc, 1, 1, 1, 0) != 1)
            return std::string();
        const std::string job = dossier + "/job.ps";
        if (rename((std::string(getenv("PRINT_STUB_DIR")) + "/lp-job.ps").c_str(), job.c_str()) != 0)
            return std::string();
        return job;
    }
    // Page 1 of a job at `dpi`, in grey.
    static page_encre::Page PremierePage(const std::string &job, int dpi)
    {
        page_encre::Page page;
        const std::string pgm = job + "-" + std::to_string(dpi) + ".pgm";
        if (RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dFirstPage=1", "-dLastPage=1",
                        "-sDEVICE=pgmraw", "-r" + std::to_string(dpi), "-sOutputFile=" + pgm, job}) != 0)
            return page;
        const std::vector<unsigned char> octets = ReadFileBytes(pgm);
        const std::string texte(octets.begin(), octets.end());
        const unsigned char *px = PixelsPgm(texte, &page.largeur, &page.hauteur);
        if (px)
            page.gris.assign(px, px + (size_t)page.largeur * page.hauteur);
        return page;
    }
    // The text of a job, as pdftotext reads it.
    static std::string Texte(const std::string &job)
    {
        const std::string pdf = job + ".pdf";
        std::string lu;
        if (RunCommand({"ps2pdf", job, pdf}) != 0 || RunCommand({"pdftotext", pdf, "-"}, &lu) != 0)
            return std::string();
        return lu;
    }
    static int Encre(const page_encre::Page &p)
    {
        int n = 0;
        for (uint8_t g : p.gris)
            n += g < 128;
        return n;
    }
    PartitionHdl P() const { return doc->partitionCourante; }

    SDoc *doc = nullptr;
};

} // namespace

// A note and a rest MuseScore hides (print-object "no") open hidden: the
// note undrawn (scale 0) but sounding, the rest hidden; the printed page
// is the page of the same bar without them, and our MIDI export plays the
// hidden B flat.
TEST_F(DemosPapier, HiddenNotesAndRestsOpenUndrawnPrintNothingAndStillPlay)
{
    std::vector<page_encre::Page> pages;
    for (bool cachee : {true, false}) {
        SCOPED_TRACE(cachee ? "hidden second voice" : "one voice");
        const std::string xml = TestPath(cachee ? "cachee.musicxml" : "simple.musicxml");
        std::ofstream(xml) << MesureVoixCachee(cachee);
        ASSERT_TRUE(Ouvre(xml));
        int notes = 0, silences = 0;
        for (int16_t s = 0; s < (*P())->nbPortees; s++) {
            PorteeHdl q = (*P())->portees[s];
            const EltPortee *e = (const EltPortee *)*(*q)->elements;
            for (int32_t i = 0; i < (*q)->nbElements; i++) {
                if (e[i].hauteur == 70) {
                    notes++;
                    EXPECT_EQ(e[i].octet5, 0) << "the hidden note is drawn";
                    EXPECT_GT(e[i].velocite, 0) << "the hidden note is silent";
                    EXPECT_EQ(GetTempsElement(q, i), 2u * 40320);
                } else if (e[i].hauteur == 72) {
                    EXPECT_NE(e[i].octet5, 0);
                } else if (e[i].hauteur == kHauteurSilence && e[i].duree == 2 * 40320 && GetTempsElement(q, i) == 0) {
                    silences++;
                    EXPECT_TRUE(e[i].drapeaux & 8) << "the hidden rest shows";
                }
            }
        }
        EXPECT_EQ(notes, cachee ? 1 : 0);
        EXPECT_EQ(silences, cachee ? 1 : 0);
        const std::string mid = TestPath(cachee ? "cachee.mid" : "simple.mid");
        ASSERT_TRUE(ExporteMidi(mid));
        Joue joue;
        ASSERT_TRUE(LitMidi(mid, &joue));
        EXPECT_EQ(std::count(joue.notes.begin(), joue.notes.end(), std::make_pair(2.0, 70)), cachee ? 1 : 0);
        EXPECT_EQ(joue.notes.size(), cachee ? 5u : 4u);
        const std::string job = Imprime(cachee ? "cachee" : "simple");
        ASSERT_FALSE(job.empty());
        pages.push_back(PremierePage(job, 300));
        ASSERT_GT(Encre(pages.back()), 0);
    }
    // The system may sit a little further right (the voice has its own
    // staff record), so the pages are compared by their ink: a half note
    // with its stem, or a half rest, is several hundred pixels at 300 dpi.
    EXPECT_NEAR(Encre(pages[0]), Encre(pages[1]), 100) << "ink of the hidden voice";
}

// The demos' own hidden notes: Brassed_Up's trumpet holds a B flat MuseScore
// hides (under a hidden half rest, tied over the D.S.); it opens undrawn,
// and the one note Reunion and Fugue_1 hide none of.
TEST_F(DemosPapier, TheDemosHiddenNotesOpenUndrawn)
{
    if (demos_muse_score_test_support::SourceDemo("Reunion").empty() || !demos_muse_score_test_support::MuseScoreInstalle())
        GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    struct Cas {
        const char *nom;
        int notes;
    } cas[] = {{"Brassed_Up", 1}, {"Reunion", 0}, {"Fugue_1", 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string xml = DemoConvertie(c.nom, "musicxml");
        ASSERT_FALSE(xml.empty());
        ASSERT_TRUE(Ouvre(xml));
        int notes = 0;
        for (int16_t s = 0; s < (*P())->nbPortees; s++) {
            PorteeHdl q = (*P())->portees[s];
            const EltPortee *e = (const EltPortee *)*(*q)->elements;
            for (int32_t i = 0; i < (*q)->nbElements; i++)
                if (e[i].hauteur >= 0 && e[i].octet5 == 0 && e[i].velocite > 0) {
                    notes++;
                    EXPECT_EQ(e[i].hauteur, 70) << "the trumpet's written B flat";
                }
        }
        EXPECT_EQ(notes, c.notes);
    }
}

// Words under MuseScore's notes: they open on the notes MuseScore put them
// on, print in their order (pdftotext reads the page at 300 dpi), and our
// MIDI export sends each as a lyric event at its note's onset.
TEST_F(DemosPapier, WordsOpenOnTheirNotesPrintInOrderAndGoOutAsMidiLyrics)
{
    const std::string source = demos_muse_score_test_support::SourceDemo("Unclaimed_Gift");
    if (source.empty() || !demos_muse_score_test_support::MuseScoreInstalle())
        GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    const std::string mscx = TestPath("Paroles.mscx"), xml = TestPath("Paroles.musicxml");
    std::string sortie;
    ASSERT_TRUE(Python(kAjouteParoles, {source, mscx}, &sortie)) << sortie;
    ASSERT_TRUE(demos_muse_score_test_support::ConvertitMuseScore(mscx, xml));
    ASSERT_TRUE(Python(kLitParoles, {xml}, &sortie)) << sortie;
    std::vector<Syllabe> mots;
    {
        std::istringstream in(sortie);
        Syllabe m;
        while (in >> m.temps >> m.hauteur >> m.texte)
            mots.push_back(m);
    }
    const std::vector<std::string> attendus = {"Un", "claimed", "gift", "of", "the", "dawn"};
    ASSERT_EQ(mots.size(), attendus.size()) << sortie;
    for (size_t k = 0; k < mots.size(); k++)
        ASSERT_EQ(mots[k].texte, attendus[k]);

    ASSERT_TRUE(Ouvre(xml));
    PorteeHdl q = (*P())->portees[0];
    for (const Syllabe &m : mots) {
        SCOPED_TRACE(m.texte);
        const uint32_t t = (uint32_t)(m.temps * 40320 / 48);
        bool note = false;
        const EltPortee *e = (const EltPortee *)*(*q)->elements;
        for (int32_t i = 0; i < (*q)->nbElements; i++)
            note |= GetTempsElement(q, i) == t && e[i].hauteur == m.hauteur;
        EXPECT_TRUE(note) << "the note " << m.hauteur << " at " << m.temps / 48.0;
        char *lu = GetTexteSyllabeAuTemps(q, t, 0, true);
        ASSERT_NE(lu, nullptr);
        std::string texte = GetTexteBrut(lu);
        LibereTexteData(lu);
        while (!texte.empty() && (texte.back() == ' ' || texte.back() == '-'))
            texte.pop_back();
        EXPECT_EQ(texte, m.texte);
    }

    const std::string job = Imprime("paroles");
    ASSERT_FALSE(job.empty());
    // Each word once on the page's lyric line (pdftotext's word boxes at
    // 300 dpi), left to right in the order sung.
    const std::string pdf = job + ".pdf";
    std::string boites;
    ASSERT_EQ(RunCommand({"ps2pdf", job, pdf}), 0);
    ASSERT_EQ(RunCommand({"pdftotext", "-bbox", "-r", "300", "-f", "1", "-l", "1", pdf, "-"}, &boites), 0);
    double ligne = -1, avant = -1;
    for (const std::string &mot : attendus) {
        SCOPED_TRACE(mot);
        const std::string balise = ">" + mot + "</word>";
        int vus = 0;
        for (size_t k = boites.find(balise); k != std::string::npos; k = boites.find(balise, k + 1)) {
            const size_t debut = boites.rfind("<word", k);
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (debut == std::string::npos ||
                sscanf(boites.c_str() + debut, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0,
                       &x1, &y1) != 4)
                continue;
            if (ligne >= 0 && fabs(y0 - ligne) > 2)
                continue; // the same word in another text of the page
            ligne = y0;
            vus++;
            EXPECT_GT(x0, avant) << "printed before the word sung before it";
            avant = x0;
        }
        EXPECT_EQ(vus, 1) << boites.substr(0, 2000);
    }

    const std::string mid = TestPath("paroles.mid");
    ASSERT_TRUE(ExporteMidi(mid));
    Joue joue;
    ASSERT_TRUE(LitMidi(mid, &joue));
    ASSERT_GE(joue.paroles.size(), mots.size());
    for (size_t k = 0; k < mots.size(); k++) {
        SCOPED_TRACE(mots[k].texte);
        EXPECT_NE(joue.paroles[k].find(mots[k].texte), std::string::npos) << joue.paroles[k];
        EXPECT_NEAR(joue.tempsParoles[k], mots[k].temps / 48.0, 0.01);
    }
}

}  // namespace demos_papier_test
