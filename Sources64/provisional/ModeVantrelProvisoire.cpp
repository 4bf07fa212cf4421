/*
 * Defines the run-mode switch declared in the header, off at start.
 */
#include "ModeVantrelProvisoire.h"

Boolean modeVantrel = false;
