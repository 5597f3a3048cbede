// Every catalogued statement of the module prepared against the plant schema:
// a misspelt column or table fails here the day it is written. A subsystem
// with its own statement file adds its catalogue to the list below.

#include "PgTestFixture.h"

#include "database/Query.h"
#include "orders/PesagemDesossaSql.h"

#include <vector>

namespace {

using Catalogo = std::vector<std::pair<QString, QStringList>>;

Catalogo todosOsCatalogos()
{
    Catalogo todos;
    for (const Catalogo &c : {PesagemDesossaSql::Catalogo()})
        todos.insert(todos.end(), c.begin(), c.end());
    return todos;
}

class Statements : public PgTestFixture {};

TEST_F(Statements, EveryCataloguedStatementPreparesOnThePlantSchema)
{
    const Catalogo catalogo = todosOsCatalogos();
    ASSERT_FALSE(catalogo.empty());
    PGconn *plant = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(plant, nullptr);
    for (const auto &[nome, linhas] : catalogo) {
        SCOPED_TRACE(nome.toStdString());
        const Query::Rewritten r = Query::RewriteParams(linhas.join(QLatin1Char('\n')));
        // Repeated slots tested with IS NULL carry text, as the data layer sends them.
        std::vector<Oid> tipos(size_t(r.names.size()), 0);
        tipos.insert(tipos.end(), size_t(r.extra.size()), Oid(25));
        const QByteArray sql = r.sql.toUtf8();
        PGresult *res = PQprepare(plant, "", sql.constData(), int(tipos.size()), tipos.data());
        EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << PQresultErrorMessage(res) << sql.constData();
        PQclear(res);
    }
}

TEST_F(Statements, AMisspeltColumnFailsToPrepare)
{
    const QStringList errada = PesagemDesossaSql::Linhas(R"SQL(
SELECT ID_ORDEM_PRODUCAO, SITUACAO_ERRADA
  FROM ZELTA_PCP.ORDEM_PRODUCAO
 WHERE ID_ORDEM_PRODUCAO = :ID
)SQL");
    const Query::Rewritten r = Query::RewriteParams(errada.join(QLatin1Char('\n')));
    PGresult *res = PQprepare(conn(), "", r.sql.toUtf8().constData(), 0, nullptr);
    EXPECT_EQ(PQresultStatus(res), PGRES_FATAL_ERROR);
    EXPECT_STREQ(PQresultErrorField(res, PG_DIAG_SQLSTATE), "42703");
    PQclear(res);
}

} // namespace
