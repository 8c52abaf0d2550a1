#include "shell/TLK_EXEINFO.h"

#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"
#include "util/ssStrUtils.h"

TLK_EXEINFORec TLK_EXEINFO;

namespace {

QString CheckedText(const QString& Value, int Max, const QString& Fmt)
{
    const int len = ByteLength(Value);
    if (len > Max)
        throw Exception(Format(Fmt, Max, len));
    return TrimRightZen(Value);
}

const char* const kEBookMenus[] = {"G1_1", "G1_2", "G1_3", "G2_1", "G2_2", "G2_3",
                                   "G3_1", "G3_2", "G4_1", "G4_2", "G5_1"};

bool InList(const TStringList* List, const QString& MenuId)
{
    return List && List->IndexOf(MenuId) >= 0;
}

}  // namespace

TLK_EXEINFORec::TLK_EXEINFORec()
    : UseMenuIdList(new TStringList), OutputMenuIdList(new TStringList), UpdateMenuIdList(new TStringList)
{
}

TLK_EXEINFORec::~TLK_EXEINFORec()
{
    delete UseMenuIdList;
    delete OutputMenuIdList;
    delete UpdateMenuIdList;
}

void TLK_EXEINFORec::SetTradeName(const QString& Value)
{
    FTradeName = CheckedText(Value, 64, QStringLiteral("商号に代入する文字列が長すぎます（最大%Dバイト、文字列%Dバイト）"));
}

void TLK_EXEINFORec::SetComputerName(const QString& Value)
{
    FComputerName = CheckedText(Value, 15, QStringLiteral("コンピュータ名に代入する文字列が長すぎます（最大%Dバイト、文字列%Dバイト）"));
}

void TLK_EXEINFORec::Clear()
{
    UserID.clear();
    LinkCd = -1;
    OfficeCd = 0;
    CompanyCd = 0;
    Version.clear();
    WorkYmd = 0;
    WinLeft = 0;
    WinTop = 0;
    AuthSeq = 0;
    for (QString& p : ExecParams)
        p.clear();
    KwStInpYmd = KwEdInpYmd = KwZengetuYmd = 0;
    KwLinkMode = false;
    ManagementReportMode = false;
    ManagementReportYM = 0;
    DisplayOnlyMode = false;
    PcRole = 2;
    EBookEdition = 0;
    Edition = 2;
    EBookStartYm = 0;
    CompanyCount = 0;
    ConvertAllowed = 1;
    UseMenuIdList->Clear();
    OutputMenuIdList->Clear();
    UpdateMenuIdList->Clear();
    ReportYm = 0;
    LastReadDbFile.clear();
    CompanyGroupCd.clear();
    CloudUserSeq = 0;
    DbServer.clear();
    DbName.clear();
    DbUser.clear();
    DbPassword.clear();
    FormScale.clear();
    WindowState.clear();
    FontName.clear();
    FontColor = 0;
    FontBold = false;
    FontSize = 0;
    FTradeName.clear();
    FComputerName.clear();
}

void InitExeInfo(const QStringList& Params)
{
    TLK_EXEINFO.Clear();
    TLK_EXEINFO.Edition = (!Params.isEmpty() && Params.at(0) == QLatin1String("Q")) ? 4 : 2;
    TLK_EXEINFO.ExecParams[0] = QStringLiteral("MN");
    for (int i = 0; i < 6 && i < Params.size(); ++i)
        TLK_EXEINFO.ExecParams[static_cast<size_t>(i) + 1] = Params.at(i);
}

void InitExeInfoDefaults(TLK_EXEINFORec& Rec)
{
    Rec.FormScale = QStringLiteral("1024");
    Rec.WindowState = QStringLiteral("wsNormal");
    Rec.FontName = QStringLiteral("ＭＳ ゴシック");
    Rec.FontColor = static_cast<int>(clWindowText);
    Rec.FontBold = false;
    Rec.FontSize = 12;
}

bool CanUseMenu(const QString& MenuId)
{
    return TLK_EXEINFO.EBookEdition == 1 || InList(TLK_EXEINFO.UseMenuIdList, MenuId);
}

bool CanUpdateMenu(const QString& MenuId)
{
    return TLK_EXEINFO.EBookEdition != 1 && InList(TLK_EXEINFO.UpdateMenuIdList, MenuId);
}

bool CanOutputMenu(const QString& MenuId)
{
    return TLK_EXEINFO.EBookEdition == 1 || InList(TLK_EXEINFO.OutputMenuIdList, MenuId);
}

bool IsEBookMenu(const QString& MenuId)
{
    for (const char* id : kEBookMenus)
        if (MenuId == QLatin1String(id))
            return true;
    return false;
}

int GetMenuLinkCode(const QString& MenuId)
{
    return IsEBookMenu(MenuId) ? -1 : TLK_EXEINFO.LinkCd;
}

bool IsDisplayOnlyMode()
{
    return TLK_EXEINFO.DisplayOnlyMode || TLK_EXEINFO.ManagementReportMode;
}
