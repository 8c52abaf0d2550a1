#include "inventory/QBPRTANAOROSI.h"

#include "core/TDMQB_MASTER.h"
#include "inventory/QBDMSTOCK.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "report/QBPRGroupPage.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

namespace {

constexpr int kTanaWidth = 971;
constexpr int kTanaRowH = 40; // taller rows for handwriting
constexpr int kTanaLeft = 65;
constexpr int kTanaRight = 930;
const auto kTnL = TAlignment::taLeftJustify;
const auto kTnR = TAlignment::taRightJustify;
const auto kTnC = TAlignment::taCenter;

struct TTanaCol {
    int Left, Width;
};
// No., group, code, name, standard, price, book stock, unit, count, check.
const TTanaCol kTanaCols[10] = {{65, 32},  {97, 32},  {129, 118}, {247, 178}, {425, 120},
                                {545, 78}, {623, 92}, {715, 43},  {758, 120}, {878, 52}};

QString TanaDate(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(QStringLiteral("ze'.'zm'.'zd'"), YmdToDate(Ymd));
    } catch (...) {
        return QString();
    }
}

} // namespace

TFMQBPRTANAOROSI::TFMQBPRTANAOROSI(TComponent* AOwner) : TFMQBPR_032(AOwner)
{
    SetName(QStringLiteral("FMQBPRTANAOROSI"));
    SetCaption(QStringLiteral("商品棚卸し表"));
    // The sheet draws its own ruled rows.
    for (TssQRShape* s : Rules)
        ShowPrintable(s, false);
    TssQRBand* h = PageHeaderBand1;
    qlblJissi = MakeLabel(h, QStringLiteral("qlblJissi"), QStringLiteral("　 年　 月　 日実施"), 357, 106, 241, 14, 10, kTnC);
    qlblGoodsGr = MakeLabel(h, QStringLiteral("qlblGoodsGr"), QString(), 67, 90, 300, 14, 9, kTnL);
    qlblSoko = MakeLabel(h, QStringLiteral("qlblSoko"), QString(), 67, 113, 232, 14, 9, kTnL);

    qbndColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qbndColHead"), kTanaWidth, kTanaRowH);
    MakeShape(qbndColHead, QStringLiteral("hFrame"), TssQRShapeType::qrsRectangle, kTanaLeft, 0, kTanaRight - kTanaLeft,
              kTanaRowH);
    const char16_t* heads[10] = {u"No.",          u" 組 ", u"コード",     u"商　　品　　名", u"規　　　　格",
                                 u"単　　価",     u"帳簿在庫数量", u" 単位 ", u"実地棚卸数",     u"ﾁｪｯｸ"};
    for (int c = 0; c < 10; ++c) {
        if (c > 0)
            MakeShape(qbndColHead, QStringLiteral("hLine%1").arg(c), TssQRShapeType::qrsVertLine, kTanaCols[c].Left, 0, 1,
                      kTanaRowH);
        MakeLabel(qbndColHead, QStringLiteral("qlhHead%1").arg(c), QString::fromUtf16(heads[c]), kTanaCols[c].Left, 13,
                  kTanaCols[c].Width, 14, 9, kTnC);
    }

    qbndDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qbndDetail"), kTanaWidth, kTanaRowH);
    MakeShape(qbndDetail, QStringLiteral("dLeft"), TssQRShapeType::qrsVertLine, kTanaLeft, 0, 1, kTanaRowH);
    MakeShape(qbndDetail, QStringLiteral("dRight"), TssQRShapeType::qrsVertLine, kTanaRight, 0, 1, kTanaRowH);
    MakeShape(qbndDetail, QStringLiteral("dBottom"), TssQRShapeType::qrsHorLine, kTanaLeft, kTanaRowH - 1,
              kTanaRight - kTanaLeft, 1);
    for (int c = 1; c < 10; ++c)
        MakeShape(qbndDetail, QStringLiteral("dLine%1").arg(c), TssQRShapeType::qrsVertLine, kTanaCols[c].Left, 0, 1,
                  kTanaRowH);
    auto cell = [this](const char* Name, int Col, TAlignment A, int Size = 9) {
        const int pad = A == kTnC ? 0 : 3;
        return MakeLabel(qbndDetail, QString::fromLatin1(Name), QString(), kTanaCols[Col].Left + pad, 13,
                         kTanaCols[Col].Width - 2 * pad, 14, Size, A);
    };
    qlblNo = cell("qlblNo", 0, kTnR);
    qlblGr = cell("qlblGr", 1, kTnC);
    qlblCode = cell("qlblCode", 2, kTnL, 8);
    qlblName = cell("qlblName", 3, kTnL);
    qlblType = cell("qlblType", 4, kTnL, 8);
    qlblPrc = cell("qlblPrc", 5, kTnR);
    qlblStock = cell("qlblStock", 6, kTnR);
    qlblUnit = cell("qlblUnit", 7, kTnC);
    qlblCount = cell("qlblCount", 8, kTnC);
    qlblCheck = cell("qlblCheck", 9, kTnC);
    qlblCount->SetCaption(QStringLiteral("（　　　　　　　）"));
    qlblCheck->SetCaption(QStringLiteral("（　　）"));
    for (TssQRLabel* l : {qlblName, qlblType, qlblCode})
        AddAdjustLabel(l, true);

    qbndDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    qbndDetail->AfterPrint = [this](TssQRCustomBand*, bool Printed) {
        if (Printed)
            DetailAfterPrint();
    };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = AQuery && !AQuery->Eof(); };
}

TFMQBPRTANAOROSI::~TFMQBPRTANAOROSI()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

QString TFMQBPRTANAOROSI::GroupCaption(int GoodsGr)
{
    QString nm;
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_GODSGRUP(GoodsGr, nm, false))
        return QString();
    return GoodsGr == 999 ? QStringLiteral("商品組：その他の商品組") : QStringLiteral("商品組：") + nm;
}

QString TFMQBPRTANAOROSI::SokoCaption(int SokoCd)
{
    QString nm;
    int kind = 0;
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_SOKOMSTR(SokoCd, nm, kind))
        return QString();
    return QStringLiteral("倉　庫：") + PadText(nm, 22, true) + QString::asprintf("(%.6d)", SokoCd);
}

Word TFMQBPRTANAOROSI::Execute(TDMQBDMSTOCK* /*Ins_DMQBDMSTOCK*/, int LK_PROC_YMD, const QString& LK_ORDER,
                               bool LK_KAIPAGE, TFDQuery* LK_Qry)
{
    iProcYMD = LK_PROC_YMD;
    sOrder = LK_ORDER;
    Kaipage = LK_KAIPAGE;
    AQuery = LK_Qry;
    RetKey = 13;
    if (!IsGroupOrder())
        qlblGoodsGr->SetCaption(QString());
    ShowPrintable(qlblGoodsGr, IsGroupOrder());
    ShowPrintable(qlblSoko, Kaipage);
    // This portrait sheet names the client whatever the landscape reports'
    // switch says.
    ShowClientName(true);
    if (!PrintReport())
        RetKey = 3;
    return RetKey;
}

int TFMQBPRTANAOROSI::SokoOf() const
{
    if (!Kaipage || !AQuery)
        return 0;
    TField* f = AQuery->FindField(QStringLiteral("SOKO_CD"));
    return f ? f->GetAsInteger() : 0;
}

int TFMQBPRTANAOROSI::GroupOf() const
{
    return AQuery ? AQuery->FieldByName(QStringLiteral("GOODS_GR"))->GetAsInteger() : 0;
}

void TFMQBPRTANAOROSI::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_032::qrpBaseBeforePrint(Sender, PrintReport);
    const QString title = QStringLiteral("商品棚卸し表");
    SetReportTitle(title);
    qlaTitle->SetCaption(QStringLiteral("商　品　棚　卸　し　表"));
    qlaDate->SetCaption(TanaDate(iProcYMD));
    iGyoNo = 1;
    FNewPg = GNewPg = false;
    SOldCD = GOldCD = 0;
    DetailRows = 0;
    PrintedRows.clear();
    qlblGoodsGr->SetCaption(QString());
    qlblSoko->SetCaption(QString());
    // A second run (printing after a preview) starts from the first row.
    if (AQuery)
        AQuery->First();
    if (!AQuery || AQuery->Eof())
        return;
    if (IsGroupOrder())
        qlblGoodsGr->SetCaption(GroupCaption(GroupOf()));
    if (Kaipage)
        qlblSoko->SetCaption(SokoCaption(SokoOf()));
}

void TFMQBPRTANAOROSI::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_032::qrpBaseCancelPrint(Sender);
    RetKey = 3;
}

void TFMQBPRTANAOROSI::DetailBeforePrint(bool& PrintBand)
{
    if (!AQuery || AQuery->Eof()) {
        PrintBand = false;
        return;
    }
    const int soko = SokoOf();
    const int gr = GroupOf();
    bool newPage = false;
    if (Kaipage && FNewPg) {
        if (soko != SOldCD) {
            // A new warehouse: its own pages, its lines numbered from 1.
            newPage = true;
            iGyoNo = 1;
        } else if (IsGroupOrder() && gr != GOldCD) {
            newPage = true;
        }
    } else if (!Kaipage && GNewPg && IsGroupOrder() && gr != GOldCD) {
        newPage = true;
    }
    if (IsGroupOrder() && (gr != GOldCD || !(FNewPg || GNewPg)))
        qlblGoodsGr->SetCaption(GroupCaption(gr));
    if (Kaipage && (soko != SOldCD || !FNewPg))
        qlblSoko->SetCaption(SokoCaption(soko));
    if (newPage)
        StartPageWithColumnHeads(qrpBase);
    SOldCD = soko;
    GOldCD = gr;

    qlblNo->SetCaption(QString::number(iGyoNo));
    qlblGr->SetCaption(FieldDisplayText(AQuery->FieldByName(QStringLiteral("GOODS_GR"))));
    qlblCode->SetCaption(AQuery->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString());
    qlblName->SetCaption(AQuery->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString());
    qlblType->SetCaption(AQuery->FieldByName(QStringLiteral("GOODS_TYPE"))->GetAsString());
    qlblPrc->SetCaption(FieldDisplayText(AQuery->FieldByName(QStringLiteral("SI_PRC"))));
    qlblStock->SetCaption(FieldDisplayText(AQuery->FieldByName(QStringLiteral("STOCK_SU"))));
    qlblUnit->SetCaption(AQuery->FieldByName(QStringLiteral("GOODS_UNIT"))->GetAsString());
}

void TFMQBPRTANAOROSI::DetailAfterPrint()
{
    PrintedRows << QStringLiteral("%1/%2/%3/%4")
                       .arg(qrpBase->PageNumber())
                       .arg(iGyoNo)
                       .arg(AQuery->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString())
                       .arg(SokoOf());
    ++iGyoNo;
    ++DetailRows;
    if (Kaipage)
        FNewPg = true;
    else
        GNewPg = true;
    AQuery->Next();
}
