// The pane's forms of score commands that need of a window only its
// document's model record: each hands the pane's record to the model's
// routine (score/CourbesParam.h, score/CoupeMesure.h). Main thread only.
#pragma once

#include "CoupeMesure.h"
#include "CourbesParam.h"

struct SDoc;

void SupprimeCourbesPortees(SDoc *doc);
void FusionneMesureAvecPrecedente(SDoc *doc, int16_t n);
