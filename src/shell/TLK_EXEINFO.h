#pragma once
// TLK_EXEINFO: the one session record of the running program - who is
// logged in with which rights, which company is open, the edition and PC
// role, where the database lives, the command-line parameters. Created
// empty at program start (InitExeInfo), filled by the company start steps
// and the login, read everywhere as the global TLK_EXEINFO.
#include "platform/vcl/Classes.h"

#include <QString>
#include <array>
#include <memory>

class TLK_EXEINFORec {
public:
    TLK_EXEINFORec();
    ~TLK_EXEINFORec();
    TLK_EXEINFORec(const TLK_EXEINFORec&) = delete;
    TLK_EXEINFORec& operator=(const TLK_EXEINFORec&) = delete;

    // Id of the logged-in user (QB_PSWDMSTR.USER_ID); empty before the login.
    QString UserID;
    // The user's access group (LINK_CD); -1 = every master row.
    int LinkCd = -1;
    int OfficeCd = 0;
    // Open company 0..999 (its registry section is the code as three digits).
    int CompanyCd = 0;
    QString Version;
    // Working date yyyymmdd ("本日の日付").
    int WorkYmd = 0;
    int WinLeft = 0;
    int WinTop = 0;
    // Role of the logged-in user (AUTH_SEQ).
    int AuthSeq = 0;
    // 0: program kind ("MN", "QB2" once a company is open); 1..6: command-line
    // parameters (5, 6 replaced by the login); 7: start mode from the
    // accounting product.
    std::array<QString, 8> ExecParams;
    int KwStInpYmd = 0;
    int KwEdInpYmd = 0;
    int KwZengetuYmd = 0;
    bool KwLinkMode = false;
    bool ManagementReportMode = false;
    // The month (yyyymm) the top-management mode was started on, 0 when
    // none was handed over: the analysis screens and the balance list take
    // it in place of the current month. Nothing in this program switches
    // the mode on; it is read only.
    int ManagementReportYM = 0;
    // Slips are only looked at: the slip screens hide the partner's balance
    // and the ledger print state and offer no correction or deletion. The
    // management-strategy mode is always such a mode (IsDisplayOnlyMode).
    bool DisplayOnlyMode = false;
    // 1 peer PC, 0 main PC with the peer exchange set up, 2 main PC without.
    int PcRole = 2;
    // 1 = electronic-books viewer: every menu usable and outputtable, none
    // updatable.
    int EBookEdition = 0;
    // 2 standalone, 4 server (first parameter "Q").
    int Edition = 2;
    int EBookStartYm = 0;
    int CompanyCount = 0;
    // 0 while a restore runs, else 1: the data conversion step of the
    // 2015-06 data runs only with 1 (and outside the electronic-books
    // edition).
    int ConvertAllowed = 1;
    TStringList* UseMenuIdList = nullptr;
    TStringList* OutputMenuIdList = nullptr;
    TStringList* UpdateMenuIdList = nullptr;
    int ReportYm = 0;
    QString LastReadDbFile;
    QString CompanyGroupCd;
    int CloudUserSeq = 0;
    QString DbServer;
    QString DbName;
    QString DbUser;
    QString DbPassword;

    // Display defaults of the screens (InitExeInfoDefaults).
    QString FormScale;
    QString WindowState;
    QString FontName;
    int FontColor = 0;
    bool FontBold = false;
    int FontSize = 0;

    // At most 64 Shift-JIS bytes; a longer text raises Exception
    // ("商号に代入する文字列が長すぎます（最大%Dバイト、文字列%Dバイト）"),
    // trailing full- and half-width blanks are trimmed.
    const QString& TradeName() const { return FTradeName; }
    void SetTradeName(const QString& Value);
    // At most 15 bytes, same rules ("コンピュータ名に代入する…").
    const QString& ComputerName() const { return FComputerName; }
    void SetComputerName(const QString& Value);

    // Names other screens use for the same values.
    int& PeerState() { return PcRole; }
    int& ProcessingDate() { return WorkYmd; }
    int& WorkingDate() { return WorkYmd; }

    // Back to the state of program start: all empty, LinkCd -1, empty
    // rights lists, ConvertAllowed 1.
    void Clear();

private:
    QString FTradeName;
    QString FComputerName;
};

extern TLK_EXEINFORec TLK_EXEINFO;

// Program start: clears the record, takes the edition from the first
// parameter ("Q" -> 4, else 2), ExecParams 0 "MN", 1..6 from Params
// (Params[0] is parameter 1).
void InitExeInfo(const QStringList& Params);
// Display defaults: scale "1024", "wsNormal", ＭＳ ゴシック, clWindowText,
// not bold, size 12.
void InitExeInfoDefaults(TLK_EXEINFORec& Rec);

// Rights of the logged-in role for a menu id ("A2_1" ...). In the
// electronic-books edition every menu is usable and outputtable, none
// updatable.
bool CanUseMenu(const QString& MenuId);
bool CanUpdateMenu(const QString& MenuId);
bool CanOutputMenu(const QString& MenuId);
// The electronic-book menu ids "G1_1" ... "G5_1".
bool IsEBookMenu(const QString& MenuId);
// -1 for electronic-book menus, else the user's access group.
int GetMenuLinkCode(const QString& MenuId);
// The display-only mode of the program (DisplayOnlyMode, or the
// management-strategy mode).
bool IsDisplayOnlyMode();
