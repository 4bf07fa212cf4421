// A Gregorian staff at resolution 72 and staff size 72 whose line space is
// 12 layout and window units, layout top 0 and bottom line at 100 in both
// coordinate systems, over bars of 4/4; notes are appended with their
// default size of 100 %.
#pragma once

#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "ModeleTestSupport.h"
#include "Neumes.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <utility>
#include <vector>

struct NoteTest {
    int8_t hauteur;
    uint32_t duree;
    uint8_t forme; // stem-direction byte: 1 makes a virga
};

struct PorteeGregorienneTest {
    // These two initialisers run before the constructor's body, so they hold the process's values
    // from before SetResolution(72), and the destructor can put them back.
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    explicit PorteeGregorienneTest(int16_t mesures = 4)
    {
        SetResolution(72);
        // `mesures` must not be negative: the cast to size_t would turn it into a huge length.
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)mesures, {4, 4}));
        portee = NouvellePortee(partition, kPorteeGregorienne);
        CopieReglagesGraphiques(partition);
        // Comes last so that the fixed values replace whatever the staff's creation left in these
        // fields.
        Geometrie();
    }
    ~PorteeGregorienneTest()
    {
        DisposePartition(partition);
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    // Fixed metrics, set after every metrics computation.
    void Geometrie() const
    {
        Portee *p = *portee;
        p->interligneLayout = 12.0f;
        p->interligneFenetre = 12.0f;
        p->rectLayout.top = 0;
        p->ligneBaseLayout = 100;
        p->bornes.top = 0;
        p->ligneBaseFenetre = 100;
    }
    void Ajoute(const std::vector<NoteTest> &notes) const
    {
        for (const NoteTest &n : notes) {
            EltPortee e;
            InitElement(&e, n.hauteur, n.duree);
            e.hampeForcee = n.forme;
            // The element's bytes go on the end of the handle and nbElements rises with them, as
            // Nb() and Construit rely on the count matching the contents.
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
    }
    // One neume link from element a to element b.
    void Lie(int32_t a, int32_t b, int32_t numero) const
    {
        // Both ends carry the same `numero`, which pairs them; `a` and `b` are indices in the
        // staff's element array.
        SetDebutLien(portee, a, numero, nullptr, kLienArc);
        SetFinLien(portee, b, numero, nullptr, kLienArc);
    }
    // Points straight into the handle's block, so fetch it again after Ajoute, which may move the
    // block as it grows.
    EltPortee *Elements() const { return (EltPortee *)*(*portee)->elements; }
    int32_t Nb() const { return (*portee)->nbElements; }
    int32_t Construit(int32_t i, Neume *neume, int32_t x = 1000) const
    {
        return ConstruitNeume(portee, Elements(), i, Nb(), x, neume);
    }
    // A copy would dispose of the same score a second time.
    PorteeGregorienneTest(const PorteeGregorienneTest &) = delete;
    PorteeGregorienneTest &operator=(const PorteeGregorienneTest &) = delete;
};

#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"

// A white 32-bit offscreen made current for the life of the record; the
// previous port comes back afterwards.
struct DessinGregorien {
    int16_t largeur, hauteur;
    GrafPtr avant = qd.thePort;
    GrafPtr port = nullptr;
    DessinGregorien(int16_t l, int16_t h) : largeur(l), hauteur(h)
    {
        // On failure `port` stays null and the current port is left alone; a test checks `port`
        // before drawing or reading pixels.
        port = CreeOffscreenProfondeur(l, h, 32);
        if (!port)
            return;
        _SetPort(port);
        Efface();
    }
    ~DessinGregorien()
    {
        // The earlier port comes back first, so the current port is never one already released.
        _SetPort(avant);
        if (port)
            LibereOffscreen(&port);
    }
    void Efface() const
    {
        // Rect runs top, left, bottom, right, hence the height before the width. The erase goes to
        // the current port, which need not be `port`.
        Rect tout = {0, 0, hauteur, largeur};
        EraseRect(&tout);
    }
    const uint8_t *Pixel(int16_t x, int16_t y) const
    {
        Rect bornes;
        uint32_t ligne;
        uint16_t profondeur;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
        // Rows are `ligne` bytes apart, which may exceed largeur x 4: with 256, pixel (3, 2) is at
        // 2 x 256 + 12 = 524. Coordinates are not checked.
        return base + (size_t)y * ligne + (size_t)x * 4;
    }
    bool Sombre(int16_t x, int16_t y) const
    {
        const uint8_t *p = Pixel(x, y);
        // Sums three bytes and ignores the fourth: 99 + 100 + 100 is dark, three times 100 is not.
        // A mid grey of 200 is neither dark here nor white in Blanc.
        return p[0] + p[1] + p[2] < 300;
    }
    bool Blanc(int16_t x, int16_t y) const
    {
        const uint8_t *p = Pixel(x, y);
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    }
    int32_t NbSombres() const
    {
        int32_t n = 0;
        for (int16_t y = 0; y < hauteur; y++)
            for (int16_t x = 0; x < largeur; x++)
                n += Sombre(x, y) ? 1 : 0;
        return n;
    }
    std::vector<uint8_t> Copie() const
    {
        // Packed without row padding, pixel (x, y) starting at (y x largeur + x) x 4, so copies
        // from ports of equal size compare directly, fourth byte included.
        std::vector<uint8_t> v;
        for (int16_t y = 0; y < hauteur; y++)
            for (int16_t x = 0; x < largeur; x++) {
                const uint8_t *p = Pixel(x, y);
                v.insert(v.end(), p, p + 4);
            }
        return v;
    }
    void Ecrit(const char *nom) const { WritePortArtifact(nom, port, largeur, hauteur); }
    DessinGregorien(const DessinGregorien &) = delete;
    DessinGregorien &operator=(const DessinGregorien &) = delete;
};
