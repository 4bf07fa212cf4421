// The Vantrel run mode, until its subsystem is built: a switch that tests
// set; in it, imports that would ask the user give up instead.
#pragma once

#include "TeloTypes.h"

extern Boolean modeVantrel;
