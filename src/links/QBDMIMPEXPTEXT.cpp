/*
 * Exports master records of one kind to a CSV file and reads such a file back into a grid of
 * strings. Both directions rest on one column list per kind: the position of a column there is its
 * index in aryKiriStr, in the file line and, shifted by two, in a TorikomiGrid row. On export,
 * DBTOCSV opens the kind's query, resolves its fields once per query, filters each row by the
 * chosen codes, builds it in two steps (plain columns, then derived ones) and writes the quoted
 * line. The layout and trade lists that turn stored numbers into list positions must be filled
 * before, which the constructor does. On import, CSVTOGRID checks and splits the file without
 * touching the database.
 */
#include "links/QBDMIMPEXPTEXT.h"

#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/QBMessage.h"
#include "util/ssCSV.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <memory>

namespace {

// How a column's stored value becomes its field.
enum class TCsvForm {
    Text,     // the stored text
    Int,      // a number as decimal text (a text column as its text)
    Date,     // yyyymmdd; 0 stays 0
    Dec4,     // stored in 1/10000
    Pct,      // hundredths of a percent, written as a percent
    QText,    // the text in quotes of its own
    Derived,  // worked out by the kind's row builder
};

// One entry of the static column tables. A nullptr Source goes with Form Derived: such a column
// gets no value from the plain pass and must be set by the kind's row builder under its fixed
// index.
struct TCsvColumn {
    const char16_t* Caption;
    const char* Source;  // the column of the query row, nullptr for derived ones
    TCsvForm Form;
};

using F = TCsvForm;

// Customers. The supplier file takes columns 0 and 2..34 of these (with its
// own caption of the balance) and then its own.
const TCsvColumn kToku[] = {
    {u"取引先コード", "CSTM_CD", F::Int},
    {u"請求先コード", "BIL_CSTM_CD", F::Int},
    {u"取引先名", "CSTM_NM", F::Text},
    {u"取引先フリガナ", "CSTM_KANA", F::Text},
    {u"取引先事業所名", "BRANCH_NM", F::Text},
    {u"営業所フリガナ", "BRANCH_KANA", F::Text},
    {u"取引先頭文字", "INITIAL_WORD", F::Text},
    {u"略称", "CSTM_NM2", F::Text},
    {u"敬称フラグ", "KND_KEISHO", F::Int},
    {u"登録年月日", "INP_YMD", F::Date},
    {u"設立日", "START_YMD", F::Date},
    {u"内訳書", "UTIWAKE", F::Int},
    {u"取引先代表者肩書", "DAIHYO_POST_NM", F::Text},
    {u"取引先代表者氏名", "DAIHYO_NM", F::Text},
    {u"取引先代表者生年月日", "DAIHYO_BIRTH_YMD", F::Date},
    {u"取引先代表者性別", "IS_MAN", F::Int},
    {u"担当者コード", "TANTO_CD", F::Int},
    {u"取引先分類コード", "CSTM_CAT", F::Int},
    {u"取引先郵便番号", "POSTNO", F::Text},
    {u"取引先住所１", "ADDRESS1", F::Text},
    {u"取引先住所２", "ADDRESS2", F::Text},
    {u"取引先住所３", "ADDRESS3", F::Text},
    {u"取引先電話番号", "PHONENO", F::Text},
    {u"取引先電話番号２", "PHONENO2", F::Text},
    {u"取引先ＦＡＸ番号", "FAXNO", F::Text},
    {u"ホームページアドレス", "URL", F::Text},
    {u"Ｅメールアドレス", "EMAIL", F::Text},
    {u"連絡方法ＴＥＬ", "IS_TEL", F::Int},
    {u"連絡方法ＦＡＸ", "IS_FAX", F::Int},
    {u"連絡方法メール", "IS_EMAIL", F::Int},
    {u"先方担当者肩書", "AITE_POST_NM", F::Text},
    {u"先方担当者氏名", "AITE_NM", F::Text},
    {u"先方担当者電話番号", "AITE_TEL1", F::Text},
    {u"先方担当者携帯番号", "AITE_TEL2", F::Text},
    {u"先方担当者Ｅメールアドレス", "AITE_EMAIL", F::Text},
    {u"本日売掛残", "TODAY_ZAN", F::Int},
    {u"売上債権限度額", "MAX_SAIKEN_GAK", F::Int},
    {u"債権区分", "SAIKEN_KBN", F::Int},
    {u"消費税転嫁方式", "KND_CMTX_SHIFT", F::Int},
    {u"消費税端数処理区分", "KND_CMTX_HASU", F::Int},
    {u"事業区分", "KIND", F::Int},
    {u"取引金額円未満端数処理区分", "KND_TRDAMNT_HASU", F::Int},
    {u"商品単価かけ率利用フラグ", "IS_USE_PRC_RIT", F::Int},
    {u"商品単価かけ率", "PRC_RIT", F::Pct},
    {u"メモ１", "MEMO1", F::Text},
    {u"メモ２", "MEMO2", F::Text},
    {u"メモ３", "MEMO3", F::Text},
    {u"国内フラグ", "IS_JAPAN", F::Int},
    {u"請求書印刷フラグ", "IS_BIL_PRT", F::Int},
    {u"請求書送付用印刷フラグ", "IS_BIL_SOFU_PRT", F::Int},
    {u"銀行個別指定フラグ", "IS_BANK_KOBETU", F::Int},
    {u"請求書印刷銀行番号１", "BIL_BANK_NO1", F::Int},
    {u"請求書印刷銀行番号２", "BIL_BANK_NO2", F::Int},
    {u"請求書印刷銀行番号３", "BIL_BANK_NO3", F::Int},
    {u"振込依頼書印刷フラグ", "IS_FURIKOMI_IRAI_PRT", F::Int},
    {u"振込依頼書の受口座", "FURIKOMI_IRAI_BANK_SEQ", F::Int},
    {u"振込依頼人カナ", "FURIKOMI_IRAI_KANA", F::Text},
    {u"請求締日１", "BIL_DAY1", F::Int},
    {u"回収サイト1", "SIGHT1", F::Int},
    {u"入金日１", "RCV_PAY_DAY1", F::Int},
    {u"請求締日２", "BIL_DAY2", F::Int},
    {u"回収サイト２", "SIGHT2", F::Int},
    {u"入金日２", "RCV_PAY_DAY2", F::Int},
    {u"手形サイト日", "DRF_SIGHT", F::Int},
    {u"振込手数料負担フラグ", "IS_RCV_AITE_CHARGE", F::Int},
    {u"入金日休日取扱区分", "KND_RCV_HOLIDAY", F::Int},
    {u"回収方法フラグ", "IS_DRF_RIT", F::Int},
    {u"回収限度額", "RCV_MAX_GAK", F::Int},
    {u"入金種別１", "KND_RCV1", F::Int},
    {u"入金種別２", "KND_RCV2", F::Int},
    {u"入金内訳選択区分", "RCV_OVERPAYSELKND", F::Int},
    {u"現金入金割合", "RCV_1111_RIT", F::Pct},
    {u"預金入金割合", "RCV_1112_RIT", F::Pct},
    {u"自動集金割合", "RCV_AUTO_RIT", F::Pct},
    {u"手形・電債回収割合", "RCV_DRFT_RIT", F::Pct},
    {u"納品書フォーム", nullptr, F::Derived},
    {u"請求書フォーム", nullptr, F::Derived},
    {u"利用取引種類", nullptr, F::Derived},
    {u"法人番号", "CORPORATE_NO", F::Text},
};
// BuildToku writes to indexes 75, 76 and 77, the three derived entries near the end. A column
// inserted before them shifts those indexes and the supplier file's 0 to 34 range, so all three
// places change together.
static_assert(std::size(kToku) == 79);

// Suppliers from their balance column on; the first 34 are the customers'
// columns without the billing party.
const TCsvColumn kSireTail[] = {
    {u"本日買掛残", "TODAY_ZAN", F::Int},
    {u"消費税転嫁方式", "KND_CMTX_SHIFT", F::Int},
    {u"消費税端数処理区分", "KND_CMTX_HASU", F::Int},
    {u"国内フラグ", "IS_JAPAN", F::Int},
    {u"取引金額円未満端数処理区分", "KND_TRDAMNT_HASU", F::Int},
    {u"メモ１", "MEMO1", F::Text},
    {u"メモ２", "MEMO2", F::Text},
    {u"メモ３", "MEMO3", F::Text},
    {u"支払締日", "CLOSE_DAY", F::Int},
    {u"支払サイト", "SIGHT", F::Int},
    {u"支払日", "RCV_PAY_DAY", F::Int},
    {u"手形サイト日", "DRF_SIGHT", F::Int},
    {u"振込手数料負担フラグ", "IS_PAY_AITE_CHARGE", F::Int},
    {u"振り込み指定区分", "KND_FURIKOMI", F::Int},
    {u"支払日休日取扱区分", "KND_PAY_HOLIDAY", F::Int},
    {u"振込手数料計算方法", "FEECALCKND", F::Int},
    {u"支払方法フラグ", "IS_DRF_RIT", F::Int},
    {u"支払限度額", "PAY_MAX_GAK", F::Int},
    {u"支払種別１", "KND_PAY1", F::Int},
    {u"支払種別２", "KND_PAY2", F::Int},
    {u"支払内訳選択区分", "PAY_OVERPAYSELKND", F::Int},
    {u"現金支払割合", "PAY_1111_RIT", F::Pct},
    {u"預金支払割合", "PAY_1112_RIT", F::Pct},
    {u"自動引落割合", "PAY_AUTO_RIT", F::Pct},
    {u"手形・電債支払割合", "PAY_DRFT_RIT", F::Pct},
    {u"利用取引種類", nullptr, F::Derived},
    {u"法人番号", "CORPORATE_NO", F::Text},
};
// The supplier's derived column is entry 25 of this tail, so its file index is 34 + 25 = 59, the
// index BuildSire uses.
static_assert(34 + std::size(kSireTail) == 61);

// The goods code has the form QText, so it gets quotes twice: A1 becomes "A1" in PlainValue and
// """A1""" after MasterCsvField. CSVTOGRID removes the quotes left in this column when it reads
// the file back.
const TCsvColumn kGodsHead[] = {
    {u"商品コード", "GOODS_CD", F::QText},
    {u"商品名", "GOODS_NM", F::Text},
    {u"頭文字", "GOODS_INI", F::Text},
    {u"規格", "GOODS_TYPE", F::Text},
    {u"単位", "GOODS_UNIT", F::Text},
    {u"商品組コード", "GOODS_GR", F::Int},
    {u"仕入先コード", "CSTM_CD", F::Int},
    {u"ABCランク", "ABCRANK", F::Int},
    {u"仕入課税区分", "KND_SI_KAZEI", F::Int},
    {u"仕入消費税率", nullptr, F::Derived},
    {u"仕入取引区分", nullptr, F::Derived},
    {u"売上課税区分", "KND_UR_KAZEI", F::Int},
    {u"売上消費税率", nullptr, F::Derived},
    {u"内税取引フラグ", "IS_UTIZEI", F::Int},
    {u"売上取引区分", nullptr, F::Derived},
    {u"事業区分", "KIND", F::Int},
    {u"小数仕入単価", "SI_PRICE_KETA", F::Int},
    {u"小数仕入数量", "SI_SURYO_KETA", F::Int},
    {u"小数売上単価", "UR_PRICE_KETA", F::Int},
    {u"小数売上数量", "UR_SURYO_KETA", F::Int},
    {u"仕入税抜き単価", "SI_NUKI_PRC", F::Dec4},
    {u"仕入税込み単価", "SI_KOMI_PRC", F::Dec4},
    {u"内税本体価格", "UR_HONTAI_PRC", F::Dec4},
    {u"内税消費税", "UR_PRC_CMTX", F::Dec4},
};
// The derived entries here are 9, 10, 12 and 14, which BuildGods fills by number.
static_assert(std::size(kGodsHead) == 24);

// These columns follow the 24 head columns and 10 price levels of 3 columns each, so they start at
// index 54 and the four derived ones at the end are 61 to 64.
const TCsvColumn kGodsTail[] = {
    {u"在庫管理フラグ", "IS_STOCK_SU", F::Int},
    {u"適正在庫チェックフラグ", "IS_STOCK_MESSAGE", F::Int},
    {u"適正在庫下限", "HATTYU_STOCK_SU", F::Dec4},
    {u"適正在庫上限", "MAX_STOCK_SU", F::Dec4},
    {u"現在在庫数量", "JI_STOCK_SU", F::Dec4},
    {u"登録年月日", "INP_YMD", F::Date},
    {u"入数", "IRI_SU", F::Dec4},
    {u"仕入消費税率区分", nullptr, F::Derived},
    {u"売上消費税率区分", nullptr, F::Derived},
    {u"課税・非課税売上げに共通する課税仕入れフラグ", nullptr, F::Derived},
    {u"電気通信利用役務・特定役務フラグ", nullptr, F::Derived},
};
static_assert(24 + 30 + std::size(kGodsTail) == 65);

const TCsvColumn kGrup[] = {
    {u"商品組コード", "GOODS_GR", F::Int},
    {u"商品組名", "GOODS_GR_NM", F::Text},
};

// The account columns are derived although most exist in the query, because a supplier without an
// account and an account with a null value are written differently: empty in the first case, 0 for
// several numeric columns in the second.
const TCsvColumn kCskz[] = {
    {u"仕入先コード", "CSTM_CD", F::Int},
    {u"仕入先頭文字", "INITIAL_WORD", F::Text},
    {u"仕入先名", "CSTM_NM", F::Text},
    {u"営業所名", "BRANCH_NM", F::Text},
    {u"振込元口座個別指定区分", nullptr, F::Derived},
    {u"振込元口座自社銀行口座No.", nullptr, F::Derived},
    {u"振込先口座金融機関コード", nullptr, F::Derived},
    {u"振込先口座銀行名カナ", "BANK_CO_KANA", F::Text},
    {u"振込先口座銀行名", "BANK_CO_NM", F::Text},
    {u"振込先口座支店コード", nullptr, F::Derived},
    {u"振込先口座支店名カナ", "BANK_BO_KANA", F::Text},
    {u"振込先口座支店名", "BANK_BO_NM", F::Text},
    {u"振込先口座預金種目", nullptr, F::Derived},
    {u"振込先口座口座番号", nullptr, F::Derived},
    {u"振込先口座口座名義", nullptr, F::Derived},
    {u"振込先口座口座名義カナ", nullptr, F::Derived},
};
static_assert(std::size(kCskz) == 16);

const TCsvColumn kBank[] = {
    {u"金融機関コード", "BANK_CD", F::Int},
    {u"支店コード", "BANK_BO_CD", F::Int},
    {u"銀行名カナ", "BANK_CO_KANA", F::Text},
    {u"銀行名", "BANK_CO_NM", F::Text},
    {u"支店名カナ", "BANK_BO_KANA", F::Text},
    {u"支店名", "BANK_BO_NM", F::Text},
};

// Expects a number that is not negative, since each character is shifted as a digit. 10 gives
// "１０", two full-width characters.
QString ZenkakuNumber(int N)
{
    QString s = QString::number(N);
    for (QChar& c : s)
        c = QChar(c.unicode() - u'0' + u'０');
    return s;
}

// A column of a kind's file as the writer uses it.
struct TCsvCol {
    QString Caption;
    QString Source;  // empty for derived columns
    TCsvForm Form;
};

// Turns the missing source into an empty string, which is what ResolveRowFields tests to skip
// derived columns.
TCsvCol Col(const TCsvColumn& C)
{
    return {QString::fromUtf16(C.Caption), C.Source ? QString::fromLatin1(C.Source) : QString(), C.Form};
}

// The columns of a kind in file order, with the goods' ten price levels
// unrolled.
const std::vector<TCsvCol>& Columns(int Kind)
{
    // Built once, on the first call, and kept for the life of the program, so the references
    // handed out stay valid. The kind is used directly as the array index.
    static const std::array<std::vector<TCsvCol>, 7> all = [] {
        std::array<std::vector<TCsvCol>, 7> a;
        for (const TCsvColumn& c : kToku)
            a[mckToku].push_back(Col(c));
        // Index 1 is the billing party, which suppliers do not have. Leaving it out moves each
        // later customer column down by one: CSTM_NM is 2 for customers and 1 for suppliers.
        for (int i = 0; i < 35; ++i)
            if (i != 1)
                a[mckSire].push_back(Col(kToku[i]));
        for (const TCsvColumn& c : kSireTail)
            a[mckSire].push_back(Col(c));
        for (const TCsvColumn& c : kGodsHead)
            a[mckGods].push_back(Col(c));
        // Each level adds three neighbouring columns in the order net price, gross price, remark.
        // Level 1 takes indexes 24 to 26 and level 10 takes 51 to 53.
        for (int n = 1; n <= 10; ++n) {
            const QString z = ZenkakuNumber(n), d = QString::number(n);
            a[mckGods].push_back({QStringLiteral("売上税抜き単価") + z, QStringLiteral("UR_NUKI_PRC") + d, F::Dec4});
            a[mckGods].push_back({QStringLiteral("売上税込み単価") + z, QStringLiteral("UR_KOMI_PRC") + d, F::Dec4});
            a[mckGods].push_back({QStringLiteral("売上備考") + z, QStringLiteral("SPECIAL_PRC_OTLN") + d, F::Text});
        }
        for (const TCsvColumn& c : kGodsTail)
            a[mckGods].push_back(Col(c));
        for (const TCsvColumn& c : kGrup)
            a[mckGrup].push_back(Col(c));
        for (const TCsvColumn& c : kCskz)
            a[mckCskz].push_back(Col(c));
        for (const TCsvColumn& c : kBank)
            a[mckBank].push_back(Col(c));
        return a;
    }();
    static const std::vector<TCsvCol> none;
    // An unknown kind gives an empty list instead of an index out of range, and so a column count
    // of 0, which the export and the import test.
    return Kind >= mckToku && Kind <= mckBank ? all[Kind] : none;
}

// A plain space is enough to need quotes, as are a line break and the other control characters up
// to 0x1F. A full-width space is not, and an empty text stays unquoted.
bool NeedsQuote(const QString& Text)
{
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u',' || u == u' ' || (u >= 0x01 && u <= 0x1F))
            return true;
    }
    return false;
}

}  // namespace

int MasterCsvColumnCount(int Kind)
{
    return int(Columns(Kind).size());
}

QStringList MasterCsvCaptions(int Kind)
{
    QStringList r;
    for (const TCsvCol& c : Columns(Kind))
        r << c.Caption;
    return r;
}

// Inner quotes are doubled before the outer pair is added; the other order would double the outer
// pair as well. The text a"b becomes "a""b", while abc is returned as it is.
QString MasterCsvField(const QString& Text)
{
    if (!NeedsQuote(Text))
        return Text;
    QString t = Text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Writes a scaled integer as the shortest exact decimal text, without floating point. With 4
// decimals, -12500 splits into 1 and 2500 and gives "-1.25"; 30000 gives "3".
QString MasterCsvScaled(qint64 Stored, int Decimals)
{
    const bool neg = Stored < 0;
    // The magnitude as unsigned, so the smallest 64-bit value survives.
    quint64 m = neg ? quint64(0) - quint64(Stored) : quint64(Stored);
    // The divisor is 10 to the power of Decimals and must fit into 64 unsigned bits, so Decimals
    // may be at most 19. The callers here use 2 and 4.
    quint64 div = 1;
    for (int i = 0; i < Decimals; ++i)
        div *= 10;
    const quint64 frac = m % div;
    if (frac == 0 && !neg)
        return QString::number(m / div);
    QString s = QString::number(m / div);
    // The padding restores the zeros directly after the point, which the remainder as a number has
    // lost: 10050 with 4 decimals leaves 50, padded to "0050", trimmed to "005", giving "1.005".
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(Decimals, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    // The sign is put on last because the whole part may be 0 and carries none: -5000 with 4
    // decimals gives "-0.5". Zero itself is not negative, so "-0" cannot arise.
    return neg ? QLatin1Char('-') + s : s;
}

// The queries must exist before DataModuleCreate runs at the end, since filling the lists already
// uses qryLayout and qryComn.
TDMIMPEXPTEXT::TDMIMPEXPTEXT(TComponent* AOwner) : TDM_001(AOwner)
{
    qryKiridashi = new TFDQuery(this);
    qryKiridashi->SetName(QStringLiteral("qryKiridashi"));
    // The export reads each row once, in order: no row is held after it.
    qryKiridashi->FetchOptions.Unidirectional = true;
    qryComn = new TFDQuery(this);
    qryComn->SetName(QStringLiteral("qryComn"));
    qryLayout = new TFDQuery(this);
    qryLayout->SetName(QStringLiteral("qryLayout"));
    qryLayout->SQL->SetText(QStringLiteral("SELECT LAYOUT_NM, LAYOUT_SEQ FROM QB_PRLAYOUT "
                                           "WHERE KND_LAYOUT = :PKND_LAYOUT AND LAYOUT_SEQ > 0 AND IS_AVAILABLE = 1 "
                                           "ORDER BY DSP_ORDER"));
    DataModuleCreate(this);
}

TDMIMPEXPTEXT::~TDMIMPEXPTEXT()
{
    DataModuleDestroy(this);
}

// Prepares what the row builders depend on: the two layout lists, the two trade lists and the tax
// rates. They are read once here, so later changes to those tables are not seen by an export from
// this module.
void TDMIMPEXPTEXT::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    FillLayoutList(1, NouhinLay_List);
    FillLayoutList(2, SeikyuLay_List);
    FillTradeList(1, slUrTradeNO);
    FillTradeList(5, slSiTradeNO);
    DMQB_CmtxInfo = new TDMQB_CmtxInfo(this);
    DMQB_CmtxInfo->Refresh();
    DM_CTRLINFO->Refresh();
    // The control record is refreshed just before, so the flag reflects the stored value at
    // creation. Values other than 1 count as off.
    FIsIntPrcCmtx = DM_CTRLINFO->AsInteger(QStringLiteral("IS_INT_PRC_CMTX")) == 1;
}

void TDMIMPEXPTEXT::DataModuleDestroy(TObject* Sender)
{
    // A run of stores left without FreeDM (an error out of it) ends here.
    if (FHoldsOpeningMonth && DMQB_MASTER)
        DMQB_MASTER->HoldQBYetYMD(false);
    FHoldsOpeningMonth = false;
    TDM_001::DataModuleDestroy(Sender);
}

// Lists the available layouts in display order, so that Position can turn a layout number into its
// place. If the query gives 7 and 3, the list is 0, 7, 3 and layout 3 is exported as 2.
void TDMIMPEXPTEXT::FillLayoutList(int KndLayout, QStringList& List)
{
    List.clear();
    // The leading entry keeps place 0 for rows without a layout of their own: layout 0 is found
    // here and written as 0, while a number not in the list becomes -1.
    List << QStringLiteral("0");
    qryLayout->Close();
    qryLayout->ParamByName(QStringLiteral("PKND_LAYOUT"))->SetAsInteger(KndLayout);
    qryLayout->Open();
    for (; !qryLayout->Eof(); qryLayout->Next())
        List << QString::number(qryLayout->FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger());
    qryLayout->Close();
}

// Unlike the layout lists, this one has no leading entry. BuildGods therefore counts places from 1
// and 0 is left to mean not found.
void TDMIMPEXPTEXT::FillTradeList(int KndSelTrade, QStringList& List)
{
    // A trade kind whose debit or credit item is missing is not offered.
    List.clear();
    qryComn->Close();
    // The inner joins are what drop a trade kind with a missing item; the two item codes selected
    // are not read afterwards.
    qryComn->SQL->SetText(QStringLiteral("SELECT T.TRADE_NO, D.ITEM_CD AS DC_ITEM_CD, C.ITEM_CD AS CC_ITEM_CD FROM QB_TRADKIND T "
                                         "JOIN QB_ITEMMSTR D ON D.REAL_CD = T.DC_REAL_CD "
                                         "JOIN QB_ITEMMSTR C ON C.REAL_CD = T.CC_REAL_CD "
                                         "WHERE T.KND_SEL_TRADE = :PKND_SEL_TRADE AND T.KND_TRADE IN (1, 2, 4) AND T.IS_MUKO <> 1 "
                                         "ORDER BY T.DSP_ORDER"));
    qryComn->ParamByName(QStringLiteral("PKND_SEL_TRADE"))->SetAsInteger(KndSelTrade);
    qryComn->Open();
    for (; !qryComn->Eof(); qryComn->Next())
        List << QString::number(qryComn->FieldByName(QStringLiteral("TRADE_NO"))->GetAsInteger());
    qryComn->Close();
}

// Empties the five choices but leaves the ALLSELECT_ flags alone. An empty list restricts nothing
// in Restriction, whatever its flag says.
void TDMIMPEXPTEXT::SLListClear()
{
    SLCDLIST_TOKU.clear();
    SLCDLIST_SIRE.clear();
    SLCDLIST_GODS.clear();
    SLCDLIST_GRUP.clear();
    SLCDLIST_CSKZ.clear();
}

// Hands out the member list itself, so a caller can fill or change the choice through the pointer.
// Kinds without a choice, such as banks, give nullptr.
QStringList* TDMIMPEXPTEXT::ChosenCodes(int Kind)
{
    switch (Kind) {
    case mckToku: return &SLCDLIST_TOKU;
    case mckSire: return &SLCDLIST_SIRE;
    case mckGods: return &SLCDLIST_GODS;
    case mckGrup: return &SLCDLIST_GRUP;
    case mckCskz: return &SLCDLIST_CSKZ;
    default: return nullptr;
    }
}

// The empty set means no restriction, and three cases lead to it: the kind's flag is set, its list
// is empty, or the kind has no choice at all. The set makes the test for each row a single lookup.
QSet<QString> TDMIMPEXPTEXT::Restriction(int Kind)
{
    bool all = true;
    switch (Kind) {
    case mckToku: all = ALLSELECT_TOKU; break;
    case mckSire: all = ALLSELECT_SIRE; break;
    case mckGods: all = ALLSELECT_GODS; break;
    case mckGrup: all = ALLSELECT_GRUP; break;
    case mckCskz: all = ALLSELECT_CSKZ; break;
    default: return {};
    }
    const QStringList* codes = ChosenCodes(Kind);
    if (all || !codes || codes->isEmpty())
        return {};
    return QSet<QString>(codes->begin(), codes->end());
}

bool TDMIMPEXPTEXT::RowChosen(int Kind, const QSet<QString>& Chosen) const
{
    // The choice is applied to the rows as they come, so no code of the
    // choice ever becomes part of the statement's text.
    if (Chosen.isEmpty())
        return true;
    // Codes are compared as text, so the lists must hold them in exactly the padded form built
    // here. Customer or supplier 123 matches "000123", not "123".
    switch (Kind) {
    case mckToku:
    case mckSire:
    case mckCskz:
        return Chosen.contains(QString::asprintf("%06d", qryKiridashi->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger()));
    // Groups use three digits: group 7 matches "007".
    case mckGrup:
        return Chosen.contains(QString::asprintf("%03d", qryKiridashi->FieldByName(QStringLiteral("GOODS_GR"))->GetAsInteger()));
    // Goods codes are text and get no zero padding; blanks around the stored code are cut, so a
    // listed code must come without them.
    case mckGods:
        return Chosen.contains(qryKiridashi->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString().trimmed());
    default:
        return true;
    }
}

// Each statement but the one for banks takes the parameter CD and reaches the rows through a link
// table, so only records linked to that code are exported. The ORDER BY fixes the order of the
// file's lines.
QString TDMIMPEXPTEXT::SelectText(int Kind, bool OtherBilled) const
{
    switch (Kind) {
    case mckToku:
        // The two comparisons exclude each other, so no customer can be written in both passes.
        return QStringLiteral("SELECT M.* FROM QB_TOKUMSTR M JOIN QB_TOKULINK L ON L.CSTM_CD = M.CSTM_CD "
                              "WHERE L.LINK_CD = :CD AND M.CSTM_CD <> 999999 AND M.CSTM_CD %1 M.BIL_CSTM_CD ORDER BY M.CSTM_CD")
            .arg(OtherBilled ? QStringLiteral("<>") : QStringLiteral("="));
    case mckSire:
        return QStringLiteral("SELECT M.* FROM QB_SIREMSTR M JOIN QB_SIRELINK L ON L.CSTM_CD = M.CSTM_CD "
                              "WHERE L.LINK_CD = :CD AND M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD");
    case mckGods:
        return QStringLiteral("SELECT M.* FROM QB_GODSMSTR M JOIN QB_GODSLINK L ON L.GOODS_SEQ = M.GOODS_SEQ "
                              "WHERE L.LINK_CD = :CD AND M.GOODS_SEQ <> 0 ORDER BY M.GOODS_CD");
    case mckGrup:
        return QStringLiteral("SELECT M.* FROM QB_GODSGRUP M JOIN QB_GDGRLINK L ON L.GOODS_GR = M.GOODS_GR "
                              "WHERE L.LINK_CD = :CD AND M.GOODS_GR <> 999 ORDER BY M.GOODS_GR");
    // The left joins keep a supplier without accounts as one row with null account columns, which
    // BuildCskz recognises. A supplier with three accounts gives three rows, in KOUZA_ID order.
    case mckCskz:
        return QStringLiteral(
            "SELECT S.CSTM_CD, S.INITIAL_WORD, S.CSTM_NM, S.BRANCH_NM, K.KOUZA_ID, K.BANK_CD, K.BANK_BO_CD, K.KND_YOKIN, "
            "K.KOUZA_NO, K.KOUZA_NM, K.KOUZA_KANA, K.IS_JISYA_MAIN_SEQ, K.JISYA_BANK_SEQ, "
            "B.BANK_CO_KANA, B.BANK_CO_NM, R.BANK_BO_KANA, R.BANK_BO_NM "
            "FROM QB_SIREMSTR S JOIN QB_SIRELINK L ON L.CSTM_CD = S.CSTM_CD "
            "LEFT JOIN QB_CSTMKOZA K ON K.IS_TOKUISAKI = 0 AND K.CSTM_CD = S.CSTM_CD "
            "LEFT JOIN QB_BANKCPNY B ON B.BANK_CD = K.BANK_CD "
            "LEFT JOIN QB_BANKBROF R ON R.BANK_CD = K.BANK_CD AND R.BANK_BO_CD = K.BANK_BO_CD "
            "WHERE L.LINK_CD = :CD AND S.CSTM_CD <> 999999 ORDER BY S.CSTM_CD, K.KOUZA_ID");
    // This statement has no CD parameter, so DBTOCSV must not set one for banks. There is one row
    // per branch, and a bank without branches gives none.
    case mckBank:
        return QStringLiteral("SELECT C.BANK_CD, R.BANK_BO_CD, C.BANK_CO_KANA, C.BANK_CO_NM, R.BANK_BO_KANA, R.BANK_BO_NM "
                              "FROM QB_BANKCPNY C JOIN QB_BANKBROF R ON R.BANK_CD = C.BANK_CD ORDER BY C.BANK_CD, R.BANK_BO_CD");
    default:
        return QString();
    }
}

namespace {

// The field of a column read straight from the row. Text: whether the
// column holds text (a text column under a numeric caption keeps its
// text); a column whose values come in no typed form tells by its value.
QString PlainValue(TField* F, const TCsvCol& C, bool Text)
{
    // A null becomes an empty field, distinct from a stored 0. Columns that must show 0 for null
    // are derived ones, handled in the row builders.
    if (F->GetIsNull())
        return QString();
    switch (C.Form) {
    case TCsvForm::Text:
        return F->GetAsString();
    case TCsvForm::QText:
        return QLatin1Char('"') + F->GetAsString() + QLatin1Char('"');
    case TCsvForm::Date:
        return QString::number(F->GetAsInteger());
    // A stored 12500 becomes "1.25".
    case TCsvForm::Dec4:
        return MasterCsvScaled(F->GetAsLargeInt(), 4);
    // A stored 850 becomes "8.5".
    case TCsvForm::Pct:
        return MasterCsvScaled(F->GetAsLargeInt(), 2);
    case TCsvForm::Int:
        // Text is kept character for character, so "0012" does not lose its zeros by going through
        // a number.
        if (Text)
            return F->GetAsString();
        // Raw holds the amount in 1/10000, hence 4 decimals: 12 is stored as 120000 and comes out
        // as "12", while a fraction in the column is kept.
        return MasterCsvScaled(F->GetAsCurrency().Raw(), 4);
    case TCsvForm::Derived:
        break;
    }
    return QString();
}

// Whether a column's values are text, when its type tells (-1 when each
// value must tell).
int ColumnIsText(const TField* F)
{
    // The answer is taken once per query in ResolveRowFields. For a type not listed here, BuildRow
    // looks at the value of each row instead.
    switch (F->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar: return 1;
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBCD:
    case TFieldType::ftFloat: return 0;
    default: return -1;
    }
}

// Packs two flags of 0 or 1 into one number, IS_USE_KAKE counting 2 and IS_USE_GENKIN 1, and maps
// it to the file's code: both give 1, the first alone 2, the second alone 3, neither 4.
QString TradeUse(TFDQuery* Q)
{
    const int v = 2 * Q->FieldByName(QStringLiteral("IS_USE_KAKE"))->GetAsInteger() +
        Q->FieldByName(QStringLiteral("IS_USE_GENKIN"))->GetAsInteger();
    switch (v) {
    case 3: return QStringLiteral("1");
    case 2: return QStringLiteral("2");
    case 1: return QStringLiteral("3");
    default: return QStringLiteral("4");
    }
}

// Gives the place of a number in a list, counted from Base. The value for not found depends on it
// as well, -1 for base 0 and 0 for base 1, so that it differs from every real place.
QString Position(const QStringList& List, int Value, int Base)
{
    const int i = List.indexOf(QString::number(Value));
    return QString::number(i < 0 ? (Base == 0 ? -1 : 0) : i + Base);
}

}  // namespace

// Needs aryKiriStr at the kind's full length and ResolveRowFields already run for the open query.
// The plain pass comes first and blanks the derived columns, then the kind's builder fills them;
// in the other order its values would be wiped.
void TDMIMPEXPTEXT::BuildRow(int Kind)
{
    // Every entry is assigned afresh, so nothing of the previous row stays.
    const std::vector<TCsvCol>& cols = Columns(Kind);
    for (int i = 0; i < int(cols.size()); ++i) {
        const TRowField& f = FRowFields[std::size_t(i)];
        if (!f.Field) {
            aryKiriStr[i] = QString();
            continue;
        }
        bool text = f.Text == 1;
        // Only the Int form treats text and numbers differently, so the value is fetched for its
        // type just for those columns.
        if (f.Text < 0 && cols[std::size_t(i)].Form == TCsvForm::Int) {
            const QVariant v = f.Field->GetValue();
            text = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
        }
        aryKiriStr[i] = PlainValue(f.Field, cols[std::size_t(i)], text);
    }
    switch (Kind) {
    case mckToku: BuildToku(); break;
    case mckSire: BuildSire(); break;
    case mckGods: BuildGods(); break;
    case mckCskz: BuildCskz(); break;
    // Groups and banks have no derived columns and are complete after the plain pass.
    default: break;
    }
}

// Looks the fields up by name once per opened query rather than for each row. It has to run again
// after every Open, as DBTOCSV does for each pass; derived columns keep a null Field.
void TDMIMPEXPTEXT::ResolveRowFields(int Kind)
{
    const std::vector<TCsvCol>& cols = Columns(Kind);
    FRowFields.assign(cols.size(), TRowField());
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].Source.isEmpty())
            continue;
        TField* f = qryKiridashi->FieldByName(cols[i].Source);
        FRowFields[i] = {f, ColumnIsText(f)};
    }
}

// The layouts are written as places in the lists, not as their stored numbers, so the values in
// the file depend on the display order at the time the lists were filled.
void TDMIMPEXPTEXT::BuildToku()
{
    aryKiriStr[75] = Position(NouhinLay_List, qryKiridashi->FieldByName(QStringLiteral("DLV_LAYOUT_SEQ"))->GetAsInteger(), 0);
    aryKiriStr[76] = Position(SeikyuLay_List, qryKiridashi->FieldByName(QStringLiteral("BIL_LAYOUT_SEQ"))->GetAsInteger(), 0);
    aryKiriStr[77] = TradeUse(qryKiridashi);
}

void TDMIMPEXPTEXT::BuildSire()
{
    aryKiriStr[59] = TradeUse(qryKiridashi);
}

// Gives a tax rate as percent text. With IsUseNo 1 the rate behind CmtxNo on the working date is
// used, otherwise the fixed rate in hundredths: 800 gives "8". An empty result means that no rate
// was found, which differs from a rate of "0".
QString TDMIMPEXPTEXT::TaxRateText(int IsUseNo, int CmtxNo, int FixRit)
{
    if (IsUseNo != 1)
        return MasterCsvScaled(FixRit, 2);
    int rit = 0;
    try {
        if (!DMQB_CmtxInfo->Check_GoodsCmtxNo_Ex(CmtxNo, TLK_EXEINFO.WorkYmd, rit))
            return QString();
    } catch (const Exception&) {
        // A company whose tax rates were never set has no rate on any date.
        return QString();
    }
    return MasterCsvScaled(rit, 2);
}

// Fills the derived goods columns; the indexes follow kGodsHead for 9 to 14 and kGodsTail for 61
// to 64.
void TDMIMPEXPTEXT::BuildGods()
{
    auto I = [this](const char* Name) { return qryKiridashi->FieldByName(QString::fromLatin1(Name))->GetAsInteger(); };
    // For columns that may be null: the file shows 0 there, where the plain pass would leave the
    // field empty.
    auto nullAsZero = [this](const char* Name) {
        TField* f = qryKiridashi->FieldByName(QString::fromLatin1(Name));
        return f->GetIsNull() ? QStringLiteral("0") : QString::number(f->GetAsInteger());
    };
    const int useSi = I("IS_USE_SI_CMTX_NO");
    const int useUr = I("IS_USE_UR_CMTX_NO");
    aryKiriStr[9] = TaxRateText(useSi, I("SI_CMTX_NO"), I("SI_FIX_CMTX_RIT"));
    aryKiriStr[10] = Position(slSiTradeNO, I("SI_TRADE_NO"), 1);
    aryKiriStr[12] = TaxRateText(useUr, I("UR_CMTX_NO"), I("UR_FIX_CMTX_RIT"));
    aryKiriStr[14] = Position(slUrTradeNO, I("UR_TRADE_NO"), 1);
    // The flag is turned round: 0 says that the rate in column 9 came from a tax number, 1 that it
    // is the fixed rate. Column 62 says the same for column 12.
    aryKiriStr[61] = useSi == 1 ? QStringLiteral("0") : QStringLiteral("1");
    aryKiriStr[62] = useUr == 1 ? QStringLiteral("0") : QStringLiteral("1");
    aryKiriStr[63] = nullAsZero("IS_USE_WTAX_7SERIES");
    aryKiriStr[64] = nullAsZero("IS_REVERSE_KAZEI_FUKAZEI");
}

void TDMIMPEXPTEXT::BuildCskz()
{
    TField* main = qryKiridashi->FieldByName(QStringLiteral("IS_JISYA_MAIN_SEQ"));
    // This column belongs to the account table, so a null is taken as the sign that the left join
    // found no account. Without the early return such a supplier would get zeros and a pair of
    // quotes instead of empty fields.
    if (main->GetIsNull()) {
        // A supplier without accounts: its own columns only.
        for (int i : {4, 5, 6, 9, 12, 13, 14, 15})
            aryKiriStr[i].clear();
        return;
    }
    auto zeroWhenNull = [this](const char* Name) {
        TField* f = qryKiridashi->FieldByName(QString::fromLatin1(Name));
        return f->GetIsNull() ? QStringLiteral("0") : QString::number(f->GetAsInteger());
    };
    // Also turned round: 1 in the table, the company's main account, becomes 0 in the file, and
    // other values become 1, an account named individually.
    aryKiriStr[4] = main->GetAsInteger() == 1 ? QStringLiteral("0") : QStringLiteral("1");
    aryKiriStr[5] = zeroWhenNull("JISYA_BANK_SEQ");
    aryKiriStr[6] = zeroWhenNull("BANK_CD");
    aryKiriStr[9] = zeroWhenNull("BANK_BO_CD");
    // The file numbers the four kinds a supplier account can have in order:
    // current, ordinary, savings, other.
    const int yokin = qryKiridashi->FieldByName(QStringLiteral("KND_YOKIN"))->GetAsInteger();
    // 5 becomes 3 and 9 becomes 4; other values, such as 1 and 2, pass unchanged.
    aryKiriStr[12] = QString::number(yokin == 5 ? 3 : yokin == 9 ? 4 : yokin);
    // The account number carries quotes of its own like the goods code, so 0012345 stands in the
    // file as """0012345""". CSVTOGRID strips them again from column 13.
    aryKiriStr[13] = QLatin1Char('"') + qryKiridashi->FieldByName(QStringLiteral("KOUZA_NO"))->GetAsString() + QLatin1Char('"');
    aryKiriStr[14] = qryKiridashi->FieldByName(QStringLiteral("KOUZA_NM"))->GetAsString();
    aryKiriStr[15] = qryKiridashi->FieldByName(QStringLiteral("KOUZA_KANA"))->GetAsString();
}

// Writes the captions and then the chosen rows of one kind. Success is the only return value;
// failures to write leave as EInOutError, and errors of the query pass through. TLK_EXEINFO must
// already hold the link code and, for goods, the working date.
bool TDMIMPEXPTEXT::DBTOCSV(int LK_KNDDAITYO, const QString& LK_FileName)
{
    const int n = MasterCsvColumnCount(LK_KNDDAITYO);
    // Sized once here, because the row builders assign by index and do not append.
    aryKiriStr = QStringList();
    for (int i = 0; i < n; ++i)
        aryKiriStr << QString();

    TAtomicFile file(LK_FileName);
    // Builds the exception at the moment of the failure, so that it carries the file's current
    // error text.
    auto ioError = [&file]() -> EInOutError {
        return EInOutError(QStringLiteral("ファイルの書き込みに失敗しました。(%1)\n%2")
                               .arg(QFileInfo(file.FileName()).fileName(), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw ioError();
    // The lines are encoded one by one (as each alone would be) into a
    // buffer that goes to the file in large writes.
    constexpr qsizetype kChunk = 1 << 16;
    QByteArray bytes;
    // The buffer is flushed after the line that takes it past 65536 bytes, so the extra 4096 leave
    // room for that line without a new allocation.
    bytes.reserve(kChunk + 4096);
    auto flush = [&] {
        if (bytes.isEmpty())
            return;
        // A write that takes fewer bytes than given counts as a failure, just like an error.
        if (file.write(bytes) != bytes.size())
            throw ioError();
        // Setting the size to 0 keeps the reserved memory for the next chunk.
        bytes.resize(0);
    };
    TAnsiEncoder encoder;
    QString line;
    auto writeLine = [&](const QStringList& Items) {
        line.resize(0);
        for (int i = 0; i < Items.size(); ++i) {
            if (i > 0)
                line += QLatin1Char(',');
            line += MasterCsvField(Items[i]);
        }
        line += QLatin1String("\r\n");
        encoder.Append(line, bytes);
        if (bytes.size() >= kChunk)
            flush();
    };

    // Closes the query also when an exception leaves the loop. On the normal path it is closed a
    // second time, after the explicit Close below.
    struct TCloser {
        TFDQuery* Q;
        ~TCloser() { Q->Close(); }
    } closer{qryKiridashi};

    writeLine(MasterCsvCaptions(LK_KNDDAITYO));
    const QSet<QString> chosen = Restriction(LK_KNDDAITYO);
    // Customers come in two passes: billing customers (and those billed to
    // themselves) first, then the customers billed to another, so a billing
    // customer's line always precedes the lines billed to it.
    const int passes = LK_KNDDAITYO == mckToku ? 2 : 1;
    // A kind without columns skips the loop, since there is no statement to open for it.
    for (int pass = 0; pass < passes && n > 0; ++pass) {
        qryKiridashi->Close();
        qryKiridashi->SQL->SetText(SelectText(LK_KNDDAITYO, pass == 1));
        if (LK_KNDDAITYO != mckBank)
            qryKiridashi->ParamByName(QStringLiteral("CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
        qryKiridashi->Open();
        ResolveRowFields(LK_KNDDAITYO);
        // Rows left out are still fetched, since the choice is not part of the statement; they
        // just produce no line.
        for (; !qryKiridashi->Eof(); qryKiridashi->Next()) {
            if (!RowChosen(LK_KNDDAITYO, chosen))
                continue;
            BuildRow(LK_KNDDAITYO);
            writeLine(aryKiriStr);
        }
    }
    qryKiridashi->Close();
    // The field pointers are dropped together with the closed query, so none is left over for a
    // later run.
    FRowFields.clear();
    // The rest of the buffer, often the whole of a small file, is written here. It must come
    // before Commit, or those lines would be missing.
    flush();
    if (!file.Commit())
        throw ioError();
    return true;
}

namespace {

// Cuts spaces and control characters at the end, tabs and line breaks included. Leading blanks and
// full-width spaces stay.
QString TrimRightBlanks(QString S)
{
    int n = S.size();
    while (n > 0 && S[n - 1].unicode() <= 0x20)
        --n;
    S.truncate(n);
    return S;
}

// The shorter layouts still accepted: 78 of 79 columns for customers, 60 of 61 for suppliers and
// 63 of 65 for goods. -1 cannot equal a count, so the other kinds accept their full number only.
int EarlierLayoutCount(int Kind)
{
    switch (Kind) {
    case mckToku: return 78;
    case mckSire: return 60;
    case mckGods: return 63;
    default: return -1;
    }
}

QString ZenkakuDigits(int N)
{
    QString s = QString::number(N);
    for (QChar& c : s)
        c = QChar(c.unicode() - u'0' + u'０');
    return s;
}

}  // namespace

// Reads a CSV file into TorikomiGrid as trimmed text; the values themselves are not checked here.
// On false, ErrorMsg holds the reason, and the grid may already contain the headings and the rows
// read before the failure, so callers must go by the result.
bool TDMIMPEXPTEXT::CSVTOGRID(int LK_KNDDAITYO, const QString& LK_FileName, QString& ErrorMsg)
{
    ErrorMsg.clear();
    const int n = LK_KNDDAITYO >= mckToku && LK_KNDDAITYO <= mckCskz ? MasterCsvColumnCount(LK_KNDDAITYO) : 0;
    TorikomiGrid.clear();
    // Row 0 holds the headings. The two columns in front take the row number and the import
    // result, so field k of the file is column k + 2.
    TorikomiGrid << (QStringList{QStringLiteral("行"), QStringLiteral("取り込み結果")} + (n ? MasterCsvCaptions(LK_KNDDAITYO) : QStringList()));
    const QString shortName = QFileInfo(LK_FileName).fileName();
    const QString readFailed = QStringLiteral("取り込みファイル(%1)の読み込みに失敗しました。").arg(shortName);
    // Always gives false, so the caller can return it directly. The line it names is the count of
    // records read, heading lines included, not the row number of the grid.
    auto malformed = [&](int Line) {
        ErrorMsg = QStringLiteral("取り込みファイルの内容に誤りがあります。\r\n\r\nファイル(%1)を開き、以下の点を確認してください。\r\n"
                                  "①１行あたり %2列のデータが入力されていること。\r\n②改行コードなどの制御文字が %3行目のデータの中に含まれて\r\n"
                                  "　いないこと。")
                       .arg(shortName)
                       .arg(n)
                       .arg(Line);
        return false;
    };
    if (n == 0) {
        ErrorMsg = readFailed;
        return false;
    }

    // The whole file as Shift-JIS text. A text file holds no NUL byte; bytes
    // that are no Shift-JIS character make the file unreadable rather than
    // being stored as something the user never wrote.
    QFile file(LK_FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorMsg = readFailed;
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no error result of its own, so the file's error state is checked as well;
    // otherwise a file read in part would pass as complete.
    if (file.error() != QFileDevice::NoError || bytes.isEmpty() || bytes.contains('\0')) {
        ErrorMsg = readFailed;
        return false;
    }
    // Stateless makes a character cut off at the end of the file an error instead of a state kept
    // for a next call.
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    // Assigning to a QString carries out the conversion, so hasError has to be asked after this
    // line.
    const QString text = dec.decode(bytes);
    if (dec.hasError()) {
        ErrorMsg = readFailed;
        return false;
    }
    // The file's lines are split by the system's one CSV reader, so a file
    // made by hand reads here exactly as every other CSV file of the system.
    TssCSVData csv;
    csv.LineStrings()->SetText(text);
    csv.Seek(1, 1);

    // A line is taken as a heading by its first field alone, and each of these captions is
    // accepted whichever kind is being read.
    static const QStringList headingFirst = {QStringLiteral("商品組コード"), QStringLiteral("商品コード"), QStringLiteral("取引先コード"),
                                             QStringLiteral("仕入先コード"), QStringLiteral("金融機関コード")};
    try {
        // How many fields a record has: those of the first line, up to the
        // kind's count; the earlier layouts are read with their own count.
        // A first line without fields (a blank file) fails the read.
        int count = 0;
        // At least one field is read before the end of line is tested. Counting stops at n, so a
        // first line that is too long is not noticed here but by the end-of-line test after the
        // record.
        do {
            csv.GetCsvStr();
            ++count;
        } while (count < n && !csv.IsEol());
        if (count < n) {
            // For goods, a first line of 63 fields is accepted: count stays 63 and the two last
            // columns are filled up as empty. The message informs the user and the import goes on.
            if (count == EarlierLayoutCount(LK_KNDDAITYO)) {
                InfoMessage(QStringLiteral("取り込みファイルの列数が不足しています。\r\n\r\n１行当たり%1列必要なところ%2列しか入力されていません。\r\n"
                                           "未入力の列は省略値とみなして取み込みを行います。\r\n\r\nなお、ファイルレイアウトの詳細ついては、「業務の選択」画面の\r\n"
                                           "メニューバー［ﾍﾙﾌﾟ(H)］－［ﾏﾆｭｱﾙ(M)］－［基本情報を取り込む\r\nためのファイルレイアウト(2)］をご参照ください。")
                                .arg(ZenkakuDigits(n), ZenkakuDigits(count)));
            } else {
                // Another short count may mean that the record continues on the next line. With 40
                // of 65 goods fields in the first line, 25 more are taken from what follows, and
                // the record must then end with its line.
                count = n;
            }
        }

        // A record takes fields from as many physical lines as it needs; it
        // must end exactly at the end of a line. A blank line is a read that
        // finds no field and fails the whole file.
        csv.Seek(1, 1);
        int counter = 0;
        int rowNo = 0;
        while (!csv.IsEof()) {
            QStringList rec;
            rec.reserve(n);
            for (int k = 0; k < count; ++k)
                rec << csv.GetCsvStr();
            ++counter;
            // Fields left on the line mean that the record is too long, or that an earlier break
            // has shifted it. Going on would put values under wrong columns, so the whole import
            // stops.
            if (!csv.IsEol())
                return malformed(counter);
            // Fills up the earlier layouts, so that every row of the grid has the same n + 2
            // columns.
            while (rec.size() < n)
                rec << QString();
            const QString first = rec[0];
            // Skipped after counter was raised but before rowNo is: with one heading and three
            // records, counter ends at 4 and the grid rows are numbered 1 to 3.
            if (headingFirst.contains(first) || (LK_KNDDAITYO == mckCskz && first == QStringLiteral("コード")))
                continue;
            QStringList row;
            row.reserve(n + 2);
            row << QString::number(++rowNo) << QString();
            for (int k = 0; k < n; ++k) {
                QString v = TrimRightBlanks(rec[k]);
                // Undoes the extra quotes the export puts around the goods code and the account
                // number. All quotes in these two columns go, wherever they stand.
                if ((LK_KNDDAITYO == mckGods && k == 0) || (LK_KNDDAITYO == mckCskz && k == 13))
                    v.remove(QLatin1Char('"'));
                row << v;
            }
            TorikomiGrid << row;
        }
    } catch (const Exception&) {
        // the end of the file inside a record, or a line without fields
        ErrorMsg = readFailed;
        return false;
    }
    // A file with nothing but headings also succeeds and leaves a grid with row 0 alone.
    return true;
}
