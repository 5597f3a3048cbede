// The routines the module calls, by the exact argument types its statements bind.
#include "ServerTest.h"

namespace {

// Checks which SQL routines the database offers, under which exact signatures, and which roles may
// run them. The first test walks a list of signatures, looks each one up on the main connection
// and asks for the execute right on a plant user's connection. The second creates a role outside
// the plant and expects its calls to be refused.
class Objetos : public ServerTest {};

TEST_F(Objetos, EveryCalledRoutineExistsWithItsArgumentsAndPlantUsersMayRunIt)
{
    // to_regprocedure matches on schema, name and input argument types, so the overloads of
    // to_char need an entry each. A parameter added to a routine, even one with a default, changes
    // its signature and fails the lookup here.
    const char *routines[] = {
        "zelta.sysdate()",
        "zelta.to_char(numeric,text,text)",
        "zelta.to_char(double precision,text,text)",
        "zelta.to_char(timestamp without time zone,text,text)",
        "zelta.set_nls_parameters()",
        "zelta.permissao_empresa(numeric)",
        "zelta.horas(interval)",
        "zelta.diferenca_data_hora(timestamp without time zone,timestamp without time zone)",
        "pkg_zelta.set_empresa(numeric)",
        "pkg_zelta.get_empresa()",
        "pkg_erro.mensagem_erro(text)",
        "pkg_rpl.enable_replication_mode()",
        "pkg_rpl.disable_replication_mode()",
        "pkg_inconsistencia_contabil.grava_inconsistencia()",
        "pkg_inconsistencia_contabil.zera_inconsistencia()",
        "pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(numeric)",
        "pkg_historico_horas_tabela_pcp.situacao_historico(numeric)",
        "pkg_historico_horas_tabela_pcp.ativa_desativa(numeric,text,text)",
        "pkg_linha_producao.visualizaopturno(numeric,numeric,text)",
        "pkg_lote_entrada.gera_numero_caixa(numeric)",
        "pkg_lote_entrada.incluir_conta_corrente(timestamp without time zone,text,numeric,numeric,numeric,numeric,text,"
        "numeric,numeric,numeric,numeric,numeric,numeric,numeric,numeric,numeric,numeric,text,text)",
        "pkg_lote_entrada.v_setando_expedido_cancelado()",
        "pkg_item_recepcao_produto.gera_numero_caixa(numeric)",
        "pkg_item_pedido_lote.atualiza_item_pedido(numeric)",
        "pkg_quarteio.gerar_quarteio_automatico(numeric,numeric,numeric,numeric)",
        "pkg_quarteio.estornar_quarteio_automatico(numeric,numeric)",
        "pkg_regra_quarteio_automatico.produto_quarteio_automatico(numeric)",
        "pkg_pallet.desmontar_pallet(numeric,numeric)",
        "pkg_pesagem_desossa.incluir_registros_pallet(numeric,numeric,numeric,numeric,numeric,numeric,text,numeric)",
        "pkg_pesagem_desossa.inserir_registro_capote(numeric)",
        "zelta_ven.peso_bruto_produto(numeric,numeric,numeric,numeric)",
        "zelta_pec.desclassifica_destino_abate(numeric,numeric)",
        "pkg_parametro_balanca_item.setar_porta_serial_balanca(numeric,text)",
        "pkg_layout_exp.setar_data_utilizacao(numeric)",
    };
    // has_function_privilege without a role argument answers for the current user, so it has to
    // run on this connection; a superuser would pass every check.
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    for (const char *r : routines) {
        // to_regprocedure yields NULL for an unknown signature instead of raising, so the loop
        // goes on and reports each missing routine by its text.
        EXPECT_EQ(scalar(std::string("SELECT to_regprocedure('") + r + "') IS NOT NULL"), "t") << r;
        EXPECT_EQ(scalarOn(op, std::string("SELECT has_function_privilege(to_regprocedure('") + r + "'), 'EXECUTE')"), "t")
            << r;
    }
    EXPECT_EQ(scalarOn(op, "SELECT has_table_privilege('zelta.zelta_session', 'SELECT, INSERT, DELETE')"), "t");
    EXPECT_EQ(scalarOn(op, "SELECT has_table_privilege('zelta_pcp.v_hist_bloqueio_lote_entrada', 'SELECT')"), "t");
}

TEST_F(Objetos, PackageRoutinesAreClosedToRolesOutsideThePlant)
{
    // Roles belong to the whole server, not to one database, so this one may remain from an
    // earlier run. CREATE ROLE has no IF NOT EXISTS, hence the block.
    exec("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'visitante_teste') THEN "
         "CREATE ROLE visitante_teste LOGIN PASSWORD 'visitante_teste'; END IF; END $$");
    PGconn *v = connectAs("visitante_teste", "visitante_teste");
    ASSERT_NE(v, nullptr);
    const auto err = errorOf(v, "SELECT pkg_lote_entrada.gera_numero_caixa(1)");
    ASSERT_TRUE(err);
    // The text is checked because a missing line or routine would also give an error; only a
    // refusal of rights counts.
    EXPECT_NE(err->find("permission denied"), std::string::npos) << *err;
    EXPECT_TRUE(errorOf(v, "SELECT * FROM zelta.zelta_session"));
}

} // namespace
