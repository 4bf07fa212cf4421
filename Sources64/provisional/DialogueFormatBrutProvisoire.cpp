// The headerless-format dialog answering at once (see the header).
#include "DialogueFormatBrutProvisoire.h"

namespace {

bool sReponseFixee = false;
ReponseFormatBrut sReponse = {};
ReponseFormatBrut sOffre = {};
int32_t sNbDialogues = 0;

} // namespace

void SetReponseDialogueFormatBrut(const ReponseFormatBrut *reponse)
{
    // Null only clears the flag; the former answer stays in sReponse but is no longer used.
    sReponseFixee = reponse != nullptr;
    if (reponse)
        sReponse = *reponse;
}

ReponseFormatBrut GetOffreDialogueFormatBrut(void) { return sOffre; }

int32_t GetNbDialoguesFormatBrut(void) { return sNbDialogues; }

Boolean DialogueFormatBrut(uint32_t longueur, uint32_t *frequence, uint16_t *bits, uint16_t *petitBout,
                           uint8_t *format, uint16_t *mono, uint32_t *debut, uint32_t *fin)
{
    sNbDialogues++;
    // The offer is recorded before the caller's variables are overwritten, and even when the
    // dialog ends in Cancel. It also serves as the default answer, covering 0 to the whole length.
    sOffre = {true, *frequence, *bits, *petitBout, *format, *mono, 0, (int64_t)longueur};
    const ReponseFormatBrut r = sReponseFixee ? sReponse : sOffre;
    if (!r.ok)
        return false;
    // The end is clamped before the start is checked against it: for a length of 100, 20 to 500
    // becomes 20 to 100, while a start of 120 cancels. A start equal to the end passes as an empty
    // range.
    const int64_t f = r.fin > (int64_t)longueur ? (int64_t)longueur : r.fin;
    // Outputs are written only after this check, so Cancel leaves the caller's values as they
    // were.
    if (r.debut < 0 || r.debut > f)
        return false;
    *frequence = r.frequence;
    *bits = r.bits;
    *petitBout = r.petitBout;
    *format = r.format;
    *mono = r.mono;
    *debut = (uint32_t)r.debut;
    *fin = (uint32_t)f;
    return true;
}
