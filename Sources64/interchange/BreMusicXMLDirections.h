// MusicXML directions: dynamics, hairpins, pedal marks, octave shifts and
// tempo marks become dynamics records of the staff; words become free staff
// texts; segno, coda and the jumps of "sound" become jump marks; rehearsal
// marks become named bar marks. Module state of one import, main thread.
#pragma once

#include "BREPOBJ.h"
#include "TeloTypes.h"

#include <stdint.h>

#include <vector>

struct XMLNode;
struct DocumentModele;
struct EvenementMesureMusicXML;

// 1 "above", 0 "below", -1 otherwise.
int32_t GetPlacementMusicXML(XMLNode *element);
// The staff's anchor units in one staff space, at the size the import gives
// the staff.
float GetUniteEspaceMusicXML(PorteeHdl portee);
// Time, vertical position (anchor units downwards from the bottom line,
// GetUniteEspaceMusicXML a space) and horizontal offset of a mark.
void GetPositionDirectionMusicXML(XMLNode *element, PorteeHdl portee, int32_t indexElement, int32_t temps,
                                  int32_t divisions, int32_t *tempsSortie, int32_t *vertical, int32_t placement,
                                  int32_t *horizontal);
// The ink of the staff's notes sounding over [debut, fin], in the frame of
// GetPositionDirectionMusicXML (`unite` a space): heads half a space each
// way, stems three and a half spaces, down from a head on or above the
// middle line unless the file said otherwise, a tuplet's bracket two
// spaces more. False when no note sounds there.
Boolean EncreNotesMusicXML(PorteeHdl portee, int64_t debut, int64_t fin, float unite, int32_t *haut, int32_t *bas);
// The latest end of the staff's elements 0..i, for each i; given to the
// call below, a run of calls over a staff whose elements stay as they are
// starts each at the first element that can still sound at `debut`
// instead of the staff's first.
std::vector<int64_t> FinsNotesMusicXML(PorteeHdl portee);
Boolean EncreNotesMusicXML(PorteeHdl portee, const std::vector<int64_t> &fins, int64_t debut, int64_t fin, float unite,
                           int32_t *haut, int32_t *bas);
// Millimetres from the top-left corner of page `page`.
void GetPositionDefautMusicXML(int32_t page, XMLNode *element, float *x, float *y);

// The dynamics kind of a "dynamics" element's children, and the custom text
// of kind 7 (each letter after a "$").
int32_t GetGenreNuanceMusicXML(XMLNode *dynamics, char *texte, size_t taille);

void AjouteNuanceMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                          int32_t placement);
void AjouteSouffletMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                            int32_t placement);
void AjoutePedaleMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                          int32_t placement);
void AjouteOctaviationMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index,
                               int32_t divisions, int32_t placement);
void AjouteRepereMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions);
void AjouteTexteDirectionMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index,
                                  int32_t divisions, int32_t placement);

// After the notes: each dynamics object of a staff acts on its own staff
// (mode 1), except on the staves of a brace where it stands between two
// of them and acts on the whole brace (mode 2).
void PlaceNuancesMusicXML(DocumentModele *doc);

// Swing directions ("sound/swing", or words such as "Swing" or "Fast
// swing", and "Straight" to end it) are noted while the directions are
// read; after the notes every note of the score from such a direction to
// the next one is swung (SwingElement) by its amount. Forget drops the
// notes of an import that failed.
void AppliqueSwingsMusicXML(PartitionHdl partition);
void OublieSwingsMusicXML(void);

// A "direction" measure event: the bar records (MesureMusicXML) give its
// time, `divisions` the divisions per quarter in force.
void LitDirectionMusicXML(DocumentModele *doc, Handle mesures, const EvenementMesureMusicXML *evenement, int32_t divisions);
