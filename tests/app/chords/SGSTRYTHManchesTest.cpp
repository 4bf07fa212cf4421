// The chords of each neck: a neck without a chord file gets the 161 common
// chords and is marked, a second preparation makes nothing, a stopped
// generation leaves none of the neck's chords, a neck's name becomes a
// plain file name of the chord folder, and the neck pop-up lists the necks
// of six strings or fewer.
#include "SGSTRYTHManches.h"

#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreProgression.h"
#include "DialoguesApplicationTestSupport.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "PopupTestSupport.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace sgstryth_manches_test {

namespace {

const int32_t kCinq = 600;

void AjouteNeck(int32_t id, const char *nom, int16_t cordes, uint8_t origin = 1)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = id;
    m.origin = origin;
    snprintf(m.name, sizeof m.name, "%s", nom);
    snprintf(m.nameFR, sizeof m.nameFR, "%s", nom);
    const int16_t h[7] = {62, 57, 53, 48, 43, 38, 33};
    for (int16_t i = 0; i < cordes; i++)
        m.strings[m.stringCount++] = {h[i], 15, 0};
    ASSERT_TRUE(AjouteManche(&m));
}

int32_t NbAccordsManche(Handle liste, int32_t manche)
{
    int32_t n = 0;
    while (ChercheNiemeAccordMancheExact(liste, manche, n) >= 0)
        n++;
    return n;
}

class AccordsManches : public AvecKitAnglais {
protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
    }
    void TearDown() override
    {
        LibereManches();
        LibereDictionnaireAccords();
    }
};

Boolean ArretA80(uint32_t etape) { return etape >= 80; }

} // namespace

TEST_F(AccordsManches, ANeckWithoutChordFileGetsTheCommonChordsOnce)
{
    AjouteNeck(kCinq, "Five", 5);
    Handle *dictionnaire = GetDictionnaireAccords();
    PrepareAccordsManche(dictionnaire, kCinq);
    EXPECT_EQ(NbAccordsManche(*dictionnaire, kCinq), kNbAccordsGeneres);
    EXPECT_TRUE(IsAccordsMancheGeneres(kCinq));
    // Every chord of the neck was fingered on its five strings.
    for (int32_t i = 0; i < GetNbAccordsGuitare(*dictionnaire); i++)
        EXPECT_GE(GetAccordGuitare(*dictionnaire, i)->position, 1);
    PrepareAccordsManche(dictionnaire, kCinq);
    EXPECT_EQ(NbAccordsManche(*dictionnaire, kCinq), kNbAccordsGeneres);

    // The saved dictionary holds them and marks the neck when read again.
    SupprimeAccordsManche(*dictionnaire, kCinq);
    EXPECT_FALSE(IsAccordsMancheGeneres(kCinq));
    EXPECT_EQ(GetNbAccordsGuitare(*dictionnaire), 0);
    Handle relu = LitFichierAccordsReglages("accguit.dat");
    EXPECT_EQ(NbAccordsManche(relu, kCinq), kNbAccordsGeneres);
    EXPECT_TRUE(IsAccordsMancheGeneres(kCinq));
    DisposeHandleMem(relu);
}

TEST_F(AccordsManches, AStoppedGenerationLeavesNoneOfTheNecksChords)
{
    AjouteNeck(kCinq, "Five", 5);
    Handle liste = nullptr;
    EXPECT_FALSE(AjouteAccordsCourantsManche(&liste, kCinq, ArretA80));
    EXPECT_EQ(NbAccordsManche(liste, kCinq), 80);
    SupprimeAccordsManche(liste, kCinq);
    EXPECT_EQ(GetNbAccordsGuitare(liste), 0);
    EXPECT_FALSE(IsAccordsMancheGeneres(kCinq));
    DisposeHandleMem(liste);
}

TEST_F(AccordsManches, ANecksNameMakesAPlainChordFileName)
{
    struct Cas {
        const char *nom;
        const char *fichier; // null: no file
    } cas[] = {{"Five", "Five.chd"}, {"../../x", "....x.chd"}, {"a/b\\c\x01" "d", "abcd.chd"},
               {"..", nullptr},      {".", nullptr},            {"/\n", nullptr}};
    int32_t id = 700;
    for (const Cas &c : cas) {
        AjouteNeck(id, c.nom, 5);
        char fichier[256] = "";
        EXPECT_EQ(GetNomFichierAccordsManche(id, fichier, sizeof fichier), c.fichier ? 1 : 0) << c.nom;
        if (c.fichier) {
            EXPECT_STREQ(fichier, c.fichier);
        }
        id++;
    }
    char fichier[256];
    EXPECT_EQ(GetNomFichierAccordsManche(12345, fichier, sizeof fichier), 0);
}


TEST_F(AccordsManches, TheNeckPopUpListsNecksOfSixStringsAtMost)
{
    AjouteNeck(0, "Guitar", 6, 0);
    AjouteNeck(701, "Seven", 7, 0);
    AjouteNeck(2, "Bass", 4, 0);
    AjouteNeck(kCinq, "Five", 5);
    RepondPopups(4);
    OubliePopupsVus();
    EXPECT_EQ(PopupManches(nullptr, 22, kManchePiano, 1), -1) << "three items only";
    RepondPopups(3);
    EXPECT_EQ(PopupManches(nullptr, 22, kManchePiano, 1), 2);
    ASSERT_EQ(NbPopupsVus(), 2);
    const PopupVu &vu = PopupsVus().back();
    EXPECT_EQ(vu.textes, (std::vector<std::string>{"* Five", "Guitar", "Bass"}));
    // The piano opens the menu on the standard neck.
    EXPECT_EQ(vu.coches, (std::vector<int16_t>{2}));
    RepondPopups(0);
    EXPECT_EQ(PopupManches(nullptr, 22, 0, 1), -1) << "nothing chosen";
}


namespace {

// The user at the progress display: Escape held, and yes to the question
// whether to stop; the clock moves on at every reading.
uint32_t gTicks = 0;
uint32_t Horloge(void) { return gTicks += 7; }
void Echap(KeyMap touches)
{
    memset(touches, 0, sizeof(KeyMap));
    touches[kToucheEchappement >> 5] |= 1u << ((kToucheEchappement & 31) ^ 24);
}
int16_t Oui(int16_t, int16_t, const char *) { return 1; }

struct ArretGeneration : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
        gTicks = 1000;
        SetHorlogeProgression(Horloge);
        static SourcesClavier s = {Echap, nullptr, Horloge};
        SetSourcesClavier(&s);
        RemetAZeroAbandonUtilisateur();
        SetProcReponseAlerte(Oui);
    }
    void TearDown() override
    {
        ArreteProgression(0);
        SetProcReponseAlerte(nullptr);
        SetSourcesClavier(nullptr);
        SetHorlogeProgression(nullptr);
        LibereManches();
        LibereDictionnaireAccords();
        DialoguesApplication::TearDown();
    }
};

} // namespace

TEST_F(ArretGeneration, AGenerationStoppedByTheUserLeavesNoneOfTheNecksChords)
{
    AjouteNeck(kCinq, "Five", 5);
    Handle *dictionnaire = GetDictionnaireAccords();
    AccordGuitare autre;
    memset(&autre, 0, sizeof autre);
    *GetAccordGuitare(*dictionnaire, AjouteAccordGuitare(dictionnaire)) = autre; // another neck's chord
    GenereAccordsManche(dictionnaire, kCinq);
    EXPECT_EQ(NbAccordsManche(*dictionnaire, kCinq), 0);
    EXPECT_FALSE(IsAccordsMancheGeneres(kCinq));
    EXPECT_EQ(GetNbAccordsGuitare(*dictionnaire), 1) << "the other neck's chord stays";
}

}  // namespace sgstryth_manches_test
