#pragma once
// TFMQBMsgAnyoneLogin "ログイン中のユーザ": the window of logged-in users
// that the businesses needing the company to themselves show when other
// users are still logged in (TDMQB_LOCK::IsAnyOneLogin with its window).
// It says why the business does not start and lists the other workstations
// with their users and computers; "接続ユーザ情報" opens the list of connected users
// (TFMQBCFLoginUser), where an administrator follows them logging out.
#include "core/TDMQB_LOCK.h"
#include "shell/TFMWGPR_031.h"

#include <QList>

class TssButton;
class TssLabel;

class TFMQBMsgAnyoneLogin : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgAnyoneLogin(TComponent* AOwner = nullptr);
    ~TFMQBMsgAnyoneLogin() override;

    // Shows every other workstation logged in, modally, those of User (the
    // user who asked) too.
    void Execute(const QString& User);
    // The users shown, as read by Execute.
    const QList<TDMQB_LOCK::TLoginMark>& Marks() const { return FMarks; }

    // Installs this window as the one IsAnyOneLogin shows.
    static void Install();

    TssLabel* lblMsg = nullptr;
    TssLabel* lblUsers = nullptr;
    TssButton* btnLoginUser = nullptr;
    TssButton* btnOK = nullptr;

private:
    QList<TDMQB_LOCK::TLoginMark> FMarks;
};
