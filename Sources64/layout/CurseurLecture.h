// Putting the play-position marker of a score window at a time chosen by
// the user (the steps of the playback staff dialog, the transport palette's
// fast forward and rewind), outside the follow of a running playback. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// Moves the document's marker to a time of the played timeline (after
// repeats and jumps); with mode non-zero the view first scrolls as the
// follow would to bring that time into view. The marker drawn before is
// taken off. Nothing while another document plays.
void PlaceCurseurLecture(SDoc *doc, int16_t mode, int32_t ticks);
// The same with the view brought along, for the transport palette.
void AfficheCurseurLecture(SDoc *doc, uint32_t t);
