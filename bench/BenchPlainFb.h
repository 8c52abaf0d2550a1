#pragma once
// The plain SQL side of a benchmark: one statement prepared once straight
// through the Firebird client on an attachment of its own (not through the
// program's data layer), executed per pass with every value of every row
// fetched and read once.
#include <QFile>
#include <QList>
#include <QPair>
#include <QVariant>
#include <algorithm>
#include <QString>
#include <cstdint>
#include <cstring>
#include <ibase.h>
#include <stdexcept>
#include <string>
#include <vector>

class TBenchPlainFb {
public:
    TBenchPlainFb(const QString& DatabasePath, const char* Sql)
    {
        const QByteArray path = QFile::encodeName(DatabasePath);
        std::string dpb;
        dpb += char(isc_dpb_version1);
        auto add = [&dpb](char Tag, const char* Value) {
            dpb += Tag;
            dpb += char(std::strlen(Value));
            dpb += Value;
        };
        add(isc_dpb_user_name, "SYSDBA");
        add(isc_dpb_lc_ctype, "UTF8");
        Check(isc_attach_database(S, 0, path.constData(), &Db, short(dpb.size()), dpb.data()), "attach");
        static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        Check(isc_start_transaction(S, &Tr, 1, &Db, short(sizeof tpb), tpb), "start");
        Check(isc_dsql_allocate_statement(S, &Db, &St), "allocate");
        Out = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
        Out->version = SQLDA_VERSION1;
        Out->sqln = 1;
        Check(isc_dsql_prepare(S, &Tr, &St, 0, Sql, 3, Out), "prepare");
        if (Out->sqld > Out->sqln) {
            const short n = Out->sqld;
            std::free(Out);
            Out = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
            Out->version = SQLDA_VERSION1;
            Out->sqln = n;
            Check(isc_dsql_describe(S, &St, 1, Out), "describe");
        }
        // one buffer per column, with its null indicator
        Bufs.resize(std::size_t(Out->sqld));
        Nulls.resize(std::size_t(Out->sqld));
        for (int i = 0; i < Out->sqld; ++i) {
            XSQLVAR& v = Out->sqlvar[i];
            Bufs[std::size_t(i)].resize(std::size_t(v.sqllen) + 2);
            v.sqldata = Bufs[std::size_t(i)].data();
            v.sqlind = &Nulls[std::size_t(i)];
        }
    }
    ~TBenchPlainFb()
    {
        if (St)
            isc_dsql_free_statement(S, &St, DSQL_drop);
        if (Tr)
            isc_commit_transaction(S, &Tr);
        if (Db)
            isc_detach_database(S, &Db);
        std::free(Out);
    }
    TBenchPlainFb(const TBenchPlainFb&) = delete;
    TBenchPlainFb& operator=(const TBenchPlainFb&) = delete;

    // One pass: the rows fetched; Sum collects every value read.
    int64_t Pass(int64_t& Sum)
    {
        Check(isc_dsql_execute(S, &Tr, &St, 3, nullptr), "execute");
        int64_t rows = 0;
        ISC_STATUS rc;
        while ((rc = isc_dsql_fetch(S, &St, 1, Out)) == 0) {
            ++rows;
            for (int i = 0; i < Out->sqld; ++i) {
                const XSQLVAR& v = Out->sqlvar[i];
                if (Nulls[std::size_t(i)] < 0)
                    continue;
                switch (v.sqltype & ~1) {
                case SQL_VARYING: Sum += *reinterpret_cast<const short*>(v.sqldata); break;
                case SQL_TEXT: Sum += v.sqllen; break;
                case SQL_SHORT: Sum += *reinterpret_cast<const short*>(v.sqldata); break;
                case SQL_LONG: Sum += *reinterpret_cast<const ISC_LONG*>(v.sqldata); break;
                case SQL_INT64: Sum += *reinterpret_cast<const ISC_INT64*>(v.sqldata); break;
                case SQL_DOUBLE: Sum += int64_t(*reinterpret_cast<const double*>(v.sqldata)); break;
                default: Sum += v.sqldata[0]; break;
                }
            }
        }
        if (rc != 100)
            Check(1, "fetch");
        Check(isc_dsql_free_statement(S, &St, DSQL_close), "close");
        return rows;
    }

private:
    ISC_STATUS_ARRAY S = {};
    isc_db_handle Db = 0;
    isc_tr_handle Tr = 0;
    isc_stmt_handle St = 0;
    XSQLDA* Out = nullptr;
    std::vector<std::vector<char>> Bufs;
    std::vector<short> Nulls;

    void Check(ISC_STATUS Failed, const char* What)
    {
        if (!Failed)
            return;
        char text[512] = {};
        const ISC_STATUS* p = S;
        std::string msg = std::string("plain SQL pass: ") + What;
        while (fb_interpret(text, sizeof text, &p))
            msg += std::string(": ") + text;
        throw std::runtime_error(msg);
    }
};

// A statement of the program's with its named parameters (":NAME") written
// into the text as literals, for a plain pass over the same rows: numbers
// as they are, anything else quoted. Longer names first, so that :A does
// not eat the start of :AB.
inline QByteArray BenchPlainSqlText(QString Sql, QList<QPair<QString, QVariant>> Params)
{
    std::sort(Params.begin(), Params.end(),
              [](const auto& A, const auto& B) { return A.first.size() > B.first.size(); });
    for (const auto& [name, value] : Params) {
        QString literal;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Double: literal = value.toString(); break;
        default: literal = QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        }
        Sql.replace(QLatin1Char(':') + name, literal);
    }
    return Sql.toUtf8();
}
