// Staff texts in the score file: styled lyrics, plain verses and a free
// text come back from a save and a reopen byte for byte, and a second save
// of the reopened document writes the same file.
#include "BRETEXT.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLignesTexte.h"
#include "BreTextData.h"
#include "FichierNatifTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_textes_fichier_test {

namespace {

// One 4/4 bar, four quarters of 40320 units each. It serves as the length of every note and as the
// distance between bar starts.
const int32_t kMesure = 161280;

// "ab" black then "cd" red, size 12, line height 14, ascent 11.
const char kStyle[] = "\x01" "A2\x03" "2\x03"
                      "\x84" "12.000\x03" "14.000\x03" "11.000\x03"
                      "\x88" "65535\x03" "0\x03" "0\x03"
                      "0\x03" "0\x03" "2\x03" "1\x03" "5\x03" "-1\x03"
                      "\x02" "abcd";

// Holds its own copy of the text, so a list stays comparable whatever later happens to the staff
// it was taken from.
struct Item {
    uint32_t ligne;
    int32_t debut;
    int16_t couplet;
    std::string texte;
};

// Copies the staff's items in their stored order. A missing or empty text handle gives an empty
// string, and a text is read up to its terminating null.
std::vector<Item> Items(PorteeHdl portee)
{
    std::vector<Item> v;
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
        v.push_back({t.ligne, t.debut, t.couplet, t.texte && *t.texte ? *t.texte : ""});
    }
    return v;
}

class TextesFichier : public AvecHorlogeFixe<> {};

} // namespace

TEST_F(TextesFichier, StyledLyricsVersesAndFreeTextsSurviveSaveAndReopen)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 0);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // One note as long as the bar for each of the four bars, so bars 1 and 3, written below, both
    // hold a note.
    AjouteElements(portee, std::vector<ElementTest>(4, ElementTest{kHauteurBlanc, (uint32_t)kMesure, 0}));
    (*portee)->indexInstrument = 0;
    (*portee)->ligneParolesPresente = 1;
    (*portee)->ligneTexte1.styleB.taille = 12;
    // The rows as the layout measures them; the file does not keep them.
    ASSERT_GT(CalculeTaillesTextesLigne(portee, kLigneTexteParoles), 0);
    StyleTexte style = {};
    style.taille = 12;
    ASSERT_GE(SetTexteElementPortee(portee, 1, 0, kLigneTexteParoles, kStyle, &style), 0);
    // Same bar as the styled text but verse 1, so the two items differ by their verse and not by
    // their start.
    ASSERT_GE(SetTexteElementPortee(portee, 1, 1, kLigneTexteParoles, "Hel-lo_ world^s", &style), 0);
    ASSERT_GE(SetTexteElementPortee(portee, 3, 0, kLigneTexteParoles, "[b]la[/b] $(T)", &style), 0);
    TextePortee libre = {};
    // Starts at 2 * 161280 + 300 = 322860 and ends at 327860, inside bar 2, which runs to 483840.
    libre.debut = 2 * kMesure + 300;
    libre.fin = libre.debut + 5000;
    libre.haut = -20;
    libre.bas = 0;
    libre.style = style;
    ASSERT_GE(EcritTextePortee(portee, -1, &libre, kStyle), 0);
    // Taken after the last write and before the save, so the reopened items are measured against
    // what the model held, not against the literals above.
    const std::vector<Item> avant = Items(portee);

    const std::string chemin = Chemin("textes.zel"), encore = Chemin("textes2.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    PorteeHdl relue = (*lu->partitionCourante)->portees[0];
    const std::vector<Item> apres = Items(relue);
    // Stops the test on a mismatch, because the loop indexes both lists with the same i. Comparing
    // by index also requires the file to keep the items' order.
    ASSERT_EQ(apres.size(), avant.size());
    for (size_t i = 0; i < avant.size(); i++) {
        EXPECT_EQ(apres[i].ligne, avant[i].ligne) << i;
        EXPECT_EQ(apres[i].debut, avant[i].debut) << i;
        EXPECT_EQ(apres[i].texte, avant[i].texte) << "item " << i << " keeps its bytes";
        // The free text's verse number is not compared.
        if (avant[i].ligne == kLigneTexteParoles) {
            EXPECT_EQ(apres[i].couplet, avant[i].couplet) << i;
        }
    }
    EXPECT_EQ(std::string(GetTexteDataElementPortee(relue, kLigneTexteParoles, 1, 1, nullptr)), "Hel-lo_ world^s");

    // With the open counter put back, a second save writes the same bytes.
    lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, encore.c_str(), 0, false));
    const Octets premier = LitFichier(chemin), second = LitFichier(encore);
    // Length of the common start of both files. If the first has 100 bytes and the second the same
    // 100 plus 3 more, this gives 100 and the first check passes; only the size check catches the
    // extra bytes.
    size_t difference = 0;
    while (difference < premier.size() && difference < second.size() && premier[difference] == second[difference])
        difference++;
    EXPECT_EQ(difference, premier.size()) << "first difference at byte " << difference;
    EXPECT_EQ(premier.size(), second.size());
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

}  // namespace bre_textes_fichier_test
