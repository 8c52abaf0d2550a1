#pragma once
// The plain side of the benchmarks that copy rows between two databases:
// an attachment and statements prepared once straight on the Firebird
// client (not through the program's data layer), the select's row buffers
// handed to the insert as its parameters, so every value is fetched once and
// sent once.
#include <QFile>
#include <QString>
#include <cstdlib>
#include <ibase.h>
#include <stdexcept>
#include <string>
#include <vector>

// R: what the client call answered (0 success).
inline void PlainCopyCheck(ISC_STATUS R, const char* What)
{
    if (R != 0)
        throw std::runtime_error(std::string("firebird: ") + What);
}

// One attachment and one prepared statement straight on the client.
struct TPlainAttach {
    ISC_STATUS_ARRAY S = {};
    isc_db_handle Db = 0;
    explicit TPlainAttach(const QString& Path)
    {
        const QByteArray p = QFile::encodeName(Path);
        std::string dpb;
        dpb += char(isc_dpb_version1);
        dpb += char(isc_dpb_user_name);
        dpb += char(6);
        dpb += "SYSDBA";
        dpb += char(isc_dpb_lc_ctype);
        dpb += char(4);
        dpb += "UTF8";
        PlainCopyCheck(isc_attach_database(S, 0, p.constData(), &Db, short(dpb.size()), dpb.data()), "attach");
    }
    ~TPlainAttach() { isc_detach_database(S, &Db); }
};

inline XSQLDA* PlainCopyDescribe(ISC_STATUS* S, isc_stmt_handle* St, bool Input)
{
    XSQLDA* d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
    d->version = SQLDA_VERSION1;
    d->sqln = 1;
    PlainCopyCheck(Input ? isc_dsql_describe_bind(S, St, 1, d) : isc_dsql_describe(S, St, 1, d), "describe");
    if (d->sqld > d->sqln) {
        const short n = d->sqld;
        std::free(d);
        d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        d->version = SQLDA_VERSION1;
        d->sqln = n;
        PlainCopyCheck(Input ? isc_dsql_describe_bind(S, St, 1, d) : isc_dsql_describe(S, St, 1, d), "describe");
    }
    return d;
}

// Copies the rows of Select from Src into Table of Dst (the columns named
// as the select names them, aliases included), in a transaction of its own
// on each side.
inline int PlainCopy(TPlainAttach& Src, TPlainAttach& Dst, const char* Select, const char* Table)
{
    ISC_STATUS_ARRAY s = {};
    isc_tr_handle trS = 0;
    isc_tr_handle trD = 0;
    PlainCopyCheck(isc_start_transaction(s, &trS, 1, &Src.Db, 0, nullptr), "start");
    PlainCopyCheck(isc_start_transaction(s, &trD, 1, &Dst.Db, 0, nullptr), "start");
    isc_stmt_handle sel = 0;
    isc_stmt_handle ins = 0;
    PlainCopyCheck(isc_dsql_allocate_statement(s, &Src.Db, &sel), "allocate");
    PlainCopyCheck(isc_dsql_allocate_statement(s, &Dst.Db, &ins), "allocate");
    PlainCopyCheck(isc_dsql_prepare(s, &trS, &sel, 0, Select, 3, nullptr), "prepare select");
    XSQLDA* out = PlainCopyDescribe(s, &sel, false);
    std::string cols;
    std::string marks;
    for (int i = 0; i < out->sqld; ++i) {
        cols += (i ? "," : "") + std::string(out->sqlvar[i].aliasname, size_t(out->sqlvar[i].aliasname_length));
        marks += i ? ",?" : "?";
    }
    const std::string insert = std::string("INSERT INTO ") + Table + " (" + cols + ") VALUES (" + marks + ")";
    PlainCopyCheck(isc_dsql_prepare(s, &trD, &ins, 0, insert.c_str(), 3, nullptr), "prepare insert");
    std::vector<std::vector<char>> bufs(size_t(out->sqld));
    std::vector<short> nulls(size_t(out->sqld));
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        bufs[size_t(i)].resize(size_t(v.sqllen) + 2);
        v.sqldata = bufs[size_t(i)].data();
        v.sqlind = &nulls[size_t(i)];
        v.sqltype |= 1;
    }
    PlainCopyCheck(isc_dsql_execute(s, &trS, &sel, 1, nullptr), "execute select");
    int rows = 0;
    while (isc_dsql_fetch(s, &sel, 1, out) == 0) {
        PlainCopyCheck(isc_dsql_execute(s, &trD, &ins, 1, out), "insert");
        ++rows;
    }
    isc_dsql_free_statement(s, &sel, DSQL_drop);
    isc_dsql_free_statement(s, &ins, DSQL_drop);
    std::free(out);
    PlainCopyCheck(isc_commit_transaction(s, &trD), "commit");
    PlainCopyCheck(isc_commit_transaction(s, &trS), "commit");
    return rows;
}

