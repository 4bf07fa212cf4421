// The player and audio-data locks. Creation runs once under std::call_once,
// so a first enter on the timer thread and one on the main thread cannot
// both create a section; each lock's exit handler deletes it by its own
// number, once.
#include "BreVerrous.h"

#include "CriticalSections.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

static std::once_flag sCreation;
static std::atomic<bool> sLecteurCree{false};
static std::atomic<bool> sAudioCree{false};

static void SupprimeSection(std::atomic<bool> &cree, int16_t numero)
{
    if (cree.exchange(false))
        TeloDeleteCriticalSection(numero);
}

void SupprimeSectionLecteur(void) { SupprimeSection(sLecteurCree, kSectionLecteur); }
void SupprimeSectionAudio(void) { SupprimeSection(sAudioCree, kSectionAudio); }

static void CreeSections(void)
{
    TeloNewCriticalSection(kSectionLecteur);
    sLecteurCree = true;
    atexit(SupprimeSectionLecteur);
    TeloNewCriticalSection(kSectionAudio);
    sAudioCree = true;
    atexit(SupprimeSectionAudio);
}

void CreeSectionsLecture(void) { std::call_once(sCreation, CreeSections); }

void EntreSectionLecteur(void)
{
    CreeSectionsLecture();
    TeloStartCriticalSection(kSectionLecteur);
}

void SortSectionLecteur(void) { TeloEndCriticalSection(kSectionLecteur); }

void EntreSectionAudio(void)
{
    CreeSectionsLecture();
    TeloStartCriticalSection(kSectionAudio);
}

void SortSectionAudio(void) { TeloEndCriticalSection(kSectionAudio); }
