// The rhythm patterns dialog on the test's display with the program's
// resources: deleting a pattern no range uses asks nothing, one a range
// uses asks first and "no" keeps it, the remaining ranges follow the
// renumbered patterns, OK stores the range with a last bar beyond the end
// cut to the score's last bar; a pattern renamed over its list cell
// refuses a name another pattern has and asks again, Escape cancels.
#include "BreRythmes.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreBandes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "DriverJournal.h"
#include "Memory.h"
#include "ServicesLecture.h"
#include "TimeManager.h"
#include "BreItems.h"
#include "BreListes.h"
#include "CompatAccessors.h"
#include "Events.h"
#include "UnicodeMode.h"
#include "Windows.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Lists.h"
#include "ModeleTestSupport.h"
#include "ResourceFileFixtures.h"
#include "SGSTRYTH.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_rythmes_dialogue_test {

using namespace etapes_dialogue;

namespace {

std::vector<std::string> Noms(PartitionHdl p)
{
    std::vector<std::string> v;
    for (int16_t k = 0; k < (*p)->nbRythmesGuitare; k++)
        v.push_back(((const RythmeGuitare *)*(*p)->rythmesGuitare)[k].nom);
    return v;
}

ListHandle ListeOuverte()
{
    DialogPtr d = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    return n > 0 && GetListeOuverte(n - 1, &d, &l) ? l : nullptr;
}

// Selects a row of the pattern list as a click would, then hits `item`.
std::function<bool(DialogPtr)> ChoisitLigne(int16_t ligne, int16_t item)
{
    return [ligne, item](DialogPtr) {
        ListHandle l = ListeOuverte();
        if (!l)
            return false;
        DeselectToutesLignes(l);
        SelectLigne(l, ligne);
        return Choisit(item);
    };
}

struct RythmesDialogue : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl p = nullptr;
    BandeHdl bande = nullptr;
    Boolean automatiques = false;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(UseScratchFolders());
        automatiques = SetAlertesAutomatiques(true);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        p = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = p;
        if (!(*p)->rythmeSecondaire)
            (*p)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
        bande = (*p)->rythmeSecondaire;
        ASSERT_NE(bande, nullptr);
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
    }
    void TearDown() override
    {
        SetReponseQuestions(true);
        SetAlertesAutomatiques(automatiques);
        DialoguesApplication::TearDown();
    }
    void Patterns(std::initializer_list<const char *> noms)
    {
        for (const char *nom : noms)
            NommeRythmeGuitare(p, AjouteRythmeGuitare(p, false), nom);
    }
};

} // namespace

TEST_F(RythmesDialogue, DeletingAsksOnlyForAUsedPatternAndOKStoresTheRangeWithinTheScore)
{
    Patterns({"A", "B", "C"});
    // The range edited names B; another one names C.
    ASSERT_EQ(AjoutePlageBande(bande, -1, 0, 0, 0, 1), 0);
    ASSERT_EQ(AjoutePlageBande(bande, -1, 0, 2, 3, 2), 1);
    (*bande)->selection = 0;
    std::vector<std::string> lignes;
    int32_t questions = GetNbQuestions();
    int32_t apresLibre = -1, apresUtilise = -1;
    std::vector<std::string> nomsApresLibre, nomsApresRefus;
    gEtapes = {[&](DialogPtr) {
                   ListHandle l = ListeOuverte();
                   for (int16_t k = 0; l && k < GetNbLignesListe(l); k++) {
                       char texte[300];
                       GetTexteLigne(l, k, texte);
                       lignes.push_back(texte);
                   }
                   return l != nullptr;
               },
               ChoisitLigne(1, 7), // A: no range uses it
               [&](DialogPtr) {
                   apresLibre = GetNbQuestions() - questions;
                   nomsApresLibre = Noms(p);
                   SetReponseQuestions(false);
                   return true;
               },
               ChoisitLigne(2, 7), // C, used: asked, and "no" keeps it
               [&](DialogPtr) {
                   apresUtilise = GetNbQuestions() - questions;
                   nomsApresRefus = Noms(p);
                   return true;
               },
               [](DialogPtr d) {
                   ListHandle l = ListeOuverte();
                   DeselectToutesLignes(l);
                   SelectLigne(l, 2); // C
                   SetNombreItem(d, 13, 2);
                   SetNombreItem(d, 14, 99);
                   SetNombreItem(d, 15, 3);
                   return Choisit(1);
               }};
    EXPECT_TRUE(DialogueRythmes(doc, bande));
    // Row 0 is "no pattern"; a range uses B and C.
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(lignes[1], "0A");
    EXPECT_EQ(lignes[2], "1B");
    EXPECT_EQ(lignes[3], "1C");
    EXPECT_EQ(apresLibre, 0) << "an unused pattern goes without a question";
    EXPECT_EQ(nomsApresLibre, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(apresUtilise, 1);
    EXPECT_EQ(nomsApresRefus, (std::vector<std::string>{"B", "C"}));
    ASSERT_EQ((*bande)->nbPlages, 2);
    const PlageBande edite = GetPlagesBande(bande)[0], autre = GetPlagesBande(bande)[1];
    EXPECT_EQ(edite.valeur, 1) << "C, renumbered after A went";
    EXPECT_EQ(edite.premiereMesure, 1);
    EXPECT_EQ(edite.derniereMesure, 3) << "a last bar beyond the end is the score's last bar";
    EXPECT_EQ(edite.reserve, 2);
    EXPECT_EQ(autre.valeur, 1) << "the other range still names C";
    LibereDocumentNatif(doc);
}

// Listen with the button already up plays the chosen pattern's one pass
// through the logging driver, with no sound device, and leaves the score
// as it was: no staff left over, its play mode and selection back.
TEST_F(RythmesDialogue, ListenPlaysTheChosenPatternThroughOnce)
{
    DriverJournal journal;
    Patterns({"Vide", "Rock"});
    {
        const int16_t piste = AjoutePisteRythme((*p)->rythmesGuitare, 1);
        ASSERT_GE(piste, 0);
        std::vector<EltPortee> notes(4);
        for (EltPortee &e : notes) {
            InitElement(&e, 72, 40320);
            e.attributs = 0xFFFF;
        }
        Handle h = NewHandleMem((Size)(notes.size() * sizeof(EltPortee)), TELO_FOURCC('T', '1', '4', '8'));
        ASSERT_NE(h, nullptr);
        memcpy(*h, notes.data(), notes.size() * sizeof(EltPortee));
        RythmeGuitare *r = &((RythmeGuitare *)*(*p)->rythmesGuitare)[1];
        PisteRythme *t = &((PisteRythme *)*r->pistes)[piste];
        t->instrument = 0;
        t->elements = h;
        t->nbElements = (int32_t)notes.size();
    }
    ASSERT_EQ(AjoutePlageBande(bande, -1, 0, 0, 0, 1), 0);
    (*bande)->selection = 0;
    (*p)->modeJeu = kModeJeuOrdre;
    (*p)->selection = LongRect{40320, 80640, 0, 0};
    const LongRect selection = (*p)->selection;
    SetRenduEnCours(true);
    TeloStartTimer1000();
    (*p)->tempo = 120; // a bar lasts two seconds
    size_t notesVide = 99, notesRock = 0;
    uint32_t avantRock = 0, dureeRock = 0;
    int16_t portees = -1;
    auto compte = [&journal] {
        size_t n = 0;
        for (const AppelDriver &a : journal.Appels())
            n += a.slot == 1;
        return n;
    };
    gEtapes = {ChoisitLigne(1, 10),
               [&](DialogPtr) {
                   notesVide = compte();
                   avantRock = TickCount();
                   journal.Vide();
                   return true;
               },
               ChoisitLigne(2, 10),
               [&](DialogPtr) {
                   notesRock = compte();
                   dureeRock = TickCount() - avantRock;
                   portees = (*p)->nbPortees;
                   return Choisit(2);
               }};
    EXPECT_FALSE(DialogueRythmes(doc, bande));
    TeloStopTimer1000();
    SetRenduEnCours(false);
    EXPECT_EQ(notesVide, 0u) << "a pattern without notes plays nothing";
    EXPECT_GE(notesRock, 4u) << "the four quarters of the pass";
    EXPECT_GE(dureeRock, 90u) << "the pass plays to its end";
    EXPECT_LT(dureeRock, 210u) << "one pass, not a loop";
    EXPECT_EQ(portees, 1) << "the listening staves are gone";
    EXPECT_EQ((*p)->modeJeu, kModeJeuOrdre);
    EXPECT_EQ(memcmp(&(*p)->selection, &selection, sizeof selection), 0);
    EXPECT_EQ(GetEtatTransport(), 0);
    LibereDocumentNatif(doc);
}

TEST_F(RythmesDialogue, RenamingOverACellRefusesANameAnotherPatternHasAndEscapeCancels)
{
    Patterns({"Ryt 0", "Ryt 1"});
    Rect cadre = {100, 100, 200, 300};
    WindowPtr fenetre = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, false, 0);
    ASSERT_TRUE(fenetre);
    _SetPort(CarboniseGetWindowPort(fenetre));
    FlushEvents(everyEvent, 0);
    const uint8_t unicode = TeloSetUnicodeMode(0);
    const Rect cellule = {20, 20, 36, 180};
    // "ryt 0" is taken (ignoring case): asked again over the cell, "Samba".
    for (char c : std::string("ryt 0\rSamba\r"))
        PostEvent(keyDown, (uint8_t)c);
    EXPECT_TRUE(RenommeRythme(doc, 1, &cellule, false));
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"Ryt 0", "Samba"})) << "the taken name was refused";
    // Its own name again is confirmed; Escape cancels and keeps the name.
    PostEvent(keyDown, 13);
    EXPECT_TRUE(RenommeRythme(doc, 1, &cellule, false));
    for (char c : std::string("Rumba"))
        PostEvent(keyDown, (uint8_t)c);
    PostEvent(keyDown, (uint64_t)27 | ((uint64_t)53 << 8));
    EXPECT_FALSE(RenommeRythme(doc, 1, &cellule, false));
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"Ryt 0", "Samba"}));
    TeloSetUnicodeMode(unicode);
    DisposeWindow(fenetre);
    LibereDocumentNatif(doc);
}

}  // namespace bre_rythmes_dialogue_test
