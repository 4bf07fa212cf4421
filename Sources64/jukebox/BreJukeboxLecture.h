// The jukebox's sequencer: plays the list's entries one after the other
// through the application's player, in list order or at random, once or
// over and over, with a pause between documents, 15-second extracts and
// the karaoke view for documents with lyrics. Its idle task runs from the
// event loop and from modal loops, before the player's own idle routine,
// so that it sees the end of a document before the player tears it down.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum {
    kTicksIntroJukebox = 900,   // 15 seconds of each document in intro mode
    kTicksParSecondeJukebox = 60
};

void JoueEntree(int16_t ligne);
Boolean DemarreJukebox(void);
void JoueSuivant(void);
void JouePrecedent(void);
Boolean SelectionneEntree(int16_t ligne);
Boolean ArreteEtSelectionne(void *a, void *b, int16_t ligne);
Boolean ArreteJukebox(void);
void TacheFondJukebox(void);
SDoc *GetDocumentJoueJukebox(void);
void SetDocumentJoueJukebox(SDoc *doc);
int16_t GetLigneJukebox(void);
// True while a document of the jukebox plays or a pause runs.
Boolean EstJukeboxEnLecture(void);
// The sequencer's state, for the window's display panel.
uint32_t GetProchainDepartJukebox(void);
void EffaceProchainDepartJukebox(void);
Boolean EstJukeboxOccupe(void);
void FixeJukeboxOccupe(Boolean occupe);
Boolean EstKaraokeJukeboxEnCours(void);

// The tick clock the sequencer reads (tests); null puts TickCount back.
void SetHorlogeJukebox(uint32_t (*horloge)(void));
uint32_t MaintenantJukebox(void);
// The karaoke view run for a document with lyrics: true when the user
// closed it, false when the document came to its end. Tests replace it;
// null puts FenetreKaraoke back.
typedef Boolean (*ProcKaraokeJukebox)(SDoc *doc);
void SetKaraokeJukebox(ProcKaraokeJukebox proc);
