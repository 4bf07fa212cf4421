// Stand-ins; see the header.
#include "ChoixAccordProvisoire.h"

#include "TeloTypes.h"

#define PROVISOIRE __attribute__((weak))

namespace {
Boolean sEnAttente = false;
// Both values change together, in AccordChoisiSurNote and in the reset, so a count of 0 goes with
// element -1.
int32_t sNbSurNote = 0;
int32_t sDernierElement = -1;
} // namespace

PROVISOIRE Boolean GetAccordChoisiEnAttente(void) { return sEnAttente; }
// The flag reads back as last set; RemetAZeroAccordsChoisis does not clear it.
PROVISOIRE void SetAccordChoisiEnAttente(Boolean enAttente) { sEnAttente = enAttente; }
PROVISOIRE int32_t ChercheAccordChoisi(int16_t, int32_t) { return -1; }

PROVISOIRE void AccordChoisiSurNote(SDoc *, int16_t, int32_t element, Boolean)
{
    sNbSurNote++;
    // Document and staff are dropped, so equal element numbers from two staves look the same to
    // the reader of the record.
    sDernierElement = element;
}

PROVISOIRE Boolean CompleteAccordChoisi(int32_t, int32_t, SDoc *, int16_t, int32_t, Boolean) { return false; }
PROVISOIRE Boolean PlaceAccordChoisi(SDoc *, int16_t, int32_t, Boolean) { return false; }
// Here false means the note is accepted, unlike the two functions above, where it means failure.
PROVISOIRE Boolean TestePositionGroupe(PorteeHdl, LongPoint) { return false; }

int32_t GetNbAccordsChoisisSurNote(void) { return sNbSurNote; }
int32_t GetDernierElementAccordChoisi(void) { return sDernierElement; }
void RemetAZeroAccordsChoisis(void)
{
    sNbSurNote = 0;
    sDernierElement = -1;
}
