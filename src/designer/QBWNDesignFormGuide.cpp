/*
 * Shows a fixed guide text in a read-only memo and remembers whether the user wants to skip it
 * next time. Execute reads the stored tick, decides from it and its argument whether to open the
 * window, and records the decision in FShown. FormClose relies on that flag to know whether there
 * is an answer to store. Wheel events anywhere in the form are redirected to the memo by the event
 * filter.
 */
#include "designer/QBWNDesignFormGuide.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssMemo.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBSystemIni.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QString kSection = QStringLiteral("FMQBWNDesignFormGuide");
const QString kKey = QStringLiteral("NotDspMessage");

// The function-local static is created on first use, so a replacement can be set at any time, even
// during static initialisation. All instances share it until it is replaced; setting an empty
// function brings ShowModal back.
TFMQBWNDesignFormGuide::TShowModalFunc& GuideModalFunc()
{
    static TFMQBWNDesignFormGuide::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBWNDesignFormGuide::SetShowModalFunc(TShowModalFunc Func) { GuideModalFunc() = std::move(Func); }

QStringList TFMQBWNDesignFormGuide::GuideLines()
{
    // Step headings one full-width space in, their lines three, the
    // continuation of a line two.
    const QString head = QStringLiteral("　"), body = QStringLiteral("　　　"), cont = QStringLiteral("　　");
    // Long sentences are broken by hand to suit the memo's width; an edited line may need a new
    // break and the matching indent.
    return {
        QString(),
        head + QStringLiteral("帳表カスタマイズの手順は以下の通りです。"),
        QString(),
        head + QStringLiteral("１．フォームの設定"),
        body + QStringLiteral("まず、用紙サイズ等の印刷フォーム全体の設定を行います。"),
        body + QStringLiteral("［ﾌｫｰﾑ設定］ボタンをクリックすると、「フォームの設定」画面が表示されます。"),
        body + QStringLiteral("当画面で、用紙サイズや余白、背景ビットマップや目盛りの表示等の設定を行います。"),
        body + QStringLiteral("また、あらかじめカスタマイズで使用するフォントを登録します。"),
        QString(),
        head + QStringLiteral("２．印刷項目ごとの書式設定"),
        body + QStringLiteral("次に、カスタマイズする印刷項目ごとの書式を設定します。"),
        body + QStringLiteral("印刷項目をマウスでドラッグすることにより印字位置を変更することができます。"),
        body + QStringLiteral("また、設計画面上の印刷項目をクリックした状態で、［書式設定］ボタンをクリック"),
        cont + QStringLiteral("すると、「書式設定」画面が表示されます。"),
        body + QStringLiteral("当画面で、指定された印刷項目ごとのフォント等を設定することができます。"),
        QString(),
        head + QStringLiteral("３．プレビューによる確認"),
        body + QStringLiteral("［ﾌﾟﾚﾋﾞｭｰ］ボタンをクリックすると、カスタマイズした結果を印刷イメージとして画"),
        cont + QStringLiteral("面上で確認できます。"),
        QString(),
        head + QStringLiteral("４．テスト印刷"),
        body + QStringLiteral("［ﾃｽﾄ印刷］ボタンをクリックすると、カスタマイズした結果を実際に印刷して確認で"),
        cont + QStringLiteral("きます。"),
        QString(),
        head + QStringLiteral("５．フォームの保存"),
        body + QStringLiteral("［保存］ボタンをクリックすると、現在設計中の印刷フォームを保存できます。なお、"),
        cont + QStringLiteral("標準フォームには上書き保存できません。その場合は名前を変更して保存してください。"),
    };
}

TFMQBWNDesignFormGuide::TFMQBWNDesignFormGuide(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNDesignFormGuide"));
    SetCaption(QStringLiteral("手順説明"));
    SetClientSize(660, 440);
    memGuide = new TssMemo(this, this);
    memGuide->SetName(QStringLiteral("memGuide"));
    memGuide->setReadOnly(true);
    memGuide->setGeometry(12, 12, 636, 352);
    memGuide->setPlainText(GuideLines().join(QLatin1Char('\n')));
    ckbNotDsp = new TssCheckBox(this, this);
    ckbNotDsp->SetName(QStringLiteral("ckbNotDsp"));
    ckbNotDsp->SetCaption(QStringLiteral("このメッセージは読了（次回から表示しない）"));
    ckbNotDsp->setGeometry(12, 380, 420, 28);
    btnClose = new TssButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->SetCaption(LoadStr(955));
    btnClose->SetBounds(548, 376, 100, 36);
    btnClose->OnClick = [this](TObject*) {
        SetModalResult(mrOk);
        Close();
    };
    // The wheel scrolls the guide one line a notch, wherever the pointer is.
    installEventFilter(this);
    // The search is recursive, so it also reaches inner widgets such as the memo's viewport, which
    // would otherwise handle the wheel itself. It must run after the controls are created, since a
    // widget added later would not be covered.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFMQBWNDesignFormGuide::~TFMQBWNDesignFormGuide() = default;

bool TFMQBWNDesignFormGuide::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Wheel) {
        // Qt reports 120 units for a usual wheel notch, positive when turned away from the user. A
        // delta of 240 gives 2 and moves the text up two steps; -120 gives -1 and moves it down
        // one. The scroll bar clamps the value at both ends.
        const int notches = static_cast<QWheelEvent*>(Event)->angleDelta().y() / 120;
        if (notches != 0) {
            QScrollBar* bar = memGuide->verticalScrollBar();
            bar->setValue(bar->value() - notches * bar->singleStep());
        }
        // Consuming the event stops the memo from scrolling a second time on its own.
        return true;
    }
    return TFMWGPR_031::eventFilter(Watched, Event);
}

Word TFMQBWNDesignFormGuide::Execute(bool LK_SHOWCHECK)
{
    ckbNotDsp->setVisible(LK_SHOWCHECK);
    // The tick is read even when the box is hidden, because FormClose writes its state back in
    // either case. Without this, opening the guide from its button would replace a stored "1" with
    // "0".
    ckbNotDsp->SetChecked(ReadCompanyIni(kSection, kKey) == QLatin1String("1"));
    // Only an offered and ticked box suppresses the window. With LK_SHOWCHECK false the guide
    // opens even if "1" is stored.
    FShown = !(LK_SHOWCHECK && ckbNotDsp->Checked());
    if (!FShown)
        return 3;
    btnClose->SetFocus();
    if (GuideModalFunc())
        GuideModalFunc()(this);
    else
        ShowModal();
    return 13;
}

void TFMQBWNDesignFormGuide::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A skipped guide leaves the stored setting as it is, since the user had no chance to change
    // the box.
    if (FShown)
        WriteCompanyIni(kSection, kKey, ckbNotDsp->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    TFMWGPR_031::FormClose(Sender, Action);
}
