#pragma once
// Common helpers of the program family: key lookups with the menu caption
// tables, which program of the family is running, the edition's name in
// captions, the form scale, and the parameters for the maker's outside
// programs.
#include <QList>
#include <QString>
#include <QStringList>

class TStringList;

// The value paired with the first key equal to Key; 0 when none (or when
// the lists differ in length past the key).
int LookupByKey(const QString& Key, const QStringList& Keys, const QList<int>& Values);

// The basic-information table: "H5_1" .. "H5_4" (company information,
// company bank accounts, system control information, "消費税情報") and their
// menu numbers, 41 .. 44 in edition 2, 51 .. 54 in edition 4.
const QStringList& BasicInfoMenuIds();
const QList<int>& BasicInfoMenuNos(int Edition);

// The menu caption tables: the number a menu id shows within its tab of the
// main menu in the running edition (TLK_EXEINFO.Edition; edition 2 numbers
// the stock, company and basic-list groups anew, edition 4 the monthly
// update and the data reading); 0 for an id the menu does not show.
int GetMenuCaptionNo(const QString& MenuId);
int GetMenuCaptionNo(const QString& MenuId, int Edition);
// The caption text without its number ("得意先の確認･登録･削除"); H6_3 holds
// "%S" for the category name. Empty for an unknown id.
QString GetMenuCaptionText(const QString& MenuId);

// The kind of the running program by its file name: 1 qbmainO, 2 qbmainS,
// 3 qbmainU, 4 WGN_KT, 5 WGN_QB4S, 6 QBSVEXEC / QBSVALBK, 0 otherwise (the
// programs of this system).
int GetProgramVariant();
// The same for a program file name (with or without folder and extension).
int GetProgramVariantOf(const QString& ProgramFile);
// The menu id whose rights apply in a variant program ("H6_3" -> "C1",
// "H6_2" -> "C2", "H6_1" -> "C3", "H4_1" -> "C6" ...); MenuId itself in the
// programs of this system and for ids without a variant id.
QString GetVariantMenuId(const QString& MenuId);

// Edition 4: "QB2" -> "QB4" and "ＱＢ２" -> "ＱＢ４" ("QB3"/"ＱＢ３" for the
// third-edition kind, [Control] "SysKnd" = "3"); other editions: unchanged.
QString ApplyEditionName(const QString& Text);
// "ＱＢ４クラウドの改訂内容" (cloud), "ＱＢ４の改訂内容" (edition 4),
// "ＱＢ２・ＱＢ３の改訂内容".
QString GetRevisionNoticeTitle();
// Value x [Control] "Form.Scale" / 1024 (1024 when missing or not a
// positive number), rounded.
int ScaleByFormScale(int Value);
// [Control] "Form.Scale" as a number: 1024 when missing or invalid.
int GetFormScale();
// The free-resource threshold: [Control] "CheckRes", 10 when missing or no
// number.
int GetCheckResThreshold();

// The command line for the maker's outside programs: every value in double
// quotes followed by one blank:
//   mode, work folder, office code "%.5d", company code "%.3d", login user,
//   size ([Control] "Form.Scale" "1536" -> 3, "1280" -> 2, else 1),
//   bold ("Font.FsBold" "1" -> 2, else 1), window ("WindowState"
//   "wsMaximized" -> 2, else 1), "$00000000", "UTF8", output right 1 / 0.
QString BuildLaunchParams(const QString& ExecMode, const QString& WorkFolder, bool CanOutput);

// The Windows version tests the start steps ask, answered for the system
// the program runs on (util/ssOSVer.h: a current workstation Windows unless
// the registry says otherwise).
bool IsNTServer();
// An NT-5 workstation (2000, XP) or a later Windows.
bool IsWin2000OrLater();
bool IsNT5Workstation();
bool IsAboveWinXP();

// The run-time globals of the common helpers under the names other units
// use; every value is held once, in TLK_EXEINFO (shell/TLK_EXEINFO.h).
int& EditionNo();
// Command-line parameters 1 .. 6 (empty when absent).
QString& LaunchParam(int Index);
// "MN" before a company is chosen, "QB2" once one is.
QString& ProgramPhase();
// 1 in normal running; the restore sets it to 0 while it runs.
int& IsNormalRun();
int& ProcessingDate();
int& CompanyCode();
int& CompanyCount();
int& MenuFormLeft();
int& MenuFormTop();
TStringList* UsableMenuList();
TStringList* UpdateMenuList();
TStringList* OutputMenuList();
