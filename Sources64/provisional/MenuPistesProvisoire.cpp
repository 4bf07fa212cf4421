// Stand-ins for the digital-track menu until it is built: Record starts or
// stops a recording into a track, Import Audio... puts a WAV, AIFF, MP3
// or Ogg file into the selected waveform staff at the caret (a new one
// when none is selected); the other items are logged and do nothing.
#include "BreAlertes.h"
#include "BreCommandesProvisoire.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreEnregistrementNumerique.h"
#include "BreImportAudio.h"
#include "BreImportPisteNumerique.h"
#include "BreOggEncodage.h"
#include "BreScrapAudio.h"
#include "BREPOBJ.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

enum { kItemEnregistrer = 1, kItemImporter = 2 };

static void ImporteFichierDansPiste(SDoc *doc)
{
    char chemin[1024] = "";
    if (!doc || !DialogueOuvrirFichier(chemin, sizeof chemin, "wav,aif,aiff,mp3,ogg", nullptr, 0))
        return;
    static const RecognisseurAudio kRecognisseurs[] = {ImporteFichierWAV, ImporteFichierAIFF, ImporteFichierMP3,
                                                      LitFichierOgg};
    uint32_t hz = 0;
    uint8_t stereo = 0, format = 0;
    int16_t bits = 0;
    uint16_t temp = kImportDecline;
    for (size_t i = 0; i < sizeof kRecognisseurs / sizeof kRecognisseurs[0] && temp == kImportDecline; i++)
        temp = kRecognisseurs[i](chemin, &hz, &stereo, &bits, &format);
    if (temp == kImportDecline || temp == kImportEchoue)
        return;
    PorteeHdl portee = nullptr;
    int32_t position = 0;
    GetDureeSelectionAudio(doc, &portee, &position);
    if (!portee)
        position = 0;
    const char *nom = strrchr(chemin, '/');
    ImporteAudioPisteNumerique(doc, nom ? nom + 1 : chemin, portee, (int16_t)temp, 0, position < 0 ? 0 : position, hz,
                               stereo != 0, bits, format != 0, true);
}

PROVISOIRE void CommandePiste(SDoc *doc, int16_t item)
{
    NoteAppelCommande("CommandePiste", item, 0, 0, 0);
    if (item == kItemEnregistrer)
        BasculeEnregistrementNumerique(doc);
    else if (item == kItemImporter)
        ImporteFichierDansPiste(doc);
}
