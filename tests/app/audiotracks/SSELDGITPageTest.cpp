// The sample-set page on the test's own display: dialog 2002 opened from
// the resources, a set of generated samples under edition. Loading a
// sample into the fields, applying them back, the layer and sample
// choices, the key filter and the preview, which plays into a `file` PCM.
#include "SSELDGIT.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "AlsaSortiePCM.h"
#include "BreOuvreSauve.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Dialogs.h"
#include "EchantillonTestSupport.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "MpegTestSupport.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "SSELDGITVue.h"
#include "SSELINST.h"
#include "SoundCapture.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sseldgit_page_test {

namespace {

// Cleared in SetUp and raised at each turn of the hook below, so a count still at 0 after an apply
// means no alert loop ran.
int gAlertes;

// Every alert the page shows is answered with its first button.
void RepondAlertes(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    gAlertes++;
    // Presses item 1 on the loop's own turn; without a forced choice the loop would wait for a
    // user.
    SetChoixDialogueForce(1, 0);
}

// The caller owns the returned handle: Ouvre passes it on to the instrument, while the other
// fixture disposes it once converted. The upper byte of finBoucle is the loop's fraction and the
// lower 24 bits its end frame, so 200 | 128 << 24 ends at frame 200 with fraction byte 128.
Handle Sample(const std::vector<int16_t> &frames, uint8_t racine, uint8_t haute, int32_t debutBoucle = 0,
              uint32_t finBoucle = 0)
{
    Handle h = FaitEchantillon16(frames);
    // The header is edited as a copy and written back over the start of the block; the frames
    // behind it stay as FaitEchantillon16 left them.
    EchantillonDgit e = EnteteDe(h);
    e.noteRacine = racine;
    e.noteHaute = haute;
    e.debutBoucle = debutBoucle;
    e.finBoucle = finBoucle;
    memcpy(*h, &e, sizeof e);
    return h;
}

// Peaks at 16000 and assumes 44100 frames a second: 440 Hz repeats about every 100 frames. The
// peak is far above the thresholds of 200 and 1000 that the audition tests compare against.
std::vector<int16_t> Sinus(double hz, size_t n)
{
    std::vector<int16_t> v(n);
    for (size_t k = 0; k < n; k++)
        v[k] = (int16_t)std::lround(16000 * std::sin(2 * M_PI * hz * (double)k / 44100));
    return v;
}

std::vector<int16_t> Silence(size_t n) { return std::vector<int16_t>(n, 0); }

std::string Texte(DialogPtr d, int16_t item)
{
    char t[kTailleTexteItem] = "";
    GetTexteItem(d, item, t);
    return t;
}

// Opens the sample page as a dialog of its own, without the instrument dialog around it. Tests may
// fill ins first, then call Ouvre once; TearDown copes with an Ouvre that stopped half way and
// with an edition the test has already ended.
struct PageSamples : ::testing::Test {
    XvfbDisplay x;
    std::unique_ptr<Instrument> ins{new Instrument()};
    ContexteDialogue contexte = {};
    // Stays null until Ouvre has opened the dialog, which is how TearDown knows whether there is a
    // page to close.
    DialogPtr d = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        InitConfigNumerique(&gConfigNumerique);
        gAlertes = 0;
        ProcIdleDialogue = RepondAlertes;
    }
    // The page over the slots' samples, sample 0 loaded.
    void Ouvre(std::vector<Handle> samples, std::vector<uint8_t> couches = {})
    {
        // The instrument takes the handles over and TearDown frees them. Only the layer of each
        // zone is written, so other zone fields a test set beforehand survive; a slot without an
        // entry in couches goes to layer 0.
        for (size_t k = 0; k < samples.size(); k++) {
            ins->modele.echantillons[kTableJouable][k] = samples[k];
            ins->modele.zones[k].couche = k < couches.size() ? couches[k] : 0;
        }
        ins->modele.nbZones = (uint16_t)samples.size();
        ins->echantillonsCharges = 1;
        ins->sortie = kSortieObsn;
        // The order matters: the dialog exists before the page is installed on it, and the edition
        // is under way before the current sample is loaded into the fields. A failed assertion
        // returns from this helper alone, hence the ASSERT_NO_FATAL_FAILURE around its calls.
        d = OuvreDialogue(kPageInstrumentSamples, 2, true, false, true, &contexte);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(InstallePageSamples(&contexte));
        ASSERT_TRUE(DebutEditionSamples(d, ins.get()));
        ChargeSampleCourant(d);
    }
    void TearDown() override
    {
        // The hook goes first so that closing runs no scripted answers. The page is then closed
        // before its edition ends and its dialog goes, and the samples are freed last, when
        // neither page nor sound output is left to use them.
        ProcIdleDialogue = nullptr;
        if (d)
            FermePageSamples(d, nullptr);
        // ValideChampsSamples ends the edition itself when its last argument is true, so the set
        // is ended here only if it is still open.
        if (GetEtatEditionSamples()->ensemble)
            FinEditionSamples(nullptr, ins.get());
        if (d)
            FermeDialogue(&contexte);
        FermeSortieNumerique(true);
        for (int t = 0; t < 4; t++)
            for (int k = 0; k < kNbZonesInstrument; k++)
                DisposeHandleMem(ins->modele.echantillons[t][k]);
    }
    // The cast through uint8_t keeps a character above 127 from being sign-extended into the upper
    // bits of message.
    EventRecord Touche(char c, uint16_t modificateurs)
    {
        EventRecord e = {};
        e.what = keyDown;
        e.message = (uint8_t)c;
        e.modifiers = modificateurs;
        return e;
    }
};

// The instrument dialog on a staff whose instrument plays its own sample,
// driven by the loop's idle hook: each turn of the dialog runs the next
// step, which may change items and returns the item to press (0 none).
std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
// Index of the next step, and so the number of steps taken: tests compare it with the script's
// length to prove that the dialog stayed open long enough for all of them.
size_t gEtape;
int gToursDialogue;

void JoueEtape(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // A script that gets stuck is cancelled after 2000 turns, so the test ends on failed
    // expectations instead of hanging. Turns of other dialogs count too.
    if (++gToursDialogue > 2000) {
        SetChoixDialogueForce(kItemInstrAnnuler, 0);
        return;
    }
    // Turns of any dialog but the instrument's leave the script where it is, as does a script that
    // has run out.
    if (c->dialogue != GetFenetreDialogueInstrument() || gEtape >= gEtapes.size())
        return;
    // The index moves on before the step runs, so a dialog turn nested inside a step would take
    // the following one. A step that returns 0 is used up all the same and is not tried again.
    const int16_t item = gEtapes[gEtape++](c->dialogue);
    if (item)
        SetChoixDialogueForce(item, 0);
}

// Builds a score window whose first staff plays a slot with one sample of its own: 4000 frames of
// 220 Hz, root key 57 (A3), top key 127. Tests script the dialog through gEtapes and then look at
// what the slot holds.
struct DialogueSamples : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    // The setting found at SetUp, put back by TearDown so that it does not carry over to the next
    // test.
    Boolean automatiques = false;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        InitConfigNumerique(&gConfigNumerique);
        CaptureAlsaToFile(); // where Listen plays
        CreeFenetrePartition(&doc, &partition, 2, 1);
        portee = (*partition)->portees[0];
        Instrument *s = Slot();
        ASSERT_NE(s, nullptr);
        s->sonBase = 0;
        s->batterie = 0;
        s->sortie = kSortieObsn;
        s->echantillonsCharges = 1;
        s->modele.nbZones = 1;
        // The playable form: 16-bit big-endian.
        Handle hote = Sample(Sinus(220, 4000), 57, 127);
        // The conversion gives a second handle, which the slot keeps; the host-order one is still
        // ours and is disposed next.
        s->modele.echantillons[kTableJouable][0] = CvtBuffDugit(hote, 16, EnteteDe(hote).frequence, kCompacteGrandBoutien);
        DisposeHandleMem(hote);
        gEtapes.clear();
        gEtape = 0;
        gToursDialogue = 0;
        ProcIdleDialogue = JoueEtape;
        automatiques = SetAlertesAutomatiques(true);
        // Questions are answered Yes unless a step changes this; TearDown sets it again because
        // LeavingOwnSamplesAsksFirst switches it to No.
        SetReponseQuestions(true);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        SetReponseQuestions(true);
        SetAlertesAutomatiques(automatiques);
        FermeToutesFenetres();
    }
    // Looks the index up at each call, since the dialog can move the staff to another slot.
    // Returns null when the index lies outside the score's instruments.
    Instrument *Slot()
    {
        const int16_t i = (*portee)->indexInstrument;
        return i >= 0 && i < (*partition)->nbInstruments ? &(*partition)->instruments[i] : nullptr;
    }
    // Gives a copy: a change to it reaches the sample only through EcritEnteteEchantillon, as in
    // CreteAuditionCle40.
    EchantillonDgit Joue() { return LitEnteteEchantillon(Slot()->modele.echantillons[kTableJouable][0]); }
};

} // namespace

TEST_F(DialogueSamples, OkWithABadRootKeyStaysAndAGoodOneKeepsTheSample)
{
    int16_t page = 0;
    std::string racine;
    gEtapes = {
        [&](DialogPtr d) {
            // Kept in locals and compared after the dialog has returned, along with the root key
            // as first shown, before the step overwrites it.
            page = GetPageDialogueInstrument();
            racine = Texte(d, kItemPageRacine);
            // "zz" names no note, so OK must be refused. The second step corrects it to D4, which
            // is key (4 + 1) * 12 + 2 = 62.
            SetTexteItem(d, kItemPageRacine, "zz");
            return (int16_t)kItemInstrOK;
        },
        [&](DialogPtr d) {
            EXPECT_EQ(GetFenetreDialogueInstrument(), d) << "the dialog stays open";
            EXPECT_NE(GetEtatEditionSamples()->ensemble, nullptr) << "and the edition goes on";
            SetTexteItem(d, kItemPageRacine, "D4");
            return (int16_t)kItemInstrOK;
        },
    };
    EXPECT_TRUE(DialogueChoixInstrument(doc, portee, 0, 0, nullptr));
    EXPECT_EQ(gEtape, 2u);
    EXPECT_EQ(page, kPageInstrumentSamples);
    EXPECT_EQ(racine, "A3");
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, nullptr) << "the edition ended with the dialog";
    EXPECT_EQ(Slot()->modele.nbZones, 1);
    EXPECT_EQ(Joue().noteRacine, 62);
    // Closing with OK rebuilds the playable table: the new root key is in, the words are
    // big-endian again and the 4000 frames are all there.
    EXPECT_EQ(Joue().compactage, kCompacteGrandBoutien);
    EXPECT_EQ(Joue().longueur, 4000u);
}

TEST_F(DialogueSamples, ListenAppliesTheSampleLiveAndCancelPutsItBack)
{
    uint8_t pendant = 0;
    gEtapes = {
        [](DialogPtr d) {
            SetTexteItem(d, kItemPageRacine, "D4");
            return (int16_t)kItemInstrEcoute;
        },
        [&](DialogPtr d) {
            // Read from the slot while the dialog is still open: 62 here and 57 after Cancel show
            // that Listen wrote the change and Cancel undid it.
            pendant = Joue().noteRacine;
            EXPECT_NE(GetEtatEditionSamples()->ensemble, nullptr) << "the page edits on after the reading";
            EXPECT_EQ(GetDegreItem(d, kItemPageRacine), 62);
            return (int16_t)kItemInstrAnnuler;
        },
    };
    EXPECT_FALSE(DialogueChoixInstrument(doc, portee, 0, 0, nullptr));
    EXPECT_EQ(pendant, 62) << "the slot plays the change while the dialog is open";
    EXPECT_EQ(Joue().noteRacine, 57);
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, nullptr);
}

TEST_F(DialogueSamples, LeavingOwnSamplesAsksFirst)
{
    int16_t apres = 0;
    gEtapes = {
        [](DialogPtr) {
            // Set just before the press, so that No answers the question this press raises.
            SetReponseQuestions(false);
            return (int16_t)kItemInstrPropre;
        },
        [&](DialogPtr d) {
            apres = GetPageDialogueInstrument();
            EXPECT_EQ(GetValeurItem(d, kItemInstrPropre), 1) << "No keeps own samples ticked";
            return (int16_t)kItemInstrAnnuler;
        },
    };
    EXPECT_FALSE(DialogueChoixInstrument(doc, portee, 0, 0, nullptr));
    EXPECT_EQ(gEtape, 2u);
    EXPECT_EQ(apres, kPageInstrumentSamples);
    EXPECT_EQ(Slot()->sonBase, 0);
}

// The loudest left sample the device took after its first `octets` bytes,
// once it has taken nothing more for a fifth of a second (five seconds at
// most); *fin gets how many bytes it then held.
int32_t CreteApres(const std::string &fichier, size_t octets, size_t *fin)
{
    std::vector<int16_t> s;
    size_t avant = 0;
    for (int k = 0, stable = 0; k < 100 && stable < 4; k++, std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        s = LitPcmFichier(fichier);
        // Stability is counted only once the file holds more than `octets` bytes, so a device slow
        // to start is not mistaken for one that has finished; any growth sets the count back to 0.
        stable = s.size() == avant && s.size() * 2 > octets ? stable + 1 : 0;
        avant = s.size();
    }
    int32_t crete = 0;
    // The file holds 16-bit words, left and right in turn: octets / 2 is the first word to look at
    // and the step of 2 stays on the left. This needs `octets` to be a multiple of 4; 8 bytes
    // start at word 4, a left one.
    for (size_t i = octets / 2; i + 1 < s.size(); i += 2)
        crete = std::max<int32_t>(crete, std::abs((int32_t)s[i]));
    *fin = s.size() * 2;
    return crete;
}

TEST_F(DialogueSamples, AnotherSlotChosenOnThePageShowsItsOwnSamples)
{
    const int16_t premier = (*portee)->indexInstrument;
    const int16_t autre = CreeInstrument(partition, 0, "Other", kSortieObsn);
    ASSERT_GE(autre, 0);
    // Taken after CreeInstrument has added the slot, and not used again after the dialog, where
    // the slot is looked up afresh.
    Instrument *b = &(*partition)->instruments[autre];
    b->sonBase = 0;
    b->echantillonsCharges = 1;
    b->modele.nbZones = 1;
    // Length 3000 and root 64 differ from the first slot's 4000 and 57, so the page cannot pass by
    // still showing the old sample.
    Handle hote = Sample(Sinus(330, 3000), 64, 127);
    b->modele.echantillons[kTableJouable][0] = CvtBuffDugit(hote, 16, EnteteDe(hote).frequence, kCompacteGrandBoutien);
    DisposeHandleMem(hote);
    uint32_t frames = 0;
    int16_t racine = -1;
    gEtapes = {
        [](DialogPtr) {
            RepondPopups(6); // the second slot
            return (int16_t)kItemInstrMenu;
        },
        [&](DialogPtr d) {
            // If the popup did not change the slot, the step ends with nothing recorded: frames
            // stays 0, the turn limit cancels the dialog and the expectations below fail.
            if ((*portee)->indexInstrument != autre)
                return (int16_t)0;
            const EtatEditionSamples *e = GetEtatEditionSamples();
            frames = e->ensemble ? EnteteDe(EchantillonEdition(e->courant)).longueur : 0;
            racine = GetDegreItem(d, kItemPageRacine);
            // Takes the scripted popup answer back before the dialog closes.
            RepondPopups(0);
            return (int16_t)kItemInstrAnnuler;
        },
    };
    OubliePopupsVus();
    DialogueChoixInstrument(doc, portee, 0, 0, nullptr);
    EXPECT_EQ(frames, 3000u) << "the page edits the other slot's sample";
    EXPECT_EQ(racine, 64);
    // Cancel leaves each slot with its own sample; neither length has moved to the other slot.
    EXPECT_EQ(LitEnteteEchantillon((*partition)->instruments[autre].modele.echantillons[kTableJouable][0]).longueur, 3000u);
    EXPECT_EQ(LitEnteteEchantillon((*partition)->instruments[premier].modele.echantillons[kTableJouable][0]).longueur, 4000u);
}

// Slot 0 covers the keys up to 48 with a tone, slot 1 the others with
// silence; the current sample is slot 1. Key 40 auditioned: the loudest
// sample the device took (one audition a process: the device's channel
// takes no second one at once).
int32_t CreteAuditionCle40(Instrument *s, Boolean solo)
{
    // Must come before the audition, since its result is the file CreteApres reads.
    const std::string capture = CaptureAlsaToFile();
    Handle hote = Sample(Silence(4000), 60, 127);
    s->modele.echantillons[kTableJouable][1] = CvtBuffDugit(hote, 16, EnteteDe(hote).frequence, kCompacteGrandBoutien);
    DisposeHandleMem(hote);
    // Lowering slot 0's top key from 127 to 48 splits the keyboard: key 40 falls to the tone and
    // the keys above 48 to the silent slot 1.
    EchantillonDgit e = LitEnteteEchantillon(s->modele.echantillons[kTableJouable][0]);
    e.noteHaute = 48;
    EcritEnteteEchantillon(s->modele.echantillons[kTableJouable][0], e);
    s->modele.nbZones = 2;
    // With the silent sample current, a solo audition has nothing loud to play, while an ordinary
    // one at key 40 finds the tone.
    GetEtatEditionSamples()->courant = 1;
    EcouteInstrument(nullptr, s, 40, 40320, solo);
    size_t fin = 0;
    return CreteApres(capture, 0, &fin);
}

TEST_F(DialogueSamples, TheSoloAuditionSoundsTheCurrentSampleAlone)
{
    // An audition that played nothing would also pass here; the next test, with the same set and
    // key but no solo, shows that the key does sound.
    EXPECT_LT(CreteAuditionCle40(Slot(), true), 200) << "key 40 reaches no sample but the current one";
    EXPECT_EQ(Slot()->modele.zones[0].couche, 0) << "the other samples are put back in their layer";
    EXPECT_EQ(Joue().noteHaute, 48);
}

TEST_F(DialogueSamples, WithoutSoloTheAuditionTakesTheSampleOfTheKey)
{
    EXPECT_GT(CreteAuditionCle40(Slot(), false), 1000) << "key 40 plays slot 0's tone";
}

TEST_F(PageSamples, LoadingShowsTheSampleAndFitsItIntoTheView)
{
    // Filled before Ouvre, which touches only the layer. The values all differ, so a field showing
    // its neighbour's value would be caught.
    ZoneEchantillon z = {};
    z.limite = 12;
    z.valeurs[0] = 34;
    z.valeurs[2] = 1;
    z.mot16 = 80;
    ins->modele.zones[0] = z;
    ASSERT_NO_FATAL_FAILURE(Ouvre({Sample(std::vector<int16_t>(1000, 0), 60, 127, 100, 200 | (128u << 24))}));
    EXPECT_EQ(GetDegreItem(d, kItemPageToucheHaute), 127);
    EXPECT_EQ(GetDegreItem(d, kItemPageRacine), 60);
    EXPECT_EQ(GetNombreItem(d, kItemPageFraction), 500) << "fraction byte 128 is 32768 / 65536";
    EXPECT_EQ(GetNombreItem(d, kItemPageTaux1), 12);
    EXPECT_EQ(GetNombreItem(d, kItemPageTaux2), 34);
    EXPECT_EQ(GetNombreItem(d, kItemPageNiveau), 80);
    EXPECT_EQ(GetValeurItem(d, kItemPageBoucle), 1);
    const EtatEditionSamples *e = GetEtatEditionSamples();
    EXPECT_EQ(e->debutBoucle, 100u);
    // The end frame without its fraction: the byte 128 above bit 23 has been split off into the
    // field checked above.
    EXPECT_EQ(e->finBoucle, 200u);
    EXPECT_EQ(e->selectionDebut, 0);
    EXPECT_EQ(e->selectionFin, 0);
    // The view: 640 pixels wide, so 1000 frames take zoom 1000 / 640 + 1.
    EXPECT_EQ(GetZoomVue(), 2.0f);
    EXPECT_EQ(PremiereFrameVue(), 0);
    char l1[128], l2[128], l3[128];
    TexteInfosSelection(EchantillonEdition(e->courant), l1, l2, l3, sizeof l1);
    EXPECT_STREQ(l1, "Position: 0");
    EXPECT_STREQ(l2, "Loop: 100 to 200 (100)");
    EXPECT_STREQ(l3, "Length: 1000 frames");
    TexteInfosFormat(EchantillonEdition(e->courant), l1, l2, l3, sizeof l1);
    EXPECT_STREQ(l1, "44100 Hz, 16 bits");
    // 16000 bits / 8192 is 1.95, shown cut down to 1.
    EXPECT_STREQ(l2, "1 KB") << "16 x 1000 / 8192";
    EXPECT_STREQ(l3, "Modif.");
}

TEST_F(PageSamples, ApplyingTheFieldsStoresThemAndBadKeysStopIt)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre({Sample(std::vector<int16_t>(100, 0), 48, 60), Sample(std::vector<int16_t>(100, 0), 72, 127)}));
    SetTexteItem(d, kItemPageToucheHaute, "G4");
    SetTexteItem(d, kItemPageRacine, "D4");
    SetNombreItem(d, kItemPageNiveau, 150);
    SetNombreItem(d, kItemPageFraction, 1000);
    SetNombreItem(d, kItemPageTaux3, 77);
    SetValeurItem(d, kItemPageDrapeau, 1);
    SetNombreItem(d, kItemPageGain, 1000);
    // With false as last argument the fields are stored and the edition stays open; with true,
    // further down, the playable table is built and the edition ends.
    ASSERT_TRUE(ValideChampsSamples(d, ins.get(), 0, false));
    EXPECT_EQ(gAlertes, 0);
    const EchantillonDgit e = EnteteDe(EchantillonEdition(0));
    EXPECT_EQ(e.noteHaute, 67);
    EXPECT_EQ(e.noteRacine, 62);
    // 1000 per mille would be 65536 / 256 = 256, one more than the byte holds, so it stops at 255.
    EXPECT_EQ(e.finBoucle >> 24, 255u) << "1000 per mille is the largest fraction";
    const ZoneEchantillon &z = ins->modele.zones[0];
    EXPECT_EQ(z.mot16 & 0xFF, 100) << "the level is at most 100";
    EXPECT_EQ(z.valeurs[1], 77);
    EXPECT_EQ(z.octet15, 1);
    EXPECT_EQ(ins->gain, 1000);

    // A top key that names no note: nothing more is applied.
    SetTexteItem(d, kItemPageToucheHaute, "zz");
    // C4 is a good root key, yet it must not be stored: the bad top key stops the apply before it,
    // and the root stays at 62.
    SetTexteItem(d, kItemPageRacine, "C4");
    EXPECT_FALSE(ValideChampsSamples(d, ins.get(), 0, false));
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).noteRacine, 62);
    // A root key that names no note, the same.
    SetTexteItem(d, kItemPageToucheHaute, "G4");
    SetTexteItem(d, kItemPageRacine, "?");
    EXPECT_FALSE(ValideChampsSamples(d, ins.get(), 0, true));
    EXPECT_NE(GetEtatEditionSamples()->ensemble, nullptr) << "the edition goes on";
    // Good fields with the build: the playable table in its big-endian form.
    SetTexteItem(d, kItemPageRacine, "D4");
    ASSERT_TRUE(ValideChampsSamples(d, ins.get(), 0, true));
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, nullptr);
    EXPECT_EQ(ins->modele.nbZones, 2);
    EXPECT_EQ(EnteteDe(ins->modele.echantillons[kTableJouable][0]).compactage, kCompacteGrandBoutien);
    EXPECT_EQ(EnteteDe(ins->modele.echantillons[kTableJouable][0]).noteRacine, 62);
}

TEST_F(PageSamples, AFractionFieldLeftAsItWasKeepsTheFraction)
{
    // High byte 255 shows as 996 per mille, which read back would be 254.
    ASSERT_NO_FATAL_FAILURE(Ouvre({Sample(std::vector<int16_t>(1000, 0), 60, 127, 100, 200 | (255u << 24))}));
    // 255 * 256 = 65280, and 65280 * 1000 / 65536 = 996.09, shown as 996. Going back, 996 gives
    // 65273, whose upper byte is 254, so rereading an untouched field would lose one step.
    EXPECT_EQ(GetNombreItem(d, kItemPageFraction), 996);
    SetTexteItem(d, kItemPageRacine, "D4");
    ASSERT_TRUE(ValideChampsSamples(d, ins.get(), 0, false));
    // Storing the fields a second time must not wear the fraction down either; only a value that
    // differs from the one shown is converted, as 500 is to byte 128 below.
    MemoriseChampsSample(d);
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).finBoucle, 200 | (255u << 24));
    SetNombreItem(d, kItemPageFraction, 500);
    MemoriseChampsSample(d);
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).finBoucle, 200 | (128u << 24)) << "a changed field is taken";
}

TEST_F(PageSamples, ChoosingALayerWithoutSamplesTakesTheFirstEmptySlot)
{
    // Slots 0 and 1 are in layer 0 and slot 2 in layer 1, which leaves slot 3 as the first empty
    // one.
    ASSERT_NO_FATAL_FAILURE(Ouvre({Sample(std::vector<int16_t>(100, 0), 60, 60), Sample(std::vector<int16_t>(100, 0), 60, 127),
                                   Sample(std::vector<int16_t>(100, 0), 60, 127)},
                                  {0, 0, 1}));
    EXPECT_EQ(NbCouchesSamples(), 2);
    EXPECT_EQ(PremierSampleCouche(1), 2);
    EtatEditionSamples *e = GetEtatEditionSamples();
    ASSERT_TRUE(ChangeCoucheSamples(1));
    EXPECT_EQ(e->courant, 2);
    EXPECT_EQ(e->couche, 1);
    ASSERT_TRUE(ChangeCoucheSamples(2));
    EXPECT_EQ(e->courant, 3) << "the first empty slot";
    EXPECT_EQ(ins->modele.zones[3].couche, 2);
    EXPECT_EQ(NbCouchesSamples(), 2) << "an empty sample is no layer yet";
    // Every slot full: no new sample, and the current one stays.
    for (int16_t k = 3; k < kNbSlotsSamples; k++) {
        // A top key of 127 is enough to make an empty slot count as taken, with no frames added.
        EchantillonDgit h = EnteteDe(EchantillonEdition(k));
        h.noteHaute = 127;
        memcpy(*EchantillonEdition(k), &h, sizeof h);
    }
    e->courant = 0;
    e->couche = 0;
    // Silent mode covers just the call that is expected to fail and is lifted straight after it.
    SetModeSilencieux(true);
    EXPECT_FALSE(NouveauSampleCouche());
    SetModeSilencieux(false);
    EXPECT_EQ(e->courant, 0);
}

TEST_F(PageSamples, CommandKeysZoomAndSpacePassesOn)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre({Sample(std::vector<int16_t>(100000, 0), 60, 127)}));
    GetVueSample()->zoom = 0;
    EventRecord plus = Touche('+', cmdKey);
    int16_t item = 0;
    EXPECT_TRUE(FiltreClavierSamples(&contexte, &plus, &item));
    EXPECT_EQ(GetZoomVue(), 2.0f) << "taken as 1 before adding";
    EventRecord moins = Touche('-', cmdKey);
    EXPECT_TRUE(FiltreClavierSamples(&contexte, &moins, &item));
    // The first minus brings the zoom from 2 to 1 and the second finds it at its lower limit; the
    // key is still taken, but the zoom stays at 1.
    EXPECT_TRUE(FiltreClavierSamples(&contexte, &moins, &item));
    EXPECT_EQ(GetZoomVue(), 1.0f);
    EventRecord autre = Touche('Q', cmdKey);
    EXPECT_FALSE(FiltreClavierSamples(&contexte, &autre, &item)) << "not a key of the page";
    // Space starts the preview (when the output can) and reaches the dialog.
    FixeSortiePCMFactice(true);
    EventRecord espace = Touche(' ', 0);
    // False passes the key on to the dialog, so whether the preview started has to be read from
    // enEcoute and not from the result.
    EXPECT_FALSE(FiltreClavierSamples(&contexte, &espace, &item));
    EXPECT_TRUE(GetEtatEditionSamples()->enEcoute);
    EXPECT_FALSE(FiltreClavierSamples(&contexte, &espace, &item));
    EXPECT_FALSE(GetEtatEditionSamples()->enEcoute) << "a second Space stops it";
    EXPECT_EQ(GetEtatEditionSamples()->ecoute.echantillon, nullptr);
    FixeSortiePCMFactice(false);
}

TEST_F(PageSamples, PlayingSendsTheSampleToTheSoundDevice)
{
    // The real-rate plugin of the test build, writing into a file.
    const std::string home = getenv("HOME");
    const std::string capture = home + "/digitout.raw";
    const char *bin = getenv("BREVANO_BINARY_DIR");
    // The stream is a temporary, closed at the end of this statement, so the settings are fully
    // written before the device is named and opened.
    std::ofstream(home + "/.asoundrc")
        << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
        << "pcm.brevtest {\n  type brevtest\n  file \"" << capture << "\"\n}\n";
    ASSERT_TRUE(SetNomSortiePCM("brevtest"));
    TeloStartTimer1000();
    // Three seconds of tone outlast the 30000 frames awaited below (0.68 s), so the preview is
    // still playing when the second press stops it.
    ASSERT_NO_FATAL_FAILURE(Ouvre({Sample(Sinus(440, 3 * 44100), 69, 127)}));
    EventRecord e = {};
    TraitePageSamples(&contexte, &e, kItemPageEcoute, ins.get());
    ASSERT_TRUE(GetEtatEditionSamples()->enEcoute) << GetDernierRapportErreur();
    // Half a second of it, the position line following.
    std::vector<int16_t> s;
    // s counts both channels, hence 2 * 30000 values for 30000 frames. The wait gives up after 300
    // turns of 10 ms.
    for (int k = 0; k < 300 && s.size() < 2 * 30000; k++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Item 0 presses nothing: it is an idle turn of the page, which moves the play line on.
        TraitePageSamples(&contexte, &e, 0, ins.get());
        s = LitPcmFichier(capture);
    }
    ASSERT_GE(s.size(), 2u * 30000) << "the device takes the preview";
    EXPECT_GE(GetVueSample()->positionLecture, 0) << "the play line is drawn";
    TraitePageSamples(&contexte, &e, kItemPageEcoute, ins.get());
    EXPECT_FALSE(GetEtatEditionSamples()->enEcoute);
    EXPECT_EQ(PositionEcoute(&GetEtatEditionSamples()->ecoute), -1);
    // The left channel, from its first sound: its strongest frequency.
    std::vector<double> g;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        g.push_back(s[i]);
    size_t debut = 0;
    // Skips the silence before the tone, taking a level of 100 as the first sound.
    while (debut < g.size() && std::fabs(g[debut]) < 100)
        debut++;
    // The search reads 8192 samples from the first sound on, so that many must follow it.
    ASSERT_GT(g.size(), debut + 8192);
    double meilleure = 0, max = 0;
    // Correlates the samples with a cosine and a sine at each frequency from 400 to 480 Hz, so the
    // tone's phase does not matter. A preview played at 48000 Hz instead of 44100 would peak near
    // 479 Hz and fail.
    for (double f = 400; f <= 480; f += 0.5) {
        double re = 0, im = 0;
        for (size_t i = 0; i < 8192; i++) {
            const double t = 2 * M_PI * f * (double)i / 44100;
            re += g[debut + i] * std::cos(t);
            im += g[debut + i] * std::sin(t);
        }
        // Squared strengths rank the frequencies as well as their roots would. The comma puts both
        // assignments under the if.
        if (re * re + im * im > max)
            max = re * re + im * im, meilleure = f;
    }
    EXPECT_NEAR(meilleure, 440, 2);
}

}  // namespace sseldgit_page_test
