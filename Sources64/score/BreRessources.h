// The application's resource files: versions, the start-up opening of the
// application's resource files by the one search rule shared with the
// language kit, and the installation of a resource file the user opens.
// The interface texts by number are score/BreChaines.h's. Main thread only.
#pragma once

#include "BreChaines.h"
#include "TeloTypes.h"

#include <stddef.h>

// The language string file (0 until the language kit opens one).
extern int16_t gFichierChainesLangue;

// The short version text of 'vers' 1 of the language string file (",64bits"
// appended unless court); 0 when it holds the byte 0xA7, else 1.
int16_t GetChaineRessourceApp(char *texte, Boolean court);
// The product's display name followed by one blank.
void GetNomProduit(char *texte);
// 'Rver' 128 of one file, 0 when absent.
int16_t GetVersionFichierRessource(int16_t fichier);
// The application resource version ('Rver' 128 of "SonVezav.rsrc").
int16_t GetVersionRessourcesApp(void);
// The picture bank "RadeRedo.rsr".
int16_t GetRefBanqueImages(void);
// Orders version texts "a.b.c" with an optional letter and build number.
int32_t ValeurVersion(const char *texte);
int16_t CompareVersions(const char *a, const char *b);

// Byte order of a 4700-byte 'Dgig' sound template, in place: every 16-bit
// and 32-bit field of the header and of the first nbSons 18-byte layer
// records is swapped; the bytes stay. A count above 256 is reported and
// only the 256 records the template holds are converted (false); a count
// of 0 or below converts the header alone.
enum {
    kTailleTemplateDgig = 4700,
    kPremiereCoucheDgig = 92,
    kTailleCoucheDgig = 18,
    kNbCouchesDgig = (kTailleTemplateDgig - kPremiereCoucheDgig) / kTailleCoucheDgig
};
Boolean CvtTmplDgigInterne(void *modele, int16_t nbSons);
// From a resource to host order: the count is swapped first and converts
// that many records.
Boolean CvtTmplDgigVersInterne(void *modele);
// From host order to a resource: the host count converts the records, and
// is swapped with the rest.
Boolean CvtTmplDgigVersExterne(void *modele);

Boolean RessourceExiste(ResType type, int16_t id);
void LibereRessource(ResType type, int16_t id);
// Makes the language string file current, so searches begin there.
void UtiliseFichierLangue(void);

// Opens "Tivane.rsrc", "SonVezav.rsrc" (both required: the process ends
// without them), "AllUniversal.rsr" and "RadeRedo.rsr".
void OuvreFichiersRessources(void);
// Opens a resource file by the search rule: the user's per-version folder,
// then the installation's "Rsrc" folder, each as named and with the
// extension "rsr"; the reference number or a negative value.
int16_t OuvreFichierRessourceApp(const char *nom);
int16_t OuvreFichierRessourceAppSignale(const char *nom, Boolean silencieux);
void SignaleFichierRessourceAbsent(const char *nom);
// The per-version folder name: the product's short code and the short
// version text; false while it cannot be built.
Boolean GetNomDossierRsrcVersion(char *nom);
void FixeDossierRsrcUtilisateur(void);

// Copies a resource file between two folders; 1 on success or when there
// is nothing to copy, 0 on error. The copy is written under a temporary
// name and renamed when whole.
int16_t CopieFichierRessource(int16_t volSource, int32_t dossierSource, const char *nom, int16_t volDest,
                              int32_t dossierDest);
// Installs a resource file the user opened ("rsr" or "rsrc") into the
// per-version folder and reopens the language kit; 1 when installed. With
// dossier 0, nom is a full path.
Boolean PriseEnCompteFichierRessource(const char *nom, int16_t volume, int32_t dossier);
