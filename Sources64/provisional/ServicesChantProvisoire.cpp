// The singer's fragment editor and test singing, until
// their owners build them.
#include "ServicesChantProvisoire.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreHorloge.h"
#include "BreLignesTexte.h"
#include "BrePlayKit.h"
#include "BreTexteMesure.h"
#include "CursorMouse.h"
#include "DialogueProprietesPortee.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "TimeManager.h"
#include "TypesPortees.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void EditeurFragmentsVoix(uint16_t, PorteeHdl) { Message(nullptr, true, "%s", "not available yet"); }

PROVISOIRE void ChanteTexteEssai(uint16_t langue, ParamVoix *voix, char *texte, RappelFragmentChante)
{
    // The text must hold at least one character because its last one is read at n - 1 below.
    if (!texte || !texte[0] || !voix)
        return;
    const size_t n = strlen(texte);
    if (texte[n - 1] != '.') {
        texte[n] = '.';
        texte[n + 1] = 0;
    }
    // Each step needs the one before it, so a single null test on the staff covers all three; a
    // window that did open is closed before giving up.
    SDoc *doc = CreeFenetreDocument(0);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl T = partition ? NouvellePortee(partition, kPorteeStandard) : nullptr;
    if (!T) {
        if (doc)
            FermeFenetreDocument(doc);
        return;
    }
    if (!(*T)->ligneParolesPresente)
        MiseAJourParolesPortee(T, 0);
    AppliqueVoixPortee(T, 1);
    // The handle stays locked while raw pointers into its block are in use. The fragments the
    // staff's voice already holds are released before the copy into the same record.
    if (Handle h = (*T)->reglagesVoix) {
        HLock(h);
        LibereFragmentsParamVoix((ParamVoix *)*h);
        CopieParamVoix(voix, (ParamVoix *)*h);
        HUnlock(h);
    }
    MarqueVoixPrepareePortee(T);
    (*T)->langueChanteur = langue;
    // Counts one syllable plus one for each hyphen or space, so "la-la la." gives 3; two
    // separators in a row count twice.
    int32_t syllabes = 1;
    for (const char *p = texte; *p; p++)
        syllabes += *p == '-' || *p == ' ' ? 1 : 0;
    // Each note is a semitone higher and 40320 ticks later than the last. The limit of 60 notes
    // keeps the highest pitch at 119, within the MIDI range.
    for (int32_t k = 0; k < syllabes && k < 60; k++) {
        EltPortee e;
        InitElement(&e, (int8_t)(60 + k), 40320);
        InsereElementAuTempsSimple(T, &e, (uint32_t)(40320 * k), false, false);
    }
    FinChangementPartition(partition, true);
    RemplitLigneTextePortee(T, 1, texte, (int32_t)strlen(texte));
    StopLecture(false, false);
    JoueDocument(doc);
    // Half a second a syllable at the score's tempo, and some slack: a
    // playback that never reports its end cannot hold the program.
    const uint32_t fin = TickCount() + (uint32_t)(syllabes * 60 + 300);
    // The player is serviced from this loop because control does not return to the caller until
    // the singing is over.
    while (!GetFinAtteinte() && !Button() && TickCount() < fin)
        ServiceLecture(true);
    // Playback stops before the document it plays from is closed.
    StopLecture(false, false);
    FermeFenetreDocument(doc);
}
