#pragma once
// Filter texts of datasets: a condition over the fields of one record,
//
//   KND_DENPYO_INP IN (11, 12, 13, 14)
//   TRD_YMD >= 20240401 AND NOT (CSTM_NM = 'x' OR CSTM_NM IS NULL)
//
// with =, <>, <, >, <=, >=, IN (...), IS [NOT] NULL, AND, OR, NOT and
// parentheses; field names without case; numbers; texts in single quotes
// ('' for a quote). Two values compare as numbers when either is a number,
// else as texts; a NULL never compares true.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TFDFilterNode;

// Whether a field value is a number (integers and floating point of any
// width), as filters compare and controls align it.
bool FDIsNumberValue(const QVariant& v);

class TFDFilterExpr {
public:
    // Raises EDatabaseError naming the place of a syntax error.
    explicit TFDFilterExpr(const QString& Text);
    ~TFDFilterExpr();
    TFDFilterExpr(const TFDFilterExpr&) = delete;
    TFDFilterExpr& operator=(const TFDFilterExpr&) = delete;

    // FieldValue answers a field's value by name (it raises for a field the
    // record does not have).
    bool Evaluate(const std::function<QVariant(const QString& Field)>& FieldValue) const;

private:
    std::unique_ptr<TFDFilterNode> FRoot;
};
