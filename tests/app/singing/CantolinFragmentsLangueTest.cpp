// Fragment definitions and fragment lists of a language: the TIMBRELLE
// blocks sorted by alias, the fragment list text read and written back,
// independent copies of the definitions, and the languages' fragments
// added to a voice base with their own spectra.
#include "CantolinFragmentsLangue.h"

#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace cantolin_fragments_langue_test {

namespace {

// Three blocks come before FinFichier and one after it. The first name has twelve letters, to be
// cut, and its block has no DebutMot; the second closes its word list with a lower-case finmot;
// the third carries an alias, which sends it to the other array. UnknownKey has to be passed over
// without upsetting the rest of its block.
const char kDefinitions[] = "# definitions\n"
                            "DebutFragment\n"
                            "\tNom aaaaaaaaaaaa\n"
                            "\tDisplayName \"long display name\"\n"
                            "\tTypeLocalisation XPLOSIVEX\n"
                            "\tTaille 12 BeginTrans 3 EndTrans 4 Noise 5 TypeFragment 2\n"
                            "\tPowerStart 60 PowerMax 70 CloseLips 0.5\n"
                            "\tLibExemple \"papa\"\n"
                            "\tUnknownKey\n"
                            "FinFragment\n"
                            "DebutFragment\n"
                            "\tNom b\n\tTypeLocalisation DEBUT\n\tDebutMot a 3 b 7 finmot\n"
                            "FinFragment\n"
                            "DebutFragment\n"
                            "\tNom c\n\tAlias cc\n\tDebutMot x 1 FinMot\n"
                            "FinFragment\n"
                            "FinFichier\n"
                            "DebutFragment Nom late FinFragment\n";

// Two complete lists stand one after the other in the same text. Only the fragment "p" has
// spectral data, and neither gives a StepLength, so the tests can see both a missing spectrum and
// a default value.
const char kListe[] = "FragmentListStart\n"
                      "\tDebutFragment\n\t\tID \"p\"\n\t\tDuree 40.000\n\t\tTypeFrag 3\n"
                      "\t\tNbSpectre 1\n\t\tTailleSpectre 2\n\t\tDebutDataSpectre 5 6\n"
                      "\tFinFragment\n"
                      "FragmentListEnd\n"
                      "FragmentListStart\n"
                      "\tDebutFragment\n\t\tID \"t\"\n\t\tDuree 30.000\n\tFinFragment\n"
                      "FragmentListEnd\n";

// Joins the words in stored order as "word value;", so one string comparison checks the texts, the
// values and their order at once. An empty list gives an empty string.
std::string Mots(const DefFragment &d)
{
    std::string s;
    for (uint32_t i = 0; i < d.mots.used; i++) {
        const MotDefFragment &m = ((const MotDefFragment *)d.mots.data)[i];
        s += std::string(m.mot) + " " + std::to_string(m.valeur) + ";";
    }
    return s;
}

// The handle holds the terminating zero as well, hence the size plus one. The caller disposes of
// it.
Handle Texte(const std::string &s)
{
    Handle h = NewHandleMem((Size)s.size() + 1, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, s.c_str(), s.size() + 1);
    return h;
}

class FragmentsLangue : public ::testing::Test {
protected:
    // The count of reports is shared by the whole program, so each test starts it from zero before
    // comparing it.
    void SetUp() override { RemetAZeroRapportsErreurs(); }
    // The language table is global too. Releasing it here also covers a test that an ASSERT left
    // early.
    void TearDown() override { LibereLangues(); }
};

} // namespace

TEST_F(FragmentsLangue, DefinitionsAreSortedByAliasAndCutToTheirFields)
{
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "TIMBRELLE=d.cfg\n"}, {"d.cfg", kDefinitions}});
    ChargeLanguesEssai();
    const Langue *l = FindLangue(1);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->definitions.used, 2u) << "nothing after FinFichier";
    // Definitions with an alias are kept apart from those without, so the three blocks read give
    // two records in one array and one in the other.
    ASSERT_EQ(l->definitionsAlias.used, 1u);
    const DefFragment &a = ((const DefFragment *)l->definitions.data)[0];
    // Nine characters remain of the twelve, and likewise "long disp" of the display name.
    EXPECT_STREQ(a.Nom, "aaaaaaaaa");
    EXPECT_STREQ(a.DisplayName, "long disp");
    // XPLOSIVEX still gives the plosive kind, so the keyword is found inside a longer word.
    EXPECT_EQ(a.genre, kFragmentPlosive);
    EXPECT_EQ(a.Taille, 12);
    EXPECT_EQ(a.BeginTrans, 3);
    EXPECT_EQ(a.EndTrans, 4);
    EXPECT_EQ(a.Noise, 5);
    EXPECT_EQ(a.TypeFragment, 2);
    EXPECT_EQ(a.PowerMax, 70.0f);
    EXPECT_FLOAT_EQ(a.CloseLips, 0.5f);
    EXPECT_STREQ(a.LibExemple, "papa");
    // A definition without words of its own still receives the entry Q 500.
    EXPECT_EQ(Mots(a), "Q 500;");
    const DefFragment &b = ((const DefFragment *)l->definitions.data)[1];
    EXPECT_EQ(b.genre, kFragmentDebut);
    // The added Q goes after the words that were read: a 3 and b 7 keep their places.
    EXPECT_EQ(Mots(b), "a 3;b 7;Q 500;");
    const DefFragment &c = ((const DefFragment *)l->definitionsAlias.data)[0];
    EXPECT_STREQ(c.Alias, "cc");
    EXPECT_EQ(Mots(c), "x 1;") << "no Q in a definition with an alias";

    Darray sans, avec;
    CopieDefFragments(1, &sans, &avec);
    ASSERT_EQ(sans.used, 2u);
    DefFragment *copie = (DefFragment *)sans.data + 1;
    EXPECT_NE(copie->mots.data, b.mots.data) << "the copy's words are its own";
    // Each copied definition owns its word array, so those arrays go first; once the outer array
    // is freed their addresses are lost.
    for (Darray *d : {&sans, &avec}) {
        for (uint32_t i = 0; i < d->used; i++)
            Darray_free(&((DefFragment *)d->data)[i].mots);
        Darray_free(d);
    }
    // Read after the copies were freed: had the words been shared, this list would be gone with
    // them.
    EXPECT_EQ(Mots(b), "a 3;b 7;Q 500;");
}

TEST_F(FragmentsLangue, AMissingDefinitionsFileIsReported)
{
    // Two files are named and neither is there, yet a single report is expected, the one for the
    // definitions. The absent fragment list just leaves a null pointer in the record.
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "TIMBRELLE=absent.cfg\nFRAGMENTS=absent.txt\n"}});
    ChargeLanguesEssai();
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Config file 'absent.cfg' not found for this language"),
              std::string::npos);
    EXPECT_EQ(FindLangue(1)->fragments, nullptr);
    Darray sans, avec;
    CopieDefFragments(1, &sans, &avec);
    // Both counts are unsigned, so a sum of zero means that each one is zero.
    EXPECT_EQ(sans.used + avec.used, 0u);
    // The same copy is asked for once more with no language loaded at all. TearDown then releases
    // an already empty table, which must be harmless.
    LibereLangues();
    CopieDefFragments(1, &sans, &avec);
    EXPECT_EQ(sans.used + avec.used, 0u) << "no table: both empty";
}

TEST_F(FragmentsLangue, ListsAreGatheredAndWrittenBack)
{
    Handle texte = Texte(kListe);
    Handle liste = LitListeFragments(texte);
    // The text goes before its result is looked at, so the records can't depend on the memory it
    // was read from.
    DisposeHandleMem(texte);
    // One fragment from each of the two lists in the text, gathered into a single list in reading
    // order.
    ASSERT_EQ(GetNbFragmentsListe(liste), 2);
    const FragmentVoix *f = (const FragmentVoix *)*liste;
    EXPECT_STREQ(f[0].ID, "p");
    EXPECT_EQ(f[0].TypeFrag, 3);
    EXPECT_NE(f[0].spectres, nullptr);
    EXPECT_STREQ(f[1].ID, "t");
    // No StepLength was given in the text; 256 is the default.
    EXPECT_EQ(f[1].StepLength, 256);

    Handle ecrit = EcritListeFragments(liste);
    ASSERT_NE(ecrit, nullptr);
    // The written text ends in a zero byte counted in its size, which lets it go straight back to
    // the reader below.
    EXPECT_EQ((*ecrit)[GetTailleHandle(ecrit) - 1], 0);
    Handle relue = LitListeFragments(ecrit);
    ASSERT_EQ(GetNbFragmentsListe(relue), 2);
    EXPECT_STREQ(((const FragmentVoix *)*relue)[1].ID, "t");
    EXPECT_EQ(((const FragmentVoix *)*relue)[1].Duree, 30.0f);
    DisposeHandleMem(ecrit);
    // A fragment list has its own release function because its fragments may own spectra; a plain
    // text handle only needs DisposeHandleMem.
    LibereListeFragments(relue);

    // No list gives an empty handle and not a null one, so the caller still has something to
    // dispose of.
    Handle vide = EcritListeFragments(nullptr);
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(GetTailleHandle(vide), 0);
    DisposeHandleMem(vide);
    LibereListeFragments(liste);
}

// The languages' spectral fragments join a voice base with spectra of
// their own, so freeing the base leaves the languages' lists whole.
TEST_F(FragmentsLangue, TheLanguagesFragmentsJoinAVoiceWithTheirOwnSpectra)
{
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "FRAGMENTS=f.txt\n"}, {"f.txt", kListe}});
    // The same two fragments are given to a second language: with the voice's own Q that makes 1 +
    // 2 + 2 = 5 after the join.
    EcritLangueEssai("eng-0", {{"eng-0-setup.txt", "FRAGMENTS=f.txt\n"}, {"f.txt", kListe}});
    ChargeLanguesEssai();
    TacheEssai voix({{"Q", 6, 10}});
    AjouteFragmentsLangues(voix->fragments.fragments);
    ASSERT_EQ(GetNbFragmentsListe(voix->fragments.fragments), 5);
    const FragmentVoix *f = (const FragmentVoix *)*voix->fragments.fragments;
    // Index 0 is the voice's own Q; the fragments of the languages are appended behind it.
    EXPECT_STREQ(f[1].ID, "p");
    // Comparing addresses shows a real copy: equal contents alone would also pass if both lists
    // pointed at the same spectra.
    EXPECT_NE(f[1].spectres, ((const FragmentVoix *)*FindLangue(1)->fragments)[0].spectres);
    LibereBaseVoix(&voix->fragments);
    EXPECT_EQ(GetNbFragmentsListe(FindLangue(1)->fragments), 2);
}

}  // namespace cantolin_fragments_langue_test
