// Drawing read back as the actions of a legacy picture: what a routine
// draws is recorded into a legacy port and each action handed to a visitor.
#pragma once

#include "LegacyPort.h"
#include "Pictures.h"

// Records dessin() into a 400 x 300 legacy port, leaves the pen where the
// drawing left it in *pen (may be null), then calls action(op, data, size)
// for each recorded action.
template <typename F, typename A> void EnregistreActions(F dessin, A action, Point *pen = nullptr)
{
    GrafPort *port = OpenLegacyPort(400, 300);
    if (!port)
        return;
    Rect cadre = {0, 0, 300, 400};
    Handle pic = OpenPicture(&cadre);
    dessin();
    if (pen)
        GetPen(pen);
    ClosePicture();
    TeloLegacyPictWalk walk;
    if (pic && TeloOpenLegacyPictWalk(pic, &walk)) {
        uint16_t op;
        const uint8_t *data;
        int32_t size;
        while (TeloNextLegacyPictAction(&walk, &op, &data, &size))
            action(op, data, size);
    }
    KillPicture(pic);
    CloseLegacyPort(port);
}
