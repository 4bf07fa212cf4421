// The editor of one dynamics object, until its dialog is in: a tempo mark
// or a new object is taken as it is, an existing one is left unchanged.
// Tests script the answer. Provisional. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct DynamiquePortee;

// True when the record (a copy the caller stores back) was confirmed.
Boolean EditeDynamique(SDoc *doc, PorteeHdl portee, DynamiquePortee *d, Boolean nouveau);
// -1 answers as above; 0 or 1 answers every later call so.
void SetReponseEditeDynamique(int16_t reponse);
