/*
 * Holds the text rules of the partner lists, the report base that both lists share, and the
 * customer list itself. A derived constructor calls BuildLayout once to create the bands and
 * labels. Execute then sets titles and optional columns, loads the rows into memory and starts the
 * print, during which OnNeedData advances FIndex and the detail band asks the virtual Texts for
 * the captions of that row. FIndex is the only cursor, and it has to be back at -1 before a run
 * begins.
 */
#include "masters/QBPRDaityoToku.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>

namespace DaityoFmt {

QString Day(int D)
{
    if (D == 0)
        return QString();
    if (D == 99)
        return QStringLiteral("末日");
    return QString::number(D) + QStringLiteral("日");
}

QString Sight(int S)
{
    static const char16_t* const t[7] = {u"当月", u"翌月", u"２か月後", u"３か月後", u"４か月後", u"５か月後", u"６か月後"};
    // The value is the table index itself, so the range test also guards the array. Zero is a real
    // entry, "当月", and not a blank.
    return S >= 0 && S <= 6 ? QString::fromUtf16(t[S]) : QString();
}

QString CmtxShift(int V, int Company)
{
    // Only 0 falls back to the company's value. A row value such as 4 does not; it ends in the
    // default branch as a blank.
    switch (V == 0 ? Company : V) {
    case 1:
        return QStringLiteral("外税納品時転嫁");
    case 2:
        return QStringLiteral("内税");
    case 3:
        return QStringLiteral("外税請求時一括転嫁");
    default:
        return QString();
    }
}

QString CmtxHasu(int V, int Company)
{
    // Entries 1 to 3 round at one yen and 4 to 6 at ten yen, in the order down, half up, up.
    // LineHasu relies on the first three keeping their places.
    static const char16_t* const t[6] = {u"円未満切り捨て",   u"円未満四捨五入",   u"円未満切り上げ",
                                         u"10円未満切り捨て", u"10円未満四捨五入", u"10円未満切り上げ"};
    const int v = V == 0 ? Company : V;
    return v >= 1 && v <= 6 ? QString::fromUtf16(t[v - 1]) : QString();
}

QString LineHasu(int V, int Company)
{
    // The fallback is resolved here, so CmtxHasu gets a value from 1 to 3 and its own company
    // argument of 0 is not used. A 5 prints blank here although CmtxHasu has a text for it.
    const int v = V == 0 ? Company : V;
    return v >= 1 && v <= 3 ? CmtxHasu(v, 0) : QString();
}

QString Amount(double V)
{
    return FormatFloat(QStringLiteral("#,0.####"), V).trimmed();
}

QString BillCond(int IsDrfRit, int DrfRit, double MaxDrfGak)
{
    // With IsDrfRit 1 a DrfRit of 5000 becomes 50 and prints "50％以上". Otherwise the amount is used
    // as it is: 100000 prints "100,000円以上".
    if (IsDrfRit == 1)
        return Amount(DrfRit / 100.0) + QStringLiteral("％以上");
    return Amount(MaxDrfGak) + QStringLiteral("円以上");
}

QString EraDate(int Ymd, bool Era)
{
    if (Ymd < 1)
        return QString();
    // The integer is read as yyyymmdd: 20240315 splits into 2024, 20240315 / 100 % 100 = 3 and
    // 20240315 % 100 = 15.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    // A stored date that does not exist prints as blank.
    if (!d.isValid())
        return QString();
    // A standard exception from the encoding or the era formatting leaves this one item blank
    // instead of ending the whole print.
    try {
        const TDateTime dt = EncodeDateChecked(d.year(), d.month(), d.day());
        return FormatWareki(Era ? QStringLiteral("gze\".\"zm\".\"zd") : QStringLiteral("ze\".\"zm\".\"zd"), dt);
    } catch (const std::exception&) {
        return QString();
    }
}

QString CodeName(int Code, int Digits, const QString& Name, int NoneCode)
{
    if (Code == NoneCode)
        return QString();
    // Digits is a minimum width: 12 with six digits and the name X gives "000012:X", while a
    // longer code is printed in full.
    return QStringLiteral("%1").arg(Code, Digits, 10, QLatin1Char('0')) + QStringLiteral(":") + Name;
}

QString TradeKinds(int Kake, int Genkin)
{
    // The case of both kinds is tested first, as either single test below would also accept it and
    // drop the other kind.
    if (Kake == 1 && Genkin == 1)
        return QStringLiteral("掛取引、現金取引");
    if (Kake == 1)
        return QStringLiteral("掛取引");
    if (Genkin == 1)
        return QStringLiteral("現金取引");
    return QString();
}

QString Kind(int V, int CompanyKind)
{
    static const char16_t* const t[6] = {u"卸売り分", u"小売り分", u"製造建設", u"その他", u"ｻｰﾋﾞｽ等", u"不動産"};
    // Every value outside 1 to 6 takes the company's kind here, not only 0 as in the tax rules. If
    // the company's kind is outside the range too, the text is blank.
    const int v = V >= 1 && V <= 6 ? V : CompanyKind;
    return v >= 1 && v <= 6 ? QString::fromUtf16(t[v - 1]) : QString();
}

} // namespace DaityoFmt

// ---- the shared layout ---------------------------------------------------------

namespace {
// Line heights of the detail and heading bands. Six lines give a heading band of 6 * 14 + 6 = 90
// and a detail band of 6 * 16 + 8 = 104.
constexpr int kLineH = 16;
constexpr int kHeadH = 14;
} // namespace

TFMPRDaityoFirmBase::TFMPRDaityoFirmBase(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    qlaSortTtl = MakeLabel(PageHeaderBand1, QStringLiteral("qlaSortTtl"), QString(), 541, 112, 294, 16, 10,
                           TAlignment::taCenter);
    // FIndex is raised before the test, so the first request moves it from -1 to row 0. With no
    // rows the test 0 < 0 fails at once and no detail row is offered.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FIndex;
        MoreData = FIndex < Rows.size();
    };
}

TFMPRDaityoFirmBase::~TFMPRDaityoFirmBase()
{
    DoDestroy();
    // The handler captures this and reads Rows and FIndex, so it is removed before those members
    // are destroyed.
    qrpBase->OnNeedData = nullptr;
}

// Turns the table into labels, one heading and one detail label per item at the same left edge and
// width. Both are stored under the item's name, which must be unique within the layout: a second
// entry would replace the first in the hashes, and the first label would never get a caption.
void TFMPRDaityoFirmBase::BuildLayout(const QList<QList<TItem>>& Lines)
{
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), 1376,
                                int(Lines.size()) * kHeadH + 6);
    dtlMain = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("dtlMain"), 1376, int(Lines.size()) * kLineH + 8);
    MakeShape(dtlMain, QStringLiteral("dtlRule"), TssQRShapeType::qrsHorLine, 58, int(Lines.size()) * kLineH + 5, 1276, 1);
    for (int line = 0; line < Lines.size(); ++line) {
        int left = 62;
        for (const TItem& it : Lines.at(line)) {
            const QString name = QString::fromLatin1(it.Name);
            const QString head = it.Heading ? QString::fromUtf16(it.Heading) : QString();
            Heads.insert(name, MakeLabel(qrbColHead, QStringLiteral("h") + name, head, left, 2 + line * kHeadH, it.Width,
                                         kHeadH, 7, TAlignment::taCenter));
            Items.insert(name, MakeLabel(dtlMain, name, QString(), left, 2 + line * kLineH, it.Width, kLineH, 8, it.Align));
            // The gap between items is 4: an item at 62 with a width of 50 puts the next one at
            // 116.
            left += it.Width + 4;
        }
    }
    dtlMain->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        // Outside the loaded rows the band is suppressed, which keeps Rows.at within its bounds.
        if (FIndex < 0 || FIndex >= Rows.size()) {
            PrintBand = false;
            return;
        }
        const QHash<QString, QString> t = Texts(Rows.at(FIndex));
        // All labels are rewritten for every row, and a key that Texts left out yields an empty
        // caption. No text of the previous row can remain.
        for (auto it = Items.cbegin(); it != Items.cend(); ++it)
            it.value()->SetCaption(t.value(it.key()));
    };
}

int TFMPRDaityoFirmBase::CompanyInt(const QString& Column) const
{
    // Without the company data the answer is 0, which the rounding and tax texts turn into a blank
    // when the row's own value is 0 as well.
    return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(Column) : 0;
}

void TFMPRDaityoFirmBase::LoadRows(const TQBSqlText& Sql)
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // The statement goes in before the values, because the parameters looked up by name below
    // belong to it.
    q.SQL->SetText(Sql.Text);
    for (const auto& p : Sql.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    while (!q.Eof()) {
        TRow r;
        // Names are upper-cased because Texts looks them up that way and QHash keys are
        // case-sensitive. If two columns share a name, the later one replaces the earlier.
        for (int i = 0; i < q.FieldCount(); ++i)
            r.insert(q.Fields(i)->GetFieldName().toUpper(), q.Fields(i)->GetValue());
        Rows << r;
        q.Next();
    }
    q.Close();
}

// Prepares a run and prints it. IsDel has to be set before the call, since the title is built
// here. The company settings are refreshed before the category caption is read from them, and the
// rows are loaded before PrintReport because OnNeedData counts against Rows.
bool TFMPRDaityoFirmBase::Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl)
{
    qlaSortTtl->SetCaption(LK_SortTtl);
    const QString title = (IsDel ? QStringLiteral("削除") : QString()) + BaseTitle();
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // A layout without this item gives a null pointer here and is skipped.
    if (TssQRLabel* h = Heads.value(QStringLiteral("qrtCstmCat")))
        h->SetCaption(DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString());
    const bool tanto = IsUseTanto(), clss = IsUseClss(), cat = IsUseCategory();
    // Heading and detail label get the same flag, so a column cannot lose one and keep the other.
    // No positions are recalculated here; the places were fixed by BuildLayout.
    for (auto [name, show] : {std::pair{"qrtTantoCD", tanto}, {"qrtClssCD", clss}, {"qrtCstmCat", cat}}) {
        ShowPrintable(Items.value(QLatin1String(name)), show);
        ShowPrintable(Heads.value(QLatin1String(name)), show);
    }
    LoadRows(LK_SetSQL);
    FIndex = -1;
    return PrintReport();
}

void TFMPRDaityoFirmBase::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    // The base handler runs first, so the date caption set below is the one that stays.
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Every run starts at the first row: a preview and a print give the same list.
    FIndex = -1;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}

// ---- the customer list ---------------------------------------------------------------

namespace {
const auto kTokuL = TAlignment::taLeftJustify;
const auto kTokuR = TAlignment::taRightJustify;
const auto kTokuC = TAlignment::taCenter;
} // namespace

TFMPRDaityoToku::TFMPRDaityoToku(TComponent* AOwner) : TFMPRDaityoFirmBase(AOwner)
{
    SetName(QStringLiteral("FMPRDaityoToku"));
    // The third line is the tightest: widths of 1236, eight gaps of 4 and the left edge of 62 end
    // at 1330, only 4 short of the separator's end at 1334. Widening an item there needs the same
    // amount taken from another one in the line.
    BuildLayout({
        {{"qrtCSTMCD", u"コード", 50, kTokuC}, {"qrtInitialWord", u"頭", 22, kTokuC}, {"qrtCSTMNM", u"得　意　先　名", 250, kTokuL},
         {"qrlKeisho", u"敬称", 36, kTokuC}, {"qrtCorporateNo", u"法人番号", 100, kTokuL}, {"qrlKind", u"事業区分", 70, kTokuC},
         {"qrlBilLastPrtGaku", u"前回請求残", 110, kTokuR}, {"qrtPostNO", u"郵便番号", 76, kTokuL},
         {"qrtDaihyoNM", u"代　表　者", 200, kTokuL}, {"qrtBilCstmCD", u"請求先ｺｰﾄﾞ", 70, kTokuC}},
        {{"qrtCSTMKN", u"得　意　先　名　カ　ナ", 300, kTokuL}, {"qrtBil1", u"締日", 36, kTokuC}, {"qrlSight1", u"回収サイト", 100, kTokuC},
         {"qrtPayDay1", u"入金日", 70, kTokuC}, {"qrtDrfSight", u"手形日数", 110, kTokuR}, {"qrlTodayZan", u"本日売掛残", 76, kTokuR},
         {"qrtAdd1", u"住　　　　　所", 250, kTokuL}, {"qrtDaihyoPostNM", u"肩書", 100, kTokuL}, {"qrlBirth", u"生年月日", 70, kTokuC},
         {"qrlBilCD", u"請求書区分", 100, kTokuC}},
        {{"qrtBranchNM", u"営　業　所　名", 300, kTokuL}, {"qrtBil2", u"締日２", 36, kTokuC}, {"qrlSight2", u"回収サイト２", 100, kTokuC},
         {"qrtPayDay2", u"入金日２", 70, kTokuC}, {"qrlDrfRit", u"手形回収割合", 190, kTokuR}, {"qrtAdd2", u"", 250, kTokuL},
         {"qrtTEL1", u"Ｔ　Ｅ　Ｌ", 110, kTokuL}, {"qrtTel2", u"Ｔ　Ｅ　Ｌ　２", 110, kTokuL}, {"qrlInpYMD", u"登　録　日", 70, kTokuC}},
        {{"qrtBranchKN", u"営　業　所　名　カ　ナ", 300, kTokuL}, {"qrlCmtxShift", u"消費税表示方式", 140, kTokuC},
         {"qrlCmtxHasu", u"消費税端数処理", 110, kTokuC}, {"qrlMaxSaikenGaku", u"与信限度額", 110, kTokuR}, {"qrtAdd3", u"", 250, kTokuL},
         {"qrtFax", u"Ｆ　Ａ　Ｘ", 110, kTokuL}, {"qrtHasu", u"明細行の端数処理", 150, kTokuC}},
        {{"qrtIraiKana", u"依頼人フリガナ", 300, kTokuL}, {"qrtBank", u"振込依頼書の受口座", 250, kTokuL},
         {"qrlIsJapan", u"取引方法", 80, kTokuC}, {"qrtURL", u"ＨＰアドレス", 250, kTokuL}, {"qrtEMAIL", u"Ｅメール", 250, kTokuL}},
        {{"qrtTantoCD", u"担当者", 200, kTokuL}, {"qrtClssCD", u"部門", 160, kTokuL}, {"qrtCstmCat", nullptr, 160, kTokuL},
         {"qrlMemo", u"メモ", 420, kTokuL}, {"qrtPrcRit", u"商品掛け率", 80, kTokuR}, {"qrtToriShurui", u"利用する取引の種類", 160, kTokuL}},
    });
}

// Builds the captions of one customer, keyed by the item names of the constructor. Missing columns
// read as 0 or an empty text, so a misspelt column name shows up only as a wrong or blank item.
QHash<QString, QString> TFMPRDaityoToku::Texts(const TRow& R) const
{
    using namespace DaityoFmt;
    auto I = [&R](const char* n) { return R.value(QLatin1String(n)).toInt(); };
    auto S = [&R](const char* n) { return R.value(QLatin1String(n)).toString(); };
    auto D = [&R](const char* n) { return R.value(QLatin1String(n)).toDouble(); };
    QHash<QString, QString> t;
    const int code = I("CSTM_CD");
    t[QStringLiteral("qrtCSTMCD")] = QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
    t[QStringLiteral("qrtInitialWord")] = S("INITIAL_WORD");
    t[QStringLiteral("qrtCSTMNM")] = S("CSTM_NM");
    t[QStringLiteral("qrlKeisho")] = DMQB_MASTER ? DMQB_MASTER->GetKeisyou(I("KND_KEISHO")) : QString();
    t[QStringLiteral("qrtCorporateNo")] = S("CORPORATE_NO");
    // The company's kind is asked for the working date; without the master module 0 is passed, so
    // only a row value of 1 to 6 gives a text.
    t[QStringLiteral("qrlKind")] = Kind(I("KIND"), DMQB_MASTER ? DMQB_MASTER->GetKind(TLK_EXEINFO.WorkYmd) : 0);
    t[QStringLiteral("qrlBilLastPrtGaku")] = Amount(D("BIL_LAST_PRT_GAK"));
    t[QStringLiteral("qrtPostNO")] = S("POSTNO");
    t[QStringLiteral("qrtDaihyoNM")] = S("DAIHYO_NM");
    // Printed only when the bill goes to another customer: for customer 12 a billing code of 12 is
    // blank and 34 prints "000034".
    t[QStringLiteral("qrtBilCstmCD")] =
        I("BIL_CSTM_CD") == code ? QString() : QStringLiteral("%1").arg(I("BIL_CSTM_CD"), 6, 10, QLatin1Char('0'));
    t[QStringLiteral("qrtCSTMKN")] = S("CSTM_KANA");
    t[QStringLiteral("qrtBil1")] = Day(I("BIL_DAY1"));
    t[QStringLiteral("qrlSight1")] = Sight(I("SIGHT1"));
    t[QStringLiteral("qrtPayDay1")] = Day(I("RCV_PAY_DAY1"));
    t[QStringLiteral("qrtDrfSight")] = QString::number(I("DRF_SIGHT")) + QStringLiteral("日");
    t[QStringLiteral("qrlTodayZan")] = Amount(D("TODAY_ZAN"));
    t[QStringLiteral("qrtAdd1")] = S("ADDRESS1");
    t[QStringLiteral("qrtDaihyoPostNM")] = S("DAIHYO_POST_NM");
    t[QStringLiteral("qrlBirth")] = EraDate(I("DAIHYO_BIRTH_YMD"), true);
    // The print flag takes precedence: at 0 the second flag is not looked at.
    t[QStringLiteral("qrlBilCD")] = I("IS_BIL_PRT") == 0 ? QStringLiteral("印刷しない")
                                    : I("IS_BIL_SOFU_PRT") != 0 ? QStringLiteral("送付用・控え")
                                                                : QStringLiteral("控え");
    t[QStringLiteral("qrtBranchNM")] = S("BRANCH_NM");
    t[QStringLiteral("qrtBil2")] = Day(I("BIL_DAY2"));
    // Sight would print 0 as "当月", so a customer without a second closing day needs this test to
    // leave the item blank.
    t[QStringLiteral("qrlSight2")] = I("BIL_DAY2") == 0 ? QString() : Sight(I("SIGHT2"));
    t[QStringLiteral("qrtPayDay2")] = Day(I("RCV_PAY_DAY2"));
    t[QStringLiteral("qrlDrfRit")] = BillCond(I("IS_DRF_RIT"), I("DRF_RIT"), D("MAX_DRF_GAK"));
    t[QStringLiteral("qrtAdd2")] = S("ADDRESS2");
    t[QStringLiteral("qrtTEL1")] = S("PHONENO");
    t[QStringLiteral("qrtTel2")] = S("PHONENO2");
    t[QStringLiteral("qrlInpYMD")] = EraDate(I("INP_YMD"), false);
    t[QStringLiteral("qrtBranchKN")] = S("BRANCH_KANA");
    t[QStringLiteral("qrlCmtxShift")] = CmtxShift(I("KND_CMTX_SHIFT"), CompanyInt(QStringLiteral("KND_CMTX_SHIFT")));
    t[QStringLiteral("qrlCmtxHasu")] = CmtxHasu(I("KND_CMTX_HASU"), CompanyInt(QStringLiteral("KND_CMTX_HASU")));
    t[QStringLiteral("qrlMaxSaikenGaku")] = Amount(D("MAX_SAIKEN_GAK"));
    t[QStringLiteral("qrtAdd3")] = S("ADDRESS3");
    t[QStringLiteral("qrtFax")] = S("FAXNO");
    t[QStringLiteral("qrtHasu")] = LineHasu(I("KND_TRDAMNT_HASU"), CompanyInt(QStringLiteral("KND_HASU")));
    // The payer's name and the bank account are printed only when the transfer request is switched
    // on, even if the row holds values for them.
    const bool irai = I("IS_FURIKOMI_IRAI_PRT") == 1;
    t[QStringLiteral("qrtIraiKana")] = irai ? S("FURIKOMI_IRAI_KANA") : QString();
    t[QStringLiteral("qrtBank")] = irai ? S("BANK_NAME") : QString();
    t[QStringLiteral("qrlIsJapan")] = I("IS_JAPAN") == 1 ? QStringLiteral("国内") : QStringLiteral("輸出(免税)");
    t[QStringLiteral("qrtURL")] = S("URL");
    t[QStringLiteral("qrtEMAIL")] = S("EMAIL");
    t[QStringLiteral("qrtTantoCD")] = CodeName(I("TANTO_CD"), 6, S("TANTO_NM"), 999999);
    t[QStringLiteral("qrtClssCD")] = CodeName(I("TANTO_CLSS_CD"), 3, S("CLSS_NM"), 999);
    t[QStringLiteral("qrtCstmCat")] = CodeName(I("CSTM_CAT"), 3, S("CSTM_CAT_NM"), 999);
    // The three memo parts are joined without a blank between them, unlike in the supplier list.
    t[QStringLiteral("qrlMemo")] = S("MEMO1").trimmed() + S("MEMO2").trimmed() + S("MEMO3").trimmed();
    // The rate is stored in hundredths: 8550 prints "85.5", without a percent sign.
    t[QStringLiteral("qrtPrcRit")] = Amount(D("PRC_RIT") / 100.0);
    t[QStringLiteral("qrtToriShurui")] = TradeKinds(I("IS_USE_KAKE"), I("IS_USE_GENKIN"));
    return t;
}
