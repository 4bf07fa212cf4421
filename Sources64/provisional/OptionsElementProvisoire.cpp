/*
 * Answers false at once without looking at the template it gets.
 */
#include "OptionsElementProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DialogueOptionsElement(EltPortee *) { return false; }
