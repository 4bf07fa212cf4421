// Custom MIDI sounds set up by a test, as the user's MIDI setup would.
#pragma once

#include "BreSonsInstrument.h"

// Sets (or replaces) the custom sound of a sound number.
inline void DefinitSonMidiPerso(int32_t numeroSon, int16_t programme, uint8_t banqueDefinie, int16_t banque,
                                int16_t quatrieme)
{
    const SonMidiPerso son{numeroSon, programme, banqueDefinie, banque, quatrieme};
    for (SonMidiPerso &s : SonsMidiPerso())
        if (s.numeroSon == numeroSon) {
            s = son;
            return;
        }
    SonsMidiPerso().push_back(son);
}

inline void EffaceSonsMidiPerso(void) { SonsMidiPerso().clear(); }
