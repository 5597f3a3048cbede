#pragma once
// Box labels: the job record handed to the label generator, the box number
// rule on a connection, and the generator itself (a worker thread per job).

#include <QDateTime>
#include <QString>
#include <QVariant>

class Database;

/// One box label job. Copied by value into the worker.
struct TEtiqueta {
    bool seta2ViaImpressa = false;   ///< a second copy: record the reprint
    QVariant idMotivoSegundaVia;     ///< reason of the second copy
    bool imprimeTesteira = false;    ///< print the label at all
    qint32 qtdEtiquetas = 0;         ///< labels to print; 0 or less is one
    double sequencialProduto = 0;
    QString codigoProduto;
    QString portaImpressora;         ///< printer channel name
    qint32 qtdPC = 0;                ///< pieces in the box
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    QDateTime dataProducao;
    QDateTime dataImpressa;
    QDateTime dataValidade;
    QVariant dataAbate;
    QString numeroCaixa;             ///< empty = give the box a new number
    double numeroLote = 0;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QString cracha;                  ///< operator badge
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada;
    qint32 banda = 0;                ///< carcass side
    double idLinhaProducao = 0;      ///< 0 = none
    QVariant codigoEmpresa;          ///< company used when no line is given
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0; ///< whole part below 1 = none
    QString codigoFabricaCodBar;     ///< filled by the box number rule
    QString sqlFixaImpressao;        ///< data query replacing the layout's own
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    QString nomeTerminal;
    QString rastreabilidade;
    QString dataBaseName;            ///< connection the worker clones; empty = "data_base"
};

/// The box number rule on a connection: the line's factory code goes to
/// codigoFabricaCodBar, then the next box sequence value is written in the
/// company's format, with the factory code when the company prints it. Any
/// failure gives an empty number (the label is printed without one).
QString gerarNumeroCaixa(Database &db, double idLinhaProducao, QString &codigoFabricaCodBar);
