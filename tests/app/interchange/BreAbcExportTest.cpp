// The ABC export: a small score written byte for byte; scores written and
// read back through our own import with the same notes; abc2midi playing
// the file as our own MIDI export plays the score; the lengths, keys,
// clefs, endings and characters the export writes.
#include "AbcJoueTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAbcExport.h"
#include "BreAbcLecture.h"
#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "MiseAJourPartition.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Preferences.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_abc_export_test {

namespace {

using abc_joue_test::Decrit;
using abc_joue_test::Dossier;
using abc_joue_test::Ecrit;
using abc_joue_test::Note;
using abc_joue_test::NotesAbc2midi;
using abc_joue_test::NotesJouees;
using abc_joue_test::NotesTenuesMido;
using abc_joue_test::NoteTenueMido;
using abc_joue_test::Trie;

std::string Lit(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The notes of a MIDI file as mido reads them, at 40320 a quarter.
std::vector<Note> NotesMido(const std::string &mid)
{
    std::vector<Note> notes;
    std::vector<NoteTenueMido> lues;
    std::string texte;
    if (!NotesTenuesMido(mid, &lues, &texte)) {
        ADD_FAILURE() << texte;
        return notes;
    }
    for (const NoteTenueMido &n : lues)
        notes.push_back({n.hauteur, n.debut * 40320 / n.tpb, n.duree * 40320 / n.tpb});
    Trie(notes);
    return notes;
}

// A staff's notes and rests as written: pitch@time/duration.
std::string NotesEcrites(PorteeHdl p)
{
    std::string r;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        r += std::to_string(e.hauteur) + "@" + std::to_string(GetTempsElement(p, i)) + "/" + std::to_string(e.duree) + " ";
    }
    return r;
}

class AbcExport : public AvecDocuments {
  protected:
    void TearDown() override
    {
        for (SDoc *d : {doc, relu})
            if (d)
                LibereDocumentNatif(d);
        doc = relu = nullptr;
        AvecDocuments::TearDown();
    }
    SDoc *Importe(const std::string &texte, const char *nom = "source.abc")
    {
        const std::string chemin = Ecrit(nom, texte);
        SDoc *d = AlloueDocument();
        EXPECT_TRUE(OpenFile(chemin.c_str(), "rb"));
        EXPECT_EQ(1, ChargeFichierABC(d, 0));
        CloseFile();
        return d;
    }
    // The document saved as ABC through the save dispatch; the file's text.
    std::string Exporte(SDoc *d, const char *nom = "export.abc")
    {
        const std::string chemin = Dossier() + "/" + nom;
        EXPECT_EQ(1, SauveDocumentVersChemin(d, chemin.c_str(), kTypeABC, 0, false));
        return Lit(chemin);
    }
    SDoc *doc = nullptr;
    SDoc *relu = nullptr;
};

// The date line of the banner (the fifth line) is the day's: left out.
std::string SansDate(const std::string &texte)
{
    std::string r;
    size_t debut = 0;
    for (int ligne = 0; debut < texte.size(); ligne++) {
        size_t fin = texte.find('\r', debut);
        fin = fin == std::string::npos ? texte.size() : fin + 1;
        if (ligne != 4)
            r += texte.substr(debut, fin - debut);
        debut = fin;
    }
    return r;
}

std::string Visible(std::string s)
{
    std::replace(s.begin(), s.end(), '\r', '\n');
    return s;
}

const char *kAir = "X:1\nT:Air\nC:Trad.\nM:3/4\nL:1/8\nK:G\n"
                   "|:(3GAB c2 d2-|d2 [CEG]2 B2|A6:|\nw:Hel-lo world\n";

} // namespace

TEST_F(AbcExport, SmallScoreIsWrittenAsItsGoldenText)
{
    doc = Importe(kAir);
    const std::string golden = "     %!SONAVEL ABC @\r"
                               "     %Written by Brevano's ABC export\r"
                               "     %Brevano 1.0\r"
                               "     %The Brevano developers\r"
                               "\r\r"
                               "X:1     %Music\r"
                               "T:Air     %Tune name\r"
                               "C:Trad.     %Tune composer\r"
                               "N:     %Tune infos\r"
                               "Q:1/4=60     %Tempo\r"
                               "%%propagate-accidentals octave\r"
                               "V:1     %\r"
                               "     %!STAVE 0 '' @\r"
                               "     %!INSTR '...' 0 0 @\r"
                               "M:3/4     %Meter\r"
                               "L:1/8     %\r"
                               "K:G\r"
                               "|:(3GAB c2 d2- |d2 [G2E2C2] B2 |A6 :|\r"
                               "w:Hel-lo world ******\r"
                               "\r"
                               "     %End of file\r";
    const std::string texte = Exporte(doc);
    EXPECT_EQ(Visible(golden), Visible(SansDate(texte)));
    EXPECT_EQ(std::string::npos, texte.find('\n'));
}

// Written, read back by our own import: the same notes in play order.
TEST_F(AbcExport, ScoresReadBackThroughOurImportWithTheSameNotes)
{
    const char *airs[] = {
        kAir,
        "X:1\nT:Reel\nM:4/4\nL:1/8\nK:D\n|:d2fd ^cAA2|B4- B2 _B=B|1 A8:|2 A4 z4|]\n",
        "X:1\nT:Jig\nM:6/8\nL:1/8\nK:Em\nE>FG A2B|c3 B/A/G/F/E|D,,3 e'3|\n",
        "X:1\nT:Slow\nM:2/4\nL:1/16\nK:F\nF4 A4|(c2d2 c4)|[FAc]8|\n",
        "X:1\nT:Trip\nM:4/4\nL:1/8\nK:C\n(3FGA (3FGA B2 c2|(3:2:4 C2D2E2F2 G2 (6cdedcB|\n",
    };
    for (const char *air : airs) {
        SCOPED_TRACE(air);
        if (doc)
            LibereDocumentNatif(doc);
        if (relu)
            LibereDocumentNatif(relu);
        doc = Importe(air);
        const std::vector<Note> avant = NotesJouees(doc->partitionCourante);
        const std::string texte = Exporte(doc);
        relu = Importe(texte, "relu.abc");
        ASSERT_EQ(1, (*relu->partitionCourante)->nbPortees);
        EXPECT_EQ(Decrit(avant), Decrit(NotesJouees(relu->partitionCourante))) << Visible(texte);
        EXPECT_FALSE(avant.empty());
    }
}

// abc2midi plays the written file as our own MIDI export plays the score.
TEST_F(AbcExport, Abc2midiPlaysTheFileAsOurMidiExportPlaysTheScore)
{
    const char *airs[] = {"X:1\nT:Air\nM:3/4\nL:1/8\nQ:1/4=100\nK:G\n|:(3GAB c2 d2-|d2 ^c2 B>A|G6:|\n"
                          "w:Hel-lo world a-gain\nf/e/d/c/ B3/2A/ G2|]\n",
                          "X:1\nT:Trip\nM:4/4\nL:1/8\nK:Bb\n(3FGA (3FGA B2 c2|(3:2:4 C2D2E2F2 G2 (6cdedcB|\n"};
    for (const char *air : airs) {
        SCOPED_TRACE(air);
        if (doc)
            LibereDocumentNatif(doc);
        doc = Importe(air);
        const std::string abc = Dossier() + "/air.abc";
        Exporte(doc, "air.abc");
        std::vector<Note> joue;
        bool absent = false;
        if (!NotesAbc2midi(abc, 1, &joue, &absent)) {
            if (absent)
                GTEST_SKIP() << "abc2midi or python3-mido is not installed";
            FAIL();
        }
        const std::string mid = Dossier() + "/air.mid";
        ASSERT_EQ(1, SauveDocumentVersChemin(doc, mid.c_str(), kTypeMidi, 0, false));
        const std::vector<Note> notre = NotesMido(mid);
        EXPECT_EQ(Decrit(notre), Decrit(joue)) << Lit(abc);
        EXPECT_GE(notre.size(), 15u);
    }
}

TEST(AbcExportLongueurs, LengthsAtTheUnitNoteLength)
{
    struct Cas {
        uint32_t unite, duree;
        const char *texte;
    } cas[] = {{20160, 20160, ""},     {20160, 40320, "2"},     {20160, 60480, "3"},  {20160, 10080, "/"},
               {20160, 5040, "//"},    {20160, 30240, "3/2"},   {20160, 2520, "/8"},  {10080, 40320, "4"},
               {10080, 15120, "3/2"},  {0, 40320, ""},          {20160, 161280, "8"}, {20160, 35280, "7/4"}};
    for (const Cas &c : cas) {
        SetUniteABC(c.unite);
        char texte[24];
        DureeABC(c.duree, texte);
        EXPECT_STREQ(c.texte, texte) << c.unite << " " << c.duree;
    }
    SetUniteABC(0);
}

// Keys, clefs, meters and units as the field lines give them.
TEST_F(AbcExport, KeysClefsAndMetersWriteTheirFieldLines)
{
    struct Cas {
        const char *entete;
        const char *attendus[3];
    } cas[] = {
        {"M:3/4\nK:Em\n", {"\rK:Em\r", "\rM:3/4     %Meter\r", "\rL:1/8     %\r"}},
        {"M:2/4\nK:F#\n", {"\rK:F#\r", "\rM:2/4     %Meter\r", "\rL:1/16     %\r"}},
        {"M:C\nK:C clef=bass\n", {"\rK:C clef=bass\r", "\rM:C     %Meter\r", "\rL:1/8     %\r"}},
        {"M:C|\nK:Bb\n", {"\rK:Bb\r", "\rM:C|     %Meter\r", "\rL:1/8     %\r"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.entete);
        if (doc)
            LibereDocumentNatif(doc);
        doc = Importe(std::string("X:1\nT:t\n") + c.entete + "CDEF|GABc|\n");
        const std::string texte = Exporte(doc);
        for (const char *a : c.attendus)
            EXPECT_NE(std::string::npos, texte.find(a)) << Visible(a) << " in\n" << Visible(texte);
    }
}

// A note longer than what is left of its bar: two pieces joined by a tie,
// the bar line between them; the triplet's mark once; endings.
TEST_F(AbcExport, NotesCutAtBarLinesTupletsAndEndings)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nK:C\nC6 D2|E8|(3FGA (3FGA B2 c2|:d8|1 e8:|2 f8|]\n");
    // D made five eighths long, E five: both cross a bar line.
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    int32_t d = 0;
    while (d < (*portee)->nbElements && e[d].hauteur != 62)
        d++;
    ASSERT_LT(d + 1, (*portee)->nbElements);
    e[d].duree = e[d + 1].duree = 5 * 20160;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        e[i].debut = kPasDeDebut;
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("C6 D2- |D3 E4- E |")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("|(3FGA (3FGA B2 c2 ")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("|[1 e8 :|[2 f8 |]\r")) << Visible(texte);
}

// Texts of the document in Windows-1252 unless UTF-8 is asked for.
TEST_F(AbcExport, TextsAreWrittenInTheirCharacterSet)
{
    doc = Importe("X:1\nT:Caf\\'e\nM:4/4\nK:C\nCDEF|\n");
    Prefs.IsABCEncodedUTF8 = 0;
    std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("T:Caf\xE9     %")) << Visible(texte);
    EXPECT_EQ(std::string::npos, texte.find("abc-charset"));
    Prefs.IsABCEncodedUTF8 = 1;
    texte = Exporte(doc, "utf8.abc");
    Prefs.IsABCEncodedUTF8 = 0;
    EXPECT_NE(std::string::npos, texte.find("T:Caf\xC3\xA9     %")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("     %%abc-charset utf-8\r"));
}

// A save that cannot write its file reports the failure and leaves no file.
TEST_F(AbcExport, AFailedWriteIsReported)
{
    doc = Importe(kAir);
    const std::string chemin = "/dev/full";
    EXPECT_TRUE(OpenFile(chemin.c_str(), "wb"));
    const int32_t ecrit = SauveFichierABC(doc);
    const Boolean ferme = CloseFile();
    EXPECT_FALSE(ecrit && ferme);
    // Through the save dispatch: nothing is left under the name.
    const std::string dossier = Dossier() + "/absent";
    EXPECT_EQ(0, SauveDocumentVersChemin(doc, (dossier + "/air.abc").c_str(), kTypeABC, 0, false));
    EXPECT_NE(0, access((dossier + "/air.abc").c_str(), F_OK));
}

// Lyrics: one "w:" line per verse under the bars written, a "*" for a
// note without a syllable, "_" holding a syllable over the next note, "~"
// joining two words under one note; read back as they were.
TEST_F(AbcExport, LyricsAreWrittenAsWLinesAndReadBack)
{
    doc = Importe("X:1\nT:t\nM:3/4\nL:1/8\nK:G\nG2 A2 B2|c6|d2 e2 f2|g6|\nw:Hel-lo world ah\n"
                  "w:Ah_ ~here\nG2 A2 B2|\n");
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("\rw:Hel-lo world ah ***\r")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("\rw:Ah_ ~here ****\r")) << Visible(texte);
    relu = Importe(texte, "relu.abc");
    PorteeHdl a = (*doc->partitionCourante)->portees[0], b = (*relu->partitionCourante)->portees[0];
    for (int16_t couplet = 0; couplet < 2; couplet++)
        for (int16_t m = 0; m < 4; m++) {
            char ta[600] = "", tb[600] = "";
            GetTexteElementPortee(a, 1, m, couplet, ta, nullptr);
            GetTexteElementPortee(b, 1, m, couplet, tb, nullptr);
            EXPECT_STREQ(ta, tb) << couplet << " " << m;
        }
    EXPECT_EQ(Decrit(NotesJouees(doc->partitionCourante)), Decrit(NotesJouees(relu->partitionCourante)));
}

// One voice per staff with its kind and name; an empty staff and a staff
// of kind 4 write none, the next voice keeping the running number.
TEST_F(AbcExport, EachStaffWithMusicIsAVoice)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nK:C\nV:1\nCDEF GABc|\nV:2\nC,D,E,F, G,A,B,C|\nV:3\nc2d2 e4|\n"
                  "V:4\ne8|\nV:5\nc'8|\n");
    PartitionHdl p = doc->partitionCourante;
    ASSERT_EQ(5, (*p)->nbPortees);
    snprintf((*(*p)->portees[2])->nom, sizeof (*(*p)->portees[2])->nom, "Al\r\nto");
    (*(*p)->portees[0])->type = (TypePortee)4;
    (*(*p)->portees[3])->nbElements = 0;
    const std::string texte = Exporte(doc);
    EXPECT_EQ(std::string::npos, texte.find("V:4")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("V:1     %\r     %!STAVE 0 '' @\r")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("V:2     %\r     %!STAVE 0 'Alto' @\r")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("V:3     %\r")) << Visible(texte);
    relu = Importe(texte, "relu.abc");
    PartitionHdl r = relu->partitionCourante;
    ASSERT_EQ(3, (*r)->nbPortees) << Visible(texte);
    EXPECT_STREQ("Alto", (*(*r)->portees[1])->nom);
    const int16_t depuis[] = {1, 2, 4};
    for (int16_t k = 0; k < 3; k++)
        EXPECT_EQ(Decrit(NotesJouees(p, depuis[k])), Decrit(NotesJouees(r, k))) << k;
}

// Titles, composers, notes and staff names come back whole through an
// export and an import, round after round: the blanks before a field's
// comment are no part of its value, and a name may hold an apostrophe.
TEST_F(AbcExport, TextsAndNamesComeBackWholeRoundAfterRound)
{
    doc = Importe("X:1\nT: Air  % after the title\nC:Trad.   %\nN:Slow   % tempo\nM:4/4\nL:1/8\nK:C\n"
                  "     %!STAVE 0 'O'Neill's' @\n     %!INSTR 'Cor d'amour' 3 69 @\nCDEF GABc|\n");
    PartitionHdl p = doc->partitionCourante;
    EXPECT_STREQ("Air", doc->natif.titres[0].texte);
    EXPECT_STREQ("Trad.", doc->natif.titres[1].texte);
    EXPECT_STREQ("Slow", doc->natif.titres[2].texte);
    EXPECT_STREQ("O'Neill's", (*(*p)->portees[0])->nom);
    const int16_t slot = (*(*p)->portees[0])->indexInstrument;
    ASSERT_GE(slot, 0);
    EXPECT_STREQ("Cor d'amour", (*p)->instruments[slot].nom);
    EXPECT_EQ(3, (*p)->instruments[slot].canalMidi);
    std::string texte = Exporte(doc);
    for (int tour = 0; tour < 3; tour++) {
        SCOPED_TRACE(tour);
        if (relu)
            LibereDocumentNatif(relu);
        relu = Importe(texte, "relu.abc");
        EXPECT_STREQ("Air", relu->natif.titres[0].texte);
        EXPECT_STREQ("Trad.", relu->natif.titres[1].texte);
        EXPECT_STREQ("O'Neill's", (*(*relu->partitionCourante)->portees[0])->nom);
        const std::string encore = Exporte(relu, "encore.abc");
        EXPECT_EQ(SansDate(texte), SansDate(encore)) << Visible(encore);
        texte = encore;
    }
}

// A Gregorian staff: no meter, the C clef's line in the key.
TEST_F(AbcExport, GregorianStaffWritesItsClefLine)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nK:C clef=alto\n     %!STAVE 9 'Cantus' @\nCDEF GABc|\n");
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("!STAVE 9 'Cantus' @")) << Visible(texte);
    // The staff's Do clef (kind 1) on its third line.
    EXPECT_NE(std::string::npos, texte.find("\rK:C Doh3\r")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("\rM:none     %Meter\r")) << Visible(texte);
}

// A long tune on one line is cut near 131 columns with a continuation
// backslash, and reads back whole.
TEST_F(AbcExport, LongLinesAreContinued)
{
    std::string musique;
    for (int k = 0; k < 40; k++)
        musique += "CDEF GABc|";
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nK:C\n" + musique + "\n");
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("\\\r")) << Visible(texte);
    size_t debut = 0, plusLongue = 0;
    for (size_t fin; (fin = texte.find('\r', debut)) != std::string::npos; debut = fin + 1)
        plusLongue = std::max(plusLongue, fin - debut);
    EXPECT_LE(plusLongue, 150u);
    relu = Importe(texte, "relu.abc");
    EXPECT_EQ(Decrit(NotesJouees(doc->partitionCourante)), Decrit(NotesJouees(relu->partitionCourante)));
}

// Chord names stand before their notes and read back over the same notes.
TEST_F(AbcExport, ChordNamesStandBeforeTheirNotes)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nK:G\n\"G\"G2 A2 \"D7\"[DFA]2 z2|B4 \"Em\"e4|\n");
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("\"G\"G2 A2 [\"D7\"")) << Visible(texte);
    EXPECT_NE(std::string::npos, texte.find("|B4 \"Em\"e4 ")) << Visible(texte);
    relu = Importe(texte, "relu.abc");
    EXPECT_EQ(Decrit(NotesJouees(doc->partitionCourante)), Decrit(NotesJouees(relu->partitionCourante)));
    const std::string encore = Exporte(relu, "encore.abc");
    EXPECT_EQ(texte.substr(texte.find("\rK:G")), encore.substr(encore.find("\rK:G")));
}

// Chord names in the spelling abc2midi reads: "ma7" as "maj7", "mi" as
// "m"; a name that is no chord (a lone comma) is left out.
TEST_F(AbcExport, ChordNamesTakeTheSpellingOfAbcPlayers)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/4\nK:C\n\"Ebma7\"E \"Cmi7\"C \"Ami7b5\"A \"Gmin\"G|\",\"C4|\n");
    const std::string texte = Exporte(doc);
    for (const char *nom : {"\"Ebmaj7\"", "\"Cm7\"", "\"Am7b5\"", "\"Gmin\""})
        EXPECT_NE(std::string::npos, texte.find(nom)) << nom << Visible(texte);
    EXPECT_EQ(std::string::npos, texte.find("\",\"")) << Visible(texte);
    EXPECT_EQ(std::string::npos, texte.find("ma7")) << Visible(texte);
}

// A tempo change inside the tune is a Q: line where it happens.
TEST_F(AbcExport, TempoChangesAreWrittenWhereTheyHappen)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=90\nK:C\nCDEF GABc|\nQ:1/4=140\ncBAG FEDC|\n");
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("\rQ:1/4=90     %Tempo\r")) << Visible(texte);
    const size_t change = texte.find("\rQ:1/4=140     %Tempo\r");
    ASSERT_NE(std::string::npos, change) << Visible(texte);
    EXPECT_LT(texte.find("GABc"), change);
    EXPECT_GT(texte.find("cBAG"), change);
}

// A bar-filling rest and a spacer keep their time in the tune.
TEST_F(AbcExport, BarRestsAndSpacersKeepTheirTime)
{
    doc = Importe("X:1\nT:t\nM:4/4\nL:1/8\nK:C\nCDEF GABc|z8|x4 c4|\n");
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    int32_t silences = 0;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (e[i].hauteur == -1 && e[i].duree == 161280) {
            e[i].hauteur = -3;
            silences++;
        }
    ASSERT_EQ(1, silences);
    const std::string texte = Exporte(doc);
    EXPECT_NE(std::string::npos, texte.find("|z8 |")) << Visible(texte);
    relu = Importe(texte, "relu.abc");
    EXPECT_EQ(Decrit(NotesJouees(doc->partitionCourante)), Decrit(NotesJouees(relu->partitionCourante)))
        << Visible(texte);
}

// A score saved by the program itself, with two verses of lyrics (its
// first verse empty): its notes and its verses come back from the ABC file.
TEST_F(AbcExport, NativeScoreWithLyricsReadsBack)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    doc = OuvreDocumentNatifChemin((std::string(source) + "/tests/fixtures/lyrics/lyrics-two-verses.zel").c_str());
    ASSERT_NE(doc, nullptr);
    const std::string texte = Exporte(doc);
    relu = Importe(texte, "relu.abc");
    PartitionHdl p = doc->partitionCourante, r = relu->partitionCourante;
    int16_t voix = 0;
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        if ((*(*p)->portees[s])->nbElements == 0)
            continue;
        ASSERT_LT(voix, (*r)->nbPortees);
        // Its play order is no part of the tune: the notes as written.
        EXPECT_EQ(NotesEcrites((*p)->portees[s]), NotesEcrites((*r)->portees[voix])) << s << Visible(texte);
        voix++;
    }
    size_t lignes = 0;
    for (size_t k = texte.find("\rw:"); k != std::string::npos; k = texte.find("\rw:", k + 1))
        lignes++;
    EXPECT_GE(lignes, 2u) << Visible(texte);
}

namespace {

// Four bars of 4/4 played by a person on one track: a melody over a second
// voice in the same register, every onset and release a little off the
// beat, the notes released before the next.
const char *kJoueHumain =
    "import sys, mido, random\n"
    "random.seed(int(sys.argv[2]))\n"
    "f = mido.MidiFile(ticks_per_beat=480)\n"
    "t0 = mido.MidiTrack(); f.tracks.append(t0)\n"
    "t0.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
    "t0.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
    "mel = [(67,0,1),(69,1,1),(71,2,.5),(72,2.5,.5),(74,3,1),(72,4,2),(71,6,1),(69,7,1),\n"
    "       (67,8,.5),(69,8.5,.5),(71,9,1),(72,10,2),(67,12,4)]\n"
    "alto = [(64,0,2),(62,2,1),(59,3,1),(60,4,1.5),(62,5.5,.5),(62,6,2),(64,8,2),(65,10,2),(64,12,4)]\n"
    "t = mido.MidiTrack(); f.tracks.append(t)\n"
    "ev = []\n"
    "for p, on, d in mel + alto:\n"
    "    a = int(on * 480 + random.randint(-15, 15)); b = int((on + d) * 480 - 40 + random.randint(-15, 15))\n"
    "    ev.append((max(0, a), 1, p)); ev.append((b, 0, p))\n"
    "ev.sort()\n"
    "now = 0\n"
    "for tt, k, p in ev:\n"
    "    t.append(mido.Message('note_on', channel=0, note=p, velocity=80 if k else 0, time=tt - now)); now = tt\n"
    "f.save(sys.argv[1])\n";

} // namespace

// A score opened from a person's playing is written as it is drawn: the
// notes of a chord share their length, a note held against moving notes
// and a rest against notes are voices of their own; abc2midi plays every
// note at its notated time and finds every bar as long as the meter.
TEST_F(AbcExport, ScoreOpenedFromPlayedMidiIsWrittenAsNotated)
{
    const std::string mid = Dossier() + "/joue.mid";
    std::string sortie;
    if (abc_joue_test::Lance({"/usr/bin/python3", "-c", kJoueHumain, mid, "3"}, &sortie) != 0)
        FAIL() << "python3-mido is needed: " << sortie;
    doc = AlloueDocument();
    ASSERT_EQ(1, OuvreDocumentParType(doc, mid.c_str(), -1, true, kTypeDetecte, 0, true, true));
    PartitionHdl partition = doc->partitionCourante;
    std::vector<Note> notees;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        for (const Note &n : NotesJouees(partition, s))
            notees.push_back(n);
    Trie(notees);
    ASSERT_EQ(22u, notees.size());
    const std::string abc = Dossier() + "/joue.abc";
    const std::string texte = Exporte(doc, "joue.abc");
    std::string journal;
    abc_joue_test::Lance({"abc2midi", abc, "-o", Dossier() + "/relu.mid"}, &journal);
    EXPECT_EQ(std::string::npos, journal.find("time units")) << journal << Visible(texte);
    EXPECT_EQ(std::string::npos, journal.find("unequal")) << journal << Visible(texte);
    std::vector<Note> joue;
    bool absent = false;
    ASSERT_TRUE(NotesAbc2midi(abc, 1, &joue, &absent)) << "abc2midi is needed";
    // abc2midi sounds the notes of a chord a few ticks apart: an onset is
    // found within a 32nd of a beat.
    std::string manquantes;
    for (const Note &n : notees) {
        auto trouvee = std::find_if(joue.begin(), joue.end(), [&](const Note &j) {
            return j.hauteur == n.hauteur && std::llabs(j.debut - n.debut) <= 40320 / 32;
        });
        if (trouvee == joue.end())
            manquantes += std::to_string(n.hauteur) + "@" + std::to_string(n.debut) + " ";
        else
            joue.erase(trouvee);
    }
    EXPECT_EQ("", manquantes) << Visible(texte);
    EXPECT_EQ("", Decrit(joue)) << "played, not notated\n" << Visible(texte);
}

}  // namespace bre_abc_export_test
