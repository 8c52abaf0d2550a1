#pragma once
// The style rows of designed layouts as the designer keeps them.
//
// Every print of a delivery note, invoice or estimate reads beside its
// layout a style row of its kind (QB_DVSTYLE, QB_BLSTYLE, QB_ESSTYLE). The
// designer gives every layout it stores a style row of its own: a copy of
// the row current for the opened layout with a fixed set of print settings
// forced over it, so that a designed layout prints every item it places. A
// test print writes the same into the work row -1. The estimate fonts and
// the estimate items a maker's layout keeps follow the current estimate
// style row.
//
// The statements list every column of the table as the running database
// has it, so a column added by a later conversion is copied too.
#include "documents/QBXMLCMNREC.h"

#include <QString>
#include <memory>

class TComponent;
class TFDConnection;
class TFDQuery;
class TFont;

class TDesignStyleRows {
public:
    // Rec: the layout record of the designer's model (WK_BIL_STYLE and
    // IS_HYOSI are read from it); Conn: the company connection.
    TDesignStyleRows(const TCstmFormRec& Rec, TFDConnection* Conn);
    ~TDesignStyleRows();

    // The INSERT and UPDATE statements of the three tables.
    void MakeSQL_BLSTYLE();
    void MakeSQL_DVSTYLE();
    void MakeSQL_ESSTYLE();

    // The table's style query positioned for layout Seq (0 or less: the
    // default row); true when a row is current. A query already positioned
    // for Seq is used as it stands.
    bool GetQuery_DVSTYLE(int Seq, TFDQuery*& AQry);
    bool GetQuery_BLSTYLE(int Seq, TFDQuery*& AQry);
    // An estimate cover page always takes the default row.
    bool GetQuery_ESSTYLE(int Seq, TFDQuery*& AQry);
    // The invoice style kind of layout Seq; the record's own for Seq 0.
    int GetKndBilStyle(int Seq);

    // The style row of a newly stored layout (ARec.LAYOUT_SEQ its new key),
    // inside the caller's store transaction.
    void InsBLSTYLE(const TCstmFormRec& ARec);
    void InsDVSTYLE(const TCstmFormRec& ARec);
    void InsESSTYLE(const TCstmFormRec& ARec);
    // The work row -1 of a test print; nothing when the table has none.
    void UpdBLSTYLE(const TCstmFormRec& ARec);
    void UpdDVSTYLE(const TCstmFormRec& ARec);
    void UpdESSTYLE(const TCstmFormRec& ARec);

    // The style row of a test print under this session's own negative key
    // (the layout's work row of the same key), replacing an older one; and
    // its removal once printed.
    void WriteTestPrintRow(int KndLayout, int Key);
    void DropTestPrintRow(int KndLayout, int Key);

    // The forced values into a statement's parameters.
    void ChangeParam_BL(TFDQuery* AQry);
    void ChangeParam_DV(TFDQuery* AQry);
    void ChangeParam_ES(TFDQuery* AQry);

    // The estimate font of the layout's font entry ID (name unless IsFixed,
    // and the size of ids 1 to 3) from the current estimate style row.
    void ApplyEstimateFont(int ID, TFont& Font, bool IsFixed);
    // A style's face and size onto a font entry of a layout: the face unless
    // the entry's is fixed or the style names none, the size when it is
    // above 0. What the style leaves open keeps the layout's own font.
    static void ApplyStyleFont(TFont& Font, bool IsFixed, const QString& Face, int Size);
    // Whether a maker's estimate layout keeps the item DataName under the
    // current estimate style row and the control record.
    bool EstimateItemKept(const QString& DataName);

    // The style selection screen of the kind for layout LayoutSeq (delivery
    // notes and invoices; estimates have none). The kind's style query is
    // closed first, so the next read sees what the screen changed.
    void ExecuteStyle(TComponent* AOwner, int KndLayout, int LayoutSeq);
    void ExecuteStyle_DV(TComponent* AOwner, int LayoutSeq);
    void ExecuteStyle_BL(TComponent* AOwner, int LayoutSeq);

    // Closes the three style queries.
    void CloseQueries();

    std::unique_ptr<TFDQuery> qryDVSTYLE, qryBLSTYLE, qryEsStyle;

    // One of the three tables (defined with them).
    struct TTable;

private:
    TFDQuery* Statement(const TTable& T, bool Insert);
    bool Position(const TTable& T, TFDQuery* Q, int Seq, bool DefaultOnly);
    void MakeSQL(const TTable& T);
    void Write(const TTable& T, int Key, int LayoutSeq, bool Insert);
    void DefaultsIntoParams(const TTable& T, int Key, TFDQuery* Q);
    int NextKey(const TTable& T);

    const TCstmFormRec& FRec;
    TFDConnection* FConn;
    std::unique_ptr<TFDQuery> qryInsBL, qryUpdBL, qryInsDV, qryUpdDV, qryInsES, qryUpdES;
};
