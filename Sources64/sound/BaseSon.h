// The sound base in use: where bases are looked for (the installation's
// REDedor/ folder, the user's sound-base folder, the system folders), which
// base is chosen, its copy from the installation into the user's folder
// when newer, and its opening and closing. One current base at a time, in
// one global state; main thread only. Every operation that changes the
// current folder or resource file restores it before returning.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#pragma pack(push, 1)
// One base found by RecenseBasesSon.
struct EntreeBaseDisponible {
    uint32_t dossier;   // folder reference; a folder base's own ".sdb" folder
    char nom[64];       // file name, e.g. "Cobalt.sdb"
    char affichage[64]; // the name without its extension
    int16_t edition;    // GetEditionBase
};
#pragma pack(pop)
static_assert(sizeof(EntreeBaseDisponible) == 134, "an available-base entry is 134 bytes");

// Fixed fall-back folders of the default base.
#define kDossierSystemeBase1 "/usr/share/REDedor/Cobalt.sdb"
#define kDossierSystemeBase2 "/usr/bin/REDedor/Cobalt.sdb"

enum {
    kEditionAutre = 7,
    kChaineInstallationBase = 40,
    kChaineBasePartielle = 398,
    kChaineBaseDemo = 399,
    kChaineAucuneBase = 420,
    kTaillePathBase = 781 // PathBase.cfg: a zero-padded path
};

void InitCheminDigitUser(void);
void SauveCheminDigitUser(void);
// The path the preferences dialog edits and SauveCheminDigitUser writes.
char *GetCheminDigitUser(void);
void RecenseBasesSon(void);
int16_t GetEditionBase(const char *nom);
int16_t GetEditionFichierBase(const char *nom, int32_t *version);
Boolean ChoisitBaseSon(void);
Boolean InstalleBase(const char *nom);
Boolean CopieListeBase(const char *nom);
Boolean InitBaseDeSon(const char *nom);
// Called with the splash of a folder base on every tick it is kept up;
// null unless someone watches it.
typedef void (*ProcSplashBaseProc)(DialogPtr splash);
extern ProcSplashBaseProc ProcAttenteSplashBase;
Boolean FermeBaseSon(void);
void SupprimeFichiersBase(void);
const char *GetNomFichierBaseSon(void);
// "%s (Vers %s)": buffer of at least 530 bytes (name and version are cut
// to 255 characters each).
char *GetDescriptionBaseSon(char *buffer);
// "%s-%d.tmp": buffer of at least 270 bytes.
void GetNomFichierCacheRendu(int32_t numero, char *nom);
void FixeDossierCacheBase(void);

// State read by the sound lists.
Boolean EstBaseSonInitialisee(void);
// The generation of the current base: the first number of its version text
// ("6.1.2" is generation 6); 0 without a base or a version.
int16_t GenerationBaseSon(void);
int32_t GetDossierBaseSon(void);
int32_t GetDossierCacheBase(void);
int32_t GetDossierBaseSonUtilisateur(void);
Boolean GetTableRemplacementsPresente(void);
int16_t GetNbBasesDisponibles(void);
EntreeBaseDisponible GetBaseDisponible(int16_t index);
