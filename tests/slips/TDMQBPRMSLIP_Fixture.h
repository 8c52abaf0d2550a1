#pragma once
// A company database with DMQB_MASTER and one slip model on it, the message
// boxes answered from a queue (and recorded), and small writers of slip,
// work and master rows - each row takes its defaults except the columns
// given.
#include "support/CoreDbFixture.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <gtest/gtest.h>

class SlipModelDb : public CoreDbFixture {
protected:
    static bool Offers(TssMDialogBtnKinds Buttons, TssMDialogModalResult A)
    {
        switch (A) {
        case dmrOk: return Buttons.Contains(dbkOk);
        case dmrYes: return Buttons.Contains(dbkYes);
        case dmrNo: return Buttons.Contains(dbkNo);
        case dmrCancel: return true; // closing the box answers Cancel
        default: return true;
        }
    }
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The tests build their own trade kinds in place of the company's
        // standard ones.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
        FMaster = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = FMaster;
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes.push_back(R);
            if (Answers.empty())
                return dmrCancel;
            const TssMDialogModalResult A = Answers.front();
            Answers.pop_front();
            // A box answers only with a button it offers: a Yes given to an
            // [OK, No] box is a fault of the question, not an answer.
            if (!Offers(R.Buttons, A))
                ADD_FAILURE() << "answer " << A << " is not offered by \"" << R.Text.toStdString() << "\"";
            return A;
        });
        M = new TDMQBPRMSLIP(nullptr);
    }
    void TearDown() override
    {
        delete M;
        M = nullptr;
        SetMessageDialogHook(FOldHook);
        delete FMaster;
        FMaster = nullptr;
        DMQB_MASTER = nullptr;
        CoreDbFixture::TearDown();
    }

    // Inserts one row: the columns given, every other column its default.
    void Row(const QString& Table, const QVariantMap& Cols)
    {
        QStringList Names;
        QStringList Params;
        QVariantList Values;
        for (auto it = Cols.begin(); it != Cols.end(); ++it) {
            Names << it.key();
            Params << QStringLiteral(":P%1").arg(Names.size());
            Values << it.value();
        }
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Table, Names.join(QLatin1Char(',')), Params.join(QLatin1Char(','))),
                        Values);
    }
    void Ctrl(const QString& Column, const QVariant& Value)
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(Column), {Value});
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
    }
    // Processing month 60 becomes FirstOpenYm (March year-end, month-end close).
    void OpenMonth(int FirstOpenYm)
    {
        MakeMosInfoRows(Conn(), 3, 0, FirstOpenYm);
        DM_MOSINFO->Refresh();
    }
    int St(int Idx) const { return DM_MOSINFO->AsInteger(Idx, QStringLiteral("ST_YMD")); }

    static QString Text(const char16_t* F, int N) { return FixedToStr(F, N); }
    template <std::size_t N>
    static QString Text(const char16_t (&F)[N])
    {
        return FixedToStr(F);
    }
    TMeisai_Rec Line(const TSlip_Rec& S, int i) const { return MeisaiList_Get(S.Meisai_List, i); }
    int LineCount(const TSlip_Rec& S) const { return S.Meisai_List ? S.Meisai_List->Count() : -1; }

    TDMQBPRMSLIP* M = nullptr;
    std::deque<TssMDialogModalResult> Answers;
    std::vector<TQBMessageRequest> Boxes;

private:
    TDMQB_MASTER* FMaster = nullptr;
    TQBMessageDialogHook FOldHook;
};
