// Codings of what holds at a bar in the native score format: the time
// signature of a bar record, the short form of a clef and the key
// signature. Each pair reads and writes through the current file and
// follows the read or write version of the field codecs.
#pragma once

#include "TablesMesures.h"
#include "TonalitesCles.h"

int32_t ReadSignatureMesure(SignatureMesure *signature);
int32_t WriteSignatureMesure(const SignatureMesure *signature);
int32_t ReadCle(Cle *cle);
int32_t WriteCle(const Cle *cle);
int32_t ReadTonalite(Tonalite *tonalite);
int32_t WriteTonalite(const Tonalite *tonalite);

// Deviation in cents of the microtonal symbol that keys of older files give
// every custom degree.
enum { kSymboleMicrotonalDefaut = 52, kDeviationSymboleDefaut = -50 };
