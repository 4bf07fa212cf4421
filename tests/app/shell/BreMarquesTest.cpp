// Named marks: the file block's bytes and round trip, bars out of range in
// a file, default and unique names, following deleted, merged and
// inserted bars, and jumping to the next and previous mark.
#include "BreMarques.h"

#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the rename prompt answers: the next text, or cancel when none is
// left.
std::vector<std::string> sReponses;

struct Marque {
    std::string nom;
    int16_t mesure;
    uint8_t cachee;
    bool operator==(const Marque &o) const { return nom == o.nom && mesure == o.mesure && cachee == o.cachee; }
};

std::ostream &operator<<(std::ostream &os, const Marque &m)
{
    return os << "{" << m.nom << "," << m.mesure << "," << (int)m.cachee << "}";
}

std::vector<Marque> Vue(Handle h)
{
    std::vector<Marque> v;
    const MarqueNommee *m = h ? reinterpret_cast<const MarqueNommee *>(*h) : nullptr;
    for (Size i = 0; h && i < GetTailleHandle(h) / (Size)sizeof(MarqueNommee); i++)
        v.push_back({m[i].nom, m[i].mesure, m[i].cachee});
    return v;
}

struct DocumentMarques {
    SDoc *doc;
    PartitionHdl partition;
    explicit DocumentMarques(int16_t mesures = 10)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 1);
        doc->partitionCourante = partition;
    }
    ~DocumentMarques()
    {
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    Handle Liste() const { return (*partition)->marquesNommees; }
    void Ajoute(const char *nom, int16_t mesure)
    {
        const int16_t i = AjouteMarqueNommee(doc, mesure);
        snprintf(reinterpret_cast<MarqueNommee *>(*Liste())[i].nom, kTailleNomMarqueNommee, "%s", nom);
    }
    void SurMesure(int16_t mesure)
    {
        const uint32_t t = GetDebutMesure(partition, mesure);
        (*partition)->selection = LongRect{(int32_t)t, (int32_t)t + 1, 0, 0};
    }
};

} // namespace

// The test's prompt replaces the weak one of the application.
Boolean DemandeTexte(const char *, char *texte, int16_t taille)
{
    if (sReponses.empty())
        return 0;
    snprintf(texte, (size_t)taille, "%s", sReponses.front().c_str());
    sReponses.erase(sReponses.begin());
    return 1;
}

TEST(Marques, FileBlockBytesAndRoundTrip)
{
    DocumentMarques d;
    d.Ajoute("Intro", 0);
    reinterpret_cast<MarqueNommee *>(*d.Liste())[0].cachee = 0;
    const Octets o = EcritOctets(0, [&] { EcritMarquesNommees(d.Liste()); });
    // count 1, length 5 "Intro", bar 0, shown, 15 reserved zeros
    Octets attendu = {0x00, 0x01, 0x05, 'I', 'n', 't', 'r', 'o', 0x00, 0x00, 0x00};
    attendu.insert(attendu.end(), 15, 0);
    EXPECT_EQ(o, attendu);

    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, kVersionFormatCourante, [&] { lue = LitMarquesNommees(10); }), 0);
    EXPECT_EQ(Vue(lue), Vue(d.Liste()));
    DisposeHandleMem(lue);

    // No list: a count of 0 and nothing else, read back as no list.
    EXPECT_EQ(EcritOctets(0, [] { EcritMarquesNommees(nullptr); }), (Octets{0, 0}));
    lue = reinterpret_cast<Handle>(1);
    EXPECT_EQ(LitOctetsAvec(Octets{0, 0}, kVersionFormatCourante, [&] { lue = LitMarquesNommees(10); }), 0);
    EXPECT_EQ(lue, nullptr);
}

TEST(Marques, MarksOutsideTheBarsAreDroppedWhenRead)
{
    // Bars -1, 3 and 10 of a ten-bar score: only bar 3 is kept.
    Octets o = {0x00, 0x03};
    for (int16_t mesure : {(int16_t)-1, (int16_t)3, (int16_t)10}) {
        o.insert(o.end(), {0x01, 'M', (uint8_t)(mesure >> 8), (uint8_t)mesure, 0x01});
        o.insert(o.end(), 15, 0);
    }
    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, kVersionFormatCourante, [&] { lue = LitMarquesNommees(10); }), 0);
    EXPECT_EQ(Vue(lue), (std::vector<Marque>{{"M", 3, 1}}));
    DisposeHandleMem(lue);

    // A truncated block gives no list.
    o.resize(o.size() - 4);
    lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, kVersionFormatCourante, [&] { lue = LitMarquesNommees(10); }), -1);
    EXPECT_EQ(lue, nullptr);
}

TEST(Marques, OldFilesHaveMacRomanNames)
{
    Octets o = {0x00, 0x01, 0x02, 'C', 0x8E, 0x00, 0x01, 0x00};
    o.insert(o.end(), 15, 0);
    Handle lue = nullptr;
    LitOctetsAvec(o, 2367, [&] { lue = LitMarquesNommees(10); });
    EXPECT_EQ(Vue(lue), (std::vector<Marque>{{"C\xC3\xA9", 1, 0}}));
    DisposeHandleMem(lue);
}

TEST(Marques, DefaultAndUniqueNames)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    DocumentMarques d;
    sReponses = {};
    // Added on bar index 3: item 1 and the bar number 4; cancelled, it goes.
    AjouteMarqueMesure(d.doc, 3);
    EXPECT_EQ(GetNbMarquesNommees(d.doc), 0);
    EXPECT_EQ(AjouteMarqueNommee(d.doc, 3), 0);
    EXPECT_EQ(Vue(d.Liste()), (std::vector<Marque>{{"Mark #4", 3, 1}}));

    d.Ajoute("Verse", 5);
    d.Ajoute("Bridge", 7);
    sReponses = {"Verse"};
    EXPECT_TRUE(RenommeMarque(d.doc, 0));
    sReponses = {"Verse"};
    EXPECT_TRUE(RenommeMarque(d.doc, 2));
    EXPECT_EQ(Vue(d.Liste())[0].nom, "Verse - 2");
    EXPECT_EQ(Vue(d.Liste())[2].nom, "Verse - 3");
    // Renaming a mark to its own name keeps it.
    sReponses = {"Verse"};
    EXPECT_TRUE(RenommeMarque(d.doc, 1));
    EXPECT_EQ(Vue(d.Liste())[1].nom, "Verse");
    EXPECT_FALSE(RenommeMarque(d.doc, 3));
    EXPECT_TRUE(GetMarquesChangees(d.partition));
}

TEST(Marques, LongClashingNamesStayWithinTheRecordAndWholeCharacters)
{
    DocumentMarques d;
    std::string longue;
    while (longue.size() < 253)
        longue += "\xC3\xA9"; // é, two bytes
    d.Ajoute(longue.substr(0, 254).c_str(), 1);
    d.Ajoute("x", 2);
    sReponses = {longue.substr(0, 254)};
    ASSERT_TRUE(RenommeMarque(d.doc, 1));
    const std::string nom = Vue(d.Liste())[1].nom;
    EXPECT_LE(nom.size(), 255u);
    EXPECT_EQ(nom.substr(nom.size() - 4), " - 2");
    const std::string base = nom.substr(0, nom.size() - 4);
    EXPECT_EQ(base.size() % 2, 0u); // no character cut in two
    EXPECT_EQ(longue.compare(0, base.size(), base), 0);
}

TEST(Marques, MarksFollowBarEdits)
{
    DocumentMarques d(12);
    for (int16_t mesure : {1, 2, 4, 7})
        d.Ajoute(("m" + std::to_string(mesure)).c_str(), mesure);
    SupprimeMarquesMesures(d.doc, 2, 3);
    EXPECT_EQ(Vue(d.Liste()), (std::vector<Marque>{{"m1", 1, 1}, {"m7", 4, 1}}));

    DecaleMarquesInsertion(d.doc, 1, 2);
    EXPECT_EQ(Vue(d.Liste()), (std::vector<Marque>{{"m1", 3, 1}, {"m7", 6, 1}}));

    // Bars 2 to 4 become one: the mark on 3 goes to 2, the one on 6 back by 2.
    FusionneMarquesMesures(d.doc, 2, 3);
    EXPECT_EQ(Vue(d.Liste()), (std::vector<Marque>{{"m1", 2, 1}, {"m7", 4, 1}}));

    // Past the last bar after the score shrank: brought onto the last bar.
    (*d.partition)->nbMesures = 3;
    SynchroniseMarquesMesures(d.doc);
    EXPECT_EQ(Vue(d.Liste()), (std::vector<Marque>{{"m1", 2, 1}, {"m7", 2, 1}}));
    EXPECT_FALSE(GetMarquesChangees(d.partition));
}

TEST(Marques, NextAndPreviousMark)
{
    DocumentMarques d;
    for (int16_t mesure : {2, 5, 8})
        d.Ajoute("m", mesure);
    struct Cas {
        int16_t depuis;
        int16_t direction;
        int32_t attendue; // -1: no jump
    };
    const Cas cas[] = {{5, 0, 2}, {5, 1, 8}, {6, 0, 5}, {0, 0, -1}, {8, 1, -1}, {0, 1, 2}};
    for (const Cas &c : cas) {
        d.SurMesure(c.depuis);
        const int32_t avant = (*d.partition)->selection.left;
        MarqueSuivantePrecedente(d.doc, c.direction);
        if (c.attendue < 0)
            EXPECT_EQ((*d.partition)->selection.left, avant) << c.depuis << " " << c.direction;
        else
            EXPECT_EQ((uint32_t)(*d.partition)->selection.left, GetDebutMesure(d.partition, (int16_t)c.attendue))
                << c.depuis << " " << c.direction;
    }
    EXPECT_EQ(GetMarqueNommee(d.doc, 5), 1);
    EXPECT_EQ(GetMarqueNommee(d.doc, 6), -1);
    char nom[kTailleNomMarqueNommee];
    GetNomMarqueAvant(d.doc, 1, nom);
    EXPECT_STREQ(nom, "");
}
