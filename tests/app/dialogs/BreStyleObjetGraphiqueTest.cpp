// The line style dialog of a graphic object, played through its items: a
// record without thickness opens at thickness 1 with ends of 8, every
// control reaches its field on OK, the layer list stores entry - 2, and
// Cancel after changing everything leaves the record byte for byte. The
// attached-object list's Edit opens it on a staff's line object.
#include "BreStyleObjetGraphique.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreObjetsAttaches.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "BrePotard.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "PopupTestSupport.h"
#include "SGRAPHIX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bre_style_objet_graphique_test {

namespace {

using etapes_dialogue::Choisit;

struct StyleObjet : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // The line styles and ends are texts of the language kit.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string kit = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        ASSERT_GT(OpenResFile(kit.c_str()), 0) << kit;
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        RepondPopups(0);
        DialoguesApplication::TearDown();
    }
    Boolean Joue(ObjetGraphique *o, const std::vector<std::function<bool(DialogPtr)>> &etapes)
    {
        etapes_dialogue::gEtapes = etapes;
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        return DialogueStyleObjetGraphique(nullptr, nullptr, o);
    }
};

ObjetGraphique Ligne()
{
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.idImage = kIdImageLigne;
    o.epaisseur = 2;
    o.longueurCrochet = 5;
    o.courbe[0] = 3;
    o.courbe[1] = 4;
    o.couleur = 17;
    o.couche = 0;
    o.ancreX = 1;
    o.styleTrait = 1;
    o.extremites[0] = 0;
    o.extremites[1] = 4;
    return o;
}

// A pop-up item answered with `entree`.
std::function<bool(DialogPtr)> Popup(int16_t item, int16_t entree)
{
    return [=](DialogPtr) {
        RepondPopups(entree);
        return Choisit(item);
    };
}

// Every field but the colour changed: the pattern to entry 3, the ends to
// entries 2 and 3, the thickness to 3, both options toggled, the layer to
// entry 1.
std::vector<std::function<bool(DialogPtr)>> ToutChange(int16_t fin)
{
    return {Popup(4, 3),
            Popup(6, 2),
            Popup(7, 3),
            [](DialogPtr d) {
                SetValeurControle(d, 5, 3);
                return Choisit(5);
            },
            [](DialogPtr) { return Choisit(9); },
            [](DialogPtr) { return Choisit(10); },
            Popup(11, 1),
            [=](DialogPtr) { return Choisit(fin); }};
}

} // namespace

TEST_F(StyleObjet, NoThicknessOpensAtOneWithEndsOfEight)
{
    ObjetGraphique o = Ligne();
    o.epaisseur = 0;
    ASSERT_TRUE(Joue(&o, {[](DialogPtr d) {
                              EXPECT_EQ(GetShortPotard(d, 5), 1);
                              return true;
                          },
                          [](DialogPtr) { return Choisit(1); }}));
    EXPECT_EQ(o.epaisseur, 1);
    EXPECT_EQ(o.longueurCrochet, kTailleBoutDefaut);
    EXPECT_EQ(o.courbe[1], kTailleBoutDefaut);
    EXPECT_EQ(o.courbe[0], 3) << "the other curve offset stays";
}

TEST_F(StyleObjet, EveryControlReachesItsFieldOnOk)
{
    ObjetGraphique o = Ligne();
    ASSERT_TRUE(Joue(&o, ToutChange(1)));
    EXPECT_EQ(o.styleTrait, 2);
    EXPECT_EQ(o.extremites[0], 1);
    EXPECT_EQ(o.extremites[1], 2);
    EXPECT_EQ(o.epaisseur, 3);
    EXPECT_EQ(o.ancreX, 0) << "the anchored-to-time box was ticked";
    EXPECT_EQ(o.effaceFond, 1);
    EXPECT_EQ(o.couche, -1) << "layer entry 1";
    EXPECT_EQ(o.couleur, 17);
    EXPECT_EQ(o.longueurCrochet, 5);
    EXPECT_EQ(o.courbe[1], 4) << "only the sample draws with ends of 8";
}

TEST_F(StyleObjet, CancelAfterChangingEverythingLeavesTheRecordByteForByte)
{
    ObjetGraphique o = Ligne();
    o.epaisseur = 0; // the opening fix-up too stays in the working copy
    uint8_t avant[sizeof o];
    memcpy(avant, &o, sizeof o);
    EXPECT_FALSE(Joue(&o, ToutChange(2)));
    EXPECT_EQ(memcmp(avant, &o, sizeof o), 0);
    EXPECT_EQ(sizeof o, 222u);
}


// Edit in the attached-object list on a staff's line object: OK after
// ticking "Erase background" changes that object, Cancel leaves it as it
// was.
TEST_F(StyleObjet, TheObjectListEditsALineObjectThroughTheDialog)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    doc->partitionCourante = partition;
    (*partition)->document = doc;
    PorteeHdl p = (*partition)->portees[0];
    ObjetGraphique o = Ligne();
    o.debut = 0;
    o.fin = 161280;
    ASSERT_EQ(AjouteGraphique(p, &o), 0);
    EntreeObjetAttache e;
    memset(&e, 0, sizeof e);
    e.categorie = kCategorieObjetGraphique;

    ObjetGraphique avant;
    memcpy(&avant, GetGraphique(p, 0), sizeof avant);
    etapes_dialogue::gEtapes = {[](DialogPtr) { return Choisit(9); }, [](DialogPtr) { return Choisit(2); }};
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    EXPECT_FALSE(EditeObjetListe(doc, &e));
    EXPECT_EQ(memcmp(&avant, GetGraphique(p, 0), sizeof avant), 0) << "Cancel changes nothing";

    etapes_dialogue::gEtapes = {[](DialogPtr) { return Choisit(10); }, [](DialogPtr) { return Choisit(1); }};
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    EXPECT_TRUE(EditeObjetListe(doc, &e));
    EXPECT_EQ(GetGraphique(p, 0)->effaceFond, 1);
    EXPECT_EQ(GetGraphique(p, 0)->epaisseur, 2);
    DisposeGraphiquesPortee(p);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

}  // namespace bre_style_objet_graphique_test
