// Staff groups: the file block (golden bytes, versions, hostile blocks), a
// round trip through a saved document, the upkeep of staff indexes, and the
// queries and bar-line extents they give.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreTablature.h"
#include "FichierNatifTestSupport.h"
#include "GroupesPortees.h"
#include "PorteeTablature.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"
#include "TypesPortees.h"
#include "VuePartition.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace groupes_portees_test {

namespace {

// A score of n standard staves, without document.
PartitionHdl PartitionAvecPortees(int n)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    for (int i = 0; i < n; i++)
        NouvellePortee(partition, kPorteeStandard);
    return partition;
}

// The group of the golden bytes below.
int16_t AjouteGroupeExemple(PartitionHdl partition)
{
    int16_t i = NouveauGroupeNomme(partition, kGroupeCrochet, kLiaisonEntrePortees, 0, 1, 8, "Pno", "P");
    GroupePortees *g = GetGroupePortees(partition, i);
    g->extensionHaut = 3;
    g->extensionBas = -2;
    g->nomLongX = 6;
    g->nomLongY = -4;
    g->nomCourtX = 7;
    g->nomCourtY = 5;
    g->styleNomLong = StyleTexte{3, 1, 12, {0x1111, 0x2222, 0x3333}, 0};
    g->styleNomCourt = StyleTexte{4, 2, 10, {0, 0, 0}, 0};
    g->rotationNomLong = 90;
    g->rotationNomCourt = -90;
    g->unePortee = 1;
    return i;
}

// Worked out from the block layout: count, seven big-endian i16 (symbol,
// join, first, last, offset, top and bottom extension), each name as a
// length byte and its bytes followed by its two offsets, the text styles
// (i16 font, an empty font-name string, a zero byte, the face byte, the size
// as a big-endian float from 0x9901 or an i16 before, three colour
// components), the two rotations, the flag byte and 15 zero bytes. The short
// name's style and the rotations appear from 0x0920 on.
const Octets kEnTeteGroupe = {
    0x00, 0x01,                                     // one group
    0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, // bracket, join between, staves 0..1
    0x00, 0x08, 0x00, 0x03, 0xFF, 0xFE,             // offset 8, extensions 3 and -2
    0x03, 'P', 'n', 'o', 0x00, 0x06, 0xFF, 0xFC,    // "Pno" at 6, -4
    0x01, 'P', 0x00, 0x07, 0x00, 0x05,              // "P" at 7, 5
};
const Octets kStyleLong9960 = {0x00, 0x03, 0x00, 0x00, 0x01, 0x41, 0x40, 0x00, 0x00, // font 3, bold, 12.0f
                               0x11, 0x11, 0x22, 0x22, 0x33, 0x33};
const Octets kStyleCourt9960 = {0x00, 0x04, 0x00, 0x00, 0x02, 0x41, 0x20, 0x00, 0x00, // font 4, italic, 10.0f
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const Octets kRotations = {0x00, 0x5A, 0xFF, 0xA6}; // 90, -90
const Octets kStyleLong0910 = {0x00, 0x03, 0x00, 0x00, 0x01, 0x00, 0x0C, // size as i16 12
                               0x11, 0x11, 0x22, 0x22, 0x33, 0x33};

Octets Concatene(std::initializer_list<Octets> morceaux)
{
    Octets o;
    for (const Octets &m : morceaux)
        o.insert(o.end(), m.begin(), m.end());
    return o;
}

Octets FinGroupe()
{
    Octets o = {0x01}; // keeps single staves
    o.insert(o.end(), 15, 0x00);
    return o;
}

TEST(GroupesNatif, OneGroupWritesTheLayoutBytesInEachVersionForm)
{
    PartitionHdl partition = PartitionAvecPortees(2);
    AjouteGroupeExemple(partition);
    Handle groupes = (*partition)->groupesPortees;

    const Octets v9960 = Concatene({kEnTeteGroupe, kStyleLong9960, kStyleCourt9960, kRotations, FinGroupe()});
    EXPECT_EQ(EcritOctets(0x9960, [&] { EcritGroupes(groupes); }), v9960);
    const Octets v0910 = Concatene({kEnTeteGroupe, kStyleLong0910, FinGroupe()});
    EXPECT_EQ(EcritOctets(0x0910, [&] { EcritGroupes(groupes); }), v0910);
    EXPECT_EQ(EcritOctets(0x9960, [] { EcritGroupes(nullptr); }), (Octets{0x00, 0x00}));

    // Read back: every field in the full form; in the old form the short
    // name's style and the rotations stay zero.
    Handle lu = nullptr;
    EXPECT_EQ(LitOctetsAvec(v9960, 0x9960, [&] { lu = LitGroupes(partition); }), 0);
    ASSERT_EQ(GetNbGroupes(lu), 1);
    EXPECT_EQ(memcmp(*lu, *groupes, sizeof(GroupePortees)), 0);
    DisposeHandleMem(lu);

    EXPECT_EQ(LitOctetsAvec(v0910, 0x0910, [&] { lu = LitGroupes(partition); }), 0);
    ASSERT_EQ(GetNbGroupes(lu), 1);
    const GroupePortees *g = (const GroupePortees *)*lu;
    EXPECT_STREQ(g->nomLong, "Pno");
    EXPECT_STREQ(g->nomCourt, "P");
    EXPECT_EQ(g->styleNomLong.police, 3);
    EXPECT_EQ(g->styleNomLong.taille, 12);
    EXPECT_EQ(g->styleNomCourt.police, 0);
    EXPECT_EQ(g->styleNomCourt.taille, 0);
    EXPECT_EQ(g->rotationNomLong, 0);
    EXPECT_EQ(g->unePortee, 1);
    DisposeHandleMem(lu);
    DisposePartition(partition);
}

TEST(GroupesNatif, ReadingBoundsTheLastStaffAndTheOffset)
{
    PartitionHdl partition = PartitionAvecPortees(2);
    AjouteGroupeExemple(partition);
    GroupePortees *g = GetGroupePortees(partition, 0);
    g->derniere = 7;
    g->decalage = -5;
    const Octets o = EcritOctets(0x9960, [&] { EcritGroupes((*partition)->groupesPortees); });

    Handle lu = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { lu = LitGroupes(partition); }), 0);
    ASSERT_EQ(GetNbGroupes(lu), 1);
    EXPECT_EQ(((GroupePortees *)*lu)->derniere, 1); // the score's last staff
    EXPECT_EQ(((GroupePortees *)*lu)->decalage, 0);
    DisposeHandleMem(lu);
    // Without a score nothing bounds the last staff.
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { lu = LitGroupes(nullptr); }), 0);
    EXPECT_EQ(((GroupePortees *)*lu)->derniere, 7);
    DisposeHandleMem(lu);
    // A block of no group gives no handle and is no failure.
    EXPECT_EQ(LitOctetsAvec({0x00, 0x00}, 0x9960, [&] { lu = LitGroupes(partition); }), 0);
    EXPECT_EQ(lu, nullptr);
    DisposePartition(partition);
}

TEST(GroupesNatif, ReadingClampsTheFirstStaffAndDropsGroupsLeftWithoutStaves)
{
    // Three groups on a two-staff score: one past the score (staves 5..7),
    // one starting before it (-3..1), one inside it; none keeps single
    // staves. Bounding both ends turns the first into 1..1, which goes.
    PartitionHdl source = PartitionAvecPortees(8);
    NouveauGroupe(source, kGroupeCrochet, kLiaisonTraversante, 5, 7, 6);
    NouveauGroupe(source, kGroupeAccolade, kLiaisonParPortee, -3, 1, 6);
    NouveauGroupe(source, kGroupeCrochet, kLiaisonParPortee, 0, 1, 6);
    const Octets o = EcritOctets(0x9960, [&] { EcritGroupes((*source)->groupesPortees); });
    DisposePartition(source);

    PartitionHdl partition = PartitionAvecPortees(2);
    Handle lu = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { lu = LitGroupes(partition); }), 0);
    ASSERT_EQ(GetNbGroupes(lu), 2);
    const GroupePortees *g = (const GroupePortees *)*lu;
    EXPECT_EQ(g[0].symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(g[0].premiere, 0);
    EXPECT_EQ(g[0].derniere, 1);
    EXPECT_EQ(g[1].premiere, 0);
    DisposeHandleMem(lu);

    // A block whose only group lies past the score leaves no handle.
    PartitionHdl seul = PartitionAvecPortees(8);
    NouveauGroupe(seul, kGroupeCrochet, kLiaisonTraversante, 5, 7, 6);
    const Octets o2 = EcritOctets(0x9960, [&] { EcritGroupes((*seul)->groupesPortees); });
    DisposePartition(seul);
    lu = reinterpret_cast<Handle>(1);
    EXPECT_EQ(LitOctetsAvec(o2, 0x9960, [&] { lu = LitGroupes(partition); }), 0);
    EXPECT_EQ(lu, nullptr);
    DisposePartition(partition);
}

// A new group nests outside the groups it overlaps: 2 alone, a brace's
// level + 12, another symbol's + 6; groups elsewhere do not count, and with
// a view only those whose first staff it lists.
TEST(GroupesPortees, ANewGroupNestsOutsideTheGroupsItOverlaps)
{
    PartitionHdl partition = PartitionAvecPortees(6);
    EXPECT_EQ(GetNiveauLibreGroupe(partition, nullptr, 0, 5), 2) << "no group";
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, 0, 1, 4);
    NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, 2, 3, 10);
    struct Cas {
        int16_t premiere, derniere, niveau;
    } cas[] = {{0, 1, 16}, {1, 2, 16}, {2, 3, 16}, {3, 5, 16}, {4, 5, 2}, {0, 5, 16}};
    for (const Cas &c : cas)
        EXPECT_EQ(GetNiveauLibreGroupe(partition, nullptr, c.premiere, c.derniere), c.niveau)
            << c.premiere << ".." << c.derniere;
    // The bracket alone over staves 2..3: its level 10 + 6.
    EXPECT_EQ(GetNiveauLibreGroupe(partition, nullptr, 3, 3), 16);
    GroupePortees *crochet = GetGroupePortees(partition, 1);
    ASSERT_NE(crochet, nullptr);
    crochet->decalage = 20;
    EXPECT_EQ(GetNiveauLibreGroupe(partition, nullptr, 3, 3), 26);

    // A view that lists staff 2 alone shows the bracket, not the brace.
    VueDocument vue;
    memset(&vue, 0, sizeof vue);
    EntreePorteeVue entree;
    memset(&entree, 0, sizeof entree);
    (*(*partition)->portees[2])->identifiant = 77;
    entree.identifiant = 77;
    vue.entrees = NewHandle(sizeof entree);
    ASSERT_NE(vue.entrees, nullptr);
    memcpy(*vue.entrees, &entree, sizeof entree);
    EXPECT_EQ(GetNiveauLibreGroupe(partition, &vue, 0, 1), 2) << "the brace is not in the view";
    EXPECT_EQ(GetNiveauLibreGroupe(partition, &vue, 0, 5), 26);
    DisposeHandle(vue.entrees);
    DisposePartition(partition);
}

TEST(GroupesNatif, HostileBlocksFailCleanlyAndAllocateNothing)
{
    const Octets bon = Concatene({kEnTeteGroupe, kStyleLong9960, kStyleCourt9960, kRotations, FinGroupe()});
    Octets nomTropLong = {0x00, 0x01, 0, 1, 0, 2, 0, 0, 0, 1, 0, 8, 0, 3, 0xFF, 0xFE};
    nomTropLong.insert(nomTropLong.end(), {0xFF, 0x01, 0x00}); // a 256-byte name
    nomTropLong.insert(nomTropLong.end(), 256, 'x');
    nomTropLong.insert(nomTropLong.end(), 200, 0x00);
    Octets deuxPourUn = bon;
    deuxPourUn[1] = 2; // a second group the data do not hold
    Octets beaucoup = bon;
    beaucoup[0] = 0x7F; // 32767 groups in a hundred bytes
    const struct {
        const char *cas;
        Octets octets;
    } cas[] = {
        {"negative count", {0xFF, 0xFF}},
        {"count beyond the bytes left", beaucoup},
        {"second group missing", deuxPourUn},
        {"name longer than the record holds", nomTropLong},
        {"data end inside a name", Octets(bon.begin(), bon.begin() + 18)},
        {"data end inside the reserve", Octets(bon.begin(), bon.end() - 3)},
        {"no count at all", {0x00}},
    };
    PartitionHdl partition = PartitionAvecPortees(2);
    const int32_t avant = NbHandlesUtilises();
    for (const auto &c : cas) {
        Handle lu = reinterpret_cast<Handle>(1);
        EXPECT_EQ(LitOctetsAvec(c.octets, 0x9960, [&] { lu = LitGroupes(partition); }), -1) << c.cas;
        EXPECT_EQ(lu, nullptr) << c.cas;
        EXPECT_EQ(NbHandlesUtilises(), avant) << c.cas;
    }
    DisposePartition(partition);
}

// A document of one score: 2 bars of 4/4, three staves of blanks, groups as
// given.
SDoc *DocumentAvecGroupes()
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 0);
    for (int i = 0; i < 3; i++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, std::vector<ElementTest>(2, ElementTest{kHauteurBlanc, 161280, 0}));
        (*portee)->indexInstrument = 0;
    }
    AjouteGroupeExemple(partition);
    NouveauGroupeNomme(partition, kGroupeAccolade, kLiaisonTraversante, 1, 2, 14, "Piano é", nullptr);
    return doc;
}


TEST(GroupesNatif, GroupsComeBackFromASavedDocumentInEverySaveableVersion)
{
    SDoc *doc = DocumentAvecGroupes();
    Handle originaux = (*doc->partitionCourante)->groupesPortees;
    for (const VersionSauvable &v : kVersionsSauvables) {
        for (bool lzw : {false, true}) {
            const std::string chemin = CheminTemporaire("groupes.zel");
            ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), v.version, lzw));
            SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
            ASSERT_NE(lu, nullptr) << std::hex << v.version;
            Handle groupes = (*lu->partitionCourante)->groupesPortees;
            ASSERT_EQ(GetNbGroupes(groupes), 2) << std::hex << v.version;
            // Styles lose the spare word below 0x9961; nothing else is lost.
            for (int16_t i = 0; i < 2; i++) {
                GroupePortees a = ((GroupePortees *)*originaux)[i];
                GroupePortees b = ((GroupePortees *)*groupes)[i];
                if (v.version < 0x9961)
                    a.styleNomLong.extra = a.styleNomCourt.extra = 0;
                EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << "group " << i << " version " << std::hex << v.version;
            }
            LibereDocumentNatif(lu);
        }
    }
    LibereDocumentNatif(doc);
}

// A damaged group block refuses the whole document, at any place it breaks.
TEST(GroupesNatif, ADamagedGroupBlockRefusesTheDocument)
{
    SDoc *doc = DocumentAvecGroupes();
    const std::string chemin = CheminTemporaire("groupes.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    const Octets entier = OctetsDuFichier(chemin);
    const Octets nom = {0x03, 'P', 'n', 'o'};
    const auto trouve = std::search(entier.begin(), entier.end(), nom.begin(), nom.end());
    ASSERT_NE(trouve, entier.end());
    const size_t nomLong = (size_t)(trouve - entier.begin());
    const size_t compte = nomLong - 16; // the count, then seven i16

    const struct {
        const char *cas;
        size_t position;
        uint8_t valeur;
    } degats[] = {
        {"negative count", compte, 0xFF},
        {"count beyond the data", compte, 0x7F},
        {"name longer than the record", nomLong, 0xFF}, // the length becomes 0x506E
    };
    for (const auto &d : degats) {
        Octets o = entier;
        o[d.position] = d.valeur;
        ASSERT_TRUE(EcritOctetsDansFichier(chemin, o));
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_EQ(lu, nullptr) << d.cas;
        LibereDocumentNatif(lu);
    }
    for (size_t n = compte; n < nomLong + 120; n += 7) {
        ASSERT_TRUE(EcritOctetsDansFichier(chemin, Octets(entier.begin(), entier.begin() + (long)n)));
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_EQ(lu, nullptr) << "cut at " << n;
        LibereDocumentNatif(lu);
    }
    LibereDocumentNatif(doc);
}

// ---------------------------------------------------------------------------
// Upkeep

enum Operation { kInsere, kSupprime, kDeplace };

struct CasUpkeep {
    const char *cas;
    int16_t premiere, derniere;
    uint8_t unePortee;
    Operation operation;
    int16_t a, b;                // index, or from and to
    bool reste;                  // the group survives
    int16_t premiereApres, derniereApres;
};

const CasUpkeep kCasUpkeep[] = {
    {"insert before the group moves it down", 1, 2, 0, kInsere, 0, 0, true, 2, 3},
    {"insert inside the group lengthens it", 1, 2, 0, kInsere, 2, 0, true, 1, 3},
    {"insert at the group's first staff moves it", 1, 2, 0, kInsere, 1, 0, true, 2, 3},
    {"insert after the group leaves it", 1, 2, 0, kInsere, 3, 0, true, 1, 2},
    {"delete before the group moves it up", 1, 3, 0, kSupprime, 0, 0, true, 0, 2},
    {"delete inside the group shortens it", 1, 3, 0, kSupprime, 2, 0, true, 1, 2},
    {"delete the last of two staves deletes the group", 0, 1, 0, kSupprime, 1, 0, false, 0, 0},
    {"delete the first of two staves deletes the group", 0, 1, 0, kSupprime, 0, 0, false, 0, 0},
    {"a single-staff group survives as one staff", 0, 1, 1, kSupprime, 1, 0, true, 0, 0},
    {"a single-staff group without its staff goes", 2, 2, 1, kSupprime, 2, 0, false, 0, 0},
    {"a staff moved from before the group", 1, 2, 0, kDeplace, 0, 3, true, 0, 1},
    {"a staff moved into the group", 0, 1, 0, kDeplace, 3, 1, true, 0, 2},
    {"a member moved out of the group", 0, 2, 0, kDeplace, 1, 3, true, 0, 1},
    {"the first staff moved to the group's end", 0, 3, 0, kDeplace, 0, 3, true, 0, 3},
    {"the first staff moved inside the group", 0, 3, 0, kDeplace, 0, 2, true, 0, 3},
    {"the last staff moved to the group's top", 1, 3, 0, kDeplace, 3, 1, true, 1, 3},
    {"the first of two staves moved away", 0, 1, 0, kDeplace, 0, 3, false, 0, 0},
    {"the last staff moved far up", 2, 3, 1, kDeplace, 3, 0, true, 3, 3},
};

TEST(GroupesUpkeep, StaffIndexesFollowInsertionsDeletionsAndMoves)
{
    for (const CasUpkeep &c : kCasUpkeep) {
        PartitionHdl partition = PartitionAvecPortees(5);
        ASSERT_EQ(NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, c.premiere, c.derniere, 0), 0);
        GetGroupePortees(partition, 0)->unePortee = c.unePortee;
        switch (c.operation) {
        case kInsere: {
            PorteeHdl isolee = NouvellePorteeIsolee();
            ASSERT_TRUE(InitialisePortee(nullptr, isolee, kPorteeStandard, 1));
            ASSERT_EQ(InserePorteeExistante(partition, isolee, c.a), 1);
            break;
        }
        case kSupprime:
            SupprimePortee(partition, c.a, 0);
            break;
        case kDeplace:
            ASSERT_EQ(DeplacePortee(partition, (*partition)->portees[c.a], c.b), c.b);
            break;
        }
        const GroupePortees *g = GetGroupePortees(partition, 0);
        ASSERT_EQ(g != nullptr, c.reste) << c.cas;
        if (g) {
            EXPECT_EQ(g->premiere, c.premiereApres) << c.cas;
            EXPECT_EQ(g->derniere, c.derniereApres) << c.cas;
        } else {
            EXPECT_EQ((*partition)->groupesPortees, nullptr) << c.cas;
        }
        DisposePartition(partition);
    }
}

// Staves 1..3 form one linked group (link bytes of 1 and 2 set).
PartitionHdl PartitionAvecLien()
{
    PartitionHdl partition = PartitionAvecPortees(5);
    (*(*partition)->portees[1])->lienGroupe = 1;
    (*(*partition)->portees[2])->lienGroupe = 1;
    return partition;
}

TEST(GroupesUpkeep, LinkedGroupsNormaliseAndExtendGroupEnds)
{
    PartitionHdl partition = PartitionAvecLien();
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, 0, 2, 0); // ends inside the link
    NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, 2, 3, 0);  // within the link only
    NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, 3, 4, 0);
    NormaliseGroupes(partition);
    ASSERT_EQ(GetNbGroupes((*partition)->groupesPortees), 2);
    EXPECT_EQ(GetGroupePortees(partition, 0)->premiere, 0);
    EXPECT_EQ(GetGroupePortees(partition, 0)->derniere, 1);
    EXPECT_EQ(GetGroupePortees(partition, 1)->premiere, 1);
    EXPECT_EQ(GetGroupePortees(partition, 1)->derniere, 4);

    GroupesEtendLienPortee(partition, 2);
    EXPECT_EQ(GetGroupePortees(partition, 0)->derniere, 3);
    EXPECT_EQ(GetGroupePortees(partition, 1)->derniere, 4);
    DisposePartition(partition);
}

// ---------------------------------------------------------------------------
// Queries

TEST(GroupesRequetes, BraceQueriesAndInstrumentCount)
{
    PartitionHdl partition = PartitionAvecLien();
    NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, 0, 4, 0);
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, 0, 1, 0);
    PorteeHdl *p = (*partition)->portees;
    EXPECT_TRUE(DebutAccoladePortee(p[0]));
    EXPECT_FALSE(DebutAccoladePortee(p[1]));
    EXPECT_FALSE(FinAccoladePortee(p[0]));
    EXPECT_TRUE(FinAccoladePortee(p[3])); // the brace ends at the head of 3's linked group
    EXPECT_TRUE(DansAccoladePortee(p[1]));
    EXPECT_FALSE(DansAccoladePortee(p[2]));
    EXPECT_EQ(GetNbInstrumentsAccolade(p[0]), 1); // staff 1 links on to 2
    EXPECT_EQ(GetNbInstrumentsAccolade(p[4]), 0);
    DisposePartition(partition);
}

TEST(GroupesRequetes, SymbolWidthsOfOverlappingGroups)
{
    PartitionHdl partition = PartitionAvecPortees(6);
    EXPECT_EQ(LargeurGroupesPortees(partition, nullptr, 0, 5), 2);
    NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, 0, 1, 4);  // needs 10
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, 3, 4, 2); // needs 14
    EXPECT_EQ(LargeurGroupesPortees(partition, nullptr, 0, 0), 10);
    EXPECT_EQ(LargeurGroupesPortees(partition, nullptr, 2, 2), 2);
    EXPECT_EQ(LargeurGroupesPortees(partition, nullptr, 1, 3), 14);
    EXPECT_EQ(LargeurGroupesPortees(partition, nullptr, 4, 5), 14);
    EXPECT_EQ(LargeurGroupesPortees(partition, nullptr, 2, 5), 14);

    // In a page system a group must show two staves there: this system
    // shows staves 0, 1 and 3 only.
    ElementPageMep systeme = {};
    systeme.portees = NewHandleMem(0, TELO_FOURCC('m', 'p', 'o', 'r'));
    for (int16_t i : {0, 1, 3}) {
        PorteeSysteme s = {};
        s.portee = i;
        PtrAndHandMem(&s, systeme.portees, sizeof s);
    }
    EXPECT_EQ(LargeurGroupesPortees(partition, &systeme, 3, 4), 2);
    EXPECT_EQ(LargeurGroupesPortees(partition, &systeme, 0, 1), 10);
    GetGroupePortees(partition, 1)->unePortee = 1;
    EXPECT_EQ(LargeurGroupesPortees(partition, &systeme, 3, 4), 14);
    DisposeHandleMem(systeme.portees);
    DisposePartition(partition);
}

TEST(GroupesRequetes, OldStaffMarksBecomeBracketsThenBracesSideBySide)
{
    PartitionHdl partition = PartitionAvecPortees(5);
    // Second mark: bracket over 0..3; first mark: braces over 1..2 and 4..
    // with no end (none made).
    const int32_t marques[5][2] = {{0, 1}, {1, 0}, {2, 0}, {0, 2}, {1, 0}};
    for (int i = 0; i < 5; i++) {
        (*(*partition)->portees[i])->anciensReglages[0] = marques[i][0];
        (*(*partition)->portees[i])->anciensReglages[1] = marques[i][1];
    }
    ConvertitMarquesGroupes(partition);
    ASSERT_EQ(GetNbGroupes((*partition)->groupesPortees), 2);
    const GroupePortees *crochet = GetGroupePortees(partition, 0);
    EXPECT_EQ(crochet->symbole, (uint32_t)kGroupeCrochet);
    EXPECT_EQ(crochet->premiere, 0);
    EXPECT_EQ(crochet->derniere, 3);
    EXPECT_EQ(crochet->decalage, 2);
    const GroupePortees *accolade = GetGroupePortees(partition, 1);
    EXPECT_EQ(accolade->symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(accolade->premiere, 1);
    EXPECT_EQ(accolade->derniere, 2);
    EXPECT_EQ(accolade->decalage, 8); // beside the bracket: its offset + 6
    DisposePartition(partition);
}

// Each pass joins its bar lines through the group by the score's join byte
// of the mark it reads, whatever the other pass's byte says.
TEST(GroupesRequetes, OldStaffMarksTakeTheirPassJoinByte)
{
    const struct {
        uint8_t accolades, crochets;
        uint32_t liaisonCrochet, liaisonAccolade;
    } cas[] = {{0, 0, kLiaisonParPortee, kLiaisonParPortee},
               {1, 0, kLiaisonParPortee, kLiaisonTraversante},
               {0, 1, kLiaisonTraversante, kLiaisonParPortee},
               {1, 1, kLiaisonTraversante, kLiaisonTraversante}};
    for (const auto &c : cas) {
        PartitionHdl partition = PartitionAvecPortees(3);
        EXPECT_EQ((*partition)->liaisonsMarquesGroupes[0], 0) << "none at creation";
        EXPECT_EQ((*partition)->liaisonsMarquesGroupes[1], 0);
        (*(*partition)->portees[0])->anciensReglages[1] = 1;
        (*(*partition)->portees[2])->anciensReglages[1] = 2;
        (*(*partition)->portees[1])->anciensReglages[0] = 1;
        (*(*partition)->portees[2])->anciensReglages[0] = 2;
        (*partition)->liaisonsMarquesGroupes[0] = c.accolades;
        (*partition)->liaisonsMarquesGroupes[1] = c.crochets;
        ConvertitMarquesGroupes(partition);
        ASSERT_EQ(GetNbGroupes((*partition)->groupesPortees), 2);
        EXPECT_EQ(GetGroupePortees(partition, 0)->symbole, (uint32_t)kGroupeCrochet);
        EXPECT_EQ(GetGroupePortees(partition, 0)->liaison, c.liaisonCrochet)
            << "bytes " << (int)c.accolades << (int)c.crochets;
        EXPECT_EQ(GetGroupePortees(partition, 1)->symbole, (uint32_t)kGroupeAccolade);
        EXPECT_EQ(GetGroupePortees(partition, 1)->liaison, c.liaisonAccolade)
            << "bytes " << (int)c.accolades << (int)c.crochets;
        DisposePartition(partition);
    }
}

// ---------------------------------------------------------------------------
// Bar-line extents

struct CasBarres {
    const char *cas;
    uint32_t liaison;
    int16_t premiere, derniere;
    int16_t portee;
    int16_t bords[4];
};

const CasBarres kCasBarres[] = {
    {"no join keeps the lines", kLiaisonParPortee, 0, 2, 1, {1, 2, 1, 2}},
    {"through: first staff runs down", kLiaisonTraversante, 0, 2, 0, {1, 3, 1, 3}},
    {"through: middle staff runs both ways", kLiaisonTraversante, 0, 2, 1, {0, 3, 0, 3}},
    {"through: last staff runs up", kLiaisonTraversante, 0, 2, 2, {0, 2, 0, 2}},
    {"through: outside the group", kLiaisonTraversante, 0, 2, 3, {1, 2, 1, 2}},
    {"between: first staff fills below", kLiaisonEntrePortees, 0, 2, 0, {2, 3, 1, 2}},
    {"between: others fill from above", kLiaisonEntrePortees, 0, 2, 2, {4, 1, 1, 2}},
    {"a group within one linked group joins nothing", kLiaisonTraversante, 3, 4, 4, {1, 2, 1, 2}},
};

TEST(GroupesBarres, EdgesFollowTheJoinOfTheGroupsHoldingTheStaff)
{
    for (const CasBarres &c : kCasBarres) {
        PartitionHdl partition = PartitionAvecPortees(5);
        (*(*partition)->portees[3])->lienGroupe = 1; // 3 and 4 are linked
        NouveauGroupe(partition, kGroupeCrochet, c.liaison, c.premiere, c.derniere, 0);
        int16_t bords[4];
        CalculeBordsLiaisonBarres((*partition)->portees[c.portee], bords);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(bords[k], c.bords[k]) << c.cas << " edge " << k;
        DisposePartition(partition);
    }
}

TEST(GroupesBarres, StoredExtentsAreWindowYOfTheEdges)
{
    PartitionHdl partition = PartitionAvecPortees(3);
    for (int i = 0; i < 3; i++) {
        LongRect &r = (*(*partition)->portees[i])->rectPortee;
        r.top = 100 * i + 10;
        r.bottom = 100 * i + 50;
        r.left = 0;
        r.right = i == 1 ? 0 : 500; // staff 1 is not shown
        // Base line 40 below the top, four spaces of 8 up to the top line.
        (*(*partition)->portees[i])->ligneBaseFenetre = 40;
        (*(*partition)->portees[i])->interligneFenetre = 8.0f;
        (*(*partition)->portees[i])->NbInterlignes = 4;
    }
    NouveauGroupe(partition, kGroupeCrochet, kLiaisonEntrePortees, 0, 2, 0);
    CalculeLiaisonBarresGroupe((*partition)->portees[2]);
    const float *y = (*(*partition)->portees[2])->bordsBarres;
    EXPECT_EQ(y[0], 50.0f);  // base line of staff 0, the previous shown staff
    EXPECT_EQ(y[1], 218.0f); // staff 2's top line: 210 + 40 - 4 x 8
    EXPECT_EQ(y[2], 218.0f);
    EXPECT_EQ(y[3], 250.0f); // the second pair stays on the staff: its bottom line
    EXPECT_EQ(GetYBordPortee((*partition)->portees[2], kBordLigneBasse), 250);
    EXPECT_EQ(GetYBordPortee((*partition)->portees[2], kBordHaut), 210);
    EXPECT_EQ(GetYBordPortee((*partition)->portees[2], 9), 0);
    DisposePartition(partition);
}

// A staff with a tablature band: a tablature staff drawn as one band keeps
// its bar lines on the band's top; drawn separately, on the band's bottom;
// otherwise the bar lines span the lines and the band.
TEST(GroupesBarres, TablatureBandsBoundTheLineEdges)
{
    struct Cas {
        const char *cas;
        int16_t type;
        uint8_t options;
        bool hautSurBande, basSurBande; // else min / max with the lines
    };
    const Cas kCas[] = {
        {"standard staff, band shared", kPorteeStandard, 0, false, false},
        {"standard staff, band apart", kPorteeStandard, 2, false, false},
        {"tablature staff, one band", kPorteeTablature, 0, true, false},
        {"tablature staff, band apart", kPorteeTablature, 2, false, true},
    };
    for (const Cas &c : kCas) {
        PartitionHdl partition = PartitionAvecPortees(1);
        PorteeHdl portee = (*partition)->portees[0];
        (*portee)->type = c.type;
        (*portee)->rectPortee.top = 10;
        (*portee)->rectPortee.bottom = 90;
        (*portee)->rectPortee.right = 500;
        (*portee)->ligneBaseFenetre = 40; // lines from 18 to 50
        (*portee)->interligneFenetre = 8.0f;
        (*portee)->NbInterlignes = 4;
        TablaturePorteeHdl tab = CreeTablaturePortee(portee, kFamilleFrettes);
        ASSERT_NE(tab, nullptr);
        (*tab)->yEcran = 12;             // band top at 22, below the top line
        (*tab)->hauteurResolution = 12; // and 12 high
        (*tab)->options = c.options;
        const int32_t h = GetHauteurTablature(portee, 0);
        ASSERT_LT(22 + h, 50) << "the band must end above the bottom line";
        EXPECT_EQ(GetYBordPortee(portee, kBordLigneHaute), c.hautSurBande ? 22 : 18) << c.cas;
        EXPECT_EQ(GetYBordPortee(portee, kBordLigneBasse), c.basSurBande ? 22 + h : 50) << c.cas;
        DisposePartition(partition);
    }
}

// The installed score models group their staves as their instruments do:
// the piano's pair under a brace, the string quartet under a bracket, and
// in the voice and piano model only the piano's pair, the voice standing
// apart above it.
TEST(GroupesModeles, InstalledModelsGroupTheirInstrumentsStaves)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    struct {
        const char *modele;
        int16_t portees, premiere, derniere;
        uint32_t symbole;
    } cas[] = {
        {"Piano", 2, 0, 1, kGroupeAccolade},
        {"Voice and piano", 3, 1, 2, kGroupeAccolade},
        {"String quartet", 4, 0, 3, kGroupeCrochet},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.modele);
        SDoc *doc = OuvreDocumentNatifChemin((std::string(bin ? bin : ".") + "/Models/" + c.modele + ".zel").c_str());
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = doc->partitionCourante;
        EXPECT_EQ((*partition)->nbPortees, c.portees);
        ASSERT_EQ(GetNbGroupes((*partition)->groupesPortees), 1);
        const GroupePortees *g = GetGroupePortees(partition, 0);
        EXPECT_EQ(g->symbole, c.symbole);
        EXPECT_EQ(g->premiere, c.premiere);
        EXPECT_EQ(g->derniere, c.derniere);
        LibereDocumentNatif(doc);
    }
}

} // namespace

}  // namespace groupes_portees_test
