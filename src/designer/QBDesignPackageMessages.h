/*
 * Holds the Japanese texts shown to the user as shared string constants, with numeric codes beside
 * some of them. A text with %1 is a pattern: the code that shows it has to fill the place with
 * arg() first, or the marker itself appears on screen.
 */
#pragma once
// The messages of the layout packages, the test print and the designer's
// lists, in one place.
#include <QString>

namespace DesignPackageMsg {

// ---- packages ----
inline const QString NotPackage = QStringLiteral("選択したファイルはレイアウト情報ファイルではありません。");
inline const QString BadExtension = QStringLiteral("選択したファイルは、読み込めません。");
inline const QString SaveFailed = QStringLiteral("ファイルの保存に失敗しました。");
// %1 takes the name of the entry that holds a folder part.
inline const QString PathEntry = QStringLiteral("選択したファイルには、フォルダを含む名前「%1」が入っているため読み込めません。");
inline const QString TooLarge = QStringLiteral("選択したファイルは大きすぎるため読み込めません。");
inline const QString Damaged = QStringLiteral("選択したファイルは壊れているため読み込めません。");
inline const QString BadKind = QStringLiteral("選択したファイルのフォームの種類（%1）は読み込めません。");
inline const QString BadSettings = QStringLiteral("選択したファイルのフォームの設定（%1）は読み込めません。");
// The line break before %1 puts the detail on a line of its own under the sentence.
inline const QString BadLayout = QStringLiteral("選択したファイルのレイアウトは読み込めません。\n%1");
inline const QString BadPicture = QStringLiteral("選択したファイルの背景画像は読み込めません。\n%1");
constexpr int ErrNotPackage = 183;

// ---- rights ----
inline const QString NoOutputRight = QStringLiteral("出力する権限がありません。");
inline const QString NoUpdateRight = QStringLiteral("更新する権限がありません。");

// ---- test print and printer ----
inline const QString PrinterInvalid = QStringLiteral("有効なプリンタが選択されていません。プリンタを変更してください。");
inline const QString NoPrinter = QStringLiteral("印刷可能なプリンタが登録されていません。");
constexpr int ErrNoPrinter = 184;
constexpr int ErrPrinterInvalid = 185;

// ---- display settings ----
inline const QString SelectUsed = QStringLiteral("システムで利用するフォームを選択してください。");
// Two line breaks before %1 leave a blank line between the explanation and the detail filled in.
inline const QString UsedByCustomer = QStringLiteral("得意先で設定している印刷フォームについては、\n"
                                                     "システムで利用しないフォームには変更できません。\n\n%1");
inline const QString NormalForm = QStringLiteral("通常利用する（自社標準）印刷フォームについては、\n"
                                                 "システムで利用しないフォームには変更できません。\n\n%1");
// Callers can tell the cases apart by these numbers, so each must stay distinct.
constexpr int ErrUsedByCustomer = 203;
constexpr int ErrNormalForm = 204;
constexpr int ErrNormalCover = 205;

// ---- layout list ----
inline const QString ChooseForm = QStringLiteral("カスタマイズするフォームを選択してください。");

} // namespace DesignPackageMsg
