// Documents for the open, save, undo and emergency tests: a document with a
// 4/4 score of two bars and one staff holding a few notes, in a window of
// the window list or on its own, and a fixture that leaves no window open.
#pragma once

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFenetre.h"
#include "FenetresTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

inline void RemplitDocumentTest(SDoc *doc)
{
    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    AjouteElements((*partition)->portees[0], {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}, {65, 161280, 0}});
}

// A document outside any window.
inline SDoc *DocumentTest()
{
    SDoc *doc = AlloueDocument();
    RemplitDocumentTest(doc);
    return doc;
}

// A document in a new window at the front.
inline SDoc *DocumentFenetreTest(const char *titre, Boolean visible = true)
{
    SDoc *doc = CreeFenetreDocument(0);
    RemplitDocumentTest(doc);
    snprintf(doc->titre, sizeof doc->titre, "%s", titre);
    MontreFenetreDocument(doc, visible);
    return doc;
}

inline int16_t NbNotes(SDoc *doc) { return (int16_t)(*(*doc->partitionCourante)->portees[0])->nbElements; }

// The names in a folder, hidden ones left out.
inline std::set<std::string> FichiersDuDossier(const std::string &dossier)
{
    std::set<std::string> noms;
    DIR *d = opendir(dossier.c_str());
    for (struct dirent *e; d && (e = readdir(d));)
        if (e->d_name[0] != '.')
            noms.insert(e->d_name);
    if (d)
        closedir(d);
    return noms;
}

// Preferences at their defaults, questions answered yes, and every window
// closed at the end.
class AvecDocuments : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InitPreferences();
        SetReponseQuestions(true);
        SetHorlogeDocuments(HorlogeFixe);
    }
    void TearDown() override
    {
        FermeToutesFenetres();
        InitPreferences();
        SetReponseQuestions(true);
        SetHorlogeDocuments(nullptr);
    }
};
