// Conversion and playback without a document window: one document record
// of the model alone (no pane holds it), the conversion area, holds at
// most one loaded score, which is converted
// to another file (MIDI, karaoke, WAV, AIFF, MP3, Ogg Vorbis or a compact
// native file) or played under program control by an embedded viewer.
// Parts of the score are addressed by the part number a MusicXML import
// stored in each staff; every index a caller passes is checked against the
// loaded score, and a call out of range changes nothing. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>
#include <ctime>

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct ReglagesExportAudio;

enum {
    kCodeFinConversion = 400,
    kSonVoixBasse = 5240,
    kSonVoixTenor = 5230,
    kSonVoixAlto = 5220,
    kSonVoixSoprano = 5210
};

// The caller's output format for the audio targets.
struct FormatSortieConversion {
    uint32_t sampleRate; // hertz
    uint16_t bits;
    uint8_t stereo;
};

#pragma pack(push, 1)
// One entry of GetParolesParties: a staff with lyrics and a part number.
struct ParolesPartie {
    uint32_t partie;
    uint16_t portee;
    void *texte;      // ExtendedTEHandle of the lyrics as shown
    Handle syllabes;  // 'tkar': EntreeIndexParoles, 18 bytes each
};
#pragma pack(pop)
static_assert(sizeof(ParolesPartie) == 22, "a lyrics part record is 22 bytes");

// ---- Loading and converting ----
Boolean ChargeDocumentConversion(const char *chemin, Boolean enMemoire, const char *plagesMesures, int16_t entreeAlbum);
// Loads `chemin`, writes it as `cible` ("mid", "kar", "wav", "aif", "mp3",
// "ogg", "zel", compared without case) into dossier/nom through a file
// beside it renamed once complete; the area is emptied again. A volume of 0
// or more and a tempo above 0 replace the score's. False, with a line in
// the error log for a source that cannot be read, when nothing was written.
Boolean ConvertitDocument(const char *chemin, Boolean enMemoire, const char *dossier, const char *nom, const char *cible,
                          int16_t volume, int16_t tempo, int32_t argument, const FormatSortieConversion *format);
// Reports "file: message" as a failure through the report sink and appends
// "D/M/YYYY hh:mm:ss:[file]:message" to "ZelvorError.txt" in the settings
// folder (nothing there when the log cannot be opened).
void EcritErreurConversion(const char *message);
// The clock of the log's lines (null: the system's).
typedef time_t (*HorlogeConversion)(void);
void SetHorlogeConversion(HorlogeConversion horloge);
void InitConfigConversion(void);
void InitConversion(void);
int32_t DureeDocumentSecondes(const char *chemin, const char *plagesMesures, int16_t entreeAlbum);
int32_t DureeDocumentMs(Boolean enMemoire);
// The bars (u16 indices, the displayed number - 1; 'xplb') in play order,
// from the ranges text when given; null without a score.
Handle GetOrdreMesures(Boolean enMemoire, Handle plagesMesures);
// The score's default play order as text ('cstm', zero-terminated, the
// caller frees it); the area is emptied. Null without a score.
Handle GetTexteOrdreMesures(Boolean enMemoire);
Handle GetParolesParties(Boolean enMemoire);
void LibereParolesParties(Handle paroles);
// The syllable index - 1 of the first syllable of record `indice` whose
// time reaches `temps`, or -1 (a record index out of range included).
int32_t GetIndexSyllabeTemps(Handle paroles, int32_t indice, int32_t temps);
// The same entry's offset and length in the lyrics text (out: length).
int32_t GetSyllabeParolesConversion(Handle paroles, int32_t indice, int32_t temps, int32_t *longueur);
// The voice preset file of a sung staff ("Bass.prv" ... "Soprano.prv") by
// its instrument's sound or, for another sound, by the middle of its range.
const char *GetNomPresetVoixChant(PartitionHdl partition, int16_t portee, int16_t basse, int16_t haute);
Boolean ChargePresetVoixChant(PartitionHdl partition, int16_t portee, int16_t basse, int16_t haute);

// ---- Playing ----
Boolean PrepareLectureConversion(const char *chemin, Boolean enMemoire, const char *plagesMesures, int16_t entreeAlbum,
                                 const char *mode, int16_t volume, int16_t tempo, int16_t transposition,
                                 Boolean metronome, int16_t mesuresDecompte);
// The area's score becomes the document's current score; nothing for a
// null document or an empty area. The pane's forms of the same names
// without "Modele" are the interface's (shell/BreConversionPane.h).
void FixePartitionConversionModele(DocumentModele *doc);
// The same, then the document plays; false for a null document or an
// empty area.
Boolean JoueDocumentConversionModele(DocumentModele *doc);
void FermeDocumentConversion(int32_t drapeaux);
Boolean SetPlageConversion(int32_t premierePartie, int32_t dernierePartie, int32_t debut, int32_t fin);
Boolean GetPlageConversion(int32_t *premierePartie, int32_t *dernierePartie, int32_t *debut, int32_t *fin);
Boolean SetPlageMesuresConversion(int32_t premierePartie, int32_t dernierePartie, int32_t premiereMesure,
                                  int32_t derniereMesure);
Boolean GetPlageActiveConversion(void);
void SetPlageActiveConversion(Boolean active);
Boolean JoueDepuisMesure(int32_t mesure, int32_t pourcent);
void SetBoucleConversion(Boolean boucle);
void SetVolumeConversion(int16_t volume);
int16_t GetVolumeConversion(void);
void SetValeurVisionneuse(int16_t valeur);
int16_t GetValeurVisionneuse(void);
Boolean SetMetronomeConversion(Boolean actif);
int16_t GetTempoConversion(void);
Boolean SetTempoConversion(int16_t tempo);

// Per part (a part number out of range: false, null or nothing).
// The staff of a part of the document's current score.
PorteeHdl GetPorteePartieModele(DocumentModele *doc, int32_t partie);
Boolean SetVolumePartie(int32_t partie, int16_t volume);
Boolean SetPanoramiquePartie(int32_t partie, int16_t pan);
Boolean SetEffetPartie(int32_t partie, int16_t effet);
Boolean SetActivePartie(int32_t partie, Boolean active);
Boolean SetTranspositionPartie(int32_t partie, int16_t demiTons);
Boolean ChangeInstrumentPartie(int32_t partie, int32_t numeroSon);
Boolean GetPositionPartie(int32_t partie, int32_t *element, int32_t *temps);
Boolean TransposeConversion(int16_t demiTons);
Boolean SetVolumeMetronome(int16_t volume);
// The transposition slot `instrument` had before the first TransposeConversion
// (9999 while none was kept).
int16_t GetTranspositionOrigineConversion(int16_t instrument);

int32_t GetDureeMsConversion(void);
int32_t MsToTicksConversion(int32_t ms);
int32_t GetDernierTempsConversion(void);
void GetTitreConversion(char *tampon, size_t taille);
Boolean SetActivationChant(Boolean actif);
Boolean EstCodeFin(int32_t code);

// The area's document (the model record alone, made by InitConversion or
// the first load) and its loaded score (null when empty).
DocumentModele *GetDocumentConversion(void);
PartitionHdl GetPartitionConversion(void);
