/*
 * Parses a filter text once into a tree of nodes and evaluates that tree against the field values
 * a callback supplies. The constructor of TFDFilterExpr runs a recursive-descent parser that looks
 * one token ahead, with one level each for OR, AND, NOT, comparison and operand. Evaluate then
 * walks the tree through FDFilterTruth and FDFilterValue, which call each other. Field names are
 * not checked while parsing; they reach the callback only when evaluation gets to them. A syntax
 * error raises EDatabaseError from the constructor.
 */
#include "platform/db/FDFilter.h"

#include "platform/db/FDError.h"

#include <vector>

// One node of a parsed filter: a value (field, literal, list) or an
// operation on its children.
class TFDFilterNode {
public:
    enum Kind { Field, Literal, List, Or, And, Not, Cmp, In, IsNull };
    Kind K = Literal;
    QString Op;      // comparison operator of Cmp; "NOT" for IS NOT NULL
    QString Name;    // field name of Field
    QVariant Value;  // literal
    // Operands in source order: two for Or, And and Cmp, one for Not and IsNull; In has the tested
    // value first, then the list items.
    std::vector<std::unique_ptr<TFDFilterNode>> Kids;
};

namespace {

struct TFDFilterToken {
    enum Type { End, Ident, Number, Text, Symbol } T = End;
    QString S;
    int Pos = 0;
};

class TFDFilterParser {
public:
    // Reads the first token: a Parse method expects FTok on the token it has to judge and leaves
    // it on the first one it did not use.
    explicit TFDFilterParser(const QString& text) : FText(text) { Advance(); }

    std::unique_ptr<TFDFilterNode> ParseAll()
    {
        auto n = ParseOr();
        if (FTok.T != TFDFilterToken::End)
            Fail();
        return n;
    }

private:
    const QString& FText;
    int FPos = 0;
    TFDFilterToken FTok;

    [[noreturn]] void Fail() const
    {
        // Pos counts from 0, the message from 1. The filter text is filled in last, so a %1 inside
        // it is not taken for a placeholder.
        throw EDatabaseError(QStringLiteral("フィルタ式の %1 文字目に誤りがあります: %2").arg(FTok.Pos + 1).arg(FText));
    }

    bool IsWord(const char* w) const
    {
        return FTok.T == TFDFilterToken::Ident && FTok.S.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(const char* s) const { return FTok.T == TFDFilterToken::Symbol && FTok.S == QLatin1String(s); }

    void Advance()
    {
        while (FPos < FText.size() && FText.at(FPos).isSpace())
            ++FPos;
        FTok = TFDFilterToken{};
        // Set before scanning, so that an error inside the token, such as a missing closing quote,
        // points at its start.
        FTok.Pos = FPos;
        if (FPos >= FText.size())
            return;
        const QChar c = FText.at(FPos);
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = FPos;
            while (FPos < FText.size() && (FText.at(FPos).isLetterOrNumber() || FText.at(FPos) == QLatin1Char('_') || FText.at(FPos) == QLatin1Char('.')))
                ++FPos;
            FTok.T = TFDFilterToken::Ident;
            FTok.S = FText.mid(start, FPos - start);
            return;
        }
        // A minus counts only as the sign of a digit right after it; there is no arithmetic.
        // Points are collected freely, and a number like 1.2.3 fails in ParseOperand when it is
        // converted.
        if (c.isDigit() || (c == QLatin1Char('-') && FPos + 1 < FText.size() && FText.at(FPos + 1).isDigit())) {
            const int start = FPos++;
            while (FPos < FText.size() && (FText.at(FPos).isDigit() || FText.at(FPos) == QLatin1Char('.')))
                ++FPos;
            FTok.T = TFDFilterToken::Number;
            FTok.S = FText.mid(start, FPos - start);
            return;
        }
        if (c == QLatin1Char('\'')) {
            QString s;
            ++FPos;
            for (;;) {
                if (FPos >= FText.size())
                    Fail();
                if (FText.at(FPos) == QLatin1Char('\'')) {
                    // A doubled quote stands for one: 'it''s' gives it's.
                    if (FPos + 1 < FText.size() && FText.at(FPos + 1) == QLatin1Char('\'')) {
                        s += QLatin1Char('\'');
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                s += FText.at(FPos++);
            }
            FTok.T = TFDFilterToken::Text;
            FTok.S = s;
            return;
        }
        // Two-character operators are tried first, otherwise <= would be read as < and then =. The
        // spelling != is stored as <>, so evaluation knows only one.
        static const char* const two[] = {"<>", "<=", ">=", "!="};
        for (const char* t : two)
            if (FText.mid(FPos, 2) == QLatin1String(t)) {
                FTok.T = TFDFilterToken::Symbol;
                FTok.S = QLatin1String(t) == QLatin1String("!=") ? QStringLiteral("<>") : QString::fromLatin1(t);
                FPos += 2;
                return;
            }
        if (QStringLiteral("=<>(),").contains(c)) {
            FTok.T = TFDFilterToken::Symbol;
            FTok.S = QString(c);
            ++FPos;
            return;
        }
        Fail();
    }

    static std::unique_ptr<TFDFilterNode> Make(TFDFilterNode::Kind k)
    {
        auto n = std::make_unique<TFDFilterNode>();
        n->K = k;
        return n;
    }

    // Groups from the left: A OR B OR C becomes (A OR B) OR C, so an Or node has exactly two
    // children. Each side is read by ParseAnd, which makes AND bind tighter: A OR B AND C means A
    // OR (B AND C).
    std::unique_ptr<TFDFilterNode> ParseOr()
    {
        auto left = ParseAnd();
        while (IsWord("OR")) {
            Advance();
            auto n = Make(TFDFilterNode::Or);
            n->Kids.push_back(std::move(left));
            n->Kids.push_back(ParseAnd());
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<TFDFilterNode> ParseAnd()
    {
        auto left = ParseNot();
        while (IsWord("AND")) {
            Advance();
            auto n = Make(TFDFilterNode::And);
            n->Kids.push_back(std::move(left));
            n->Kids.push_back(ParseNot());
            left = std::move(n);
        }
        return left;
    }

    // NOT takes in the whole comparison after it but stops before AND: NOT A = 1 AND B = 2 means
    // (NOT A = 1) AND B = 2.
    std::unique_ptr<TFDFilterNode> ParseNot()
    {
        if (IsWord("NOT")) {
            Advance();
            auto n = Make(TFDFilterNode::Not);
            n->Kids.push_back(ParseNot());
            return n;
        }
        return ParseCmp();
    }

    // Reads an operand and what may follow it: an operator with a second operand, IN or NOT IN
    // with a list, or IS NULL or IS NOT NULL. With none of these the operand itself is the
    // condition. Comparisons do not chain: A = B = C stops at the second = and ParseAll refuses
    // it.
    std::unique_ptr<TFDFilterNode> ParseCmp()
    {
        auto left = ParseOperand();
        if (FTok.T == TFDFilterToken::Symbol && !IsSymbol("(") && !IsSymbol(")") && !IsSymbol(",")) {
            auto n = Make(TFDFilterNode::Cmp);
            n->Op = FTok.S;
            Advance();
            n->Kids.push_back(std::move(left));
            n->Kids.push_back(ParseOperand());
            return n;
        }
        bool negate = false;
        if (IsWord("NOT")) {
            negate = true;
            Advance();
            if (!IsWord("IN"))
                Fail();
        }
        if (IsWord("IN")) {
            Advance();
            if (!IsSymbol("("))
                Fail();
            Advance();
            auto n = Make(TFDFilterNode::In);
            n->Kids.push_back(std::move(left));
            for (;;) {
                // At least one item is required: for IN () ParseOperand meets the closing bracket
                // and fails.
                n->Kids.push_back(ParseOperand());
                if (IsSymbol(",")) {
                    Advance();
                    continue;
                }
                if (!IsSymbol(")"))
                    Fail();
                Advance();
                break;
            }
            if (!negate)
                return n;
            auto no = Make(TFDFilterNode::Not);
            no->Kids.push_back(std::move(n));
            return no;
        }
        if (IsWord("IS")) {
            Advance();
            auto n = Make(TFDFilterNode::IsNull);
            if (IsWord("NOT")) {
                n->Op = QStringLiteral("NOT");
                Advance();
            }
            if (!IsWord("NULL"))
                Fail();
            Advance();
            n->Kids.push_back(std::move(left));
            return n;
        }
        return left;
    }

    std::unique_ptr<TFDFilterNode> ParseOperand()
    {
        if (IsSymbol("(")) {
            Advance();
            // Starting again at the lowest precedence lets brackets hold a whole condition, as in
            // (A = 1 OR B = 2) AND C = 3, as well as a single value.
            auto n = ParseOr();
            if (!IsSymbol(")"))
                Fail();
            Advance();
            return n;
        }
        if (FTok.T == TFDFilterToken::Number) {
            auto n = Make(TFDFilterNode::Literal);
            bool ok = false;
            // With a point it is a double, otherwise a 64-bit integer; a whole number too large
            // for that clears ok and is refused.
            n->Value = FTok.S.contains(QLatin1Char('.')) ? QVariant(FTok.S.toDouble(&ok)) : QVariant(FTok.S.toLongLong(&ok));
            if (!ok)
                Fail();
            Advance();
            return n;
        }
        if (FTok.T == TFDFilterToken::Text) {
            auto n = Make(TFDFilterNode::Literal);
            n->Value = FTok.S;
            Advance();
            return n;
        }
        // The keywords are reserved in any letter case, so a field with one of these names cannot
        // be written in a filter.
        if (FTok.T == TFDFilterToken::Ident && !IsWord("AND") && !IsWord("OR") && !IsWord("NOT") && !IsWord("IN")
            && !IsWord("IS") && !IsWord("NULL")) {
            auto n = Make(TFDFilterNode::Field);
            n->Name = FTok.S;
            Advance();
            return n;
        }
        if (IsWord("NULL")) {
            Advance();
            return Make(TFDFilterNode::Literal); // a NULL value
        }
        Fail();
    }
};

// -1, 0, 1; nullopt-like 2 when the values do not compare (NULL, not a number).
int FDFilterCompare(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return 2;
    // One number is enough to compare both sides as numbers: the text '10' against 9 gives 1,
    // whereas the texts '10' and '9' compare by character, case-sensitively, and give -1.
    if (FDIsNumberValue(a) || FDIsNumberValue(b)) {
        bool oka = false, okb = false;
        const double x = a.toString().trimmed().toDouble(&oka);
        const double y = b.toString().trimmed().toDouble(&okb);
        if (!oka || !okb)
            return 2;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QVariant FDFilterValue(const TFDFilterNode& n, const std::function<QVariant(const QString&)>& field);

// The logic has two values, not the three of SQL: a comparison with NULL is plainly false, and NOT
// turns that into true. With A NULL, A <> 1 is false but NOT A = 1 is true.
bool FDFilterTruth(const TFDFilterNode& n, const std::function<QVariant(const QString&)>& field)
{
    switch (n.K) {
    case TFDFilterNode::Or:
        // Once the left side decides, the right one is skipped and its fields are not asked for.
        return FDFilterTruth(*n.Kids[0], field) || FDFilterTruth(*n.Kids[1], field);
    case TFDFilterNode::And:
        return FDFilterTruth(*n.Kids[0], field) && FDFilterTruth(*n.Kids[1], field);
    case TFDFilterNode::Not:
        return !FDFilterTruth(*n.Kids[0], field);
    case TFDFilterNode::Cmp: {
        const int c = FDFilterCompare(FDFilterValue(*n.Kids[0], field), FDFilterValue(*n.Kids[1], field));
        if (c == 2)
            return false;
        if (n.Op == QLatin1String("="))
            return c == 0;
        if (n.Op == QLatin1String("<>"))
            return c != 0;
        if (n.Op == QLatin1String("<"))
            return c < 0;
        if (n.Op == QLatin1String(">"))
            return c > 0;
        if (n.Op == QLatin1String("<="))
            return c <= 0;
        // Only >= is left; the parser lets no other operator reach this point.
        return c >= 0;
    }
    case TFDFilterNode::In: {
        const QVariant v = FDFilterValue(*n.Kids[0], field);
        // Items start at 1, after the tested value. When that value is NULL nothing matches, so IN
        // is false and NOT IN is true.
        for (std::size_t i = 1; i < n.Kids.size(); ++i)
            if (FDFilterCompare(v, FDFilterValue(*n.Kids[i], field)) == 0)
                return true;
        return false;
    }
    case TFDFilterNode::IsNull: {
        const bool isNull = FDFilterValue(*n.Kids[0], field).isNull();
        return n.Op.isEmpty() ? isNull : !isNull;
    }
    default: {
        // A bare field or literal as a condition: NULL is false, a number is true unless it is 0,
        // and other values follow QVariant::toBool, where the texts 0 and false count as false.
        const QVariant v = FDFilterValue(n, field);
        if (v.isNull())
            return false;
        if (FDIsNumberValue(v))
            return v.toDouble() != 0;
        return v.toBool();
    }
    }
}

QVariant FDFilterValue(const TFDFilterNode& n, const std::function<QVariant(const QString&)>& field)
{
    if (n.K == TFDFilterNode::Field)
        return field(n.Name);
    if (n.K == TFDFilterNode::Literal)
        return n.Value;
    return FDFilterTruth(n, field);
}

} // namespace

bool FDIsNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The parser is a temporary that refers to Text only during this initializer; the nodes keep their
// own strings, so the tree does not depend on Text afterwards.
TFDFilterExpr::TFDFilterExpr(const QString& Text) : FRoot(TFDFilterParser(Text).ParseAll()) {}

TFDFilterExpr::~TFDFilterExpr() = default;

bool TFDFilterExpr::Evaluate(const std::function<QVariant(const QString& Field)>& FieldValue) const
{
    return FDFilterTruth(*FRoot, FieldValue);
}
