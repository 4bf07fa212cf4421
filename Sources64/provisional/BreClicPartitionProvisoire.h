// The tools of the score window's click dispatcher whose modules are not
// in yet: text blocks and a few element
// edits. Each is weak and only notes that it ran, with the frame it ran in, so that a
// click can be followed to its tool. Provisional. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct ResultatClic;
struct ElementPageMep;

// The last stand-in tool that ran: its name, how many have run, and the
// follow-playback display and strict-bar preference it saw.
struct JournalOutilsProvisoires {
    const char *dernier;
    int32_t nbAppels;
    int32_t nbAnnuleLien;
    Boolean suiviLecture;
    Boolean mesureStricte;
};
JournalOutilsProvisoires *GetJournalOutilsProvisoires(void);
void VideJournalOutilsProvisoires(void);


// The tools of a per-staff bar object (kind 74): its dialog and its pop-up
// menu.
void DialogueObjetMesure(SDoc *doc, PorteeHdl portee, int32_t element);
void MenuObjetMesure(SDoc *doc, PorteeHdl portee, int32_t element);
