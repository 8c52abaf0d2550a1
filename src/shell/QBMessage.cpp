#include "shell/QBMessage.h"
#include "shell/QBHeldMessages.h"

#include "shell/QBCommon.h"
#include "shell/QBWaitMsg.h"
#include "platform/db/FDConnection.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

TQBMessageDialogHook QBMessageHook;
TQBMessageShowHook QBMessageShowHook;
TQBHeldMessages* QBMessageHold = nullptr;

// The screen the box belongs to: the active window when it is a form (and
// not one of the wait windows, which are hidden by then).
TComponent* QBMessageOwner()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr; // no windows: the box answers without showing
    QWidget* w = QApplication::activeWindow();
    if (!w || dynamic_cast<TFMQB_WaitMsg*>(w))
        return nullptr;
    return dynamic_cast<TForm*>(w);
}

} // namespace

TQBHeldMessages::TQBHeldMessages()
    : FOuter(QBMessageHold)
{
    QBMessageHold = this;
}

TQBHeldMessages::~TQBHeldMessages()
{
    Release();
}

void TQBHeldMessages::Release()
{
    if (!FActive)
        return;
    FActive = false;
    // Holds end in the reverse order of their start; one released early
    // leaves the chain at its outer one.
    if (QBMessageHold == this)
        QBMessageHold = FOuter;
    std::vector<std::function<void()>> held;
    held.swap(FHeld);
    for (const auto& show : held)
        show();
}

bool HoldMessage(std::function<void()> Show)
{
    TQBHeldMessages* hold = QBMessageHold;
    if (!hold)
        return false;
    hold->FHeld.push_back(std::move(Show));
    return true;
}

bool RunHoldingBoxesInUnit(TFDConnection* C, const std::function<bool()>& Work)
{
    if (!C || !C->InTransaction())
        return Work();
    TQBHeldMessages held;
    const auto undo = [&] {
        if (held.Count() > 0 && C->InTransaction())
            C->RollbackForQuestion();
    };
    bool ok = false;
    try {
        ok = Work();
    } catch (...) {
        undo();
        throw;
    }
    if (!ok)
        undo();
    return ok;
}

TQBMessageDialogHook SetMessageDialogHook(TQBMessageDialogHook Hook)
{
    TQBMessageDialogHook old = std::move(QBMessageHook);
    QBMessageHook = std::move(Hook);
    return old;
}

TQBMessageShowHook SetMessageDialogShowHook(TQBMessageShowHook Hook)
{
    TQBMessageShowHook old = std::move(QBMessageShowHook);
    QBMessageShowHook = std::move(Hook);
    return old;
}

QString MessageSystemName()
{
    return ApplyEditionName(QStringLiteral("QB2"));
}

QString MessageTitle(TMsgDlgType Kind, bool Notice)
{
    switch (Kind) {
    case mtError: return QStringLiteral("エラー");
    case mtWarning: return QStringLiteral("警告");
    case mtInformation: return Notice ? QStringLiteral("お知らせ") : QStringLiteral("情報");
    case mtConfirmation: return QStringLiteral("確認");
    default: return Notice ? QStringLiteral("お知らせ") : QString();
    }
}

TssMDialogModalResult ShowMessageDialog(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton,
                                        TMsgDlgType Kind, int ErrorCode, bool Notice, const QString& SystemName)
{
    return ShowTitledMessageDialog(MessageTitle(Kind, Notice), Text, Buttons, DefaultButton, Kind, ErrorCode, Notice,
                                   SystemName);
}

TssMDialogModalResult ShowTitledMessageDialog(const QString& Title, const QString& Text, TssMDialogBtnKinds Buttons,
                                              TssMDialogBtnKind DefaultButton, TMsgDlgType Kind, int ErrorCode,
                                              bool Notice, const QString& SystemName)
{
    TQBMessageRequest req;
    req.Title = Title;
    req.Text = Text;
    req.Buttons = Buttons.Empty() ? TssMDialogBtnKinds{dbkOk} : Buttons;
    req.DefaultButton = DefaultButton;
    req.Kind = Kind;
    req.ErrorCode = ErrorCode;
    req.Notice = Notice;
    req.SystemName = SystemName.isEmpty() ? MessageSystemName() : SystemName;

    if (req.Buttons == TssMDialogBtnKinds{dbkOk}
        && HoldMessage([Title, Text, Kind, ErrorCode, Notice, SystemName] {
               ShowTitledMessageDialog(Title, Text, {dbkOk}, dbkOk, Kind, ErrorCode, Notice, SystemName);
           }))
        return dmrOk;

    // The wait windows would cover the box and its answer: away while it
    // shows, back afterwards (also when the box raises).
    TQBWaitWindowsHider hider;
    if (QBMessageHook)
        return QBMessageHook(req);

    TssMessageDialog dlg(QBMessageOwner());
    dlg.Title = req.Title;
    dlg.Msg = req.Text;
    dlg.SystemName = req.SystemName;
    dlg.ErrorCode = req.ErrorCode > 0 ? req.ErrorCode : 0;
    dlg.IconType = req.Kind;
    dlg.SetButtons(req.Buttons);
    dlg.DefaultButton = req.DefaultButton;
    if (QBMessageShowHook)
        dlg.OnDialogShow = QBMessageShowHook;
    return dlg.Execute();
}

TssMDialogModalResult ErrorMessage(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton,
                                   int ErrorCode)
{
    return ShowMessageDialog(Text, Buttons, DefaultButton, mtError, ErrorCode, false);
}

TssMDialogModalResult WarningMessage(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton)
{
    return ShowMessageDialog(Text, Buttons, DefaultButton, mtWarning, 0, false);
}

TssMDialogModalResult InfoMessage(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton)
{
    return ShowMessageDialog(Text, Buttons, DefaultButton, mtInformation, 0, false);
}

TssMDialogModalResult ConfirmMessage(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton)
{
    return ShowMessageDialog(Text, Buttons, DefaultButton, mtConfirmation, 0, false);
}

TssMDialogModalResult NoticeMessage(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton)
{
    return ShowMessageDialog(Text, Buttons, DefaultButton, mtInformation, 0, true);
}

TssMDialogBtnKinds BtnKindsFromWord(Word Buttons)
{
    TssMDialogBtnKinds kinds;
    for (int k = dbkYes; k <= dbkContinue; ++k)
        if (Buttons & (1u << k))
            kinds << static_cast<TssMDialogBtnKind>(k);
    return kinds;
}

TssMDialogBtnKind BtnKindFromOrdinal(Word Ordinal)
{
    return Ordinal <= dbkContinue ? static_cast<TssMDialogBtnKind>(Ordinal) : dbkOk;
}

TssMDialogModalResult ConfirmMessageW(const QString& Text, Word Buttons, Word DefaultButton)
{
    return ConfirmMessage(Text, BtnKindsFromWord(Buttons), BtnKindFromOrdinal(DefaultButton));
}

void QBEndMouseCapture(QWidget* W)
{
    if (!W)
        return;
    const QPointF outside(-1, -1);
    QCoreApplication::postEvent(W, new QMouseEvent(QEvent::MouseButtonRelease, outside, W->mapToGlobal(outside),
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}
