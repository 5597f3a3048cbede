#pragma once
// Statements of the label readers, one named function each. Every value a
// label brings reaches them only as a bind parameter. The catalogue lists
// them all so a test can prepare every one on the server.

#include <QList>
#include <QString>

namespace RastreabilidadeSql {

// ---- Layouts and stock -----------------------------------------------------
QString ItemCodigoBarras();          ///< :campo_chave (code length), :coluna
QString ImprimeEmpresa();            ///< :codigo_empresa
QString LoteEntrada();               ///< Q_LoteEntrada: :codigo_empresa, :numeros_caixa (JSON list)
QString HistoricoBloqueio();         ///< :id_lote_entrada
QString QuarteioAutomatico();        ///< :codigo_produto
QString GancheiraDaCaixa();          ///< :numero_caixa
QString CaixaJaPesada();             ///< :id_lote_entrada
QString GancheirasDasCaixas();       ///< :numeros_caixa (JSON list): each box's hook rack
QString PesagensDasCaixas();         ///< :ids_lote_entrada (JSON list): each lot entry's weighing
QString AlmoxarifadoDevolucao();     ///< :codigo_empresa, :codigo_almoxarifado
QString OrdemDaEtiqueta();           ///< :id_ordem_producao
QString LoteProducao();              ///< :numeros_caixa (JSON list), newest lot entry a box
QString TipoRecepcaoLote();          ///< :ids_lote_entrada (JSON list); no row: "X"
QString RegistroAbateCaixa();        ///< Q_RegistroAbate: :id_carcaca_pesagem, :id_lote_entrada
QString ProcedenciaCaixa();          ///< :id_lote_entrada, :id_carcaca_pesagem
QString ValidaProcedenciaLinha();    ///< :id_linha_producao
QString ProcedenciasOrdem();         ///< :id_ordem_producao
QString SiglaDestinoAbate();         ///< :id_destino_abate

// ---- Checks at box confirmation -----------------------------------------
QString ProdutoRecepcao();           ///< :id_ordem_producao, :id_tabela_pcp, :codigo_produto_numero
QString RecepcoesOrdem();            ///< :id_ordem_producao, :id_tabela_pcp
QString ProdutoFamilia();            ///< :codigo_produto_numero, :id_familia
QString CaixaComQuarteioAbate();     ///< :numero_caixa

// ---- Traceability labels ---------------------------------------------------
QString VerificaRegistroAbate();     ///< :id_registro_abate, :campo ("A1".."B3")
QString VerificaComposicao();        ///< :codigo_produto, :referencia
QString PesagemDaEtiqueta();         ///< :etiqueta, :id_ordem_producao
QString RegistroAbate();             ///< :id_registro_abate
QString RegistroQuarteio();          ///< :id_registro_abate, :tipo_peca, :banda, :numero_caixa
/// Q_BuscaProdutoQuarteio: the product and lot entry of the piece's quarter.
QString BuscaProdutoQuarteio();      ///< :codigo_empresa, :id_registro_abate, :banda, :tipo_peca, :numero_caixa

// ---- Order look-ups ----------------------------------------------------------
QString DataAbateRegistro();         ///< :id_registro_abate
QString LoteAbateRegistro();         ///< :id_registro_abate
QString OrdemPorLoteAbate();         ///< :id_registro_abate, :sequencial_produto, :data, :controla_terminal, :estacao
QString OrdensMateriaPrima();        ///< :id_linha_producao, :sequencial_produto, :data
QString ProdutoMateriaPrimaOrdemAtiva(); ///< :codigo_produto, :data, :id_linha_producao
QString OrdemExigeSobra();           ///< :id_tabela_pcp, :codigo_produto_numero
QString DestinoOrdem();              ///< :id_ordem_producao
QString DestinoMercadoInterno();
/// The newest started rail order table of the company (localizarOrdemTendal).
QString OrdemTendalAtiva();          ///< :codigo_empresa

// ---- Pallets and hook racks --------------------------------------------------
/// Q_Pallet: the pallet's boxes not yet weighed, by product code.
QString Pallet();                    ///< :id_pallet, :id_familia
/// Q_ValidaPalletTendal: how many of the pallet's boxes are rail product.
QString ValidaPalletTendal();        ///< :id_pallet
QString VerificaGancheira();         ///< :id_gancheira
QString EtiquetasGancheira();        ///< :id_gancheira
/// The server writes one weighing row per box of the pallet.
QString IncluirRegistrosPallet();    ///< :id_pallet, :id_tabela_pcp, :id_tipificacao, :id_especie, :id_qualidade, :id_endereco, :nome_terminal, :tara
QString DesmontarPallet();           ///< :id_pallet

// ---- Lot groups ---------------------------------------------------------------
/// Q_PalletAgrupadoPorLote: the group's boxes in stock, by production date, group and id.
QString PalletAgrupadoPorLote();     ///< :tipo, :id_chave, :codigo_produto, :id_rastreio_origem
/// The order of the group's key and product for this station's date.
QString OrdemLoteAgrupado();         ///< :id_tabela_pcp, :sequencial_produto, :data, :controla_terminal, :estacao
/// The server merges the boxes that cover a weight and splits them in two.
QString DividirLoteAgrupado();       ///< :tipo, :ids ("1,2,3"), :novo_peso
/// The lot-group search: groups of a product by order table or reception.
QString PesquisaLoteAgrupado();      ///< :codigo_produto

struct Entrada {
    const char *nome;
    QString (*texto)();
};

/// Every statement above, by name.
QList<Entrada> catalogo();

} // namespace RastreabilidadeSql
