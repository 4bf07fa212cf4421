// Pixels of part of a window, read with XGetImage from the root window.
#include "PixelsFenetre.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Copies what the screen shows over the window's rectangle, anything lying on top included,
// through a display connection opened for this call alone. On a false return `image` is left as it
// was.
bool CaptureRectFenetre(unsigned long window, int x, int y, int largeur, int hauteur, ScreenImage &image)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int rx = 0, ry = 0;
    Window enfant;
    XImage *pixels = nullptr;
    // Stays null if the window is on another screen than the root.
    if (XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rx, &ry, &enfant))
        pixels = XGetImage(d, DefaultRootWindow(d), rx, ry, (unsigned)largeur, (unsigned)hauteur, AllPlanes, ZPixmap);
    if (pixels) {
        image.width = largeur;
        image.height = hauteur;
        image.rgb.resize((size_t)largeur * hauteur * 3);
        for (int j = 0; j < hauteur; j++)
            for (int i = 0; i < largeur; i++) {
                const unsigned long p = XGetPixel(pixels, i, j);
                uint8_t *o = &image.rgb[((size_t)j * largeur + i) * 3];
                // Takes red from bits 16 to 23, green from 8 to 15: 0xFFFF99 gives 255, 255, 153.
                o[0] = (uint8_t)(p >> 16);
                o[1] = (uint8_t)(p >> 8);
                o[2] = (uint8_t)p;
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(d);
    return pixels != nullptr;
}
