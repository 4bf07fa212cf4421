// The least room of a bar's notes: a bar squeezed to the smallest width
// its spacing allows still keeps each onset clear of the next (heads,
// flags, dots, grace notes), and gives no
// more than that ink and a small gap. Small MusicXML files opened as
// File > Open opens them; distances are read from the layout in staff
// spaces.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreOuvreSauve.h"
#include "EspaceNotesMesures.h"
#include "MiseAJourPartition.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TestSupport.h"
#include "SVUEPAGE.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace espace_notes_mesures_test {

namespace {

const char kEntete[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>A</part-name></score-part></part-list>
<part id="P1"><measure number="1"><attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>
<clef><sign>G</sign><line>2</line></clef></attributes>)";
const char kFin[] = "</measure></part></score-partwise>\n";

// An eighth at a pitch; `poutre` its beam ("begin", "continue", "end" or
// none); `mot` a word sung on it.
std::string Croche(const char *pas, int octave, const char *poutre = nullptr, const char *mot = nullptr)
{
    std::string n = std::string("<note><pitch><step>") + pas + "</step><octave>" + std::to_string(octave) +
                    "</octave></pitch><duration>1</duration><voice>1</voice><type>eighth</type><stem>up</stem>";
    if (poutre)
        n += std::string("<beam number=\"1\">") + poutre + "</beam>";
    if (mot)
        n += std::string("<lyric number=\"1\"><syllabic>single</syllabic><text>") + mot + "</text></lyric>";
    return n + "</note>";
}

std::string Mesure(const std::string &notes) { return kEntete + notes + kFin; }

// Eight eighths of bar 1, beamed in fours (or as the import beams them),
// low to high or high to low, each with a word when given.
std::string Croches(bool poutres, bool montantes, const std::vector<const char *> &mots = {})
{
    const char *pas[] = {"E", "F", "G", "A", "B", "C", "D", "E"};
    const int octaves[] = {4, 4, 4, 4, 4, 5, 5, 5};
    std::string notes;
    for (int k = 0; k < 8; k++) {
        const int i = montantes ? k : 7 - k;
        const char *poutre = !poutres ? nullptr : k % 4 == 0 ? "begin" : k % 4 == 3 ? "end" : "continue";
        notes += Croche(pas[i], octaves[i], poutre, k < (int)mots.size() ? mots[(size_t)k] : nullptr);
    }
    return Mesure(notes);
}

class EspaceNotesMesures : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    bool Ouvre(const std::string &nom, const std::string &xml)
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        const std::string source = TestPath(nom + ".musicxml");
        EXPECT_TRUE(WriteFileBytes(source, xml.data(), xml.size()));
        return doc && OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true) == 1;
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    // Bar 1 squeezed to the smallest width setting; the x of each of its
    // eighths, in spaces of the staff.
    std::vector<double> CrochesSerrees()
    {
        PartitionHdl p = P();
        SetLargeurMesure(p, 0, 20);
        MarqueMiseAJourPartition(p, kMajLayout | kMajTablesVues);
        const double espace = (*(*p)->portees[0])->interligneLayout;
        std::vector<double> x;
        for (uint32_t k = 0; k < 8; k++)
            x.push_back(GetPositionTemps(p, k * 20160) / espace);
        return x;
    }
    SDoc *doc = nullptr;
};

} // namespace

// Each case squeezes a bar of eighths to the least room and reads the
// steps between its onsets. A head is 1.18 spaces wide: every step keeps
// it and a gap; beamed eighths stand no further apart than that and the
// beam's end (no fixed minimum of their own).
TEST_F(EspaceNotesMesures, SqueezedBarsKeepTheirInkApartAndNoMore)
{
    struct Cas {
        const char *nom;
        std::string xml;
        double auMoins, auPlus; // each step, in spaces
    };
    const Cas cas[] = {
        // Beamed eighths: a head and a small gap (the beam's last note
        // its stem, the bar's last its room before the bar line).
        {"poutres", Croches(true, true), 1.18 + 0.2, 1.85},
        {"poutres-descendantes", Croches(true, false), 1.18 + 0.2, 1.85},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Ouvre(c.nom, c.xml));
        const std::vector<double> x = CrochesSerrees();
        for (size_t k = 1; k < x.size(); k++) {
            // The step off a beam's last note keeps room for its stem.
            const double auPlus = k % 4 == 0 ? 2.0 : c.auPlus;
            EXPECT_GE(x[k] - x[k - 1] + 0.05, c.auMoins) << "step " << k;
            EXPECT_LE(x[k] - x[k - 1] - 0.05, auPlus) << "step " << k;
        }
    }
}

// Words that fit under their heads leave the squeezed bar as it is
// without them: the words' room comes only where they need it.
TEST_F(EspaceNotesMesures, WordsThatFitUnderTheirHeadsLeaveTheSpacingAlone)
{
    ASSERT_TRUE(Ouvre("sans", Croches(true, true)));
    const std::vector<double> sans = CrochesSerrees();
    ASSERT_TRUE(Ouvre("courts", Croches(true, true, {"a", "b", "c", "d", "e", "f", "g", "h"})));
    const std::vector<double> courts = CrochesSerrees();
    ASSERT_EQ(sans.size(), courts.size());
    for (size_t k = 0; k < sans.size(); k++)
        EXPECT_NEAR(courts[k], sans[k], 0.01) << "eighth " << k;
}

// A hold for the score (the scale search's) finds the notes' needs once:
// the indexes made under it give what an index made alone gives, words
// and sharps included.
TEST_F(EspaceNotesMesures, AHoldGivesWhatEachIndexFindsAlone)
{
    std::string notes;
    const char *pas[] = {"F", "C", "G", "D"};
    for (int k = 0; k < 8; k++)
        notes += Croche(pas[k % 4], 4 + k % 2, nullptr, k % 3 ? "Wonderfully" : "a");
    std::string xml = Mesure(notes);
    // Sharps: F, C and G sharp in a second bar.
    xml.replace(xml.find("</measure></part>"), 0,
                "</measure><measure number=\"2\">"
                "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>2</duration>"
                "<voice>1</voice><type>quarter</type><accidental>sharp</accidental></note>"
                "<note><pitch><step>F</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                "<type>quarter</type><accidental>natural</accidental></note>"
                "<note><pitch><step>E</step><alter>1</alter><octave>4</octave></pitch><duration>4</duration>"
                "<voice>1</voice><type>half</type></note>");
    ASSERT_TRUE(Ouvre("garde", xml));
    PartitionHdl p = P();
    ASSERT_GE((*p)->nbMesures, 2);
    auto Lit = [&](std::vector<float> *f, std::vector<int32_t> *a) {
        IndexEspaceNotes index(p);
        *f = index.facteur;
        *a = index.avance;
    };
    std::vector<float> seul;
    std::vector<int32_t> avanceSeul;
    Lit(&seul, &avanceSeul);
    ASSERT_FALSE(seul.empty());
    EXPECT_GT(*std::max_element(seul.begin(), seul.end()), 1.0f) << "the words widen their bar";
    {
        GardeEspaceNotes garde(p);
        for (int fois = 0; fois < 3; fois++) {
            std::vector<float> f;
            std::vector<int32_t> a;
            Lit(&f, &a);
            EXPECT_EQ(f, seul) << fois;
            EXPECT_EQ(a, avanceSeul) << fois;
        }
    }
    // A page layout of the score under a hold (the scale search) lays its
    // bars out as one without.
    std::vector<int32_t> x;
    for (int32_t b = 0; b <= (*p)->nbMesures; b++)
        x.push_back(GetPositionPremiereNote(p, b));
    {
        GardeEspaceNotes garde(p);
        for (int fois = 0; fois < 2; fois++) {
            MarqueMiseAJourPartition(p, kMajLayout | kMajTablesVues);
            for (int32_t b = 0; b <= (*p)->nbMesures; b++)
                EXPECT_EQ(GetPositionPremiereNote(p, b), x[(size_t)b]) << fois << " bar " << b;
        }
    }
}

}  // namespace espace_notes_mesures_test
