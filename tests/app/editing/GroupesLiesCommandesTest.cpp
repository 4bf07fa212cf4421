// Commands on linked staff groups: linking the selection (drum staves move
// out, differing bar records ask first), deleting and taking out members,
// the member choices of the group menu, and the names of new members.
#include "Annulation.h"
#include "BreAlertes.h"
#include "BreGroupesLies.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "ColorManager.h"
#include "MenuItems.h"
#include "OffscreenPixels.h"
#include "PopupTestSupport.h"
#include "TypesPortees.h"
#include "GroupesLiesCommandes.h"
#include "MesuresPortee.h"
#include "OuvreSauveTestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace groupes_lies_commandes_test {

namespace {

// Counts the question alerts since Cree, so a test can show that a command asked, or that it went
// ahead without asking.
int gQuestions = 0;
// The scripted answer to alerts: 1 is yes, 2 is no.
int16_t gReponse = 1;

// Counts questions alone, but gives the same scripted answer to alerts of any kind.
int16_t Repond(int16_t genre, int16_t, const char *)
{
    if (genre == kReponseAlerteQuestion)
        gQuestions++;
    return gReponse;
}

class CommandesGroupesLies : public AvecDocuments {
  protected:
    // Owned by the fixture: Cree frees it before making another, and TearDown frees the last one.
    SDoc *doc = nullptr;
    // A document of n standard staves (kinds changed by the test), each with
    // a name and shown.
    void Cree(int n)
    {
        // Lets a test call Cree several times, for example once per case of a table, without
        // leaking the previous document.
        if (doc)
            LibereDocumentNatif(doc);
        // The test document already has one staff, so the loop that follows starts at 1 and adds n
        // - 1.
        doc = DocumentTest();
        for (int k = 1; k < n; k++)
            NouvellePortee(P(), kPorteeStandard);
        for (int k = 0; k < n; k++) {
            snprintf((*S(k))->nom, sizeof(*S(k))->nom, "Staff %c", 'A' + k);
            (*S(k))->visible = 1;
        }
        gQuestions = 0;
        gReponse = 1;
        SetProcReponseAlerte(Repond);
        RepondPopups(0);
    }
    void TearDown() override
    {
        // The alert hook and the pop-up answer are global and would outlive this fixture, so they
        // are reset before the document is freed.
        SetProcReponseAlerte(nullptr);
        RepondPopups(0);
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    PartitionHdl P() { return doc->partitionCourante; }
    // Looks the staff up by its present position. After a command that moves, adds or removes
    // staves, S(1) can be another staff, so tests that follow one staff keep its handle.
    PorteeHdl S(int k) { return (*P())->portees[k]; }
    // Link bytes and roles, staff by staff.
    std::vector<std::pair<int, int>> Liens()
    {
        std::vector<std::pair<int, int>> v;
        for (int k = 0; k < (*P())->nbPortees; k++)
            v.push_back({(*S(k))->lienGroupe, (int)(*S(k))->roleGroupe});
        return v;
    }
    // Sets up a group by writing the fields directly, without the command under test. Groupe(0, 2,
    // 1) gives {1, 1}, {1, 2}, {0, 1}. It doesn't touch staves outside the range.
    void Groupe(int premiere, int derniere, int active)
    {
        for (int k = premiere; k <= derniere; k++) {
            (*S(k))->lienGroupe = k < derniere ? 1 : 0;
            (*S(k))->roleGroupe = k == active ? kRoleActif : kRoleInactif;
        }
    }
    void Selectionne(int premiere, int derniere) { (*P())->selection = {0, 161280, premiere, derniere}; }
};

using L = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(CommandesGroupesLies, LinkingMovesADrumStaffAfterTheGroup)
{
    Cree(3);
    InstalleTypePortee(S(1), (TypePortee)4);
    // Keeps the handle, since the drum staff is expected to go from position 1 to 2.
    PorteeHdl batterie = S(1);
    Selectionne(0, 2);
    LiePorteesSelectionnees(doc, true);
    EXPECT_EQ(S(2), batterie);
    // The two remaining staves become neighbours and are both active; the drum staff ends up
    // outside the group with no role.
    EXPECT_EQ(Liens(), (L{{1, 2}, {0, 2}, {0, 0}}));
    EXPECT_EQ(gQuestions, 0);
}

// Staff Groups > Group Staff Range: the staves of the range are linked in
// the saved file, and undo saves the bytes saved before the command.
TEST_F(CommandesGroupesLies, LinkingARangeIsSavedAndUndoneToTheSameBytes)
{
    Cree(3);
    // Holds the clocks used in saving still, so that two saves of the same state can be compared
    // byte for byte. LibereHorlogesSauvegarde must release them at the end.
    FixeHorlogesSauvegarde();
    const std::string chemin = Chemin("groupes.zel");
    auto sauve = [&]() {
        EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
        return LitFichier(chemin);
    };
    const Octets avant = sauve();
    // Just staff 2 is selected, while the command is given staves 1 to 2: the result must follow
    // the range and not the selection.
    Selectionne(2, 2);
    CommandePorteesPlage139(doc, 1, 2, true);
    EXPECT_EQ(Liens(), (L{{0, 0}, {1, 2}, {0, 2}}));
    const Octets apres = sauve();
    EXPECT_NE(apres, avant);
    // Reading the file back proves that the links themselves were saved, which differing bytes
    // alone wouldn't show.
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PartitionHdl p = relu->partitionCourante;
    EXPECT_EQ((*(*p)->portees[1])->lienGroupe, 1);
    EXPECT_EQ((*(*p)->portees[2])->roleGroupe, 2);
    LibereDocumentNatif(relu);

    AnnuleDerniereAction(doc);
    EXPECT_EQ(sauve(), avant);
    // A range of one staff links nothing and leaves no undo unit.
    CommandePorteesPlage139(doc, 0, 0, true);
    EXPECT_EQ(sauve(), avant);
    LibereHorlogesSauvegarde();
}

TEST_F(CommandesGroupesLies, DifferentBarRecordsAskBeforeLinking)
{
    Cree(2);
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    // The key change at bar 1 is on staff 1 alone, so its records differ from those of the head.
    SetTonaliteMesurePortee(P(), S(1), 1, &re, nullptr, 0, kStyleTonalite, 0, -1);

    gReponse = 2; // no
    Selectionne(0, 1);
    LiePorteesSelectionnees(doc, true);
    EXPECT_EQ(gQuestions, 1);
    EXPECT_EQ(Liens(), (L{{0, 0}, {0, 0}}));

    gReponse = 1; // yes: every member takes the head's records
    Selectionne(0, 1);
    LiePorteesSelectionnees(doc, true);
    EXPECT_EQ(gQuestions, 2);
    EXPECT_EQ(Liens(), (L{{1, 2}, {0, 2}}));
    EXPECT_EQ((*S(1))->nbMesuresPortee, (*S(0))->nbMesuresPortee);
    // A negative index means no record: staff 1 lost its key change when it took the head's
    // records.
    EXPECT_LT(ChercheMesurePortee(S(1), 1), 0);
}

TEST_F(CommandesGroupesLies, DeletingTheActiveMemberMakesTheHeadActive)
{
    Cree(4);
    // The active member is the middle one. Deleting it moves the old third staff up to position 1,
    // still inactive, and the head becomes active in its place.
    Groupe(0, 2, 1);
    ASSERT_TRUE(SupprimePorteeGroupe(S(1)));
    EXPECT_EQ((*P())->nbPortees, 3);
    EXPECT_EQ(Liens(), (L{{1, 2}, {0, 1}, {0, 0}}));

    // A staff holding notes asks first; "no" keeps it.
    AjouteElements(S(1), {{60, 40320, 0}});
    gReponse = 2;
    EXPECT_FALSE(SupprimePorteeGroupe(S(1)));
    EXPECT_EQ(gQuestions, 1);
    EXPECT_EQ((*P())->nbPortees, 3);
}

// Taking a staff out cuts the group on both sides of it, and a part left with a single staff is no
// longer a group. In a group of three, that dissolves everything.
TEST_F(CommandesGroupesLies, TakingOutTheMiddleStaffLeavesBothOthersAlone)
{
    Cree(3);
    Groupe(0, 2, 0);
    EXPECT_EQ(RetirePorteeDuGroupe(S(1)), 1);
    EXPECT_EQ(Liens(), (L{{0, 0}, {0, 0}, {0, 0}}));
    // The staff is no longer in a group, so there is nothing to take out and the result is 0.
    EXPECT_EQ(RetirePorteeDuGroupe(S(1)), 0);

    // Out of four, the rest of the group stays linked.
    Cree(4);
    Groupe(0, 3, 3);
    RetirePorteeDuGroupe(S(1));
    // Staff 0 is left alone and loses its role, while staves 2 and 3 still form a group. Both are
    // now active, though staff 3 was the only active one before.
    EXPECT_EQ(Liens(), (L{{0, 0}, {0, 0}, {1, 2}, {0, 2}}));
}

TEST_F(CommandesGroupesLies, TheMenuActivatesOneMemberOrEveryShownOne)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Cree(3);
    Groupe(0, 2, 0);
    (*S(2))->visible = 0;
    // Item 1 stands for every member and the members follow from item 2, so item 3 is staff 1.
    RepondPopups(3); // the second member
    MenuGroupePortee(doc, Point{10, 10}, 0);
    EXPECT_EQ(Liens(), (L{{1, 1}, {1, 2}, {0, 1}}));
    RepondPopups(1); // every member
    MenuGroupePortee(doc, Point{10, 10}, 2);
    // The hidden staff 2 stays inactive when every member is activated.
    EXPECT_EQ(Liens(), (L{{1, 2}, {1, 2}, {0, 1}}));
    // The 3 counts the members, including the hidden one.
    EXPECT_EQ(NbItemsDernierPopup(), 1 + 3 + 1 + 6);
}

// Each member's item shows the colour of its place in the group (the head
// takes the cycle's first entry), except a graphic staff, which takes none.
TEST_F(CommandesGroupesLies, MemberItemsCarryTheirCycleColourButAGraphicStaffNone)
{
    ASSERT_TRUE(TeloInitColorManager());
    Cree(4);
    Groupe(1, 3, 1);
    InstalleTypePortee(S(2), kPorteeGraphique);
    for (int k = 0; k < 8; k++)
        (*P())->reglagesGraphiques.CouleursReglages[k] = (int16_t)(16 + 8 * k);
    MenuHandle menu = NewMenu(4000, "Group");
    ASSERT_NE(menu, nullptr);
    for (int k = 0; k < 4; k++)
        AppendMenuItemUTF(menu, "member");
    // The group is staves 1 to 3 and its items start at 2, so staff k has item k + 1. Item 1
    // belongs to no member, and item 3 is the graphic staff.
    PosePastillesMembresGroupe(menu, P(), 1, 3, 2);
    EXPECT_EQ(GetItemOffscreen(menu, 1), nullptr);
    EXPECT_EQ(GetItemOffscreen(menu, 3), nullptr);
    RGBColor premiere, troisieme;
    Index2Color(16, &premiere);
    Index2Color(32, &troisieme);
    // Makes sure the two expected colours differ; otherwise a swatch taken from the wrong entry
    // could still pass.
    ASSERT_NE(premiere.red | (premiere.green << 1), troisieme.red | (troisieme.green << 1));
    const struct {
        int16_t item;
        int16_t entree;
    } kCas[] = {{2, 0}, {4, 2}};
    // The graphic staff shows no colour but still uses up its place: item 4 takes entry 2 (index
    // 16 + 8 * 2 = 32), not entry 1.
    for (const auto &c : kCas) {
        Offscreen *image = GetItemOffscreen(menu, c.item);
        ASSERT_NE(image, nullptr) << c.item;
        RGBColor attendu;
        Index2Color(16 + 8 * c.entree, &attendu);
        const int16_t m = kTaillePastilleMembre / 2;
        uint8_t r, g, b, a;
        OffscreenGetPixel(image, m, m, &r, &g, &b, &a);
        // RGBColor has 16 bits per component and the pixel 8, so the high byte is compared: 65535
        // >> 8 is 255.
        EXPECT_EQ(r, attendu.red >> 8) << c.item;
        EXPECT_EQ(g, attendu.green >> 8) << c.item;
        EXPECT_EQ(b, attendu.blue >> 8) << c.item;
        // Round: the corners stay see-through.
        OffscreenGetPixel(image, 0, 0, &r, &g, &b, &a);
        EXPECT_EQ(a, 0) << c.item;
    }
    DisposeMenu(menu);
}

TEST_F(CommandesGroupesLies, DuplicatesGoRightAfterTheStaffOrItsGroup)
{
    struct Cas {
        int source;
        bool groupe;
        L liens;                       // link byte and role, staff by staff, after
        std::vector<std::string> noms; // the staves' names, after
    };
    // A lone copy goes right after its source, inside the group and inactive. A copied group goes
    // after the whole original and repeats its roles, so its own head is active. Staff C stays
    // last and unlinked in all three cases.
    const Cas cas[] = {
        // The inactive last member alone: linked to its copy, which ends the group.
        {1, false, L{{1, 2}, {1, 1}, {0, 1}, {0, 0}}, {"Staff A", "Staff B", "Staff B", "Staff C"}},
        // The active member alone: its copy is inactive.
        {0, false, L{{1, 2}, {1, 1}, {0, 1}, {0, 0}}, {"Staff A", "Staff A", "Staff B", "Staff C"}},
        // The whole group: a second group after the first.
        {0, true, L{{1, 2}, {0, 1}, {1, 2}, {0, 1}, {0, 0}}, {"Staff A", "Staff B", "Staff A", "Staff B", "Staff C"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.source << (c.groupe ? " with its group" : ""));
        Cree(3);
        Groupe(0, 1, 0);
        AjouteElements(S(c.source), {{62, 40320, 0}, {64, 40320, 0}});
        // Taken before the copy is made, and counts whatever the staff held already as well as the
        // two notes added here.
        const int32_t notes = (*S(c.source))->nbElements;
        PorteeHdl copie = DupliquePorteeApres(doc, S(c.source), c.groupe, true, 221);
        ASSERT_NE(copie, nullptr);
        // The action number passed to the command must be the one on the undo unit.
        EXPECT_EQ(GetActionDerniereUnit(doc), 221);
        EXPECT_EQ(Liens(), c.liens);
        std::vector<std::string> noms;
        for (int k = 0; k < (*P())->nbPortees; k++)
            noms.push_back((*S(k))->nom);
        EXPECT_EQ(noms, c.noms);
        // Copying a group of two fills positions 2 and 3, and the handle returned is the one at 3.
        // A lone copy is at source + 1.
        EXPECT_EQ(copie, S(c.groupe ? 3 : c.source + 1)) << "the last copy";
        EXPECT_EQ((*S(c.groupe ? 2 : c.source + 1))->nbElements, notes) << "the copy holds the source's notes";
    }
}

TEST_F(CommandesGroupesLies, AnAddedMemberIsEmptyAndNamedAfterTheHead)
{
    Cree(2);
    AjouteElements(S(0), {{60, 40320, 0}});
    PorteeHdl nouvelle = AjoutePorteeAuGroupe(doc, S(0), true);
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_EQ((*P())->nbPortees, 3);
    // The new member goes right after the head, pushing the old second staff down to position 2.
    EXPECT_EQ(S(1), nouvelle);
    EXPECT_EQ((*nouvelle)->nbElements, 0);
    EXPECT_STREQ((*nouvelle)->nom, "Staff A 2");
    // The new member takes over the active role, so the head drops to inactive.
    EXPECT_EQ(Liens()[0], (std::pair<int, int>(1, 1)));
    EXPECT_EQ((*nouvelle)->roleGroupe, (uint32_t)kRoleActif);

    char nom[64];
    NomMembreGroupe("Piano", 3, nom, sizeof nom);
    EXPECT_STREQ(nom, "Piano 3");
}

TEST_F(CommandesGroupesLies, MergingAStaffPastesItsNotesOntoTheOtherAndRemovesIt)
{
    Cree(3);
    // Both staves are emptied first, so that the pitches read at positions 0 and 1 can only come
    // from the merge.
    VidePortee(S(0));
    VidePortee(S(1));
    AjouteElements(S(1), {{64, 40320, 0}, {65, 40320, 0}});
    PorteeHdl troisieme = S(2);
    (*P())->selection = {0, 10, 0, 0};
    // Staff 1 is the source and staff 0 receives its notes. The source is then removed, which
    // brings the third staff to position 1.
    EXPECT_EQ(FusionnePorteeDansPortee(doc, 1, 0), 1);
    ASSERT_EQ((*P())->nbPortees, 2);
    EXPECT_EQ(S(1), troisieme);
    ASSERT_GE((*S(0))->nbElements, 2);
    EXPECT_EQ(((const EltPortee *)*(*S(0))->elements)[0].hauteur, 64);
    EXPECT_EQ(((const EltPortee *)*(*S(0))->elements)[1].hauteur, 65);
    EXPECT_EQ((*P())->selection.right, 10) << "the selection is put back";
}

TEST_F(CommandesGroupesLies, UnderATextHeadEveryMemberBecomesTextWithTheHeadsRecords)
{
    Cree(2);
    VidePortee(S(0));
    InstalleTypePortee(S(0), (TypePortee)11);
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    SetTonaliteMesurePortee(P(), S(0), 1, &re, nullptr, 0, kStyleTonalite, 0, -1);
    (*S(0))->compte = 3;
    Selectionne(0, 1);
    LiePorteesSelectionnees(doc, true);
    // The head has a key change that staff 1 lacks, yet no question is asked, unlike the case of
    // standard staves with different records.
    EXPECT_EQ(gQuestions, 0);
    EXPECT_EQ(Liens(), (L{{1, 2}, {0, 2}}));
    EXPECT_EQ((*S(1))->type, (TypePortee)11);
    EXPECT_EQ((*S(1))->compte, 3);
    // The head's record at bar 1 has been copied to the member, along with the type and compte.
    EXPECT_GE(ChercheMesurePortee(S(1), 1), 0);
}

}  // namespace groupes_lies_commandes_test
