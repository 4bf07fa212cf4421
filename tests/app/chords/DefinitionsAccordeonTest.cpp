// Accompaniment patterns of a score: deleting one renumbers the ranges
// that follow it, default names, the instrument names a pattern gets,
// copies between scores, and the list written and read back after a
// deletion.
#include "AllocationFailures.h"
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreCodecsPartition.h"
#include "BreDocumentNatif.h"
#include "BrePartitionNatif.h"
#include "CodecsTestSupport.h"
#include "DefinitionsAccordeon.h"
#include "FichierNatifTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "MotifsAccompagnement.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace definitions_accordeon_test {

namespace {

DefinitionAccordeon &Motif(PartitionHdl p, int16_t i) { return ((DefinitionAccordeon *)*(*p)->definitions)[i]; }

// A detail without staff, named after its pattern.
MotifAccompagnement *Detail(const char *nom)
{
    MotifAccompagnement *m =
        (MotifAccompagnement *)NewPtrMemClear(sizeof(MotifAccompagnement), TELO_FOURCC('T', '2', '6', '0'));
    snprintf(m->nom, sizeof m->nom, "%s", nom);
    m->numerateur = m->denominateur = 4;
    return m;
}

// A score without document whose patterns bear these names, each with a
// detail of the same name, instrument i + 1 and source staff i.
PartitionHdl PartitionAvecMotifs(std::vector<const char *> noms)
{
    PartitionHdl p = NouvellePartition(nullptr);
    (*p)->rythmeAccordeon = CreeRangeesAccompagnement();
    for (const char *nom : noms) {
        const int16_t i = AjouteMotifAccompagnement(p);
        EXPECT_GE(i, 0);
        NommeMotifAccompagnement(p, i, nom);
        Motif(p, i).d1 = (uint16_t)i;
        Motif(p, i).d2 = (uint16_t)(i + 1);
        Motif(p, i).reglage.motif = Detail(nom);
    }
    return p;
}

std::vector<int16_t> ValeursPlages(BandeHdl b)
{
    std::vector<int16_t> v;
    for (int16_t k = 0; k < (*b)->nbPlages; k++)
        v.push_back(GetPlagesBande(b)[k].valeur);
    return v;
}

} // namespace

TEST(MotifsAccompagnement, ANewPatternFollowsNoStaffAndTheRangeObjectHasItsDefaults)
{
    PartitionHdl p = NouvellePartition(nullptr);
    EXPECT_EQ(AjouteMotifAccompagnement(p), 0);
    EXPECT_EQ(Motif(p, 0).d1, 0xFFFF);
    EXPECT_EQ(Motif(p, 0).reglage.motif, nullptr);
    EXPECT_EQ(Motif(p, 0).nom[0], 0);
    EXPECT_EQ((*p)->nbDefinitions, 1);
    BandeHdl b = CreeRangeesAccompagnement();
    ASSERT_NE(b, nullptr);
    const BandeMesures &h = **b;
    EXPECT_EQ(h.genre, (uint32_t)kBandeAccordeon);
    EXPECT_EQ(std::vector<int>({h.hauteur, h.hauteurLigne, h.couleurFond, h.couleurLignes, h.couleurCadre,
                                h.couleurTexte, h.couleurPlage}),
              std::vector<int>({42, 14, 246, 248, 254, 240, 2}));
    DisposeObjetRythme(&b);
    DisposePartition(p);
}

// Pattern 1 of three goes: the ranges naming it go, those naming 2 name 1;
// deleting the rest leaves no list at all, and nothing is left allocated.
TEST(MotifsAccompagnement, DeletingAPatternRenumbersTheRangesThatFollowIt)
{
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl p = PartitionAvecMotifs({"Intro", "Couplet", "Refrain"});
    BandeHdl b = (*p)->rythmeAccordeon;
    const int16_t valeurs[] = {0, 1, 2, 1, 2};
    for (int16_t k = 0; k < 5; k++)
        ASSERT_GE(AjoutePlageBande(b, -1, k, (int16_t)(2 * k), (int16_t)(2 * k + 1), valeurs[k]), 0);
    EXPECT_TRUE(IsMotifAccompagnementUtilise(p, 1));

    SupprimeMotifAccompagnement(p, 1);
    ASSERT_EQ((*p)->nbDefinitions, 2);
    EXPECT_EQ(GetTailleHandle((*p)->definitions), (Size)(2 * sizeof(DefinitionAccordeon)));
    EXPECT_STREQ(Motif(p, 0).nom, "Intro");
    EXPECT_STREQ(Motif(p, 1).nom, "Refrain");
    EXPECT_STREQ(Motif(p, 1).reglage.motif->nom, "Refrain");
    EXPECT_EQ(ValeursPlages(b), (std::vector<int16_t>{0, 1, 1}));
    EXPECT_FALSE(IsMotifAccompagnementUtilise(p, 2));

    SupprimeMotifAccompagnement(p, 5); // no such pattern: nothing changes
    EXPECT_EQ((*p)->nbDefinitions, 2);
    SupprimeMotifsAccompagnement(p);
    EXPECT_EQ((*p)->nbDefinitions, 0);
    EXPECT_EQ((*p)->definitions, nullptr);
    EXPECT_EQ((*b)->nbPlages, 0);
    EXPECT_EQ(AjouteMotifAccompagnement(p), 0); // the list starts again
    DisposePartition(p);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(MotifsAccompagnement, FreeNamesAndLookUpIgnoreCase)
{
    PartitionHdl p = PartitionAvecMotifs({"Acc 2", "acc 3"});
    char nom[kTailleNomDefinition];
    NomMotifAccompagnementLibre(p, nom);
    EXPECT_STREQ(nom, "Acc 4");
    EXPECT_EQ(ChercheMotifAccompagnement(p, "ACC 3"), 1);
    EXPECT_EQ(ChercheMotifAccompagnement(p, "Acc 4"), -1);
    // An empty name takes the free one: from count 3 up, "Acc 3" is taken.
    const int16_t i = AjouteMotifAccompagnement(p);
    NommeMotifAccompagnement(p, i, "");
    EXPECT_STREQ(Motif(p, i).nom, "Acc 4");
    // A long name is cut to 63 bytes.
    NommeMotifAccompagnement(p, i, std::string(80, 'x').c_str());
    EXPECT_EQ(strlen(Motif(p, i).nom), 63u);
    DisposePartition(p);
}

TEST(MotifsAccompagnement, EachPatternGetsAnInstrumentOfItsOwnName)
{
    PartitionHdl p = PartitionAvecMotifs({"Bass", "bass", "Bass", "Piano"});
    const char *attendus[] = {"Instr Bass", "Instr bass 1", "Instr Bass 2", "Instr Piano"};
    std::vector<int16_t> slots;
    for (int16_t i = 0; i < 4; i++) {
        const int16_t slot = InstrumentMotifAccompagnement(p, i);
        ASSERT_GE(slot, 0);
        for (int16_t s : slots)
            EXPECT_NE(s, slot);
        slots.push_back(slot);
        EXPECT_EQ(Motif(p, i).d2, (uint16_t)slot);
        EXPECT_STREQ(GetNomInstrument(p, slot), attendus[i]);
    }
    EXPECT_EQ(InstrumentMotifAccompagnement(p, 4), -1);
    DisposePartition(p);
}

// A pattern copied to another score brings its own detail and generates no
// staff there; under memory failures the copy is whole or not added.
TEST(MotifsAccompagnement, CopiesToAnotherScoreOwnTheirDetail)
{
    PartitionHdl source = PartitionAvecMotifs({"Intro", "Couplet"});
    PartitionHdl cible = PartitionAvecMotifs({"Fin"});
    Motif(source, 1).reglage.reserve1[0] = 3; // a generated staff
    EXPECT_EQ(CopieMotifAccompagnement(source, cible, 1), 1);
    ASSERT_EQ((*cible)->nbDefinitions, 2);
    EXPECT_STREQ(Motif(cible, 1).nom, "Couplet");
    EXPECT_EQ(Motif(cible, 1).d2, 2);
    EXPECT_NE(Motif(cible, 1).reglage.motif, Motif(source, 1).reglage.motif);
    EXPECT_STREQ(Motif(cible, 1).reglage.motif->nom, "Couplet");
    EXPECT_EQ(Motif(cible, 1).reglage.reserve1[0], 0);
    // Within one score.
    EXPECT_EQ(CopieMotifAccompagnement(source, source, 0), 2);
    EXPECT_STREQ(Motif(source, 2).reglage.motif->nom, "Intro");
    EXPECT_EQ(CopieMotifAccompagnement(source, cible, 7), -1);

    Handle copie = DupliqueMotifsAccompagnement(source);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(GetTailleHandle(copie), (Size)(3 * sizeof(DefinitionAccordeon)));
    const DefinitionAccordeon *c = (const DefinitionAccordeon *)*copie;
    EXPECT_EQ(c[1].reglage.reserve1[0], 0);
    EXPECT_NE(c[1].reglage.motif, Motif(source, 1).reglage.motif);
    LibereMotifsAccompagnement(copie);

    const int32_t avant = NbHandlesUtilises();
    ForEachAllocationFailure([&] { CopieMotifAccompagnement(source, cible, 0); },
                             [&](int k, bool echoue) {
                                 const int16_t n = (*cible)->nbDefinitions;
                                 if (echoue) {
                                     EXPECT_EQ(n, 2) << k;
                                 } else {
                                     ASSERT_EQ(n, 3) << k;
                                     EXPECT_STREQ(Motif(cible, 2).reglage.motif->nom, "Intro");
                                     SupprimeMotifAccompagnement(cible, 2);
                                 }
                                 EXPECT_EQ(NbHandlesUtilises(), avant) << k;
                             });
    DisposePartition(cible);
    DisposePartition(source);
}

// After pattern 1 of three went, the list and the range object are
// written with the two left, and read back the same.
TEST(MotifsAccompagnement, TheListLeftAfterADeletionIsWrittenAndReadBack)
{
    PartitionHdl p = PartitionAvecMotifs({"A", "B", "C"});
    for (int16_t i = 0; i < 3; i++) {
        DisposeMotif(Motif(p, i).reglage.motif);
        Motif(p, i).reglage.motif = nullptr;
        Motif(p, i).reglage.s1 = (uint16_t)(10 + i);
    }
    BandeHdl b = (*p)->rythmeAccordeon;
    AjoutePlageBande(b, -1, 0, 0, 3, 1);
    AjoutePlageBande(b, -1, 1, 4, 7, 2);
    SupprimeMotifAccompagnement(p, 1);

    Octets attendu;
    AjouteU16(&attendu, 2);
    AjouteChaineCourte(&attendu, "A");
    // source, mode, no detail, octave, option, no pitch limits, instrument
    AjouteOctets(&attendu, {0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 1});
    AjouteChaineCourte(&attendu, "C");
    AjouteOctets(&attendu, {0, 2, 0, 12, 0, 0, 0, 0, 0, 0, 0, 3});
    const Octets o = EcritOctets(0x9960, [&] { WriteAccordeons(p); });
    EXPECT_EQ(o, attendu);

    int16_t n = 0;
    Handle lues = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { lues = ReadAccordeons(nullptr, &n); }), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(0, memcmp(*lues, *(*p)->definitions, 2 * sizeof(DefinitionAccordeon)));
    LibereMotifsAccompagnement(lues);

    const Octets plages = EcritOctets(0, [&] { EcritObjetRythme(b); });
    BandeHdl lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(plages, 0, [&] { lue = LitObjetRythme(kBandeAccordeon); }), 0);
    ASSERT_NE(lue, nullptr);
    ASSERT_EQ((*lue)->nbPlages, 1);
    EXPECT_EQ(GetPlagesBande(lue)[0].valeur, 1);
    EXPECT_EQ(GetPlagesBande(lue)[0].premiereMesure, 4);
    DisposeObjetRythme(&lue);
    DisposePartition(p);
}

}  // namespace definitions_accordeon_test
