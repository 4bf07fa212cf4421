// The page objects dialog: its rows, the size fields with the proportion
// lock, deleting the objects of a page range, and the dialog itself played
// by a script under Xvfb (Cancel undoes what it did, OK keeps it).
#include "BreObjetsPage.h"

#include "Annulation.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreEditionTexte.h"
#include "Dialogs.h"
#include "EtapesDialogueTestSupport.h"
#include "Events.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "Resources.h"
#include "SourcesObjetsPage.h"
#include "VuePageTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace bre_objets_page_test {

namespace {

using namespace etapes_dialogue;

// The page-view document of the page tests, four pages of one system,
// with the dialog's resources and a display for the dialog itself.
struct ObjetsPageDialogue : VuePage {
    XvfbDisplay x;
    Boolean automatiques = false;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        SysEvtMask = everyEvent;
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        UsePrivateFontConfig();
        TeloGetFontList();
        VuePage::SetUp();
        for (int16_t p = 0; p < 4; p++)
            AjoutePage({{(int16_t)(2 * p), (int16_t)(2 * p + 2), 20, {0, 1}}});
        automatiques = SetAlertesAutomatiques(true);
        ProcIdleDialogue = JoueEtape;
        gEtape = 0;
        gTours = 0;
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        ProcIdleDialogue = nullptr;
        gEtapes.clear();
        VuePage::TearDown();
    }
    ObjetPage &Objet(int32_t i) { return ((ObjetPage *)*(*partition)->objetsPage)[i]; }
    int32_t Ajoute(uint32_t genre, int16_t page, uint32_t mode = 0)
    {
        const int32_t i = AjouteObjetPage(doc, genre);
        EXPECT_GE(i, 0);
        Objet(i).numeroPage = page;
        Objet(i).modePages = mode;
        return i;
    }
    void Texte(int32_t i, const char *texte)
    {
        Handle h = NewHandleClear((Size)strlen(texte) + 1);
        memcpy(*h, texte, strlen(texte));
        if (Objet(i).donnees)
            DisposeHandle(Objet(i).donnees);
        Objet(i).donnees = h;
    }
    std::string Ligne(int32_t i)
    {
        char texte[400];
        TexteLigneObjetPage(partition, 4, i, texte, sizeof texte);
        return texte;
    }
};

} // namespace

TEST_F(ObjetsPageDialogue, RowsNameTheKindPageLayerAndTheTextsStart)
{
    const int32_t t = Ajoute(0, 1);
    Objet(t).couche = 1;
    Texte(t, "Allegro moderato con brio");
    EXPECT_EQ(Ligne(t), "Text p 2 In front of the score 'Allegro moderato con...'");
    // Byte 20 inside the two bytes of an e acute: the cut goes before it;
    // a tab shows as a blank; 20 bytes are shown whole.
    Texte(t, "Allegro\tmoderato co\xC3\xA9 brio");
    EXPECT_EQ(Ligne(t), "Text p 2 In front of the score 'Allegro moderato co...'");
    Texte(t, "Allegro moderato con");
    EXPECT_EQ(Ligne(t), "Text p 2 In front of the score 'Allegro moderato con'");

    const int32_t image = Ajoute(1, 0, 1); // the last of 4 pages
    Objet(image).couche = 0;
    snprintf(Objet(image).nomFichier, sizeof Objet(image).nomFichier, "logo.png");
    EXPECT_EQ(Ligne(image), "Picture p 4 Behind the score 'logo.png'");
    EXPECT_EQ(Ligne(99), "");
}

TEST_F(ObjetsPageDialogue, SizeFieldsKeepTheProportionAndStayInBounds)
{
    const int32_t i = Ajoute(3, 0);
    Objet(i).rect = Rect{100, 50, 300, 450}; // 400 x 200
    const Rect memorise = Objet(i).rect;
    SetObjetPageDialogue(i, &memorise);
    SetVerrouProportionsObjetPage(true);
    AppliqueGeometrieObjetPage(nullptr, partition, 100, 21);
    EXPECT_EQ(Objet(i).rect.right - Objet(i).rect.left, 100);
    EXPECT_EQ(Objet(i).rect.bottom - Objet(i).rect.top, 50);
    AppliqueGeometrieObjetPage(nullptr, partition, 30, 22);
    EXPECT_EQ(Objet(i).rect.right - Objet(i).rect.left, 60);

    // Unlocked: a width of 5 is stored as 10, one past four times the
    // page's larger side (580) as that limit; the height stays.
    SetVerrouProportionsObjetPage(false);
    AppliqueGeometrieObjetPage(nullptr, partition, 5, 21);
    EXPECT_EQ(Objet(i).rect.right - Objet(i).rect.left, 10);
    AppliqueGeometrieObjetPage(nullptr, partition, 30000, 21);
    EXPECT_EQ(Objet(i).rect.right - Objet(i).rect.left, 4 * 580);
    EXPECT_EQ(Objet(i).rect.bottom - Objet(i).rect.top, 30);
    // A move keeps the size.
    AppliqueGeometrieObjetPage(nullptr, partition, 7, 20);
    EXPECT_EQ(Objet(i).rect.top, 7);
    EXPECT_EQ(Objet(i).rect.bottom, 37);
    SetVerrouProportionsObjetPage(true);
    SetObjetPageDialogue(-1, nullptr);
}

TEST_F(ObjetsPageDialogue, DeletingAPageRangeTakesObjectsAnchoredFromTheLastPageToo)
{
    for (int16_t p = 0; p < 4; p++)
        Ajoute(3, p);
    const int32_t depuisFin = Ajoute(4, 1, 1); // page 3 of 4
    (void)depuisFin;
    EXPECT_EQ(SupprimeObjetsPagesPlage(partition, 4, 2, 3), 3);
    ASSERT_EQ(GetNbObjetsPage(partition), 2);
    EXPECT_EQ(Objet(0).numeroPage, 0);
    EXPECT_EQ(Objet(1).numeroPage, 3);
}

TEST_F(ObjetsPageDialogue, CancelUndoesNewDuplicateAndDeleteOKKeepsThem)
{
    Ajoute(3, 0);
    Ajoute(5, 1);
    // New (selected), its copy (selected), then three deletes, each
    // selecting the row before: the copy, the new one and the oval go, and
    // only the first object is left when Cancel is hit.
    gEtapes = {[](DialogPtr) { return Choisit(6); },
               [](DialogPtr) { return Choisit(7); },
               [](DialogPtr) { return Choisit(8); },
               [](DialogPtr) { return Choisit(8); },
               [this](DialogPtr) { return GetNbObjetsPage(partition) == 2 && Choisit(8); },
               [this](DialogPtr) { return GetNbObjetsPage(partition) == 1 && Choisit(2); }};
    EXPECT_FALSE(DialogueObjetsPage(doc, 0, false));
    EXPECT_EQ(gEtape, gEtapes.size());
    ASSERT_EQ(GetNbObjetsPage(partition), 2);
    EXPECT_EQ(Objet(0).genre, 3u);
    EXPECT_EQ(Objet(1).genre, 5u);
    EXPECT_EQ(Objet(1).numeroPage, 1);

    gEtape = 0;
    gTours = 0;
    doc->modifie = 0;
    gEtapes = {[](DialogPtr) { return Choisit(6); }, [](DialogPtr) { return Choisit(1); }};
    EXPECT_TRUE(DialogueObjetsPage(doc, -1, false));
    ASSERT_EQ(GetNbObjetsPage(partition), 3);
    EXPECT_EQ(Objet(2).genre, 3u);
    EXPECT_TRUE(doc->modifie);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(Objet(i).selectionne, 0) << "no object stays highlighted";
}

// Choose... is offered for what can be chosen: a text to edit, a picture
// file, or a page of another score; not for a shape.
TEST_F(ObjetsPageDialogue, ChooseIsOfferedForTextsPicturesAndPagesOfAnotherScore)
{
    static std::vector<int> sActifs;
    sActifs.clear();
    for (uint32_t genre : {0u, 1u, 2u, 3u})
        Ajoute(genre, 0);
    for (int32_t i = 0; i < 4; i++) {
        gEtape = 0;
        gTours = 0;
        gEtapes = {[](DialogPtr d) {
                       sActifs.push_back((int)EstItemActif(d, 5));
                       return true;
                   },
                   [](DialogPtr) { return Choisit(2); }};
        EXPECT_FALSE(DialogueObjetsPage(doc, i, false));
    }
    EXPECT_EQ(sActifs, (std::vector<int>{1, 1, 1, 0}));
}

// A text object's text is edited in place: the text window opens on the
// object's own text; confirmed, the object holds the new text, marked as
// UTF-8; cancelled, it keeps its text and style.
TEST_F(ObjetsPageDialogue, ATextObjectsTextIsEditedInPlace)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    const int32_t i = Ajoute(kObjetPageTexte, 0);
    Texte(i, "Before");
    Objet(i).style.face = 1;
    static std::string sVu;
    static int16_t sItem;
    static int sFois;
    const struct {
        int16_t item;
        bool ok;
        const char *texte;
        int16_t face;
    } cas[] = {{2, false, "Before", 1}, {1, true, "\xC3\x89t\xC3\xA9", 0x81}};
    for (const auto &c : cas) {
        sVu.clear();
        sItem = c.item;
        sFois = 0;
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) {
            ExtendedTEHandle te = GetTexteEditionTexte();
            if (!te || sFois++)
                return;
            sVu.assign(*(*te)->hText, (size_t)(*te)->length);
            ExtendedTESetSelect(0, (*te)->length, te);
            ExtendedTEDelete(te);
            ExtendedTEInsert("\xC3\x89t\xC3\xA9", 5, te);
            SetChoixDialogueForce(sItem, 0);
        };
        EXPECT_EQ(ChoisitImageObjetPage(doc, i, false), c.ok) << c.item;
        EXPECT_EQ(sVu, "Before") << "the window opens on the object's text";
        ASSERT_NE(Objet(i).donnees, nullptr);
        EXPECT_STREQ((const char *)*Objet(i).donnees, c.texte) << c.item;
        EXPECT_EQ(Objet(i).style.face, c.face) << c.item;
    }
}

}  // namespace bre_objets_page_test
