// The tutorial player: shows a loaded project frame after frame in a
// rectangle of the caller's port, with the gliding pointer, the frame's
// objects, its click sound and its score. The window drives it from its
// idle routine one step at a time; all of it runs on the main thread. The
// tick clock and the pause between clicks can be replaced (tests).
#pragma once

#include "BreTutorielProjet.h"

#include "Dialogs.h"

#include <stdint.h>

void RemiseAZeroTutoriel(ProjetTutoriel *projet);
void RedemarreTutoriel(ProjetTutoriel *projet);
void PauseTutoriel(ProjetTutoriel *projet);
void ReprendTutoriel(ProjetTutoriel *projet);
Boolean EstEnPauseTutoriel(const ProjetTutoriel *projet);
Boolean EstFiniTutoriel(const ProjetTutoriel *projet);
void AllerAFrameTutoriel(ProjetTutoriel *projet, int32_t n);
int32_t NumeroFrameAfficheeTutoriel(const ProjetTutoriel *projet);
void JoueSonFrameTutoriel(ProjetTutoriel *projet, int32_t n);
void ArreteSonTutoriel(void);
void JoueClicTutoriel(int32_t code);
void JoueSonRessourceTutoriel(int16_t id);
void PasTutoriel(ProjetTutoriel *projet);
void RedessineTutoriel(ProjetTutoriel *projet, const Rect *rect);
void AfficheImageTutoriel(Offscreen *image, const Rect *miseAJour, GrafPtr port, const Rect *rect);
void AfficheImageDialogue(Offscreen *image, DialogPtr dialogue, const Rect *rect);

// The resource file the click sounds come from; 0, the default, reads
// them from the resource chain as it stands (the application's file).
void FixeFichierSonsTutoriel(int16_t ref);
int16_t GetFichierSonsTutoriel(void);

typedef uint32_t (*ProcTicksTutoriel)(void);
typedef void (*ProcPauseTutoriel)(int32_t ticks);
typedef void (*ProcSonTutoriel)(int16_t id);
// Null restores TickCount, CarboniseDelay and the 'snd ' player.
void FixeHorlogeTutoriel(ProcTicksTutoriel horloge);
void FixePauseTutoriel(ProcPauseTutoriel pause);
void FixeProcSonTutoriel(ProcSonTutoriel son);

// The pointer's travel in one stage: 4 pixels a tick, at most 30.
int32_t EtapeCurseurTutoriel(uint32_t ticks);
// The offsets that move a pointer at (h, v) one stage toward (h2, v2).
void DeplacementCurseurTutoriel(int32_t dh, int32_t dv, int32_t etape, int32_t *pasH, int32_t *pasV);
// The tick at which a frame shown at `maintenant` has its time up.
uint32_t EcheanceFrameTutoriel(uint32_t maintenant, int32_t dureeMs);
