// Bar tables of a score: one EltMesure per bar, bar 0 first, in a handle per
// display mode (0 notated 'T110', 1 page, 2 continuous, 3 layout). All four
// have the score's table count of entries. The notated table is the master;
// derived fields are recomputed under the deferred-update protocol.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
// The time-signature block of a bar, copied whole.
struct SignatureMesure {
    int16_t numerateur;
    int16_t denominateur;
    int16_t numerateurAffiche;
    int16_t ajoutNumerateur;     // nominal numerator = displayed + addend
    int16_t denominateurAffiche;
    uint8_t affichage[2];        // new signatures: 0 and 1
    uint8_t signatureC;          // common time: 4/4 written 4/4, beats 1-3 grouped
    uint8_t libre;
    uint16_t groupement[8];      // bit j: a beat group ends after beat j + 1
};

struct EltMesure {
    uint16_t espacement;         // thousandths of the natural width, 20..8000
    uint8_t afficheSignature;
    uint8_t optionsBarre[4];     // [0] system break after, [1] continued by the next bar
    uint8_t nonComptee;
    uint8_t numeroRepete;
    uint8_t numeroCache;
    uint8_t finMesure;
    int16_t numeroDepart;        // restart number, 0 none
    SignatureMesure signature;
    int16_t espaceEnteteNotes;   // at 72 units per inch
    int16_t espaceFin;           // at 72 units per inch
    uint8_t enteteSysteme;
    float facteurNotes;          // derived: thousandths applied to the natural width
    uint32_t debut;              // derived: start in ticks
    int32_t x;                   // derived, layout units
    int32_t largeurRenvois;
    int32_t largeurEntete;
    int32_t largeurTonalite;
    int32_t largeurAnnonce;
    int32_t debutNotes;          // first-note offset
    int32_t largeurNotes;        // note-area width
    int32_t espaceFinEchelle;
    int32_t largeurTotale;
    uint8_t debutSysteme;
    uint8_t premierSysteme;
    int32_t horsLayout;          // 1: bar outside the range being laid out
    uint16_t numeroAffiche;      // 0 for none
    uint8_t dernierOctet;        // tuplets beamed by beat group (see GetNoletsParGroupesMesure)
};
#pragma pack(pop)
static_assert(sizeof(SignatureMesure) == 30, "a time-signature block is 30 bytes");
static_assert(sizeof(EltMesure) == 104, "a bar record is 104 bytes");

enum { kNbMaxMesures = 7999 };

// Duplicates the four tables and the count into the target; false when a
// copy fails or the notated table is missing.
Boolean CopieTablesMesures(PartitionHdl source, PartitionHdl cible);
void OublieTablesMesures(PartitionHdl partition);
void LibereTablesMesures(PartitionHdl partition);

// Appends n bars to the notated table of the score and of every view.
int32_t AjouteMesuresTable(PartitionHdl partition, int16_t n);
int32_t AjouteMesuresTableSiPositif(PartitionHdl partition, int16_t n);
// Appends n bars to the current notated table only; 0 when resizing fails.
int32_t AjouteMesuresTableCourante(PartitionHdl partition, int16_t n);
// Applies a change of the notated table to every view of the score's
// document (view -1, the document's own copy, first), then reloads the
// current view's table; with no views, to the score's table alone. Bar
// checks are suspended meanwhile.
typedef void (*ChangementTable)(PartitionHdl partition, void *contexte);
void AppliqueAuxVues(PartitionHdl partition, ChangementTable change, void *contexte);

struct DocumentModele;
// What the panes showing a document keep of its scores' bar tables, as the
// pane side installs it. With none installed (the model alone) a document
// keeps no view tables, its display tables take no zoom (1) and it has no
// pages laid out to forget.
struct VuesTablesDocument {
    // Applies change to the bar table of every view of the document that
    // shows the score; false, having applied nothing, when the document keeps
    // no view tables for it.
    Boolean (*appliqueAuxVues)(DocumentModele *document, PartitionHdl partition, ChangementTable change,
                               void *contexte);
    // Reports every view whose bar table disagrees with the score's bar count.
    void (*verifieVues)(DocumentModele *document, PartitionHdl partition);
    // The factor the display-mode tables of the document's current score
    // are scaled by.
    float (*zoom)(DocumentModele *document);
    // The pages the panes showing the score laid out no longer hold.
    void (*pagesPerimees)(DocumentModele *document, PartitionHdl partition);
};
// Installs vues (null: none); the one it replaces.
const VuesTablesDocument *InstalleVuesTablesDocument(const VuesTablesDocument *vues);
const VuesTablesDocument *GetVuesTablesDocument(void);

void SupprimeMesuresTable(PartitionHdl partition, int16_t premiere, int16_t n);
void RenumeroteMesures(PartitionHdl partition);
// Numbers bars `depuis` on, as RenumeroteMesures does, when the bars before
// them are numbered already and none of their numbering marks changed.
void RenumeroteMesuresDepuis(PartitionHdl partition, int32_t depuis);

void SetLargeurMesure(PartitionHdl partition, int16_t i, int32_t v);
void SetLargeurMesureEtend(PartitionHdl partition, int16_t i, int32_t v);
void SetOptionsMesure(PartitionHdl partition, int16_t i, int32_t x);
// The room kept between a bar's header and its first note, set outright
// (resolution units): what SetOptionsMesure leaves, without the layout the
// header width it reads would need.
void SetEspaceEnteteNotesMesure(PartitionHdl partition, int16_t i, int32_t espace);
void SetLongueurMesureResolution(PartitionHdl partition, int16_t i, int32_t v);
EltMesure *SetAfficheSignatureMesure(PartitionHdl partition, int16_t i, uint8_t drapeau);
void SetMesureNonComptee(PartitionHdl partition, int16_t i, uint8_t drapeau);
void SetNumeroRepeteMesure(PartitionHdl partition, int16_t i, uint8_t drapeau);
void SetNumeroCacheMesure(PartitionHdl partition, int16_t i, uint8_t drapeau);
void SetFinMesure(PartitionHdl partition, int16_t i, uint8_t v);
void InitEspacesMesures(PartitionHdl partition, int16_t premiere, int16_t n);
// Sets the signature of bars i.. in the notated table and renumbers.
void SetSignatureMesures(PartitionHdl partition, int16_t i, const SignatureMesure *signature);
// A new signature block n/d written as such, its beat grouping computed.
void InitSignatureMesure(SignatureMesure *signature, int16_t numerateur, int16_t denominateur);
void SetNumeroDepartMesure(PartitionHdl partition, int16_t i, int16_t numero);

uint16_t GetEspacementMesure(PartitionHdl partition, int16_t i);
int16_t GetOptionsMesure(PartitionHdl partition, int16_t i);
int16_t GetEspaceFinMesure(PartitionHdl partition, int16_t i);
uint8_t GetSignatureMesure(PartitionHdl partition, int16_t i, SignatureMesure *signature);
uint8_t GetSignatureMesureInitiale(PartitionHdl partition, SignatureMesure *signature);
uint8_t GetAfficheSignatureMesure(PartitionHdl partition, int16_t i);
uint16_t GetNumeroAfficheMesure(PartitionHdl partition, int16_t i);
Boolean EstAnacrouse(PartitionHdl partition);

uint16_t GetEspacementMesureVue(PartitionHdl partition, int16_t i);
int32_t GetDebutNotesMesureBrut(PartitionHdl partition, int16_t i);
int16_t GetEspaceAvantNotes(PartitionHdl partition, int16_t i);
int32_t GetEspaceFinMesureVue(PartitionHdl partition, int16_t i);
Boolean EstDebutSysteme(PartitionHdl partition, int16_t i);

// What steers the drawing of a bar start, from the current display mode's
// table. The mark bytes are the third and fourth bar-line options (a break
// marker, the wide one at a page). The grouping is the out-of-layout field:
// 0 an ordinary bar, 1 merged into the bar before, 2 or 3 the first bar of a
// multi-bar rest; a bar with a non-zero grouping draws no elements. Past
// the table the last bar answers for the grouping.
uint8_t GetMarqueMesureVue(PartitionHdl partition, int32_t i);
uint8_t GetMarqueBisMesureVue(PartitionHdl partition, int32_t i);
// The change byte: the bar opens a line that the layout gives a header of
// its own, so its bar start draws the clef and key there at full size.
uint8_t GetChangementMesureVue(PartitionHdl partition, int32_t i);
int32_t GetGroupementMesureVue(PartitionHdl partition, int32_t i);
// Tuplets of the bar are beamed by beat group and break their beams at
// long values (notated table; 0 outside it). Stored in the bar's last
// byte, and in files as bit 3 of the bar-line options byte.
uint8_t GetNoletsParGroupesMesure(PartitionHdl partition, int32_t i);
void SetNoletsParGroupesMesure(PartitionHdl partition, int16_t i, uint8_t actif);

void SuspendVerifMesures(void);
void ReprendVerifMesures(void);
int16_t GetCompteurVerifMesures(void);
void CheckNbMesures(PartitionHdl partition);
