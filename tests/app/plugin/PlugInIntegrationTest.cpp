// The embedding set-up's attribute text for its choices and its settings
// file: the defaults, the title band off, commands and the page off, and
// the file written and read back (its "Extra" cut to 255 characters).
#include "BreDossiers.h"
#include "BreRessources.h"
#include "Memory.h"
#include "Resources.h"
#include "PlugInIntegration.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace plug_in_integration_test {

namespace {

// Checks the embedding settings in three ways: as attribute text, through their file, and against
// the dialog resource they are edited in. The first two tests fill a ReglageIntegration with
// PlugInDefautsIntegration and then change single fields, so an expectation shows only what those
// fields do. The file test writes into the settings folder and reads the same path back, and the
// dialog test walks the raw item list from the program's resource file.
TEST(ReglageIntegrationPlugIn, TheAttributeTextFollowsTheChoices)
{
    struct Cas {
        const char *nom;
        void (*regle)(ReglageIntegration *);
        const char *attendu;
    };
    const Cas cas[] = {
        {"defaults", [](ReglageIntegration *) {}, "width=500 height=40 displayname=on next=on"},
        {"title band off",
         [](ReglageIntegration *r) {
             // With the title band off, its own switches are no longer written: duration and time
             // are cleared here too, yet neither duration=off nor displaytime=off appears, unlike
             // in the next case.
             r->coche[kItemTitreIntegration] = 0;
             r->coche[kItemDureeIntegration] = r->coche[kItemTempsIntegration] = 0;
         },
         "width=500 height=40 title=off next=on"},
        {"duration and time off",
         [](ReglageIntegration *r) { r->coche[kItemDureeIntegration] = r->coche[kItemTempsIntegration] = 0; },
         "width=500 height=40 displayname=on duration=off displaytime=off next=on"},
        {"print and info off",
         [](ReglageIntegration *r) { r->coche[12] = r->coche[kItemInfosIntegration] = 0; },
         "width=500 height=40 displayname=on print=off docinfo=off next=on"},
        {"toolbar off", [](ReglageIntegration *r) { r->coche[kItemMenuIntegration] = r->coche[10] = 0; },
         "width=500 height=40 displayname=on menu=off next=on"},
        {"ratio off", [](ReglageIntegration *r) { r->coche[kItemProportionsIntegration] = 0; },
         "width=500 height=40 displayname=on ratio=off next=on"},
        {"page off", [](ReglageIntegration *r) { r->coche[kItemPageIntegration] = r->coche[18] = 0; },
         "width=500 height=40 displayname=on page=off next=on"},
        {"extra and no link",
         [](ReglageIntegration *r) {
             // Clearing this box removes next=on and does not write next=off. The extra text goes
             // last, as it was typed.
             r->coche[kItemSuivantIntegration] = 0;
             r->coche[kItemBarreTempsIntegration] = 0;
             snprintf(r->extra, sizeof r->extra, "autoplay=1");
         },
         "width=500 height=40 displayname=on timeslider=off autoplay=1"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ReglageIntegration r;
        PlugInDefautsIntegration(&r);
        c.regle(&r);
        EXPECT_EQ(c.attendu, PlugInTexteAttributs(&r));
    }
}

TEST(ReglageIntegrationPlugIn, TheSettingsFileKeepsEveryChoiceAndCutsTheExtraText)
{
    ReglageIntegration r;
    PlugInDefautsIntegration(&r);
    r.largeur = 640;
    r.hauteur = 480;
    r.coche[kItemNomIntegration] = 0;
    r.coche[13] = 0;
    r.tailleMax = 250;
    // The source must hold at least sizeof r.extra - 1 characters, or the memcpy would read past
    // its end; 300 covers the 255 that fit.
    std::string extra(300, 'x');
    memcpy(r.extra, extra.data(), sizeof r.extra - 1);
    r.extra[sizeof r.extra - 1] = 0;
    ASSERT_TRUE(PlugInEcritFichierIntegration(&r));
    const std::vector<unsigned char> fichier = ReadFileBytes(std::string(GetDossierReglages()) + kFichierIntegration);
    const std::string texte(fichier.begin(), fichier.end());
    // The key is spelled Widht in the file, and the text read further down uses the same spelling,
    // so the writer and the reader have to change together.
    EXPECT_NE(std::string::npos, texte.find("Widht")) << texte;
    // A missing DebPlug fails here too, since npos is greater than any position found.
    EXPECT_LT(texte.find("DebPlug"), texte.find("Widht")) << texte;

    ReglageIntegration lu;
    // Defaults go in before reading, so the changed values expected below can only come from the
    // file.
    PlugInDefautsIntegration(&lu);
    PlugInLitFichierIntegration(&lu);
    EXPECT_EQ(640, lu.largeur);
    EXPECT_EQ(480, lu.hauteur);
    EXPECT_EQ(250, lu.tailleMax);
    EXPECT_EQ(0, lu.coche[kItemNomIntegration]);
    EXPECT_EQ(0, lu.coche[13]);
    // The neighbour of the cleared box 13 is still set, so each box is read back in its own place.
    EXPECT_EQ(1, lu.coche[12]);
    EXPECT_EQ(std::string(255, 'x'), lu.extra);
    EXPECT_EQ(PlugInTexteAttributs(&r), PlugInTexteAttributs(&lu));

    // A text longer than the field, as another program wrote it.
    const std::string long_ = "DebPlug\nExtra \"" + std::string(300, 'y') + "\"\nWidht 77\nFinPlug\n";
    // Widht comes after the overlong line, so reading 77 shows that the cut characters do not
    // spill into the next key.
    WriteFileBytes(std::string(GetDossierReglages()) + kFichierIntegration, long_.data(), long_.size());
    PlugInDefautsIntegration(&lu);
    PlugInLitFichierIntegration(&lu);
    EXPECT_EQ(std::string(255, 'y'), lu.extra);
    EXPECT_EQ(77, lu.largeur);
}

} // namespace

}  // namespace plug_in_integration_test

namespace plug_in_integration_test {

namespace {

// Dialog 1141 as the program ships it: its 22 items, the numbers and the
// texts where the code reads them, the check boxes between them.
TEST(ReglageIntegrationPlugIn, TheDialogHoldsTheItemsTheCodeReads)
{
    FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
    const int16_t fichier = OuvreFichierRessourceApp("English.rsrc");
    ASSERT_GT(fichier, 0);
    Handle ditl = Get1Resource(TELO_FOURCC('D', 'I', 'T', 'L'), kDialogueIntegration);
    ASSERT_NE(nullptr, ditl);
    const uint8_t *p = (const uint8_t *)*ditl;
    // The list begins with a big-endian 16-bit number that is the item count less one, so 21
    // stands for 22 items.
    EXPECT_EQ(21, (p[0] << 8) | p[1]) << "22 items";
    std::vector<int> genres;
    size_t i = 2;
    for (int n = 0; n < 22 && i + 14 <= (size_t)GetHandleSize(ditl); n++) {
        // The type byte sits 12 bytes into an item; the mask drops its top bit, which marks a
        // disabled item.
        genres.push_back(p[i + 12] & 0x7F);
        const size_t longueur = p[i + 13];
        // An item is 14 fixed bytes and its data, padded to an even length: 5 bytes of data give
        // 14 + 5 + 1 = 20. Without the padding, every item after an odd one would be read from the
        // wrong place.
        i += 14 + longueur + (longueur & 1);
    }
    // Stops here if the list was short, as the checks below index up to the 22nd entry.
    ASSERT_EQ(22u, genres.size());
    EXPECT_EQ(4, genres[0]);
    EXPECT_EQ(4, genres[1]);
    // Item numbers start at 1 and the vector at 0, hence item - 1. Type 16 is an editable text, 4
    // a button and 5 a check box.
    for (int item : {3, 4, 20, 22})
        EXPECT_EQ(16, genres[item - 1]) << item;
    for (int item = 5; item <= 19; item++)
        EXPECT_EQ(5, genres[item - 1]) << item;
    EXPECT_NE(nullptr, Get1Resource(TELO_FOURCC('D', 'L', 'O', 'G'), kDialogueIntegration));
    CloseResFile(fichier);
}

} // namespace

}  // namespace plug_in_integration_test
