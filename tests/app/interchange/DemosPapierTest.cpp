// What MuseScore writes into its MusicXML beyond the notes, opened as File >
// Open opens it and followed onto paper (the print job through the logging
// lp, rendered by Ghostscript, its text read by pdftotext) and into our
// MIDI export (read by mido): hidden notes and rests, and lyrics.
#include "DemosMuseScoreTestSupport.h"
#include "MidoTestSupport.h"
#include "MusiqueTestSupport.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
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
#include "TempsElements.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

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
        }
    }
    return true;
}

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
        const std::string stubs = TestPath("print-stubs");
        mkdir(stubs.c_str(), 0700);
        setenv("PRINT_STUB_DIR", stubs.c_str(), 1);
        const std::string bin = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/printstubs";
        setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
        WriteFileBytes(stubs + "/lpstat-a", "P accepting requests\n", 21);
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
    bool ExporteMidi(const std::string &chemin)
    {
        unlink(chemin.c_str());
        InitConfigAvanceeMidi();
        if (!OpenFile(chemin.c_str(), "wb"))
            return false;
        const int32_t r = SauveFichierMidi(doc, kModeMidiFormat1);
        return CloseFile() && r;
    }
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

}  // namespace demos_papier_test
