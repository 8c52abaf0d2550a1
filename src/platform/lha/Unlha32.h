#pragma once
// Stand-in for UNLHA32.DLL, the LHA archiver library: the program loads it
// like the DLL (platform/maker/Library.h) from the program folder and binds
// its eleven exports. The archives it writes and reads are real LHA
// archives that other programs read (platform/lha/LhaArchive.h).
//
// Texts cross the export boundary as zero-terminated strings in the file
// name encoding of the system (UTF-8 here), so that every path stays
// usable; names inside the archives are code page 932. Paths may be given
// in the Windows form ("C:\...", "\\server\share\...") or the local form;
// they are mapped through the drive table (platform/win/Drives.h).
//
// The command line of Unlha: words separated by blanks, a word in double
// quotes may hold blanks (a "\" before the closing quote is part of the
// word). Switches begin with "-"; the first other word is the command, the
// next the archive; for "e" and "x" a word ending in "\" or "/" is the
// target folder; the other words are file names or masks.
//   a  add files, replacing entries of the same name
//   u  add files that are new or newer than their entries
//   d  delete the matching entries
//   e  unpack the matching entries (without their folders unless -x1)
//   x  unpack with folders
//   t  test every entry against its CRC
// Switches that decide something here: -c0 (unpack: replace a file only by
// a newer entry; the default), -c1 or -c (replace always), -jn (never
// replace), -x1 (unpack with folders), -d1 (pack folders with everything
// below them, names relative to the folder given). Switches about windows,
// messages, questions and settings (-y -+ -n -m1 -jsb -jf0 and the like)
// change nothing here: nothing is ever asked or shown.
#include "platform/maker/Library.h"

#include <cstdint>
#include <vector>

inline constexpr char Unlha32FileName[] = "UNLHA32.DLL";

// The handle of an archive opened for queries; nullptr is none.
struct TUnlhaArchive;
using HARC = TUnlhaArchive*;

// Longest entry name of the entry record, in characters.
constexpr int FNAME_MAX32 = 512;

// The entry record that UnlhaFindFirst/UnlhaFindNext fill.
struct TIndividualInfo {
    Cardinal dwOriginalSize = 0;
    Cardinal dwCompressedSize = 0;
    Cardinal dwCRC = 0;
    unsigned uFlag = 0;
    unsigned uOSType = 0;
    Word wRatio = 0;       // compressed size in per mille of the original
    Word wDate = 0;        // DOS date and time of the entry (local time)
    Word wTime = 0;
    char szFileName[FNAME_MAX32 * 3 + 1] = {}; // the stored path, UTF-8, "/" between folders
    char szAttribute[8] = {};
    char szMode[8] = {};   // the method, "-lh5-"
};

// Check modes of UnlhaCheckArchive.
constexpr int CHECKARCHIVE_RAPID = 0;
constexpr int CHECKARCHIVE_BASIC = 1;
constexpr int CHECKARCHIVE_FULLCRC = 2;

// Export types, in the order the program binds them.
using TUnlha = int (*)(void* hWnd, const char* CmdLine, char* Output, Cardinal Size);
using TUnlhaCheckArchive = int (*)(const char* ArcFile, int Mode);
using TUnlhaGetFileCount = int (*)(const char* ArcFile);
using TUnlhaSetCursorMode = int (*)(int CursorMode);
using TUnlhaOpenArchive = HARC (*)(void* hWnd, const char* ArcFile, Cardinal Mode);
using TUnlhaCloseArchive = int (*)(HARC hArc);
using TUnlhaFindFirst = int (*)(HARC hArc, const char* WildName, TIndividualInfo* Info);
using TUnlhaFindNext = int (*)(HARC hArc, TIndividualInfo* Info);
using TUnlhaGetArcFileName = int (*)(HARC hArc, char* Buffer, int Size);
using TUnlhaGetArcFileSize = Cardinal (*)(HARC hArc);
using TUnlhaGetVersion = Word (*)();

// The version of this library times 100.
constexpr Word UNLHA32_VERSION = 100;

// The exports in their order: Unlha, UnlhaCheckArchive, UnlhaGetFileCount,
// UnlhaSetCursorMode, UnlhaOpenArchive, UnlhaCloseArchive, UnlhaFindFirst,
// UnlhaFindNext, UnlhaGetArcFileName, UnlhaGetArcFileSize, UnlhaGetVersion.
//
// - Unlha: 0, or the error code of LhaArchive.h; with an output buffer the
//   message of the command is written there (cut to Size, terminated).
// - UnlhaCheckArchive: non-zero for a sound archive (modes above; the rapid
//   mode checks as the basic one).
// - UnlhaGetFileCount: the number of entries, -1 for no archive.
// - UnlhaOpenArchive: nullptr when the file is missing or not an archive.
// - UnlhaFindFirst/Next: 0 with an entry, -1 when there is none left, else
//   an error code. The mask as LhaEntryMatches takes it ("*.*" all).
// - UnlhaGetArcFileName: 0 and the name, or an error code.
// - UnlhaGetArcFileSize: the size of the opened archive's file when it was
//   opened; 0xFFFFFFFF for a handle that is not open.
std::vector<TLibraryExport> Unlha32Exports();

// Installs the stand-in in the program folder, once per process; the
// archiver unit calls it before it binds the library, so a test that took
// the library away (UninstallLibrary) keeps it away.
void InstallUnlha32Library();
