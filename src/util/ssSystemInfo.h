#pragma once
// Facts about the workstation (for the operation and trace logs, the file
// utilities and the settings files), and the warning about low free system
// resources that every base form asks for before it opens.
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TssOSVer;

// Built-in domain aliases for HasAuthority.
constexpr int DOMAIN_ALIAS_RID_ADMINS = 544;
constexpr int DOMAIN_ALIAS_RID_USERS = 545;
constexpr int DOMAIN_ALIAS_RID_GUESTS = 546;
constexpr int DOMAIN_ALIAS_RID_POWER_USERS = 547;

class TssSystemInfo : public TObject {
public:
    TssSystemInfo();
    ~TssSystemInfo() override;
    TssSystemInfo(const TssSystemInfo&) = delete;
    TssSystemInfo& operator=(const TssSystemInfo&) = delete;

    // The user's login name; empty when it cannot be told.
    QString UserName() const;
    // The computer's network name (at most 15 characters, upper case).
    QString ComputerName() const;
    // The system folder and the Windows folder, without a trailing
    // separator. The Windows folder is where old-style settings files lie:
    // the user's configuration folder here; the system folder is the one of
    // the system's programs.
    QString SystemDir() const;
    QString WindowsDir() const;
    // TEMP; when it is not set, TMP; when neither is, the maker's common
    // temporary folder, which is then created.
    QString TempDir() const;
    int NumOfProcessors() const;
    // 8664 on x86-64, 586 on 32-bit x86, 0 otherwise.
    int ProcessorType() const;
    // Memory in bytes; the 32-bit values stop at 4 GB - 1 as the system's
    // 32-bit query did. The page file is the memory the system can commit:
    // physical memory and swap.
    std::uint32_t PhysicalMem() const;
    std::uint32_t TotalPageFile() const;
    std::uint32_t AvailPageFile() const;
    std::uint64_t PhysicalMemEx() const;
    std::uint64_t AvailPhysMemEx() const;
    std::uint64_t TotalPageFileEx() const;
    std::uint64_t AvailPageFileEx() const;
    int ScreenWidth() const;
    int ScreenHeight() const;
    // The input method the session uses (QT_IM_MODULE, else XMODIFIERS'
    // "@im="), and the list of installed ones as far as they can be told:
    // that one.
    QString DefaultIme() const;
    QStringList Imes() const;
    TssOSVer* OSVer() const { return fOsVer.get(); }
    // Whether the user belongs to the built-in alias: administrators (544)
    // are root and the members of the administrative groups ("sudo",
    // "wheel", "admin"); every user is one of the users (545); nobody is a
    // guest (546) or power user (547).
    bool HasAuthority(int CheckAuthority) const;
    // From Vista on: true unless HKEY_LOCAL_MACHINE
    // Software\Microsoft\Windows\CurrentVersion\Policies\System holds
    // "EnableLUA" as an integer or binary value, which then answers.
    bool UACEnabled() const;

private:
    std::unique_ptr<TssOSVer> fOsVer;
};

// (Sender, free resources in percent, show the default box).
using TssSRWOnWarningEvent = std::function<void(TObject* Sender, std::uint16_t FreeSystemResource, bool& DefaultDialog)>;

// The warning about low free system resources.
//
// The system's free resources (its window and drawing heaps) have no
// counterpart here. What the warning protects against is the process
// running out of memory it can address: the free part is the address space
// the process may still take, in percent of its limit (the address-space
// limit of the process); without such a limit nothing runs short, and the
// answer is 100, so the warning never comes without cause.
class TssSystemResourceWarning : public TObject {
public:
    // Threshold 10, or the integer "MinFreeSysRes" of HKEY_LOCAL_MACHINE
    // \Software\Vrm\Common\VendriSa when it is there.
    TssSystemResourceWarning();

    std::uint16_t MinFreeSystemResource() const { return FMinFreeSystemResource; }
    void SetMinFreeSystemResource(std::uint16_t Value) { FMinFreeSystemResource = Value; }
    TssSRWOnWarningEvent OnWarning;

    virtual std::uint16_t GetFreeSystemResource();
    // Below the threshold: OnWarning may clear DefaultDialog; while it is
    // set, the warning box is shown.
    void Check();

    // The text of the box.
    static QString WarningText();

protected:
    // The warning box with an OK button.
    virtual void ShowDefaultDialog();

private:
    std::uint16_t FMinFreeSystemResource = 10;
};

// The program-wide object, made on first use and freed at the end.
TssSystemResourceWarning* ssSystemResourceWarning();
