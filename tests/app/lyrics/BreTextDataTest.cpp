// Styled score texts: the bytes of the style header, reading them back
// (with the repairs a reader makes), loading into a styled record and
// back, and the range operations on blocks.
#include "BreTextData.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ColorManager.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include "ExtendedTE.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_text_data_test {

namespace {

// A style run reduced to its start offset and style index, so that lists of runs can be compared
// and printed. The last entry of a list is an end marker: style -1, start at the text length + 1,
// so 5 for "abcd".
struct Plage {
    uint32_t debut;
    int16_t style;
    bool operator==(const Plage &o) const { return debut == o.debut && style == o.style; }
};

// googletest finds this operator by argument lookup and prints readable runs when a comparison
// fails, instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Plage &r) { return o << "{" << r.debut << "," << r.style << "}"; }

ExtendedSTElement Style(float taille, float hauteur, float ascent, RGBColor couleur, float espacement = 0)
{
    // Zeroing the element first matters for useCount, which Styles() increments from whatever it
    // finds.
    ExtendedSTElement e = {};
    e.size = taille;
    e.lineHeight = hauteur;
    e.ascent = ascent;
    e.color = couleur;
    e.lineSpacing = espacement;
    return e;
}

const RGBColor kNoir = {0, 0, 0};
const RGBColor kRouge = {65535, 0, 0};
const RGBColor kVert = {0, 65535, 0};

// A style handle of these styles and runs (the end marker last).
ExtendedStylHandle Styles(const std::vector<ExtendedSTElement> &styles, const std::vector<Plage> &runs)
{
    // The caller owns the returned handle and releases it with ExtendedDisposeStylHandle.
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    Handle tab = NewHandleMemClear((Size)(styles.size() * sizeof(ExtendedSTElement)), TELO_FOURCC('s', 't', 'y', 'l'));
    (*sh)->styleTab = tab;
    (*sh)->nStyles = (int16_t)styles.size();
    for (size_t i = 0; i < styles.size(); i++)
        ExtendedStyleEntries(sh)[i] = styles[i];
    // The record must be grown before the runs are written, with room for the end marker too.
    // nRuns leaves the marker out: three entries give nRuns 2, and runs[nRuns] is the marker.
    RetailleHandle((Handle)sh, (Size)(offsetof(ExtendedStylRec, runs) + runs.size() * sizeof(ExtendedStyleRun)));
    (*sh)->nRuns = (int32_t)runs.size() - 1;
    for (size_t r = 0; r < runs.size(); r++) {
        (*sh)->runs[r] = {runs[r].debut, runs[r].style};
        // The marker's style is -1, so it must not be used as an index into the style table.
        if (r + 1 < runs.size())
            ExtendedStyleEntries(sh)[runs[r].style].useCount++;
    }
    return sh;
}

// Takes over the handle: its bytes are copied by size, so a trailing zero byte is kept and shows
// up in comparisons, then the handle is disposed and must not be used again.
std::string Octets(Handle h)
{
    std::string s(h ? *h : "", h ? (size_t)GetTailleHandle(h) : 0);
    DisposeHandleMem(h);
    return s;
}

// Takes over a text block and frees it. The copy stops at the first zero byte, and a null result
// becomes "<null>", so it fails a comparison visibly and cannot be mistaken for an empty text.
std::string Bloc(char *b)
{
    std::string s(b ? b : "<null>");
    LibereTexteData(b);
    return s;
}

std::vector<Plage> Runs(ExtendedStylHandle sh)
{
    std::vector<Plage> r;
    // The bound is inclusive so that the end marker is part of the result. A null style handle
    // gives an empty list.
    for (int32_t i = 0; sh && i <= (*sh)->nRuns; i++)
        r.push_back({(*sh)->runs[i].start, (*sh)->runs[i].styleIndex});
    return r;
}

// Goes through the reader, so the runs returned are those after its repairs, and a block without a
// usable header gives an empty list.
std::vector<Plage> RunsDe(const std::string &bloc)
{
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc.c_str());
    std::vector<Plage> r = Runs(sh);
    ExtendedDisposeStylHandle(sh);
    return r;
}

// "ab" black at 12 points, "cd" red.
std::string BlocDeuxRuns()
{
    // The conversion yields the header alone, so the plain text is appended after it. The runs
    // start at 0 and 2, and the marker is at 4 + 1 = 5.
    ExtendedStylHandle sh =
        Styles({Style(12, 14, 11, kNoir), Style(12, 14, 11, kRouge)}, {{0, 0}, {2, 1}, {5, -1}});
    std::string s = Octets(CvtStyleHandleToTextData(sh, nullptr)) + "abcd";
    ExtendedDisposeStylHandle(sh);
    return s;
}

// The literal is cut after the escapes because a hex escape takes in all the hex digits that
// follow it: "\x01A2" or "\x032" in one piece would be read as a single escape.
const char kEnteteDeuxRuns[] = "\x01"
                               "A2\x03"
                               "2\x03"
                               "\x84"
                               "12.000\x03"
                               "14.000\x03"
                               "11.000\x03"
                               "\x88"
                               "65535\x03"
                               "0\x03"
                               "0\x03"
                               "0\x03"
                               "0\x03"
                               "2\x03"
                               "1\x03"
                               "5\x03"
                               "-1\x03"
                               "\x02";

// The resolution outlives a test, so it is fixed at 72 for the expected sizes and heights and the
// value found in SetUp is put back afterwards.
class TextData : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ancienne = GetResolution();
        SetResolution(72);
    }
    void TearDown() override { SetResolution(ancienne); }
    int16_t ancienne = 72;
};

// The caller disposes of the record with ExtendedTEDispose.
ExtendedTEHandle Record()
{
    Rect r = {0, 0, 1000, 1000};
    return ExtendedTEStylNew(&r, &r);
}

} // namespace

TEST_F(TextData, TwoRunsWriteTheHeaderByteForByteAndReadBack)
{
    const std::string bloc = BlocDeuxRuns();
    EXPECT_EQ(bloc, std::string(kEnteteDeuxRuns) + "abcd");
    EXPECT_TRUE(IsTexteStyle(bloc.c_str()));
    EXPECT_STREQ(GetTexteBrut(bloc.c_str()), "abcd");
    // The header contains no zero byte, so strlen measures it whole, and the length is also the
    // offset of the plain text in the block.
    EXPECT_EQ(GetLongueurEnteteStyle(bloc.c_str()), (int32_t)strlen(kEnteteDeuxRuns));

    ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc.c_str());
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(Runs(sh), (std::vector<Plage>{{0, 0}, {2, 1}, {5, -1}}));
    ASSERT_EQ((*sh)->nStyles, 2);
    // The use counts are not compared through the runs, so they are checked apart: one run names
    // each of the two styles, and the end marker counts for neither.
    EXPECT_EQ(ExtendedStyleEntries(sh)[0].useCount, 1);
    EXPECT_EQ(ExtendedStyleEntries(sh)[1].useCount, 1);
    EXPECT_EQ(ExtendedStyleEntries(sh)[1].color.red, 65535);
    EXPECT_EQ(ExtendedStyleEntries(sh)[0].lineHeight, 14);
    EXPECT_EQ(ExtendedStyleEntries(sh)[0].ascent, 11);
    // Written again, the same bytes.
    EXPECT_EQ(Octets(CvtStyleHandleToTextData(sh, nullptr)), kEnteteDeuxRuns);
    ExtendedDisposeStylHandle(sh);
}

TEST_F(TextData, TheReaderRepairsWhatItCanAndRefusesWhatItCannot)
{
    const struct {
        const char *cas;
        std::string bloc;
        // Expected runs after repair, marker included. In the merging case, starts 0, 1 and 2 with
        // styles 0, 1 and 1 come back as {0,0} and {1,1}, while the marker stays at 4 for "abc".
        std::vector<Plage> runs; // empty: no style handle
        // Size of the first style, looked at when a style handle is expected.
        float taille0;
    } kCas[] = {
        {"a stored size of 0 reads as 12",
         std::string("\x01" "A1\x03" "1\x03" "\x84" "0.000\x03" "0.000\x03" "0.000\x03" "0\x03" "0\x03" "3\x03" "-1\x03" "\x02" "ab"),
         {{0, 0}, {3, -1}}, 12},
        {"neighbour runs of one style merge",
         std::string("\x01" "A2\x03" "3\x03" "\x84" "10.000\x03" "0.000\x03" "0.000\x03" "\x88" "1\x03" "2\x03" "3\x03"
                     "0\x03" "0\x03" "1\x03" "1\x03" "2\x03" "1\x03" "4\x03" "-1\x03" "\x02" "abc"),
         {{0, 0}, {1, 1}, {4, -1}}, 10},
        {"a wrong end marker becomes the length + 1",
         std::string("\x01" "A1\x03" "1\x03" "\x84" "9.000\x03" "0.000\x03" "0.000\x03" "0\x03" "0\x03" "9\x03" "-1\x03" "\x02" "ab"),
         {{0, 0}, {3, -1}}, 9},
        {"a run naming no style is a damaged header",
         std::string("\x01" "A1\x03" "2\x03" "\x84" "12.000\x03" "0.000\x03" "0.000\x03" "0\x03" "0\x03" "3\x03" "-1\x03" "\x02" "hey"),
         {}, 0},
        {"a header without its end", std::string("\x01" "A1\x03" "1\x03"), {}, 0},
        {"a version letter and nothing else", std::string("\x01" "A"), {}, 0},
        {"plain text", std::string("plain"), {}, 0},
    };
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.cas);
        // The reader gets a pointer into the string itself, so a separate copy is needed to notice
        // a repair written back into the block.
        const std::string avant = c.bloc;
        ExtendedStylHandle sh = CvtTextDataToStyleHandle(c.bloc.c_str());
        EXPECT_EQ(c.bloc, avant) << "the block is never changed";
        // A refused block has no handle to inspect or dispose of, so the case ends here.
        if (c.runs.empty()) {
            EXPECT_EQ(sh, nullptr);
            continue;
        }
        ASSERT_NE(sh, nullptr);
        EXPECT_EQ(Runs(sh), c.runs);
        EXPECT_EQ(ExtendedStyleEntries(sh)[0].size, c.taille0);
        ExtendedDisposeStylHandle(sh);
    }
    // With the header cut off after its letter, the two bytes all count as header and the plain
    // text is the empty string at the terminator.
    const char kVide[] = "\x01" "A";
    EXPECT_EQ(GetLongueurEnteteStyle(kVide), 2);
    EXPECT_STREQ(GetTexteBrut(kVide), "");
    EXPECT_EQ(GetLongueurEnteteStyle("plain"), 0);
    EXPECT_EQ(GetTexteBrut(nullptr), nullptr);
}

TEST_F(TextData, ADamagedHeaderLoadsItsPlainTextInTheDefaultStyle)
{
    // The same bytes as the case above that names no style: the reader gives no style handle for
    // them, yet the text after the header still has to load.
    const std::string bloc("\x01" "A1\x03" "2\x03" "\x84" "12.000\x03" "0.000\x03" "0.000\x03" "0\x03" "0\x03" "3\x03"
                           "-1\x03" "\x02" "hey");
    ExtendedTEHandle te = Record();
    StyleTexte defaut = {};
    defaut.taille = 18;
    // The size passed covers the whole block, header included; the record ends up with the 3 bytes
    // of "hey".
    SetTexteDataExtendedTE(te, bloc.c_str(), (int32_t)bloc.size(), &defaut);
    EXPECT_EQ(std::string(*(*te)->hText, (size_t)(*te)->length), "hey");
    ExtendedTextStyle s = {};
    // 18 comes from the default style, not the 12 written in the damaged header.
    ExtendedTEGetStyle(0, &s, nullptr, nullptr, te);
    EXPECT_EQ(s.size, 18);
    ExtendedTEDispose(te);
}

TEST_F(TextData, ARecordRoundTripsAndAShortMaximumDropsTheHeader)
{
    const std::string bloc = BlocDeuxRuns();
    ExtendedTEHandle te = Record();
    SetTexteDataExtendedTE(te, bloc.c_str(), (int32_t)bloc.size(), nullptr);
    // A maximum of 0 sets no limit here: the whole block comes back, header included. With no out
    // style to receive it, the styling has to travel in the header.
    EXPECT_EQ(Bloc(CvtExtendedTEToTextData(te, 0, nullptr)), bloc);

    // One run and an out style: no header, the style comes out.
    StyleTexte seul = {};
    seul.taille = 14;
    seul.couleur = kVert;
    SetTexteDataExtendedTE(te, "plain words", 11, &seul);
    StyleTexte sortie = {};
    EXPECT_EQ(Bloc(CvtExtendedTEToTextData(te, 0, &sortie)), "plain words");
    EXPECT_EQ(sortie.taille, 14);
    EXPECT_EQ(sortie.couleur.green, 65535);

    // The four plain bytes take 16 more at offset 2. Source count, offset and target length are
    // all in plain bytes, without the header.
    const std::string long20 =
        Bloc(InsereTexteData("0123456789012345", 16, bloc.c_str(), 2, 4)); // 20 plain bytes, styled
    ASSERT_EQ(GetLongueurTexteBrut(long20.c_str()), 20);
    SetTexteDataExtendedTE(te, long20.c_str(), (int32_t)long20.size(), nullptr);
    // Nine characters and their closing zero fill the maximum of 10, which leaves no room for a
    // header.
    EXPECT_EQ(Bloc(CvtExtendedTEToTextData(te, 10, nullptr)), std::string(GetTexteBrut(long20.c_str()), 9));
    ExtendedTEDispose(te);
}

TEST_F(TextData, InsertingKeepsTheStylesAroundTheInsertion)
{
    const std::string bloc = BlocDeuxRuns();
    // Plain text inside the red run lengthens it.
    const std::string plain = Bloc(InsereTexteData("XY", 2, bloc.c_str(), 3, 4));
    EXPECT_STREQ(GetTexteBrut(plain.c_str()), "abcXYd");
    // Offset 3 lies inside the red run, which keeps its start at 2; only the marker moves, from 5
    // to 5 + 2 = 7.
    EXPECT_EQ(RunsDe(plain), (std::vector<Plage>{{0, 0}, {2, 1}, {7, -1}}));

    // Styled text inside the black run: the black run goes on after it.
    StyleTexte vert = {};
    vert.taille = 12;
    vert.couleur = kVert;
    const std::string source = Bloc(CvtTexteEnTextData("XY", &vert));
    ASSERT_TRUE(IsTexteStyle(source.c_str()));
    // The source is a styled block, but its count is still 2, the plain length of "XY".
    const std::string style = Bloc(InsereTexteData(source.c_str(), 2, bloc.c_str(), 1, 4));
    EXPECT_STREQ(GetTexteBrut(style.c_str()), "aXYbcd");
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(style.c_str());
    ASSERT_NE(sh, nullptr);
    const std::vector<Plage> r = Runs(sh);
    // Inserting at 1 splits the black run: black at 0, green at 1, black again at 3, red moved
    // from 2 to 4, then the marker.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].debut, 1u);
    EXPECT_EQ(r[2].debut, 3u);
    // The second half of the split run refers to the same style entry as the first half.
    EXPECT_EQ(r[2].style, r[0].style);
    EXPECT_EQ(r[3].debut, 4u);
    EXPECT_EQ(ExtendedStyleEntries(sh)[r[1].style].color.green, 65535);
    EXPECT_EQ(ExtendedStyleEntries(sh)[r[3].style].color.red, 65535);
    ExtendedDisposeStylHandle(sh);

    // Offset 99 falls back to the length, 4. Plain text put into plain text gains no header.
    EXPECT_EQ(Bloc(InsereTexteData("12", 2, "abcd", 99, 4)), "abcd12") << "the offset is clamped";
}

TEST_F(TextData, RangesComeOutAndGoWithTheirStyles)
{
    const std::string bloc = BlocDeuxRuns();
    // An empty range gives an empty block without a header, not null, which Bloc would show as
    // "<null>".
    EXPECT_EQ(Bloc(ExtraitTexteData(bloc.c_str(), 2, 2, nullptr)), "");
    // The end offset is excluded, and the runs are counted from the start of the extract: red goes
    // from 2 to 2 - 1 = 1, and the marker is at 3 + 1 = 4.
    const std::string cd = Bloc(ExtraitTexteData(bloc.c_str(), 1, 4, nullptr));
    EXPECT_STREQ(GetTexteBrut(cd.c_str()), "bcd");
    EXPECT_EQ(RunsDe(cd), (std::vector<Plage>{{0, 0}, {1, 1}, {4, -1}}));

    // Removing offsets 1 and 2 takes "b" from the black run and "c" from the red one. What is left
    // of red starts at 1, and the marker is at 2 + 1 = 3.
    const std::string sans = Bloc(SupprimePlageTexteData(bloc.c_str(), 1, 3, 4));
    EXPECT_STREQ(GetTexteBrut(sans.c_str()), "ad");
    EXPECT_EQ(RunsDe(sans), (std::vector<Plage>{{0, 0}, {1, 1}, {3, -1}}));

    StyleTexte s = {};
    EXPECT_TRUE(GetStyleTexteData(bloc.c_str(), 3, &s));
    EXPECT_EQ(s.couleur.red, 65535);
    // A plain block has no style to report, so the caller has to check the result before using s.
    EXPECT_FALSE(GetStyleTexteData("abcd", 1, &s));
}

TEST_F(TextData, AppendingPutsTheNewTextAtTheEndOfALongText)
{
    const std::string longue(12000, 'x');
    // The text to extend is an allocated block, closing zero included. After the call the test
    // works with the returned block alone and does not touch b again.
    char *b = (char *)NewPtrMem((Size)longue.size() + 1, TELO_FOURCC('e', 's', 'c', 's'));
    memcpy(b, longue.c_str(), longue.size() + 1);
    StyleTexte st = {};
    st.taille = 12;
    const std::string r = Bloc(AjouteTexteStyleTexteData("END", &st, b));
    const std::string brut = GetTexteBrut(r.c_str());
    ASSERT_EQ(brut.size(), 12003u);
    EXPECT_EQ(brut.substr(12000), "END");

    char *c = (char *)NewPtrMem((Size)longue.size() + 1, TELO_FOURCC('e', 's', 'c', 's'));
    memcpy(c, longue.c_str(), longue.size() + 1);
    const std::string bloc = BlocDeuxRuns();
    // Appends offsets 1 to 3, end excluded, of the styled block: "bc", which spans both of its
    // runs.
    const std::string r2 = Bloc(AjoutePlageTexteData(bloc.c_str(), 1, 3, c));
    EXPECT_EQ(std::string(GetTexteBrut(r2.c_str())).substr(12000), "bc");
}

TEST_F(TextData, SegmentsRebuildTheRunsAroundAnEditedText)
{
    const std::string bloc = BlocDeuxRuns();
    const std::string segments = Octets(CvtTextDataEnSegments(bloc.c_str(), (int32_t)bloc.size()));
    // One segment per run, each closed by \x03. The explicit length 6 and the added zero spell out
    // the 7 bytes of the handle, whose terminator counts in its size.
    EXPECT_EQ(segments, std::string("ab\x03" "cd\x03", 6) + std::string(1, '\0'));
    EXPECT_EQ(Octets(CvtSegmentsEnTextData(bloc.c_str(), (int32_t)bloc.size(), segments.c_str())),
              bloc + std::string(1, '\0'));
    // The styles come from the original block and the lengths from the segments: "abZ" pushes the
    // red start to 3 and the marker to 5 + 1 = 6.
    const std::string edite = Octets(CvtSegmentsEnTextData(bloc.c_str(), (int32_t)bloc.size(), "abZ\x03" "cd\x03"));
    EXPECT_STREQ(GetTexteBrut(edite.c_str()), "abZcd");
    // Passing c_str() drops the zero byte at the end of the handle.
    EXPECT_EQ(RunsDe(edite.c_str()), (std::vector<Plage>{{0, 0}, {3, 1}, {6, -1}}));
}

TEST_F(TextData, ReducingWithMask64DropsOnlyTheSpacing)
{
    ExtendedStylHandle avec = Styles({Style(12, 14, 11, kNoir, 2), Style(12, 14, 11, kRouge, 2)}, {{0, 0}, {2, 1}, {5, -1}});
    const std::string bloc = Octets(CvtStyleHandleToTextData(avec, nullptr)) + "abcd";
    ExtendedDisposeStylHandle(avec);
    EXPECT_NE(bloc.find("2.000"), std::string::npos);
    // Byte 6 is the first one after the two counts and their separators. It is 0x84 in
    // kEnteteDeuxRuns; the spacing adds 0x40.
    EXPECT_EQ((uint8_t)bloc[6], 0xC4) << "the first style announces its spacing";
    EXPECT_EQ(Octets(ReduitStylesTextData(bloc.c_str(), kStyleEspacement, false)), std::string(kEnteteDeuxRuns) + "abcd");
    // The last argument asks for a closing zero in the handle; the header and text are otherwise
    // the same as above.
    EXPECT_EQ(Octets(ReduitStylesTextData(bloc.c_str(), kStyleEspacement, true)),
              std::string(kEnteteDeuxRuns) + "abcd" + std::string(1, '\0'));
    EXPECT_EQ(Octets(ReduitStylesTextData("plain", kStyleEspacement, false)), "plain");
}

TEST_F(TextData, CharacterCountsAndOffsetsStepOverUTF8)
{
    const char *t = "a\xC3\xA9z\xE2\x82\xAC"; // a é z €
    // Counting takes a length in bytes, while OffsetCaractereUTF takes a number of characters. The
    // characters start at bytes 0, 1, 3 and 4, and the text ends at 7.
    EXPECT_EQ(CompteCaracteresUTF(t, 7), 4);
    EXPECT_EQ(CompteCaracteresUTF(t, 3), 2);
    EXPECT_EQ(CompteCaracteresUTF(t, 0), 0);
    EXPECT_EQ(OffsetCaractereUTF(t, 2), 3);
    EXPECT_EQ(OffsetCaractereUTF(t, 4), 7);
    EXPECT_EQ(OffsetCaractereUTF(t, 0), 0);
    const std::string bloc = BlocDeuxRuns();
    int32_t n = 0;
    EXPECT_STREQ(GetTexteBrutEtLongueur(bloc.c_str(), (int32_t)bloc.size(), &n), "abcd");
    EXPECT_EQ(n, 4);
    // The copy has exactly the 4 text bytes, with no closing zero in the handle.
    EXPECT_EQ(Octets(CopieTexteBrutHandle(bloc.c_str(), (int32_t)bloc.size())), "abcd");
}

// Recolouring: under a bar selection the items in its time range take the
// colour in every style run; without one a selected item takes it in its
// own style and its runs keep theirs.
TEST(CouleurTextes, ABarSelectionRecoloursEveryRunOfItsItems)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 2, 1);
    PorteeHdl portee = (*p)->portees[0];
    const std::string bloc = BlocDeuxRuns();
    const int16_t a = AjouteTexteLignePortee(portee, 0, 0, 0, 40320, bloc.c_str());
    // With quarters of 40320, the first text lies in bar 0 and this one starts on the second beat
    // of bar 1. The loops below tell them apart by start time, not by index.
    const int16_t b = AjouteTexteLignePortee(portee, 0, 0, 5 * 40320, 6 * 40320, bloc.c_str());
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    RGBColor bleu;
    CvtIndexEnRGB(3, &bleu);
    // Returns a copy of the item that still shares its text handle, so a field changed on the copy
    // would not reach the staff.
    auto Item = [&](int16_t i) { return ((TextePortee *)*(*portee)->textes)[i]; };
    auto CouleursRuns = [&](int16_t i) {
        std::vector<uint16_t> rouges;
        ExtendedStylHandle sh = CvtTextDataToStyleHandle(*Item(i).texte);
        // The strict bound leaves out the end marker, whose style -1 has no table entry. The red
        // component is enough to tell the runs apart: 0 for black, 65535 for red.
        for (int32_t r = 0; sh && r < (*sh)->nRuns; r++)
            rouges.push_back(ExtendedStyleEntries(sh)[(*sh)->runs[r].styleIndex].color.red);
        ExtendedDisposeStylHandle(sh);
        return rouges;
    };

    (*p)->selection = LongRect{0, 4 * 40320, 0, 0};
    // The selection runs from 0 to 161280, so the text at 0 is inside it and the one at 201600 is
    // not.
    CouleurTextesSelectionnes(p, 3);
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee t = Item(i);
        if (t.debut == 0) {
            EXPECT_EQ(t.style.couleur.blue, bleu.blue);
            EXPECT_EQ(CouleursRuns(i), (std::vector<uint16_t>{bleu.red, bleu.red})) << "every run recoloured";
            EXPECT_STREQ(GetTexteBrut(*t.texte), "abcd");
        } else {
            EXPECT_EQ(CouleursRuns(i), (std::vector<uint16_t>{0, 65535})) << "outside the selection";
        }
    }

    // No bar selection: the selected item takes the colour in its style only.
    (*p)->selection = LongRect{0, 0, -1, -1};
    // The flag is written through the array itself because Item gives a copy. Only the text of bar
    // 1, untouched so far, becomes selected.
    for (int16_t i = 0; i < (*portee)->nbTextes; i++)
        ((TextePortee *)*(*portee)->textes)[i].selectionne = Item(i).debut != 0;
    CouleurTextesSelectionnes(p, kCouleurBleuKaraoke);
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee t = Item(i);
        // The text at 0 still carries the colour of the first pass, so it is left out.
        if (t.debut == 0)
            continue;
        EXPECT_EQ(t.style.couleur.blue, 0xE000) << "colour 409 has a blue of its own";
        EXPECT_EQ(CouleursRuns(i), (std::vector<uint16_t>{0, 65535})) << "the runs keep their colours";
    }
    LibereDocumentNatif(doc);
}
}  // namespace bre_text_data_test
