// Importers, exporters, dialogs and modes of other subsystems in the form
// they take until those subsystems are built; the open and save dialogs run
// the toolbox's file selector. Main thread only.
#include "BreOuvreSauveProvisoire.h"
#include "BreDocument.h"
#include "BreAccesPortee.h"
#include "BreDriverSortie.h"
#include "BreImportAudio.h"
#include "BreImportPisteNumerique.h"
#include "BreOggEncodage.h"
#include "Flux.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "PorteeNumerique.h"
#include "Portees.h"
#include "TypesPortees.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "Paths.h"
#include "StandardFile.h"

#include <cstdio>
#include <cstring>
#include <string>


// ---- Audio files opened as documents ----
//
// Until the audio-track importer is built, an audio file becomes one audio
// track staff per channel (left then right), named after the file, holding
// the decoded samples at the file's rate and width.

namespace {

// Fills the streams from the decoded temporary file, splitting the frames
// of a stereo file between them; false when the file cannot be read back
// or a stream write falls short.
bool RemplitFlux(int16_t temp, int16_t bits, int16_t canaux, const int16_t *flux)
{
    const int32_t octets = bits / 8, trame = octets * canaux;
    enum { kTramesBloc = 16384 };
    uint8_t *bloc = (uint8_t *)NewPtrMem(kTramesBloc * trame, TELO_FOURCC('i', 'm', 'p', 't'));
    uint8_t *voie = (uint8_t *)NewPtrMem(kTramesBloc * octets, TELO_FOURCC('i', 'm', 'p', 't'));
    bool ok = bloc && voie && TempSetPos(temp, 0) == 0;
    while (ok) {
        const int32_t lus = TempRead(bloc, 1, kTramesBloc * trame, temp);
        const int32_t trames = lus > 0 ? lus / trame : 0;
        if (trames == 0)
            break;
        for (int16_t c = 0; c < canaux && ok; c++) {
            for (int32_t i = 0; i < trames; i++)
                memcpy(voie + i * octets, bloc + i * trame + c * octets, (size_t)octets);
            ok = WriteFluxNatif(voie, trames, flux[c]) == trames && !EstErreurEcritureFlux(flux[c]);
        }
        if (lus < kTramesBloc * trame)
            break;
    }
    if (bloc)
        DisposePtrMem((Ptr)bloc);
    if (voie)
        DisposePtrMem((Ptr)voie);
    return ok;
}

// The base name of a path, without its extension.
void NomPiste(const char *chemin, const char *suffixe, char *nom, size_t taille)
{
    const char *barre = strrchr(chemin, '/');
    std::string base = barre ? barre + 1 : chemin;
    const size_t point = base.rfind('.');
    if (point != std::string::npos && point > 0)
        base.erase(point);
    snprintf(nom, taille, "%s%s", base.c_str(), suffixe);
}

} // namespace

int32_t ImporteFichierAudio(SDoc *doc, const char *chemin, Boolean brt, Boolean)
{
    if (!doc || !doc->partitionCourante || !chemin)
        return 0;
    static const RecognisseurAudio kRecognisseurs[] = {ImporteFichierWAV, ImporteFichierAIFF, ImporteFichierMP3,
                                                      LitFichierOgg, ImporteFichierBrut};
    uint32_t hz = 0;
    uint8_t stereo = 0, format = 0;
    int16_t bits = 0;
    uint16_t temp = kImportDecline;
    const size_t nb = sizeof kRecognisseurs / sizeof kRecognisseurs[0] - (brt ? 0 : 1);
    for (size_t i = 0; i < nb && temp == kImportDecline; i++)
        temp = kRecognisseurs[i](chemin, &hz, &stereo, &bits, &format);
    if (temp == kImportDecline)
        return 0;
    if (temp == kImportEchoue)
        return -1;
    const int16_t canaux = stereo ? 2 : 1;
    int16_t flux[2] = {0, 0};
    bool ok = hz > 0 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    for (int16_t c = 0; c < canaux && ok; c++) {
        PorteeHdl p = CreePortee(doc->partitionCourante, kPortePisteAudio, 0, false);
        ok = p != nullptr;
        if (!ok)
            break;
        if ((*p)->fluxPiste)
            DisposeFlux((*p)->fluxPiste);
        (*p)->fluxPiste = 0;
        ChangeFormatPisteNumerique(p, hz, bits);
        flux[c] = NewFlux("FlxStaff", 0, kStockageMemoire, PackSampleRate(hz), bits);
        (*p)->fluxPiste = flux[c];
        char nom[256];
        NomPiste(chemin, canaux == 1 ? "" : c == 0 ? " L" : " R", nom, sizeof nom);
        SetNomPortee(p, nom);
        AppliqueHauteurParDefautPortee(p);
        ok = flux[c] != 0;
    }
    if (ok)
        ok = RemplitFlux((int16_t)temp, bits, canaux, flux);
    TempDispose((int16_t)temp);
    // A file read but not taken (a sample width the tracks do not hold, no
    // memory for them) is refused as an unknown one is: the opening says so.
    return ok ? 1 : 0;
}
