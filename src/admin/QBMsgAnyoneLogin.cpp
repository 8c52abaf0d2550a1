#include "admin/QBMsgAnyoneLogin.h"

#include "admin/TFMQBCFLoginUser.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"

#include <QStringList>
#include <memory>

TFMQBMsgAnyoneLogin::TFMQBMsgAnyoneLogin(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgAnyoneLogin"));
    SetCaption(QStringLiteral("ログイン中のユーザ"));
    SetClientSize(440, 260);

    lblMsg = new TssLabel(this, this);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetWordWrap(true);
    lblMsg->SetCaption(QStringLiteral("他のユーザがログインしているため、この処理は実行できません。\n"
                                      "他のユーザがシステムを終了してから、再度実行してください。"));
    lblMsg->SetBounds(16, 12, 408, 48);

    lblUsers = new TssLabel(this, this);
    lblUsers->SetName(QStringLiteral("lblUsers"));
    // User names show as they were registered.
    lblUsers->SetShowAccelChar(false);
    lblUsers->SetWordWrap(true);
    lblUsers->SetBounds(32, 68, 392, 132);

    btnLoginUser = new TssButton(this, this);
    btnLoginUser->SetName(QStringLiteral("btnLoginUser"));
    btnLoginUser->SetCaption(QStringLiteral("接続ユーザ情報の確認"));
    btnLoginUser->SetBounds(16, 214, 160, 32);
    // The refusal is over once the administrator has seen the list: this
    // window closes after it, the business stays refused.
    btnLoginUser->OnClick = [this](TObject*) {
        std::unique_ptr<TFMQBCFLoginUser> f(new TFMQBCFLoginUser(this));
        f->Execute();
        Close();
    };

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(314, 214, 110, 32);
    btnOK->OnClick = [this](TObject*) { Close(); };

    DoCreate();
}

TFMQBMsgAnyoneLogin::~TFMQBMsgAnyoneLogin() { DoDestroy(); }

void TFMQBMsgAnyoneLogin::Execute(const QString& User)
{
    // Every other workstation, those of the same user too.
    FMarks = DMQB_LOCK ? DMQB_LOCK->LoginMarks(false) : QList<TDMQB_LOCK::TLoginMark>();
    QStringList lines;
    bool sameUser = false;
    for (const TDMQB_LOCK::TLoginMark& m : FMarks) {
        lines << QStringLiteral("ユーザ：%1　　クライアント名：%2").arg(m.User, m.Computer);
        sameUser = sameUser || (!User.isEmpty() && m.User == User);
    }
    lblUsers->SetCaption(lines.join(QLatin1Char('\n')));
    // The same user's other workstation is no "other user": the words name
    // what has to end.
    if (sameUser)
        lblMsg->SetCaption(QStringLiteral("他の端末がログインしているため、この処理は実行できません。\n"
                                          "他の端末でシステムを終了してから、再度実行してください。"));
    ShowModal();
}

void TFMQBMsgAnyoneLogin::Install()
{
    SetAnyoneLoginShowFunc([](const QString& User) {
        std::unique_ptr<TFMQBMsgAnyoneLogin> f(new TFMQBMsgAnyoneLogin(nullptr));
        f->Execute(User);
    });
}
