/*
 * Turns small parameter structs into rows of the plant tables. Each public method builds a list of
 * default columns, lets junta lay the caller's further columns over it, and hands the result to
 * insere, which writes one row with bound parameters and returns its id. Rows that refer to others
 * need those first: a plan before its orders, an order before its weighings, a station before its
 * scales. Server errors are reported as non-fatal test failures, so a method still returns an id
 * after one.
 */
#include "PlantBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
std::string dataSql(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

std::optional<std::string> ouNulo(const std::string &v)
{
    return v.empty() ? std::nullopt : std::optional<std::string>(v);
}

std::optional<std::string> idOuNulo(long long id)
{
    // Ids start at 1 here, so 0 is free to mean "no reference" and becomes NULL.
    return id ? std::optional<std::string>(std::to_string(id)) : std::nullopt;
}

// A further column named like a default one replaces the default.
void junta(PlantBuilder::Colunas &colunas, const PlantBuilder::Colunas &outras)
{
    for (const auto &o : outras) {
        // Names are compared exactly, case included. A replaced column keeps its position, and one
        // that matches nothing goes to the end.
        auto it = std::find_if(colunas.begin(), colunas.end(), [&](const auto &c) { return c.first == o.first; });
        if (it != colunas.end())
            it->second = o.second;
        else
            colunas.push_back(o);
    }
}
} // namespace

long long PlantBuilder::proximoId(const std::string &tabela, const std::string &colunaId)
{
    // With a highest id of 7 this gives 8, and an empty table gives 1 through COALESCE. Nothing is
    // reserved: a second call before the insert returns the same id.
    const std::string sql = "SELECT COALESCE(MAX(" + colunaId + "), 0) + 1 FROM " + tabela;
    PGresult *r = PQexec(conn_, sql.c_str());
    long long id = 1;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        id = std::stoll(PQgetvalue(r, 0, 0));
    else
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    return id;
}

long long PlantBuilder::insere(const std::string &tabela, const std::string &colunaId, long long id, Colunas colunas)
{
    if (!id)
        id = proximoId(tabela, colunaId);
    // The id goes in as an ordinary column, so `colunas` must not name it again; the server
    // rejects a column listed twice.
    colunas.insert(colunas.begin(), {colunaId, std::to_string(id)});
    std::string nomes, marcas;
    std::vector<const char *> valores;
    for (size_t i = 0; i < colunas.size(); ++i) {
        nomes += (i ? ", " : "") + colunas[i].first;
        // Placeholders count from 1: an origin with a description gives "(id_procedencia,
        // descricao) VALUES ($1, $2)".
        marcas += (i ? ", $" : "$") + std::to_string(i + 1);
        // These pointers refer to the strings inside `colunas`, which must stay unchanged until
        // PQexecParams returns. A null pointer is sent as SQL NULL.
        valores.push_back(colunas[i].second ? colunas[i].second->c_str() : nullptr);
    }
    const std::string sql = "INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + marcas + ")";
    // No parameter types are given, so the server infers them from the target columns and converts
    // the text itself. That lets dates and numbers travel as strings.
    PGresult *r = PQexecParams(conn_, sql.c_str(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    return id;
}

std::string PlantBuilder::dataDoPlano(long long plano)
{
    // The format matches dataSql, so either source can fill the order's date column.
    const std::string sql = "SELECT to_char(data_programacao, 'YYYY-MM-DD') FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = "
                            + std::to_string(plano);
    PGresult *r = PQexec(conn_, sql.c_str());
    std::string dia;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        dia = PQgetvalue(r, 0, 0);
    else
        ADD_FAILURE() << "no plan " << plano << " for the order";
    PQclear(r);
    // Today stands in when the plan was not found, which has already failed the test, and also
    // when the plan's date is NULL, which has not.
    return dia.empty() ? dataSql(QDate::currentDate()) : dia;
}

long long PlantBuilder::plano(const Plano &p)
{
    // The id is settled before the insert because the default description and the history row both
    // use it.
    const long long id = p.id ? p.id : proximoId("zelta_pcp.tabela_pcp", "id_tabela_pcp");
    Colunas c{{"id_linha_producao", std::to_string(p.linha)},
              {"data_programacao", dataSql(p.dia)},
              {"descricao", p.descricao.empty() ? "Plano " + std::to_string(id) : p.descricao},
              {"operacao", ouNulo(p.operacao)},
              {"prioridade", std::to_string(p.prioridade)}};
    junta(c, p.outras);
    insere("zelta_pcp.tabela_pcp", "id_tabela_pcp", id, c);
    // Written after the plan row it points to. Its own id of 0 makes insere pick the next one, and
    // the text "now" is left for the server to turn into the current time.
    if (!p.historico.empty())
        insere("zelta_pcp.historico_horas_tabela_pcp", "id_historico_horas_tabela_pcp", 0,
               {{"id_tabela_pcp", std::to_string(id)}, {"situacao", p.historico}, {"data_inicio", "now"}});
    return id;
}

long long PlantBuilder::produto(const Produto &p)
{
    // Needed early because an empty code defaults to this id.
    const long long id = p.id ? p.id : proximoId("zelta_ven.produto", "sequencial_produto");
    Colunas c{{"codigo_produto", p.codigo.empty() ? std::to_string(id) : p.codigo},
              {"descricao", p.descricao},
              {"codigo_unidade_medida", ouNulo(p.unidade)}};
    junta(c, p.outras);
    return insere("zelta_ven.produto", "sequencial_produto", id, c);
}

long long PlantBuilder::procedencia(const std::string &descricao, long long id)
{
    return insere("zelta_pcp.procedencia", "id_procedencia", id, {{"descricao", descricao}});
}

long long PlantBuilder::ordem(const Ordem &o)
{
    long long origem = o.procedencia;
    if (!origem) {
        PGresult *r = PQexec(conn_, "SELECT MIN(id_procedencia) FROM zelta_pcp.procedencia");
        // MIN over an empty table still returns one row, holding NULL, so the null test is what
        // detects a plant without origins.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && !PQgetisnull(r, 0, 0))
            origem = std::stoll(PQgetvalue(r, 0, 0));
        PQclear(r);
        if (!origem)
            origem = procedencia();
    }
    const long long id = o.id ? o.id : proximoId("zelta_pcp.ordem_producao", "id_ordem_producao");
    Colunas c{{"id_tabela_pcp", std::to_string(o.plano)},
              {"id_procedencia", std::to_string(origem)},
              {"codigo_empresa", "1"},
              {"data", o.dia ? dataSql(*o.dia) : dataDoPlano(o.plano)},
              {"quantidade", ouNulo(o.quantidade)},
              {"situacao", o.situacao},
              {"codigo_unidade_medida", ouNulo(o.unidade)},
              {"sequencial_produto", idOuNulo(o.produto)},
              {"observacao", o.observacao.empty() ? "Obs " + std::to_string(id) : o.observacao},
              {"placa", ouNulo(o.placa)}};
    junta(c, o.outras);
    return insere("zelta_pcp.ordem_producao", "id_ordem_producao", id, c);
}

long long PlantBuilder::pesagem(const Pesagem &p)
{
    // The order id is sent as it stands, so 0 goes in as 0 and not as NULL, unlike the product's.
    Colunas c{{"id_ordem_producao", std::to_string(p.ordem)},
              {"peso", ouNulo(p.peso)},
              {"sequencial_produto", idOuNulo(p.produto)},
              {"data_movimento", ouNulo(p.dataMovimento)},
              {"nome_terminal", ouNulo(p.terminal)}};
    junta(c, p.outras);
    return insere("zelta_pec.pesagem_desossa", "id_pesagem_desossa", p.id, c);
}

long long PlantBuilder::estacao(const Estacao &e)
{
    Colunas c{{"codigo_empresa", "1"},
              {"estacao", e.estacao},
              {"nome_alias", ouNulo(e.alias)},
              {"numero_decimais", ouNulo(e.decimais)}};
    junta(c, e.outras);
    // No default here depends on the id, so a 0 can be left for insere to resolve.
    return insere("zelta_pcp.parametro_balanca", "id_parametro_balanca", e.id, c);
}

long long PlantBuilder::balanca(const Balanca &b)
{
    Colunas c{{"id_parametro_balanca", std::to_string(b.estacao)},
              {"descricao", ouNulo(b.descricao)},
              {"padrao", b.padrao ? "1" : "0"},
              {"porta", ouNulo(b.porta)},
              {"comunicacao", b.ip.empty() ? "S" : "I"}};
    // Without an ip both columns are left out of the INSERT, so they take the table's own defaults
    // instead of an explicit NULL.
    if (!b.ip.empty()) {
        c.push_back({"ip", b.ip});
        c.push_back({"ip_porta", std::to_string(b.ipPorta)});
    }
    junta(c, b.outras);
    return insere("zelta_pcp.parametro_balanca_item", "id_parametro_balanca_item", b.id, c);
}

long long PlantBuilder::layout(const Layout &l)
{
    // The statement is stored as a bound value, so quotes inside it need no escaping.
    Colunas c{{"descricao", ouNulo(l.descricao)}, {"sql", ouNulo(l.sql)}, {"layout_etiqueta", ouNulo(l.codigo)}};
    junta(c, l.outras);
    return insere("zelta_ven.layout_exp", "id_layout_exp", l.id, c);
}
