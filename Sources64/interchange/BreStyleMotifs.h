// The patterns of an expanded accompaniment style turned into a score's
// accompaniment: drum grids into rhythm patterns of 18 percussion tracks,
// bass, piano, guitar and strings phrases into accompaniment definitions
// with a pattern staff each; then for every bar of the song the pattern of
// each part, written into the score's two bar bands. Main thread only.
#pragma once

#include "BreStyle.h"
#include "TeloTypes.h"

#include <stdint.h>
#include <vector>

struct DocumentModele;

enum { kNbPistesStyle = 40, kNbMotifsPiste = 30, kNbMotifsStyle = 1200 };

#pragma pack(push, 1)
struct DescripteurMotifStyle {
    uint8_t poids;
    uint8_t condition;
    uint8_t carte;      // the pitch-map flag
    uint8_t optionnel;  // 1: drawn by weight; 0: plays whenever its condition holds
    int32_t converti;   // rhythm pattern or definition index; -1 none
    uint8_t reserve[8];
};
#pragma pack(pop)
static_assert(sizeof(DescripteurMotifStyle) == 16, "a style pattern descriptor is 16 bytes");

// The import's shared state: the expanded style, its descriptors and the
// song's bars.
struct ImportStyle {
    std::vector<uint8_t> style;
    std::vector<DescripteurMotifStyle> descripteurs; // kNbMotifsStyle
    std::vector<MesureStyle> mesures;
    int16_t instruments[24];
};

// The byte at offset `o` of the style, 0 past its end.
uint32_t OctetStyle(const ImportStyle &s, uint32_t o);
// Fills the descriptor of pattern (piste, motif); its data offset, or 0
// when there is no pattern.
uint32_t LitDescripteurMotifStyle(ImportStyle &s, int32_t piste, int32_t motif);
// Sets up the instruments and converts every pattern; false on a pattern of
// the wrong kind or memory.
Boolean ConvertitMotifsStyle(DocumentModele *doc, ImportStyle &s, const char *nomStyle);
// The converted index chosen for a bar, or -1.
int32_t ChoisitMotifBatterieStyle(ImportStyle &s, int32_t mesure, int32_t piste);
int32_t ChoisitMotifStyle(ImportStyle &s, int32_t fin, int32_t partie, int32_t mesure, int32_t temps, int32_t section);
Boolean PlanifieMotifsStyle(DocumentModele *doc, ImportStyle &s);
void PlanifieBatterieStyle(DocumentModele *doc, ImportStyle &s);
// The notes of a pitched pattern's event stream from offset `o`: (start,
// duration, pitch, velocity) in ticks, cut to a pattern of `longueur`
// style units, after the pitch map of `partie` when `carte` is set.
struct NoteStyle {
    uint32_t debut;
    uint32_t duree;
    int32_t hauteur;
    int32_t velocite;
};
void LitEvenementsStyle(const ImportStyle &s, uint32_t o, int32_t longueur, int32_t partie, Boolean carte,
                        int32_t octave, std::vector<NoteStyle> *notes);
