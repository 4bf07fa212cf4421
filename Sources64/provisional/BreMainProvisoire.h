// What the start-up needs of modules that are not written yet: the event
// loop, the menu bar, the folders and the language kit, the alerts it shows
// and the loaders of the settings files. Each is a weak stand-in that the
// module's own definition replaces; until then the defaults stay.
#pragma once

#include "BrePalettes.h"

#include "TeloTypes.h"
#include "Windows.h"

// The event loop: never returns.
void BoucleEvenements(void);
// The menu bar from 'MBAR' 129; 0 when it is missing.
int16_t InstalleBarreMenus(void);
// The update handler of a window.
void MiseAJourFenetre(WindowPtr fenetre);

// Folders: locates the installation and user folders; a fatal problem is
// left as a message in the buffer (empty otherwise).
void InitDossiers(char *message);
void FixeDossierApplication(void);
void LitSetupTheme(void);
void OuvreFichiersRessources(void);
// Opens the resource files of the current interface language; false when
// the kit is missing or of another version.
Boolean OuvreKitLangue(void);
void ChangeLangue(int16_t langue);
void EcritLangueCfg(void);

// The current date in the long form of an interface language, in a static
// buffer.
const char *FormateDate(int16_t langue);

void InstalleAppleEvents(void);
int32_t GetIdUtilisateurReseau(void);
void ChargePrintRecord(void);
void SauvePrintRecord(void);
void EcritChemins(void);
void EcritFichierLienUlda(void);
