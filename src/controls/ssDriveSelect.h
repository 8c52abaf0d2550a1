#pragma once
// Choosing a drive and making sure a medium is in it: the drop-down list
// of the machine's drives (TssDriveComboBox, refreshed by itself when a
// medium arrives or leaves, optionally linked to a directory list), the
// drive-selection dialog of the maker's library Hadrimel.DLL
// (TssDriveDialog), and the check that waits while a drive is not ready
// and asks the user to insert or unprotect the medium (TssDriveStatus).
//
// Drive letters are those of the platform's drive table
// (platform/win/Drives.h); a medium that the desktop mounts arrives as a
// drive of its own.
#include "platform/maker/Library.h"
#include "platform/vcl/Controls.h"

#include <QComboBox>
#include <QIcon>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <vector>

class TTimer;
class TssDriveComboBox;
class TssDirectoryListBox;

// The drive types a list shows: bit 0 removable, bit 1 fixed, bit 2
// network, bit 3 CD-ROM (a set held in its bits: 4 is network drives).
enum TssVisibleDriveType : unsigned {
    dcvDRIVE_REMOVABLE = 0,
    dcvDRIVE_FIXED = 1,
    dcvDRIVE_REMOTE = 2,
    dcvDRIVE_CDROM = 3,
};
using TssVisibleDriveTypes = unsigned;
enum TssVisibleDriveType2 : unsigned {
    dcv2DRIVE_REMOVABLE = 0,
    dcv2DRIVE_FIXED = 1,
    dcv2DRIVE_REMOTE = 2,
    dcv2DRIVE_CDROM = 3,
};
using TssVisibleDriveTypes2 = unsigned;
// The set holding one type.
constexpr unsigned dcvSet(unsigned Type) { return 1u << Type; }
constexpr TssVisibleDriveTypes dcvAllTypes = 0x0F;
constexpr TssVisibleDriveTypes dcvDefaultTypes = (1u << dcvDRIVE_REMOVABLE) | (1u << dcvDRIVE_FIXED) | (1u << dcvDRIVE_CDROM);

// One drive of the list.
class TssDrvComboInfo : public TObject {
public:
    TssDrvComboInfo() = default;

    QChar DriveLetter() const { return FDriveLetter; }
    void SetDriveLetter(QChar Value) { FDriveLetter = Value.toUpper(); }
    // The display name: the folder the drive stands for. Writing a new value
    // refills the owning combo box, keeping its current drive.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // The system's drive type; -1 until known.
    int DriveType() const { return FDriveType; }
    void SetDriveType(int Value) { FDriveType = Value; }
    // What the drive object reports: removable, fixed, remote, CD-ROM.
    TssVisibleDriveTypes InternalDriveTypes() const { return FInternalDriveTypes; }
    void SetInternalDriveTypes(TssVisibleDriveTypes Value) { FInternalDriveTypes = Value; }

    QIcon IconHandle;
    TssDriveComboBox* DrvComBox = nullptr;

private:
    friend class TssDriveComboBox;
    QChar FDriveLetter;
    QString FText;
    bool FVisible = true;
    int FDriveType = -1;
    TssVisibleDriveTypes FInternalDriveTypes = 0;
};

using TssDrvChgEvent = std::function<void(QChar chgdrv)>;

// The message a hook receives: WM_DEVICECHANGE with the event
// (DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE) and the volume's unit mask.
struct TMessage {
    unsigned Msg = 0;
    unsigned WParam = 0;
    Cardinal UnitMask = 0;
    bool Handled = false;
};

class TssDriveComboBox : public TWinControlT<QComboBox> {
public:
    explicit TssDriveComboBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssDriveComboBox() override;

    int DriveCount() const { return FDriveCount; }
    // All drives, visible or not, in letter order.
    TssDrvComboInfo* Drives(int Index) const;
    TssDrvComboInfo* GetDrives(int Index) const { return Drives(Index); }
    // Puts Value (which the list then owns) in place of the entry at Index:
    // it takes over that entry's letter, types, icon and owner link; the
    // old entry is freed and the items are refilled.
    void SetDrives(int Index, TssDrvComboInfo* Value);

    // The current drive letter; a null QChar for none.
    QChar Drive() const { return FDrive; }
    // Selects the letter's entry when it is visible (a null QChar clears
    // the selection), moves a linked directory list to the drive's root
    // when it is on another drive, and fires OnChange. Nothing when the
    // current item already has that letter.
    void SetDrive(QChar Value);
    // Index into Drives of the current item; -1 for none.
    int DriveIndex() const;
    int GetDriveIndex() const { return DriveIndex(); }
    // Makes a visible entry current (no OnChange).
    void SetDriveIndex(int Value);

    TssVisibleDriveTypes VisibleDriveType() const { return FVisibleDriveType; }
    virtual void SetVisibleDriveType(TssVisibleDriveTypes Value);

    TssDirectoryListBox* DirList() const { return FDirList; }
    void SetDirList(TssDirectoryListBox* Value);
    int DropDownWidth() const { return FDropDownWidth; }
    // 0: the control's width.
    void SetDropDownWidth(int Value);

    // The texts of the listed items, in order.
    QStringList Items() const;

    TssDrvChgEvent OnDriveChange;
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

    virtual void BuildDriveList();
    virtual void RefreshItems(int Index);
    // The application's device-change messages (registered at creation).
    virtual void MainWindowHook(TMessage& Message);
    // Every second after a device change until the changed drive settled.
    void DriveChangeTimer();

    // The display name (the local folder the letter stands for) and icon of
    // a drive root; false when the drive does not exist.
    static bool GetDriveDisplay(QChar Letter, QString& Text, QIcon& Icon);

    // Device-change state.
    QChar cChgDrive;
    int iChgDriveType = -1;
    QString PrevText;
    qint64 StartTime = 0;
    qint64 EndTime = 0;  // deadline of the change (tick count, ms)
    TTimer* tmChangeDrive = nullptr;

    // Called by the directory list when its directory moved: the current
    // drive follows silently.
    void FollowDirectory(QChar Letter);

protected:
    void showPopup() override;
    void changeEvent(QEvent* e) override;
    // The closed list shows the focus as the other lists do.
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<TssDrvComboInfo*> FDrives;
    int FDriveCount = 0;
    QChar FDrive;
    TssVisibleDriveTypes FVisibleDriveType = dcvDefaultTypes;
    TssDirectoryListBox* FDirList = nullptr;
    int FDropDownWidth = 0;
    std::vector<int> FItemEntries; // the entry of each listed item
    int FHookId = 0;
    bool FisAboveWinXP = true;
    bool FRefilling = false;

    friend class TssDrvComboInfo;
    friend class TssDirectoryListBox;
    void FreeDrives();
    TssDrvComboInfo* MakeEntry(QChar Letter) const;
    int EntryOf(QChar Letter) const;
    void Refill();
    void MoveDirList(QChar Letter);
    void ItemChosen(int Item);
    void UpdateItemHeight();
};

// A directory list: the levels of the current folder from its drive's root
// and, below them, its subfolders; double-click or Enter opens one.
// Linked to a drive combo box, it makes the combo follow its drive.
class TssDirectoryListBox : public TWinControlT<QListWidget> {
public:
    explicit TssDirectoryListBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssDirectoryListBox() override;

    // The folder in the Windows form when it has one.
    const QString& Directory() const { return FDirectory; }
    void SetDirectory(const QString& Value);
    // The letter of the folder's drive; a null QChar when it has none.
    QChar Drive() const;
    void SetDrive(QChar Value);

    TNotifyEvent OnChange;
    TssDriveComboBox* DrvComb = nullptr;

protected:
    // Fires OnChange; the linked combo box follows.
    virtual void Change();
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString FDirectory;
    QStringList FPaths; // the folder of each item
    void Fill();
    void OpenItem(int Row);
};

// The error of the drive dialog.
class ErrRaise : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ErrRaise"); }
};

// The drive-selection dialog of Hadrimel.DLL.
class TssDriveDialog : public TComponent {
public:
    explicit TssDriveDialog(TComponent* AOwner = nullptr);

    QString Title;
    QString Msg;
    QString DRVCmbTitle;
    TssVisibleDriveTypes2 VisibleDriveTypes = dcvDefaultTypes;
    QString InitialDRV;
    const QString& SelectDRV() const { return FSelectDRV; }

    // 1 with the chosen letter in SelectDRV, 2 when cancelled. Raises
    // ErrRaise when the library or both of its exports are missing.
    int Execute();

private:
    QString FSelectDRV;
    bool FRewrite = false;
};

// Checks a drive for reading or writing, waits while it is not ready and
// asks the user (unless Quiet) to insert or unprotect the medium.
class TssDriveStatus : public TComponent {
public:
    explicit TssDriveStatus(TComponent* AOwner = nullptr);

    bool Quiet = false;
    int RetryCount = 8;
    // The wait between two attempts on a drive that is not ready.
    int RetryInterval = 1000;
    // The Windows error of the last check; 0 for success.
    Cardinal ErrorCode = 0;
    QString ErrorMsgString() { return GetErrorMsgString(); }

    // The media check of the drive object; the system error, else 0.
    virtual Cardinal CheckMedia(QChar drive);
    virtual Cardinal CheckMediaWrite(QChar drive);
    // CheckMediaWrite (mode not 0) or CheckMedia, again after RetryInterval
    // while the drive is not ready, at most RetryCount times (at least
    // once), under the hourglass cursor.
    virtual Cardinal CheckWithRetry(QChar drive, int mode);
    // The question box: 2 for Cancel, 4 for Retry.
    virtual int AskDrive(const QString& text);
    virtual QString GetErrorMsgString();
    // Mode 0 checks reading, any other writing; asks on failure until the
    // drive is fine or the user cancels. True when ErrorCode is 0.
    virtual bool DrvCheck(QChar drive, int mode);
    virtual bool DrvReadCheck(QChar drive);
    virtual int DrvErrorDlg(QChar drive);
    virtual int DrvNotFormatDlg(QChar drive);
    virtual int DrvNotReadyDlg(QChar drive);
    virtual int DrvProtectedDlg(QChar drive);

    // The text of each question.
    static QString NotReadyText(QChar drive);
    static QString ProtectedText(QChar drive);
    static QString NotFormatText(QChar drive);
    static QString ErrorText(QChar drive);
};

// ---- Hadrimel.DLL ------------------------------------------------------
// Stand-in for the maker's drive-selection library, with the two exports
// the drive dialog calls: a dialog with the caption, the message, a drive
// list of the given types (bit 0 removable, 1 fixed, 2 network, 3 CD-ROM)
// under its caption, OK and Cancel. Texts come in the file-name encoding
// (UTF-8 here); the result is 0 for Cancel, else the letter's number from
// 1 for A. Install it with InstallLibrary (platform/maker/Library.h) in the
// common program folder under HadrimelFileName.
inline constexpr char HadrimelFileName[] = "Hadrimel.DLL";
class QScreen;
using TSelDiskComboEX4MD = int (*)(QScreen* Monitor, const char* Title, const char* Msg, const char* DrvCmbTitle,
                                   int DriveTypes, int Rewrite, const char* InitialDrv);
using TSelDiskComboEX = int (*)(const char* Title, const char* Msg, const char* DrvCmbTitle, int DriveTypes,
                                int Rewrite, const char* InitialDrv);
std::vector<TLibraryExport> HadrimelExports();
