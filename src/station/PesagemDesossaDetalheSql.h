#pragma once
// Statements of the weighing station, one named function each. The
// catalogue lists them all so a test can prepare every one on the server.

#include <QList>
#include <QString>
#include <QStringList>

namespace PesagemDesossaDetalheSql {

/// Statement text as the lines a Query takes.
QStringList linhas(const QString &texto);

// ---- Set-up, scales, weight and tare, product and lot ----------------------
QString OrdemProducao();
QString Balancas();
QString ListaBalancas();
QString ParametrosEmpresa();
QString ParametrosVendas();
QString ParametroNumeroEtiqueta();
QString Enderecamento();
QString Funcionario();
QString Especie();
QString SiglaTipificacao();
QString QualidadeCarcaca();
QString Principal();
QString PrincipalAlteracoes();
QString Total();
QString NumeroCarcaca();
QString HabilitadoUE();
QString ClassificacaoPesagem();
QString Lote();
QString ProdutoTaras();
QString ProdutoRecipiente();
QString RecipienteIndustrial();
QString UltimoRecipiente();
QString ParametroCodigoBarras();
QString ProdutoDescricao();
QString OrdemDoProduto();
QString LoteFamilia();
QString LoteEmpresa();
QString LotePesquisa();
/// Graphic packages of the layouts in IN-list 33 (the station's preload list).
QString Grf();

// ---- Box confirmation and recording (kept in their own section) ------------
/// Whether the box whose first weighing id is given stands (after a lost session).
QString CaixaGravada();
/// A piece's product against the yield control: code, description, raw material
/// of the family of the piece type (9 counts as 2) and of the order's family,
/// and whether the label's box comes from a production-table item.
QString RendimentoProduto();

struct Entrada {
    const char *nome;
    QString (*texto)();
};

/// Every statement above, by name.
QList<Entrada> catalogo();

} // namespace PesagemDesossaDetalheSql
