// The file selector's entry points, answering "cancelled" for now.
#include "WinterFileDialogs.h"

#include "StandardFile.h"

#include <cstring>

extern "C" void WinterGetFileDialog(Point, const char *, const char *, SFReply *reply, void *, void *, void *)
{
    if (reply)
        memset(reply, 0, sizeof *reply);
}

extern "C" Ptr *WinterGetFileFilteredDialog(Point, const char *, const char *, void *, void *, void *)
{
    return nullptr;
}

extern "C" int16_t WinterPutFileDialog(Point, const char *, const char *, const char *, SFReply *reply, void *, void *)
{
    if (reply)
        memset(reply, 0, sizeof *reply);
    return 0;
}

extern "C" Boolean WinterSelectFolderDialog(const char *, char *, void *, void *)
{
    return 0;
}
