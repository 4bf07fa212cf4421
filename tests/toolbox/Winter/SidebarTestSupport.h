// Fixtures of the file selector's remembered lists, settings file and
// sidebar tests: path lists made and read back, the bytes of the file's
// parts, and a request whose settings file lies in the test's folder.
#pragma once

#include "SelectorTestSupport.h"

#include <cstdio>

namespace selectortest {

inline std::vector<std::string> Paths(Handle list)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < PathListCount(list); i++)
        out.push_back(PathListPath(list, i) ? PathListPath(list, i) : "");
    return out;
}

inline Handle ListOf(const std::vector<std::string> &paths)
{
    Handle list = nullptr;
    NewPathList(&list);
    for (const std::string &p : paths)
        InsertPathListEntry(list, p.c_str(), PathListCount(list));
    return list;
}

inline std::string Word(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }

inline std::string PathListBytes(const std::vector<std::string> &paths)
{
    std::string s = Word((int)paths.size());
    for (const std::string &p : paths)
        s += Word((int)p.size()) + p;
    return s;
}

inline void WriteBytes(const std::string &path, const std::string &bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
}

// The fixed part after the lists, every item at its default but those given.
struct PrefsTail {
    int widths[6] = {220, 40, 100, 100, 200, 400};
    int order[6] = {0, 1, 2, 3, 4, 5};
    int sortKey = 0, rowHeight = 24, cellSize = 134, previewWidth = 300, sidebarWidth = 200;
    std::string Bytes() const
    {
        std::string s;
        for (int i = 0; i < 6; i++)
            s += Word(widths[i]) + Word(order[i]);
        s += Word(sortKey) + std::string(2, '\0');
        s += Word(10) + Word(20) + Word(610) + Word(420);
        s += Word(0) + Word(rowHeight) + Word(cellSize) + Word(previewWidth) + Word(sidebarWidth);
        s += std::string("\1\1\0\0\1\0", 6) + Word(48) + std::string(22, '\1') + std::string("\1\1\1\1", 4);
        s += std::string("\1\1\0\1\1\0", 6);
        return s;
    }
};

// A request whose settings file lies in the test's folder; the lists are
// made empty as a run makes them.
struct Prefs : Request {
    std::string file = TestPath("selector.pref");
    explicit Prefs(const std::string &folder = TestPath("")) : Request(folder, kSelectorIconView)
    {
        SetSelectorPrefPath(file.c_str());
        ResetRecentFolders();
        ResetFavorites();
        DisposeOpenFolders();
    }
    ~Prefs()
    {
        DisposeRecentFolders();
        DisposeFavorites();
        DisposeSidebar();
        DisposeDriveCache();
        SetSelectorPrefPath(nullptr);
    }
    void Read(const std::string &bytes)
    {
        WriteBytes(file, bytes);
        ResetRecentFolders();
        ResetFavorites();
        ReadSelectorPrefs(&r);
    }
};

} // namespace selectortest
