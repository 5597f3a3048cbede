// Production packages: plan history and situation, line visibility, box numbers, stock
// ledger, carcass quarters, pallets, station scale port, lot block messages.
#include "PlantBuilder.h"
#include "ServerTest.h"

namespace {

class Producao : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        exec("SET zelta.sysdate_fixa = '2026-12-15 08:00:00'");
        PlantBuilder planta(conn());
        planta.produto({.id = 10, .codigo = "1010", .descricao = "Contrafile"});
        planta.plano({.id = 100, .linha = 1, .dia = QDate(2026, 12, 15), .descricao = "Desossa do dia"});
    }
    std::string situacao() { return scalar("SELECT pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(100)"); }
    // Returns the letter of the plan's running state. Before the first start the server gives
    // NULL, which the tests check with isNull instead.
    std::string historico() { return scalar("SELECT pkg_historico_horas_tabela_pcp.situacao_historico(100)"); }
    // Starts the kind tipo when motivo is NULL and stops it when a reason is given; E is the entry
    // and S the output. The result is the state afterwards: E or S for one running, A for both, D
    // for none. motivo goes into the SQL as it stands, so a reason needs its own quotes, as in
    // "'Parada'".
    std::string alterna(const std::string &tipo, const std::string &motivo = "NULL")
    {
        return scalar("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(100, " + motivo + ", '" + tipo + "')");
    }
};

TEST_F(Producao, PlanHistory_StartStopEntryAndOutputDriveSituationAndCode)
{
    EXPECT_EQ(situacao(), "Programada");
    EXPECT_TRUE(isNull("SELECT pkg_historico_horas_tabela_pcp.situacao_historico(100)"));

    EXPECT_EQ(alterna("E"), "E");
    EXPECT_EQ(situacao(), "Iniciada");
    EXPECT_EQ(historico(), "E");

    // Starting the output while the entry runs gives A, both together.
    EXPECT_EQ(alterna("S"), "A");
    EXPECT_EQ(historico(), "A");

    // Ending the entry leaves the output running, with the reason on the closed period.
    EXPECT_EQ(alterna("E", "'Produção Finalizada'"), "S");
    EXPECT_EQ(historico(), "S");
    EXPECT_EQ(situacao(), "Iniciada");
    // Each change closes the current period and opens another. The reason is stored on the period
    // that ends, here the one with code A.
    EXPECT_EQ(scalar("SELECT motivo_parada || ' ' || data_fim FROM zelta_pcp.historico_horas_tabela_pcp "
                     "WHERE id_tabela_pcp = 100 AND situacao = 'A'"),
              "Produção Finalizada 2026-12-15 08:00:00");
    // Only the new S period is open; two open periods would make the plan's current state
    // ambiguous.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 100 AND data_fim IS NULL"),
              "1");

    // Stopping the last running side closes its period and opens none. The plan still counts as
    // started, because it has a history.
    EXPECT_EQ(alterna("S", "'Fim do turno'"), "D");
    EXPECT_EQ(historico(), "D");
    EXPECT_EQ(situacao(), "Iniciada");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 100 AND data_fim IS NULL"),
              "0");

    // The closing date outweighs the history: the situation changes although no period was added,
    // and further starts are refused.
    exec("UPDATE zelta_pcp.tabela_pcp SET data_encerramento = '2026-12-15 18:00' WHERE id_tabela_pcp = 100");
    EXPECT_EQ(situacao(), "Encerrada");
    EXPECT_EQ(errorOf("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(100, NULL, 'E')").value_or(""),
              "A O.P. 100 está encerrada.");
}

TEST_F(Producao, PlanHistory_StoppingWhatAnotherProgramStoppedChangesNothing)
{
    EXPECT_EQ(alterna("E"), "E");
    EXPECT_EQ(alterna("E", "'Produção Finalizada'"), "D");
    // A second "end of entry" that crossed the first must not start the plan again.
    EXPECT_EQ(alterna("E", "'Produção Finalizada'"), "D");
    // The output never ran, so stopping it is no error and returns the unchanged state D.
    EXPECT_EQ(alterna("S", "'Parada'"), "D");
    // The one row is the entry period from the first call; the repeated stops added nothing.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.historico_horas_tabela_pcp"), "1");
    // Starting what runs already changes nothing either.
    EXPECT_EQ(alterna("E"), "E");
    EXPECT_EQ(alterna("E"), "E");
    // One more row for the restart and none for the repeated start.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.historico_horas_tabela_pcp"), "2");
}

TEST_F(Producao, PlanHistory_RefusesUnknownPlanOrKindAndSkipsIdsLoadedByHand)
{
    // Reading an unknown plan gives NULL, but switching it is an error, so a wrong id cannot pass
    // for a change.
    EXPECT_TRUE(isNull("SELECT pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(999)"));
    EXPECT_EQ(errorOf("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(999, NULL, 'E')").value_or(""),
              "O.P. 999 não encontrada.");
    EXPECT_TRUE(errorOf("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(100, NULL, 'X')"));

    // Demo and migrated plants load history rows with their own ids.
    exec("INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao) VALUES (101, 1, '2026-12-15')");
    // Ids 1 and 2 are taken without going through the server's own numbering, so the next start
    // has to find a free id instead of failing on a duplicate key.
    exec("INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio) "
         "VALUES (1, 101, 'A', '2026-12-15 06:00'), (2, 101, 'A', '2026-12-14 06:00')");
    EXPECT_EQ(alterna("E"), "E");
    // The two loaded rows plus the new one.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.historico_horas_tabela_pcp"), "3");
}

// Three answers are possible: 1 on the plan's own line, 0 on another line and NULL for an unknown
// plan.
TEST_F(Producao, VisualizaOpTurno_PlanShownOnItsOwnLineOnly)
{
    EXPECT_EQ(scalar("SELECT pkg_linha_producao.visualizaopturno(100, 1, 'M')"), "1");
    EXPECT_EQ(scalar("SELECT pkg_linha_producao.visualizaopturno(100, 2, 'M')"), "0");
    EXPECT_TRUE(isNull("SELECT pkg_linha_producao.visualizaopturno(999, 1, 'M')"));
}

TEST_F(Producao, GeraNumeroCaixa_CompanyFormatAndTheLineIdNeverTheFactoryCode)
{
    // Line 47 of the plant, whose factory code is 7.
    exec("CREATE TEMP TABLE l47 AS SELECT * FROM zelta_pcp.linha_producao WHERE id_linha_producao = 1");
    exec("UPDATE l47 SET id_linha_producao = 47, codigo_fabrica = 7");
    exec("INSERT INTO zelta_pcp.linha_producao SELECT * FROM l47");
    // Each case is a format, a print flag, the next sequence value and the expected number. For
    // example, 4521 in seven digits is 0004521, and the line adds 047. A format sets a minimum
    // width only, so 123456789 keeps its nine digits under eight zeros.
    struct {
        const char *name;
        const char *formato; // nullptr: no parameter row
        int imprime;
        long sequencia;
        const char *expected;
    } cases[] = {
        {"no parameters: eight digits", nullptr, 0, 452, "00000452"},
        {"empty format: eight digits plus the line", "", 1, 452, "00000452047"},
        {"seven-digit format plus the line", "0000000", 1, 4521, "0004521047"},
        {"company that does not print it", "000000", 0, 123, "000123"},
        {"longer numbers keep every digit", "00000000", 0, 123456789, "123456789"},
    };
    for (const auto &c : cases) {
        // Removes the previous case's row, so a case with a null format really runs without
        // parameters.
        exec("DELETE FROM zelta_pcp.parametro_numero_etiqueta");
        if (c.formato)
            exec(std::string("INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa, "
                             "formato_numero_caixa, imprime_empresa) VALUES (1, 1, '") +
                 c.formato + "', " + std::to_string(c.imprime) + ")");
        // The sequence hands out the value after the one set, so 451 is set to get 452.
        exec("SELECT setval('zelta_pcp.sq_numero_caixa', " + std::to_string(c.sequencia - 1) + ")");
        EXPECT_EQ(scalar("SELECT pkg_lote_entrada.gera_numero_caixa(47)"), c.expected) << c.name;
    }
    EXPECT_EQ(errorOf("SELECT pkg_lote_entrada.gera_numero_caixa(999)").value_or(""), "Linha de produção 999 não encontrada.");
}

TEST_F(Producao, IncluirContaCorrente_WritesOneLedgerRowForThePlantUser)
{
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(errorOf(op, "SET zelta.sysdate_fixa = '2026-12-15 08:00:00'"));
    // After SET ROLE the current user is zelta_user while the session user stays operador_teste.
    // The ledger row must name the login, not the role.
    EXPECT_FALSE(errorOf(op, "SET ROLE zelta_user"));
    const std::string id = scalarOn(op,
        "SELECT pkg_lote_entrada.incluir_conta_corrente(zelta.sysdate(), 'PRD', 5, 12.5, 10, NULL, '00000001', 0, 0, 0, "
        "pkg_zelta.get_empresa(), NULL, 2, 1, NULL, 0, 0, 'S', NULL)");
    ASSERT_FALSE(id.empty());
    // The box number is passed once, yet it also appears as historico.
    EXPECT_EQ(scalar("SELECT concat_ws('|', codigo_empresa, data, operacao, especie_movimento, id_lote_entrada, "
                     "sequencial_produto, quantidade, quantidade2, numero_caixa, id_linha_producao, historico, usuario) "
                     "FROM zelta_ven.conta_corrente_produto WHERE sequencial_conta_corrente = " + id),
              "1|2026-12-15 08:00:00|S|PRD|5|10|12.500|2.000|00000001|1|00000001|operador_teste");

    EXPECT_TRUE(errorOf(op, "SELECT pkg_lote_entrada.incluir_conta_corrente(NULL, 'PRD', 5, 1, 10, NULL, 'x', 0, 0, 0, 1, "
                            "NULL, 1, 1, NULL, 0, 0, 'X', NULL)"));
    // The refused call leaves no row behind; the only one is from the first call.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_ven.conta_corrente_produto"), "1");
}

TEST_F(Producao, PackageFlags_AreSessionSettingsThatARollbackClears)
{
    EXPECT_EQ(scalar("SELECT pkg_rpl.replication_mode()"), "0");
    EXPECT_EQ(scalar("SELECT pkg_lote_entrada.v_setando_expedido_cancelado()"), "0");
    exec("BEGIN");
    // Both switches are turned on inside the transaction, and the server undoes a setting changed
    // there when it rolls back.
    exec("SELECT pkg_rpl.enable_replication_mode(), pkg_lote_entrada.set_v_setando_expedido_cancelado(1)");
    EXPECT_EQ(scalar("SELECT concat(pkg_rpl.replication_mode(), pkg_lote_entrada.v_setando_expedido_cancelado())"), "11");
    exec("ROLLBACK");
    // A failed recording must not leave the switches on for the next statement.
    EXPECT_EQ(scalar("SELECT concat(pkg_rpl.replication_mode(), pkg_lote_entrada.v_setando_expedido_cancelado())"), "00");

    // Outside a transaction block the switch outlives its statement and stays on until it is
    // turned off explicitly.
    exec("SELECT pkg_rpl.enable_replication_mode()");
    exec("SELECT pkg_rpl.disable_replication_mode()");
    EXPECT_EQ(scalar("SELECT pkg_rpl.replication_mode()"), "0");
}

TEST_F(Producao, Quarteio_MarksEachSideAndPieceAndReversalClearsOnlyWhatWasReversed)
{
    exec("INSERT INTO zelta_pec.registro_abate (id_registro_abate) VALUES (50)");
    // banda selects the letter and tipo_peca the digit of the column to mark: quarter 60 (1, 2)
    // sets a2 and quarter 61 (2, 3) sets b3, which reads 010001.
    exec("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_registro_abate, banda, tipo_peca, sequencial_produto) VALUES "
         "(60, 50, 1, 2, 10), (61, 50, 2, 3, 10)");
    exec("SELECT pkg_quarteio.gerar_quarteio_automatico(50, 1, 60, 10)");
    exec("SELECT pkg_quarteio.gerar_quarteio_automatico(50, 2, 61, 10)");
    EXPECT_EQ(scalar("SELECT concat(a1, a2, a3, b1, b2, b3) FROM zelta_pec.registro_abate WHERE id_registro_abate = 50"),
              "010001");

    // Only quarter 60 is marked as reversed, and this comes before the calls because they go by
    // that date. Both sides are then processed, but only a2 is cleared and b3 stays, giving
    // 000001.
    exec("UPDATE zelta_pcp.quarteio SET data_estorno = zelta.sysdate() WHERE id_quarteio = 60");
    exec("SELECT pkg_quarteio.estornar_quarteio_automatico(50, 1)");
    exec("SELECT pkg_quarteio.estornar_quarteio_automatico(50, 2)");
    EXPECT_EQ(scalar("SELECT concat(a1, a2, a3, b1, b2, b3) FROM zelta_pec.registro_abate WHERE id_registro_abate = 50"),
              "000001");

    EXPECT_EQ(errorOf("SELECT pkg_quarteio.gerar_quarteio_automatico(50, 1, 999, 10)").value_or(""),
              "Quarteio 999 não encontrado.");
}

TEST_F(Producao, ProdutoQuarteioAutomatico_OnlyActiveRules)
{
    exec("INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (11, '1011', 'Dianteiro'), "
         "(12, '1012', 'Traseiro')");
    exec("INSERT INTO zelta_pcp.regra_quarteio_automatico (id_regra_quarteio_automatico, sequencial_produto, ativo) "
         "VALUES (1, 10, 1), (2, 11, 0)");
    // Product 10 has an active rule, 11 an inactive one and 12 none, so the three answers join to
    // 100.
    EXPECT_EQ(scalar("SELECT concat(pkg_regra_quarteio_automatico.produto_quarteio_automatico(10), "
                     "pkg_regra_quarteio_automatico.produto_quarteio_automatico(11), "
                     "pkg_regra_quarteio_automatico.produto_quarteio_automatico(12))"),
              "100");
}

TEST_F(Producao, DesmontarPallet_FreesItsBoxesAndKeepsTheFirstDismountDate)
{
    exec("INSERT INTO zelta_pcp.pallet (id_pallet) VALUES (5), (6)");
    exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_pallet) VALUES "
         "(1001, '1001', 10, 10, 5), (1002, '1002', 10, 12.5, 5), (1003, '1003', 10, 9, 6)");
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(errorOf(op, "SET zelta.sysdate_fixa = '2026-12-15 08:00:00'"));
    // Returns how many boxes were released; the 1 asks for them to be taken off the pallet.
    EXPECT_EQ(scalarOn(op, "SELECT pkg_pallet.desmontar_pallet(5, 1)"), "2");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_pallet = 5"), "0");
    EXPECT_EQ(scalar("SELECT data_desmontagem || ' ' || usuario_desmontagem FROM zelta_pcp.pallet WHERE id_pallet = 5"),
              "2026-12-15 08:00:00 operador_teste");

    // Moves the clock on by a day, so a second dismount that overwrote the date would show.
    exec("SET zelta.sysdate_fixa = '2026-12-16 08:00:00'");
    exec("SELECT pkg_pallet.desmontar_pallet(5, 1)");
    EXPECT_EQ(scalar("SELECT data_desmontagem FROM zelta_pcp.pallet WHERE id_pallet = 5"), "2026-12-15 08:00:00");

    // Without the box flag only the pallet is marked.
    EXPECT_EQ(scalar("SELECT pkg_pallet.desmontar_pallet(6, 0)"), "0");
    // Box 1003 is still on pallet 6, which matches the returned 0.
    EXPECT_EQ(scalar("SELECT id_pallet FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = 1003"), "6");

    EXPECT_EQ(errorOf("SELECT pkg_pallet.desmontar_pallet(77, 1)").value_or(""), "Pallet 77 não encontrado.");
}

TEST_F(Producao, SetarPortaSerialBalanca_StoresTheFoundPort)
{
    exec("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) VALUES (1, 1, 'ESTACAO01')");
    exec("INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) "
         "VALUES (3, 1, 'COM1')");
    exec("SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(3, 'COM4')");
    EXPECT_EQ(scalar("SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 3"), "COM4");
    // A blank port and an unknown item are both refused, and the last check shows that the stored
    // COM4 survived them.
    EXPECT_TRUE(errorOf("SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(3, '  ')"));
    EXPECT_TRUE(errorOf("SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca(99, 'COM2')"));
    EXPECT_EQ(scalar("SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 3"), "COM4");
}

TEST_F(Producao, HistBloqueioView_BlocksInForceWithTheStationTexts)
{
    exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, bloqueado) "
         "VALUES (1001, '1001', 10, 1)");
    // The first block has no release date and is in force; the second was lifted after two hours
    // and must not appear in the view.
    exec("INSERT INTO zelta_pcp.historico_bloqueio_lote_entrada (id_historico_bloqueio_lote_entrada, id_lote_entrada, "
         "codigo_setor, descricao_setor, codigo_motivo, descricao_motivo, data_bloqueio, data_desbloqueio) VALUES "
         "(1, 1001, 3, 'Qualidade', 7, 'Temperatura', '2026-12-14 10:00', NULL), "
         "(2, 1001, 4, 'SIF', 8, 'Amostra', '2026-12-13 10:00', '2026-12-13 12:00')");
    PGconn *op = connectAs("operador_teste", "operador_teste");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(scalarOn(op, "SELECT count(*) FROM zelta_pcp.v_hist_bloqueio_lote_entrada WHERE id_lote_entrada = 1001"), "1");
    // Sector and reason are each built as code, hyphen and description. The comparison is exact,
    // so accents and punctuation count.
    EXPECT_EQ(scalarOn(op, "SELECT mensagem_erro FROM zelta_pcp.v_hist_bloqueio_lote_entrada WHERE id_lote_entrada = 1001"),
              "Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-Qualidade! Pelo motivo: 7-Temperatura! "
              "Verifique!");
    EXPECT_EQ(scalarOn(op, "SELECT mensagem_erro_pallet FROM zelta_pcp.v_hist_bloqueio_lote_entrada "
                           "WHERE id_lote_entrada = 1001"),
              "Operação não permitida! Existem etiquetas bloqueadas pelo Setor: 3-Qualidade! Pelo motivo: 7-Temperatura "
              "dentro deste Pallet! Verifique!");
}

} // namespace
