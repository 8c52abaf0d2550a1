/*
 * Prints journals already posted, each followed by its slip lines, for a searched period. Execute
 * loads the slip lines and has MakeImage flatten everything into PrtImageList, whose rows carry a
 * kind letter: S for a journal, M for a slip line, L for a blank row, X for the end mark.
 * OnNeedData steps FRow through that list and gives height to one of two child bands, and that
 * band's BeforePrint fills its labels through FillRow and RowTexts. The tax setting of a journal
 * carries over to the lines after it, so rows have to print in list order.
 */
#include "links/QBPRPastSlip.h"

#include "platform/vcl/FormatFloat.h"
#include "shell/QBCommon.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

#include <cstring>

namespace {

constexpr int kPsLineH = 19;
constexpr int kPsWidth = 971;
const auto kPsL = TAlignment::taLeftJustify;
const auto kPsR = TAlignment::taRightJustify;
const auto kPsC = TAlignment::taCenter;

// The names FillRow refreshes on each row. A label has to bear the same name here, in the
// constructor and in RowTexts; one left out of this list would keep an empty caption.
const char* const kPsItems[] = {"sYmd",  "sDcItem", "sDcKoza", "sCcItem", "sCcKoza", "sWTax", "sRate", "sGak", "sZei", "sNo",
                                "mClss", "mSlipNo", "mYmd",    "mTrdNm",  "mGak",    "mZei",  "mMark"};

// Builds the account text with the sub code padded to three places: code 111 with sub code "1"
// gives "(1111  )" after the name. A longer sub code is not cut.
QString PsItemText(const QString& Name, int Code, const QString& Sub)
{
    return Name + QStringLiteral("(") + QString::number(Code) + Sub.leftJustified(3, QLatin1Char(' ')) + QStringLiteral(")");
}

} // namespace

TFMQBPRPastSlip::TFMQBPRPastSlip(TComponent* AOwner) : TFMQBPRKWListBase(AOwner)
{
    SetName(QStringLiteral("FMQBPRPastSlip"));
    qlbPeriod = MakeLabel(PageHeaderBand1, QStringLiteral("qlbPeriod"), QString(), 66, 160, 400, 14, 9, kPsL);

    qbndColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qbndColHead"), kPsWidth, 2 * kPsLineH + 2);
    MakeShape(qbndColHead, QStringLiteral("hFrame"), TssQRShapeType::qrsRectangle, 65, 0, 865, 2 * kPsLineH + 2);
    struct THead {
        const char* Text;
        int Left, Top, Width;
    };
    const THead heads[] = {{"年 月", 68, 2, 40},           {"部 門", 68, 21, 40},
                           {"伝　番", 110, 2, 56},          {"借 方 科 目  ( ｺｰﾄﾞ )", 168, 2, 176},
                           {"口　座　名", 168, 21, 176},    {"貸 方 科 目  ( ｺｰﾄﾞ )", 346, 2, 176},
                           {"口　座　名", 346, 21, 176},    {"税区分", 524, 2, 56},
                           {"税　率", 524, 21, 56},         {"取 引 金 額", 582, 2, 120},
                           {"（内､消費税等）", 582, 21, 120}, {"自 動 仕 訳 番 号", 704, 2, 140}};
    int n = 0;
    for (const THead& h : heads)
        MakeLabel(qbndColHead, QStringLiteral("h%1").arg(n++), QString::fromUtf8(h.Text), h.Left, h.Top, h.Width, 14, 8, kPsC);

    // The detail band has no height or content of its own. It carries a chain of child bands, the
    // journal band first and the slip line band below it, and each record prints through one of
    // them.
    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), kPsWidth, 0);
    qbndDetail->SetHasChild(true);
    qbndSiwake = dynamic_cast<TssQRChildBand*>(qbndDetail->ChildBand());
    qbndSiwake->SetName(QStringLiteral("qbndSiwake"));
    SizeBand96(qbndSiwake, kPsWidth, 2 * kPsLineH);
    MakeShape(qbndSiwake, QStringLiteral("sTop"), TssQRShapeType::qrsHorLine, 65, 0, 865, 1);
    Item(qbndSiwake, QStringLiteral("sYmd"), 68, 3, 40, kPsC);
    Item(qbndSiwake, QStringLiteral("sDcItem"), 168, 3, 176, kPsL);
    Item(qbndSiwake, QStringLiteral("sDcKoza"), 168, 22, 176, kPsL, 7);
    Item(qbndSiwake, QStringLiteral("sCcItem"), 346, 3, 176, kPsL);
    Item(qbndSiwake, QStringLiteral("sCcKoza"), 346, 22, 176, kPsL, 7);
    Item(qbndSiwake, QStringLiteral("sWTax"), 524, 3, 56, kPsC);
    Item(qbndSiwake, QStringLiteral("sRate"), 524, 22, 56, kPsR);
    Item(qbndSiwake, QStringLiteral("sGak"), 582, 3, 120, kPsR);
    Item(qbndSiwake, QStringLiteral("sZei"), 582, 22, 120, kPsR);
    Item(qbndSiwake, QStringLiteral("sNo"), 704, 3, 140, kPsC);

    // the slip line; the blank row and the end mark take the same band
    qbndSiwake->SetHasChild(true);
    qbndMeisai = dynamic_cast<TssQRChildBand*>(qbndSiwake->ChildBand());
    qbndMeisai->SetName(QStringLiteral("qbndMeisai"));
    SizeBand96(qbndMeisai, kPsWidth, kPsLineH);
    Item(qbndMeisai, QStringLiteral("mClss"), 68, 3, 40, kPsC, 7);
    Item(qbndMeisai, QStringLiteral("mSlipNo"), 110, 3, 56, kPsC, 7);
    Item(qbndMeisai, QStringLiteral("mYmd"), 168, 3, 40, kPsC, 7);
    Item(qbndMeisai, QStringLiteral("mTrdNm"), 210, 3, 134, kPsL, 7);
    Item(qbndMeisai, QStringLiteral("mGak"), 582, 3, 120, kPsR, 7);
    Item(qbndMeisai, QStringLiteral("mZei"), 704, 3, 120, kPsL, 7);
    // Lies over the other labels of this band. That works because an X row sets only this text and
    // the other rows leave it empty.
    Item(qbndMeisai, QStringLiteral("mMark"), 68, 3, 400, kPsL, 8);

    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // Moved on before use: FRow starts at -1, so the first call selects row 0 and the band
        // handlers read the same row.
        ++FRow;
        MoreData = FRow < PrtImageList.size();
        if (!MoreData)
            return;
        const bool journal = PrtImageList.at(FRow).sPrtKbn == u'S';
        // only the band of the row takes room on the page
        SizeBand96(qbndSiwake, kPsWidth, journal ? 2 * kPsLineH : 0);
        SizeBand96(qbndMeisai, kPsWidth, journal ? 0 : kPsLineH);
    };
    qbndDetail->BeforePrint = [](TssQRCustomBand*, bool& PrintBand) { PrintBand = false; };
    qbndSiwake->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = FRow >= 0 && FRow < PrtImageList.size() && PrtImageList.at(FRow).sPrtKbn == u'S';
        if (PrintBand)
            FillRow(PrtImageList.at(FRow));
    };
    // Takes each row that is not a journal: slip lines, blank rows and the end mark. For a blank
    // row RowTexts returns nothing, so the band prints with empty labels.
    qbndMeisai->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = FRow >= 0 && FRow < PrtImageList.size() && PrtImageList.at(FRow).sPrtKbn != u'S';
        if (PrintBand)
            FillRow(PrtImageList.at(FRow));
    };
}

TFMQBPRPastSlip::~TFMQBPRPastSlip()
{
    DoDestroy();
    // The handler captures this, so it is detached before PrtImageList and FRow go away.
    qrpBase->OnNeedData = nullptr;
}

void TFMQBPRPastSlip::Item(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A, int Size)
{
    FItems.insert(Name, MakeLabel(Band, QStringLiteral("qlb") + Name, QString(), Left, Top, Width, 14, Size, A));
}

// Lists the rows in print order: a journal, its slip lines, a blank row where the count calls for
// one, and the end mark last. It relies on the slip lines being loaded already, which Execute does
// just before.
QList<TPrtImage_Rec> TFMQBPRPastSlip::MakeImage(const TDMPastSlip& DM)
{
    QList<TPrtImage_Rec> img;
    auto blank = [] {
        TPrtImage_Rec r;
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        // -1 stands for "no department" and prints as nothing; a zero left by the memset would be
        // printed as a code.
        r.iBumon_CD = -1;
        return r;
    };
    for (int i = 0; i < DM.SiwakeList->Count(); ++i) {
        const auto& s = *static_cast<const TPastSiwakeRec*>(DM.SiwakeList->ItemPtr(i));
        TPrtImage_Rec r = blank();
        r.sPrtKbn = u'S';
        r.iJidoSiwake = s.JIDO_SIWAKE_NO;
        r.iTorihikibi = s.TRD_YMD;
        StrToFixed(r.sKazeiKbn, 2, FixedToStr(s.WTAX));
        r.iJigyoKbn = s.KIND;
        StrToFixed(r.sKari_Nm, 24, FixedToStr(s.DC_ITEM_NM));
        r.iKari_CD = s.DC_ITEM_CD;
        // Stored padded to three places so that the sub code keeps its width when RowTexts puts it
        // behind the account code.
        StrToFixed(r.sKari_H_CD, 3, FixedToStr(s.DC_SITM_CD).leftJustified(3, QLatin1Char(' ')));
        StrToFixed(r.sKari_Koza, 32, FixedToStr(s.DC_ITEM_KOZA));
        StrToFixed(r.sKasi_Nm, 24, FixedToStr(s.CC_ITEM_NM));
        r.iKasi_CD = s.CC_ITEM_CD;
        StrToFixed(r.sKasi_H_CD, 3, FixedToStr(s.CC_SITM_CD).leftJustified(3, QLatin1Char(' ')));
        StrToFixed(r.sKasi_Koza, 32, FixedToStr(s.CC_ITEM_KOZA));
        r.cTrdGak = s.TRD_GAK;
        r.cCmtxGak = s.CMTX_GAK;
        r.cZeiritu = s.CMTX_RIT;
        r.iZei_Keri_Kbn = s.KND_CMTXACC;
        r.iQBKazei_Kbn = s.QB_WTAX;
        r.iDen_Kbn = s.KND_DENPYO_INP;
        img.push_back(r);
        int sIdx = -1, eIdx = -1;
        // Gives the first and last position of the journal's lines in MeisaiList, both inclusive;
        // the loop below treats a negative start as no lines.
        DM.GetMeisaiIdx(s.JIDO_SIWAKE_NO, sIdx, eIdx);
        int lines = 0;
        // The test of sIdx is needed: with both positions at -1, k <= eIdx alone would hold and
        // position -1 would be read.
        for (int k = sIdx; sIdx >= 0 && k <= eIdx; ++k, ++lines) {
            const auto& m = *static_cast<const TPastMeisaiRec*>(DM.MeisaiList->ItemPtr(k));
            TPrtImage_Rec l = blank();
            l.sPrtKbn = u'M';
            l.iJidoSiwake = m.JIDO_SIWAKE_NO;
            StrToFixed(l.sDenID, 17, FixedToStr(m.DENPYO_ID));
            l.iMeiNo = m.MEISAI_NO;
            l.iTorihikibi = m.TRD_YMD;
            l.cTrdGak = m.TRD_GAK;
            l.cCmtxGak = m.CMTX_GAK;
            l.cZeiritu = m.CMTX_RIT;
            l.iZei_Keri_Kbn = m.KND_CMTXACC;
            l.iQBKazei_Kbn = m.QB_WTAX;
            l.iDen_Kbn = m.KND_DENPYO_INP;
            l.iBumon_CD = m.CLSS_CD;
            StrToFixed(l.sDenNo, 6, FixedToStr(m.DENPYO_NO));
            StrToFixed(l.sToriKbn, 12, FixedToStr(m.TRADE_NM));
            img.push_back(l);
        }
        // a journal without lines counts as one
        if (std::max(lines, 1) % 2 == 1) {
            // Evens out the number of line rows: three slip lines get one blank row and make four,
            // two get none, and a journal without lines gets one.
            TPrtImage_Rec b = blank();
            b.sPrtKbn = u'L';
            img.push_back(b);
        }
    }
    // The blank row only separates a journal from the next one, so after the last journal it is
    // dropped and the end mark follows directly.
    if (!img.isEmpty() && img.last().sPrtKbn == u'L')
        img.removeLast();
    // Added even when there are no journals, so the list returned is never empty.
    TPrtImage_Rec x = blank();
    x.sPrtKbn = u'X';
    img.push_back(x);
    return img;
}

// Returns texts only for the labels that the row's kind uses. A missing name means an empty label,
// which FillRow relies on to wipe what the previous row left.
QHash<QString, QString> TFMQBPRPastSlip::RowTexts(const TPrtImage_Rec& R, bool TaxShown)
{
    QHash<QString, QString> t;
    switch (R.sPrtKbn) {
    case u'S': {
        const QString wtax = FixedToStr(R.sKazeiKbn);
        t[QStringLiteral("sYmd")] = KwEraText(QStringLiteral("zm'.'zd"), R.iTorihikibi);
        t[QStringLiteral("sDcItem")] = PsItemText(FixedToStr(R.sKari_Nm), R.iKari_CD, FixedToStr(R.sKari_H_CD));
        t[QStringLiteral("sDcKoza")] = FixedToStr(R.sKari_Koza);
        t[QStringLiteral("sCcItem")] = PsItemText(FixedToStr(R.sKasi_Nm), R.iKasi_CD, FixedToStr(R.sKasi_H_CD));
        t[QStringLiteral("sCcKoza")] = FixedToStr(R.sKasi_Koza);
        QString kind = wtax.leftJustified(2, QLatin1Char(' '));
        // Only tax codes 1 and 11 show the business kind, and only when it is above zero: code "1"
        // with kind 3 gives "1 :3", while code "2" stays as it is. The trim lets a padded "1 "
        // match too.
        if ((wtax.trimmed() == QLatin1String("1") || wtax == QLatin1String("11")) && R.iJigyoKbn > 0)
            kind += QStringLiteral(":") + QString::number(R.iJigyoKbn);
        t[QStringLiteral("sWTax")] = kind;
        // A rate of zero is left blank instead of printing "0.0%"; a rate of 10 prints as "10.0%".
        t[QStringLiteral("sRate")] = R.cZeiritu > Currency()
                                         ? FormatFloat(QStringLiteral("0.0"), R.cZeiritu.ToDouble()) + QStringLiteral("%")
                                         : QString();
        t[QStringLiteral("sGak")] = FormatFloat(QStringLiteral("#,0"), R.cTrdGak.ToDouble());
        t[QStringLiteral("sZei")] = TaxShown ? QStringLiteral("（") + FormatFloat(QStringLiteral("#,0"), R.cCmtxGak.ToDouble()) +
                                                   QStringLiteral("）")
                                             : QString();
        // The number is padded to six digits: 123 becomes "QB000123".
        t[QStringLiteral("sNo")] = QStringLiteral("QB") + ZeroPadNumber(R.iJidoSiwake, 6);
        break;
    }
    case u'M':
        // A department code is padded to three digits, so 5 becomes "005"; -1 from MakeImage
        // leaves the field empty.
        t[QStringLiteral("mClss")] = R.iBumon_CD == -1 ? QString() : ZeroPadNumber(R.iBumon_CD, 3);
        t[QStringLiteral("mSlipNo")] = FixedToStr(R.sDenNo);
        t[QStringLiteral("mYmd")] = KwEraText(QStringLiteral("zm'.'zd"), R.iTorihikibi);
        t[QStringLiteral("mTrdNm")] = FixedToStr(R.sToriKbn);
        t[QStringLiteral("mGak")] = FormatFloat(QStringLiteral("#,0"), R.cTrdGak.ToDouble());
        t[QStringLiteral("mZei")] = TaxShown ? QStringLiteral("（") + FormatFloat(QStringLiteral("#,0"), R.cCmtxGak.ToDouble()) +
                                                   QStringLiteral("）")
                                             : QString();
        break;
    case u'X': t[QStringLiteral("mMark")] = QStringLiteral("－ 以 下 余 白　－"); break;
    default: break;
    }
    return t;
}

void TFMQBPRPastSlip::FillRow(const TPrtImage_Rec& R)
{
    // the journal decides whether its lines show their tax
    if (R.sPrtKbn == u'S')
        FTaxShown = IsTaxableCode(R.iZei_Keri_Kbn, FixedToStr(R.sKazeiKbn));
    // For a slip line FTaxShown still holds the value of the journal printed before it; the line's
    // own tax fields are not consulted.
    const QHash<QString, QString> t = RowTexts(R, FTaxShown);
    // Goes through the names of both bands, not just those in t, so a field without a text on this
    // row is emptied.
    for (const char* n : kPsItems) {
        const QString name = QString::fromLatin1(n);
        if (TssQRLabel* l = FItems.value(name))
            l->SetCaption(t.value(name));
    }
}

// Returns 0 without printing when there is no data module or no journal, otherwise 13 when printed
// and 3 when not.
Word TFMQBPRPastSlip::Execute(TDMPastSlip* LK_DMPastSlip, const TAPPastMeisaiRec& LK_KensakuRec)
{
    if (!LK_DMPastSlip || LK_DMPastSlip->SiwakeList->Count() == 0)
        return 0;
    // Kept because the heading needs the searched period once the print starts.
    KensakuRec = LK_KensakuRec;
    // Has to come before MakeImage, which looks up each journal's lines in the loaded list.
    LK_DMPastSlip->ReadLines();
    PrtImageList = MakeImage(*LK_DMPastSlip);
    const QString title = ApplyEditionName(QStringLiteral("ＱＢ２データの仕訳リスト"));
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    ShowClientName(true);
    FRow = -1;
    return PrintReport() ? 13 : 3;
}

void TFMQBPRPastSlip::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPRKWListBase::qrpBaseBeforePrint(Sender, PrintReport);
    // Starts again from the first row whenever a print begins. The row list itself is not rebuilt
    // here, so it has to be ready before PrintReport is called.
    FRow = -1;
    FTaxShown = false;
    FillListHead(QStringLiteral("計上済み仕訳の確認リスト(QB2)"));
    // Both ends come from the search conditions, not from the journals found, so the heading can
    // span more days than the rows do.
    qlbPeriod->SetCaption(QStringLiteral("期間：") + KwEraText(QStringLiteral("ze'.'zm'.'zd"), KensakuRec.START_YMD) +
                          QStringLiteral(" ～ ") + KwEraText(QStringLiteral("ze'.'zm'.'zd"), KensakuRec.END_YMD));
}
