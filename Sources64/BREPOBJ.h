// The score record: the root that owns the staves, the bar tables, the
// playing order, the tempo maps, the instrument slots, the page objects and
// the smaller per-score lists. A 32-bit part mask names the owned parts for
// copying, moving and freeing them (undo works through it). Main thread only;
// edits of a playing score are bracketed by SuspendLecture/ReprendLecture.
#pragma once

#include "BreDocument.h"
#include "BreStyles.h"
#include "MiseAJourPartition.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;

// Parts of a score named by the part mask.
enum {
    kPartieRenvois = 0x1,
    kPartieDefinitionsAccompagnement = 0x2,
    kPartieRythmeAccordeon = 0x4,
    kPartieInstruments = 0x8,
    kPartieGrilles = 0x10,
    kPartieRythmesGuitare = 0x20,
    kPartieRythmeSecondaire = 0x40,
    kPartieOrdreJeu = 0x100,
    kPartiePortees = 0x200,
    kPartieTablesMesures = 0x400,
    kPartieMiseEnPage = 0x1000,
    kPartieTempoMaps = 0x4000,
    kPartieObjetsPage = 0x8000,
    kPartieCollections = 0x10000,
    kToutesParties = (int32_t)0xFFFBFFFF
};

// Pending-update bits.
enum {
    kMajLayout = 1,
    kMajTablesVues = 2,
    kMajDebutsMesures = 4
};

struct Partition {
    uint8_t etat;
    uint32_t reglages[2];
    LongRect selection;        // start time, end time, first staff, last staff (-1 none)
    uint8_t reglage4;
    uint8_t octetTransfere;    // carried over by TransferePartiesPartition
    uint8_t reglage6;
    void *collections[2];      // Collection handles; none is ever made yet
    uint16_t tempo;            // quarter notes per minute
    uint32_t tempoFraction;    // units of 1/65535
    Handle tableTempos;        // never shared by a copy
    int16_t nbTablesMesures;   // entries of each bar table
    uint16_t verrouMiseAJour;
    uint16_t masqueIgnore;
    uint16_t miseAJourEnAttente; // 1 layout, 2 view tables, 4 bar start times
    uint32_t modeAffichage;    // 0 normal, 1 page, 2 and 3 two-page/layout
    uint8_t reglagesAffichage1[16];
    uint8_t reglagesAffichage2[16];
    uint16_t reglagesAffichage3;
    uint32_t reference1;       // cleared in every copy
    uint64_t reference2;
    ReglagesGraphiques reglagesGraphiques;
    Handle tablesMesures[4];   // TabEltMesure per display mode
    uint16_t reglageMesures;
    int16_t nbMesures;         // at most 7999
    uint16_t valeurMesures;    // 0xFFFF at creation
    uint16_t valeurMesures2;
    int16_t nbRenvois;
    uint16_t derniereMesureRenvoi; // last bar carrying a jump or repeat mark
    Handle renvois;
    uint8_t ordreJeuPresent;
    int16_t nbOrdreJeu;
    Handle ordreJeu;           // EntreeOrdreJeu records
    uint64_t referenceOrdreJeu; // cleared in every copy
    Handle miseEnPage;
    uint8_t reglage24a;
    uint16_t reglages24b[5];
    uint8_t reglages24c[6];    // [1] accompaniment-definition staves, [4] rhythm staves
    uint8_t blocReglages1[24];
    uint8_t blocReglages2[24];
    uint8_t blocReglages3[14];
    uint16_t drapeauDefinitions;
    int16_t nbDefinitions;
    Handle definitions;        // accompaniment definition records
    Handle rythmeAccordeon;    // rhythm-range object kind 0, 'T154'
    uint16_t resolutionH;
    uint16_t resolutionV;
    float resolution;
    float zoom;
    int16_t nbInstruments;
    Instrument *instruments;   // slot array
    uint8_t octetsDeplacement[3]; // cleared when staves move in
    int16_t nbPortees;
    PorteeHdl *portees;        // display order
    uint16_t nbGrilles;
    uint8_t octetGrilles;
    Handle grilles;
    int32_t reglageGrilles;
    uint8_t octetGrilles2;
    Handle listeAccords;
    uint8_t reglage36a;
    uint8_t reglage36b;
    int32_t reglage36c;
    StyleTexte styleGrilles;
    uint16_t drapeauRythmesGuitare;
    int16_t nbRythmesGuitare;
    Handle rythmesGuitare;
    Handle rythmeSecondaire;   // rhythm-range object kind 1
    Handle tempoMaps[2];       // notated timeline, played timeline
    Handle objetsPage;         // 'objl'
    uint8_t optionsAffichage[3];
    uint16_t optionAffichage2;
    Handle marquesNommees;     // 260-byte named-mark records
    uint8_t labelsAutomatiques;
    uint8_t modeLabels;
    uint8_t octetLabels;
    uint8_t labelsEncadres;
    StyleTexte styleLabels;
    int16_t decalageLabelsH;
    int16_t decalageLabelsV;
    Handle groupesPortees;     // 576-byte staff-group records
    SDoc *document;            // null outside any document
    // Further fields read by the time model.
    int16_t mesureMarquee;     // -1 none
    uint8_t transpositionEnAttente;
    uint8_t retraitPremierSysteme;
    int16_t longueurRetrait;
    int16_t largeurEnteteGauche;
};

PartitionHdl NouvellePartition(SDoc *doc);
PartitionHdl NouvellePartitionVide(SDoc *doc);
PartitionHdl DupliquePartition(PartitionHdl partition, int32_t masque);
int32_t CopiePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque);
int32_t TransferePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque);
void CopieReglagesPartition(PartitionHdl source, PartitionHdl cible);
int32_t VideReferencesPartiesPartition(PartitionHdl partition);
void LiberePartiesPartition(PartitionHdl partition, int32_t masque);
void DisposePartition(PartitionHdl partition);
void DetachePartitionDocument(SDoc *doc, PartitionHdl partition);
void SelectionnePartitionDocument(SDoc *doc, int16_t i);
int16_t GetIndexPartitionDocument(SDoc *doc, PartitionHdl partition);
SDoc *AlloueDocument(void);
SDoc *GetDialogPortee(PorteeHdl portee);
void InitMarquesLabels(PartitionHdl partition);
