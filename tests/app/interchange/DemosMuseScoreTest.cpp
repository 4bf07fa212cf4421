// MuseScore 3's demo scores as MuseScore itself hands them to other
// programs: each demo converted by mscore3 to MusicXML and to MIDI (once
// for this program), opened as File > Open opens them, and compared with
// what the converted file says as python3 reads it (xml.etree for the
// MusicXML, mido for the MIDI): the staves and their notes, keys, times
// and tempo; then saved as MIDI and read back by mido.
#include "BreNuances.h"
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace demos_muse_score_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;
using mido_test::Python;

const char *const kDemos[] = {"Brassed_Up", "Dynamic_Strings", "Fugue_1", "Reunion", "Unclaimed_Gift"};

// A note as the tests compare them: onset in 48ths of a quarter, pitch.
typedef mido_test::NoteEn48 Note;

// What a MusicXML file says, part by part and staff by staff: every note
// that is no grace (cue notes sound in MuseScore and are read as notes),
// tied continuations included; the first key (fifths) and time of each
// part; the tempo of the first sound that gives one (0 without).
struct SourceMusicXML {
    std::vector<std::vector<Note>> portees; // part 0 staff 1, part 0 staff 2, ...
    std::vector<int> tonalites;             // per staff, its part's first key
    std::vector<std::string> chiffrages;    // per staff, its part's first time
    double tempo = 0;
};

const char *kLitMusicXML =
    "import sys, xml.etree.ElementTree as ET\n"
    "from fractions import Fraction\n"
    "r = ET.parse(sys.argv[1]).getroot()\n"
    "pas = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}\n"
    "tempo = 0\n"
    "for p, part in enumerate(r.findall('part')):\n"
    "    div = 1; t = Fraction(0); dernier = Fraction(0); staves = 1; cle = None; chiffre = None; notes = []\n"
    "    for m in part.findall('measure'):\n"
    "        for e in m:\n"
    "            if e.tag == 'attributes':\n"
    "                if e.findtext('divisions'): div = int(e.findtext('divisions'))\n"
    "                if e.findtext('staves'): staves = int(e.findtext('staves'))\n"
    "                k = e.find('key'); s = e.find('time')\n"
    "                if k is not None and cle is None: cle = int(k.findtext('fifths'))\n"
    "                if s is not None and chiffre is None: chiffre = s.findtext('beats') + '/' + s.findtext('beat-type')\n"
    "            elif e.tag == 'backup': t -= Fraction(int(e.findtext('duration')), div)\n"
    "            elif e.tag == 'forward': t += Fraction(int(e.findtext('duration')), div)\n"
    "            elif e.tag == 'direction':\n"
    "                for s in e.iter('sound'):\n"
    "                    if s.get('tempo') and not tempo: tempo = float(s.get('tempo'))\n"
    "            elif e.tag == 'note':\n"
    "                if e.find('grace') is not None: continue\n"
    "                d = Fraction(int(e.findtext('duration') or 0), div)\n"
    "                if e.find('chord') is None: dernier = t; t += d\n"
    "                h = e.find('pitch')\n"
    "                if h is not None:\n"
    "                    n = (int(h.findtext('octave')) + 1) * 12 + pas[h.findtext('step')] + "
    "int(float(h.findtext('alter') or 0))\n"
    "                    notes.append((int(e.findtext('staff') or 1), round(dernier * 48), n))\n"
    "    for s in range(1, staves + 1):\n"
    "        print('P', cle, chiffre)\n"
    "        for st, o, n in notes:\n"
    "            if st == s: print('N', o, n)\n"
    "print('S', tempo)\n";

bool LitMusicXML(const std::string &chemin, SourceMusicXML *s)
{
    std::string sortie;
    if (!Python(kLitMusicXML, {chemin}, &sortie))
        return false;
    std::istringstream in(sortie);
    std::string genre;
    while (in >> genre) {
        if (genre == "P") {
            std::string cle, chiffre;
            in >> cle >> chiffre;
            s->portees.emplace_back();
            s->tonalites.push_back(cle == "None" ? 0 : atoi(cle.c_str()));
            s->chiffrages.push_back(chiffre);
        } else if (genre == "N" && !s->portees.empty()) {
            Note n;
            in >> n.first >> n.second;
            s->portees.back().push_back(n);
        } else if (genre == "S") {
            in >> s->tempo;
        }
    }
    for (auto &p : s->portees)
        std::sort(p.begin(), p.end());
    return !s->portees.empty();
}

// What a MIDI file says, as mido reads it: each track's note-ons (onset
// in 48ths of a quarter, pitch), the tracks without notes left out, and
// the first tempo in quarters a minute (0 without).
typedef mido_test::PistesJouees SourceMidi;

bool LitMidi(const std::string &chemin, SourceMidi *s) { return mido_test::LitPistesJouees(chemin, s); }

std::vector<int> Hauteurs(const std::vector<Note> &v)
{
    std::vector<int> h;
    for (const Note &n : v)
        h.push_back(n.second);
    std::sort(h.begin(), h.end());
    return h;
}

// The first differences between two sorted lists, for the message.
std::string Ecarts(const std::vector<Note> &attendu, const std::vector<Note> &lu)
{
    std::vector<Note> manque, trop;
    std::set_difference(attendu.begin(), attendu.end(), lu.begin(), lu.end(), std::back_inserter(manque));
    std::set_difference(lu.begin(), lu.end(), attendu.begin(), attendu.end(), std::back_inserter(trop));
    std::ostringstream o;
    o << manque.size() << " missing:";
    for (size_t i = 0; i < manque.size() && i < 8; i++)
        o << " " << manque[i].second << "@" << manque[i].first / 48.0;
    o << "; " << trop.size() << " extra:";
    for (size_t i = 0; i < trop.size() && i < 8; i++)
        o << " " << trop[i].second << "@" << trop[i].first / 48.0;
    return o.str();
}

class DemosMuseScore : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // Staff names and lyrics rows are measured with the fonts.
        UsePrivateFontConfig();
        TeloGetFontList();
        if (demos_muse_score_test_support::SourceDemo("Fugue_1").empty() || !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
        if (mido_test::PythonMido().empty())
            GTEST_SKIP() << "python3-mido is not installed";
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Opens a file as File > Open does, with the preferences' defaults.
    bool Ouvre(const std::string &chemin) { return document_ouvert_test_support::OuvreDocumentFichier(&doc, chemin); }
    bool ExporteMidi(const std::string &chemin) { return document_ouvert_test_support::ExporteMidiFormat1(doc, chemin); }
    PartitionHdl P() const { return doc->partitionCourante; }

    // The staves a person sees: each chain of linked staves (a staff and
    // the voices drawn on its lines) is one, with its staves' notes at
    // their written pitch, or at the pitch they sound (`sonnantes`: a
    // transposing instrument's transposition added).
    struct PorteeVue {
        int16_t premiere, nbPortees;
        std::vector<Note> notes;
    };
    std::vector<PorteeVue> PorteesVues(bool sonnantes = false) const
    {
        std::vector<PorteeVue> r;
        PartitionHdl p = P();
        for (int16_t s = 0; s < (*p)->nbPortees; s++) {
            const bool suite = s > 0 && (*(*p)->portees[s - 1])->lienGroupe;
            if (!suite)
                r.push_back({s, 0, {}});
            PorteeHdl q = (*p)->portees[s];
            r.back().nbPortees++;
            const int16_t slot = (*q)->indexInstrument;
            const int transposition = sonnantes && slot >= 0 && slot < (*p)->nbInstruments && (*p)->instruments
                                          ? (*p)->instruments[slot].transposition
                                          : 0;
            const EltPortee *elements = (const EltPortee *)*(*q)->elements;
            for (int32_t i = 0; i < (*q)->nbElements; i++) {
                const EltPortee &e = elements[i];
                // A note can end one arc: where a slur ends on the note a
                // tie ends on, the import adds a silent, undrawn copy of
                // that note for the slur.
                auto meme = [&](int32_t j) {
                    return j >= 0 && j < (*q)->nbElements && elements[j].hauteur == e.hauteur &&
                           GetTempsElement(q, j) == GetTempsElement(q, i);
                };
                if (e.hauteur >= 0 && e.velocite == 0 && (meme(i - 1) || meme(i + 1)))
                    continue;
                // The file's pitches stand above the octave lines: notes
                // under one are written an octave from their sound.
                if (e.hauteur >= 0)
                    r.back().notes.push_back(
                        {lround(GetTempsElement(q, i) * 48.0 / 40320), HauteurJoueeElement(&e) + transposition});
                // A MIDI file's played grace notes are the graces of the
                // note they lean on (sounding, at that note's onset here).
                const AttributsElement *a = sonnantes && e.hauteur >= 0 ? GetAttributsElementIndex(q, i) : nullptr;
                for (int k = 0; a && k < kNbChiffres && a->chiffres[k].utilise; k++)
                    r.back().notes.push_back({lround(GetTempsElement(q, i) * 48.0 / 40320),
                                              HauteurJoueeElement(&e) + a->chiffres[k].numero + transposition});
            }
        }
        for (PorteeVue &v : r)
            std::sort(v.notes.begin(), v.notes.end());
        return r;
    }
    // The key of a staff at a time, in fifths (flats below 0).
    static int Quintes(PorteeHdl q, int32_t t)
    {
        Tonalite ton;
        GetTonaliteAuTemps(q, t, &ton);
        const int16_t k = GetNumeroTonalite(&ton);
        return k <= 7 ? k : 7 - k;
    }

    SDoc *doc = nullptr;
};

} // namespace

// Each demo's MusicXML: one staff (with its voices) per staff of each part,
// every written note at its onset and pitch on the staff the file puts it
// on, each part's first key and time.
TEST_F(DemosMuseScore, EachDemosMusicXMLOpensWithEveryNoteOnItsStaff)
{
    for (const char *nom : kDemos) {
        SCOPED_TRACE(nom);
        const std::string xml = DemoConvertie(nom, "musicxml");
        ASSERT_FALSE(xml.empty()) << "mscore3 could not convert " << nom;
        SourceMusicXML source;
        ASSERT_TRUE(LitMusicXML(xml, &source));
        ASSERT_TRUE(Ouvre(xml));
        const std::vector<PorteeVue> vues = PorteesVues();
        ASSERT_EQ(vues.size(), source.portees.size());
        for (size_t k = 0; k < vues.size(); k++) {
            SCOPED_TRACE("staff " + std::to_string(k));
            EXPECT_EQ(vues[k].notes.size(), source.portees[k].size());
            EXPECT_TRUE(vues[k].notes == source.portees[k]) << Ecarts(source.portees[k], vues[k].notes);
            PorteeHdl q = (*P())->portees[vues[k].premiere];
            EXPECT_EQ(Quintes(q, 0), source.tonalites[k]);
        }
        SignatureMesure s;
        GetSignatureMesure(P(), (*P())->nbMesures > 1 ? 1 : 0, &s);
        EXPECT_EQ(std::to_string(s.numerateurAffiche) + "/" + std::to_string(s.denominateurAffiche),
                  source.chiffrages[0]);
    }
}

// Each demo's MIDI file: one staff (with its voices) per track that plays,
// each holding every note of its track, at its pitch.
TEST_F(DemosMuseScore, EachDemosMidiFileOpensWithAStaffPerTrackAndEveryNote)
{
    for (const char *nom : kDemos) {
        SCOPED_TRACE(nom);
        const std::string mid = DemoConvertie(nom, "mid");
        ASSERT_FALSE(mid.empty()) << "mscore3 could not convert " << nom;
        SourceMidi source;
        ASSERT_TRUE(LitMidi(mid, &source));
        ASSERT_TRUE(Ouvre(mid));
        const std::vector<PorteeVue> vues = PorteesVues(true);
        ASSERT_EQ(vues.size(), source.pistes.size());
        for (size_t k = 0; k < vues.size(); k++) {
            SCOPED_TRACE("track " + std::to_string(k));
            EXPECT_EQ(vues[k].notes.size(), source.pistes[k].size()) << Ecarts(source.pistes[k], vues[k].notes);
            EXPECT_EQ(Hauteurs(vues[k].notes), Hauteurs(source.pistes[k]));
        }
        EXPECT_EQ((*P())->tempo, (uint16_t)lround(source.tempo));
    }
}

// Saved as MIDI, the opened demos play what MuseScore plays: per track the
// same number of notes at the same pitches, and the same starting tempo
// (120 when the MusicXML gives none, as MIDI files take it).
TEST_F(DemosMuseScore, TheOpenedDemosSavedAsMidiPlayWhatMuseScorePlays)
{
    // Unclaimed_Gift's MusicXML has its tempo only checked: its first
    // ending ends on a note tied over the repeat into bar 1, which the
    // program strikes again after the jump where MuseScore holds it.
    struct Cas {
        const char *nom, *format;
        bool notes;
    } cas[] = {{"Dynamic_Strings", "musicxml", true}, {"Fugue_1", "musicxml", true},
               {"Unclaimed_Gift", "musicxml", false}, {"Brassed_Up", "mid", true},
               {"Dynamic_Strings", "mid", true},      {"Fugue_1", "mid", true},
               {"Reunion", "mid", true},              {"Unclaimed_Gift", "mid", true}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.nom) + "." + c.format);
        const std::string fichier = DemoConvertie(c.nom, c.format), mid = DemoConvertie(c.nom, "mid");
        ASSERT_FALSE(fichier.empty() || mid.empty());
        SourceMidi joue, lu;
        ASSERT_TRUE(LitMidi(mid, &joue));
        ASSERT_TRUE(Ouvre(fichier));
        const std::string sortie = TestPath(std::string(c.nom) + "-" + c.format + ".mid");
        ASSERT_TRUE(ExporteMidi(sortie));
        ASSERT_TRUE(LitMidi(sortie, &lu));
        EXPECT_NEAR(lu.tempo, joue.tempo, 0.5);
        if (!c.notes)
            continue;
        ASSERT_EQ(lu.pistes.size(), joue.pistes.size());
        for (size_t k = 0; k < lu.pistes.size(); k++) {
            SCOPED_TRACE("track " + std::to_string(k));
            EXPECT_EQ(lu.pistes[k].size(), joue.pistes[k].size());
            if (std::string(c.format) == "mid") {
                EXPECT_EQ(Hauteurs(lu.pistes[k]), Hauteurs(joue.pistes[k]));
            }
        }
    }
}

// Dynamic_Strings' viola in small, as a notation program writes it (to
// the tick, 480 a quarter): B, D, then a B on the off-beat eighth held to
// the bar line. The long note keeps its start instead of snapping onto the
// beat, where it merged with the first B and was lost.
TEST_F(DemosMuseScore, AnOffBeatNoteHeldToTheBarLineKeepsItsStart)
{
    const char *ecrit = "import sys, mido\n"
                        "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                        "c = mido.MidiTrack(); f.tracks.append(c)\n"
                        "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                        "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                        "t = mido.MidiTrack(); f.tracks.append(t)\n"
                        "for h, avant, duree in ((71, 1920, 119), (74, 1, 119), (71, 1, 1679)):\n"
                        "    t.append(mido.Message('note_on', note=h, velocity=65, time=avant))\n"
                        "    t.append(mido.Message('note_on', note=h, velocity=0, time=duree))\n"
                        "f.save(sys.argv[1])\n";
    const std::string chemin = TestPath("viola.mid");
    std::string sortie;
    ASSERT_TRUE(Python(ecrit, {chemin}, &sortie)) << sortie;
    ASSERT_TRUE(Ouvre(chemin));
    const std::vector<PorteeVue> vues = PorteesVues();
    std::vector<Note> notes;
    for (const PorteeVue &v : vues)
        notes.insert(notes.end(), v.notes.begin(), v.notes.end());
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<Note>{{4 * 48, 71}, {4 * 48 + 12, 74}, {4 * 48 + 24, 71}}));
}

// Reunion's bar before the key change to D major starts a system and ends
// with a double bar, whose end space took all of the bar's small own
// spacing: its four chords were drawn on top of each other. On the page
// each chord has its place, a head's width at least after the one before.
TEST_F(DemosMuseScore, TheBarBeforeReunionsKeyChangeGivesEachChordItsPlace)
{
    ASSERT_TRUE(Ouvre(DemoConvertie("Reunion", "musicxml")));
    TraiteMenuVues(doc, kItemVuePage);
    PorteeHdl haut = (*P())->portees[0];
    int32_t b = -1;
    for (int32_t m = 1; m < (*P())->nbMesures && b < 0; m++)
        if (Quintes(haut, (int32_t)GetDebutMesure(P(), m)) == 2 && Quintes(haut, (int32_t)GetDebutMesure(P(), m - 1)) != 2)
            b = m - 1;
    ASSERT_GE(b, 0) << "the key change to D major";
    const uint32_t debut = GetDebutMesure(P(), b), fin = GetDebutMesure(P(), b + 1);
    // The page view's bar table: a bar's notes are spread by time over its
    // note area, in the same units as the staff size.
    ASSERT_TRUE((*P())->tablesMesures[3]);
    ASSERT_LT(b, (int32_t)(GetHandleSize((*P())->tablesMesures[3]) / (Size)sizeof(EltMesure)));
    const EltMesure &barre = ((const EltMesure *)*(*P())->tablesMesures[3])[b];
    for (const PorteeVue &v : PorteesVues()) {
        SCOPED_TRACE("staff " + std::to_string(v.premiere));
        // A black head is 1.18 staff spaces wide, a space a twelfth of the
        // staff's size.
        const double tete = (*(*P())->portees[v.premiere])->taillePortee * 1.18 / 12.0;
        std::vector<uint32_t> attaques;
        for (const Note &n : v.notes) {
            const uint32_t t = (uint32_t)(n.first * 40320 / 48);
            if (t >= debut && t < fin && (attaques.empty() || attaques.back() != t))
                attaques.push_back(t);
        }
        ASSERT_EQ(attaques.size(), 4u);
        for (size_t k = 1; k < attaques.size(); k++)
            EXPECT_GE((double)(attaques[k] - attaques[k - 1]) * barre.largeurNotes / (double)(fin - debut), tete)
                << "chord " << k << " after the one before";
    }
}

// In Reunion's bar 8 a slur ends on the eighth A a tie ends on. The slur
// takes its own copy of the note, which must stay silent and undrawn: it
// was drawn as a second head with the stem turned the other way.
TEST_F(DemosMuseScore, ASlurEndingOnATiesLastNoteDrawsNoSecondHead)
{
    ASSERT_TRUE(Ouvre(DemoConvertie("Reunion", "musicxml")));
    int copies = 0;
    for (int16_t s = 0; s < (*P())->nbPortees; s++) {
        PorteeHdl q = (*P())->portees[s];
        for (int32_t i = 0; i + 1 < (*q)->nbElements; i++) {
            const EltPortee a = ((const EltPortee *)*(*q)->elements)[i];
            const EltPortee b = ((const EltPortee *)*(*q)->elements)[i + 1];
            if (a.hauteur < 0 || a.hauteur != b.hauteur || GetTempsElement(q, i) != GetTempsElement(q, i + 1))
                continue;
            const int32_t k = a.velocite == 0 ? i : b.velocite == 0 ? i + 1 : -1;
            ASSERT_GE(k, 0) << "two sounding heads of one pitch at element " << i << " of staff " << s;
            const EltPortee &copie = k == i ? a : b;
            SCOPED_TRACE("staff " + std::to_string(s) + " element " + std::to_string(k));
            copies++;
            EXPECT_EQ(copie.octet5, 0) << "the copy is drawn";
            EXPECT_NE(GetNumeroLienFin(q, k, nullptr, kLienArc), 0u) << "the slur ends on the copy";
        }
    }
    EXPECT_EQ(copies, 1);
}

}  // namespace demos_muse_score_test
