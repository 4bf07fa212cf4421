// The jumps and repeats dialog on the test's display, driven through its
// loop: marks made with New and the predefined pop-up, targets and passes
// typed or checked, Cancel leaving the saved score as it was, and the play
// order the marks give heard through the logging driver.
#include "PopupTestSupport.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDialogueRenvois.h"
#include "BreDocumentNatif.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreOrdreUtilisateur.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "DialoguesApplicationTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "LectureTestSupport.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bre_dialogue_renvois_test {

namespace {

const int32_t kNoire = 40320;

// One step per loop turn: it may change the dialog's items, and names the
// item the turn answers (0 for none).
std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gEtape >= gEtapes.size())
        return;
    const int16_t item = gEtapes[gEtape++](c->dialogue);
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

std::function<int16_t(DialogPtr)> Item(int16_t item)
{
    return [item](DialogPtr) { return item; };
}

// The predefined pop-up answers entry n.
std::function<int16_t(DialogPtr)> Predefini(int16_t n)
{
    return [n](DialogPtr) {
        RepondPopups(n);
        return (int16_t)kItemRenvoiPredefini;
    };
}

std::function<int16_t(DialogPtr)> Champ(int16_t item, const char *texte)
{
    return [item, texte](DialogPtr d) {
        SetTexteItem(d, item, texte);
        return item;
    };
}

struct DialogueRenvoisTest : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    int16_t langue = GetLangueInterface();
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        SetLangueInterface(1);
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        gEtapes.clear();
        gEtape = 0;
        ProcIdleDialogue = JoueEtapes;
    }
    void TearDown() override
    {
        RepondPopups(0);
        SetLangueInterface(langue);
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        DialoguesApplication::TearDown();
    }
    const Renvoi &R(int16_t i) const { return *GetRenvoi(partition, i); }
};

} // namespace

TEST_F(DialogueRenvoisTest, NewOnAnEmptyTableMakesADoubleBarLine)
{
    ASSERT_EQ(GetNbRenvois(partition), 0);
    gEtapes = {Item(kItemRenvoiNouveau), Item(kItemRenvoiOK)};
    EXPECT_TRUE(DialogueRenvois(doc, 0));
    ASSERT_EQ(GetNbRenvois(partition), 1);
    EXPECT_EQ(R(0).styleBarre, 3);
    EXPECT_EQ(R(0).genre, 0);
    EXPECT_EQ(R(0).mesure, 0);
    EXPECT_STREQ(R(0).texte, "");
}

TEST_F(DialogueRenvoisTest, DalSegnoWithATargetNumbersItsSign)
{
    std::string description;
    gEtapes = {Item(kItemRenvoiNouveau), Predefini(16), Champ(kItemRenvoiCible, "2"),
               [&](DialogPtr) {
                   char texte[kTailleDescriptionRenvoi];
                   DescriptionRenvoi(partition, &R(0), texte, sizeof texte);
                   description = texte;
                   return (int16_t)kItemRenvoiOK;
               }};
    EXPECT_TRUE(DialogueRenvois(doc, 0));
    ASSERT_EQ(GetNbRenvois(partition), 1);
    EXPECT_STREQ(R(0).texte, "Dal Segno $S$N");
    EXPECT_EQ(R(0).genre, kRenvoiDalSegno);
    EXPECT_EQ(R(0).cible, 1);
    EXPECT_NE(description.find("segno 2"), std::string::npos) << description;
}

// A description is one sentence whatever the kind, pass mode and
// continuation add to it: no full stop inside a clause.
TEST_F(DialogueRenvoisTest, EveryPredefinedMarkIsDescribedInOneSentence)
{
    for (int16_t n = 1; n <= 21; n++) {
        Renvoi r = *GetModeleRenvoi(n);
        r.passages[0] = 1;
        char texte[kTailleDescriptionRenvoi];
        DescriptionRenvoi(partition, &r, texte, sizeof texte);
        const std::string d = texte;
        EXPECT_EQ(d.rfind("Bar 1: ", 0), 0u) << n << ": " << d;
        EXPECT_EQ(d.find(".,"), std::string::npos) << n << ": " << d;
        EXPECT_EQ(d.find(".."), std::string::npos) << n << ": " << d;
    }
    char texte[kTailleDescriptionRenvoi];
    DescriptionRenvoi(partition, GetModeleRenvoi(17), texte, sizeof texte);
    EXPECT_STREQ(texte, "Bar 1: Da Capo. Playback goes back to bar 1, 1 times, then to Fine");
    DescriptionRenvoi(partition, GetModeleRenvoi(13), texte, sizeof texte);
    EXPECT_STREQ(texte, "Bar 1: Fine. The piece ends here, once armed by a Da Capo or a Dal Segno");
}

// The placement pop-up offers the end of the bar (its last entry) to the
// plain bar lines only: a start repeat shows it disabled and keeps its
// placement when it is chosen anyway.
TEST_F(DialogueRenvoisTest, TheEndOfBarPlacementIsOfferedToPlainBarLinesOnly)
{
    struct Cas {
        int16_t modele;
        bool offerte;
    };
    for (const Cas c : {Cas{6, true}, Cas{3, false}}) { // double bar line, start repeat
        SCOPED_TRACE(c.modele);
        while (GetNbRenvois(partition) > 0)
            SupprimeRenvoi(partition, 0, true);
        gEtape = 0;
        gEtapes = {Item(kItemRenvoiNouveau), Predefini(c.modele),
                   [](DialogPtr) {
                       OubliePopupsVus();
                       RepondPopups(4);
                       return (int16_t)kItemRenvoiPlacement;
                   },
                   Item(kItemRenvoiOK)};
        EXPECT_TRUE(DialogueRenvois(doc, 0));
        ASSERT_EQ(GetNbRenvois(partition), 1);
        ASSERT_EQ(PopupsVus().size(), 1u);
        const std::vector<int16_t> &desactives = PopupsVus()[0].desactives;
        EXPECT_EQ(std::find(desactives.begin(), desactives.end(), 4) != desactives.end(), !c.offerte);
        EXPECT_EQ(R(0).position == kRenvoiFinMesure, c.offerte);
    }
}

TEST_F(DialogueRenvoisTest, AVoltaListsTheCheckedPasses)
{
    gEtapes = {Item(kItemRenvoiNouveau), Predefini(9), Item(kItemRenvoiPassage1), Item(kItemRenvoiPassage1 + 2),
               Item(kItemRenvoiOK)};
    EXPECT_TRUE(DialogueRenvois(doc, 0));
    ASSERT_EQ(GetNbRenvois(partition), 1);
    EXPECT_EQ(R(0).genre, kRenvoiDebutVolta);
    char ligne[kTailleNomRenvoi];
    LigneListeRenvoi(&R(0), ligne);
    const std::string s = ligne;
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s.substr(s.size() - 6), " (1,3)") << s;
    EXPECT_EQ(s[0], '*');
}

TEST_F(DialogueRenvoisTest, CancelLeavesTheSavedScoreAsItWas)
{
    ASSERT_GE(PlaceRenvoi(partition, 13, 1, false, false), 0); // Fine
    ASSERT_GE(PlaceRenvoi(partition, 3, 2, true, false), 0);   // start repeat
    RecalculeSequenceMesures(partition, false);
    SetHorlogeDocuments(HorlogeFixe);
    const std::string avant = CheminTemporaire("avant.zel"), apres = CheminTemporaire("apres.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, avant.c_str(), 0x9960, false));
    gEtapes = {Item(kItemRenvoiNouveau), Item(kItemRenvoiNouveau), Predefini(8), Item(kItemRenvoiSupprime),
               Item(kItemRenvoiSupprime), Item(kItemRenvoiSupprime), Item(kItemRenvoiAnnuler)};
    const uint64_t tempsEdition = doc->natif.tempsEdition;
    EXPECT_FALSE(DialogueRenvois(doc, 1));
    EXPECT_EQ(gEtape, gEtapes.size());
    // The time spent editing the document goes on while the dialog is up,
    // whatever it is answered; it is the one thing allowed to differ.
    doc->natif.tempsEdition = tempsEdition;
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, apres.c_str(), 0x9960, false));
    SetHorlogeDocuments(nullptr);
    const Octets a = OctetsDuFichier(avant), b = OctetsDuFichier(apres);
    ASSERT_FALSE(a.empty());
    size_t premier = 0;
    while (premier < a.size() && premier < b.size() && a[premier] == b[premier])
        premier++;
    EXPECT_TRUE(a == b) << "sizes " << a.size() << " and " << b.size() << ", first difference at " << premier;
}

// A typed play order: one that names a bar the score lacks keeps the dialog
// open; an empty one turns text mode back off at OK, the marks' order
// standing again.
TEST_F(DialogueRenvoisTest, ATypedOrderIsKeptOnlyWhenItReads)
{
    struct Cas {
        const char *premier, *second; // typed before the first and the second OK
        uint8_t manuel;               // the flag once the dialog is closed
    };
    const Cas cas[] = {{"9", "1 2 1", 1}, {"", nullptr, 0}, {"1-2 x", "2", 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.premier);
        (*partition)->ordreJeuPresent = 0;
        RecalculeSequenceMesures(partition, false);
        gEtape = 0;
        gEtapes = {Item(kItemRenvoiModeTexte), Champ(kItemRenvoiOrdre, c.premier), Item(kItemRenvoiOK)};
        if (c.second) {
            // Still open: the order is typed again.
            gEtapes.push_back(Champ(kItemRenvoiOrdre, c.second));
            gEtapes.push_back(Item(kItemRenvoiOK));
        }
        EXPECT_TRUE(DialogueRenvois(doc, 0));
        EXPECT_EQ(gEtape, gEtapes.size()) << "the dialog closed at the first OK";
        EXPECT_EQ((*partition)->ordreJeuPresent, c.manuel);
        if (c.manuel) {
            EXPECT_GT((*partition)->nbOrdreJeu, 0);
        }
        Handle texte = FormateSequenceMesures(partition, nullptr);
        ASSERT_NE(texte, nullptr);
        EXPECT_STREQ((const char *)*texte, c.second ? (c.second[0] == '1' ? "1-2,1" : "2") : "1-4");
        DisposeHandleMem(texte);
    }
}

TEST(DialogueRenvoisJeu, FineAndDaCapoAlFinePlayTheFirstBarsTwice)
{
    // Four bars, one note each, of pitches 60, 62, 64, 65.
    DocumentLecture d(4, 1);
    AjouteNotes(d.Portee(0), {{60, 4 * kNoire, 0}, {62, 4 * kNoire, 0}, {64, 4 * kNoire, 0}, {65, 4 * kNoire, 0}});
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    OpenFocusedMainWindow();
    InitWindows();
    InitDialogs(nullptr);
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    for (const char *f : {"/Rsrc/Tivane.rsr", "/Rsrc/EnglishStrings.rsr"})
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + f).c_str()), 0) << f;
    SetValeurDialogueCourant(1);
    d.doc->partitionCourante = d.partition;
    gEtape = 0;
    gEtapes = {Item(kItemRenvoiNouveau), Predefini(13), Champ(kItemRenvoiMesure, "2"),
               Item(kItemRenvoiNouveau), Predefini(17), Champ(kItemRenvoiMesure, "4"),
               Item(kItemRenvoiOK)};
    ProcIdleDialogue = JoueEtapes;
    const Boolean ok = DialogueRenvois(d.doc, 0);
    ProcIdleDialogue = nullptr;
    RepondPopups(0);
    ASSERT_TRUE(ok);
    ASSERT_EQ(GetNbRenvois(d.partition), 2);

    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    // Six bars of four beats at 120: 12 s, 2405 blocks of 220 frames.
    AvanceBlocsHorsLigne(2600);
    std::vector<int32_t> mesures;
    for (const AppelDriver &a : d.journal.Slot(1))
        if (a.portee == d.Portee(0))
            mesures.push_back(a.element);
    EXPECT_EQ(mesures, (std::vector<int32_t>{0, 1, 2, 3, 0, 1}));
}

}  // namespace bre_dialogue_renvois_test
