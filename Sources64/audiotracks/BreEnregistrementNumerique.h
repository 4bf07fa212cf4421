// Recording the sound card's input into a digital track while the score
// plays: the record button, whether a recording runs, its cancel when the
// capture fails and its finish when playback stops, which hands the
// captured audio to the track import at the bar where it started. Main
// thread; a cancel only sets flags, and the record palette is redrawn by
// the next service run.
#pragma once

#include "TeloTypes.h"

struct SDoc;

Boolean IsEnregistrementNumeriqueEnCours(void);
void AnnuleEnregistrementNumerique(void);
void BasculeEnregistrementNumerique(SDoc *doc);
void TermineEnregistrementNumerique(void);
// The recording's share of the playback service: drains the capture into
// its file, cancels a recording whose capture failed and redraws the
// record palette after a cancel.
void ServiceEnregistrementNumerique(void);
// The document being recorded, null when none.
SDoc *GetDocumentEnregistreNumerique(void);
