// The effects editor (dialog 10000): the six effect kinds of a chain, the
// variant of each and the parameters of the selected variant, with the
// preset's name, comment, icon and caption style, presets loaded and saved,
// an editor clipboard, and Listen on a mark of a staff. Opened on an effect
// record of a score (a mark or a track's chain) or on a bare parameter
// block. Interface thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct ObjetFX;
struct ParamFx;
struct LigneParamFx;

typedef void (*RappelParamFx)(ParamFx *param);

enum {
    kDialogueEditeurFx = 10000,
    kDialogueIconeFx = 10002,
    kDialoguePredefinisFx = 10003,
    kListeTextesEditeurFx = 10000,
    kListeLegendesEditeurFx = 10001,
    kTexteAideEditeurFx = 10000,   // + the variant
    kChaineFxCoupes = 401,
    kNbGenresFx = 6,
    kNbLignesItemsFx = 6
};

// Edits the record; with no score the dialog runs in bare-block mode (the
// preset fields hidden). The callbacks receive the record's parameters:
// the preview after every change when the score is not playing, the
// action from the bare-block mode's button. True when closed with OK; on
// Cancel the record is as it was at opening.
Boolean EditeObjetFX(PartitionHdl partition, PorteeHdl portee, ObjetFX *fx, RappelParamFx apercu,
                     RappelParamFx action);
// Edits a bare block (the audio tracks): the block and the preview follow
// every change while the dialog is open; OK keeps the result, Cancel gives
// the block back as it was (the preview told so).
Boolean EditeParamFx(ParamFx *bloc, RappelParamFx apercu, RappelParamFx action);

// The editor's two resource files (the localized "<language>Fx" file and
// "SonTivFxUn"); true when both are open. Nested openings share them.
Boolean OuvreRessourcesFx(void);
void FermeRessourcesFx(void);

// The current kind (kept between openings) and the row table of a kind and
// a variant (null for none), for the dialog and its tests.
int16_t GetGenreCourantFx(void);
void SetGenreCourantFx(int16_t genre);
LigneParamFx *GetLignesFx(int16_t genre, int32_t variante);
// The activity of a kind in a block.
int32_t GetActiviteFx(const ParamFx *param, int16_t genre);
void SetActiviteFx(ParamFx *param, int16_t genre, int32_t activite);
// The icons of a kind's variants, ended by 0.
const int16_t *GetIconesVariantesFx(int16_t genre);
// Empties the editor clipboard.
void VidepressePapierFx(void);
