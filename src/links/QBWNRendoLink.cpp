/*
 * Chooses how access to journal data is restricted and keeps the choice in KND_RENDO_LINK of
 * QB_CTRLINFO: 0 for no restriction, 1 by department code, 2 by partner code. FormShow reads the
 * value and ShowLink selects the button; OK has Store write what ChosenLink returns. Execute
 * returns 13 when that was stored, otherwise 3.
 */
#include "links/QBWNRendoLink.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "shell/QBTraceLog.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>

TFMQBWNRendoLink::TFMQBWNRendoLink(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBWNRendoLink"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNRendoLink"));
    SetCaption(QStringLiteral("担当部門による仕訳データ参照（作成）制限の設定"));
    SetClientSize(520, 300);
    const TssControlMaker make{this, 34};
    // The three radio buttons share this box as parent, so disabling it in FormShow disables them
    // together.
    pnlLink = new QGroupBox(this);
    pnlLink->setObjectName(QStringLiteral("pnlLink"));
    pnlLink->setGeometry(8, 8, 504, 230);
    rbNone = make.radio(pnlLink, "rbNone", QStringLiteral("制限しない"), 16, 14, 400);
    rbTori = make.radio(pnlLink, "rbTori", QStringLiteral("仕訳の取引先コード(注1)で制限する"), 16, 46, 400);
    rbBumon = make.radio(pnlLink, "rbBumon", QStringLiteral("仕訳の部門コード(注2)で制限する"), 16, 78, 400);
    TLabel* n1 = make.label(pnlLink, QStringLiteral("注1…QBの得意先ｺｰﾄﾞ､請求先ｺｰﾄﾞ､仕入先ｺｰﾄﾞのいずれか仕\r     訳の取引先ｺｰﾄﾞと連動しているｺｰﾄﾞ").replace(QLatin1Char('\r'), QLatin1Char('\n')),
                            16, 118, 480);
    n1->setFixedHeight(44);
    TLabel* n2 = make.label(pnlLink, QStringLiteral("注2…QBの部門ｺｰﾄﾞ､担当者ｺｰﾄﾞ､取引先分類ｺｰﾄﾞのいずれか\r     仕訳の部門ｺｰﾄﾞと連動しているｺｰﾄﾞ").replace(QLatin1Char('\r'), QLatin1Char('\n')),
                            16, 170, 480);
    n2->setFixedHeight(44);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 286, 252, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 402, 252, 110);
    btnOK->OnClick = [this](TObject*) {
        // A failed store has said why; the caller learns nothing changed.
        wKey = Store() ? 13 : 3;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        wKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBWNRendoLink::~TFMQBWNRendoLink()
{
    DoDestroy();
}

Word TFMQBWNRendoLink::Execute()
{
    // The result is 3 unless the OK handler changes it, whichever way the window is closed.
    wKey = 3;
    ShowModal();
    return wKey;
}

void TFMQBWNRendoLink::ShowLink(int Value)
{
    // A value other than 1 or 2 selects no restriction. The numbers do not follow the order on
    // screen: 1 is the third button, 2 the second.
    rbNone->SetChecked(Value != 1 && Value != 2);
    rbBumon->SetChecked(Value == 1);
    rbTori->SetChecked(Value == 2);
}

// The reverse of ShowLink: 1 and 2 come back as they were shown, while an unexpected value such as
// 5 comes back as 0.
int TFMQBWNRendoLink::ChosenLink() const
{
    if (rbBumon->Checked())
        return 1;
    if (rbTori->Checked())
        return 2;
    return 0;
}

void TFMQBWNRendoLink::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    DM_CTRLINFO->Refresh();
    ShowLink(DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO_LINK")));
    // Without the update right the window only displays the setting: OK is hidden and the
    // remaining button is captioned as the end of viewing.
    const bool upd = CanUpdateMenu(MenuString());
    pnlLink->setEnabled(upd);
    btnOK->setVisible(upd);
    btnCancel->SetCaption(upd ? QStringLiteral("ｷｬﾝｾﾙ") : QStringLiteral("確認終了"));
}

bool TFMQBWNRendoLink::Store()
{
    if (!CanUpdateMenu(MenuString()))
        return false;
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    try {
        c->StartTransaction();
        c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_RENDO_LINK = :Link"), {ChosenLink()});
        QBCstmList::WriteStoreLog(MenuString(), QStringLiteral("担当部門による仕訳データ参照（作成）制限の設定"));
        c->Commit();
    } catch (const std::exception& e) {
        // Only an open transaction is rolled back, since starting it may be what failed.
        if (c->InTransaction())
            c->Rollback();
        QBCstmList::ShowStoreError(this, e, 827, 828);
        return false;
    }
    // Runs after the commit, so that readers of DM_CTRLINFO get the new setting.
    DM_CTRLINFO->Refresh();
    return true;
}
