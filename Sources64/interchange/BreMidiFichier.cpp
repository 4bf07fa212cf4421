/*
 * Converts between file ticks and score ticks through the one shared gDivision, and reads and
 * writes variable-length quantities. SetDivisionMidi has to run before a file's conversions, since
 * both directions use the division set last. The quantity functions share no state: the caller
 * keeps the read position.
 */
#include "BreMidiFichier.h"

#include "ArithmetiqueMesures.h"

static int32_t gDivision = kDivisionMidiDefaut;

void SetDivisionMidi(int32_t division)
{
    if (division >= 1)
        gDivision = division;
}

int32_t GetDivisionMidi(void) { return gDivision; }

int32_t TempsMidiVersPartition(uint32_t t)
{
    if (t > 0x7FFFFFFFu)
        return 0x7FFFFFFF;
    // At division 96, 48 file ticks give 48 * 40320 / 96 = 20160.
    const int32_t r = MulDivArrondi((int32_t)t, kTicksNoire, gDivision);
    return r < 0 ? 0x7FFFFFFF : r;
}

uint32_t TempsPartitionVersMidi(int32_t t)
{
    if (t <= 0)
        return 0;
    return (uint32_t)MulDivArrondi(t, gDivision, kTicksNoire);
}

uint32_t LitQuantiteVariable(const uint8_t *donnees, uint32_t longueur, uint32_t *position, Boolean *fin)
{
    uint64_t valeur = 0;
    for (;;) {
        int32_t c;
        if (*position < longueur)
            c = donnees[(*position)++];
        else {
            *fin = true;
            c = 0x7F; // -1 as a data byte, with the continuation bit cleared
        }
        valeur = (valeur << 7) | (uint32_t)(c & 0x7F);
        if (valeur > 0xFFFFFFFFu)
            valeur = 0xFFFFFFFFu;
        if (!(c & 0x80))
            break;
    }
    return (uint32_t)valeur;
}

int16_t CodeQuantiteVariable(int64_t signe, uint8_t *sortie)
{
    uint32_t valeur = signe < 0 ? 0 : signe > 0xFFFFFFFFll ? 0xFFFFFFFFu : (uint32_t)signe;
    uint8_t groupes[5];
    int16_t n = 0;
    // Groups come out lowest first and are reversed below: 128 gives 0, 1 and is written 0x81
    // 0x00.
    do {
        groupes[n++] = (uint8_t)(valeur & 0x7F);
        valeur >>= 7;
    } while (valeur && n < 5);
    for (int16_t i = 0; i < n; i++)
        sortie[i] = (uint8_t)(groupes[n - 1 - i] | (i < n - 1 ? 0x80 : 0));
    return n;
}
