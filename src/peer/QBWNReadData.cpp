/*
 * Announces which peer PCs have sent data and asks whether to take it in. FormShow fills the grid
 * from the waiting packs in this PC's exchange data folder. The buttons only log and set the
 * answer that Execute returns; the data itself is not touched here.
 */
#include "peer/QBWNReadData.h"

#include "controls/ssStringGrid.h"
#include "peer/QBDMQBPCLOG.h"
#include "peer/QB_PtoP.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTraceLog.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBMessage.h"

#include <QFileInfo>
#include <memory>

TFMQBWNReadData::TFMQBWNReadData(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBWNReadData"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNReadData"));
    SetCaption(QStringLiteral("お知らせ"));
    SetClientSize(420, 300);
    pnlClient = new TPanel(this, this);
    pnlClient->SetName(QStringLiteral("pnlClient"));
    pnlClient->setGeometry(0, 0, 420, 300);
    pnlClient->SetColor(0x00C0FFFF); // yellow
    lblMsg1 = new TLabel(this, pnlClient);
    lblMsg1->SetCaption(QStringLiteral("以下のピアＰＣから取引ﾃﾞｰﾀが届いています。"));
    lblMsg1->SetBounds(16, 14, 390, 20);
    sgrData = new TssStringGrid(this, pnlClient);
    sgrData->SetName(QStringLiteral("sgrData"));
    sgrData->SetFixedCols(0);
    // No fixed rows or columns: row 0 already carries the first sender.
    sgrData->SetFixedRows(0);
    sgrData->SetColCount(1);
    sgrData->SetRowCount(1);
    sgrData->SetDefaultRowHeight(22);
    sgrData->SetOptions({goHorzLine});
    sgrData->setGeometry(16, 40, 388, 170);
    sgrData->SetColWidths(0, 384);
    lblMsg2 = new TLabel(this, pnlClient);
    lblMsg2->SetCaption(QStringLiteral("この取引ﾃﾞｰﾀを当ＰＣに登録します。"));
    lblMsg2->SetBounds(16, 218, 390, 20);
    btnOK = new TButton(this, pnlClient);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->setGeometry(180, 254, 110, 30);
    btnCancel = new TButton(this, pnlClient);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->setGeometry(296, 254, 110, 30);
    btnOK->OnClick = [this](TObject*) {
        // A log entry that cannot be written is recorded as an error but does not hold up the
        // import: the answer is 13 all the same.
        try {
            std::unique_ptr<TDMQBPCLOG> log(new TDMQBPCLOG(nullptr));
            log->WriteLog_READ(sgrData->RowCount());
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
        RetKey = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBWNReadData::~TFMQBWNReadData()
{
    DoDestroy();
}

Word TFMQBWNReadData::Execute()
{
    // Closing the window without a button counts as Cancel.
    RetKey = 3;
    ShowModal();
    return RetKey;
}

void TFMQBWNReadData::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    QStringList names;
    // The list leaves out the packs up to the ERRORNAME noted in the company's settings, so these
    // are not announced.
    GetPeerPcList(true, false, names);
    // The grid keeps at least one row; its cell is cleared first, so an empty list shows a blank
    // line.
    sgrData->SetRowCount(std::max<int>(1, int(names.size())));
    sgrData->SetCells(0, 0, QString());
    // Local and not the database folder gives kind 7, the folder the names were just listed from.
    // List and kind must be asked with the same two flags.
    const int kind = GetP2PFileKind(true, false);
    for (int i = 0; i < names.size(); ++i) {
        const QString ini = names.at(i) + QStringLiteral(".INI");
        // A pack may consist of its data file alone; without the settings file there is no
        // sender's name to show and the row stays without text.
        if (!QFileInfo::exists(GetP2PIniPath(kind, ini)))
            continue;
        // Each sender by its administrator.
        const QString name = ReadP2PIniString(kind, ini, QStringLiteral("QBPC"), QStringLiteral("USERNAME"));
        sgrData->SetCells(0, i, QStringLiteral("ＱＢ２ピアＰＣ（") + name + QStringLiteral("）"));
        // The sender's row is ruled off by a silver line.
        TPen line;
        line.Color = clSilver;
        line.Width = 2;
        sgrData->SetRowLine(i, line);
    }
    btnOK->setFocus();
}
