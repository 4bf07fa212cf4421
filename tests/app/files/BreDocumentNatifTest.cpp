// The native score file: the frame's golden bytes, round trips in every
// saveable version with and without LZW, the fields each older version
// leaves out, load-then-save identity, and refusal of bad or truncated files
// without a crash or a change to the target.
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCodecsMesures.h"
#include "BREGRILL.h"
#include "BreCodecsPartition.h"
#include "BreDocument.h"
#include "BreMain.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "Collections.h"
#include "EchantillonTestSupport.h"
#include "BrePlayKit.h"
#include "BreInstrumentNatif.h"
#include "FichierNatifTestSupport.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bre_document_natif_test {

namespace {

// A new document: one score of 8 empty 4/4 bars, one staff of blanks, the
// score's default instrument, and a few settings that older versions drop.
SDoc *NouveauDocument()
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 0);
    // A stored style of size 0 reads back as 12: give the chord grids the
    // chord-line preference style, as the chord palette does.
    GetStylePref(11, &(*partition)->styleGrilles);
    SetNbMesuresGrille(partition, 1);
    MesureGrille *grille = GetMesureGrille(partition, 0);
    grille->nbCellules = 2;
    snprintf(grille->cellules[1].nom, sizeof grille->cellules[1].nom, "%s", "Dm");
    // A repeat mark, a playing order, a named mark and an accompaniment
    // definition, so that every list of the score block is written.
    Renvoi renvoi = {};
    // A repeat end: kinds above 12 are marks like any other.
    renvoi.genre = kRenvoiFinReprise;
    renvoi.position = kRenvoiFinMesure;
    renvoi.mesure = 4;
    renvoi.style.taille = 12;
    snprintf(renvoi.texte, sizeof renvoi.texte, "%s", "Fine");
    (*partition)->renvois = NewHandleMemClear(sizeof renvoi, TELO_FOURCC('c', 'p', 'P', '1'));
    memcpy(*(*partition)->renvois, &renvoi, sizeof renvoi);
    (*partition)->nbRenvois = 1;
    (*partition)->ordreJeuPresent = 1;
    (*partition)->nbOrdreJeu = 8;
    (*partition)->ordreJeu = NewHandleMemClear(8 * sizeof(EntreeOrdreJeu), TELO_FOURCC('t', 'c', 'v', 't'));
    for (int i = 0; i < 8; i++)
        ((EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].mesure = i;
    (*partition)->marquesNommees = NewHandleMemClear(260, TELO_FOURCC('d', 'p', 'C', '1'));
    snprintf(*(*partition)->marquesNommees, 16, "%s", "Coda");
    (*partition)->definitions = NewHandleMemClear(sizeof(DefinitionAccordeon), TELO_FOURCC('A', 'c', 'c', ' '));
    snprintf(((DefinitionAccordeon *)*(*partition)->definitions)->nom, 16, "%s", "Bossa");
    (*partition)->nbDefinitions = 1;
    Collection collection = NewCollection();
    AddCollectionItem(collection, TELO_FOURCC('n', 'o', 't', 'e'), 3, 5, "texte");
    (*partition)->collections[0] = collection;
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    std::vector<ElementTest> blancs(8, ElementTest{kHauteurBlanc, 161280, 0});
    AjouteElements(portee, blancs);
    (*portee)->indexInstrument = 0;
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", "Sonate");
    doc->natif.dateCreation = 3800000000u;
    doc->natif.compteurOuvertures = 4;
    doc->natif.rectFenetre = Rect{40, 20, 600, 800};
    return doc;
}

void Sauve(SDoc *doc, const std::string &chemin, uint16_t version, bool lzw)
{
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), version, lzw));
}

// Writes the bytes to a file and expects the reader to refuse it.
void AttendRefus(const Octets &o)
{
    const std::string essai = Chemin("refuse.zel");
    EcritFichier(essai, o);
    SDoc *lu = OuvreDocumentNatifChemin(essai.c_str());
    EXPECT_EQ(lu, nullptr);
    LibereDocumentNatif(lu);
}

// The names in a folder, without "." and "..".
std::set<std::string> FichiersDe(const std::string &dossier)
{
    std::set<std::string> noms;
    DIR *d = opendir(dossier.c_str());
    for (struct dirent *e; d && (e = readdir(d));)
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, ".."))
            noms.insert(e->d_name);
    if (d)
        closedir(d);
    return noms;
}

// A new folder of that name in the test's temporary folder.
std::string NouveauDossier(const char *nom)
{
    const std::string dossier = Chemin(nom);
    EXPECT_EQ(mkdir(dossier.c_str(), 0700), 0);
    return dossier;
}

class DocumentNatif : public AvecHorlogeFixe<> {};

TEST_F(DocumentNatif, FrameStartsWithMagicVersionSignatureAndLzwFlag)
{
    SDoc *doc = NouveauDocument();
    for (bool lzw : {false, true}) {
        const std::string chemin = Chemin(lzw ? "lzw.zel" : "plain.zel");
        Sauve(doc, chemin, 0, lzw);
        const Octets o = LitFichier(chemin);
        // "BREV", version 0x9960, the ten line-end bytes, the LZW flag.
        const Octets frame = {'B',  'R',  'E',  'V',  0x99, 0x60, 0x0A, 0x42, 0x0D,
                              0x52, 0x0A, 0x0D, 0x45, 0xFF, 0x56, 0x82, (uint8_t)(lzw ? 1 : 0)};
        ASSERT_GE(o.size(), frame.size() + 10);
        EXPECT_EQ(Octets(o.begin(), o.begin() + 17), frame);
        if (!lzw) {
            // Preview marker 0x1562 with no preview, writer code 3, edition 1,
            // no sound base (0xFFFF); the file ends with the closing magic.
            const Octets suite = {0x15, 0x62, 0, 0, 0, 0, 3, 1, 0xFF, 0xFF};
            EXPECT_EQ(Octets(o.begin() + 17, o.begin() + 27), suite);
            EXPECT_EQ(Octets(o.end() - 4, o.end()), (Octets{'B', 'R', 'E', 'V'}));
        }
    }
    LibereDocumentNatif(doc);
}

struct CasVersion {
    uint16_t version;
    bool lzw;
};

class VersionsSauvables : public AvecHorlogeFixe<::testing::TestWithParam<CasVersion>> {};

// Opens what was saved, checks the model, and saves it again in the same
// version: with the open counter put back, the bytes must not change.
TEST_P(VersionsSauvables, OpenBackToTheSameModelAndTheSameBytes)
{
    const CasVersion cas = GetParam();
    SDoc *doc = NouveauDocument();
    const std::string premier = Chemin("premier.zel");
    const std::string second = Chemin("second.zel");
    Sauve(doc, premier, cas.version, cas.lzw);

    SDoc *lu = LitDocumentNatifSeul(premier);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->natif.versionLecture, cas.version);
    EXPECT_EQ(GetNiveauAlerteTexte(), 0); // every text can be shown
    EXPECT_EQ(lu->nbPartitions, 1);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((*p)->nbMesures, 8);
    EXPECT_EQ((*p)->tempo, 60);
    ASSERT_EQ((*p)->nbPortees, 1);
    PorteeHdl portee = (*p)->portees[0];
    EXPECT_STREQ((*portee)->nom, (*(*doc->partitionCourante)->portees[0])->nom);
    EXPECT_EQ((*portee)->nbElements, 8);
    const uint32_t duree = ((EltPortee *)*(*portee)->elements)[7].duree;
    EXPECT_EQ(duree, 161280u);
    EXPECT_EQ((*portee)->nbMesuresPortee, (*(*doc->partitionCourante)->portees[0])->nbMesuresPortee);
    EXPECT_EQ(GetDureeMesure(p, 7), 161280);
    const uint32_t debut = ((EltMesure *)*(*p)->tablesMesures[0])[7].debut;
    EXPECT_EQ(debut, 7u * 161280u);
    ASSERT_GE((*p)->nbInstruments, 1);
    EXPECT_STREQ((*p)->instruments[0].nom, "...");
    ASSERT_EQ((*p)->nbRenvois, 1);
    EXPECT_STREQ(((Renvoi *)*(*p)->renvois)->texte, "Fine");
    EXPECT_EQ((*p)->nbOrdreJeu, 8);
    EXPECT_STREQ(*(*p)->marquesNommees, "Coda");
    ASSERT_EQ((*p)->nbDefinitions, 1);
    EXPECT_STREQ(((DefinitionAccordeon *)*(*p)->definitions)->nom, "Bossa");
    char texte[8] = {};
    int32_t taille = sizeof texte;
    ASSERT_NE((*p)->collections[0], nullptr);
    EXPECT_EQ(GetCollectionItem((Collection)(*p)->collections[0], TELO_FOURCC('n', 'o', 't', 'e'), 3, &taille, texte), 0);
    EXPECT_STREQ(texte, "texte");
    ASSERT_EQ((*p)->nbMesuresGrille, 1);
    EXPECT_STREQ(GetMesureGrille(p, 0)->cellules[1].nom, "Dm");
    EXPECT_STREQ(lu->natif.titres[0].texte, "Sonate");
    EXPECT_EQ(lu->natif.dateCreation, 3800000000u);
    EXPECT_EQ(lu->natif.dateModification, kDateFixe);
    EXPECT_EQ(lu->natif.compteurOuvertures, 5);
    EXPECT_EQ(lu->natif.rectFenetre.bottom, 600);

    lu->natif.compteurOuvertures = 4;
    Sauve(lu, second, cas.version, cas.lzw);
    const Octets a = LitFichier(premier), b = LitFichier(second);
    size_t difference = 0;
    while (difference < a.size() && difference < b.size() && a[difference] == b[difference])
        difference++;
    EXPECT_EQ(difference, a.size()) << "first difference at byte " << difference;
    EXPECT_EQ(a.size(), b.size());
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

std::vector<CasVersion> TousLesCas()
{
    std::vector<CasVersion> cas;
    for (const VersionSauvable &v : kVersionsSauvables)
        for (bool lzw : {false, true})
            cas.push_back({v.version, lzw});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Toutes, VersionsSauvables, ::testing::ValuesIn(TousLesCas()),
                         [](const ::testing::TestParamInfo<CasVersion> &i) {
                             char nom[32];
                             snprintf(nom, sizeof nom, "v%04X_%s", i.param.version, i.param.lzw ? "lzw" : "brut");
                             return std::string(nom);
                         });

// Fields that appeared after some saveable version: set in memory, they come
// back only from a save in a version that carries them.
uint64_t sMsUsage;
uint64_t HorlogeUsage() { return sMsUsage; }

// A save ticks the usage clock: the editing gaps since the document's last
// tick are added, a pause of three minutes or more is not, and the file
// keeps whole seconds of it.
TEST_F(DocumentNatif, SaveAddsTheEditingTimeSinceTheLastTick)
{
    SetHorlogeUsage(HorlogeUsage);
    SDoc *doc = NouveauDocument();
    doc->natif.tempsEdition = 7000;
    const struct {
        uint64_t ms;
        uint64_t edition;
    } tics[] = {{10000, 7000}, {12500, 9500}, {192500, 9500}, {372499, 189499}};
    for (const auto &t : tics) {
        sMsUsage = t.ms;
        CompteTempsUtilisation(doc);
        EXPECT_EQ(doc->natif.tempsEdition, t.edition) << t.ms;
    }
    sMsUsage = 373000; // the save's own tick adds 501 ms
    const std::string chemin = Chemin("temps.zel");
    Sauve(doc, chemin, 0, false);
    EXPECT_EQ(doc->natif.tempsEdition, 190000u);
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->natif.tempsEdition, 190000u);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
    SetHorlogeUsage(nullptr);
}

// The file keeps only the bars of the play order; after a load each entry
// is timed again: notated start of its bar, played start running through
// the order (bars of 161280 ticks). A bar past the score is timed as the
// last one and kept.
TEST_F(DocumentNatif, PlayOrderIsTimedAfterLoad)
{
    SDoc *doc = NouveauDocument();
    const int32_t mesures[8] = {0, 1, 2, 3, 0, 1, 20, -2};
    for (int i = 0; i < 8; i++)
        ((EntreeOrdreJeu *)*(*doc->partitionCourante)->ordreJeu)[i].mesure = mesures[i];
    const std::string chemin = Chemin("ordre.zel");
    Sauve(doc, chemin, 0, true);
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ((*p)->nbOrdreJeu, 8);
    const uint32_t notes[8] = {0, 1, 2, 3, 0, 1, 7, 0};
    for (int i = 0; i < 8; i++) {
        const EntreeOrdreJeu e = ((EntreeOrdreJeu *)*(*p)->ordreJeu)[i];
        EXPECT_EQ(e.mesure, mesures[i]) << i;
        EXPECT_EQ(e.debutNote, notes[i] * 161280u) << i;
        EXPECT_EQ(e.debutJoue, i * 161280) << i;
    }
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// The numbers the bars show are not stored: a score opened again numbers
// its bars from the numbering marks it holds, as the saved one did.
TEST_F(DocumentNatif, BarNumbersFollowTheNumberingMarksOnceOpenedAgain)
{
    SDoc *doc = NouveauDocument();
    PartitionHdl partition = doc->partitionCourante;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    t[2].nonComptee = 1;
    t[4].numeroDepart = 10;
    t[6].numeroCache = 1;
    RenumeroteMesures(partition);
    const uint16_t attendus[8] = {1, 2, 0, 3, 10, 11, 0, 13};
    for (int16_t i = 0; i < 8; i++)
        ASSERT_EQ(GetNumeroAfficheMesure(partition, i), attendus[i]) << i;
    const std::string chemin = Chemin("numeros.zel");
    Sauve(doc, chemin, 0, true);
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    for (int16_t i = 0; i < 8; i++)
        EXPECT_EQ(GetNumeroAfficheMesure(lu->partitionCourante, i), attendus[i]) << i;
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

TEST_F(DocumentNatif, UndoUnitsKeptInTheDocumentOpenBackAndUndo)
{
    for (const bool lzw : {false, true}) {
        SCOPED_TRACE(lzw);
        SDoc *doc = NouveauDocument();
        doc->natif.modeAnnulations = 1;
        // One unit over the jump marks (a mask above 16 bits, so that only
        // the name's suffix can carry it whole), then the mark is removed.
        const int32_t masque = kPartieRenvois | kPartieTablesMesures | kPartieCollections;
        ASSERT_TRUE(PrepareUndo(doc, masque, 42));
        SetNomDerniereAction(doc, "Delete mark");
        LiberePartiesPartition(doc->partitionCourante, kPartieRenvois);
        const std::string chemin = Chemin("annulations.zel");
        Sauve(doc, chemin, 0, lzw);
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->natif.modeAnnulations, 1);
        EXPECT_EQ(lu->indexAnnulation, doc->indexAnnulation);
        const UnitPreserve &u = lu->unites[0];
        EXPECT_EQ(u.etat, 1u);
        EXPECT_EQ(u.masque, (uint32_t)masque);
        EXPECT_EQ(u.action, 42);
        EXPECT_STREQ(u.texteAction, "Delete mark");
        EXPECT_EQ(u.date, doc->unites[0].date);
        EXPECT_EQ(lu->unites[1].etat, 0u);
        EXPECT_EQ((*lu->partitionCourante)->nbRenvois, 0);
        AnnuleDerniereAction(lu);
        ASSERT_EQ((*lu->partitionCourante)->nbRenvois, 1);
        EXPECT_STREQ(((Renvoi *)*(*lu->partitionCourante)->renvois)->texte, "Fine");
        LibereDocumentNatif(lu);

        // The units block ends the file but for the closing magic: a file cut
        // anywhere inside it is refused.
        const Octets o = LitFichier(chemin);
        for (size_t n = o.size() > 400 ? o.size() - 400 : 0; n < o.size(); n += 13)
            AttendRefus(Octets(o.begin(), o.begin() + (long)n));

        // Before 0x9940 units are never kept with the document.
        Sauve(doc, chemin, 0x9930, lzw);
        lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->natif.modeAnnulations, 0);
        EXPECT_EQ(lu->unites[0].etat, 0u);
        LibereDocumentNatif(lu);
        LibereDocumentNatif(doc);
    }
}

TEST_F(DocumentNatif, OlderVersionsLeaveOutTheFieldsTheirGuardsExclude)
{
    SDoc *doc = NouveauDocument();
    snprintf(doc->natif.chaine3, sizeof doc->natif.chaine3, "%s", "troisieme");
    doc->natif.sortie.table[10] = 77;
    doc->natif.idHistorique = 1234;
    PartitionHdl partition = doc->partitionCourante;
    (*partition)->instruments[0].extraFixe = 1;
    (*partition)->instruments[0].extra = 99;
    (*partition)->reglages[0] = 0xCAFE;
    MesurePortee *m = (MesurePortee *)*(*(*partition)->portees[0])->mesuresPortee;
    ASSERT_GE((*(*partition)->portees[0])->nbMesuresPortee, 1);
    snprintf(m[0].tonalite.nom, sizeof m[0].tonalite.nom, "%s", "Libre");
    (*partition)->listeAccords = NewHandleMemClear(sizeof(AccordGuitare), TELO_FOURCC('T', '1', '3', '7'));
    snprintf(((AccordGuitare *)*(*partition)->listeAccords)->def.nom, 8, "%s", "C7");

    struct Attendu {
        uint16_t version;
        bool chaine3, table, historique, extra, reglageU32, nomTonalite, accords;
    };
    const Attendu attendus[] = {
        {0x9960, true, true, true, true, true, true, true},       {0x9940, false, true, true, true, true, true, true},
        {0x9930, false, true, true, true, true, false, true},     {0x9910, false, true, false, true, true, false, true},
        {0x9810, false, true, false, false, false, false, true},  {0x9701, false, true, false, false, false, false, true},
        {0x9700, false, true, false, false, false, false, false}, {0x0960, false, false, false, false, false, false, false},
    };
    for (const Attendu &a : attendus) {
        SCOPED_TRACE(a.version);
        const std::string chemin = Chemin("ancien.zel");
        Sauve(doc, chemin, a.version, false);
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PartitionHdl p = lu->partitionCourante;
        EXPECT_EQ(lu->natif.chaine3[0] != 0, a.chaine3);
        EXPECT_EQ(lu->natif.sortie.table[10] == 77, a.table);
        EXPECT_EQ(lu->natif.idHistorique == 1234, a.historique);
        EXPECT_EQ((*p)->instruments[0].extra == 99, a.extra);
        EXPECT_EQ((*p)->reglages[0] == 0xCAFE, a.reglageU32);
        const MesurePortee *lm = (const MesurePortee *)*(*(*p)->portees[0])->mesuresPortee;
        EXPECT_EQ(strcmp(lm[0].tonalite.nom, "Libre") == 0, a.nomTonalite);
        EXPECT_EQ((*p)->listeAccords != nullptr, a.accords);
        LibereDocumentNatif(lu);
    }
    LibereDocumentNatif(doc);
}

// A paper of the document's own comes back with the document, so that it
// is laid out on the same pages once reopened; without one, and from files
// older than the stored rectangles or holding an empty page, the printer's
// paper serves.
TEST_F(DocumentNatif, ADocumentsOwnPaperComesBackWithIt)
{
    const Rect papier = {-10, -12, 600, 400}, page = {0, 0, 580, 380}, vide = {0, 0, 0, 380};
    struct Cas {
        uint8_t genre;
        Rect page;
        uint16_t version;
        uint8_t genreLu; // 0: the printer's paper
    } cas[] = {
        {1, page, 0x9960, 1}, {2, page, 0x9960, 2}, {3, page, 0x9810, 3},
        {0, page, 0x9960, 0}, {3, page, 0x0960, 0}, {3, vide, 0x9960, 0},
    };
    SDoc *doc = NouveauDocument();
    SDoc *imprimante = NouveauDocument(); // the printer's rectangles
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << (int)c.genre << " v" << std::hex << c.version);
        doc->natif.papierPerso = c.genre;
        doc->natif.rectPapier = papier;
        doc->natif.rectPage = c.page;
        const std::string chemin = Chemin("papier.zel"), encore = Chemin("papier2.zel");
        Sauve(doc, chemin, c.version, false);
        SDoc *lu = LitDocumentNatifSeul(chemin);
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->natif.papierPerso, c.genreLu);
        const Rect &p = lu->natif.rectPapier, &q = lu->natif.rectPage;
        const Rect &attenduPapier = c.genreLu ? papier : imprimante->natif.rectPapier;
        if (c.genreLu || c.version < 0x9631) {
            const Rect &attenduPage = c.genreLu ? page : imprimante->natif.rectPage;
            EXPECT_EQ(memcmp(&p, &attenduPapier, sizeof p), 0) << p.top << " " << p.left << " " << p.bottom;
            EXPECT_EQ(memcmp(&q, &attenduPage, sizeof q), 0) << q.top << " " << q.left << " " << q.bottom;
        }
        // Saved again, the file is the same.
        lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
        Sauve(lu, encore, c.version, false);
        if (c.genreLu) {
            EXPECT_TRUE(LitFichier(chemin) == LitFichier(encore));
        }
        LibereDocumentNatif(lu);
    }
    LibereDocumentNatif(imprimante);
    LibereDocumentNatif(doc);
}

TEST_F(DocumentNatif, SampleBytesAreStoredOutsideTheLzwCoding)
{
    SDoc *doc = NouveauDocument();
    Instrument *slot = &(*doc->partitionCourante)->instruments[0];
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 1;
    std::vector<int16_t> signal(700);
    for (size_t i = 0; i < signal.size(); i++)
        signal[i] = (int16_t)((i * 37) % 2000 - 1000);
    Handle h = FaitEchantillon16(signal);
    slot->modele.echantillons[0][0] = h;

    // A compressed save packs samples with MLAP and writes the packed bytes
    // as they are: the stream's magic shows in the file.
    const std::string chemin = Chemin("echantillon.zel");
    Sauve(doc, chemin, 0, true);
    const Octets o = LitFichier(chemin);
    const std::string brut(o.begin(), o.end());
    EXPECT_NE(brut.find("MLAP"), std::string::npos);

    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    Handle lue = (*lu->partitionCourante)->instruments[0].modele.echantillons[0][0];
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(+EnteteDe(lue).compactage, 0x4020);
    EXPECT_EQ(EchantillonsPlats16(lue), signal);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// A document with a sample saved in each conversion mode of the score
// block opens back with the sample in the form that mode stores: run-length
// codes unpacked, the packed forms kept.
TEST_F(DocumentNatif, SampleRoundTripsInEveryConversionMode)
{
    std::vector<int16_t> signal(2400);
    for (size_t i = 0; i < signal.size(); i++)
        signal[i] = (int16_t)(i % 400 < 200 ? 3000 : -3000);
    struct Cas {
        int16_t modeCompact;
        bool compresse;
        uint16_t compactage;
        size_t longueur;
    } cas[] = {
        {0, false, 0, 2400},      // run-length coded, unpacked on reading
        {0, true, 0x4020, 2400},  // compressed documents: MLAP
        {1, true, 0x0004, 3752},  // 16-bit 44100 Hz MP3, less the coder's delay
        {2, true, 0x0010, 4800},  // 16-bit 44100 Hz Ogg Vorbis
    };
    for (const Cas &c : cas) {
        SDoc *doc = NouveauDocument();
        Instrument *slot = &(*doc->partitionCourante)->instruments[0];
        slot->echantillonsCharges = 1;
        slot->modele.nbZones = 1;
        slot->modele.echantillons[0][0] = FaitEchantillon16(signal, 22050);
        SetCompresseDocuments(c.compresse);
        const std::string chemin = Chemin("modes.zel");
        unlink(chemin.c_str());
        ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
        EXPECT_EQ(SauveDocumentNatif(doc, false, c.modeCompact, 0, false, true), 1);
        EXPECT_TRUE(CloseFile());
        SetCompresseDocuments(false);

        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr) << c.modeCompact;
        Handle h = (*lu->partitionCourante)->instruments[0].modele.echantillons[0][0];
        ASSERT_NE(h, nullptr) << c.modeCompact;
        EXPECT_EQ(+EnteteDe(h).compactage, c.compactage) << c.modeCompact;
        const std::vector<int16_t> plat = EchantillonsPlats16(h);
        EXPECT_EQ(plat.size(), c.longueur) << c.modeCompact;
        if (c.longueur == signal.size()) {
            EXPECT_EQ(plat, signal);
        }
        LibereDocumentNatif(lu);
        LibereDocumentNatif(doc);
    }
}

// A file patched at an offset; the offsets are those of the current frame
// and the document block of NouveauDocument saved without LZW.
Octets Patche(Octets o, size_t offset, std::initializer_list<uint8_t> octets)
{
    for (uint8_t b : octets)
        o.at(offset++) = b;
    return o;
}

TEST_F(DocumentNatif, BadFramesAreRefused)
{
    SDoc *doc = NouveauDocument();
    const std::string chemin = Chemin("bon.zel");
    Sauve(doc, chemin, 0, false);
    const Octets bon = LitFichier(chemin);
    const std::vector<Octets> mauvais = {
        Patche(bon, 0, {'B', 'R', 'E', 'X'}), // magic
        Patche(bon, 4, {0x99, 0x61}),         // version above the current one
        Patche(bon, 9, {0x00}),               // line-end signature
        Patche(bon, 17, {0x15, 0x63}),        // preview marker
        Patche(bon, 19, {0x7F, 0, 0, 0}),     // preview length beyond the data
        Patche(bon, bon.size() - 1, {'W'}),   // closing magic
        Octets(),
    };
    for (size_t i = 0; i < mauvais.size(); i++) {
        SCOPED_TRACE(i);
        AttendRefus(mauvais[i]);
    }
    // The version field 0 stands for the current version.
    const std::string essai = Chemin("version0.zel");
    EcritFichier(essai, Patche(bon, 4, {0, 0}));
    SDoc *lu = OuvreDocumentNatifChemin(essai.c_str());
    EXPECT_NE(lu, nullptr);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// Every prefix of a saved file is refused, compressed or not.
TEST_F(DocumentNatif, TruncatedFilesAreRefusedAtEveryLength)
{
    SDoc *doc = NouveauDocument();
    for (bool lzw : {false, true}) {
        const std::string chemin = Chemin("entier.zel");
        Sauve(doc, chemin, 0, lzw);
        const Octets entier = LitFichier(chemin);
        const size_t pas = entier.size() / 400 + 1;
        for (size_t n = 0; n < entier.size(); n += pas) {
            SCOPED_TRACE(n);
            AttendRefus(Octets(entier.begin(), entier.begin() + (long)n));
        }
    }
    LibereDocumentNatif(doc);
}

// Randomly damaged copies load or fail, never crash, each quickly.
TEST_F(DocumentNatif, DamagedCopiesLoadOrFailCleanly)
{
    SDoc *doc = NouveauDocument();
    const std::string chemin = Chemin("source.zel");
    const std::string essai = Chemin("abime.zel");
    std::mt19937 alea(1234);
    for (bool lzw : {false, true}) {
        Sauve(doc, chemin, 0, lzw);
        const Octets source = LitFichier(chemin);
        for (int copie = 0; copie < 150; copie++) {
            Octets o = source;
            const int nb = 1 + (int)(alea() % 4);
            std::string trace;
            for (int k = 0; k < nb; k++) {
                const size_t at = alea() % o.size();
                const uint8_t x = (uint8_t)(1 + alea() % 255);
                o[at] ^= x;
                trace += std::to_string(at) + ":" + std::to_string(o[at]) + " ";
            }
            EcritFichier(essai, o);
            const auto debut = std::chrono::steady_clock::now();
            SDoc *lu = OuvreDocumentNatifChemin(essai.c_str());
            LibereDocumentNatif(lu);
            EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1)) << lzw << " " << trace;
        }
    }
    LibereDocumentNatif(doc);
}

TEST_F(DocumentNatif, FailedSaveLeavesTheTargetAndABackupKeepsThePreviousFile)
{
    SDoc *doc = NouveauDocument();
    const std::string dossier = NouveauDossier("cible");
    const std::string chemin = dossier + "/cible.zel";
    EcritFichier(chemin, Octets{'a', 'n', 'c', 'i', 'e', 'n'});
    Sauve(doc, chemin, 0, false);
    EXPECT_EQ(LitFichier(chemin + ".bak"), (Octets{'a', 'n', 'c', 'i', 'e', 'n'}));
    EXPECT_EQ(LitFichier(chemin).size() > 100, true);
    EXPECT_FALSE(SauveDocumentNatifChemin(doc, (dossier + "/absent/cible.zel").c_str(), 0, false));
    EXPECT_FALSE(SauveDocumentNatifChemin(doc, "/proc/cible.zel", 0, false));
    EXPECT_EQ(FichiersDe(dossier), (std::set<std::string>{"cible.zel", "cible.zel.bak"}));
    LibereDocumentNatif(doc);
}

// A last bar whose signature no bar can have (one flipped bit of a file is
// enough) loads as 4/4, and one far too long lasts the longest bar there
// is; inserting a note after the staff's end then ends at once, with the
// staff's times still increasing.
TEST_F(DocumentNatif, ImpossibleSignaturesLoadClampedAndInsertionsAfterTheEndStayBounded)
{
    struct {
        int16_t num, den, numLu, denLu;
        int32_t duree;
    } cas[] = {{-1, 1, 4, 4, 161280},     {(int16_t)0x8004, 4, 4, 4, 161280}, {4, -4, 4, 4, 161280},
               {4, 0, 4, 4, 161280},      {0, 4, 4, 4, 161280},               {20000, 1, 20000, 1, kDureeMesureMax},
               {1, 32767, 1, 32767, 4}};
    for (auto c : cas) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
        SDoc *doc = NouveauDocument();
        EltMesure *t = (EltMesure *)*(*doc->partitionCourante)->tablesMesures[0];
        t[7].signature.numerateur = c.num;
        t[7].signature.denominateur = c.den;
        const std::string chemin = Chemin("signature.zel");
        Sauve(doc, chemin, 0, false);
        LibereDocumentNatif(doc);
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PartitionHdl partition = lu->partitionCourante;
        SignatureMesure signature;
        GetSignatureMesure(partition, 7, &signature);
        EXPECT_EQ(signature.numerateur, c.numLu);
        EXPECT_EQ(signature.denominateur, c.denLu);
        EXPECT_EQ(GetDureeMesure(partition, 7), c.duree);

        PorteeHdl portee = (*partition)->portees[0];
        const int32_t avant = (*portee)->nbElements;
        const auto debut = std::chrono::steady_clock::now();
        for (uint32_t temps : {GetDebutMesure(partition, 10), GetDebutMesure(partition, 9000), 4000000000u}) {
            EltPortee n;
            InitElement(&n, 60, 40320);
            const int32_t i = InsereNote(portee, &n, temps, false);
            if (i >= 0) {
                EXPECT_EQ(GetTempsElement(portee, i), temps);
            }
            EXPECT_LE((*portee)->nbElements, avant + kNbMaxMesures + 8) << temps;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
        for (int32_t k = 1; k <= (*portee)->nbElements; k++)
            ASSERT_GE(GetTempsElement(portee, k), GetTempsElement(portee, k - 1)) << k;
        LibereDocumentNatif(lu);
    }
}

// A write that fails part way (the file size limit of the process, as a
// full disk would) fails the save: the document on disk is untouched and
// no temporary file is left beside it.
TEST_F(DocumentNatif, AFailedWriteLeavesTheOriginalAndNoTemporaryFile)
{
    SDoc *doc = NouveauDocument();
    const std::string dossier = NouveauDossier("echec");
    const std::string chemin = dossier + "/doc.zel";
    Sauve(doc, chemin, 0, false);
    const Octets original = LitFichier(chemin);
    ASSERT_GT(original.size(), 200u);
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", "Autre titre");
    for (bool lzw : {false, true}) {
        struct rlimit ancienne;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
        struct rlimit limite = ancienne;
        limite.rlim_cur = 64; // the frame and little more
        void (*ancienSignal)(int) = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const Boolean ok = SauveDocumentNatifChemin(doc, chemin.c_str(), 0, lzw);
        setrlimit(RLIMIT_FSIZE, &ancienne);
        signal(SIGXFSZ, ancienSignal);
        EXPECT_FALSE(ok) << lzw;
        EXPECT_EQ(LitFichier(chemin), original) << lzw;
        EXPECT_EQ(FichiersDe(dossier), (std::set<std::string>{"doc.zel"})) << lzw;
    }
    LibereDocumentNatif(doc);
}

// Saves into one folder each write a temporary file of their own: two
// processes saving side by side both succeed, and what another save left
// in the folder (under any name) is never touched.
TEST_F(DocumentNatif, SavesIntoOneFolderKeepClearOfEachOthersTemporaryFiles)
{
    SDoc *doc = NouveauDocument();
    const std::string dossier = NouveauDossier("partage");
    const Octets etranger = {'e', 'n', ' ', 'c', 'o', 'u', 'r', 's'};
    for (const char *nom : {"BREVANO.TMP", ".b.zel.0000000000001.tmp"})
        EcritFichier(dossier + "/" + nom, etranger);
    const int kSauvegardes = 25;
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        int echecs = 0;
        for (int k = 0; k < kSauvegardes; k++)
            echecs += !SauveDocumentNatifChemin(doc, (dossier + "/a.zel").c_str(), 0, k % 2);
        _exit(echecs == 0 ? 0 : 1);
    }
    int echecs = 0;
    for (int k = 0; k < kSauvegardes; k++)
        echecs += !SauveDocumentNatifChemin(doc, (dossier + "/b.zel").c_str(), 0, k % 2);
    int etat = -1;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    EXPECT_EQ(echecs, 0);
    for (const char *nom : {"a.zel", "b.zel"}) {
        SDoc *lu = OuvreDocumentNatifChemin((dossier + "/" + nom).c_str());
        EXPECT_NE(lu, nullptr) << nom;
        LibereDocumentNatif(lu);
    }
    for (const char *nom : {"BREVANO.TMP", ".b.zel.0000000000001.tmp"})
        EXPECT_EQ(LitFichier(dossier + "/" + nom), etranger) << nom;
    EXPECT_EQ(FichiersDe(dossier), (std::set<std::string>{"a.zel", "a.zel.bak", "b.zel", "b.zel.bak", "BREVANO.TMP",
                                                          ".b.zel.0000000000001.tmp"}));
    LibereDocumentNatif(doc);
}

TEST_F(DocumentNatif, TitlePeekAndMagicTestsReadOnlyTheFrame)
{
    SDoc *doc = NouveauDocument();
    const std::string chemin = Chemin("titre.zel");
    Sauve(doc, chemin, 0, true);
    char titre[64] = {};
    EXPECT_EQ(LitTitreFichierNatif(chemin.c_str(), titre, sizeof titre), 1);
    EXPECT_STREQ(titre, "Sonate");
    // No preview is made yet: its length is 0.
    EXPECT_EQ(LitApercuFichierNatif(chemin.c_str()), nullptr);
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    EXPECT_TRUE(EstFichierNatif());
    EXPECT_FALSE(EstFichierExport());
    EXPECT_EQ(ReadCar(), 'B'); // rewound to the start
    CloseFile();
    EcritFichier(Chemin("autre.txt"), Octets{'M', 'T', 'h', 'd', 0, 0});
    EXPECT_EQ(LitTitreFichierNatif(Chemin("autre.txt").c_str(), titre, sizeof titre), 0);
    LibereDocumentNatif(doc);
}

TEST_F(DocumentNatif, SaveNeverWritesThroughALinkPlantedAsTheTemporaryFile)
{
    SDoc *doc = NouveauDocument();
    const std::string victime = Chemin("victime.txt");
    EcritFichier(victime, Octets{'i', 'n', 't', 'a', 'c', 't'});
    ASSERT_EQ(symlink(victime.c_str(), Chemin("BREVANO.TMP").c_str()), 0);
    Sauve(doc, Chemin("doc.zel"), 0, false);
    EXPECT_EQ(LitFichier(victime), (Octets{'i', 'n', 't', 'a', 'c', 't'}));
    LibereDocumentNatif(doc);
}

TEST_F(DocumentNatif, ExportVariantCarriesItsOwnSoundsAndReadsLikeADocument)
{
    SDoc *doc = NouveauDocument();
    Instrument *slot = &(*doc->partitionCourante)->instruments[0];
    slot->sonBase = 1;
    slot->echantillonsCharges = 0;
    const std::string chemin = Chemin("export.zel");
    ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
    EXPECT_EQ(SauveDocumentNatif(doc, true, 0, 0, false, false), 1);
    ASSERT_TRUE(CloseFile());
    const Octets o = LitFichier(chemin);
    EXPECT_EQ(Octets(o.begin(), o.begin() + 4), (Octets{'E', 'X', 'P', 'O'}));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    const Instrument *l = &(*lu->partitionCourante)->instruments[0];
    EXPECT_EQ(l->sonBase, 0);
    EXPECT_EQ(l->echantillonsCharges, 1);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// Compact saves force the LZW flag and store unused slots as free.
TEST_F(DocumentNatif, CompactModeDropsSlotsNoStaffPlays)
{
    SDoc *doc = NouveauDocument();
    PartitionHdl partition = doc->partitionCourante;
    const int16_t libre = AlloueInstrument(partition);
    ASSERT_GT(libre, 0);
    SetNomInstrument(partition, libre, "Orgue");
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const std::string chemin = Chemin("compact.zel");
        ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
        EXPECT_EQ(SauveDocumentNatif(doc, false, mode, 0, false, false), 1);
        ASSERT_TRUE(CloseFile());
        EXPECT_EQ(LitFichier(chemin).at(16), mode ? 1 : 0);
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PartitionHdl p = lu->partitionCourante;
        EXPECT_EQ((*p)->instruments[0].alloue, 1);
        EXPECT_EQ((*p)->instruments[libre].alloue, mode ? 0 : 1);
        LibereDocumentNatif(lu);
    }
    LibereDocumentNatif(doc);
}


// How a staff shows its bar rests travels with the file: a new staff draws
// a rest filling its bar as the whole-bar rest, centred, phantom rests by
// beat group; a staff set otherwise reopens set otherwise. The centring and
// the phantom-rest mode have their bits from version 0x0961 on, so a 4.6.0
// file leaves them at a new staff's values.
TEST_F(DocumentNatif, AStaffsBarRestSettingsSurviveSaveAndReopen)
{
    const struct {
        uint16_t version;
        uint8_t centreRelu;
        int32_t modeRelu;
    } cas[] = {{0x9960, 0, 1}, {0x0960, 1, 3}};
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        SDoc *doc = NouveauDocument();
        PartitionHdl partition = doc->partitionCourante;
        PorteeHdl autre = NouvellePortee(partition, kPorteeStandard);
        ASSERT_NE(autre, nullptr);
        (*autre)->indexInstrument = 0;
        const Portee *neuve = *GetPortee(partition, 0);
        EXPECT_EQ(neuve->pauseMesureEntiere, 1);
        EXPECT_EQ(neuve->drapeauxNotation[kPausesCentrees], 1);
        EXPECT_EQ(neuve->modeAffichageNotes, 3);
        (*autre)->pauseMesureEntiere = 0;
        (*autre)->drapeauxNotation[kPausesCentrees] = 0;
        (*autre)->modeAffichageNotes = 1;
        const std::string chemin = Chemin("pauses.zel");
        Sauve(doc, chemin, c.version, false);
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PartitionHdl relue = lu->partitionCourante;
        ASSERT_EQ((*relue)->nbPortees, 2);
        const Portee *a = *GetPortee(relue, 0), *b = *GetPortee(relue, 1);
        EXPECT_EQ(a->pauseMesureEntiere, 1);
        EXPECT_EQ(a->drapeauxNotation[kPausesCentrees], 1);
        EXPECT_EQ(a->modeAffichageNotes, 3);
        EXPECT_EQ(b->pauseMesureEntiere, 0);
        EXPECT_EQ(b->drapeauxNotation[kPausesCentrees], c.centreRelu);
        EXPECT_EQ(b->modeAffichageNotes, c.modeRelu);
        LibereDocumentNatif(lu);
        LibereDocumentNatif(doc);
    }
}

} // namespace

}  // namespace bre_document_natif_test
