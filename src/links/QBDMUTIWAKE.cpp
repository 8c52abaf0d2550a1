/*
 * Builds a list of partner balances for one month, from either the receivable or the payable
 * tables, and exports it as CSV. The settings come from one company ini section, driven by a
 * single key table that also supplies their defaults. MakeMeisaiList reads the settings and the
 * account name, has UtiwakeCollectRows choose and pool the partners, and packs the result into
 * fixed-width records in MeisaiList. CsvLines turns those records into text and ExportCSV stores
 * it. MakeMeisaiList has to run first: the constructor leaves the list empty, and an export would
 * then hold the headings alone.
 */
#include "links/QBDMUTIWAKE.h"
#include "shell/QBDBErrors.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBTraceLog.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Streams.h"
#include "platform/vcl/SysUtils.h"
#include "reports/QBDMMikeijyo.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssCSV.h"
#include "util/ssStrUtils.h"

#include <QFileInfo>

namespace {

// Holds the replacement tax calculation. Being a function-local static, it is constructed on first
// use, so SetUtiwakeTaxFunc works whatever the order of static initialisation. While it is empty,
// UtiwakeCollectRows calculates through TDMMikeijyo.
TUtiwakeTaxFunc& UtiwakeTaxFunc()
{
    static TUtiwakeTaxFunc f;
    return f;
}

// The same arrangement for the operation log: while empty, ExportCSV writes through the CIC
// manager.
TDMUTIWAKE::TLogFunc& UtiwakeLogFunc()
{
    static TDMUTIWAKE::TLogFunc f;
    return f;
}

// One setting: its ini key, the text written when the section is new, and the member that holds
// it. The member pointer lets the same loops read, write and look up every setting.
struct TUtiwakeKey {
    const char* Key;
    const char* Default;
    QString TUtiwakeIni::*Field;
};

// The screen's five keys, then the style dialog's twelve.
const TUtiwakeKey kUtiwakeKeys[] = {
    {"UrikakePrint", "1", &TUtiwakeIni::sURIKAKE_PRINT}, {"CalcTax", "0", &TUtiwakeIni::sCALC_TAX},
    {"KaikakePrint", "1", &TUtiwakeIni::sKAIKAKE_PRINT}, {"AllCstm", "0", &TUtiwakeIni::sALL_CSTM},
    {"ZeroVisible", "0", &TUtiwakeIni::sZERO_VISIBLE},   {"Itemnm2", "1", &TUtiwakeIni::sITEMNM2},
    {"Cstmnm", "1", &TUtiwakeIni::sCSTMNM},              {"CalcTerm", "1", &TUtiwakeIni::sCALC_TERM},
    {"Inkan", "0", &TUtiwakeIni::sINKAN},                {"TyukanTitle", "0", &TUtiwakeIni::sTYUKAN_TITLE},
    {"PrintTime", "0", &TUtiwakeIni::sPRINT_TIME},       {"YohakuLine", "0", &TUtiwakeIni::sYOHAKU_LINE},
    {"PageNo", "1", &TUtiwakeIni::sPAGE_NO},             {"TotalPrint", "1", &TUtiwakeIni::sTOTAL_PRINT},
    {"TotalStyle", "1", &TUtiwakeIni::sTOTAL_STYLE},     {"PrintUnder", "1", &TUtiwakeIni::sPRINT_UNDER},
    {"ItemnmStyle", "1", &TUtiwakeIni::sITEMNM_STYLE},
};
// Splits the table by position: entries 0 to 4 belong to the screen, 5 to 16 to the style dialog.
// A screen key added to the table must go before the split and raise this number, or it is saved
// with the wrong group.
constexpr int kUtiwakeScreenKeys = 5;
constexpr int kUtiwakeKeyCount = int(sizeof(kUtiwakeKeys) / sizeof(kUtiwakeKeys[0]));

// Exact, case-sensitive search; nullptr for a key that is not in the table.
const TUtiwakeKey* UtiwakeKey(const QString& Key)
{
    for (const TUtiwakeKey& k : kUtiwakeKeys)
        if (Key == QLatin1String(k.Key))
            return &k;
    return nullptr;
}

// The statement's tables and balance column, from this fixed list only.
struct TUtiwakeTables {
    // These names are inserted into the SQL text, where parameters cannot stand for tables or
    // columns, so they must stay literals of the program.
    const char* Master;
    const char* Amount;
    const char* Balance;
    // Not part of the balance query: this column is read from the control information and gives
    // the account code.
    const char* ItemColumn;
};

// Only kUtiwakeKaikake selects the payable side; every other value falls to the receivable side
// without an error.
const TUtiwakeTables& UtiwakeTables(const QString& Chohyo)
{
    static const TUtiwakeTables urikake{"QB_TOKUMSTR", "QB_TOKUAMNT", "URK_TOU_ZAN", "URK_ITEM_CD"};
    static const TUtiwakeTables kaikake{"QB_SIREMSTR", "QB_SIREAMNT", "KAK_TOU_ZAN", "KAK_ITEM_CD"};
    return Chohyo == kUtiwakeKaikake ? kaikake : urikake;
}

// Compared with >=, so a balance of exactly 500,000 gets a row of its own.
const Currency kUtiwakeLimit = Currency(500000);

// Text cut to at most Bytes Shift-JIS bytes (a double-byte character is
// never split).
QString UtiwakeFit(const QString& Text, int Bytes)
{
    return ByteLength(Text) <= Bytes ? Text : CopyByWidth(Text, 1, Bytes);
}

} // namespace

// ---- settings ------------------------------------------------------------------------

const QString& TUtiwakeIni::Section()
{
    static const QString s = QStringLiteral("KAMOKUUTIWAKE");
    return s;
}

QStringList TUtiwakeIni::ScreenKeys()
{
    QStringList l;
    for (int i = 0; i < kUtiwakeScreenKeys; ++i)
        l << QLatin1String(kUtiwakeKeys[i].Key);
    return l;
}

QStringList TUtiwakeIni::StyleKeys()
{
    QStringList l;
    for (int i = kUtiwakeScreenKeys; i < kUtiwakeKeyCount; ++i)
        l << QLatin1String(kUtiwakeKeys[i].Key);
    return l;
}

// UrikakePrint stands for the whole section: once it has a value nothing is written, even if other
// keys are absent. This keeps the user's choices from being overwritten by defaults.
void TUtiwakeIni::WriteDefaultsIfMissing()
{
    if (!ReadCompanyIni(Section(), QStringLiteral("UrikakePrint")).isEmpty())
        return;
    for (const TUtiwakeKey& k : kUtiwakeKeys)
        WriteCompanyIni(Section(), QLatin1String(k.Key), QLatin1String(k.Default));
}

void TUtiwakeIni::Read()
{
    for (const TUtiwakeKey& k : kUtiwakeKeys)
        ReadCompanyIni(Section(), QLatin1String(k.Key), this->*k.Field);
}

// Writes just the screen's group, so style settings stored meanwhile by the dialog are left as
// they are; WriteStyle does the reverse.
void TUtiwakeIni::WriteScreen() const
{
    for (int i = 0; i < kUtiwakeScreenKeys; ++i)
        WriteCompanyIni(Section(), QLatin1String(kUtiwakeKeys[i].Key), this->*kUtiwakeKeys[i].Field);
}

void TUtiwakeIni::WriteStyle() const
{
    for (int i = kUtiwakeScreenKeys; i < kUtiwakeKeyCount; ++i)
        WriteCompanyIni(Section(), QLatin1String(kUtiwakeKeys[i].Key), this->*kUtiwakeKeys[i].Field);
}

// Gives the field itself, so a caller can assign through it. The change stays in memory until
// WriteScreen or WriteStyle stores its group. An unknown key throws.
QString& TUtiwakeIni::Value(const QString& Key)
{
    const TUtiwakeKey* k = UtiwakeKey(Key);
    if (!k)
        throw Exception(QStringLiteral("KAMOKUUTIWAKE: unknown key ") + Key);
    return this->*k->Field;
}

// Reuses the lookup of the other overload, which modifies nothing itself; the result is handed out
// as const again.
const QString& TUtiwakeIni::Value(const QString& Key) const
{
    return const_cast<TUtiwakeIni*>(this)->Value(Key);
}

int TUtiwakeIni::ItemNm2() const
{
    return StrToInt(sITEMNM2);
}

// ---- the rows ------------------------------------------------------------------------

QString UtiwakePooledName()
{
    return QStringLiteral("その他相手先");
}

QString UtiwakeTaxName()
{
    return QStringLiteral("未計上消費税額");
}

// Passing an empty function brings back the built-in calculation.
void SetUtiwakeTaxFunc(TUtiwakeTaxFunc Func)
{
    UtiwakeTaxFunc() = std::move(Func);
}

// Without AllPartners, balances of 900,000, 500,000, 300,000, 200,000, 100,000, 50,000 and -20,000
// give five own rows: two by the limit, three to fill up to five. The last two become one pooled
// row of 30,000, and AllTotal is 2,030,000. Seven partners over the limit would all be listed.
TUtiwakeRows UtiwakeCollectRows(TComponent* Owner, const QString& Chohyo, int ReadYM, bool AllPartners,
                                bool ZeroVisible, bool CalcTax)
{
    TUtiwakeRows out;
    const TUtiwakeTables& t = UtiwakeTables(Chohyo);
    TFDQuery q(nullptr);
    q.SetName(QStringLiteral("qryUtiwake"));
    // The totals row of the month decides who is listed: a partner
    // without one is left out.
    q.SQL->SetText(QStringLiteral("SELECT M.CSTM_CD, M.INITIAL_WORD, M.CSTM_NM, M.ADDRESS1, M.ADDRESS2, A.%3 AS TOU_ZAN"
                                  " FROM %1 M LEFT JOIN %2 A ON A.CSTM_CD = M.CSTM_CD"
                                  " WHERE A.PROC_YM = :PROC_YM AND M.CSTM_CD <> 999999"
                                  " ORDER BY A.%3 DESC, M.CSTM_CD")
                       .arg(QLatin1String(t.Master), QLatin1String(t.Amount), QLatin1String(t.Balance)));
    q.Connection = FDManager()->FindConnection(DMConnectionName());
    q.ParamByName(QStringLiteral("PROC_YM"))->AsInteger = ReadYM;
    q.Open();
    Currency pooled;
    // Rows arrive with the largest balance first, equal ones by partner code. The filling up to
    // five rows relies on this order.
    for (; !q.Eof(); q.Next()) {
        TUtiwakeRow r;
        r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger();
        r.INITIAL_WORD = q.FieldByName(QStringLiteral("INITIAL_WORD"))->AsString();
        r.CSTM_NM = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString();
        r.ADDRESS1 = q.FieldByName(QStringLiteral("ADDRESS1"))->AsString();
        r.ADDRESS2 = q.FieldByName(QStringLiteral("ADDRESS2"))->AsString();
        r.TOU_ZAN = q.FieldByName(QStringLiteral("TOU_ZAN"))->GetAsCurrency();
        // Added before the choice below, so the total covers pooled partners too.
        out.AllTotal += r.TOU_ZAN;
        const bool zero = r.TOU_ZAN == Currency();
        // ZeroVisible matters only with AllPartners; otherwise a zero balance never gets a row.
        bool own;
        if (AllPartners)
            own = ZeroVisible || !zero;
        else
            own = r.TOU_ZAN >= kUtiwakeLimit || (!zero && out.Rows.size() < 5);
        if (own)
            out.Rows << r;
        else
            pooled += r.TOU_ZAN;
    }
    q.Close();
    // With AllPartners only zero balances reach the pool, so this row does not appear. It is also
    // left out when pooled amounts cancel, such as 30,000 and -30,000.
    if (pooled != Currency()) {
        TUtiwakeRow r;
        r.Kind = TUtiwakeRow::Pooled;
        r.CSTM_NM = UtiwakePooledName();
        r.TOU_ZAN = pooled;
        out.Rows << r;
    }
    // Tax applies to the receivable side alone and comes last, after the pooled row.
    if (CalcTax && Chohyo == kUtiwakeUrikake) {
        Currency tax;
        if (UtiwakeTaxFunc()) {
            tax = UtiwakeTaxFunc()(Owner, ReadYM);
        } else {
            TDMMikeijyo dm(Owner);
            tax = dm.FromUtiwake(ReadYM);
        }
        out.AllTotal += tax;
        if (tax != Currency()) {
            TUtiwakeRow r;
            r.Kind = TUtiwakeRow::Tax;
            r.CSTM_NM = UtiwakeTaxName();
            r.TOU_ZAN = tax;
            out.Rows << r;
        }
    }
    return out;
}

// ---- the data module -----------------------------------------------------------------

TDMUTIWAKE::TDMUTIWAKE(TComponent* AOwner)
    : TDM_001(AOwner), MeisaiList(std::make_unique<TObj_List>(int(sizeof(TUtiwakeMeisai))))
{
    DataModuleCreate(this);
}

TDMUTIWAKE::~TDMUTIWAKE()
{
    DataModuleDestroy(this);
}

void TDMUTIWAKE::SetLogFunc(TLogFunc Func)
{
    UtiwakeLogFunc() = std::move(Func);
}

// Takes three settings straight from the company ini, not from a TUtiwakeIni object, so changed
// values must be written before this call to have an effect.
void TDMUTIWAKE::MakeMeisaiList(const QString& LK_CHOHYO, int LK_READ_YM)
{
    const QString sec = TUtiwakeIni::Section();
    APUtiwake.sCalcTax = ReadCompanyIni(sec, QStringLiteral("CalcTax"));
    APUtiwake.sAllCstm = ReadCompanyIni(sec, QStringLiteral("AllCstm"));
    APUtiwake.sZeroVisible = ReadCompanyIni(sec, QStringLiteral("ZeroVisible"));
    // A fresh list each time, so a second call replaces the records instead of appending to them.
    MeisaiList = std::make_unique<TObj_List>(int(sizeof(TUtiwakeMeisai)));

    const TUtiwakeTables& t = UtiwakeTables(LK_CHOHYO);
    // Refreshed first so that the account code below is taken from the current control record.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // 0 when there is no control module or the column holds no number.
    const int itemCd = DM_CTRLINFO ? DM_CTRLINFO->AsString(QLatin1String(t.ItemColumn)).trimmed().toInt() : 0;
    // The account's name once; a code missing from the accounts gives none.
    QString itemNm;
    {
        TFDQuery q(nullptr);
        q.Connection = FDManager()->FindConnection(DMConnectionName());
        q.SQL->SetText(QStringLiteral("SELECT ITEM_CD, ITEM_NM FROM QB_ITEMMSTR WHERE ITEM_CD = :ITEM_CD"));
        q.ParamByName(QStringLiteral("ITEM_CD"))->AsInteger = itemCd;
        q.Open();
        if (!q.Eof())
            itemNm = q.FieldByName(QStringLiteral("ITEM_NM"))->AsString();
        q.Close();
    }
    // An empty AllCstm or ZeroVisible therefore acts like "1", whereas an empty CalcTax adds no
    // tax.
    const TUtiwakeRows rows =
        // Here only "0" asks for the balances of 500,000 yen and over.
        UtiwakeCollectRows(this, LK_CHOHYO, LK_READ_YM, APUtiwake.sAllCstm != QLatin1String("0"),
                           APUtiwake.sZeroVisible != QLatin1String("0"), APUtiwake.sCalcTax == QLatin1String("1"));
    for (const TUtiwakeRow& r : rows.Rows) {
        // Zeroed because HOJO_CD, DSP_ORDER, BIKO and TOTAL_KBN are not filled here, yet CsvLines
        // reads them.
        TUtiwakeMeisai m{};
        m.ITEM_CD = itemCd;
        // The pooled and tax rows belong to no single partner; their 0 becomes an empty CSV field.
        m.CSTM_CD = r.Kind == TUtiwakeRow::Partner ? r.CSTM_CD : 0;
        // Each text is cut by bytes before it is stored, so a field's end cannot halve a
        // double-byte character: 32 bytes hold 16 full-width ones.
        StrToFixed(m.INITIAL_WORD, 2, UtiwakeFit(r.INITIAL_WORD, 2));
        StrToFixed(m.ITEM_NM, 20, UtiwakeFit(itemNm, 20));
        StrToFixed(m.CSTM_NM, 32, UtiwakeFit(r.CSTM_NM, 32));
        // Both address parts are joined without a separator and share the 80 bytes, so the end of
        // the second is lost first.
        StrToFixed(m.ADDRESS, 80, UtiwakeFit(r.ADDRESS1 + r.ADDRESS2, 80));
        m.TOU_ZAN = r.TOU_ZAN;
        MeisaiList->Add(&m);
    }
}

// Company 7 gives "007売掛金" for receivables.
QString TDMUTIWAKE::DefaultFileName(const QString& LK_CHOHYO)
{
    return ZeroPadNumber(TLK_EXEINFO.CompanyCd, 3) +
           (LK_CHOHYO == kUtiwakeKaikake ? QStringLiteral("買掛金") : QStringLiteral("売掛金"));
}

// The heading line and the record lines list the same eleven columns; a column added or moved in
// one must be changed in the other.
QStringList TDMUTIWAKE::CsvLines() const
{
    auto join = [](const QStringList& Items) {
        TssStringList l;
        for (const QString& s : Items)
            l.Add(s);
        return l.SpaceDivCommaText();
    };
    QStringList lines;
    lines << join({QStringLiteral("科目コード"), QStringLiteral("補助コード"), QStringLiteral("取引先コード"),
                   QStringLiteral("取引先頭文字"), QStringLiteral("表示順"), QStringLiteral("科目"),
                   QStringLiteral("相手先"), QStringLiteral("所在地(住所)"), QStringLiteral("期末現在高"),
                   QStringLiteral("摘要"), QStringLiteral("合計区分")});
    for (int i = 0; i < MeisaiList->Count(); ++i) {
        const TUtiwakeMeisai& m = MeisaiList->Item<TUtiwakeMeisai>(i);
        // A balance of 1234567 is written as "1,234,567".
        lines << join({QString::number(m.ITEM_CD), FixedToStr(m.HOJO_CD),
                       m.CSTM_CD == 0 ? QString() : QString::number(m.CSTM_CD).left(6), FixedToStr(m.INITIAL_WORD),
                       FixedToStr(m.DSP_ORDER), FixedToStr(m.ITEM_NM), FixedToStr(m.CSTM_NM), FixedToStr(m.ADDRESS),
                       FormatFloat(QStringLiteral("#,##0"), m.TOU_ZAN.ToDouble()).left(12), FixedToStr(m.BIKO),
                       FixedToStr(m.TOTAL_KBN)});
    }
    return lines;
}

// False when the user cancels or the file cannot be written or moved; nothing is logged then.
bool TDMUTIWAKE::ExportCSV(const QString& LK_CHOHYO)
{
    QString folder;
    GetExportFolder(QString(), folder);
    // The cloud edition proposes a bare file name, the other a path in the last export folder.
    const QString proposed =
        (IsCloudEdition() ? QString() : folder + QLatin1Char('/')) + DefaultFileName(LK_CHOHYO) + QStringLiteral(".csv");
    QString fileName;
    if (!ChooseExportFile(folder, proposed, QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|全てのﾌｧｲﾙ (*.*)|*.*"),
                          QStringLiteral("csv"), fileName))
        return false;
    // Stored before writing, so the chosen folder is remembered even if the write then fails.
    SaveExportFolder(QFileInfo(fileName).absolutePath());
    const QStringList lines = CsvLines();
    if (IsCloudEdition()) {
        // The cloud edition writes a work copy under the chosen name first, then moves it to the
        // destination.
        const QString work = GetWorkFolder(0) + QFileInfo(fileName).fileName();
        if (!WriteExportTextFile(work, lines) || !MoveFileTo(work, fileName, true))
            return false;
    } else if (!WriteExportTextFile(fileName, lines)) {
        return false;
    }
    // The file is written: a log that cannot be stored is said, the file
    // stays.
    try {
        bool logged;
        if (UtiwakeLogFunc()) {
            logged = UtiwakeLogFunc()(MenuString(), fileName, 17);
        } else {
            // Without the control module the log entry carries menu number 0.
            const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
            logged = TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 17, fileName, GetNow(), 0);
        }
        if (!logged)
            ErrorMessage(QStringLiteral("操作ログを書き込めませんでした。"));
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        ErrorMessage(ExceptionText(e));
    }
    return true;
}
