// Accompaniment definitions with their patterns: golden bytes of a
// definition whose pattern holds a staff, round trips in every saveable
// version, the old form that carries bar ranges, truncated and hostile
// data, and deep copies and releases with the score.
#include "AllocationFailures.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "CourbesParam.h"
#include "BreBandes.h"
#include "BreCodecsPartition.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BrePartitionNatif.h"
#include "BrePorteeNatif.h"
#include "CodecsTestSupport.h"
#include "DefinitionsAccordeon.h"
#include "FichierNatifTestSupport.h"
#include "SPOLMUSI.h"
#include "ModeleTestSupport.h"
#include "MotifsAccompagnement.h"
#include "EffetsTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace motifs_accompagnement_test {

namespace {

// A standard staff of no score holding two notes and a rest.
PorteeHdl PorteeMotif()
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(portee, {{60, 80640, 0}, {64, 80640, 0}, {kHauteurSilence, 161280, 0}});
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", "Basse");
    PorteeHdl isolee = DupliquePortee(nullptr, portee, 0);
    DisposePartition(partition);
    return isolee;
}

MotifAccompagnement *MotifExemple()
{
    MotifAccompagnement *motif =
        (MotifAccompagnement *)NewPtrMemClear(sizeof(MotifAccompagnement), TELO_FOURCC('T', '2', '6', '0'));
    snprintf(motif->nom, sizeof motif->nom, "%s", "Intro");
    motif->longueur = 322560;
    motif->longueurMesure = 161280;
    motif->cle = 1;
    motif->numerateur = 4;
    motif->denominateur = 4;
    motif->tonalite = 7;
    motif->portee = PorteeMotif();
    return motif;
}

// A score without document holding two definitions: "Bossa" with a pattern
// and every setting, "Valse" with neither.
PartitionHdl PartitionAvecDefinitions()
{
    PartitionHdl partition = NouvellePartition(nullptr);
    const int16_t i = AjouteMotifAccompagnement(partition);
    const int16_t j = AjouteMotifAccompagnement(partition);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    DefinitionAccordeon *d = (DefinitionAccordeon *)*(*partition)->definitions;
    snprintf(d[0].nom, sizeof d[0].nom, "%s", "Bossa");
    d[0].d1 = 3;
    d[0].d2 = 4;
    d[0].reglage.s1 = 5;
    d[0].reglage.s2 = 6;
    d[0].reglage.s3 = 7;
    d[0].reglage.s4 = 2;
    d[0].reglage.s5 = 9;
    d[0].reglage.motif = MotifExemple();
    snprintf(d[1].nom, sizeof d[1].nom, "%s", "Valse");
    return partition;
}

Handle LitDefinitions(const Octets &o, uint16_t version, int16_t *n, int32_t *reste,
                      PartitionHdl partition = nullptr)
{
    Handle lues = nullptr;
    *reste = LitOctetsAvec(o, version, [&] { lues = ReadAccordeons(partition, n); });
    return lues;
}

// The definition list: the count, then per definition its name, d1, the
// setting sub-record (s1; 1 and the pattern block: name, length and bar
// length as 32-bit values, clef, numerator, denominator and key, then the
// staff block; s2; s3; from 0x9940 s4 and s5 as bytes) and d2.
TEST(DefinitionsNatif, GoldenBytesOfADefinitionWithAPattern)
{
    PartitionHdl partition = PartitionAvecDefinitions();
    const MotifAccompagnement *motif = ((DefinitionAccordeon *)*(*partition)->definitions)[0].reglage.motif;
    Octets attendu;
    AjouteU16(&attendu, 2);
    AjouteChaineCourte(&attendu, "Bossa");
    AjouteOctets(&attendu, {0, 3, 0, 5, 0, 1});
    AjouteChaineCourte(&attendu, "Intro");
    AjouteOctets(&attendu, {0x00, 0x04, 0xEC, 0x00,  // 322560 ticks
                            0x00, 0x02, 0x76, 0x00,  // 161280 ticks
                            0, 1, 0, 4, 0, 4, 0, 7}); // clef, 4/4, key
    AjouteSuite(&attendu, EcritOctets(0x9960, [&] { WritePortee(motif->portee); }));
    AjouteOctets(&attendu, {0, 6, 7, 2, 9, 0, 4});
    AjouteChaineCourte(&attendu, "Valse");
    // A new definition follows no staff (0xFFFF).
    AjouteOctets(&attendu, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteAccordeons(partition); }), attendu);
    DisposePartition(partition);
}

// Read back in every saveable version, each definition holds what was
// written, the pattern its own staff, and the list writes the same bytes.
TEST(DefinitionsNatif, RoundTripInEverySaveableVersion)
{
    PartitionHdl partition = PartitionAvecDefinitions();
    for (const VersionSauvable &v : kVersionsSauvables) {
        SCOPED_TRACE(v.version);
        const Octets o = EcritOctets(v.version, [&] { WriteAccordeons(partition); });
        int16_t n = 0;
        int32_t reste = 0;
        Handle lues = LitDefinitions(o, v.version, &n, &reste);
        ASSERT_NE(lues, nullptr);
        EXPECT_EQ(reste, 0);
        ASSERT_EQ(n, 2);
        const DefinitionAccordeon d = ((const DefinitionAccordeon *)*lues)[0];
        EXPECT_STREQ(d.nom, "Bossa");
        EXPECT_EQ(d.d2, 4);
        EXPECT_EQ(d.reglage.s4, v.version >= 0x9940 ? 2 : 0);
        const MotifAccompagnement *m = d.reglage.motif;
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->nom, "Intro");
        EXPECT_EQ(m->longueur, 322560u);
        EXPECT_EQ(m->tonalite, 7);
        ASSERT_NE(m->portee, nullptr);
        EXPECT_EQ((*m->portee)->partition, nullptr);
        EXPECT_EQ((*m->portee)->nbElements, 3);
        EXPECT_STREQ((*m->portee)->nom, "Basse");
        const MotifAccompagnement *sansMotif = ((const DefinitionAccordeon *)*lues)[1].reglage.motif;
        EXPECT_EQ(sansMotif, nullptr);

        PartitionHdl relue = NouvellePartition(nullptr);
        (*relue)->definitions = lues;
        (*relue)->nbDefinitions = n;
        EXPECT_EQ(EcritOctets(v.version, [&] { WriteAccordeons(relue); }), o);
        DisposePartition(relue);
    }
    DisposePartition(partition);
}

// The reader always expects a staff after a pattern: one without staff is
// written with an empty staff, so the rest of the file stays in step.
TEST(DefinitionsNatif, PatternWithoutStaffIsWrittenWithAnEmptyStaff)
{
    PartitionHdl partition = PartitionAvecDefinitions();
    MotifAccompagnement *motif = ((DefinitionAccordeon *)*(*partition)->definitions)[0].reglage.motif;
    DisposePortee(motif->portee);
    motif->portee = nullptr;
    const Octets o = EcritOctets(0, [&] { WriteAccordeons(partition); });
    int16_t n = 0;
    int32_t reste = 0;
    Handle lues = LitDefinitions(o, 0, &n, &reste);
    ASSERT_NE(lues, nullptr);
    EXPECT_EQ(reste, 0);
    ASSERT_EQ(n, 2);
    const MotifAccompagnement *m = ((const DefinitionAccordeon *)*lues)[0].reglage.motif;
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->nom, "Intro");
    ASSERT_NE(m->portee, nullptr);
    EXPECT_EQ((*m->portee)->nbElements, 0);
    EXPECT_STREQ(((const DefinitionAccordeon *)*lues)[1].nom, "Valse");
    LibereMotifsAccompagnement(lues);
    DisposePartition(partition);
}

// Files before 0x0300 keep a definition's bar ranges and the muted state of
// its row inside the definition; they go to the score's accordion band.
TEST(DefinitionsNatif, OldDefinitionAddsItsRangesToTheAccordionBand)
{
    Octets o;
    AjouteU16(&o, 1);
    AjouteChaineCourte(&o, "Polka");
    AjouteOctets(&o, {0});               // 0: the row is muted
    AjouteOctets(&o, {0, 3});            // d1
    AjouteOctets(&o, {0, 5, 0, 0, 0, 6, 7, 0, 0, 0, 0, 0, 0, 0}); // s1, no pattern, s2, s3, note byte, 6 bytes
    AjouteOctets(&o, {0, 0, 0, 4});      // 2 skipped, d2
    AjouteSuite(&o, Octets(10, 0));
    AjouteOctets(&o, {0, 3, 0, 2, 0, 5, 0x1F, 0x40, 0x1F, 0x41, 0, 9, 0, 1}); // (2,5) (8000,8001) (9,1)
    AjouteSuite(&o, Octets(6, 0));
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 0);
    int16_t n = 0;
    int32_t reste = 0;
    Handle lues = LitDefinitions(o, 0x0200, &n, &reste, partition);
    ASSERT_NE(lues, nullptr);
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(((DefinitionAccordeon *)*lues)[0].d2, 4);
    BandeHdl bande = (*partition)->rythmeAccordeon;
    EXPECT_EQ((*bande)->lignesMuettes[0], 1);
    // The end is limited to 7998: the second pair then starts after it
    // ends and is dropped, as is the third.
    ASSERT_EQ((int)(*bande)->nbPlages, 1);
    EXPECT_EQ(GetPlagesBande(bande)[0].premiereMesure, 2);
    EXPECT_EQ(GetPlagesBande(bande)[0].derniereMesure, 5);
    EXPECT_EQ(GetPlagesBande(bande)[0].valeur, 0);
    LibereMotifsAccompagnement(lues);
    LibereDocumentNatif(doc);
}

// Every prefix of the list and hostile counts are refused: no list, the
// data marked as ended, nothing left allocated.
TEST(DefinitionsNatif, TruncatedAndHostileListsAreRefusedWithoutLeaks)
{
    PartitionHdl partition = PartitionAvecDefinitions();
    const Octets o = EcritOctets(0, [&] { WriteAccordeons(partition); });
    DisposePartition(partition);
    const int32_t avant = NbHandlesUtilises();
    for (size_t n = 0; n < o.size(); n++) {
        int16_t nombre = 5;
        int32_t reste = 0;
        Handle lues = LitDefinitions(Octets(o.begin(), o.begin() + (long)n), 0, &nombre, &reste);
        EXPECT_EQ(lues, nullptr) << n;
        EXPECT_EQ(nombre, 0) << n;
        EXPECT_EQ(reste, -1) << n;
    }
    for (const Octets &compte : {Octets{0xFF, 0xFF}, Octets{0x00, 0x03}}) {
        Octets abime = o;
        std::copy(compte.begin(), compte.end(), abime.begin());
        int16_t nombre = 0;
        int32_t reste = 0;
        EXPECT_EQ(LitDefinitions(abime, 0, &nombre, &reste), nullptr);
        EXPECT_EQ(reste, -1);
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// A copied score owns definitions and patterns of its own; freeing or
// moving over them releases everything.
TEST(DefinitionsAccordeon, ScoreCopiesAreDeepAndFreeingReleasesEverything)
{
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl partition = PartitionAvecDefinitions();
    PartitionHdl copie = DupliquePartition(partition, kToutesParties);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ((*copie)->nbDefinitions, 2);
    const DefinitionAccordeon *a = (const DefinitionAccordeon *)*(*partition)->definitions;
    const DefinitionAccordeon *b = (const DefinitionAccordeon *)*(*copie)->definitions;
    const MotifAccompagnement *ma = a[0].reglage.motif, *mb = b[0].reglage.motif;
    ASSERT_NE(mb, nullptr);
    EXPECT_NE(mb, ma);
    EXPECT_NE(mb->portee, ma->portee);
    EXPECT_EQ((*mb->portee)->nbElements, 3);
    EXPECT_STREQ(mb->nom, "Intro");

    PartitionHdl seconde = DupliquePartition(partition, kPartieDefinitionsAccompagnement);
    TransferePartiesPartition(seconde, copie, kPartieDefinitionsAccompagnement);
    EXPECT_EQ((*seconde)->definitions, nullptr);
    DisposePartition(seconde);
    LiberePartiesPartition(copie, kPartieDefinitionsAccompagnement);
    EXPECT_EQ((*copie)->definitions, nullptr);
    EXPECT_EQ((*copie)->nbDefinitions, 0);
    DisposePartition(copie);
    DisposePartition(partition);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// With memory failing from any allocation on, a copy of the definitions and
// bands is either whole or not made, and nothing is left behind.
TEST(DefinitionsAccordeon, CopiesUnderMemoryFailuresAreWholeOrLeaveNothing)
{
    PartitionHdl partition = PartitionAvecDefinitions();
    (*partition)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
    AjoutePlageBande((*partition)->rythmeAccordeon, -1, 0, 0, 3, 0);
    Handle fx = NewHandleMemClear(sizeof(ObjetFX), TELO_FOURCC('T', 'F', 'x', '1'));
    (*(*partition)->rythmeAccordeon)->fx = fx;
    (*(*partition)->rythmeAccordeon)->nbFX = 1;
    const int32_t avant = NbHandlesUtilises();
    const int32_t masque = kPartieDefinitionsAccompagnement | kPartieRythmeAccordeon;
    PartitionHdl copie = nullptr;
    int echecs = 0;
    ForEachAllocationFailure([&] { copie = DupliquePartition(partition, masque); },
                             [&](int k, bool) {
                                 if (!copie) {
                                     echecs++;
                                 } else {
                                     const DefinitionAccordeon *d = (const DefinitionAccordeon *)*(*copie)->definitions;
                                     const MotifAccompagnement *m = d[0].reglage.motif;
                                     ASSERT_NE(m, nullptr) << k;
                                     EXPECT_EQ((*m->portee)->nbElements, 3) << k;
                                     DisposePartition(copie);
                                     copie = nullptr;
                                 }
                                 EXPECT_EQ(NbHandlesUtilises(), avant) << k;
                             });
    EXPECT_GT(echecs, 3);
    DisposePartition(partition);
}

// A document whose score holds both definitions, a range of the accordion
// band naming the first one and a range of the rhythm band, each band with
// an effect mark.
SDoc *DocumentAvecAccompagnement()
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    (*(*partition)->portees[0])->indexInstrument = 0;
    PartitionHdl source = PartitionAvecDefinitions();
    (*partition)->definitions = DupliqueMotifsAccompagnement(source);
    (*partition)->nbDefinitions = (*source)->nbDefinitions;
    DisposePartition(source);
    const BandeHdl bandes[2] = {(*partition)->rythmeAccordeon, (*partition)->rythmeSecondaire};
    for (int k = 0; k < 2; k++) {
        AjoutePlageBande(bandes[k], -1, (int16_t)k, 1, 3, 0);
        Handle fx = NewHandleMem(sizeof(ObjetFX), TELO_FOURCC('T', 'F', 'x', '1'));
        const ObjetFX marque = ObjetFXExemple(k + 1, true);
        memcpy(*fx, &marque, sizeof marque);
        (*bandes[k])->fx = fx;
        (*bandes[k])->nbFX = 1;
    }
    return doc;
}

class AccompagnementDansDocument : public AvecHorlogeFixe<::testing::TestWithParam<CasDocument>> {};

// Saved, opened and saved again in every saveable version, plain and
// LZW-coded: the definitions, their pattern and both bands come back, and
// the second file is the first.
TEST_P(AccompagnementDansDocument, OpenBackAndSaveTheSameBytes)
{
    const CasDocument cas = GetParam();
    SDoc *doc = DocumentAvecAccompagnement();
    const std::string premier = Chemin("premier.zel"), second = Chemin("second.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), cas.version, cas.lzw));
    SDoc *lu = LitDocumentNatifSeul(premier);
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ((*p)->nbDefinitions, 2);
    const MotifAccompagnement *m = ((const DefinitionAccordeon *)*(*p)->definitions)[0].reglage.motif;
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->nom, "Intro");
    ASSERT_NE(m->portee, nullptr);
    EXPECT_EQ((*m->portee)->nbElements, 3);
    const BandeHdl bandes[2] = {(*p)->rythmeAccordeon, (*p)->rythmeSecondaire};
    for (int k = 0; k < 2; k++) {
        ASSERT_NE(bandes[k], nullptr);
        EXPECT_EQ((int)(*bandes[k])->genre, k);
        ASSERT_EQ((int)(*bandes[k])->nbPlages, 1);
        EXPECT_EQ(GetPlagesBande(bandes[k])[0].ligne, k);
        ASSERT_EQ((int)(*bandes[k])->nbFX, 1);
        const Handle fx = (*bandes[k])->fx;
        ObjetFX marque;
        memcpy(&marque, *fx, sizeof marque);
        EXPECT_STREQ(marque.nom, k == 0 ? "Wah 1" : "Wah 2");
    }
    lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), cas.version, cas.lzw));
    EXPECT_EQ(LitFichier(premier), LitFichier(second));
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

INSTANTIATE_TEST_SUITE_P(Toutes, AccompagnementDansDocument, ::testing::ValuesIn(CasDocuments()), NomCasDocument);

// A score block cut inside its definitions or its accordion band leaves the
// definitions and the band of the score it was read into as they were.
TEST(AccompagnementDansDocumentTronque, CutBlockLeavesTheScoresDefinitionsAndBand)
{
    SDoc *doc = DocumentAvecAccompagnement();
    PartitionHdl source = doc->partitionCourante;
    const Octets bloc = EcritOctets(0, [&] { EcritPartitionNatif(source, false, 0); });
    const Octets definitions = EcritOctets(0, [&] { WriteAccordeons(source); });
    const Octets bande = EcritOctets(0, [&] { EcritObjetRythme((*source)->rythmeAccordeon); });
    const auto debut = std::search(bloc.begin(), bloc.end(), definitions.begin(), definitions.end());
    ASSERT_NE(debut, bloc.end());
    const size_t premier = (size_t)(debut - bloc.begin());
    const size_t fin = premier + definitions.size() + bande.size();
    SDoc *cible = AlloueDocument();
    InitDonneesDocumentNatif(cible);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(cible, 1, 0);
    (*partition)->definitions = DupliqueMotifsAccompagnement(source);
    (*partition)->nbDefinitions = 2;
    ((DefinitionAccordeon *)*(*partition)->definitions)[1].d1 = 99;
    const Handle definitionsAvant = (*partition)->definitions;
    const BandeHdl bandeAvant = (*partition)->rythmeAccordeon;
    const Octets octetsBandeAvant = EcritOctets(0, [&] { EcritObjetRythme(bandeAvant); });
    for (size_t n = premier; n < fin; n += 1 + (n - premier) / 32) {
        SCOPED_TRACE(n);
        EXPECT_EQ(LitOctetsAvec(Octets(bloc.begin(), bloc.begin() + (long)n), 0,
                                [&] { LitPartitionNatif(nullptr, partition, false); }),
                  -1);
        EXPECT_EQ((*partition)->definitions, definitionsAvant);
        EXPECT_EQ((*partition)->nbDefinitions, 2);
        EXPECT_EQ(((DefinitionAccordeon *)*(*partition)->definitions)[1].d1, 99);
        EXPECT_EQ((*partition)->rythmeAccordeon, bandeAvant);
        EXPECT_EQ(EcritOctets(0, [&] { EcritObjetRythme((*partition)->rythmeAccordeon); }), octetsBandeAvant);
    }
    LibereDocumentNatif(cible);
    LibereDocumentNatif(doc);
}

// Shortened copies of such a document are refused, leaving nothing behind.
TEST(AccompagnementDansDocumentTronque, TruncatedFilesAreRefusedWithoutLeaks)
{
    SetHorlogeDocuments(HorlogeFixe);
    const Octets o = OctetsSauvesPuisLiberes(DocumentAvecAccompagnement(), "accompagnement.zel");
    // Bar headers measure in the music font, whose caches fill once per
    // run: fill them before counting, so only the document's handles count.
    LargeurTexteMusique("&", 24);
    const int32_t avant = NbHandlesUtilises();
    AttendPrefixesRefuses(o);
    EXPECT_EQ(NbHandlesUtilises(), avant);
    SetHorlogeDocuments(nullptr);
}


// A score of four bars of `numerateur`/`denominateur` whose two staves are
// tied by a slur from the first staff's first note to the second's, the
// first staff named `nom` holding notes up to tick `fin`.
struct ScoreMotif {
    PartitionHdl partition;
    PorteeHdl portee;
    PorteeHdl autre;
    ScoreMotif(int16_t numerateur, int16_t denominateur, uint32_t fin, const char *nom)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {numerateur, denominateur}));
        portee = NouvellePortee(partition, kPorteeStandard);
        autre = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, {{60, 40320, 0}, {62, fin - 40320, 0}});
        AjouteElements(autre, {{48, 40320, 0}});
        snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", nom);
        EXPECT_EQ(LieElements(portee, 0, autre, 0, kLienArc), 1);
    }
    ~ScoreMotif() { DisposePartition(partition); }
};

Octets OctetsAttributs(PorteeHdl portee)
{
    const AttributsElement *a = (const AttributsElement *)*(*portee)->attributs;
    const uint8_t *o = (const uint8_t *)a;
    return Octets(o, o + (*portee)->nbAttributs * sizeof(AttributsElement));
}

// A 4/4 staff ending on tick 200000 is completed with a rest of 122560
// ticks; the pattern holds a copy of no score, the score's settings at bar
// 0 and the name; the score keeps its slur to the other staff.
TEST(RemplitMotif, CompletesTheLastBarCopiesTheStaffAndLeavesTheScoresLinks)
{
    ScoreMotif s(4, 4, 200000, "Basse continue");
    const Octets liens = OctetsAttributs(s.portee);
    MotifAccompagnement motif;
    memset(&motif, 0, sizeof motif);
    motif.portee = PorteeMotif(); // the former staff is freed
    ASSERT_EQ(RemplitMotifDepuisPortee(s.partition, s.portee, &motif), 1);
    EXPECT_EQ(motif.longueur, 322560u);
    EXPECT_EQ(motif.longueurMesure, 161280u);
    ASSERT_EQ((*s.portee)->nbElements, 3);
    const EltPortee &silence = ((EltPortee *)*(*s.portee)->elements)[2];
    EXPECT_EQ(silence.hauteur, kHauteurSilence);
    EXPECT_EQ(silence.duree, 122560u);
    EXPECT_EQ(motif.numerateur, 4);
    EXPECT_EQ(motif.denominateur, 4);
    EXPECT_EQ(motif.cle, 1);
    EXPECT_STREQ(motif.nom, "Basse continue");
    ASSERT_TRUE(motif.portee != nullptr);
    EXPECT_TRUE((*motif.portee)->partition == nullptr);
    EXPECT_EQ((*motif.portee)->nbElements, 3);
    EXPECT_EQ(OctetsAttributs(s.portee), liens) << "the score's slur is untouched";
    LiaisonCoulee bloc;
    EXPECT_EQ(GetLiaisonCoulee(s.portee, 0, &bloc), 1);
    EXPECT_EQ(GetLiaisonCoulee(motif.portee, 0, &bloc), 0) << "the link to the other staff is dropped in the copy";
    DisposePortee(motif.portee);
}

// A whole number of bars takes no rest; a 0/0 signature keeps the bar
// length measured from bar 0; a name is cut at 63 characters, never inside
// one.
TEST(RemplitMotif, BarLengthsAndNames)
{
    {
        ScoreMotif s(3, 4, 241920, "Valse");
        MotifAccompagnement motif = {};
        ASSERT_EQ(RemplitMotifDepuisPortee(s.partition, s.portee, &motif), 1);
        EXPECT_EQ(motif.longueur, 241920u);
        EXPECT_EQ(motif.longueurMesure, 120960u);
        EXPECT_EQ((*s.portee)->nbElements, 2);
        DisposePortee(motif.portee);
    }
    {
        ScoreMotif s(0, 0, 100000, "Libre");
        const uint32_t mesure = (uint32_t)GetDureePremiereMesure(s.partition);
        MotifAccompagnement motif = {};
        ASSERT_EQ(RemplitMotifDepuisPortee(s.partition, s.portee, &motif), 1);
        EXPECT_EQ(motif.longueurMesure, mesure);
        DisposePortee(motif.portee);
    }
    const std::string longNom(70, 'a');
    const std::string accents = std::string(62, 'b') + "\xC3\xA9\xC3\xA9";
    const struct {
        std::string nom;
        std::string attendu;
    } cas[] = {{longNom, std::string(63, 'a')}, {accents, std::string(62, 'b')}, {"", ""}};
    for (const auto &c : cas) {
        ScoreMotif s(4, 4, 161280, c.nom.c_str());
        MotifAccompagnement motif = {};
        ASSERT_EQ(RemplitMotifDepuisPortee(s.partition, s.portee, &motif), 1);
        EXPECT_EQ(std::string(motif.nom), c.attendu);
        DisposePortee(motif.portee);
    }
}

// A filled pattern written and read back writes the same block again; the
// curves of its staff are counted, none without a staff.
TEST(RemplitMotif, AFilledPatternRoundTripsAndCountsItsCurves)
{
    ScoreMotif s(4, 4, 200000, "Intro");
    MotifAccompagnement motif = {};
    ASSERT_EQ(RemplitMotifDepuisPortee(s.partition, s.portee, &motif), 1);
    const Octets o = EcritOctets(0, [&] { EcritMotif(&motif); });
    MotifAccompagnement relu;
    LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitMotif(&relu), 1); });
    const Octets encore = EcritOctets(0, [&] { EcritMotif(&relu); });
    const auto ecart = std::mismatch(o.begin(), o.end(), encore.begin(), encore.end());
    EXPECT_TRUE(ecart.first == o.end() && ecart.second == encore.end())
        << "first difference at byte " << (ecart.first - o.begin()) << " of " << o.size() << " / " << encore.size();
    EXPECT_EQ(relu.longueur, 322560u);
    EXPECT_STREQ(relu.nom, "Intro");
    DisposePortee(motif.portee);
    DisposePortee(relu.portee);

    ASSERT_EQ(ChercheCourbeParam(s.portee, GetCodeTypeCourbe(0)), 0);
    ASSERT_EQ(ChercheCourbeParam(s.portee, GetCodeTypeCourbe(1)), 1);
    MotifAccompagnement courbes = {};
    ASSERT_EQ(RemplitMotifDepuisPortee(s.partition, s.portee, &courbes), 1);
    EXPECT_EQ(NombreCourbesMotif(&courbes), 2);
    DisposePortee(courbes.portee);
    MotifAccompagnement vide = {};
    EXPECT_EQ(NombreCourbesMotif(&vide), 0);
    EXPECT_EQ(NombreCourbesMotif(nullptr), 0);
}

} // namespace

}  // namespace motifs_accompagnement_test
