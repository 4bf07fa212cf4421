// The parameter knob dialog: its layout from the number of knobs,
// checkboxes and pop-ups, and that only OK writes the targets, even after
// a trial.
#include "DialogueParametresSon.h"
#include "DialogueParametresSonProvisoire.h"
#include "AttributsElement.h"
#include "BreMarquesElement.h"
#include "BrePotard.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDialogueProvisoire.h"
#include "BreMenuDurees.h"
#include "DialoguesApplicationTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DialogueParametresX : DialoguesApplication {};

struct Vu {
    int16_t hauteur = 0;
    std::vector<int16_t> caches;
    Rect annuler{}, ok{}, essai{}, presets{}, case0{};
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

// The reload stands in here: it puts the kind's defaults into the values
// the dialog edits. Forgetting acts on the real table of mark defaults.
static int16_t *gValeursMarque;
void RechargeParametresMarque(int16_t, EltPortee *)
{
    gValeursMarque[0] = 11;
    gValeursMarque[1] = 22;
}

namespace {

int16_t gReponse220;
int16_t Repond220(int16_t genre, int16_t id, const char *)
{
    return genre == kReponseAlerteRessource && id == 220 ? gReponse220 : 1;
}

} // namespace

TEST_F(DialogueParametresX, PresetsForgetAndReloadTheMarkSettings)
{
    SetProcReponseAlerte(Repond220);
    struct Cas {
        int16_t reponse;
        std::vector<uint16_t> genresGardes;
        int16_t attendu0;
    };
    const Cas cas[] = {{1, {7, 8}, 300}, {2, {7, 8}, 11}, {3, {8}, 11}, {4, {}, 11}};
    AttributsElement parametres;
    InitAttributsElement(nullptr, &parametres);
    for (const Cas &c : cas) {
        OublieReglagesMarques();
        EnregistreReglageMarque(&parametres, 7);
        EnregistreReglageMarque(&parametres, 8);
        int16_t valeurs[2] = {100, 200};
        gValeursMarque = valeurs;
        gReponse220 = c.reponse;
        gNouvelleValeur = 300;
        Joue({3, 1}); // knob turned to 300, presets, OK
        ASSERT_TRUE(DialogueParametresSon(nullptr, nullptr, nullptr, nullptr, 7, nullptr, nullptr, 1, 206,
                                          &valeurs[0], 207, &valeurs[1], -1));
        std::vector<uint16_t> gardes;
        ReglageMarque r;
        for (int32_t k = 0; GetReglageMarqueIndex(k, &r); k++)
            gardes.push_back(r.genre);
        EXPECT_EQ(gardes, c.genresGardes) << c.reponse;
        EXPECT_EQ(valeurs[0], c.attendu0) << c.reponse;
        EXPECT_EQ(valeurs[1], c.reponse == 1 ? 200 : 22) << c.reponse;
    }
    SetProcReponseAlerte(nullptr);
}
