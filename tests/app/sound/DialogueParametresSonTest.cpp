// The parameter knob dialog: its layout from the number of knobs,
// checkboxes and pop-ups, and that only OK writes the targets, even after
// a trial.
#include "DialogueParametresSon.h"
#include "ElementsTestSupport.h"
#include "AttributsElement.h"
#include "BreMarquesElement.h"
#include "BrePotard.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreMenuDurees.h"
#include "DialoguesApplicationTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <vector>

namespace dialogue_parametres_son_test {

namespace {

struct DialogueParametresX : DialoguesApplication {};

struct Vu {
    int16_t hauteur = 0;
    std::vector<int16_t> caches;
    Rect annuler{}, ok{}, essai{}, presets{}, case0{}, potard0{}, potard1{};
};
Vu gVu;
std::vector<int16_t> gItems;
size_t gEtape;
int16_t gNouvelleValeur;

void Observe(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (gEtape == 0) {
        gVu.hauteur = (int16_t)(d->port.portRect.bottom - d->port.portRect.top);
        gVu.caches.clear();
        for (int16_t item = 5; item <= 19; item++)
            if (!EstItemVisible(d, item))
                gVu.caches.push_back(item);
        GetRectItem((WindowPtr)d, 2, &gVu.annuler);
        GetRectItem((WindowPtr)d, 1, &gVu.ok);
        GetRectItem((WindowPtr)d, 4, &gVu.essai);
        GetRectItem((WindowPtr)d, 3, &gVu.presets);
        GetRectItem((WindowPtr)d, 10, &gVu.case0);
        GetRectItem((WindowPtr)d, 5, &gVu.potard0);
        GetRectItem((WindowPtr)d, 6, &gVu.potard1);
        // The user turns the first knob and ticks the checkbox.
        SetValeurControle(d, 5, gNouvelleValeur);
    }
    if (gEtape < gItems.size())
        SetChoixDialogueForce(gItems[gEtape], 0);
    gEtape++;
}

void Joue(std::vector<int16_t> items)
{
    gItems = std::move(items);
    gEtape = 0;
    ProcIdleDialogue = Observe;
}

} // namespace

TEST_F(DialogueParametresX, TwoKnobsAndOneCheckboxLayOutTheDialog)
{
    int16_t delai = 100, rampe = 200;
    uint8_t actif = 0;
    gNouvelleValeur = 300;
    Joue({10, 1}); // tick the checkbox, then OK
    ASSERT_TRUE(DialogueParametresSon(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 1, 206, &delai, 207,
                                      &rampe, 1001, (int16_t *)&actif, -1));
    // Slider rows 44 high (title, track and value): 2 x 44 + 1 x 22 of
    // content, and 78 more.
    EXPECT_EQ(gVu.hauteur, 88 + 22 + 78);
    EXPECT_EQ(gVu.caches, (std::vector<int16_t>{7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    const int16_t contenu = 110, demi = 230; // the dialog is 460 wide
    EXPECT_EQ(gVu.annuler.top, contenu + 50);
    EXPECT_EQ(gVu.annuler.left, demi - 110);
    EXPECT_EQ(gVu.ok.left, demi + 20);
    EXPECT_EQ(gVu.presets.left, 8);
    EXPECT_EQ(gVu.presets.top, contenu + 50);
    EXPECT_EQ(gVu.case0.top, 88 + 16);
    EXPECT_EQ(gVu.case0.left, 16);
    // The sliders one under the other, the first one's title clear of the
    // dialog's top.
    EXPECT_EQ(gVu.potard0.top, 6);
    EXPECT_EQ(gVu.potard1.top, 6 + 44);
    EXPECT_EQ(delai, 300);
    EXPECT_EQ(rampe, 200);
    EXPECT_EQ(actif, 1);
}

TEST_F(DialogueParametresX, CancelAfterATrialLeavesEveryValue)
{
    SetAlertesAutomatiques(true);
    Instrument instrument;
    memset(&instrument, 0, sizeof instrument);
    InitInstrument(&instrument);
    instrument.alloue = 1;
    int16_t vibrato[4] = {10, 20, 30, 40};
    uint8_t actif = 1;
    gNouvelleValeur = 900;
    Joue({10, 4, 2}); // untick, try, cancel
    EXPECT_FALSE(DialogueParametresSon(nullptr, &instrument, nullptr, nullptr, 0, nullptr, nullptr, 1, 206,
                                       &vibrato[0], 207, &vibrato[1], 208, &vibrato[2], 209, &vibrato[3], 1001,
                                       (int16_t *)&actif, -1));
    EXPECT_EQ(gVu.caches, (std::vector<int16_t>{9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(vibrato[0], 10);
    EXPECT_EQ(vibrato[1], 20);
    EXPECT_EQ(vibrato[2], 30);
    EXPECT_EQ(vibrato[3], 40);
    EXPECT_EQ(actif, 1);
}

namespace {

int16_t gReponse220;
int16_t Repond220(int16_t genre, int16_t id, const char *)
{
    return genre == kReponseAlerteRessource && id == 220 ? gReponse220 : 1;
}

// The address of parameter word k of a record, as a mark's dialog targets it.
int16_t *Mot(AttributsElement *a, int16_t k)
{
    return (int16_t *)((uint8_t *)a + offsetof(AttributsElement, parametresA) + 2 * k);
}

} // namespace

// A kind-43 mark's dialog edits W33 and W35 of its quarter note's record;
// the user keeps defaults for kinds 43 (W33 5, W35 7) and 57. The presets
// answers: 1 leaves the knob as turned, 2 reloads the factory W33 (a
// quarter's 16) and the user's W35 (W33 is kept, not laid over), 3
// forgets kind 43's defaults and reloads the factory W33 only, 4 forgets
// every kind's.
TEST_F(DialogueParametresX, PresetsForgetAndReloadTheMarkSettings)
{
    SetProcReponseAlerte(Repond220);
    EltPortee note;
    memset(&note, 0, sizeof note);
    note.hauteur = 60;
    note.velocite = 64;
    note.duree = 40320;
    note.longueurJouee = 100.0f;

    struct Cas {
        int16_t reponse;
        std::vector<uint16_t> genresGardes;
        int16_t attendu33, attendu35;
    };
    const Cas cas[] = {{1, {43, 57}, 300, 200}, {2, {43, 57}, 16, 7}, {3, {57}, 16, 200}, {4, {}, 16, 200}};
    for (const Cas &c : cas) {
        AttributsElement defauts;
        InitAttributsElement(nullptr, &defauts);
        *Mot(&defauts, 33) = 5;
        *Mot(&defauts, 35) = 7;
        OublieReglagesMarques();
        EnregistreReglageMarque(&defauts, 43);
        EnregistreReglageMarque(&defauts, 57);
        AttributsElement a;
        InitAttributsElement(nullptr, &a);
        *Mot(&a, 33) = 100;
        *Mot(&a, 35) = 200;
        gReponse220 = c.reponse;
        gNouvelleValeur = 300;
        Joue({3, 1}); // knob turned to 300, presets, OK
        ASSERT_TRUE(DialogueParametresSon(nullptr, nullptr, nullptr, nullptr, 43, &note, &a, 1, 206, Mot(&a, 33), 207,
                                          Mot(&a, 35), -1));
        std::vector<uint16_t> gardes;
        ReglageMarque r;
        for (int32_t k = 0; GetReglageMarqueIndex(k, &r); k++)
            gardes.push_back(r.genre);
        EXPECT_EQ(gardes, c.genresGardes) << c.reponse;
        EXPECT_EQ(*Mot(&a, 33), c.attendu33) << c.reponse;
        EXPECT_EQ(*Mot(&a, 35), c.attendu35) << c.reponse;
    }
    AbandonneReglagesMarques();
    SetProcReponseAlerte(nullptr);
}

namespace {

std::vector<float> gDecalagesEssai;
void NoteDecalages(PartitionHdl, PorteeHdl portee)
{
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    gDecalagesEssai = {e[0].decalageArpege, e[1].decalageArpege, e[2].decalageArpege};
}

} // namespace

// An arpeggio's step tried at 50 spreads the staff's chord for the trial;
// Cancel leaves the chord spread by the step it keeps (20).
TEST_F(DialogueParametresX, ATrialSpreadsTheChordAndCancelPutsItBack)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 40320, 0}, {64, 40320, 0}, {67, 40320, 0}});
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    e[0].drapeaux |= kDrapeauAccord;
    e[1].drapeaux |= kDrapeauAccord;
    ASSERT_EQ(AjouteMarqueElement(f.portee, 0, 98, 0, 0, 0, false), 0);
    AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    ASSERT_NE(a, nullptr);
    a->arpegePas = 20;
    AppliqueParametresMarque(f.portee, 98, &e[0]);
    ASSERT_EQ(e[2].decalageArpege, 40.0f);

    gDecalagesEssai.clear();
    gNouvelleValeur = 50;
    Joue({4, 2}); // step turned to 50, try, cancel
    int16_t *pas = (int16_t *)((uint8_t *)a + offsetof(AttributsElement, arpegePas));
    EXPECT_FALSE(DialogueParametresSon(f.partition, nullptr, f.portee, NoteDecalages, 98, &e[0], a, 1, 206, pas, -1));
    e = (EltPortee *)*(*f.portee)->elements;
    EXPECT_EQ(gDecalagesEssai, (std::vector<float>{0, 50, 100})) << "the trial plays the step tried";
    EXPECT_EQ(GetAttributsElementIndex(f.portee, 0)->arpegePas, 20);
    EXPECT_EQ(e[1].decalageArpege, 20.0f);
    EXPECT_EQ(e[2].decalageArpege, 40.0f);
}

}  // namespace dialogue_parametres_son_test

