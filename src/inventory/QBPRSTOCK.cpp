#include "inventory/QBPRSTOCK.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inventory/QBDMSTOCK.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "report/ssqrexpr.h"
#include "shell/QBTextUtils.h"

namespace {

constexpr int kPrStockRowH = 24;
constexpr int kPrStockHeadTop = 190; // headings between the heading rule and the first row
constexpr int kPrStockHeadH = 13;

// Columns: left edge and width (96 dpi).
struct TPrStockCol {
    int X, W;
};
constexpr TPrStockCol kNo{58, 30}, kGr{90, 28}, kCd{120, 116}, kNm{238, 200}, kType{440, 130}, kUnit{572, 40},
    kZen{614, 88}, kJunSi{704, 88}, kJunUr{794, 88}, kStk{884, 88}, kSiPrc{974, 80}, kSiYmd{1056, 64},
    kStkGak{1122, 104}, kArari{1228, 104}, kFkNyu{884, 88}, kFkSyu{974, 88}, kStk2{1064, 88};

} // namespace

TFMQBPRSTOCK::TFMQBPRSTOCK(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMQBPRSTOCK"));
    SetCaption(QStringLiteral("在庫一覧表"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    // The rows start under the heading line, on the base's first ruled row.
    SizeBand96(PageHeaderBand1, 1376, 209);
    TssQRBand* h = PageHeaderBand1;
    qlblSoko = MakeLabel(h, QStringLiteral("qlblSoko"), QString(), 68, 118, 400, 13, 9, L);
    qlblHani = MakeLabel(h, QStringLiteral("qlblHani"), QString(), 68, 142, 420, 13, 9, L);
    qlblOrder = MakeLabel(h, QStringLiteral("qlblOrder"), QString(), 68, 160, 300, 13, 9, L);

    TssQuickRep* q = qrpBase;
    auto head = [&](const char* Name, const QString& Text, const TPrStockCol& Col, int Top = kPrStockHeadTop) {
        return MakeLabel(q, QString::fromLatin1(Name), Text, Col.X, Top, Col.W, kPrStockHeadH, 8, C);
    };
    head("qlhNo", QStringLiteral("No."), kNo);
    head("qlhGr", QStringLiteral("組"), kGr);
    head("qlhCd", QStringLiteral("コード"), kCd);
    head("qlhNm", QStringLiteral("商    品    名"), kNm);
    head("qlhType", QStringLiteral("規       格"), kType);
    head("qlhUnit", QStringLiteral(" 単位 "), kUnit);
    head("qlhZen", QStringLiteral("前月末数量"), kZen);
    head("qlhJunSi", QStringLiteral("当月入庫数量"), kJunSi);
    head("qlhJunUr", QStringLiteral("当月出庫数量"), kJunUr);
    qlhStkSu = head("qlhStkSu", QStringLiteral("本日在庫数量"), kStk);
    qlhSiPrc = head("qlhSiPrc", QStringLiteral("最終仕入単価"), TPrStockCol{kSiPrc.X, kSiPrc.W + kSiYmd.W + 2},
                    kPrStockHeadTop - 6);
    qlhSiYmd = head("qlhSiYmd", QStringLiteral("( 日　付 )"), kSiYmd, kPrStockHeadTop + 6);
    qlhStkGak = head("qlhStkGak", QStringLiteral("本日の在庫金額"), kStkGak);
    qlhArari = head("qlhArari", QStringLiteral("予定粗利益額"), kArari);
    qlhFkNyu = head("qlhFkNyu", QStringLiteral("当月振替入庫数"), kFkNyu);
    qlhFkSyu = head("qlhFkSyu", QStringLiteral("当月振替出庫数"), kFkSyu);
    qlhStkSu2 = head("qlhStkSu2", QStringLiteral("本日在庫数量"), kStk2);

    // Groups: the warehouse outside, the goods group inside.
    auto group = [this](const QString& Name) {
        auto* g = new TssQRGroup(this);
        g->SetName(Name);
        g->SetParent(qrpBase);
        SizeBand96(g, 1376, 1);
        return g;
    };
    qgrpSoko = group(QStringLiteral("qgrpSoko"));
    qgrpSoko->KeyFunction = [this] {
        return QREvInt(KaiPage && AQuery ? AQuery->FieldByName(QStringLiteral("SOKO_CD"))->GetAsInteger() : 0);
    };
    qgrpGr = group(QStringLiteral("qgrpGr"));
    qgrpGr->KeyFunction = [this] {
        if (sOrder != QLatin1String("GOODS_GR") || !AQuery)
            return QREvInt(0);
        TField* f = AQuery->FieldByName(QStringLiteral("GOODS_GR"));
        return QREvInt(f->GetIsNull() ? -1 : f->GetAsInteger());
    };
    qgrpSoko->BeforePrint = [this](TssQRCustomBand*, bool& P) { SokoHeaderBeforePrint(P); };
    qgrpGr->BeforePrint = [this](TssQRCustomBand*, bool& P) { GrHeaderBeforePrint(P); };

    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), 1376, kPrStockRowH);
    auto cell = [&](const char* Name, const TPrStockCol& Col, TAlignment A) {
        return MakeLabel(qbndDetail, QString::fromLatin1(Name), QString(), Col.X, 6, Col.W, kPrStockHeadH, 8, A);
    };
    qlblNo = cell("qlblNo", kNo, R);
    qlblGr = cell("qlblGr", kGr, C);
    qlblCd = cell("qlblCd", kCd, L);
    qlblNm = cell("qlblNm", kNm, L);
    qlblType = cell("qlblType", kType, L);
    qlblUnit = cell("qlblUnit", kUnit, L);
    qlblZen = cell("qlblZen", kZen, R);
    qlblJunSi = cell("qlblJunSi", kJunSi, R);
    qlblJunUr = cell("qlblJunUr", kJunUr, R);
    qlblStk = cell("qlblStk", kStk, R);
    qlblSiPrc = cell("qlblSiPrc", kSiPrc, R);
    qlblSiYmd = cell("qlblSiYmd", kSiYmd, C);
    qlblStkGak = cell("qlblStkGak", kStkGak, R);
    qlblArari = cell("qlblArari", kArari, R);
    qlblFkNyu = cell("qlblFkNyu", kFkNyu, R);
    qlblFkSyu = cell("qlblFkSyu", kFkSyu, R);
    qlblStk2 = cell("qlblStk2", kStk2, R);
    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& P) { DetailBeforePrint(P); };

    qbndGrFooter = MakeReportBand(TssQRBandType::rbGroupFooter, QStringLiteral("qbndGrFooter"), 1376, kPrStockRowH);
    qgrpGr->SetFooterBand(qbndGrFooter);
    qbndSokoFooter = MakeReportBand(TssQRBandType::rbGroupFooter, QStringLiteral("qbndSokoFooter"), 1376, kPrStockRowH);
    qgrpSoko->SetFooterBand(qbndSokoFooter);
    qbndSummary = MakeReportBand(TssQRBandType::rbSummary, QStringLiteral("qbndSummary"), 1376, kPrStockRowH);
    GrLine = MakeTotalLine(qbndGrFooter, QStringLiteral("qlblGr"));
    SokoLine = MakeTotalLine(qbndSokoFooter, QStringLiteral("qlblSoko"));
    SumLine = MakeTotalLine(qbndSummary, QStringLiteral("qlblSum"));
    qbndGrFooter->BeforePrint = [this](TssQRCustomBand*, bool& P) { GrFooterBeforePrint(P); };
    qbndSokoFooter->BeforePrint = [this](TssQRCustomBand*, bool& P) { SokoFooterBeforePrint(P); };
    qbndSummary->BeforePrint = [this](TssQRCustomBand*, bool& P) { SummaryBeforePrint(P); };

    FWideOnly = {qlhStkSu, qlhSiPrc, qlhSiYmd, qlhStkGak, qlhArari, qlblStk, qlblSiPrc, qlblSiYmd, qlblStkGak, qlblArari,
                 GrLine.Stk, GrLine.StkGak, SumLine.Stk, SumLine.StkGak};
    FSokoOnly = {qlhFkNyu, qlhFkSyu, qlhStkSu2, qlblFkNyu, qlblFkSyu, qlblStk2, qlblSoko,
                 GrLine.FkNyu, GrLine.FkSyu, GrLine.Stk2, SumLine.FkNyu, SumLine.FkSyu, SumLine.Stk2};
}

TFMQBPRSTOCK::~TFMQBPRSTOCK()
{
    DoDestroy();
    qrpBase->SetDataSet(nullptr);
}

TFMQBPRSTOCK::TTotalLine TFMQBPRSTOCK::MakeTotalLine(TssQRBand* Band, const QString& Prefix)
{
    const auto R = TAlignment::taRightJustify;
    auto lbl = [&](const char* Name, const TPrStockCol& Col, TAlignment A = TAlignment::taRightJustify) {
        return MakeLabel(Band, Prefix + QLatin1String(Name), QString(), Col.X, 6, Col.W, kPrStockHeadH, 8, A);
    };
    TTotalLine t{};
    t.Caption = lbl("TlCaption", TPrStockCol{kNm.X, kNm.W + kType.W}, TAlignment::taLeftJustify);
    t.Zen = lbl("TlZen", kZen, R);
    t.JunSi = lbl("TlJunSi", kJunSi, R);
    t.JunUr = lbl("TlJunUr", kJunUr, R);
    t.Stk = lbl("TlStk", kStk, R);
    t.StkGak = lbl("TlStkGak", kStkGak, R);
    t.FkNyu = lbl("TlFkNyu", kFkNyu, R);
    t.FkSyu = lbl("TlFkSyu", kFkSyu, R);
    t.Stk2 = lbl("TlStk2", kStk2, R);
    return t;
}

Word TFMQBPRSTOCK::Execute(TDMQBDMSTOCK* Ins_DMQBDMSTOCK, int LK_PROC_YMD, const QString& LK_ORDER, int LK_HANI,
                           bool LK_KAIPAGE, TFDQuery* LK_Qry)
{
    Start(Ins_DMQBDMSTOCK, LK_PROC_YMD, LK_ORDER, LK_HANI, LK_KAIPAGE, LK_Qry);
    if (!PrintReport())
        RetKey = 3;
    return RetKey;
}

void TFMQBPRSTOCK::Start(TDMQBDMSTOCK* Ins_DMQBDMSTOCK, int LK_PROC_YMD, const QString& LK_ORDER, int LK_HANI,
                         bool LK_KAIPAGE, TFDQuery* LK_Qry)
{
    DoCreate();
    DMQBDMSTOCK = Ins_DMQBDMSTOCK;
    iProcYMD = LK_PROC_YMD;
    sOrder = LK_ORDER;
    iHani = LK_HANI;
    KaiPage = LK_KAIPAGE;
    AQuery = LK_Qry;
    RetKey = 13;
    qrpBase->SetDataSet(AQuery);
    SetLayout();
}

void TFMQBPRSTOCK::SetLayout()
{
    for (TssQRPrintable* p : FWideOnly)
        ShowPrintable(p, !KaiPage);
    for (TssQRPrintable* p : FSokoOnly)
        ShowPrintable(p, KaiPage);
    for (TssQRPrintable* p : std::initializer_list<TssQRPrintable*>{SokoLine.Stk, SokoLine.StkGak})
        ShowPrintable(p, false);
    if (!KaiPage) {
        const bool last = DMQBDMSTOCK && DMQBDMSTOCK->IsDspLastPrc;
        qlhSiPrc->SetCaption(last ? QStringLiteral("最終仕入単価") : QStringLiteral("台帳仕入単価"));
        ShowPrintable(qlhSiYmd, last);
    }
    SetReportTitle(QStringLiteral("在庫一覧表"));
}

void TFMQBPRSTOCK::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    iGyoNo = 1;
    FPageNo = 0;
    FNewPg = false;
    DetailRows = GroupFooters = SokoFooters = 0;
    for (Currency* c : {&cgrtlZenStkSu, &cgrtlJunSiSu, &cgrtlJunUrSu, &cgrtlStkSu, &cgrtlStkGak, &cgrtlTasoNyusu,
                        &cgrtlTasoSyusu, &cgrtlStkSu2, &csokoZenStkSu, &csokoJunSiSu, &csokoJunUrSu, &csokoTasoNyusu,
                        &csokoTasoSyusu, &csokoStkSu2, &ctlZenStkSu, &ctlJunSiSu, &ctlJunUrSu, &ctlStkSu, &ctlStkGak,
                        &ctlTasoNyusu, &ctlTasoSyusu, &ctlStkSu2})
        *c = Currency();
    if (AQuery && AQuery->Active())
        AQuery->First();
    qlaTitle->SetCaption(QStringLiteral("在　庫　一　覧　表"));
    qlaDate->SetCaption(DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(iProcYMD) : QString::number(iProcYMD));
    if (iHani == 2)
        qlblHani->SetCaption(QStringLiteral("在庫数量が適正在庫の上限数以上の商品"));
    else if (iHani == 3)
        qlblHani->SetCaption(QStringLiteral("在庫数量が適正在庫の下限数以下の商品"));
    else
        qlblHani->SetCaption(QString());
    if (sOrder == QLatin1String("GOODS_GR"))
        qlblOrder->SetCaption(QStringLiteral("(商品組コード順)"));
    else if (sOrder == QLatin1String("GOODS_INI"))
        qlblOrder->SetCaption(QStringLiteral("(頭文字順)"));
    else
        qlblOrder->SetCaption(QStringLiteral("(商品コード順)"));
}

void TFMQBPRSTOCK::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_015::qrpBaseCancelPrint(Sender);
    RetKey = 3;
}

void TFMQBPRSTOCK::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_015::PageHeaderBand1BeforePrint(Sender, PrintBand);
    qlaPageCnt->SetCaption(QString::number(++FPageNo));
    qlblSoko->SetCaption(QString());
    if (KaiPage && AQuery && AQuery->Active() && !AQuery->IsEmpty()) {
        const int code = AQuery->FieldByName(QStringLiteral("SOKO_CD"))->GetAsInteger();
        QString nm;
        int kind = 0;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_SOKOMSTR(code, nm, kind);
        qlblSoko->SetCaption(QStringLiteral("倉庫：") + PadText(nm, 24, true) + QStringLiteral("(") +
                             QString::asprintf("%.6d", code) + QStringLiteral(")"));
    }
}

Currency TFMQBPRSTOCK::Raw(const char* Field) const
{
    TField* f = AQuery ? AQuery->FindField(QLatin1String(Field)) : nullptr;
    if (!f || f->GetIsNull())
        return Currency();
    return Currency::FromRaw(f->GetAsLargeInt());
}

void TFMQBPRSTOCK::SokoHeaderBeforePrint(bool& PrintBand)
{
    PrintBand = false;
    if (!KaiPage)
        return;
    if (FNewPg) {
        // Each warehouse on pages of its own, its lines numbered from 1;
        // the pages count on through the report.
        iGyoNo = 1;
        FNewPg = false;
        qrpBase->NewPage();
    }
    csokoZenStkSu = csokoJunSiSu = csokoJunUrSu = csokoTasoNyusu = csokoTasoSyusu = csokoStkSu2 = Currency();
}

void TFMQBPRSTOCK::GrHeaderBeforePrint(bool& PrintBand)
{
    PrintBand = false;
    cgrtlZenStkSu = cgrtlJunSiSu = cgrtlJunUrSu = cgrtlStkSu = cgrtlStkGak = cgrtlTasoNyusu = cgrtlTasoSyusu =
        cgrtlStkSu2 = Currency();
}

void TFMQBPRSTOCK::DetailBeforePrint(bool& PrintBand)
{
    if (!AQuery || !AQuery->Active() || AQuery->Eof() || AQuery->IsEmpty()) {
        PrintBand = false;
        return;
    }
    if (KaiPage)
        FNewPg = true;
    auto text = [this](const char* Field) {
        TField* f = AQuery->FindField(QLatin1String(Field));
        return f ? FieldDisplayText(f) : QString();
    };
    qlblNo->SetCaption(QString::number(iGyoNo++));
    qlblGr->SetCaption(text("GOODS_GR"));
    qlblCd->SetCaption(text("GOODS_CD"));
    qlblNm->SetCaption(text("GOODS_NM"));
    qlblType->SetCaption(text("GOODS_TYPE"));
    qlblUnit->SetCaption(text("GOODS_UNIT"));
    qlblZen->SetCaption(text("ZEN_STOCK_SU"));
    qlblJunSi->SetCaption(text("JUN_SI_SU"));
    qlblJunUr->SetCaption(text("JUN_UR_SU"));
    const Currency zen = Raw("ZEN_STOCK_SU"), si = Raw("JUN_SI_SU"), ur = Raw("JUN_UR_SU"), stk = Raw("STOCK_SU");
    cgrtlZenStkSu += zen;
    cgrtlJunSiSu += si;
    cgrtlJunUrSu += ur;
    cgrtlStkSu += stk;
    ctlZenStkSu += zen;
    ctlJunSiSu += si;
    ctlJunUrSu += ur;
    ctlStkSu += stk;
    if (KaiPage) {
        qlblFkNyu->SetCaption(text("FK_NYU_SU"));
        qlblFkSyu->SetCaption(text("FK_SYU_SU"));
        qlblStk2->SetCaption(text("STOCK_SU"));
        const Currency fkn = Raw("FK_NYU_SU"), fks = Raw("FK_SYU_SU");
        cgrtlTasoNyusu += fkn;
        cgrtlTasoSyusu += fks;
        cgrtlStkSu2 += stk;
        csokoTasoNyusu += fkn;
        csokoTasoSyusu += fks;
        csokoStkSu2 += stk;
        ctlTasoNyusu += fkn;
        ctlTasoSyusu += fks;
        ctlStkSu2 += stk;
        csokoZenStkSu += zen;
        csokoJunSiSu += si;
        csokoJunUrSu += ur;
    } else {
        qlblStk->SetCaption(text("STOCK_SU"));
        qlblSiPrc->SetCaption(text("SI_PRC"));
        qlblSiYmd->SetCaption(text("SI_LAST_YMD"));
        qlblStkGak->SetCaption(text("DSP_STOCK_GAK"));
        qlblArari->SetCaption(text("YOTEI_ARARI"));
        TField* gak = AQuery->FindField(QStringLiteral("DSP_STOCK_GAK"));
        if (gak && !gak->GetIsNull()) {
            const Currency g(gak->GetAsFloat());
            cgrtlStkGak += g;
            ctlStkGak += g;
        }
    }
    ++DetailRows;
}

void TFMQBPRSTOCK::ReadKeta()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    isiJisyaketa = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("SI_SU_KETA")) : 0;
    iurJisyaketa = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA")) : 0;
}

QString TFMQBPRSTOCK::SuText(int Keta, Currency V) const
{
    return DMQB_MASTER ? DMQB_MASTER->JisyaSyousuDisp(Keta, V.ToDouble()) : QString::number(V.ToDouble());
}

QString TFMQBPRSTOCK::GakText(Currency V)
{
    return FormatFloat(QStringLiteral("###,###,##0"), V.ToDouble());
}

void TFMQBPRSTOCK::GrFooterBeforePrint(bool& PrintBand)
{
    if (sOrder != QLatin1String("GOODS_GR") || DetailRows == 0) {
        PrintBand = false;
        return;
    }
    ReadKeta();
    QString nm;
    if (AQuery && DMQB_MASTER) {
        TField* f = AQuery->FieldByName(QStringLiteral("GOODS_GR"));
        if (!f->GetIsNull())
            DMQB_MASTER->GetName_GODSGRUP(f->GetAsInteger(), nm, true);
    }
    const int si = isiJisyaketa, ur = iurJisyaketa;
    GrLine.Caption->SetCaption((nm.isEmpty() ? QStringLiteral("（") : QStringLiteral("（ ") + nm) +
                               QStringLiteral("　 小　計 ）"));
    GrLine.Zen->SetCaption(SuText(si, cgrtlZenStkSu));
    GrLine.JunSi->SetCaption(SuText(si, cgrtlJunSiSu));
    GrLine.JunUr->SetCaption(SuText(ur, cgrtlJunUrSu));
    GrLine.Stk->SetCaption(SuText(si, cgrtlStkSu));
    GrLine.StkGak->SetCaption(GakText(cgrtlStkGak));
    GrLine.FkNyu->SetCaption(SuText(si, cgrtlTasoNyusu));
    GrLine.FkSyu->SetCaption(SuText(ur, cgrtlTasoSyusu));
    GrLine.Stk2->SetCaption(SuText(ur, cgrtlStkSu2));
    ++GroupFooters;
}

void TFMQBPRSTOCK::SokoFooterBeforePrint(bool& PrintBand)
{
    if (!KaiPage || DetailRows == 0) {
        PrintBand = false;
        return;
    }
    ReadKeta();
    QString nm;
    if (AQuery && DMQB_MASTER) {
        int kind = 0;
        DMQB_MASTER->GetName_SOKOMSTR(AQuery->FieldByName(QStringLiteral("SOKO_CD"))->GetAsInteger(), nm, kind);
    }
    const int si = isiJisyaketa;
    SokoLine.Caption->SetCaption((nm.isEmpty() ? QStringLiteral("（") : QStringLiteral("（ ") + nm) +
                                 QStringLiteral("　 小　計 ）"));
    SokoLine.Zen->SetCaption(SuText(si, csokoZenStkSu));
    SokoLine.JunSi->SetCaption(SuText(si, csokoJunSiSu));
    SokoLine.JunUr->SetCaption(SuText(si, csokoJunUrSu));
    SokoLine.FkNyu->SetCaption(SuText(si, csokoTasoNyusu));
    SokoLine.FkSyu->SetCaption(SuText(si, csokoTasoSyusu));
    SokoLine.Stk2->SetCaption(SuText(si, csokoStkSu2));
    ++SokoFooters;
}

void TFMQBPRSTOCK::SummaryBeforePrint(bool& PrintBand)
{
    if (DetailRows == 0) {
        PrintBand = false;
        return;
    }
    ReadKeta();
    const int si = isiJisyaketa, ur = iurJisyaketa;
    SumLine.Caption->SetCaption(QStringLiteral("（ 合　計 ）"));
    SumLine.Zen->SetCaption(SuText(si, ctlZenStkSu));
    SumLine.JunSi->SetCaption(SuText(si, ctlJunSiSu));
    SumLine.JunUr->SetCaption(SuText(ur, ctlJunUrSu));
    SumLine.Stk->SetCaption(SuText(si, ctlStkSu));
    SumLine.StkGak->SetCaption(GakText(ctlStkGak));
    SumLine.FkNyu->SetCaption(SuText(ur, ctlTasoNyusu));
    SumLine.FkSyu->SetCaption(SuText(ur, ctlTasoSyusu));
    SumLine.Stk2->SetCaption(SuText(ur, ctlStkSu2));
}
