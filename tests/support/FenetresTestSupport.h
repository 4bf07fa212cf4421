// Closes every window of the application's window list, documents with
// their panes included, back to front: what a test leaves behind it.
#pragma once

#include "BreDocument.h"
#include "BreFenetre.h"

inline void FermeToutesFenetres(void)
{
    while (GetNbFenetres() > 0)
        FermeFenetre((int16_t)(GetNbFenetres() - 1));
}
