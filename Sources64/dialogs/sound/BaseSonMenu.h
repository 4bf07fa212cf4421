// The sound-base menu (148): automatic choice, sound-font import and a
// separator, then one item per available base, a separator, the
// replacement table and the removal of the base.
#pragma once

#include "TeloTypes.h"

enum { kMenuBasesSon = 148, kPremierItemBase = 4 };
void ConstruitMenuBasesSon(void);
void ExecuteMenuBasesSon(int16_t item);
void MenuBaseSon(int16_t item);
