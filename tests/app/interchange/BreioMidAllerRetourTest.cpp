// A MIDI file written by another program, opened with the preferences a
// person has and saved again as MIDI: every played note comes back at its
// pitch, on its channel and at its performed onset, and the export leaves
// the document as it was. The files are written and read back by
// python3-mido.
#include "AbcJoueTestSupport.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreOuvreSauve.h"
#include "BreioMidImport.h"
#include "BreioMidSave.h"
#include "BreAccesPortee.h"
#include "ConfigAvanceeMidi.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"
#include "FontTestSupport.h"
#include "FontRegistry.h"
#include "BreParoles.h"
#include "FontTestSupport.h"
#include "FontRegistry.h"
#include "ExtendedTE.h"
#include "SINSTRUM.h"
#include "BreGroupesLies.h"
#include "GroupesPortees.h"
#include "MidoTestSupport.h"
#include "Portees.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace breio_mid_aller_retour_test {

namespace {

using abc_joue_test::Dossier;
using abc_joue_test::Lance;

// Runs a python3 script with mido; false when it fails, with *absent
// when no interpreter has mido.
bool Python(const std::string &script, const std::vector<std::string> &args, std::string *sortie, bool *absent)
{
    *absent = mido_test::PythonMido().empty();
    return !*absent && mido_test::Python(script, args, sortie);
}

using mido_test::DecritNotes;
using mido_test::NoteJouee;

// Writes a format-1 file at 480 ticks a quarter, 120 bpm, 4/4: one track
// per list, each note (channel, pitch, onset and length in ticks).
const char *kEcrit = "import sys, mido\n"
                     "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                     "c = mido.MidiTrack(); f.tracks.append(c)\n"
                     "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                     "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                     "for piste in sys.argv[2].split('/'):\n"
                     "    ev = []\n"
                     "    for n in piste.split(';'):\n"
                     "        ch, h, t, d = map(int, n.split(','))\n"
                     "        ev.append((t, 1, mido.Message('note_on', channel=ch, note=h, velocity=80)))\n"
                     "        ev.append((t + d, 0, mido.Message('note_off', channel=ch, note=h, velocity=0)))\n"
                     "    ev.sort(key=lambda e: (e[0], e[1]))\n"
                     "    tr = mido.MidiTrack(); f.tracks.append(tr)\n"
                     "    avant = 0\n"
                     "    for t, _, m in ev:\n"
                     "        tr.append(m.copy(time=t - avant)); avant = t\n"
                     "f.save(sys.argv[1])\n";

// Prints every note on of a file: channel, pitch and onset in beats.
const char *const kLit = mido_test::kLitNotesJouees;

// Its notes by onset, then pitch.
std::vector<NoteJouee> Analyse(const std::string &texte)
{
    return mido_test::TrieNotesJouees(mido_test::AnalyseNotesJouees(texte));
}

class AllerRetourMidi : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }

    // Opens a file as File > Open does, with the preferences' defaults.
    bool Ouvre(const std::string &chemin, const char *nom)
    {
        doc = AlloueDocument();
        if (!doc || !OpenFile(chemin.c_str(), "rb"))
            return false;
        snprintf(doc->titre, sizeof doc->titre, "%s", nom);
        const Boolean ok =
            ChargeFichierMidi(doc, true, 0, Prefs.MIDIImportSplitStaves, Prefs.MIDIImportComputeOrnaments);
        CloseFile();
        return ok;
    }

    bool Exporte(const std::string &chemin, int16_t mode = kModeMidiFormat1)
    {
        unlink(chemin.c_str());
        InitConfigAvanceeMidi();
        if (!OpenFile(chemin.c_str(), "wb"))
            return false;
        const int32_t r = SauveFichierMidi(doc, mode);
        return CloseFile() && r;
    }

    // A one-part MusicXML file of these bars, opened as File > Open opens
    // it and saved as MIDI: the notes mido reads back. False when a step
    // fails, with *absent when mido is not installed.
    bool ExporteMusicXML(const std::string &nom, const char *instrument, const std::string &mesures,
                         std::vector<NoteJouee> *lu, bool *absent)
    {
        const std::string chemin = Dossier() + "/" + nom + ".musicxml", sortie = Dossier() + "/" + nom + ".mid";
        {
            std::ofstream o(chemin);
            o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                 "<score-part id=\"P1\"><part-name>"
              << instrument << "</part-name></score-part></part-list><part id=\"P1\">" << mesures
              << "</part></score-partwise>\n";
        }
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        std::string texte;
        *absent = false;
        if (!OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) || !Exporte(sortie) ||
            !Python(kLit, {sortie}, &texte, absent))
            return false;
        *lu = Analyse(texte);
        return true;
    }

    SDoc *doc = nullptr;
};

} // namespace

// Files played with performed timing at 480 ticks a quarter: plain, with a
// grace note, after a pickup bar of 3/8, across a tempo change, and with
// notes 30 to 40 ticks early. Saved as MIDI, every onset stays where it
// was played.
TEST_F(AllerRetourMidi, PerformedFilesKeepEveryOnsetThroughOpenAndSave)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char *nom : {"shiftA_plain", "shiftB_grace", "shiftC_pickup", "shiftD_tempo", "shiftE_early"}) {
        SCOPED_TRACE(nom);
        const std::string chemin = std::string(source) + "/tests/fixtures/midi/" + nom + ".mid";
        const std::string sortie = Dossier() + "/" + nom + ".mid";
        std::string texte;
        bool absent = false;
        if (!Python(kLit, {chemin}, &texte, &absent)) {
            if (absent)
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << "mido could not read " << chemin;
        }
        const std::vector<NoteJouee> attendu = Analyse(texte);
        ASSERT_FALSE(attendu.empty());
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        ASSERT_TRUE(Ouvre(chemin, (std::string(nom) + ".mid").c_str()));
        ASSERT_TRUE(Exporte(sortie));
        texte.clear();
        ASSERT_TRUE(Python(kLit, {sortie}, &texte, &absent));
        const std::vector<NoteJouee> lu = Analyse(texte);
        ASSERT_EQ(lu.size(), attendu.size()) << "read back: " << DecritNotes(lu) << "\nwritten: " << DecritNotes(attendu);
        for (size_t i = 0; i < lu.size(); i++) {
            EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << i;
            EXPECT_NEAR(lu[i].temps, attendu[i].temps, 1.0 / 32) << i << ": " << DecritNotes(lu);
        }
    }
}

// A karaoke file as karaoke programs write it: the tags, then the
// syllables as text events of a Words track, a word's first syllable with
// the space before it, "/" starting a line. Opened and saved as karaoke, it
// gives back the same syllables at the same beats.
TEST_F(AllerRetourMidi, AKaraokeFileSavedAsKaraokeKeepsItsSyllables)
{
    // The lyrics rows are measured with the fonts.
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *ecrit = "import sys, mido\n"
                        "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                        "c = mido.MidiTrack(); f.tracks.append(c)\n"
                        "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                        "w = mido.MidiTrack(); f.tracks.append(w)\n"
                        "for t in ['@KMIDI KARAOKE FILE', '@V0100', '@LENGL', '@TSong', '@TSinger']:\n"
                        "    w.append(mido.MetaMessage('text', text=t, time=0))\n"
                        "syl = ['\\\\Ka', 'na', ' a', 'rin,', '/Twin', 'kle', ' star']\n"
                        "n = mido.MidiTrack(); f.tracks.append(n)\n"
                        "for k, s in enumerate(syl):\n"
                        "    w.append(mido.MetaMessage('text', text=s, time=480 if k else 0))\n"
                        "    n.append(mido.Message('note_on', note=60 + k, velocity=80, time=10 if k else 0))\n"
                        "    n.append(mido.Message('note_off', note=60 + k, velocity=0, time=470))\n"
                        "f.save(sys.argv[1])\n";
    const char *lit = "import sys, mido\n"
                      "f = mido.MidiFile(sys.argv[1])\n"
                      "for t in f.tracks:\n"
                      "    n = 0\n"
                      "    for m in t:\n"
                      "        n += m.time\n"
                      "        if m.type == 'text' and not m.text.startswith('@'):\n"
                      "            print('%.4f|%s' % (n / f.ticks_per_beat, m.text))\n";
    const std::string source = Dossier() + "/chanson.kar", sortie = Dossier() + "/retour.kar";
    std::string texte;
    bool absent = false;
    if (!Python(ecrit, {source}, &texte, &absent)) {
        if (absent)
            GTEST_SKIP() << "python3-mido is not installed";
        FAIL() << "the file could not be written";
    }
    std::string avant, apres;
    ASSERT_TRUE(Python(lit, {source}, &avant, &absent));
    ASSERT_NE(avant.find("|\\Ka\n"), std::string::npos) << avant;
    ASSERT_TRUE(Ouvre(source, "chanson.kar"));
    ASSERT_TRUE(Exporte(sortie, kModeMidiKaraoke));
    ASSERT_TRUE(Python(lit, {sortie}, &apres, &absent));
    EXPECT_EQ(apres, avant);
}

// A tune written by abc2midi: eighths turning around their notes (G A G F
// G, d e d c d) at 100 bpm are written notes, and every one comes back.
TEST_F(AllerRetourMidi, ATuneFromAbc2midiKeepsEveryNote)
{
    const std::string abc = Dossier() + "/air.abc", source = Dossier() + "/air.mid", sortie = Dossier() + "/air-2.mid";
    {
        std::ofstream o(abc);
        o << "X:1\nT:Figures\nM:4/4\nL:1/8\nQ:1/4=100\nK:G\n"
             "GAGF G2 B2 | dedc d2 g2 | BcBA B2 G2 | A2 GF G4 |]\n";
    }
    if (Lance({"abc2midi", abc, "-o", source}, nullptr) != 0 || access(source.c_str(), R_OK) != 0)
        GTEST_SKIP() << "abc2midi is not installed";
    std::string texte;
    bool absent = false;
    if (!Python(kLit, {source}, &texte, &absent)) {
        if (absent)
            GTEST_SKIP() << "python3-mido is not installed";
        FAIL() << "mido could not read the tune";
    }
    const std::vector<NoteJouee> attendu = Analyse(texte);
    ASSERT_EQ(attendu.size(), 22u) << DecritNotes(attendu);
    ASSERT_TRUE(Ouvre(source, "air.mid"));
    ASSERT_TRUE(Exporte(sortie));
    texte.clear();
    ASSERT_TRUE(Python(kLit, {sortie}, &texte, &absent));
    const std::vector<NoteJouee> lu = Analyse(texte);
    ASSERT_EQ(lu.size(), attendu.size()) << "read back: " << DecritNotes(lu) << "\nwritten: " << DecritNotes(attendu);
    for (size_t i = 0; i < lu.size(); i++) {
        EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << i;
        EXPECT_NEAR(lu[i].temps, attendu[i].temps, 1.0 / 32) << i << ": " << DecritNotes(lu);
    }
}

// One piano track playing a tune over a slower line: the two hands open
// braced on two staves, neither named "-2", and every note comes back.
TEST_F(AllerRetourMidi, APianoTrackWithTwoLinesOpensAsTwoHands)
{
    const std::string source = Dossier() + "/piano.mid", sortie = Dossier() + "/piano-2.mid";
    std::string pistes;
    const int haut[] = {72, 74, 76, 77, 79, 81, 83, 84}, bas[] = {48, 55, 53, 48};
    for (int k = 0; k < 8; k++)
        pistes += (k ? ";" : "") + std::string("0,") + std::to_string(haut[k]) + "," + std::to_string(k * 480) + ",470";
    for (int k = 0; k < 4; k++)
        pistes += ";0," + std::to_string(bas[k]) + "," + std::to_string(k * 960) + ",950";
    std::string texte;
    bool absent = false;
    if (!Python(kEcrit, {source, pistes}, &texte, &absent)) {
        if (absent)
            GTEST_SKIP() << "python3-mido is not installed";
        FAIL() << "the file could not be written";
    }
    ASSERT_TRUE(Python(kLit, {source}, &texte, &absent));
    const std::vector<NoteJouee> attendu = Analyse(texte);
    ASSERT_TRUE(Ouvre(source, "piano.mid"));
    PartitionHdl p = doc->partitionCourante;
    ASSERT_EQ((*p)->nbPortees, 2);
    for (int16_t k = 0; k < 2; k++)
        EXPECT_STRNE((*(*p)->portees[k])->nom, "-2") << "staff " << k;
    EXPECT_EQ(GetNbGroupes((*p)->groupesPortees), 1) << "one brace over the hands";
    ASSERT_TRUE(Exporte(sortie));
    texte.clear();
    ASSERT_TRUE(Python(kLit, {sortie}, &texte, &absent));
    const std::vector<NoteJouee> lu = Analyse(texte);
    ASSERT_EQ(lu.size(), attendu.size()) << "read back: " << DecritNotes(lu) << "\nwritten: " << DecritNotes(attendu);
    for (size_t i = 0; i < lu.size(); i++) {
        EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << i;
        EXPECT_NEAR(lu[i].temps, attendu[i].temps, 1.0 / 32) << i;
    }
}

// A piano written on a track per hand, as notation programs export it,
// the right hand holding a half note under each pair of quarters: the right
// hand's two voices open on one staff (the second voice's staff linked to
// the first, drawn on its lines, stems down against the first voice's up),
// the left hand on its own staff, every note once at its time and pitch,
// and the export plays them all back.
TEST_F(AllerRetourMidi, TwoVoicesOfOneTrackOpenAsVoicesOfOneStaff)
{
    const std::string source = Dossier() + "/mains.mid", sortie = Dossier() + "/mains-2.mid";
    const int noires[] = {76, 77, 79, 77, 76, 74, 72, 74}, blanches[] = {72, 67, 69, 67}, basse[] = {48, 43};
    std::string droite, gauche;
    for (int k = 0; k < 8; k++)
        droite += (k ? ";" : "") + std::string("0,") + std::to_string(noires[k]) + "," + std::to_string(k * 480) + ",470";
    for (int k = 0; k < 4; k++)
        droite += ";0," + std::to_string(blanches[k]) + "," + std::to_string(k * 960) + ",950";
    for (int k = 0; k < 2; k++)
        gauche += (k ? ";" : "") + std::string("0,") + std::to_string(basse[k]) + "," + std::to_string(k * 1920) + ",1900";
    std::string texte;
    bool absent = false;
    if (!Python(kEcrit, {source, droite + "/" + gauche}, &texte, &absent)) {
        if (absent)
            GTEST_SKIP() << "python3-mido is not installed";
        FAIL() << "the file could not be written";
    }
    ASSERT_TRUE(Python(kLit, {source}, &texte, &absent));
    const std::vector<NoteJouee> attendu = Analyse(texte);
    ASSERT_EQ(attendu.size(), 14u);
    ASSERT_TRUE(Ouvre(source, "mains.mid"));
    PartitionHdl p = doc->partitionCourante;
    std::vector<PorteeHdl> portees;
    for (int16_t s = 0; s < (*p)->nbPortees; s++)
        for (int32_t i = 0; i < (*(*p)->portees[s])->nbElements; i++)
            if (((const EltPortee *)*(*(*p)->portees[s])->elements)[i].hauteur >= 0) {
                portees.push_back((*p)->portees[s]);
                break;
            }
    ASSERT_EQ(portees.size(), 3u);
    // Each staff's notes: start in quarters, pitch, stem forced (2 up, 1 down).
    auto Notes = [](PorteeHdl q) {
        std::vector<std::tuple<double, int, int>> r;
        for (int32_t i = 0; i < (*q)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*q)->elements)[i];
            if (e.hauteur >= 0)
                r.emplace_back(GetTempsElement(q, i) / 40320.0, e.hauteur, e.hampeForcee);
        }
        return r;
    };
    std::vector<std::tuple<double, int, int>> voix1, voix2, gaucheLue;
    for (int k = 0; k < 8; k++)
        voix1.emplace_back(k, noires[k], 2);
    for (int k = 0; k < 4; k++)
        voix2.emplace_back(2 * k, blanches[k], 1);
    for (int k = 0; k < 2; k++)
        gaucheLue.emplace_back(4 * k, basse[k], 0);
    EXPECT_EQ(Notes(portees[0]), voix1);
    EXPECT_EQ(Notes(portees[1]), voix2);
    EXPECT_EQ(Notes(portees[2]), gaucheLue);
    // The second voice is drawn on the first's lines; the left hand apart.
    EXPECT_EQ((*portees[0])->lienGroupe, 1);
    EXPECT_EQ((*portees[1])->roleGroupe, (uint32_t)kRoleActif);
    EXPECT_EQ((*portees[1])->lienGroupe, 0);
    EXPECT_EQ((*portees[0])->index + 1, (*portees[1])->index);
    EXPECT_EQ((*portees[1])->nbMesuresPortee, (*portees[0])->nbMesuresPortee);
    EXPECT_EQ((*portees[0])->indexInstrument, (*portees[1])->indexInstrument);
    // Both hands are one piano: a brace over the right hand's voices and
    // the left hand, the bar lines drawn through.
    ASSERT_EQ(GetNbGroupes((*p)->groupesPortees), 1);
    const GroupePortees *accolade = GetGroupePortees(p, 0);
    EXPECT_EQ(accolade->symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(accolade->liaison, (uint32_t)kLiaisonTraversante);
    EXPECT_EQ(accolade->premiere, (*portees[0])->index);
    EXPECT_EQ(accolade->derniere, (*portees[2])->index);
    ASSERT_TRUE(Exporte(sortie));
    texte.clear();
    ASSERT_TRUE(Python(kLit, {sortie}, &texte, &absent));
    const std::vector<NoteJouee> lu = Analyse(texte);
    ASSERT_EQ(lu.size(), attendu.size()) << "read back: " << DecritNotes(lu) << "\nwritten: " << DecritNotes(attendu);
    for (size_t i = 0; i < lu.size(); i++) {
        EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << i;
        EXPECT_NEAR(lu[i].temps, attendu[i].temps, 1.0 / 32) << i;
    }
}

// Four parts on the channels 1, 4, 7 and 11: no two share one, so the
// file keeps them, and saving a copy as MIDI leaves the score unchanged.
TEST_F(AllerRetourMidi, ChannelsWithoutConflictStayAsTheFileAskedAndTheScoreStaysUnchanged)
{
    std::string parties, liste;
    const int canaux[] = {1, 4, 7, 11}, hauteurs[] = {5, 4, 3, 2};
    for (int k = 0; k < 4; k++) {
        const std::string id = "P" + std::to_string(k + 1);
        liste += "<score-part id=\"" + id + "\"><part-name>Part " + std::to_string(k + 1) +
                 "</part-name><score-instrument id=\"" + id + "-I1\"><instrument-name>I</instrument-name>"
                 "</score-instrument><midi-instrument id=\"" + id + "-I1\"><midi-channel>" +
                 std::to_string(canaux[k]) + "</midi-channel><midi-program>" + std::to_string(k * 8 + 1) +
                 "</midi-program></midi-instrument></score-part>";
        parties += "<part id=\"" + id + "\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                   "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line>"
                   "</clef></attributes><note><pitch><step>C</step><octave>" + std::to_string(hauteurs[k]) +
                   "</octave></pitch><duration>4</duration><type>whole</type></note></measure></part>";
    }
    const std::string chemin = Dossier() + "/quatre.musicxml", sortie = Dossier() + "/quatre.mid";
    {
        std::ofstream o(chemin);
        o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" << liste
          << "</part-list>" << parties << "</score-partwise>\n";
    }
    doc = AlloueDocument();
    ASSERT_TRUE(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true));
    doc->modifie = 0;
    ASSERT_TRUE(Exporte(sortie));
    EXPECT_EQ(doc->modifie, 0) << "an export changes nothing in the document";
    std::string texte;
    bool absent = false;
    if (!Python(kLit, {sortie}, &texte, &absent)) {
        if (absent)
            GTEST_SKIP() << "python3-mido is not installed";
        FAIL() << "mido could not read the file";
    }
    std::vector<NoteJouee> lu = Analyse(texte);
    ASSERT_EQ(lu.size(), 4u) << DecritNotes(lu);
    std::sort(lu.begin(), lu.end(), [](const NoteJouee &a, const NoteJouee &b) { return a.hauteur > b.hauteur; });
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(lu[k].hauteur, 12 * (hauteurs[k] + 1));
        EXPECT_EQ(lu[k].canal, canaux[k] - 1) << "part " << k + 1;
    }
    // The score's own channels did not move either.
    PartitionHdl p = doc->partitionCourante;
    for (int16_t s = 0; s < (*p)->nbPortees && s < 4; s++)
        EXPECT_EQ((*p)->instruments[(*(*p)->portees[s])->indexInstrument].canalMidi, canaux[s] - 1) << s;
}

// A part named with a flat: the track keeps its name, in UTF-8 where the
// export's code page has no flat, in that code page where it can.
TEST_F(AllerRetourMidi, TrackNamesKeepTheirCharacters)
{
    for (const char *nom : {"B\xe2\x99\xad Trumpet", "Fl\xc3\xbbte"}) {
        SCOPED_TRACE(nom);
        const std::string chemin = Dossier() + "/nom.musicxml", sortie = Dossier() + "/nom.mid";
        {
            std::ofstream o(chemin);
            o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                 "<score-part id=\"P1\"><part-name>"
              << nom
              << "</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                 "<divisions>1</divisions></attributes><note><pitch><step>C</step><octave>5</octave></pitch>"
                 "<duration>4</duration><type>whole</type></note></measure></part></score-partwise>\n";
        }
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        ASSERT_TRUE(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true));
        EXPECT_STREQ((*(*doc->partitionCourante)->portees[0])->nom, nom);
        ASSERT_TRUE(Exporte(sortie));
        // The raw bytes of every track name, in hexadecimal.
        const char *script = "import sys, mido\n"
                             "f = mido.MidiFile(sys.argv[1])\n"
                             "for t in f.tracks:\n"
                             "    for m in t:\n"
                             "        if m.type == 'track_name': print(m.name.encode('latin1').hex())\n";
        std::string texte;
        bool absent = false;
        if (!Python(script, {sortie}, &texte, &absent)) {
            if (absent)
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << "mido could not read the file";
        }
        std::string attendu;
        const std::string brut = strcmp(nom, "Fl\xc3\xbbte") == 0 ? std::string("Fl\xfbte") : std::string(nom);
        for (unsigned char c : brut) {
            char h[3];
            snprintf(h, sizeof h, "%02x", c);
            attendu += h;
        }
        EXPECT_NE(texte.find(attendu + "\n"), std::string::npos) << texte << " lacks " << attendu;
    }
}

// Four voices of one instrument, each on its track: the staves take the
// track names when the instrument would name them alike, so that the
// lyrics choosers and the headers tell S, A, T and B apart; tracks that do
// not tell them apart leave the instrument's name.
TEST_F(AllerRetourMidi, VoicesOfOneInstrumentAreNamedAfterTheirTracks)
{
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                         "c = mido.MidiTrack(); f.tracks.append(c)\n"
                         "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                         "noms = sys.argv[2].split(',')\n"
                         "for i, nom in enumerate(noms):\n"
                         "    t = mido.MidiTrack(); f.tracks.append(t)\n"
                         "    t.append(mido.MetaMessage('track_name', name=nom, time=0))\n"
                         "    t.append(mido.Message('program_change', channel=i, program=0, time=0))\n"
                         "    for k in range(4):\n"
                         "        t.append(mido.Message('note_on', channel=i, note=72 - 7 * i, velocity=80, time=0))\n"
                         "        t.append(mido.Message('note_off', channel=i, note=72 - 7 * i, velocity=0, time=480))\n"
                         "f.save(sys.argv[1])\n";
    const struct {
        const char *pistes;
        bool nommees; // the staves bear the track names
    } cas[] = {{"Soprano,Alto,Tenor,Bass", true}, {"Voice,Voice,Voice,Voice", false}, {"Soprano,,Tenor,Bass", false}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.pistes);
        const std::string chemin = Dossier() + "/satb.mid";
        std::string sortie;
        bool absent = false;
        if (!Python(script, {chemin, c.pistes}, &sortie, &absent)) {
            if (absent)
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << sortie;
        }
        if (doc)
            LibereDocumentNatif(doc);
        ASSERT_TRUE(Ouvre(chemin, "satb"));
        PartitionHdl s = doc->partitionCourante;
        ASSERT_EQ((*s)->nbPortees, 4);
        std::vector<std::string> noms;
        for (int16_t i = 0; i < 4; i++) {
            char nom[256];
            GetNomPortee((*s)->portees[i], nom);
            noms.push_back(nom);
        }
        if (c.nommees)
            EXPECT_EQ(noms, (std::vector<std::string>{"Soprano", "Alto", "Tenor", "Bass"}));
        else
            for (const std::string &n : noms)
                EXPECT_EQ(n, noms[0]) << "the instrument names them all";
    }
}

// One part, a whole note a bar, each bar's pitch its own: the pitches of
// the file in time order are the playing order.
TEST_F(AllerRetourMidi, RepeatsEndingsAndJumpsArePlayedIntoTheFileInTheirOrder)
{
    auto mesure = [](int numero, const char *pas, const std::string &avant, const std::string &apres) {
        std::string m = "<measure number=\"" + std::to_string(numero) + "\">";
        if (numero == 1)
            m += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                 "<clef><sign>G</sign><line>2</line></clef></attributes>";
        return m + avant + "<note><pitch><step>" + pas + "</step><octave>4</octave></pitch><duration>4</duration>"
                   "<type>whole</type></note>" + apres + "</measure>";
    };
    const std::string reprise = "<barline location=\"right\"><bar-style>light-heavy</bar-style>"
                                "<repeat direction=\"backward\"/></barline>";
    auto volta = [](const char *n, const char *genre) {
        return std::string("<barline location=\"") + (strcmp(genre, "start") == 0 ? "left" : "right") +
               "\"><ending number=\"" + n + "\" type=\"" + genre + "\"/></barline>";
    };
    auto saut = [](const char *mots, const char *son) {
        return std::string("<direction placement=\"above\"><direction-type><words>") + mots +
               "</words></direction-type><sound " + son + "/></direction>";
    };
    const std::string segno = "<direction placement=\"above\"><direction-type><segno/></direction-type>"
                              "<sound segno=\"s\"/></direction>";
    const std::string coda = "<direction placement=\"above\"><direction-type><coda/></direction-type>"
                             "<sound coda=\"c\"/></direction>";
    struct Cas {
        const char *nom;
        std::string mesures;
        std::vector<int> hauteurs;
    } cas[] = {
        {"1./2. endings",
         mesure(1, "C", "", "") + mesure(2, "D", volta("1", "start"), volta("1", "stop") + reprise) +
             mesure(3, "E", volta("2", "start"), volta("2", "discontinue")) + mesure(4, "F", "", ""),
         {60, 62, 60, 64, 65}},
        {"D.S. al Coda",
         mesure(1, "C", "", "") + mesure(2, "D", segno, "") + mesure(3, "E", "", saut("To Coda", "tocoda=\"c\"")) +
             mesure(4, "F", "", saut("D.S. al Coda", "dalsegno=\"s\"")) + mesure(5, "G", coda, ""),
         {60, 62, 64, 65, 62, 64, 67}},
        {"D.C. al Fine",
         mesure(1, "C", "", "") + mesure(2, "D", "", saut("Fine", "fine=\"yes\"")) +
             mesure(3, "E", "", saut("D.C. al Fine", "dacapo=\"yes\"")),
         {60, 62, 64, 60, 62}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<NoteJouee> lu;
        bool absent = false;
        if (!ExporteMusicXML("ordre", "Flute", c.mesures, &lu, &absent)) {
            if (absent)
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << "the file did not open, save as MIDI or read back";
        }
        std::vector<int> hauteurs;
        for (const NoteJouee &n : lu)
            hauteurs.push_back(n.hauteur);
        EXPECT_EQ(hauteurs, c.hauteurs) << DecritNotes(lu);
    }
}

// Swing directions: from a "Swing" (words, a tempo mark's words, or a
// sound element's ratio) the second eighth of each beat plays late, until
// a "Straight"; the notation stays eighths on the beat and off it.
TEST_F(AllerRetourMidi, SwingDirectionsSwingTheEighthsThatFollowThem)
{
    auto mesure = [](int numero, const std::string &direction) {
        std::string m = "<measure number=\"" + std::to_string(numero) + "\">";
        if (numero == 1)
            m += "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                 "<clef><sign>G</sign><line>2</line></clef></attributes>";
        m += direction;
        for (const char *pas : {"C", "D", "E", "F", "G", "A", "B", "C"})
            m += std::string("<note><pitch><step>") + pas + "</step><octave>4</octave></pitch>"
                 "<duration>1</duration><type>eighth</type></note>";
        return m + "</measure>";
    };
    auto mots = [](const char *texte, const std::string &son = "") {
        return std::string("<direction placement=\"above\"><direction-type><words>") + texte +
               "</words></direction-type>" + son + "</direction>";
    };
    const std::string tempo = "<direction placement=\"above\"><direction-type><words>Fast swing</words>"
                              "</direction-type><direction-type><metronome><beat-unit>quarter</beat-unit>"
                              "<per-minute>200</per-minute></metronome></direction-type>"
                              "<sound tempo=\"200\"/></direction>";
    const std::string deuxUn = "<sound><swing><first>2</first><second>1</second>"
                               "<swing-type>eighth</swing-type></swing></sound>";
    struct Cas {
        const char *nom;
        std::string mesures;
        double retard1, retard2; // of the off-beat eighths, in beats, bar 1 then bar 2
    } cas[] = {
        {"no direction", mesure(1, "") + mesure(2, ""), 0, 0},
        {"Swing", mesure(1, mots("Swing")) + mesure(2, ""), 0.25, 0.25},
        {"Fast swing tempo mark", mesure(1, tempo) + mesure(2, ""), 0.25, 0.25},
        {"a 2:1 swing sound", mesure(1, mots("Swing", deuxUn)) + mesure(2, ""), 43.0 / 256, 43.0 / 256},
        {"Swing, then Straight", mesure(1, mots("Swing")) + mesure(2, mots("Straight")), 0.25, 0},
        {"Allegro", mesure(1, mots("Allegro")) + mesure(2, ""), 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<NoteJouee> lu;
        bool absent = false;
        if (!ExporteMusicXML("swing", "Saxophone", c.mesures, &lu, &absent)) {
            if (absent)
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << "the file did not open, save as MIDI or read back";
        }
        ASSERT_EQ(lu.size(), 16u) << DecritNotes(lu);
        for (size_t i = 0; i < lu.size(); i++) {
            const double retard = i % 2 == 0 ? 0 : i < 8 ? c.retard1 : c.retard2;
            EXPECT_NEAR(lu[i].temps - lu[0].temps, i * 0.5 + retard, 1.0 / 64) << i << ": " << DecritNotes(lu);
        }
    }
}

// Grace notes before their main notes: each sounds, before the beat or on
// it, and its main note still sounds after it.
TEST_F(AllerRetourMidi, GraceNotesSoundInTheFile)
{
    const std::string mesures =
        "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
        "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
        "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>"
        "<note><grace slash=\"yes\"/><pitch><step>E</step><octave>5</octave></pitch><type>eighth</type></note>"
        "<note><pitch><step>D</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>"
        "</measure><measure number=\"2\">"
        "<note><grace/><pitch><step>A</step><octave>4</octave></pitch><type>16th</type></note>"
        "<note><grace/><pitch><step>B</step><octave>4</octave></pitch><type>16th</type></note>"
        "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note>"
        "</measure>";
    std::vector<NoteJouee> lu;
    bool absent = false;
    if (!ExporteMusicXML("graces", "Flute", mesures, &lu, &absent)) {
        if (absent)
            GTEST_SKIP() << "python3-mido is not installed";
        FAIL() << "the file did not open, save as MIDI or read back";
    }
    std::vector<int> hauteurs;
    for (const NoteJouee &n : lu)
        hauteurs.push_back(n.hauteur);
    EXPECT_EQ(hauteurs, (std::vector<int>{72, 76, 74, 69, 71, 72})) << DecritNotes(lu);
    // Each grace within a beat of its main note, before it.
    ASSERT_EQ(lu.size(), 6u);
    EXPECT_NEAR(lu[2].temps, 2, 0.5);
    EXPECT_LT(lu[1].temps, lu[2].temps);
    EXPECT_NEAR(lu[5].temps, 4, 0.5);
    EXPECT_LT(lu[4].temps, lu[5].temps);
}

// Each case: the tracks as (channel, pitch, onset, length) in ticks of 480
// a quarter; every note must come back within a 32nd of a beat.
TEST_F(AllerRetourMidi, EveryPlayedNoteComesBackAtItsPitchChannelAndOnset)
{
    struct Cas {
        const char *nom, *pistes;
        int ornements; // the ornament marks the opened score shows
    } cas[] = {
        // A neighbour-note figure in plain eighths, two notes 30 ticks
        // early, and a bass on channel 3 with one early note.
        {"neighbour eighths, some early",
         "0,72,0,240;0,74,210,270;0,72,480,240;0,71,690,270;0,72,960,480;0,76,1440,480;0,72,1920,1920/"
         "2,48,0,960;2,55,930,990;2,48,1920,1920",
         0},
        // Regular sixteenths turning around one note, as a fugue's
        // subject has them at a moderate tempo.
        {"turning sixteenths",
         "0,71,0,120;0,72,120,120;0,74,240,120;0,72,360,120;0,71,480,120;0,72,600,120;0,74,720,120;"
         "0,72,840,120;0,74,960,120;0,72,1080,120;0,74,1200,120;0,72,1320,120;0,74,1440,120;0,72,1560,120;"
         "0,74,1680,120;0,72,1800,120;0,72,1920,1920",
         0},
        // Quarter notes pulled early by 30 to 40 ticks.
        {"early quarters", "0,60,0,480;0,62,445,515;0,64,925,515;0,65,1410,510;0,67,1890,510;0,65,2410,470;"
                           "0,64,2890,470;0,60,3360,480",
         0},
        // A turn played in 32nds at 120 bpm (62 ms a note), faster than
        // written notes: one ornament mark, whose notes sound again.
        {"a played turn", "0,71,0,60;0,72,60,60;0,74,120,60;0,72,180,60;0,76,240,240;0,74,480,480;0,72,960,960", 1},
        // A grace note played 36 ticks (37 ms) before a long note.
        {"a played grace note", "0,59,0,36;0,60,36,444;0,62,480,480;0,64,960,960;0,60,1920,1920", 0},
        // A trill played in 32nds, from the upper note: one trill mark.
        {"a played trill",
         "0,74,0,60;0,72,60,60;0,74,120,60;0,72,180,60;0,74,240,60;0,72,300,60;0,74,360,60;0,72,420,60;"
         "0,71,480,480;0,72,960,960",
         0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string source = Dossier() + "/source.mid", sortie = Dossier() + "/sortie.mid";
        std::string texte;
        bool absent = false;
        if (!Python(kEcrit, {source, c.pistes}, &texte, &absent)) {
            if (absent)
                GTEST_SKIP() << "python3-mido is not installed";
            FAIL() << "the file could not be written";
        }
        ASSERT_TRUE(Python(kLit, {source}, &texte, &absent));
        const std::vector<NoteJouee> attendu = Analyse(texte);

        ASSERT_TRUE(Ouvre(source, "source.mid"));
        int ornements = 0;
        PartitionHdl p = doc->partitionCourante;
        for (int16_t s = 0; s < (*p)->nbPortees; s++) {
            PorteeHdl q = (*p)->portees[s];
            for (int32_t i = 0; i < (*q)->nbElements; i++) {
                const AttributsElement *a = GetAttributsElementIndex(q, i);
                ornements += a && a->ornement.drapeau && ((const EltPortee *)*(*q)->elements)[i].hauteur >= 0;
            }
        }
        EXPECT_EQ(ornements, c.ornements);
        const uint8_t modifie = doc->modifie;
        ASSERT_TRUE(Exporte(sortie));
        EXPECT_EQ(doc->modifie, modifie) << "an export changes nothing in the document";
        texte.clear();
        ASSERT_TRUE(Python(kLit, {sortie}, &texte, &absent));
        const std::vector<NoteJouee> lu = Analyse(texte);
        ASSERT_EQ(lu.size(), attendu.size()) << "read back: " << DecritNotes(lu) << "\nwritten: " << DecritNotes(attendu);
        for (size_t i = 0; i < lu.size(); i++) {
            EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << i;
            EXPECT_EQ(lu[i].canal, attendu[i].canal) << i;
            EXPECT_NEAR(lu[i].temps, attendu[i].temps, 1.0 / 32) << i << ": " << DecritNotes(lu);
        }
        LibereDocumentNatif(doc);
        doc = nullptr;
    }
}

}  // namespace breio_mid_aller_retour_test
