// The system voice of a sung staff (dialog 1189): whether the staff is
// voiced by one of the platform's speech voices, which one (filtered by
// gender and language), its pitch range and rate. The dialog works on a
// copy of the staff's system-voice block; OK copies it back. Main thread.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueVoixSysteme = 1189,
    kItemVoixSysteme = 3,
    kItemTestVoix = 4,
    kItemListeVoix = 5,
    kItemLangueVoix = 6,
    kItemFiltreGenre = 7,
    kItemGenre1 = 8,
    kItemGenre2 = 9,
    kItemGenre0 = 10,
    kItemVoixBas = 12,
    kItemVoixHaut = 13,
    kItemVoixDebit = 14,
    kChaineToutesLangues = 709,
    kGenreVoixTous = -1 // 65535 in the block: any gender
};

// True when closed with OK (the staff then keeps the block, its singing is
// made again and the document is marked modified).
Boolean DialogueLangueVoix(PorteeHdl portee);
