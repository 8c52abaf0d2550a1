/*
 * Prints a plain code-and-name master list, one layout serving several kinds of list. Execute sets
 * the titles for the mode, shows or hides the warehouse columns, reads the query into Rows and
 * starts the report. From there the report engine pulls: OnNeedData moves FIndex to the next row,
 * and the detail band's BeforePrint writes that row into the labels. FIndex must stand at -1 when
 * a run begins, because it is raised before it is used.
 */
#include "masters/PRDaityo.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

namespace {

const auto kDyoL = TAlignment::taLeftJustify;
const auto kDyoC = TAlignment::taCenter;

} // namespace

TFMPRDaityo::TFMPRDaityo(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRDaityo"));
    qrpBase->Page()->SetColumns(2);
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), 680, 24);
    qlaHeadCode = MakeLabel(qrbColHead, QStringLiteral("qlaHeadCode"), QStringLiteral("コード"), 32, 4, 60, 14, 9, kDyoC);
    qlaHeadName = MakeLabel(qrbColHead, QStringLiteral("qlaHeadName"), QString(), 100, 4, 240, 14, 9, kDyoC);
    qlaHeadKind = MakeLabel(qrbColHead, QStringLiteral("qlaHeadKind"), QStringLiteral("在庫区分"), 350, 4, 60, 14, 9, kDyoC);
    // This head spans two detail columns, the partner's code at 420 and the name at 484.
    qlaHeadCstm = MakeLabel(qrbColHead, QStringLiteral("qlaHeadCstm"), QStringLiteral("在庫を所有する取引先"), 420, 4,
                            240, 14, 9, kDyoC);
    MakeShape(qrbColHead, QStringLiteral("qshpHeadLine"), TssQRShapeType::qrsHorLine, 16, 22, 650, 1);

    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), 680, 22);
    qlaCode = MakeLabel(qrbDetail, QStringLiteral("qlaCode"), QString(), 32, 4, 60, 14, 9, kDyoC);
    qlaName = MakeLabel(qrbDetail, QStringLiteral("qlaName"), QString(), 100, 4, 240, 14, 9, kDyoL);
    qlaKind = MakeLabel(qrbDetail, QStringLiteral("qlaKind"), QString(), 350, 4, 60, 14, 9, kDyoC);
    qlaCstmCd = MakeLabel(qrbDetail, QStringLiteral("qlaCstmCd"), QString(), 420, 4, 60, 14, 9, kDyoC);
    qlaCstmNm = MakeLabel(qrbDetail, QStringLiteral("qlaCstmNm"), QString(), 484, 4, 180, 14, 9, kDyoL);
    MakeShape(qrbDetail, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 16, 21, 650, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool&) { DetailBeforePrint(); };
    // With three rows the calls set FIndex to 0, 1, 2 and then 3, which ends the list. An empty
    // list ends at the first call, as 0 < 0 is false.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FIndex;
        MoreData = FIndex < Rows.size();
    };
}

TFMPRDaityo::~TFMPRDaityo()
{
    DoDestroy();
    // The handler captures this, so it is detached before the base class destructor runs.
    qrpBase->OnNeedData = nullptr;
}

QString TFMPRDaityo::ModeWord(int Mode, const QString& AreaNM)
{
    switch (Mode) {
    case 100:
        return QStringLiteral("商品組");
    case 200:
        return QStringLiteral("部門");
    case 300:
        return AreaNM;
    default:
        return QStringLiteral("倉庫");
    }
}

// Keeps the blanks of the category name, which Heading removes: "地 区" in mode 300 gives "地 区一覧表"
// here and "地区一覧表" there.
QString TFMPRDaityo::DocumentTitle(int Mode, const QString& AreaNM)
{
    return ModeWord(Mode, AreaNM) + QStringLiteral("一覧表");
}

QString TFMPRDaityo::Heading(int Mode, const QString& AreaNM)
{
    QString word = ModeWord(Mode, AreaNM);
    if (Mode == 300)
        word.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    return word + QStringLiteral("一覧表");
}

QString TFMPRDaityo::NameHead(const QString& Word)
{
    if (Word.isEmpty())
        return QStringLiteral(" ");
    QString s;
    for (const QChar c : Word)
        s += QString(c) + QChar(0x3000);
    return s + QStringLiteral("名");
}

QString TFMPRDaityo::KindText(int Knd)
{
    switch (Knd) {
    case 1:
        return QStringLiteral("自社");
    case 2:
        return QStringLiteral("得意先");
    case 3:
        return QStringLiteral("仕入先");
    default:
        return QString();
    }
}

void TFMPRDaityo::LoadRows(const TQBSqlText& LK_SetSQL)
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(LK_SetSQL.Text);
    for (const auto& p : LK_SetSQL.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    // The warehouse columns are recognised by the query, not by the mode. Without KND the record
    // keeps its defaults, 0 and empty texts, which print as blanks; mode 400 therefore needs a
    // query that delivers all four extra fields.
    const bool soko = q.FindField(QStringLiteral("KND")) != nullptr;
    while (!q.Eof()) {
        TDaityo_Rec r;
        r.CD = q.FieldByName(QStringLiteral("CD"))->GetAsInteger();
        r.NM = q.FieldByName(QStringLiteral("NM"))->GetAsString();
        if (soko) {
            r.KND = q.FieldByName(QStringLiteral("KND"))->GetAsInteger();
            r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
            r.TOKU_NM = q.FieldByName(QStringLiteral("TOKU_NM"))->GetAsString();
            r.SIRE_NM = q.FieldByName(QStringLiteral("SIRE_NM"))->GetAsString();
        }
        Rows << r;
        q.Next();
    }
    q.Close();
}

bool TFMPRDaityo::Execute(const TQBSqlText& LK_SetSQL, int LK_Mode, const QString& LK_AreaNM)
{
    FMode = LK_Mode;
    const QString heading = Heading(LK_Mode, LK_AreaNM);
    SetCaption(heading);
    qlaTitle->SetCaption(heading);
    SetReportTitle(DocumentTitle(LK_Mode, LK_AreaNM));
    qlaHeadName->SetCaption(NameHead(ModeWord(LK_Mode, LK_AreaNM)));
    const bool soko = LK_Mode == 400;
    // Set in both directions, so a form used for departments first shows these columns again for
    // warehouses.
    for (TssQRLabel* l : {qlaHeadKind, qlaHeadCstm, qlaKind, qlaCstmCd, qlaCstmNm})
        ShowPrintable(l, soko);
    LoadRows(LK_SetSQL);
    FIndex = -1;
    return PrintReport();
}

void TFMPRDaityo::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    FIndex = -1;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}

void TFMPRDaityo::DetailBeforePrint()
{
    if (FIndex < 0 || FIndex >= Rows.size())
        return;
    const TDaityo_Rec& r = Rows.at(FIndex);
    // The width is a minimum: code 12 prints as "000012" for a warehouse and "012" otherwise, and
    // a longer code is not cut.
    const int width = FMode == 400 ? 6 : 3;
    qlaCode->SetCaption(QStringLiteral("%1").arg(r.CD, width, 10, QLatin1Char('0')));
    qlaName->SetCaption(r.NM);
    if (FMode != 400)
        return;
    qlaKind->SetCaption(KindText(r.KND));
    // A partner code of 0 or less means no partner and leaves both labels blank. The name follows
    // the kind: 2 takes TOKU_NM, 3 takes SIRE_NM, and with another kind the code stands without a
    // name.
    const bool partner = r.CSTM_CD > 0;
    qlaCstmCd->SetCaption(partner ? QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')) : QString());
    qlaCstmNm->SetCaption(!partner ? QString() : r.KND == 2 ? r.TOKU_NM : r.KND == 3 ? r.SIRE_NM : QString());
}
