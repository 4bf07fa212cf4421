// The number of pages a MusicXML file opens on: the file's own page count
// (its first page and every `new-page`), reached by scaling the layout when
// the file's pages do not fit as they stand, with the file's system and
// page breaks kept. MuseScore 3's demos, converted by mscore3, open on the
// page count MuseScore prints them on.
#include "DemosMuseScoreTestSupport.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOuvreSauve.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

namespace pages_music_xml_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;

// Pages of each demo as MuseScore 3.2 prints it (`mscore3 -o demo.pdf`,
// then pdfinfo); the converted file says the same with its `new-page`s.
struct PagesDemo {
    const char *nom;
    int16_t pages;
};
const PagesDemo kPagesDemos[] = {
    {"Brassed_Up", 3}, {"Dynamic_Strings", 2}, {"Fugue_1", 5}, {"Reunion", 1}, {"Unclaimed_Gift", 1},
};

// A one-part score of whole notes, one a measure, on an A4 page at a 7 mm
// staff; `ruptures` gives each measure's print: 'P' a new page, 'S' a new
// system, 'B' one blank page before the music (first measure only),
// anything else none.
std::string Partition(const std::string &ruptures)
{
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<score-partwise version=\"3.1\">\n"
                    "<defaults><scaling><millimeters>7.05</millimeters><tenths>40</tenths></scaling>\n"
                    "<page-layout><page-height>1683</page-height><page-width>1190</page-width>\n"
                    "<page-margins type=\"both\"><left-margin>57</left-margin><right-margin>57</right-margin>"
                    "<top-margin>57</top-margin><bottom-margin>113</bottom-margin></page-margins>"
                    "</page-layout></defaults>\n"
                    "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list>\n"
                    "<part id=\"P1\">\n";
    for (size_t i = 0; i < ruptures.size(); i++) {
        x += "<measure number=\"" + std::to_string(i + 1) + "\">";
        if (ruptures[i] == 'P')
            x += "<print new-page=\"yes\"/>";
        else if (ruptures[i] == 'S')
            x += "<print new-system=\"yes\"/>";
        else if (ruptures[i] == 'B')
            x += "<print blank-page=\"1\"/>";
        if (i == 0)
            x += "<attributes><divisions>1</divisions><key><fifths>0</fifths></key>"
                 "<time><beats>4</beats><beat-type>4</beat-type></time>"
                 "<clef><sign>G</sign><line>2</line></clef></attributes>";
        x += "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note>"
             "</measure>\n";
    }
    return x + "</part>\n</score-partwise>\n";
}

class PagesMusicXML : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // Staff names and title blocks are measured with the fonts.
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
    std::string Ecrit(const std::string &nom, const std::string &texte)
    {
        const std::string chemin = std::string(TestRootDir()) + "/" + nom;
        FILE *f = fopen(chemin.c_str(), "w");
        EXPECT_TRUE(f);
        if (f) {
            EXPECT_EQ(fwrite(texte.data(), 1, texte.size(), f), texte.size());
            EXPECT_EQ(fclose(f), 0);
        }
        return chemin;
    }
    // Opens a file as File > Open does and shows it in page view.
    bool OuvreEnPage(const std::string &chemin)
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        if (!doc || OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) != 1)
            return false;
        TraiteMenuVues(doc, kItemVuePage);
        return true;
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    float Echelle() const { return GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle; }

    // Per page, the first bar of each of its systems.
    std::vector<std::vector<int32_t>> Systemes() const
    {
        std::vector<std::vector<int32_t>> r;
        for (int16_t k = 0; k < GetNbPages(P()); k++) {
            r.emplace_back();
            PageMiseEnPage *page = GetPageMiseEnPage(P(), k);
            for (int16_t i = 0; page && i < GetNbElementsPage(page); i++) {
                const ElementPageMep *e = GetElementPage(page, i);
                if (e && e->genre == kElementSysteme)
                    r.back().push_back(e->premiereMesure);
            }
        }
        return r;
    }

    SDoc *doc = nullptr;
};

} // namespace

// Two new pages open on three pages, whether the file's pages fit at the
// file's size (the size is kept) or the first one holds more systems than
// its paper does (the score is scaled down until it takes three pages, and
// every system and page still starts where the file starts it).
TEST_F(PagesMusicXML, TwoNewPagesOpenOnThreePagesWithTheFilesBreaks)
{
    // Systems from measures 1, 3 and 5; page 2 from measure 7, page 3 from 11.
    ASSERT_TRUE(OuvreEnPage(Ecrit("court.musicxml", Partition("  S S P S P "))));
    const float echelleFichier = Echelle();
    EXPECT_EQ(GetNbPages(P()), 3);
    EXPECT_EQ(Systemes(), (std::vector<std::vector<int32_t>>{{0, 2, 4}, {6, 8}, {10}}));
    EXPECT_FLOAT_EQ(Echelle(), echelleFichier) << "pages that fit keep the file's size";

    // Thirty one-measure systems on page 1: more than an A4 page holds at
    // a 7 mm staff.
    std::string long_(30, 'S');
    long_[0] = ' ';
    long_ += "PP";
    ASSERT_TRUE(OuvreEnPage(Ecrit("long.musicxml", Partition(long_))));
    EXPECT_EQ(GetNbPages(P()), 3);
    EXPECT_LT(Echelle(), echelleFichier);
    std::vector<int32_t> premiere;
    for (int32_t b = 0; b < 30; b++)
        premiere.push_back(b);
    EXPECT_EQ(Systemes(), (std::vector<std::vector<int32_t>>{premiere, {30}, {31}}));
}

// A blank page the file puts before the music is one of its pages: the
// music starts on the second, the file's size kept.
TEST_F(PagesMusicXML, ABlankPageBeforeTheMusicIsKept)
{
    ASSERT_TRUE(OuvreEnPage(Ecrit("blanche.musicxml", Partition("B S P S "))));
    EXPECT_EQ(GetNbPages(P()), 3);
    EXPECT_EQ(Systemes(), (std::vector<std::vector<int32_t>>{{}, {0, 2}, {4, 6}}));
    EXPECT_FLOAT_EQ(Echelle(), 0.6f);
}

// A file that says nothing of pages is laid out at its size, however many
// pages that takes: the fit is for files that give their page count.
TEST_F(PagesMusicXML, AFileWithoutNewPagesKeepsItsSize)
{
    ASSERT_TRUE(OuvreEnPage(Ecrit("un.musicxml", Partition("  S S "))));
    const float echelleFichier = Echelle();
    EXPECT_EQ(GetNbPages(P()), 1);

    std::string long_(40, 'S');
    long_[0] = ' ';
    ASSERT_TRUE(OuvreEnPage(Ecrit("debord.musicxml", Partition(long_))));
    EXPECT_GE(GetNbPages(P()), 2);
    EXPECT_FLOAT_EQ(Echelle(), echelleFichier);
}

// Each demo opens on MuseScore's own page count (its systems and breaks
// are the demos layout test's).
TEST_F(PagesMusicXML, EachDemoOpensOnMuseScoresPageCount)
{
    if (demos_muse_score_test_support::SourceDemo("Reunion").empty() ||
        !demos_muse_score_test_support::MuseScoreInstalle())
        GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    for (const PagesDemo &d : kPagesDemos) {
        SCOPED_TRACE(d.nom);
        const std::string xml = DemoConvertie(d.nom, "musicxml");
        ASSERT_FALSE(xml.empty()) << "mscore3 could not convert " << d.nom;
        ASSERT_TRUE(OuvreEnPage(xml));
        EXPECT_EQ(GetNbPages(P()), d.pages);
    }
}

}  // namespace pages_music_xml_test
