// The test singing: a text sung on a scratch staff of a scratch score
// through the ordinary playback into the selected output.
#include "BreChantEssai.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreChantLecture.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "BreLignesTexte.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePotard.h"
#include "BreSonsInstrument.h"
#include "BreSouris.h"
#include "BreTexteMesure.h"
#include "ConfigMateriel.h"
#include "CursorMouse.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"

#include <string.h>

int32_t SyllabesTexteEssai(const char *texte)
{
    int32_t n = 1;
    for (const char *p = texte; p && *p; p++)
        n += *p == '-' || *p == ' ';
    return n;
}

PorteeHdl PrepareDocumentEssai(SDoc *doc, uint16_t langue, const ParamVoix *voix, char *texte)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !voix || !texte || !texte[0])
        return nullptr;
    const size_t n = strlen(texte);
    if (texte[n - 1] != '.') {
        texte[n] = '.';
        texte[n + 1] = 0;
    }
    PorteeHdl T = NouvellePortee(partition, kPorteeStandard);
    if (!T)
        return nullptr;
    if (!(*T)->ligneParolesPresente)
        MiseAJourParolesPortee(T, 0);
    (*T)->champVoix = 1;
    EnsureParamVoixPortee(T);
    if (Handle h = (*T)->reglagesVoix) {
        HLock(h);
        LibereFragmentsParamVoix((ParamVoix *)*h);
        CopieParamVoix(voix, (ParamVoix *)*h);
        HUnlock(h);
    }
    MarqueVoixPrepareePortee(T);
    (*T)->langueChanteur = langue;
    // A slot of its own with the standard singing voice, centred at full
    // level in the mixer.
    if (AttacheInstrumentPortee(T) && (*partition)->instruments && (*T)->indexInstrument >= 0 &&
        (*T)->indexInstrument < (*partition)->nbInstruments) {
        Instrument *slot = &(*partition)->instruments[(*T)->indexInstrument];
        slot->numeroSon = kSonVoixChanteeStandard;
        slot->sonBase = 1;
        slot->sonCharge = 0;
        CalculeBanqueMidiInstrument(slot);
    }
    (*T)->stereoChant = (*T)->mixagePortee[0] = 64;
    (*T)->volumeChant = (*T)->mixagePortee[2] = 127;
    const int32_t syllabes = SyllabesTexteEssai(texte);
    // A rising chromatic line: 68 steps reach the top of the keyboard.
    for (int32_t k = 0; k < syllabes && 60 + k <= 127; k++) {
        EltPortee e;
        InitElement(&e, (int8_t)(60 + k), 40320);
        InsereElementAuTempsSimple(T, &e, (uint32_t)(40320 * k), false, false);
    }
    FinChangementPartition(partition, true);
    RemplitLigneTextePortee(T, 1, texte, (int32_t)strlen(texte));
    return T;
}

void ChanteTexteEssai(uint16_t langue, ParamVoix *voix, char *texte, RappelFragmentChante rappel)
{
    const auto differe = Prefs.CantolinDeffered;
    Prefs.CantolinDeffered = 0;
    if (!texte || !texte[0] || !voix) {
        Prefs.CantolinDeffered = differe;
        return;
    }
    GrafPtr port;
    GetPort(&port);
    // The test sings into the output the user chose; whatever the document
    // does to the device names, they are put back.
    char sortie[kLongueurNomPeripherique], sortieFichier[kLongueurNomPeripherique];
    memcpy(sortie, NomsPeripheriques[kPeriphSortiePCM], sizeof sortie);
    memcpy(sortieFichier, NomsPeripheriquesFichier[kPeriphSortiePCM], sizeof sortieFichier);
    SDoc *doc = CreeFenetreDocument(0);
    PorteeHdl T = doc ? PrepareDocumentEssai(doc, langue, voix, texte) : nullptr;
    if (T) {
        SetRappelFragmentChante(rappel);
        gEditeurFragments.dernierChante = 9999;
        StopLecture(false, false);
        // A playback that could not start has nothing to wait for; one that
        // never reports its end cannot hold the program: a second a
        // syllable at the new score's tempo, and some slack.
        if (JoueDocument(doc)) {
            const uint32_t fin = TickCount() + (uint32_t)(SyllabesTexteEssai(texte) * 60 + 600);
            while (!GetFinAtteinte() && !Button() && TickCount() < fin)
                ServiceLecture(true);
        }
        StopLecture(false, false);
        SetRappelFragmentChante(nullptr);
    }
    if (doc)
        FermeFenetreDocument(doc);
    memcpy(NomsPeripheriques[kPeriphSortiePCM], sortie, sizeof sortie);
    memcpy(NomsPeripheriquesFichier[kPeriphSortiePCM], sortieFichier, sizeof sortieFichier);
    _SetPort(port);
    Prefs.CantolinDeffered = differe;
}
