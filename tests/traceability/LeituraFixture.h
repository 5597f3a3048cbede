#pragma once
// A small traced plant on a fresh database: one store of company 1 and one of
// company 2, a raw material with box labels of 12 positions (box number at 3,
// 8 digits) and traceability labels of 16, a slaughter lot with one record,
// a started plan with its order, and a station context in "Leitor e Balança".

#include "PlantFixture.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QDate>
#include <string>

class LeituraFixture : public PlantFixture {
protected:
    static constexpr long long PRODUTO = 500;   // sequencial_produto, codigo "500"
    static constexpr long long REGISTRO = 7;    // slaughter record
    static constexpr long long PLANO = 100;
    static constexpr long long ORDEM = 1000;

    void SetUp() override
    {
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        hoje = QDate::currentDate();
        abate = hoje.addDays(-2);
        exec("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES"
             " (10, 1, 'Camara 1'), (20, 2, 'Outra empresa')");
        exec("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (900, 'Dianteiro'), (901, 'Traseiro')");
        planta->produto({.id = PRODUTO, .codigo = "500", .descricao = "Dianteiro", .outras = {{"codigo_material", "900"}}});
        planta->produto({.id = 501, .codigo = "501", .descricao = "Traseiro", .outras = {{"codigo_material", "901"}}});
        exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 12), (2, 16)");
        exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES"
             " (1, 1, 'NUMERO_CAIXA', 3, 8), (2, 2, 'NUMERO_CAIXA', 1, 16)");
        exec("INSERT INTO zelta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, data_abate)"
             " VALUES (40, 1, 77, 3, '" + iso(abate) + "')");
        exec("INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate,"
             " id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado) VALUES (7, 40, 55, '" + iso(abate) + "', 1, 2, 3, 4)");
        planta->plano({.id = PLANO, .linha = 1, .dia = hoje, .operacao = "D", .historico = "A"});
        planta->ordem({.id = ORDEM, .plano = PLANO, .produto = PRODUTO});

        ctx.modo = ModoLeitorBalanca;
        ctx.versaoControleEstoque = 1;
        ctx.codigoEmpresa = 1;
        ctx.idLinhaProducao = 1;
        ctx.idOrdemProducao = ORDEM;
        ctx.idTabelaPcp = PLANO;
        ctx.codigoProdutoOrdem = QStringLiteral("500");
        ctx.dataOrdem = hoje;
        ctx.dataProducao = hoje;
        ctx.nomeTerminal = QStringLiteral("ESTACAO01");
        ctx.produto = QStringLiteral("500");
    }

    static std::string iso(const QDate &d) { return d.toString(Qt::ISODate).toStdString(); }

    /// A lot entry of box `caixa` in store 10 (product 500, 20 kg); returns its id.
    long long caixa(long long id, const std::string &numero, PlantBuilder::Colunas outras = {})
    {
        PlantBuilder::Colunas c{{"numero_caixa", numero},
                                {"sequencial_produto", std::to_string(PRODUTO)},
                                {"peso", "20"},
                                {"codigo_almoxarifado", "10"},
                                {"data_abate", iso(abate)}};
        for (auto &o : outras) {
            bool trocou = false;
            for (auto &x : c)
                if (x.first == o.first) {
                    x.second = o.second;
                    trocou = true;
                }
            if (!trocou)
                c.push_back(o);
        }
        return planta->insere("zelta_pcp.lote_entrada", "id_lote_entrada", id, c);
    }

    /// The quarter of slaughter record 7 made into lot entry `lote`.
    void quarteio(long long id, long long lote, int banda, int tipoPeca)
    {
        exec("INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem,"
             " banda, tipo_peca) VALUES (" + std::to_string(id) + ", " + std::to_string(lote) + ", 7, 55, "
             + std::to_string(banda) + ", " + std::to_string(tipoPeca) + ")");
    }

    QDate hoje, abate;
    ContextoLeitura ctx;
};
