// Key, clef and header records of bars on the clipboard ('Arma'): which
// bars and staves travel, the bytes, where pasted records land (with the
// split of a bar), the header-style filter, graphic objects owned by marks,
// and clipboard data cut short.
#include "AttributsElement.h"
#include "ClipMesures.h"
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"
#include "MesuresTestSupport.h"
#include "Preferences.h"
#include "SGRAPHIX.h"
#include "ScrapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace clip_mesures_portees_test {

namespace {

const ResType kArma = TELO_FOURCC('A', 'r', 'm', 'a');
const int32_t kMesure = 161280;

struct Score {
    PartitionHdl partition;
    std::vector<PorteeHdl> portees;
    explicit Score(int nbPortees, int nbMesures = 6)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(nbMesures, {4, 4}));
        for (int s = 0; s < nbPortees; s++)
            portees.push_back(NouvellePortee(partition, kPorteeStandard));
        Prefs.ModeCopierColler = 0xFFFF;
    }
    ~Score() { DisposePartition(partition); }
    // An empty range (debut == fin) stands for an insertion point, one tick wide.
    void Selectionne(int32_t debut, int32_t fin, int32_t haut, int32_t bas)
    {
        (*partition)->selection = {debut, fin == debut ? fin + 1 : fin, haut, bas};
    }
};

// A key of n sharps (0..7) or flats (8..14) at a bar, with a style word.
void PoseTonalite(PorteeHdl p, int16_t mesure, int16_t cle, uint32_t style, uint16_t slot = kPasDAttributs)
{
    Tonalite t = {};
    InitTonalite(cle, 1, &t);
    EcritMesurePortee(p, mesure, &t, nullptr, style, 0, slot);
}

int NbAlterations(PorteeHdl p, int16_t mesure)
{
    Tonalite t;
    GetTonalitePortee(p, mesure, &t);
    int n = 0;
    for (uint8_t a : t.alterations)
        n += a != 0;
    return n;
}

const MesurePortee *Record(PorteeHdl p, int16_t mesure)
{
    const int16_t k = ChercheMesurePortee(p, mesure);
    return k < 0 ? nullptr : &((const MesurePortee *)*(*p)->mesuresPortee)[k];
}

std::vector<uint8_t> Octets(const std::vector<uint8_t> &v, size_t debut, size_t n)
{
    return {v.begin() + (long)debut, v.begin() + (long)(debut + n)};
}

// One record's bytes at the current version: offset, clef, three style
// bytes, key (codes, tonic, mode, style, an empty name, reserve),
// attachment flag.
const size_t kTailleRecord = 4 + 6 + 3 + (7 + 4 + 1 + 32) + 1;

} // namespace

TEST(ClipMesuresPortees, CopyWritesABlockPerStaffWithTheRecordsOfBarsStartingInTheSelection)
{
    Score f(3);
    PoseTonalite(f.portees[0], 1, 3, kStyleTonalite | kStyleSignature);
    PoseTonalite(f.portees[2], 2, 2, kStyleTonalite);
    PoseTonalite(f.portees[2], 5, 4, kStyleTonalite); // outside the selection
    (*f.portees[1])->roleGroupe = 1;                  // an inactive group member travels not
    // Bar 1 starts 2 ticks before the selection: still copied.
    f.Selectionne(kMesure + 2, 3 * kMesure, 0, 2);
    ZeroScrap();
    CopieMesuresPortees(f.partition);
    const std::vector<uint8_t> arma = ScrapEntry(kArma);
    ASSERT_EQ(arma.size(), 10u + 2u * 2u + 2u * kTailleRecord);
    EXPECT_EQ(Octets(arma, 0, 10), (std::vector<uint8_t>{0, 0, 0, 2, 0x00, 0x04, 0xEB, 0xFE, 0x99, 0x60}));
    // Staff 0: one record at -2 ticks, a G clef, styles 6, 0, 0, three sharps.
    EXPECT_EQ(Octets(arma, 10, 2 + 4 + 1), (std::vector<uint8_t>{0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 1}));
    EXPECT_EQ(Octets(arma, 10 + 2 + 10, 3), (std::vector<uint8_t>{6, 0, 0}));
    EXPECT_EQ(arma[10 + 2 + kTailleRecord - 1], 0); // no attachment
    // Staff 2: bar 2 at 161278 ticks from the start.
    const size_t b2 = 10 + 2 + kTailleRecord;
    EXPECT_EQ(Octets(arma, b2, 6), (std::vector<uint8_t>{0, 1, 0x00, 0x02, 0x75, 0xFE}));
}

TEST(ClipMesuresPortees, CopyFiltersTheHeaderStyleAndPutsNothingWithoutARecord)
{
    struct Cas {
        int32_t decalage;       // selection start after bar 1's start
        uint32_t mode;          // paste filter
        size_t taille;          // 0: the earlier data stay
        uint8_t style;
    };
    const Cas cas[] = {
        {0, 0xFFFF, 10 + 2 + kTailleRecord, 7},
        {0, 0x400, 10 + 2 + kTailleRecord, 5},  // key drawn bit removed
        {0, 0x800, 10 + 2 + kTailleRecord, 3},  // time signature drawn bit removed
        {3, 0xFFFF, 0, 0},                      // bar 1 starts 3 ticks before: not copied
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.decalage * 0x10000 + c.mode);
        Score f(1);
        PoseTonalite(f.portees[0], 1, 3, kStyleCle | kStyleTonalite | kStyleSignature);
        Prefs.ModeCopierColler = c.mode;
        f.Selectionne(kMesure + c.decalage, 2 * kMesure - 1, 0, 0);
        ZeroScrap();
        const uint8_t ancien[] = {1, 2, 3};
        if (!c.taille)
            PutScrap(3, kArma, ancien);
        CopieMesuresPortees(f.partition);
        const std::vector<uint8_t> arma = ScrapEntry(kArma);
        if (!c.taille) {
            EXPECT_EQ(arma, (std::vector<uint8_t>{1, 2, 3}));
            continue;
        }
        ASSERT_EQ(arma.size(), c.taille);
        EXPECT_EQ(arma[12 + 10], c.style);
    }
}

TEST(ClipMesuresPortees, PasteLandsOnTheStavesFromTheInsertionPointAndDropsExtraBlocks)
{
    Score source(2);
    PoseTonalite(source.portees[0], 1, 3, kStyleTonalite);
    PoseTonalite(source.portees[1], 1, 10, kStyleTonalite);
    source.Selectionne(kMesure, 2 * kMesure, 0, 1);
    ZeroScrap();
    CopieMesuresPortees(source.partition);

    struct Cas {
        int32_t portee;
        std::vector<int> attendu; // accidentals at bar 3 of each staff
    };
    const Cas cas[] = {
        {0, {3, 3, 0}},
        {1, {0, 3, 3}},
        {2, {0, 0, 3}}, // the second block finds no staff
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.portee);
        Score f(3);
        f.Selectionne(3 * kMesure, 3 * kMesure, c.portee, c.portee);
        EXPECT_EQ(ColleMesuresPortees(f.partition), 3 * kMesure + kMesure + 1);
        std::vector<int> n;
        for (PorteeHdl p : f.portees)
            n.push_back(NbAlterations(p, 3));
        EXPECT_EQ(n, c.attendu);
        EXPECT_EQ(NbAlterations(f.portees[(size_t)c.portee], 2), 0);
        EXPECT_EQ((*f.partition)->nbMesures, 6);
    }
}

TEST(ClipMesuresPortees, PasteInsideABarSplitsItOnlyPastSixTicks)
{
    Score source(1);
    PoseTonalite(source.portees[0], 1, 3, kStyleTonalite);
    source.Selectionne(kMesure, 2 * kMesure, 0, 0);
    ZeroScrap();
    CopieMesuresPortees(source.partition);

    for (int32_t dans : {6, 10}) {
        SCOPED_TRACE(dans);
        Score f(1);
        AjouteElements(f.portees[0], std::vector<ElementTest>(24, {60, 40320, 0}));
        f.Selectionne(2 * kMesure + dans, 2 * kMesure + dans, 0, 0);
        EXPECT_NE(ColleMesuresPortees(f.partition), 0);
        if (dans == 6) {
            EXPECT_EQ((*f.partition)->nbMesures, 6);
            EXPECT_EQ(NbAlterations(f.portees[0], 2), 3);
            EXPECT_EQ(NbAlterations(f.portees[0], 1), 0);
        } else {
            // Split at the next quarter: the record starts on the second part.
            EXPECT_EQ((*f.partition)->nbMesures, 7);
            EXPECT_EQ(Signatures(f.partition)[2], (std::pair<int, int>{1, 4}));
            EXPECT_EQ(NbAlterations(f.portees[0], 2), 0);
            EXPECT_EQ(NbAlterations(f.portees[0], 3), 3);
        }
    }
}

TEST(ClipMesuresPortees, WithoutTheTimeSignatureBitPastingKeepsTheDestinationsOwn)
{
    Score source(1);
    PoseTonalite(source.portees[0], 1, 3, kStyleTonalite | kStyleSignature);
    source.Selectionne(kMesure, 2 * kMesure, 0, 0);
    ZeroScrap();
    CopieMesuresPortees(source.partition);

    struct Cas {
        uint32_t mode;
        uint32_t destination, attendu;
    };
    const Cas cas[] = {
        {0xFFFF, kStyleCle, kStyleTonalite | kStyleSignature},
        {0x800, kStyleCle, kStyleTonalite},
        {0x800, kStyleSignature, kStyleTonalite | kStyleSignature},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.mode * 100 + c.destination);
        Score f(1);
        PoseTonalite(f.portees[0], 2, 0, c.destination);
        Prefs.ModeCopierColler = c.mode;
        f.Selectionne(2 * kMesure, 2 * kMesure, 0, 0);
        ASSERT_NE(ColleMesuresPortees(f.partition), 0);
        ASSERT_NE(Record(f.portees[0], 2), nullptr);
        EXPECT_EQ(Record(f.portees[0], 2)->styleEntete, c.attendu);
    }
}

TEST(ClipMesuresPortees, GraphicObjectsOfTheMarksTravelUnderAFreeIdentifier)
{
    Score source(1);
    PorteeHdl p = source.portees[0];
    AttributsElement a;
    InitAttributsElement(p, &a);
    const int16_t j = AjouteMarqueVide(&a, kMarqueGraphique);
    ASSERT_GE(j, 0);
    const uint32_t id = 5;
    memcpy(((MarqueElement *)*a.marques)[j].donnees, &id, sizeof id);
    const int16_t slot = AlloueAttributsElement(p);
    ASSERT_GE(slot, 0);
    RemplaceAttributsElement(p, slot, &a);
    LibereMarquesAttributs(&a);
    PoseTonalite(p, 1, 3, kStyleTonalite, (uint16_t)slot);
    ObjetGraphique o = {};
    o.id = id;
    o.idImage = 999;
    strcpy(o.texte, "crescendo");
    (*p)->objetsGraphiques = NewHandleMemClear(0, TELO_FOURCC('T', '1', '4', '1'));
    PtrAndHandMem(&o, (*p)->objetsGraphiques, sizeof o);
    (*p)->nbObjetsGraphiques = 1;
    source.Selectionne(kMesure, 2 * kMesure, 0, 0);
    ZeroScrap();
    CopieMesuresPortees(source.partition);

    // The destination staff already has an object 7.
    Score f(1);
    PorteeHdl d = f.portees[0];
    o.id = 7;
    strcpy(o.texte, "other");
    (*d)->objetsGraphiques = NewHandleMemClear(0, TELO_FOURCC('T', '1', '4', '1'));
    PtrAndHandMem(&o, (*d)->objetsGraphiques, sizeof o);
    (*d)->nbObjetsGraphiques = 1;
    f.Selectionne(3 * kMesure, 3 * kMesure, 0, 0);
    ASSERT_NE(ColleMesuresPortees(f.partition), 0);
    const MesurePortee *m = Record(d, 3);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->attributs, kPasDAttributs);
    const AttributsElement *pa = &((const AttributsElement *)*(*d)->attributs)[m->attributs];
    ASSERT_EQ(GetNbMarques(pa->marques), 1);
    uint32_t nouveau = 0;
    memcpy(&nouveau, ((const MarqueElement *)*pa->marques)[0].donnees, sizeof nouveau);
    EXPECT_EQ(nouveau, 8u);
    ASSERT_EQ((*d)->nbObjetsGraphiques, 2);
    const ObjetGraphique *colle = &((const ObjetGraphique *)*(*d)->objetsGraphiques)[1];
    EXPECT_EQ(colle->id, 8u);
    EXPECT_STREQ(colle->texte, "crescendo");
    EXPECT_EQ(colle->idImage, 999);
}

TEST(ClipMesuresPortees, DataCutShortPasteOnlyWholeRecordsAndReadNothingPastTheClipboard)
{
    Score source(1);
    PoseTonalite(source.portees[0], 1, 3, kStyleTonalite);
    PoseTonalite(source.portees[0], 2, 10, kStyleTonalite);
    source.Selectionne(kMesure, 3 * kMesure, 0, 0);
    ZeroScrap();
    CopieMesuresPortees(source.partition);
    const std::vector<uint8_t> arma = ScrapEntry(kArma);
    ASSERT_EQ(arma.size(), 12 + 2 * kTailleRecord);
    // Whole first record, part of the second; only the header; too short
    // for the header.
    for (size_t taille : {12 + kTailleRecord + 20, (size_t)12, (size_t)9}) {
        SCOPED_TRACE(taille);
        ZeroScrap();
        PutScrap((int32_t)taille, kArma, arma.data());
        Score f(1);
        f.Selectionne(kMesure, kMesure, 0, 0);
        const int32_t fin = ColleMesuresPortees(f.partition);
        EXPECT_EQ(fin != 0, taille > 12);
        EXPECT_EQ(NbAlterations(f.portees[0], 1), taille > 12 ? 3 : 0);
        EXPECT_EQ(NbAlterations(f.portees[0], 2), taille > 12 ? 3 : 0); // the first record still holds
        EXPECT_EQ((*f.portees[0])->nbMesuresPortee, taille > 12 ? 2 : 1);
    }
}

TEST(ClipMesuresPortees, ClearingRemovesTheKeyChangesOfTheSelectedBarsOnTheSelectedStavesOnly)
{
    Score f(2);
    Cle basse;
    InitEnteteEtatPortee(2, &basse);
    Tonalite trois = {};
    InitTonalite(3, 1, &trois);
    PorteeHdl p = f.portees[0];
    PoseTonalite(p, 2, 2, kStyleTonalite);
    EcritMesurePortee(p, 3, &trois, &basse, kStyleCle | kStyleTonalite, kStyleTonalite, kPasDAttributs);
    EcritMesurePortee(p, 4, &trois, &basse, 0, 0, kPasDAttributs); // the state carried on, past the selection
    PoseTonalite(p, 5, 5, kStyleTonalite);
    PoseTonalite(f.portees[1], 2, 2, kStyleTonalite);
    // Bars 1 to 3 of the first staff; bar 4 starts at the selection's end.
    f.Selectionne(kMesure, 4 * kMesure, 0, 0);
    EffaceSelectionArma(f.partition);

    for (int16_t m = 1; m <= 4; m++)
        EXPECT_EQ(NbAlterations(p, m), 0) << "bar " << m;
    EXPECT_EQ(NbAlterations(p, 5), 5) << "a change of its own past the selection stays";
    EXPECT_EQ(NbAlterations(f.portees[1], 2), 2) << "an unselected staff keeps its key";
    EXPECT_EQ(Record(p, 2), nullptr) << "a record left saying nothing new goes";
    ASSERT_NE(Record(p, 3), nullptr) << "the clef change stays";
    EXPECT_EQ(Record(p, 3)->styleEntete, (uint32_t)kStyleCle);
    EXPECT_EQ(Record(p, 3)->styleAnnonce, 0u);
    Cle c;
    GetClePortee(p, 4, &c);
    EXPECT_TRUE(CompareCles(&c, &basse));
    EXPECT_EQ(Record(p, 4), nullptr);
}

}  // namespace clip_mesures_portees_test
