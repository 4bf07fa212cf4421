// The online score browser's result list: one record per row of the last
// search (or, in the conversion worker mode, per converted score), in
// display order; how a record's memory is released, how the list is sorted
// by a column kind, and the texts and star counts its cells show. Main
// thread only.
#pragma once

#include "TeloTypes.h"

#include <string>

struct GrafPort;

enum {
    kMarqueurResultatConverti = 5474,
    kMaxResultatsConvertis = 25,
    kTagResultats = TELO_FOURCC('k', 'r', 'e', 's')
};

// A preview that could not be fetched.
#define kApercuEchoue ((GrafPort *)(intptr_t)-1)

struct CorrespondanceMotif {
    int16_t staff; // from 1; 0 when absent
    Ptr reserve;   // always null
    int16_t bar;   // from 1; 0 when absent
    Ptr incipit;   // the "SEQ:" text, or null
    int32_t instrument;
};

struct ResultatVantrel {
    int32_t id;
    Ptr fileAddress;   // host "/" path
    Ptr pageAddress;   // may be null
    Ptr noticeAddress; // may be null
    Ptr flags;         // may be null
    Ptr fileName;
    int16_t tuneIndex;
    int32_t fileKind;
    int16_t relevance;
    Ptr title; // may be null
    int32_t date;
    int16_t duration;
    int16_t rating1000;
    int32_t rating10;
    int32_t size;
    Handle matches;    // of CorrespondanceMotif, or null
    GrafPort *preview; // null: not fetched; kApercuEchoue; else the thumbnail
    int16_t marker;
};

// The list (a handle of records, tag 'kres') or null.
Handle GetListeResultats(void);
void SetListeResultats(Handle liste);
int32_t GetNbResultats(void);
// Record i, or null out of range (valid until the list changes).
ResultatVantrel *GetResultat(int32_t i);
// Frees every text, the preview and the matches of the record.
void LibereResultat(ResultatVantrel *r);
// Frees every record and the list.
void LibereListeResultats(void);
// Sorts the list in place by a column kind (0 to 8) in the direction
// sensTri gives that kind; nothing for another kind or no list.
void TrieResultats(int32_t genre);
// Puts a copy of a record of marker 5474 first, keeping at most 25.
void AjouteResultatConverti(const ResultatVantrel *r);

// Cell contents. Stars: whole stars (0 to 4) and the fifths of the next
// (0 to 4) for relevance, rating1000 or rating10 (kinds 1, 7, 8).
void EtoilesResultat(const ResultatVantrel *r, int32_t genre, int16_t *entieres, int16_t *cinquiemes);
// The icon of a file kind code, 0 for none.
int16_t IconeGenreFichier(int32_t genre);
// The size text in the interface language, the duration "mm:ss" (empty
// when not given), the title column's text, the site (host) column's text.
std::string TexteTailleResultat(int32_t taille, int16_t langue);
std::string TexteDureeResultat(int16_t duree);
std::string TexteTitreResultat(const ResultatVantrel *r);
std::string TexteSiteResultat(const ResultatVantrel *r);
std::string TexteDateResultat(int32_t date, int16_t langue);
