// The layer and filter dialog of a sampled instrument, played through its
// items: it opens on the instrument's values (the cutoff knob in tenths),
// OK brings every control back into its field, Cancel after changing
// everything leaves the record byte for byte, and each audition makes a
// copy that sounds one layer alone without touching the instrument.
#include "BreLayersInstrument.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRotatif.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "LectureTestSupport.h"
#include "Preferences.h"
#include "ServicesLecture.h"
#include "SINSTRUM.h"
#include "TemplatesSon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bre_layers_instrument_test {

namespace {

using etapes_dialogue::Choisit;

struct CouchesInstrument : DialoguesApplication {
    std::unique_ptr<Instrument> instrument{new Instrument()};
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string kit = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        ASSERT_GT(OpenResFile(kit.c_str()), 0) << kit;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        InitInstrument(instrument.get());
        Instrument &i = *instrument;
        i.modele.valeursModele[kValeurSeparation] = 64;
        i.modele.valeursModele[kValeurDebutFondu] = 50;
        i.modele.valeursModele[kValeurFinFondu] = 90;
        i.filtresDoux[0] = {0, 40.0f, 2.37f, 30.0f};
        i.filtresDoux[1] = {1, 0.0f, 1.0f, 0.0f};
        i.filtresDurs[0] = {0, 100.0f, 4.0f, 50.0f};
        i.filtresDurs[1] = {1, 10.0f, 0.5f, 99.0f};
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        DialoguesApplication::TearDown();
    }
    Boolean Joue(const std::vector<std::function<bool(DialogPtr)>> &etapes)
    {
        etapes_dialogue::gEtapes = etapes;
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        return DialogueCouchesInstrument(instrument.get());
    }
};

// Every value changed: the fade and split velocities, filter 1 made
// high-pass, and one knob of each kind on filters 1 and 4.
std::vector<std::function<bool(DialogPtr)>> ToutChange(int16_t fin)
{
    return {[](DialogPtr d) {
                SetNombreItem(d, 5, 20);
                SetNombreItem(d, 6, 110);
                SetNombreItem(d, 7, 70);
                SetShortRotatif(d, 10, 75);
                SetShortRotatif(d, 11, 15);
                SetShortRotatif(d, 12, 60);
                SetShortRotatif(d, 27, 5);
                return true;
            },
            [](DialogPtr) { return Choisit(9); }, [](DialogPtr) { return Choisit(23); },
            [=](DialogPtr) { return Choisit(fin); }};
}

} // namespace

TEST_F(CouchesInstrument, OpensOnTheInstrumentsValues)
{
    ASSERT_TRUE(Joue({[](DialogPtr d) {
                          EXPECT_EQ(GetNombreItem(d, 5), 50);
                          EXPECT_EQ(GetNombreItem(d, 6), 90);
                          EXPECT_EQ(GetNombreItem(d, 7), 64);
                          EXPECT_EQ(GetValeurItem(d, 8), 1) << "filter 1 low-pass";
                          EXPECT_EQ(GetValeurItem(d, 9), 0);
                          EXPECT_EQ(GetValeurItem(d, 14), 1) << "filter 2 high-pass";
                          EXPECT_EQ(GetShortRotatif(d, 10), 40);
                          EXPECT_EQ(GetShortRotatif(d, 11), 23) << "tenths, truncated";
                          EXPECT_EQ(GetShortRotatif(d, 12), 30);
                          EXPECT_EQ(GetShortRotatif(d, 26), 5);
                          EXPECT_EQ(GetShortRotatif(d, 27), 99);
                          return true;
                      },
                      [](DialogPtr) { return Choisit(1); }}));
}

TEST_F(CouchesInstrument, OkBringsEveryControlIntoItsField)
{
    ASSERT_TRUE(Joue(ToutChange(1)));
    const Instrument &i = *instrument;
    EXPECT_EQ(i.modele.valeursModele[kValeurDebutFondu], 20);
    EXPECT_EQ(i.modele.valeursModele[kValeurFinFondu], 110);
    EXPECT_EQ(i.modele.valeursModele[kValeurSeparation], 70);
    EXPECT_EQ(i.filtresDoux[0].type, 1);
    EXPECT_FLOAT_EQ(i.filtresDoux[0].mix, 75.0f);
    EXPECT_FLOAT_EQ(i.filtresDoux[0].rapport, 1.5f) << "a cutoff knob at 15 is 1.5 times the note";
    EXPECT_FLOAT_EQ(i.filtresDoux[0].resonance, 60.0f);
    EXPECT_EQ(i.filtresDurs[1].type, 0) << "filter 4 made low-pass";
    EXPECT_FLOAT_EQ(i.filtresDurs[1].resonance, 5.0f);
    EXPECT_FLOAT_EQ(i.filtresDurs[0].rapport, 4.0f) << "an untouched knob keeps its value";
}

TEST_F(CouchesInstrument, CancelAfterChangingEverythingAndListeningLeavesTheRecordAsItWas)
{
    // The auditions play through the logging driver, no sound device.
    DocumentLecture lecture(2, 1);
    SetRenduEnCours(true);
    SetEchoNoteOptimise(false);
    std::unique_ptr<Instrument> avant(new Instrument(*instrument));
    auto etapes = ToutChange(2);
    etapes.insert(etapes.end() - 1, {[](DialogPtr) { return Choisit(3); }, [](DialogPtr) { return Choisit(4); }});
    EXPECT_FALSE(Joue(etapes));
    SetRenduEnCours(false);
    EXPECT_EQ(memcmp(avant.get(), instrument.get(), sizeof(Instrument)), 0);
    size_t notes = 0;
    for (const AppelDriver &a : lecture.journal.Appels())
        notes += a.slot == 1;
    EXPECT_GE(notes, 2u) << "each audition played its note";
}

TEST(CouchesAudition, EachAuditionSoundsOneLayerWhateverTheSplit)
{
    struct Cas {
        bool douce;
        uint16_t separation, debut, fin;
    } cas[] = {{true, 127, 126, 127}, {false, 0, 0, 1}};
    for (const Cas &c : cas) {
        std::unique_ptr<Instrument> i(new Instrument());
        i->modele.valeursModele[kValeurSeparation] = 64;
        i->modele.valeursModele[kValeurDebutFondu] = 40;
        i->modele.valeursModele[kValeurFinFondu] = 80;
        ForceCoucheAudition(i.get(), c.douce);
        EXPECT_EQ(i->modele.valeursModele[kValeurSeparation], c.separation);
        EXPECT_EQ(i->modele.valeursModele[kValeurDebutFondu], c.debut);
        EXPECT_EQ(i->modele.valeursModele[kValeurFinFondu], c.fin);
        EXPECT_EQ(i->variantesVelocite, 1) << "the split is on";
        EXPECT_EQ(i->modele.octetModele, 1);
    }
}

}  // namespace bre_layers_instrument_test
