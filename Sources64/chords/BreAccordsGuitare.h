// Guitar chords: the identity digest of a fingering, the operations on a
// list of fingerings (a handle of AccordGuitare records, count = size /
// record size, a null list reading as empty), and the process-wide chord
// dictionary that every staff shares. Main thread only.
#pragma once

#include "BreDiagramme.h"
#include "TeloTypes.h"

#include <cstddef>

// The dictionary's list; null until something is added or loaded.
Handle *GetDictionnaireAccords(void);
// Frees the dictionary.
void LibereDictionnaireAccords(void);

int32_t GetNbAccordsGuitare(Handle liste);
// Appends a new record (a plain triad at base fret 1, all else zero),
// making the list when `*liste` is null; the index of the new record, or -1
// when memory runs out (the list then unchanged).
int32_t AjouteAccordGuitare(Handle *liste);
// The first record whose digest is `id`; -1 when none or without a list.
int32_t ChercheIdAccordGuitare(Handle liste, uint32_t id);
// Record i, or null outside the list; valid until the list changes size.
AccordGuitare *GetAccordGuitare(Handle liste, int32_t i);

// The digest that tells fingerings apart: MD5 over the neck (low 16 bits),
// the chord's root, accidental, the four tone steps, the shown-as-is flag,
// the six string marks, the base fret, the finger count and the fingers,
// folded to 32 bits. The name, octave and inversion do not enter it.
uint32_t CalculeIdAccordGuitare(const AccordGuitare *accord);
// The same digest from a diagram record, its string marks taken up to
// their first zero byte.
uint32_t CalculeIdDiagrammeAccord(const DiagrammeAccord *diagramme);

// The chord and fingering of a diagram as a guitar chord record (digest,
// chord and the fingering block); the other fields zero.
void CvtDiagrammeEnAccordGuitare(const DiagrammeAccord *diagramme, AccordGuitare *accord);

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// ------------------------------------------------------------------ lists

// Copies a name into a field of `taille` bytes, cut before the character
// that does not fit.
void CopieNomAccord(char *dst, size_t taille, const char *src);

// Removes record i; later records move down.
void SupprimeAccordGuitare(Handle liste, int32_t i);
// Removes every record of a neck.
void SupprimeAccordsGuitareManche(Handle liste, int32_t manche);
// Frees a list and clears its address.
void DisposeListeAccordsGuitare(Handle *liste);
// Appends a copy unless a record with the same digest is present; the index
// of the record of that digest, or -1 when memory runs out.
int32_t AjouteAccordGuitareSiAbsent(Handle *liste, const AccordGuitare *accord);
// Index of the n-th record (from 0) of a neck: n <= 0 the first; the exact
// form finds nothing for a negative n. -1 when none.
int32_t ChercheNiemeAccordManche(Handle liste, int32_t manche, int32_t n);
int32_t ChercheNiemeAccordMancheExact(Handle liste, int32_t manche, int32_t n);
// The string count of the chord's neck; 6 for neck 0 or an unknown neck.
int16_t GetNbCordesAccordGuitare(const AccordGuitare *accord);
int16_t GetNbCordesAccordGuitareIndex(Handle liste, int32_t i);
// Fingers: a new entry's index, -1 when five are in use.
int16_t AjouteDoigt(AccordGuitare *accord, int8_t fret, int8_t debut, int8_t fin);
void SupprimeDoigt(Handle liste, int32_t i, int16_t doigt);
int16_t ChercheDoigtCorde(const AccordGuitare *accord, int8_t fret, int16_t corde);
Boolean CordeCouverte(const AccordGuitare *accord, int16_t corde);
// -1 muted, 0 open, else the absolute fret (the highest covering finger).
int16_t GetCaseCordeAccord(const AccordGuitare *accord, int16_t corde);
int16_t GetCaseCordeIndex(Handle liste, int32_t i, int16_t corde);
// Orders by neck, root, name, default mark, base fret, movability and finger
// count; the selected index, when given, follows its record.
void TrieAccordsGuitare(Handle liste, int32_t *selection);

struct SDoc;
// The chord lines of a document's staves, or of every document, written
// again after the fingerings changed, and their windows updated.
void RafraichitLignesAccordsFenetre(SDoc *doc);
void RafraichitLignesAccordsToutes(void);

// ------------------------------------------------------------------ files

// After the chord block reader has read a list: names written under the
// other note naming (`lettres` 1 letters) are translated and digests
// computed. (Reading a chord file also marks its necks as having their
// chords.)
void TermineLectureAccordsGuitare(Handle liste, uint8_t lettres);
// A chord file of the current folder; null when unreadable or malformed.
Handle LitFichierAccords(const char *nom);
// The same in the settings folder.
Handle LitFichierAccordsReglages(const char *nom);
// Whether "accguit.dat" of the current folder reads.
Boolean TesteDictionnaireAccords(void);
// Writes a list as a chord file in the settings folder; 0, with an alert,
// when it cannot be written.
int32_t EcritFichierAccords(const char *nom, Handle liste);
// The neck's chord file name ("<name>.chd", separators and control
// characters dropped); 0 for an unknown neck or a name that makes no file.
int32_t GetNomFichierAccordsManche(int32_t manche, char *nom, size_t taille);
// Adds the file's fingerings that the list lacks; 0 when unreadable.
int32_t FusionneFichierAccords(Handle *liste, const char *nom, int32_t *manche);
// Imports one neck's chords, asking once whether to replace those of the
// same name; 0 when unreadable.
int32_t ImporteFichierAccordsManche(Handle *liste, const char *nom, int32_t manche);
// Loads the dictionary from the settings folder, else the installation's
// data folder; an empty one, with an alert, when neither reads. True when a
// file was read.
Boolean ChargeDictionnaireAccords(void);
void ChargeDictionnaireAccordsSiAbsent(void);
Boolean ChargeDictionnaireAccordsChemin(const char *chemin);
// Whether a dictionary is loaded.
Boolean DictionnaireAccordsCharge(void);

// ---------------------------------------------------------------- lookups

// Combined indices: below 10000 the dictionary, 10000 + i an own list.
enum { kIndexListePropre = 10000, kTranspositionAucune = 9999 };

int32_t ChercheAccordGuitareNom(Handle liste, const DefAccord *def);
int32_t ChercheAccordGuitareNomPortee(PorteeHdl portee, const DefAccord *def);
int32_t ChercheDoigteAccord(Handle liste, const DefAccord *def, int16_t *transposition, Boolean deplacable);
int32_t ChercheAccordGuitarePortee(PorteeHdl portee, const DefAccord *def, int16_t *transposition,
                                   Boolean deplacableDabord);
int32_t ChercheAccordGuitarePartition(PartitionHdl partition, const DefAccord *def, int16_t *transposition,
                                      Boolean deplacableDabord);
AccordGuitare *GetAccordGuitarePortee(PorteeHdl portee, int32_t index);
AccordGuitare *GetAccordGuitarePartition(PartitionHdl partition, int32_t index);
int32_t ChercheDoigteNomAccord(Handle liste, const char *nom, const Tonalite *tonalite, int16_t *transposition);
int32_t ChercheDoigteHauteurs(Handle liste, int32_t manche, const int16_t hauteurs[5], int16_t *transposition);
void CvtAccordGuitareEnDiagramme(const AccordGuitare *accord, DiagrammeAccord *diagramme);
// A fingering from played (pitch, fret, string) triples ended by a negative
// pitch, strings from the neck's first; 0 when they make none.
int32_t CvtCordesEnAccordGuitare(const int16_t *triples, int16_t indexManche, Boolean marqueMuettes,
                                 AccordGuitare *accord);

// ----------------------------------------------------------------- search

// A shape: per string 255 muted, else a fret from the base fret (absolute at
// position 0).
enum { kCordeMuette = 255 };
int16_t EvalueDoigte(const int16_t tons[5], const int16_t *accordage, int16_t n, int16_t position,
                     const uint8_t *forme);
int32_t ConstruitDoigte(int16_t n, int16_t position, const uint8_t *forme, AccordGuitare *accord);
// The best fingering of the record's chord on its neck; 1 when one was
// written. The digest is recomputed in every case.
int32_t CalculeDoigteAutomatique(Handle eviter, AccordGuitare *accord, int16_t position, Boolean auDessus);
// The first record of a neck that plays every played (pitch, fret, string)
// note; null when none.
AccordGuitare *ChercheAccordGuitareJoue(Handle liste, int32_t manche, const int16_t *notes);
AccordGuitare *ChercheAccordGuitareTablature(PorteeHdl portee, const int16_t *notes, Boolean creer,
                                             Boolean marqueMuettes);
AccordGuitare *CreeAccordGuitareAuto(PorteeHdl portee, const int16_t *notes, Boolean marqueMuettes);
void EffaceUtilisationAccordsPortee(PorteeHdl portee);
// Removes the automatic fingerings no label used.
void SupprimeAccordsAutoInutilises(PorteeHdl portee);
// The sounding pitches, ended by -1 (at most 17 values).
void GetHauteursAccordGuitare(const AccordGuitare *accord, int16_t transposition, const int16_t *cordes,
                              int16_t *hauteurs);
