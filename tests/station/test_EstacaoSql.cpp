// Every statement of the station's statements file prepared against the plant
// schema: a misspelt column or a type mismatch fails here the day it is written.

#include "PgTestFixture.h"

#include "database/Query.h"
#include "station/PesagemDesossaDetalheSql.h"

#include <vector>

namespace {

class EstacaoSql : public PgTestFixture {};

TEST_F(EstacaoSql, EveryCataloguedStatementPrepares)
{
    const auto catalogo = PesagemDesossaDetalheSql::catalogo();
    ASSERT_GT(catalogo.size(), 20);
    PGconn *plant = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(plant, nullptr);
    for (const auto &e : catalogo) {
        SCOPED_TRACE(e.nome);
        const Query::Rewritten r = Query::RewriteParams(e.texto());
        // Repeated slots tested with IS NULL carry text, as the data layer sends them.
        std::vector<Oid> tipos(size_t(r.names.size()), 0);
        tipos.insert(tipos.end(), size_t(r.extra.size()), Oid(25));
        const QByteArray sql = r.sql.toUtf8();
        PGresult *res = PQprepare(plant, "", sql.constData(), int(tipos.size()), tipos.data());
        EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << PQresultErrorMessage(res) << sql.constData();
        PQclear(res);
    }
}

} // namespace
