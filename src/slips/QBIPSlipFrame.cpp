// The frame of the slip-entry screens: messages, the field ring, closing.
#include "slips/QBIPSlipFrame.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <algorithm>

TFMQBIPSlipFrame::TFMQBIPSlipFrame(TComponent* AOwner) : TFMWGPR_011(AOwner) {}

TFMQBIPSlipFrame::~TFMQBIPSlipFrame() = default;

int TFMQBIPSlipFrame::ShowMsg(const QString& Text, Word Buttons, Word Default)
{
    if (DontDispMessage)
        return 0;
    NowDispDialog = true;
    const int r = ConfirmMessageW(Text, Buttons, Default);
    NowDispDialog = false;
    return r;
}

// ---- the field ring ------------------------------------------------------------------

bool TFMQBIPSlipFrame::IsSelectedField(QWidget* W) const
{
    return std::find(FldSelItems.begin(), FldSelItems.end(), W) != FldSelItems.end();
}

QWidget* TFMQBIPSlipFrame::NextInputItem(QWidget* Control) const
{
    auto it = std::find(FldAllItems.begin(), FldAllItems.end(), Control);
    if (it == FldAllItems.end())
        return Control;
    for (++it; it != FldAllItems.end(); ++it)
        if (IsSelectedField(*it) && CanEnterField(*it))
            return *it;
    return Control;
}

QWidget* TFMQBIPSlipFrame::PrevInputItem(QWidget* Control) const
{
    auto it = std::find(FldAllItems.begin(), FldAllItems.end(), Control);
    if (it == FldAllItems.end())
        return Control;
    while (it != FldAllItems.begin()) {
        --it;
        if (IsSelectedField(*it) && CanEnterField(*it))
            return *it;
    }
    return Control;
}

QWidget* TFMQBIPSlipFrame::ActiveField() const
{
    QWidget* w = QApplication::focusWidget();
    while (w && w != this) {
        if (std::find(FldAllItems.begin(), FldAllItems.end(), w) != FldAllItems.end() || w == edtNo || w == sgrMeisai)
            return w;
        w = w->parentWidget();
    }
    return nullptr;
}

bool TFMQBIPSlipFrame::InLineArea(QWidget* W) const
{
    return W && (W == sgrMeisai || W == pnlLine || pnlLine->isAncestorOf(W));
}

// ---- closing -------------------------------------------------------------------------

void TFMQBIPSlipFrame::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (!CanClose || !DMQBPRMSlip || CloseWithoutQuestion())
        return;
    if (DMQBPRMSlip->Mode == SMode_New && InputLineCount() > 0)
        CanClose = ShowMsg(QStringLiteral("入力を中止しますか？"), kBtnYesNo, kDefYes) == dmrYes;
}
