// The quantisation settings kept with the preferences: one record read
// from and written into "GENERAL.CFG", edited by the settings dialog, and
// handed to the quantiser before each quantisation (the quantiser works on
// its own copy). Main thread only.
#pragma once

#include "BreEvenementsTries.h"
#include "TeloTypes.h"

// The preferences' record: GetReglagesQuantification, in BreEvenementsTries.h.

// Writes the block from "TAG_QUANTIZE_DEBUT" to "TAG_QUANTIZE_FIN" into the
// current keyword stream; false when a write failed.
Boolean EcritReglagesQuantification(void);
// The preferences reader's key hook: a keyword equal to one of the six
// "QZ_" keys takes the next value; anything else is left alone. Always
// true, so that the search goes on.
Boolean LitCleQuantification(const char *motCle);

// The settings dialog; true when confirmed (the preferences are then
// saved). Whatever the answer, the quantiser is left with the record.
Boolean DialogueQuantification(void);
// The quantiser taking the record: InitQuantification, in BreEvenementsTries.h.

// The quantise question of an opened file (dialog 1052), which the
// finishing of an import asks (it is installed as the finishing's chooser):
// 1 quantise, 2 do not (also its cancel). `canal` holds the percussion
// channel shown (1-based) and receives the one typed; text that is not a
// number leaves it. The settings button opens the quantisation settings and
// the question stays.
int16_t DialogueQuantificationImport(int16_t boutonDefaut, int16_t *canal);
enum {
    kDialogueQuantificationImport = 1052,
    kItemQuantifieImport = 1,
    kItemNeQuantifiePasImport = 2,
    kItemCanalBatterieImport = 3,
    kItemReglagesQuantificationImport = 4
};
