// Edits a person makes on a file another program wrote, undone and redone:
// on the tune of an ABC file (lyrics, a repeat, a key and a time change)
// and on MuseScore 3's Fugue demo as mscore3 hands it on (several voices),
// bars inserted and deleted, notes transposed, the key changed, a bar cut
// and pasted further on and a lyrics verse added. Undone to the start, the
// score saves the bytes it saved before the first edit; redone to the end,
// it saves what it saves again once reopened.
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "ScrapTestSupport.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreLignesTexte.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDragElements.h"
#include "BreEditSelection.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreCommandesSupprimeMesures.h"
#include "BreSupprMesures.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "InsertionMesures.h"
#include "InsertionMesuresFenetre.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "BreOrdreJeu.h"
#include "TempsElements.h"
#include "TableEvth.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace editions_annulees_natif_test {

namespace {

enum { kUndoEdition = 100 };
const int32_t kMasqueCommande = -1;

const char *const kAir = "X:1\nT:Aller et retour\nM:4/4\nL:1/8\nQ:1/4=96\nK:D\n"
                         "!p!A2 FA d2 cB | A2 F2 E4 :|\n"
                         "w:la li la lo lu la li lo\n"
                         "[K:Bb][M:3/4]!f! B2 dB F2 | G2 E2 C2 | B,6 |]\n";

// The bars in the order the score plays them.
std::vector<int32_t> Ordre(PartitionHdl p)
{
    std::vector<int32_t> v;
    for (int32_t k = 0; k < (*p)->nbOrdreJeu; k++)
        v.push_back(GetMesureSequence(p, k));
    return v;
}

class EditionsAnnuleesNatif : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        FixeHorlogesSauvegarde();
        UsePrivateFontConfig();
        TeloGetFontList();
        Prefs.ModeCopierColler = 1;
        ZeroScrap();
    }
    void TearDown() override
    {
        if (doc) {
            EffaceUnitsDocument(doc);
            LibereDocumentNatif(doc);
        }
        doc = nullptr;
        LibereHorlogesSauvegarde();
        AvecDocuments::TearDown();
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    uint32_t Mesure(int16_t b) const { return GetDebutMesure(P(), b); }
    void Selection(int16_t premiere, int16_t fin, int16_t haut, int16_t bas)
    {
        (*P())->modePlage = 1;
        (*P())->selection = {(int32_t)Mesure(premiere), (int32_t)Mesure(fin), haut, bas};
    }
    Octets Sauve(const char *nom)
    {
        const std::string chemin = TestPath(nom);
        EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
        return OctetsDuFichier(chemin);
    }
    SDoc *doc = nullptr;

    // Opens the file, keeps it once in the native format and reopens that
    // (the state every later save is compared with), runs the edits, then
    // undoes and redoes them all.
    typedef std::vector<std::pair<const char *, std::function<void()>>> Editions;
    void Verifie(const std::string &source, bool toutSelectionne = false)
    {
        ASSERT_TRUE(document_ouvert_test_support::OuvreDocumentFichier(&doc, source)) << source;
        Sauve("import.zel");
        LibereDocumentNatif(doc);
        doc = OuvreDocumentNatifChemin(TestPath("import.zel").c_str());
        ASSERT_NE(doc, nullptr);
        const uint16_t ouvertures = doc->natif.compteurOuvertures;
        const Octets original = Sauve("original.zel");
        ASSERT_GE((*P())->nbMesures, 4);

        // The same as the menus give them over Select All: Insert One Bar,
        // Shift Pitches up a step, Cut, Paste.
        const Editions menus = {
            {"insert one bar", [&] { SelectionneTout(P()); InsereMesureSelection(doc); }},
            {"shift pitches", [&] {
                 SelectionneTout(P());
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 DecaleSelectionDegres(P(), 1, 0);
             }},
            {"cut everything", [&] {
                 SelectionneTout(P());
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 CoupeSelection(P());
             }},
            {"paste it back", [&] {
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 AjusteDebutSelection(P());
                 EffaceSelectionEtAligne(P(), 1);
                 ColleSelection(P(), 1);
             }},
        };
        const Editions plusieurs = {
            {"insert a bar", [&] { InsereUneMesure(doc, 1); }},
            {"delete a bar", [&] { SupprimeMesure(doc, 2); }},
            {"transpose", [&] {
                 Selection(0, 2, 0, (*P())->nbPortees - 1);
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 TransposeSelectionDemiTons(P(), 2, 0);
             }},
            {"change the key", [&] {
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 Tonalite t;
                 InitTonalite(-3, 1, &t);
                 Cle cle;
                 GetClePortee((*P())->portees[0], 1, &cle);
                 SetTonaliteMesurePortee(P(), (*P())->portees[0], 1, &t, &cle, 1, kStyleTonalite, 0, -1);
             }},
            {"cut a bar", [&] {
                 Selection(1, 2, 0, (*P())->nbPortees - 1);
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 CoupeSelection(P());
             }},
            {"paste it", [&] {
                 (*P())->modePlage = 1;
                 (*P())->selection = {(int32_t)Mesure(3), (int32_t)Mesure(3) + 1, 0, (int32_t)(*P())->nbPortees - 1};
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 AjusteDebutSelection(P());
                 EffaceSelectionEtAligne(P(), 1);
                 ColleSelection(P(), 1);
             }},
            {"add lyrics", [&] {
                 PrepareUndo(doc, kMasqueCommande, kUndoEdition);
                 // A staff without words shows its lyrics line first.
                 if (!(*(*P())->portees[0])->ligneParolesPresente)
                     MiseAJourParolesPortee((*P())->portees[0], 0);
                 SetTexteElementPortee((*P())->portees[0], 0, 1, kLigneTexteParoles, "do re mi fa", nullptr);
             }},
        };
        const Editions &editions = toutSelectionne ? menus : plusieurs;
        std::vector<Octets> etats;
        for (const auto &e : editions) {
            SCOPED_TRACE(e.first);
            e.second();
            etats.push_back(Sauve("etat.zel"));
            // Each edited state opens again as it was saved, and plays its
            // bars in the order the score opened again plays them.
            SDoc *rouvert = OuvreDocumentNatifChemin(TestPath("etat.zel").c_str());
            ASSERT_NE(rouvert, nullptr);
            EXPECT_EQ(Ordre(P()), Ordre(rouvert->partitionCourante)) << e.first;
            rouvert->natif.compteurOuvertures = ouvertures;
            const std::string copie = TestPath("etat-rouvert.zel");
            EXPECT_TRUE(SauveDocumentNatifChemin(rouvert, copie.c_str(), 0, false));
            LibereDocumentNatif(rouvert);
            EXPECT_EQ(Ecart(OctetsDuFichier(copie), etats.back()), "") << e.first << ", reopened";
            EXPECT_NE(Ecart(etats.size() > 1 ? etats[etats.size() - 2] : original, etats.back()), "")
                << e.first << " changed nothing";
        }
        // Undone step by step, each state comes back as it was saved.
        for (size_t k = editions.size(); k-- > 0;) {
            AnnuleDerniereAction(doc);
            EXPECT_EQ(Ecart(Sauve("annule.zel"), k > 0 ? etats[k - 1] : original), "")
                << "undoing " << editions[k].first;
        }
        for (size_t k = 0; k < editions.size(); k++) {
            RefaitDerniereAction(doc);
            EXPECT_EQ(Ecart(Sauve("refait.zel"), etats[k]), "") << "redoing " << editions[k].first;
        }
        LibereDocumentNatif(doc);
        doc = OuvreDocumentNatifChemin(TestPath("refait.zel").c_str());
        ASSERT_NE(doc, nullptr);
        doc->natif.compteurOuvertures = ouvertures;
        const Octets rouvert = Sauve("rouvert.zel");
        EXPECT_EQ(Ecart(rouvert, etats.back()), "") << "the redone score reopened";
    }
};

TEST_F(EditionsAnnuleesNatif, AnAbcTuneWithLyricsAndRepeats)
{
    const std::string abc = TestPath("air.abc");
    std::ofstream(abc) << kAir;
    Verifie(abc);
}

TEST_F(EditionsAnnuleesNatif, AnAbcTuneEditedOverSelectAll)
{
    const std::string abc = TestPath("air.abc");
    std::ofstream(abc) << kAir;
    Verifie(abc, true);
}

TEST_F(EditionsAnnuleesNatif, MuseScoresFugueInSeveralVoices)
{
    if (demos_muse_score_test_support::SourceDemo("Fugue_1").empty() || !demos_muse_score_test_support::MuseScoreInstalle())
        GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    const std::string source = demos_muse_score_test_support::DemoConvertie("Fugue_1", "musicxml");
    ASSERT_FALSE(source.empty()) << "mscore3 did not convert the demo";
    Verifie(source);
}

// The tune kept once in the native format and opened again.
class ReouvertureNatif : public EditionsAnnuleesNatif {
  protected:
    void SetUp() override
    {
        EditionsAnnuleesNatif::SetUp();
        const std::string abc = TestPath("air.abc");
        std::ofstream(abc) << kAir;
        ASSERT_TRUE(document_ouvert_test_support::OuvreDocumentFichier(&doc, abc));
        Sauve("import.zel");
        LibereDocumentNatif(doc);
        doc = OuvreDocumentNatifChemin(TestPath("import.zel").c_str());
        ASSERT_NE(doc, nullptr);
        ouvertures = doc->natif.compteurOuvertures;
    }
    // Saves the score, opens what it saved and saves that: the two files.
    std::pair<Octets, Octets> SauveEtRouvre()
    {
        const Octets premier = Sauve("premier.zel");
        const int16_t mesures = (*P())->nbMesures;
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
        doc = OuvreDocumentNatifChemin(TestPath("premier.zel").c_str());
        if (!doc)
            return {premier, Octets()};
        EXPECT_EQ((*P())->nbMesures, mesures);
        doc->natif.compteurOuvertures = ouvertures;
        return {premier, Sauve("second.zel")};
    }
    uint16_t ouvertures = 0;
};

TEST_F(ReouvertureNatif, EverythingCutAndPastedBackSavesTheSameBytesOnceReopened)
{
    const int16_t mesures = (*P())->nbMesures;
    SelectionneTout(P());
    CoupeSelection(P());
    AjusteDebutSelection(P());
    EffaceSelectionEtAligne(P(), 1);
    ColleSelection(P(), 1);
    ASSERT_EQ((*P())->nbMesures, mesures);
    const auto s = SauveEtRouvre();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Ecart(s.first, s.second), "");
}

// The reader drops the layout records of bars the score does not have: the
// writer leaves them out, and keeps those of the score's bars.
TEST_F(ReouvertureNatif, LayoutRecordsPastTheLastBarAreNotWritten)
{
    PorteeHdl portee = (*P())->portees[0];
    const int16_t fin = (*P())->nbMesures;
    ASSERT_TRUE(SetMargeGaucheEvth(portee, 1, 1, 120));
    ASSERT_TRUE(SetMargeGaucheEvth(portee, fin, fin, 90));
    ASSERT_TRUE(SetValeurEvth(portee, kEvthHauteur, (int16_t)(fin + 3), (int16_t)(fin + 3), 40));
    ASSERT_TRUE(SetValeurEvth(portee, kEvthHauteur, (int16_t)(fin - 1), (int16_t)(fin - 1), 25));
    const auto s = SauveEtRouvre();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Ecart(s.first, s.second), "");
    portee = (*P())->portees[0];
    EXPECT_EQ(GetValeurEvth(portee, kEvthMargeGauche, 1, 1), 120);
    EXPECT_EQ(GetValeurEvth(portee, kEvthHauteur, (int16_t)(fin - 1), (int16_t)(fin - 1)), 25);
    EXPECT_EQ(GetValeurEvth(portee, kEvthMargeGauche, fin, fin), 0);
}

} // namespace

}  // namespace editions_annulees_natif_test
