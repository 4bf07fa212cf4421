// The staves of a part with two of them, from a MusicXML file opened as
// File > Open opens it: a beam of sixteenths that crosses from one staff to
// the other keeps each of its notes once, with one link across, and a TAB
// clef gives a tablature staff on whichever staff of the part it stands.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLiaison.h"
#include "BreOuvreSauve.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace bre_music_xml_portees2_test {

namespace {

// An empty TMPDIR is treated like an unset one; otherwise the path would become "/piece.musicxml"
// at the root.
std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// One bar of 1/4 in a two-staff part: its notes.
std::string Piano(const std::string &notes)
{
    // With four divisions to the quarter, a duration of 1 is a sixteenth and the 1/4 bar holds
    // four of them. The notes go in as raw XML, so a test may also pass a backup or a rest through
    // here.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
           "<score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">"
           "<measure number=\"1\"><attributes><divisions>4</divisions><time><beats>1</beats>"
           "<beat-type>4</beat-type></time><staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line>"
           "</clef><clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>" +
           notes + "</measure></part></score-partwise>\n";
}

// A sixteenth of voice 5 on a staff, with its beam levels.
std::string Seizieme(const char *pas, int octave, int portee, const char *beam, int niveaux)
{
    // The first literal is wrapped in std::string so that the + joins strings; two char pointers
    // cannot be added.
    std::string s = std::string("<note><pitch><step>") + pas + "</step><octave>" + std::to_string(octave) +
                    "</octave></pitch><duration>1</duration><voice>5</voice><type>16th</type><staff>" +
                    std::to_string(portee) + "</staff>";
    // Every level gets the same beam word, numbered from 1. The note type stays 16th whatever the
    // count, so a test can give fewer or more levels than the two a sixteenth normally has.
    for (int n = 1; n <= niveaux; n++)
        s += "<beam number=\"" + std::to_string(n) + "\">" + beam + "</beam>";
    return s + "</note>";
}

// Fixture that goes through the full opening of a file on disk. Unlike a single pass, it can open
// several files in one test: Ouvre frees the previous document first, so staff handles taken
// before a call must not be used after it.
class PorteesMusicXML : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    bool Ouvre(const std::string &texte)
    {
        // Lets the tests call this in a loop: each case starts from a new document, and TearDown
        // has only the last one left to free.
        if (doc)
            LibereDocumentNatif(doc);
        const std::string chemin = Dossier() + "/piece.musicxml";
        {
            // The inner block closes the stream, and so flushes it, before the file is opened for
            // reading. Without it the reader could find the file empty or cut short. Each call
            // truncates and rewrites the same path.
            std::ofstream o(chemin);
            o << texte;
        }
        // The document is stored in the member before the opening is tried, so that TearDown frees
        // it even when the opening fails.
        doc = AlloueDocument();
        return OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) != 0;
    }
    PorteeHdl Portee(int16_t k) const { return (*doc->partitionCourante)->portees[k]; }
    // The notes of a staff: pitch and start.
    std::vector<std::pair<int, uint32_t>> Notes(int16_t k) const
    {
        // The notes come in staff order and none are merged, so a note stored twice shows up as
        // two equal pairs.
        std::vector<std::pair<int, uint32_t>> r;
        PorteeHdl p = Portee(k);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            // Elements with a negative hauteur are not notes and are passed over. The index given
            // to GetTempsElement still counts them, since it is a place in the whole element list.
            if (e.hauteur >= 0)
                r.push_back({e.hauteur, GetTempsElement(p, i)});
        }
        return r;
    }
    SDoc *doc = nullptr;
};

} // namespace

TEST_F(PorteesMusicXML, ABeamAcrossStavesKeepsEachNoteOnceWhateverItsLevels)
{
    // Four of these make the quarter of the bar, 40320.
    const uint32_t s = 10080; // a sixteenth
    typedef std::vector<std::pair<int, uint32_t>> Liste;
    struct Cas {
        int niveaux, porteeTroisQuatre; // the staff of the last two notes
        // Expected pitch and start for the upper and the lower staff. Pitches are 12 * (octave +
        // 1) plus the step: C3 is 48, E3 is 52, G4 is 67 and C5 is 72. In the third case the whole
        // beam stays below, so the upper list is empty.
        Liste haut, bas;
        int liensTravers; // beam links from the lower staff to the upper
    } cas[] = {
        {2, 1, {{67, 2 * s}, {72, 3 * s}}, {{48, 0}, {52, s}}, 1},
        {1, 1, {{67, 2 * s}, {72, 3 * s}}, {{48, 0}, {52, s}}, 1},
        {2, 2, {}, {{48, 0}, {52, s}, {67, 2 * s}, {72, 3 * s}}, 0},
        {3, 1, {{67, 2 * s}, {72, 3 * s}}, {{48, 0}, {52, s}}, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::to_string(c.niveaux) + " levels, last notes on staff " +
                     std::to_string(c.porteeTroisQuatre));
        // The first two notes are on staff 2 in every case; only the last two move. The second and
        // fourth cases give the sixteenths one and three beam levels, and must lead to the same
        // notes as two levels.
        ASSERT_TRUE(Ouvre(Piano(Seizieme("C", 3, 2, "begin", c.niveaux) + Seizieme("E", 3, 2, "continue", c.niveaux) +
                                Seizieme("G", 4, c.porteeTroisQuatre, "continue", c.niveaux) +
                                Seizieme("C", 5, c.porteeTroisQuatre, "end", c.niveaux))));
        // Staff 1 is read below, so a wrong count has to end the test here. Two staves are
        // expected even when the upper one has no note.
        ASSERT_EQ((*doc->partitionCourante)->nbPortees, 2);
        // Comparing whole lists catches a lost note, a doubled one and one that starts at the
        // wrong time.
        EXPECT_EQ(Notes(0), c.haut);
        EXPECT_EQ(Notes(1), c.bas);
        EXPECT_EQ(GetDureeMesure(doc->partitionCourante, 0), 4 * (int32_t)s) << "the bar holds a quarter";
        int travers = 0;
        PorteeHdl bas = Portee(1);
        for (int32_t i = 0; i < (*bas)->nbElements; i++) {
            // Reset for each element, so that a staff found for an earlier link cannot be counted
            // again.
            PorteeHdl autre = nullptr;
            if (GetNumeroLienDebut(bas, i, &autre, kLienLigature) && autre == Portee(0))
                travers++;
        }
        // One link is expected however many beam levels the file writes: a beam across staves is
        // one link, not one for each level.
        EXPECT_EQ(travers, c.liensTravers);
    }
}

// The bass voice beamed up to the treble staff, under the treble's own
// voice: where it goes on over there, the bass staff shows no rest of it;
// a rest the file writes stays.
TEST_F(PorteesMusicXML, AVoiceCrossingStavesLeavesNoFillingRestBehind)
{
    // The treble note fills the whole bar. The backup of 4 then returns to the start of the bar,
    // so that voice 5 begins at time 0 beneath it.
    const std::string noire = "<note><pitch><step>C</step><octave>6</octave></pitch><duration>4</duration>"
                              "<voice>1</voice><type>quarter</type><staff>1</staff></note><backup><duration>4"
                              "</duration></backup>";
    // Lasts as long as the C5 it replaces, so both versions of the bar add up to four sixteenths.
    const std::string silence = "<note><rest/><duration>1</duration><voice>5</voice><type>16th</type>"
                                "<staff>2</staff></note>";
    for (const bool ecrit : {false, true}) {
        SCOPED_TRACE(ecrit ? "a written rest" : "no rest written");
        ASSERT_TRUE(Ouvre(Piano(noire + Seizieme("C", 3, 2, "begin", 1) + Seizieme("E", 3, 2, "continue", 1) +
                                Seizieme("G", 4, 1, "continue", 1) + (ecrit ? silence : Seizieme("C", 5, 1, "end", 1)))));
        // The staff is found by its C3, pitch 48, rather than by a fixed index, since two voices
        // on the treble staff may change how many staves come before it.
        PorteeHdl bas = nullptr;
        for (int16_t k = 0; k < (*doc->partitionCourante)->nbPortees; k++)
            for (const auto &n : Notes(k))
                if (n.first == 48)
                    bas = Portee(k);
        ASSERT_NE(bas, nullptr);
        int visibles = 0;
        for (int32_t i = 0; i < (*bas)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*bas)->elements)[i];
            // A rest counts when bit 0x08 of its flags is clear; rests with that bit set are taken
            // as not shown. The comparison yields 0 or 1, which is added directly.
            visibles += e.hauteur == kHauteurSilence && !(e.drapeaux & 0x08);
        }
        // The voice leaves the bass staff after two sixteenths. The gap behind it must show
        // nothing, while the rest written on staff 2 must remain, and only once.
        EXPECT_EQ(visibles, ecrit ? 1 : 0);
    }
}

// A guitar part: a notation staff over a TAB staff, or a TAB staff alone.
TEST_F(PorteesMusicXML, ATabClefMakesATablatureStaffOnWhicheverStaffItStands)
{
    const std::string accordage =
        "<staff-lines>6</staff-lines>"
        "<staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"2\"><tuning-step>A</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"3\"><tuning-step>D</tuning-step><tuning-octave>3</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"4\"><tuning-step>G</tuning-step><tuning-octave>3</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"5\"><tuning-step>B</tuning-step><tuning-octave>3</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"6\"><tuning-step>E</tuning-step><tuning-octave>4</tuning-octave></staff-tuning>";
    // VOIX and PORTEE are placeholders that avec replaces. The tags are in lower case, so the
    // first match is the placeholder itself.
    const std::string note = "<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration>"
                             "<voice>VOIX</voice><type>whole</type><staff>PORTEE</staff></note>";
    auto avec = [&](const char *voix, const char *portee) {
        std::string n = note;
        // The replaced length is that of the placeholder, 4 here and 6 below. If a placeholder
        // were renamed, find would return npos and replace would throw.
        n.replace(n.find("VOIX"), 4, voix);
        n.replace(n.find("PORTEE"), 6, portee);
        return n;
    };
    // One division to the quarter in 4/4, so the whole note with duration 4 fills the bar, and a
    // backup of 4 returns to its start for the second staff.
    auto guitare = [](const std::string &attributs, const std::string &notes) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
               "<score-part id=\"P1\"><part-name>Guitar</part-name></score-part></part-list><part id=\"P1\">"
               "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
               "<beat-type>4</beat-type></time>" +
               attributs + "</attributes>" + notes + "</measure></part></score-partwise>\n";
    };
    struct Cas {
        const char *nom;
        std::string texte;
        // One kind per expected staff, from the top, so comparing the lists checks the number of
        // staves as well.
        std::vector<int> genres;
    } cas[] = {
        {"notation over tablature",
         guitare("<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\">"
                 "<sign>TAB</sign><line>5</line></clef><staff-details number=\"2\">" + accordage + "</staff-details>",
                 avec("1", "1") + "<backup><duration>4</duration></backup>" + avec("5", "2")),
         {kPorteeStandard, kPorteeTablature}},
        {"tablature alone",
         guitare("<clef><sign>TAB</sign><line>5</line></clef><staff-details>" + accordage + "</staff-details>",
                 avec("1", "1")),
         {kPorteeTablature}},
        {"a grand staff",
         guitare("<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\">"
                 "<sign>F</sign><line>4</line></clef>",
                 avec("1", "1") + "<backup><duration>4</duration></backup>" + avec("5", "2")),
         {kPorteeStandard, kPorteeStandard}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Ouvre(c.texte));
        std::vector<int> genres;
        for (int16_t k = 0; k < (*doc->partitionCourante)->nbPortees; k++)
            genres.push_back((*Portee(k))->type);
        EXPECT_EQ(genres, c.genres);
        // Runs over the staves really present, not over the expected list, because the comparison
        // above does not stop the test when it fails.
        for (int16_t k = 0; k < (*doc->partitionCourante)->nbPortees; k++) {
            // Each case writes one note for each staff, so a note sent to the wrong staff shows as
            // 0 on one and 2 on another.
            EXPECT_EQ(Notes(k).size(), 1u) << "staff " << k;
            // The entry is the position of the highest line counted from 0, hence the + 1: 5 gives
            // six strings and 4 gives five lines.
            if ((*Portee(k))->type == kPorteeTablature)
                EXPECT_EQ((*Portee(k))->reglagesLignes[1] + 1, 6) << "six strings";
            else
                EXPECT_EQ((*Portee(k))->reglagesLignes[1] + 1, 5) << "a notation staff keeps its five lines";
        }
    }
}

// A percussion part with several score instruments: one staff per
// instrument that plays; the instruments that play nothing leave none.
TEST_F(PorteesMusicXML, APercussionPartShowsTheInstrumentsThatPlay)
{
    // Builds a drum part with nbInstruments declared and one quarter note for each entry of joues,
    // which holds instrument indices from 0. Four entries fill the 4/4 bar.
    auto kit = [](int nbInstruments, const std::vector<int> &joues) {
        std::string liste = "<score-part id=\"P1\"><part-name>Drumset</part-name>";
        for (int k = 0; k < nbInstruments; k++)
            liste += "<score-instrument id=\"P1-I" + std::to_string(36 + k) + "\"><instrument-name>I" +
                     std::to_string(k) + "</instrument-name></score-instrument>";
        // A second loop, because MusicXML puts all the score-instrument elements of a part before
        // its midi-instrument elements. Both use the same id, 36 + k, which links the two.
        for (int k = 0; k < nbInstruments; k++)
            liste += "<midi-instrument id=\"P1-I" + std::to_string(36 + k) +
                     "\"><midi-channel>10</midi-channel><midi-unpitched>" + std::to_string(37 + k) +
                     "</midi-unpitched></midi-instrument>";
        liste += "</score-part>";
        std::string notes;
        // All strokes share the same display position, so only the instrument id can decide which
        // staff a note goes to.
        for (int k : joues)
            notes += "<note><unpitched><display-step>C</display-step><display-octave>5</display-octave></unpitched>"
                     "<duration>1</duration><instrument id=\"P1-I" +
                     std::to_string(36 + k) + "\"/><voice>1</voice><type>quarter</type></note>";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" + liste +
               "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><time>"
               "<beats>4</beats><beat-type>4</beat-type></time><clef><sign>percussion</sign><line>2</line></clef>"
               "</attributes>" +
               notes + "</measure></part></score-partwise>\n";
    };
    struct Cas {
        const char *nom;
        int nbInstruments;
        std::vector<int> joues;
        // The number of different indices in joues, not its length: {0, 1, 2, 1} gives 3 and {2,
        // 2, 2, 2} gives 1.
        int portees;
    } cas[] = {
        {"fourteen instruments, one plays", 14, {2, 2, 2, 2}, 1},
        {"three instruments, all play", 3, {0, 1, 2, 1}, 3},
        {"four instruments, two play", 4, {0, 3, 0, 3}, 2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Ouvre(kit(c.nbInstruments, c.joues)));
        // Stops here on a wrong count, since the loop below indexes staves up to the expected
        // number.
        ASSERT_EQ((*doc->partitionCourante)->nbPortees, c.portees);
        size_t notes = 0;
        for (int16_t k = 0; k < c.portees; k++)
            notes += Notes(k).size();
        // The sum is taken over all staves, so strokes may be spread in different ways but none
        // may vanish along with the staves of silent instruments.
        EXPECT_EQ(notes, 4u) << "every stroke kept";
    }
}

}  // namespace bre_music_xml_portees2_test
