// Lyrics through MIDI and karaoke files as other programs write and read
// them. Files made by abc2midi (a tune with a w: line) and by python3-mido
// are opened as File > Open opens them and saved again; mido reads the
// saves back (each syllable's track, tick and bytes), our own reader opens
// them again, and MuseScore 3, when installed, converts them to MusicXML.
#include "BREPOBJ.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreOuvreSauve.h"
#include "BreParoles.h"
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
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace breio_mid_paroles_test {

namespace {

using mido_test::PythonMido;
using mido_test::Python;

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// One text event of a file as mido reads it: track, tick, meta type and
// the bytes of its text.
struct TexteLu {
    int piste;
    long tick;
    int type;
    std::string texte;
    bool operator==(const TexteLu &o) const
    {
        return piste == o.piste && tick == o.tick && type == o.type && texte == o.texte;
    }
};

struct FichierLu {
    int division = 0;
    std::vector<TexteLu> textes;                // lyric (5) and text (1) events, in file order
    std::map<int, std::vector<long>> notes;     // note-on ticks of each track
};

// Prints, for every track, its note-ons and its text and lyric events, the
// texts as the hex of their bytes.
const char *kLit = "import sys, mido\n"
                   "f = mido.MidiFile(sys.argv[1])\n"
                   "print('D', f.ticks_per_beat)\n"
                   "for i, t in enumerate(f.tracks):\n"
                   "    n = 0\n"
                   "    for m in t:\n"
                   "        n += m.time\n"
                   "        if m.type == 'note_on' and m.velocity > 0: print('N', i, n)\n"
                   "        if m.type in ('lyrics', 'text'):\n"
                   "            print('T', i, n, 5 if m.type == 'lyrics' else 1, m.text.encode('latin1').hex() or '-')\n";

bool LitAvecMido(const std::string &chemin, FichierLu *f)
{
    std::string sortie;
    if (!Python(kLit, {chemin}, &sortie))
        return false;
    std::istringstream in(sortie);
    std::string genre;
    while (in >> genre) {
        if (genre == "D") {
            in >> f->division;
        } else if (genre == "N") {
            int piste;
            long tick;
            in >> piste >> tick;
            f->notes[piste].push_back(tick);
        } else if (genre == "T") {
            TexteLu t;
            std::string hex;
            in >> t.piste >> t.tick >> t.type >> hex;
            t.texte = mido_test::TexteDeHex(hex);
            f->textes.push_back(t);
        }
    }
    return f->division > 0;
}

// The syllables of a file: its lyric events, or in a karaoke file the text
// events that are not "@" tags, outside the conductor track (whose text is
// the comment).
std::vector<TexteLu> Syllabes(const FichierLu &f, int type)
{
    std::vector<TexteLu> r;
    for (const TexteLu &t : f.textes)
        if (t.type == type && !(type == 1 && ((!t.texte.empty() && t.texte[0] == '@') || t.piste == 0)))
            r.push_back(t);
    return r;
}

std::string Joint(const std::vector<TexteLu> &v)
{
    std::string s;
    for (const TexteLu &t : v)
        s += std::to_string(t.piste) + ":" + std::to_string(t.tick) + "[" + t.texte + "] ";
    return s;
}

// Converts a file with MuseScore 3 and counts the lyrics of the result; -1
// when mscore3 is not installed, -2 when the conversion failed.
int LyricsMuseScore(const std::string &chemin)
{
    int statut = -1;
    RunProgram({"sh", "-c", "command -v mscore3"}, &statut);
    if (statut != 0)
        return -1;
    const std::string xml = chemin + ".musicxml";
    unlink(xml.c_str());
    ChildProcess p;
    if (!p.Start("mscore3", {"mscore3", "-o", xml, chemin}, {"QT_QPA_PLATFORM=offscreen"}))
        return -2;
    std::string ligne;
    while (p.ReadLine(ligne, 120000)) {
    }
    if (p.Wait(120000) != 0)
        return -2;
    std::ifstream in(xml);
    const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (texte.empty())
        return -2;
    int n = 0;
    for (size_t i = texte.find("<lyric "); i != std::string::npos; i = texte.find("<lyric ", i + 1))
        n++;
    for (size_t i = texte.find("<lyric>"); i != std::string::npos; i = texte.find("<lyric>", i + 1))
        n++;
    return n;
}

const char *kTwinkle = "X:1\nT:Twinkle\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                       "C C G G | A A G2 | F F E E | D D C2 |\n"
                       "w: Twin-kle twin-kle lit-tle star, how I won-der what you are.\n";

class ParolesMidi : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // The lyrics rows are measured with the fonts.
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

    bool Exporte(const std::string &chemin, int16_t mode)
    {
        return document_ouvert_test_support::ExporteMidi(doc, chemin, mode);
    }

    // The lyrics of the open score as they are written, hyphens and bar
    // marks included, line breaks and the spaces before a bar mark left
    // out: one string per staff that has lyrics.
    std::vector<std::string> Paroles()
    {
        std::vector<std::string> r;
        PartitionHdl partition = doc->partitionCourante;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl p = (*partition)->portees[i];
            if (!(*p)->ligneParolesPresente)
                continue;
            Handle brut = ConstruitTexteParolesHandle(p, 1, true);
            std::string texte = brut ? std::string(*brut, (size_t)GetHandleSize(brut)) : std::string();
            if (brut)
                DisposeHandleMem(brut);
            // A line break may come before or after the bar mark ("rin,/"
            // then a new line, or a new line then " /"): the same words.
            std::string propre;
            for (char c : texte) {
                if (c == '/')
                    while (!propre.empty() && propre.back() == ' ')
                        propre.pop_back();
                if ((unsigned char)c >= 32 && !(c == ' ' && (propre.empty() || propre.back() == ' ')))
                    propre += c;
            }
            while (!propre.empty() && propre.back() == ' ')
                propre.pop_back();
            r.push_back(propre);
        }
        return r;
    }

    SDoc *doc = nullptr;
};

// Every syllable in a track that has notes, at the tick of one of them.
void SyllabesSurLeursNotes(const FichierLu &f, const std::vector<TexteLu> &syllabes)
{
    for (const TexteLu &s : syllabes) {
        SCOPED_TRACE(s.texte);
        const auto notes = f.notes.find(s.piste);
        ASSERT_NE(notes, f.notes.end()) << "track " << s.piste << " has no notes";
        EXPECT_NE(std::find(notes->second.begin(), notes->second.end(), s.tick), notes->second.end())
            << "no note-on at " << s.tick << " in track " << s.piste;
    }
}

} // namespace

// A tune abc2midi wrote (its syllables are karaoke text events in the
// notes' track), and two files mido wrote with notes played up to 40
// ticks early or late: one with lyric events in the notes' track, one
// with them in a track of their own, as older programs wrote them. Opened
// and saved as plain MIDI, each file has every syllable as a lyric event
// in its note's track at the tick of that note, words ending in a space
// and the next syllable of a word in none; our own reader opens the save
// with the lyrics the score had.
TEST_F(ParolesMidi, APlainMidiFileSingsEachSyllableInItsNotesTrackAtItsNote)
{
    const std::string python = PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    // Track 1 (or a track 2 of its own): "Hel-lo my dear world, good-bye."
    const char *ecrit = "import sys, mido\n"
                        "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                        "c = mido.MidiTrack(); f.tracks.append(c)\n"
                        "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                        "n = mido.MidiTrack(); f.tracks.append(n)\n"
                        "w = n\n"
                        "if sys.argv[2] == 'apart':\n"
                        "    w = mido.MidiTrack(); f.tracks.append(w)\n"
                        "syl = ['Hel', 'lo ', 'my ', 'dear ', 'world, ', 'good', 'bye.']\n"
                        "dec = [0, -30, 25, -40, 10, 35, -20]\n"
                        "ev = []\n"
                        "for k, s in enumerate(syl):\n"
                        "    t = 480 * k + dec[k] + (40 if k == 0 else 0)\n"
                        "    ev.append((t, 1, n, mido.MetaMessage('lyrics', text=s)))\n"
                        "    if w is not n: ev[-1] = (t, 1, w, ev[-1][3])\n"
                        "    ev.append((t, 2, n, mido.Message('note_on', note=60 + k, velocity=80)))\n"
                        "    ev.append((t + 400, 0, n, mido.Message('note_off', note=60 + k, velocity=0)))\n"
                        "for tr in f.tracks[1:]:\n"
                        "    avant = 0\n"
                        "    for t, _, d, m in sorted([e for e in ev if e[2] is tr], key=lambda e: (e[0], e[1])):\n"
                        "        tr.append(m.copy(time=t - avant)); avant = t\n"
                        "f.save(sys.argv[1])\n";
    std::string sortie;
    const std::string abc = Dossier() + "/twinkle.abc", deAbc = Dossier() + "/twinkle.mid";
    {
        std::ofstream o(abc);
        o << kTwinkle;
    }
    int statut = -1;
    RunProgram({"abc2midi", abc, "-o", deAbc}, &statut);
    const bool avecAbc = statut == 0 && access(deAbc.c_str(), R_OK) == 0;
    const struct {
        const char *nom;
        std::string source;
        std::string paroles;
    } cas[] = {
        {"abc2midi", avecAbc ? deAbc : "", "Twin-kle twin-kle lit-tle star, how I won-der what you are."},
        {"lyrics with the notes", "meme", "Hel-lo my dear world, good-bye."},
        {"lyrics in a track apart", "apart", "Hel-lo my dear world, good-bye."},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.source.empty()) {
            ADD_FAILURE() << "abc2midi (abcmidi) is not installed";
            continue;
        }
        std::string source = c.source;
        if (source[0] != '/') {
            source = Dossier() + "/" + c.source + ".mid";
            ASSERT_TRUE(Python(ecrit, {source, c.source}, &sortie)) << sortie;
        }
        ASSERT_TRUE(Ouvre(source));
        const std::vector<std::string> avant = Paroles();
        ASSERT_EQ(avant.size(), 1u);
        std::string sansBarres;
        for (char x : avant[0])
            if (!((x == '/' || x == ' ') && (sansBarres.empty() || sansBarres.back() == ' ')))
                sansBarres += x == '/' ? ' ' : x;
        while (!sansBarres.empty() && sansBarres.back() == ' ')
            sansBarres.pop_back();
        ASSERT_EQ(sansBarres, c.paroles);
        const std::string chemin = Dossier() + "/" + c.source.substr(c.source.rfind('/') + 1) + ".out.mid";
        ASSERT_TRUE(Exporte(chemin, kModeMidiFormat1));
        FichierLu f;
        ASSERT_TRUE(LitAvecMido(chemin, &f));
        const std::vector<TexteLu> syllabes = Syllabes(f, 5);
        ASSERT_FALSE(syllabes.empty());
        SyllabesSurLeursNotes(f, syllabes);
        // RP-017: a space ends each word, a syllable that a word goes on
        // from has none; no line mark or control character leads one.
        std::string mots;
        for (const TexteLu &s : syllabes) {
            EXPECT_FALSE(s.texte.empty());
            EXPECT_TRUE(!s.texte.empty() && (unsigned char)s.texte[0] > ' ' && s.texte[0] != '/' && s.texte[0] != '\\')
                << "[" << s.texte << "]";
            mots += s.texte;
        }
        std::string attendu = c.paroles;
        attendu.erase(std::remove(attendu.begin(), attendu.end(), '-'), attendu.end());
        EXPECT_EQ(mots, attendu) << Joint(syllabes);
        EXPECT_TRUE(Syllabes(f, 1).empty()) << "no karaoke text in a plain file: " << Joint(Syllabes(f, 1));
        // Our reader takes the save back with the same lyrics, and saving
        // that again writes the same syllables at the same ticks with
        // their notes.
        ASSERT_TRUE(Ouvre(chemin));
        EXPECT_EQ(Paroles(), avant);
        const std::string encore = chemin + ".2.mid";
        ASSERT_TRUE(Exporte(encore, kModeMidiFormat1));
        FichierLu g;
        ASSERT_TRUE(LitAvecMido(encore, &g));
        const std::vector<TexteLu> encoreSyllabes = Syllabes(g, 5);
        ASSERT_EQ(encoreSyllabes.size(), syllabes.size()) << Joint(encoreSyllabes);
        for (size_t i = 0; i < syllabes.size(); i++) {
            EXPECT_EQ(encoreSyllabes[i].texte, syllabes[i].texte);
            EXPECT_EQ(encoreSyllabes[i].piste, syllabes[i].piste);
            EXPECT_EQ(encoreSyllabes[i].tick, syllabes[i].tick) << Joint(encoreSyllabes);
        }
        SyllabesSurLeursNotes(g, encoreSyllabes);
    }
}

// A karaoke file as karaoke programs write it: the tags, the title and
// singer as "@T" texts, then the syllables as text events of a Words
// track, "\" opening the lyrics, "/" a new line, a word's first syllable
// with the space before it, its notes a little late. Opened and saved as
// karaoke it gives back each tag once and each syllable with its own
// marks at its note; opened and saved once more, the Words track comes
// back byte for byte.
TEST_F(ParolesMidi, AKaraokeFileComesBackWithItsTagsOnceAndItsMarksAsTheyWere)
{
    const char *ecrit = "import sys, mido\n"
                        "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                        "c = mido.MidiTrack(); f.tracks.append(c)\n"
                        "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                        "w = mido.MidiTrack(); f.tracks.append(w)\n"
                        "for t in ['@KMIDI KARAOKE FILE', '@V0100', '@LENGL'] + sys.argv[3].split('|'):\n"
                        "    w.append(mido.MetaMessage('text', text=t, time=0))\n"
                        "syl = sys.argv[2].split('|')\n"
                        "n = mido.MidiTrack(); f.tracks.append(n)\n"
                        "for k, s in enumerate(syl):\n"
                        "    w.append(mido.MetaMessage('text', text=s, time=480 if k else 10))\n"
                        "    n.append(mido.Message('note_on', note=60 + k, velocity=80, time=10))\n"
                        "    n.append(mido.Message('note_off', note=60 + k, velocity=0, time=470))\n"
                        "f.save(sys.argv[1])\n";
    const struct {
        const char *nom;
        const char *syllabes;
        const char *tags;
        const char *simple;
    } cas[] = {
        {"a paragraph opens the lyrics", "\\Ka|na| a|rin,|/Twin|kle| star", "@TSong|@TSinger",
         "Kana arin,\rTwinkle star"},
        {"a line opens the lyrics", "/Twin|kle| lit|tle| star,|\\How| I| won|der", "@TSong|@IWritten for a test",
         "Twinkle little star,\rHow I wonder"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string source = Dossier() + "/chanson.kar", une = Dossier() + "/une.kar",
                          deux = Dossier() + "/deux.kar";
        std::string sortie;
        if (!Python(ecrit, {source, c.syllabes, c.tags}, &sortie)) {
            if (PythonMido().empty())
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << sortie;
        }
        FichierLu avant;
        ASSERT_TRUE(LitAvecMido(source, &avant));
        ASSERT_TRUE(Ouvre(source));
        ASSERT_TRUE(Exporte(une, kModeMidiKaraoke));
        FichierLu f;
        ASSERT_TRUE(LitAvecMido(une, &f));
        // Each tag once, and the title, singer or information line as the
        // file gave them.
        std::vector<std::string> tags, attendus = {"@KMIDI KARAOKE FILE", "@V0100", "@LENGL"};
        for (const TexteLu &t : f.textes)
            if (t.type == 1 && !t.texte.empty() && t.texte[0] == '@')
                tags.push_back(t.texte);
        std::istringstream lignes(c.tags);
        for (std::string l; std::getline(lignes, l, '|');)
            attendus.push_back(l);
        EXPECT_EQ(tags, attendus);
        // The same syllables with the same marks, at the same beats.
        const std::vector<TexteLu> syllabes = Syllabes(f, 1), source1 = Syllabes(avant, 1);
        ASSERT_EQ(syllabes.size(), source1.size()) << Joint(syllabes);
        for (size_t i = 0; i < syllabes.size(); i++) {
            SCOPED_TRACE(source1[i].texte);
            EXPECT_EQ(syllabes[i].texte, source1[i].texte);
            EXPECT_EQ(syllabes[i].tick * avant.division, source1[i].tick * f.division);
        }
        EXPECT_TRUE(Syllabes(f, 5).empty()) << "karaoke syllables are text events";
        // In a Words track of their own, each at the tick of its note.
        std::vector<long> notes;
        for (const auto &n : f.notes)
            notes.insert(notes.end(), n.second.begin(), n.second.end());
        for (const TexteLu &s : syllabes) {
            EXPECT_EQ(f.notes.count(s.piste), 0u) << "the Words track holds no notes";
            EXPECT_NE(std::find(notes.begin(), notes.end(), s.tick), notes.end()) << s.texte << " at " << s.tick;
        }
        // Saved as plain MIDI, a line ends in a carriage return where the
        // karaoke file began the next one with its mark; our reader opens
        // that with the same lyrics.
        const std::vector<std::string> paroles = Paroles();
        const std::string simple = Dossier() + "/simple.mid";
        ASSERT_TRUE(Exporte(simple, kModeMidiFormat1));
        FichierLu m;
        ASSERT_TRUE(LitAvecMido(simple, &m));
        std::string texteSimple;
        for (const TexteLu &t : Syllabes(m, 5))
            texteSimple += t.texte;
        EXPECT_EQ(texteSimple, c.simple) << Joint(Syllabes(m, 5));
        // With the preference that purges carriage returns, a space.
        Prefs.PurgeRetourChariotMidi = 1;
        ASSERT_TRUE(Exporte(simple, kModeMidiFormat1));
        Prefs.PurgeRetourChariotMidi = 0;
        FichierLu sansRetour;
        ASSERT_TRUE(LitAvecMido(simple, &sansRetour));
        std::string attenduSansRetour = c.simple;
        std::replace(attenduSansRetour.begin(), attenduSansRetour.end(), '\r', ' ');
        texteSimple.clear();
        for (const TexteLu &t : Syllabes(sansRetour, 5))
            texteSimple += t.texte;
        EXPECT_EQ(texteSimple, attenduSansRetour);
        ASSERT_TRUE(Exporte(simple, kModeMidiFormat1));
        ASSERT_TRUE(Ouvre(simple));
        EXPECT_EQ(Paroles(), paroles);
        // Saved again from our own file: every lyric event the same.
        ASSERT_TRUE(Ouvre(une));
        ASSERT_TRUE(Exporte(deux, kModeMidiKaraoke));
        FichierLu g;
        ASSERT_TRUE(LitAvecMido(deux, &g));
        EXPECT_EQ(g.division, f.division);
        EXPECT_TRUE(g.textes == f.textes) << Joint(g.textes) << "\n" << Joint(f.textes);
    }
}

// A MIDI file with tablature carries the karaoke tags: its syllables are
// karaoke text events then, which is what a reader meeting the tags takes
// (lyric events there were lost when the file was opened again).
TEST_F(ParolesMidi, AMidiFileWithTablatureOpensAgainWithItsLyrics)
{
    if (PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string abc = Dossier() + "/twinkle.abc", source = Dossier() + "/twinkle.mid";
    {
        std::ofstream o(abc);
        o << kTwinkle;
    }
    int statut = -1;
    RunProgram({"abc2midi", abc, "-o", source}, &statut);
    if (statut != 0)
        GTEST_SKIP() << "abc2midi (abcmidi) is not installed";
    ASSERT_TRUE(Ouvre(source));
    const std::vector<std::string> avant = Paroles();
    ASSERT_EQ(avant.size(), 1u);
    const std::string chemin = Dossier() + "/tablature.mid";
    ASSERT_TRUE(Exporte(chemin, kModeMidiTablature));
    FichierLu f;
    ASSERT_TRUE(LitAvecMido(chemin, &f));
    EXPECT_TRUE(Syllabes(f, 5).empty()) << Joint(Syllabes(f, 5));
    const std::vector<TexteLu> syllabes = Syllabes(f, 1);
    ASSERT_EQ(syllabes.size(), 14u) << Joint(syllabes);
    EXPECT_EQ(syllabes[0].texte, "/Twin");
    EXPECT_EQ(syllabes[2].texte, " twin");
    ASSERT_TRUE(Ouvre(chemin));
    EXPECT_EQ(Paroles(), avant);
}

// MuseScore 3 reads every syllable back from our plain MIDI and karaoke
// saves: of the abc2midi tune (whose information line becomes the score's
// remarks), and of a tune whose first note is on the first beat, with
// remarks (a text in the conductor track at that beat would take the
// notes' track for itself).
TEST_F(ParolesMidi, MuseScoreReadsTheLyricsOfOurSaves)
{
    if (PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string abc = Dossier() + "/twinkle.abc", deAbc = Dossier() + "/twinkle.mid";
    {
        std::ofstream o(abc);
        o << kTwinkle;
    }
    int statut = -1;
    RunProgram({"abc2midi", abc, "-o", deAbc}, &statut);
    if (statut != 0)
        GTEST_SKIP() << "abc2midi (abcmidi) is not installed";
    if (LyricsMuseScore(deAbc) == -1)
        GTEST_SKIP() << "mscore3 (musescore3) is not installed";
    const std::string temps = Dossier() + "/temps.mid";
    std::string sortie;
    ASSERT_TRUE(Python("import sys, mido\n"
                       "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                       "n = mido.MidiTrack(); f.tracks.append(n)\n"
                       "for k, s in enumerate(['Hel', 'lo ', 'my ', 'dear ', 'world']):\n"
                       "    n.append(mido.MetaMessage('lyrics', text=s, time=0 if k == 0 else 20))\n"
                       "    n.append(mido.Message('note_on', note=60 + k, velocity=80, time=0))\n"
                       "    n.append(mido.Message('note_off', note=60 + k, velocity=0, time=460))\n"
                       "f.save(sys.argv[1])\n",
                       {temps}, &sortie))
        << sortie;
    const struct {
        const char *nom;
        std::string source;
        size_t nb;
        const char *remarques;
    } cas[] = {{"abc2midi", deAbc, 14, nullptr}, {"on the beat", temps, 5, "A remark"}};
    for (const auto &c : cas)
        for (const int16_t mode : {kModeMidiFormat1, kModeMidiKaraoke}) {
            SCOPED_TRACE(std::string(c.nom) + (mode == kModeMidiKaraoke ? " kar" : " mid"));
            ASSERT_TRUE(Ouvre(c.source));
            if (c.remarques)
                snprintf(doc->natif.titres[2].texte, sizeof doc->natif.titres[2].texte, "%s", c.remarques);
            ASSERT_NE(doc->natif.titres[2].texte[0], 0) << "the remarks";
            const std::string chemin = Dossier() + (mode == kModeMidiKaraoke ? "/notre.kar" : "/notre.mid");
            ASSERT_TRUE(Exporte(chemin, mode));
            FichierLu f;
            ASSERT_TRUE(LitAvecMido(chemin, &f));
            const std::vector<TexteLu> syllabes = Syllabes(f, mode == kModeMidiKaraoke ? 1 : 5);
            ASSERT_EQ(syllabes.size(), c.nb) << Joint(syllabes);
            // At tick 0 of a karaoke Words track MuseScore takes the "@T"
            // title lines there, not a syllable sung on the first beat.
            int attendu = 0;
            for (const TexteLu &s : syllabes)
                attendu += mode != kModeMidiKaraoke || s.tick > 0 ? 1 : 0;
            EXPECT_EQ(LyricsMuseScore(chemin), attendu);
        }
}

// Files from other programs end each word with a space, the last one too
// ("are. "): that space opens as no stray mark, and the last syllable keeps
// its text, on the last beat of a bar or alone in a bar of its own.
TEST_F(ParolesMidi, ALastSyllableEndingInASpaceOpensAsItsWord)
{
    if (PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const char *ecrit = "import sys, mido\n"
                        "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                        "c = mido.MidiTrack(); f.tracks.append(c)\n"
                        "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                        "n = mido.MidiTrack(); f.tracks.append(n)\n"
                        "avant = 0\n"
                        "for k, s in enumerate(sys.argv[2].split('|')):\n"
                        "    t = 480 * k * int(sys.argv[3])\n"
                        "    n.append(mido.MetaMessage('lyrics', text=s, time=t - avant))\n"
                        "    n.append(mido.Message('note_on', note=60 + k, velocity=80, time=0))\n"
                        "    n.append(mido.Message('note_off', note=60 + k, velocity=0, time=400)); avant = t + 400\n"
                        "f.save(sys.argv[1])\n";
    const struct {
        const char *syllabes;
        const char *pas; // beats between notes
        const char *paroles;
    } cas[] = {
        {"how |I |won|der |what |you |are. ", "1", "how I won-der/what you are."},
        {"Twin|kle |lit|tle |star. ", "2", "Twin-kle/lit-tle/star."},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.syllabes);
        const std::string source = Dossier() + "/espace.mid", chemin = Dossier() + "/espace.out.mid";
        std::string sortie;
        ASSERT_TRUE(Python(ecrit, {source, c.syllabes, c.pas}, &sortie)) << sortie;
        ASSERT_TRUE(Ouvre(source));
        std::vector<std::string> paroles = Paroles();
        ASSERT_EQ(paroles.size(), 1u);
        std::string texte;
        for (char x : paroles[0])
            if (!(x == '/' && (texte.empty() || texte.back() == '/')))
                texte += x;
        while (!texte.empty() && texte.back() == '/')
            texte.pop_back();
        EXPECT_EQ(texte, c.paroles);
        ASSERT_TRUE(Exporte(chemin, kModeMidiFormat1));
        FichierLu f;
        ASSERT_TRUE(LitAvecMido(chemin, &f));
        const std::vector<TexteLu> syllabes = Syllabes(f, 5);
        ASSERT_FALSE(syllabes.empty());
        const std::string mots = c.paroles;
        EXPECT_EQ(syllabes.back().texte, mots.substr(mots.find_last_of(" /") + 1)) << Joint(syllabes);
    }
}

// A bar repeated with one verse of lyrics is sung again on its second
// pass, as the score shows it: the export has each syllable of that bar
// twice, each time at its note.
TEST_F(ParolesMidi, ARepeatedBarWithOneVerseIsSungOnBothPasses)
{
    if (PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    auto note = [](const char *pas, int octave, const char *type, int duree, const char *syllabe,
                   const char *syllabique) {
        return std::string("<note><pitch><step>") + pas + "</step><octave>" + std::to_string(octave) +
               "</octave></pitch><duration>" + std::to_string(duree) + "</duration><type>" + type +
               "</type><lyric number=\"1\"><syllabic>" + syllabique + "</syllabic><text>" + syllabe +
               "</text></lyric></note>";
    };
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Voice</part-name>"
        "</score-part></part-list><part id=\"P1\">"
        "<measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths></key>"
        "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
        "</attributes>" +
        note("C", 4, "quarter", 1, "Sing", "single") + note("D", 4, "quarter", 1, "it", "single") +
        note("E", 4, "quarter", 1, "a", "begin") + note("F", 4, "quarter", 1, "gain", "end") +
        "<barline location=\"right\"><bar-style>light-heavy</bar-style><repeat direction=\"backward\"/>"
        "</barline></measure>"
        "<measure number=\"2\">" +
        note("G", 4, "whole", 4, "now.", "single") + "</measure></part></score-partwise>\n";
    const std::string source = Dossier() + "/reprise.musicxml", chemin = Dossier() + "/reprise.mid";
    std::ofstream(source) << xml;
    if (doc)
        LibereDocumentNatif(doc);
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    ASSERT_TRUE(Exporte(chemin, kModeMidiFormat1));
    FichierLu f;
    ASSERT_TRUE(LitAvecMido(chemin, &f));
    const std::vector<TexteLu> syllabes = Syllabes(f, 5);
    std::string chante;
    for (const TexteLu &t : syllabes)
        chante += t.texte + "|";
    EXPECT_EQ(chante, "Sing |it |a|gain |Sing |it |a|gain |now.|") << Joint(syllabes);
    SyllabesSurLeursNotes(f, syllabes);
    size_t notes = 0;
    for (const auto &n : f.notes)
        notes += n.second.size();
    EXPECT_EQ(notes, 9u) << "the repeat is played";
}

}  // namespace breio_mid_paroles_test
