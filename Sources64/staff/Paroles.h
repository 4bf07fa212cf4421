// Lyrics from the free text items of a staff (one item per syllable, as
// older documents and karaoke files keep them): the syllables are lined
// up with a destination staff's notes bar by bar and written as its lyrics
// markup. Also the bracket tags older versions left in lyrics: detection
// and stripping. Main thread only.
#pragma once

#include "ExtendedTE.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Longest markup of one bar, and of one item's text; longer text is cut.
enum { kTailleLigneParoles = 255, kTailleItemParoles = 255 };

// The placer's result, 0 when nothing was placed. A null destination, or
// the source itself, converts in place; otherwise the source staff goes.
int32_t TransfereParolesPortee(PorteeHdl source, PorteeHdl destination);
ExtendedTEHandle ConstruitParolesAlignees(PorteeHdl source, PorteeHdl destination);
// The clean-up passes over built markup (spaces, "^" and "/"), in place;
// the new length.
int32_t NettoieParolesAlignees(char *texte, int32_t longueur);
Boolean ParolesBaliseesPortee(PorteeHdl portee);
Boolean PartitionParolesBalisees(PartitionHdl partition);
void RetireBalisesParoles(PorteeHdl portee);
// For a native document written before tags left the lyrics: when some
// staff's lyrics are mostly tagged and the user agrees, strips them from
// each such staff. True when they were stripped.
enum { kVersionSansBalisesParoles = 2405, kStrQuestionBalisesParoles = 658 };
struct DocumentModele;
Boolean ProposeRetraitBalisesParoles(DocumentModele *doc, uint16_t version);
