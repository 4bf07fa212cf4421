// What the model tells whoever shows a score's times: its timing changed
// (bars inserted or removed, tempo marks edited), so the total time and the
// times shown are to be measured again. The model rebuilds the score's
// tempo table itself before it signals. The observer installed (the play
// strip's) decides what is drawn again; with none a signal does nothing.
// Main thread only.
#pragma once

struct Partition;
typedef Partition **PartitionHdl;

// Installs observateur (null: none).
void InstalleObservateurTempsPartition(void (*observateur)(PartitionHdl partition));
void SignaleTempsPartitionChange(PartitionHdl partition);
