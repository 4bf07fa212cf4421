/*
 * Answers each request to load an album entry with false and leaves its arguments unread.
 */
#include "ServicesJukeboxProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean ChargeEntreeAlbum(SDoc *doc, const char *chemin, int16_t entree)
{
    (void)doc;
    (void)chemin;
    (void)entree;
    return false;
}
