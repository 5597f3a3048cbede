// Statement costs on the local socket: one round trip, opening a 10,000-row
// dataset, and the named-parameter rewrite alone. The server is the one the
// standard PG* variables name (database ENTRADA_BENCH_DB, default postgres).

#include "database/Database.h"
#include "database/Query.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

struct Session {
    Session()
    {
        const char *db = std::getenv("ENTRADA_BENCH_DB");
        handle = PQconnectdb((std::string("dbname=") + (db && *db ? db : "postgres")).c_str());
        database.AttachHandle(PQstatus(handle) == CONNECTION_OK ? handle : nullptr);
    }
    ~Session()
    {
        database.DetachHandle();
        PQfinish(handle);
    }
    PGconn *handle;
    Database database{QStringLiteral("Bench_Base")};
};

bool ready(benchmark::State &state, Session &s)
{
    if (s.database.Connected())
        return true;
    state.SkipWithError("no database: start it with scripts/db.sh and export PGHOST PGPORT PGUSER");
    return false;
}

void BM_RoundTrip(benchmark::State &state)
{
    Session s;
    if (!ready(state, s))
        return;
    for (auto _ : state) {
        Query q(s.database);
        q.SQL << QStringLiteral("select :id::int + 1 as n");
        q.ParamByName(QStringLiteral("id")).AsInteger(41);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("N")).AsInteger());
    }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

void BM_Open10000Rows(benchmark::State &state)
{
    Session s;
    if (!ready(state, s))
        return;
    for (auto _ : state) {
        Query q(s.database);
        q.SQL << QStringLiteral("select g id_pesagem, (g * 1.125)::numeric(15,3) peso,")
              << QStringLiteral("       'CAIXA ' || g descricao, timestamp '2026-12-15 08:00' + g * interval '1 s' data_hora")
              << QStringLiteral("  from generate_series(1, :n) g");
        q.ParamByName(QStringLiteral("n")).AsInteger(10000);
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Open10000Rows)->Unit(benchmark::kMillisecond);

void BM_ParameterRewrite(benchmark::State &state)
{
    const QString sql = QStringLiteral(
        "SELECT P.ID_PESAGEM_DESOSSA, P.PESO_LIQUIDO::numeric(15,3), 'texto :nao' AS \"Obs:x\"\n"
        "  FROM ZELTA_PEC.PESAGEM_DESOSSA P -- :comentario\n"
        " WHERE P.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
        "   AND P.ESTACAO = :ESTACAO /* ClausulaIN */\n"
        "   AND (:ID_PRODUTO IS NULL OR P.CODIGO_PRODUTO = :ID_PRODUTO)\n"
        "   AND P.DATA_MOVIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
        " ORDER BY P.ID_PESAGEM_DESOSSA DESC");
    for (auto _ : state)
        benchmark::DoNotOptimize(Query::RewriteParams(sql));
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
}
BENCHMARK(BM_ParameterRewrite);

} // namespace

BENCHMARK_MAIN();
