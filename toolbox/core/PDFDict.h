// A small dictionary of text pairs keyed by an identifier, each entry with
// two numbers (such as an object number and a generation), for assembling
// PDF objects. One handle ('data') of fixed-size entries, searched linearly.
#pragma once

#include "TeloTypes.h"

extern "C" {

struct PDFDictEntry {
    char *id;   // owned copies ('dppt')
    char *data;
    uint32_t first;
    uint32_t second;
    uint8_t reserved[1024];
};

// A dictionary variable holds the handle, or null for an empty dictionary.
PDFDictEntry *PDFNewEntry(Handle *dict);
uint32_t PDFAddEntry(Handle *dict, const char *id, const char *data, uint32_t first, uint32_t second);
void PDFAddDict(Handle source, Handle *destination);
PDFDictEntry *PDFSearchEntry(Handle dict, const char *id);
PDFDictEntry *PDFSearchDataEntry(Handle dict, const char *data);
const char *PDFGetDataFromId(Handle dict, const char *id);
void PDFSortDictById(Handle dict);
int32_t PDFNbEntryDict(Handle dict);
void PDFDumpDict(Handle dict);
void PDFDisposeDict(Handle *dict);

} // extern "C"
