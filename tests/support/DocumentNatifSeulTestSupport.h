// A native file read by the native reader alone, as the codec tests and the
// whole-program tests of rhythm material need it: unlike every open through
// the open dispatcher, the document keeps its views and its rhythm
// material. Null when the file is refused.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"

#include <string>

inline SDoc *LitDocumentNatifSeul(const std::string &chemin)
{
    if (!OpenFile(chemin.c_str(), "rb")) {
        CloseFile();
        return nullptr;
    }
    SDoc *doc = AlloueDocument();
    const bool ok = doc && ChargeDocument(doc, false, false, false) != 0;
    CloseFile();
    if (!ok) {
        LibereDocumentNatif(doc);
        return nullptr;
    }
    return doc;
}
