// The audio export's options dialog on a display of its own: the rows each
// kind shows, the height it takes, and the times read from its items.
#include "BreDialogueExportAudio.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreItems.h"
#include "BreRenduAudio.h"
#include "ConfigNumerique.h"
#include "FenetresDocumentTestSupport.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_dialogue_export_audio_test {

namespace {

struct DialogueExport : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ReglagesExportAudio r;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 2, 1);
        InitConfigNumerique(&gConfigNumerique);
        memset(&r, 0, sizeof r);
        r.sampleRate = PackSampleRate(44100);
        r.bits = 16;
        r.stereo = 1;
        r.volume = 64;
        Prefs.id3Data = 0;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeDialogueExportAudio();
        FermeToutesFenetres();
    }
    int Hauteur()
    {
        Rect b;
        GetPortBounds(GetDialogPort(GetDialogueExportAudio()), &b);
        return b.bottom - b.top;
    }
    int Haut(int16_t item)
    {
        Rect b;
        GetRectItem(GetDialogueExportAudio(), item, &b);
        return b.top;
    }
};

// Sets 150000 ms in the two time items on the first pass, Cancel on the
// next.
int gPasses = 0;
void TempsPuisAnnule(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->idDialogue != kDialogueExportAudio && c->idRessource != kDialogueExportAudio)
        return;
    if (gPasses++ == 0) {
        SetTexteItem(c->dialogue, kItemExportAvant, "150000");
        SetTexteItem(c->dialogue, kItemExportApres, "-20");
        SetChoixDialogueForce(kItemExportDecompte, 0);
    } else {
        SetChoixDialogueForce(kItemExportAnnuler, 0);
    }
}

} // namespace

TEST_F(DialogueExport, EachKindShowsItsRows)
{
    // WAVE: the format pop-ups, no tag rows, the bar where they were.
    ASSERT_NE(OuvreDialogueExportAudio(doc, kTypeExportWav, &r, 0), nullptr);
    for (int16_t item : {kItemExportFrequence, kItemExportBits, kItemExportCanaux, kItemExportVolume})
        EXPECT_TRUE(EstItemVisible(GetDialogueExportAudio(), item)) << item;
    for (int16_t item : {kItemExportTag, kItemExportTagTexte, kItemExportParolesBrutes, kItemExportParolesSynchro,
                         kItemExportQualite})
        EXPECT_FALSE(EstItemVisible(GetDialogueExportAudio(), item)) << item;
    const int wav = Hauteur();
    EXPECT_EQ(Haut(kItemExportBarre), Haut(kItemExportTag));
    EXPECT_GT(Haut(kItemExportOK), Haut(kItemExportMontreFichier));
    EXPECT_LT(Haut(kItemExportOK) + 20, wav);
    char titre[256];
    GetWTitle(GetDialogueExportAudio(), titre);
    EXPECT_NE(strstr(titre, "WAVE"), nullptr) << titre;

    // MP3 of a score without sung staves: no lyrics boxes, the quality and
    // tag pop-ups instead of the format, 100 pixels shorter than the full
    // layout, its last rows moved up into the lyrics row.
    FermeDialogueExportAudio();
    ASSERT_NE(OuvreDialogueExportAudio(doc, kTypeExportMP3, &r, 0), nullptr);
    for (int16_t item : {kItemExportFrequence, kItemExportBits, kItemExportCanaux, kItemExportParolesBrutes,
                         kItemExportParolesSynchro})
        EXPECT_FALSE(EstItemVisible(GetDialogueExportAudio(), item)) << item;
    for (int16_t item : {kItemExportTag, kItemExportTagTexte, kItemExportQualite})
        EXPECT_TRUE(EstItemVisible(GetDialogueExportAudio(), item)) << item;
    EXPECT_EQ(Hauteur(), 482 - 100);
    EXPECT_EQ(Haut(kItemExportMontreFichier), 352 - 40);
    EXPECT_EQ(Haut(kItemExportOK), 382 - 32);
    GetWTitle(GetDialogueExportAudio(), titre);
    EXPECT_NE(strstr(titre, "MP3"), nullptr) << titre;
}

TEST_F(DialogueExport, TimesAreReadWithinTheirRange)
{
    r.msAvant = 10;
    r.msApres = 20;
    ASSERT_NE(OuvreDialogueExportAudio(doc, kTypeExportWav, &r, 0), nullptr);
    gPasses = 0;
    ProcIdleDialogue = TempsPuisAnnule;
    char nom[256];
    EXPECT_FALSE(ChoisitOptionsExport(doc, kTypeExportWav, &r, nullptr, nom, sizeof nom)) << "cancelled";
    EXPECT_GE(gPasses, 2);
    EXPECT_EQ(r.msAvant, kMaxMsExport);
    EXPECT_EQ(r.msApres, 0);
    EXPECT_EQ(GetDialogueExportAudio(), nullptr) << "Cancel closes the dialog";
}

}  // namespace bre_dialogue_export_audio_test
