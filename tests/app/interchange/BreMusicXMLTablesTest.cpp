// The MusicXML import's shared tables: accidental names to codes, text
// attributes to styles, instruments to slots and singer voices, and the
// work lists the passes hand to each other.
#include "BreMusicXMLAlterations.h"
#include "BreMusicXMLFormat.h"
#include "BreMusicXMLInstruments.h"
#include "BreMusicXMLListes.h"
#include "BreXMLArbre.h"

#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <string>

namespace bre_music_xml_tables_test {

namespace {

// The text goes into the handle without a closing zero, so its length is the handle's size. The
// handle is disposed of before the return, so the tree must not point into it. The caller owns the
// tree and releases it with XMLFreeTree.
XMLDocument *Analyse(const std::string &texte)
{
    Handle h = NewHandleMem((Size)texte.size(), TELO_FOURCC('t', 'x', 'm', 'l'));
    memcpy(*h, texte.data(), texte.size());
    XMLDocument *doc = XMLParseTree(h, nullptr, nullptr, 1);
    DisposeHandleMem(h);
    return doc;
}

// Gives the first node that matches the path, or null when there is none. Only the list of matches
// is freed here: the node belongs to the document and is good until XMLFreeTree.
XMLNode *Premier(XMLDocument *doc, const char *chemin)
{
    uint32_t n = 0;
    XMLNode **liste = XMLFindInDocument(doc, chemin, &n);
    XMLNode *e = n ? liste[0] : nullptr;
    XMLFreeNodeList(liste);
    return e;
}

struct CasAlteration {
    const char *nom;
    int16_t code;
};

class Alterations : public ::testing::TestWithParam<CasAlteration> {};

TEST_P(Alterations, NamesGiveTheirCodes)
{
    EXPECT_EQ(GetCodeAlterationMusicXML(GetParam().nom), GetParam().code) << (GetParam().nom ? GetParam().nom : "null");
}

// Code 2 answers a name that is not recognised: the case counts ("Sharp"), null is accepted and a
// bare prefix ("wys-") is not enough. The numbered names meet in the middle: sharp-8 is 300 and
// sharp-1 is 307, then flat-1 is 308 and flat-8 is 315.
INSTANTIATE_TEST_SUITE_P(
    MusicXML, Alterations,
    ::testing::Values(CasAlteration{"sharp", 1}, CasAlteration{"natural", 0}, CasAlteration{"flat", 3},
                      CasAlteration{"double-sharp", 4}, CasAlteration{"sharp-sharp", 4},
                      CasAlteration{"flat-flat", 5},
                      // MusicXML's double-flat is not among the names.
                      CasAlteration{"double-flat", 2}, CasAlteration{"Sharp", 2}, CasAlteration{nullptr, 2},
                      CasAlteration{"quarter-flat", 217}, CasAlteration{"quarter-sharp", 51},
                      CasAlteration{"sharp-up", 207}, CasAlteration{"three-quarters-flat", 223},
                      CasAlteration{"sharp-1", 307}, CasAlteration{"sharp-8", 300}, CasAlteration{"flat-1", 308},
                      CasAlteration{"flat-8", 315}, CasAlteration{"koron", 101}, CasAlteration{"sori", 100},
                      CasAlteration{"arabic-three-quarters-flat", 53}, CasAlteration{"double-slash-flat", 357},
                      // The two series share one step order.
                      CasAlteration{"wys-sharp", 259}, CasAlteration{"wys-sharp-up", 257},
                      CasAlteration{"wys-flat-flat", 276}, CasAlteration{"wys-five-quarters-flat", 279},
                      CasAlteration{"gost-thirteen-twelve-sharp", 202},
                      CasAlteration{"gost-eleven-twelve-sharp", 204}, CasAlteration{"gost-sharp", 2},
                      CasAlteration{"gost-five-quarters-flat", 229}, CasAlteration{"wys-", 2}));

TEST(FormatTexte, AttributesBecomeStyleAlignmentsColourAndRotation)
{
    XMLDocument *doc = Analyse("<r>"
                               "<a font-family='Nope, serif' font-size='10.5' color='#FFFF0000' rotation='-90'"
                               " justify='right' valign='baseline' font-weight='bold'/>"
                               "<b font-family='sans-serif' font-size='large' color='#F00' halign='center'"
                               " valign='somewhere' font-style='normal'/>"
                               "<c font-family=',x' color='#00ff80'/>"
                               "<d/>"
                               "</r>");
    ASSERT_NE(doc, nullptr);
    int16_t justification, h, v, police, taille, face;
    float rotation;
    // A colour that no element here asks for, so that one left untouched can be told from one set
    // to black.
    const RGBColor vert = {1, 2, 3};
    RGBColor couleur = vert;
    LitFormatTexteMusicXML(Premier(doc, "a"), nullptr, &justification, &h, &v, &police, &taille, &face, &couleur,
                           &rotation);
    // The second name keeps its leading space, so it is not serif either.
    EXPECT_EQ(police, 20);
    // The fraction is dropped: 10.5 gives 10.
    EXPECT_EQ(taille, 10);
    // With eight digits the first pair is skipped, leaving FF 00 00; taking the first six would
    // give full green as well. Each byte is doubled to fill 16 bits, FF to FFFF.
    EXPECT_EQ(couleur.red, 0xFFFF);
    EXPECT_EQ(couleur.green, 0);
    EXPECT_EQ(couleur.blue, 0);
    // Negative angles come back within the turn: -90 + 360.
    EXPECT_FLOAT_EQ(rotation, 270.0f);
    EXPECT_EQ(justification, -1);
    EXPECT_EQ(h, -1); // halign absent: the justification
    EXPECT_EQ(v, 3);
    // 128 is in the face whatever the element says; bold adds 1 and italic 2.
    EXPECT_EQ(face, 128 + 1);

    // Font 7, bold italic, 14 points: values unlike the built-in ones, so an expectation shows
    // which of the two was used.
    const StyleTexteMusicXML defaut = {7, 128 + 2 + 1, 14};
    couleur = vert;
    LitFormatTexteMusicXML(Premier(doc, "b"), &defaut, &justification, &h, &v, &police, &taille, &face, &couleur,
                           &rotation);
    EXPECT_EQ(police, 13);
    // A size given as a word still overrides the default: 9, not 14.
    EXPECT_EQ(taille, 9);
    EXPECT_EQ(couleur.red, 1); // three digits: unchanged
    EXPECT_EQ(h, 1);
    // An unknown valign has its own result, neither the 3 of "baseline" nor the 0 given when there
    // is no element.
    EXPECT_EQ(v, 2);
    EXPECT_EQ(face, 128 + 1); // font-style given, not italic; weight from the default
    EXPECT_FLOAT_EQ(rotation, 0.0f);

    // The alignments and the rotation may be null when the caller has no use for them.
    LitFormatTexteMusicXML(Premier(doc, "c"), &defaut, nullptr, nullptr, nullptr, &police, &taille, &face,
                           &couleur, nullptr);
    // The attribute is present, so the default's font 7 is not used even though no name can be
    // read from it. Size and face are absent and do come from the default.
    EXPECT_EQ(police, 20); // an empty first name
    EXPECT_EQ(taille, 14);
    EXPECT_EQ(face, 128 + 3);
    EXPECT_EQ(couleur.green, 0xFFFF);
    EXPECT_EQ(couleur.blue, 0x8080);

    // With neither element nor default, the built-in style must fill every output passed; a null
    // colour is accepted.
    LitFormatTexteMusicXML(nullptr, nullptr, &justification, &h, &v, &police, &taille, &face, nullptr, &rotation);
    EXPECT_EQ(justification, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(police, 20);
    EXPECT_EQ(face, 128);
    EXPECT_EQ(taille, 8);
    XMLFreeTree(doc);

    EXPECT_TRUE(LitCouleurHexaMusicXML("#0a0B0c", &couleur));
    EXPECT_EQ(couleur.red, 0x0A0A);
    // The "#" is required here: six good digits without it are refused.
    EXPECT_FALSE(LitCouleurHexaMusicXML("0a0b0c", &couleur));
    EXPECT_FALSE(LitCouleurTexteMusicXML("0g0b0c", &couleur));
}

// The instrument table is not part of the document, so it is released separately after each test;
// otherwise the next test would still find the ids of this one. The document may still be null
// when a test stops early.
class Instruments : public AvecDocuments {
  protected:
    void TearDown() override
    {
        LibereInstrumentsMusicXML();
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    // The reference points into a block held by a handle, so it is good only until that block is
    // moved or resized.
    Instrument &Slot(int16_t i) { return (*doc->partitionCourante)->instruments[i]; }
    SDoc *doc = nullptr;
};

// Each instrument tries one set of rules: scaled volume and pan on channel 0, percussion on
// channel 10, a channel beyond 16 with a bank, and a sound number given outright. The last two
// have no name.
const char kPartie[] = R"(<score-partwise><part-list>
<score-part id="P1">
  <score-instrument id="P1-I1"><instrument-name>Fl&#xFB;te</instrument-name></score-instrument>
  <score-instrument id="P1-I2"><instrument-name>Drums</instrument-name></score-instrument>
  <score-instrument id="P1-I3"/>
  <score-instrument id="P1-I4"/>
  <midi-instrument id="P1-I1"><midi-channel>0</midi-channel><midi-program>74</midi-program>
    <volume>80</volume><pan>-90</pan><elevation>20</elevation></midi-instrument>
  <midi-instrument id="P1-I2"><midi-channel>10</midi-channel><midi-program>1</midi-program>
    <midi-unpitched>39</midi-unpitched><pan>90</pan></midi-instrument>
  <midi-instrument id="P1-I3"><midi-channel>20</midi-channel><midi-bank>3</midi-bank><midi-program>41</midi-program>
    <midi-volume>90</midi-volume></midi-instrument>
  <midi-instrument id="P1-I4"><midi-program>1</midi-program><iddigit>5210</iddigit></midi-instrument>
</score-part></part-list></score-partwise>)";

TEST_F(Instruments, MidiInstrumentsFillTheirSlots)
{
    doc = DocumentTest();
    XMLDocument *arbre = Analyse(kPartie);
    ASSERT_NE(arbre, nullptr);
    uint32_t n = 0;
    XMLNode **instruments = XMLFindInDocument(arbre, "score-instrument", &n);
    // The count must be right before the loop, since slots has room for four.
    ASSERT_EQ(n, 4u);
    int16_t slots[4];
    // Only the score-instrument node is passed; its MIDI values come from the midi-instrument with
    // the same id.
    for (uint32_t i = 0; i < n; i++)
        slots[i] = LitInstrumentMusicXML(doc, instruments[i], 0, 0);
    XMLFreeNodeList(instruments);

    const Instrument &flute = Slot(slots[0]);
    EXPECT_STREQ(flute.nom, "Fl\x9Ete"); // Mac Roman
    EXPECT_EQ(flute.sortie, kSortieObsn);
    // Channels in the file count from 1 and are held to 0 to 15 here: 0 stays 0, 10 becomes 9 and
    // 20 becomes 15.
    EXPECT_EQ(flute.canalMidi, 0);
    EXPECT_EQ(flute.programmeMidi, 73);
    // The product is 101.6, cut to 101. The strings' midi-volume of 90, further down, is taken
    // unscaled.
    EXPECT_EQ(flute.volume, 101); // 80 x 1.27
    EXPECT_EQ(flute.volumeFixe, 1);
    EXPECT_EQ(flute.pan, 0);      // (-90 + 90) x 0.7
    EXPECT_EQ(flute.panFixe, 1);
    EXPECT_EQ(flute.extra, 70);   // (20 + 180) x 0.35
    // The program, 74 - 1, times 100.
    EXPECT_EQ(flute.numeroSon, 7300);

    const Instrument &batterie = Slot(slots[1]);
    EXPECT_EQ(batterie.canalMidi, 9);
    EXPECT_EQ(batterie.batterie, 1);
    EXPECT_EQ(batterie.transposition, 38); // the percussion key
    // The key is midi-unpitched less one, 39 - 1, and percussion sounds are numbered from 20000.
    EXPECT_EQ(batterie.numeroSon, 20000 + 38);
    EXPECT_EQ(batterie.pan, 126);

    const Instrument &cordes = Slot(slots[2]);
    EXPECT_EQ(cordes.canalMidi, 15);
    EXPECT_EQ(cordes.volume, 90);
    EXPECT_EQ(cordes.numeroSon, 4000 + 20 + 0); // program 40, bank MSB 2*128/128 = 2 -> digits 2, 0 reversed

    // The iddigit wins over the program, which would have given 0.
    EXPECT_EQ(Slot(slots[3]).numeroSon, 5210);
    EXPECT_TRUE(EstSonVoixChantee(5210));
    EXPECT_FALSE(EstSonVoixChantee(5200));

    // Notes that name an instrument find its slot.
    EXPECT_EQ(GetPorteeInstrumentMusicXML("P1-I2"), slots[1]);
    // An unknown id gives 0, which is also a valid slot index, so the result alone does not tell a
    // caller that the id was found.
    EXPECT_EQ(GetPorteeInstrumentMusicXML("P9"), 0);
    XMLFreeTree(arbre);
    // The lookup must still answer once the tree is gone, so it may not read ids from its nodes.
    EXPECT_EQ(GetPorteeInstrumentMusicXML("P9"), 0);
}

TEST_F(Instruments, APartWithoutInstrumentGetsADefaultOne)
{
    doc = DocumentTest();
    // Without a node, the last two arguments supply the transposition and the number used in the
    // default's name and id. The two differ: the slot is named "def 4" but is found under "default
    // 4".
    const int16_t s = LitInstrumentMusicXML(doc, nullptr, -3, 4);
    ASSERT_GE(s, 0);
    EXPECT_STREQ(Slot(s).nom, "def 4");
    EXPECT_EQ(Slot(s).transposition, -3);
    EXPECT_EQ(GetPorteeInstrumentMusicXML("default 4"), s);
}

TEST_F(Instruments, ASungStaffFoldsItsTranspositionIntoItsVoice)
{
    doc = DocumentTest();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    (*portee)->champVoix = 1;
    // The voice settings read in the loop must exist first; the assertions below check that the
    // staff counts as sung and that they were allocated.
    EnsureParamVoixPortee(portee);
    ASSERT_TRUE(IsPorteeChantee(portee));
    ASSERT_NE((*portee)->reglagesVoix, nullptr);
    // The split truncates toward zero, so both parts share the sign of the transposition: 26 is 2
    // x 12 + 2, and -25 is -2 x 12 - 1, not -3 x 12 + 11.
    struct Cas {
        int16_t transposition, demiTons, octaves;
    } cas[] = {{26, 2, 2}, {-12, 0, -1}, {11, 11, 0}, {-25, -1, -2}};
    for (const Cas &c : cas) {
        const int16_t s = LitInstrumentMusicXML(doc, nullptr, c.transposition, 1);
        (*portee)->indexInstrument = s;
        ParamVoix *voix = (ParamVoix *)*(*portee)->reglagesVoix;
        // Cleared so that nothing from the previous case remains in the result.
        voix->decalageOctave = 0;
        voix->decalageDemiTon = 0;
        AppliqueTranspositionVoixChant(doc);
        // Read again through the handle, because the call may have moved the block.
        voix = (ParamVoix *)*(*portee)->reglagesVoix;
        EXPECT_EQ(voix->decalageDemiTon, c.demiTons) << c.transposition;
        EXPECT_EQ(voix->decalageOctave, c.octaves) << c.transposition;
    }
}

TEST(ListesMusicXML, PendingEntriesLeaveNewestFirstThroughTheirFilters)
{
    // Made-up addresses: the lists may compare staves but never follow them.
    PorteeHdl a = (PorteeHdl)0x1000, b = (PorteeHdl)0x2000;
    EltPortee note;
    memset(&note, 0, sizeof note);
    note.hauteur = 60;
    EmpileEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, nullptr, a, 4, 100, &note, "1");
    // The same note is changed and pushed again. The first entry must still answer to 60, so the
    // pitch is recorded at the push.
    note.hauteur = 62;
    EmpileEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, nullptr, a, 4, 200, &note, "1");
    EmpileEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, nullptr, b, 4, 300, nullptr, std::string(300, 'n').c_str());
    ASSERT_EQ(GetNbEntreesEnAttenteMusicXML(kListeLiaisonsMusicXML), 3);
    // The name of 300 characters is cut to 255, leaving room for the closing zero.
    EXPECT_EQ(strlen(GetEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 2)->nom), 255u);
    EXPECT_TRUE(TestEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, a, 60, "1"));
    EXPECT_FALSE(TestEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, a, 62, nullptr));
    // A null staff, a pitch of -2 and a null name each mean "any".
    EXPECT_TRUE(TestEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, nullptr, -2, nullptr));
    EntreeEnAttenteMusicXML sortie;
    // Both entries of staff a fit; the later one, at 200, leaves first.
    ASSERT_EQ(RetireEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, a, -2, "1", &sortie), 1);
    EXPECT_EQ(sortie.temps, 200);
    EXPECT_EQ(RetireEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, a, 62, "1", nullptr), 0);
    // The newest entry left is the one at 300, but its name is not "1", so the search goes past it
    // to the one at 100.
    ASSERT_EQ(RetireEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, nullptr, -2, "1", &sortie), 1);
    EXPECT_EQ(sortie.temps, 100);
    // Removal closes the gap: the entry of staff b is now at index 0.
    EXPECT_EQ(GetEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0)->portee, b);
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeTenuesMusicXML), 0);
    EXPECT_EQ(RetireEntreeEnAttenteMusicXML(kListeTenuesMusicXML, nullptr, -2, nullptr, nullptr), 0);
    // The number of lists is one past the last valid list and is refused.
    EXPECT_FALSE(EmpileEntreeEnAttenteMusicXML(kNbListesEnAttenteMusicXML, 0, nullptr, a, 0, 0, nullptr, nullptr));
    LibereListesEnAttenteMusicXML();
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeLiaisonsMusicXML), 0);
}

TEST(ListesMusicXML, StavesVoicesBarsMarkersAndEventOrder)
{
    PorteeHdl p1 = (PorteeHdl)0x1000, p2 = (PorteeHdl)0x2000;
    // A part with nothing recorded still counts one staff.
    EXPECT_EQ(GetNbNumerosPorteeMusicXML(0), 1);
    AjoutePorteeVoixMusicXML(0, 0, 0, 3, p1);
    AjoutePorteeVoixMusicXML(0, 2, 1, 4, p2);
    EXPECT_EQ(GetPorteeVoixMusicXML(0, 2, 1, -1), p2);
    // The last argument must match what was recorded, here 4, unless it is -1.
    EXPECT_EQ(GetPorteeVoixMusicXML(0, 2, 1, 3), nullptr);
    EXPECT_EQ(GetPorteeVoixMusicXML(1, 0, 0, -1), nullptr);
    // The count is the highest staff number plus one, not the number of entries: staves 0 and 2
    // give 3.
    EXPECT_EQ(GetNbNumerosPorteeMusicXML(0), 3);
    LiberePorteesVoixMusicXML();
    EXPECT_EQ(GetPorteeVoixMusicXML(0, 0, 0, -1), nullptr);

    MesureMusicXML m[3];
    memset(m, 0, sizeof m);
    strcpy(m[0].numero, "1");
    strcpy(m[1].numero, "2");
    strcpy(m[2].numero, "2");
    Handle h = NewHandleMem((Size)sizeof m, TELO_FOURCC('b', 'n', 'u', 'm'));
    memcpy(*h, m, sizeof m);
    // The index says where to look first, which settles duplicates: "2" is found at 2 from 2, but
    // at 1 from 0. An index past the end (9) still finds "1" at 0.
    EXPECT_EQ(GetIndexMesureMusicXML(h, 2, "2"), 2);
    EXPECT_EQ(GetIndexMesureMusicXML(h, 0, "2"), 1);
    EXPECT_EQ(GetIndexMesureMusicXML(h, 9, "1"), 0);
    EXPECT_EQ(GetIndexMesureMusicXML(h, 0, "3"), -1);
    DisposeHandleMem(h);

    // Markers are numbered within their kind.
    EXPECT_EQ(GetNumeroRepereSautMusicXML("SEGN", "A"), 0);
    EXPECT_EQ(GetNumeroRepereSautMusicXML("CODA", "B"), 0);
    EXPECT_EQ(GetNumeroRepereSautMusicXML("SEGN", "C"), 1);
    EXPECT_EQ(GetNumeroRepereSautMusicXML("SEGN", "A"), 0);
    LibereReperesSautMusicXML();
    // Releasing the markers restarts the numbering: "C" was 1 and is now 0.
    EXPECT_EQ(GetNumeroRepereSautMusicXML("SEGN", "C"), 0);
    LibereReperesSautMusicXML();

    XMLDocument *doc = Analyse("<r><a/><b/></r>");
    XMLNode *a = XMLGetNodeByIndex(doc, 1), *b = XMLGetNodeByIndex(doc, 2);
    // Part outranks bar, and bar outranks position. Two events agree on all three, with b listed
    // before a; qsort keeps no order among equals, so the comparison must itself settle them by
    // their elements.
    EvenementMesureMusicXML e[] = {{1, 2, 0, a}, {0, 1, 480, b}, {1, 1, 480, a}, {0, 1, 480, a}, {0, 1, 0, b}};
    qsort(e, 5, sizeof e[0], ComparePositionsMusicXML);
    const int attendus[][3] = {{0, 1, 0}, {0, 1, 480}, {0, 1, 480}, {1, 1, 480}, {1, 2, 0}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(e[i].partie, attendus[i][0]) << i;
        EXPECT_EQ(e[i].indexMesure, attendus[i][1]) << i;
        EXPECT_EQ(e[i].position, attendus[i][2]) << i;
    }
    EXPECT_EQ(e[1].element, a); // same place: document order
    EXPECT_EQ(e[2].element, b);
    XMLFreeTree(doc);
}

} // namespace

namespace {

// Staff position of the first note under a treble clef moved by octaves.
int16_t PositionSousCle(SDoc *doc, int8_t octaves)
{
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    Cle cle;
    memset(&cle, 0, sizeof cle);
    cle.genre = 1;
    // The signed shift is kept in an unsigned byte: -5 is stored as 251.
    cle.reserve[1] = (uint8_t)octaves;
    // Worked out after the octave byte is set, since the reference pitch depends on it.
    cle.hauteurReference = CalculeHauteurReferenceCle(&cle);
    SetClePorteeInitiale(doc->partitionCourante, portee, &cle);
    EXPECT_EQ(GetHauteurReferenceCle(portee, 0), cle.hauteurReference);
    // A value the call must replace, which shows that the alteration is written.
    int16_t alteration = -1;
    const int16_t position = GetPositionNoteCleMusicXML(portee, 0, &alteration);
    EXPECT_NE(alteration, -1);
    return position;
}

TEST_F(Instruments, NotePositionsUnderAClefBelowPitchZeroStayInTheOctaveTable)
{
    doc = DocumentTest();
    // Reference pitches 4 and -8: one octave apart, seven staff positions.
    const int16_t haut = PositionSousCle(doc, -5);
    // In C++, -8 % 12 is -8, so a plain remainder would index before the start of a twelve-entry
    // table; it has to be brought into 0 to 11.
    const int16_t bas = PositionSousCle(doc, -6);
    EXPECT_EQ(bas - haut, 7);
    // Five octaves higher for the clef puts the same note 5 x 7 positions the other way.
    EXPECT_EQ(PositionSousCle(doc, 0) - haut, -35);
}

} // namespace

}  // namespace bre_music_xml_tables_test
