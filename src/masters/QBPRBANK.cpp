/*
 * Builds the list of the company's own bank accounts and prints it. The constructor lays out
 * heading and detail labels from one column table and hooks the print events; Execute loads Rows
 * and starts the report. During printing the counter FBand ties the events together: OnNeedData
 * tests it, BeforePrint turns it into captions through BandTexts, and AfterPrint moves it on.
 */
#include "masters/QBPRBANK.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"

namespace {

constexpr int kPrBankWidth = 1360;
const auto kPrBankL = TAlignment::taLeftJustify;
const auto kPrBankC = TAlignment::taCenter;
const auto kPrBankR = TAlignment::taRightJustify;

// Key links the label names, the entry in Items and the text BandTexts stores under the same key.
// A key without a text there gives a blank label, not an error, so change both sides together.
struct TPrBankCol {
    const char* Key;
    const char16_t* Head;
    int X, W, Line;
    TAlignment A;
};
// Line 0: both lines (between them); 1 and 2 the two lines of a band.
const TPrBankCol kPrBankCols[] = {
    {"Seq", u"(自社銀行No.)", 16, 90, 0, kPrBankR},      {"Item", u"(科目コード)", 116, 90, 1, kPrBankL},
    {"BankCd", u"(金融機関ｺｰﾄﾞ)", 210, 90, 1, kPrBankC}, {"BankNm", u"(銀　行　名)", 304, 190, 1, kPrBankL},
    {"BankKana", u"(銀行名カナ)", 498, 150, 1, kPrBankL}, {"BoCd", u"(支店ｺｰﾄﾞ)", 652, 70, 1, kPrBankC},
    {"BoNm", u"(支　店　名)", 726, 190, 1, kPrBankL},     {"BoKana", u"(支店名カナ)", 920, 150, 1, kPrBankL},
    {"Kind", u"(預金種目)", 1074, 140, 1, kPrBankL},      {"KouzaNo", u"(口座番号)", 1218, 140, 1, kPrBankL},
    {"KouzaNm", u"(口　座　名　義)", 116, 300, 2, kPrBankL}, {"KouzaKana", u"(口　座　名　義　ｶ　ﾅ)", 420, 300, 2, kPrBankL},
    {"Irai", u"(振込依頼人ｺｰﾄﾞ)", 724, 120, 2, kPrBankC}, {"Start", u"(取引開始日)", 848, 120, 2, kPrBankC},
    {"Otln", u"(備　　考)", 972, 150, 2, kPrBankL},       {"Main", u"", 1126, 232, 3, kPrBankL},
};

} // namespace

TFMQBPRBANK::TFMQBPRBANK(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPRBANK"));
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), kPrBankWidth, 44);
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kPrBankWidth, 48);
    for (const TPrBankCol& c : kPrBankCols) {
        const QString key = QString::fromLatin1(c.Key);
        const int hy = c.Line == 2 ? 24 : (c.Line == 0 ? 12 : 4);
        if (c.Head[0])
            MakeLabel(qrbColHead, QStringLiteral("qlaH") + key, QString::fromUtf16(c.Head), c.X, hy, c.W, 14, 8, kPrBankC);
        const int y = c.Line == 0 ? 14 : (c.Line == 1 ? 4 : 26);
        Items.insert(key, MakeLabel(qrbDetail, QStringLiteral("qla") + key, QString(), c.X, y, c.W, 14, 8, c.A));
    }
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 16, 42, kPrBankWidth - 20, 1);
    qshpLine = MakeShape(qrbDetail, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 16, 46, kPrBankWidth - 20, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool&) {
        // Past the last account BandTexts returns an empty hash. The loop still visits each label
        // in Items, so the captions of the band before are cleared, not repeated.
        const QHash<QString, QString> t = BandTexts(FBand < Rows.size() ? FBand : -1);
        for (auto it = Items.cbegin(); it != Items.cend(); ++it)
            it.value()->SetCaption(t.value(it.key()));
        // No separator under the last band of a page; the next band starts
        // a new page.
        ShowPrintable(qshpLine, (FBand + 1) % kPerPage != 0);
        // Bands count from 0, so the break comes before bands 13, 26 and so on; FBand > 0 keeps
        // the first band from forcing one.
        qrbDetail->ForceNewPage = FBand > 0 && FBand % kPerPage == 0;
    };
    qrbDetail->AfterPrint = [this](TssQRCustomBand*, bool) { ++FBand; };
    // With 15 accounts, bands 0 to 25 are printed, the last 11 empty, and printing ends at 26
    // because 26 % 13 is 0. With no accounts no band is printed.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // After the last account, empty bands up to a full page.
        MoreData = !Rows.isEmpty() && (FBand < Rows.size() || FBand % kPerPage != 0);
    };
}

TFMQBPRBANK::~TFMQBPRBANK()
{
    // The handler captures this, so it is dropped before the members it reads are destroyed.
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

void TFMQBPRBANK::LoadRows()
{
    Rows = LoadOwnBankRows();
}

QHash<QString, QString> TFMQBPRBANK::BandTexts(int Index) const
{
    QHash<QString, QString> t;
    if (Index < 0 || Index >= Rows.size())
        return t;
    const TRow& r = Rows[Index];
    // For such a bank the three branch texts are left out of the hash, which blanks their labels.
    const bool post = IsCode9900(r.BANK_CD);
    t.insert(QStringLiteral("Seq"), QString::number(r.BANK_SEQ));
    t.insert(QStringLiteral("Item"), QString::number(r.ITEM_CD) + r.SITM_CD);
    t.insert(QStringLiteral("BankCd"), QStringLiteral("%1").arg(r.BANK_CD, 4, 10, QLatin1Char('0')));
    t.insert(QStringLiteral("BankNm"), r.BANK_CO_NM);
    t.insert(QStringLiteral("BankKana"), r.BANK_CO_KANA);
    if (!post) {
        t.insert(QStringLiteral("BoCd"), QStringLiteral("%1").arg(r.BANK_BO_CD, 3, 10, QLatin1Char('0')));
        t.insert(QStringLiteral("BoNm"), r.BANK_BO_NM);
        t.insert(QStringLiteral("BoKana"), r.BANK_BO_KANA);
    }
    t.insert(QStringLiteral("Kind"), DMQB_MASTER ? DMQB_MASTER->KouzaNameLong(r.KND_YOKIN) : QString());
    t.insert(QStringLiteral("KouzaNo"), r.KOUZA_NO);
    t.insert(QStringLiteral("KouzaNm"), r.KOUZA_NM);
    t.insert(QStringLiteral("KouzaKana"), r.KOUZA_KANA);
    // A negative code means none and prints blank, while 0 prints as ten zeros.
    t.insert(QStringLiteral("Irai"), r.IRAININ_CD < 0 ? QString() : QStringLiteral("%1").arg(r.IRAININ_CD, 10, 10, QLatin1Char('0')));
    t.insert(QStringLiteral("Start"), r.TRD_START_YMD == 0 ? QString() : FormatEraDate(YmdToDate(r.TRD_START_YMD)));
    t.insert(QStringLiteral("Otln"), r.OTLN);
    t.insert(QStringLiteral("Main"), r.IS_MAIN_KOUZA == 1 ? QStringLiteral("総合振込を行う場合の主たる振込元口座") : QString());
    return t;
}

int TFMQBPRBANK::Execute()
{
    const QString title = QStringLiteral("自社銀行口座情報一覧表");
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    LoadRows();
    FBand = 0;
    return PrintReport() ? 0 : 3;
}

void TFMQBPRBANK::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Each run must count from band 0 again, or accounts would be skipped and page breaks would
    // shift.
    FBand = 0;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}
