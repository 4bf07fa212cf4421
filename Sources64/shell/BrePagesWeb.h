// The web pages the menus open: Help > Users' Forum (the "UsersForumPage"
// setting) and the maker's pages of menu 142, whose addresses are not
// known. An item whose page has no address is greyed. Main thread only.
#pragma once

#include "TeloTypes.h"

// The address a menu item opens (menu 1011 item 11, menu 142 items 2 to 5
// and 11), "" for none.
const char *AdressePageWebMenu(int16_t menu, int16_t item);
