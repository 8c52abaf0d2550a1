#pragma once
// A company database with one stored layout opened in the designer's data
// module, for the tests of the designer's dialogs; keys typed as a user
// types them.
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_LOCK.h"
#include "designer/QBDMDesignForm.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ModalRun.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <memory>

namespace DesignDialogTest {

struct Keys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Into the edit, its text selected, Text typed over it (an empty Text
// deletes it).
inline void Retype(TssEdit* E, const QString& Text)
{
    E->SetFocus();
    Keys::Process();
    E->selectAll();
    if (Text.isEmpty())
        Keys::Key(Qt::Key_Delete);
    else
        Keys::Type(Text);
}

// Space on a button: Enter walks past the dialogs' buttons.
inline void Press(TWinControl* B)
{
    B->SetFocus();
    Keys::Process();
    Keys::Key(Qt::Key_Space);
}

// Into the list, the item chosen, Enter to the next field.
inline void Choose(TssComboBox* C, int Index)
{
    C->SetFocus();
    Keys::Process();
    C->SetItemIndex(Index);
    Keys::Key(Qt::Key_Return);
}

// One control element from name/value pairs.
inline QString Ctl(const char* Kind, const std::vector<std::pair<const char*, const char*>>& Values)
{
    QString s = QStringLiteral("<%1>").arg(QLatin1String(Kind));
    for (const auto& [n, v] : Values)
        s += QStringLiteral("<%1>%2</%1>").arg(QString::fromUtf8(n), QString::fromUtf8(v));
    return s + QStringLiteral("</%1>").arg(QLatin1String(Kind));
}

// A layout on A4 with 10 mm margins left and right, 12.5 mm at the top, a
// header of 80 mm, detail lines of 8.5 mm and a footer of 40 mm.
inline QByteArray LayoutOf(const QString& Labels, const QString& Shapes, const QString& Extra = QString())
{
    const QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<Layout><FormDef>"
                                     "<FormVersion>20240101</FormVersion></FormDef><FontGr>"
                                     "<Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>9</Size></Font>"
                                     "<Font><FontID>1</FontID><Name>ＭＳ 明朝</Name><Size>12</Size><Bold>1</Bold></Font>"
                                     "</FontGr><QrepGr><Qrep><PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>"
                                     "<LeftMargin>10</LeftMargin><TopMargin>12.5</TopMargin><RightMargin>10</RightMargin>"
                                     "<BottomMargin>8</BottomMargin><Units>MM</Units></Qrep></QrepGr><BandGr>"
                                     "<Band><Name>bndPageHeader</Name><SizeHeight>80</SizeHeight></Band>"
                                     "<Band><Name>bndPageFooter</Name><SizeHeight>40</SizeHeight></Band>"
                                     "<Band><Name>bndDetail</Name><SizeHeight>8.5</SizeHeight></Band>")
                      + Extra + QStringLiteral("</BandGr><LabelGr>") + Labels + QStringLiteral("</LabelGr><ShapeGr>") + Shapes
                      + QStringLiteral("</ShapeGr></Layout>\n");
    return StringToAnsi(x);
}

class Fixture : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("I8_1"));
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("I8_1"));
        FOldVersion = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Version"));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), QStringLiteral("20240101"));
        F = std::make_unique<TFmQBDMDesignForm>(nullptr);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        F.reset();
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), FOldVersion);
        SetMessageDialogHook(FOldHook);
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        LookupMasterDb::TearDown();
    }
    void AddLayout(int Seq, const QByteArray& Xml, int Kind = 1, int Lines = 5)
    {
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_VRM_FORM,"
                            " IS_CSTM_FORM, IS_AVAILABLE, DSP_ORDER, CNT_LINES) VALUES (:S, :K, :N, :X, 0, 1, 1, 7, :L)"),
             {Seq, Kind, QStringLiteral("自作%1").arg(Seq), Xml, Lines});
    }
    // Stores and opens a layout.
    void Open(const QByteArray& Xml, int Kind = 1, int Lines = 5)
    {
        AddLayout(FNextSeq, Xml, Kind, Lines);
        F->OpenLayout(FNextSeq++);
    }
    TPropertyClass& Label(int I) { return *F->LabelList.at(std::size_t(I)); }
    TPropertyClass& Shape(int I) { return *F->ShapeList.at(std::size_t(I)); }

    std::unique_ptr<TFmQBDMDesignForm> F;
    QStringList Messages;
    TQBMessageDialogHook FOldHook;
    QString FOldVersion;
    int FNextSeq = 700;
};

} // namespace DesignDialogTest
