// Stand-ins for the video tutorial window's progress display: they show
// nothing and keep the last title, total and position for tests.
#pragma once

#include "BreFenetreVideo.h"

// What the stand-ins were last given; en cours between start and end.
struct EtatProgressionTutoriel {
    char titre[64];
    int64_t total;
    int64_t position;
    bool enCours;
};
const EtatProgressionTutoriel *GetEtatProgressionTutoriel(void);
