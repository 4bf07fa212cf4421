// The fragment recording dialog on the test's display with the installed
// English singer's language and the default voice, played from a script:
// a recording through the sound card's input (a `file` PCM whose infile
// holds sox-made audio), a selection, its validation, and the staff's
// voice taking the new fragment when the dialog closes. What the dialog
// plays goes to the digital output, a `file` PCM whose file the test reads;
// the list's rows are read back from the dialog's pixels.
#include "BreDialogueSamplesVoix.h"

#include "AlsaEntreePCM.h"
#include "BreDriverSortie.h"
#include "BreSortieNum.h"
#include "CantolinFragmentsLangue.h"
#include "ColorManager.h"
#include "ConfigNumerique.h"
#include "Darray.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreSamplesVoix.h"
#include "CantolinLangues.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"
#include "PortText.h"
#include "Rasteriser.h"
#include "SCVTDGIT.h"
#include "TextState.h"
#include "QuickDraw.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bre_dialogue_fragments_langue_test {

namespace {

using namespace etapes_dialogue;

// The step is captured by value, since the wrapper outlives this call. While another dialog is in
// front it answers false without calling the step, so an item number is never applied to the wrong
// dialog.
std::function<bool(DialogPtr)> Dans(std::function<bool(DialogPtr)> etape)
{
    return [etape](DialogPtr d) { return GetContexteDialogue(d)->idDialogue == kDialogueFragmentsLangue && etape(d); };
}

// Each test fills gEtapes with steps that JoueEtape plays from the dialog's idle procedure. A step
// answers false to be asked again later and true once done, so gEtape ends at the number of steps
// when the script ran through.
struct EnregistrementFragments : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ChargeLanguesInstallees();
        Prefs.CantolinActivate = 1;
        InitChantDefaut();
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        gPatienceEtapes = 3000;
        ProcIdleDialogue = JoueEtape;
        // A pitch other than 0 lets the fragments dialog open directly; at 0 the set-up dialog
        // would come first and the scripts for the fragments dialog would find no dialog of
        // theirs.
        FrequenceChanteur = 220.5f;
        EnchainementAuto = 1;
        const std::string home = getenv("HOME"), raw = home + "/entree.raw";
        int status = -1;
        // The pad puts 0.1 s of silence, 4410 samples, before 3 s of a 220 Hz tone, 136710 mono
        // samples in all. -D turns dithering off, so the silence is exactly zero.
        RunProgram({"sox", "-D", "-n", "-r", "44100", "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "raw",
                    raw, "synth", "3", "sine", "220", "pad", "0.1@0"},
                   &status);
        ASSERT_EQ(status, 0);
        entendu = home + "/heard.raw";
        // ALSA reads these definitions from the home directory, so they are written before a
        // dialog opens a device. Capture takes its samples from the infile, while playback is
        // copied into the file that the tests analyse.
        std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                           << "  infile \"" << raw << "\"\n  format \"raw\"\n}\n"
                                           << "pcm.digitout {\n  type file\n  slave.pcm \"null\"\n  file \"" << entendu
                                           << "\"\n  format \"raw\"\n}\n";
        // The two names must match the pcm entries written above, as that is how the opened
        // devices lead to the test's files.
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
        strcpy(NomsPeripheriques[kPeriphSortiePCM], "digitout");
        InitConfigNumerique(&gConfigNumerique);
        // Rate and depth are set after the initialisation so that it cannot replace them. Entendu
        // relies on the 16 bits, and Analyse turns frames into hertz with this rate.
        gConfigNumerique.SampleRate = PackSampleRate(44100);
        gConfigNumerique.NbBits = 16;
        TeloStartTimer1000(); // the application's timer thread feeds the output
    }
    void TearDown() override
    {
        FermeSortieNumerique(true);
        TeloStopTimer1000();
        // The pitch is a global that outlives the fixture; back at 0, it is not inherited by a
        // later test.
        FrequenceChanteur = 0;
        LibereLangues();
        DialoguesApplication::TearDown();
    }
    // Path of the file behind the digitout device. The steps read it while the dialog is still
    // open, after the sound they asked for.
    std::string entendu;
    // Plays the reference, records, plays the recording, then a quarter of
    // a second of it, with the output at `hz`.
    void EcouteALaFrequence(uint32_t hz);
};

// The installed English gains a second vowel, the voice's silence "Q" as
// its SILENCE fragment and the short silence "SQ" as an alias of it.
void EtendAnglais(uint16_t anglais)
{
    // A fatal assertion leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop their own test as well.
    Langue *l = FindLangue(anglais);
    ASSERT_NE(l, nullptr);
    const struct {
        const char *nom, *exemple, *alias;
        int32_t genre;
    } ajouts[] = {
        {"e", "bed", "", kFragmentProlonge}, {"Q", "", "", kFragmentSilence}, {"SQ", "", "Q", kFragmentSilence}};
    for (const auto &a : ajouts) {
        // An entry with an alias target belongs to a list of its own: "SQ", standing for "Q", goes
        // to definitionsAlias, while "e" and "Q" have an empty alias and go to definitions.
        Darray *liste = a.alias[0] ? &l->definitionsAlias : &l->definitions;
        // The index asked for is one past the last used element, which is how an entry is appended
        // here rather than an existing one overwritten.
        DefFragment *d = (DefFragment *)Darray_find(liste, liste->used);
        ASSERT_NE(d, nullptr);
        strcpy(d->Nom, a.nom);
        strcpy(d->DisplayName, a.nom);
        strcpy(d->Alias, a.alias);
        strcpy(d->LibExemple, a.exemple);
        d->genre = a.genre;
        d->Taille = 100;
        Darray_init(&d->mots, (uint16_t)sizeof(MotDefFragment), 0);
    }
}

// Gives null for a null list as well as for an unknown name, the handle being tested before the
// count is taken. The result points into the handle's block, so it holds only as long as that
// block is neither moved nor freed.
const FragmentVoix *FragmentListe(Handle fragments, const char *id)
{
    for (int32_t i = 0; fragments && i < GetNbFragmentsListe(fragments); i++)
        if (strcmp(((const FragmentVoix *)*fragments)[i].ID, id) == 0)
            return (const FragmentVoix *)*fragments + i;
    return nullptr;
}

// What a row of the dialog's fragment list shows: the last column of its
// text's ink past the mark, and whether the mark is filled.
struct Rangee {
    int finTexte = -1; // from the text's start; -1 without ink
    // The frame and the filling are sampled separately, so a filled mark can have both set, and a
    // framed but empty one only the first.
    bool marqueCadree = false, marquePleine = false;
};

// Reads the current port, so the caller must have selected the right one. All three components
// must lie below 0x6000, about 37% of full intensity: black and dark grey text counts, a saturated
// blue does not.
bool Encre(int16_t h, int16_t v)
{
    RGBColor c;
    GetCPixel(h, v, &c);
    return c.red < 0x6000 && c.green < 0x6000 && c.blue < 0x6000;
}

// Works on the pixels already drawn and asks for no redraw, so a step that calls it before the
// list is on the screen gets -1 and no mark.
Rangee LitRangee(DialogPtr d, int ligne)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    Rect item;
    GetRectItem(d, kItemFragListe, &item);
    // The view lies one pixel inside the item, its rows 20 high.
    const int16_t gauche = (int16_t)(item.left + 1), haut = (int16_t)(item.top + 1 + 20 * ligne);
    Rangee r;
    // The view's last column and the scroll bar beyond it aside.
    for (int16_t h = (int16_t)(gauche + 20); h < item.right - 18; h++)
        for (int16_t v = haut; v < haut + 20; v++)
            if (Encre(h, v))
                r.finTexte = h - (gauche + 22);
    // The frame is probed at two points, its left edge at mid-height and its top edge at
    // mid-width, so one stray dark pixel is not taken for a box. The centre, probed next, is dark
    // only when the mark is filled.
    r.marqueCadree =
        Encre((int16_t)(gauche + 5), (int16_t)(haut + 10)) && Encre((int16_t)(gauche + 10), (int16_t)(haut + 5));
    r.marquePleine = Encre((int16_t)(gauche + 10), (int16_t)(haut + 10));
    _SetPort(avant);
    return r;
}

// The width of a row's text in the list's font.
int LargeurTexte(DialogPtr d, const char *texte)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    // The measure compares with the drawn row only if font, size and face are those the list draws
    // with.
    TextFont(20);
    TextSize(14);
    TextFace(0);
    const int l = TeloTextWidth(texte, 0, (int32_t)strlen(texte), false);
    TextFont(0);
    TextSize(9);
    _SetPort(avant);
    return l;
}

// The first channel of what the output's file holds, and the frequency of
// its sounding part by the zero crossings.
std::vector<int16_t> Entendu(const std::string &fichier)
{
    std::ifstream f(fichier, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const int canaux = GetNbCanauxSortie(&gConfigNumerique);
    std::vector<int16_t> s;
    // Steps by whole frames and drops an incomplete one at the end: with two channels, 10 bytes
    // give 2 samples. The test on canaux also keeps a zero step from looping forever. An
    // unreadable file gives an empty vector.
    for (size_t i = 0; canaux > 0 && i + 2 * canaux <= octets.size(); i += 2 * (size_t)canaux) {
        int16_t v;
        memcpy(&v, octets.data() + i, 2);
        s.push_back(v);
    }
    return s;
}

struct Son {
    // Both stay at -1 for silence, which makes the length fin - debut come out as 0.
    int32_t debut = -1, fin = -1; // first and last frame louder than 1000
    double hz = 0;
};

Son Analyse(const std::vector<int16_t> &s)
{
    Son r;
    for (size_t i = 0; i < s.size(); i++)
        if (abs(s[i]) > 1000) {
            if (r.debut < 0)
                r.debut = (int32_t)i;
            r.fin = (int32_t)i;
        }
    // Silence, or a single loud frame, leaves no span to measure, and hz stays 0.
    if (r.fin <= r.debut)
        return r;
    int32_t passages = 0, premier = -1, dernier = -1;
    // Starts one past the first loud frame because each sample is compared with the one before it.
    // Zero counts as positive, so touching the axis from above is not a crossing.
    for (int32_t i = r.debut + 1; i <= r.fin; i++)
        if ((s[(size_t)i - 1] < 0) != (s[(size_t)i] < 0)) {
            if (premier < 0)
                premier = i;
            dernier = i;
            passages++;
        }
    // Two crossings make one period, and n crossings enclose n - 1 half periods: 441 crossings
    // spread over 44100 frames at 44100 Hz give 440 / 2 = 220 Hz. Measuring between crossings
    // keeps the partial periods at either end out.
    if (passages > 2)
        r.hz = (passages - 1) / 2.0 * UnpackSampleRate(gConfigNumerique.SampleRate) / (dernier - premier);
    return r;
}

TEST_F(EnregistrementFragments, ARecordedAndValidatedFragmentGoesToTheStaffsVoice)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    ASSERT_GT(anglais, 0);
    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    // The staff starts without fragments, so what is found after the dialog can only have come
    // from it.
    LibereFragmentsParamVoix((ParamVoix *)*(*portee)->reglagesVoix);

    int32_t echantillons = 0;
    gEtapes = {Dans([](DialogPtr) { return Choisit(kItemFragEnregistre); }),
               Dans([&echantillons](DialogPtr) {
                   // Answering false until the recording exists makes the step wait; the bounds
                   // set below would otherwise have no sample to refer to.
                   if (!SampleSaisie)
                       return false;
                   echantillons = NbEchantillonsSample(SampleSaisie);
                   // The singer drags the selection over the held note.
                   DebutSelection = 4410;
                   FinSelection = 44100;
                   // Set along with the bounds in the steps that lead to a validation; listening
                   // to a selection, further down, needs the bounds alone.
                   EtatSaisie = 2;
                   return true;
               }),
               Dans([](DialogPtr) { return Choisit(kItemFragValide); }),
               Dans([](DialogPtr) { return Choisit(kItemFragFerme); })};
    EXPECT_TRUE(EditeFragmentsLangue(anglais, portee, 0));
    EXPECT_EQ(gEtape, gEtapes.size());
    EXPECT_GE(echantillons, 44100) << "a second after the reference";
    // The language edited is remembered after closing, which is what a later call with language 0
    // falls back on.
    EXPECT_EQ(LangueEdition, anglais);

    const ParamVoix *voix = (ParamVoix *)*(*portee)->reglagesVoix;
    ASSERT_NE(voix->fragments, nullptr);
    ASSERT_EQ(GetNbFragmentsListe(voix->fragments), 1);
    const FragmentVoix *a = (const FragmentVoix *)*voix->fragments;
    EXPECT_STREQ(a->ID, "a");
    EXPECT_EQ(a->modifie, 1);
    EXPECT_EQ(a->NbSpectre, 100); // a vowel of type 0: 100 smoothed spectra
    EXPECT_EQ(a->StepLength, 256);
    ASSERT_NE(a->spectres, nullptr);
    // The spectra lie one after another in a single block, so one pass over NbSpectre x
    // TailleSpectre values finds the peak of the whole fragment, which is scaled to a fixed level.
    float crete = 0;
    for (int i = 0; i < a->NbSpectre * a->TailleSpectre; i++)
        crete = std::max(crete, a->spectres[i]);
    EXPECT_FLOAT_EQ(crete, 2500000.0f);
    // Closing gives up both the recording and the rendered reference, leaving no sample for the
    // next opening.
    EXPECT_EQ(SampleSaisie, nullptr);
    EXPECT_EQ(SampleReference, nullptr);
    DisposePortee(portee);
}

TEST_F(EnregistrementFragments, LanguageZeroIsTheOneLastEditedEscapeStopsTheSequenceAndCloseChangesNothing)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    LangueEdition = anglais;
    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    LibereFragmentsParamVoix((ParamVoix *)*(*portee)->reglagesVoix);
    EnchainementAuto = 1;
    gEtapes = {Dans([](DialogPtr) {
                   // A key event carries the key code in its second byte and the character in the
                   // lowest: 53 and 27 for Escape.
                   PostEvent(keyDown, (53 << 8) | 27);
                   return true;
               }),
               Dans([](DialogPtr) { return EnchainementAuto == 0; }),
               Dans([](DialogPtr) { return Choisit(kItemFragFerme); })};
    EXPECT_TRUE(EditeFragmentsLangue(0, portee, 0));
    EXPECT_EQ(gEtape, 3u);
    EXPECT_EQ(EnchainementAuto, 0);
    EXPECT_EQ(EnchainementEnCours, 0);
    // Escape switched the global off; it is put back for whatever runs next.
    EnchainementAuto = 1;
    EXPECT_EQ(LangueEdition, anglais);
    // This English has not been through EtendAnglais, so there is no silence or alias to hand over
    // and the staff's list stays null.
    EXPECT_EQ(((ParamVoix *)*(*portee)->reglagesVoix)->fragments, nullptr);
    DisposePortee(portee);
}

TEST_F(EnregistrementFragments, WithoutAPitchTheSetUpComesFirstAndCancellingItOpensNothing)
{
    FrequenceChanteur = 0;
    // Not wrapped in Dans, which would wait for the fragments dialog. Were that dialog to open
    // instead, the step would keep answering false and gEtape would stay 0.
    gEtapes = {[](DialogPtr d) {
        if (GetContexteDialogue(d)->idDialogue != kDialogueReglageVoix)
            return false;
        return Choisit(kItemReglageAnnule);
    }};
    EXPECT_FALSE(EditeFragmentsLangue(NumeroLangueDeCodeIso("en"), nullptr, 0));
    EXPECT_EQ(gEtape, 1u);
}

TEST_F(EnregistrementFragments, TheSetUpsStatusReachesTheScreenAtOnce)
{
    // The set-up waits and captures with no event pump running: a status
    // left among the port's dirty rectangles would show only once it ends.
    FrequenceChanteur = 0;
    // Starts false so that a step that never runs fails the test instead of passing it.
    bool propre = false;
    gEtapes = {[&propre](DialogPtr d) {
        if (GetContexteDialogue(d)->idDialogue != kDialogueReglageVoix)
            return false;
        AfficheStatutNombre(kStatutNiveauBruit, 7);
        // The port is examined in the same step, right after the status is written, before an
        // event loop has a chance to flush it. Every dirty rectangle must be back to all zeros.
        const GrafPort *port = (const GrafPort *)GetDialogPort(d);
        propre = true;
        for (const Rect &r : port->dirtyRects)
            propre = propre && r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
        return Choisit(kItemReglageAnnule);
    }};
    EXPECT_FALSE(EditeFragmentsLangue(NumeroLangueDeCodeIso("en"), nullptr, 0));
    EXPECT_EQ(gEtape, 1u);
    EXPECT_TRUE(propre) << "the status was handed to the screen";
}

TEST_F(EnregistrementFragments, TheListShowsEachFragmentAndAValidationMarksItAndRecordsTheNext)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    ASSERT_NO_FATAL_FAILURE(EtendAnglais(anglais));
    EnchainementAuto = 1;
    // Filled from inside the dialog, since the text can only be measured in its port; the checks
    // wait until it has closed.
    int largeurs[2] = {0, 0};
    Rangee avant[2], apres[2];
    int32_t ligneSuivante = -1;
    bool enregistreSeul = false;
    gEtapes = {Dans([&](DialogPtr d) {
                   // The dialog as it opens, once the list is on the screen.
                   largeurs[0] = LargeurTexte(d, "a : cat");
                   largeurs[1] = LargeurTexte(d, "e : bed");
                   avant[0] = LitRangee(d, 0);
                   avant[1] = LitRangee(d, 1);
                   // Both rows are read again on each try until their text and the second row's
                   // frame are drawn, so the values kept are those of a finished list.
                   return avant[0].finTexte > 0 && avant[1].finTexte > 0 && avant[1].marqueCadree;
               }),
               Dans([](DialogPtr) { return Choisit(kItemFragEnregistre); }),
               Dans([](DialogPtr) {
                   if (!SampleSaisie)
                       return false;
                   DebutSelection = 4410;
                   FinSelection = 44100;
                   EtatSaisie = 2;
                   return true;
               }),
               Dans([](DialogPtr) { return Choisit(kItemFragValide); }),
               // No item is hit: the dialog records the next row by itself.
               Dans([&](DialogPtr) {
                   if (!SampleSaisie)
                       return false;
                   ligneSuivante = LigneSelectionnee;
                   enregistreSeul = EnchainementEnCours == 0;
                   return true;
               }),
               Dans([&](DialogPtr d) {
                   apres[0] = LitRangee(d, 0);
                   apres[1] = LitRangee(d, 1);
                   // Waits on the first row's mark alone; the second row is left to the checks
                   // after closing, where a wrongly filled mark shows as a failure and not as a
                   // stalled script.
                   return apres[0].marquePleine;
               }),
               Dans([](DialogPtr) { return Choisit(kItemFragFerme); })};
    EXPECT_TRUE(EditeFragmentsLangue(anglais, nullptr, 0));
    EXPECT_EQ(gEtape, gEtapes.size());
    for (int i = 0; i < 2; i++) {
        // One side is the last inked column, the other the advance width, which includes the space
        // around the last letter; hence the few pixels allowed.
        EXPECT_NEAR(avant[i].finTexte, largeurs[i], 3) << "row " << i << " shows its name and example";
        EXPECT_TRUE(avant[i].marqueCadree) << i;
        EXPECT_FALSE(avant[i].marquePleine) << "nothing recorded yet in row " << i;
    }
    // With equal widths the checks above could not tell one row's text from the other's.
    EXPECT_NE(largeurs[0], largeurs[1]);
    EXPECT_EQ(ligneSuivante, 1) << "on to the next fragment not yet sampled";
    EXPECT_TRUE(enregistreSeul) << "its record sequence ran and ended";
    EXPECT_TRUE(apres[0].marquePleine) << "the validated fragment's mark";
    EXPECT_FALSE(apres[1].marquePleine);
    EXPECT_NEAR(apres[1].finTexte, largeurs[1], 3);
}

TEST_F(EnregistrementFragments, ReturnValidatesAndSpaceRecordsAsTheirButtonsDo)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    ASSERT_NO_FATAL_FAILURE(EtendAnglais(anglais));
    EnchainementAuto = 1;
    int32_t ligne = -1;
    const FragmentVoix *a = nullptr;
    gEtapes = {Dans([](DialogPtr) {
                   // Key code 49 with a space; further down, key code 36 with character 13 is
                   // Return.
                   PostEvent(keyDown, (49 << 8) | ' ');
                   return true;
               }),
               Dans([](DialogPtr) {
                   if (!SampleSaisie)
                       return false;
                   DebutSelection = 4410;
                   FinSelection = 44100;
                   EtatSaisie = 2;
                   return true;
               }),
               Dans([](DialogPtr) {
                   PostEvent(keyDown, (36 << 8) | 13);
                   return true;
               }),
               // The next row is chosen and recorded by itself.
               Dans([&](DialogPtr) {
                   // Waits for the end of the automatic sequence too, so that the row and the list
                   // are read when nothing is still being recorded.
                   if (!SampleSaisie || EnchainementEnCours)
                       return false;
                   ligne = LigneSelectionnee;
                   a = FragmentsEdition ? FragmentListe(FragmentsEdition, "a") : nullptr;
                   // The first recording, on row 0 with nothing validated, does not satisfy this:
                   // either the row must have moved on or "a" must be in the edited list.
                   return ligne != 0 || a;
               }),
               Dans([&](DialogPtr) {
                   // A non-fatal check, so the dialog is still closed when it fails.
                   EXPECT_TRUE(a && a->modifie) << "\"a\" validated";
                   return Choisit(kItemFragFerme);
               })};
    EXPECT_TRUE(EditeFragmentsLangue(anglais, nullptr, 0));
    EXPECT_EQ(gEtape, gEtapes.size());
    EXPECT_EQ(ligne, 1) << "on to \"e\"";
}

TEST_F(EnregistrementFragments, ClosingWithoutAValidationGivesTheStaffItsSilenceAndAliasFragments)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    ASSERT_NO_FATAL_FAILURE(EtendAnglais(anglais));
    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    LibereFragmentsParamVoix((ParamVoix *)*(*portee)->reglagesVoix);
    int32_t lignes = 0;
    gEtapes = {Dans([&lignes](DialogPtr) {
                   lignes = NbDefinitionsEdition;
                   return Choisit(kItemFragEnregistre);
               }),
               // A recording, never validated.
               Dans([](DialogPtr) { return SampleSaisie != nullptr && Choisit(kItemFragFerme); })};
    EXPECT_TRUE(EditeFragmentsLangue(anglais, portee, 0));
    EXPECT_EQ(gEtape, gEtapes.size());
    EXPECT_EQ(lignes, 2) << "the silence is not listed";

    Handle fragments = ((ParamVoix *)*(*portee)->reglagesVoix)->fragments;
    ASSERT_NE(fragments, nullptr);
    // The two are "Q" and "SQ"; the vowel was recorded but not validated, so it is not among them.
    EXPECT_EQ(GetNbFragmentsListe(fragments), 2) << "the recorded vowel changed nothing";
    EXPECT_EQ(FragmentListe(fragments, "a"), nullptr);
    const FragmentVoix *q = FragmentListe(fragments, "Q"), *sq = FragmentListe(fragments, "SQ");
    ASSERT_NE(q, nullptr);
    ASSERT_NE(sq, nullptr);
    EXPECT_EQ(q->modifie, 1);
    // Silence needs a single spectrum of 256 values, with no formant frames.
    EXPECT_EQ(q->NbSpectre, 1);
    EXPECT_EQ(q->TailleSpectre, 256);
    EXPECT_EQ(q->StepLength, 64);
    ASSERT_NE(q->spectres, nullptr);
    EXPECT_EQ(q->tramesFormants, 0);
    EXPECT_EQ(sq->modifie, 1);
    ASSERT_EQ(sq->NbSpectre, q->NbSpectre);
    ASSERT_EQ(sq->TailleSpectre, q->TailleSpectre);
    ASSERT_NE(sq->spectres, nullptr);
    // The alias holds a copy, equal in content but at another address, so changing or freeing one
    // fragment's spectra leaves the other's intact.
    EXPECT_NE(sq->spectres, q->spectres) << "spectra of its own";
    EXPECT_EQ(memcmp(sq->spectres, q->spectres, sizeof(float) * 256), 0);
    DisposePortee(portee);
}

TEST_F(EnregistrementFragments, TheRecordingAndTheSelectionAreHeardOnTheOutput)
{
    ASSERT_NO_FATAL_FAILURE(EcouteALaFrequence(44100));
}

TEST_F(EnregistrementFragments, AnOutputAtAnotherRateHearsTheSamePitch)
{
    // Played without conversion, the 44100 Hz recording would sound at 220 x 48000 / 44100, about
    // 239.5 Hz, far outside the tolerance.
    ASSERT_NO_FATAL_FAILURE(EcouteALaFrequence(48000));
}

// Each playback is analysed in the step after the one that asked for it. The expected lengths hold
// only if the output file contains the latest sound alone, not the earlier ones before it.
void EnregistrementFragments::EcouteALaFrequence(uint32_t hz)
{
    gConfigNumerique.SampleRate = PackSampleRate(hz);
    const double frames = hz / 44100.0; // output frames a recorded sample
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    Son reference, referenceAttendue, enregistrement, selection;
    int32_t n = 0;
    gEtapes = {Dans([](DialogPtr) { return Choisit(kItemFragReference); }),
               // Play Reference renders the example word and plays it whole.
               Dans([&](DialogPtr) {
                   if (!SampleReference)
                       return false;
                   reference = Analyse(Entendu(entendu));
                   const int16_t *r = EchantillonsSample(SampleReference);
                   // Analyse applies the output's rate, which need not be the reference's own, so
                   // only the bounds of this result are used and not its frequency.
                   referenceAttendue = Analyse(std::vector<int16_t>(r, r + NbEchantillonsSample(SampleReference)));
                   // Converts positions in the reference into output frames, so that its length
                   // can be compared with what was heard at hz.
                   const double pas = hz / (double)UnpackSampleRate(LitEnteteEchantillon(SampleReference).frequence);
                   referenceAttendue.debut = (int32_t)(referenceAttendue.debut * pas);
                   referenceAttendue.fin = (int32_t)(referenceAttendue.fin * pas);
                   return Choisit(kItemFragEnregistre);
               }),
               Dans([&n](DialogPtr) {
                   if (!SampleSaisie)
                       return false;
                   n = NbEchantillonsSample(SampleSaisie);
                   return Choisit(kItemFragEcoute);
               }),
               // Recording waits for the end of what it plays.
               Dans([&](DialogPtr) {
                   enregistrement = Analyse(Entendu(entendu));
                   // From 0.5 s to 0.75 s, well inside the tone: 11025 samples, which become 12000
                   // frames at 48000 Hz.
                   DebutSelection = 22050;
                   FinSelection = 33075;
                   return Choisit(kItemFragEcouteSelection);
               }),
               Dans([&](DialogPtr) {
                   selection = Analyse(Entendu(entendu));
                   return Choisit(kItemFragFerme);
               })};
    EXPECT_TRUE(EditeFragmentsLangue(anglais, nullptr, 0));
    EXPECT_EQ(gEtape, gEtapes.size());
    ASSERT_GT(n, 44100);
    // Guards the comparison below: two silent sounds would both have length 0 and agree.
    ASSERT_GT(referenceAttendue.fin - referenceAttendue.debut, 4410) << "the example word is sung";
    EXPECT_NEAR(reference.fin - reference.debut, referenceAttendue.fin - referenceAttendue.debut, 300)
        << "the reference heard";
    // The input holds 0.1 s of silence, then the 220 Hz tone.
    EXPECT_NEAR(enregistrement.hz, 220, 2.2);
    // The leading silence is too quiet for Analyse and is taken off. For n = 88200, 83790 frames
    // are expected at 44100 Hz and 91200 at 48000 Hz.
    EXPECT_NEAR(enregistrement.fin - enregistrement.debut, (n - 4410) * frames, 500) << "the whole recording";
    EXPECT_NEAR(selection.hz, 220, 2.2);
    EXPECT_NEAR(selection.fin - selection.debut, 11025 * frames, 100) << "a quarter of a second";
}

} // namespace

}  // namespace bre_dialogue_fragments_langue_test
