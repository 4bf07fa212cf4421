// Page objects: list operations and ownership, copies through the score's
// part mask, the sub-record's golden bytes and version guards, round trips
// through the native file, and refusal of truncated or hostile data with
// the score's objects untouched.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreCodecsTextes.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Annulation.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "SVUEPAGE.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "Dialogs.h"
#include "EtapesDialogueTestSupport.h"
#include "Events.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "XvfbDisplay.h"
#include "TypesPortees.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

namespace objets_page_test {

namespace {

// The index is not checked and a null list is not handled, so call it after the count is known.
// The reference points into the handle's current block, so fetch it again after any call that
// adds, deletes or reads objects instead of holding it.
ObjetPage &Objet(PartitionHdl partition, int32_t i) { return ((ObjetPage *)*(*partition)->objetsPage)[i]; }

// Gives the object a new block of exactly n bytes in place of its old data. The size of the handle
// is the only record of the length, so a text must count its terminator in n: "Hi" is passed with
// 3, "keep" with 4 to leave it out.
void DonneData(ObjetPage &o, const void *octets, Size n)
{
    // The object must have a valid or null handle here: RemplitTexte comes in with a zeroed
    // object, the other callers with an object of the list.
    DisposeHandleMem(o.donnees);
    o.donnees = NewHandleMem(n, TELO_FOURCC('o', 'b', 'j', 'd'));
    memcpy(*o.donnees, octets, (size_t)n);
}

// The string is built from the handle's size, not up to the first zero, so terminators and zero
// bytes inside a picture take part in the comparison. A null handle gives a visible mark, which
// keeps it distinct from an empty block.
std::string Donnees(const ObjetPage &o)
{
    return o.donnees ? std::string(*o.donnees, (size_t)GetTailleHandle(o.donnees)) : std::string("<null>");
}

// The object of the golden bytes: a text with every saved field set.
void RemplitTexte(ObjetPage &o)
{
    // The values differ from field to field where they can, so that two fields swapped by the
    // writer or the reader show up in the comparison.
    o.genre = kObjetPageTexte;
    o.dateFichier = 0x01020304;
    o.dossier = 0x0A0B0C0D;
    o.dossier16 = 0x0E0F;
    strcpy(o.chemin, "/p");
    strcpy(o.nomFichier, "f.png");
    DonneData(o, "Hi", 3);
    o.modePages = 2;
    o.numeroPage = 3;
    // The order in memory is top, left, bottom, right. The record stores left, top, right, bottom,
    // so these values come out as 20, 10, 40, 30.
    o.rect = Rect{10, 20, 30, 40};
    o.ancrage = 1;
    o.couche = 1;
    o.style.taille = 12;
    o.style.face = 0x80;
    o.justification = 2;
    o.formatImage = 3;
    o.couleur = 5;
    o.epaisseur = 6;
    o.valeur1 = 7;
    o.ajuste = 1;
    o.rotation = 90;
    o.vue = 0x11223344;
    o.valeur2 = -1;
    o.drapeauA = o.drapeauB = 1;
    o.image = nullptr;
    strcpy(o.legende, "Cap");
}

// The sub-record of one object as RemplitTexte sets it, laid out field by
// field for a version; rotation from 0x0920, view from 0x0940, caption from
// 0x0963. The style record comes from its own codec.
Octets OctetsTexte(uint16_t version)
{
    // Numbers are big-endian and strings carry a length byte. AvecDonnees and the hostile cases
    // patch this layout by offset: count at 0, kind at 2, data length at 22. Changing the size of
    // a field before the data shifts those offsets.
    Octets o = {0x00, 0x01,                         // count
                0x00,                               // kind
                0x01, 0x02, 0x03, 0x04,             // file time
                0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, // folder reference
                0x02, '/', 'p',                     // path
                0x05, 'f', '.', 'p', 'n', 'g',      // file name
                0x00, 0x00, 0x00, 0x03, 'H', 'i', 0x00, // data
                0x02, 0x00, 0x03,                   // page mode, page number
                0x00, 0x14, 0x00, 0x0A, 0x00, 0x28, 0x00, 0x1E, // left, top, right, bottom
                0x01, 0x01};                        // anchoring, layer
    StyleTexte style = {};
    style.taille = 12;
    style.face = 0x80;
    // The codec is run for the same version as the rest of the record, so the bytes inserted here
    // match what a file of that version holds at this place.
    const Octets s = EcritOctets(version, [&] { WriteFontStyle(&style); });
    o.insert(o.end(), s.begin(), s.end());
    // One byte each for justification and picture format, two each for colour (5), thickness (6)
    // and valeur1 (7), then one for the fit. The thickness is in the bytes for every version, even
    // where the reader then drops it.
    o.insert(o.end(), {0x02, 0x03, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x01}); // justification .. fit
    // Versions are compared as plain numbers, so 0x9700 and 0x9960 pass this guard and the two
    // below, while 0x0960 gets rotation and view but no caption.
    if (version >= 0x0920)
        o.insert(o.end(), {0x00, 0x5A});
    if (version >= 0x0940)
        o.insert(o.end(), {0x11, 0x22, 0x33, 0x44});
    // valeur2 is -1, so the stored value is -1 + 1 = 0. The last byte packs both flags, one bit
    // each: 1 + 2 = 3.
    o.insert(o.end(), {0x00, 0x00, 0x03}); // -1 stored plus one, flags A and B
    if (version >= 0x0963)
        o.insert(o.end(), {0x03, 'C', 'a', 'p'});
    // These twelve zero bytes belong to each object, not to the end of the list: the truncation
    // test repeats them with its second object.
    o.insert(o.end(), 12, 0x00);
    return o;
}

class ObjetsPage_ : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        // The tests add objects through the document but check them through the score, so the two
        // must refer to the same score.
        ASSERT_EQ(doc->partitionCourante, partition);
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

TEST_F(ObjetsPage_, AddDuplicateAndDeleteKeepOwnershipAndFreeTheListWithTheLastObject)
{
    // Taken before the first object exists. The same count at the end shows that the list and both
    // data blocks were freed.
    const int32_t avant = NbHandlesUtilises();
    EXPECT_EQ(GetNbObjetsPage(partition), 0);
    ASSERT_EQ(AjouteObjetPage(doc, 1), 0);
    // A plain struct copy: it shares the data handle with the object in the list. Its data can be
    // compared only until DonneData replaces that block below.
    const ObjetPage o = Objet(partition, 0);
    EXPECT_EQ(o.genre, 1u);
    EXPECT_EQ(o.rect.top, 0);
    EXPECT_EQ(o.rect.left, 100);
    EXPECT_EQ(o.rect.bottom, 200);
    EXPECT_EQ(o.rect.right, 300);
    EXPECT_EQ(o.valeur2, -1);
    EXPECT_EQ(o.style.face & 0x80, 0x80);
    EXPECT_EQ(Donnees(o), std::string(1, '\0'));

    Objet(partition, 0).modePages = 5;
    DonneData(Objet(partition, 0), "PNG!", 4);
    ASSERT_EQ(DupliqueObjetPage(partition, 0), 1);
    const ObjetPage a = Objet(partition, 0), b = Objet(partition, 1);
    // Different handles with equal bytes: the duplicate owns its data, so deleting one object
    // cannot free the other's.
    EXPECT_NE(b.donnees, a.donnees);
    EXPECT_EQ(Donnees(b), "PNG!");
    EXPECT_EQ(b.modePages, 5u);
    EXPECT_EQ(b.genre, 1u);
    EXPECT_EQ(b.image, nullptr);
    // All four sides move by 20, so the size is kept: the new object's 100, 0, 300, 200 (left,
    // top, right, bottom) becomes 120, 20, 320, 220.
    EXPECT_EQ(b.rect.left, a.rect.left + 20);
    EXPECT_EQ(b.rect.top, a.rect.top + 20);
    EXPECT_EQ(b.rect.right, a.rect.right + 20);
    EXPECT_EQ(b.rect.bottom, a.rect.bottom + 20);

    // With two objects, index 2 is the first one out of range.
    EXPECT_EQ(DupliqueObjetPage(partition, 2), -1);
    SupprimeObjetPage(partition, 2);  // out of range: nothing
    SupprimeObjetPage(partition, -1);
    EXPECT_EQ(GetNbObjetsPage(partition), 2);
    SupprimeObjetPage(partition, 0);
    // The duplicate has moved down to index 0, and its data must have survived the deletion of the
    // object it came from.
    EXPECT_EQ(Donnees(Objet(partition, 0)), "PNG!");
    SupprimeObjetPage(partition, 0);
    EXPECT_EQ(GetNbObjetsPage(partition), 0);
    // Deleting the last object leaves a null list, not an empty block.
    EXPECT_EQ((*partition)->objetsPage, nullptr);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST_F(ObjetsPage_, ScoreCopiesOwnTheirObjectsDataAndFreeThem)
{
    const int32_t avant = NbHandlesUtilises();
    AjouteObjetPage(doc, 0);
    AjouteObjetPage(doc, 2);
    DonneData(Objet(partition, 1), "abc", 3);
    PartitionHdl copie = DupliquePartition(partition, kPartieObjetsPage);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ(GetNbObjetsPage(copie), 2);
    EXPECT_NE(Objet(copie, 1).donnees, Objet(partition, 1).donnees);
    EXPECT_EQ(Donnees(Objet(copie, 1)), "abc");
    // The copy goes first and the original's data is read afterwards, which would fail if both
    // scores shared one block.
    DisposePartition(copie);
    EXPECT_EQ(Donnees(Objet(partition, 1)), "abc");

    // A copy without the part has none; freeing the part frees every data.
    PartitionHdl sans = DupliquePartition(partition, kPartiePortees);
    EXPECT_EQ(GetNbObjetsPage(sans), 0);
    DisposePartition(sans);
    LiberePartiesPartition(partition, kPartieObjetsPage);
    EXPECT_EQ((*partition)->objetsPage, nullptr);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST_F(ObjetsPage_, GoldenBytesAndTheCaptionGuardOfTheWrittenVersion)
{
    // Zeroing is required: RemplitTexte passes the current data handle to be disposed before it
    // sets a new one.
    ObjetPage o = {};
    RemplitTexte(o);
    ASSERT_EQ(AjouteCopieObjetPage(partition, &o), 0);
    // The versions lie on both sides of the caption guard: 0x0960 is below 0x0963 and has no
    // caption, the other two have one.
    for (uint16_t version : {0x9960, 0x9700, 0x0960})
        EXPECT_EQ(EcritOctets(version, [&] { EcritObjetsPage(partition); }), OctetsTexte(version)) << std::hex
                                                                                                 << version;
    // A null score is written as a count of 0, so the sub-record is still two bytes long.
    EXPECT_EQ(EcritOctets(0, [] { EcritObjetsPage(nullptr); }), (Octets{0, 0}));
}

// Per version read: the fields each guard lets through, and the corrections
// of older files.
struct CasLecture {
    // The flags tell what must come back after the read. The first three follow fields missing
    // from the older bytes; epaisseur differs, since its 6 is stored in every version and read
    // back as 0 before the last case.
    uint16_t version;
    bool rotation, vue, legende, epaisseur;
};

class LectureObjets : public ObjetsPage_, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(LectureObjets, FieldsAndCorrectionsFollowTheVersionRead)
{
    const CasLecture c = GetParam();
    AjouteObjetPage(doc, 3); // replaced by the read
    // The helper's 0 means that every byte was consumed, so a field read at the wrong version
    // would show here as well as in the values. The inner 1 is the reader's own success result.
    EXPECT_EQ(LitOctetsAvec(OctetsTexte(c.version), c.version, [&] { EXPECT_EQ(LitObjetsPage(partition), 1); }), 0);
    ASSERT_EQ(GetNbObjetsPage(partition), 1);
    const ObjetPage o = Objet(partition, 0);
    EXPECT_EQ(o.genre, 0u);
    EXPECT_EQ(o.dateFichier, 0x01020304u);
    EXPECT_EQ(o.dossier, 0x0A0B0C0Du);
    EXPECT_EQ(o.dossier16, 0x0E0F);
    EXPECT_STREQ(o.chemin, "/p");
    EXPECT_STREQ(o.nomFichier, "f.png");
    EXPECT_EQ(Donnees(o), std::string("Hi\0", 3));
    EXPECT_EQ(o.modePages, 2u);
    EXPECT_EQ(o.numeroPage, 3);
    EXPECT_EQ(o.rect.top, 10);
    EXPECT_EQ(o.rect.left, 20);
    EXPECT_EQ(o.rect.bottom, 30);
    EXPECT_EQ(o.rect.right, 40);
    EXPECT_EQ(o.ancrage, 1u);
    EXPECT_EQ(o.couche, 1);
    EXPECT_EQ(o.style.face, 0x80);
    EXPECT_EQ(o.justification, 2);
    EXPECT_EQ(o.formatImage, 3u);
    EXPECT_EQ(o.couleur, 5);
    EXPECT_EQ(o.epaisseur, c.epaisseur ? 6 : 0);
    EXPECT_EQ(o.valeur1, 7);
    EXPECT_EQ(o.ajuste, 1); // a text keeps it in every version
    EXPECT_EQ(o.rotation, c.rotation ? 90 : 0);
    EXPECT_EQ(o.vue, c.vue ? 0x11223344u : 0u);
    EXPECT_EQ(o.valeur2, -1);
    EXPECT_EQ(o.drapeauA, 1);
    EXPECT_EQ(o.drapeauB, 1);
    EXPECT_STREQ(o.legende, c.legende ? "Cap" : "");
}

INSTANTIATE_TEST_SUITE_P(Versions, LectureObjets,
                         ::testing::Values(CasLecture{0x0900, false, false, false, false},
                                           CasLecture{0x0920, true, false, false, false},
                                           CasLecture{0x0940, true, true, false, false},
                                           CasLecture{0x0963, true, true, true, false},
                                           CasLecture{0x9910, true, true, true, false},
                                           CasLecture{0x9930, true, true, true, true}),
                         [](const ::testing::TestParamInfo<CasLecture> &i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names; 0x0900 gives v0900.
                             char nom[16];
                             snprintf(nom, sizeof nom, "v%04X", i.param.version);
                             return std::string(nom);
                         });

// Replaces the data field of the golden object (3 bytes "Hi\0") by others.
Octets AvecDonnees(uint16_t version, const Octets &donnees, uint8_t genre = 0)
{
    Octets o = OctetsTexte(version);
    o[2] = genre;
    // The fields before it add up: 2 for the count, 1 kind, 4 time, 6 folder, 3 path and 6 file
    // name make 22.
    const size_t debut = 22; // the i32 length
    // Seven bytes go: the four of the length and the three of "Hi\0".
    o.erase(o.begin() + debut, o.begin() + debut + 7);
    Octets champ = {0, 0, (uint8_t)(donnees.size() >> 8), (uint8_t)donnees.size()};
    champ.insert(champ.end(), donnees.begin(), donnees.end());
    o.insert(o.begin() + debut, champ.begin(), champ.end());
    return o;
}

TEST_F(ObjetsPage_, TextsGainTheirTerminatorAndOldTextsComeFromMacRoman)
{
    struct Cas {
        uint16_t version;
        uint8_t genre;
        Octets donnees;
        std::string attendu;
    } cas[] = {
        {0x9960, 0, {'a', 'b'}, std::string("ab\0", 3)},
        {0x9960, 0, {}, std::string(1, '\0')},
        {0x9960, 1, {'a', 'b'}, "ab"}, // a picture's bytes stay as they are
        // Mac Roman 0x8E is e acute: UTF-8 C3 A9, in a new terminated handle.
        {0x0900, 0, {'c', 'a', 'f', 0x8E}, std::string("caf\xC3\xA9\0", 6)},
    };
    // Each read replaces the object left by the one before, so the count stays at 1 through the
    // loop.
    for (const Cas &c : cas) {
        EXPECT_EQ(LitOctetsAvec(AvecDonnees(c.version, c.donnees, c.genre), c.version,
                                [&] { EXPECT_EQ(LitObjetsPage(partition), 1); }),
                  0);
        ASSERT_EQ(GetNbObjetsPage(partition), 1);
        EXPECT_EQ(Donnees(Objet(partition, 0)), c.attendu);
    }
    // A picture read from a file before 0x0964 loses its fit byte.
    LitOctetsAvec(AvecDonnees(0x0963, {1}, kObjetPageImage), 0x0963, [&] { LitObjetsPage(partition); });
    // The fit byte is 1 in both records; the version alone makes the difference between this
    // result and the next.
    EXPECT_EQ(Objet(partition, 0).ajuste, 0);
    LitOctetsAvec(AvecDonnees(0x0964, {1}, kObjetPageImage), 0x0964, [&] { LitObjetsPage(partition); });
    EXPECT_EQ(Objet(partition, 0).ajuste, 1);
    // Files before the page objects carry no sub-record: nothing is read.
    EXPECT_EQ(LitOctetsAvec({0, 0}, 0x0750, [&] { EXPECT_EQ(LitObjetsPage(partition), 1); }), 2);
    // The reader reports success, the helper reports both bytes as left over, and the object of
    // the previous read stays in place.
    EXPECT_EQ(GetNbObjetsPage(partition), 1);
    // A count of 0 clears the score's objects.
    EXPECT_EQ(LitOctetsAvec({0, 0}, 0x9960, [&] { EXPECT_EQ(LitObjetsPage(partition), 1); }), 0);
    EXPECT_EQ(GetNbObjetsPage(partition), 0);
}

TEST_F(ObjetsPage_, TruncatedAndHostileSubRecordsLeaveTheScoreAsItWas)
{
    AjouteObjetPage(doc, 4);
    DonneData(Objet(partition, 0), "keep", 4);
    const int32_t avant = NbHandlesUtilises();
    // Run after each refused read. The handle count matters as much as the values: objects decoded
    // before the failure must have been freed, or it would grow.
    auto intact = [&] {
        ASSERT_EQ(GetNbObjetsPage(partition), 1);
        EXPECT_EQ(Objet(partition, 0).genre, 4u);
        EXPECT_EQ(Donnees(Objet(partition, 0)), "keep");
        EXPECT_EQ(NbHandlesUtilises(), avant);
    };
    Octets deux = OctetsTexte(0x9960);
    deux[1] = 2;
    // Everything after the two-byte count is one whole object, so appending it again gives a valid
    // record of two objects.
    const Octets second(deux.begin() + 2, deux.end());
    deux.insert(deux.end(), second.begin(), second.end());
    // Every strict prefix is tried, from no bytes to one byte short. Cuts in the second object are
    // the ones where the first is already decoded and has to be thrown away.
    for (size_t n = 0; n < deux.size(); n++) {
        const Octets coupe(deux.begin(), deux.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(coupe, 0x9960, [&] { EXPECT_EQ(LitObjetsPage(partition), 0); }), -1) << n;
        intact();
    }
    Octets longueur = AvecDonnees(0x9960, {}); // data length 0xFFFFFFF0
    longueur[22] = longueur[23] = longueur[24] = 0xFF;
    longueur[25] = 0xF0;
    // 0x7FFF in the short count announces a 32-bit count after it, while 0x7FFE is itself a count.
    // Both forms promise far more objects than the bytes can hold.
    const Octets hostiles[] = {
        {0x7F, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}, // 2^31 - 1 objects in 4 bytes
        {0x7F, 0xFE},                         // 32766 objects in none
        longueur,
    };
    for (const Octets &o : hostiles) {
        EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { EXPECT_EQ(LitObjetsPage(partition), 0); }), -1);
        intact();
    }
}

TEST_F(ObjetsPage_, ACountOf32767IsWrittenInItsLongForm)
{
    // The smallest count that needs the long form, because the short value 0x7FFF is the marker
    // itself; 32766 still fits in two bytes.
    const int32_t n = 32767;
    (*partition)->objetsPage = NewHandleMemClear((Size)n * (Size)sizeof(ObjetPage), TELO_FOURCC('o', 'b', 'j', 'l'));
    // A distinct kind on the last object shows that the read reaches the end of the list in step.
    // The others stay zeroed: texts with a null data handle.
    Objet(partition, n - 1).genre = 2;
    const Octets o = EcritOctets(0x9960, [&] { EcritObjetsPage(partition); });
    // The marker 7F FF, then 32767 on four bytes, then the first object's kind, 0.
    EXPECT_EQ(Octets(o.begin(), o.begin() + 7), (Octets{0x7F, 0xFF, 0x00, 0x00, 0x7F, 0xFF, 0x00}));
    DisposeObjetsPage(partition);
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { EXPECT_EQ(LitObjetsPage(partition), 1); }), 0);
    ASSERT_EQ(GetNbObjetsPage(partition), n);
    EXPECT_EQ(Objet(partition, n - 1).genre, 2u);
    EXPECT_EQ(Donnees(Objet(partition, 0)), std::string(1, '\0')); // a text gains its terminator
}

// ---------------------------------------------------------------------------
// Through the native file

std::string Chemin(const char *nom)
{
    const char *tmp = getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/" + nom;
}

// legende holds for both objects, ajusteImage for the picture and epaisseurTexte for the text,
// since the corrections of older versions depend on the kind.
struct CasFichier {
    uint16_t version;
    bool lzw;
    bool legende, ajusteImage, epaisseurTexte;
};

class FichierObjets : public ::testing::TestWithParam<CasFichier> {};

TEST_P(FichierObjets, PageObjectsComeBackFromTheNativeFile)
{
    const CasFichier c = GetParam();
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    ObjetPage texte = {};
    RemplitTexte(texte);
    AjouteCopieObjetPage(partition, &texte);
    ASSERT_EQ(AjouteObjetPage(doc, kObjetPageImage), 1);
    // The zero in the middle would cut the data short if it were handled as a C string anywhere on
    // the way through the file.
    const uint8_t image[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    DonneData(Objet(partition, 1), image, sizeof image);
    Objet(partition, 1).ajuste = 1;
    Objet(partition, 1).epaisseur = 4;
    Objet(partition, 1).formatImage = 3;
    strcpy(Objet(partition, 1).legende, "Logo");

    const std::string chemin = Chemin("objets.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), c.version, c.lzw));
    // The file is opened as a second document, so the checks below see what was read and not the
    // objects still in memory.
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ(GetNbObjetsPage(p), 2);
    // Both copies share their data handles with the opened document, so the checks must come
    // before it is freed.
    const ObjetPage a = Objet(p, 0), b = Objet(p, 1);
    EXPECT_EQ(Donnees(a), std::string("Hi\0", 3));
    EXPECT_EQ(a.rotation, 90);
    EXPECT_EQ(a.vue, 0x11223344u);
    EXPECT_EQ(a.epaisseur, c.epaisseurTexte ? 6 : 0);
    EXPECT_STREQ(a.legende, c.legende ? "Cap" : "");
    EXPECT_EQ(b.genre, (uint32_t)kObjetPageImage);
    EXPECT_EQ(Donnees(b), std::string((const char *)image, sizeof image));
    EXPECT_EQ(b.ajuste, c.ajusteImage ? 1 : 0);
    EXPECT_EQ(b.epaisseur, 4); // only texts lose it
    EXPECT_EQ(b.formatImage, 3u);
    EXPECT_STREQ(b.legende, c.legende ? "Logo" : "");
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

INSTANTIATE_TEST_SUITE_P(Versions, FichierObjets,
                         ::testing::Values(CasFichier{0x0960, false, false, false, false},
                                           CasFichier{0x9700, true, true, true, false},
                                           CasFichier{0x9910, false, true, true, false},
                                           CasFichier{0x9930, false, true, true, true},
                                           CasFichier{0x9960, true, true, true, true}),
                         [](const ::testing::TestParamInfo<CasFichier> &i) {
                             char nom[24];
                             snprintf(nom, sizeof nom, "v%04X_%s", i.param.version, i.param.lzw ? "lzw" : "brut");
                             return std::string(nom);
                         });

// The page view of two pages of two systems each; the click lands on the
// first staff of page 1's first system, at (72, 36) from the page's origin.
struct ClicObjetPage : VuePage {
    XvfbDisplay x;
    // The setting found by SetUp, put back by TearDown so that other tests keep theirs.
    Boolean automatiques = false;
    void SetUp() override
    {
        // The page objects dialog opens on a display, played by a script.
        ASSERT_TRUE(x.Start(1024, 768));
        // The display must be running before the window opens, and the resources, fonts and idle
        // procedure must be ready before a test opens the dialog.
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        SysEvtMask = everyEvent;
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        UsePrivateFontConfig();
        TeloGetFontList();
        automatiques = SetAlertesAutomatiques(true);
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        // The dialog's idle procedure plays the steps, so the modal dialog goes on without a user.
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        VuePage::SetUp();
        DeuxPages();
        LongPoint origine;
        GetOriginePageFenetre(doc, 1, &origine);
        // Taken from the page's origin in the window, so it has to follow DeuxPages, which sets up
        // the pages.
        clic = LongPoint{origine.h + 72, origine.v + 36};
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        // The idle procedure is removed before the steps are cleared and the document is released,
        // since a step can hold the score's handle.
        ProcIdleDialogue = nullptr;
        etapes_dialogue::gEtapes.clear();
        VuePage::TearDown();
    }
    // The dialog's next runs: `etapes` steps each, then OK.
    void Confirme(std::function<bool(DialogPtr)> etape)
    {
        // Two steps: the caller's, then item 1, the OK button. The position is reset so that the
        // next dialog starts with the first.
        etapes_dialogue::gEtapes = {etape, [](DialogPtr) { return etapes_dialogue::Choisit(1); }};
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
    }
    LongPoint clic;
};

TEST_F(ClicObjetPage, AConfirmedDialogKeepsTheObjectPlacedUnderTheClick)
{
    // The user picks a shape for the new object, the last one, and confirms.
    PartitionHdl p = partition;
    // The score is captured by value because the step runs later, inside the dialog. The new
    // object is already in the list at that time, and the step changes its kind there.
    Confirme([p](DialogPtr) {
        const int32_t n = GetNbObjetsPage(p);
        if (n > 0)
            ((ObjetPage *)*(*p)->objetsPage)[n - 1].genre = 5;
        return true;
    });
    // Checked first, because a click outside the staff would leave no object and make the checks
    // below meaningless. Point takes the vertical coordinate first, LongPoint the horizontal one.
    ASSERT_TRUE(_PtInRect(Point{(int16_t)clic.v, (int16_t)clic.h}, &Entree(1, 0, 0)));
    // The page point in tenths of a millimetre at the display scale (72 dpi
    // and staff size 72: 72): 72 x 100 / (72 x 0.3937...) = 254.
    for (int k = 0; k < 2; k++) {
        // The steps are kept and only rewound, so the second dialog plays the same choice again.
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        // The call is made with kind 0 and returns 5, the kind set in the dialog, not the one
        // passed.
        EXPECT_EQ(CreeObjetPageAuClic(doc, 0, clic), 5u);
        const int32_t i = GetNbObjetsPage(partition) - 1;
        ASSERT_EQ(i, k);
        const ObjetPage o = Objet(partition, i);
        EXPECT_EQ(o.rect.left, 254);
        // The same scale on half the distance: 36 gives 127.
        EXPECT_EQ(o.rect.top, 127);
        EXPECT_EQ(o.rect.right, 254 + 200);
        EXPECT_EQ(o.rect.bottom, 127 + 200);
        EXPECT_EQ(o.numeroPage, 1);
        EXPECT_EQ(o.vue, 0u);
    }
    EXPECT_EQ(GetNbObjetsPage(partition), 2);
    EXPECT_EQ(GetActionDerniereUnit(doc), 219);
    EXPECT_TRUE(doc->modifie);
}

TEST_F(ClicObjetPage, ACancelledDialogOrAClickOffThePagesLeavesNoObject)
{
    // A single step choosing item 2, the cancel button; SetUp has already put the position at the
    // start.
    etapes_dialogue::gEtapes = {[](DialogPtr) { return etapes_dialogue::Choisit(2); }};
    EXPECT_EQ(CreeObjetPageAuClic(doc, 3, clic), 3u); // cancelled
    EXPECT_EQ(GetNbObjetsPage(partition), 0);
    // The object is in the list while the dialog is open, so cancelling must delete it, and the
    // list goes with it.
    EXPECT_EQ((*partition)->objetsPage, nullptr);
    // The script would now confirm any dialog, so the empty list below shows that the place of the
    // click decides, not a cancellation.
    Confirme([](DialogPtr) { return true; });
    // Off the staves of the systems: on the desk and in a page's margin.
    EXPECT_EQ(CreeObjetPageAuClic(doc, 4, LongPoint{5, 5}), 4u);
    // Two pixels inside the page's top left corner: on the page, but off its staves. The kind
    // passed in comes back unchanged.
    EXPECT_EQ(CreeObjetPageAuClic(doc, 4, LongPoint{Page(1)->pageEcran.left + 2, Page(1)->pageEcran.top + 2}), 4u);
    EXPECT_EQ(GetNbObjetsPage(partition), 0);
}

} // namespace

}  // namespace objets_page_test
