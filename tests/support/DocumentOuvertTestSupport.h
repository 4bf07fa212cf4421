// A file opened as File > Open opens it (detected type, the preferences'
// defaults, no dialog) and the open document saved as MIDI (format 1, the
// file other programs and python3-mido read back, or another mode).
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreioMidImport.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "Preferences.h"

#include <stdio.h>
#include <string.h>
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

// Frees *doc when set, then reads the MIDI file into a new document as
// File > Open reads one, with the preferences' import defaults; the
// document takes the file's name as its title.
inline bool OuvreFichierMidi(SDoc **doc, const std::string &chemin)
{
    if (*doc)
        LibereDocumentNatif(*doc);
    *doc = AlloueDocument();
    if (!*doc || !OpenFile(chemin.c_str(), "rb"))
        return false;
    const char *nom = strrchr(chemin.c_str(), '/');
    snprintf((*doc)->titre, sizeof (*doc)->titre, "%s", nom ? nom + 1 : chemin.c_str());
    const Boolean ok =
        ChargeFichierMidi(*doc, true, 0, Prefs.MIDIImportSplitStaves, Prefs.MIDIImportComputeOrnaments);
    CloseFile();
    return ok;
}

// Saves the document as MIDI in this mode (format 1, karaoke...).
inline bool ExporteMidi(SDoc *doc, const std::string &chemin, int16_t mode)
{
    unlink(chemin.c_str());
    InitConfigAvanceeMidi();
    if (!OpenFile(chemin.c_str(), "wb"))
        return false;
    const int32_t r = SauveFichierMidi(doc, mode);
    return CloseFile() && r;
}

inline bool ExporteMidiFormat1(SDoc *doc, const std::string &chemin)
{
    return ExporteMidi(doc, chemin, kModeMidiFormat1);
}

} // namespace document_ouvert_test_support
