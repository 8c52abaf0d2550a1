/*
 * Prints the company's feature choices on one fixed page. The constructor builds the labels from
 * two tables and registers them by name and row; Execute clears the shift flag and starts the
 * report. Before printing, qrpBaseBeforePrint refreshes the data modules and fills the value
 * labels, mostly by turning a stored code into a table text. Where import rows do not apply, it
 * blanks them and moves the later rows up through ShiftLabelsUp, which acts at most once per
 * Execute. The import folder comes from a function shared by all instances.
 */
#include "admin/QBPRKinohani.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <cmath>
#include <utility>

namespace {

// Label sizes are held in tenths of a millimetre, 254 to the inch, so 96 pixels become 254 units.
const double kPrKinohaniNative96 = 254.0 / 96.0;

// The function-local static is constructed on first use, so SetImportFolderFunc can be called at
// any point of the program's start.
TFMQBPRKinohani::TImportFolderFunc& PrKinohaniFolderFunc()
{
    static TFMQBPRKinohani::TImportFolderFunc f;
    return f;
}

// Rows are 35.2 pixels apart. Rounding applies to the whole product, so errors do not add up: row
// 3 gives 105.6, hence 174 + 106 = 280, and row 20 gives 174 + 704 = 878.
int PrKinohaniTop(int Row)
{
    return 174 + int(std::lround(Row * 35.2));
}

// Turns a code into its text; First is the code of the first entry. With First 1, code 2 has index
// 1 and picks the second text. A code outside the table gives an empty string, so a new code
// prints nothing until the caller's table has an entry for it.
QString PrKinohaniPick(int Value, std::initializer_list<const char16_t*> Texts, int First = 0)
{
    const int i = Value - First;
    if (i < 0 || i >= int(Texts.size()))
        return QString();
    return QString::fromUtf16(Texts.begin()[i]);
}

// Without the module the answer is 0, which picks the first text of a table starting at 0 and
// nothing from one starting at 1.
int PrKinohaniCtrl(const char* Column)
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) : 0;
}

// A value other than 0 or 1 leaves just the colon.
QString PrKinohaniUse(const char* Column)
{
    return QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl(Column), {u"設定しない", u"設定する"});
}

// Days 1 to 28 print as numbers; anything else, such as 0 or 31, counts as the month end.
QString PrKinohaniDay(int Day)
{
    return Day >= 1 && Day <= 28 ? QString::number(Day) : QStringLiteral("末");
}

} // namespace

// Hands back the previous function, so a caller can restore it later.
TFMQBPRKinohani::TImportFolderFunc TFMQBPRKinohani::SetImportFolderFunc(TImportFolderFunc Func)
{
    return std::exchange(PrKinohaniFolderFunc(), std::move(Func));
}

int TFMQBPRKinohani::Top96(TssQRPrintable* P)
{
    return int(std::lround(P->Size()->WriteValues()[2] / kPrKinohaniNative96));
}

// Registers the label twice: FLabels serves the lookup by name, FAll the pass over the labels in
// ShiftLabelsUp. Tag keeps the row as laid out and does not follow a later shift. Names must be
// unique, because a second insert replaces the map entry while the older label stays on the page.
TssQRLabel* TFMQBPRKinohani::Add(const QString& Name, const QString& Caption, int Left, int Row, int Width)
{
    TssQRLabel* l = MakeLabel(qrpBase, Name, Caption, Left, PrKinohaniTop(Row), Width, 13, 9, TAlignment::taLeftJustify);
    l->Tag = Row;
    FLabels.insert(Name, l);
    FAll.push_back(l);
    return l;
}

// An unknown name is ignored silently, so a misspelled label name shows up merely as a missing
// text.
void TFMQBPRKinohani::Set(const QString& Name, const QString& Text)
{
    if (TssQRLabel* l = FLabels.value(Name))
        l->SetCaption(Text);
}

TFMQBPRKinohani::TFMQBPRKinohani(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPRKinohani"));
    // This class supplies no records; the content stands in labels on qrpBase itself, so the page
    // has to print even when the report counts as empty.
    qrpBase->SetPrintIfEmpty(true);
    struct Item {
        const char* No;
        int Row;
        const char16_t* Caption;
    };
    // Rows 5 and 10 to 12 have no number of their own: row 5 continues item 5, and rows 10 to 12
    // hold the details of item 9.
    const Item items[] = {
        {"1.", 0, u"分類コード"},        {"2.", 1, u"商号"},
        {"3.", 2, u"ＱＢ利用開始年月"},  {"4.", 3, u"決算月・締日"},
        {"5.", 4, u"台帳の設定"},        {"6.", 6, u"取引金額の端数処理"},
        {"7.", 7, u"粗利益額の端数処理"}, {"8.", 8, u"端数処理を切り上げと設定している場合の設定"},
        {"9.", 9, u"他社ｼｽﾃﾑからの取引ﾃﾞｰﾀの読み込み"},
        {"10.", 13, u"データの入力方法"}, {"11.", 14, u"取引先コードの設定"},
        {"12.", 15, u"元帳の印刷"},       {"13.", 16, u"請求書の設定"},
        {"14.", 17, u"総合振込"},         {"15.", 18, u"売上原価方式"},
        {"16.", 19, u"在庫金額（単価）"}, {"17.", 20, u"商品コードの設定"},
    };
    int n = 1;
    for (const Item& it : items) {
        const QString no = QString::fromLatin1(it.No);
        // "9." has two characters and starts at 192; "10." has three and starts at 186, which
        // makes room for the extra digit.
        Add(QStringLiteral("qlblNo%1").arg(n), no, no.size() > 2 ? 186 : 192, it.Row, 40);
        Add(QStringLiteral("qlblItem%1").arg(n), QString::fromUtf16(it.Caption), 240, it.Row, 280);
        ++n;
    }
    struct Value {
        const char* Title;   // title label name ("" for none)
        const char16_t* Caption;
        int TitleLeft;
        const char* Name;    // value label name
        int Left;
        int Row;
    };
    // A title carries the name of its value label plus "_T". HideImportRows and qrpBaseBeforePrint
    // rely on this when they blank a pair.
    const Value values[] = {
        {"", u"", 0, "qlblDClientCD", 524, 0},
        {"", u"", 0, "qlblTradeName", 524, 1},
        {"", u"", 0, "qlblStartYM", 524, 2},
        {"qlblCloseMonth_T", u"決算月", 524, "qlblCloseMonth", 604, 3},
        {"qlblGeneralClosingDay_T", u"通常月締日", 804, "qlblGeneralClosingDay", 884, 3},
        {"qlblAnnualClosingDay_T", u"決算月締日", 1004, "qlblAnnualClosingDay", 1116, 3},
        {"qlblClass_T", u"部門", 524, "qlblClass", 604, 4},
        {"qlblCat_T", u"取引先分類", 804, "qlblCat", 884, 4},
        {"qlblCatNM_T", u"得意先分類台帳名", 1004, "qlblCatNM", 1116, 4},
        {"qlblTanto_T", u"担当者", 524, "qlblTanto", 604, 5},
        {"qlblGoodsGroup_T", u"商品組", 804, "qlblGoodsGroup", 884, 5},
        {"qlblStock_T", u"倉庫", 1004, "qlblStock", 1116, 5},
        {"", u"", 0, "qlblHasu", 524, 6},
        {"", u"", 0, "qlblArariHasu", 524, 7},
        {"", u"", 0, "qlblKiriageEx", 524, 8},
        {"", u"", 0, "qlblImportTradCsv", 524, 9},
        {"qlblImportCsvUR_T", u"売上データ", 540, "qlblImportCsvUR", 610, 10},
        {"qlblImportCsvSI_T", u"仕入データ", 726, "qlblImportCsvSI", 796, 10},
        {"qlblImportCsvRCV_T", u"入金データ", 908, "qlblImportCsvRCV", 978, 10},
        {"qlblImportCsvPAY_T", u"支払データ", 1084, "qlblImportCsvPAY", 1154, 10},
        {"qlblImportTradCsvFolder_T", u"読み込み元フォルダ", 540, "qlblImportTradCsvFolder", 660, 11},
        {"qlblImportTradLogin_T", u"未読み込みデータの自動チェック", 540, "qlblImportTradLogin", 740, 12},
        {"qlblKndInpUR_T", u"売上データ", 524, "qlblKndInpUR", 604, 13},
        {"qlblKndInpSI_T", u"仕入データ", 804, "qlblKndInpSI", 884, 13},
        {"qlblKndTokCD_T", u"得意先台帳", 524, "qlblKndTokCD", 604, 14},
        {"qlblDefTokCD_T", u"（初期値", 684, "qlblDefTokCD", 732, 14},
        {"qlblKndShiCD_T", u"仕入先台帳", 804, "qlblKndShiCD", 884, 14},
        {"qlblDefShiCD_T", u"（初期値", 964, "qlblDefShiCD", 1012, 14},
        {"qlblPrtMTToku_T", u"得意先元帳", 524, "qlblPrtMTToku", 604, 15},
        {"qlblPrtMTSire_T", u"仕入先元帳", 804, "qlblPrtMTSire", 884, 15},
        {"", u"", 0, "qlblPrtBil", 524, 16},
        {"", u"", 0, "qlblFB", 524, 17},
        {"", u"", 0, "qlblStockPrc", 524, 18},
        {"", u"", 0, "qlblStockKomi", 524, 19},
        {"", u"", 0, "qlblNumGoodsCD", 524, 20},
        {"qlblDefGoodsCD_T", u"（初期値", 604, "qlblDefGoodsCD", 652, 20},
        {"qlblGoodsDegNum_T", u"桁数", 804, "qlblGoodsDegNum", 884, 20},
    };
    for (const Value& v : values) {
        // A title reaches up to its value, for example 604 - 524 = 80 pixels wide.
        if (*v.Title)
            Add(QString::fromLatin1(v.Title), QString::fromUtf16(v.Caption), v.TitleLeft, v.Row, v.Left - v.TitleLeft);
        // Rows 8 and 11 get 700 pixels because they hold long texts, a rounding rule and a folder
        // path.
        Add(QString::fromLatin1(v.Name), QString(), v.Left, v.Row, v.Row == 8 || v.Row == 11 ? 700 : 190);
    }
}

TFMQBPRKinohani::~TFMQBPRKinohani()
{
    DoDestroy();
}

Word TFMQBPRKinohani::Execute()
{
    DoCreate();
    RetKey = 0;
    // Cleared before PrintReport, because qrpBaseBeforePrint may move the rows during it.
    FIsChangedLabelPosition = false;
    const QString title = QStringLiteral("機能範囲一覧表");
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    SetCaption(title);
    PrintReport();
    return RetKey;
}

// Moves the labels of row Tag and below up by Distance pixels. Positions change in place, so the
// flag turns later calls in the same Execute into no-ops; a repeated before-print would otherwise
// shift the rows again.
void TFMQBPRKinohani::ShiftLabelsUp(int Tag, int Distance)
{
    if (FIsChangedLabelPosition)
        return;
    for (TssQRLabel* l : FAll) {
        if (l->Tag < Tag)
            continue;
        // v is a copy of the sizes, so the changed top has to go back through ReadValues.
        QList<double> v = l->Size()->WriteValues();
        v[2] -= Distance * kPrKinohaniNative96;
        l->Size()->ReadValues(v);
    }
    FIsChangedLabelPosition = true;
}

void TFMQBPRKinohani::HideImportRows()
{
    // Rows 10 to 12 take 3 * 35.2 = 105.6, rounded to 106 pixels. Row 13 moves from 632 to 526,
    // exactly where row 10 stood.
    ShiftLabelsUp(13, 106);
    for (const char* n : {"qlblImportCsvUR", "qlblImportCsvSI", "qlblImportCsvRCV", "qlblImportCsvPAY",
                          "qlblImportTradCsvFolder", "qlblImportTradLogin"}) {
        Set(QString::fromLatin1(n), QString());
        Set(QString::fromLatin1(n) + QStringLiteral("_T"), QString());
    }
}

void TFMQBPRKinohani::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Both modules are refreshed before the first column is read, so the page does not print
    // values loaded earlier.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());

    // 1. - 5.
    if (TLK_EXEINFO.OfficeCd != 0)
        Set(QStringLiteral("qlblDClientCD"), QStringLiteral("%1 / %2")
                                                 .arg(TLK_EXEINFO.OfficeCd, 5, 10, QLatin1Char('0'))
                                                 .arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')));
    else
        Set(QStringLiteral("qlblDClientCD"), QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')));
    Set(QStringLiteral("qlblTradeName"), TLK_EXEINFO.TradeName());
    QString startYm;
    const int ym = PrKinohaniCtrl("QB_START_YM");
    if (ym > 0) {
        // Day 1 completes the stored month to a date: 202404 * 100 + 1 = 20240401. The pattern
        // leaves the day out, and a month that fails to convert prints as empty.
        try {
            startYm = FormatWareki(QStringLiteral("gggze\"年\"zm\"月\""), YmdToDate(ym * 100 + 1));
        } catch (const Exception&) {
            startYm.clear();
        }
    }
    Set(QStringLiteral("qlblStartYM"), startYm);
    // Without DM_MOSINFO the month prints as 0 and both closing days as 末.
    const int kessan = DM_MOSINFO ? DM_MOSINFO->KessanTuki() : 0;
    Set(QStringLiteral("qlblCloseMonth"), QStringLiteral("：%1月").arg(kessan));
    Set(QStringLiteral("qlblGeneralClosingDay"),
        QStringLiteral("：%1日").arg(PrKinohaniDay(DM_MOSINFO ? DM_MOSINFO->Simebi1() : 0)));
    Set(QStringLiteral("qlblAnnualClosingDay"),
        QStringLiteral("：%1日").arg(PrKinohaniDay(DM_MOSINFO ? DM_MOSINFO->Simebi2() : 0)));
    Set(QStringLiteral("qlblClass"), PrKinohaniUse("IS_USE_CLSS"));
    Set(QStringLiteral("qlblCat"), PrKinohaniUse("IS_USE_CAT"));
    Set(QStringLiteral("qlblCatNM"),
        QStringLiteral("：") + (DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed() : QString()));
    Set(QStringLiteral("qlblTanto"), PrKinohaniUse("IS_USE_TANTO"));
    Set(QStringLiteral("qlblGoodsGroup"), PrKinohaniUse("IS_USE_GR"));
    // Edition 2 prints no warehouse setting, so its title goes as well. The other branch writes
    // the title explicitly, whatever caption the label held before.
    if (TLK_EXEINFO.Edition == 2) {
        Set(QStringLiteral("qlblStock_T"), QString());
        Set(QStringLiteral("qlblStock"), QString());
    } else {
        Set(QStringLiteral("qlblStock_T"), QStringLiteral("倉庫"));
        Set(QStringLiteral("qlblStock"), PrKinohaniUse("IS_SOKO_STOCK"));
    }
    // 6. - 8.
    Set(QStringLiteral("qlblHasu"), PrKinohaniPick(PrKinohaniCtrl("KND_HASU"), {u"切り捨て", u"四捨五入", u"切り上げ"}, 1));
    Set(QStringLiteral("qlblArariHasu"),
        PrKinohaniPick(PrKinohaniCtrl("KND_ARARI_HASU"), {u"切り捨て", u"四捨五入", u"切り上げ"}, 1));
    // This code counts from 0, and its text prints whatever rounding items 6 and 7 hold.
    Set(QStringLiteral("qlblKiriageEx"),
        PrKinohaniPick(PrKinohaniCtrl("IS_KIRIAGE_EX"), {u"円未満（10円未満）の第１位に端数があれば切り上げる",
                                                          u"円未満（10円未満）に端数があれば切り上げる"}));
    // 9. the trade-data import
    Set(QStringLiteral("qlblImportTradCsv"), PrKinohaniPick(PrKinohaniCtrl("IS_IMPORT_TRD_CSV"), {u"利用しない", u"利用する"}));
    // Any value other than 1 counts as not importing and removes rows 10 to 12.
    if (PrKinohaniCtrl("IS_IMPORT_TRD_CSV") == 1) {
        for (const char* c : {"UR", "SI", "RCV", "PAY"}) {
            // The suffix forms both names: UR reads IS_IMPORT_CSV_UR and fills qlblImportCsvUR.
            const QString col = QStringLiteral("IS_IMPORT_CSV_") + QString::fromLatin1(c);
            Set(QStringLiteral("qlblImportCsv") + QString::fromLatin1(c),
                QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl(col.toLatin1().constData()), {u"読み込まない", u"読み込む"}));
        }
        if (TLK_EXEINFO.Edition == 2) {
            // The function is tested first, because calling an empty std::function throws.
            const QString folder = PrKinohaniFolderFunc() ? PrKinohaniFolderFunc()() : QString();
            Set(QStringLiteral("qlblImportTradCsvFolder"), QStringLiteral("：") + folder);
        } else {
            Set(QStringLiteral("qlblImportTradCsvFolder_T"), QString());
            Set(QStringLiteral("qlblImportTradCsvFolder"), QString());
            // Row 11 is blank now, so the rows from 12 on close up by one row: row 12 goes from
            // 596 to 561, the top of row 11.
            ShiftLabelsUp(12, 35);
        }
        Set(QStringLiteral("qlblImportTradLogin"),
            QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl("IS_IMPORT_TRD_LOGIN"),
                                                 {u"システム起動時にチェックしない", u"システム起動時にチェックする"}));
    } else {
        HideImportRows();
    }
    // 10. - 17.
    const auto inp = {u"商品明細入力", u"合計入力", u"入力しない"};
    Set(QStringLiteral("qlblKndInpUR"), QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl("KND_UR_INP"), inp, 1));
    Set(QStringLiteral("qlblKndInpSI"), QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl("KND_SI_INP"), inp, 1));
    const auto num = {u"自動設定", u"任意設定"};
    struct CodeRow {
        const char* Kind;
        const char* Def;
        const char* Label;
        const char* DefLabel;
    };
    for (const CodeRow& c : {CodeRow{"KND_TOKUISAKI_CD", "DEF_TOKUISAKI_CD", "qlblKndTokCD", "qlblDefTokCD"},
                             CodeRow{"KND_SHIIRESAKI_CD", "DEF_SHIIRESAKI_CD", "qlblKndShiCD", "qlblDefShiCD"}}) {
        const int kind = PrKinohaniCtrl(c.Kind);
        Set(QString::fromLatin1(c.Label), QStringLiteral("：") + PrKinohaniPick(kind, num, 1));
        const QString def = QString::fromLatin1(c.DefLabel);
        // The start value prints for automatic numbering (1) alone. It is padded to six digits, 1
        // giving "：000001)", and its bracket closes the one opened in the title label.
        if (kind == 1) {
            Set(def + QStringLiteral("_T"), QStringLiteral("（初期値"));
            Set(def, QStringLiteral("：%1)").arg(PrKinohaniCtrl(c.Def), 6, 10, QLatin1Char('0')));
        } else {
            Set(def + QStringLiteral("_T"), QString());
            Set(def, QString());
        }
    }
    const auto page = {u"頁を管理しない", u"頁を管理する"};
    Set(QStringLiteral("qlblPrtMTToku"), QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl("IS_PRT_MT_TOKU"), page));
    Set(QStringLiteral("qlblPrtMTSire"), QStringLiteral("：") + PrKinohaniPick(PrKinohaniCtrl("IS_PRT_MT_SIRE"), page));
    Set(QStringLiteral("qlblPrtBil"),
        PrKinohaniPick(PrKinohaniCtrl("IS_PRT_BIL_HIKAE"), {u"控えを印刷しない", u"控えを印刷する"}));
    Set(QStringLiteral("qlblFB"), PrKinohaniPick(PrKinohaniCtrl("IS_USE_FIRM_BANKING"), {u"利用しない", u"利用する"}));
    Set(QStringLiteral("qlblStockPrc"),
        PrKinohaniPick(PrKinohaniCtrl("KND_STOCK_PRC"), {u"台帳仕入単価", u"最終仕入単価"}, 1));
    Set(QStringLiteral("qlblStockKomi"),
        PrKinohaniPick(PrKinohaniCtrl("IS_DSP_STOCK_KOMI"), {u"税抜き表示", u"税込み表示"}));
    const int goods = PrKinohaniCtrl("KND_GOODS_CD");
    Set(QStringLiteral("qlblNumGoodsCD"), PrKinohaniPick(goods, num, 1));
    // The goods code's start value is read as text and printed without padding, unlike the
    // six-digit customer and supplier values above.
    if (goods == 1) {
        Set(QStringLiteral("qlblDefGoodsCD_T"), QStringLiteral("（初期値"));
        Set(QStringLiteral("qlblDefGoodsCD"),
            QStringLiteral("：%1)").arg(DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("DEF_GOODS_CD")).trimmed()
                                                   : QString()));
    } else {
        Set(QStringLiteral("qlblDefGoodsCD_T"), QString());
        Set(QStringLiteral("qlblDefGoodsCD"), QString());
    }
    Set(QStringLiteral("qlblGoodsDegNum"), QStringLiteral("：%1桁").arg(PrKinohaniCtrl("GOODS_CD_KETA")));
}
