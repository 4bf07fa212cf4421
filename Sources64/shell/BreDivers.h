// Small operations shared by the editing, playback and drawing paths: the
// two ways of bringing a document's display up to date after a change, the
// score-wide end time, the FB settings defaults, a bounded random number,
// the drawing-under-the-mouse switch, the double-click wait of the click
// tools and the sort order of text-line records. Main thread only.
#pragma once

#include "BreDocument.h"
#include "BreFinPartition.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

#pragma pack(push, 2)
// The FB settings of the preferences: five signed 16-bit fields.
struct ReglagesFB {
    int16_t entete;
    int16_t FB_playMode;
    int16_t FB_noHole;
    int16_t FB_arpeggioSpeed;
    int16_t FB_startDelay;
};
// The sort keys of one record of the score's text-line list.
struct CleLigneTexte {
    int16_t portee;
    int16_t cle1;
    int32_t cle2;
    int16_t cle3;
};
#pragma pack(pop)
static_assert(sizeof(ReglagesFB) == 10, "FB settings are five 16-bit fields");

// Full refresh after a change of the score.
void RecalculeAffichageDocument(SDoc *doc);
void RecalculeApresEditionPortee(SDoc *doc, PorteeHdl portee, uint8_t drapeau);
void ReglagesFBParDefaut(ReglagesFB *reglages);
// a + ((b - a) * r) / 65536 with r uniform in 0..65535: for a < b the
// answer lies in [a, b - 1].
int32_t RandomEntre(int32_t a, int32_t b);
Boolean DessinSousSouris(void);
void SetDessinSousSouris(Boolean actif);
// After a click: true when the button stays down, the mouse within 4
// pixels of where it was, for the whole double-click time.
Boolean AttendDoubleClic(void);
int CompareLignesTexte(const void *a, const void *b);
