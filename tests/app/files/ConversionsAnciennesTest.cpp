// Documents of older versions: each conversion runs below its own version
// and no other, gives the value the old form stood for, and a converted
// document saved and opened again keeps those values and saves to the same
// bytes. A document of the current version is never converted.
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreNuances.h"
#include "BreOrdreJeu.h"
#include "ConversionsAnciennes.h"
#include "FichierNatifTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Preferences.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace conversions_anciennes_test {

namespace {

enum {
    kMesure = 161280,
    kMarquePoint = 8,
    kAncienneHauteurMarque = 62, // -2 in the old six-bit form
    kAncienDecalageMarque = 3
};

EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// Four bars of 4/4 with a repeat back from bar 1 (played 0 1 0 1 2 3), a
// staff holding a note with a mark in the old offset form, an element of
// old kind byte 1 (velocity 90), two blanks, and a level of 60 from bar 1.
SDoc *DocumentAncien()
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 0);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(portee, {{60, kMesure, 0}, {1, kMesure, 0}, {kHauteurBlanc, kMesure, 0}, {kHauteurBlanc, kMesure, 0}});
    Elts(portee)[1].velocite = 90;
    EXPECT_EQ(AjouteMarqueElement(portee, 0, kMarquePoint, kAncienDecalageMarque, kAncienneHauteurMarque, 0, false), 0);
    (*portee)->indexInstrument = 0;
    EXPECT_TRUE(AjouteRenvoiBrut(partition, 1, kRenvoiFinReprise, kRenvoiFinMesure));
    DynamiquePortee niveau;
    InitObjetNuance(&niveau, 5);
    niveau.debut = niveau.fin = kMesure;
    EXPECT_GE(AjouteNuancePortee(portee, &niveau), 0);
    doc->natif.dateCreation = 3800000000u;
    doc->natif.compteurOuvertures = 4;
    return doc;
}

PorteeHdl Portee0(SDoc *doc) { return (*doc->partitionCourante)->portees[0]; }

const MarqueElement &Marque(SDoc *doc)
{
    const AttributsElement *a = GetAttributsElementIndex(Portee0(doc), 0);
    EXPECT_NE(a, nullptr);
    return *(const MarqueElement *)*a->marques;
}

std::vector<int32_t> Ordre(SDoc *doc)
{
    PartitionHdl p = doc->partitionCourante;
    std::vector<int32_t> mesures;
    for (int16_t i = 0; i < (*p)->nbOrdreJeu; i++)
        mesures.push_back(((const EntreeOrdreJeu *)*(*p)->ordreJeu)[i].mesure);
    return mesures;
}

const std::vector<int32_t> kOrdreReprise = {0, 1, 0, 1, 2, 3};

struct Etat {
    int8_t hauteurMarque, decalageMarque;
    int8_t hauteurElement;
    uint8_t velociteElement;
    std::vector<int32_t> ordre;
    int16_t nbNuances;
};

Etat EtatDe(SDoc *doc)
{
    const MarqueElement &m = Marque(doc);
    const EltPortee &e = Elts(Portee0(doc))[1];
    return {(int8_t)m.octetB, (int8_t)m.octetA, e.hauteur, e.velocite, Ordre(doc), (*Portee0(doc))->nbNuances};
}

// What each conversion leaves in the fixture.
const Etat kNonConverti = {kAncienneHauteurMarque, kAncienDecalageMarque, 1, 90, {}, 1};
const int8_t kHauteurMarqueConvertie = -2;

class ConversionsAnciennes : public AvecHorlogeFixe<> {};

// Files before 0x0730 knew no singing: a staff that sings gets its voice
// when it is read (from the singer's default voice, which needs the
// singer's files); later files keep the voice state they stored.
TEST_F(ConversionsAnciennes, SingingIsPreparedBelow0730Only)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prefs.CantolinActivate = 1;
    InitChantDefaut();
    ASSERT_TRUE(IsVoixDefautChargee());
    for (uint16_t version : {0x0600, 0x072F, 0x0730, 0x0850}) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        SDoc *doc = DocumentAncien();
        PorteeHdl chantee = NouvellePortee(doc->partitionCourante, kPorteeStandard);
        (*chantee)->champVoix = 1;
        ConvertitDocumentAncien(doc, version);
        EXPECT_EQ((*chantee)->reglagesVoix != nullptr, version < 0x0730);
        EXPECT_EQ((*Portee0(doc))->reglagesVoix, nullptr) << "a staff that does not sing gets no voice";
        LibereDocumentNatif(doc);
    }
}

TEST_F(ConversionsAnciennes, EachStepRunsBelowItsOwnVersionOnly)
{
    const struct {
        uint16_t version;
        bool marques, codes, ordre;
    } cas[] = {
        {0x0500, true, true, true},   {0x060F, true, true, true},  {0x0610, false, true, true},
        {0x084F, false, true, true},  {0x0850, false, false, true}, {0x08FF, false, false, true},
        {0x0900, false, false, false}, {0x9960, false, false, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        SDoc *doc = DocumentAncien();
        ConvertitDocumentAncien(doc, c.version);
        const Etat e = EtatDe(doc);
        EXPECT_EQ(e.hauteurMarque, c.marques ? kHauteurMarqueConvertie : kNonConverti.hauteurMarque);
        EXPECT_EQ(e.decalageMarque, kAncienDecalageMarque); // 3 reads the same in both forms
        EXPECT_EQ(e.hauteurElement, c.codes ? (int)kHauteurSilence : 1);
        EXPECT_EQ(e.velociteElement, c.codes ? '@' : 90);
        EXPECT_EQ(e.ordre, c.ordre ? kOrdreReprise : std::vector<int32_t>{});
        // The return to bar 0 states the level in force there.
        EXPECT_EQ(e.nbNuances, c.ordre ? 2 : 1);
        EXPECT_EQ((*doc->partitionCourante)->ordreJeuPresent, 0);
        LibereDocumentNatif(doc);
    }
}

TEST_F(ConversionsAnciennes, OldMarkOffsetsAreSixBitSigned)
{
    const struct {
        uint8_t octet;
        int8_t attendu;
    } cas[] = {{0, 0}, {31, 31}, {32, -32}, {62, -2}, {63, -1}, {0xFE, -2}, {0xE0, -32}, {248, -8}};
    for (const auto &c : cas)
        EXPECT_EQ(ConvertitAnciennePositionMarque(c.octet), c.attendu) << (int)c.octet;
}

// A user-given order could not be stored by those versions: what a score
// holds in its place is dropped, and a score without marks keeps no order.
TEST_F(ConversionsAnciennes, AnOldScoreWithoutMarksHasNoOrder)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    (*partition)->ordreJeuPresent = 1;
    (*partition)->nbOrdreJeu = 2;
    (*partition)->ordreJeu = NewHandleMemClear(2 * sizeof(EntreeOrdreJeu), TELO_FOURCC('t', 'c', 'v', 't'));
    ConvertitDocumentAncien(doc, 0x0800);
    EXPECT_EQ((*partition)->ordreJeuPresent, 0);
    EXPECT_EQ((*partition)->nbOrdreJeu, 0);
    EXPECT_EQ((*partition)->ordreJeu, nullptr);
    EXPECT_EQ(GetMesureSequence(partition, 3), 3);
    LibereDocumentNatif(doc);
}

// Converted, saved in the current version and opened again: the values
// stay as converted (the reader does not convert a current file a second
// time) and a second save gives the same bytes.
TEST_F(ConversionsAnciennes, ConvertedDocumentSavesAndOpensToTheSameBytes)
{
    SDoc *doc = DocumentAncien();
    ConvertitDocumentAncien(doc, 0x0600);
    // The reader gives a slur end without a staff the element's own staff:
    // the record states it, as every record read from a file does.
    AttributsElement *attributs = GetAttributsElementIndex(Portee0(doc), 0);
    ASSERT_NE(attributs, nullptr);
    attributs->coulee.debut.portee = attributs->coulee.fin.portee = 0;
    const std::string premier = Chemin("converti1.zel"), second = Chemin("converti2.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), 0, false));
    SDoc *lu = LitDocumentNatifSeul(premier);
    ASSERT_NE(lu, nullptr);
    Etat e = EtatDe(lu);
    EXPECT_EQ(e.hauteurMarque, kHauteurMarqueConvertie);
    EXPECT_EQ(e.hauteurElement, kHauteurSilence);
    EXPECT_EQ(e.velociteElement, '@');
    EXPECT_EQ(e.nbNuances, 2);
    lu->natif.compteurOuvertures = 4;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), 0, false));
    const Octets a = LitFichier(premier), b = LitFichier(second);
    size_t difference = 0;
    while (difference < a.size() && difference < b.size() && a[difference] == b[difference])
        difference++;
    EXPECT_EQ(difference, a.size()) << "first difference at byte " << difference;
    EXPECT_EQ(a.size(), b.size());
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// Opening a current file leaves an element of pitch 1 and a mark offset of
// 62 as they are.
TEST_F(ConversionsAnciennes, CurrentFilesOpenUnconverted)
{
    SDoc *doc = DocumentAncien();
    const std::string chemin = Chemin("actuel.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, true));
    SDoc *lu = LitDocumentNatifSeul(chemin);
    ASSERT_NE(lu, nullptr);
    const Etat e = EtatDe(lu);
    EXPECT_EQ(e.hauteurMarque, kNonConverti.hauteurMarque);
    EXPECT_EQ(e.hauteurElement, 1);
    EXPECT_EQ(e.velociteElement, 90);
    EXPECT_EQ(e.nbNuances, 1);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace conversions_anciennes_test
