// Element attachments: the optional record an element refers to by a 16-bit
// index in its staff's attachment table ('T240'), holding summary flags and
// parameters per family of marks, 16 figured-bass figures, slur link
// numbers and a handle of mark records ('tmrk'). Free slots stay in place
// until compaction. Main thread only.
#pragma once

#include "BlocsLiaison.h"
#include "TeloTypes.h"

#include <cstddef>

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

#pragma pack(push, 2)
struct ChiffreBasse {
    uint8_t utilise;
    uint8_t prefixe;
    int8_t numero;        // negative for a lowered figure
    uint8_t alteration;   // spelling code, 2 none
    uint8_t octet5;
    uint8_t octet6;       // 0xFF
    uint8_t octets[2];
};

struct FamilleMarques {
    uint8_t drapeau;
    uint8_t octet;
};

struct AttributsElement {
    uint8_t libre;             // 1 free slot
    uint8_t octet1;
    int32_t proprietaire;      // the element owning the record, -1 when fresh
    uint32_t styleLiaison;     // link cache, computed from the marks
    uint8_t memeTemps;
    uint8_t octetLiaison;
    uint16_t copieLiaison;
    int16_t intervalleLiaison;
    int16_t deviationLiaison;
    FamilleMarques familleA;   // marks 8, 9, 10
    uint16_t parametresA[5];
    FamilleMarques familleB;   // marks 13, 35
    uint16_t parametresB[4];
    FamilleMarques familleC;   // mark 21
    uint16_t parametresC[4];
    FamilleMarques trille;     // marks 31 to 34
    uint16_t genreTrille;
    uint16_t parametresTrille[3];
    uint16_t trilleCreation;   // 1 at creation
    int16_t decalageTrille;
    FamilleMarques ornement;   // marks 29, 30, 36 to 39
    uint16_t genreOrnement;
    uint16_t vitesseOrnement;
    int16_t decalagesOrnement[4]; // 127 none
    FamilleMarques tremolo;    // marks 51 to 54
    uint16_t valeurTremolo;
    uint8_t marques12;         // marks 1 or 2 present
    uint8_t marquesSecondes;   // marks 59, 65, 66, 69, 70, 73 or 74 present
    FamilleMarques familleD;   // marks 43, 57, 58
    uint16_t parametresD[5];
    uint16_t allongement;      // 200 for marks 49 and 50
    uint8_t octets2[4];
    Handle marques;            // MarqueElement records; null when none
    uint16_t reglagesChiffrage; // 32 at creation
    uint8_t reglagesChiffrage2[4]; // 32, 0, 1, 1 at creation
    uint8_t octets3[4];
    ChiffreBasse chiffres[16]; // in-use entries contiguous from the first
    int16_t deviation;         // cents, from microtonal marks
    int16_t arpegeDebut;
    int16_t arpegePas;         // 20 at creation
    int16_t arpegeInverse;
    uint16_t arpegeValeur;
    uint16_t arpegeDernier;    // 4 at creation
    LiaisonCoulee coulee;      // kind-0 link (tie, slur)
    Ligature ligature;         // kind-1 link (beam)
    uint16_t parametre107;
    char texte[128];           // a non-empty text keeps the record alive
};

struct MarqueElement {
    uint16_t genre;            // 1000..1357 microtonal accidental symbols
    uint8_t placement;         // byte c
    uint8_t octetA;
    uint8_t octetB;
    uint8_t octets1[2];
    uint8_t creation;          // 1
    uint8_t active;            // 1 on
    uint8_t coteHampe;         // 1 on a chord member away from the stem end
    uint8_t octets2[2];
    uint16_t police;
    uint8_t octets3[2];
    uint16_t valeur;
    uint16_t drapeauTexte;
    uint8_t donnees[512];      // text for 99/100/112; graphic id for 106; values for 110
    char texte2[128];
};
#pragma pack(pop)
static_assert(sizeof(AttributsElement) == 456, "an attachment record is 456 bytes");
static_assert(sizeof(ChiffreBasse) == 8, "a figure is 8 bytes");
static_assert(offsetof(AttributsElement, coulee) == 260 && offsetof(AttributsElement, ligature) == 298,
              "the link blocks lie at 260 and 298");

enum {
    kPasDAttribut = 0xFFFF,
    kNbChiffres = 16,
    kMarqueGraphique = 106,
    kMarqueTexte = 99
};

int16_t AlloueAttributsElement(PorteeHdl portee);
int16_t AlloueAttributsDansTable(Handle *table, int16_t *nb);
void InitAttributsElement(PorteeHdl portee, AttributsElement *attributs);
void LibereAttributsElement(PorteeHdl portee, int16_t slot);
void LibereMarquesSlot(Handle table, int16_t slot);
void LibereMarquesAttributs(AttributsElement *attributs);
Boolean AttributsNonVides(const AttributsElement *attributs);
Boolean AttributsElementNonVides(PorteeHdl portee, int16_t slot);
int32_t LibereAttributsSiVides(PorteeHdl portee, int16_t slot);
// Empties element i's table of sixteen entries and frees its attachment
// when nothing else is left in it; 0 when it had none.
int16_t EffaceAttributsElement(PorteeHdl portee, int32_t i);
int32_t CopieAttributsElementVers(PorteeHdl portee, int16_t slot, AttributsElement *copie);
void RemplaceAttributsElement(PorteeHdl portee, int16_t slot, const AttributsElement *attributs);
// A copy of record `slot` of `source` in a new record of `cible`, for an
// element moving there: the new record's index, or kPasDAttribut when the
// element has none or the copy cannot be made.
uint16_t CopieAttributsElementPortee(PorteeHdl source, uint16_t slot, PorteeHdl cible);
int16_t GetOuCreeAttributsElement(PorteeHdl portee, int32_t i);
Boolean AttributsIdentiques(const AttributsElement *a, const AttributsElement *b);
void FusionneAttributsElement(PorteeHdl portee, EltPortee *element, const AttributsElement *attributs);
AttributsElement *GetAttributsElement(PorteeHdl portee, const EltPortee *element);
AttributsElement *GetAttributsElementIndex(PorteeHdl portee, int32_t i);
// The record in a slot of the staff's table; null for a free or absent slot.
AttributsElement *GetAttributsSlot(PorteeHdl portee, int16_t slot);
void CompacteAttributsPortee(PorteeHdl portee);
void EffaceRefAttributsPortee(PorteeHdl portee);
void LibereAttributsPortee(PorteeHdl portee);
void LibereTableAttributs(Handle table, int16_t nb);
void LibereAttributsLibresPortee(PorteeHdl portee);
Handle DupliqueTableAttributs(Handle table, int16_t nb);
Handle DupliqueAttributsPortee(PorteeHdl portee);
Handle DupliqueListeMarques(Handle marques);

int16_t AjouteMarqueElement(PorteeHdl portee, int32_t i, uint16_t genre, uint8_t a, uint8_t b, uint8_t c,
                            Boolean reglagesUtilisateur);
// One element to mark and the cents its attachment carries.
struct PoseDeviation {
    int32_t element;
    int16_t deviation;
};
// Gives each listed element (in increasing order) mark `genre` with bytes
// 0, 0, 0 and no user settings, and sets its attachment's offset, as one
// AjouteMarqueElement per element followed by writing the offset would; the
// table grows at most once and the mark is built once for the lot. Returns
// how many elements were marked.
int32_t AjouteMarqueDeviationElements(PorteeHdl portee, uint16_t genre, const PoseDeviation *poses, int32_t nb);
// The attachment fields a new mark of a kind starts with (d: the element's
// duration, 0 without an element).
void InitDefautsMarque(AttributsElement *attributs, uint16_t genre, uint32_t duree);
void SupprimeMarqueElement(PorteeHdl portee, int32_t i, int16_t j);
void BasculeMarqueElement(PorteeHdl portee, int32_t i, const MarqueElement *modele, Boolean placement);
Boolean ChercheMarqueElement(const AttributsElement *attributs, uint16_t genre, uint8_t *active);
int16_t GetIndexMarque(const AttributsElement *attributs, uint16_t genre);
// A rolled chord: the notes of the chord that holds element i (the run of
// elements joined by kDrapeauAccord) get start offsets (256ths of a
// quarter note) in rising pitch order: debut, debut + pas, debut + 2 pas...
// (falling from the lowest note with `descendant`). Of several notes of one
// pitch only the first is given one.
void AppliqueArpegeAccord(EltPortee *elements, int32_t i, int32_t n, int16_t debut, int16_t pas, Boolean descendant);
int16_t CompteMarquesElement(PorteeHdl portee, int32_t i, uint16_t genre);
int16_t GetNbMarques(Handle marques);
int16_t GetNbMarquesElement(PorteeHdl portee, const EltPortee *element);
int16_t GetNbMarquesAttributs(const AttributsElement *attributs);
int16_t AjouteMarqueVide(AttributsElement *attributs, uint16_t genre);
int16_t AjouteCopieMarque(AttributsElement *attributs, const MarqueElement *marque);
void InitMarque(MarqueElement *marque, uint16_t genre);
int32_t SupprimeMarqueListe(PorteeHdl portee, Handle marques, int16_t j);
void DisposeHandleEtRaz(Handle *h);
void RecalculeFamillesMarques(AttributsElement *attributs);
void RetireMarquesPortee(PorteeHdl portee);
int32_t RetireMarquesElement(PorteeHdl portee, int32_t i);
int32_t SetReglageChiffrage(PorteeHdl portee, int32_t i, uint16_t valeur);

int16_t GetMarqueElement(PorteeHdl portee, int32_t i, uint8_t prefixe, int8_t numero, uint8_t alteration,
                         Boolean defauts, int16_t position);
int16_t GetNbChiffresElement(PorteeHdl portee, const EltPortee *element);
void EffaceChiffresAttributs(AttributsElement *attributs);
void EffaceFlagsChiffres(AttributsElement *attributs);
void SupprimeChiffre(AttributsElement *attributs, int16_t j);
int32_t SupprimeChiffreElement(PorteeHdl portee, int32_t i, int16_t j);
int32_t SupprimeChiffresElement(PorteeHdl portee, int32_t i);

int32_t RetireLiaisonElement(PorteeHdl portee, int32_t i);
int32_t RetireLiaison2Element(PorteeHdl portee, int32_t i);

Boolean MarqueDesactivable(uint16_t genre);
Boolean MarqueAParametres(uint16_t genre);
Boolean MarqueAChoixContextuel(uint16_t genre);
int16_t DeviationAncienneMarque(uint16_t genre);
