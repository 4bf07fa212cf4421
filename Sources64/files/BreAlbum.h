// "ALBUM.DAT" in the settings folder: a keyed store of binary items kept in
// memory for the run and written back at exit. The recent-documents list is
// the item "FM04". The file is in host byte order. Main thread only.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"


enum {
    kCleDocumentsRecents = 0x464D3034, // "FM04"
    kNbMaxDocumentsRecents = 32,
    kTailleEntreeRecente = 1566,
    kTailleListeRecents = 2 + kNbMaxDocumentsRecents * kTailleEntreeRecente // 50114
};

#pragma pack(push, 1)
struct EntreeDocumentRecent {
    uint16_t volume;
    uint32_t idDossier;
    char chemin[780];
    char nom[780];
};
struct ListeDocumentsRecents {
    uint16_t nombre;
    EntreeDocumentRecent entrees[kNbMaxDocumentsRecents];
};
#pragma pack(pop)
static_assert(sizeof(EntreeDocumentRecent) == kTailleEntreeRecente, "a recent entry is 1566 bytes");
static_assert(sizeof(ListeDocumentsRecents) == kTailleListeRecents, "the recent list is 50114 bytes");

void ChargeAlbum(void);
// Writes the store back; nothing when it was never loaded. False when the
// file could not be written whole (the old file then stays).
Boolean SauveAlbum(void);
void SupprimeAlbum(void);
// Frees the store without writing it (the next access loads the file again).
void LibereAlbum(void);
int32_t LitElementAlbum(uint32_t cle, void *donnees, int32_t taille);
int32_t EcritElementAlbum(uint32_t cle, const void *donnees, int32_t taille);

void ActiveDocumentsRecents(Boolean actif);
int32_t AjouteDocumentRecent(uint32_t cle, const char *nom, uint16_t volume, const char *chemin, uint32_t idDossier);
void RetireDocumentRecent(uint32_t cle, const char *nom);
void VideDocumentsRecents(uint32_t cle);
int32_t GetDocumentRecent(uint32_t cle, int16_t i, char *nom, uint16_t *volume, uint32_t *idDossier, char *chemin);
// The recent-documents menu: one item per document of the list (its name,
// or its folder and name with TitreCompletDocument), a separator and the
// clear-list command, every item disabled while the list is empty. The
// menu's old items go first; the texts are plain (no character is read as
// an item command).
int32_t ConstruitMenuDocumentsRecents(uint32_t cle, MenuHandle menu);
