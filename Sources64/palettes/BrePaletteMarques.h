// The mark palettes: fingering ("Doigte", 6013) and two marks palettes
// ("Mark2", 6014, "Mark3", 6015). Each holds one chosen mark that the next
// notes entered carry. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct MarqueElement;
struct DescripteurPalette;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kItemMarquesOrigine = 2,
    kItemMarquesPosition = 3,
    kPremierItemSymbole = 4,
    kFinTableMarques = 255,
    kColonnesPaletteSymboles = 12,
    // The origin that leaves the placement to the kind's preferences, and
    // the position that leaves the stem flag to them.
    kOrigineMarquePreferee = 16,
    kPositionMarquePreferee = 2
};

void EnregistrePaletteDoigte(void);
void EnregistrePaletteMark2(void);
void EnregistrePaletteMark3(void);
void ReinitialiseDoigte(void);
void ReinitialiseMark2(void);
void ReinitialiseMark3(void);
// The chosen mark copied into the record (when one is given), its kind's
// preferred origin and position resolved; false with no mark chosen.
Boolean CopieMarqueDoigte(MarqueElement *marque);
Boolean CopieMarqueMark2(MarqueElement *marque);
Boolean CopieMarqueMark3(MarqueElement *marque);
// When the palette leaves the origin to the preferences and offers the
// record's kind, the kind's preferred offsets go into the record: true.
Boolean DefautsMarqueDoigte(MarqueElement *marque);
Boolean DefautsMarqueMark2(MarqueElement *marque);
Boolean DefautsMarqueMark3(MarqueElement *marque);
// The first of the four mark palettes (the microtonal one last) that gives
// the record its offsets; false when none does.
Boolean DefautsMarquePalettes(MarqueElement *marque);
// Adds a mark of a kind to element i of a staff as the palettes give it:
// the kind's defaults and the user's settings, then the origin and the
// position chosen in the palette that offers the kind, and the text style
// (and text) edited there. The mark's index, negative when it could not be
// added.
int16_t AjouteMarquePalette(PorteeHdl portee, int32_t i, uint16_t genre);
// The fingering palette's kind, from the step-entry keys: 0 for a kind the
// palette does not offer.
void SetDoigteCourant(int16_t genre);
// The symbol table of a palette (ended by 255); null for another id.
const int16_t *GetTableMarquesPalette(int16_t id);
// The palette mark's kind (tests and the dock).
int16_t GetGenreMarquePalette(int16_t id);

// The shared mechanism, on a palette's mark and table (count symbols).
// An item hit.
void ClicPaletteMarques(DescripteurPalette *palette, int16_t item, const int16_t *table, int16_t nb,
                        MarqueElement *marque);
// Item 2: origin + 1; item 3: position + 1; a symbol: 1 when chosen.
int16_t EtatItemMarques(int16_t item, const int16_t *table, int16_t nb, const MarqueElement *marque);
// The help of an item; none past the table.
void AideItemMarques(int16_t item, const int16_t *table, int16_t nb);
// Item n into its dialog (erased when the kind given is 255).
void DessineItemMarques(DialogPtr dialogue, int16_t item, int16_t genre, int16_t origine, int16_t position,
                        const int16_t *table, int16_t nb, int16_t zoom);
// Item n into a rectangle of the current port (the user palettes'
// shortcuts).
void DessineItemMarquesRect(int16_t item, const Rect *rect, int16_t genre, int16_t origine, int16_t position,
                            const int16_t *table, int16_t nb, int16_t zoom);

// The same on one of the three palettes by id.
void ClicPaletteMarquesId(int16_t id, int16_t item);
int16_t EtatItemMarquesId(int16_t id, int16_t item);
void AideItemMarquesId(int16_t id, int16_t item);
void DessineItemMarquesId(int16_t id, int16_t item, const Rect *rect, int16_t zoom);
