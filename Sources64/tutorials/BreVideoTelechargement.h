// The video tutorials fetched from the maker's web server: one tutorial,
// the index page (and, on offer, every tutorial not yet present), and
// every tutorial not yet present. Each fetch goes into "download.tmp",
// which replaces its target only once it passed the check; failures are
// told with numbered warnings. The transfer window shows the progress and
// its Cancel stops the fetch. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>
#include <string>

typedef struct WindowRecord *DialogPtr;

#define kFichierTelechargementVideo "download.tmp"
// A tutorial file must be longer than this to be kept.
enum { kTailleMinTutorielVideo = 1024 };

// 1 when the entry's file is now in its language folder, 0 otherwise.
int32_t TelechargeTutorielVideo(int32_t index);
// Fetches "tutorials.htm" anew and rebuilds the catalogue; with `offre`,
// then offers the tutorials not yet downloaded. 1 on success.
int32_t MetAJourCatalogueVideo(DialogPtr fenetre, Boolean offre);
// Asks, then fetches every tutorial not yet downloaded (of the interface
// language unless every language is listed): 1 when all went or the user
// declined, 0 when one failed.
int32_t TelechargeNouveauxTutoriels(DialogPtr fenetre);
// A query value with every byte but letters, digits and "-._~" as "%XX".
std::string EncodeValeurRequeteVideo(const char *valeur);
