// File > Delete a file: the open dialog picks the file, a question confirms
// it. Main thread only.
#pragma once

#include "TeloTypes.h"

// Asks for a file and deletes it once the user confirms; true when deleted.
Boolean SupprimeFichierDialogue(void);
