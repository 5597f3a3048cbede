// Every statement of the box confirmation, the recording and the destination
// check prepares against the plant schema, so a misspelt column fails here.

#include "PgTestFixture.h"
#include "database/Query.h"
#include "station/CaixaCompostaLida.h"
#include "station/RegistroPesagem.h"
#include "station/VerificaDestino.h"

#include <gtest/gtest.h>

namespace {

// Hands the server the text of each statement listed in the catalogue and asks only for a prepare,
// so tables, columns and operators are resolved while nothing is executed. One loop runs over name
// and function pairs, and the name is used only to tell which statement failed. A failure does not
// stop the loop, so one run reports every broken statement.
class ConfirmacaoSql : public PgTestFixture {};

TEST_F(ConfirmacaoSql, EveryStatementPrepares)
{
    using namespace RegistroPesagemSql;
    using namespace VerificaDestinoSql;
    const std::pair<const char *, QString (*)()> catalogo[] = {
        {"GravarPeca", GravarPeca},
        {"ReservaNumeros", ReservaNumeros},
        {"RegistroQuarteio", RegistroQuarteio},
        {"EtiquetaExpedida", EtiquetaExpedida},
        {"ProximoNumero", ProximoNumero},
        {"SituacaoTabela", SituacaoTabela},
        {"ProdutoConfirmacao", ProdutoConfirmacao},
        {"GravaLog", RegistroPesagemSql::GravaLog},
        {"AtualizaSituacaoOrdem", AtualizaSituacaoOrdem},
        {"LayoutCampos", LayoutCampos},
        {"ConferenciaCaixa", ConferenciaCaixa},
        {"EtiquetasMaterial", EtiquetasMaterial},
        {"VerificaDestino", VerificaDestino},
        {"RegistroAbate", RegistroAbate},
        {"VerificaPH", VerificaPH},
        {"Desclassificacao", Desclassificacao},
        {"Procedencias", Procedencias},
        {"CarcacaDoQuarteio", CarcacaDoQuarteio},
        {"DesclassificaLote", DesclassificaLote},
        {"CaixaLida", CaixaLida},
        {"CaixaComposta", CaixaCompostaSql::CaixaComposta},
    };
    int n = 0;
    for (const auto &[nome, sql] : catalogo) {
        const auto r = Query::RewriteParams(sql());
        // The name must be new on each pass, record_1, record_2 and so on, because PostgreSQL
        // refuses to prepare a second statement under a name the session already holds. No
        // parameter types are passed, so the server infers them.
        PGresult *res = PQprepare(conn(), ("record_" + std::to_string(++n)).c_str(), r.sql.toUtf8().constData(), 0, nullptr);
        EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << nome << ": " << PQerrorMessage(conn());
        PQclear(res);
    }
}

} // namespace
