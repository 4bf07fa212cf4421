// A score got ready for the singer: each sung staff's octave from its
// range, its language from its lyrics, the sung mix after an import, and
// nothing without the singer's files; the fragments a staff's lyrics sing
// and the purge of those it does not.
#include "BreChantPortee.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreLois.h"
#include "BreParoles.h"
#include "BreTexteMesure.h"
#include "CantolinLangues.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ModeleLangues.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace preparation_chant_test {

namespace {

// The tests here build small scores in a document made afresh for each test, fill staves with
// notes and lyrics, mark them as sung, and check what PrepareChantPartition returns and what it
// changes in the voice, the language and the mix. Chanteur has to run before any step that needs
// the default voice, because it sets the installation folder and loads that voice. Folder,
// preferences and default voice are global, not part of the document, so the test without singer's
// files first asserts that no voice is loaded. A derived fixture adds two reshaped fragments to
// the staff's voice record, for the list of sung fragments and the purge.
const uint32_t kNoire = 40320;
const char *const kParolesFrancaises = "le so-leil se lè-ve sur la mer et les en-fants chan-tent dans la rue";

class Partitions : public ::testing::Test {
protected:
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;

    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        doc = AlloueDocument();
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
    }
    // An ASSERT that fails here leaves this function but not the test that called it. A caller
    // that must stop has to wrap the call in ASSERT_NO_FATAL_FAILURE, as the fragment fixture
    // does.
    static void Chanteur()
    {
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        Prefs.CantolinActivate = 1;
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        // Checked before use, since building a std::string from a null pointer is undefined.
        ASSERT_NE(binaire, nullptr);
        FixeDossierInstallation((std::string(binaire) + "/").c_str());
        InitChantDefaut();
        ASSERT_TRUE(IsVoixDefautChargee());
    }
    // Each call replaces the current score, so staves have to be fetched again with Portee
    // afterwards; InstrumentDe also looks in the current score alone.
    void Score(int16_t portees) { partition = PartitionDocumentQuatreQuatre(doc, 8, portees); }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
    static void Notes(PorteeHdl portee, const std::vector<int8_t> &hauteurs)
    {
        std::vector<ElementTest> e;
        for (int8_t h : hauteurs)
            e.push_back({h, kNoire, 0});
        AjouteElements(portee, e);
    }
    // The line's position and style are set and the staff is flagged as having lyrics before the
    // text goes in. The length passed is in bytes, so an accented letter counts once for each byte
    // of its encoding.
    static void Paroles(PorteeHdl portee, const char *texte)
    {
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        RemplitLigneTextePortee(portee, 1, texte, (int32_t)strlen(texte));
    }
    // A staff marked to sing that was never given a voice.
    static void Chantee(PorteeHdl portee)
    {
        (*portee)->champVoix = 1;
        (*portee)->chantee = 1;
    }
    // Null means the staff has no voice record yet. Otherwise the pointer goes straight into the
    // handle's block, so fetch it again after a call that may change the record.
    static const ParamVoix *Voix(PorteeHdl portee)
    {
        return (*portee)->reglagesVoix ? (const ParamVoix *)*(*portee)->reglagesVoix : nullptr;
    }
    // InitParamVoix starts from the loaded default voice, so this has to be read after Chanteur to
    // be a fair base for the expected shifts. The fragments that came with the record are freed
    // here; the octave is a plain number and survives that.
    static int16_t OctaveDefaut()
    {
        ParamVoix v;
        InitParamVoix(&v);
        LibereFragmentsParamVoix(&v);
        return v.decalageOctave;
    }
    Instrument &InstrumentDe(PorteeHdl portee)
    {
        return (*partition)->instruments[(*portee)->indexInstrument];
    }
};

TEST_F(Partitions, ASungStaffGetsAVoiceItsOctaveFromItsRangeAndItsLanguage)
{
    Chanteur();
    // The shift is relative to the default octave. 72 to 84 has its middle at (72 + 84) / 2 = 78
    // and goes down one; 36 to 48 has it at 42 and goes up one. In the last case 60 to 62 gives 61
    // and no shift, whereas counting the -1 rests would pull the middle down to about 30.
    struct Cas {
        std::vector<int8_t> notes;
        int16_t decalage;
    } const cas[] = {
        {{72, 76, 79, 84}, -1}, // middle 78
        {{36, 40, 43, 48}, +1}, // middle 42
        {{67, 67, 67, 67}, 0},  // a single pitch: no range to fit
        {{-1, 60, 62, -1}, 0},  // rests do not count
    };
    const int16_t defaut = OctaveDefaut();
    for (const Cas &c : cas) {
        // The second note differs in each case (76, 40, 67, 60), so it is enough to tell which one
        // failed.
        SCOPED_TRACE((int)c.notes[1]);
        Score(1);
        PorteeHdl p = Portee(0);
        Notes(p, c.notes);
        Paroles(p, kParolesFrancaises);
        Chantee(p);
        EXPECT_EQ(PrepareChantPartition(partition, false), 1);
        ASSERT_NE(Voix(p), nullptr);
        EXPECT_EQ(Voix(p)->decalageOctave, defaut + c.decalage);
        EXPECT_TRUE(EstVoixPrepareePortee(p));
        // The staff holds the singer's language as a number, looked up here from its code;
        // FixeCodeLanguePortee then writes the short code of the lyrics as a separate field.
        EXPECT_EQ((*p)->langueChanteur, NumeroLangueDeCode("fre-0"));
        FixeCodeLanguePortee(p);
        EXPECT_STREQ((*p)->codeLangueParoles, "fr");
        // Prepared once, it is left alone.
        EXPECT_EQ(PrepareChantPartition(partition, false), 0);
        EXPECT_EQ(Voix(p)->decalageOctave, defaut + c.decalage);
    }
    int16_t basse, haute;
    // This is still the staff of the last case, -1, 60, 62, -1, so the rests must not become the
    // lowest note.
    GetTessiturePortee(Portee(0), &basse, &haute);
    EXPECT_EQ(basse, 60);
    EXPECT_EQ(haute, 62);
    Score(1);
    // With no notes the bounds come back crossed, 9999 below and -1 above, so a caller can
    // recognise an empty range by low being greater than high.
    GetTessiturePortee(Portee(0), &basse, &haute);
    EXPECT_EQ(basse, 9999);
    EXPECT_EQ(haute, -1);
}

TEST_F(Partitions, LyricsThatGiveNoGuessSingInEnglishAndKeepNoCode)
{
    Chanteur();
    Score(1);
    PorteeHdl p = Portee(0);
    Notes(p, {60, 62, 64, 65});
    Chantee(p);
    EXPECT_EQ(PrepareChantPartition(partition, false), 1);
    // With no lyrics to judge by, language 3 is used for singing. That fallback is not recorded as
    // the language of the lyrics: the code stays empty and detection returns 0.
    EXPECT_EQ((*p)->langueChanteur, 3);
    FixeCodeLanguePortee(p);
    EXPECT_STREQ((*p)->codeLangueParoles, "");
    EXPECT_EQ(DetecteLanguePortee(p), 0);
}

TEST_F(Partitions, AfterAnImportTheOtherInstrumentsPlayAtFortyPercent)
{
    Chanteur();
    for (Boolean mixage : {false, true}) {
        SCOPED_TRACE((int)mixage);
        Score(2);
        PorteeHdl piano = Portee(0), chant = Portee(1);
        for (PorteeHdl p : {piano, chant}) {
            // The index is checked before InstrumentDe uses it to reach into the score's
            // instrument array.
            AttacheInstrumentPortee(p);
            ASSERT_GE((*p)->indexInstrument, 0);
            InstrumentDe(p).volume = 100;
            InstrumentDe(p).pan = 30;
        }
        Notes(piano, {48, 52, 55});
        Notes(chant, {72, 76, 84});
        Paroles(chant, kParolesFrancaises);
        Chantee(chant);
        // One staff is prepared in both passes; the flag decides whether the mix changes too. With
        // it, the piano goes from 100 to 40 and the singer's instrument from 100 to 127; without
        // it both stay at 100.
        EXPECT_EQ(PrepareChantPartition(partition, mixage), 1);
        EXPECT_EQ(InstrumentDe(piano).volume, mixage ? 40 : 100);
        EXPECT_EQ(InstrumentDe(chant).volume, mixage ? 127 : 100);
        if (mixage) {
            // The pan of 30 given to the instrument is carried over to the sung voice.
            EXPECT_EQ((*chant)->stereoChant, 30);
        }
    }
}

// The result is the last staff's: a second staff already prepared leaves
// the mix as it was.
TEST_F(Partitions, OnlyTheLastSungStaffDecidesTheMix)
{
    Chanteur();
    Score(2);
    for (int16_t i = 0; i < 2; i++) {
        AttacheInstrumentPortee(Portee(i));
        InstrumentDe(Portee(i)).volume = 100;
        Notes(Portee(i), {60, 72});
        Paroles(Portee(i), kParolesFrancaises);
        Chantee(Portee(i));
    }
    // A voice record plus a language that is not zero makes this staff count as already prepared.
    EnsureParamVoixPortee(Portee(1));
    (*Portee(1))->langueChanteur = 1;
    // The 0 does not mean that nothing was done: the first staff does receive its voice, as the
    // last check shows, but the second staff's result replaces its own.
    EXPECT_EQ(PrepareChantPartition(partition, true), 0);
    EXPECT_EQ(InstrumentDe(Portee(0)).volume, 100);
    ASSERT_NE(Voix(Portee(0)), nullptr);

    // A staff that has a voice but was switched off stays silent.
    Score(1);
    Notes(Portee(0), {60, 72});
    (*Portee(0))->champVoix = 1;
    EnsureParamVoixPortee(Portee(0));
    (*Portee(0))->chantee = 0;
    // The existing voice record must not be taken as a wish to sing, so chantee stays 0.
    EXPECT_EQ(PrepareChantPartition(partition, true), 0);
    EXPECT_EQ((*Portee(0))->chantee, 0);
}

TEST_F(Partitions, WithoutTheSingersFilesNothingIsPrepared)
{
    ASSERT_FALSE(IsVoixDefautChargee());
    Score(1);
    PorteeHdl p = Portee(0);
    Notes(p, {72, 84});
    Paroles(p, kParolesFrancaises);
    Chantee(p);
    // The staff is as ready as in the other tests, so the missing default voice alone accounts for
    // the 0, the absent record and the language left at 0.
    EXPECT_EQ(PrepareChantPartition(partition, true), 0);
    EXPECT_EQ(Voix(p), nullptr);
    EXPECT_EQ((*p)->langueChanteur, 0);
}

// A text staff's singer is loaded from the singer's files, quietly: a
// score is being read.
TEST_F(Partitions, ATextStaffsSingerLoadsWhenItsFilesAreThere)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    RemetAZeroRapportsErreurs();
    Prefs.CantolinActivate = 0;
    // The preference is tested first: while it is off, nothing is loaded.
    EXPECT_EQ(ChargeChanteurPortee(3, "", "", -1), 0);
    Prefs.CantolinActivate = 1;
    FixeDossierInstallation(RacineLanguesEssai().c_str());
    // This folder has no singer to load. The call returns 0 and files no error report, which the
    // count below confirms.
    EXPECT_EQ(ChargeChanteurPortee(3, "", "", -1), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    EXPECT_FALSE(IsVoixDefautChargee());
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(binaire, nullptr);
    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    EXPECT_EQ(ChargeChanteurPortee(3, "", "", -1), 1);
    EXPECT_TRUE(IsVoixDefautChargee());
    // A second call with the voice already loaded succeeds as well.
    EXPECT_EQ(ChargeChanteurPortee(3, "", "", -1), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
}

// --- Fragments a staff sings ---------------------------------------------------

class FragmentsUtilises : public Partitions {
protected:
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        Partitions::SetUp();
        ASSERT_NO_FATAL_FAILURE(Chanteur());
        ASSERT_NO_FATAL_FAILURE(ChargeLanguesInstallees());
        Score(1);
        portee = Portee(0);
        ASSERT_GE(AjouteMarqueTempo(portee, 0, 120.0f), 0);
        Notes(portee, {60, 62, 64, 65});
        (*portee)->champVoix = 1;
        EnsureParamVoixPortee(portee);
        // The record's reshaped "a" and "i".
        ParamVoix *v = (ParamVoix *)*(*portee)->reglagesVoix;
        LibereFragmentsParamVoix(v);
        // The list holds its own copies of the spectra, so the two local fragments are freed once
        // it is built. Both are marked as modified before they are copied.
        FragmentVoix a = fragments_spectraux::FragmentA(), i = fragments_spectraux::FragmentI();
        a.modifie = i.modifie = 1;
        v->fragments = fragments_spectraux::ListeFragments({a, i});
        v->timeShiftMax = 0.0f;
        LibereSpectresFragment(&a);
        LibereSpectresFragment(&i);
    }
    void TearDown() override
    {
        Partitions::TearDown();
        LibereModeleLangues();
        LibereLangues();
    }
    std::string Utilises()
    {
        // As the voice settings find it: the staff sung in the language of
        // its lyrics.
        PrepareChantPartition(partition, false);
        Handle h = ListeFragmentsUtilisesPortee(portee);
        EXPECT_NE(h, nullptr);
        const std::string s = h ? (const char *)*h : "?";
        // The handle holds the text and its closing zero, nothing more: "|l||a|" is 6 characters
        // in 7 bytes. The caller disposes of it.
        EXPECT_EQ(GetTailleHandle(h), (Size)s.size() + 1);
        DisposeHandleMem(h);
        return s;
    }
    std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        const ParamVoix *v = Voix(portee);
        for (int32_t k = 0; k < GetNbFragmentsListe(v->fragments); k++)
            ids.push_back(((const FragmentVoix *)*v->fragments)[k].ID);
        return ids;
    }
};

TEST_F(FragmentsUtilises, EachFragmentIsNamedOnceInTheOrderItIsSung)
{
    EXPECT_EQ(Utilises(), "") << "no lyrics";
    struct Cas {
        // Each name stands between its own two bars, in order of first appearance: "li la li"
        // sings l, i, l, a, l, i and gives l, i, a.
        const char *paroles, *noms;
    } const cas[] = {{"la la", "|l||a|"}, {"li la li", "|l||i||a|"}, {"mon", "|m||o||n|"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.paroles);
        Paroles(portee, c.paroles);
        EXPECT_EQ(Utilises(), c.noms);
    }
    // Even without a staff the caller gets a handle, not null.
    EXPECT_EQ(ListeFragmentsUtilisesPortee(nullptr) != nullptr, true);
}

TEST_F(FragmentsUtilises, ThePurgeKeepsWhatTheLyricsSingAndFreesTheRest)
{
    Paroles(portee, "la la");
    // The staff needs its language before the purge can work out which fragments the lyrics sing.
    PrepareChantPartition(partition, false);
    (*portee)->modifiee = 0;
    // "la la" sings l and a, while the record holds a and i. So i is dropped, a keeps its 8
    // spectra, and the staff is flagged as modified because something was removed.
    PurgeFragmentsInutilisesPortee(portee);
    EXPECT_EQ(Ids(), std::vector<std::string>{"a"});
    EXPECT_NE((*portee)->modifiee, 0);
    const FragmentVoix &a = *(const FragmentVoix *)*Voix(portee)->fragments;
    ASSERT_NE(a.spectres, nullptr);
    EXPECT_EQ(a.NbSpectre, 8);
    (*portee)->modifiee = 0;
    PurgeFragmentsInutilisesPortee(portee);
    EXPECT_EQ(Ids(), std::vector<std::string>{"a"});
    EXPECT_EQ((*portee)->modifiee, 0) << "nothing more to free";
}

} // namespace

}  // namespace preparation_chant_test
