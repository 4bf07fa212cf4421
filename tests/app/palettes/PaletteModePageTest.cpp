// The page-mode palette's entry points: nothing registers the palette, so
// opening it answers 0 and opens nothing, and the updates the zoom, scroll
// and layout code send change nothing, with a score window and without.
#include "BrePaletteModePage.h"

#include "BreDocument.h"
#include "BreFenetresProvisoire.h"
#include "BrePalettes.h"
#include "FenetresDocumentTestSupport.h"

#include <gtest/gtest.h>

namespace palette_mode_page_test {

namespace {

int PalettesOuvertes()
{
    int n = 0;
    for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
        n += p->ouverte != 0;
    return n;
}

} // namespace

TEST(PaletteModePage, EntryPointsAnswerAsForAnAbsentPalette)
{
    XvfbDisplay x;
    ASSERT_NO_FATAL_FAILURE(OuvreFenetresDocuments(x, 1024, 768));
    ASSERT_EQ(GetPaletteParId(kIdPaletteModePage), nullptr);
    const Rect r = {400, 100, 464, 500};
    for (int avecDocument = 0; avecDocument < 2; avecDocument++) {
        SDoc *doc = nullptr;
        PartitionHdl partition = nullptr;
        if (avecDocument) {
            CreeFenetrePartition(&doc, &partition, 4, 1);
            MontreFenetreDocument(doc, true);
            ASSERT_EQ(GetFrontDocument(), doc);
        }
        const int ouvertes = PalettesOuvertes();
        EXPECT_EQ(OuvrePaletteModePage(&r), 0) << "document " << avecDocument;
        EXPECT_EQ(OuvrePaletteModePage(nullptr), 0);
        MetAJourPaletteModePage();
        EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "no palette follows the front document";
        EffaceDocumentPalettePage();
        EXPECT_EQ(GetDocumentPalettePage(), nullptr);
        EXPECT_EQ(PalettesOuvertes(), ouvertes);
        EXPECT_EQ(GetPaletteParId(kIdPaletteModePage), nullptr);
    }
    FermeToutesFenetres();
}

}  // namespace palette_mode_page_test
