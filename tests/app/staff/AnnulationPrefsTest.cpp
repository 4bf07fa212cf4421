// Undo units under the undo preferences: levels, single-level undo, redo,
// action names and menus, one-staff units and document parts, the units
// block and the history files.
#include "Annulation.h"
#include "MenuHistoriqueAnnulation.h"
#include "Accessors.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "MenuItems.h"
#include "Menus.h"
#include "BreOuvreSauve.h"
#include "OuvreSauveTestSupport.h"
#include "SPOLMUSI.h"
#include "TempoMaps.h"
#include "VuesDocument.h"
#include "KitAnglaisTestSupport.h"

#include <algorithm>
#include <utime.h>

namespace annulation_prefs_test {

// ---------------------------------------------------------------------------
// Levels, single-level undo, redo, names and menus

namespace {

// The buffer starts zeroed, so the result is an empty string if GetItemUTF writes nothing into it.
std::string Texte(MenuHandle menu, int16_t item)
{
    char texte[1024] = {0};
    GetItemUTF(menu, item, texte);
    return texte;
}

// The pitches of a staff's elements, in order.
std::vector<int> Hauteurs(PorteeHdl portee)
{
    // The pitches are copied into a vector, so a list taken before an undo can still be compared
    // after the staff's own elements have been replaced.
    std::vector<int> h;
    // This raw pointer into the handle's block stays good through the loop because nothing there
    // allocates or resizes a handle.
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        h.push_back(e[i].hauteur);
    return h;
}

// Gives each test a fresh document whose first staff holds four elements. Tests reach staves
// through Portee(), which looks them up in the current score at each call, so they need not hold a
// handle that an undo may have replaced.
class AnnulationPrefs : public AvecDocuments {
  protected:
    SDoc *doc = nullptr;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        doc = DocumentTest();
    }
    void TearDown() override
    {
        // The document goes before the base class is torn down, in the reverse order of SetUp.
        LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    PorteeHdl Portee(int16_t i = 0) { return (*doc->partitionCourante)->portees[i]; }
    int32_t NbElements(int16_t i = 0) { return (*Portee(i))->nbElements; }
    // One change: a unit for the staves, then a note more.
    void Change(int16_t action = 19)
    {
        // The unit must be filled before the note is added, since it keeps the staves as they are
        // at this moment. A failed ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(PrepareUndo(doc, kPartiePortees, action));
        AjouteElements(Portee(), {{72, 40320, 0}});
    }
};

} // namespace

// Three changes give n + 3 elements and two undos bring that to n + 1, leaving two units in state
// 2, which is the redoable state. The fourth change gives n + 2 and must leave no unit in that
// state.
TEST_F(AnnulationPrefs, TwoUndosThenAChangeDropBothRedos)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const int32_t n = NbElements();
    for (int k = 0; k < 3; k++)
        Change();
    AnnuleDerniereAction(doc);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(NbElements(), n + 1);
    int redo = 0;
    for (const UnitPreserve &u : doc->unites)
        redo += u.etat == 2;
    EXPECT_EQ(redo, 2);
    Change();
    for (const UnitPreserve &u : doc->unites)
        EXPECT_NE(u.etat, 2u);
    // With nothing left to redo, the call has to leave the count at n + 2 and not bring back a
    // dropped note.
    RefaitDerniereAction(doc);
    EXPECT_EQ(NbElements(), n + 2);
    char texte[256];
    // The function returns false but still fills the text, so the menu item has a title to show
    // while it cannot be chosen.
    EXPECT_FALSE(GetTexteMenuRefaire(doc, texte, sizeof texte));
    EXPECT_STREQ(texte, "Can't Redo");
}

// Five changes are made with three levels, so the ring wraps and the two oldest units are
// overwritten. Of the five undos the last two find nothing: n + 5 - 3 = n + 2.
TEST_F(AnnulationPrefs, LevelsFollowThePreference)
{
    Prefs.NbAnnulationsMultiples = 3;
    const int32_t n = NbElements();
    for (int k = 0; k < 5; k++)
        Change();
    for (int k = 0; k < 5; k++)
        AnnuleDerniereAction(doc);
    EXPECT_EQ(NbElements(), n + 2); // three levels undone, two kept
    // With three levels the ring turns within slots 0 to 2, so the slots from 3 up must never have
    // been filled.
    for (int k = 3; k < kNbUnitesAnnulation; k++)
        EXPECT_EQ(doc->unites[k].etat, 0u) << k;
    Prefs.NbAnnulationsMultiples = 500; // bounded to the ring
    EXPECT_EQ(GetNbNiveauxAnnulation(), 64);
}

// In this mode one unit serves for both directions: undoing swaps its contents with the document
// and turns it into a redo. The count therefore goes n + 2, n + 1, n + 2, n + 1 over three calls
// of the same function.
TEST_F(AnnulationPrefs, SingleLevelUndoTogglesOneUnit)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prefs.AnnulationsMultiples = 0;
    const int32_t n = NbElements();
    Change();
    Change();
    // The second change refills unit 0 instead of moving on to the next slot.
    EXPECT_EQ(doc->indexAnnulation, 0);
    char texte[256];
    ASSERT_TRUE(GetTexteMenuAnnuler(doc, texte, sizeof texte));
    EXPECT_STREQ(texte, "Undo Insert");
    AnnuleDerniereAction(doc);
    EXPECT_EQ(NbElements(), n + 1);
    // The Undo item itself now offers the redo, which is why the separate Redo text and the
    // history menu are both refused below.
    ASSERT_TRUE(GetTexteMenuAnnuler(doc, texte, sizeof texte));
    EXPECT_STREQ(texte, "Redo Insert");
    AnnuleDerniereAction(doc); // undoing the undo redoes
    EXPECT_EQ(NbElements(), n + 2);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(NbElements(), n + 1);
    EXPECT_FALSE(GetTexteMenuRefaire(doc, texte, sizeof texte));
    MenuHandle menu = NewMenu(163, "");
    EXPECT_FALSE(ConstruitMenuHistoriqueUndo(menu, doc));
    DisposeMenu(menu);
}

// With redo turned off, an undo restores the staves and then has no use for the unit, so its state
// returns to 0 and its score copy is given up.
TEST_F(AnnulationPrefs, WithoutRedoAnUndoneUnitIsEmptied)
{
    Prefs.AutoriseRefaire = 0;
    const int32_t n = NbElements();
    Change();
    AnnuleDerniereAction(doc);
    EXPECT_EQ(NbElements(), n);
    for (const UnitPreserve &u : doc->unites) {
        EXPECT_EQ(u.etat, 0u);
        EXPECT_EQ(u.copiePartition, nullptr);
    }
    // Redo finds no unit in state 2 and must leave the document as the undo left it.
    RefaitDerniereAction(doc);
    EXPECT_EQ(NbElements(), n);
}

// The limit counts bytes of text without the closing zero, and it holds whether the text is set at
// once or built up by appending.
TEST_F(AnnulationPrefs, ActionTextsAreCutAt63Bytes)
{
    Change();
    const std::string longue(100, 'a');
    SetNomDerniereAction(doc, longue.c_str());
    EXPECT_EQ(strlen(GetDerniereUnit(doc)->texteAction), 63u);
    SetNomDerniereAction(doc, " x");
    // Two bytes are already there, so 61 of the 100 appended ones fit: 2 + 61 = 63.
    AjouteNomDerniereAction(doc, longue.c_str());
    EXPECT_EQ(std::string(GetDerniereUnit(doc)->texteAction), " x" + std::string(61, 'a'));
    // A cut never splits a character: "é" is two bytes.
    std::string accents;
    for (int k = 0; k < 40; k++)
        accents += "\xc3\xa9";
    // Forty characters make 80 bytes. A cut at 63 would fall inside the 32nd character, so the
    // text stops after 31 of them, at 62 bytes.
    SetNomDerniereAction(doc, accents.c_str());
    EXPECT_EQ(strlen(GetDerniereUnit(doc)->texteAction), 62u);
}

TEST_F(AnnulationPrefs, MenuTextsAndHistoryMenuListUnitsNewestFirst)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    snprintf((*Portee())->nom, sizeof(*Portee())->nom, "Flute");
    Change(19);
    Change(21);
    // This adds the staff's name to the latest unit, so it has to come after Change(21) and before
    // Change(3) for the name to land on the paste.
    SetNomDerniereActionPortee(Portee());
    Change(3);
    AnnuleDerniereAction(doc);
    char texte[256];
    ASSERT_TRUE(GetTexteMenuAnnuler(doc, texte, sizeof texte));
    EXPECT_STREQ(texte, "Undo Paste of 'Flute'");
    ASSERT_TRUE(GetTexteMenuRefaire(doc, texte, sizeof texte));
    EXPECT_STREQ(texte, "Redo Delete");

    MenuHandle menu = NewMenu(163, "");
    ASSERT_NE(menu, nullptr);
    // An item is put in first to show that building the menu empties it before filling it.
    _AppendMenu(menu, "left over");
    ASSERT_TRUE(ConstruitMenuHistoriqueUndo(menu, doc));
    ASSERT_EQ(CountMItems(menu), 6) << "the old item went";
    // rfind with position 0 tests for a prefix. The text after the opening parenthesis is left out
    // of the comparison.
    EXPECT_EQ(Texte(menu, 1).rfind("Undo Paste of 'Flute' (", 0), 0u);
    // The plus sign marks an item that also undoes those above it: picking item 2 takes back the
    // paste and then the insert.
    EXPECT_EQ(Texte(menu, 2).rfind("+ Undo Insert (", 0), 0u);
    EXPECT_EQ(Texte(menu, 3), "-");
    EXPECT_EQ(Texte(menu, 4).rfind("Redo Delete (", 0), 0u);
    EXPECT_EQ(Texte(menu, 5), "-");
    EXPECT_EQ(Texte(menu, 6), "Clear History");
    for (int16_t i : {1, 2, 4, 6})
        EXPECT_TRUE(IsMenuItemEnabled(menu, i)) << i;
    EXPECT_EQ(doc->nbItemsAnnulerMenu, 3);

    const int32_t n = NbElements();
    // The count was taken after the deletion's unit had been undone, so two changes remain and
    // this one choice takes both back.
    ChoixMenuHistoriqueUndo(doc, menu, 2); // undoes both
    EXPECT_EQ(NbElements(), n - 2);
    ChoixMenuHistoriqueUndo(doc, menu, 6); // clears the history
    EXPECT_FALSE(GetTexteMenuAnnuler(doc, texte, sizeof texte));
    // After clearing, the function returns false but still leaves a menu with items, the last of
    // which is disabled.
    EXPECT_FALSE(ConstruitMenuHistoriqueUndo(menu, doc));
    EXPECT_FALSE(IsMenuItemEnabled(menu, CountMItems(menu)));
    DisposeMenu(menu);
}

// Both staves are edited after a unit was filled for staff 1 alone. The undo must take back the
// edit of staff 1 and leave that of staff 0, which no unit covers.
TEST_F(AnnulationPrefs, AOneStaffUnitRestoresOnlyThatStaff)
{
    NouvellePortee(doc->partitionCourante, kPorteeStandard);
    AjouteElements(Portee(1), {{48, 161280, 0}});
    const std::vector<int> avant1 = Hauteurs(Portee(1));
    ASSERT_TRUE(PrepareUndoPortee(Portee(1), 19));
    EXPECT_EQ(GetDerniereUnit(doc)->masque, 0x200u);
    EXPECT_NE(GetDerniereUnit(doc)->copiePortee, nullptr);
    AjouteElements(Portee(1), {{50, 40320, 0}});
    AjouteElements(Portee(0), {{52, 40320, 0}});
    const std::vector<int> apres0 = Hauteurs(Portee(0));
    const std::vector<int> apres1 = Hauteurs(Portee(1));
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Hauteurs(Portee(1)), avant1);
    EXPECT_EQ(Hauteurs(Portee(0)), apres0); // the other staff keeps its change
    // The restored staff comes from a copy, so its link back to the score has to be set to the
    // document's current one.
    EXPECT_EQ((*Portee(1))->partition, doc->partitionCourante);
    // Redo can work because the undo kept the staff as it stood with the added note.
    RefaitDerniereAction(doc);
    EXPECT_EQ(Hauteurs(Portee(1)), apres1);
}

// One unit carries three parts that are not staves. Each is changed after the unit is filled, then
// must go back together on undo and forward together on redo.
TEST_F(AnnulationPrefs, PageSetupHeaderTextsAndViewsAreKeptAndRestored)
{
    ASSERT_GE(CreeVue(doc), 0);
    const int16_t vues = GetNbVues(doc);
    doc->natif.reglages[0].echelle = 0.5f;
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "Title");
    ASSERT_TRUE(PrepareUndo(doc, 0x2000 | 0x20000 | 0x40000, 148));
    const UnitPreserve *u = GetDerniereUnit(doc);
    EXPECT_NE(u->miseEnPage, nullptr);
    EXPECT_NE(u->textesEnTete, nullptr);
    EXPECT_NE(u->listeVues, nullptr);
    doc->natif.reglages[0].echelle = 2.0f;
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "Changed");
    CreeVue(doc);
    AnnuleDerniereAction(doc);
    // Both scales, 0.5 and 2.0, have exact binary forms, so comparing the floats for equality is
    // sound.
    EXPECT_EQ(doc->natif.reglages[0].echelle, 0.5f);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Title");
    EXPECT_EQ(GetNbVues(doc), vues);
    RefaitDerniereAction(doc);
    EXPECT_EQ(doc->natif.reglages[0].echelle, 2.0f);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Changed");
    EXPECT_EQ(GetNbVues(doc), vues + 1);
}

// Each undo and redo exchanges the tempo maps of the score with those in the unit. A copy
// forgotten on either side would show as a handle count that grows over the three rounds.
TEST_F(AnnulationPrefs, UndoingATempoMapUnitFreesBothCopies)
{
    // Bar headers measure in the music font, whose caches fill once per
    // run: fill them before counting, so only the score's handles count.
    LargeurTexteMusique("&", 24);
    const int32_t handles = NbHandlesUtilises();
    for (int k = 0; k < 3; k++) {
        // Both calls come before the unit is filled so that the score has tempo maps for it to
        // copy, which the ASSERT on the first map confirms.
        TicksToMs(doc->partitionCourante, 161280, false);
        TicksToMs(doc->partitionCourante, 161280, true);
        ASSERT_NE((*doc->partitionCourante)->tempoMaps[0], nullptr);
        ASSERT_TRUE(PrepareUndo(doc, kPartieTempoMaps | kPartiePortees, 19));
        AnnuleDerniereAction(doc);
        RefaitDerniereAction(doc);
    }
    // The units own copies and the score owns the maps built since the count was taken. Both must
    // be released before the two counts can be equal.
    EffaceUnitsDocument(doc);
    LibereTempoMaps(doc->partitionCourante);
    EXPECT_EQ(NbHandlesUtilises(), handles);
}

// ---------------------------------------------------------------------------
// Units block and history files

namespace {

// A units block written by hand: header, then unit 0 as given, then 63
// empty units.
Octets BlocUnits(uint16_t marqueur, const char *nom)
{
    return EcritOctets(0x9960, [&] {
        WriteShort(marqueur);
        WriteShort(0x9960);
        WriteShort(1);  // current index
        WriteShort(64); // unit count
        // A unit begins with its state. For state 0 nothing follows, which is why the loop at the
        // end writes a single short for each empty unit.
        WriteShort(1);  // state
        WriteShort(0x1562);
        WriteShort(0x2008); // mask, low 16 bits
        WriteShort(21);
        WriteString(nom);
        WriteLong(3900000000u);
        WriteShort(-1);
        WriteCar(0); // no score
        WriteShort(0x1562);
        for (int k = 0; k < 4; k++)
            WriteCar(0);
        for (int k = 1; k < 64; k++)
            WriteShort(0);
    });
}

} // namespace

// The mask field of the block holds 16 bits, so the name carries the whole mask as eight
// hexadecimal digits after a slash. Reading "Coller/00002008" gives the text "Coller" and the mask
// 0x2008.
TEST_F(AnnulationPrefs, UnitNamesCarryTheFullMask)
{
    struct Cas {
        uint16_t marqueur;
        bool tolerant;
        const char *nom;
        bool lu;
        uint32_t etat;
    } cas[] = {
        {0x1562, false, "Coller/00002008", true, 1},
        {0x1562, true, "12345678", true, 0},    // no room for the mask: dropped
        {0x1563, false, "Coller/00002008", false, 0}, // refused from a history file
        {0x1563, true, "Coller/00002008", true, 0},   // skipped in a document
    };
    // The rows share one document and their order matters: the first leaves unit 0 in state 1, so
    // the second shows that loading also empties a unit filled earlier.
    for (const Cas &c : cas) {
        bool lu = false;
        const Octets bloc = BlocUnits(c.marqueur, c.nom);
        // The helper returns the number of bytes left unread. A refusal comes right after the
        // two-byte marker, hence the size less 2.
        const int32_t reste = LitOctetsAvec(bloc, 0x9960, [&] { lu = ChargeUnitsPreserve(doc, c.tolerant); });
        // A refused block is left after its marker; a read one is read whole.
        EXPECT_EQ(reste, c.lu ? 0 : (int32_t)bloc.size() - 2) << c.nom;
        EXPECT_EQ(lu, c.lu) << c.nom;
        EXPECT_EQ(doc->unites[0].etat, c.etat) << c.nom;
        if (c.etat == 1) {
            EXPECT_EQ(doc->unites[0].masque, 0x2008u);
            EXPECT_STREQ(doc->unites[0].texteAction, "Coller");
            EXPECT_EQ(doc->unites[0].action, 21);
            // The index comes from the block's header and names the slot after unit 0, where the
            // next change would go.
            EXPECT_EQ(doc->indexAnnulation, 1);
        }
    }
}

// Four units are written in order: all staves, one staff, page setup with header texts, and views.
// They are read into a second document and undone newest first, so each step checks a different
// kind.
TEST_F(AnnulationPrefs, UnitsOfEveryKindSurviveTheBlock)
{
    NouvellePortee(doc->partitionCourante, kPorteeStandard);
    Change(19);
    ASSERT_TRUE(PrepareUndoPortee(Portee(1), 21));
    AjouteElements(Portee(1), {{50, 40320, 0}});
    doc->natif.reglages[0].echelle = 0.5f;
    snprintf(doc->natif.titres[2].texte, sizeof doc->natif.titres[2].texte, "Footer");
    ASSERT_TRUE(PrepareUndo(doc, 0x2000 | 0x20000, 148));
    doc->natif.reglages[0].echelle = 2.0f;
    ASSERT_GE(CreeVue(doc), 0);
    ASSERT_TRUE(PrepareUndo(doc, 0x40000, 233));
    CreeVue(doc);
    const Octets bloc = EcritOctets(0x9960, [&] { SauveUnitsPreserve(doc); });

    SDoc *lu = DocumentTest();
    NouvellePortee(lu->partitionCourante, kPorteeStandard);
    AjouteElements((*lu->partitionCourante)->portees[1], {{50, 40320, 0}});
    // The document as it comes back from its file: same staff identifiers.
    (*(*lu->partitionCourante)->portees[1])->identifiant = (*Portee(1))->identifiant;
    // The scale is set to the value it had when the block was written, so the later undo to 0.5 is
    // a visible change.
    lu->natif.reglages[0].echelle = 2.0f;
    bool ok = false;
    EXPECT_EQ(LitOctetsAvec(bloc, 0x9960, [&] { ok = ChargeUnitsPreserve(lu, false); }), 0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(lu->indexAnnulation, 4);
    EXPECT_EQ(lu->unites[0].masque, (uint32_t)kPartiePortees);
    EXPECT_NE(lu->unites[1].copiePortee, nullptr);
    EXPECT_NE(lu->unites[2].miseEnPage, nullptr);
    EXPECT_NE(lu->unites[2].textesEnTete, nullptr);
    // The list was copied when one view existed, before the second CreeVue.
    EXPECT_EQ(GetNbVuesHandle(lu->unites[3].listeVues), 1);
    AnnuleDerniereAction(lu);
    // No view was ever created in this document, so the one counted here comes from the unit that
    // was read.
    EXPECT_EQ(GetNbVues(lu), 1);
    AnnuleDerniereAction(lu);
    EXPECT_EQ(lu->natif.reglages[0].echelle, 0.5f);
    EXPECT_STREQ(lu->natif.titres[2].texte, "Footer");
    AnnuleDerniereAction(lu);
    const std::vector<int> h1 = Hauteurs((*lu->partitionCourante)->portees[1]);
    EXPECT_EQ(std::count(h1.begin(), h1.end(), 50), 0);
    AnnuleDerniereAction(lu);
    // NbElements() counts in the fixture's document, which still has the added note: 5 - 1 = 4.
    EXPECT_EQ((*(*lu->partitionCourante)->portees[0])->nbElements, NbElements() - 1);
    LibereDocumentNatif(lu);
}

TEST_F(AnnulationPrefs, HistoryFilesAreNamedAfterTheDocumentAndPurgedByAge)
{
    snprintf(doc->titre, sizeof doc->titre, "Song.zel");
    doc->natif.idHistorique = 0x1f40;
    char nom[256];
    // The name is the title, an underscore, the identifier as eight lowercase hexadecimal digits,
    // and a fixed ending: 0x1f40 becomes 00001f40.
    GetNomHistoriqueUndo(doc, nom, sizeof nom);
    EXPECT_STREQ(nom, "Song.zel_00001f40.data.history");
    Change(19);
    ASSERT_TRUE(SauveHistoriqueUndo(doc));
    const std::string dossier = GetDossierHistoriqueUndo();
    EXPECT_TRUE(Existe(dossier + nom));
    EXPECT_TRUE(ExisteHistoriqueUndo());

    SDoc *lu = DocumentTest();
    snprintf(lu->titre, sizeof lu->titre, "Song.zel");
    lu->natif.idHistorique = 0x1f40;
    ASSERT_TRUE(ChargeHistoriqueUndo(lu));
    EXPECT_EQ(lu->unites[0].etat, 1u);
    AnnuleDerniereAction(lu);
    EXPECT_EQ((*(*lu->partitionCourante)->portees[0])->nbElements, 4);
    // The title still matches but the identifier differs by one, so no file of that name exists
    // and loading fails.
    lu->natif.idHistorique = 0x1f41;
    EXPECT_FALSE(ChargeHistoriqueUndo(lu));
    LibereDocumentNatif(lu);

    // 61 and 59 days old against a limit of 60 days.
    const int64_t maintenant = 1900000000;
    // A fixed clock makes the ages exact, since the file times below are counted back from the
    // same instant.
    SetHorlogeHistorique([] { return (int64_t)1900000000; });
    const std::string vieux = dossier + "old.zel_00000001.data.history";
    const std::string recent = dossier + "new.zel_00000002.data.history";
    EcritFichier(vieux, Octets{1});
    EcritFichier(recent, Octets{1});
    struct utimbuf t61 = {(time_t)(maintenant - 61 * 86400), (time_t)(maintenant - 61 * 86400)};
    struct utimbuf t59 = {(time_t)(maintenant - 59 * 86400), (time_t)(maintenant - 59 * 86400)};
    utime(vieux.c_str(), &t61);
    utime(recent.c_str(), &t59);
    // This file was written at the real time, so its age against the fixed clock would depend on
    // the day of the run. Giving it 59 days keeps it through the purge.
    utime((dossier + nom).c_str(), &t59);
    InitHistoriqueUndo();
    EXPECT_FALSE(Existe(vieux));
    EXPECT_TRUE(Existe(recent));
    // A date of 0 removes the remaining files as well, although they are under the age limit.
    EXPECT_TRUE(DeleteUndoHistoryFileFromDate(0));
    EXPECT_FALSE(ExisteHistoriqueUndo());
    // The fixed clock would otherwise stay in place for later tests of the same run.
    SetHorlogeHistorique(nullptr);
}

// The count goes 5 as opened, 4 after undo and 5 after redo, and it must do so with both ways of
// saving the units.
TEST_F(AnnulationPrefs, EditsUndoAfterTheDocumentIsSavedAndOpenedAgain)
{
    const std::string chemin = CheminTemporaire("undo.zel");
    for (int32_t mode : {1, 2}) {
        Prefs.modeSauveUnites = mode;
        SDoc *d = DocumentTest();
        ASSERT_TRUE(PrepareUndo(d, kPartiePortees, 19));
        AjouteElements((*d->partitionCourante)->portees[0], {{72, 40320, 0}});
        ASSERT_EQ(SauveDocumentVersChemin(d, chemin.c_str(), kTypeNatif, 0, true), 1);
        // The dispatcher records the preference in the document.
        ASSERT_EQ(SauveDocumentParType(d, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
        // The first document is freed before the file is opened, so the units undone below are
        // those read back.
        LibereDocumentNatif(d);

        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr) << mode;
        EXPECT_EQ(lu->natif.modeAnnulations, mode);
        EXPECT_EQ((*(*lu->partitionCourante)->portees[0])->nbElements, 5);
        AnnuleDerniereAction(lu);
        EXPECT_EQ((*(*lu->partitionCourante)->portees[0])->nbElements, 4) << mode;
        RefaitDerniereAction(lu);
        EXPECT_EQ((*(*lu->partitionCourante)->portees[0])->nbElements, 5) << mode;
        LibereDocumentNatif(lu);
    }
}

}  // namespace annulation_prefs_test
