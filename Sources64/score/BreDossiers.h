// The folders of the installation and of the user: located once at
// start-up (the user's documents tree again when the user picks another
// documents folder), kept as folder reference numbers in one table, and
// made current by one operation each. Own files are never reached by paths
// built by hand: a caller makes a known folder current and opens the file
// by name. Main thread only.
#pragma once

#include "Paths.h"
#include "TeloTypes.h"

#include <stddef.h>

// The folders of the table.
enum DossierBrevano {
    // The installation: the executable's folder and the root R's folders.
    kDosApplication,
    kDosRacine,
    kDosData,
    kDosFonts,
    kDosRsrc,
    kDosREDedor,
    kDosModelesInstall,
    kDosPorteesInstall,
    kDosEngraver,
    kDosNecksInstall,
    kDosIcones,
    kDosCurseurs,
    kDosGraph,
    kDosFXs,
    kDosOrgues,
    kDosAccordeons,
    kDosAccords,
    kDosPalettes,
    kDosDrumBank,
    kDosClaviers,
    kDosMidiMap,
    kDosPatternBank,
    kDosModes,
    kDosVoix,
    kDosLanguesVoix,
    kDosDataVoix,
    kDosDocs,
    // The user's settings: the preferences folder's "Zelvor/" (twice).
    kDosReglages,
    kDosPreferences,
    kDosTemporaire,
    kDosBaseSonUtilisateur,
    // The user's documents D and "Zelvor Documents" Z inside it.
    kDosDocuments,
    kDosZelvorDocuments,
    kDosMusique,
    kDosIconesUtilisateur,
    kDosSons,
    kDosExport,
    kDosExportGraphique,
    kDosExportMusique,
    kDosParoles,
    kDosReglagesUtilisateur,
    // Z/"Settings"/ each name of kNomsReglagesUtilisateur, in that order.
    kDosAccordeonsUtilisateur,
    kDosFontsUtilisateur,
    kDosAccordsUtilisateur,
    kDosHistorique,
    kDosEngraverUtilisateur,
    kDosMidiMapUtilisateur,
    kDosModesUtilisateur,
    kDosFXsUtilisateur,
    kDosClaviersUtilisateur,
    kDosNecks,
    kDosModelesUtilisateur,
    kDosPorteesUtilisateur,
    kDosPatternBankUtilisateur,
    kDosOrguesUtilisateur,
    kDosPalettesUtilisateur,
    kDosDrumBankUtilisateur,
    kDosVoixUtilisateur,
    kDosReglesUtilisateur,
    kDosInstrumentsUtilisateur,
    kDosExtraUtilisateur,
    kDosDemos,
    kDosVideo,
    kNbDossiers
};

// Size of PathUser.cfg and of the buffer that holds it.
enum { kTaillePathUser = 512 };
// The user's choice of documents folder (zero-terminated), as read from or
// to be written to PathUser.cfg; the preferences dialog edits it.
extern char gPathUser[kTaillePathUser];

// Locates every folder; a missing required installation folder leaves its
// message in `message` (at least 256 bytes, may be null) for the shell to
// show once the language kit is open. Ends the process when the user's
// settings folder cannot be made.
void InitDossiers(char *message);
// Reads PathUser.cfg and creates the user's documents tree; the current
// folder is kept.
void LitPathUser(void);
// Writes gPathUser to PathUser.cfg, or deletes the file when it is empty.
OSErr EcritPathUser(void);

// The folder reference number of a table folder (0 when unknown) and its
// path with a trailing "/" (false when unknown or too long).
int32_t GetRefDossier(int16_t dossier);
Boolean GetCheminDossier(int16_t dossier, char *chemin, size_t taille);
// Makes a table folder current; a folder never located leaves the current
// folder unchanged.
OSErr FixeDossier(int16_t dossier);

// The installation root R, with a trailing "/": located by the start-up's
// rule on first use, or the folder a test or tool gave.
const char *GetDossierInstallation(void);
void FixeDossierInstallation(const char *chemin);

// One operation per folder of the table.
void FixeDossierApplication(void);
OSErr FixeDossierData(void);
OSErr FixeDossierFonts(void);
OSErr FixeDossierRsrc(void);
// An error when the installation has no "REDedor/" (the current folder is
// then unchanged).
OSErr FixeDossierREDedor(void);
OSErr FixeDossierModelesInstall(void);
OSErr FixeDossierPorteesInstall(void);
OSErr FixeDossierNecksInstall(void);
OSErr FixeDossierIcones(void);
OSErr FixeDossierCurseurs(void);
OSErr FixeDossierGraph(void);
OSErr FixeDossierFXs(void);
OSErr FixeDossierAccordeons(void);
OSErr FixeDossierAccords(void);
OSErr FixeDossierPalettes(void);
OSErr FixeDossierDrumBank(void);
OSErr FixeDossierClaviers(void);
OSErr FixeDossierMidiMap(void);
OSErr FixeDossierPatternBank(void);
OSErr FixeDossierVoix(void);
OSErr FixeDossierLanguesVoix(void);
OSErr FixeDossierDataVoix(void);
OSErr FixeDossierDocs(void);
OSErr FixeDossierReglages(void);
OSErr FixeDossierPreferences(void);
OSErr FixeDossierTemporaire(void);
OSErr FixeDossierBaseSonUtilisateur(void);
void SetDossierBaseSonUtilisateur(int32_t ref);
OSErr FixeDossierIconesUtilisateur(void);
OSErr FixeDossierSons(void);
OSErr FixeDossierFontsUtilisateur(void);
OSErr FixeDossierHistorique(void);
OSErr FixeDossierNecks(void);
OSErr FixeDossierPatternBankUtilisateur(void);
OSErr FixeDossierDemos(void);
OSErr FixeDossierVideo(void);

// The user's settings folder (the preferences folder's "Zelvor/", an old
// "SonaPref/" renamed to it), made on first use; its path with a trailing
// "/", or null when it cannot be made.
const char *GetDossierReglages(void);

// Paths asked for by name: the MIDI map folder of the installation (genre
// 0) or of the user, and the user's icon-set folder, each with a trailing
// "/".
Boolean GetCheminDossierMidiMap(uint8_t genre, char *chemin, size_t taille);
void GetDossierIconesUtilisateur(char *chemin, size_t taille);

// Makes sure the current folder holds a folder `nom`; its reference number
// and whether it was made. The current folder is unchanged. 0 or an error.
OSErr CreeDossier(const char *nom, int32_t *ref, Boolean *cree);
// Makes every missing level of an absolute path; 0, or -37.
OSErr CreeCheminComplet(const char *chemin);
// Makes `nom` in the current folder holding the folder tree (no files) of
// the folder `source`; -1 when source is 0.
OSErr CopieArborescence(int32_t source, const char *nom, int32_t *ref);

// The removable-drive form of a path: the drive's volume name stands as
// "%s" at the start. The buffers hold kTaillePathUser bytes.
Boolean EstSurCleUSB(void);
void AnonymisePathForUSBDevice(char *chemin);
void ConvertPathToCurrentUSBDevice(char *chemin);
// For tests: the drive state as the platform would give it.
void FixeCleUSB(Boolean surCle, const char *volume);

// True when the current folder lies inside the user's models folder.
Boolean EstDansDossierModeles(void);

// The current folder, kept on construction and made current again when the
// guard goes out of scope (a walk through other folders in between).
struct DossierGarde {
    char chemin[1024];
    bool garde;
    DossierGarde() { garde = TeloGetCurrentDir(chemin, (int32_t)sizeof chemin) != nullptr; }
    ~DossierGarde()
    {
        if (garde)
            TeloSetCurrentDir(chemin);
    }
    DossierGarde(const DossierGarde &) = delete;
    DossierGarde &operator=(const DossierGarde &) = delete;
};
