// A file opened as File > Open opens it (detected type, the preferences'
// defaults, no dialog) and the open document saved as format-1 MIDI, the
// file other programs and python3-mido read back.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"

#include <unistd.h>

#include <string>

namespace document_ouvert_test_support {

// Frees *doc when set, then opens the file into a new document.
inline bool OuvreDocumentFichier(SDoc **doc, const std::string &chemin)
{
    if (*doc)
        LibereDocumentNatif(*doc);
    *doc = AlloueDocument();
    return *doc && OuvreDocumentParType(*doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) == 1;
}

inline bool ExporteMidiFormat1(SDoc *doc, const std::string &chemin)
{
    unlink(chemin.c_str());
    InitConfigAvanceeMidi();
    if (!OpenFile(chemin.c_str(), "wb"))
        return false;
    const int32_t r = SauveFichierMidi(doc, kModeMidiFormat1);
    return CloseFile() && r;
}

} // namespace document_ouvert_test_support
