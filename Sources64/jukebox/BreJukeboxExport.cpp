// The jukebox's text export. The text is built whole in memory, then
// handed to the safe text writer (a new file beside the target, every
// write, the flush and the close checked, then a rename), so a failed
// export leaves the previous file untouched. Main thread only.
#include "BreJukeboxExport.h"

#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "BreOuvreSauve.h"
#include "Memory.h"
#include "Preferences.h"
#include "TeloStrings.h"

#include <cstring>

namespace {

enum { kCurseurOccupe = 39, kCurseurNormal = 40, kEncodageUTF8 = 4, kTailleChamp = 2048 };

static const OSType kTagTexteExport = TELO_FOURCC('t', 'e', 'x', 't');

// Kinds that give no field at all: row number, protected, marks, edition,
// version.
Boolean GenreExporte(int32_t genre)
{
    return genre >= 1 && genre <= 21 && genre != 14 && genre != 15 && genre != 16 && genre != 20;
}

} // namespace

std::string TexteExportJukebox(const ListeJukebox *liste)
{
    std::string texte;
    for (int16_t i = 0; i < liste->count; i++) {
        const EntreeJukebox *e = GetEntreeJukebox(const_cast<ListeJukebox *>(liste), i);
        for (int p = 1; p < kNbColonnesJukebox; p++) {
            const ColonneJukebox &c = liste->columns[p];
            if (!c.shown || !GenreExporte(c.kind))
                continue;
            char champ[kTailleChamp] = "";
            if (c.kind == 5)
                snprintf(champ, sizeof champ, "%s", e->hasLyrics ? (liste->karaoke ? "L" : ".") : "");
            else
                TexteColonneEntree(e, (int16_t)c.kind, true, champ, sizeof champ);
            strpurge(champ);
            for (char *q = champ; *q; q++)
                if (*q == '\t' || *q == '\r' || *q == '\n')
                    *q = ' ';
            texte += champ;
            texte += '\t';
        }
        texte += '\n';
    }
    return texte;
}

Boolean ExporteListeTexte(const char *chemin)
{
    SetCurseur(kCurseurOccupe);
    const std::string texte = TexteExportJukebox(GetListeJukebox());
    Boolean ecrit = false;
    // The writer takes a handle; an empty list still writes its file.
    Handle h = NewHandleMem((Size)texte.size() + 1, kTagTexteExport);
    if (h) {
        memcpy(*h, texte.c_str(), texte.size() + 1);
        RetailleHandle(h, (Size)texte.size());
        ecrit = SauveFichierTexte(chemin, h, kEncodageUTF8, Prefs.SaveTexteCharSet);
        DisposeHandleMem(h);
    }
    if (!ecrit)
        Collapse("Can't open '%s' for writing", chemin ? chemin : "");
    SetCurseur(kCurseurNormal);
    return ecrit;
}
