// The lead-line ranking of the staff choosers: the name, the instrument,
// the notes and the reference's texts give each staff its score; the best
// one is chosen, and a score with a single candidate is answered without a
// dialog. The tablature chooser asks only between fretted tablatures.
#include "BreChoixPortees.h"
#include "BreGroupesLies.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccesPortee.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "BreDialogue.h"
#include "BreListes.h"
#include "BreTablature.h"
#include "DialoguesApplicationTestSupport.h"
#include "TablaturePortee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_choix_portees_test {

namespace {

const uint32_t kNoire = 40320;
const uint32_t kRonde = 4 * kNoire;
// The bases of the names and the step from the low to the high value.
const int32_t kAutre = -17500, kHaut = 20000;

PorteeHdl Nommee(DocumentLecture &d, int16_t i, const char *nom)
{
    PorteeHdl p = d.Portee(i);
    SetNomPortee(p, nom);
    return p;
}

TEST(ChoixPortees, TheNameGivesTheBaseInAnyCaseAndWithAccents)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    const struct {
        const char *nom;
        int32_t base;
    } cas[] = {{"Melody", 0},          {"la mélodie", 0},      {"Chorus melody", 0}, {"chorus", -15000},
               {"Lead Voice", -15000}, {"Bass voice", -15000}, {"Bass", -20000},    {"Piano", kAutre},
               {"", kAutre}};
    for (const auto &c : cas) {
        SetNomPortee(p, c.nom);
        EXPECT_EQ(ScoreRolePortee(p, nullptr), c.base) << c.nom;
    }
}

TEST(ChoixPortees, NotesRaiseTheScoreAndChordsLowerIt)
{
    DocumentLecture d(2, 3);
    PorteeHdl seule = Nommee(d, 0, "Piano");
    AjouteNotes(seule, {{60, kNoire, 0}});
    EXPECT_EQ(ScoreRolePortee(seule, nullptr), kAutre + kHaut + 2);

    // Two notes one after the other, against the same two as a chord
    // (the first does not advance time).
    PorteeHdl suite = Nommee(d, 1, "Piano");
    AjouteNotes(suite, {{60, kNoire, 0}, {64, kNoire, 0}});
    PorteeHdl accord = Nommee(d, 2, "Piano");
    AjouteNotes(accord, {{60, kNoire, 1}, {64, kNoire, 0}});
    EXPECT_EQ(ScoreRolePortee(suite, nullptr), kAutre + kHaut + 4);
    EXPECT_EQ(ScoreRolePortee(accord, nullptr), kAutre + kHaut + 2 - 100);

    // Rests only: no note at all.
    PorteeHdl silences = d.Portee(2);
    (*silences)->nbElements = 0;
    SetHandleSize((*silences)->elements, 0);
    AjouteNotes(silences, {{-1, kRonde, 0}});
    EXPECT_EQ(ScoreRolePortee(silences, nullptr), kAutre + kHaut - 20000);
}

TEST(ChoixPortees, AVoiceSoundAddsAndTextsZeroTheScore)
{
    DocumentLecture d(2, 2);
    PorteeHdl chant = Nommee(d, 0, "Chorus");
    (*chant)->indexInstrument = CreeInstrument(d.partition, 5200, "voice", kSortieZels);
    EXPECT_EQ(ScoreRolePortee(chant, nullptr), -15000 + 2000);

    PorteeHdl texte = Nommee(d, 1, "Melody");
    AjouteNotes(texte, {{60, kNoire, 0}});
    ASSERT_GE(AjouteTexteLignePortee(texte, 1, 0, 0, kNoire - 1, "la"), 0);
    ASSERT_GT((*texte)->nbTextes, 0);
    EXPECT_EQ(ScoreRolePortee(texte, nullptr), 0);
    EXPECT_EQ(EtoilesRolePortee(texte, 3000), 0) << "a staff with texts shows no stars";
}

TEST(ChoixPortees, TheReferencesFirstTextPlacesTheFirstNote)
{
    DocumentLecture d(3, 4);
    PorteeHdl reference = Nommee(d, 0, "Words");
    ASSERT_GE(AjouteTexteLignePortee(reference, 1, 0, kNoire, 2 * kNoire - 1, "la"), 0);
    // The first note at the start of the score, a sixty-fourth too early for
    // the text on the second beat; then one that starts a sixty-fourth
    // after it, near enough.
    PorteeHdl tot = Nommee(d, 1, "Piano");
    AjouteNotes(tot, {{-1, kNoire - 2521, 0}, {60, kNoire, 0}});
    PorteeHdl juste = Nommee(d, 2, "Piano");
    AjouteNotes(juste, {{-1, kNoire + 2520, 0}, {60, kNoire, 0}});
    EXPECT_EQ(ScoreRolePortee(tot, reference), kAutre + kHaut + 2 - 10000);
    EXPECT_EQ(ScoreRolePortee(juste, reference), kAutre + kHaut + 2);
    // A reference without texts marks every candidate down.
    PorteeHdl sansTexte = Nommee(d, 3, "Other");
    EXPECT_EQ(ScoreRolePortee(tot, sansTexte), kAutre + kHaut + 2 - 20000);

    EXPECT_EQ(MeilleurePorteeParRole(d.partition, reference, nullptr), juste);
}

TEST(ChoixPortees, StarsCountWholeThousandsUpToFive)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    const std::pair<int32_t, int16_t> cas[] = {{-17500, 0}, {999, 0}, {1000, 1}, {2502, 2}, {5000, 5}, {7000, 5}};
    for (const auto &c : cas)
        EXPECT_EQ(EtoilesRolePortee(p, c.first), c.second) << c.first;
}

Boolean SaufPremiere(PorteeHdl p) { return EstPorteeCandidateRole(p) && (*p)->index != 0; }

TEST(ChoixPortees, TheBestCandidateIsChosenTheFirstOnEqualScores)
{
    DocumentLecture d(2, 4);
    PorteeHdl piano = Nommee(d, 0, "Piano");
    AjouteNotes(piano, {{60, kNoire, 0}});
    PorteeHdl melodie = Nommee(d, 1, "Melody");
    AjouteNotes(melodie, {{60, kNoire, 0}});
    PorteeHdl melodie2 = Nommee(d, 2, "Melody 2");
    AjouteNotes(melodie2, {{60, kNoire, 0}});
    PorteeHdl dejaTexte = Nommee(d, 3, "Melody 3");
    AjouteTexteLignePortee(dejaTexte, 1, 0, 0, kNoire - 1, "la");

    EXPECT_EQ(MeilleurePorteeParRole(d.partition, nullptr, nullptr), melodie);
    EXPECT_EQ(MeilleurePorteeParRole(d.partition, melodie, nullptr), melodie2) << "the reference is no candidate";
    (*melodie)->dependance = 1;
    (*melodie2)->dependance = 1;
    EXPECT_EQ(MeilleurePorteeParRole(d.partition, nullptr, nullptr), piano)
        << "generated staves are no candidates, and a staff with texts is never preferred";
    (*piano)->dependance = 1;
    EXPECT_EQ(MeilleurePorteeParRole(d.partition, nullptr, SaufPremiere), dejaTexte);
    (*dejaTexte)->dependance = 1;
    EXPECT_EQ(MeilleurePorteeParRole(d.partition, nullptr, nullptr), nullptr);
}

TEST(ChoixPortees, ASingleCandidateIsChosenWithoutADialog)
{
    DocumentLecture d(2, 2);
    PorteeHdl seule = d.Portee(0);
    (*d.Portee(1))->dependance = 5;
    EXPECT_EQ(ChoisitPorteeParRole(d.partition, nullptr, 1, nullptr, false), seule);
    (*seule)->dependance = 2;
    EXPECT_EQ(ChoisitPorteeParRole(d.partition, nullptr, 1, nullptr, false), nullptr);
}

TEST(ChoixPortees, LyricsStavesAreCountedAndTheFirstFound)
{
    DocumentLecture d(2, 3);
    PorteeHdl derniere = d.Portee(0);
    EXPECT_EQ(ComptePorteesParoles(d.partition, &derniere), 0);
    EXPECT_EQ(derniere, nullptr);
    EXPECT_EQ(PremierePorteeParolesAffichees(d.partition), nullptr);
    (*d.Portee(1))->ligneParolesPresente = 1;
    (*d.Portee(2))->ligneParolesPresente = 1;
    EXPECT_EQ(ComptePorteesParoles(d.partition, &derniere), 2);
    EXPECT_EQ(derniere, d.Portee(2));
    EXPECT_EQ(PremierePorteeParolesAffichees(d.partition), d.Portee(1));
}

// Fretted tablatures are those whose code is below the harmonica codes.
TEST(ChoixPortees, OnlyFrettedTablaturesCount)
{
    DocumentLecture d(1, 5);
    const struct {
        int16_t famille;
        bool frettee;
    } cas[] = {{0, true}, {1999, true}, {2000, false}, {2500, false}, {3000, false}};
    for (int16_t k = 0; k < 5; k++) {
        ASSERT_NE(CreeTablaturePortee(d.Portee(k), 0), nullptr);
        (*GetTablaturePortee(d.Portee(k)))->famille = cas[k].famille;
    }
    for (int16_t k = 0; k < 5; k++)
        EXPECT_EQ(EstPorteeSansNiveau(d.Portee(k)) != 0, cas[k].frettee) << cas[k].famille;
    EXPECT_FALSE(EstPorteeSansNiveau(nullptr));
    PorteeHdl derniere = nullptr;
    EXPECT_EQ(CompteTablaturesFrettees(d.partition, &derniere), 2);
    EXPECT_EQ(derniere, d.Portee(1));
}

struct ChoixTablature : DialoguesApplication {};

// The list's rows chosen by the loop's idle hook, then the item it answers.
int16_t gLigneTablature = 0, gItemTablature = 1, gOuvertures = 0;
std::vector<std::string> gLignesTablature;

void ChoisitLigne(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    gOuvertures++;
    DialogPtr dl = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue) {
        gLignesTablature.clear();
        for (int16_t i = 0; i < GetNbLignesListe(l); i++) {
            char texte[kMaxTexteCellule + 1];
            GetTexteLigne(l, i, texte);
            gLignesTablature.push_back(texte);
        }
        DeselectToutesLignes(l);
        SelectLigne(l, gLigneTablature);
    }
    SetChoixDialogueForce(gItemTablature, 0);
}

// One fretted tablature is taken without asking; between two the user
// chooses in a list of their names, and Cancel chooses none.
TEST_F(ChoixTablature, OneIsTakenAndTwoAreAskedFor)
{
    DocumentLecture d(1, 3);
    ASSERT_NE(CreeTablaturePortee(d.Portee(0), 2000), nullptr);
    ASSERT_NE(CreeTablaturePortee(d.Portee(1), 0), nullptr);
    SetNomPortee(d.Portee(1), "Guitar");
    ProcIdleDialogue = ChoisitLigne;
    gOuvertures = 0;
    EXPECT_EQ(ChoisitPorteeTablature(d.partition), d.Portee(1));
    EXPECT_EQ(gOuvertures, 0) << "no dialog for a single one";

    ASSERT_NE(CreeTablaturePortee(d.Portee(2), 0), nullptr);
    SetNomPortee(d.Portee(2), "");
    gLigneTablature = 1;
    gItemTablature = 1;
    EXPECT_EQ(ChoisitPorteeTablature(d.partition), d.Portee(2));
    EXPECT_GT(gOuvertures, 0);
    EXPECT_EQ(gLignesTablature, (std::vector<std::string>{"Guitar", "<...>"}));
    gItemTablature = 2;
    EXPECT_EQ(ChoisitPorteeTablature(d.partition), nullptr) << "cancelled";
}

// A linked group sharing its record is one tablature, listed by its first
// staff: with it alone the save asks nothing, beside another tablature the
// list has two rows.
TEST_F(ChoixTablature, AGroupSharingItsRecordIsOneTablature)
{
    DocumentLecture d(1, 3);
    ASSERT_NE(CreeTablaturePortee(d.Portee(0), 0), nullptr);
    (*GetTablaturePortee(d.Portee(0)))->partage = 1;
    SetNomPortee(d.Portee(0), "Guitar");
    (*d.Portee(0))->roleGroupe = kRoleActif;
    (*d.Portee(0))->lienGroupe = 1;
    (*d.Portee(1))->roleGroupe = kRoleActif;
    ASSERT_EQ(GetNbPorteesGroupe(d.Portee(1)), 2);
    ASSERT_EQ(GetTablaturePortee(d.Portee(1)), GetTablaturePortee(d.Portee(0))) << "the member shares the record";
    ProcIdleDialogue = ChoisitLigne;
    gOuvertures = 0;
    PorteeHdl derniere = nullptr;
    EXPECT_EQ(CompteTablaturesFrettees(d.partition, &derniere), 1);
    EXPECT_EQ(derniere, d.Portee(0));
    EXPECT_EQ(ChoisitPorteeTablature(d.partition), d.Portee(0));
    EXPECT_EQ(gOuvertures, 0) << "no dialog for the group's one tablature";

    ASSERT_NE(CreeTablaturePortee(d.Portee(2), 0), nullptr);
    SetNomPortee(d.Portee(2), "Bass");
    EXPECT_EQ(CompteTablaturesFrettees(d.partition, &derniere), 2);
    EXPECT_EQ(derniere, d.Portee(2));
    gLigneTablature = 1;
    gItemTablature = 1;
    EXPECT_EQ(ChoisitPorteeTablature(d.partition), d.Portee(2));
    EXPECT_EQ(gLignesTablature, (std::vector<std::string>{"Guitar", "Bass"}));
}

} // namespace

}  // namespace bre_choix_portees_test
