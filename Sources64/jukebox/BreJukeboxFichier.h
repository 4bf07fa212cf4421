// The jukebox list file ("box"): a six-byte head ("ZBox" and a 16-bit
// version) and an LZW stream of the settings, the columns, the entries and
// their mixer records, through the current-file layer. Versions 1 to 12 are
// read and upgraded; version 12 is written. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct ListeJukebox;

enum {
    kVersionListeJukebox = 12,
    kMarqueurMixerJukebox = (int32_t)0xCAFEDECB,
    kDecalageDates1904 = 2082844800 // seconds from 1904 to 1970
};

static const OSType kTypeListeJukebox = TELO_FOURCC('J', 'b', 'o', 'x');
static const OSType kCreateurListeJukebox = TELO_FOURCC('S', 'o', 'n', 'a');
static const OSType kTagMixerLu = TELO_FOURCC('s', 'l', 'i', 'd');

// True when the list was read; whatever the list held is released first,
// and it is left empty with its defaults on failure. The path is relative
// to the current folder. With a dialog, the jukebox window takes the
// rectangle the file gave (unless Shift is held) and is shown.
Boolean LitListeJukebox(DialogPtr dialogue, const char *chemin, ListeJukebox *liste);
// True when the whole file was written: it is written beside the old one
// and put in its place only then, so a failed write leaves the old file.
// The list's modified flag is cleared on success only.
Boolean EcritListeJukebox(DialogPtr dialogue, const char *chemin, ListeJukebox *liste);
