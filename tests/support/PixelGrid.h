// A small character grid for drawing tests: runs and pixels are painted as
// characters so that a test compares what was drawn with ASCII art.
#pragma once

#include <stdint.h>
#include <initializer_list>
#include <string>
#include <vector>

struct PixelGrid {
    int width, height;
    std::vector<char> cells;

    PixelGrid(int w, int h, char background = '.') : width(w), height(h), cells((size_t)w * h, background) {}

    void Paint(int x1, int y1, int x2, int y2, char c = '#')
    {
        for (int y = y1 < 0 ? 0 : y1; y <= y2 && y < height; y++)
            for (int x = x1 < 0 ? 0 : x1; x <= x2 && x < width; x++)
                cells[(size_t)y * width + x] = c;
    }

    char At(int x, int y) const { return cells[(size_t)y * width + x]; }

    // Rows separated by newlines, so a failing comparison prints a picture.
    std::string Art() const
    {
        std::string s;
        for (int y = 0; y < height; y++) {
            s.append(&cells[(size_t)y * width], (size_t)width);
            s += '\n';
        }
        return s;
    }

    // Takes the characters of an 8-bit buffer: index 0 '.', others from map.
    static PixelGrid FromIndices(const uint8_t *px, int rowBytes, int w, int h, const char *map)
    {
        PixelGrid g(w, h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                g.cells[(size_t)y * w + x] = map[px[(size_t)y * rowBytes + x]];
        return g;
    }
};

// Joins lines into the form Art() gives.
inline std::string ArtOf(std::initializer_list<const char *> rows)
{
    std::string s;
    for (const char *r : rows) {
        s += r;
        s += '\n';
    }
    return s;
}
