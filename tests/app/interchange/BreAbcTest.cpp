// The ABC import: the meter, key, tempo and unit parsers; the body
// interpreter's pitches, lengths, broken rhythms, tuplets and accidentals;
// the line reader's escapes and limits; bars fitted to their music, repeat
// and ending marks, part orders; tunes played as abc2midi plays them (read
// back with python3-mido); the tune list; and hostile files.
#include "EntreesHostilesTestSupport.h"
#include "AbcJoueTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAbcChamps.h"
#include "BreAbcLecture.h"
#include "BreDialogueMorceauxAbc.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BRETEXT.h"
#include "BreAbcNotes.h"
#include "BreAlertes.h"
#include "TypesPortees.h"
#include "BreTextData.h"
#include "BreLiaison.h"
#include "BreMarquesElement.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "DialoguesApplicationTestSupport.h"
#include "BreDialogue.h"
#include "BreListes.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "Renvois.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_abc_test {

namespace {

using abc_joue_test::Decrit;
using abc_joue_test::Dossier;
using abc_joue_test::Ecrit;
using abc_joue_test::Note;
using abc_joue_test::NotesAbc2midi;
using abc_joue_test::NotesJouees;

class Abc : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Imports tune `index` of an ABC text as the open dispatch does.
    int32_t Importe(const std::string &texte, int16_t index = 0, const char *nom = "tune.abc")
    {
        const std::string chemin = Ecrit(nom, texte);
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        if (!OpenFile(chemin.c_str(), "rb"))
            return -1;
        const int32_t r = ChargeFichierABC(doc, index);
        CloseFile();
        return r;
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    PorteeHdl Portee(int16_t s = 0) const { return (*P())->portees[s]; }
    // The staff's notes and rests as written: pitch@time/duration.
    std::string Elements(int16_t s = 0) const
    {
        std::string r;
        PorteeHdl p = Portee(s);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur < -1)
                continue;
            if (!r.empty())
                r += " ";
            r += std::to_string(e.hauteur) + "@" + std::to_string(GetTempsElement(p, i)) + "/" +
                 std::to_string(e.duree);
        }
        return r;
    }
    std::string Hauteurs(int16_t s = 0) const
    {
        std::string r;
        PorteeHdl p = Portee(s);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur < 0)
                continue;
            if (!r.empty())
                r += " ";
            r += std::to_string(e.hauteur);
        }
        return r;
    }
    std::string Durees(int16_t s = 0) const
    {
        std::string r;
        PorteeHdl p = Portee(s);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur < -1)
                continue;
            if (!r.empty())
                r += " ";
            r += std::to_string(e.duree);
        }
        return r;
    }
    SDoc *doc = nullptr;
};

std::string Air(const std::string &entete, const std::string &musique)
{
    return "X:1\nT:Air\n" + entete + musique + "\n";
}

} // namespace

// ---------------------------------------------------------------------------
// Field values

TEST(AbcChamps, MetersGiveTheirSignatureAndUnit)
{
    struct Cas {
        const char *texte;
        int32_t unite;
        int num, den, symbole;
    } cas[] = {{"6/8", 20160, 6, 8, 0}, {"2/4", 10080, 2, 4, 0},   {"3/4", 20160, 3, 4, 0},
               {"C", 20160, 4, 4, 1},   {"none", 20160, 4, 4, 1}, {"C|", 20160, 2, 2, 1},
               {" 9/8", 20160, 9, 8, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        RecSignature s;
        EXPECT_EQ(LitMesureABC(c.texte, &s), c.unite);
        EXPECT_EQ(s.bloc.numerateur, c.num);
        EXPECT_EQ(s.bloc.denominateur, c.den);
        EXPECT_EQ(s.bloc.numerateurAffiche, c.num);
        EXPECT_EQ(s.bloc.denominateurAffiche, c.den);
        EXPECT_EQ(s.bloc.signatureC, c.symbole);
    }
    // A meter whose denominator is not a power of two is refused and the
    // signature left as it was.
    for (const char *faux : {"3/0", "3/5", "7/-4", "3/128", "300/4"}) {
        SCOPED_TRACE(faux);
        RecSignature s;
        memset(&s, 0x5A, sizeof s);
        EXPECT_EQ(LitMesureABC(faux, &s), -1);
        EXPECT_EQ(s.bloc.numerateur, 0x5A5A);
    }
}

TEST(AbcChamps, KeysGiveTheirSignatureModeAndClef)
{
    struct Cas {
        const char *texte;
        const char *alterations; // C D E F G A B: 0 none, 1 sharp, 3 flat
        int mode;
        bool cle;
        uint32_t genre;
        int ligne;
        bool gregorien;
    } cas[] = {
        {"G", "0001000", 1, false, 0, 0, false},       {"E min", "0001000", 0, false, 0, 0, false},
        {"Em", "0001000", 0, false, 0, 0, false},      {"Ador", "0001000", 1, false, 0, 0, false},
        {"H", "0000000", 1, false, 0, 0, false},       {"D Doh3", "1001000", 1, true, 3, 0, true},
        {"C Fa4", "0000000", 1, true, 2, 0, true},     {"C clef=bass", "0000000", 1, true, 2, 0, false},
        {"C clef=tenor", "0000000", 1, true, 3, 0, false}, {"C ^f _b", "0001003", 1, false, 0, 0, false},
        {"  Bb  ", "0030003", 1, false, 0, 0, false},
        // Modes by their names, as a word of their own or not.
        {"Dphr ^F", "0031003", 1, false, 0, 0, false},  {"D phr", "0030003", 1, false, 0, 0, false},
        {"E Dorian", "1001000", 1, false, 0, 0, false}, {"Flyd", "0000000", 1, false, 0, 0, false},
        {"HP", "1001000", 1, false, 0, 0, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        char texte[256];
        snprintf(texte, sizeof texte, "%s", c.texte);
        Tonalite t;
        Cle cle;
        memset(&cle, 0, sizeof cle);
        Boolean gregorien = false;
        EXPECT_EQ(LitTonaliteABC(texte, &t, &cle, &gregorien), c.cle);
        std::string a;
        for (int k = 0; k < 7; k++)
            a += (char)('0' + t.alterations[k]);
        EXPECT_EQ(a, c.alterations);
        EXPECT_EQ(t.mode, c.mode);
        EXPECT_EQ(gregorien, c.gregorien);
        if (c.cle) {
            EXPECT_EQ(cle.genre, c.genre);
            EXPECT_EQ((int8_t)cle.reserve[0], c.ligne);
        }
    }
}

TEST(AbcChamps, TemposAndUnitLengths)
{
    EXPECT_EQ(LitTempoABC(20160, 120, "120"), 60);
    EXPECT_EQ(LitTempoABC(20160, 120, "1/4=100"), 100);
    EXPECT_EQ(LitTempoABC(20160, 120, "3/8=40"), 60);
    EXPECT_EQ(LitTempoABC(20160, 120, "C2=100"), 100);
    EXPECT_EQ(LitTempoABC(20160, 90, "C=C2"), 180);
    EXPECT_EQ(LitTempoABC(20160, 90, "1/0=100"), 90) << "a zero denominator keeps the tempo";
    EXPECT_EQ(LitTempoABC(20160, 90, "0"), 90);
    EXPECT_EQ(LitUniteABC("1/8"), 20160);
    EXPECT_EQ(LitUniteABC("1/16"), 10080);
    EXPECT_EQ(LitUniteABC("1"), 161280);
    for (const char *faux : {"1/0", "0/8", "1/3", "-1/8", "1/1024", "x"})
        EXPECT_EQ(LitUniteABC(faux), -1) << faux;
}

// ---------------------------------------------------------------------------
// The body interpreter

TEST_F(Abc, PitchesLengthsBrokenRhythmsAndTuplets)
{
    struct Cas {
        const char *musique;
        const char *attendu; // pitch@time/duration
    } cas[] = {
        {"C c C, c'", "60@0/20160 72@20160/20160 48@40320/20160 84@60480/20160"},
        {"A2 A/ A// A3/2", "69@0/40320 69@40320/10080 69@50400/5040 69@55440/30240"},
        {"A>B", "69@0/30240 71@30240/10080"},
        {"A<B", "69@0/10080 71@10080/30240"},
        {"A>>B", "69@0/35280 71@35280/5040"},
        {"(3abc d", "81@0/13440 83@13440/13440 72@26880/13440 74@40320/20160"},
        {"(3:2:2abc", "81@0/13440 83@13440/13440 72@26880/20160"},
        {"C x2 D z D", "60@0/20160 62@20160/20160 -1@40320/20160 62@60480/20160"},
        {"[CEG] A", "67@0/20160 64@0/20160 60@0/20160 69@20160/20160"},
        {"[C2EG]2 A", "60@0/80640 67@0/40320 64@0/40320 69@40320/20160"},
        {"+CEG+ A", "67@0/20160 64@0/20160 60@0/20160 69@20160/20160"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.musique);
        ASSERT_EQ(Importe(Air("M:none\nL:1/8\nK:C\n", c.musique)), 1);
        EXPECT_EQ(Elements(), c.attendu);
    }
}

TEST_F(Abc, BeamsJoinEighthsWrittenTogether)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/8\nK:C\n", "AB CD z EF G|")), 1);
    std::string liees;
    PorteeHdl p = Portee();
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        liees += (((EltPortee *)*(*p)->elements)[i].drapeaux & kDrapeauLie) ? '1' : '0';
    // A-B, C-D, the rest alone, E-F, G alone: a space or a rest breaks
    // the beam.
    EXPECT_EQ(liees, "10100100");
    // Stems by the notes' places: up below the middle line, down above it,
    // one direction for a beamed group.
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C D g a|")), 1);
    std::string bas;
    for (int32_t i = 0; i < (*Portee())->nbElements; i++)
        bas += (((EltPortee *)*(*Portee())->elements)[i].drapeaux & 4) ? 'v' : '^';
    EXPECT_EQ(bas, "^^vv");
}

TEST_F(Abc, AccidentalsLastTheBarAndKeysComeBackAfterIt)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "^F G =F F | F4 |")), 1);
    EXPECT_EQ(Hauteurs(), "66 67 65 65 65");
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:G\n", "F =F F ^^F | F _B __B B |")), 1);
    EXPECT_EQ(Hauteurs(), "66 65 65 67 66 70 69 70");
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C ^f _b\n", "F B f b |")), 1);
    EXPECT_EQ(Hauteurs(), "66 70 78 82");
}

TEST_F(Abc, TiesJoinEqualNotesAndSlursDoNot)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C- C- C D | (E F) G2 |")), 1);
    PorteeHdl p = Portee();
    EXPECT_TRUE(IsLiaisonTenue(p, 0));
    EXPECT_TRUE(IsLiaisonTenue(p, 1));
    EXPECT_FALSE(IsLiaisonTenue(p, 2));
    PorteeHdl autre = nullptr;
    const uint32_t liaison = GetNumeroLienDebut(p, 4, &autre, kLienArc);
    EXPECT_NE(liaison, 0u) << "the slur starts on E";
    EXPECT_EQ(ChercheFinLien(p, liaison, p, kLienArc), 5) << "and ends on F";
    EXPECT_FALSE(IsLiaisonTenue(p, 4));
    const std::vector<Note> notes = NotesJouees(P());
    ASSERT_EQ(notes.size(), 5u) << Decrit(notes);
    EXPECT_EQ(notes[0], (Note{60, 0, 120960}));
}

TEST_F(Abc, ChordNamesAndLyricsGoToTheirBars)
{
    ASSERT_EQ(Importe("X:1\nT:Song\nM:3/4\nL:1/4\nK:G\n\"G\"B d \"Em\"g | \"C\" \"D7\"e2 d |\n"
                      "w: Fair is the morn-ing\nw: Se-cond verse here now\n"),
              1);
    PorteeHdl p = Portee();
    char texte[kTailleTexteElement];
    // The rows are measured when the staff is laid out: the items are found
    // by their bars' times.
    auto GetTexteElementPortee = [](PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *t,
                                    void *) {
        const int16_t i = TexteMesureABC(portee, ligne, mesure, couplet);
        const TextePortee *x = i >= 0 ? &((const TextePortee *)*(*portee)->textes)[i] : nullptr;
        snprintf(t, kTailleTexteElement, "%s", x && x->texte && *x->texte ? GetTexteBrut(*x->texte) : "");
    };
    GetTexteElementPortee(p, 2, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "G  Em ") << "one token a note, empty for a note without a name";
    GetTexteElementPortee(p, 2, 1, 0, texte, nullptr);
    EXPECT_STREQ(texte, "C D7  ");
    GetTexteElementPortee(p, 1, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "Fair is the");
    GetTexteElementPortee(p, 1, 1, 0, texte, nullptr);
    EXPECT_STREQ(texte, "morn-ing");
    GetTexteElementPortee(p, 1, 0, 1, texte, nullptr);
    EXPECT_STREQ(texte, "Se-cond verse") << "the second w: line fills the second verse";
    // A star skips a note: the syllables after it stay on their notes.
    ASSERT_EQ(Importe("X:1\nT:Song\nM:3/4\nL:1/4\nK:G\nB d g | e2 d |\nw: Fair * the morn ing\n"), 1);
    GetTexteElementPortee(Portee(), 1, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "Fair  the");
    GetTexteElementPortee(Portee(), 1, 1, 0, texte, nullptr);
    EXPECT_STREQ(texte, "morn ing");
    // A verse's last syllable stays on the tune's last note, after a pickup
    // and in a short last bar, with the words on lines of their own.
    ASSERT_EQ(Importe("X:1\nT:Song\nM:3/4\nL:1/4\nK:G\nd | B d g |\nw: Up Fair is the\ne2 d | B2 |]\nw: morn ing end\n"),
              1);
    GetTexteElementPortee(Portee(), 1, 2, 0, texte, nullptr);
    EXPECT_STREQ(texte, "morn ing");
    GetTexteElementPortee(Portee(), 1, 3, 0, texte, nullptr);
    EXPECT_STREQ(texte, "end");

    // A bar's chord-name text stays within its buffer: past 511 characters
    // further names are dropped.
    std::string musique;
    for (int k = 0; k < 200; k++)
        musique += "\"Cmaj7add9\"C/16";
    ASSERT_EQ(Importe(Air("M:none\nL:1/4\nK:C\n", musique + " |")), 1);
    GetTexteElementPortee(Portee(), 2, 0, 0, texte, nullptr);
    EXPECT_LT(strlen(texte), (size_t)kTailleTexteElement);
    EXPECT_GT(strlen(texte), 400u);
}

// A voice's staff (the system's own export writes every staff as one)
// stands in its band as the tune's first staff does.
TEST_F(Abc, AVoicesStaffTakesTheFirstStaffsHeightAndBaseLine)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/8\nK:G\n", "G2 (3ABc d4|")), 1);
    const int32_t hauteur = (*Portee())->hauteur, base = (*Portee())->ligneBase;
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/8\nV:1\n     %!STAVE 0 'Voice' @\nK:G\n", "G2 (3ABc d4|")), 1);
    EXPECT_STREQ((*Portee())->nom, "Voice");
    EXPECT_EQ((*Portee())->hauteur, hauteur);
    EXPECT_EQ((*Portee())->ligneBase, base);
}

TEST_F(Abc, GracesDecorationsVoicesAndTempoChanges)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "{g}A ~B .c HC |\nV:2\nC4 |")), 1);
    PorteeHdl p = Portee();
    ASSERT_GE((*p)->nbElements, 4);
    PetitesNotesAttributs graces;
    ASSERT_TRUE(GetPetitesNotesAttributs(p, (int16_t)((EltPortee *)*(*p)->elements)[0].attributs, &graces));
    EXPECT_TRUE(graces.notes[0].presente);
    EXPECT_EQ(graces.notes[0].decalageHauteur, 10) << "g above A";
    EXPECT_FALSE(graces.notes[1].presente);
    uint8_t active = 0;
    const AttributsElement *b = GetAttributsElementIndex(p, 1), *c = GetAttributsElementIndex(p, 2),
                           *d = GetAttributsElementIndex(p, 3);
    ASSERT_TRUE(b && c && d);
    EXPECT_TRUE(ChercheMarqueElement(b, 30, &active)) << "~ a turn";
    EXPECT_TRUE(ChercheMarqueElement(c, 60, &active)) << ". a staccato";
    EXPECT_TRUE(ChercheMarqueElement(d, 49, &active)) << "H a fermata";
    // The second voice starts a staff of its own back at the start.
    ASSERT_GE((*P())->nbPortees, 2);
    EXPECT_EQ(Elements(1), "60@0/161280");

    // A tempo in the header is the score's; a change later in the music a
    // tempo mark at its time.
    ASSERT_EQ(Importe("X:1\nT:Tempo\nM:4/4\nL:1/4\nQ:1/4=90\nK:C\nCDEF|\nQ:1/4=60\nGABc|\n"), 1);
    EXPECT_EQ((*P())->tempo, 90);
    PorteeHdl q = Portee();
    ASSERT_GE((*q)->nbNuances, 1);
}

TEST_F(Abc, TitlesFindTheirTunesAndOneTuneOpensWithoutAList)
{
    const std::string chemin = Ecrit("titres.abc", "X:1\nT:  First  \nK:C\nC|\n\nX:2\nT:Second\nK:C\nD|\n");
    EXPECT_EQ(ChercheMorceauParTitre(chemin.c_str(), "First"), 0);
    EXPECT_EQ(ChercheMorceauParTitre(chemin.c_str(), " Second "), 1) << "a tune after an empty line";
    EXPECT_EQ(ChercheMorceauParTitre(chemin.c_str(), "Third"), -1);
    EXPECT_EQ(ChercheMorceauParTitre((Dossier() + "/absent.abc").c_str(), "First"), -1);
    EXPECT_TRUE(EstFichierABC("a.ABC"));
    EXPECT_FALSE(EstFichierABC("a.abcd"));
    // A file of one tune opens it through the open dispatch, no list.
    const std::string un = Ecrit("un.abc", "T:Only\nK:D\nDEF|\n");
    if (doc)
        LibereDocumentNatif(doc);
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, un.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    EXPECT_EQ(Hauteurs(), "62 64 66");
    EXPECT_STREQ(doc->natif.titres[0].texte, "Only");
}

TEST_F(Abc, IllegalCharactersAskOnceAndNoStopsTheBuild)
{
    Prefs.AfficheErreursAbc = 1;
    const int32_t avant = GetNbQuestions();
    SetReponseQuestions(true);
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C r D r E F|")), 1);
    EXPECT_EQ(Hauteurs(), "60 62 64 65");
    EXPECT_EQ(GetNbQuestions() - avant, 1) << "one question a part";
    SetReponseQuestions(false);
    Importe(Air("M:4/4\nL:1/4\nK:C\n", "C r D E F|"));
    EXPECT_EQ(Hauteurs(), "60") << "no: the build stops";
    // Without the preference nothing is asked and every illegal character
    // is skipped.
    Prefs.AfficheErreursAbc = 0;
    const int32_t sans = GetNbQuestions();
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C r D E F|")), 1);
    EXPECT_EQ(Hauteurs(), "60 62 64 65");
    EXPECT_EQ(GetNbQuestions(), sans);
}

TEST_F(Abc, GregorianKeysAndTheSystemsOwnFiles)
{
    // A Doh clef makes a Gregorian staff: every note a fixed length.
    ASSERT_EQ(Importe(Air("L:1/4\nK:D Doh3\n", "D2 E F/ G")), 1);
    EXPECT_EQ((*Portee())->type, (uint32_t)kPorteeGregorienne);
    EXPECT_EQ(Durees(), "20160 20160 20160 20160");
    // A file of the system's own export (its marker indented, "%%" read as
    // one "%"): every tune built, no list.
    const std::string propre = " %%SONAVEL\n\nX:1\nT:One\nK:C\nCDEF|\n\nX:2\nT:Two\nK:C\nV:2\nGABc|\n";
    ASSERT_EQ(Importe(propre, -1), 1);
    EXPECT_EQ(Hauteurs(0), "60 62 64 65");
    ASSERT_GE((*P())->nbPortees, 2);
    EXPECT_EQ(Hauteurs(1), "67 69 71 72");
}

// What other programs' files hold: UTF-8 text (read as UTF-8 though the
// file declares no charset; a single-byte text keeps the code page), a
// header line continued by a backslash, voices named again and their
// clefs, a MIDI program, inline fields and decorations that are no notes.
TEST_F(Abc, OtherProgramsFilesReadAsTheyAreWritten)
{
    ASSERT_EQ(Importe("X:1\nT:Ma\xC3\xB1" "ana \\'e\nK:C\nCDEF|\n"), 1);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Ma\xC3\xB1" "ana \xC3\xA9") << "UTF-8 kept, an escape made UTF-8";
    ASSERT_EQ(Importe("X:1\nT:Ma\xF1" "ana\nK:C\nCDEF|\n"), 1);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Ma\xC3\xB1" "ana") << "Windows-1252 made UTF-8";
    // Without "L:" a 2/4 tune counts in sixteenths, as abc2midi reads it.
    ASSERT_EQ(Importe("X:1\nT:Two\nM:2/4\nK:C\nCDEF|\n"), 1);
    EXPECT_EQ(Durees(), "10080 10080 10080 10080");
    ASSERT_EQ(Importe("X:1\nT:cont\\\n  inued\nK:C\nCDEF|\n"), 1);
    EXPECT_STREQ(doc->natif.titres[0].texte, "cont  inued");
    EXPECT_EQ(Hauteurs(), "60 62 64 65");

    // Two voices written line by line: each goes on on its own staff.
    ASSERT_EQ(Importe("X:1\nT:Voices\nM:4/4\nL:1/4\nK:C\nV:S\nV:B clef=bass\n%%MIDI program 42\n"
                      "V:S\nCDEF|\nV:B\nC,D,E,F,|\nV:S\nGABc|\nV:B\nG,A,B,C|\n"),
              1);
    ASSERT_EQ((*P())->nbPortees, 2);
    EXPECT_EQ(Elements(0), "60@0/40320 62@40320/40320 64@80640/40320 65@120960/40320 67@161280/40320 "
                           "69@201600/40320 71@241920/40320 72@282240/40320");
    EXPECT_EQ(Hauteurs(1), "48 50 52 53 55 57 59 60");
    Cle cle;
    GetClePortee(Portee(1), 0, &cle);
    EXPECT_EQ(cle.genre, 2u) << "the bass clef of V:B";
    const Instrument &basse = (*P())->instruments[(*Portee(1))->indexInstrument];
    EXPECT_EQ(basse.programmeMidi, 42);
    EXPECT_NE((*Portee(0))->indexInstrument, (*Portee(1))->indexInstrument);

    // Inline fields apply where they stand; decorations are no notes.
    ASSERT_EQ(Importe("X:1\nT:Inline\nM:4/4\nL:1/4\nK:C\nF !fp!F +p+F [K:G]F|[M:3/4][L:1/8]F2F2F2|\n"), 1);
    EXPECT_EQ(Hauteurs(), "65 65 65 66 66 66 66");
    EXPECT_EQ(GetDureeMesure(P(), 1), 120960);
    EXPECT_EQ(Durees().substr(Durees().rfind(' ') + 1), "40320");
}

// ---------------------------------------------------------------------------
// The line reader

TEST_F(Abc, TitlesKeepTheirEscapesAndLines)
{
    ASSERT_EQ(Importe("X:1\nT:Caf\\'e \\'bar \\251 50%% off\nT:second line\nC:\\\"Uber\nK:C\nCDEF|\n"), 1);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Caf\xC3\xA9 'ar \xC2\xA9 50% off\rsecond line");
    EXPECT_STREQ(doc->natif.titres[1].texte, "\xC3\x9C" "ber");
}

TEST_F(Abc, TheReaderFoldsCommentsAndBoundsItsLines)
{
    const std::string longue(3000, 'a');
    const std::string chemin =
        Ecrit("lignes.abc", "ab % comment\r\n%whole line\ncd\\\nef%%g\n\t\\123xy\r\r" + longue + "\n");
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    std::vector<char> ligne(kTailleLigneABC);
    std::vector<std::string> lignes;
    Boolean encore = true;
    while (encore) {
        encore = LitLigneABC(ligne.data());
        lignes.push_back(ligne.data());
    }
    CloseFile();
    ASSERT_GE(lignes.size(), 7u);
    EXPECT_EQ(lignes[0], "ab ") << "a comment drops the rest of its line";
    EXPECT_EQ(lignes[1], "\xFF") << "a comment line is marked";
    EXPECT_EQ(lignes[2], "cd") << "a backslash before the line end continues nothing here";
    EXPECT_EQ(lignes[3], "ef%g");
    EXPECT_EQ(lignes[4], " xy\r");
    EXPECT_EQ(lignes[5], "\r");
    EXPECT_EQ(lignes[6].size(), 2046u);
}

// ---------------------------------------------------------------------------
// Bars, marks and parts

TEST_F(Abc, BarsTakeTheLengthOfTheirMusic)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C D E | C D E F | G4 |")), 1);
    SignatureMesure s;
    GetSignatureMesure(P(), 0, &s);
    EXPECT_EQ(GetDureeMesure(P(), 0), 120960);
    EXPECT_EQ(s.numerateurAffiche, 4);
    EXPECT_EQ(s.denominateurAffiche, 4);
    EXPECT_EQ(GetDureeMesure(P(), 1), 161280);
    EXPECT_EQ(GetDureeMesure(P(), 2), 161280);

    // 2520 ticks short of 4/4 and no note value divides the bar: a rest
    // completes it.
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C3 D/ E/4 F/8 G/16 | A4 |")), 1);
    EXPECT_EQ(Elements(), "60@0/120960 62@120960/20160 64@141120/10080 65@151200/5040 67@156240/2520 "
                          "-1@158760/2520 69@161280/161280");
    EXPECT_EQ(GetDureeMesure(P(), 0), 161280);
}

TEST_F(Abc, MeterChangesAndLineEndsInTheMusic)
{
    // A meter met in the music changes the time signature from its bar on.
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "C D E F |\nM:3/4\nG A B | c3 |")), 1);
    EXPECT_EQ(GetDureeMesure(P(), 0), 161280);
    EXPECT_EQ(GetDureeMesure(P(), 1), 120960);
    EXPECT_EQ(GetDureeMesure(P(), 2), 120960);
    // Lines that end with a carriage return after a bar line break the
    // system after that bar (from the second bar on); line feeds alone
    // mark none.
    auto Sauts = [this]() {
        std::string r;
        const EltMesure *m = (const EltMesure *)*(*P())->tablesMesures[0];
        for (int16_t b = 0; b < (*P())->nbMesures; b++)
            r += m[b].optionsBarre[0] ? '1' : '0';
        return r;
    };
    ASSERT_EQ(Importe("X:1\r\nT:Lines\r\nM:4/4\r\nL:1/4\r\nK:C\r\nC D E F |\r\nG A B c |\r\nc B A G |\r\n"), 1);
    EXPECT_EQ(Sauts().substr(0, 3), "011");
    ASSERT_EQ(Importe("X:1\nT:Lines\nM:4/4\nL:1/4\nK:C\nC D E F |\nG A B c |\nc B A G |\n"), 1);
    EXPECT_EQ(Sauts().substr(0, 3), "000");
}

TEST_F(Abc, RepeatsAndEndingsBecomeMarks)
{
    ASSERT_EQ(Importe(Air("M:4/4\nL:1/4\nK:C\n", "|: C D E F |1 G A B c :|2 c B A G |]")), 1);
    std::vector<std::string> marques;
    for (int16_t i = 0; i < GetNbRenvois(P()); i++) {
        const Renvoi *r = GetRenvoi(P(), i);
        std::string m = "bar " + std::to_string(r->mesure) + " kind " + std::to_string(r->genre);
        if (r->genre == kRenvoiDebutVolta)
            for (int k = 0; k < kNbDrapeauxRenvoi; k++)
                if (r->passages[k])
                    m += " ending " + std::to_string(k + 1);
        marques.push_back(m);
    }
    const std::vector<std::string> attendues = {
        "bar 0 kind 13", "bar 1 kind 11 ending 1", "bar 1 kind 12", "bar 1 kind 14",
        "bar 2 kind 11 ending 2", "bar 2 kind 12", "bar 2 kind 10"};
    EXPECT_EQ(marques, attendues);
    // Played: the first bar twice, the first ending then the second.
    const std::vector<Note> notes = NotesJouees(P());
    std::string hauteurs;
    for (const Note &n : notes)
        hauteurs += std::to_string(n.hauteur) + " ";
    EXPECT_EQ(hauteurs, "60 62 64 65 67 69 71 72 60 62 64 65 72 71 69 67 ");
}

TEST_F(Abc, PartOrdersPlayTheirParts)
{
    const std::string parties = "X:1\nT:Parts\nM:4/4\nL:1/4\nK:C\nP:%s\nP:A\nC4|\nP:B\nD4|\nP:C\nE4|\n";
    struct Cas {
        const char *ordre;
        int32_t resultat;
        const char *hauteurs;
    } cas[] = {{"(AB)2C", 1, "60 62 60 62 64"}, {"(AB)C", 1, "60 62 64"}, {"A3 B", 1, "60 60 60 62"},
               {"A0 BC", 1, "62 64"},           {"AABB", 1, "60 60 62 62"}, {"A.B", 1, "60"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ordre);
        char texte[512];
        snprintf(texte, sizeof texte, parties.c_str(), c.ordre);
        EXPECT_EQ(Importe(texte), c.resultat);
        EXPECT_EQ(Hauteurs(), c.hauteurs);
    }
    // One after the other in time, each part with the tune's unit length.
    char texte[512];
    snprintf(texte, sizeof texte, parties.c_str(), "AABB");
    ASSERT_EQ(Importe(texte), 1);
    EXPECT_EQ(Elements(), "60@0/161280 60@161280/161280 62@322560/161280 62@483840/161280");
}

// Every syllable of a verse reaches its note, in the shapes ABC 2.1 and
// other programs' files give "w:" lines: "|" going on to the next bar
// (after a hyphen too), a bar a music line starts inside, a "w:" line
// continued with "\\" or "+:", "_" holding a syllable over the next note,
// "*" skipping one, a hyphen or an underscore at the end. Each bar's text
// of each verse, "/" between bars and "#" between verses.
TEST_F(Abc, EveryVerseKeepsItsLastSyllableInEveryShapeOfItsLines)
{
    const struct {
        const char *corps, *attendu;
    } cas[] = {
        // Bars of 3, 6, 5 (a slur), 6 and 1 notes, as voices.abc of abcm2ps.
        {"EEE|C3E EEFF|(D2F3) FFF|E3C EEDD|C4 z|]\n"
         "w:Ka-na a |rin, ka-na a rin be-|pred,* rag an Ao-|trou en-eus va zan-tel-|let.\n"
         "w:E\xc3\xb1 eo va|nerz, e\xc3\xb1 eo i-vez va|Zad,*    e\xc3\xb1 eo va|han, ka-na a rin e     |hloar.\n",
         "Ka-na a/rin, ka-na a rin be-/pred,  rag an Ao-/trou en-eus va zan-tel-/let.#"
         "E\xc3\xb1 eo va/nerz, e\xc3\xb1 eo i-vez va/Zad,  e\xc3\xb1 eo va/han, ka-na a rin e/hloar."},
        // The last bar of a music line goes on in the next, as demo.abc of
        // abcmidi.
        {"g2|e2g2g3g|f2a2a3a|g2g2f2g2|e6\nw:As I walked out on So-uth Street, a fair maid I did meet\n"
         "g2|c3cc2g2|b2a2a3a|g3gf2d2|c8|]\nw:Who asked me please to see her home, she lived on Blee-cker Street\n",
         "As/I walked out on/So-uth Street, a/fair maid I did/meet Who/asked me please to/see her home, she/"
         "lived on Blee-cker/Street"},
        {"L:1/4\nCDEF|GABc|\nw:one two three four \\\nw:five six se-ven\n", "one two three four/five six se-ven"},
        {"L:1/4\nCDEF|GABc|\nw:one two three four\n+:five six se-ven\n", "one two three four/five six se-ven"},
        {"L:1/4\nCDEF|GABc|\nw:one two three four|\nw:uno dos tres cua-|\n", "one two three four#uno dos tres cua-"},
        {"L:1/4\nCDEF|GABc|\nw:one two * four | * six se-ven\n", "one two  four/ six se-ven"},
        {"L:1/4\nCDEF|GABc|cBAG|\nw:one two* four|five six | se-ven\n", "one two  four/five six/se-ven"},
        {"L:1/4\nCDEF|GABc|\nw:one_ three four five six se-ven-\n", "one_ three four/five six se-ven-"},
        {"L:1/4\nCDEF|GABc|\nw:one two three four five six seven__\n", "one two three four/five six seven_"},
        {"L:1/4\nCDEF|GABc|\nw:one~two three four five six se-ven x\n", "one^two three four five/six se-ven x"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.corps);
        ASSERT_EQ(Importe(Air("M:4/4\nL:1/8\nK:C\n", c.corps)), 1);
        PorteeHdl p = Portee();
        const int16_t nb = (*P())->nbMesures;
        std::string verses;
        for (int16_t v = 0; v < 2; v++) {
            std::string verse;
            for (int16_t b = 0; b < nb; b++) {
                char t[kTailleTexteElement];
                GetTexteElementPortee(p, 1, b, v, t, nullptr);
                verse += (b ? "/" : "") + std::string(t);
            }
            while (!verse.empty() && verse.back() == '/')
                verse.pop_back();
            if (!verse.empty())
                verses += (v ? "#" : "") + verse;
        }
        EXPECT_EQ(verses, c.attendu);
    }
}

// ---------------------------------------------------------------------------
// Against abc2midi

TEST_F(Abc, TunesPlayTheNotesAbc2midiPlays)
{
    // abc2midi's own chord strum is turned off in each tune's header (an
    // "I:" field, information text to the import).
    const std::string fichier = "X:1\nT:Broken and triplets\nM:C|\nL:1/8\nI:MIDI chordattack 0\nK:G\n"
                                "A>B c<d (3efg f2 | [CEG]2 ^c d =c c e2 z2 |\n"
                                "G2- G2 (3:2:2AB c4 | F2 f2 F,2 f'2 |]\n"
                                "\n"
                                "X:2\nT:Jig\nM:6/8\nL:1/8\nQ:3/8=60\nK:Em\n"
                                "|: E2F G2A | B2e dBA | G2E FED |1 E3 E2D :|2 E3- E3 |]\n"
                                "\n"
                                "X:3\nT:Waltz in parts\nM:3/4\nL:1/16\nP:AABB\nK:F\n"
                                "P:A\nC4 F4 A4 | B4 A4 G4 | F12 |\n"
                                "P:B\nc4 B4 A4 | G8 =B4 | c12 |\n";
    const std::string chemin = Ecrit("trois.abc", fichier);
    for (int16_t index = 0; index < 3; index++) {
        SCOPED_TRACE(index);
        std::vector<Note> attendues;
        bool absent = false;
        if (!NotesAbc2midi(chemin, index + 1, &attendues, &absent)) {
            if (absent)
                GTEST_SKIP() << "abc2midi or python3-mido is not installed";
            FAIL();
        }
        ASSERT_EQ(Importe(fichier, index, "trois.abc"), 1);
        const std::vector<Note> notes = NotesJouees(P());
        EXPECT_EQ(Decrit(notes), Decrit(attendues));
    }
}

// ---------------------------------------------------------------------------
// Files that are not what they say

TEST_F(Abc, HostileFilesGiveAMessageOrADroppedNoteNeverACrash)
{
    DesactiveAvertissements();
    const std::string enorme(200000, 'c');
    const char *corps[] = {"M:3/0\nK:C\nCDEF|\n",
                           "L:1/0\nK:C\nCDEF|\n",
                           "K:C\nA>>>>>>>>>>>>>>>>B C|\n",
                           "K:C\nc'''''''''''''''' d|\n",
                           "K:C\nC,,,,,,,, D|\n",
                           "K:C\n(1abc (0abc (99:99:99abc (16:2abc d|\n",
                           "K:C\n%STAVE 999 'x'@ C D|\n",
                           "K:C\n%INSTR 'x' 300 5 @ C D|\n",
                           "K:C\nA/0 B//////// c99999999999 d|\n",
                           "K:C\n\"unterminated chord name C D|\n",
                           "K:C\n@KEY@@DIV3/0@@NLG0/0@@TMP1/0=0@ C|\n"};
    for (const char *c : corps) {
        SCOPED_TRACE(c);
        ASSERT_GE(Importe(std::string("X:1\nT:Hostile\n") + c), 0);
        PorteeHdl p = Portee();
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            EXPECT_GE(e.duree, 1u);
            EXPECT_LE(e.hauteur, 127);
        }
    }
    // Out of range octaves drop their note; the next note stays.
    ASSERT_EQ(Importe("X:1\nT:Octaves\nK:C\nL:1/4\nM:4/4\nc'''''''''''''''' d C,,,,,,,, D|\n"), 1);
    EXPECT_EQ(Hauteurs(), "74 62");
    // An unknown staff kind and a channel out of range change nothing.
    ASSERT_EQ(Importe("X:1\nT:Staff\nK:C\n%STAVE 999 'x'@ %INSTR 'y' 300 5 @C D|\n"), 1);
    EXPECT_EQ((*Portee())->type, (uint32_t)kPorteeStandard);
    EXPECT_STRNE((*Portee())->nom, "x");
    ASSERT_EQ(Importe("X:1\nT:Huge\nK:C\nL:1/64\n" + enorme + "|\n"), 1);
    EXPECT_GT((*Portee())->nbElements, 1000);
    // No tune: a message and nothing built.
    EXPECT_EQ(Importe("just text\n"), 0);
    // A "%%" directive inside a tune is no music, whichever way the tune
    // is chosen.
    ASSERT_EQ(Importe("X:1\nT:Directive\nL:1/4\nK:C\n%%MIDI program 1\nC D|\n"), 1);
    EXPECT_EQ(Hauteurs(), "60 62");
    // A tune index past the file's tunes.
    EXPECT_EQ(Importe(Air("K:C\n", "CDEF|"), 3), 0);
}

namespace {

std::string Fixture(const std::string &nom)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/tests/fixtures/abc/" + nom, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

} // namespace

// Heavy and hostile files: each opens (or is refused with a message) in
// well under 5 s of processor time and 4 GB, in the sanitizer build.
TEST_F(Abc, HeavyAndHostileFilesOpenOrAreRefusedQuickly)
{
    std::string collection;
    for (int i = 0; i < 250000; i++)
        collection += "X:" + std::to_string(i) + "\nT:t" + std::to_string(i) + "\nK:C\nCDEF|\n\n";
    std::string voix = "X:1\nM:4/4\nL:1/4\nK:C\n";
    for (int i = 0; i < 10000; i++)
        voix += "V:" + std::to_string(i) + "\nA|\n";
    struct Cas {
        const char *nom;
        std::string texte;
        int32_t index;
        int32_t resultat;
        int32_t portees;     // staves at most, -1 for any
        size_t messages;     // messages expected
        double secondes;     // the bound on the import's time
    } cas[] = {
        // A note line, L: and K: fields, repeated, CR line ends: the bar
        // marks stayed inside the notated table. Each of its thousands of
        // long bars changes the time signature of two bars, which costs
        // those bars only.
        {"bar marks past the table", Fixture("hostile/abc_seg_1400.abc"), -1, 1, -1, 0, 5.0},
        // A quarter of a million tunes: indexed, the last one chosen by its
        // index past the 16-bit range.
        {"tune collection", collection, 249999, 1, -1, 0, 5.0},
        {"a thousand voices", Fixture("hostile/abc_voices_1000.abc"), 0, 1, kNbMaxVoixABC + 1, 1, 5.0},
        {"ten thousand voices", voix, 0, 1, kNbMaxVoixABC + 1, 1, 5.0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_FALSE(c.texte.empty());
        RemetAZeroRapportsErreurs();
        const std::string chemin = Ecrit("lourd.abc", c.texte);
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        const entrees_hostiles::ChronoCalcul calcul;
        ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
        const int32_t resultat = ChargeFichierABC(doc, c.index);
        CloseFile();
        const double secondes = calcul.Secondes();
        EXPECT_EQ(resultat, c.resultat);
        EXPECT_LT(secondes, c.secondes);
        if (c.portees >= 0) {
            EXPECT_LE((*P())->nbPortees, c.portees);
        }
        EXPECT_EQ((size_t)GetNbRapportsErreurs(), c.messages) << GetDernierRapportErreur();
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        EXPECT_LT(usage.ru_maxrss, 4L * 1024 * 1024) << "kilobytes";
        if (c.index == 249999) {
            EXPECT_STREQ(doc->natif.titres[0].texte, "t249999");
            EXPECT_EQ(Hauteurs(), "60 62 64 65");
        }
    }
}

namespace {

// The notes of a MIDI file as python3-mido reads them, at 40320 a quarter.
std::vector<Note> NotesMidi(const std::string &mid)
{
    std::vector<abc_joue_test::NoteTenueMido> lues;
    std::string texte;
    EXPECT_TRUE(abc_joue_test::NotesTenuesMido(mid, &lues, &texte)) << texte;
    std::vector<Note> notes;
    for (const abc_joue_test::NoteTenueMido &n : lues)
        notes.push_back({n.hauteur, n.debut * 40320 / n.tpb, n.duree * 40320 / n.tpb});
    abc_joue_test::Trie(notes);
    return notes;
}

// The pitches of a MIDI file's notes with the channels they sound on
// (0-based), each pair once: "60:0 65:9".
std::string CanauxNotes(const std::string &mid)
{
    std::string texte;
    EXPECT_EQ(abc_joue_test::Lance({"/usr/bin/python3", "-c",
                                    "import sys, mido\n"
                                    "s = set()\n"
                                    "for tr in mido.MidiFile(sys.argv[1]).tracks:\n"
                                    "    for m in tr:\n"
                                    "        if m.type == 'note_on' and m.velocity > 0: s.add((m.note, m.channel))\n"
                                    "print(' '.join('%d:%d' % p for p in sorted(s)))\n",
                                    mid},
                                   &texte),
              0)
        << texte;
    while (!texte.empty() && texte.back() == '\n')
        texte.pop_back();
    return texte;
}

// The notes of `attendues` not found in `notes` (same pitch, onset within
// a 32nd of a beat), and those of `notes` left over.
std::string Ecarts(const std::vector<Note> &attendues, const std::vector<Note> &notes, size_t *trouvees)
{
    std::vector<bool> pris(notes.size(), false);
    std::string manquantes, en_trop;
    *trouvees = 0;
    for (const Note &a : attendues) {
        bool vu = false;
        for (size_t k = 0; k < notes.size() && !vu; k++)
            if (!pris[k] && notes[k].hauteur == a.hauteur && std::llabs(notes[k].debut - a.debut) <= 40320 / 32) {
                pris[k] = true;
                vu = true;
            }
        if (vu)
            (*trouvees)++;
        else
            manquantes += std::to_string(a.hauteur) + "@" + std::to_string(a.debut) + " ";
    }
    for (size_t k = 0; k < notes.size(); k++)
        if (!pris[k])
            en_trop += std::to_string(notes[k].hauteur) + "@" + std::to_string(notes[k].debut) + " ";
    return (manquantes.empty() ? "" : "missing " + manquantes) + (en_trop.empty() ? "" : "extra " + en_trop);
}

} // namespace

// ABC files as other programs read them: each fixture opened through the
// open dispatch with its tune index, saved as MIDI through the save
// routine, holds every note abc2midi plays of the same tune, at its time,
// and nothing more.
TEST_F(Abc, FixturesPlayAsAbc2midiPlaysThem)
{
    struct Cas {
        const char *fichier;
        int16_t index;
        int x;
    } cas[] = {
        {"abc_leakL.abc", 1, 2},       {"abc_deco.abc", 0, 1},        {"abc_inline.abc", 0, 1},
        {"abc_cont.abc", 0, 1},        {"abc_p_a.abc", 0, 1},         {"abc_p_b.abc", 0, 1},
        {"abc_pickup.abc", 0, 1},      {"abc_short44.abc", 0, 1},     {"abc_broken_slur.abc", 0, 1},
        {"abc_chordtie.abc", 0, 1},    {"abc_midichan10.abc", 0, 1},  {"abc_graces_trills.abc", 0, 1},
    };
    DesactiveAvertissements();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fichier);
        const std::string chemin = Ecrit(c.fichier, Fixture(c.fichier));
        std::vector<Note> attendues;
        bool absent = false;
        ASSERT_TRUE(NotesAbc2midi(chemin, c.x, &attendues, &absent)) << "abc2midi and python3-mido are needed";
        ASSERT_FALSE(attendues.empty());
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), c.index, false, kTypeDetecte, 0, true, true), 1);
        const std::string mid = Dossier() + "/" + c.fichier + ".mid";
        ASSERT_EQ(SauveDocumentVersChemin(doc, mid.c_str(), kTypeMidi, 0, false), 1);
        const std::vector<Note> notes = NotesMidi(mid);
        size_t trouvees = 0;
        EXPECT_EQ(Ecarts(attendues, notes, &trouvees), "");
        if (strcmp(c.fichier, "abc_midichan10.abc") == 0) {
            // The drum voice sounds its own keys on the percussion channel,
            // as in abc2midi's file; the melody stays off it.
            EXPECT_EQ(CanauxNotes(mid), "60:0 62:0 64:0 65:0 65:9");
            EXPECT_EQ(CanauxNotes(Dossier() + "/abc2midi-1.mid"), "60:0 62:0 64:0 65:0 65:9");
        }
    }
}

// Every tune of Debian's abcmidi examples: the notes abc2midi plays (its
// accompaniment of the chord names left out, as the program shows the
// names and plays none) are found in the program's MIDI export of the same
// tune, grace notes and the runs of trills included. Each tune is
// reported; a tune abc2midi itself cannot play (an error of its own) is
// listed, not counted.
TEST_F(Abc, DebiansAbcmidiExamplesPlayAsAbc2midiPlaysThem)
{
    std::vector<std::string> fichiers;
    if (FILE *ls = popen("ls /usr/share/doc/abcmidi/examples/*.abc 2>/dev/null", "r")) {
        char nom[1024];
        while (fgets(nom, sizeof nom, ls)) {
            std::string n(nom);
            while (!n.empty() && (n.back() == '\n' || n.back() == '\r'))
                n.pop_back();
            fichiers.push_back(n);
        }
        pclose(ls);
    }
    ASSERT_FALSE(fichiers.empty()) << "the abcmidi package installs its examples";
    DesactiveAvertissements();
    size_t attenduesTotal = 0, trouveesTotal = 0;
    std::string rapport, ecartes;
    for (const std::string &fichier : fichiers) {
        std::ifstream in(fichier, std::ios::binary);
        std::ostringstream o;
        o << in.rdbuf();
        // abc2midi's performance of its own is turned off, so that the
        // notes compared are those the tune writes: its drum pattern and
        // drone, the strum of its chords, its broken-rhythm ratio, its
        // temperaments and grace-note timing, and the swing it gives the
        // tunes whose rhythm field says hornpipe.
        std::string texte;
        {
            static const char *const kInterpretation[] = {
                "%%MIDI drumon", "%%MIDI droneon", "%%MIDI chordattack", "%%MIDI ratio", "%%MIDI temperament",
                "%%MIDI gracedivider", "R:"};
            std::istringstream tout(o.str());
            for (std::string ligne; std::getline(tout, ligne);) {
                bool garde = true;
                for (const char *d : kInterpretation)
                    garde = garde && ligne.compare(0, strlen(d), d) != 0;
                if (garde)
                    texte += ligne + "\n";
                // abc2midi strums a chord by default, each note later than
                // the one below it: every tune asks it not to.
                if (ligne.compare(0, 2, "X:") == 0)
                    texte += "%%MIDI chordattack 0\n";
            }
        }
        const std::string nom = fichier.substr(fichier.rfind('/') + 1);
        const std::string chemin = Ecrit(nom, texte);
        // The tunes by their "X:" lines, in file order.
        std::vector<int> numeros;
        std::istringstream lignes(texte);
        for (std::string ligne; std::getline(lignes, ligne);)
            if (ligne.compare(0, 2, "X:") == 0)
                numeros.push_back(atoi(ligne.c_str() + 2));
        for (size_t k = 0; k < numeros.size(); k++) {
            const std::string tune = nom + " X:" + std::to_string(numeros[k]);
            const std::string reference = Dossier() + "/reference.mid";
            unlink(reference.c_str());
            std::string journal;
            abc_joue_test::Lance({"abc2midi", chemin, std::to_string(numeros[k]), "-NGUI", "-o", reference},
                                 &journal);
            std::vector<Note> attendues = NotesMidi(reference);
            if (journal.find("Error") != std::string::npos || attendues.empty()) {
                ecartes += tune + " ";
                continue;
            }
            if (doc)
                LibereDocumentNatif(doc);
            doc = AlloueDocument();
            ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), (int16_t)k, false, kTypeDetecte, 0, true, true), 1)
                << tune;
            const std::string mid = Dossier() + "/programme.mid";
            ASSERT_EQ(SauveDocumentVersChemin(doc, mid.c_str(), kTypeMidi, 0, false), 1) << tune;
            size_t trouvees = 0;
            const std::string ecarts = Ecarts(attendues, NotesMidi(mid), &trouvees);
            if (getenv("BREVANO_ABC_ECARTS"))
                printf("%s %s\n", tune.c_str(), ecarts.c_str());
            attenduesTotal += attendues.size();
            trouveesTotal += trouvees;
            rapport += tune + ": " + std::to_string(trouvees) + "/" + std::to_string(attendues.size()) + "\n";
        }
    }
    ASSERT_GT(attenduesTotal, 0u);
    const double part = 100.0 * (double)trouveesTotal / (double)attenduesTotal;
    printf("%s%.1f %% of abc2midi's notes found; not played by abc2midi: %s\n", rapport.c_str(), part,
           ecartes.c_str());
    // What is left: abc2midi's temperaments and microtonal accidentals,
    // which it plays as notes of their own.
    EXPECT_GE(part, 95.0) << rapport;
}

// ---------------------------------------------------------------------------
// The tune list

namespace {

std::vector<std::string> gLignes;
int16_t gLigne = 1;
int16_t gItem = 1;

void Choisit(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    ListHandle liste = GetListeMorceauxABC();
    gLignes.clear();
    for (int16_t i = 0; liste && i < GetNbLignesListe(liste); i++) {
        char texte[kMaxTexteCellule + 1];
        GetTexteLigne(liste, i, texte);
        gLignes.push_back(texte);
    }
    if (liste) {
        DeselectToutesLignes(liste);
        SelectLigne(liste, gLigne);
    }
    SetChoixDialogueForce(gItem, 0);
}

struct AbcListe : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        SetReponseQuestions(true);
        ProcIdleDialogue = Choisit;
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
    int32_t Ouvre(uint16_t *reference)
    {
        const std::string chemin = Ecrit("trois.abc", "X:4\nT:First\nK:C\nCDEF|\n\nX:7\nT:Second\nT:air\nK:C\n"
                                                      "GABc|\n\nX:9\nT:Third\nK:C\ncBAG|\n");
        doc = AlloueDocument();
        snprintf(doc->titre, sizeof doc->titre, "trois.abc");
        if (!OpenFile(chemin.c_str(), "rb"))
            return -1;
        const int32_t r = ChargeFichierABC(doc, -1, reference);
        CloseFile();
        return r;
    }
    SDoc *doc = nullptr;
};

} // namespace

TEST_F(AbcListe, TheChosenTuneOpensUnderItsTitle)
{
    gLigne = 1;
    gItem = 1;
    uint16_t reference = 0;
    ASSERT_EQ(Ouvre(&reference), 1);
    // Each row under its tune's "X:" number.
    EXPECT_EQ(gLignes, (std::vector<std::string>{"4 First", "7 Second air", "9 Third"}));
    EXPECT_EQ(reference, 7) << "the chosen tune's X: number";
    EXPECT_STREQ(doc->titre, "Second.abc");
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    ASSERT_GE((*p)->nbElements, 4);
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[0].hauteur, 67);
}

TEST_F(AbcListe, CancelBuildsNothing)
{
    gItem = 2;
    EXPECT_EQ(Ouvre(nullptr), 0);
    EXPECT_STREQ(doc->titre, "trois.abc");
}

}  // namespace bre_abc_test
