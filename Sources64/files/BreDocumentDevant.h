// Which document is in front, as the model asks it (the playback's idle
// work on the staves of the front score when nothing plays). The shell
// installs the answer from its windows; with none installed there is no
// front document. Main thread only.
#pragma once

struct DocumentModele;

typedef DocumentModele *(*QuestionDocumentDevant)(void);
// Installs question (null: none); the one it replaces.
QuestionDocumentDevant InstalleQuestionDocumentDevant(QuestionDocumentDevant question);
// The front document's record, null when none (or nobody answers).
DocumentModele *GetDocumentModeleDevant(void);
