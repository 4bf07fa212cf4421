// The layer and filter dialog of a sampled instrument, played through its
// items: it opens on the instrument's values (the cutoff knob in tenths),
// OK brings every control back into its field, Cancel after changing
// everything leaves the record byte for byte, and each audition makes a
// copy that sounds one layer alone without touching the instrument.
// The layer diagram, on the test's own display with the real mouse: one
// layer runs edge to edge between two plain handles, dragged points are
// held at 0 and 127 and never pass the neighbouring layer, a shared point
// goes to the side clicked, an instrument without zones stores nothing,
// and Cancel after drags leaves the record byte for byte.
#include "BreLayersInstrument.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRotatif.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "LectureTestSupport.h"
#include "Preferences.h"
#include "ServicesLecture.h"
#include "SINSTRUM.h"
#include "TemplatesSon.h"
#include "ChildProcess.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "Windows.h"
#include "XvfbDisplay.h"
#include "PngArtifacts.h"
#include "SSELDGIT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bre_layers_instrument_test {

namespace {

using etapes_dialogue::Choisit;

// Fixture for the filter dialog. SetUp fills a record with known values, Joue runs the real dialog
// on it while scripted steps act on its items, and the test then reads the record. The order
// inside a filter is type (0 low-pass, 1 high-pass), mix, cutoff ratio, resonance. In the dialog
// each filter takes five items: filter n starts at 8 + 5 * (n - 1), two radios and then three
// knobs, so filter 4 has radios 23 and 24 and knobs 25 to 27.
struct CouchesInstrument : DialoguesApplication {
    std::unique_ptr<Instrument> instrument{new Instrument()};
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string kit = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        // A fatal failure here ends SetUp and makes googletest skip the test body, but TearDown
        // still runs. Without the variable the path is taken from the current directory.
        ASSERT_GT(OpenResFile(kit.c_str()), 0) << kit;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        // Must come before the assignments below, which put the test's own values over whatever
        // the initialisation sets.
        InitInstrument(instrument.get());
        Instrument &i = *instrument;
        i.modele.valeursModele[kValeurSeparation] = 64;
        i.modele.valeursModele[kValeurDebutFondu] = 50;
        i.modele.valeursModele[kValeurFinFondu] = 90;
        // The ratio 2.37 is deliberately not a whole number of tenths: the knob shows 23, which
        // tells truncation from rounding (24).
        i.filtresDoux[0] = {0, 40.0f, 2.37f, 30.0f};
        i.filtresDoux[1] = {1, 0.0f, 1.0f, 0.0f};
        i.filtresDurs[0] = {0, 100.0f, 4.0f, 50.0f};
        i.filtresDurs[1] = {1, 10.0f, 0.5f, 99.0f};
    }
    void TearDown() override
    {
        // The steps are a global list and may hold references to a test's locals, so they are
        // dropped before the next test starts.
        etapes_dialogue::gEtapes.clear();
        DialoguesApplication::TearDown();
    }
    // Rewinds the step counters before opening the dialog, since they keep their position from one
    // run to the next. The call returns once a step has chosen a closing item: true for OK (item
    // 1), false for Cancel (item 2). The last step therefore has to close the dialog.
    Boolean Joue(const std::vector<std::function<bool(DialogPtr)>> &etapes)
    {
        etapes_dialogue::gEtapes = etapes;
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        return DialogueCouchesInstrument(instrument.get());
    }
};

// Every value changed: the fade and split velocities, filter 1 made
// high-pass, and one knob of each kind on filters 1 and 4.
std::vector<std::function<bool(DialogPtr)>> ToutChange(int16_t fin)
{
    // Filters 2 and 3 are left alone so that a test can also check untouched fields. Items 9 and
    // 23 are the high-pass radio of filter 1 and the low-pass radio of filter 4, each the opposite
    // of what SetUp stored. `fin` closes the dialog, 1 to keep the changes and 2 to drop them.
    return {[](DialogPtr d) {
                SetNombreItem(d, 5, 20);
                SetNombreItem(d, 6, 110);
                SetNombreItem(d, 7, 70);
                SetShortRotatif(d, 10, 75);
                SetShortRotatif(d, 11, 15);
                SetShortRotatif(d, 12, 60);
                SetShortRotatif(d, 27, 5);
                return true;
            },
            [](DialogPtr) { return Choisit(9); }, [](DialogPtr) { return Choisit(23); },
            [=](DialogPtr) { return Choisit(fin); }};
}

} // namespace

TEST_F(CouchesInstrument, OpensOnTheInstrumentsValues)
{
    // The first step reads the items while the dialog is open and nothing has been changed yet;
    // the second closes it with OK, which the assertion on the result confirms.
    ASSERT_TRUE(Joue({[](DialogPtr d) {
                          EXPECT_EQ(GetNombreItem(d, 5), 50);
                          EXPECT_EQ(GetNombreItem(d, 6), 90);
                          EXPECT_EQ(GetNombreItem(d, 7), 64);
                          EXPECT_EQ(GetValeurItem(d, 8), 1) << "filter 1 low-pass";
                          EXPECT_EQ(GetValeurItem(d, 9), 0);
                          EXPECT_EQ(GetValeurItem(d, 14), 1) << "filter 2 high-pass";
                          EXPECT_EQ(GetShortRotatif(d, 10), 40);
                          EXPECT_EQ(GetShortRotatif(d, 11), 23) << "tenths, truncated";
                          EXPECT_EQ(GetShortRotatif(d, 12), 30);
                          // Item 26 is the cutoff knob of filter 4: its ratio 0.5 is shown as 5
                          // tenths.
                          EXPECT_EQ(GetShortRotatif(d, 26), 5);
                          EXPECT_EQ(GetShortRotatif(d, 27), 99);
                          return true;
                      },
                      [](DialogPtr) { return Choisit(1); }}));
}

TEST_F(CouchesInstrument, OkBringsEveryControlIntoItsField)
{
    ASSERT_TRUE(Joue(ToutChange(1)));
    const Instrument &i = *instrument;
    EXPECT_EQ(i.modele.valeursModele[kValeurDebutFondu], 20);
    EXPECT_EQ(i.modele.valeursModele[kValeurFinFondu], 110);
    EXPECT_EQ(i.modele.valeursModele[kValeurSeparation], 70);
    EXPECT_EQ(i.filtresDoux[0].type, 1);
    EXPECT_FLOAT_EQ(i.filtresDoux[0].mix, 75.0f);
    EXPECT_FLOAT_EQ(i.filtresDoux[0].rapport, 1.5f) << "a cutoff knob at 15 is 1.5 times the note";
    EXPECT_FLOAT_EQ(i.filtresDoux[0].resonance, 60.0f);
    EXPECT_EQ(i.filtresDurs[1].type, 0) << "filter 4 made low-pass";
    EXPECT_FLOAT_EQ(i.filtresDurs[1].resonance, 5.0f);
    // Filter 3's ratio 4.0 is a whole number of tenths, 40 on the knob, so it survives the way
    // there and back exactly. A ratio such as 2.37 would read 2.3 once brought back from its knob.
    EXPECT_FLOAT_EQ(i.filtresDurs[0].rapport, 4.0f) << "an untouched knob keeps its value";
}

TEST_F(CouchesInstrument, CancelAfterChangingEverythingAndListeningLeavesTheRecordAsItWas)
{
    // The auditions play through the logging driver, no sound device.
    DocumentLecture lecture(2, 1);
    SetRenduEnCours(true);
    SetEchoNoteOptimise(false);
    // Taken after SetUp filled the record and before the dialog opens, so the comparison at the
    // end covers the edits and both auditions.
    std::unique_ptr<Instrument> avant(new Instrument(*instrument));
    auto etapes = ToutChange(2);
    // Inserting before the last element keeps Cancel at the end. The run is: change the items,
    // choose 9, 23, 3, 4, then 2, so both auditions are started with every edit already made.
    etapes.insert(etapes.end() - 1, {[](DialogPtr) { return Choisit(3); }, [](DialogPtr) { return Choisit(4); }});
    EXPECT_FALSE(Joue(etapes));
    // The check above is an EXPECT and not an ASSERT, so this line is reached, and the global flag
    // put back, even when the dialog returns the wrong result.
    SetRenduEnCours(false);
    EXPECT_EQ(memcmp(avant.get(), instrument.get(), sizeof(Instrument)), 0);
    size_t notes = 0;
    // Each comparison adds 0 or 1, so this counts the driver calls logged for slot 1.
    for (const AppelDriver &a : lecture.journal.Appels())
        notes += a.slot == 1;
    EXPECT_GE(notes, 2u) << "each audition played its note";
}

TEST(CouchesAudition, EachAuditionSoundsOneLayerWhateverTheSplit)
{
    // For the soft layer the split goes to the top of the velocity range with the fade squeezed
    // into 126 to 127; for the hard one it goes to 0 with the fade in 0 to 1. The record starts
    // from 64, 40 and 80, which match neither case, so every expected value has to come from the
    // call.
    struct Cas {
        bool douce;
        uint16_t separation, debut, fin;
    } cas[] = {{true, 127, 126, 127}, {false, 0, 0, 1}};
    for (const Cas &c : cas) {
        std::unique_ptr<Instrument> i(new Instrument());
        i->modele.valeursModele[kValeurSeparation] = 64;
        i->modele.valeursModele[kValeurDebutFondu] = 40;
        i->modele.valeursModele[kValeurFinFondu] = 80;
        ForceCoucheAudition(i.get(), c.douce);
        EXPECT_EQ(i->modele.valeursModele[kValeurSeparation], c.separation);
        EXPECT_EQ(i->modele.valeursModele[kValeurDebutFondu], c.debut);
        EXPECT_EQ(i->modele.valeursModele[kValeurFinFondu], c.fin);
        EXPECT_EQ(i->variantesVelocite, 1) << "the split is on";
        EXPECT_EQ(i->modele.octetModele, 1);
    }
}

namespace {

// LocalToGlobal works in the current port, so the dialog's port is made current for the conversion
// and the previous one put back. The point is passed by value and the caller's copy stays as it
// was.
Point Global(DialogPtr d, Point local)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&local);
    _SetPort(avant);
    return local;
}

// Offsets are given horizontal first, while a Point stores v first, hence the swapped order in the
// braces: Decale(p, 3, 0) is three pixels to the right.
Point Decale(Point p, int dh, int dv) { return Point{(int16_t)(p.v + dv), (int16_t)(p.h + dh)}; }

// Handles are numbered in pairs: layer i, counted from 0, starts at handle 2 * i and ends at 2 * i
// + 1, in the dialog's local coordinates. The check is an EXPECT because a fatal assertion cannot
// be used in a function that returns a value.
Point Poignee(int16_t k)
{
    Point p{};
    EXPECT_TRUE(GetPoigneeLayer(k, &p)) << k;
    return p;
}

// The two ends of a layer's segment on the diagram, x running to the right and y upwards, both
// from 0 to 127.
struct PointsLayer {
    uint16_t debutX, debutY, finX, finY;
};

// Fixture for the layer diagram, driven by the real mouse. Unlike CouchesInstrument it has no
// method to run the dialog: each test fills the global step list itself and calls
// DialogueLayersInstrument. SetUp rewinds the step counters once, so a test that opens the dialog
// twice has to rewind them again in between.
struct DiagrammeLayers : DialoguesApplication {
    std::unique_ptr<Instrument> instrument{new Instrument()};
    Handle imagesAvant = nullptr;
    // The drag in progress, shared by the two steps that Glisse adds: the first starts it, the
    // second waits for it and clears it. It is null when no drag is under way.
    std::unique_ptr<ChildProcess> glisse;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // The installation's pictures, the graph handles among them.
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        const std::string icones = std::string(binaire ? binaire : ".") + "/Icons/Common/";
        // Installing a table hands back the one it replaces; it is kept so that TearDown can
        // reinstall it.
        imagesAvant = InstalleTableImagesInterface(ChargeImagesDossier(icones.c_str(), nullptr, true, false));
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        // A drag sleeps for at least 0.6 seconds while its waiting step is called again and again,
        // so these tests get more patience than the 300 put back in TearDown.
        etapes_dialogue::gPatienceEtapes = 1500;
        InitInstrument(instrument.get());
    }
    void TearDown() override
    {
        // Still set only when a test ended before its waiting step did. Waiting lets the button be
        // released, so that a drag does not run on into the next test.
        if (glisse)
            glisse->Wait(5000);
        etapes_dialogue::gEtapes.clear();
        etapes_dialogue::gPatienceEtapes = 300;
        // Puts the earlier table back and frees the one that comes out, which is the table loaded
        // in SetUp.
        LibereTableImages(InstalleTableImagesInterface(imagesAvant));
        DialoguesApplication::TearDown();
    }
    // Zones on layers 0 .. n-1, each layer's points as given.
    void Layers(const std::vector<PointsLayer> &layers)
    {
        // One zone per layer is enough for the diagram to show it: with no zones it counts 0
        // layers, whatever the record holds besides.
        instrument->modele.nbZones = (uint16_t)layers.size();
        for (size_t i = 0; i < layers.size(); i++) {
            instrument->modele.zones[i].couche = (uint8_t)i;
            const PointsLayer &l = layers[i];
            SetParamLayer(instrument.get(), (int16_t)i, l.debutX, l.debutY, l.finX, l.finY);
        }
    }
    PointsLayer Lit(int16_t i)
    {
        PointsLayer l{};
        GetParamLayer(instrument.get(), i, &l.debutX, &l.debutY, &l.finX, &l.finY);
        return l;
    }
    // A step that presses on `depart`, moves to `arrivee` and releases,
    // the xdotool run in the background while the dialog tracks the mouse;
    // then a step that waits for it.
    void Glisse(std::vector<std::function<bool(DialogPtr)>> &etapes, std::function<Point()> depart,
                std::function<Point()> arrivee)
    {
        // `depart` and `arrivee` are called when the step runs and not when the list is built, so
        // they see the handles where earlier drags left them. Both are evaluated before the button
        // goes down, so an arrival given relative to a handle refers to its position before the
        // drag.
        etapes.push_back([this, depart, arrivee](DialogPtr d) {
            const Point a = Global(d, depart()), b = Global(d, arrivee());
            const std::string w = std::to_string(MainWindowId());
            glisse.reset(new ChildProcess());
            // Start has to return at once: this step runs inside the dialog's idle call, and the
            // dialog must get control back to track the mouse. The pauses leave it time to see the
            // press before the move, and the move before the release.
            EXPECT_TRUE(glisse->Start("xdotool", {"xdotool", "mousemove", "--window", w, std::to_string(a.h),
                                                  std::to_string(a.v), "mousedown", "1", "sleep", "0.3", "mousemove",
                                                  "--window", w, std::to_string(b.h), std::to_string(b.v), "sleep",
                                                  "0.3", "mouseup", "1"}));
            return true;
        });
        etapes.push_back([this](DialogPtr) {
            // A child that ended stays "running" until it is reaped.
            const int r = glisse->Wait(0);
            // Returning false has the step called again on a later turn. A -1 from a child that is
            // no longer running goes on to the check below and fails it.
            if (r == -1 && glisse->Running())
                return false;
            EXPECT_EQ(r, 0);
            glisse.reset();
            return true;
        });
    }
};

// The returned pointer refers to the capture's own pixels, so the image must outlive it. The
// dialog's global coordinates serve directly as positions in the main window's capture.
const uint8_t *Pixel(const ScreenImage &image, DialogPtr d, Point local)
{
    const Point g = Global(d, local);
    return image.At(g.h, g.v);
}

// A step that lets the dialog run a number of turns.
std::function<bool(DialogPtr)> Attend(int tours)
{
    // The counter is shared because step lists get copied, and every copy of the function has to
    // count down the same number. With 10, the first nine calls return false and the tenth returns
    // true.
    auto reste = std::make_shared<int>(tours);
    return [reste](DialogPtr) { return --*reste <= 0; };
}

// Exact match in red, green, blue order, without tolerance: blended shades at the edge of a line
// do not count.
bool Est(const uint8_t *c, uint8_t r, uint8_t v, uint8_t b) { return c[0] == r && c[1] == v && c[2] == b; }

} // namespace

TEST(ZonesInstrument, TheZonesGoInLayerOrderKeepingTheirOrderWithinALayer)
{
    std::unique_ptr<Instrument> i(new Instrument());
    // Layers 2, 0, 1, 0 carry keys 100 to 103. Sorted, layer 0 gives 101 then 103, layer 1 gives
    // 102 and layer 2 gives 100. Two zones on layer 0 are needed to show that equal layers keep
    // their order.
    const uint8_t couches[] = {2, 0, 1, 0};
    for (int z = 0; z < 4; z++) {
        i->modele.zones[z].couche = couches[z];
        i->modele.zones[z].cle = (uint16_t)(100 + z);
    }
    i->modele.nbZones = 4;
    Boolean change = false;
    // The second argument is the index of a zone to follow, and the result is where that zone ends
    // up: the zone at 0 moves to 3.
    EXPECT_EQ(TrieZonesInstrument(&i->modele, 0, true, &change), 3) << "the layer-2 zone goes last";
    EXPECT_TRUE(change);
    const uint16_t cles[] = {101, 103, 102, 100};
    for (int z = 0; z < 4; z++)
        EXPECT_EQ(i->modele.zones[z].cle, cles[z]) << z;
    // `change` is still true from the first call, so this also checks that the function clears it
    // when nothing moves.
    EXPECT_EQ(TrieZonesInstrument(&i->modele, 1, true, &change), 1);
    EXPECT_FALSE(change) << "in order already";
    i->modele.nbZones = 300;
    EXPECT_EQ(TrieZonesInstrument(&i->modele, 299, true, &change), -1);
    EXPECT_EQ(i->modele.nbZones, kNbZonesInstrument) << "an impossible count brought back to the record's room";
}

TEST_F(DiagrammeLayers, OneLayerRunsEdgeToEdgeBetweenTwoPlainHandles)
{
    // The end x of 60 is well short of 127, so finding the end handle at the right edge shows that
    // a single layer's x values do not place its handles.
    Layers({{0, 20, 60, 100}});
    std::unique_ptr<Instrument> avant(new Instrument(*instrument));
    // The steps capture locals by reference; this works because they run inside the dialog call
    // below, while those locals are still alive.
    etapes_dialogue::gEtapes = {
        Attend(10),
        [&](DialogPtr d) {
            EXPECT_EQ(GetNbLayersDiagramme(), 1);
            Rect item;
            GetRectItem(d, kItemDiagrammeLayers, &item);
            const Point debut = Poignee(0), fin = Poignee(1);
            Point rien{};
            EXPECT_FALSE(GetPoigneeLayer(2, &rien)) << "one layer, two handles";
            EXPECT_EQ(debut.h, item.left + 8) << "the plot's left edge";
            EXPECT_EQ(fin.h, item.right - 8) << "the plot's right edge, whatever the end x";
            // Pixels per unit of y: the plot's height, without its 8-pixel margins, divided by
            // 127. In an item 143 pixels high one unit is one pixel, and y = 20 lies 20 pixels
            // above the bottom margin. The casts below truncate the float position to a whole
            // pixel.
            const float sy = (float)(item.bottom - item.top - 16) * 0.007874016f;
            EXPECT_EQ(debut.v, (int16_t)((float)(item.bottom - 8) - 20.0f * sy));
            EXPECT_EQ(fin.v, (int16_t)((float)(item.bottom - 8) - 100.0f * sy));
            ScreenImage image;
            EXPECT_TRUE(CaptureWindow(MainWindowId(), image));
            WritePngArtifact("layer-diagram-one.png", image.width, image.height, image.rgb);
            // The plain handle is white, the other one red: white at both
            // ends, the layer's red halfway between them, no cyan link.
            EXPECT_TRUE(Est(Pixel(image, d, debut), 255, 255, 255)) << "icon 6101 at the start";
            EXPECT_TRUE(Est(Pixel(image, d, fin), 255, 255, 255)) << "icon 6101 at the end";
            const Point milieu{(int16_t)((debut.v + fin.v) / 2), (int16_t)((debut.h + fin.h) / 2)};
            int rouges = 0, cyans = 0;
            // Looks three pixels either side of the computed middle, since rounding may put the
            // line slightly off it.
            for (int dv = -3; dv <= 3; dv++)
                rouges += Est(Pixel(image, d, Decale(milieu, 0, dv)), 255, 0, 0);
            EXPECT_GT(rouges, 0) << "the segment runs through its middle";
            for (int16_t v = item.top; v < item.bottom; v++)
                for (int16_t h = item.left; h < item.right; h++)
                    cyans += Est(Pixel(image, d, Point{v, h}), 0, 255, 255);
            EXPECT_EQ(cyans, 0) << "no link with a single layer";
            return true;
        },
        [](DialogPtr) { return Choisit(2); }};
    EXPECT_FALSE(DialogueLayersInstrument(instrument.get()));
    EXPECT_EQ(memcmp(avant.get(), instrument.get(), sizeof(Instrument)), 0) << "Cancel";
}

TEST_F(DiagrammeLayers, DraggedPointsAreHeldAtTheirBoundsAndOkStoresThem)
{
    // The end of the first layer and the start of the second are both at (64, 50), so handles 1
    // and 2 lie on top of each other.
    Layers({{0, 10, 64, 50}, {64, 50, 127, 90}});
    std::vector<std::function<bool(DialogPtr)>> etapes = {Attend(10), [](DialogPtr) {
                                                              EXPECT_EQ(GetNbLayersDiagramme(), 2);
                                                              // Layer 1's end and layer 2's start share
                                                              // a point: the side clicked decides.
                                                              const Point p = Poignee(1);
                                                              EXPECT_EQ(PoigneeLayerAuPoint(Decale(p, 3, 0)), 2);
                                                              EXPECT_EQ(PoigneeLayerAuPoint(Decale(p, -3, 0)), 1);
                                                              EXPECT_EQ(PoigneeLayerAuPoint(Decale(p, 0, 8)), -1)
                                                                  << "out of reach";
                                                              return true;
                                                          }};
    // Filled by the step just below and read by the drag targets when their own steps run. It is
    // declared outside the steps so that it lasts through the whole dialog.
    Rect item{};
    etapes.push_back([&](DialogPtr d) {
        GetRectItem(d, kItemDiagrammeLayers, &item);
        return true;
    });
    // The last end beyond the plot's top right corner: y held at 127.
    Glisse(etapes, [] { return Decale(Poignee(3), 0, 0); }, [&] { return Point{(int16_t)(item.top + 2), (int16_t)(item.right + 10)}; });
    // The first start below the plot: y held at 0.
    Glisse(etapes, [] { return Decale(Poignee(0), 0, 0); }, [&] { return Point{(int16_t)(item.bottom + 10), (int16_t)(item.left + 40)}; });
    // Layer 2's start dragged left, from its right side, far past layer
    // 1's end: held at that end's x (64).
    Glisse(etapes, [] { return Decale(Poignee(2), 2, 0); }, [&] { return Point{(int16_t)(item.top + 100), (int16_t)(item.left - 10)}; });
    etapes.push_back([](DialogPtr) { return Choisit(1); });
    etapes_dialogue::gEtapes = etapes;
    EXPECT_TRUE(DialogueLayersInstrument(instrument.get()));
    const PointsLayer un = Lit(0), deux = Lit(1);
    EXPECT_EQ(deux.finY, 127) << "held at the top";
    EXPECT_EQ(deux.finX, 127);
    EXPECT_EQ(un.debutY, 0) << "held at the bottom";
    // The drag dropped this handle 40 pixels right of the item's left edge, yet x reads back as 0:
    // only its y was taken.
    EXPECT_EQ(un.debutX, 0) << "the first start x is not stored";
    EXPECT_EQ(deux.debutX, 64) << "a start never passes the previous layer's end";
    EXPECT_GT(deux.debutY, 50) << "but its y followed the mouse";
    EXPECT_EQ(un.finX, 64);
    EXPECT_EQ(un.finY, 50) << "the first layer's end untouched";
}

TEST_F(DiagrammeLayers, WithoutZonesOkStoresNothingAndCancelAfterDragsWritesNothing)
{
    // No zones: only the grid, a click does nothing, OK writes nothing.
    instrument->modele.nbZones = 0;
    // Gives each byte a value different from its neighbours (1, 4, 7 and so on, wrapping past
    // 255), so that a table cleared, filled or shifted by OK would show in the comparison.
    for (int k = 0; k < kTailleCouchesVelocite; k++)
        instrument->modele.couches[k] = (uint8_t)(3 * k + 1);
    std::unique_ptr<Instrument> avant(new Instrument(*instrument));
    std::vector<std::function<bool(DialogPtr)>> etapes = {Attend(10), [](DialogPtr) {
                                                              EXPECT_EQ(GetNbLayersDiagramme(), 0);
                                                              return true;
                                                          }};
    Glisse(etapes, [] { return Point{100, 100}; }, [] { return Point{60, 200}; });
    etapes.push_back([](DialogPtr) { return Choisit(1); });
    etapes_dialogue::gEtapes = etapes;
    EXPECT_TRUE(DialogueLayersInstrument(instrument.get()));
    EXPECT_EQ(memcmp(avant.get(), instrument.get(), sizeof(Instrument)), 0) << "OK without zones";

    // Two layers, a drag that moves a point, then Cancel.
    Layers({{0, 10, 40, 50}, {80, 50, 127, 90}});
    // Taken again because Layers has just rewritten the record; the first copy would no longer
    // match.
    avant.reset(new Instrument(*instrument));
    Point avantGlisse{}, apresGlisse{};
    etapes = {Attend(10), [&](DialogPtr) {
                  avantGlisse = Poignee(1);
                  return true;
              }};
    // Moves the first layer's end right and up from (40, 50). The second layer starts at x = 80,
    // which leaves room for the point to move horizontally.
    Glisse(etapes, [] { return Poignee(1); }, [] { return Decale(Poignee(1), 30, -40); });
    etapes.push_back([&](DialogPtr) {
        // Read before Cancel is chosen, while the dialog is still open and shows the dragged
        // state.
        apresGlisse = Poignee(1);
        return Choisit(2);
    });
    // The first dialog of this test left the counters at the end of its own list; without the
    // rewind the new steps would not start from the first one.
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    etapes_dialogue::gEtapes = etapes;
    EXPECT_FALSE(DialogueLayersInstrument(instrument.get()));
    EXPECT_NE(apresGlisse.h, avantGlisse.h) << "the drag moved the point";
    EXPECT_NE(apresGlisse.v, avantGlisse.v);
    EXPECT_EQ(memcmp(avant.get(), instrument.get(), sizeof(Instrument)), 0) << "Cancel writes nothing";
}

}  // namespace bre_layers_instrument_test
