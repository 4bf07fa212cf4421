// The user's quantisation settings (see BreEvenementsTries.h): the record
// the preferences read and write and their dialog edits.
#include "BreEvenementsTries.h"

static ReglagesQuantification sReglages = {-1, 0, 0, 0, 0, 0};

ReglagesQuantification *GetReglagesQuantification(void) { return &sReglages; }

void InitQuantification(void)
{
    if (sReglages.puissance < 0)
        InitReglagesQuantification(&sReglages);
    SetParametresQuantification(&sReglages);
}
