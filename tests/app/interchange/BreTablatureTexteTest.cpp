// The ASCII tablature import and export: line ends, systems and their
// tuning, bars, repeats, technique signs, lyrics, the rhythm fitted to the
// columns, the headers, and the text written back from a tablature staff.
// The texts are written here.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreLangue.h"
#include "BreManches.h"
#include "BreOrdreJeu.h"
#include "BreTablature.h"
#include "BreTablatureExport.h"
#include "BreTablatureImport.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "BreModeVantrel.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "Renvois.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace bre_tablature_texte_test {

namespace {

// Six string lines named from the top, each holding `barres` of its own.
std::string Systeme(const std::vector<std::string> &lignes, const char *noms = "eBGDAE")
{
    std::string t;
    for (size_t k = 0; k < lignes.size(); k++) {
        // A null noms leaves the lines bare, as for the 16-string systems. Otherwise noms[k] is
        // read for each line, so a name text may be at most one letter shorter than the list of
        // lines: its terminator is the last character that can be read.
        if (noms && noms[k])
            t += noms[k];
        t += lignes[k] + "\n";
    }
    return t;
}

// One bar line repeated on the strings, with `premiere` on line `ligne`.
// Bars start at a dash of the top line, so a note in a bar's first column
// stands on a lower line.
std::vector<std::string> Cordes(const std::string &premiere, size_t n = 6, size_t ligne = 0)
{
    // Cordes("|-0-|", 6, 1) gives "|---|" on five lines and "|-0-|" on the second from the top.
    // Just the bar lines are copied across, so spaces or signs in premiere face dashes on the
    // other strings.
    std::vector<std::string> l(n, std::string(premiere.size(), '-'));
    for (size_t k = 0; k < n; k++)
        for (size_t c = 0; c < premiere.size(); c++)
            if (premiere[c] == '|')
                l[k][c] = '|';
    // This comes last so that the whole of premiere, notes and signs included, replaces the
    // dashes. ligne must be less than n.
    l[ligne] = premiere;
    return l;
}

// Runs the reader's two steps on a text alone, with no document: the text is cut into lines, then
// the lines are analysed in the same record. Tests of the bars and signs use this; tests of the
// resulting score go through Importe.
LectureTablature Lit(const std::string &texte)
{
    LectureTablature l;
    // The added return ends the last line when the text has no line end of its own.
    DecoupeTexteTablature(&l, texte + "\r");
    AnalyseTexteTablature(&l);
    return l;
}

std::string TempDir()
{
    // An empty TMPDIR counts as unset; otherwise the paths built from it would start at the root
    // folder.
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// Holds one document at a time in doc, replaced by each import and freed in TearDown. The helpers
// below read the first staff of that document's current score and turn it into short texts, so
// that a whole bar can be compared in one expectation.
class TablatureTexte : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ChargeManches();
        // The mode is global to the process. It is cleared here and again in TearDown, so a test
        // that turns it on and then stops at a failed ASSERT does not pass it to the next one.
        SetModeVantrel(false);
    }
    void TearDown() override
    {
        // The document goes first, while the necks and the base fixture's state are still there.
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        LibereManches();
        SetModeVantrel(false);
        AvecDocuments::TearDown();
    }
    // Goes through a real file: writes the text, makes a new document and loads into it. A false
    // result means that the file did not open or that the loader refused the text; in both cases
    // doc is the new document, not the previous one.
    Boolean Importe(const std::string &texte, const char *nom = "riff.tab")
    {
        const std::string chemin = TempDir() + "/" + nom;
        // Binary mode keeps the line ends as the test wrote them. The unnamed stream is destroyed
        // at the end of this statement, so the file is flushed and closed before it is opened for
        // reading.
        std::ofstream(chemin, std::ios::binary) << texte;
        // Pointers taken from the previous score, such as its tablature record, are dead from here
        // on; tests must fetch them again after each import.
        if (doc)
            LibereDocumentNatif(doc);
        doc = DocumentTest(); // a document as File > New makes it
        snprintf(doc->titre, sizeof doc->titre, "%s", nom);
        if (!OpenFile(chemin.c_str(), "rb"))
            return false;
        // The loader is given no path: it reads the file that OpenFile has just opened. The result
        // is kept in a variable so that CloseFile runs on failure too.
        const Boolean ok = ChargeFichierTablature(doc);
        CloseFile();
        return ok;
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    // Null when there is no score or no staff. The text helpers test it in their loop condition,
    // so they return an empty text then.
    PorteeHdl S() const { return P() && (*P())->nbPortees > 0 ? (*P())->portees[0] : nullptr; }
    // There is no bounds check: S() must not be null and i must be below nbElements.
    const EltPortee &E(int32_t i) const { return ((const EltPortee *)*(*S())->elements)[i]; }
    // The notes: pitch@time/duration, string and fret as s:f.
    std::string Notes() const
    {
        std::string r;
        for (int32_t i = 0; S() && i < (*S())->nbElements; i++) {
            // Elements with a negative hauteur, such as rests, are left out. They still show
            // indirectly, since the times of the notes after them include their length.
            if (E(i).hauteur < 0)
                continue;
            if (!r.empty())
                r += " ";
            r += std::to_string(E(i).hauteur) + "@" + std::to_string(GetTempsElement(S(), i)) + "/" +
                 std::to_string(E(i).duree);
        }
        return r;
    }
    std::string Positions() const
    {
        std::string r;
        for (int32_t i = 0; S() && i < (*S())->nbElements; i++)
            if (E(i).hauteur >= 0)
                r += (r.empty() ? "" : " ") + std::to_string(GetCordeElement(&E(i))) + ":" +
                     std::to_string(GetCaseElement(&E(i)));
        return r;
    }
    // Mark kinds of each note, "." for none: "1 . 19".
    std::string Marques() const
    {
        // A note with several marks joins them with commas: a harmonic that is also hammered reads
        // "19,1". One entry is written per note, so the entries line up with those of Positions.
        std::string r;
        for (int32_t i = 0; S() && i < (*S())->nbElements; i++) {
            if (E(i).hauteur < 0)
                continue;
            std::string m;
            // The attributes may be missing, and so may their list of marks; either case gives
            // ".".
            const AttributsElement *a = GetAttributsElementIndex(S(), i);
            if (a && a->marques)
                for (int16_t k = 0; k < GetNbMarques(a->marques); k++)
                    m += (m.empty() ? "" : ",") + std::to_string(((const MarqueElement *)*a->marques)[k].genre);
            r += (r.empty() ? "" : " ") + (m.empty() ? std::string(".") : m);
        }
        return r;
    }
    int16_t Numerateur() const
    {
        SignatureMesure s;
        GetSignatureMesureInitiale(P(), &s);
        return s.numerateur;
    }
    SDoc *doc = nullptr;
};

} // namespace

TEST(TablatureTexteLignes, EveryKindOfLineEndGivesTheSameLinesAndADoubledOneAnEmptyLine)
{
    for (const char *fin : {"\r\n", "\n\r", "\r", "\n"}) {
        std::string texte;
        // The x stands where a string name would. If a pair such as CR LF counted as two ends, an
        // empty line would separate the strings and the six would not form one system.
        for (const std::string &l : Cordes("|---0---|---2---|"))
            texte += "x" + l + fin;
        const LectureTablature l = Lit(texte);
        ASSERT_EQ(l.mesures.size(), 2u) << fin;
        EXPECT_EQ(l.nbCordes, 6) << fin;
        EXPECT_EQ(l.mesures[1].notes.size(), 1u);
        EXPECT_EQ(l.mesures[1].notes[0].cas, 2);
    }
    LectureTablature l;
    // The length 9 takes in the literal's closing null after its eight characters. The lines are
    // a, empty, b, empty and c; the null after the last return does not make a sixth.
    DecoupeTexteTablature(&l, std::string("a\r\rb\n\nc\r", 9));
    ASSERT_EQ(l.nbLignes, 5);
    // A line's length includes its line end, so an empty line measures 1 and not 0.
    EXPECT_EQ(LongueurLigneTablature(&l, 1), 1); // the lone CR
    EXPECT_EQ(CarTablature(&l, 4, 0), 'c');
}

TEST(TablatureTexteLignes, SystemsNeedFourLinesStartingNearTheLeftEdge)
{
    // Three strings give no bar and four give one, which fixes the lower bound from both sides.
    EXPECT_TRUE(Lit(Systeme(Cordes("|---0---|", 3), nullptr)).mesures.empty());
    EXPECT_EQ(Lit(Systeme(Cordes("|---0---|", 4), nullptr)).mesures.size(), 1u);
    std::vector<std::string> loin = Cordes("|---0---|", 6);
    for (std::string &s : loin)
        s = "     " + s; // the first bar line at column 5
    EXPECT_TRUE(Lit(Systeme(loin, nullptr)).mesures.empty());
    // Removing one space moves the first bar line to column 4, counted from zero, and the same
    // system is now accepted.
    for (std::string &s : loin)
        s.erase(0, 1);
    EXPECT_EQ(Lit(Systeme(loin, nullptr)).mesures.size(), 1u);
}

TEST(TablatureTexteLignes, BarsNeedThreeDashesAndEndAtBarLinesOrTwoSpaces)
{
    // On the top line, "--" is too short and gives no bar, "---" gives a width of 3, "----" ends
    // at the two spaces with a width of 4, and "---5" has a width of 4 with its note. The other
    // strings have dashes where the top line has the gap.
    const LectureTablature l = Lit(Systeme(Cordes("|--|---|----  ---5|"), nullptr));
    ASSERT_EQ(l.mesures.size(), 3u);
    EXPECT_EQ(l.mesures[0].largeur, 3);
    EXPECT_EQ(l.mesures[1].largeur, 4);
    EXPECT_EQ(l.mesures[2].largeur, 4);
    EXPECT_EQ(l.mesures[2].notes.size(), 1u);
    EXPECT_TRUE(l.mesures[2].finLigne == 0);
}

TEST(TablatureTexteLignes, RepeatSignsBecomeStartAndEndRepeats)
{
    struct Cas {
        const char *compte;
        int16_t nombre;
    } cas[] = {{"3", 2}, {"2", 1}, {"12", 11}};
    // The text gives the number of passes, while nombre holds the returns after the first pass,
    // one less: "3" gives 2 and "12" gives 11.
    for (const Cas &c : cas) {
        std::vector<std::string> l = Cordes("|----|---0---|");
        l[2] = "|*---|----0-*x";
        l[3] = "|*---|------*";
        for (size_t k = 0; c.compte[k]; k++)
            l[3 + k] = l[3 + k].substr(0, 13) + c.compte[k];
        // The end bar line stands on the first line only; the count's digits
        // run down the column of the x.
        const LectureTablature t = Lit(Systeme(l, nullptr));
        ASSERT_EQ(t.mesures.size(), 2u) << c.compte;
        // A bar's marques has its start sign at index 0 and its end sign at index 1. A category of
        // -1 is an empty place, as for the end sign of the first bar here.
        EXPECT_EQ(GetCategorieRenvoi(&t.mesures[0].marques[0]), GetCategorieRenvoi(GetModeleRenvoi(3)));
        EXPECT_EQ(t.mesures[0].marques[0].styleBarre, 6);
        EXPECT_EQ(GetCategorieRenvoi(&t.mesures[0].marques[1]), -1);
        EXPECT_EQ(t.mesures[1].marques[1].styleBarre, 8);
        EXPECT_EQ(t.mesures[1].marques[1].nombre, c.nombre) << c.compte;
        EXPECT_EQ(t.mesures[1].marques[1].mesure, 1);
    }
}

TEST(TablatureTexteLignes, HeadersMatchTheirKeyAsAPrefixWithoutCaseAndFitTheBuffer)
{
    LectureTablature l;
    // The key Tempo matches "#TEMPOS  and more" because case is ignored and the rest of the name
    // may run on up to the colon. The value is what follows the colon, without the blanks around
    // it.
    DecoupeTexteTablature(&l, "# Neck : x\r#TEMPOS  and more : 96 \r#Neck:" + std::string(600, 'n') + "\r");
    // LitEnteteTablature is not told the size of the buffer, so callers must give it one of
    // exactly this constant or larger.
    char v[kTailleValeurEnteteTablature];
    ASSERT_TRUE(LitEnteteTablature(&l, "Tempo", v));
    EXPECT_STREQ(v, "96");
    ASSERT_TRUE(LitEnteteTablature(&l, "Neck", v)); // "# Neck" has a space: not that one
    // The 600 letters are cut to leave room for the terminator.
    EXPECT_EQ(strlen(v), (size_t)kTailleValeurEnteteTablature - 1);
    EXPECT_FALSE(LitEnteteTablature(&l, "Title", v));
}

TEST_F(TablatureTexte, NamedStringsFindTheirNeckAndUnmatchedOnesStayCustom)
{
    const LectureTablature l = Lit(Systeme(Cordes("|---0---|")));
    // Read from the names alone, the pitches all fall in one octave, 60 to 71, and e and E both
    // give 64. The real octaves come later, when the staff is given its neck.
    const int16_t noms[6] = {64, 71, 67, 62, 69, 64};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(l.accord[k], noms[k]) << k;

    ASSERT_TRUE(Importe(Systeme(Cordes("|---0---|"))));
    TablaturePortee *t = *GetTablaturePortee(S());
    const MancheGuitare *g = GetManche(ChercheManche(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(t->idManche, g->id);
    EXPECT_EQ(t->nbCordes, 6);
    // The pitches are now the neck's own and no longer the ones read from the letters.
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(t->cordes[k].hauteur, g->strings[k].pitch) << k;
    // The staff takes the neck's name in the interface's language.
    EXPECT_EQ(GetLangueInterface(), 1);
    EXPECT_EQ(std::string((*S())->nom), "Guitar");
    EXPECT_EQ(Positions(), "0:0");
    EXPECT_NE(Notes().find("64@"), std::string::npos);
    SetLangueInterface(0);
    ASSERT_TRUE(Importe(Systeme(Cordes("|---0---|"))));
    SetLangueInterface(1);
    // The language is already back to 1 here and the name is still French: it was chosen during
    // the import and stored in the staff.
    EXPECT_EQ(std::string((*S())->nom), "Guitare");

    // DADGAD matches no neck: the low D takes the guitar's octave and each
    // string sounds above the one below it.
    ASSERT_TRUE(Importe(Systeme(Cordes("|---0---|"), "DAGDAD")));
    // Fetched again, since the import has freed the document that t pointed into.
    t = *GetTablaturePortee(S());
    EXPECT_EQ(std::string((*S())->nom), "Custom");
    EXPECT_EQ(t->idManche, kMancheDefautAccordage);
    // Built from the bottom, each string takes the first pitch of its name above the string below:
    // D 38, A 45, D 50, G 55, A 57, D 62.
    const int16_t custom[6] = {62, 57, 55, 50, 45, 38};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(t->cordes[k].hauteur, custom[k]) << k;
}

TEST_F(TablatureTexte, TechniqueSignsMarkTheNoteTheyBelongTo)
{
    // The sign's side decides: h marks the note before it (5), b the note after it (7), and p
    // leaves no mark. A slash and x mark the note that follows, ~ the one before. <12> is one note
    // at fret 12, not two. Positions also shows that no sign becomes a note.
    struct Cas {
        const char *barre, *marques, *positions;
    } cas[] = {
        {"|-5h7-----------|", "1 .", "0:5 0:7"},
        {"|-5b7-----------|", ". 8", "0:5 0:7"},
        {"|-5p7-----------|", ". .", "0:5 0:7"},
        {"|-<12>----------|", "19", "0:12"},
        {"|-/5--x3--7~----|", "4 12 35", "0:5 0:3 0:7"},
    };
    for (const Cas &c : cas) {
        ASSERT_TRUE(Importe(Systeme(Cordes(c.barre)))) << c.barre;
        EXPECT_EQ(Marques(), c.marques) << c.barre;
        EXPECT_EQ(Positions(), c.positions) << c.barre;
    }
}

TEST_F(TablatureTexte, TheRhythmFollowsTheColumns)
{
    // A quarter is 40320. Spacing counts in proportion: four notes four columns apart and three
    // notes six columns apart both give quarters, hence 4 and 3 beats. A single note over six
    // columns fills three beats, 120960.
    struct Cas {
        const char *barre;
        int16_t temps;
        const char *notes;
    } cas[] = {
        {"|0---0---0---0---|", 4, "59@0/40320 59@40320/40320 59@80640/40320 59@120960/40320"},
        {"|0-----0-----0-----|", 3, "59@0/40320 59@40320/40320 59@80640/40320"},
        {"|0-----|", 3, "59@0/120960"},
    };
    for (const Cas &c : cas) {
        ASSERT_TRUE(Importe(Systeme(Cordes(c.barre, 6, 1)))) << c.barre;
        EXPECT_EQ(Numerateur(), c.temps) << c.barre;
        EXPECT_EQ(Notes(), c.notes) << c.barre;
    }
    // Seventeen note columns in a bar: plain eighths, one after another.
    std::string barre = "|", attendu;
    // The last note starts at 16 * 20160 = 322560, well past the 161280 that four quarters hold:
    // the notes are not squeezed to fit a meter.
    for (int k = 0; k < 17; k++) {
        barre += "0-";
        attendu += (k ? " 59@" : "59@") + std::to_string(k * 20160) + "/20160";
    }
    ASSERT_TRUE(Importe(Systeme(Cordes(barre + "--|", 6, 1))));
    EXPECT_EQ(Notes(), attendu);
}

TEST_F(TablatureTexte, ALyricsLineUnderASystemGivesTheFirstVerseOfEachBar)
{
    std::string t = Systeme(Cordes("|0---0---0---0---|0---0---0---0---|"));
    // Columns place the text. After the string name, the first bar covers columns 2 to 17 and its
    // closing bar line is at 18, so "la la" at column 3 belongs to it and "li" to the second.
    t += ">  la la            li\n";
    t += "\n";
    ASSERT_TRUE(Importe(t));
    ASSERT_TRUE((*S())->ligneParolesPresente);
    EXPECT_EQ(TexteParolesMesure(S(), 0, 0), "la la");
    EXPECT_EQ(TexteParolesMesure(S(), 1, 0), "li");
    // The two words of "la la" stay together in verse 0; nothing goes to a second verse.
    EXPECT_EQ(TexteParolesMesure(S(), 0, 1), "");
}

TEST_F(TablatureTexte, RepeatsPlayTheirBarsThreeTimesAndHammerOnsJoinTheirNotes)
{
    const std::string riff = "e|-----|-------|-------|-------|\n"
                             "B|-----|-------|-------|-------|\n"
                             "G|-----|*------|------*x-------|\n"
                             "D|-----|*5h7---|------*3-------|\n"
                             "A|-0---|-------|-3-----|-------|\n"
                             "E|-----|-------|-------|---0---|\n";
    ASSERT_TRUE(Importe(riff));
    std::string ordre;
    // A negative bar ends the playing order. The limit of 16 stops the loop if a wrongly read
    // repeat never ends.
    for (int32_t k = 0; k < 16 && GetMesureSequence(P(), k) >= 0; k++)
        ordre += std::to_string(GetMesureSequence(P(), k) + 1);
    // Bar 1, then bars 2 and 3 three times, then bar 4.
    EXPECT_EQ(ordre, "12323234");
    // Strings count from zero at the top, so the A string is 4 and the low E is 5.
    EXPECT_EQ(Positions(), "4:0 3:5 3:7 4:3 5:0");
    EXPECT_EQ(Marques(), ". 1 . . .");
    const std::string notes = Notes();
    EXPECT_EQ(notes.substr(0, 3), "45@") << notes;
}

TEST_F(TablatureTexte, TempoAndNeckHeaders)
{
    const std::string corps = Systeme(Cordes("|0---0---0---0---|"));
    // A tempo of 300 is not taken and the score keeps 120, while 90 below is taken as written.
    ASSERT_TRUE(Importe("#Tempo : 300\n" + corps));
    EXPECT_EQ((*P())->tempo, 120);
    ASSERT_TRUE(Importe("#Tempo : 90\n" + corps));
    EXPECT_EQ((*P())->tempo, 90);
    // A six-string neck named over four strings: the tuning decides.
    const MancheGuitare *g = GetManche(ChercheManche(0));
    const std::string quatre = Systeme(Cordes("|0---0---0---0---|", 4), "GDAE");
    // The bass neck's chords are read from their own file while the staff
    // is built: no file error comes of it.
    RemetAZeroRapportsErreurs();
    ASSERT_TRUE(Importe(std::string("#Neck : ") + g->nameFR + "\n" + quatre));
    // The count was reset just before the import, so it speaks for that import alone.
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    // The search is given the pitches as the letters alone give them, G 67, D 62, A 69 and E 64,
    // and not the octaves of a real neck.
    const int32_t id = ChercheMancheAccordage(4, std::vector<int16_t>{67, 62, 69, 64}.data());
    EXPECT_EQ((*GetTablaturePortee(S()))->idManche, id);
    EXPECT_EQ((*GetTablaturePortee(S()))->nbCordes, 4);
}

TEST_F(TablatureTexte, SixteenStringsAskTwiceWhenLastAndALongerSystemKeepsSixteen)
{
    // The counter runs on over the whole process, so the test compares differences.
    const int32_t avant = GetNbQuestions();
    ASSERT_TRUE(Importe(Systeme(Cordes("|0---0---|", 16), nullptr)));
    EXPECT_EQ(GetNbQuestions() - avant, 2);
    ASSERT_TRUE(Importe(Systeme(Cordes("|0---0---|", 20), nullptr)));
    EXPECT_EQ((*GetTablaturePortee(S()))->nbCordes, 16);
    SetReponseQuestions(false);
    // With "no" as the answer, the question stops the import.
    EXPECT_FALSE(Importe(Systeme(Cordes("|0---0---|", 16), nullptr)));
}

TEST_F(TablatureTexte, TextWithoutTablatureOrDamagedTextFailsWithoutTouchingTheScore)
{
    SetModeVantrel(true);
    const int32_t avant = GetNbQuestions();
    EXPECT_FALSE(Importe("just some words\nand more\n"));
    // With the mode on, the failure asks nothing; with it off, the empty text below asks one
    // question.
    EXPECT_EQ(GetNbQuestions(), avant);
    SetModeVantrel(false);
    SetReponseQuestions(false);
    EXPECT_FALSE(Importe(""));
    EXPECT_EQ(GetNbQuestions(), avant + 1);
    // Truncated and scrambled copies of a real text read or fail cleanly.
    std::string bon = "#Tempo : 90\n" + Systeme(Cordes("|*-5h7--<12>--|--0-3--*x|")) + ">la\n";
    // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    std::mt19937 alea(7);
    for (int k = 0; k < 60; k++) {
        // The length runs from 0 to one less than the full text, so a copy may be empty. The test
        // inside the loop below then avoids a remainder by zero.
        std::string t = bon.substr(0, alea() % bon.size());
        for (int d = 0; d < 8; d++)
            if (!t.empty())
                t[alea() % t.size()] = (char)(alea() % 256);
        // The result is ignored because a damaged copy may be read or refused; what matters is
        // that both end normally. The next import, or TearDown, frees the document either way.
        Importe(t);
    }
}

// The text written for the staff of the last import, line by line.
class TablatureTexteExport : public TablatureTexte {
  protected:
    // Writes doc to a file and returns its lines without their line ends. It uses EXPECT because
    // ASSERT cannot return from a function that has a value.
    std::vector<std::string> Exporte()
    {
        const std::string chemin = TempDir() + "/out.tab";
        // Removes the text of an earlier export, so that a save that writes nothing cannot pass
        // for a good one.
        unlink(chemin.c_str());
        EXPECT_TRUE(SauveFichierTablature(doc, chemin.c_str()));
        std::ifstream f(chemin, std::ios::binary);
        std::vector<std::string> lignes;
        for (std::string l; std::getline(f, l);)
            lignes.push_back(l);
        EXPECT_FALSE(access((chemin + ".tmp-tab").c_str(), F_OK) == 0) << "the temporary file is left behind";
        return lignes;
    }
    static std::vector<std::string> Systemes(const std::vector<std::string> &t)
    {
        // Keeps the string lines of every system in their order, so with six strings the entries 0
        // to 5 are the first system.
        std::vector<std::string> r;
        for (const std::string &l : t)
            if (!l.empty() && l[0] != '#' && l[0] != '>')
                r.push_back(l);
        return r;
    }
};

TEST_F(TablatureTexteExport, TheHeaderNamesTheStaffTempoMeterAndNeck)
{
    ASSERT_TRUE(Importe("#Tempo : 90\n" + Systeme(Cordes("|0-----0-----0-----|", 6, 1))));
    const std::vector<std::string> t = Exporte();
    // Stops the test before the fixed indices below could run past the end.
    ASSERT_GT(t.size(), 25u);
    EXPECT_EQ(t[0], "#-------------------------------PLEASE NOTE------------------------------------#");
    EXPECT_EQ(t[1], "#This file is the author's own work and represents their interpretation of the #");
    EXPECT_EQ(t[2], "#song. You may only use this file for private study, scholarship, or research. #");
    EXPECT_EQ(t[3], "#------------------------------------------------------------------------------#");
    for (int k = 4; k < 7; k++)
        EXPECT_EQ(t[(size_t)k].size(), 80u) << t[(size_t)k];
    EXPECT_EQ(t[7], "#");
    EXPECT_EQ(t[8], "# h  hammer on    | p  pull off       | b  bend string up");
    EXPECT_EQ(t[9], "# r  release bend | /  slide up       | \\  slide down");
    EXPECT_EQ(t[10], "# v  vibrato      | t  right hand tap | x  play 'note' with heavy damping");
    EXPECT_EQ(t[11], "# S  slap         | P  pop            | <> harmonic");
    // Returns the first line that starts with the text, or an empty one. It looks in t, so it
    // still reads the first export after the second has been made.
    auto ligne = [&](const char *debut) {
        for (const std::string &l : t)
            if (l.compare(0, strlen(debut), debut) == 0)
                return l;
        return std::string();
    };
    EXPECT_EQ(ligne("#Tempo"), "#Tempo         : 90");
    EXPECT_EQ(ligne("#Time Division"), "#Time Division : 3/4");
    std::string nom = GetManche(ChercheManche(0))->nameFR;
    EXPECT_EQ(ligne("#Neck"), "#Neck          : " + nom + " ");
    EXPECT_EQ(ligne("#Staff"), "#Staff         : " + std::string((*S())->nom));
    EXPECT_EQ(t.back(), "#End of file.");
    const std::vector<std::string> s = Systemes(t);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].substr(0, 3), "e |") << "the high E in lower case, as tablature texts write it";
    EXPECT_EQ(s[1].substr(0, 5), "B |-0") << "every bar opens with a dash";

    ASSERT_TRUE(Importe(Systeme(Cordes("|---0---|"), "CDEFGA")));
    const std::vector<std::string> c = Exporte();
    EXPECT_EQ(ligne("#Neck"), "#Neck          : " + nom + " ") << "the first export";
    bool custom = false;
    // The comparison is exact: Custom has no space after it, while the name of a known neck has
    // one.
    for (const std::string &l : c)
        custom = custom || l == "#Neck          : Custom";
    EXPECT_TRUE(custom);
}

TEST_F(TablatureTexteExport, RepeatsMarksAndLongRestsAreWrittenAsTheReaderExpects)
{
    // The fretted line is the second string. The two lines below carry the repeat signs, from the
    // first bar to the last, with x over 3 for three passes.
    std::vector<std::string> l = Cordes("|----|---0---|---<12>h------|-----0--------|", 6, 1);
    l[2] = "|*---|-------|--------------|-------------*x";
    l[3] = "|*---|-------|--------------|-------------*3";
    ASSERT_TRUE(Importe(Systeme(l)));
    EXPECT_EQ(Marques().find("19,1") != std::string::npos, true) << Marques();
    const std::vector<std::string> s = Systemes(Exporte());
    ASSERT_GE(s.size(), 6u);
    for (size_t k = 0; k < 6; k++) {
        const std::string &x = s[k];
        // At the closing double bar, the x and the count take the place of the first of the two
        // bar lines.
        const char *fin = k == 2 ? "*x|" : k == 3 ? "*3|" : "-||";
        EXPECT_EQ(x.substr(x.size() - 3), fin) << k << ": " << x;
        // The string name, the system's bar line, then the bar's own.
        EXPECT_EQ(x.substr(2, 3), k == 2 || k == 3 ? "||*" : "||-") << k << ": " << x;
    }
    EXPECT_NE(s[1].find("<12>h"), std::string::npos) << s[1];

    // Text back to a score: the same frets on the same strings at the same
    // times, and the three passes.
    const std::string notes = Notes(), positions = Positions();
    std::string texte;
    {
        const std::string chemin = TempDir() + "/out.tab";
        std::ifstream f(chemin, std::ios::binary);
        texte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    ASSERT_TRUE(Importe(texte));
    EXPECT_EQ(Positions(), positions);
    EXPECT_EQ(Notes(), notes);
    int16_t fins = 0;
    for (int16_t r = 0; r < GetNbRenvois(P()); r++)
        if (GetRenvoi(P(), r)->styleBarre == 8) {
            fins++;
            // Three passes are two returns, the same value as before the text was written.
            EXPECT_EQ(GetRenvoi(P(), r)->nombre, 2);
        }
    EXPECT_EQ(fins, 1);
}

TEST(TablatureTexteLignes, ALongDistanceIsCappedAtSixtyFourDashesAndAShortOneGetsOne)
{
    std::vector<std::string> lignes(6, "");
    CompleteLignesTablature(lignes, 70);
    // 70 is cut to 64 dashes. The distance 0 then adds one, which makes 65, checked on the last
    // line to show that the strings grow together.
    EXPECT_EQ(lignes[0].size(), 64u);
    CompleteLignesTablature(lignes, 0);
    EXPECT_EQ(lignes[5].size(), 65u);
}

TEST_F(TablatureTexteExport, LyricsFollowTheirSystemAndEndWithALoneMark)
{
    std::string t = Systeme(Cordes("|0---0---0---0---|0---0---0---0---|", 6, 1));
    t += ">  la la            li\n";
    ASSERT_TRUE(Importe(t));
    const std::vector<std::string> lignes = Exporte();
    std::vector<std::string> paroles;
    for (const std::string &l : lignes)
        if (!l.empty() && l[0] == '>')
            paroles.push_back(l);
    ASSERT_EQ(paroles.size(), 2u) << ::testing::PrintToString(lignes);
    EXPECT_EQ(paroles[1], ">");
    const std::string &v = paroles[0];
    const size_t la = v.find("la la"), li = v.find("li");
    ASSERT_NE(la, std::string::npos) << v;
    ASSERT_NE(li, std::string::npos) << v;
    // Each text starts in the column of its bar's first character.
    const std::vector<std::string> s = Systemes(lignes);
    ASSERT_EQ(s.size(), 6u);
    // The lyrics line and the string lines share their columns, so the character just before each
    // text's column must be a bar line.
    EXPECT_EQ(s[0][la - 1], '|') << s[0] << "\n" << v;
    EXPECT_EQ(s[0][li - 1], '|') << s[0] << "\n" << v;

    // Read back: the same verse in the same bars.
    std::string texte;
    for (const std::string &l : lignes)
        texte += l + "\n";
    // The lines are joined again with the line ends that getline took off.
    ASSERT_TRUE(Importe(texte));
    EXPECT_EQ(TexteParolesMesure(S(), 0, 0), "la la");
    EXPECT_EQ(TexteParolesMesure(S(), 1, 0), "li");
}

TEST_F(TablatureTexteExport, AScoreWithoutTablatureOrAnUnwritablePathWritesNothing)
{
    // The fixture starts with doc null, so nothing is lost by setting it directly; the import
    // below frees this document.
    doc = DocumentTest();
    EXPECT_FALSE(SauveFichierTablature(doc, (TempDir() + "/none.tab").c_str()));
    EXPECT_NE(access((TempDir() + "/none.tab").c_str(), F_OK), 0);
    ASSERT_TRUE(Importe(Systeme(Cordes("|0-----|", 6, 1))));
    EXPECT_EQ(EcritTablatureTexte(doc, S(), "/nonexistent-folder/x.tab"), 0);
}

}  // namespace bre_tablature_texte_test

namespace bre_tablature_texte_test {

// A staff whose record its linked group shares writes the notes of the
// group's members that have no record of their own, on their strings; an
// unshared record writes its own staff alone.
TEST_F(TablatureTexteExport, ASharedRecordWritesTheNotesOfItsGroupsOtherStaves)
{
    ASSERT_TRUE(Importe(Systeme(Cordes("|-0------|", 6, 1))));
    ASSERT_EQ(Positions(), "1:0");
    PorteeHdl membre = CreePorteeSimple(P(), kPorteeStandard, 0);
    ASSERT_NE(membre, nullptr);
    ASSERT_EQ((*P())->nbPortees, 2);
    ASSERT_EQ((*P())->portees[1], membre);
    int32_t note = 0;
    // Skips rests and other elements that are not notes, to reach the one to copy.
    while (note < (*S())->nbElements && E(note).hauteur < 0)
        note++;
    ASSERT_LT(note, (*S())->nbElements);
    EltPortee e = E(note);
    e.attributs = 0xFFFF;
    e.hauteur = (int8_t)(e.hauteur - 5);
    // The 7 expected in the text below is this stored fret, on the fourth string from the top.
    SetCordeCaseElement(&e, 3, 7);
    // The member's note must sound at the same time as the original, so a rest of that length goes
    // before it. At time 0 none is needed.
    const uint32_t t = GetTempsElement(S(), note);
    if (t > 0)
        AjouteElements(membre, {{kHauteurSilence, t, 0}});
    // Appends the element's bytes to the list's block. The count is not kept by that call, so it
    // is raised by hand, and the element times are then invalidated from the first one.
    PtrAndHandMem(&e, (*membre)->elements, sizeof e);
    (*membre)->nbElements++;
    InvalideTempsElements(membre, 0);
    (*S())->roleGroupe = kRoleActif;
    (*S())->lienGroupe = 1;
    (*membre)->roleGroupe = kRoleActif;
    // Confirms that the roles and the link set above really join the two staves before the text is
    // tested.
    ASSERT_EQ(GetNbPorteesGroupe(membre), 2);
    // The head staff's text (with a shared record the member counts as a
    // tablature too, and the save would ask which to write).
    auto cordes = [&](int) {
        const std::string chemin = TempDir() + "/groupe.tab";
        unlink(chemin.c_str());
        EXPECT_EQ(EcritTablatureTexte(doc, S(), chemin.c_str()), 1);
        std::ifstream f(chemin, std::ios::binary);
        std::vector<std::string> texte;
        for (std::string l; std::getline(f, l);)
            texte.push_back(l);
        std::vector<std::string> s = Systemes(texte), r;
        for (const std::string &l : s) {
            // Keeps just the digits of each string line, so "B |-0---||" becomes "0" and a string
            // without notes an empty text. Starting at column 2 skips the name.
            std::string signes;
            for (size_t k = 2; k < l.size(); k++)
                if (isdigit((unsigned char)l[k]))
                    signes += l[k];
            r.push_back(signes);
        }
        return r;
    };
    (*GetTablaturePortee(S()))->partage = 0;
    std::vector<std::string> seule = cordes(0);
    ASSERT_GE(seule.size(), 6u);
    EXPECT_EQ(seule[1], "0");
    EXPECT_EQ(seule[3], "") << "an unshared record writes its staff alone";

    (*GetTablaturePortee(S()))->partage = 1;
    // Nothing but the shared flag has changed since the first text, so the added 7 comes from it
    // alone.
    std::vector<std::string> groupe = cordes(0);
    ASSERT_GE(groupe.size(), 6u);
    EXPECT_EQ(groupe[1], "0");
    EXPECT_EQ(groupe[3], "7") << "the member's note on its string";
    for (size_t k : {0, 2, 4, 5})
        EXPECT_EQ(groupe[k], "") << k;
}

}  // namespace bre_tablature_texte_test
