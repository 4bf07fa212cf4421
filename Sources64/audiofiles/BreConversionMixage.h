// The mix a normalised render keeps from its one render pass. The pass
// hands every master block to the store before the master volume (the
// master stage's sink, BreMixMaitre.h); once the peak, and so the volume,
// is known, the blocks are finished one after the other at that volume into
// the PCM the writer receives. The store is in memory up to a cap and in a
// temporary file under TMPDIR (removed from its folder at once) beyond it;
// every write and read is checked. One store at a time, main thread.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct ConfigNumerique;

// Opens the store for about `octetsPrevus` bytes of records (the memory
// form when they fit under the cap and can be allocated) and makes it the
// master stage's sink. False when neither form can be opened.
Boolean OuvreMixageGarde(int64_t octetsPrevus);
// The bytes one block of `octetsBloc` PCM bytes at `bitsSortie` bits takes
// in the store (for the estimate above).
int64_t OctetsMixageBloc(int32_t octetsBloc, int32_t bitsSortie);
// After the sink took a block: false. A block the master stage wrote as
// PCM itself (silence while the engine is not ready) is kept as bytes.
Boolean BlocMixagePris(void);
void RazBlocMixagePris(void);
Boolean GardeBlocPCM(const uint8_t *octets, int32_t n);
// The sink given up; the kept blocks can be read back from the first one.
// False when a write failed (the store is then unusable).
Boolean TermineCaptureMixage(void);
// The next kept block finished into `sortie` (master volume, limiter, PCM
// in the configuration's format); false when none is left or a read fails
// (then *erreur is set).
Boolean RejoueBlocMixage(uint8_t *sortie, int32_t octetsBloc, const ConfigNumerique *config, Boolean *erreur);
// Frees the store (the sink is given up too).
void FermeMixageGarde(void);

// For tests: the largest store kept in memory (negative: the default) and
// whether the open store is a file.
void SetPlafondMixageMemoire(int64_t octets);
Boolean MixageGardeSurDisque(void);
