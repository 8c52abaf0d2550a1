#pragma once
// Bitmaps of the maker's resource library (Quenbar.DLL) by name.
//
// The library lies outside the system; the program carries a stand-in of
// its own that draws the bitmaps the controls ask for (the message bar's
// heart, spade and drill-down marker, in a small and a large set). The
// stand-in is installed in the common program folder the first time a
// bitmap is asked for, so the library is found where it always was.
#include "platform/maker/Library.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// The bitmap of that name from "\Quenbar.DLL" in the common program folder
// (TssCommonFolder's bin folder). On the first call the library is loaded
// and kept for the life of the program. A null image (no handle) when the
// library failed to load, the name is empty or the library has no such
// bitmap; never an exception. The caller owns the image.
QImage LoadResourceBitmap(const QString& ResName);

// Frees the library that LoadResourceBitmap keeps (done at the program's
// end); the next call loads it again.
void FreeResourceBitmapLibrary();

// Installs the program's stand-in of the resource library as
// Folder/Quenbar.DLL (LoadResourceBitmap does it once for the common
// program folder).
void InstallResourceBitmapLibrary(const QString& Folder);

// The bitmap names the stand-in answers (without regard to case).
QStringList ResourceBitmapNames();
// The stand-in's exports: "BITMAP:<name>" for each of those names, each
// answering the bitmap as PNG bytes (the resource convention of the
// stand-in libraries, TssResourceExport). Whoever installs one stand-in of
// the library for several kinds of resources merges these in.
std::vector<TLibraryExport> ResourceBitmapExports();
