#pragma once
// The installation's own heart picture, "BMP/HEART.BMP" in the program
// folder that every test program shares, for the time a screen is made.
// Only suites named among the program-folder suites of tests/CMakeLists.txt
// use it: they never run side by side, and the picture is gone again
// before any other test program could meet it.
#include "shell/QBFolders.h"

#include <QDir>
#include <QImage>
#include <functional>

// Runs Make while the program folder holds Picture as its heart; false when
// the picture could not be put there (Make did not run).
inline bool WithProgramHeart(const QImage& Picture, const std::function<void()>& Make)
{
    const QDir program(GetProgramFolder());
    struct TRemove {
        QDir Folder;
        ~TRemove() { QDir(Folder.filePath(QStringLiteral("BMP"))).removeRecursively(); }
    } remove{program};
    if (!program.mkpath(QStringLiteral("BMP")) || !Picture.save(program.filePath(QStringLiteral("BMP/HEART.BMP")), "BMP"))
        return false;
    Make();
    return true;
}
