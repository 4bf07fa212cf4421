// The sounds of the opened sound base: the table of its resource files, the
// list of its sounds (number, name, flags), the scan cache that spares the
// next start from opening every file, and the look-ups that name sounds and
// find stand-ins for missing ones. Both tables live between an opening and
// the next closing of the base and are stored verbatim in the cache, so
// everything read back from it is checked before use. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

#pragma pack(push, 1)
// One resource file of the base (host order; cached verbatim).
struct FichierBase {
    int16_t refFichier;  // open reference; below 1 reopens on next use
    char nom[256];       // relative to the base folder
    uint8_t multicouche; // layered flag of the last sound added from it
    uint8_t zero;
    uint32_t taille; // bytes, 0 when scanned without size
    uint32_t date;   // modification time, seconds since 1904
    uint8_t vu;      // seen while the cache is checked; stored 0
    uint8_t zeros[3];
};
// One sound (host order; cached verbatim).
struct SonBase {
    int16_t indexFichier; // into the file table; -1 for a named-only sound
    uint32_t genre;       // kGenreSon...
    uint8_t texte;        // the base has a 'STRc' with the sound's number
    uint8_t multicouche;
    char nom[64];
    uint16_t numero;
    int16_t source;       // sample-source number
    int16_t remplacement; // -1 none
};
#pragma pack(pop)
static_assert(sizeof(FichierBase) == 272, "a file record is 272 bytes");
static_assert(sizeof(SonBase) == 78, "a sound record is 78 bytes");

enum {
    kGenreSon = 0,        // a sound of the base
    kGenreSonNomme = 1,   // named by the language kit only
    kGenreSonRenomme = 2, // named by a "+" entry or a fall-back
    kListeSonsNommes = 1018
};

void AjouteSonListe(int16_t indexFichier, uint16_t numero, int16_t source, uint32_t genre, const char *nom,
                    uint8_t texte, uint8_t multicouche);
Boolean ScanneFichierBase(const char *nom, uint32_t taille, uint32_t date);
// Patterns: a list ended by a null pointer.
Boolean ScanneFichiersBaseCache(Boolean cache, const char *fichierPrincipal, const char *const *motifs);
Boolean UtiliseFichierSon(int32_t numero);
int16_t GetNbSonsBase(void);
int16_t ChercheSonBase(int32_t numero);
// Names fill buffers of at least 256 bytes.
Boolean GetNomSonProche(int32_t numero, char *nom);
Boolean GetNomSonProcheCentaine(int32_t numero, char *nom);
// The same nearest name into a buffer of any size (cut to fit); "???" and
// false when no sound is installed.
Boolean GetNomBaseSonProche(int32_t numero, char *nom, size_t taille);
uint8_t SonAvecTexte(int32_t numero);
void GetTexteSon(int32_t numero, char *texte, int32_t taille);
int32_t ChercheSonSubstitut(int32_t numero, Boolean melodiqueSeul);
// Applies the base's replacement table to the sound-base instruments of
// every score of a document saved with an edition base (or before the
// edition was stored).
struct DocumentModele;
void RemplaceSonsDocument(DocumentModele *document, Boolean genre0Seul, Boolean force);

// Record access for the other sound-base modules.
void GetNomSonIndex(int16_t index, char *nom);
int32_t GetNumeroSonIndex(int16_t index);
SonBase GetSonIndex(int16_t index);
// Whether the sound of row `ligne` of the sound-base list is available in
// the open base's files (a sound known only by its name is not).
Boolean BaseSonDisponible(int16_t ligne);
// The sound the loaded mappings send sound `index` to (-1 for none); the
// mapping dialog edits it in place.
void SetRemplacementSonIndex(int16_t index, int16_t remplacement);
int16_t GetNbFichiersBase(void);
FichierBase GetFichierIndex(int16_t index);

// Life of the tables, driven by the opening and closing of the base.
void FermeFichiersBase(void);
void LibereTablesBase(void);
void TrieListeSons(void);
void AjouteSonsNommes(void);
// Applies one replacement-file line "%hd %hd".
void AppliqueLigneRemplacement(const char *ligne);
// Calls action(record) for every file (not folder) of the current folder
// whose name matches the pattern; stops when it returns false, and then
// returns false.
struct TeloFindFileRec;
Boolean PourChaqueFichier(const char *motif, Boolean (*action)(const TeloFindFileRec &r, void *contexte),
                          void *contexte);
// The scan cache's file name for a main file name.
void GetNomCacheScan(const char *fichierPrincipal, char *nom, size_t taille);
