// The system report of support mails (see the header). A value another
// module cannot give prints as an empty text; the report never fails.
#include "BreRapportSysteme.h"

#include "BaseSon.h"
#include "BreDockEtat.h"
#include "BreDossiers.h"
#include "BreFormat.h"
#include "BreLangue.h"
#include "BreMain.h"
#include "BreOuvreSauve.h"
#include "BreRessources.h"
#include "BreThemeSetup.h"
#include "CantolinRessources.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "GDevices.h"
#include "Preferences.h"
#include "SASSINST.h"

#include <cstring>

namespace {

// Any nonzero value prints "On", so this takes plain flags and integer modes alike.
const char *OnOff(int v) { return v ? "On" : "Off"; }

// Indexed by the interface language code, so the order must follow those codes. Each name carries
// its own newline because the report prints it with a bare "%s".
const char *const kLangues[] = {"Francais\n", "Anglais\n", "Italien\n",   "Allemand\n", "Espagnol\n",
                                "Japonais\n", "Portugais\n", "Neerlandais\n", "Arabe\n"};

// The position is the bit number: entry i names bit i of the copy mode mask. A new word goes at
// the end, and the loop bound of 12 in AjouteMotsModeCopier must grow with it.
const char *const kMotsModeCopier[] = {"NOTES",      "TEXTES_LIBRES", "TEXTES_PAROLES",    "TEXTES_ACCORD",
                                       "DIAGRAMMES_ACCORD", "GRAPHIQUES", "NUANCES",       "FXS",
                                       "FORMATAGE_MESURES", "RUPTURES",   "METRIQUES",     "ARMATURES"};

// Labels for device indexes 0 to 3, in the order of the device name tables. Later indexes are
// labelled MIDI_OUT by the report's last loop.
const char *const kLignesCartes[] = {"DIGIT_OUT :", "DIGIT_IN :", "MIDI_THRU :", "MIDI_IN :"};

// The first value bounds the walk when a list function never gives an empty name. The second is
// the room for each name: list functions are not passed a size, so what they write must fit in 512
// bytes, terminator included.
enum { kMaxEntreesListe = 256, kTailleNom = 512 };

// The entries of a device list, numbered from 0, up to its first empty name.
void AjouteListe(Handle h, int16_t (*liste)(int16_t, char *, char *))
{
    for (int16_t i = 0; i < kMaxEntreesListe; i++) {
        // Both buffers are emptied on every pass, so a function that writes nothing for an index
        // past its end stops the loop instead of repeating the previous name. The second text is
        // only there for the signature and is not printed.
        char nom[kTailleNom] = "", autre[kTailleNom] = "";
        liste(i, nom, autre);
        if (!nom[0])
            break;
        AjouteTexteHandle(h, "#%d %s\n", i, nom);
    }
}

} // namespace

// Appends the word of each set bit, lowest bit first, each preceded by a space: a mask of 0x5
// gives " NOTES TEXTES_PAROLES". Bits 12 and above are ignored, a zero mask adds nothing, and the
// caller ends the line.
void AjouteMotsModeCopier(Handle h, uint32_t masque)
{
    for (int i = 0; i < 12; i++)
        if (masque & (1u << i))
            AjouteTexteHandle(h, " %s", kMotsModeCopier[i]);
}

// Appends to whatever the handle already holds and does nothing on a null handle. The handle stays
// the caller's.
void EcritRapportSysteme(Handle h, const char *texteProgramme)
{
    if (!h)
        return;
    // Opens the block that the INFO_END line closes; a new section belongs between the two.
    AjouteTexteHandle(h, "\n!!INFO_BEGIN\n\n");
    AjouteTexteHandle(h, "**** General\n");
    char texte[1024];
    GetDescriptionSysteme(texte, sizeof texte);
    AjouteTexteHandle(h, "Machine     : %s\n", texte);
    // Starts empty so that the line still prints, with nothing between the quotes, if the call
    // leaves it untouched.
    char chemin[1024] = "";
    GetCheminDossier(kDosApplication, chemin, sizeof chemin);
    AjouteTexteHandle(h, "Path on app : '%s'\n", chemin);
    char base[600];
    GetDescriptionBaseSon(base);
    AjouteTexteHandle(h, "Base de son : %s\n", base);
    char version[256] = "";
    GetChaineRessourceApp(version, 0);
    // The version is the application's string resource 0. A null program text becomes an empty
    // one, since "%s" must not receive a null pointer.
    AjouteTexteHandle(h, "Logiciel    : %s %s Linux %s\n", GetNomLogiciel(nullptr), version,
                      texteProgramme ? texteProgramme : "");
    // These macros give the moment this source was compiled, not when the report is made.
    AjouteTexteHandle(h, "Date        : %s %s\n", __DATE__, __TIME__);
    char theme[256] = "";
    GetNomThemeCourant(theme);
    AjouteTexteHandle(h, "Theme       : %s\n", theme);
    AjouteTexteHandle(h, "Langue : ");
    // The code is checked against the table's size before it is used as an index; a code outside
    // it prints no name.
    const int16_t langue = GetLangueInterface();
    if (langue >= 0 && langue < (int16_t)(sizeof kLangues / sizeof *kLangues))
        AjouteTexteHandle(h, "%s", kLangues[langue]);
    uint32_t total = 0, actif = 0;
    uint16_t lancements = 0, crashs = 0;
    GetInfoGeneralesApplication(&total, &actif, &lancements, &crashs);
    // One buffer serves both durations, so the first must be appended before the second is
    // formatted.
    char duree[128] = "";
    FormateDuree(actif, duree);
    AjouteTexteHandle(h, "Temps d'execution :%s \n", duree);
    FormateDuree(total, duree);
    AjouteTexteHandle(h, "Temps d'utilisation :%s \n", duree);
    AjouteTexteHandle(h, "Lancement : ok %d crash %d\n", (int)lancements, (int)crashs);

    AjouteTexteHandle(h, "**** Preferences generales:\n");
    char sortie[256] = "";
    GetNomSortieSon(sortie, Prefs.organeAdaptationTivaneV2, Prefs.subTypeOrganeAdaptationTivane);
    AjouteTexteHandle(h, "    Au chargement adapter a : %s\n", sortie);
    AjouteTexteHandle(h, "    DockEnabled : %s\n", OnOff(GetModeDock()));
    // Zero stands for the current format. Other values print in hexadecimal, and the cast through
    // uint16_t keeps a value with the top bit set to four digits: -1 prints as ffff, not ffffffff.
    if (Prefs.VersionBrevanoSave == 0)
        AjouteTexteHandle(h, "    VersionBrevanoSave : current\n");
    else
        AjouteTexteHandle(h, "    VersionBrevanoSave : %x\n", (unsigned)(uint16_t)Prefs.VersionBrevanoSave);
    AjouteTexteHandle(h, "    EchoNotePosee : %s\n", OnOff(Prefs.EchoNotePosee));
    AjouteTexteHandle(h, "    EchoNoteDeplacee : %s\n", OnOff(Prefs.EchoNoteDeplacee));
    AjouteTexteHandle(h, "    EchoNoteCurseur : %s\n", OnOff(Prefs.EchoNoteCurseur));
    AjouteTexteHandle(h, "    EchoNoteOptimise : %s\n", OnOff(Prefs.EchoNoteOptimise));
    AjouteTexteHandle(h, "    EditeMesureStrict : %s\n", OnOff(Prefs.EditeMesureStrict));
    AjouteTexteHandle(h, "    EditePositionnementAuto : %s\n", OnOff(Prefs.EditePositionnementAuto));
    AjouteTexteHandle(h, "    ModeCopierColler :");
    AjouteMotsModeCopier(h, Prefs.ModeCopierColler);
    AjouteTexteHandle(h, "\n");
    AjouteTexteHandle(h, "    CollerTientCompteDesLois : %d\n", (int)Prefs.CollerTientCompteDesLois);
    AjouteTexteHandle(h, "    AccrocheAuto : %s\n", OnOff(Prefs.AccrocheAuto));
    AjouteTexteHandle(h, "    AnnulationsMultiples : %s\n", OnOff(Prefs.AnnulationsMultiples));
    AjouteTexteHandle(h, "    AutoriseRefaire : %s\n", OnOff(Prefs.AutoriseRefaire));
    AjouteTexteHandle(h, "    NbAnnulationsMultiples : %d\n", (int)Prefs.NbAnnulationsMultiples);
    // Some labels differ from the field they print, here and for the MIDI velocity line below, so
    // search for both spellings when renaming either.
    AjouteTexteHandle(h, "    modeSaveUnitsPreserve : %d\n", (int)Prefs.modeSauveUnites);
    AjouteTexteHandle(h, "    ModeLoupe : %d\n", 0);
    AjouteTexteHandle(h, "    InihibitRetina : %s\n", OnOff(Prefs.inhibitRetina));
    AjouteTexteHandle(h, "    IsLigneAide : %s\n", OnOff(Prefs.IsLigneAide));
    AjouteTexteHandle(h, "    IsCreationRapidePortee : %s\n", OnOff(Prefs.IsCreationRapidePortee));
    AjouteTexteHandle(h, "    IsCreationAutomatiqueInstrument : %s\n", OnOff(Prefs.IsCreationAutomatiqueInstrument));
    AjouteTexteHandle(h, "    IsMidiBatterieStandard : %s\n", OnOff(Prefs.MidiBatterieStandard));
    AjouteTexteHandle(h, "    MIDIImportCvtVelocitesEnNuances  : %s\n", OnOff(Prefs.MidiVelociteMidi));
    AjouteTexteHandle(h, "    DpiEcran               : %d\n", (int)Prefs.DpiEcran);

    AjouteTexteHandle(h, "**** Winter FS\n");
    AjouteTexteHandle(h, "    UseSystemFileSelectors : %d\n", (int)Prefs.UseSystemFileSelectors);
    AjouteTexteHandle(h, "    FileSelectorUsePreview : %d\n", (int)Prefs.FileSelectorUsePreview);
    AjouteTexteHandle(h, "    FileSelectorComputeForeignIcons : %d\n", (int)Prefs.FileSelectorComputeForeignIcons);
    AjouteTexteHandle(h, "    FileSelectorComputeDuration : %d\n", (int)Prefs.FileSelectorComputeDuration);

    // The resources are opened just to read the version, and closed only on the branch where
    // opening succeeded. The two preferences are also left out when it fails.
    if (OuvreRessourcesCantolin(true)) {
        char vers[256] = "";
        GetVersionCantolin(vers, sizeof vers);
        AjouteTexteHandle(h, "**** Cantolin\n");
        AjouteTexteHandle(h, "    Cantolin Version : %s\n", vers);
        AjouteTexteHandle(h, "    Cantolin is : %s\n", OnOff(Prefs.CantolinActivate));
        AjouteTexteHandle(h, "    CantolinDeffered : %d\n", (int)Prefs.CantolinDeffered);
        FermeRessourcesCantolin();
    } else {
        AjouteTexteHandle(h, " Cantolin not installed\n");
    }

    AjouteTexteHandle(h, "**** Ecrans\n");
    int n = 1;
    // Screens are numbered from 1, and the walk ends at a null device or after 16.
    for (GDHandle g = GetMainDevice(); g && n <= 16; g = GetNextDevice(g), n++) {
        const Rect r = (*g)->gdRect;
        AjouteTexteHandle(h, "Ecran #%d:(L:%d,T:%d,R:%d,B:%d) scale:%d\n", n, r.left, r.top, r.right, r.bottom, 1);
    }

    AjouteTexteHandle(h, "**** Cartes sons\n");
    AjouteTexteHandle(h, "Active : %s\n", NomsPeripheriques[kPeriphSortiePCM]);
    AjouteListe(h, ListePeripheriquesSortiePCM);
    AjouteTexteHandle(h, "**** MIDI Out\n");
    AjouteTexteHandle(h, "Active : %s\n", NomsPeripheriques[kPeriphMidiOut1]);
    AjouteListe(h, ListePortsSortieMidi);
    AjouteTexteHandle(h, "**** MIDI In\n");
    AjouteTexteHandle(h, "Active : %s\n", NomsPeripheriques[kPeriphMidiIn]);
    AjouteListe(h, ListePortsEntreeMidi);

    AjouteTexteHandle(h, "**** Digital output\n");
    // The rate is 16.16 fixed point: 1445068800 prints as 22050.000000. Converting to double
    // before dividing keeps the fraction.
    AjouteTexteHandle(h, "    RestitutionSampleRate : %f\n", (double)gConfigNumerique.SampleRate / 65536.0);
    AjouteTexteHandle(h, "    RestitutionNbBitsSample : %d\n", (int)gConfigNumerique.NbBits);
    // The stereo flag counts from zero, so 0 prints 1 channel and 1 prints 2.
    AjouteTexteHandle(h, "    RestitutionNbChannels : %d\n", (int)gConfigNumerique.Stereo + 1);
    AjouteTexteHandle(h, "    RestitutionSpeakerMask : %d\n", (int)gConfigNumerique.SpeakerMask);
    AjouteTexteHandle(h, "    NbVoixDigitAllouees : %d\n", (int)gConfigNumerique.NbVoixAllouees);
    // The hardware settings keep no such switch here: an empty value.
    AjouteTexteHandle(h, "    AllowAudioDevice : %s\n", "");

    AjouteTexteHandle(h, "Audio cards :\n");
    // Both name tables are read at the same index, so they must keep the same device order and
    // hold kNbPeripheriques entries. From index 4 the label shows the table position plus one:
    // index 4 prints "MIDI_OUT 5".
    for (int i = 0; i < kNbPeripheriques; i++) {
        if (i < 4)
            AjouteTexteHandle(h, "%s", kLignesCartes[i]);
        else
            AjouteTexteHandle(h, "MIDI_OUT %d :", i + 1);
        AjouteTexteHandle(h, "%s (internal %s)\n", NomsPeripheriquesFichier[i], NomsPeripheriques[i]);
    }
    AjouteTexteHandle(h, "-----------------------------------------------------\n");
    AjouteTexteHandle(h, "\n!!INFO_END\n\n");
}
