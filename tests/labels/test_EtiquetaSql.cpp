// Every statement of the label unit prepares against the plant schema, so a
// misspelt table or column fails here the day it is written.

#include "PgTestFixture.h"
#include "database/Query.h"
#include "labels/EtiquetaSql.h"

#include <gtest/gtest.h>

namespace {

class EtiquetaSqlCatalogo : public PgTestFixture {};

TEST_F(EtiquetaSqlCatalogo, EveryStatementPrepares)
{
    int n = 0;
    for (const auto &[nome, sql] : EtiquetaSql::catalogo()) {
        const auto r = Query::RewriteParams(sql);
        PGresult *res = PQprepare(conn(), ("labels_" + std::to_string(++n)).c_str(), r.sql.toUtf8().constData(), 0, nullptr);
        EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << nome.toStdString() << ": " << PQerrorMessage(conn());
        PQclear(res);
    }
    EXPECT_GT(n, 20);
}

} // namespace
