// Document models: the marks read from a title text and by the list filter
// from model files written with the native writer, the marks written at a
// save as a model, the bars of a model extended or cut, and documents made
// from a model file with the chooser's pending changes.
#include "BreModeles.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ListeSonsBase.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "Renvois.h"
#include "SINSTRUM.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"
#include "TypesPortees.h"
#include "Paths.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_modeles_test {

namespace {

// getenv gives null when the variable is unset, and a std::string must not be built from null.
std::string Tmp() { return getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp"; }

// A model file: one standard staff with bars of the given signatures, the
// title text given.
bool EcritModele(const std::string &chemin, const char *titre,
                 const std::vector<std::pair<int16_t, int16_t>> &signatures = {{4, 4}, {4, 4}})
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    bool ok = partition != nullptr;
    // With no signatures the score is left without bars. Otherwise the table grows first, the
    // count is set to match it, the signatures are filled in, and the bars are renumbered last.
    if (ok && !signatures.empty()) {
        AjouteMesuresTableCourante(partition, (int16_t)signatures.size());
        (*partition)->nbMesures = (int16_t)signatures.size();
        // This points straight into the handle's block, so it is taken after the table has grown,
        // as growing a handle may move its block.
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (size_t i = 0; i < signatures.size(); i++)
            InitSignatureMesure(&t[i].signature, signatures[i].first, signatures[i].second);
        RenumeroteMesures(partition);
    }
    PorteeHdl portee = ok ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    AppliqueHauteurParDefautPortee(portee);
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", titre);
    // A missing staff short-circuits the save, so no file is written and the result is false. The
    // document is released on both paths.
    ok = portee && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// What one run of the filter leaves behind: its verdict, the record it filled and the display
// name. The name is kept for refused files too, as the test of the last defined models reads it.
struct Filtre {
    Boolean accepte;
    FichierModele entree;
    std::string nom;
};

// The filter run on a file of a folder, as the list runs it.
Filtre Filtrer(const std::string &dossier, const char *fichier)
{
    Filtre f;
    // The record alone is zeroed, since a memset over the whole struct would overwrite the
    // std::string in it.
    memset(&f.entree, 0, sizeof f.entree);
    char nom[kTailleNomAffiche] = "";
    char ancien[1024];
    // The filter receives a bare file name, so the folder has to be the current one while it runs.
    // The former folder is saved here and put back afterwards, as the current directory belongs to
    // the whole process.
    EXPECT_NE(getcwd(ancien, sizeof ancien), nullptr);
    EXPECT_EQ(FixeChemin(0, dossier.c_str()), noErr);
    f.accepte = FiltreFichierModele(fichier, &f.entree, nom);
    FixeChemin(0, ancien);
    f.nom = nom;
    return f;
}

// Gives the signatures in bar order, each followed by a space, as in "4/4 3/4 ". Expected strings
// therefore end with a space too.
std::string SignatureMesures(PartitionHdl partition)
{
    std::string s;
    const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < (*partition)->nbMesures; i++)
        s += std::to_string(t[i].signature.numerateur) + "/" + std::to_string(t[i].signature.denominateur) + " ";
    return s;
}

} // namespace

// The title holds names for languages 0 and 1. Language 3 has none and falls back on that of
// language 1, while language 0 gets its own "Nom".
TEST(MarquesModele, ATitleGivesTheNameOfTheLanguageTheOrderAndTheFlags)
{
    const char titre[] = "$0Nom\r$1Name\r$P20\r$K1\r$N\r$Tivane\r";
    struct Cas {
        int16_t langue;
        const char *nom;
    } cas[] = {{1, "Name"}, {3, "Name"}, {0, "Nom"}};
    for (const Cas &c : cas) {
        ModeleTitreMarques m;
        LitMarquesTitre(titre, c.langue, &m);
        EXPECT_STREQ(m.nom, c.nom) << "language " << c.langue;
        EXPECT_EQ(m.ordre, 20);
        EXPECT_EQ(m.drapeauK, 1);
        EXPECT_EQ(m.notes, 1);
        EXPECT_EQ(m.edition, 1);
        EXPECT_EQ(m.batterie + m.accordeon + m.rythmes, 0);
    }
    // Left uninitialised on purpose of the checks below: the zeros and the empty name they expect
    // have to be written by LitMarquesTitre itself.
    ModeleTitreMarques m;
    // Marks may follow each other without a carriage return. After $P comes another mark instead
    // of digits, so the order is read as 0.
    LitMarquesTitre("$P$K0$B$A$R", 1, &m);
    EXPECT_EQ(m.ordre, 0) << "an empty order leaves 0";
    EXPECT_EQ(m.drapeauK, 0);
    EXPECT_EQ(m.batterie + m.accordeon + m.rythmes, 3);
    EXPECT_STREQ(m.nom, "");
}

TEST(MarquesModele, TheListFilterReadsModelFilesAndKeepsLastDefinedModelsOut)
{
    const std::string dossier = Tmp() + "/modeles";
    ASSERT_EQ(mkdir(dossier.c_str(), 0755), 0);
    ASSERT_TRUE(EcritModele(dossier + "/Marked.zel", "$1Strings\r$P20\r$K0\r$N\r"));
    ASSERT_TRUE(EcritModele(dossier + "/Plain Score.zel", "Just a title"));
    ASSERT_TRUE(EcritModele(dossier + "/Empty order.mu3", "$P$1Odd\r"));
    ASSERT_TRUE(EcritModele(dossier + "/LastDefinedModel8000.zel", "$1Old"));
    ASSERT_TRUE(EcritModele(dossier + "/LastDefinedModel9960.zel", "$P32767\r$Tivane\r"));
    ASSERT_TRUE(EcritModele(dossier + "/Notes.txt", "$1Text"));
    // Language 1 makes the filter take the $1 names written above.
    SetLangueInterface(1);
    SetModeChoixModele(1);

    Filtre f = Filtrer(dossier, "Marked.zel");
    EXPECT_TRUE(f.accepte);
    EXPECT_EQ(f.nom, "Strings");
    EXPECT_EQ(f.entree.ordre, 20);
    EXPECT_EQ(f.entree.drapeauK, 0);
    EXPECT_EQ(f.entree.notes, 1);

    f = Filtrer(dossier, "Plain Score.zel");
    EXPECT_TRUE(f.accepte);
    EXPECT_EQ(f.nom, "Plain Score") << "no marks: the file name without its extension";
    EXPECT_EQ(f.entree.ordre, 0);
    // Without a $K mark the flag is on, whereas the explicit $K0 of "Marked.zel" turned it off.
    EXPECT_EQ(f.entree.drapeauK, 1);

    f = Filtrer(dossier, "Empty order.mu3");
    EXPECT_TRUE(f.accepte);
    EXPECT_EQ(f.entree.ordre, 0);
    EXPECT_EQ(f.nom, "Odd");

    EXPECT_FALSE(Filtrer(dossier, "LastDefinedModel8000.zel").accepte);
    // Both files named LastDefinedModel are refused, yet for this one the filter still fills in
    // the application's own name for the last model.
    f = Filtrer(dossier, "LastDefinedModel9960.zel");
    EXPECT_FALSE(f.accepte);
    EXPECT_EQ(f.nom, GetChaineApp(kStrDernierModele));
    EXPECT_FALSE(Filtrer(dossier, "Notes.txt").accepte);
    // A file that is no score is listed under its file name.
    FILE *casse = fopen((dossier + "/Broken.ZEL").c_str(), "w");
    ASSERT_NE(casse, nullptr);
    fputs("not a score", casse);
    fclose(casse);
    // The extension in capitals is accepted as well. The content cannot be read as a score, so
    // there are no marks and the name comes from the file name.
    f = Filtrer(dossier, "Broken.ZEL");
    EXPECT_TRUE(f.accepte);
    EXPECT_EQ(f.nom, "Broken");
}

TEST(MarquesModele, SavingAsAModelWritesBoundedOrderKAndTheContentMarks)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
    // The index is the language number. The empty entry 2 and the null entry 4 write no mark, and
    // "Quartett$x" is cut at the dollar sign, which would otherwise start a new mark in the title.
    const char *noms[kNbLanguesModele] = {"Quatuor", "Quartet", "", "Quartett$x", nullptr};
    struct Cas {
        int32_t ordre;
        const char *attendu;
    } cas[] = {{12000, "$0Quatuor\r$1Quartet\r$3Quartett\r$P9999\r$K1\r$Tivane\r"},
               {-5, "$0Quatuor\r$1Quartet\r$3Quartett\r$P0\r$K1\r$Tivane\r"},
               {40, "$0Quatuor\r$1Quartet\r$3Quartett\r$P40\r$K1\r$Tivane\r"}};
    // The order is held between 0 and 9999: 12000 is written as 9999, -5 as 0, and 40 unchanged.
    // The names come first, in language order, then $P and $K.
    for (const Cas &c : cas) {
        char titre[kTailleTexteLong];
        ASSERT_TRUE(ConstruitTitreModele(partition, noms, c.ordre, true, true, titre, sizeof titre));
        EXPECT_STREQ(titre, c.attendu);
    }

    // K read back from the previous title; absent, it is on.
    char anciens[kNbLanguesModele][kTailleNomAffiche];
    // Starts at a value the title does not contain, so the 12 checked below must come from the
    // reading.
    int16_t ordre = -1;
    Boolean k = true;
    LitMarquesPrecedentes("$1Quartet\r$P12\r$K0\r", anciens, &ordre, &k);
    EXPECT_FALSE(k);
    EXPECT_EQ(ordre, 12);
    EXPECT_STREQ(anciens[1], "Quartet");
    // k is false from the reading before, so this shows that a title without $K sets it to true
    // rather than leaving it alone.
    LitMarquesPrecedentes("$1Quartet\r", anciens, &ordre, &k);
    EXPECT_TRUE(k);

    // Only a tempo staff holding elements: neither notes nor drums.
    PorteeHdl tempo = NouvellePortee(partition, (TypePortee)kPorteeTempo);
    ASSERT_NE(tempo, nullptr);
    // The tempo staff now holds an element, but that must not count as content: the title gets
    // neither $N nor $B. With null names and the edition flag off, $P and $K are what remains.
    AjouteElements(tempo, {{60, 40320, 0}});
    char titre[kTailleTexteLong];
    ASSERT_TRUE(ConstruitTitreModele(partition, nullptr, 0, true, false, titre, sizeof titre));
    EXPECT_STREQ(titre, "$P0\r$K1\r");
    // One element on an ordinary staff is enough for $N to appear. K is passed as false in the
    // next call, hence $K0.
    AjouteElements((*partition)->portees[0], {{60, 40320, 0}});
    ASSERT_TRUE(ConstruitTitreModele(partition, nullptr, 0, false, false, titre, sizeof titre));
    EXPECT_STREQ(titre, "$P0\r$K0\r$N\r");
    LibereDocumentNatif(doc);
}

namespace {
// The reply procedure is a plain function with no context argument, so its count lives at file
// scope and is reset before use.
int16_t sQuestions;
// Answers 2 to whatever is asked, and counts the question alerts apart from other kinds.
int16_t RepondNon(int16_t genre, int16_t, const char *)
{
    if (genre == kReponseAlerteQuestion)
        sQuestions++;
    return 2;
}
} // namespace

TEST(MarquesModele, OutsideTheUsersModelsFolderTheSaveAsksFirstAndNoSavesNothing)
{
    SDoc *doc = AlloueDocument();
    PartitionDocumentQuatreQuatre(doc, 1, 1);
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "$1Mine\r$K0\r");
    ASSERT_EQ(FixeChemin(0, Tmp().c_str()), noErr);
    sQuestions = 0;
    // Installed before the dialogue runs, so the question is answered at once instead of waiting
    // for a user. The title must come back unchanged from the refusal.
    SetProcReponseAlerte(RepondNon);
    EXPECT_FALSE(DialogueMarquesModele(doc));
    EXPECT_EQ(sQuestions, 1);
    EXPECT_STREQ(doc->natif.titres[0].texte, "$1Mine\r$K0\r") << "nothing changed";
    // The procedure stays installed until replaced, so it is removed here; otherwise later tests
    // would have their alerts answered by it.
    SetProcReponseAlerte(nullptr);
    LibereDocumentNatif(doc);
}

TEST(MesuresModele, ExtendingRepeatsTheLongestUnitAtTheEndWithEmptyCopies)
{
    // Each case gives the starting signatures, the number of bars to reach and the signatures
    // expected then. In the second case 8 bars grow to 12, so the two-bar unit 5/4 6/4 is written
    // twice more.
    struct Cas {
        std::vector<std::pair<int16_t, int16_t>> signatures;
        int16_t total;
        const char *attendu;
    } cas[] = {
        // No repetition: the last bar alone.
        {{{4, 4}, {3, 4}, {2, 4}, {5, 4}}, 10, "4/4 3/4 2/4 5/4 5/4 5/4 5/4 5/4 5/4 5/4 "},
        // Bars 4-5 equal bars 6-7, bars 2-4 differ from 5-7: the unit 6-7.
        {{{4, 4}, {4, 4}, {2, 4}, {3, 4}, {5, 4}, {6, 4}, {5, 4}, {6, 4}},
         12,
         "4/4 4/4 2/4 3/4 5/4 6/4 5/4 6/4 5/4 6/4 5/4 6/4 "},
        // No bar at all: empty bars of 4/4.
        {{}, 3, "4/4 4/4 4/4 "},
    };
    for (const Cas &c : cas) {
        // The empty case starts from a score without any bar, to reach the branch that supplies
        // 4/4 by itself.
        PartitionHdl partition = c.signatures.empty() ? NouvellePartition(nullptr) : PartitionAvecMesures(c.signatures);
        // The staff is there so that the element count can show that no notes came with the
        // repeated bars.
        NouvellePortee(partition, kPorteeStandard);
        EtendMesuresModele(partition, c.total);
        EXPECT_EQ((*partition)->nbMesures, c.total);
        EXPECT_EQ(SignatureMesures(partition), c.attendu);
        EXPECT_EQ((*(*partition)->portees[0])->nbElements, 0) << "the new bars are empty";
        // The parts go first, because they are reached through the handle disposed on the next
        // line.
        LiberePartiesPartition(partition, -1);
        DisposeHandle((Handle)partition);
    }
}

// The marks of a score as "bar:kind" in table order.
std::string Renvois(PartitionHdl partition)
{
    // The table order is kept and not sorted, so an expected string such as "5:13 5:10 " also
    // fixes the order of two marks on one bar.
    std::string r;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++)
        r += std::to_string(GetRenvoi(partition, i)->mesure) + ":" + std::to_string(GetRenvoi(partition, i)->genre) + " ";
    return r;
}

// A model closed by a final bar line, extended: the final bar closes the
// longer score, once, while a repeat start on the last bar is repeated with
// the bar as any other mark; a final bar inside the score stays.
TEST(MesuresModele, ExtendingMovesTheClosingFinalBarToTheNewEnd)
{
    // The numbers placed are templates, while those read back are kinds: template 3 comes back as
    // 13 and the final bar line as 10. Bars count from 0, so the last of four is bar 3 and the
    // last of six is bar 5.
    struct Cas {
        std::vector<std::pair<int16_t, Boolean>> marques; // template, at the last bar (else bar 1)
        const char *attendu;
    } cas[] = {
        {{{kModeleBarreFinale, true}}, "5:10 "},
        {{{kModeleBarreFinale, false}}, "1:10 "},
        // Template 3, a repeat start on the last bar, is copied with the bar.
        {{{3, true}, {kModeleBarreFinale, true}}, "3:13 4:13 5:13 5:10 "},
    };
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {4, 4}});
        // The marks are placed before the score is extended, on bar 3 or bar 1. A negative result
        // would mean that the mark was not placed, and stops the test.
        for (const auto &m : c.marques)
            ASSERT_GE(PlaceRenvoi(partition, m.first, m.second ? 3 : 1, false, false), 0);
        // Two bars are added. In the third case bars 4 and 5 both repeat bar 3 with its start
        // mark, while the final bar line leaves bar 3 and appears once, on bar 5.
        EtendMesuresModele(partition, 6);
        EXPECT_EQ((*partition)->nbMesures, 6);
        EXPECT_EQ(Renvois(partition), c.attendu);
        LiberePartiesPartition(partition, -1);
        DisposeHandle((Handle)partition);
    }
}

TEST(MesuresModele, LineBreaksEveryNBarsAndInstrumentNamesMadeUnique)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}});
    // With two bars to a line, the break is flagged on the bar that ends a line: bars 1 and 3. Bar
    // 5 also ends a line but closes the score, so it carries no flag.
    FixeMesuresParLigne(partition, 2);
    const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
    std::string coupures;
    for (int i = 0; i < 6; i++)
        coupures += t[i].optionsBarre[0] ? '|' : '.';
    EXPECT_EQ(coupures, ".|.|..");
    // A count of 0 takes all the forced breaks away again.
    FixeMesuresParLigne(partition, 0);
    // Fetched again because the call above may have moved the table's block.
    t = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(t[i].optionsBarre[0], 0);

    for (int i = 0; i < 2; i++)
        AlloueInstrument(partition);
    for (int16_t i = 0; i < 3; i++)
        SetNomInstrument(partition, i, "Grand Piano");
    // The first holder of a name keeps it as it is, and the following ones get a number from 2
    // upwards in slot order.
    RendNomsInstrumentsUniques(partition);
    EXPECT_STREQ(GetNomInstrument(partition, 0), "Grand Piano");
    EXPECT_STREQ(GetNomInstrument(partition, 1), "Grand Piano 2");
    EXPECT_STREQ(GetNomInstrument(partition, 2), "Grand Piano 3");
    LiberePartiesPartition(partition, -1);
    DisposeHandle((Handle)partition);
}

class DocumentDepuisModele : public ::testing::Test {
protected:
    // The pending changes are one shared record that outlives a test, so they are cleared before
    // and after each test of this fixture.
    void SetUp() override { EffaceSurchargesModele(); }
    void TearDown() override
    {
        EffaceSurchargesModele();
        if (doc_)
            LibereDocumentNatif(doc_);
    }
    // Loads a model into a new document that the fixture owns and releases in TearDown. On failure
    // the document is released here and doc_ goes back to null, so it is not released twice. doc_
    // holds one document, so a test may load successfully once.
    SDoc *Charge(const std::string &chemin, int16_t fin = 1)
    {
        doc_ = AlloueDocument();
        if (!ChargeModeleDocument(doc_, chemin.c_str(), fin, 1)) {
            LibereDocumentNatif(doc_);
            doc_ = nullptr;
        }
        return doc_;
    }
    SDoc *doc_ = nullptr;
};

TEST_F(DocumentDepuisModele, TheModelBecomesAnUntitledScoreWithThePendingChanges)
{
    const std::string chemin = Tmp() + "/Twelve.zel";
    std::vector<std::pair<int16_t, int16_t>> douze;
    // The numerators run from 1 to 12, so that a signature tells which bar of the model it came
    // from.
    for (int i = 0; i < 12; i++)
        douze.push_back({(int16_t)(i + 1), 4});
    ASSERT_TRUE(EcritModele(chemin, "$1Twelve\r$P5\r", douze));
    SurchargesModele *s = GetSurchargesModele();
    s->nbMesures = 8;
    // -1 asks for no forced line breaks, as distinct from 0, which leaves the setting alone; the
    // load is expected to turn it into 0.
    s->mesuresParLigne = -1;
    s->tempoFixe = 1;
    SetTempoCentiemes(&s->tempo, 132.0f);
    s->tempo.uniteTemps = 40320;

    // The finish flag is 0 here, which is why the pending changes can still be read after the
    // load.
    SDoc *doc = Charge(chemin, 0);
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    EXPECT_EQ(doc->titre[0], 0) << "untitled";
    EXPECT_STREQ(doc->natif.titres[0].texte, GetChaineApp(kStrTitreNouveau));
    EXPECT_FALSE(doc->modifie);
    ASSERT_EQ((*partition)->nbMesures, 8);
    // The bars are cut from the front: 12 - 8 = 4 bars go, and the first one left is the model's
    // bar 4, whose signature is 5/4.
    EXPECT_EQ(SignatureMesures(partition).substr(0, 4), "5/4 ") << "12 bars cut to 8 lose bars 0 to 3";
    EXPECT_EQ((*partition)->tempo, 132);
    EXPECT_EQ(s->mesuresParLigne, 0) << "no forced line breaks, stored as 0";
    EXPECT_EQ(s->nbMesures, 8) << "without the finish flag the changes stay pending";
}

TEST_F(DocumentDepuisModele, AMissingModelIsReportedAndGivesNoDocument)
{
    // The count is taken before the load and compared afterwards, since earlier tests may already
    // have added reports.
    const int32_t avant = GetNbRapportsErreurs();
    EXPECT_EQ(Charge(Tmp() + "/Nowhere.zel"), nullptr);
    EXPECT_GT(GetNbRapportsErreurs(), avant);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Nowhere.zel' est introuvable"), std::string::npos)
        << GetDernierRapportErreur();
    const std::string pasUnePartition = Tmp() + "/Text.zel";
    FILE *f = fopen(pasUnePartition.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("plain text", f);
    fclose(f);
    // A file that exists but does not hold a score must fail in the same way, with no document
    // left.
    EXPECT_EQ(Charge(pasUnePartition), nullptr);
}

TEST_F(DocumentDepuisModele, TheFinishFlagForgetsThePendingChanges)
{
    const std::string chemin = Tmp() + "/Four.zel";
    ASSERT_TRUE(EcritModele(chemin, "$1Four\r", {{4, 4}, {4, 4}, {4, 4}, {4, 4}}));
    GetSurchargesModele()->nbMesures = 6;
    SDoc *doc = Charge(chemin, 1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ((*doc->partitionCourante)->nbMesures, 6);
    // The count of 6 was used to extend the four bars and is then back to 0, so the next document
    // made from a model would keep its own length.
    EXPECT_EQ(GetSurchargesModele()->nbMesures, 0);
}

// The information confirmed on another document, a settings block and a
// page format replace the model's own in the new score.
TEST_F(DocumentDepuisModele, PendingInformationSettingsAndPageFormatReachTheScore)
{
    const std::string chemin = Tmp() + "/Two.zel";
    ASSERT_TRUE(EcritModele(chemin, "$1Two\r", {{4, 4}, {4, 4}}));
    SDoc *source = AlloueDocument();
    snprintf(source->natif.titres[0].texte, sizeof source->natif.titres[0].texte, "Sonata");
    source->natif.titres[0].justification = 255;
    source->natif.valeursLayout[1] = 4;
    snprintf(source->natif.chaine1, sizeof source->natif.chaine1, "https://example.org/sonata");
    // The source document is released right after this call, so what is kept must not depend on it
    // any longer.
    GardeInformationsModele(source);
    LibereDocumentNatif(source);

    SurchargesModele *s = GetSurchargesModele();
    ReglagesPartition reglages;
    InitReglagesPartition(&reglages, kReglagesPrincipal);
    reglages.echelle = 0.8f;
    reglages.marges[0] = 150;
    // The block is handed over to the pending changes, which release it: the test does not dispose
    // of it and expects a null handle once the load is done.
    s->reglages = NewHandleMem(sizeof reglages, TELO_FOURCC('m', 'i', 's', 'a'));
    memcpy(*s->reglages, &reglages, sizeof reglages);
    s->format.papierPerso = 1;
    // Rectangles read top, left, bottom, right, so the paper is 1000 high and 700 wide, and the
    // page lies 10 inside each edge.
    s->format.rectPapier = {0, 0, 1000, 700};
    s->format.rectPage = {10, 10, 990, 690};
    s->format.choix[0] = 1;

    SDoc *doc = Charge(chemin, 1);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Sonata");
    EXPECT_EQ(doc->natif.titres[0].justification, 255);
    EXPECT_EQ(doc->natif.valeursLayout[1], 4u);
    EXPECT_STREQ(doc->natif.chaine1, "https://example.org/sonata");
    // Only the first title was changed in the source. Finding the default rights text in the
    // second one shows that the texts are replaced as a set and not one by one.
    EXPECT_STREQ(doc->natif.titres[1].texte, GetChaineApp(kStrDroitsNouveau)) << "the confirmed texts, whole";
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->echelle, 0.8f);
    EXPECT_EQ(r->marges[0], 150);
    EXPECT_EQ(doc->natif.papierPerso, 1);
    EXPECT_EQ(doc->natif.rectPage.right, 690);
    EXPECT_EQ(doc->natif.rectPapier.bottom, 1000);
    EXPECT_EQ(doc->natif.choixMiseEnPage[0], 1);
    EXPECT_EQ(s->reglages, nullptr) << "forgotten once the score is made";
}

// A model made with another sound base: a slot playing a sound the
// installed base lacks takes the nearest one, and the installation model's
// slots are named after their installed sounds, numbered when they repeat.
TEST_F(DocumentDepuisModele, SlotsPlayAndAreNamedAfterTheInstalledBasesNearestSounds)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const std::string chemin = Tmp() + "/Duo.zel";
    {
        SDoc *modele = AlloueDocument();
        ASSERT_NE(modele, nullptr);
        PartitionHdl partition = NouvellePartition(modele);
        AjouteMesuresTableCourante(partition, 1);
        (*partition)->nbMesures = 1;
        ASSERT_NE(CreePortee(partition, kPorteeStandard, 1, 1), nullptr);
        // Both slots are marked as playing base sounds, and both start with the same name, which
        // the load has to replace.
        for (int32_t son : {250, 100}) {
            const int16_t i = CreeInstrument(partition, son, "Old name", 0);
            ASSERT_GE(i, 0);
            (*partition)->instruments[i].sonBase = 1;
        }
        ASSERT_TRUE(SauveDocumentNatifChemin(modele, chemin.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(modele);
    }
    // The sound list is emptied and refilled with 100 and 300, so the model's sound 100 is
    // installed and its 250 is not.
    LibereTablesBase();
    AjouteSonListe(0, 100, 0, kGenreSon, "Piano", 0, 0);
    AjouteSonListe(0, 300, 0, kGenreSon, "Strings", 0, 0);
    TrieListeSons();
    SDoc *doc = Charge(chemin, 1);
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    char installe[64];
    // The name is looked up while the tables are still loaded; they are released further down,
    // once everything needed has been copied.
    ASSERT_TRUE(GetNomBaseSonProche(100, installe, sizeof installe));
    std::vector<std::pair<int32_t, std::string>> vus;
    // The score may hold other slots than the two made above, so those in use with a base sound
    // are collected in order and the last two are examined.
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++)
        if ((*partition)->instruments[i].alloue && (*partition)->instruments[i].sonBase)
            vus.push_back({(*partition)->instruments[i].numeroSon, GetNomInstrument(partition, i)});
    LibereTablesBase();
    ASSERT_GE(vus.size(), 2u);
    const size_t n = vus.size();
    // The nearest sound is not the closest by distance: 300 is 50 away and 100 is 150 away, yet
    // 100 is taken because it does not exceed 250.
    EXPECT_EQ(vus[n - 2].first, 100) << "250 is not installed: the largest number below";
    EXPECT_EQ(vus[n - 1].first, 100);
    // Only the beginning is compared, as the second slot of the same sound may carry a number
    // after the name.
    EXPECT_EQ(vus[n - 1].second.substr(0, strlen(installe)), installe);
    EXPECT_NE(vus[n - 2].second, vus[n - 1].second) << "two slots of one sound are told apart";
}

}  // namespace bre_modeles_test
