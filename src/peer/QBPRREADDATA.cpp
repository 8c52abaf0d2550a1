/*
 * Plans and prints two confirmation lists of the received work data, one for slips and one for
 * estimates. Both Execute methods count the headers, read them joined with their lines, turn the
 * records into rows of named cell texts through AddRow and then call PrintPlanned, so the texts
 * are settled before printing starts. The shared base class lays out the bands from tables of
 * cells and headings, and a row reaches its labels by cell name. The report events then only step
 * through the planned pages, starting again from the first at each run.
 */
#include "peer/QBPRREADDATA.h"

#include "core/TDMQBSTINFO.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBPRPlannedRows.h"
#include "inquiry/QBSTSLIP.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>
#include <memory>

namespace {

constexpr int kRdHeadH = 232;
constexpr int kRdFootH = 66;
// Holds two text lines of 12 starting at 1, so the text ends at 25, where the rule below the row
// is drawn. BuildBands depends on these numbers fitting together.
constexpr int kRdRowH = 26;

constexpr TAlignment kAL = TAlignment::taLeftJustify;
constexpr TAlignment kAR = TAlignment::taRightJustify;
constexpr TAlignment kAC = TAlignment::taCenter;

QString RdComma(double V)
{
    return FormatFloat(QStringLiteral("#,0"), V);
}

// "#,0" padded with leading blanks to 17 characters.
QString RdPadded(double V)
{
    // 1234567 becomes "1,234,567", nine characters, with eight blanks before it. A text longer
    // than 17 characters is kept whole, since rightJustified does not cut unless told to.
    return RdComma(V).rightJustified(17, QLatin1Char(' '));
}

// Ymd is a date written as one number: 20240315 splits into 2024, 3 and 15. Zero, a negative
// number or an impossible date such as 20240230 gives an empty text, so an unset date prints as a
// blank cell.
QString RdWareki(const QString& Pattern, int Ymd)
{
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatWareki(Pattern, YmdToDate(Ymd));
}

QString RdPartnerName(const QString& Name, const QString& Branch)
{
    // The separator is added only when there is a branch, so it does not trail after a plain name.
    return Branch.isEmpty() ? Name : Name + QStringLiteral("／") + Branch;
}

QString RdTaxShiftText(int Shift)
{
    switch (Shift) {
    case 1: return QStringLiteral("納品時転嫁");
    case 2: return QStringLiteral("内税");
    case 3: return QStringLiteral("請求時一括");
    case 4: return QStringLiteral("常に内税");
    default: return QString();
    }
}

} // namespace

// ============================================================ the common base

TFMQBPRReadDataBase::TFMQBPRReadDataBase(TComponent* AOwner) : TFMQBPR_013(AOwner)
{
    for (TssQRShape* s : Rules)
        ShowPrintable(s, false);
    SizeBand96(PageHeaderBand1, 1376, kRdHeadH);
    SizeBand96(PageFooterBand1, 1376, kRdFootH);
    // The frame's height follows the footer: 971 - 66 - 150 = 755. A higher footer band therefore
    // shortens the frame by the same amount.
    PlaceAt96(ssQRShape1, 56, 147, 1280, 971 - kRdFootH - 150);
    stTitle = QStringLiteral("読込データ確認リスト");
}

TFMQBPRReadDataBase::~TFMQBPRReadDataBase()
{
    // The supply of rows works on the pages and indexes of this object, so it is detached before
    // those members are destroyed.
    qrpBase->OnNeedData = nullptr;
}

void TFMQBPRReadDataBase::BuildBands(const TCellDef* Cells, int CellCount, const THeadDef* Heads, int HeadCount)
{
    TssQRBand* h = PageHeaderBand1;
    MakeLabel(h, QStringLiteral("qlbPeerPc"), QStringLiteral("ＱＢ２ピアＰＣ"), 70, 160, 300, 14, 9, kAL);
    MakeShape(h, QStringLiteral("hTop"), TssQRShapeType::qrsHorLine, 56, 184, 1280, 2);
    MakeShape(h, QStringLiteral("hBot"), TssQRShapeType::qrsHorLine, 56, kRdHeadH - 1, 1280, 1);
    for (int i = 0; i < HeadCount; ++i) {
        const THeadDef& d = Heads[i];
        // Keeps the address of the definition and not a copy, because SetHeadings reads the texts
        // again later. The tables passed in must live as long as the report; both callers pass
        // constant tables at namespace scope.
        FHeadDefs.push_back(&d);
        FHeadings.push_back(MakeLabel(h, QStringLiteral("qlbHead%1").arg(i), QString(), d.Left, 190 + d.Line * 20,
                                      d.Width, 14, 8, kAC));
    }
    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), 1376, kRdRowH);
    for (int i = 0; i < CellCount; ++i) {
        const TCellDef& d = Cells[i];
        const QString name = QString::fromLatin1(d.Name);
        // The second line starts at 1 + 12 = 13. A tall cell is 24 high and so takes both lines of
        // the row, which means no other cell used in the same row may lie under it.
        TssQRLabel* l = MakeLabel(qbndDetail, QStringLiteral("qlb") + name, QString(), d.Left, 1 + d.Line * 12,
                                  d.Width, d.Tall ? 24 : 12, 7, d.Align);
        FCells.push_back({name, l});
    }
    MakeShape(qbndDetail, QStringLiteral("qRowLine"), TssQRShapeType::qrsHorLine, 56, kRdRowH - 1, 1280, 1);
    // Comes last because the detail band and the full list of cells have to exist when they are
    // handed over.
    WirePlannedRows(qrpBase, qbndDetail, Pages, FPageIdx, FRowIdx, FCells);
}

// The prefix follows the same bounds by which a header's posting is chosen: 45 gives 要修正／ (the
// user completes it), 150 gives みなし／ (posted with substitutes) and 230 gives 不完全／ (set aside). The
// master module adds the text for the number; without that module the prefix stands alone. For
// number 0 the update flag alone decides between "read" and a blank.
QString TFMQBPRReadDataBase::StatusText(int ErrorNo, int IsDataUpdate)
{
    if (ErrorNo == 0)
        return IsDataUpdate != 0 ? QStringLiteral("読み込み済") : QString();
    QString head;
    if (ErrorNo > 200)
        head = QStringLiteral("不完全／");
    else if (ErrorNo >= 101)
        head = QStringLiteral("みなし／");
    else
        head = QStringLiteral("要修正／");
    return head + (DMQB_MASTER ? DMQB_MASTER->GetReadErrorStr(ErrorNo) : QString());
}

void TFMQBPRReadDataBase::AddRow(int Section, const QString& Title, TRow Row)
{
    AddPlannedRow(Pages, Section, Title, std::move(Row), kRowsPerPage);
}

// Answers 13 after a finished print and also after the message for an empty plan; 3 means that the
// print was cancelled or did not run. It relies on Execute having set wKey to 13 beforehand.
// EmptyError keeps the messages apart: 354 comes from the slips and 356 from the estimates.
Word TFMQBPRReadDataBase::PrintPlanned(int EmptyError)
{
    if (Pages.isEmpty()) {
        ErrorMessage(QStringLiteral("対象となるデータがありません。"), {dbkOk}, dbkOk, EmptyError);
        return 13;
    }
    SetReportTitle(Pages.first().Title);
    SetCaption(stTitle);
    if (!PrintReport())
        wKey = 3;
    return wKey;
}

void TFMQBPRReadDataBase::SetHeadings(int Section)
{
    // Sections 1 to 4 read text columns 0 to 3. The estimate list plans its rows with section 0,
    // which falls back to column 0, the one column its heading table fills.
    const int col = Section >= 1 && Section <= 4 ? Section - 1 : 0;
    for (size_t i = 0; i < FHeadings.size(); ++i)
        FHeadings[i]->SetCaption(QString::fromUtf8(FHeadDefs[i]->Text[col]));
}

void TFMQBPRReadDataBase::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_013::qrpBaseBeforePrint(Sender, PrintReport);
    // Puts the position before the first page and row, so that another run over the same plan
    // starts from its beginning.
    FPageIdx = -1;
    FRowIdx = -1;
    FHeaderPage = -1;
    // The print date is the PC's date taken when the company was opened,
    // not the working date, and the same all through a session that runs
    // past midnight.
    const int opened = StartUpYmd();
    // When no opening date is recorded, the current date of the PC is printed instead.
    qlaDate->SetCaption(FormatWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), opened > 0 ? YmdToDate(opened) : GetPcDate()));
}

void TFMQBPRReadDataBase::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_013::qrpBaseCancelPrint(Sender);
    // PrintPlanned returns wKey, so this is how a cancelled print reaches the caller as 3.
    wKey = 3;
}

void TFMQBPRReadDataBase::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_013::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // A null page leaves the headings as they are. Otherwise they are set again for the page's
    // section, since one report runs through sections with different column texts.
    if (const TPage* p = ShowPlannedPageHeader(this, Pages, FHeaderPage))
        SetHeadings(p->Section);
}

// ============================================================ the slip list

namespace {

// Every cell of the slip list's detail band; a row fills the cells it
// prints and leaves the others empty.
const TFMQBPRReadDataBase::TCellDef kRdSlipCells[] = {
    {"TRD_YMD", 58, 0, 62, kAL, false}, {"SLIP_NO", 122, 0, 54, kAL, false}, {"CSTM_CD", 178, 0, 52, kAL, false},
    {"STATUS", 58, 1, 172, kAL, false}, {"CSTM_NM", 232, 0, 186, kAL, true}, {"TANTO_NM", 420, 0, 100, kAL, false},
    {"TRADE_NM", 522, 0, 110, kAL, false}, {"KIND", 522, 1, 110, kAL, false},
    // goods line
    {"GOODS_CD", 634, 0, 100, kAL, false}, {"GOODS_NM", 736, 0, 200, kAL, false},
    {"GOODS_TYPE", 736, 1, 130, kAL, false}, {"GOODS_UNIT", 868, 1, 68, kAL, false},
    {"TRD_SU", 938, 0, 80, kAR, false}, {"TRD_PRC1", 1020, 0, 80, kAR, false}, {"TRD_PRC2", 1020, 1, 80, kAR, false},
    {"MEI_TRD_GAK", 1102, 0, 100, kAR, false}, {"CMTX_RIT", 1102, 1, 100, kAR, false},
    {"MEISAI_OTLN", 1204, 0, 130, kAL, false}, {"KND_CMTX_SHIFT", 1204, 1, 130, kAL, false},
    // slip total
    {"K_OTLN", 232, 0, 286, kAL, false}, {"SOTO_TRD_GAK", 520, 0, 196, kAL, false},
    {"UTI_TRD_GAK", 520, 1, 196, kAL, false}, {"SOTO_CMTX_GAK", 718, 0, 196, kAL, false},
    {"UTI_CMTX_GAK", 718, 1, 196, kAL, false}, {"ARARI_GAK", 916, 0, 184, kAL, false},
    {"ARARI_RIT", 916, 1, 184, kAL, false}, {"KW_TRD_GAK", 1102, 0, 232, kAR, false},
    // receipts and payments
    {"M_OTLN", 634, 0, 400, kAL, false}, {"M_OTLN2", 634, 1, 300, kAL, false}, {"M_TAX", 1102, 1, 100, kAR, false},
    {"M_GAK", 1204, 0, 130, kAR, false}, {"G_BANK", 634, 0, 150, kAL, false},
    {"G_AMTCAP", 786, 0, 60, kAL, false}, {"G_AMT", 846, 0, 90, kAR, false}, {"G_FEECAP", 940, 0, 50, kAL, false},
    {"G_FEE", 990, 0, 80, kAR, false}, {"G_SETCAP", 1074, 0, 80, kAL, false}, {"G_SET", 1156, 0, 100, kAR, false},
    {"T_DUE", 634, 1, 196, kAL, false}, {"T_NO", 832, 1, 168, kAL, false}, {"T_STL", 1002, 1, 100, kAL, false},
};

const TFMQBPRReadDataBase::THeadDef kRdSlipHeads[] = {
    {58, 0, 62, {"日　付", "日　付", "日　付", "日　付"}},
    {122, 0, 54, {"伝票番号", "", "伝票番号", ""}},
    {178, 0, 240, {"得　　意　　先　　名", "得　　意　　先　　名", "仕　　入　　先　　名", "仕　　入　　先　　名"}},
    {420, 0, 100, {"担当者名", "担当者名", "担当者名", "担当者名"}},
    {522, 0, 110, {"取引区分", "取引区分", "取引区分", "取引区分"}},
    {522, 1, 110, {"事業区分", "", "", ""}},
    {634, 0, 302, {"商　　　品　　　名", "伝　票　摘　要", "商　　　品　　　名", "伝　票　摘　要"}},
    {938, 0, 80, {"数　　量", "", "数　　量", ""}},
    {1020, 0, 80, {"売上単価", "", "仕入単価", ""}},
    {1020, 1, 80, {"仕入単価", "", "", ""}},
    {1102, 0, 100, {"金　　額", "", "金　　額", ""}},
    {1204, 0, 130, {"摘　　　　要", "　　　　入　金　額", "摘　　　　要", "　　　　支　払　額"}},
};

// The work tables and slip kinds of a section (fixed names only).
struct TRdSection {
    const char* Head;
    const char* Lines;
    const char* Kinds;
};
// The entry at index 0 is a filler so that the section number can be used as the index. Sales and
// receipts share their tables and differ in the slip kinds alone; the same holds for purchases and
// payments.
const TRdSection kRdSections[5] = {{nullptr, nullptr, nullptr},
                                   {"QB_WKURDEN", "QB_WKURMEI", "1, 2"},
                                   {"QB_WKURDEN", "QB_WKURMEI", "4"},
                                   {"QB_WKSIDEN", "QB_WKSIMEI", "5, 6"},
                                   {"QB_WKSIDEN", "QB_WKSIMEI", "8"}};

} // namespace

TFMQBPRREADDATA::TFMQBPRREADDATA(TComponent* AOwner) : TFMQBPRReadDataBase(AOwner)
{
    SetName(QStringLiteral("FMQBPRREADDATA"));
    BuildBands(kRdSlipCells, int(std::size(kRdSlipCells)), kRdSlipHeads, int(std::size(kRdSlipHeads)));
}

TFMQBPRREADDATA::~TFMQBPRREADDATA()
{
    DoDestroy();
}

QString TFMQBPRREADDATA::SectionTitle(int Section)
{
    static const char* const words[5] = {"", "（売上）", "（入金）", "（仕入）", "（支払）"};
    // A section outside 1 to 4 takes the empty word at index 0 and gives the title without an
    // addition.
    return QStringLiteral("読込データ確認リスト") + QString::fromUtf8(words[Section >= 1 && Section <= 4 ? Section : 0]);
}

Word TFMQBPRREADDATA::Execute()
{
    DoCreate();
    wKey = 13;
    stTitle = QStringLiteral("読込データ確認リスト");
    Pages.clear();
    TFDConnection* c = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    // A missing connection counts as no data and leads to the same message. Void slips are left
    // out here just as in the query of PlanSection, so the count and the plan look at the same
    // headers.
    const bool any =
        c && (c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN WHERE KND_TEMPDATA = 1 AND IS_MUKO = 0"))
                      .toInt() > 0 ||
              c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKSIDEN WHERE KND_TEMPDATA = 1 AND IS_MUKO = 0"))
                      .toInt() > 0);
    if (!any) {
        ErrorMessage(QStringLiteral("対象となるデータがありません。"), {dbkOk}, dbkOk, 353);
        return 13;
    }
    std::unique_ptr<TFMQBSTSLIP> lines(new TFMQBSTSLIP(nullptr));
    // The sections are planned one after the other into the same pages, which gives the print
    // order sales, receipts, purchases, payments. One lines object serves all four, its query
    // being opened anew for each section.
    for (int s = 1; s <= 4; ++s)
        PlanSection(lines.get(), s);
    lines->qryMei->Close();
    // The plan can be empty although headers were counted, because the inner join in PlanSection
    // drops a header that has no lines. That case is reported under 354 instead of 353.
    return PrintPlanned(354);
}

// Reads the record on which the lines query stands at the moment, so it must be called before the
// query moves on.
TFMQBPRREADDATA::TRow TFMQBPRREADDATA::HeadRow(TFMQBSTSLIP* L, TRowKind Kind)
{
    TRow r;
    r.Kind = Kind;
    for (const char* f : {"TRD_YMD", "SLIP_NO", "CSTM_CD", "CSTM_NM", "TANTO_NM", "TRADE_NM", "KIND"})
        r.Cells.insert(QString::fromLatin1(f), L->MeiText(QString::fromLatin1(f)));
    return r;
}

// Plans the rows of one section. Sales and purchases (1 and 3) give a row for each line and, as a
// rule, a total row for each slip. Receipts and payments (2 and 4) have no total row: a record
// gives one row, except that a transfer puts its amount and its fee together in one.
void TFMQBPRREADDATA::PlanSection(TFMQBSTSLIP* L, int Section)
{
    const TRdSection& sec = kRdSections[Section];
    // This is the tail of a select whose column list OpenLines supplies, hence the leading comma.
    // The outer joins keep lines that have no bank record or trade kind. The sort order matters as
    // well: the loops below recognize a slip by consecutive records with the same DENPYO_ID.
    TQBSqlText w;
    // The read status columns come with the line columns of the inquiry.
    w.Text = QStringLiteral(", D.ERROR_NO, D.IS_DATA_UPDATE FROM %1 D LEFT OUTER JOIN QB_BANKHIST H ON "
                            "(D.BANK_HIST_SEQ = H.BANK_HIST_SEQ) INNER JOIN %2 M ON (D.DATA_SEQ = M.DATA_SEQ AND "
                            "D.DENPYO_ID = M.DENPYO_ID) LEFT OUTER JOIN QB_TRADKIND K ON (M.TRADE_SEQ = K.TRADE_SEQ) "
                            "WHERE D.KND_TEMPDATA = 1 AND D.IS_MUKO = 0 AND D.KND_DENPYO_INP IN (%3) "
                            "ORDER BY D.DATA_SEQ, D.DENPYO_ID, M.MEISAI_NO")
                 .arg(QString::fromLatin1(sec.Head), QString::fromLatin1(sec.Lines), QString::fromLatin1(sec.Kinds));
    L->OpenLines(w, Section >= 3, true);
    TFDQuery* q = L->qryMei;
    if (q->IsEmpty())
        return;
    const QString title = SectionTitle(Section);
    const bool goods = Section == 1 || Section == 3;
    const bool sales = Section == 1 || Section == 2;
    auto field = [q](const char* N) { return q->FieldByName(QString::fromLatin1(N)); };
    // This helper and slipKey read the current record when they are called, not when they are
    // defined. A text belonging to a line has to be taken before q->Next().
    auto status = [&] {
        return StatusText(field("ERROR_NO")->GetAsInteger(), field("IS_DATA_UPDATE")->GetAsInteger());
    };
    auto slipKey = [&] { return field("DENPYO_ID")->GetAsString(); };
    if (goods) {
        while (!q->Eof()) {
            const QString id = slipKey();
            bool ikkatu = false;
            TRow total;
            // The end of the query is tested before the slip id, because there is no record to
            // read an id from after the last one.
            while (!q->Eof() && slipKey() == id) {
                TRow r = HeadRow(L, rkLine);
                for (const char* f : {"GOODS_CD", "GOODS_NM", "TRD_SU", "TRD_PRC1", "MEI_TRD_GAK", "MEISAI_OTLN",
                                      "GOODS_TYPE", "GOODS_UNIT", "TRD_PRC2", "KND_CMTX_SHIFT", "CMTX_RIT"})
                    r.Cells.insert(QString::fromLatin1(f), L->MeiText(QString::fromLatin1(f)));
                // Such a line shows the status itself, because it also suppresses the total row,
                // where the status would otherwise be printed. One line of this kind is enough to
                // suppress the total of the whole slip.
                if (field("KND_REC")->GetAsInteger() == 5) {
                    ikkatu = true;
                    r.Cells.insert(QStringLiteral("STATUS"), status());
                }
                AddRow(Section, title, r);
                // The total row reads the slip's last line.
                total = TRow();
                total.Kind = rkTotal;
                total.Cells.insert(QStringLiteral("K_OTLN"), L->MeiText(QStringLiteral("DENPYO_OTLN")));
                total.Cells.insert(QStringLiteral("STATUS"), status());
                for (const char* f : {"SOTO_TRD_GAK", "SOTO_CMTX_GAK", "ARARI_GAK", "KW_TRD_GAK", "UTI_TRD_GAK",
                                      "UTI_CMTX_GAK", "ARARI_RIT"})
                    total.Cells.insert(QString::fromLatin1(f), L->MeiText(QString::fromLatin1(f)));
                q->Next();
            }
            // A slip whose tax is passed on at invoicing gets no total row.
            if (!ikkatu)
                AddRow(Section, title, total);
        }
        return;
    }
    while (!q->Eof()) {
        const int type = field("TRADE_TYPE")->GetAsInteger();
        TRow r = HeadRow(L, rkMoney);
        // Rows of receipts and payments carry the status themselves, since no total row follows
        // them.
        r.Cells.insert(QStringLiteral("STATUS"), status());
        r.Cells.insert(QStringLiteral("M_TAX"), L->MeiText(QStringLiteral("CMTX_RIT")));
        // A transfer can use up two records for one row. With a first line of 100000 and a second
        // of 440 in the same slip, G_AMT shows 100,000 and G_FEE shows 440.
        if (type == 402 || type == 802) {
            r.Kind = rkTransfer;
            r.Cells.insert(QStringLiteral("G_BANK"), L->MeiText(QStringLiteral("BANK_NM")));
            r.Cells.insert(QStringLiteral("G_AMTCAP"), sales ? QStringLiteral("入金額") : QStringLiteral("支払額"));
            r.Cells.insert(QStringLiteral("G_AMT"), RdComma(field("MEI_TRD_GAK")->GetAsFloat()));
            r.Cells.insert(QStringLiteral("G_FEECAP"), QStringLiteral("振込料"));
            r.Cells.insert(QStringLiteral("G_SETCAP"), sales ? QStringLiteral("入金消込額") : QStringLiteral("支払消込額"));
            r.Cells.insert(QStringLiteral("G_SET"), RdComma(field("KW_TRD_GAK")->GetAsFloat()));
            r.Cells.insert(QStringLiteral("M_OTLN2"), L->MeiText(QStringLiteral("DENPYO_OTLN")));
            // The id, like the cells above, is taken before Next, because it is needed afterwards
            // to tell whether the following record still belongs to this slip.
            const QString id = slipKey();
            // Printed as it stands when the slip has no second line.
            QString fee = QStringLiteral("0");
            q->Next();
            // The next line of the same slip is its transfer fee.
            if (!q->Eof() && slipKey() == id) {
                fee = RdComma(field("MEI_TRD_GAK")->GetAsFloat());
                q->Next();
            }
            r.Cells.insert(QStringLiteral("G_FEE"), fee);
            AddRow(Section, title, r);
            // The query already stands on the first record not yet used, so the Next at the end of
            // the loop must be skipped or that record would be lost.
            continue;
        }
        r.Cells.insert(QStringLiteral("M_OTLN"), L->MeiText(QStringLiteral("DENPYO_OTLN")));
        r.Cells.insert(QStringLiteral("M_GAK"), RdComma(field("KW_TRD_GAK")->GetAsFloat()));
        // These two types add due date, number and settlement on the second line of the row. Other
        // types keep the plain kind rkMoney and leave those cells empty.
        if (type == 410 || type == 810) {
            r.Kind = rkBill;
            r.Cells.insert(QStringLiteral("T_DUE"), QStringLiteral("手形期日：") + L->MeiText(QStringLiteral("DRFT_YMD")));
            r.Cells.insert(QStringLiteral("T_NO"), QStringLiteral("手形番号：") + L->MeiText(QStringLiteral("DRFT_NO")));
            r.Cells.insert(QStringLiteral("T_STL"), QStringLiteral("決済内容：") + L->MeiText(QStringLiteral("KND_STL")));
        }
        AddRow(Section, title, r);
        q->Next();
    }
}

// ============================================================ the estimate list

namespace {

const TFMQBPRReadDataBase::TCellDef kRdEstCells[] = {
    {"EST_YMD", 58, 0, 62, kAL, false}, {"DLV_YMD", 58, 1, 120, kAL, false}, {"EST_NO", 122, 0, 54, kAL, false},
    {"CSTM_CD", 178, 0, 52, kAL, false}, {"CSTM_NM", 232, 0, 186, kAL, true}, {"AITE_TANTO", 420, 0, 100, kAL, false},
    {"TANTO_NM", 420, 1, 100, kAL, false}, {"TRADE_NM", 522, 0, 110, kAL, false},
    {"GOODS_CD", 634, 0, 100, kAL, false}, {"GOODS_NM", 736, 0, 200, kAL, false},
    {"GOODS_TYPE", 736, 1, 130, kAL, false}, {"GOODS_UNIT", 868, 1, 68, kAL, false},
    {"TRD_SU", 938, 0, 80, kAR, false}, {"TRD_PRC1", 1020, 0, 80, kAR, false},
    {"MEI_TRD_GAK", 1102, 0, 100, kAR, false}, {"CMTX_RIT", 1102, 1, 100, kAR, false},
    {"MEISAI_OTLN", 1204, 0, 130, kAL, false}, {"KND_CMTX_SHIFT", 1204, 1, 130, kAL, false},
    // estimate total
    {"EST_KENMEI", 232, 0, 400, kAL, false}, {"STATUS", 58, 1, 172, kAL, false},
    {"KW_EST_GOKEI_GAK", 1020, 0, 314, kAR, false}, {"KW_EST_CMTX_GAK", 1020, 1, 314, kAR, false},
};

// Only the first text of each heading is given and the others stay null, so these rows must be
// planned with a section that reads column 0, as AddRow(0, ...) does.
const TFMQBPRReadDataBase::THeadDef kRdEstHeads[] = {
    {58, 0, 62, {"作成日"}},
    {58, 1, 62, {"引渡期日"}},
    {122, 0, 54, {"見積番号"}},
    {178, 0, 240, {"得　　意　　先　　名"}},
    {420, 0, 100, {"先方担当"}},
    {420, 1, 100, {"当方担当"}},
    {522, 0, 110, {"取引区分"}},
    {634, 0, 302, {"商　　　品　　　名"}},
    {938, 0, 80, {"数　　量"}},
    {1020, 0, 80, {"売上単価"}},
    {1102, 0, 100, {"金　　額"}},
    {1204, 0, 130, {"摘　　　　要"}},
};

// Lines of these trade types leave the quantity and unit price cells blank; the amount is printed
// all the same.
bool RdEstNoQuantityType(int T)
{
    switch (T) {
    case 290: case 690: case 110: case 210: case 10: case 130: case 230: case 30:
        return true;
    default:
        return false;
    }
}

} // namespace

TFMQBPRREADESDATA::TFMQBPRREADESDATA(TComponent* AOwner) : TFMQBPRReadDataBase(AOwner)
{
    SetName(QStringLiteral("FMQBPRREADESDATA"));
    BuildBands(kRdEstCells, int(std::size(kRdEstCells)), kRdEstHeads, int(std::size(kRdEstHeads)));
}

TFMQBPRREADESDATA::~TFMQBPRREADESDATA()
{
    DoDestroy();
}

Word TFMQBPRREADESDATA::Execute()
{
    DoCreate();
    wKey = 13;
    stTitle = QStringLiteral("読込データ確認リスト");
    Pages.clear();
    TFDConnection* c = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    if (!c || c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKESDEN WHERE KND_TEMPDATA = 1")).toInt() == 0) {
        ErrorMessage(QStringLiteral("対象となるデータがありません。"), {dbkOk}, dbkOk, 355);
        return 13;
    }
    // Without the control information both numbers stay 0 and the values are shown with no
    // decimals. Refresh comes before the reads so that the current settings are used.
    int suKeta = 0, prcKeta = 0;
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        suKeta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA"));
        prcKeta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_PRC_KETA"));
    }
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->ConnectionName = QStringLiteral("DB_QB2");
    // The inner join leaves out an estimate without lines, so the plan may be empty after a count
    // above zero; PrintPlanned then reports 356. The outer join keeps lines whose trade kind is
    // not found. The order by estimate and line number is needed by the grouping below.
    q->SQL->Text = QStringLiteral(
        "SELECT D.EST_SEQ, D.EST_NO, D.EST_YMD, D.CSTM_CD, D.CSTM_NM, D.BRANCH_NM, D.TANTO_NM, D.DLV_YMD, "
        "D.KND_INP_DLV_YMD, D.DLV_YMD_STR, D.AITE_TANTO, D.AITE_KEISHO, D.KW_EST_GOKEI_GAK, D.KW_EST_CMTX_GAK, "
        "D.EST_KENMEI, D.ERROR_NO, D.IS_DATA_UPDATE, M.MEISAI_NO, M.TRADE_TYPE, M.GOODS_SEQ, M.GOODS_CD, M.GOODS_NM, "
        "M.GOODS_TYPE, M.GOODS_UNIT, M.TRD_SU, M.TRD_PRC1, M.KW_TRD_GAK, M.KW_CMTX_GAK, M.CMTX_RIT, M.MEISAI_OTLN, "
        "M.KND_KAZEI, M.KND_CMTX_SHIFT, K.TRADE_NM FROM QB_WKESDEN D INNER JOIN QB_WKESMEI M ON "
        "(D.DATA_SEQ = M.DATA_SEQ AND D.EST_SEQ = M.EST_SEQ) LEFT OUTER JOIN QB_TRADKIND K ON "
        "(M.TRADE_SEQ = K.TRADE_SEQ) WHERE D.KND_TEMPDATA = 1 ORDER BY D.DATA_SEQ, D.EST_SEQ, M.MEISAI_NO");
    q->Open();
    auto f = [&q](const char* N) { return q->FieldByName(QString::fromLatin1(N)); };
    auto str = [&f](const char* N) { return f(N)->GetAsString(); };
    auto num = [&f](const char* N) { return f(N)->GetAsInteger(); };
    const QString title = stTitle + QStringLiteral("（見積書）");
    while (!q->Eof()) {
        const int est = num("EST_SEQ");
        TRow total;
        // Takes the consecutive records of one estimate. Its inner Next also moves the outer loop
        // on, which therefore has no Next of its own.
        while (!q->Eof() && num("EST_SEQ") == est) {
            TRow r;
            r.Kind = rkLine;
            auto set = [&r](const char* Cell, const QString& Text) { r.Cells.insert(QString::fromLatin1(Cell), Text); };
            // The header cells are filled on line number 1 and left blank on the following lines.
            // A delivery date entered as text (KND_INP_DLV_YMD 2) is printed as written, otherwise
            // the date number is converted. The customer code is filled with zeros to six digits,
            // so 123 prints as 000123.
            if (num("MEISAI_NO") == 1) {
                set("EST_YMD", RdWareki(QStringLiteral("ze.zm.zd"), num("EST_YMD")));
                set("DLV_YMD", num("KND_INP_DLV_YMD") == 2 ? str("DLV_YMD_STR")
                                                           : RdWareki(QStringLiteral("ze.zm.zd"), num("DLV_YMD")));
                set("EST_NO", str("EST_NO"));
                set("CSTM_CD", QStringLiteral("%1").arg(num("CSTM_CD"), 6, 10, QLatin1Char('0')));
                set("CSTM_NM", RdPartnerName(str("CSTM_NM"), str("BRANCH_NM")));
                const QString aite = str("AITE_TANTO");
                // The text from GetKeisyou is appended only to an existing name, so it does not
                // stand alone in the cell.
                if (!aite.isEmpty())
                    set("AITE_TANTO", aite + (DMQB_MASTER ? DMQB_MASTER->GetKeisyou(num("AITE_KEISHO")) : QString()));
                set("TANTO_NM", str("TANTO_NM"));
            }
            set("TRADE_NM", str("TRADE_NM"));
            set("GOODS_CD", str("GOODS_CD"));
            set("GOODS_NM", str("GOODS_NM"));
            set("GOODS_TYPE", str("GOODS_TYPE"));
            set("GOODS_UNIT", str("GOODS_UNIT"));
            // Quantity and price are stored multiplied by 10000: 125000 is 12.5 before it is
            // formatted with the number of decimals read above. The cells also stay empty when the
            // master module is absent, because it does the formatting.
            if (!RdEstNoQuantityType(num("TRADE_TYPE")) && DMQB_MASTER) {
                set("TRD_SU", DMQB_MASTER->JisyaSyousuDisp(suKeta, f("TRD_SU")->GetAsFloat() / 10000.0));
                set("TRD_PRC1", DMQB_MASTER->JisyaSyousuDisp(prcKeta, f("TRD_PRC1")->GetAsFloat() / 10000.0));
            }
            double gak = f("KW_TRD_GAK")->GetAsFloat();
            // With shift 1 the line's tax is taken off the stored amount, so 1100 with a tax of
            // 100 prints as 1,000. Other shifts print the stored amount unchanged.
            if (num("KND_CMTX_SHIFT") == 1)
                gak -= f("KW_CMTX_GAK")->GetAsFloat();
            set("MEI_TRD_GAK", RdComma(gak));
            set("MEISAI_OTLN", str("MEISAI_OTLN"));
            const int kazei = num("KND_KAZEI");
            // The tax shift and the rate are shown for taxable lines (1) only. Values 0 and 2
            // print a fixed text in the rate cell and leave the shift blank, and a further value
            // leaves both cells blank.
            if (kazei == 1)
                set("KND_CMTX_SHIFT", RdTaxShiftText(num("KND_CMTX_SHIFT")));
            if (kazei == 1)
                set("CMTX_RIT", QStringLiteral("(税率") + FormatRate(f("CMTX_RIT")->GetAsFloat()) + QStringLiteral("%)"));
            else if (kazei == 0)
                set("CMTX_RIT", QStringLiteral("( 非 課 税 )"));
            else if (kazei == 2)
                set("CMTX_RIT", QStringLiteral("( 不 課 税 )"));
            AddRow(0, title, r);
            // The total row reads the estimate's last line.
            total = TRow();
            total.Kind = rkTotal;
            total.Cells.insert(QStringLiteral("EST_KENMEI"), str("EST_KENMEI"));
            total.Cells.insert(QStringLiteral("STATUS"), StatusText(num("ERROR_NO"), num("IS_DATA_UPDATE")));
            // Both totals are padded to the same width inside their captions, so amounts of
            // different length still take up 17 characters.
            total.Cells.insert(QStringLiteral("KW_EST_GOKEI_GAK"),
                               QStringLiteral("【合　　計】　") + RdPadded(f("KW_EST_GOKEI_GAK")->GetAsFloat()));
            total.Cells.insert(QStringLiteral("KW_EST_CMTX_GAK"), QStringLiteral("（内、消費税額") +
                                                                       RdPadded(f("KW_EST_CMTX_GAK")->GetAsFloat()) +
                                                                       QStringLiteral("）"));
            q->Next();
        }
        // Each estimate gets its total row without exception, unlike the slip list, where a line
        // can suppress it.
        AddRow(0, title, total);
    }
    q->Close();
    return PrintPlanned(356);
}
