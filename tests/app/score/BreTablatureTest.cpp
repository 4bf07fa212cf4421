// Tablature records: which record applies to a staff of a linked group,
// creation and its failure, the group relays, switching into and out of
// tablature, the settings dialog and the string-and-fret command.
#include "BreTablature.h"
#include "DialogueTablaturePortee.h"

#include "BreAlertes.h"
#include "Preferences.h"
#include "BreDockSaisie.h"
#include "TablatureTestSupport.h"
#include "ColorManager.h"
#include "LegacyPort.h"
#include "QuickDraw.h"
#include "SRESOLUT.h"
#include "TableEvth.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

namespace bre_tablature_test {

namespace {

// Attaches a zeroed record by hand, without going through CreeTablaturePortee: every routine slot
// starts null and no family initialiser runs, so a test can combine any sharing byte with any
// family.
TablaturePorteeHdl Donne(PorteeHdl portee, uint8_t partage, int32_t famille = kFamilleFrettes)
{
    (*portee)->tablature = NewHandleMemClear(sizeof(TablaturePortee), TELO_FOURCC('t', 'a', 'b', 'l'));
    TablaturePorteeHdl t = (TablaturePorteeHdl)(*portee)->tablature;
    (*t)->partage = partage;
    (*t)->famille = famille;
    return t;
}

// Reads the staff's own field and ignores sharing, which gives the tests something to compare the
// result of GetTablaturePortee with.
TablaturePorteeHdl Propre(PorteeHdl portee) { return (TablaturePorteeHdl)(*portee)->tablature; }

// Slot routines that report which staff they were called for.
int32_t IndexPortee(PorteeHdl portee) { return 100 + (*portee)->index; }
// Serves through its address alone: a slot that still holds it was left untouched.
void Marqueur(void) {}
// The fields are left, right, top, bottom, so the area runs from 10 to 50 across and from 100 to
// 140 down.
void Zone(PorteeHdl, LongRect *r) { *r = LongRect{10, 50, 100, 140}; }
int32_t sInfos = 0;
int32_t Info(PorteeHdl, Point, void *, uint8_t)
{
    sInfos++;
    // InfoSourisTablature is expected to answer true after this 0, so its answer cannot be a copy
    // of this value.
    return 0;
}

} // namespace

TEST(Tablature, RecordThatAppliesInATwoStaffGroup)
{
    struct Cas {
        const char *nom;
        int proprietairePartage; // -1 none, else 0 or 1: staff 0 owns a shared record
        int secondPartage;       // -1 none, else the second staff's sharing byte
        int attendu0, attendu1;  // staff owning the record that applies, -1 none
    };
    // In the third row staff 1 has a record of its own, yet the shared one on staff 0 comes first
    // and applies to both. In the second row the record is unshared, so staff 0 finds nothing.
    const Cas cas[] = {
        {"second shares", -1, 1, 1, 1},
        {"second keeps its own", -1, 0, -1, 1},
        {"earlier shared record wins over an unshared own one", 1, 0, 0, 0},
        {"no record", -1, -1, -1, -1},
    };
    for (const Cas &c : cas) {
        // A new score for each row, so that no record is left over from the row before.
        PartitionPortees s({kPorteeStandard, kPorteeStandard});
        s.Groupe({2, 2});
        if (c.proprietairePartage >= 0)
            Donne(s[0], (uint8_t)c.proprietairePartage);
        if (c.secondPartage >= 0)
            Donne(s[1], (uint8_t)c.secondPartage);
        const int attendus[2] = {c.attendu0, c.attendu1};
        for (int i = 0; i < 2; i++) {
            // Handles are compared, not contents: records made by Donne can hold identical bytes,
            // and only the handle tells whose record was found.
            TablaturePorteeHdl attendu = attendus[i] < 0 ? nullptr : Propre(s[attendus[i]]);
            EXPECT_EQ(GetTablaturePortee(s[i]), attendu) << c.nom << ", staff " << i;
            EXPECT_EQ(HasTablaturePortee(s[i]), attendu != nullptr) << c.nom << ", staff " << i;
        }
    }
}

TEST(Tablature, IndexOutsideTheListFindsNoneAndAStaffOutsideAScoreItsOwn)
{
    PartitionPortees s({kPorteeStandard});
    TablaturePorteeHdl t = Donne(s[0], 1);
    (*s[0])->index = 3;
    // The score has one staff, so index 3 lies past its list. The lookup then finds nothing,
    // although the staff still carries a shared record.
    EXPECT_EQ(GetTablaturePortee(s[0]), nullptr);
    EXPECT_FALSE(HasTablaturePortee(s[0]));
    (*s[0])->index = 0;

    // With no score there is no list of staves to search, and the staff's own record applies even
    // though it is unshared.
    PorteeHdl isolee = NouvellePorteeIsolee();
    TablaturePorteeHdl propre = Donne(isolee, 0);
    EXPECT_EQ(GetTablaturePortee(isolee), propre);
    // The reverse lookup goes from a record to its staff within one score, so the isolated staff's
    // record has no owner there.
    EXPECT_EQ(GetPorteeProprietaireTablature(s.partition, t), s[0]);
    EXPECT_EQ(GetPorteeProprietaireTablature(s.partition, propre), nullptr);
    // This staff belongs to no score, so the test has to free it.
    DisposePortee(isolee);
}

TEST(Tablature, CreationSetsDisplayAndSharingBytesAndRunsOnlyKnownFamilies)
{
    PartitionPortees s({kPorteeStandard, kPorteeGraphique});
    // 1000 is a family without an initialiser: the record gets the common settings, its famille
    // stays 0 and its slots stay null.
    TablaturePorteeHdl t = CreeTablaturePortee(s[0], 1000);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Propre(s[0]), t);
    // This pointer leads straight into the handle's block, so it is used only up to the next
    // creation, which allocates memory.
    const TablaturePortee *r = *t;
    const uint8_t affichage[9] = {1, 1, 1, 1, 0, 0, 0, 1, 1}; // bytes 1-4, 8 and 9
    EXPECT_EQ(memcmp(r->affichage, affichage, sizeof affichage), 0);
    EXPECT_EQ(r->partage, 1);
    EXPECT_EQ(r->options, kOptionTabSansMesures);
    EXPECT_EQ(r->espacementResolution, (*s[0])->espacementFenetre + EchelleResolution(16)) << "below the staff";
    for (int k = 0; k < kNbRoutinesTablature; k++)
        EXPECT_EQ(r->routines[k], nullptr) << "slot " << k;
    EXPECT_EQ(r->famille, 0) << "no family initialiser ran";
    EXPECT_EQ(r->fenetre, 0);

    // A kind-11 staff remembers its kind; family 2000 runs the harmonica
    // initialiser, which sets the family code and its start values.
    TablaturePorteeHdl h = CreeTablaturePortee(s[1], kFamilleHarmonica);
    ASSERT_NE(h, nullptr);
    // The kind-11 bit is added to the bit set on every new record here; it does not replace it.
    EXPECT_EQ((*h)->options, kOptionTabSansMesures | kOptionTabEtaitType11);
    EXPECT_EQ((*h)->famille, kFamilleHarmonica);
    EXPECT_EQ((*h)->harmonica.valeur1, 48);

    // Family 0 runs the fretted initialiser: the fingering defaults and
    // the fretted routines.
    PartitionPortees f({kPorteeStandard});
    TablaturePorteeHdl frettes = CreeTablaturePortee(f[0], kFamilleFrettes);
    ASSERT_NE(frettes, nullptr);
    EXPECT_EQ((*frettes)->fenetre, 8);
    EXPECT_EQ((*frettes)->coutTrou, 200);
    // Contrast with family 1000 above, where this same slot is null.
    EXPECT_NE((*frettes)->routines[kTabCordeCaseHauteur], nullptr);
}

TEST(Tablature, CreationWithoutMemoryReturnsNullAndChangesNothing)
{
    PartitionPortees s({kPorteeStandard});
    // Counted once the score exists, so that a later difference could only come from the failed
    // creation.
    const int32_t avant = NbHandlesUtilises();
    RazActualisationsDock();
    TeloSetMemErrorBox(false);
    // Failures are switched on for this one call. 1 << 30 is far more allocations than a creation
    // asks for, and the call with two zeros ends them before anything is checked.
    WinterSysFailAllocations(0, 1 << 30);
    TablaturePorteeHdl t = CreeTablaturePortee(s[0], kFamilleFrettes);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ((*s[0])->tablature, nullptr);
    // The dock is not refreshed when no record was made.
    EXPECT_EQ(GetNbActualisationsDock(), 0);
    // An equal count shows that no half-built record stays behind.
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(Tablature, GroupRelaysReplaceTheirSlotsAndKeepOrClearTheOthers)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard});
    s.Groupe({2, 2});
    // The head's slot holds IndexPortee, which returns 100 plus the index of the staff it is
    // given. The relay's result of 101 therefore proves that the member, index 1, was passed on;
    // the head itself would give 100.
    TablaturePorteeHdl tete = Donne(s[0], 1);
    (*tete)->routines[kTabGetPosCase] = (ProcTablature)IndexPortee;
    // The member's own record is unshared: the head's applies to the head.
    TablaturePorteeHdl t = Donne(s[1], 0);
    // Every slot is filled first, so that the three outcomes can be told apart afterwards: marker
    // kept, marker replaced, or slot cleared.
    for (int k = 0; k < kNbRoutinesTablature; k++)
        (*t)->routines[k] = (ProcTablature)Marqueur;
    InstalleRelaisTablatureGroupe(s[1]);
    // Slots in neither list must end up null. Slot 4, for example, becomes a relay, slot 5 keeps
    // its marker and slot 6 is cleared.
    const int relais[] = {4, 9, 10, 11, 14, 16, 18, 21, 25, 26};
    const int gardes[] = {5, 12, 17, 19};
    for (int k = 0; k < kNbRoutinesTablature; k++) {
        const bool estRelais = std::find(std::begin(relais), std::end(relais), k) != std::end(relais);
        const bool garde = std::find(std::begin(gardes), std::end(gardes), k) != std::end(gardes);
        if (garde)
            EXPECT_EQ((*t)->routines[k], (ProcTablature)Marqueur) << "slot " << k;
        else if (estRelais)
            EXPECT_TRUE((*t)->routines[k] && (*t)->routines[k] != (ProcTablature)Marqueur) << "slot " << k;
        else
            EXPECT_EQ((*t)->routines[k], nullptr) << "slot " << k;
    }
    // The relay calls the head record's slot with the member itself.
    EXPECT_EQ(((ProcTabValeur)(*t)->routines[kTabGetPosCase])(s[1]), 101);
    // A relay with nothing behind it calls nothing, even when the record
    // that applies to the head is its own.
    (*tete)->routines[kTabGetPosCase] = nullptr;
    // The head's slot is null now, so the relay answers 0 instead of calling through it.
    EXPECT_EQ(((ProcTabValeur)(*t)->routines[kTabGetPosCase])(s[1]), 0);
    (*t)->partage = 1;
    // With the head's record gone and the member's now shared, the member's record applies to the
    // head as well. The relay then finds itself in the slot it looks up, and must answer 0 rather
    // than call itself without end.
    DisposeHandleMem((Handle)tete);
    (*s[0])->tablature = nullptr;
    EXPECT_EQ(((ProcTabValeur)(*t)->routines[kTabGetPosCase])(s[1]), 0);
}

TEST(Tablature, SwitchingAKind11StaffReturnsItToKind11)
{
    PartitionPortees s({kPorteeGraphique});
    ASSERT_NE(CreeTablaturePortee(s[0], kFamilleFrettes), nullptr);
    BasculeAffichageTablature(s[0], true);
    EXPECT_EQ((*s[0])->type, kPorteeTablature);
    // The mask limits the check to these two bits, so other options may be set without failing it.
    EXPECT_EQ((*Propre(s[0]))->options & (kOptionTabEtaitType11 | kOptionTabSansMesures),
              kOptionTabEtaitType11 | kOptionTabSansMesures);
    const int32_t questions = GetNbQuestions();
    BasculeAffichageTablature(s[0], false);
    EXPECT_EQ((*s[0])->type, kPorteeGraphique);
    EXPECT_EQ(GetNbQuestions(), questions);
}

TEST(Tablature, SwitchingBackAStaffWithNotesAsksFirst)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard});
    for (int i = 0; i < 2; i++) {
        CreeTablaturePortee(s[i], kFamilleFrettes);
        BasculeAffichageTablature(s[i], true);
        ASSERT_EQ((*s[i])->type, kPorteeTablature);
    }
    // Only staff 0 receives a note; staff 1 stays empty for the case where no question comes up.
    AjouteElements(s[0], {{60, 161280, 0}});
    const int32_t questions = GetNbQuestions();
    // A no leaves the staff a tablature and a yes switches it back. Both attempts ask, hence two
    // more questions.
    SetReponseQuestions(false);
    BasculeAffichageTablature(s[0], false);
    EXPECT_EQ((*s[0])->type, kPorteeTablature);
    SetReponseQuestions(true);
    BasculeAffichageTablature(s[0], false);
    EXPECT_EQ((*s[0])->type, kPorteeStandard);
    EXPECT_EQ(GetNbQuestions(), questions + 2);
    // Without elements nothing is asked.
    BasculeAffichageTablature(s[1], false);
    EXPECT_EQ((*s[1])->type, kPorteeStandard);
    EXPECT_EQ(GetNbQuestions(), questions + 2);
}

TEST(Tablature, SwitchingAStaffToWhichNoRecordAppliesDoesNothing)
{
    PartitionPortees s({kPorteeStandard});
    BasculeAffichageTablature(s[0], true);
    // A null staff is accepted and ignored.
    BasculeAffichageTablature(nullptr, true);
    EXPECT_EQ((*s[0])->type, kPorteeStandard);
}

TEST(Tablature, RemovingAGroupsTablatureFreesEveryRecordAndResetsKinds)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeGraphique, kPorteeStandard});
    // The first three staves are linked by the same number; the fourth has 0 and stands alone.
    s.Groupe({2, 2, 2, 0});
    CreeTablaturePortee(s[1], kFamilleFrettes);
    BasculeAffichageTablature(s[1], true);
    // The earlier shared record applies to the third staff too: it is made
    // a tablature staff directly, keeping its own record's option bits.
    CreeTablaturePortee(s[2], kFamilleFrettes);
    InstalleTypePortee(s[2], kPorteeTablature);
    CreeTablaturePortee(s[3], kFamilleFrettes);
    ASSERT_EQ((*s[1])->type, kPorteeTablature);
    ASSERT_EQ((*s[2])->type, kPorteeTablature);
    // Any member stands for its group: the call names staff 2, and staff 1 loses its record too.
    SupprimeTablatureGroupe(s[2]);
    EXPECT_EQ((*s[1])->tablature, nullptr);
    EXPECT_EQ((*s[2])->tablature, nullptr);
    EXPECT_EQ((*s[1])->type, kPorteeStandard);  // no bit 64
    EXPECT_EQ((*s[2])->type, kPorteeGraphique); // was of kind 11
    EXPECT_NE((*s[3])->tablature, nullptr);     // outside the group
}

// "No neck": the group keeps the records of its tablature staves and frees
// those left on staves of other kinds; a staff outside the group keeps its.
TEST(Tablature, CleaningAGroupFreesOnlyTheRecordsOfStavesNoLongerTablature)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard});
    s.Groupe({2, 2, 2, 0});
    for (int k = 0; k < 4; k++)
        ASSERT_NE(CreeTablaturePortee(s[k], kFamilleFrettes), nullptr);
    InstalleTypePortee(s[1], kPorteeTablature);
    // Each staff's own kind decides, not that of the staff passed in: staff 2 is no tablature and
    // loses its record, while staff 1 in the same group keeps its own.
    NettoieTablaturesGroupe(s[2]);
    EXPECT_EQ((*s[0])->tablature, nullptr);
    EXPECT_NE((*s[1])->tablature, nullptr);
    EXPECT_EQ((*s[1])->type, kPorteeTablature);
    EXPECT_EQ((*s[2])->tablature, nullptr);
    EXPECT_NE((*s[3])->tablature, nullptr);
    // A staff outside any group is cleaned alone.
    NettoieTablaturesGroupe(s[3]);
    EXPECT_EQ((*s[3])->tablature, nullptr);
    // Null must be harmless here as well.
    NettoieTablaturesGroupe(nullptr);
}

namespace {

// Settings dialog script: confirms; the tuning gives string * 10 + fret,
// and no pitch for string 9.
int32_t sDialogues = 0;
Boolean DialogueConfirme(SDoc *, PorteeHdl, Boolean)
{
    sDialogues++;
    return true;
}
int32_t HauteurCordeCase(PorteeHdl, int32_t corde, int32_t cas, int32_t)
{
    return corde == 9 ? -1 : corde * 10 + cas;
}

} // namespace

TEST(Tablature, ConfirmedSettingsRepitchEveryNoteOfEveryStaffSharingTheRecord)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard}, true);
    s.Groupe({2, 2, 0});
    // A created record is shared from the start, so this one also applies to staff 1 of the group.
    // Staff 2 lies outside and serves as the control.
    TablaturePorteeHdl t = CreeTablaturePortee(s[0], kFamilleFrettes);
    BasculeAffichageTablature(s[0], true);
    (*t)->routines[kTabDialogue] = (ProcTablature)DialogueConfirme;
    (*t)->routines[kTabHauteurCordeCase] = (ProcTablature)HauteurCordeCase;
    for (int i = 0; i < 3; i++)
        AjouteElements(s[i], {{60, 80640, 0}, {-1, 40320, 0}, {62, 40320, 0}});
    for (int i = 0; i < 3; i++) {
        EltPortee *e = (EltPortee *)*(*s[i])->elements;
        SetCordeCaseElement(&e[0], 3, 2);
        // The tuning would give this rest 4 * 10 + 4 = 44, so a pitch still at -1 shows that rests
        // are skipped.
        SetCordeCaseElement(&e[1], 4, 4);
        // The tuning answers -1 for string 9. Storing that would turn the note into a rest, so the
        // old pitch 62 has to stay.
        SetCordeCaseElement(&e[2], 9, 1);
    }
    sDialogues = 0;
    // Opened from staff 1, which has no record of its own: the dialogue slot is reached through
    // the record shared by staff 0.
    EXPECT_TRUE(DialogueTablaturePortee(s.doc, s[1]));
    EXPECT_EQ(sDialogues, 1);
    for (int i = 0; i < 3; i++) {
        const EltPortee *e = (const EltPortee *)*(*s[i])->elements;
        // String 3, fret 2 gives 3 * 10 + 2 = 32 on staves 0 and 1; staff 2 keeps 60.
        const bool partage = i < 2;
        EXPECT_EQ(e[0].hauteur, partage ? 32 : 60) << "staff " << i;
        EXPECT_EQ(e[1].hauteur, -1) << "rests keep their pitch";
        EXPECT_EQ(e[2].hauteur, 62) << "no pitch for that string";
    }
}

TEST(Tablature, StringAndFretGoOnlyToSelectedNotesOfThePitchAndFamily)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard}, true);
    // The staves are not grouped and the records are unshared, so each staff keeps its own family.
    Donne(s[0], 0, kFamilleFrettes);
    Donne(s[1], 0, kFamilleHarmonica);
    for (int i = 0; i < 2; i++) {
        // 0x20 marks a selected element. The second element fails on pitch and the third on
        // selection, which leaves the first and the last to be changed.
        AjouteElements(s[i], {{60, 40320, 0x20}, {62, 40320, 0x20}, {60, 40320, 0}, {60, 80640, 0x20}});
        for (int k = 0; k < 4; k++)
            SetCordeCaseElement(&((EltPortee *)*(*s[i])->elements)[k], 0, 0);
    }
    // The model element supplies the pitch to look for as well as the string and fret to write;
    // the family comes from the staff passed along with it.
    EltPortee modele = {};
    modele.hauteur = 60;
    SetCordeCaseElement(&modele, 2, 5);
    AppliqueCordeCaseSelection(s[0], &modele);
    const EltPortee *e = (const EltPortee *)*(*s[0])->elements;
    const uint8_t cordes[4] = {2, 0, 0, 2};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(GetCordeElement(&e[k]), cordes[k]) << "element " << k;
        EXPECT_EQ(GetCaseElement(&e[k]), cordes[k] ? 5 : 0) << "element " << k;
    }
    // These elements match the model in pitch and selection exactly as on staff 0, so only the
    // family can have kept them at string 0.
    const EltPortee *autre = (const EltPortee *)*(*s[1])->elements;
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(GetCordeElement(&autre[k]), 0) << "another family, element " << k;
}

TEST(Tablature, DuplicatedStavesCopyTheirRecordAndNewTablatureStavesGetOne)
{
    PartitionPortees s({kPorteeTablature});
    TablaturePorteeHdl t = Propre(s[0]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*s[0])->type, kPorteeTablature);
    (*t)->capo = 3;
    PorteeHdl copie = DupliquePortee(s.partition, s[0], 0);
    ASSERT_NE(copie, nullptr);
    ASSERT_NE((*copie)->tablature, nullptr);
    // The copy needs a handle of its own, or disposing of one staff would free the record the
    // other still uses. The capo value shows that the contents came along.
    EXPECT_NE((*copie)->tablature, (Handle)t);
    EXPECT_EQ(((TablaturePortee *)*(*copie)->tablature)->capo, 3);
    DisposePortee(copie);
}

TEST(Tablature, PointTestsAndMouseInformationUseTheTablatureArea)
{
    PartitionPortees s({kPorteeStandard}, true);
    TablaturePorteeHdl t = Donne(s[0], 1);
    (*t)->espacement = 20;
    SetValeurEvth(s[0], 'T', 0, 3, 4);
    // The first point sits on the right and top borders of Zone's rectangle, the second one step
    // beyond the right border.
    const LongPoint dedans = {50, 100}, dehors = {51, 100};
    int8_t texte[4] = {0, 0, 0, 0};
    EXPECT_FALSE(PointDansZoneTablature(s[0], &dedans)); // no slot 21
    EXPECT_FALSE(InfoSourisTablature(s[0], &dedans, texte, 0));
    (*t)->routines[kTabZone] = (ProcTablature)Zone;
    (*t)->routines[kTabInfoSouris] = (ProcTablature)Info;
    EXPECT_TRUE(PointDansZoneTablature(s[0], &dedans)); // borders included
    EXPECT_FALSE(PointDansZoneTablature(s[0], &dehors));
    EXPECT_FALSE(PointDansCadreTablature(s[0], Point{100, 20})); // no slot 22
    // The count covers the three calls that follow. The point outside and the text starting with
    // -2 must not reach the slot; only the text starting with -1 does.
    sInfos = 0;
    EXPECT_FALSE(InfoSourisTablature(s[0], &dehors, texte, 0));
    texte[0] = -2;
    EXPECT_FALSE(InfoSourisTablature(s[0], &dedans, texte, 0));
    texte[0] = -1;
    EXPECT_TRUE(InfoSourisTablature(s[0], &dedans, texte, 0));
    EXPECT_EQ(sInfos, 1);
    EXPECT_EQ((*t)->espacementResolution, EchelleResolution(24)) << "the view's spacing of the bar";
}

namespace {

// Set by the test before it opens the dialogue; the two variables after it carry back what Choisit
// saw.
int16_t sItemChoisi = 0;
int16_t sDialogueVu = 0;
Boolean sAccordeonVisible = false;
// Runs from the dialogue's idle hook and stands in for the user: it notes which dialogue is open,
// then forces an item so that the dialogue can end.
void Choisit(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // The resource number is used when the dialogue has no number of its own.
    sDialogueVu = c->idDialogue ? c->idDialogue : c->idRessource;
    DialogItem *accordeon = TeloGetDialogItem(c->dialogue, 4);
    Rect r;
    TeloGetDialogItemRect(c->dialogue, 4, &r);
    // The Dialog Manager hides an item by moving its rectangle far to the right, so a left edge
    // below 8192 means that the item is showing.
    sAccordeonVisible = accordeon && r.left < 8192;
    // The harmonica's own settings dialog follows the family's choice:
    // cancelled, the staff keeps the record with its start values.
    SetChoixDialogueForce(sDialogueVu == 1081 ? 2 : sItemChoisi, 0);
}

} // namespace

TEST_F(DialoguesPortee, CancellingCreatesNothingAndAFamilyItemCreatesItsRecord)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard}, true);
    ProcIdleDialogue = Choisit;
    sItemChoisi = 1;
    EXPECT_FALSE(DialogueTablaturePortee(s.doc, s[0]));
    EXPECT_EQ(sDialogueVu, 210);
    EXPECT_TRUE(sAccordeonVisible) << "the accordion family is offered";
    EXPECT_EQ((*s[0])->tablature, nullptr);

    sItemChoisi = 3;
    // Two dialogues follow one another here: item 3 in the family choice, then the harmonica's
    // settings, number 1081, which Choisit cancels with item 2.
    DialogueTablaturePortee(s.doc, s[1]);
    ASSERT_NE((*s[1])->tablature, nullptr);
    EXPECT_EQ(Propre(s[1]) ? (*Propre(s[1]))->famille : -1, kFamilleHarmonica);
    EXPECT_EQ(Propre(s[1]) ? (*Propre(s[1]))->harmonica.valeur1 : 0, 48) << "the harmonica's start values";
}

namespace {

// Takes expected colours from the program's own index conversion, so the test does not repeat
// values from the colour table.
RGBColor CouleurIndex(int16_t n)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    return c;
}

// Reads the foreground colour of the current port, which is where AppliqueStyleChiffresTablature
// leaves its result.
RGBColor Avant(void)
{
    RGBColor c;
    GetForeColor(&c);
    return c;
}

bool Egales(const RGBColor &a, const RGBColor &b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

} // namespace

// The numbers' colour: the element's own colour index, else the style's;
// a selected element while the selection is highlighted the selection
// colour; a fixed-colour element colour 225; a greyed staff grey.
TEST(Tablature, NumberColoursFollowTheElementTheSelectionAndTheStaff)
{
    // The foreground colour belongs to a port, so one must be open before any colour is set or
    // read.
    GrafPort *port = OpenLegacyPort(64, 64);
    ASSERT_NE(port, nullptr);
    PartitionPortees s({kPorteeStandard});
    TablaturePorteeHdl t = Donne(s[0], 1);
    (*t)->styles[0].couleur = RGBColor{0x1000, 0x2000, 0x3000};
    EltPortee e = {};
    e.hauteur = 60;
    // The rows build up the order of precedence: an own index beats the style, a highlighted
    // selection beats the index, and the fixed colour beats both, since its row sets all three.
    struct Cas {
        const char *nom;
        uint8_t index, selection, fixe, surbrillance;
        RGBColor attendue;
    } cas[] = {
        {"style", 0, 0, 0, 1, RGBColor{0x1000, 0x2000, 0x3000}},
        {"own index", 5, 0, 0, 1, CouleurIndex(5)},
        {"selected", 5, 1, 0, 1, CouleurIndex(Prefs.CouleurSelectionDiscontinue)},
        {"selected, not highlighted", 5, 1, 0, 0, CouleurIndex(5)},
        {"fixed", 5, 1, 1, 1, CouleurIndex(225)},
    };
    for (const Cas &c : cas) {
        // Index 0 means that the element has no colour of its own and the style's applies.
        e.octets1[1] = c.index;
        e.drapeaux = c.selection ? 0x20 : 0;
        e.drapeaux2 = c.fixe ? 4 : 0;
        SetSurbrillanceSelectionTablature(c.surbrillance);
        AppliqueStyleChiffresTablature(s[0], &e);
        EXPECT_TRUE(Egales(Avant(), c.attendue)) << c.nom;
    }
    // The switch is global and outlives this test, so it is left on.
    SetSurbrillanceSelectionTablature(true);
    (*s[0])->grisee = 1;
    // Only the flags are cleared; colour index 5 remains from the last row, so the grey must win
    // over an element's own colour too.
    e.drapeaux = e.drapeaux2 = 0;
    AppliqueStyleChiffresTablature(s[0], &e);
    EXPECT_TRUE(Egales(Avant(), CouleurIndex(247))) << "greyed staff";
    CloseLegacyPort(port);
}

}  // namespace bre_tablature_test
