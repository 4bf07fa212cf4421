// What a MIDI file opened and saved again keeps of its notes: every note
// with its length (the last of the score and of each track too, a note
// tied into the last bar, a score that ends in a rest), and performed
// onsets that stay where the first save put them however often the file
// is opened and saved. The files come from abc2midi and python3-mido and
// are read back with mido.
#include "BREPOBJ.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreioMidImport.h"
#include "BreioMidSave.h"
#include "ChildProcess.h"
#include "ConfigAvanceeMidi.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace breio_mid_save_durees_test {

namespace {

using mido_test::PythonMido;
using mido_test::Python;

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// One note as mido reads it: its track, pitch, onset and end in ticks.
typedef mido_test::NoteTenue Note;

// Its notes by onset, then pitch; its lyric events (tick, text).
typedef mido_test::NotesTenues Fichier;

// Pairs each note-on with the next note-off of its channel and pitch.
bool LitAvecMido(const std::string &chemin, Fichier *f)
{
    if (!mido_test::LitNotesTenues(chemin, f))
        return false;
    std::stable_sort(f->notes.begin(), f->notes.end(), [](const Note &a, const Note &b) {
        return a.debut != b.debut ? a.debut < b.debut : a.hauteur < b.hauteur;
    });
    return true;
}

std::string EnBeats(const Fichier &f)
{
    std::ostringstream o;
    for (const Note &n : f.notes)
        o << n.hauteur << "@" << (double)n.debut / f.division << "+" << (double)(n.fin - n.debut) / f.division << " ";
    return o.str();
}

const char *kTwinkle = "X:1\nT:Twinkle\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                       "C C G G | A A G2 | F F E E | D D C2 |\n"
                       "w: Twin-kle twin-kle lit-tle star, how I won-der what you are.\n";

// Writes a type 1 file at 480 a quarter, 4/4, 120 a minute: argv[2] is
// the notes, "track:pitch:onset:length,..." in ticks, argv[3] the tick of
// the tracks' ends (0: at their last event).
const char *kEcrit = "import sys, mido\n"
                     "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                     "c = mido.MidiTrack(); f.tracks.append(c)\n"
                     "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                     "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                     "ev = {}\n"
                     "for x in sys.argv[2].split(','):\n"
                     "    p, h, d, l = [int(v) for v in x.split(':')]\n"
                     "    ev.setdefault(p, []).append((d, 1, mido.Message('note_on', channel=p - 1, note=h, velocity=80)))\n"
                     "    ev[p].append((d + l, 0, mido.Message('note_off', channel=p - 1, note=h, velocity=0)))\n"
                     "fin = int(sys.argv[3])\n"
                     "for p in sorted(ev):\n"
                     "    t = mido.MidiTrack(); f.tracks.append(t)\n"
                     "    t.append(mido.Message('program_change', channel=p - 1, program=0, time=0))\n"
                     "    avant = 0\n"
                     "    for d, _, m in sorted(ev[p], key=lambda e: (e[0], e[1])):\n"
                     "        t.append(m.copy(time=d - avant)); avant = d\n"
                     "    t.append(mido.MetaMessage('end_of_track', time=max(0, fin - avant)))\n"
                     "f.save(sys.argv[1])\n";

class DureesMidi : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }

    // Opens a file as File > Open does, with the preferences' defaults.
    bool Ouvre(const std::string &chemin) { return document_ouvert_test_support::OuvreFichierMidi(&doc, chemin); }

    bool Exporte(const std::string &chemin) { return document_ouvert_test_support::ExporteMidiFormat1(doc, chemin); }

    // The source file of a case: made by abc2midi from an ABC text, or by
    // mido from a list of notes.
    bool Source(const std::string &nom, const std::string &abc, const std::string &notes, const std::string &fin,
                std::string *chemin)
    {
        *chemin = Dossier() + "/" + nom + ".mid";
        std::string sortie;
        if (!abc.empty()) {
            const std::string texte = Dossier() + "/" + nom + ".abc";
            std::ofstream(texte) << abc;
            int statut = -1;
            sortie = RunProgram({"abc2midi", texte, "-o", *chemin}, &statut);
            return statut == 0 && access(chemin->c_str(), R_OK) == 0;
        }
        return Python(kEcrit, {*chemin, notes, fin}, &sortie);
    }

    SDoc *doc = nullptr;
};

bool Absent(const char *programme)
{
    int statut = -1;
    RunProgram({"sh", "-c", std::string("command -v ") + programme}, &statut);
    return statut != 0;
}

struct Cas {
    const char *nom;
    const char *abc;   // a tune for abc2midi, or
    const char *notes; // the notes mido writes
    const char *fin;   // the tracks' end tick for mido
};

const Cas kCas[] = {
    {"abc2midi's tune with lyrics, ending on a half note", kTwinkle, "", "0"},
    // The last notes of two tracks end apart; the first track stops a
    // bar before the second.
    {"the last note of each track", "",
     "1:60:0:480,1:62:480:480,1:64:960:960,2:48:0:960,2:50:960:960,2:52:1920:1440,2:53:3360:480", "0"},
    // The last note starts on beat 3 of bar 1 and is tied over the bar
    // line to the end of bar 2.
    {"a note tied into the last bar", "", "1:60:0:480,1:62:480:480,1:64:960:2880", "0"},
    // Bar 2 ends in a rest of a half: the tracks end at its bar line.
    {"a score that ends in a rest", "", "1:60:0:960,1:62:960:960,1:64:1920:960,1:65:2880:960,1:67:3840:960",
     "7680"},
    // Performed timing: notes early and late, the last one late and
    // held past the bar line.
    {"notes played early and late", "",
     "1:60:0:400,1:62:450:500,1:64:985:430,1:65:1410:520,1:67:1950:900,1:64:2870:1000,1:60:3850:1100", "0"},
    // The last note, played late, is held past the last bar line.
    {"a last note played late", "", "1:60:0:480,1:62:485:470,1:64:970:950,1:65:1930:1920", "0"},
};

} // namespace

// Opened and saved as MIDI, each note keeps its onset and its length (to a
// 32nd of a beat), the last one of the score and of each track as well.
TEST_F(DureesMidi, EveryNoteIsSavedWithItsLength)
{
    if (PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    for (const Cas &c : kCas) {
        SCOPED_TRACE(c.nom);
        if (*c.abc && Absent("abc2midi")) {
            ADD_FAILURE() << "abc2midi (abcmidi) is not installed";
            continue;
        }
        std::string source;
        const std::string nom = "cas" + std::to_string(&c - kCas);
        ASSERT_TRUE(Source(nom, c.abc, c.notes, c.fin, &source));
        Fichier entree, sortie;
        ASSERT_TRUE(LitAvecMido(source, &entree));
        ASSERT_TRUE(Ouvre(source));
        const std::string chemin = Dossier() + "/" + nom + ".out.mid";
        ASSERT_TRUE(Exporte(chemin));
        ASSERT_TRUE(LitAvecMido(chemin, &sortie));
        ASSERT_EQ(sortie.notes.size(), entree.notes.size()) << EnBeats(sortie) << "\n" << EnBeats(entree);
        const double tolerance = 1.0 / 32;
        for (size_t i = 0; i < entree.notes.size(); i++) {
            const Note &a = entree.notes[i], &b = sortie.notes[i];
            SCOPED_TRACE("note " + std::to_string(i) + " of " + std::to_string(entree.notes.size()));
            EXPECT_EQ(b.hauteur, a.hauteur);
            EXPECT_NEAR((double)b.debut / sortie.division, (double)a.debut / entree.division, tolerance);
            ASSERT_GE(b.fin, 0) << "a note-on with no note-off";
            EXPECT_NEAR((double)(b.fin - b.debut) / sortie.division, (double)(a.fin - a.debut) / entree.division,
                        tolerance)
                << EnBeats(sortie);
        }
    }
}

// Open, save, open the save and save again: the second save has every
// note (and every syllable) at the tick the first save gave it. Besides
// the cases above, files played with performed timing: plain, with a
// grace note before a main note, after a pickup bar, across a tempo
// change, notes early (the earliest beyond a whole block of the player's
// lead-in).
TEST_F(DureesMidi, SavingAgainMovesNoNote)
{
    if (PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const char *racine = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(racine, nullptr);
    std::vector<Cas> cas(std::begin(kCas), std::end(kCas));
    for (const char *f : {"shiftA_plain", "shiftB_grace", "shiftC_pickup", "shiftD_tempo", "shiftE_early"})
        cas.push_back({f, "", "", ""});
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        if (*c.abc && Absent("abc2midi")) {
            ADD_FAILURE() << "abc2midi (abcmidi) is not installed";
            continue;
        }
        std::string source;
        const std::string nom = "cas" + std::to_string(&c - cas.data());
        if (*c.fin)
            ASSERT_TRUE(Source(nom, c.abc, c.notes, c.fin, &source));
        else
            source = std::string(racine) + "/tests/fixtures/midi/" + c.nom + ".mid";
        ASSERT_TRUE(Ouvre(source));
        const std::string une = Dossier() + "/" + nom + ".1.mid", deux = Dossier() + "/" + nom + ".2.mid";
        ASSERT_TRUE(Exporte(une));
        ASSERT_TRUE(Ouvre(une));
        ASSERT_TRUE(Exporte(deux));
        Fichier a, b;
        ASSERT_TRUE(LitAvecMido(une, &a));
        ASSERT_TRUE(LitAvecMido(deux, &b));
        ASSERT_EQ(b.division, a.division);
        ASSERT_EQ(b.notes.size(), a.notes.size());
        for (size_t i = 0; i < a.notes.size(); i++) {
            EXPECT_EQ(b.notes[i].hauteur, a.notes[i].hauteur) << i;
            EXPECT_EQ(b.notes[i].debut, a.notes[i].debut) << i << ": " << EnBeats(b) << "\n" << EnBeats(a);
        }
        EXPECT_EQ(b.paroles, a.paroles);
        if (*c.abc) {
            EXPECT_EQ(a.paroles.size(), 14u);
        }
    }
}

}  // namespace breio_mid_save_durees_test
