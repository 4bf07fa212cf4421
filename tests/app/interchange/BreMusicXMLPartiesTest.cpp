// The MusicXML part list into staves: names, kinds, voices and instruments,
// braces, bar records, line counts and tunings, part groups, and hostile
// part lists, on small hand-written documents.
#include "BreMusicXMLInstruments.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLParties.h"
#include "BreXMLArbre.h"

#include "BREPOBJ.h"
#include "BreDocumentNatifPane.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

namespace bre_music_xml_parties_test {

namespace {

// Fixture for the pass alone, with no file opened. A test calls Extrait once, because that call
// assigns doc, arbre and mesures without releasing earlier values. The tree is kept until TearDown
// so that a test can walk it again after the pass, as the part group test does.
class Parties : public AvecDocuments {
  protected:
    // Each pointer is tested because Extrait can stop at a failed assertion with the later ones
    // still null. The base class comes last, after what the fixture itself holds is gone.
    void TearDown() override
    {
        if (mesures)
            DisposeHandleMem(mesures);
        if (arbre)
            XMLFreeTree(arbre);
        // These three take no argument: the lists behind lookups such as GetPorteeVoixMusicXML
        // live outside the fixture, and would otherwise carry over from one test to the next.
        LiberePartiesMusicXML();
        LiberePorteesVoixMusicXML();
        LibereInstrumentsMusicXML();
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    // Parses the document and runs the pass on a fresh score.
    void Extrait(const std::string &texte)
    {
        doc = DocumentTest();
        // The handle is exactly as long as the text, with no terminating zero, so the parser has
        // to go by the handle's size.
        Handle h = NewHandleMem((Size)texte.size(), TELO_FOURCC('t', 'x', 'm', 'l'));
        memcpy(*h, texte.data(), texte.size());
        char erreur[kXMLTailleTexteErreur];
        arbre = XMLParseTree(h, nullptr, erreur, 1);
        // The text goes before the tree is read: everything after this line relies on the tree
        // holding its own names and values.
        DisposeHandleMem(h);
        ASSERT_NE(arbre, nullptr) << erreur;
        mesures = ExtraitPartiesMusicXML(arbre, doc, true);
        ASSERT_NE(mesures, nullptr);
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    int16_t NbPortees() const { return (*P())->nbPortees; }
    PorteeHdl Portee(int16_t i) const { return (*P())->portees[i]; }
    // Returning a std::string makes EXPECT_EQ compare the characters; two char pointers would be
    // compared as addresses.
    std::string Nom(int16_t i) const { return (*Portee(i))->nom; }
    // The handle is a packed array of records with no header, so its byte size divided by the
    // record size is the count. A valid handle of size zero gives 0.
    int32_t NbMesures() const { return (int32_t)(GetTailleHandle(mesures) / (Size)sizeof(MesureMusicXML)); }
    // No bounds check here, so a test asserts NbMesures before it indexes. The reference points
    // into the handle's block and holds only while that block stays in place.
    const MesureMusicXML &Mesure(int32_t i) const { return ((MesureMusicXML *)*mesures)[i]; }
    int16_t NbGroupes() const { return GetNbGroupes((*P())->groupesPortees); }

    SDoc *doc = nullptr;
    XMLDocument *arbre = nullptr;
    Handle mesures = nullptr;
};

// Both arguments go in as raw XML without escaping, so they must already be well formed or the
// parse in Extrait fails.
std::string Document(const std::string &liste, const std::string &parties)
{
    return "<score-partwise><part-list>" + liste + "</part-list>" + parties + "</score-partwise>";
}

// The full name and the abbreviation differ, which lets the test tell the long name of a staff or
// brace from the short one.
const char kPiano[] = R"(<score-part id="P"><part-name>P</part-name><part-abbreviation>Pno</part-abbreviation></score-part>)";
// Voice 1 occurs on both staves and voice 2 on the first only, so the distinct pairs are (1,1),
// (1,2) and (2,1): three staves. The rest in measure 2 reuses a known pair and must add nothing.
const char kPartiePiano[] = R"(<part id="P">
<measure number="1"><attributes><staves>2</staves><clef number="1"><sign>G</sign></clef></attributes>
  <note><pitch><step>C</step><octave>5</octave></pitch><voice>1</voice><staff>1</staff></note>
  <note><pitch><step>E</step><octave>4</octave></pitch><voice>2</voice><staff>1</staff></note>
  <note><pitch><step>C</step><octave>3</octave></pitch><voice>1</voice><staff>2</staff></note>
</measure>
<measure number="2"><note><rest/><voice>1</voice><staff>2</staff></note></measure>
</part>)";

} // namespace

TEST_F(Parties, APianoPartMakesThreeStavesUnderABrace)
{
    Extrait(Document(kPiano, kPartiePiano));
    ASSERT_EQ(NbPortees(), 3);
    EXPECT_EQ(Nom(0), "P");
    // The suffix is the voice number within its staff. Index 2 holds voice 1 of the second staff,
    // so it goes back to the plain name.
    EXPECT_EQ(Nom(1), "P-2");
    EXPECT_EQ(Nom(2), "P");
    EXPECT_STREQ((*Portee(1))->nom2, "Pno-2");
    // The two voices of staff 1 are linked; staff 2 stands alone.
    EXPECT_EQ((*Portee(0))->lienGroupe, 1);
    EXPECT_EQ((*Portee(1))->lienGroupe, 0);
    EXPECT_EQ((*Portee(2))->lienGroupe, 0);
    EXPECT_EQ(GetTetePorteeGroupe(Portee(1)), Portee(0));
    // The staff-voice list finds each (staff, voice).
    EXPECT_EQ(GetPorteeVoixMusicXML(0, 0, 0, -1), Portee(0));
    // Part, staff and voice count from zero here but from one in the file: voice 2 on staff 1 is
    // asked for as (0, 0, 1).
    EXPECT_EQ(GetPorteeVoixMusicXML(0, 0, 1, -1), Portee(1));
    EXPECT_EQ(GetPorteeVoixMusicXML(0, 1, 0, -1), Portee(2));
    // One brace over all three carries the name; the staves no longer show it.
    ASSERT_EQ(NbGroupes(), 1);
    const GroupePortees *g = GetGroupePortees(P(), 0);
    EXPECT_EQ(g->symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(g->liaison, (uint32_t)kLiaisonTraversante);
    // Both ends of the range are inclusive staff indices, so 0 to 2 covers three staves.
    EXPECT_EQ(g->premiere, 0);
    EXPECT_EQ(g->derniere, 2);
    EXPECT_STREQ(g->nomLong, "P");
    EXPECT_STREQ(g->nomCourt, "Pno");
    for (int16_t i = 0; i < 3; i++)
        EXPECT_EQ((*Portee(i))->modeNom, 0) << i;
    // The measures numbered the bars.
    ASSERT_EQ(NbMesures(), 2);
    // numero is the text of the file's number attribute, while indexMesure is a position from
    // zero: measure "2" stands at index 1.
    EXPECT_STREQ(Mesure(1).numero, "2");
    EXPECT_EQ(Mesure(1).indexMesure, 1);
}

TEST_F(Parties, ScoreInstrumentsKindsAndHiddenNames)
{
    // Part A declares three instruments, but its one note names none of them; the staves must come
    // from the declarations. Parts B and C each give one staff, which makes 3 + 1 + 1 = 5.
    Extrait(Document(R"(<score-part id="A"><part-name print-object="no">Kit</part-name>
        <score-instrument id="A-1"/><score-instrument id="A-2"/><score-instrument id="A-3"/></score-part>
      <score-part id="B"><part-name>Guitar</part-name></score-part>
      <score-part id="C"><part-name>Drums</part-name></score-part>)",
                     R"(<part id="A"><measure number="1"><note><voice>1</voice></note></measure></part>
      <part id="B"><measure number="1"><attributes><clef><sign>tab</sign></clef></attributes></measure></part>
      <part id="C"><measure number="1"><attributes><clef><sign>percussion</sign></clef></attributes></measure></part>)"));
    ASSERT_EQ(NbPortees(), 5);
    // Three instruments, one voice: three staves, each on its own slot.
    std::vector<int16_t> slots;
    for (int16_t i = 0; i < 3; i++) {
        EXPECT_EQ(Nom(i), "Kit");
        EXPECT_EQ((*Portee(i))->modeNom, 0) << "print-object no hides the name";
        slots.push_back((*Portee(i))->indexInstrument);
    }
    EXPECT_NE(slots[0], slots[1]);
    EXPECT_NE(slots[1], slots[2]);
    // The lookup goes by the id text of the file, which ties the first and third staves to the
    // order of declaration.
    EXPECT_EQ(slots[0], GetPorteeInstrumentMusicXML("A-1"));
    EXPECT_EQ(slots[2], GetPorteeInstrumentMusicXML("A-3"));
    // Lower-case clef signs still choose the kinds.
    EXPECT_EQ((*Portee(3))->type, (TypePortee)kPorteeTablature);
    EXPECT_EQ((*Portee(4))->type, (TypePortee)kPorteeRythme);
    // A name that is shown reads 2 here, against 0 for the hidden name of part A.
    EXPECT_EQ((*Portee(3))->modeNom, 2);
    // Part A fills three staves in the score but has a single one in the file, and that earns no
    // brace. The piano part gets its brace with two staves in the file.
    EXPECT_EQ(NbGroupes(), 0) << "single staves make no brace";
}

TEST_F(Parties, ALaterPartAddsOnlyMeasureNumbersNotSeen)
{
    // Part A gives 11, 12 and 13. Part B repeats these and brings 12a, so the list grows from
    // three records to four.
    Extrait(Document(R"(<score-part id="A"/><score-part id="B"/>)",
                     R"(<part id="A"><measure number="11"/><measure number="12"/><measure number="13"/></part>
      <part id="B"><measure number="11"/><measure number="12"/><measure number="12a" implicit="YES"/>
        <measure number="13"/></part>)"));
    ASSERT_EQ(NbMesures(), 4);
    // The new record goes to the end of the list rather than between 12 and 13, so list order is
    // not bar order.
    EXPECT_STREQ(Mesure(3).numero, "12a");
    // The position is the one within part B: 11 is 0, 12 is 1 and 12a is 2. Code that needs the
    // bar has to read this field, not the record's place in the list.
    EXPECT_EQ(Mesure(3).indexMesure, 2);
    // The attribute is written YES in capitals, so its value must be read without regard to case.
    EXPECT_EQ(Mesure(3).implicite, 1);
    // Neither part has a note, a clef or a staves element, and each still receives one staff.
    EXPECT_EQ(NbPortees(), 2);
}

TEST_F(Parties, StaffLinesAndTuning)
{
    Extrait(Document(R"(<score-part id="A"/><score-part id="T"/>)",
                     R"(<part id="A"><measure number="1"><attributes><staff-details>
        <staff-lines>1</staff-lines></staff-details></attributes></measure></part>
      <part id="T"><measure number="1"><attributes><clef><sign>TAB</sign></clef><staff-details>
        <staff-lines>4</staff-lines>
        <staff-tuning line="1"><tuning-step>E</tuning-step><tuning-octave>1</tuning-octave></staff-tuning>
        <staff-tuning line="2"><tuning-step>A</tuning-step><tuning-octave>1</tuning-octave></staff-tuning>
        <staff-tuning line="3"><tuning-step>D</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>
        <staff-tuning line="4"><tuning-step>G</tuning-step><tuning-octave>2</tuning-octave>
          <tuning-alter>-1</tuning-alter></staff-tuning>
        <staff-tuning line="99"><tuning-step>C</tuning-step></staff-tuning>
      </staff-details></attributes></measure></part>)"));
    ASSERT_EQ(NbPortees(), 2);
    // One line: only the middle line is drawn.
    for (int16_t pos = -5; pos <= 10; pos++)
        EXPECT_EQ((*Portee(0))->lignes[pos + 5] != 0, pos == 2) << pos;
    // The two entries are the lowest and the highest drawn line. A single line sits at position 2,
    // the middle of the usual 0 to 4, so both are 2. The lignes array starts at position -5, hence
    // the offset of 5 above.
    EXPECT_EQ((*Portee(0))->reglagesLignes[0], 2);
    EXPECT_EQ((*Portee(0))->reglagesLignes[1], 2);
    // Four strings, the top string the highest line; line 99 ignored.
    for (int16_t pos = -5; pos <= 10; pos++)
        EXPECT_EQ((*Portee(1))->lignes[pos + 5] != 0, pos >= 0 && pos <= 3) << pos;
    TablaturePorteeHdl t = GetTablaturePortee(Portee(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)->nbCordes, 4);
    EXPECT_EQ((*t)->famille, 1001);
    EXPECT_EQ((*t)->cordes[0].hauteur, 12 * 3 + 7 - 1); // G2 flat
    EXPECT_EQ((*t)->cordes[3].hauteur, 12 * 2 + 4);     // E1
    EXPECT_EQ((*t)->cordes[0].reglage, 21);
}

TEST_F(Parties, HostilePartListsStayBounded)
{
    // A score-part without id, one whose part is missing, absurd staff and
    // voice numbers, and a name far too long: every real part keeps its
    // place in the part counter, the staff count stays bounded.
    std::string longNom(400, 'x');
    // The score-part without id takes counter 0, the one without a part takes 1, and H takes 2;
    // only H yields staves. Its absurd staff and voice numbers open none of their own, which
    // leaves voices 1 and 2 of the first staff.
    Extrait(Document(R"(<score-part><part-name>none</part-name></score-part>
      <score-part id="missing"/>
      <score-part id="H"><part-name>)" + longNom + R"(</part-name></score-part>)",
                     R"(<part id="H"><measure number="1"><attributes><staves>1000000</staves></attributes>
        <note><voice>1000000</voice><staff>1000000</staff></note>
        <note><voice>-3</voice><staff>-1</staff></note>
        <note><voice>2</voice><staff>x</staff></note>
      </measure></part>)"));
    // Voice 2 on staff 1 (the unreadable staff counts as the first).
    ASSERT_EQ(NbPortees(), 2);
    EXPECT_EQ(strlen((*Portee(0))->nom), 199u);
    // This is the second voice, which would normally end in "-2" as in the piano test. The name
    // already has its full 199 characters, so the suffix is left out.
    EXPECT_EQ(strlen((*Portee(1))->nom), 199u) << "a long name takes no voice number";
    EXPECT_EQ(GetPorteeVoixMusicXML(2, 0, 0, -1), Portee(0)) << "the third score-part is part 2";
    EXPECT_EQ(BornePorteePartieMusicXML(2, 999999), 0);
    EXPECT_EQ(BorneVoixPartieMusicXML(2, 0, 1), 1);
    // A number out of range becomes 0, the first voice; it is not clamped to the highest one,
    // which would be 1 here. The valid 1 above passes unchanged.
    EXPECT_EQ(BorneVoixPartieMusicXML(2, 0, 999999), 0);
    // Part 7 lies past the three score-parts, and an unknown part also answers 0 instead of
    // reading beyond the list.
    EXPECT_EQ(BorneVoixPartieMusicXML(7, 3, 3), 0);
    EXPECT_EQ(NbMesures(), 1);
}

TEST_F(Parties, NoPartListGivesNoStaves)
{
    // The part has a measure, yet without a declaration in a part list it gives no record. The
    // handle itself still exists, since Extrait asserts that it is not null.
    Extrait("<score-partwise><part id=\"P\"><measure number=\"1\"/></part></score-partwise>");
    EXPECT_EQ(NbPortees(), 0);
    EXPECT_EQ(NbMesures(), 0);
}

TEST_F(Parties, PartGroupsOpenAndClose)
{
    Extrait(Document(R"(<part-group type="start" number="1"><group-symbol>bracket</group-symbol>
        <group-name>Strings</group-name><group-barline>yes</group-barline></part-group>
      <score-part id="A"/><score-part id="B"/>
      <part-group type="stop" number="1"/><score-part id="C"/>)",
                     R"(<part id="A"><measure/></part><part id="B"><measure/></part><part id="C"><measure/></part>)"));
    ASSERT_EQ(NbPortees(), 3);
    // The note pass walks the part list again, handing each part-group the
    // part counter of the part after it.
    XMLNode *liste = nullptr;
    for (int32_t i = 0; i < arbre->nbElements; i++)
        if (strcmp(arbre->elements[i]->name, "part-list") == 0)
            liste = arbre->elements[i];
    ASSERT_NE(liste, nullptr);
    // Counts the score-parts passed so far. The start is handed 0 and the stop, after A and B, is
    // handed 2, so the group must end on the staff of part 1.
    uint32_t partie = 0;
    XMLNode *stopSansGroupe = nullptr;
    for (int32_t k = 0; k < liste->nbChildren; k++) {
        XMLNode *e = liste->children[k];
        if (strcmp(e->name, "part-group") == 0)
            TraiteGroupePartiesMusicXML(doc, e, partie);
        else
            partie++;
        // The attribute goes straight to strcmp, so each part-group in this document needs a type.
        if (strcmp(e->name, "part-group") == 0 && strcmp(XMLGetAttribute(e, "type"), "stop") == 0)
            stopSansGroupe = e;
    }
    ASSERT_EQ(NbGroupes(), 1);
    const GroupePortees *g = GetGroupePortees(P(), 0);
    EXPECT_EQ(g->symbole, (uint32_t)kGroupeCrochet);
    EXPECT_EQ(g->liaison, (uint32_t)kLiaisonTraversante);
    EXPECT_EQ(g->premiere, 0);
    EXPECT_EQ(g->derniere, 1);
    EXPECT_STREQ(g->nomLong, "Strings");
    // The group was opened under number 1; the entry falls back to 0 once the stop has been
    // handled.
    EXPECT_EQ(GetNumeroGroupeMusicXML(0), 0) << "closed";
    // A second stop of the same number finds no open group: nothing moves.
    TraiteGroupePartiesMusicXML(doc, stopSansGroupe, 3);
    // The stop was handed counter 3, which would have stretched the group to staff 2 had it been
    // applied. Staying at 1 shows that it was ignored.
    EXPECT_EQ(GetGroupePortees(P(), 0)->derniere, 1);
    EXPECT_EQ(NbGroupes(), 1);
}

TEST_F(Parties, APackedVoiceMakesTheStaffSungAndAnAbsurdSizeIsRefused)
{
    // The three parts carry the same text and differ only in the packing and the sizes given. The
    // text is 40 base64 characters with two of padding, thus 28 bytes, which agrees with the sizes
    // of S and R.
    Extrait(Document(R"(<score-part id="S"><virtualVoice packing="unpacked" packedsize="28" unpackedsize="28">
        RGVidXRQYXJhbVZvaXgKRmluUGFyYW1Wb2l4Cg==</virtualVoice></score-part>
      <score-part id="H"><virtualVoice packing="unpacked" packedsize="2147483646" unpackedsize="2147483646">
        RGVidXRQYXJhbVZvaXgKRmluUGFyYW1Wb2l4Cg==</virtualVoice></score-part>
      <score-part id="R"><virtualVoice packing="rle1" packedsize="28" unpackedsize="28">
        RGVidXRQYXJhbVZvaXgKRmluUGFyYW1Wb2l4Cg==</virtualVoice></score-part>)",
                     R"(<part id="S"><measure/></part><part id="H"><measure/></part><part id="R"><measure/></part>)"));
    ASSERT_EQ(NbPortees(), 3);
    EXPECT_EQ((*Portee(0))->chantee, 1);
    EXPECT_NE((*Portee(0))->reglagesVoix, nullptr);
    // Only the voice is refused: the part keeps its staff, as the count of three above shows.
    EXPECT_EQ((*Portee(1))->chantee, 0) << "sizes the text cannot hold";
    // Read as rle1 with 'D' as escape the block loses its keyword.
    EXPECT_EQ((*Portee(2))->chantee, 0);
}

}  // namespace bre_music_xml_parties_test
