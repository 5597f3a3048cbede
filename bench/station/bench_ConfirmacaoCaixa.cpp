// One confirmed box from the stable weight to the committed rows: the
// recording of a box of one piece and of three pieces (numbering lock, server
// block per piece, commit) on a fresh database cloned from the test template
// (ENTRADA_TEMPLATE, default entrada_template) on the server the PG* variables
// name, dropped at the end. Besides the time, each case reports the database
// round trips of one box, counted from the client's protocol trace (one per
// Sync or simple Query the client sends). The whole box on the station, from
// the stable reading to the committed row and its label at the printer, is
// BoxConfirmed (bench_Estacao.cpp); this one is its recording part alone.
//
//   bench_station [--benchmark_repetitions=N ...]

#include "../BenchPg.h"
#include "database/Database.h"
#include "station/RegistroPesagem.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using benchpg::connect;
using benchpg::run;

struct Planta {
    std::string nome;
    PGconn *conn = nullptr;
    std::unique_ptr<Database> db;

    Planta()
    {
        const char *t = std::getenv("ENTRADA_TEMPLATE");
        const std::string modelo = t && *t ? t : "entrada_template";
        nome = "entrada_bench_station_" + std::to_string(getpid());
        PGconn *maint = connect("dbname=postgres");
        run(maint, "DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)");
        run(maint, "CREATE DATABASE " + nome + " TEMPLATE " + modelo);
        PQfinish(maint);
        conn = connect("dbname=" + nome);
        run(conn, "INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao)"
                  " VALUES (100, 1, date_trunc('day', now()), 'Desossa')");
        run(conn, "INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao)"
                  " VALUES (1000, 100, 1, date_trunc('day', now()), 'P')");
        run(conn, "INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto)"
                  " VALUES (501, 501, 'Picanha', 10)");
        db = std::make_unique<Database>(QStringLiteral("Bench"));
        db->AttachHandle(conn);
    }
    ~Planta()
    {
        db->DetachHandle();
        PQfinish(conn);
        PGconn *maint = PQconnectdb("dbname=postgres");
        if (PQstatus(maint) == CONNECTION_OK)
            PQclear(PQexec(maint, ("DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)").c_str()));
        PQfinish(maint);
    }
};

Planta &planta()
{
    static Planta p;
    return p;
}

PesagemCaixa caixa(int pecas)
{
    PesagemCaixa c;
    c.idOrdemProducao = 1000;
    c.sequencialProduto = 501;
    c.pesoCaixa = 10.0;
    c.pecas = pecas;
    c.forma = FormaEntrada::Balanca;
    c.nomeTerminal = QStringLiteral("ESTACAO01");
    return c;
}

/// Round trips of one box: frontend Sync and Query messages in the protocol trace.
int idasEVoltas(Planta &p, const PesagemCaixa &c)
{
    char *buf = nullptr;
    size_t tam = 0;
    FILE *f = open_memstream(&buf, &tam);
    PQtrace(p.conn, f);
    PQsetTraceFlags(p.conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    GravaPesagem(*p.db, c);
    PQuntrace(p.conn);
    std::fclose(f);
    int n = 0;
    for (char *linha = std::strtok(buf, "\n"); linha; linha = std::strtok(nullptr, "\n"))
        if (std::strncmp(linha, "F\t", 2) == 0 && (std::strstr(linha, "\tSync") || std::strstr(linha, "\tQuery\t")))
            ++n;
    std::free(buf);
    return n;
}

void BM_GravaCaixa(benchmark::State &state)
{
    Planta &p = planta();
    const PesagemCaixa c = caixa(int(state.range(0)));
    for (auto _ : state) {
        const ResultadoGravacao r = GravaPesagem(*p.db, c);
        if (!r.gravada)
            state.SkipWithError("box not recorded");
    }
    state.counters["round_trips_per_box"] = idasEVoltas(p, c);
}

BENCHMARK(BM_GravaCaixa)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
