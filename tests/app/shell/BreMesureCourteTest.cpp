// Pickup and shortened bars: the offered durations, the signature derived
// from a duration and the insertion, which adds exactly one bar and leaves
// the pushed bar its signature.
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreMenuDurees.h"
#include "ColorManager.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "BreMesureCourte.h"
#include "Dialogs.h"
#include "Events.h"
#include "DialoguesApplicationTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"
#include "ClicPartitionTestSupport.h"
#include "InsertionMesures.h"
#include "MesuresTestSupport.h"
#include "MusiqueTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

namespace bre_mesure_courte_test {

namespace {

std::vector<int32_t> Liste(int32_t longueur, bool entiere)
{
    int32_t l[kMaxDureesMesureCourte];
    const int16_t n = ListeDureesMesureCourte(longueur, entiere, l, kMaxDureesMesureCourte);
    EXPECT_EQ(l[n], -1);
    return std::vector<int32_t>(l, l + n);
}

using P = std::pair<int, int>;

} // namespace

TEST(MesureCourte, OfferedDurations)
{
    const std::vector<int32_t> quatreQuatre = {161280, 141120, 120960, 80640, 70560, 60480,
                                               40320,  35280,  30240,  20160, 10080};
    EXPECT_EQ(Liste(161280, false), quatreQuatre);
    std::vector<int32_t> avecMesure = quatreQuatre;
    avecMesure.insert(avecMesure.begin(), 161280);
    EXPECT_EQ(Liste(161280, true), avecMesure);
    // 3/8: 60480; largest power step 40320, then 20160.
    EXPECT_EQ(Liste(60480, false), (std::vector<int32_t>{40320, 35280, 30240, 20160, 10080}));
    // A sixteenth is offered even in a shorter bar.
    EXPECT_EQ(Liste(5040, false), (std::vector<int32_t>{10080}));
}

TEST(MesureCourte, SignatureOfADuration)
{
    struct Cas {
        int16_t num, den;
        int32_t duree;
        P attendu;
    };
    const Cas cas[] = {
        {4, 4, 30240, {3, 16}},  // 4 -> 8 -> 16
        {4, 4, 80640, {2, 4}},   // a whole number of quarters
        {4, 4, 10080, {1, 16}},
        {6, 8, 40320, {2, 8}},
        {4, 4, 35280, {7, 32}},
    };
    for (const Cas &c : cas) {
        RecSignature s;
        FabriqueSignature(c.num, c.den, &s);
        SignatureMesure t;
        SignatureMesureCourte(&s.bloc, c.duree, &t);
        EXPECT_EQ(P(t.numerateurAffiche, t.denominateurAffiche), c.attendu) << c.duree;
        EXPECT_EQ(P(t.numerateur, t.denominateur), c.attendu) << c.duree;
    }
}

TEST(MesureCourte, InsertionAddsOneShortBarAndKeepsThePushedSignature)
{
    DocumentClicPartition f(4, 2);
    InsereMesureCourte(f.doc, 0, 30240);
    EXPECT_EQ((*f.partition)->nbMesures, 5);
    EXPECT_EQ(Signatures(f.partition), (std::vector<P>{{3, 16}, {4, 4}, {4, 4}, {4, 4}, {4, 4}}));
    EXPECT_EQ(GetDureeMesure(f.partition, 0), 30240);
    EXPECT_EQ(GetDureeMesure(f.partition, 1), 161280);
    EXPECT_EQ(Bar(f.partition, 0).afficheSignature, 1);

    // In the middle, the bar after the short one is 4/4 again.
    InsereMesureCourte(f.doc, 2, 80640);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    EXPECT_EQ(Signatures(f.partition), (std::vector<P>{{3, 16}, {4, 4}, {2, 4}, {4, 4}, {4, 4}, {4, 4}}));

    // A bar index past the end goes before the last bar.
    InsereMesureCourte(f.doc, 400, 40320);
    EXPECT_EQ((*f.partition)->nbMesures, 7);
    EXPECT_EQ(Signatures(f.partition)[5], P(1, 4));
    EXPECT_EQ(Signatures(f.partition)[6], P(4, 4));
}

namespace {

struct DialogueMesureCourteX : DialoguesApplication {};

int16_t gReponse = 1;
void Repond(ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(gReponse, 0); }

} // namespace

TEST_F(DialogueMesureCourteX, ABarPastTheEndIsClampedAndTheBarLengthPreselected)
{
    DocumentClicPartition f(4, 1);
    ProcIdleDialogue = Repond;
    gReponse = 1;
    int16_t mesure = 400;
    int32_t duree = 0;
    ASSERT_TRUE(DialogueMesureCourte(f.doc, &mesure, &duree, false));
    EXPECT_EQ(mesure, 3);
    EXPECT_EQ(duree, 161280);

    gReponse = 2;
    mesure = 1;
    EXPECT_FALSE(DialogueMesureCourte(f.doc, &mesure, &duree, true));
    EXPECT_EQ(mesure, 1);
    EXPECT_FALSE(CommandeMesureCourte(f.doc, 1));
    EXPECT_EQ((*f.partition)->nbMesures, 4);
}

namespace {

// The ink of item 4 (the chosen duration drawn as a note): dark pixels,
// and pixels of a colour, which a grey frame and a black note never have.
struct Encre {
    int noires = 0, couleurs = 0;
    std::vector<bool> masque;
};
Encre gEncres[2];
int gPasse = 0;

Encre LitEncre(DialogPtr d)
{
    Encre e;
    Rect r;
    GetRectItem(d, 4, &r);
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    for (int16_t v = (int16_t)(r.top - 1); v <= r.bottom; v++)
        for (int16_t h = (int16_t)(r.left - 1); h <= r.right; h++) {
            RGBColor c;
            GetCPixel(h, v, &c);
            const int hi = std::max({c.red, c.green, c.blue}) >> 8, lo = std::min({c.red, c.green, c.blue}) >> 8;
            const bool noir = hi < 96;
            e.noires += noir;
            e.couleurs += hi - lo > 48;
            e.masque.push_back(noir);
        }
    _SetPort(avant);
    return e;
}

// First pass: the preselected whole bar; second: a half note chosen.
void RegardeDurees(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (gPasse == 0) {
        DrawDialog(d);
        gEncres[0] = LitEncre(d);
        SetMenuDurees(80640);
        RedessineItem(d, 4);
        gEncres[1] = LitEncre(d);
        gPasse = 1;
        SetChoixDialogueForce(1, 0);
    }
}

} // namespace

// The dialog shows the chosen duration as a note beside its selector, in a
// grey frame, and follows the selector.
TEST_F(DialogueMesureCourteX, TheChosenDurationIsDrawnAsANote)
{
    PrepareMusique();
    ASSERT_TRUE(TeloInitColorManager());
    DocumentClicPartition f(4, 1);
    ProcIdleDialogue = RegardeDurees;
    gPasse = 0;
    int32_t duree = 0;
    ASSERT_TRUE(DialogueMesureCourte(f.doc, nullptr, &duree, true));
    EXPECT_EQ(duree, 80640);
    for (const Encre &e : gEncres) {
        EXPECT_GT(e.noires, 20) << "a note is drawn";
        EXPECT_EQ(e.couleurs, 0) << "the frame is grey and white";
    }
    EXPECT_NE(gEncres[0].masque, gEncres[1].masque) << "the half note replaces the whole note";
}

}  // namespace bre_mesure_courte_test
