// The header and footer editor on the test's own display: the default
// footer's copyright sign is drawn as the one character it is, in a field
// with the focus and in one without, its title is the block's own, and OK
// gives back the commands byte for byte.
#include "SENTETES.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreItems.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "FenetresDocumentTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "MusiqueTestSupport.h"
#include "QuickDraw.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sentetes_dialogue_test {

namespace {

enum { kOK = 1, kChamps = 3, kGauche = 4, kCentre = 5, kApercu = 10 };

// The dark pixels of an item's rectangle, row by row, a column margin left
// out at both sides (a caret may stand there).
std::vector<bool> Encre(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    std::vector<bool> encre;
    for (int16_t y = (int16_t)(r.top + 2); y < r.bottom - 2; y++)
        for (int16_t x = (int16_t)(r.left + 4); x < r.right - 4; x++) {
            RGBColor c;
            GetCPixel(x, y, &c);
            encre.push_back(c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000);
        }
    _SetPort(avant);
    return encre;
}

int Compte(const std::vector<bool> &v)
{
    int n = 0;
    for (bool b : v)
        n += b;
    return n;
}

struct Vu {
    std::string titre;
    std::vector<bool> sansFocus, avecFocus;
    int champs = 0, apercu = 0;
};
Vu gVu;

// First turn: the centre command drawn without the focus, then with it;
// the field button and the preview as the window shows them; then OK.
void Releve(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = c->dialogue;
    char titre[256] = "";
    CarboniseGetDialogTitle(d, titre);
    gVu.titre = titre;
    DrawDialog(d);
    gVu.sansFocus = Encre(d, kCentre);
    gVu.champs = Compte(Encre(d, kChamps));
    gVu.apercu = Compte(Encre(d, kApercu));
    SelIText(d, kCentre, 0, 0);
    DrawDialog(d);
    gVu.avecFocus = Encre(d, kCentre);
    SelIText(d, kGauche, 0, 0);
    SetChoixDialogueForce(kOK, 0);
}

struct EditeurEntete : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OuvreFenetresDocuments(x));
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        PrepareMusique(); // the text fonts too
        gVu = Vu{};
        ProcIdleDialogue = Releve;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        SetNomUtilisateurEntete(nullptr);
        FermeToutesFenetres();
    }
};

} // namespace

TEST_F(EditeurEntete, TheDefaultFooterShowsItsCopyrightSignAndComesBackWhole)
{
    SetNomUtilisateurEntete("Ana N\xC3\xBA\xC3\xB1" "ez");
    EnteteBasDePage pied;
    InitEnteteBasDePageDefaut(&pied, true);
    ASSERT_STREQ(pied.commandes[1], "\xC2\xA9 $Y Ana N\xC3\xBA\xC3\xB1" "ez");
    const EnteteBasDePage avant = pied;
    ASSERT_TRUE(DialogueEnteteBasDePage(nullptr, &pied, false));
    EXPECT_EQ(gVu.titre, "Page Footer");
    EXPECT_EQ(memcmp(pied.commandes, avant.commandes, sizeof pied.commandes), 0) << pied.commandes[1];
    ASSERT_FALSE(gVu.sansFocus.empty());
    EXPECT_GT(Compte(gVu.sansFocus), 20);
    // The field with the focus draws its text through the editor, which
    // reads UTF-8; without the focus the same glyphs must show.
    EXPECT_EQ(gVu.sansFocus, gVu.avecFocus)
        << Compte(gVu.sansFocus) << " dark pixels without the focus, " << Compte(gVu.avecFocus) << " with it";
    EXPECT_GT(gVu.champs, 20) << "the field button shows its title";
    EXPECT_GT(gVu.apercu, 20) << "the preview shows the footer with its holder";
}

}  // namespace sentetes_dialogue_test
