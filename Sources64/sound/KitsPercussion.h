// Percussion kits and the names of percussion sounds: the kit list (ten
// built-in kits plus those the sound base defines, sorted by set), the
// translation of fixed English sound names into the interface language,
// and the kit, family and note names served to the dialogs and the manual.
// The kit list is rebuilt when a base opens and is kept in the scan cache
// of the sound lists, which reads and replaces its handle. Main thread.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <stdio.h>

#pragma pack(push, 1)
// One kit, stored verbatim in the scan cache (host order).
struct EntreeKit {
    uint8_t integre; // 1 for the ten built-in kits
    char nom[129];
    int16_t set;        // the sort key
    int16_t listeNotes; // string list naming notes from 27 up, -1 none
};
#pragma pack(pop)
static_assert(sizeof(EntreeKit) == 134, "a kit record is 134 bytes");

enum {
    kPremierSonPercussion = 20000,
    kSonsParSet = 125,
    kListeNomsKits = 1014,
    kListeFamillesSons = 1033,
    kLongueurNomSon = 256 // bytes of the name buffers the calls below fill
};

void InitListeKits(void);
void AjouteTraductionsNoms(int16_t listeSource, int16_t listeTraduite);
void TraduitNomSon(char *nom);
void AjouteKit(const char *nom, int16_t set, int16_t listeNotes, uint8_t integre);
int16_t GetNbKits(void);
int16_t GetCleKit(Boolean kits, int16_t index);
void GetNomKit(int16_t index, char *nom);
uint8_t GetFlagKit(int16_t index);
int16_t ChercheKitCle(int16_t set);
int16_t GetIndexKitSon(int32_t numero);
void GetNomKitSon(int32_t numero, char *nom);
void GetNomNoteKit(int32_t numero, char *nom);
Boolean GetNomsSon(int32_t numero, char *nomKit, char *nomNote);
// Writes one index line per sound of the sound list into the manual
// (UTF-8), and the same lines into the help index's temporary file (in the
// interface code page): false on a failed write.
void EcritListeSonsManuel(FILE *sortie);
Boolean EcritIndexSonsBase(int16_t fichier);

// The note-name list of a kit defined by the base for `set`.
int16_t ListeNotesSet(int16_t set);

// The kit list handle (tag 'lbts', 'lbtc' when read from the scan cache),
// for the cache code: read, replaced (the old one freed) or freed.
Handle GetListeKits(void);
void RemplaceListeKits(Handle liste);
void LibereListeKits(void);
