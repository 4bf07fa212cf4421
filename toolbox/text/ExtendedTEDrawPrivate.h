// Scopes shared by the drawing, selection and editing halves of the
// styled-text engine: the record's port made current, and its clip
// narrowed, for the length of one call. Inside the engine only.
#pragma once

#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "Regions.h"

namespace extendedte {

// Makes the record's port current and gives the previous one back.
struct PortScope {
    GrafPtr saved = nullptr;
    explicit PortScope(ExtendedTEHandle te)
    {
        GetPort(&saved);
        if (te && (*te)->port && (*te)->port != saved)
            _SetPort((*te)->port);
    }
    ~PortScope()
    {
        if (qd.thePort != saved)
            _SetPort(saved);
    }
    PortScope(const PortScope &) = delete;
    PortScope &operator=(const PortScope &) = delete;
};

// Narrows the current port's clip to a rectangle or region (intersected
// with the clip it had) and restores it. `empty` tells that nothing can be
// drawn.
struct ClipScope {
    RgnHandle saved = nullptr;
    bool empty = true;
    explicit ClipScope(const Rect &r)
    {
        RgnHandle rgn = NewRgn();
        if (rgn) {
            RectRgn(rgn, &r);
            Narrow(rgn);
            DisposeRgn(rgn);
        }
    }
    explicit ClipScope(RgnHandle rgn) { Narrow(rgn); }
    ~ClipScope()
    {
        if (saved) {
            SetClip(saved);
            DisposeRgn(saved);
        }
    }
    ClipScope(const ClipScope &) = delete;
    ClipScope &operator=(const ClipScope &) = delete;

private:
    void Narrow(RgnHandle rgn)
    {
        if (!qd.thePort || !rgn || !(saved = NewRgn()))
            return;
        GetClip(saved);
        RgnHandle clip = NewRgn();
        if (!clip)
            return;
        SectRgn(saved, rgn, clip);
        empty = EmptyRgn(clip);
        SetClip(clip);
        DisposeRgn(clip);
    }
};

inline Rect ViewRect(ExtendedTEHandle te) { return (*te)->viewRect; }

inline bool IsUTF8(ExtendedTEHandle te) { return (*te)->mode == kExtendedTEModeUTF8; }

inline const char *TextOf(ExtendedTEHandle te) { return (*te)->hText ? *(*te)->hText : ""; }

} // namespace extendedte
