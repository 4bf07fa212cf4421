// Opening and saving by document type. Every way of reading a file into a
// document goes through OuvreDocumentParType, which picks the native reader
// or an importer by type code (or by what the file holds); every save goes
// through SauveDocumentParType, which writes a new temporary file in the
// destination folder, checks every write and the close, rotates the backup
// copies and renames the temporary file over the target, so that a failed
// save leaves the old file and its backups as they were. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct DocumentModele;

// Document type codes.
constexpr int16_t kTypeDetecte = -1;
constexpr int16_t kTypeNatif = 1;
constexpr int16_t kTypeExport = 2;
constexpr int16_t kTypeNatifConverti = 3;
constexpr int16_t kTypeMidi = 5;
constexpr int16_t kTypeKaraoke = 6;
constexpr int16_t kTypeCMF = 8;
constexpr int16_t kTypeABC = 9;
constexpr int16_t kTypeTablature = 10;
constexpr int16_t kTypeMSF = 11;
constexpr int16_t kTypeSauvegarde = 12;
constexpr int16_t kTypeStyle = 16;
constexpr int16_t kTypeMOD = 19;
constexpr int16_t kTypeS3M = 20;
constexpr int16_t kTypeModele = 22;
constexpr int16_t kTypeListePortees = 25;
constexpr int16_t kTypeMusicXML = 26;
constexpr int16_t kTypeXMZ = 27;
constexpr int16_t kTypeMXL = 28;
constexpr int16_t kTypeZip = 31;


// Reads a file (a path, or a name in the current folder) into a document.
// 1 on success, 0 on failure or cancel.
// The pane record's entry points of the same names without "Modele", and
// OuvreDocumentEtAffiche (which opens interactively with detection and
// shows the document), are the interface's: shell/BreDocumentNatifPane.h.
int32_t OuvreDocumentParTypeModele(DocumentModele *doc, const char *nom, int16_t indexMorceau, Boolean interactif,
                                   int16_t type, int32_t inutile, Boolean verifieSorties, Boolean ajusteFenetre);
int32_t OuvreDocumentModele(DocumentModele *doc, const char *nom, Boolean interactif, int16_t type, int32_t valeur,
                            Boolean verifieSorties);
// Opens with detection, not interactively, every warning preference off.
int32_t OuvreDocumentSansReglagesModele(DocumentModele *doc, const char *nom);
// Shows a document just read in its window (fitted to the score when
// ajuste, playing when joue, brought to the front when montre), through the
// interface installed; nothing without one.
void AfficheDocumentChargeModele(DocumentModele *doc, Boolean ajuste, Boolean joue, Boolean montre);

// What opening and saving do to a document's panes and its undo history,
// installed by the interface. With nothing installed a document keeps no
// views and no undo history file, audio files are neither read nor
// written, the zoom is 100 % and a title proposes no file name.
struct PanesOuvreSauve {
    // Drops the document's views; true when it had some.
    Boolean (*oublieVues)(DocumentModele *doc);
    void (*initVueParDefaut)(DocumentModele *doc);
    float (*zoom)(DocumentModele *doc);
    int32_t (*ouvreFichierAudio)(DocumentModele *doc, const char *chemin, Boolean brutPermis, Boolean montre);
    Boolean (*chargeHistorique)(DocumentModele *doc);
    Boolean (*sauveHistorique)(DocumentModele *doc);
    void (*marqueUnitsSauvees)(DocumentModele *doc);
    Boolean (*nomFichierTitre)(DocumentModele *doc, char *nom, size_t taille);
};
// Installs panes (null: none); the one it replaces.
const PanesOuvreSauve *InstallePanesOuvreSauve(const PanesOuvreSauve *panes);

// What opening and saving ask of whoever shows the documents: the file
// dialogs, the template's marks, the date an untitled document's name
// carries, the virtual keyboard kept out of a rendering, and the windows.
// The interface installs it; with none (or a null entry) no file is asked
// for (an open or a save without a name does nothing), a template is saved
// without asking, the name carries no date, and no window is touched.
struct InterfaceOuvreSauve {
    // The open dialog: any document (extension null) or the files of one
    // extension; true when a file was chosen into chemin (taille bytes).
    Boolean (*choisitOuverture)(char *chemin, size_t taille, const char *extension);
    // The save dialog on the name proposed (a path or a name) in propose
    // (taille bytes), of kind code; true when a file was chosen into it.
    Boolean (*choisitSauvegarde)(char *propose, size_t taille, OSType code);
    // The template's marks before a document is saved as a template; false
    // cancels the save.
    Boolean (*marquesModele)(DocumentModele *doc);
    // The date and time now, as the interface writes it (taille bytes).
    void (*texteDate)(char *texte, size_t taille);
    // A rendering starts (true) or ends: the notes it plays never reach the
    // virtual keyboard.
    void (*renduEnCours)(Boolean enCours);
    // An import was read into the document: its window fits the score.
    void (*ajusteFenetre)(DocumentModele *doc);
    // AfficheDocumentCharge.
    void (*afficheDocument)(DocumentModele *doc, Boolean ajuste, Boolean joue, Boolean montre);
};
// Installs interface (null: none); the one it replaces.
const InterfaceOuvreSauve *InstalleInterfaceOuvreSauve(const InterfaceOuvreSauve *interface);

// Saves a document; 1 on success. Without the save-as request a native
// document that has a file is written there; otherwise the save dialog
// chooses the name. The full path written goes to `cheminComplet` when given.
int32_t SauveDocumentParTypeModele(DocumentModele *doc, Boolean sauveSous, Boolean renommeDocument, int16_t type, int32_t optionAudio,
                                   Boolean ajouteRecents, int32_t inutile, Boolean premiereSauvegarde,
                                   char *cheminComplet, Boolean garderAnnulations);
// Saves a document under a path with the steps of SauveDocumentParType, in
// the given native version (0 the current one), keeping the undo storage
// mode the document has; the document takes the new folder, title and type.
int32_t SauveDocumentVersChemin(DocumentModele *doc, const char *chemin, int16_t type, uint16_t version,
                                Boolean garderAnnulations);

// The type of the open current file from its name and first bytes, or -1.
int16_t DetermineTypeFichier(const char *nom);
// The type code that a file name's extension gives when saving, or -1.
int16_t GetTypeSauvegardeNom(const char *nom, int16_t typeDemande);
// Rotates the backups of a file about to be replaced: the newest is
// "<name>.<ext>.<B>", the older ones "<base>-<k>.<ext>.<B>". False (errno
// telling why) when the newest copy could not be made; every backup is
// then as it was.
Boolean FaitCopieSauvegarde(const char *nom, const char *extensionSauvegarde);
// Removes from the folder the temporary files and backup copies that saves
// of this program left when they were killed ("BREVANO-<pid>-….TMP" whose
// process is gone or runs another program); no other file is touched.
void NettoieTemporairesSauvegarde(const char *dossier);
// The same in the folders of the recent documents, once at start.
void NettoieTemporairesDocumentsRecents(void);
// Forgets what the document's file was like when read or saved (the
// document is being freed).
void OublieEtatFichierDocument(const DocumentModele *doc);
Boolean FichierLisible(const char *nom);
void FixeTypeFichier(const char *nom, OSType createur, OSType type);
const char *GetIdentifiantInstallation(void);
// The product name, "Tivane Companion", also copied into nom (at least 17
// bytes) when given.
const char *GetNomLogiciel(char *nom);
Boolean GetModeSilencieux(void);
Boolean SetModeSilencieux(Boolean silencieux);
void AfficheModeNormal(DocumentModele *doc);
void AvertitTexteNonAffichable(const char *nomDocument);

// Writes the plain text of a text record (a style header is left out) to a
// file, converted from the source to the destination encoding and led by
// the destination's byte-order mark; the file is replaced only once the
// whole text is written. True when the file was written.
Boolean SauveFichierTexte(const char *chemin, Handle texte, int16_t source, int16_t destination);

// Every allocated slot of the score that plays a sound of the sound base
// the base does not have takes the closest sound the base has, and is made
// ready to play it. Nothing while no base is open.
struct Partition;
typedef Partition **PartitionHdl;
void RemplaceSonsAbsents(PartitionHdl partition);
// After a load, when the unknown-sounds preference is on: lists the slots
// whose sounds the base lacks (application string 491).
enum { kChaineSonsInconnus = 491 };
void SignaleSonsInconnus(DocumentModele *doc);
