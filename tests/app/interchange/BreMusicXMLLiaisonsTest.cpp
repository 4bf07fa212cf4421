// Ties, slurs and beams of the MusicXML import: pending entries, as the
// note pass pushes them, paired into links between the notes of real
// staves.
#include "BreMusicXMLLiaisons.h"
#include "BreMusicXMLMesures.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLNotations.h"
#include "BreMusicXMLParoles.h"
#include "BreXMLArbre.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreLiaison.h"
#include "BreTablature.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "OuvreSauveTestSupport.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

namespace bre_music_xml_liaisons_test {

namespace {

// A crotchet lasts two quavers, and entry times are counted in the same units, so note n of a run
// of equal single notes begins at n times its duration. The third crotchet begins at 2 * 40320 =
// 80640.
const uint32_t kNoireTest = 40320, kCrocheTest = 20160;

// Each test fills staves with real notes through AjouteElements, queues entries with Empile at the
// times of those notes, calls the pairing function, then reads the links back with Fin. The queues
// and the incoherence log live outside the fixture, so both are cleared around each test.
class Liens : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        doc->partitionCourante = partition;
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        // Some tests expect a count of zero incoherences, while others provoke orphans on purpose.
        // Without this reset, the result would depend on the order in which the tests run.
        RemetIncoherencesMusicXML();
    }
    void TearDown() override
    {
        // Queued entries were given staff handles and XML nodes, so the queues are emptied while
        // the tree and the document still exist.
        LibereListesEnAttenteMusicXML();
        if (arbre)
            XMLFreeTree(arbre);
        LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    PorteeHdl P(int16_t k) const { return (*partition)->portees[k]; }
    // The reference points into the block behind a handle. Read it at once and don't keep it
    // across a call that adds elements to the staff, since the block may move.
    const EltPortee &E(int16_t k, int32_t i) const { return ((EltPortee *)*(*P(k))->elements)[i]; }
    // The last name is the pairing key for slurs (their number) and beams, but the role "start",
    // "continue" or "stop" for ties, which are paired by staff and pitch. A failed ASSERT here
    // only leaves this helper; the calling test goes on.
    void Empile(int16_t liste, int16_t k, int32_t temps, int8_t hauteur, uint32_t duree, const char *nom,
                uint8_t drapeaux = 0, XMLNode *element = nullptr)
    {
        EltPortee note;
        // Only pitch, duration and flags matter to these tests; zeroing the rest keeps stack
        // garbage out of the entry.
        memset(&note, 0, sizeof note);
        note.hauteur = hauteur;
        note.duree = duree;
        note.drapeaux = drapeaux;
        ASSERT_TRUE(EmpileEntreeEnAttenteMusicXML(liste, 0, element, P(k), 16, temps, &note, nom));
    }
    // The element a link of `genre` starting at (k, i) ends at, -1 none.
    int32_t Fin(int16_t k, int32_t i, int16_t genre, PorteeHdl *autre = nullptr) const
    {
        PorteeHdl b = nullptr;
        // Both ends of a link carry the same number, and 0 means that no link of this kind starts
        // here.
        const uint32_t n = GetNumeroLienDebut(P(k), i, &b, genre);
        if (!n)
            return -1;
        // The other staff is reported only when the link leaves this one, so a null handle means
        // that the end lies on staff k.
        if (!b)
            b = P(k);
        if (autre)
            *autre = b;
        for (int32_t j = 0; j < (*b)->nbElements; j++)
            if (GetNumeroLienFin(b, j, nullptr, genre) == n)
                return j;
        // A start whose end can't be found also gives -1, so a test expecting -1 doesn't tell it
        // from no link at all.
        return -1;
    }
    // Genres come back in stored order, and an element without attributes or marks gives an empty
    // vector. The placements are appended to cotes, which is not cleared first.
    std::vector<int> Marques(int16_t k, int32_t i, std::vector<int> *cotes = nullptr) const
    {
        std::vector<int> v;
        AttributsElement *a = GetAttributsElementIndex(P(k), i);
        if (a && a->marques)
            for (int16_t j = 0; j < GetNbMarques(a->marques); j++) {
                const MarqueElement &m = ((MarqueElement *)*a->marques)[j];
                v.push_back(m.genre);
                if (cotes)
                    cotes->push_back(m.placement);
            }
        return v;
    }
    // A single tree is kept at a time: each call frees the previous one, so nodes returned earlier
    // must no longer be used, not even by a queued entry.
    XMLNode *Element(const char *texte)
    {
        if (arbre)
            XMLFreeTree(arbre);
        // The handle holds exactly the characters of the text, without a terminating zero.
        Handle h = NewHandleMem((Size)strlen(texte), TELO_FOURCC('t', 'x', 'm', 'l'));
        memcpy(*h, texte, strlen(texte));
        arbre = XMLParseTree(h, nullptr, nullptr, 1);
        DisposeHandleMem(h);
        return arbre ? XMLGetNodeByIndex(arbre, 0) : nullptr;
    }

    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    XMLDocument *arbre = nullptr;
};

} // namespace

TEST_F(Liens, ATiedChordTiesEachPitchToItself)
{
    // The 1 on the first two notes of each group chains them to the next note in one chord.
    // Elements 0 to 2 therefore sound at time 0 and elements 3 to 5 at 40320.
    AjouteElements(P(0), {{60, kNoireTest, 1}, {64, kNoireTest, 1}, {67, kNoireTest, 0},
                          {60, kNoireTest, 1}, {64, kNoireTest, 1}, {67, kNoireTest, 0}});
    const int8_t hauteurs[] = {60, 64, 67};
    // All three starts are queued before any stop, at the same time and on the same staff, so only
    // the pitch can tell them apart.
    for (int8_t h : hauteurs)
        Empile(kListeTenuesMusicXML, 0, 0, h, kNoireTest, "start", h == 67 ? 0 : 1);
    for (int8_t h : hauteurs) {
        Empile(kListeTenuesMusicXML, 0, kNoireTest, h, kNoireTest, "stop");
        // Each pitch is paired as soon as its stop is read. When 60 is resolved, the starts of 64
        // and 67 are still waiting and must be left alone.
        AjouteTenuesMusicXML(P(0), h);
    }
    // The matching note is three elements further on: 0 to 3, 1 to 4 and 2 to 5.
    for (int32_t k = 0; k < 3; k++)
        EXPECT_EQ(Fin(0, k, kLienArc), k + 3) << k;
    LiaisonCoulee bloc;
    ASSERT_EQ(GetLiaisonCoulee(P(0), 0, &bloc), 1);
    EXPECT_EQ(bloc.type, (uint32_t)kTypeLiaisonTenue);
    EXPECT_EQ(bloc.positionSommet, 500);
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeTenuesMusicXML), 0);
    EXPECT_EQ(GetNbIncoherencesMusicXML(), 0);
}

TEST_F(Liens, ATieThroughANoteChainsTwoTiesAndAnOrphanIsReported)
{
    AjouteElements(P(0), {{62, kNoireTest, 0}, {62, kNoireTest, 0}, {62, kNoireTest, 0}, {64, kNoireTest, 0}});
    Empile(kListeTenuesMusicXML, 0, 0, 62, kNoireTest, "start");
    // A "continue" closes the tie from note 0 and opens the one to note 2, so three entries give
    // two links in a single call.
    Empile(kListeTenuesMusicXML, 0, kNoireTest, 62, kNoireTest, "continue");
    Empile(kListeTenuesMusicXML, 0, 2 * kNoireTest, 62, kNoireTest, "stop");
    AjouteTenuesMusicXML(P(0), 62);
    EXPECT_EQ(Fin(0, 0, kLienArc), 1);
    EXPECT_EQ(Fin(0, 1, kLienArc), 2);
    EXPECT_EQ(GetNbIncoherencesMusicXML(), 0);
    // A stop with nothing pending.
    Empile(kListeTenuesMusicXML, 0, 3 * kNoireTest, 64, kNoireTest, "stop");
    AjouteTenuesMusicXML(P(0), 64);
    EXPECT_STREQ(GetDerniereIncoherenceMusicXML(), "Orphan tie");
    // The orphan stop on note 3 must not be tied to the note before it, which has another pitch.
    EXPECT_EQ(Fin(0, 2, kLienArc), -1);
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeTenuesMusicXML), 0) << "the orphan is consumed";
}

TEST_F(Liens, AnUnfinishedTieJoinsTheNextNoteOfItsPitch)
{
    AjouteElements(P(0), {{60, kNoireTest, 0}, {60, kNoireTest, 0}, {62, kNoireTest, 0}, {64, kNoireTest, 0}});
    Empile(kListeTenuesMusicXML, 0, 0, 60, kNoireTest, "start");
    // The next note has another pitch: nothing to join.
    Empile(kListeTenuesMusicXML, 0, 2 * kNoireTest, 62, kNoireTest, "start");
    // And a start at the staff's very end.
    Empile(kListeTenuesMusicXML, 0, 3 * kNoireTest, 64, kNoireTest, "start");
    // This call takes neither staff nor pitch: it settles everything left in the tie queue. The
    // start at 0 finds the same pitch in the next note, 60; the one at 80640 finds 64 after its
    // 62; the one at 120960 has no note after it.
    LieTenuesEnAttenteMusicXML();
    EXPECT_EQ(Fin(0, 0, kLienArc), 1);
    EXPECT_EQ(Fin(0, 2, kLienArc), -1);
    EXPECT_EQ(Fin(0, 3, kLienArc), -1);
    // Starts that could not be joined are dropped too, so they can't pair with a later stop.
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeTenuesMusicXML), 0);
}

TEST_F(Liens, SlursJoinAcrossStavesButNeverBackwards)
{
    AjouteElements(P(0), {{72, kNoireTest, 0}, {74, kNoireTest, 0}, {76, kNoireTest, 0}});
    AjouteElements(P(1), {{48, kNoireTest, 0}, {50, kNoireTest, 0}, {52, kNoireTest, 0}});
    // From the lower staff up.
    Empile(kListeLiaisonsMusicXML, 1, 0, 48, kNoireTest, "1");
    // The entries share the key "1" but not the staff, so the link runs from element 0 of staff 1
    // to element 1 of staff 0.
    Empile(kListeLiaisonsMusicXML, 0, kNoireTest, 74, kNoireTest, "1");
    AjouteLiaisonsMusicXML("1");
    PorteeHdl autre = nullptr;
    EXPECT_EQ(Fin(1, 0, kLienArc, &autre), 1);
    EXPECT_EQ(autre, P(0));
    // A stop read before its start.
    Empile(kListeLiaisonsMusicXML, 0, 2 * kNoireTest, 76, kNoireTest, "2");
    // This entry is queued second but lies at time 0, before the first one at 80640. The pair is
    // consumed without a link in either direction, hence the two checks below.
    Empile(kListeLiaisonsMusicXML, 0, 0, 72, kNoireTest, "2");
    AjouteLiaisonsMusicXML("2");
    EXPECT_EQ(Fin(0, 2, kLienArc), -1);
    EXPECT_EQ(Fin(0, 0, kLienArc), -1);
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeLiaisonsMusicXML), 0);
    AjouteLiaisonsMusicXML("3");
    EXPECT_STREQ(GetDerniereIncoherenceMusicXML(), "Orphan slur");
}

// The side the file gives puts the slur's ends and apex on that side
// (negative offsets and apex: above), whatever the stems: placement first,
// else orientation.
TEST_F(Liens, PlacementTurnsTheSlur)
{
    // In the third row the two attributes disagree, which is what shows that placement wins. The
    // last two rows show orientation used alone.
    const struct {
        const char *attributs;
        bool dessus;
    } cas[] = {
        {"placement=\"below\" orientation=\"under\"", false},
        {"placement=\"above\"", true},
        {"placement=\"above\" orientation=\"under\"", true},
        {"orientation=\"over\"", true},
        {"orientation=\"under\"", false},
    };
    // Each case gets its own two notes, so a slur from one case can't disturb another. Case 2 uses
    // elements 4 and 5, at times 161280 and 201600.
    std::vector<ElementTest> notes;
    for (size_t k = 0; k < sizeof cas / sizeof cas[0]; k++) {
        notes.push_back({60, kNoireTest, 0});
        notes.push_back({64, kNoireTest, 0});
    }
    AjouteElements(P(0), notes);
    for (int32_t k = 0; k < (int32_t)(sizeof cas / sizeof cas[0]); k++) {
        const auto &c = cas[k];
        SCOPED_TRACE(c.attributs);
        const int32_t t = 2 * k * (int32_t)kNoireTest;
        XMLNode *slur = Element((std::string("<slur number=\"1\" type=\"start\" ") + c.attributs + "/>").c_str());
        ASSERT_NE(slur, nullptr);
        // Only the starting entry carries the XML node, so the side has to be read from there.
        Empile(kListeLiaisonsMusicXML, 0, t, 60, kNoireTest, "1", 0, slur);
        Empile(kListeLiaisonsMusicXML, 0, t + (int32_t)kNoireTest, 64, kNoireTest, "1");
        AjouteLiaisonsMusicXML("1");
        ASSERT_EQ(Fin(0, 2 * k, kLienArc), 2 * k + 1);
        LiaisonCoulee bloc;
        ASSERT_EQ(GetLiaisonCoulee(P(0), 2 * k, &bloc), 1);
        // A slur below passes with any value that isn't negative, zero included.
        EXPECT_EQ(bloc.dyDebut < 0, c.dessus);
        EXPECT_EQ(bloc.dyFin < 0, c.dessus);
        EXPECT_EQ(bloc.hauteurSommet < 0, c.dessus);
    }
}

TEST_F(Liens, BeamsInOneVoiceAreFlagsAcrossStavesLinks)
{
    AjouteElements(P(0), {{60, kCrocheTest, 0}, {62, kCrocheTest, 0}, {64, kCrocheTest, 0}, {65, kCrocheTest, 0},
                          {67, kCrocheTest, 0}, {69, kCrocheTest, 0}});
    // The queued pitches run from 60 to 63, while the staff holds 60, 62, 64 and 65, so the flags
    // expected below can't depend on matching pitches.
    for (int32_t k = 0; k < 4; k++)
        Empile(kListeLigaturesMusicXML, 0, k * (int32_t)kCrocheTest, (int8_t)(60 + k), kCrocheTest, "0-0-1");
    AjouteLigaturesMusicXML("0-0-1");
    for (int32_t i = 0; i < 6; i++)
        EXPECT_EQ((E(0, i).drapeaux & 2) != 0, i < 3) << i;
    EXPECT_EQ(Fin(0, 0, kLienLigature), -1) << "no beam links within one voice";

    // A beam from the upper staff to the lower one and back.
    AjouteElements(P(1), {{48, kCrocheTest, 0}, {50, kCrocheTest, 0}, {52, kCrocheTest, 0}, {53, kCrocheTest, 0},
                          {55, kCrocheTest, 0}, {50, kCrocheTest, 0}});
    // The beam leaves staff 0 at 80640 and reaches both staves at 100800. A flag can't express a
    // change of staff, so a link is expected from element 4, ending on staff 1.
    Empile(kListeLigaturesMusicXML, 0, 4 * (int32_t)kCrocheTest, 67, kCrocheTest, "0-0-2");
    Empile(kListeLigaturesMusicXML, 1, 5 * (int32_t)kCrocheTest, 50, kCrocheTest, "0-0-2");
    Empile(kListeLigaturesMusicXML, 0, 5 * (int32_t)kCrocheTest, 69, kCrocheTest, "0-0-2");
    AjouteLigaturesMusicXML("0-0-2");
    PorteeHdl autre = nullptr;
    EXPECT_NE(Fin(0, 4, kLienLigature, &autre), -1);
    EXPECT_EQ(autre, P(1));
    EXPECT_EQ(GetNbEntreesEnAttenteMusicXML(kListeLigaturesMusicXML), 0);
    // A beam of a single note.
    Empile(kListeLigaturesMusicXML, 0, 0, 60, kCrocheTest, "0-0-3");
    AjouteLigaturesMusicXML("0-0-3");
    EXPECT_STREQ(GetDerniereIncoherenceMusicXML(), "Orphan beam");
}

TEST_F(Liens, NotationsBecomeMarksOfTheirKinds)
{
    // An accidental beside a trill selects another trill genre instead of adding a mark: 31 alone,
    // 32 with a flat, 34 with a natural. Rows with fewer genres than elements, such as the two
    // marks for three technical elements, show that an element without a mark doesn't stop the
    // others.
    struct {
        const char *notations;
        std::vector<int> genres;
    } cas[] = {
        {"<ornaments><trill-mark/><accidental-mark>flat</accidental-mark></ornaments>", {32}},
        {"<ornaments><trill-mark/><accidental-mark>natural</accidental-mark></ornaments>", {34}},
        {"<ornaments><trill-mark/></ornaments>", {31}},
        {"<ornaments><tremolo>1</tremolo><mordent long=\"YES\"/><wavy-line/></ornaments>", {51, 39}},
        {"<technical><fingering>3</fingering><fingering>7</fingering><up-bow/></technical>", {25, 15}},
        {"<technical><string>2</string><string>12</string><string>IV</string></technical>", {89, 112}},
        {"<articulations><staccato/><strong-accent type=\"down\"/><scoop/></articulations>", {60, 56}},
        {"<fermata type=\"inverted\" placement=\"above\"/><arpeggiate/>", {50, 98}},
        {"<accidental-mark>sharp</accidental-mark><other-notation>x</other-notation>", {99, 99}},
    };
    const int n = (int)(sizeof cas / sizeof cas[0]);
    std::vector<ElementTest> notes;
    for (int k = 0; k < n; k++)
        notes.push_back({(int8_t)(60 + k), kCrocheTest, 0});
    AjouteElements(P(0), notes);
    std::string texte = "<r>";
    for (int k = 0; k < n; k++)
        texte += std::string("<note><notations>") + cas[k].notations + "</notations></note>";
    texte += "</r>";
    XMLNode *racine = Element(texte.c_str());
    ASSERT_NE(racine, nullptr);
    ASSERT_EQ(racine->nbChildren, n);
    for (int k = 0; k < n; k++) {
        // Child k of the root goes to element k of the staff, so the table, the notes and the XML
        // must keep the same order.
        AjouteNotationsMusicXML(racine->children[k], P(0), k);
        std::vector<int> cotes;
        // Comparing whole vectors checks the number and order of the marks as well as their
        // genres.
        EXPECT_EQ(Marques(0, k, &cotes), cas[k].genres) << cas[k].notations;
        // Index 7 is the fermata row, so inserting a row before it means changing this number. The
        // emptiness test is needed because a failed EXPECT above doesn't stop the loop.
        if (k == 7 && !cotes.empty()) {
            // Fermatas stand over or under the staff, not at the note.
            EXPECT_EQ(cotes[0], 128) << "an inverted fermata placed above stays above";
        }
    }
    // A string on a tablature staff is no mark.
    ASSERT_NE(CreeTablaturePortee(P(1), 0), nullptr);
    ASSERT_TRUE(PossedeTablaturePortee(P(1)));
    AjouteElements(P(1), {{60, kCrocheTest, 0}});
    XMLNode *corde = Element("<note><notations><technical><string>2</string></technical></notations></note>");
    ASSERT_NE(corde, nullptr);
    // The string elements in the table above do give marks on staff 0; here the tablature alone
    // makes the difference, and 0 is returned.
    EXPECT_EQ(AjouteNotationsMusicXML(corde, P(1), 0), 0);
}

// Separators inside a syllable are replaced: a space or "_" becomes "^" and "-" becomes "=".
// "begin" and "middle" then add a final hyphen, so "x-y_z" gives "x=y^z-", while a lone " - "
// stays a single hyphen. A line end adds one carriage return, a paragraph end two.
TEST(ParolesMusicXML, SyllablesAreConverted)
{
    struct {
        const char *texte, *syllabic;
        Boolean ligne, paragraphe;
        const char *attendu;
    } cas[] = {{"A", "begin", false, false, "A-"},   {"men", "end", false, false, "men"},
               {"a b", "single", false, false, "a^b"}, {"x-y_z", "middle", false, false, "x=y^z-"},
               {" - ", "middle", false, false, "-"},   {"la", "end", true, false, "la\r"},
               {"fin", "single", false, true, "fin\r\r"}};
    for (auto &c : cas) {
        // The converter receives no buffer length, so the caller must supply an array of this
        // size.
        char s[kTailleSyllabeMusicXML];
        ConvertitSyllabeMusicXML(c.texte, c.syllabic, c.ligne, c.paragraphe, s);
        EXPECT_STREQ(s, c.attendu) << c.texte;
    }
}

}  // namespace bre_music_xml_liaisons_test
