#pragma once
// Statements of the order screens: the order list, the order actions, the
// stoppage control and the order's report. One function per statement; Catalogo() lists them all so
// a test prepares each against the plant schema.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace PesagemDesossaSql {

/// A statement's text as Query::SQL takes it, one entry per line.
QStringList Linhas(const char *texto);

// Order list (TF_PesagemDesossa).
QStringList Linha();                 ///< lines the login may work on (Q_Linha)
QStringList LinhaPadrao();           ///< the company's first deboning line
QStringList Parametros();            ///< company parameters (Q_Parametros)
QStringList Processo();              ///< stages of a line (Q_Processo)
QStringList ParametroBalanca();      ///< the station's row and default scale
QStringList ListaOrdens();           ///< the order list (Q_PesagemDesossa)
QStringList ProducaoPorLocal();      ///< whether production is recorded per local
QStringList LocalProducaoUsuario();  ///< the login's production local

// Order actions.
QStringList GravaLogEncerramento();  ///< log row of a manual close
QStringList EncerraOrdem();          ///< closes an order (situation 'A')
QStringList SituacaoTabelaPcp();     ///< a plan's situation as the list shows it
QStringList FinalizaEntradaProducao();

// Stoppage control.
QStringList TempoOcioso();
QStringList AssumeParada();          ///< the login takes over an open stoppage
QStringList ParadaAberta();          ///< the station's open stoppage, oldest first
QStringList PlanoAtivoEntrada();     ///< active plan of the station, entry
QStringList PlanoAtivoSaida();       ///< active plan of the station, output
QStringList InsereParada();
QStringList AliasEstacao();
QStringList CategoriasParada();
QStringList MotivosParada();
QStringList EncerraParada();

// Production entry report of one order (TF_PesagemDesossaImpressao).
QStringList RelatorioAnalitico();    ///< one row per species, product and quality
QStringList RelatorioSintetico();    ///< counts and sums per species, product and quality
QStringList PesosRelatorio();        ///< the weights of one detail row (Q_Peso)
QStringList TotalProdutoRelatorio(); ///< pieces, weight and mean tare of a species' product
QStringList TotalEspecieRelatorio(); ///< pieces and weight of a species
QStringList TotalGeralRelatorio();   ///< pieces and weight of the order

/// Every statement above, by name.
std::vector<std::pair<QString, QStringList>> Catalogo();

} // namespace PesagemDesossaSql
