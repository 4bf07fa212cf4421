// boxdump FILE: a jukebox list file read as the program reads it (older
// versions upgraded) and printed one field a line: the settings, the 22
// columns, then each entry with its mixer records. Exit status 1 when the
// file is not a list the program opens.
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "PlugInMixer.h"

#include <cstdio>
#include <cstring>

namespace {

// Settings come out as one key and value a line; the window line holds left, top, right and bottom
// together. The other overload prints the entries.
void Affiche(const ListeJukebox &l)
{
    printf("count %d\nkaraoke %d\nrepeat %d\nshuffle %d\nintro %d\neditLock %d\nspareFlag %d\n", l.count, l.karaoke,
           l.repeat, l.shuffle, l.intro, l.editLock, l.spareFlag);
    printf("sortKind %d\nsortDirection %d\nselectedRow %d\nsequenceMode %d\npause %d\n", l.sortKind, l.sortDirection,
           l.selectedRow, l.sequenceMode, l.pause);
    printf("viewerOpen %d\nlistWidth %d\nviewerWidth %d\nwindow %d %d %d %d\n", l.viewerOpen, l.listWidth,
           l.viewerWidth, l.windowRect.left, l.windowRect.top, l.windowRect.right, l.windowRect.bottom);
    // Hidden columns are printed too, so the numbers are array positions from 0.
    for (int i = 0; i < kNbColonnesJukebox; i++)
        printf("column %d shown %d kind %d width %d\n", i, l.columns[i].shown, (int)l.columns[i].kind,
               l.columns[i].width);
}

// The caller passes the row number, which serves just as the heading; the indented lines below it
// belong to that entry.
void Affiche(int16_t ligne, const EntreeJukebox &e)
{
    printf("entry %d\n", ligne);
    printf("  fileName %s\n  folder %s\n  relativeFolder %s\n  present %d\n", e.fileName, e.folder, e.relativeFolder,
           e.present);
    printf("  itemIndex %d\n  itemTitle %s\n", e.itemIndex, e.itemTitle);
    // Going through uint16_t first keeps a negative docVersion to four hex digits: -1 gives
    // 0xFFFF, not 0xFFFFFFFF.
    printf("  infoDate %u\n  docVersion 0x%04X\n  duration %d\n  fileSize %d\n  workTime %d\n", e.infoDate,
           (unsigned)(uint16_t)e.docVersion, e.duration, e.fileSize, e.workTime);
    printf("  hasLyrics %d\n  protected %d\n  categories %08X %08X %08X\n", e.hasLyrics, e.protected_,
           e.categories[0], e.categories[1], e.categories[2]);
    printf("  title %s\n  author %s\n  comment %s\n  webPage %s\n  email %s\n  album %s\n", e.title, e.author,
           e.comment, e.webPage, e.email, e.album);
    printf("  note %s\n  barSequence %s\n", e.note, e.barSequence);
    printf("  textColour %d\n  markCount %d\n  markKind %d\n  soundBaseEdition %d\n  originCode %08X\n", e.textColour,
           e.markCount, e.markKind, e.soundBaseEdition, e.originCode);
    // With a count of 0 the loop is skipped and the mixer handle is not dereferenced here.
    const int32_t n = NbEntreesMixer(e.mixer);
    for (int32_t k = 0; k < n; k++) {
        // The handle is dereferenced again on each turn, and the reference lasts for one printf.
        // Quotes in the output keep empty names visible.
        const EntreeMixer &m = ((const EntreeMixer *)*e.mixer)[k];
        printf("  mixer %d index %u staff %d name \"%s\" display \"%s\" volume %u pan %u muted %u saved %u %u %u\n", k,
               m.index, m.staffId, m.staffName, m.displayName, m.volume, m.pan, m.muted, m.savedVolume, m.savedPan,
               m.savedMuted);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Status 2 marks wrong usage, apart from 1 for a refused file.
    if (argc != 2) {
        fprintf(stderr, "usage: boxdump FILE\n");
        return 2;
    }
    ListeJukebox *liste = GetListeJukebox();
    // The dump starts after a successful read, so a refused file yields no partial listing.
    if (!LitListeJukebox(nullptr, argv[1], liste)) {
        fprintf(stderr, "boxdump: %s is not a jukebox list this program opens\n", argv[1]);
        return 1;
    }
    Affiche(*liste);
    // Rows run from 0 to count - 1; an empty list prints its settings and columns alone.
    for (int16_t i = 0; i < liste->count; i++)
        Affiche(i, *GetEntreeJukebox(liste, i));
    // Stays after the loop, which still reads entries from this same list.
    InitListeJukebox(liste);
    return 0;
}
