// The native score file ("BREV", or "EXPO" for the export variant): the frame
// (magic, version, line-end signature, LZW flag), the document block with its
// header and footer texts and page setups, one score block per score and the
// closing magic. Reader and writer work through the current file; the caller
// opens and closes it. Main thread only.
#pragma once

#include "BreCodecsTextes.h"
#include "BreStyleTexte.h"
#include "SMISEPAG.h"

struct SDoc;

enum {
    kTailleTexteLong = 1024,        // 1023 bytes and the terminator
    kNbBlocsEnTete = 3,
    kNbReglagesPage = 5,
    kNbChampsSortieNumerique = 13,
    kNbValeursTableSortie = 11,
    kMarqueurApercu = 0x1562,
    kVersionFormatPlusRecente = 0x9960,
    kNbVersionsSauvables = 9
};

// The document's digital-output settings: the volume (0..127) and the
// thirteen fields after it, each kept in 16 bits whatever its stored width.
struct ReglagesSortieNumerique {
    uint16_t volume;
    uint16_t champs[kNbChampsSortieNumerique];
    uint16_t table[kNbValeursTableSortie];
};

// The document-wide settings that the document block carries.
struct DonneesDocumentNatif {
    uint16_t versionLecture;    // version of the file the document came from
    uint8_t codeEcrivain;
    uint8_t codeEdition;
    uint16_t codeBaseSons;      // 0xFFFF unknown
    TexteTitre titres[kNbBlocsEnTete]; // title, composer line, remarks
    uint8_t protege;
    uint8_t permissions[6];     // [0]: the password is asked before opening
    uint32_t codeMotDePasse;
    uint32_t valeursLayout[3];  // the information colour tags, 0xFFFFFFFF none
    char chaine1[128];
    char chaine2[64];
    char chaine3[255];
    uint8_t afficheType4;       // show the kind-4 staff
    uint8_t reglagesDocument[3];
    // The page-format blocks in slot order: main, export, third, fourth and
    // lyrics pages (kinds 0, 1, 2, 3 and 5).
    ReglagesPartition reglages[kNbReglagesPage];
    uint8_t choixMiseEnPage[4];
    uint8_t papierPerso;
    Rect rectPapier;
    Rect rectPage;
    Rect rectFenetre;           // content rectangle of the document's window
    uint8_t optionsFenetre[2];
    uint8_t modeChoixInstrument;
    uint16_t indexChoixInstrument; // 0xFFFF none
    uint16_t versionProgramme;  // major * 256 + minor * 16 + patch of the writer
    uint8_t optionDocument;
    uint8_t optionDocument2;    // show the information when the document opens
    uint32_t dateCreation;      // seconds since 1904
    uint64_t tempsEdition;      // milliseconds (kept wide: the file holds seconds)
    uint64_t dernierUsage;      // usage clock (ms) at the last editing tick, 0 none yet
    uint32_t dateModification;  // seconds since 1904
    uint16_t compteurOuvertures;
    int16_t genreImage;
    Handle image;               // 'T015', owned by the document
    ReglagesSortieNumerique sortie;
    uint32_t idHistorique;
    int16_t modeAnnulations;    // 0 none, 1 in the document, 2 history file
    uint8_t sauveAncienneVersion; // the user agreed once to an older format
    uint8_t silencieux;         // loaded without reports
};

// Saveable versions, newest first.
struct VersionSauvable {
    int16_t mois;
    int16_t annee;
    uint16_t version;
    const char *etiquette;
};
extern const VersionSauvable kVersionsSauvables[kNbVersionsSauvables];

int32_t ChargeDocument(SDoc *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre);
int32_t LitDocumentNatif(SDoc *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre);
// Whether the last ChargeDocument refused a document whose author guards
// its opening with a password, because it shows nothing and cannot ask.
Boolean ChargementRefusePourProtection(void);
// The conversions a document read from a file of an older version needs,
// once the whole document is in memory: below 0x0610 the positions of the
// marks attached to elements, below 0x0850 the old element codes, below
// 0x0900 the playing order. Nothing for 0x0900 and later.
void ConvertitDocumentAncien(SDoc *doc, uint16_t version);
int32_t SauveDocumentNatif(SDoc *doc, Boolean exporte, int16_t modeCompact, uint16_t version, Boolean premiereSauvegarde,
                           Boolean garderAnnulations);
Handle CreeApercuDocument(SDoc *doc, int16_t taille);
int32_t LitTitreFichierNatif(const char *chemin, char *texte, int32_t taille);
Boolean EstFichierNatif(void);
Boolean EstFichierExport(void);
Handle LitApercuFichierNatif(const char *chemin);

void SetNiveauAlerteTexte(int16_t niveau);
int16_t GetNiveauAlerteTexte(void);
void VerifieTexteAffichable(const char *texte, int16_t drapeau);

// A title text as the header text block of the file.
int32_t LitBlocEnTete(TexteTitre *bloc);
int32_t EcritBlocEnTete(const TexteTitre *bloc);
// A page-format block as the page-setup record of the file. Reading keeps
// the block's kind and computed bar range, and what the file's version does
// not store; the scale falls back to the kind's default when it is no
// number, and the bar range is brought into 1..9999, the last bar at least
// the first.
int32_t LitReglagesPage(ReglagesPartition *reglages);
int32_t EcritReglagesPage(const ReglagesPartition *reglages);

// The document's five page-format blocks and three title texts at their
// defaults.
void InitEnteteBasDePage(SDoc *doc);
// Every native setting of a new document at its default.
void InitDonneesDocumentNatif(SDoc *doc);
// Frees what the native settings of a document own.
void LibereDonneesDocumentNatif(SDoc *doc);

// Saves a document as a native file under a path through the save
// dispatcher: a new temporary file in the same folder, every write and the
// close checked, the backups rotated, then the temporary file renamed over
// the target. The undo units go into the file when the document's undo mode
// is 1. False, with the target and its backups untouched, on any failure.
Boolean SauveDocumentNatifChemin(SDoc *doc, const char *chemin, uint16_t version, Boolean compresse);
// Opens a file into a new document through the open dispatcher (type
// detected, not interactive, silent): the views and the rhythm material are dropped
// as on every open. Null when the file is refused (everything read so far
// is freed).
SDoc *OuvreDocumentNatifChemin(const char *chemin);
// Frees a document record with its scores and native settings.
void LibereDocumentNatif(SDoc *doc);

// Whether documents are written LZW-compressed (the compress-documents
// preference) and the clock of the dates (null: the system clock).
void SetCompresseDocuments(Boolean oui);
Boolean GetCompresseDocuments(void);
void SetHorlogeDocuments(uint32_t (*horloge)(void));
