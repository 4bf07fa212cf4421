// Stand-in for the staff-group names dialog: counted, never confirmed.
#include "DessinGroupesProvisoire.h"

static int32_t sNbDialogues;

int32_t GetNbDialoguesNomsGroupe(void) { return sNbDialogues; }
