// The system voice chooser on the test's own display: the pitch range's
// sliders keep low below high by dragging the other along, OK copies the
// block back into the staff and marks the document, Cancel leaves the
// staff as it was; the platform here offers no speech voice, so the list
// is empty whatever the filter and Test speaks nothing.
#include "BreVoixSysteme.h"

#include "BreDialogue.h"
#include "BreListes.h"
#include "BrePotard.h"
#include "Dialogs.h"
#include "DialoguesApplicationTestSupport.h"
#include "LectureTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace bre_voix_systeme_test {

namespace {

enum { kOK = 1, kAnnule = 2 };

std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;
std::vector<int16_t> gLus;
int16_t gLignes = -1;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    const int16_t item = gEtape < gEtapes.size() ? gEtapes[gEtape++](c->dialogue) : (int16_t)kAnnule;
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

// A slider moved to a value, then answered.
std::function<int16_t(DialogPtr)> Curseur(int16_t item, int16_t valeur)
{
    return [item, valeur](DialogPtr d) {
        SetValeurControle(d, item, valeur);
        return item;
    };
}

// What both range sliders show, then the item.
std::function<int16_t(DialogPtr)> LitCurseurs(int16_t item)
{
    return [item](DialogPtr d) {
        gLus = {GetShortPotard(d, kItemVoixBas), GetShortPotard(d, kItemVoixHaut)};
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        gLignes = n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d ? GetNbLignesListe(l) : (int16_t)-1;
        return item;
    };
}

struct VoixSystemeX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gEtape = 0;
        gLus.clear();
        gLignes = -1;
        ProcIdleDialogue = JoueEtapes;
    }
};

// Low dragged above high takes high along; high dragged below low takes
// low along; OK keeps the range in the staff and marks the document.
TEST_F(VoixSystemeX, TheRangeSlidersDragEachOtherAlong)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.valeurs[1] = 140;
    (*p)->chanteur.valeurs[2] = 300;
    d.doc->modifie = 0;
    gEtapes = {Curseur(kItemVoixBas, 400), LitCurseurs(0), Curseur(kItemVoixHaut, 100), LitCurseurs(kOK)};
    gEtapes[1] = [](DialogPtr dl) {
        LitCurseurs(0)(dl);
        EXPECT_EQ(gLus, (std::vector<int16_t>{400, 400})) << "high follows low up";
        return (int16_t)0;
    };
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ(gLus, (std::vector<int16_t>{100, 100})) << "low follows high down";
    EXPECT_EQ((*p)->chanteur.valeurs[1], 100);
    EXPECT_EQ((*p)->chanteur.valeurs[2], 100);
    EXPECT_NE(d.doc->modifie, 0);
}

// Switches and a slider changed, then Cancel: the staff's block is byte for
// byte as it was and the document unmarked. The same changes with OK: the
// switch off and the gender filter set are kept.
TEST_F(VoixSystemeX, CancelLeavesTheStaffAndOkKeepsTheSwitches)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.actif = 1;
    (*p)->chanteur.valeurs[0] = kGenreVoixTous;
    d.doc->modifie = 0;
    const ReglagesChanteur avant = (*p)->chanteur;
    auto item = [](int16_t i) { return [i](DialogPtr) { return i; }; };
    gEtapes = {item(kItemFiltreGenre), item(kItemGenre2), Curseur(kItemVoixDebit, 250), item(kItemVoixSysteme),
               item(kAnnule)};
    EXPECT_FALSE(DialogueLangueVoix(p));
    EXPECT_EQ(memcmp(&avant, &(*p)->chanteur, sizeof avant), 0);
    EXPECT_EQ(d.doc->modifie, 0);

    gEtape = 0;
    gEtapes[4] = item(kOK);
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ((*p)->chanteur.actif, 0);
    EXPECT_EQ((*p)->chanteur.valeurs[0], 2) << "the second gender's code";
    EXPECT_EQ((*p)->chanteur.valeurs[3], 250);
}

// With no speech voice on the platform the list is empty, with or without
// a language filter, and Test speaks nothing; the dialog still closes.
TEST_F(VoixSystemeX, WithoutVoicesTheListIsEmptyAndTestIsSilent)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.actif = 1;
    snprintf((*p)->chanteur.nom2, sizeof (*p)->chanteur.nom2, "%s", "Klingon");
    gEtapes = {[](DialogPtr) { return (int16_t)kItemTestVoix; }, LitCurseurs(kOK)};
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ(gLignes, 0);
    EXPECT_STREQ((*p)->chanteur.nom2, "Klingon") << "no voice chosen: the filter stays";
}

} // namespace

}  // namespace bre_voix_systeme_test
