#pragma once
// The statements of the label unit, each written once.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace EtiquetaSql {

/// Factory code of a production line (:ID_LINHA_PRODUCAO).
QString codigoFabricaLinha();
/// Box numbering of the line's company, with the company's SIF (:ID_LINHA_PRODUCAO).
QString parametroNumeroEtiqueta();
/// Next box sequence value.
QString proximoNumeroCaixa();
/// Printer resolution of the station (:CODIGO_EMPRESA, :ESTACAO).
QString resolucaoEstacao();
/// The label printer port (porta_impressora_1) of a station, its current company's row first.
QString impressoraEstacao();
/// ZPL layout row (:ID_LAYOUT_EXP).
QString layoutZpl();
/// Any layout row, ZPL or field-list (:ID_LAYOUT).
QString layout();
/// Marks a layout as used now (:ID_LAYOUT_EXP).
QString setarDataUtilizacao();
/// Current company of the session.
QString empresaAtual();
/// Company of a production line (:ID_LINHA_PRODUCAO).
QString empresaLinha();
/// Station id of the weighing parameters (:ESTACAO).
QString maquinaEstacao();
/// Second copy: mark the box (:SEGUNDA_VIA, :NUMERO_CAIXA).
QString marcarSegundaVia();
/// Second copy: the record of the reprint (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO).
QString registrarSegundaVia();
/// Fields of a field-list layout in record and field order (:ID_LAYOUT).
QString camposLayout();
/// The box of a lot entry for the second copy dialog (:ID_LOTE_ENTRADA).
QString etiquetaSegundaVia();
/// Second copy reasons for the search dialog.
QString pesquisaMotivo();
/// GRF packages with their tick column.
QString pacotesGrf();
/// Layouts of interest (IN-list 99).
QString layoutsUtilizados();
/// Packages linked to the layouts of interest (IN-list 99).
QString pacotesDosLayouts();
/// Files of the chosen packages (IN-list 1).
QString arquivosGrf();
/// Content of one GRF file (:ID_ARQUIVOS_GRF).
QString conteudoArquivoGrf();
/// Log of one GRF file sent.
QString registrarEnvioGrf();

/// Every statement above with its name, for the statement catalogue test.
std::vector<std::pair<QString, QString>> catalogo();

} // namespace EtiquetaSql
