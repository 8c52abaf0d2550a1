#pragma once
// LHA archives through the archiver library UNLHA32.DLL: packing files
// into an archive, unpacking, deleting entries and listing them, for the
// peer packs, the journal link files, the bank-transfer files, the backups
// and the layout packages.
//
// The library is bound once for the process (InitLha32Unit, at the start
// of the program, else at the first use): a missing library is tolerated
// until an operation needs it, which then raises ELhaLoadErr; a library
// without one of its eleven exports raises ELhaAddressErr at the binding.
// The library here is our stand-in (platform/lha/Unlha32.h); it writes and
// reads real LHA archives.
//
// Commands are the command strings of the library, with archive and file
// names as the caller gave them (either path form, see
// platform/win/Drives.h). Results are 0 for success, -1 when the archive
// fails the basic check, -2 when the full check after packing failed, else
// the library's error code (platform/lha/LhaArchive.h).
#include "platform/maker/Library.h"
#include "platform/vcl/Classes.h"

#include <QString>

struct TUnlhaArchive;

enum class TLhaActionMode { LhaUpdate, LhaReplace, LhaNew };
constexpr TLhaActionMode LhaUpdate = TLhaActionMode::LhaUpdate;
constexpr TLhaActionMode LhaReplace = TLhaActionMode::LhaReplace;
constexpr TLhaActionMode LhaNew = TLhaActionMode::LhaNew;

// The library is missing: "UNLHA32.DLL Not Found".
class ELhaLoadErr : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ELhaLoadErr"); }
};

// The library lacks an export; the message is the export's name.
class ELhaAddressErr : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ELhaAddressErr"); }
};

// The archive cannot be opened for a query: "Cannot Open".
class ELhaOpenErr : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ELhaOpenErr"); }
};

// Unit start: loads UNLHA32.DLL by its plain name and binds the eleven
// exports. A missing library leaves the archiver unbound (no exception); a
// missing export raises ELhaAddressErr with its name. Binding again first
// frees the library bound before.
void InitLha32Unit();
// Unit end: frees the library; the next use binds it again.
void DoneLha32Unit();
// Whether the library is bound (binds it first when nobody has yet).
bool Lha32Loaded();
// Whether the library is bound now, binding nothing.
bool Lha32Bound();
// The export of that name; ELhaLoadErr when the library is missing,
// ELhaAddressErr with the name when it lacks the export.
void GetLhaFunc(FARPROC& Func, const char* Name);

class TssLHA32 : public TComponent {
public:
    explicit TssLHA32(TComponent* AOwner = nullptr);
    ~TssLHA32() override;

    const QString& ArcFileName() const { return FArcFileName; }
    // Closes an open query handle and marks the entry list stale.
    void SetArcFileName(const QString& Value);
    const QString& ExtractFolder() const { return FExtractFolder; }
    void SetExtractFolder(const QString& Value) { FExtractFolder = Value; }
    TLhaActionMode ExtractMode() const { return FExtractMode; }
    void SetExtractMode(TLhaActionMode Value) { FExtractMode = Value; }
    TLhaActionMode CompressMode() const { return FCompressMode; }
    void SetCompressMode(TLhaActionMode Value) { FCompressMode = Value; }
    bool CursorMode() const { return FCursorMode; }
    // Only with the library loaded: stores the value and hands it to the
    // library's wait-cursor switch.
    void SetCursorMode(bool Value);
    bool AddDirectory() const { return FAddDirectory; }
    void SetAddDirectory(bool Value) { FAddDirectory = Value; }
    bool BackGroundMode() const { return FBackGroundMode; }
    void SetBackGroundMode(bool Value) { FBackGroundMode = Value; }
    bool FullLzhCheck() const { return FFullLzhCheck; }
    void SetFullLzhCheck(bool Value) { FFullLzhCheck = Value; }

    // Packs the file (or mask) into the archive, which is made when
    // missing; LhaNew leaves an archive that already holds an entry of the
    // file's name alone (result 0).
    int Compress(const QString& filename);
    // Unpacks the entries matching the pattern ("*.*" all) into
    // ExtractFolder.
    int Extract(const QString& filename);
    // Deletes the entries matching the name.
    int Delete(const QString& filename);

    // The entry name at index (from 0), "/" between folders; the list is
    // read once after each change. EStringListError for an index outside
    // it, ELhaOpenErr when the archive cannot be opened.
    QString FileName(int index);
    // -1 when the archive fails the basic check.
    int FileCount();
    int ArcFileSize();
    double Version();

private:
    void* _hwnd = nullptr; // commands are always issued without a window
    TUnlhaArchive* _harc = nullptr;
    QString FArcFileName;
    QString FExtractFolder;
    TLhaActionMode FExtractMode = LhaUpdate;
    TLhaActionMode FCompressMode = LhaUpdate;
    bool FCursorMode = true;
    TStringList FFileNames;
    bool FNeedGetNames = true;
    bool FAddDirectory = false;
    bool FBackGroundMode = false;
    bool FFullLzhCheck = false;

    // ELhaLoadErr without the library; false for a missing archive, else
    // the library's basic check.
    bool CheckArchive();
    void OpenArchive();
    void CloseArchive();
    void GetFileNames();
    int Command(const QString& Cmd);
};
