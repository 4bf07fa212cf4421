// Parameter curves of a staff: the type table, the curve and point records,
// values at a time, point and range edits, the stored block and the 'Curv'
// clipboard flavour, and the values fed to playback and the mixer. A
// staff's curves are one 'cour' handle of CourbeParam records, each owning
// a handle of PointCourbe records sorted by strictly increasing time. The
// timer thread evaluates curves during playback while the main thread
// edits them: the evaluation and the mixer's edits hold the player lock.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
struct DocumentModele;
typedef Portee **PorteeHdl;

enum {
    kValeurCourbeAucune = (int16_t)0x8000, // no value in a slot, no forced value
    kNbTypesCourbes = 39,
    kNbSlotsEffetsCourbes = 11,
    kNbSlotsVICourbes = 23,
    kTailleMidiCourbes = 254,
    kListeNomsEffets = 1140,
    kListeNomsMidi = 1141,
    kListeNomsVI = 1142
};

#pragma pack(push, 1)
struct PointCourbe {
    uint32_t temps;   // ticks
    int16_t valeur;   // within the curve's range
    uint8_t coupure;  // no line leaves this point
    uint8_t reserve;
};

struct CourbeParam {
    uint32_t code;
    int16_t minimum;
    int16_t maximum;
    uint8_t marches;  // step curve: each value holds until the next point
    uint8_t reserve;
    int16_t couleur;  // standard colour number
    int32_t nbPoints;
    Handle points;    // PointCourbe records, null until the first point
    uint8_t toutePartition; // value goes to the score's block: acts on every staff
    uint8_t eteinte;
    char nom[64];     // MIDI template of a controller curve, else empty
    int16_t derniereValeurMidi;
    int16_t valeurForcee; // set by the mixer; kValeurCourbeAucune when none
};

struct TypeParamCourbe {
    uint32_t code;
    int16_t minimum;
    int16_t maximum;
    uint8_t marches;
    uint8_t reserve;
    int16_t couleur;
    int16_t listeNom;
    int16_t reserve2;
    int16_t indexNom;
    uint8_t reste[sizeof(CourbeParam) - 18];
};

// Current values of the curves at the play time, one block per staff and
// one per score.
struct ValeursCourbes {
    uint8_t valeurPresente;
    uint8_t reserve[3];
    int16_t effets[kNbSlotsEffetsCourbes]; // Resr Resf Ovep Ovet Flap Equa Equg Ster Revp Volu Freq
    uint8_t longueurMidi;
    uint8_t midi[kTailleMidiCourbes];
    uint8_t reserve2;
    int16_t vi[kNbSlotsVICourbes];         // VI codes in table order
};
#pragma pack(pop)
static_assert(sizeof(PointCourbe) == 8, "a curve point is 8 bytes");
static_assert(sizeof(TypeParamCourbe) == sizeof(CourbeParam), "a type row is as long as a curve");
static_assert(sizeof(ValeursCourbes) == 328, "a block of current curve values is 328 bytes");

// The type table: kNbTypesCourbes rows and the code-0 row that ends it.
extern const TypeParamCourbe kTypesCourbes[kNbTypesCourbes + 1];
// The row of a code, the end row when the code is not in the table.
const TypeParamCourbe *GetTypeCourbe(uint32_t code);
Boolean EstCodeCourbeMidi(uint32_t code);

// Lookup and creation.
int16_t ChercheCourbeParam(PorteeHdl portee, uint32_t code);
int16_t GetIndexCourbeParam(PorteeHdl portee, uint32_t code);
int16_t GetNombreCourbesParam(PorteeHdl portee);
Boolean PorteeACourbes(PorteeHdl portee);
Boolean CourbeAPoints(PorteeHdl portee, uint32_t code);
Boolean CourbeActive(PorteeHdl portee, uint32_t code);
uint32_t GetCodeTypeCourbe(int16_t rang);
void GetNomTypeCourbe(uint32_t code, char *nom, int32_t taille);
// A value limited to the curve's range.
int16_t BorneValeurCourbe(const CourbeParam *c, int32_t valeur);
// The record of curve i (no check of i), for reading and writing in place.
CourbeParam *GetCourbeParam(PorteeHdl portee, int16_t i);

// Points.
int32_t InserePointCourbe(PorteeHdl portee, int16_t i, uint32_t temps, int16_t valeur, uint8_t coupure);
void SupprimePointCourbe(PorteeHdl portee, int16_t i, int32_t point);
int32_t GetIndexPointAuTemps(Handle courbes, int16_t i, uint32_t temps);
Boolean GetValeurCourbe(PorteeHdl portee, int16_t i, uint32_t temps, int16_t *valeur);

// Whole curves.
void SupprimeCourbeParam(PorteeHdl portee, int16_t i);
void DisposeCourbesParam(PorteeHdl portee);
Handle DupliqueCourbesParam(PorteeHdl portee);
// The same for a bare list (null gives null); null also when memory runs out.
Handle DupliqueListeCourbes(Handle courbes, OSType tagListe, OSType tagPoints);
void DisposeListeCourbes(Handle courbes);
Boolean CompareCourbesParam(Handle a, Handle b);
void ActiveCourbesParam(PorteeHdl portee, Boolean actives);
// Removes every curve of the staves chosen for the command (the staves
// with curves until the staff-choice step exists).
void SupprimeCourbesPortees(DocumentModele *doc);

// Time ranges and bars.
void EffaceIntervalleCourbe(PorteeHdl portee, uint32_t code, uint32_t debut, uint32_t fin, Boolean coupureDebut);
void SupprimeIntervalleCourbes(PorteeHdl portee, uint32_t debut, uint32_t fin);
void SupprimeMesuresCourbes(PorteeHdl portee, int16_t mesure, int16_t nb);
void DecaleCourbesMesures(PorteeHdl portee, int16_t mesure, int16_t nb, int32_t delta);
void SimplifieCourbesPartition(PartitionHdl partition, float pourcentage);

// The stored block of a staff's curves, through the current file.
void EcritCourbesParam(Handle courbes);
// A new list, null when the block holds no curve or the data end. Points
// whose time does not increase and curves whose minimum is not below their
// maximum are dropped and counted as damage.
Handle LitCourbesParam(void);
int32_t GetNbDefautsCourbesLus(void);
void RazDefautsCourbesLus(void);

// The 'Curv' clipboard flavour.
enum { kMagicCourbesPressePapiers = (int32_t)0xCAFEDECA };
void CopieCourbesSelection(PartitionHdl partition);
Boolean ColleCourbesSelection(PartitionHdl partition);
Boolean SelectionACourbes(PartitionHdl partition);

// Values for playback (timer thread) and the mixer.
void InitValeursCourbes(ValeursCourbes *bloc);
void EvalueCourbesPartition(PartitionHdl partition, uint32_t temps);
int32_t AppliqueValeurParametre(PartitionHdl partition, PorteeHdl portee, uint32_t code, int32_t base);
void ReinitDernieresValeursMidi(PartitionHdl partition);
void EffaceValeursForcees(PartitionHdl partition);
// Ends a live recording: no curve of the score keeps a last written value.
inline void FinEnregistrementCourbes(PartitionHdl partition) { EffaceValeursForcees(partition); }
Boolean ChercheCourbeGlobale(PartitionHdl partition, uint32_t code, PorteeHdl *portee, uint16_t *index);
int32_t GetValeurMixage(PorteeHdl portee, uint32_t code);
void FixeValeurMixage(PorteeHdl portee, uint32_t code, uint32_t temps, int32_t valeur);
// Appends the bytes a controller template gives for value v (and channel)
// to the block's MIDI data.
void AjouteMessageMidiCourbe(ValeursCourbes *bloc, const char *modele, int16_t canal, int16_t v);
// A staff's curve state before its playback starts: every current value
// "none" (0x8000), no pending MIDI message, every MIDI curve to be sent anew.
void RazEtatCourbesPortee(PorteeHdl portee);
