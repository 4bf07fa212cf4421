// Standard staff editing: the note commands on an element copy and in
// place, the click menus (answered by a scripted pop-up), and the staff
// pop-up items with their enable states and actions.
#include "BreDialogue.h"
#include "BreMenuDiagrammes.h"
#include "EditionPorteeStandard.h"

#include "Accessors.h"
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "BreAlertes.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "CursorMouse.h"
#include "MenuItems.h"
#include "Menus.h"
#include "ModeleTestSupport.h"
#include "PopupTestSupport.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "TablatureTestSupport.h"
#include "TempsElements.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace edition_portee_standard_test {

namespace {

// The pop-ups' string lists live in the application's resource file.
void OuvreRessourcesApplication()
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
}

// A 4/4 score with one standard staff holding a C5 quarter, a quarter
// rest, a one-bar repeat sign and a G4 half.
struct PorteeEdition {
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee;
    PorteeEdition()
    {
        OuvreRessourcesApplication();
        // A screen the 31 items of the note menu fit on, below the mouse.
        qd.screenBits.bounds = Rect{0, 0, 1024, 1280};
        TeloSetMousePosHV(300, 20);
        portee = p[0];
        AjouteElements(portee, {{72, 40320, 0}, {kHauteurSilence, 40320, 0}, {-3, 80640, 0}, {67, 80640, 0}});
        for (int32_t i = 0; i < 4; i++) {
            Elt(i)->velocite = 64;
            Elt(i)->longueurJouee = 100.0f;
        }
    }
    ~PorteeEdition() { ScriptePopups(nullptr); }
    EltPortee *Elt(int32_t i) const { return &((EltPortee *)*(*portee)->elements)[i]; }
};

int16_t gItemScript = 0;
int16_t gMenuDemande = 0;
int16_t RepondPopup(int16_t menu)
{
    gMenuDemande = menu;
    return gItemScript;
}

// A tablature area over x 0..50, y 0..50, and a click routine that
// reports it was asked.
void ZoneTablature(PorteeHdl, LongRect *r) { *r = {0, 50, 0, 50}; }
int32_t gClicsTablature = 0;
Boolean ClicTablature(PorteeHdl, int64_t, uint32_t, uint8_t, void *)
{
    gClicsTablature++;
    return true;
}

} // namespace

// One command on a copy of the C5 element: the field it changes, from the
// value set before. The result is always the code less 32.
TEST(EditionPorteeStandard, NoteCommandsChangeTheirFieldWithinItsBounds)
{
    enum Champ { Velocite, DureeJouee, Decalage, Orthographe, Drapeaux };
    struct Cas {
        int16_t code;
        Champ champ;
        float avant, apres;
    } cas[] = {
        {23, Velocite, 110, 127}, {23, Velocite, 20, 40},   {22, Velocite, 15, 0},      {22, Velocite, 64, 44},
        {21, Velocite, 3, 64},    {31, DureeJouee, 380, 100}, {31, DureeJouee, 360, 392}, {30, DureeJouee, 20, 0},
        {29, DureeJouee, 7, 100}, {27, Decalage, 250, 256},  {27, Decalage, 248, 256},   {27, Decalage, 240, 248},
        {26, Decalage, 6, 0},     {25, Decalage, 40, 0},     {16, Orthographe, 1, 4},    {16, Orthographe, 4, 1},
        {16, Orthographe, 0, 1},  {16, Orthographe, 9, 4},   {17, Orthographe, 3, 5},    {17, Orthographe, 5, 3},
        {17, Orthographe, 11, 5}, {15, Orthographe, 11, 10}, {15, Orthographe, 3, 2},    {18, Orthographe, 13, 0},
        {19, Orthographe, 3, 11}, {19, Orthographe, 11, 3},  {3, Drapeaux, 0, 2},        {3, Drapeaux, 2, 0},
        {4, Drapeaux, 1, 9},
    };
    PorteeEdition d;
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " on " << c.avant);
        EltPortee r = *d.Elt(0);
        switch (c.champ) {
        case Velocite: r.velocite = (uint8_t)c.avant; break;
        case DureeJouee: r.longueurJouee = c.avant; break;
        case Decalage: r.decalageArpege = c.avant; break;
        case Orthographe: r.orthographe = (uint8_t)c.avant; break;
        case Drapeaux: r.drapeaux = (uint8_t)c.avant; break;
        }
        EXPECT_EQ(ExecuteCommandeNote(d.portee, 0, &r, c.code), c.code - 32);
        switch (c.champ) {
        case Velocite: EXPECT_EQ(r.velocite, c.apres); break;
        case DureeJouee: EXPECT_FLOAT_EQ(r.longueurJouee, c.apres); break;
        case Decalage: EXPECT_FLOAT_EQ(r.decalageArpege, c.apres); break;
        case Orthographe: EXPECT_EQ(r.orthographe, c.apres); break;
        case Drapeaux: EXPECT_EQ(r.drapeaux, c.apres); break;
        }
        EXPECT_EQ(r.hauteur, 72);
    }
}

// The separator items of the note menu change nothing at all.
TEST(EditionPorteeStandard, SeparatorCodesChangeNothing)
{
    PorteeEdition d;
    for (int16_t code : {8, 14, 20, 24, 28}) {
        EltPortee r = *d.Elt(0);
        r.drapeaux = 0x2A;
        const EltPortee avant = r;
        EXPECT_EQ(ExecuteCommandeNote(d.portee, 0, &r, code), code - 32);
        EXPECT_EQ(memcmp(&r, &avant, sizeof r), 0) << code;
    }
}

// Semitone and octave moves: a result outside 0..127 keeps the old pitch
// (never a wrapped byte that reads as a rest or a repeat sign), and a
// non-note is never turned into a note.
TEST(EditionPorteeStandard, PitchCommandsKeepThePitchWhenTheResultLeavesTheNoteRange)
{
    struct Cas {
        int16_t code;
        int8_t avant, apres;
    } cas[] = {
        {12, 120, 120}, {12, 115, 127}, {12, 60, 72},  {11, 5, 5},   {11, 12, 0},  {10, 127, 127},
        {10, 60, 61},   {9, 0, 0},      {9, 60, 59},   {10, -2, -2}, {9, -2, -2},  {12, -2, -2},
        {11, -1, -1},
    };
    PorteeEdition d;
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " on " << (int)c.avant);
        EltPortee r = *d.Elt(0);
        r.hauteur = c.avant;
        r.drapeaux = 0x20; // selected
        ExecuteCommandeNote(d.portee, 0, &r, c.code);
        EXPECT_EQ(r.hauteur, c.apres);
        // A moved note leaves the selection; an unchanged one keeps it.
        EXPECT_EQ((r.drapeaux & 0x20) != 0, c.avant == c.apres);
    }
}

// Stem commands: the manual one toggles the second-voice bit with the
// stem byte; "rest" changes the copy and the staff's element.
TEST(EditionPorteeStandard, StemAndRestCommands)
{
    PorteeEdition d;
    EltPortee r = *d.Elt(0);
    ExecuteCommandeNote(d.portee, 0, &r, 1);
    EXPECT_EQ(r.drapeaux & 4, 4);
    EXPECT_EQ(r.hampeForcee, 1);
    ExecuteCommandeNote(d.portee, 0, &r, 1);
    EXPECT_EQ(r.drapeaux & 4, 0);
    EXPECT_EQ(r.hampeForcee, 2);
    ExecuteCommandeNote(d.portee, 0, &r, 2);
    EXPECT_EQ(r.hampeForcee, 0);

    r = *d.Elt(3);
    ExecuteCommandeNote(d.portee, 3, &r, 7);
    EXPECT_EQ(r.hauteur, kHauteurSilence);
    EXPECT_EQ(d.Elt(3)->hauteur, kHauteurSilence);
}

// In place: the command lands in the staff's element; the chord chooser,
// on a staff of no document, leaves the staff's element alone.
TEST(EditionPorteeStandard, CommandOnAnElementInPlace)
{
    PorteeEdition d;
    EXPECT_EQ(ExecuteCommandeNoteElement(d.portee, 3, 12), 0);
    EXPECT_EQ(d.Elt(3)->hauteur, 79);
    EXPECT_EQ(ExecuteCommandeNoteElement(d.portee, 3, 13), 0);
    EXPECT_EQ(d.Elt(3)->hauteur, 79);
    EXPECT_EQ(ExecuteCommandeNoteElement(d.portee, 99, 12), 0); // out of range: nothing
}

// A second voice: a copy at the same time with the same pitch and the
// opposite stem, just after the clicked note, which is chained to it (the
// caller stores its copy back at the clicked index).
TEST(EditionPorteeStandard, SecondVoiceAddsTheNoteWithTheOppositeStem)
{
    PorteeEdition d;
    const int32_t avant = (*d.portee)->nbElements;
    EltPortee r = *d.Elt(3);
    ExecuteCommandeNote(d.portee, 3, &r, 6);
    ASSERT_GT((*d.portee)->nbElements, avant);
    EXPECT_EQ(r.drapeaux & (kDrapeauAccord | 4), kDrapeauAccord | 4);
    EXPECT_EQ(r.hampeForcee, 1);
    *d.Elt(3) = r;
    EXPECT_EQ(d.Elt(4)->hauteur, 67);
    EXPECT_EQ(d.Elt(4)->hampeForcee, 2);
    EXPECT_EQ(d.Elt(4)->attributs, 0xFFFF);
    EXPECT_EQ(d.Elt(4)->drapeaux & kDrapeauAccord, 0);
    InvalideTempsElements(d.portee, 0);
    EXPECT_EQ(GetTempsElement(d.portee, 4), GetTempsElement(d.portee, 3));
    EXPECT_EQ(d.Elt(2)->hauteur, -3); // the elements before stay in place
}

// Clicks on elements: the note menu applies the chosen command to the
// copy and, when the note is selected, to the other selected elements;
// the rest and repeat menus run their items; the mark code is cleared.
TEST(EditionPorteeStandard, ClickMenusByElementKind)
{
    PorteeEdition d;
    ScriptePopups(RepondPopup);
    const LongRect point = {10, 10, 10, 10};
    uint16_t marque = 7;
    uint8_t resultat = 9;

    gItemScript = 23;
    EltPortee r = *d.Elt(0);
    EXPECT_EQ(CliquePorteeStandard(d.portee, &point, 0, 0, &r, &resultat, &marque, 0), 0);
    EXPECT_EQ(gMenuDemande, kMenuCommandesNote);
    EXPECT_EQ(marque, 0);
    EXPECT_EQ(r.velocite, 84);
    EXPECT_EQ(d.Elt(3)->velocite, 64);

    d.Elt(0)->drapeaux |= 0x20;
    d.Elt(3)->drapeaux |= 0x20;
    r = *d.Elt(0);
    CliquePorteeStandard(d.portee, &point, 0, 0, &r, &resultat, nullptr, 0);
    EXPECT_EQ(r.velocite, 84);
    EXPECT_EQ(d.Elt(0)->velocite, 64); // the clicked one only through its copy
    EXPECT_EQ(d.Elt(3)->velocite, 84);
    EXPECT_NE(d.Elt(0)->drapeaux & 0x20, 0);

    gItemScript = 1;
    r = *d.Elt(1);
    CliquePorteeStandard(d.portee, &point, 1, 0, &r, &resultat, nullptr, 0);
    EXPECT_EQ(gMenuDemande, kMenuSilence);
    EXPECT_EQ(r.hauteur, kHauteurSilence);

    gItemScript = 3;
    r = *d.Elt(2);
    CliquePorteeStandard(d.portee, &point, 2, 0, &r, &resultat, nullptr, 0);
    EXPECT_EQ(gMenuDemande, kMenuRepetition);
    EXPECT_EQ(d.Elt(2)->hauteur, -3) << "a sign with no bar before it to repeat stays";

    // The flag set, or no element: no menu.
    gMenuDemande = 0;
    r = *d.Elt(0);
    EXPECT_EQ(CliquePorteeStandard(d.portee, &point, 0, 0, &r, &resultat, nullptr, 1), 0);
    EXPECT_EQ(CliquePorteeStandard(d.portee, &point, -1, 0, &r, &resultat, nullptr, 0), 0);
    EXPECT_EQ(gMenuDemande, 0);
}

// In the staff's tablature area a click goes to the tablature record,
// except on a rest, which gives 0 without any menu.
TEST(EditionPorteeStandard, ClickInTheTablatureAreaGoesToTheRecord)
{
    PorteeEdition d;
    ScriptePopups(RepondPopup);
    gMenuDemande = 0;
    gClicsTablature = 0;
    TablaturePorteeHdl t = CreeTablaturePortee(d.portee, kFamilleFrettes);
    ASSERT_NE(t, nullptr);
    (*t)->routines[kTabZone] = (ProcTablature)ZoneTablature;
    (*t)->routines[kTabClic] = (ProcTablature)ClicTablature;
    const LongRect dedans = {10, 10, 20, 20}, dehors = {80, 80, 90, 90};
    EltPortee r = *d.Elt(1);
    EXPECT_EQ(CliquePorteeStandard(d.portee, &dedans, 1, 0, &r, nullptr, nullptr, 0), 0);
    EXPECT_EQ(gClicsTablature, 0);
    r = *d.Elt(0);
    EXPECT_EQ(CliquePorteeStandard(d.portee, &dedans, 0, 0, &r, nullptr, nullptr, 0), 1);
    EXPECT_EQ(gClicsTablature, 1);
    EXPECT_EQ(gMenuDemande, 0);
    gItemScript = 0;
    CliquePorteeStandard(d.portee, &dehors, 0, 0, &r, nullptr, nullptr, 0);
    EXPECT_EQ(gMenuDemande, kMenuCommandesNote);
    EXPECT_EQ(gClicsTablature, 1);
}

// "Change to rest" on a lone note makes it the selection for the call,
// turns it into a rest of the same length, then unmarks it.
TEST(EditionPorteeStandard, RestFromTheNoteMenuSelectsTheLoneNoteForTheCall)
{
    PorteeEdition d;
    ScriptePopups(RepondPopup);
    gItemScript = 7;
    const LongRect point = {10, 10, 10, 10};
    EltPortee r = *d.Elt(0);
    CliquePorteeStandard(d.portee, &point, 0, 0, &r, nullptr, nullptr, 0);
    EXPECT_EQ(r.hauteur, kHauteurSilence);
    EXPECT_EQ(d.Elt(0)->hauteur, kHauteurSilence) << "the note itself is a rest";
    EXPECT_EQ(d.Elt(0)->duree, 40320u);
    EXPECT_EQ(d.Elt(3)->hauteur, 67) << "the other notes stay";
    EXPECT_EQ(d.Elt(0)->drapeaux & 0x20, 0);
}

// The staff menu: twelve items of the kind before the shared ones, with
// the tablature export only for fretted tablature, the rule sounds only
// with rule lines, the dynamics item only with dynamics.
TEST(EditionPorteeStandard, StaffMenuItemsAndTheirEnableStates)
{
    PorteeEdition d;
    MenuHandle menu = NewMenu(300, "Staff");
    ASSERT_NE(menu, nullptr);
    AjouteItemsMenuStandard(d.portee, (Handle)menu);
    // The kind's twelve, the lyrics commands' twelve, the second text
    // line's eight and the diagram items.
    ASSERT_EQ(CountMItems(menu), 32 + kNbItemsMenuDiagramme);
    char texte[kMenuTextBytes];
    GetItemUTF(menu, 1, texte);
    EXPECT_STREQ(texte, GetChaineApp(11));
    GetItemUTF(menu, 12, texte);
    EXPECT_STREQ(texte, GetChaineApp(396));
    for (int16_t i = 1; i <= 12; i++)
        EXPECT_EQ(IsMenuItemEnabled(menu, i), i != 6 && i != 8 && i != 9 && i != 11) << i;
    DisposeMenu(menu);

    struct Cas {
        int32_t famille;
        Boolean actif;
    } familles[] = {{kFamilleFrettes, true}, {kFamilleHarmonica, false}, {kFamilleAccordeon, false}};
    for (const Cas &c : familles) {
        ASSERT_NE(CreeTablaturePortee(d.portee, (int16_t)c.famille), nullptr);
        (*(TablaturePorteeHdl)(*d.portee)->tablature)->famille = c.famille;
        menu = NewMenu(300, "Staff");
        AjouteItemsMenuStandard(d.portee, (Handle)menu);
        EXPECT_EQ(IsMenuItemEnabled(menu, 6), c.actif) << c.famille;
        DisposeMenu(menu);
    }
    menu = NewMenu(300, "Staff");
    AjouteItemsMenuStandard(d.portee, (Handle)menu);
    GetItemUTF(menu, 34, texte);
    EXPECT_STREQ(texte, GetChaineApp(kChaineAfficheDiagrammes)) << "the diagram items close the menu";
    DisposeMenu(menu);
}

// After the kind's items come the lyrics commands, framed by separators,
// then the second text line's items: without a lyrics line only its switch
// and the second line's display settings can be chosen; once the switch
// ran from the menu, the lyrics commands open up and the switch is ticked.
TEST(EditionPorteeStandard, SharedItemsSwitchTheLyricsLineOn)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PorteeEdition d;
    auto menuPortee = [&]() {
        MenuHandle menu = NewMenu(300, "Staff");
        AjouteItemsMenuStandard(d.portee, (Handle)menu);
        return menu;
    };
    MenuHandle menu = menuPortee();
    char texte[kMenuTextBytes];
    GetItemUTF(menu, 13, texte);
    EXPECT_STREQ(texte, "-");
    GetItemUTF(menu, 14, texte);
    EXPECT_STREQ(texte, GetChaineApp(333));
    GetItemUTF(menu, 16, texte);
    EXPECT_STREQ(texte, GetChaineApp(128));
    GetItemUTF(menu, 25, texte);
    EXPECT_STREQ(texte, GetChaineApp(19));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 14));
    for (int16_t i = 15; i <= 23; i++)
        EXPECT_FALSE(IsMenuItemEnabled(menu, i)) << i;
    EXPECT_TRUE(IsMenuItemEnabled(menu, 25));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 26)) << "the second line is off";
    int16_t marque = 0;
    GetItemMark(menu, 14, &marque);
    EXPECT_EQ(marque, 0);
    DisposeMenu(menu);

    EXPECT_TRUE(ExecuteItemMenuStandard(d.portee, 14));
    EXPECT_NE((*d.portee)->ligneParolesPresente, 0);
    menu = menuPortee();
    GetItemMark(menu, 14, &marque);
    EXPECT_NE(marque, 0);
    for (int16_t i = 15; i <= 23; i++)
        EXPECT_TRUE(IsMenuItemEnabled(menu, i)) << i;
    DisposeMenu(menu);

    // The switch again turns the line off.
    EXPECT_TRUE(ExecuteItemMenuStandard(d.portee, 14));
    EXPECT_EQ((*d.portee)->ligneParolesPresente, 0);
}

// Each staff menu item runs its action; item 9 (the separator) nothing,
// and from item 13 on the shared handlers get the rest of the number: the
// lyrics and second-line items, then the diagram items from item 33.
// Past them nothing answers.
TEST(EditionPorteeStandard, StaffMenuItemsRunTheirActions)
{
    PorteeEdition d;
    const int16_t cas[] = {
        5,  7, // the stems' pitch prompt and the rules editor, cancelled
        9,  10, // the model chooser, cancelled
        11, 12, // the dynamics are baked by the playback engine
        13, // the separator before the lyrics commands
        32, // the separator after the second line's items
        33, // the diagram items' separator
        (int16_t)(33 + kNbItemsMenuDiagramme), // past every item
    };
    // The rules editor (item 7) is closed by Cancel as soon as it opens.
    ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(2, 0); };
    for (const int16_t item : cas) {
        const Boolean r = ExecuteItemMenuStandard(d.portee, item);
        EXPECT_EQ(r, item < 33 + kNbItemsMenuDiagramme) << item;
        EXPECT_EQ(d.Elt(0)->hauteur, 72) << item;
        EXPECT_EQ(d.Elt(0)->hampeForcee, 0) << item;
    }
    ProcIdleDialogue = nullptr;
}

// The staff menu's split by voice replaces the staff of a score by two:
// the notes of the first voice (stems up) stay on the staff above, those
// of the second voice (stems down) go to a staff named "-2" below; rests
// are not carried over.
TEST(EditionPorteeStandard, SplitByVoiceMakesTwoStavesOfTheScore)
{
    const uint8_t kVoix2 = 0x04; // stem down: the second voice
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    doc->partitionCourante = partition;
    PorteeHdl portee = (*partition)->portees[0];
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", "Piano");
    AjouteElements(portee, {{76, 40320, kDrapeauAccord | kVoix2}, {67, 40320, 0}, {kHauteurSilence, 40320, 0},
                            {48, 40320, kVoix2}, {79, 40320, 0}});
    ASSERT_TRUE(ExecuteItemMenuStandard(portee, 4));
    ASSERT_EQ((*partition)->nbPortees, 2);
    PorteeHdl haut = (*partition)->portees[0], bas = (*partition)->portees[1];
    auto notes = [](PorteeHdl p) {
        std::vector<std::pair<uint32_t, int>> n;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                n.push_back({GetTempsElement(p, i), e.hauteur});
        }
        return n;
    };
    const std::vector<std::pair<uint32_t, int>> attenduHaut{{0, 67}, {3 * 40320, 79}};
    const std::vector<std::pair<uint32_t, int>> attenduBas{{0, 76}, {2 * 40320, 48}};
    EXPECT_EQ(notes(haut), attenduHaut);
    EXPECT_EQ(notes(bas), attenduBas);
    EXPECT_STREQ((*haut)->nom, "Piano");
    EXPECT_STREQ((*bas)->nom, "Piano-2");
    doc->partitionCourante = nullptr;
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// "Convert Velocities to Dynamics" reads dynamics from the velocities: a
// staff whose quarters rise from 64 to 96 gets a crescendo from level 100
// to 150 in place of its "f", and the notes under it come out even.
TEST(EditionPorteeStandard, ConvertingVelocitiesMakesTheirDynamics)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    doc->partitionCourante = partition;
    PorteeHdl portee = (*partition)->portees[0];
    AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}, {67, 40320, 0}});
    const uint8_t montee[] = {64, 72, 80, 88, 96};
    for (int32_t i = 0; i < 5; i++)
        ((EltPortee *)*(*portee)->elements)[i].velocite = montee[i];
    // An "f" far after the notes: it goes, and bakes nothing into them.
    DynamiquePortee forte;
    InitObjetNuance(&forte, 8);
    forte.debut = 4 * 161280;
    forte.fin = forte.debut + 40320;
    ASSERT_EQ(AjouteNuancePortee(portee, &forte), 0);

    ExecuteItemMenuStandard(portee, 12);
    ASSERT_EQ(GetNbDynamiquesPortee(portee), 1);
    const DynamiquePortee d = *GetDynamiquePortee(portee, 0);
    EXPECT_EQ(d.genre, 1);
    EXPECT_EQ(d.debut, 0);
    EXPECT_EQ(d.niveau, 100);
    EXPECT_EQ(d.niveauFin, 150);
    for (int32_t i = 1; i < 5; i++)
        EXPECT_NEAR(((EltPortee *)*(*portee)->elements)[i].velocite, 64, 2) << i;
    doc->partitionCourante = nullptr;
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// The pop-up menus' string lists as the language kit ships them: the note
// menu's item n is note command n, with separators between the groups;
// the repeat menu's item 3 writes the repeat out.
TEST(EditionPorteeStandard, PopupStringListsMatchTheCommands)
{
    OuvreRessourcesApplication();
    ASSERT_EQ(GetNbChainesSTR(kMenuCommandesNote), 31);
    for (int16_t i = 1; i <= 31; i++) {
        const bool separateur = i == 8 || i == 14 || i == 20 || i == 24 || i == 28;
        EXPECT_EQ(strcmp(GetIndChaineUTF(kMenuCommandesNote, i), "-") == 0, separateur) << i;
    }
    EXPECT_EQ(GetNbChainesSTR(kMenuSilence), 1);
    ASSERT_EQ(GetNbChainesSTR(kMenuRepetition), 3);
    EXPECT_STREQ(GetIndChaineUTF(kMenuRepetition, 2), "-");
    EXPECT_STRNE(GetIndChaineUTF(kMenuRepetition, 3), "-");
}

}  // namespace edition_portee_standard_test
