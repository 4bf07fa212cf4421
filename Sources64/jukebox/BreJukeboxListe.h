// The jukebox list in memory: its settings, its 22 columns and its entries
// (a handle of EntreeJukebox records, each owning its mixer handle), the
// defaults of a new list, insertion and removal, finding an entry's document
// on disk, the random order's marks and the totals of the status line.
// There is one global list; the viewer builds lists of its own for files
// that hold several items. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum {
    kTailleCheminJukebox = 780,
    kNbColonnesJukebox = 22,
    kPasDeTriJukebox = -1,
    kDureeHorsTotal = 3600,       // seconds; longer durations are not summed
    kGenreColonneTempsTravail = 13,
    kLongueurTexteDocument = 124, // title and author cut here, "..." added
    kLongueurCommentaireDocument = 508,
    kLargeurListeDefaut = 300
};

static const OSType kTagEntreesJukebox = TELO_FOURCC('T', '2', '2', '3');
static const OSType kTagEntreesLues = TELO_FOURCC('T', '2', '2', '2');
static const OSType kTagCopieEntree = TELO_FOURCC('k', 'i', 'i', 'i');
static const OSType kTagCopieMixerEntree = TELO_FOURCC('d', 'i', 'j', '1');

#pragma pack(push, 1)
struct ColonneJukebox {
    uint8_t shown;
    int32_t kind;   // column kind 0..21
    int16_t width;  // pixels
};

struct EntreeJukebox {
    uint8_t present;          // the document was found when last checked
    uint32_t infoDate;        // seconds from 1904
    int16_t docVersion;
    int16_t volume;
    int32_t folderId;
    char folder[kTailleCheminJukebox];          // absolute folder of the document
    char fileName[kTailleCheminJukebox];
    char relativeFolder[kTailleCheminJukebox];  // inside the list's folder, else empty
    char note[256];
    int32_t duration;         // seconds
    char barSequence[255];
    uint8_t hasLyrics;
    int32_t fileSize;
    char title[128];
    char author[128];
    char comment[512];
    char webPage[128];
    char email[64];
    char album[256];
    int32_t workTime;         // seconds
    uint8_t protected_;
    uint32_t categories[3];   // 0xFFFFFFFF none
    int16_t itemIndex;        // 1-based item of a file holding several, 0 the whole file
    char itemTitle[kTailleCheminJukebox];
    int16_t soundBaseEdition;
    uint8_t played;           // drawn in the current random round
    int16_t textColour;
    int8_t markCount;
    int8_t markKind;
    uint32_t originCode;      // opaque, kept with the entry
    uint8_t sortMark;
    Handle mixer;             // EntreeMixer records, or null
};

struct ListeJukebox {
    uint8_t modified;
    uint8_t pathStyle;
    uint8_t editLock;
    uint8_t spareFlag;
    int16_t volume;
    int32_t folderId;
    char folder[kTailleCheminJukebox];   // the list's folder
    char fileName[kTailleCheminJukebox]; // empty for a list never saved
    uint8_t karaoke;
    uint8_t repeat;
    int16_t count;
    Handle entries;                      // count EntreeJukebox records, or null
    uint32_t totalDuration;
    uint32_t totalSize;
    uint32_t totalWorkTime;
    uint8_t shuffle;
    uint8_t intro;
    ColonneJukebox columns[kNbColonnesJukebox];
    int16_t sortKind;
    uint8_t sortDirection;
    int16_t selectedRow;
    int16_t sequenceMode;
    int16_t pause;                       // seconds between two documents
    uint8_t viewerOpen;
    int16_t listWidth;
    int16_t viewerWidth;
    // The jukebox window's content rectangle as the list file gave it (or
    // as it was last written), kept for the window to take.
    Rect windowRect;
};
#pragma pack(pop)

// The global list of the jukebox.
ListeJukebox *GetListeJukebox(void);

Boolean InitListeJukebox(ListeJukebox *liste);
void InitColonnesJukebox(ListeJukebox *liste);
// Frees every entry's mixer handle; the entries stay.
void DisposeEntreesJukebox(ListeJukebox *liste);
EntreeJukebox *GetEntreeJukebox(ListeJukebox *liste, int16_t ligne);
// A copy of the entry at min(position, count); its mixer handle is taken
// over. False when memory runs out (the list unchanged, the caller keeps
// the mixer handle).
Boolean InsereEntreeListe(int16_t position, const EntreeJukebox *entree, ListeJukebox *liste);
void SupprimeEntreeListe(int16_t ligne, ListeJukebox *liste);
// The same on the global list, marking it modified.
void InsereLigneJukebox(int16_t position, const EntreeJukebox *entree);
void SupprimeLigneJukebox(int16_t ligne);
// A new Ptr with a copy of the entry and of its mixer records; null when
// memory runs out or the row is outside the list. The caller frees it.
Ptr CopieEntreeJukebox(int16_t ligne, ListeJukebox *liste);
Boolean EstDansListe(const char *nom, ListeJukebox *liste);
int16_t IndexDansListe(const char *nom, ListeJukebox *liste);
void SaisitDossierEntree(EntreeJukebox *entree);
void CalculeDossierRelatif(EntreeJukebox *entree, const ListeJukebox *liste);
// True when the document was found; its folder is then current.
Boolean FixeDossierEntree(EntreeJukebox *entree, ListeJukebox *liste);
int32_t TailleFichierEntree(EntreeJukebox *entree);
uint32_t DateFichierEntree(EntreeJukebox *entree);
Boolean EffaceMarquesJoue(ListeJukebox *liste);
int16_t TireEntreeAuHasard(ListeJukebox *liste);
// The three totals of a list (what the status line shows).
void CalculeTotauxJukebox(ListeJukebox *liste);
void MetAJourTotauxJukebox(void);
void RemplitEntreeDepuisDocument(SDoc *doc, EntreeJukebox *entree);
void CopieTextesDocument(SDoc *doc, EntreeJukebox *entree);
// The sort's mark on the selected row only, and the row carrying it (-1).
void MarqueSelectionTri(ListeJukebox *liste, int16_t ligneSelectionnee);
int16_t SelectionneMarque(ListeJukebox *liste);
