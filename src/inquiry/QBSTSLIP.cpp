/*
 * Reads slips and their lines for the list screens, turns each column into its display text, marks
 * slips as printed and adds up the daily totals. Execute1 opens the slip heads for DenText;
 * Execute2 and OpenLines open the lines through OpenMei, which caches the field pointers that
 * MeiText and KeepDayLine read from the current row. Lines kept by KeepDayLine during a list spare
 * ExecuteNikeihyo from reading them again; it fills lstDay with one record a day and gathers the
 * ids to mark. UpDateMoni and UpDateNikkei write their marks through MarkPrinted, in one
 * transaction each.
 */
#include "inquiry/QBSTSLIP.h"

#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// "#,0".
QString StComma(double V)
{
    return FormatFixedFloat(V, 0, 0);
}

// Label, then V as "#,0" (Decimals: "#,0.0" ...) padded with leading
// blanks to 17 characters, then Tail: the texts of the amounts under a
// slip's lines, built as one string.
QString StLabeled(QStringView Label, double V, QStringView Tail, int Decimals)
{
    QString t;
    t.reserve(Label.size() + 17 + Tail.size());
    t.append(Label);
    AppendFixedFloat(t, V, Decimals, Decimals, true, 17);
    t.append(Tail);
    return t;
}

// 20240131 splits into 2024, 1 and 31. 0 gives month 0 and so an invalid date, which StWareki and
// DayHeadOf rely on to recognise a missing day.
QDate StYmdToQDate(int Ymd)
{
    return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
}

// A stored date that is no date shows empty rather than failing the list.
QString StWareki(const QString& Pattern, int Ymd)
{
    if (!StYmdToQDate(Ymd).isValid())
        return QString();
    return FormatWareki(Pattern, YmdToDate(Ymd));
}

// The full-width slash appears only when there is a branch, so a partner without one shows the
// bare name.
QString StPartnerName(const QString& Name, const QString& Branch)
{
    if (Branch.isEmpty())
        return Name;
    QString t;
    t.reserve(Name.size() + 1 + Branch.size());
    t.append(Name).append(u'／').append(Branch);
    return t;
}

void StClearSales(TLK_APIPDT& C)
{
    C.Is_Kakeuri = C.Is_Genuri = C.Is_Nyukin = false;
}

void StClearPurchase(TLK_APIPDT& C)
{
    C.Is_Kakesi = C.Is_Gensi = C.Is_Siharai = false;
}

// Trade types whose lines show no quantity and no price: tax, discount and
// incidental-charge lines.
bool StIsNoQuantityType(int T)
{
    switch (T) {
    case 290: case 690: case 110: case 210: case 510: case 610: case 130: case 230: case 530: case 630:
        return true;
    default:
        return false;
    }
}

// The select list and kStDenGroup must name the same columns, as none is aggregated. The grouping
// brings a slip back to one row where the joins would repeat it.
const char* const kStDenCols = "SELECT D.DENPYO_ID, D.TRD_YMD, D.SLIP_NO, D.KND_DENPYO_INP, D.CSTM_NM, D.BRANCH_NM, "
                             "D.KW_TRD_GAK, D.DENPYO_OTLN, D.R_SEQNO, D.INP_DATE, D.IS_MUKO";
const char* const kStDenGroup = " GROUP BY D.DENPYO_ID, D.TRD_YMD, D.SLIP_NO, D.KND_DENPYO_INP, D.CSTM_NM, D.BRANCH_NM, "
                              "D.KW_TRD_GAK, D.DENPYO_OTLN, D.R_SEQNO, D.INP_DATE, D.IS_MUKO";
// The aliases D, H, K and M must come from the FROM text that is appended. Slip and line both have
// a KW_TRD_GAK, so the line's is renamed MEI_TRD_GAK; without that the two could not be told apart
// by name.
const char* const kStMeiSelect =
    "SELECT D.DENPYO_ID, D.TRD_YMD, D.SLIP_NO, D.KND_DENPYO_INP, D.CSTM_NM, D.BRANCH_NM, D.KW_TRD_GAK, D.DENPYO_OTLN, "
    "D.IS_PRT_MONI, D.R_SEQNO, D.INP_DATE, D.IS_MUKO, D.SOTO_TRD_GAK, D.SOTO_CMTX_GAK, D.CSTM_CD, D.UTI_TRD_GAK, "
    "D.UTI_CMTX_GAK, D.DSP_CSTM_CD, D.ARARI_GAK, D.ARARI_RIT, D.TANTO_NM, D.IS_NOHINJI_ARI, D.IS_UTIZEI_ARI, "
    "D.DENPYO_SEQ, D.IS_SEIKYUJI_ARI, D.IS_HIKAZEI_ARI, D.CLSS_NM, H.BANK_NAME AS BANK_NM, K.TRADE_NM, M.KIND, "
    "M.GOODS_CD, M.GOODS_NM, M.TRD_SU, M.KND_REC, M.TRD_PRC1, M.TRD_PRC2, M.KW_TRD_GAK AS MEI_TRD_GAK, M.MEISAI_NO, "
    "M.QB_WTAX, M.GOODS_TYPE, M.GOODS_UNIT, M.MEISAI_OTLN, M.KND_CMTX_SHIFT, M.CMTX_RIT, M.TRADE_TYPE, M.GOODS_SEQ, "
    "M.KW_CMTX_GAK AS MEI_CMTX_GAK";
// The line figures of the daily totals that the list's columns lack.
const char* const kStMeiKeepCols = ", M.CMTX_GAK AS DAY_CMTX_GAK, M.ARARI_GAK AS DAY_ARARI_GAK";
// The slips whose lines the daily totals read by their ids, a statement at
// a time.
constexpr int kStDayIdChunk = 100;

} // namespace

// The position of a name is its mc index: OpenMei fills FMei in this order and the rest of the
// code reads FMei[mcX]. A new column needs the same place in the enum and here, and an entry in
// kStMeiSelect under the same name.
const char* const TFMQBSTSLIP::kMeiCols[mcCount] = {
    "DENPYO_ID", "TRD_YMD", "SLIP_NO", "KND_DENPYO_INP", "CSTM_NM", "BRANCH_NM", "KW_TRD_GAK", "DENPYO_OTLN",
    "IS_PRT_MONI", "R_SEQNO", "INP_DATE", "IS_MUKO", "SOTO_TRD_GAK", "SOTO_CMTX_GAK", "CSTM_CD", "UTI_TRD_GAK",
    "UTI_CMTX_GAK", "DSP_CSTM_CD", "ARARI_GAK", "ARARI_RIT", "TANTO_NM", "IS_NOHINJI_ARI", "IS_UTIZEI_ARI",
    "DENPYO_SEQ", "IS_SEIKYUJI_ARI", "IS_HIKAZEI_ARI", "CLSS_NM", "BANK_NM", "TRADE_NM", "KIND", "GOODS_CD",
    "GOODS_NM", "TRD_SU", "KND_REC", "TRD_PRC1", "TRD_PRC2", "MEI_TRD_GAK", "MEISAI_NO", "QB_WTAX", "GOODS_TYPE",
    "GOODS_UNIT", "MEISAI_OTLN", "KND_CMTX_SHIFT", "CMTX_RIT", "TRADE_TYPE", "GOODS_SEQ", "MEI_CMTX_GAK"};

TFMQBSTSLIP::TFMQBSTSLIP(TComponent* AOwner) : TDM_001(AOwner)
{
    auto make = [this](const char* Name) {
        auto* q = new TFDQuery(this);
        q->SetName(QString::fromLatin1(Name));
        return q;
    };
    qryDen = make("qryDen");
    qryMei = make("qryMei");
    qryTeg = make("qryTeg");
    qrySelMoni = make("qrySelMoni");
    qryUpdate = make("qryUpdate");
    qryDay = make("qryDay");
    for (int i = 0; i < mcCount; ++i)
        FMeiIndex.insert(QString::fromLatin1(kMeiCols[i]), i);
    DataModuleCreate(this);
}

TFMQBSTSLIP::~TFMQBSTSLIP()
{
    qryDen->Close();
    qryMei->Close();
    qryDay->Close();
    qryUpdate->Close();
}

TFDConnection* TFMQBSTSLIP::Conn() const
{
    return FDManager()->FindConnection(DMConnectionName());
}

// The shorter names are filled up with full-width blanks to four characters, so that the texts
// line up in a column. Kinds without a case give an empty text.
QString TFMQBSTSLIP::SlipKindText(int Kind)
{
    switch (Kind) {
    case 1: return QStringLiteral("現金売上");
    case 2: return QStringLiteral("掛売上　");
    case 4: return QStringLiteral("入金　　");
    case 5: return QStringLiteral("現金仕入");
    case 6: return QStringLiteral("掛仕入　");
    case 8: return QStringLiteral("支払　　");
    default: return QString();
    }
}

// The order of the tests matters. Rates 1 and 2 are settled before receipts and payments (kinds 4
// and 8) are sent away empty, so a receipt with QbWtax 1 still shows its rate. With QbWtax 2,
// kinds 1, 2 and 4 read as export without a rate and the others as import with one.
QString TFMQBSTSLIP::TaxRateText(int QbWtax, int SlipKind, double Rate)
{
    auto rated = [Rate](QStringView Label) {
        QString t;
        t.reserve(Label.size() + 7);
        t.append(Label);
        AppendRate(t, Rate);
        t.append(u"%)");
        return t;
    };
    if (QbWtax == 1)
        return rated(u"(税率");
    if (QbWtax == 2) {
        if (SlipKind == 1 || SlipKind == 2 || SlipKind == 4)
            return QStringLiteral("( 輸　　出 )");
        return rated(u"(輸入");
    }
    if (SlipKind == 4 || SlipKind == 8)
        return QString();
    switch (QbWtax) {
    case 3: return QStringLiteral("( 非 課 税 )");
    case 4: return (SlipKind == 1 || SlipKind == 2) ? QStringLiteral("(輸出(非課))") : QStringLiteral("(輸入(非課))");
    case 5: case 6: return QStringLiteral("( 不 課 税 )");
    default: return QString();
    }
}

// INP_YMD sorts by slip id alone; any other order sorts by trade date, then by id. The direction
// applies to the slips only: line numbers rise even in a descending list, so a slip's first line,
// which carries its head texts, still comes first.
QString TFMQBSTSLIP::OrderText(bool Lines) const
{
    const QString dir = LK_APIPDT.Is_Asc ? QString() : QStringLiteral(" DESC");
    QString s;
    if (QBFixedText(LK_APIPDT.Order) == QLatin1String("INP_YMD"))
        s = QStringLiteral(" ORDER BY D.DENPYO_ID%1").arg(dir);
    else
        s = QStringLiteral(" ORDER BY D.TRD_YMD%1, D.DENPYO_ID%1").arg(dir);
    if (Lines)
        s += QStringLiteral(", M.MEISAI_NO");
    return s;
}

// ---------------------------------------------------------------- the lists

void TFMQBSTSLIP::Execute1(const TLK_APIPDT& pLK_APIPDT)
{
    // The condition is stored first because OrderText reads the order and direction from the
    // member, not from the argument.
    LK_APIPDT = pLK_APIPDT;
    qryDen->Close();
    const TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 1, LK_APIPDT, true);
    qryDen->SQL->Text = QString::fromLatin1(kStDenCols) + w.Text + QString::fromLatin1(kStDenGroup) + OrderText(false);
    qryDen->Prepare();
    // Values are bound after Prepare, when the statement's parameters exist, and before Open runs
    // it.
    w.BindTo(qryDen);
    qryDen->Open();
    qryDen->First();
}

void TFMQBSTSLIP::Execute2(const TLK_APIPDT& pLK_APIPDT)
{
    // As in Execute1, the member must hold the new condition before OrderText is called.
    LK_APIPDT = pLK_APIPDT;
    TQBSqlText w = DMQB_MASTER->MakeSlipSql(2, 1, LK_APIPDT, true);
    w.Text += OrderText(true);
    // Its readers go through the lines from the first to the last: the
    // list is read forward, one line held at a time however long it is.
    OpenMei(w, QBFixedText(LK_APIPDT.Menu) == QLatin1String("SI"), QStringLiteral("QB_DRFTMSTR"), true, KeepDayLines);
}

void TFMQBSTSLIP::OpenLines(const TQBSqlText& FromWhereOrder, bool IsSI, bool WorkBills)
{
    // Opened without the forward-only option, unlike Execute2, so a reader may move back through
    // these lines.
    OpenMei(FromWhereOrder, IsSI, WorkBills ? QStringLiteral("QB_WKDRFT") : QStringLiteral("QB_DRFTMSTR"), false);
}

void TFMQBSTSLIP::OpenMei(const TQBSqlText& FromWhereOrder, bool IsSI, const QString& BillTable, bool Forward,
                          bool Keep)
{
    // The decimals of quantities and prices are read afresh for each list, so a changed setting
    // shows the next time one is opened. Without the control data the former values stay.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        FUrSuKeta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA"));
        FSiSuKeta = DM_CTRLINFO->AsInteger(QStringLiteral("SI_SU_KETA"));
        FUrPrcKeta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_PRC_KETA"));
        FSiPrcKeta = DM_CTRLINFO->AsInteger(QStringLiteral("SI_PRC_KETA"));
    }
    FIsSI = IsSI;
    FBillTable = BillTable;
    // The business-kind names are asked once per list, not per row.
    for (int k = 1; k <= 6; ++k) {
        QString nm, snm1, snm2;
        // A name that cannot be found leaves an empty text, so the list still opens and only that
        // cell is blank. Slot k serves KIND value k, from 1 to 6.
        FKindNames[k] = DMQB_MASTER && DMQB_MASTER->GetName_KINDNAME(k, nm, snm1, snm2) ? snm1 : QString();
    }
    qryMei->Close();
    // The cached pointers belong to the result just closed. They are dropped before the new
    // statement runs, so that if it fails, the FMei.empty() tests elsewhere do not meet stale
    // fields.
    FMei.clear();
    FEraDates.clear();
    qryMei->FetchOptions.Unidirectional = Forward;
    // FKeepTax doubles as the switch of KeepDayLine: while it is null no line is kept. It is set
    // again only when this read includes the extra columns.
    FKeepTax = FKeepArari = nullptr;
    qryMei->SQL->Text = QString::fromLatin1(kStMeiSelect) + QString::fromLatin1(Keep ? kStMeiKeepCols : "") +
                        FromWhereOrder.Text;
    qryMei->Prepare();
    FromWhereOrder.BindTo(qryMei);
    qryMei->Open();
    // Resolved once per opening, so a cell costs an index and not a search by name. FieldByName
    // needs the open result, hence the place after Open.
    FMei.resize(mcCount);
    for (int i = 0; i < mcCount; ++i)
        FMei[i] = qryMei->FieldByName(QString::fromLatin1(kMeiCols[i]));
    if (Keep) {
        FKeepTax = qryMei->FieldByName(QStringLiteral("DAY_CMTX_GAK"));
        FKeepArari = qryMei->FieldByName(QStringLiteral("DAY_ARARI_GAK"));
    }
    qryMei->First();
}

// Turns a column of the current slip head into its text. An unknown or null column gives an empty
// text; columns without a rule of their own show as stored.
QString TFMQBSTSLIP::DenText(const QString& Field)
{
    TField* f = qryDen->FindField(Field);
    if (!f || f->GetIsNull())
        return QString();
    if (Field == QLatin1String("TRD_YMD"))
        return StWareki(QStringLiteral("zm.zd"), f->GetAsInteger());
    if (Field == QLatin1String("KND_DENPYO_INP"))
        return SlipKindText(f->GetAsInteger());
    if (Field == QLatin1String("CSTM_NM"))
        return StPartnerName(f->GetAsString(), qryDen->FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString());
    if (Field == QLatin1String("KW_TRD_GAK"))
        return StComma(f->GetAsFloat());
    if (Field == QLatin1String("R_SEQNO")) {
        // The receipt number is right-aligned to nine places and followed by the input date: 123
        // becomes six blanks, 123, a slash and the date as eemmdd. An input date of 0 shows as
        // 000000, and number 0 shows nothing.
        const int no = f->GetAsInteger();
        if (no == 0)
            return QString();
        const int inp = qryDen->FieldByName(QStringLiteral("INP_DATE"))->GetAsInteger();
        return QString::asprintf("%9d", no) + QStringLiteral("/") +
               (inp == 0 ? QStringLiteral("000000") : StWareki(QStringLiteral("eemmdd"), inp));
    }
    return f->GetAsString();
}

bool TFMQBSTSLIP::HeadRule() const
{
    const int t = FMei[mcTRADE_TYPE]->GetAsInteger();
    return FMei[mcMEISAI_NO]->GetAsInteger() == 1 || t == 421 || t == 826;
}

// Finds the mc index of a column name, or -1, through a small cache in front of the hash. The
// cache compares places in memory instead of characters, which pays because a list asks for the
// same name objects on every row.
int TFMQBSTSLIP::MeiColumnOf(const QString& Field)
{
    // A name that shares its characters with a slot's copy is that slot's
    // name: shared characters cannot change without being copied first.
    // The strings of a reader's names lie close together: the first slot
    // to look at is taken from all the bits of their place, then the
    // next few.
    constexpr std::size_t kSlots = sizeof FNameSlots / sizeof FNameSlots[0];
    // At most four neighbouring slots are looked at, so a miss stays cheap. A name pushed out of
    // its slot is simply found in the hash again.
    constexpr std::size_t kProbes = 4;
    const auto place = reinterpret_cast<std::uintptr_t>(Field.constData());
    // Multiplying spreads the address over all 64 bits and the shift keeps the top six, giving a
    // value from 0 to 63.
    const std::size_t home = (place * 0x9E3779B97F4A7C15ULL) >> 58;
    TNameSlot* free = nullptr;
    for (std::size_t i = 0; i < kProbes; ++i) {
        TNameSlot& slot = FNameSlots[(home + i) % kSlots];
        // Place and length are compared besides the sharing, since two strings may share a block
        // yet begin or end differently. The slot's own copy keeps the block alive, so its address
        // cannot pass to another name while the slot holds it.
        if (slot.Name.data_ptr().isSharedWith(Field.data_ptr()) && slot.Name.constData() == Field.constData() &&
            slot.Name.size() == Field.size())
            return slot.Col;
        if (!free && slot.Name.isNull())
            free = &slot;
    }
    const auto it = FMeiIndex.constFind(Field);
    // The -1 of a name outside the list is cached too, so the bill columns also skip the hash the
    // next time.
    const int col = it == FMeiIndex.constEnd() ? -1 : *it;
    // Only characters of the heap can be shared (a literal's cannot).
    if (Field.data_ptr().isMutable()) {
        // With no free slot among the four, the entry at the home place gives way.
        TNameSlot& slot = free ? *free : FNameSlots[home];
        slot.Name = Field;
        slot.Col = col;
    }
    return col;
}

QString TFMQBSTSLIP::MeiText(const QString& Field)
{
    // The list's own columns first: the bill texts are not among them.
    const int col = MeiColumnOf(Field);
    if (col >= 0 && !FMei.empty())
        return MeiTextOf(col);
    // DRFT_YMD runs the bill query; DRFT_NO and KND_STL only read what it left open. A reader must
    // therefore ask for DRFT_YMD first on each line, or the other two show the bill of an earlier
    // line.
    if (Field == QLatin1String("DRFT_YMD"))
        return LookupBill();
    if (Field == QLatin1String("DRFT_NO"))
        return bTegata && qryTeg->Active() ? qryTeg->FieldByName(QStringLiteral("DRFT_NO"))->GetAsString().trimmed()
                                           : QString();
    if (Field == QLatin1String("KND_STL")) {
        if (!bTegata || !qryTeg->Active())
            return QString();
        // A discounted or endorsed bill is neither settled nor open.
        switch (qryTeg->FieldByName(QStringLiteral("KND_STL"))->GetAsInteger()) {
        case 0: return QStringLiteral("未決済");
        case 1: return QStringLiteral(" 決済 ");
        default: return QString();
        }
    }
    // Any other column of the statement is returned as stored, such as the extra day columns when
    // they were selected.
    TField* f = qryMei->FindField(Field);
    return f ? f->GetAsString() : QString();
}

QString TFMQBSTSLIP::Labeled(int Col, const char16_t* Label, double Value, const char16_t* Tail, int Decimals)
{
    // The same characters at the same place are the same label.
    TLabeledText& last = FLabeled[Col];
    // Each column remembers its last text, which is rebuilt only when a part differs. The value is
    // compared by its bits: 0 and -0 count as different, and a NaN matches itself. Equal labels at
    // different addresses merely cause a rebuild.
    if (last.Label != Label || last.Tail != Tail || last.Decimals != Decimals ||
        std::memcmp(&last.Value, &Value, sizeof Value) != 0) {
        last.Text = StLabeled(Label, Value, Tail, Decimals);
        last.Label = Label;
        last.Tail = Tail;
        last.Decimals = Decimals;
        last.Value = Value;
    }
    return last.Text;
}

QString TFMQBSTSLIP::MeiTextOf(int Col)
{
    // Each cell reads only the columns its rule needs: the list asks every
    // text of every line.
    TField* f = FMei[Col];
    auto kindOf = [this] { return FMei[mcKND_DENPYO_INP]->GetAsInteger(); };
    auto isTaxLine = [this] { return FMei[mcKND_REC]->GetAsInteger() == 5; };
    // These columns are decided before the null test below, because they may show a text that does
    // not come from their own field: the deleted mark and the fixed name of a bulk tax line must
    // appear even where the field is null.
    switch (Col) {
    case mcTANTO_NM:
        if (!HeadRule())
            return QString();
        // The mark for a void slip takes the place of the person's name, on head lines only. It
        // comes before the tax-line test, so a void tax line that is a head line shows it too.
        if (FMei[mcIS_MUKO]->GetAsInteger() == 1)
            return QStringLiteral("***削除済***");
        return isTaxLine() ? QString() : f->GetAsString();
    case mcCLSS_NM:
        if (!HeadRule() || FMei[mcIS_MUKO]->GetAsInteger() == 1 || isTaxLine())
            return QString();
        return f->GetAsString();
    case mcGOODS_CD:
        // A GOODS_SEQ of 0 hides the code, even if the column holds one.
        return FMei[mcGOODS_SEQ]->GetAsInteger() == 0 ? QString() : f->GetAsString();
    case mcGOODS_NM:
        return isTaxLine() ? QStringLiteral("請求時一括転嫁消費税等") : f->GetAsString();
    default:
        break;
    }
    if (f->GetIsNull())
        return QString();
    switch (Col) {
    case mcTRD_YMD:
        if (!HeadRule())
            return QString();
        {
            // Many lines share a date, so each date is converted once per list; OpenMei empties
            // the cache. An invalid date is remembered as an empty text.
            const int ymd = f->GetAsInteger();
            auto it = FEraDates.constFind(ymd);
            if (it == FEraDates.constEnd())
                it = FEraDates.insert(ymd, StWareki(QStringLiteral("ze.zm.zd"), ymd));
            return *it;
        }
    case mcSLIP_NO:
        return HeadRule() ? f->GetAsString() : QString();
    case mcCSTM_CD:
    case mcDSP_CSTM_CD:
        return HeadRule() ? ZeroPaddedCode(f->GetAsInteger(), 6) : QString();
    case mcCSTM_NM:
        return HeadRule() ? StPartnerName(f->GetAsString(), FMei[mcBRANCH_NM]->GetAsString()) : QString();
    case mcKIND: {
        // FKindNames is filled for 1 to 6 only; the range test keeps a stored value outside that
        // from reading beyond those entries.
        const int k = f->GetAsInteger();
        return k >= 1 && k <= 6 ? FKindNames[k] : QString();
    }
    case mcTRD_SU:
    case mcTRD_PRC1:
    case mcTRD_PRC2: {
        // Quantity and both prices stay blank for tax, discount and charge lines. Beyond that,
        // receipts and payments (kinds 4 and 8) show none of the three.
        if (StIsNoQuantityType(FMei[mcTRADE_TYPE]->GetAsInteger()) || isTaxLine())
            return QString();
        const int kind = kindOf();
        const bool sales = kind == 1 || kind == 2;
        const bool purchase = kind == 5 || kind == 6;
        int keta;
        if (Col == mcTRD_SU) {
            if (!sales && !purchase)
                return QString();
            keta = sales ? FUrSuKeta : FSiSuKeta;
        } else if (Col == mcTRD_PRC1) {
            if (!sales && !purchase)
                return QString();
            keta = sales ? FUrPrcKeta : FSiPrcKeta;
        } else {
            // The second price appears on sales slips only and takes its decimals from the
            // purchase price setting.
            if (!sales)
                return QString();
            keta = FSiPrcKeta;
        }
        // Quantities and prices are stored in ten-thousandths: 12500 stands for 1.25. The division
        // comes before the digit setting is applied.
        return DMQB_MASTER->JisyaSyousuDisp(keta, f->GetAsFloat() / 10000.0);
    }
    case mcMEI_TRD_GAK: {
        // With shift 1 the stored amount includes the tax, which is taken off for display: 1100
        // with a tax of 100 shows as 1,000. Other shifts show the stored amount.
        double v = f->GetAsFloat();
        if (FMei[mcKND_CMTX_SHIFT]->GetAsInteger() == 1)
            v -= FMei[mcMEI_CMTX_GAK]->GetAsFloat();
        return StComma(v);
    }
    case mcKND_CMTX_SHIFT: {
        // The shift means something only for taxed lines: QB_WTAX 1 on both sides, and 2 (import)
        // only in a purchase list.
        const int w = FMei[mcQB_WTAX]->GetAsInteger();
        if (!(w == 1 || (w == 2 && FIsSI)))
            return QString();
        switch (f->GetAsInteger()) {
        case 1: return QStringLiteral("納品時転嫁");
        case 2: return QStringLiteral("内税");
        case 3: return QStringLiteral("請求時一括");
        case 4: return QStringLiteral("常に内税");
        default: return QString();
        }
    }
    case mcCMTX_RIT:
        // A bulk tax line leaves this column empty and shows its rate in the remarks column
        // instead, through the next case.
        return isTaxLine() ? QString() : TaxRateText(FMei[mcQB_WTAX]->GetAsInteger(), kindOf(), f->GetAsFloat());
    case mcMEISAI_OTLN:
        return isTaxLine() ? TaxRateText(FMei[mcQB_WTAX]->GetAsInteger(), kindOf(), FMei[mcCMTX_RIT]->GetAsFloat())
                           : f->GetAsString();
    case mcSOTO_TRD_GAK:
    case mcSOTO_CMTX_GAK:
    case mcUTI_TRD_GAK:
    case mcUTI_CMTX_GAK: {
        // The four amounts under a slip fill from the top. With outside-tax trades, the SOTO
        // columns show those and the UTI columns show the inside-tax amounts if there are any.
        // With inside-tax trades only, their amounts move up into the SOTO columns and the UTI
        // columns stay empty, so nothing is shown twice.
        const bool outside = FMei[mcIS_NOHINJI_ARI]->GetAsInteger() == 1 ||
                             FMei[mcIS_SEIKYUJI_ARI]->GetAsInteger() == 1 ||
                             FMei[mcIS_HIKAZEI_ARI]->GetAsInteger() == 1;
        auto inside = [this] { return FMei[mcIS_UTIZEI_ARI]->GetAsInteger() == 1; };
        auto utiGak = [&] { return Labeled(Col, u"内税取引金額", FMei[mcUTI_TRD_GAK]->GetAsFloat(), u" 円"); };
        auto utiTax = [&] { return Labeled(Col, u"内税消費税額(", FMei[mcUTI_CMTX_GAK]->GetAsFloat(), u" 円)"); };
        if (Col == mcSOTO_TRD_GAK) {
            if (outside)
                return Labeled(Col, u"外税取引金額", f->GetAsFloat(), u" 円");
            return inside() ? utiGak() : QString();
        }
        if (Col == mcSOTO_CMTX_GAK) {
            if (outside)
                return Labeled(Col, u"外税消費税額 ", f->GetAsFloat(), u" 円");
            return inside() ? utiTax() : QString();
        }
        if (!(outside && inside()))
            return QString();
        return Col == mcUTI_TRD_GAK ? utiGak() : utiTax();
    }
    case mcARARI_GAK: {
        const int kind = kindOf();
        return kind == 1 || kind == 2 ? Labeled(Col, u"粗利益額　", f->GetAsFloat()) : QString();
    }
    case mcARARI_RIT: {
        const int kind = kindOf();
        // The rate is stored in hundredths of a percent and shown with one decimal: 2550 gives
        // 25.5%.
        return kind == 1 || kind == 2 ? Labeled(Col, u"粗利益率　", f->GetAsFloat() / 100.0, u"%", 1) : QString();
    }
    case mcKW_TRD_GAK: {
        const int kind = kindOf();
        // Sales and purchase slips show the amount as a labelled total; receipts and payments show
        // the bare figure.
        if (kind == 1 || kind == 2 || kind == 5 || kind == 6)
            return Labeled(Col, u"【合　　計】　", f->GetAsFloat());
        return StComma(f->GetAsFloat());
    }
    case mcBANK_NM: {
        const int t = FMei[mcTRADE_TYPE]->GetAsInteger();
        // The bank name shows only for trade types 402 and 802, the ones AddLine also splits by
        // account kind.
        return t == 402 || t == 802 ? f->GetAsString() : QString();
    }
    default:
        return f->GetAsString();
    }
}

// Reads the bill behind the current line and returns its date. The query stays open afterwards so
// that MeiText can take the bill's number and settlement from it. Without a bill the text is a
// date form with blanks.
QString TFMQBSTSLIP::LookupBill()
{
    QString text = QStringLiteral("  年  月  日");
    // Cleared first, so that on a line without a bill MeiText does not show the number of the line
    // before.
    bTegata = false;
    if (FMei.empty() || (qryMei->Eof() && qryMei->IsEmpty()))
        return text;
    // Only trade types 410 and 810 have a bill; other lines return here without asking the
    // database.
    const int t = FMei[mcTRADE_TYPE]->GetAsInteger();
    if (t != 410 && t != 810)
        return text;
    qryTeg->Close();
    // The bill table is one of the two fixed names of OpenMei.
    qryTeg->SQL->Text = QStringLiteral("SELECT T.DRFT_YMD, T.DRFT_NO, T.KND_STL  FROM %1 T  WHERE "
                                       "(T.INP_DENPYO_SEQ = :ParamDenSeq) and  (T.KND_DRFT = :ParamKndDrft) ")
                            .arg(FBillTable);
    qryTeg->ParamByName(QStringLiteral("ParamDenSeq"))->SetAsInteger(FMei[mcDENPYO_SEQ]->GetAsInteger());
    // Type 410 looks for bills of kind 1 and type 810 for kind 2, under the slip's own sequence
    // number. If several rows match, the first is used.
    qryTeg->ParamByName(QStringLiteral("ParamKndDrft"))->SetAsInteger(t == 410 ? 1 : 2);
    qryTeg->Open();
    bTegata = !qryTeg->IsEmpty();
    if (bTegata) {
        const int ymd = qryTeg->FieldByName(QStringLiteral("DRFT_YMD"))->GetAsInteger();
        // A date of 0 keeps the blank date form, while the bill still counts as found and shows
        // its number.
        if (ymd > 0)
            text = StWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), ymd);
    }
    return text;
}

// ---------------------------------------------------------------- printed marks

void TFMQBSTSLIP::MarkSlips(const QStringList& Ids, const QString& Table, const QString& Column)
{
    // Runs inside the caller's transaction and neither commits nor catches. The table and column
    // names are set into the text because a statement cannot take them as parameters; the slip id
    // is a parameter.
    if (Ids.isEmpty())
        return;
    qryUpdate->Close();
    // Only a slip still unmarked is written: a slip marked meanwhile by
    // another workstation is left alone.
    qryUpdate->SQL->Text =
        QStringLiteral("UPDATE %1 SET %2 = 1 WHERE DENPYO_ID = :DENPYO_ID AND %2 = 0").arg(Table, Column);
    // Prepared once and run for each id; only the parameter's value changes between runs.
    qryUpdate->Prepare();
    TParam* id = qryUpdate->ParamByName(QStringLiteral("DENPYO_ID"));
    for (const QString& i : Ids) {
        id->SetAsString(i);
        qryUpdate->ExecSQL();
    }
}

namespace {

// The failure of a mark write: an engine error is shown with the calling
// step's error numbers after the rollback; anything else passes on.
bool StShowMarkError(TObject* Owner, TFDConnection* C, const std::exception& E, int ErrDup, int ErrChanged)
{
    // An exception that is no engine error is rolled back and left to the caller, which passes it
    // on: false means not handled here.
    if (QBDBErrorKind(E) == dbekNone) {
        if (C->InTransaction())
            C->Rollback();
        return false;
    }
    // Rolled back before the message, so the transaction does not stay open while the user reads
    // it. InTransaction is tested because the failure may have come from starting the transaction.
    if (C->InTransaction())
        C->Rollback();
    // A key violation of either kind says the slip is registered.
    TellStoreError(Owner, E, TKeyViolations::UniqueOrForeign, ErrDup, ErrChanged);
    return true;
}

} // namespace

// Sales and purchase marks go into one transaction, so either every slip of the print is marked or
// none is. Returns true on success, false when the failure was shown to the user; any other
// exception leaves the method after the rollback.
bool TFMQBSTSLIP::MarkPrinted(const TQBPrintedSlips& Ids, const QString& Column, int ErrDup, int ErrChanged)
{
    // Nothing to mark counts as success, and no transaction is opened.
    if (Ids.IsEmpty())
        return true;
    TFDConnection* c = Conn();
    try {
        c->StartTransaction();
        MarkSlips(Ids.Ur, QStringLiteral("QB_URDENPYO"), Column);
        MarkSlips(Ids.Si, QStringLiteral("QB_SIDENPYO"), Column);
        qryUpdate->Close();
        c->Commit();
        return true;
    } catch (const std::exception& e) {
        qryUpdate->Close();
        // The plain throw passes on the original exception with its type; StShowMarkError has
        // already rolled back.
        if (!StShowMarkError(this, c, e, ErrDup, ErrChanged))
            throw;
        return false;
    }
}

bool TFMQBSTSLIP::UpDateMoni()
{
    // Marks the slips whose ids stand in MoniIds at the time of the call; 626 and 627 are the
    // error numbers of this step.
    return MarkPrinted(MoniIds, QStringLiteral("IS_PRT_MONI"), 626, 627);
}

// ---------------------------------------------------------------- daily totals

void AddDayRec(TDay_Rec& S, const TDay_Rec& D)
{
// Adds the figures of D to S. The day, its month and the print flag of S are left alone, so S may
// be a subtotal that keeps its own heading. A new figure in TDay_Rec must be added here as well as
// in AddLine, or the sums will miss it.
#define QB_DAY_SUM(F) S.F += D.F;
// P is the group's prefix and X the name of its goods figures, so (Urk, Ur) reaches Urk_Ur_Cnt,
// Urk_Ne_Gak and so on. The macro keeps the four goods groups to the same set of fields.
#define QB_DAY_SUM_GOODS(P, X)                                                                                         \
    QB_DAY_SUM(P##_##X##_Cnt) QB_DAY_SUM(P##_##X##_Gak) QB_DAY_SUM(P##_Ne_Cnt) QB_DAY_SUM(P##_Ne_Gak)                  \
    QB_DAY_SUM(P##_Mo_Cnt) QB_DAY_SUM(P##_Mo_Gak) QB_DAY_SUM(P##_Cost_Cnt) QB_DAY_SUM(P##_Cost_Gak)                    \
    QB_DAY_SUM(P##_Cmtx_Gak) QB_DAY_SUM(P##_Ttl_Cnt) QB_DAY_SUM(P##_Ttl_Gak) QB_DAY_SUM(P##_Uti_Cmtx_Gak)              \
    QB_DAY_SUM(P##_Den_Cnt)
#define QB_DAY_SUM_MONEY(P)                                                                                            \
    QB_DAY_SUM(P##_Cas_Cnt) QB_DAY_SUM(P##_Cas_Gak) QB_DAY_SUM(P##_Touza_Cnt) QB_DAY_SUM(P##_Touza_Gak)                \
    QB_DAY_SUM(P##_Futu_Cnt) QB_DAY_SUM(P##_Futu_Gak) QB_DAY_SUM(P##_Yubin_Cnt) QB_DAY_SUM(P##_Yubin_Gak)              \
    QB_DAY_SUM(P##_Tyotiku_Cnt) QB_DAY_SUM(P##_Tyotiku_Gak) QB_DAY_SUM(P##_Drf_Cnt) QB_DAY_SUM(P##_Drf_Gak)            \
    QB_DAY_SUM(P##_Densai_Cnt) QB_DAY_SUM(P##_Densai_Gak) QB_DAY_SUM(P##_Else_Cnt) QB_DAY_SUM(P##_Else_Gak)
    QB_DAY_SUM(Ara_Gak)
    QB_DAY_SUM_GOODS(Ucs, Ur)
    QB_DAY_SUM_GOODS(Urk, Ur)
    QB_DAY_SUM_GOODS(Scs, Si)
    QB_DAY_SUM_GOODS(Kak, Si)
    QB_DAY_SUM_MONEY(Nyu)
    QB_DAY_SUM_MONEY(Sih)
#undef QB_DAY_SUM_MONEY
#undef QB_DAY_SUM_GOODS
#undef QB_DAY_SUM
}

// Adds one line to its day. The hundreds of the trade type T choose the group (100 and 200 sales,
// 500 and 600 purchases, 400 receipts, 800 payments) and the rest chooses the figure within it.
// Yokin matters only for types 402 and 802, S is the tax shift, and types that match nothing add
// nothing.
void TFMQBSTSLIP::AddLine(TDay_Rec& D, bool Sales, int T, int Yokin, int MeisaiNo, Currency A, Currency Tx, int S,
                          Currency Arari)
{
    // With shift 1, A includes the tax, which is counted in a figure of its own. Type 201 with A
    // 1100 and Tx 100 adds 1000 to Urk_Ur_Gak, 100 to Urk_Cmtx_Gak and 1100 to Urk_Ttl_Gak, so the
    // parts add up to the total.
    const Currency net = S == 1 ? A - Tx : A;
// Covers LO+1 to LO+30 and leaves the function when it matches. A type inside the range without a
// figure of its own, such as LO+5, still enters the group's total. Tax of shifts 2 and 4 is
// already inside the amount and is only noted in Uti_Cmtx. A slip is counted by its line number 1,
// so its other lines do not raise the slip count.
#define QB_DAY_ADD_GOODS(P, X, LO)                                                                                     \
    if (T >= LO + 1 && T <= LO + 30) {                                                                                \
        ++D.P##_Ttl_Cnt;                                                                                               \
        D.P##_Ttl_Gak += A;                                                                                            \
        if (Sales)                                                                                                     \
            D.Ara_Gak += Arari;                                                                                        \
        const int r = T - LO;                                                                                          \
        if (r >= 1 && r <= 3) {                                                                                        \
            ++D.P##_##X##_Cnt;                                                                                         \
            D.P##_##X##_Gak += net;                                                                                    \
        } else if (r == 10) {                                                                                          \
            ++D.P##_Ne_Cnt;                                                                                            \
            D.P##_Ne_Gak += net;                                                                                       \
        } else if (r == 20) {                                                                                          \
            ++D.P##_Mo_Cnt;                                                                                            \
            D.P##_Mo_Gak += net;                                                                                       \
        } else if (r == 30) {                                                                                          \
            ++D.P##_Cost_Cnt;                                                                                          \
            D.P##_Cost_Gak += net;                                                                                     \
        }                                                                                                              \
        if (S == 1)                                                                                                    \
            D.P##_Cmtx_Gak += Tx;                                                                                      \
        else if (S == 2 || S == 4)                                                                                     \
            D.P##_Uti_Cmtx_Gak += Tx;                                                                                  \
        if (MeisaiNo == 1)                                                                                             \
            ++D.P##_Den_Cnt;                                                                                           \
        return;                                                                                                        \
    }
    QB_DAY_ADD_GOODS(Ucs, Ur, 100)
    QB_DAY_ADD_GOODS(Urk, Ur, 200)
    QB_DAY_ADD_GOODS(Scs, Si, 500)
    QB_DAY_ADD_GOODS(Kak, Si, 600)
#undef QB_DAY_ADD_GOODS
    if (T == 290) {
        // 290 lies beyond the 201 to 230 of its group, so the macro above lets it through. The
        // bulk tax raises the tax and the total amount but not the count of total lines. It has no
        // net part, and A is not used.
        D.Urk_Cmtx_Gak += Tx;
        D.Urk_Ttl_Gak += Tx;
        return;
    }
    if (T == 690) {
        ++D.Kak_Den_Cnt;
        D.Kak_Cmtx_Gak += Tx;
        D.Kak_Ttl_Gak += Tx;
        return;
    }
// The do/while(0) makes the two additions one statement, so the macro can stand before an else in
// the chains below.
#define QB_DAY_ADD(F)                                                                                                  \
    do {                                                                                                               \
        ++D.F##_Cnt;                                                                                                   \
        D.F##_Gak += A;                                                                                                \
    } while (0)
// Type BASE+2 is split by account kind: 1, 2, then 3, 4, 101 and 102 together, then 5 and 9
// together. An account kind outside these is added nowhere.
#define QB_DAY_ADD_MONEY(P, BASE)                                                                                      \
    if (T == BASE + 1)                                                                                                 \
        QB_DAY_ADD(P##_Cas);                                                                                           \
    else if (T == BASE + 2) {                                                                                          \
        if (Yokin == 1)                                                                                                \
            QB_DAY_ADD(P##_Touza);                                                                                     \
        else if (Yokin == 2)                                                                                           \
            QB_DAY_ADD(P##_Futu);                                                                                      \
        else if (Yokin == 3 || Yokin == 4 || Yokin == 101 || Yokin == 102)                                             \
            QB_DAY_ADD(P##_Yubin);                                                                                     \
        else if (Yokin == 5 || Yokin == 9)                                                                             \
            QB_DAY_ADD(P##_Tyotiku);                                                                                   \
    } else if (T == BASE + 10)                                                                                         \
        QB_DAY_ADD(P##_Drf);                                                                                           \
    else if (T == BASE + 11)                                                                                           \
        QB_DAY_ADD(P##_Densai);
    QB_DAY_ADD_MONEY(Nyu, 400)
    if (T >= 421 && T <= 425)
        QB_DAY_ADD(Nyu_Else);
    QB_DAY_ADD_MONEY(Sih, 800)
    if (T >= 821 && T <= 828)
        QB_DAY_ADD(Sih_Else);
#undef QB_DAY_ADD_MONEY
#undef QB_DAY_ADD
}

TLK_APIPDT TFMQBSTSLIP::DaySideCond(bool Sales, const TLK_APIPDT& Cond)
{
    // One side's slips of every kind, void ones too (they are marked).
    TLK_APIPDT k = Cond;
    // Starts from the caller's condition, so its dates and other limits stay, and replaces only
    // the void switch and the six slip kinds.
    k.Is_Dsp_Muko = true;
    if (Sales) {
        k.Is_Kakeuri = k.Is_Genuri = k.Is_Nyukin = true;
        StClearPurchase(k);
    } else {
        k.Is_Kakesi = k.Is_Gensi = k.Is_Siharai = true;
        StClearSales(k);
    }
    return k;
}

// Opens the read of the slip heads that ReadDaySide and ReadDaySideHeads share. Rest continues the
// select list or starts the FROM part, so it must begin with a comma or a blank. The fields
// returned are valid until qryDay is closed.
TFMQBSTSLIP::TDayHeadCols TFMQBSTSLIP::OpenDayRead(const QString& Rest, const TQBSqlText& Where)
{
    qryDay->Close();
    qryDay->SQL->Text = QStringLiteral("SELECT D.DENPYO_ID, D.TRD_YMD, H.KND_YOKIN, D.IS_PRT_NIKKEI, D.KND_TEMPDATA, "
                                       "D.IS_MUKO") +
                        Rest;
    qryDay->Prepare();
    Where.BindTo(qryDay);
    qryDay->Open();
    auto fld = [this](const char* N) { return qryDay->FieldByName(QString::fromLatin1(N)); };
    TDayHeadCols c;
    c.Id = fld("DENPYO_ID");
    c.Ymd = fld("TRD_YMD");
    c.Yokin = fld("KND_YOKIN");
    c.Mark = fld("IS_PRT_NIKKEI");
    c.Temp = fld("KND_TEMPDATA");
    c.Muko = fld("IS_MUKO");
    c.Peer = TLK_EXEINFO.PcRole == 1;
    // lstDay must be filled before this runs, as its first day is the origin from which DayHeadOf
    // counts. With no days the date is invalid and no slip finds a day.
    c.First = StYmdToQDate(lstDay.isEmpty() ? 0 : lstDay.first().Proc_YMD);
    return c;
}

// Judges a slip by its head alone: its day, whether it may be marked, whether it shows, whether it
// adds to the figures and whether it makes its day print. Both reads use it, so they cannot come
// to different decisions about a slip.
TFMQBSTSLIP::TDayHead TFMQBSTSLIP::DayHeadOf(const TDayHeadCols& C) const
{
    const bool Muko = C.Muko->GetAsInteger() == 1;
    const int Mark = C.Mark->GetAsInteger();
    const int Ymd = C.Ymd->GetAsInteger();
    TDayHead h;
    // lstDay holds consecutive calendar days, so the distance in days is the index: with 1 April
    // first, a slip of 15 April has index 14. Subtracting the yyyymmdd numbers would go wrong at
    // the end of a month.
    const qint64 idx = C.First.isValid() ? C.First.daysTo(StYmdToQDate(Ymd)) : -1;
    const bool inDays = idx >= 0 && idx < lstDay.size();
    // lstDay covers whole processing months and so can be wider than the range asked for. A slip
    // outside the range still adds to its day but neither prints nor gets marked.
    const bool inRange = Ymd >= iStYMD && Ymd <= iEdYMD;
    h.Day = inDays ? int(idx) : -1;
    // Every unprinted slip of the print range is marked with its day, a
    // void one too (it adds nothing to the figures).
    h.Candidate = Mark == 0 && inDays && inRange;
    // A void slip is left out when everything is asked for (-1), or when unprinted slips are asked
    // for (0) and it is already marked. An unmarked void slip under 0 stays: it can make its day
    // print but adds no figures.
    h.Shown = inDays && !(Muko && (iPrt_Nikkei == -1 || (iPrt_Nikkei == 0 && Mark == 1)));
    h.Counts = h.Shown && !Muko;
    // Decides whether the slip makes its day print: with -1 any shown slip of the range does, with
    // 0 only an unmarked one. On a peer PC the slip must also have KND_TEMPDATA 1.
    h.Prints = h.Shown && inRange && (iPrt_Nikkei == -1 || (iPrt_Nikkei == 0 && Mark == 0)) &&
               (!C.Peer || C.Temp->GetAsInteger() == 1);
    return h;
}

// Reads one side line by line and adds each to its day. Used when no lines of that side were kept;
// ReadDaySideHeads must come to the same figures by its shorter way.
void TFMQBSTSLIP::ReadDaySide(bool Sales, const TLK_APIPDT& Cond, QList<QPair<QString, int>>& Cands)
{
    const TLK_APIPDT k = DaySideCond(Sales, Cond);
    TQBSqlText w = DMQB_MASTER->MakeSlipSql(2, 1, k, true);
    const TDayHeadCols c = OpenDayRead(QStringLiteral(", D.PROC_YM, M.KW_TRD_GAK, M.ARARI_GAK, M.CMTX_GAK, "
                                                      "M.KND_CMTX_SHIFT, M.TRADE_TYPE, M.MEISAI_NO ") +
                                           w.Text + OrderText(true),
                                       w);
    auto fld = [this](const char* N) { return qryDay->FieldByName(QString::fromLatin1(N)); };
    TField *fGak = fld("KW_TRD_GAK"), *fArari = fld("ARARI_GAK"), *fTax = fld("CMTX_GAK"),
           *fShift = fld("KND_CMTX_SHIFT"), *fType = fld("TRADE_TYPE"), *fNo = fld("MEISAI_NO");
    QString lastId;
    for (; !qryDay->Eof(); qryDay->Next()) {
        const TDayHead h = DayHeadOf(c);
        if (h.Candidate) {
            const QString id = c.Id->GetAsString();
            // The rows come line by line, with a slip's lines together thanks to OrderText.
            // Comparing with the last id therefore enters each slip once.
            if (id != lastId)
                Cands.append({id, h.Day});
            lastId = id;
        }
        if (!h.Shown)
            continue;
        TDay_Rec& d = lstDay[h.Day];
        if (h.Counts)
            AddLine(d, Sales, fType->GetAsInteger(), c.Yokin->GetAsInteger(), fNo->GetAsInteger(),
                    fGak->GetAsCurrency(), fTax->GetAsCurrency(), fShift->GetAsInteger(), fArari->GetAsCurrency());
        // One printing slip is enough for the day, and nothing in the reads sets the flag back.
        if (h.Prints)
            d.Is_Prt = 1;
    }
    qryDay->Close();
}

void TFMQBSTSLIP::ClearKeptDayLines()
{
    // Both sides start empty again. Until lines are kept anew, ExecuteNikeihyo finds no kept slips
    // and reads every line from the database.
    for (TKeptSide& k : FKept)
        k = TKeptSide();
}

// Keeps the current line's figures for the daily totals. The reader calls it once for each line as
// it moves forward; a second call on the same row would store the line twice.
void TFMQBSTSLIP::KeepDayLine()
{
    if (!FKeepTax || FMei.empty() || qryMei->Eof())
        return;
    // Side 0 is sales and side 1 purchases, the same numbering as in ExecuteNikeihyo.
    TKeptSide& k = FKept[FIsSI ? 1 : 0];
    // The list reads a slip's lines one after the other (its order ends in
    // the slip and the line number): a new id starts the slip's range. A
    // slip read again (a section of another kind with the same slip) is
    // kept anew, the same lines.
    const QString id = FMei[mcDENPYO_ID]->GetAsString();
    // Started separates the very first line from a slip whose id equals the initial LastId.
    if (!k.Started || id != k.LastId) {
        k.Started = true;
        k.LastId = id;
        // Must be cleared before the hash is touched: Last points into Slips, and inserting a slip
        // can move its entries.
        k.Last = nullptr;
        // A void slip gets no range and Last stays null, so its lines are passed over below. The
        // totals do not need them, as a void slip adds nothing.
        if (FMei[mcIS_MUKO]->GetAsInteger() != 1) {
            TKeptSide::TRange& r = k.Slips[id];
            // The range starts at the present end of Lines. For a slip read again, the entry is
            // pointed at the new copy; the old lines stay in the vector but no range reaches them,
            // so they are not counted twice.
            r.First = qsizetype(k.Lines.size());
            r.Count = 0;
            k.Last = &r;
        }
    }
    if (!k.Last)
        return;
    k.Lines.push_back(TKeptLine{FMei[mcTRADE_TYPE]->GetAsInteger(), FMei[mcMEISAI_NO]->GetAsInteger(),
                                FMei[mcKND_CMTX_SHIFT]->GetAsInteger(), FMei[mcMEI_TRD_GAK]->GetAsCurrency(),
                                FKeepTax->GetAsCurrency(), FKeepArari->GetAsCurrency()});
    // Last is the newest slip's range and its lines are appended without a gap, so First and Count
    // are enough to find them.
    ++k.Last->Count;
}

// Feeds a slip's kept lines through AddLine, as a read from the database would. The account kind
// comes from the head read now, because the kept lines do not hold it.
void TFMQBSTSLIP::AddKeptLines(TDay_Rec& Day, bool Sales, int Yokin, const TKeptSide::TRange& R)
{
    const TKeptSide& k = FKept[Sales ? 0 : 1];
    for (qsizetype i = R.First; i < R.First + R.Count; ++i) {
        const TKeptLine& l = k.Lines[std::size_t(i)];
        AddLine(Day, Sales, l.TradeType, Yokin, l.MeisaiNo, l.Gak, l.Tax, l.Shift, l.Arari);
    }
}

// Does the work of ReadDaySide with fewer rows: it reads the heads, takes the lines from the kept
// ones where it can, and fetches the remaining slips' lines afterwards in batches.
void TFMQBSTSLIP::ReadDaySideHeads(bool Sales, const TLK_APIPDT& Cond, QList<QPair<QString, int>>& Cands)
{
    const TLK_APIPDT k = DaySideCond(Sales, Cond);
    const QString lines = Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
    // The heads of the slips the read of lines would meet: the same
    // condition, and a slip without lines is not among them.
    TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 1, k, true);
    const TDayHeadCols c = OpenDayRead(
        w.Text + QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 ML WHERE ML.DENPYO_ID = D.DENPYO_ID)").arg(lines) +
            OrderText(false),
        w);
    auto fld = [this](const char* N) { return qryDay->FieldByName(QString::fromLatin1(N)); };
    const TKeptSide& kept = FKept[Sales ? 0 : 1];
    // The slips whose lines are still to be read: day and account.
    struct TWanted {
        int Day;
        int Yokin;
    };
    QHash<QString, TWanted> wanted;
    QStringList wantedIds;
    for (; !qryDay->Eof(); qryDay->Next()) {
        // The rules of ReadDaySide, taken once a slip: each of them looks
        // at the head only.
        const TDayHead h = DayHeadOf(c);
        const QString id = c.Id->GetAsString();
        if (h.Candidate)
            Cands.append({id, h.Day});
        if (!h.Shown)
            continue;
        TDay_Rec& d = lstDay[h.Day];
        if (h.Counts) {
            // Void slips were not kept, but they do not come here either, since Counts is false
            // for them. What is missing is a counted slip the list did not show, for example one
            // of a kind left out of its condition.
            const auto it = kept.Slips.constFind(id);
            if (it != kept.Slips.constEnd())
                AddKeptLines(d, Sales, c.Yokin->GetAsInteger(), *it);
            else if (!wanted.contains(id)) {
                // The later statement reads lines only, so the day and account kind from the head
                // are remembered under the slip's id.
                wanted.insert(id, TWanted{h.Day, c.Yokin->GetAsInteger()});
                wantedIds.append(id);
            }
        }
        if (h.Prints)
            d.Is_Prt = 1;
    }
    // qryDay is used again for the lines, so the head fields must not be read after this point.
    qryDay->Close();
    if (wantedIds.isEmpty())
        return;
    // The lines of the slips the list did not read, by their ids: one
    // statement of a fixed number of ids (the last repeated to fill it).
    QStringList marks;
    for (int i = 0; i < kStDayIdChunk; ++i)
        marks << QStringLiteral(":I%1").arg(i);
    qryDay->SQL->Text = QStringLiteral("SELECT M.DENPYO_ID, M.KW_TRD_GAK, M.ARARI_GAK, M.CMTX_GAK, M.KND_CMTX_SHIFT, "
                                       "M.TRADE_TYPE, M.MEISAI_NO FROM %1 M WHERE M.DENPYO_ID IN (%2)")
                            .arg(lines, marks.join(QStringLiteral(", ")));
    qryDay->Prepare();
    // 250 ids take three runs. The third has ids 201 to 250 and repeats the last one 50 times; an
    // IN list returns a row once however often its id is named. The constant count lets one
    // prepared statement serve every run.
    for (qsizetype at = 0; at < wantedIds.size(); at += kStDayIdChunk) {
        for (int i = 0; i < kStDayIdChunk; ++i)
            qryDay->ParamByName(QStringLiteral("I%1").arg(i))
                ->SetAsString(wantedIds.at(std::min(at + i, wantedIds.size() - 1)));
        qryDay->Open();
        // Looked up after every Open, because closing the query between runs ends the former
        // result.
        TField *fLineId = fld("DENPYO_ID"), *fGak = fld("KW_TRD_GAK"), *fArari = fld("ARARI_GAK"),
               *fTax = fld("CMTX_GAK"), *fShift = fld("KND_CMTX_SHIFT"), *fType = fld("TRADE_TYPE"),
               *fNo = fld("MEISAI_NO");
        for (; !qryDay->Eof(); qryDay->Next()) {
            // The rows come in no set order, so each finds its slip's day and account kind by id.
            const auto it = wanted.constFind(fLineId->GetAsString());
            if (it == wanted.constEnd())
                continue;
            AddLine(lstDay[it->Day], Sales, fType->GetAsInteger(), it->Yokin, fNo->GetAsInteger(),
                    fGak->GetAsCurrency(), fTax->GetAsCurrency(), fShift->GetAsInteger(), fArari->GetAsCurrency());
        }
        qryDay->Close();
    }
}

// Builds the daily totals: it fixes the days, fills lstDay with empty records, reads both sides
// and collects in NikkeiIds the slips to mark once the print is done.
void TFMQBSTSLIP::ExecuteNikeihyo(const TLK_APIPDT& pLK_APIPDT, QList<TDay_Rec>*& plstDay)
{
    LK_APIPDT = pLK_APIPDT;
    iPrt_Nikkei = LK_APIPDT.Prt_Nikkei;
    TLK_APIPDT k = LK_APIPDT;
    // The reads are asked for with -1, so that the print choice is not part of their condition.
    // The real choice stays in iPrt_Nikkei for DayHeadOf, which needs printed slips as well for
    // the figures of a day.
    k.Prt_Nikkei = -1;
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    lstDay.clear();
    // -1 means no limit: the start falls back to the first day of period index 60 and the end to
    // the last day of index 62. These two members keep the print range as asked for, so they must
    // be taken before k is widened below.
    iStYMD = k.St_Trd_YMD == -1 ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : k.St_Trd_YMD;
    iEdYMD = k.Ed_Trd_YMD == -1 ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : k.Ed_Trd_YMD;
    const int firstIdx = DM_MOSINFO->DateToProcIdx(iStYMD);
    const int lastIdx = DM_MOSINFO->DateToProcIdx(iEdYMD);
    // Widened to whole processing months: for a month from 1 to 30 April, a range of 10 to 20
    // April gives 30 day records, of which only 11 can print.
    k.St_Trd_YMD = DM_MOSINFO->AsInteger(firstIdx, QStringLiteral("ST_YMD"));
    k.Ed_Trd_YMD = DM_MOSINFO->AsInteger(lastIdx, QStringLiteral("ED_YMD"));
    const QDate last = StYmdToQDate(k.Ed_Trd_YMD);
    int idx = firstIdx;
    int monthEnd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    for (QDate d = StYmdToQDate(k.St_Trd_YMD); d.isValid() && d <= last; d = d.addDays(1)) {
        const int ymd = d.year() * 10000 + d.month() * 100 + d.day();
        // Moves to the processing month the day falls in. A loop is needed as a month may be
        // passed over, and idx stops at the last month of the range.
        while (ymd > monthEnd && idx < lastIdx)
            monthEnd = DM_MOSINFO->AsInteger(++idx, QStringLiteral("ED_YMD"));
        TDay_Rec r;
        r.Proc_YM = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
        r.Proc_YMD = ymd;
        lstDay.append(r);
    }
    NikkeiIds.Clear();
    // The candidates wait here, sales in 0 and purchases in 1, because a day's print flag is known
    // only after both sides are read: a purchase can make a day print whose sales would not.
    QList<QPair<QString, int>> cands[2];
    // A side whose lines the list kept reads only its heads (and the lines
    // of the slips not kept).
    for (int side = 0; side < 2; ++side) {
        if (FKept[side].Slips.isEmpty())
            ReadDaySide(side == 0, k, cands[side]);
        else
            ReadDaySideHeads(side == 0, k, cands[side]);
    }
    // Only the slips of a day that prints are printed.
    for (int side = 0; side < 2; ++side)
        for (const auto& c : cands[side])
            if (lstDay.at(c.second).Is_Prt == 1)
                (side == 0 ? NikkeiIds.Ur : NikkeiIds.Si).append(c.first);
    // The caller gets a pointer to the member, not a copy. The list belongs to this object and is
    // emptied and refilled by the next call.
    plstDay = &lstDay;
}

bool TFMQBSTSLIP::UpDateNikkei()
{
    // Marks the slips that the last ExecuteNikeihyo put into NikkeiIds, so no other run may come
    // between the print and this call.
    return MarkPrinted(NikkeiIds, QStringLiteral("IS_PRT_NIKKEI"), 628, 629);
}
