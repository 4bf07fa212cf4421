// Save in Another Format (menu 136): the document type each of its items
// 1 to 11 writes. The menu resource names each item after that kind of file.
#pragma once

#include "TeloTypes.h"

// The document type item 1 to 11 writes, -1 for any other item.
int16_t TypeSauveAutreFormat(int16_t item);
