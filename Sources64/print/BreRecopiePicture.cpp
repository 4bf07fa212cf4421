// The picture copier. A QuickDraw copy gets the version 2 header written
// here and its opcodes from the legacy player's trace of the source; a
// float copy gets its signature and every command from the float player.
// Both play into a scratch port, so the caller's port keeps its state.
#include "BreRecopiePicture.h"

#include "BreAlertes.h"
#include "BreEPS.h"

#include "ByteOrder.h"
#include "CompatAccessors.h"
#include "FPictRecord.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "Offscreen.h"
#include "PictPlayer.h"
#include "Pictures.h"
#include "TeloAntiAlaisDraw.h"
#include "TeloSVGRead.h"

#include <string.h>

namespace {

const OSType kTagCopy = TELO_FOURCC('T', '0', '5', '5');
const OSType kTagSVG = TELO_FOURCC('S', 'V', 'G', 'd');
const int32_t kFPctSignature = 5, kSizeAndFrame = 10, kHeaderAfterVersion = 26;
const uint16_t kVersionOpcode = 0x0011, kVersion2 = 0x02FF, kOwnVersion2 = 0xCAFE, kColourOpcode = 0x001A;

void Put16(Handle h, uint16_t v)
{
    uint8_t b[2] = {(uint8_t)(v >> 8), (uint8_t)v};
    PtrAndHandMem(b, h, 2);
}

void Trace(void *user, int16_t opcode, uint8_t native, const TeloPictDrawState *, const TeloPictDrawState *,
           const uint8_t *operands, int32_t length)
{
    FiltreCommandePicture(user, opcode, native, 0, 0, (FPictCommandRec *)operands, length);
}

// Plays the source into a scratch port with the copier's filter.
void Replay(Handle source, const Rect *frame, ContexteRecopiePicture *contexte, bool quickDraw)
{
    GrafPort *saved = qd.thePort;
    Rect one = {0, 0, 1, 1};
    Offscreen *scratch = OffscreenCreate(&one);
    if (!scratch)
        return;
    _SetPort(scratch);
    FRect f;
    RectToFRect(frame, &f);
    if (quickDraw)
        TeloBrowsePictureQDLegacy(source, &f, contexte, Trace, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    else
        TeloBrowsePicture(source, &f, contexte, FiltreCommandePicture, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, 0.0f);
    _SetPort(saved);
    TeloClosePortOffscreen(scratch);
}

} // namespace

Handle LitPict2(Handle donnees, int16_t option, const RGBColor *couleur)
{
    if (!donnees || !*donnees)
        return nullptr;
    Size taille = GetTailleHandle(donnees);
    if (TeloIsSVGData(*donnees, taille))
        return HandToHandMem(donnees, kTagSVG);
    Handle sortie = NewHandleMem(0, kTagCopy);
    if (!sortie)
        return nullptr;
    ContexteRecopiePicture contexte = {sortie, false, option, 0, 0, 0};
    if (couleur) {
        contexte.recolore = true;
        contexte.rouge = couleur->red >> 8;
        contexte.vert = couleur->green >> 8;
        contexte.bleu = couleur->blue >> 8;
    }
    if (!TeloIsQDLegacyPicHandle(donnees)) {
        if (taille < kFPctSignature) {
            DisposeHandleMem(sortie);
            return nullptr;
        }
        PtrAndHandMem(*donnees, sortie, kFPctSignature);
        Rect cadre;
        CarboniseGetPicFrame(donnees, &cadre);
        Replay(donnees, &cadre, &contexte, false);
        return sortie;
    }
    if (taille < kSizeAndFrame + 2) {
        DisposeHandleMem(sortie);
        return nullptr;
    }
    const uint8_t *p = (const uint8_t *)*donnees;
    Rect cadre;
    memcpy(&cadre, p + 2, sizeof cadre);
    Rect cadreStocke = cadre;
    rintel2moto(&cadre);
    if (cadre.bottom <= cadre.top || cadre.right <= cadre.left) {
        DisposeHandleMem(sortie);
        return nullptr;
    }
    PtrAndHandMem(p, sortie, kSizeAndFrame);
    uint16_t opcode = (uint16_t)(p[10] << 8 | p[11]);
    if (opcode == kVersionOpcode) {
        if (taille < kSizeAndFrame + 4 + kHeaderAfterVersion) {
            DisposeHandleMem(sortie);
            return nullptr;
        }
        uint16_t version = (uint16_t)(p[12] << 8 | p[13]);
        if (version != kVersion2 && version != kOwnVersion2) {
            DisposeHandleMem(sortie);
            Collapse("PICT 2: Bad version");
            return nullptr;
        }
        // The toolbox's own version 2 pictures keep their frame in host order.
        if (version == kOwnVersion2)
            cadre = cadreStocke;
        PtrAndHandMem(p + kSizeAndFrame, sortie, 4 + kHeaderAfterVersion);
    } else {
        Put16(sortie, kVersionOpcode);
        Put16(sortie, kVersion2);
        Put16(sortie, 0x0C00);
        Put16(sortie, 0xFFFE);
        Put16(sortie, 0);
        const uint16_t resolution[4] = {0x0048, 0x0000, 0x0048, 0x0000};
        for (uint16_t v : resolution)
            Put16(sortie, v);
        PtrAndHandMem(p + 2, sortie, 8);
        Put16(sortie, 0);
        Put16(sortie, 0);
    }
    if (couleur) {
        if (GetTailleHandle(sortie) & 1) {
            uint8_t zero = 0;
            PtrAndHandMem(&zero, sortie, 1);
        }
        Put16(sortie, kColourOpcode);
        Put16(sortie, couleur->red);
        Put16(sortie, couleur->green);
        Put16(sortie, couleur->blue);
    }
    // The player reads the source from its own start: it is copied first
    // only when the source is the output (never here).
    Replay(donnees, &cadre, &contexte, true);
    Size longueur = GetTailleHandle(sortie);
    if (longueur >= 2) {
        (*sortie)[0] = (char)(longueur >> 8);
        (*sortie)[1] = (char)longueur;
    }
    return sortie;
}
