/*
 * Tells the user of a peer PC how many slips still wait to be sent and when data last went each
 * way. Execute sets the answer for a window closed without the button and runs the window modally.
 * FormShow puts up the bare line prefixes, and FormActivate completes them from the database and
 * the settings files. One query object serves all the counts in turn, so it is closed before and
 * after each use.
 */
#include "peer/QBWNPtoP.h"

#include "util/TDM_001.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTraceLog.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QPainter>

namespace {

// These prefixes are UTF-8 bytes and must go through QString::fromUtf8; QLatin1String would garble
// the Japanese text.
const char* const wnptopCountPrefix = "未送信取引データ：";
const char* const wnptopRecvPrefix = "ﾏｽﾀｰPCから複写　：";
const char* const wnptopSendPrefix = "前回のﾃﾞｰﾀ送信　：";

// The information panel: a raised one-pixel bevel inside the raised frame.
class TWnPtoPInfoPanel : public TPanel {
public:
    using TPanel::TPanel;

protected:
    // The base class paints first, so the bevel lands on top of it. With a frame width of 1 the
    // 478 x 120 panel leaves an inner rectangle of 476 x 118. The dark lines come after the light
    // ones and so own the two corners they share, top right and bottom left.
    void paintEvent(QPaintEvent* e) override
    {
        TPanel::paintEvent(e);
        QPainter p(this);
        const int f = frameWidth();
        const QRect r = rect().adjusted(f, f, -f, -f);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
};

} // namespace

TFMQBWNPtoP::TFMQBWNPtoP(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBWNPtoP"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNPtoP"));
    SetCaption(QStringLiteral("ピア・ツー・ピアの確認"));
    SetClientSize(494, 185);
    pnlInfo = new TWnPtoPInfoPanel(this, this);
    pnlInfo->SetName(QStringLiteral("pnlInfo"));
    pnlInfo->setGeometry(8, 8, 478, 120);
    pnlInfo->SetColor(clWindow);
    // The labels are children of pnlInfo, so the panel has to exist before this helper is called.
    auto label = [this](const QString& Name, int Y) {
        auto* l = new TLabel(this, pnlInfo);
        l->SetName(Name);
        l->setGeometry(16, Y, 450, 24);
        return l;
    };
    lblCount = label(QStringLiteral("lblCount"), 12);
    lblRecv = label(QStringLiteral("lblRecv"), 46);
    lblSend = label(QStringLiteral("lblSend"), 80);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->setGeometry(372, 142, 114, 32);
    btnOK->OnClick = [this](TObject*) {
        RetKey = 13;
        Close();
    };
    qryWork = new TFDQuery(this);
    qryWork->SetName(QStringLiteral("qryWork"));
    DoCreate();
}

TFMQBWNPtoP::~TFMQBWNPtoP()
{
    DoDestroy();
}

int TFMQBWNPtoP::Execute()
{
    // Set again for each showing, so a window closed by other means than the button answers 3 and
    // not the 13 of an earlier run.
    RetKey = 3;
    ShowModal();
    return RetKey;
}

// Reads the first twelve characters; seconds may follow and are ignored. Hour and minute are
// padded with a blank to two places, so "20240305090700" ends in " 9時 7分".
QString TFMQBWNPtoP::FormatTime(const QString& Time)
{
    if (Time.trimmed().isEmpty())
        return QStringLiteral("未処理");
    const QString t = Time.trimmed();
    // Too short to hold year to minute: the line then shows its prefix alone, unlike a blank time,
    // which is reported as not yet done.
    if (t.size() < 12)
        return QString();
    bool okY = false, okM = false, okD = false, okH = false, okN = false;
    const int y = t.left(4).toInt(&okY);
    const int m = t.mid(4, 2).toInt(&okM);
    const int d = t.mid(6, 2).toInt(&okD);
    const int h = t.mid(8, 2).toInt(&okH);
    const int n = t.mid(10, 2).toInt(&okN);
    if (!okY || !okM || !okD || !okH || !okN || h > 23 || n > 59)
        return QString();
    bool ok = false;
    // The encoder rejects days that do not exist, such as 30 February, which the digit checks
    // above let through.
    const TDateTime date = TryEncodeDateEx(y, m, d, ok);
    if (!ok)
        return QString();
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日(\"ddd\")\""), date)
           + QStringLiteral(" %1").arg(h, 2, 10, QLatin1Char(' ')) + QStringLiteral("時")
           + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char(' ')) + QStringLiteral("分");
}

int TFMQBWNPtoP::UnsentCount()
{
    int n = 0;
    // The three counts are added up, so 2, 0 and 3 matching rows give 5.
    for (const char* table : {"QB_URDENPYO", "QB_SIDENPYO", "QB_ESDENPYO"}) {
        qryWork->Close();
        qryWork->ConnectionName = DMConnectionName();
        qryWork->SQL->SetText(QStringLiteral("SELECT COUNT(*) AS CNT FROM %1 WHERE KND_TEMPDATA <> 0").arg(QLatin1String(table)));
        qryWork->Open();
        n += qryWork->FieldByName(QStringLiteral("CNT"))->AsInteger();
        qryWork->Close();
    }
    return n;
}

void TFMQBWNPtoP::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    lblCount->SetCaption(QString::fromUtf8(wnptopCountPrefix));
    lblRecv->SetCaption(QString::fromUtf8(wnptopRecvPrefix));
    lblSend->SetCaption(QString::fromUtf8(wnptopSendPrefix));
    btnOK->SetCaption(LoadStr(949));
}

void TFMQBWNPtoP::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // A count that cannot be read is told as an error, never as nothing
    // waiting to be sent.
    try {
        // Counted anew on each activation, so the number follows slips entered or sent since the
        // last one.
        lblCount->SetCaption(QString::fromUtf8(wnptopCountPrefix) + QStringLiteral("%1枚").arg(UnsentCount()));
    } catch (const std::exception& E) {
        lblCount->SetCaption(QString::fromUtf8(wnptopCountPrefix));
        WriteErrorLog(this, E);
        ErrorMessage(QString::fromUtf8(E.what()));
    }
    lblRecv->SetCaption(QString::fromUtf8(wnptopRecvPrefix)
                        + FormatTime(ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("RECVTIME"))));
    // Kind 7 is this PC's own exchange data folder for the current company, so the time shown
    // belongs to that company and needs no connection to the master.
    lblSend->SetCaption(QString::fromUtf8(wnptopSendPrefix)
                        + FormatTime(ReadP2PIniString(7, QStringLiteral("QBPC.INI"), QStringLiteral("QBPC"),
                                                      QStringLiteral("SENDTIME"))));
    btnOK->setFocus();
}
