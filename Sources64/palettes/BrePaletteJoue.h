// The play transport palette "Joue" (6001): play and stop, pause, wind
// with a position read-out, play range, loop, metronome, output volume,
// tempo, karaoke and jukebox, for the tracked document, which follows the
// front document. The module shows the transport state the whole program
// reads (BreEtatTransport.h) and redraws its buttons on each change. Main
// thread only.
#pragma once

#include "BreEtatTransport.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kIdPaletteJoue = 6001,
    kItemJoueLecture = 2,
    kItemJouePause = 3,
    kItemJoueDeplace = 4,
    kItemJoueModeLecture = 5,
    kItemJoueBoucle = 6,
    kItemJoueMetronome = 7,
    kItemJoueVolume = 8,
    kItemJoueTempo = 9,
    kItemJoueKaraoke = 10,
    kItemJoueJukebox = 11,
    kItemJoueAvance = -2 // the dock's fast-forward
};

void FlashBoutonLecture(void);
void DessineBoutonJoue(int16_t item, const Rect *rect);
void RedessineBoutonBoucle(void);
void RedessineBoutonPause(void);
void RedessineBoutonJukebox(void);
// Vertical drag of a 0..127 value with the secondary button: 5 per mouse
// move; with a document the value is its output volume. The final value.
int16_t SuitBoutonJoue(DialogPtr dialogue, int16_t item, SDoc *doc, int16_t valeur);
// Pause, resume or play (item 3); null: the front document.
void ActionPaletteJoue(SDoc *doc);
// Winds the document's resume position while the test answers true, one
// step a tick, showing "bar/bars (m mn s sec)"; then plays from there.
typedef Boolean (*TestContinuation)(void *argument);
void DeplacePositionLecture(SDoc *doc, Point point, Boolean avance, TestContinuation continuer, void *argument);
// The read-out of a position: "%d/%d (%d mn %d sec)".
void TextePositionLecture(PartitionHdl partition, uint32_t position, char *texte, size_t taille);
// The wind step after n turns: 4000 ticks, growing by 8 a turn under 20000.
int32_t PasDeplacement(int32_t tours);

Boolean GetMetronomeJoue(SDoc *doc);
void SetMetronomeJoue(SDoc *doc, Boolean actif);
int16_t GetModeLectureJoue(SDoc *doc);
void SetModeLectureJoue(SDoc *doc, int16_t mode);
Boolean GetBoucleJoue(SDoc *doc);
void SetBoucleJoue(SDoc *doc, Boolean actif);
void AppliqueVolumeJoue(SDoc *doc);
Boolean SourisSurBoutonLecture(void);
void MarqueAccompagnementAGenerer(PartitionHdl partition);
void NeFaitRienTransport(void);
void NeFaitRienAccompagnement(void);
// A document closes: the palettes forget it.
void FermetureDocumentPalettes(SDoc *doc);
// The document whose state the palette shows, null none.
SDoc *GetDocumentSuiviJoue(void);

// Registers the palette with the framework (start-up).
void EnregistrePaletteJoue(void);

// The palette's callbacks.
void InitPaletteJoue(DialogPtr dialogue);
void RafraichitPaletteJoue(DialogPtr dialogue);
void SynchronisePaletteJoue(DialogPtr dialogue);
void ClicPaletteJoue(DialogPtr dialogue, int16_t item);
void AidePaletteJoue(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteJoue(int16_t item);
