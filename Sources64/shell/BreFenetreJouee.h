// The playing document's window while it plays. Main thread only.
#pragma once

// Brings the playing document's window forward and scrolls it to the play
// position.
void SuitPositionLecture(void);
