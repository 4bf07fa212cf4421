// The sound-set chooser: Apply hands the selected set over at once and
// stays open, Cancel afterwards answers "cancelled" while what Apply did
// stays, OK gives the selected set, and the arrow keys move the selection.
// Without an apply routine there is no Apply button.
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "ChoixJeuSons.h"
#include "Dialogs.h"
#include "DialoguesApplicationTestSupport.h"
#include "Events.h"
#include "KitsPercussion.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace choix_jeu_sons_test {

namespace {

std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;
std::vector<int16_t> gAppliques;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gEtape >= gEtapes.size()) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    const int16_t item = gEtapes[gEtape++](c->dialogue);
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

void Applique(PartitionHdl, int16_t jeu) { gAppliques.push_back(jeu); }

ListHandle Liste(DialogPtr d)
{
    DialogPtr dl = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    return n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d ? l : nullptr;
}

// Selects the row of the set and answers with the item.
std::function<int16_t(DialogPtr)> Ligne(int16_t ligne, int16_t item)
{
    return [ligne, item](DialogPtr d) {
        if (ListHandle l = Liste(d)) {
            DeselectToutesLignes(l);
            SelectLigne(l, ligne);
        }
        return item;
    };
}

struct ChoixJeuSonsX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitListeKits(); // sets 0, 8, 16, 24, 25, 26, 32, 40, 48, 56
        gEtapes.clear();
        gEtape = 0;
        gAppliques.clear();
        ProcIdleDialogue = JoueEtapes;
    }
};

} // namespace

TEST_F(ChoixJeuSonsX, ApplyHandsTheSetOverAndCancelKeepsWhatItDid)
{
    int16_t selection = -2;
    bool appliquerVisible = false;
    gEtapes = {[&](DialogPtr d) {
                   selection = Liste(d) ? GetLigneSelectionnee(Liste(d)) : -3;
                   Rect r;
                   GetRectItem(d, kItemAppliquerJeuSons, &r);
                   appliquerVisible = r.left < 4000;
                   return (int16_t)0;
               },
               Ligne(2, kItemAppliquerJeuSons), Ligne(3, 2)};
    EXPECT_EQ(DialogueChoixJeuSons(nullptr, 26, Applique), kJeuSonsAnnule);
    EXPECT_EQ(selection, 5) << "the row of set 26";
    EXPECT_TRUE(appliquerVisible);
    EXPECT_EQ(gAppliques, std::vector<int16_t>{16});

    gEtape = 0;
    gEtapes = {Ligne(1, 1)};
    EXPECT_EQ(DialogueChoixJeuSons(nullptr, 0, Applique), 8u);
    EXPECT_EQ(gAppliques, (std::vector<int16_t>{16, 8})) << "OK applies too";
}

TEST_F(ChoixJeuSonsX, WithoutAnApplyRoutineTheKitIsChosenWithTheArrowKeys)
{
    bool appliquerVisible = true;
    gEtapes = {[&](DialogPtr d) {
                   Rect r;
                   GetRectItem(d, kItemAppliquerJeuSons, &r);
                   appliquerVisible = r.left < 4000;
                   PostEvent(keyDown, (uint64_t)0x1F | ((uint64_t)0x7D << 8)); // down arrow
                   return (int16_t)0;
               },
               [](DialogPtr) { return (int16_t)0; }, [](DialogPtr) { return (int16_t)1; }};
    EXPECT_EQ(ChoisitKitBatterie(nullptr, 8, nullptr), 16);
    EXPECT_FALSE(appliquerVisible);

    gEtape = 0;
    gEtapes = {[](DialogPtr) { return (int16_t)2; }};
    EXPECT_EQ(ChoisitKitBatterie(nullptr, 8, nullptr), -1);
}

}  // namespace choix_jeu_sons_test
