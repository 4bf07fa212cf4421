// The instruments of the staves: the texts of a staff's row (instrument,
// sound base, output with channel, program, bank and key), which staves
// get a row, and the dialog's Sound Set... button, enabled only for a
// score with a digital instrument besides the metronome's.
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreMetronome.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "DialoguesApplicationTestSupport.h"
#include "InstrumentsPortees.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <string>

namespace instruments_portees_test {

namespace {

struct Textes {
    std::string instrument, base, sortie;
};

Textes TextesPortee(PartitionHdl p, PorteeHdl portee)
{
    char instrument[256], base[256], sortie[256];
    TextesInstrumentPortee(p, portee, instrument, base, sortie);
    return {instrument, base, sortie};
}

} // namespace

TEST(InstrumentsPortees, ARowShowsTheInstrumentItsSoundsAndItsOutput)
{
    DocumentLecture d(1, 1);
    PorteeHdl portee = d.Portee(0);
    struct Cas {
        uint8_t sonBase, selectionBanque;
        uint16_t banque, cle;
        std::string sortie;
    } cas[] = {
        {0, 0, 0, 0, "MIDI 1 Ch:3 (Prg:40)"},
        {0, 1, 1536, 0, "MIDI 1 Ch:3 (Prg:40 Bnk:1536)"},
        {0, 0, 0, 38, "MIDI 1 Ch:3 (Prg:40 Key:38)"},
    };
    for (const Cas &c : cas) {
        const int16_t i = CreeInstrument(d.partition, 40, "Violin", kSortieMidi);
        Instrument *ins = &(*d.partition)->instruments[i];
        ins->sonBase = c.sonBase;
        ins->port = 0;
        ins->canalMidi = 2;
        ins->programmeMidi = 40;
        ins->selectionBanque = c.selectionBanque;
        ins->banque = c.banque;
        ins->cleBatterie = c.cle;
        (*portee)->indexInstrument = i;
        const Textes t = TextesPortee(d.partition, portee);
        EXPECT_EQ(t.instrument, "Violin");
        EXPECT_EQ(t.sortie, c.sortie);
        EXPECT_EQ(t.base, GetChaineApp(kChaineSansBaseSon)) << "a MIDI program has no sound of the base";
    }
    // A sound of the base, no base open: only its origin.
    const int16_t kit = CreeInstrument(d.partition, 20038, "Kit", kSortieMidi);
    (*d.partition)->instruments[kit].sonBase = 1;
    (*portee)->indexInstrument = kit;
    EXPECT_EQ(TextesPortee(d.partition, portee).base, "Std");

    EXPECT_TRUE(PorteeListeeInstruments(portee));
    (*portee)->dependance = 4; // a staff the percussion lines generate
    EXPECT_FALSE(PorteeListeeInstruments(portee));
}

struct InstrumentsPorteesX : DialoguesApplication {};

TEST_F(InstrumentsPorteesX, SoundSetIsOfferedOnlyBesidesTheMetronome)
{
    DocumentLecture d(1, 2);
    ReglagesMetronome *r = GetReglagesMetronome(d.partition);
    r->instrumentClic = CreeInstrument(d.partition, 20033, "clic", kSortieObsn);
    Instrument *clic = &(*d.partition)->instruments[r->instrumentClic];
    clic->sonBase = 1;
    clic->batterie = 1;
    (*d.Portee(0))->indexInstrument = r->instrumentClic;
    static int16_t sLignes;
    static int16_t sJeuSons;
    sLignes = sJeuSons = -1;
    ProcIdleDialogue = [](ContexteDialogue *c, int16_t *, Point *, EventRecord *) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue)
            sLignes = GetNbLignesListe(l);
        sJeuSons = (int16_t)EstItemActif(c->dialogue, kItemJeuSonsInstruments);
        SetChoixDialogueForce(kItemFermerInstruments, 0);
    };
    DialogueInstrumentsPortees(d.doc);
    EXPECT_EQ(sLignes, 2) << "one row per staff";
    EXPECT_EQ(sJeuSons, 0) << "only the metronome plays a set";

    Instrument *kit = &(*d.partition)->instruments[CreeInstrument(d.partition, 20036, "kit", kSortieObsn)];
    kit->sonBase = 1;
    kit->batterie = 1;
    DialogueInstrumentsPortees(d.doc);
    EXPECT_EQ(sJeuSons, 1);
    ProcIdleDialogue = nullptr;
    OublieReglagesMetronome(d.partition);
}

}  // namespace instruments_portees_test
