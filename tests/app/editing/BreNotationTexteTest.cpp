// Short notation strings: the note values, dots and tuplets the element
// list handed to the drawer holds, the shared settings, and an accidental
// alone drawn with a width of 0.
#include "BreNotationTexte.h"

#include "BREPOBJ.h"
#include "BreNotationTexteProvisoire.h"

#include <gtest/gtest.h>

namespace bre_notation_texte_test {

TEST(NotationTexte, ValuesDotsAndTupletsGiveTheDurationsHandedToTheDrawer)
{
    const struct {
        const char *texte;
        uint32_t duree;
    } cas[] = {
        {"8.", 30240}, {"4:3", 26880}, {"16..", 17640}, {"3", 40320}, {"0", 322560},
        {"1", 161280}, {"2:3:4", 107520}, {"128", 1260},
    };
    for (const auto &c : cas) {
        VideTraceNotationTexte();
        EXPECT_EQ(DessineNotationTexte(c.texte, 1.0f), 12) << c.texte;
        const TraceNotationTexte *t = GetTraceNotationTexte();
        ASSERT_EQ(t->nbElements, 1) << c.texte;
        EXPECT_EQ(t->durees[0], c.duree) << c.texte;
        EXPECT_EQ(t->hauteurs[0], 60);
    }
}

TEST(NotationTexte, SpacesAndPlusEndNotesAndSettingsApplyToTheirNote)
{
    NotationTexte n;
    ASSERT_TRUE(AnalyseNotationTexte("[8# 8b]+4R W3 G0 B V-5", 1.0f, &n));
    ASSERT_EQ(n.nb, 3);
    const EltPortee *e = (const EltPortee *)*n.elements;
    EXPECT_EQ(e[0].orthographe, 1);
    EXPECT_EQ(e[1].orthographe, 3);
    EXPECT_TRUE(e[0].drapeaux & kDrapeauLie);
    EXPECT_TRUE(e[1].drapeaux & kDrapeauLie) << "the beam goes on to the closing bracket";
    EXPECT_FALSE(e[2].drapeaux & kDrapeauLie);
    EXPECT_EQ(e[2].hauteur, kHauteurSilence);
    EXPECT_EQ(n.espaceW, 7);
    EXPECT_EQ(n.espaceG, 1);
    EXPECT_TRUE(n.joint);
    EXPECT_EQ(n.decalageV, -5);
    const ReglageNoteTexte *r = (const ReglageNoteTexte *)*n.reglages;
    EXPECT_EQ(r[0].codeNolet, 0);
    LibereNotationTexte(&n);

    ASSERT_TRUE(AnalyseNotationTexte("4:20 8:3:2 cFF0000", 1.0f, &n));
    ASSERT_EQ(n.nb, 2);
    r = (const ReglageNoteTexte *)*n.reglages;
    EXPECT_STREQ(r[0].marqueNolet, "/") << "a tuplet over 15 shows a slash";
    EXPECT_EQ(((const EltPortee *)*n.elements)[0].duree, 40320u * 2 / 15);
    EXPECT_EQ(r[1].drapeauxNolet, 3);
    EXPECT_EQ(r[1].codeNolet, 1022);
    EXPECT_STREQ(r[1].marqueNolet, "3:2");
    EXPECT_EQ(n.couleur, 0xFF0000u);
    LibereNotationTexte(&n);

    // The width counts the vertical shift's size.
    VideTraceNotationTexte();
    EXPECT_EQ(DessineNotationTexte("4 4 v-8", 1.0f), 2 * 12 + 8);
}

TEST(NotationTexte, AnAccidentalAloneIsDrawnAndGivesNoWidth)
{
    VideTraceNotationTexte();
    EXPECT_EQ(DessineNotationTexte("#", 1.0f), 0);
    EXPECT_EQ(GetTraceNotationTexte()->nbElements, 0);
    EXPECT_EQ(GetTraceNotationTexte()->nbAlterations, 1);
    EXPECT_EQ(GetTraceNotationTexte()->alteration, 1);
    EXPECT_EQ(DessineNotationTexte("", 1.0f), 0);
    EXPECT_EQ(DessineNotationTexte("zz", 1.0f), 0);
    EXPECT_EQ(GetTraceNotationTexte()->nbAlterations, 1) << "no accidental, nothing drawn";
}

}  // namespace bre_notation_texte_test
