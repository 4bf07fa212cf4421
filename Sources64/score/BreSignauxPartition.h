// What the score model tells whoever shows a score's timing: the score's
// timing changed (bars went in or out), so that a display of its length
// and play time measures it again. The model rebuilds its own tables
// first; the observer installed (the shell's) decides what a palette does
// about it. With none, the signal does nothing. Main thread only.
#pragma once

struct Partition;
typedef Partition **PartitionHdl;

typedef void (*ObservateurTempsPartition)(PartitionHdl partition);
// Installs observateur (null: none); the one it replaces.
ObservateurTempsPartition InstalleObservateurTempsPartition(ObservateurTempsPartition observateur);
// The score's timing changed: its tempo table is rebuilt and the observer
// told.
void SignaleTempsPartitionChange(PartitionHdl partition);
