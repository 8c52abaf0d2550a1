#pragma once
// The program's message boxes: ShowMessageDialog and its wrappers, on the
// control library's TssMessageDialog. Every box carries the system name
// ("[QB2]", the running edition's name, unless the caller names another)
// and, when above zero, the error number beside it. Wait, progress and
// cancel windows are hidden while a box is shown and come back after it.
//
// A replaceable hook stands in front of the real dialog, so that tests (and
// any caller that must not block) answer the box; a second hook sees the
// real dialog form before it is shown, so that a test can press its keys.
#include "controls/ssMessageDialog.h"

#include <QString>

class QWidget;
#include <functional>

// What one box asks: the values the real dialog would be given.
struct TQBMessageRequest {
    QString Title;
    QString Text;
    TssMDialogBtnKinds Buttons;
    TssMDialogBtnKind DefaultButton = dbkOk;
    TMsgDlgType Kind = mtCustom;
    int ErrorCode = 0;
    bool Notice = false;
    QString SystemName;
};

// Answers a box in place of the real dialog. An empty hook shows the real
// dialog. Both setters answer the hook that was set before.
using TQBMessageDialogHook = std::function<TssMDialogModalResult(const TQBMessageRequest& Request)>;
TQBMessageDialogHook SetMessageDialogHook(TQBMessageDialogHook Hook);
// Called with the real dialog form once it is built, before its modal loop
// starts (a test queues its key presses here).
using TQBMessageShowHook = std::function<void(TfmMDialog* Dialog)>;
TQBMessageShowHook SetMessageDialogShowHook(TQBMessageShowHook Hook);

// The system name shown in every box: "QB2", or the running edition's name.
QString MessageSystemName();
// The title of a kind: mtError "エラー", mtWarning "警告", mtInformation
// "情報" ("お知らせ" with Notice), mtConfirmation "確認"; empty for mtCustom
// (the dialog then shows the application's name).
QString MessageTitle(TMsgDlgType Kind, bool Notice);

// Text: the message; Buttons: the buttons offered; DefaultButton: the button
// that has the focus; Kind: the icon and title; ErrorCode: shown beside the
// system name when above 0; Notice: an information box titled "お知らせ".
// SystemName: the name in brackets in place of MessageSystemName() (empty:
// that one), for boxes that speak for a part of the system of their own.
// Answers the button pressed (OK 1, Cancel 2, Yes 6, No 7, Continue 11).
TssMDialogModalResult ShowMessageDialog(const QString& Text, TssMDialogBtnKinds Buttons, TssMDialogBtnKind DefaultButton,
                                        TMsgDlgType Kind, int ErrorCode = 0, bool Notice = false,
                                        const QString& SystemName = QString());
// The same box with a title of its own in place of the kind's title.
TssMDialogModalResult ShowTitledMessageDialog(const QString& Title, const QString& Text, TssMDialogBtnKinds Buttons,
                                              TssMDialogBtnKind DefaultButton, TMsgDlgType Kind, int ErrorCode = 0,
                                              bool Notice = false, const QString& SystemName = QString());

// ErrorMessage(text, buttons, default button, error number): "エラー".
TssMDialogModalResult ErrorMessage(const QString& Text, TssMDialogBtnKinds Buttons = {dbkOk},
                                   TssMDialogBtnKind DefaultButton = dbkOk, int ErrorCode = 0);
// (text, buttons, default button): "警告", "情報", "確認", "お知らせ".
TssMDialogModalResult WarningMessage(const QString& Text, TssMDialogBtnKinds Buttons = {dbkOk},
                                     TssMDialogBtnKind DefaultButton = dbkOk);
TssMDialogModalResult InfoMessage(const QString& Text, TssMDialogBtnKinds Buttons = {dbkOk},
                                  TssMDialogBtnKind DefaultButton = dbkOk);
TssMDialogModalResult ConfirmMessage(const QString& Text, TssMDialogBtnKinds Buttons = {dbkOk},
                                     TssMDialogBtnKind DefaultButton = dbkOk);
TssMDialogModalResult NoticeMessage(const QString& Text, TssMDialogBtnKinds Buttons = {dbkOk},
                                    TssMDialogBtnKind DefaultButton = dbkOk);

// ConfirmMessage with the button set as a word (bit n for kind n: 2 [OK],
// 5 [Yes, No], 10 [OK, Cancel]) and the default button by its ordinal
// (0 Yes, 1 OK, 2 No ...).
TssMDialogModalResult ConfirmMessageW(const QString& Text, Word Buttons, Word DefaultButton);

// Posts a left-button release to W, outside it: a press that a box
// interrupted (the box took the button's release) ends, and as the release
// lies outside the control nothing moves. Nothing for no control.
void QBEndMouseCapture(QWidget* W);
// The button words and default ordinals by name, so that a question's
// buttons and the answer it waits for cannot drift apart (a [OK, No] box
// answered with OK is not a Yes).
constexpr Word kBtnOk = 1u << dbkOk;
constexpr Word kBtnYesNo = (1u << dbkYes) | (1u << dbkNo);
constexpr Word kBtnOkCancel = (1u << dbkOk) | (1u << dbkCancel);
constexpr Word kDefYes = dbkYes;
constexpr Word kDefOk = dbkOk;
constexpr Word kDefNo = dbkNo;
// The set of a button word, and the kind of an ordinal (dbkOk when out of
// range).
TssMDialogBtnKinds BtnKindsFromWord(Word Buttons);
TssMDialogBtnKind BtnKindFromOrdinal(Word Ordinal);
