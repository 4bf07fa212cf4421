// Stand-in for the staff-group names dialog: counted, never confirmed.
#include "DessinGroupesProvisoire.h"

static int32_t sNbDialogues;

__attribute__((weak)) Boolean DialogueNomsGroupe(SDoc *doc, int16_t groupe)
{
    (void)doc;
    (void)groupe;
    sNbDialogues++;
    return false;
}

int32_t GetNbDialoguesNomsGroupe(void) { return sNbDialogues; }
