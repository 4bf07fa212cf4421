// Sound numbers to MIDI program and bank, or to sound-base bank and index,
// and back. A MIDI number keeps only the last two decimal digits of a bank
// MSB; a sound-base number keeps only banks below 64.
#include "BreSonsInstrument.h"

#include "SINSTRUM.h"

// Splits a sound number for both public readers. Below 20000, 1234 gives program 12 and remainder
// 34, whose digits swap to MSB 43, so the bank value is 43 * 128 = 5504. From 20000 up, 20130
// leaves 130, hence bank 1 in the program output and index 5.
static void DecomposeSon(int32_t n, int16_t *programme, uint8_t *selection, int16_t *banque, int16_t *index)
{
    if (n < kPremierSonBase) {
        const int32_t p = n / 100;
        const int32_t r = n - p * 100;
        *programme = (int16_t)p;
        *banque = (int16_t)(((r / 10) + (r % 10) * 10) * 128);
        *selection = 1;
        *index = 0;
    } else {
        const int32_t i = n - kPremierSonBase;
        *programme = (int16_t)(i / kSonsParBanque);
        *index = (int16_t)(i % kSonsParBanque);
        *banque = (int16_t)kPasDeBanque;
        *selection = 0;
    }
}

void CalculeBanqueMidiInstrument(Instrument *instrument)
{
    if (!instrument)
        return;
    int16_t programme, banque, index;
    uint8_t selection;
    DecomposeSon(instrument->numeroSon, &programme, &selection, &banque, &index);
    instrument->programmeMidi = (uint16_t)programme;
    instrument->selectionBanque = selection;
    // For a sound-base number the -1 from DecomposeSon turns back into kPasDeBanque (0xFFFF) in
    // this unsigned field.
    instrument->banque = (uint16_t)banque;
    // The sound index shares the drum-key field: a MIDI drum slot plays its
    // own key on channel 10, whatever its program.
    if (instrument->numeroSon >= kPremierSonBase || !instrument->batterie)
        instrument->cleBatterie = (uint16_t)index;
}

void GetBanqueMidiSon(int32_t, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque, int16_t *banque,
                      int16_t *index)
{
    DecomposeSon(numeroSon, programme, selectionBanque, banque, index);
}

void GetSonEchantillon(int32_t, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque, int16_t *banque,
                       int16_t *index)
{
    if (numeroSon < kPremierSonBase) {
        *programme = 0;
        *selectionBanque = 1;
        *banque = (int16_t)kPasDeBanque;
        *index = 0;
        return;
    }
    DecomposeSon(numeroSon, programme, selectionBanque, banque, index);
}

int32_t NumeroSonMidi(int16_t programme, uint16_t banque)
{
    // The shift drops the low seven bits of the bank, so only the MSB counts: 5504 gives 43,
    // written as 34, the inverse of DecomposeSon. The signed cast can make the MSB negative;
    // adding 10 before the last modulo keeps both digits within 0 to 9.
    const int32_t msb = (int16_t)banque >> 7;
    const int32_t unites = ((msb % 10) + 10) % 10, dizaines = (((msb / 10) % 10) + 10) % 10;
    return programme * 100 + unites * 10 + dizaines;
}

int32_t NumeroSonBase(int16_t banque, int16_t index)
{
    // Clamping keeps an index from spilling into the next bank's 125 numbers.
    if (index > kDernierIndexSon)
        index = kDernierIndexSon;
    if (index < 0)
        index = 0;
    // A bank out of range falls back to bank 0 with its index kept, so results stay between 20000
    // and 27999.
    if (banque < 0 || banque >= kBanquesSonBase)
        return kPremierSonBase + index;
    return kPremierSonBase + banque * kSonsParBanque + index;
}

void CalculeNumeroSonInstrument(Instrument *instrument)
{
    if (!instrument)
        return;
    // In a sound-base slot the program field holds the bank and the drum-key field the index, as
    // CalculeBanqueMidiInstrument leaves them.
    if (instrument->sonBase)
        instrument->numeroSon = NumeroSonBase((int16_t)instrument->programmeMidi, (int16_t)instrument->cleBatterie);
    else
        instrument->numeroSon = NumeroSonMidi((int16_t)instrument->programmeMidi, instrument->banque);
}

void AppliqueSonMidiInstrument(DocumentModele *, Instrument *slot)
{
    if (!slot || slot->sansProgrammeMidi)
        return;
    slot->numeroSon = NumeroSonMidi((int16_t)slot->programmeMidi, slot->selectionBanque ? slot->banque : 0);
}

std::vector<SonMidiPerso> &SonsMidiPerso(void)
{
    // Built on the first call and shared by reference, so a caller's changes are what
    // ChercheSonMidiPerso searches next.
    static std::vector<SonMidiPerso> sons;
    return sons;
}

Boolean ChercheSonMidiPerso(DocumentModele *, int32_t numeroSon, int16_t *programme, uint8_t *banqueDefinie, int16_t *banque,
                            int16_t *quatrieme)
{
    // Linear search: with duplicate numbers the first entry wins.
    for (const SonMidiPerso &s : SonsMidiPerso()) {
        if (s.numeroSon != numeroSon)
            continue;
        *programme = s.programme;
        *banqueDefinie = s.banqueDefinie;
        *banque = s.banque;
        *quatrieme = s.quatrieme;
        return true;
    }
    return false;
}

static uint8_t sInitEnvoyee[3];

void EnvoieMessageInitPort(int32_t port)
{
    // The range tests come first because port indexes the three-entry flag array.
    if (port < 0 || port > 2 || sInitEnvoyee[port])
        return;
    sInitEnvoyee[port] = 1;
}
