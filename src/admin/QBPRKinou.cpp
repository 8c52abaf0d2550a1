/*
 * Prints one of three setting lists on a shared detail band, chosen by the mode given to Execute:
 * 200 for electronic books, 400 for linked accounts, any other for the link settings. Execute
 * loads the account lists first; qrpBaseBeforePrint then resets the counters, and SetLayout works
 * out how many bands will follow. qrpBaseNeedData compares FCount with FLast, and
 * qrbDetailBeforePrint clears the labels, lets the mode's setter fill one line and advances
 * FCount. FLast and the setters must therefore agree on the number of lines.
 */
#include "admin/QBPRKinou.h"

#include "admin/QBDMKinou.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssWareki.h"

namespace {

// Converts pixels at 96 per inch to tenths of a millimetre: 38 pixels give about 100.5.
const double kPrKinouNative96 = 254.0 / 96.0;

// Moves a printable to Left (pixels at 96 per inch), keeping the rest.
void PrKinouSetLeft(TssQRPrintable* P, int Left)
{
    // The size list holds the height at 0, the left at 1 and the top at 2; the other entries go
    // back unchanged.
    QList<double> v = P->Size()->WriteValues();
    v[1] = Left * kPrKinouNative96;
    P->Size()->ReadValues(v);
}

void PrKinouSetTop(TssQRPrintable* P, int Top)
{
    QList<double> v = P->Size()->WriteValues();
    v[2] = Top * kPrKinouNative96;
    P->Size()->ReadValues(v);
}

void PrKinouSetBandHeight(TssQRCustomBand* B, int Height)
{
    QList<double> v = B->Size()->WriteValues();
    v[0] = Height * kPrKinouNative96;
    B->Size()->ReadValues(v);
}

// The number of a numbered item through "0．".
QString PrKinouNumber(int No)
{
    return QString::number(No) + QStringLiteral("．");
}

// Value minus First is the index, and a code outside the list yields an empty text. Some callers
// put an empty entry first, so that code 0 prints no choice.
QString PrKinouPick(int Value, std::initializer_list<const char16_t*> Texts, int First = 0)
{
    const int i = Value - First;
    if (i < 0 || i >= int(Texts.size()))
        return QString();
    return QString::fromUtf16(Texts.begin()[i]);
}

// Gives 0 without the control module, so a date then reads as unset.
int PrKinouCtrl(const char* Column)
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) : 0;
}

// KND_SEL_TRADE -> list index; -1 for the kinds the list leaves out.
int PrKinouListIndex(int KndSelTrade)
{
    // These six kinds match the IN list of the query in LoadKamokuList. A new kind has to be added
    // in both places and in the tables of six below.
    switch (KndSelTrade) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 8: return 5;
    default: return -1;
    }
}

// Kamoku (print order) -> list index.
const int kPrKinouPrintList[6] = {0, 1, 3, 4, 2, 5};

// Indexed by Kamoku, thus in print order and not by list index: title 2, 現金仕入, belongs to list 3
// and KND_SEL_TRADE 5, while title 4, 売掛入金, belongs to list 2 and kind 4.
const char16_t* const kPrKinouGroupTitle[6] = {u"現金売上取引の科目指定", u"掛売上取引の科目指定",
                                                u"現金仕入取引の科目指定", u"掛仕入取引の科目指定",
                                                u"売掛入金の科目指定",     u"買掛支払の科目指定"};

// Indexed by FICount, the number of items already headed, and not by the line number.
const char16_t* const kPrKinouEBookItem[4] = {u"電子帳簿の備付け開始日", u"電子書類の保存開始日",
                                               u"訂正・削除履歴を残さない期間", u"承認申請書の届出日"};

} // namespace

// Builds one detail band that serves all three lists; several positions given here are starting
// values that SetLayout changes by mode. Both callbacks capture this, which ties them to the life
// of the form.
TFMPRKinou::TFMPRKinou(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRKinou"));
    const auto L = TAlignment::taLeftJustify;
    qlaSubTitle = MakeLabel(PageHeaderBand1, QStringLiteral("qlaSubTitle"), QString(), 541, 112, 294, 16, 10,
                            TAlignment::taCenter);
    qrbDetail = new TssQRBand(this, TssQRBandType::rbDetail);
    qrbDetail->SetName(QStringLiteral("qrbDetail"));
    qrbDetail->SetParent(qrpBase);
    SizeBand96(qrbDetail, 1376, 38);
    qrbDetail->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) { qrbDetailBeforePrint(Sender, PrintBand); };
    TssQRBand* d = qrbDetail;
    qlaDetail1 = MakeLabel(d, QStringLiteral("qlaDetail1"), QString(), 220, 2, 25, 14, 9, L);
    qlaDetail2 = MakeLabel(d, QStringLiteral("qlaDetail2"), QString(), 245, 2, 420, 14, 9, L);
    qlaDetail3 = MakeLabel(d, QStringLiteral("qlaDetail3"), QString(), 420, 2, 500, 14, 9, L);
    qlaDetail4 = MakeLabel(d, QStringLiteral("qlaDetail4"), QString(), 350, 2, 250, 14, 9, L);
    qlaDetail5 = MakeLabel(d, QStringLiteral("qlaDetail5"), QString(), 720, 2, 560, 14, 9, L);
    qlaDetail6 = MakeLabel(d, QStringLiteral("qlaDetail6"), QString(), 850, 2, 150, 14, 9, L);
    qlaDetail7 = MakeLabel(d, QStringLiteral("qlaDetail7"), QString(), 1000, 2, 320, 14, 9, L);
    qlaDetailSub = MakeLabel(d, QStringLiteral("qlaDetailSub"), QString(), 420, 19, 600, 14, 9, L);
    qlaDetailSub1 = MakeLabel(d, QStringLiteral("qlaDetailSub1"), QString(), 420, 19, 600, 14, 9, L);
    qrpBase->OnNeedData = [this](TObject* Sender, bool& MoreData) { qrpBaseNeedData(Sender, MoreData); };
}

TFMPRKinou::~TFMPRKinou()
{
    DoDestroy();
    // The callback holds this, so it is detached before the form's own part is gone.
    qrpBase->OnNeedData = nullptr;
}

void TFMPRKinou::FormCreate(TObject* Sender)
{
    TFMQBPR_011::FormCreate(Sender);
    SetCaption(QStringLiteral("機能範囲一覧表"));
    qlaTitle->SetCaption(QStringLiteral("機能範囲一覧表"));
    SetReportTitle(QStringLiteral("機能範囲一覧表"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // TObj_List is given the record size and deals in whole TKamokuRec records, whose texts are
    // fixed arrays filled by StrToFixed.
    for (auto& l : FList)
        l = std::make_unique<TObj_List>(int(sizeof(TKamokuRec)));
    FDMKinou = new TDMKinou(this);
}

void TFMPRKinou::FormDestroy(TObject* Sender)
{
    // A released list also tells LoadKamokuList that the form has to be created again.
    for (auto& l : FList)
        l.reset();
    TFMQBPR_011::FormDestroy(Sender);
}

// The lists must be loaded before PrintReport, because SetLayout derives the band count of mode
// 400 from their lengths. The other modes load them too without printing them.
bool TFMPRKinou::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    LoadKamokuList();
    PrintReport();
    return true;
}

void TFMPRKinou::LoadKamokuList()
{
    // A null FList[0] shows that the lists from FormCreate are not there, and FDMKinou is set in
    // the same place.
    if (!FList[0])
        DoCreate();
    TFDQuery* q = FDMKinou->qryKinou;
    q->Close();
    // QB_ITEMMSTR is joined twice, for the debit (KR) and the credit (KS) account. Both are inner
    // joins, so a trade without an item row on either side drops out. Sorting by DSP_ORDER within
    // a kind gives the order in which the lists receive and print the rows.
    q->SQL->SetText(QStringLiteral(
        "SELECT T.TRADE_TYPE, T.KND_SEL_TRADE, T.TRADE_SNM2, T.WTAX, T.OTLN, T.KND_DC, "
        "KR.ITEM_CD AS KR_ITEM_CD, KR.ITEM_NM AS KR_ITEM_NM, T.DC_SITM_CD, "
        "KS.ITEM_CD AS KS_ITEM_CD, KS.ITEM_NM AS KS_ITEM_NM, T.CC_SITM_CD "
        "FROM QB_TRADKIND T, QB_ITEMMSTR KR, QB_ITEMMSTR KS "
        "WHERE T.DC_REAL_CD = KR.REAL_CD AND T.CC_REAL_CD = KS.REAL_CD "
        "AND T.KND_SEL_TRADE IN (1, 2, 4, 5, 6, 8) "
        "ORDER BY T.KND_SEL_TRADE, T.DSP_ORDER"));
    // Closes the query on every way out of the method, including an exception from Open or a field
    // access.
    struct Closer {
        TFDQuery* Q;
        ~Closer() { Q->Close(); }
    } closer{q};
    q->Open();
    // Emptied so that a second load does not double the rows. As this follows Open, an exception
    // there leaves the earlier rows in place.
    for (auto& l : FList)
        l->Clear();
    for (; !q->Eof(); q->Next()) {
        // Zeroed for each row: with KND_DC 0 the account fields are skipped and must stay 0 and
        // empty.
        TKamokuRec r{};
        StrToFixed(r.TRADE_SNM2, 12, q->FieldByName(QStringLiteral("TRADE_SNM2"))->GetAsString());
        r.TRADE_TYPE = q->FieldByName(QStringLiteral("TRADE_TYPE"))->GetAsInteger();
        if (q->FieldByName(QStringLiteral("KND_DC"))->GetAsInteger() != 0) {
            r.KR_ITEM_CD = q->FieldByName(QStringLiteral("KR_ITEM_CD"))->GetAsInteger();
            StrToFixed(r.KR_ITEM_NM, 24, q->FieldByName(QStringLiteral("KR_ITEM_NM"))->GetAsString());
            StrToFixed(r.DC_SITM_CD, 3, q->FieldByName(QStringLiteral("DC_SITM_CD"))->GetAsString());
            r.KS_ITEM_CD = q->FieldByName(QStringLiteral("KS_ITEM_CD"))->GetAsInteger();
            StrToFixed(r.KS_ITEM_NM, 24, q->FieldByName(QStringLiteral("KS_ITEM_NM"))->GetAsString());
            StrToFixed(r.CC_SITM_CD, 3, q->FieldByName(QStringLiteral("CC_SITM_CD"))->GetAsString());
        }
        // The column holds the code as text; a non-numeric code reads as 0.
        r.WTAX = q->FieldByName(QStringLiteral("WTAX"))->GetAsString().trimmed().toInt();
        QString name, shortName;
        // The lookup is given the two-character form, 5 as "5 ". If it answers false, the short
        // name stays empty and the code still prints.
        if (DMQB_MASTER && DMQB_MASTER->CheckWtax(FormatWtaxCode(r.WTAX), name, shortName))
            StrToFixed(r.WTAX_SNM, 20, shortName);
        StrToFixed(r.OTLN, 40, q->FieldByName(QStringLiteral("OTLN"))->GetAsString());
        // The test below keeps -1 from being used as an index, should the query and the switch
        // ever differ.
        const int idx = PrKinouListIndex(q->FieldByName(QStringLiteral("KND_SEL_TRADE"))->GetAsInteger());
        if (idx >= 0)
            FList[idx]->Add(r);
    }
}

// Zero and negative values mean no date. An exception from the conversion also ends as an empty
// text, so a bad date does not stop the print.
QString TFMPRKinou::FormatRendoYmd(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
    } catch (const Exception&) {
        return QString();
    }
}

// Fills a one-digit code to two characters with a trailing blank: 5 gives "5 ", while 10 stays
// "10".
QString TFMPRKinou::FormatWtaxCode(int Wtax)
{
    if (Wtax > 9)
        return QString::number(Wtax);
    return QString::number(Wtax) + QLatin1Char(' ');
}

QString TFMPRKinou::BasisText(int Kind)
{
    return PrKinouPick(Kind, {u"計上しない", u"日々区分ごとに計上", u"日々取引先ごとに計上", u"伝票ごとに計上"});
}

// Builds line No, 1 to 12, without touching the labels; any other number gives empty texts.
// SetRendoItem puts Value in the first column, Value2 in the column to its right and Sub on the
// lower line of the band.
TFMPRKinou::TRendoItem TFMPRKinou::RendoItem(int No)
{
    TRendoItem r;
    const QString sep = QStringLiteral("：　");
    switch (No) {
    case 1: {
        r.Item = QStringLiteral("ＱＢ－ＫＷの連動開始日");
        const int ymd = PrKinouCtrl("RENDO_START_YMD");
        // An unset date stays distinct from a bad one: 0 prints 連動しない, an impossible date prints
        // nothing.
        r.Value = ymd == 0 ? QStringLiteral("連動しない") : FormatRendoYmd(ymd);
        break;
    }
    case 2:
        r.Item = QStringLiteral("連動先システム");
        r.Value = PrKinouPick(PrKinouCtrl("KND_RENDO_SYSTEM"), {u"ＫＷ２", u"ＫＷ３", u"ＫＷ４"}, 2);
        break;
    case 3: {
        r.Item = QStringLiteral("運用方法");
        const int k = PrKinouCtrl("KND_RENDO");
        // IS_KYOYU_RENDO matters for kind 2 alone, where it adds the note on the fixed folder.
        // Kinds other than 1 and 2 leave the value empty.
        if (k == 1)
            r.Value = QStringLiteral("同一のパソコンで運用(ＨＤ上での連動)");
        else if (k == 2)
            r.Value = PrKinouCtrl("IS_KYOYU_RENDO") != 0
                          ? QStringLiteral("別々のパソコンで運用(USBﾒﾓﾘ等での連動)　作成フォルダを固定する")
                          : QStringLiteral("別々のパソコンで運用(USBﾒﾓﾘ等での連動)");
        break;
    }
    case 4:
        r.Item = QStringLiteral("売上取引の計上基準");
        r.Value = QStringLiteral("①現金売上の計上基準　：　") + BasisText(PrKinouCtrl("KND_UR_CAS_SLIP"));
        r.Value2 = QStringLiteral("②掛売上の計上基準　：　") + BasisText(PrKinouCtrl("KND_UR_URK_SLIP"));
        break;
    case 5:
        r.Item = QStringLiteral("仕入取引の計上基準");
        r.Value = QStringLiteral("①現金仕入の計上基準　：　") + BasisText(PrKinouCtrl("KND_SI_CAS_SLIP"));
        r.Value2 = QStringLiteral("②掛仕入の計上基準　：　") + BasisText(PrKinouCtrl("KND_SI_KAK_SLIP"));
        break;
    case 6:
        r.Item = QStringLiteral("入金取引の計上基準");
        r.Value = sep + BasisText(PrKinouCtrl("KND_UR_RCV_SLIP"));
        break;
    case 7:
        r.Item = QStringLiteral("支払取引の計上基準");
        r.Value = sep + BasisText(PrKinouCtrl("KND_SI_PAY_SLIP"));
        break;
    case 8:
        r.Item = QStringLiteral("取引先コードの連動");
        r.Value = sep + PrKinouPick(PrKinouCtrl("IS_RENDO_CSTM_CD"), {u"連動しない", u"連動する"});
        break;
    case 9:
        r.Item = QStringLiteral("親子請求での子得意先への売上取引の得意先コード");
        // The long item text would run into the value column at 420, so the answer goes to Sub,
        // one line lower.
        r.Sub = sep + PrKinouPick(PrKinouCtrl("KND_CSTM_CD_SLIP"), {u"", u"請求先コード", u"子得意先コード", u"連動しない"});
        break;
    case 10:
        r.Item = QStringLiteral("部門コードの連動");
        r.Value = sep + PrKinouPick(PrKinouCtrl("KND_CLSS_CD_SLIP"),
                                    {u"連動しない", u"部門コード", u"取引先分類コード", u"担当者コード（下３桁）"});
        break;
    case 11:
        r.Item = QStringLiteral("仕訳伝票の元帳摘要");
        r.Value = sep + PrKinouPick(PrKinouCtrl("KND_RENDO_OTLN"),
                                    {u"", u"「勘定科目の設定」で登録した元帳摘要を連動", u"ＱＢの伝票上で入力した伝票摘要を連動"});
        break;
    case 12:
        r.Item = QStringLiteral("ＫＷの手形システム");
        r.Value = sep + PrKinouPick(PrKinouCtrl("KND_DRFT_RENDO"), {u"", u"利用する", u"利用しない"});
        break;
    default:
        break;
    }
    return r;
}

void TFMPRKinou::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Reset at each before-print, so a repeated print starts again at the first line. Kamoku -1
    // makes SetKamokuItem open the first group.
    FCount = 0;
    FICount = 0;
    Kamoku = -1;
    KCount = 999;
    // The band count is known before the first band asks for data (the
    // page start that sets it comes with the first band).
    SetLayout();
}

void TFMPRKinou::SetLayout()
{
    // The optional labels are hidden first; the branches then show those their mode needs.
    for (TssQRLabel* l : {qlaDetail4, qlaDetail5, qlaDetail6, qlaDetail7, qlaDetailSub, qlaDetailSub1})
        ShowPrintable(l, false);
    PrKinouSetLeft(qlaDetail1, 220);
    PrKinouSetLeft(qlaDetail2, 245);
    if (FMode == 200) {
        // Ten lines, matching cases 0 to 9 of SetEBookItem.
        FLast = 10;
        qlaSubTitle->SetCaption(QStringLiteral("電子帳簿保存機能一覧表"));
        PrKinouSetLeft(qlaDetail3, 300);
    } else if (FMode == 400) {
        PrKinouSetBandHeight(PageHeaderBand1, 160);
        PrKinouSetBandHeight(qrbDetail, 13);
        int sum = 0;
        for (int k = 0; k < 6; ++k) {
            // KLast is kept in print order, so KLast[2] is the length of list 3.
            KLast[k] = FList[kPrKinouPrintList[k]] ? FList[kPrKinouPrintList[k]]->Count() : 0;
            sum += KLast[k];
        }
        // A group takes a heading, a caption line, its rows and a spacer, so rows + 3 bands. Six
        // groups make sum + 18, and the spacer after the last one is left off. With 14 rows in
        // total that is 31 bands; with empty lists it is 17.
        FLast = sum + 17;
        qlaSubTitle->SetCaption(QStringLiteral("連動科目設定一覧表"));
        PrKinouSetLeft(qlaDetail3, 270);
        PrKinouSetLeft(qlaDetail4, 350);
        PrKinouSetLeft(qlaDetail5, 600);
        PrKinouSetLeft(qlaDetail6, 850);
        PrKinouSetLeft(qlaDetail7, 1000);
        for (TssQRLabel* l : {qlaDetail1, qlaDetail2, qlaDetail3, qlaDetail4, qlaDetail5, qlaDetail6, qlaDetail7})
            PrKinouSetTop(l, 0);
        for (TssQRLabel* l : {qlaDetail4, qlaDetail5, qlaDetail6, qlaDetail7})
            ShowPrintable(l, true);
    } else {
        FLast = 12;
        qlaSubTitle->SetCaption(QStringLiteral("ＫＷ連動設定一覧表"));
        PrKinouSetLeft(qlaDetail3, 420);
        PrKinouSetLeft(qlaDetail5, 720);
        PrKinouSetLeft(qlaDetailSub, 420);
        ShowPrintable(qlaDetail5, true);
        ShowPrintable(qlaDetailSub, true);
    }
}

void TFMPRKinou::qrpBaseStartPage(TssQuickRep* Sender)
{
    TFMQBPR_011::qrpBaseStartPage(Sender);
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
    qlaTitle->SetCaption(QStringLiteral("機能範囲一覧表"));
}

void TFMPRKinou::qrpBaseNeedData(TObject* /*Sender*/, bool& MoreData)
{
    // FCount rises as each band is prepared, so the answer turns false after FLast bands.
    MoreData = FCount < FLast;
}

// Labels keep their captions from band to band, and the setters write just those they need;
// without this, text of the line before would print again.
void TFMPRKinou::ClearDetail()
{
    for (TssQRLabel* l : {qlaDetail1, qlaDetail2, qlaDetail3, qlaDetail4, qlaDetail5, qlaDetail6, qlaDetail7,
                          qlaDetailSub, qlaDetailSub1})
        l->SetCaption(QString());
}

void TFMPRKinou::NumberItem(const QString& Text)
{
    // FICount counts from 0 and the print from 1, so the first item shows "1．".
    qlaDetail1->SetCaption(PrKinouNumber(FICount + 1));
    qlaDetail2->SetCaption(Text);
    ++FICount;
}

void TFMPRKinou::qrbDetailBeforePrint(TssQRCustomBand* /*Sender*/, bool& /*PrintBand*/)
{
    ClearDetail();
    if (FMode == 200)
        SetEBookItem();
    else if (FMode == 400)
        SetKamokuItem();
    else
        SetRendoItem();
    // Raised after the line is filled, so the setters see 0 for the first band.
    ++FCount;
}

void TFMPRKinou::SetRendoItem()
{
    const TRendoItem it = RendoItem(FCount + 1);
    NumberItem(it.Item);
    qlaDetail3->SetCaption(it.Value);
    qlaDetail5->SetCaption(it.Value2);
    qlaDetailSub->SetCaption(it.Sub);
}

void TFMPRKinou::SetEBookItem()
{
    // The prefixes are Japanese text in narrow literals, hence fromUtf8; an unset date leaves the
    // prefix standing alone.
    auto date = [](const char* Prefix, const char* Column) {
        return QString::fromUtf8(Prefix) + FormatRendoYmd(PrKinouCtrl(Column));
    };
    switch (FCount) {
    case 0:
    case 3:
    case 6:
    case 8:
        // At FCount 3 one item has been headed, so FICount 1 picks the second title. The limit of
        // 3 keeps the index inside the table.
        NumberItem(QString::fromUtf16(kPrKinouEBookItem[FICount < 4 ? FICount : 3]));
        break;
    case 1:
        qlaDetail3->SetCaption(date("得意先元帳：", "URK_MOT_START_YMD"));
        break;
    case 2:
        qlaDetail3->SetCaption(date("仕入先元帳：", "KAK_MOT_START_YMD"));
        break;
    case 4:
        qlaDetail3->SetCaption(date("納　品　書：", "DLV_START_YMD"));
        break;
    case 5:
        qlaDetail3->SetCaption(date("請　求　書：", "BIL_START_YMD"));
        break;
    case 7:
        qlaDetail3->SetCaption(QStringLiteral("入力日より %1日間").arg(PrKinouCtrl("RIREKI_TERM")));
        break;
    case 9:
        qlaDetail3->SetCaption(FormatRendoYmd(PrKinouCtrl("SHINSEI_YMD")));
        break;
    default:
        break;
    }
}

// Prints one band per call, with Kamoku as the group and KCount as the place in it: -1 is the
// caption line, 0 to KLast - 1 are records, KLast is the spacer, and anything above opens the next
// group. A group of two records runs through heading, -1, 0, 1 and 2; the count is then 3, so the
// next call prints the following heading.
void TFMPRKinou::SetKamokuItem()
{
    // Restored for each line, because the spacer of the previous group shrank the band to 5.
    PrKinouSetBandHeight(qrbDetail, 13);
    // Testing Kamoku first keeps KLast from being read at -1 or 6. The early return skips the
    // increment at the end, so the next band still finds KCount at -1 and prints the captions.
    if (Kamoku == -1 || (Kamoku < 6 && KCount > KLast[Kamoku])) {
        KCount = -1;
        ++Kamoku;
        if (Kamoku < 6)
            NumberItem(QString::fromUtf16(kPrKinouGroupTitle[Kamoku]));
        return;
    }
    if (Kamoku >= 6)
        return;
    if (KCount == KLast[Kamoku]) {
        PrKinouSetBandHeight(qrbDetail, 5);
    } else if (KCount == -1) {
        qlaDetail3->SetCaption(QStringLiteral("[取引区分]"));
        qlaDetail4->SetCaption(QStringLiteral("　　[借 方 科 目]"));
        qlaDetail5->SetCaption(QStringLiteral("[貸 方 科 目]"));
        qlaDetail6->SetCaption(QStringLiteral("[課税区分]"));
        qlaDetail7->SetCaption(QStringLiteral("[元 帳 摘 要]"));
    } else {
        TKamokuRec r{};
        // KCount is the record index here, while Kamoku has to be translated to its list: group 4
        // reads list 2.
        FList[kPrKinouPrintList[Kamoku]]->ItemByIndex(KCount, &r);
        // Account 12 becomes "0012 ". The sub-code below is cut or padded to four characters, so
        // the account name follows at a constant offset.
        auto code4 = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')) + QLatin1Char(' '); };
        auto sitm = [](const char16_t* s) { return FixedToStr(s, 4).left(4).leftJustified(4, QLatin1Char(' ')); };
        // A suppressed column keeps the empty caption from ClearDetail. Type 402 in group 4 loses
        // debit and tax, 802 in group 5 loses credit and tax, and 290 in group 1 loses the tax
        // column alone.
        const bool noDebit = Kamoku == 4 && r.TRADE_TYPE == 402;
        const bool noCredit = Kamoku == 5 && r.TRADE_TYPE == 802;
        const bool noTax = (Kamoku == 1 && r.TRADE_TYPE == 290) || noDebit || noCredit;
        qlaDetail3->SetCaption(FixedToStr(r.TRADE_SNM2));
        if (!noDebit)
            qlaDetail4->SetCaption(QStringLiteral("：　") + code4(r.KR_ITEM_CD) + sitm(r.DC_SITM_CD) +
                                   FixedToStr(r.KR_ITEM_NM));
        if (!noCredit)
            qlaDetail5->SetCaption(code4(r.KS_ITEM_CD) + sitm(r.CC_SITM_CD) + FixedToStr(r.KS_ITEM_NM));
        if (!noTax)
            qlaDetail6->SetCaption(FormatWtaxCode(r.WTAX) + QStringLiteral("　") + FixedToStr(r.WTAX_SNM));
        qlaDetail7->SetCaption(FixedToStr(r.OTLN));
    }
    ++KCount;
}
