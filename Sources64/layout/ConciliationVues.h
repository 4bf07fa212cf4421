// Bringing a document's saved views into line with its score after a load.
// Main thread only.
#pragma once

struct SDoc;

// Every view forgets the staves the score no longer has (its staff groups
// bounded to the staves that remain) and takes the score's bar count, with
// the time signatures of the score's bar table.
void ConcilieVuesPortees(SDoc *doc);
