// The identifiers of a document's staves, drawn from the counter the
// document's views share with them. Main thread only.
#pragma once

struct SDoc;

// Gives every staff of the current score without an identifier, or with
// one an earlier staff holds, the next free one above the views' and the
// staves' own; the document's counter follows.
void AttribueIdentifiantsPortees(SDoc *doc);
