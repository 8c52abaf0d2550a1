/*
 * Keeps the closing ratio under which a graph month turns red, one stored figure for the customer
 * graph and one for the staff graph. Execute notes the mode and shows the window; FormShow loads
 * that mode's figure into the edit, and OK writes it back under the same key. FMode must be set
 * before the window shows, because reading and writing both derive their key from it. Cancel and
 * Escape close without writing.
 */
#include "reports/QBAPSenryakuGraph.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBGRSenryaku.h"
#include "shell/QBSystemIni.h"

#include <QFontMetrics>
#include <QGroupBox>

namespace {

const QString kSection = QStringLiteral("TFMAPSenryakuGraph");

} // namespace

TFMAPSenryakuGraph::TFMAPSenryakuGraph(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPSenryakuGraph"));
    setProperty("QBClassName", QStringLiteral("TFMAPSenryakuGraph"));
    SetCaption(QStringLiteral("戦略グラフ・表示条件の設定"));
    SetClientSize(420, 150);
    grpColor = new QGroupBox(QStringLiteral("表示色の設定"), this);
    grpColor->setObjectName(QStringLiteral("grpColor"));
    grpColor->setGeometry(10, 8, 400, 70);
    auto label = [this](const QString& Name, const QString& Caption) {
        auto* l = new TLabel(this, grpColor);
        l->SetName(Name);
        l->SetCaption(Caption);
        return l;
    };
    lblRitu1 = label(QStringLiteral("lblRitu1"), QStringLiteral("成約率が"));
    lblRitu1->SetBounds(12, 30, 60, 20);
    edtRitu = new TssEdit(this, grpColor);
    edtRitu->SetName(QStringLiteral("edtRitu"));
    edtRitu->SetInputMode(imNumeric);
    edtRitu->SetMaxLenSeisu(4);
    edtRitu->SetMaxLenSyosu(1);
    edtRitu->SetMaxLenMoji(6);
    edtRitu->SetNumFormat(QStringLiteral("0.0"));
    edtRitu->SetNumSpaceOK(true);
    edtRitu->SetAlignment(TAlignment::taRightJustify);
    edtRitu->SetBounds(76, 26, 70, 24);
    lblRitu2 = label(QStringLiteral("lblRitu2"), QStringLiteral("％未満は"));
    lblRitu2->SetBounds(152, 30, 60, 20);
    lblRed = label(QStringLiteral("lblRed"), QStringLiteral("赤色"));
    TFont f = lblRed->Font();
    f.Color = clSenryakuRed;
    lblRed->SetFont(f);
    // Gets no bounds here: its place, like that of lblRed, depends on the font and is worked out
    // in FormShow.
    lblDisp = label(QStringLiteral("lblDisp"), QStringLiteral("表示"));
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(200, 100, 100, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(308, 100, 100, 32);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMAPSenryakuGraph::~TFMAPSenryakuGraph()
{
    DoDestroy();
}

QString TFMAPSenryakuGraph::KeyOf(const QString& Mode)
{
    return Mode == QLatin1String("Toku") ? QStringLiteral("SeiyakuRituToku") : QStringLiteral("SeiyakuRituTant");
}

void TFMAPSenryakuGraph::Execute(const QString& LK_Mode)
{
    FMode = LK_Mode;
    ShowModal();
}

void TFMAPSenryakuGraph::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnOK->SetCaption(LoadStr(920));
    btnCancel->SetCaption(LoadStr(921));
    bool ok = false;
    const double v = ReadCompanyIni(kSection, KeyOf(FMode)).trimmed().toDouble(&ok);
    // A stored 8550 shows as 85.5; a missing, unreadable or zero entry shows as 0.
    edtRitu->SetAsDouble(ok && v != 0 ? v / 100.0 : 0.0);
    // The words after the edit stand by the width of "W" in the form's font.
    const int w = QFontMetrics(font()).horizontalAdvance(QLatin1Char('W'));
    // With a "W" 10 pixels wide, lblRed starts 77 right of lblRitu2's left edge and is 34 wide;
    // lblDisp follows 4 pixels after it.
    lblRed->SetBounds(lblRitu2->x() + 7 * w + 7, 30, 3 * w + 4, 20);
    lblDisp->SetBounds(lblRed->x() + 3 * w + 8, 30, 40, 20);
    edtRitu->SetFocus();
}

void TFMAPSenryakuGraph::btnOKClick()
{
    const QString text = edtRitu->Text().trimmed();
    double v = 0;
    if (!text.isEmpty()) {
        bool ok = false;
        v = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
        if (!ok)
            v = 0;
    }
    // Above 10000 nothing is written and the window stays open; 10000 itself passes.
    if (v > 10000.0) {
        edtRitu->SetFocus();
        return;
    }
    // Fifteen digits keep the figure out of exponent form: 10000 is stored as 1000000, where six
    // digits would give 1e+06.
    WriteCompanyIni(kSection, KeyOf(FMode), QString::number(v * 100.0, 'g', 15));
    Close();
}

void TFMAPSenryakuGraph::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Runs ahead of the inherited handling, and zeroing Key marks the key as used.
    if (Key == VK_ESCAPE && Shift.Empty()) {
        Key = 0;
        btnCancel->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
