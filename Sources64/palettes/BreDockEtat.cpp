// The dock's tables, live records, searches, item states and the two icon
// cache files.
#include "BreDockEtat.h"

#include "BreDossiers.h"
#include "BrePalettes.h"
#include "BrePreferences.h"
#include "Collections.h"
#include "Memory.h"
#include "OffscreenPixels.h"

#include <cstring>
#include <vector>

namespace {

const OSType kTagDock = 0x64676962;      // 'dgib'
const OSType kTagListeDock = 0x6470646C; // 'dpdl'
// Tags each icon item in sIcones and goes into DockIconCache.dat with it. GetIconeCache looks
// items up by this tag and the element id, so changing the tag would make icons already saved
// impossible to find.
const CollectionTag kTagIcone = 0x69636F6E; // 'icon'

// Holds one slot more than kNbElementsDock for the blank row that ends the table. Walkers go on
// while a row has an id or an image name, so that last row must have neither.
ElementDock sElements[kNbElementsDock + 1];
int16_t sNbElements;
// Shared by the three pen rows through their variante pointer: the value here picks which of ids
// 1, 2 and 3 can show as chosen.
int16_t sModePlume;
Boolean sTablesPretes;

// Filled at compile time, unlike the elements, sections and carousels, so GetTableGroupesDock
// returns it without preparing anything. The row of id 0 ends it.
DefGroupeDock sGroupes[kNbGroupesDock + 1] = {
    {1, {65535, 0, 0}, 250, 2000, 0},
    {2, {0, 65535, 0}, 250, 2000, 0},
    {3, {65535, 0, 65535}, 250, 2000, 0},
    {4, {65535, 65535, 0}, 250, 2000, 0},
    {0, {0, 0, 0}, 0, 0, 0},
};
DefSectionDock sSections[kNbSectionsDock + 1];

// Section contents.
const uint32_t kS1[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
// Each list holds element ids and ends with 0, so 0 can't be an element id. The ids needn't
// increase: section 3 reads 15, 16, 18, 17. An id may also stand in several lists, as 293 does in
// sections 21 and 22.
const uint32_t kS2[] = {10, 11, 14, 0};
const uint32_t kS3[] = {15, 16, 18, 17, 0};
const uint32_t kS4[] = {20, 21, 0};
const uint32_t kS5[] = {22, 23, 24, 0};
const uint32_t kS6[] = {27, 28, 29, 31, 0};
const uint32_t kS7[] = {32, 57, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 60, 43, 44, 45, 46,
                        47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 61, 0};
const uint32_t kS8[] = {62, 63, 64, 65, 66, 67, 68, 69, 70, 0};
const uint32_t kS9[] = {71, 72, 73, 74, 75, 76, 77, 0};
const uint32_t kS10[] = {87, 88, 89, 90, 91, 92, 93, 94, 0};
const uint32_t kS11[] = {78, 79, 80, 0};
const uint32_t kS12[] = {95, 96, 97, 0};
const uint32_t kS13[] = {81, 82, 83, 84, 85, 86, 0};
// For a mark palette the list names the first origin row, the first position row and the family
// head. The other rows and the family's members are reached from these: 162 to 168 are origins,
// 169 to 171 positions, and 172 heads the symbols.
const uint32_t kS14[] = {162, 169, 172, 0};
const uint32_t kS15[] = {202, 209, 212, 0};
const uint32_t kS16[] = {246, 253, 256, 0};
const uint32_t kS17[] = {98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108,
                         109, 110, 111, 112, 113, 114, 115, 116, 119, 121, 122, 0};
const uint32_t kS18[] = {323, 0};
const uint32_t kS19[] = {340, 341, 342, 343, 345, 346, 0};
const uint32_t kS20[] = {317, 318, 319, 320, 321, 0};
const uint32_t kS21[] = {292, 293, 295, 0};
const uint32_t kS22[] = {293, 294, 344, 0};
const uint32_t kS23[] = {296, 297, 298, 299, 300, 301, 302, 303, 304, 0};
const uint32_t kS24[] = {305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 0};
const uint32_t kS25[] = {123, 126, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 0};
const uint32_t kS26[] = {124, 126, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 149, 141, 0};
const uint32_t kS27[] = {125, 126, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 149, 0};
const uint32_t kS28[] = {151, 152, 153, 154, 155, 157, 156, 158, 159, 160, 161, 0};
// Indexed by section id minus 1, so the order here must follow the ids that PrepareTables gives to
// sSections. A new list goes at the end, together with a higher kNbSectionsDock.
const uint32_t *const kListesSections[kNbSectionsDock] = {
    kS1,  kS2,  kS3,  kS4,  kS5,  kS6,  kS7,  kS8,  kS9,  kS10, kS11, kS12, kS13, kS14,
    kS15, kS16, kS17, kS18, kS19, kS20, kS21, kS22, kS23, kS24, kS25, kS26, kS27, kS28};

CarrouselDock sCarrousels[kNbCarrouselsDock + 1];

// One row of the element table.
ElementDock &Ligne(uint32_t id, const char *image, int16_t haut, int16_t gauche, int16_t bas, int16_t droite,
                   uint16_t comportement, uint8_t petit, int16_t palette, int16_t item)
{
    // Takes the next free slot with no bound check, so kNbElementsDock must cover all the rows
    // that RempliTableElements adds. The row is blanked first, which leaves variant, family and
    // images empty unless the caller sets them on the returned reference.
    ElementDock &e = sElements[sNbElements++];
    e = ElementDock{};
    e.id = id;
    e.nom = image;
    e.marges[0] = haut;
    e.marges[1] = gauche;
    e.marges[2] = bas;
    e.marges[3] = droite;
    e.comportement = comportement;
    e.petit = petit;
    e.palette = palette;
    e.item = item;
    e.largeur = 1000;
    return e;
}

// Marks a row as one of several that share a palette item and differ by a value. The separate flag
// is needed because 0 is a valid value: row 116 has face value 0 for item 20, and rows 118 and 117
// have 1 and 2 for the same item.
ElementDock &Face(ElementDock &e, uint16_t valeur)
{
    e.face = 1;
    e.valeurFace = valeur;
    return e;
}

// A run of rows of consecutive ids and items sharing everything else.
void Suite(uint32_t premier, const char *const *images, int n, int16_t haut, int16_t gauche, int16_t bas,
           int16_t droite, uint16_t comportement, uint8_t petit, int16_t palette, int16_t premierItem)
{
    // Ids and items advance together. The rests, with first id 87, first item 2 and n = 8, give
    // ids 87 to 94 on items 2 to 9. The images array must hold at least n names.
    for (int i = 0; i < n; i++)
        Ligne(premier + (uint32_t)i, images[i], haut, gauche, bas, droite, comportement, petit, palette,
              (int16_t)(premierItem + i));
}

// The rows of one mark palette: the seven origins, the three positions and
// the symbol family.
void LignesMarques(uint32_t premier, int16_t palette, uint16_t taille)
{
    // The ids are laid out as offsets from premier: 0 to 6 for the origins, 7 to 9 for the
    // positions and 10 for the family head. The section lists rely on these offsets, for example
    // 202, 209 and 212 for the palette that starts at 202.
    static const char *const kOrigines[7] = {
        "Ornaments/default.png",  "Ornaments/upstaff.png",  "Ornaments/downstaff.png", "Ornaments/upnote.png",
        "Ornaments/downnote.png", "Ornaments/leftnote.png", "Ornaments/rightnote.png"};
    // Parallel to kOrigines: entry i is the face value of image i. All seven rows use item 2 of
    // their palette, so this value alone tells them apart.
    static const uint16_t kFacesOrigines[7] = {0x10, 0x80, 0xC0, 0x00, 0x40, 0x20, 0x60};
    for (int i = 0; i < 7; i++)
        Face(Ligne(premier + (uint32_t)i, kOrigines[i], 5, 5, 5, 5, 2, 1, palette, 2), kFacesOrigines[i]);
    static const char *const kPositions[3] = {"Ornaments/default.png", "Ornaments/stemyes.png",
                                              "Ornaments/stemno.png"};
    static const uint16_t kFacesPositions[3] = {2, 0, 1};
    for (int i = 0; i < 3; i++)
        Face(Ligne(premier + 7 + (uint32_t)i, kPositions[i], 5, 5, 5, 5, 2, 1, palette, 3), kFacesPositions[i]);
    // Just the head is a row of the table; its members are made later by RempliMembres and take
    // ids from the head's upwards. With premier 162 and size 30 they cover 172 to 201, and the
    // next mark palette starts at 202. A larger family would run into the ids that follow it.
    Ligne(premier + 10, "", 0, 0, 0, 0, 3, 1, palette, 4).tailleFamille = taille;
}

void RempliTableElements(void)
{
    // Restarts the count so that the rows are written from the first slot. The order of the rows
    // matters little to the searches, which compare ids, but the ids must stay unique because the
    // first match wins.
    sNbElements = 0;
    static const char *const kDecors[11] = {
        "Additions/wait.png",         "Background/3dbutton.png",   "Background/3dbuttonoff.png",
        "Background/3dsquare.png",    "Background/3dsquareoff.png", "Background/3dcircle.png",
        "Background/3dcircleoff.png", "Background/3dhollow.png",   "Background/3dhollowwhite.png",
        "Additions/guitar.png",       "Additions/playable.png"};
    // Parallel to kDecors, and not in increasing order: the last two images take 353 and 354.
    // These rows have palette 0 and item 0, so the state update leaves them inactive.
    static const uint32_t kIdsDecors[11] = {355, 356, 357, 358, 359, 360, 361, 362, 363, 353, 354};
    for (int i = 0; i < 11; i++)
        Ligne(kIdsDecors[i], kDecors[i], 0, 0, 0, 0, 0, 0, 0, 0);
    // Three rows for one palette item, told apart by variante and valeurVariante. When sModePlume
    // is 1 and the item is chosen, row 2 gets the chosen state, while rows 1 and 3 stay active but
    // not chosen.
    for (int i = 0; i < 3; i++) {
        ElementDock &e = Ligne((uint32_t)(1 + i), "ActionColor/pen.png", 80, 80, 0, 0, 3, 0, kPaletteEdite, 2);
        e.aspect = kAspectCarrousel;
        e.variante = &sModePlume;
        e.valeurVariante = (uint16_t)i;
    }
    Ligne(4, "ActionColor/inject.png", 10, 20, 0, 0, 3, 0, kPaletteEdite, 5);
    Ligne(5, "ActionColor/eraser.png", 10, 20, 0, 0, 3, 0, kPaletteEdite, 4);
    Ligne(6, "ActionColor/lasso.png", 10, 20, 0, 0, 3, 0, kPaletteEdite, 3);
    Ligne(7, "ActionColor/hammer.png", 10, 20, 0, 0, 3, 0, kPaletteEdite, 6);
    Ligne(8, "ActionColor/loupe.png", 10, 20, 0, 0, 7, 0, kPaletteEdite, 7);
    Ligne(9, "Actions/reset.png", 10, 10, 10, 10, 3, 0, kPaletteMenu, 31);
    Ligne(10, "Window/manual.png", 10, 10, 10, 10, 2, 0, kPaletteEdite, 8);
    Ligne(11, "Window/email.png", 10, 10, 10, 10, 2, 0, kPaletteEdite, 9);
    Ligne(14, "Window/jukebox.png", 10, 10, 10, 10, 2, 0, kPaletteJoue, 11);
    Ligne(15, "Play/loudspeaker.png", 10, 10, 10, 10, 3, 0, kPaletteJoue, 2);
    Ligne(16, "Play/pause.png", 10, 10, 10, 10, 3, 0, kPaletteJoue, 3);
    Ligne(18, "Play/backward.png", 10, 10, 10, 10, 4, 0, kPaletteJoue, 4);
    // A negative item is still a real one here: the state update skips item 0 alone and hands -2
    // to the palette as it is.
    Ligne(17, "Play/forward.png", 10, 10, 10, 10, 4, 0, kPaletteJoue, -2);
    Ligne(20, "Play/selectplay.png", 10, 10, 10, 10, 3, 0, kPaletteJoue, 5);
    Ligne(21, "Play/loopplay.png", 10, 10, 10, 10, 3, 0, kPaletteJoue, 6);
    Ligne(22, "Play/metronome.png", 10, 10, 10, 10, 11, 0, kPaletteJoue, 7);
    Ligne(23, "Play/karaoke.png", 10, 10, 10, 10, 3, 0, kPaletteJoue, 10);
    Ligne(24, "Play/mixer.png", 10, 20, 10, 20, 3, 0, kPaletteJoue, 8);
    static const char *const kRecord[4] = {"Record/midonoff.png", "Record/micrec.png", "Record/midrec.png",
                                           "Record/rec.png"};
    static const uint32_t kIdsRecord[4] = {27, 28, 29, 31};
    for (int i = 0; i < 4; i++)
        Ligne(kIdsRecord[i], kRecord[i], 10, 10, 10, 10, 3, 0, kPaletteEnregistre, (int16_t)(2 + i));
    static const char *const kActions[30] = {
        "Actions/new.png",       "Actions/open.png",       "Actions/close.png",         "Actions/save.png",
        "Actions/print.png",     "Actions/undo.png",       "Actions/redo.png",          "Actions/cut.png",
        "Actions/copy.png",      "Actions/paste.png",      "Actions/pasteadd.png",      "Actions/color.png",
        "Actions/notesetting.png", "Actions/swing.png",    "Actions/erase.png",         "Actions/tie.png",
        "Actions/beam.png",      "Actions/beamonbeat.png", "Actions/semiup.png",        "Actions/semidown.png",
        "Actions/velocity.png",  "Actions/duration.png",   "Actions/pressure.png",      "Actions/vmirror.png",
        "Actions/hmirror.png",   "Actions/newstaff.png",   "Actions/limit.png",         "Actions/fixedpos.png",
        "Actions/pastesettings.png", "Actions/reset.png"};
    for (int i = 0; i < 30; i++) {
        // Items follow the ids except at redo, which was given item 30. Rows 0 to 5 take items 2
        // to 7, row 6 takes 30, rows 7 to 28 take 8 to 29 and row 29 takes 31. Cut, for instance,
        // is row 7, so id 39 and item 8.
        const int16_t item = (int16_t)(i < 6 ? 2 + i : i == 6 ? 30 : i < 29 ? 1 + i : 31);
        Ligne((uint32_t)(32 + i), kActions[i], 10, 10, 10, 10, 3, 1, kPaletteMenu, item);
    }
    static const char *const kDurees[12] = {
        "Duration/longue.png",  "Duration/ronde2.png",  "Duration/ronde.png",   "Duration/blanche.png",
        "Duration/noire.png",   "Duration/croche.png",  "Duration/dcroche.png", "Duration/tcroche.png",
        "Duration/qcroche.png", "Duration/repet1.png",  "Duration/repet2.png",  "Duration/repet4.png"};
    // The first nine take items 2 to 10 and the last three 16 to 18. The gap from 11 to 15 belongs
    // to the tuplet, dot, double dot, appoggiatura and acciaccatura rows added below.
    for (int i = 0; i < 12; i++)
        Ligne((uint32_t)(62 + i), kDurees[i], 5, 25, 5, 25, 3, 0, kPaletteDuree, (int16_t)(i < 9 ? 2 + i : 7 + i));
    Ligne(74, "Duration/appo.png", 5, 25, 5, 25, 3, 1, kPaletteDuree, 14);
    Ligne(75, "Duration/accia.png", 5, 25, 5, 25, 3, 1, kPaletteDuree, 15);
    Ligne(76, "Duration/slur.png", 5, 25, 5, 25, 3, 1, kPaletteDivers, 6);
    Ligne(77, "Duration/beam.png", 5, 25, 5, 25, 3, 1, kPaletteDivers, 7);
    Ligne(78, "Duration/dot.png", 5, 25, 5, 25, 3, 0, kPaletteDuree, 12);
    Ligne(79, "Duration/dbldot.png", 5, 25, 5, 25, 3, 0, kPaletteDuree, 13);
    Ligne(80, "Duration/tuplet.png", 5, 25, 5, 25, 11, 0, kPaletteDuree, 11);
    static const char *const kAlterations[6] = {"Duration/dblsharp.png", "Duration/sharp.png",
                                                "Duration/natural.png",  "Duration/flat.png",
                                                "Duration/dblflat.png",  "Duration/brackets.png"};
    // Ids and items are both given by table because neither follows the order of the images: the
    // double sharp comes first with id 84 and item 5, then the sharp with id 81 and item 2. The
    // three arrays must be changed together.
    static const uint32_t kIdsAlterations[6] = {84, 81, 83, 82, 85, 86};
    static const int16_t kItemsAlterations[6] = {5, 2, 4, 3, 6, 7};
    for (int i = 0; i < 6; i++)
        Ligne(kIdsAlterations[i], kAlterations[i], 15, 25, 15, 25, 3, 0, kPaletteAlteration, kItemsAlterations[i]);
    static const char *const kSilences[8] = {"Rests/restx8.png", "Rests/restx4.png", "Rests/restx2.png",
                                             "Rests/rest0.png",  "Rests/rest1.png",  "Rests/rest2.png",
                                             "Rests/rest3.png",  "Rests/rest4.png"};
    Suite(87, kSilences, 8, 5, 25, 5, 25, 3, 0, kPaletteSilence, 2);
    Ligne(95, "Duration/dot.png", 5, 25, 5, 25, 3, 0, kPaletteSilence, 11);
    Ligne(96, "Duration/dbldot.png", 5, 25, 5, 25, 3, 0, kPaletteSilence, 12);
    Ligne(97, "Duration/tuplet.png", 5, 25, 5, 25, 3, 0, kPaletteSilence, 10);
    LignesMarques(162, kPaletteDoigte, 30);
    LignesMarques(202, kPaletteMark2, 34);
    LignesMarques(246, kPaletteMark3, 36);
    // A family head with no image of its own. Its 17 members take ids 323 to 339 and items 2 to
    // 18, which ends just before the row of id 340.
    Ligne(323, "", 0, 0, 0, 0, 3, 1, kPaletteDynamiques, 2).tailleFamille = 17;
    static const char *const kOttava[6] = {"Ottava/8va.png",  "Ottava/8vb.png",     "Ottava/15ma.png",
                                           "Ottava/15mb.png", "Ottava/pedalon.png", "Ottava/pedaloff.png"};
    static const uint32_t kIdsOttava[6] = {340, 341, 342, 343, 345, 346};
    static const int16_t kItemsOttava[6] = {2, 3, 4, 5, 7, 8};
    for (int i = 0; i < 6; i++)
        Ligne(kIdsOttava[i], kOttava[i], 5, 5, 5, 5, 3, 1, kPaletteOttava, kItemsOttava[i]);
    Ligne(344, "Ottava/tempo.png", 5, 5, 5, 5, 3, 0, kPaletteOttava, 6);
    Ligne(123, "Tablature/guitar.png", 5, 25, 5, 25, 2, 0, kPaletteTablature, 2);
    Ligne(124, "Tablature/harmonica.png", 5, 25, 5, 25, 2, 0, kPaletteTablature, 2);
    Ligne(125, "Tablature/accordion.png", 5, 25, 5, 25, 2, 0, kPaletteTablature, 2);
    static const char *const kDizaines[4] = {"@+0", "@+10", "@+20", "@+30"};
    // Four faces of one item: ids 126 to 129 share item 3 with face values 0 to 3. The section
    // lists name 126 alone.
    for (int i = 0; i < 4; i++)
        Face(Ligne((uint32_t)(126 + i), kDizaines[i], 0, 0, 0, 0, 2, 1, kPaletteTablature, 3), (uint16_t)i);
    static const char *const kUnites[10] = {"@0", "@1", "@2", "@3", "@4", "@5", "@6", "@7", "@8", "@9"};
    Suite(130, kUnites, 10, 0, 0, 0, 0, 3, 1, kPaletteTablature, 4);
    Ligne(140, "Tablature/guitharmo.png", 5, 5, 5, 5, 3, 1, kPaletteTablature, 14);
    static const char *const kBends[8] = {"Tablature/harmbend0.png", "Tablature/harmbend1.png",
                                          "Tablature/harmbend2.png", "Tablature/harmbend3.png",
                                          "Tablature/harmbend4.png", "Tablature/harmbend5.png",
                                          "Tablature/harmbend6.png", "Tablature/harmbend7.png"};
    for (int i = 0; i < 8; i++)
        Face(Ligne((uint32_t)(141 + i), kBends[i], 5, 5, 5, 5, 2, 0, kPaletteTablature, 14), (uint16_t)i);
    Face(Ligne(149, "Tablature/blow.png", 5, 5, 5, 5, 2, 1, kPaletteTablature, 15), 0);
    Face(Ligne(150, "Tablature/draw.png", 5, 5, 5, 5, 2, 1, kPaletteTablature, 15), 1);
    static const char *const kNeumes[11] = {
        "Gregorien/neume1.png", "Gregorien/neume2.png", "Gregorien/neume3.png",     "Gregorien/neume4.png",
        "Gregorien/neume5.png", "Gregorien/neume6.png", "Gregorien/neume7.png",     "Duration/flat.png",
        "Duration/natural.png", "Gregorien/neumegroup.png", "Gregorien/neumeungroup.png"};
    // The ids and items run together, 151 to 161 on items 2 to 12. The last two rows, the group
    // and ungroup ones, take a behaviour value of 2 where the nine before them take 3.
    for (int i = 0; i < 11; i++)
        Face(Ligne((uint32_t)(151 + i), kNeumes[i], 5, 5, 5, 5, i < 9 ? 3 : 2, 1, kPaletteGregorien,
                   (int16_t)(2 + i)),
             0);
    static const char *const kTetes[18] = {
        "NoteLook/headstd.png",        "NoteLook/headcreux.png",       "NoteLook/headtriangle.png",
        "NoteLook/headdiamond.png",    "NoteLook/headx.png",           "NoteLook/headrondcroix.png",
        "NoteLook/headdemirondcroix.png", "NoteLook/headplus.png",     "NoteLook/headsquare.png",
        "NoteLook/headfrite.png",      "NoteLook/headdemisquare.png",  "NoteLook/headcarrerond.png",
        "NoteLook/headdiamondrond.png", "NoteLook/headsablier.png",    "NoteLook/headovalecoupe.png",
        "NoteLook/headdiamondcreux.png", "NoteLook/headtrefle.png",    "NoteLook/headinvisible.png"};
    Suite(98, kTetes, 18, 5, 5, 5, 5, 3, 1, kPaletteAspect, 2);
    // Ids 116, 118 and 117 are three faces of item 20, in that order of face value, and 119 and
    // 120 are two faces of item 21. Section 17 lists just 116 and 119, the rows of value 0.
    Face(Ligne(116, "NoteLook/stemupdown.png", 5, 5, 5, 5, 2, 1, kPaletteAspect, 20), 0);
    Face(Ligne(118, "NoteLook/stemdown.png", 5, 5, 5, 5, 2, 1, kPaletteAspect, 20), 1);
    Face(Ligne(117, "NoteLook/stemup.png", 5, 5, 5, 5, 2, 1, kPaletteAspect, 20), 2);
    Face(Ligne(119, "NoteLook/headnormal.png", 5, 5, 5, 5, 2, 1, kPaletteAspect, 21), 0);
    Face(Ligne(120, "NoteLook/headinvert.png", 5, 5, 5, 5, 2, 1, kPaletteAspect, 21), 1);
    Ligne(121, "NoteLook/color.png", 5, 5, 5, 5, 2, 1, kPaletteAspect, 22);
    Ligne(122, "NoteLook/notesize.png", 5, 5, 5, 5, 12, 1, kPaletteAspect, 23);
    static const char *const kStructure[4] = {"Struct/clef.png", "Struct/key.png", "Struct/time.png",
                                              "Struct/commakey.png"};
    Suite(292, kStructure, 4, 5, 25, 5, 25, 3, 0, kPaletteClef, 2);
    static const char *const kBarres[9] = {"Struct/barstart.png",     "Struct/barend.png",    "Struct/barrepstart.png",
                                           "Struct/barrepend.png",    "Struct/barinvisible.png", "Struct/bardouble.png",
                                           "Struct/barbold.png",      "Struct/bardotted.png", "Struct/barstd.png"};
    Suite(296, kBarres, 9, 5, 5, 5, 5, 3, 1, kPaletteBarLine, 2);
    static const char *const kSauts[12] = {"Struct/partstart.png", "Struct/partend.png",  "Struct/fine.png",
                                           "Struct/coda.png",      "Struct/dacoda.png",   "Struct/segno.png",
                                           "Struct/ds.png",        "Struct/dsalfine.png", "Struct/dsalcoda.png",
                                           "Struct/dc.png",        "Struct/dcalfine.png", "Struct/dcalcoda.png"};
    // Parallel to kSauts: the ids run from 305 to 316 in the order of the images while the
    // palette's items come in another order. The coda, fourth image, is id 308 and item 4.
    static const int16_t kItemsSauts[12] = {2, 3, 5, 4, 13, 6, 8, 10, 12, 7, 9, 11};
    for (int i = 0; i < 12; i++)
        Ligne((uint32_t)(305 + i), kSauts[i], 25, 5, 25, 5, 3, 0, kPaletteCibleSaut, kItemsSauts[i]);
    static const char *const kObjets[5] = {"Objects/text.png", "Objects/diagram.png", "Objects/graph.png",
                                           "Objects/line.png", "Objects/fx.png"};
    static const int16_t kItemsObjets[5] = {2, 3, 4, 5, 8};
    for (int i = 0; i < 5; i++)
        Ligne((uint32_t)(317 + i), kObjets[i], 25, 5, 25, 5, 3, 0, kPaletteDivers, kItemsObjets[i]);
    static const char *const kAjouts[5] = {"Additions/hover.png", "Additions/selected.png",
                                           "Additions/sunburst.png", "Additions/resize.png",
                                           "Additions/settings.png"};
    Suite(348, kAjouts, 5, 0, 0, 0, 0, 0, 0, 0, 0);
    // Suite has numbered the items of these five rows 0 to 4. They go back to 0, the value for a
    // row tied to no palette item. The loop counts back from the end of the table, so it must stay
    // right after that call.
    for (ElementDock *e = &sElements[sNbElements - 5]; e < &sElements[sNbElements]; e++)
        e->item = 0;
    Ligne(366, "Additions/placeholder.png", 0, 0, 0, 0, 0, 0, 0, 0);
    Ligne(365, "Additions/placeholder.png", 0, 0, 0, 0, 0, 1, 0, 0);
    // Walkers test the id and the name together, so both must be empty here. A row with an empty
    // string for a name, such as a family head, doesn't end the table.
    sElements[sNbElements] = ElementDock{}; // id 0, no image name: the end
}

// The members of a family head, filled from the head: id, margins, flags,
// palette, item and variant value.
void RempliMembres(ElementDock &tete)
{
    // A row that heads no family, or whose members already exist, is left alone, so a repeated
    // call neither leaks the array nor resets the members.
    if (!tete.tailleFamille || tete.membres)
        return;
    tete.membres = (ElementDock *)NewPtrMemClear((Size)(sizeof(ElementDock) * tete.tailleFamille), kTagDock);
    // When memory fails the head keeps its size but has no array. Code that goes through members
    // must therefore test membres and not tailleFamille alone.
    if (!tete.membres)
        return;
    // Member 0 carries the same id and item as the head, and member j adds j to both. For the head
    // 256 with item 4, member 5 is id 261 and item 9. The head's variante pointer isn't passed on,
    // though its value is.
    for (uint16_t j = 0; j < tete.tailleFamille; j++) {
        ElementDock &m = tete.membres[j];
        m.id = tete.id + j;
        m.nom = "";
        memcpy(m.marges, tete.marges, sizeof m.marges);
        m.aspect = tete.aspect;
        m.comportement = tete.comportement;
        m.petit = tete.petit;
        m.palette = tete.palette;
        m.item = (int16_t)(tete.item + j);
        m.valeurVariante = tete.valeurVariante;
        m.largeur = 1000;
    }
}

void PrepareTables(void)
{
    if (sTablesPretes)
        return;
    // Set before the work, as nothing called below asks for the tables again. From then on the
    // tables are never refilled, so states and images stored in the rows last.
    sTablesPretes = true;
    RempliTableElements();
    // Comes after the whole element table is written, since each family copies its margins, flags
    // and first item from a finished head row.
    for (int i = 0; i < sNbElements; i++)
        RempliMembres(sElements[i]);
    for (uint32_t i = 0; i < kNbSectionsDock; i++)
        sSections[i].id = i + 1;
    sSections[kNbSectionsDock].id = 0;
    // The carousels point to the same id arrays as kListesSections, so editing one of those lists
    // changes both the section and the carousel. Lists 8 and 10, for example, also serve carousel
    // 1.
    const CarrouselDock kRangs[kNbCarrouselsDock] = {
        {1, 4500, 1000, 600, {kS8, kS10}, 0, {}, 0, 0},
        {2, 3900, 700, 300, {kS21, kS18, kS19, kS20}, 0, {}, 0, 0},
        {3, 4100, 800, 0, {kS22, kS23, kS24}, 0, {}, 0, 0},
    };
    for (int i = 0; i < kNbCarrouselsDock; i++)
        sCarrousels[i] = kRangs[i];
    sCarrousels[kNbCarrouselsDock] = CarrouselDock{};
}

// The preferences' preview: its own small tables. Rows taken from the
// main table keep its images, margins and flags, not its prepared images.
enum { kNbElementsApercu = 23 };
ElementDock sElementsApercu[kNbElementsApercu + 1];
DefGroupeDock sGroupesApercu[3] = {
    {1, {65535, 0, 0}, 250, 2000, 0},
    {2, {0, 65535, 0}, 250, 2000, 0},
    {0, {0, 0, 0}, 0, 0, 0},
};
// The preview shows sections 1, 3 and 4 under their usual ids. This table and the group table are
// complete from the start, so their getters need no preparation.
DefSectionDock sSectionsApercu[4] = {{1}, {3}, {4}, {0}};
const uint32_t kCarrouselApercu[] = {65, 66, 67, 0};
CarrouselDock sCarrouselsApercu[2];
Boolean sTablesApercuPretes;

void PrepareTablesApercu(void)
{
    if (sTablesApercuPretes)
        return;
    // The main table must be filled first: Copie searches it by id, and on an empty table it would
    // give blank rows.
    PrepareTables();
    sTablesApercuPretes = true;
    int n = 0;
    // Appends a row copied from the main table, or a blank one when the id isn't there. A palette
    // of 0 keeps the palette and item of the copied row; another value replaces both. Each call
    // uses one slot, and the calls below add up to kNbElementsApercu, 23.
    auto Copie = [&n](uint32_t id, int16_t palette, int16_t item) -> ElementDock & {
        ElementDock &e = sElementsApercu[n++];
        e = ElementDock{};
        for (int i = 0; i < sNbElements; i++)
            if (sElements[i].id == id) {
                e = sElements[i];
                break;
            }
        e.id = id;
        // Cuts what the copy would share with the main row: the member array, the image and its
        // data. LibereIconesDock frees images through each table it is given, so a shared pointer
        // would be closed twice.
        e.tailleFamille = 0;
        e.membres = nullptr;
        e.donneesImage = nullptr;
        e.image = nullptr;
        e.etat = 0;
        e.largeur = 1000;
        if (palette) {
            e.palette = palette;
            e.item = item;
        }
        // An id missing from the main table leaves a null name, which is replaced by an empty
        // string so that later code can read it as text.
        if (!e.nom)
            e.nom = "";
        return e;
    };
    for (uint32_t id = 355; id <= 363; id++)
        Copie(id, 0, 0);
    ElementDock &plume = Copie(1, kPaletteEdite, 2);
    plume.variante = &sModePlume;
    plume.valeurVariante = 0;
    Copie(4, kPaletteEdite, 5);
    Copie(6, kPaletteEdite, 3);
    Copie(10, kPaletteEdite, 8);
    // Ids 12 and 13 have no row in the main table, so Copie returns blank ones. Image, margins,
    // behaviour and size flag are therefore all given here, with items 10 and 11.
    for (int i = 0; i < 2; i++) {
        ElementDock &e = Copie((uint32_t)(12 + i), kPaletteEdite, (int16_t)(10 + i));
        e.nom = i == 0 ? "Window/download.png" : "Window/upload.png";
        const int16_t marges[4] = {5, 10, 5, 10};
        memcpy(e.marges, marges, sizeof marges);
        e.comportement = kComportementClic;
        e.petit = 0;
    }
    Copie(15, kPaletteJoue, 2);
    Copie(16, kPaletteJoue, 3);
    static const char *const kDurees[3] = {"Duration/blanche.png", "Duration/noire.png", "Duration/croche.png"};
    for (int i = 0; i < 3; i++)
        Copie((uint32_t)(65 + i), kPaletteDuree, (int16_t)(5 + i)).nom = kDurees[i];
    for (uint32_t id = 348; id <= 350; id++)
        Copie(id, 0, 0);
    // Blank row that ends the preview table, in the extra slot kept for it.
    sElementsApercu[n] = ElementDock{};
    sCarrouselsApercu[0] = CarrouselDock{1, 4500, 1000, 600, {kCarrouselApercu}, 0, {}, 0, 0};
    sCarrouselsApercu[1] = CarrouselDock{};
}

// Dock mode and the shown dock.
Boolean sModeDock;
ObjetDock *sDockAffiche;
DefinitionDock *sDefinitionAffichee;

// A node only refers to its dock: adding and removing nodes never creates or frees a dock.
struct NoeudDock {
    ObjetDock *dock;
    NoeudDock *suivant;
};
NoeudDock *sListeDocks;

// The icon collection and its changed flag.
Collection sIcones;
// Raised when an icon is stored or a stale one is dropped, and lowered by LitCacheIconesDock.
// EcritCacheIconesDock writes the file only while it is set.
Boolean sIconesChangees;

// Reads a big-endian number whatever the machine's own order: bytes 0, 0, 1, 2 give 258. The casts
// come before the shifts because a byte of 128 or more shifted by 24 would overflow an int.
uint32_t Lit32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
void Ecrit32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

// A short read counts as a failure, even though part of the buffer has then been filled.
Boolean LitFlux(FILE *f, void *tampon, size_t n) { return fread(tampon, 1, n, f) == n; }

Boolean EcritFlux(FILE *f, const void *tampon, size_t n) { return fwrite(tampon, 1, n, f) == n; }

// Gives the icon writer the shape of callback that EcritFichierReglagesSur takes; the second
// argument isn't used.
Boolean EcritFluxIcones(FILE *f, void *) { return EcritFluxCacheIconesDock(f); }

Boolean CheminReglages(const char *nom, char *chemin, size_t taille)
{
    // The folder and the name are joined with nothing between them, so the folder must end with
    // its separator. snprintf returns the length without the final 0, hence the strict comparison:
    // a path that would be cut short is refused. A negative return becomes a huge size and is
    // refused too.
    const char *dossier = GetDossierReglages();
    return dossier && (size_t)snprintf(chemin, taille, "%s%s", dossier, nom) < taille;
}

const char kNomCacheIcones[] = "DockIconCache.dat";
const char kNomCacheZoom[] = "DockZoomIconCache.dat";

} // namespace

// Prepares the tables on the first call, then returns the live array itself. Callers share one
// table, so a state or image put in a row is seen by all of them.
ElementDock *GetTableElementsDock(void)
{
    PrepareTables();
    return sElements;
}

DefGroupeDock *GetTableGroupesDock(void) { return sGroupes; }

DefSectionDock *GetTableSectionsDock(void)
{
    PrepareTables();
    return sSections;
}

CarrouselDock *GetTableCarrouselsDock(void)
{
    PrepareTables();
    return sCarrousels;
}

ElementDock *GetTableElementsApercuDock(void)
{
    PrepareTablesApercu();
    return sElementsApercu;
}

DefGroupeDock *GetTableGroupesApercuDock(void) { return sGroupesApercu; }
DefSectionDock *GetTableSectionsApercuDock(void) { return sSectionsApercu; }

CarrouselDock *GetTableCarrouselsApercuDock(void)
{
    PrepareTablesApercu();
    return sCarrouselsApercu;
}

// Ids start at 1. An id of 0 or above kNbSectionsDock gives null, which UnElementDockChoisi
// accepts as an empty list.
const uint32_t *GetListeSectionDock(uint32_t id)
{
    return id >= 1 && id <= kNbSectionsDock ? kListesSections[id - 1] : nullptr;
}

// Returns the variable itself so that the caller can change it. The pen rows read it through
// variante, but their states follow only at the next MetAJourEtatsDock.
int16_t *GetModePlumeDock(void) { return &sModePlume; }

Boolean GetModeDock(void) { return sModeDock; }
void SetModeDock(Boolean actif) { sModeDock = actif ? 1 : 0; }
Boolean DockActif(void) { return sModeDock; }
// Gives null while dock mode is off, even if a dock is still recorded. GetDefinitionDockAffichee
// makes no such test and returns the recorded definition in either mode.
ObjetDock *GetObjetDock(void) { return sModeDock ? sDockAffiche : nullptr; }
DefinitionDock *GetDefinitionDockAffichee(void) { return sDefinitionAffichee; }
void SetObjetDockAffiche(ObjetDock *dock, DefinitionDock *definition)
{
    sDockAffiche = dock;
    sDefinitionAffichee = definition;
}

// Puts the dock at the head, so PremierDockListe returns the latest one added. Duplicates aren't
// looked for: a dock added twice needs two removals. On a failed allocation the list is unchanged
// and the result is false.
Boolean AjouteDockListe(ObjetDock *dock)
{
    NoeudDock *n = (NoeudDock *)NewPtrMemClear(sizeof(NoeudDock), kTagListeDock);
    if (!n)
        return false;
    n->dock = dock;
    n->suivant = sListeDocks;
    sListeDocks = n;
    return true;
}

void RetireDockListe(ObjetDock *dock)
{
    // Walks the links rather than the nodes, so that removing the first node needs no special
    // case. One node at most is removed, and a dock that isn't listed changes nothing.
    for (NoeudDock **p = &sListeDocks; *p; p = &(*p)->suivant)
        if ((*p)->dock == dock) {
            NoeudDock *n = *p;
            *p = n->suivant;
            DisposePtrMem((Ptr)n);
            return;
        }
}

ObjetDock *PremierDockListe(void) { return sListeDocks ? sListeDocks->dock : nullptr; }

// Finds the dock again from the head each time, so a dock already removed gives null. A loop that
// removes docks must fetch the next one before removing the current one.
ObjetDock *DockListeSuivant(const ObjetDock *dock)
{
    for (NoeudDock *n = sListeDocks; n; n = n->suivant)
        if (n->dock == dock)
            return n->suivant ? n->suivant->dock : nullptr;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Item states

void MetAJourEtatElementDock(ElementDock *e)
{
    if (!e)
        return;
    // Keeps the hover flag, which doesn't come from the palette, and clears the rest, so a row
    // left early below ends up inactive with state index 0.
    e->etat &= kEtatDockSurvole;
    e->indexEtat = 0;
    if (e->palette == 0 || e->item == 0)
        return;
    const int16_t r = GetEtatItemPalette(GetPaletteParId(e->palette), e->item);
    // Results from -3 to -1 leave the row inactive. 0 means active and not chosen, and a positive
    // result also carries a state, one more than the index: 3 gives indexEtat 2.
    if (r >= -3 && r <= -1)
        return;
    e->etat |= kEtatDockActif;
    if (r == 0)
        return;
    // Several rows can stand for one item. Those whose value isn't the current one stop here,
    // active but neither chosen nor given a state index.
    if (e->variante && (uint16_t)*e->variante != e->valeurVariante)
        return;
    e->indexEtat = (uint16_t)(r - 1);
    // The chosen flag is given only to rows whose behaviour allows a choice. The others keep the
    // active flag and the state index.
    if (e->comportement & kComportementChoix)
        e->etat |= kEtatDockChoisi;
}

void MetAJourEtatsDock(ElementDock *table)
{
    if (!table)
        return;
    // Refreshes each row and then its members, which are tested separately since a head can lack
    // its array. States are a snapshot: code that reads them sees the palettes as they were at the
    // last call.
    for (ElementDock *e = table; e->id || e->nom; e++) {
        MetAJourEtatElementDock(e);
        if (e->membres)
            for (uint16_t j = 0; j < e->tailleFamille; j++)
                MetAJourEtatElementDock(&e->membres[j]);
    }
}

// ---------------------------------------------------------------------------
// Searches

ElementDock *ChercheElementDock(ElementDock *table, uint32_t id, Boolean familles)
{
    if (!table)
        return nullptr;
    for (ElementDock *e = table; e->id || e->nom; e++) {
        if (e->id == id)
            return e;
        // The head itself was matched above, so member 0 is never returned; the search starts at
        // the id after the head's. With head 172 and size 30, id 175 gives member 3, and 202 is
        // past the end. Without familles, an id that belongs only to a member gives null.
        if (familles && e->tailleFamille && e->membres && id > e->id && id < e->id + e->tailleFamille)
            return &e->membres[id - e->id];
    }
    return nullptr;
}

// Returns the first cell in group, section and cell order. An id that stands in several sections,
// such as 130 in sections 25 to 27, may have other cells in the dock that this doesn't reach.
// Empty cells are skipped.
CaseDock *ChercheCaseDock(ObjetDock *dock, uint32_t id)
{
    if (!dock)
        return nullptr;
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        for (int16_t s = 0; s < dock->groupes[g].nbSections; s++) {
            SectionDock &section = dock->groupes[g].sections[s];
            for (int16_t c = 0; c < section.nbCases; c++)
                if (section.cases[c].element && section.cases[c].element->id == id)
                    return &section.cases[c];
        }
    return nullptr;
}

SectionDock *ChercheSectionDock(ObjetDock *dock, uint32_t id)
{
    if (!dock)
        return nullptr;
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        for (int16_t s = 0; s < dock->groupes[g].nbSections; s++)
            if (dock->groupes[g].sections[s].def && dock->groupes[g].sections[s].def->id == id)
                return &dock->groupes[g].sections[s];
    return nullptr;
}

GroupeDock *ChercheGroupeDock(ObjetDock *dock, uint32_t id)
{
    if (!dock)
        return nullptr;
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        if (dock->groupes[g].def && dock->groupes[g].def->id == id)
            return &dock->groupes[g];
    return nullptr;
}

DefSectionDock *ChercheDefSection(DefSectionDock *table, uint32_t id)
{
    // The null test is in the loop condition, so a null table simply gives null. The row of id 0
    // ends the table and can't itself be found.
    for (DefSectionDock *d = table; d && d->id; d++)
        if (d->id == id)
            return d;
    return nullptr;
}

CarrouselDock *ChercheCarrousel(CarrouselDock *table, uint32_t id)
{
    for (CarrouselDock *c = table; c && c->id; c++)
        if (c->id == id)
            return c;
    return nullptr;
}

Boolean EstElementDockChoisi(ElementDock *table, uint32_t id)
{
    // Families are searched too, so a member's id works here. Both flags are required: an item
    // that is active without being chosen gives false, and so does an unknown id.
    const ElementDock *e = ChercheElementDock(table, id, true);
    return e && (e->etat & (kEtatDockActif | kEtatDockChoisi)) == (kEtatDockActif | kEtatDockChoisi);
}

Boolean UnElementDockChoisi(ElementDock *table, const uint32_t *ids)
{
    for (; ids && *ids; ids++)
        if (EstElementDockChoisi(table, *ids))
            return true;
    return false;
}

int16_t CompareDispositionDock(const ObjetDock *a, const ObjetDock *b)
{
    // Three results: 0 when the groups' number or rectangles differ, 1 when the frames agree but
    // their contents don't, and 2 when nothing differs or a has no groups to compare.
    if (!a || !a->nbGroupes)
        return 2;
    if (!b || a->nbGroupes != b->nbGroupes)
        return 0;
    // All the rectangles are compared before any content, so a moved group gives 0 even if an
    // earlier group also has different sections.
    for (int16_t g = 0; g < a->nbGroupes; g++)
        if (memcmp(&a->groupes[g].rect, &b->groupes[g].rect, sizeof(Rect)) != 0)
            return 0;
    for (int16_t g = 0; g < a->nbGroupes; g++) {
        const GroupeDock &ga = a->groupes[g], &gb = b->groupes[g];
        if (ga.nbSections != gb.nbSections)
            return 1;
        for (int16_t s = 0; s < ga.nbSections; s++) {
            const SectionDock &sa = ga.sections[s], &sb = gb.sections[s];
            // Definitions and elements are compared by address, not by id. Two docks built over
            // different tables, such as the main and preview ones, therefore differ even with the
            // same sections.
            if (sa.def != sb.def || sa.nbCases != sb.nbCases)
                return 1;
            for (int16_t c = 0; c < sa.nbCases; c++) {
                const ElementDock *ea = sa.cases[c].element, *eb = sb.cases[c].element;
                if (ea != eb || (ea && (ea->etat & kEtatDockActif) != (eb->etat & kEtatDockActif)))
                    return 1;
            }
        }
    }
    return 2;
}

// ---------------------------------------------------------------------------
// Coordinates

void RectDockVersFenetre(const ObjetDock *dock, const Rect *r, Rect *f)
{
    const int16_t t = (int16_t)(dock ? dock->epaisseur : 0);
    const Rect s = *r;
    // Rect fields run top, left, bottom, right. Side 3 flips the thickness, side 1 swaps the axes
    // and side 2 does both. With thickness 100, the rectangle 10, 20, 30, 60 becomes 70, 20, 90,
    // 60 on side 3 and 20, 70, 60, 90 on side 2. The flip also swaps top and bottom, which keeps
    // the edges in order.
    switch (dock ? dock->cote : 0) {
    case 3: *f = Rect{(int16_t)(t - s.bottom), s.left, (int16_t)(t - s.top), s.right}; break;
    case 1: *f = Rect{s.left, s.top, s.right, s.bottom}; break;
    case 2: *f = Rect{s.left, (int16_t)(t - s.bottom), s.right, (int16_t)(t - s.top)}; break;
    default: *f = s; break;
    }
}

void GetSourisDock(const ObjetDock *dock, Point *p)
{
    if (!dock || !p)
        return;
    const Point m = *p;
    const int16_t t = (int16_t)dock->epaisseur;
    // The inverse of RectDockVersFenetre, from window to dock; the two must change together. With
    // thickness 100 on side 2, the window point v 25, h 80 becomes h 25, v 20. The point is copied
    // first because the swaps overwrite it.
    switch (dock->cote) {
    case 3: p->v = (int16_t)(t - m.v); break;
    case 1: p->h = m.v; p->v = m.h; break;
    case 2: p->h = m.v; p->v = (int16_t)(t - m.h); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// DockIconCache.dat

Boolean LitFluxCacheIconesDock(FILE *f)
{
    uint8_t tete[8];
    // The header is eight bytes, the format then the item count, both big-endian. A wrong format
    // or a short header returns false before sIcones is touched.
    if (!f || !LitFlux(f, tete, 8) || Lit32(tete) != kFormatCacheIconesDock)
        return false;
    const uint32_t n = Lit32(tete + 4);
    Collection c = NewCollection();
    if (!c)
        return false;
    // One buffer serves for all the items and is resized for each.
    std::vector<uint8_t> donnees;
    // A file of more items than the dock has icons is damaged: what comes
    // after them is left, so that a long one costs no more than its size
    // (each item added goes into the sorted collection).
    for (uint32_t i = 0; i < n && i < kMaxItemsCacheIconesDock; i++) {
        uint8_t item[16];
        if (!LitFlux(f, item, 16))
            break;
        // The item header holds tag, id, size and attributes, four bytes each. The attributes are
        // read past but not used. With icons of 100 x 100 the size limit below is 16 + 256 + 40000
        // = 40272 bytes.
        const uint32_t taille = Lit32(item + 8);
        // An item no icon of 100 x 100 could fill ends the reading there.
        if (taille > 16 + 256 + (uint32_t)kTailleIconeDock * kTailleIconeDock * 4)
            break;
        donnees.resize(taille);
        if (taille && !LitFlux(f, donnees.data(), taille))
            break;
        AddCollectionItem(c, (CollectionTag)Lit32(item), (int32_t)Lit32(item + 4), (int32_t)taille,
                          donnees.data());
    }
    // The old collection is replaced only now. A file cut short still succeeds with the items read
    // before the break.
    if (sIcones)
        DisposeCollection(sIcones);
    sIcones = c;
    return true;
}

Boolean EcritFluxCacheIconesDock(FILE *f)
{
    if (!f || !sIcones)
        return false;
    const int32_t n = CountCollectionItems(sIcones);
    uint8_t tete[8];
    Ecrit32(tete, kFormatCacheIconesDock);
    Ecrit32(tete + 4, (uint32_t)n);
    if (!EcritFlux(f, tete, 8))
        return false;
    std::vector<uint8_t> donnees;
    // Collection indexes start at 1, so the loop includes n. Any failure returns false with part
    // of the data already in the stream.
    for (int32_t i = 1; i <= n; i++) {
        CollectionTag tag = 0;
        int32_t id = 0, taille = 0;
        uint32_t attributs = 0;
        if (GetIndexedCollectionItemInfo(sIcones, i, &tag, &id, &taille, &attributs) != noErr || taille < 0)
            return false;
        donnees.resize((size_t)taille);
        if (taille && GetIndexedCollectionItem(sIcones, i, &taille, donnees.data()) != noErr)
            return false;
        uint8_t item[16];
        Ecrit32(item, tag);
        Ecrit32(item + 4, (uint32_t)id);
        Ecrit32(item + 8, (uint32_t)taille);
        Ecrit32(item + 12, attributs);
        if (!EcritFlux(f, item, 16) || (taille && !EcritFlux(f, donnees.data(), (size_t)taille)))
            return false;
    }
    return true;
}

void LitCacheIconesDock(void)
{
    if (sIcones)
        DisposeCollection(sIcones);
    // Cleared before reading, so that a missing or refused file is seen below and replaced by an
    // empty collection. The cache can then be used even on a first run.
    sIcones = nullptr;
    char chemin[1200];
    if (CheminReglages(kNomCacheIcones, chemin, sizeof chemin))
        if (FILE *f = fopen(chemin, "rb")) {
            LitFluxCacheIconesDock(f);
            fclose(f);
        }
    if (!sIcones)
        sIcones = NewCollection();
    sIconesChangees = false;
}

void EcritCacheIconesDock(void)
{
    if (sIcones && sIconesChangees)
        EcritFichierReglagesSur(kNomCacheIcones, "wb", EcritFluxIcones, nullptr);
    // Saving also ends the use of the cache: afterwards GetIconeCache returns null and
    // SetIconeCache does nothing until LitCacheIconesDock is called again.
    if (sIcones)
        DisposeCollection(sIcones);
    sIcones = nullptr;
}

Boolean CacheIconesDockChange(void) { return sIconesChangees; }

Offscreen *GetIconeCache(uint32_t id, const char *nom, uint32_t cle)
{
    if (!sIcones || !nom)
        return nullptr;
    int32_t taille = 0;
    // Asks for the size alone, with no buffer. An icon that was never stored leaves here, without
    // marking the collection as changed.
    if (GetCollectionItem(sIcones, kTagIcone, (int32_t)id, &taille, nullptr) != noErr)
        return nullptr;
    std::vector<uint8_t> d((size_t)(taille > 0 ? taille : 0));
    if (taille > 0)
        GetCollectionItem(sIcones, kTagIcone, (int32_t)id, &taille, d.data());
    const size_t longueurNom = strlen(nom);
    // Key, name and its 0, width, height, then exactly width x height x 4
    // bytes; anything else is a stale or damaged item.
    Offscreen *image = nullptr;
    // Checks the length before reading the fixed fields. For "Play/pause.png", 14 characters, at
    // least 4 + 14 + 1 + 8 = 27 bytes are needed, and an image of 50 x 40 makes exactly 8027.
    if (d.size() >= 4 + longueurNom + 1 + 8) {
        uint32_t cleLue;
        int32_t w, h;
        memcpy(&cleLue, d.data(), 4);
        const uint8_t *apresNom = d.data() + 4 + longueurNom + 1;
        memcpy(&w, apresNom, 4);
        memcpy(&h, apresNom + 4, 4);
        // The 0 after the name is tested as well; otherwise a stored name that merely begins with
        // the one asked for would match.
        const Boolean memeNom = memcmp(d.data() + 4, nom, longueurNom) == 0 && d[4 + longueurNom] == 0;
        // The bounds on width and height come before the size product, so the product stays small
        // and the pixel loop can't run past the data. The key must also match, so a caller that
        // changes it gets a miss and can make the icon again.
        if (cleLue == cle && memeNom && w >= 1 && h >= 1 && w <= kTailleIconeDock && h <= kTailleIconeDock &&
            d.size() == 4 + longueurNom + 1 + 8 + (size_t)w * (size_t)h * 4) {
            const Rect r = {0, 0, (int16_t)h, (int16_t)w};
            image = OffscreenCreate(&r);
            if (image) {
                OffscreenCreateAlpha(image);
                // The file holds red, green, blue, opacity; the offscreen
                // blue, green, red, opacity.
                std::vector<uint8_t> bgra((size_t)w * h * 4);
                const uint8_t *rgba = apresNom + 8;
                for (size_t i = 0; i < (size_t)w * h; i++) {
                    bgra[4 * i] = rgba[4 * i + 2];
                    bgra[4 * i + 1] = rgba[4 * i + 1];
                    bgra[4 * i + 2] = rgba[4 * i];
                    bgra[4 * i + 3] = rgba[4 * i + 3];
                }
                OffscreenSetRawData(image, bgra.data());
            }
        }
    }
    // A stale or damaged item is removed, and so is one whose offscreen couldn't be made. The
    // change flag makes the next save drop it from the file too.
    if (!image) {
        RemoveCollectionItem(sIcones, kTagIcone, (int32_t)id);
        sIconesChangees = true;
    }
    return image;
}

void SetIconeCache(uint32_t id, const char *nom, uint32_t cle, Offscreen *image)
{
    if (!sIcones || !nom || !image)
        return;
    sIconesChangees = true;
    const int32_t w = TeloGetPortPhysicalWidth(image), h = TeloGetPortPhysicalHeight(image);
    // Icons larger than kTailleIconeDock aren't stored, which matches the limits applied by
    // GetIconeCache and by the file reader.
    if (w < 1 || h < 1 || w > kTailleIconeDock || h > kTailleIconeDock)
        return;
    const size_t longueurNom = strlen(nom);
    // Same layout as GetIconeCache expects: key, name with its 0, width, height, pixels. The
    // numbers are copied in the machine's own byte order, unlike the item headers of the file,
    // which are big-endian.
    std::vector<uint8_t> d(4 + longueurNom + 1 + 8 + (size_t)w * h * 4);
    memcpy(d.data(), &cle, 4);
    memcpy(d.data() + 4, nom, longueurNom + 1);
    uint8_t *p = d.data() + 4 + longueurNom + 1;
    memcpy(p, &w, 4);
    memcpy(p + 4, &h, 4);
    std::vector<uint8_t> bgra((size_t)w * h * 4);
    OffscreenGetRawData(image, bgra.data());
    uint8_t *rgba = p + 8;
    // Swaps red and blue, the reverse of the loop in GetIconeCache. The two loops must stay
    // matched, or icons would change colour after passing through the cache.
    for (size_t i = 0; i < (size_t)w * h; i++) {
        rgba[4 * i] = bgra[4 * i + 2];
        rgba[4 * i + 1] = bgra[4 * i + 1];
        rgba[4 * i + 2] = bgra[4 * i];
        rgba[4 * i + 3] = bgra[4 * i + 3];
    }
    RemoveCollectionItem(sIcones, kTagIcone, (int32_t)id);
    AddCollectionItem(sIcones, kTagIcone, (int32_t)id, (int32_t)d.size(), d.data());
}

// ---------------------------------------------------------------------------
// DockZoomIconCache.dat

int32_t FiltreCacheZoomDock(TeloCache *source, TeloCache *destination)
{
    if (!source || !destination)
        return 0;
    int32_t retirees = 0;
    // Goes from the oldest entry to the newest, so the destination receives the entries in order
    // of age.
    for (TeloCacheEntry *e = source->oldest; e; e = e->newer) {
        // The key must be eight 32-bit integers, the second and third being the width and height.
        // It is copied into cle rather than read in place, which makes no demand on its alignment.
        Boolean bonne = e->keyLength == 32 && e->key && e->data;
        if (bonne) {
            int32_t cle[8];
            memcpy(cle, e->key, sizeof cle);
            // Uses 64 bits because 32767 x 32767 x 4 is 4294705156, too large for a signed 32-bit
            // integer. An image of 64 x 32 must have exactly 8192 bytes of data.
            const int64_t w = cle[1], h = cle[2];
            bonne = w >= 1 && h >= 1 && w <= 32767 && h <= 32767 && (int64_t)e->dataLength == w * h * 4;
        }
        if (bonne)
            TeloSetCache(destination, e->hash, e->keyLength, e->key, e->dataLength, e->data);
        else
            retirees++;
    }
    return retirees;
}

Boolean LitCacheZoomDock(TeloCache *cache)
{
    char chemin[1200];
    if (!cache || !CheminReglages(kNomCacheZoom, chemin, sizeof chemin))
        return false;
    // The file is loaded into a temporary cache, and only the entries that pass the filter reach
    // the caller's. A failed load leaves the caller's cache as it was. The result tells whether
    // the file loaded, even if the filter then rejected some entries.
    TeloCache *lu = TeloNewCache(0, 0, nullptr);
    if (!lu)
        return false;
    const Boolean ok = TeloLoadCacheFile(chemin, kFormatCacheZoomDock, lu);
    if (ok)
        FiltreCacheZoomDock(lu, cache);
    TeloDisposeCache(lu);
    return ok;
}

Boolean EcritCacheZoomDock(TeloCache *cache)
{
    char chemin[1200];
    return cache && CheminReglages(kNomCacheZoom, chemin, sizeof chemin) &&
           TeloSaveCacheFile(chemin, kFormatCacheZoomDock, cache);
}

// ---------------------------------------------------------------------------
// Freeing

void LibereIconesDock(ElementDock *table)
{
    if (!table)
        return;
    // Releases the images but keeps the rows and the member arrays. Pointers are set to null as
    // they are released, so the table can be given new images or passed here again.
    for (ElementDock *e = table; e->id || e->nom; e++) {
        if (e->image)
            TeloClosePortOffscreen(e->image);
        e->image = nullptr;
        if (e->donneesImage)
            DisposeHandleMem(e->donneesImage);
        e->donneesImage = nullptr;
        if (e->membres)
            for (uint16_t j = 0; j < e->tailleFamille; j++) {
                if (e->membres[j].image)
                    TeloClosePortOffscreen(e->membres[j].image);
                e->membres[j].image = nullptr;
            }
    }
}

void LibereObjetDock(ObjetDock *dock)
{
    if (!dock)
        return;
    // Frees from the inside out, since the cells are reached through the sections and the sections
    // through the groups. The elements and definitions they point to belong to the tables and
    // stay. The list isn't touched: a dock still in it must be taken out with RetireDockListe, or
    // its node would point to freed memory.
    for (int16_t g = 0; g < dock->nbGroupes; g++) {
        GroupeDock &groupe = dock->groupes[g];
        for (int16_t s = 0; s < groupe.nbSections; s++)
            if (groupe.sections[s].cases)
                DisposePtrMem((Ptr)groupe.sections[s].cases);
        if (groupe.sections)
            DisposePtrMem((Ptr)groupe.sections);
    }
    if (dock->groupes)
        DisposePtrMem((Ptr)dock->groupes);
    if (dock->imageBandeau)
        TeloClosePortOffscreen(dock->imageBandeau);
    if (dock->imageBandeauPrecedente)
        TeloClosePortOffscreen(dock->imageBandeauPrecedente);
    if (dock->message)
        DisposePtrMem(dock->message);
    DisposePtrMem((Ptr)dock);
}
