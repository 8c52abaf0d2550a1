#pragma once
// TFMQBSLCPNYPC: "会社の選択（ピアＰＣ）", the company selection of a peer PC.
// It lists the companies copied to this PC with those the master PC offers,
// when each was last copied and sent and whether unsent slips exist; it
// deletes a company's local copy and opens the network drive mapping.
#include "core/TFMQBSLCPNYBase.h"

#include <QList>

class TaaMessageBar;
class TObj_List;
class TssFileControl;

class TFMQBSLCPNYPC : public TFMQBSLCPNYBase {
    Q_OBJECT

public:
    struct TKanyoList {
        qint32 KANYOCD;
        qint32 GAPEICD;
        char16_t SYOGO[61];
        char16_t VER[8];
        char16_t DATAFOLDER[65];
        char16_t RECVTIME[17];
        char16_t SENDTIME[17];
        char16_t STATUS[2];
    };

    explicit TFMQBSLCPNYPC(TComponent* AOwner = nullptr);
    ~TFMQBSLCPNYPC() override;

    // Modal: 13 when a company was chosen (TLK_EXEINFO.CompanyCd), else 3.
    int ExecuteS1(int SendKbn = 2);
    // Removes the local copy of a company: refused (false, Why) while it
    // holds unsent slips, and when its data folder is not a folder below the
    // company root. The files go under the file-operation window of Files
    // (one of its own when none is given).
    static bool DeletePtoPCpny(int LK_ClientCD, QString* Why = nullptr, TssFileControl* Files = nullptr);
    // Overwrites and deletes every file, with the file-operation window.
    static void PrepareFileControl(TssFileControl* Files);
    // The folder below which the companies' data folders lie.
    static QString CompanyRoot();

    // "yyyymmddhhnnss" as "3月5日 9時07分"; anything else empty.
    static QString FormatTime(const QString& Time);

    TaaMessageBar* msgOnlineMsg = nullptr;
    TssFileControl* flcFile = nullptr;
    TObj_List* KanyoList = nullptr;
    int ResultKey = 3;
    int iSndKbn = 2;
    int iLastClientGyo = 1;

    void BuildList();
    void FillGrid();
    // The row's company, or false for a row without one.
    bool CurrentRow(TKanyoList& Rec) const;
    void ChooseCurrent() override;
    void DeleteCurrent();
    void OpenDriveMapping();

    void FormActivate(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMQBSLCPNYBase::FormResize;

protected:
    // The grid lies below the online message.
    int GridTop() const override;

private:
    bool FActivated = false;
};
