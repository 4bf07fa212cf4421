// Bar and tick arithmetic over the notated bar table: durations, bar starts
// with extrapolation past the last bar, the bar at a time, beats, rounded
// multiply-divide, binary searches over sorted records and layout widths.
// Ticks: 40320 per quarter note, 161280 per whole note. Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kTicksNoire = 40320, kTicksRonde = 161280 };
// The longest bar: 128 whole notes, the longest signature the editor makes
// (128/1). Only a damaged file asks for more; its bars are cut to this so
// that a duration always fits a signed tick count.
enum { kDureeMesureMax = 128 * kTicksRonde };
// The last tick a bar start may reach. Start times stop growing there: a
// timeline that would pass it (an absurd signature repeated over many bars)
// stays at it instead of wrapping back to 0. One below the largest count,
// so that the bar search's key (t + 1) of any start stays above it.
static const uint32_t kTempsMax = 0xFFFFFFFEu;

// Index of the first record whose key equals the value, else of the last
// record whose key is smaller; -1 for no record or a value below the first.
int32_t RechercheDichotomiqueI32(const void *base, int32_t nb, int32_t taille, int32_t position, int32_t valeur);
int32_t RechercheDichotomiqueI16(const void *base, int32_t nb, int32_t taille, int32_t position, int16_t valeur);
int32_t RechercheDichotomiqueF32(const void *base, int32_t nb, int32_t taille, int32_t position, float valeur);

// Rounding half away from zero, in single and in double precision.
int32_t ArrondiF(float v);
int32_t ArrondiD(double v);

// a × b / c in single precision, rounded half away from zero.
int32_t MulDivArrondi(int32_t a, int32_t b, int32_t c);

struct Partition;
typedef Partition **PartitionHdl;
struct EltMesure;
struct DocumentModele;

// Durations.
// numerator x 161280 / denominator, worked out in 64 bits: 161280 when
// either is not positive, at most kDureeMesureMax, at least 1.
int32_t GetDureeEltMesure(const EltMesure *mesure);
// A start time plus a duration, held at kTempsMax instead of wrapping.
uint32_t AjouteTemps(uint32_t debut, int64_t duree);
int32_t GetDureeMesure(PartitionHdl partition, int16_t i);
int32_t GetDureePremiereMesure(PartitionHdl partition);
int32_t GetDureeNominaleMesure(PartitionHdl partition, int16_t i);
Boolean MesureSeProlonge(PartitionHdl partition, int16_t i);
int32_t GetDureeMesureProlongee(PartitionHdl partition, int16_t i);

// Bar starts and the bar at a time; both extrapolate past the last bar.
uint32_t GetDebutMesure(PartitionHdl partition, int32_t i);
// The starts of bars premiere .. premiere + nb - 1 into `debuts`, each what
// GetDebutMesure gives, with the pending update run once for them all.
void GetDebutsMesures(PartitionHdl partition, int32_t premiere, int32_t nb, uint32_t *debuts);
int32_t GetMesureAuTemps(PartitionHdl partition, uint32_t t);
int32_t GetMesureDuTemps(PartitionHdl partition, uint32_t t);

// Beats and grouping.
int16_t GetNombreTempsBattus(int16_t numerateur);
int16_t GetUniteBattue(PartitionHdl partition, int16_t i);
int16_t GetUniteBattueNominale(PartitionHdl partition, int16_t i);
void CalculeGroupementTemps(int16_t numerateur, uint16_t groupement[8]);
Boolean GetBitMesure(int32_t i, const uint16_t groupement[8]);
void SetBitMesure(int32_t i, Boolean valeur, uint16_t groupement[8]);
void GetMesureTempsCentiemes(PartitionHdl partition, uint32_t t, int32_t *mesure, int32_t *temps, int32_t *centiemes);
uint32_t GetTempsMesureTempsCentiemes(PartitionHdl partition, int32_t mesure, int32_t temps, int32_t centiemes);

// Widths in layout units at the current resolution.
int32_t TicksToLargeur(PartitionHdl partition, int32_t ticks);
int32_t TicksToLargeurMesure(PartitionHdl partition, int32_t ticks, int16_t i);
// Joined bars (a multi-bar rest): whether bar i is joined to the next, the
// duration of bar i with the bars joined to it, the nominal duration of its
// displayed signature, its note-area width summed over the joined bars.
Boolean EstMesureJointe(PartitionHdl partition, int32_t i);
int32_t GetDureeBlocMesures(PartitionHdl partition, int32_t i);
int32_t GetDureeAfficheeMesure(PartitionHdl partition, int32_t i);
int32_t GetLargeurZoneNotes(PartitionHdl partition, int32_t i);
int32_t LargeurToTicks(PartitionHdl partition, int32_t largeur);
float CalculeFacteurNotesMesure(PartitionHdl partition, const EltMesure *mesure);

// Positions in the current display mode's table.
int32_t GetPositionTemps(PartitionHdl partition, uint32_t t);
int32_t GetPositionTempsBarre(PartitionHdl partition, uint32_t t);
int32_t GetPositionTempsVue(PartitionHdl partition, uint32_t t);
int32_t GetPositionTempsProportionnelle(PartitionHdl partition, uint32_t t, Boolean exact);
int32_t GetPositionMesure(PartitionHdl partition, int32_t i);
int32_t GetPositionPremiereNote(PartitionHdl partition, int32_t i);
int32_t GetLargeurMesure(PartitionHdl partition, int32_t i);
int32_t GetFinEnteteMesure(PartitionHdl partition, int32_t i);
int32_t GetLargeurNotesMesure(PartitionHdl partition, int32_t i);
// The same width in the notated bars' table whatever the display mode (the
// last bar's for an index past the end).
int32_t GetLargeurNotesMesureNotee(PartitionHdl partition, int32_t i);
int32_t GetDebutNotesMesure(PartitionHdl partition, int32_t i);
int16_t GetEspaceEnteteNotes(PartitionHdl partition, int32_t i);
int32_t GetChampLayoutMesure(PartitionHdl partition, int32_t i);
int32_t GetMesureAuPosition(PartitionHdl partition, int32_t x);
uint32_t GetTempsPosition(PartitionHdl partition, int32_t x);
struct ElementPageMep;
// A layout x moved into a page system: relative to the start of the
// system's first bar, plus the system's left offset. Unchanged without a
// system. Stores the result back into x and returns it.
int32_t ConvertitXPage(DocumentModele *doc, const ElementPageMep *systeme, int32_t *x);
// In page view, rescales a span [origin, fin) of a bar from the notated
// spacing to the page spacing; returns the new end (0 outside page view).
int32_t ConvertitEtendueModePage(DocumentModele *doc, int16_t mesure, int32_t origine, int32_t *debut, int32_t fin);
