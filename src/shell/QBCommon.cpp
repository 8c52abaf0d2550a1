/*
 * Answers shared questions about the running program: menu numbers and captions per edition, the
 * program variant, form scaling, launch parameters and the Windows version. Menu lookups search
 * fixed tables by id and then apply what the edition hides or renumbers. Settings are read from
 * the system ini at each call, with a default where the value does not fit. The accessors at the
 * end hand out the fields of the shared TLK_EXEINFO record directly, so a write through them
 * changes what the other functions here answer.
 */
#include "shell/QBCommon.h"

#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssOSVer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Ids are compared exactly, including case, and the first match in the table wins. One caption
// contains %S, which GetMenuCaptionText returns unfilled.
struct TQBMenuCaption {
    const char16_t* Id;
    int No;
    const char16_t* Text;
};

// The main menu's entries as designed: id, number within its tab, caption.
const TQBMenuCaption kQBMenuCaptions[] = {
    {u"A1_1", 1, u"見積書の新規作成"},
    {u"A1_2", 2, u"見積書の問合せ・印刷"},
    {u"A1_3", 3, u"見積書様式選択"},
    {u"A2_1", 11, u"掛売上げ"},
    {u"A2_2", 12, u"現金売上げ"},
    {u"A2_3", 13, u"伝票問合せ"},
    {u"A2_4", 14, u"売上日報の問合せ"},
    {u"A2_5", 15, u"売上日報の印刷"},
    {u"A2_6", 16, u"入力モニターの印刷"},
    {u"A3_1", 21, u"納品書の印刷"},
    {u"A3_2", 22, u"納品書様式選択"},
    {u"A4_1", 31, u"請求書の印刷漏れチェック"},
    {u"A4_2", 32, u"請求内容の事前確認（印刷）"},
    {u"A4_3", 33, u"請求書の印刷"},
    {u"A4_7", 34, u"請求書の問合せ・再印刷"},
    {u"A4_4", 35, u"請求書の確認（参照用）"},
    {u"A4_5", 36, u"請求書様式選択"},
    {u"A4_6", 40, u"得意先からの過去請求問合せ"},
    {u"A5_1", 41, u"振込依頼書の印刷"},
    {u"A5_2", 42, u"振込依頼書様式選択"},
    {u"B1_1", 1, u"掛仕入れ"},
    {u"B1_2", 2, u"現金仕入れ"},
    {u"B1_3", 3, u"伝票問合せ"},
    {u"B1_4", 4, u"仕入日報の問合せ"},
    {u"B1_5", 5, u"仕入日報の印刷"},
    {u"B1_6", 6, u"入力モニターの印刷"},
    {u"B4_1", 11, u"得意先への出庫"},
    {u"B4_2", 12, u"仕入先からの入庫"},
    {u"B4_3", 13, u"倉庫間振替"},
    {u"B4_4", 14, u"入出庫・振替伝票の問合せ"},
    {u"B2_1", 21, u"在庫一覧表の問合せ"},
    {u"B2_2", 22, u"在庫一覧表の印刷"},
    {u"B3_1", 31, u"商品棚卸し表の印刷"},
    {u"B3_2", 32, u"実地棚卸し数量の入力"},
    {u"C1_1", 1, u"現金入金"},
    {u"C1_2", 2, u"預金入金"},
    {u"C1_3", 3, u"手形受入"},
    {u"C1_7", 4, u"電債受入"},
    {u"C1_4", 5, u"その他入金"},
    {u"C1_5", 6, u"伝票問合せ"},
    {u"C1_6", 7, u"入力モニターの印刷"},
    {u"C2_1", 11, u"領収書の印刷"},
    {u"C2_2", 12, u"領収書様式選択"},
    {u"C3_1", 21, u"受取手形の問合せ"},
    {u"D1_1", 1, u"現金支払"},
    {u"D1_2", 2, u"預金支払"},
    {u"D1_3", 3, u"手形振出"},
    {u"D1_7", 4, u"電債振出"},
    {u"D1_4", 5, u"その他支払"},
    {u"D1_5", 6, u"伝票問合せ"},
    {u"D1_6", 7, u"入力モニターの印刷"},
    {u"D2_1", 11, u"支払予定額の確定"},
    {u"D2_2", 12, u"出納承認処理"},
    {u"D2_3", 13, u"総合振込依頼書の作成"},
    {u"D2_4", 14, u"振込元・振込先口座の登録"},
    {u"D3_1", 21, u"支払手形の問合せ"},
    {u"E1_1", 1, u"得意先元帳の問合せ"},
    {u"E1_2", 2, u"得意先元帳の印刷"},
    {u"E1_3", 3, u"訂正・削除履歴"},
    {u"E2_1", 11, u"仕入先元帳の問合せ"},
    {u"E2_2", 12, u"仕入先元帳の印刷"},
    {u"E2_3", 13, u"訂正・削除履歴"},
    {u"E3_1", 21, u"売上月報の問合せ"},
    {u"E3_5", 22, u"売上・粗利推移表の問合せ"},
    {u"E3_2", 23, u"入金予定表の問合せ"},
    {u"E3_3", 24, u"売掛金回収管理表の問合せ"},
    {u"E3_4", 25, u"未計上消費税等計算表問合せ"},
    {u"E4_1", 31, u"仕入月報の問合せ"},
    {u"E4_2", 32, u"支払予定表の問合せ"},
    {u"E4_3", 33, u"買掛金支払管理表の問合せ"},
    {u"E5_1", 41, u"商品在庫月報の問合せ"},
    {u"E5_2", 42, u"取引区分月報の問合せ"},
    {u"E5_3", 43, u"事業区分別集計表の問合せ"},
    {u"E6_1", 51, u"売上月報の印刷"},
    {u"E6_5", 52, u"売上・粗利推移表の印刷"},
    {u"E6_2", 53, u"入金予定表の印刷"},
    {u"E6_3", 54, u"売掛金回収管理表の印刷"},
    {u"E6_4", 55, u"未計上消費税等計算表の印刷"},
    {u"E7_1", 61, u"仕入月報の印刷"},
    {u"E7_2", 62, u"支払予定表の印刷"},
    {u"E7_3", 63, u"買掛金支払管理表の印刷"},
    {u"E8_1", 71, u"商品在庫月報の印刷"},
    {u"E8_2", 72, u"取引区分月報の印刷"},
    {u"E8_3", 73, u"事業区分別集計表の印刷"},
    {u"F1_1", 1, u"期末までの業績予測は？"},
    {u"F1_2", 2, u"わが社の最新業績は？"},
    {u"F1_3", 3, u"売掛金の回収状況は？"},
    {u"F2_1", 11, u"売れ筋(高成長)商品は？"},
    {u"F2_2", 12, u"稼ぎ頭(高粗利)商品は？"},
    {u"F2_3", 13, u"不良在庫商品はないか？"},
    {u"F3_1", 21, u"売れ筋(高成長)商品組は？"},
    {u"F3_2", 22, u"稼ぎ頭(高粗利)商品組は？"},
    {u"F4_1", 31, u"一番頑張った社員はだれ？"},
    {u"F4_2", 32, u"見積り精度ランキング"},
    {u"F5_1", 41, u"優良(高成長)得意先は？"},
    {u"F5_2", 42, u"優良(高粗利)得意先は？"},
    {u"F5_3", 43, u"見積り精度ランキング"},
    {u"F6_1", 51, u"仕入れの状況はどうか？"},
    {u"F7_1", 61, u"担当者別ターゲット得意先"},
    {u"F7_2", 62, u"担当者別ターゲット商品"},
    {u"F7_3", 63, u"得意先順位表"},
    {u"F7_4", 64, u"商品順位表"},
    {u"F7_5", 65, u"得意先別商品順位表"},
    {u"F7_6", 66, u"商品別得意先順位表"},
    {u"G1_1", 1, u"得意先元帳の問合せ"},
    {u"G1_2", 2, u"得意先元帳の印刷"},
    {u"G1_3", 3, u"訂正・削除履歴"},
    {u"G2_1", 11, u"仕入先元帳の問合せ"},
    {u"G2_2", 12, u"仕入先元帳の印刷"},
    {u"G2_3", 13, u"訂正・削除履歴"},
    {u"G3_1", 21, u"納品書の問合せ"},
    {u"G3_2", 22, u"納品書の再印刷"},
    {u"G4_1", 31, u"請求書の問合せ"},
    {u"G4_2", 32, u"請求書の再印刷"},
    {u"G5_1", 41, u"電子帳簿の作成"},
    {u"H1_1", 1, u"得意先の確認･登録･削除"},
    {u"H1_2", 2, u"宛名ラベルの印刷"},
    {u"H1_3", 3, u"誕生日問合せ"},
    {u"H1_4", 4, u"印刷フォームの設定"},
    {u"H1_5", 5, u"得意先の非表示設定"},
    {u"H2_1", 11, u"仕入先の確認･登録･削除"},
    {u"H2_2", 12, u"宛名ラベルの印刷"},
    {u"H2_3", 15, u"仕入先の非表示設定"},
    {u"H3_1", 21, u"商品の確認･登録･削除"},
    {u"H3_2", 22, u"セット商品の確認･登録･削除"},
    {u"H3_3", 23, u"得意先別商品単価(商品毎)"},
    {u"H3_4", 24, u"得意先別商品単価(得意先毎)"},
    {u"H3_5", 25, u"得意先別商品単価一覧表印刷"},
    {u"H3_6", 26, u"商品単価検討表の印刷"},
    {u"H3_7", 27, u"商品単価の連続修正"},
    {u"H4_1", 31, u"商品組の確認･登録･削除"},
    {u"H8_1", 41, u"倉庫の確認･登録･削除"},
    {u"H5_1", 51, u"自社情報"},
    {u"H5_2", 52, u"自社銀行口座情報"},
    {u"H5_3", 53, u"システム制御情報"},
    {u"H5_4", 54, u"消費税情報"},
    {u"H6_1", 61, u"担当者の確認･登録･削除"},
    {u"H6_2", 62, u"部門の確認･登録･削除"},
    {u"H6_3", 63, u"%Sの確認･登録･削除"},
    {u"H7_1", 71, u"基本情報一覧の印刷"},
    {u"I1_1", 1, u"滞留仕訳データ一覧"},
    {u"I1_2", 2, u"仕訳確認リストの印刷"},
    {u"I1_3", 3, u"仕訳情報の確認"},
    {u"I1_4", 4, u"ＫＷ計上済み仕訳の問合せ"},
    {u"I1_5", 5, u"仕訳データ作成履歴の確認"},
    {u"I7_1", 11, u"ﾋﾟｱPCからの取引ﾃﾞｰﾀ読込"},
    {u"I7_2", 12, u"他社ｼｽﾃﾑからの取引ﾃﾞｰﾀ読込"},
    {u"I2_1", 21, u"科目内訳書の印刷"},
    {u"I3_1", 31, u"売上･仕入実績の確認･登録"},
    {u"I4_1", 41, u"得意先情報"},
    {u"I4_2", 42, u"仕入先情報"},
    {u"I4_3", 43, u"商品情報"},
    {u"I4_4", 44, u"売上・入金データ"},
    {u"I4_5", 45, u"仕入・支払データ"},
    {u"I9_1", 51, u"基本情報の切り出し"},
    {u"I9_2", 52, u"基本情報の取り込み"},
    {u"I8_1", 61, u"印刷フォームのカスタマイズ"},
    {u"I5_1", 72, u"月次更新"},
    {u"I5_2", 71, u"ﾋﾟｱPCの処理状況確認"},
    {u"I6_1", 99, u"データのバックアップ"},
};

// Numbers that the editions give anew at start (the stand-alone layout
// renumbers the stock, company and basic-list groups; the server layout the
// basic lists and the data reading).
struct TQBMenuNo {
    const char16_t* Id;
    int No;
};

// Applies to every edition value other than 4. The numbers close the gaps left by hidden menus:
// with the B4 group gone, B2_1 moves from 21 to 11, and with H8_1 gone, H5_1 moves from 51 to 41.
const TQBMenuNo kQBMenuNosEdition2[] = {
    {u"B2_1", 11}, {u"B2_2", 12}, {u"B3_1", 21}, {u"B3_2", 22}, {u"H5_1", 41}, {u"H5_2", 42},
    {u"H5_3", 43}, {u"H5_4", 44}, {u"H6_1", 51}, {u"H6_2", 52}, {u"H6_3", 53}, {u"H7_1", 61},
};

// I7_2 takes 11 because I7_1, which has that number by design, is hidden in this edition.
const TQBMenuNo kQBMenuNosEdition4[] = {
    {u"H7_1", 71},
    {u"I7_2", 11},
};

// Menus the edition does not show.
const char16_t* const kQBMenuHidden2[] = {u"B4_1", u"B4_2", u"B4_3", u"B4_4", u"H8_1"};
// A menu listed here gets number 0 from GetMenuCaptionNo, but its caption can still be read.
const char16_t* const kQBMenuHidden4[] = {u"I7_1", u"I5_2", u"I6_1"};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown id.
const TQBMenuCaption* QBCommonFindMenu(const QString& MenuId)
{
    for (const TQBMenuCaption& m : kQBMenuCaptions)
        if (MenuId == QStringView(m.Id))
            return &m;
    return nullptr;
}

template <typename T>
bool QBCommonInIds(const QString& MenuId, const T& List)
{
    for (const char16_t* id : List)
        if (MenuId == QStringView(id))
            return true;
    return false;
}

// 0 means that the list does not renumber this menu, and the caller falls back to the designed
// number. For that reason 0 cannot be used as a new number in the lists.
template <typename T>
int QBCommonEditionNo(const QString& MenuId, const T& List)
{
    for (const TQBMenuNo& m : List)
        if (MenuId == QStringView(m.Id))
            return m.No;
    return 0;
}

const QString& QBCommonControl()
{
    static const QString s = QStringLiteral("Control");
    return s;
}

}  // namespace

// Pairs two lists by position and takes the first match. A key that is missing, or whose position
// lies beyond the end of a shorter Values, gives 0, so a stored 0 looks the same as not found.
int LookupByKey(const QString& Key, const QStringList& Keys, const QList<int>& Values)
{
    const qsizetype i = Keys.indexOf(Key);
    return (i >= 0 && i < Values.size()) ? Values.at(i) : 0;
}

// The order has to match BasicInfoMenuNos: H5_3 is third here and its number, 43 or 53, is third
// there.
const QStringList& BasicInfoMenuIds()
{
    static const QStringList ids = {QStringLiteral("H5_1"), QStringLiteral("H5_2"), QStringLiteral("H5_3"),
                                    QStringLiteral("H5_4")};
    return ids;
}

// These repeat numbers from the menu tables above, so a change to the H5 group has to be made in
// both places. Any edition other than 4 gets the first list.
const QList<int>& BasicInfoMenuNos(int Edition)
{
    static const QList<int> nos2 = {41, 42, 43, 44};
    static const QList<int> nos4 = {51, 52, 53, 54};
    return Edition == 4 ? nos4 : nos2;
}

// An unknown id and a menu hidden in the edition both give 0. Otherwise the edition's own number
// goes before the designed one: B2_1 is 11 for edition 2 and 21 for edition 4, while A1_1 is 1 in
// both.
int GetMenuCaptionNo(const QString& MenuId, int Edition)
{
    const TQBMenuCaption* m = QBCommonFindMenu(MenuId);
    if (!m)
        return 0;
    if (Edition == 4) {
        if (QBCommonInIds(MenuId, kQBMenuHidden4))
            return 0;
        // Decided before the tables because the number also depends on IsEditionQB3, which is not
        // passed in. The designed 72 is used only outside edition 4.
        if (MenuId == QLatin1String("I5_1"))
            return IsEditionQB3() ? 71 : 81;
        if (const int no = QBCommonEditionNo(MenuId, kQBMenuNosEdition4))
            return no;
        return m->No;
    }
    if (QBCommonInIds(MenuId, kQBMenuHidden2))
        return 0;
    if (const int no = QBCommonEditionNo(MenuId, kQBMenuNosEdition2))
        return no;
    return m->No;
}

// Uses the edition of the running program, so TLK_EXEINFO has to be filled before this is called.
int GetMenuCaptionNo(const QString& MenuId)
{
    return GetMenuCaptionNo(MenuId, TLK_EXEINFO.Edition);
}

// Does not look at the edition: a menu that is hidden still has its text, and only an unknown id
// gives an empty one.
QString GetMenuCaptionText(const QString& MenuId)
{
    const TQBMenuCaption* m = QBCommonFindMenu(MenuId);
    return m ? QString::fromUtf16(m->Text) : QString();
}

int GetProgramVariantOf(const QString& ProgramFile)
{
    QString name = QFileInfo(ProgramFile).fileName();
    // "qbmainO.exe": the extension does not count.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is kept, since cutting there would leave no name at all.
    if (dot > 0)
        name.truncate(dot);
    // File names on the system's platform are compared without case; the
    // last letter of the main program's variants tells them apart.
    static const struct {
        const char* Name;
        int Kind;
    } kinds[] = {{"qbmainO", 1}, {"qbmainS", 2}, {"qbmainU", 3}, {"WGN_KT", 4},
                 {"WGN_QB4S", 5}, {"QBSVEXEC", 6}, {"QBSVALBK", 6}};
    // The whole name has to match, so "QBMAINS.EXE" gives 2 but "qbmainS2.exe" gives 0, the answer
    // for any other program.
    for (const auto& k : kinds)
        if (name.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0)
            return k.Kind;
    return 0;
}

// Qt knows the program's path only once the application object exists, so this must not be called
// earlier.
int GetProgramVariant()
{
    return GetProgramVariantOf(QCoreApplication::applicationFilePath());
}

// Every variant shares the same table, whatever its kind. The mapping cannot be turned back, since
// H3_3, H3_4 and H3_5 all become C9; an id without an entry is returned as it is.
QString GetVariantMenuId(const QString& MenuId)
{
    if (GetProgramVariant() == 0)
        return MenuId;
    static const struct {
        const char* Main;
        const char* Variant;
    } ids[] = {{"H5_1", "B1"}, {"H5_2", "B2"}, {"H5_3", "B3"}, {"H5_4", "B4"}, {"H6_3", "C1"},
               {"H6_2", "C2"}, {"H6_1", "C3"}, {"H1_1", "C4"}, {"H2_1", "C5"}, {"H4_1", "C6"},
               {"H3_1", "C7"}, {"H3_2", "C8"}, {"H3_3", "C9"}, {"H3_4", "C9"}, {"H3_5", "C9"},
               {"H8_1", "C12"}};
    for (const auto& m : ids)
        if (MenuId == QLatin1String(m.Main))
            return QString::fromLatin1(m.Variant);
    return MenuId;
}

// Only edition 4 changes the text. The full-width and the half-width spelling are replaced
// separately, each wherever it occurs, so a text that mixes both comes out consistent.
QString ApplyEditionName(const QString& Text)
{
    if (TLK_EXEINFO.Edition != 4)
        return Text;
    const bool qb3 = IsEditionQB3();
    QString s = Text;
    s.replace(QStringLiteral("ＱＢ２"), qb3 ? QStringLiteral("ＱＢ３") : QStringLiteral("ＱＢ４"));
    s.replace(QStringLiteral("QB2"), qb3 ? QStringLiteral("QB3") : QStringLiteral("QB4"));
    return s;
}

QString GetRevisionNoticeTitle()
{
    // Asked before the edition number, so the cloud title wins even when Edition is 4.
    if (IsCloudEdition())
        return QStringLiteral("ＱＢ４クラウドの改訂内容");
    if (TLK_EXEINFO.Edition == 4)
        return QStringLiteral("ＱＢ４の改訂内容");
    return QStringLiteral("ＱＢ２・ＱＢ３の改訂内容");
}

// 1024 stands for unscaled. A missing, non-numeric, zero or negative setting falls back to it, so
// callers can rely on a positive factor.
int GetFormScale()
{
    bool ok = false;
    const int scale = ReadSystemIni(QBCommonControl(), QStringLiteral("Form.Scale")).trimmed().toInt(&ok);
    return (ok && scale > 0) ? scale : 1024;
}

int ScaleByFormScale(int Value)
{
    // MulDiv: rounded half away from zero.
    const long long p = static_cast<long long>(Value) * GetFormScale();
    // The product is formed in 64 bits because two int values can overflow 32. Integer division
    // cuts toward zero, so negative values are turned positive first to round alike: at scale
    // 1280, 10 gives 12.5 and becomes 13, and -10 becomes -13.
    const long long q = p >= 0 ? (p + 512) / 1024 : -((-p + 512) / 1024);
    return static_cast<int>(q);
}

// Only a missing or non-numeric setting gives 10; zero and negative numbers are passed on as they
// stand.
int GetCheckResThreshold()
{
    bool ok = false;
    const int v = ReadSystemIni(QBCommonControl(), QStringLiteral("CheckRes")).trimmed().toInt(&ok);
    return ok ? v : 10;
}

// Builds the command line for starting another program. The meaning of a value lies in its
// position, so the order and the count of eleven have to stay as the started program expects them.
QString BuildLaunchParams(const QString& ExecMode, const QString& WorkFolder, bool CanOutput)
{
    const QString scale = ReadSystemIni(QBCommonControl(), QStringLiteral("Form.Scale"));
    const QString bold = ReadSystemIni(QBCommonControl(), QStringLiteral("Font.FsBold"));
    const QString window = ReadSystemIni(QBCommonControl(), QStringLiteral("WindowState"));
    const QStringList values = {
        ExecMode,
        WorkFolder,
        QString::asprintf("%.5d", TLK_EXEINFO.OfficeCd),
        QString::asprintf("%.3d", TLK_EXEINFO.CompanyCd),
        TLK_EXEINFO.UserID,
        scale == QLatin1String("1536") ? QStringLiteral("3")
                                       : (scale == QLatin1String("1280") ? QStringLiteral("2") : QStringLiteral("1")),
        bold == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"),
        window == QLatin1String("wsMaximized") ? QStringLiteral("2") : QStringLiteral("1"),
        QStringLiteral("$00000000"),
        QStringLiteral("UTF8"),
        CanOutput ? QStringLiteral("1") : QStringLiteral("0"),
    };
    QString result;
    // The quotes keep a folder name with spaces in one piece and let an empty value hold its place
    // as "". Each value is followed by a space, the last one included.
    for (const QString& v : values)
        result += QLatin1Char('"') + v + QStringLiteral("\" ");
    return result;
}

// ---- Windows version tests ----

bool IsNTServer()
{
    return TssOSVer().isNTServer();
}

bool IsWin2000OrLater()
{
    const TssOSVer v;
    // The three version tests add up to a lower bound, since isAboveWinXP covers the later
    // releases.
    return v.isWinNT() && (v.isWin2000() || v.isWinXP() || v.isAboveWinXP());
}

bool IsNT5Workstation()
{
    const TssOSVer v;
    // Has no isAboveWinXP branch, so a workstation that is neither 2000 nor XP gives false.
    return v.isNTWorkstation() && (v.isWin2000() || v.isWinXP());
}

bool IsAboveWinXP()
{
    return TssOSVer().isAboveWinXP();
}

// ---- run-time globals ----

namespace {
// Starts as 1 and lives here, not in TLK_EXEINFO like the other run-time values below.
int QBCommonIsNormalRun = 1;
}  // namespace

// Returns a reference, so assigning to it changes the edition for the menu numbers, the product
// names and the notice title at once.
int& EditionNo()
{
    return TLK_EXEINFO.Edition;
}

QString& LaunchParam(int Index)
{
    // Parameters 1 .. 6 live in ExecParams[1 .. 6]; anything else answers a
    // scratch text so a wrong index never writes over the record.
    static QString scratch;
    // Index 0 is refused as well, because that slot is the program phase and has its own accessor.
    // The scratch text is shared and emptied at each wrong index, so nothing written to it lasts.
    if (Index < 1 || Index > 6) {
        scratch.clear();
        return scratch;
    }
    return TLK_EXEINFO.ExecParams[static_cast<size_t>(Index)];
}

QString& ProgramPhase()
{
    return TLK_EXEINFO.ExecParams[0];
}

int& IsNormalRun()
{
    return QBCommonIsNormalRun;
}

// A reference to the record's work date: writing to it changes the date for every reader of the
// record.
int& ProcessingDate()
{
    return TLK_EXEINFO.WorkYmd;
}

// The same field BuildLaunchParams reads, so a company set here goes to programs started
// afterwards.
int& CompanyCode()
{
    return TLK_EXEINFO.CompanyCd;
}

int& CompanyCount()
{
    return TLK_EXEINFO.CompanyCount;
}

int& MenuFormLeft()
{
    return TLK_EXEINFO.WinLeft;
}

int& MenuFormTop()
{
    return TLK_EXEINFO.WinTop;
}

// This and the next two return the record's own list pointer, not a copy. Changes made through it
// are seen by every other user of the record, and an unset list comes back as the record holds it.
TStringList* UsableMenuList()
{
    return TLK_EXEINFO.UseMenuIdList;
}

TStringList* UpdateMenuList()
{
    return TLK_EXEINFO.UpdateMenuIdList;
}

TStringList* OutputMenuList()
{
    return TLK_EXEINFO.OutputMenuIdList;
}
