// The element editor's working copies: what its pages do to the copy of an
// object and of its attachment record, and what applying them leaves in
// the staff.
#include "BreEditeurElement.h"

#include "BreMarquesElement.h"
#include "BreNomsNotes.h"
#include "MesuresPortee.h"
#include "OuvreSauveTestSupport.h"
#include "PreviewMarques.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_editeur_element_test {

namespace {

// Each test starts with the editor open on object 0 of the first staff. The pages are driven
// through gEditeurMarques and the edition functions: edits go to the copies,
// AppliqueEditionElement writes them to the staff, and a further Ouvre reads the staff back.
class EditeurElement : public AvecDocuments {
  protected:
    SDoc *doc = nullptr;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // Done before the copies are loaded and again in TearDown, so that mark settings recorded
        // by one test do not carry over into the next.
        AbandonneReglagesMarques();
        doc = DocumentTest();
        portee = (*doc->partitionCourante)->portees[0];
        Ouvre(0);
    }
    void TearDown() override
    {
        // Teardown runs from the dependent to the owner: first the copies, then the global that
        // holds handles into the document, then the document itself. The global thus never
        // outlives what it refers to.
        LibereCopieElement();
        memset(&gEditeurMarques, 0, sizeof gEditeurMarques);
        AbandonneReglagesMarques();
        LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    // The editor on object i of the first staff, its copies loaded.
    void Ouvre(int32_t i)
    {
        // Zeroing also puts editeMesure back to false, so this helper opens objects only; a test
        // on a bar record sets the fields itself.
        memset(&gEditeurMarques, 0, sizeof gEditeurMarques);
        gEditeurMarques.portee = portee;
        gEditeurMarques.partition = doc->partitionCourante;
        gEditeurMarques.document = doc;
        gEditeurMarques.indexElement = i;
        gEditeurMarques.item = 0xFFFF;
        ChargeCopieElement();
    }
    // The reference points into the block behind the handle, so it is taken afresh at each use
    // instead of being kept across calls that may move the block.
    EltPortee &Objet(int32_t i) { return ((EltPortee *)*(*portee)->elements)[i]; }
    const AttributsElement *Attache(int32_t i) { return GetAttributsElementIndex(portee, i); }
    // Kinds are returned in list order, so a comparison with the result checks the order of the
    // marks as well as their presence. The mark block is dereferenced only when the count is above
    // zero.
    std::vector<uint16_t> Genres(const AttributsElement *a)
    {
        std::vector<uint16_t> v;
        for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
            v.push_back(((const MarqueElement *)*a->marques)[k].genre);
        return v;
    }
};

} // namespace

TEST_F(EditeurElement, MarksAndGraceNotesReachTheStaffOnlyWhenApplied)
{
    EXPECT_EQ(Objet(0).attributs, kPasDAttribut);
    // The "+" row (row 0 of an object without marks) and kind 8.
    EXPECT_EQ(SynchroniseMarquesEdition(0, 8, nullptr), 0);
    ASSERT_EQ(AjouteAppogiatureEdition(), 0);
    char nom[32];
    FormateNomNote(62, 2, -1, nom);
    EcritAppogiatureEdition(0, nom, 1, false, "3", 2, true, false, true);
    EXPECT_EQ(Objet(0).attributs, kPasDAttribut) << "nothing reaches the staff before the copies are applied";

    AppliqueEditionElement();
    const AttributsElement *a = Attache(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Genres(a), std::vector<uint16_t>{8});
    EXPECT_EQ(a->familleA.drapeau, 1) << "the presence word follows the active marks";
    ASSERT_EQ(GetNbAppogiatures(a), 1);
    const ChiffreBasse &g = a->chiffres[0];
    // The pitch is kept as a distance in semitones from the main note: the name built from 62 over
    // a main note of 60 gives 62 - 60 = 2.
    EXPECT_EQ(g.numero, 2) << "D4 over C4";
    EXPECT_EQ(g.alteration, 1);
    EXPECT_EQ((int8_t)g.octet6, 3);
    EXPECT_EQ((int8_t)g.octet5, 2);
    EXPECT_EQ(g.prefixe, 1);
    EXPECT_EQ(g.octets[0], 0);
    EXPECT_EQ(g.octets[1], 1);
    char ligne[64];
    // The main note's pitch has to be passed in because the record holds only the distance: 60 + 2
    // gives the D shown. The row number printed counts from 1, so entry 0 reads "1".
    LigneAppogiature(a, 0, 60, ligne, sizeof ligne);
    EXPECT_STREQ(ligne, "1 > (D ),3  /2 #");

    // Loaded again, the kind 0 chosen for the mark removes it; the grace note
    // keeps the slot alive.
    Ouvre(0);
    EXPECT_EQ(SynchroniseMarquesEdition(0, 0, nullptr), 0);
    // The copy loses the mark at once; the staff keeps it until the next apply.
    EXPECT_EQ(GetNbMarquesAttributs(GetCopieAttributs()), 0);
    AppliqueEditionElement();
    ASSERT_NE(Attache(0), nullptr);
    EXPECT_TRUE(Genres(Attache(0)).empty());
    EXPECT_EQ(Attache(0)->familleA.drapeau, 0);

    // With the grace note deleted too the record holds nothing: the object
    // loses its slot.
    Ouvre(0);
    // The result is the last row still in use, hence -1 when the only grace note goes.
    EXPECT_EQ(SupprimeAppogiatureEdition(0), -1);
    AppliqueEditionElement();
    EXPECT_EQ(Objet(0).attributs, kPasDAttribut);
}

TEST_F(EditeurElement, APaletteWithoutSelectionOrAnotherKindKeepsOrReplacesTheMark)
{
    // The mark is put straight into the staff before the editor is opened on object 1, so the copy
    // loaded next already contains it as row 0.
    ASSERT_GE(AjouteMarqueElement(portee, 1, 47, 0, 0, 0, false), 0);
    Ouvre(1);
    ChampsMarqueEdition c;
    ASSERT_TRUE(GetChampsMarqueEdition(0, &c));
    c.dx = -5;
    c.dy = 7;
    c.manuel = 1;
    // Kind 47 is in no palette: nothing selected leaves it as it is.
    EXPECT_EQ(SynchroniseMarquesEdition(0, -1, &c), 0);
    // A kind of -1 keeps the mark but still writes the fields passed with it, as the offsets read
    // back below show.
    EXPECT_EQ(GetGenreMarqueEdition(0), 47);
    ChampsMarqueEdition lu;
    ASSERT_TRUE(GetChampsMarqueEdition(0, &lu));
    EXPECT_EQ(lu.dx, -5);
    EXPECT_EQ(lu.dy, 7);
    // Another kind replaces it, placed automatically again.
    EXPECT_EQ(SynchroniseMarquesEdition(0, 12, &lu), 0);
    EXPECT_EQ(GetGenreMarqueEdition(0), 12);
    // The fields passed with the new kind still had manuel at 1; the change of kind wins over them
    // and resets it to 0.
    ASSERT_TRUE(GetChampsMarqueEdition(0, &lu));
    EXPECT_EQ(lu.manuel, 0);
    EXPECT_EQ(lu.active, 1);
    // A row past the list is the "+" row.
    EXPECT_EQ(SynchroniseMarquesEdition(9, 8, nullptr), 1);
    AppliqueEditionElement();
    EXPECT_EQ(Genres(Attache(1)), (std::vector<uint16_t>{12, 8}));
}

TEST_F(EditeurElement, AMarkAddedOnThePlusRowTakesTheUsersDefaultsOverTheFactoryOnes)
{
    // Factory W33 of kind 43, then the user's defaults W33 = 5, W35..W38 = 7..10.
    AttributsElement modele;
    InitAttributsElement(portee, &modele);
    InitDefautsMarque(&modele, 43, 40320);
    const uint16_t usine33 = GetMotParametreMarque(&modele, 33);
    // Five above the factory value, so the two can be told apart whatever the factory value is.
    SetMotParametreMarque(&modele, 33, (uint16_t)(usine33 + 5));
    for (int16_t k = 35; k <= 38; k++)
        SetMotParametreMarque(&modele, k, (uint16_t)(k - 28));
    EnregistreReglageMarque(&modele, 43);

    EXPECT_EQ(SynchroniseMarquesEdition(0, 43, nullptr), 0);
    const AttributsElement *a = GetCopieAttributs();
    for (int16_t k = 35; k <= 38; k++)
        EXPECT_EQ(GetMotParametreMarque(a, k), k - 28) << "W" << k;
    EXPECT_EQ(GetMotParametreMarque(a, 33), usine33) << "W33 is written, never applied";
}

TEST_F(EditeurElement, SixteenGraceNotesFillTheRecordAndDeletingOneFreesTheLastSlot)
{
    for (int16_t k = 0; k < kNbAppogiatures; k++) {
        ASSERT_EQ(AjouteAppogiatureEdition(), k);
        // Each entry is tagged with its own index, so the checks below can tell which one ended up
        // where.
        GetCopieAttributs()->chiffres[k].numero = (int8_t)k;
    }
    EXPECT_EQ(AjouteAppogiatureEdition(), -1) << "no 17th grace note";
    const uint16_t valeur = GetCopieAttributs()->reglagesChiffrage;
    char ligne[64];
    LigneAppogiature(GetCopieAttributs(), 15, 60, ligne, sizeof ligne);
    EXPECT_EQ(std::string(ligne).rfind("16 ", 0), 0u) << ligne;

    // Entries 4 to 15 move to 3 to 14 and slot 15 is freed. With 15 left, the last row in use is
    // 14.
    EXPECT_EQ(SupprimeAppogiatureEdition(3), 14);
    const AttributsElement *a = GetCopieAttributs();
    EXPECT_EQ(GetNbAppogiatures(a), 15);
    EXPECT_EQ(a->chiffres[15].utilise, 0);
    EXPECT_EQ(a->chiffres[3].numero, 4) << "the later entries moved up";
    EXPECT_EQ(a->chiffres[14].numero, 15);
    EXPECT_EQ(a->reglagesChiffrage, valeur);

    // Dragged from row 0 to row 2: the two between move up by one.
    DeplaceAppogiatureEdition(0, 2);
    EXPECT_EQ(a->chiffres[0].numero, 1);
    EXPECT_EQ(a->chiffres[1].numero, 2);
    EXPECT_EQ(a->chiffres[2].numero, 0);
    // The opposite drag restores the order: 1, 2, 0 becomes 0, 1, 2 again.
    DeplaceAppogiatureEdition(2, 0);
    EXPECT_EQ(a->chiffres[0].numero, 0);
    EXPECT_EQ(a->chiffres[2].numero, 2);
}

TEST_F(EditeurElement, GraceSettingsAreClampedAndRememberedForTheNextFirstGraceNote)
{
    const uint8_t drapeaux[5] = {1, 0, 1, 1, 0};
    // The first two values lie outside their ranges: 600 is brought down to 512 and -300 up to
    // -100.
    EcritReglagesAppogiaturesEdition(600, -300, 16, drapeaux);
    const AttributsElement *a = GetCopieAttributs();
    PetitesNotesAttributs p;
    LitPetitesNotes(a, &p);
    EXPECT_EQ(a->reglagesChiffrage, 512);
    EXPECT_EQ(p.decalage, -100);
    EXPECT_EQ(p.uniteDuree, 16);
    EXPECT_EQ(p.cachees, 1);
    ReglagesAppogiatures r;
    GetReglagesAppogiaturesRetenus(&r);
    // What is remembered is the clamped value, not the 600 that was asked for.
    EXPECT_EQ(r.valeur, 512);
    EXPECT_EQ(r.codeDuree, 16);
    EXPECT_EQ(r.drapeaux[0], 1);
    EXPECT_EQ(r.drapeaux[1], 0);
    EXPECT_EQ(r.drapeaux[2], 1);
    const uint8_t autres[5] = {0, 1, 0, 0, 0};
    EcritReglagesAppogiaturesEdition(200, 0, 32, autres);
    GetReglagesAppogiaturesRetenus(&r);
    EXPECT_EQ(r.valeur, 200);
}

TEST_F(EditeurElement, AnActiveArpeggioSpreadsItsChordAndRemovingItClearsTheOnsets)
{
    // C-E-G: the first three objects made one chord.
    Objet(1).hauteur = 64;
    Objet(2).hauteur = 67;
    // The flag ties an object to the one after it, so the last note of the chord, object 2, does
    // not carry it.
    Objet(0).drapeaux |= kDrapeauAccord;
    Objet(1).drapeaux |= kDrapeauAccord;
    Objet(2).duree = Objet(1).duree = Objet(0).duree;
    // The copy loaded in SetUp predates the chord. Applying it would write the old state of object
    // 0 back, so it is loaded again first.
    Ouvre(0);
    EXPECT_EQ(SynchroniseMarquesEdition(0, 98, nullptr), 0);
    GetCopieAttributs()->arpegePas = 20;
    AppliqueEditionElement();
    // Onsets grow by the step from note to note: 0 x 20, 1 x 20, 2 x 20. Applying the copy of
    // object 0 therefore also changes the other notes of its chord.
    EXPECT_EQ(Objet(0).decalageArpege, 0.0f);
    EXPECT_EQ(Objet(1).decalageArpege, 20.0f);
    EXPECT_EQ(Objet(2).decalageArpege, 40.0f);

    Ouvre(0);
    SynchroniseMarquesEdition(0, 0, nullptr);
    AppliqueEditionElement();
    EXPECT_EQ(Objet(0).decalageArpege, 0.0f);
    EXPECT_EQ(Objet(1).decalageArpege, 0.0f);
    EXPECT_EQ(Objet(2).decalageArpege, 0.0f);
}

TEST_F(EditeurElement, AnObjectWhosePitchChangesLosesItsSelection)
{
    // Set in the staff before opening, so the copy carries the bit too; after the pitch change it
    // is cleared all the same.
    Objet(2).drapeaux |= 0x20;
    Ouvre(2);
    GetCopieElement()->velocite = 99;
    AppliqueEditionElement();
    EXPECT_EQ(Objet(2).velocite, 99);
    EXPECT_EQ(Objet(2).drapeaux & 0x20, 0x20) << "same pitch: still selected";
    Ouvre(2);
    GetCopieElement()->hauteur = 70;
    AppliqueEditionElement();
    EXPECT_EQ(Objet(2).hauteur, 70);
    EXPECT_EQ(Objet(2).drapeaux & 0x20, 0);
}

TEST_F(EditeurElement, ABarRecordWhoseMarksAreAllRemovedLosesItsSlot)
{
    ASSERT_GT((*portee)->nbMesuresPortee, 0);
    // Bar mode is set up by hand: no object index, a bar index instead, and the copies loaded only
    // once these fields are in place.
    gEditeurMarques.editeMesure = true;
    gEditeurMarques.indexElement = -1;
    gEditeurMarques.indexMesure = 0;
    ChargeCopieElement();
    EXPECT_EQ(SynchroniseMarquesEdition(0, 99, nullptr), 0);
    AppliqueEditionElement();
    const MesurePortee *m = (const MesurePortee *)*(*portee)->mesuresPortee;
    ASSERT_NE(m[0].attributs, kPasDAttribut);
    EXPECT_EQ(Genres(GetAttributsSlot(portee, (int16_t)m[0].attributs)), std::vector<uint16_t>{99});

    ChargeCopieElement();
    SynchroniseMarquesEdition(0, 0, nullptr);
    AppliqueEditionElement();
    // The bar array is fetched again through its handle, since applying may have moved it.
    m = (const MesurePortee *)*(*portee)->mesuresPortee;
    EXPECT_EQ(m[0].attributs, kPasDAttribut);
}

TEST(EditeurElementPages, BarRecordsShowOnlyTheMarksPageAndKind11StavesLoseThreePages)
{
    for (int16_t page = 0; page < kNbPagesEdition; page++) {
        EXPECT_EQ(PageEditionOfferte(page, true, 0), page == kPageEditionMarques) << page;
        EXPECT_TRUE(PageEditionOfferte(page, false, 0)) << page;
        EXPECT_EQ(PageEditionOfferte(page, false, 11), page != 1 && page != 2 && page != 6) << page;
    }
    // Page numbers run from 0, and 7 is already past the last one.
    EXPECT_FALSE(PageEditionOfferte(7, false, 0));
}

TEST(EditeurElementPages, ArcOffsetsAreLimitedToASignedByte)
{
    // Values saturate at the ends of the range; a plain cast to a signed byte would turn 150 into
    // -106.
    EXPECT_EQ(BorneDecalageArc(150), 127);
    EXPECT_EQ(BorneDecalageArc(-200), -128);
    EXPECT_EQ(BorneDecalageArc(-128), -128);
    EXPECT_EQ(BorneDecalageArc(40), 40);
}

TEST_F(EditeurElement, NavigationSkipsAbsentObjectsAndStopsAtTheEnds)
{
    const int32_t dernier = (*portee)->nbElements - 1;
    EXPECT_EQ(ObjetVoisinEdition(portee, dernier, 1), -1) << "Option+Right on the last object stays put";
    EXPECT_EQ(ObjetVoisinEdition(portee, 0, -1), -1);
    // As a signed byte 254 is -2, the pitch that marks an absent object here; the search passes
    // over object 2 in both directions.
    Objet(2).hauteur = (int8_t)254;
    EXPECT_EQ(ObjetVoisinEdition(portee, 1, 1), 3);
    EXPECT_EQ(ObjetVoisinEdition(portee, 3, -1), 1);
    // On a staff of kind 11 rests are skipped too.
    Objet(2).hauteur = kHauteurSilence;
    // On this staff's own kind a rest still counts as a neighbour.
    EXPECT_EQ(ObjetVoisinEdition(portee, 1, 1), 2);
    const TypePortee type = (*portee)->type;
    (*portee)->type = (TypePortee)11;
    EXPECT_EQ(ObjetVoisinEdition(portee, 1, 1), 3);
    (*portee)->type = type;

    // An arbitrary start value, to show that the index is left untouched when there is no staff to
    // go to.
    int32_t j = -7;
    EXPECT_EQ(PorteeVoisineEdition(doc->partitionCourante, portee, 0, 1, &j), nullptr)
        << "Option+Down on the last staff stays put";
    EXPECT_EQ(j, -7);
}

TEST_F(EditeurElement, NavigationDownFindsTheObjectAtTheSameTimeOnTheNextStaff)
{
    LibereCopieElement();
    DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
    // Start times follow from the durations. Here they are 0, 40320 and 80640; on the second staff
    // 0, 80640 and 120960. Object 2 here and object 1 there both start at 80640.
    AjouteElements((*partition)->portees[0], {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}});
    AjouteElements((*partition)->portees[1], {{48, 80640, 0}, {50, 40320, 0}, {52, 40320, 0}});
    portee = (*partition)->portees[0];
    int32_t j = -1;
    // The E4 at two quarters lies over the D3 that starts there.
    EXPECT_EQ(PorteeVoisineEdition(partition, portee, 2, 1, &j), (*partition)->portees[1]);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(PorteeVoisineEdition(partition, (*partition)->portees[1], 1, -1, &j), portee);
    EXPECT_EQ(PorteeVoisineEdition(partition, portee, 2, -1, &j), nullptr);
}

TEST_F(EditeurElement, AMarkRowDraggedToAnotherPlaceTakesItAndBadRowsMoveNothing)
{
    // The count of marks is the index of the "+" row, so each pass appends one mark.
    for (int16_t genre : {8, 9, 43})
        SynchroniseMarquesEdition(GetNbMarquesAttributs(GetCopieAttributs()), genre, nullptr);
    ASSERT_EQ(Genres(GetCopieAttributs()), (std::vector<uint16_t>{8, 9, 43}));
    EXPECT_TRUE(DeplaceMarqueEdition(0, 2));
    EXPECT_EQ(Genres(GetCopieAttributs()), (std::vector<uint16_t>{9, 43, 8}));
    EXPECT_TRUE(DeplaceMarqueEdition(2, 0));
    EXPECT_EQ(Genres(GetCopieAttributs()), (std::vector<uint16_t>{8, 9, 43}));
    // With three marks the valid rows are 0 to 2. A row dropped on itself also returns false, like
    // a row or target outside that range.
    for (auto c : {std::pair<int16_t, int16_t>{1, 1}, {-1, 0}, {0, 3}, {3, 0}})
        EXPECT_FALSE(DeplaceMarqueEdition(c.first, c.second)) << c.first << " to " << c.second;
    EXPECT_EQ(Genres(GetCopieAttributs()), (std::vector<uint16_t>{8, 9, 43}));
}

}  // namespace bre_editeur_element_test
