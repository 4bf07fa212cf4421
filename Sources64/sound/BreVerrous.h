// The player lock and the audio-data lock shared by the timer thread (PCM
// fills, the playback service) and the main thread. Both are recursive
// numbered critical sections of the platform; whoever holds both takes the
// player lock first. Both are created at start-up, before any thread can
// race to create them.
#pragma once

#include "TeloTypes.h"

enum {
    kSectionLecteur = 256, // player clock, tick, render, engine set-up
    kSectionAudio = 257    // audio tracks' rings, effect buffers, streams
};

// Creates both locks once per process and registers their exit handlers;
// called at start-up, and by the first enter should start-up not have run.
void CreeSectionsLecture(void);

void EntreSectionLecteur(void);
void SortSectionLecteur(void);
void EntreSectionAudio(void);
void SortSectionAudio(void);

// Exit handlers: delete a lock if it was created (once).
void SupprimeSectionLecteur(void);
void SupprimeSectionAudio(void);
