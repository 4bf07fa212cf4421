// The customised resource set ("light" mode): a resource file "light*.rsr"
// in the installation's resource folder, accepted at start-up, rearranges
// menus through per-menu maps ('Lmen'), shifts some resource numbers,
// names the palette and settings files and forces a few preferences.
// Outside that mode every translation is the identity. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kListeChainesLight = 30000, // 1 palette file, 2 list name, 3 settings file, 4 web page, 5 menu item
    kAlerteLight = 30000,       // + language number; 30001 when absent
    kAlerteAProposLight = 30020 // + language number; 30021 when absent
};

// Start-up detection: asks about each light file until one is accepted.
void ChargeRessourcesLight(void);
uint8_t GetModeLight(void);
// The reference number of the open light file; 0 when none.
int16_t GetFichierLight(void);
// Closes the light file and leaves the mode.
void QuitteModeLight(void);

void GetItemLogiqueMenu(int32_t choix, int16_t *menu, int16_t *item);
int16_t GetItemLogiqueLight(int16_t menu, int16_t position);
int16_t GetPositionItemLight(int16_t menu, int16_t item);
int16_t GetIdRessourceLight(int16_t id);
int16_t GetIdTongLight(int16_t id);
int16_t GetOptionAideLight(void);
void AppliqueOptionsLight(void);
int32_t FiltreOptionLight(int32_t valeur);
// The buffers hold at least 256 bytes.
void GetNomFichierPalettes(char *nom);
void GetNomFichierPreferences(char *nom);
void OuvrePageWebLight(int16_t laquelle);
void AfficheAProposLight(void);
void GetNomsRessourcesLight(char *noms, size_t taille);
void ReconstruitMenusLight(int16_t n);
