// The staves of a MusicXML part with two staves, opened as File > Open
// opens them: each staff takes its own size from the file and its own
// band on the page (a grand staff whose lower staff is printed smaller).
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOuvreSauve.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "TableEvth.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace tailles_portees_music_xml_test {

namespace {

std::string Ecrit(const std::string &nom, const std::string &texte)
{
    const std::string chemin = TestPath(nom);
    FILE *f = fopen(chemin.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
        EXPECT_EQ(fwrite(texte.data(), 1, texte.size(), f), texte.size());
        EXPECT_EQ(fclose(f), 0);
    }
    return chemin;
}

// A piano part: 40 tenths are 7.056 mm (a staff of size 100 at full
// size); staff 2 alone is given a size of 75 percent and stands 100
// tenths below staff 1, on each of the two systems.
const char kPiano[] = R"(<?xml version="1.0"?>
<score-partwise version="3.1">
  <defaults><scaling><millimeters>7.056</millimeters><tenths>40</tenths></scaling></defaults>
  <part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <print><system-layout><system-margins><left-margin>0</left-margin><right-margin>0</right-margin></system-margins></system-layout><staff-layout number="2"><staff-distance>100</staff-distance></staff-layout></print>
      <attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>
        <staves>2</staves>
        <clef number="1"><sign>G</sign><line>2</line></clef>
        <clef number="2"><sign>F</sign><line>4</line></clef>
        <staff-details number="2"><staff-size>75</staff-size></staff-details>
      </attributes>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type><staff>1</staff></note>
      <backup><duration>4</duration></backup>
      <note><pitch><step>C</step><octave>3</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type><staff>2</staff></note>
    </measure>
    <measure number="2">
      <print new-system="yes"><system-layout><system-margins><left-margin>0</left-margin><right-margin>0</right-margin></system-margins></system-layout><staff-layout number="2"><staff-distance>100</staff-distance></staff-layout></print>
      <note><rest/><duration>4</duration><voice>1</voice><staff>1</staff></note>
      <backup><duration>4</duration></backup>
      <note><rest/><duration>4</duration><voice>1</voice><staff>2</staff></note>
    </measure>
  </part>
</score-partwise>
)";

class TaillesPorteesMusicXML : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    SDoc *doc = nullptr;
};

} // namespace

// Staff 1 keeps the full size (100 at this scaling), staff 2 is three
// quarters of it. On the page each staff's band runs from midway between
// it and its neighbour: the upper staff reaches from 8.82 mm above its top
// (the gap's half mirrored) to 15.876 mm below it, the lower one from there
// to 8.82 mm below its own 5.292 mm; the base is the staff's bottom line.
// A staff numbering off by one gave the upper staff nothing of the file's
// and the lower staff the upper one's size and band.
TEST_F(TaillesPorteesMusicXML, EachStaffOfAPartTakesItsOwnSizeAndBand)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OuvreDocumentParType(doc, Ecrit("piano.musicxml", kPiano).c_str(), -1, false, kTypeDetecte, 0, true,
                                   true),
              1);
    PartitionHdl p = doc->partitionCourante;
    ASSERT_EQ((*p)->nbPortees, 2);
    const double unites = 4.72440945; // per millimetre
    const double haut1 = 0, bas1 = 7.056, haut2 = bas1 + 17.64, bas2 = haut2 + 5.292;
    const double milieu = (bas1 + haut2) / 2, demi = milieu - bas1;
    struct {
        int16_t taille;
        double bandeHaut, bandeBas, bas;
    } attendu[] = {
        {100, haut1 - demi, milieu, bas1},
        {75, milieu, bas2 + demi, bas2},
    };
    for (int16_t k = 0; k < 2; k++) {
        SCOPED_TRACE("staff " + std::to_string(k + 1));
        PorteeHdl q = (*p)->portees[k];
        EXPECT_EQ((*q)->taillePortee, attendu[k].taille);
        for (int16_t b = 0; b < 2; b++) {
            EXPECT_EQ(GetValeurEvth(q, kEvthHauteur, b, b) + GetBaseEvthPortee(q, kEvthHauteur),
                      (int32_t)((attendu[k].bandeBas - attendu[k].bandeHaut) * unites) - 1)
                << "band height, bar " << b;
            EXPECT_EQ(GetValeurEvth(q, kEvthEspacementB, b, b) + GetBaseEvthPortee(q, kEvthEspacementB),
                      (int32_t)((attendu[k].bas - attendu[k].bandeHaut) * unites))
                << "base line, bar " << b;
        }
    }
}

}  // namespace tailles_portees_music_xml_test
