#include "BrePagesWeb.h"

#include "Preferences.h"

namespace {

enum { kMenuAssistanceWeb = 1011, kMenuSiteWeb = 142, kItemForum = 11 };

// The maker's home, forum, resources and tunes pages: none is known.
const char *const kPagesSite[4] = {"", "", "", ""};

} // namespace

const char *AdressePageWebMenu(int16_t menu, int16_t item)
{
    if ((menu == kMenuAssistanceWeb || menu == kMenuSiteWeb) && item == kItemForum)
        return Prefs.PageForumUtilisateurs;
    if (menu == kMenuSiteWeb && item >= 2 && item <= 5)
        return kPagesSite[item - 2];
    return "";
}
