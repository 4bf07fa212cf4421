// The headerless-format dialog in the form it takes until the audio-track
// dialogs are built: it answers at once, with the values it is offered
// (as a user pressing OK straight away would) or with the answer a caller
// set beforehand. Main thread only.
#pragma once

#include "TeloTypes.h"

// In-out rate (Hz), bits (8 or 16), 16-bit byte order (1 little-endian),
// format flag and mono flag; out start and end offsets. True for OK, with
// the end clamped to the file length; a start below 0 or past the end
// counts as Cancel, as does Cancel itself (false).
Boolean DialogueFormatBrut(uint32_t longueur, uint32_t *frequence, uint16_t *bits, uint16_t *petitBout,
                           uint8_t *format, uint16_t *mono, uint32_t *debut, uint32_t *fin);

// What the dialog was last offered, or answers next.
struct ReponseFormatBrut {
    Boolean ok;
    uint32_t frequence;
    uint16_t bits, petitBout;
    uint8_t format;
    uint16_t mono;
    int64_t debut, fin;
};
// The answer of every later dialog; null: OK on the offered values.
void SetReponseDialogueFormatBrut(const ReponseFormatBrut *reponse);
// The values of the last dialog shown (fin holds the file length offered)
// and the number shown so far.
ReponseFormatBrut GetOffreDialogueFormatBrut(void);
int32_t GetNbDialoguesFormatBrut(void);
