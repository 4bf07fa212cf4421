// Accordion definition files: what the writer leaves out, the reader's
// bounds on indices and rank counts coming from a file, and a round trip.
#include "DefAccordeon.h"
#include "BreDossiers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace def_accordeon_test {

namespace {

// The folder comes from TMPDIR, with /tmp when it is not set. A name ending in a slash gives a
// folder prefix that more names can be added to, as the installation test does.
std::string Chemin(const char *nom) { return std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + nom; }

// A file that cannot be opened gives an empty string, the same as an empty file, so the tests
// check the writer's result before they look at the text.
std::string Contenu(const std::string &chemin)
{
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Lines whose first word is `mot`, with the leading blanks removed.
std::string Lignes(const std::string &texte, const std::string &mot)
{
    std::istringstream in(texte);
    std::string ligne, r;
    while (std::getline(in, ligne)) {
        // A blank line has no first word. It must be skipped here, because substr would throw if
        // it were given npos as its start.
        const size_t debut = ligne.find_first_not_of(" \t");
        if (debut == std::string::npos)
            continue;
        ligne = ligne.substr(debut, ligne.find_last_not_of(" \t") + 1 - debut);
        // The word must end the line or be followed by a space, so a longer keyword that merely
        // begins with `mot` is not taken. A line shorter than `mot` fails the comparison first,
        // which keeps the index that follows in range.
        if (ligne.compare(0, mot.size(), mot) == 0 && (ligne.size() == mot.size() || ligne[mot.size()] == ' '))
            r += ligne + "\n";
    }
    // The lines keep their file order and each ends with a newline, so one string comparison
    // checks their text, their number and their order.
    return r;
}

TEST(DefAccordeon, TrebleRankZeroOnlyWritesOneRankAndSkipsEmptyRows)
{
    DefAccordeon d;
    memset(&d, 0, sizeof d);
    strcpy(d.nomFr, "Diato");
    d.nbRangeesMainDroite = 1;
    d.mainDroite[2][0] = {60, 62};
    // A single nonzero note is enough for the cell to be written, and its zero is written too:
    // "IdxRangee 0 0 67".
    d.mainDroite[5][0] = {0, 67};
    d.mainDroite[7][1] = {70, 71}; // beyond the rank count: not written
    strcpy(d.nomsRangees[2], "Tierce");
    const std::string f = Chemin("a.acc");
    ASSERT_TRUE(EcritDefinitionAccordeon(f.c_str(), &d));
    const std::string t = Contenu(f);
    EXPECT_EQ(Lignes(t, "NbRangeesMainDroite"), "NbRangeesMainDroite 1\n");
    // Row 7 has its only notes in rank 1, which a count of 1 leaves out, so the row counts as
    // empty and gets no opening line either.
    EXPECT_EQ(Lignes(t, "DebutLigneMainDroite"), "DebutLigneMainDroite 2\nDebutLigneMainDroite 5\n");
    EXPECT_EQ(Lignes(t, "IdxRangee"), "IdxRangee 0 60 62\nIdxRangee 0 0 67\n");
    EXPECT_EQ(Lignes(t, "NomRangee"), "NomRangee 2 \"Tierce\"\n");
    EXPECT_EQ(Lignes(t, "DebutLigneMainGauche"), "") << "no bass button has a note";
}

TEST(DefAccordeon, RoundTripKeepsEveryWrittenField)
{
    DefAccordeon d;
    memset(&d, 0, sizeof d);
    strcpy(d.nomFr, "Chromatique");
    strcpy(d.nomGb, "Chromatic");
    strcpy(d.commentaire, "three ranks");
    strcpy(d.libPousse, "Push");
    strcpy(d.libTire, "Pull");
    strcpy(d.libMainGauche, "Bass");
    d.baseNum = 3;
    d.nbRangeesMainDroite = 3;
    d.nbRangeesMainGauche = 2;
    // Rows 0 and 15 and rank 2 are the ends of the treble array, and -5 checks that a note keeps
    // its sign through the text.
    d.mainDroite[0][2] = {-5, 100};
    d.mainDroite[15][1] = {48, 50};
    strcpy(d.mainGauche[7][1].notePousse, "Do");
    strcpy(d.mainGauche[7][1].textePousse, "C maj");
    strcpy(d.mainGauche[7][1].noteTire, "Sol");
    strcpy(d.mainGauche[7][1].texteTire, "G 7");
    strcpy(d.nomsRangees[0], "Outer");
    const std::string f = Chemin("b.acc");
    ASSERT_TRUE(EcritDefinitionAccordeon(f.c_str(), &d));
    DefAccordeon lu;
    // The target starts full of 0x55, so the reader has to clear whatever the file does not
    // mention. A cell left as it was would differ from the zeros in `d`.
    memset(&lu, 0x55, sizeof lu);
    ASSERT_TRUE(LitDefinitionAccordeon(f.c_str(), &lu));
    const unsigned char *a = (const unsigned char *)&d, *b = (const unsigned char *)&lu;
    size_t premier = 0;
    // Comparing raw bytes also covers what follows the end of each text. The index reached is the
    // offset of the first difference in the structure, or its full size when there is none.
    while (premier < sizeof d && a[premier] == b[premier])
        premier++;
    EXPECT_EQ(premier, sizeof d) << "first differing byte";
}

TEST(DefAccordeon, ReaderIgnoresOutOfRangeIndicesAndBoundsRankCounts)
{
    // Row 9 of the bass side and row 16 of the treble side do not exist;
    // negative rows and ranks must not reach the arrays either.
    const std::string f = Chemin("c.acc");
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before the reader opens it.
    std::ofstream(f) << "DebutAccordeon\n"
                        " NbRangeesMainDroite 7\n NbRangeesMainGauche -2\n"
                        " Comment \"" << std::string(100, 'x') << "\"\n"
                        " NomRangee -1 \"Bad\"\n NomRangee 3 \"Bad\"\n"
                        " DebutLigneMainGauche 9\n  IdxRangee 0 \"Do\" \"C\" \"Re\" \"D\"\n FinLigneMainGauche\n"
                        " DebutLigneMainGauche -1\n  IdxRangee 0 \"Do\" \"C\" \"Re\" \"D\"\n FinLigneMainGauche\n"
                        " DebutLigneMainGauche 1\n  IdxRangee -1 \"Do\" \"C\" \"Re\" \"D\"\n"
                        "  IdxRangee 2 \"Mi\" \"E\" \"Fa\" \"F\"\n FinLigneMainGauche\n"
                        " DebutLigneMainDroite 16\n  IdxRangee 0 60 61\n FinLigneMainDroite\n"
                        " DebutLigneMainDroite -3\n  IdxRangee 0 60 61\n FinLigneMainDroite\n"
                        " DebutLigneMainDroite 4\n  IdxRangee -1 60 61\n  IdxRangee 3 60 61\n"
                        "  IdxRangee 1 300 62\n FinLigneMainDroite\n"
                        " IdxRangee 0 1 2\n"
                        "FinAccordeon\n";
    DefAccordeon d;
    ASSERT_TRUE(LitDefinitionAccordeon(f.c_str(), &d));
    EXPECT_EQ(d.nbRangeesMainDroite, 3);
    EXPECT_EQ(d.nbRangeesMainGauche, 0);
    // The 100 characters are cut to 63, which leaves a place for the terminating zero.
    EXPECT_EQ(strlen(d.commentaire), 63u);
    DefAccordeon attendu;
    // The expected definition starts from zeros, so a value stored by any refused row or rank, or
    // by the IdxRangee outside a row, makes the final comparison fail.
    memset(&attendu, 0, sizeof attendu);
    attendu.nbRangeesMainDroite = 3;
    memcpy(attendu.commentaire, d.commentaire, sizeof d.commentaire);
    // This cell is kept although the bass rank count was brought up to 0: the reader checks a rank
    // against the array, not against the count in the file.
    strcpy(attendu.mainGauche[1][2].notePousse, "Mi");
    strcpy(attendu.mainGauche[1][2].textePousse, "E");
    strcpy(attendu.mainGauche[1][2].noteTire, "Fa");
    strcpy(attendu.mainGauche[1][2].texteTire, "F");
    // 300 is 256 + 44, so the stored note is 44.
    attendu.mainDroite[4][1] = {(int8_t)(300 & 0xFF), 62}; // kept as its low byte
    EXPECT_EQ(memcmp(&d, &attendu, sizeof d), 0);
}

TEST(DefAccordeon, RankCountsAboveThreeDoNotDriveTheWriter)
{
    DefAccordeon d;
    memset(&d, 0, sizeof d);
    d.nbRangeesMainDroite = 200;
    d.nbRangeesMainGauche = 200;
    d.mainDroite[0][2] = {60, 0};
    d.mainDroite[1][0] = {0, 0};
    d.mainDroite[1][1] = {0, 0};
    d.mainDroite[1][2] = {0, 0};
    // The byte after rank 2 of row 0 is row 1's rank 0: a writer walking
    // past rank 2 would write a fourth "IdxRangee" for it.
    d.mainDroite[1][0] = {61, 0};
    const std::string f = Chemin("d.acc");
    ASSERT_TRUE(EcritDefinitionAccordeon(f.c_str(), &d));
    const std::string t = Contenu(f);
    // The count is bounded in the text as well, not only in the loop over the ranks.
    EXPECT_EQ(Lignes(t, "NbRangeesMainDroite"), "NbRangeesMainDroite 3\n");
    EXPECT_EQ(Lignes(t, "IdxRangee"), "IdxRangee 2 60 0\nIdxRangee 0 61 0\n");
}

TEST(DefAccordeon, MissingFileFailsAndLeavesTheDefinitionZeroed)
{
    DefAccordeon d;
    // The nonzero fill shows that the failing call clears the definition itself.
    memset(&d, 0x41, sizeof d);
    EXPECT_FALSE(LitDefinitionAccordeon(Chemin("absent.acc").c_str(), &d));
    DefAccordeon zero;
    memset(&zero, 0, sizeof zero);
    EXPECT_EQ(memcmp(&d, &zero, sizeof d), 0);
}

} // namespace

TEST(DefAccordeon, InstallationFileIsReadFromTheAccordionsFolder)
{
    const std::string racine = Chemin("install/");
    // The results are not checked, since a folder left by an earlier run serves as well.
    mkdir(racine.c_str(), 0700);
    mkdir((racine + "Accordions").c_str(), 0700);
    std::ofstream(racine + "Accordions/Accordeon.def") << "DebutAccordeon\n NomGb \"Club\"\n BaseNum 2\nFinAccordeon\n"
                                                          "DebutAccordeon\n BaseNum 5\nFinAccordeon\n";
    // LitAccordeonDef takes no path, so the installation folder has to be set before the call.
    FixeDossierInstallation(racine.c_str());
    DefAccordeon d;
    ASSERT_TRUE(LitAccordeonDef(&d));
    // The second block has no NomGb and the first one's name is still there: a new block does not
    // reset the fields it leaves out.
    EXPECT_STREQ(d.nomGb, "Club");
    EXPECT_EQ(d.baseNum, 5) << "a later block replaces earlier values";
}

}  // namespace def_accordeon_test
