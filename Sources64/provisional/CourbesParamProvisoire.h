// Stand-in for the sung-staff invalidation the parameter curves call, whose
// owner is not built yet; it does the least the curves need. The headers
// below are the ones the curves' callers reached through this file.
#pragma once

#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "SIMAGES.h"
