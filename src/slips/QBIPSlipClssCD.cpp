/*
 * Modal entry of one department code, worked out on a private copy of the caller's row that goes
 * back only when the result is 13. Acceptance runs through the focus: Enter or a choice from the
 * list moves it to the bottom panel, so the code edit is left and checks itself, and entering the
 * panel then sets the result and closes. The exit check reads the last key to tell Enter from F1,
 * so each handler has to record its key before it moves the focus or closes.
 */
#include "slips/QBIPSlipClssCD.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "masters/QBWNCLSS.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBTextUtils.h"
#include "shell/WGPRKeyCap.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QLabel>
#include <memory>

TFMQBIPSlipClssCD::TFMQBIPSlipClssCD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBIPSlipClssCD"));
    SetCaption(QStringLiteral("部門コードの入力"));
    SetClientSize(330, 110);
    KeyPreview = true;
    shpALL = new QLabel(this);
    shpALL->setGeometry(8, 8, 314, 22);
    shpALL->setAutoFillBackground(true);
    auto* t1 = new QLabel(QStringLiteral("部門ｺｰﾄﾞ"), shpALL);
    t1->setGeometry(4, 2, 70, 18);
    t1->setStyleSheet(QStringLiteral("color: white;"));
    auto* t2 = new QLabel(QStringLiteral("部　門　名"), shpALL);
    t2->setGeometry(90, 2, 200, 18);
    t2->setStyleSheet(QStringLiteral("color: white;"));
    pnlClssCD = new TPanel(this, this);
    pnlClssCD->SetName(QStringLiteral("pnlClssCD"));
    pnlClssCD->setGeometry(8, 32, 76, 24);
    edtClssCD = new TssEdit(this, pnlClssCD);
    edtClssCD->SetName(QStringLiteral("edtClssCD"));
    edtClssCD->SetInputMode(imNumeric);
    edtClssCD->SetMaxLenSeisu(3);
    edtClssCD->SetMaxLenMoji(3);
    edtClssCD->SetNumFormat(QStringLiteral("000"));
    edtClssCD->SetNumSpaceOK(true);
    edtClssCD->setToolTip(QStringLiteral("部門コード"));
    edtClssCD->setGeometry(2, 2, 72, 20);
    lblClssNM = new QLabel(this);
    lblClssNM->setGeometry(90, 32, 230, 24);
    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, 70, 330, 40);
    pnlBottom->setFocusPolicy(Qt::StrongFocus);
    btnF1 = new TssButton(this, pnlBottom);
    btnF1->SetName(QStringLiteral("btnF1"));
    btnF1->SetCaption(QStringLiteral("前項目"));
    btnF1->setGeometry(8, 6, 100, 28);
    // The buttons take no focus, so a click on one does not leave the code edit and run its exit
    // check.
    btnF1->setFocusPolicy(Qt::NoFocus);
    btnF2 = new TssButton(this, pnlBottom);
    btnF2->SetName(QStringLiteral("btnF2"));
    btnF2->SetCaption(QStringLiteral("一覧"));
    btnF2->setGeometry(112, 6, 100, 28);
    btnF2->setFocusPolicy(Qt::NoFocus);
    // F1 and F2 press them: their caps say so.
    TWGPR_ShowKeyCap(btnF1, QStringLiteral("F1"));
    TWGPR_ShowKeyCap(btnF2, QStringLiteral("F2"));
    btnF1->OnClick = [this](TObject* S) { btnF1Click(S); };
    btnF2->OnClick = [this](TObject* S) { btnF2Click(S); };
    edtClssCD->OnEnter = [this](TObject*) { pnlClssCD->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor()); };
    edtClssCD->OnExit = [this](TObject*) { edtClssCDExit(); };
    // Entering the bottom panel accepts.
    pnlBottom->OnEnter = [this](TObject*) {
        RetKey = 13;
        Close();
    };
    DoCreate();
}

TFMQBIPSlipClssCD::~TFMQBIPSlipClssCD()
{
    DoDestroy();
}

Word TFMQBIPSlipClssCD::Execute(const QString& LK_Kbn, QPoint LK_Point, TDMQBPRMSLIP* LK_DMQBPRMSLIP,
                                TSlipRcv_Rec& LK_Slip)
{
    FKbn = LK_Kbn;
    FPoint = LK_Point;
    DMQBPRMSLIP = LK_DMQBPRMSLIP;
    FSlip_Rec = LK_Slip;
    // Cleared for each call, so that a window closed without F1 or acceptance reports 0 and not
    // the result of an earlier call.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Slip = FSlip_Rec;
    return RetKey;
}

// Shows the record, not what was typed. Department 7 shows as "007"; 999 and anything else outside
// 0 to 998 show as an empty edit.
void TFMQBIPSlipClssCD::ShowClss()
{
    const int c = FSlip_Rec.CLSS_CD;
    edtClssCD->SetText(c >= 0 && c <= 998 ? QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0')) : QString());
    QString nm;
    TFDQuery* q = nullptr;
    if (c != 999 && DMQBPRMSLIP && DMQBPRMSLIP->GetQuery_Clss(c, q))
        nm = SlipCol_Str(q, "CLSS_NM");
    lblClssNM->setText(nm);
}

void TFMQBIPSlipClssCD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const QColor band = FKbn == QLatin1String("T") ? QColor(9, 89, 48) : QColor(102, 87, 10);
    shpALL->setStyleSheet(QStringLiteral("background-color: %1;").arg(band.name()));
    if (!FPoint.isNull()) {
        // The caller's point is the top left corner of the edit the row was
        // typed in. The dialog lands with its code edit's reference point on
        // it: four times the edit's left plus width across the code panel,
        // at the edit's top, so that it stands beside the calling edit with
        // its code level with it. Showing keeps it on the screen.
        const QPoint ref = pnlClssCD->mapToGlobal(
            QPoint(4 * (edtClssCD->x() + edtClssCD->width()), edtClssCD->y()));
        move(pos() + (FPoint - ref));
    }
    ShowClss();
    edtClssCD->SetFocus();
}

bool TFMQBIPSlipClssCD::edtClssCDExit()
{
    pnlClssCD->SetColor(clWhite);
    // Leaving with F1 abandons the entry: the typed text is neither looked up nor written to the
    // record.
    if (LastKey() == VK_F1)
        return true;
    const QString t = edtClssCD->Text().trimmed();
    bool ok = true;
    if (t.isEmpty()) {
        FSlip_Rec.CLSS_CD = 999;
    } else {
        const int code = t.toInt();
        TFDQuery* q = nullptr;
        // The link query is skipped for the department the row already has, so an old row can keep
        // one the user could not newly choose. With 12 in the record, typing 12 needs the first
        // query alone, typing 15 needs both.
        ok = code != 999 && DMQBPRMSLIP && DMQBPRMSLIP->GetQuery_Clss(code, q)
             && (code == FSlip_Rec.CLSS_CD || DMQBPRMSLIP->GetQuery_ClssLink(code, q));
        if (ok)
            FSlip_Rec.CLSS_CD = code;
    }
    // After a refusal this puts back the code and name the record still holds.
    ShowClss();
    if (!ok && LastKey() == VK_RETURN)
        edtClssCD->SetFocus();
    return ok;
}

void TFMQBIPSlipClssCD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key != 0)
        SetLastKey(Key);
    if (Shift.Empty() && Key == VK_F1) {
        Key = 0;
        btnF1Click(this);
        return;
    }
    if (Shift.Empty() && Key == VK_F2) {
        Key = 0;
        btnF2Click(this);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBIPSlipClssCD::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == 13) {
        Key = 0;
        // Set before the focus moves, because the exit check brings the focus back after a refusal
        // only when the last key is Return.
        SetLastKey(VK_RETURN);
        pnlBottom->setFocus(Qt::TabFocusReason);
        return;
    }
    TFMWGPR_031::FormKeyPress(Sender, Key);
}

void TFMQBIPSlipClssCD::btnF1Click(TObject*)
{
    // Recorded for a mouse click too, so that an exit check run by the closing leaves the record
    // alone.
    SetLastKey(VK_F1);
    RetKey = 112;
    Close();
}

void TFMQBIPSlipClssCD::btnF2Click(TObject*)
{
    if (DMQBPRMSLIP)
        DMQBPRMSLIP->CloseDataSets();
    // The list starts from the record's department; digits still being typed are not in the record
    // yet, since the edit has not been left.
    int code = FSlip_Rec.CLSS_CD;
    Word r = 0;
    if (ClssList) {
        r = ClssList(code);
    } else {
        std::unique_ptr<TFMQBWNCLSS> l(new TFMQBWNCLSS(this));
        r = l->Execute(code);
    }
    if (r == 13) {
        // The chosen code takes the same way as a typed one and can still be refused by the exit
        // check.
        edtClssCD->SetText(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
        SetLastKey(VK_RETURN);
        pnlBottom->setFocus(Qt::TabFocusReason);
    } else if (r == 112) {
        btnF1Click(this);
    } else {
        edtClssCD->SetFocus();
    }
}
