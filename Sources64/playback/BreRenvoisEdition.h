// Jump and repeat marks under bar edits and the clipboard: marks belong to
// bars by index, so every edit that inserts, deletes, merges or splits bars
// moves them and rebuilds the play order; the marks of the selected span
// are cut, copied ('Rupt') and pasted. Main thread only; a playing score is
// suspended while its order is rebuilt.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Clipboard flavour of copied marks (big-endian): count, span length,
// version, then per mark its time from the span start and its record.
enum : uint32_t { kTypeRenvoisPressePapiers = 0x52757074 }; // 'Rupt'

// Call after the bars were inserted, deleted or merged into `premiere`.
void InsereMesuresRenvois(PartitionHdl partition, int16_t premiere, int16_t nombre);
void SupprimeMesuresRenvois(PartitionHdl partition, int16_t premiere, int16_t nombre);
void FusionneMesuresRenvois(PartitionHdl partition, int16_t premiere, int16_t nombre);
// The bar line before `mesure` disappears (end-of-bar marks of the bar move
// to the previous one), or `mesure` is split (they move to the next one).
void ReculeRenvoisFinMesure(PartitionHdl partition, int16_t mesure);
void AvanceRenvoisFinMesure(PartitionHdl partition, int16_t mesure);

void SupprimeRenvoisSelection(PartitionHdl partition);
void CopieRenvoisSelection(PartitionHdl partition);
// Pastes the clipboard's marks at the insertion point the editing view
// gives (its staff index and time): the end of the pasted span (selection
// start + copied length + 1), or 0 when the clipboard holds no marks. Marks
// that would land past the last bar a mark may have are left out.
int32_t ColleRenvoisInsertion(PartitionHdl partition, int16_t indexPortee, uint32_t tInsertion);
