// Changing and removing bar headers on a staff: the clef, key and
// time-signature tools (each through the header dialog), the pop-up menus
// on an existing clef, key signature or time signature, and the eraser and
// selection commands that take a change out again. The removals open no
// undo unit: their caller does. Main thread only.
#pragma once

#include "BreDocumentModele.h"
struct SDoc;
#include "InsertionMesures.h"
#include "TonalitesCles.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kMenuCle = 1109,
    kMenuTonalite = 1110,
    kMenuSignature = 1111,
    kTitreCle = 391,
    kTitreTonalite = 392,
    kTitreSignature = 393
};

// Removing a change at a bar of a staff (nothing at bar 0).
void SupprimeChangementClePortee(SDoc *doc, PorteeHdl portee, int16_t mesure);
void SupprimeChangementTonalitePortee(SDoc *doc, PorteeHdl portee, int16_t mesure);
void SupprimeChangementSignature(SDoc *doc, PorteeHdl portee, int16_t mesure);
// The same at the bar under a layout x; without a staff, on every staff
// that takes clefs.
void SupprimeCleAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
void SupprimeTonaliteAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
void SupprimeSignatureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
// Clears the key and clef changes of the selected bars (the last bar of the
// span excepted), leaving the records and bars as they are.
void EffaceTonalitesSelection(PartitionHdl partition);
// Removes the key and clef changes at the bars that begin inside the
// selected time span, joining split bars back.
void SupprimeChangementsSelection(PartitionHdl partition);

// What the header dialog may edit; a null pointer hides that part.
struct ParametresEntete {
    PartitionHdl partition;
    PorteeHdl portee;
    int16_t mesure;
    int16_t mode;                  // 3: a header change at a bar
    const char *titre;
    Tonalite *tonalitePrecedente;
    Tonalite *tonalite;
    Cle *cle;
    int16_t *ajustement;           // note adjustment mode of the change
    RecSignature *signature;
    uint32_t *style;
    uint32_t *styleAnnonce;
    Boolean *toutesPortees;
    int16_t *etendue;              // key scope: 0 group, 1-2 score, 3-4 selected staves; +128 to the end
    uint16_t *reglage;
};

// The options the tools keep from one use to the next.
struct OptionsEntetes {
    int16_t ajustementCle;
    int16_t ajustementTonalite;
    Boolean cleToutesPortees;
    int16_t porteeTonalite;
    Boolean regroupeApresSignature;
};
extern OptionsEntetes gOptionsEntetes;

// The tools, at the bar under a layout x; 1.
int16_t DialogueChangementCle(SDoc *doc, PorteeHdl portee, int32_t x);
int16_t DialogueChangementTonalite(SDoc *doc, PorteeHdl portee, int32_t x);
int16_t DialogueChangementSignature(SDoc *doc, PorteeHdl portee, int32_t x);
// The pop-up menus on an existing header part.
void MenuCle(SDoc *doc, PorteeHdl portee, int32_t x);
void MenuTonalite(SDoc *doc, PorteeHdl portee, int32_t x);
void MenuSignature(SDoc *doc, PorteeHdl portee, int32_t x);

// True when a bar above 0 and below the bar count begins a line.
Boolean IsMesureDebutLigne(PartitionHdl partition, int16_t mesure);
// Applies a key on a staff from a bar up to (not including) an end bar with
// the adjustment mode and the styles, then marks the score for update.
void AppliqueTonaliteJusqua(PartitionHdl partition, PorteeHdl portee, const Tonalite *ancienne,
                            const Tonalite *nouvelle, int16_t mesure, int16_t fin, int16_t mode, uint32_t style,
                            uint32_t styleAnnonce, Boolean drapeau);
// A key change from a bar up to an end bar passed to the score-level
// objects: with the adjustment modes that move the music (1 up, 2 down) the
// chord symbols of the key zones move by the change's interval; other modes
// leave them. `drapeau`: the first zone takes the new key itself.
void AdapteTonaliteObjetsPartition(PartitionHdl partition, const Tonalite *ancienne, const Tonalite *nouvelle,
                                   int16_t mesure, int16_t fin, int16_t mode, Boolean drapeau);
