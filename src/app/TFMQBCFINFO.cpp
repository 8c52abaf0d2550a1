#include "app/TFMQBCFINFO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssMemo.h"
#include "controls/ssPageControl.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBSystemIni.h"

#include <QScrollBar>
#include <QWheelEvent>

TFMQBCFINFO::TFMQBCFINFO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCFINFO"));
    SetCaption(QStringLiteral("改訂のお知らせ"));
    SetClientSize(674, 531);
    pgcInfo = new TssPageControl(this, this);
    pgcInfo->SetName(QStringLiteral("pgcInfo"));
    pgcInfo->setGeometry(8, 8, 658, 440);
    tabInfo = new TssTabSheet(this, pgcInfo);
    tabInfo->SetName(QStringLiteral("tabInfo"));
    tabInfo->SetPageControl(pgcInfo);
    tabInfo->SetCaption(QStringLiteral("2016年10月版"));
    pgcInfo->SetActivePage(tabInfo);
    memNewInfo = new TssMemo(this, tabInfo);
    memNewInfo->SetName(QStringLiteral("memNewInfo"));
    memNewInfo->setReadOnly(true);
    // Tab leaves the text for the check box and the close button.
    memNewInfo->setTabChangesFocus(true);
    memNewInfo->setGeometry(4, 4, 640, 400);
    // A wheel turned over the text moves it one line, as over the rest.
    memNewInfo->viewport()->installEventFilter(this);
    ckbNotDsp = new TssCheckBox(this, this);
    ckbNotDsp->SetName(QStringLiteral("ckbNotDsp"));
    ckbNotDsp->SetCaption(QStringLiteral("このメッセージは読了（次回から表示しない）"));
    ckbNotDsp->setGeometry(12, 462, 420, 24);
    btnClose = new TssButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->setGeometry(560, 490, 100, 30);
    btnClose->OnClick = [this](TObject*) { Close(); };
    // Enter only walks the notice, the close button included: a stray
    // Enter never takes the notice away unread. Space or a click closes.
    EnterPressesButton = false;
    DoCreate();
}

TFMQBCFINFO::~TFMQBCFINFO()
{
    DoDestroy();
}

QStringList TFMQBCFINFO::NoticeLines()
{
    return {
        QStringLiteral("[２０１６年１０月版の主な改訂内容]"),
        QString(),
        QStringLiteral("１．画面のデザインを一新しました。"),
        QStringLiteral("　　業務の選択画面は、左側の分類から業務のページを選ぶ形になりました。"),
        QStringLiteral("　　番号入力、マウス、キーボードのいずれでも業務を選択できます。"),
        QStringLiteral("　　Ctrl+Tab（F6 タブ切替）で次のページへ移ります。"),
        QString(),
        QStringLiteral("２．得意先・仕入先の情報に法人番号を登録できるようになりました。"),
        QStringLiteral("　　国税庁が公表する法人番号のデータから、名称や所在地を検索して"),
        QStringLiteral("　　取り込むことができます。"),
        QStringLiteral("　　・得意先の確認･登録･削除"),
        QStringLiteral("　　・仕入先の確認･登録･削除"),
        QStringLiteral("　　の画面で、法人番号の欄をご利用ください。"),
        QString(),
        QStringLiteral("３．自社情報に法人番号を登録できるようになりました。"),
        QStringLiteral("　　「基本情報」ページの「自社情報」でご登録ください。"),
        QString(),
        QStringLiteral("４．入力中の項目の背景色を変更できるようになりました。"),
        QStringLiteral("　　「システム制御情報」で、入力中の項目の背景色を選べます。"),
        QStringLiteral("　　見やすい色を設定してご利用ください。"),
        QString(),
        QStringLiteral("５．科目内訳書の作成ソフトへ渡す住所が長くなりました。"),
        QStringLiteral("　　得意先・仕入先の住所を、より長い桁数のまま渡せます。"),
        QString(),
        QStringLiteral("詳しくは、ヘルプメニューの「マニュアル」から改訂内容の資料をご覧ください。"),
    };
}

void TFMQBCFINFO::Execute(int LK_SHOWCHECK)
{
    ckbNotDsp->setVisible(LK_SHOWCHECK != 0);
    ShowModal();
}

void TFMQBCFINFO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnClose->SetCaption(LoadStr(955));
    ckbNotDsp->SetChecked(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage")) == QLatin1String("1"));
    memNewInfo->clear();
    for (const QString& line : NoticeLines())
        memNewInfo->appendPlainText(line);
    memNewInfo->moveCursor(QTextCursor::Start);
    // The notice opens on its close button, which shows the focus; the
    // wheel scrolls the text from there.
    btnClose->SetFocus();
}

void TFMQBCFINFO::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    if (ckbNotDsp->isVisible() || ckbNotDsp->isVisibleTo(this))
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"),
                        ckbNotDsp->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFMQBCFINFO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter moves to the next control and F1 to the previous one, from
    // the close button too (the base handles both).
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFINFO::wheelEvent(QWheelEvent* e)
{
    // One line per notch while the page shows; the wheel is always taken.
    if (pgcInfo->ActivePage() == tabInfo) {
        QScrollBar* bar = memNewInfo->verticalScrollBar();
        bar->setValue(bar->value() + (e->angleDelta().y() < 0 ? 1 : -1));
    }
    e->accept();
}

bool TFMQBCFINFO::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Wheel && memNewInfo && Watched == memNewInfo->viewport()) {
        wheelEvent(static_cast<QWheelEvent*>(Event));
        return true;
    }
    return TFMWGPR_031::eventFilter(Watched, Event);
}
