// The video tutorial window: its progress display, which the tutorial
// project loader reports to while a project loads.
#pragma once

#include <stdint.h>

void DebutProgressionTutoriel(const char *titre, int64_t total);
void ProgressionTutoriel(int64_t position);
void FinProgressionTutoriel(void);
