// Step entry and held notes: the snapping of held lengths, a held key
// entering its note and moving the insertion point, releases that enter
// nothing, notes for another pane, the caret commands' dependence on the
// keyboard map and extending an insertion point.
#include "BreSaisiePas.h"

#include "Annulation.h"
#include "BreClavierMap.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreDocument.h"
#include "BrePaletteMarques.h"
#include "BrePalettes.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BrePaletteAlteration.h"
#include "MesuresPortee.h"
#include "TonalitesCles.h"
#include "ElementsTestSupport.h"
#include "Preferences.h"
#include "TempsElements.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

namespace bre_saisie_pas_test {

namespace {

struct DocumentSaisie {
    SDoc *doc;
    PartitionHdl partition;
    DocumentSaisie()
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 8, 1);
        doc->partitionCourante = partition;
        (*partition)->tempo = 120;
        (*partition)->selection = LongRect{0, 0, 0, 0};
        Prefs.ClavierSensitif = 1;
    }
    ~DocumentSaisie()
    {
        VideNotesTenues();
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
};

// Presses a key and answers the tick its press was taken at, pressing
// again until no tick passed during the press.
uint32_t Appuie(DocumentSaisie &d, int16_t note, int32_t debut)
{
    for (;;) {
        const uint32_t avant = TickCount();
        NoteEnfonceeTempsReel(d.doc, d.Portee(), note, 64, debut, 0);
        if (TickCount() == avant)
            return avant;
        VideNotesTenues();
    }
}

void LieCurseur(bool lesDeux)
{
    LieToucheCommande(126, kActionCurseurHaut);
    if (lesDeux)
        LieToucheCommande(125, kActionCurseurBas);
}

} // namespace

TEST(SaisiePas, HeldLengthsSnapToPlainAndDottedValues)
{
    EXPECT_EQ(DureeTenue(120, 30), 40320);
    struct Cas {
        int32_t tenue;
        uint32_t valeur;
    };
    const Cas cas[] = {{0, 2520},      {3149, 2520},    {3150, 3780},    {4409, 3780},    {4410, 5040},
                       {35279, 30240}, {35280, 40320},  {50399, 40320},  {50400, 60480},  {70559, 60480},
                       {70560, 80640}, {161280, 161280}};
    for (const Cas &c : cas)
        EXPECT_EQ(ArrondiDureeTenue(c.tenue), c.valeur) << c.tenue;
}

TEST(SaisiePas, HeldKeyEntersItsNoteOnRelease)
{
    DocumentSaisie d;
    ASSERT_FLOAT_EQ(GetTempoMoment(d.partition, 0), 120.0f);
    const uint32_t appui = Appuie(d, 60, 0);
    EXPECT_EQ(GetNbNotesTenues(), 1);
    NoteRelacheeTempsReel(d.doc, appui + 30, 60);
    EXPECT_EQ(GetNbNotesTenues(), 0);
    ASSERT_GE((*d.Portee())->nbElements, 1);
    EXPECT_EQ(Vue(d.Portee())[0], (VueElement{60, 40320, false}));
    // The insertion point follows the note.
    EXPECT_EQ((*d.partition)->selection.left, 40320);
}

TEST(SaisiePas, ReleasesThatEnterNothing)
{
    DocumentSaisie d;
    const uint32_t appui = Appuie(d, 60, 0);
    NoteRelacheeTempsReel(d.doc, appui + 30, 62); // not held
    EXPECT_EQ(GetNbNotesTenues(), 1);
    Prefs.ClavierSensitif = 0;
    NoteRelacheeTempsReel(d.doc, appui + 30, 60);
    EXPECT_EQ(GetNbNotesTenues(), 1);
    EXPECT_EQ((*d.Portee())->nbElements, 0);

    // A press for another document discards the notes held for this one.
    DocumentSaisie autre;
    Appuie(autre, 64, 0);
    EXPECT_EQ(GetNbNotesTenues(), 1);
    NoteRelacheeTempsReel(d.doc, appui + 30, 60);
    EXPECT_EQ((*d.Portee())->nbElements, 0);
}

TEST(SaisiePas, StepCommandsNeedBothCaretCommandsBound)
{
    DocumentSaisie d;
    LieCurseur(false);
    EXPECT_FALSE(CurseurSaisieVisible(d.doc));
    EXPECT_FALSE(CommandeSaisiePas(d.doc, kActionNouvelleNote));
    EXPECT_FALSE(CommandeSaisiePas(d.doc, kActionSilence));
    EXPECT_EQ((*d.Portee())->nbElements, 0);

    LieCurseur(true);
    EXPECT_TRUE(CurseurSaisieVisible(d.doc));
    EXPECT_TRUE(CommandeSaisiePas(d.doc, kActionCurseurHaut));
    EXPECT_EQ(GetPasCurseurSaisie(), 1);
    EXPECT_TRUE(CommandeSaisiePas(d.doc, kActionNouvelleNote));
    ASSERT_GE((*d.Portee())->nbElements, 1);
    // One step above the treble clef's bottom line (E4): F4.
    EXPECT_EQ(Vue(d.Portee())[0].hauteur, 65);
    EXPECT_FALSE(CommandeSaisiePas(d.doc, kActionNoteAccord));
}

TEST(SaisiePas, ExtendingAnInsertionPoint)
{
    DocumentSaisie d;
    (*d.partition)->selection = LongRect{40320, 40320, 0, 0};
    EtendSelectionElement(d.doc, 1);
    EXPECT_EQ((*d.partition)->selection.left, 40320);
    EXPECT_EQ((*d.partition)->selection.right, 40320 + 20160);
    EtendSelectionElement(d.doc, 0);
    EXPECT_EQ((*d.partition)->selection.left, 40320 - 20160);
}

TEST(SaisiePas, KeysHeldTogetherMakeAChord)
{
    DocumentSaisie d;
    // Both keys go down within one tick (pressed again until they do, a
    // loaded machine may let a tick pass between them).
    uint32_t appui;
    do {
        VideNotesTenues();
        appui = TickCount();
        NoteEnfonceeTempsReel(d.doc, d.Portee(), 60, 64, 0, 0);
        NoteEnfonceeTempsReel(d.doc, d.Portee(), 64, 64, 0, 0);
    } while (TickCount() != appui);
    EXPECT_EQ(GetNbNotesTenues(), 2);
    NoteRelacheeTempsReel(d.doc, appui + 15, 60);
    NoteRelacheeTempsReel(d.doc, appui + 15, 64);
    const std::vector<VueElement> v = Vue(d.Portee());
    ASSERT_GE(v.size(), 2u);
    // One position: the first note starts it, the second joins its chord.
    EXPECT_EQ(GetTempsElement(d.Portee(), 0), 0u);
    EXPECT_EQ(GetTempsElement(d.Portee(), 1), 0u);
    EXPECT_EQ(v[0].duree, 20160u);
    EXPECT_EQ(v[1].duree, 20160u);
    EXPECT_TRUE(v[0].accord || v[1].accord);
}

TEST(SaisiePas, HeldNotesSoundTogetherAsQuarters)
{
    DocumentSaisie d;
    EltPortee liste[4];
    EXPECT_EQ(ListeAuditionNotesTenues(d.Portee(), liste, 4), 0);
    EXPECT_EQ(liste[0].hauteur, -1);
    Appuie(d, 60, 0);
    NoteEnfonceeTempsReel(d.doc, d.Portee(), 67, 100, 0, 0);
    NoteEnfonceeTempsReel(d.doc, d.Portee(), 72, 30, 0, 0);
    NoteEnfonceeTempsReel(d.doc, d.Portee(), 76, 30, 0, 0);
    ASSERT_EQ(GetNbNotesTenues(), 4);
    ASSERT_EQ(ListeAuditionNotesTenues(d.Portee(), liste, 4), 3) << "the list keeps room for its end";
    const int8_t hauteurs[3] = {60, 67, 72};
    const uint8_t velocites[3] = {64, 100, 30};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(liste[i].hauteur, hauteurs[i]);
        EXPECT_EQ(liste[i].velocite, velocites[i]);
        EXPECT_EQ((uint32_t)liste[i].duree, 40320u);
        EXPECT_EQ((uint32_t)liste[i].debut, 0u) << "all start together";
        EXPECT_FLOAT_EQ((float)liste[i].longueurJouee, 100.0f);
    }
    EXPECT_EQ(liste[3].hauteur, -1);
}


namespace {

// From the bottom line (E4, where a fresh caret stands) one step up, then
// an octave higher, then down to G, a note entered at each: their pitches,
// each without an accidental of its own.
void EntreMarchesDansTonalite(int16_t dieses, const std::vector<int> &attendues)
{
    DocumentSaisie d;
    Prefs.ClavierSensitif = 0;
    LieCurseur(true);
    SetDureeChoisie(40320);
    SetAlterationCourante(kAlterationNaturelle);
    Tonalite tonalite;
    InitTonalite(dieses, 1, &tonalite);
    EcritMesurePortee(d.Portee(), 0, &tonalite, nullptr, 2, 0, kPasDAttributs);
    for (int p : {1, 7, -6}) {
        for (int k = 0; k < std::abs(p); k++)
            ASSERT_TRUE(CommandeSaisiePas(d.doc, p > 0 ? kActionCurseurHaut : kActionCurseurBas));
        ASSERT_TRUE(CommandeSaisiePas(d.doc, kActionNouvelleNote));
    }
    std::vector<int> hauteurs;
    for (const VueElement &e : Vue(d.Portee()))
        if (e.hauteur >= 0)
            hauteurs.push_back(e.hauteur);
    EXPECT_EQ(hauteurs, attendues) << dieses << " sharps";
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(((const EltPortee *)*(*d.Portee())->elements)[i].orthographe & 7, kAlterationNaturelle)
            << "no accidental of its own, note " << i;
}

} // namespace

// A caret step keeps to the key: in G major the F line and space are F
// sharp; in C major they are F.
TEST(SaisiePas, CaretStepsKeepToAKeyWithASharp) { EntreMarchesDansTonalite(1, {66, 78, 67}); }
TEST(SaisiePas, CaretStepsKeepToAKeyWithoutAccidentals) { EntreMarchesDansTonalite(0, {65, 77, 67}); }

// The step-entry keys enter the palette's value (an eighth when none is
// chosen), each under an undo unit; a new note or rest moves the caret to
// the tick before its end, and a chord note joins the note just entered.
TEST(SaisiePas, StepEntryUsesThePaletteValueAndEachEntryIsUndone)
{
    DocumentSaisie d;
    Prefs.ClavierSensitif = 0;
    LieCurseur(true);
    const uint32_t valeur = GetDureeCourante();
    SetDureeChoisie(80640); // a half note
    std::vector<std::vector<VueElement>> etats = {Vue(d.Portee())};
    ASSERT_TRUE(CommandeSaisiePas(d.doc, kActionNouvelleNote));
    etats.push_back(Vue(d.Portee()));
    EXPECT_EQ((*d.partition)->selection.left, 80640 - 1);
    ASSERT_TRUE(CommandeSaisiePas(d.doc, kActionCurseurHaut));
    ASSERT_TRUE(CommandeSaisiePas(d.doc, kActionCurseurHaut)); // a third above
    EXPECT_FALSE(CommandeSaisiePas(d.doc, kActionNoteAccord)); // the chord note answers false
    etats.push_back(Vue(d.Portee()));
    ASSERT_TRUE(CommandeSaisiePas(d.doc, kActionSilence));
    etats.push_back(Vue(d.Portee()));

    const std::vector<VueElement> &v = etats.back();
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0].duree, 80640u);
    EXPECT_EQ(v[1].duree, 80640u);
    EXPECT_GE(v[0].hauteur, 0);
    EXPECT_GE(v[1].hauteur, 0);
    EXPECT_TRUE(v[0].accord || v[1].accord);
    EXPECT_EQ(v[2].hauteur, -1);
    EXPECT_EQ(v[2].duree, 80640u);
    EXPECT_EQ(GetTempsElement(d.Portee(), 2), 80640u);
    EXPECT_EQ(d.doc->modifie, 1);

    // Each entry is one unit: the rest, the chord note, the note.
    for (size_t k = etats.size() - 1; k > 0; k--) {
        AnnuleDerniereAction(d.doc);
        EXPECT_EQ(Vue(d.Portee()), etats[k - 1]) << "undo to state " << k - 1;
    }

    // Without a chosen value the entry chooses an eighth.
    SetDureeChoisie(0);
    (*d.partition)->selection = LongRect{0, 0, 0, 0};
    ASSERT_TRUE(CommandeSaisiePas(d.doc, kActionNouvelleNote));
    EXPECT_EQ(Vue(d.Portee())[0].duree, 20160u);
    SetDureeChoisie(valeur);
}

// The three mark keys choose the accent wedge, the dot or the dash in the
// fingering palette without a caret; the key of the symbol already chosen
// leaves none, and the chosen one is what the next note carries.
TEST(SaisiePas, MarkKeysChooseTheFingeringPalettesSymbolOrNone)
{
    DocumentSaisie d;
    LieCurseur(false);
    ReinitialiseDoigte();
    const struct {
        int32_t action;
        int16_t genre;
    } cas[] = {
        {kActionMarqueAccent, 94}, {kActionMarquePoint, 60}, {kActionMarqueTiret, 59},
        {kActionMarqueTiret, 0},   {kActionMarquePoint, 60}, {kActionMarqueAccent, 94},
    };
    for (const auto &c : cas) {
        EXPECT_TRUE(CommandeSaisiePas(d.doc, c.action));
        EXPECT_EQ(GetGenreMarquePalette(kPaletteDoigte), c.genre) << c.action;
    }
    MarqueElement m = {};
    ASSERT_TRUE(CopieMarqueDoigte(&m));
    EXPECT_EQ(m.genre, 94);
    ReinitialiseDoigte();
    EXPECT_FALSE(CopieMarqueDoigte(nullptr));
}

}  // namespace bre_saisie_pas_test
